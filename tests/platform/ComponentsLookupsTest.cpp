// The in-house look-up components on both engines: a zip code and its
// province, the ICD code search's check and search, what the member,
// employer, zip code and doctor lists hand the picker, and the eClaims
// client, which cannot reach the insurer.
#include "platform/components/DoctorList.h"
#include "platform/components/EClaimsClient.h"
#include "platform/components/EmployerList.h"
#include "platform/components/IcdCodeSearch.h"
#include "platform/components/MemberList.h"
#include "platform/components/ZipCodeComponent.h"
#include "platform/components/ZipCodeList.h"
#include "platform/db/DbError.h"
#include "tests/support/TestDatabase.h"

#include <gtest/gtest.h>

using namespace cd;

namespace {

class LookupComponents : public test::EngineTest {
protected:
    ConnectionSource source()
    {
        return [this]() -> db::Database & { return db(); };
    }
    // A picker that keeps what it was asked and answers as scripted.
    ListPicker recording(std::optional<QString> answer)
    {
        return [this, answer](const PickRequest &r) {
            asked.push_back(r);
            return answer;
        };
    }
    std::vector<PickRequest> asked;
};

TEST_P(LookupComponents, AZipCodeFindsItsTownAndProvince)
{
    db().execute(QStringLiteral("INSERT INTO Patient_Data.tbZipCode (ZipCode, Town, Province) VALUES "
                                "('4030', 'Los Baños', 'Laguna'), ('4217', 'Lipa', 'Batangas')"));
    ZipCodeComponent zip;
    ASSERT_TRUE(zip.InitConnection(source()));
    ASSERT_TRUE(zip.FindZip(QStringLiteral(" 4030 ")));
    EXPECT_EQ(zip.Town, QStringLiteral("Los Baños"));
    EXPECT_EQ(zip.Province, QStringLiteral("Laguna"));
    // A zip code it does not know leaves nothing of the one before.
    for (const char *unknown : {"4031", "", "4030'; DELETE FROM Patient_Data.tbZipCode; --"}) {
        EXPECT_FALSE(zip.FindZip(QString::fromUtf8(unknown))) << unknown;
        EXPECT_TRUE(zip.Province.isEmpty() && zip.Town.isEmpty() && zip.ZipCode.isEmpty()) << unknown;
    }
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM Patient_Data.tbZipCode")).toInt(), 2);
}

TEST_P(LookupComponents, TheIcdSearchChecksACodeOrLetsTheClerkChooseOne)
{
    db().execute(QStringLiteral("INSERT INTO Medicare.tbMed_MedicalCaseRates (ICDCode, Description, PackageID) VALUES "
                                "('A90', 'Dengue fever', '12'), ('A90', 'Dengue fever', '13'), "
                                "('J18.9', 'Pneumonia, unspecified', '20')"));
    IcdCodeSearch icd;
    const QString kind = QStringLiteral("Diagnosis");

    // A code typed in any case and with blanks around it is the stored one.
    ASSERT_TRUE(icd.ValidateICDCode(QStringLiteral(" j18.9 "), kind, db()));
    EXPECT_EQ(icd.clsICD.ICDCode, QStringLiteral("J18.9"));
    EXPECT_EQ(icd.clsICD.Description, QStringLiteral("Pneumonia, unspecified"));
    // A code it does not hold answers false and leaves the last one found.
    EXPECT_FALSE(icd.ValidateICDCode(QStringLiteral("Z99"), kind, db()));
    EXPECT_EQ(icd.clsICD.ICDCode, QStringLiteral("J18.9"));

    // An empty code is a search: without a picker nothing is chosen.
    EXPECT_FALSE(icd.ValidateICDCode(QString(), kind, db()));
    icd.Picker = recording(QStringLiteral("A90"));
    ASSERT_TRUE(icd.ValidateICDCode(QString(), kind, db()));
    EXPECT_EQ(icd.clsICD.Description, QStringLiteral("Dengue fever"));
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].caption, QStringLiteral("ICD-10 Codes"));
    EXPECT_TRUE(asked[0].query.contains(QStringLiteral("##")));
    icd.Picker = recording(std::nullopt);
    EXPECT_FALSE(icd.ValidateICDCode(QString(), kind, db()));
    EXPECT_EQ(icd.clsICD.ICDCode, QStringLiteral("A90"));

    EXPECT_THROW(icd.ValidateICDCode(QStringLiteral("A90"), QStringLiteral("Procedure"), db()), db::DbError);
}

