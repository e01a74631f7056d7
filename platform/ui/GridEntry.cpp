/*
 * Handles the cursor and the in-place editor of a text grid: keys, clicks and focus changes become
 * edits, moves and signals, while the cell texts stay in the model. One line edit, a child of the
 * viewport, is laid over the cell being edited; editing_, editRow_ and editCol_ say whether and
 * where. Keys come to handleKey from the grid itself or through the event filter on the editor.
 * When the clerk leaves a cell, the entry is written first, then leaveCell raises the signals that
 * dirty_ and changed_ call for, then the cursor moves. Signal handlers may move the cursor or
 * delete the grid, which movedByCode_ and the QPointer checks are there to notice.
 */
#include "platform/ui/GridEntry.h"

#include "platform/num/Currency.h"
#include "platform/ui/Events.h"

#include <QApplication>
#include <QFocusEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QRegularExpressionValidator>

namespace cd::ui {

namespace {

// The number a cell starts with: blanks, a sign, digits and one point; text
// that starts otherwise reads as 0.
double leadingNumber(const QString &text)
{
    // For " -12.5 kg" the scan skips the blank and takes "-12.5"; "1.2.3" stops at the second
    // point and reads 1.2.
    qsizetype i = 0;
    while (i < text.size() && text[i].isSpace())
        ++i;
    const qsizetype start = i;
    if (i < text.size() && (text[i] == u'-' || text[i] == u'+'))
        ++i;
    bool point = false;
    while (i < text.size() && (text[i].isDigit() || (text[i] == u'.' && !point))) {
        if (text[i] == u'.')
            point = true;
        ++i;
    }
    // The conversion fails for a piece without digits, such as "", "-" or ".", and the cell then
    // counts as 0.
    bool ok = false;
    const double value = text.mid(start, i - start).toDouble(&ok);
    return ok ? value : 0.0;
}

// Focus lost to a popup or to another window comes back, so an entry in progress is left open
// then.
bool leavesWidget(Qt::FocusReason reason)
{
    return reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason;
}

// The cell editor. The grid sees its keys first (an event filter); a key it
// leaves to the editor that the editor has no use for goes on to the
// window, past the grid, which has handled it once already.
class CellEditor : public QLineEdit {
public:
    // As a child of the viewport the editor shares the coordinates of visualRect and is deleted
    // with the viewport; the grid is kept apart for passing keys on.
    CellEditor(QWidget *viewport, QWidget *grid) : QLineEdit(viewport), grid_(grid) {}

protected:
    void keyPressEvent(QKeyEvent *event) override
    {
        QLineEdit::keyPressEvent(event);
        if (event->isAccepted())
            return;
        if (QWidget *above = grid_->parentWidget())
            QCoreApplication::sendEvent(above, event); // and up from there
        // Left ignored, the event would climb through the viewport to the grid, whose
        // keyPressEvent sends keys back to the editor during an edit, so the key would go round in
        // a loop.
        event->accept(); // never back to the grid

    }

private:
    QWidget *grid_;
};

} // namespace

GridEntry::GridEntry(QWidget *parent) : GridBase(parent), editor_(new CellEditor(viewport(), this))
{
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setSelectionMode(QAbstractItemView::SingleSelection);
    // Qt's own delegate editors are not opened by any trigger; beginEdit is the way into a cell
    // here.
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setTabKeyNavigation(false);
    editor_->setObjectName(QStringLiteral("cellEditor"));
    editor_->setProperty("cdCellEditor", true);
    editor_->setFrame(false);
    editor_->hide();
    editor_->installEventFilter(this);
    // The model's flags() asks the same rule that beginEdit applies, so the two cannot disagree.
    model_->setEditable([this](int row, int col) { return isCellEditable(row, col); });
}

// The vectors reach only as far as the highest column set so far. With only column 2 set the size
// is 3, and column 5 reads as the default. A column outside the grid throws GridError.
template <class T>
T GridEntry::columnSetting(const std::vector<T> &values, int col, T def) const
{
    model_->checkCell(0, col);
    return static_cast<std::size_t>(col) < values.size() ? values[static_cast<std::size_t>(col)] : def;
}

template <class T>
void GridEntry::setColumnSetting(std::vector<T> &values, int col, T value, T def)
{
    model_->checkCell(0, col);
    // The gap is filled with the default: setting column 4 in an empty vector makes five entries,
    // of which 0 to 3 hold the default.
    if (values.size() <= static_cast<std::size_t>(col))
        values.resize(static_cast<std::size_t>(col) + 1, def);
    values[static_cast<std::size_t>(col)] = value;
}

void GridEntry::setScrollBars(int bars)
{
    scrollBars_ = bars;
    setHorizontalScrollBarPolicy((bars & 1) ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy((bars & 2) ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
}

void GridEntry::setColLocked(int col, bool locked) { setColumnSetting(colLocked_, col, locked ? 1 : 0, 0); }
bool GridEntry::colLocked(int col) const { return columnSetting(colLocked_, col, 0) != 0; }

// Locks are kept by row number, so deleteRow has to renumber them when rows move up.
void GridEntry::setRowLocked(int row, bool locked)
{
    model_->checkCell(row, 0);
    if (locked)
        lockedRows_.insert(row);
    else
        lockedRows_.erase(row);
}

bool GridEntry::rowLocked(int row) const
{
    model_->checkCell(row, 0);
    return lockedRows_.count(row) > 0;
}

void GridEntry::setColInputType(int col, int kind) { setColumnSetting(inputType_, col, kind, 0); }
int GridEntry::colInputType(int col) const { return columnSetting(inputType_, col, 0); }
void GridEntry::setColMaxLength(int col, int length) { setColumnSetting(maxLength_, col, std::max(length, 0), 0); }
int GridEntry::colMaxLength(int col) const { return columnSetting(maxLength_, col, 0); }
void GridEntry::setColStyle(int col, int style) { setColumnSetting(colStyle_, col, style, 0); }
int GridEntry::colStyle(int col) const { return columnSetting(colStyle_, col, 0); }

bool GridEntry::isCellEditable(int row, int col) const
{
    // The range is tested first because colLocked and rowLocked throw for a cell outside the grid,
    // while this method just answers false.
    if (row < fixedRows() || col < fixedCols() || row >= rows() || col >= cols())
        return false;
    // A column of width 0 is hidden and takes no entry, so moveToNextField passes over it too.
    return !colLocked(col) && !rowLocked(row) && colWidth(col) > 0;
}

// Reads the texts in the model, so an entry still in the editor is not counted until it is
// written. With one fixed row and totalRow 4, rows 1 to 3 holding "12.50", "abc" and "7" give
// "19.50".
void GridEntry::sumColumn(int col, int totalRow, int targetCol)
{
    model_->checkCell(totalRow, col);
    model_->checkCell(totalRow, targetCol);
    num::Currency total;
    // The loop stops before totalRow, so an earlier total in the same column is not added to the
    // new one.
    for (int r = fixedRows(); r < totalRow; ++r)
        total += num::Currency::fromDouble(leadingNumber(model_->text(r, col)));
    model_->setText(totalRow, targetCol, QString::number(total.toDouble(), 'f', 2));
}

QString GridEntry::text() const
{
    if (editing_)
        return editor_->text();
    return model_->text(row(), col());
}

void GridEntry::setText(const QString &text)
{
    if (editing_) {
        editor_->setText(text);
        return;
    }
    model_->setText(row(), col(), text);
}

void GridEntry::setTextMatrix(int row, int col, const QString &text)
{
    GridBase::setTextMatrix(row, col, text);
    // The open editor must follow the cell, or the next commitEdit would write the older entry
    // over the text set here.
    if (editing_ && row == editRow_ && col == editCol_)
        editor_->setText(text);
}

void GridEntry::endEdit()
{
    if (!editing_)
        return;
    // commitEdit raises editFinished and sets the flags; clearing them afterwards keeps a later
    // leaveCell from raising validateCell and cellChanged for this entry.
    commitEdit();
    dirty_ = false;
    changed_ = false;
}

void GridEntry::deleteRow(int row)
{
    const int before = rows();
    // Any edit is dropped before the rows move, since editRow_ could name a different row
    // afterwards.
    shapeChanging();
    model_->removeRow(row);
    // When removeRow only emptied the last row the count is unchanged, and the locks stay as they
    // are.
    if (rows() < before) {
        std::set<int> shifted;
        // The deleted row's own lock goes and those below move up by one: locks {2, 5} become {2,
        // 4} when row 3 is deleted.
        for (int r : lockedRows_)
            if (r != row)
                shifted.insert(r > row ? r - 1 : r);
        lockedRows_ = std::move(shifted);
    }
    reapplyShape();
}

// The entry is dropped, not written, because its cell may not exist or may lie elsewhere in the
// new shape.
void GridEntry::shapeChanging()
{
    if (editing_)
        cancelEdit();
    dirty_ = false;
    changed_ = false;
}

// A move by the clerk has gone through leaveCell in the key and mouse paths, so it only needs the
// signal. A move from code is noted in movedByCode_, which those paths read after their signals to
// see whether a handler placed the cursor.
void GridEntry::currentMoved(bool byUser)
{
    if (byUser) {
        emit rowColChange();
        return;
    }
    // A move from code: an entry in progress is kept without events, and the
    // new cell starts unedited.
    movedByCode_ = true;
    // The cursor already stands on the new cell here; endEdit writes to editRow_ and editCol_,
    // which still name the cell the entry was typed in.
    if (editing_ && (row() != editRow_ || col() != editCol_))
        endEdit();
    dirty_ = false;
    changed_ = false;
}

QRect GridEntry::currentCellRect() const { return cellRect(row(), col()); }

QRect GridEntry::cellRect(int row, int col) const
{
    const QModelIndex index = model_->viewIndex(row, col);
    if (!index.isValid())
        return {};
    // visualRect counts from the viewport's corner; adding the viewport's position makes it
    // relative to the grid. With the viewport at (1, 21), a cell at its corner lies at (1, 21).
    return visualRect(index).translated(viewport()->geometry().topLeft());
}

int GridEntry::cellLeft() const { return pixelsToTwips(currentCellRect().left(), this); }
int GridEntry::cellTop() const { return pixelsToTwips(currentCellRect().top(), this); }
int GridEntry::cellWidth() const { return pixelsToTwips(currentCellRect().width(), this); }
int GridEntry::cellHeight() const { return pixelsToTwips(currentCellRect().height(), this); }

// Opens the editor on the current cell, or does nothing when an edit is running or the cell takes
// no typing. Callers pass an empty text when the first character replaces the cell, and the cell's
// text when it is to be kept.
void GridEntry::beginEdit(const QString &initial, bool keepText)
{
    if (editing_ || !isCellEditable(row(), col()))
        return;
    const QModelIndex index = model_->viewIndex(row(), col());
    scrollTo(index);
    editRow_ = row();
    editCol_ = col();
    const int length = colMaxLength(editCol_);
    // The editor serves every column, so the limit of the previous one must be overwritten; 32767
    // is QLineEdit's default length and stands for no limit.
    editor_->setMaxLength(length > 0 ? length : 32767);
    // Every part of the pattern is optional because it must also accept half-typed entries: "",
    // "-", "12." and ".5" all pass.
    static const QRegularExpression amount(QStringLiteral("-?[0-9]*\\.?[0-9]*"));
    static const QRegularExpression count(QStringLiteral("[0-9]*"));
    switch (colInputType(editCol_)) {
    case Number: editor_->setValidator(new QRegularExpressionValidator(amount, editor_)); break;
    case Count: editor_->setValidator(new QRegularExpressionValidator(count, editor_)); break;
    default: editor_->setValidator(nullptr); break;
    }
    switch (colAlignment(editCol_)) {
    case Alignment::Right: editor_->setAlignment(Qt::AlignRight | Qt::AlignVCenter); break;
    case Alignment::Center: editor_->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter); break;
    default: editor_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter); break;
    }
    editor_->setText(initial);
    // Set before placeEditor, which does nothing outside an edit, and before setFocus, so that
    // focusOutEvent does not take the step into the editor for leaving the grid.
    editing_ = true;
    placeEditor();
    editor_->show();
    editor_->setFocus(Qt::OtherFocusReason);
    if (keepText)
        editor_->end(false);
}

void GridEntry::commitEdit()
{
    if (!editing_)
        return;
    // Cleared before the focus moves and the editor hides; otherwise the editor's FocusOut would
    // reach focusLeaving in the middle of the commit.
    editing_ = false;
    const QString entry = editor_->text();
    const QString before = model_->text(editRow_, editCol_);
    // The grid takes the focus while the editor is still visible, because Qt passes the focus of a
    // widget being hidden on to some other widget.
    if (editor_->hasFocus() || QApplication::focusWidget() == editor_)
        setFocus(Qt::OtherFocusReason);
    editor_->hide();
    editor_->setValidator(nullptr);
    model_->setText(editRow_, editCol_, entry);
    // Any written entry makes the cell dirty, but only a different text makes it changed: typing
    // "10" over "10" leads to validateCell without cellChanged.
    dirty_ = true;
    if (entry != before)
        changed_ = true;
    emit editFinished(entry);
}

// Closes the editor like commitEdit but leaves the cell and both flags alone, so an earlier change
// to the same cell still raises its signals when the clerk leaves.
void GridEntry::cancelEdit()
{
    if (!editing_)
        return;
    editing_ = false;
    if (editor_->hasFocus() || QApplication::focusWidget() == editor_)
        setFocus(Qt::OtherFocusReason);
    editor_->hide();
    editor_->setValidator(nullptr);
}

// Runs when an edit begins and after each scroll or layout change, so the editor stays on its
// cell.
void GridEntry::placeEditor()
{
    if (!editing_)
        return;
    const QModelIndex index = model_->viewIndex(editRow_, editCol_);
    editor_->setGeometry(index.isValid() ? visualRect(index) : QRect());
}

void GridEntry::scrollContentsBy(int dx, int dy)
{
    GridBase::scrollContentsBy(dx, dy);
    placeEditor();
}

void GridEntry::updateGeometries()
{
    GridBase::updateGeometries();
    placeEditor();
}

void GridEntry::leaveCell()
{
    QPointer<GridEntry> self(this);
    if (editing_)
        commitEdit();
    if (!dirty_)
        return;
    // Cleared before the signal, so a handler that leads back into leaveCell does not raise
    // validateCell a second time.
    dirty_ = false;
    emit validateCell();
    if (!self)
        return;
    // Read only after validateCell: a handler that moved the cursor from code has cleared the flag
    // through currentMoved, and cellChanged is then not raised.
    if (changed_) {
        changed_ = false;
        emit cellChanged();
    }
}

// Leaves the current cell before the user moves off it; false when a handler
// moved the cursor itself.
bool GridEntry::leaveBeforeMove()
{
    QPointer<GridEntry> self(this);
    movedByCode_ = false;
    leaveCell();
    // self is tested first, since movedByCode_ may not be read once a handler has deleted the
    // grid.
    return self && !movedByCode_;
}

// Searches right in the current row, then from the first unfixed column of each later row. With
// four columns, one of them fixed, the search from (1, 3) goes on at (2, 1). Without an editable
// cell ahead the cursor stays and no signal comes.
void GridEntry::moveToNextField()
{
    int r = row();
    int c = col() + 1;
    for (; r < rows(); ++r, c = fixedCols()) {
        for (; c < cols(); ++c) {
            if (isCellEditable(r, c)) {
                moveCurrent(r, c);
                // The grid's own move must not pass for one made by a handler.
                movedByCode_ = false;
                emit rowColChange();
                scrollTo(model_->viewIndex(r, c));
                return;
            }
        }
    }
}

// Returns true when the key is used up. On false the event filter lets the editor have the key,
// and keyPressEvent lets it go on to the window. keyDown comes first, then keyPress, then the
// grid's own action.
bool GridEntry::handleKey(QKeyEvent *event, bool fromEditor)
{
    QPointer<GridEntry> self(this);
    int code = keyCode(event);
    if (code != 0) {
        emit keyDown(code, event->modifiers());
        if (!self || code == 0)
            return true;
    }
    const bool hereIsData = row() >= fixedRows() && col() >= fixedCols();
    // Tested ahead of the plain Down key below; in a column without lookup the key is used up as
    // well and the cursor stays.
    if (event->key() == Qt::Key_Down && (event->modifiers() & Qt::AltModifier)) {
        if (hereIsData && colStyle(col()) == Lookup)
            emit lookupRequest();
        return true;
    }
    const int ascii = keyAscii(event);
    if (ascii == keys::Enter) {
        if (editing_)
            commitEdit();
        int key = keys::Enter;
        // Cleared before keyPress, not just before leaveCell, so that a cursor placed by the
        // keyPress handler also prevents the move to the next field.
        movedByCode_ = false;
        emit keyPress(key);
        if (!self || key != keys::Enter)
            return true;
        leaveCell();
        if (self && !movedByCode_)
            moveToNextField();
        return true;
    }
    if (ascii == keys::Escape) {
        int key = keys::Escape;
        emit keyPress(key);
        if (!self || key == 0)
            return true;
        if (editing_) {
            cancelEdit();
            return true;
        }
        // With no entry to drop, Esc is left to the window.
        return false;
    }
    if (ascii != 0) {
        int key = ascii;
        emit keyPress(key);
        if (!self || key == 0)
            return true;
        if (!editing_) {
            if (!isCellEditable(row(), col()))
                return true;
            // Backspace keeps the cell's text and takes off its last character, so "125" opens as
            // "12"; any other character starts from an empty entry.
            if (key == keys::Backspace) {
                beginEdit(model_->text(row(), col()), true);
                editor_->backspace();
            } else {
                beginEdit(QString(), false);
                editor_->insert(QString(QChar(key)));
            }
            return true;
        }
        // The editor would type the original key, so a replaced one is inserted here and the event
        // is used up: 97 changed to 65 enters "A" in place of "a".
        if (key != ascii) {
            if (key == keys::Backspace)
                editor_->backspace();
            else
                editor_->insert(QString(QChar(key)));
            return true;
        }
        return false; // the editor types it
    }

    switch (event->key()) {
    case Qt::Key_F2:
        if (!editing_)
            beginEdit(model_->text(row(), col()), true);
        return true;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        // leaveCell runs before the focus moves; when focusLeaving calls it again dirty_ is
        // already cleared, so validateCell does not come twice.
        if (fromEditor) {
            // Leave the grid as Tab leaves any field.
            leaveCell();
            if (self)
                focusNextPrevChild(event->key() == Qt::Key_Tab && !(event->modifiers() & Qt::ShiftModifier));
            return true;
        }
        return false;
    case Qt::Key_Delete:
        // During an edit the editor deletes a character. Otherwise the cell is emptied at once,
        // and both flags are set so that validateCell and cellChanged follow when the clerk
        // leaves.
        if (editing_)
            return false;
        if (isCellEditable(row(), col()) && !model_->text(row(), col()).isEmpty()) {
            model_->setText(row(), col(), QString());
            dirty_ = true;
            changed_ = true;
        }
        return true;
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Home:
    case Qt::Key_End:
        if (editing_)
            return false; // moves within the entry
        [[fallthrough]];
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown: {
        int r = row();
        int c = col();
        // One row of the old page stays in view: 200 pixels with rows of 20 give 10 - 1 = 9. The
        // inner limit prevents division by a height of 0, the outer one keeps the step at least 1.
        const int page = std::max(1, viewport()->height() / std::max(1, rowHeight(0)) - 1);
        auto shownCol = [this](int from, int step) {
            for (int k = from; k >= fixedCols() && k < cols(); k += step)
                if (colWidth(k) > 0)
                    return k;
            return -1;
        };
        // A target of -1 means there is nowhere to go. The page keys stop at the first or last row
        // instead: from row 15 of 20, a page of 9 leads to row 19.
        switch (event->key()) {
        case Qt::Key_Left: c = shownCol(c - 1, -1); break;
        case Qt::Key_Right: c = shownCol(c + 1, 1); break;
        case Qt::Key_Home: c = shownCol(fixedCols(), 1); break;
        case Qt::Key_End: c = shownCol(cols() - 1, -1); break;
        case Qt::Key_Up: r = r - 1 >= fixedRows() ? r - 1 : -1; break;
        case Qt::Key_Down: r = r + 1 < rows() ? r + 1 : -1; break;
        case Qt::Key_PageUp: r = std::max(fixedRows(), r - page); break;
        case Qt::Key_PageDown: r = std::min(rows() - 1, r + page); break;
        default: break;
        }
        // Checked before leaving the cell, so a key that leads nowhere, such as Down on the last
        // row, keeps the entry open.
        if (r < 0 || c < 0 || (r == row() && c == col()))
            return true;
        if (!leaveBeforeMove())
            return true;
        moveCurrent(r, c);
        movedByCode_ = false;
        emit rowColChange();
        scrollTo(model_->viewIndex(r, c));
        return true;
    }
    default:
        return false;
    }
}

void GridEntry::keyPressEvent(QKeyEvent *event)
{
    // The event reaches the editor through the event filter, so handleKey still sees it, with
    // fromEditor set.
    if (editing_) {
        // Keys sent to the grid during an edit belong to the entry.
        QCoreApplication::sendEvent(editor_, event);
        return;
    }
    if (handleKey(event, false)) {
        event->accept();
        return;
    }
    // Esc and the keys the grid has no use for go on to the window.
    event->ignore();
}

bool GridEntry::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != editor_)
        return GridBase::eventFilter(watched, event);
    if (event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        if (handleKey(key, true)) {
            key->accept();
            return true;
        }
        return false;
    }
    if (event->type() == QEvent::FocusOut && editing_) {
        if (leavesWidget(static_cast<QFocusEvent *>(event)->reason()))
            focusLeaving();
    }
    return false;
}

