#pragma once
// The two batch windows of claim form parts without their windows: the
// computed claims (frmContinuousPrint) and the filed claims
// (frmFiledClaimsPrint) are one window whose differences are one table of
// rules. The clerk searches claims, selects rows, and prints: each selected
// claim is marked printed in a unit of its own, then its page opens in the
// report viewer (number 2 or 61), which builds the charges it reads.
//
// A row's print state is column 8 of the list: "0" not printed, "1" printed
// before, "2" selected for printing.
#include "common/Navigator.h"

#include <QColor>
#include <QString>

namespace cd::db {
class Database;
class Recordset;
} // namespace cd::db

namespace cd::printing {

struct BatchRules {
    const char *window;
    const char *caption;
    const char *procedure;    // the search
    QColor printedColour;     // rows printed before, as the list is set up
    bool togglesByCount;      // a selected row given back is "printed" when its count says so
    bool readsTotals;         // the page gets the claim's deduction, fees, hospital number and room
    bool unselectsPrinted;    // a printed row goes back to "0"
};

// The rules of frmContinuousPrint or frmFiledClaimsPrint; nullptr for any
// other window.
const BatchRules *batchRules(const QString &window);

namespace batch {
inline const QString NotPrinted = QStringLiteral("0");
inline const QString Printed = QStringLiteral("1");
inline const QString Selected = QStringLiteral("2");
inline const QColor Selection(247, 216, 157); // light orange
inline constexpr int KeyColumn = 1, NameColumn = 2, UserColumn = 6, StateColumn = 8, Columns = 10;
inline const QString FormatString =
    QStringLiteral(" |<Adm. # |<Patient Name |< Confinement Period |< Member Number |<Computed By");
inline constexpr int ColumnWidths[Columns] = {250, 800, 2500, 1500, 1500, 2500, 0, 0, 0, 0};
} // namespace batch

// The search: by admission number ('2') when the trimmed text is a number,
// else by last name ('1').
QString searchMode(const QString &text);
db::Recordset searchClaims(db::Database &db, const BatchRules &rules, const QString &text);

// A row's state after a click.
QString toggledState(db::Database &db, const BatchRules &rules, const QString &state, const QString &idNum);

// One claim of the print loop: its count set to 1 in a unit of its own,
// and the report viewer's inputs for its page.
nav::ViewerInputs printClaim(db::Database &db, const BatchRules &rules, const QString &idNum,
                             const QString &patientName, const QString &userId);

} // namespace cd::printing
