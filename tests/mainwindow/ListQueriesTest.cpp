// The main window's five lists as the claim record component and the list
// procedures deliver them, on both engines: which rows, in which columns,
// with which filters; search texts bound as they stand.
#include "common/PrintRecord.h"
#include "common/SaveTurns.h"
#include "ListFixtures.h"
#include "platform/components/ClaimRecord.h"
#include "platform/db/DbError.h"
#include "tests/support/TestDatabase.h"

#include <gtest/gtest.h>

using namespace cd;
using namespace cd::test::lists;

namespace {

// The fixture for the list tests: each test fills the tables itself through the fixture functions,
// then asks either `claim` or a stored procedure by name and compares rows. Both ways read the
// same database, so rows put in through db() are what the component sees.
class ListQueries : public cd::test::EngineTest {
protected:
    void SetUp() override
    {
        // The base set-up runs first, since the connection given to `claim` is the one db()
        // returns. A failed assertion in SetUp keeps the test body from running, so no test goes
        // on with an unconnected component.
        EngineTest::SetUp();
        ASSERT_TRUE(claim.InitConnection([this]() -> db::Database & { return db(); }));
    }

    // Column `col` of every row.
    static QStringList column(const db::Recordset &rs, int col)
    {
        // Reads the rows without moving the record's cursor and keeps their order, so a comparison
        // with this result also checks how the list is sorted. Use keys() where just the set of
        // claims matters.
        QStringList out;
        for (const db::Row &r : rs.rows())
            out << db::Recordset::toText(r.value(col));
        return out;
    }

    // The claim keys a list gives, sorted.
    static QStringList keys(db::Recordset rs)
    {
        // The record is taken by value because the loop moves its cursor to the end; the caller's
        // own cursor stays where it was. Sorting is by text, so "2003B" comes between "2002" and
        // "2004", and expected lists must be written in that order.
        QStringList k;
        for (; !rs.eof(); rs.moveNext())
            k << rs.text(QStringLiteral("IDNum"));
        k.sort();
        return k;
    }

    // The day comes from the database's clock, so that rows meant as today's agree with what the
    // lists take for today.
    QDateTime today(int hour = 8) { return QDateTime(db().serverNow().date(), QTime(hour, 0)); }
    static QString fmtDay(const QDateTime &d) { return d.toString(QStringLiteral("MM/dd/yyyy")); }