void GridEntry::focusLeaving()
{
    QWidget *next = QApplication::focusWidget();
    // A step between the grid and its editor is not leaving; having no next focus widget at all
    // is.
    if (next && (next == this || isAncestorOf(next)))
        return;
    QPointer<GridEntry> self(this);
    leaveCell();
    if (!self)
        return;
    emit lostFocus();
    if (self)
        emit validate();
}

void GridEntry::focusOutEvent(QFocusEvent *event)
{
    GridBase::focusOutEvent(event);
    // While an edit runs the editor holds the focus, and its loss is handled in eventFilter.
    if (!editing_ && leavesWidget(event->reason()))
        focusLeaving();
}

void GridEntry::mousePressEvent(QMouseEvent *event)
{
    // Forgets the last press first, so a release after a press on a fixed cell or empty space
    // finds no cell to click.
    pressRow_ = pressCol_ = -1;
    const QModelIndex index = indexAt(event->position().toPoint());
    if (!index.isValid()) {
        GridBase::mousePressEvent(event);
        return;
    }
    // Any button moves the cursor (the right one opens the windows' menus
    // on the cell it points at); only the left one clicks.
    event->accept();
    const int r = model_->gridRow(index);
    const int c = index.column();
    if (r < fixedRows() || c < fixedCols())
        return; // fixed cells never take the cursor
    if (r != row() || c != col()) {
        if (!leaveBeforeMove())
            return;
        moveCurrent(r, c);
        movedByCode_ = false;
        emit rowColChange();
    }
    if (event->button() == Qt::LeftButton) {
        pressRow_ = r;
        pressCol_ = c;
    }
    if (!editing_)
        setFocus(Qt::MouseFocusReason);
    // The signal carries twips from the viewport's corner: at 96 dots per inch and a font factor
    // of 1, pixel 40 becomes 600.
    const QPoint at = event->position().toPoint();
    emit mouseDown(event->button(), event->modifiers(), pixelsToTwips(at.x(), this), pixelsToTwips(at.y(), this));
}

