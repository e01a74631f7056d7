#pragma once
// The windows while a statement waits for another workstation's save (the
// bounded lock wait of db::Database, on the screen's thread): they keep
// painting. Every few tens of milliseconds of the wait the program handles
// what the window system asks (exposes, moves, resizes, activation) and
// paints what changed, such as the waiting text. Only what draws runs
// meanwhile; everything else that would run the program's work (the
// clerk's keys and clicks, focus and activation changes, timers, deferred
// deletes, the calls deferred with later()) is held until the wait has
// ended and then delivered in its order, so that no other work of the
// program runs meanwhile (none may use the waiting connection: Database
// refuses it). The window system's own state (which window is active,
// which control has the focus) follows it at once; only the windows hear
// of it later. The clerk's keys and clicks are taken as they come, each for
// the window it was typed or clicked into, and reach the control that had
// the focus there, whichever window he moved to meanwhile; they and a close
// he asked of a window reach it once no modal window blocks it (a command
// that waited may go on to open one). Installed on the application once, at
// start-up.
#include "platform/ui/Ui.h"

#include <QObject>
#include <functional>

class QCoreApplication;

namespace cd::db {
class Database;
}

namespace cd::ui {

void keepPaintingWhileWaiting(QCoreApplication &app);

// Runs `work` once the program is back in its event loop, unless `context`
// is gone by then: the program's one way to defer a call, which a wait
// holds until it has ended.
void later(QObject *context, std::function<void()> work);

// Whether the program is handling the window system's events inside such a
// wait.
bool insideWait();

// The program's prompts, in front of the implementation that shows them.
// None opens inside a wait: its held input would never reach the box, and
// the program would stand frozen with the wait's locks held. A message
// with OK alone, asked there or while `connection` (the program's) has a
// unit of work open, is shown once the wait and the unit have ended, in
// its turn: no box keeps a unit's locks while the clerk reads it. A
// question asked inside a wait is answered as a clerk who backs out (Cancel
// or No where the box has one), a window or file dialog as closed, without
// showing; a question asked in an open unit outside a wait is shown, as the
// program goes on by its answer.
class PromptsOutsideWork : public Ui {
public:
    PromptsOutsideWork(Ui &shows, std::function<db::Database *()> connection);
    Answer message(const MessageRequest &request) override;
    int showModal(QDialog &dialog) override;
    std::optional<QString> saveFileName(const SaveFileRequest &request) override;
    bool printerSetup(QPrinter &printer) override;
    void startCalculator() override;

private:
    Ui &shows_;
    std::function<db::Database *()> connection_;
};

} // namespace cd::ui
