#pragma once
// The report of an operation that failed, for the windows whose operations
// stop with the error's text and leave the window as it is.
#include <QString>
#include <functional>

namespace cd {

// Runs an operation; a failure (a statement the database refused, a value
// that does not fit) stops it and is shown with its text ("ERROR : " and the
// text, critical icon, titled as given). False when it failed.
bool reportingFailure(const std::function<void()> &operation, const QString &title = QStringLiteral("Message"));

} // namespace cd
