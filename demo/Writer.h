#pragma once
// Writes the simulated hospital into the hospital databases. Each function
// returns the rows it wrote.
#include "demo/Model.h"
#include "platform/db/Database.h"

namespace cd::demo {

// The settings row, site identity, switches and the reference tables:
// membership types, rate tables, packages and case-rate codes, revenue
// centres, laboratory exams, operating rooms and doctors.
int writeReference(db::Database &db, const Hospital &hospital);

// Employers, members, patients, admissions, out-patient visits and their
// bills, claims, transmittals, receipts and payments, and the counters that
// follow them. seed chooses the bill lines.
int writeRecords(db::Database &db, const Hospital &hospital, quint32 seed);

// What the administration windows keep: the rest of the hospital's
// identity, signatories, the build files' items with their classification
// and change log, the doctors' accreditation log, claims tagged for
// purging, and members and employers that no claim names.
int writeAdministration(db::Database &db, const Hospital &hospital);

// What the follow-up windows keep: the underpayment letter's formats and
// the letters of underpaid claims, the petty cash vouchers of refunds,
// cancelled (and restored) Claims Forms 1, and the receipt lists' report
// descriptions. Runs after writeRecords.
int writeFollowUp(db::Database &db, const Hospital &hospital);

// The names and descriptions of the reports the report dialogs describe.
int writeReportMenu(db::Database &db);

// The medical records' coded diagnoses and discharge conditions, the
// monthly newborn counts, and last month's mandatory hospital report as
// saved. Runs after writeRecords, whose rows it counts.
int writeStatistics(db::Database &db, const Hospital &hospital, quint32 seed);

// User accounts, menu visibility and menu rights of the claims section's
// staff, with their access codes stored scrambled as the login compares them.
int writeAccounts(db::Database &db, const std::vector<StaffMember> &people);

} // namespace cd::demo
