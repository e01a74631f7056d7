/*
 * Loads a procedure's rows into a five-column grid with captions, widths and row numbers, then
 * lets a search move the current row and the first shown row together to the first prefix match.
 */
#include "computation/CompensableMedicines.h"

#include "computation/ItemLists.h"
#include "platform/fmt/Format.h"

namespace cd::computation {

void CompensableMedicines::Form_Load()
{
    const db::Recordset rs = db_.call(QStringLiteral("Medicare..Medic_ViewCompensableMed"));
    grdCompenseMed = CellGrid(2, 5);
    bindRows(grdCompenseMed, rs, 0, 5);
    grdCompenseMed.setCols(5);
    grdCompenseMed.formatString = kHeader;
    const QStringList captions = grdCompenseMed.captions();
    for (int c = 0; c < 5; ++c) {
        grdCompenseMed.setText(0, c, captions.value(c));
        grdCompenseMed.setColWidth(c, kWidths[c]);
    }
    // Runs after the binding, so the row number replaces whatever that left in column 0.
    for (int r = 1; r < grdCompenseMed.rows(); ++r)
        grdCompenseMed.setText(r, 0, QStringLiteral(" ") + QString::number(r));
    grdCompenseMed.row = 1;
    topRow = 1;
}

void CompensableMedicines::setSearch(const QString &text)
{
    if (text == txtSearch)
        return;
    txtSearch = text;
    cmdSearch_Click();
}

void CompensableMedicines::cmdSearch_Click()
{
    // A number is an item ID; anything else, the empty text included, a description.
    const int col = fmt::readNumber(txtSearch) ? 1 : 2;
    // The text "12" matches item 12 or 120, whichever comes first. An empty text matches row 1,
    // and no match leaves both positions as they were.
    for (int r = 1; r < grdCompenseMed.rows(); ++r)
        if (grdCompenseMed.text(r, col).startsWith(txtSearch)) {
            grdCompenseMed.row = r;
            topRow = r;
            return;
        }
}

} // namespace cd::computation
