#pragma once
// The menus of the two menu-bearing windows, the main window (frmMedicare)
// and the reports window (frmReportList), as data: every item with its
// caption, parent and menu identifiers, the identifier lists of the two
// loaders (hospital-wide visibility from Medicare.tbMedMenu, per-user rights
// from Medicare.tbMedUserSetting), the guarded entries, the two baseline
// lists and the site step. Both windows build their menu bars from it, and
// the menu procedures (UserSetting) apply the tables through it.
//
// A menu identifier is a decimal number written as text and matched as text,
// exactly.
#include <QString>
#include <QStringList>
#include <vector>

namespace cd::menus {

enum class MenuWindow { Main, Reports };
// "frmMedicare", "frmReportList".
QString windowName(MenuWindow window);

struct MenuItem {
    QString name;
    QString caption;         // "-" for a separator
    QString parent;          // empty for the window's top-level menus
    int level = 0;           // 0 for a top-level menu
    QString visibilityId;    // empty: no row of Medicare.tbMedMenu reaches it
    QString rightsId;        // empty: no row of Medicare.tbMedUserSetting reaches it
    QStringList visibilityGuards; // items that must be visible for its visibility row to count
    bool hiddenInDesign = false;
    QString shortcut;        // portable key text ("Ctrl+N", "F1"); empty for none
    bool separator = false;
};

// The items of a window in menu order, each after its parent.
const std::vector<MenuItem> &menuItems(MenuWindow window);
const MenuItem *findItem(MenuWindow window, const QString &name);

enum class Loader { Visibility, Rights };

// One identifier a loader knows. An entry that reaches no item (item empty)
// is passed over.
struct LoaderEntry {
    QString id;
    MenuWindow window = MenuWindow::Main;
    QString item;
    QStringList guards; // visibility loader only
    bool reachesItem() const { return !item.isEmpty(); }
};

// The 222 entries of a loader, in the table's order.
const std::vector<LoaderEntry> &loaderEntries(Loader loader);
// The entry of an identifier; nullptr for an identifier the loader lacks.
const LoaderEntry *findEntry(Loader loader, const QString &id);
// The 19 identifiers that both loaders know and that reach no item.
const QStringList &emptyIdentifiers();

enum class BaselineAction {
    Hide,          // Visible = False
    Disable,       // Enabled = False
    ShowBySwitch3, // Visible = the switch "3" (Departmental Receivable)
    Show,          // Visible = True
    ShowAtSiteQJ,  // Visible = True at site QJ; nothing elsewhere
};

struct BaselineStatement {
    MenuWindow window = MenuWindow::Main;
    QString item;
    BaselineAction action = BaselineAction::Hide;
    QStringList guards; // runs only while every guard item is visible
};

// Initialize_MenuVisibility: 55 statements for the main window, then 169 for
// the reports window.
const std::vector<BaselineStatement> &visibilityBaseline();
// Initialize_Menu: 57 statements for the main window, then 167 for the
// reports window, each Disable.
const std::vector<BaselineStatement> &rightsBaseline();

// The main-window items hidden at site PAWLO after the visibility rows, in order.
const QStringList &pawloHiddenItems();

// The main-window items whose Enabled the main window decides itself
// wherever it stands, from the login's rights and the row shown
// (mainwin::offeredOptions): the rights loader's Enabled of them never
// shows.
const QStringList &offeredByTheMainWindow();

// The ten right flags, by the identifier and main-window item they belong to.
enum class RightFlag {
    DataEntry,
    AutomaticComputation,
    Form1,
    PHICReceived,
    PaymentEntry,
    Reason,
    SOAComplete,
    Form3,
    MedicareClaim,
    TransmittalReport,
};
struct RightFlagDef {
    QString id;
    QString item;
    RightFlag flag;
};
const std::vector<RightFlagDef> &rightFlags();
const RightFlagDef *findRightFlag(const QString &id);

} // namespace cd::menus
