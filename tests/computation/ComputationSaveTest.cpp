// The save of both computation windows on the rows it writes: the
// computation, its case rates and flags, the claim code, case and member
// types, credit memo, late submission, statement of account, non-compensable
// items and doctors' fees, per setting, option and site; the history, the
// endorsement and unpaid-bill refusals, a failure at each statement leaving
// the claim as it was, and the window's flags.
#include "common/Sites.h"
#include "platform/fmt/Format.h"
#include "tests/computation/ComputationFixtures.h"
#include "tests/support/HeldClaim.h"
#include "tests/support/RecordingNavigator.h"
#include "tests/support/RowTexts.h"

#include <gtest/gtest.h>

using namespace cd;
using namespace cd::test;
using computation::CaseRateComputation;

namespace {

class ComputationSave : public ComputationTest {
protected:
    void SetUp() override
    {
        ComputationTest::SetUp();
        db().execute(QStringLiteral("INSERT INTO Build_File.tbcoDoctor (DoctorID, LastName, FirstName) VALUES "
                                    "('D1', 'Reyes', 'Ben'), ('D2', 'Santos', 'Carla'), ('D3', 'Lim', 'Dan')"));
        db().execute(QStringLiteral("INSERT INTO Password.tbpasswordmain (EmployeeId, FirstName, MiddleName, LastName) "
                                    "VALUES ('E009', 'Rosa', 'Mata', 'Dizon')"));
    }

    // A doctor row of the grid: code, actual fee, the insurer's share, role.
    static void doctor(CaseRateComputation &w, int row, const char *code, const char *actual, const char *share,
                       const char *role)
    {
        if (w.geDoctor.rows() <= row)
            w.geDoctor.setRows(row + 1);
        w.geDoctor.setText(row, 0, QString::fromLatin1(code));
        w.geDoctor.setText(row, 1, QStringLiteral("DOCTOR ") + QString::fromLatin1(code));
        w.geDoctor.setText(row, 2, QString::fromLatin1(actual));
        w.geDoctor.setText(row, 3, QString::fromLatin1(share));
        w.geDoctor.setText(row, 4, QString::fromLatin1(role));
    }

    // A computation ready to save: the first case rate split over the
    // charges, a physician and a surgeon.
    std::unique_ptr<CaseRateComputation> ready(const char *id = "1001")
    {
        auto w = QByteArray(id).endsWith('B') ? openVisit(id) : open(id);
        w->ComputePackage(0, QStringLiteral("11"));
        patientColumn(*w);
        w->setCheck(w->chkLate, false);
        w->setFirstICDRVS(QStringLiteral("J18.9"));
        doctor(*w, 1, "D1", "3000.00", "1200.00", "P");
        doctor(*w, 2, "D2", "8000.00", "5600.00", "S");
        w->lblRVS = QStringLiteral(" 47562 ");
        w->setRUV(QStringLiteral(" 280"));
        status.clear();
        w->setStatus([this](const QString &text) { status << text; });
        return w;
    }

    // A computation opened again takes its Patient column from the saved
    // amounts, which the benefit rates' part loads; filled here.
    static void patientColumn(CaseRateComputation &w)
    {
        for (int r = 1; r < w.rules().totalRow; ++r)
            if (w.geCompute.text(r, 3).isEmpty())
                w.geCompute.setText(r, 3, QStringLiteral("0.00"));
    }

    // The rows of a statement, each its values as text joined by "|", read
    // on the connection the windows save on.
    QStringList rows(const QString &sql, const db::Params &params = {}) { return rowTexts(globals().db(), sql, params); }
    QString one(const QString &sql, const db::Params &params = {})
    {
        const QStringList r = rows(sql, params);
        return r.isEmpty() ? QStringLiteral("(none)") : r.first();
    }
    qint64 history(const char *id = "1001")
    {
        return count(globals().db(), QStringLiteral("SELECT COUNT(*) FROM Medicare.tbMedComputedLog WHERE IDNum = ?"),
                     {QString::fromLatin1(id)});
    }
    qint64 saveRows(const char *id = "1001")
    {
        return count(db(),
                     QStringLiteral("SELECT COUNT(*) FROM Medicare.tbMedLogs WHERE remarks = ? AND userid = 'E001'"),
                     {QStringLiteral("Adm#: %1 - Click Save Computation").arg(QLatin1String(id))});
    }
    // Everything a save writes for a claim, to see that a failed one wrote nothing.
    QStringList claimRows(const char *id)
    {
        return claimTableRows({
            {"Medicare.tbMedActual", "IDNum"},         {"Medicare.tbMedClaim", "IDNum"},
            {"Medicare.tbMedActual_Package", "IDNum"}, {"Medicare.tbMedActualDoctor", "IdNum"},
            {"Medicare.tbMedDoctors", "IDNum"},        {"Medicare.tbMedCM", "IdNum"},
            {"Medicare.tbMedSOA", "IDNum"},            {"Medicare.Medic_Compensable", "IDNum"},
            {"Medicare.tbMedLateSubmission", "IDNum"}, {"Medicare.tbQualityObjective", "IDNum"},
            {"Billing.tbBillDailyBill", "IDNum"},      {"Patient_Data.tbPatient", "IDNum"},
            {"Medicare.tbMedLogs", "IDNum"},
        }, id, dropped_);
    }

    QStringList status;
    QString dropped_;
};

} // namespace

