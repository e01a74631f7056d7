#pragma once
// What the follow-up windows share: the user and the day, the amount
// boxes' check before a save (and the report of a failed operation).
#include "common/ui/FailureReport.h"
#include "followup/PaymentRules.h"
#include "platform/db/Database.h"
#include "platform/num/Currency.h"

#include <QDate>
#include <QString>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

class QLineEdit;

namespace cd::followup {

using cd::reportingFailure;

// The logged-in user's employee code.
QString userCode();
// The server's today.
QDate today();
db::Database &sharedDb();

// The amounts of the boxes, each with the caption that names it: nothing,
// after a message naming the first box whose text is no amount or a
// negative one. An empty box is 0.
std::optional<std::vector<num::Currency>> typedAmounts(const std::vector<std::pair<QLineEdit *, QString>> &boxes);

// The split boxes (room and board, drugs, X-ray/lab/others, O.R., tax) and,
// when given, the payment box, read as typedAmounts reads them.
struct TypedSplit {
    Split split;
    num::Currency payment;
};
std::optional<TypedSplit> typedSplit(QLineEdit *roomBoard, QLineEdit *drugs, QLineEdit *others, QLineEdit *orFee,
                                     QLineEdit *tax, QLineEdit *payment = nullptr);

} // namespace cd::followup
