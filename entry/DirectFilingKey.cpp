/*
 * Draws the key of a directly filed claim from the counter row and writes the new number back in
 * the same transaction. The lock on the row comes first, then the next number, then a check
 * against the claims on file; a scan of those claims steps in when the counter is empty or behind.
 * directNumber and keyOf convert between "1042D" and 1042.
 */
#include "entry/DirectFilingKey.h"

#include "common/SaveTurns.h"
#include "platform/components/ClaimKey.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"

#include <stdexcept>

namespace cd::entry {

namespace {

// The number of a direct-filing key: its digits before the "D"; none for a
// key with anything else before it.
std::optional<qint64> directNumber(const QString &key)
{
    // At least one digit and the "D"; at most 18 digits, which a qint64 holds without overflow.
    if (classifyClaimKey(key) != ClaimKind::DirectFiling || key.size() < 2 || key.size() > 19)
        return std::nullopt;
    qint64 n = 0;
    for (qsizetype i = 0; i + 1 < key.size(); ++i) {
        const QChar c = key.at(i);
        if (c < u'0' || c > u'9')
            return std::nullopt;
        n = n * 10 + (c.unicode() - u'0');
    }
    return n;
}

qint64 highestOnFile(db::Database &db)
{
    // Stays 0 when no direct-filing key is on file, so the first draw then gives "1D".
    qint64 highest = 0;
    for (db::Recordset rs = db.query(QStringLiteral("SELECT IDNum FROM Medicare.tbMedPatient WHERE IDNum LIKE ?"),
                                     {QStringLiteral("%D")});
         !rs.eof(); rs.moveNext())
        if (const auto n = directNumber(rs.text(QStringLiteral("IDNum")).trimmed()))
            highest = std::max(highest, *n);
    return highest;
}

QString keyOf(qint64 number)
{
    return QString::number(number) + u'D';
}

} // namespace

bool needsDirectFilingKey(const QString &idNum)
{
    const QString key = idNum.trimmed();
    return key.isEmpty() || key.compare(QLatin1String("NEW"), Qt::CaseInsensitive) == 0;
}

QString drawDirectFilingKey(db::Database &db)
{
    if (!db.inTransaction())
        throw std::logic_error("a direct-filing key is drawn inside the save's transaction");
    // Under the counter row's lock; a hospital without the row yet has it
    // made by its first draw.
    const db::Recordset counter = takeCounterTurn(db, QStringLiteral("DirectNum"));
    qint64 next = counter.isNull(QStringLiteral("DirectNum")) ? highestOnFile(db) + 1
                                                              : counter.integer(QStringLiteral("DirectNum")) + 1;
    // A counter at 1041 gives 1042; if "1042D" is on file and the highest is "1050D", the draw
    // moves to 1051. The max keeps the number from going below the counter's own next.
    if (db.scalar(QStringLiteral("SELECT COUNT(*) FROM Medicare.tbMedPatient WHERE IDNum = ?"), {keyOf(next)}).toInt() > 0)
        next = std::max(next, highestOnFile(db) + 1);
    db.execute(QStringLiteral("UPDATE Medicare.tbMedIndexNumber SET DirectNum = ?"), {next});
    return keyOf(next);
}

} // namespace cd::entry
