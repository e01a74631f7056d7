/*
 * Fills a database with claims, transmittals and staged rows, then compares the ids, captions,
 * numbers and procedure calls that the transmittal lists give back. A test writes its scene
 * through db(), with stage() here or the fixture's addClaim() and transmitted(), sets up a
 * Choices, BatchList or ForTransmittalInputs, and hands it with shared() to the code under test;
 * column() turns a result into text to compare. Tests change the same rows and inputs step by
 * step, so an expectation holds only at its place in the order. The last line instantiates the
 * suite.
 */
#include "platform/db/Schema.h"
#include "tests/transmittal/TransmittalFixture.h"
#include "transmittal/ByBatch.h"
#include "transmittal/ForTransmittal.h"
#include "transmittal/Lists.h"

#include <algorithm>

// The lists of the transmittal windows and the procedures behind them, on a
// small hospital of claims.

using namespace cd;
using namespace cd::transmittal;

namespace {

// The default date of staged rows and of choices(). It is one day before the pbefDate that
// choices() sets, so a test that wants the PBEF rules has to move transDate forward itself.
const QDate kDay(2024, 5, 31);

class ListsTest : public test::TransmittalTest {
protected:
    void SetUp() override
    {
        // A skip in the base SetUp() returns only from that function, so it is tested for here;
        // otherwise the next write would run in a test that is already skipped.
        TransmittalTest::SetUp();
        if (IsSkipped())
            return;
        // Runs before each test body, so the expected lists and counts below have to hold with
        // whatever this leaves in the database.
        neighbourClaim();
    }
    // The common starting point, which tests then change field by field. Position 0 of the type
    // list goes with member type '1': claims or staged rows of type '2' are expected in none of
    // the lists built from it.
    Choices choices(const char *site = "DEMO")
    {
        Choices c;
        c.site = QString::fromLatin1(site);
        c.pbefDate = QDate(2024, 6, 1);
        c.transDate = kDay;
        c.typeIndex = 0;
        c.typeText = QStringLiteral("SSS");
        return c;
    }

    // Writes one staged row, with user '0801' fixed, which the checkUserPatient() expectations
    // rely on. The defaults give a row that is not refiled, dated kDay, with a NULL isPBEF and no
    // hemodialysis flag, so a caller names only what sets its row apart.
    void stage(const QString &id, const QString &memberType, const QVariant &caseType, const QString &packageId,
               const QString &refiled = QStringLiteral("0"), const QDate &day = kDay, const QVariant &pbef = {},
               int hemo = 0)
    {
        // The values are bound by position in the order of the columns, not of the parameters:
        // packageId and refiled come before memberType and caseType. A column added here needs its
        // value at the same place in the list.
        db().execute(QStringLiteral("INSERT INTO Medicare.Medic_DumpTransmittal (IdNum, PatientName, MemberName, "
                                    "PackageID, TrackingNumber, isRefiled, MemberType, Casetype, dateadded, userid, "
                                    "isPBEF, ishemo) VALUES (?, ?, '', ?, '', ?, ?, ?, ?, '0801', ?, ?)"),
                     {id, QStringLiteral("PATIENT ") + id, packageId, refiled, memberType, caseType, day, pbef, hemo});
    }

