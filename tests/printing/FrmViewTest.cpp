// The main report viewer's window and the statement-of-account footer
// dialog, offscreen, on fixture templates: the failure message, the
// automatic export offers, the direct print, the Claim Form 4 activity row,
// the export images, the panel and print buttons, the footer asked for
// before the ledger, and the inputs kept from one showing to the next.
#include "common/Globals.h"
#include "common/Sites.h"
#include "platform/report/TemplateLocator.h"
#include "platform/ui/Ui.h"
#include "printing/ReportExport.h"
#include "printing/ui/CatalogueViewer.h"
#include "printing/ViewerInputs.h"
#include "printing/ui/frmMedSOAFooter.h"
#include "printing/ui/frmView.h"
#include "tests/support/ExportReading.h"
#include "tests/support/HeldClaim.h"
#include "tests/support/SavedElsewhere.h"
#include "tests/printing/ViewerWindowCases.h"
#include "tests/support/ScriptedUi.h"
#include "tests/support/WidgetFinder.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFrame>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QToolButton>

using namespace cd;
using namespace cd::printing;

namespace {

// Cases here queue the messages, dialogs, file names and printer set-ups they expect on ui_, then
// load or click, then call ui_.verify(). The queueing has to come first, because loading a viewer
// can itself show messages and run a modal dialog before it returns. The fixture templates print
// the parameter they were given, so the text of a loaded document shows which input reached the
// report. The viewer's inputs, the site code and the database rows last from one step of a case to
// the next, so a window is unloaded before the same form is opened again.
const char *const Caption = "PHILHEALTH Aging Report";
// The first part of the failure message. The reason follows with nothing between them, so number 4
// gives "...for assistance.There is no report for report number 4."
const QString Unable = QStringLiteral("Unable to open the report! Please contact EDP personell for assistance.");

// Adds to the common viewer fixture the templates and claim rows that several cases share. A case
// that needs another template or stay adds it itself, as the ones for Claim Form 3 and for stay
// 1003 do.
class FrmViewTest : public test::ViewerWindowTest {
protected:
    void SetUp() override
    {
        ViewerWindowTest::SetUp();
        // A skip in the base SetUp returns only from that function, so without this check the
        // lines below would go on to use a fixture that was not set up.
        if (IsSkipped())
            return;
        using test::parameterPage;
        // The page made by parameterPage prints its parameter as "@STARTDATE is 03/01/2024", the
        // text the cases look for in documents and exported files.
        writeTemplate("AgingReportAllByRange.rpt", parameterPage("@STARTDATE"));
        writeTemplate("UntaggedClaims.rpt", parameterPage("@STARTDATE"));
        writeTemplate("ClaimForm4Page2.rpt", parameterPage("@IDNUM"));
        writeTemplate("DailyMedicareCensus.rpt", parameterPage("@STARTDATE"));
        writeTemplate("KSV/NotYetTransmittedAll.rpt", parameterPage("@STARTDATE"));
        // The statement carries its two subreports by name with empty detail bands. Only the last
        // band prints something, the FOOTER parameter after "Footer: ", which is how the cases see
        // which footer the print received.
        writeTemplate("SOACompleteSummarized.rpt",
                      QStringLiteral("parameter \"FOOTER\" text\n"
                                     "subreport \"HospitalBill\"\n  band detail height=10\n  end\nend\n"
                                     "subreport \"MedicalFee\"\n  band detail height=10\n  end\nend\n"
                                     "band detail height=20\n"
                                     "  field at=0,0 size=300,12 value=(\"Footer: \" & {?FOOTER})\n"
                                     "end\n"));
        // Claim 1001 has a footer and 1002 has a NULL one. Claims 1003 and 9999 get no row here,
        // which gives the footer dialog its third situation, a claim with nowhere to keep the
        // text.
        db().execute(QStringLiteral("INSERT INTO Medicare.tbMedPatient (IDNum, HospNum, SOAFooter) VALUES "
                                    "('1001', 'H1', 'Saved footer'), ('1002', 'H1', NULL)"));
        // Only 1001 gets a stay here. The case about a stay without a claim inserts its own for
        // 1003.
        db().execute(QStringLiteral("INSERT INTO Patient_Data.tbPatient (IDNum, HospNum, AdmDate) VALUES ('1001', 'H1', ?)"),
                     {QDateTime(QDate(2024, 3, 1), QTime(8, 0))});
    }

