#pragma once
// The administration windows on a fresh database, offscreen: a logged-in
// clerk, the claim record, build files and code search components
// connected, a supervisor who can approve, the prompts answered by a script
// and the report viewers recorded instead of shown. A window's fixture puts
// beside the rows its tests work on another row of each table the window
// writes (neighbour_, tests/support/NeighbourClaim.h), which count() reads
// past; a window that writes no claim holds a claim beside them too
// (neighbourClaim()).
#include "common/Globals.h"
#include "common/ui/ApprovalDialog.h"
#include "platform/components/Encryption.h"
#include "platform/ui/GridBase.h"
#include "tests/support/ClaimRows.h"
#include "tests/support/NeighbourClaim.h"
#include "tests/support/ProgramTest.h"
#include "tests/support/RecordingNavigator.h"
#include "tests/support/ScriptedUi.h"
#include "tests/support/Clerk.h"
#include "tests/support/WidgetFinder.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <gtest/gtest.h>

namespace cd::test {

// Text that a search box or a field must take as text: quotes, SQL and
// LIKE wildcards.
inline const QStringList kAwkwardTexts{QStringLiteral("O'BRIEN"), QStringLiteral("' OR '1'='1"),
                                       QStringLiteral("'; DELETE FROM Medicare.tbMedPatient; --"),
                                       QStringLiteral("%"), QStringLiteral("_")};

class AdminTest : public ProgramTest {
public:
    // The first row of the grid whose column shows the text, or -1.
    static int rowOf(const ui::GridBase &grid, int column, const QString &text)
    {
        for (int r = 1; r < grid.rows(); ++r)
            if (grid.textMatrix(r, column) == text)
                return r;
        return -1;
    }

protected:
    void SetUp() override
    {
        ProgramTest::SetUp();
        ASSERT_TRUE(logInClerk(fresh(), QStringLiteral("0801")));
        Globals &g = globals();
        const ConnectionSource shared = sharedConnection();
        g.gBuildFiles = std::make_unique<BuildFiles>();
        ASSERT_TRUE(g.gBuildFiles->InitConnection(shared));
        g.gCodeSearch = std::make_unique<CodeSearch>();
        g.gCodeSearch->Connection = shared;
        addSupervisor(db());
    }

    void TearDown() override
    {
        ui_.verify();
        ui::unloadAll();
        // The server database lives on to the next test (its rows are
        // emptied, not its triggers).
        if (engine() == db::Engine::PostgreSQL)
            for (const QString &table : refused_) {
                db().execute(QStringLiteral("DROP TRIGGER IF EXISTS cd_refuse ON %1").arg(table));
                db().execute(QStringLiteral("DROP FUNCTION IF EXISTS medicare.cd_refuse_%1()")
                                 .arg(QString(table).replace(u'.', u'_')));
            }
        ProgramTest::TearDown();
    }

    // From now on the database refuses a row of the table whose column holds
    // the value: a save that writes one fails at that row.
    void refuseInserts(const QString &database, const QString &table, const QString &column, const QString &value)
    {
        const QString qualified = database + u'.' + table;
        if (engine() == db::Engine::SQLite) {
            db().execute(QStringLiteral("CREATE TRIGGER %1.cd_refuse_%2 BEFORE INSERT ON %2 WHEN NEW.%3 = '%4' "
                                        "BEGIN SELECT RAISE(ABORT, 'refused by the test'); END")
                             .arg(database, table, column, value));
            return;
        }
        const QString function = QStringLiteral("medicare.cd_refuse_%1").arg(QString(qualified).replace(u'.', u'_'));
        db().execute(QStringLiteral("CREATE OR REPLACE FUNCTION %1() RETURNS trigger AS $body$ BEGIN "
                                    "IF NEW.%2 = '%3' THEN RAISE EXCEPTION 'refused by the test'; END IF; "
                                    "RETURN NEW; END $body$ LANGUAGE plpgsql")
                         .arg(function, column.toLower(), value));
        db().execute(QStringLiteral("CREATE TRIGGER cd_refuse BEFORE INSERT ON %1 FOR EACH ROW EXECUTE FUNCTION %2()")
                         .arg(qualified, function));
        refused_ << qualified;
    }

    // Claim 9901, with a row in every table of a claim's record: a save of
    // the hospital's own records whose write strays into claims' rows picks
    // one of them, and the write watch names it.
    void neighbourClaim()
    {
        for (const QString &table : claimRecordTables()) {
            const ClaimRowInsert row = claimRowInsert(table, QStringLiteral("9901"));
            neighbour_.add(db(), table, QStringLiteral("IDNum = '9901'"), row.statement, row.values);
        }
    }

    // The shared connection, as the windows see the database.
    db::Database &shared() { return globals().db(); }

    // A count of the test's own rows: the neighbour's are not among them.
    int count(const QString &statement, const db::Params &params = {})
    {
        return db().scalar(neighbour_.apart(statement), params).toInt();
    }

    void grant(const QString &employee, const QString &menuId, bool on = true)
    {
        db().execute(QStringLiteral("INSERT INTO Medicare.tbMedUserSetting (EmployeeID, MenuID, Status) VALUES (?, ?, ?)"),
                     {employee, menuId, on ? 1 : 0});
    }

    // Approvals on; the next approval answered by the supervisor (or refused).
    void expectApproval(bool given, const QString &remarks) { test::expectApproval(ui_, given, remarks); }

    static void typeInto(QWidget *box, const QString &text)
    {
        for (QChar c : text) {
            QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
            QApplication::sendEvent(box, &press);
        }
    }

    static void pressKey(QWidget *control, Qt::Key key, const QString &text = {})
    {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
        QApplication::sendEvent(control, &press);
    }

    ScriptedUi ui_;
    RecordingNavigator nav_;
    NeighbourClaim neighbour_;

private:
    QStringList refused_;
};

} // namespace cd::test
