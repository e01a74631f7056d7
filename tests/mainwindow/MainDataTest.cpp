// The main window's reads and writes of the hospital's tables, without the
// window, on both engines: the claim's patient, member number and PTB mark,
// the therapy flags, the totals of Parts 3 and 4, and the deletion of a
// direct filing with the server's rule.
#include "ListFixtures.h"
#include "mainwindow/MainData.h"
#include "platform/db/DbError.h"
#include "procedures/ClaimTables.h"
#include "tests/support/ClaimRows.h"
#include "tests/support/WriteWatch.h"
#include "tests/support/HeldClaim.h"
#include "tests/support/ScriptedUi.h"
#include "tests/support/TestDatabase.h"

#include <gtest/gtest.h>
#include <functional>
#include <iterator>

using namespace cd;
using namespace cd::mainwin;
using namespace cd::test::lists;

namespace {

// The fixture for the reads and writes of the main window, run on a real schema through db(). A
// test lays down rows with the list fixtures, calls a function of MainData.h on the same
// connection and reads the tables back. DirectFilingDeletion below builds on it, so a change to
// this class reaches both suites.
class MainData : public cd::test::EngineTest {
protected:
    // Table and column are spliced into the statement, as SQL cannot bind an identifier, so pass
    // literals there. The key is bound and may be any text.
    int count(const char *table, const char *column, const QString &key)
    {
        return db().scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = ?")
                               .arg(QLatin1String(table), QLatin1String(column)),
                           {key})
            .toInt();
    }
};

TEST_P(MainData, TheClaimsPatientMemberNumberAndPtbMark)
{
    // The two claims share their digits but not their hospital number, so H1 or H2 in the result
    // shows which table was read: admissions for 1001, visits for 1001B.
    admission(db(), "1001", "H1", "2024-01-05 08:00");
    visit(db(), "1001B", "H2", "2024-01-05 08:00");
    form1(db(), "1001", "PIN-1");
    form1(db(), "1001B", "");
    // Three states of the PTB mark are set up: 1001 has a computation and no mark given here,
    // 1001B is marked N, and 1002 has no row at all. They read Y, N and empty, which keeps a
    // missing mark apart from a missing claim.
    computation(db(), "1001", "E1");
    db().execute(QStringLiteral("INSERT INTO Medicare.tbMedActual (IDNum, isPTB) VALUES ('1001B', 'N')"));

    EXPECT_EQ(hospNumOf(db(), "1001"), QStringLiteral("H1")) << "all digits: an admission";
    EXPECT_EQ(hospNumOf(db(), "1001B"), QStringLiteral("H2")) << "any other key: a visit";
    // A QString() compares equal to an empty string as well as a null one, so a caller should test
    // for empty rather than for null.
    EXPECT_EQ(hospNumOf(db(), "9999"), QString());
    EXPECT_TRUE(memberNumberEntered(db(), "1001"));
    EXPECT_FALSE(memberNumberEntered(db(), "1001B")) << "an empty member number is none";
    // Spliced into the SQL, this text would make the condition true for any row and find PIN-1. As
    // a bound value it is just a key that no claim has.
    EXPECT_FALSE(memberNumberEntered(db(), "' OR '1'='1"));
    EXPECT_EQ(ptbOf(db(), "1001"), QStringLiteral("Y")) << "no mark reads Y";
    EXPECT_EQ(ptbOf(db(), "1001B"), QStringLiteral("N"));
    EXPECT_EQ(ptbOf(db(), "1002"), QString());
}

