/*
 * Lets a clerk find claims, mark them in a grid and print the marked ones in turn. The text in the
 * grid's StateColumn decides what happens to a row; its picture and colour only show that state. A
 * search fills the rows, a click replaces a row's state with what toggledState answers, and
 * printing walks the rows whose state is Selected. The two windows at the end differ only in the
 * rules they hand to the shared constructor, which also steer the searching, toggling and printing
 * calls.
 */
#include "printing/ui/BatchPrintWindows.h"

#include "common/ui/FailureReport.h"
#include "common/Globals.h"
#include "common/SaveTurns.h"
#include "platform/fmt/Format.h"
#include "platform/prompt/Prompt.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Events.h"
#include "platform/ui/ListGrid.h"
#include "printing/BatchPrint.h"
#include "printing/ViewerRules.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>

namespace cd {

using namespace printing;

namespace {

// A state other than Printed or Selected gets a null icon, which leaves the cell without a
// picture.
QIcon pictureOf(const QWidget *w, const QString &state)
{
    if (state == batch::Printed)
        return w->style()->standardIcon(QStyle::SP_DialogApplyButton);
    if (state == batch::Selected)
        return w->style()->standardIcon(QStyle::SP_ArrowRight);
    return QIcon();
}

QLabel *legend(QWidget *parent, const char *name, const QIcon &icon)
{
    auto *l = ui::make<QLabel>(parent, QString::fromLatin1(name));
    l->setPixmap(icon.isNull() ? QPixmap(16, 16) : icon.pixmap(16, 16));
    return l;
}

} // namespace

// Only a reference to the rules is kept, so they must outlive the window.
BatchPrintWindow::BatchPrintWindow(const BatchRules &rules) : rules_(rules)
{
    setObjectName(QLatin1String(rules.window));
    setWindowTitle(QLatin1String(rules.caption));
    auto *layout = new QGridLayout(this);
    layout->addWidget(ui::make<QLabel>(this, QStringLiteral("lblSearch"), QStringLiteral("Search:")), 0, 0);
    txtSearch = ui::make<QLineEdit>(this, QStringLiteral("txtSearch"));
    txtSearch->setPlaceholderText(QStringLiteral("Type Lastname or Admission #:"));
    layout->addWidget(txtSearch, 0, 1);
    cmdSearch = ui::make<QPushButton>(this, QStringLiteral("cmdSearch"), QStringLiteral("..."));
    layout->addWidget(cmdSearch, 0, 2);
    grdPrint = ui::make<ui::ListGrid>(this, QStringLiteral("grdPrint"));
    grdPrint->setFixedCols(0);
    layout->addWidget(grdPrint, 1, 0, 1, 3);

    auto *bar = new QHBoxLayout;
    // Each row holds the address of a member pointer, so the loop below fills ImgPrinted, imgPrint
    // and imgEmpty as it builds the legend. The pictures come from pictureOf, as the grid's do, so
    // legend and rows cannot drift apart.
    const struct {
        QLabel **picture;
        const char *name;
        const char *caption;
        QString state;
    } legends[] = {{&ImgPrinted, "ImgPrinted", "Already Printed", batch::Printed},
                   {&imgPrint, "imgPrint", "Selected Patient", batch::Selected},
                   {&imgEmpty, "imgEmpty", "Unselected Patient", batch::NotPrinted}};
    for (const auto &l : legends) {
        *l.picture = legend(this, l.name, pictureOf(this, l.state));
        bar->addWidget(*l.picture);
        bar->addWidget(new QLabel(QLatin1String(l.caption), this));
    }
    bar->addStretch();
    cmdPrint = ui::make<QPushButton>(this, QStringLiteral("cmdPrint"), QStringLiteral("Print"));
    cmdExit = ui::make<QPushButton>(this, QStringLiteral("cmdExit"), QStringLiteral("Exit"));
    bar->addWidget(cmdPrint);
    bar->addWidget(cmdExit);
    layout->addLayout(bar, 2, 0, 1, 3);
    lblStatus = makeWaitLine(this);
    layout->addWidget(lblStatus, 3, 0, 1, 3);

    ui::onKeyPress(txtSearch, [this](int &key) {
        if (key == ui::keys::Enter) {
            // Zero swallows the key, so Enter starts the search without also reaching the text
            // box.
            key = 0;
            cmdSearch_Click();
        } else {
            key = fmt::capital(key);
        }
    });
    ui::textKeepsKeyRule(txtSearch, fmt::capital);
    ui::onChange(txtSearch, [this] { txtSearch_Change(); });
    ui::onClick(cmdSearch, [this] { cmdSearch_Click(); });
    connect(grdPrint, &ui::ListGrid::cellClick, this, [this] { grdPrint_Click(); });
    ui::onClick(cmdPrint, [this] { cmdPrint_Click(); });
    ui::onClick(cmdExit, [this] { unload(); });
    resize(900, 520);
}

void BatchPrintWindow::formLoad()
{
    txtSearch->setFocus();
    setUpList();
}

// Changes state, picture and colour together, so that a row never shows one state and prints by
// another. The caller picks the colour, as the picture alone follows from the state.
void BatchPrintWindow::setRow(int row, const QString &state, const QColor &colour)
{
    grdPrint->setTextMatrix(row, batch::StateColumn, state);
    grdPrint->setCellPicture(row, 0, pictureOf(this, state));
    grdPrint->setRowBackColor(row, colour);
}

// Lays out the columns and marks the printed rows from their state text, both for the first
// showing and after a search. Row 0 holds the headings, so the row loops in this class start at 1.
void BatchPrintWindow::setUpList()
{
    ui::RedrawPaused paused(*grdPrint);
    grdPrint->setCols(batch::Columns);
    grdPrint->setFormatString(batch::FormatString);
    for (int c = 0; c < batch::Columns; ++c)
        grdPrint->setColWidth(c, batch::ColumnWidths[c]);
    for (int r = 1; r < grdPrint->rows(); ++r) {
        if (grdPrint->textMatrix(r, batch::StateColumn) == batch::Printed) {
            grdPrint->setCellPicture(r, 0, pictureOf(this, batch::Printed));
            grdPrint->setRowBackColor(r, rules_.printedColour);
        } else {
            grdPrint->setCellPicture(r, 0, QIcon());
        }
    }
}

void BatchPrintWindow::cmdSearch_Click()
{
    try {
        const db::Recordset found = searchClaims(globals().db(), rules_, txtSearch->text());
        // An empty result gives no message and leaves the earlier rows in place. lastCount_
        // changes only together with the bound rows, so it keeps describing the list on show.
        if (!found.isEmpty()) {
            grdPrint->setEnabled(true);
            grdPrint->bind(found);
            lastCount_ = found.recordCount();
        }
    } catch (...) {
        // Either window says why its search failed; the list stays.
        ui::msgBox(failureDescription(std::current_exception()), ui::Buttons::OK | ui::Icon::Critical,
                   QStringLiteral("Message"));
    }
    setUpList();
}

// Moves to the first row that begins with the typed text, without a new search. With 5 rows or
// fewer it does nothing; from 6 on, a text that reads as a number such as "1204" is sought in
// KeyColumn and one such as "CRUZ" in NameColumn. The comparison minds case, and keyed letters
// arrive as capitals. Without a match the grid stays where it was.
void BatchPrintWindow::txtSearch_Change()
{
    if (lastCount_ <= 5)
        return;
    const QString typed = txtSearch->text();
    const int column = fmt::readNumber(typed) ? batch::KeyColumn : batch::NameColumn;
    ui::RedrawPaused paused(*grdPrint);
    for (int r = 1; r < grdPrint->rows(); ++r)
        if (grdPrint->textMatrix(r, column).startsWith(typed)) {
            grdPrint->setRow(r);
            grdPrint->setTopRow(r);
            return;
        }
}

void BatchPrintWindow::grdPrint_Click()
{
    const int row = grdPrint->row();
    // Leaves out the headings and a current row outside the list.
    if (row < 1 || row >= grdPrint->rows())
        return;
    try {
        // The row changes only after this call returns; if it throws, the row keeps its old state,
        // picture and colour.
        const QString state = toggledState(globals().db(), rules_, grdPrint->textMatrix(row, batch::StateColumn),
                                           grdPrint->textMatrix(row, batch::KeyColumn));
        const QColor back = state == batch::NotPrinted ? palette().color(QPalette::Base) : batch::Selection;
        setRow(row, state, back);
    } catch (...) {
        // True means the clerk has already been told that another workstation is saving the claim,
        // so a second message would be redundant.
        if (!showClaimBeingSavedElsewhere(std::current_exception()))
            ui::msgBox(failureDescription(std::current_exception()), ui::Buttons::OK | ui::Icon::Critical,
                       QStringLiteral("Message"));
    }
}

// Prints in grid order and stops at the first exception, as the try encloses the whole loop. With
// rows 2, 4 and 7 selected and printClaim throwing for row 4, row 2 has been handled, and rows 4
// and 7 stay Selected for another attempt.
void BatchPrintWindow::cmdPrint_Click()
{
    ui::RedrawPaused paused(*grdPrint);
    try {
        const WaitLine waiting(lblStatus);
        for (int r = 1; r < grdPrint->rows(); ++r) {
            if (grdPrint->textMatrix(r, batch::StateColumn) != batch::Selected)
                continue;
            const nav::ViewerInputs page =
                printClaim(globals().db(), rules_, grdPrint->textMatrix(r, batch::KeyColumn),
                           grdPrint->textMatrix(r, batch::NameColumn), grdPrint->textMatrix(r, batch::UserColumn));
            // Shown modally, so the next claim is not prepared until this viewer is done.
            nav::navigator().showViewer(nav::Viewer::frmView, page, true);
            // Without this rule the row stays Selected, and another press of Print would take it
            // again.
            if (rules_.unselectsPrinted)
                setRow(r, batch::NotPrinted, palette().color(QPalette::Base));
        }
    } catch (...) {
        if (!showClaimBeingSavedElsewhere(std::current_exception()))
            ui::msgBox(failureDescription(std::current_exception()), ui::Buttons::OK | ui::Icon::Critical,
                       QStringLiteral("Message"));
    }
}

// The name must have an entry in the batch rules, since the pointer looked up is dereferenced
// without a test.
frmContinuousPrint::frmContinuousPrint() : BatchPrintWindow(*batchRules(QStringLiteral("frmContinuousPrint"))) {}
frmFiledClaimsPrint::frmFiledClaimsPrint() : BatchPrintWindow(*batchRules(QStringLiteral("frmFiledClaimsPrint"))) {}

} // namespace cd
