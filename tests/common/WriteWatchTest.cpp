// The data layer's watch over every write of the program: an update or a
// deletion of stored rows lies within what its unit of work measured, or is
// one of the few declared writes, or it is named; the test's own set-up and
// another workstation's connection are not the program's.
#include "common/Globals.h"
#include "common/RecordMark.h"
#include "common/SaveTurns.h"
#include "platform/db/DbError.h"
#include "tests/support/ProgramTest.h"
#include "tests/support/TestDatabase.h"
#include "tests/support/WriteWatch.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <functional>
#include <thread>

using namespace cd;

namespace {

// Each statement goes through test::readWrite with its bound values, and the whole shape it
// returns is compared. Table and column names come back in lower case, and a table written without
// its schema gets the medicare one: tbMedHospital reads as medicare.tbmedhospital.
TEST(WriteWatch, ReadsTheTableColumnsAndRowsOfAWrite)
{
    using Kind = test::WriteShape::Kind;
    const struct {
        const char *statement;
        // Every value bound to the statement, in the order of its placeholders, those of the SET
        // list included.
        db::Params params;
        Kind kind;
        const char *table;
        // The columns an update sets, in lower case and in the order written. Deletions,
        // insertions and reads leave it empty.
        QStringList sets;
        // The condition as the statement spells it, without the word WHERE, or empty if it has
        // none. An upsert has no such text, so its condition is built in lower case from the
        // conflict key, one bracketed group for each of several rows.
        const char *where;
        // The values left for the placeholders in the condition. In the first case "A" goes to
        // FooterRemarks, which leaves "C-1" and 2. A question mark inside a quoted text takes no
        // value: 'It''s ?' is followed by one real placeholder, and "C-1" belongs to that one.
        db::Params args;
    } cases[] = {
        {"UPDATE Medicare.tbMedPatient SET FooterRemarks = ?, isDenied = 0 WHERE IDNum = ? AND (x = ?)",
         {"A", "C-1", 2}, Kind::Update, "medicare.tbmedpatient", {"footerremarks", "isdenied"},
         "IDNum = ? AND (x = ?)", {"C-1", 2}},
        {"UPDATE Medicare.tbMedPayment p SET ORNumber = (SELECT ? ) FROM Medicare.tbMedPatient q WHERE q.IDNum = p.IdNum "
         "AND p.ORNumber = ?",
         {"OR-2", "OR-1"}, Kind::Update, "medicare.tbmedpayment", {"ornumber"},
         "q.IDNum = p.IdNum AND p.ORNumber = ?", {"OR-1"}},
        {"UPDATE tbMedHospital SET (PCF, MSSD) = (?, ?)", {1, "B"}, Kind::Update, "medicare.tbmedhospital",
         {"pcf", "mssd"}, "", {}},
        {"DELETE FROM Medicare.tbMedLogs WHERE remarks = 'It''s ?' AND IDNum = ?", {"C-1"}, Kind::Delete,
         "medicare.tbmedlogs", {}, "remarks = 'It''s ?' AND IDNum = ?", {"C-1"}},
        {"INSERT INTO Medicare.tbMedLogs (userid, remarks) VALUES (?, ?)", {"E1", "x"}, Kind::Insert,
         "medicare.tbmedlogs", {}, "", {}},
        // An alias after a line break names the table all the same.
        {"UPDATE Medicare.tbMedPatient\n    p SET FooterRemarks = ? WHERE p.IDNum = ?", {"A", "C-1"}, Kind::Update,
         "medicare.tbmedpatient", {"footerremarks"}, "p.IDNum = ?", {"C-1"}},
        // Each row of a multi-row upsert finds its own key.
        {"INSERT INTO Medicare.tbMedDiagnosis (IDNum, DiagID, RVSCode) VALUES (?, ?, ?), (?, ?, lower(?)) ON CONFLICT "
         "(IDNum, DiagID) DO UPDATE SET RVSCode = excluded.RVSCode",
         {"C-1", 1, "A", "C-2", 2, "B"}, Kind::Update, "medicare.tbmeddiagnosis", {"rvscode"},
         "(idnum = ? AND diagid = ?) OR (idnum = ? AND diagid = ?)", {"C-1", 1, "C-2", 2}},
        {"WITH n AS (SELECT IDNum FROM Medicare.tbMedPatient FOR UPDATE) SELECT * FROM n", {}, Kind::Read, "", {}, "",
         {}},
        // An upsert that finds its key updates that row.
        {"INSERT INTO Medicare.tbMedDiagnosis (IDNum, DiagID, RVSCode) VALUES (?, ?, ?) ON CONFLICT "
         "(IDNum, DiagID) DO UPDATE SET RVSCode = excluded.RVSCode",
         {"C-1", 2, "47562"}, Kind::Update, "medicare.tbmeddiagnosis", {"rvscode"}, "idnum = ? AND diagid = ?",
         {"C-1", 2}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.statement);
        const test::WriteShape w = test::readWrite(QString::fromLatin1(c.statement), c.params);
        EXPECT_EQ(w.kind, c.kind);
        EXPECT_EQ(w.table, QString::fromLatin1(c.table));
        EXPECT_EQ(w.sets, c.sets);
        EXPECT_EQ(w.where, QString::fromLatin1(c.where));
        // A value shifted by one place would make the watch look up the wrong rows, so the
        // arguments are compared as strictly as the condition. In the two-row upsert the six
        // values give four: the third of each row, "A" and "B", is no part of the key.
        EXPECT_EQ(w.args, c.args);
    }
}

// What the watch cannot read is never let through as a read or an insert:
// each names why, so that a writer of a new shape fails its tests at once.
TEST(WriteWatch, WhatItCannotReadIsNamed)
{
    // These are mostly ordinary writes in a form the reader does not take apart: a leading or
    // inner comment, a WITH, a second statement, or a word between the verb and its table.
    const struct {
        const char *statement;
        // A fragment that the reason must contain, compared with its case, so the full wording may
        // say more around it.
        const char *why;
    } cases[] = {
        {"-- the footer\nUPDATE Medicare.tbMedPatient SET FooterRemarks = ?", "a comment"},
        {"/* x */ DELETE FROM Medicare.tbMedPatient", "a comment"},
        {"UPDATE Medicare.tbMedPatient SET FooterRemarks = ? /* x */ WHERE IDNum = ?", "a comment"},
        {"WITH gone AS (DELETE FROM Medicare.tbMedPatient RETURNING IDNum) SELECT COUNT(*) FROM gone", "a WITH"},
        {"WITH c AS (SELECT 1) UPDATE Medicare.tbMedPatient SET FooterRemarks = ?", "a WITH"},
        {"MERGE INTO Medicare.tbMedPatient p USING x ON p.IDNum = x.IDNum WHEN MATCHED THEN DELETE", "MERGE"},
        {"SELECT 1; UPDATE Medicare.tbMedPatient SET FooterRemarks = ?", "two statements"},
        {"UPDATE ONLY Medicare.tbMedPatient SET FooterRemarks = ?", "UPDATE ONLY"},
        {"UPDATE OR REPLACE Medicare.tbMedPatient SET FooterRemarks = ?", "UPDATE OR"},
        {"DELETE FROM ONLY Medicare.tbMedPatient", "DELETE FROM ONLY"},
        {"INSERT OR REPLACE INTO Medicare.tbMedPatient (IDNum) VALUES (?)", "INSERT OR REPLACE"},
        {"REPLACE INTO Medicare.tbMedPatient (IDNum) VALUES (?)", "REPLACE"},
        {"TRUNCATE Medicare.tbMedPatient", "TRUNCATE"},
        {"EXPLAIN ANALYZE DELETE FROM Medicare.tbMedPatient", "EXPLAIN"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.statement);
        // One value is bound whatever the statement holds, though some have no placeholder and one
        // has two. The answer must be Other on the words alone.
        const test::WriteShape w = test::readWrite(QString::fromLatin1(c.statement), {QStringLiteral("x")});
        EXPECT_EQ(w.kind, test::WriteShape::Kind::Other);
        EXPECT_TRUE(w.why.contains(QString::fromLatin1(c.why))) << w.why.toStdString();
    }
}

// A WITH is read by its words, whatever blanks, tabs or line breaks stand
// between them: one that writes is never let through as a read.
TEST(WriteWatch, AWithIsReadByItsWords)
{
    using Kind = test::WriteShape::Kind;
    // The same few statements recur with two blanks, a tab, a carriage return or a line break
    // between their words, and once in lower case. A search for a fixed text such as "REPLACE
    // INTO" would find the first of them and miss the next.
    const struct {
        const char *statement;
        Kind kind;
    } cases[] = {
        {"WITH n AS (SELECT 1 AS IDNum) REPLACE INTO Medicare.tbMedPatient (IDNum) SELECT IDNum FROM n", Kind::Other},
        {"WITH n AS (SELECT 1 AS IDNum) REPLACE  INTO Medicare.tbMedPatient (IDNum) SELECT IDNum FROM n", Kind::Other},
        {"WITH n AS (SELECT 1 AS IDNum)\nREPLACE\nINTO Medicare.tbMedPatient (IDNum) SELECT IDNum FROM n", Kind::Other},
        {"WITH n AS (SELECT 1 AS IDNum) replace\t\r\n  into Medicare.tbMedPatient (IDNum) SELECT IDNum FROM n",
         Kind::Other},
        {"WITH n AS (SELECT 1 AS IDNum) INSERT OR  REPLACE\nINTO Medicare.tbMedPatient (IDNum) SELECT IDNum FROM n",
         Kind::Other},
        {"WITH n AS (SELECT 1)\nUPDATE Medicare.tbMedPatient SET FooterRemarks = ?", Kind::Other},
        {"WITH gone AS (DELETE\nFROM Medicare.tbMedPatient RETURNING IDNum) SELECT COUNT(*) FROM gone", Kind::Other},
        {"WITH n AS (SELECT 1)\nINSERT\tINTO Medicare.tbMedLogs (remarks) SELECT 'x' FROM n", Kind::Other},
        {"WITH n AS (SELECT 1) MERGE\nINTO Medicare.tbMedPatient p USING n ON 1 = 1 WHEN MATCHED THEN DELETE",
         Kind::Other},
        // Reads: a function named replace, and reads that lock rows.
        {"WITH n AS (SELECT replace(IDNum, '-', '') AS k FROM Medicare.tbMedPatient) SELECT k FROM n", Kind::Read},
        {"WITH n AS (SELECT IDNum FROM Medicare.tbMedPatient FOR\n  UPDATE) SELECT * FROM n", Kind::Read},
        {"WITH n AS (SELECT IDNum FROM Medicare.tbMedPatient FOR NO  KEY\nUPDATE) SELECT * FROM n", Kind::Read},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.statement);
        const test::WriteShape w = test::readWrite(QString::fromLatin1(c.statement), {QStringLiteral("x")});
        EXPECT_EQ(w.kind, c.kind) << w.why.toStdString();
        // Only a refused statement has a reason to compare. For the reads at the end of the table
        // the kind alone is checked: there the words replace and UPDATE appear without writing
        // anything.
        if (c.kind == Kind::Other) {
            EXPECT_TRUE(w.why.contains(QStringLiteral("a WITH that writes"))) << w.why.toStdString();
        }
    }
}

