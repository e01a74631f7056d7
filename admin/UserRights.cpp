/*
 * Decides which employees and menu rights the rights editor shows, and turns the clerk's clicks
 * into the rows a save writes. The grids' rows go through savePlan, which keeps the changed ones;
 * saveRefusal then checks that plan against the rights held now, and saveRights writes it in one
 * transaction. saveRights does not call saveRefusal itself, so the caller has to ask first. The
 * mark given to saveRights must have been noted from rightsPart before the grids were filled.
 * menuCatalogue stands apart from this path and derives the list of rights from the program's menu
 * table.
 */
#include "admin/UserRights.h"

#include "common/MenuTable.h"
#include "platform/db/DbError.h"
#include "platform/db/NameSearch.h"


namespace cd::rights {

const std::vector<MenuGroup> &menuGroups()
{
    // The group letters and levels here must agree with those that groupOf and menuCatalogue give,
    // since both name the same groups.
    static const std::vector<MenuGroup> groups{
        {QStringLiteral("Menu"), QStringLiteral("grdMenu"), QString(), QStringLiteral("1"),
         QStringLiteral("|Code |Menu Description"), 4000},
        {QStringLiteral("File"), QStringLiteral("gridFile"), QStringLiteral("A"), QStringLiteral("2"),
         QStringLiteral("|<Code |Menu Description"), 5000},
        {QStringLiteral("Reports"), QStringLiteral("grdReports"), QStringLiteral("B"), QStringLiteral("2"),
         QStringLiteral("|<Code |<Menu Description"), 5000},
        {QStringLiteral("Options"), QStringLiteral("grdOptions"), QStringLiteral("C"), QStringLiteral("2"),
         QStringLiteral("|Code |Menu Description"), 5000},
        {QStringLiteral("Logbooks"), QStringLiteral("grdLogbooks"), QStringLiteral("D"), QStringLiteral("2"),
         QStringLiteral("|Code |Menu Description"), 5000},
        {QStringLiteral("Special Buttons"), QStringLiteral("grdSpecialButtons"), QStringLiteral("E"),
         QStringLiteral("2"), QStringLiteral("|Code |Menu Description"), 5000},
    };
    return groups;
}

std::vector<int> groupColumnWidths(const MenuGroup &group)
{
    // The last width, 0, hides the status column, which the grid still holds for the save plan.
    return {400, 1000, group.descriptionWidth, 0};
}

db::Recordset loadEmployees(db::Database &db, const QString &search)
{
    const QString name = QStringLiteral("UPPER(TRIM(COALESCE(M.LastName, '') || ', ' || COALESCE(M.FirstName, '') || "
                                        "' ' || COALESCE(M.MiddleName, '')))");
    db::Params params;
    // Fills params with the values its condition binds, so it has to run before the query that
    // passes them.
    const QString byName = db::nameBeginsWith(db.sql(), QStringLiteral("M.LastName"), search.trimmed(), params);
    // An employee is listed once, however many departments or accounts he
    // has: his rights are his, whichever line is chosen.
    return db.query(QStringLiteral("SELECT P.EmployeeID, MIN(%1) AS EmployeeName, MIN(P.DepartmentID) AS DepartmentID "
                                   "FROM Password.tbPasswordMaster P "
                                   "JOIN Password.tbpasswordmain M ON M.EmployeeId = P.EmployeeID "
                                   "WHERE ")
                            .arg(name) +
                        byName +
                        QStringLiteral(" AND (P.DepartmentID = '00' OR P.DepartmentID = '8') GROUP BY P.EmployeeID "
                                       "ORDER BY MIN(UPPER(M.LastName)), MIN(UPPER(M.FirstName)), P.EmployeeID"),
                    params);
}

bool departmentAllowed(const QString &department)
{
    const QString d = department.trimmed();
    return d == u"8" || d == u"00";
}

int firstNameMatch(const QStringList &names, const QString &typed)
{
    // Every string starts with the empty one, so without this an empty search box would match the
    // first row.
    if (typed.isEmpty())
        return -1;
    for (int i = 0; i < names.size(); ++i)
        if (names[i].startsWith(typed, Qt::CaseSensitive))
            return i;
    return -1;
}

QString heldStatus(const ItemRights &held, const QString &menuId)
{
    // Answers in the "1" and "0" that isGranted and toggled work with.
    return held.holdsRight(menuId.trimmed()) ? QStringLiteral("1") : QStringLiteral("0");
}

std::vector<RightRow> savePlan(const std::vector<std::vector<GridRow>> &groups)
{
    std::vector<RightRow> plan;
    for (const auto &rows : groups)
        for (const GridRow &row : rows) {
            // Compares what the two texts grant, not the texts themselves: loaded "" and now "0"
            // both grant nothing and are skipped, while loaded "0" and now "1" yields a row with
            // status 1. A right clicked twice is back where it began and is skipped too.
            if (row.menuId.trimmed().isEmpty() || isGranted(row.status) == isGranted(row.loaded))
                continue;
            plan.push_back({row.menuId.trimmed(), isGranted(row.status) ? 1 : 0});
        }
    return plan;
}

QStringList raisedRights(db::Database &db, const QString &employeeCode, const std::vector<RightRow> &plan)
{
    // Read anew from the database, not taken from the grid, so a right removed since the window
    // loaded counts as raised when the plan grants it.
    const ItemRights held = ItemRights::read(db, employeeCode);
    QStringList raised;
    // Rows that remove a right never count, and an identifier that appears twice in the plan is
    // named once.
    for (const RightRow &r : plan)
        if (r.status == 1 && !held.holdsRight(r.menuId) && !raised.contains(r.menuId))
            raised << r.menuId;
    return raised;
}

std::optional<QString> saveRefusal(db::Database &db, const QString &loggedInUser, const QString &employeeCode,
                                   const std::vector<RightRow> &plan)
{
    // Only a user editing his own rights is checked further; for another employee the rights are
    // not even read.
    if (loggedInUser.trimmed().isEmpty() || loggedInUser.trimmed() != employeeCode.trimmed())
        return std::nullopt;
    // One raised right refuses the whole plan. With a plan that removes 12 and grants 40, and 40
    // not held, the message names 40 and the removal of 12 is not to be saved either.
    const QStringList raised = raisedRights(db, employeeCode, plan);
    if (raised.isEmpty())
        return std::nullopt;
    return QStringLiteral("You may remove your own rights but not grant yourself new ones (menu %1). "
                          "Ask another administrator. Nothing was saved.")
        .arg(raised.join(QStringLiteral(", ")));
}

namespace {

QString cleanCaption(const QString &caption)
{
    // Drops the ampersands that mark shortcut keys and folds runs of blanks: "&Data  Entry"
    // becomes "Data Entry".
    return QString(caption).remove(u'&').simplified();
}

// The same top menu name can mean different groups in different windows, so the window is decided
// first. A top menu without a group gives "?", which keeps its items in the catalogue.
QString groupOf(menus::MenuWindow window, const QString &topMenu)
{
    if (window == menus::MenuWindow::Main) {
        if (topMenu == u"mnuDataEntry")
            return QStringLiteral("A");
        if (topMenu == u"mnuReports")
            return QStringLiteral("B");
        if (topMenu == u"mnuOptions")
            return QStringLiteral("C");
    } else {
        if (topMenu == u"mnuReports")
            return QStringLiteral("B");
        if (topMenu == u"mnuLogBooks")
            return QStringLiteral("D");
        if (topMenu == u"mnuSpecialReports")
            return QStringLiteral("E");
    }
    return QStringLiteral("?");
}

} // namespace

std::vector<CatalogueEntry> menuCatalogue()
{
    std::vector<CatalogueEntry> out;
    for (const menus::MenuWindow window : {menus::MenuWindow::Main, menus::MenuWindow::Reports}) {
        for (const menus::MenuItem &item : menus::menuItems(window)) {
            // An item without a rights identifier gets no entry of its own, but its caption can
            // still appear in the path of the items below it.
            if (item.rightsId.isEmpty())
                continue;
            QStringList path;
            QString top = item.name;
            // Climbs from the item to its top menu, so each caption is put in front of the ones
            // before. The last item reached leaves its name in top, which groupOf needs. The climb
            // ends at an item without a parent or at a parent the window does not have.
            for (const menus::MenuItem *at = &item; at; at = at->parent.isEmpty() ? nullptr
                                                                                    : menus::findItem(window, at->parent)) {
                top = at->name;
                // A top menu's caption is left out of the paths of its items, and kept only when
                // the top menu is the entry itself. An item at level 2 under one at level 1 reads
                // "Parent / Item".
                if (at->level > 0 || item.level == 0)
                    path.prepend(cleanCaption(at->caption));
            }
            if (window == menus::MenuWindow::Reports)
                path.prepend(QStringLiteral("Reports And Logbooks"));
            CatalogueEntry e;
            e.menuId = item.rightsId;
            e.group = item.level == 0 ? QString() : groupOf(window, top);
            e.level = item.level == 0 ? 1 : 2;
            e.description = path.join(QStringLiteral(" / "));
            out.push_back(e);
        }
    }
    // Added by hand because it belongs to buttons, not to an item of the menu table.
    out.push_back({QStringLiteral("211"), QStringLiteral("E"), 2, QStringLiteral("Recompute (computation windows)")});
    return out;
}

RecordPart rightsPart(const QString &employeeCode)
{
    // Whole rows: a save replaces each right's row, deleting it first, in
    // the employee's turn, which holds while he has no right stored yet.
    RecordPart part{QStringLiteral("Medicare.tbMedUserSetting"),
                    {QStringLiteral("EmployeeID"), QStringLiteral("MenuID"), QStringLiteral("Status")},
                    QStringLiteral("EmployeeID = ?"),
                    {employeeCode.trimmed()}};
    // The turn is keyed by the trimmed employee code, as the condition is, so that two windows
    // with different blanks around a code still wait for each other.
    part.turn = SetTurn{QStringLiteral("employee"), employeeCode.trimmed(),
                        QStringLiteral("This user's setting is being saved at another workstation. Try again in a "
                                       "moment; nothing was saved.")};
    return part;
}

void saveRights(db::Database &db, RecordMark &mark, const QString &employeeCode, const std::vector<RightRow> &plan)
{
    try {
        mark.save(db, [&] {
            // An exception from any call leaves before the commit, so a plan is not stored in
            // part.
            db::Transaction t(db);
            for (const RightRow &r : plan)
                db.call(QStringLiteral("Medic_SaveUserRights"), {employeeCode.trimmed(), r.menuId, r.status});
            t.commit();
        });
    } catch (const db::DuplicateKey &) {
        // A right of an employee who had no row of it when the window read
        // his rights, written meanwhile at another workstation: the key
        // held it, and this save wrote nothing.
        throw RecordChanged::unnamed(false);
    }
}

} // namespace cd::rights
