// The payment-status dialogs and the general report dialog: their tables of
// report types without a screen (statements and arguments in order, viewer
// inputs, clean-up), and the windows over them: work rows cleared after a
// run and after a failed one, View All per run, the settings of the menu's
// rows at their load moment, the payment list's question both ways.
#include "common/Globals.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DateControls.h"
#include "reports/GeneralReports.h"
#include "reports/PaymentStatusDialogs.h"
#include "reports/ui/GeneralReportDialog.h"
#include "reports/ui/PaymentStatusDialogs.h"
#include "reports/ui/ReportDialogs.h"
#include "tests/followup/PaymentFixtures.h"
#include "tests/support/ProgramTest.h"
#include "tests/support/RecordingNavigator.h"
#include "tests/support/ScriptedUi.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QPushButton>
#include <stdexcept>

using namespace cd;
using namespace cd::test;
using namespace cd::reports;

namespace {

// Flattens a run into one comparable line: the preparing calls in order, then the viewer's window
// with its inputs, then the clean-up calls marked "after: ". A changed order, name or argument
// therefore fails the comparison. A run with no calls and no viewer gives an empty string, which
// is what the row for type 5 expects.
QString describe(const ReportRun &run)
{
    QStringList parts;
    auto callText = [](const ProcedureCall &c) { return c.name + u' ' + c.args.join(u','); };
    for (const ProcedureCall &c : run.prepare)
        parts << callText(c);
    // The viewer is optional, so it is tested before it is dereferenced; a run may consist of
    // statements alone or of nothing.
    if (run.viewer)
        parts << nav::WindowRequest{nav::viewerName(*run.viewer), run.inputs.inputs(), true}.describe();
    for (const ProcedureCall &c : run.cleanup)
        parts << QStringLiteral("after: ") + callText(c);
    return parts.join(QStringLiteral("; "));
}

// Each value can be followed into the expected text: "3" becomes the statement's third argument
// and MedicType, "OWWA" becomes Agency, and "0123" ends the preparing call and is the clean-up's
// only argument.
const PaymentChoice kJanuary{QStringLiteral("01/01/2024"), QStringLiteral("01/31/2024"),
                             {QStringLiteral("3"), QStringLiteral("OWWA")}, false, QStringLiteral("0123")};

// Takes its choice by value, so the shared kJanuary keeps View All off for the rows that follow.
PaymentChoice viewingAll(PaymentChoice c)
{
    c.viewAll = true;
    return c;
}

TEST(ReceivableReports, StatementsViewerAndCleanUpByReportType)
{
    const QString period = QStringLiteral("StartDate=01/01/2024, EndDate=01/31/2024");
    struct Case {
        int type;
        bool updated;
        bool viewAll;
        QString run;
    };
    // The rows pin rules that are easy to break. For type 1, updated decides the procedure's name
    // even with View All on, which then only changes the type to 0. Type 6 is sent as 8 under View
    // All, while 9 and 20 keep their number. Types 7 and 22 clean up though they prepare nothing,
    // type 16 sends no ReportType, and types 4, 14, 16, 17, 20 and 22 open frmView2.
    const Case cases[] = {
        {1, false, false,
         "MedicRep_GetUnderPaid 01/01/2024,01/31/2024,3,0123; frmView(WhatReport=5, ReportType=1, " + period +
             ", Agency=OWWA, MedicType=3); after: MedicRep_DeleteUnderPaid 0123"},
        {1, false, true,
         "MedicRep_GetUnderPaidAll 01/01/2024,01/31/2024,0,0123; frmView(WhatReport=5, ReportType=1, " + period +
             ", Agency=ALL, MedicType=0); after: MedicRep_DeleteUnderPaid 0123"},
        // View All sends every type ("0"), not the type left in the greyed list.
        {1, true, true,
         "MedicRep_GetUnderPaidUpdated 01/01/2024,01/31/2024,0,0123; frmView(WhatReport=5, ReportType=1, " + period +
             ", Agency=ALL, MedicType=0); after: MedicRep_DeleteUnderPaid 0123"},
        {1, true, false,
         "MedicRep_GetUnderPaidUpdated 01/01/2024,01/31/2024,3,0123; frmView(WhatReport=5, ReportType=1, " + period +
             ", Agency=OWWA, MedicType=3); after: MedicRep_DeleteUnderPaid 0123"},
        {3, false, false,
         "MedicRep_GetFullyPaid 01/01/2024,01/31/2024,3,0123; frmView(WhatReport=5, ReportType=3, " + period +
             ", Agency=OWWA, MedicType=3); after: MedicRep_DeleteUnderPaid 0123"},
        {4, false, false,
         "MedicRep_GetUnPaid 01/01/2024,01/31/2024,3,0123; frmView2(WhatReport=6, ReportType=4, " + period +
             ", Agency=OWWA, MedicType=3); after: MedicRep_DeleteUnderPaid 0123"},
        {4, false, true,
         "MedicRep_GetUnPaidAll 01/01/2024,01/31/2024,0,0123; frmView2(WhatReport=6, ReportType=4, " + period +
             ", Agency=ALL, MedicType=0); after: MedicRep_DeleteUnderPaid 0123"},
        {6, false, false, "frmView(WhatReport=5, ReportType=6, " + period + ", Agency=OWWA, MedicType=3)"},
        {6, false, true, "frmView(WhatReport=5, ReportType=8, " + period + ", Agency=ALL, MedicType=0)"},
        {7, false, false,
         "frmView(WhatReport=5, ReportType=7, " + period + ", Agency=OWWA, MedicType=3); after: MedicRep_DeleteUnderPaid 0123"},
        {9, false, true, "frmView(WhatReport=5, ReportType=9, " + period + ", Agency=ALL, MedicType=0)"},
        {14, false, true, "frmView2(WhatReport=8, ReportType=14, " + period + ", Agency=ALL, MedicType=0)"},
        {17, false, true, "frmView2(WhatReport=22, ReportType=17, " + period + ", Agency=ALL, MedicType=0)"},
        {20, false, true, "frmView2(WhatReport=25, ReportType=20, " + period + ", Agency=ALL, MedicType=0)"},
        {16, false, false, "frmView2(WhatReport=17, " + period + ", Agency=OWWA, MedicType=3)"},
        {20, false, false, "frmView2(WhatReport=25, ReportType=20, " + period + ", Agency=OWWA, MedicType=3)"},
        {22, false, false,
         "frmView2(WhatReport=34, ReportType=22, " + period +
             ", Agency=OWWA, MedicType=3); after: MedicRep_DeleteUnderPaid 0123"},
        {5, false, false, ""},
    };
    // The streamed type and flags name the failing row, since every row fails at this same line.
    for (const Case &c : cases)
        EXPECT_EQ(describe(receivable::run(c.type, c.updated, c.viewAll ? viewingAll(kJanuary) : kJanuary)), c.run)
            << c.type << (c.updated ? " updated" : "") << (c.viewAll ? " all" : "");
    // Type 16 has a caption of its own. Type 13 gets the general one, which the window test below
    // also finds for type 4.
    EXPECT_EQ(receivable::caption(16), QStringLiteral("Patient List With Tracking Number"));
    EXPECT_EQ(receivable::caption(13), QStringLiteral("PhilHealth Reports"));
}

TEST(PaymentStatusByPatientType, StatementsViewerAndThePaymentList)
{
    // Not const, because the loop switches viewAll for each row while the dates, type and user
    // stay the same.
    PaymentChoice march{QStringLiteral("03/01/2024"), QStringLiteral("03/31/2024"),
                        {QStringLiteral("2"), QStringLiteral("GSIS")}, false, QStringLiteral("0123")};
    // With View All the lists name every type, not the one still chosen.
    const QString viewer =
        QStringLiteral("frmView(WhatReport=54, ReportType=%1, StartDate=03/01/2024, EndDate=03/31/2024, Title=1, "
                       "MedicType=%2)");
    struct Case {
        const char *type;
        bool viewAll;
        QString run;
    };
    // View All works differently here from the receivable reports: the statement keeps the chosen
    // code 2 instead of sending 0, and only the viewer's MedicType turns to ALL. For type 5 it
    // also picks the procedure ending in All and drops the last argument.
    const Case cases[] = {
        {"5", false, "MedicRep_GetPaymentUnderPaid 03/01/2024,03/31/2024,2,0123,2; " + viewer.arg(5).arg("GSIS")},
        {"5", true, "MedicRep_GetPaymentUnderPaidAll 03/01/2024,03/31/2024,2,0123; " + viewer.arg(5).arg("ALL")},
        {"13", false, "MedicRep_GetPaymentFullyPaidByCompany 03/01/2024,03/31/2024,2,0123,2; " + viewer.arg(13).arg("GSIS")},
        {"2", false, "MedicRep_GetUnderPaid 03/01/2024,03/31/2024,2,0123; " + viewer.arg(2).arg("GSIS")},
        {"1", true, "MedicRep_GetUnPaidAll 03/01/2024,03/31/2024,2,0123; " + viewer.arg(1).arg("ALL")},
    };
    for (const Case &c : cases) {
        march.viewAll = c.viewAll;
        // The type's name is passed with blanks around it, while the expected input is
        // MedicType=GSIS, so the run has to trim it.
        EXPECT_EQ(describe(byPatientType::run(QLatin1String(c.type), march, 1, QStringLiteral(" GSIS "))), c.run)
            << c.type;
    }
    // 4 and 5 are neighbours on either side of the rule: the payment list is offered for 5 and not
    // for 4.
    EXPECT_FALSE(byPatientType::offersPaymentList(QStringLiteral("4")));
    EXPECT_TRUE(byPatientType::offersPaymentList(QStringLiteral("5")));
    // The caption is optional, and type 8 has none; this checks that it is absent, not that it is
    // an empty text.
    EXPECT_FALSE(byPatientType::caption(QStringLiteral("8")));
    // The payment list has its own numbering: report type 13 must reach it as 9. The two positions
    // arrive as the texts "1" and "1".
    const nav::PaymentStatusInputs list =
        byPatientType::paymentList(QStringLiteral("13"), 1, 1, QDate(2024, 3, 1), QDate(2024, 3, 31), true);
    EXPECT_EQ(list.reportType, QStringLiteral("9"));
    EXPECT_EQ(list.patientType, QStringLiteral("1"));
    EXPECT_EQ(list.medType, QStringLiteral("1"));
    EXPECT_TRUE(list.fromReport && list.viewAll);
}

TEST(GeneralReportTypes, TargetsInputsAndPointers)
{
    // The -1 is the list position when nothing is picked. The "3" comes out as PatientType for
    // type 43 and the "1001" as IdNum for type 29.
    general::Choice c{QStringLiteral("03/01/2024"), QStringLiteral("03/31/2024"), -1, QStringLiteral("0123"),
                      QStringLiteral("3"), QStringLiteral("1001")};
    const QString period = QStringLiteral("StartDate=03/01/2024, EndDate=03/31/2024");
    struct Case {
        int type;
        int list;
        QString run;
    };
    // Types 13 and 16 share WhatReport 49 and are told apart by ReportType 1 and 2 and by their
    // captions. Type 22 takes its Month from the end date. ReportOption is one more than the list
    // position: position 2 gives 3 for type 47, and -1 gives 0 for type 45.
    const Case cases[] = {
        {4, -1,
         "MedicRep_DailyMedicareActual 03/01/2024,03/31/2024,0123; frmView(WhatReport=12, UserID=0123, " + period +
             "); after: MedicRep_DeleteDailyMedicare 0123"},
        {2, -1, "frmView2(WhatReport=31, UserID=0123, " + period + ")"},
        {13, -1, "frmView(WhatReport=49, ReportType=1, CaptionName=UNTRANSMITTED CLAIMS, Title=1, " + period + ")"},
        {16, -1, "frmView(WhatReport=49, ReportType=2, CaptionName=UNPRINTED CLAIMS, Title=2, " + period + ")"},
        {22, -1, "frmView(WhatReport=68, ReportType=3, Month=03/31/2024, " + period + ")"},
        {29, -1, "frmView2(WhatReport=19, IdNum=1001, strtype=1, Title=HEMODIALYSIS REPORTS, " + period + ")"},
        {38, -1, "frmView3(WhatReport=6, ReportType=0, " + period + ")"},
        {43, -1, "frmView3(WhatReport=20, PatientType=3, " + period + ")"},
        {45, -1, "frmView3(WhatReport=23, ReportOption=0, " + period + ")"},
        {47, 2, "frmView3(WhatReport=25, ReportOption=3, " + period + ")"},
    };
    for (const Case &k : cases) {
        // The one choice is reused, so the position has to be set for every row; after the loop it
        // stays at the last row's 2.
        c.listPosition = k.list;
        const auto run = general::run(k.type, c);
        // An assertion that stops the test, because the next line dereferences the run.
        ASSERT_TRUE(run) << k.type;
        EXPECT_EQ(describe(run->report), k.run) << k.type;
    }
    // A type without a report gives no run at all, not an empty one, so callers must test the
    // result before using it.
    EXPECT_FALSE(general::run(33, c));
    EXPECT_FALSE(general::run(0, c));
    EXPECT_FALSE(general::run(52, c));
    EXPECT_EQ(general::run(24, c)->pointer, general::Pointer::Unchanged);
    // Type 12 carries no viewer check here, only flags; the window test below shows their effect,
    // with frmStatusofClaims opened and the dialog closed.
    const auto status = general::run(12, c);
    EXPECT_TRUE(status->statusOfClaims && status->closesAfter);
    EXPECT_EQ(status->pointer, general::Pointer::Default);
    EXPECT_EQ(general::caption(47), QStringLiteral("Special Reports"));
    EXPECT_EQ(general::caption(44), QStringLiteral("Departmental Receivable"));
    // The list position adds a suffix to the caption of type 43; without one the plain caption
    // stands.
    EXPECT_EQ(general::caption(43, 2), QStringLiteral("Availments Per Type - Direct Filer"));
    EXPECT_EQ(general::caption(43), QStringLiteral("Availments Per Type"));
    EXPECT_FALSE(general::caption(33)) << "no menu item opens it";
}

// ---------------------------------------------------------------------------

class ReportDialogWindows : public ProgramTest {
protected:
    // The user object has to exist before connectProgram, which is handed a reference to it. Its
    // code E001 is the one workRows counts by default. SSS, code 1, is the first type, so the
    // tests that choose nothing expect Agency=SSS and MedicType=1, and the only claim is given
    // member type 1 to fall under it.
    void SetUp() override
    {
        ProgramTest::SetUp();
        clearKeptInputs();
        Globals &g = globals();
        g.gUser = std::make_unique<CurrentUser>();
        g.gUser->employeecode = QStringLiteral("E001");
        connectProgram(*g.gUser, fresh());
        db().execute(QStringLiteral("INSERT INTO Medicare.tbmedtype (code, Name) VALUES (1, 'SSS'), (2, 'GSIS'), (3, 'OWWA')"));
        claim(db(), QStringLiteral("1001"), QStringLiteral("REYES"));
        db().execute(QStringLiteral("UPDATE Medicare.tbMedPatient SET MemberType = '1'"));
        chargesTable(db(), QStringLiteral("1001"), "1000", "0", "0", "0");
        // Another clerk's rows, which no run of this user touches.
        db().execute(QStringLiteral("INSERT INTO Medicare.Medic_Underpaid (IDnum, UserID) VALUES ('9999', 'E002')"));
    }
    // The windows are unloaded before the base class takes down its part, and the kept inputs are
    // cleared again so that no later test starts with them. The fixture's members are still alive
    // here, as they are destroyed only after TearDown.
    void TearDown() override
    {
        ui::unloadAll();
        clearKeptInputs();
        ProgramTest::TearDown();
    }
    // Counts the rows of one user, so this user's clean-up can be checked apart from the other
    // clerk's row.
    qint64 workRows(const char *user = "E001")
    {
        return count(db(), QStringLiteral("SELECT COUNT(*) FROM Medicare.Medic_Underpaid WHERE UserID = ?"),
                     {QString::fromLatin1(user)});
    }
    template <class T>
    T &opened(const QList<nav::Input> &settings)
    {
        // The settings are applied in their listed order before load(), so the load already sees
        // them, as a menu row would set them. The dates come after load(), so that March stands
        // whatever the load put there. The tests unload a window, or see it closed, before they
        // open another of the same type.
        auto &dialog = ui::instance<T>();
        for (const nav::Input &s : settings)
            dialog.apply(s);
        dialog.load();
        dialog.dpStart->setValue(march(1));
        dialog.dpEnd->setValue(march(31));
        return dialog;
    }

