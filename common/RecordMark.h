#pragma once
// A stored record as a window read it. Clerks at several workstations share
// one database: a window left open must never write over a save it has not
// seen. As it opens, before it reads what it shows, the window notes the
// rows it edits (RecordMark); its save, inside its own unit of work, reads
// them again and is refused, with nothing written, where another save
// changed them since. A save that goes through notes the record as it
// wrote it, so that the window's next save is measured against that.
//
// One mark serves every window that edits a stored record, as SaveMark
// (common/SaveTurns.h) serves the claim form's and the computation's saves:
// a window names the rows it edits as parts, each the columns of one table
// that a condition picks, and leaves the rest to the mark.
#include "common/SaveTurns.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <stdexcept>
#include <type_traits>
#include <utility>
#include <vector>

namespace cd {

// A part of a record: `columns` of the rows of `table` that `where` picks,
// its values bound (`args`). Each part is one table, so that a save can
// hold its rows while it checks them.
struct RecordPart {
    QString table;
    QStringList columns;
    QString where;
    db::Params args;
    // For the rows of a grid that a window shows and saves whole: the
    // columns that name a row (its number, its slot). A row holding nothing
    // else (every other column empty, zero or the no-date) shows as an
    // empty row of the grid, as no row does, and a save writes it as such:
    // one is measured as none.
    QStringList naming = {};
    // For a set of rows that a save replaces whole (deleting, then
    // inserting): its owner's turn, which the save takes before it reads the
    // part again, so that the part is measured in the turn even while it
    // has no rows (takeSetTurn).
    std::optional<SetTurn> turn = {};
    // The words of a refusal over a change of this part, where they name
    // what changed (a member's confinements in other hospitals); else the
    // record's (RecordChanged::unnamed).
    QString changed = {};
};

// The refusal of a save whose record another save changed since the window
// read it. Windows show it as they show every refusal of another
// workstation's save (showClaimBeingSavedElsewhere).
class RecordChanged : public std::runtime_error {
public:
    explicit RecordChanged(const QString &text) : std::runtime_error(text.toStdString()), text_(text) {}
    // "This claim (record) was changed in another window or at another
    // workstation after you opened it. Reopen the claim (window) to see the
    // changes; nothing was saved." The records a mark notes keep no name of
    // whoever changed them (a claim form's own saves, which do, are
    // measured by SaveMark).
    static RecordChanged unnamed(bool ofClaim);
    // The same refusal of a deletion: "...; nothing was deleted."
    RecordChanged ofDeletion() const;
    const QString &text() const { return text_; }

private:
    QString text_;
};

// The refusal of a save of a record of the hospital's own that waited its
// bound for the record's rows, held by another workstation's save: it names
// the record ("This signatory is being saved at another workstation. Try
// again in a moment; nothing was saved."), where a claim's says "This
// claim". Windows show it as every such refusal (claimBeingSavedElsewhere).
class RecordHeld : public db::LockTimeout {
public:
    RecordHeld(const QString &record, const QString &statement);
    // One told in words of its own (a set's turn, SetTurn::held).
    static RecordHeld saying(const QString &text, const QString &statement);
    const QString &text() const { return text_; }

private:
    QString text_;
};

class RecordMark {
public:
    // The record of a claim: its save takes the claim's turn (ClaimUnit), as
    // every unit that writes a claim's rows does, and a refusal speaks of
    // the claim.
    static RecordMark ofClaim(const QString &stayKey);
    // A record of the hospital's own (a user's rights, a doctor, the
    // hospital's settings): its save holds the record's rows while it
    // checks them. `record` names it as a refusal tells the clerk that
    // another workstation is saving it ("this signatory", "the hospital's
    // information"; RecordHeld).
    static RecordMark ofRecord(const QString &record = QStringLiteral("this record"));

