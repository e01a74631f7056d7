#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/ui/Waiting.h"
#include "tests/support/TestDatabase.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <optional>

// A statement of this workstation that waits for another workstation's unit
// waits on the screen's thread: the windows go on painting meanwhile, and
// nothing else of the program runs until the wait is over.

using namespace cd;

namespace {

class UiWaiting : public test::EngineTest {};

// Calls `on` with each event of the watched object.
class Spy : public QObject {
public:
    Spy(QObject *watched, std::function<void(QEvent *)> on) : on_(std::move(on)) { watched->installEventFilter(this); }
    bool eventFilter(QObject *, QEvent *event) override
    {
        on_(event);
        return false;
    }

private:
    std::function<void(QEvent *)> on_;
};

// The other workstation's unit holds the rows (on SQLite the database) while
// this one's unit waits its bound for them. As the wait starts, a box is
// asked to paint again, a window is shown, a key is typed into the box, a
// timer is started and a call is deferred; a statement on the waiting
// connection is tried as the box paints. The box and the window paint during
// the wait; the key, the timer and the call come only once it is over, the
// key once; the statement is refused without running, and the wait ends as
// bounded.
TEST_P(UiWaiting, WindowsPaintWhileAStatementWaitsAndNothingElseRuns)
{
    const bool server = engine() == db::Engine::PostgreSQL;
    if (server)
        db().execute(QStringLiteral("SET idle_in_transaction_session_timeout = '30s'"));
    db().execute(QStringLiteral("INSERT INTO Medicare.tbMedIndexNumber (Id, TransNum) VALUES (1, '7')"));
    const QString rows = QStringLiteral("SELECT TransNum FROM Medicare.tbMedIndexNumber WHERE Id = ?");
    std::unique_ptr<db::Database> here = fresh().openAnother();
    here->setLockWait(std::chrono::milliseconds(400));
    QStringList ran;
    here->setTrace([&ran](const QString &statement, const db::Params &) { ran << statement; });

    QLineEdit box;
    box.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));
    QWidget shownMeanwhile;
    shownMeanwhile.resize(100, 50);
    QTimer timer;
    timer.setInterval(5);

    bool waiting = false;
    const auto when = [&waiting] { return waiting ? QStringLiteral("during") : QStringLiteral("after"); };
    QStringList happened;
    int boxPaints = 0, windowPaints = 0;
    QString refused;
    const Spy boxSpy(&box, [&](QEvent *e) {
        if (e->type() == QEvent::KeyPress)
            happened << QStringLiteral("key ") + when();
        if (e->type() != QEvent::Paint || !waiting)
            return;
        ++boxPaints;
        try {
            here->scalar(QStringLiteral("SELECT 1"));
            happened << QStringLiteral("a statement ran during the wait");
        } catch (const db::DbError &failure) {
            refused = failure.message();
        }
    });
    const Spy windowSpy(&shownMeanwhile, [&](QEvent *e) {
        if (e->type() == QEvent::Paint && waiting)
            ++windowPaints;
    });
    QObject::connect(&timer, &QTimer::timeout, &box, [&] {
        happened << QStringLiteral("timer ") + when();
        timer.stop();
    });

    const db::LockWaitNotice notice(*here, [&](bool now) {
        waiting = now;
        if (!now)
            return;
        box.update();
        shownMeanwhile.show();
        QCoreApplication::postEvent(&box, new QKeyEvent(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a")));
        timer.start();
        ui::later(&box, [&] { happened << QStringLiteral("deferred call ") + when(); });
    });

    std::optional<db::Transaction> holder(db());
    db().lockRows(rows, {1});
    const auto started = std::chrono::steady_clock::now();
    try {
        db::Transaction unit(*here);
        here->lockRows(rows, {1});
        ADD_FAILURE() << "no wait was bounded";
    } catch (const db::LockTimeout &) {
    }
    EXPECT_GE(std::chrono::steady_clock::now() - started, std::chrono::milliseconds(400));
    EXPECT_FALSE(waiting);
    holder->commit();
    holder.reset();

    EXPECT_GT(boxPaints, 0) << "an update asked during the wait is painted during it";
    EXPECT_GT(windowPaints, 0) << "a window shown during the wait is exposed and painted during it";
    EXPECT_EQ(refused, QStringLiteral("The connection is waiting for another workstation's save; nothing else runs on "
                                      "it meanwhile."));
    EXPECT_FALSE(ran.contains(QStringLiteral("SELECT 1")));
    EXPECT_TRUE(happened.isEmpty()) << happened.join(u'/').toStdString();
    QTest::qWait(100);
    happened.sort();
    EXPECT_EQ(happened, (QStringList{"deferred call after", "key after", "timer after"}));
    EXPECT_EQ(box.text(), QStringLiteral("a"));
    EXPECT_NO_THROW(here->scalar(QStringLiteral("SELECT 1")));
}

} // namespace

CLAIMSDESK_ON_BOTH_ENGINES(UiWaiting);
