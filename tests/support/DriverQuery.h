#pragma once
// A statement run through the Qt driver alone, past the program's record
// sets: what the program's own reading is measured or checked against.
#include "platform/db/Database.h"

#include <QSqlError>
#include <QSqlQuery>
#include <stdexcept>

namespace cd::test {

// The statement executed forward-only with its values bound; a failure
// throws with the driver's text.
inline QSqlQuery driverQuery(db::Database &d, const QString &sql, const db::Params &params = {})
{
    QSqlQuery q(d.connection());
    q.setForwardOnly(true);
    q.prepare(sql);
    for (const QVariant &p : params)
        q.addBindValue(d.toBindable(p));
    if (!q.exec())
        throw std::runtime_error(q.lastError().text().toStdString());
    return q;
}

} // namespace cd::test
