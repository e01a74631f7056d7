#pragma once
// The report of an operation that failed, for the windows whose operations
// stop with the error's text and leave the window as it is, and the line of
// a window that says meanwhile that a write waits for another workstation.
#include "common/SaveTurns.h"

#include <QString>
#include <functional>
#include <optional>

class QLabel;
class QWidget;

namespace cd {

// Runs an operation; a failure (a statement the database refused, a value
// that does not fit) stops it and is shown with its text ("ERROR : " and the
// text, critical icon, titled as given). A write refused after waiting its
// bound for another workstation's save of the claim is told in the clerk's
// words (claimBeingSavedElsewhere, exclamation icon). False when it failed.
// The operation's units have ended by the time anything is shown.
bool reportingFailure(const std::function<void()> &operation, const QString &title = QStringLiteral("Message"));

// The same, while `line` tells a wait for another workstation (WaitLine).
bool reportingFailure(QLabel *line, const std::function<void()> &operation,
                      const QString &title = QStringLiteral("Message"));

// While it lives, a wait of the program's connection for another
// workstation's save (a claim's turn, on SQLite the database) is told in
// `line`, a status line of the window the clerk is looking at, which the
// window paints as it waits: "Waiting for the save at another workstation to
// end...". The line's own text comes back once the wait is over; a line
// hidden meanwhile shows only while the wait lasts.
class WaitLine {
public:
    explicit WaitLine(QLabel *line);
    WaitLine(const WaitLine &) = delete;
    WaitLine &operator=(const WaitLine &) = delete;

private:
    std::optional<ClaimTurnWait> waiting_;
};

// A window's status line for WaitLine, empty until a wait: a label named
// "lblStatus" one line high, for the window to lay out where it is seen.
QLabel *makeWaitLine(QWidget *window);

} // namespace cd
