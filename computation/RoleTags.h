#pragma once
// The doctor roles of a computation's doctors grid (column 4, one code per
// doctor row) and the items of its role menu "Doctors" that set them.
//
// A role item writes its code into the current row when no other row holds
// that code and, for a numbered role (2 to 5), the lower numbers of the role
// stand on other rows; number 2 is not given to the row that holds number 1
// (but for Anesthesiologist 2 in a window that allows it). A refused item
// shows its message (numbers 4 and 5 show none). The blank item clears the
// row's code. Codes compare whole, with their case.
#include "computation/CellGrid.h"
#include "computation/DoctorColumns.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace cd::computation {

struct RoleItem {
    QString name;    // mnuPhysician2
    QString caption; // "Physician 2"
    QString code;    // "P2"; "" for the blank item
    QString role;    // "P", "S", "C", "A"; the reader's own code; "" blank
    int number = 0;  // 1 to 5 for a doctor role, 0 for a reader and the blank
    bool reader() const { return number == 0 && !code.isEmpty(); }
};

// What differs between the windows' role menus.
struct RoleMenuRules {
    int highestNumber = 5;               // the numbered roles offered (in-patient 5, out-patient 2)
    QString alreadyTagged;               // refusal of Physician, Surgeon and Cardiologist
    bool anesthesiologist2OnOwnRow = true; // Anesthesiologist 2 may go to the row that holds A
    // Ticks: one item of all (the others unticked, none for another code),
    // or the doctor items and the reader items apart.
    bool ticksApart = false;
    // The role ticked: items up to number 3 of physicians, surgeons and
    // anesthesiologists and of cardiologists, and the readers.
    int highestTicked = 3;
    // The menu offers the cardiologists and the readers.
    bool cardiologists = true;
    // The readers' items (RadTech, Patho Reader, ...) follow the doctors'.
    bool readers = true;
};

// The window's menu items in their order.
std::vector<RoleItem> roleItems(const RoleMenuRules &rules);
std::optional<RoleItem> roleItem(const RoleMenuRules &rules, const QString &name);

// Another row than `row` holds the code (CheckTagUsed).
bool roleTaggedElsewhere(const CellGrid &grid, const QString &code, int row);

// The item chosen for `row`: the code written into it, or the refusal (an
// empty message: refused without a word).
struct RoleChoice {
    bool given = false;
    QString refusal;
};
RoleChoice chooseRole(CellGrid &grid, int row, const RoleItem &item, const RoleMenuRules &rules);

// The ticks of the menu's items for the row's code, from the ticks the
// menu had (kept where the rules keep them).
void tickRoles(QHash<QString, bool> &ticks, const QString &code, const RoleMenuRules &rules);

} // namespace cd::computation
