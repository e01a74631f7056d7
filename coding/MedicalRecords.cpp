/*
 * Reads what the medical records hold for a claim into plain structs of text for the viewers. Each
 * load runs its own queries, keeps no state between calls and leaves its fields empty where no row
 * comes back.
 */
#include "coding/MedicalRecords.h"

namespace cd::coding {

namespace {
const QString kLineBreak = QStringLiteral("\r\n");
} // namespace

// The coded rows and the admission history are separate sources: diag is filled even where no
// coded row exists, and its entries do not pair with those of icd.
DiagnosisRecords loadDiagnosisRecords(db::Database &db, const QString &idNum)
{
    const QString key = idNum.trimmed();
    DiagnosisRecords r;
    db::Recordset coded = db.call(QStringLiteral("Medic_GetDiagnosisNew"), {key});
    if (!coded.isEmpty()) {
        // Read before the loop moves the cursor, so both texts come from the first row.
        r.admDiagnosis = coded.text(QStringLiteral("AdmDiagnosis"));
        r.finalDiagnosis = coded.text(QStringLiteral("FinalDiagnosis"));
        for (int i = 0; !coded.eof(); coded.moveNext(), ++i) {
            // Blank codes and descriptions still add a line, which keeps line n of both texts on
            // the same coded row.
            r.icdLines += coded.text(QStringLiteral("ICDDiagnosis")).trimmed() + kLineBreak;
            r.descriptionLines += coded.text(QStringLiteral("ICDDescription")).trimmed() + kLineBreak;
            // Only the arrays stop at five: seven coded rows give seven lines but five array
            // entries.
            if (i < 5) {
                r.icd[static_cast<size_t>(i)] = coded.text(QStringLiteral("ICDCode")).trimmed();
                r.icdDesc[static_cast<size_t>(i)] = coded.text(QStringLiteral("ICDDescription")).trimmed();
            }
        }
    }
    const db::Recordset history = db.query(
        QStringLiteral(
            "SELECT COALESCE(FinalDiagnosis, '') AS FinalDiagnosis FROM Patient_Data.tbPatientHistory WHERE IDNum = ?"),
        {key});
    for (int i = 0; i < 5 && i < history.recordCount(); ++i)
        r.diag[static_cast<size_t>(i)] =
            db::Recordset::toText(history.rows()[static_cast<size_t>(i)].value(0)).trimmed();
    return r;
}

ProcedureRecords loadProcedureRecords(db::Database &db, const QString &idNum)
{
    ProcedureRecords r;
    const db::Recordset written = db.call(QStringLiteral("Medic_GetWrittenProcedure"), {idNum});
    if (!written.isEmpty())
        r.written = written.text(QStringLiteral("Procedures"));
    db::Recordset coded = db.call(QStringLiteral("Medic_GetICDProcedure"), {idNum});
    for (; !coded.eof(); coded.moveNext()) {
        const QString description = coded.text(QStringLiteral("Description")).trimmed();
        // Each description kept ends in a line break, the last one too, so the text is either
        // empty or ends with one.
        if (!description.isEmpty())
            r.coded += description + kLineBreak;
    }
    return r;
}

QString admissionDiagnosis(db::Database &db, const QString &idNum)
{
    const db::Recordset rs = db.call(QStringLiteral("Patient_Data.dbo.funcGetAdmDiagnosis"), {idNum});
    return rs.isEmpty() ? QString() : rs.text(QStringLiteral("AdmDiagnosis"));
}

} // namespace cd::coding
