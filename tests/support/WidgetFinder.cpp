/*
 * Builds the message for a control lookup that failed and throws it as a std::runtime_error,
 * listing the names of the wanted kind found under the root.
 */
#include "tests/support/WidgetFinder.h"

#include <QMetaObject>
#include <QStringList>

namespace cd::test::detail {

void failFind(const QObject *root, const QString &name, const char *kind, const QString &problem)
{
    QStringList names;
    for (const QObject *o : root->findChildren<QObject *>()) {
        if (o->objectName().isEmpty() || !o->inherits(kind))
            continue;
        names << o->objectName();
    }
    names.sort();
    // Names used more than once appear once in the list.
    names.removeDuplicates();
    const QString where = root->objectName().isEmpty() ? QString::fromLatin1(root->metaObject()->className())
                                                       : root->objectName();
    // The arg() with several strings fills all places in one pass, so a percent sign inside a
    // control's name is not taken for a place.
    throw std::runtime_error(QStringLiteral("%1 \"%2\" in %3: %4. %5 controls there: %6")
                                 .arg(QString::fromLatin1(kind), name, where, problem, QString::fromLatin1(kind),
                                      names.isEmpty() ? QStringLiteral("none") : names.join(QLatin1String(", ")))
                                 .toStdString());
}

} // namespace cd::test::detail
