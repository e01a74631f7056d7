#include "admin/MemberDeletion.h"

#include "common/ActivityLog.h"
#include "platform/db/DbError.h"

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

// The keys of the rows that name the number (dashes not counting).
QStringList keysNaming(db::Database &db, const QString &table, const QString &key, const QString &column,
                       const QString &number)
{
    const db::Recordset rs = db.query(QStringLiteral("SELECT %1 FROM %2 WHERE REPLACE(COALESCE(%3, ''), '-', '') = ? "
                                                     "ORDER BY %1")
                                          .arg(key, table, column),
                                      {QString(number).remove(u'-').trimmed()});
    QStringList keys;
    for (const db::Row &row : rs.rows())
        keys << db::Recordset::toText(row[0]).trimmed();
    return keys;
}

void add(QStringList &out, const QString &what, const QStringList &keys)
{
    for (const QString &k : keys)
        out << what.arg(k);
}

} // namespace

QStringList references(db::Database &db, bool members, const QString &number)
{
    QStringList out;
    if (QString(number).remove(u'-').trimmed().isEmpty())
        return out;
    if (members) {
        add(out, QStringLiteral("Claim Form 1 of claim %1"),
            keysNaming(db, QStringLiteral("Medicare.tbMedForm1"), QStringLiteral("IDNum"), QStringLiteral("MemberNumber"),
                       number));
        add(out, QStringLiteral("the relationship of claim %1"),
            keysNaming(db, QStringLiteral("Medicare.tbMedRelationship"), QStringLiteral("IDNum"),
                       QStringLiteral("MemberNumber"), number));
        add(out, QStringLiteral("admission %1"),
            keysNaming(db, QStringLiteral("Patient_Data.tbPatient"), QStringLiteral("IDNum"),
                       QStringLiteral("Used_PHICMemberNumber"), number));
        add(out, QStringLiteral("out-patient visit %1"),
            keysNaming(db, QStringLiteral("Patient_Data.tbOutPatient"), QStringLiteral("IDNum"),
                       QStringLiteral("Used_PHICMemberNumber"), number));
    } else {
        add(out, QStringLiteral("Claim Form 1 of claim %1"),
            keysNaming(db, QStringLiteral("Medicare.tbMedForm1"), QStringLiteral("IDNum"), QStringLiteral("employernum"),
                       number));
        add(out, QStringLiteral("member %1"),
            keysNaming(db, QStringLiteral("Medicare.tbMedMember"), QStringLiteral("MemberNumber"),
                       QStringLiteral("EmployerNum"), number));
    }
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

QString question(bool members, const QString &number, const QString &name)
{
    return texts(members).question + QStringLiteral("\n\n%1  %2").arg(number.trimmed(), name.trimmed());
}

Outcome remove(db::Database &db, bool members, const QString &number, const QString &employeeCode)
{
    db::Transaction t(db);
    const QStringList refs = references(db, members, number);
    if (!refs.isEmpty())
        return {false, refusal(members, number, refs)};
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

} // namespace cd::deletion
