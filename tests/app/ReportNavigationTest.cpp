// The program's navigator and the reports window's dialogs: a dialog built
// here opens by its name with its settings in order, one not built yet as a
// placeholder listing them, and the main window's hemodialysis ledger opens
// the general report dialog, whose Generate hands the claim to the ledger;
// every report dialog takes a date typed and presses its OK on Enter.
#include "app/ProgramNavigator.h"
#include "common/Globals.h"
#include "followup/ui/FollowUpReports.h"
#include "followup/ui/ORList.h"
#include "platform/ui/DateControls.h"
#include "platform/ui/Ui.h"
#include "reports/ReportDispatch.h"
#include "reports/ui/GeneralReportDialog.h"
#include "reports/ui/MonthlySummaryWindow.h"
#include "reports/ui/PaymentStatusDialogs.h"
#include "reports/ui/ReportMenuDialogs.h"
#include "reports/ui/ReportDialogs.h"
#include "reports/ui/ReportFrame.h"
#include "tests/support/ProgramTest.h"
#include "tests/support/RecordingNavigator.h"
#include "tests/support/ScriptedUi.h"
#include "tests/support/WidgetFinder.h"

#include <QApplication>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTest>
#include <functional>
#include <set>

using namespace cd;
using namespace cd::test;

namespace {

class ReportNavigation : public ProgramTest {
protected:
    void SetUp() override
    {
        ProgramTest::SetUp();
        reports::clearKeptInputs();
        globals().gUser = std::make_unique<CurrentUser>();
        globals().gUser->employeecode = QStringLiteral("E001");
        connectProgram(*globals().gUser, fresh());
        db().execute(QStringLiteral("INSERT INTO Medicare.tbmedtype (code, Name) VALUES (1, 'SSS')"));
    }
    void TearDown() override
    {
        ui::unloadAll();
        reports::clearKeptInputs();
        ProgramTest::TearDown();
    }
    ScriptedUi ui_;
    nav::ProgramNavigator program_;
};

TEST_P(ReportNavigation, DialogsOpenByNameWithTheirSettingsAndOthersAsPlaceholders)
{
    ui_.expectDialog<reports::frmReport>([](reports::frmReport &d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("DENIED CLAIMS"));
        EXPECT_EQ(d.ReportType(), 6);
        EXPECT_EQ(d.DescriptionType(), 84);
    });
    program_.showReportDialog(QStringLiteral("frmReport"), {{QStringLiteral("DescriptionType"), 84},
                                                            {QStringLiteral("ReportType"), 6},
                                                            {QStringLiteral("Me.Caption"), QStringLiteral("DENIED CLAIMS")}});
    ui_.verify();

    ui_.expectDialog<reports::frmReportLog>([](reports::frmReportLog &d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Operating Logbook"));
    });
    program_.showReportDialog(QStringLiteral("frmReportLog"), {{QStringLiteral("ReportType"), 3}});
    ui_.expectDialog<reports::frmMonthlySummary>([](reports::frmMonthlySummary &d) {
        EXPECT_FALSE(d.cmdPrint->isEnabled());
    });
    program_.showReportDialog(QStringLiteral("frmMonthlySummary"), {});
    // The main window's unclaimed refunds by discharge date: no account.
    ui_.expectDialog<reports::frmReportFinancial>([](reports::frmReportFinancial &d) {
        EXPECT_EQ(d.ReportType(), 12);
        EXPECT_FALSE(d.fraAccount->isEnabled());
    });
    program_.showReportFinancial(12, 8115, false);

    ui_.expectDialog<nav::frmPlaceholder>([](nav::frmPlaceholder &d) {
        EXPECT_EQ(d.request().describe(), QStringLiteral("frmReportNotBuilt(ReportType=3)"));
    });
    program_.showReportDialog(QStringLiteral("frmReportNotBuilt"), {{QStringLiteral("ReportType"), 3}});
}

TEST_P(ReportNavigation, HemodialysisLedgerOfTheChosenClaim)
{
    RecordingNavigator viewers; // the viewer the dialog asks for
    ui_.expectDialog<reports::frmReportOthers>([](reports::frmReportOthers &d) {
        d.cmdGenerate->click();
    });
    program_.showReportOthers(QStringLiteral("1001"), 1, 29);
    const QStringList requests = viewers.take();
    ASSERT_EQ(requests.size(), 1);
    EXPECT_TRUE(requests[0].startsWith(QStringLiteral("frmView2(WhatReport=19, IdNum=1001, strtype=1, "
                                                      "Title=HEMODIALYSIS REPORTS, StartDate=")))
        << requests[0].toStdString();
}

CLAIMSDESK_ON_BOTH_ENGINES(ReportNavigation);

// Shows each dialog a caller shows modally, runs the check on it and closes
// it; what the dialog's buttons open while it is checked is not shown, and
// every message gets its cancelling answer.
class KeysUi : public ui::Ui {
public:
    KeysUi() : previous_(ui::install(this)) {}
    ~KeysUi() override { ui::install(previous_); }

    ui::Answer message(const ui::MessageRequest &request) override { return cancellingAnswer(request); }
    int showModal(QDialog &dialog) override
    {
        if (checking_ || !check)
            return QDialog::Rejected;
        checking_ = true;
        dialog.show();
        QApplication::processEvents();
        check(dialog);
        dialog.hide();
        checking_ = false;
        return QDialog::Rejected;
    }
    std::optional<QString> saveFileName(const ui::SaveFileRequest &) override { return std::nullopt; }
    bool printerSetup(QPrinter &) override { return false; }
    void startCalculator() override {}

