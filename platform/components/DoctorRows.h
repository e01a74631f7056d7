#pragma once
// A doctor's row of a claim's fees and payments (Medicare.tbMedDoctors), as
// every reader and writer names it:
//   - the doctor's code without the blanks an older or imported record may
//     hold around it ("D1 " is D1, as the doctor master knows him);
//   - the row's number (doccount) as stored: it is text, and "01" is not
//     "1";
//   - the row's role (DocType), none and an empty one alike: a doctor in two
//     roles on one claim has a row of each, which an older save may have
//     given the same number.
// The computation numbers a new row after the greatest number the claim's
// rows hold (nextRowNumber), so that no number is given to two rows at once.
#include "platform/db/Database.h"

#include <QString>
#include <QStringList>

namespace cd::doctors {

// The code as every reader and writer compares it, in a statement: the
// column (or a qualified column) without the blanks around it.
QString codeOf(const QString &column = QStringLiteral("DocCode"));

struct DoctorRow {
    QString code;  // trimmed
    QString count; // as stored
    QString role;  // as stored, none as ""
    bool operator==(const DoctorRow &) const = default;
};

// The condition naming one doctor row of a claim, with its values after the
// claim's: "IDNum = ? AND TRIM(DocCode) = ? AND doccount = ? AND
// COALESCE(DocType, '') = ?".
QString rowCondition();
db::Params rowParams(const QString &idNum, const DoctorRow &row);

// The number of a claim's new doctor row: one after the greatest whole
// number its rows' numbers hold (1 for the first row), whatever rows were
// deleted before.
QString nextRowNumber(const QStringList &storedNumbers);

} // namespace cd::doctors
