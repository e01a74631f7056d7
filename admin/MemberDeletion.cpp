#include "admin/MemberDeletion.h"

#include "common/ActivityLog.h"
#include "common/SaveTurns.h"
#include "platform/components/ClaimRecord.h"
#include "platform/db/DbError.h"

#include <functional>
#include <span>

namespace cd::deletion {

const ModeTexts &texts(bool members)
{
    static const ModeTexts member{
        QStringLiteral("Delete Member"),
        QStringLiteral("1. Type few letters of the number, first name or last name of the PhilHealth member."),
        QStringLiteral("2. Select the PhilHealth member you want to delete then click delete."),
        QStringLiteral("Member # |<Name of Member"),
        QStringLiteral("Are you sure you want to delete this PhilHealth member?")};
    static const ModeTexts employer{
        QStringLiteral("Delete Employer"), QStringLiteral("1. Type few letters of the number or name of the employer."),
        QStringLiteral("2. Select the employer you want to delete then click delete."),
        QStringLiteral("Employer # |<Name of Employer"), QStringLiteral("Are you sure you want to delete this employer?")};
    return members ? member : employer;
}

db::Recordset load(db::Database &db, bool members, const QString &search)
{
    return db.call(members ? QStringLiteral("Medicare..Medic_MembersList") : QStringLiteral("Medicare..Medic_EmployersList"),
                   {search});
}

namespace {

struct EntryTable {
    QString table;
    QString key;
};

EntryTable entryTable(bool members)
{
    return members ? EntryTable{QStringLiteral("Medicare.tbMedMember"), QStringLiteral("MemberNumber")}
                   : EntryTable{QStringLiteral("Medicare.tbMedEmployer"), QStringLiteral("EmployerNum")};
}

// The entry's whole row: what its deletion removes.
RecordPart entryPart(bool members, const QString &number)
{
    const EntryTable t = entryTable(members);
    return {t.table, {QStringLiteral("*")}, t.key + QStringLiteral(" = ?"), {number}};
}

// A member's confinements in other hospitals, whole: they go with him. In
// the member's turn, which Claim Form 1's saves of them take too.
RecordPart confinementsPart(const QString &number)
{
    RecordPart part{QStringLiteral("Medicare.tbPHICOtherHospital"), {QStringLiteral("*")}, QStringLiteral("MemberNumber = ?"),
                    {number}};
    part.turn = SetTurn{QStringLiteral("member"), number.trimmed(), heldElsewhere(true, number, false)};
    return part;
}

QStringList rowTexts(const db::Recordset &rs, int row)
{
    QStringList out;
    for (int c = 0; c < rs.fieldCount(); ++c) {
        const QVariant v = rs.valueAt(row, c);
        // NULL and '' are told apart.
        out << (v.isNull() ? QStringLiteral("<null>") : QStringLiteral("=") + db::Recordset::toText(v));
    }
    return out;
}

} // namespace

Listed listedEntries(db::Database &db, bool members, const db::Recordset &list)
{
    const EntryTable t = entryTable(members);
    Listed out;
    QStringList numbers;
    for (int r = 0; r < list.recordCount(); ++r)
        numbers << db::Recordset::toText(list.valueAt(r, 0));
    // A few hundred numbers a statement: a list of every member reads them all.
    constexpr int kPerStatement = 400;
    for (qsizetype from = 0; from < numbers.size(); from += kPerStatement) {
        const QStringList some = numbers.mid(from, kPerStatement);
        db::Params params;
        QStringList marks;
        for (const QString &n : some) {
            params.push_back(n);
            marks << QStringLiteral("?");
        }
        const db::Recordset rs = db.query(
            QStringLiteral("SELECT * FROM %1 WHERE %2 IN (%3)").arg(t.table, t.key, marks.join(QStringLiteral(", "))),
            params);
        const int key = rs.fieldIndex(t.key);
        for (int r = 0; r < rs.recordCount(); ++r)
            out[db::Recordset::toText(rs.valueAt(r, key))] = rowTexts(rs, r);
    }
    return out;
}

namespace {

// The entry's mark, naming it as a refusal after a wait tells the clerk.
RecordMark entryMark(bool members)
{
    return RecordMark::ofRecord(members ? QStringLiteral("this member") : QStringLiteral("this employer"));
}

} // namespace

Chosen choose(db::Database &db, bool members, const QString &number, const Listed &listed)
{
    Chosen chosen;
    chosen.mark = entryMark(members);
    chosen.mark.note(db, entryPart(members, number));
    if (members) {
        // Noted before they are counted: one added meanwhile refuses the
        // deletion the question then speaks of.
        chosen.mark.note(db, confinementsPart(number));
        chosen.confinements =
            db.scalar(QStringLiteral("SELECT COUNT(*) FROM Medicare.tbPHICOtherHospital WHERE MemberNumber = ?"), {number})
                .toInt();
    }
    const EntryTable t = entryTable(members);
    const db::Recordset now =
        db.query(QStringLiteral("SELECT * FROM %1 WHERE %2 = ?").arg(t.table, t.key), {number});
    const auto shown = listed.find(number);
    chosen.asListed = shown != listed.end() && now.recordCount() == 1 && rowTexts(now, 0) == shown->second;
    return chosen;
}

QString changedSinceListed(bool members, const QString &number)
{
    return QStringLiteral("The %1 %2 was changed or deleted at another workstation after the list was read; "
                          "nothing was deleted. The list now shows the %1s as they are.")
        .arg(members ? QStringLiteral("member") : QStringLiteral("employer"), number.trimmed());
}

namespace {

// A column that names a member or an employer, and how a row of it is named
// to the clerk ("%1" its key).
struct Naming {
    const char *what;
    const char *table;
    const char *key;
    const char *column;
};

// Every record of a claim that names a member: its Claim Form 1, the
// relationship recorded with it, its header (the only one a direct filing
// has), its admission or visit and its quality objective.
constexpr Naming kMemberNamings[] = {
    {"Claim Form 1 of claim %1", "Medicare.tbMedForm1", "IDNum", "MemberNumber"},
    {"the relationship of claim %1", "Medicare.tbMedRelationship", "IDNum", "MemberNumber"},
    {"claim %1", "Medicare.tbMedPatient", "IDNum", "MemberNumber"},
    {"admission %1", "Patient_Data.tbPatient", "IDNum", "Used_PHICMemberNumber"},
    {"out-patient visit %1", "Patient_Data.tbOutPatient", "IDNum", "Used_PHICMemberNumber"},
    {"the quality objective of claim %1", "Medicare.tbQualityObjective", "IDNum", "MemberNumber"},
};

// An employer is named by a claim's Claim Form 1, and by a member (a direct
// filing's employer only so, through the member its header names).
constexpr Naming kEmployerNamings[] = {
    {"Claim Form 1 of claim %1", "Medicare.tbMedForm1", "IDNum", "employernum"},
    {"member %1", "Medicare.tbMedMember", "MemberNumber", "EmployerNum"},
};

// The rows whose column, read as `keyOf` reads it, is the key, each as the
// clerk is told of it. Each column has an index of its value so read.
void addNaming(db::Database &db, const Naming &n, const std::function<QString(const QString &)> &keyOf,
               const QString &key, QStringList &out)
{
    const db::Recordset rs = db.query(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ? ORDER BY %1")
                                          .arg(QLatin1String(n.key), QLatin1String(n.table), keyOf(QLatin1String(n.column))),
                                      {key});
    for (const db::Row &row : rs.rows())
        out << QLatin1String(n.what).arg(db::Recordset::toText(row[0]).trimmed());
}

// An employer's number as the records name him: dashes and blanks around it
// not counting (older records keep it padded, and the program reads it
// trimmed).
QString employerMatchKeyOf(const QString &column)
{
    return QStringLiteral("TRIM(REPLACE(%1, '-', ''))").arg(column);
}

} // namespace

QStringList references(db::Database &db, bool members, const QString &number)
{
    QStringList out;
    // A member's number as every window reads a member number (blanks inside
    // it too), with its dashes aside.
    const QString key = members ? memberMatchKey(number) : QString(number).remove(u'-').trimmed();
    if (key.isEmpty())
        return out;
    const std::span<const Naming> namings = members ? std::span<const Naming>(kMemberNamings) : kEmployerNamings;
    for (const Naming &n : namings)
        addNaming(db, n, members ? memberMatchKeyOf : employerMatchKeyOf, key, out);
    return out;
}

QString refusal(bool members, const QString &number, const QStringList &references)
{
    const int shown = 5;
    QStringList listed = references.mid(0, shown);
    if (references.size() > shown)
        listed << QStringLiteral("%1 more").arg(references.size() - shown);
    return QStringLiteral("The %1 %2 is not deleted: %3 still name%4 it.")
        .arg(members ? QStringLiteral("member") : QStringLiteral("employer"), number.trimmed(),
             listed.join(QStringLiteral(", ")), references.size() == 1 ? QStringLiteral("s") : QString());
}

QString question(bool members, const QString &number, const QString &name, int confinements)
{
    QString text = texts(members).question + QStringLiteral("\n\n%1  %2").arg(number.trimmed(), name.trimmed());
    if (confinements == 1)
        text += QStringLiteral("\n\nHis confinement in another hospital is deleted with him.");
    else if (confinements > 1)
        text += QStringLiteral("\n\nHis %1 confinements in other hospitals are deleted with him.").arg(confinements);
    return text;
}

QString heldElsewhere(bool members, const QString &number, bool wholeDatabase)
{
    const QString what = members ? QStringLiteral("member") : QStringLiteral("employer");
    // SQLite's lock is the whole database's: what the other workstation is
    // saving is not known.
    if (wholeDatabase)
        return QStringLiteral("Another workstation is saving; the database is busy. Try again in a moment; the %1 %2 "
                              "was not deleted.")
            .arg(what, number.trimmed());
    return QStringLiteral("The %1 %2 is being saved at another workstation. Try again in a moment; nothing was "
                          "deleted.")
        .arg(what, number.trimmed());
}

namespace {

Outcome removeChosen(db::Database &db, const Chosen &chosen, bool members, const QString &number,
                     const QString &employeeCode);

// A deletion that waited its bound for a save elsewhere, refused in its own
// words.
template <typename Deletion>
Outcome heldAsDeletion(bool members, const QString &number, Deletion &&deletion)
{
    try {
        return deletion();
    } catch (const RecordHeld &e) {
        throw RecordHeld::saying(heldElsewhere(members, number, false), e.statement());
    } catch (const db::LockTimeout &e) {
        throw RecordHeld::saying(heldElsewhere(members, number, e.held() == db::LockTimeout::Held::Database),
                                 e.statement());
    }
}

} // namespace

Outcome remove(db::Database &db, bool members, const QString &number, const QString &employeeCode)
{
    return heldAsDeletion(members, number, [&] {
        db::Transaction t(db);
        // Held first, then noted: the entry as it stands once no save can
        // change it.
        const EntryTable table = entryTable(members);
        db.lockRows(QStringLiteral("SELECT %2 FROM %1 WHERE %2 = ?").arg(table.table, table.key), {number});
        Chosen now;
        now.mark = entryMark(members);
        now.mark.note(db, entryPart(members, number));
        if (members)
            now.mark.note(db, confinementsPart(number));
        const Outcome outcome = removeChosen(db, now, members, number, employeeCode);
        if (outcome.deleted)
            t.commit();
        return outcome;
    });
}

Outcome remove(db::Database &db, const Chosen &chosen, bool members, const QString &number,
               const QString &employeeCode)
{
    return heldAsDeletion(members, number, [&] { return removeChosen(db, chosen, members, number, employeeCode); });
}

namespace {

Outcome removeChosen(db::Database &db, const Chosen &chosen, bool members, const QString &number,
                     const QString &employeeCode)
{
    db::Transaction t(db);
    // The entry's row is held first: a save that names it at this moment
    // writes that row too, so it either ends before the check, which then
    // sees it, or writes the row again after the deletion. Held, it is as
    // the clerk was asked about it, or nothing is deleted.
    bool changed = false;
    try {
        chosen.mark.ensureUnchanged(db);
    } catch (const RecordChanged &) {
        changed = true;
    }
    // A claim that names the entry now is the better word.
    const QStringList refs = references(db, members, number);
    if (!refs.isEmpty())
        return {false, refusal(members, number, refs)};
    if (changed)
        return {false, changedSinceListed(members, number)};
    // A member's confinements in other hospitals are his own record, of no
    // claim: they go with him, as the question said.
    if (members)
        db.execute(QStringLiteral("DELETE FROM Medicare.tbPHICOtherHospital WHERE MemberNumber = ?"), {number});
    const int rows = members
                         ? db.execute(QStringLiteral("DELETE FROM Medicare.tbMedMember WHERE MemberNumber = ?"), {number})
                         : db.execute(QStringLiteral("DELETE FROM Medicare.tbMedEmployer WHERE EmployerNum = ?"), {number});
    if (rows == 0)
        return {false, QStringLiteral("The %1 %2 is no longer on the list.")
                           .arg(members ? QStringLiteral("member") : QStringLiteral("employer"), number.trimmed())};
    const QString remark = (members ? QStringLiteral("Delete Member: ") : QStringLiteral("Delete Employer: ")) + number;
    if (!modTemp::InsertLogs(db, employeeCode, remark, QString()))
        throw db::DbError(QStringLiteral("The deletion could not be logged; nothing was deleted."));
    t.commit();
    return {true, {}};
}

} // namespace

} // namespace cd::deletion
