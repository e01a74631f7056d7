// The report dialogs' frame on a small dialog of its own: the description
// panel and heights, inputs kept across openings, the membership type's
// code, View All, the pickers, the keys, and Generate's refusal and failure.
#include "common/Globals.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DateControls.h"
#include "reports/ui/ReportDialogs.h"
#include "reports/ui/ReportFrame.h"
#include "reports/ui/ReportMenuDialogs.h"
#include "tests/support/ProgramTest.h"
#include "tests/support/RecordingNavigator.h"
#include "tests/support/ScriptedUi.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>
#include <stdexcept>

using namespace cd;
using namespace cd::test;
using reports::ReportDialog;

namespace {

// A small dialog with the base's features switched on, whose report is whatever a test puts in
// onGenerate. The tests can then drive the frame itself without any real report's query or viewer.
class frmSampleReport : public ReportDialog {
public:
    // The two heights differ so that heightTwips() tells which layout was taken: 6120 with the
    // description panel, 3840 without it. The two type flags go with the cmbType and
    // cmbPatientType lists that the tests read.
    frmSampleReport()
        : ReportDialog({.name = QStringLiteral("frmSampleReport"),
                        .designCaption = QStringLiteral("Form1"),
                        .tallHeight = 6120,
                        .shortHeight = 3840,
                        .width = 5000,
                        .memberType = true,
                        .patientType = true})
    {
    }
    // Belongs to one dialog object, so a test sets it after opened() and again on the next dialog
    // it opens. Left empty, generate() does nothing.
    std::function<void(frmSampleReport &)> onGenerate;
    // Passes the base's memberType() on to the tests. The result can be empty, so check it before
    // reading its code.
    std::optional<reports::MemberTypeChoice> chosen() const { return memberType(); }

protected:
    // Gives a title for ReportType 1 alone. For another value the empty result leaves the title to
    // the base, which lets a test set it through "Me.Caption" with ReportType 2.
    std::optional<QString> captionFor() const override
    {
        if (ReportType() == 1)
            return QStringLiteral("UnderPaid Report");
        return std::nullopt;
    }
    // An exception from the hook is not caught here: it goes on to the base, and the failure test
    // depends on that.
    void generate() override
    {
        if (onGenerate)
            onGenerate(*this);
    }
};

// Seeds the rows the dialogs read and opens the sample dialog. The tests share the kept inputs and
// the globals, so what one leaves behind could reach the next.
class ReportFrame : public ProgramTest {
protected:
    void SetUp() override
    {
        ProgramTest::SetUp();
        // Kept inputs outlive a dialog. A ReportType left by an earlier test would otherwise
        // change the title of a dialog opened here with no settings.
        reports::clearKeptInputs();
        globals().gUser = std::make_unique<CurrentUser>();
        // The user gets the code before connectProgram() is handed the object.
        globals().gUser->employeecode = QStringLiteral("0123");
        connectProgram(*globals().gUser, fresh());
        // The codes follow the order of the rows, so list position 2, counted from zero, is OWWA
        // with code 3.
        db().execute(QStringLiteral("INSERT INTO Medicare.tbmedtype (code, Name) VALUES "
                                    "(1, 'SSS'), (2, 'GSIS'), (3, 'OWWA'), (4, 'Indigent')"));
        // Three cases are deliberate: 36 has a NULL name, 0 is the general description shown when
        // an item names none, and 99 is left out for the case of no row.
        db().execute(QStringLiteral("INSERT INTO Medicare.tbReportsDescription (ReportID, Name, Description) VALUES "
                                    "(34, 'Underpaid Claims', 'Claims paid less than claimed'), "
                                    "(35, 'Overpaid', 'Paid more - refunds due'), (36, NULL, 'No name'), "
                                    "(20, 'Medicare Deductions/Claims (In-Patient)', "
                                    "'The deductions and claims of the in-patients discharged in the period.'), "
                                    "(37, 'Transmittal Report- Accounting', 'Claims sent, by batch'), "
                                    "(127, 'Discharge on the Day', 'The patients discharged on the day.'), "
                                    "(0, 'Reports', 'Choose the dates, then make the report.')"));
    }
    void TearDown() override
    {
        // Dialogs go first, so that none is still open when the inputs are cleared and the base
        // fixture is torn down.
        ui::unloadAll();
        reports::clearKeptInputs();
        ProgramTest::TearDown();
    }
    // Applies the settings before load(), so that the load can see them; a property among them
    // loads the dialog earlier, inside use(). The reference is to the shared instance, so take a
    // new one from here after an unload.
    static frmSampleReport &opened(const QList<nav::Input> &settings = {})
    {
        auto &dialog = ui::instance<frmSampleReport>();
        dialog.use(settings);
        dialog.load();
        return dialog;
    }

