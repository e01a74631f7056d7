// Windows as single instances loaded on first use and forgotten when they
// unload; every way of closing asks queryUnload; controls found by name;
// status texts through the status sink.
#include "platform/ui/Controls.h"
#include "platform/ui/StatusSink.h"
#include "platform/ui/Windows.h"
#include "tests/support/ScriptedUi.h"
#include "tests/support/WidgetFinder.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QtTest/QTest>
#include <gtest/gtest.h>

using namespace cd;

namespace {

// Its log records the order in which the load, the close question and the unload reach a window.
// The class has Q_OBJECT in a .cpp file, so the .moc include at the end of the file has to stay.
class SampleDialog : public ui::Dialog {
    Q_OBJECT
public:
    SampleDialog()
    {
        ++created;
        setObjectName("frmSample");
        ui::make<QPushButton>(this, "cmdSave", "&Save");
        ui::make<QLineEdit>(this, "txtIDNum");
        // arrayName builds the name of a control array's element: index 1 gives "txtPatInfo(1)",
        // the name the lookup test asks for.
        ui::make<QLineEdit>(this, ui::arrayName("txtPatInfo", 0));
        ui::make<QLineEdit>(this, ui::arrayName("txtPatInfo", 1));
    }
    ~SampleDialog() override { ++destroyed; }

