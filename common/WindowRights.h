#pragma once
// Who may open a window, and who may do from elsewhere what a menu command
// does. A window that writes the hospital's records (a claim's above all)
// opens only for a login that holds the right of a menu command that opens
// it, whichever way it is reached: the main window's menus, a button of
// another window, a list, a viewer. The navigator asks here before every
// window it opens; a button that writes without opening a window asks for
// the command that does the same.
#include "common/MenuTable.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace cd::rights {

// A command of one of the two menu-bearing windows.
struct Command {
    menus::MenuWindow window = menus::MenuWindow::Main;
    QString item;
    friend bool operator==(const Command &, const Command &) = default;
};

// The commands whose right opens a window: a login holding any of them may
// open it. None for a window anyone may open (one that only reads, or whose
// own command checks what it does).
const QList<Command> &commandsOpening(const QString &window);
// Every window a right guards.
QStringList guardedWindows();

// The main-window item a site gives every login on some of the window's
// lists whatever the rights say (QJ: data entry, HOVEK: the automatic
// computation); an empty text for none. The grant counts only while the
// main window runs the item's command on such a list (SiteGrant).
QString itemGivenBySite(const QString &siteCode);

// While it lives, the main-window item whose command runs on a list where
// the site gives it: the windows the command opens, and the windows and
// buttons of those while they are open, take the site's grant for the
// item's right. The main window holds one around such a command alone, so
// that every other road (another list, another window's button) asks the
// login's own rights. An empty item grants nothing.
class SiteGrant {
public:
    explicit SiteGrant(const QString &item);
    ~SiteGrant();
    SiteGrant(const SiteGrant &) = delete;
    SiteGrant &operator=(const SiteGrant &) = delete;

private:
    QString outer_;
};

// Whether the logged-in user holds the right of a command where it runs:
// the item's and its menus' rights (modTemp::HasItemRight), or the site's
// grant of the item while its command runs on the site's lists.
bool holds(const Command &command);

// Whether the logged-in user may open the window. A refusal is told
// ("Access Denied!") and answers false.
bool mayOpen(const QString &window);

// What a button of another window does as a menu command does, without
// opening a window that writes.
enum class Action {
    PrintPart34,        // prints Parts 3 and 4 of a claim and counts the print
    DeleteDirectFiling, // deletes a direct filing from the Posted list
};
// The commands that do it through the menus.
const QList<Command> &commandsDoing(Action action);

// Whether the logged-in user may do it. A refusal is told and answers false.
bool mayDo(Action action);

} // namespace cd::rights
