#pragma once
// The windows while a statement waits for another workstation's save (the
// bounded lock wait of db::Database, on the screen's thread): they keep
// painting. Every few tens of milliseconds of the wait the program handles
// what the window system asks besides the clerk's input (exposes, moves,
// activation) and paints what changed, such as the waiting text; the
// clerk's keys and clicks, the timers and the calls deferred with later()
// are held until the wait has ended, so that no other work of the program
// runs meanwhile (none may use the waiting connection: Database refuses it).
// Installed on the application once, at start-up.
#include <QObject>
#include <functional>

class QCoreApplication;

namespace cd::ui {

void keepPaintingWhileWaiting(QCoreApplication &app);

// Runs `work` once the program is back in its event loop, unless `context`
// is gone by then: the program's one way to defer a call, which a wait
// holds until it has ended.
void later(QObject *context, std::function<void()> work);

} // namespace cd::ui
