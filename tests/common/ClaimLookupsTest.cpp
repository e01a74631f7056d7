/*
 * Checks the lookups that answer one question about a claim: its package, multipliers, user,
 * header flags, member data and relationship. The tests write the rows they need and compare the
 * answers for a filled column, a null one and a claim without a row. Some lookups also leave their
 * answer in globals(). GetClaimUserID overwrites its global even when it finds nothing, while
 * LoadHospitalClaimFlag and LoadRelationship then keep the earlier value, so the order of calls
 * inside a test matters.
 */
#include "common/ClaimLookups.h"
#include "common/Globals.h"
#include "platform/db/DbError.h"
#include "tests/common/SharedFixtures.h"
#include "tests/support/ProgramTest.h"

#include <gtest/gtest.h>

using namespace cd;
using namespace cd::mdlMembers;
using cd::test::at;

class ClaimLookups : public test::ProgramTest {
protected:
    // Writes one computation row for a claim. A user or ptb that is left out is stored as NULL,
    // which is not the same input as an empty text; the hospital claim test needs both.
    void actual(const QString &idNum, const QVariant &pkg, const QVariant &pkg2, const QVariant &m1, const QVariant &m2,
                const QVariant &user = {}, const QVariant &ptb = {})
    {
        db().execute(QStringLiteral("INSERT INTO Medicare.tbMedActual (IDNum, PackageID, PackageIDSecondary, "
                                    "FirstMultiplier, SecondMultiplier, UserID, isPTB) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                     {idNum, pkg, pkg2, m1, m2, user, ptb});
    }
};

TEST_P(ClaimLookups, DefaultsWithoutAComputationAndWithNulls)
{
    actual("NULLS", QVariant(), QVariant(), QVariant(), QVariant());
    actual("ZEROS", "0", "", 0, 0);
    // NONE has no row at all, NULLS a row of nulls, and ZEROS zeros and an empty secondary code.
    // All three must end at 1, since zero counts as not set.
    for (const char *key : {"NONE", "NULLS", "ZEROS"}) {
        const QString k = QString::fromLatin1(key);
        EXPECT_EQ(GetPackageID(db(), k), 1) << key;
        EXPECT_EQ(GetSecondaryPackageID(db(), k), 1) << key;
        EXPECT_EQ(GetFirstMultiplier(db(), k), 1) << key;
        EXPECT_EQ(GetSecondMultiplier(db(), k), 1) << key;
        EXPECT_FALSE(HasPackage(db(), k)) << key;
        EXPECT_EQ(GetMemberType(db(), k), 1) << key;
    }
    // Without a computation the name is empty. The text NONE is kept for a claim that has a
    // package code for which no name is found.
    EXPECT_EQ(GetPackageName(db(), "NONE"), QString());
    EXPECT_EQ(GetClaimUserID(db(), "NONE"), QString());
    // True means that the answer still has to be asked for, not that the claim is a hospital
    // claim.
    EXPECT_TRUE(LoadHospitalClaimFlag(db(), "NONE"));
    EXPECT_FALSE(IsCashMeds(db(), "NONE"));
    EXPECT_FALSE(IsForm2Printed(db(), "NONE"));
    EXPECT_EQ(GetTrackingNumber(db(), "NONE"), QString());
    EXPECT_FALSE(IsTransmitted(db(), "NONE"));
    EXPECT_FALSE(HasForm1(db(), "NONE"));
    EXPECT_EQ(GetMemberNumber(db(), "NONE"), QString());
    EXPECT_FALSE(IsMemberCategory(db(), "NONE"));
    EXPECT_FALSE(IsNonCompensableDistributed(db(), "NONE"));
}

TEST_P(ClaimLookups, NullColumnsOfRowsThatExist)
{
    actual("N", "25", "1", 1, 1);
    db().execute(QStringLiteral("INSERT INTO Medicare.tbMedPackage (PackageID, Package) VALUES ('25', NULL)"));
    db().execute(QStringLiteral("INSERT INTO Medicare.tbMedPatient (IDNum) VALUES ('N')"));
    db().execute(QStringLiteral("INSERT INTO Medicare.tbMedForm1 (IDNum) VALUES ('N')"));
    // Keys 9 and 8 end in a digit, so the member lookup goes to tbPatient, where these rows are.
    db().execute(QStringLiteral("INSERT INTO Patient_Data.tbPatient (IDNum, Kelmundo) VALUES ('9', NULL)"));
    db().execute(QStringLiteral("INSERT INTO Medicare.tbAdmPHICtable (PHICCode, Member) VALUES ('Q', NULL)"));
    db().execute(QStringLiteral("INSERT INTO Patient_Data.tbPatient (IDNum, Kelmundo) VALUES ('8', 'Q')"));
    // isDistribute is left out while the other two columns match a row that would count, so the
    // answer rests on that column alone.
    db().execute(QStringLiteral("INSERT INTO Medicare.Medic_Compensable (IDNum, isCompensable, Position) VALUES ('N', 0, '2')"));
    db().execute(QStringLiteral("INSERT INTO Medicare.tbMedRelationship (IDNum) VALUES ('N')"));
    EXPECT_EQ(GetPackageName(db(), "N"), QStringLiteral("NONE")) << "a package without a name";
    EXPECT_EQ(GetClaimUserID(db(), "N"), QString());
    EXPECT_EQ(GetTrackingNumber(db(), "N"), QString());
    EXPECT_FALSE(IsCashMeds(db(), "N"));
    EXPECT_FALSE(IsForm2Printed(db(), "N"));
    EXPECT_FALSE(IsTransmitted(db(), "N"));
    EXPECT_TRUE(HasForm1(db(), "N"));
    EXPECT_EQ(GetMemberNumber(db(), "N"), QString());
    EXPECT_FALSE(IsMemberCategory(db(), "9")) << "no admitting type";
    EXPECT_FALSE(IsMemberCategory(db(), "8")) << "a type whose member flag is empty";
    EXPECT_FALSE(IsNonCompensableDistributed(db(), "N"));
    // A value is planted first, so the empty text afterwards proves that the global was
    // overwritten. The call returns true because a row exists, even though its relationship is
    // empty.
    globals().gRelationship = QStringLiteral("old");
    EXPECT_TRUE(LoadRelationship(db(), "N", "H"));
    EXPECT_EQ(globals().gRelationship, QString()) << "the claim's row, empty";
}

TEST_P(ClaimLookups, MultipliersAreSmallNumbers)
{
    // 40000 is above 32767, the largest signed 16-bit number. A package ID may be that large, but
    // a multiplier has to throw instead of wrapping round to another value. The second multiplier
    // is still readable from the same row.
    actual("BIG", "40000", "1", 40000, 1);
    EXPECT_EQ(GetPackageID(db(), "BIG"), 40000);
    EXPECT_THROW(GetFirstMultiplier(db(), "BIG"), db::DbError) << "out of range for a multiplier";
    EXPECT_EQ(GetSecondMultiplier(db(), "BIG"), 1);
}

TEST_P(ClaimLookups, PackagesMultipliersAndNames)
{
    db().execute(QStringLiteral("INSERT INTO Medicare.tbMedPackage (PackageID, Package) VALUES (?, ?)"), {"25", "Pneumonia"});
    actual("A", "25", "31", 2, 3, "E7");
    // Code 1 stands for no package, so HasPackage is false for B although the column is filled in.
    // It is also the default that GetPackageID gives when there is no code.
    actual("B", "1", "1", 1, 1);
    actual("C", "99", "1", 1, 1);
    actual("D", "ABC", "1", 1, 1);
    EXPECT_EQ(GetPackageID(db(), "A"), 25);
    EXPECT_EQ(GetSecondaryPackageID(db(), "A"), 31);
    EXPECT_EQ(GetFirstMultiplier(db(), "A"), 2);
    EXPECT_EQ(GetSecondMultiplier(db(), "A"), 3);
    EXPECT_TRUE(HasPackage(db(), "A"));
    EXPECT_FALSE(HasPackage(db(), "B"));
    EXPECT_EQ(GetPackageName(db(), "A"), QStringLiteral("Pneumonia"));
    EXPECT_EQ(GetPackageName(db(), "C"), QStringLiteral("NONE")) << "a code without a name";
    EXPECT_THROW(GetPackageID(db(), "D"), db::DbError) << "a code that is not a number is an error";

    // An ID with a blank around it, in the claim or in the package, names
    // the package all the same; one stored twice so names none.
    db().execute(QStringLiteral("INSERT INTO Medicare.tbMedPackage (PackageID, Package) VALUES ('45 ', 'Padded'), "
                                "('46', 'Twin'), ('46 ', 'Padded twin')"));
    // Blanks are ignored on both sides: ' 45 ' in the claim finds '45 ' in the package table, and
    // '25 ' finds '25'. For 46 the trimmed ID fits two packages, Twin and Padded twin, so neither
    // is chosen and the name is NONE.
    const std::pair<const char *, const char *> named[] = {
        {"45", "Padded"}, {" 45 ", "Padded"}, {"25 ", "Pneumonia"}, {"46", "NONE"}, {"46 ", "NONE"}};
    for (const auto &[id, name] : named) {
        // The row of the previous round has to go first, or claim P would have two computations
        // and the older one could answer.
        db().execute(QStringLiteral("DELETE FROM Medicare.tbMedActual WHERE IDNum = 'P'"));
        actual("P", QString::fromLatin1(id), "1", 1, 1);
        EXPECT_EQ(GetPackageName(db(), "P"), QString::fromLatin1(name)) << "'" << id << "'";
        // The ID does not depend on the name: '46 ' still gives 46 although its name is NONE.
        EXPECT_EQ(GetPackageID(db(), "P"), QString::fromLatin1(id).trimmed().toInt()) << "'" << id << "'";
    }
}

TEST_P(ClaimLookups, ClaimUserIsOverwrittenForEveryClaim)
{
    actual("A", "1", "1", 1, 1, "E7");
    EXPECT_EQ(GetClaimUserID(db(), "A"), QStringLiteral("E7"));
    EXPECT_EQ(globals().gClaimUserID, QStringLiteral("E7"));
    // B has no row. The global must become empty here, otherwise E7 from claim A would pass for
    // the user of B.
    EXPECT_EQ(GetClaimUserID(db(), "B"), QString());
    EXPECT_EQ(globals().gClaimUserID, QString());
}

TEST_P(ClaimLookups, HospitalClaimFlag)
{
    actual("N", "1", "1", 1, 1, {}, "N");
    actual("Y", "1", "1", 1, 1, {}, "Y");
    actual("E", "1", "1", 1, 1, {}, "");
    actual("Z", "1", "1", 1, 1, {}, QVariant());
    struct Case { const char *key; bool ask; const char *after; };
    // The order counts, because all rounds share gHospitalClaim. N sets it to N and Y to Y; the
    // last three have no answer and must leave that Y alone. Placed right after N, they would have
    // to expect N.
    const Case cases[] = {{"N", false, "N"}, {"Y", false, "Y"}, {"E", true, "Y"}, {"Z", true, "Y"}, {"NONE", true, "Y"}};
    for (const auto &c : cases) {
        EXPECT_EQ(LoadHospitalClaimFlag(db(), QString::fromLatin1(c.key)), c.ask) << c.key;
        EXPECT_EQ(globals().gHospitalClaim, QLatin1String(c.after)) << c.key << ": no answer leaves it as it was";
    }
}

TEST_P(ClaimLookups, HeaderFlagsTransmittalAndMember)
{
    // Claim 77 has both a tracking number and a transmittal date and 78 has neither, so these rows
    // do not show which of the two columns IsTransmitted goes by.
    db().execute(QStringLiteral("INSERT INTO Medicare.tbMedPatient (IDNum, isCashMeds, isForm2Printed, TrackingNumber, "
                                "TransDate) VALUES (?, ?, ?, ?, ?)"),
                 {"77", 1, 1, "TN-001", at("2024-05-01 09:00")});
    // The null flag and the zero flag must both read as false.
    db().execute(QStringLiteral("INSERT INTO Medicare.tbMedPatient (IDNum, isCashMeds, isForm2Printed) VALUES (?, NULL, 0)"),
                 {"78"});
    EXPECT_TRUE(IsCashMeds(db(), "  77 ")) << "the key is trimmed";
    EXPECT_TRUE(IsForm2Printed(db(), "77"));
    EXPECT_EQ(GetTrackingNumber(db(), "77"), QStringLiteral("TN-001"));
    EXPECT_TRUE(IsTransmitted(db(), " 77"));
    EXPECT_FALSE(IsCashMeds(db(), "78"));
    EXPECT_FALSE(IsForm2Printed(db(), "78"));
    EXPECT_FALSE(IsTransmitted(db(), "78"));

    test::form1(db(), "77", "PIN-1");
    EXPECT_TRUE(HasForm1(db(), "77"));
    EXPECT_EQ(GetMemberNumber(db(), "77"), QStringLiteral("PIN-1"));
}

TEST_P(ClaimLookups, MemberCategoryByTheAdmittingType)
{
    db().execute(QStringLiteral("INSERT INTO Medicare.tbAdmPHICtable (PHICCode, Member) VALUES ('M', 1), ('D', 0)"));
    db().execute(QStringLiteral("INSERT INTO Patient_Data.tbPatient (IDNum, Kelmundo) VALUES ('1', 'M'), ('2', 'D'), ('3', 'X')"));
    // Number 1 is also a visit, of the non-member type D. The lookup must still say member, which
    // shows that a key ending in a digit is answered from tbPatient.
    db().execute(QStringLiteral("INSERT INTO Patient_Data.tbOutPatient (IDNum, Kelmundo) VALUES ('4B', 'M'), ('1', 'D')"));
    // False has three causes here: 2 has a type that is not a member's, 3 a type missing from
    // tbAdmPHICtable, and 5 no stay at all.
    const struct { const char *key; bool member; } cases[] = {
        {"1", true}, {"2", false}, {"3", false}, {"4B", true}, {"5", false}};
    for (const auto &c : cases)
        EXPECT_EQ(IsMemberCategory(db(), QString::fromLatin1(c.key)), c.member) << c.key;
}

TEST_P(ClaimLookups, NonCompensableDistributed)
{
    // Row 1 is the one that counts. Rows 2 and 3 each differ from it in a single column, so each
    // shows one condition; row 4 differs in both Position and isDistribute.
    db().execute(QStringLiteral("INSERT INTO Medicare.Medic_Compensable (IDNum, isCompensable, Position, isDistribute) "
                                "VALUES ('1', 0, '2', 1), ('2', 0, '4', 1), ('3', 1, '2', 1), ('4', 0, '3', 0)"));
    EXPECT_TRUE(IsNonCompensableDistributed(db(), " 1 "));
    EXPECT_FALSE(IsNonCompensableDistributed(db(), "2")) << "O.R. items do not count";
    EXPECT_FALSE(IsNonCompensableDistributed(db(), "3")) << "compensable items do not count";
    EXPECT_FALSE(IsNonCompensableDistributed(db(), "4"));
}

TEST_P(ClaimLookups, RelationshipOwnRowThenAnotherAdmissionOfThePatient)
{
    db().execute(QStringLiteral("INSERT INTO Medicare.tbMedMember (MemberNumber) VALUES ('PIN-1')"));
    test::admission(db(), "10", "H1", "2023-01-10 08:00");
    test::admission(db(), "11", "H1", "2023-06-10 08:00");
    test::admission(db(), "12", "H1", "2024-02-10 08:00");
    test::admission(db(), "20", "H2", "2024-02-10 08:00");
    // Each stay has a different relationship, so the text loaded tells which stay it came from.
    db().execute(QStringLiteral("INSERT INTO Medicare.tbMedRelationship (IDNum, MemberNumber, Relationship) VALUES "
                                "('10', 'PIN-1', 'CHILD'), ('11', 'PIN-1', 'SPOUSE'), ('12', 'PIN-1', 'SELF')"));

    EXPECT_TRUE(LoadRelationship(db(), "12", "H1"));
    EXPECT_EQ(globals().gRelationship, QStringLiteral("SELF")) << "the claim's own row wins";

    test::admission(db(), "13", "H1", "2024-08-10 08:00");
    // Stay 13 has no relationship row, so the patient's other stays are searched. Of 10, 11 and 12
    // the latest admission is 12, in February 2024, which gives SELF. Blanks around both arguments
    // are ignored.
    EXPECT_TRUE(LoadRelationship(db(), " 13 ", " H1 "));
    EXPECT_EQ(globals().gRelationship, QStringLiteral("SELF")) << "the latest other admission's";

    // Stay 20 is the only one of H2 and has no relationship row, so neither step finds anything.
    EXPECT_FALSE(LoadRelationship(db(), "20", "H2"));
    EXPECT_EQ(globals().gRelationship, QStringLiteral("SELF")) << "nothing found: left as it was";

    // No hospital number is no patient's, though stays without one exist.
    test::admission(db(), "30", "", "2023-01-10 08:00");
    test::admission(db(), "31", "", "2024-01-10 08:00");
    db().execute(QStringLiteral("INSERT INTO Medicare.tbMedRelationship (IDNum, MemberNumber, Relationship) "
                                "VALUES ('30', 'PIN-1', 'PARENT')"));
    // The blank hospital number trims to an empty one, and stay 30 is stored with an empty one
    // too. Were the two matched as one patient, the call would return true and load PARENT.
    EXPECT_FALSE(LoadRelationship(db(), "31", " "));
    EXPECT_EQ(globals().gRelationship, QStringLiteral("SELF"));
}

TEST_P(ClaimLookups, MemberTypeFromTheServer)
{
    // The last argument is the member type as stored text. A 3 is returned as it is, while 0 and
    // blanks fall back to 1, the same answer as for a claim without a header.
    test::claimHeader(db(), "1", "H", "3");
    test::claimHeader(db(), "2", "H", "0");
    test::claimHeader(db(), "3", "H", "  ");
    EXPECT_EQ(GetMemberType(db(), "1"), 3);
    EXPECT_EQ(GetMemberType(db(), "2"), 1);
    EXPECT_EQ(GetMemberType(db(), "3"), 1);
}

CLAIMSDESK_ON_BOTH_ENGINES(ClaimLookups);
