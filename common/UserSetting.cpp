#include "common/UserSetting.h"

#include "common/ActivityLog.h"
#include "common/Globals.h"
#include "common/Sites.h"
#include "common/Switches.h"
#include "platform/db/DbError.h"
#include "platform/db/Schema.h"
#include "platform/prompt/Prompt.h"

#include <stdexcept>

namespace cd {

using menus::BaselineAction;
using menus::Loader;
using menus::MenuWindow;

namespace {

bool &flagOf(Globals &g, menus::RightFlag flag)
{
    switch (flag) {
    case menus::RightFlag::DataEntry: return g.gCanDataEntry;
    case menus::RightFlag::AutomaticComputation: return g.gCanAutomaticComputation;
    case menus::RightFlag::Form1: return g.gCanForm1;
    case menus::RightFlag::PHICReceived: return g.gCanPHICReceived;
    case menus::RightFlag::PaymentEntry: return g.gCanPaymentEntry;
    case menus::RightFlag::Reason: return g.gCanReason;
    case menus::RightFlag::SOAComplete: return g.gCanSOAComplete;
    case menus::RightFlag::Form3: return g.gCanForm3;
    case menus::RightFlag::MedicareClaim: return g.gCanMedicareClaim;
    case menus::RightFlag::TransmittalReport: return g.gCanTransmittalReport;
    }
    throw std::logic_error("unknown right flag");
}

// SOA Complete is left out of the rights baseline, and taken away with it.
const QString &soaComplete()
{
    static const QString item = QStringLiteral("mnuSOAComplete");
    return item;
}

// Whether the rights baseline takes the item's right away until a row grants it.
bool withdrawnUntilGranted(MenuWindow window, const QString &item)
{
    if (window == MenuWindow::Main && item == soaComplete())
        return true;
    for (const menus::BaselineStatement &s : menus::rightsBaseline())
        if (s.window == window && s.item == item)
            return true;
    return false;
}

QString employeeCode()
{
    const Globals &g = globals();
    if (!g.gUser)
        throw db::DbError(QStringLiteral("Nobody is logged in"));
    return g.gUser->employeecode.trimmed();
}

} // namespace

bool UserSetting::statusIsTrue(const QVariant &status)
{
    if (status.isNull())
        return false;
    switch (status.typeId()) {
    case QMetaType::Bool:
        return status.toBool();
    case QMetaType::LongLong:
    case QMetaType::Int:
    case QMetaType::Double:
        return status.toDouble() != 0.0;
    default:
        return status.toString() == u"True";
    }
}

menus::MenuHost &UserSetting::window(MenuWindow w)
{
    if (!windows_)
        throw std::logic_error("The menu windows are not set up");
    menus::MenuHost &host = windows_->window(w);
    if (!reached_.contains(w))
        reached_.append(w);
    return host;
}

void UserSetting::Initialize_MenuVisibility()
{
    // The main window first: reaching it loads it before any item is set.
    window(MenuWindow::Main);
    for (const menus::BaselineStatement &s : menus::visibilityBaseline()) {
        menus::MenuHost &host = window(s.window);
        bool guardsVisible = true;
        for (const QString &guard : s.guards)
            guardsVisible = guardsVisible && host.isVisible(guard);
        if (!guardsVisible)
            continue;
        switch (s.action) {
        case BaselineAction::Hide:
            host.setVisible(s.item, false);
            break;
        case BaselineAction::Disable:
            host.setEnabled(s.item, false);
            break;
        case BaselineAction::ShowBySwitch3:
            host.setVisible(s.item, modTemp::GetSwitch(globals().db(), QStringLiteral("3")));
            break;
        case BaselineAction::Show:
            host.setVisible(s.item, true);
            break;
        case BaselineAction::ShowAtSiteQJ:
            if (globals().gSiteCode == QLatin1String(site::QJ))
                host.setVisible(s.item, true);
            break;
        }
    }
}

void UserSetting::Load_MenuSetting()
{
    statement_ = QStringLiteral("SELECT MenuID, Status FROM Medicare.tbMedMenu");
    db::Recordset rs = globals().db().query(statement_);
    for (; !rs.eof(); rs.moveNext()) {
        const menus::LoaderEntry *entry = menus::findEntry(Loader::Visibility, rs.text(QStringLiteral("MenuID")));
        if (!entry || !entry->reachesItem())
            continue;
        menus::MenuHost &host = window(entry->window);
        bool guardsVisible = true;
        for (const QString &guard : entry->guards)
            guardsVisible = guardsVisible && host.isVisible(guard);
        if (!guardsVisible)
            continue; // judged now: a guard shown by a later row does not count
        host.setVisible(entry->item, statusIsTrue(rs.value(QStringLiteral("Status"))));
    }
    if (globals().gSiteCode == QLatin1String(site::PAWLO)) {
        menus::MenuHost &main = window(MenuWindow::Main);
        for (const QString &item : menus::pawloHiddenItems())
            main.setVisible(item, false);
    }
}

void UserSetting::Initialize_Menu()
{
    Globals &g = globals();
    for (const menus::BaselineStatement &s : menus::rightsBaseline()) {
        window(s.window).setEnabled(s.item, false);
        if (s.window != MenuWindow::Main)
            continue;
        for (const menus::RightFlagDef &f : menus::rightFlags())
            if (f.item == s.item)
                flagOf(g, f.flag) = false;
    }
    // No right of an earlier user survives: SOA Complete, which the list
    // leaves out, goes with the others.
    window(MenuWindow::Main).setEnabled(soaComplete(), false);
    flagOf(g, menus::RightFlag::SOAComplete) = false;
}

void UserSetting::Load_UserSetting()
{
    // The windows that hear it are those the menu procedures reached since
    // the last rights applied, the baselines' included: a login without a
    // row of its own still changed what their items show.
    try {
        applyRightsRows();
        rightsApplied();
    } catch (const std::exception &e) {
        const QString why = [&] {
            if (const auto *dbe = dynamic_cast<const db::DbError *>(&e))
                return dbe->message();
            return QString::fromUtf8(e.what());
        }();
        try {
            disableEverythingManaged();
            rightsApplied();
        } catch (const std::exception &) {
            // The windows themselves are out of reach; the flags are cleared first.
        }
        ui::msgBox(QStringLiteral("Your menu rights could not be loaded, so the menus that need them stay "
                                  "disabled.\n\n%1")
                       .arg(why),
                   ui::Buttons::OK | ui::Icon::Exclamation, QStringLiteral("Message"));
    }
}

void UserSetting::applyRightsRows()
{
    statement_ = QStringLiteral("SELECT MenuID, Status FROM Medicare.tbMedUserSetting WHERE EmployeeID = ?");
    db::Recordset rs = globals().db().query(statement_, {employeeCode()});
    Globals &g = globals();
    for (; !rs.eof(); rs.moveNext()) {
        const QString id = rs.text(QStringLiteral("MenuID"));
        const menus::LoaderEntry *entry = menus::findEntry(Loader::Rights, id);
        if (!entry || !entry->reachesItem())
            continue;
        const bool granted = statusIsTrue(rs.value(QStringLiteral("Status")));
        window(entry->window).setEnabled(entry->item, granted);
        if (const menus::RightFlagDef *flag = menus::findRightFlag(id))
            flagOf(g, flag->flag) = granted;
    }
}

void UserSetting::rightsApplied()
{
    // Only the windows the rights reached: no window is loaded for it.
    for (const MenuWindow w : {MenuWindow::Main, MenuWindow::Reports})
        if (reached_.contains(w))
            window(w).rightsApplied();
    reached_.clear();
}

void UserSetting::disableEverythingManaged()
{
    Globals &g = globals();
    for (const menus::RightFlagDef &f : menus::rightFlags())
        flagOf(g, f.flag) = false;
    for (const menus::LoaderEntry &entry : menus::loaderEntries(Loader::Rights))
        if (entry.reachesItem())
            window(entry.window).setEnabled(entry.item, false);
}

void UserSetting::applyStandardSequence()
{
    Initialize_MenuVisibility();
    Load_MenuSetting();
    Initialize_Menu();
    Load_UserSetting();
}

ItemRights ItemRights::read(db::Database &db, const QString &employeeCode)
{
    ItemRights rights;
    db::Recordset rs = db.query(QStringLiteral("SELECT MenuID, Status FROM Medicare.tbMedUserSetting WHERE EmployeeID = ?"),
                                {employeeCode.trimmed()});
    for (; !rs.eof(); rs.moveNext()) {
        Rows &rows = rights.rows_[rs.text(QStringLiteral("MenuID"))];
        if (UserSetting::statusIsTrue(rs.value(QStringLiteral("Status"))))
            rows.granted = true;
        else
            rows.taken = true;
    }
    rights.read_ = true;
    return rights;
}

ItemRights ItemRights::read()
{
    return read(globals().db(), employeeCode());
}

bool ItemRights::holdsRight(const QString &menuId) const
{
    if (!read_)
        return false;
    const Rows rows = rows_.value(menuId);
    return holdsRight(menuId, rows.granted, rows.taken);
}

bool ItemRights::holdsRight(const QString &menuId, bool granted, bool taken)
{
    const menus::LoaderEntry *entry = menus::findEntry(Loader::Rights, menuId);
    const bool needsGrant = !entry || !entry->reachesItem() || withdrawnUntilGranted(entry->window, entry->item);
    return needsGrant ? granted : !taken;
}

bool ItemRights::appliedAtLogin(const QString &menuId, bool granted, bool taken, bool lastGranted)
{
    if (!holdsRight(menuId, granted, taken))
        return false;
    const menus::LoaderEntry *entry = menus::findEntry(Loader::Rights, menuId);
    if (!entry || !entry->reachesItem())
        return true;
    return lastGranted ||
           (entry->window == MenuWindow::Main && menus::offeredByTheMainWindow().contains(entry->item));
}

bool ItemRights::holds(menus::MenuWindow window, const QString &item) const
{
    const menus::MenuItem *m = menus::findItem(window, item);
    if (!m)
        throw std::logic_error(QStringLiteral("No menu item %1").arg(item).toStdString());
    if (!read_)
        return false;
    for (; m; m = m->parent.isEmpty() ? nullptr : menus::findItem(window, m->parent)) {
        if (!m->rightsId.isEmpty() && !holdsRight(m->rightsId))
            return false;
    }
    return true;
}

UserSetting &userSetting()
{
    auto &slot = globals().gUserSetting;
    if (!slot)
        slot = std::make_unique<UserSetting>();
    return *slot;
}

// A right stored more than once for one employee (two supervisors saving at
// once, before the database held it once) is kept as one row with the
// status the employee's login gave it (ItemRights::appliedAtLogin), so that
// every login reaches after the upgrade what it reached before. The login
// read the employee's rows with no order named and applied each in turn, the
// last read holding: each engine reads the rows of one right in their stored
// order, by rowid on SQLite and by their place in the table on the server
// (where a right deleted and saved again may take a place before older
// rows). A row rewritten in place, which the program never does, the
// server's index still finds where it was first stored: the upgrade takes
// the table's order, as the server's scan of it reads. A status dropped is
// noted in the activity log, naming the right, the employee and the status
// kept, and the User Setting window's where it differed.
CLAIMSDESK_SCHEMA_REPEATS(ux_tbMedUserSetting_Key)
{
    struct Repeated {
        QString employee;
        QString menu;
        bool granted = false;
        bool taken = false;
        bool lastGranted = false;
    };
    // No workstation writes a right between the rows read and the one kept.
    const QString table = QStringLiteral("Medicare.tbMedUserSetting");
    db.lockTable(table);
    std::vector<Repeated> keys;
    for (db::Recordset rs = db.query(QStringLiteral(
             "SELECT s.EmployeeID, s.MenuID, s.Status FROM Medicare.tbMedUserSetting s "
             "JOIN (SELECT EmployeeID, MenuID FROM Medicare.tbMedUserSetting "
             "WHERE EmployeeID IS NOT NULL AND MenuID IS NOT NULL GROUP BY EmployeeID, MenuID HAVING COUNT(*) > 1) k "
             "ON k.EmployeeID = s.EmployeeID AND k.MenuID = s.MenuID ORDER BY s.EmployeeID, s.MenuID, s.%1")
                                         .arg(db.sql().rowPlace()));
         !rs.eof(); rs.moveNext()) {
        const QString employee = rs.text(QStringLiteral("EmployeeID"));
        const QString menu = rs.text(QStringLiteral("MenuID"));
        if (keys.empty() || keys.back().employee != employee || keys.back().menu != menu)
            keys.push_back({employee, menu});
        Repeated &k = keys.back();
        k.lastGranted = UserSetting::statusIsTrue(rs.value(QStringLiteral("Status")));
        (k.lastGranted ? k.granted : k.taken) = true;
    }
    const auto statusText = [](bool granted) { return granted ? QStringLiteral("granted") : QStringLiteral("not granted"); };
    for (const Repeated &k : keys) {
        const bool kept = ItemRights::appliedAtLogin(k.menu, k.granted, k.taken, k.lastGranted);
        db.noteMeasured({table, {QStringLiteral("*")}, QStringLiteral("EmployeeID = ? AND MenuID = ?"), {k.employee, k.menu}});
        db.execute(QStringLiteral("DELETE FROM Medicare.tbMedUserSetting WHERE EmployeeID = ? AND MenuID = ?"),
                   {k.employee, k.menu});
        db.execute(QStringLiteral("INSERT INTO Medicare.tbMedUserSetting (EmployeeID, MenuID, Status) VALUES (?, ?, ?)"),
                   {k.employee, k.menu, kept ? 1 : 0});
        if (!k.granted || !k.taken)
            continue;
        QString told = QStringLiteral("Database upgrade: right %1 of employee %2 was stored both granted and not; "
                                      "kept %3, as the employee's login applied it")
                           .arg(k.menu.trimmed(), k.employee.trimmed(), statusText(kept));
        if (const bool shown = ItemRights::holdsRight(k.menu, k.granted, k.taken); shown != kept)
            told += QStringLiteral(" (the User Setting window showed it %1)").arg(statusText(shown));
        modTemp::InsertLogs(db, QString(), told, QString());
    }
}

} // namespace cd

namespace cd::modTemp {

bool HasMenuRight(db::Database &db, const QString &employeeCode, const QString &menuId)
{
    return !db.query(QStringLiteral("SELECT MenuID FROM Medicare.tbMedUserSetting "
                                    "WHERE EmployeeID = ? AND MenuID = ? AND Status = 1"),
                     {employeeCode.trimmed(), menuId})
                .isEmpty();
}

bool HasMenuRight(const QString &menuId)
{
    return HasMenuRight(globals().db(), employeeCode(), menuId);
}

bool HasItemRight(db::Database &db, const QString &employeeCode, menus::MenuWindow window, const QString &item)
{
    return ItemRights::read(db, employeeCode).holds(window, item);
}

bool HasItemRight(menus::MenuWindow window, const QString &item)
{
    return HasItemRight(globals().db(), employeeCode(), window, item);
}

} // namespace cd::modTemp
