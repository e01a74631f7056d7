#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/ui/Events.h"
#include "platform/ui/Waiting.h"
#include "tests/support/ScriptedUi.h"
#include "tests/support/TestDatabase.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <optional>

// The window system's queue as the platform fills it as the clerk types or
// closes a window (Qt's platform interface, exported by Qt's GUI library
// without an installed header): each event is taken in its turn by the
// event loop, a key without a window by the window that has the focus then.
class QWindowSystemInterface {
public:
    struct AsynchronousDelivery {};
    template <typename Delivery>
    static bool handleKeyEvent(QWindow *window, QEvent::Type type, int key, Qt::KeyboardModifiers modifiers,
                               const QString &text = QString(), bool autorep = false, ushort count = 1);
    template <typename Delivery>
    static bool handleCloseEvent(QWindow *window);
};

// A statement of this workstation that waits for another workstation's unit
// waits on the screen's thread: the windows go on painting meanwhile, and
// nothing else of the program runs until the wait is over.

using namespace cd;

namespace {

const QString kRows = QStringLiteral("SELECT TransNum FROM Medicare.tbMedIndexNumber WHERE Id = ?");

class UiWaiting : public test::EngineTest {
protected:
    // The row the two workstations want (kRows), and this workstation's
    // connection, which waits for it a short bound; the other workstation's
    // unit, left idle, is ended before a test could hang on it.
    std::unique_ptr<db::Database> rowAndConnection()
    {
        if (engine() == db::Engine::PostgreSQL)
            db().execute(QStringLiteral("SET idle_in_transaction_session_timeout = '30s'"));
        db().execute(QStringLiteral("INSERT INTO Medicare.tbMedIndexNumber (Id, TransNum) VALUES (1, '7')"));
        std::unique_ptr<db::Database> here = fresh().openAnother();
        here->setLockWait(std::chrono::milliseconds(400));
        return here;
    }

