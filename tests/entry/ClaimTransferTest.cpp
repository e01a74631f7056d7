// The transfer of the entry window's fields into the claim record: the
// option mappers, the conversions of texts, amounts and dates, each doctor
// family's rules, and the claim saved and loaded back whole.
#include "common/Sites.h"
#include "entry/ClaimLoad.h"
#include "entry/DoctorSlots.h"
#include "entry/EntryError.h"
#include "platform/fmt/DateText.h"
#include "platform/fmt/Format.h"
#include "tests/entry/EntryFixtures.h"
#include "tests/entry/OpenedWindows.h"

#include <gtest/gtest.h>

using namespace cd;
using namespace cd::entry;
using test::on;

namespace {

TEST(ClaimTransferMappers, OptionsToCodesAndBack)
{
    ClaimFields f;
    EXPECT_EQ(GetSex(f), QStringLiteral("M"));
    f.optPatMale = true;
    EXPECT_EQ(GetSex(f), QStringLiteral("M"));
    f.optPatFemale = true;
    EXPECT_EQ(GetSex(f), QStringLiteral("F"));

    const struct {
        int option;
        const char *relationship, *condition, *caseCode;
    } options[] = {{-1, "", "", ""}, {0, "", "D", "O"}, {1, "S", "E", "I"}, {2, "C", "", "C"}, {3, "P", "", "D"}};
    for (const auto &o : options) {
        f.optRel = f.optCondition = f.optCase = o.option;
        EXPECT_EQ(GetRelationship(f), QLatin1String(o.relationship)) << o.option;
        EXPECT_EQ(GetCondition(f), QLatin1String(o.condition)) << o.option;
        EXPECT_EQ(GetCase(f), QLatin1String(o.caseCode)) << o.option;
    }
    EXPECT_FALSE(GetPTB(f));
    f.optPTBNo = true;
    EXPECT_FALSE(GetPTB(f));
    f.optPTBYes = true;
    EXPECT_TRUE(GetPTB(f));

    const struct {
        const char *code, *relationship, *caseLetter;
    } codes[] = {{"S", "Spouse", ""}, {"C", "Child", "C"}, {"P", "Parent", ""}, {"O", "", "A"},
                 {"I", "", "B"},      {"D", "", "D"},      {"", "", ""},         {"s", "", ""}};
    for (const auto &c : codes) {
        EXPECT_EQ(GetRelString(QLatin1String(c.code)), QLatin1String(c.relationship)) << c.code;
        EXPECT_EQ(GetCaseString(QLatin1String(c.code)), QLatin1String(c.caseLetter)) << c.code;
    }
}

class ClaimTransfer : public test::EntryTest {
protected:
    // A claim as the window holds it, each field with a value of its own.
    ClaimFields fields(const QString &key = QStringLiteral("1001"))
    {
        ClaimFields f;
        f.txtPatInfo = {key,          QStringLiteral("H-77"), test::kNasty,           QStringLiteral("12 Rizal's St."),
                        QStringLiteral("San Roque"), QStringLiteral("4024"), QStringLiteral("LAGUNA"),
                        QStringLiteral("45"),        QStringLiteral("MA. 'LUZ'"), QStringLiteral("SANTOS"),
                        QStringLiteral("0100-22")};
        f.dtpAdm = on(2024, 3, 7);
        f.dpAdmTime = QTime(14, 5);
        f.dtpDcr = on(2024, 3, 12, 9, 30);
        f.dpDcrTime = QTime(17, 0);
        f.optPatFemale = true;
        f.optRel = 1;
        f.optCondition = 0;
        f.optCase = 1;
        f.optPTBYes = true;
        f.cmbType.list = {QStringLiteral("SSS"), QStringLiteral("GSIS"), QStringLiteral("OWWA")};
        f.cmbType.choose(2);
        f.txtMemNumber = QStringLiteral("19-050123456-7");
        f.txtMember = {QStringLiteral("D'ANGELO"), QStringLiteral("Purok 3"), QStringLiteral("Maunlad"),
                       QStringLiteral("4025"),     QStringLiteral("BATANGAS"), QStringLiteral("Juan's Rice Mill"),
                       test::kNasty,               QStringLiteral("PEDRO"),   QStringLiteral("REYES")};
        f.txtEmplrNumber = QStringLiteral("EMP-1");
        f.dtpBday = QDate(1970, 2, 28);
        f.txtAdmDx = QStringLiteral("  FEVER 'R/O' DENGUE  ");
        f.geDx.setTextMatrix(1, 1, QStringLiteral("Dengue fever"));
        f.geDx.setTextMatrix(1, 2, QStringLiteral("A90"));
        f.geDx.setTextMatrix(2, 1, test::kNasty);
        return f;
    }
    // The boxes transferred to the claim record, and the record saved, as
    // the window's save runs them: each in a unit measured first.
    void transfer(ClaimFields &f, EntryWindow window = EntryWindow::AllCaseRates)
    {
        test::asTheClaimRecordSaves(
            context(window),
            [&] {
                LoadSaveInfo(db(), f, claim, doctor, {QStringLiteral("1001"), QStringLiteral("E001")},
                             entryRules(window));
            },
            &f);
    }
    void saveClaim(const ClaimFields &f, EntryWindow window = EntryWindow::AllCaseRates)
    {
        test::asTheClaimRecordSaves(context(window), [&] { claim.SaveClaim(); }, &f);
    }
    SaveContext context(EntryWindow window)
    {
        return SaveContext{db(), entryRules(window), claim, doctor, QStringLiteral("1001")};
    }
};

TEST_P(ClaimTransfer, EveryFieldReachesTheDatabaseAndComesBackAsTyped)
{
    doctorMaster(QStringLiteral("D01"), QStringLiteral("SANTOS"));
    ClaimFields f = fields();
    f.geCharges.setTextMatrix(2, 1, QStringLiteral("2,000.50"));
    f.geDoctors.setTextMatrix(1, 1, QStringLiteral("D01"));
    f.geDoctors.setTextMatrix(1, 6, test::kNasty);
    transfer(f);
    saveClaim(f);

    ClaimRecord back;
    ASSERT_TRUE(back.InitConnection([this]() -> db::Database & { return db(); }));
    ASSERT_TRUE(back.LoadClaim(QStringLiteral("1001")));
    EXPECT_EQ(back.IDNum, f.txtPatInfo[0]);
    EXPECT_EQ(back.HospNum, f.txtPatInfo[1]);
    EXPECT_EQ(back.LastName, test::kNasty);
    EXPECT_EQ(back.FirstName, f.txtPatInfo[8]);
    EXPECT_EQ(back.MiddleName, f.txtPatInfo[9]);
    EXPECT_EQ(back.Street, f.txtPatInfo[3]);
    EXPECT_EQ(back.Barangay, f.txtPatInfo[4]);
    EXPECT_EQ(back.ZipCode, f.txtPatInfo[5]);
    EXPECT_EQ(back.Province, f.txtPatInfo[6]) << "what the window shows is what is saved";
    EXPECT_EQ(back.Age, QStringLiteral("45"));
    EXPECT_EQ(back.Sex, QStringLiteral("F"));
    EXPECT_EQ(back.Relationship, QStringLiteral("S"));
    EXPECT_EQ(back.Condition, QStringLiteral("D"));
    EXPECT_EQ(back.CaseType, QStringLiteral("I"));
    EXPECT_TRUE(back.PTB);
    EXPECT_EQ(back.AdmissionDate, on(2024, 3, 7, 14, 5));
    EXPECT_EQ(back.DischargeDate, QStringLiteral("3/12/2024 5:00:00 PM"));
    EXPECT_EQ(back.Member.MemberPIN, f.txtMemNumber);
    EXPECT_EQ(back.Member.MemberType, QStringLiteral("3"));
    EXPECT_EQ(back.Member.LastName, f.txtMember[0]);
    EXPECT_EQ(back.Member.FirstName, f.txtMember[7]);
    EXPECT_EQ(back.Member.MiddleName, f.txtMember[8]);
    EXPECT_EQ(back.Member.Street, f.txtMember[1]);
    EXPECT_EQ(back.Member.Barangay, f.txtMember[2]);
    EXPECT_EQ(back.Member.ZipCode, f.txtMember[3]);
    EXPECT_EQ(back.Member.Province, f.txtMember[4]);
    EXPECT_EQ(back.Member.BirthDate, f.dtpBday);
    EXPECT_EQ(back.Member.Employer.EmployerNumber, f.txtEmplrNumber);
    EXPECT_EQ(back.Member.Employer.EmployerName, f.txtMember[5]);
    EXPECT_EQ(back.Member.Employer.EmployerAddress, test::kNasty);
    EXPECT_EQ(back.Diagnoses.AdmittingDiagnosis, QStringLiteral("FEVER 'R/O' DENGUE"));
    ASSERT_EQ(back.Diagnoses.List.Count(), 2); // the rows typed; an empty one is no diagnosis
    EXPECT_EQ(back.Diagnoses.List.Item(1).ICDCode, QStringLiteral("A90"));
    EXPECT_EQ(back.Diagnoses.List.Item(2).Diagnosis, test::kNasty);
    EXPECT_EQ(back.Encoder.User.EmployeeCode, QStringLiteral("E001"));
    ASSERT_TRUE(back.Charges.Summary.Load(QStringLiteral("1001")));
    EXPECT_EQ(back.Charges.Summary.DrugsActual.toDecimalText(), QStringLiteral("2000.5000"));
    ASSERT_EQ(back.Doctors.Physicians.Count(), 2);
    EXPECT_EQ(back.Doctors.Physicians.Item(1).DoctorName, QStringLiteral("SANTOS, JOSE"));
    EXPECT_EQ(back.Doctors.Physicians.Item(1).ServicePerformed, test::kNasty);
    EXPECT_EQ(back.Doctors.Physicians.Item(1).DoctorNumber1, QStringLiteral("1100-D01"));
    EXPECT_EQ(back.Doctors.Surgeons.Count(), 4);
    EXPECT_EQ(back.Doctors.Anesthesiologists.Count(), 4);
    EXPECT_EQ(rows("Medicare.tbMedPatient", QStringLiteral("1001")), 1);
}

TEST_P(ClaimTransfer, AgeMembershipPositionAndTextsAsTyped)
{
    const struct {
        const char *typed;
        const char *age;
    } ages[] = {{"3 M", "0"}, {"12 D", "0"}, {"45", "45"}, {"3 m", "3 m"}, {"", ""}, {"DOA", "0"}};
    for (const auto &a : ages) {
        ClaimFields f = fields();
        f.txtPatInfo[7] = QLatin1String(a.typed);
        transfer(f);
        EXPECT_EQ(claim.Age, QLatin1String(a.age)) << a.typed;
    }
    ClaimFields f = fields();
    f.cmbType.choose(-1);
    f.optRel = 0;
    transfer(f);
    EXPECT_EQ(claim.Member.MemberType, QStringLiteral("0"));
    EXPECT_EQ(claim.Relationship, QString());
    f.cmbType.choose(0);
    f.optRel = -1;
    transfer(f);
    EXPECT_EQ(claim.Member.MemberType, QStringLiteral("1"));
    EXPECT_EQ(claim.Relationship, QString());
    // Quotes stay single; only the admitting diagnosis is trimmed.
    EXPECT_EQ(claim.LastName, test::kNasty);
    EXPECT_EQ(claim.Street, QStringLiteral("12 Rizal's St."));
    EXPECT_EQ(claim.Diagnoses.AdmittingDiagnosis, QStringLiteral("FEVER 'R/O' DENGUE"));
    EXPECT_EQ(claim.Member.MemberPIN, QStringLiteral("19-050123456-7"));
}

TEST_P(ClaimTransfer, ChargesCellsReadAsTheAmountTheyBeginWith)
{
    const struct {
        const char *cell;
        const char *amount;
    } cases[] = {{"1,250.00", "1250.0000"}, {"", "0.0000"},         {"abc", "0.0000"},
                 {" 12.5x", "12.5000"},     {"1500.12346", "1500.1235"}, {"-40", "-40.0000"}};
    for (const auto &c : cases) {
        ClaimFields f = fields();
        f.geCharges.setTextMatrix(4, 3, QLatin1String(c.cell)); // O.R. fee, patient claim
        transfer(f);
        EXPECT_EQ(claim.Charges.Summary.ORFeePatient.toDecimalText(), QLatin1String(c.amount)) << c.cell;
    }
    // Each cell to its own member.
    ClaimFields f = fields();
    int n = 0;
    for (int row = 1; row <= 5; ++row)
        for (int col = 1; col <= 3; ++col)
            f.geCharges.setTextMatrix(row, col, QString::number(++n));
    transfer(f);
    const auto &s = claim.Charges.Summary;
    const num::Currency got[] = {s.RoomActual,    s.RoomHospital,    s.RoomPatient,    s.DrugsActual,   s.DrugsHospital,
                                 s.DrugsPatient,  s.XrayLabActual,   s.XrayLabHospital, s.XrayLabPatient, s.ORFeeActual,
                                 s.ORFeeHospital, s.ORFeePatient,    s.OutsideActual,  s.OutsideHospital, s.OutsidePatient};
    for (int i = 0; i < 15; ++i)
        EXPECT_EQ(got[i], num::Currency::fromWhole(i + 1)) << "cell " << i;
}

// The dates and times the pickers show are stored, in every column: an
// admission's discharge in the general form, a visit's and a direct
// filing's as "mm/dd/yyyy hh:mm:ss"; the date pickers hold their times
// from then on.
TEST_P(ClaimTransfer, TheDatesAndTimesShownAreStoredInEveryColumn)
{
    const struct {
        const char *key;
        EntryWindow window;
        const char *discharge;
    } cases[] = {
        {"1001", EntryWindow::AllCaseRates, "3/12/2024 5:00:00 PM"},
        {"1001", EntryWindow::NewSchedule, "3/12/2024 5:00:00 PM"},
        {"1001", EntryWindow::OldSchedule, "3/12/2024 5:00:00 PM"},
        {"1001B", EntryWindow::NewSchedule, "03/12/2024 17:00:00"},
        {"1001B", EntryWindow::OldSchedule, "03/12/2024 17:00:00"},
        {"1001D", EntryWindow::DirectFiling, "03/12/2024 17:00:00"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.key) + " " + entryRules(c.window).window.toStdString());
        ClaimFields f = fields(QLatin1String(c.key));
        transfer(f, c.window);
        EXPECT_EQ(claim.AdmissionDate, on(2024, 3, 7, 14, 5));
        EXPECT_EQ(claim.DischargeDate, QLatin1String(c.discharge));
        EXPECT_EQ(f.dtpAdm, on(2024, 3, 7, 14, 5));
        EXPECT_EQ(f.dtpDcr, on(2024, 3, 12, 17, 0));
    }
    // Stored and read back with the time typed into the discharge's time
    // picker, the date picker's own time having no part in it.
    ClaimFields f = fields();
    f.dtpDcr = on(2024, 3, 12);
    f.dpDcrTime = QTime(16, 45, 10);
    transfer(f, EntryWindow::NewSchedule);
    saveClaim(f, EntryWindow::NewSchedule);
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT dcrdate FROM Medicare.tbMedPatient WHERE IDNum = '1001'")).toDateTime(),
              on(2024, 3, 12, 16, 45, 10));
    ASSERT_TRUE(claim.LoadClaim(QStringLiteral("1001")));
    EXPECT_EQ(claim.DischargeDate, fmt::generalDate(on(2024, 3, 12, 16, 45, 10)));
    // Midnight as the general form writes it, as the hospital's discharge
    // date is written, so that the load compares like with like.
    f = fields();
    f.dtpDcr = on(2024, 3, 12, 9, 30);
    f.dpDcrTime = QTime(0, 0);
    transfer(f);
    saveClaim(f);
    ASSERT_TRUE(claim.LoadClaim(QStringLiteral("1001")));
    EXPECT_EQ(claim.DischargeDate, QStringLiteral("3/12/2024"));
}

