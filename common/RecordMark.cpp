/*
 * Detects whether database rows changed between the time a window read them and the time it saves.
 * A RecordMark notes parts, each a table, columns and condition, and keeps their rows both as read
 * and as sorted text. On saving, run opens a unit, ensureUnchanged reads each part again with its
 * rows locked and compares the texts, and only then does the caller's write function run. A
 * difference throws RecordChanged, and a record's rows locked elsewhere throw RecordHeld. Parts
 * are addressed by their position, so the order in which they are noted matters to callers.
 */
#include "common/RecordMark.h"

#include "common/SaveTurns.h"

#include <algorithm>

namespace cd {

namespace {

// One value as a text that tells every stored value apart: its kind first,
// a date-time to the millisecond, a number to its last digit.
QString valueText(const QVariant &v)
{
    // A NULL text and an empty one show alike, as an empty box, and a save
    // writes either for it: neither is a change of what a window writes.
    if (v.isNull())
        return QStringLiteral("t");
    // The leading letter keeps kinds apart, so the text "1" becomes "t1" and the number 1 becomes
    // "i1". Booleans share the letter of integers, so true and 1 compare as equal.
    switch (v.typeId()) {
    case QMetaType::QDateTime:
        return QStringLiteral("d") + v.toDateTime().toString(Qt::ISODateWithMs);
    case QMetaType::QDate:
        return QStringLiteral("d") + v.toDate().toString(Qt::ISODate);
    case QMetaType::Double:
        // 17 significant digits are enough to tell any two different doubles apart; fewer could
        // hide a small change.
        return QStringLiteral("r") + QString::number(v.toDouble(), 'g', 17);
    case QMetaType::Bool:
        return QStringLiteral("i") + QString::number(v.toBool() ? 1 : 0);
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        return QStringLiteral("i") + QString::number(v.toLongLong());
    default:
        return QStringLiteral("t") + db::Recordset::toText(v);
    }
}

// Identity is what is read, not how it is treated: naming, turn and the changed message are left
// out. The columns must match in order too, since rows are compared position by position.
bool samePart(const RecordPart &a, const RecordPart &b)
{
    return a.table == b.table && a.where == b.where && a.args == b.args && a.columns == b.columns;
}

// A value a grid's empty row holds: none, an empty text, a zero, or the
// no-date (01/01/1900, or the zero date) without a time.
bool isBlank(const QVariant &v)
{
    if (v.isNull())
        return true;
    switch (v.typeId()) {
    case QMetaType::QDateTime: {
        const QDateTime at = v.toDateTime();
        return at.time() == QTime(0, 0) && (at.date() == QDate(1900, 1, 1) || at.date() == QDate(1899, 12, 30));
    }
    // A text "0" is content, not blank; only numbers that are not stored as text reach the zero
    // test below.
    case QMetaType::QString:
        return v.toString().isEmpty();
    default: {
        bool number = false;
        const double n = db::Recordset::toText(v).toDouble(&number);
        return number && n == 0;
    }
    }
}

// Used for the first reading and the locked one alike, so both give the columns in the same order
// and their row texts can be compared.
QString statementOf(const RecordPart &part)
{
    return QStringLiteral("SELECT %1 FROM %2 WHERE %3")
        .arg(part.columns.join(QStringLiteral(", ")), part.table, part.where);
}

} // namespace

RecordChanged RecordChanged::unnamed(bool ofClaim)
{
    return RecordChanged(QStringLiteral("This %1 was changed in another window or at another workstation after you "
                                        "opened it. Reopen the %2 to see the changes; nothing was saved.")
                             .arg(ofClaim ? QStringLiteral("claim") : QStringLiteral("record"),
                                  ofClaim ? QStringLiteral("claim") : QStringLiteral("window")));
}

// Swaps the ending only when the message closes with exactly this sentence, so a custom message
// with another ending is returned as it is. The wording must stay in step with the one in unnamed.
RecordChanged RecordChanged::ofDeletion() const
{
    static const QString saved = QStringLiteral("nothing was saved.");
    if (!text_.endsWith(saved))
        return *this;
    return RecordChanged(text_.left(text_.size() - saved.size()) + QStringLiteral("nothing was deleted."));
}

RecordMark RecordMark::ofClaim(const QString &stayKey)
{
    RecordMark mark;
    mark.claim_ = true;
    mark.stayKey_ = stayKey.trimmed();
    return mark;
}

// Being a LockTimeout, it is also caught by handlers of that type. The record's name opens the
// sentence, so its first letter is capitalised and the rest left alone.
RecordHeld::RecordHeld(const QString &record, const QString &statement) : db::LockTimeout(statement)
{
    const QString name = record.trimmed();
    text_ = name.left(1).toUpper() + name.mid(1) +
            QStringLiteral(" is being saved at another workstation. Try again in a moment; nothing was saved.");
}

// The constructor builds its standard sentence from an empty name here, and that text is then
// replaced whole.
RecordHeld RecordHeld::saying(const QString &text, const QString &statement)
{
    RecordHeld held(QString(), statement);
    held.text_ = text;
    return held;
}

RecordMark RecordMark::ofRecord(const QString &record)
{
    RecordMark mark;
    mark.record_ = record;
    return mark;
}

// Turns the rows read into sorted texts for comparison and keeps the original reading beside them
// for noted and hadRow. Duplicate rows are kept, so losing one of two identical rows still counts
// as a change.
RecordMark::Noted RecordMark::notedOf(RecordPart part, db::Recordset read)
{
    Noted noted{std::move(part), {}, std::move(read)};
    const int columns = noted.read.fieldCount();
    std::vector<bool> naming(static_cast<size_t>(columns), false);
    for (int c = 0; c < columns; ++c)
        naming[static_cast<size_t>(c)] = noted.part.naming.contains(noted.read.fieldName(c), Qt::CaseInsensitive);
    for (int r = 0; r < noted.read.recordCount(); ++r) {
        QStringList row;
        // A row can be blank only if the part lists naming columns, which are ignored in this
        // test. With IDNum as naming, the row (123, empty, 0) is dropped and (123, empty, 5) is
        // kept; with no naming columns, both are kept.
        bool blank = !noted.part.naming.isEmpty();
        for (int c = 0; c < columns; ++c) {
            const QVariant v = noted.read.valueAt(r, c);
            row << valueText(v);
            if (!naming[static_cast<size_t>(c)] && !isBlank(v))
                blank = false;
        }
        // A grid's empty row is measured as none.
        if (!blank)
            noted.rows.push_back(row);
    }
    // Rows come in no order the statement fixes.
    std::sort(noted.rows.begin(), noted.rows.end());
    return noted;
}

RecordMark::Noted RecordMark::readPart(db::Database &db, const RecordPart &part, bool holding)
{
    const QString statement = statementOf(part);
    return notedOf(part, holding ? db.lockRows(statement, part.args) : db.query(statement, part.args));
}

// Noting the same part twice replaces the earlier measurement, so the later reading becomes the
// one a save is compared with.
void RecordMark::put(Noted noted)
{
    const RecordPart &part = noted.part;
    const auto same = std::find_if(parts_.begin(), parts_.end(),
                                   [&part](const Noted &n) { return samePart(n.part, part); });
    // In its place, so that the parts noted before and after keep their numbers.
    if (same != parts_.end())
        *same = std::move(noted);
    else
        parts_.push_back(std::move(noted));
}

RecordMark &RecordMark::note(db::Database &db, RecordPart part)
{
    put(readPart(db, part, false));
    return *this;
}

// Runs one query for the whole list and splits its rows into parts. The condition partOf gives
// must select exactly the rows grouped under it, because the part is later read again on its own
// by that condition. A list without rows adds no part.
RecordMark &RecordMark::noteEach(db::Database &db, const RecordPart &list,
                                 const std::function<RecordPart(const db::Recordset &row)> &partOf)
{
    db::Recordset read = db.query(statementOf(list), list.args);
    // Each part with its rows, in the order first met.
    std::vector<std::pair<RecordPart, std::vector<db::Row>>> parts;
    for (read.moveFirst(); !read.eof(); read.moveNext()) {
        RecordPart part = partOf(read);
        // Taken from the list whatever partOf set, since the rows were read from that table with
        // those columns.
        part.table = list.table;
        part.columns = list.columns;
        auto group = std::find_if(parts.begin(), parts.end(), [&part](const auto &p) { return samePart(p.first, part); });
        if (group == parts.end())
            group = parts.insert(parts.end(), {std::move(part), {}});
        group->second.push_back(read.rows().at(static_cast<size_t>(read.position())));
    }
    for (auto &[part, rows] : parts)
        put(notedOf(std::move(part), db::Recordset(read.columns(), std::move(rows))));
    return *this;
}

// Keeps the claim or record identity but narrows the parts. A part noted before keeps its
// measurement and its own message.
RecordMark RecordMark::only(const std::vector<RecordPart> &parts) const
{
    RecordMark some = *this;
    some.parts_.clear();
    for (const RecordPart &part : parts) {
        const auto noted =
            std::find_if(parts_.begin(), parts_.end(), [&part](const Noted &n) { return samePart(n.part, part); });
        // A part not noted before is expected to have no rows, so ensureUnchanged fails if it has
        // gained any by then.
        some.put(noted != parts_.end() ? *noted : Noted{part, {}, {}});
    }
    return some;
}

// Removing a part moves the later ones down, so numbers passed to noted and hadRow must be worked
// out again afterwards.
RecordMark &RecordMark::forget(const std::function<bool(const RecordPart &)> &which)
{
    std::erase_if(parts_, [&which](const Noted &n) { return which(n.part); });
    return *this;
}

bool RecordMark::holds(const RecordPart &part) const
{
    return std::any_of(parts_.begin(), parts_.end(), [&part](const Noted &n) { return samePart(n.part, part); });
}

// Reads the first row in the order the database returned it, not the sorted one. No row or an
// unknown column gives an invalid QVariant; a part number out of range throws.
QVariant RecordMark::noted(int part, const QString &column) const
{
    const Noted &n = parts_.at(static_cast<size_t>(part));
    if (n.read.isEmpty())
        return {};
    const int index = n.read.fieldIndex(column);
    return index < 0 ? QVariant() : n.read.valueAt(0, index);
}

// Looks at the original reading, so a blank grid row that the comparison ignores still counts as a
// row here.
bool RecordMark::hadRow(int part) const
{
    return !parts_.at(static_cast<size_t>(part)).read.isEmpty();
}

RecordMark::Noted RecordMark::readHolding(db::Database &db, const RecordPart &part) const
{
    try {
        return readPart(db, part, true);
    } catch (const db::LockTimeout &e) {
        // A claim's rows are waited for at its turn, taken before; SQLite's
        // wait is for the whole database, whatever it holds.
        if (claim_ || e.held() != db::LockTimeout::Held::Rows)
            throw;
        throw RecordHeld(record_, e.statement());
    }
}

// Must run inside the unit that does the writing, as run does, so that the check and the write
// belong together. The stored measurement is left as it was.
void RecordMark::ensureUnchanged(db::Database &db) const
{
    std::vector<SetTurn> turns;
    for (const Noted &noted : parts_)
        if (noted.part.turn)
            turns.push_back(*noted.part.turn);
    // All turns are gathered and taken in one call before the first row is locked.
    takeSetTurns(db, std::move(turns));
    for (const Noted &noted : parts_) {
        const Noted now = readHolding(db, noted.part);
        if (now.rows != noted.rows)
            throw noted.part.changed.isEmpty() ? RecordChanged::unnamed(claim_) : RecordChanged(noted.part.changed);
    }
    // What the unit may now write: the data layer holds its writes to it.
    for (const Noted &noted : parts_)
        db.noteMeasured({noted.part.table, noted.part.columns, noted.part.where, noted.part.args});
}

// Measures the part as it stands now instead of comparing it with an earlier reading. It is
// appended even if the same part is already there, so existing part numbers stay valid.
RecordMark &RecordMark::hold(db::Database &db, RecordPart part)
{
    if (part.turn)
        takeSetTurn(db, *part.turn);
    parts_.push_back(readHolding(db, part));
    db.noteMeasured({part.table, part.columns, part.where, part.args});
    return *this;
}

// Gives a new mark with current values and the same part numbers, read without locks; this mark
// keeps its old measurement.
RecordMark RecordMark::readAgain(db::Database &db) const
{
    RecordMark again = *this;
    for (Noted &noted : again.parts_)
        noted = readPart(db, noted.part, false);
    return again;
}

// Returns false when write declines, leaving the unit uncommitted; a changed or locked record
// comes out as an exception before write is called.
bool RecordMark::run(db::Database &db, const std::function<bool()> &write)
{
    if (claim_) {
        ClaimUnit unit(db, stayKey_);
        ensureUnchanged(db);
        if (!write())
            return false;
        commit(db, unit);
        return true;
    }
    // With nothing to compare, write runs without a transaction opened here. A claim does not take
    // this path: it gets its unit even with no parts.
    if (parts_.empty())
        return write();
    db::Transaction unit(db);
    ensureUnchanged(db);
    if (!write())
        return false;
    commit(db, unit);
    return true;
}

} // namespace cd
