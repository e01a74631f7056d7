#pragma once
// What the shared-service procedures have in common: the patient's name as
// the forms print it, text searches, date arguments, and the confinements of
// a patient or a member with the days they count against the yearly limit.
#include "platform/components/PaymentOrder.h"
#include "platform/db/Database.h"
#include "platform/db/Procedures.h"
#include "platform/num/Currency.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <vector>

namespace cd::shared {

// The insurer's time limits: a claim is filed within 60 days of discharge;
// a claim returned to the hospital is refiled within 60 days of the return
// notice. The last 15 days of the filing period are announced.
inline constexpr int kFilingDays = 60;
inline constexpr int kRefilingDays = 60;
inline constexpr int kNearlyElapsedDays = 15;

// The membership type of OWWA claims (tbmedtype code, kept as text on the
// claim header): OWWA days are counted apart from PhilHealth days.
inline constexpr char kOwwaMemberType[] = "3";

// The hospital's table of a claim key's admission or visit: admissions for a
// key ending in a digit, visits for any other key.
QString patientTable(const QString &idNum);

// "LASTNAME, FIRSTNAME MIDDLENAME", each part trimmed; empty parts left out.
QString personName(const QString &last, const QString &first, const QString &middle);

// A user's name as the program shows it: "FIRST M. LAST", parts trimmed,
// empty parts left out, the middle name as its initial.
QString userName(const QString &first, const QString &middle, const QString &last);

// A LIKE pattern that finds texts beginning with the typed text, which is
// matched as it stands (% and _ in it are not wildcards); use with
// " ESCAPE '!'".
QString startsWithPattern(const QString &typed);

// A date as "mm/dd/yyyy", "" for none.
QString dayText(const QDate &day);

// A payment's order as a procedure is given it: none or an empty text names
// the payment stored without one, a number (0 included) the payment of that
// order (cd::paymentOrderOf; a text that is no number is an error).
PaymentOrder paymentOrder(const db::ProcedureCall &call, int i);
// The refusal of a write to a claim's payment without an order where the
// receipt has more than one such: they cannot be told apart. `nothing` ends
// it ("Nothing was deleted.").
QString paymentsWithoutOrderApart(const QString &idNum, const QString &receipt, const QString &nothing);

// Days of one confinement inside [from, to]: the nights from the admission
// day to the discharge day, a stay still open counting to today; a stay that
// begins and ends on one day counts one day, and so does an out-patient
// visit (a dialysis session is one day of the yearly allowance).
int confinementDays(const QDate &admitted, const QDate &discharged, bool visit, const QDate &from, const QDate &to,
                    const QDate &today);

// The counting window of the yearly limit: from the start date (1 January of
// this year when none is given) to the end of that date's year.
struct CountWindow {
    QDate from;
    QDate to;
};
CountWindow yearWindow(const QString &startText, const QDate &today);

// One claim of the claims desk with its confinement and the insurer's shares
// saved with its computation.
struct ClaimStay {
    QString idNum;
    QString hospNum;
    QString patientName;
    QString memberNumber;
    QString memberType;
    QString diagnosis;
    QDate admitted;
    QDate discharged; // invalid while confined
    bool visit = false;
    num::Currency room, drugs, others, orFee, outside;
    int days = 0; // inside the window, see confinementDays
};

enum class StayFilter { HospNum, MemberNumber };
// The claims of a patient (hospital number) or of a member (Claim Form 1
// member number) that touch the window, oldest first, with their days.
// OWWA claims only when owwa is true, PhilHealth claims otherwise.
std::vector<ClaimStay> claimStays(db::Database &db, StayFilter filter, const QString &key, const CountWindow &window,
                                  bool owwa);

int totalDays(const std::vector<ClaimStay> &stays);

// The confinement of a claim key as a table expression with the columns
// IDNum, HospNum, AdmDate, DcrDate, RoomID and AccountNum: the admission
// (a key ending in a digit), the out-patient visit ("B"), or the claim
// header of a direct filing ("D"), which has no room or account.
QString confinementSource(const QString &idNum);

// A date argument given as a date value or as text ("mm/dd/yyyy", or with a
// time); an empty one is no date (a null QVariant). Text that is no date is
// an error naming `what` (else the argument's position), never a silent null.
QVariant dateArgument(const db::ProcedureCall &call, int i, const char *what = nullptr);
// The same, required.
QDateTime requiredDate(const db::ProcedureCall &call, int i);

} // namespace cd::shared
