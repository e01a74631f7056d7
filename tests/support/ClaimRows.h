#pragma once
// A row of one claim in a table that holds claims' rows by their key (the
// tables a purge empties), with the values that table requires beside the
// key; and a claim's record as it stands, to tell what a run wrote of it.
#include "platform/db/Database.h"
#include "procedures/ClaimTables.h"

#include <QHash>
#include <QList>
#include <QPair>
#include <QRegularExpression>

namespace cd::test {

struct ClaimRowInsert {
    QString statement;
    db::Params values;
};

// The statement that puts in one claim's row of `table`.
inline ClaimRowInsert claimRowInsert(const QString &table, const QString &key)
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
    return {QStringLiteral("INSERT INTO %1 (%2) VALUES (?%3)")
                .arg(table, columns.join(QStringLiteral(", ")), QStringLiteral(", ?").repeated(columns.size() - 1)),
            values};
}

inline void claimRow(db::Database &db, const QString &table, const QString &key)
{
    const ClaimRowInsert row = claimRowInsert(table, key);
    db.execute(row.statement, row.values);
}

// The tables of a claim's record: its header, stay, computation, diagnoses,
// doctors, payments, marks and follow-up. Not the activity log nor the
// work rows that the statements, reviews, reports and lists fill afresh.
inline const QStringList &claimRecordTables()
{
    static const QStringList tables = [] {
        static const QStringList work{QStringLiteral("medicare.tbmedsoadiscount"), QStringLiteral("medicare.tbmedsoahmo"),
                                      QStringLiteral("medicare.tbmedtransmittalreport"),
                                      QStringLiteral("billing.tbbillsoasummary")};
        QStringList out;
        for (const QString &table : procedures::claimTables())
            if (!work.contains(table.toLower()) && !table.section(u'.', 1).startsWith(QLatin1String("medic_"), Qt::CaseInsensitive))
                out << table;
        return out << QStringLiteral("Patient_Data.tbPatient") << QStringLiteral("Patient_Data.tbOutPatient");
    }();
    return tables;
}

// Every row of one claim's record, as text ("table|value|value..."), in a
// fixed order.
inline QStringList claimRecord(db::Database &db, const QString &key)
{
    QStringList all;
    for (const QString &table : claimRecordTables()) {
        const db::Recordset rs = db.query(QStringLiteral("SELECT * FROM %1 WHERE IDNum = ?").arg(table), {key});
        QStringList rows;
        for (int r = 0; r < rs.recordCount(); ++r) {
            QStringList cells{table};
            for (int c = 0; c < rs.fieldCount(); ++c) {
                const QVariant v = rs.valueAt(r, c);
                cells << (v.isNull() ? QStringLiteral("<null>") : db::Recordset::toText(v));
            }
            rows << cells.join(u'|');
        }
        rows.sort();
        all << rows;
    }
    return all;
}

// The table of a claim's record that a statement writes (inserts, changes
// or deletes rows of), or none.
inline QString claimRecordWritten(const QString &statement)
{
    static const QRegularExpression writing(QStringLiteral("^\\s*(?:INSERT\\s+INTO|UPDATE|DELETE\\s+FROM)\\s+([\\w.]+)"),
                                            QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = writing.match(statement);
    if (!m.hasMatch())
        return {};
    const QString named = m.captured(1).toLower();
    for (const QString &table : claimRecordTables())
        if (table.toLower() == named || table.section(u'.', 1).toLower() == named)
            return table;
    return {};
}

} // namespace cd::test