TEST_P(ClaimTransfer, EachDoctorFamilysDateAndAmountRules)
{
    const QDateTime noDate = on(1900, 1, 1);
    const QDateTime zero(fmt::zeroDate(), QTime(0, 0));
    struct Step {
        int row;
        const char *cell;
        QDateTime expected;
    };
    auto dateOf = [this](int row) {
        const int n = (row - 1) / 4 + 1;
        switch ((row - 1) % 4) {
        case 0:
            return claim.Doctors.Physicians.Item(n).DatePerformed;
        case 1:
            return claim.Doctors.Surgeons.Item(n).DatePerformed;
        default:
            return claim.Doctors.Anesthesiologists.Item(n).DatePerformed;
        }
    };
    // A record without doctors: every doctor of every family is added.
    const Step adding[] = {{1, "3/5/2024", on(2024, 3, 5)}, {5, "", noDate},           {2, "", zero},
                           {6, "03/06/2024", on(2024, 3, 6)}, {4, "", zero},           {16, "4/1/2024 2:00 PM", on(2024, 4, 1, 14)}};
    ClaimFields f = fields();
    for (const Step &s : adding)
        f.geDoctors.setTextMatrix(s.row, 7, QLatin1String(s.cell));
    transfer(f);
    EXPECT_EQ(claim.Doctors.Physicians.Count(), 2);
    EXPECT_EQ(claim.Doctors.Surgeons.Count(), 4);
    EXPECT_EQ(claim.Doctors.Anesthesiologists.Count(), 4);
    for (const Step &s : adding)
        EXPECT_EQ(dateOf(s.row), s.expected) << "adding, row " << s.row;

    // The same record again: a row left without a date keeps the no-date it
    // holds, whichever; a physician's date not beginning with a digit keeps
    // the old one; a date the clerk erased is none (01/01/1900) for every
    // doctor.
    const Step updating[] = {{8, "", zero}, {10, "", zero}, {5, "", noDate},
                             {1, "N/A", on(2024, 3, 5)}, {1, "", noDate},   {6, "", noDate},
                             {2, "5/5/2024", on(2024, 5, 5)}, {16, "", noDate}, {4, "4/2/2024", on(2024, 4, 2)},
                             {2, "", noDate}};
    for (const Step &s : updating) {
        f.geDoctors.setTextMatrix(s.row, 7, QLatin1String(s.cell));
        transfer(f);
        EXPECT_EQ(dateOf(s.row), s.expected) << "updating, row " << s.row << " '" << s.cell << "'";
    }
    EXPECT_EQ(claim.Doctors.Surgeons.Count(), 4); // nothing added the second time

    // Physicians' fees are amounts of four decimals, the others' doubles.
    f.geDoctors.setTextMatrix(1, 3, QStringLiteral("1500.12346"));
    f.geDoctors.setTextMatrix(2, 3, QStringLiteral("1500.12346"));
    f.geDoctors.setTextMatrix(4, 4, QStringLiteral("1,500.50"));
    transfer(f);
    EXPECT_DOUBLE_EQ(claim.Doctors.Physicians.Item(1).ActualPF, 1500.1235);
    EXPECT_DOUBLE_EQ(claim.Doctors.Surgeons.Item(1).ActualPF, 1500.12346);
    EXPECT_DOUBLE_EQ(claim.Doctors.Anesthesiologists.Item(1).MedicarePF, 1500.5);
}