    ClaimRecord claim;
};

TEST_P(ListQueries, InPatientsAreTheCurrentlyConfined)
{
    master(db(), "H1", "Dela Cruz", "Juan", "M", "1970-01-01", "Reyes");
    master(db(), "H2", "O'Brien", "Ana", "F");
    master(db(), "H3", "Santos", "Pedro");
    admission(db(), "1001", "H1", "2026-11-20 08:00", nullptr, "ACC-1");
    admission(db(), "1002", "H2", "2026-11-21 09:30");
    // The discharge date is the one thing that keeps this stay off the list; the two above have
    // none.
    admission(db(), "1003", "H3", "2026-10-01 10:00", "2026-10-05 10:00");

    // An empty search text sets no limit, so every confined patient is listed.
    const db::Recordset all = claim.SearchInPatients({});
    EXPECT_EQ(all.columns(), (QStringList{"PatientName", "Admitted", "Discharged", "AccountNum", "IDNum"}));
    EXPECT_EQ(column(all, 4), (QStringList{"1001", "1002"}));
    // The full row fixes the texts: last name, first name and middle name in one column, dates as
    // month/day/year, and an empty text for the missing discharge.
    EXPECT_EQ(all.rows()[0], (db::Row{"Dela Cruz, Juan Reyes", "11/20/2026", "", "ACC-1", "1001"}));

    // Names match from their beginning in any letter case: "DELA" finds "Dela Cruz".
    EXPECT_EQ(column(claim.SearchInPatients(QStringLiteral("DELA")), 4), QStringList{"1001"});
    // Digits are matched against the start of the claim key. "100" also begins 1003, but that
    // patient is discharged and stays out.
    EXPECT_EQ(column(claim.SearchInPatients(QStringLiteral("100")), 4), (QStringList{"1001", "1002"}));
    EXPECT_EQ(column(claim.SearchInPatients(QStringLiteral("1002")), 4), QStringList{"1002"});
    EXPECT_TRUE(claim.SearchInPatients(QStringLiteral("SANTOS")).isEmpty()); // discharged
}

TEST_P(ListQueries, QuotesAndWildcardsInSearchTextsAreText)
{
    // Both last names begin with O, so a pattern sign taken as a wildcard in the searches below
    // would find at least one of them.
    master(db(), "H1", "O'Brien", "Ana", "F");
    master(db(), "H2", "Obando", "Ben");
    admission(db(), "1001", "H1", "2026-11-20 08:00");
    admission(db(), "1002", "H2", "2026-11-20 08:00");

    EXPECT_EQ(column(claim.SearchInPatients(QStringLiteral("O'BRIEN")), 4), QStringList{"1001"});
    EXPECT_TRUE(claim.SearchInPatients(QStringLiteral("O%")).isEmpty());
    EXPECT_TRUE(claim.SearchInPatients(QStringLiteral("O_")).isEmpty());
    // Joined into the statement's text, this would close the quoted value and add a condition that
    // is true for each row; as a bound value it is merely a name nobody has.
    EXPECT_TRUE(claim.SearchInPatients(QStringLiteral("X' OR '1'='1")).isEmpty());
    EXPECT_TRUE(claim.SearchInPatients(QStringLiteral("'; DELETE FROM")).isEmpty());
    // Both admissions are still there after the search text that holds a DELETE.
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM Patient_Data.tbPatient")).toInt(), 2);

    // An unpaired quote goes through both list procedures. The test puts in no header and no
    // computation, so the lists are empty for any name; the point is that the quote does not break
    // the statement.
    const QString quoted = QStringLiteral("O'");
    auto posted = db().call(QStringLiteral("Medicare..Medic_PatientPostedIPList"),
                            {quoted, 1, QString(), QStringLiteral("1"), 0});
    EXPECT_TRUE(posted.isEmpty());
    auto computed = db().call(QStringLiteral("Medicare..Medic_PatientComputedInOutList"),
                              {quoted, QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("0")});
    EXPECT_TRUE(computed.isEmpty());
}

TEST_P(ListQueries, OutPatientsByRegistrationSexAndNumber)
{
    master(db(), "H1", "Garcia", "Maria", "F", "1988-03-04");
    master(db(), "H2", "Garcia", "Jose", "M");
    visit(db(), "5001B", "H1", today(7));
    visit(db(), "5002B", "H2", today(9));
    // The same patient as 5001B, three days earlier: it is the day of the visit, not the patient,
    // that separates current from past.
    visit(db(), "4001B", "H1", today().addDays(-3));

    // The arguments are the search text, the registration (1 current, 2 past) and the sex (1 both,
    // 2 male, 3 female).
    const db::Recordset current = claim.SearchOutPatients({}, 1, 1);
    EXPECT_EQ(current.columns(), (QStringList{"PatientName", "IDNum", "AccountNum", "BirthDate"}));
    // Sorted by claim key, 5001B would come first, so this order shows that the name decides, with
    // the first name settling equal last names.
    EXPECT_EQ(column(current, 1), (QStringList{"5002B", "5001B"})); // by name: Jose before Maria
    EXPECT_EQ(current.rows()[1][3].toString(), QStringLiteral("03/04/1988"));
    EXPECT_EQ(column(claim.SearchOutPatients({}, 2, 1), 1), QStringList{"4001B"});
    EXPECT_EQ(column(claim.SearchOutPatients({}, 1, 3), 1), QStringList{"5001B"});
    EXPECT_EQ(column(claim.SearchOutPatients({}, 1, 2), 1), QStringList{"5002B"});
    EXPECT_EQ(column(claim.SearchOutPatients(QStringLiteral("5001B"), 1, 1), 1), QStringList{"5001B"});
    // The name finds three visits of two patients; registration 2 leaves the one from before
    // today.
    EXPECT_EQ(column(claim.SearchOutPatients(QStringLiteral("GARCIA"), 2, 1), 1), QStringList{"4001B"});
}

TEST_P(ListQueries, DischargedPatientsWithTheirLatestAdmission)
{
    master(db(), "H1", "Reyes", "Lito", "M", "1960-05-06");
    master(db(), "H2", "Bautista", "Ana", "F");
    // One patient with two finished stays and a third still open: the list must give him one row,
    // taken from the later finished stay, 1005.
    admission(db(), "1001", "H1", "2025-01-01 08:00", "2025-01-04 10:00", "A1");
    admission(db(), "1005", "H1", "2026-02-01 08:00", "2026-02-03 10:00", "A5");
    admission(db(), "1009", "H1", "2026-11-28 08:00");  // still confined
    admission(db(), "1002", "H2", "2026-03-01 08:00", "2026-03-02 10:00", "A2");

    const db::Recordset all = claim.SearchDischarged({}, 1);
    EXPECT_EQ(all.columns(), (QStringList{"PatientName", "BirthDate", "HospNum", "IDNum"}));
    // Ordered by name, Bautista before Reyes, although H1 was put in first.
    EXPECT_EQ(column(all, 2), (QStringList{"H2", "H1"}));
    EXPECT_EQ(all.rows()[1], (db::Row{"Reyes, Lito", "05/06/1960", "H1", "1005"}));
    EXPECT_EQ(column(claim.SearchDischarged({}, 3), 2), QStringList{"H2"});
    // A text that begins with a letter is searched as a name, even when it is somebody's hospital
    // number; no last name begins with "H1".
    EXPECT_EQ(column(claim.SearchDischarged(QStringLiteral("H1"), 1), 2), QStringList());
    EXPECT_EQ(column(claim.SearchDischarged(QStringLiteral("REY"), 1), 2), QStringList{"H1"});

    // Receivables take a whole hospital number and give a row for each finished stay, the latest
    // first: 1005 of 2026, then 1001 of 2025. The open stay 1009 is left out. The date shown is
    // the discharge.
    const db::Recordset receivables = claim.SearchReceivables(QStringLiteral("H1"));
    EXPECT_EQ(column(receivables, 3), (QStringList{"1005", "1001"}));
    EXPECT_EQ(receivables.rows()[0], (db::Row{"Reyes, Lito", "02/03/2026", "A5", "1005"}));
    // Here an empty text finds nobody, unlike the searches above, where it lists everyone.
    EXPECT_TRUE(claim.SearchReceivables({}).isEmpty());
}

TEST_P(ListQueries, HospitalNumbersThatStartWithDigits)
{
    // The leading zeros belong to the number. "0001" is compared as text with the start of
    // "00017"; read as a number it would be 1 and the match would be lost.
    master(db(), "00017", "Cruz", "Ana", "F");
    admission(db(), "1001", "00017", "2025-01-01 08:00", "2025-01-04 10:00");
    EXPECT_EQ(column(claim.SearchDischarged(QStringLiteral("0001"), 1), 2), QStringList{"00017"});
}

TEST_P(ListQueries, ComputedClaimsWithDateUserAndCreditMemo)
{
    account(db(), "E7", "Rosa", "Lim");
    master(db(), "H1", "Aquino", "Ben", "M");
    master(db(), "H2", "Bravo", "Cora", "F");
    admission(db(), "1001", "H1", "2026-11-01 08:00", "2026-11-03 08:00", "A1");
    visit(db(), "5001B", "H2", "2026-11-02 08:00", "2026-11-02 10:00");
    // One computation is made today and the other on a fixed day, so that the last argument of the
    // procedure, which limits the list to recent ones, has something to separate.
    savedComputation(db(), "1001", "E7", today(9));
    savedComputation(db(), "5001B", "E9", "2026-11-05 10:00"); // a user no longer on file
    db().execute(QStringLiteral("INSERT INTO Medicare.tbMedCM (IdNum) VALUES ('1001')"));
    // In SQL a comparison with NULL is neither true nor false, so a careless test against this
    // table could lose or turn the marks. The rows below must still read "True" for 1001 and
    // "False" for 5001B.
    db().execute(QStringLiteral("INSERT INTO Medicare.tbMedCM (IdNum) VALUES (NULL)")); // marks no claim

    // Chooses the procedure by the first character that is not blank: a digit asks by claim key,
    // anything else by name. The search text itself is passed on untrimmed, so the procedure has
    // to cope with the blank in " 10".
    auto call = [this](const char *search, const char *sex, const char *type, const char *recent) {
        const QString t = QString::fromLatin1(search).trimmed();
        // The test for an empty text must come first, as an empty string has no character at 0.
        const bool byId = !t.isEmpty() && t.at(0).isDigit();
        return db().call(byId ? QStringLiteral("Medicare..Medic_PatientComputedListInOutByID")
                              : QStringLiteral("Medicare..Medic_PatientComputedInOutList"),
                         {QString::fromLatin1(search), QString::fromLatin1(sex), QString::fromLatin1(type),
                          QString::fromLatin1(recent)});
    };
    // The third argument is the patient type: "1" in-patients, "2" out-patients, "0" both.
    const db::Recordset ip = call("", "1", "1", "0");
    EXPECT_EQ(ip.columns(), (QStringList{"PatientName", "IDNum", "AccountNum", "DateComputed", "ComputedBy",
                                         "PatientKey", "Highlight", "Transmitted", "Filed"}));
    ASSERT_EQ(ip.recordCount(), 1);
    // The highlight comes as the text "True" or "False", while the two claim states come as "1" or
    // "0". The user is shown by the name in the account table, first name before last.
    EXPECT_EQ(ip.rows()[0], (db::Row{"Aquino, Ben", "1001", "A1",
                                     fmtDay(today()), "Rosa Lim", "H1", "True", "0", "0"}));
    const db::Recordset op = call("", "1", "2", "0");
    ASSERT_EQ(op.recordCount(), 1);
    // User E9 has no account row, so the key itself is shown instead of a name, and the claim is
    // not dropped from the list. The visit has no account number, which gives an empty text.
    EXPECT_EQ(op.rows()[0], (db::Row{"Bravo, Cora", "5001B", "", "11/05/2026", "E9", "H2", "False", "0", "0"}));
    EXPECT_EQ(column(call("", "1", "0", "0"), 4), (QStringList{"Rosa Lim", "E9"})); // each claim its own user

    EXPECT_EQ(column(call("", "1", "1", "1"), 1), QStringList{"1001"});   // computed today
    EXPECT_EQ(column(call("", "1", "2", "1"), 1), QStringList());
    EXPECT_EQ(column(call("", "3", "1", "0"), 1), QStringList());         // no female in-patient
    EXPECT_EQ(column(call(" 10", "1", "1", "0"), 1), QStringList{"1001"}); // leading blank before the digits
    // Sex "2" keeps the men, and the name is matched from its beginning in any case: "AQ" finds
    // Aquino.
    EXPECT_EQ(column(call("AQ", "2", "1", "0"), 1), QStringList{"1001"});
}

TEST_P(ListQueries, PostedClaimsByTypeMembershipAndPayments)
{
    master(db(), "H1", "Cruz", "Ana", "F");
    master(db(), "H2", "Diaz", "Ben", "M");
    master(db(), "H3", "Elan", "Cid", "M");
    admission(db(), "1001", "H1", "2026-10-01 08:00", "2026-10-04 10:00");
    visit(db(), "5001B", "H2", "2026-10-02 08:00", "2026-10-02 09:00");
    // The date given here makes the claim a transmitted one with the number T-1001; the two
    // headers below have neither.
    header(db(), "1001", "H1", "1", "2026-10-20");
    header(db(), "5001B", "H2", "2");
    // No stay is put in for this key, which makes the claim neither an in-patient's nor an
    // out-patient's: it appears under type "3".
    header(db(), "900001D", "H3", "2");
    form1(db(), "1001", "01-234567890-1");
    payment(db(), "5001B");

    // The mode says whether the position counts: with 1 all member types are listed, with 2 just
    // the claims whose header has the given member type. The procedure is again chosen by a
    // leading digit in the search.
    auto posted = [this](const char *search, int mode, const char *position, const char *type, int withPayments) {
        const QString s = QString::fromLatin1(search);
        return db().call(!s.trimmed().isEmpty() && s.trimmed().at(0).isDigit() ? QStringLiteral("Medicare..Medic_PatientPostedListIPByID")
                                                        : QStringLiteral("Medicare..Medic_PatientPostedIPList"),
                         {s, mode, QString::fromLatin1(position), QString::fromLatin1(type), withPayments});
    };
    const db::Recordset ip = posted("", 1, "", "1", 0);
    EXPECT_EQ(ip.columns(), (QStringList{"PatientName", "MemberNumber", "Admitted", "Discharged", "IDNum",
                                         "Transmittal", "Refiled", "Transmitted", "Filed"}));
    ASSERT_EQ(ip.recordCount(), 1);
    // The row draws on several tables: the name from the patient, the member number from Claim
    // Form 1, the dates from the admission, and the transmittal from the header. A claim not
    // refiled shows an empty text there.
    EXPECT_EQ(ip.rows()[0],
              (db::Row{"Cruz, Ana", "01-234567890-1", "10/01/2026", "10/04/2026", "1001", "T-1001", "", "1", "0"}));
    EXPECT_EQ(column(posted("", 1, "", "2", 0), 4), QStringList());          // the visit is paid
    // The same search with the last argument 1 turns to the paid claims, so a payment moves a
    // claim from one list to the other.
    EXPECT_EQ(column(posted("", 1, "", "2", 1), 4), QStringList{"5001B"});
    EXPECT_EQ(column(posted("", 1, "", "3", 0), 4), QStringList{"900001D"});
    EXPECT_EQ(column(posted("", 2, "2", "3", 0), 4), QStringList{"900001D"});
    // The header of 900001D has member type 2, so position "1" finds nothing, while position "2"
    // above finds it.
    EXPECT_EQ(column(posted("", 2, "1", "3", 0), 4), QStringList());
    EXPECT_EQ(column(posted("1001", 1, "", "1", 0), 4), QStringList{"1001"});
    EXPECT_EQ(column(posted("CRUZ", 2, "1", "1", 0), 4), QStringList{"1001"});
}

// A name search of the Computed and Posted lists finds a claim by the
// patient the list shows: the admission's, else the visit's, else the
// header's (a header naming another patient does not make it found), in
// any letter case, as the plain "begins with" match did.
TEST_P(ListQueries, NameSearchesFindTheClaimsByThePatientShown)
{
    // The names differ in letter case and in the blank: "dela cruz" must find H1 and H2 but not
    // Delacroix, "DELA" all three, and "Delac" just the last.
    master(db(), "H1", "dela Cruz", "Ana", "F");
    master(db(), "H2", "DELA CRUZ", "Ben", "M");
    master(db(), "H3", "Delacroix", "Cid", "M");
    master(db(), "H4", "Santos", "Dan", "M");
    // A letter outside ASCII needs care with letter case: "PEÑ" must find this name, while "pen"
    // must not, as n and ñ are different letters.
    master(db(), "H5", "Peña", "Eva", "F");
    admission(db(), "1001", "H1", "2026-10-01 08:00", "2026-10-04 10:00");
    visit(db(), "5001B", "H2", "2026-10-02 08:00", "2026-10-02 09:00");
    admission(db(), "1002", "H5", "2026-10-03 08:00", "2026-10-05 10:00");
    for (const char *key : {"1001", "5001B", "1002"})
        savedComputation(db(), QString::fromLatin1(key), QStringLiteral("E7"), "2026-11-05 10:00");
    header(db(), "1001", "H1");
    header(db(), "5001B", "H2");
    header(db(), "1002", "H4"); // the admission's patient is the one shown
    header(db(), "900001D", "H3");

    // The last two texts are pattern signs: as a wildcard "d_la" would find the Dela names and "%"
    // every claim, but taken as plain text they begin no name.
    const struct {
        const char *search;
        QStringList found;
    } cases[] = {
        {"dela cruz", {"1001", "5001B"}}, {"DELA", {"1001", "5001B", "900001D"}}, {"Delac", {"900001D"}},
        {"santos", {}}, {"PEÑ", {"1002"}}, {"pen", {}}, {"d_la", {}}, {"%", {}},
    };
    for (const auto &c : cases) {
        // The texts are read as UTF-8 because Ñ takes two bytes there; read as Latin-1 they would
        // become two other characters and "PEÑ" would find nothing.
        const QString search = QString::fromUtf8(c.search);
        EXPECT_EQ(keys(db().call(QStringLiteral("Medicare..Medic_PatientPostedIPList"), {search, 1, QString(), "0", 0})),
                  c.found)
            << c.search;
        // The expected Computed list is the Posted one less the direct filing, which has a header
        // but no computation. Santos is found in neither list, because the admission of 1002 names
        // Peña.
        QStringList computed = c.found;
        computed.removeAll(QStringLiteral("900001D")); // never computed
        EXPECT_EQ(keys(db().call(QStringLiteral("Medicare..Medic_PatientComputedInOutList"), {search, "1", "0", "0"})),
                  computed)
            << c.search;
    }
}

// A list of one patient type searched by name keeps the claims of that
// type that the name finds, whichever stay names their patient: a claim
// with both an admission and a visit is an in-patient's and an
// out-patient's, named by whichever of them names a patient.
TEST_P(ListQueries, NameSearchesOfOnePatientTypeFindEveryClaimOfThatType)
{
    master(db(), "H1", "dela Cruz", "Ana", "F");
    master(db(), "H4", "Santos", "Dan", "M");
    // Puts in a stay without a hospital number, so the stay settles the claim's type but names
    // nobody. The table name is set into the text because a statement cannot bind a table's name;
    // the claim key is bound.
    const auto unnamedStay = [this](const char *table, const char *key) {
        db().execute(QStringLiteral("INSERT INTO Patient_Data.%1 (IDNum, HospNum, AdmDate) VALUES (?, NULL, '2026-10-01 08:00:00')")
                         .arg(QLatin1String(table)),
                     {QString::fromLatin1(key)});
    };
    unnamedStay("tbPatient", "2001"); // named by its visit
    visit(db(), "2001", "H4", "2026-10-01 08:00");
    // The header names dela Cruz, yet a search for "san" must find 2001: the visit names Santos
    // and goes before the header.
    header(db(), "2001", "H1");
    admission(db(), "2002", "H4", "2026-10-01 08:00"); // named by its admission, a visit without a patient
    unnamedStay("tbOutPatient", "2002");
    header(db(), "2002", "H1");
    visit(db(), "2003B", "H4", "2026-10-01 08:00");
    header(db(), "2003B", "H4");
    admission(db(), "2004", "H4", "2026-10-01 08:00");
    header(db(), "2004", "H4");
    unnamedStay("tbPatient", "2005"); // named by its header
    header(db(), "2005", "H4");
    header(db(), "900002D", "H4");
    // Here the header alone says Santos. The admission names dela Cruz and goes first, so 2006
    // must be missing from all the results below.
    admission(db(), "2006", "H1", "2026-10-01 08:00"); // another patient's admission
    header(db(), "2006", "H4");
    unnamedStay("tbOutPatient", "2007B"); // named by its header
    header(db(), "2007B", "H4");
    // An admission that names a patient goes before a visit that names another, so 2008 is dela
    // Cruz's claim and is not found either, even among the out-patients.
    admission(db(), "2008", "H1", "2026-10-01 08:00"); // another patient's admission, the name's visit
    visit(db(), "2008", "H4", "2026-10-01 08:00");
    header(db(), "2008", "H4");
    for (const char *key : {"2001", "2002", "2003B", "2004", "2005", "900002D", "2006", "2007B", "2008"})
        savedComputation(db(), QString::fromLatin1(key), QStringLiteral("E7"), "2026-11-05 10:00");

    // Types go by which stays exist, not by which of them names the patient. 2001 and 2002 have
    // both kinds and so appear under "1" and under "2", but once each under "0"; 900002D has no
    // stay and appears under "3".
    const struct {
        const char *type;
        QStringList found;
    } cases[] = {
        {"0", {"2001", "2002", "2003B", "2004", "2005", "2007B", "900002D"}},
        {"1", {"2001", "2002", "2004", "2005"}},
        {"2", {"2001", "2002", "2003B", "2007B"}},
        {"3", {"900002D"}},
    };
    for (const auto &c : cases) {
        const QString type = QString::fromLatin1(c.type);
        EXPECT_EQ(keys(db().call(QStringLiteral("Medicare..Medic_PatientPostedIPList"), {"san", 1, QString(), type, 0})),
                  c.found)
            << "Posted, type " << c.type;
        if (type == u"3") // the Computed list has no such type: every claim
            continue;
        EXPECT_EQ(keys(db().call(QStringLiteral("Medicare..Medic_PatientComputedInOutList"), {"san", "1", type, "0"})),
                  c.found)
            << "Computed, type " << c.type;
    }
    // For type "3" the Computed list gives the same claims as for "0", so it is compared with the
    // first case.
    EXPECT_EQ(keys(db().call(QStringLiteral("Medicare..Medic_PatientComputedInOutList"), {"san", "1", "3", "0"})),
              cases[0].found);

    // Listed by name, then first name, then claim, whichever stay names them.
    master(db(), "H6", "SANTOS", "Abe", "M");
    // A patient with the same last name, an earlier first name and a later claim key than the 200x
    // claims. He must head the list, which shows that the first name is compared before the key.
    visit(db(), "3001B", "H6", "2026-10-01 08:00");
    header(db(), "3001B", "H6");
    savedComputation(db(), QStringLiteral("3001B"), QStringLiteral("E7"), "2026-11-05 10:00");
    const QStringList ordered{"3001B", "2001", "2002", "2003B", "2004", "2005", "2007B", "900002D"};
    // The claim key is column 4 in the Posted list and column 1 in the Computed one; column() is
    // used here because the order is what is compared.
    EXPECT_EQ(column(db().call(QStringLiteral("Medicare..Medic_PatientPostedIPList"), {"san", 1, QString(), "0", 0}), 4),
              ordered);
    EXPECT_EQ(column(db().call(QStringLiteral("Medicare..Medic_PatientComputedInOutList"), {"san", "1", "0", "0"}), 1),
              ordered);
}

// A direct filing entered at the desk names its patient and member itself
// (no stay, no patient's number): the Computed and Posted lists show them
// and find it by that name or its key, as they find the others; a claim
// whose stay or header names a patient keeps that patient whatever names
// its header holds.
TEST_P(ListQueries, ADirectFilingIsListedAndFoundByThePatientItNames)
{
    master(db(), "H1", "DELA CRUZ", "ANA", "F");
    admission(db(), "1001", "H1", "2026-10-01 08:00", "2026-10-04 10:00");
    // Puts in a header that carries its own names, member number and dates. The hospital number is
    // a QVariant so that a test can pass an empty string, no value or a real number.
    const auto named = [this](const char *key, const QVariant &hospNum, const char *last, const char *first,
                              const char *member) {
        db().execute(QStringLiteral("INSERT INTO Medicare.tbMedPatient (IDNum, HospNum, LastName, FirstName, MiddleName, "
                                    "MemberNumber, AdmDate, dcrdate) VALUES (?, ?, ?, ?, 'REYES', ?, ?, ?)"),
                     {QString::fromLatin1(key), hospNum, QString::fromUtf8(last), QString::fromLatin1(first),
                      QString::fromLatin1(member), at("2026-10-02 08:00"), at("2026-10-05 09:00")});
    };
    // The two direct filings leave out the hospital number in different ways, an empty string and
    // an invalid QVariant; both must fall back on the names in the header.
    named("900059D", QString(), "DELA PAZ", "JUAN", "190501234567");
    named("900060D", QVariant(), "Ñañez", "LUZ", "190509999999");
    named("1001", QStringLiteral("H1"), "DELA PAZ", "PEDRO", "190500000001"); // the admission names Ana
    // There is no stay, but the hospital number leads to DELA CRUZ, ANA, so the names in the
    // header do not count: "dela" finds this claim and "dela paz" does not.
    named("900061D", QStringLiteral("H1"), "DELA PAZ", "PEDRO", "190500000002"); // its number names Ana
    // Amounts alone are put in, without a log row; the Computed list must show these claims all
    // the same.
    for (const char *key : {"900059D", "900060D", "1001", "900061D"})
        computation(db(), QString::fromLatin1(key), QStringLiteral("E7"));

    // Blank texts go to the name procedure along with those that begin with a letter; the empty
    // test stands before at(0), which needs at least one character.
    const auto posted = [this](const QString &search, const char *type) {
        return db().call(search.trimmed().isEmpty() || !search.trimmed().at(0).isDigit()
                             ? QStringLiteral("Medicare..Medic_PatientPostedIPList")
                             : QStringLiteral("Medicare..Medic_PatientPostedListIPByID"),
                         {search, 1, QString(), QString::fromLatin1(type), 0});
    };
    const auto computed = [this](const QString &search) {
        return db().call(search.trimmed().isEmpty() || !search.trimmed().at(0).isDigit()
                             ? QStringLiteral("Medicare..Medic_PatientComputedInOutList")
                             : QStringLiteral("Medicare..Medic_PatientComputedListInOutByID"),
                         {search, "1", "0", "0"});
    };

    const db::Recordset listed = posted(QStringLiteral("900059D"), "3");
    ASSERT_EQ(listed.recordCount(), 1);
    // Name, member number and both dates come from the header here, as there is neither a stay nor
    // a Claim Form 1 to give them.
    EXPECT_EQ(listed.rows()[0], (db::Row{"DELA PAZ, JUAN REYES", "190501234567", "10/02/2026", "10/05/2026",
                                         "900059D", "", "", "0", "0"}));
    EXPECT_EQ(computed(QStringLiteral("900059D")).rows()[0][0], QStringLiteral("DELA PAZ, JUAN REYES"));

    // Claim 1001 shows the order of the sources: its header says DELA PAZ, but "dela paz" with
    // type "1" finds nothing because the admission names DELA CRUZ. Keys match by their beginning:
    // "90006" finds 900060D and 900061D but not 900059D.
    const struct {
        const char *search, *type;
        QStringList found;
    } cases[] = {
        {"DELA PAZ", "3", {"900059D"}},
        {"dela", "3", {"900059D", "900061D"}},
        {"dela", "0", {"1001", "900059D", "900061D"}},
        {"dela paz", "0", {"900059D"}},
        {"dela paz", "1", {}},
        {"ñañ", "3", {"900060D"}}, // no index bounds it: the plain match
        {"NAN", "3", {}},
        {"900059D", "3", {"900059D"}},
        {"90006", "0", {"900060D", "900061D"}},
        {"", "3", {"900059D", "900060D", "900061D"}},
    };
    for (const auto &c : cases) {
        const QString search = QString::fromUtf8(c.search);
        EXPECT_EQ(keys(posted(search, c.type)), c.found) << "Posted: " << c.search << ", type " << c.type;
        // The Computed call above asks for type "0", so its result can be compared only with the
        // cases of that type.
        if (QLatin1String(c.type) == QLatin1String("0")) {
            EXPECT_EQ(keys(computed(search)), c.found) << "Computed: " << c.search;
        }
    }
    // In the name's order, whoever names the patient.
    EXPECT_EQ(column(posted(QStringLiteral("DEL"), "0"), 0),
              (QStringList{"DELA CRUZ, ANA", "DELA CRUZ, ANA", "DELA PAZ, JUAN REYES"}));
}

TEST_P(ListQueries, DeductionAndProfessionalFees)
{
    // The amounts are quarters and halves, which a double holds exactly, so plain equality works:
    // 1000.25 + 234.25 = 1234.5, and for the two doctors 300 + 150.5 = 450.5.
    computation(db(), "1001", "E1", 1000.25, 234.25);
    db().execute(QStringLiteral("INSERT INTO Medicare.tbMedDoctors (IDNum, DocCode, MedicarePF) VALUES "
                                "('1001', 'D1', 300), ('1001', 'D2', 150.5)"));
    const db::Recordset rs = db().call(QStringLiteral("Medic_GetDeductionAndPF"), {QStringLiteral("1001")});
    ASSERT_EQ(rs.recordCount(), 1);
    EXPECT_EQ(rs.money(QStringLiteral("TotalMedicare")).toDouble(), 1234.5);
    EXPECT_EQ(rs.money(QStringLiteral("TotalPF")).toDouble(), 450.5);
    // A claim without a computation gives no row at all, not a row of zeros, so a caller has to
    // test for an empty result before reading the totals.
    EXPECT_TRUE(db().call(QStringLiteral("Medic_GetDeductionAndPF"), {QStringLiteral("9999")}).isEmpty());
}

TEST_P(ListQueries, ClaimLoadAndComputation)
{
    header(db(), "1001", "H1");
    db().execute(QStringLiteral("INSERT INTO Medicare.tbMedDiagnosis (IDNum, DiagID) VALUES ('1001', 1), ('1001', 2)"));
    EXPECT_TRUE(claim.LoadClaim(QStringLiteral("1001")));
    EXPECT_EQ(claim.Diagnoses.List.Count(), 2);
    // The failed load must also empty what the first one left: otherwise the two diagnoses of 1001
    // would still stand there as if they were those of 1002.
    EXPECT_FALSE(claim.LoadClaim(QStringLiteral("1002")));
    EXPECT_EQ(claim.Diagnoses.List.Count(), 0);

    {
        // As the main window's print records who printed the claim.
        ClaimUnit unit(db(), QStringLiteral("1001"));
        // The record is held before the user is written, and both happen inside the unit. The
        // commit comes last, and the braces end the unit before the value is read back below.
        holdPrintRecord(db(), QStringLiteral("Medicare.tbMedPatient"), {QStringLiteral("UpdateUserID")},
                        QStringLiteral("1001"));
        claim.UpdateClaimUser(QStringLiteral("1001"), QStringLiteral("E9"));
        unit.commit();
    }
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT UpdateUserID FROM Medicare.tbMedPatient WHERE IDNum = '1001'")).toString(),
              QStringLiteral("E9"));

