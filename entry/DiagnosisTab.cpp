/*
 * Applies the diagnosis tab's rules to the grid's current cell and fills the grid from the medical
 * records. Typed and searched codes both go through IcdCodeSearch, whose clsICD is read only after
 * ValidateICDCode has returned true. The import leaves the splitting of texts to the functions of
 * DiagnosisData.
 */
#include "entry/DiagnosisTab.h"

#include "common/Sites.h"
#include "entry/DiagnosisData.h"
#include "platform/components/IcdCodeSearch.h"
#include "platform/components/PackageKey.h"
#include "platform/db/Database.h"

namespace cd::entry {

namespace {

const QString kDiagnosis = QStringLiteral("Diagnosis");

} // namespace

void checkTypedIcdCode(Grid &g, IcdCodeSearch &icd, db::Database &db, IcdCheck when)
{
    if (g.col != dx::ICDCode)
        return;
    const int r = g.row;
    const QString code = g.textMatrix(r, dx::ICDCode);
    if (!g.textMatrix(r, dx::FinalDiagnosis).trimmed().isEmpty() || code.trimmed().isEmpty())
        return;
    if (!icd.ValidateICDCode(code.toUpper(), kDiagnosis, db))
        return;
    g.setTextMatrix(r, dx::FinalDiagnosis, icd.clsICD.Description);
    // The first test ensures that the current column is the code's, so " a90 " becomes "A90"
    // there. On a cell check the code stays as typed.
    if (when == IcdCheck::OnEnter)
        g.setText(g.text().toUpper().trimmed());
}

QString GetICDDescription(db::Database &db, const QString &code)
{
    const db::Recordset rs = db.call(QStringLiteral("Medicare..Medic_GetICDDescription"), {code.trimmed()});
    return rs.isEmpty() ? QString() : rs.text(QStringLiteral("Description"));
}

bool searchIcdCode(Grid &g, IcdCodeSearch &icd, db::Database &db)
{
    if (!icd.ValidateICDCode(QString(), kDiagnosis, db))
        return false;
    const int r = g.row;
    g.setTextMatrix(r, dx::ICDCode, icd.clsICD.ICDCode);
    g.setTextMatrix(r, dx::FinalDiagnosis, GetICDDescription(db, icd.clsICD.ICDCode));
    g.row = 5;
    return true;
}

void lateralityClicked(Grid &g)
{
    // The clicked column is kept aside because the loop moves g.col. With "X" in Left, a click on
    // Right empties Left and marks Right.
    const int k = g.col;
    if (k < dx::Left || k > dx::Both)
        return;
    const int r = g.row;
    for (int c = dx::Left; c <= dx::Both; ++c) {
        g.col = c;
        if (c == k)
            g.setTextMatrix(r, c, g.textMatrix(r, c) == u"X" ? QString() : QStringLiteral("X"));
        else
            g.setTextMatrix(r, c, QString());
    }
}

void importMedicalRecords(db::Database &db, const EntryRules &rules, const QString &idNum, const QString &siteCode,
                          const MedicalRecordsDiagnoses &records, EntryForm &f)
{
    Grid &g = f.claim.geDx;
    f.claim.txtAdmDx = records.txtAdmDx;
    if (!WithICDCode(g))
        for (int i = 0; i < 5; ++i)
            g.setTextMatrix(i + 1, dx::ICDCode, records.ICD[static_cast<size_t>(i)]);
    // A copy is needed because the splitters empty the text they are given, and records is const.
    QString text = records.Diag1;
    if (siteCode == QLatin1String(site::WQT))
        FillFinalDiagnosisWithICD(text, g, f.blnICDFromText, rules);
    else if (siteCode != QLatin1String(site::JOX))
        FillDiagnosisGrid(text, g, rules);
    // The history comes last and is written from row 1 again, so its items replace the texts just
    // placed in the same rows.
    if (siteCode == QLatin1String(site::GRIPAX))
        GetPatientHistory(db, idNum, siteCode, g, f.blnICDFromText, rules);
}

std::optional<bool> caseFrameEnabled(const QDate &admitted, const QDateTime &benefitsImplementation,
                                     const QString &cmbPackageIDText)
{
    // The comparison is by day and strict: an admission on the implementation date itself leaves
    // the frame as it is.
    if (!admitted.isValid() || !benefitsImplementation.isValid() || admitted <= benefitsImplementation.date())
        return std::nullopt;
    return packages::key(cmbPackageIDText) == u"1";
}

bool procedureChecked(SpecialConsiderations &s, int index)
{
    // The box's new state must already be in s, since it is only read here.
    const auto i = static_cast<size_t>(index);
    if (!s.chkProcedure.at(i))
        s.txtProcedures.at(i).clear();
    return s.chkProcedure.at(i);
}

} // namespace cd::entry
