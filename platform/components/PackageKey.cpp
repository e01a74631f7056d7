/*
 * Answers from the database how many rows share a package ID and whether a claim names a package,
 * by the header's rules.
 */
#include "platform/components/PackageKey.h"

namespace cd::packages {

int storedUnder(db::Database &db, const QString &id)
{
    // Trimmed on both sides: with '45' and '45 ' stored, either spelling counts 2.
    return db
        .scalar(QStringLiteral("SELECT COUNT(*) FROM Medicare.tbMedPackage WHERE ") + keyIs(QStringLiteral("PackageID")),
                {key(id)})
        .toInt();
}

bool claimHasPackage(db::Database &db, const QString &idNum)
{
    const db::Recordset rs =
        db.query(QStringLiteral("SELECT PackageID FROM Medicare.tbMedActual WHERE IDNum = ?"), {idNum});
    return !rs.isEmpty() && !none(rs.text(QStringLiteral("PackageID")));
}

QString storedTwice(const QString &id)
{
    return QStringLiteral("Package %1 is stored more than once (its ID with blanks around it)").arg(key(id));
}

} // namespace cd::packages