    // Sets the inputs as a caller does and loads a viewer of its own.
    frmView &open(const Inputs &inputs) { return openViewer<frmView>(nav::Viewer::frmView, inputs); }
};

TEST_P(FrmViewTest, AReportShowsUnderItsCaption)
{
    frmView &w = open({{"WhatReport", 9}, {"StartDate", QStringLiteral("03/01/2024")}});
    EXPECT_EQ(w.windowTitle(), QString::fromLatin1(Caption));
    ASSERT_TRUE(w.CRViewer1->hasDocument());
    EXPECT_TRUE(w.CRViewer1->document().plainText().contains(QStringLiteral("@STARTDATE is 03/01/2024")));
    EXPECT_TRUE(ui_.shown().empty());
}

TEST_P(FrmViewTest, ANumberWithoutAReportOpensAnEmptyWindowAfterTheMessage)
{
    ui_.expectMessage(Unable + QStringLiteral("There is no report for report number 4."))
        .withTitle(QStringLiteral("Error"))
        .withStyle(ui::Buttons::OK | ui::Icon::Critical);
    // The load reports the failure and still hands back a loaded window, so the title and the
    // empty viewer can be read after it.
    frmView &w = open({{"WhatReport", 4}});
    ui_.verify();
    // Number 4 fails before a caption is set, so the form keeps the title it started with. Compare
    // number 75 in the next case, which fails later.
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Form1"));
    EXPECT_FALSE(w.CRViewer1->hasDocument());
}

TEST_P(FrmViewTest, ACaptionSetBeforeTheFailureStays)
{
    // Number 75 without the dialog behind it has no patient type.
    ui_.expectMessage(Unable).withTitle(QStringLiteral("Error"));
    frmView &w = open({{"WhatReport", 75}});
    ui_.verify();
    // The caption is set before the patient type is asked for, so it outlives the failure that
    // follows.
    EXPECT_EQ(w.windowTitle(), QStringLiteral("List of Untransmitted Claims"));
    EXPECT_FALSE(w.CRViewer1->hasDocument());
}

// A claim page that would come out blank (no claim chosen, or a claim whose
// claim form was never saved) tells the clerk why under the report's
// caption, and no empty viewer opens; a claim with its form saved prints.
TEST_P(FrmViewTest, APageWithNothingToPrintSaysWhyAndOpensNoWindow)
{
    writeTemplate("NewClaimForm3PCR_2013.rpt", test::parameterPage("@IDNUM"));
    const auto show = [](const char *idNum) {
        // The last argument asks for a modal showing. The call returns only after the scripted
        // dialog has been handled, so the flag set in that handler can be read straight
        // afterwards.
        printing::showViewer(nav::Viewer::frmView,
                             nav::ViewerInputs()
                                 .set(QStringLiteral("WhatReport"), 64)
                                 .set(QStringLiteral("ReportType"), 6)
                                 .set(QStringLiteral("IdNum"), QString::fromLatin1(idNum)),
                             true);
    };
    // An empty id and one of blanks must give the same answer, since both mean that no claim was
    // chosen. Claim 1003 is a real id without a tbMedPatient row, so it gets the other
    // explanation, which names the claim.
    const struct {
        const char *idNum;
        QString told;
    } cases[] = {
        {"", QStringLiteral("Claim Form 3 cannot be printed: it is given no claim. Choose the claim on the In-Patient, "
                            "Out-Patient, Discharge or Computed tab (the Posted tab gives this form none), then print "
                            "again.")},
        {"  ", QStringLiteral("Claim Form 3 cannot be printed: it is given no claim. Choose the claim on the In-Patient, "
                            "Out-Patient, Discharge or Computed tab (the Posted tab gives this form none), then print "
                            "again.")},
        {"1003", QStringLiteral("Claim Form 3 cannot be printed: the claim form of claim 1003 has not been saved yet. "
                                "Save the claim's Claim Form 2 in its entry window first, then print again.")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.idNum);
        // An empty viewer would be an unscripted window.
        ui_.expectMessage(c.told)
            .withTitle(QStringLiteral("Claim Form 3"))
            .withStyle(ui::Buttons::OK | ui::Icon::Exclamation);
        show(c.idNum);
        ui_.verify();
        EXPECT_FALSE(ui::isInstantiated<frmView>());
    }
    // The checks inside the handler count only if the handler runs. The flag makes the case fail
    // if the viewer never opens.
    bool shown = false;
    ui_.expectDialog<frmView>([&shown](frmView &w) {
        shown = true;
        EXPECT_TRUE(w.CRViewer1->document().plainText().contains(QStringLiteral("@IDNUM is 1001")));
    });
    show("1001");
    ui_.verify();
    EXPECT_TRUE(shown);
}

// A Parts 3 and 4 page builds its claim's charges in the claim's turn;
// while another workstation saves the claim, the page is refused in the
// clerk's words once the wait is over, and no viewer opens, modal or not
// (an empty one would be an unscripted window).
TEST_P(FrmViewTest, APageRefusedWhileItsClaimIsSavedElsewhereOpensNoWindow)
{
    // The second session holds claim 1001 from here until release(), so the modal and the modeless
    // showing both meet the held claim.
    test::HeldClaim other(fresh(), QStringLiteral("1001"));
    // The refusal comes only when the wait for the lock runs out, so the wait is cut short before
    // the first showing to keep the case quick.
    globals().db().setLockWait(test::kShortLockWait);
    for (const bool modal : {true, false}) {
        SCOPED_TRACE(modal ? "modal" : "beside the window");
        ui_.expectMessage(test::heldClaimRefusal(engine()))
            .withTitle(QStringLiteral("MESSAGE"))
            .withStyle(ui::Buttons::OK | ui::Icon::Exclamation);
        printing::showViewer(nav::Viewer::frmView,
                             nav::ViewerInputs()
                                 .set(QStringLiteral("WhatReport"), 8)
                                 .set(QStringLiteral("IdNum"), QStringLiteral("1001"))
                                 .set(QStringLiteral("UserID"), QStringLiteral("E0001")),
                             modal);
        ui_.verify();
        EXPECT_FALSE(ui::isInstantiated<frmView>());
        // Looks through the application's windows as well, so that a visible viewer is found even
        // if it is not the instance that ui knows about.
        for (QWidget *window : QApplication::topLevelWidgets())
            EXPECT_FALSE(qobject_cast<frmView *>(window) && window->isVisible()) << "an empty viewer opened";
    }
    other.release();
}

TEST_P(FrmViewTest, TheVeqSiteIsOfferedAnExportOfEveryReport)
{
    // The offer is made while the report loads, so the site code has to be set before the window
    // is opened.
    globals().gSiteCode = QString::fromLatin1(site::VEQ);
    ui_.expectMessage(QStringLiteral("Do you wish to export the report?"), ui::Answer::No)
        .withTitle(QStringLiteral("Export Report to Disk"))
        .withStyle(ui::Buttons::YesNo);
    frmView &first = open({{"WhatReport", 9}, {"StartDate", QStringLiteral("03/01/2024")}});
    ui_.verify();
    EXPECT_TRUE(first.CRViewer1->hasDocument());
    EXPECT_TRUE(exported().isEmpty());
    first.unload();

    ui_.expectMessage(QStringLiteral("Do you wish to export the report?"), ui::Answer::Yes);
    ui_.expectMessage(QStringLiteral("Report was successfully exported to ") +
                      QDir::toNativeSeparators(exports_.path()) + u'/' + QString::fromLatin1(Caption) + u'.')
        .withTitle(QStringLiteral("Information"))
        .withStyle(ui::Icon::Information);
    // No inputs are given, so the report number 9 and the start date of the first showing are used
    // again. The exported rows checked below depend on that.
    frmView &second = open({});
    ui_.verify();
    EXPECT_TRUE(second.CRViewer1->hasDocument());
    ASSERT_EQ(exported().size(), 1);
    // The message names only the folder and the caption, while the file name goes on with a
    // four-digit group, five two-digit groups and the extension, as in "PHILHEALTH Aging
    // Report.2024.03.01.08.00.00.xlsx".
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^PHILHEALTH Aging Report\\.\\d{4}\\.\\d\\d\\.\\d\\d\\.\\d\\d\\.\\d\\d\\.\\d\\d\\.xlsx$"))
                    .match(exported().front())
                    .hasMatch())
        << exported().front().toStdString();
    const QJsonArray rows = test::spreadsheetRows(QDir(exports_.path()).filePath(exported().front()));
    EXPECT_TRUE(QJsonDocument(rows).toJson().contains("@STARTDATE is 03/01/2024"));
}

