// The claim data's procedures of diagnoses: the claim's diagnoses 6 to 20,
// and the diagnoses that the hospital's medical records hold for the
// admission or visit of a claim.
#include "platform/db/Procedures.h"
#include "platform/db/Upsert.h"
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

// The claim's diagnoses 6 to 20 where the forms read them, the claim's
// diagnosis rows by their numbers: claim key, the texts of 6 to 15, their
// codes, the texts of 16 to 20, their codes. A diagnosis with a text or a
// code is stored; an empty one empties a row the claim has and adds none.
CLAIMSDESK_PROCEDURE(Medic_SaveDiagnosis)
{
    const QString key = call.text(0).trimmed();
    const struct {
        int first, last, textArg;
    } groups[] = {{6, 15, 1}, {16, 20, 21}};
    for (const auto &g : groups) {
        const int count = g.last - g.first + 1;
        for (int i = 0; i < count; ++i) {
            const int diagId = g.first + i;
            const QString text = call.text(g.textArg + i);
            const QString code = call.text(g.textArg + count + i);
            if (text.isEmpty() && code.isEmpty())
                call.db.execute(QStringLiteral("UPDATE Medicare.tbMedDiagnosis SET Diagnosis = ?, ICDCode = ? "
                                               "WHERE IDNum = ? AND DiagID = ?"),
                                {text, code, key, diagId});
            else
                db::upsert(call.db, QStringLiteral("Medicare.tbMedDiagnosis"),
                           {QStringLiteral("IDNum"), QStringLiteral("DiagID")}, {key, diagId},
                           {QStringLiteral("Diagnosis"), QStringLiteral("ICDCode")}, {text, code});
        }
    }
    return {};
}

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
