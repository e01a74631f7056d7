/*
 * Turns two recordsets, sections and then codes, into one flat list of nodes, and answers
 * questions about keys and points. loadRvsTree runs the same procedure twice and hands both
 * results to buildRvsTree, which checks each row and notes the refused ones in skipped. The key
 * functions work on text alone; the points come from a query of their own.
 */
#include "coding/RvsTree.h"

#include "platform/fmt/Format.h"

#include <QSet>

namespace cd::coding {

// Section "_12" and code " 10060 " give "|10060_12"; rvsKeyCode turns that back into "10060".
QString rvsCodeKey(const QString &code, const QString &sectionKey)
{
    return u'|' + code.trimmed() + sectionKey.trimmed();
}

QString rvsKeyCode(const QString &key)
{
    // For a section key such as "_12" the cut is 0 and the code comes out empty, which is why
    // rvsKeyMatches also compares whole keys.
    const qsizetype cut = key.indexOf(u'_');
    return QString(cut < 0 ? key : key.left(cut)).remove(u'|');
}

bool rvsKeyMatches(const QString &nodeKey, const QString &found)
{
    return rvsKeyCode(nodeKey) == found || (nodeKey.startsWith(u'_') && nodeKey == found);
}

RvsTree buildRvsTree(const db::Recordset &sections, const db::Recordset &codes)
{
    RvsTree tree;
    QSet<QString> keys;
    const auto add = [&](const QString &key, const QString &parent, const QVariant &description, bool code) {
        const QString text = description.isNull() ? QString() : description.toString();
        QString why;
        // Only the first reason that applies is noted. A refused row's key is not remembered, so
        // rows below it are refused in turn.
        if (!keys.contains(parent))
            why = QStringLiteral("its parent %1 is not in the tree").arg(parent);
        else if (keys.contains(key))
            why = QStringLiteral("its key is used already");
        else if (description.isNull())
            why = QStringLiteral("it has no description");
        if (!why.isEmpty()) {
            tree.skipped << QStringLiteral("%1 under %2: %3").arg(key, parent, why);
            return;
        }
        keys.insert(key);
        tree.nodes.push_back({key, parent, code ? text.toUpper() : text});
    };
    tree.nodes.push_back({QString::fromLatin1(kRvsRootKey), QString(), QString::fromLatin1(kRvsRootText)});
    keys.insert(QString::fromLatin1(kRvsRootKey));
    const auto rows = [](const db::Recordset &rs, auto &&each) {
        const int parent = rs.fieldIndex(QStringLiteral("Parent_Key"));
        const int node = rs.fieldIndex(QStringLiteral("Node_Key"));
        const int description = rs.fieldIndex(QStringLiteral("Description"));
        for (const db::Row &row : rs.rows())
            each(row.value(parent).toString().trimmed(), row.value(node).toString().trimmed(), row.value(description));
    };
    // Sections go in before codes because add accepts a row only under a key it already holds; the
    // row order within each recordset matters for the same reason.
    rows(sections, [&](const QString &parent, const QString &node, const QVariant &description) {
        add(node, parent, description, false);
    });
    rows(codes, [&](const QString &parent, const QString &node, const QVariant &description) {
        add(rvsCodeKey(node, parent), parent, description, true);
    });
    return tree;
}

RvsTree loadRvsTree(db::Database &db)
{
    const db::Recordset sections = db.call(QStringLiteral("Med_ListRVSTree"), {1});
    const db::Recordset codes = db.call(QStringLiteral("Med_ListRVSTree"), {2});
    return buildRvsTree(sections, codes);
}

std::optional<double> rvsPoints(db::Database &db, const QString &code)
{
    const db::Recordset rs = db.query(
        QStringLiteral("SELECT COALESCE(NewUnit, Unit) AS Units FROM Medicare.tbMedRVS WHERE Node_Key = ?"), {code});
    if (rs.isEmpty() || rs.isNull(QStringLiteral("Units")))
        return std::nullopt;
    return rs.number(QStringLiteral("Units"));
}

QString rvsPointsText(const std::optional<double> &points)
{
    return points ? fmt::formatNumber(*points, QStringLiteral("#########")) : QString();
}

std::optional<int> findRvsNode(const std::vector<RvsNode> &nodes, const QString &found)
{
    for (size_t i = 0; i < nodes.size(); ++i)
        if (rvsKeyMatches(nodes[i].key, found))
            return static_cast<int>(i);
    return std::nullopt;
}

} // namespace cd::coding