// Stores a small set of rows whose number and NULLs the findings' counts depend on. A row added or
// removed here changes the expected "N row(s)" texts in the tests below. A write made straight on
// db() counts as the test's own, while the same connection taken as a plain db::Database, as
// program() returns it, counts as the program's.
class WriteWatchTest : public test::EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        // The test gets a user of its own, and the one found here is kept so that TearDown can put
        // it back.
        user_ = std::exchange(globals().gUser, std::make_unique<CurrentUser>());
        globals().gUser->employeecode = QStringLiteral("E0001");
        // With the nameless row added below there are three signatories. An update of them all
        // therefore counts 3 rows in a unit that measured nothing, and 2 in one that measured
        // MARIA SANTOS.
        db().execute("INSERT INTO Medicare.tbMedSignatory (SignatoryName, OfficialCapacity, isActive) VALUES "
                     "('MARIA SANTOS', 'Billing Supervisor', 0), ('JOSE REYES, MD', 'Medical Director', 1)");
        // The counts differ from 0 and from each other, so that "one above the count stored" can
        // be told from a fixed number: for C-1 it is 4.
        db().execute("INSERT INTO Medicare.tbMedPatient (IDNum, FormSaveCount) VALUES ('C-1', 3), ('C-2', 5)");
        db().execute("INSERT INTO Medicare.Medic_DumpCharges (IDNum, UserID, Position) VALUES ('C-1', 'E0001', '1'), "
                     "('C-1', 'E0002', '1')");
        // In SQL a comparison with NULL is not true, so no part of the form SignatoryName = ?
        // picks this row. An update that reaches it must still count it as unmeasured.
        db().execute("INSERT INTO Medicare.tbMedSignatory (SignatoryName, OfficialCapacity) VALUES (NULL, 'Cashier')");
        // The second payment has no receipt number, so a part that compares ORNumber misses it
        // although it belongs to the same claim.
        db().execute("INSERT INTO Medicare.tbMedPayment (IdNum, ORNumber, Amount) VALUES ('C-1', 'OR-1', 100), "
                     "('C-1', NULL, 50)");
        // One row for each claim: an update of them all in a unit working on C-1 touches exactly
        // one row of another claim.
        db().execute("INSERT INTO Medicare.tbQualityObjective (IDNum) VALUES ('C-1'), ('C-2')");
    }
    void TearDown() override
    {
        // Put back before the base class tears down. The assignment also destroys the user made in
        // SetUp.
        globals().gUser = std::move(user_);
        EngineTest::TearDown();
    }
    // The program's own hand on the connection: its writes are watched.
    db::Database &program() { return db(); }

    // Holds the user that was global before the test, from SetUp to TearDown.
    std::unique_ptr<CurrentUser> user_;
};

