// The program's navigator and the reports window's dialogs: a dialog built
// here opens by its name with its settings in order, one not built yet as a
// placeholder listing them, and the main window's hemodialysis ledger opens
// the general report dialog, whose Generate hands the claim to the ledger.
#include "app/ProgramNavigator.h"
#include "common/Globals.h"
#include "reports/ui/GeneralReportDialog.h"
#include "reports/ui/MonthlySummaryWindow.h"
#include "reports/ui/PaymentStatusDialogs.h"
#include "reports/ui/ReportMenuDialogs.h"
#include "tests/support/ProgramTest.h"
#include "tests/support/RecordingNavigator.h"
#include "tests/support/ScriptedUi.h"
#include "tests/support/WidgetFinder.h"

#include <QGroupBox>
#include <QPushButton>
#include <QTableWidget>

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
        globals().gUser->setConnection(fresh().openAnother());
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

} // namespace
