#pragma once
// What the follow-up procedures share: date arguments, the names a list
// shows, and a claim's hospital claim and payments as the lists compare
// them.
#include "platform/db/Procedures.h"
#include "platform/num/Currency.h"
#include "procedures/SharedServicesSupport.h"

#include <QDate>
#include <QString>

namespace cd::followup_procedures {

// Date arguments as every procedure reads them.
using shared::dateArgument;
using shared::requiredDate;

// A day as the lists show it, "mm/dd/yyyy"; "" for none.
QString dayShown(const QDateTime &day);

// The joins that give a claim header (alias p) its patient's and member's
// names: the master file's patient (m) and the member of the claim form
// (mb). Select them with namesColumns().
QString namesJoins();
QString namesColumns();
// "LASTNAME, FIRSTNAME MIDDLENAME" of the claim's patient (the claim form's
// name, else the master file's) and of its member, from a row that selected
// namesColumns().
QString patientName(const db::Recordset &row);
QString memberName(const db::Recordset &row);

// The hospital's claim on the insurer as the claim form's charges table
// states it (the Hospital Claim column, rows a. to e.), as a column "Claim"
// of a claim header p: append claimJoin() to the FROM.
QString claimJoin();
QString claimColumn();
// The name of a claim header's (p) membership type, as a column
// "MemberTypeName": the membership types' name of its code, else the code
// itself. Append memberTypeJoin() to the FROM.
QString memberTypeJoin();
QString memberTypeNameColumn();
// What the insurer paid a claim, its payments' net and tax together, as a
// column "Paid" of a claim header p.
QString paidColumn();

} // namespace cd::followup_procedures
