#pragma once
// What the follow-up windows share: the user and the day, the amount
// boxes' check before a save (and the report of a failed operation).
#include "common/ui/FailureReport.h"
#include "followup/PaymentRules.h"
#include "followup/PaymentSave.h"
#include "platform/db/Database.h"
#include "platform/num/Currency.h"

#include <QDate>
#include <QIcon>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

class QLineEdit;

namespace cd {
class ClaimRecord;
}
namespace cd::ui {
class GridBase;
}

namespace cd::followup {

using cd::reportingFailure;

// How a save run by savingMeasured ended.
enum class Saving { Done, ChangedElsewhere, Failed };
// Runs a save as reportingFailure does, while `line` tells a wait (its
// refusal or failure shown once it has ended), and tells whether it went
// through, was refused over another save it had not seen (cd::RecordChanged),
// or failed otherwise: after the second, a window shows the record as
// stored now.
Saving savingMeasured(QLabel *line, const std::function<void()> &save);
// A payment window's save through its mark, run by savingMeasured: its
// result, or nothing where it was refused or failed (the window keeps what
// the clerk typed), after `readAgain` where another save was the reason.
std::optional<SaveResult> paymentSaved(QLabel *line, const PaymentSave &save, RecordMark &mark,
                                       const std::function<void()> &readAgain);

// The logged-in user's employee code.
QString userCode();
// The server's today.
QDate today();
db::Database &sharedDb();
// The membership types' names in the membership type component's order.
QStringList membershipTypes();

// The amounts of the boxes, each with the caption that names it, by the
// one reading of a typed amount (num::readTypedAmount): nothing, after the
// message that refuses the first box it refuses, which takes the focus.
// An empty box is 0.
std::optional<std::vector<num::Currency>> typedAmounts(const std::vector<std::pair<QLineEdit *, QString>> &boxes);

// The split boxes (room and board, drugs, X-ray/lab/others, O.R., tax) and,
// when given, the payment box, read as typedAmounts reads them.
struct TypedSplit {
    Split split;
    num::Currency payment;
};
std::optional<TypedSplit> typedSplit(QLineEdit *roomBoard, QLineEdit *drugs, QLineEdit *others, QLineEdit *orFee,
                                     QLineEdit *tax, QLineEdit *payment = nullptr);
// The patient banner of a claim the claim record holds: the patient's full
// name, the claim key and the hospital number, the confinement
// ("mm/dd/yyyy-mm/dd/yyyy"), the member's name and number, and the date of
// the claim (as a date without a pattern, the empty date 1/1/1900 too).
struct ClaimBanner {
    QString patientName;
    QString idNum;
    QString hospNum;
    QString confinement;
    QString memberName;
    QString memberPIN;
    QString claimDate;
};
ClaimBanner claimBanner(const ClaimRecord &claim);

// The pictures of marked and ticked rows: a check mark, an empty box, and
// the cross of a cancelled row. Each is one picture for the whole run, so a
// cell's picture compares with it.
namespace pictures {
const QIcon &accept();
const QIcon &empty();
const QIcon &cancelled();
} // namespace pictures

// A list emptied to its header and one blank row: the columns, the header
// string and the widths (twips) given.
void emptyList(ui::GridBase &grid, const QString &header, const std::vector<int> &widths);
// The header string (none: the captions stay) and the widths (twips) from
// column 0.
void formatList(ui::GridBase &grid, const QString &header, const std::vector<int> &widths);

} // namespace cd::followup
