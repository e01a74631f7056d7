#pragma once
// The reads and writes of a case-rate computation window, each one bound
// statement or procedure call; the window's core applies the results.
#include "computation/WindowRules.h"
#include "platform/db/Database.h"
#include "platform/num/Currency.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <array>
#include <optional>
#include <vector>

namespace cd::computation {

// The case type, credit memo and operation type saved with the claim's
// computation, with the credit memo's amounts as saved.
struct SavedCaseType {
    QString caseType;      // "O", "I", "C", "D"
    QString cmNumber;      // "" without a credit memo
    QString operationType; // "1" minor, "2" medium, "3" major
    std::array<double, 4> cmAmounts{}; // room and board, drugs, others, O.R.
};
std::optional<SavedCaseType> savedCaseType(db::Database &db, const QString &idNum);

// The claim's case type letter ("A" to "D") when none is saved; "" when none.
QString caseTypeLetter(db::Database &db, const QString &idNum);

// The computation's Hosp Claim answer ("Y" when not given), maximize and
// cataract flags; nothing without a computation row.
struct SavedFlags {
    QString isPTB;
    bool maximize = false;
    bool cataract = false;
};
std::optional<SavedFlags> savedFlags(db::Database &db, const QString &idNum);

// The saved doctors' fees of the claim, in order.
struct SavedDoctor {
    QString doctorId;
    QString doctorName;
    QString amount;   // actual fee, as the server gives it
    QString medicare; // the insurer's share
    QString docType;
};
std::vector<SavedDoctor> savedDoctors(db::Database &db, const QString &idNum);

// The insurer's amounts of the saved computation, rooms to O.R.; nothing
// without a computation row.
std::optional<std::array<double, 4>> savedPHICAmounts(db::Database &db, const QString &idNum);
bool computationSaved(db::Database &db, const QString &idNum);

// The totals of the tentative print, read from the user's work rows of the
// claim that the window wrote for it (the computation on screen): the
// insurer's share of the hospital charges (TotalMedicare) and of the
// doctors' fees (TotalPF), as Medic_GetDeductionAndPF gives a saved
// computation's; no row when the window wrote none.
db::Recordset tentativeTotals(db::Database &db, const QString &idNum, const QString &user);

// The claim's bill closing date and the date it is compared with, as the
// server gives them; nothing when the server has no row.
struct BillingDates {
    QVariant billingDate;
    QVariant serverDate;
};
std::optional<BillingDates> billingDates(db::Database &db, const WindowRules &rules, const QString &idNum);

// The claim's automatic RVS code and units; nothing when it has none.
struct AutomaticRUV {
    QString code;
    QString unit;
};
std::optional<AutomaticRUV> automaticRUV(db::Database &db, const QString &idNum);

// Rows the compensable-item review left for this claim and user: the
// statement of account when the computation has a package and the window
// looks there (inSOA), else the review's work rows.
bool compensableRowsExist(db::Database &db, const QString &idNum, const QString &employeeCode, bool inSOA);

// Whose review work rows give the claim's compensable charges as a clerk
// opens its computation: the review a review window opens on, that of the
// user who saved the computation, so that every clerk sees the same
// figures; the clerk's own when the claim is not computed or that review
// is not on file.
QString standingReviewer(db::Database &db, const QString &idNum, const QString &clerk);

// The patient's paid stays (the computation's amounts a centavo or more)
// admitted before this one (`ownKey`, admitted at `admitted`), in its
// calendar year or at most 90 days before it.
int paidStaysBefore(db::Database &db, const WindowRules &rules, const QString &hospNum, const QString &ownKey,
                    const QDateTime &admitted);
// Days between this confinement and the patient's other one; 0 when none.
int daysDiffer(db::Database &db, const WindowRules &rules, const QString &hospNum, const QString &idNum);

// The patient's earlier confinements for the benefits list.
db::Recordset benefitsList(db::Database &db, const WindowRules &rules, const QString &hospNum, const QString &idNum);

// The HBPS amount of the claim's discharge notice; nothing without one.
std::optional<QString> hbpsAmount(db::Database &db, const QString &idNum);

// Case type D rates (room and board, drugs, others); nothing without them.
std::optional<std::array<double, 3>> caseTypeDRates(db::Database &db);

// The user who saved the claim's computation; nothing without one.
std::optional<QString> computedBy(db::Database &db, const QString &idNum);

// The claim's compensable items were distributed (its first item of drugs,
// others or O.R. that is not compensable says so; a Null mark is not).
bool computationDistributed(db::Database &db, const QString &idNum);

// The transmittal number the claim carries (transmittal_rules), "" when it
// is in none: a blank stored is none.
QString transmittalNumber(db::Database &db, const QString &idNum);

// The work rows a window clears for a claim that has no saved computation.
void clearCompensableRows(db::Database &db, const QString &idNum, bool alsoCompensable);

// The total a manual allocation put into the review's work rows for the
// claim, of every user, leaving out revenue RA when asked, to the cent.
num::Currency manualAllocationTotal(db::Database &db, const QString &idNum, bool leaveOutRA);

} // namespace cd::computation
