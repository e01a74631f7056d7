#pragma once
// The diagnoses of a claim beyond its text and code, which travel in the
// claim record: the medical records' diagnoses and history, the related
// procedure, date of operation and laterality of each row, the case-rate,
// relative value scale and illness codes, and the footer remarks.
#include "entry/EntryRules.h"
#include "entry/Grid.h"
#include "platform/components/ClaimRecord.h"

#include <QString>

namespace cd::db {
class Database;
}

namespace cd::entry {

// Columns of the diagnosis grid geDx.
namespace dx {
inline constexpr int No = 0, FinalDiagnosis = 1, ICDCode = 2, RVSCode = 3, RelatedProcedures = 4,
                     DateOfOperation = 5, Left = 6, Right = 7, Both = 8;
}

// The medical records hold a diagnosis for the claim. A failure is passed
// on as a ServiceError from "frmEntry.GetDiagnosis".
bool GetDiagnosis(db::Database &db, const QString &idNum);

// A diagnosis's RVS code, related procedure and date of operation into grid
// row `row`, and its laterality "L", "R" or "B" as an "X" in Left, Right or
// Both; any other leaves the three cells as they are.
void showDiagnosisDetails(const ClaimRecord::DiagnosisValues &diagnosis, int row, Grid &geDx);
// The grid row's details into the diagnosis it shows: the cells as they
// stand, and the laterality of the marks, but where the marks are those the
// diagnosis's own laterality shows (a stored text of no mark shows none),
// which it keeps.
void takeDiagnosisDetails(const Grid &geDx, int row, ClaimRecord::DiagnosisValues &diagnosis);
// Grid row i into the list's i-th diagnosis (a row past the list's last a
// new one), from row 1 to the grid's last, or to the column's
// `transferredDiagnoses`; with the details where the column's grid has
// them. A diagnosis of the column's `emptiedDiagnoses` whose row the grid
// no longer has (an import left fewer rows) is emptied. No diagnosis of the
// list is removed.
void transferDiagnoses(const Grid &geDx, ClaimRecord::DiagnosisList &list, const EntryRules &rules);

// A row of the grid has an ICD-10 code (blanks count as one).
bool WithICDCode(const Grid &geDx);

// "L", "R", "B" for the first column of Left, Right, Both holding exactly
// "X"; "" when none does.
QString lateralityOf(const Grid &geDx, int row);

// The RVS and illness codes of a saved claim (found), or the RVS code of the
// computation of a new one; boxes without a row keep their texts.
void GetRVSInfo(db::Database &db, const QString &idNum, bool found, QString &txtRVS, QString &txtIllnessCode);
// The case-rate codes of the computation.
void GetICDRVSInfo(db::Database &db, const QString &idNum, QString &txtICDFirst, QString &txtICDSecond);

// Spreads a text of diagnoses separated by ";" over column 1 of the grid,
// item k in row k, blanks around each item removed. The grid gets n + 1 rows
// first so each item has its row, and ends with the larger of n + 1 and six
// rows, the last one current when the text does not end with ";". The
// caller's text ends empty; an empty text writes nothing.
void FillDiagnosisGrid(QString &text, Grid &geDx, const EntryRules &rules);

// The same split for texts whose items carry their ICD-10 code in
// parentheses ("Dengue fever (A90); Anemia (D64.9)"): texts into column 1,
// codes into column 2. blnICDFromText tells whether the codes came from the
// text.
void FillFinalDiagnosisWithICD(QString &text, Grid &geDx, bool &blnICDFromText, const EntryRules &rules);

// Imports the medical records' final diagnosis of the claim (admission or
// visit, by the key) into the grid by the site's splitter, then, unless the
// codes came from the text, the coded diagnoses' codes into column 2 in
// order, the grid growing by a row when a code needs one; where the column
// joins them, a code whose row has no diagnosis text goes after the code of
// the row before.
void GetPatientHistory(db::Database &db, const QString &idNum, const QString &siteCode, Grid &geDx,
                       bool &blnICDFromText, const EntryRules &rules);

// The footer remarks of the claim ("" when none).
QString GetFooterRemarks(db::Database &db, const QString &idNum);
// Stores them; a failure throws an EntryError "Error occured while saving
// Footer remarks. " with the database's text, titled "Error", so that the
// save it belongs to stops.
void SaveFooterRemarks(db::Database &db, const QString &idNum, const QString &remarks);

} // namespace cd::entry
