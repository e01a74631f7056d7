#pragma once
// The statement of a claim's charges (report 1, "Statement of Accounts"):
// the user's work rows of the claim are filled from its bill lines (an
// admission's for a key that reads as a number, a visit's for any other),
// the report viewer shows them, and the rows go again when it closes. The
// main window's statement and the computation windows' Print Charges run
// these steps.
#include "platform/db/Database.h"

#include <QString>
#include <functional>

namespace cd::statement {

// The user's work rows of the claim, emptied and filled again.
void fillChargesRows(db::Database &db, const QString &claim, const QString &user);
void clearChargesRows(db::Database &db, const QString &claim, const QString &user);

// The whole statement: "Gathering Data..." while the rows are filled,
// "Generating Report" while the viewer is open (modally), then an empty
// status; the rows are cleared after the viewer, also when it failed. A
// failure to clear them after the viewer is thrown like the others.
void showChargesStatement(db::Database &db, const QString &claim, const QString &user,
                          const std::function<void(const QString &)> &say);

} // namespace cd::statement
