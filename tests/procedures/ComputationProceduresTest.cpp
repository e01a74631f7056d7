// The server procedures of the case-rate computation windows, on small
// fixtures, on both engines.
#include "computation/ComputationSaveParts.h"
#include "platform/fmt/Format.h"
#include "tests/coding/CodingFixtures.h"
#include "tests/support/TestDatabase.h"

#include <gtest/gtest.h>

#include <vector>

using namespace cd;
using namespace cd::test;

namespace {

// Builds small patient histories and claims, runs the procedures behind the computation windows
// and checks the prices, dates, day counts and rows they return. Stays come from admission(),
// out-patient visits with their claim row from visit(), and what a computation paid from paid();
// the tests combine these by the patient's number and the stay's key. Many fixtures hold near
// misses, such as an unpaid stay or another patient's visit, dated so that counting one would
// change the expected result. Several keys are passed with blanks around them, which the
// procedures must ignore.
class ComputationProcedures : public EngineTest {
protected:
    db::Recordset call(const char *name, const db::Params &args) { return db().call(QString::fromLatin1(name), args); }
    // Amounts are compared as formatted text, so 2500.25 must match digit for digit and a whole
    // amount shows no decimals.
    QString money(const db::Recordset &rs, const char *column) { return fmt::numberText(rs.money(QString::fromLatin1(column))); }
    // Without a discharge date the column is stored as NULL, which means still confined. Unlike
    // visit(), this writes no claim row; a test that needs one inserts it itself.
    void admission(const char *id, const char *hosp, const QVariant &adm, const QVariant &dcr = {})
    {
        db().execute(QStringLiteral("INSERT INTO Patient_Data.tbPatient (IDNum, HospNum, AdmDate, DcrDate) VALUES (?, ?, ?, ?)"),
                     {QString::fromLatin1(id), QString::fromLatin1(hosp), adm, dcr});
    }
    // Writes both the visit and its claim row. The kind sets one mark: hemo and chemo a flag, er
    // an emergency number; left out, the visit is a plain one.
    void visit(const char *id, const char *hosp, const QVariant &on, const char *kind = "")
    {
        const QString k = QString::fromLatin1(kind);
        // Discharge is set three hours after arrival, so a visit from at(), 8:00 to 11:00, begins
        // and ends on the same day. A NULL arrival gives a NULL discharge.
        db().execute(QStringLiteral("INSERT INTO Patient_Data.tbOutPatient (IDNum, HospNum, AdmDate, DcrDate, ishemodialysis, "
                                    "IsChemo, ERNum) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                     {QString::fromLatin1(id), QString::fromLatin1(hosp), on,
                      on.isNull() ? QVariant() : QVariant(on.toDateTime().addSecs(3 * 3600)), k == u"hemo", k == u"chemo",
                      k == u"er" ? QVariant(QStringLiteral("ER-1")) : QVariant()});
        db().execute(QStringLiteral("INSERT INTO Medicare.tbMedPatient (IDNum, HospNum, AdmDate, MemberType) VALUES (?, ?, ?, '1')"),
                     {QString::fromLatin1(id), QString::fromLatin1(hosp), on});
    }
    // Puts the whole payment under drugs. A value of 0 still leaves a computation row, which makes
    // a stay that was computed but not paid.
    void paid(const char *id, double drugs)
    {
        db().execute(QStringLiteral("INSERT INTO Medicare.tbMedActual (IDNum, MedRoomBoard, MedDrug, MedOthers, MedOR) "
                                    "VALUES (?, 0, ?, 0, 0)"),
                     {QString::fromLatin1(id), drugs});
    }
};

QDateTime at(int y, int m, int d) { return QDateTime(QDate(y, m, d), QTime(8, 0)); }

} // namespace

