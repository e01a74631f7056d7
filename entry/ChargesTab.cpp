#include "entry/ChargesTab.h"

#include "common/Sites.h"
#include "platform/fmt/Format.h"
#include "platform/num/Rounding.h"

namespace cd::entry {

namespace {

const QString kChargesMask = QStringLiteral("######0.00");

} // namespace

bool recomputesPatientClaim(bool ptbYes, bool cashMedsChecked, const RecomputeSettings &s)
{
    if (ptbYes)
        return s.isAllowDirectAutomaticCompute;
    if (s.isAllowCashMeds)
        return !cashMedsChecked && s.isAllowEntryAutomaticCompute;
    return s.isAllowEntryAutomaticCompute;
}

bool outsideLeftOutOfTotals(const QString &siteCode, bool cashMedsChecked)
{
    return siteCode == QLatin1String(site::WQT) && cashMedsChecked;
}

double chargeCell(const QString &text)
{
    const std::optional<double> value = fmt::readNumber(text);
    if (!value)
        return 0;
    return fmt::readNumber(fmt::formatNumber(*value, kChargesMask)).value_or(0);
}

void chargesChanged(Grid &g, bool recomputePatient, bool leaveOutOutside)
{
    using namespace charges;
    if (recomputePatient)
        for (int row = 1; row <= 4; ++row)
            g.setTextMatrix(row, Patient,
                            fmt::formatNumber(chargeCell(g.textMatrix(row, Actual)) -
                                                  chargeCell(g.textMatrix(row, Hospital)),
                                              kChargesMask));
    const int lastRow = leaveOutOutside ? Outside - 1 : Outside;
    for (int col = Actual; col <= Patient; ++col) {
        double sum = 0;
        for (int row = 1; row <= lastRow; ++row)
            sum = num::roundHalfEven(sum + chargeCell(g.textMatrix(row, col)), 2);
        g.setTextMatrix(Total, col, fmt::formatNumber(sum, kChargesMask));
    }
}

int daysKey(const QString &txtDays, int keyAscii)
{
    if (keyAscii == 13 || keyAscii == 8 || keyAscii == 127 || (keyAscii >= '0' && keyAscii <= '9'))
        return keyAscii;
    if (keyAscii == '.' && !txtDays.contains(u'.'))
        return keyAscii;
    return 0;
}

bool isOutsideAmount(const QString &text)
{
    return fmt::readNumber(text).has_value();
}

} // namespace cd::entry
