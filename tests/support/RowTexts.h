#pragma once
// The rows of a statement as texts, to compare with what a test expects:
// each row's values as the record set gives them as text, joined by "|".
#include "platform/db/Database.h"

#include <QStringList>

namespace cd::test {

inline QStringList rowTexts(db::Database &db, const QString &sql, const db::Params &params = {})
{
    QStringList out;
    const db::Recordset rs = db.query(sql, params);
    for (const db::Row &r : rs.rows()) {
        QStringList values;
        for (int i = 0; i < r.size(); ++i)
            values << db::Recordset::toText(r.value(i));
        out << values.join(u'|');
    }
    return out;
}

} // namespace cd::test