    // The counters are static because they must outlive the windows they count; SetUp sets both
    // back to zero.
    static inline int created = 0;
    static inline int destroyed = 0;
    // An input, set between ui::instance and the load; formLoad writes it into the log, so "load
    // 1001" proves that it was there in time.
    QString idNum;
    bool savedEntry = false;
    bool refuseClose = false;
    QStringList log;

protected:
    void formLoad() override { log << "load " + idNum; }
    void queryUnload(bool &cancel) override
    {
        log << "queryUnload";
        cancel = refuseClose;
    }
    void formUnload() override { log << "unload"; }
};

class UiWindows : public ::testing::Test {
protected:
    void SetUp() override { SampleDialog::created = SampleDialog::destroyed = 0; }
    // The instances are shared by the whole program, so a window left here would be found, already
    // loaded, by the next test.
    void TearDown() override { ui::unloadAll(); }
};

TEST_F(UiWindows, FirstUseCreatesLaterUsesFindTheSameWindow)
{
    EXPECT_FALSE(ui::isInstantiated<SampleDialog>());
    SampleDialog &a = ui::instance<SampleDialog>();
    a.idNum = "1001";
    EXPECT_TRUE(a.log.isEmpty()) << "creating is not loading: inputs come first";
    SampleDialog &b = ui::instance<SampleDialog>();
    EXPECT_EQ(&a, &b);
    EXPECT_EQ(SampleDialog::created, 1);

    // The load runs once, when the window is first shown or first reached.
    ui::loaded<SampleDialog>();
    // A second call finds the window loaded; had it loaded again, the log below would hold two
    // entries.
    ui::loaded<SampleDialog>();
    EXPECT_EQ(a.log, QStringList{"load 1001"});
}

TEST_F(UiWindows, UnloadForgetsTheWindowButKeepsItReadableUntilTheNextUse)
{
    SampleDialog &first = ui::loaded<SampleDialog>();
    first.savedEntry = true;
    EXPECT_TRUE(first.unload());
    // The first entry ends in a space because idNum was empty at the load.
    EXPECT_EQ(first.log, (QStringList{"load ", "queryUnload", "unload"}));
    EXPECT_FALSE(ui::isInstantiated<SampleDialog>());
    EXPECT_TRUE(first.savedEntry) << "the caller still reads what the window left";
    EXPECT_EQ(SampleDialog::destroyed, 0);

    // The next use creates and loads a new window with its own state.
    SampleDialog &second = ui::instance<SampleDialog>();
    EXPECT_NE(&first, &second);
    EXPECT_FALSE(second.savedEntry);
    EXPECT_TRUE(second.idNum.isEmpty()) << "inputs that must outlive a window are the window's own concern";
    // No event loop runs in this test, so the pending deletion is delivered by hand. From here on
    // `first` refers to a destroyed window and must not be read; the count of 1 is that window,
    // while `second` lives on.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(SampleDialog::destroyed, 1);
}

TEST_F(UiWindows, QueryUnloadCanKeepTheWindowOpen)
{
    SampleDialog &w = ui::loaded<SampleDialog>();
    w.refuseClose = true;
    EXPECT_FALSE(w.unload());
    // Closing by reject() asks the same question as unload(): the log gains a second queryUnload
    // and no unload, and the window stays instantiated.
    w.reject();
    EXPECT_TRUE(ui::isInstantiated<SampleDialog>());
    EXPECT_EQ(w.log, (QStringList{"load ", "queryUnload", "queryUnload"}));
    w.refuseClose = false;
    w.accept();
    EXPECT_FALSE(ui::isInstantiated<SampleDialog>());
    EXPECT_EQ(w.log.last(), "unload");
}

TEST_F(UiWindows, ModalWindowClosedByEscOrAcceptPassesQueryUnload)
{
    // Esc asked to close: refused once, then allowed.
    SampleDialog &w = ui::instance<SampleDialog>();
    w.idNum = "2002B";
    w.refuseClose = true;
    // Queued before showModal, which does not return until the window closes; the steps then run
    // inside its event loop. Esc gives the first queryUnload, refused, and accept() the second,
    // which leads to the unload.
    QTimer::singleShot(0, &w, [&w] {
        QTest::keyClick(&w, Qt::Key_Escape);
        EXPECT_TRUE(w.isVisible()) << "refused";
        w.refuseClose = false;
        w.savedEntry = true;
        w.accept();
    });
    const int result = ui::showModal(w);
    EXPECT_EQ(result, QDialog::Accepted);
    EXPECT_EQ(w.log, (QStringList{"load 2002B", "queryUnload", "queryUnload", "unload"}));
    EXPECT_FALSE(w.isVisible());
    EXPECT_TRUE(w.savedEntry);
    EXPECT_FALSE(ui::isInstantiated<SampleDialog>());

    // The close box, on the next instance.
    SampleDialog &next = ui::instance<SampleDialog>();
    // close() ends the modal window as Rejected, after a single queryUnload because this new
    // instance does not refuse.
    QTimer::singleShot(0, &next, [&next] { next.close(); });
    EXPECT_EQ(ui::showModal(next), QDialog::Rejected);
    EXPECT_EQ(next.log, (QStringList{"load ", "queryUnload", "unload"}));
}

TEST_F(UiWindows, ScriptedShowStillLoadsTheWindowFirst)
{
    cd::test::ScriptedUi script;
    // The script stands in for the clerk at the modal window. Its log already holds the load with
    // the input set below, and what it writes to savedEntry is what the continuation of
    // showModalThen reads.
    script.expectDialog<SampleDialog>([](SampleDialog &d) {
        EXPECT_EQ(d.log, QStringList{"load 3003"});
        d.savedEntry = true;
    });
    SampleDialog &w = ui::instance<SampleDialog>();
    w.idNum = "3003";
    bool checked = false;
    ui::showModalThen(w, [&] { checked = w.savedEntry; });
    EXPECT_TRUE(checked);
}

TEST_F(UiWindows, ControlsAreFoundByTheirOriginalNames)
{
    SampleDialog &w = ui::instance<SampleDialog>();
    EXPECT_EQ(cd::test::child<QPushButton>(&w, "cmdSave")->text(), "&Save");
    EXPECT_NE(cd::test::child<QLineEdit>(&w, "txtPatInfo(1)"), nullptr);
    EXPECT_TRUE(cd::test::hasChild(&w, "txtIDNum"));
    EXPECT_FALSE(cd::test::hasChild(&w, "cmdDelete"));

    try {
        // A missing control raises an error that names the kind, the window and the controls of
        // that kind there, so a mistyped name can be corrected from the message alone.
        cd::test::child<QPushButton>(&w, "cmdDelete");
        ADD_FAILURE() << "no failure for a missing control";
    } catch (const std::runtime_error &e) {
        EXPECT_STREQ(e.what(), "QPushButton \"cmdDelete\" in frmSample: no control of that name. "
                               "QPushButton controls there: cmdSave");
    }
    try {
        cd::test::child<QPushButton>(&w, "txtIDNum");
        ADD_FAILURE() << "no failure for a control of another kind";
    } catch (const std::runtime_error &e) {
        EXPECT_NE(std::string(e.what()).find("it is a QLineEdit"), std::string::npos) << e.what();
    }
    // A second control of the same name makes the lookup ambiguous, and it throws rather than
    // choosing one of the two.
    ui::make<QLineEdit>(&w, "txtIDNum");
    EXPECT_THROW(cd::test::child<QLineEdit>(&w, "txtIDNum"), std::runtime_error);
}

TEST(UiStatus, PanelsAreNumberedFromOneAndTheDefaultWritesNowhere)
{
    ui::PanelStatusBar bar(3);
    ui::StatusSink &sink = bar;
    sink.setStatusText(1, "Loading List...");
    sink.setStatusText(3, "User: JDC");
    EXPECT_EQ(bar.statusText(1), "Loading List...");
    EXPECT_EQ(bar.statusText(2), "");
    // Each panel is a label named by its number, so panel 3 is found as "panel(3)"; with three
    // panels, number 4 is out of range and throws.
    EXPECT_EQ(bar.findChild<QLabel *>("panel(3)")->text(), "User: JDC");
    EXPECT_THROW(sink.setStatusText(4, "x"), std::out_of_range);
    ui::noStatus().setStatusText(1, "Saving Medicare Computations...");
}

} // namespace

#include "UiWindowsTest.moc"