// For each case the listed parts are measured, the write runs inside a transaction that is rolled
// back, and what the watch found is compared. A case expects either no finding at all or exactly
// one.
TEST_P(WriteWatchTest, AnUpdateOrDeletionOutsideWhatItsUnitMeasuredIsNamed)
{
    // A part names a table, the columns measured, the condition that picks its rows and the values
    // bound to it. This one covers a single column of a single row, so another column, another row
    // or a deletion falls outside it.
    const RecordPart maria{QStringLiteral("Medicare.tbMedSignatory"), {QStringLiteral("OfficialCapacity")},
                           QStringLiteral("SignatoryName = ?"), {QStringLiteral("MARIA SANTOS")}};
    // The star measures the row whole, which is what a deletion needs: the same DELETE is named
    // under the part above and passes under this one.
    const RecordPart mariaWhole{QStringLiteral("Medicare.tbMedSignatory"), {QStringLiteral("*")},
                                QStringLiteral("SignatoryName = ?"), {QStringLiteral("MARIA SANTOS")}};
    // Besides covering the footer, this part makes C-1 the claim its unit works on. The declared
    // writes, such as a quality objective's step, pass for C-1 and are named for C-2.
    const RecordPart claim{QStringLiteral("Medicare.tbMedPatient"), {QStringLiteral("FooterRemarks")},
                           QStringLiteral("IDNum = ?"), {QStringLiteral("C-1")}};
    // Bound to NULL, the condition is true for no row, not even the one whose name is NULL. An
    // update of all signatories therefore counts all 3.
    const RecordPart nobody{QStringLiteral("Medicare.tbMedSignatory"), {QStringLiteral("OfficialCapacity")},
                            QStringLiteral("SignatoryName = ?"), {QVariant()}};
    // Covers one of the claim's two payments whole. A write WHERE IdNum = 'C-1' picks both, and
    // the finding counts only the other: 2 picked less 1 measured.
    const RecordPart firstPayment{QStringLiteral("Medicare.tbMedPayment"), {QStringLiteral("*")},
                                  QStringLiteral("IdNum = ? AND ORNumber = ?"),
                                  {QStringLiteral("C-1"), QStringLiteral("OR-1")}};
    struct Case {
        const char *name;
        std::vector<RecordPart> parts; // none: in a unit of its own that measured nothing
        // Kept as a QString because the finding is later searched for this text with its blanks
        // collapsed.
        QString write;
        db::Params params;
        const char *named; // a fragment of the finding, or none
    };
    // A save's count shows how far a declared write reaches. Stored as 3, it may be raised by
    // FormSaveCount + 1, or bound as 4 where the condition compares it with 3; set to 0 it is
    // named, although the claim was measured.
    const Case cases[] = {
        {"within its part", {maria},
         "UPDATE Medicare.tbMedSignatory SET OfficialCapacity = ? WHERE SignatoryName = ?", {"Chief", "MARIA SANTOS"},
         nullptr},
        {"a column its part does not hold", {maria},
         "UPDATE Medicare.tbMedSignatory SET isActive = 1 WHERE SignatoryName = ?", {"MARIA SANTOS"},
         "sets isactive of 1 row(s) of medicare.tbmedsignatory that its unit of work did not measure"},
        {"rows its part does not pick", {maria}, "UPDATE Medicare.tbMedSignatory SET OfficialCapacity = ?", {"Chief"},
         "sets officialcapacity of 2 row(s)"},
        // Counted by the rows it picks, whether or not a value changes.
        {"a column set to itself over the claims it did not measure", {claim},
         "UPDATE Medicare.tbMedPatient SET FooterRemarks = FooterRemarks WHERE IDNum <> ?", {"C-1"},
         "sets footerremarks of 1 row(s) of medicare.tbmedpatient"},
        {"a deletion of a row measured in part", {maria},
         "DELETE FROM Medicare.tbMedSignatory WHERE SignatoryName = ?", {"MARIA SANTOS"},
         "deletes 1 row(s) of medicare.tbmedsignatory"},
        {"a deletion of a row measured whole", {mariaWhole},
         "DELETE FROM Medicare.tbMedSignatory WHERE SignatoryName = ?", {"MARIA SANTOS"}, nullptr},
        {"an insertion", {}, "INSERT INTO Medicare.tbMedSignatory (SignatoryName) VALUES (?)", {"ANA"}, nullptr},
        {"an update in a unit that measured nothing", {}, "UPDATE Medicare.tbMedSignatory SET isActive = 0", {},
         "sets isactive of 3 row(s)"},
        {"a counter drawn under its lock", {}, "UPDATE Medicare.tbMedIndexNumber SET TransNum = ?", {"0001"}, nullptr},
        {"work rows", {}, "DELETE FROM Medicare.Medic_DumpCharges WHERE IDNum = ?", {"C-1"}, nullptr},
        {"a save's count on the claim it measured", {claim},
         "UPDATE Medicare.tbMedPatient SET FormSaveCount = FormSaveCount + 1 WHERE IDNum = ?", {"C-1"}, nullptr},
        {"a save's count on a claim it did not measure", {claim},
         "UPDATE Medicare.tbMedPatient SET FormSaveCount = FormSaveCount + 1 WHERE IDNum = ?", {"C-2"},
         "writes rows of medicare.tbmedpatient that its unit of work did not measure"},
        {"a save's count set back", {claim}, "UPDATE Medicare.tbMedPatient SET FormSaveCount = 0 WHERE IDNum = ?",
         {"C-1"}, "sets formsavecount of 1 row(s) of medicare.tbmedpatient to other than one above the count stored"},
        {"a save's count bound one above the count it found", {claim},
         "UPDATE Medicare.tbMedPatient SET FormSaveCount = ?, FormSavedBy = ? WHERE IDNum = ? AND "
         "COALESCE(FormSaveCount, 0) = ?",
         {4, "E0001", "C-1", 3}, nullptr},
        // A part's condition that is NULL for a row does not pick it.
        {"a row whose column its part compares is NULL", {maria},
         "UPDATE Medicare.tbMedSignatory SET OfficialCapacity = ? WHERE SignatoryName IS NULL", {"Chief"},
         "sets officialcapacity of 1 row(s) of medicare.tbmedsignatory"},
        {"a part bound to NULL", {nobody}, "UPDATE Medicare.tbMedSignatory SET OfficialCapacity = ?", {"Chief"},
         "sets officialcapacity of 3 row(s)"},
        {"the claim's other payment, of no receipt", {firstPayment},
         "UPDATE Medicare.tbMedPayment SET Amount = 0 WHERE IdNum = ?", {"C-1"}, "sets amount of 1 row(s)"},
        {"the deletion of the claim's other payment", {firstPayment}, "DELETE FROM Medicare.tbMedPayment WHERE IdNum = ?",
         {"C-1"}, "deletes 1 row(s) of medicare.tbmedpayment"},
        // A declared write holds only on the claim its unit works on.
        {"a quality objective's step of the claim measured", {claim},
         "UPDATE Medicare.tbQualityObjective SET Step1UserID = ? WHERE IDNum = ?", {"E0001", "C-1"}, nullptr},
        {"a quality objective's step of another claim", {claim},
         "UPDATE Medicare.tbQualityObjective SET Step1UserID = ? WHERE IDNum = ?", {"E0001", "C-2"},
         "writes 1 row(s) of medicare.tbqualityobjective of a claim its unit of work does not work on"},
        {"every claim's quality objective member", {claim}, "UPDATE Medicare.tbQualityObjective SET MemberNumber = ?",
         {"0001"}, "writes 1 row(s) of medicare.tbqualityobjective of a claim"},
        {"a tracking number in a unit of no claim", {},
         "UPDATE Medicare.tbMedPatient SET TrackingNumber = ? WHERE IDNum = ?", {"T-1", "C-1"},
         "writes 1 row(s) of medicare.tbmedpatient of a claim its unit of work does not work on"},
        {"an upsert that finds its row", {claim},
         "INSERT INTO Medicare.tbMedPatient (IDNum, FooterRemarks) VALUES (?, ?) ON CONFLICT (IDNum) DO UPDATE SET "
         "FooterRemarks = excluded.FooterRemarks",
         {"C-2", "X"}, "sets footerremarks of 1 row(s) of medicare.tbmedpatient"},
        {"an upsert within its part", {claim},
         "INSERT INTO Medicare.tbMedPatient (IDNum, FooterRemarks) VALUES (?, ?) ON CONFLICT (IDNum) DO UPDATE SET "
         "FooterRemarks = excluded.FooterRemarks",
         {"C-1", "X"}, nullptr},
    };
    // Gives the counter's update a row to write, since SetUp stores none. It goes through db(), so
    // it is not taken for the program's write.
    db().execute("INSERT INTO Medicare.tbMedIndexNumber (Id, TransNum) VALUES (1, '0000')");
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Made anew for each case, so that a finding is reported under the case that caused it.
        test::WatchFindings findings;
        // The parts are noted before the unit opens, in the order a program would follow: measure
        // first, then check and write in one transaction.
        RecordMark mark = RecordMark::ofRecord();
        for (const RecordPart &part : c.parts)
            mark.note(db(), part);
        // With no parts the mark is left out altogether, so the unit holds the write and nothing
        // that was measured.
        if (c.parts.empty()) {
            db::Transaction unit(program());
            program().execute(c.write, c.params);
            unit.rollback();
        } else {
            // Written, and rolled back: every case finds the same rows.
            db::Transaction unit(program());
            // Must come before the write and on the program's connection: this call is what brings
            // the measured parts into the unit. Without it the unit would look like one that
            // measured nothing.
            mark.ensureUnchanged(program());
            program().execute(c.write, c.params);
            unit.rollback();
        }
        // Read after the rollback: undoing the write does not undo the finding.
        const QStringList found = findings.take();
        if (!c.named) {
            EXPECT_EQ(found, QStringList());
            continue;
        }
        // A fatal check, because the lines after it read found[0]. If it fails, the remaining
        // cases do not run.
        ASSERT_EQ(found.size(), 1) << found.join(u'\n').toStdString();
        EXPECT_TRUE(found[0].contains(QString::fromLatin1(c.named))) << found[0].toStdString();
        // The finding quotes the statement with runs of blanks reduced to one, hence simplified()
        // on the expected text.
        EXPECT_TRUE(found[0].contains(c.write.simplified())) << "names the statement";
        EXPECT_TRUE(found[0].contains(QStringLiteral("[windows: "))) << "names the windows";
    }
}

