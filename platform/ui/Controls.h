#pragma once
// Building a window's controls. Every control carries its original name as
// its object name, so that code, tests and the rights tables find it by the
// name the system has always used:
//
//   auto *cmdSave = ui::make<QPushButton>(this, "cmdSave", "&Save");
//   auto *txtIDNum = ui::make<QLineEdit>(this, "txtIDNum");
//   auto *optSex1 = ui::make<QRadioButton>(frame, ui::arrayName("optSex", 1), "Male");
//
// Members of a control array are named "name(index)", as "optSex(1)".
//
// Visible and Enabled: the original read a control's own setting, which
// holds even while its window is not shown or its frame is disabled. Qt's
// isVisible() and isEnabled() answer whether it shows and works now; read
// the own setting with isShown() and isOwnEnabled().
#include <QApplication>
#include <QPushButton>
#include <QString>
#include <QWidget>
#include <type_traits>

namespace cd::ui {

namespace detail {
void pressOnEnter(QPushButton *button);
} // namespace detail

template <class T, class... Args>
T *make(QWidget *parent, const QString &name, Args &&...args)
{
    T *control = nullptr;
    if constexpr (std::is_constructible_v<T, Args..., QWidget *>) {
        control = new T(std::forward<Args>(args)..., parent);
    } else {
        control = new T(std::forward<Args>(args)...);
        control->setParent(parent);
    }
    control->setObjectName(name);
    if constexpr (std::is_base_of_v<QPushButton, T>) {
        // Enter in a field presses only the button made the default, as in
        // the original (Qt would otherwise let the first dialog button take
        // it); Enter on the focused button presses that button.
        control->setAutoDefault(false);
        detail::pressOnEnter(control);
    }
    return control;
}

inline QString arrayName(const QString &name, int index)
{
    return QStringLiteral("%1(%2)").arg(name).arg(index);
}

// The control's own Visible: not hidden, whatever its window and frames do.
inline bool isShown(const QWidget *control) { return !control->isHidden(); }
// The control's own Enabled: not disabled itself, whatever its frames do.
inline bool isOwnEnabled(const QWidget *control) { return !control->testAttribute(Qt::WA_ForceDisabled); }

// The control takes the focus, every tab page that holds it brought to the
// front first: one behind another tab would not take it, and what the user
// types next would go elsewhere.
void focusInItsTab(QWidget *control);

// The hourglass while it lives.
class WaitCursor {
public:
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
    WaitCursor(const WaitCursor &) = delete;
    WaitCursor &operator=(const WaitCursor &) = delete;
};

} // namespace cd::ui
