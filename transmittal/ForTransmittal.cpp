/*
 * Chooses the stored procedure and arguments that list claims ready for a transmittal, and
 * compares listed claims with staged ones. The calls are only built here, as a name with its
 * parameters; running them is left to the caller.
 */
#include "transmittal/ForTransmittal.h"

#include "common/Sites.h"

namespace cd::transmittal {

namespace {

bool byCaseType(const QString &site)
{
    return site == QLatin1String(site::ZORB) || site == QLatin1String(site::YUF);
}

// KSV lists the claims of the member type and sub-type, refiled or not.
Call ksvClaims(const ForTransmittalInputs &in)
{
    return {QStringLiteral("Medicare..Medic_GetForTransmittal"), {in.MemberType, in.MemberSubType}};
}

QString procedure(const QString &site, bool refiled, const QString &suffix)
{
    // A refiled list by period at ZORB gives Medic_GetForRefiledTransmittalByPeriod_New; an
    // ordinary one without a period elsewhere gives Medic_GetForTransmittal.
    return QStringLiteral("Medicare..Medic_GetFor%1Transmittal%2%3")
        .arg(refiled ? QStringLiteral("Refiled") : QString(), suffix,
             byCaseType(site) ? QStringLiteral("_New") : QString());
}

} // namespace

Call readyClaims(const QString &site, const ForTransmittalInputs &in)
{
    if (site == QLatin1String(site::KSV))
        return ksvClaims(in);
    // The first argument has to fit the procedure: the _New ones take the case type, the others
    // the member type.
    return {procedure(site, in.Refiled, QString()),
            {byCaseType(site) ? in.CaseType : in.MemberType, QString::number(in.PatientType)}};
}

Call readyClaimsOfPeriod(const QString &site, const ForTransmittalInputs &in, const QDate &from, const QDate &to)
{
    if (site == QLatin1String(site::KSV))
        return ksvClaims(in);
    return {procedure(site, in.Refiled, QStringLiteral("ByPeriod")),
            {byCaseType(site) ? in.CaseType : in.MemberType, from, to}};
}

std::vector<PickStatus> compareWithStaged(const std::vector<QString> &listed, const std::vector<QString> &staged)
{
    // One status for each listed claim in the same order, so the caller can match them by row.
    // Empty staged entries are skipped, or they would mark a blank row as staged.
    std::vector<PickStatus> out;
    out.reserve(listed.size());
    for (const QString &id : listed) {
        PickStatus s = PickStatus::NotPicked;
        for (const QString &st : staged)
            if (!st.isEmpty() && st.trimmed() == id.trimmed())
                s = PickStatus::Staged;
        out.push_back(s);
    }
    return out;
}

std::optional<int> findByBeginning(const std::vector<QString> &texts, const QString &search)
{
    for (size_t i = 0; i < texts.size(); ++i)
        if (texts[i].left(search.size()) == search)
            return static_cast<int>(i);
    return std::nullopt;
}

} // namespace cd::transmittal
