// The server procedures of the coding and reference dialogs: the relative
// value scale tree and its search, the doctors of a claim for payment entry
// and for their order, the out-patient service dates, the medical records'
// procedures and admission diagnosis, and a doctor's name.
#include "procedures/CodingProcedures.h"

#include "platform/components/DoctorRows.h"
#include "platform/db/DbError.h"
#include "platform/db/Procedures.h"
#include "platform/db/Upsert.h"
#include "platform/fmt/Format.h"
#include "procedures/SharedServicesSupport.h"

#include <QHash>
#include <algorithm>

namespace {

using namespace cd;

const QString kRvsRoot = QStringLiteral("_0");

// The sections of the scale in tree order: each section after its parent,
// the sections of one parent by their sort order and key. A section that
// cannot be reached from the root (its parent is missing, or it hangs in a
// loop) is left out.
std::vector<db::Row> sectionsInTreeOrder(db::Database &db)
{
    const db::Recordset rs = db.query(rvstree::sectionsStatement());
    QHash<QString, std::vector<int>> children;
    for (int i = 0; i < rs.recordCount(); ++i)
        children[rs.rows()[static_cast<size_t>(i)].value(0).toString()].push_back(i);
    std::vector<db::Row> ordered;
    QHash<QString, bool> placed;
    // Depth first, so that a section's subsections follow it.
    std::vector<int> pending;
    const auto pushChildren = [&](const QString &parent) {
        const auto it = children.constFind(parent);
        if (it == children.constEnd())
            return;
        // The stack takes them reversed, so that they come out in their order.
        for (auto i = it->rbegin(); i != it->rend(); ++i)
            pending.push_back(*i);
    };
    pushChildren(kRvsRoot);
    while (!pending.empty()) {
        const db::Row &row = rs.rows()[static_cast<size_t>(pending.back())];
        pending.pop_back();
        const QString key = row.value(1).toString();
        if (placed.contains(key))
            continue;
        placed.insert(key, true);
        ordered.push_back({row.value(0), row.value(1), row.value(2)});
        pushChildren(key);
    }
    return ordered;
}

// The scale as a tree (1: its sections; 2: its codes under their sections),
// columns Parent_Key, Node_Key, Description, every parent before its
// children: the sections in tree order, then the codes by their section's
// place and their own code.
CLAIMSDESK_READING_PROCEDURE(Med_ListRVSTree)
{
    const QStringList columns = {QStringLiteral("Parent_Key"), QStringLiteral("Node_Key"),
                                 QStringLiteral("Description")};
    std::vector<db::Row> sections = sectionsInTreeOrder(call.db);
    if (call.integer(0) != 2)
        return db::Recordset(columns, std::move(sections));
    QHash<QString, int> place;
    for (size_t i = 0; i < sections.size(); ++i)
        place.insert(sections[i].value(1).toString(), static_cast<int>(i));
    const db::Recordset codes = call.db.query(rvstree::codesStatement());
    std::vector<db::Row> rows;
    for (const db::Row &row : codes.rows())
        if (place.contains(row.value(0).toString()))
            rows.push_back(row);
    std::stable_sort(rows.begin(), rows.end(), [&place](const db::Row &a, const db::Row &b) {
        const int pa = place.value(a.value(0).toString());
        const int pb = place.value(b.value(0).toString());
        return pa != pb ? pa < pb : a.value(1).toString() < b.value(1).toString();
    });
    return db::Recordset(columns, std::move(rows));
}

// Sections and codes of the scale whose description holds the text (letter
// case aside), sections first: the description, then the key the tree knows
// (a section's key, or the code).
CLAIMSDESK_READING_PROCEDURE(Medic_ListRVS)
{
    const QString pattern = u'%' + shared::startsWithPattern(call.text(0).trimmed());
    const auto like = [&call](const char *column) {
        return call.db.sql().ciLike(QLatin1String(column), QStringLiteral("?")) + QStringLiteral(" ESCAPE '!'");
    };
    return call.db.query(QStringLiteral("SELECT Description, Node_Key AS RVSKey FROM (SELECT 0 AS Kind, Description, "
                                        "TRIM(Node_Key) AS Node_Key FROM Medicare.tbMedRVSSection WHERE %1 "
                                        "UNION ALL SELECT 1 AS Kind, Description, TRIM(Node_Key) AS Node_Key "
                                        "FROM Medicare.tbMedRVS WHERE Parent_Key IS NOT NULL AND %2) L "
                                        "ORDER BY Kind, Description, Node_Key")
                             .arg(like("Description"), like("Description")),
                         {pattern, pattern});
}

// A doctor's name as the forms print it, "LASTNAME, FIRSTNAME MIDDLENAME";
// NULL for a code the doctor master does not hold.
CLAIMSDESK_READING_PROCEDURE(fn_GetDrName)
{
    const db::Recordset rs = call.db.query(
        QStringLiteral("SELECT LastName, FirstName, MiddleName FROM Build_File.tbcoDoctor WHERE DoctorID = ?"),
        {call.text(0)});
    const QVariant name =
        rs.isEmpty()
            ? QVariant()
            : QVariant(shared::personName(rs.text(QStringLiteral("LastName")), rs.text(QStringLiteral("FirstName")),
                                          rs.text(QStringLiteral("MiddleName"))));
    return db::Recordset({QStringLiteral("DoctorName")}, {db::Row{name}});
}

// The claim's doctor rows with the doctor's name as the forms print it:
// its code (without blanks around it, as every reader and writer reads it),
// its name, then the columns asked for, in the order given.
struct ClaimDoctor {
    QVariant code;
    QString name;
    db::Row columns;
};

std::vector<ClaimDoctor> claimDoctors(db::Database &db, const QString &idNum, const QString &columns,
                                      const QString &order)
{
    const QString code = doctors::codeOf(QStringLiteral("d.DocCode"));
    const db::Recordset rs = db.query(QStringLiteral("SELECT %3, c.LastName, c.FirstName, c.MiddleName, %1 "
                                                     "FROM Medicare.tbMedDoctors d LEFT JOIN Build_File.tbcoDoctor c "
                                                     "ON c.DoctorID = %3 WHERE d.IDNum = ? ORDER BY %2")
                                          .arg(columns, order, code),
                                      {idNum});
    std::vector<ClaimDoctor> doctors;
    for (const db::Row &r : rs.rows())
        doctors.push_back({r.value(0),
                           shared::personName(r.value(1).toString(), r.value(2).toString(), r.value(3).toString()),
                           r.mid(4)});
    return doctors;
}

// The doctor rows of a claim for payment entry, in their order on the claim:
// the doctor's code and name, the insurer's share of the fee (what the
// insurer's payment covers) and the payment figures stored so far, with the
// row's number and role, which name the row. Mode '1' is the only listing; a
// search text keeps the doctors whose name begins with it.
CLAIMSDESK_READING_PROCEDURE(Medic_DoctorList_Patient)
{
    const QString search = call.text(2).trimmed();
    std::vector<db::Row> rows;
    for (const ClaimDoctor &d : claimDoctors(call.db, call.text(0),
                                             QStringLiteral("d.MedicarePF, d.Payment, d.VAT, d.TaxablePF, d.taxrate, "
                                                            "d.WTax, d.Net, d.doccount, COALESCE(d.DocType, '')"),
                                             QStringLiteral("LENGTH(d.doccount), d.doccount"))) {
        if (!search.isEmpty() && !d.name.startsWith(search, Qt::CaseInsensitive))
            continue;
        rows.push_back(db::Row{d.code, d.name} + d.columns);
    }
    return db::Recordset({QStringLiteral("DoctorID"), QStringLiteral("Doctor"), QStringLiteral("Amount"),
                          QStringLiteral("Payment"), QStringLiteral("VAT"), QStringLiteral("TaxablePF"),
                          QStringLiteral("TaxRate"), QStringLiteral("WTax"), QStringLiteral("NET"),
                          QStringLiteral("Doccount"), QStringLiteral("DocType")},
                         std::move(rows));
}

// The doctors of a claim with their fee, the insurer's share and the order
// number the clerk gave them, in that order (doctors without one last, in
// their order on the claim), each with the number and role that name its
// row.
CLAIMSDESK_READING_PROCEDURE(Medic_GetDoctorType)
{
    std::vector<db::Row> rows;
    qint64 n = 0;
    for (const ClaimDoctor &d :
         claimDoctors(call.db, call.text(0),
                      QStringLiteral("d.actualPF, d.MedicarePF, d.DocOrder, d.doccount, COALESCE(d.DocType, '')"),
                      QStringLiteral("CASE WHEN d.DocOrder IS NULL THEN 1 ELSE 0 END, d.DocOrder, LENGTH(d.doccount), "
                                     "d.doccount")))
        rows.push_back(db::Row{++n, d.code, d.name} + d.columns);
    return db::Recordset({QStringLiteral("RowNo"), QStringLiteral("DocCode"), QStringLiteral("DoctorName"),
                          QStringLiteral("Amount"), QStringLiteral("Medicare"), QStringLiteral("Order"),
                          QStringLiteral("Doccount"), QStringLiteral("DocType")},
                         std::move(rows));
}

// (claim, doctor, category, order[, number, role as read]...): a doctor's
// category (P, S, A, P2 ... A4) and its order number, on the one row of the
// claim that the doctor, the row's number and its role name; further rows
// follow as five more arguments each, all written at once, so that two rows
// of a doctor may exchange their roles. Without the number, on the doctor's
// one row. No row, or more than one, is an error, and so is a role that
// makes a row named as another of the claim: nothing is written.
CLAIMSDESK_PROCEDURE(Medic_UpdateDoctorType)
{
    const QString idNum = call.text(0);
    const auto orderOf = [&call](int at) {
        const auto order = fmt::readNumber(call.text(at));
        return order ? QVariant(qint64(*order)) : QVariant();
    };
    const auto refuse = [&idNum](const QString &doctor, qint64 rows) {
        return db::DbError(QStringLiteral("Doctor %1 has %2 rows on claim %3 to take the order; nothing was saved.")
                               .arg(doctor.trimmed())
                               .arg(rows)
                               .arg(idNum.trimmed()));
    };
    // A writing procedure runs in a unit of its own: a refusal changes none.
    if (!call.has(4)) {
        const int changed = call.db.execute(
            QStringLiteral("UPDATE Medicare.tbMedDoctors SET DocType = ?, DocOrder = ? WHERE IDNum = ? AND %1 = ?")
                .arg(doctors::codeOf()),
            {call.text(2), orderOf(3), idNum, call.text(1).trimmed()});
        if (changed != 1)
            throw refuse(call.text(1), changed);
        return {};
    }
    struct Written {
        doctors::DoctorRow row;
        QString category;
        QVariant order;
    };
    std::vector<Written> rows;
    for (int at = 1; call.has(at); at += 5)
        rows.push_back({{call.text(at).trimmed(), call.text(at + 3), call.text(at + 4)}, call.text(at + 1),
                        orderOf(at + 2)});
    for (const Written &w : rows)
        if (const qint64 found = doctors::rowsNamed(call.db, idNum, w.row); found != 1)
            throw refuse(w.row.code, found);
    // Each row takes its own category and order, as named before any is
    // written.
    QString types, orders, which;
    db::Params typeParams, orderParams, whichParams;
    for (const Written &w : rows) {
        const db::Params naming = doctors::namingParams(w.row);
        types += QStringLiteral(" WHEN %1 THEN CAST(? AS TEXT)").arg(doctors::namingCondition());
        typeParams.insert(typeParams.end(), naming.begin(), naming.end());
        typeParams.push_back(w.category);
        orders += QStringLiteral(" WHEN %1 THEN CAST(? AS INT)").arg(doctors::namingCondition());
        orderParams.insert(orderParams.end(), naming.begin(), naming.end());
        orderParams.push_back(w.order);
        which += (which.isEmpty() ? QStringLiteral("(") : QStringLiteral(" OR (")) + doctors::namingCondition() +
                 u')';
        whichParams.insert(whichParams.end(), naming.begin(), naming.end());
    }
    db::Params params = typeParams;
    params.insert(params.end(), orderParams.begin(), orderParams.end());
    params.push_back(idNum);
    params.insert(params.end(), whichParams.begin(), whichParams.end());
    call.db.execute(QStringLiteral("UPDATE Medicare.tbMedDoctors SET DocType = CASE%1 END, DocOrder = CASE%2 END "
                                   "WHERE IDNum = ? AND (%3)")
                        .arg(types, orders, which),
                    params);
    // No row may now be named as another: each row written is its naming's
    // one row.
    for (const Written &w : rows)
        if (doctors::rowsNamed(call.db, idNum, {w.row.code, w.row.count, w.category}) != 1)
            throw db::DbError(QStringLiteral("Doctor %1's row %2 would take the role %3 of another row of his on "
                                             "claim %4; nothing was saved.")
                                  .arg(w.row.code, w.row.count, w.category, idNum.trimmed()));
    return {};
}

// Stores one out-patient service date of a doctor: the claim's row of that
// doctor and position is written again, or added. The date is text as the
// clerk typed it, month first; text that is no date is refused.
CLAIMSDESK_PROCEDURE(Medic_SaveOPServices)
{
    const QString typed = call.text(1).trimmed();
    const auto day = fmt::readDate(typed);
    if (!day)
        throw db::DbError(QStringLiteral("'%1' is not a date").arg(typed));
    const QString idNum = call.text(0);
    const QString docId = call.text(3);
    const auto orderNum = fmt::readNumber(call.text(2));
    const auto group = fmt::readNumber(call.text(4));
    if (!orderNum)
        throw db::DbError(QStringLiteral("'%1' is not a row number").arg(call.text(2)));
    db::upsert(call.db, QStringLiteral("Medicare.tbMedicOutDischarges"),
               {QStringLiteral("IDNum"), QStringLiteral("DocID"), QStringLiteral("OrderNum")},
               {idNum, docId, qint64(*orderNum)}, {QStringLiteral("GroupNum"), QStringLiteral("DateDischarges")},
               {group ? QVariant(qint64(*group)) : QVariant(), QDateTime(day->date(), QTime(0, 0))});
    return {};
}

// The procedures of a confinement as the doctor wrote them: from the
// admission's history, or the out-patient visit's.
CLAIMSDESK_READING_PROCEDURE(Medic_GetWrittenProcedure)
{
    return call.db.query(
        QStringLiteral("SELECT Procedures FROM Patient_Data.tbPatientHistory WHERE IDNum = ? "
                       "UNION ALL SELECT Procedures FROM Patient_Data.tbOutPatientHistory WHERE IDNum = ?"),
        {call.text(0), call.text(0)});
}

// The coded procedures of a confinement, in their order.
CLAIMSDESK_READING_PROCEDURE(Medic_GetICDProcedure)
{
    return call.db.query(QStringLiteral("SELECT ICDCode, Description FROM Patient_Data.tbPatientProcedure "
                                        "WHERE IDNum = ? ORDER BY ProcNum"),
                         {call.text(0)});
}

// The admission diagnosis of a claim: the admitting diagnosis of the
// admission's history, or the findings of the out-patient visit; NULL for a
// key the records do not hold.
CLAIMSDESK_READING_PROCEDURE(funcGetAdmDiagnosis)
{
    const QVariant found = call.db.scalar(
        QStringLiteral("SELECT AdmDiagnosis FROM (SELECT 0 AS Kind, AdmDiagnosis FROM Patient_Data.tbPatientHistory "
                       "WHERE IDNum = ? UNION ALL SELECT 1 AS Kind, Findings AS AdmDiagnosis "
                       "FROM Patient_Data.tbOutPatientHistory WHERE IDNum = ?) L ORDER BY Kind") +
            call.db.sql().limit(1),
        {call.text(0), call.text(0)});
    return db::Recordset({QStringLiteral("AdmDiagnosis")}, {db::Row{found}});
}

} // namespace

namespace cd::rvstree {

QString sectionsStatement()
{
    return QStringLiteral("SELECT TRIM(Parent_Key) AS Parent_Key, TRIM(Node_Key) AS Node_Key, Description, SortOrder "
                          "FROM Medicare.tbMedRVSSection ORDER BY SortOrder, Node_Key");
}

QString codesStatement()
{
    return QStringLiteral("SELECT TRIM(Parent_Key) AS Parent_Key, TRIM(Node_Key) AS Node_Key, Description "
                          "FROM Medicare.tbMedRVS WHERE Parent_Key IS NOT NULL");
}

} // namespace cd::rvstree
