/*
 * Turns typed order numbers into category codes and stores them on a claim's doctor rows.
 * updateDoctorTypes first matches each order to one stored row, then checks the roles the whole
 * claim would end up with, and only then sends one procedure call. The mark from doctorOrderMark
 * ties the save to what the window read: it is checked before the rows are read and committed
 * after the write.
 */
#include "coding/DoctorOrder.h"

#include "common/SaveTurns.h"
#include <array>

namespace cd::coding {

QString doctorCategory(const QString &order)
{
    static const std::array<const char *, 12> codes = {"P",  "S",  "A",  "P2", "S2", "A2",
                                                       "P3", "S3", "A3", "P4", "S4", "A4"};
    // The position in the table is the order less one: order 5 matches at index 4 and gives S2.
    for (size_t i = 0; i < codes.size(); ++i)
        if (order == QString::number(i + 1))
            return QString::fromLatin1(codes[i]);
    return {};
}

RecordMark doctorOrderMark(db::Database &db, const QString &idNum)
{
    RecordMark mark = RecordMark::ofClaim(idNum);
    mark.note(db, {QStringLiteral("Medicare.tbMedDoctors"),
                   {QStringLiteral("DocCode"), QStringLiteral("DocType"), QStringLiteral("DocOrder")},
                   QStringLiteral("IDNum = ?"),
                   {idNum.trimmed()}});
    return mark;
}

DoctorTypesUpdated updateDoctorTypes(db::Database &db, const QString &idNum, const std::vector<DoctorOrderRow> &rows,
                                     RecordMark &mark)
{
    DoctorTypesUpdated updated;
    // The unit opens before the mark is checked, so the check, the reading and the write belong to
    // one unit of work on the claim.
    ClaimUnit t(db, idNum);
    mark.ensureUnchanged(db);
    // The claim's rows as stored, each with the role it will hold.
    const std::vector<doctors::StoredRow> stored = doctors::storedRows(db, idNum);
    // Runs parallel to stored, index for index. It starts with the roles as stored and takes the
    // new ones as orders are matched, so it ends as the claim would look after the save.
    std::vector<QString> roles;
    for (const doctors::StoredRow &s : stored)
        roles.push_back(s.row.role);
    // Every refusal returns through here, ahead of the procedure call and the commit, so neither
    // the claim nor the mark is changed.
    const auto refuse = [&updated](const QString &why) {
        updated.refused = why;
        updated.sent = 0;
        return updated;
    };
    // The claim's ID comes first, then five values for each row sent: doctor, category, order,
    // number and the role before the change. The old role is needed to name the row, since the
    // category replaces it.
    db::Params args{idNum};
    std::vector<size_t> written;
    for (const DoctorOrderRow &row : rows) {
        const QString category = doctorCategory(row.order);
        if (category.isEmpty())
            continue;
        // Each order lands on the one row the clerk typed it on.
        std::vector<size_t> found;
        for (size_t i = 0; i < stored.size(); ++i)
            if (stored[i].row == doctors::DoctorRow{row.row.code.trimmed(), row.row.count, row.row.role})
                found.push_back(i);
        const QString doctor = row.row.code.trimmed();
        if (found.empty())
            return refuse(QStringLiteral("The row of %1 listed here is no longer on this claim; nothing was saved.")
                              .arg(doctor));
        if (found.size() > 1)
            return refuse(QStringLiteral("%1's %2 cannot be told from another row of his on this claim; nothing was "
                                         "saved.")
                              .arg(doctor, doctors::describe(stored[found.front()])));
        roles[found.front()] = category;
        written.push_back(found.front());
        args.insert(args.end(), {doctor, category, row.order.trimmed(), row.row.count, row.row.role});
    }
    // No role written may make a row named as another of the claim once
    // every order is written: the first such row, in the claim's order,
    // is told with the row it would be taken for.
    for (size_t i = 0; i < stored.size(); ++i) {
        // A row that keeps its role is not tested itself, so rows already alike in the store do
        // not block a save that leaves them alone. It still counts as a partner in the loop below.
        if (roles[i] == stored[i].row.role)
            continue;
        // Final roles are compared, not stored ones. If a doctor has rows P and S under the same
        // number, giving the S row order 1 makes both P and is refused, while swapping the two
        // roles passes.
        for (size_t j = 0; j < stored.size(); ++j)
            if (j != i && stored[j].row.code == stored[i].row.code && stored[j].row.count == stored[i].row.count &&
                roles[j] == roles[i])
                return refuse(QStringLiteral("%1's %2 cannot take the role %3: his %4 %5, and the two could not be "
                                             "told apart; nothing was saved.")
                                  .arg(stored[i].row.code, doctors::describe(stored[i]), roles[i],
                                       doctors::describe(stored[j]),
                                       roles[j] == stored[j].row.role ? QStringLiteral("holds it")
                                                                      : QStringLiteral("takes it too")));
    }
    if (!written.empty())
        db.call(QStringLiteral("Medicare..Medic_UpdateDoctorType"), args);
    updated.sent = static_cast<int>(written.size());
    // Runs even when no row had an order to send; sent is then 0.
    mark.commit(db, t);
    return updated;
}

} // namespace cd::coding
