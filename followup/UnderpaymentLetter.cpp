#include "followup/UnderpaymentLetter.h"

#include "common/SaveTurns.h"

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

bool saveFormat(db::Database &db, const QString &code, const QString &document)
{
    if (code.isEmpty())
        return false;
    return db.execute(QStringLiteral("UPDATE Medicare.tbMedDefaultDocument SET Document = ? WHERE code = ?"),
                      {document, code}) > 0;
}

std::optional<QString> savedLetter(db::Database &db, const QString &idNum)
{
    const db::Recordset rs = db.query(
        QStringLiteral("SELECT Document FROM Medicare.tbMedLetterOfUnderpaid WHERE Idnum = ?"), {idNum.trimmed()});
    if (rs.isEmpty())
        return std::nullopt;
    return rs.text(QStringLiteral("Document"));
}

void saveLetter(db::Database &db, const QString &idNum, const QString &document, const QString &userCode)
{
    ClaimUnit save(db, idNum);
    db.call(QStringLiteral("Medicare..Medic_SaveLetterUnderPayment"), {idNum.trimmed(), document, userCode});
    save.commit();
}

} // namespace cd::followup::letter
