// The report menu's procedures on small fixtures: each clerk's daily
// deductions and logbook rows, the month's patient movement at the month's
// edges, the discharges of a period read by two clerks at once, and the
// company lists' fixed-width entries.
#include "platform/db/DbError.h"
#include "platform/fmt/Format.h"
#include "tests/support/TestDatabase.h"

#include <gtest/gtest.h>

using namespace cd;

namespace {

// The hour defaults to mid-morning for dates whose time does not matter; the tests pass 0 or 23
// where the first or last hour of a day decides whether a row belongs to a period.
QDateTime at(int y, int m, int d, int h = 8) { return QDateTime(QDate(y, m, d), QTime(h, 0)); }

// Each test fills the tables through these helpers, calls procedures by name, and compares text
// lists. The daily and logbook procedures leave their result in tables keyed by user, so `daily`
// and `logBook` read it back; the other procedures return their rows directly.
class ReportMenuProcedures : public test::EngineTest {
protected:
    // An admission (a key ending in a digit) or visit ("B") with its master
    // row; `claim` adds the claim header, `computed` its computation.
    void stay(const QString &idNum, const QDateTime &adm, const QVariant &dcr, bool claim = true,
              const QString &memberType = QStringLiteral("1"), const QString &account = {})
    {
        // The key's last letter picks the table: "1001" goes to tbPatient, "2001B" to
        // tbOutPatient. `charge` makes the same choice, so a stay and its charges land on the same
        // side only if both tests agree.
        const bool visit = idNum.endsWith(u'B');
        // The hospital number is derived from the key, "1001" giving "H1001", so each stay has a
        // master row of its own. Calling `stay` twice with one key would insert the patient twice.
        const QString hosp = QStringLiteral("H") + idNum;
        // A table name cannot be a bound parameter, so it is put into the text while the values
        // stay bound. An empty account is stored as NULL rather than as an empty string.
        db().execute(QStringLiteral("INSERT INTO Patient_Data.tb%1 (IDNum, HospNum, AdmDate, DcrDate, AccountNum) "
                                    "VALUES (?, ?, ?, ?, ?)")
                         .arg(visit ? QStringLiteral("OutPatient") : QStringLiteral("Patient")),
                     {idNum, hosp, adm, dcr, account.isEmpty() ? QVariant() : QVariant(account)});
        // The key is part of the first name, which makes the otherwise equal patients tell apart
        // in a list: "1001" is expected later as "CRUZ, ANA 1001 REYES".
        db().execute(QStringLiteral("INSERT INTO Patient_Data.tbMaster (hospnum, LastName, FirstName, MiddleName) "
                                    "VALUES (?, ?, ?, ?)"),
                     {hosp, QStringLiteral("CRUZ"), QStringLiteral("ANA ") + idNum, QStringLiteral("REYES")});
        // Leaving out the claim header is how a test makes a patient without PhilHealth; the stay
        // itself is still recorded and counts as an admission.
        if (claim)
            db().execute(QStringLiteral("INSERT INTO Medicare.tbMedPatient (IDNum, HospNum, AdmDate, dcrdate, MemberType, "
                                        "LastName, FirstName, MiddleName) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                         {idNum, hosp, adm, dcr, memberType, QStringLiteral("CRUZ"), QStringLiteral("ANA ") + idNum,
                          QStringLiteral("REYES")});
    }
    // The amounts become Currency before they are bound, so the stored value is an exact money
    // amount and a total such as 2250.5 can be compared as text.
    void computed(const QString &idNum, double room, double drugs, double others, double orFee)
    {
        db().execute(QStringLiteral("INSERT INTO Medicare.tbMedActual (IDNum, MedRoomBoard, MedDrug, MedOthers, MedOR) "
                                    "VALUES (?, ?, ?, ?, ?)"),
                     {idNum, QVariant::fromValue(num::Currency::fromDouble(room)),
                      QVariant::fromValue(num::Currency::fromDouble(drugs)),
                      QVariant::fromValue(num::Currency::fromDouble(others)),
                      QVariant::fromValue(num::Currency::fromDouble(orFee))});
    }
    // The doctor code is fixed, so calling this twice for one claim gives two rows of the same
    // doctor, and a total has to add both.
    void doctorShare(const QString &idNum, double amount)
    {
        db().execute(QStringLiteral("INSERT INTO Medicare.tbMedDoctors (IDNum, DocCode, MedicarePF) VALUES (?, ?, ?)"),
                     {idNum, QStringLiteral("D1"), QVariant::fromValue(num::Currency::fromDouble(amount))});
    }
    // Each call adds one charge row, so several calls with the same department build a claim whose
    // charges must be summed.
    void charge(const QString &idNum, const QString &revenue, double amount)
    {
        const bool visit = idNum.endsWith(u'B');
        db().execute(QStringLiteral("INSERT INTO Billing.%1 (IDNum, RevenueID, ItemID, Amount) VALUES (?, ?, ?, ?)")
                         .arg(visit ? QStringLiteral("tbBillOPDailyOut") : QStringLiteral("tbBillDailyBill")),
                     {idNum, revenue, QStringLiteral("I1"), QVariant::fromValue(num::Currency::fromDouble(amount))});
    }

