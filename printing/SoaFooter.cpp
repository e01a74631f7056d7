#include "printing/SoaFooter.h"

#include "common/SaveTurns.h"
namespace cd::printing {

std::optional<QString> loadSoaFooter(db::Database &db, const QString &idNum)
{
    db::Recordset rs = db.query(QStringLiteral("SELECT SOAFooter FROM Medicare.tbMedPatient WHERE IDNum = ?"), {idNum});
    if (rs.isEmpty())
        return std::nullopt;
    return rs.text(QStringLiteral("SOAFooter"));
}

void saveSoaFooter(db::Database &db, const QString &idNum, const QString &footer)
{
    // An empty box is an empty footer, never NULL.
    const QString text = footer.isNull() ? QStringLiteral("") : footer;
    ClaimUnit save(db, idNum);
    db.execute(QStringLiteral("UPDATE Medicare.tbMedPatient SET SOAFooter = ? WHERE IDNum = ?"), {text, idNum});
    save.commit();
}

} // namespace cd::printing
