#include "common/ActivityLog.h"
#include "common/Globals.h"
#include "platform/db/DbError.h"
#include "tests/common/SharedFixtures.h"
#include "tests/support/ScriptedUi.h"
#include "tests/support/HeldClaim.h"
#include "tests/support/ProgramTest.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

using namespace cd;
using namespace cd::modTemp;

class ActivityLog : public test::ProgramTest {};

TEST_P(ActivityLog, RowsAsTypedWithTheServersTime)
{
    const QDateTime before = db().serverNow();
    EXPECT_TRUE(InsertLogs(db(), "E1", "Adm#: 1001 - Click Edit Payment Entry", "1001"));
    EXPECT_TRUE(InsertLogs(db(), "E1", "Patient's claim; DROP TABLE x --", ""));
    const auto rs = db().query(QStringLiteral("SELECT userid, remarks, loginperiod, IDNum FROM Medicare.tbMedLogs "
                                              "ORDER BY remarks"));
    ASSERT_EQ(rs.recordCount(), 2);
    EXPECT_EQ(rs.text(QStringLiteral("remarks")), QStringLiteral("Adm#: 1001 - Click Edit Payment Entry"));
    EXPECT_LE(std::abs(rs.dateTime(QStringLiteral("loginperiod")).secsTo(before)), 5);
    db::Recordset second = rs;
    second.moveNext();
    EXPECT_EQ(second.text(QStringLiteral("remarks")), QStringLiteral("Patient's claim; DROP TABLE x --"));
    EXPECT_FALSE(second.isNull(QStringLiteral("IDNum"))) << "no claim: empty text, not NULL";
    EXPECT_EQ(second.text(QStringLiteral("IDNum")), QString());
}

// The save around a row that cannot be written goes on, and the row's
// failure is told once the save has ended, not while it holds its locks.
TEST_P(ActivityLog, AFailedRowIsReportedOnceTheSaveAroundItEnds)
{
    test::ScriptedUi ui;
    {
        db::Transaction t(db());
        db().execute(QStringLiteral("DROP TABLE Medicare.tbMedLogs"));
        EXPECT_FALSE(InsertLogs(db(), "E1", "Open Transmittal Report", ""));
        // The statement that follows in the same save still runs (a failed
        // statement would otherwise spoil the whole transaction on the server).
        EXPECT_NO_THROW(db().execute(QStringLiteral("INSERT INTO Medicare.tbMedSwitch (IDKey, KeyValue) VALUES ('9', 1)")));
        EXPECT_TRUE(ui.shown().empty()) << "nothing told while the save is under way";
        ui.expectMessage("ERROR : ").withTitle("Message");
    } // the test's save rolled back, the table with it
    ui.verify();
}

// Another workstation is saving (on SQLite it holds the whole database):
// a row of an action outside any save, such as a window's close, and one
// after a save refused for that workstation's, are kept without a word and
// without a wait, and written, with the times of their actions, before the
// connection's next row; rows kept when a save logs are written once it has
// ended, whichever way, without the save's own row if it was rolled back.
TEST_P(ActivityLog, ARowHeldUpByAnotherWorkstationIsKeptForTheNextWithoutAWord)
{
    test::ScriptedUi ui; // no box at all
    const auto remarks = [this] {
        QStringList texts;
        for (db::Recordset rs = db().query(QStringLiteral("SELECT remarks FROM Medicare.tbMedLogs ORDER BY remarks"));
             !rs.eof(); rs.moveNext())
            texts << rs.text(QStringLiteral("remarks"));
        return texts;
    };
    const auto heldElsewhere = [this](const char *key) {
        return std::make_unique<test::HeldElsewhere>(fresh(), [key](db::Database &at) {
            at.execute(QStringLiteral("INSERT INTO Medicare.tbMedSwitch (IDKey, KeyValue) VALUES (?, 1)"),
                       {QString::fromLatin1(key)});
        });
    };
    db().setLockWait(test::kShortLockWait);

    auto other = heldElsewhere("7");
    const QDateTime closed = db().serverNow();
    EXPECT_TRUE(InsertLogs(db(), "E1", "Exit Payment Entry", ""));
    try {
        db::Transaction refused(db());
        db().execute(QStringLiteral("INSERT INTO Medicare.tbMedSwitch (IDKey, KeyValue) VALUES ('9', 1)"));
        refused.commit();
    } catch (const db::LockTimeout &) {
        // on SQLite: the save is refused
    }
    EXPECT_TRUE(InsertLogs(db(), "E1", "Adm#: 1001 - Save Payment Entry", "1001"));
    other->release();
    if (engine() == db::Engine::SQLite) {
        EXPECT_TRUE(remarks().isEmpty()) << "nothing written while the other save held the database";
    }

    EXPECT_TRUE(InsertLogs(db(), "E1", "Open Payment Entry", ""));
    EXPECT_EQ(remarks(), (QStringList{"Adm#: 1001 - Save Payment Entry", "Exit Payment Entry", "Open Payment Entry"}));
    const db::Recordset first = db().query(
        QStringLiteral("SELECT loginperiod, IDNum FROM Medicare.tbMedLogs WHERE remarks = 'Exit Payment Entry'"));
    EXPECT_LE(std::abs(first.dateTime(QStringLiteral("loginperiod")).secsTo(closed)), 2) << "the time of its action";
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT IDNum FROM Medicare.tbMedLogs WHERE remarks LIKE 'Adm#%'")).toString(),
              QStringLiteral("1001"));

    // Kept, then a save that logs and is rolled back: the kept row is
    // written after it, the save's own row is not.
    other = heldElsewhere("8");
    EXPECT_TRUE(InsertLogs(db(), "E1", "Close Payment Batch Entry", ""));
    other->release();
    {
        db::Transaction save(db());
        EXPECT_TRUE(InsertLogs(db(), "E1", "Adm#: 1002 - Click Save Claim Form 1", "1002"));
    }
    EXPECT_EQ(remarks(), (QStringList{"Adm#: 1001 - Save Payment Entry", "Close Payment Batch Entry",
                                      "Exit Payment Entry", "Open Payment Entry"}));
    ui.verify();
}