// A date performed that is no date, or one no claim can hold (the rule of
// every typed date), stops the transfer before anything, naming the row.
TEST_P(ClaimTransfer, ADatePerformedThatIsNoDateStopsTheTransferBeforeAnything)
{
    computation(QStringLiteral("1001"), QStringLiteral("D"));
    const std::pair<const char *, const char *> cases[] = {
        {"13/45/2024", "The Date Performed of Surgeon 2: \"13/45/2024\" is not a date. Type the date as mm/dd/yyyy."},
        {"01/05/0024", "The Date Performed of Surgeon 2 cannot be before 01/01/1995."},
    };
    for (const auto &[typed, refusal] : cases) {
        claim.LastName = QStringLiteral("BEFORE");
        ClaimFields f = fields();
        f.geDoctors.setTextMatrix(6, 7, QString::fromLatin1(typed));
        try {
            transfer(f);
            ADD_FAILURE() << typed << ": the transfer went on";
        } catch (const EntryError &e) {
            EXPECT_EQ(e.text(), QString::fromLatin1(refusal));
        }
        EXPECT_EQ(claim.LastName, QStringLiteral("BEFORE"));
        EXPECT_EQ(claim.Doctors.Surgeons.Count(), 0);
        EXPECT_EQ(f.dtpAdm, on(2024, 3, 7)); // not even the pickers
        EXPECT_EQ(db().scalar(QStringLiteral("SELECT CaseType FROM Medicare.tbMedActual WHERE IDNum = '1001'")).toString(),
                  QStringLiteral("D"));
    }
}

