#pragma once
// The for-transmittal window's data: its inputs, the lists of claims ready
// for a transmittal, the status of each listed claim against the caller's
// staging list, the search, and the period's checks.
#include "transmittal/Lists.h"
#include "transmittal/TransmittalTarget.h"

#include <QDate>
#include <QString>
#include <optional>
#include <vector>

namespace cd::transmittal {

// The inputs the Transmittal Report window sets; kept until set again.
struct ForTransmittalInputs {
    QString MemberType;    // membership type code (sites that stage by membership type)
    QString MemberSubType; // E, P, S, I or empty
    QString CaseType;      // case-type group code (ZORB, YUF)
    QString CaseTypeName;
    bool Refiled = false;
    int PatientType = 0;   // the caller's gTransType
    bool isHemo = false;
    bool isVoluntary = false;
    TransmittalTarget *Transmittal = nullptr;
};

// The claims ready for a transmittal of the group, by site and refiled flag.
Call readyClaims(const QString &site, const ForTransmittalInputs &in);
// The same discharged in the period (KSV lists without a period).
Call readyClaimsOfPeriod(const QString &site, const ForTransmittalInputs &in, const QDate &from, const QDate &to);

// The status of a listed claim: its hidden column's text and its picture.
enum class PickStatus { NotPicked = 0, Picked = 1, Staged = 2 };
// Each listed claim's status: staged when the caller's staging list holds
// it (trimmed numbers compared), else not picked.
std::vector<PickStatus> compareWithStaged(const std::vector<QString> &listed, const std::vector<QString> &staged);

// The first of the texts that begins with the search text (exact case),
// counted from 0; none for no match. An empty search text matches the first.
std::optional<int> findByBeginning(const std::vector<QString> &texts, const QString &search);

inline const QString kAlreadySelected = QStringLiteral("Patient already selected!");
inline const QString kPeriodTitle = QStringLiteral("NOTIFICATION");
inline const QString kEndBeforeStart =
    QStringLiteral("Invalid Date! End period must be higher or equal the start period.");
inline const QString kStartAfterEnd =
    QStringLiteral("Invalid Date, Start period must be lower or equal the end period.");

} // namespace cd::transmittal
