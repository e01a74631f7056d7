#pragma once
// The list of the medicines the insurer covers (frmVwCompenseMed), without
// widgets: loaded afresh at each opening, searched by item ID when the
// search text reads as a number and by description otherwise, the first
// row that begins with the text becoming current and first shown.
#include "computation/CellGrid.h"
#include "platform/db/Database.h"

#include <QString>

namespace cd::computation {

class CompensableMedicines {
public:
    explicit CompensableMedicines(db::Database &db) : db_(db) {}

    inline static const QString kHeader = QStringLiteral("<# |<Item ID |< Description |^ Med Type |< Generic Name");
    static constexpr int kWidths[] = {500, 800, 3000, 1000, 3000};

    CellGrid grdCompenseMed{2, 5};
    int topRow = 1;
    QString txtSearch;

    void Form_Load();
    // The search text changed (txtSearch_Change), or Search pressed.
    void setSearch(const QString &text);
    void cmdSearch_Click();
    // What the search box takes of a typed character: its capital.
    static QString typed(const QString &text) { return text.toUpper(); }

private:
    db::Database &db_;
};

} // namespace cd::computation
