#pragma once
// A package's ID, as every reader and writer of a package takes it. The ID
// is a whole number kept as text (Medicare.tbMedPackage, and the codes and
// claims that name a package); older and imported rows hold some with a
// blank around it. It is read blanks aside on both sides of every compare,
// so that the package a code or a claim names is the row a window loads,
// measures and writes. An ID stored more than once ('45' beside '45 ')
// names no package: no window shows, lists, prices or writes either row as
// that package, and a window that meets one says so. A claim whose ID is
// empty, '0' or '1' (NULL too) has no package, as the windows' numeric
// reading of it has always taken 0 for 1.
//
// Every statement compares a package ID through these; a whole-tree test
// (tests/platform/PackageKeyReadersTest) finds any other compare, in the
// program and in the report templates alike.
#include "platform/db/Database.h"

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

// The row of `column` holding exactly the ID bound, as it was read from that
// row: a row read and then written again by its own stored value (a code's
// row under its package as stored, the package row a save found under an ID).
inline QString storedAs(const QString &column)
{
    return column + QStringLiteral(" = ?");
}

// No package: an ID NULL, empty, '0' or '1', blanks aside.
inline bool none(const QString &id)
{
    const QString k = key(id);
    return k.isEmpty() || k == u"0" || k == u"1";
}
// The rows whose `column` names no package, or some, as none() reads it.
inline QString noneIn(const QString &column)
{
    return QStringLiteral("COALESCE(%1, '') IN ('', '0', '1')").arg(keyOf(column));
}
inline QString someIn(const QString &column)
{
    return QStringLiteral("COALESCE(%1, '') NOT IN ('', '0', '1')").arg(keyOf(column));
}

// The package row `alias` (of Medicare.tbMedPackage) is the only one stored
// under its ID.
inline QString storedOnce(const QString &alias)
{
    return QStringLiteral("NOT EXISTS (SELECT 1 FROM Medicare.tbMedPackage %1_twin WHERE %2 AND "
                          "%1_twin.PackageID <> %1.PackageID)")
        .arg(alias, sameKey(alias + QStringLiteral("_twin.PackageID"), alias + QStringLiteral(".PackageID")));
}

// The package row `alias` that the ID bound as key() names: none where it
// is stored more than once.
inline QString packageIs(const QString &alias)
{
    return keyIs(alias + QStringLiteral(".PackageID")) + QStringLiteral(" AND ") + storedOnce(alias);
}

// A join of the package that a row's `column` names, as `alias`, after
// JOIN or LEFT JOIN: the package stored under that ID; none where the ID
// is stored more than once (blanks around one of them), as the readers of
// one package take none then, so a row naming it is never listed twice.
inline QString packageNamedBy(const QString &alias, const QString &column)
{
    return QStringLiteral("Medicare.tbMedPackage %1 ON %2 AND %3")
        .arg(alias, sameKey(alias + QStringLiteral(".PackageID"), column), storedOnce(alias));
}

// Whether the claim's computation (Medicare.tbMedActual, by its key as
// given) names a package, as none() reads its ID.
bool claimHasPackage(db::Database &db, const QString &idNum);

// How many packages are stored under the ID (blanks aside): 1 names one.
int storedUnder(db::Database &db, const QString &id);

// What a window says of an ID stored more than once: "Package 45 is stored
// more than once (its ID with blanks around it)".
QString storedTwice(const QString &id);

} // namespace cd::packages