TEST_P(MainData, TherapyFlagsOfTheClaimsOwnPatientTableWithTheChangeRecorded)
{
    // Both stays belong to H2 and differ by the B alone, so a flag landing on the wrong one can
    // come only from reading the key wrongly.
    admission(db(), "5001", "H2", "2024-01-05 08:00");
    visit(db(), "5001B", "H2", "2024-01-06 08:00");
    header(db(), "900001D", "H2");
    // Another patient's stays beside them: a flag written beyond its claim
    // picks one, and the write watch names it.
    admission(db(), "5002", "H3", "2024-01-05 09:00");
    visit(db(), "5002B", "H3", "2024-01-06 09:00");
    // Asserted, not expected, because the next line dereferences the optional, which must not be
    // empty.
    ASSERT_TRUE(therapyFlagsOf(db(), "5001B"));
    EXPECT_FALSE(therapyFlagsOf(db(), "5001B")->chemo);
    EXPECT_FALSE(therapyFlagsOf(db(), "900001D")) << "a direct filing has no patient row";

    EXPECT_TRUE(setTherapyFlag(db(), "5001B", TherapyFlag::Chemo, true, "E001", "6.01.0163"));
    EXPECT_TRUE(therapyFlagsOf(db(), "5001B")->chemo);
    EXPECT_FALSE(therapyFlagsOf(db(), "5001")->chemo) << "the admission with the same digits is left alone";
    EXPECT_TRUE(setTherapyFlag(db(), "5001", TherapyFlag::Radiotherapy, true, "E001", "6.01.0163"));
    EXPECT_TRUE(therapyFlagsOf(db(), "5001")->radiotherapy);
    // The claim has a header, yet there is no patient row to carry the flag, so the answer is
    // false and, as the log below shows, nothing is recorded.
    EXPECT_FALSE(setTherapyFlag(db(), "900001D", TherapyFlag::Hemodialysis, true, "E001", "6.01.0163"));
    EXPECT_FALSE(setTherapyFlag(db(), "7777B", TherapyFlag::Hemodialysis, true, "E001", "6.01.0163"))
        << "no visit row: nothing to change, nothing recorded";

    // Ordering by IDNum fixes the rows whatever the order of writing: 5001 sorts before 5001B,
    // although the flag of 5001B was set first.
    const db::Recordset logged = db().query(QStringLiteral(
        "SELECT Hospnum, IDNum, UserID, Remarks, Module, Version FROM Patient_Data.tbAdmPatientInfoUpdate ORDER BY IDNum"));
    // Four calls were made and two returned false, so two rows are due. The assert also guards the
    // two indexed reads that follow.
    ASSERT_EQ(logged.recordCount(), 2);
    // The version is logged with the leading zeros of its parts dropped: 6.01.0163 becomes
    // 6.1.163.
    EXPECT_EQ(logged.rows()[0], (db::Row{"H2", "5001", "E001", "IsRadiotherapy set to 1", "PhilHealth", "6.1.163"}));
    EXPECT_EQ(logged.rows()[1], (db::Row{"H2", "5001B", "E001", "IsChemo set to 1", "PhilHealth", "6.1.163"}));
}

TEST_P(MainData, PartsTotalsOfAnAdmissionAndAVisit)
{
    // Written by hand because the test needs a RoomID on the admission.
    db().execute(QStringLiteral("INSERT INTO Patient_Data.tbPatient (IDNum, HospNum, RoomID) VALUES ('1001', 'H1', 'W-12')"));
    visit(db(), "5001B", "H2", "2024-01-06 08:00");
    // The deduction is the sum of the two amounts, 1000.25 + 234.25 = 1234.50, shown with a
    // thousands separator and two decimals.
    computation(db(), "1001", "E1", 1000.25, 234.25);
    db().execute(QStringLiteral("INSERT INTO Medicare.tbMedDoctors (IDNum, DocCode, MedicarePF) VALUES ('1001', 'D1', 300)"));
    const PartsTotals a = partsTotals(db(), "1001");
    EXPECT_EQ(a.deduction, QStringLiteral("1,234.50"));
    EXPECT_EQ(a.pf, QStringLiteral("300.00"));
    EXPECT_EQ(a.hospNum, QStringLiteral("H1"));
    EXPECT_EQ(a.roomId, QStringLiteral("W-12"));
    // The trailing blank is deliberate: a key padded with blanks must still find visit 5001B.
    const PartsTotals v = partsTotals(db(), "5001B ");
    EXPECT_EQ(v.deduction, QString()) << "no computation";
    EXPECT_EQ(v.hospNum, QStringLiteral("H2"));
    EXPECT_EQ(v.roomId, QStringLiteral("OPD"));
}