    ScriptedUi ui_;
    RecordingNavigator navigator_;
};

TEST_P(ReportDialogWindows, WorkRowsLiveFromPreparationToTheViewersCloseOrAFailure)
{
    auto &dialog = opened<frmReport>({{QStringLiteral("DescriptionType"), 37}, {QStringLiteral("ReportType"), 4},
                                      {QStringLiteral("isUpdated"), false}});
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("PhilHealth Reports"));
    // -1 is a value no count can give, so a viewer that never opened is not mistaken for one that
    // opened over an empty table.
    qint64 whileOpen = -1;
    // The hook runs while the viewer's request is being handled, between preparation and clean-up,
    // the only moment when the rows can be seen.
    navigator_.whileOpen = [&](const nav::WindowRequest &) { whileOpen = workRows(); };
    dialog.cmdGenerate->click();
    EXPECT_EQ(whileOpen, 1);
    EXPECT_EQ(workRows(), 0);
    EXPECT_EQ(navigator_.take(),
              QStringList{"frmView2(WhatReport=6, ReportType=4, StartDate=03/01/2024, EndDate=03/31/2024, Agency=SSS, "
                          "MedicType=1)"});

    // The second run fails inside the viewer, after its rows were prepared. The message is
    // scripted before the click, because the click runs the whole report before it returns.
    navigator_.whileOpen = [&](const nav::WindowRequest &) { throw std::runtime_error("The report has no template."); };
    ui_.expectMessage(QStringLiteral("The report has no template."));
    dialog.cmdGenerate->click();
    EXPECT_EQ(workRows(), 0);
    // The other clerk's row has outlived both clean-ups, so they delete by user and do not empty
    // the table.
    EXPECT_EQ(workRows("E002"), 1);
    EXPECT_TRUE(dialog.isLoaded());
}

