#pragma once
// The eClaims client: the insurer's online member check, which answers a
// claim's tracking number, and its member data record check of Claim Form 1. The insurer's online services cannot be reached
// from this system, so the program's client answers that the service is not
// reachable; everything that asks for a tracking number goes through the
// interface EClaimsService, which a stand-in can take the place of.
#include "platform/num/Currency.h"

#include <QString>
#include <stdexcept>

namespace cd {

// What a check hands the service. The user travels as his employee code and
// name only: no login, connection or password leaves the program.
struct EClaimsCheck {
    QString UserEmployeeCode;
    QString UserName;
    QString PhilHealthNumber; // the member number as typed, dashes kept
    QString MemberPIN;        // the member number without dashes
    num::Currency TotalActualCharges;
    num::Currency TotalClaimAmount;
    num::Currency ProfessionalFees;
    int CheckMode = 1; // 1 the entry window's check, 0 Claim Form 1's
    QString HospitalCode;
    QString HospitalName;
    bool operator==(const EClaimsCheck &) const = default;
};

// The service did not answer (or refused the check): its text says why.
class EClaimsError : public std::runtime_error {
public:
    explicit EClaimsError(const QString &text) : std::runtime_error(text.toStdString()), text_(text) {}
    const QString &text() const { return text_; }

private:
    QString text_;
};

class EClaimsService {
public:
    virtual ~EClaimsService() = default;
    // Checks the member online and answers the claim's tracking number as
    // the service gives it; throws EClaimsError when it cannot.
    virtual QString TrackingNumber(const EClaimsCheck &check) = 0;
    // Checks the member data record of a claim's member online (Claim Form
    // 1); the service reports what it finds itself, and its answer is its
    // own. Throws EClaimsError when it cannot; the program's client (and a
    // stand-in that offers no such check) says it is not reachable.
    virtual QString CheckMDR(const EClaimsCheck &check, const QString &idNum);
};

// The program's client.
class EClaimsClient : public EClaimsService {
public:
    static const QString &notReachable();
    QString TrackingNumber(const EClaimsCheck &check) override;
};

} // namespace cd