// Each case rate priced as the lookup and a saved computation show it: the
// first at its amount less its fee, the second by its percentages (of its
// hospital amount and fee at 100), each times its multiplier; the hospital
// share of both in MedRoomBoard, so that a price is the sum of the four.
TEST_P(ComputationProcedures, CaseRatesPricedAsTheLookupShowsThem)
{
    package(db(), {"31", "PNEUMONIA I", 15000, 4500, 10500, 50, 50, true, true, true});
    package(db(), {"60", "HEMODIALYSIS", 2600, 350, 2250, 100, 100, true, true, true});
    package(db(), {"70", "WITHDRAWN", 12000, 3600, 8400, 50, 50, false, true, true});
    package(db(), {"80", "NEW SCHEDULE", 5000, 1000, 4000, 50, 50, true, false, true});
    // Older rows pad some IDs with a blank; one stored twice so names none.
    package(db(), {"45 ", "PADDED", 8000, 2400, 5600, 50, 50, true, true, true});
    package(db(), {"46", "TWIN", 8000, 2400, 5600, 50, 50, true, true, true});
    package(db(), {"46 ", "PADDED TWIN", 9000, 2700, 6300, 50, 50, true, true, true});
    // The arguments are the first and second case rate, then the multiplier of each. A 1 in place
    // of a rate's ID means that there is none.
    struct Case {
        const char *what;
        db::Params args;
        const char *amount, *pf, *hospital;
    };
    // Rate 31 as the second takes 50 percent of 15000 twice, 7500 for the fee and 7500 for the
    // hospital. Rate 60 stands at 100 percent, where doing the same would count 2600 twice, so its
    // own parts are used: three times 350 and 2250 gives 1050 and 6750, together 7800. With both,
    // the parts add up: 4500 + 350 = 4850 and 10500 + 2250 = 12750.
    const Case cases[] = {
        {"first alone", {"31", "1", "1", "1"}, "15000", "4500", "10500"},
        {"first twice", {"31", "1", "2", "1"}, "30000", "9000", "21000"},
        {"second by its percentages", {"1", "31", "1", "1"}, "15000", "7500", "7500"},
        {"second at 100 takes the hospital amount and fee", {"1", "60", "1", "3"}, "7800", "1050", "6750"},
        {"both", {"31", "60", "1", "1"}, "17600", "4850", "12750"},
        {"a withdrawn or older package has no price", {"70", "80", "1", "1"}, "0", "0", "0"},
        {"none", {"1", "1", "1", "1"}, "0", "0", "0"},
        {"a multiplier that is no number counts once", {"31", "1", "", "1"}, "15000", "4500", "10500"},
        {"an ID read blanks aside", {"45", " 31 ", "1", "1"}, "23000", "9900", "13100"},
        {"an ID stored twice has no price", {"46", "46 ", "1", "1"}, "0", "0", "0"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const db::Recordset rs = call("Medicare..Medic_CaseRateComputation", c.args);
        // One row is expected even where nothing can be priced; its amounts are then 0.
        ASSERT_EQ(rs.recordCount(), 1);
        EXPECT_EQ(money(rs, "Amount"), QString::fromLatin1(c.amount));
        EXPECT_EQ(money(rs, "PF"), QString::fromLatin1(c.pf));
        EXPECT_EQ(money(rs, "MedRoomBoard"), QString::fromLatin1(c.hospital));
        // The three texts are joined, not added: 000 means that each of them reads 0.
        EXPECT_EQ(money(rs, "MedDrugs") + money(rs, "MedOthers") + money(rs, "MedOR"), QStringLiteral("000"));
    }
}

// The bill closes at discharge; a claim is filed within 60 days of it.
TEST_P(ComputationProcedures, BillingDateAgainstTheFilingLimit)
{
    // The dates are built from the server's clock, not this machine's, because the procedure's
    // ServerDate is checked against them.
    const QDate today = db().serverNow().date();
    // Discharged 61 days ago, one day past the limit. The time 15:30 must be dropped, as
    // BillingDate is expected at midnight.
    admission("1001", "H1", at(2024, 1, 1), QDateTime(today.addDays(-61), QTime(15, 30)));
    admission("1002", "H1", at(2024, 1, 1));
    db().execute(QStringLiteral("INSERT INTO Patient_Data.tbOutPatient (IDNum, HospNum, AdmDate, DcrDate) VALUES ('5001B', "
                                "'H1', ?, ?)"),
                 {at(2024, 1, 1), QDateTime(today, QTime(9, 0))});
    const db::Recordset late = call("Medicare..Medic_GetBillingDateAndSysDate", {" 1001 "});
    ASSERT_EQ(late.recordCount(), 1);
    EXPECT_EQ(late.dateTime(QStringLiteral("BillingDate")), QDateTime(today.addDays(-61), QTime(0, 0)));
    // ServerDate is not today but today less 60 days, the oldest billing date still in time. Here
    // BillingDate falls one day before it, so the claim is late.
    EXPECT_EQ(late.dateTime(QStringLiteral("ServerDate")), QDateTime(today.addDays(-60), QTime(0, 0)));
    // A stay without a discharge still has its row, with a NULL date, whereas the unknown key 9999
    // below gives no row.
    EXPECT_TRUE(call("Medicare..Medic_GetBillingDateAndSysDate", {"1002"}).isNull(QStringLiteral("BillingDate")))
        << "still confined";
    EXPECT_EQ(call("Medicare..Medic_GetBillingDateAndSysDate", {"5001B"}).dateTime(QStringLiteral("BillingDate")).date(), today);
    EXPECT_TRUE(call("Medicare..Medic_GetBillingDateAndSysDate", {"9999"}).isEmpty());
    // The out-patient window's: a visit's bill alone.
    const db::Recordset visit = call("Medicare..Medic_GetBillingDateAndSysDateOP", {"5001B "});
    ASSERT_EQ(visit.recordCount(), 1);
    EXPECT_EQ(visit.dateTime(QStringLiteral("BillingDate")).date(), today);
    EXPECT_EQ(visit.dateTime(QStringLiteral("ServerDate")).date(), today.addDays(-60));
    EXPECT_TRUE(call("Medicare..Medic_GetBillingDateAndSysDateOP", {"1001"}).isEmpty()) << "an admission is no visit";
}

TEST_P(ComputationProcedures, DaysFromTheLatestEarlierPaidStay)
{
    // The count for 1003 runs from the discharge of 1001 on 10 January to the admission on 4
    // March: 21 + 29 + 4 = 54 days, 2024 being a leap year. The stay 1002 is nearer but paid
    // nothing; counting it would give 30.
    admission("1001", "H1", at(2024, 1, 5), at(2024, 1, 10));
    admission("1002", "H1", at(2024, 2, 1), at(2024, 2, 3));
    admission("1003", "H1", at(2024, 3, 4));
    admission("2001", "H2", at(2024, 3, 1));
    paid("1001", 500);
    paid("1002", 0); // not paid
    paid("1003", 900);
    const db::Recordset rs = call("Medicare..Medic_GetConfinedDaysDiffer", {"H1", "1003"});
    ASSERT_EQ(rs.recordCount(), 1);
    EXPECT_EQ(rs.integer(QStringLiteral("DaysDiffer")), 54) << "from the discharge of 1001";
    EXPECT_TRUE(call("Medicare..Medic_GetConfinedDaysDiffer", {"H1", "1001"}).isEmpty()) << "nothing earlier";
    EXPECT_TRUE(call("Medicare..Medic_GetConfinedDaysDiffer", {"H2", "2001"}).isEmpty());
    // Both the patient and the stay exist but do not belong together, so nothing may be returned.
    EXPECT_TRUE(call("Medicare..Medic_GetConfinedDaysDiffer", {"H2", "1003"}).isEmpty()) << "another patient's stay";
}

// Days since the patient's latest earlier computed visit: its drugs, others
// and O.R. paid, room and board not counted.
TEST_P(ComputationProcedures, DaysFromTheLatestEarlierComputedVisit)
{
    // For 5004B the count starts at 5002B: 15 January to 4 March is 16 + 29 + 4 = 49 days. Each
    // nearer entry must be passed over, or the result would drop: 5003B would give 32, 5006B 23
    // and the discharge of admission 1001 8.
    visit("5001B", "H1", at(2023, 12, 20));
    visit("5002B", "H1", at(2024, 1, 15));
    visit("5003B", "H1", at(2024, 2, 1));
    visit("5004B", "H1", at(2024, 3, 4));
    visit("5006B", "H1", at(2024, 2, 10)); // paid a fraction of a centavo: not a paid visit
    visit("6001B", "H2", at(2024, 3, 1));
    admission("1001", "H1", at(2024, 2, 20), at(2024, 2, 25));
    paid("5001B", 500);
    paid("5002B", 800);
    paid("5006B", 0.004);
    db().execute(QStringLiteral("INSERT INTO Medicare.tbMedActual (IDNum, MedRoomBoard, MedDrug, MedOthers, MedOR) "
                                "VALUES ('5003B', 900, 0, 0, 0)")); // room and board only: not a paid visit
    paid("1001", 700);                                                // an admission: not a visit
    struct Case {
        const char *what, *hosp, *key;
        int days; // -1: no row
    };
    // The second case runs from 20 December to 15 January, 11 + 15 = 26 days, so the year's end
    // must not cut off the search.
    const Case cases[] = {
        {"from the latest paid visit", "H1", "5004B", 49},
        {"across the new year", "H1", "5002B", 26},
        {"the first visit", "H1", "5001B", -1},
        {"another patient", "H2", "6001B", -1},
        {"a visit of another patient's number", "H2", "5004B", -1},
        {"an admission's key", "H1", "1001", -1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const db::Recordset rs = call("Medicare..Medic_GetOPConfinedDaysDiffer", {c.hosp, c.key});
        // No earlier paid visit means no row at all, not a row with 0 days; the checks after this
        // need a row, hence the continue.
        if (c.days < 0) {
            EXPECT_TRUE(rs.isEmpty());
            continue;
        }
        ASSERT_EQ(rs.recordCount(), 1);
        EXPECT_EQ(rs.integer(QStringLiteral("DaysDiffer")), c.days);
    }
}

// The out-patient benefits list: the patient's earlier computed visits of
// the visit's year and of the 90 days before it, with their kinds.
TEST_P(ComputationProcedures, VisitHistoryOfTheOutPatientBenefitsList)
{
    // The listed visit is of 5 March 2024, so the 90 days before it reach back to 6 December 2023.
    // The visit of 15 December is therefore in although it belongs to last year, and the one of 1
    // October is out.
    visit("5001B", "H1", at(2023, 10, 1));           // more than 90 days before
    visit("5002B", "H1", at(2023, 12, 15), "hemo");  // 81 days before, last year
    visit("5003B", "H1", at(2024, 1, 20), "er");
    visit("5004B", "H1", at(2024, 2, 10), "chemo");  // not computed
    visit("5007B", "H1", at(2024, 2, 20));           // a share of a fraction of a centavo: none
    visit("5005B", "H1", at(2024, 3, 5));            // the visit itself
    visit("5006B", "H1", at(2024, 4, 1));            // later
    visit("6001B", "H2", at(2024, 2, 1));            // another patient
    admission("1001", "H1", at(2024, 2, 1), at(2024, 2, 3));
    // Gives the admission the same claim row a visit gets, so that it is left out for being an
    // admission and not for lacking a claim.
    db().execute(QStringLiteral("INSERT INTO Medicare.tbMedPatient (IDNum, HospNum, AdmDate, MemberType) "
                                "VALUES ('1001', 'H1', ?, '1')"),
                 {at(2024, 2, 1)});
    // 5004B is missing here on purpose and so has no computation row; 5007B follows with an amount
    // that rounds to 0.00.
    for (const char *id : {"5001B", "5002B", "5003B", "5005B", "5006B", "6001B", "1001"})
        paid(id, 250);
    paid("5007B", 0.004);
    const db::Recordset rs = call("Medicare..Medic_GetBenefitsListOP", {"H1", "5005B"});
    ASSERT_EQ(rs.fieldCount(), 8);
    QStringList keys, kinds;
    // Cells are read by position: the visit's key is the first of the eight columns and its kind
    // the last.
    for (const db::Row &r : rs.rows()) {
        keys << r.value(0).toString();
        kinds << r.value(7).toString();
    }
    EXPECT_EQ(keys, (QStringList{"5002B", "5003B"}));
    EXPECT_EQ(kinds, (QStringList{"HEMODIALYSIS", "ER"}));
    // Read from the first row, 5002B. Both dates are equal because the visit ended the day it
    // began, and such a visit counts as 1 day, not 0.
    EXPECT_EQ(rs.text(QStringLiteral("Confinement")), QStringLiteral("12/15/2023 - 12/15/2023"));
    EXPECT_EQ(rs.number(QStringLiteral("Drugs")), 250);
    EXPECT_EQ(rs.integer(QStringLiteral("Days")), 1);
    EXPECT_TRUE(call("Medicare..Medic_GetBenefitsListOP", {"H2", "6001B"}).isEmpty());
}

TEST_P(ComputationProcedures, AutomaticRelativeValueOfTheClaim)
{
    // The code can come from two places. 1001 has it on the claim alone; 1002 has 11111 on the
    // claim and 44970 on the computation, which wins; 1003 has none.
    db().execute(QStringLiteral("INSERT INTO Medicare.tbMedPatient (IDNum, RVS) VALUES ('1001', '47562'), ('1002', '11111'), "
                                "('1003', NULL)"));
    db().execute(QStringLiteral("INSERT INTO Medicare.tbMedActual (IDNum, RVS) VALUES ('1002', '44970')"));
    db().execute(QStringLiteral("INSERT INTO Medicare.tbMedRVS (Node_Key, Unit) VALUES ('47562', 280)"));
    const db::Recordset rs = call("Medic_GetAutomaticRUVPoint", {"1001"});
    EXPECT_EQ(rs.text(QStringLiteral("code")), QStringLiteral("47562"));
    EXPECT_EQ(rs.number(QStringLiteral("Unit")), 280);
    const db::Recordset saved = call("Medic_GetAutomaticRUVPoint", {"1002"});
    EXPECT_EQ(saved.text(QStringLiteral("code")), QStringLiteral("44970")) << "the computation's code first";
    // 44970 has no entry in tbMedRVS. The code must still come back, with NULL units, instead of
    // the row being lost.
    EXPECT_TRUE(saved.isNull(QStringLiteral("Unit"))) << "a code without units";
    EXPECT_TRUE(call("Medic_GetAutomaticRUVPoint", {"1003"}).isEmpty());
    EXPECT_TRUE(call("Medic_GetAutomaticRUVPoint", {"9999"}).isEmpty());
}

TEST_P(ComputationProcedures, SavedCaseTypeCreditMemoAndClaimCaseType)
{
    // 1002 has a computation but no credit memo and must still return a row, with an empty memo
    // number; 1003 has no computation and returns none.
    db().execute(QStringLiteral("INSERT INTO Medicare.tbMedActual (IDNum, CaseType, OperationType) VALUES ('1001', 'I', '2'), "
                                "('1002', 'O', NULL)"));
    db().execute(QStringLiteral("INSERT INTO Medicare.tbMedCM (IdNum, CMNumber, RoomBoard, Drugs, Others, ORFee) "
                                "VALUES ('1001', 'CM-77', 1000, 500, 0, 250)"));
    const db::Recordset rs = call("Medicare..Medic_GetMemberCaseType", {"1001"});
    EXPECT_EQ(rs.text(QStringLiteral("CaseType")), QStringLiteral("I"));
    EXPECT_EQ(rs.text(QStringLiteral("CMNumber")), QStringLiteral("CM-77"));
    EXPECT_EQ(rs.text(QStringLiteral("OperationType")), QStringLiteral("2"));
    EXPECT_EQ(money(rs, "CMRoomBoard") + u'|' + money(rs, "CMDrugs") + u'|' + money(rs, "CMOthers") + u'|' + money(rs, "CMOR"),
              QStringLiteral("1000|500|0|250"));
    EXPECT_EQ(call("Medicare..Medic_GetMemberCaseType", {"1002"}).text(QStringLiteral("CMNumber")), QString());
    EXPECT_TRUE(call("Medicare..Medic_GetMemberCaseType", {"1003"}).isEmpty());

    // Medic_GetCaseType reads the claim and not the computation, so the types differ from those
    // above on purpose. The O of 1001 comes back as A, the D of 1002 as it stands, and the blank
    // type of 1003 gives no row.
    db().execute(QStringLiteral("INSERT INTO Medicare.tbMedPatient (IDNum, CaseType) VALUES ('1001', 'O'), ('1002', 'D'), "
                                "('1003', '')"));
    EXPECT_EQ(call("Medic_GetCaseType", {"1001"}).text(QStringLiteral("CaseType")), QStringLiteral("A"));
    EXPECT_EQ(call("Medic_GetCaseType", {"1002"}).text(QStringLiteral("CaseType")), QStringLiteral("D"));
    EXPECT_TRUE(call("Medic_GetCaseType", {"1003"}).isEmpty());
}

TEST_P(ComputationProcedures, DoctorsOfTheComputationInTheirOrder)
{
    // D2 has an empty middle name, so that a blank left at the end of Reyes, Ben would show. D9,
    // used below, is not in this list at all.
    db().execute(QStringLiteral("INSERT INTO Build_File.tbcoDoctor (DoctorID, LastName, FirstName, MiddleName) VALUES "
                                "('D1', 'Cruz', 'Ana', 'Lim'), ('D2', 'Reyes', 'Ben', '')"));
    // D2 is inserted before D1, so the expected order can come only from OrderNum. D9 has no order
    // and no fee row: it goes last, with an empty name and role and fees of 0.
    db().execute(QStringLiteral("INSERT INTO Medicare.tbMedActualDoctor (IdNum, DoctorID, DocType, OrderNum) VALUES "
                                "('1001', 'D2', 'S', 2), ('1001', 'D1', 'P', 1), ('1001', 'D9', NULL, NULL)"));
    db().execute(QStringLiteral("INSERT INTO Medicare.tbMedDoctors (IDNum, DocCode, DocType, actualPF, MedicarePF) VALUES "
                                "('1001', 'D1', 'P', 3000, 1200), ('1001', 'D2', 'S', 8000, 5600)"));
    const db::Recordset rs = call("Medicare..Medic_GetDoctorPF", {"1001"});
    QStringList rows;
    for (const db::Row &r : rs.rows())
        rows << QStringList{db::Recordset::toText(r.value(0)), db::Recordset::toText(r.value(1)),
                            db::Recordset::toText(r.value(2)), db::Recordset::toText(r.value(3)),
                            db::Recordset::toText(r.value(4))}
                    .join(u'|');
    EXPECT_EQ(rows, (QStringList{"D1|Cruz, Ana Lim|3000|1200|P", "D2|Reyes, Ben|8000|5600|S", "D9||0|0|"}));
}

// Each doctor row of the computation reads the fee row it stands for, on
// both its readers: the computation's load (Medic_GetDoctorPF, in its
// grid's order) and the entry window's list (Medic_ListActualDoctor, in the
// claim's doctor order: by role tag, then the order dialog's order): a
// doctor in several roles keeps each role's fees, a code stored with a blank
// keeps its fee, and roles the order dialog changed on the fee rows are the
// roles shown, with the fees they hold.
TEST_P(ComputationProcedures, EachComputedDoctorReadsItsOwnFeeRow)
{
    // A row of tbMedDoctors. The count keeps apart several rows of one doctor, and an empty order
    // is stored as NULL, as for a claim the order dialog has not touched.
    struct Fee {
        const char *code, *count, *role;
        double actual, insurer;
        QVariant order;
    };
    // A row of tbMedActualDoctor, holding the role as computed, which the order dialog may since
    // have changed on the fee row.
    struct Computed {
        const char *code, *role;
        int order;
    };
    // When two doctors swap roles, no fee row has both the doctor and the computed role, so the
    // doctor finds the row and its present role is shown: D1 stays first in the grid, now as S
    // with 3000. When one doctor holds both roles, the role decides: P finds 8000 and S finds
    // 3000. In the second case the order 9 on A3 does not move it behind A4, because the role tag
    // sorts before the order.
    const struct {
        const char *what;
        std::vector<Computed> computed;
        std::vector<Fee> fees;
        QStringList loaded; // code|actual|share|role, in the grid's order
        QStringList listed; // role|code|actual|share, in the claim's doctor order
    } cases[] = {
        {"a doctor in two roles",
         {{"D1", "P", 1}, {"D1", "S", 2}},
         {{"D1", "1", "P", 3000, 1200, {}}, {"D1", "2", "S", 8000, 5600, {}}},
         {"D1|3000|1200|P", "D1|8000|5600|S"},
         {"P|D1|3000|1200", "S|D1|8000|5600"}},
        {"three anesthesiologist's rows, one ordered in the dialog",
         {{"G", "A", 1}, {"H", "A2", 2}, {"G", "A3", 3}, {"G", "A4", 4}},
         {{"G", "1", "A", 3000, 1920, {}}, {"H", "2", "A2", 1000, 500, {}}, {"G", "3", "A3", 700, 500, qint64(9)},
          {"G", "4", "A4", 2400, 600, {}}},
         {"G|3000|1920|A", "H|1000|500|A2", "G|700|500|A3", "G|2400|600|A4"},
         {"A|G|3000|1920", "A2|H|1000|500", "A3|G|700|500", "A4|G|2400|600"}},
        {"a fee row whose code holds a blank",
         {{"D1", "P", 1}, {"D2", "S", 2}},
         {{"D1", "1", "P", 3000, 1200, {}}, {"D2 ", "2", "S", 8000, 5600, {}}},
         {"D1|3000|1200|P", "D2|8000|5600|S"},
         {"P|D1|3000|1200", "S|D2|8000|5600"}},
        {"roles swapped by the order dialog",
         {{"D1", "P", 1}, {"D2", "S", 2}},
         {{"D1", "1", "S", 3000, 1200, qint64(2)}, {"D2", "2", "P", 8000, 5600, qint64(1)}},
         {"D1|3000|1200|S", "D2|8000|5600|P"},
         {"P|D2|8000|5600", "S|D1|3000|1200"}},
        {"a doctor in two roles, both swapped",
         {{"D1", "P", 1}, {"D1", "S", 2}},
         {{"D1", "1", "S", 3000, 1200, qint64(2)}, {"D1", "2", "P", 8000, 5600, qint64(1)}},
         {"D1|8000|5600|P", "D1|3000|1200|S"},
         {"P|D1|8000|5600", "S|D1|3000|1200"}},
    };
    // Picks columns by name, because the two procedures name their fee columns differently, and
    // reads by row number without moving the recordset's current row.
    const auto texts = [](const db::Recordset &rs, std::initializer_list<const char *> columns) {
        QStringList rows;
        for (int r = 0; r < rs.recordCount(); ++r) {
            QStringList cells;
            for (const char *c : columns)
                cells << db::Recordset::toText(rs.valueAt(r, rs.fieldIndex(QLatin1String(c))));
            rows << cells.join(u'|');
        }
        return rows;
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // The cases share claim 1001 and one database, so rows left by the case before would mix
        // with the new ones.
        for (const char *table : {"Medicare.tbMedActualDoctor", "Medicare.tbMedDoctors"})
            db().execute(QStringLiteral("DELETE FROM %1").arg(QLatin1String(table)));
        for (const Computed &d : c.computed)
            db().execute(QStringLiteral("INSERT INTO Medicare.tbMedActualDoctor (IdNum, DoctorID, DocType, OrderNum) "
                                        "VALUES ('1001', ?, ?, ?)"),
                         {QLatin1String(d.code), QLatin1String(d.role), d.order});
        for (const Fee &f : c.fees)
            db().execute(QStringLiteral("INSERT INTO Medicare.tbMedDoctors (IDNum, DocCode, doccount, DocType, actualPF, "
                                        "MedicarePF, DocOrder) VALUES ('1001', ?, ?, ?, ?, ?, ?)"),
                         {QLatin1String(f.code), QLatin1String(f.count), QLatin1String(f.role), f.actual, f.insurer,
                          f.order});
        EXPECT_EQ(texts(call("Medicare..Medic_GetDoctorPF", {"1001"}), {"DoctorID", "Amount", "Medicare", "DocType"}),
                  c.loaded);
        // The same fee rows are read a second time by the other procedure, so the two readers
        // cannot drift apart on which fee belongs to whom.
        EXPECT_EQ(texts(call("Medic_ListActualDoctor", {"1001"}), {"DocType", "DoctorID", "ActualPF", "MedicarePF"}),
                  c.listed);
    }
}

TEST_P(ComputationProcedures, TheTentativeRowReplacesTheUsersRow)
{
    // The member type is not among the arguments below; the new row must take its 2 from this
    // claim.
    db().execute(QStringLiteral("INSERT INTO Medicare.tbMedPatient (IDNum, MemberType) VALUES ('1001', '2')"));
    // E1 starts with an old row for the procedure to replace, E2 with one it must leave alone.
    db().execute(QStringLiteral("INSERT INTO Medicare.Medic_DumpActual (IDNum, UserID, RoomActual) VALUES ('1001', 'E1', 1), "
                                "('1001', 'E2', 2)"));
    // The order of the arguments matters: claim, patient, twelve amounts, user, case type, code
    // and units. The first amount is the room; the others are 200, 300 and so on to 1200, all
    // different, so an amount in the wrong column would show. The last of them is ORPatient.
    const auto insert = [this](double room) {
        db::Params args{QStringLiteral(" 1001 "), QStringLiteral("H1")};
        for (int i = 0; i < 12; ++i)
            args.push_back(i == 0 ? room : 100.0 * (i + 1));
        args.insert(args.end(), {QStringLiteral("E1"), QStringLiteral("O"), QStringLiteral(" 47562"), 280.5});
        call("Medicare..Medic_InsertDumpActual", args);
    };
    insert(2400.5);
    insert(2500.25);
    // Finding the new row under 1001 also shows that the blanks around the key were dropped on
    // storing. The code, in contrast, keeps its leading blank.
    db::Recordset rs = db().query(QStringLiteral("SELECT UserID, RoomActual, ORPatient, CaseType, RVS, RUV, "
                                                       "MemberType, isMaximize FROM Medicare.Medic_DumpActual "
                                                       "WHERE IDNum = '1001' ORDER BY UserID"));
    ASSERT_EQ(rs.recordCount(), 2) << "one row per user";
    EXPECT_EQ(rs.text(QStringLiteral("UserID")), QStringLiteral("E1"));
    EXPECT_EQ(money(rs, "RoomActual"), QStringLiteral("2500.25"));
    EXPECT_EQ(money(rs, "ORPatient"), QStringLiteral("1200"));
    EXPECT_EQ(rs.text(QStringLiteral("RVS")), QStringLiteral(" 47562")) << "as the window shows it";
    EXPECT_EQ(rs.number(QStringLiteral("RUV")), 280.5);
    EXPECT_EQ(rs.text(QStringLiteral("MemberType")), QStringLiteral("2"));
    EXPECT_FALSE(rs.flag(QStringLiteral("isMaximize")));
    // The rows are sorted by user, so the next one is E2's.
    rs.moveNext();
    EXPECT_EQ(money(rs, "RoomActual"), QStringLiteral("2")) << "another user's row stays";
}

TEST_P(ComputationProcedures, ReviewDoneAgainTakesTheClaimOutOfItsBatch)
{
    // Both claims sit in the same batch, so clearing by batch number instead of by claim would
    // show in 1002.
    db().execute(QStringLiteral("INSERT INTO Medicare.tbMedPatient (IDNum, TransmittalNum, TransDate, TransBatch, "
                                "TagTransmittal) VALUES ('1001', '2023-0012', ?, 3, 1), ('1002', '2023-0012', ?, 3, 1)"),
                 {at(2024, 2, 1), at(2024, 2, 1)});
    db().execute(QStringLiteral("INSERT INTO Medicare.Medic_DumpCompensable (IDNum, UserID, amount) VALUES ('1001', 'E1', 5), "
                                "('1001', 'E2', 6), ('1002', 'E1', 7)"));
    db().execute(QStringLiteral("INSERT INTO Medicare.Medic_Compensable (IDNum, Code) VALUES ('1001', 'X')"));
    {
        // As the computation window's Recompute runs it, measured by what it
        // noted as the clerk was asked.
        db::Database &d = db();
        // The mark is taken before the transaction, as when the clerk is asked, and checked inside
        // it before anything is changed. Checking after the procedure would be too late, since the
        // procedure itself changes the claim.
        RecordMark asked = computation::reviewDoneAgainMark(d, QStringLiteral("1001"));
        db::Transaction unit(d);
        asked.ensureUnchanged(d);
        // The user passed is E1, yet the rows of E2 for this claim must go too.
        call("Medicare..Medic_ReSlashing", {"1001 ", "E1"});
        // The commit comes before the counts below, so they look at what was really stored.
        unit.commit();
    }
    EXPECT_EQ(count(db(), QStringLiteral("SELECT COUNT(*) FROM Medicare.Medic_DumpCompensable WHERE IDNum = '1001'")), 0);
    EXPECT_EQ(count(db(), QStringLiteral("SELECT COUNT(*) FROM Medicare.Medic_Compensable")), 0);
    // Three review rows less the two of 1001 leave the one of 1002.
    EXPECT_EQ(count(db(), QStringLiteral("SELECT COUNT(*) FROM Medicare.Medic_DumpCompensable")), 1);
    db::Recordset rs = db().query(QStringLiteral("SELECT IDNum, TransmittalNum, TransDate FROM Medicare.tbMedPatient "
                                                       "ORDER BY IDNum"));
    EXPECT_TRUE(rs.isNull(QStringLiteral("TransmittalNum")));
    EXPECT_TRUE(rs.isNull(QStringLiteral("TransDate")));
    rs.moveNext();
    EXPECT_EQ(rs.text(QStringLiteral("TransmittalNum")), QStringLiteral("2023-0012")) << "other claims keep their batch";
}

// Supplies the engines the TEST_P bodies above are run with.
CLAIMSDESK_ON_BOTH_ENGINES(ComputationProcedures);
