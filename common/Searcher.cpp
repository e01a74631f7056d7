/*
 * Shows the rows of a query in a grid and hands back the one the clerk picks. formLoad reads
 * Query, Criteria and SearchCaption, so they must be set before it runs; LoadRecords passes the
 * first two to runSearchQuery and binds the result. Moving through the grid copies column 1 into
 * the text box, and selecting stores columns 2 and 1 in code and Description, sets Valid and
 * closes. The text box does not search: Enter in it takes the grid's current row, whatever was
 * typed.
 */
#include "common/Searcher.h"

#include "common/Globals.h"
#include "common/GridColor.h"
#include "platform/db/DbError.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Events.h"
#include "platform/ui/Ui.h"

#include <QApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QVBoxLayout>

namespace cd {

db::Recordset runSearchQuery(db::Database &db, const QString &query, const QString &criteria)
{
    QString statement = query.trimmed();
    // The quoted form goes first: replacing the bare ## before it would leave '?', a quoted text
    // instead of a placeholder. So "spFind '##', 5" becomes "spFind ?, 5".
    statement.replace(QStringLiteral("'##'"), QStringLiteral("?"));
    statement.replace(QStringLiteral("##"), QStringLiteral("?"));
    static const QRegularExpression selectStart(QStringLiteral("^\\s*(select|with)\\b"),
                                                QRegularExpression::CaseInsensitiveOption);
    if (selectStart.match(statement).hasMatch()) {
        const auto placeholders = statement.count(u'?');
        // One copy of the criteria is bound for each mark, so a query that names ## twice gets the
        // same search text twice.
        return db.query(statement, db::Params(static_cast<size_t>(placeholders), criteria));
    }
    // A procedure call: its name, then its arguments separated by commas,
    // each the search text (?), a quoted text or a number.
    const qsizetype blank = statement.indexOf(QRegularExpression(QStringLiteral("\\s")));
    // A statement without a blank is a name alone, called with no arguments.
    const QString name = blank < 0 ? statement : statement.left(blank);
    const QString rest = blank < 0 ? QString() : statement.mid(blank).trimmed();
    db::Params args;
    if (!rest.isEmpty()) {
        for (QString arg : rest.split(u',')) {
            arg = arg.trimmed();
            // With the criteria ABC, the arguments "?, 'X', 5" become ABC, X without its quotes,
            // and 5 passed on as text.
            if (arg == u"?")
                args.push_back(criteria);
            else if (arg.size() >= 2 && arg.startsWith(u'\'') && arg.endsWith(u'\''))
                args.push_back(arg.mid(1, arg.size() - 2));
            else
                args.push_back(arg);
        }
    }
    return db.call(name, args);
}

frmSearcher::frmSearcher()
{
    setObjectName(QStringLiteral("frmSearcher"));
    auto *layout = new QVBoxLayout(this);
    auto *top = new QHBoxLayout;
    imgTitle = ui::make<QLabel>(this, QStringLiteral("imgTitle"));
    lblSTitle = ui::make<QLabel>(this, QStringLiteral("lblSTitle"), QStringLiteral("Products"));
    lblTitle = ui::make<QLabel>(this, QStringLiteral("lblTitle"), QStringLiteral("Products"));
    lblHospital = ui::make<QLabel>(this, QStringLiteral("lblHospital"), QStringLiteral("#Hospital#"));
    top->addWidget(imgTitle);
    auto *titles = new QVBoxLayout;
    titles->addWidget(lblHospital);
    titles->addWidget(lblTitle);
    titles->addWidget(lblSTitle);
    top->addLayout(titles, 1);
    layout->addLayout(top);

    fraDispWinFrame = ui::make<QGroupBox>(this, QStringLiteral("fraDispWinFrame"), QStringLiteral("Records List"));
    auto *frameLayout = new QVBoxLayout(fraDispWinFrame);
    grdDispWindow = ui::make<ui::ListGrid>(fraDispWinFrame, QStringLiteral("grdDispWindow"));
    grdDispWindow->setFixedRows(1);
    grdDispWindow->setFixedCols(1);
    frameLayout->addWidget(grdDispWindow);
    layout->addWidget(fraDispWinFrame, 1);

    auto *bottom = new QHBoxLayout;
    imgHelpTip = ui::make<QLabel>(this, QStringLiteral("imgHelpTip"));
    txtSearchStr = ui::make<QLineEdit>(this, QStringLiteral("txtSearchStr"));
    cmdSelect = ui::make<QPushButton>(this, QStringLiteral("cmdSelect"), QStringLiteral("&Select"));
    cmdCancel = ui::make<QPushButton>(this, QStringLiteral("cmdCancel"), QStringLiteral("&Cancel"));
    cmdSelect->setFlat(true);
    cmdCancel->setFlat(true);
    bottom->addWidget(imgHelpTip);
    bottom->addWidget(txtSearchStr, 1);
    bottom->addWidget(cmdSelect);
    bottom->addWidget(cmdCancel);
    layout->addLayout(bottom);
    resize(ui::twipsToPixels(7000), ui::twipsToPixels(5500));

    ui::onClick(cmdSelect, [this] { cmdSelect_Click(); });
    ui::onClick(cmdCancel, [this] { cmdCancel_Click(); });
    ui::onGotFocus(txtSearchStr, [this] { txtSearchStr->selectAll(); });
    // Down moves on to the grid and Enter selects at once; both scroll the grid to its current row
    // first. Without records Enter selects nothing, as there is no row to take.
    ui::onKeyDown(txtSearchStr, [this](int &key, Qt::KeyboardModifiers) {
        if (key == ui::keys::Down) {
            grdDispWindow->setTopRow(grdDispWindow->row());
            grdDispWindow->setFocus();
        } else if (key == ui::keys::Enter && hasRecords()) {
            key = 0;
            grdDispWindow->setTopRow(grdDispWindow->row());
            cmdSelect_Click();
        }
    });
    // Only typed letters are raised to capitals; a text copied in from the grid keeps its case.
    ui::onKeyPress(txtSearchStr, [](int &ascii) {
        if (ascii > 0 && QChar(ascii).isLower())
            ascii = QChar(ascii).toUpper().unicode();
    });
    connect(grdDispWindow, &ui::ListGrid::enterCell, this, [this] {
        txtSearchStr->setText(grdDispWindow->textMatrix(grdDispWindow->row(), 1));
    });
    // A double click or Enter can reach a grid without records, so both handlers check the button,
    // which LoadRecords enables only when there are some.
    connect(grdDispWindow, &ui::ListGrid::cellDblClick, this, [this] {
        if (cmdSelect->isEnabled())
            cmdSelect_Click();
    });
    ui::onKeyPress(grdDispWindow, [this](int &ascii) {
        if (ascii == ui::keys::Enter && cmdSelect->isEnabled()) {
            ascii = 0;
            cmdSelect_Click();
        }
    });
    // The window sees keys before its controls.
    txtSearchStr->installEventFilter(this);
    cmdSelect->installEventFilter(this);
    cmdCancel->installEventFilter(this);
}

// Returning true stops a key before the control sees it. Enter on a button therefore moves the
// focus on instead of pressing it, while Enter in the text box is let through to the handler that
// selects.
bool frmSearcher::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        const int ascii = ui::keyAscii(key);
        if (ascii == u'\'')
            return true; // the apostrophe is not typed
        if (ascii == ui::keys::Enter && watched != txtSearchStr) {
            focusNextChild();
            return true;
        }
    }
    return ui::Dialog::eventFilter(watched, event);
}