TEST_P(ReportDialogWindows, DeniedClaimsByViewAllEachRunAndTheMenusSettingsAtTheirMoment)
{
    // The denied claims' row: the load sees 84 and 6, then the caption.
    globals().isAllowShowReportDescription = true;
    // The description is found by the DescriptionType setting, 84, and its Name becomes the
    // frame's title.
    db().execute(QStringLiteral("INSERT INTO Medicare.tbReportsDescription (ReportID, Name, Description) VALUES "
                                "(84, 'Denied Claims', 'Claims the insurer denied')"));
    auto &dialog = opened<frmReport>({{QStringLiteral("DescriptionType"), 84},
                                      {QStringLiteral("ReportType"), 6},
                                      {QStringLiteral("Me.Caption"), QStringLiteral("DENIED CLAIMS")},
                                      {QStringLiteral("chkViewAll.Enabled"), true}});
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("DENIED CLAIMS"));
    EXPECT_EQ(dialog.frmDescription->title(), QStringLiteral("Denied Claims"));
    // View All is on for the first run and off for the second. The requests must carry 8 and then
    // 6; a dialog that stored the 8 as its own type would send it twice.
    dialog.chkViewAll->setChecked(true);
    dialog.cmdGenerate->click();
    dialog.chkViewAll->setChecked(false);
    dialog.cmdGenerate->click();
    const QStringList requests = navigator_.take();
    ASSERT_EQ(requests.size(), 2);
    EXPECT_TRUE(requests[0].contains(QStringLiteral("ReportType=8"))) << requests[0].toStdString();
    EXPECT_TRUE(requests[1].contains(QStringLiteral("ReportType=6"))) << requests[1].toStdString();
    dialog.unload();

    // Returned to hospital: the type cannot be seen; the first is sent.
    auto &returned = opened<frmReport>({{QStringLiteral("ReportType"), 22},
                                        {QStringLiteral("chkViewAll.Visible"), false},
                                        {QStringLiteral("Frame1.Visible"), false},
                                        {QStringLiteral("Me.Caption"), QStringLiteral("RETURNED TO HOSPITAL CLAIMS")},
                                        {QStringLiteral("Me.Height"), 2500}});
    EXPECT_FALSE(ui::isShown(returned.Frame1));
    // Heights are in twips, 1440 to the inch, so 2500 is about 1.7 inches.
    EXPECT_EQ(returned.heightTwips(), 2500);
    EXPECT_FALSE(ui::isShown(returned.frmDescription)); // cut off below the short window
    EXPECT_EQ(returned.frmDescription->title(), QStringLiteral("Denied Claims")); // the last opening's description
    // The hidden list still supplies its first type, SSS with code 1. value(0) gives an empty
    // string when nothing was sent, so the check fails instead of reading past the end.
    returned.cmdGenerate->click();
    EXPECT_TRUE(navigator_.take().value(0).contains(QStringLiteral("Agency=SSS, MedicType=1")));
}