TEST_P(ClaimTransfer, DoctorsAreTheDoctorComponentsAndCodesAsTyped)
{
    doctorMaster(QStringLiteral("D01"), QStringLiteral("SANTOS"));
    ClaimFields f = fields();
    f.geDoctors.setTextMatrix(1, 1, QStringLiteral(" D01 "));
    f.geDoctors.setTextMatrix(5, 1, QStringLiteral("NOSUCH"));
    transfer(f);
    const auto &p = claim.Doctors.Physicians;
    EXPECT_EQ(p.Item(1).DoctorCode, QStringLiteral(" D01 "));
    EXPECT_EQ(p.Item(1).DoctorName, QStringLiteral("SANTOS, JOSE"));
    EXPECT_EQ(p.Item(1).DoctorNumber2, QStringLiteral("TIN-D01"));
    // A doctor the build file does not know carries nothing of the one before.
    EXPECT_EQ(p.Item(2).DoctorCode, QStringLiteral("NOSUCH"));
    EXPECT_TRUE(p.Item(2).DoctorName.isEmpty());
    EXPECT_TRUE(p.Item(2).DoctorNumber1.isEmpty());
}

// Grid row i is the list's i-th diagnosis; none is removed, but those of 6
// to 20 that a grid an import shrank no longer shows are emptied. A row
// past the list's is a new one, numbered by the save after the claim's
// last up to the last that holds a diagnosis.
TEST_P(ClaimTransfer, EveryDiagnosisRowIsTransferredAndNoneRemoved)
{
    for (int i = 1; i <= 22; ++i)
        claim.Diagnoses.List.Add(QStringLiteral("old %1").arg(i), QStringLiteral("X%1").arg(i));
    ClaimFields f = fields();
    f.geDx.setRows(6); // an import left five diagnosis rows
    transfer(f);
    ASSERT_EQ(claim.Diagnoses.List.Count(), 22);
    EXPECT_EQ(claim.Diagnoses.List.Item(1).Diagnosis, QStringLiteral("Dengue fever"));
    EXPECT_EQ(claim.Diagnoses.List.Item(3).Diagnosis, QString());
    EXPECT_EQ(claim.Diagnoses.List.Item(3).ICDCode, QString());
    EXPECT_EQ(claim.Diagnoses.List.Item(6).Diagnosis, QString());
    EXPECT_EQ(claim.Diagnoses.List.Item(20).ICDCode, QString());
    EXPECT_EQ(claim.Diagnoses.List.Item(21).Diagnosis, QStringLiteral("old 21"));

    claim.Diagnoses.List.clear();
    f.geDx.setRows(33);
    f.geDx.setTextMatrix(32, 2, QStringLiteral("Z99"));
    transfer(f);
    ASSERT_EQ(claim.Diagnoses.List.Count(), 32);
    EXPECT_FALSE(claim.Diagnoses.List.Item(32).DiagID) << "not stored yet";
    EXPECT_EQ(claim.Diagnoses.List.Item(32).ICDCode, QStringLiteral("Z99"));
    claim.Diagnoses.List.Add(QString(), QString());
    saveClaim(f);
    EXPECT_EQ(claim.Diagnoses.List.Item(32).DiagID, 32);
    EXPECT_EQ(claim.Diagnoses.List.Item(31).DiagID, 31) << "an empty row before it keeps its place";
    EXPECT_FALSE(claim.Diagnoses.List.Item(33).DiagID) << "an empty row after the last is stored nowhere";
}

