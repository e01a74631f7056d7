/*
 * Builds the SQL conditions and orderings that name a claim's doctor rows, and reads those rows
 * for display. The naming functions supply a condition and, separately, its values, which must be
 * bound in the same order. feeRows sorts by code, role and kept order; feeRowFor relies on that
 * sort to take one row for each role, and computedDoctors matches the claim's fee rows to the
 * computation's doctors, each fee row going to at most one of them.
 */
#include "platform/components/DoctorRows.h"

#include "platform/fmt/Format.h"

#include "platform/components/DoctorRoles.h"
#include "platform/components/ReceiptNumber.h"

#include <algorithm>
#include <cmath>
#include <tuple>

namespace cd::doctors {

QString codeOf(const QString &column)
{
    return QStringLiteral("TRIM(%1)").arg(column);
}

QString namingCondition()
{
    return QStringLiteral("%1 = ? AND COALESCE(doccount, '') = ? AND COALESCE(DocType, '') = ?").arg(codeOf());
}

db::Params namingParams(const DoctorRow &row)
{
    // None is bound as an empty text, never as NULL, which names no row.
    const auto text = [](const QString &value) { return value.isEmpty() ? QStringLiteral("") : value; };
    return {text(row.code.trimmed()), text(row.count), text(row.role)};
}

QString rowCondition()
{
    return QStringLiteral("IDNum = ? AND ") + namingCondition();
}

// The claim's number goes first because rowCondition puts IDNum ahead of the naming condition.
db::Params rowParams(const QString &idNum, const DoctorRow &row)
{
    db::Params params{idNum};
    const db::Params naming = namingParams(row);
    params.insert(params.end(), naming.begin(), naming.end());
    return params;
}

qint64 rowsNamed(db::Database &db, const QString &idNum, const DoctorRow &row)
{
    return db.scalar(QStringLiteral("SELECT COUNT(*) FROM Medicare.tbMedDoctors WHERE ") + rowCondition(),
                     rowParams(idNum, row))
        .toLongLong();
}

std::vector<StoredRow> storedRows(db::Database &db, const QString &idNum)
{
    // Rows without a code are left out here, while feeRows called for a whole claim keeps them.
    // ORDER BY 1, 2, 3 sorts by the selected expressions, so reordering the columns changes the
    // order of the list.
    db::Recordset rs = db.query(
        QStringLiteral("SELECT %1 AS DocCode, COALESCE(doccount, '') AS doccount, COALESCE(DocType, '') AS DocType, "
                       "actualPF FROM Medicare.tbMedDoctors WHERE IDNum = ? AND DocCode IS NOT NULL ORDER BY 1, 2, 3")
            .arg(codeOf()),
        {idNum});
    std::vector<StoredRow> rows;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext())
        rows.push_back({{rs.text(QStringLiteral("DocCode")), rs.text(QStringLiteral("doccount")),
                         rs.text(QStringLiteral("DocType"))},
                        rs.number(QStringLiteral("actualPF"))});
    return rows;
}

QString describe(const DoctorRow &row)
{
    const QString number =
        row.count.isEmpty() ? QStringLiteral("row without a number") : QStringLiteral("row ") + row.count;
    const QString role = row.role.isEmpty() ? QStringLiteral("without a role") : QStringLiteral("as ") + row.role;
    return number + u' ' + role;
}

QString describe(const StoredRow &stored)
{
    return QStringLiteral("%1 (%2)").arg(describe(stored.row), fmt::formatNumber(stored.fee, QStringLiteral("#,##0.00")));
}

QString nextRowNumber(const QStringList &storedNumbers)
{
    // Starting from 0 makes the first row 1. Text that gives no finite number is skipped and a
    // fraction is cut down: "2", "10" and "x" give 11, and "2.7" alone gives 3.
    double greatest = 0;
    for (const QString &stored : storedNumbers)
        if (const auto n = fmt::readNumber(stored.trimmed()); n && std::isfinite(*n))
            greatest = std::max(greatest, std::floor(*n));
    return fmt::numberText(greatest + 1);
}

