// The report viewer widget: pages and zoom, the group tree, the print
// button that a window can stop (reprint control), printing and exporting
// through the program's dialogs or to a file the caller names.
#include "platform/report/Report.h"
#include "platform/report/ReportError.h"
#include "platform/ui/ReportViewer.h"
#include "platform/ui/Ui.h"
#include "tests/support/ExportReading.h"
#include "tests/support/ScriptedUi.h"
#include "tests/support/WidgetFinder.h"

#include <gtest/gtest.h>
#include <QComboBox>
#include <QPrinter>
#include <QProcess>
#include <QScrollArea>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QToolButton>
#include <QTreeWidget>

using namespace cd;
using namespace cd::report;

namespace {

// Three pages, one group starting on each.
std::unique_ptr<Report> threePages()
{
    // Page is 300 by 200 with margins of 20, so 160 of height is usable and one 150-high band
    // fills a page. The first two bands also force a break after themselves; the last does not, so
    // no empty fourth page follows.
    return Report::fromText(QStringLiteral("page size=300,200 margins=20\n"
                                           "band report-header height=150 new-page-after\n"
                                           "  text at=0,0 size=200,12 text=\"first page\"\n"
                                           "end\n"
                                           "band report-header height=150 new-page-after\n"
                                           "  text at=0,0 size=200,12 text=\"second page\"\n"
                                           "end\n"
                                           "band report-header height=150\n"
                                           "  text at=0,0 size=200,12 text=\"third page\"\n"
                                           "end\n"),
                            QStringLiteral("Three.rpt"));
}


// Googletest builds a new fixture for each test, so files written under dir_ and the answers
// queued in ui_ never carry over from one test to the next.
class ReportViewerTest : public ::testing::Test {
protected:
    // A fatal failure here makes googletest skip the test body, so no test goes on to write to a
    // path in a folder that was not made.
    void SetUp() override { ASSERT_TRUE(dir_.isValid()); }
    QTemporaryDir dir_;
    test::ScriptedUi ui_;
};

TEST_F(ReportViewerTest, PagesAndZoom)
{
    ReportViewer viewer;
    EXPECT_FALSE(test::child<QToolButton>(&viewer, QStringLiteral("print"))->isEnabled());
    auto report = threePages();
    viewer.setReport(*report);
    // Attached after setReport, so the count checked below holds only the page moves made from
    // here on.
    QSignalSpy changed(&viewer, &ReportViewer::pageChanged);
    ASSERT_EQ(viewer.pageCount(), 3);
    EXPECT_EQ(viewer.currentPage(), 0);
    auto *next = test::child<QToolButton>(&viewer, QStringLiteral("nextPage"));
    auto *previous = test::child<QToolButton>(&viewer, QStringLiteral("previousPage"));
    // The box counts pages from 1 while currentPage() counts from 0: page index 1 shows as 2, and
    // setting the box to 1 goes back to index 0.
    auto *box = test::child<QSpinBox>(&viewer, QStringLiteral("pageNumber"));
    EXPECT_FALSE(previous->isEnabled());
    next->click();
    EXPECT_EQ(viewer.currentPage(), 1);
    EXPECT_EQ(box->value(), 2);
    test::child<QToolButton>(&viewer, QStringLiteral("lastPage"))->click();
    EXPECT_EQ(viewer.currentPage(), 2);
    EXPECT_FALSE(next->isEnabled());
    viewer.showPage(7); // beyond the last page: stays on it
    EXPECT_EQ(viewer.currentPage(), 2);
    box->setValue(1);
    EXPECT_EQ(viewer.currentPage(), 0);
    // The moves are 0 to 1, 1 to 2 and 2 to 0. The clamped showPage(7) stayed on page 2 and so
    // must not announce a change.
    EXPECT_EQ(changed.count(), 3);

    // The page image grows with the zoom.
    auto *scroll = viewer.findChild<QScrollArea *>();
    ASSERT_NE(scroll, nullptr);
    const QSize at100 = scroll->widget()->size();
    test::child<QComboBox>(&viewer, QStringLiteral("zoom"))->setCurrentIndex(5); // 200 %
    EXPECT_DOUBLE_EQ(viewer.zoom(), 2.0);
    const QSize at200 = scroll->widget()->size();
    // 16 pixels of the widget's width do not scale with the zoom, so they come off before the
    // widths are compared. The 300 pt page is 300 * 96 / 72 = 400 pixels at 100 % and 800 at 200
    // %, each give or take 2 for rounding.
    EXPECT_NEAR(at200.width() - 16, 2 * (at100.width() - 16), 2);
    EXPECT_NEAR(at100.width() - 16, 300 * 96 / 72, 2);
}

TEST_F(ReportViewerTest, GroupTreeListsTheGroupsAndCanBeHidden)
{
    Document doc = threePages()->render();
    // The third value of a group is its page index, counted from 0: the second group starts on
    // page 2, where the click below must land.
    doc.groups = {{QStringLiteral("OR-0001"), 0, 0, 20}, {QStringLiteral("OR-0002"), 0, 2, 20}};
    ReportViewer viewer;
    // A child widget reports isVisible() only when its parents are shown too, so without this the
    // tree would count as hidden whatever its own state.
    viewer.show();
    viewer.setDocument(doc);
    auto *tree = test::child<QTreeWidget>(&viewer, QStringLiteral("groupTree"));
    ASSERT_EQ(tree->topLevelItemCount(), 2);
    EXPECT_TRUE(tree->isVisible());
    // The signal is raised directly in place of a mouse click, so the test does not depend on
    // where the item is laid out.
    emit tree->itemClicked(tree->topLevelItem(1), 0);
    EXPECT_EQ(viewer.currentPage(), 2);
    viewer.setGroupTreeVisible(false);
    EXPECT_FALSE(tree->isVisible());
    // A report without groups shows no tree.
    viewer.setGroupTreeVisible(true);
    // The tree was switched on again just before, so its absence now comes from the report having
    // no groups and not from the earlier hiding.
    viewer.setReport(*threePages());
    EXPECT_FALSE(tree->isVisible());
}

TEST_F(ReportViewerTest, PrintButtonThatTheWindowStopsPrintsNothing)
{
    ReportViewer viewer;
    auto report = threePages();
    viewer.setReport(*report);
    int asked = 0;
    // The slot runs directly within the signal and takes the request by reference, so the viewer
    // sees the changed useDefault as soon as the signal returns.
    QObject::connect(&viewer, &ReportViewer::printButtonClicked, [&](PrintRequest &request) {
        ++asked;
        request.useDefault = false; // "You have already printed this form!" answered No
    });
    test::child<QToolButton>(&viewer, QStringLiteral("print"))->click();
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(ui_.shown().size(), 0u) << "no printer dialog";
}

TEST_F(ReportViewerTest, PrintButtonPrintsThroughThePrinterDialog)
{
    ReportViewer viewer;
    auto report = threePages();
    viewer.setReport(*report);
    int asked = 0;
    QObject::connect(&viewer, &ReportViewer::printButtonClicked, [&](PrintRequest &) { ++asked; });
    const QString path = dir_.filePath(QStringLiteral("printed.pdf"));
    // A name ending in .pdf makes QPrinter write a PDF file, so the test needs no real printer and
    // can read back what was printed.
    ui::programPrinter().setOutputFileName(path);
    ui::programPrinter().setPrintRange(QPrinter::AllPages);

    // The first dialog is cancelled and the second accepted. The window is asked both times,
    // before the dialog's answer counts, hence asked is 2 at the end.
    ui_.expectPrinterSetup(false);
    test::child<QToolButton>(&viewer, QStringLiteral("print"))->click();
    EXPECT_FALSE(QFile::exists(path)) << "cancelled in the printer dialog";

    ui_.expectPrinterSetup(true);
    viewer.clickPrintButton();
    EXPECT_EQ(asked, 2);
    ui_.verify();
    // The extracted text has one form feed for each page, so three of them mean that the whole
    // report was printed.
    EXPECT_EQ(test::pdfText(path).count(u'\f'), 3);
    EXPECT_TRUE(test::pdfText(path).contains(QStringLiteral("third page")));
    // The program's printer outlives this test; an empty name takes it off the file, which goes
    // away with dir_.
    ui::programPrinter().setOutputFileName({});
}

TEST_F(ReportViewerTest, ExportThroughTheSaveDialogOrToANamedFile)
{
    ReportViewer viewer;
    auto report = threePages();
    viewer.setReport(*report);

    // Named by the caller: no dialog.
    const QString named = dir_.filePath(QStringLiteral("named.rtf"));
    viewer.exportTo(ExportFormat::RichText, named);
    EXPECT_TRUE(QFile::exists(named));

    // Chosen in the save dialog, with the window's own filter text.
    const QString chosen = dir_.filePath(QStringLiteral("chosen.xlsx"));
    ui_.expectSaveFile(chosen);
    EXPECT_TRUE(viewer.exportWithDialog(ExportFormat::Spreadsheet, QStringLiteral("Microsof Excel (*.xls)|*.xls")));
    // Fatal on a mismatch, because the next line indexes the first request.
    ASSERT_EQ(ui_.saveRequests().size(), 1u);
    EXPECT_EQ(ui_.saveRequests()[0].filter, QStringLiteral("Microsof Excel (*.xls)|*.xls"));
    EXPECT_TRUE(QFile::exists(chosen));

    // Cancelled: nothing written, nothing said.
    ui_.expectSaveFile(std::nullopt);
    EXPECT_FALSE(viewer.exportWithDialog(ExportFormat::Pdf));
    EXPECT_EQ(ui_.saveRequests()[1].filter, QStringLiteral("PDF document (*.pdf)|*.pdf"));

    // A file that cannot be written (its folder is a file): the viewer says why.
    QFile blocker(dir_.filePath(QStringLiteral("a-file")));
    // An empty ordinary file stands where the path below needs a folder, so opening a-file/x.pdf
    // fails without relying on access rights.
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    ui_.expectSaveFile(dir_.filePath(QStringLiteral("a-file/x.pdf")));
    ui_.expectMessage(QStringLiteral("The report cannot be written to"));
    // A failed write returns false just as a cancelled dialog does; only the message tells the two
    // apart.
    EXPECT_FALSE(viewer.exportWithDialog(ExportFormat::Pdf));
    ui_.verify();

    // With nothing shown there is nothing to export.
    viewer.clear();
    // The path itself is writable, as the export at the start showed, so the exception comes from
    // the cleared viewer.
    EXPECT_THROW(viewer.exportTo(ExportFormat::Pdf, named), ReportError);
}

} // namespace
