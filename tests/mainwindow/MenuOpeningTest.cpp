// The submenus whose command runs as they open, opened on the screen as a
// clerk opens them, with the pointer and with the keys, on a claim for
// which the command has something to say: the message comes once the menus
// have closed, is answered in the program's own message box, and the
// program goes on.
#include "MainWindowFixture.h"

#include "platform/ui/QtUi.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>

using namespace cd;
using namespace cd::test;
using namespace cd::test::lists;

namespace {

// The program's own message boxes, each read and answered with its default
// button a moment after it shows; the texts are kept, with whether a menu
// was open on the screen as the box came.
class ReadingClerk : public ui::Ui {
public:
    ReadingClerk() : previous_(ui::install(this)) {}
    ~ReadingClerk() override { ui::install(previous_); }
    ReadingClerk(const ReadingClerk &) = delete;
    ReadingClerk &operator=(const ReadingClerk &) = delete;

    ui::Answer message(const ui::MessageRequest &request) override
    {
        messages << request.text;
        overMenus = overMenus || QApplication::activePopupWidget() != nullptr;
        QTimer::singleShot(100, [] {
            if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget()))
                box->defaultButton() ? box->defaultButton()->click() : box->accept();
        });
        return ui::qtUi().message(request);
    }
    int showModal(QDialog &) override { return QDialog::Rejected; }
    std::optional<QString> saveFileName(const ui::SaveFileRequest &) override { return std::nullopt; }
    bool printerSetup(QPrinter &) override { return false; }
    void startCalculator() override {}

    QStringList messages;
    bool overMenus = false;

private:
    ui::Ui *previous_;
};

// Lets the program run for a while: timers, the menus' delays, a message
// box and its answer.
void pause(int ms)
{
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms)
        QApplication::processEvents(QEventLoop::AllEvents, 10);
}

class MenuOpening : public MainWindowTest {
protected:
    // The menus from the bar down to an item: the top menu first.
    QList<QMenu *> menusDownTo(MainWindow &w, const QString &item)
    {
        QList<QMenu *> path;
        for (const menus::MenuItem *m = menus::findItem(menus::MenuWindow::Main, item); m && !m->parent.isEmpty();
             m = menus::findItem(menus::MenuWindow::Main, m->parent))
            path.prepend(w.menuItems().menu(m->parent));
        return path;
    }

    // Opens the menus down to the item and the item's own submenu, as the
    // clerk does: the top menu by a click on the bar, then each submenu by
    // pointing at it (the toolkit opens it after its delay) or by the keys
    // (Down to it, then Right).
    void open(MainWindow &w, const QString &item, bool byKeys)
    {
        QList<QMenu *> path = menusDownTo(w, item);
        ASSERT_FALSE(path.isEmpty());
        QMenuBar *bar = w.menuBar();
        QTest::mouseMove(&w, w.rect().center()); // the pointer away from where a menu will show
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(path.first()->menuAction()).center());
        EXPECT_TRUE(QTest::qWaitFor([&] { return path.first()->isVisible(); }));
        path << w.menuItems().menu(item);
        for (int i = 0; i + 1 < path.size(); ++i) {
            QMenu *menu = path[i];
            ASSERT_TRUE(menu->isVisible()) << menu->objectName().toStdString();
            QAction *next = path[i + 1]->menuAction();
            if (byKeys) {
                for (int step = 0; step < menu->actions().size() && menu->activeAction() != next; ++step)
                    QTest::keyClick(menu, Qt::Key_Down);
                ASSERT_EQ(menu->activeAction(), next);
                QTest::keyClick(menu, Qt::Key_Right);
            } else {
                QTest::mouseMove(menu, menu->actionGeometry(next).center());
            }
            // The toolkit opens the submenu after its delay; one that speaks
            // as it opens may close the menus first.
            QMenu *opening = path[i + 1];
            EXPECT_TRUE(QTest::qWaitFor(
                [opening] { return opening->isVisible() || QApplication::activePopupWidget() == nullptr; }));
        }
    }
};

