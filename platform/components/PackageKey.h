#pragma once
// A package's ID, as every reader and writer of a package takes it. The ID
// is a whole number kept as text (Medicare.tbMedPackage, and the codes and
// claims that name a package); older and imported rows hold some with a
// blank around it. It is read blanks aside on both sides of every compare,
// so that the package a code or a claim names is the row a window loads,
// measures and writes.
#include <QString>

namespace cd::packages {

// The ID as it is compared and bound: the blanks around it aside (the
// statements' TRIM takes off the same).
inline QString key(const QString &id)
{
    qsizetype first = 0;
    qsizetype last = id.size();
    while (first < last && id.at(first) == u' ')
        ++first;
    while (last > first && id.at(last - 1) == u' ')
        --last;
    return id.mid(first, last - first);
}

// `column` as the statements compare it, key() in SQL (an index of the
// package table serves it, ix_tbMedPackage_Key).
inline QString keyOf(const QString &column)
{
    return QStringLiteral("TRIM(%1)").arg(column);
}

// The condition that picks the rows of `column` naming the ID bound as key().
inline QString keyIs(const QString &column)
{
    return keyOf(column) + QStringLiteral(" = ?");
}

// Two columns naming one package.
inline QString sameKey(const QString &a, const QString &b)
{
    return keyOf(a) + QStringLiteral(" = ") + keyOf(b);
}

// A join of the package that a row's `column` names, as `alias`, after
// JOIN or LEFT JOIN: the package stored under that ID; none where the ID
// is stored more than once (blanks around one of them), as the readers of
// one package take none then, so a row naming it is never listed twice.
inline QString packageNamedBy(const QString &alias, const QString &column)
{
    return QStringLiteral("Medicare.tbMedPackage %1 ON %2 AND NOT EXISTS (SELECT 1 FROM Medicare.tbMedPackage "
                          "%1_twin WHERE %3 AND %1_twin.PackageID <> %1.PackageID)")
        .arg(alias, sameKey(alias + QStringLiteral(".PackageID"), column),
             sameKey(alias + QStringLiteral("_twin.PackageID"), alias + QStringLiteral(".PackageID")));
}

} // namespace cd::packages
