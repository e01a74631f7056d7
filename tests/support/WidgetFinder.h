#pragma once
// Finds a window's control by its original name:
//
//   auto *save = cd::test::child<QPushButton>(window, "cmdSave");
//
// A name that is missing, taken twice, or a control of another kind stops
// the test with a message that lists the names of that kind the window has.
#include <QObject>
#include <QString>
#include <stdexcept>
#include <string>

namespace cd::test {

namespace detail {
[[noreturn]] void failFind(const QObject *root, const QString &name, const char *kind, const QString &problem);
} // namespace detail

template <class T = QObject>
T *child(const QObject *root, const QString &name)
{
    const QList<QObject *> found = root->findChildren<QObject *>(name);
    if (found.isEmpty())
        detail::failFind(root, name, T::staticMetaObject.className(), QStringLiteral("no control of that name"));
    if (found.size() > 1)
        detail::failFind(root, name, T::staticMetaObject.className(),
                         QStringLiteral("%1 controls of that name").arg(found.size()));
    T *typed = qobject_cast<T *>(found.front());
    if (!typed)
        detail::failFind(root, name, T::staticMetaObject.className(),
                         QStringLiteral("it is a %1").arg(QString::fromLatin1(found.front()->metaObject()->className())));
    return typed;
}

// Whether the window has a control of that name.
inline bool hasChild(const QObject *root, const QString &name)
{
    return !root->findChildren<QObject *>(name).isEmpty();
}

} // namespace cd::test
