// The second and third report viewers' windows and the plain viewers,
// offscreen, on fixture templates: each viewer's failure message, the
// automatic export offers by site, number and variant with their file
// names, the report shown and printed after the viewer let its report
// objects go, the inputs kept from one showing to the next, the direct
// print, and the plain viewers' switches.
#include "common/Globals.h"
#include "common/Sites.h"
#include "platform/report/Report.h"
#include "platform/report/TemplateLocator.h"
#include "platform/ui/Ui.h"
#include "printing/ReportExport.h"
#include "printing/ViewerRules.h"
#include "printing/ui/CatalogueViewer.h"
#include "printing/ui/PlainReportViewer.h"
#include "printing/ui/frmView.h"
#include "printing/ui/frmViewForm2.h"
#include "tests/support/ExportReading.h"
#include "tests/printing/ViewerWindowCases.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QDir>
#include <QScreen>
#include <QFile>
#include <QJsonDocument>
#include <QPrinter>
#include <QSettings>
#include <QTemporaryDir>
#include <QtMath>

using namespace cd;
using namespace cd::printing;

namespace {

// The part the viewers' failure messages have in common; what follows it depends on the viewer.
const QString Unable = QStringLiteral("Unable to open the report! Please contact EDP personell for assistance.");
const QString AskExport = QStringLiteral("Do you wish to export the report?");

class ViewerWindowsTest : public test::ViewerWindowTest {
protected:
    void SetUp() override
    {
        // The base comes first because it points the template locator at the test's folder, into
        // which the templates below are written.
        ViewerWindowTest::SetUp();
        // A skip inside the base's SetUp leaves only that function, so it has to be asked for
        // again here before anything is written.
        if (IsSkipped())
            return;
        using test::parameterPage;
        // Each page prints its parameter as "name is value", so a test can tell from the text
        // shown which value reached the report.
        writeTemplate("UnreceivedClaims.rpt", parameterPage("@STARTDATE"));
        writeTemplate("ClaimsWithoutPayments.rpt", parameterPage("UNUSED"));
        writeTemplate("MonthlyPHICReport.rpt", parameterPage("@STARTDATE"));
        writeTemplate("OR_Report.rpt", parameterPage("@STARTDATE"));
        writeTemplate("PatientAccount.rpt", parameterPage("@HOSPNUM"));
        // The table has no dot in its location, so it cannot follow the log-on. The failure test
        // relies on this.
        writeTemplate("CMReport.rpt", parameterPage("@STARTDATE", "tbMedPatient"));
        // Written under KSV only, so a test needs that site for this template to be found.
        writeTemplate("KSV/TotalPHICReceivable.rpt", parameterPage("@TYPE"));
    }

    template <class Window>
    Window &open(const Inputs &inputs)
    {
        // The window's type picks the viewer whose inputs are set. Any type other than frmView2
        // gets the third viewer's inputs, so frmView must go through openViewer instead.
        return openViewer<Window>(std::is_same_v<Window, frmView2> ? nav::Viewer::frmView2 : nav::Viewer::frmView3, inputs);
    }

