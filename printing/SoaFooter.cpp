#include "printing/SoaFooter.h"

namespace cd::printing {

std::optional<QString> loadSoaFooter(db::Database &db, const QString &idNum)
{
    db::Recordset rs = db.query(QStringLiteral("SELECT SOAFooter FROM Medicare.tbMedPatient WHERE IDNum = ?"), {idNum});
    if (rs.isEmpty())
        return std::nullopt;
    return rs.text(QStringLiteral("SOAFooter"));
}

RecordMark noteSoaFooter(db::Database &db, const QString &idNum)
{
    RecordMark mark = RecordMark::ofClaim(idNum);
    mark.note(db, {QStringLiteral("Medicare.tbMedPatient"), {QStringLiteral("SOAFooter")}, QStringLiteral("IDNum = ?"),
                   {idNum}});
    return mark;
}

bool saveSoaFooter(db::Database &db, RecordMark &mark, const QString &idNum, const QString &footer)
{
    // An empty box is an empty footer, never NULL.
    const QString text = footer.isNull() ? QStringLiteral("") : footer;
    // A caller that showed nothing writes over the footer as it stands.
    if (mark.isEmpty())
        mark = noteSoaFooter(db, idNum);
    bool kept = false;
    mark.save(db, [&] {
        kept = db.execute(QStringLiteral("UPDATE Medicare.tbMedPatient SET SOAFooter = ? WHERE IDNum = ?"), {text, idNum}) > 0;
    });
    return kept;
}

} // namespace cd::printing
