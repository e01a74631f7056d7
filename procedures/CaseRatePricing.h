#pragma once
// The price of a case rate, one rule for the server procedure that prices
// the case rates of a computation, the case-rate lookup and the windows that
// show a saved case rate: as the first case rate its hospital share is the
// package amount less its professional fee and its fee is the package's PF;
// as the second both are percentages of the package amount (HCIPercentage,
// PFPercentage), or the package's hospital amount (MedRoomBoard) and its PF
// when the percentage is 100. Header only, so that the layers above use the
// same text without linking the procedures.
#include <QString>

namespace cd::pricing {

// Select-list items "Hospital" and "PF" over the package table aliased `a`.
inline QString caseRateShares(bool first, const QString &a = QStringLiteral("A"))
{
    if (first)
        return QStringLiteral("COALESCE(%1.Amount, 0) - COALESCE(%1.PF, 0) AS Hospital, COALESCE(%1.PF, 0) AS PF").arg(a);
    const auto part = [&a](const char *percentage, const char *whole, const char *alias) {
        return QStringLiteral("CAST(CASE WHEN %1.%2 = 100 THEN COALESCE(%1.%3, 0) ELSE COALESCE(%1.Amount, 0) END "
                              "* (COALESCE(%1.%2, 0) / 100.0) AS DOUBLE PRECISION) AS %4")
            .arg(a, QLatin1String(percentage), QLatin1String(whole), QLatin1String(alias));
    };
    return part("HCIPercentage", "MedRoomBoard", "Hospital") + QStringLiteral(", ") + part("PFPercentage", "PF", "PF");
}

} // namespace cd::pricing