// Every table that holds a claim's rows, as a purge empties them, but those
// whose rows refuse a direct filing's deletion (payments, transmittals,
// petty cash): a direct filing has a row in each of them.
QStringList filledTables()
{
    // Kept out of the fill because a row in one of these would refuse the deletion before the
    // test's own condition is reached. Cases that want such a row add it themselves.
    static const QStringList refusing{QStringLiteral("Medicare.tbMedPayment"), QStringLiteral("Medicare.tbMedTransmittalLogs"),
                                      QStringLiteral("Medicare.Medic_DumpTransmittal"),
                                      QStringLiteral("Medicare.tbMedPettyCash"),
                                      QStringLiteral("Medicare.tbMedDoctorPFPayment")};
    QStringList tables;
    // Taken from the program's own list, so a table added there joins the fill, the count and the
    // clearing in these tests without a change here.
    for (const QString &table : procedures::claimTables())
        if (!refusing.contains(table))
            tables << table;
    return tables;
}

// Fills, counts and deletes a direct filing. The fill and the count go by the same filledTables()
// list, which is what makes rowsOf comparable with kTables.
class DirectFilingDeletion : public MainData {
protected:
    // A direct filing as the entry and the desk leave it: a row in every
    // table of the claim, its doctor's fee not paid.
    void directFiling(const QString &key)
    {
        // The doctor's row is written here so that Payment and OrNumber stay unset; either one
        // filled in could count as a fee paid and refuse the deletion.
        for (const QString &table : filledTables())
            if (table == u"Medicare.tbMedDoctors")
                db().execute(QStringLiteral("INSERT INTO Medicare.tbMedDoctors (IDNum, DocCode, MedicarePF) VALUES (?, 'D1', 500)"),
                             {key});
            else
                test::claimRow(db(), table, key);
    }
    // A sum over the tables: kTables for a filing as directFiling leaves it, 0 once it is gone.
    // The activity log is not among them, since its rows outlast the filing.
    int rowsOf(const QString &key)
    {
        int rows = 0;
        for (const QString &table : filledTables())
            rows += db().scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE IDNum = ?").arg(table), {key}).toInt();
        return rows;
    }
    // Matches the whole remark, for example "Adm#: 900001D - Delete Direct Filing", so other
    // activity logged for the same claim is not counted.
    int deletionLogs(const QString &key)
    {
        return db().scalar(QStringLiteral("SELECT COUNT(*) FROM Medicare.tbMedLogs WHERE IDNum = ? AND remarks = ?"),
                           {key, QStringLiteral("Adm#: ") + key + QStringLiteral(" - Delete Direct Filing")})
            .toInt();
    }
    // The deletion as the main window runs it: the claim's rows noted as
    // the clerk is asked, then deleted.
    bool deleteAsAsked(const QString &key)
    {
        // The mark is taken immediately before the deletion, leaving no time for a change between.
        // A test of such a change has to note its own mark earlier.
        return deleteDirectFiling(db(), key, "0805", ClaimRowsMark::note(db(), {key}));
    }
    // One row a table, so the number of tables is also the row count of an untouched filing.
    const int kTables = int(filledTables().size());
};

TEST_P(DirectFilingDeletion, APlainDirectFilingGoesWholeAndTheLogSaysWho)
{
    directFiling("900001D");
    directFiling("900002D");
    logRow(db(), "E1", "Adm#: 900001D - Click Save Computation", "2024-01-05 09:00", "900001D");
    // Without this check, the count of 0 after the deletion could come from a filing that was
    // never filled.
    ASSERT_EQ(rowsOf("900001D"), kTables);

    EXPECT_TRUE(deleteAsAsked("900001D"));
    EXPECT_EQ(rowsOf("900001D"), 0);
    EXPECT_EQ(rowsOf("900002D"), kTables) << "another filing keeps its rows";
    // Ordered by time, the earlier activity of 2024-01-05 comes first and the deletion's own row
    // second, which is why rows()[1] is compared.
    const db::Recordset log = db().query(
        QStringLiteral("SELECT userid, remarks FROM Medicare.tbMedLogs WHERE IDNum = '900001D' ORDER BY loginperiod"));
    ASSERT_EQ(log.recordCount(), 2) << "the earlier activity stays";
    EXPECT_EQ(log.rows()[1], (db::Row{"0805", "Adm#: 900001D - Delete Direct Filing"}));
}

