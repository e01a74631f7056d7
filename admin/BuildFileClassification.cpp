/*
 * Turns a click on a grid cell into new marks and a classification code, then stores that code
 * together with a log row. The tab table steers the database work: a tab index selects the list,
 * the search, the Non-Medicare procedure and the source of the log's section code. click() works
 * on strings alone; write() takes its result, compares the stored item with what the list showed,
 * and saves only when they agree. Grid columns count from 0 (Code) and marks from M, so a mark's
 * index is its column less 2.
 */
#include "admin/BuildFileClassification.h"

#include "common/Globals.h"
#include "common/Sites.h"
#include "platform/db/DbError.h"
#include "platform/num/Rounding.h"

namespace cd::buildfiles {

namespace {

// Column 11 has two meanings: category D in the current window and the NC flag in the older one.
// Code that uses NC as the end of the categories therefore has to look at the variant first.
constexpr int M = 2, NM = 3, FirstType = 4, LastType = 7, FirstCategory = 8, NC = 11;

// The list name also serves as the search and the section as the log's tab code; tabs that differ
// are changed after the table is built.
Tab listTab(const char *caption, const char *list, const char *nonMedicare, const char *section)
{
    return {QLatin1String(caption), QLatin1String(list),        QLatin1String(list),
            false,                  QLatin1String(nonMedicare), SectionFrom::Fixed,
            QLatin1String(section), QLatin1String(section)};
}

} // namespace

const std::vector<Tab> &tabs()
{
    static const std::vector<Tab> list = [] {
        std::vector<Tab> t{
            listTab("&A. CT-Scan", "CTScan", "MedicUpdate_CTScanNonMed", "CT"),
            listTab("&B. Drugs", "Drugs", "MedicUpdate_DrugsSuppliesNonMed", "INV"),
            listTab("&C. HeartStation", "HeartStation", "MedicUpdate_HeartStationNonMed", "HS"),
            listTab("&D. Laboratory", "Laboratory", "MedicUpdate_LaboratoryNonMed", "LB"),
            listTab("&E. Nuclear Med", "NuclearMed", "MedicUpdate_NuclearNOnMed", "NU"),
            listTab("&F. Physical Therapy", "PhysicalTherapy", "MedicUpdate_PTNonMed", "PT"),
            listTab("&G. Respiratory", "Respiratory", "MedicUpdate_RespiratoryNonMed", "PA"),
            listTab("&H. Xray", "Xray", "MedicUpdate_XrayNonMed", "XR"),
            listTab("&I. Ultrasound", "Ultrasound", "MedicUpdate_UltrasoundNonMed", "US"),
            listTab("&J. Others", "Others", "MedicUpdate_OthersNonMed", ""),
            listTab("&K. Revenue Centers", "RevenueCenters", "MedicUpdate_RevenueCentersNonMed", ""),
            listTab("&M.Operating Room", "Others", "MedicUpdate_OthersNonMed", "OR"),
            listTab("&N. Supplies", "Drugs", "MedicUpdate_DrugsSuppliesNonMed", "INV"),
        };
        // These indexes are positions in the table above. Inserting or moving a tab shifts them,
        // and kOthersTab (9) and kOperatingRoomTab (11) in the header have to move along.
        t[9].sectionFrom = SectionFrom::OtherRevenueSection;
        t[9].logList = QStringLiteral("OT");
        t[10].sectionFrom = SectionFrom::ItemCode;
        t[10].logList = QStringLiteral("RC");
        // For the last two tabs the search names a stored procedure, while their list stays
        // "Others" or "Drugs", so a Medicare click writes to the same list as tab 9 or tab 1.
        t[11].search = QStringLiteral("Medicare..MedicBuild_OR");
        t[11].searchByProcedure = true;
        t[12].search = QStringLiteral("Medicare..MedicBuild_Supplies");
        t[12].searchByProcedure = true;
        return t;
    }();
    return list;
}

QString header(Variant variant)
{
    return QStringLiteral("<Code |<Description |<M |<NM |<RB |<PH |<OT |<OR |<A |<B |<C |") +
           (variant == Variant::Current ? QStringLiteral("<D") : QStringLiteral("<NC"));
}

std::vector<int> columnWidths(Variant variant, int gridWidthTwips, bool compensableShown)
{
    const auto whole = [](double v) { return int(num::toInteger(v)); };
    const double w0 = gridWidthTwips / 14.0;
    const double narrow = w0 / 2 + 100;
    const double factor = variant == Variant::Current || compensableShown ? 3.75 : 3.0;
    std::vector<int> widths(kColumns, whole(narrow));
    widths[0] = whole(w0 + 200);
    // Description takes what the narrow columns leave. At 14000 twips w0 is 1000 and narrow 600,
    // so it gets 8000 - 2250 = 5750 with factor 3.75, or 8000 - 1800 = 6200 with factor 3 when the
    // last column is hidden.
    widths[1] = whole(8 * w0 - narrow * factor);
    // The hidden column keeps its place at width zero, so column numbers mean the same whether it
    // shows or not.
    if (variant == Variant::Older && !compensableShown)
        widths[NC] = 0;
    return widths;
}

QString columnCode(int column)
{
    static const char *const codes[] = {"1", "2", "3", "4", "A", "B", "C", "D"};
    // Keeps the index within the table: column 4 gives entry 0 ("1") and column 11 entry 7 ("D").
    // The variant is unknown here, so click() does not ask for a code when column 11 is the older
    // window's flag.
    if (column < FirstType || column > NC)
        return {};
    return QLatin1String(codes[column - FirstType]);
}

QString logName(const QString &code)
{
    if (code == u"1")
        return QStringLiteral("Room and Board");
    if (code == u"2")
        return QStringLiteral("Drugs");
    if (code == u"3")
        return QStringLiteral("Others");
    if (code == u"4")
        return QStringLiteral("OR");
    if (code == u"A")
        return QStringLiteral("Xray/Lab");
    if (code == u"B")
        return QStringLiteral("Supplies");
    if (code == u"C")
        return QStringLiteral("Miscellaneous");
    return {};
}

QString logRemarks(const QString &code, bool medicare)
{
    // Decides the wording only: code "B" on a Medicare row gives "Medicare Category was changed
    // under Supplies".
    const bool category = code == u"A" || code == u"B" || code == u"C";
    return QStringLiteral("%1 %2 was changed under ")
               .arg(medicare ? QStringLiteral("Medicare") : QStringLiteral("Non-Medicare"),
                    category ? QStringLiteral("Category") : QStringLiteral("Type")) +
           logName(code);
}

Click click(Variant variant, const QStringList &marks, int column, bool ncAllowed)
{
    Click c;
    c.marks = marks;
    // A short row is filled up with empty cells, because the steps below index the marks up to
    // column 11.
    while (c.marks.size() < kColumns)
        c.marks << QString();
    // The row comes back with its marks unchanged, and medicare stays false here even when the M
    // cell holds "X"; a caller has to test acts first.
    if (column < M || column > NC)
        return c;
    c.acts = true;
    const QString x = QStringLiteral("X");
    // Makes a range exclusive: the chosen cell gets "X" and the others are cleared. A chosen
    // column outside the range, such as -1, clears the whole range.
    const auto only = [&c, &x](int first, int last, int chosen) {
        for (int i = first; i <= last; ++i)
            c.marks[i] = i == chosen ? x : QString();
    };
    // Ends at column 10 (C) in the older window, so that a category click leaves the flag in
    // column 11 alone.
    const int lastCategory = variant == Variant::Current ? NC : NC - 1;
    if (column == M || column == NM) {
        only(M, NM, column);
        // Changing between M and NM drops the category in the current window; the older window
        // keeps it. The type marks stay in both.
        if (variant == Variant::Current)
            only(FirstCategory, NC, -1);
        // The click itself names no code, so the type already marked supplies it: with "X" in
        // column 5, a click on NM gives code "2". With no type marked the code stays empty.
        for (int i = FirstType; i <= LastType; ++i)
            if (c.marks[i] == x) {
                c.code = columnCode(i);
                break;
            }
    } else if (column <= LastType) {
        only(FirstType, LastType, column);
        c.code = columnCode(column);
    } else if (column <= lastCategory) {
        only(FirstCategory, lastCategory, column);
        c.code = columnCode(column);
    } else if (ncAllowed && c.marks[M].isEmpty()) {
        // The older window's compensable flag: "Y" and "N" by turns.
        c.marks[NC] = c.marks[NC] == u"Y" ? QStringLiteral("N") : QStringLiteral("Y");
    }
    // Read after the marks have changed, so a click on M or NM counts with its new value. A type
    // or category click goes by the M mark the row already had, and a row with neither mark counts
    // as Non-Medicare.
    c.medicare = c.marks[M] == x;
    return c;
}

bool isEquipmentSection(db::Database &db, const QString &itemCode)
{
    const db::Recordset rs = db.query(
        QStringLiteral("SELECT OtherSectionID FROM Build_File.tbcoOtherRevenue WHERE OtherRevenueID = ?"), {itemCode});
    // The empty test comes first, so an item that is not in the table answers false and no field
    // is read from a missing row.
    return !rs.isEmpty() && rs.text(QStringLiteral("OtherSectionID")) == u"EQ";
}

QString sectionCode(db::Database &db, int tab, const QString &itemCode)
{
    // at() throws std::out_of_range for a bad tab index; a negative one becomes a huge size_t and
    // is caught as well.
    const Tab &t = tabs().at(size_t(tab));
    switch (t.sectionFrom) {
    case SectionFrom::Fixed: return t.section;
    case SectionFrom::ItemCode: return itemCode;
    case SectionFrom::OtherRevenueSection: {
        const db::Recordset rs = db.query(
            QStringLiteral("SELECT SectionID FROM Build_File.tbcoOtherRevenue WHERE OtherRevenueID = ?"), {itemCode});
        // An unknown item yields an empty section code rather than an error, so write() still
        // makes its log row.
        return rs.isEmpty() ? QString() : rs.text(QStringLiteral("SectionID"));
    }
    }
    return {};
}

QStringList listedMarks(const db::Recordset &rows, int row)
{
    QStringList marks;
    // In the list's row D is column 11 and NC column 12, side by side, unlike the grid, where they
    // share one column.
    for (int c = M; c < M + kListedMarks; ++c)
        marks << db::Recordset::toText(rows.valueAt(row, c));
    return marks;
}

QStringList shownMarks(Variant variant, const QStringList &marks)
{
    QStringList cells = marks.mid(0, kColumns - M);
    while (cells.size() < kColumns - M)
        cells << QString();
    // The ten cells taken above end with D (index 9). The older window shows the flag (index 10)
    // there instead; value() gives an empty string when the marks are too short to have one.
    if (variant == Variant::Older)
        cells.last() = marks.value(kListedMarks - 1);
    return cells;
}

RecordPart itemPart(int tab, const QString &itemCode)
{
    // The key is list and item, not the tab. Tabs that share a list, such as Others and Operating
    // Room, therefore note the same row, and a save on one is seen as a change on the other.
    return {QStringLiteral("Build_File.tbcoChargeItem"),
            {QStringLiteral("Classification"), QStringLiteral("MedType"), QStringLiteral("Category")},
            QStringLiteral("ListName = ? AND ItemID = ?"),
            {tabs().at(size_t(tab)).list, itemCode}};
}

RecordPart compensablePart(const QString &itemCode)
{
    return {QStringLiteral("Build_File.tbcoOtherRevenue"),
            {QStringLiteral("NM_Compensable")},
            QStringLiteral("OtherRevenueID = ?"),
            {itemCode}};
}

namespace {

// The marks of the item as the mark read it, as its list shows them: M to D,
// then NC (empty where the mark holds no flag).
QStringList markedAs(const RecordMark &mark, bool flagNoted)
{
    const QString x = QStringLiteral("X");
    // Part 0 is the classification and part 1 the flag, the order in which itemMark() notes them;
    // changing that order there would make these reads look in the wrong part.
    const auto is = [&mark](const char *column, const char *value) {
        return mark.noted(0, QLatin1String(column)).toString() == QLatin1String(value);
    };
    QStringList marks;
    marks << (is("Classification", "M") ? x : QString()) << (is("Classification", "N") ? x : QString());
    for (const char *type : {"1", "2", "3", "4"})
        marks << (is("MedType", type) ? x : QString());
    for (const char *category : {"A", "B", "C", "D"})
        marks << (is("Category", category) ? x : QString());
    // flagNoted is tested first because part 1 exists only when the flag was noted. A stored value
    // other than "Y" gives an empty cell.
    marks << (flagNoted && mark.noted(1, QStringLiteral("NM_Compensable")).toString() == u"Y" ? QStringLiteral("Y")
                                                                                                : QString());
    return marks;
}

// The same, NC as `listed` shows it where the mark holds no flag.
QStringList markedAs(const RecordMark &mark, bool flagNoted, const QStringList &listed)
{
    QStringList marks = markedAs(mark, flagNoted);
    // Without a noted flag the cell would come out empty, which would look like a cleared flag, so
    // the value the list had is carried over.
    if (!flagNoted)
        marks[kListedMarks - 1] = listed.value(kListedMarks - 1);
    return marks;
}

// The item as it stands now: its classification, and its compensable flag
// where `withFlag`.
RecordMark itemMark(db::Database &db, int tab, const QString &itemCode, bool withFlag)
{
    RecordMark mark = RecordMark::ofRecord();
    mark.note(db, itemPart(tab, itemCode));
    if (withFlag)
        mark.note(db, compensablePart(itemCode));
    return mark;
}

} // namespace

QStringList write(db::Database &db, int tab, const QString &itemCode, const QStringList &listed, const Click &click,
                  const QString &employeeCode, std::optional<QChar> compensable)
{
    const Tab &t = tabs().at(size_t(tab));
    // Reads the item afresh at the time of the write. The same mark serves the comparison with the
    // list and then the save.
    RecordMark mark = itemMark(db, tab, itemCode, compensable.has_value());
    // What the click writes stands as the list showed it, or another save
    // changed it meanwhile.
    const auto compared = [&compensable](QStringList marks) {
        while (marks.size() < kListedMarks)
            marks << QString();
        // When this click does not write the flag, its cell is blanked on both sides, so a flag
        // changed elsewhere does not block the classification from being saved.
        if (!compensable)
            marks[kListedMarks - 1].clear();
        return marks;
    };
    if (compared(markedAs(mark, compensable.has_value())) != compared(listed))
        throw RecordChanged::unnamed(false); // in the words of every such refusal
    mark.save(db, [&] {
        db::Transaction tr(db);
        if (click.medicare) {
            BuildFiles *component = globals().gBuildFiles.get();
            BuildFiles::ItemList *list = component ? component->list(t.list) : nullptr;
            // Covers both a missing component and a list it does not know. The throw comes before
            // commit(), so the transaction is left uncommitted.
            if (!list)
                throw db::DbError(QStringLiteral("The build files component is not connected"));
            list->UpdateMed(itemCode, click.code);
        } else {
            db.call(t.nonMedicare, {itemCode, click.code});
        }
        if (compensable)
            db.execute(
                QStringLiteral("UPDATE Build_File.tbcoOtherRevenue SET NM_Compensable = ? WHERE OtherRevenueID = ?"),
                {QString(*compensable), itemCode});
        // The code is empty after a click on M or NM with no type marked, or on the flag. The
        // classification call above is still made then, but no log row is added.
        if (!click.code.isEmpty())
            db.call(QStringLiteral("Medicare..Medic_InsertBuildFileLog"),
                    {itemCode, sectionCode(db, tab, itemCode), employeeCode, logRemarks(click.code, click.medicare),
                     t.logList});
        // The log row comes before the commit, so a failed log call also keeps the changes made in
        // this transaction from being committed.
        tr.commit();
    });
    // Taken from the mark after save(), not from click.marks, so the caller shows the item's data
    // and not the click's guess at it.
    return markedAs(mark, compensable.has_value(), listed);
}

QStringList storedMarks(db::Database &db, int tab, const QString &itemCode, const QStringList &listed, bool withFlag)
{
    // Uses a new mark for reading only; the caller gets the present state without saving anything.
    return markedAs(itemMark(db, tab, itemCode, withFlag), withFlag, listed);
}

db::Recordset load(db::Database &db, int tab, const QString &search)
{
    const Tab &t = tabs().at(size_t(tab));
    // This flag decides how t.search is read: as a procedure to call with the text, or as the name
    // of a component list to search.
    if (t.searchByProcedure)
        return db.call(t.search, {search});
    BuildFiles *component = globals().gBuildFiles.get();
    BuildFiles::ItemList *list = component ? component->list(t.search) : nullptr;
    if (!list)
        throw db::DbError(QStringLiteral("The build files component is not connected"));
    return list->Search(search);
}

bool compensableSite(const QString &siteCode)
{
    return siteCode == QLatin1String(site::WQT);
}

} // namespace cd::buildfiles
