// The claim record component: a claim saved and loaded back whole, on both
// engines, with the slots that other saves own left alone.
#include "common/RecordMark.h"
#include "platform/components/ClaimRecord.h"
#include "platform/components/DoctorComponent.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/fmt/DateText.h"
#include "tests/support/TestDatabase.h"
#include "tests/support/WaitedFor.h"

#include <gtest/gtest.h>
#include <atomic>
#include <chrono>
#include <latch>
#include <thread>

using namespace cd;
using num::Currency;

namespace {

// Text that would end a quoted value or run as SQL if it were ever written
// into a statement.
const QString kNasty = QStringLiteral("O'Brien'); DELETE FROM Medicare.tbMedPatient; --");

// Amounts are given as text so that four decimals arrive exactly, without passing through a
// double. The result is dereferenced unchecked, so the text must be a well-formed number.
Currency money(const char *text)
{
    return *Currency::fromDecimalText(QLatin1String(text));
}

ClaimRecord::DoctorRow doctorRow(const QString &code, double actual, const QDateTime &performed)
{
    ClaimRecord::DoctorRow d;
    d.DoctorCode = code;
    d.DoctorName = QStringLiteral("DELA CRUZ, JUAN ") + code;
    d.ServicePerformed = QStringLiteral("FOLLOW-UP 'AM' ") + code;
    d.DatePerformed = performed;
    d.ActualPF = actual;
    d.MedicarePF = actual / 2;
    d.PatientPF = actual / 2;
    d.DoctorNumber1 = QStringLiteral("1200-") + code;
    d.DoctorNumber2 = QStringLiteral("TIN-") + code;
    return d;
}

// Every member the entry window transfers, each with a value of its own.
void fill(ClaimRecord &c, const QString &key)
{
    c.IDNum = key;
    c.HospNum = QStringLiteral("H-77");
    c.LastName = kNasty;
    c.FirstName = QStringLiteral("MA. 'LUZ'");
    c.MiddleName = QStringLiteral("SANTOS");
    c.AdmissionDate = QDateTime(QDate(2024, 3, 7), QTime(14, 5));
    // The admission is a date value but the discharge is text; its time part comes back in
    // DischargeTime as well, on the 24-hour clock.
    c.DischargeDate = QStringLiteral("3/12/2024 9:30:00 AM");
    c.Relationship = QStringLiteral("S");
    c.Condition = QStringLiteral("E");
    c.CaseType = QStringLiteral("I");
    c.PTB = true;
    c.Sex = QStringLiteral("F");
    c.Age = QStringLiteral("45");
    c.Street = QStringLiteral("12 Rizal's St.");
    c.Barangay = QStringLiteral("San Roque");
    c.ZipCode = QStringLiteral("4024");
    c.Province = QStringLiteral("LAGUNA");
    c.Member.MemberPIN = QStringLiteral("19-050123456-7");
    c.Member.LastName = QStringLiteral("D'ANGELO");
    c.Member.FirstName = QStringLiteral("PEDRO");
    c.Member.MiddleName = QStringLiteral("REYES");
    c.Member.Street = QStringLiteral("Purok 3");
    c.Member.Barangay = QStringLiteral("Maunlad");
    c.Member.ZipCode = QStringLiteral("4025");
    c.Member.Province = QStringLiteral("LAGUNA");
    c.Member.BirthDate = QDate(1970, 2, 28);
    c.Member.MemberType = QStringLiteral("3");
    c.Member.Employer.EmployerNumber = QStringLiteral("EMP-1");
    c.Member.Employer.EmployerName = QStringLiteral("Juan's Rice Mill");
    c.Member.Employer.EmployerAddress = kNasty;
    c.Diagnoses.AdmittingDiagnosis = QStringLiteral("FEVER 'R/O' DENGUE");
    // These calls add to the list and nothing is cleared first, so a test that counts diagnoses or
    // doctors fills its record once.
    c.Diagnoses.List.Add(QStringLiteral("Dengue fever"), QStringLiteral("A90"));
    c.Diagnoses.List.Add(kNasty, QStringLiteral("D64.9"));
    // A code without a text is still a diagnosis. Of the four rows added here three are stored,
    // which is the count the tests expect.
    c.Diagnoses.List.Add(QString(), QStringLiteral("R50.9"));
    c.Diagnoses.List.Add(QString(), QString()); // an empty row is no diagnosis to store
    auto &s = c.Charges.Summary;
    // In every group the actual amount is the hospital's part plus the patient's: 1500.25 is 1000
    // and 500.25, and 3000.1234 is 2500 and 500.1234. The x-ray and outside groups put a zero on
    // one side, so that a zero has to come back too.
    s.RoomActual = money("1500.25"), s.RoomHospital = money("1000"), s.RoomPatient = money("500.25");
    s.DrugsActual = money("2000"), s.DrugsHospital = money("1200.5"), s.DrugsPatient = money("799.5");
    s.XrayLabActual = money("900"), s.XrayLabHospital = money("900"), s.XrayLabPatient = money("0");
    s.ORFeeActual = money("3000.1234"), s.ORFeeHospital = money("2500"), s.ORFeePatient = money("500.1234");
    s.OutsideActual = money("150"), s.OutsideHospital = money("0"), s.OutsidePatient = money("150");
    s.Held = true;
    const QDateTime day(QDate(2024, 3, 8), QTime(0, 0));
    c.Doctors.Physicians.Add(doctorRow(QStringLiteral("P1"), 1500.1234, day));
    // The 1900 date here and fmt::zeroDate() below have to come back unchanged, just like an
    // ordinary day.
    c.Doctors.Physicians.Add(doctorRow(QStringLiteral("P2"), 800, QDateTime(QDate(1900, 1, 1), QTime(0, 0))));
    for (int n = 1; n <= 4; ++n) {
        c.Doctors.Surgeons.Add(doctorRow(QStringLiteral("S%1").arg(n), 1000.0 * n, day));
        // The third anesthesiologist has no code while the fourth has one: a gap inside a role,
        // which must keep its place and not pull the fourth forward.
        c.Doctors.Anesthesiologists.Add(
            doctorRow(n == 3 ? QString() : QStringLiteral("A%1").arg(n), 500.0 * n,
                      QDateTime(fmt::zeroDate(), QTime(0, 0))));
    }
    c.Encoder.User.EmployeeCode = QStringLiteral("E001");
}

// The failed count check ends only this helper, not the calling test; it keeps Item(i) from being
// asked for a row that one side lacks. Items are numbered from 1.
void expectDoctorsEqual(const ClaimRecord::DoctorCollection &a, const ClaimRecord::DoctorCollection &b,
                        const char *family)
{
    ASSERT_EQ(a.Count(), b.Count()) << family;
    for (int i = 1; i <= a.Count(); ++i) {
        const auto &x = a.Item(i), &y = b.Item(i);
        SCOPED_TRACE(std::string(family) + " " + std::to_string(i));
        EXPECT_EQ(x.DoctorCode, y.DoctorCode);
        EXPECT_EQ(x.DoctorName, y.DoctorName);
        EXPECT_EQ(x.ServicePerformed, y.ServicePerformed);
        EXPECT_EQ(x.DatePerformed, y.DatePerformed);
        // The fees are doubles, so they are compared within the few units of rounding that
        // EXPECT_DOUBLE_EQ allows; the charges, held as Currency, are compared as exact text.
        EXPECT_DOUBLE_EQ(x.ActualPF, y.ActualPF);
        EXPECT_DOUBLE_EQ(x.MedicarePF, y.MedicarePF);
        EXPECT_DOUBLE_EQ(x.PatientPF, y.PatientPF);
        EXPECT_EQ(x.DoctorNumber1, y.DoctorNumber1);
        EXPECT_EQ(x.DoctorNumber2, y.DoctorNumber2);
    }
}

// The rows of a claim that the component's save writes, as the entry
// windows' save measures them in its unit before it writes (their mark's
// parts by the claim's key, its member and his employer): the save is
// reached only through that save, and these tests stand in for it.
void measureSaved(db::Database &at, const ClaimRecord &r)
{
    const QString key = r.IDNum.trimmed();
    const QString byKey = QStringLiteral("IDNum = ?");
    QStringList header = ClaimRecord::SavedHeaderColumns();
    // The membership type is not among the header columns, yet a save can write it, so it is
    // measured along with them.
    header << QStringLiteral("MemberType");
    RecordMark mark = RecordMark::ofRecord();
    mark.note(at, {QStringLiteral("Medicare.tbMedPatient"), header, byKey, {key}});
    for (const char *table : {"Medicare.tbMedDiagnosis", "Medicare.tbMedClaimDoctor", "Medicare.tbMedClaim"})
        mark.note(at, {QLatin1String(table), {QStringLiteral("*")}, byKey, {key}});
    // Members and employers are not rows of the claim: they are found by their own numbers and can
    // be shared between claims, so the claim's key would not reach them.
    mark.note(at, {QStringLiteral("Medicare.tbMedMember"), {QStringLiteral("*")}, QStringLiteral("MemberNumber = ?"),
                   {r.Member.MemberPIN.trimmed()}});
    // The number goes through employerKey, so that the row measured is the one the save writes,
    // even when the number was typed with blanks around it.
    mark.note(at, {QStringLiteral("Medicare.tbMedEmployer"), {QStringLiteral("EmployerName"),
                                                              QStringLiteral("EmployerAddress")},
                   QStringLiteral("EmployerNum = ?"), {employerKey(r.Member.Employer.EmployerNumber)}});
    mark.ensureUnchanged(at);
}

// Two records on one database: tests save through claim and read back through loaded, so a value
// can only match by having been stored.
class ClaimRecordTest : public test::EngineTest {
protected:
    // The claim saved as the entry windows' save saves it: in a unit of its
    // own that measures the rows first.
    void save(ClaimRecord &r)
    {
        // The unit is opened before the rows are measured, so measuring and writing share one
        // transaction. If either throws, commit is not reached and the unit undoes what was
        // written as it goes out of scope.
        db::Transaction unit(db());
        measureSaved(db(), r);
        r.SaveClaim();
        unit.commit();
    }
    void SetUp() override
    {
        EngineTest::SetUp();
        // A failed assertion in SetUp keeps the test body from running, so no test works on a
        // record without a connection.
        ASSERT_TRUE(claim.InitConnection(source()));
        ASSERT_TRUE(loaded.InitConnection(source()));
    }
    // The lambda hands out the fixture's own database, the one save() opens its transaction on;
    // that is what puts the record's writes inside that transaction. The reference return type is
    // spelled out because a deduced one would be a copy.
    ConnectionSource source()
    {
        return [this]() -> db::Database & { return db(); };
    }
    int count(const char *table, const QString &key)
    {
        // A table name cannot be bound as a parameter, so it is put into the text, while the key
        // is bound. Only tables with an IDNum column can be counted this way.
        return db().scalar(QStringLiteral("SELECT COUNT(*) FROM Medicare.%1 WHERE IDNum = ?").arg(QLatin1String(table)),
                           {key})
            .toInt();
    }
    ClaimRecord claim;
    ClaimRecord loaded;
};

TEST_P(ClaimRecordTest, EveryMemberOfTheClaimComesBackAsSaved)
{
    fill(claim, QStringLiteral("1001"));
    save(claim);
    ASSERT_TRUE(loaded.LoadClaim(QStringLiteral("1001")));

    EXPECT_EQ(loaded.IDNum, claim.IDNum);
    EXPECT_EQ(loaded.HospNum, claim.HospNum);
    EXPECT_EQ(loaded.LastName, kNasty);
    EXPECT_EQ(loaded.FirstName, claim.FirstName);
    EXPECT_EQ(loaded.MiddleName, claim.MiddleName);
    EXPECT_EQ(loaded.AdmissionDate, claim.AdmissionDate);
    EXPECT_EQ(loaded.DischargeDate, claim.DischargeDate);
    // Taken from the time in "3/12/2024 9:30:00 AM", whose date text keeps its own time as well.
    EXPECT_EQ(loaded.DischargeTime, QStringLiteral("09:30:00"));
    EXPECT_EQ(loaded.Relationship, claim.Relationship);
    EXPECT_EQ(loaded.Condition, claim.Condition);
    EXPECT_EQ(loaded.CaseType, claim.CaseType);
    EXPECT_EQ(loaded.PTB, claim.PTB);
    EXPECT_EQ(loaded.Sex, claim.Sex);
    EXPECT_EQ(loaded.Age, claim.Age);
    EXPECT_EQ(loaded.Street, claim.Street);
    EXPECT_EQ(loaded.Barangay, claim.Barangay);
    EXPECT_EQ(loaded.ZipCode, claim.ZipCode);
    EXPECT_EQ(loaded.Province, claim.Province);
    const auto &m = loaded.Member;
    EXPECT_EQ(m.MemberPIN, claim.Member.MemberPIN);
    EXPECT_EQ(m.LastName, claim.Member.LastName);
    EXPECT_EQ(m.FirstName, claim.Member.FirstName);
    EXPECT_EQ(m.MiddleName, claim.Member.MiddleName);
    EXPECT_EQ(m.Street, claim.Member.Street);
    EXPECT_EQ(m.Barangay, claim.Member.Barangay);
    EXPECT_EQ(m.ZipCode, claim.Member.ZipCode);
    EXPECT_EQ(m.Province, claim.Member.Province);
    EXPECT_EQ(m.BirthDate, claim.Member.BirthDate);
    EXPECT_EQ(m.MemberType, claim.Member.MemberType);
    EXPECT_EQ(m.Employer.EmployerNumber, claim.Member.Employer.EmployerNumber);
    EXPECT_EQ(m.Employer.EmployerName, claim.Member.Employer.EmployerName);
    EXPECT_EQ(m.Employer.EmployerAddress, kNasty);
    EXPECT_EQ(loaded.Diagnoses.AdmittingDiagnosis, claim.Diagnoses.AdmittingDiagnosis);
    // Four rows were added and the empty one was left out. The assertion guards the Item calls in
    // the loop.
    ASSERT_EQ(loaded.Diagnoses.List.Count(), 3);
    for (int i = 1; i <= 3; ++i) {
        // The numbers run from 1 without a gap, in the order the diagnoses were added.
        EXPECT_EQ(loaded.Diagnoses.List.Item(i).DiagID, i);
        EXPECT_EQ(loaded.Diagnoses.List.Item(i).Diagnosis, claim.Diagnoses.List.Item(i).Diagnosis);
        EXPECT_EQ(loaded.Diagnoses.List.Item(i).ICDCode, claim.Diagnoses.List.Item(i).ICDCode);
    }
    EXPECT_EQ(loaded.Encoder.User.EmployeeCode, QStringLiteral("E001"));
    expectDoctorsEqual(loaded.Doctors.Physicians, claim.Doctors.Physicians, "physicians");
    expectDoctorsEqual(loaded.Doctors.Surgeons, claim.Doctors.Surgeons, "surgeons");
    expectDoctorsEqual(loaded.Doctors.Anesthesiologists, claim.Doctors.Anesthesiologists, "anesthesiologists");

    // The charges table is read by a Load of its own, after the claim.
    ASSERT_TRUE(loaded.Charges.Summary.Load(QStringLiteral("1001")));
    const auto &a = loaded.Charges.Summary, &b = claim.Charges.Summary;
    // Both arrays must list the cells in the same order, as they are compared by position. The
    // groups go actual, hospital, patient, so cell 10 in a failure message is ORFeeHospital.
    const Currency got[] = {a.RoomActual,    a.RoomHospital,    a.RoomPatient,    a.DrugsActual,   a.DrugsHospital,
                            a.DrugsPatient,  a.XrayLabActual,   a.XrayLabHospital, a.XrayLabPatient, a.ORFeeActual,
                            a.ORFeeHospital, a.ORFeePatient,    a.OutsideActual,  a.OutsideHospital, a.OutsidePatient};
    const Currency want[] = {b.RoomActual,    b.RoomHospital,    b.RoomPatient,    b.DrugsActual,   b.DrugsHospital,
                             b.DrugsPatient,  b.XrayLabActual,   b.XrayLabHospital, b.XrayLabPatient, b.ORFeeActual,
                             b.ORFeeHospital, b.ORFeePatient,    b.OutsideActual,  b.OutsideHospital, b.OutsidePatient};
    for (size_t i = 0; i < std::size(got); ++i)
        EXPECT_EQ(got[i].toDecimalText(), want[i].toDecimalText()) << "charges cell " << i;

    // The text that ends a quote went in as a value: the table is whole.
    EXPECT_EQ(count("tbMedPatient", QStringLiteral("1001")), 1);
}

TEST_P(ClaimRecordTest, ASecondSaveUpdatesItsRowsInPlace)
{
    fill(claim, QStringLiteral("1001"));
    save(claim);
    claim.LastName = QStringLiteral("REYES");
    claim.Diagnoses.List.Item(2).Diagnosis = QStringLiteral("Anemia");
    // A doctor taken off keeps his slot: the row stays with an empty code, so the count of ten
    // below does not drop and Item(4) can still be read.
    claim.Doctors.Surgeons.Item(4).DoctorCode.clear();
    save(claim);
    // The same counts as after one save: rows are found by their keys and set, not inserted again.
    EXPECT_EQ(count("tbMedPatient", QStringLiteral("1001")), 1);
    EXPECT_EQ(count("tbMedDiagnosis", QStringLiteral("1001")), 3);
    EXPECT_EQ(count("tbMedClaim", QStringLiteral("1001")), 1);
    EXPECT_EQ(count("tbMedClaimDoctor", QStringLiteral("1001")), 10); // 2 + 4 + 4 slots
    ASSERT_TRUE(loaded.LoadClaim(QStringLiteral("1001")));
    EXPECT_EQ(loaded.LastName, QStringLiteral("REYES"));
    EXPECT_EQ(loaded.Diagnoses.List.Item(2).Diagnosis, QStringLiteral("Anemia"));
    EXPECT_EQ(loaded.Doctors.Surgeons.Item(4).DoctorCode, QString());

    // A member's birth date not given writes none: the stored one stays;
    // a new member's is none.
    claim.Member.BirthDate = QDate();
    save(claim);
    // LoadMember alone is enough here, since the birth date belongs to the member's row and not to
    // the claim's.
    ASSERT_TRUE(loaded.Member.LoadMember(claim.Member.MemberPIN));
    EXPECT_EQ(loaded.Member.BirthDate, QDate(1970, 2, 28));
    // A number not stored yet makes a new member's row, which has no earlier birth date to keep.
    claim.Member.MemberPIN = QStringLiteral("NEW-PIN");
    save(claim);
    EXPECT_TRUE(db().scalar(QStringLiteral("SELECT BirthDate FROM Medicare.tbMedMember WHERE MemberNumber = 'NEW-PIN'"))
                    .isNull());
}

// A type kept is the claim's stored one, and the member keeps his (none
// included): only a type the clerk changed, or a member not stored yet,
// takes the claim's. A claim without one takes its computation's, else the
// type given.
TEST_P(ClaimRecordTest, AMembershipTypeKeptIsTheStoredOne)
{
    // Gives the claim's type and the member's as one text, such as "2|3". A null joined to a text
    // makes the whole text null, so the member's type, which may be null, is replaced by an empty
    // one; a claim without a type would still give an empty result.
    const auto types = [this] {
        return db().scalar(QStringLiteral("SELECT p.MemberType || '|' || COALESCE(m.MemberType, '') FROM "
                                          "Medicare.tbMedPatient p, Medicare.tbMedMember m WHERE p.IDNum = '1001' AND "
                                          "m.MemberNumber = p.MemberNumber"))
            .toString();
    };
    fill(claim, QStringLiteral("1001"));
    claim.Member.MemberType = QStringLiteral("3");
    claim.Member.KeepStoredType = true;
    save(claim);
    EXPECT_EQ(types(), QStringLiteral("3|3")) << "no type stored, no computation, a new member: the type given";
    // The record still says 3, so a 2 after the save can only be the stored type.
    db().execute(QStringLiteral("UPDATE Medicare.tbMedPatient SET MemberType = '2' WHERE IDNum = '1001'"));
    save(claim);
    EXPECT_EQ(types(), QStringLiteral("2|3")) << "the stored types stay, the claim's and the member's";
    db().execute(QStringLiteral("UPDATE Medicare.tbMedMember SET MemberType = NULL"));
    save(claim);
    EXPECT_EQ(types(), QStringLiteral("2|")) << "a member stored without a type keeps none";
    claim.Member.KeepStoredType = false;
    save(claim);
    EXPECT_EQ(types(), QStringLiteral("3|3")) << "a type not kept is written";

    // Without its row the claim counts as new, while the member stays stored with type 3. The
    // computation's ' 4 ' differs from the type given, which is also 3, so the result tells the
    // two sources apart, and it comes back without its blanks.
    db().execute(QStringLiteral("DELETE FROM Medicare.tbMedPatient"));
    db().execute(QStringLiteral("INSERT INTO Medicare.tbMedActual (IDNum, MemberType) VALUES ('1001', ' 4 ')"));
    claim.Member.KeepStoredType = true;
    save(claim);
    EXPECT_EQ(types(), QStringLiteral("4|3")) << "a new claim form: its computation's type; the member's stays";
}

// Two workstations saving one new claim at once: the second save finds the
// first's uncommitted rows, waits for them, and sets them; both saves
// succeed and every table holds one row per key (each save's diagnoses
// under numbers of their own).
TEST_P(ClaimRecordTest, TwoWorkstationsSavingOneNewClaimLeaveOneRowPerKey)
{
    // Each workstation opens a connection of its own; on one shared connection the two saves would
    // be in the same transaction and neither would wait.
    const auto settings = fresh().settings();
    std::latch firstSaved(1);
    // The first thread can signal twice, once after its save and again if it fails later. A latch
    // must not be counted below zero, so only the first call counts down.
    std::atomic<bool> signalled{false};
    const auto signal = [&] {
        if (!signalled.exchange(true))
            firstSaved.count_down();
    };
    // An exception that leaves a thread's function ends the whole program, so each thread keeps
    // its message in an element of its own, read only after both have been joined.
    std::vector<std::string> errors(2);
    test::WaitedFor secondWaits;
    const auto workstation = [&](int which) {
        try {
            auto conn = db::Database::open(settings);
            ClaimRecord record;
            if (!record.InitConnection([&conn]() -> db::Database & { return *conn; }))
                throw db::DbError(QStringLiteral("no connection"));
            fill(record, QStringLiteral("1001"));
            if (which == 0) {
                // The first holds its save open until the second waits for it.
                secondWaits.heldBy(*conn);
                db::Transaction held(*conn);
                measureSaved(*conn, record);
                // The rows are written but not committed when the second is let go, so its save
                // runs into them. The commit comes only once the second is waiting; an earlier one
                // would turn this into two saves in a row.
                record.SaveClaim();
                signal();
                secondWaits.wait();
                held.commit();
            } else {
                firstSaved.wait();
                // A name of its own shows at the end whose values the row holds.
                record.LastName = QStringLiteral("SECOND");
                db::Transaction unit(*conn);
                measureSaved(*conn, record);
                record.SaveClaim();
                unit.commit();
            }
        } catch (const std::exception &e) {
            // If the first fails before its signal, the second would wait on the latch for ever.
            if (which == 0)
                signal();
            errors[size_t(which)] = e.what();
        }
        // The second has ended, waited for the first or not.
        if (which == 1)
            secondWaits.release();
    };
    std::thread first(workstation, 0), second(workstation, 1);
    // Both threads use the latch, the errors and other locals of this test by reference, so they
    // must have ended before anything is read or goes out of scope.
    first.join();
    second.join();
    EXPECT_EQ(errors[0], "");
    EXPECT_EQ(errors[1], "");
    EXPECT_EQ(count("tbMedPatient", QStringLiteral("1001")), 1);
    // A diagnosis new to a claim takes the number after the claim's last in
    // the save's turn: both saves' diagnoses are kept, each under its own.
    EXPECT_EQ(count("tbMedDiagnosis", QStringLiteral("1001")), 6);
    // The table holds this claim only, so six different numbers among six rows mean that no two
    // diagnoses share one.
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(DISTINCT DiagID) FROM Medicare.tbMedDiagnosis")).toInt(), 6);
    EXPECT_EQ(count("tbMedClaim", QStringLiteral("1001")), 1);
    EXPECT_EQ(count("tbMedClaimDoctor", QStringLiteral("1001")), 10);
    // Both records name the same member and the same employer, so these rows too must be met by
    // the second save, not added twice.
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM Medicare.tbMedMember")).toInt(), 1);
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM Medicare.tbMedEmployer")).toInt(), 1);
    ASSERT_TRUE(loaded.LoadClaim(QStringLiteral("1001")));
    EXPECT_EQ(loaded.LastName, QStringLiteral("SECOND")) << "the later save set the row";
}

// The saved keys ending in B give the date alone and leave the time to DischargeTime: 1003B, saved
// with 21:05:09, reads back as "03/12/2024". The others keep the time in the date text, unless it
// is midnight.
TEST_P(ClaimRecordTest, TheDischargeDateReadsBackByTheKindOfKey)
{
    struct Case {
        const char *key;
        const char *saved;
        const char *date;
        const char *time;
    } const cases[] = {
        {"1001", "3/12/2024 9:30:00 AM", "3/12/2024 9:30:00 AM", "09:30:00"},
        {"1002", "3/12/2024", "3/12/2024", "00:00:00"}, // midnight: the date alone, as gDischargeDate
        {"1003B", "03/12/2024 21:05:09", "03/12/2024", "21:05:09"},
        {"1004B", "01/01/1900 00:00:00", "01/01/1900", "00:00:00"},
        {"1005", "", "", ""},
    };
    for (const Case &c : cases) {
        // A new record for each case, so no member of the last claim is saved with this one. The
        // loaded record is reused on purpose: case 1005 has to come back empty although a 1900
        // date was loaded just before it.
        ClaimRecord r;
        ASSERT_TRUE(r.InitConnection(source()));
        r.IDNum = QLatin1String(c.key);
        r.DischargeDate = QLatin1String(c.saved);
        save(r);
        ASSERT_TRUE(loaded.LoadClaim(QLatin1String(c.key)));
        EXPECT_EQ(loaded.DischargeDate, QLatin1String(c.date)) << c.key;
        EXPECT_EQ(loaded.DischargeTime, QLatin1String(c.time)) << c.key;
    }
}

TEST_P(ClaimRecordTest, PhysiciansThreeAndFourAndTheCardiologistsSurviveTheClaimsSave)
{
    fill(claim, QStringLiteral("1001"));
    save(claim);
    const QDate day(2024, 3, 9);
    // Writes one doctor's slot through the stored procedure, past the claim record. The last
    // argument is the slot's row: 9 reads back below as physician 3 and 13 as physician 4.
    auto slot = [&](const char *procedure, const char *code, int row) {
        db().call(QLatin1String(procedure), {QStringLiteral("1001"), QLatin1String(code), QStringLiteral("VISIT"), day,
                                             700, 350, 350, row});
    };
    slot("Medicare..Medic_SavePhysicianInfo", "P3", 9);
    slot("Medicare..Medic_SavePhysicianInfo", "P4", 13);
    slot("Medicare..Medic_SaveCardiologistInfo", "C1", 3);
    // A slot stored without a doctor after the only cardiologist; the list by role below must not
    // return it.
    slot("Medicare..Medic_SaveCardiologistInfo", "", 7);

    // The claim record holds the two physicians it carries; saving it again
    // leaves the others' slots as their saves wrote them.
    claim.Doctors.Physicians.Item(1).ServicePerformed = QStringLiteral("CHANGED");
    // The record in memory still has two physicians, so a save that cleared the role and wrote its
    // own would lose P3 and P4.
    save(claim);
    ASSERT_TRUE(loaded.LoadClaim(QStringLiteral("1001")));
    // Two from the claim's save and two from the procedure, now all read by LoadClaim.
    ASSERT_EQ(loaded.Doctors.Physicians.Count(), 4);
    EXPECT_EQ(loaded.Doctors.Physicians.Item(1).ServicePerformed, QStringLiteral("CHANGED"));
    EXPECT_EQ(loaded.Doctors.Physicians.Item(2).DoctorCode, QStringLiteral("P2"));
    EXPECT_EQ(loaded.Doctors.Physicians.Item(3).DoctorCode, QStringLiteral("P3"));
    EXPECT_EQ(loaded.Doctors.Physicians.Item(4).DoctorCode, QStringLiteral("P4"));
    EXPECT_EQ(loaded.Doctors.Physicians.Item(4).DatePerformed.date(), day);

    // The forms read the same doctors by role, the filled slots in order.
    db::Recordset p = db().call(QStringLiteral("Medicare..Medic_DoctorInfo"), {QStringLiteral("1001"), QStringLiteral("P")});
    QStringList codes;
    for (; !p.eof(); p.moveNext())
        codes << p.text(QStringLiteral("DocCode"));
    EXPECT_EQ(codes, QStringList({"P1", "P2", "P3", "P4"}));
    db::Recordset c = db().call(QStringLiteral("Medicare..Medic_DoctorInfo"), {QStringLiteral("1001"), QStringLiteral("C")});
    ASSERT_EQ(c.recordCount(), 1);
    EXPECT_EQ(c.text(QStringLiteral("DocCode")), QStringLiteral("C1"));
    EXPECT_EQ(c.money(QStringLiteral("ActualPF")).toDouble(), 700.0);
    db::Recordset a = db().call(QStringLiteral("Medicare..Medic_DoctorInfo"), {QStringLiteral("1001"), QStringLiteral("A")});
    // Doctor n is the role's slot n: anesthesiologist 3 has no code and
    // stays in its place; an empty slot after the last doctor is no row.
    ASSERT_EQ(a.recordCount(), 4);
    // move takes a row's position counted from 0, not a step from the current row: 2 is the third
    // anesthesiologist and 3 the fourth.
    a.move(2);
    EXPECT_EQ(a.text(QStringLiteral("DocCode")), QString());
    a.move(3);
    EXPECT_EQ(a.text(QStringLiteral("DocCode")), QStringLiteral("A4"));
}

TEST_P(ClaimRecordTest, AmountsOfTheComputationAndTheChargesTableOfTheClaimForm)
{
    // The hospital's parts come from the computation and the actual charges from the claim's row.
    // MedOR is 2500 in both, so this test does not tell which of the two is used.
    db().execute(QStringLiteral("INSERT INTO Medicare.tbMedActual (IDNum, MedRoomBoard, MedDrug, MedOthers, MedOR) "
                                "VALUES ('1001', 1000, 1200.5, 300, 2500)"));
    db().execute(QStringLiteral("INSERT INTO Medicare.tbMedClaim (IDNum, ActualRoomBoard, ActualDrug, ActualOthers, "
                                "ActualOR, MedOR) VALUES ('1001', 1500, 2000, 300, 3000.25, 2500)"));
    ASSERT_TRUE(claim.Charges.Amounts.Load(QStringLiteral("1001")));
    const auto &a = claim.Charges.Amounts;
    EXPECT_EQ(a.RoomActual.toDecimalText(), QStringLiteral("1500.0000"));
    EXPECT_EQ(a.DrugsHospital.toDecimalText(), QStringLiteral("1200.5000"));
    // The patient's part is the rest: 2000 less 1200.5 is 799.5 here, 300 less 300 is 0 for x-ray
    // and laboratory, and 3000.25 less 2500 is 500.25 for the operating room.
    EXPECT_EQ(a.DrugsPatient.toDecimalText(), QStringLiteral("799.5000"));
    EXPECT_EQ(a.XrayLabPatient.toDecimalText(), QStringLiteral("0.0000"));
    EXPECT_EQ(a.ORFeePatient.toDecimalText(), QStringLiteral("500.2500"));
    // The computation's charges row is not the claim form's table.
    EXPECT_FALSE(claim.Charges.Summary.Load(QStringLiteral("1001")));
    EXPECT_FALSE(claim.Charges.Amounts.Load(QStringLiteral("2002")));
    // A load that finds nothing also clears the amounts: this one was 1500 from the load before.
    EXPECT_EQ(claim.Charges.Amounts.RoomActual, Currency());
}

TEST_P(ClaimRecordTest, MembersAndEmployersByTheirNumbers)
{
    fill(claim, QStringLiteral("1001"));
    save(claim);
    ClaimRecord other;
    ASSERT_TRUE(other.InitConnection(source()));
    // The same digits without the dashes find nobody: the number is matched as stored, and a miss
    // leaves the record without one.
    EXPECT_FALSE(other.Member.LoadMember(QStringLiteral("190501234567")));
    EXPECT_TRUE(other.Member.MemberPIN.isEmpty());
    ASSERT_TRUE(other.Member.LoadMember(QStringLiteral("19-050123456-7")));
    EXPECT_EQ(other.Member.LastName, QStringLiteral("D'ANGELO"));
    EXPECT_EQ(other.Member.Employer.EmployerName, QStringLiteral("Juan's Rice Mill"));
    EXPECT_TRUE(other.Member.MemberType.isEmpty()); // the claim's, not the member's
    // Cleared first, so that the name found at the end must come from LoadEmployer and not from
    // the member loaded before.
    other.Member.Employer.EmployerName.clear();
    EXPECT_FALSE(other.Member.Employer.LoadEmployer(QStringLiteral("EMP-9")));
    ASSERT_TRUE(other.Member.Employer.LoadEmployer(QStringLiteral("EMP-1")));
    EXPECT_EQ(other.Member.Employer.EmployerName, QStringLiteral("Juan's Rice Mill"));
    EXPECT_FALSE(other.LoadClaim(QStringLiteral("9999")));
    // The member loaded earlier is gone: a claim not found leaves no one else's data in the
    // record.
    EXPECT_TRUE(other.Member.LastName.isEmpty());
}

// The records keep an employer's name and address by the employer's
// number: a save given them without one refuses and writes nothing, rather
// than drop them; with a number they are stored, with or without a member.
TEST_P(ClaimRecordTest, AnEmployersDetailsAreSavedByItsNumberOrRefused)
{
    const auto employers = [this] {
        return db().scalar(QStringLiteral("SELECT COUNT(*) FROM Medicare.tbMedEmployer")).toInt();
    };
    const struct {
        const char *what, *number, *name, *address;
    } refused[] = {{"a name", "", "RICE MILL", ""},
                   {"an address", "", "", "BAY, LAGUNA"},
                   {"a name, the number blank", "   ", "RICE MILL", ""}};
    for (const auto &c : refused) {
        SCOPED_TRACE(c.what);
        // Filled anew each time, as the case before overwrote the employer's three members.
        fill(claim, QStringLiteral("1001"));
        claim.Member.Employer.EmployerNumber = QString::fromLatin1(c.number);
        claim.Member.Employer.EmployerName = QString::fromLatin1(c.name);
        claim.Member.Employer.EmployerAddress = QString::fromLatin1(c.address);
        // Caught by hand and not with EXPECT_THROW, because the message matters: another database
        // error would be a different failure.
        try {
            save(claim);
            ADD_FAILURE() << "saved";
        } catch (const db::DbError &e) {
            EXPECT_EQ(e.message(), kEmployerNumberNeeded);
        }
        // The exception left save() before its commit, so neither the claim nor the employer
        // remains and the next case starts from empty tables.
        EXPECT_EQ(count("tbMedPatient", QStringLiteral("1001")), 0);
        EXPECT_EQ(employers(), 0);
    }

    // Neither: no employer, the member stored without one.
    fill(claim, QStringLiteral("1001"));
    claim.Member.Employer.EmployerNumber.clear();
    // A name of blanks only counts as no name, so the save goes through without an employer's
    // number.
    claim.Member.Employer.EmployerName = QStringLiteral("  ");
    claim.Member.Employer.EmployerAddress.clear();
    save(claim);
    EXPECT_EQ(employers(), 0);
    // A null column turns into an empty text, and Qt treats a null and an empty string as equal,
    // so this accepts either form of "no employer".
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT EmployerNum FROM Medicare.tbMedMember")).toString(), QString());

    // A number without a member: the employer's row still takes them.
    claim.Member.MemberPIN.clear();
    // Saved with blanks around it and found below without them: the number is trimmed before it
    // becomes the key.
    claim.Member.Employer.EmployerNumber = QStringLiteral(" EMP-2 ");
    claim.Member.Employer.EmployerName = QStringLiteral("BAY GARMENTS CO.");
    claim.Member.Employer.EmployerAddress = QStringLiteral("BAY");
    save(claim);
    ASSERT_TRUE(loaded.Member.Employer.LoadEmployer(QStringLiteral("EMP-2")));
    EXPECT_EQ(loaded.Member.Employer.EmployerName, QStringLiteral("BAY GARMENTS CO."));
    EXPECT_EQ(loaded.Member.Employer.EmployerAddress, QStringLiteral("BAY"));
}

TEST_P(ClaimRecordTest, ALoadedClaimSavedAgainLosesNothing)
{
    // A visit with its discharge time, and the computation's charges without
    // a claim form's table: loaded and saved without a change, both stay.
    db().execute(QStringLiteral("INSERT INTO Medicare.tbMedPatient (IDNum, dcrdate) VALUES ('1001B', ?)"),
                 {QDateTime(QDate(2024, 3, 12), QTime(21, 5, 9))});
    db().execute(QStringLiteral("INSERT INTO Medicare.tbMedClaim (IDNum, ActualRoomBoard, ActualOR) "
                                "VALUES ('1001B', 0, 3000)"));
    ASSERT_TRUE(claim.LoadClaim(QStringLiteral("1001B")));
    // The row exists, but it holds the computation's charges and no claim form table, so the load
    // says no. The save must then leave ActualOR at 3000 and not write empty amounts over it.
    EXPECT_FALSE(claim.Charges.Summary.Load(QStringLiteral("1001B")));
    save(claim);
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT dcrdate FROM Medicare.tbMedPatient WHERE IDNum = '1001B'")).toDateTime(),
              QDateTime(QDate(2024, 3, 12), QTime(21, 5, 9)));
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT ActualOR FROM Medicare.tbMedClaim WHERE IDNum = '1001B'")).toDouble(),
              3000.0);
    // A record holding no claim saves nothing.
    ClaimRecord empty;
    ASSERT_TRUE(empty.InitConnection(source()));
    // Called directly, without the unit and the measuring of save(): what is tested is the refusal
    // of the record itself, which has no key.
    EXPECT_THROW(empty.SaveClaim(), db::DbError);
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM Medicare.tbMedPatient")).toInt(), 1);
}

