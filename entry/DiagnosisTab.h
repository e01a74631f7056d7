#pragma once
// The rules of the diagnosis tab: typed ICD-10 codes checked and described,
// the ICD-10 search, the laterality marks, the import of the medical
// records' diagnoses by site, the case frame by the first case rate's
// package, and the repetitive procedures' dates.
#include "entry/EntryForm.h"

#include <QDateTime>
#include <QString>
#include <array>
#include <optional>

namespace cd {
class IcdCodeSearch;
namespace db {
class Database;
}
} // namespace cd

namespace cd::entry {

// A code typed in the ICD-10 Code column of a row without a final
// diagnosis: when the ICD code search accepts it (upper-cased), the row's
// final diagnosis takes the code's description, and on Enter the code cell
// its trimmed upper-case form. Nothing otherwise, nor in another column.
enum class IcdCheck { OnEnter, OnCellCheck };
void checkTypedIcdCode(Grid &geDx, IcdCodeSearch &icd, db::Database &db, IcdCheck when);

// The ICD-10 search for the current row: the code chosen and its
// description (Medic_GetICDDescription) replace the row's code and final
// diagnosis, and row 5 becomes current. False (nothing changed) when none
// was chosen.
bool searchIcdCode(Grid &geDx, IcdCodeSearch &icd, db::Database &db);
// The description of an ICD-10 code, "" when there is none.
QString GetICDDescription(db::Database &db, const QString &code);

// A click in a laterality column (Left, Right, Both) of the current row
// marks it "X" or, when it held exactly "X", takes the mark away; the
// row's other two lose theirs. The current column ends on Both. A click in
// any other column changes nothing.
void lateralityClicked(Grid &geDx);

// What the medical records' diagnosis viewer hands back.
struct MedicalRecordsDiagnoses {
    QString txtAdmDx;
    std::array<QString, 5> ICD; // ICD1 to ICD5
    QString Diag1;
};
// The import: the admission diagnosis; the five codes into rows 1 to 5 when
// no row has a code yet; the final diagnoses from Diag1 by the site's
// splitter (none at JOX, with their codes at WQT); at GRIPAX the patient's
// history after.
void importMedicalRecords(db::Database &db, const EntryRules &rules, const QString &idNum, const QString &siteCode,
                          const MedicalRecordsDiagnoses &records, EntryForm &f);

// The case frame after a package of the first or second case rate is
// chosen: for an admission after the benefits' implementation date it is
// enabled with no package ("1") and disabled with one; for an earlier one
// it stays as it is (nothing).
std::optional<bool> caseFrameEnabled(const QDate &admitted, const QDateTime &benefitsImplementation,
                                     const QString &cmbPackageIDText);

// A repetitive procedure's box: its dates may be typed while it is checked;
// unchecked, they are emptied. True when the dates are open to typing.
bool procedureChecked(SpecialConsiderations &s, int index);

} // namespace cd::entry
