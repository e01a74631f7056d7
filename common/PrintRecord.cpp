#include "common/PrintRecord.h"

#include "common/RecordMark.h"

namespace cd {

void holdPrintRecord(db::Database &db, const QString &table, const QStringList &columns, const QString &idNum)
{
    // The unit reads the record it adds to where it writes it, never as some
    // window read it earlier.
    RecordMark::ofClaim(idNum.trimmed()).hold(db, {table, columns, QStringLiteral("IDNum = ?"), {idNum.trimmed()}});
}

} // namespace cd
