#pragma once
// The role tags of a claim's doctors: "P", "S", "C" and "A" for the first
// physician, surgeon, cardiologist and anesthesiologist of the claim, the
// letter and the doctor's number for the next ones ("P2", "S3", "A5"). Any
// other tag (a reader's "RT", "ECG", "RR", "ROD", "2D", or none) names no
// role, and the claim forms count its doctor as a physician. Tags compare
// whole, with their case.
#include <QString>

#include <optional>
#include <utility>

namespace cd::doctors {

// In the order the claim forms list the doctors of one number.
enum class Role { Physician = 0, Surgeon = 1, Cardiologist = 2, Anesthesiologist = 3 };

struct RoleTag {
    Role role = Role::Physician;
    int number = 1; // 1 for the letter alone
};

// The role and number the tag names: a role's letter alone, or followed by
// a number from 2 written plainly ("S2", not "S02" or "S1"); none for any
// other tag.
std::optional<RoleTag> readRoleTag(const QString &tag);

// The role the claim forms give the doctor of a tag: the one it names, a
// physician's for any other tag.
Role roleOfTag(const QString &tag);
// The tag of doctor `number` of a role: the letter alone for the first.
QString roleTag(Role role, int number);

// A doctor's place in the claim's doctor order, from his role tag: by
// number, then by role as the claim forms list the doctors of a number
// (physician, surgeon, cardiologist, anesthesiologist: "P", "S", "C", "A",
// then "P2" ...), as the doctors' order numbers run (1 "P", 2 "S", 3 "A",
// 4 "P2" ...). A doctor whose tag names no role comes after those whose tag
// names one.
std::pair<int, int> placeOfTag(const QString &tag);

// The claim form's slot of doctor `number` of a role (the GridRow of its
// doctors): row 4n-3 for a physician, 4n-2 a surgeon, 4n-1 a cardiologist,
// 4n an anesthesiologist.
int claimFormSlot(Role role, int number);
// The role of a claim form's slot (from 1), and the letter its row stores.
Role roleOfSlot(int slot);
QString roleLetter(Role role);

// The role as the forms name it: "Physician", "Surgeon", "Cardiologist",
// "Anesthesiologist".
QString roleName(Role role);

// The role a list of the claim's doctors prints beside a doctor of the tag:
// "Attending physician" for the claim's first physician ("P"), else the
// name of the role the claim forms give the tag.
QString listedRoleName(const QString &tag);

// The condition a doctor row of the claim's computation meets when the
// doctor has a fee: its actual fee (the column or expression given) is not
// 0 to the centavo. The forms that list the doctors with a fee and the
// counts of their pages all decide by it.
QString hasFeeCondition(const QString &actualFee);

} // namespace cd::doctors
