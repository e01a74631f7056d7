/*
 * Loads a claim's charge items with their allowed quantity and amount into a grid, lets a clerk
 * change them cell by cell, and writes the chosen rows back in one unit. One class serves two
 * windows, and an OverMedicationRules record picks the load's arguments, the columns and the way
 * rows are chosen and addressed. Form_Load comes first: loadGrid fills the grid and the
 * row-indexed hiddenRows and loaded_, then gridInit sets captions, widths and locks. Edits go from
 * enterCell through editorEnter to ComputeAllowedAmount, and both buttons end in write, which
 * checks, asks for approval and then updates.
 */
#include "computation/OverMedication.h"

#include "common/SaveTurns.h"
#include "common/Globals.h"
#include "computation/ItemLists.h"
#include "platform/db/DbError.h"
#include "platform/fmt/Format.h"
#include "platform/num/Centavos.h"
#include "platform/prompt/Prompt.h"

namespace cd::computation {

using namespace overmed;

namespace {

// The number of widths fixes the number of grid columns: eleven here against nine captions. The
// last two, location and slip reference, get zero width but stay readable, because writeOwnRow
// needs them in its key.
const OverMedicationRules kNew{
    .window = QStringLiteral("frmOverMedicationNew"),
    .caption = QStringLiteral("Update Over Medication"),
    .header = QStringLiteral("^# |^Revenue |<Item ID |<Description |<Quantity |<Amount |<Med. Type |<Med. Qty |<Med. Amount"),
    .widths = {300, 800, 800, 3000, 800, 1000, 1000, 1000, 1200, 0, 0},
    .categories = {QStringLiteral("All"), QStringLiteral("Room and Board"), QStringLiteral("Drugs"),
                   QStringLiteral("Xray/Lab/Others"), QStringLiteral("OR")},
    .byUser = true,
    .hmoFlag = false,
    .approval = QStringLiteral("Updated Over Medication"),
};

// The doubled bar in the header leaves column 9, the location, without a caption and so puts HM on
// column 10. With an empty category list, selectCategory turns down each index it is given.
const OverMedicationRules kOlder{
    .window = QStringLiteral("frmOverMedication"),
    .caption = QStringLiteral("Updates Over Medication"),
    .header =
        QStringLiteral("^# |^Revenue |<Item ID |<Description |<Quantity |<Amount |<Med. Type |<Med. Qty |<Med. Amount ||<HM"),
    .widths = {300, 800, 800, 2700, 800, 1000, 1000, 1000, 1200, 0, 300},
    .categories = {},
    .byUser = false,
    .hmoFlag = true,
    .approval = QStringLiteral("Update Over Medication"),
};

const QString kCents = QStringLiteral("#######0.00");

} // namespace

const OverMedicationRules &overMedicationRules(OverMedicationWindow window)
{
    // The result refers to a constant that lives as long as the program, so a window object can
    // keep the reference in rules_.
    return window == OverMedicationWindow::OverMedication ? kOlder : kNew;
}

// grdMedication is declared before rules_ and is therefore built first. Its column count must come
// from overMedicationRules(window), since rules_ is not yet bound at that point.
OverMedication::OverMedication(db::Database &db, OverMedicationWindow window)
    : grdMedication(2, static_cast<int>(overMedicationRules(window).widths.size())), db_(db),
      rules_(overMedicationRules(window))
{
}

bool OverMedication::approved(const QString &remarks) const
{
    if (approve)
        return approve(remarks);
    // With no callback set nobody can be asked, so the save passes only where the verification
    // setting is off.
    return !globals().isAllowUserVerification;
}

void OverMedication::Form_Load()
{
    const PatientBanner b = patientBanner(db_, IdNum);
    lblName = b.lblName;
    lblIDNum = b.lblIDNum;
    lblAdmDate = b.lblAdmDate;
    lblDcrDate = b.lblDcrDate;
    // The order matters: loadGrid replaces the grid and sizes hiddenRows, gridInit dresses the new
    // grid, and the department filter then indexes hiddenRows by grid row.
    loadGrid();
    gridInit();
    if (rules_.hmoFlag)
        filterByDepartment();
}

void OverMedication::selectCategory(int index)
{
    if (index < 0 || index >= rules_.categories.size())
        return;
    category = index;
    loadGrid();
    gridInit();
}

void OverMedication::loadGrid()
{
    // The allowed values of the review's rows the save writes: every
    // reviewer's in the department review (the HMO flag's window), else the
    // reviewer's own.
    const QString key = IdNum.trimmed();
    // The mark is taken before the list is read. A change by someone else that falls between the
    // two then counts against the save instead of slipping in unnoticed.
    mark_ = RecordMark::ofClaim(key);
    mark_.note(db_, {QStringLiteral("Medicare.Medic_DumpCompensable"),
                     {QStringLiteral("UserID"), QStringLiteral("Code"), QStringLiteral("RevenueID"),
                      QStringLiteral("LocationID"), QStringLiteral("RefNum"), QStringLiteral("QtyAllowed"),
                      QStringLiteral("AmountAllowed"), QStringLiteral("isHMO")},
                     rules_.hmoFlag ? QStringLiteral("IDNum = ?") : QStringLiteral("IDNum = ? AND UserID = ?"),
                     rules_.hmoFlag ? db::Params{key} : db::Params{key, UserID.trimmed()}});
    const db::Recordset rs =
        rules_.byUser ? db_.call(QStringLiteral("Medicare..Medic_LoadCompensable"),
                                 {IdNum.trimmed(), UserID.trimmed(), QString::number(category)})
                      : db_.call(QStringLiteral("Medicare..Medic_LoadCompensable"), {IdNum.trimmed()});
    // A category without items shows an empty list, so that a save writes
    // nothing of the list shown before.
    const int cols = static_cast<int>(rules_.widths.size());
    grdMedication = CellGrid(1, cols);
    bindRows(grdMedication, rs, 1, cols);
    // gridInit indexes the rules' widths by column, so the grid must not have more columns than
    // there are widths after the rows are bound.
    grdMedication.setCols(cols);
    // The heading row has an entry here and in loaded_ too, so that both can be indexed directly
    // by grid row.
    hiddenRows.assign(static_cast<size_t>(grdMedication.rows()), false);
    loaded_.clear();
    for (int r = 0; r < grdMedication.rows(); ++r)
        loaded_.push_back({grdMedication.text(r, kMedQty), grdMedication.text(r, kMedAmount),
                           rules_.hmoFlag ? grdMedication.text(r, kHM) : QString()});
    editorVisible = false;
}

void OverMedication::gridInit()
{
    CellGrid &g = grdMedication;
    g.formatString = rules_.header;
    const QStringList captions = g.captions();
    for (int c = 0; c < g.cols(); ++c) {
        // value(c) gives an empty text past the last caption, which covers the columns that the
        // live window's header does not name.
        g.setText(0, c, captions.value(c));
        g.setColWidth(c, rules_.widths[static_cast<size_t>(c)]);
        // The HM column is locked as well: its flag changes through toggleHM and not through the
        // editor.
        g.setColLocked(c, c != kMedQty && c != kMedAmount);
    }
    for (int r = 1; r < g.rows(); ++r)
        g.setText(r, 0, QString::number(r));
    g.row = g.rows() > 1 ? 1 : 0;
    g.col = kMedQty;
}

void OverMedication::filterByDepartment()
{
    const bool pharma = Department == u"PHARMA";
    const bool billing = Department == u"BILLING";
    for (int r = 1; r < grdMedication.rows(); ++r) {
        const bool pharmacy = grdMedication.text(r, kLocation) == u"20";
        // PHARMA keeps only location 20, BILLING keeps everything else, and another department
        // sees all rows. Hidden rows stay in the grid, so row numbers and loaded_ still agree.
        hiddenRows[static_cast<size_t>(r)] = (pharma && !pharmacy) || (billing && pharmacy);
    }
}

void OverMedication::enterCell(int row, int col)
{
    CellGrid &g = grdMedication;
    g.row = row;
    g.col = col;
    // The current cell has already moved by now, even when the editor does not open. toggleHM
    // depends on this, as it acts on the current cell of a locked column.
    if (row < 1 || g.isColLocked(col) || rowHidden(row))
        return;
    txtEntry = g.text(row, col);
    editorVisible = true;
}

void OverMedication::editorEnter(const QString &text)
{
    CellGrid &g = grdMedication;
    if (g.row >= 1 && g.col == kMedAmount) {
        // An allowed amount typed is read as every typed amount is, or
        // refused in words with the typing kept in the editor.
        const num::TypedAmount allowed = allowedAmount(g.row, text);
        if (!allowed) {
            ui::msgBox(allowed.refusal, ui::Buttons::OK | ui::Icon::Exclamation, QStringLiteral("MESSAGE"));
            txtEntry = text;
            return;
        }
        g.setText(g.row, g.col, fmt::formatAmount(*allowed.amount, kCents));
        ComputeAllowedAmount(g.row);
    } else if (g.row >= 1 && g.col == kMedQty) {
        // Text that does not begin with a number reads as 0, which ComputeAllowedAmount turns back
        // into the full quantity.
        g.setText(g.row, g.col, fmt::numberText(fmt::leadingNumber(text)));
        ComputeAllowedAmount(g.row);
    }
    // The refusal above returns before this step, so the current cell stays where the rejected
    // amount was typed.
    moveNextCell();
    enterCell(g.row, g.col);
}

void OverMedication::editorArrow(int key)
{
    if (const auto cell = arrowTarget(grdMedication, key))
        enterCell(cell->first, cell->second);
}

void OverMedication::moveNextCell()
{
    CellGrid &g = grdMedication;
    // From Med. Qty this finds Med. Amount in the same row. From Med. Amount no unlocked column is
    // left, and the code below goes on to the next row.
    for (int c = g.col + 1; c < g.cols(); ++c)
        if (!g.isColLocked(c)) {
            g.col = c;
            return;
        }
    // A hidden next row keeps the current cell where it is. On the last row the cell goes back to
    // Med. Qty of that same row.
    if (g.row < dataRows()) {
        if (rowHidden(g.row + 1))
            return;
        ++g.row;
    }
    g.col = kMedQty;
}

void OverMedication::ComputeAllowedAmount(int row)
{
    CellGrid &g = grdMedication;
    const double q = g.number(row, kQuantity);
    const double a = g.number(row, kAmount);
    const double mq = g.number(row, kMedQty);
    const double ma = g.number(row, kMedAmount);
    // Both tests together imply q > 0, so the division below cannot be by zero. With 10 charged
    // for 500.00 and 4 allowed, the unit is 50 and the amount becomes 200.00, replacing an amount
    // typed in that row.
    if (mq > 0 && mq < q) {
        // The allowed part of the charge at its unit price.
        const double unit = a / q;
        g.setText(row, kMedAmount, fmt::formatNumber(mq * unit, kCents));
    } else {
        // A quantity of zero, below zero, or at or above the charged one becomes the charged
        // quantity, and the amount keeps its value. A typed amount therefore stands only while the
        // quantity is not reduced.
        g.setText(row, kMedQty, fmt::numberText(q));
        g.setText(row, kMedAmount, fmt::formatNumber(ma, kCents));
    }
}

void OverMedication::toggleHM()
{
    CellGrid &g = grdMedication;
    if (!rules_.hmoFlag || g.col != kHM || g.row < 1)
        return;
    // Anything but Y, an empty cell included, turns into Y. An empty flag toggled twice ends as N,
    // which rowsToWrite counts as different from what was loaded.
    g.setText(g.row, kHM, g.text(g.row, kHM) == u"Y" ? QStringLiteral("N") : QStringLiteral("Y"));
}

std::vector<int> OverMedication::rowsToWrite(bool all) const
{
    const CellGrid &g = grdMedication;
    std::vector<int> out;
    for (int r = 1; r <= dataRows(); ++r) {
        bool changed = all;
        if (!changed && rules_.hmoFlag) {
            // Against what was loaded: the allowed values and the HMO flag.
            const auto &before = loaded_[static_cast<size_t>(r)];
            // Quantities and amounts are compared as numbers, so 5 against 5.00 is no change; the
            // flag is compared as text.
            changed = fmt::leadingNumber(g.text(r, kMedQty)) != fmt::leadingNumber(before[0]) ||
                      fmt::leadingNumber(g.text(r, kMedAmount)) != fmt::leadingNumber(before[1]) ||
                      g.text(r, kHM) != before[2];
        } else if (!changed) {
            // The live window compares with the charged quantity and amount of the same row, not
            // with loaded_. The comparison is by text, so 500 against 500.00 selects the row.
            changed = g.text(r, kMedQty) != g.text(r, kQuantity) || g.text(r, kMedAmount) != g.text(r, kAmount);
        }
        if (changed)
            out.push_back(r);
    }
    return out;
}

num::TypedAmount OverMedication::allowedAmount(int row, const QString &text) const
{
    // Typing, the check before a save and the write itself all read through here, so they accept
    // the same texts and name the item alike in a refusal.
    return num::readTypedAmount(text, {QStringLiteral("Med. Amount of item %1").arg(grdMedication.text(row, kCode).trimmed())});
}

bool OverMedication::write(bool all)
{
    const CellGrid &g = grdMedication;
    // The allowed amounts written as the list shows them, before anyone is
    // asked to approve.
    for (int r : rowsToWrite(all))
        if (const num::TypedAmount allowed = allowedAmount(r, g.text(r, kMedAmount)); !allowed) {
            ui::msgBox(num::nothingSaved(allowed.refusal), ui::Buttons::OK | ui::Icon::Exclamation,
                       QStringLiteral("MESSAGE"));
            return false;
        }
    if (!approved(rules_.approval))
        return false;
    // The unit opens only after the approval, and the mark is checked inside it, before the first
    // update.
    ClaimUnit t(db_, IdNum);
    mark_.ensureUnchanged(db_);
    for (int r : rowsToWrite(all)) {
        const double qty = fmt::leadingNumber(g.text(r, kMedQty));
        // The amount can be dereferenced because the loop at the top of this method has already
        // turned back a save with an unreadable amount in one of these rows.
        const double amount = allowedAmount(r, g.text(r, kMedAmount)).amount->toDouble();
        const QString code = g.text(r, kCode).trimmed();
        const QString revenue = g.text(r, kRevenue).trimmed();
        // This key has no UserID, so one grid row updates the item's rows of all users at that
        // location. COALESCE lets an empty cell match a null location.
        if (rules_.hmoFlag)
            db_.execute(QStringLiteral("UPDATE Medicare.Medic_DumpCompensable SET QtyAllowed = ?, AmountAllowed = ?, "
                                       "isHMO = ? WHERE Code = ? AND RevenueID = ? AND IDNum = ? "
                                       "AND COALESCE(LocationID, '') = ?"),
                        {qty, amount, g.text(r, kHM) == u"Y" ? 1 : 0, code, revenue, IdNum.trimmed(),
                         g.text(r, kLocation).trimmed()});
        else
            writeOwnRow(r, qty, amount);
    }
    // An exception from ensureUnchanged or writeOwnRow leaves the method before this line, so
    // neither the commit nor the refresh of loaded_ takes place.
    mark_.commit(db_, t);
    // The baseline moves to the saved values only after the commit. After a failed save the edited
    // rows still count as changed.
    for (int r = 1; r <= dataRows(); ++r)
        loaded_[static_cast<size_t>(r)] = {g.text(r, kMedQty), g.text(r, kMedAmount),
                                           rules_.hmoFlag ? g.text(r, kHM) : QString()};
    return true;
}

void OverMedication::writeOwnRow(int r, double qty, double amount)
{
    // A grid row is the clerk's work row of its item, revenue centre,
    // location and slip, addressed as the list read them; a write that does
    // not find exactly that one row stops the whole save.
    const CellGrid &g = grdMedication;
    const QString code = g.text(r, kCode);
    const QString location = g.text(r, kLocation);
    const int written =
        db_.execute(QStringLiteral("UPDATE Medicare.Medic_DumpCompensable SET QtyAllowed = ?, AmountAllowed = ? "
                                   "WHERE IDNum = ? AND UserID = ? AND Code = ? AND RevenueID = ? "
                                   "AND COALESCE(LocationID, '') = ? AND COALESCE(RefNum, '') = ?"),
                    {qty, amount, IdNum.trimmed(), UserID.trimmed(), code, g.text(r, kRevenue), location,
                     g.text(r, kRefNum)});
    if (written == 0)
        throw db::DbError(QStringLiteral("Item %1 at location %2 is no longer in your review of this claim: nothing was "
                                         "saved. Open the window again to see the review as it is stored.")
                              .arg(code.trimmed(), location.trimmed()));
    // The update has already touched several rows here; throwing keeps write from reaching its
    // commit.
    if (written > 1)
        throw db::DbError(QStringLiteral("Item %1 at location %2 is in your review of this claim %3 times, which this "
                                         "list cannot tell apart: nothing was saved.")
                              .arg(code.trimmed(), location.trimmed())
                              .arg(written));
}

void OverMedication::cmdSave_Click()
{
    // The older window has no save that stays open; its rows are written through cmdUpdate_Click.
    if (rules_.hmoFlag)
        return;
    write(false);
}

void OverMedication::cmdUpdate_Click()
{
    // The live window writes every row and the older one only its changed rows. A refused amount
    // or approval returns false and keeps the window open.
    if (write(!rules_.hmoFlag))
        closeRequested = true;
}

} // namespace cd::computation
