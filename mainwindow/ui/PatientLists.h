#pragma once
// Loading the main window's patient lists: the rows of a tab from the claim
// record component (In-Patient, Out-Patient, Discharge) or the list
// procedures (Computed, Posted), put into the tab's grid with its header, and
// the marks of each row's claim status.
//
// The Computed and Posted lists carry each claim's status marks in two
// hidden columns of their rows (transmitted: a transmittal date; filed: the
// filed flag, as the shared lookups read them), so that a long list is
// marked without a statement per row; the In-Patient list's Claim Form 1
// marks are read in one statement per few hundred claims.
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

// The procedure and arguments of the Computed and Posted lists; nullopt for
// the lists that the claim record component answers.
std::optional<ListCall> listCall(Tab tab, const ListFilters &filters);
// The rows of a tab's list.
db::Recordset queryList(db::Database &db, ClaimRecord &claim, Tab tab, const ListFilters &filters);

// Puts the rows into the grid with the tab's header (an empty result: the
// header and one blank row). On the Computed list the flag column is hidden
// and its "True" rows are light blue.
void showList(ui::ListGrid &grid, Tab tab, const db::Recordset &rows);
// The Discharge tab's confinement sub-list.
void showSubList(ui::ListGrid &grid, const db::Recordset &rows);

// Transmitted and filed marks of the Computed (3) and Posted (4) lists, from
// their hidden mark columns; row 1 is current afterwards.
void markClaimStates(ui::ListGrid &grid, Tab tab);
// Claim Form 1 marks of the In-Patient list; the last row is current afterwards.
void markForm1(db::Database &db, ui::ListGrid &grid);

// The claims that have Claim Form 1 data.
QSet<QString> claimsWithForm1(db::Database &db, const QStringList &keys);

} // namespace cd::mainwin
