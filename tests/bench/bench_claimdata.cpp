// Benchmark: loading and saving one claim of the demo hospital through the
// entry window's data core, against the same reads and writes run bare.
//
//   bench_claimdata [runs] --sqlite DATA_FOLDER
//   bench_claimdata [runs] --postgres SOCKET_FOLDER DATABASE
//
// The database must hold the demo hospital (tests/bench/claim-data.sh makes
// it and runs this). The claim is an All Case Rates claim entered in full:
// special considerations, physicians 3 and 4, cardiologists.
//   load   what the window's opening reads of a saved claim: the package
//          lists and the claim's packages, the claim record, its charges
//          table and each diagnosis's detail, the cardiologists, the codes,
//          days, footer remarks, membership and admitting types, birth date,
//          special considerations, PBEF, patient number and consent;
//   save   what Save writes of it, in one unit: the transfer, the claim
//          record, diagnoses, the slots saved apart, special considerations,
//          consent and footer remarks (the same values again);
//   bare   the statements each of them ran, recorded as they ran, through
//          the driver alone (the save's in one transaction), every value of
//          every row read.
// One warm-up run, then the median of the runs (default 5).
#include "common/ClaimLookups.h"
#include "entry/ClaimCategories.h"
#include "entry/ClaimTransfer.h"
#include "entry/Consent.h"
#include "entry/DiagnosisData.h"
#include "entry/DoctorSlots.h"
#include "entry/PackageAndMemberLoaders.h"
#include "entry/SpecialConsiderations.h"
#include "platform/components/ClaimRecord.h"
#include "platform/components/DoctorComponent.h"
#include "platform/components/MembershipTypes.h"
#include "platform/db/Database.h"
#include "platform/fmt/DateText.h"
#include "platform/fmt/Format.h"
#include "tests/bench/BenchSupport.h"

#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <functional>

using namespace cd;
using namespace cd::entry;

namespace {

using benchmark::median;
using benchmark::msSince;

struct Traced {
    QString sql;
    db::Params params;
};

// The recorded statements through the driver alone.
void runBare(db::Database &d, const std::vector<Traced> &statements, bool inOneTransaction)
{
    if (inOneTransaction && !d.connection().transaction())
        throw std::runtime_error("no transaction");
    for (const Traced &s : statements)
        benchmark::runBare(d, s.sql, s.params);
    if (inOneTransaction && !d.connection().commit())
        throw std::runtime_error("commit failed");
}

// What the window holds after opening the claim, kept for its save.
struct Window {
    ClaimFields fields;
    SpecialConsiderations special;
    ConsentFields consent;
    PbefOptions pbef;
    PackageCombos packages[2];
    QString rvs, illness, first, second, footer;
};

class Bench {
public:
    explicit Bench(db::Database &d) : d_(d)
    {
        const ConnectionSource source = [this]() -> db::Database & { return d_; };
        if (!claim_.InitConnection(source) || !doctor_.InitConnection(source) || !types_.InitConnection(source))
            throw std::runtime_error("the components did not connect");
        key_ = d_.scalar(QStringLiteral("SELECT MIN(c.IDNum) FROM Medicare.tbMedClaimDoctor c "
                                        "JOIN Medicare.tbMedConfinementInfo i ON i.IDNum = c.IDNum WHERE c.GridRow = 13"))
                   .toString();
        if (key_.isEmpty())
            key_ = d_.scalar(QStringLiteral("SELECT MIN(IDNum) FROM Medicare.tbMedConfinementInfo")).toString();
        if (key_.isEmpty())
            throw std::runtime_error("no claim entered in full: create the demo hospital first");
    }
    const QString &key() const { return key_; }

