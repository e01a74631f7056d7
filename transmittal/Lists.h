#pragma once
// The Transmittal Report window's lists and lookups: the server list of the
// claims of a date, the staging list by case type or transmittal type, the
// case-type group of a claim, the batch count of a date and grouping, and
// the number a claim carries. Every value is bound.
#include "platform/db/Database.h"
#include "transmittal/Codes.h"

#include <QString>

namespace cd::transmittal {

// A server procedure with its arguments, in the order the callers send them.
struct Call {
    QString procedure;
    db::Params args;

    db::Recordset run(db::Database &db) const { return db.call(procedure, args); }
    // "Name(arg, arg, ...)": dates as mm/dd/yyyy, texts quoted.
    QString describe() const;
};

// The claims of the transmittal date that the server holds (the option
// "Transmitted"): transmitted, refiled and staged claims by site. The PBEF
// loader asks for the PBEF lists at HOVEK from the PBEF date.
Call serverList(const Choices &c, bool pbefLoader);

// The two refreshes of the staging list: the case-type options (and most
// other controls) and the transmittal-type options.
enum class Refresh { CaseType, TransType };
// What a refresh does to the option "&Case Rate" (optAll(3)).
enum class CaseRateOption { Unchanged, Select, Deselect };

struct Query {
    QString sql;
    db::Params params;
    CaseRateOption caseRate = CaseRateOption::Unchanged;
};

// The staging list of a refresh with the stored index (gTransType). An index
// without a condition of its own lists the type's staged claims.
Query stagingQuery(const Choices &c, Refresh refresh, int index);
// Its rows under the list's captions ("Adm. #", "Patient Name", ...).
db::Recordset stagedClaims(db::Database &db, const Query &query);

// The claim belongs to the case-type group of the code (sites that stage by
// case type).
bool isInCaseTypeGroup(db::Database &db, const QString &code, const QString &idNum);

// The number of batches (distinct transmittal numbers, blanks around them
// aside) already given on the transmittal date in the window's grouping;
// refiled, the refiled numbers.
// At the sites that group by membership type only the user's own count,
// except refiled claims at KSV.
int batchCount(db::Database &db, const Choices &c, const QString &employeeCode);

// The number the claim carries: the refiled number when refiled, else the
// transmittal number; empty when none (or no claim).
QString transmittalNumberOf(db::Database &db, const QString &idNum, bool refiled);
bool hasTransmittalNum(db::Database &db, const QString &idNum, bool refiled);
// The claim's transmittal number, empty when none (a blank stored is none).
QString checkIfTransmitted(db::Database &db, const QString &idNum);
// The claim is staged by the user.
bool checkUserPatient(db::Database &db, const QString &idNum, const QString &employeeCode);
// The claim is staged, by anyone.
bool isAdded(db::Database &db, const QString &idNum);

// The header columns of a kind of filing.
QString numberColumn(bool refiled);

} // namespace cd::transmittal
