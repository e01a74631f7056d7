#pragma once
// The lists of the follow-up windows, without a screen: nearly elapsed
// claims, transmitted and untransmitted claims, the status of a period's
// claims, the quality objective's months, and the payment status lists
// with the procedure each one runs.
#include "common/RecordMark.h"
#include "followup/ReceiptLists.h"
#include "platform/db/Database.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

namespace cd::followup {

// The position of a list's chosen entry as the procedures take it ("1" for
// the first); "" for none.
QString typePosition(int index);

// The first row from `from` to `to` whose text (as `textOf` reads it)
// begins with the typed text, exactly; an empty text finds `from`; -1 for
// none.
int firstStartingWith(int from, int to, const QString &typed, const std::function<QString(int)> &textOf);

// ---- Nearly elapsed claims ---------------------------------------------

// The claims of a membership type (its position; "" every type) whose
// filing period nearly elapsed.
db::Recordset nearlyElapsedClaims(db::Database &db, const QString &typePosition);
// The header of their list.
QString nearlyElapsedHeader();
// What the viewer is given to print Parts 3 and 4 of a claim.
nav::ViewerInputs part34Inputs(const QString &idNum, const QString &patientName, const QString &claimUser);

// ---- Transmitted and untransmitted claims -------------------------------

// The views of the list procedure: the day's sent and unsent claims as the
// window opens ("1", "2"), a search of each ("3", "4"), and the claims sent
// on one day for their receipt ("5").
enum class TransmittedView { Sent = 1, Unsent = 2, SentSearch = 3, UnsentSearch = 4, Received = 5 };
db::Recordset claimsTransmitted(db::Database &db, TransmittedView view, const QDate &from, const QDate &to,
                                const QString &memberType);

// ---- Status of claims --------------------------------------------------------

// The claims of a period with their status; the period's texts read as
// "mm/dd/yyyy". A text that is no date is an error.
db::Recordset claimStatus(db::Database &db, const QString &startDate, const QString &endDate);

// ---- Quality objective ---------------------------------------------------------

// The first days of every month from the start's month to the end's, across
// year ends; none when the end comes before the start.
std::vector<QDate> qualityMonths(const QDate &start, const QDate &end);
// The quality objective as the window read it: the whole table, which a
// generation replaces, in the list's turn. Every workstation shares it.
RecordMark noteQuality(db::Database &db);
// Empties the quality objective and generates it month by month, in one
// transaction that holds the list's turn, measured against `mark`: where
// another workstation generated it (or purged a claim of it) since, or
// generates it at the same moment (this one then waits for the other's
// turn, an empty list's too), nothing is generated (RecordChanged, in
// words) and `mark` takes the table as it stands then, so that the clerk,
// told, may generate over it. A turn held at another workstation past the
// wait's bound is refused too, nothing generated (RecordHeld, in words).
// Once generated, `mark` holds the table as written.
void generateQuality(db::Database &db, RecordMark &mark, const std::vector<QDate> &months);

// ---- Payment status lists --------------------------------------------------

// The list's caption by its kind ("1" to "9"); nothing for another kind.
std::optional<QString> paymentStatusCaption(const QString &reportType);
struct PaymentStatusChoice {
    QString reportType; // "1" to "9"
    bool viewAll = false;
    QDate start, end;
    int memberType = 1;  // position, from 1
    int patientType = 1; // 1 BOTH, 2 INPATIENT, 3 OUTPATIENT, 4 DOS PATIENT
    QString userCode;
};
// The procedure and its arguments; nothing for a kind outside "1" to "9".
std::optional<receipts::Call> paymentStatusCall(const PaymentStatusChoice &choice);
// The user's rows of the work table as the list shows them.
db::Recordset paymentStatusRows(db::Database &db, const QString &userCode);

} // namespace cd::followup