    computation(db(), "1001", "E1", 500);
    // Prepare comes before Load, with the same claim and user.
    claim.Computation.Prepare(QStringLiteral("1001"), QStringLiteral("E1"));
    EXPECT_TRUE(claim.Computation.Load(QStringLiteral("1001"), QStringLiteral("E1"), 1));
    EXPECT_EQ(claim.Computation.RoomBoard.toDouble(), 500.0);
    // Preparing for another claim clears the amounts: the 500 of claim 1001 must read 0 before
    // anything is loaded for 1002.
    claim.Computation.Prepare(QStringLiteral("1002"), QStringLiteral("E1"));
    EXPECT_EQ(claim.Computation.RoomBoard.toDouble(), 0.0);
    EXPECT_FALSE(claim.Computation.Load(QStringLiteral("1002"), QStringLiteral("E1"), 1));
}

TEST_P(ListQueries, ChargeWorkRowsArePerUserAndClaim)
{
    // Each revenue code leads to a category; the doctors' fee has none, which later keeps it out
    // of the sums by category.
    db().execute(QStringLiteral("INSERT INTO Build_File.tbcoRevenueCode (RevenueID, ItemName, PHICCategory) VALUES "
                                "('RB', 'ROOM', '1'), ('PH', 'PHARMACY', '2'), ('LB', 'LABORATORY', '3'), "
                                "('PF', 'DOCTORS FEE', NULL)"));
    // Two pharmacy lines share one category, so that adding up can be seen; quantities differ from
    // 1 to show whether an amount is multiplied by them.
    db().execute(QStringLiteral("INSERT INTO Billing.tbBillDailyBill (IDNum, RevenueID, ItemID, Quantity, Amount) VALUES "
                                "('1001', 'RB', 'R1', 2, 1500), ('1001', 'PH', 'M1', 10, 250.5), "
                                "('1001', 'PH', 'M2', 1, 49.5), ('1001', 'PF', 'D1', 1, 5000)"));
    db().execute(QStringLiteral("INSERT INTO Billing.tbBillOPDailyOut (IDNum, RevenueID, ItemID, Quantity, Amount) VALUES "
                                "('5001B', 'LB', 'X1', 1, 300)"));
    // Counts the work rows of one claim and one user. The table name is placed in the text, as it
    // cannot be bound.
    auto count = [this](const char *table, const char *id, const char *user) {
        return db().scalar(QStringLiteral("SELECT COUNT(*) FROM Medicare.%1 WHERE IDNum = ? AND UserID = ?")
                               .arg(QLatin1String(table)),
                           {QString::fromLatin1(id), QString::fromLatin1(user)})
            .toInt();
    };
    db().call(QStringLiteral("Medic_ChargesPatient"), {QStringLiteral("1001"), QStringLiteral("E1")});
    // The key has a trailing blank, yet the rows must be found under plain "1001", as the count
    // for E2 shows.
    db().call(QStringLiteral("Medic_ChargesPatient"), {QStringLiteral("1001 "), QStringLiteral("E2")});
    db().call(QStringLiteral("Medicare..Medic_ChargesPatientOP"), {QStringLiteral("5001B"), QStringLiteral("E1")});
    // The statement takes all four charge lines, the doctors' fee included; it is left out only in
    // the sums by category.
    EXPECT_EQ(count("Medic_ChargesStatement", "1001", "E1"), 4);
    EXPECT_EQ(count("Medic_ChargesStatement", "1001", "E2"), 4);
    EXPECT_EQ(count("Medic_ChargesStatement", "5001B", "E1"), 1);
    db().call(QStringLiteral("Medic_ChargesClearTable"), {QStringLiteral("1001"), QStringLiteral("E1")});
    EXPECT_EQ(count("Medic_ChargesStatement", "1001", "E1"), 0);
    EXPECT_EQ(count("Medic_ChargesStatement", "1001", "E2"), 4) << "another user's rows stay";
    EXPECT_EQ(count("Medic_ChargesStatement", "5001B", "E1"), 1) << "another claim's rows stay";

    // The work table is prepared before the sums are made, again for one claim and one user.
    db().call(QStringLiteral("Medicare..Medic_CreateTempTable"), {QStringLiteral("1001"), QStringLiteral("E1")});
    db().call(QStringLiteral("Medicare..Medic_AutoComputeCharges"), {QStringLiteral("1001"), QStringLiteral("E1")});
    db::Recordset byCategory = db().query(QStringLiteral("SELECT Position, Amount FROM Medicare.Medic_ChargesByCategory "
                                                         "WHERE IDNum = '1001' AND UserID = 'E1' ORDER BY Position"));
    ASSERT_EQ(byCategory.recordCount(), 2) << "doctors' fees are no hospital charge";
    EXPECT_EQ(byCategory.text(QStringLiteral("Position")), QStringLiteral("1"));
    // The room line has quantity 2 and amount 1500 and the sum is 1500, not 3000: the amount is
    // already the line's total.
    EXPECT_EQ(byCategory.money(QStringLiteral("Amount")).toDouble(), 1500.0);
    byCategory.moveNext();
    // The two pharmacy lines make one row: 250.5 + 49.5 = 300.
    EXPECT_EQ(byCategory.money(QStringLiteral("Amount")).toDouble(), 300.0);
    // Preparing again starts afresh.
    db().call(QStringLiteral("Medicare..Medic_CreateTempTable"), {QStringLiteral("1001"), QStringLiteral("E1")});
    db().call(QStringLiteral("Medicare..Medic_AutoComputeCharges"), {QStringLiteral("1001"), QStringLiteral("E1")});
    // A second run leaves two rows, not four, so computing a claim again does not double its
    // charges.
    EXPECT_EQ(count("Medic_ChargesByCategory", "1001", "E1"), 2);
    db().call(QStringLiteral("Medicare..Medic_AutoComputeChargesOP"), {QStringLiteral("5001B"), QStringLiteral("E1")});
    // The out-patient procedure reads the other billing table, where the visit has one laboratory
    // line and so one category.
    EXPECT_EQ(count("Medic_ChargesByCategory", "5001B", "E1"), 1);
}

} // namespace

// The TEST_P bodies above are mere patterns until they are instantiated; this line gives them
// their engines.
CLAIMSDESK_ON_BOTH_ENGINES(ListQueries);
