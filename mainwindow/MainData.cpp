/*
 * Reads the facts of one claim from the hospital's tables and makes two changes there. Where a
 * patient table is needed, the form of the key chooses it, and a claim without a row gives an
 * empty answer. Both writers open a ClaimUnit first, check the stored rows inside it, write,
 * record the change and commit last, so a return before the commit gives up the whole change.
 * Table and column names come from fixed texts, as SQL cannot bind them.
 */
#include "mainwindow/MainData.h"

#include "common/SaveTurns.h"
#include "common/ActivityLog.h"
#include "common/RecordMark.h"
#include "platform/components/ClaimKey.h"
#include "mainwindow/MainRules.h"

namespace cd::mainwin {

namespace {

// The patient table of a claim's flags: admissions and out-patient visits
// each in their own; a direct filing has none.
QString flagTable(const QString &idNum)
{
    switch (classifyClaimKey(idNum)) {
    case ClaimKind::Admission:
        return QStringLiteral("Patient_Data.tbPatient");
    case ClaimKind::OutPatient:
        return QStringLiteral("Patient_Data.tbOutPatient");
    // Any other kind of key has no table. Callers must test for the empty name before they build a
    // query with it.
    default:
        return {};
    }
}

// The name goes into the SQL text itself, so it may only be one of these fixed texts, never
// something typed.
QString flagColumn(TherapyFlag flag)
{
    switch (flag) {
    case TherapyFlag::Hemodialysis: return QStringLiteral("IsHemodialysis");
    case TherapyFlag::Chemo: return QStringLiteral("IsChemo");
    case TherapyFlag::Radiotherapy: return QStringLiteral("IsRadiotherapy");
    }
    return {};
}

} // namespace

bool hasComputation(db::Database &db, const QString &idNum)
{
    return !db.query(QStringLiteral("SELECT IDNum FROM Medicare.tbMedActual WHERE IDNum = ?"), {idNum}).isEmpty();
}

bool memberNumberEntered(db::Database &db, const QString &idNum)
{
    return !db.query(QStringLiteral("SELECT IDNum, MemberNumber FROM Medicare.tbMedForm1 "
                                    "WHERE MemberNumber IS NOT NULL AND MemberNumber <> '' AND IDNum = ?"),
                     {idNum})
                .isEmpty();
}

// There are three outcomes: no row gives an empty text, a row whose isPTB is NULL gives "Y", and
// any other row gives its stored value.
QString ptbOf(db::Database &db, const QString &idNum)
{
    const db::Recordset rs =
        db.query(QStringLiteral("SELECT COALESCE(isPTB, 'Y') AS PTB FROM Medicare.tbMedActual WHERE IDNum = ?"), {idNum});
    return rs.isEmpty() ? QString() : rs.text(QStringLiteral("PTB"));
}

QString hospNumOf(db::Database &db, const QString &claimKey)
{
    const db::Recordset rs =
        isNumericKey(claimKey)
            ? db.query(QStringLiteral("SELECT HospNum FROM Patient_Data.tbPatient WHERE IDNum = ?"), {claimKey})
            : db.query(QStringLiteral("SELECT HospNum FROM Patient_Data.tbOutPatient WHERE IDNum = ?"), {claimKey});
    return rs.isEmpty() ? QString() : rs.text(QStringLiteral("HospNum"));
}

// No value means that there is no patient table or no row for the key, which differs from a row
// with all three flags off.
std::optional<TherapyFlags> therapyFlagsOf(db::Database &db, const QString &idNum)
{
    const QString table = flagTable(idNum);
    if (table.isEmpty())
        return std::nullopt;
    const db::Recordset rs = db.query(
        QStringLiteral("SELECT COALESCE(IsHemodialysis, 0) AS IsHemodialysis, COALESCE(IsChemo, 0) AS IsChemo, "
                       "COALESCE(IsRadiotherapy, 0) AS IsRadiotherapy FROM %1 WHERE IDNum = ?")
            .arg(table),
        {idNum});
    if (rs.isEmpty())
        return std::nullopt;
    return TherapyFlags{rs.flag(QStringLiteral("IsHemodialysis")), rs.flag(QStringLiteral("IsChemo")),
                        rs.flag(QStringLiteral("IsRadiotherapy"))};
}

bool setTherapyFlag(db::Database &db, const QString &idNum, TherapyFlag flag, bool on, const QString &userId,
                    const QString &programVersion)
{
    const QString table = flagTable(idNum);
    if (idNum.isEmpty() || table.isEmpty())
        return false;
    const QString column = flagColumn(flag);
    const int value = on ? 1 : 0;
    // The flag is on the claim's stay, the row of the claim's turn.
    ClaimUnit t(db, idNum);
    // Shows that the row exists and gives the hospital number that the change record needs.
    const db::Recordset patient = db.query(QStringLiteral("SELECT HospNum FROM %1 WHERE IDNum = ?").arg(table), {idNum});
    if (patient.isEmpty())
        return false;
    const QString hospNum = patient.text(QStringLiteral("HospNum"));
    // The click names the flag's new value, held as it stands in the claim's
    // turn: the one column is all it writes, and a flag already so is left
    // alone.
    RecordMark stored = RecordMark::ofClaim(idNum);
    stored.hold(db, {table, {column}, QStringLiteral("IDNum = ?"), {idNum}});
    // Asking for what is already stored succeeds without an update or a change record: with 1
    // stored and `on` true, this answers true here.
    if (stored.noted(0, column).toInt() == value) {
        t.commit();
        return true;
    }
    // No row changed means there is nothing to record, so it returns before the commit.
    if (db.execute(QStringLiteral("UPDATE %1 SET %2 = ? WHERE IDNum = ?").arg(table, column), {value, idNum}) == 0)
        return false;
    // A change of the hospital's patient data is recorded with it.
    modTemp::InsertPatientInfoUpdate(db, hospNum, idNum, userId, QStringLiteral("%1 set to %2").arg(column).arg(value),
                                     programVersion);
    t.commit();
    return true;
}

// Amounts and place are read separately, and either may be missing while the other is filled. An
// amount of zero gives an empty text too, through partTotalText.
PartsTotals partsTotals(db::Database &db, const QString &key)
{
    PartsTotals totals;
    const db::Recordset amounts = db.call(QStringLiteral("Medic_GetDeductionAndPF"), {key});
    if (!amounts.isEmpty()) {
        totals.deduction = partTotalText(amounts.money(QStringLiteral("TotalMedicare")).toDouble());
        totals.pf = partTotalText(amounts.money(QStringLiteral("TotalPF")).toDouble());
    }
    const QString trimmed = key.trimmed();
    // The visit's query supplies 'OPD' under the name RoomID, so both queries can be read by the
    // same column names below.
    const db::Recordset place =
        isNumericKey(key)
            ? db.query(QStringLiteral("SELECT HospNum, RoomID FROM Patient_Data.tbPatient WHERE IDNum = ?"), {trimmed})
            : db.query(QStringLiteral("SELECT HospNum, 'OPD' AS RoomID FROM Patient_Data.tbOutPatient WHERE IDNum = ?"),
                       {trimmed});
    if (!place.isEmpty()) {
        totals.hospNum = place.text(QStringLiteral("HospNum"));
        totals.roomId = place.text(QStringLiteral("RoomID"));
    }
    return totals;
}

bool deleteDirectFiling(db::Database &db, const QString &key, const QString &userId, const ClaimRowsMark &asked)
{
    ClaimUnit t(db, key);
    // Checked inside the claim's unit and before the delete, so a claim that has changed throws
    // here with its rows still in place.
    asked.ensureUnchanged(db);
    db.call(QStringLiteral("Medicare..Medic_DeleteDirectFiling"), {key});
    if (!modTemp::InsertLogs(db, userId, QStringLiteral("Adm#: ") + key + QStringLiteral(" - Delete Direct Filing"), key))
        return false;
    t.commit();
    return true;
}

} // namespace cd::mainwin