    QString text(const CatalogueViewer &w) const { return w.CRViewer1->document().plainText(); }
};

TEST_P(ViewerWindowsTest, EachViewerSaysItsOwnFailure)
{
    struct Failure {
        const char *what;
        bool second;
        Inputs inputs;
        QString message;     // the whole text
        const char *caption; // after the failure
    };
    // An empty message marks the row whose text names the missing template and is checked in
    // parts. An unknown number leaves the window's own caption, "Form1" or "frmView", while the
    // other failures come after the report's caption was set.
    const Failure failures[] = {
        {"second, a number past its last", true, {{"WhatReport", 35}},
         Unable + QStringLiteral(" There is no report for report number 35."), "Form1"},
        {"second, a missing template", true, {{"WhatReport", 14}}, QString(),
         "MONTHLY SUMMARY REPORT OF PHIC DEDUCTION AND PAYMENT"},
        {"third, a number past its last", false, {{"WhatReport", 31}}, Unable, "frmView"},
        {"third, a missing template", false, {{"WhatReport", 3}}, Unable, "Report Deductions and Paymment List"},
        {"third, a table location without a dot", false, {{"WhatReport", 2}}, Unable, "Summary of Credit Memo"},
        {"third, an option never set", false, {{"WhatReport", 26}}, Unable, "Total Philhealth Receivable"},
    };
    globals().gSiteCode = QString::fromLatin1(site::KSV);
    for (const Failure &f : failures) {
        SCOPED_TRACE(f.what);
        // The expectation gives only the start of the message, which is enough for the script to
        // match; the whole text is compared further down.
        ui_.expectMessage(Unable).withProgramTitle().withStyle(ui::Buttons::OK | ui::Icon::Information);
        CatalogueViewer &w = f.second ? static_cast<CatalogueViewer &>(open<frmView2>(f.inputs))
                                      : static_cast<CatalogueViewer &>(open<frmView3>(f.inputs));
        ui_.verify();
        // Here the difference between the viewers shows: the second adds a blank and the cause,
        // the third stops after the common sentence even where the cause is known.
        const QString shown = ui_.messages().back();
        if (!f.message.isEmpty())
            EXPECT_EQ(shown, f.message);
        else
            EXPECT_TRUE(shown.startsWith(Unable + u' ') && shown.contains(QStringLiteral("was not found"))) << shown.toStdString();
        EXPECT_EQ(w.windowTitle(), QString::fromLatin1(f.caption));
        EXPECT_FALSE(w.CRViewer1->hasDocument());
        // Each row starts from a window loaded anew. The inputs do stay, but every row sets its
        // own report number and none sets the option that the last row needs unset.
        w.unload();
    }
}

TEST_P(ViewerWindowsTest, ExportOffersBySiteNumberAndVariant)
{
    struct Offer {
        const char *site;
        bool second;
        int report, type;
        int offers;
    };
    // The offers depend on the viewer as well as the site: VEQ offers report 28 twice in the
    // second viewer, and ZUNTA offers report 5 in the third only with type 4, not 3.
    const Offer offers[] = {
        {"DEMO", true, 28, 0, 1},  {site::VEQ, true, 28, 0, 2},  {site::VEQ, true, 5, 0, 1},
        {site::YUF, true, 12, 0, 1}, {"DEMO", true, 12, 0, 0},   {"DEMO", true, 5, 0, 0},
        {site::ZUNTA, false, 5, 4, 1}, {site::ZUNTA, false, 5, 3, 0}, {"DEMO", false, 5, 4, 0},
        {site::VEQ, false, 5, 4, 1}, {site::VEQ, false, 15, 0, 1}, {site::ZUNTA, false, 15, 4, 0},
    };
    for (const Offer &o : offers) {
        SCOPED_TRACE(QStringLiteral("%1 %2 %3/%4").arg(o.site).arg(o.second ? 2 : 3).arg(o.report).arg(o.type).toStdString());
        globals().gSiteCode = QString::fromLatin1(o.site);
        // The list of prompts grows over the whole test, so each row counts from where the one
        // before it ended.
        const std::size_t before = ui_.shown().size();
        // One expectation for each offer. For VEQ with report 28 that makes two, so a No to the
        // first question must not suppress the second.
        for (int i = 0; i < o.offers; ++i)
            ui_.expectMessage(AskExport, ui::Answer::No).withTitle(QStringLiteral("Export Report to Disk"))
                .withStyle(ui::Buttons::YesNo);
        // Type and date are set in every row because inputs last from one showing to the next; a
        // type 4 left over would otherwise change a later row's count.
        const Inputs in = {{"WhatReport", o.report}, {"ReportType", o.type}, {"StartDate", QStringLiteral("03/01/2024")}};
        CatalogueViewer &w = o.second ? static_cast<CatalogueViewer &>(open<frmView2>(in))
                                      : static_cast<CatalogueViewer &>(open<frmView3>(in));
        ui_.verify();
        EXPECT_EQ(static_cast<int>(ui_.shown().size() - before), o.offers) << "no other prompt";
        EXPECT_TRUE(w.CRViewer1->hasDocument()) << "shown after the offers";
        w.unload();
    }
    EXPECT_TRUE(exported().isEmpty()) << "No writes nothing";
}

TEST_P(ViewerWindowsTest, AnExportIsNamedByCaptionAndDayAndTheDaysLastOneStays)
{
    // The same month, day and year pattern as the export's file name, with no time in it.
    const QString day = QDate::currentDate().toString(QStringLiteral("MMddyyyy"));
    const QString file = QStringLiteral("Claims Without Payments") + day + QStringLiteral(".xlsx");
    const QString path = QDir(exports_.path()).filePath(file);
    globals().gSiteCode = QString::fromLatin1(site::VEQ);
    // VEQ offers report 28 twice, so question and confirmation come as two pairs, each in that
    // order and both naming the same path.
    for (int i = 0; i < 2; ++i) {
        ui_.expectMessage(AskExport, ui::Answer::Yes);
        ui_.expectMessage(QStringLiteral("Report was successfully exported to ") + QDir::toNativeSeparators(path))
            .withTitle(QStringLiteral("Information"))
            .withStyle(ui::Icon::Information);
    }
    frmView2 &w = open<frmView2>({{"WhatReport", 28}});
    ui_.verify();
    EXPECT_EQ(exported(), QStringList{file}) << "the second export of the day replaces the first";
    // Turning the rows into JSON text lets the label be found whichever cell it landed in.
    EXPECT_TRUE(QJsonDocument(test::spreadsheetRows(path)).toJson().contains("UNUSED is"));
    EXPECT_TRUE(w.CRViewer1->hasDocument());
    w.unload();

    // The third viewer writes into the same folder.
    globals().gSiteCode = QString::fromLatin1(site::ZUNTA);
    // For ZUNTA, report 5 with type 4 brings a single offer, so one pair of prompts is enough.
    ui_.expectMessage(AskExport, ui::Answer::Yes);
    ui_.expectMessage(QStringLiteral("Report was successfully exported to "));
    open<frmView3>({{"WhatReport", 5}, {"ReportType", 4}, {"StartDate", QStringLiteral("03/01/2024")}});
    ui_.verify();
    // The folder still holds the first viewer's workbook, so this looks for the new name among the
    // files instead of comparing the whole list.
    EXPECT_TRUE(exported().contains(QStringLiteral("Summary of Patients with Operations") + day + QStringLiteral(".xlsx")))
        << exported().join(u',').toStdString();
}

// A user without the export folder (no documents folder yet): the export
// makes it and writes the workbook there.
TEST_P(ViewerWindowsTest, TheExportMakesAFolderThatIsNotThere)
{
    // Neither "home" nor "Documents" exists yet, so the export has to make both levels.
    const QString folder = QDir(exports_.path()).filePath(QStringLiteral("home/Documents"));
    // Replaces the folder set in SetUp; TearDown removes the setting whatever its value.
    QSettings().setValue(QLatin1String(printing::ExportFolderSetting), folder);
    const QString path = QDir(folder).filePath(QStringLiteral("Claims Without Payments") +
                                               QDate::currentDate().toString(QStringLiteral("MMddyyyy")) +
                                               QStringLiteral(".xlsx"));
    // At this site report 28 is offered once, so one question and one confirmation are expected.
    globals().gSiteCode = QString::fromLatin1(site::ZUNTA);
    ui_.expectMessage(AskExport, ui::Answer::Yes);
    ui_.expectMessage(QStringLiteral("Report was successfully exported to ") + QDir::toNativeSeparators(path));
    frmView2 &w = open<frmView2>({{"WhatReport", 28}});
    ui_.verify();
    EXPECT_TRUE(QJsonDocument(test::spreadsheetRows(path)).toJson().contains("UNUSED is"));
    EXPECT_TRUE(w.CRViewer1->hasDocument());
}

TEST_P(ViewerWindowsTest, ACaptionThatIsNoFileNameFailsTheExportAndTheLoad)
{
    globals().gSiteCode = QString::fromLatin1(site::VEQ);
    // The file name is checked only once the user has said Yes, so the question still appears
    // first.
    ui_.expectMessage(AskExport, ui::Answer::Yes);
    ui_.expectMessage(Unable + QStringLiteral(" The report name \"CLAIMS 01/2024\" cannot name a file"))
        .withProgramTitle();
    // The title becomes the caption, and the caption the file name, where the slash is not
    // allowed. The failure ends the load and not just the export: the window keeps its caption but
    // shows no report.
    frmView2 &w = open<frmView2>({{"WhatReport", 5}, {"Title", QStringLiteral("CLAIMS 01/2024")}});
    ui_.verify();
    EXPECT_FALSE(w.CRViewer1->hasDocument());
    EXPECT_EQ(w.windowTitle(), QStringLiteral("CLAIMS 01/2024"));
    // Folders are listed too, unlike in exported(), so a folder made from the part before the
    // slash would also be noticed.
    EXPECT_TRUE(QDir(exports_.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty());
}

TEST_P(ViewerWindowsTest, TheReportStaysShownAndPrintableAfterItsObjectsGo)
{
    frmView2 &w = open<frmView2>({{"WhatReport", 5}, {"Title", QStringLiteral("UNRECEIVED CLAIMS")},
                                  {"StartDate", QStringLiteral("03/01/2024")}});
    // The text shown and the print below must therefore come from what the viewer control keeps,
    // not from the load's objects.
    EXPECT_EQ(w.lastLoad(), nullptr) << "the report objects went after the load";
    EXPECT_EQ(w.windowTitle(), QStringLiteral("UNRECEIVED CLAIMS"));
    ASSERT_TRUE(w.CRViewer1->hasDocument());
    EXPECT_TRUE(text(w).contains(QStringLiteral("@STARTDATE is 03/01/2024")));

    QTemporaryDir printed;
    const QString pdf = printed.filePath(QStringLiteral("printed.pdf"));
    // The program's printer writes to a PDF so that the printed text can be read back; TearDown
    // clears the file name.
    ui::programPrinter().setOutputFileName(pdf);
    ui::programPrinter().setPrintRange(QPrinter::AllPages);
    // Scripted before the click, since the printer dialog opens while the button's handler runs.
    // True accepts it.
    ui_.expectPrinterSetup(true);
    w.CRViewer1->clickPrintButton();
    ui_.verify();
    EXPECT_TRUE(test::pdfText(pdf).contains(QStringLiteral("@STARTDATE is 03/01/2024")));
}

TEST_P(ViewerWindowsTest, InputsStayFromOneShowingToTheNextAndDirectPrints)
{
    open<frmView3>({{"WhatReport", 15}, {"HospNum", QStringLiteral("H1")}}).unload();
    // No inputs are given, so both the report number and the hospital number must come from the
    // showing before.
    frmView3 &again = open<frmView3>({});
    EXPECT_EQ(again.windowTitle(), QStringLiteral("PATIENT ACCOUNT"));
    EXPECT_TRUE(text(again).contains(QStringLiteral("@HOSPNUM is H1")));
    again.unload();

    // False turns the printer dialog down. That it is asked for at all shows that the direct print
    // was started.
    ui_.expectPrinterSetup(false);
    open<frmView2>({{"WhatReport", 5}, {"Direct", true}}).unload();
    ui_.verify();
    // A later caller that does not set Direct gets its report printed too.
    ui_.expectPrinterSetup(false);
    frmView2 &printedAgain = open<frmView2>({{"WhatReport", 12}});
    ui_.verify();
    EXPECT_TRUE(printedAgain.CRViewer1->hasDocument()) << "shown, then printed";
    printedAgain.unload();
    // Direct has to be switched off explicitly; leaving it out would keep the value from the calls
    // before.
    open<frmView2>({{"WhatReport", 12}, {"Direct", false}});
    // The two dialogs are those of the earlier direct prints. DEMO has no export offers for
    // reports 5 and 12, so nothing else adds to the count.
    EXPECT_EQ(ui_.shown().size(), 2u) << "no printer dialog once Direct is off";
}

// Every viewer window opens at the width of its page and the height of the
// screen (the tests' screen is the smallest the office has, 1366 by 768),
// its frame on the screen: a letter page whole across, a page wider than
// the screen as wide as the screen allows.
TEST_P(ViewerWindowsTest, EveryViewerOpensAtItsPageWidthAndTheScreensHeight)
{
    writeTemplate("ListOfHospiltalConsultants.rpt", test::parameterPage("UNUSED"));
    const auto page = [](const char *size) {
        return report::Report::fromText(QStringLiteral("page size=%1\n"
                                                       "band detail height=20\n"
                                                       "  text at=0,0 size=300,12 text=\"A page\"\n"
                                                       "end\n")
                                            .arg(QLatin1String(size)),
                                        QStringLiteral("Page.rpt"));
    };
    // 612 points are 8.5 inches, which at 96 pixels to the inch gives 816.
    const int letter = qCeil(612 / 72.0 * 96); // pixels across at 100 %
    const auto check = [&](QWidget &window, int pageWidth, const char *name) {
        SCOPED_TRACE(name);
        window.show();
        QApplication::processEvents();
        const QRect screen = window.screen()->availableGeometry();
        const QRect frame = window.frameGeometry();
        // The room for the window's inside is the screen less the frame's borders and title bar.
        // They can be measured only once the window is shown, hence the show and the event
        // processing first.
        const QSize room = screen.size() - (frame.size() - window.size());
        EXPECT_TRUE(screen.contains(frame)) << frame.x() << "," << frame.y() << " " << frame.width() << "x" << frame.height();
        EXPECT_EQ(window.height(), room.height());
        EXPECT_GE(window.width(), std::min(pageWidth, room.width()));
        // Up to 60 pixels beyond the page are allowed, so a letter page may open between 816 and
        // 876 wide, or at the room's width if that is less.
        EXPECT_LE(window.width(), std::min(pageWidth + 60, room.width()));
        window.close();
        // Unloads the window before the next check, and before a report made in the caller's block
        // goes out of scope.
        ui::unloadAll();
    };

    check(open<frmView2>({{"WhatReport", 5}, {"StartDate", QStringLiteral("03/01/2024")}}), letter, "frmView2");
    check(open<frmView3>({{"WhatReport", 15}, {"HospNum", QStringLiteral("H1")}}), letter, "frmView3");
    // Opened with its viewer named, because open() would set the third viewer's inputs for this
    // type.
    check(openViewer<frmView>(nav::Viewer::frmView, {{"WhatReport", 30}}), letter, "frmView");
    {
        auto &w = ui::instance<frmReportViewer>();
        w.setViewerReport(page("letter"));
        check(w, letter, "frmReportViewer");
    }
    {
        // Legal paper across: wider than the screen.
        auto &w = ui::instance<frmReportViewervbModal>();
        w.setViewerReport(page("legal orientation=landscape"));
        // 1008 points give 1344 pixels. With the 60 allowed that is 1404, more than a screen of
        // 1366, so the screen sets the upper limit.
        check(w, qCeil(1008 / 72.0 * 96), "frmReportViewervbModal");
    }
    {
        auto &w = ui::instance<frmViewForm2>();
        auto form = page("folio");
        // This window is given a reference, not the report itself, so the form must outlive its
        // showing; it does, as check unloads the window before the block ends. The folio page is
        // held to the same width as letter.
        w.setReport(*form);
        check(w, letter, "frmViewForm2");
    }
}

// ---------------------------------------------------------------- plain viewers

template <class Window>
void checkPlainViewer(test::ScriptedUi &ui, const QString &pdf, const char *name)
{
    SCOPED_TRACE(name);
    // Makes a fresh report for each showing, because a window lets go of its report when it
    // unloads.
    const auto report = [] {
        return report::Report::fromText(QStringLiteral("band detail height=20\n"
                                                       "  text at=0,0 size=300,12 text=\"A plain report\"\n"
                                                       "end\n"),
                                        QStringLiteral("Plain.rpt"));
    };
    {
        // Nothing handed: nothing shown, nothing printed.
        auto &w = ui::instance<Window>();
        // Direct print without a report must do nothing; no printer dialog is scripted here. The
        // next showing displays its report, so the switch does not outlast the unload either.
        w.setDirectPrint(true);
        w.load();
        EXPECT_FALSE(w.CRViewer1->hasDocument());
        w.unload();
    }
    {
        auto &w = ui::instance<Window>();
        EXPECT_EQ(w.objectName(), QString::fromLatin1(name));
        w.setViewerReport(report());
        w.load();
        // An assertion that stops the function, since the lines after it read the document.
        ASSERT_TRUE(w.CRViewer1->hasDocument());
        EXPECT_TRUE(w.CRViewer1->document().plainText().contains(QStringLiteral("A plain report")));
        EXPECT_FALSE(w.CRViewer1->isGroupTreeVisible()) << "the group tree starts hidden";
        w.unload();
        EXPECT_FALSE(w.holdsReport()) << "the report goes with the window";
        EXPECT_FALSE(w.CRViewer1->hasDocument());
    }
    {
        auto &w = ui::instance<Window>();
        w.setViewerReport(report());
        // Like direct print, this is set before the load, which is when the window applies it.
        w.setShowGroupTree(true);
        w.load();
        EXPECT_TRUE(w.CRViewer1->isGroupTreeVisible());
        w.unload();
    }
    {
        auto &w = ui::instance<Window>();
        w.setViewerReport(report());
        w.setDirectPrint(true);
        // The dialog is accepted, so the report goes to the PDF that the caller set on the
        // program's printer.
        ui.expectPrinterSetup(true);
        w.load();
        ui.verify();
        EXPECT_FALSE(w.CRViewer1->hasDocument()) << "printed, not shown";
        EXPECT_TRUE(test::pdfText(pdf).contains(QStringLiteral("A plain report")));
        w.unload();
    }
}

TEST_P(ViewerWindowsTest, PlainViewersShowOrPrintTheReportTheyAreHanded)
{
    QTemporaryDir printed;
    const QString pdf = printed.filePath(QStringLiteral("plain.pdf"));
    ui::programPrinter().setOutputFileName(pdf);
    ui::programPrinter().setPrintRange(QPrinter::AllPages);
    checkPlainViewer<frmReportViewer>(ui_, pdf, "frmReportViewer");
    // Without this, the second viewer's check could pass on the file the first one printed.
    QFile::remove(pdf);
    checkPlainViewer<frmReportViewervbModal>(ui_, pdf, "frmReportViewervbModal");
}

} // namespace

// Parameterised tests run only when instantiated; this line does so for the whole suite, once for
// each engine.
CLAIMSDESK_ON_BOTH_ENGINES(ViewerWindowsTest);
