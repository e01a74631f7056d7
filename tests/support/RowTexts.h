#pragma once
// The rows of a statement as texts, to compare with what a test expects:
// each row's values as the record set gives them as text, joined by "|".
#include "platform/db/Database.h"

#include <QStringList>

namespace cd::test {

inline QStringList recordTexts(const db::Recordset &rs)
{
    QStringList out;
    for (int r = 0; r < rs.recordCount(); ++r) {
        QStringList values;
        for (int c = 0; c < rs.fieldCount(); ++c)
            values << db::Recordset::toText(rs.valueAt(r, c));
        out << values.join(u'|');
    }
    return out;
}

inline QStringList rowTexts(db::Database &db, const QString &sql, const db::Params &params = {})
{
    return recordTexts(db.query(sql, params));
}

} // namespace cd::test