// A doctor's fee row of no payment whose receipt is blanks alone is no fee
// paid: the filing goes whole, that row with it.
TEST_P(DirectFilingDeletion, ADoctorsReceiptOfBlanksAloneIsNoFeePaid)
{
    directFiling("900001D");
    // Both columns matter: a payment of 0 and a receipt that is empty once trimmed. The refusal
    // for a paid fee is tested below with 450 and OR-9.
    db().execute(QStringLiteral("UPDATE Medicare.tbMedDoctors SET Payment = 0, OrNumber = '   ' WHERE IDNum = '900001D'"));
    EXPECT_TRUE(deleteAsAsked("900001D"));
    EXPECT_EQ(rowsOf("900001D"), 0);
}

TEST_P(DirectFilingDeletion, ATransmittedOrPaidFilingIsRefusedWithItsKeyAndWhy)
{
    // One reason for refusal: make adds it to a complete filing, and message is the full text the
    // clerk reads.
    struct Case {
        const char *what;
        const char *key;
        std::function<void(db::Database &)> make;
        const char *message;
    };
    // Each case sets up a single reason, so the message can be traced to it. The last one adds
    // nothing, as the key 1001 is itself the reason.
    const Case cases[] = {
        {"transmitted", "900001D",
         [](db::Database &d) {
             d.execute(QStringLiteral("UPDATE Medicare.tbMedPatient SET TransmittalNum = 'T-0042', TransDate = ? "
                                      "WHERE IDNum = '900001D'"),
                       {at("2024-02-01")});
         },
         "The direct filing 900001D is in transmittal T-0042, so it cannot be deleted."},
        {"refiled", "900001D",
         [](db::Database &d) {
             // A refiling number stands in another column than the transmittal number but is told
             // to the clerk in the same words, with R-7 in place of T-0042.
             d.execute(QStringLiteral("UPDATE Medicare.tbMedPatient SET RefiledNum = 'R-7' WHERE IDNum = '900001D'"));
         },
         "The direct filing 900001D is in transmittal R-7, so it cannot be deleted."},
        {"numbered for a transmittal", "900001D",
         [](db::Database &d) {
             // Here the number exists in a log remark alone and the claim's header has none, so
             // the message says there is a number without quoting it.
             d.execute(QStringLiteral("INSERT INTO Medicare.tbMedTransmittalLogs (IDNum, userid, remarks) "
                                      "VALUES ('900001D', '0803', 'Generated Transmittal Number: T-0043')"));
         },
         "The direct filing 900001D has a transmittal number, so it cannot be deleted."},
        {"staged", "900001D",
         [](db::Database &d) {
             d.execute(QStringLiteral("INSERT INTO Medicare.Medic_DumpTransmittal (IdNum, userid) VALUES ('900001D', '0803')"));
         },
         "The direct filing 900001D is staged for a transmittal, so it cannot be deleted."},
        {"paid", "900001D", [](db::Database &d) { payment(d, QStringLiteral("900001D")); },
         "The direct filing 900001D has a payment from PhilHealth, so it cannot be deleted."},
        {"doctor's fee paid", "900001D",
         [](db::Database &d) {
             d.execute(QStringLiteral("UPDATE Medicare.tbMedDoctors SET Payment = 450, OrNumber = 'OR-9' "
                                      "WHERE IDNum = '900001D'"));
         },
         "The direct filing 900001D has a doctor's fee paid, so it cannot be deleted."},
        {"petty cash", "900001D",
         [](db::Database &d) {
             d.execute(QStringLiteral("INSERT INTO Medicare.tbMedPettyCash (IDNum, ORNumber) VALUES ('900001D', 'PC-1')"));
         },
         "The direct filing 900001D has a petty cash voucher, so it cannot be deleted."},
        {"an admission", "1001", [](db::Database &) {}, "1001 is not a direct filing; nothing was deleted."},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // These four are cleared by name because filledTables() leaves them out. A staged row left
        // from one case would refuse the next with the wrong message.
        db().execute(QStringLiteral("DELETE FROM Medicare.tbMedPayment"));
        db().execute(QStringLiteral("DELETE FROM Medicare.tbMedTransmittalLogs"));
        db().execute(QStringLiteral("DELETE FROM Medicare.Medic_DumpTransmittal"));
        db().execute(QStringLiteral("DELETE FROM Medicare.tbMedPettyCash"));
        for (const QString &table : filledTables())
            db().execute(QStringLiteral("DELETE FROM %1").arg(table));
        const QString key = QString::fromLatin1(c.key);
        directFiling(key);
        {
            // The inner block ends this object before the deletion runs, so it covers the scene's
            // writes and not those under test.
            const test::FixtureWrites scene(db());
            c.make(db());
        }
        try {
            deleteAsAsked(key);
            ADD_FAILURE() << "deleted";
        } catch (const db::DbError &e) {
            EXPECT_EQ(e.message(), QString::fromLatin1(c.message));
        }
        // The reasons either update a row or add one to a table that rowsOf does not count, so the
        // figure is still kTables.
        EXPECT_EQ(rowsOf(key), kTables) << "every row stays";
        EXPECT_EQ(deletionLogs(key), 0);
    }
    EXPECT_EQ(count("Medicare.tbMedTransmittalLogs", "IDNum", "900001D"), 0);
}