// The CASE gives 0 to a row with a payment other than 0 or with a receipt number, so a row with a
// receipt but no payment still sorts ahead of the unpaid ones.
QString keptFirst(const QString &qualifier)
{
    const QString q = qualifier.isEmpty() ? QString() : qualifier + u'.';
    // A receipt of blanks alone is none (the receipt's rule).
    return QStringLiteral("CASE WHEN COALESCE(%1Payment, 0) <> 0 OR NOT %2 THEN 0 ELSE 1 END, ")
               .arg(q, receipt::noneIn(q + QStringLiteral("OrNumber"))) +
           byNumber(q + QStringLiteral("doccount"));
}

// Length first puts "2" before "10", which plain text order would reverse. A missing number has
// length 0 and comes first.
QString byNumber(const QString &column)
{
    return QStringLiteral("LENGTH(COALESCE(%1, '')), COALESCE(%1, '')").arg(column);
}

namespace {

// Two numbers as byNumber orders them.
bool beforeByNumber(const QString &a, const QString &b)
{
    // Must stay in step with the SQL of byNumber, so that rows compared in memory fall in the same
    // order as rows sorted by the database.
    return std::pair(a.size(), a) < std::pair(b.size(), b);
}

} // namespace

std::vector<FeeRow> feeRows(db::Database &db, const QString &idNum, const QString &code)
{
    db::Params params{idNum.trimmed()};
    QString ofDoctor;
    // Null and empty differ here: a null code reads the whole claim, an empty one only rows whose
    // trimmed code is empty.
    if (!code.isNull()) {
        ofDoctor = QStringLiteral(" AND %1 = ?").arg(codeOf());
        params.push_back(code.trimmed());
    }
    const db::Recordset rs = db.query(
        QStringLiteral("SELECT %1 AS DocCode, doccount, COALESCE(DocType, '') AS DocType, actualPF, MedicarePF, "
                       "DocOrder FROM Medicare.tbMedDoctors WHERE IDNum = ?%2 ORDER BY %1, COALESCE(DocType, ''), %3")
            .arg(codeOf(), ofDoctor, keptFirst()),
        params);
    std::vector<FeeRow> rows;
    for (const db::Row &r : rs.rows()) {
        // The column readers work on a recordset, so each row is wrapped in one of its own.
        const db::Recordset one(rs.columns(), {r});
        rows.push_back({{one.text(QStringLiteral("DocCode")), one.text(QStringLiteral("doccount")),
                         one.text(QStringLiteral("DocType"))},
                        one.money(QStringLiteral("actualPF")),
                        one.money(QStringLiteral("MedicarePF")),
                        one.isNull(QStringLiteral("DocOrder"))
                            ? std::nullopt
                            : std::optional<qint64>(one.integer(QStringLiteral("DocOrder")))});
    }
    return rows;
}

std::optional<FeeRow> feeRowFor(db::Database &db, const QString &idNum, const QString &code,
                                const std::optional<QString> &tag)
{
    // A row of each role: the one kept of those a role holds.
    std::vector<FeeRow> byRole;
    // A null code is turned into an empty one, since feeRows would otherwise answer the rows of
    // every doctor. Rows of one role arrive together with the kept one first, so only the first of
    // each run is taken.
    for (FeeRow &r : feeRows(db, idNum, code.isNull() ? QStringLiteral("") : code))
        if (byRole.empty() || byRole.back().row.role != r.row.role)
            byRole.push_back(std::move(r));
    const auto only = [](const std::vector<FeeRow> &rows) {
        return rows.size() == 1 ? std::optional<FeeRow>(rows.front()) : std::nullopt;
    };
    if (tag) {
        for (const FeeRow &r : byRole)
            if (r.row.role == *tag)
                return r;
        // For tag "P" with no "P" row, a lone "P2" is answered, while "P2" and "P3" together give
        // none. If he has no physician row at all, a lone "S" is still answered below.
        std::vector<FeeRow> ofRole;
        for (const FeeRow &r : byRole)
            if (roleOfTag(r.row.role) == roleOfTag(*tag))
                ofRole.push_back(r);
        if (!ofRole.empty())
            return only(ofRole);
    }
    return only(byRole);
}