TEST_P(LookupComponents, TheListsHandThePickerTheirTitleAndFilter)
{
    ZipCodeList zips;
    MemberList members;
    EmployerList employers;
    DoctorList doctors;
    ASSERT_TRUE(zips.InitConnection(source()) && members.InitConnection(source()) &&
                employers.InitConnection(source()) && doctors.InitConnection(source()));

    // Without a picker the lists choose nothing.
    EXPECT_EQ(zips.ShowList(QStringLiteral("40")), QString());
    EXPECT_EQ(members.ShowList(QString(), QStringLiteral("1")), QString());
    EXPECT_EQ(employers.ShowList(), QString());
    EXPECT_EQ(doctors.ShowList(QString()), QString());

    zips.Picker = recording(QStringLiteral(" 4030 "));
    members.Picker = recording(QStringLiteral("190501234567"));
    employers.Picker = recording(std::nullopt);
    doctors.Picker = recording(QStringLiteral("D01"));
    EXPECT_EQ(zips.ShowList(QStringLiteral(" 40 ")), QStringLiteral("4030"));
    EXPECT_EQ(members.ShowList(QStringLiteral("DELA"), QStringLiteral(" 2 ")), QStringLiteral("190501234567"));
    EXPECT_EQ(employers.ShowList(), QString());
    EXPECT_EQ(doctors.ShowList(QStringLiteral("CRU")), QStringLiteral("D01"));
    ASSERT_EQ(asked.size(), 4u);
    EXPECT_EQ(asked[0].caption, QStringLiteral("Zip Codes"));
    EXPECT_EQ(asked[0].criteria, QStringLiteral("40"));
    EXPECT_EQ(asked[1].caption, QStringLiteral("Members"));
    EXPECT_EQ(asked[1].criteria, QStringLiteral("DELA"));
    EXPECT_EQ(asked[1].query, QStringLiteral("Medicare..Medic_ListMembers '##', '2'"));
    EXPECT_EQ(asked[2].caption, QStringLiteral("Employers"));
    EXPECT_EQ(asked[3].caption, QStringLiteral("Doctors"));
    EXPECT_EQ(asked[3].criteria, QStringLiteral("CRU"));

    // Only a whole number goes into the member list's statement as the type.
    asked.clear();
    for (const char *type : {"", "0", "x", "1', 'x"})
        members.ShowList(QString(), QString::fromLatin1(type));
    for (const PickRequest &r : asked)
        EXPECT_EQ(r.query, QStringLiteral("Medicare..Medic_ListMembers '##', ''"));
}

TEST_P(LookupComponents, AListNotConnectedRefuses)
{
    ZipCodeList zips;
    zips.Picker = recording(QStringLiteral("4030"));
    EXPECT_THROW(zips.ShowList(QString()), db::DbError);
    EXPECT_TRUE(asked.empty());
}

CLAIMSDESK_ON_BOTH_ENGINES(LookupComponents);

TEST(EClaimsClientTest, CannotReachTheInsurer)
{
    EClaimsClient client;
    EClaimsCheck check;
    check.MemberPIN = QStringLiteral("190501234567");
    try {
        client.TrackingNumber(check);
        FAIL() << "a tracking number came back";
    } catch (const EClaimsError &e) {
        EXPECT_EQ(e.text(), QStringLiteral("The insurer's online service is not reachable."));
    }
}

} // namespace
