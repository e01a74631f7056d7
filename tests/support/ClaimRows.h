#pragma once
// A row of one claim in a table that holds claims' rows by their key (the
// tables a purge empties), with the values that table requires beside the
// key.
#include "platform/db/Database.h"

#include <QHash>
#include <QList>
#include <QPair>

namespace cd::test {

inline void claimRow(db::Database &db, const QString &table, const QString &key)
{
    using Values = QList<QPair<QString, QVariant>>;
    static const QHash<QString, Values> required{
        {QStringLiteral("medicare.tbmedclaimdoctor"), {{QStringLiteral("GridRow"), 1}}},
        {QStringLiteral("medicare.tbmedtransmittal"),
         {{QStringLiteral("TransDate"), QDateTime(QDate(2024, 2, 1), QTime(8, 0))}}},
        {QStringLiteral("medicare.tbmedprenatalconsultation"), {{QStringLiteral("VisitNum"), 1}}},
        {QStringLiteral("medicare.tbmedclaimdrugpurchase"), {{QStringLiteral("LineNum"), 1}}},
        {QStringLiteral("medicare.tbmedclaimexampurchase"), {{QStringLiteral("LineNum"), 1}}},
        {QStringLiteral("medicare.medic_dailymedicare"), {{QStringLiteral("UserID"), QStringLiteral("E5")}}},
        {QStringLiteral("medicare.medic_deptlogbook"),
         {{QStringLiteral("UserID"), QStringLiteral("E5")}, {QStringLiteral("RevenueID"), QStringLiteral("LB")}}},
    };
    QStringList columns{QStringLiteral("IDNum")};
    db::Params values{key};
    for (const auto &[column, value] : required.value(table.toLower())) {
        columns << column;
        values.push_back(value);
    }
    db.execute(QStringLiteral("INSERT INTO %1 (%2) VALUES (?%3)")
                   .arg(table, columns.join(QStringLiteral(", ")), QStringLiteral(", ?").repeated(columns.size() - 1)),
               values);
}

} // namespace cd::test
