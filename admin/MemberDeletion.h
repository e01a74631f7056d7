#pragma once
// The member and employer deletion window's rules: its texts by mode, the
// list, what still refers to an entry, and the deletion.
//
// An entry that a claim or a member still names is not deleted: the claims
// would lose the member or employer they were filed for.
#include "common/RecordMark.h"
#include "platform/db/Database.h"

#include <QString>
#include <QStringList>
#include <map>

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

// The entries a list shows, whole, as they stood when it was read: by
// number, each column's value as text. A deletion is measured against them.
using Listed = std::map<QString, QStringList>;
Listed listedEntries(db::Database &db, bool members, const db::Recordset &list);

// The entry the clerk chose, noted as it stands before the question is
// asked (its whole row: the deletion removes it). `asListed` is false where
// another workstation changed or deleted it after the list was read: it is
// then neither asked about nor deleted.
struct Chosen {
    RecordMark mark = RecordMark::ofRecord();
    bool asListed = false;
    // A member's confinements in other hospitals, which go with him.
    int confinements = 0;
};
Chosen choose(db::Database &db, bool members, const QString &number, const Listed &listed);
// "The member ... was changed or deleted at another workstation after the
// list was read; nothing was deleted. ..."
QString changedSinceListed(bool members, const QString &number);

// What still names the entry ("Claim Form 1 of claim 1001", ...), its
// number however a record pads it with blanks or dashes; empty when nothing
// does.
QStringList references(db::Database &db, bool members, const QString &number);
QString refusal(bool members, const QString &number, const QStringList &references);

// The question, with the entry's number and name, and what goes with a
// member: his confinements in other hospitals.
QString question(bool members, const QString &number, const QString &name, int confinements = 0);
// The refusal of a deletion that waited its bound for the entry, held by a
// save at another workstation (on SQLite, for the whole database).
QString heldElsewhere(bool members, const QString &number, bool wholeDatabase);

// Deletes the entry (a member with his confinements in other hospitals)
// and writes its activity-log row in one transaction, unless something
// names it: then nothing is deleted and the answer says why. The entry is
// measured against `chosen` (noted as the question was asked): where
// another workstation changed or deleted it since, nothing is deleted and
// the answer says so. Throws db::DbError when the deletion fails, and
// RecordHeld (heldElsewhere) when it waited its bound for a save elsewhere
// (nothing is deleted then).
struct Outcome {
    bool deleted = false;
    QString refusal;
};
Outcome remove(db::Database &db, const Chosen &chosen, bool members, const QString &number,
               const QString &employeeCode);
// The same, measured against the entry as it stands now.
Outcome remove(db::Database &db, bool members, const QString &number, const QString &employeeCode);

} // namespace cd::deletion
