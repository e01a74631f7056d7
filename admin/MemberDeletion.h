#pragma once
// The member and employer deletion window's rules: its texts by mode, the
// list, what still refers to an entry, and the deletion.
//
// An entry that a claim or a member still names is not deleted: the claims
// would lose the member or employer they were filed for.
#include "platform/db/Database.h"

#include <QString>
#include <QStringList>

namespace cd::deletion {

struct ModeTexts {
    QString caption;
    QString frame1;
    QString frame2;
    QString header;
    QString question;
};
// True: members; false: employers.
const ModeTexts &texts(bool members);

inline const QString kSelectFirst = QStringLiteral("Select a patient first!");

db::Recordset load(db::Database &db, bool members, const QString &search);

// What still names the entry ("Claim Form 1 of claim 1001", ...); empty
// when nothing does.
QStringList references(db::Database &db, bool members, const QString &number);
QString refusal(bool members, const QString &number, const QStringList &references);

// The question, with the entry's number and name.
QString question(bool members, const QString &number, const QString &name);

// Deletes the entry and writes its activity-log row in one transaction,
// unless something names it: then nothing is deleted and the answer says
// why. Throws db::DbError when the deletion fails (nothing is deleted then).
struct Outcome {
    bool deleted = false;
    QString refusal;
};
Outcome remove(db::Database &db, bool members, const QString &number, const QString &employeeCode);

} // namespace cd::deletion