std::vector<ComputedDoctor> computedDoctors(db::Database &db, const QString &idNum, ComputedOrder order)
{
    // The CASE puts doctors without an order number last, wherever the database itself would sort
    // NULL.
    const db::Recordset rs = db.query(
        QStringLiteral("SELECT %1 AS DoctorID, COALESCE(DocType, '') AS DocType, OrderNum "
                       "FROM Medicare.tbMedActualDoctor WHERE IdNum = ? "
                       "ORDER BY CASE WHEN OrderNum IS NULL THEN 1 ELSE 0 END, OrderNum, %1, COALESCE(DocType, '')")
            .arg(codeOf(QStringLiteral("DoctorID"))),
        {idNum.trimmed()});
    std::vector<ComputedDoctor> doctors;
    for (const db::Row &r : rs.rows()) {
        const db::Recordset one(rs.columns(), {r});
        doctors.push_back({one.text(QStringLiteral("DoctorID")), one.text(QStringLiteral("DocType")),
                           one.isNull(QStringLiteral("OrderNum"))
                               ? std::nullopt
                               : std::optional<qint64>(one.integer(QStringLiteral("OrderNum"))),
                           std::nullopt});
    }
    std::vector<FeeRow> fees = feeRows(db, idNum);
    std::vector<bool> taken(fees.size(), false);
    // Marks the fee row as used and takes over its role, which in the second pass may differ from
    // the computation's.
    const auto pair = [&](ComputedDoctor &d, size_t i) {
        taken[i] = true;
        d.fee = fees[i];
        d.role = fees[i].row.role;
    };
    // The row of his own role first, for every doctor, then the rows left.
    for (ComputedDoctor &d : doctors)
        for (size_t i = 0; i < fees.size(); ++i)
            if (!taken[i] && fees[i].row.code == d.code && fees[i].row.role == d.role) {
                pair(d, i);
                // Stops at one fee row; a further row of the same role stays free for the second
                // pass.
                break;
            }
    // Needs the first pass finished for every doctor. With computed roles "P" and "S" and fee rows
    // "S" and "C" for one code, "S" keeps its own row and "P" then takes "C"; in a single pass "P"
    // could have taken "S".
    for (ComputedDoctor &d : doctors) {
        if (d.fee)
            continue;
        // The fee rows are sorted by role and not by number alone, so all free ones are searched
        // for the lowest number.
        std::optional<size_t> first;
        for (size_t i = 0; i < fees.size(); ++i)
            if (!taken[i] && fees[i].row.code == d.code &&
                (!first || beforeByNumber(fees[i].row.count, fees[*first].row.count)))
                first = i;
        if (first)
            pair(d, *first);
    }
    // The sort is stable, so doctors with equal places stay in the grid order they were read in.
    if (order == ComputedOrder::Claim)
        std::stable_sort(doctors.begin(), doctors.end(), [](const ComputedDoctor &a, const ComputedDoctor &b) {
            const auto place = [](const ComputedDoctor &d) {
                const std::optional<qint64> o = d.fee ? d.fee->order : std::nullopt;
                // False sorts before true, so within one tag place a doctor with a clerk's order
                // precedes one without; the 0 only fills the gap.
                return std::tuple(placeOfTag(d.role), !o.has_value(), o.value_or(0));
            };
            return place(a) < place(b);
        });
    return doctors;
}

} // namespace cd::doctors
