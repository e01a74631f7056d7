// Every report dialog of the program, as the clerk uses it from the
// keyboard: a date typed into its picker (whatever the picker's pattern:
// "MM/dd/yyyy", "MM/yyyy", "M/yyyy", "yyyy") is the date taken, and Enter
// then presses the dialog's OK (its Generate, Search or OK button).
#include "common/Globals.h"
#include "followup/ui/FollowUpReports.h"
#include "followup/ui/ORList.h"
#include "platform/ui/DateControls.h"
#include "platform/ui/Ui.h"
#include "reports/ReportDispatch.h"
#include "reports/ui/ReportDialogs.h"
#include "reports/ui/ReportFrame.h"
#include "tests/support/ProgramTest.h"
#include "tests/support/RecordingNavigator.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <functional>
#include <set>

using namespace cd;

namespace {

// Shows each dialog a caller shows modally, runs the check on it and closes
// it; what the dialog's buttons open while it is checked is not shown, and
// every message gets its cancelling answer.
class KeysUi : public ui::Ui {
public:
    KeysUi() : previous_(ui::install(this)) {}
    ~KeysUi() override { ui::install(previous_); }

    ui::Answer message(const ui::MessageRequest &request) override
    {
        const std::vector<ui::Answer> answers = ui::answersOf(request.style.buttons);
        for (ui::Answer a : {ui::Answer::Cancel, ui::Answer::No})
            if (std::find(answers.begin(), answers.end(), a) != answers.end())
                return a;
        return answers.empty() ? ui::Answer::OK : answers.front();
    }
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

class ReportDialogKeys : public test::ProgramTest {
protected:
    void SetUp() override
    {
        ProgramTest::SetUp();
        reports::clearKeptInputs();
        globals().gUser = std::make_unique<CurrentUser>();
        globals().gUser->employeecode = QStringLiteral("E001");
        globals().gUser->setConnection(fresh().openAnother());
        globals().freezeServerDate(db().serverNow());
        db().execute(QStringLiteral("INSERT INTO Medicare.tbmedtype (code, Name) VALUES (1, 'SSS')"));
    }
    void TearDown() override
    {
        ui::unloadAll();
        reports::clearKeptInputs();
        ProgramTest::TearDown();
    }

    // Opens a dialog through `open`; in it `prepare` sets what the clerk
    // would first, a date is typed into its first picker in view, and Enter
    // there (or in the dialog when it has no date) must press `ok`.
    void check(const QString &name, const std::function<void()> &open, const std::function<QPushButton *(QDialog &)> &ok,
               const std::function<void(QDialog &)> &prepare = {})
    {
        SCOPED_TRACE(name.toStdString());
        bool shown = false;
        ui_.check = [&](QDialog &dialog) {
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
        ui_.check = nullptr;
        EXPECT_TRUE(shown);
        ui::unloadAll();
    }

    KeysUi ui_;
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

} // namespace

CLAIMSDESK_ON_BOTH_ENGINES(ReportDialogKeys);