    // "IDNum type total" of a user's daily rows, by claim.
    QStringList daily(const QString &user)
    {
        // Sorting by IDNum fixes the order, which the expected lists rely on; without it the two
        // engines could return the rows differently.
        db::Recordset rs = db().query(QStringLiteral("SELECT IDNum, PatientType, Total FROM Medicare.Medic_DailyMedicare "
                                                     "WHERE UserID = ? ORDER BY IDNum"),
                                      {user});
        QStringList out;
        for (; !rs.eof(); rs.moveNext())
            out << QStringLiteral("%1 %2 %3")
                       .arg(rs.text(QStringLiteral("IDNum")), rs.text(QStringLiteral("PatientType")),
                            fmt::numberText(rs.money(QStringLiteral("Total"))));
        return out;
    }
    QStringList logBook(const QString &user, const QString &revenue)
    {
        // Rows are read in the order of their entry numbers and the number is part of the text, so
        // an expected list checks the numbering as well as the contents.
        db::Recordset rs = db().query(QStringLiteral("SELECT EntryNumber, IDNum, Amount FROM Medicare.Medic_DeptLogBook "
                                                     "WHERE UserID = ? AND RevenueID = ? ORDER BY EntryNumber"),
                                      {user, revenue});
        QStringList out;
        // The entry number is an integer and fills %1 in a call of its own, because the form of
        // arg that takes several values accepts only strings.
        for (; !rs.eof(); rs.moveNext())
            out << QStringLiteral("%1 %2 %3")
                       .arg(rs.integer(QStringLiteral("EntryNumber")))
                       .arg(rs.text(QStringLiteral("IDNum")), fmt::numberText(rs.money(QStringLiteral("Amount"))));
        return out;
    }
    // For procedures that answer with a single row holding one number, in a column whose name
    // differs from one activity to the next.
    qint64 count(const QString &procedure, const QVariantList &args, const QString &column)
    {
        const db::Recordset rs = db().call(procedure, db::Params(args.begin(), args.end()));
        // EXPECT is used since a fatal assertion cannot stand in a function that returns a value.
        // The test therefore goes on, and the -1 below, which no count can equal, makes the
        // caller's comparison fail too instead of reading a missing row.
        EXPECT_EQ(rs.recordCount(), 1) << procedure.toStdString();
        return rs.isEmpty() ? -1 : rs.integer(column);
    }
};

// The period is 1 to 31 March by day of discharge, with both end days whole. Claims sit on the
// first moment of the period, in its last hour and on the first moment after it.
TEST_P(ReportMenuProcedures, DailyDeductionsKeepEachClerksRowsByPatientAndMembershipType)
{
    // Discharged at midnight as 1 March begins, so it is inside the period although the admission
    // was in February.
    stay(QStringLiteral("1001"), at(2024, 2, 28), at(2024, 3, 1, 0));
    computed(QStringLiteral("1001"), 1000, 500, 250.5, 0);
    // The two shares must both enter the total: 1000 + 500 + 250.5 + 0 from the computation and
    // 300 + 200 for the doctor make 2250.5.
    doctorShare(QStringLiteral("1001"), 300);
    doctorShare(QStringLiteral("1001"), 200);
    stay(QStringLiteral("2001B"), at(2024, 3, 31, 23), at(2024, 3, 31, 23), true, QStringLiteral("2"));
    computed(QStringLiteral("2001B"), 0, 100, 0, 0);
    stay(QStringLiteral("1002"), at(2024, 3, 30), at(2024, 4, 1, 0)); // the day after the period
    computed(QStringLiteral("1002"), 1, 1, 1, 1);
    // It falls within the period but has no row in tbMedActual, and is expected to give no daily
    // row at all rather than one with a zero total.
    stay(QStringLiteral("1003"), at(2024, 3, 2), at(2024, 3, 5)); // not computed
    const QString march1 = QStringLiteral("03/01/2024"), march31 = QStringLiteral("03/31/2024");

    // Three clerks fill the same table: U1 with both kinds of patient, U2 with in-patients, U3
    // with out-patients. The last argument "0" takes every membership type. The database prefix in
    // the first name must be accepted like the bare name used after it.
    db().call(QStringLiteral("Medicare..MedicRep_DailyMedicareNew"), {march1, march31, QStringLiteral("U1"), QStringLiteral("0")});
    db().call(QStringLiteral("MedicRep_IPDailyMedicareNew"), {march1, march31, QStringLiteral("U2"), QStringLiteral("0")});
    db().call(QStringLiteral("MedicRep_OPDailyMedicareNew"), {march1, march31, QStringLiteral("U3"), QStringLiteral("0")});
    EXPECT_EQ(daily(QStringLiteral("U1")), (QStringList{QStringLiteral("1001 I 2250.5"), QStringLiteral("2001B O 100")}));
    EXPECT_EQ(daily(QStringLiteral("U2")), QStringList{QStringLiteral("1001 I 2250.5")});
    EXPECT_EQ(daily(QStringLiteral("U3")), QStringList{QStringLiteral("2001B O 100")});

    // A second run replaces the clerk's rows, here with one membership type.
    db().call(QStringLiteral("MedicRep_DailyMedicareNew"), {march1, march31, QStringLiteral("U1"), QStringLiteral("2")});
    // Claim 1001 has membership type 1, so its absence shows that the earlier rows were removed
    // and not merely added to.
    EXPECT_EQ(daily(QStringLiteral("U1")), QStringList{QStringLiteral("2001B O 100")});
    db().call(QStringLiteral("MedicRep_DeleteDailyMedicare"), {QStringLiteral("U1")});
    EXPECT_TRUE(daily(QStringLiteral("U1")).isEmpty());
    // Deleting U1's rows must leave those of U2, since clerks share the table.
    EXPECT_EQ(daily(QStringLiteral("U2")).size(), 1);

    // A start date that cannot be read must raise an error instead of being taken as some default
    // period.
    EXPECT_THROW(db().call(QStringLiteral("MedicRep_DailyMedicareNew"), {QStringLiteral("soon"), march31,
                                                                         QStringLiteral("U1"), QStringLiteral("0")}),
                 db::DbError);
}

// A logbook has one row for each claim that the department charged, with its charges added up,
// numbered from 1 within each user's book.
TEST_P(ReportMenuProcedures, LogBooksListTheClaimsChargedByTheDepartmentPerUser)
{
    stay(QStringLiteral("1001"), at(2024, 3, 1), at(2024, 3, 5));
    // Two laboratory charges of one claim, 120 and 80, are expected as a single entry of 200.
    charge(QStringLiteral("1001"), QStringLiteral("LB"), 120);
    charge(QStringLiteral("1001"), QStringLiteral("LB"), 80);
    charge(QStringLiteral("1001"), QStringLiteral("OR"), 5000);
    stay(QStringLiteral("2001B"), at(2024, 3, 3), at(2024, 3, 3));
    charge(QStringLiteral("2001B"), QStringLiteral("LB"), 50);
    charge(QStringLiteral("2001B"), QStringLiteral("XR"), 400);
    // Without a discharge date the claim belongs to no period, so its laboratory charge of 10 must
    // appear in neither user's book.
    stay(QStringLiteral("1002"), at(2024, 3, 1), QVariant()); // still admitted
    charge(QStringLiteral("1002"), QStringLiteral("LB"), 10);
    const QString from = QStringLiteral("03/01/2024"), to = QStringLiteral("03/31/2024");

    db().call(QStringLiteral("MedicRep_LabLogBook"), {from, to, QStringLiteral("U1")});
    db().call(QStringLiteral("MedicRep_XrayLogBook"), {from, to, QStringLiteral("U1")});
    db().call(QStringLiteral("Medicare.dbo.MedicRep_OrLogBook"), {from, to, QStringLiteral("U1")});
    // Starting on 4 March drops the visit discharged on the 3rd but keeps 1001, admitted on the
    // 1st and discharged on the 5th: the period is matched against the discharge, not the
    // admission.
    db().call(QStringLiteral("MedicRep_LabLogBook"), {QStringLiteral("03/04/2024"), to, QStringLiteral("U2")});
    // The visit comes first, having been discharged on the 3rd and 1001 on the 5th, though 1001
    // was admitted earlier and has the smaller key.
    EXPECT_EQ(logBook(QStringLiteral("U1"), QStringLiteral("LB")),
              (QStringList{QStringLiteral("1 2001B 50"), QStringLiteral("2 1001 200")}));
    EXPECT_EQ(logBook(QStringLiteral("U1"), QStringLiteral("XR")), QStringList{QStringLiteral("1 2001B 400")});
    EXPECT_EQ(logBook(QStringLiteral("U1"), QStringLiteral("OR")), QStringList{QStringLiteral("1 1001 5000")});
    EXPECT_EQ(logBook(QStringLiteral("U2"), QStringLiteral("LB")), QStringList{QStringLiteral("1 1001 200")});

    // The clearers take one clerk's one logbook; the operating room's
    // filler, which has no clearer, replaces its rows itself.
    db().call(QStringLiteral("MedicRep_DeleteLabLogBook"), {QStringLiteral("U1")});
    db().call(QStringLiteral("MedicRep_OrLogBook"), {from, to, QStringLiteral("U1")});
    EXPECT_TRUE(logBook(QStringLiteral("U1"), QStringLiteral("LB")).isEmpty());
    // The other department's book of the same user and, two lines down, the same department's book
    // of the other user must survive the clearing, so both user and department have to limit the
    // deletion.
    EXPECT_EQ(logBook(QStringLiteral("U1"), QStringLiteral("XR")).size(), 1);
    EXPECT_EQ(logBook(QStringLiteral("U1"), QStringLiteral("OR")).size(), 1);
    EXPECT_EQ(logBook(QStringLiteral("U2"), QStringLiteral("LB")).size(), 1);
    db().call(QStringLiteral("MedicRep_DeleteXrayLogBook"), {QStringLiteral("U1")});
    EXPECT_TRUE(logBook(QStringLiteral("U1"), QStringLiteral("XR")).isEmpty());
}

// Stays are placed so that midnight decides each case: a patient who leaves at 00:00 on the 1st
// was still in at the end of the month before.
TEST_P(ReportMenuProcedures, MonthlyMovementCountsAtTheMonthsEdges)
{
    // Admitted in February, discharged on 1 March at midnight: remaining
    // at February's end, discharged in March.
    stay(QStringLiteral("1001"), at(2024, 2, 20), at(2024, 3, 1, 0));
    // Admitted on 1 March at midnight and discharged in March, no claim.
    stay(QStringLiteral("1002"), at(2024, 3, 1, 0), at(2024, 3, 31, 23), false);
    // Admitted on 31 March, still in on 1 April: remaining at March's end.
    stay(QStringLiteral("1003"), at(2024, 3, 31, 23), at(2024, 4, 1, 0));
    // Admitted in January, still admitted.
    stay(QStringLiteral("1004"), at(2024, 1, 5), QVariant(), false);
    // An out-patient visit counts nowhere.
    stay(QStringLiteral("2001B"), at(2024, 3, 10), at(2024, 3, 10));

    // A day in the middle of the month stands for the whole of March, so the procedure has to find
    // the month's first and last day itself.
    const QString day = QStringLiteral("03/15/2024");
    const QString procedure = QStringLiteral("Medicare.dbo.MedicRep_MonthlySummaryActivity");
    EXPECT_EQ(count(procedure, {day, QStringLiteral("1")}, QStringLiteral("PHICBenefit")), 1);
    // Admitted in March are 1002, at its first moment, and 1003, in its last hour; the out-patient
    // visit of 10 March is left out.
    EXPECT_EQ(count(procedure, {day, QStringLiteral("2")}, QStringLiteral("No. Admitted")), 2);
    EXPECT_EQ(count(procedure, {day, QStringLiteral("3")}, QStringLiteral("No. Discharge")), 1);
    // Still in when March ends are 1003, who leaves at midnight on 1 April, and 1004, who has no
    // discharge.
    EXPECT_EQ(count(procedure, {day, QStringLiteral("4")}, QStringLiteral("No. Remaining")), 2);
    // Carried over from February are 1001, who leaves at midnight on 1 March, and 1004, in since
    // January.
    EXPECT_EQ(count(procedure, {day, QStringLiteral("5")}, QStringLiteral("No. PrevMonth")), 2);
    // A number outside 1 to 5 gives an empty result and no error.
    EXPECT_TRUE(db().call(procedure, {day, QStringLiteral("6")}).isEmpty());

    // The logbook carries over the PhilHealth patients only.
    EXPECT_EQ(count(QStringLiteral("Medic_GetRemainingPreviousMonth"), {day}, QStringLiteral("No. PrevMonth")), 1);
    // For April the carry-over is 1003 alone: 1004 is also still in but has no claim header, just
    // as 1001 alone counted for March.
    EXPECT_EQ(count(QStringLiteral("Medic_GetRemainingPreviousMonth"), {QStringLiteral("04/01/2024")},
                    QStringLiteral("No. PrevMonth")),
              1);
}

// Two connections ask for different days before either result is read, so rows kept in a shared
// work table would show up in the wrong list.
TEST_P(ReportMenuProcedures, DischargeListsWriteNothingSoTwoClerksReadTheirOwnPeriods)
{
    stay(QStringLiteral("1001"), at(2024, 3, 1), at(2024, 3, 5, 9));
    stay(QStringLiteral("1002"), at(2024, 3, 2), at(2024, 3, 5, 23), false);
    stay(QStringLiteral("1003"), at(2024, 3, 2), at(2024, 3, 6, 0));
    // A second connection to the same fixture plays the second clerk.
    auto another = fresh().openAnother();
    const db::Recordset first = db().call(QStringLiteral("Medicare.dbo.sp_Adm_DischargeList"),
                                          {QStringLiteral("03/05/2024"), QStringLiteral("03/05/2024")});
    const db::Recordset second = another->call(QStringLiteral("sp_Med_Adm_DailyDischarges"), {QStringLiteral("03/06/2024")});
    // The recordset is taken by value because reading moves its cursor, while `first` and `second`
    // are const.
    auto ids = [](db::Recordset rs) {
        QStringList out;
        for (; !rs.eof(); rs.moveNext())
            out << rs.text(QStringLiteral("IDNum")) + u' ' + rs.text(QStringLiteral("PHIC")) + u' ' +
                       rs.text(QStringLiteral("PatientName"));
        return out;
    };
    // One day as both start and end covers all of 5 March, up to 23:00. Claim 1003, discharged at
    // midnight, belongs to the 6th. The flag is N for 1002, which was recorded without a claim
    // header.
    EXPECT_EQ(ids(first), (QStringList{QStringLiteral("1001 Y CRUZ, ANA 1001 REYES"), QStringLiteral("1002 N CRUZ, ANA 1002 REYES")}));
    EXPECT_EQ(ids(second), QStringList{QStringLiteral("1003 Y CRUZ, ANA 1003 REYES")});
}

TEST_P(ReportMenuProcedures, CompanyListsAreFixedWidthEntries)
{
    // The companies are inserted in reverse, so the expected order cannot come from the order of
    // insertion.
    db().execute(QStringLiteral("INSERT INTO Patient_Data.tbCompany (AccountNum, Company) VALUES (?, ?), (?, ?)"),
                 {QStringLiteral("C-0102"), QStringLiteral("RICE MILLS"), QStringLiteral("C-0101"), QStringLiteral("AGRI COOP")});
    // A claim of RICE MILLS paid below its claim in March, one of AGRI COOP
    // paid in full.
    stay(QStringLiteral("1001"), at(2024, 3, 1), at(2024, 3, 5), true, QStringLiteral("1"), QStringLiteral("C-0102"));
    stay(QStringLiteral("1002"), at(2024, 3, 1), at(2024, 3, 5), true, QStringLiteral("1"), QStringLiteral("C-0101"));
    // Both claims amount to 1000, so the payments below, 600 and 1000, leave 1001 short by 400 and
    // 1002 settled.
    for (const char *id : {"1001", "1002"})
        db().execute(QStringLiteral("INSERT INTO Medicare.tbMedClaim (IDNum, MedRoomBoard, MedDrug, MedOthers, MedOR, "
                                    "MedOutside, isForm2Charges) VALUES (?, 1000, 0, 0, 0, 0, 1)"),
                     {QString::fromLatin1(id)});
    db().execute(QStringLiteral("INSERT INTO Medicare.tbMedPayment (IdNum, ORNumber, PaymentOrder, DatePaid, Amount, Tax) "
                                "VALUES ('1001', 'OR1', 1, ?, 600, 0), ('1002', 'OR2', 1, ?, 1000, 0)"),
                 {at(2024, 4, 1), at(2024, 4, 1)});

    const auto entries = [&](const QString &procedure, const db::Params &args) {
        db::Recordset rs = db().call(procedure, args);
        QStringList out;
        for (; !rs.eof(); rs.moveNext())
            out << rs.text(QStringLiteral("Company"));
        return out;
    };
    // An entry is the name padded to 100 characters followed by the account number right-aligned
    // in 10, 110 in all, so a reader can cut the account off the right end.
    const QString agri = QStringLiteral("AGRI COOP").leftJustified(100) + QStringLiteral("C-0101").rightJustified(10);
    const QString rice = QStringLiteral("RICE MILLS").leftJustified(100) + QStringLiteral("C-0102").rightJustified(10);
    EXPECT_EQ(entries(QStringLiteral("Medic_GetMedicareCompany"), {}), (QStringList{agri, rice}));
    // Null dates mean no limit on the period.
    EXPECT_EQ(entries(QStringLiteral("Medic_GetMedicareCompanyWithPHICUnderPaid"), {QString(), QString()}),
              QStringList{rice});
    // The payments are dated 1 April, outside this period, yet the company is listed: the dates
    // are not compared with the day of payment. The next call starts on the day after the
    // discharge and finds nothing.
    EXPECT_EQ(entries(QStringLiteral("Medic_GetMedicareCompanyWithPHICUnderPaid"),
                      {QStringLiteral("03/01/2024"), QStringLiteral("03/05/2024")}),
              QStringList{rice});
    EXPECT_TRUE(entries(QStringLiteral("Medic_GetMedicareCompanyWithPHICUnderPaid"),
                        {QStringLiteral("03/06/2024"), QStringLiteral("03/31/2024")})
                    .isEmpty());
    const QStringList accounts = entries(QStringLiteral("Medic_GetCompany"), {});
    // The check is fatal because the lines below index the list.
    ASSERT_EQ(accounts.size(), 2);
    // Only the last 15 characters are read and trimmed, so this list's exact column widths are
    // left open, unlike those of the entries above.
    EXPECT_EQ(accounts[0].right(15).trimmed(), QStringLiteral("C-0101"));
    EXPECT_TRUE(accounts[0].startsWith(QStringLiteral("AGRI COOP ")));
}

TEST_P(ReportMenuProcedures, UsersAreListedByName)
{
    // The three rows cover a middle name shortened to its initial, a NULL middle name that must
    // leave neither a stray point nor a second space, and a user with no name at all, who is
    // expected to be left out.
    db().execute(QStringLiteral("INSERT INTO Password.tbpasswordmain (EmployeeId, LastName, FirstName, MiddleName) "
                                "VALUES ('E2', 'ZAMORA', 'Luz', 'Bautista'), ('E1', 'ABAD', 'Jose', NULL), "
                                "('E3', NULL, NULL, NULL)"));
    db::Recordset rs = db().call(QStringLiteral("Medic_GetMedicareUser"), {});
    QStringList names;
    for (; !rs.eof(); rs.moveNext())
        names << rs.text(QStringLiteral("UserName"));
    EXPECT_EQ(names, (QStringList{QStringLiteral("Jose ABAD"), QStringLiteral("Luz B. ZAMORA")}));
}

} // namespace