TEST_P(MenuOpening, ASubmenuThatSpeaksAsItOpensSpeaksOnceTheMenusHaveClosed)
{
    master(db(), "H1", "Dela Cruz", "Juan", "M");
    admission(db(), "1001", "H1", "2012-05-05 08:00", nullptr, "A1");
    db().execute(QStringLiteral("INSERT INTO Station.tbNurseSetup (Field, Value, Status) VALUES ('CF4RequireStart', "
                                "'01/01/2013', 1)"));
    MainWindow &w = window();
    loadAndSelect(w, 0);
    w.show();
    QApplication::setActiveWindow(&w);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));

    struct Case {
        const char *what;
        bool byKeys;
        std::function<void()> before;
        const char *message; // what the clerk reads; none: the submenu stays open
        std::function<void()> after;
    };
    const auto startDay = [this](const char *day) {
        return [this, day] {
            db().execute(QStringLiteral("UPDATE Station.tbNurseSetup SET Value = ? WHERE Field = 'CF4RequireStart'"),
                         {QString::fromLatin1(day)});
        };
    };
    const Case cases[] = {
        {"admitted before the start day, pointed at", false, startDay("01/01/2013"),
         "CF4 is only available for patients admitted on 1/1/2013 onwards.", {}},
        {"admitted before the start day, by the keys", true, startDay("01/01/2013"),
         "CF4 is only available for patients admitted on 1/1/2013 onwards.", {}},
        {"a read that fails", false,
         [this] { db().execute(QStringLiteral("ALTER TABLE Station.tbNurseSetup RENAME TO tbNurseSetupAside")); },
         "ERROR : ",
         [this] { db().execute(QStringLiteral("ALTER TABLE Station.tbNurseSetupAside RENAME TO tbNurseSetup")); }},
        {"admitted on the start day", false, startDay("05/05/2012"), nullptr, {}},
    };
    for (const MainWindow::MenuCommand &c : MainWindow::menuCommands()) {
        if (c.when != MainWindow::When::Opened)
            continue;
        for (const Case &k : cases) {
            SCOPED_TRACE(QStringLiteral("%1, %2").arg(c.item, QLatin1String(k.what)).toStdString());
            k.before();
            {
                ReadingClerk clerk;
                open(w, c.item, k.byKeys);
                if (k.message)
                    EXPECT_TRUE(QTest::qWaitFor([&clerk] { return !clerk.messages.isEmpty(); }));
                else
                    pause(300); // a while in which nothing is said
                if (k.message) {
                    ASSERT_EQ(clerk.messages.size(), 1) << clerk.messages.join(u'\n').toStdString();
                    EXPECT_TRUE(clerk.messages.first().startsWith(QLatin1String(k.message)))
                        << clerk.messages.first().toStdString();
                    EXPECT_FALSE(clerk.overMenus) << "the message comes once the menus have closed";
                    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
                } else {
                    EXPECT_TRUE(clerk.messages.isEmpty()) << clerk.messages.join(u'\n').toStdString();
                    EXPECT_TRUE(w.menuItems().menu(c.item)->isVisible()) << "the submenu stays open";
                    while (QWidget *popup = QApplication::activePopupWidget())
                        popup->close();
                }
            }
            if (k.after)
                k.after();
            // The program goes on: a command is chosen through the menus.
            ASSERT_TRUE(w.isLoaded());
            nav_.take();
            QMenuBar *bar = w.menuBar();
            QMenu *dataEntry = w.menuItems().menu(QStringLiteral("mnuDataEntry"));
            QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(dataEntry->menuAction()).center());
            ASSERT_TRUE(QTest::qWaitFor([dataEntry] { return dataEntry->isVisible(); }));
            QAction *slashing = w.menuItems().action(QStringLiteral("mnuSlashing"));
            QTest::mouseClick(dataEntry, Qt::LeftButton, {}, dataEntry->actionGeometry(slashing).center());
            EXPECT_TRUE(QTest::qWaitFor([this] { return !nav_.requests.isEmpty(); }));
            EXPECT_EQ(nav_.take(), QStringList{"frmSlashingInfo(IdNum=1001)"});
        }
    }
}

} // namespace

CLAIMSDESK_ON_BOTH_ENGINES(MenuOpening);
