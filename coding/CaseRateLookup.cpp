/*
 * Builds the SQL that lists and searches case rates, and carries a picked row into the computation
 * window. The statement functions assemble text and bound values without running them;
 * caseRateList and searchCaseRates run what they return. Listing, searching and selecting read
 * strCase through isFirstCaseRate, so they agree on which case rate is meant. selectCaseRate makes
 * its checks before its first write, so a refused pick leaves the target as it was.
 */
#include "coding/CaseRateLookup.h"

#include "platform/components/PackageKey.h"
#include "platform/fmt/Format.h"
#include "platform/num/NumError.h"
#include "platform/num/Rounding.h"
#include "procedures/CaseRatePricing.h"

#include <limits>

namespace cd::coding {

namespace {

// The conditions name the package table as A, so a statement that uses them must give it that
// alias.
QString listed(bool first)
{
    return first ? QStringLiteral("A.Status = 1 AND A.isACR = 1")
                 : QStringLiteral("A.Status = 1 AND A.isACR = 1 AND A.isAllowSecondCR = 1");
}

// The rows of one code table: the code, then as Package the code's
// description or, with packageName, the package's name. A code is listed
// with the package its ID names, blanks aside.
QString codeRows(bool first, bool icd, bool packageName = false)
{
    const QString table =
        icd ? QStringLiteral("Medicare.tbMed_MedicalCaseRates") : QStringLiteral("Medicare.tbMed_Procedures");
    const QString code = icd ? QStringLiteral("B.ICDCode") : QStringLiteral("B.RVSCode");
    // One arg call fills the places together, so a percent sign and digit inside an inserted
    // fragment are not taken for another place. The text ends inside its WHERE clause, which lets
    // a search append a further AND.
    return QStringLiteral(
               "SELECT A.PackageID AS PackageID, %1 AS Code, %2 AS Package, %3, A.canMultiple AS canMultiple "
               "FROM %4 B JOIN %5 WHERE %1 IS NOT NULL AND %6")
        .arg(code, packageName ? QStringLiteral("A.Package") : QStringLiteral("B.Description"), pricing::caseRateShares(first), table,
             packages::packageNamedBy(QStringLiteral("A"), QStringLiteral("B.PackageID")), listed(first));
}

QString bothCodeTables(bool first)
{
    // UNION ALL keeps a row for each code, even where an ICD and an RVS code lead to the same
    // package. The outer L lets a caller filter or limit the joined rows as one list. Unlike
    // codeRows, this text ends without a WHERE.
    return QStringLiteral("SELECT L.* FROM (%1 UNION ALL %2) L").arg(codeRows(first, true), codeRows(first, false));
}

} // namespace

LookupStatement caseRateListStatement(db::Database &db, const QString &strCase)
{
    return {bothCodeTables(isFirstCaseRate(strCase)) + db.sql().limit(100), {}};
}

db::Recordset caseRateList(db::Database &db, const QString &strCase)
{
    const LookupStatement s = caseRateListStatement(db, strCase);
    return db.query(s.sql, s.params);
}

LookupStatement caseRateSearchStatement(db::Database &db, const QString &strCase, SearchKind kind, const QString &text)
{
    const bool first = isFirstCaseRate(strCase);
    // The typed text is a bound value: a prefix of the field.
    const db::Params pattern = {text + u'%'};
    const QString like = QStringLiteral(" AND ");
    switch (kind) {
    case SearchKind::ICD:
        return {codeRows(first, true) + like + db.sql().ciLike(QStringLiteral("B.ICDCode"), QStringLiteral("?")),
                pattern};
    case SearchKind::RVS:
        return {codeRows(first, false, true) + like + db.sql().ciLike(QStringLiteral("B.RVSCode"), QStringLiteral("?")),
                pattern};
    // The description comes from a different table in each half, and B is out of reach outside the
    // union, so the filter goes on the outer column L.Package.
    case SearchKind::Desc:
        return {bothCodeTables(first) + QStringLiteral(" WHERE ") +
                    db.sql().ciLike(QStringLiteral("L.Package"), QStringLiteral("?")),
                pattern};
    // A package-name search leaves the switch for the statement below, which reads the package
    // table without joining a code table. That is why its Code column is an empty text.
    case SearchKind::CT:
        break;
    }
    // An ID stored more than once names no package to pick.
    return {QStringLiteral("SELECT A.PackageID AS PackageID, '' AS Code, A.Package AS Package, %1, "
                           "A.canMultiple AS canMultiple FROM Medicare.tbMedPackage A WHERE %2 AND %3")
                    .arg(pricing::caseRateShares(first), listed(first), packages::storedOnce(QStringLiteral("A"))) +
                like + db.sql().ciLike(QStringLiteral("A.Package"), QStringLiteral("?")),
            pattern};
}

db::Recordset searchCaseRates(db::Database &db, const QString &strCase, SearchKind kind, const QString &text)
{
    const LookupStatement s = caseRateSearchStatement(db, strCase, kind, text);
    return db.query(s.sql, s.params);
}

std::optional<qint16> repetitionCount(const QString &typed)
{
    const QString text = typed.isEmpty() ? QStringLiteral("1") : typed;
    try {
        // Rounding comes before the range check: 0.5 becomes 0 and is refused, while 1.5 becomes 2
        // and is accepted.
        const qint64 count = num::toInteger(fmt::leadingNumber(text));
        if (count < 1 || count > std::numeric_limits<qint16>::max())
            return std::nullopt;
        return static_cast<qint16>(count);
    } catch (const num::OverflowError &) {
        // A number too large for the conversion is treated like one above the limit, so the caller
        // has one failure to handle.
        return std::nullopt;
    }
}

SelectResult selectCaseRate(CaseRateTarget *target, const QString &strCase, const QString &strPatType,
                            const CaseRatePick &pick, const QString &repetitionTyped)
{
    SelectResult result;
    // The empty row of a list that found nothing picks nothing.
    if (pick.packageId.trimmed().isEmpty())
        return result;
    // Without a target or a known patient type the pick still counts as done: nothing is written
    // and icdRvsCode stays empty.
    result.outcome = SelectOutcome::Done;
    if (!target || (strPatType != QLatin1String("INPATIENT") && strPatType != QLatin1String("OUTPATIENT")))
        return result;

    // The count is read before any setter runs, because a refusal must leave the window untouched.
    const auto count = repetitionCount(repetitionTyped);
    if (!count) {
        result.outcome = SelectOutcome::Refused;
        result.message = QString::fromLatin1(kBadRepetition);
        return result;
    }
    const bool first = isFirstCaseRate(strCase);
    const int index = first ? 0 : 1;
    if (!first) {
        // The same case rate twice would be paid twice, whichever of its
        // codes was picked.
        const QString firstPackage = target->casePackageID(0).trimmed();
        // An ID of 1 stands for no case rate, so it cannot clash. The IDs are compared as numbers,
        // so 012 and 12 are the same package. The caption alone is not enough: it may hold a
        // code's description, which can differ between two codes of one package.
        const bool samePackage = !firstPackage.isEmpty() && firstPackage != QLatin1String("1") &&
                                 fmt::leadingNumber(firstPackage) == fmt::leadingNumber(pick.packageId);
        if (target->caseRateCaption(0) == pick.package || samePackage) {
            result.outcome = SelectOutcome::Refused;
            result.message = QString::fromLatin1(kAlreadyFirstCaseRate);
            return result;
        }
    }

    if (first)
        target->setFirstProcMultiplier(*count);
    else
        target->setSecondProcMultiplier(*count);
    target->setCaseRateCaption(index, pick.package);
    // The target expects the ID less one: a picked ID of 12 is passed as 11.
    target->ComputePackage(index, fmt::numberText(fmt::leadingNumber(pick.packageId) - 1));
    result.icdRvsCode = pick.code;
    // Only a first pick touches the second lookup button; choosing NONE as the first case rate
    // disables it.
    if (first)
        target->setSecondLookupEnabled(pick.package != QLatin1String("NONE"));
    // The row's fee is multiplied by the count, so 1500 with a count of 2 is written as 3000. This
    // must precede the total, which reads both fees back from the target: 3000 and 1200 give
    // 4,200.00.
    target->setPFText(index, fmt::numberText(fmt::leadingNumber(pick.pf) * *count));
    // The total is both fees, after a first pick as after a second.
    target->setPFTotal(fmt::formatNumber(fmt::leadingNumber(target->pfText(0)) + fmt::leadingNumber(target->pfText(1)),
                                         QStringLiteral("###,###,##0.00")));
    return result;
}

} // namespace cd::coding
