// The procedures the printed statements and forms run first: the patient's
// header of a statement, the discounts and HMO shares of a bill, the
// summarized statement's lines (split by case rate), the extra data of the
// claim form parts, the signature form's doctor rows and the logbook. On
// both engines, on a small claim whose figures are worked out by hand.
#include "platform/db/DbError.h"
#include "tests/support/TestDatabase.h"

#include <gtest/gtest.h>

using namespace cd;
using num::Currency;

namespace {

// Turns a decimal literal such as "66.67" into a Currency so that amounts are compared exactly,
// not as floating point.
Currency money(const QString &text)
{
    // The parse result is dereferenced without a check, so the text passed must be a well-formed
    // decimal number.
    return *Currency::fromDecimalText(text);
}

// Seeds one claim, '1001' of patient H1, before each test, and reads a user's prepared statement
// back as plain text. The procedures leave their results in tables, so a test calls them first and
// then queries what they stored. The seeded figures depend on one another: changing a charge, the
// insurer's share or the discount in SetUp changes the expected amounts in several tests below.
class StatementProceduresTest : public test::EngineTest {
protected:
    // The rows cover what the procedures join: hospital, patient, company, admission, claim
    // header, charges, computed benefits, doctors and HMO shares. Some gaps are deliberate test
    // cases, such as doctor D8, who is on the claim but has no row in tbcoDoctor.
    void SetUp() override
    {
        // The base fixture's set-up comes before db() is first used here.
        EngineTest::SetUp();
        db::Database &d = db();
        // Address1 is the text the statement's header is expected to return as HospAdd.
        d.execute(QStringLiteral("INSERT INTO Patient_Data.tbHospitalInfo (Company, Address1, ClientName) "
                                 "VALUES ('Bayanihan General Hospital', 'Calauan, Laguna', 'DEMO')"));
        // The birthday falls one day after the admission of May 1, 2024. The age at admission is
        // therefore 63, while at the discharge on May 4 it would already be 64, so the expected
        // Age tells which date was used.
        d.execute(QStringLiteral("INSERT INTO Patient_Data.tbMaster (hospnum, LastName, FirstName, MiddleName, BirthDate, "
                                 "HouseStreet, Barangay, Province, ZipCode) "
                                 "VALUES ('H1', 'CRUZ', 'JUAN', 'DELA', ?, '12 Rizal St.', 'Brgy. Mabini', 'Laguna', '4012')"),
                  {QDate(1960, 5, 2)});
        // Reached from the admission through the account number ACC-7; the patient header prints
        // the company's name.
        d.execute(QStringLiteral("INSERT INTO Patient_Data.tbCompany (AccountNum, Company) VALUES ('ACC-7', 'ACME Corp.')"));
        // The admission carries both times of day, since the header prints AdmTIME and DcrTIME
        // apart from the dates.
        d.execute(QStringLiteral("INSERT INTO Patient_Data.tbPatient (IDNum, HospNum, AdmDate, DcrDate, RoomID, AccountNum) "
                                 "VALUES ('1001', 'H1', ?, ?, 'W1-02', 'ACC-7')"),
                  {QDateTime(QDate(2024, 5, 1), QTime(8, 5)), QDateTime(QDate(2024, 5, 4), QTime(14, 30))});
        // The final diagnosis comes back as the header's Remarks.
        d.execute(QStringLiteral("INSERT INTO Patient_Data.tbPatientHistory (IDNum, FinalDiagnosis) VALUES ('1001', 'PNEUMONIA')"));
        // The claim header repeats the stay of the admission. The logbook test adds its patients
        // to this table alone, and the direct filing '3001D' has its dates nowhere else.
        d.execute(QStringLiteral("INSERT INTO Medicare.tbMedPatient (IDNum, HospNum, AdmDate, dcrdate, MemberType) "
                                 "VALUES ('1001', 'H1', ?, ?, '1')"),
                  {QDateTime(QDate(2024, 5, 1), QTime(8, 5)), QDateTime(QDate(2024, 5, 4), QTime(14, 30))});
        // Room 3 days at 1,000.00; drugs 2,000.00; laboratory 1,000.00; a
        // senior citizen's discount of 400.00; a doctor's fee of 3,000.00.
        for (const auto &[revenue, category] : std::vector<std::pair<const char *, const char *>>{
                 {"RA", "1"}, {"PH", "2"}, {"LB", "3"}, {"OR", "4"}, {"MD", nullptr}, {"CF", nullptr}})
            d.execute(QStringLiteral("INSERT INTO Build_File.tbcoRevenueCode (RevenueID, ItemName, PHICCategory) VALUES (?, ?, ?)"),
                      {QString::fromLatin1(revenue), QString::fromLatin1(revenue),
                       category ? QVariant(QString::fromLatin1(category)) : QVariant()});
        // Posts one charge line on claim 1001. The amount goes in as a Currency bound to the
        // statement, so no rounding of a double enters the figures.
        const auto line = [&](const char *revenue, const char *item, double quantity, const char *amount) {
            d.execute(QStringLiteral("INSERT INTO Billing.tbBillDailyBill (IDNum, RevenueID, ItemID, Quantity, Amount) "
                                     "VALUES ('1001', ?, ?, ?, ?)"),
                      {QString::fromLatin1(revenue), QString::fromLatin1(item), quantity,
                       QVariant::fromValue(money(QString::fromLatin1(amount)))});
        };
        // Three days for 3,000.00 give the 1,000.00 that the header test expects as RoomRate.
        line("RA", "WARD", 3, "3000");
        // The drugs are split over two items, 1,500.00 and 500.00, so a statement line has to add
        // up its category to reach 2,000.00. The HMO rows below name the same two items.
        line("PH", "P1", 10, "1500");
        line("PH", "P2", 5, "500");
        line("LB", "L1", 1, "1000");
        // MD has no PHICCategory, so this fee belongs to none of the category lines; the statement
        // shows doctors from tbMedDoctors instead.
        line("MD", "D9", 1, "3000");
        // A discount is a negative charge. Its revenue code CF has no category either, so it must
        // be spread over the categories by Medic_SaveDiscount.
        line("CF", "SC-20", 1, "-400");
        // The insurer pays 2,000.00 of the room, 1,000.00 of the drugs and
        // 1,000.00 of the laboratory: first case rate 3,000.00, second 1,000.00.
        d.execute(QStringLiteral("INSERT INTO Medicare.tbMedActual (IDNum, MedRoomBoard, MedDrug, MedOthers, MedOR, "
                                 "FirstICDRVSAmount, SecondICDRVSAmount, CaseType) "
                                 "VALUES ('1001', 2000, 1000, 1000, 0, 3000, 1000, 'O')"));
        // Only D9 and D7 have names. D8 is left out, which makes the statement fall back to his
        // code and the signature form leave name and number blank.
        d.execute(QStringLiteral("INSERT INTO Build_File.tbcoDoctor (DoctorID, LastName, FirstName, PhilHealthNum) "
                                 "VALUES ('D9', 'MERCADO', 'WILMA', '1826-6749760-0'), ('D7', 'REYES', 'ANA', '1111')"));
        // D9 and D7 both have number 1, and D8 has number 2. Sorting by number alone would put D7
        // before D8; the expected lists have both physicians (P) before the surgeon (S).
        d.execute(QStringLiteral("INSERT INTO Medicare.tbMedDoctors (IDNum, DocCode, doccount, DocType, actualPF, MedicarePF) "
                                 "VALUES ('1001', 'D9', '1', 'P', 3000, 2400), ('1001', 'D7', '1', 'S', 500, 400), "
                                 "('1001', 'D8', '2', 'P', 100, 0)"));
        // The two drug items add up to an HMO share of 300.00 on the drugs line, 250 and 50. The
        // 300.00 under MD belongs to doctor D9 through its ItemID.
        d.execute(QStringLiteral("INSERT INTO Billing.tbBillHMOChargesDetailed (IDNum, RevenueID, ItemID, HMO) "
                                 "VALUES ('1001', 'PH', 'P1', 250), ('1001', 'PH', 'P2', 50), ('1001', 'MD', 'D9', 300)"));
    }