    // The other workstation holds the row in a unit it keeps open (the one
    // returned); this workstation's unit waits its bound for it and, refused,
    // tells `refusal`.
    std::unique_ptr<db::Transaction> refusedAfterItsWait(db::Database &here, const QString &refusal,
                                                         ui::MsgStyle style = {})
    {
        auto holder = std::make_unique<db::Transaction>(db());
        db().lockRows(kRows, {1});
        try {
            db::Transaction unit(here);
            here.lockRows(kRows, {1});
            ADD_FAILURE() << "no wait was bounded";
        } catch (const db::LockTimeout &) {
            ui::msgBox(refusal, style);
        }
        return holder;
    }
};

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

const QString kRefusal = QStringLiteral("Another workstation is saving; nothing was saved.");

// The prompts as the program has them (no box inside a wait or a unit of
// `connection`), answered by the script `ui`, while it lives.
class ProgramPrompts {
public:
    ProgramPrompts(test::ScriptedUi &ui, db::Database &connection)
        : prompts_(ui, [&connection] { return &connection; }), previous_(ui::install(&prompts_))
    {
    }
    ~ProgramPrompts() { ui::install(previous_); }

private:
    ui::PromptsOutsideWork prompts_;
    ui::Ui *previous_;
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
    std::unique_ptr<db::Database> here = rowAndConnection();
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
    db().lockRows(kRows, {1});
    const auto started = std::chrono::steady_clock::now();
    try {
        db::Transaction unit(*here);
        here->lockRows(kRows, {1});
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
    // Once the wait is over, what it held comes in turn.
    EXPECT_TRUE(QTest::qWaitFor([&] { return happened.size() >= 3 && box.text() == QLatin1String("a"); }));
    happened.sort();
    EXPECT_EQ(happened, (QStringList{"deferred call after", "key after", "timer after"}));
    EXPECT_EQ(box.text(), QStringLiteral("a"));
    EXPECT_NO_THROW(here->scalar(QStringLiteral("SELECT 1")));
}

// A save waits for the rows another workstation's unit holds (on SQLite the
// database) while the clerk switches to another window of the program: the
// window system activates it and gives its box the focus. That window's
// activation handler and the box's focus handler each run a statement, as
// the main window's do, and tell a failure in a box. The window system's
// state follows at once, but the handlers run only once the wait is over,
// and their statements then go through; the save's refusal is told once,
// after its unit has ended. Afterwards nothing of the save is held: no unit
// is open, the other workstation takes the rows (writes, on SQLite) without
// waiting, and the program answers the clerk's keys.
TEST_P(UiWaiting, ActivationAndFocusChangesDuringAWaitAreHeardOnceItIsOver)
{
    const bool server = engine() == db::Engine::PostgreSQL;
    std::unique_ptr<db::Database> here = rowAndConnection();
    const QVariant herePid = server ? here->scalar(QStringLiteral("SELECT pg_backend_pid()")) : QVariant();
    test::ScriptedUi ui;
    const ProgramPrompts prompts(ui, *here);

    bool waiting = false;
    const auto when = [&waiting] { return waiting ? QStringLiteral("during") : QStringLiteral("after"); };
    QStringList happened;
    // A handler of the program: a statement, its failure told in a box.
    const auto handler = [&](const QString &what) {
        happened << what + u' ' + when();
        try {
            here->scalar(QStringLiteral("SELECT TransNum FROM Medicare.tbMedIndexNumber"));
        } catch (const db::DbError &failure) {
            ui::msgBox(QStringLiteral("ERROR : ") + failure.message(), ui::Buttons::OK | ui::Icon::Critical);
        }
    };

    QWidget second;
    auto *secondBox = new QLineEdit(&second);
    (new QVBoxLayout(&second))->addWidget(secondBox);
    secondBox->setFocus();
    second.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&second));
    QWidget first;
    auto *firstBox = new QLineEdit(&first);
    (new QVBoxLayout(&first))->addWidget(firstBox);
    first.show();
    first.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&first));
    ui::onGotFocus(secondBox, [&] { handler(QStringLiteral("focus")); });
    const Spy activation(&second, [&](QEvent *e) {
        if (e->type() == QEvent::ActivationChange && second.isActiveWindow())
            handler(QStringLiteral("activation"));
    });

    const db::LockWaitNotice notice(*here, [&](bool now) {
        waiting = now;
        if (now)
            second.activateWindow(); // the clerk clicks the other window meanwhile
    });
    ui.expectMessage(kRefusal).whenShown(
        [&] { EXPECT_FALSE(here->inTransaction()) << "the refusal waits for the unit's end"; });
    std::unique_ptr<db::Transaction> holder =
        refusedAfterItsWait(*here, kRefusal, ui::Buttons::OK | ui::Icon::Exclamation);
    ui.verify();
    EXPECT_TRUE(happened.isEmpty()) << happened.join(u'/').toStdString();
    EXPECT_EQ(QApplication::activeWindow(), &second) << "the window system's state follows at once";
    EXPECT_EQ(QApplication::focusWidget(), secondBox);

    EXPECT_TRUE(QTest::qWaitFor([&] { return happened.size() >= 2; }));
    happened.sort();
    EXPECT_EQ(happened, (QStringList{"activation after", "focus after"}));
    EXPECT_EQ(ui.messages(), QStringList{kRefusal}) << "told once; no handler's statement was refused";

    // Nothing of the save is held: the other workstation goes on at once.
    EXPECT_FALSE(here->inTransaction());
    holder->commit();
    holder.reset();
    db().setLockWait(std::chrono::milliseconds(100));
    if (server) {
        EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM pg_locks WHERE pid = ?"), {herePid}).toLongLong(),
                  0);
        EXPECT_EQ(db().scalar(QStringLiteral("SELECT state FROM pg_stat_activity WHERE pid = ?"), {herePid}).toString(),
                  QStringLiteral("idle"));
    }
    EXPECT_NO_THROW({
        db::Transaction other(db());
        db().lockRows(kRows, {1});
        db().execute(QStringLiteral("UPDATE Medicare.tbMedIndexNumber SET TransNum = '8' WHERE Id = 1"));
        other.commit();
    });

    // The clerk's keys reach the box.
    QCoreApplication::postEvent(secondBox,
                                new QKeyEvent(QEvent::KeyPress, Qt::Key_B, Qt::NoModifier, QStringLiteral("b")));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !secondBox->text().isEmpty(); }));
    EXPECT_EQ(secondBox->text(), QStringLiteral("b"));
    EXPECT_FALSE(ui::insideWait());
}

