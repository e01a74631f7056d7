// Escape in the previews of an old-schedule Claim Form 2 print, on the demo
// hospital, with the windows shown modally as the program shows them: the
// form's preview, then the Part V page's, in front of the entry window.
// Escape held down in the form's preview closes that preview only: its
// repeats, as X reports them, leave the Part V page and the entry window
// open; a new press closes the window in front, and Escape in the entry
// window closes it as before (after a print, without its question).
#include "app/ProgramNavigator.h"
#include "common/Globals.h"
#include "common/HospitalSettings.h"
#include "demo/DemoHospital.h"
#include "entry/ui/EntryACR.h"
#include "platform/ui/Windows.h"
#include "printing/ui/frmView.h"
#include "printing/ui/frmViewForm2.h"
#include "tests/support/Clerk.h"
#include "tests/support/EntryComponents.h"
#include "tests/support/DemoProgramTest.h"
#include "tests/support/ScriptedUi.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimer>
#include <QWindow>
#include <functional>
#include <gtest/gtest.h>
#include <vector>

using namespace cd;
using namespace cd::test;

namespace {

// Message boxes from the script; windows shown modally for real.
class ModalWindowsUi : public ScriptedUi {
public:
    int showModal(QDialog &dialog) override { return dialog.exec(); }
};

class PreviewEscape : public DemoProgramTest {
protected:
    void SetUp() override
    {
        ProgramTest::SetUp();
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settingsDir_.path());
        startOnDemo();
        if (HasFatalFailure())
            return;
        // The print shows the form, then the Part V page, and nothing more.
        HospitalSettings &s = globals().settings;
        s.isAllowPrintPartV = true;
        s.IsAllowSeparatePart45 = false;
        s.isAllowPrintOutDiagnosis = false;
        previous_ = nav::installNavigator(&nav::programNavigator());
    }
    void TearDown() override
    {
        nav::installNavigator(previous_);
        ui::unloadAll();
        ProgramTest::TearDown();
    }

    ModalWindowsUi ui;

private:
    nav::Navigator *previous_ = nullptr;
    QTemporaryDir settingsDir_;
};

template <class W>
W *inFront()
{
    return qobject_cast<W *>(QApplication::activeModalWidget());
}

// Escape as the window system reports it to the window in front, at a time.
void escape(QEvent::Type type, quint64 time, bool repeat = false)
{
    QWidget *front = QApplication::activeModalWidget();
    ASSERT_NE(front, nullptr);
    QKeyEvent key(type, Qt::Key_Escape, Qt::NoModifier, QString(QChar(27)), repeat);
    key.setTimestamp(time);
    QCoreApplication::sendEvent(front->windowHandle(), &key);
}
// The key held down: X's repeats, one the toolkit marks and one read apart
// (a release and a press at one time).
void held(quint64 &time)
{
    time += 660;
    escape(QEvent::KeyRelease, time, true);
    escape(QEvent::KeyPress, time, true);
    time += 40;
    escape(QEvent::KeyRelease, time);
    escape(QEvent::KeyPress, time);
}
// The key let go, and pressed anew.
void pressedAgain(quint64 &time)
{
    escape(QEvent::KeyRelease, time += 40);
    escape(QEvent::KeyPress, time += 300);
}

TEST_P(PreviewEscape, EscapeHeldInTheFormPreviewClosesThatPreviewOnly)
{
    // An old-schedule claim with one doctor at most: its print shows the form at once.
    const QString key =
        db().scalar(QStringLiteral("SELECT MIN(p.IDNum) FROM Medicare.tbMedPatient p WHERE p.AdmDate < ? AND "
                                   "(SELECT COUNT(*) FROM Medicare.tbMedClaimDoctor c WHERE c.IDNum = p.IDNum) <= 1"),
                    {globals().settings.FormsImplementationDate})
            .toString();
    ASSERT_FALSE(key.isEmpty());

    // Each step waits for its window in front, then acts as the clerk.
    quint64 time = 100000;
    struct Step {
        std::function<bool()> ready;
        std::function<void()> act;
    };
    const std::vector<Step> steps = {
        {[] { return inFront<frmOldEntry>(); },
         [&] {
             // Before the print Esc asks, and No keeps the window.
             ui.expectMessage(QStringLiteral("Are you sure to exit?"), ui::Answer::No);
             escape(QEvent::KeyPress, time);
             ui.verify();
             ASSERT_TRUE(inFront<frmOldEntry>());
             frmOldEntry &entry = *inFront<frmOldEntry>();
             entry.cmdPrintClaim->click();
             if (entry.cmdPrint->isVisible())
                 entry.cmdPrint->click();
         }},
        {[] { return inFront<frmViewForm2>(); }, [&] { escape(QEvent::KeyPress, time += 2000); }},
        {[] { return inFront<frmView>(); },
         [&] {
             EXPECT_FALSE(ui::isInstantiated<frmViewForm2>()) << "Esc closed the form's preview";
             held(time);
             EXPECT_TRUE(inFront<frmView>()) << "the Part V page stays while the key is held";
             pressedAgain(time);
             EXPECT_FALSE(inFront<frmView>());
             EXPECT_TRUE(ui::isInstantiated<frmOldEntry>()) << "the entry window behind stays";
         }},
        {[] { return inFront<frmOldEntry>(); },
         [&] {
             held(time);
             EXPECT_TRUE(inFront<frmOldEntry>());
             // Printed, so closed without the question.
             pressedAgain(time);
         }},
    };
    size_t next = 0;
    bool stuck = false;
    int polls = 0;
    QTimer driver;
    driver.setInterval(20);
    QObject::connect(&driver, &QTimer::timeout, [&] {
        // A window that never comes is a failure, not a hang.
        if (++polls > 6000 && !stuck) {
            stuck = true;
            ADD_FAILURE() << "step " << next << " never came";
        }
        if (stuck) {
            if (auto *front = qobject_cast<QDialog *>(QApplication::activeModalWidget()))
                front->done(QDialog::Rejected);
            return;
        }
        if (next < steps.size() && steps[next].ready())
            QTimer::singleShot(0, steps[next++].act); // the step may wait in a window of its own
    });
    driver.start();
    openEntry(entry::EntryWindow::OldSchedule, key);
    driver.stop();
    EXPECT_EQ(next, steps.size());
    EXPECT_FALSE(ui::isInstantiated<frmOldEntry>());
    ui.verify();
}

} // namespace

CLAIMSDESK_ON_BOTH_ENGINES(PreviewEscape);
