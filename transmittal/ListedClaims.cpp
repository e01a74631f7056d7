/*
 * Takes a snapshot of what the database holds for a list of claims and later tells how those
 * claims differ from it. `read` keeps one state per trimmed admission number, built by
 * `readStates` from the claim's header and, where the parts ask for them, its staging rows and
 * computation log. `departures` reads the same parts again and compares them state by state, and
 * `ensureAsListed` turns a difference into a thrown refusal. A snapshot keeps its parts and its
 * relist function, so that both readings cover the same ground.
 */
#include "transmittal/ListedClaims.h"

#include "common/RecordMark.h"

#include <QStringList>
#include <algorithm>
#include <functional>

namespace cd::transmittal {

namespace {

// A few hundred claims a statement.
constexpr size_t kChunk = 200;

// A value as text, NULL apart from an empty text.
QString cell(const QVariant &v)
{
    // The prefix keeps the two apart: NULL gives "N", an empty text "V", and a stored text "N"
    // gives "VN".
    return v.isNull() ? QStringLiteral("N") : QStringLiteral("V") + db::Recordset::toText(v);
}

// Runs `statement` (its %1 the marks of the keys) over the claims, a chunk
// at a time, handing each row read to `row`.
void eachRow(db::Database &db, const std::vector<QString> &claims, const QString &statement,
             const std::function<void(const db::Row &)> &row)
{
    // 450 claims make three statements, of 200, 200 and 50 keys. No claims make none, so an empty
    // IN list is never sent.
    for (size_t from = 0; from < claims.size(); from += kChunk) {
        QStringList marks;
        db::Params keys;
        for (size_t i = from; i < std::min(claims.size(), from + kChunk); ++i) {
            marks << QStringLiteral("?");
            keys.push_back(claims[i]);
        }
        const db::Recordset rs = db.query(statement.arg(marks.join(QStringLiteral(", "))), keys);
        for (const db::Row &r : rs.rows())
            row(r);
    }
}

} // namespace

// Row order and duplicates are kept; rows whose value is blank after trimming are left out.
std::vector<QString> claimsIn(const db::Recordset &rows, int column)
{
    std::vector<QString> claims;
    for (const db::Row &row : rows.rows())
        if (const QString id = db::Recordset::toText(row.value(column)).trimmed(); !id.isEmpty())
            claims.push_back(id);
    return claims;
}

// Columns of both kinds, first sending and refiling, so a change to either shows whichever kind
// the list is of. States compare these values by position, so every reading must select them in
// this one order.
const QStringList &sendingColumns()
{
    static const QStringList columns{
        QStringLiteral("TransDate"),   QStringLiteral("TagTransmittal"), QStringLiteral("TransBatch"),
        QStringLiteral("TransmittalNum"), QStringLiteral("RefiledDate"), QStringLiteral("TagRefiled"),
        QStringLiteral("RefiledBatch"), QStringLiteral("RefiledNum"),    QStringLiteral("BatchType"),
        QStringLiteral("transuserid"), QStringLiteral("IndexNumber"),    QStringLiteral("CaseRateType")};
    return columns;
}

std::map<QString, ListedClaims::State> ListedClaims::readStates(db::Database &db, const std::vector<QString> &claims,
                                                                const ListedParts &parts)
{
    std::vector<QString> keys;
    for (const QString &id : claims)
        if (!id.trimmed().isEmpty())
            keys.push_back(id.trimmed());
    // `std::unique` drops only neighbouring duplicates, hence the sort first. Each claim is then
    // asked for once, which keeps a repeat in another chunk from appending its values to the same
    // state twice.
    std::sort(keys.begin(), keys.end());
    keys.erase(std::unique(keys.begin(), keys.end()), keys.end());

    std::map<QString, State> states;
    // Every key gets a state even when no row is found for it; `departures` relies on this when it
    // looks up with `at`.
    for (const QString &key : keys)
        states[key];
    const QString tag = parts.refiled ? QStringLiteral("TagRefiled") : QStringLiteral("TagTransmittal");
    // The statement is filled in two passes: this one sets the tag and the columns and puts a
    // literal %1 where %3 stood, which `eachRow` then replaces with the marks.
    eachRow(db, keys,
            QStringLiteral("SELECT IDNum, COALESCE(%1, 0) AS Registered, %2 FROM Medicare.tbMedPatient "
                           "WHERE IDNum IN (%3)")
                .arg(tag, sendingColumns().join(QStringLiteral(", ")), QStringLiteral("%1")),
            [&](const db::Row &r) {
                State &s = states[db::Recordset::toText(r[0]).trimmed()];
                s.registered = r[1].toInt() == 1;
                for (int c = 2; c < r.size(); ++c)
                    s.sending << cell(r[c]);
            });
    if (parts.staging) {
        // The staging row keeps the admission number as it was typed.
        eachRow(db, keys,
                QStringLiteral("SELECT TRIM(S.IdNum) AS Claim, S.* FROM Medicare.Medic_DumpTransmittal S "
                               "WHERE TRIM(S.IdNum) IN (%1)"),
                [&](const db::Row &r) {
                    QStringList row;
                    // Column 0 is the trimmed key added for the lookup; the staging row's own
                    // columns start at 1.
                    for (int c = 1; c < r.size(); ++c)
                        row << cell(r[c]);
                    states[db::Recordset::toText(r[0])].staging << row.join(u'|');
                });
        // The query sets no row order, so the rows are sorted; otherwise the same rows returned
        // differently would read as a change.
        for (auto &[key, s] : states)
            s.staging.sort();
    }
    // A claim with no log row keeps an empty text here, so its first computation also counts as a
    // change, as does one more log row or a later last date.
    if (parts.computation)
        eachRow(db, keys,
                QStringLiteral("SELECT IDNum, COUNT(*), MAX(LogDate) FROM Medicare.tbMedComputedLog "
                               "WHERE IDNum IN (%1) GROUP BY IDNum"),
                [&](const db::Row &r) {
                    states[db::Recordset::toText(r[0]).trimmed()].computation = cell(r[1]) + u'|' + cell(r[2]);
                });
    return states;
}

ListedClaims ListedClaims::read(db::Database &db, const std::vector<QString> &claims, const ListedParts &parts,
                                Relist relist)
{
    ListedClaims listed;
    listed.parts_ = parts;
    listed.relist_ = std::move(relist);
    listed.states_ = readStates(db, claims, parts);
    return listed;
}

// Takes the same claims as they stand now; claims added since are not picked up, as the relist
// function is only carried along.
ListedClaims ListedClaims::readAgain(db::Database &db) const
{
    std::vector<QString> claims;
    for (const auto &entry : states_)
        claims.push_back(entry.first);
    return read(db, claims, parts_, relist_);
}

std::vector<Departed> ListedClaims::departures(db::Database &db, const std::vector<QString> &claims) const
{
    const std::map<QString, State> now = readStates(db, claims, parts_);
    std::vector<Departed> out;
    for (const QString &id : claims) {
        const QString key = id.trimmed();
        if (key.isEmpty())
            continue;
        const auto listed = states_.find(key);
        const State &current = now.at(key);
        // A claim is on the list while it is registered for the list's kind or has a staging row.
        // Where staging is not among the parts read, registration alone decides.
        const auto onList = [](const State &s) { return s.registered || !s.staging.isEmpty(); };
        // The first difference found is the one reported: a claim both computed again and staged
        // again is named only as computed again.
        if (listed == states_.end())
            out.push_back({key, Departure::NotListed});
        else if (!onList(listed->second) || !onList(current))
            out.push_back({key, Departure::TakenOff});
        else if (current.computation != listed->second.computation)
            out.push_back({key, Departure::Computation});
        else if (current.sending != listed->second.sending)
            out.push_back({key, Departure::Sending});
        else if (current.staging != listed->second.staging)
            out.push_back({key, Departure::Staging});
    }
    // The comparison above sees only the claims passed in. Running the list's own query again
    // finds claims that joined it since; without a relist function, additions go unnoticed.
    if (relist_) {
        std::vector<QString> added;
        for (const QString &id : relist_(db))
            if (!id.trimmed().isEmpty() && !states_.count(id.trimmed()))
                added.push_back(id.trimmed());
        std::sort(added.begin(), added.end());
        added.erase(std::unique(added.begin(), added.end()), added.end());
        for (const QString &id : added)
            out.push_back({id, Departure::Added});
    }
    return out;
}

// `refusal` must hold a %1, which takes the text of the departures. Returns quietly when nothing
// differs.
void ListedClaims::ensureAsListed(db::Database &db, const std::vector<QString> &claims, const QString &refusal) const
{
    const std::vector<Departed> departed = departures(db, claims);
    if (!departed.empty())
        throw RecordChanged(refusal.arg(departuresText(departed)));
}

// Two departures read, for example, "claim 12 was computed again; claim 15 was added to the list".
QString departuresText(const std::vector<Departed> &departed)
{
    QStringList parts;
    for (const Departed &d : departed) {
        switch (d.how) {
        case Departure::NotListed:
            parts << QStringLiteral("claim %1 is not on the list as it was read").arg(d.idNum);
            break;
        case Departure::TakenOff: parts << QStringLiteral("claim %1 was taken off the list").arg(d.idNum); break;
        case Departure::Sending:
            parts << QStringLiteral("the transmittal of claim %1 was changed").arg(d.idNum);
            break;
        case Departure::Computation: parts << QStringLiteral("claim %1 was computed again").arg(d.idNum); break;
        case Departure::Staging: parts << QStringLiteral("claim %1 was staged again").arg(d.idNum); break;
        case Departure::Added: parts << QStringLiteral("claim %1 was added to the list").arg(d.idNum); break;
        }
    }
    return parts.join(QStringLiteral("; "));
}

} // namespace cd::transmittal