    // The opening's reads of a saved claim.
    Window load()
    {
        Window w;
        LoadFirstPackageList(d_, w.packages[0]);
        LoadFirstPackageInfo(d_, QString::number(mdlMembers::GetPackageID(d_, key_)), w.packages[0]);
        LoadSecondPackageList(d_, w.packages[1]);
        LoadSecondPackageInfo(d_, QString::number(mdlMembers::GetSecondaryPackageID(d_, key_)), w.packages[1]);
        GetICDRVSInfo(d_, key_, w.first, w.second);
        (void)GetDiagnosis(d_, key_);
        if (!claim_.LoadClaim(key_))
            throw std::runtime_error("the claim is not saved");
        ClaimFields &f = w.fields;
        f.txtPatInfo = {claim_.IDNum, claim_.HospNum, claim_.LastName, claim_.Street,   claim_.Barangay,
                        claim_.ZipCode, claim_.Province, claim_.Age,     claim_.FirstName, claim_.MiddleName, {}};
        f.dtpAdm = claim_.AdmissionDate;
        f.dpAdmTime = claim_.AdmissionDate.time();
        f.dtpDcr = fmt::readDate(claim_.DischargeDate).value_or(claim_.AdmissionDate);
        f.dpDcrTime = f.dtpDcr.time();
        f.optPatFemale = claim_.Sex == u"F";
        f.optPatMale = !f.optPatFemale;
        f.optRel = QStringList({"", "S", "C", "P"}).indexOf(claim_.Relationship);
        f.optCondition = claim_.Condition == u"D" ? 0 : 1;
        f.optCase = QStringList({"O", "I", "C", "D"}).indexOf(claim_.CaseType);
        f.optPTBYes = claim_.PTB;
        f.optPTBNo = !claim_.PTB;
        f.txtMemNumber = claim_.Member.MemberPIN;
        f.txtMember = {claim_.Member.LastName, claim_.Member.Street, claim_.Member.Barangay, claim_.Member.ZipCode,
                       claim_.Member.Province, claim_.Member.Employer.EmployerName,
                       claim_.Member.Employer.EmployerAddress, claim_.Member.FirstName, claim_.Member.MiddleName};
        f.txtEmplrNumber = claim_.Member.Employer.EmployerNumber;
        f.dtpBday = claim_.Member.BirthDate;
        f.txtAdmDx = claim_.Diagnoses.AdmittingDiagnosis;
        for (int i = 1; i <= claim_.Diagnoses.List.Count() && i < f.geDx.rows(); ++i) {
            f.geDx.setTextMatrix(i, dx::FinalDiagnosis, claim_.Diagnoses.List.Item(i).Diagnosis);
            f.geDx.setTextMatrix(i, dx::ICDCode, claim_.Diagnoses.List.Item(i).ICDCode);
            GetDiagnosisLaterality(d_, f.txtPatInfo[0], QString::number(claim_.Diagnoses.List.Item(i).DiagID), i, f.geDx);
        }
        if (claim_.Charges.Summary.Load(key_)) {
            const auto &s = claim_.Charges.Summary;
            const num::Currency cells[5][3] = {{s.RoomActual, s.RoomHospital, s.RoomPatient},
                                               {s.DrugsActual, s.DrugsHospital, s.DrugsPatient},
                                               {s.XrayLabActual, s.XrayLabHospital, s.XrayLabPatient},
                                               {s.ORFeeActual, s.ORFeeHospital, s.ORFeePatient},
                                               {s.OutsideActual, s.OutsideHospital, s.OutsidePatient}};
            for (int r = 0; r < 5; ++r)
                for (int c = 0; c < 3; ++c)
                    f.geCharges.setTextMatrix(r + 1, c + 1, fmt::formatAmount(cells[r][c], QStringLiteral("#########0.00")));
        }
        const std::pair<const ClaimRecord::DoctorCollection *, std::vector<int>> families[] = {
            {&claim_.Doctors.Physicians, {1, 5, 9, 13}},
            {&claim_.Doctors.Surgeons, {2, 6, 10, 14}},
            {&claim_.Doctors.Anesthesiologists, {4, 8, 12, 16}}};
        for (const auto &[family, rows] : families)
            for (int j = 1; j <= std::min(family->Count(), 4); ++j) {
                const auto &doc = family->Item(j);
                const int r = rows[static_cast<size_t>(j - 1)];
                f.geDoctors.setTextMatrix(r, 1, doc.DoctorCode);
                f.geDoctors.setTextMatrix(r, 2, doc.DoctorName);
                f.geDoctors.setTextMatrix(r, 3, fmt::numberText(doc.ActualPF));
                f.geDoctors.setTextMatrix(r, 4, fmt::numberText(doc.MedicarePF));
                f.geDoctors.setTextMatrix(r, 5, fmt::numberText(doc.PatientPF));
                f.geDoctors.setTextMatrix(r, 6, doc.ServicePerformed);
                f.geDoctors.setTextMatrix(r, 7, fmt::formatDate(doc.DatePerformed, QStringLiteral("mm/dd/yyyy")));
            }
        LoadCardiologistInfo(d_, key_, f.geDoctors, doctor_);
        GetRVSInfo(d_, key_, true, w.rvs, w.illness);
        (void)GetSavedPatientDays(d_, key_);
        w.footer = GetFooterRemarks(d_, key_);
        LoadMemberType(d_, key_, f.cmbType, types_);
        (void)LoadAdmMedicareType(d_, key_);
        QDateTime birth;
        LoadPatientBirthday(d_, f.txtPatInfo[0], birth);
        LoadConfinementInfo(d_, key_, w.special);
        LoadPBEFnfo(d_, key_, w.pbef);
        LoadPatientPIN(d_, f.txtPatInfo[1], f.txtPatInfo[10], w.consent.dtpConsentDateSigned,
                       QDateTime(QDate(2026, 12, 1), QTime(9, 0)));
        LoadConsentInfo(d_, key_, w.consent, QDateTime(QDate(2026, 12, 1), QTime(9, 0)));
        return w;
    }

