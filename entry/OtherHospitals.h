#pragma once
// The member's confinements in other hospitals on Claim Form 1 (geList):
// the grid's layout, its load by member number, the in-cell editing (the
// text editor of the name and amounts, the masked editor of the period),
// the moves from cell to cell with the rows added at the end, the period
// check, the deletion of a row and the save of the filled rows.
//
// The rows belong to the member (Medicare.tbPHICOtherHospital by member
// number and order number). The grid keeps each stored row's member in its
// hidden column 10 and its stored order in column 11. A row not stored yet
// has neither and is saved after the member's last order; a row stored
// without an order (older records) has its member alone, and the save or
// deletion that writes the member's rows first gives it the order after
// his last.
#include "entry/Grid.h"

#include <QSet>
#include <QString>
#include <optional>
#include <vector>

namespace cd::db {
class Database;
}

namespace cd::entry {

namespace otherhospital {
inline constexpr int kCols = 12;
inline constexpr int kPeriod = 1;
inline constexpr int kHospital = 2;
inline constexpr int kFirstAmount = 3;
inline constexpr int kLastAmount = 9;
inline constexpr int kMember = 10;
inline constexpr int kOrder = 11;
// The masked editor's mask and what it reads while empty.
inline const QString kPeriodMask = QStringLiteral("##/##/####-##/##/####");
inline const QString kEmptyPeriod = QStringLiteral("  /  /    -  /  /    ");
inline const QString kInvalidDateFormat = QStringLiteral("Invalid Date Format");

// Header string and widths (twips) of the grid's 12 columns.
GridLayout layout();
// A column's caption, as the header shows it ("Drugs and Medicine").
QString columnCaption(int col);
// Columns the cursor skips and no editor opens on: 0, 10, 11 (and any
// column outside the grid).
bool locked(int col);
// 1 text (the period and the name), 2 amount (columns 3 to 9), 0 the others.
int kind(int col);
// What a character typed into the editor of a column becomes: upper case in
// text columns; in amount columns only "1234567890." and control keys pass
// (0 drops the key).
int typedKey(int col, int keyAscii);
// The period check: the start date (first 10 characters of the trimmed
// cell) and the end date (last 10) are both dates a claim can hold, read by
// the rule of typed dates (fmt::typedDay), and the start is not after the
// end. The refusal names the cell by its row ("The start of the confinement
// period in row 2 cannot be before 01/01/1995."); "" for a valid period.
QString periodRefusal(const QString &period, int row);
inline bool isValidPeriod(const QString &period) { return periodRefusal(period, 1).isEmpty(); }
// The refusal of a write over the member's confinements where another save
// deleted, added, renumbered or changed them since the window listed them.
QString changedElsewhere(const QString &memberNumber);
// Delete's word where it looked up a member number typed without its
// look-up, and deleted nothing: the member stored, or none of that number.
QString lookedUpFirst(const QString &memberNumber, bool stored);
// Delete's refusal after it waited its bound for the member's
// confinements, held by a save at another workstation.
QString deletionHeld(const QString &memberNumber);
} // namespace otherhospital

class OtherHospitalGrid {
public:
    OtherHospitalGrid();

    // Rows 1 to rows() - 1 are the data rows; the current cell is grid.row,
    // grid.col.
    Grid grid;

    // The member's stored rows in their order, those stored without one
    // last (one empty data row when he has none); a fee not stored shows
    // "0".
    void load(db::Database &db, const QString &memberNumber);
    // The member whose stored rows the grid lists (as load read them), none
    // before a load.
    const QString &member() const { return member_; }
    // After a load: the rows the clerk typed in `before` and never saved
    // (a hospital name, no stored order) follow the stored ones, so that a
    // look-up keeps them; the stored rows of `before` go with the member
    // they were read for.
    void keepTyped(const OtherHospitalGrid &before);
    // Whether the current row is a stored one (its member read, its order
    // too where it has one).
    bool currentStored() const;

    // The editor the current cell takes: none on a locked column, the masked
    // period editor on column 1, the text editor on the others; and the text
    // it opens with (the empty mask for an empty period).
    enum class Editor { None, Text, Period };
    Editor editor() const;
    QString editorText() const;

    // Enter in the text editor: the text into the current cell (an amount
    // by the one reading of a typed amount, shown with two decimals), then
    // the move. An amount refused is said in words naming its column and
    // row, the cell and the move left: false.
    bool enterText(const QString &typed);
    // Enter in the period editor: the text into the period cell, then the
    // check; a valid period moves on, an invalid one is refused in words
    // naming the cell and stays (its text stays in the cell). False when
    // refused.
    bool enterPeriod(const QString &typed);
    // An arrow key (ui::keys) in either editor: moves within the data rows
    // and from column 1 to the last, without writing the editor's text.
    void arrow(int keyCode);

    // The move after a committed cell: on along the row while the row has
    // a hospital name (or from the period), else stay; past the last
    // editable column to the period of the next row when it may take the
    // cursor (CompleteRow), or of a row added at the end.
    void MoveToNextCell();
    bool CompleteRow(int row) const;
    bool CheckFormatDate(int row) const;
    // Before a save: the first row to be written (one with a hospital name)
    // whose period the clerk typed and the period check refuses, in its
    // words (periodRefusal); none where every such period passes. A period
    // as the member's stored rows hold it, and one left empty, are not the
    // clerk's typing and pass as they stand.
    std::optional<QString> refusedPeriod() const;

    // Deletes the current row. A stored row (by its member and order
    // numbers, given one first where it was stored without) goes from the
    // table with the rows after it moving up by one, in one transaction,
    // measured by the caller as the save is; a row not stored leaves the
    // table alone. The grid keeps its other rows as it shows them, typed
    // and edited ones included, the stored ones with their orders as they
    // now stand; the only data row is emptied instead. Answers whether a
    // stored row was deleted.
    bool deleteCurrent(db::Database &db, const QString &memberNumber);

    // Writes every row with a hospital name under the member number, its
    // stored order or else the orders after the member's last; rows without
    // a name are skipped and nothing is deleted. Runs in the caller's
    // transaction, which holds the member's turn and measured his rows in
    // it (otherHospitalsPart, entry/ClaimSave.h). A row of the member and
    // order that a unit without that turn wrote meanwhile, where the window
    // read none, is refused by the table's key: RecordChanged
    // (changedElsewhere), and the caller's unit writes nothing.
    void save(db::Database &db, const QString &memberNumber) const;

private:
    QString cell(int row, int col) const { return grid.textMatrix(row, col); }
    // The stored order of each of the grid's rows (none for a row not
    // stored), the member's rows stored without one first given the orders
    // after his last, in the order the grid lists them, and written again
    // whole under them. In the caller's unit, which measured the member's
    // rows in his turn: a count that differs from the grid's refuses it.
    std::vector<QString> storedOrders(db::Database &db) const;
    void addRow();
    QString member_;
    // The periods of the member's stored rows, as the load read them.
    QSet<QString> storedPeriods_;
};

} // namespace cd::entry