// A TEST_P body runs only for the parameters its suite is instantiated with, so a further fixture
// class needs a line like this of its own.
CLAIMSDESK_ON_BOTH_ENGINES(ReportMenuProcedures);

namespace {

// These tests write only the claim tables, with no admission or master row, so the procedures
// called here must work from the claim header, its amounts and its payments.
class ReportListProcedures : public test::EngineTest {
protected:
    // The whole amount goes to room and board and the other parts are zero, so the claim's total
    // equals `amount`.
    void claim(const QString &idNum, const QDate &discharged, double amount, const QString &memberType = QStringLiteral("1"),
               const QVariant &transmitted = {})
    {
        const QDateTime dcr(discharged, QTime(10, 0));
        db().execute(QStringLiteral("INSERT INTO Medicare.tbMedPatient (IDNum, dcrdate, MemberType, TransDate, LastName, "
                                    "FirstName) VALUES (?, ?, ?, ?, 'CRUZ', ?)"),
                     {idNum, dcr, memberType, transmitted, idNum});
        db().execute(QStringLiteral("INSERT INTO Medicare.tbMedClaim (IDNum, MedRoomBoard, MedDrug, MedOthers, MedOR, "
                                    "MedOutside, isForm2Charges) VALUES (?, ?, 0, 0, 0, 0, 1)"),
                     {idNum, QVariant::fromValue(num::Currency::fromDouble(amount))});
    }
    // "IDNum days band" of each row, the band the column its claim is in.
    QStringList bands(db::Recordset rs)
    {
        // Every band with money in it is appended, so a claim counted in two bands would show both
        // names run together, and one in no band an empty text; either would fail the comparison.
        static const char *const names[] = {"Days0To30", "Days31To60", "Days61To90", "Days91To180", "DaysOver180"};
        QStringList out;
        for (; !rs.eof(); rs.moveNext()) {
            QString band;
            for (const char *b : names)
                if (rs.money(QString::fromLatin1(b)) != num::Currency())
                    band += QString::fromLatin1(b);
            out << QStringLiteral("%1 %2 %3").arg(rs.text(QStringLiteral("IDNum"))).arg(rs.integer(QStringLiteral("Days"))).arg(band);
        }
        return out;
    }
};

// Each pair of claims straddles a limit: 30 and 31 days, 60 and 61, 90 and 91, 180 and 181. The
// number in a key is its expected age; A30, discharged on 1 December, is 30 days old on the 31st.
TEST_P(ReportListProcedures, AgingBandsAtTheirEdges)
{
    // Ages at the end of 2023.
    const std::pair<const char *, QDate> claims[] = {
        {"A30", QDate(2023, 12, 1)},  {"B31", QDate(2023, 11, 30)}, {"C60", QDate(2023, 11, 1)},
        {"D61", QDate(2023, 10, 31)}, {"E90", QDate(2023, 10, 2)},  {"F91", QDate(2023, 10, 1)},
        {"G180", QDate(2023, 7, 4)},  {"H181", QDate(2023, 7, 3)}};
    for (const auto &[id, day] : claims)
        claim(QString::fromLatin1(id), day, 1000);
    // The payment is partial and dated after the year's end, yet the claim is expected to be
    // absent from the 2023 list.
    claim(QStringLiteral("PAID"), QDate(2023, 12, 1), 1000);
    db().execute(QStringLiteral("INSERT INTO Medicare.tbMedPayment (IdNum, ORNumber, PaymentOrder, DatePaid, Amount) "
                                "VALUES ('PAID', 'OR1', 1, ?, 500)"),
                 {QDateTime(QDate(2024, 1, 5), QTime(9, 0))});
    claim(QStringLiteral("OTHER"), QDate(2023, 12, 1), 1000, QStringLiteral("2"));
    // Discharged on the first day after the year, so it must not appear with a negative age.
    claim(QStringLiteral("NEXTYEAR"), QDate(2024, 1, 1), 1000);

    EXPECT_EQ(bands(db().call(QStringLiteral("MedicRep_AgingByYear"), {2023, QStringLiteral("1"), QStringLiteral("D")})),
              (QStringList{"A30 30 Days0To30", "B31 31 Days31To60", "C60 60 Days31To60", "D61 61 Days61To90",
                           "E90 90 Days61To90", "F91 91 Days91To180", "G180 180 Days91To180", "H181 181 DaysOver180"}));
    // All membership types give nine: the eight edge claims and OTHER. PAID and NEXTYEAR stay out.
    EXPECT_EQ(db().call(QStringLiteral("MedicRep_AgingByYear"), {2023, QStringLiteral("0"), QStringLiteral("D")}).recordCount(), 9);
    // The groups are labelled with the types' names; a type without one keeps its code.
    db().execute(QStringLiteral("INSERT INTO Medicare.tbmedtype (code, Name) VALUES (1, 'SSS')"));
    db::Recordset named = db().call(QStringLiteral("MedicRep_AgingByYear"), {2023, QStringLiteral("0"), QStringLiteral("D")});
    QStringList names;
    for (; !named.eof(); named.moveNext())
        names << named.text(QStringLiteral("MemberTypeName"));
    // Removing duplicates keeps first appearances in order, so the eight rows of type 1 become one
    // "SSS", followed by the code of the type that has no name.
    names.removeDuplicates();
    EXPECT_EQ(names, (QStringList{"SSS", "2"}));
    // For a period the age is taken at its last day: OTHER was discharged on 1 December, the end
    // date, and is 0 days old.
    EXPECT_EQ(bands(db().call(QStringLiteral("MedicRep_AgingByPeriod"), {QStringLiteral("11/30/2023"), QStringLiteral("12/01/2023"),
                                                                        QStringLiteral("2"), QStringLiteral("D")})),
              QStringList{"OTHER 0 Days0To30"});

    // By transmittal: the age counts from the day the claim was sent.
    claim(QStringLiteral("SENT"), QDate(2023, 3, 1), 500, QStringLiteral("3"), QDateTime(QDate(2023, 11, 30), QTime(8, 0)));
    // Counted from the discharge on 1 March the claim would be 305 days old and in the last band;
    // from the transmittal on 30 November it is 31. Its own membership type keeps the earlier
    // claims out.
    EXPECT_EQ(bands(db().call(QStringLiteral("MedicRep_AgingByYear"), {2023, QStringLiteral("3"), QStringLiteral("T")})),
              QStringList{"SENT 31 Days31To60"});
}

// Three claims of 1000 are paid 1150, 1200 and 1000, giving an excess of 150, 200 and none; only
// DONE has had its excess refunded.
TEST_P(ReportListProcedures, UnclaimedRefundsByKindAndAccount)
{
    claim(QStringLiteral("OVER"), QDate(2024, 3, 5), 1000);
    claim(QStringLiteral("DONE"), QDate(2024, 3, 6), 1000);
    claim(QStringLiteral("EVEN"), QDate(2024, 3, 7), 1000);
    db().execute(QStringLiteral("UPDATE Medicare.tbMedPatient SET isRefunded = 1, RefundDate = ?, TotalRefunded = 200 "
                                "WHERE IDNum = 'DONE'"),
                 {QDateTime(QDate(2024, 4, 2), QTime(9, 0))});
    const QDateTime paid(QDate(2024, 3, 20), QTime(9, 0));
    db().execute(QStringLiteral("INSERT INTO Medicare.tbMedPayment (IdNum, ORNumber, PaymentOrder, DatePaid, Amount, Tax) "
                                "VALUES ('OVER', 'OR1', 1, ?, 1150, 0), ('DONE', 'OR1', 2, ?, 1200, 0), "
                                "('EVEN', 'OR1', 3, ?, 1000, 0)"),
                 {paid, paid, paid});
    const auto ids = [&](const char *kind, const char *basis, const char *from, const char *to) {
        db::Recordset rs = db().call(QStringLiteral("MedicRep_UnclaimedRefunds"),
                                     {QString::fromLatin1(from), QString::fromLatin1(to), QString::fromLatin1(kind),
                                      QString::fromLatin1(basis), QString()});
        QStringList out;
        for (; !rs.eof(); rs.moveNext())
            out << rs.text(QStringLiteral("IDNum")) + u' ' + fmt::numberText(rs.money(QStringLiteral("Excess")));
        return out;
    };
    // Both claims were paid on 20 March, and DONE still shows its full excess of 200 although that
    // amount has been refunded. The next call, with kind "U", leaves it out.
    EXPECT_EQ(ids("A", "P", "03/01/2024", "03/31/2024"), (QStringList{"DONE 200", "OVER 150"}));
    EXPECT_EQ(ids("U", "P", "03/01/2024", "03/31/2024"), QStringList{"OVER 150"});
    EXPECT_EQ(ids("P", "D", "03/06/2024", "03/06/2024"), QStringList{"DONE 200"});
    // The payment was in March and the refund on 2 April, so with kind "R" the period is matched
    // against the refund date even though the basis is "P".
    EXPECT_EQ(ids("R", "P", "04/01/2024", "04/30/2024"), QStringList{"DONE 200"});
    // EVEN was discharged on this day but paid exactly its claim, and a zero excess gives no row.
    EXPECT_TRUE(ids("A", "D", "03/07/2024", "03/07/2024").isEmpty());
}

} // namespace

CLAIMSDESK_ON_BOTH_ENGINES(ReportListProcedures);