// Keys the clerk types at the keyboard, as the window system queues them:
// each goes to the window that has the focus when it is taken.
void typeAtTheKeyboard(const QString &keys)
{
    for (const QChar c : keys) {
        const int key = Qt::Key_A + (c.toLower().unicode() - u'a');
        QWindowSystemInterface::handleKeyEvent<QWindowSystemInterface::AsynchronousDelivery>(
            nullptr, QEvent::KeyPress, key, Qt::NoModifier, QString(c));
        QWindowSystemInterface::handleKeyEvent<QWindowSystemInterface::AsynchronousDelivery>(
            nullptr, QEvent::KeyRelease, key, Qt::NoModifier, QString(c));
    }
}

// A window of a box, which counts the closes it heard.
class BoxWindow : public QWidget {
public:
    BoxWindow() : box(new QLineEdit(this))
    {
        (new QVBoxLayout(this))->addWidget(box);
        box->setFocus();
    }
    QLineEdit *box;
    int closes = 0;

protected:
    void closeEvent(QCloseEvent *event) override
    {
        ++closes;
        event->accept();
    }
};

// Waits its bound for the row the other workstation holds (kRows), while
// `meanwhile` runs as the wait starts; ends refused.
void waitRefused(db::Database &other, db::Database &here, const std::function<void()> &meanwhile)
{
    const db::LockWaitNotice notice(here, [&](bool now) {
        if (now)
            meanwhile();
    });
    std::optional<db::Transaction> holder(other);
    other.lockRows(kRows, {1});
    try {
        db::Transaction unit(here);
        here.lockRows(kRows, {1});
        ADD_FAILURE() << "no wait was bounded";
    } catch (const db::LockTimeout &) {
    }
    holder->commit();
}

// The clerk types "abc" into a box of the window he works in while its save
// waits, moves to another window (the window system activates it) and types
// "def" there. Each box gets what was typed into it, once the wait is over.
TEST_P(UiWaiting, KeysTypedDuringAWaitReachTheBoxTheyWereTypedInto)
{
    std::unique_ptr<db::Database> here = rowAndConnection();
    BoxWindow second;
    second.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&second));
    BoxWindow first;
    first.show();
    first.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&first));
    ASSERT_EQ(QApplication::focusWidget(), first.box);

    waitRefused(db(), *here, [&] {
        typeAtTheKeyboard(QStringLiteral("abc"));
        second.activateWindow();
        typeAtTheKeyboard(QStringLiteral("def"));
    });
    EXPECT_EQ(first.box->text(), QString()) << "nothing typed is heard during the wait";
    EXPECT_TRUE(QTest::qWaitFor([&] { return first.box->text().size() >= 3 && second.box->text().size() >= 3; }));
    EXPECT_EQ(first.box->text(), QStringLiteral("abc"));
    EXPECT_EQ(second.box->text(), QStringLiteral("def"));
    EXPECT_EQ(QApplication::focusWidget(), second.box);
}

