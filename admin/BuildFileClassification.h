#pragma once
// The build-file classification windows' rules: the thirteen tabs with the
// list each searches and writes, the grid's columns and what a click on
// each does to the row's marks, the write of a click with its log row, the
// compensable flag of the older window, and the column widths.
//
// Two windows share these rules: the current one and the older one (shown
// when the hospital's isAllowBuildFileNew is off), which has no category
// "D" but a compensable flag "NC" that only one site uses.
#include "common/RecordMark.h"
#include "platform/db/Database.h"

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace cd::buildfiles {

enum class Variant { Current, Older };

// How a tab's log row gets its section code.
enum class SectionFrom { Fixed, OtherRevenueSection, ItemCode };

struct Tab {
    QString caption;
    QString list;          // the build-file list that a Medicare click writes
    QString search;        // the list searched, or the procedure that lists the tab
    bool searchByProcedure = false;
    QString nonMedicare;   // the procedure of a Non-Medicare click
    SectionFrom sectionFrom = SectionFrom::Fixed;
    QString section;       // the fixed section code
    QString logList;       // the change log's tab code
};
// The thirteen tabs, in order (0 "&A. CT-Scan" ... 12 "&N. Supplies").
const std::vector<Tab> &tabs();
inline constexpr int kOthersTab = 9;
inline constexpr int kOperatingRoomTab = 11;

inline constexpr int kColumns = 12;
// The grid's header string.
QString header(Variant variant);
// Column widths in twips for a grid of that width: the compensable column
// shows only at the site that uses it, on the others tab.
std::vector<int> columnWidths(Variant variant, int gridWidthTwips, bool compensableShown);

// The classification code of a type or category column ("1" to "4", "A" to
// "D"); empty for the other columns.
QString columnCode(int column);
// The log name of a classification code ("Room and Board", ... ; none for
// "D").
QString logName(const QString &code);
// "Medicare Type was changed under Room and Board", ...
QString logRemarks(const QString &code, bool medicare);

// What a click on a cell of a row does. marks holds the row's twelve cells.
struct Click {
    bool acts = false;        // columns 2 to 11 act; Code and Description do not
    QStringList marks;        // the row's cells after the click
    QString code;             // the classification code the write takes
    bool medicare = false;    // the row's "M" cell holds "X" after the click
};
// nc: the older window's compensable column may change on this click (the
// site that uses it, the others tab, a Non-Medicare item of section "EQ").
Click click(Variant variant, const QStringList &marks, int column, bool ncAllowed = false);

// The section code of a tab's log row for an item.
QString sectionCode(db::Database &db, int tab, const QString &itemCode);
// The other-revenue item belongs to section "EQ" (its compensable flag may
// be set).
bool isEquipmentSection(db::Database &db, const QString &itemCode);

// An item's marks as its list read them: M to D, then NC (the columns 2 to
// 12 of a list's row, whichever the window shows).
inline constexpr int kListedMarks = 11;
QStringList listedMarks(const db::Recordset &rows, int row);
// The cells M to the last column of a row that shows those marks: D in the
// current window, NC in the older one.
QStringList shownMarks(Variant variant, const QStringList &marks);

// What a click writes of an item, noted as the click is made: its
// classification in the tab's list, and the older window's compensable
// flag where the click writes it.
RecordPart itemPart(int tab, const QString &itemCode);
RecordPart compensablePart(const QString &itemCode);

// The write of a click on a tab, in one transaction: the item's
// classification (Medicare through the build-file component, else the tab's
// Non-Medicare procedure), then the older window's compensable flag when
// compensable holds a value ('Y' or 'N'), then the log row when the click
// gives a classification code. The click is measured against the item as
// the list showed it (`listed`, its listedMarks): where another save changed
// what the click writes since, it throws RecordChanged and writes nothing.
// Answers the item's marks as written, what the list shows of it now.
QStringList write(db::Database &db, int tab, const QString &itemCode, const QStringList &listed, const Click &click,
                  const QString &employeeCode, std::optional<QChar> compensable = std::nullopt);
// An item's marks as stored now, as its list shows them: what a row shows
// once a click on it was refused. The compensable flag is read where
// `withFlag` (where a click may write it); else NC is `listed`'s.
QStringList storedMarks(db::Database &db, int tab, const QString &itemCode, const QStringList &listed, bool withFlag);

// The rows of a tab for the search text: the component's Search, or the
// tab's procedure.
db::Recordset load(db::Database &db, int tab, const QString &search);

// The site whose others tab carries the compensable flag.
bool compensableSite(const QString &siteCode);

} // namespace cd::buildfiles
