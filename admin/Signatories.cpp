/*
 * Runs the stored procedures behind the signatory list, its entry dialog and the picker, and tells
 * RecordMark which rows each write depends on. A window takes its mark before it reads, then hands
 * it back to the write, which runs one call in a transaction inside the mark's save. Delete and
 * the active switch first narrow the list's mark to the rows they touch. The switch alone also
 * changes shared state, the signatory of the global claim record.
 */
#include "admin/Signatories.h"

#include "common/Globals.h"
#include "platform/db/DbError.h"

namespace cd::signatories {

db::Recordset loadList(db::Database &db)
{
    return db.call(QStringLiteral("Medic_SignatoryList"));
}

qint64 codeOf(const QString &cell)
{
    const QString text = cell.trimmed();
    qsizetype digits = 0;
    // isDigit accepts digits of other scripts too, so the test below 128 ends the number there.
    // Eighteen digits stay under the 64-bit limit of about 9.2e18. "12 A" gives 12, "A12" and "-5"
    // give 0.
    while (digits < text.size() && digits < 18 && text[digits].isDigit() && text[digits].unicode() < 128)
        ++digits;
    return digits == 0 ? 0 : text.left(digits).toLongLong();
}

namespace {

const QString kSignatories = QStringLiteral("Medicare.tbMedSignatory");

} // namespace

RecordPart signatoryPart(qint64 code)
{
    return {kSignatories, {QStringLiteral("*")}, QStringLiteral("SignatoryID = ?"), {code}};
}

RecordPart activePart()
{
    // Selected by state, not by code, so the part covers whichever rows are active when it is
    // noted.
    return {kSignatories, {QStringLiteral("SignatoryID"), QStringLiteral("isActive")}, QStringLiteral("isActive = 1"), {}};
}

RecordMark listMark(db::Database &db)
{
    RecordMark mark = RecordMark::ofRecord(QStringLiteral("this signatory"));
    // "1 = 1" takes in the whole table; the function gives each row the same part that remove and
    // switchActive later pick out with only().
    mark.noteEach(db, {kSignatories, {QStringLiteral("*")}, QStringLiteral("1 = 1"), {}},
                  [](const db::Recordset &row) { return signatoryPart(row.integer(QStringLiteral("SignatoryID"))); });
    mark.note(db, activePart());
    return mark;
}

RecordPart entryPart(qint64 code)
{
    return {kSignatories,
            {QStringLiteral("SignatoryName"), QStringLiteral("OfficialCapacity")},
            QStringLiteral("SignatoryID = ?"),
            {code}};
}

std::optional<QString> saveEntry(db::Database &db, RecordMark &mark, Mode mode, const QString &name,
                                 const QString &officialCapacity, qint64 code)
{
    try {
        mark.save(db, [&] {
            db::Transaction t(db);
            if (mode == Mode::Add)
                db.call(QStringLiteral("Medic_SignatoryAdd"), {name.trimmed(), officialCapacity.trimmed()});
            else
                db.call(QStringLiteral("Medic_SignatoryEdit"),
                        {name.trimmed(), officialCapacity.trimmed(), QString::number(code)});
            t.commit();
        });
    } catch (const db::DuplicateKey &) {
        // Listed before, or added at another workstation meanwhile: the
        // table's key holds a name and capacity once.
        return alreadyListed(name.trimmed(), officialCapacity.trimmed());
    }
    return std::nullopt;
}

void remove(db::Database &db, const RecordMark &listed, qint64 code)
{
    listed.only(signatoryPart(code)).save(db, [&] {
        db::Transaction t(db);
        db.call(QStringLiteral("Medic_SignatoryDelete"), {QString::number(code)});
        t.commit();
    });
}

void switchActive(db::Database &db, const RecordMark &listed, const QString &codeCell, const QString &name,
                  const QString &officialCapacity)
{
    // The earlier state comes from the mark, that is, from what the window read, not from a new
    // query.
    RecordMark chosen = listed.only(signatoryPart(codeOf(codeCell)));
    // Made active, it takes the place of the active one, whose mark goes.
    if (chosen.noted(0, QStringLiteral("isActive")).toLongLong() != 1)
        chosen = listed.only({signatoryPart(codeOf(codeCell)), activePart()});
    chosen.save(db, [&] {
        db::Transaction t(db);
        db.call(QStringLiteral("Medic_SignatoryUpdate"), {codeCell});
        t.commit();
    });
    // Reached only when the save did not throw, so a refused switch leaves the run's signatory as
    // it was.
    if (auto &claim = globals().gClaim) {
        claim->Signatory.SignatoryName = name.trimmed();
        claim->Signatory.OfficialCapacity = officialCapacity.trimmed();
    }
}

db::Recordset search(db::Database &db, const QString &text)
{
    return db.call(QStringLiteral("Medicare..Medic_LoadSignatory"), {text.trimmed(), QStringLiteral("Name")});
}

} // namespace cd::signatories
