#pragma once
// Another claim beside the one a window's test works on, with a row in each
// table the window writes: a write that strays beyond the claim under test
// (a condition left out, one that picks the wrong rows) picks one of them,
// and the write watch names it. A write over a table holding the claim's
// rows alone picks no other row and is never counted.
//
// The test's own reads of whole tables (a count, the one row it saved) look
// past the neighbour's rows through apart(); what the program reads sees
// them, as it would at the hospital.
//
//     neighbour_.add(db(), "Medicare.tbMedForm1", "IDNum = '1002'",
//                    "INSERT INTO Medicare.tbMedForm1 (IDNum, MemberNumber) VALUES ('1002', '190509999999')");
//     db().scalar(neighbour_.apart("SELECT COUNT(*) FROM Medicare.tbMedForm1"));   // the claim's rows alone
#include "tests/support/TestDatabase.h"

#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <vector>

namespace cd::test {

class NeighbourClaim {
public:
    // Rows of the neighbour in `table` (as the tests name it:
    // "Medicare.tbMedForm1"), put in by `insert`; `rows` is the condition
    // that picks them alone, in the table's own columns.
    void add(FixtureDb db, const QString &table, const QString &rows, const QString &insert,
             const db::Params &params = {})
    {
        db.execute(insert, params);
        for (const Table &t : tables_)
            if (t.name.compare(table, Qt::CaseInsensitive) == 0)
                return;
        tables_.push_back({table, rows});
    }

    // `statement` with each of the neighbour's tables read without its rows:
    // the table named in it (with its alias, or under its own name) stands
    // for its rows but the neighbour's.
    QString apart(const QString &statement) const
    {
        QString out = statement;
        for (const Table &t : tables_) {
            const QString bare = t.name.section(u'.', -1);
            // The table as a whole word, and the word after it when that is
            // its alias.
            static const QStringList notAlias = {QStringLiteral("WHERE"), QStringLiteral("ORDER"),
                                                 QStringLiteral("GROUP"), QStringLiteral("JOIN"),
                                                 QStringLiteral("LEFT"),  QStringLiteral("INNER"),
                                                 QStringLiteral("ON"),    QStringLiteral("LIMIT"),
                                                 QStringLiteral("UNION"), QStringLiteral("HAVING"),
                                                 QStringLiteral("CROSS"), QStringLiteral("AS")};
            const QRegularExpression named(QStringLiteral("(?<![\\w.])%1(?![\\w.])(\\s+(?:AS\\s+)?(\\w+))?")
                                               .arg(QRegularExpression::escape(t.name)),
                                           QRegularExpression::CaseInsensitiveOption);
            QString rewritten;
            qsizetype from = 0;
            for (auto it = named.globalMatch(out); it.hasNext();) {
                const QRegularExpressionMatch m = it.next();
                const QString word = m.captured(2);
                const bool aliased = !word.isEmpty() && !notAlias.contains(word.toUpper());
                rewritten += out.mid(from, m.capturedStart() - from);
                rewritten += QStringLiteral("(SELECT * FROM %1 WHERE CASE WHEN %2 THEN 0 ELSE 1 END = 1) ")
                                 .arg(t.name, t.rows);
                rewritten += aliased ? word : bare + m.captured(1);
                from = m.capturedEnd();
            }
            rewritten += out.mid(from);
            out = rewritten;
        }
        return out;
    }

private:
    struct Table {
        QString name;
        QString rows;
    };
    std::vector<Table> tables_;
};

} // namespace cd::test
