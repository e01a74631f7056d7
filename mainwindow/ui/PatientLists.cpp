/*
 * Fills the grids of the patient list tabs and colours their rows. queryList picks the source for
 * a tab, either a claim record search or the procedure described by listCall, and showList or
 * showSubList binds the resulting rows and sets the captions. The marking functions must run after
 * that, because they read keys and flags back from the cells of the bound grid. Row 0 holds the
 * captions, so loops over the data start at row 1.
 */
#include "mainwindow/ui/PatientLists.h"

#include "platform/components/ClaimRecord.h"
#include "platform/ui/ListGrid.h"

namespace cd::mainwin {

namespace {

// Blank cells and duplicates are kept, so there is one key per row below the captions.
QStringList keysOf(const ui::ListGrid &grid, int column)
{
    QStringList keys;
    for (int r = 1; r < grid.rows(); ++r)
        keys << grid.textMatrix(r, column);
    return keys;
}

// The marks of a list's rows, found in one pass and put on at once.
class Marks {
public:
    void add(int row, const RowMark &mark) { rows_.push_back({row, mark.back, mark.fore}); }
    void paint(ui::ListGrid &grid) const
    {
        // With no marks the grid is not called at all, and its colours stay as they were.
        if (!rows_.empty())
            grid.setRowColors(rows_);
    }

private:
    std::vector<ui::GridModel::RowColors> rows_;
};

} // namespace

std::optional<ListCall> listCall(Tab tab, const ListFilters &f)
{
    switch (tab) {
    case Tab::Computed:
        return computedListCall(f.search, f.sex, f.patientType, f.recent);
    case Tab::Posted:
        return postedListCall(f.search, f.membershipText, f.membershipIndex, f.patientType, f.withPayments);
    default:
        return std::nullopt;
    }
}

db::Recordset queryList(db::Database &db, ClaimRecord &claim, Tab tab, const ListFilters &f)
{
    switch (tab) {
    case Tab::InPatient:
        return claim.SearchInPatients(f.search);
    case Tab::OutPatient:
        // The component takes plain integers here, so the numeric values of Registration and Sex
        // are part of the call and must not be renumbered on their own.
        return claim.SearchOutPatients(outPatientSearchText(f.search), static_cast<int>(f.registration),
                                       static_cast<int>(f.sex));
    case Tab::Discharge:
        return claim.SearchDischarged(f.search, static_cast<int>(f.sex));
    case Tab::Computed:
    case Tab::Posted: {
        // listCall has a value for both of these tabs, so it is dereferenced without a test. A tab
        // added to this case needs a case there too.
        const ListCall call = *listCall(tab, f);
        return db.call(call.procedure, call.args);
    }
    }
    return {};
}

void showList(ui::ListGrid &grid, Tab tab, const db::Recordset &rows)
{
    grid.setFixedCols(0);
    grid.bind(rows);
    const QString header = listHeader(tab, rows.isEmpty());
    // The loop below counts the bars of this text: a header with three bars captions columns 0 to
    // 3, so clearing starts at column 4.
    grid.setFormatString(header);
    // Columns after the captioned ones have no caption.
    for (int c = static_cast<int>(header.count(u'|')) + 1; c < grid.cols(); ++c)
        grid.setTextMatrix(0, c, QString());
    // Zero width hides these columns but leaves their cells in place for markClaimStates to read.
    if ((tab == Tab::Computed || tab == Tab::Posted) && !rows.isEmpty())
        for (int c = TransmittedColumn; c < grid.cols(); ++c)
            grid.setColWidth(c, 0);
    if (tab == Tab::Computed && !rows.isEmpty() && grid.cols() > ComputedHighlightColumn) {
        // The patient key and the flag are read by the commands, not shown:
        // they have no caption.
        grid.setColWidth(ComputedPatientKeyColumn, 0);
        grid.setColWidth(ComputedHighlightColumn, 0);
        Marks marks;
        for (int r = 1; r < grid.rows(); ++r)
            if (isHighlighted(grid.textMatrix(r, ComputedHighlightColumn)))
                marks.add(r, highlightMark());
        marks.paint(grid);
    }
}

void showSubList(ui::ListGrid &grid, const db::Recordset &rows)
{
    grid.setFixedCols(0);
    grid.bind(rows);
    // Bound, the sub-list shows the columns as the component gives them.
    grid.setFormatString(rows.isEmpty() ? subListHeader()
                                        : QStringLiteral("Patient Name") + QString(55, u' ') +
                                              QStringLiteral("|Discharged|Account Number   |Admission Number "));
    if (!rows.isEmpty()) {
        grid.setRow(1);
        grid.setCol(0);
    }
}

QSet<QString> claimsWithForm1(db::Database &db, const QStringList &keys)
{
    QSet<QString> found;
    // The %1 takes the keys of one chunk at a time. The set collects the results of all chunks,
    // and a claim found twice is held once.
    db::forEachKeyChunk(db, QStringLiteral("SELECT IDNum FROM Medicare.tbMedForm1 WHERE IDNum IN (%1)"), keys,
                        [&found](const db::Recordset &rs) { found.insert(rs.text(QStringLiteral("IDNum"))); });
    return found;
}

void markClaimStates(ui::ListGrid &grid, Tab tab)
{
    const int claim = claimColumn(tab);
    // A grid too narrow to have the filed column is left alone, its current row included.
    if (grid.cols() <= FiledColumn)
        return;
    Marks marks;
    for (int r = 1; r < grid.rows(); ++r) {
        const bool transmitted = grid.textMatrix(r, TransmittedColumn) == QLatin1String("1");
        const bool filed = grid.textMatrix(r, FiledColumn) == QLatin1String("1");
        // A row gets a mark only when statusMark returns one for its two flags and its claim cell
        // has text, so a blank row stays unmarked.
        if (const auto mark = statusMark(transmitted, filed); mark && !grid.textMatrix(r, claim).isEmpty())
            marks.add(r, *mark);
    }
    marks.paint(grid);
    grid.setRow(1);
}

void markForm1(db::Database &db, ui::ListGrid &grid)
{
    // Column 4 supplies the claim keys and exists only from five columns up.
    if (grid.cols() <= 4)
        return;
    const QSet<QString> withForm1 = claimsWithForm1(db, keysOf(grid, 4));
    Marks marks;
    for (int r = 1; r < grid.rows(); ++r)
        if (withForm1.contains(grid.textMatrix(r, 4)))
            marks.add(r, form1Mark());
    marks.paint(grid);
    grid.setRow(grid.rows() - 1);
}

} // namespace cd::mainwin
