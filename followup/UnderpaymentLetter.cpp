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
    return format.code + QStringLiteral(" - ") + format.description;
}

QString formatCode(const QString &boxText)
{
    return boxText.left(1).trimmed();
}

std::optional<QString> formatDocument(db::Database &db, const QString &code)
{
    const db::Recordset rs =
        db.query(QStringLiteral("SELECT Document FROM Medicare.tbMedDefaultDocument WHERE code = ?"), {code});
    if (rs.isEmpty())
        return std::nullopt;
    return rs.text(QStringLiteral("Document"));
}

RecordMark noteFormat(db::Database &db, const QString &code)
{
    RecordMark mark = RecordMark::ofRecord();
    mark.note(db, {QStringLiteral("Medicare.tbMedDefaultDocument"), {QStringLiteral("Document")},
                   QStringLiteral("code = ?"), {code}});
    return mark;
}

bool saveFormat(db::Database &db, RecordMark &mark, const QString &code, const QString &document)
{
    if (code.isEmpty())
        return false;
    return mark.save(db, [&] {
        return db.execute(QStringLiteral("UPDATE Medicare.tbMedDefaultDocument SET Document = ? WHERE code = ?"),
                          {document, code}) > 0;
    });
}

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
    saveClaimRecord(db, mark, idNum.trimmed(), [&] {
        db.call(QStringLiteral("Medicare..Medic_SaveLetterUnderPayment"), {idNum.trimmed(), document, userCode});
        return true;
    });
}

} // namespace cd::followup::letter