TEST_P(ActivityLog, NobodyLoggedInIsReportedToo)
{
    test::ScriptedUi ui;
    ui.expectMessage("ERROR : ").withTitle("Message");
    EXPECT_FALSE(InsertLogs("E1", "Close Payment Entry", ""));
    ui.verify();
    test::logIn(fresh());
    EXPECT_TRUE(InsertLogs("E1", "Close Payment Entry", ""));
    resetGlobals();
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM Medicare.tbMedLogs")).toLongLong(), 1);
}

TEST_P(ActivityLog, TransmittalLogCarriesTheVersion)
{
    QCoreApplication::setApplicationVersion(QStringLiteral("6.01.0163"));
    InsertTransmittalLogs(db(), "E1", "Generated Transmittal Number: 2024-0001", "1001");
    QCoreApplication::setApplicationVersion(QString());
    const auto rs = db().query(QStringLiteral("SELECT Mod_Version, remarks, transdate FROM Medicare.tbMedTransmittalLogs"));
    ASSERT_EQ(rs.recordCount(), 1);
    EXPECT_EQ(rs.text(QStringLiteral("Mod_Version")), QStringLiteral("6.1.163"));
    EXPECT_TRUE(rs.dateTime(QStringLiteral("transdate")).isValid());
}

TEST(ActivityLogVersion, PlainNumbersJoinedByPoints)
{
    EXPECT_EQ(ModVersionText("6.01.0163"), QStringLiteral("6.1.163"));
    EXPECT_EQ(ModVersionText("0.1.0"), QStringLiteral("0.1.0"));
    EXPECT_EQ(ModVersionText("2"), QStringLiteral("2.0.0"));
}

// The name and the description come apart, whatever "-" either holds.
TEST_P(ActivityLog, ReportDescription)
{
    db().execute(QStringLiteral("INSERT INTO Medicare.tbReportsDescription (ReportID, Name, Description) VALUES "
                                "(12, 'Claims', 'Monthly list'), (13, NULL, 'Only text'), "
                                "(20, 'Medicare Deductions/Claims (In-Patient)', "
                                "'The deductions and claims of the in-patients discharged in the period.'), "
                                "(21, 'PhilHealth Transmittal Report- Accounting', 'Transmittals - by batch')"));
    struct Case {
        const char *id;
        std::optional<ReportDescription> expected;
    } cases[] = {
        {"12", ReportDescription{"Claims", "Monthly list"}},
        {"13", ReportDescription{"0", "Only text"}},
        {"20", ReportDescription{"Medicare Deductions/Claims (In-Patient)",
                                 "The deductions and claims of the in-patients discharged in the period."}},
        {" 21 ", ReportDescription{"PhilHealth Transmittal Report- Accounting", "Transmittals - by batch"}},
        {"14", std::nullopt},
        {"12' OR '1'='1", std::nullopt},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.id);
        const auto found = ReportDescriptionOf(db(), QString::fromLatin1(c.id));
        ASSERT_EQ(found.has_value(), c.expected.has_value());
        if (found) {
            EXPECT_EQ(found->name, c.expected->name);
            EXPECT_EQ(found->description, c.expected->description);
        }
    }
}

CLAIMSDESK_ON_BOTH_ENGINES(ActivityLog);
