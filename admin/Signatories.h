#pragma once
// The signatory windows' rules: the list, the entry dialog's save, the
// switch of a signatory's active state (which makes it the signatory of the
// run), the picker's search, and what the picker hands to the window that
// opened it.
#include "common/RecordMark.h"
#include "platform/db/Database.h"

#include <QString>
#include <optional>

namespace cd::signatories {

db::Recordset loadList(db::Database &db);

// What the windows edit, noted before they read what they show. The list
// notes every signatory it shows, each as a part of its own (its whole row:
// Delete removes it, the active switch writes it and hands its name on),
// and the active signatories' marks, which a switch that makes another one
// active clears (listMark). The entry dialog's Edit notes one signatory's
// name and official capacity (entryPart).
RecordMark listMark(db::Database &db);
RecordPart signatoryPart(qint64 code);
RecordPart activePart();
RecordPart entryPart(qint64 code);

// The code a grid cell holds: the number its trimmed text begins with, 0
// when it begins with none.
qint64 codeOf(const QString &cell);

// Each write below is measured against the record as its window read it
// (`mark`; none for a new signatory): where another save changed it since,
// it throws RecordChanged and writes nothing. The list's Delete and active
// switch are measured against the rows they write alone: the signatory
// chosen, and for a switch that makes it active the active ones; another
// signatory changed or added since refuses neither.
enum class Mode { Add = 1, Edit = 2 };
// Saves the entry dialog's texts (without the blanks around them) in one
// statement: a new signatory, or the one of that code. A name and official
// capacity that another signatory has already (one listed before, or one
// added at another workstation at the same moment) are refused: nothing is
// written, and the refusal (alreadyListed) is answered.
std::optional<QString> saveEntry(db::Database &db, RecordMark &mark, Mode mode, const QString &name,
                                 const QString &officialCapacity, qint64 code);
void remove(db::Database &db, const RecordMark &listed, qint64 code);
// Switches the signatory's active state and makes it the current signatory
// of the run (the claim record's Signatory: name, then official capacity,
// without the blanks around them).
void switchActive(db::Database &db, const RecordMark &listed, const QString &codeCell, const QString &name,
                  const QString &officialCapacity);

// The picker's rows for the typed text (without the blanks around it).
db::Recordset search(db::Database &db, const QString &text);

// The window the picker fills with the chosen signatory's code and name.
class SignatoryTarget {
public:
    virtual void setSignatory(const QString &code, const QString &name) = 0;

protected:
    ~SignatoryTarget() = default;
};

inline QString alreadyListed(const QString &name, const QString &officialCapacity)
{
    return QStringLiteral("A signatory named \"%1\" with the official capacity \"%2\" is listed already; nothing "
                          "was saved.")
        .arg(name, officialCapacity);
}
inline const QString kAskDelete = QStringLiteral("Are you sure to delete?");
inline const QString kNoRow = QStringLiteral("Please select a signatory first.");

} // namespace cd::signatories