    // Save's writes of the claim's data, in one unit.
    void save(Window &w)
    {
        db::Transaction unit(d_);
        LoadSaveInfo(d_, w.fields, claim_, doctor_, {key_, QStringLiteral("DEMO"), QStringLiteral("E001")});
        claim_.SaveClaim();
        SaveDiagnosis(d_, w.fields.txtPatInfo[0], w.fields.geDx);
        SavePhysician(d_, w.fields.txtPatInfo[0], w.fields.geDoctors);
        SaveCardiologist(d_, w.fields.txtPatInfo[0], w.fields.geDoctors);
        SaveConfinementInfo(d_, w.fields.txtPatInfo[0], w.special);
        SaveConsentInfo(d_, key_, w.consent);
        SaveFooterRemarks(d_, key_, w.footer);
        unit.commit();
    }

    // The statements an operation runs, recorded as it runs them.
    std::vector<Traced> trace(const std::function<void()> &operation)
    {
        std::vector<Traced> out;
        d_.setTrace([&out](const QString &sql, const db::Params &params) { out.push_back({sql, params}); });
        operation();
        d_.setTrace({});
        return out;
    }

private:
    db::Database &d_;
    ClaimRecord claim_;
    DoctorComponent doctor_;
    MembershipTypes types_;
    QString key_;
};

void bench(db::Database &d, const char *engine, int runs)
{
    Bench b(d);
    Window w = b.load();
    const std::vector<Traced> loadStatements = b.trace([&] { w = b.load(); });
    // Saved once first, so that every slot and row of the claim exists and
    // the recorded save, like every later one, updates them.
    b.save(w);
    const std::vector<Traced> saveStatements = b.trace([&] { b.save(w); });
    std::printf("claim data of %s on %s: median of %d runs after one warm-up\n", b.key().toLatin1().constData(), engine,
                runs);
    std::printf("  %-6s %10s %10s %10s %8s\n", "", "statements", "bare ms", "core ms", "core/bare");
    const struct {
        const char *name;
        const std::vector<Traced> &statements;
        bool unit;
        std::function<void()> run;
    } cases[] = {{"load", loadStatements, false, [&] { w = b.load(); }},
                 {"save", saveStatements, true, [&] { b.save(w); }}};
    for (const auto &c : cases) {
        std::vector<double> bare, core;
        for (int run = 0; run <= runs; ++run) {
            QElapsedTimer t;
            t.start();
            runBare(d, c.statements, c.unit);
            const double bareMs = msSince(t);
            t.restart();
            c.run();
            const double coreMs = msSince(t);
            if (run == 0)
                continue;
            bare.push_back(bareMs);
            core.push_back(coreMs);
        }
        const double bm = median(bare), cm = median(core);
        std::printf("  %-6s %10zu %10.2f %10.2f %8.2f\n", c.name, c.statements.size(), bm, cm, bm > 0 ? cm / bm : 0.0);
    }
}

} // namespace

int main(int argc, char **argv)
{
    return benchmark::runOnDemo(argc, argv, "bench_claimdata",
                                [](std::unique_ptr<db::Database> d, const benchmark::DemoDatabase &demo) {
                                    bench(*d, demo.engine(), demo.runs);
                                });
}