// The claim whose turn a unit takes is the claim it works on; every
// statement that may write is told to the watch, and what it cannot read
// is named.
TEST_P(WriteWatchTest, TheClaimInTurnAndWhatTheWatchCannotRead)
{
    // One collector serves the whole test. Each take() also empties it, so every check sees only
    // what came after the one before.
    test::WatchFindings findings;
    {
        // Nothing is measured here: taking the turn of C-1 is enough for its tracking number to
        // pass. In the table above the same write is named in a unit of no claim. The braces end
        // the turn before the loop below opens units on the same connection.
        ClaimUnit turn(program(), QStringLiteral("C-1"));
        program().execute("UPDATE Medicare.tbMedPatient SET TrackingNumber = ? WHERE IDNum = ?", {"T-1", "C-1"});
        EXPECT_EQ(findings.take(), QStringList());
        program().execute("UPDATE Medicare.tbMedPatient SET TrackingNumber = ? WHERE IDNum = ?", {"T-2", "C-2"});
        EXPECT_EQ(findings.take().size(), 1) << "another claim's";
    }
    // The reader's refusals, this time through a live connection. The last entry is a plain update
    // whose schema name stands in double quotes, which the watch does not read either.
    const char *unreadable[] = {
        "-- a note\nUPDATE Medicare.tbMedSignatory SET isActive = 1",
        "WITH gone AS (DELETE FROM Medicare.tbMedSignatory RETURNING SignatoryID) SELECT COUNT(*) FROM gone",
        "SELECT 1; DELETE FROM Medicare.tbMedSignatory",
        "MERGE INTO Medicare.tbMedSignatory s USING Medicare.tbMedPatient p ON s.SignatoryName = p.IDNum "
        "WHEN MATCHED THEN DELETE",
        "INSERT OR REPLACE INTO Medicare.tbMedPatient (IDNum) VALUES ('C-2')",
        "UPDATE \"medicare\".tbmedsignatory SET isActive = 1",
    };
    for (const char *statement : unreadable) {
        SCOPED_TRACE(statement);
        db::Transaction unit(program());
        try {
            program().execute(QString::fromLatin1(statement));
        } catch (const db::DbError &) {
            // an engine that does not know the statement refuses it after the watch
        }
        // Needed after a refusal too: an engine may hold the transaction as failed until it is
        // rolled back, and the next statement uses the same connection.
        unit.rollback();
        const QStringList found = findings.take();
        // One finding is expected whether the engine ran the statement or refused it, as the watch
        // is told before the engine answers.
        ASSERT_EQ(found.size(), 1) << found.join(u'\n').toStdString();
        EXPECT_TRUE(found[0].contains(QStringLiteral("the write watch cannot tell"))) << found[0].toStdString();
    }
    program().query("SELECT COUNT(*) FROM Medicare.tbMedSignatory");
    program().query("WITH n AS (SELECT IDNum FROM Medicare.tbMedPatient) SELECT COUNT(*) FROM n");
    EXPECT_EQ(findings.take(), QStringList()) << "reads";
}

