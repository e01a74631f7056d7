#pragma once
// What the follow-up windows share: the report of a failed operation, the
// user and the day, the amount boxes' check before a save.
#include "platform/db/Database.h"
#include "platform/num/Currency.h"

#include <QDate>
#include <QString>
#include <functional>
#include <initializer_list>
#include <optional>
#include <utility>
#include <vector>

class QLineEdit;

namespace cd::followup {

// Runs an operation; a failure (a statement the database refused, a value
// that does not fit) stops it and is shown with its text ("ERROR : " and
// the text, critical, title "Message"), and the window stays as it is.
// False when it failed.
bool reportingFailure(const std::function<void()> &operation);

// The logged-in user's employee code.
QString userCode();
// The server's today.
QDate today();
db::Database &sharedDb();

// The amounts of the boxes, each with the caption that names it: nothing,
// after a message naming the first box whose text is no amount or a
// negative one. An empty box is 0.
std::optional<std::vector<num::Currency>> typedAmounts(std::initializer_list<std::pair<QLineEdit *, QString>> boxes);

} // namespace cd::followup
