// The report dialogs' frame on a small dialog of its own: the description
// panel and heights, inputs kept across openings, the membership type's
// code, View All, the pickers, the keys, and Generate's refusal and failure.
#include "common/Globals.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DateControls.h"
#include "reports/ui/ReportFrame.h"
#include "tests/support/ProgramTest.h"
#include "tests/support/RecordingNavigator.h"
#include "tests/support/ScriptedUi.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>
#include <stdexcept>

using namespace cd;
using namespace cd::test;
using reports::ReportDialog;

namespace {

class frmSampleReport : public ReportDialog {
public:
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
    std::function<void(frmSampleReport &)> onGenerate;
    std::optional<reports::MemberTypeChoice> chosen() const { return memberType(); }

protected:
    std::optional<QString> captionFor() const override
    {
        if (ReportType() == 1)
            return QStringLiteral("UnderPaid Report");
        return std::nullopt;
    }
    void generate() override
    {
        if (onGenerate)
            onGenerate(*this);
    }
};

class ReportFrame : public ProgramTest {
protected:
    void SetUp() override
    {
        ProgramTest::SetUp();
        reports::clearKeptInputs();
        globals().gUser = std::make_unique<CurrentUser>();
        globals().gUser->employeecode = QStringLiteral("0123");
        globals().gUser->setConnection(fresh().openAnother());
        db().execute(QStringLiteral("INSERT INTO Medicare.tbmedtype (code, Name) VALUES "
                                    "(1, 'SSS'), (2, 'GSIS'), (3, 'OWWA'), (4, 'Indigent')"));
        db().execute(QStringLiteral("INSERT INTO Medicare.tbReportsDescription (ReportID, Name, Description) VALUES "
                                    "(34, 'Underpaid Claims', 'Claims paid less than claimed'), "
                                    "(35, 'Overpaid', 'Paid more - refunds due'), (36, NULL, 'No name')"));
    }
    void TearDown() override
    {
        ui::unloadAll();
        reports::clearKeptInputs();
        ProgramTest::TearDown();
    }
    static frmSampleReport &opened(const QList<nav::Input> &settings = {})
    {
        auto &dialog = ui::instance<frmSampleReport>();
        for (const nav::Input &s : settings)
            dialog.apply(s);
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
        // The description's own "-" cuts it: the rest goes to the caption.
        {true, 35, QStringLiteral(" refunds due-Overpaid"), QStringLiteral("Paid more "), 6120},
        {true, 36, QStringLiteral("0"), QStringLiteral("No name"), 6120},
        // No row: the dialog still opens.
        {true, 99, QStringLiteral("0"), QString(), 6120},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.descriptionType);
        globals().isAllowShowReportDescription = c.shown;
        auto &dialog = opened({{QStringLiteral("DescriptionType"), c.descriptionType}});
        EXPECT_EQ(dialog.frmDescription->title(), c.caption);
        EXPECT_EQ(dialog.txtDescription->toPlainText(), c.text);
        EXPECT_EQ(ui::isShown(dialog.frmDescription), c.shown);
        EXPECT_EQ(dialog.heightTwips(), c.height);
        dialog.unload();
    }
}

TEST_P(ReportFrame, InputsOutliveTheWindowAndAPropertyLoadsFirst)
{
    globals().isAllowShowReportDescription = true;
    auto &first = opened({{QStringLiteral("DescriptionType"), 34}, {QStringLiteral("ReportType"), 1}});
    EXPECT_EQ(first.windowTitle(), QStringLiteral("UnderPaid Report"));
    first.unload();

    // Not set again: the first opening's values hold.
    auto &second = opened();
    EXPECT_EQ(second.frmDescription->title(), QStringLiteral("Underpaid Claims"));
    EXPECT_EQ(second.windowTitle(), QStringLiteral("UnderPaid Report"));
    second.unload();

    // A property loads the dialog: an input set after it is kept, but the
    // load has not seen it.
    auto &third = opened({{QStringLiteral("ReportType"), 2},
                          {QStringLiteral("chkViewAll.Enabled"), false},
                          {QStringLiteral("DescriptionType"), 35},
                          {QStringLiteral("Me.Caption"), QStringLiteral("DENIED CLAIMS")}});
    EXPECT_EQ(third.frmDescription->title(), QStringLiteral("Underpaid Claims"));
    EXPECT_EQ(third.windowTitle(), QStringLiteral("DENIED CLAIMS"));
    EXPECT_FALSE(third.chkViewAll->isEnabled());
    EXPECT_EQ(third.DescriptionType(), 35);
    EXPECT_THROW(third.apply({QStringLiteral("cmdPrint.Enabled"), true}), std::invalid_argument);
}

TEST_P(ReportFrame, MembershipTypeByPositionAndViewAll)
{
    auto &dialog = opened();
    EXPECT_EQ(dialog.cmbType->count(), 4);
    EXPECT_EQ(dialog.cmbType->currentIndex(), 0);
    EXPECT_EQ(dialog.cmbPatientType->currentText(), QStringLiteral("BOTH"));
    dialog.cmbType->setCurrentIndex(2);
    ASSERT_TRUE(dialog.chosen());
    EXPECT_EQ(dialog.chosen()->code, QStringLiteral("3"));
    EXPECT_EQ(dialog.chosen()->description, QStringLiteral("OWWA"));

    dialog.chkViewAll->setChecked(true);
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
        EXPECT_EQ(picker->value().date(), today);
    }
}

TEST_P(ReportFrame, EscClosesWhateverHasTheFocus)
{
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
    int runs = 0;
    auto &dialog = opened();
    dialog.onGenerate = [&](frmSampleReport &) {
        ++runs;
        throw std::runtime_error("The server refused.");
    };
    ui_.expectMessage(QStringLiteral("The server refused."));
    dialog.cmdGenerate->click();
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(dialog.isLoaded());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    dialog.unload();

    db().execute(QStringLiteral("DELETE FROM Medicare.tbmedtype"));
    auto &empty = opened();
    empty.onGenerate = [&](frmSampleReport &) { ++runs; };
    EXPECT_EQ(empty.cmbType->count(), 0);
    ui_.expectMessage(reports::noMemberTypeMessage());
    empty.cmdGenerate->click();
    EXPECT_EQ(runs, 1);
}

TEST(ReportFrameRun, CleanupRunsWhicheverWayTheWorkEnds)
{
    QStringList steps;
    reports::runThenClean([&] { steps << "work"; }, [&] { steps << "clean"; });
    EXPECT_THROW(reports::runThenClean(
                     [&] {
                         steps << "work";
                         throw std::runtime_error("viewer");
                     },
                     [&] { steps << "clean"; }),
                 std::runtime_error);
    EXPECT_EQ(steps, (QStringList{"work", "clean", "work", "clean"}));
}

CLAIMSDESK_ON_BOTH_ENGINES(ReportFrame);

} // namespace
