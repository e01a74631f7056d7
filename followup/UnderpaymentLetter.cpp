/*
 * Works out what the underpayment letter's window shows, and reads and saves both the letter
 * formats and a claim's own letter. Formats are shared records found by code, while a letter
 * belongs to one claim and is found by its number. For either, the note is taken before the
 * content is read and the same mark is handed to the save. A format is updated only where exactly
 * one row has its code.
 */
#include "followup/UnderpaymentLetter.h"

#include "followup/ClaimFollowUp.h"

namespace cd::followup::letter {

LetterView letterView(Currency hospitalClaim, Currency payments)
{
    const PaidView paid = paidView(hospitalClaim, payments, true, Currency());
    LetterView v;
    v.status = paid.status;
    v.claim = amountLabel(hospitalClaim);
    v.payments = amountLabel(payments);
    v.balanceCaption = paid.balanceCaption;
    // An over paid claim shows the excess as a positive figure: a claim of 1,000.00 with payments
    // of 1,200.00 shows 200.00. Any other status keeps the balance paidView worked out.
    v.balance = paid.status == PaidStatus::Over ? amountLabel(payments - hospitalClaim) : paid.balance;
    v.printAllowed = paid.newAllowed;
    return v;
}

std::vector<Format> formats(db::Database &db)
{
    std::vector<Format> out;
    db::Recordset rs =
        db.query(QStringLiteral("SELECT code, Description, Document FROM Medicare.tbMedDefaultDocument ORDER BY code"));
    for (; !rs.eof(); rs.moveNext())
        out.push_back({rs.text(QStringLiteral("code")), rs.text(QStringLiteral("Description")),
                       rs.text(QStringLiteral("Document"))});
    return out;
}

QString formatItem(const Format &format)
{
    return format.code + kItemSeparator + format.description;
}

// Cuts at the first separator, so a description may contain " - " itself: "12 - Benefit - used up"
// gives "12". Text without a separator is taken whole, so a typed " 12 " also gives "12".
QString formatCode(const QString &boxText)
{
    const qsizetype separator = boxText.indexOf(kItemSeparator);
    return (separator < 0 ? boxText : boxText.left(separator)).trimmed();
}

namespace {

// The rows of a format code: the code whole, blanks around it aside on both
// sides (older rows keep some padded).
const QString kFormatOfCode = QStringLiteral("TRIM(code) = ?");

// The condition trims only the stored column, so the code passed in must be trimmed already.
int rowsOfCode(db::Database &db, const QString &code)
{
    return db.scalar(QStringLiteral("SELECT COUNT(*) FROM Medicare.tbMedDefaultDocument WHERE ") + kFormatOfCode, {code})
        .toInt();
}

} // namespace

std::optional<QString> formatDocument(db::Database &db, const QString &code)
{
    const db::Recordset rs = db.query(
        QStringLiteral("SELECT Document FROM Medicare.tbMedDefaultDocument WHERE ") + kFormatOfCode, {code.trimmed()});
    // A code stored twice (one of them padded) names no one format.
    if (rs.recordCount() != 1)
        return std::nullopt;
    return rs.text(QStringLiteral("Document"));
}

RecordMark noteFormat(db::Database &db, const QString &code)
{
    RecordMark mark = RecordMark::ofRecord();
    // Only the content is noted, the one column saveFormat writes.
    mark.note(db, {QStringLiteral("Medicare.tbMedDefaultDocument"), {QStringLiteral("Document")}, kFormatOfCode,
                   {code.trimmed()}});
    return mark;
}

FormatSaved saveFormat(db::Database &db, RecordMark &mark, const QString &code, const QString &document)
{
    const QString key = code.trimmed();
    if (key.isEmpty())
        return FormatSaved::NoFormat;
    FormatSaved saved = FormatSaved::NoFormat;
    // The rows are counted inside the save, next to the update that relies on the count. Returning
    // false tells the mark that nothing was written; the reason reaches the caller through
    // `saved`, which the step sets by reference.
    mark.save(db, [&] {
        const int rows = rowsOfCode(db, key);
        if (rows != 1) {
            saved = rows == 0 ? FormatSaved::NoFormat : FormatSaved::StoredTwice;
            return false;
        }
        db.execute(QStringLiteral("UPDATE Medicare.tbMedDefaultDocument SET Document = ? WHERE ") + kFormatOfCode,
                   {document, key});
        saved = FormatSaved::Saved;
        return true;
    });
    return saved;
}

// Meant for the two refusals only: every outcome other than StoredTwice, Saved included, gets the
// words for a missing format.
QString formatNotSaved(FormatSaved outcome, const QString &code)
{
    if (outcome == FormatSaved::StoredTwice)
        return QStringLiteral("The format code \"%1\" is stored more than once: nothing was saved.").arg(code.trimmed());
    return QStringLiteral("No format has the code \"%1\": nothing was saved.").arg(code.trimmed());
}

// A letter saved with empty content still comes back as a value, distinct from a claim that has no
// letter.
std::optional<QString> savedLetter(db::Database &db, const QString &idNum)
{
    const db::Recordset rs = db.query(
        QStringLiteral("SELECT Document FROM Medicare.tbMedLetterOfUnderpaid WHERE Idnum = ?"), {idNum.trimmed()});
    if (rs.isEmpty())
        return std::nullopt;
    return rs.text(QStringLiteral("Document"));
}

RecordMark noteLetter(db::Database &db, const QString &idNum)
{
    const QString key = idNum.trimmed();
    RecordMark mark = RecordMark::ofClaim(key);
    // Whole: its save replaces the letter's row.
    mark.note(db, {QStringLiteral("Medicare.tbMedLetterOfUnderpaid"), {QStringLiteral("*")}, QStringLiteral("Idnum = ?"),
                   {key}});
    return mark;
}

void saveLetter(db::Database &db, RecordMark &mark, const QString &idNum, const QString &document,
                const QString &userCode)
{
    // The procedure runs as a step of the claim's save, under the trimmed number that noteLetter
    // also uses, so the mark and the write concern the same row.
    saveClaimRecord(db, mark, idNum.trimmed(), [&] {
        db.call(QStringLiteral("Medicare..Medic_SaveLetterUnderPayment"), {idNum.trimmed(), document, userCode});
        return true;
    });
}

} // namespace cd::followup::letter
