#pragma once
// Windows are single instances, created on first use and forgotten when they
// unload, so that the next use creates and loads them anew.
//
//   auto &dlg = ui::instance<PaymentListDialog>();  // created on first use
//   dlg.setIdNum(id);                               // inputs before the load
//   ui::showModal(dlg);                             // shows: loads, then runs
//   if (dlg.savedEntry()) ...                       // outputs after it closed
//
// A window derives from ui::Dialog (modal windows) or ui::Form<QMainWindow>
// / ui::Form<QWidget>. Its constructor builds the controls; `formLoad()` is
// the load handler, which runs once per loading: when `ui::showModal` or a
// show first shows it, or at once through `ui::loaded<T>()` for a caller that
// reaches into the window's controls before showing it. Every way of closing (the close
// box, Esc, `unload()`, accept/reject) passes `queryUnload`, which may refuse;
// a close that goes through runs `formUnload()` and the registry forgets the
// window.
//
// A window that has unloaded stays alive, with the values its caller reads
// back, until the next use of its class creates the new instance. Input
// properties that a caller expects to find again in a later use (the original
// kept them after a window closed) are the window's own concern: it keeps
// them in program state of its own, not in the instance, because the
// registry hands out a new instance after every unload.
//
// Windows that fail to load throw from formLoad (or the constructor); the
// caller reports the error and the window is not shown. Show such windows
// through ui::showModal, or load them with ui::loaded<T>() before a show,
// so that the error reaches the caller and not the toolkit's event handling.
#include "platform/ui/ScreenFit.h"

#include <QCloseEvent>
#include <QDialog>
#include <QPointer>
#include <QShowEvent>
#include <QWidget>
#include <typeindex>

namespace cd::ui {

namespace detail {
// What ui::showModal needs of a window: its load, before it is shown, so
// that a load that fails reaches the caller before any event loop runs.
class Loadable {
public:
    virtual void load() = 0;

protected:
    ~Loadable() = default;
};

// The loaded window of a class, or nullptr.
QWidget *loadedWindow(std::type_index type);
void registerWindow(std::type_index type, QWidget *window);
// Called by a window that unloads: forget it and keep it until the next use.
void windowUnloaded(QWidget *window);
} // namespace detail

// Deletes every window the registry holds, loaded or unloaded (end of the
// program, and between tests).
void unloadAll();

template <class Base>
class Form : public Base, public detail::Loadable {
public:
    using Base::Base;

    // Closes the window through queryUnload; false when the window refused.
    bool unload() { return this->close(); }
    // Runs the load handler unless the window is loaded already.
    void load() override
    {
        if (loaded_)
            return;
        loaded_ = true;
        formLoad();
    }
    bool isLoaded() const { return loaded_; }

protected:
    virtual void formLoad() {}
    // Every way of closing asks here first; set cancel to keep the window.
    virtual void queryUnload(bool &cancel) {}
    virtual void formUnload() {}

    // The first showing sizes the window to its layout and the screen,
    // before a dialog is placed at that size.
    void showEvent(QShowEvent *event) override
    {
        load();
        if (!fitted_ && this->isWindow() && !event->spontaneous()) {
            fitted_ = true;
            fitToScreen(*this);
        }
        Base::showEvent(event);
    }
    void closeEvent(QCloseEvent *event) override
    {
        if (!acceptUnload()) {
            event->ignore();
            return;
        }
        Base::closeEvent(event);
        event->accept();
    }

    // queryUnload, then formUnload and the registry; false when refused.
    bool acceptUnload()
    {
        bool cancel = false;
        queryUnload(cancel);
        if (cancel)
            return false;
        formUnload();
        loaded_ = false;
        detail::windowUnloaded(this);
        return true;
    }

private:
    bool loaded_ = false;
    bool fitted_ = false;
};

// A modal window. Accept, reject and Esc close it like the close box, so
// that its queryUnload is asked whichever way it goes.
class Dialog : public Form<QDialog> {
public:
    explicit Dialog(QWidget *parent = nullptr) : Form<QDialog>(parent) {}

    void done(int result) override;

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    bool closing_ = false;
    int pendingResult_ = QDialog::Rejected;
};

// The single instance of T, created on first use.
template <class T>
T &instance()
{
    if (QWidget *w = detail::loadedWindow(std::type_index(typeid(T))))
        return *static_cast<T *>(w);
    T *window = new T();
    detail::registerWindow(std::type_index(typeid(T)), window);
    return *window;
}

// The single instance of T, loaded: for a caller that reaches into its
// controls before (or without) showing it.
template <class T>
T &loaded()
{
    T &window = instance<T>();
    window.load();
    return window;
}

template <class T>
bool isInstantiated()
{
    return detail::loadedWindow(std::type_index(typeid(T))) != nullptr;
}

} // namespace cd::ui
