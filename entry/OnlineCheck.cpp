/*
 * Builds the requests for the online member check from the claim's fields and stores the tracking
 * number that comes back. memberCheck starts from memberDataCheck and then sets the totals and the
 * mode, so a change to the shared fields reaches both checks. Nothing here sends a request:
 * eClaimsClient only supplies the client.
 */
#include "entry/OnlineCheck.h"

#include "common/SaveTurns.h"
#include "common/Globals.h"
#include "common/TextUtils.h"
#include "entry/ChargesTab.h"
#include "entry/ClaimSave.h"
#include "platform/components/CurrentUser.h"
#include "platform/db/Database.h"
#include "platform/fmt/Format.h"

namespace cd::entry {

namespace {

num::Currency totalOf(const ClaimFields &c, int col)
{
    return fmt::readAmount(c.geCharges.textMatrix(charges::Total, col)).value_or(num::Currency());
}

} // namespace

EClaimsCheck memberDataCheck(const QString &memberNumber, const QString &hospitalCode, const QString &hospitalName,
                             const CurrentUser *user)
{
    EClaimsCheck check;
    // Without a user the check is still built, its employee code and name left as EClaimsCheck
    // starts them.
    if (user) {
        check.UserEmployeeCode = user->employeecode;
        check.UserName = user->EmployeeName;
    }
    QString number = memberNumber.trimmed();
    modUtils::ReplaceText(number, QStringLiteral("/"), QString());
    check.PhilHealthNumber = number;
    check.MemberPIN = withoutDashes(number);
    check.CheckMode = 0;
    check.HospitalCode = hospitalCode;
    check.HospitalName = hospitalName;
    return check;
}

EClaimsCheck memberCheck(const ClaimFields &c, const QString &hospitalCode, const QString &hospitalName,
                         const CurrentUser *user, const QString &packageFee)
{
    EClaimsCheck check = memberDataCheck(c.txtMemNumber, hospitalCode, hospitalName, user);
    check.TotalActualCharges = totalOf(c, charges::Actual);
    // Rounds the fee to centavos before it is added: "1500.5 PF" becomes "1500.50", and with a
    // Hospital Claim total of 2000 the claim amount is 3500.50.
    const QString fee = fmt::formatNumber(fmt::leadingNumber(packageFee), QStringLiteral("######0.00"));
    check.TotalClaimAmount = fmt::readAmount(fee).value_or(num::Currency()) + totalOf(c, charges::Hospital);
    check.CheckMode = 1;
    return check;
}

EClaimsService &eClaimsClient()
{
    auto &client = globals().gEClaims;
    // A client already held in the globals is used as it is; the reference returned lasts only as
    // long as that one stays there.
    if (!client)
        client = std::make_unique<EClaimsClient>();
    return *client;
}

QString storeTrackingNumber(db::Database &db, const QString &admissionNo, const QString &answered)
{
    // Dashes go first, so an answer of "- -" is left blank, trims to empty and is refused before
    // the unit opens.
    const QString number = withoutDashes(answered).trimmed();
    if (number.isEmpty())
        throw EClaimsError(kNoTrackingNumber);
    ClaimUnit store(db, admissionNo);
    // No row updated means no saved header under this admission number; the throw leaves before
    // the commit.
    if (db.execute(QStringLiteral("UPDATE Medicare.tbMedPatient SET TrackingNumber = ? WHERE IDNum = ?"),
                   {number, admissionNo.trimmed()}) == 0)
        throw EClaimsError(kClaimNotSaved);
    store.commit();
    return number;
}

} // namespace cd::entry