// The in-patient hospital claim: every row of its save, the history, the
// activity row, the status texts, and the window closed.
TEST_P(ComputationSave, AnInPatientHospitalClaim)
{
    auto w = ready();
    w->setSecondProcMultiplier(2);
    w->ComputePackage(1, QStringLiteral("13"));
    w->setSecondICDRVS(QStringLiteral("A91"));
    w->setMemberType(2);
    w->selectOperation(computation::OperationOption::Medium);
    const QStringList medicare = column(w->geCompute, 2, 1, 4);
    const QStringList patient = column(w->geCompute, 3, 1, 4);
    w->cmdSave_Click();

    EXPECT_TRUE(w->SavedEntry());
    EXPECT_TRUE(w->closeRequested);
    EXPECT_TRUE(w->blnNoExitPrompt) << "no question as it closes";
    EXPECT_EQ(status, (QStringList{"Saving Medicare Computations...", ""}));
    const auto amounts = [](const QStringList &cells) {
        QStringList out;
        for (const QString &c : cells)
            out << fmt::numberText(fmt::leadingNumber(c));
        return out.join(u'|');
    };
    EXPECT_EQ(one(QStringLiteral("SELECT UserID, MedRoomBoard, MedDrug, MedOthers, MedOR FROM Medicare.tbMedActual "
                                 "WHERE IDNum = '1001'")),
              QStringLiteral("E001|") + amounts(medicare));
    EXPECT_EQ(one(QStringLiteral("SELECT PatientRoomBoard, PatientDrug, PatientOthers, PatientOR FROM Medicare.tbMedActual "
                                 "WHERE IDNum = '1001'")),
              amounts(patient));
    EXPECT_EQ(one(QStringLiteral("SELECT isPTB, ClaimCode, PatientType, RVS, RUV, PackageID, PackageIDSecondary, "
                                 "FirstMultiplier, SecondMultiplier, FirstICDRVS, SecondICDRVS, FirstICDRVSAmount, "
                                 "SecondICDRVSAmount, CaseType, OperationType, MemberType, isCataract, isMaximize "
                                 "FROM Medicare.tbMedActual WHERE IDNum = '1001'")),
              QStringLiteral("Y|1|1|47562|280|12|14|1|2|J18.9|A91|5600|9000|O|2|3|0|"))
        << "the code trimmed, maximize not written without its setting";
    EXPECT_EQ(one(QStringLiteral("SELECT ActualRoomBoard, ActualDrug, ActualOthers, ActualOR FROM Medicare.tbMedClaim "
                                 "WHERE IDNum = '1001'")),
              QStringLiteral("5000|3000|1500|500"));
    EXPECT_EQ(rows(QStringLiteral("SELECT DoctorID, DocType, OrderNum, ActualPF FROM Medicare.tbMedActualDoctor "
                                  "WHERE IdNum = '1001' ORDER BY OrderNum")),
              (QStringList{"D1|P|1|3000", "D2|S|2|8000"}));
    EXPECT_EQ(rows(QStringLiteral("SELECT DocCode, DocType, actualPF, MedicarePF FROM Medicare.tbMedDoctors "
                                  "WHERE IDNum = '1001' ORDER BY DocCode")),
              (QStringList{"D1|P|3000|1200", "D2|S|8000|5600"}));
    EXPECT_EQ(one(QStringLiteral("SELECT LateSubmission FROM Medicare.tbMedLateSubmission WHERE IDNum = '1001'")),
              QStringLiteral("0"));
    EXPECT_EQ(count(db(), QStringLiteral("SELECT COUNT(*) FROM Medicare.tbMedCM WHERE IdNum = '1001'")), 0);
    EXPECT_EQ(rows(QStringLiteral("SELECT UserID, Remarks FROM Medicare.tbMedComputedLog WHERE IDNum = '1001'")),
              QStringList{"E001|Computed!"});
    EXPECT_EQ(saveRows(), 1);

    // Opened again, the window finds the computation as it was saved.
    auto again = open();
    EXPECT_EQ(again->rows[0].packageId.text, QStringLiteral("12"));
    EXPECT_EQ(again->rows[1].multiplier, 2);
    EXPECT_EQ(again->cmbType.position, 2);
    EXPECT_EQ(again->geDoctor.text(2, 0), QStringLiteral("D2"));
    EXPECT_EQ(again->geDoctor.text(2, 4), QStringLiteral("S"));
    EXPECT_EQ(again->operation, computation::OperationOption::Medium);
}

// The out-patient visit: its amounts through the claim record, room and
// board 0, the claim code by the Hosp Claim answer unless late.
TEST_P(ComputationSave, AnOutPatientVisit)
{
    struct Case {
        bool lateSetting, late, hospitalClaim;
        const char *claimCode;
    };
    const Case cases[] = {{false, false, true, "1"}, {false, false, false, "2"}, {false, true, true, "1"},
                          {true, true, true, "2"}, {true, false, false, "2"}};
    for (const Case &c : cases) {
        globals().settings.isAllowLateSubmission = c.lateSetting;
        auto w = ready("5001B");
        w->setCheck(w->chkLate, c.late);
        w->selectPTB(c.hospitalClaim ? 1 : 0);
        const QStringList medicare = column(w->geCompute, 2, 1, 3);
        w->cmdSave_Click();
        ASSERT_TRUE(w->SavedEntry());
        EXPECT_EQ(one(QStringLiteral("SELECT ClaimCode, PatientType, isPTB FROM Medicare.tbMedActual WHERE IDNum = '5001B'")),
                  QStringLiteral("%1|2|%2").arg(QLatin1String(c.claimCode), c.hospitalClaim ? "Y" : "N"))
            << c.lateSetting << c.late << c.hospitalClaim;
    }
    EXPECT_EQ(one(QStringLiteral("SELECT MedRoomBoard, FirstICDRVSAmount, RVS FROM Medicare.tbMedActual WHERE IDNum = '5001B'")),
              QStringLiteral("0|5600|47562")) << "the case rate's amount whatever the answer; the code trimmed";
    EXPECT_EQ(one(QStringLiteral("SELECT ActualRoomBoard, ActualDrug FROM Medicare.tbMedClaim WHERE IDNum = '5001B'")),
              QStringLiteral("0|3000"));
    EXPECT_EQ(one(QStringLiteral("SELECT LateSubmission FROM Medicare.tbMedLateSubmission WHERE IDNum = '5001B'")),
              QStringLiteral("0"));
    EXPECT_EQ(saveRows("5001B"), 5);
}