TEST_P(FrmViewTest, NumberSeventyFiveIsOfferedTwiceAtTheVeqSiteAndOnceElsewhere)
{
    // Stands in for the dialog that number 75 takes its patient type from. It is declared outside
    // the loop because the window is given its address, so it has to outlive each showing.
    struct PatientTypes : ReportDialogValues {
        QString PatientType() const override { return QStringLiteral("All"); }
    } dialog;
    for (const char *code : {site::VEQ, "DEMO"}) {
        SCOPED_TRACE(code);
        globals().gSiteCode = QString::fromLatin1(code);
        // Number 75 makes an offer of its own at any site, and the VEQ site adds the one it makes
        // for every report. That gives 2 offers for VEQ and 1 for DEMO.
        const int offers = globals().gSiteCode == QLatin1String(site::VEQ) ? 2 : 1;
        for (int i = 0; i < offers; ++i)
            ui_.expectMessage(QStringLiteral("Do you wish to export the report?"), ui::Answer::No);
        frmViewInputs().set(QStringLiteral("WhatReport"), 75);
        auto &w = ui::instance<frmView>();
        // The dialog has to be handed over between getting the window and loading it, because the
        // load asks for the patient type. Without it the load fails, as in
        // ACaptionSetBeforeTheFailureStays.
        w.setReportDialog(&dialog);
        w.load();
        ui_.verify();
        EXPECT_TRUE(w.CRViewer1->hasDocument());
        w.unload();
    }
}