    // One printed line, amounts kept as decimal text with four places, so a comparison also
    // catches a difference smaller than a centavo.
    struct Line {
        // The label of the line: a category's name, or "Professional Fee - " with the doctor's
        // name or code.
        QString particulars;
        // In the expected rows below, excess is what remains of actual after discount, phic and
        // hmo. First and second are the parts of phic by case rate, not further deductions.
        QString actual, discount, phic, first, second, hmo, excess;
        // Compares every member, which lets whole statements be checked with one EXPECT_EQ on
        // vectors.
        friend bool operator==(const Line &, const Line &) = default;
        // GoogleTest uses this to print a line when a comparison fails:
        // actual/discount/phic(first+second)/hmo/excess.
        friend std::ostream &operator<<(std::ostream &o, const Line &l)
        {
            return o << l.particulars.toStdString() << " " << l.actual.toStdString() << "/" << l.discount.toStdString()
                     << "/" << l.phic.toStdString() << "(" << l.first.toStdString() << "+" << l.second.toStdString()
                     << ")/" << l.hmo.toStdString() << "/" << l.excess.toStdString();
        }
    };

    // Reads the lines stored for claim 1001 and one user, in LineNumber order. The claim is fixed
    // in the query, so statements of other claims cannot be read with it. An empty vector means
    // nothing was prepared for that user.
    std::vector<Line> statement(const QString &user)
    {
        const db::Recordset rs = db().query(
            QStringLiteral("SELECT Particulars, ActualCharges, Discount, PHIC, FirstCaseRate, SecondCaseRate, HMO, Excess "
                           "FROM Billing.tbBillSOASummary WHERE IDNum = '1001' AND UserID = ? ORDER BY LineNumber"),
            {user});
        std::vector<Line> out;
        for (const auto &row : rs.rows()) {
            // Each row is wrapped in a recordset of its own, because text() and money() look a
            // column up by name on the current row.
            db::Recordset r(rs.columns(), {row});
            const auto m = [&](const char *c) { return r.money(QLatin1String(c)).toDecimalText(); };
            out.push_back({r.text(QStringLiteral("Particulars")), m("ActualCharges"), m("Discount"), m("PHIC"),
                           m("FirstCaseRate"), m("SecondCaseRate"), m("HMO"), m("Excess")});
        }
        return out;
    }
};

// Covers an even split, an uneven one and no discount at all, each time running the procedure
// again on the same claim.
TEST_P(StatementProceduresTest, DiscountSpreadsOverWhatTheInsurerDoesNotPay)
{
    // Left to pay: room 1,000.00, drugs 1,000.00, laboratory 0: the 400.00
    // discount falls half on each of the first two.
    db().call(QStringLiteral("Medicare..Medic_SaveDiscount"), {QStringLiteral("1001")});
    db::Recordset rs = db().query(QStringLiteral("SELECT Position, Amount FROM Medicare.tbMedSOADiscount "
                                                 "WHERE IDNum = '1001' ORDER BY Position"));
    // Two records, not three: the laboratory is fully paid by the insurer, so it takes no part of
    // the discount and gets no record.
    ASSERT_EQ(rs.recordCount(), 2);
    EXPECT_EQ(rs.text(QStringLiteral("Position")), QStringLiteral("1"));
    EXPECT_EQ(rs.money(QStringLiteral("Amount")), money(QStringLiteral("200")));
    rs.moveNext();
    EXPECT_EQ(rs.text(QStringLiteral("Position")), QStringLiteral("2"));
    EXPECT_EQ(rs.money(QStringLiteral("Amount")), money(QStringLiteral("200")));

    // Again, after the insurer's share changed: the record is replaced, and
    // a discount that does not divide evenly still adds up to the centavo.
    db().execute(QStringLiteral("UPDATE Medicare.tbMedActual SET MedRoomBoard = 1000, MedDrug = 2000, MedOthers = 0 "
                                "WHERE IDNum = '1001'"));
    // Now 2,000.00 of the room, nothing of the drugs and 1,000.00 of the laboratory are left to
    // pay. A discount of 100.00 divides 2 to 1, so 66.67 and 33.33, together exactly 100.00.
    db().execute(QStringLiteral("UPDATE Billing.tbBillDailyBill SET Amount = -100 WHERE RevenueID = 'CF'"));
    // Called without the database prefix this time; both spellings must reach the same procedure.
    db().call(QStringLiteral("Medic_SaveDiscount"), {QStringLiteral("1001")});
    rs = db().query(QStringLiteral("SELECT Position, Amount FROM Medicare.tbMedSOADiscount WHERE IDNum = '1001' "
                                   "ORDER BY Position"));
    ASSERT_EQ(rs.recordCount(), 2) << "room 2,000.00 and laboratory 1,000.00 are left to pay";
    EXPECT_EQ(rs.money(QStringLiteral("Amount")), money(QStringLiteral("66.67")));
    rs.moveNext();
    // The drugs' earlier record at position 2 is gone and the laboratory's position 3 has come in,
    // which shows that the old records were deleted, not merely updated.
    EXPECT_EQ(rs.text(QStringLiteral("Position")), QStringLiteral("3"));
    EXPECT_EQ(rs.money(QStringLiteral("Amount")), money(QStringLiteral("33.33")));

    // A bill without a discount records none.
    db().execute(QStringLiteral("DELETE FROM Billing.tbBillDailyBill WHERE RevenueID = 'CF'"));
    db().call(QStringLiteral("Medic_SaveDiscount"), {QStringLiteral("1001")});
    // Counts the whole table, so records left from the previous run would show here too.
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM Medicare.tbMedSOADiscount")).toInt(), 0);
}

// Follows one claim through the complete statement, a second user's shorter one, the split by case
// rate and a claim with a single case rate. The steps build on each other: later ones reuse E1's
// lines and the changed tbMedActual row.
TEST_P(StatementProceduresTest, SummarizedStatementLinesAndTheirExcess)
{
    // The discount and HMO records are made before the statement is loaded, whose Discount and HMO
    // columns are expected to show them.
    db().call(QStringLiteral("Medicare..Medic_SaveDiscount"), {QStringLiteral("1001")});
    db().call(QStringLiteral("Medicare..Medic_SaveHMO"), {QStringLiteral("1001")});
    // The claim number is sent with blanks around it. statement() looks for '1001', so the leading
    // blank must not end up in the stored lines.
    db().call(QStringLiteral("BILLING..sp_VORI_LoadSOA"),
              {QStringLiteral(" 1001 "), QString(), QStringLiteral("Y"), QStringLiteral("E1")});
    // Worked for the drugs: 2,000.00 less 200.00 discount, 1,000.00 insurer and 300.00 HMO leaves
    // 500.00. The case rate columns stay zero in the unsplit statement, and the operating room,
    // with no charge, has no line.
    const std::vector<Line> complete = {
        {"Room and Board", "3000.0000", "200.0000", "2000.0000", "0.0000", "0.0000", "0.0000", "800.0000"},
        {"Drugs and Medicines", "2000.0000", "200.0000", "1000.0000", "0.0000", "0.0000", "300.0000", "500.0000"},
        {"X-Ray, Laboratory and Others", "1000.0000", "0.0000", "1000.0000", "0.0000", "0.0000", "0.0000", "0.0000"},
        {"Professional Fee - MERCADO, WILMA", "3000.0000", "0.0000", "2400.0000", "0.0000", "0.0000", "300.0000",
         "300.0000"},
        {"Professional Fee - D8", "100.0000", "0.0000", "0.0000", "0.0000", "0.0000", "0.0000", "100.0000"},
        {"Professional Fee - REYES, ANA", "500.0000", "0.0000", "400.0000", "0.0000", "0.0000", "0.0000", "100.0000"},
    };
    EXPECT_EQ(statement(QStringLiteral("E1")), complete);

    // Another user's statement is apart; preparing again replaces the
    // user's lines; without "Y" the doctors' fees are left out.
    db().call(QStringLiteral("sp_VORI_LoadSOA"), {QStringLiteral("1001"), QString(), QStringLiteral("N"), QStringLiteral("E2")});
    // The second identical call would leave six lines for E2 if it added to the first instead of
    // replacing it.
    db().call(QStringLiteral("sp_VORI_LoadSOA"), {QStringLiteral("1001"), QString(), QStringLiteral("N"), QStringLiteral("E2")});
    // Without the doctors, exactly the first three lines remain, the categories.
    EXPECT_EQ(statement(QStringLiteral("E2")), std::vector<Line>(complete.begin(), complete.begin() + 3));
    EXPECT_EQ(statement(QStringLiteral("E1")).size(), complete.size());

    // Split by case rate, 3 to 1: each line's benefit is divided, and the
    // two parts add up to it to the centavo.
    db().execute(QStringLiteral("UPDATE Medicare.tbMedActual SET MedDrug = 1000.01 WHERE IDNum = '1001'"));
    // The rates are 3,000.00 and 1,000.00, so the first takes three quarters of each benefit:
    // 1,500.00 of the room's 2,000.00, and 1,800.00 of the first doctor's 2,400.00.
    db().call(QStringLiteral("BILLING..sp_VORI_LoadSOA_PHIC_SPLIT"),
              {QStringLiteral("1001"), QString(), QStringLiteral("Y"), QStringLiteral("E1")});
    const std::vector<Line> split = statement(QStringLiteral("E1"));
    // Stops the test here if lines are missing, since the checks below index into the vector.
    ASSERT_EQ(split.size(), complete.size());
    EXPECT_EQ(split[0].first, QStringLiteral("1500.0000"));
    EXPECT_EQ(split[0].second, QStringLiteral("500.0000"));
    EXPECT_EQ(split[1].phic, QStringLiteral("1000.0100"));
    // Three quarters of 1,000.01 is 750.0075, rounded to 750.01. The 250.00 left for the second
    // rate brings the sum back to 1,000.01.
    EXPECT_EQ(split[1].first, QStringLiteral("750.0100"));
    EXPECT_EQ(split[1].second, QStringLiteral("250.0000"));
    EXPECT_EQ(split[3].first, QStringLiteral("1800.0000"));
    EXPECT_EQ(split[3].second, QStringLiteral("600.0000"));
    db().call(QStringLiteral("sp_VORI_LoadSOA_PHIC_SPLIT_NewFormat_PNF"),
              {QStringLiteral("1001"), QString(), QStringLiteral("Y"), QStringLiteral("E1")});
    // The new format's procedure prepares the same lines as the plain split, replacing those
    // already stored for E1.
    EXPECT_EQ(statement(QStringLiteral("E1")), split);

    // Without a second case rate the whole benefit is the first's.
    db().execute(QStringLiteral("UPDATE Medicare.tbMedActual SET SecondICDRVSAmount = 0 WHERE IDNum = '1001'"));
    db().call(QStringLiteral("sp_VORI_LoadSOA_PHIC_SPLIT"), {QStringLiteral("1001"), QString(), QStringLiteral("N"), QStringLiteral("E1")});
    EXPECT_EQ(statement(QStringLiteral("E1"))[0].first, QStringLiteral("2000.0000"));
    EXPECT_EQ(statement(QStringLiteral("E1"))[0].second, QStringLiteral("0.0000"));
}

// Each doctor row prints its own line, in the rows' numbers' order ("2"
// before "10"), with the doctor's name whatever blank his code was stored
// with; the HMO's share of a doctor's fee is his once, on his first line.
TEST_P(StatementProceduresTest, EachDoctorRowItsOwnLineAndTheHMOShareOnce)
{
    // The code now ends in a blank on the claim but not in tbcoDoctor nor in the HMO rows, so name
    // and HMO share are found only if the blank is ignored.
    db().execute(QStringLiteral("UPDATE Medicare.tbMedDoctors SET DocCode = 'D9 ' WHERE DocCode = 'D9'"));
    // Row numbers are stored as text, where "10" sorts before "2"; this row must still come after
    // D8's. It also puts D9 on the claim twice.
    db().execute(QStringLiteral("INSERT INTO Medicare.tbMedDoctors (IDNum, DocCode, doccount, DocType, actualPF, MedicarePF) "
                                "VALUES ('1001', 'D9', '10', 'P', 1000, 600)"));
    db().call(QStringLiteral("Medicare..Medic_SaveDiscount"), {QStringLiteral("1001")});
    db().call(QStringLiteral("Medicare..Medic_SaveHMO"), {QStringLiteral("1001")});
    db().call(QStringLiteral("BILLING..sp_VORI_LoadSOA"),
              {QStringLiteral("1001"), QString(), QStringLiteral("Y"), QStringLiteral("E1")});
    const std::vector<Line> lines = statement(QStringLiteral("E1"));
    // Three category lines and four doctor rows. The size is asserted first because the comparison
    // below starts at the fourth line.
    ASSERT_EQ(lines.size(), 7u);
    // D9's first line leaves 3,000.00 - 2,400.00 - 300.00 = 300.00. His second leaves 1,000.00 -
    // 600.00 = 400.00; it would be 100.00 if the HMO share were taken again.
    const std::vector<Line> doctors = {
        {"Professional Fee - MERCADO, WILMA", "3000.0000", "0.0000", "2400.0000", "0.0000", "0.0000", "300.0000",
         "300.0000"},
        {"Professional Fee - D8", "100.0000", "0.0000", "0.0000", "0.0000", "0.0000", "0.0000", "100.0000"},
        {"Professional Fee - MERCADO, WILMA", "1000.0000", "0.0000", "600.0000", "0.0000", "0.0000", "0.0000",
         "400.0000"},
        {"Professional Fee - REYES, ANA", "500.0000", "0.0000", "400.0000", "0.0000", "0.0000", "0.0000", "100.0000"},
    };
    EXPECT_EQ(std::vector<Line>(lines.begin() + 3, lines.end()), doctors);
    // The statement's physician: the first by number, named.
    const db::Recordset header =
        db().call(QStringLiteral("Patient_Data..sp_adm_loadoutpatient_phic"), {QStringLiteral("1001")});
    // The code is expected without the blank it was stored with.
    EXPECT_EQ(header.text(QStringLiteral("doctorID1")), QStringLiteral("D9"));
    EXPECT_EQ(header.text(QStringLiteral("Doctor")), QStringLiteral("MERCADO, WILMA"));
}

// Checks two header procedures on the seeded admission, then the fallbacks: a claim header without
// an admission, an unknown claim, and an admission without a computation.
TEST_P(StatementProceduresTest, PatientHeaderOfAStatement)
{
    db::Recordset rs = db().call(QStringLiteral("Patient_Data..sp_adm_loadoutpatient_phic"), {QStringLiteral("1001")});
    ASSERT_EQ(rs.recordCount(), 1);
    // Each entry is column=expected text. This procedure returns dates, times and the room rate
    // already formatted, so they are compared as strings; the address is expected as its four
    // parts joined with commas.
    const QStringList texts = {"AccountNum=ACC-7", "Age=63", "PatientName=CRUZ, JUAN DELA",
                               "Address=12 Rizal St., Brgy. Mabini, Laguna, 4012", "Company=ACME Corp.", "HospNum=H1",
                               "AdmDate=05/01/2024", "DCRDate=05/04/2024", "RoomID=W1-02", "RoomRate=1,000.00",
                               "AdmTIME=08:05 AM", "DcrTIME=02:30 PM", "Remarks=PNEUMONIA", "Doctor=MERCADO, WILMA",
                               "CaseType=O", "Room=W1-02", "doctorID1=D9"};
    for (const QString &t : texts) {
        const QString column = t.section(u'=', 0, 0);
        // Section 1 without an end takes everything after the first equals sign, so an expected
        // value may itself contain one.
        EXPECT_EQ(rs.value(column).toString(), t.section(u'=', 1)) << column.toStdString();
    }
    EXPECT_TRUE(rs.isNull(QStringLiteral("creditlimit")));

    rs = db().call(QStringLiteral("Medicare..Medic_GetPatientInfoForSOA"), {QStringLiteral("1001")});
    ASSERT_EQ(rs.recordCount(), 1);
    EXPECT_EQ(rs.text(QStringLiteral("HospAdd")), QStringLiteral("Calauan, Laguna"));
    EXPECT_EQ(rs.text(QStringLiteral("Room")), QStringLiteral("W1-02"));
    // The expected date is taken from the database server's clock, not the test machine's, as the
    // two may differ.
    EXPECT_EQ(rs.text(QStringLiteral("BillingDate")), db().serverNow().date().toString(QStringLiteral("MM/dd/yyyy")));
    // Goes over all the columns by index, so a column added to the procedure later is held to the
    // same rule.
    for (int i = 0; i < rs.fieldCount(); ++i)
        EXPECT_FALSE(rs.isNull(rs.fieldName(i))) << "no NULL column: " << rs.fieldName(i).toStdString();

    // A direct filing reads its claim header; an unknown claim has no row.
    db().execute(QStringLiteral("INSERT INTO Medicare.tbMedPatient (IDNum, HospNum, AdmDate) VALUES ('3001D', 'H1', ?)"),
                 {QDateTime(QDate(2024, 6, 1), QTime(9, 0))});
    // '3001D' was added to tbMedPatient only, so its admission date can come from the claim header
    // alone. It has no discharge, which reads as an empty text.
    rs = db().call(QStringLiteral("sp_adm_loadoutpatient_phic"), {QStringLiteral("3001D")});
    ASSERT_EQ(rs.recordCount(), 1);
    EXPECT_EQ(rs.text(QStringLiteral("AdmDate")), QStringLiteral("06/01/2024"));
    EXPECT_EQ(rs.text(QStringLiteral("DCRDate")), QString());
    EXPECT_TRUE(db().call(QStringLiteral("sp_adm_loadoutpatient_phic"), {QStringLiteral("9999")}).isEmpty());
    EXPECT_TRUE(db().call(QStringLiteral("Medic_GetPatientInfoForSOA"), {QStringLiteral("9999")}).isEmpty());

    // Not computed yet: the statement names the admission's attending doctor.
    db().execute(QStringLiteral("INSERT INTO Patient_Data.tbPatient (IDNum, HospNum, AdmDate, AttendingDoctor) "
                                "VALUES ('1003', 'H1', ?, 'D9')"),
                 {QDateTime(QDate(2024, 6, 1), QTime(9, 0))});
    // '1003' has an admission but neither computed amounts nor doctor rows, so the doctor's name
    // has to be looked up from AttendingDoctor.
    rs = db().call(QStringLiteral("sp_adm_loadoutpatient_phic"), {QStringLiteral("1003")});
    ASSERT_EQ(rs.recordCount(), 1);
    EXPECT_EQ(rs.text(QStringLiteral("Doctor")), QStringLiteral("MERCADO, WILMA"));
    EXPECT_EQ(rs.text(QStringLiteral("doctorID1")), QStringLiteral("D9"));
}

// Unlike the patient header, this procedure returns the two dates as date-time values and adds the
// stay as one ready text.
TEST_P(StatementProceduresTest, ExtraDataOfTheClaimFormParts)
{
    db::Recordset rs = db().call(QStringLiteral("Medicare..MedicRep_AddInfo_Part34"), {QStringLiteral("1001")});
    ASSERT_EQ(rs.recordCount(), 1);
    EXPECT_EQ(rs.text(QStringLiteral("Confinement")), QStringLiteral("05/01/2024 - 05/04/2024"));
    EXPECT_EQ(rs.text(QStringLiteral("AccountNumber")), QStringLiteral("ACC-7"));
    EXPECT_EQ(rs.dateTime(QStringLiteral("AdmDate")), QDateTime(QDate(2024, 5, 1), QTime(8, 5)));
    EXPECT_EQ(rs.dateTime(QStringLiteral("DCRDate")), QDateTime(QDate(2024, 5, 4), QTime(14, 30)));
    // A patient still confined: the admission alone, no discharge.
    db().execute(QStringLiteral("INSERT INTO Patient_Data.tbPatient (IDNum, HospNum, AdmDate) VALUES ('1002', 'H1', ?)"),
                 {QDateTime(QDate(2024, 6, 1), QTime(7, 0))});
    rs = db().call(QStringLiteral("MedicRep_AddInfo_Part34"), {QStringLiteral("1002")});
    // The separator is dropped together with the missing discharge, not left hanging after the
    // date.
    EXPECT_EQ(rs.text(QStringLiteral("Confinement")), QStringLiteral("06/01/2024"));
    EXPECT_TRUE(rs.isNull(QStringLiteral("DCRDate")));
    // An admission without an account gives NULL here, not an empty text.
    EXPECT_TRUE(rs.isNull(QStringLiteral("AccountNumber")));
    EXPECT_TRUE(db().call(QStringLiteral("MedicRep_AddInfo_Part34"), {QStringLiteral("9999")}).isEmpty());
}

// The signature form's pages ask for positions 1-3, 4-6, ... over all the
// claim's doctors with a fee: they are numbered in the claim's doctor order
// (by rank, then physician, surgeon, cardiologist, anesthesiologist), not
// within their role; a doctor without a fee is left out, as the pages are
// counted without it.
TEST_P(StatementProceduresTest, SignatureFormDoctorsNumberedInTheClaimsOrder)
{
    // Fills the dump for one claim and user, then returns its rows as "position type code name
    // number fee". Every call runs the procedure anew, so calling it twice is itself the test of
    // replacement.
    const auto dumped = [&](const QString &idNum, const QString &user) {
        db().call(QStringLiteral("Medicare..Medic_InsertDocDumpTable"), {idNum, user});
        const db::Recordset rs = db().query(QStringLiteral("SELECT Position, DocType, DocCode, DoctorName, PHICNumber, "
                                                           "MedicarePF FROM Medicare.Medic_DumpDoctors "
                                                           "WHERE IDNum = ? AND UserID = ? ORDER BY Position"),
                                            {idNum, user});
        QStringList rows;
        for (const auto &row : rs.rows()) {
            db::Recordset r(rs.columns(), {row});
            // The position is filled in first and the five texts together in one call, so a
            // percent sign within a name is not taken for a placeholder.
            rows << QStringLiteral("%1 %2 %3 %4 %5 %6")
                        .arg(r.integer(QStringLiteral("Position")))
                        .arg(r.text(QStringLiteral("DocType")), r.text(QStringLiteral("DocCode")),
                             r.text(QStringLiteral("DoctorName")), r.text(QStringLiteral("PHICNumber")),
                             r.money(QStringLiteral("MedicarePF")).toDecimalText());
        }
        return rows;
    };
    // Again for the same user: the rows are replaced, and another user's stay.
    dumped(QStringLiteral("1001"), QStringLiteral("U7"));
    // D7 is number 3 although he is the only surgeon. D8 stays in with a benefit of 0.0000, as his
    // actual fee is 100; his empty name and number leave three blanks in a row.
    EXPECT_EQ(dumped(QStringLiteral("1001"), QStringLiteral("U7")),
              (QStringList{"1 P D9 MERCADO, WILMA 1826-6749760-0 2400.0000", "2 P D8   0.0000",
                           "3 S D7 REYES, ANA 1111 400.0000"}));
    EXPECT_EQ(dumped(QStringLiteral("1001"), QStringLiteral("U8")).size(), 3);
    // Still three rows for U7: his two runs did not add up to six, and U8's run did not remove
    // them.
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM Medicare.Medic_DumpDoctors WHERE UserID = 'U7'")).toInt(), 3);

    // Doctors listed on the claim in no order: the claim's order of roles
    // and ranks; a role's two doctors by their row on the claim; a doctor
    // the clerk gave no role after the others; no fee (nor a fraction of a
    // centavo), no row.
    const struct {
        // The doctor's code, his row number on the claim and his role; a 2 after the letter is the
        // second rank.
        const char *code, *row, *type;
        // Stored as actualPF, the fee that decides whether the doctor is listed; MedicarePF is not
        // set for these rows.
        double fee;
    } listed[] = {{"A2", "1", "A2", 100}, {"S1", "2", "S", 100},  {"NR", "3", "", 100},  {"P2", "4", "p2", 100},
                  {"C1", "5", "C", 100},  {"A1", "6", "A", 100},  {"P1", "7", "P", 100}, {"P0", "8", "P", 0},
                  {"S2", "9", "S2", 100}, {"PB", "10", "P", 100}, {"XX", "11", "X", 100}, {"PZ", "12", "P", 0.004}};
    // Twelve doctors go in and ten come out: P0 has no fee, and the 0.004 of PZ rounds to nothing.
    // P1 on row 7 must precede PB on row 10, which a comparison as text would reverse.
    for (const auto &d : listed)
        db().execute(QStringLiteral("INSERT INTO Medicare.tbMedDoctors (IDNum, DocCode, doccount, DocType, actualPF) "
                                    "VALUES ('1002', ?, ?, ?, ?)"),
                     {QString::fromLatin1(d.code), QString::fromLatin1(d.row), QString::fromLatin1(d.type), d.fee});
    QStringList order;
    for (const QString &row : dumped(QStringLiteral("1002"), QStringLiteral("U7")))
        order << row.section(u' ', 0, 2);
    // All of the first rank come before the second: P, S, C, A, then P2, S2, A2. The role entered
    // as "p2" is expected in capitals.
    EXPECT_EQ(order, (QStringList{"1 P P1", "2 P PB", "3 S S1", "4 C C1", "5 A A1", "6 P2 P2", "7 S2 S2", "8 A2 A2",
                                  "9  NR", "10 X XX"}));
}

TEST_P(StatementProceduresTest, LogbookOfThePeriod)
{
    // '1003' was admitted in April and discharged late on May 31, '1004' admitted in May and
    // discharged ten minutes into June. Together they show that the discharge decides the period,
    // not the admission.
    db().execute(QStringLiteral("INSERT INTO Medicare.tbMedPatient (IDNum, HospNum, AdmDate, dcrdate, MemberType) VALUES "
                                "('1003', 'H1', ?, ?, '2'), ('1004', 'H1', ?, ?, '2'), ('1005', 'H1', ?, NULL, '2')"),
                 {QDateTime(QDate(2024, 4, 28), QTime(8, 0)), QDateTime(QDate(2024, 5, 31), QTime(23, 30)),
                  QDateTime(QDate(2024, 5, 20), QTime(8, 0)), QDateTime(QDate(2024, 6, 1), QTime(0, 10)),
                  QDateTime(QDate(2024, 5, 20), QTime(8, 0))});
    db().call(QStringLiteral("MedicRep_LogBook"), {QStringLiteral("05/01/2024"), QStringLiteral("05/31/2024"), QStringLiteral("E1")});
    const db::Recordset rs = db().query(QStringLiteral("SELECT EntryNumber, IDNum, PatientName, MemberType FROM Medicare.Medic_LogBook "
                                                       "WHERE UserID = 'E1' ORDER BY EntryNumber"));
    QStringList rows;
    // Reads the cells by their place in the SELECT above: entry number, claim and patient's name.
    for (const auto &row : rs.rows())
        rows << row[0].toString() + u' ' + row[1].toString() + u' ' + row[2].toString();
    // The last day counts to its end; June 1st and the patient still
    // confined do not.
    EXPECT_EQ(rows, (QStringList{"1 1001 CRUZ, JUAN DELA", "2 1003 CRUZ, JUAN DELA"}));
    // Again for another period: the user's logbook is replaced.
    db().call(QStringLiteral("MedicRep_LogBook"), {QStringLiteral("06/01/2024"), QStringLiteral("06/30/2024"), QStringLiteral("E1")});
    // '1004' is the only discharge in June. Had the May entries stayed, the smallest claim number
    // would still be '1001'.
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT MIN(IDNum) FROM Medicare.Medic_LogBook WHERE UserID = 'E1'")).toString(),
              QStringLiteral("1004"));
    // A period that is not a date must raise an error, not produce an empty logbook.
    EXPECT_THROW(db().call(QStringLiteral("MedicRep_LogBook"), {QStringLiteral("May"), QStringLiteral("06/30/2024"),
                                                               QStringLiteral("E1")}),
                 db::DbError);
}

} // namespace

// TEST_P only defines the tests; they run once the suite is instantiated, which this does for each
// engine.
CLAIMSDESK_ON_BOTH_ENGINES(StatementProceduresTest);