    // Adds a part and reads it now. Note every part before the window reads
    // what it shows: what changes in between is then refused, never missed.
    // A part noted again (the same rows and columns) is measured from now
    // on: the window shows it as it reads it again.
    RecordMark &note(db::Database &db, RecordPart part);
    // Notes, in one read of `list` (the rows a window lists), each row under
    // the part that picks it (`partOf`, given the row read: its condition
    // and values; the table and columns are the list's). Rows that one part
    // picks are noted together. A command on one listed row is then
    // measured against that row alone (only()), not against its neighbours.
    RecordMark &noteEach(db::Database &db, const RecordPart &list,
                         const std::function<RecordPart(const db::Recordset &row)> &partOf);
    // The mark of one part alone, as noted (its claim too). A part never
    // noted (a row listed that was entered after the list was noted) counts
    // as noted without rows: its save is refused as changed since.
    RecordMark only(const RecordPart &part) const { return only(std::vector<RecordPart>{part}); }
    RecordMark only(const std::vector<RecordPart> &parts) const;
    // Forgets every part (a window about to read another record).
    void clear() { parts_.clear(); }
    // Forgets the parts `which` picks: rows the window no longer shows,
    // whose change since is no longer its concern.
    RecordMark &forget(const std::function<bool(const RecordPart &)> &which);
    bool isEmpty() const { return parts_.empty(); }
    // Whether the part is noted (the same rows and columns): a save writes
    // only rows its window's mark holds.
    bool holds(const RecordPart &part) const;

    // The value a part's column held when the window read it (a null value
    // where the part had no row); the first row's where it has several.
    QVariant noted(int part, const QString &column) const;
    // Whether the part had a row when the window read it.
    bool hadRow(int part) const;

    // Inside the save's unit of work, once the claim's turn is taken: takes
    // the turns of the parts' sets (each once, in one order), then holds the
    // record's rows and throws RecordChanged where any part reads otherwise
    // than noted, an empty set that now has rows included (in the part's own
    // words where it has them); else the unit has
    // measured them (db::Database::noteMeasured) and may write them.
    void ensureUnchanged(db::Database &db) const;
    // Inside a unit of work that writes what it finds there (no earlier read
    // to hold it to): reads the part now, holding its rows, and the unit has
    // measured it (in its set's turn, where it has one). noted() answers
    // what it read.
    RecordMark &hold(db::Database &db, RecordPart part);
    // The same record read again now (inside the save, after its writes):
    // what the window knows once that save is committed.
    RecordMark readAgain(db::Database &db) const;

    // Commits a save's unit of work (`unit`: a ClaimUnit or a
    // db::Transaction), the record read again in it first: once committed,
    // the mark holds the record as written.
    template <typename Unit>
    void commit(db::Database &db, Unit &unit)
    {
        RecordMark written = readAgain(db);
        unit.commit();
        *this = std::move(written);
    }

    // A window's save: one unit of work that takes the claim's turn (for a
    // claim's record, noted or not), refuses a record changed since it was
    // noted, runs `write`, and commits, unless `write` answers false (a
    // refusal of its own: nothing is written). Once committed, the mark
    // holds the record as written. A mark of no claim and without parts
    // runs `write` as it is, in no unit of its own. Answers whether it
    // committed.
    template <typename Write>
    bool save(db::Database &db, Write &&write)
    {
        return run(db, [&write]() -> bool {
            if constexpr (std::is_same_v<decltype(write()), bool>) {
                return write();
            } else {
                write();
                return true;
            }
        });
    }

private:
    struct Noted {
        RecordPart part;
        std::vector<QStringList> rows; // each value's text, rows in a fixed order
        db::Recordset read;            // the rows as read, for noted()
    };
    bool run(db::Database &db, const std::function<bool()> &write);
    static Noted readPart(db::Database &db, const RecordPart &part, bool holding);
    // The part read holding its rows: a wait for a record that is no claim
    // that runs out is refused naming the record (RecordHeld).
    Noted readHolding(db::Database &db, const RecordPart &part) const;
    static Noted notedOf(RecordPart part, db::Recordset read);
    // Puts a part noted in the place of the same part noted before, else last.
    void put(Noted noted);

    bool claim_ = false;
    QString stayKey_;
    QString record_; // a record's name, for RecordHeld
    std::vector<Noted> parts_;
};

} // namespace cd