TEST_P(FrmViewTest, ACaptionThatIsNoFileNameFailsTheExportAndTheLoad)
{
    globals().gSiteCode = QString::fromLatin1(site::VEQ);
    ui_.expectMessage(QStringLiteral("Do you wish to export the report?"), ui::Answer::Yes);
    // The title becomes the caption and the caption becomes the file name, where the slash in
    // "01/2024" would start a folder. The export refuses it, and the error ends the whole load, so
    // the report is not shown either.
    ui_.expectMessage(Unable + QStringLiteral("The report name \"CLAIMS 01/2024\" cannot name a file"))
        .withTitle(QStringLiteral("Error"));
    frmView &w = open({{"WhatReport", 47}, {"Title", QStringLiteral("CLAIMS 01/2024")}});
    ui_.verify();
    EXPECT_FALSE(w.CRViewer1->hasDocument());
    EXPECT_TRUE(exported().isEmpty());
    // Lists folders as well as files, so a "CLAIMS 01" folder made from the part before the slash
    // would be noticed.
    EXPECT_TRUE(QDir(exports_.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty());
}

TEST_P(FrmViewTest, DirectPrintsAndStaysSetForTheNextCaller)
{
    ui_.expectPrinterSetup(false);
    open({{"WhatReport", 9}, {"Direct", true}}).unload();
    ui_.verify();
    // A later caller that does not set Direct gets its report printed too.
    ui_.expectPrinterSetup(false);
    open({{"WhatReport", 67}, {"ReportType", 1}}).unload();
    ui_.verify();
    // The input stays true through both showings above and is turned off only by setting it to
    // false.
    frmViewInputs().set(QStringLiteral("Direct"), false);
    open({{"WhatReport", 9}});
    // The two set-ups counted here belong to the two direct prints. The third showing adds nothing
    // to the list.
    EXPECT_EQ(ui_.shown().size(), 2u) << "no printer dialog once Direct is off";
}

TEST_P(FrmViewTest, PrintingClaimFormFourWritesARowForThePrintedClaim)
{
    // A current claim different from the one printed. The row must carry 1001, which shows that
    // the id comes from the viewer's input and not from this global.
    globals().gIDNum = QStringLiteral("7777");
    const auto rows = [&] {
        return db().query(QStringLiteral("SELECT userid, remarks, IDNum FROM Medicare.tbMedLogs ORDER BY remarks"));
    };
    // The blanks around the id check that it is trimmed before it is written to the log, where it
    // is expected as "1001".
    frmView &cf4 = open({{"WhatReport", 90}, {"ReportType", 2}, {"IdNum", QStringLiteral(" 1001 ")}});
    ui_.expectPrinterSetup(false);
    cf4.CRViewer1->clickPrintButton();
    ui_.verify();
    db::Recordset rs = rows();
    ASSERT_EQ(rs.recordCount(), 1);
    EXPECT_EQ(rs.text(QStringLiteral("remarks")), QStringLiteral("Print Claim Form 4 Page 2"));
    EXPECT_EQ(rs.text(QStringLiteral("IDNum")), QStringLiteral("1001"));
    EXPECT_EQ(rs.text(QStringLiteral("userid")), QStringLiteral("E0001"));
    cf4.unload();

    // The print and close button prints without a row, and another report
    // number's print button writes none.
    frmView &other = open({{"WhatReport", 9}});
    ui_.expectPrinterSetup(false);
    other.CRViewer1->clickPrintButton();
    ui_.verify();
    // The count is still the one row from Claim Form 4, so printing number 9 has added none.
    EXPECT_EQ(rows().recordCount(), 1);
}

TEST_P(FrmViewTest, ExportImagesWriteTheChosenFileOrNothing)
{
    frmView &w = open({{"WhatReport", 9}, {"StartDate", QStringLiteral("03/01/2024")}});
    const QString xlsx = exports_.filePath(QStringLiteral("aging.xlsx"));
    ui_.expectSaveFile(xlsx);
    ui_.expectMessage(QStringLiteral("Report was successfully exported to ") + xlsx).withTitle(QStringLiteral("Information"));
    w.imgExcel_Click();
    ui_.verify();
    EXPECT_EQ(ui_.saveRequests().back().filter, QStringLiteral("Microsof Excel (*.xlsx)|*.xlsx"));
    EXPECT_TRUE(QJsonDocument(test::spreadsheetRows(xlsx)).toJson().contains("@STARTDATE is 03/01/2024"));

    const QString rtf = exports_.filePath(QStringLiteral("aging.rtf"));
    ui_.expectSaveFile(rtf);
    ui_.expectMessage(QStringLiteral("Report was successfully exported to ") + rtf);
    w.imgRTF_Click();
    ui_.verify();
    EXPECT_EQ(ui_.saveRequests().back().filter, QStringLiteral("Rich Text Format (*.rtf)|*.rtf"));
    QFile file(rtf);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(test::rtfText(file.readAll()).contains(QStringLiteral("@STARTDATE is 03/01/2024")));

    // A cancelled dialog ends silently; a file that cannot be written says
    // why, and no success is told.
    ui_.expectSaveFile(std::nullopt);
    w.imgExcel_Click();
    // (Its folder is a file: a folder that is not there yet is made.)
    QFile blocker(exports_.filePath(QStringLiteral("a-file")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    const QString unwritable = exports_.filePath(QStringLiteral("a-file/aging.xlsx"));
    ui_.expectSaveFile(unwritable);
    ui_.expectMessage(QStringLiteral("The report was not exported.\n\nThe report cannot be written to ") + unwritable)
        .withTitle(QStringLiteral("Export Report to Disk"))
        .withStyle(ui::Buttons::OK | ui::Icon::Critical);
    w.imgExcel_Click();
    ui_.verify();
    // Two successes and one failure make three. The cancelled export added no message.
    EXPECT_EQ(ui_.messages().size(), 3);
    EXPECT_FALSE(QFile::exists(unwritable));
}

TEST_P(FrmViewTest, MoreShowsThePanelAndPrintClosesTheWindow)
{
    frmView &w = open({{"WhatReport", 9}});
    // isHidden() reports the panel's own state. isVisible() would also be false whenever the
    // window around it is not showing, which would make the check depend on the window.
    EXPECT_TRUE(w.pctMore->isHidden());
    w.cmdMore->click();
    EXPECT_FALSE(w.pctMore->isHidden());
    w.cmdMore->click();
    EXPECT_TRUE(w.pctMore->isHidden());
    ui_.expectPrinterSetup(false);
    w.imgPrint_Click();
    // The print image leaves the window open, while the button clicked next prints and then
    // unloads it.
    EXPECT_TRUE(w.isLoaded());
    ui_.expectPrinterSetup(false);
    w.cmdPrint->click();
    ui_.verify();
    // The form object outlives its unloading, so the reference can still be asked whether it is
    // loaded.
    EXPECT_FALSE(w.isLoaded());
}

TEST_P(FrmViewTest, TheLedgerAsksForItsFooterFirst)
{
    // The load of number 21 runs this dialog before it lays out the statement, so the handler must
    // be queued before open(). It plays the clerk: it checks the claim and the saved text, types a
    // new footer and presses OK.
    ui_.expectDialog<frmMedSOAFooter>([](frmMedSOAFooter &d) {
        EXPECT_EQ(d.IdNum(), QStringLiteral("1001"));
        EXPECT_EQ(d.txtFootNotes->toPlainText(), QStringLiteral("Saved footer"));
        d.txtFootNotes->setPlainText(QStringLiteral("Pay within 30 days"));
        d.cmdOK->click();
    });
    frmView &w = open({{"WhatReport", 21}, {"ReportType", 1}, {"IdNum", QStringLiteral("1001")}});
    ui_.verify();
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Statement of Account Patients Ledger"));
    ASSERT_TRUE(w.CRViewer1->hasDocument());
    EXPECT_TRUE(w.CRViewer1->document().plainText().contains(QStringLiteral("Footer: Pay within 30 days")));
    // OK stores the text as well as passing it to the print, so the new footer replaces "Saved
    // footer" in the claim's row.
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT SOAFooter FROM Medicare.tbMedPatient WHERE IDNum = '1001'")).toString(),
              QStringLiteral("Pay within 30 days"));
}

// A stay with no claim entered yet has no header row to keep the footer
// in: OK says the text prints on this statement only, the statement prints
// it, and nothing is stored (no header row made for it); opened again, the
// box is empty.
TEST_P(FrmViewTest, AFooterOfAStayWithoutAClaimServesThisPrintAndSaysSo)
{
    // A stay alone, with no tbMedPatient row, is what makes the footer one that cannot be kept.
    db().execute(QStringLiteral("INSERT INTO Patient_Data.tbPatient (IDNum, HospNum, AdmDate) VALUES ('1003', 'H1', ?)"),
                 {QDateTime(QDate(2024, 3, 2), QTime(8, 0))});
    ui_.expectDialog<frmMedSOAFooter>([this](frmMedSOAFooter &d) {
        EXPECT_EQ(d.txtFootNotes->toPlainText(), QString());
        d.txtFootNotes->setPlainText(QStringLiteral("Pay within 30 days"));
        // Queued inside the handler because the message comes from the OK click, while the dialog
        // is still being handled.
        ui_.expectMessage(QStringLiteral("No claim of this stay is entered yet, so the foot notes are not kept: they "
                                         "print on this statement only."))
            .withTitle(QStringLiteral("Foot Notes"))
            .withStyle(ui::Buttons::OK | ui::Icon::Information);
        d.cmdOK->click();
    });
    frmView &w = open({{"WhatReport", 21}, {"ReportType", 1}, {"IdNum", QStringLiteral("1003")}});
    ui_.verify();
    ASSERT_TRUE(w.CRViewer1->hasDocument());
    EXPECT_TRUE(w.CRViewer1->document().plainText().contains(QStringLiteral("Footer: Pay within 30 days")));
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM Medicare.tbMedPatient WHERE IDNum = '1003'")).toInt(), 0);
    w.unload();
    // Asks the dialog directly, without a report. The id must be set before load(), which reads
    // the footer of that claim.
    auto &again = ui::instance<frmMedSOAFooter>();
    again.setIdNum(QStringLiteral("1003"));
    again.load();
    EXPECT_EQ(again.txtFootNotes->toPlainText(), QString());
    again.unload();
}

TEST_P(FrmViewTest, InputsAndTheGroupTreeFromOneShowingToTheNext)
{
    open({{"WhatReport", 67}, {"ReportType", 1}, {"StartDate", QStringLiteral("03/01/2024")}}).unload();
    // Opened with no inputs, this showing takes the number, type and start date from the one
    // before it. The caption and the printed date prove that they were kept.
    frmView &again = open({});
    EXPECT_EQ(again.windowTitle(), QStringLiteral("Daily Medicare Census (In-Patient)"));
    EXPECT_TRUE(again.CRViewer1->document().plainText().contains(QStringLiteral("@STARTDATE is 03/01/2024")));
    EXPECT_FALSE(again.CRViewer1->isGroupTreeVisible());
    again.unload();
    // The group tree follows the report and not the last showing: number 67 hides it and number 9
    // shows it again.
    EXPECT_TRUE(open({{"WhatReport", 9}}).CRViewer1->isGroupTreeVisible());
}

// ---------------------------------------------------------------- the footer dialog

TEST_P(FrmViewTest, FooterDialogSavesTheTextAsTyped)
{
    auto &d = ui::instance<frmMedSOAFooter>();
    d.setIdNum(QStringLiteral("1002"));
    d.load();
    EXPECT_EQ(d.txtFootNotes->toPlainText(), QString()) << "a NULL footer shows empty";
    d.cmdOK->click();
    const QVariant stored = db().scalar(QStringLiteral("SELECT SOAFooter FROM Medicare.tbMedPatient WHERE IDNum = '1002'"));
    // A NULL also turns into an empty string, so the comparison below could not tell the two apart
    // without this check.
    EXPECT_FALSE(stored.isNull()) << "an empty box stores an empty text, not NULL";
    EXPECT_EQ(stored.toString(), QString());

    auto &e = ui::instance<frmMedSOAFooter>();
    e.setIdNum(QStringLiteral("1002"));
    e.load();
    // The apostrophe, the line break and the comma must all come back unchanged. An apostrophe put
    // straight into the statement's text would end the SQL string early.
    const QString typed = QStringLiteral("Senior citizen's discount applied.\nBalance due: 1,200.00");
    e.txtFootNotes->setPlainText(typed);
    e.cmdOK->click();
    EXPECT_EQ(e.Footer(), typed);
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT SOAFooter FROM Medicare.tbMedPatient WHERE IDNum = '1002'")).toString(),
              typed);
}

TEST_P(FrmViewTest, FooterDialogClosedWithoutOkSavesNothing)
{
    auto &d = ui::instance<frmMedSOAFooter>();
    d.setIdNum(QStringLiteral("1001"));
    d.load();
    d.txtFootNotes->setPlainText(QStringLiteral("Not kept"));
    d.unload();
    // Footer() answers the text stored for the claim and not what was left in the box, so a dialog
    // closed without OK still gives the statement its old footer.
    EXPECT_EQ(d.Footer(), QStringLiteral("Saved footer"));
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT SOAFooter FROM Medicare.tbMedPatient WHERE IDNum = '1001'")).toString(),
              QStringLiteral("Saved footer"));
}