    ScriptedUi ui_;
    RecordingNavigator navigator_;
};

TEST_P(ReportFrame, DescriptionPanelByTheHospitalsSetting)
{
    struct Case {
        bool shown;
        int descriptionType;
        QString caption;
        QString text;
        int height;
    };
    const Case cases[] = {
        {false, 34, QStringLiteral("Report Name"), QString(), 3840},
        {true, 34, QStringLiteral("Underpaid Claims"), QStringLiteral("Claims paid less than claimed"), 6120},
        // A "-" in the description or the name stays in it.
        {true, 35, QStringLiteral("Overpaid"), QStringLiteral("Paid more - refunds due"), 6120},
        {true, 20, QStringLiteral("Medicare Deductions/Claims (In-Patient)"),
         QStringLiteral("The deductions and claims of the in-patients discharged in the period."), 6120},
        {true, 37, QStringLiteral("Transmittal Report- Accounting"), QStringLiteral("Claims sent, by batch"), 6120},
        {true, 36, QStringLiteral("0"), QStringLiteral("No name"), 6120},
        // No row: the dialog still opens, its panel as designed.
        {true, 99, QStringLiteral("Report Name"), QString(), 6120},
    };
    // The height follows the setting and not the row: 99 finds nothing and still gets 6120. The
    // NULL name of 36 comes out as the caption "0".
    for (const Case &c : cases) {
        SCOPED_TRACE(c.descriptionType);
        // Set before the dialog opens, because the panel and the height are settled by the time
        // opened() returns.
        globals().isAllowShowReportDescription = c.shown;
        auto &dialog = opened({{QStringLiteral("DescriptionType"), c.descriptionType}});
        EXPECT_EQ(dialog.frmDescription->title(), c.caption);
        EXPECT_EQ(dialog.txtDescription->toPlainText(), c.text);
        EXPECT_EQ(ui::isShown(dialog.frmDescription), c.shown);
        EXPECT_EQ(dialog.heightTwips(), c.height);
        // Without this the next case would meet a dialog already loaded under the previous
        // setting.
        dialog.unload();
    }
}

// The report menu uses one dialog for several items: each use shows its
// own item's description, whole, and an item that names none the general
// one, never the item before it.
TEST_P(ReportFrame, ADialogUsedAgainShowsTheNewItemsDescription)
{
    globals().isAllowShowReportDescription = true;
    struct Use {
        QList<nav::Input> settings;
        QString caption;
        QString text;
    };
    // Uses that name a description alternate with uses that name none. If 127 or 20 were carried
    // over, the second or fourth use would show it in place of "Reports".
    const Use uses[] = {
        {{{QStringLiteral("DescriptionType"), 127}, {QStringLiteral("ReportType"), QStringLiteral("C")}},
         QStringLiteral("Discharge on the Day"), QStringLiteral("The patients discharged on the day.")},
        {{{QStringLiteral("ReportType"), QStringLiteral("D")}}, QStringLiteral("Reports"),
         QStringLiteral("Choose the dates, then make the report.")},
        {{{QStringLiteral("DescriptionType"), 20}, {QStringLiteral("ReportType"), QStringLiteral("C")}},
         QStringLiteral("Medicare Deductions/Claims (In-Patient)"),
         QStringLiteral("The deductions and claims of the in-patients discharged in the period.")},
        {{{QStringLiteral("ReportType"), QStringLiteral("E")}}, QStringLiteral("Reports"),
         QStringLiteral("Choose the dates, then make the report.")},
    };
    // The whole sequence runs twice, first without the callback unloading the dialog and then with
    // it, so the right description must not depend on an unload between uses.
    for (const bool unloaded : {false, true}) {
        for (const Use &u : uses) {
            SCOPED_TRACE(u.caption.toStdString());
            // Registered before the dialog is shown, since the checks run from inside
            // showReportDialog().
            ui_.expectDialog<reports::frmReportDate>([&](reports::frmReportDate &d) {
                EXPECT_EQ(d.frmDescription->title(), u.caption);
                EXPECT_EQ(d.txtDescription->toPlainText(), u.text);
                if (unloaded)
                    d.unload();
            });
            EXPECT_TRUE(reports::showReportDialog(QStringLiteral("frmReportDate"), u.settings));
            ui_.verify();
        }
    }
}

TEST_P(ReportFrame, InputsOutliveTheWindowAndAPropertyLoadsFirst)
{
    globals().isAllowShowReportDescription = true;
    auto &first = opened({{QStringLiteral("DescriptionType"), 34}, {QStringLiteral("ReportType"), 1}});
    EXPECT_EQ(first.windowTitle(), QStringLiteral("UnderPaid Report"));
    first.unload();

    // Not set again: the first opening's values hold, but its description
    // is its own: a use that names none shows the general one.
    auto &second = opened();
    EXPECT_EQ(second.frmDescription->title(), QStringLiteral("Reports"));
    // No settings were passed this time, so the title proves that ReportType 1 was kept:
    // captionFor() gives this text for no other value.
    EXPECT_EQ(second.windowTitle(), QStringLiteral("UnderPaid Report"));
    second.unload();

    // A property loads the dialog: an input set after it is kept, but the
    // load has not seen it; the description shows when it is set.
    auto &third = opened({{QStringLiteral("ReportType"), 2},
                          {QStringLiteral("chkViewAll.Enabled"), false},
                          {QStringLiteral("DescriptionType"), 35},
                          {QStringLiteral("Me.Caption"), QStringLiteral("DENIED CLAIMS")}});
    // The settings apply in order: ReportType, then the chkViewAll property, which loads the
    // dialog, then DescriptionType. The panel must therefore be refreshed after the load to show
    // 35.
    EXPECT_EQ(third.frmDescription->title(), QStringLiteral("Overpaid"));
    EXPECT_EQ(third.txtDescription->toPlainText(), QStringLiteral("Paid more - refunds due"));
    EXPECT_EQ(third.windowTitle(), QStringLiteral("DENIED CLAIMS"));
    EXPECT_FALSE(third.chkViewAll->isEnabled());
    EXPECT_EQ(third.DescriptionType(), 35);
    // A property the dialog does not accept is an error and is not passed over silently.
    EXPECT_THROW(third.apply({QStringLiteral("cmdPrint.Enabled"), true}), std::invalid_argument);
}

TEST_P(ReportFrame, MembershipTypeByPositionAndViewAll)
{
    auto &dialog = opened();
    EXPECT_EQ(dialog.cmbType->count(), 4);
    EXPECT_EQ(dialog.cmbType->currentIndex(), 0);
    EXPECT_EQ(dialog.cmbPatientType->currentText(), QStringLiteral("BOTH"));
    dialog.cmbType->setCurrentIndex(2);
    // An ASSERT, because the next lines read through the optional.
    ASSERT_TRUE(dialog.chosen());
    EXPECT_EQ(dialog.chosen()->code, QStringLiteral("3"));
    EXPECT_EQ(dialog.chosen()->description, QStringLiteral("OWWA"));

    dialog.chkViewAll->setChecked(true);
    // View All disables the frame but leaves the choice alone, so position 2 is still there when
    // the box is cleared.
    EXPECT_FALSE(dialog.Frame1->isEnabled());
    dialog.chkViewAll->setChecked(false);
    EXPECT_TRUE(dialog.Frame1->isEnabled());
    EXPECT_EQ(dialog.cmbType->currentIndex(), 2);

    // Letters typed into the list choose nothing ("S" would find "SSS").
    QTest::keyClick(dialog.cmbType, Qt::Key_S);
    EXPECT_EQ(dialog.cmbType->currentIndex(), 2);
}

TEST_P(ReportFrame, PickersOpenOnTodayAndRefuseALaterDate)
{
    auto &dialog = opened();
    const QDate today = QDate::currentDate();
    for (ui::DatePicker *picker : {dialog.dpStart, dialog.dpEnd}) {
        EXPECT_EQ(picker->value().date(), today);
        picker->setValue(today.addDays(3));
        // A date set from code is brought back to today without a message: three days ahead reads
        // as today. Typing one, below, does raise a message.
        EXPECT_EQ(picker->value().date(), today);
    }
    // Typed, a later date is refused in the clerk's words, and Enter does
    // not generate the report.
    int generated = 0;
    dialog.onGenerate = [&generated](frmSampleReport &) { ++generated; };
    const QString todayText = today.toString(QStringLiteral("MM/dd/yyyy"));
    const struct {
        ui::DatePicker *picker;
        QString said;
    } typed[] = {
        {dialog.dpStart, QStringLiteral("The start of the period cannot be after today, ") + todayText + u'.'},
        {dialog.dpEnd, QStringLiteral("The end of the period cannot be after today, ") + todayText + u'.'},
    };
    for (const auto &t : typed) {
        // Queued before the keys are sent, because the message comes up while they are being
        // handled.
        ui_.expectMessage(t.said);
        // Selects the date already shown, so that the typed one replaces it.
        t.picker->findChild<QLineEdit *>()->selectAll();
        QTest::keyClicks(t.picker, today.addDays(1).toString(QStringLiteral("MM/dd/yyyy")));
        QTest::keyClick(t.picker, Qt::Key_Return);
        ui_.verify();
        EXPECT_EQ(ui_.messages().last(), t.said);
        EXPECT_EQ(t.picker->value().date(), today);
    }
    // Checked after both pickers, so one count covers the Enter pressed in each.
    EXPECT_EQ(generated, 0);
}

TEST_P(ReportFrame, EscClosesWhateverHasTheFocus)
{
    // These are object names, looked up with findChild(). Each pass opens the dialog anew, because
    // Esc has just unloaded it.
    for (const char *name : {"dpStart", "cmbType", "cmbPatientType", "cmdGenerate", "chkViewAll"}) {
        SCOPED_TRACE(name);
        auto &dialog = opened();
        QTest::keyClick(dialog.findChild<QWidget *>(QString::fromLatin1(name)), Qt::Key_Escape);
        EXPECT_FALSE(dialog.isLoaded());
        EXPECT_FALSE(ui::isInstantiated<frmSampleReport>());
    }
}

TEST_P(ReportFrame, GenerateRefusedWithoutATypeAndReportsAFailure)
{
    // Counts across both dialogs: the first click makes it 1, and the refused click on the second
    // must leave it at 1.
    int runs = 0;
    auto &dialog = opened();
    dialog.onGenerate = [&](frmSampleReport &) {
        ++runs;
        throw std::runtime_error("The server refused.");
    };
    ui_.expectMessage(QStringLiteral("The server refused."));
    dialog.cmdGenerate->click();
    EXPECT_EQ(runs, 1);
    // A failed report leaves the dialog open for another try, and no override cursor may remain on
    // the application.
    EXPECT_TRUE(dialog.isLoaded());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    dialog.unload();

    // The rows go while no dialog is loaded, so the next opening fills its list from an empty
    // table.
    db().execute(QStringLiteral("DELETE FROM Medicare.tbmedtype"));
    auto &empty = opened();
    empty.onGenerate = [&](frmSampleReport &) { ++runs; };
    EXPECT_EQ(empty.cmbType->count(), 0);
    ui_.expectMessage(reports::noMemberTypeMessage());
    empty.cmdGenerate->click();
    EXPECT_EQ(runs, 1);
}

// Needs neither a dialog nor the database, so it is a plain TEST outside the fixture.
TEST(ReportFrameRun, CleanupRunsWhicheverWayTheWorkEnds)
{
    QStringList steps;
    reports::runThenClean([&] { steps << "work"; }, [&] { steps << "clean"; });
    // The cleanup must not swallow the error: the caller still gets the runtime_error, and "clean"
    // is still recorded.
    EXPECT_THROW(reports::runThenClean(
                     [&] {
                         steps << "work";
                         throw std::runtime_error("viewer");
                     },
                     [&] { steps << "clean"; }),
                 std::runtime_error);
    EXPECT_EQ(steps, (QStringList{"work", "clean", "work", "clean"}));
}

// Supplies the parameter for the fixture's TEST_P cases, so a new one added above needs no line of
// its own here.
CLAIMSDESK_ON_BOTH_ENGINES(ReportFrame);

} // namespace
