#pragma once
// The editable grid of the entry and computation windows: text cells
// addressed (row, column) from 0, a fixed caption row (and column), and an
// editor in the current cell.
//
// The clerk edits a cell by typing (the first character replaces the cell's
// text), by F2 or a double click (the text is kept). Enter writes the entry
// into the cell and moves to the next field: the next cell to the right that
// the clerk may edit, then the next rows; at the last one the cursor stays.
// Tab leaves the grid. Esc drops the entry in progress.
//
// Events, in this order on Enter:
//   keyPress(13)   the entry is in its cell already (textMatrix and text()
//                  give it); a handler may set the code to 0 (nothing more
//                  happens) or write cells
//   validateCell   the cell the clerk edited is still current, text() holds
//                  its entry; raised when the clerk leaves a cell he edited
//                  (Enter, arrows, Tab, a click elsewhere, the focus going
//                  to another control)
//   cellChanged    the clerk's entry changed the cell's value
// then the move, unless a handler moved the current cell itself (setRow,
// setCol): where a handler puts the cursor, it stays.
// keyPress also comes for every typed character before it reaches the cell
// (the handler may replace it or drop it by setting 0). lookupRequest comes
// on a double click or Alt+Down in a lookup column (colStyle 1); the entry in
// progress stays in text(). cellClick comes on a click on a cell, which is
// current by then.
//
// editFinished(entry) follows every edit the grid writes into its cell.
// rowColChange comes when the clerk moves the current cell. mouseDown comes
// for every button pressed on a cell (the right one too), after the cell
// became current. When the focus goes to a control outside the grid,
// lostFocus, then validate (after the edited cell's own validateCell).
//
// Writing a cell, the current cell or the shape from code raises none of
// these events. Locked columns and rows take no typing; code still writes
// them.
#include "platform/ui/GridBase.h"

#include <set>

class QLineEdit;

namespace cd::ui {

class GridEntry : public GridBase {
    Q_OBJECT
public:
    // Input kinds of a column: text (0 or 1), amounts (2: digits, a point
    // and a leading minus), counts (3: digits only).
    enum InputType { FreeText = 0, Text = 1, Number = 2, Count = 3 };
    // Column style 1: the column's cells offer a lookup.
    enum ColumnStyle { Plain = 0, Lookup = 1 };

    explicit GridEntry(QWidget *parent = nullptr);

    // Display settings of the original control that change nothing the
    // windows rely on; kept so that the windows can set them.
    void setDisplayStyle(int style) { displayStyle_ = style; }
    int displayStyle() const { return displayStyle_; }
    void setEditStyle(int style) { editStyle_ = style; }
    int editStyle() const { return editStyle_; }
    void setStyleFlag(bool flag) { styleFlag_ = flag; }
    bool styleFlag() const { return styleFlag_; }
    // 0 none, 1 horizontal, 2 vertical, 3 both.
    void setScrollBars(int bars);
    int scrollBars() const { return scrollBars_; }

    void setColLocked(int col, bool locked);
    bool colLocked(int col) const;
    void setRowLocked(int row, bool locked);
    bool rowLocked(int row) const;
    void setColInputType(int col, int kind);
    int colInputType(int col) const;
    // The longest entry in characters; 0 for no limit.
    void setColMaxLength(int col, int length);
    int colMaxLength(int col) const;
    void setColStyle(int col, int style);
    int colStyle(int col) const;

    // Cell (totalRow, targetCol) shows the total of column `col` over the
    // rows between the fixed rows and totalRow, each cell read as the number
    // it starts with (an empty cell or text as 0), written with two decimals.
    void sumColumn(int col, int totalRow, int targetCol);

    // The text of the current cell; while the clerk edits it, the entry.
    // Setting it while an edit is in progress replaces the entry.
    QString text() const;
    void setText(const QString &text);
    void setTextMatrix(int row, int col, const QString &text) override;

    bool isEditing() const { return editing_; }
    // Ends an edit in progress, writing the entry into its cell, without events.
    void endEdit();
    // Removes a row below the fixed ones; the last such row is emptied instead.
    void deleteRow(int row);

    // Whether the clerk may type into the cell.
    bool isCellEditable(int row, int col) const;

    // Position and size of the current cell relative to the grid, in twips.
    int cellLeft() const;
    int cellTop() const;
    int cellWidth() const;
    int cellHeight() const;
    // Where a cell lies relative to the grid, in pixels; empty when hidden.
    QRect cellRect(int row, int col) const;

signals:
    void keyPress(int &keyAscii);
    void keyDown(int &keyCode, Qt::KeyboardModifiers shift);
    void validateCell();
    void lookupRequest();
    void cellClick();
    void cellChanged();
    void editFinished(const QString &entry);
    void rowColChange();
    void mouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y);
    void lostFocus();
    void validate();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void scrollContentsBy(int dx, int dy) override;
    void updateGeometries() override;
    void shapeChanging() override;
    void currentMoved(bool byUser) override;

private:
    bool handleKey(QKeyEvent *event, bool fromEditor);
    void beginEdit(const QString &initial, bool keepText);
    void commitEdit();
    void cancelEdit();
    void leaveCell();
    bool leaveBeforeMove();
    void moveToNextField();
    void placeEditor();
    void focusLeaving();
    QRect currentCellRect() const;
    template <class T>
    T columnSetting(const std::vector<T> &values, int col, T def) const;
    template <class T>
    void setColumnSetting(std::vector<T> &values, int col, T value, T def);

    QLineEdit *editor_;
    bool editing_ = false;
    int editRow_ = 0;
    int editCol_ = 0;
    // The clerk edited the current cell since it became current.
    bool dirty_ = false;
    bool changed_ = false;
    bool movedByCode_ = false;
    int pressRow_ = -1;
    int pressCol_ = -1;

    std::vector<int> colLocked_;
    std::vector<int> inputType_;
    std::vector<int> maxLength_;
    std::vector<int> colStyle_;
    std::set<int> lockedRows_;
    int displayStyle_ = 0;
    int editStyle_ = 0;
    bool styleFlag_ = false;
    int scrollBars_ = 3;
};

} // namespace cd::ui