TEST_P(ClaimTransfer, TheComputationTakesTheCaseChosen)
{
    computation(QStringLiteral("1001"), QStringLiteral("O"));
    ClaimFields f = fields();
    f.optCase = 2;
    transfer(f);
    const auto caseType = [this] {
        return db().scalar(QStringLiteral("SELECT CaseType FROM Medicare.tbMedActual WHERE IDNum = '1001'")).toString();
    };
    EXPECT_EQ(caseType(), QStringLiteral("C"));
    f.optCase = -1;
    transfer(f);
    EXPECT_EQ(caseType(), QString());
    // A claim without a computation: nothing to write, no error.
    ClaimFields other = fields(QStringLiteral("2002"));
    EXPECT_NO_THROW(LoadSaveInfo(db(), other, claim, doctor, {QStringLiteral("2002"), {}},
                                 entryRules(EntryWindow::AllCaseRates)));
}

// The old schedule's transfer: the age as typed, its own rows, the zero
// date for every new doctor, an anesthesiologist's date kept; and its five
// doctors a role stored where the claim record, the doctors' procedure and
// the claim form read them.
TEST_P(ClaimTransfer, TheOldScheduleKeepsFiveDoctorsARole)
{
    const EntryRules &old = entryRules(EntryWindow::OldSchedule);
    for (int r = 1; r <= 15; ++r)
        doctorMaster(QStringLiteral("D%1").arg(r, 2, 10, QLatin1Char('0')), QStringLiteral("DOC%1").arg(r));
    ClaimFields f = fields();
    f.txtPatInfo[7] = QStringLiteral("3 M");
    f.geDoctors = Grid(16, 8);
    for (int r = 1; r <= 15; ++r) {
        f.geDoctors.setTextMatrix(r, doc::Code, QStringLiteral("D%1").arg(r, 2, 10, QLatin1Char('0')));
        f.geDoctors.setTextMatrix(r, doc::Actual, QString::number(100 * r));
    }
    f.geDoctors.setTextMatrix(3, doc::DatePerformed, QStringLiteral("3/8/2024"));
    transfer(f, EntryWindow::OldSchedule);
    EXPECT_EQ(claim.Age, QStringLiteral("3 M"));
    ASSERT_EQ(claim.Doctors.Physicians.Count(), 2);
    EXPECT_EQ(claim.Doctors.Physicians.Item(2).DoctorCode, QStringLiteral("D04"));
    EXPECT_EQ(claim.Doctors.Physicians.Item(1).DatePerformed.date(), fmt::zeroDate());
    ASSERT_EQ(claim.Doctors.Surgeons.Count(), 5);
    EXPECT_EQ(claim.Doctors.Surgeons.Item(5).DoctorCode, QStringLiteral("D14"));
    ASSERT_EQ(claim.Doctors.Anesthesiologists.Count(), 5);
    EXPECT_EQ(claim.Doctors.Anesthesiologists.Item(1).DatePerformed, on(2024, 3, 8));
    EXPECT_EQ(claim.Doctors.Anesthesiologists.Item(2).DatePerformed.date(), fmt::zeroDate());
    // An erased date is none here too.
    f.geDoctors.setTextMatrix(3, doc::DatePerformed, QString());
    transfer(f, EntryWindow::OldSchedule);
    EXPECT_EQ(claim.Doctors.Anesthesiologists.Item(1).DatePerformed, QDateTime(old.noDate, QTime(0, 0)));

    claim.SaveClaim();
    SavePhysician(db(), QStringLiteral("1001"), f.geDoctors, old);
    ClaimRecord back;
    ASSERT_TRUE(back.InitConnection([this]() -> db::Database & { return db(); }));
    ASSERT_TRUE(back.LoadClaim(QStringLiteral("1001")));
    const struct {
        const ClaimRecord::DoctorCollection &family;
        const char *role;
        QStringList codes;
    } roles[] = {
        {back.Doctors.Physicians, "P", {"D01", "D04", "D07", "D10", "D13"}},
        {back.Doctors.Surgeons, "S", {"D02", "D05", "D08", "D11", "D14"}},
        {back.Doctors.Anesthesiologists, "A", {"D03", "D06", "D09", "D12", "D15"}},
    };
    for (const auto &r : roles) {
        SCOPED_TRACE(r.role);
        QStringList record, procedure;
        for (int n = 1; n <= r.family.Count(); ++n)
            record << r.family.Item(n).DoctorCode;
        EXPECT_EQ(record, r.codes);
        db::Recordset rs = db().call(QStringLiteral("Medicare..Medic_DoctorInfo"),
                                     {QStringLiteral("1001"), QLatin1String(r.role)});
        for (; !rs.eof(); rs.moveNext())
            procedure << rs.text(QStringLiteral("DocCode"));
        EXPECT_EQ(procedure, r.codes);
    }
    // The grid shows them back in the old rows.
    EXPECT_EQ(savedDoctorRow(old, DoctorFamily::Surgeons, 5), 14);
    EXPECT_EQ(savedDoctorRow(old, DoctorFamily::Anesthesiologists, 6), 0);
}

CLAIMSDESK_ON_BOTH_ENGINES(ClaimTransfer);

} // namespace
