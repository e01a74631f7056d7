/*
 * Builds the role menu from two fixed tables, decides whether a chosen item may go into a doctor
 * row, and works out which items are ticked. The list made by roleItems from the rules feeds both
 * the lookup by name and the ticks, so a change to the tables reaches both. chooseRole takes an
 * item already looked up, tests it against the other rows and is the one place here that writes to
 * the grid. No state is kept between calls: the grid and the tick map are the caller's.
 */
#include "computation/RoleTags.h"

namespace cd::computation {

namespace {

struct RoleName {
    const char *role;
    const char *item; // the menu item's stem
    const char *caption;
    int highest;      // numbers the role has
};

const RoleName kRoles[] = {
    {"P", "mnuPhysician", "Physician", 5},
    {"S", "mnuSurgeon", "Surgeon", 5},
    {"C", "mnuCardio", "Cardiologist", 4},
    {"A", "mnuAnes", "Anesthesiologist", 5},
};

struct Reader {
    const char *code;
    const char *item;
    const char *caption;
};

const Reader kReaders[] = {
    {"RT", "mnuRadTech", "RadTech"},       {"PR", "mnuPathoReader", "Patho Reader"},
    {"ECG", "mnuECGReader", "ECG Reader"}, {"RR", "mnuRadReader", "Rad Reader"},
    {"ROD", "mnuRODCharge", "ROD Charge"}, {"2D", "mnu2DEchoReader", "2D Echo Reader"},
};

// Number n of a role: "P", "P2", ...
QString code(const QString &role, int n)
{
    return n == 1 ? role : role + QString::number(n);
}

// What a refused number says.
QString numberRefusal(const QString &caption, int n)
{
    if (n == 2)
        return caption + QStringLiteral(" is still available!");
    if (n == 3) {
        // Each as the clerks have always read it.
        if (caption == QLatin1String("Physician"))
            return QStringLiteral("Physician/Physician2 is  still available!");
        if (caption == QLatin1String("Surgeon"))
            return QStringLiteral("Surgeon/Surgeon2 is still Available!");
        if (caption == QLatin1String("Cardiologist"))
            return QStringLiteral("Cardiologist/Cardiologist2 is  still available!");
        return QStringLiteral("Anesthesiologist/Anesthesiologist2 is still available!");
    }
    return {};
}

} // namespace

std::vector<RoleItem> roleItems(const RoleMenuRules &rules)
{
    std::vector<RoleItem> items{{QStringLiteral("mnuBlank"), QString(), QString(), QString(), 0}};
    // The number is the outer loop, so the menu runs P, S, C, A, then P2, S2, C2, A2. At 5 the
    // cardiologist drops out, as that role ends at 4.
    for (int n = 1; n <= rules.highestNumber; ++n)
        for (const RoleName &r : kRoles) {
            if (n > r.highest || (!rules.cardiologists && r.role == QLatin1String("C")))
                continue;
            const QString suffix = n == 1 ? QString() : QString::number(n);
            items.push_back({QLatin1String(r.item) + suffix, QLatin1String(r.caption) + (n == 1 ? QString() : u' ' + suffix),
                             code(QLatin1String(r.role), n), QLatin1String(r.role), n});
        }
    if (!rules.readers)
        return items;
    for (const Reader &r : kReaders)
        if (rules.readers)
            items.push_back({QLatin1String(r.item), QLatin1String(r.caption), QLatin1String(r.code), QLatin1String(r.code), 0});
    return items;
}

// An item the rules leave off the menu is not found either: with highestNumber 2, "mnuPhysician3"
// gives nullopt.
std::optional<RoleItem> roleItem(const RoleMenuRules &rules, const QString &name)
{
    for (const RoleItem &i : roleItems(rules))
        if (i.name == name)
            return i;
    return std::nullopt;
}

bool roleTaggedElsewhere(const CellGrid &grid, const QString &code, int row)
{
    // Row 0 is not searched, and the row being changed is skipped so that it may be given the code
    // it already holds.
    for (int i = 1; i < grid.rows(); ++i)
        if (i != row && grid.text(i, kRoleCol) == code)
            return true;
    return false;
}

RoleChoice chooseRole(CellGrid &grid, int row, const RoleItem &item, const RoleMenuRules &rules)
{
    bool allowed = !roleTaggedElsewhere(grid, item.code, row);
    QString refusal = QStringLiteral("This item is already tagged!");
    // Blank codes may stand on many rows, so the duplicate test above must not refuse clearing a
    // row.
    if (item.code.isEmpty()) {
        allowed = true;
    } else if (item.number == 1) {
        if (item.role != QLatin1String("A"))
            refusal = rules.alreadyTagged;
        else
            refusal = QStringLiteral("This item is already tag!");
    } else if (item.number > 1) {
        // Surgeon 3 needs both S and S2 on other rows; the loop stops at the first one missing.
        for (int n = 1; n < item.number && allowed; ++n)
            allowed = roleTaggedElsewhere(grid, code(item.role, n), row);
        const bool ownRowAllowed = item.role == QLatin1String("A") && rules.anesthesiologist2OnOwnRow;
        // The bare role letter is also the code of number 1, so for Physician 2 this looks for "P"
        // in the row.
        if (item.number == 2 && !ownRowAllowed && grid.text(row, kRoleCol) == item.role)
            allowed = false;
        refusal = numberRefusal(item.caption.left(item.caption.indexOf(u' ')), item.number);
    }
    if (!allowed)
        return {false, refusal};
    grid.setText(row, kRoleCol, item.code);
    return {true, {}};
}

void tickRoles(QHash<QString, bool> &ticks, const QString &roleCode, const RoleMenuRules &rules)
{
    std::vector<const RoleItem *> doctors, readers;
    const std::vector<RoleItem> items = roleItems(rules);
    // The blank item and numbers above highestTicked join neither group, so their entries in ticks
    // stay as they were. The groups point into items, which must not change while they are in use.
    for (const RoleItem &i : items) {
        if (i.reader())
            readers.push_back(&i);
        else if (i.number >= 1 && i.number <= rules.highestTicked)
            doctors.push_back(&i);
    }
    const auto set = [&ticks, &roleCode](const std::vector<const RoleItem *> &group) {
        for (const RoleItem *i : group)
            ticks[i->name] = i->code == roleCode;
    };
    const auto holds = [&roleCode](const std::vector<const RoleItem *> &group) {
        for (const RoleItem *i : group)
            if (i->code == roleCode)
                return true;
        return false;
    };
    // With ticksApart, "RT" resets both groups, unticking the doctors, while "S" resets the
    // doctors alone.
    if (!rules.ticksApart || holds(readers)) {
        set(doctors);
        set(readers);
        return;
    }
    // A doctor's code, or none of the menu's: the readers keep their ticks.
    set(doctors);
}

} // namespace cd::computation
