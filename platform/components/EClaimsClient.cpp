/*
 * Refuses both online checks by throwing EClaimsError with one shared text, whatever check is
 * handed in.
 */
#include "platform/components/EClaimsClient.h"

namespace cd {

const QString &EClaimsClient::notReachable()
{
    // Static because callers receive a reference to it.
    static const QString text = QStringLiteral("The insurer's online service is not reachable.");
    return text;
}

QString EClaimsClient::TrackingNumber(const EClaimsCheck &)
{
    throw EClaimsError(notReachable());
}

QString EClaimsService::CheckMDR(const EClaimsCheck &, const QString &)
{
    throw EClaimsError(EClaimsClient::notReachable());
}

} // namespace cd
