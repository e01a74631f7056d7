/*
 * Sorts a claim key into a kind by its last character and turns that kind into the side or table a
 * lookup reads. No state is kept and no query is sent. The two money rules at the end work on
 * amounts the caller has read.
 */
#include "platform/components/ClaimKey.h"

namespace cd {

ClaimKind classifyClaimKey(const QString &idNum)
{
    if (idNum.isEmpty())
        return ClaimKind::Other;
    // The key is taken as it stands: "123B" is a visit, but "123B " ends in a blank and is Other.
    const QChar last = idNum.back();
    if (last >= u'0' && last <= u'9')
        return ClaimKind::Admission;
    if (last == u'B')
        return ClaimKind::OutPatient;
    if (last == u'D')
        return ClaimKind::DirectFiling;
    return ClaimKind::Other;
}

bool readsOutPatientSide(ClaimRule rule, ClaimKind kind)
{
    switch (rule) {
    case ClaimRule::AdmissionDate:
    case ClaimRule::Billing:
        return kind == ClaimKind::OutPatient;
    case ClaimRule::PatientTable:
        return kind != ClaimKind::Admission;
    }
    return false;
}

QString admissionDateTable(ClaimKind kind)
{
    switch (kind) {
    case ClaimKind::OutPatient:
        return QStringLiteral("Patient_Data.tbOutPatient");
    case ClaimKind::DirectFiling:
        return QStringLiteral("Medicare.tbMedPatient");
    case ClaimKind::Admission:
    case ClaimKind::Other:
        break;
    }
    return QStringLiteral("Patient_Data.tbPatient");
}

QString patientTableOf(bool outPatient)
{
    return outPatient ? QStringLiteral("Patient_Data.tbOutPatient") : QStringLiteral("Patient_Data.tbPatient");
}

QString billLinesTableOf(bool outPatient)
{
    return outPatient ? QStringLiteral("Billing.tbBillOPDailyOut") : QStringLiteral("Billing.tbBillDailyBill");
}

QString hospitalClaimBillOf(ClaimKind kind)
{
    if (kind == ClaimKind::DirectFiling)
        return {};
    return billLinesTableOf(kind != ClaimKind::Admission);
}

std::optional<num::Currency> hospitalClaimLine(const QString &isPTB, num::Currency share)
{
    // A share of exactly 0 gives no line, like a negative one.
    if (isPTB.trimmed() == u"N" || share <= num::Currency())
        return std::nullopt;
    return share;
}

std::optional<num::Currency> refundDue(num::Currency hospitalClaim, num::Currency payments, num::Currency refunded)
{
    // Payments of 5,000 on a claim of 4,000 with 300 refunded leave 700. Once the full 1,000 is
    // refunded the answer is 0, not none.
    if (num::compareToCentavo(payments, hospitalClaim) <= 0)
        return std::nullopt;
    return payments - hospitalClaim - refunded;
}

} // namespace cd