TEST_P(ReportDialogWindows, PatientTypeDialogOffersThePaymentListBothWays)
{
    auto &dialog = opened<frmReportWPatienttype>({{QStringLiteral("ReportType"), QStringLiteral("13")},
                                                  {QStringLiteral("isUpdated"), false}});
    // Report type 13 sets no title, so the window keeps the one it was designed with.
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Form1"));
    dialog.cmbType->setCurrentIndex(1);
    dialog.cmbPatientType->setCurrentIndex(1);
    // Answering No leaves the dialog open. The take() below empties the recorder, so the count of
    // two further on covers the second run alone.
    ui_.expectMessage(byPatientType::paymentListQuestion(), ui::Answer::No);
    dialog.cmdGenerate->click();
    EXPECT_TRUE(dialog.isLoaded());
    navigator_.take();

    ui_.expectMessage(byPatientType::paymentListQuestion(), ui::Answer::Yes);
    dialog.cmdGenerate->click();
    const QStringList requests = navigator_.take();
    // Answering Yes adds a second window after the report's own: requests[0] is the viewer and
    // requests[1] the payment list, with type 13 turned into 9. The dialog then closes.
    ASSERT_EQ(requests.size(), 2);
    EXPECT_EQ(requests[1], QStringLiteral("frmMedPaymentByPatient(ReportType=9, FromReport=true, PatientType=1, MedType=1, "
                                          "StartDate=2024-03-01, EndDate=2024-03-31, ViewAll=false)"));
    EXPECT_FALSE(dialog.isLoaded());

    // The basic statuses ask nothing.
    auto &basic = opened<frmReportWPatienttype>({{QStringLiteral("ReportType"), QStringLiteral("2")}});
    EXPECT_EQ(basic.windowTitle(), QStringLiteral("UnderPaid Report"));
    // No message is scripted for this click, and the dialog stays open after the report.
    basic.cmdGenerate->click();
    EXPECT_TRUE(basic.isLoaded());
}

