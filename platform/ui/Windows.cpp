/*
 * Keeps one current window per class in a process-wide table and routes a dialog's closing through
 * its unload. A window enters `live` when registered, moves to `retired` when it unloads, and is
 * scheduled for deletion when its class next registers one. Dialog::done turns a result into a
 * close(), so that closeEvent alone asks acceptUnload.
 */
#include "platform/ui/Windows.h"

#include <map>
#include <vector>

namespace cd::ui {

namespace {
struct Registry {
    std::map<std::type_index, QPointer<QWidget>> live;
    // Unloaded windows, kept until the next instance of their class, so that
    // a caller still reads what the window left behind.
    std::map<std::type_index, QPointer<QWidget>> retired;
};
Registry &registry()
{
    static Registry r;
    return r;
}
} // namespace

namespace detail {

QWidget *loadedWindow(std::type_index type)
{
    auto &live = registry().live;
    auto it = live.find(type);
    if (it == live.end())
        return nullptr;
    // The window was destroyed elsewhere; dropping its entry makes instance() build a new one.
    if (it->second.isNull()) {
        live.erase(it);
        return nullptr;
    }
    return it->second.data();
}

void registerWindow(std::type_index type, QWidget *window)
{
    auto &r = registry();
    auto old = r.retired.find(type);
    if (old != r.retired.end()) {
        // Later: the old window may be the one whose handler asks for the new.
        if (old->second)
            old->second->deleteLater();
        r.retired.erase(old);
    }
    r.live[type] = window;
}

void windowUnloaded(QWidget *window)
{
    auto &r = registry();
    for (auto it = r.live.begin(); it != r.live.end(); ++it) {
        if (it->second.data() == window) {
            auto old = r.retired.find(it->first);
            if (old != r.retired.end() && old->second && old->second != window)
                old->second->deleteLater();
            r.retired[it->first] = it->second;
            r.live.erase(it);
            return;
        }
    }
}

} // namespace detail

void unloadAll()
{
    auto &r = registry();
    std::vector<QPointer<QWidget>> all;
    for (auto &[type, w] : r.live)
        all.push_back(w);
    for (auto &[type, w] : r.retired)
        all.push_back(w);
    r.live.clear();
    r.retired.clear();
    // Deleting one window may delete another it owns, whose QPointer is then null and whose delete
    // does nothing.
    for (auto &w : all)
        delete w.data();
}

void Dialog::done(int result)
{
    // Called again from within QDialog::done: going to the base keeps a second close from
    // starting.
    if (closing_) {
        QDialog::done(result);
        return;
    }
    pendingResult_ = result;
    close();
    // After a refused accept (1), a later close box must still end with Rejected (0).
    pendingResult_ = QDialog::Rejected;
}

void Dialog::closeEvent(QCloseEvent *event)
{
    if (!acceptUnload()) {
        event->ignore();
        return;
    }
    closing_ = true;
    QDialog::done(pendingResult_);
    closing_ = false;
    event->accept();
}

} // namespace cd::ui
