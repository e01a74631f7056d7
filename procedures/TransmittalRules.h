#pragma once
// The hospital's grouping of claims by case type at the sites that stage
// transmittals by case type (ZORB, YUF), as conditions on a claim header
// aliased A (Medicare.tbMedPatient). The transmittal procedures and the
// Transmittal Report window's lookups state it here once.
//
//   an operation     the claim has an operating-room record, or an
//                    operating-room charge of a centavo or more
//   no package       its computation names no package ('1', or none)
//   member type 5    the one membership type the hospitals group apart
//
//   group 1 (medical)    no operating-room record and a charge of 0.00
//                        (a claim without charges is in neither group)
//   group 2 (surgical)   an operation, except member type 5 without package
//   group 3              an operation of member type 5 without package
#include "platform/components/PackageKey.h"
#include "platform/db/Dialect.h"

#include <QString>

namespace cd::transmittal_rules {

inline QString orRecord()
{
    return QStringLiteral("EXISTS (SELECT 1 FROM Station.tbORMasterFile o WHERE o.IdNum = A.IDNum)");
}

inline QString orCharge(const QString &comparison)
{
    return QStringLiteral("EXISTS (SELECT 1 FROM Medicare.tbMedClaim c WHERE c.IDNum = A.IDNum AND %1 %2)")
        .arg(db::centavos(QStringLiteral("c.ActualOR")), comparison);
}

inline QString operation()
{
    return QStringLiteral("(%1 OR %2)").arg(orRecord(), orCharge(QStringLiteral("> 0")));
}

// The package ID of the claim's computation (NULL when it has none).
inline QString package()
{
    return QStringLiteral("(SELECT d.PackageID FROM Medicare.tbMedActual d WHERE d.IDNum = A.IDNum)");
}

inline QString caseTypeGroup(const QString &code)
{
    if (code.trimmed() == QLatin1String("1"))
        return QStringLiteral("(NOT %1 AND %2)").arg(orRecord(), orCharge(QStringLiteral("= 0")));
    if (code.trimmed() == QLatin1String("2"))
        return QStringLiteral("(%1 AND (A.MemberType <> '5' OR (%2 AND A.MemberType = '5')))")
            .arg(operation(), packages::someIn(package()));
    return QStringLiteral("(%1 AND %2 AND A.MemberType = '5')").arg(operation(), packages::noneIn(package()));
}

// The number a claim carries in a number column of its header (TransmittalNum,
// RefiledNum), as every list, lookup and writer reads it: blanks around it
// aside, none read as empty. Older and imported records keep some numbers
// with a blank after them; a batch is one number however it is stored.
inline QString carriedNumber(const QString &column)
{
    return QStringLiteral("TRIM(COALESCE(%1, ''))").arg(column);
}

// Transmittal numbers in order: whole numbers as numbers, other texts
// after them as texts.
inline bool numberBefore(const QString &a, const QString &b)
{
    bool okA = false, okB = false;
    const qint64 na = a.toLongLong(&okA);
    const qint64 nb = b.toLongLong(&okB);
    if (okA && okB)
        return na < nb;
    if (okA != okB)
        return okA;
    return a < b;
}

} // namespace cd::transmittal_rules