    std::function<void(QDialog &)> check;

private:
    ui::Ui *previous_;
    bool checking_ = false;
};

// Every report dialog of the program, as the clerk uses it from the
// keyboard: a date typed into its picker (whatever the picker's pattern:
// "MM/dd/yyyy", "MM/yyyy", "M/yyyy", "yyyy") is the date taken, and Enter
// then presses the dialog's OK (its Generate, Search or OK button).
class ReportDialogKeys : public ReportNavigation {
protected:
    void SetUp() override
    {
        ReportNavigation::SetUp();
        globals().freezeServerDate(db().serverNow());
    }

    // Opens a dialog through `open`; in it `prepare` sets what the clerk
    // would first, a date is typed into its first picker in view, and Enter
    // there (or in the dialog when it has no date) must press `ok`.
    void check(const QString &name, const std::function<void()> &open, const std::function<QPushButton *(QDialog &)> &ok,
               const std::function<void(QDialog &)> &prepare = {})
    {
        SCOPED_TRACE(name.toStdString());
        bool shown = false;
        keys_.check = [&](QDialog &dialog) {
            shown = true;
            if (prepare)
                prepare(dialog);
            QApplication::processEvents();
            QWidget *target = &dialog;
            for (ui::DatePicker *picker : dialog.findChildren<ui::DatePicker *>()) {
                if (!picker->isVisible() || !picker->isEnabled())
                    continue;
                // A date of its pattern, typed whole over the selected text.
                const QString typed = QDate(2024, 2, 15).toString(picker->displayFormat());
                picker->setFocus();
                picker->findChild<QLineEdit *>()->selectAll();
                QTest::keyClicks(picker, typed);
                EXPECT_EQ(picker->date().toString(picker->displayFormat()), typed) << picker->objectName().toStdString();
                target = picker;
                break;
            }
            QPushButton *button = ok(dialog);
            ASSERT_NE(button, nullptr);
            QSignalSpy pressed(button, &QPushButton::clicked);
            QTest::keyClick(target, Qt::Key_Return);
            EXPECT_EQ(pressed.count(), 1) << "Enter in " << target->objectName().toStdString() << " presses "
                                          << button->objectName().toStdString();
        };
        open();
        keys_.check = nullptr;
        EXPECT_TRUE(shown);
        ui::unloadAll();
    }

    KeysUi keys_;
    test::RecordingNavigator navigator_;
};

TEST_P(ReportDialogKeys, ATypedDateIsTakenAndEnterPressesOK)
{
    // The reports window's parameter dialogs, each with its first item's
    // settings, and the one the main window opens; their OK is Generate.
    std::set<QString> dialogs;
    for (const reports::dispatch::Row &row : reports::dispatch::rows())
        if (row.target == reports::dispatch::Target::Dialog && row.window != QLatin1String("frmMonthlySummary") &&
            dialogs.insert(row.window).second)
            check(row.window, [&] { reports::showReportDialog(row.window, row.settings); },
                  [&](QDialog &) { return reports::reportDialog(row.window)->cmdGenerate; });
    check(QStringLiteral("frmReportFinancial"),
          [] { reports::showReportDialog(QStringLiteral("frmReportFinancial"), {{QStringLiteral("ReportType"), 11}}); },
          [](QDialog &) { return reports::reportDialog(QStringLiteral("frmReportFinancial"))->cmdGenerate; });
    EXPECT_GE(dialogs.size(), 19u);

    // The follow-up subsystem's report windows.
    check(
        QStringLiteral("frmGenerateQO"), [] { ui::showModal(ui::instance<frmGenerateQO>()); },
        [](QDialog &d) { return static_cast<frmGenerateQO &>(d).cmdGenerate; });
    check(
        QStringLiteral("frmOREntry"),
        [] {
            auto &w = ui::instance<frmOREntry>();
            w.ReportType = 1;
            ui::showModal(w);
        },
        [](QDialog &d) { return static_cast<frmOREntry &>(d).cmdOptions[0]; },
        [](QDialog &d) {
            auto &w = static_cast<frmOREntry &>(d);
            w.txtORNumber->setFocus();
            QTest::keyClicks(w.txtORNumber, "OR0151025");
        });
    // A receipt to list: Generate reports the receipt chosen in the list.
    db().execute(QStringLiteral("INSERT INTO Medicare.tbMedPatient (IDNum, MemberType) VALUES ('1001', '1')"));
    db().execute(QStringLiteral("INSERT INTO Medicare.tbMedPayment (IdNum, ORNumber, DatePaid, Amount) "
                                "VALUES ('1001', 'OR0151025', ?, 7644)"),
                 {QDateTime(QDate(2024, 2, 15), QTime(0, 0))});
    check(
        QStringLiteral("frmORList"),
        [] {
            auto &w = ui::instance<frmORList>();
            w.ReportType = 2;
            ui::showModal(w);
        },
        [](QDialog &d) { return static_cast<frmORList &>(d).cmdGenerate; });
    check(
        QStringLiteral("frmMedPaymentByPatient"),
        [] {
            auto &w = ui::instance<frmMedPaymentByPatient>();
            w.ReportType = QStringLiteral("1");
            ui::showModal(w);
        },
        [](QDialog &d) { return static_cast<frmMedPaymentByPatient &>(d).cmdSearch; });
}


CLAIMSDESK_ON_BOTH_ENGINES(ReportDialogKeys);

} // namespace