// Each setting, option and site on the rows the save writes.
TEST_P(ComputationSave, SettingsOptionsAndSites)
{
    using Setup = std::function<void(CaseRateComputation &)>;
    struct Check {
        const char *sql;
        QStringList rows;
    };
    struct Case {
        const char *what;
        const char *claim;
        const char *site;
        std::function<void(HospitalSettings &)> settings;
        Setup setup;
        std::vector<Check> checks;
    };
    const auto none = [](HospitalSettings &) {};
    const auto slashing = [](const char *form) {
        return [form](HospitalSettings &s) {
            s.isAllowSlashing = true;
            s.SlashingForm = QString::fromLatin1(form);
        };
    };
    const Setup noSetup = [](CaseRateComputation &) {};
    // Review rows: an item tagged not compensable by this user and by
    // another, an old non-compensable row and a compensable one.
    const auto reviewed = [this] {
        db().execute(QStringLiteral("INSERT INTO Medicare.Medic_DumpCompensable (IDNum, UserID, Code, RevenueID, "
                                    "isCompensable) VALUES ('1001', 'E001', 'X1', 'DR', 1), ('1001', 'E002', 'X2', 'LB', 1), "
                                    "('1001', 'E001', 'X3', 'DR', 0)"));
        db().execute(QStringLiteral("INSERT INTO Medicare.Medic_Compensable (IDNum, Code, RevenueID, Position, "
                                    "isCompensable, isDistribute, PHICAmount) VALUES ('1001', 'OLD', 'DR', '2', 1, 0, 0), "
                                    "('1001', 'KEPT', 'DR', '2', 0, 0, 0)"));
    };
    const char *compensable = "SELECT Code, Position, isCompensable FROM Medicare.Medic_Compensable "
                              "WHERE IDNum = '1001' ORDER BY Code";
    const char *statement = "SELECT UserID, COALESCE(SOAType, ''), Phicamount FROM Medicare.tbMedSOA "
                            "WHERE IDNum = '1001' ORDER BY COALESCE(SOAType, '')";
    const Case cases[] = {
        {"maximize with its setting", "1001", "", [](HospitalSettings &s) { s.isAllowMaximize = true; },
         [](CaseRateComputation &w) { w.setCheck(w.chkMaximize, true); },
         {{"SELECT isMaximize FROM Medicare.tbMedActual WHERE IDNum = '1001'", {"1"}}}},
        {"late with its setting: claim code 2", "1001", "", [](HospitalSettings &s) { s.isAllowLateSubmission = true; },
         [](CaseRateComputation &w) { w.setCheck(w.chkLate, true); },
         {{"SELECT ClaimCode FROM Medicare.tbMedActual WHERE IDNum = '1001'", {"2"}},
          {"SELECT LateSubmission FROM Medicare.tbMedLateSubmission WHERE IDNum = '1001'", {"1"}}}},
        {"late box without its setting: claim code 1, the claim still marked late", "1001", "", none,
         [](CaseRateComputation &w) { w.setCheck(w.chkLate, true); },
         {{"SELECT ClaimCode FROM Medicare.tbMedActual WHERE IDNum = '1001'", {"1"}},
          {"SELECT LateSubmission FROM Medicare.tbMedLateSubmission WHERE IDNum = '1001'", {"1"}}}},
        {"split case rates: the package row, each doctor's share parted by the case rates' fees", "1001", "",
         [](HospitalSettings &s) {
             s.isallowSplitCaserate = true;
             s.isAllowSlashing = true;
             s.SlashingForm = QStringLiteral("1");
         },
         [](CaseRateComputation &w) {
             w.ComputePackage(1, QStringLiteral("13"));
             w.rows[0].pf = QStringLiteral("2400");
             w.rows[1].pf = QStringLiteral("4500");
         },
         {{"SELECT PackageID, PackageIDSecondary, FirstHospitalShare, SecondHospitalShare, UserID FROM "
           "Medicare.tbMedActual_Package WHERE IDNum = '1001'",
           {"12|14|5600|4500|E001"}},
          {"SELECT DoctorID, FirstCaseRatePF, SecondCaseRatePF FROM Medicare.tbMedActualDoctor WHERE IdNum = '1001' "
           "ORDER BY OrderNum",
           {"D1|417.39|782.61", "D2|1947.83|3652.17"}},
          {statement, {"E001||10000", "E001|P1|5600", "E001|P2|4500"}}}},
        {"the statement of account and the user's non-compensable items", "1001", "", slashing("1"),
         [reviewed](CaseRateComputation &) { reviewed(); },
         {{statement, {"E001||5600"}}, {compensable, {"KEPT|2|0", "X1|2|1"}}}},
        {"items distributed: the statement of what they were given", "1001", "", slashing("1"),
         [this](CaseRateComputation &) {
             db().execute(QStringLiteral("INSERT INTO Medicare.Medic_Compensable (IDNum, Code, RevenueID, Position, "
                                         "isCompensable, isDistribute, PHICAmount) VALUES "
                                         "('1001', 'Y1', 'DR', '2', 0, 1, 700), ('1001', 'Y2', 'LB', '3', 0, 1, 55.5)"));
         },
         {{statement, {"E001|D|755.5"}}}},
        {"review form 3: the statement only", "1001", "", slashing("3"), [reviewed](CaseRateComputation &) { reviewed(); },
         {{statement, {"E001||5600"}}, {compensable, {"KEPT|2|0", "OLD|2|1"}}}},
        {"no review: no statement, the items untouched", "1001", "", none, [reviewed](CaseRateComputation &) { reviewed(); },
         {{statement, {}}, {compensable, {"KEPT|2|0", "OLD|2|1"}}}},
        {"not a hospital claim: N, the case rate whole with its amount, no package row, the statement deleted",
         "1001", "",
         [](HospitalSettings &s) {
             s.isallowSplitCaserate = true;
             s.isAllowSlashing = true;
             s.SlashingForm = QStringLiteral("1");
         },
         [this](CaseRateComputation &w) {
             w.selectPTB(0);
             db().execute(QStringLiteral("INSERT INTO Medicare.tbMedSOA (IDNum, UserID, Phicamount) VALUES ('1001', 'E002', 9)"));
         },
         {{"SELECT isPTB, FirstICDRVSAmount, ClaimCode, PackageID FROM Medicare.tbMedActual WHERE IDNum = '1001'",
           {"N|5600||12"}},
          {"SELECT IDNum FROM Medicare.tbMedActual_Package WHERE IDNum = '1001'", {}},
          {statement, {}}}},
        {"an insurer total of 0 deletes the statement", "1001", "", slashing("1"),
         [this](CaseRateComputation &w) {
             for (int r = 1; r <= 5; ++r)
                 w.geCompute.setText(r, 2, QStringLiteral("0.00"));
             db().execute(QStringLiteral("INSERT INTO Medicare.tbMedSOA (IDNum, UserID, Phicamount) VALUES ('1001', 'E001', 9)"));
         },
         {{statement, {}}}},
        {"a credit memo: its amounts as numbers", "1001", "", none,
         [](CaseRateComputation &w) {
             w.chkCM = true;
             w.txtCM = QStringLiteral(" CM-7 ");
             w.dblRoomBoard = 0;
             w.dblDrug = 1500;
             w.dblOthers = 320.5;
             w.dblOR = 0;
         },
         {{"SELECT RoomBoard, Drugs, Others, ORFee, CMNumber, UserID FROM Medicare.tbMedCM WHERE IdNum = '1001'",
           {"0|1500|320.5|0|CM-7|E001"}}}},
        {"no credit memo: the claim's memo deleted", "1001", "", none,
         [this](CaseRateComputation &) {
             db().execute(QStringLiteral("INSERT INTO Medicare.tbMedCM (IdNum, CMNumber) VALUES ('1001', 'CM-1')"));
         },
         {{"SELECT CMNumber FROM Medicare.tbMedCM WHERE IdNum = '1001'", {}}}},
        {"TXAV: the doctors' fee lines of the bill go, the hospital claim stays; every reviewer's items", "1001", site::TXAV, slashing("1"),
         [this, reviewed](CaseRateComputation &) {
             reviewed();
             db().execute(QStringLiteral("INSERT INTO Billing.tbBillDailyBill (IDNum, RevenueID, ItemID, Amount) VALUES "
                                         "('1001', 'MD', 'D1', 3000)"));
         },
         {{"SELECT RevenueID FROM Billing.tbBillDailyBill WHERE IDNum = '1001' ORDER BY RevenueID",
           {"DR", "LB", "OR", "RB", "SS"}},
          {compensable, {"KEPT|2|0", "X1|2|1", "X2|3|1"}}}},
        {"TXAV, a visit: the fee lines of the visit's bill go, the hospital claim stays", "5001B", site::TXAV, none,
         [this](CaseRateComputation &) {
             db().execute(QStringLiteral("INSERT INTO Billing.tbBillOPDailyOut (IDNum, RevenueID, ItemID, Amount) VALUES "
                                         "('5001B', 'MD', 'D1', 3000)"));
         },
         {{"SELECT RevenueID FROM Billing.tbBillOPDailyOut WHERE IDNum = '5001B' ORDER BY RevenueID",
           {"DR", "LB", "OR", "SS"}}}},
        {"VEQ: the claim's fees deleted before they are written again (their order with them)", "1001", site::VEQ, none,
         [this](CaseRateComputation &) {
             db().execute(QStringLiteral("INSERT INTO Medicare.tbMedDoctors (IDNum, DocCode, DocType, DocOrder) VALUES "
                                         "('1001', 'D1', 'P', 5)"));
         },
         {{"SELECT DocCode, DocOrder FROM Medicare.tbMedDoctors WHERE IDNum = '1001' ORDER BY DocCode", {"D1|", "D2|"}}}},
        {"elsewhere a doctor's fee row is written again in place", "1001", "", none,
         [this](CaseRateComputation &) {
             db().execute(QStringLiteral("INSERT INTO Medicare.tbMedDoctors (IDNum, DocCode, DocType, DocOrder) VALUES "
                                         "('1001', 'D1', 'P', 5)"));
         },
         {{"SELECT DocCode, DocOrder FROM Medicare.tbMedDoctors WHERE IDNum = '1001' ORDER BY DocCode", {"D1|5", "D2|"}}}},
        {"WQT: the quality objective's step 2", "1001", site::WQT, none, noSetup,
         {{"SELECT Step2UserID, Step2UserName FROM Medicare.tbQualityObjective WHERE IDNum = '1001'", {"E001|"}}}},
        {"ZORB: an emergency visit in the in-patient window, from its visit, without a package row", "5001B", site::ZORB,
         [](HospitalSettings &s) { s.isallowSplitCaserate = true; }, noSetup,
         {{"SELECT PatientType, isPTB FROM Medicare.tbMedActual WHERE IDNum = '5001B'", {"2|Y"}},
          {"SELECT IDNum FROM Medicare.tbMedActual_Package WHERE IDNum = '5001B'", {}}}},
        {"a visit not claimed by the hospital still gets its statement", "5001B", "", slashing("3"),
         [](CaseRateComputation &w) { w.selectPTB(0); },
         {{"SELECT COALESCE(SOAType, ''), Phicamount FROM Medicare.tbMedSOA WHERE IDNum = '5001B'", {"|5000"}}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const QString key = QString::fromLatin1(c.claim);
        for (const char *table : {"tbMedActual", "tbMedActual_Package", "tbMedSOA", "Medic_Compensable",
                                  "Medic_DumpCompensable", "tbMedCM", "tbMedDoctors", "tbMedActualDoctor",
                                  "tbQualityObjective"})
            db().execute(QStringLiteral("DELETE FROM Medicare.%1 WHERE IDNum = ?").arg(QLatin1String(table)), {key});
        globals().settings = HospitalSettings();
        globals().settings.BenefitsImplementationDate = QDateTime(QDate(2019, 1, 1), QTime(0, 0));
        c.settings(globals().settings);
        site(c.site);
        if (QLatin1String(c.site) == QLatin1String(site::ZORB))
            db().execute(QStringLiteral("UPDATE Patient_Data.tbOutPatient SET ERNum = 'ER-1' WHERE IDNum = '5001B'"));
        auto w = QLatin1String(c.site) == QLatin1String(site::ZORB) ? open(c.claim) : nullptr;
        if (w) {
            w->ComputePackage(0, QStringLiteral("11"));
            doctor(*w, 1, "D1", "3000.00", "1200.00", "P");
        } else {
            w = ready(c.claim);
        }
        c.setup(*w);
        w->cmdSave_Click();
        EXPECT_TRUE(w->SavedEntry());
        for (const Check &check : c.checks)
            EXPECT_EQ(rows(QString::fromLatin1(check.sql)), check.rows) << check.sql;
    }
}

// An emergency visit computed again in the in-patient window at split case
// rates, its case rates picked the other way round: the package row the
// out-patient window stored stays whole, and the statement's case-rate lines
// are the shares this window shows, not that row's.
TEST_P(ComputationSave, AnEmergencyVisitStatesTheCaseRatesItsWindowShows)
{
    globals().settings.isallowSplitCaserate = true;
    globals().settings.isAllowSlashing = true;
    globals().settings.SlashingForm = QStringLiteral("1");
    const QString package = QStringLiteral("SELECT * FROM Medicare.tbMedActual_Package WHERE IDNum = '5001B'");
    const QString statement = QStringLiteral("SELECT UserID, COALESCE(SOAType, ''), Phicamount FROM Medicare.tbMedSOA "
                                             "WHERE IDNum = '5001B' ORDER BY COALESCE(SOAType, '')");
    auto outPatient = ready("5001B");
    outPatient->ComputePackage(1, QStringLiteral("13"));
    outPatient->cmdSave_Click();
    ASSERT_TRUE(outPatient->SavedEntry());
    const QStringList stored = rows(package);
    ASSERT_EQ(rows(QStringLiteral("SELECT PackageID, PackageIDSecondary, FirstHospitalShare, SecondHospitalShare "
                                  "FROM Medicare.tbMedActual_Package WHERE IDNum = '5001B'")),
              QStringList{"12|14|5600|4500"});
    ASSERT_EQ(rows(statement), (QStringList{"E001||5000", "E001|P1|5600", "E001|P2|4500"}));

    site(site::ZORB);
    db().execute(QStringLiteral("UPDATE Patient_Data.tbOutPatient SET ERNum = 'ER-1' WHERE IDNum = '5001B'"));
    auto er = open("5001B");
    ASSERT_TRUE(er->erVisit().has_value());
    er->ComputePackage(0, QStringLiteral("13"));
    er->ComputePackage(1, QStringLiteral("11"));
    er->cmdSave_Click();
    ASSERT_TRUE(er->SavedEntry());
    EXPECT_EQ(one(QStringLiteral("SELECT PackageID, PackageIDSecondary FROM Medicare.tbMedActual WHERE IDNum = '5001B'")),
              QStringLiteral("14|12"));
    EXPECT_EQ(rows(package), stored) << "another save's package row is not this save's to change";
    EXPECT_EQ(rows(statement), (QStringList{"E001||5000", "E001|P1|6300", "E001|P2|4000"}));
}

// The history of the computation: first computed, computed again by the
// same user with or without the review refreshed, or over another user's.
TEST_P(ComputationSave, HistoryRemarks)
{
    auto w = ready();
    w->cmdSave_Click();
    w = ready();
    w->cmdSave_Click();
    w = ready();
    w->setCheck(w->chkRecompute, true);
    w->setCheck(w->chkRecompute, false);
    w->cmdSave_Click();
    db().execute(QStringLiteral("UPDATE Medicare.tbMedActual SET UserID = 'E009' WHERE IDNum = '1001'"));
    w = ready();
    w->cmdSave_Click();
    db().execute(QStringLiteral("UPDATE Medicare.tbMedActual SET UserID = 'E404' WHERE IDNum = '1001'"));
    w = ready();
    w->cmdSave_Click();
    QStringList expected{"E001|Computed!", "E001|Recompute without refreshing the Slashed Items!",
                         "E001|Recompute with refreshing the Slashed Items!",
                         "E001|Recompute from the last computation of Rosa M. Dizon!",
                         "E001|Recompute from the last computation of !"};
    expected.sort();
    EXPECT_EQ(rows(QStringLiteral("SELECT UserID, Remarks FROM Medicare.tbMedComputedLog WHERE IDNum = '1001' "
                                  "ORDER BY Remarks")),
              expected);
    EXPECT_EQ(saveRows(), 5);
}

// The refusals: nothing is written, not even the history row, no activity
// row follows and the window stays open.
TEST_P(ComputationSave, EndorsedAccountsAndUnpaidBills)
{
    // An invoice endorses the account until billing allows one adjustment.
    db().execute(QStringLiteral("UPDATE Patient_Data.tbPatient SET Invoicenumber = 'SI-1', isAdjust = 0 WHERE IDNum = '1001'"));
    const auto refusedAsEndorsed = [this](const char *claim) {
        auto w = ready(claim);
        ui_.expectMessage(QStringLiteral("You cannot make any adjustments in this account because its already been "
                                         "endorsed. Kindly asked permission from VORI to Adjust the Account."))
            .withTitle(QStringLiteral("MESSAGE"))
            .withStyle(ui::Buttons::OK | ui::Icon::Information);
        w->cmdSave_Click();
        ui_.verify();
        EXPECT_FALSE(w->SavedEntry());
        EXPECT_FALSE(w->closeRequested);
        EXPECT_TRUE(status.isEmpty()) << "refused before the save says anything";
    };
    refusedAsEndorsed("1001");
    EXPECT_EQ(history(), 0);
    EXPECT_EQ(saveRows(), 0);
    EXPECT_EQ(count(db(), QStringLiteral("SELECT COUNT(*) FROM Medicare.tbMedActual")), 0);

    db().execute(QStringLiteral("UPDATE Patient_Data.tbPatient SET isAdjust = 1 WHERE IDNum = '1001'"));
    auto w = ready();
    w->cmdSave_Click();
    EXPECT_TRUE(w->SavedEntry());
    EXPECT_EQ(one(QStringLiteral("SELECT isAdjust FROM Patient_Data.tbPatient WHERE IDNum = '1001'")), QStringLiteral("0"))
        << "the permission is spent";
    refusedAsEndorsed("1001");
    db().execute(QStringLiteral("UPDATE Patient_Data.tbPatient SET isAdjust = NULL WHERE IDNum = '1001'"));
    w = ready();
    w->cmdSave_Click();
    EXPECT_TRUE(w->SavedEntry()) << "a permission not recorded refuses nothing";

    // A visit reads its own row.
    db().execute(QStringLiteral("UPDATE Patient_Data.tbOutPatient SET Invoicenumber = 'SI-2', isAdjust = 0 WHERE IDNum = '5001B'"));
    refusedAsEndorsed("5001B");

    // An in-patient the member claims himself: his bill must be paid, unless
    // the package is ticked or the account is a company's.
    db().execute(QStringLiteral("UPDATE Patient_Data.tbPatient SET AccountNum = '300001', Invoicenumber = NULL WHERE IDNum = '1001'"));
    const auto unpaid = [this] {
        const QStringList claim = claimRows("1001");
        auto w = ready();
        w->selectPTB(0);
        ui_.expectMessage(QStringLiteral("This patient has an unpaid bill! ")).withProgramTitle().withStyle(ui::Buttons::OK);
        const qint64 before = history();
        w->cmdSave_Click();
        ui_.verify();
        EXPECT_FALSE(w->SavedEntry());
        EXPECT_EQ(history(), before);
        EXPECT_EQ(status, (QStringList{"Saving Medicare Computations...", ""}));
        EXPECT_EQ(claimRows("1001"), claim) << "the claim as it was";
    };
    unpaid();
    const auto savedWith = [this](const std::function<void(CaseRateComputation &)> &setup) {
        auto w = ready();
        w->selectPTB(0);
        setup(*w);
        w->cmdSave_Click();
        return w->SavedEntry();
    };
    EXPECT_TRUE(savedWith([](CaseRateComputation &w) { w.chkPackage = true; })) << "the package box";
    db().execute(QStringLiteral("INSERT INTO Billing.tbCashORMaster (RefNum, IDNum, RevenueID, Amount) VALUES "
                                "('OR-1', '300001', 'PY', 9999.99)"));
    unpaid();
    db().execute(QStringLiteral("INSERT INTO Billing.tbCashORMaster (RefNum, IDNum, RevenueID, Amount) VALUES "
                                "('OR-2', '300001', 'PY', 0.006)"));
    EXPECT_TRUE(savedWith([](CaseRateComputation &) {})) << "a bill paid to the centavo, a fraction of one owed";
    db().execute(QStringLiteral("UPDATE Billing.tbCashORMaster SET Amount = 0.01 WHERE RefNum = 'OR-2'"));
    EXPECT_TRUE(savedWith([](CaseRateComputation &) {})) << "a bill paid to the last centavo";
    db().execute(QStringLiteral("DELETE FROM Billing.tbCashORMaster"));
    db().execute(QStringLiteral("UPDATE Patient_Data.tbPatient SET AccountNum = 'C-ABC' WHERE IDNum = '1001'"));
    EXPECT_TRUE(savedWith([](CaseRateComputation &) {})) << "a company's account";
    // No account at all is no company's.
    for (const QVariant &none : {QVariant(QStringLiteral("")), QVariant(QStringLiteral("  ")), QVariant()}) {
        db().execute(QStringLiteral("UPDATE Patient_Data.tbPatient SET AccountNum = ? WHERE IDNum = '1001'"), {none});
        unpaid();
    }
    db().execute(QStringLiteral("UPDATE Patient_Data.tbPatient SET AccountNum = 'C-ABC' WHERE IDNum = '1001'"));
    // At FYRN only the hospital's list of companies decides.
    site(site::FYRN);
    unpaid();
    db().execute(QStringLiteral("INSERT INTO Patient_Data.tbCompany (AccountNum, Company) VALUES ('C-ABC', 'ABC Corp')"));
    EXPECT_TRUE(savedWith([](CaseRateComputation &) {}));
}

// A refusal decided inside the save (a save elsewhere since the window
// opened, an unpaid bill) is told once the save's unit is rolled back: while
// the clerk reads it, another workstation saves the claim at once, and the
// refused save wrote nothing.
TEST_P(ComputationSave, ARefusalKeepsNothingLockedWhileTheClerkReadsIt)
{
    // The other workstation: the program under another login, watched.
    OtherWorkstation atOther(fresh(), QStringLiteral("E009"));
    // It waits for a lock no longer than this, then fails.
    atOther.db().execute(db().engine() == db::Engine::SQLite ? QStringLiteral("PRAGMA busy_timeout = 2000")
                                                            : QStringLiteral("SET lock_timeout = '2s'"));
    std::unique_ptr<CaseRateComputation> there;
    atOther([&] { there = ready(); });
    there->blnCloseAfterSave = false;
    const auto savedThere = [&] {
        const qint64 before = history();
        atOther([&] {
            there->blnCloseAfterSave = false;
            there->cmdSave_Click();
        });
        return history() == before + 1;
    };

    auto here = ready();
    ASSERT_TRUE(savedThere());
    ui_.expectMessage(QStringLiteral("This claim was saved by Rosa M. Dizon on "))
        .withTitle(QStringLiteral("MESSAGE"))
        .withStyle(ui::Buttons::OK | ui::Icon::Exclamation)
        .whenShown([&] { EXPECT_TRUE(savedThere()) << "the other workstation saves while the refusal is read"; });
    here->cmdSave_Click();
    ui_.verify();
    EXPECT_FALSE(here->SavedEntry());
    EXPECT_EQ(status.value(status.size() - 1), QString()) << "the status cleared";

    // The member claims himself and his bill is not paid.
    db().execute(QStringLiteral("UPDATE Patient_Data.tbPatient SET AccountNum = '300001' WHERE IDNum = '1001'"));
    auto unpaid = ready();
    unpaid->selectPTB(0);
    ui_.expectMessage(QStringLiteral("This patient has an unpaid bill! ")).whenShown([&] {
        EXPECT_TRUE(savedThere()) << "the other workstation saves while the refusal is read";
    });
    unpaid->cmdSave_Click();
    ui_.verify();
    EXPECT_FALSE(unpaid->SavedEntry());
}

// A save that finds the claim held by a save at another workstation waits
// the connection's bound, saying so in the status, and is refused in the
// clerk's words once its unit is rolled back, having written nothing; once
// the other save has ended, the same window saves.
TEST_P(ComputationSave, ASaveHeldUpAtAnotherWorkstationIsRefusedAfterABoundedWait)
{
    auto w = ready();
    w->blnCloseAfterSave = false;
    globals().db().setLockWait(kShortLockWait);
    const QStringList before = claimRows("1001");
    const qint64 saves = history();
    HeldClaim other(fresh(), QStringLiteral("1001"));
    ui_.expectMessage(heldClaimRefusal(engine()))
        .withTitle(QStringLiteral("MESSAGE"))
        .withStyle(ui::Buttons::OK | ui::Icon::Exclamation);
    w->cmdSave_Click();
    ui_.verify();
    EXPECT_EQ(status, (QStringList{"Saving Medicare Computations...", "Waiting for the save at another workstation to end...",
                                   "Saving Medicare Computations...", ""}));
    EXPECT_FALSE(w->SavedEntry());
    EXPECT_EQ(claimRows("1001"), before);
    EXPECT_EQ(history(), saves);

    other.release();
    status.clear();
    w->cmdSave_Click();
    EXPECT_TRUE(w->SavedEntry());
    EXPECT_EQ(history(), saves + 1);
    EXPECT_EQ(status, (QStringList{"Saving Medicare Computations...", ""}));
}

// A negative insurer share typed into the grid is refused before anything
// is asked or written, naming the row.
TEST_P(ComputationSave, ANegativeShareIsNeverSaved)
{
    struct Case {
        const char *id;
        int row;
        const char *share;
        const char *message;
    };
    const Case cases[] = {
        {"1001", 2, "-6500.00", "The Medicare share of Drugs is -6,500.00."},
        {"1001", 4, "-0.01", "The Medicare share of O.R. is -0.01."},
        {"5001B", 2, "-1200", "The Medicare share of Xray/Lab/Others is -1,200.00."},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.message);
        auto w = ready(c.id);
        bool asked = false;
        w->approve = [&](const QString &) { return asked = true; };
        const QStringList claim = claimRows(c.id);
        w->geCompute.setText(c.row, 2, QString::fromLatin1(c.share));
        ui_.expectMessage(QString::fromLatin1(c.message) +
                          QStringLiteral(" A negative share cannot be saved: choose the case rate or correct the row first."))
            .withTitle(QStringLiteral("MESSAGE"))
            .withStyle(ui::Buttons::OK | ui::Icon::Exclamation);
        w->cmdSave_Click();
        ui_.verify();
        EXPECT_FALSE(asked) << "no approval asked for a save that cannot be made";
        EXPECT_FALSE(w->SavedEntry());
        EXPECT_FALSE(w->closeRequested);
        EXPECT_EQ(history(c.id), 0);
        EXPECT_EQ(claimRows(c.id), claim);
    }
    // A share of 0 saves.
    auto w = ready();
    w->geCompute.setText(2, 2, QStringLiteral("0.00"));
    w->cmdSave_Click();
    EXPECT_TRUE(w->SavedEntry());
}

// A package stored twice ('45' beside '45 ', as imports leave it) names no
// package: the window opening a claim computed with it says so and lists
// neither row, and its save stores no case rate of it, neither as none nor
// as the ID with no shares, however the row came to hold it (the claim's
// stored case rate, a pick naming the ID), until another is chosen.
TEST_P(ComputationSave, ACaseRateWhosePackageIsStoredTwiceIsToldAndNotSaved)
{
    package(db(), {"45", "PNEUMONIA II", 32000, 9600, 22400, 50, 50, true, true, true});
    package(db(), {"45 ", "PNEUMONIA II", 32000, 9600, 22400, 50, 50, true, true, true});
    Saved stored;
    stored.packageId = "45";
    stored.medicare = {4000, 2400, 1000, 500};
    stored.icd = "J18.9";
    saved("1001", stored);
    const QString twice = QStringLiteral("Package 45 is stored more than once (its ID with blanks around it)");
    ui_.expectMessage(twice + QStringLiteral(": the 1st case rate this claim was saved with cannot be shown or priced "
                                             "here. Choose another, or have the package corrected, before you save."))
        .withTitle(QStringLiteral("MESSAGE"))
        .withStyle(ui::Buttons::OK | ui::Icon::Exclamation);
    auto w = open();
    ui_.verify();
    EXPECT_EQ(w->rows[0].caption, QStringLiteral("NONE"));
    for (const computation::CaseRateRow &row : w->rows)
        for (const QString &id : row.packageId.list)
            EXPECT_NE(packages::key(id), QStringLiteral("45")) << "neither row listed";
    patientColumn(*w);
    bool asked = false;
    w->approve = [&](const QString &) { return asked = true; };
    const QStringList claim = claimRows("1001");
    const QString refused =
        twice + QStringLiteral(": the 1st case rate cannot be saved with it. Choose another; nothing was saved.");
    for (const char *pick : {"", "44"}) {
        SCOPED_TRACE(pick);
        if (*pick)
            w->ComputePackage(0, QString::fromLatin1(pick));
        ui_.expectMessage(refused).withTitle(QStringLiteral("MESSAGE")).withStyle(ui::Buttons::OK | ui::Icon::Exclamation);
        w->cmdSave_Click();
        ui_.verify();
        EXPECT_FALSE(asked);
        EXPECT_FALSE(w->SavedEntry());
        EXPECT_EQ(claimRows("1001"), claim);
    }

    // Another case rate chosen, the save goes through with it.
    w->ComputePackage(0, QStringLiteral("11"));
    patientColumn(*w);
    w->cmdSave_Click();
    EXPECT_TRUE(w->SavedEntry());
    EXPECT_EQ(one(QStringLiteral("SELECT PackageID FROM Medicare.tbMedActual WHERE IDNum = '1001'")), QStringLiteral("12"));
}

// A save that fails at any of its statements leaves the claim and its
// history as they were: SavedEntry stays False and the window open.
TEST_P(ComputationSave, AFailureAtEachStatementLeavesTheClaimAsItWas)
{
    struct Case {
        const char *table;
        const char *site;
        std::function<void(HospitalSettings &)> settings;
    };
    const auto none = [](HospitalSettings &) {};
    const auto reviewed = [](HospitalSettings &s) {
        s.isAllowSlashing = true;
        s.SlashingForm = QStringLiteral("1");
        s.isallowSplitCaserate = true;
    };
    const Case cases[] = {
        {"Medicare.tbMedClaim", "", none},           {"Medicare.tbMedActual_Package", "", reviewed},
        {"Medicare.tbQualityObjective", site::WQT, none}, {"Medicare.tbMedCM", "", none},
        {"Medicare.tbMedLateSubmission", "", none},  {"Medicare.tbMedSOA", "", reviewed},
        {"Medicare.Medic_Compensable", "", reviewed}, {"Medicare.tbMedActualDoctor", "", none},
        {"Medicare.tbMedDoctors", "", none},         {"Billing.tbBillDailyBill", site::TXAV, none},
    };
    // Saved once, then computed again with other amounts and doctors.
    auto first = ready();
    first->cmdSave_Click();
    ASSERT_TRUE(first->SavedEntry());
    const QStringList saved = claimRows("1001");
    for (const Case &c : cases) {
        SCOPED_TRACE(c.table);
        globals().settings = HospitalSettings();
        globals().settings.BenefitsImplementationDate = QDateTime(QDate(2019, 1, 1), QTime(0, 0));
        c.settings(globals().settings);
        site(c.site);
        auto w = ready();
        w->ComputePackage(0, QStringLiteral("13"));
        doctor(*w, 3, "D3", "500.00", "250.00", "A");
        w->chkCM = true;
        status.clear();
        const qint64 before = history();
        // The table dropped for this save only, on the connection it saves on.
        db::Transaction outer(globals().db());
        globals().db().execute(QStringLiteral("DROP TABLE %1").arg(QLatin1String(c.table)));
        dropped_ = QString::fromLatin1(c.table);
        ui_.expectMessage(QStringLiteral("ERROR : ")).withTitle(QStringLiteral("Message")).insideTheTestsUnit();
        w->cmdSave_Click();
        ui_.verify();
        EXPECT_FALSE(w->SavedEntry());
        EXPECT_FALSE(w->closeRequested);
        EXPECT_EQ(status.value(status.size() - 1), QString()) << "the status cleared";
        EXPECT_EQ(history(), before);
        QStringList expected = saved;
        expected.removeIf([this](const QString &r) { return r.startsWith(dropped_ + u':'); });
        EXPECT_EQ(claimRows("1001"), expected);
        dropped_.clear();
    }
}

// Save closes the window unless Distribute, Part 3 and 4 or the tentative
// print cleared the flag; every save that ends sets it again. A refused
// approval saves nothing and writes the activity row.
TEST_P(ComputationSave, TheWindowsFlags)
{
    RecordingNavigator nav;
    auto w = ready();
    QStringList approvals;
    bool give = false;
    w->approve = [&](const QString &remarks) {
        approvals << remarks;
        return give;
    };
    w->cmdSave_Click();
    EXPECT_EQ(approvals, QStringList{"IP Computation - Save"});
    EXPECT_FALSE(w->SavedEntry());
    EXPECT_EQ(history(), 0);
    EXPECT_EQ(saveRows(), 1) << "the activity row still written";
    give = true;

    ui_.expectMessage(QStringLiteral("Patient's bill was closed last"));
    w->cmdDistribute_Click();
    ui_.verify();
    EXPECT_TRUE(w->SavedEntry());
    EXPECT_FALSE(w->closeRequested);
    EXPECT_TRUE(w->blnCloseAfterSave);
    w->cmdSave_Click();
    EXPECT_TRUE(w->closeRequested) << "the next save closes";

    w->closeRequested = false;
    w->cmdTentative_Click();
    ui_.verify();
    w->cmdSave_Click();
    EXPECT_FALSE(w->closeRequested) << "after the tentative print";
    w->cmdSave_Click();
    EXPECT_TRUE(w->closeRequested);

    // Part 3 and 4 asks its own approval, then the save's.
    w->closeRequested = false;
    approvals.clear();
    w->cmdPrint34_Click();
    ui_.verify();
    EXPECT_EQ(approvals, (QStringList{"IP Computation - Print Part 3 and 4", "IP Computation - Save"}));
    EXPECT_FALSE(w->closeRequested);
    give = false;
    approvals.clear();
    w->cmdPrint34_Click();
    EXPECT_EQ(approvals, QStringList{"IP Computation - Print Part 3 and 4"}) << "refused: nothing saved or printed";
    EXPECT_EQ(nav.take().size(), 3) << "the distribution, the tentative print and one Part 3 and 4";
}

// At the site whose Part 3 and 4 of package 4 print their own variant, the
// case rate chosen is package 4 however its ID is stored.
TEST_P(ComputationSave, ThePartsVariantOfAPackageStoredWithABlank)
{
    package(db(), {"4 ", "NORMAL DELIVERY", 8000, 2400, 5600, 50, 50, true, true, true});
    db().execute(QStringLiteral("UPDATE Medicare.tbMedPackage SET IsAllowSlashing = 0, isZBenefit = 0"));
    site(site::TXAV);
    globals().settings.isAllowDistributeSlashing = true;
    RecordingNavigator nav;
    auto w = ready();
    w->approve = [](const QString &) { return true; };
    w->cmbpackage_Click(0, static_cast<int>(w->rows[0].packageId.list.indexOf(QStringLiteral("4 "))));
    ASSERT_EQ(w->rows[0].packageId.text, QStringLiteral("4 "));
    ui_.expectMessage(QStringLiteral("Patient's bill was closed last"));
    w->cmdPrint34_Click();
    ui_.verify();
    const QStringList requests = nav.take();
    ASSERT_FALSE(requests.isEmpty());
    EXPECT_TRUE(requests.last().contains(QLatin1String("ReportType=1"))) << requests.last().toStdString();
}

// The doctors grid as saved: rows without a code passed over, a header
// alone deleting the doctors, and a doctor taken off the computation losing
// his fee unless it was paid (a receipt of blanks alone is none).
TEST_P(ComputationSave, DoctorsRows)
{
    auto w = ready();
    doctor(*w, 3, "", "900.00", "100.00", "C");
    doctor(*w, 4, "D3", "500.00", "", "A");
    w->cmdSave_Click();
    EXPECT_EQ(rows(QStringLiteral("SELECT DoctorID, DocType, OrderNum FROM Medicare.tbMedActualDoctor WHERE IdNum = '1001' "
                                  "ORDER BY OrderNum")),
              (QStringList{"D1|P|1", "D2|S|2", "D3|A|3"}));
    db().execute(QStringLiteral("UPDATE Medicare.tbMedDoctors SET Payment = 1000, OrNumber = 'OR-9' WHERE DocCode = 'D2'"));
    // D1's receipt of blanks alone is none: his fee is not paid.
    db().execute(QStringLiteral("UPDATE Medicare.tbMedDoctors SET OrNumber = '  ' WHERE DocCode = 'D1'"));

    w = ready();
    w->geDoctor.setRows(2);
    doctor(*w, 1, "D3", "500.00", "300.00", "A");
    w->cmdSave_Click();
    EXPECT_EQ(rows(QStringLiteral("SELECT DocCode, MedicarePF, Payment FROM Medicare.tbMedDoctors WHERE IDNum = '1001' "
                                  "ORDER BY DocCode")),
              (QStringList{"D2|5600|1000", "D3|300|"}))
        << "D1's fee goes, D2's stays with its payment";

    // A fee row whose code an older record stored with a blank is the
    // doctor's: saved again, it takes his fee and keeps his order.
    db().execute(QStringLiteral("UPDATE Medicare.tbMedDoctors SET DocCode = 'D3 ', DocOrder = 3 WHERE DocCode = 'D3'"));
    w = ready();
    w->geDoctor.setRows(2);
    doctor(*w, 1, "D3", "500.00", "250.00", "A");
    w->cmdSave_Click();
    EXPECT_EQ(rows(QStringLiteral("SELECT DocCode, MedicarePF, DocOrder FROM Medicare.tbMedDoctors WHERE IDNum = '1001' "
                                  "AND DocCode <> 'D2'")),
              QStringList{"D3 |250|3"});

    w = ready();
    w->geDoctor.setRows(1);
    w->cmdSave_Click();
    EXPECT_EQ(count(db(), QStringLiteral("SELECT COUNT(*) FROM Medicare.tbMedActualDoctor WHERE IdNum = '1001'")), 0);

    // A fee or a share that is no amount stops the save in words naming
    // its cell, as every typed amount is read.
    w = ready();
    doctor(*w, 1, "D1", "abc", "1200.00", "P");
    ui_.expectMessage(QStringLiteral("Actual fee of DOCTOR D1: \"abc\" is not an amount; type digits with at most "
                                     "one decimal point, such as 1500.50. Nothing was saved."))
        .withTitle(QStringLiteral("MESSAGE"));
    w->cmdSave_Click();
    ui_.verify();
    EXPECT_FALSE(w->SavedEntry());
    w = ready();
    doctor(*w, 1, "D1", "1500.00", "1200.005", "P");
    ui_.expectMessage(QStringLiteral("Medicare share of DOCTOR D1: 1200.005 has more than two decimals; an amount is "
                                     "kept to the centavo. Nothing was saved."));
    w->cmdSave_Click();
    ui_.verify();
    EXPECT_FALSE(w->SavedEntry());
}

// Opened again, the computation shows each doctor row with the fees and the
// role of the fee row it stands for, and a Save with nothing changed writes
// every fee row as it was stored: a doctor in several roles, a code an
// older record stored with a blank, roles the doctors' order dialog changed
// since (its orders kept).
TEST_P(ComputationSave, OpenedAgainAndSavedPlainlyTheFeeRowsStayAsStored)
{
    struct Row {
        const char *code, *actual, *share, *role;
    };
    const struct {
        const char *what;
        std::vector<Row> saved;
        std::vector<QString> since; // what changed the fee rows after the save
        QStringList shown;          // code|actual|share|role, in the grid's order
    } cases[] = {
        {"a doctor in two roles",
         {{"D1", "3000.00", "1200.00", "P"}, {"D1", "8000.00", "5600.00", "S"}},
         {},
         {"D1|3000|1200|P", "D1|8000|5600|S"}},
        {"a doctor in three rows of a role",
         {{"D3", "3000.00", "1920.00", "A"}, {"D2", "1500.00", "900.00", "A2"}, {"D3", "700.00", "500.00", "A3"},
          {"D3", "2400.00", "600.00", "A4"}},
         {},
         {"D3|3000|1920|A", "D2|1500|900|A2", "D3|700|500|A3", "D3|2400|600|A4"}},
        {"a code stored with a blank",
         {{"D1", "3000.00", "1200.00", "P"}, {"D2", "8000.00", "5600.00", "S"}},
         {QStringLiteral("UPDATE Medicare.tbMedDoctors SET DocCode = 'D2 ' WHERE DocCode = 'D2'")},
         {"D1|3000|1200|P", "D2|8000|5600|S"}},
        {"roles swapped by the order dialog",
         {{"D1", "3000.00", "1200.00", "P"}, {"D2", "8000.00", "5600.00", "S"}},
         {QStringLiteral("UPDATE Medicare.tbMedDoctors SET DocType = 'P', DocOrder = 1 WHERE DocCode = 'D2'"),
          QStringLiteral("UPDATE Medicare.tbMedDoctors SET DocType = 'S', DocOrder = 2 WHERE DocCode = 'D1'")},
         {"D1|3000|1200|S", "D2|8000|5600|P"}},
        {"a doctor's two roles swapped by the order dialog",
         {{"D1", "3000.00", "1200.00", "P"}, {"D1", "8000.00", "5600.00", "S"}},
         {QStringLiteral("UPDATE Medicare.tbMedDoctors SET DocType = CASE DocType WHEN 'P' THEN 'S' ELSE 'P' END, "
                         "DocOrder = CASE DocType WHEN 'P' THEN 2 ELSE 1 END WHERE DocCode = 'D1'")},
         {"D1|8000|5600|P", "D1|3000|1200|S"}},
    };
    const QString stored = QStringLiteral("SELECT DocCode, doccount, DocType, actualPF, MedicarePF, DocOrder, Payment, "
                                          "OrNumber FROM Medicare.tbMedDoctors WHERE IDNum = '1001' ORDER BY doccount");
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        for (const char *table : {"Medicare.tbMedDoctors", "Medicare.tbMedActualDoctor"})
            db().execute(QStringLiteral("DELETE FROM %1").arg(QLatin1String(table)));
        auto w = ready();
        w->geDoctor.setRows(1);
        int r = 0;
        for (const Row &d : c.saved)
            doctor(*w, ++r, d.code, d.actual, d.share, d.role);
        w->cmdSave_Click();
        ASSERT_TRUE(w->SavedEntry());
        for (const QString &change : c.since)
            db().execute(change);
        const QStringList before = rows(stored);

        w = open();
        QStringList shown;
        for (int row = 1; row < w->geDoctor.rows(); ++row)
            shown << QStringList{w->geDoctor.text(row, 0), w->geDoctor.text(row, 2), w->geDoctor.text(row, 3),
                                 w->geDoctor.text(row, 4)}
                         .join(u'|');
        EXPECT_EQ(shown, c.shown);
        // Saved as it opened: the case rate chosen again, the grid left.
        w->ComputePackage(0, QStringLiteral("11"));
        for (int row = 1; row < w->rules().totalRow; ++row)
            if (w->geCompute.text(row, 3).isEmpty())
                w->geCompute.setText(row, 3, QStringLiteral("0.00"));
        w->setCheck(w->chkLate, false);
        w->cmdSave_Click();
        ASSERT_TRUE(w->SavedEntry());
        EXPECT_EQ(rows(stored), before);
    }
}

CLAIMSDESK_ON_BOTH_ENGINES(ComputationSave);
