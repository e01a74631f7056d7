/*
 * Reads and writes the categories of a claim: its admitting type, its case type with the PTB flag,
 * and the transmittal category. The transmittal category makes a round trip: the saved letter
 * picks an option of the frame, and the option together with the membership type gives the letter
 * again. The third option has a double meaning, Self Employed for SSS and Indigent for GSIS, so
 * its code can't be told without the type.
 */
#include "entry/ClaimCategories.h"

#include "common/SaveTurns.h"
#include "platform/db/Database.h"

namespace cd::entry {

AdmittingType LoadAdmMedicareType(db::Database &db, const QString &idNum)
{
    const db::Recordset rs = db.call(QStringLiteral("Medicare..Medic_GetAdmMedicareType"), {idNum.trimmed()});
    // No row gives an empty code and description, not an error.
    if (rs.isEmpty())
        return {};
    return {rs.text(QStringLiteral("code")), rs.text(QStringLiteral("Description"))};
}

void UpdateMedicareType(db::Database &db, const QString &idNum, const QString &code)
{
    // The unit is opened before the call and committed after it; if the call throws, the commit is
    // not reached.
    ClaimUnit update(db, idNum);
    db.call(QStringLiteral("Medic_UpdateAdmMedicareType"), {idNum, code});
    update.commit();
}

// Returns the case type and hands back the PTB flag through savedPTBFlag, which keeps the caller's
// value when the claim has no row.
QString GetCaseType(db::Database &db, const QString &idNum, QString &savedPTBFlag)
{
    const db::Recordset rs =
        db.query(QStringLiteral("SELECT CaseType, isPTB FROM Medicare.tbMedActual WHERE IDNum = ?"), {idNum});
    QString code;
    if (!rs.isEmpty()) {
        code = rs.text(QStringLiteral("CaseType"));
        // A NULL flag is read as "Y", not as a missing answer.
        savedPTBFlag = rs.isNull(QStringLiteral("isPTB")) ? QStringLiteral("Y") : rs.text(QStringLiteral("isPTB"));
    }
    // A missing row and a blank case type both come out as "O".
    return code.isEmpty() ? QStringLiteral("O") : code;
}

// The caption uses the type as shown, while the choice goes by the type without surrounding
// blanks. For types other than SSS and GSIS the frame is hidden and the third option's caption
// stays as it was.
void showTransmittalFrame(const QString &shownType, const QString &type, TransmittalCategory &frame)
{
    frame.fraTransVisible = true;
    frame.fraTransCaption = shownType + QStringLiteral(" - Transmittal Category");
    if (type == u"SSS")
        frame.optOptions2Caption = QStringLiteral("Self Employed");
    else if (type == u"GSIS")
        frame.optOptions2Caption = QStringLiteral("Indigent");
    else
        frame.fraTransVisible = false;
}

void Medic_GetTransmittalCategory(db::Database &db, const QString &idNum, const QString &cmbTypeText,
                                  TransmittalCategory &frame)
{
    // Set up before the query, so the frame suits the type even when the claim has no row.
    showTransmittalFrame(cmbTypeText, cmbTypeText.trimmed(), frame);
    const db::Recordset rs =
        db.query(QStringLiteral("SELECT TransMemberType FROM Medicare.tbMedPatient WHERE IDNum = ?"), {idNum});
    if (rs.isEmpty())
        return;
    const QString saved = rs.text(QStringLiteral("TransMemberType"));
    if (saved == u"E")
        frame.optOptions = 0;
    else if (saved == u"P")
        frame.optOptions = 1;
    else if (saved == u"S" || saved == u"I")
        frame.optOptions = 2;
}

QString transmittalCategoryCode(const TransmittalCategory &frame, const QString &cmbTypeText)
{
    if (frame.optOptions == 0)
        return QStringLiteral("E");
    if (frame.optOptions == 1)
        return QStringLiteral("P");
    const QString type = cmbTypeText.trimmed();
    if (type == u"SSS")
        return QStringLiteral("S");
    if (type == u"GSIS")
        return QStringLiteral("I");
    // Other types have no code for the third option, so an empty text is returned.
    return {};
}

void UpdateTransmittalCategory(db::Database &db, const QString &idNum, const TransmittalCategory &frame,
                               const QString &cmbTypeText)
{
    // Overwrites the saved category even when the code is empty.
    db.execute(QStringLiteral("UPDATE Medicare.tbMedPatient SET TransMemberType = ? WHERE IDNum = ?"),
               {transmittalCategoryCode(frame, cmbTypeText), idNum.trimmed()});
}

} // namespace cd::entry
