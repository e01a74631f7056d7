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

// The condition that picks the rows of `column` naming the ID bound as key().
inline QString keyIs(const QString &column)
{
    return QStringLiteral("TRIM(%1) = ?").arg(column);
}

// Two columns naming one package.
inline QString sameKey(const QString &a, const QString &b)
{
    return QStringLiteral("TRIM(%1) = TRIM(%2)").arg(a, b);
}

} // namespace cd::packages
