// Opening a submenu whose command runs as it opens, with the pointer as a
// clerk does, on a claim for which the command says something: the message
// is answered and the program goes on.
#include "MainWindowFixture.h"

#include "platform/ui/QtUi.h"

#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>

using namespace cd;
using namespace cd::test;
using namespace cd::test::lists;

namespace {

// The program's own message boxes, each answered by a clerk who reads it
// and presses its default button; the texts are kept.
class ReadingClerk : public ui::Ui {
public:
    ReadingClerk() : previous_(ui::install(this)) {}
    ~ReadingClerk() override { ui::install(previous_); }
    ReadingClerk(const ReadingClerk &) = delete;
    ReadingClerk &operator=(const ReadingClerk &) = delete;

    ui::Answer message(const ui::MessageRequest &request) override
    {
        messages << request.text;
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

private:
    ui::Ui *previous_;
};

void pause(int ms)
{
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms)
        QApplication::processEvents(QEventLoop::AllEvents, 10);
}

class MenuOpening : public MainWindowTest {};

TEST_P(MenuOpening, PointingAtClaimForm4)
{
    master(db(), "H1", "Dela Cruz", "Juan", "M");
    admission(db(), "1001", "H1", "2012-05-05 08:00", nullptr, "A1");
    db().execute(QStringLiteral("INSERT INTO Station.tbNurseSetup (Field, Value, Status) VALUES ('CF4RequireStart', '01/01/2013', 1)"));
    MainWindow &w = window();
    loadAndSelect(w, 0);
    w.show();
    QApplication::setActiveWindow(&w);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));

    ReadingClerk clerk;
    QMenuBar *bar = w.menuBar();
    QAction *reportsAction = w.menuItems().action(QStringLiteral("mnuReports"));
    QMenu *reports = w.menuItems().menu(QStringLiteral("mnuReports"));
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(reportsAction).center());
    pause(100);
    ASSERT_TRUE(reports->isVisible());
    QAction *cf4 = w.menuItems().action(QStringLiteral("mnuCF4"));
    QTest::mouseMove(reports, reports->actionGeometry(cf4).center());
    pause(800);
    EXPECT_EQ(clerk.messages, QStringList{"CF4 is only available for patients admitted on 1/1/2013 onwards."});
    pause(300);
}

} // namespace

CLAIMSDESK_ON_BOTH_ENGINES(MenuOpening);