// A test that gave the program a connection the watch does not see (one
// standing for another workstation) fails as it ends.
TEST_P(WriteWatchTest, AProgramOnAnUnwatchedConnectionFailsItsTest)
{
    // openAnother() stands for another workstation, so what the program wrote on this connection
    // would go unnoticed.
    globals().gUser->setConnection(fresh().openAnother());
    // The macro catches the failure that the check reports and passes only if there is exactly
    // one, non-fatal and containing this text. A plain call would fail this test.
    EXPECT_NONFATAL_FAILURE(test::expectProgramWatched(), "the write watch does not see");
    // The watched connection has to be back before the test ends, or the check made at its end
    // would fail it. The direct call after this shows that the same check now passes.
    test::connectProgram(*globals().gUser, fresh());
    test::expectProgramWatched();
}

// A write in no unit of work is named as such; what the test writes itself,
// and what another workstation writes, are not the program's.
TEST_P(WriteWatchTest, OnlyTheProgramsOwnWritesAreWatched)
{
    test::WatchFindings findings;
    // Runs without a transaction around it, so the finding must say that there is no unit of work
    // instead of listing what a unit measured.
    program().execute("UPDATE Medicare.tbMedSignatory SET isActive = 1");
    const QStringList loose = findings.take();
    ASSERT_EQ(loose.size(), 1) << loose.join(u'\n').toStdString();
    EXPECT_TRUE(loose[0].contains(QStringLiteral("(it runs in no unit of work)"))) << loose[0].toStdString();

    // The same connection as program(), but written to through db() itself, which marks the write
    // as the test's. The next line writes from another workstation's connection, and neither may
    // be named.
    db().execute("UPDATE Medicare.tbMedSignatory SET isActive = 0");
    fresh().openAnother()->execute("UPDATE Medicare.tbMedSignatory SET isActive = 1");
    {
        // Within this scope even a write through program() counts as set-up.
        const test::FixtureWrites own(program());
        program().execute("DELETE FROM Medicare.tbMedSignatory WHERE SignatoryName = 'ANA'");
    }
    EXPECT_EQ(findings.take(), QStringList());
}