    // Keeps the order of the rows, so comparing the result with a list also checks how the query
    // sorts. Where order doesn't matter the caller sorts first.
    static QStringList column(const db::Recordset &rs, int col = 0)
    {
        QStringList out;
        for (const db::Row &row : rs.rows())
            out << db::Recordset::toText(row[col]);
        return out;
    }
};

// The rows differ from 1001 in few respects, so that an id missing from a list points to the
// condition that dropped it: 1002 in case type and package, 1003 in being refiled without a case
// type, 1004 in member type, 1005 in date, 1006 in package and hemodialysis flag.
TEST_P(ListsTest, StagingListsBySiteIndexRefiledAndDate)
{
    stage(QStringLiteral("1001"), QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("1"));
    stage(QStringLiteral("1002"), QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("8"));
    stage(QStringLiteral("1003"), QStringLiteral("1"), QVariant(), QStringLiteral("1"), QStringLiteral("1"));
    stage(QStringLiteral("1004"), QStringLiteral("2"), QStringLiteral("1"), QStringLiteral("1"));
    stage(QStringLiteral("1005"), QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("0"),
          kDay.addDays(-7));
    stage(QStringLiteral("1006"), QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("9"), QStringLiteral("0"),
          kDay, {}, 1);
    // The two kinds of refresh filter differently. By case type at DEMO the date counts, so 1005,
    // a week older, is missing even from "all case rates"; by transmittal type it does not, and
    // 1005 appears. At ZORB the package list gives 1002 alone, because 1006 has the hemodialysis
    // flag set, although its package 9 puts it among the case rate packages at DEMO.
    struct Case {
        const char *what;
        const char *site;
        Refresh refresh;
        int index;
        bool refiled;
        const char *ids;
        CaseRateOption caseRate;
    } cases[] = {
        {"medical case rate", "DEMO", Refresh::CaseType, 0, false, "1001,1006", CaseRateOption::Unchanged},
        {"procedural case rate", "DEMO", Refresh::CaseType, 1, false, "1002", CaseRateOption::Unchanged},
        {"all case rates", "DEMO", Refresh::CaseType, 3, false, "1001,1002,1006", CaseRateOption::Unchanged},
        {"refiled, no case type counts as medical", "DEMO", Refresh::CaseType, 0, true, "1003", CaseRateOption::Unchanged},
        {"fee for service", "DEMO", Refresh::TransType, 1, false, "1001,1005", CaseRateOption::Deselect},
        {"case rate packages", "DEMO", Refresh::TransType, 2, false, "1002,1006", CaseRateOption::Select},
        // Without a condition of its own: the type's staged claims.
        {"no condition", "DEMO", Refresh::TransType, 3, false, "1001,1002,1005,1006", CaseRateOption::Unchanged},
        // ZORB tests no date and the hemodialysis flag (its box is hidden: 0).
        {"ZORB packages", "ZORB", Refresh::CaseType, 2, false, "1002", CaseRateOption::Select},
        {"ZORB no package", "ZORB", Refresh::TransType, 1, false, "1001,1005", CaseRateOption::Deselect},
    };
    for (const Case &k : cases) {
        Choices c = choices(k.site);
        c.refiled = k.refiled;
        // The query carries two results: the SQL to run and what the window should do with its
        // case rate option. Both are checked for each case, since fee for service expects Deselect
        // and the package lists expect Select.
        const Query q = stagingQuery(c, k.refresh, k.index);
        QStringList ids = column(stagedClaims(shared(), q));
        ids.sort();
        EXPECT_EQ(ids.join(u','), QString::fromLatin1(k.ids)) << k.what;
        EXPECT_EQ(q.caseRate, k.caseRate) << k.what;
    }
    // The list's captions, and the first ten at KLUV.
    const db::Recordset rs = stagedClaims(shared(), stagingQuery(choices(), Refresh::CaseType, 3));
    // Only the first three captions are compared; further columns may change without failing this.
    EXPECT_EQ(rs.columns().mid(0, 3),
              (QStringList{QStringLiteral("Adm. #"), QStringLiteral("Patient Name"), QStringLiteral("Member Name")}));
    // Adds claims 2000 to 2011, all medical and of the day. With 1001 and 1006 from above that
    // makes 14 matches, which KLUV cuts to 10 and KLUV-Revised returns in full. They have to come
    // after the table of cases, whose lists they would otherwise join.
    for (int i = 0; i < 12; ++i)
        stage(QStringLiteral("20%1").arg(i, 2, 10, QChar(u'0')), QStringLiteral("1"), QStringLiteral("1"),
              QStringLiteral("1"));
    EXPECT_EQ(stagedClaims(shared(), stagingQuery(choices("KLUV"), Refresh::CaseType, 0)).recordCount(), 10);
    EXPECT_EQ(stagedClaims(shared(), stagingQuery(choices("KLUV-Revised"), Refresh::CaseType, 0)).recordCount(), 14);
}

// The staged row and the claim header hold opposite PBEF states: 1001 is staged '1' with header
// '0', 1002 is staged '0' with header '1'. The one id that comes back therefore tells which of the
// two the query read.
TEST_P(ListsTest, StagingListsFromThePbefDateFilterThePbefChoice)
{
    stage(QStringLiteral("1001"), QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("0"),
          QDate(2024, 6, 1), QStringLiteral("1"));
    stage(QStringLiteral("1002"), QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("0"),
          QDate(2024, 6, 1), QStringLiteral("0"));
    addClaim({.idNum = QStringLiteral("1001")});
    addClaim({.idNum = QStringLiteral("1002")});
    db().execute(QStringLiteral("UPDATE Medicare.tbMedPatient SET isPBEF = '0' WHERE IDNum = '1001'"));
    db().execute(QStringLiteral("UPDATE Medicare.tbMedPatient SET isPBEF = '1' WHERE IDNum = '1002'"));
    Choices ksv = choices("KSV");
    // Moving the date up to pbefDate brings it into the range where the PBEF choice filters; the
    // rows above are staged on that same day. KSV answers 1001, so it reads the staged row.
    ksv.transDate = ksv.pbefDate;
    ksv.pbef = PbefOption::Yes;
    EXPECT_EQ(column(stagedClaims(shared(), stagingQuery(ksv, Refresh::TransType, 3))), QStringList{QStringLiteral("1001")});
    // The case-type list at YUF and HOVEK reads the claim header's state;
    // YUF's choice is always 0.
    Choices yuf = choices("YUF");
    yuf.transDate = yuf.pbefDate;
    yuf.pbef = PbefOption::Yes;
    // Yes is chosen, yet the claim with header '0' is expected. HOVEK below honours the same
    // choice and gives 1002, whose header is '1'.
    EXPECT_EQ(column(stagedClaims(shared(), stagingQuery(yuf, Refresh::CaseType, 3))), QStringList{QStringLiteral("1001")});
    Choices hovek = choices("HOVEK");
    hovek.transDate = hovek.pbefDate;
    hovek.pbef = PbefOption::Yes;
    EXPECT_EQ(column(stagedClaims(shared(), stagingQuery(hovek, Refresh::CaseType, 3))), QStringList{QStringLiteral("1002")});
    // Both rows are dated June 1, so the list of May 31 is empty.
    hovek.transDate = hovek.pbefDate.addDays(-1);
    EXPECT_TRUE(stagedClaims(shared(), stagingQuery(hovek, Refresh::CaseType, 3)).isEmpty());
}

// Claim 1002 is both transmitted and staged, to show that it is listed once, under its number.
// 1005 is left out by its member type and 1004 by being refiled, while 1001 is listed although
// another user numbered it.
TEST_P(ListsTest, TheServerListShowsTheDatesTransmittalsThenItsStagedClaims)
{
    addClaims({QStringLiteral("1001"), QStringLiteral("1002"), QStringLiteral("1003"), QStringLiteral("1004")});
    addClaim({.idNum = QStringLiteral("1005"), .memberType = QStringLiteral("2")});
    transmitted(QStringLiteral("1002"), kDay, QStringLiteral("10"));
    transmitted(QStringLiteral("1001"), kDay, QStringLiteral("9"), false, QStringLiteral("0802"));
    transmitted(QStringLiteral("1005"), kDay, QStringLiteral("11"));
    transmitted(QStringLiteral("1004"), kDay, QStringLiteral("8"), true);
    stage(QStringLiteral("1003"), QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("1"));
    stage(QStringLiteral("1002"), QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("1"));
    const db::Recordset rs = serverList(choices(), true).run(shared());
    EXPECT_EQ(column(rs), (QStringList{QStringLiteral("1001"), QStringLiteral("1002"), QStringLiteral("1003")}));
    // Number 9 stands before 10, which a text sort would turn round. The staged claim comes last
    // without a number; a null QString equals an empty one, so this does not tell NULL from an
    // empty text.
    EXPECT_EQ(column(rs, 3), (QStringList{QStringLiteral("9"), QStringLiteral("10"), QString()}));
    EXPECT_EQ(rs.columns(), (QStringList{QStringLiteral("Adm. #"), QStringLiteral("Patient Name"),
                                         QStringLiteral("Member Name"), QStringLiteral("Transmittal #")}));
    Choices refiled = choices();
    // The refiled list gives the single number 8, that of 1004. The staged claims drop out as
    // well, because both were staged as not refiled.
    refiled.refiled = true;
    EXPECT_EQ(column(serverList(refiled, true).run(shared()), 3), QStringList{QStringLiteral("8")});
    // Another patient class: no transmittal of the date, the staged claims still.
    Choices other = choices();
    // Claim 1002 is staged too but does not appear: having number 10 of this date, it is not
    // offered as a staged claim even when the patient class hides its transmittal.
    other.patientOption = 1;
    EXPECT_EQ(column(serverList(other, true).run(shared())), QStringList{QStringLiteral("1003")});
}

// Counts distinct numbers, not claims: 1001 and 1002 share number 10 and make one batch. The
// numbers pile up through the test, so each count depends on the transmittals recorded before it.
TEST_P(ListsTest, BatchCountBySite)
{
    addClaims({QStringLiteral("1001"), QStringLiteral("1002"), QStringLiteral("1003"), QStringLiteral("1004")});
    EXPECT_EQ(batchCount(shared(), choices(), QStringLiteral("0801")), 0);
    transmitted(QStringLiteral("1001"), kDay, QStringLiteral("10"));
    transmitted(QStringLiteral("1002"), kDay, QStringLiteral("10"));
    EXPECT_EQ(batchCount(shared(), choices(), QStringLiteral("0801")), 1);
    transmitted(QStringLiteral("1003"), kDay, QStringLiteral("11"), false, QStringLiteral("0802"));
    // Another user's transmittal counts only at the sites that count by case type.
    EXPECT_EQ(batchCount(shared(), choices(), QStringLiteral("0801")), 1);
    // Refiled: the refiled numbers, the user's own except at KSV.
    transmitted(QStringLiteral("1004"), kDay, QStringLiteral("3"), true, QStringLiteral("0802"));
    // User '0801' now has one refiled number, 4, and user '0802' has 3. DEMO therefore counts 1
    // for '0801', and KSV counts 2.
    transmitted(QStringLiteral("1001"), kDay, QStringLiteral("4"), true, QStringLiteral("0801"));
    Choices refiled = choices();
    refiled.refiled = true;
    EXPECT_EQ(batchCount(shared(), refiled, QStringLiteral("0801")), 1);
    refiled.site = QStringLiteral("KSV");
    // Has no WHERE, so each claim entered so far carries the same TransMemberType when KSV is
    // counted; the ZORB claims below are added after it.
    db().execute(QStringLiteral("UPDATE Medicare.tbMedPatient SET TransMemberType = 'E'"));
    EXPECT_EQ(batchCount(shared(), refiled, QStringLiteral("0801")), 2);

    // ZORB: by case-type group, whoever numbered the claims; list position 0
    // is the medical group (no operation, an operating-room charge of 0).
    addClaim({.idNum = QStringLiteral("2001"), .orCharge = 0});
    addClaim({.idNum = QStringLiteral("2002"), .orCharge = 500});
    addClaim({.idNum = QStringLiteral("2003")}); // no charges: in neither group
    transmitted(QStringLiteral("2001"), kDay, QStringLiteral("20"), false, QStringLiteral("0802"));
    transmitted(QStringLiteral("2002"), kDay, QStringLiteral("21"), false, QStringLiteral("0802"));
    transmitted(QStringLiteral("2003"), kDay, QStringLiteral("22"), false, QStringLiteral("0802"));
    Choices zorb = choices("ZORB");
    // Only number 20 counts, from 2001 with its charge of 0. The claims 1001 to 1004 were entered
    // without charges, so their numbers fall in neither group and do not disturb the ZORB counts.
    // At position 1 the single batch is number 21, from the charge of 500.
    EXPECT_EQ(batchCount(shared(), zorb, QStringLiteral("0801")), 1);
    zorb.typeIndex = 1;
    EXPECT_EQ(batchCount(shared(), zorb, QStringLiteral("0801")), 1);
}

// One claim is taken through the states of its two number columns: none, padded with blanks, blank
// only, and numbered again. An id that does not exist answers false rather than failing.
TEST_P(ListsTest, TheClaimsNumberOfTheKind)
{
    addClaim({.idNum = QStringLiteral("1001")});
    EXPECT_FALSE(hasTransmittalNum(shared(), QStringLiteral("1001"), false));
    EXPECT_FALSE(hasTransmittalNum(shared(), QStringLiteral("9999"), false));
    // The padded ' 7 ' has to come back as "7", and the blank RefiledNum has to count as no
    // number. The id is passed with blanks around it in the next line, since lookups must ignore
    // those as well.
    db().execute(QStringLiteral("UPDATE Medicare.tbMedPatient SET TransmittalNum = ' 7 ', RefiledNum = ' '"));
    EXPECT_TRUE(hasTransmittalNum(shared(), QStringLiteral(" 1001 "), false));
    EXPECT_FALSE(hasTransmittalNum(shared(), QStringLiteral("1001"), true));
    EXPECT_EQ(transmittalNumberOf(shared(), QStringLiteral("1001"), false), QStringLiteral("7"));
    EXPECT_EQ(checkIfTransmitted(shared(), QStringLiteral("1001")), QStringLiteral("7"));
    // A blank stored is no number, as every list reads it.
    db().execute(QStringLiteral("UPDATE Medicare.tbMedPatient SET TransmittalNum = ' '"));
    EXPECT_EQ(checkIfTransmitted(shared(), QStringLiteral("1001")), QString());
    EXPECT_FALSE(hasTransmittalNum(shared(), QStringLiteral("1001"), false));
    // Gives the number back before staging, so the last three checks concern a claim that is
    // numbered and staged at once. The staged row belongs to '0801', hence true for that user and
    // false for '0802'.
    db().execute(QStringLiteral("UPDATE Medicare.tbMedPatient SET TransmittalNum = ' 7 '"));
    stage(QStringLiteral("1001"), QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("1"));
    EXPECT_TRUE(isAdded(shared(), QStringLiteral("1001")));
    EXPECT_TRUE(checkUserPatient(shared(), QStringLiteral("1001"), QStringLiteral("0801")));
    EXPECT_FALSE(checkUserPatient(shared(), QStringLiteral("1001"), QStringLiteral("0802")));
}

// The charge, the operating-room record, the member type and the package together decide the
// group. Claim 2 is surgical despite a charge of 0 because it has a record, and 0.004 counts as 0
// because it is less than half a centavo.
TEST_P(ListsTest, CaseTypeGroups)
{
    addClaim({.idNum = QStringLiteral("1"), .orCharge = 0});                              // medical
    addClaim({.idNum = QStringLiteral("2"), .orCharge = 0, .orRecord = true});            // surgical
    addClaim({.idNum = QStringLiteral("3"), .memberType = QStringLiteral("5"), .orCharge = 10}); // type 5 without package
    addClaim({.idNum = QStringLiteral("4"), .memberType = QStringLiteral("5"), .packageId = QStringLiteral("8"),
              .orCharge = 10});                                                           // type 5 with package: surgical
    addClaim({.idNum = QStringLiteral("5")});                                              // no charges
    addClaim({.idNum = QStringLiteral("6"), .orCharge = 0.004}); // a fraction of a centavo: medical
    struct Case {
        const char *code;
        const char *members;
    } cases[] = {{"1", "1,6"}, {"2", "2,4"}, {"3", "3"}};
    // Each claim is asked about under each code, so one that fell into two groups, or claim 5
    // turning up in any, would show in the joined text.
    for (const Case &k : cases) {
        QStringList members;
        for (const char *id : {"1", "2", "3", "4", "5", "6"})
            if (isInCaseTypeGroup(shared(), QString::fromLatin1(k.code), QString::fromLatin1(id)))
                members << QString::fromLatin1(id);
        EXPECT_EQ(members.join(u','), QString::fromLatin1(k.members)) << k.code;
    }
}

// Four claims are numbered normally and 1005 is refiled, all on one date. The package of 1004 has
// case type '0', so its batch 14 is listed only when withNoCaseRate is set. The id ending in B is
// the out-patient one.
TEST_P(ListsTest, TheBatchesOfADate)
{
    addClaim({.idNum = QStringLiteral("1001"), .packageId = QStringLiteral("8")});
    addClaim({.idNum = QStringLiteral("1002"), .packageId = QStringLiteral("8")});
    addClaim({.idNum = QStringLiteral("3003B"), .packageId = QStringLiteral("8")});
    addClaim({.idNum = QStringLiteral("1004"), .packageId = QStringLiteral("9"), .packageCaseType = QStringLiteral("0")});
    addClaim({.idNum = QStringLiteral("1005"), .packageId = QStringLiteral("8")});
    transmitted(QStringLiteral("1001"), kDay, QStringLiteral("12"));
    transmitted(QStringLiteral("1002"), kDay, QStringLiteral("9"));
    transmitted(QStringLiteral("3003B"), kDay, QStringLiteral("13"));
    transmitted(QStringLiteral("1004"), kDay, QStringLiteral("14"));
    transmitted(QStringLiteral("1005"), kDay, QStringLiteral("5"), true);
    BatchList b;
    b.site = QStringLiteral("DEMO");
    // Lies well after kDay, which keeps the PBEF filter out of this test.
    b.pbefDate = QDate(2030, 1, 1);
    b.inputs.TransDate = kDay;
    // The numbers are sorted by value: as text, "9" would come after "12" and "13".
    EXPECT_EQ(batchNumbers(shared(), b), (std::vector<QString>{QStringLiteral("9"), QStringLiteral("12"),
                                                               QStringLiteral("13")}));
    b.withNoCaseRate = true;
    EXPECT_EQ(batchNumbers(shared(), b).size(), 4u);
    b.withNoCaseRate = false;
    // Option 1 keeps the admissions, batches 9 and 12, and option 2 the visit, batch 13.
    // withNoCaseRate was switched off again just above, so 14 is absent from both.
    b.patientOption = 1;
    EXPECT_EQ(batchNumbers(shared(), b), (std::vector<QString>{QStringLiteral("9"), QStringLiteral("12")}));
    b.patientOption = 2;
    EXPECT_EQ(batchNumbers(shared(), b), std::vector<QString>{QStringLiteral("13")});
    // Refiled batches are the refiled numbers.
    b.patientOption = 0;
    b.inputs.Refiled = 1;
    EXPECT_EQ(batchNumbers(shared(), b), std::vector<QString>{QStringLiteral("5")});

    // The claims of a batch, and those of the date without a number.
    b.inputs.Refiled = 0;
    // Takes away only the number and leaves the claim on its date. 1002 thereby moves from batch 9
    // to the unnumbered claims, and this has to happen after the checks above that expect batch 9.
    db().execute(QStringLiteral("UPDATE Medicare.tbMedPatient SET TransmittalNum = NULL WHERE IDNum = '1002'"));
    const db::Recordset batch = claimsOfBatch(b, QStringLiteral("12")).run(shared());
    EXPECT_EQ(batch.fieldCount(), 9);
    EXPECT_EQ(column(batch, 1), QStringList{QStringLiteral("1001")});
    EXPECT_EQ(column(batch, 3), QStringList{QStringLiteral("03/01/2024 - 03/05/2024")});
    EXPECT_EQ(column(unnumberedClaims(b).run(shared()), 1), QStringList{QStringLiteral("1002")});
}

// From the PBEF date at HOVEK and KSV the batches of All are those of the
// PBEF choice; I.P. and O.P. narrow them to admissions and to visits, the
// choice kept, so the two together are All.
TEST_P(ListsTest, InAndOutPatientBatchesNarrowAllWithItsPbefChoice)
{
    // Batch 26 is shared by an admission and a visit with different choices: 1006 has 2 and 3006B
    // has 1. It belongs to the out-patients under choice 1 and to the in-patients under choice 2,
    // which shows that both conditions must be met by the same claim.
    const struct {
        const char *id, *number;
        QVariant pbef;
    } claims[] = {
        {"1001", "21", QStringLiteral("1")},      {"1002", "22", QStringLiteral("0")}, {"1003", "23", QVariant()},
        {"3004B", "24", QStringLiteral("1")},     {"3005B", "25", QStringLiteral("2")},
        {"1006", "26", QStringLiteral("2")},      {"3006B", "26", QStringLiteral("1")},
    };
    for (const auto &c : claims) {
        const QString id = QString::fromLatin1(c.id);
        addClaim({.idNum = id, .packageId = QStringLiteral("8")});
        transmitted(id, kDay, QString::fromLatin1(c.number));
        // Runs after transmitted() so that these values are the ones in place when the lists are
        // read. The 'E' matches TransMemType in the inputs below, and the null QVariant of 1003 is
        // stored as NULL.
        db().execute(QStringLiteral("UPDATE Medicare.tbMedPatient SET isPBEF = ?, TransMemberType = 'E' WHERE IDNum = ?"),
                     {c.pbef, id});
    }
    // Sorting has to come first because std::unique drops only neighbouring duplicates. The order
    // of the batches and any repeated number are therefore not tested here.
    const auto sorted = [](std::vector<QString> v) {
        std::sort(v.begin(), v.end());
        v.erase(std::unique(v.begin(), v.end()), v.end());
        return v;
    };
    // Under choice 0 both 22 and 23 are expected: 1002 stores '0' and 1003 stores nothing. No
    // visit has that choice, so the out-patient list is empty.
    const struct {
        int pbef;
        std::vector<QString> all, in, out;
    } choices[] = {
        {1, {"21", "24", "26"}, {"21"}, {"24", "26"}},
        // No choice stored reads as No.
        {0, {"22", "23"}, {"22", "23"}, {}},
        {2, {"25", "26"}, {"26"}, {"25"}},
    };
    for (const char *site : {"HOVEK", "KSV"}) {
        for (const auto &choice : choices) {
            SCOPED_TRACE(testing::Message() << site << ", PBEF " << choice.pbef);
            BatchList b;
            b.site = QString::fromLatin1(site);
            // Equal to the transmittal date, so the first day itself already counts as being from
            // the PBEF date.
            b.pbefDate = kDay;
            b.inputs.TransDate = kDay;
            b.inputs.TransMemType = QStringLiteral("E");
            b.inputs.intPBEF = choice.pbef;
            // Changes the shared b and leaves the option set, so each call has to pass its own.
            const auto listed = [&](int option) {
                b.patientOption = option;
                return sorted(batchNumbers(shared(), b));
            };
            const std::vector<QString> all = listed(0), in = listed(1), out = listed(2);
            EXPECT_EQ(all, choice.all);
            EXPECT_EQ(in, choice.in);
            EXPECT_EQ(out, choice.out);
            // Compared with the list that was returned for All, not with the expected table, so
            // that narrowing can neither lose a batch nor add one.
            std::vector<QString> together = in;
            together.insert(together.end(), out.begin(), out.end());
            EXPECT_EQ(sorted(together), all);
        }
    }
}

// Compares the calls as text through describe(), without running them, so no claims are needed.
// The date is set to pbefDate, which puts HOVEK on its PBEF procedure.
TEST_P(ListsTest, BatchCallsBySite)
{
    BatchList b;
    b.pbefDate = QDate(2024, 6, 1);
    b.inputs.TransDate = QDate(2024, 6, 1);
    b.inputs.MedicType = 1;
    b.inputs.CaseType = 0;
    b.inputs.PatientType = 2;
    b.inputs.BatchType = QStringLiteral("H");
    b.inputs.Refiled = 1;
    b.inputs.TransMemType = QStringLiteral("P");
    b.inputs.intPBEF = 2;
    // From the same inputs KSV adds the member type 'P' at the end, ZORB calls the _New procedure
    // with '1' as second argument where the others have '2', and HOVEK adds the PBEF choice. An
    // unnumbered list is the same call with an empty batch number, except that HOVEK then passes 0
    // in place of the chosen 2.
    struct Case {
        const char *site;
        const char *batch;
        const char *unnumbered;
    } cases[] = {
        {"DEMO", "Medicare..Medic_TransmittalListByBatch(06/01/2024, '2', 2, 'H', '7', 1)",
         "Medicare..Medic_TransmittalListByBatch(06/01/2024, '2', 2, 'H', '', 1)"},
        {"KSV", "Medicare..Medic_TransmittalListByBatch(06/01/2024, '2', 2, 'H', '7', 1, 'P')",
         "Medicare..Medic_TransmittalListByBatch(06/01/2024, '2', 2, 'H', '', 1)"},
        {"ZORB", "Medicare..Medic_TransmittalListByBatch_New(06/01/2024, '1', 2, 'H', '7', 1)",
         "Medicare..Medic_TransmittalListByBatch_New(06/01/2024, '1', 2, 'H', '', 1)"},
        {"HOVEK", "Medicare..Medic_TransmittalListByBatch_PBEF(06/01/2024, '2', 2, 'H', '7', 1, 2)",
         "Medicare..Medic_TransmittalListByBatch_PBEF(06/01/2024, '2', 2, 'H', '', 1, 0)"},
    };
    for (const Case &k : cases) {
        b.site = QString::fromLatin1(k.site);
        EXPECT_EQ(claimsOfBatch(b, QStringLiteral("7")).describe(), QString::fromLatin1(k.batch));
        EXPECT_EQ(unnumberedClaims(b).describe(), QString::fromLatin1(k.unnumbered));
    }
}

// Claims 1001 and 1003 are put on the date without a number, as they stand before a batch is
// allocated; 1002 already has 15 when number 12 is handed out to it.
TEST_P(ListsTest, AllocationWritesOnlyClaimsStillWithoutANumber)
{
    addClaims({QStringLiteral("1001"), QStringLiteral("1002"), QStringLiteral("1003")});
    transmitted(QStringLiteral("1001"), kDay, QString());
    transmitted(QStringLiteral("1002"), kDay, QStringLiteral("15")); // numbered meanwhile
    transmitted(QStringLiteral("1003"), kDay, QString(), true);
    const Allocation a = allocate(shared(), QStringLiteral("12"),
                                  {QStringLiteral("1001"), QStringLiteral("1002")}, false);
    // The ids passed in are split between the two results: those that took the number and those
    // that already had one. The second kind is reported, not overwritten, so 1002 must still read
    // 15.
    EXPECT_EQ(a.allocated, std::vector<QString>{QStringLiteral("1001")});
    EXPECT_EQ(a.numberedMeanwhile, std::vector<QString>{QStringLiteral("1002")});
    EXPECT_EQ(text(QStringLiteral("SELECT TransmittalNum FROM Medicare.tbMedPatient WHERE IDNum = '1002'")),
              QStringLiteral("15"));
    allocate(shared(), QStringLiteral("4"), {QStringLiteral("1003")}, true);
    // A refiled allocation writes RefiledNum and leaves TransmittalNum alone. The '-' appears only
    // if that column is NULL, and without COALESCE the NULL would make the whole concatenation
    // NULL.
    EXPECT_EQ(text(QStringLiteral("SELECT RefiledNum || '/' || COALESCE(TransmittalNum, '-') FROM Medicare.tbMedPatient "
                                  "WHERE IDNum = '1003'")),
              QStringLiteral("4/-"));
    EXPECT_EQ(numberedMeanwhileMessage(a.numberedMeanwhile),
              QStringLiteral("These claims were given a transmittal number meanwhile and keep it: 1002."));
}

// Each claim that should be missing from the first list fails one condition: 1003 has no member
// number, 1004 is not computed, 1005 is of another member type and 1007 already has a number.
TEST_P(ListsTest, ClaimsReadyForATransmittal)
{
    addClaim({.idNum = QStringLiteral("1001"), .lastName = QStringLiteral("ZAMORA")});
    addClaim({.idNum = QStringLiteral("1002"), .lastName = QStringLiteral("ABAD"), .packageId = QStringLiteral("8"),
              .packageCaseType = QStringLiteral("2")});
    addClaim({.idNum = QStringLiteral("1003"), .memberNumber = QString()});    // member not entered
    addClaim({.idNum = QStringLiteral("1004"), .computed = false});             // not computed
    addClaim({.idNum = QStringLiteral("1005"), .memberType = QStringLiteral("2")});
    addClaim({.idNum = QStringLiteral("1006"), .discharged = QDate(2024, 4, 20)});
    addClaim({.idNum = QStringLiteral("1007")});
    transmitted(QStringLiteral("1007"), kDay, QStringLiteral("3"));
    // Tags a claim never transmitted and one that was. The tag does not take 1001 off the
    // first-time list, and both appear on the refiled one.
    db().execute(QStringLiteral("UPDATE Medicare.tbMedPatient SET isTagRTH = 1 WHERE IDNum IN ('1001', '1007')"));

    ForTransmittalInputs in;
    in.MemberType = QStringLiteral("1");
    in.PatientType = 2;
    const db::Recordset ready = readyClaims(QStringLiteral("DEMO"), in).run(shared());
    // The order is by last name, not by id: 1002 begins with A, 1006 has the fixture's default
    // name, and 1001 begins with Z.
    EXPECT_EQ(column(ready, 1), (QStringList{QStringLiteral("1002"), QStringLiteral("1006"), QStringLiteral("1001")}));
    EXPECT_EQ(ready.fieldCount(), 5);
    // Type 1 leaves only 1002, the one ready claim with a package; type 2 above let all three
    // through.
    in.PatientType = 1;
    EXPECT_EQ(column(readyClaims(QStringLiteral("DEMO"), in).run(shared()), 1), QStringList{QStringLiteral("1002")});
    in.PatientType = 2;
    // The discharge of 1006 falls on the last day of the period, so the end date has to be
    // included.
    EXPECT_EQ(column(readyClaimsOfPeriod(QStringLiteral("DEMO"), in, QDate(2024, 4, 1), QDate(2024, 4, 20)).run(shared()), 1),
              QStringList{QStringLiteral("1006")});
    // Refiled: returned to the hospital, not refiled yet.
    in.Refiled = true;
    EXPECT_EQ(column(readyClaims(QStringLiteral("DEMO"), in).run(shared()), 1),
              (QStringList{QStringLiteral("1007"), QStringLiteral("1001")}));
    // For KSV the whole call is compared, for ZORB and YUF only the name of the procedure chosen.
    // The inputs for ZORB still have Refiled set, and YUF gets default inputs.
    EXPECT_EQ(readyClaims(QStringLiteral("KSV"), in).describe(),
              QStringLiteral("Medicare..Medic_GetForTransmittal('1', '')"));
    EXPECT_EQ(readyClaims(QStringLiteral("ZORB"), in).procedure,
              QStringLiteral("Medicare..Medic_GetForRefiledTransmittal_New"));
    EXPECT_EQ(readyClaimsOfPeriod(QStringLiteral("YUF"), {}, kDay, kDay).procedure,
              QStringLiteral("Medicare..Medic_GetForTransmittalByPeriod_New"));
}

// The first recording wins: the second pass sends batch 2, but the record must keep 1. The report
// line of the user must not be doubled either.
TEST_P(ListsTest, RecordingAClaimTwiceOnADateChangesNothing)
{
    addClaim({.idNum = QStringLiteral("1001")});
    transmitted(QStringLiteral("1001"), kDay, QStringLiteral("12"));
    for (int i = 0; i < 2; ++i)
        shared().call(QStringLiteral("Medic_InsertTransmittal_PBEF"),
                      {QStringLiteral("1001"), QStringLiteral("0801"), kDay, false, 1 + i, 3});
    EXPECT_EQ(text(QStringLiteral("SELECT BatchTrans || '/' || isPBEF FROM Medicare.tbMedTransmittal")), QStringLiteral("1/3"));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Medicare.tbMedTransmittalReport WHERE UserID = '0801'")), 1);
    EXPECT_EQ(text(QStringLiteral("SELECT PatientName || '|' || MemberName || '|' || TransmittalNum "
                                  "FROM Medicare.tbMedTransmittalReport")),
              QStringLiteral("DELA CRUZ, JUAN M|DELA CRUZ, PEDRO S|12"));
    // A tentative record for the same claim and date is kept beside the final one, not merged with
    // it. Its report line has no number although the claim carries 12.
    shared().call(QStringLiteral("Medic_InsertTentativeTransmittal"),
                  {QStringLiteral("1001"), QStringLiteral("0802"), kDay, false, 1});
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Medicare.tbMedTransmittal WHERE isTentative = 1")), 1);
    EXPECT_EQ(text(QStringLiteral("SELECT COALESCE(TransmittalNum, '') FROM Medicare.tbMedTransmittalReport "
                                  "WHERE UserID = '0802'")),
              QString());
    // A claim without a record cannot be registered.
    EXPECT_THROW(shared().call(QStringLiteral("Medic_UpdateTransmittal"),
                               {QStringLiteral("9999"), QStringLiteral("0801"), kDay, false, 1, QStringLiteral("O")}),
                 db::DbError);
}

// A database whose transmittal records name no number is brought up to date
// with each record under the number its claim carries of the record's kind
// (none for a tentative record or a claim that carries none): a claim sent
// stays sent, one a recompute took out of its batch before is to send.
TEST_P(ListsTest, RecordsKeptBeforeTheirNumbersTakeTheNumberTheirClaimCarries)
{
    // Looks the script up by the end of its name, so its version need not be known here. When none
    // matches, an empty SchemaScript is returned, and the assertion has to stop the test before
    // the DELETE below uses its version.
    const auto script = [] {
        for (const db::SchemaScript &s : db::Schema::scripts())
            if (s.database == u"Medicare" && s.name.endsWith(QLatin1String("_transmittal_record_numbers.sql")))
                return s;
        return db::SchemaScript{};
    }();
    ASSERT_GT(script.version, 0);
    // The table as it was before the script.
    db().execute(QStringLiteral("DELETE FROM Medicare.tbSchemaVersion WHERE Version >= ?"), {script.version});
    db().execute(QStringLiteral("DROP TABLE Medicare.tbMedTransmittal"));
    // translate() turns the text into statements for the engine in use, and these are run one by
    // one.
    for (const QString &statement : db::Schema::translate(
             QStringLiteral("CREATE TABLE Medicare.tbMedTransmittal (IDNum TEXT NOT NULL, TransDate DATETIME NOT NULL, "
                            "isTentative BIT NOT NULL DEFAULT 0, UserID TEXT, isRefiled BIT, BatchTrans INT, "
                            "isPBEF INT, DateRecorded DATETIME DEFAULT NOW_LOCAL, "
                            "PRIMARY KEY (IDNum, TransDate, isTentative));"),
             engine()))
        db().execute(statement);
    // Inserts directly, naming only columns of the old table, so that the records exist without a
    // number until the upgrade fills it in.
    const auto record = [this](const char *id, int tentative, int refiled) {
        db().execute(QStringLiteral("INSERT INTO Medicare.tbMedTransmittal (IDNum, TransDate, isTentative, UserID, "
                                    "isRefiled, BatchTrans) VALUES (?, ?, ?, '0803', ?, 1)"),
                     {QString::fromLatin1(id), QDateTime(kDay, QTime(0, 0)), tentative, refiled});
    };
    for (const char *id : {"1001", "1002", "1003", "1004"})
        addClaim({.idNum = QString::fromLatin1(id)});
    // The blanks around 2091 are deliberate: the upgraded record is expected to hold the trimmed
    // number.
    transmitted(QStringLiteral("1001"), kDay, QStringLiteral(" 2091 "));
    record("1001", 0, 0);
    transmitted(QStringLiteral("1002"), kDay, QStringLiteral("77"), true);
    record("1002", 0, 1);
    transmitted(QStringLiteral("1003"), kDay, QStringLiteral("2091"));
    record("1003", 0, 0);
    {
        // Run after the record of 1003 is written and before the upgrade, so the claim has lost
        // its number by the time the script looks for it. The inner block ends the life of scene
        // right after the call.
        const test::FixtureWrites scene(db());
        db().call(QStringLiteral("Medic_ReSlashing"), {QStringLiteral("1003"), QStringLiteral("0802")});
    }
    transmitted(QStringLiteral("1004"), kDay, QStringLiteral("2092"));
    // The claim carries 2092, but the record is tentative and so must stay without a number.
    record("1004", 1, 0);

    // Exactly one script is given and one is expected to be applied; 0 would mean that the version
    // rows were not cleared.
    EXPECT_EQ(db::Schema::upgrade(db(), {script}), 1);
    const db::Recordset rs = db().query(QStringLiteral(
        "SELECT IDNum, isTentative, isRefiled, TransmittalNum FROM Medicare.tbMedTransmittal ORDER BY IDNum"));
    QStringList records;
    for (const db::Row &row : rs.rows())
        records << QStringLiteral("%1 %2 %3 [%4]").arg(db::Recordset::toText(row[0]), db::Recordset::toText(row[1]),
                                                      db::Recordset::toText(row[2]), db::Recordset::toText(row[3]));
    EXPECT_EQ(records, (QStringList{QStringLiteral("1001 0 0 [2091]"), QStringLiteral("1002 0 1 [77]"),
                                    QStringLiteral("1003 0 0 []"), QStringLiteral("1004 1 0 []")}));
    // Follows from the numbers just checked: the two records with a number count as sent, each
    // asked for under its own kind, while the emptied and the tentative one do not.
    EXPECT_TRUE(wasSent(shared(), QStringLiteral("1001"), false));
    EXPECT_TRUE(wasSent(shared(), QStringLiteral("1002"), true));
    EXPECT_FALSE(wasSent(shared(), QStringLiteral("1003"), false));
    EXPECT_FALSE(wasSent(shared(), QStringLiteral("1004"), false));
}

// An index number is the date followed by a two-digit counter. The counter moves from 01 to 02
// once 01 is stored on a claim.
TEST_P(ListsTest, IndexNumbersAndTheQualityObjectiveStep)
{
    const auto next = [&] {
        return db::Recordset::toText(shared().call(QStringLiteral("Medicare..Medic_GetIndexNumber"), {kDay}).rows()[0][0]);
    };
    EXPECT_EQ(next(), QStringLiteral("20240531-01"));
    addClaim({.idNum = QStringLiteral("1001")});
    db().execute(QStringLiteral("UPDATE Medicare.tbMedPatient SET IndexNumber = '20240531-01'"));
    EXPECT_EQ(next(), QStringLiteral("20240531-02"));
    // As the letter's stamp runs it: in the claim's turn, measured.
    for (int i = 0; i < 2; ++i) {
        // The unit is opened before the measuring and the update, and committed after both. The
        // second pass comes a day later for the same claim and has to find the existing row: one
        // row remains. The id is passed with a trailing blank and must still match.
        ClaimUnit stamp(shared(), QStringLiteral("1001"));
        measureQualityObjective(shared(), {QStringLiteral("1001")});
        shared().call(QStringLiteral("sp_Medic_UpdateQOTransmittal"),
                      {QStringLiteral("1001 "), QStringLiteral("Maria Santos"), kDay.addDays(i)});
        stamp.commit();
    }
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Medicare.tbQualityObjective")), 1);
    EXPECT_EQ(text(QStringLiteral("SELECT Step4UserName FROM Medicare.tbQualityObjective WHERE IDNum = '1001'")),
              QStringLiteral("Maria Santos"));
}

} // namespace

// Tests written with TEST_P run only once their suite is instantiated, so without this line none
// of the above would be executed.
CLAIMSDESK_ON_BOTH_ENGINES(ListsTest);
