#pragma once
// The attending doctor's accreditation on Claim Form 1: whether the doctor's
// validity period with the insurer covers the patient's admission and how
// near its end is, decided from the facts the check gathers.
#include "platform/prompt/Prompt.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <optional>

namespace cd::entry {

struct AccreditationFacts {
    QString doctorCode;   // as in the doctor code box
    QString doctorName;   // as in the name box
    QDateTime admission;  // invalid: the admission or visit was not found
    QString validFrom;    // V: the stored text, "" when none
    QString expiry;       // E: the stored text, "" when none
    QDate today;          // the workstation's date
    QString daysToPrompt; // W as read, "" when the hospital has no row
};

// What the check does: the message (none when empty) with its style and
// title (none: the program's), the save button's state (unchanged when
// none), and whether the doctor is taken out of the boxes.
struct AccreditationVerdict {
    QString message;
    ui::MsgStyle style;
    std::optional<QString> title;
    std::optional<bool> saveEnabled;
    bool clearDoctor = false;
    bool operator==(const AccreditationVerdict &) const = default;
};

// The decision once the admission date was found usable: a doctor without
// a validity period, a period of 1/1/1900 or one that is no date, an
// admission outside the period (its ends included, the admission with its
// time of day against the dates at midnight), an accreditation expired
// before today, one expiring within W days (a reminder, the save allowed),
// or a valid one.
AccreditationVerdict accreditationVerdict(const AccreditationFacts &facts);

// The message of an admission date that is not set: the check stops there.
inline const QString kInvalidAdmissionDate =
    QStringLiteral("Invalid Admission Date! Please contact EDP personnel for assistance.");

} // namespace cd::entry
