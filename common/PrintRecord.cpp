#include "common/PrintRecord.h"

#include "common/RecordMark.h"

namespace cd {

void holdPrintRecord(db::Database &db, const QString &table, const QStringList &columns, const QString &idNum)
{
    // Noted and found unchanged at once: the unit reads the record it adds
    // to where it writes it, never as some window read it earlier.
    RecordMark record = RecordMark::ofClaim(idNum.trimmed());
    record.note(db, {table, columns, QStringLiteral("IDNum = ?"), {idNum.trimmed()}});
    record.ensureUnchanged(db);
}

} // namespace cd