TEST_P(DirectFilingDeletion, AFailureHalfWayOrAnUnwrittenLogLeavesEveryRow)
{
    directFiling("900001D");
    cd::test::ScriptedUi ui;
    // A table the deletion reaches after others cannot be written.
    db().execute(QStringLiteral("ALTER TABLE Medicare.tbMedSOA RENAME TO tbMedSOA_gone"));
    EXPECT_THROW(deleteAsAsked("900001D"), db::DbError);
    // The name is restored before counting, since rowsOf selects from the tables by name.
    db().execute(QStringLiteral("ALTER TABLE Medicare.tbMedSOA_gone RENAME TO tbMedSOA"));
    EXPECT_EQ(rowsOf("900001D"), kTables);

    // The activity log cannot take the row: the user is told, and nothing goes.
    db().execute(QStringLiteral("ALTER TABLE Medicare.tbMedLogs RENAME TO tbMedLogs_gone"));
    // The expectation is set before the call that raises the message, and verify() afterwards
    // confirms that it was shown.
    ui.expectMessage(QStringLiteral("ERROR : "));
    // An unwritten log returns false after telling the user, whereas the failed table above throws
    // DbError. A caller has to handle both outcomes.
    EXPECT_FALSE(deleteAsAsked("900001D"));
    ui.verify();
    db().execute(QStringLiteral("ALTER TABLE Medicare.tbMedLogs_gone RENAME TO tbMedLogs"));
    EXPECT_EQ(rowsOf("900001D"), kTables);
}

