// The claim data's procedures of diagnoses: the diagnoses that the
// hospital's medical records hold for the admission or visit of a claim.
// The claim's own diagnoses are written by the claim record alone
// (ClaimRecord::DiagnosisList::save), each under the number it was read with.
#include "platform/db/Procedures.h"
#include "procedures/SharedServicesSupport.h"

namespace {

using namespace cd;

// The written history of an admission or visit: its admitting and final
// diagnoses (a visit's findings stand for the first).
struct History {
    QString admitting;
    QString final;
};

History historyOf(db::Database &db, const QString &key)
{
    const bool visit = shared::patientTable(key) == QLatin1String("Patient_Data.tbOutPatient");
    const db::Recordset rs =
        visit ? db.query(QStringLiteral("SELECT Findings AS AdmDiagnosis, FinalDiagnosis "
                                        "FROM Patient_Data.tbOutPatientHistory WHERE IDNum = ?"),
                         {key})
              : db.query(QStringLiteral("SELECT AdmDiagnosis, FinalDiagnosis FROM Patient_Data.tbPatientHistory "
                                        "WHERE IDNum = ?"),
                         {key});
    if (rs.isEmpty())
        return {};
    return {rs.text(QStringLiteral("AdmDiagnosis")), rs.text(QStringLiteral("FinalDiagnosis"))};
}

// The diagnoses medical records coded for the admission or visit, in order.
db::Recordset codedDiagnoses(db::Database &db, const QString &key)
{
    return db.query(QStringLiteral("SELECT IDNum, DiagNum, ICDCode, ICDDiagnosis, ICDDescription "
                                   "FROM Patient_Data.tbPatientDiagnosis WHERE IDNum = ? ORDER BY DiagNum"),
                    {key});
}

} // namespace

// The diagnoses the medical records hold for the claim: those coded for its
// admission or visit, in order; when none is coded, its written final
// diagnosis, if any. No row when the records hold none.
CLAIMSDESK_READING_PROCEDURE(Medic_GetDiagnosis)
{
    const QString key = call.text(0).trimmed();
    db::Recordset coded = codedDiagnoses(call.db, key);
    if (!coded.isEmpty())
        return coded;
    const History h = historyOf(call.db, key);
    if (h.final.trimmed().isEmpty())
        return {};
    return db::Recordset({QStringLiteral("IDNum"), QStringLiteral("DiagNum"), QStringLiteral("ICDCode"),
                          QStringLiteral("ICDDiagnosis"), QStringLiteral("ICDDescription")},
                         {db::Row{key, 1, QString(), h.final, QString()}});
}

// The coded diagnoses of the claim's admission or visit in their order, each
// with the history's admitting and final diagnoses; never Null.
CLAIMSDESK_READING_PROCEDURE(Medic_GetDiagnosisNew)
{
    const QString key = call.text(0).trimmed();
    db::Recordset coded = codedDiagnoses(call.db, key);
    if (coded.isEmpty())
        return {};
    const History h = historyOf(call.db, key);
    std::vector<db::Row> rows;
    for (; !coded.eof(); coded.moveNext())
        rows.push_back({h.admitting, h.final, coded.text(QStringLiteral("ICDDiagnosis")),
                        coded.text(QStringLiteral("ICDDescription")), coded.text(QStringLiteral("ICDCode"))});
    return db::Recordset({QStringLiteral("AdmDiagnosis"), QStringLiteral("FinalDiagnosis"),
                          QStringLiteral("ICDDiagnosis"), QStringLiteral("ICDDescription"), QStringLiteral("ICDCode")},
                         std::move(rows));
}
