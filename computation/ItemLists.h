#pragma once
// What the windows over a claim's charge items share: the patient banner,
// a list's rows from a record set, and the plain number text of a cell.
#include "computation/CellGrid.h"
#include "platform/db/Database.h"

#include <QString>
#include <optional>
#include <utility>

namespace cd::computation {

// The banner of a claim: the patient's name, the admission number and the
// admission and discharge dates (an admission's with a leading blank, a
// visit's date in both date labels); all empty when the stay is not found.
struct PatientBanner {
    QString lblName, lblIDNum, lblAdmDate, lblDcrDate;
};
PatientBanner patientBanner(db::Database &db, const QString &idNum);

// The list as the record set binds it: a caption row, then one row per
// record from row 1 with the record's columns from `firstCol` on, at least
// `cols` columns. A record set without rows leaves the caption row alone.
void bindRows(CellGrid &grid, const db::Recordset &rs, int firstCol, int cols);

// Where an arrow key (Qt key code) moves a list's current cell: a row up or
// down within the data rows, a column left down to column 1 or right up to
// the last; nothing when it cannot move.
std::optional<std::pair<int, int>> arrowTarget(const CellGrid &grid, int key);

// A number as a cell shows it after an entry: plain, with a leading blank
// when it is not negative (" 150", "-3").
QString plainNumber(double value);

} // namespace cd::computation