// The clerk is asked with the filing as it stands; a save at another
// workstation while the question is open refuses the deletion, naming the
// claim, and nothing goes. A work row rebuilt meanwhile (another clerk's
// statement) is nobody's record and refuses nothing.
TEST_P(DirectFilingDeletion, AFilingChangedWhileTheQuestionWasOpenIsRefused)
{
    // The statement takes the claim's key as its one parameter; refused says whether the change
    // must stop the deletion.
    struct Case {
        const char *what;
        const char *statement;
        bool refused;
    };
    const Case cases[] = {
        {"a diagnosis changed", "UPDATE Medicare.tbMedDiagnosis SET ICDCode = 'A09' WHERE IDNum = ?", true},
        {"a doctor added", "INSERT INTO Medicare.tbMedDoctors (IDNum, DocCode, MedicarePF) VALUES (?, 'D2', 100)", true},
        {"the claim form saved", "UPDATE Medicare.tbMedPatient SET FormSaveCount = 7 WHERE IDNum = ?", true},
        {"its Form 1 removed", "DELETE FROM Medicare.tbMedForm1 WHERE IDNum = ?", true},
        {"a statement's work row rebuilt", "DELETE FROM Medicare.Medic_ChargesStatement WHERE IDNum = ?", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        for (const QString &table : filledTables())
            db().execute(QStringLiteral("DELETE FROM %1").arg(table));
        // The log is not in filledTables(), so it needs its own clearing for deletionLogs to start
        // from 0.
        db().execute(QStringLiteral("DELETE FROM Medicare.tbMedLogs"));
        directFiling("900001D");
        // The order is the point of the test: the mark first, then the other's change, then the
        // deletion with the old mark. deleteAsAsked would note the mark after the change and miss
        // it.
        const ClaimRowsMark asked = ClaimRowsMark::note(db(), {QStringLiteral("900001D")});
        // A second connection plays the other workstation.
        fresh().openAnother()->execute(QString::fromLatin1(c.statement), {QStringLiteral("900001D")});
        if (!c.refused) {
            EXPECT_TRUE(deleteDirectFiling(db(), "900001D", "0805", asked));
            EXPECT_EQ(rowsOf("900001D"), 0);
            continue;
        }
        // Counted after the other's statement, as kTables no longer holds: the added doctor makes
        // it one more.
        const int rows = rowsOf("900001D");
        try {
            deleteDirectFiling(db(), "900001D", "0805", asked);
            ADD_FAILURE() << "deleted";
        } catch (const RecordChanged &e) {
            EXPECT_EQ(e.text(), QStringLiteral("Claim 900001D was changed in another window or at another workstation "
                                               "while you were asked to delete it; nothing was deleted. Look at it "
                                               "again before you delete it."));
        }
        EXPECT_EQ(rowsOf("900001D"), rows) << "every row stays";
        EXPECT_EQ(deletionLogs("900001D"), 0);
    }
}

// The main window's writes of a claim wait in the claim's turn while
// another workstation holds the claim, are told as waiting, then refused,
// and write nothing: a direct filing's deletion (its turn its header, as it
// has no stay) and a therapy flag of the stay.
TEST_P(DirectFilingDeletion, TheWritesOfAClaimHeldElsewhereWaitInItsTurn)
{
    directFiling("900001D");
    admission(db(), "5001", "H2", "2024-01-05 08:00");
    // One figure for all that the two writes could touch: the filing's rows, its deletion log and
    // the chemo flag, with an unset flag read as 0.
    const auto written = [this] {
        return rowsOf("900001D") + deletionLogs("900001D") +
               db().scalar(QStringLiteral("SELECT COALESCE(IsChemo, 0) FROM Patient_Data.tbPatient WHERE IDNum = '5001'"))
                   .toInt();
    };
    const int before = written();
    const ClaimRowsMark asked = ClaimRowsMark::note(db(), {QStringLiteral("900001D")});
    EXPECT_EQ(test::toldWhileHeld(fresh(), db(), QStringLiteral("900001D"),
                                  [&] { deleteDirectFiling(db(), "900001D", "0805", asked); }),
              (QStringList{"waits", "over", "refused"}));
    EXPECT_EQ(test::toldWhileHeld(fresh(), db(), QStringLiteral("5001"),
                                  [this] { setTherapyFlag(db(), "5001", TherapyFlag::Chemo, true, "E001", "6.01.0163"); }),
              (QStringList{"waits", "over", "refused"}));
    EXPECT_EQ(written(), before) << "nothing written";
    // A new mark and the same connection: the refused attempts must leave nothing behind that
    // blocks a later deletion.
    EXPECT_TRUE(deleteAsAsked("900001D")) << "once the other has ended";
}

} // namespace

// A parameterised suite runs only when instantiated, and a derived fixture does not inherit this,
// so both suites need their own line.
CLAIMSDESK_ON_BOTH_ENGINES(MainData);
CLAIMSDESK_ON_BOTH_ENGINES(DirectFilingDeletion);