void frmSearcher::formLoad()
{
    // Cleared before anything else, so that a window closed by other means than Select reports no
    // choice.
    Valid = false;
    LoadRecords();
    lblHospital->setText(globals().gCompanyName);
    setWindowTitle(SearchCaption);
    lblSTitle->setText(SearchCaption);
    lblTitle->setText(SearchCaption);
    // Row 0 is the fixed heading row, so the first record is row 1.
    if (hasRecords())
        grdDispWindow->setRow(1);
    // The widths below and the selection use columns 0 to 2, so a narrower result is widened
    // first; a wider one keeps its columns.
    if (grdDispWindow->cols() < 3)
        grdDispWindow->setCols(3);
    grdDispWindow->setCol(1);
    grdDispWindow->setColWidth(0, 200);
    grdDispWindow->setColWidth(1, 4150);
    grdDispWindow->setColWidth(2, 2000);
}

void frmSearcher::LoadRecords()
{
    // Zeroed before the query, so that one that throws does not leave the count of an earlier
    // load.
    records_ = 0;
    try {
        const db::Recordset rs = runSearchQuery(globals().db(), Query, Criteria);
        records_ = rs.recordCount();
        grdDispWindow->bind(rs);
    } catch (const db::DbError &e) {
        // The picker opens empty and can only be cancelled.
        grdDispWindow->bind(db::Recordset());
        ui::msgBox(e.message(), ui::Buttons::OK | ui::Icon::Critical);
    }
    // Reached after a failed load too, which leaves the count at zero and the button disabled.
    cmdSelect->setEnabled(hasRecords());
    modTemp::SetGridColor(*grdDispWindow);
}

// Takes the current row without checking that it is a record; the handlers that call it and the
// disabled button see to that.
void frmSearcher::cmdSelect_Click()
{
    const int r = grdDispWindow->row();
    code = grdDispWindow->textMatrix(r, 2);
    Description = grdDispWindow->textMatrix(r, 1);
    Valid = true;
    close();
}

// Leaves code and Description as they were, so a caller must look at Valid before using them.
void frmSearcher::cmdCancel_Click()
{
    Valid = false;
    close();
}

} // namespace cd
