#pragma once
// The build-file change log window's rules: its eleven tabs with the list
// code each asks for, the grid, and the search a tab's filter makes.
#include "platform/db/Database.h"

#include <QDate>
#include <QString>
#include <vector>

namespace cd::buildlog {

struct Tab {
    QString caption;
    QString list; // the log's list code
};
// "&A. CT-Scan" ("CT") ... "&K. Revenue Centers" ("RC"); the operating room
// and supplies have no tab (supplies are listed with drugs).
const std::vector<Tab> &tabs();

inline const QString kHeader = QStringLiteral("<Code |<Description |<Change Date |<User Name |<Remarks");
const std::vector<int> &columnWidths();

// The search of a tab: by employee (mode "1", the number without the blanks
// around it) when its employee box is ticked, else by day (mode "2",
// "mm/dd/yyyy").
struct Search {
    QString value;
    QString mode;
    friend bool operator==(const Search &, const Search &) = default;
};
Search search(bool byEmployee, const QString &employee, const QDate &day);

db::Recordset load(db::Database &db, int tab, const Search &search);

} // namespace cd::buildlog
