#include "platform/components/DoctorPaymentTax.h"

#include "platform/num/Rounding.h"

namespace cd::doctors {

namespace {

double toTheCentavo(double amount)
{
    return num::roundHalfAwayFromZero(amount, 2);
}

} // namespace

TaxableFee taxableFee(double payment, bool vatRegistered)
{
    const double p = toTheCentavo(payment);
    if (!vatRegistered)
        return {0, p};
    const double vat = toTheCentavo(p - p / 1.12);
    // The fee is the payment less the VAT as shown, in whole centavos; each
    // rounded on its own from P / 1.12 would at times add up to a centavo
    // more than the payment.
    const qint64 centavos = num::toInteger(p * 100.0) - num::toInteger(vat * 100.0);
    return {vat, static_cast<double>(centavos) / 100.0};
}

double taxWithheld(double ratePercent, double taxableFee)
{
    return toTheCentavo(ratePercent * 0.01 * taxableFee);
}

double netOfTax(double payment, double taxWithheld)
{
    return toTheCentavo(payment - taxWithheld);
}

} // namespace cd::doctors