// A footer saved at another workstation after the dialog read the claim's
// is not written over: the clerk is told, the typed text stays in the box,
// and the statement prints the footer stored. Reopened, the dialog shows
// that footer and saves over it.
TEST_P(FrmViewTest, FooterDialogRefusesToWriteOverAFooterSavedElsewhere)
{
    auto &d = ui::instance<frmMedSOAFooter>();
    d.setIdNum(QStringLiteral("1001"));
    d.load();
    // The change has to fall between the load and the OK. The dialog has read "Saved footer" by
    // then, and finding "Paid by B" in the row is what makes it refuse.
    db().execute(QStringLiteral("UPDATE Medicare.tbMedPatient SET SOAFooter = 'Paid by B' WHERE IDNum = '1001'"));
    d.txtFootNotes->setPlainText(QStringLiteral("Typed by A"));
    test::expectRefusedAsChangedElsewhere(ui_);
    d.cmdOK->click();
    ui_.verify();
    // The refusal leaves the dialog open, so the clerk does not lose what was typed.
    EXPECT_TRUE(d.isLoaded());
    EXPECT_EQ(d.txtFootNotes->toPlainText(), QStringLiteral("Typed by A"));
    EXPECT_EQ(d.Footer(), QStringLiteral("Paid by B"));
    const auto stored = [this] {
        return db()
            .scalar(QStringLiteral("SELECT SOAFooter FROM Medicare.tbMedPatient WHERE IDNum = '1001'"))
            .toString();
    };
    EXPECT_EQ(stored(), QStringLiteral("Paid by B"));
    d.unload();

    // The new load reads "Paid by B", so at OK the row still holds what the dialog last read, and
    // the same text that was refused before is now saved.
    auto &again = ui::instance<frmMedSOAFooter>();
    again.setIdNum(QStringLiteral("1001"));
    again.load();
    EXPECT_EQ(again.txtFootNotes->toPlainText(), QStringLiteral("Paid by B"));
    again.txtFootNotes->setPlainText(QStringLiteral("Typed by A"));
    again.cmdOK->click();
    EXPECT_EQ(stored(), QStringLiteral("Typed by A"));
}

TEST_P(FrmViewTest, FooterOfAClaimWithoutARowIsEmptyNotTheLastClaims)
{
    // The first showing reads "Saved footer" for 1001. The next one has to drop it although claim
    // 9999 has no row to replace it with; otherwise one claim's footer would print on another's
    // statement.
    auto &first = ui::instance<frmMedSOAFooter>();
    first.setIdNum(QStringLiteral("1001"));
    first.load();
    first.unload();
    auto &second = ui::instance<frmMedSOAFooter>();
    second.setIdNum(QStringLiteral("9999"));
    second.load();
    EXPECT_EQ(second.txtFootNotes->toPlainText(), QString());
    second.unload();
    EXPECT_EQ(second.Footer(), QString());
}

} // namespace

// Cases written with TEST_P run only once they are instantiated, which this line does for both
// database engines.
CLAIMSDESK_ON_BOTH_ENGINES(FrmViewTest);
