#pragma once
// A doctor's row of a claim's fees and payments (Medicare.tbMedDoctors), as
// every reader and writer names it:
//   - the doctor's code without the blanks an older or imported record may
//     hold around it ("D1 " is D1, as the doctor master knows him);
//   - the row's number (doccount) as stored: it is text, and "01" is not
//     "1"; a row an older record or an import stored without a number is
//     named by an empty one, and written as itself;
//   - the row's role (DocType), none and an empty one alike: a doctor in two
//     roles on one claim has a row of each, which an older save may have
//     given the same number.
// Two rows of a claim so named alike cannot be told apart: no writer makes
// a row's naming equal another's (a role written is refused where another
// row of the doctor holds it under the same number), and a payment or an
// order is never written on such rows.
// The computation numbers a new row after the greatest number the claim's
// rows hold (nextRowNumber), so that no number is given to two rows at once.
#include "platform/db/Database.h"
#include "platform/num/Currency.h"

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace cd::doctors {

// The code as every reader and writer compares it, in a statement: the
// column (or a qualified column) without the blanks around it.
QString codeOf(const QString &column = QStringLiteral("DocCode"));

struct DoctorRow {
    QString code;  // trimmed
    QString count; // as stored, none as ""
    QString role;  // as stored, none as ""
    bool operator==(const DoctorRow &) const = default;
};

// The condition naming one doctor row of a claim, with its values after the
// claim's: "IDNum = ? AND TRIM(DocCode) = ? AND COALESCE(doccount, '') = ?
// AND COALESCE(DocType, '') = ?".
QString rowCondition();
db::Params rowParams(const QString &idNum, const DoctorRow &row);
// The same without the claim: the row among the claim's rows.
QString namingCondition();
db::Params namingParams(const DoctorRow &row);

// How many rows of the claim are so named: one, or none, or several that
// cannot be told apart.
qint64 rowsNamed(db::Database &db, const QString &idNum, const DoctorRow &row);

// The claim's doctor rows with a code, each as named, with its fee, by
// code, number and role.
struct StoredRow {
    DoctorRow row;
    double fee = 0; // actualPF
};
std::vector<StoredRow> storedRows(db::Database &db, const QString &idNum);

// A row as a refusal names it to the clerk, after the doctor's: "row 2 as
// S", "row without a number as P", "row 1 without a role"; a stored row
// with its fee: "row 2 as S (1,500.00)".
QString describe(const DoctorRow &row);
QString describe(const StoredRow &row);

// The number of a claim's new doctor row: one after the greatest whole
// number its rows' numbers hold (1 for the first row), whatever rows were
// deleted before.
QString nextRowNumber(const QStringList &storedNumbers);

// The order of a doctor's rows of one role, the first the one the
// computation's save keeps and every reader shows: a paid row first, then
// by number ("2" before "10"). Of the columns given, qualified or not.
QString keptFirst(const QString &qualifier = QString());
// The numbers' order alone: shorter first, then as text.
QString byNumber(const QString &column = QStringLiteral("doccount"));

// A doctor's fee row as the readers show it.
struct FeeRow {
    DoctorRow row;
    num::Currency actual;          // actualPF
    num::Currency insurer;         // MedicarePF
    std::optional<qint64> order;   // the order the clerk gave it (DocOrder)
};

// The fee rows of a claim, or of one doctor of it (his code read blanks
// aside), in the kept order within each doctor and role.
std::vector<FeeRow> feeRows(db::Database &db, const QString &idNum, const QString &code = QString());

// The fee row a place of a role shows for a doctor: his row of that role
// tag (none as ""); else his one row of the tag's role as the claim forms
// read it (doctors::roleOfTag: a tag of no role is a physician's); else his
// one row on the claim. None where he has no row, or several and none names
// the place. Without a tag, his one row on the claim.
std::optional<FeeRow> feeRowFor(db::Database &db, const QString &idNum, const QString &code,
                                const std::optional<QString> &tag);

// A doctor of the claim's computation (Medicare.tbMedActualDoctor) with the
// fee row he stands for: his row of the same role, else (a role the
// doctors' order dialog changed on the fee row since) his first row not
// taken by another of his computation's rows. He shows the fee row's role,
// or his own where he has no fee row.
struct ComputedDoctor {
    QString code;                  // trimmed
    QString role;                  // as the fee row holds it
    std::optional<qint64> orderNum; // his place in the computation's grid
    std::optional<FeeRow> fee;
};
enum class ComputedOrder {
    Grid,  // the computation grid's order
    Claim, // the claim's doctor order: by the role tags' places
           // (doctors::placeOfTag), then the order the clerk gave in the
           // doctors' order dialog, then the grid's
};
std::vector<ComputedDoctor> computedDoctors(db::Database &db, const QString &idNum, ComputedOrder order);

} // namespace cd::doctors