TEST_P(ReportDialogWindows, GeneralDialogLoadsWithItsOwnTypeAndClosesAfterTheClaimStatus)
{
    // An earlier opening left report type 5 ("Payment Summary").
    auto &first = opened<frmReportOthers>({{QStringLiteral("ReportType"), 5}});
    EXPECT_EQ(first.windowTitle(), QStringLiteral("Payment Summary"));
    first.unload();

    // Departmental Receivable: its type is set before the frame is hidden.
    auto &departmental = opened<frmReportOthers>({{QStringLiteral("ReportType"), 44},
                                                  {QStringLiteral("fraType.Visible"), false}});
    // Had the load still used the type 5 kept from before, the title here would be "Payment
    // Summary".
    EXPECT_EQ(departmental.windowTitle(), QStringLiteral("Departmental Receivable"));
    EXPECT_FALSE(ui::isShown(departmental.fraType));
    departmental.unload();

    auto &special = opened<frmReportOthers>({{QStringLiteral("ReportType"), 47}});
    EXPECT_TRUE(special.typeList->isEnabled());
    EXPECT_EQ(special.typeList->count(), 3);
    // The list starts with nothing chosen, the same -1 that the table of types above uses for no
    // position.
    EXPECT_EQ(special.typeList->currentIndex(), -1);
    special.unload();

    auto &status = opened<frmReportOthers>({{QStringLiteral("ReportType"), 12}});
    status.cmdGenerate->click();
    // Exactly one window is opened, with the period as its only inputs, and no report viewer
    // beside it.
    EXPECT_EQ(navigator_.take(), QStringList{"frmStatusofClaims(StartDate=03/01/2024, EndDate=03/31/2024)"});
    EXPECT_FALSE(status.isLoaded());
}