void GridEntry::mouseReleaseEvent(QMouseEvent *event)
{
    const QModelIndex index = indexAt(event->position().toPoint());
    if (event->button() != Qt::LeftButton || !index.isValid()) {
        GridBase::mouseReleaseEvent(event);
        return;
    }
    event->accept();
    // A click needs press and release on the same cell, which must still be current; a handler
    // that moved the cursor in between cancels it.
    if (model_->gridRow(index) == pressRow_ && index.column() == pressCol_ && pressRow_ == row() && pressCol_ == col())
        emit cellClick();
    pressRow_ = pressCol_ = -1;
}

void GridEntry::mouseDoubleClickEvent(QMouseEvent *event)
{
    const QModelIndex index = indexAt(event->position().toPoint());
    if (event->button() != Qt::LeftButton || !index.isValid()) {
        GridBase::mouseDoubleClickEvent(event);
        return;
    }
    event->accept();
    const int r = model_->gridRow(index);
    const int c = index.column();
    // The first press of the double click normally made the cell current; if not, as with a fixed
    // cell, nothing opens.
    if (r != row() || c != col())
        return;
    if (colStyle(c) == Lookup) {
        emit lookupRequest();
        return;
    }
    beginEdit(model_->text(r, c), true);
}

} // namespace cd::ui
