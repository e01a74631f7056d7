// The role tags of a claim's doctors as one rule: what a tag names, and the
// physician's role of every tag that names none.
#include "platform/components/DoctorRoles.h"

#include <gtest/gtest.h>

using namespace cd::doctors;

TEST(DoctorRoles, ATagNamesItsRoleAndNumberAnyOtherAPhysician)
{
    const struct {
        const char *tag;
        bool names;     // the tag names a role
        Role role;      // the role the claim forms give it
        int number;
    } cases[] = {
        {"P", true, Role::Physician, 1},          {"S", true, Role::Surgeon, 1},
        {"C", true, Role::Cardiologist, 1},       {"A", true, Role::Anesthesiologist, 1},
        {"P2", true, Role::Physician, 2},         {"S3", true, Role::Surgeon, 3},
        {"C4", true, Role::Cardiologist, 4},      {"A5", true, Role::Anesthesiologist, 5},
        // The readers' tags, none, and tags that only begin like a role's.
        {"RT", false, Role::Physician, 0},        {"ECG", false, Role::Physician, 0},
        {"RR", false, Role::Physician, 0},        {"ROD", false, Role::Physician, 0},
        {"2D", false, Role::Physician, 0},        {"PR", false, Role::Physician, 0},
        {"", false, Role::Physician, 0},          {"SX", false, Role::Physician, 0},
        {"S1", false, Role::Physician, 0},        {"S02", false, Role::Physician, 0},
        {"A-2", false, Role::Physician, 0},       {"s", false, Role::Physician, 0},
        {"S ", false, Role::Physician, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.tag);
        const auto read = readRoleTag(QString::fromLatin1(c.tag));
        EXPECT_EQ(read.has_value(), c.names);
        if (read) {
            EXPECT_EQ(read->role, c.role);
            EXPECT_EQ(read->number, c.number);
        }
        EXPECT_EQ(roleOfTag(QString::fromLatin1(c.tag)), c.role);
    }
    EXPECT_EQ(roleName(Role::Physician), QStringLiteral("Physician"));
    EXPECT_EQ(roleName(Role::Anesthesiologist), QStringLiteral("Anesthesiologist"));
}

// A list of the claim's doctors names the first physician its attending
// physician, every other doctor by the role its tag names, a physician's
// for a tag that names none: never "Other".
TEST(DoctorRoles, AListNamesEachDoctorsRoleByItsTag)
{
    const struct {
        const char *tag, *name;
    } cases[] = {
        {"P", "Attending physician"}, {"P2", "Physician"},      {"P3", "Physician"},
        {"S", "Surgeon"},             {"S2", "Surgeon"},        {"C", "Cardiologist"},
        {"C3", "Cardiologist"},       {"A", "Anesthesiologist"}, {"A2", "Anesthesiologist"},
        {"RT", "Physician"},          {"ECG", "Physician"},     {"", "Physician"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(listedRoleName(QString::fromLatin1(c.tag)), QString::fromLatin1(c.name)) << c.tag;
}

// A slot of the claim form and the role and number that place a doctor there
// answer each other, so the slot a save writes carries the role its doctor
// is read back by.
TEST(DoctorRoles, ASlotAndTheRoleThatFillsItAnswerEachOther)
{
    for (int number = 1; number <= 5; ++number) {
        for (Role role : {Role::Physician, Role::Surgeon, Role::Cardiologist, Role::Anesthesiologist}) {
            const int slot = claimFormSlot(role, number);
            EXPECT_EQ(roleOfSlot(slot), role) << slot;
            const QString tag = number == 1 ? roleLetter(role) : roleLetter(role) + QString::number(number);
            const auto read = readRoleTag(tag);
            ASSERT_TRUE(read.has_value()) << tag.toStdString();
            EXPECT_EQ(claimFormSlot(read->role, read->number), slot) << tag.toStdString();
        }
    }
    EXPECT_EQ(claimFormSlot(Role::Physician, 3), 9);
    EXPECT_EQ(claimFormSlot(Role::Cardiologist, 4), 15);
}