TEST_P(ReportDialogWindows, DailyDeductionsRowsGoAfterTheViewer)
{
    // Gives the one claim its computed amounts, from which each of the two reports is expected to
    // prepare a single row.
    computation(db(), QStringLiteral("1001"), "300", "200", "100", "0");
    // The viewer's text is only a beginning, and its closing comma keeps WhatReport=31 from
    // matching a longer number.
    const struct {
        int reportType;
        const char *table;
        const char *viewer;
    } cases[] = {
        {1, "Medicare.Medic_DailyMedicare", "frmView2(WhatReport=31, "},
        {4, "Medicare.Medic_DailyMedicareActual", "frmView(WhatReport=12, "},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.reportType);
        // The table's name is put into the text because a statement's parameters can stand for
        // values only, not for names.
        const QString rows = QStringLiteral("SELECT COUNT(*) FROM %1 WHERE UserID = 'E001'").arg(QLatin1String(c.table));
        auto &dialog = opened<frmReportOthers>({{QStringLiteral("ReportType"), c.reportType}});
        qint64 whileOpen = -1;
        // Set anew on each pass, since it captures that pass's own count and statement by
        // reference.
        navigator_.whileOpen = [&](const nav::WindowRequest &) { whileOpen = count(db(), rows); };
        dialog.cmdGenerate->click();
        const QStringList shown = navigator_.take();
        ASSERT_EQ(shown.size(), 1);
        EXPECT_TRUE(shown.first().startsWith(QLatin1String(c.viewer))) << shown.first().toStdString();
        EXPECT_EQ(whileOpen, 1);
        EXPECT_EQ(count(db(), rows), 0);
        dialog.unload();
    }
}

// Parameterised tests run only once they are instantiated; this line does so for every TEST_P of
// the fixture.
CLAIMSDESK_ON_BOTH_ENGINES(ReportDialogWindows);

} // namespace