TEST_P(ClaimRecordTest, TheSaveBelongsToTheCallersTransaction)
{
    fill(claim, QStringLiteral("1001"));
    {
        // This transaction goes out of scope without a commit, which undoes it. If SaveClaim
        // committed anything by itself, those rows would survive and be counted below.
        db::Transaction caller(db());
        measureSaved(db(), claim);
        claim.SaveClaim();
        db().execute(QStringLiteral("UPDATE Medicare.tbMedPatient SET PTB = 0 WHERE IDNum = '1001'"));
        // The caller's save fails later: nothing of the claim stays.
    }
    for (const char *table : {"tbMedPatient", "tbMedDiagnosis", "tbMedClaim", "tbMedClaimDoctor"})
        EXPECT_EQ(count(table, QStringLiteral("1001")), 0) << table;
    // The member's row does not hang on the claim's key, so it is checked apart from the four
    // tables above.
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM Medicare.tbMedMember")).toInt(), 0);
}

TEST_P(ClaimRecordTest, TheDoctorComponentKnowsADoctorByCodeOrNone)
{
    // The last name is stored with blanks around it and the middle name is empty: the full name
    // has to come out as "SANTOS, ANA", with neither the blanks nor a loose one at its end.
    db().execute(QStringLiteral("INSERT INTO Build_File.tbcoDoctor (DoctorID, LastName, FirstName, MiddleName, "
                                "PhilHealthNum, TIN) VALUES ('D01', ' SANTOS ', 'ANA', '', '1100-22', '123-456')"));
    DoctorComponent doctor;
    ASSERT_TRUE(doctor.InitConnection(source()));
    ASSERT_TRUE(doctor.LoadDoctor(QStringLiteral("D01")));
    EXPECT_EQ(doctor.DoctorCode, QStringLiteral("D01"));
    EXPECT_EQ(doctor.DoctorName, QStringLiteral("SANTOS, ANA"));
    EXPECT_EQ(doctor.DoctorNumber1, QStringLiteral("1100-22"));
    EXPECT_EQ(doctor.DoctorNumber2, QStringLiteral("123-456"));
    // A code the build file does not know leaves no doctor behind.
    EXPECT_FALSE(doctor.LoadDoctor(QStringLiteral("D02")));
    EXPECT_TRUE(doctor.DoctorName.isEmpty());
    EXPECT_TRUE(doctor.DoctorNumber1.isEmpty());
}

// Needed for any test above to run, as a TEST_P suite does nothing until it is instantiated.
CLAIMSDESK_ON_BOTH_ENGINES(ClaimRecordTest);

} // namespace
