#pragma once
// The online member check of the entry window ("E-Claims"): what it hands
// the eClaims client from the window, and the tracking number it stores.
#include "entry/ClaimTransfer.h"
#include "platform/components/EClaimsClient.h"

#include <QString>

namespace cd {
class CurrentUser;
namespace db {
class Database;
}
} // namespace cd

namespace cd::entry {

// The check of the claim on screen: the member number trimmed without "/"
// (dashes kept) and, without its dashes too, as the PIN; the totals of the
// charges' Actual Charges and Hospital Claim (a total that is empty or no
// number counts 0); check mode 1; the hospital's code and name; the user's
// employee code and name.
// A package's professional fee (txtPF: its leading number, 0 when none)
// adds to the claim's total.
EClaimsCheck memberCheck(const ClaimFields &c, const QString &hospitalCode, const QString &hospitalName,
                         const CurrentUser *user, const QString &packageFee = {});

// Claim Form 1's member data record check: the member number as above, no
// charges and no fees, check mode 0, the hospital's code and name, the
// user's employee code and name.
EClaimsCheck memberDataCheck(const QString &memberNumber, const QString &hospitalCode, const QString &hospitalName,
                             const CurrentUser *user);

// The client of the run, created on its first use.
EClaimsService &eClaimsClient();

// Stores the tracking number the service answered, without its dashes, in
// the claim's header. An answer with no number, or a claim without a saved
// header to hold it, stores nothing and throws EClaimsError saying so.
// Answers the number stored.
QString storeTrackingNumber(db::Database &db, const QString &admissionNo, const QString &answered);
inline const QString kNoTrackingNumber =
    QStringLiteral("The insurer's service answered no tracking number for this member. Nothing was stored.");
inline const QString kClaimNotSaved =
    QStringLiteral("The claim has not been saved yet, so its tracking number cannot be stored. Save the claim "
                   "first.");

} // namespace cd::entry