// During a wait the clerk types into a window and then closes it; the
// command that waited goes on to open a modal window. The keys and the close
// wait for that window: the window is not closed under it, and once it has
// gone the box has the keys and the window closes, once.
TEST_P(UiWaiting, KeysAndACloseAskedDuringAWaitReachTheirWindowAfterTheWindowTheCommandOpens)
{
    std::unique_ptr<db::Database> here = rowAndConnection();
    BoxWindow first;
    first.show();
    first.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&first));

    waitRefused(db(), *here, [&] {
        typeAtTheKeyboard(QStringLiteral("gh"));
        QWindowSystemInterface::handleCloseEvent<QWindowSystemInterface::AsynchronousDelivery>(first.windowHandle());
    });
    QDialog opened;
    QString typedMeanwhile;
    int closesMeanwhile = -1;
    ui::later(&opened, [&] {
        QCoreApplication::processEvents();
        typedMeanwhile = first.box->text();
        closesMeanwhile = first.closes;
        opened.accept();
    });
    opened.exec();
    EXPECT_EQ(typedMeanwhile, QString());
    EXPECT_EQ(closesMeanwhile, 0) << "not closed under the modal window";
    EXPECT_TRUE(QTest::qWaitFor([&] { return first.closes >= 1; }));
    EXPECT_EQ(first.box->text(), QStringLiteral("gh"));
    EXPECT_EQ(first.closes, 1);
    EXPECT_FALSE(first.isVisible());
}

// A prompt asked where the clerk could not answer it or where it would hold
// a unit's locks while he reads it: a message with OK alone asked inside a
// wait is shown once the wait is over, one asked in an open unit once the
// unit has ended, each once; a question asked inside the wait is answered
// as a clerk who backs out, and a window asked for is closed, without
// showing. Nothing is shown while the unit is open.
TEST_P(UiWaiting, APromptWaitsForTheWaitAndTheUnitToEnd)
{
    std::unique_ptr<db::Database> here = rowAndConnection();
    test::ScriptedUi ui;
    const ProgramPrompts prompts(ui, *here);
    QStringList shown;
    for (const char *text : {"Told in the unit.", "Refused.", "Told in the wait."})
        ui.expectMessage(QString::fromLatin1(text)).whenShown([&, text] {
            shown << QString::fromLatin1(text);
            EXPECT_FALSE(here->inTransaction()) << text;
            EXPECT_FALSE(ui::insideWait()) << text;
        });

    QLabel line;
    line.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&line));
    bool waiting = false;
    bool asked = false;
    std::optional<ui::Answer> question;
    std::optional<int> window;
    const Spy painted(&line, [&](QEvent *e) {
        if (e->type() != QEvent::Paint || !waiting || asked)
            return;
        asked = true;
        EXPECT_EQ(ui::msgBox(QStringLiteral("Told in the wait.")), ui::Answer::OK);
        question = ui::msgBox(QStringLiteral("Go on?"), ui::Buttons::YesNo | ui::Icon::Question);
        QDialog dialog;
        window = ui::showModal(dialog);
    });
    const db::LockWaitNotice notice(*here, [&](bool now) {
        waiting = now;
        if (now)
            line.update();
    });

    {
        db::Transaction unit(*here);
        here->lockRows(kRows, {1});
        EXPECT_EQ(ui::msgBox(QStringLiteral("Told in the unit.")), ui::Answer::OK);
        EXPECT_TRUE(shown.isEmpty());
        unit.commit();
    }
    EXPECT_EQ(shown, QStringList{"Told in the unit."});
    std::unique_ptr<db::Transaction> holder = refusedAfterItsWait(*here, QStringLiteral("Refused."));
    holder->commit();
    holder.reset();
    EXPECT_TRUE(asked) << "the line painted during the wait";
    EXPECT_EQ(question, ui::Answer::No);
    EXPECT_EQ(window, int(QDialog::Rejected));
    EXPECT_TRUE(QTest::qWaitFor([&] { return shown.size() >= 3; }));
    ui.verify();
    EXPECT_EQ(shown, (QStringList{"Told in the unit.", "Refused.", "Told in the wait."}));
}

} // namespace

CLAIMSDESK_ON_BOTH_ENGINES(UiWaiting);