// The set-up's pass holds for the connection writing it alone: the
// program's write on another connection meanwhile, on this thread or
// another, is named.
TEST_P(WriteWatchTest, TheSetUpsPassHoldsOnlyForItsOwnConnection)
{
    test::WatchFindings findings;
    // Bound as a plain db::Database, the way program() hands it out. Its writes then count as the
    // program's unless a FixtureWrites scope covers them, as the last check of this test shows.
    db::Database &setUp = db();
    // Unlike openAnother(), openProgram() gives a connection that the watch does see.
    const std::unique_ptr<db::Database> elsewhere = fresh().openProgram();
    const QString write = QStringLiteral("UPDATE Medicare.tbMedSignatory SET isActive = 1");
    {
        // The pass belongs to the connection given here. Were it one switch for the whole process
        // or thread, the writes on the other connections below would slip through unnamed.
        const test::FixtureWrites own(setUp);
        setUp.execute(write);
        EXPECT_EQ(findings.take(), QStringList()) << "the set-up's own";
        elsewhere->execute(write);
        EXPECT_EQ(findings.take().size(), 1) << "the program's connection beside the set-up's";
        // The thread opens its own connection, and it is joined before take(), so its finding is
        // in by the time it is counted.
        std::thread other([&] { fresh().openProgram()->execute(write); });
        other.join();
        EXPECT_EQ(findings.take().size(), 1) << "another thread's connection";
        {
            // Opened and closed at once on the same connection. Its end must not end the outer
            // pass, which the write after it puts to the test.
            const test::FixtureWrites nested(setUp);
        }
        setUp.execute(write);
        EXPECT_EQ(findings.take(), QStringList()) << "the set-up's own, after a scope within it ended";
    }
    // The statement that passed twice within the scope is named now: the pass ends with the outer
    // scope.
    setUp.execute(write);
    EXPECT_EQ(findings.take().size(), 1) << "the set-up's connection, once its scope ended";
}

} // namespace

// Runs each TEST_P above once for each engine. The plain TESTs at the top only read statements as
// text, need no database and run once.
CLAIMSDESK_ON_BOTH_ENGINES(WriteWatchTest);
