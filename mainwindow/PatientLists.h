#pragma once
// Loading the main window's patient lists: the rows of a tab from the claim
// record component (In-Patient, Out-Patient, Discharge) or the list
// procedures (Computed, Posted), put into the tab's grid with its header, and
// the marks of each row's claim status.
//
// The marks of a whole list are read in one statement per few hundred
// claims, not one per row, so that a long list marks in about the time its
// query takes; a claim is transmitted when it carries a transmittal date and
// filed when its filed flag is set, as the shared lookups read them.
#include "mainwindow/MainRules.h"
#include "platform/db/Database.h"

#include <QHash>
#include <QSet>

namespace cd {
class ClaimRecord;
namespace ui {
class ListGrid;
}
} // namespace cd

namespace cd::mainwin {

// What the filters of the tabs hold when a list loads.
struct ListFilters {
    QString search;
    Sex sex = Sex::All;
    Registration registration = Registration::Current;
    PatientType patientType = PatientType::InPatient;
    int recent = 1;
    int withPayments = 0;
    QString membershipText = QStringLiteral("ALL");
    int membershipIndex = 0;
};

// The rows of a tab's list.
db::Recordset queryList(db::Database &db, ClaimRecord &claim, Tab tab, const ListFilters &filters);

// Puts the rows into the grid with the tab's header (an empty result: the
// header and one blank row). On the Computed list the flag column is hidden
// and its "True" rows are light blue.
void showList(ui::ListGrid &grid, Tab tab, const db::Recordset &rows);
// The Discharge tab's confinement sub-list.
void showSubList(ui::ListGrid &grid, const db::Recordset &rows);

// Transmitted and filed marks of the Computed (3) and Posted (4) lists; row 1
// is current afterwards.
void markClaimStates(db::Database &db, ui::ListGrid &grid, Tab tab);
// Claim Form 1 marks of the In-Patient list; the last row is current afterwards.
void markForm1(db::Database &db, ui::ListGrid &grid);

struct ClaimState {
    bool transmitted = false;
    bool filed = false;
};
// The states of the claims, by key as given (claims without a header are left out).
QHash<QString, ClaimState> claimStates(db::Database &db, const QStringList &keys);
// The claims that have Claim Form 1 data.
QSet<QString> claimsWithForm1(db::Database &db, const QStringList &keys);

} // namespace cd::mainwin
