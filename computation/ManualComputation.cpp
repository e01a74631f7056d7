/*
 * Lets a clerk divide a claim's package amount by hand over its charge items, one revenue centre
 * at a time. Loading lists the centres, settles a changed package and shows the first centre's
 * items; typing then changes only the grid until Enter, Save or Exit stores it in
 * Medicare.Medic_DumpCompensable. The save paths hold a raised allocation to the package amount,
 * read from its label. Each write opens a ClaimUnit, checks the record mark noted at loading,
 * writes, and commits through the mark, in that order.
 */
#include "computation/ManualComputation.h"

#include "common/SaveTurns.h"
#include "common/AmountLookups.h"
#include "common/Globals.h"
#include "platform/components/PackageKey.h"
#include "platform/fmt/Format.h"
#include "platform/num/Centavos.h"
#include "platform/num/Rounding.h"
#include "platform/prompt/Prompt.h"

#include <qnamespace.h>

namespace cd::computation {

using namespace manual;

namespace {

const QString kMask = QStringLiteral("#######0.00");

QString masked(double value) { return fmt::formatNumber(value, kMask); }

double cents(double value) { return num::roundHalfEven(value, 2); }

// Text that cannot be read as a flag counts as false.
bool truth(const QString &text)
{
    const std::optional<bool> flag = fmt::readFlag(text.trimmed());
    return flag && *flag;
}

QString employeeCode() { return globals().gUser ? globals().gUser->employeecode : QString(); }

// One allocation: the claim, revenue centre, item and location.
const QString kKey = QStringLiteral("IDNum = ? AND RevenueID = ? AND Code = ? AND COALESCE(LocationID, '') = ?");

} // namespace

// A callback, when set, decides alone. Without one the action passes only while user verification
// is switched off.
bool ManualComputation::approved(const QString &remarks) const
{
    if (approve)
        return approve(remarks);
    return !globals().isAllowUserVerification;
}

// Empty for the caption row or a row outside the list; loadItems then shows no items.
QString ManualComputation::selectedRevenue() const
{
    return revenueRow_ >= 1 && revenueRow_ < grdRevenueCenters.rows() ? grdRevenueCenters.text(revenueRow_, 0).trimmed()
                                                                      : QString();
}

void ManualComputation::Form_Load()
{
    const QString key = IdNum.trimmed();
    // The mark must be set up before loadPackage, which may already delete under it.
    mark_ = RecordMark::ofClaim(key);
    mark_.note(db_, allocationsPart());
    mark_.note(db_, {QStringLiteral("Medicare.tbMedSOA"), {QStringLiteral("*")}, QStringLiteral("IDNum = ?"), {key}});
    db::Recordset centres;
    // Package key 1 stands for no package. Any other lists the centres of the claim's charges,
    // calling the procedure before medic_dumptable is read. Exam items flagged '4' are left out
    // for position N only, and a centre without an LGRP value counts as blank, so it stays in the
    // list.
    if (packages::key(PackageID) != u"1") {
        db_.call(QStringLiteral("Medicare..Medic_LoadDumpTable"), {key});
        centres = db_.query(QStringLiteral(
            "SELECT a.RevenueID, MAX(b.ItemName) AS ItemName FROM Medicare.medic_dumptable a "
            "LEFT JOIN Build_File.tbcoRevenueCode b ON a.RevenueID = b.RevenueID WHERE a.idnum = ? "
            "AND (a.Position IN ('1', '2', '3', '4') OR (a.Position = 'N' AND a.Code NOT IN "
            "(SELECT h.ItemID FROM Billing.tbBillExamListing h WHERE h.ItemID = a.Code AND h.RevenueID = a.RevenueID "
            "AND h.NM_Kelmundo = '4'))) "
            "AND a.RevenueID IN (SELECT RevenueID FROM Build_File.tbcoRevenueCode "
            "WHERE COALESCE(LGRP, '') NOT IN ('D', 'S', 'L', 'F')) "
            "AND a.RevenueID NOT IN ('AA', 'BB', 'TB', 'RA') GROUP BY a.RevenueID ORDER BY MAX(b.ItemName), a.RevenueID"),
            {key});
    } else {
        // Without a package only the centres already allocated.
        centres = db_.query(QStringLiteral(
            "SELECT a.RevenueID, MAX(b.ItemName) AS ItemName FROM Medicare.Medic_DumpCompensable a "
            "LEFT JOIN Build_File.tbcoRevenueCode b ON a.RevenueID = b.RevenueID "
            "WHERE a.IDNum = ? AND a.RevenueID <> 'RA' GROUP BY a.RevenueID ORDER BY MAX(b.ItemName), a.RevenueID"),
            {key});
    }
    grdRevenueCenters = CellGrid(1, 2);
    grdRevenueCenters.formatString = QStringLiteral("Code|Revenue Center") + QString(32, u' ');
    grdRevenueCenters.setText(0, 0, QStringLiteral("Code"));
    grdRevenueCenters.setText(0, 1, QStringLiteral("Revenue Center"));
    grdRevenueCenters.setRows(centres.recordCount() + 1);
    for (int r = 0; r < centres.recordCount(); ++r) {
        grdRevenueCenters.setText(r + 1, 0, db::Recordset::toText(centres.valueAt(r, 0)));
        grdRevenueCenters.setText(r + 1, 1, db::Recordset::toText(centres.valueAt(r, 1)));
    }
    loadPackage();
    // With no centre listed, row 0 is chosen, which selects no revenue centre and empties the item
    // list.
    grdRevenueCenters_Click(grdRevenueCenters.rows() > 1 ? 1 : 0);
    editorVisible = false;
    lblSeniorVisible = modTemp::GetBilledCFAmount(db_, key) > 0;
}

// A missing stored PackageID is read as '1', and a claim with no tbMedActual row raises no
// question. Answering No keeps the allocations and shows the stored package's name, while
// PackageID and PackageAmount stay those of the computation.
void ManualComputation::loadPackage()
{
    const db::Recordset rs = db_.query(
        QStringLiteral("SELECT COALESCE(a.PackageID, '1') AS PackageID, COALESCE(b.Package, '') AS Package "
                       "FROM Medicare.tbMedActual a LEFT JOIN ") +
            packages::packageNamedBy(QStringLiteral("b"), QStringLiteral("a.PackageID")) +
            QStringLiteral(" WHERE a.IDNum = ?"),
        {IdNum.trimmed()});
    lblPackageName = Package;
    // The package stored and the one the computation took are one however
    // either pads its ID.
    if (!rs.isEmpty() && packages::key(rs.text(QStringLiteral("PackageID"))) != packages::key(PackageID)) {
        if (ui::msgBox(QStringLiteral("The type of package has been changed. Do you want to delete previous allocations?"),
                       ui::Buttons::YesNo | ui::Icon::Question) == ui::Answer::Yes) {
            // The check stands inside the unit and ahead of the deletion, so nothing is removed
            // before the claim is compared with what the window loaded.
            ClaimUnit t(db_, IdNum);
            mark_.ensureUnchanged(db_);
            modTemp::DeleteSOA(db_, IdNum.trimmed());
            mark_.commit(db_, t);
        } else {
            lblPackageName = rs.text(QStringLiteral("Package"));
        }
    }
    // More than display: limit() reads the package amount back from this label, so it must be
    // filled before any save.
    lblPackageAmount = fmt::numberText(PackageAmount);
    showAllocatableAmount();
}

void ManualComputation::showAllocatableAmount()
{
    const double allocated =
        db_.scalar(QStringLiteral("SELECT COALESCE(SUM(amount), 0) FROM Medicare.Medic_DumpCompensable WHERE IDNum = ?"),
                   {IdNum.trimmed()})
            .toDouble();
    lblAllocatableAmount = masked(PackageAmount - allocated);
}

// The items are loaded again from the database, so amounts typed for the previous centre but not
// saved are not carried over.
void ManualComputation::grdRevenueCenters_Click(int row)
{
    revenueRow_ = row;
    editorVisible = false;
    loadItems(selectedRevenue());
    showTotal();
}

RecordPart ManualComputation::allocationsPart() const
{
    return {QStringLiteral("Medicare.Medic_DumpCompensable"), {QStringLiteral("*")}, QStringLiteral("IDNum = ?"),
            {IdNum.trimmed()}};
}

// Rebuilds the item list for one centre. The record set's fields go into the grid by position, so
// the procedure's column order must match the column constants. seniorMarks is kept as long as the
// grid, caption row included, so that a grid row indexes it directly.
void ManualComputation::loadItems(const QString &revenue)
{
    // The allocations as the window shows them again, with the amount left.
    if (!mark_.isEmpty())
        mark_.note(db_, allocationsPart());
    CellGrid &g = grdManualAllocation;
    g = CellGrid(1, kCols);
    g.formatString = QStringLiteral("  |Code   |Description") + QString(71, u' ') + QStringLiteral("|PHIC Amount") +
                     QString(10, u' ') + QStringLiteral("|Amount") + QString(13, u' ') +
                     QStringLiteral("|Location ID|temp | issenior| InitialSenior");
    const QStringList captions = g.captions();
    for (int c = 0; c < kCols; ++c)
        g.setText(0, c, captions.value(c).trimmed());
    // Location, gross amount and the two senior flags get zero width but are still needed: the
    // location is part of the key of a stored allocation, the others drive the double click.
    for (const auto &[col, width] : {std::pair{kMarker, 270}, {kLocation, 0}, {kGross, 0}, {kUnused, 250},
                                     {kSenior, 0}, {kBillDiscount, 0}})
        g.setColWidth(col, width);
    seniorMarks.assign(1, false);
    // No centre, or one without items: an empty list, so that nothing shown
    // belongs to another centre.
    if (revenue.isEmpty())
        return;
    const db::Recordset rs = db_.call(QStringLiteral("Medicare..Medic_GetLoadRev"),
                                      {IdNum.trimmed(), employeeCode(), revenue, PackageID});
    g.setRows(rs.recordCount() + 1);
    seniorMarks.assign(static_cast<size_t>(g.rows()), false);
    for (int r = 0; r < rs.recordCount(); ++r)
        for (int c = 0; c < kCols && c < rs.fieldCount(); ++c)
            g.setText(r + 1, c, db::Recordset::toText(rs.valueAt(r, c)));
    for (int r = 1; r <= items(); ++r) {
        // The starting mark comes from the kBillDiscount column, the same flag that stops a double
        // click from changing the row.
        seniorMarks[static_cast<size_t>(r)] = truth(g.text(r, kBillDiscount));
        if (g.text(r, kShare) == u"0")
            g.setText(r, kShare, QStringLiteral("0.00"));
        g.setText(r, kAmount, fmt::numberText(cents(g.number(r, kAmount))));
    }
    // Row 0 when the list is empty, so the row checks in the editing and saving methods find no
    // current item.
    g.row = items() > 0 ? 1 : 0;
    g.col = kShare;
}

// Rounds after each addition, so binary fractions do not build up: 0.10 and 0.20 give 0.30 exactly
// as shown.
double ManualComputation::GetGridTotal() const
{
    double total = 0;
    for (int r = 1; r <= items(); ++r)
        total = fmt::leadingNumber(masked(total + grdManualAllocation.number(r, kShare)));
    return total;
}

void ManualComputation::showTotal() { lblTotalAmount = masked(GetGridTotal()); }

// Mode "1" sums the claim's stored allocations except the current item's, "2" those of the other
// centres, and any other mode the current item's own. Modes "1" and "3" depend on the grid's
// current row, so that must be right before the call. A null location matches a blank one, as in
// the key used for storing.
double ManualComputation::GetAllocatedAmount(const QString &mode) const
{
    const CellGrid &g = grdManualAllocation;
    const QString key = IdNum.trimmed();
    const bool item = g.row >= 1 && g.row <= items();
    const QString code = item ? g.text(g.row, kCode).trimmed() : QString();
    const QString location = item ? g.text(g.row, kLocation).trimmed() : QString();
    const QString revenue = selectedRevenue();
    QVariant v;
    if (mode == u"1")
        v = db_.scalar(QStringLiteral("SELECT COALESCE(SUM(amount), 0) FROM Medicare.Medic_DumpCompensable WHERE IDNum = ? "
                                      "AND NOT (RevenueID = ? AND Code = ? AND COALESCE(LocationID, '') = ?)"),
                       {key, revenue, code, location});
    else if (mode == u"2")
        v = db_.scalar(QStringLiteral("SELECT COALESCE(SUM(amount), 0) FROM Medicare.Medic_DumpCompensable "
                                      "WHERE IDNum = ? AND RevenueID <> ?"),
                       {key, revenue});
    else
        v = db_.scalar(QStringLiteral("SELECT COALESCE(SUM(amount), 0) FROM Medicare.Medic_DumpCompensable WHERE ") + kKey,
                       {key, revenue, code, location});
    return v.toDouble();
}

double ManualComputation::limit() const { return fmt::leadingNumber(lblPackageAmount); }

void ManualComputation::grdManualAllocation_Click(int row, int col)
{
    CellGrid &g = grdManualAllocation;
    g.row = row;
    g.col = col;
    // The editor opens only over the share column of an item row; any other cell closes it.
    editorVisible = col == kShare && row >= 1 && row <= items();
}

// A share left blank becomes 0.00 in the grid only; nothing is stored here.
void ManualComputation::grdManualAllocation_LeaveCell()
{
    CellGrid &g = grdManualAllocation;
    if (g.row >= 1 && g.row <= items() && g.text(g.row, kShare).trimmed().isEmpty())
        g.setText(g.row, kShare, QStringLiteral("0.00"));
    showTotal();
}

// Each change goes straight into the cell, so the cell can hold unfinished text until Enter or a
// save reads it.
void ManualComputation::txtPHICAmount_Change(const QString &text)
{
    CellGrid &g = grdManualAllocation;
    if (g.row >= 1 && g.row <= items() && g.col == kShare)
        g.setText(g.row, kShare, text);
}

// Takes one character at a time. With "12.5" in the editor another digit passes but a second point
// does not, and a minus sign is never accepted.
bool ManualComputation::acceptsCharacter(const QString &typed, const QString &current) const
{
    if (typed.size() != 1)
        return false;
    const QChar c = typed.front();
    // QChar::isDigit also accepts digits of other scripts, so the code is limited to ASCII.
    if (c.isDigit() && c.unicode() < 128)
        return true;
    // Backspace and Delete, which arrive as control characters.
    if (c.unicode() == 8 || c.unicode() == 127)
        return true;
    return c == u'.' && !current.contains(u'.');
}

void ManualComputation::txtPHICAmount_Enter()
{
    CellGrid &g = grdManualAllocation;
    if (g.row >= 1 && g.row <= items()) {
        // An amount typed is read before the item's charge caps it:
        // refused, the editor stays over the typing.
        if (const num::TypedAmount typed = typedShare(g.row); !typed) {
            ui::msgBox(num::nothingSaved(typed.refusal), ui::Buttons::OK | ui::Icon::Exclamation,
                       QStringLiteral("MESSAGE"));
            return;
        }
        // A share of 650.00 on an item charged 500.00 becomes 500.00 before it is stored.
        if (g.number(g.row, kShare) > g.number(g.row, kAmount))
            g.setText(g.row, kShare, g.text(g.row, kAmount));
        else if (g.text(g.row, kShare).trimmed().isEmpty())
            g.setText(g.row, kShare, QStringLiteral("0.00"));
        // False means an amount was refused, and the editor stays open. A share too high for the
        // package returns true after its cell is put back, so the editor closes.
        if (!saveCurrentItem())
            return;
    }
    editorVisible = false;
    showTotal();
}

// Moves the current cell without storing or capping the share just typed; the text stays in its
// cell for a later save. At the first or last item nothing happens.
void ManualComputation::txtPHICAmount_Arrow(int key)
{
    CellGrid &g = grdManualAllocation;
    if (key == Qt::Key_Down && g.row < items())
        grdManualAllocation_Click(g.row + 1, g.col);
    else if (key == Qt::Key_Up && g.row > 1)
        grdManualAllocation_Click(g.row - 1, g.col);
}

// Reads the cell's text strictly, with the item's code in the label so that a refusal tells the
// clerk which item it concerns.
num::TypedAmount ManualComputation::typedShare(int row) const
{
    const CellGrid &g = grdManualAllocation;
    return num::readTypedAmount(g.text(row, kShare),
                                {QStringLiteral("PHIC Amount of item %1").arg(g.text(row, kCode).trimmed())});
}

// Stores the current item's share alone. The result tells the caller whether it may go on: false
// only when the typed amount cannot be read, true also when there is no current item or the
// package limit put the old amount back.
bool ManualComputation::saveCurrentItem()
{
    CellGrid &g = grdManualAllocation;
    if (g.row < 1 || g.row > items())
        return true;
    const int r = g.row;
    const QString key = IdNum.trimmed();
    const QString revenue = selectedRevenue();
    const QString code = g.text(r, kCode).trimmed();
    const QString location = g.text(r, kLocation).trimmed();
    // The allocation is stored as the cell shows it, or refused in words.
    const num::TypedAmount typed = typedShare(r);
    if (!typed) {
        ui::msgBox(num::nothingSaved(typed.refusal), ui::Buttons::OK | ui::Icon::Exclamation, QStringLiteral("MESSAGE"));
        return false;
    }
    const double amount = typed.amount->toDouble();
    const double stored = GetAllocatedAmount(QStringLiteral("3"));
    // Only a raise is held to the package: lowering an allocation, to 0.00
    // included, always goes through.
    if (amount > stored && limit() < GetAllocatedAmount(QStringLiteral("1")) + amount) {
        ui::msgBox(QStringLiteral("Insufficient allocatable amount!"), ui::Buttons::OK | ui::Icon::Information,
                   QStringLiteral("MESSAGE"));
        g.setText(r, kShare, fmt::numberText(stored));
        return true;
    }
    ClaimUnit t(db_, key);
    mark_.ensureUnchanged(db_);
    storeAllocation(revenue, code, location, *typed.amount);
    mark_.commit(db_, t);
    notice(QStringLiteral("Successfully updated an item.."));
    // Refreshed after the commit, since the balance is summed from the table.
    showAllocatableAmount();
    return true;
}

// Deletes before inserting, so a repeated save replaces the row instead of adding to it, and a
// share of 0.00 simply leaves none. It opens no unit itself: callers run it between their check
// and commit, so that the deletion and insertion belong together.
void ManualComputation::storeAllocation(const QString &revenue, const QString &code, const QString &location,
                                        num::Currency amount)
{
    // One row per claim, revenue centre, item and location; none at 0.00.
    const QString key = IdNum.trimmed();
    db_.execute(QStringLiteral("DELETE FROM Medicare.Medic_DumpCompensable WHERE ") + kKey, {key, revenue, code, location});
    if (amount != num::Currency())
        db_.execute(QStringLiteral("INSERT INTO Medicare.Medic_DumpCompensable (RevenueID, amount, IDNum, Code, "
                                   "LocationID, Quantity, UserID) VALUES (?, ?, ?, ?, ?, 0, ?)"),
                    {revenue, QVariant::fromValue(amount), key, code, location, employeeCode()});
}

// Switches an item's senior discount on or off and works its share out from the gross amount each
// time, so repeated switching does not stack discounts. Rows flagged in kBillDiscount cannot be
// switched. The hidden flag and seniorMarks change together, and nothing is stored until a save.
void ManualComputation::grdManualAllocation_DblClick()
{
    CellGrid &g = grdManualAllocation;
    const int r = g.row;
    if (r < 1 || r > items() || truth(g.text(r, kBillDiscount)))
        return;
    const double gross = g.number(r, kGross);
    if (truth(g.text(r, kSenior))) {
        g.setText(r, kSenior, QStringLiteral("False"));
        seniorMarks[static_cast<size_t>(r)] = false;
        g.setText(r, kShare, fmt::numberText(cents(gross)));
    } else {
        g.setText(r, kSenior, QStringLiteral("True"));
        seniorMarks[static_cast<size_t>(r)] = true;
        // The senior citizen's discount is a fifth of the charge; the share
        // is to the centavo, as it is stored.
        g.setText(r, kShare, fmt::numberText(cents(cents(gross) - cents(gross * 0.2))));
    }
    showTotal();
}

// Gives each item its full amount in the grid only. The package limit is not looked at here; it
// applies when the centre is saved.
void ManualComputation::cmdAutoAllocate_Click()
{
    editorVisible = false;
    CellGrid &g = grdManualAllocation;
    for (int r = 1; r <= items(); ++r)
        g.setText(r, kShare, fmt::numberText(g.number(r, kAmount)));
    showTotal();
}

// Stores all items of the selected centre together. Reading, capping and the limit check come
// before the first write, so a refusal leaves the stored allocations as they were.
void ManualComputation::cmdSave_Click()
{
    CellGrid &g = grdManualAllocation;
    const QString key = IdNum.trimmed();
    const QString revenue = selectedRevenue();
    // Every amount as its cell shows it, or the first refused in words;
    // then each at most its item's charge before the centre is held to the
    // package, as the save writes them so.
    for (int r = 1; r <= items(); ++r)
        if (const num::TypedAmount typed = typedShare(r); !typed) {
            ui::msgBox(num::nothingSaved(typed.refusal), ui::Buttons::OK | ui::Icon::Exclamation,
                       QStringLiteral("MESSAGE"));
            return;
        }
    // Filled in row order from row 1, so row r is found at index r - 1 when the shares are stored.
    std::vector<num::Currency> shares;
    for (int r = 1; r <= items(); ++r) {
        if (g.number(r, kShare) > g.number(r, kAmount))
            g.setText(r, kShare, g.text(r, kAmount));
        else if (g.text(r, kShare).trimmed().isEmpty())
            g.setText(r, kShare, QStringLiteral("0.00"));
        // Read again because the cell may just have been capped or filled with 0.00.
        shares.push_back(*typedShare(r).amount);
    }
    // Taken after the capping; summed earlier, it could hold the centre to amounts that are not
    // going to be stored.
    const double total = GetGridTotal();
    const double stored =
        db_.scalar(QStringLiteral("SELECT COALESCE(SUM(amount), 0) FROM Medicare.Medic_DumpCompensable "
                                  "WHERE IDNum = ? AND RevenueID = ?"),
                   {key, revenue})
            .toDouble();
    // With a package of 10,000.00 and 7,000.00 in other centres, raising this one from 2,000.00 to
    // 3,500.00 is refused. A total no higher than the stored one passes. Unlike the single-item
    // save, a refusal keeps the cells as they stand.
    if (total > stored && limit() < total + GetAllocatedAmount(QStringLiteral("2"))) {
        ui::msgBox(QStringLiteral("Insufficient allocatable amount!"), ui::Buttons::OK | ui::Icon::Information,
                   QStringLiteral("MESSAGE"));
        return;
    }
    // One unit for the whole centre, so its items are committed together.
    ClaimUnit t(db_, key);
    mark_.ensureUnchanged(db_);
    for (int r = 1; r <= items(); ++r)
        storeAllocation(revenue, g.text(r, kCode).trimmed(), g.text(r, kLocation).trimmed(),
                        shares[static_cast<size_t>(r - 1)]);
    mark_.commit(db_, t);
    notice(QStringLiteral("Successfully saved items.."));
    showAllocatableAmount();
}

// Once approved, deletes the claim's allocations in every centre, not just the one shown, and asks
// for the window to close. Without approval nothing changes.
void ManualComputation::cmdRecompute_Click()
{
    if (!approved(QStringLiteral("Computation - Recompute")))
        return;
    ClaimUnit t(db_, IdNum);
    mark_.ensureUnchanged(db_);
    db_.execute(QStringLiteral("DELETE FROM Medicare.Medic_DumpCompensable WHERE IDNum = ?"), {IdNum.trimmed()});
    mark_.commit(db_, t);
    closeRequested = true;
}

// Stores the current item only; shares typed in other rows and not saved are left out. A share
// above the package limit is put back and the window still closes.
void ManualComputation::cmdExit_Click()
{
    // An amount refused keeps the window open over it.
    closeRequested = saveCurrentItem();
}

// The count goes up with each notice, so a repeat of the same text can still be told from the one
// before.
void ManualComputation::notice(const QString &text)
{
    lblAlert = text;
    ++notices;
}

} // namespace cd::computation
