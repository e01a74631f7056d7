/*
 * Converts between role tags, role and number pairs, and claim form slots. readRoleTag does the
 * parsing for roleOfTag, placeOfTag and listedRoleName, which each choose what a tag of no role
 * gives. The numeric values of Role index the letters "PSCA" and enter the slot arithmetic, so the
 * enum and that text must keep the same order.
 */
#include "platform/components/DoctorRoles.h"

#include "platform/db/Dialect.h"

#include <climits>

namespace cd::doctors {

std::optional<RoleTag> readRoleTag(const QString &tag)
{
    static const QString letters = QStringLiteral("PSCA");
    if (tag.isEmpty())
        return std::nullopt;
    const qsizetype letter = letters.indexOf(tag.at(0));
    if (letter < 0)
        return std::nullopt;
    const Role role = static_cast<Role>(letter);
    if (tag.size() == 1)
        return RoleTag{role, 1};
    bool read = false;
    const int number = tag.mid(1).toInt(&read);
    // Comparing with the number's own text refuses spellings toInt accepts: "S02" reads as 2, but
    // "2" is not "02".
    if (!read || number < 2 || tag.mid(1) != QString::number(number))
        return std::nullopt;
    return RoleTag{role, number};
}

Role roleOfTag(const QString &tag)
{
    const auto read = readRoleTag(tag);
    return read ? read->role : Role::Physician;
}

QString roleTag(Role role, int number)
{
    return number > 1 ? roleLetter(role) + QString::number(number) : roleLetter(role);
}

std::pair<int, int> placeOfTag(const QString &tag)
{
    const auto read = readRoleTag(tag);
    // The greatest values sort a tag of no role after every readable one.
    return read ? std::pair{read->number, static_cast<int>(read->role)} : std::pair{INT_MAX, INT_MAX};
}

int claimFormSlot(Role role, int number)
{
    // Surgeon 2 has slot 4 * 2 - 3 + 1 = 6; roleOfSlot turns 6 back into (6 - 1) % 4 = 1, Surgeon.
    return 4 * number - 3 + static_cast<int>(role);
}

Role roleOfSlot(int slot)
{
    return static_cast<Role>((slot - 1) % 4);
}

QString roleLetter(Role role)
{
    return QString(QLatin1Char("PSCA"[static_cast<int>(role)]));
}

QString roleName(Role role)
{
    switch (role) {
    case Role::Surgeon:
        return QStringLiteral("Surgeon");
    case Role::Cardiologist:
        return QStringLiteral("Cardiologist");
    case Role::Anesthesiologist:
        return QStringLiteral("Anesthesiologist");
    case Role::Physician:
        break;
    }
    return QStringLiteral("Physician");
}

QString listedRoleName(const QString &tag)
{
    const auto read = readRoleTag(tag);
    if (read && read->role == Role::Physician && read->number == 1)
        return QStringLiteral("Attending physician");
    return roleName(roleOfTag(tag));
}

QString hasFeeCondition(const QString &actualFee)
{
    return db::centavos(QStringLiteral("COALESCE(%1, 0)").arg(actualFee)) + QStringLiteral(" <> 0");
}

} // namespace cd::doctors
