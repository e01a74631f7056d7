// What the in-house components give the administration windows: the
// claim record's hospital identity, the build files' item lists, and the
// code search's company accounts.
#include "admin/BuildFileClassification.h"
#include "platform/components/BuildFiles.h"
#include "platform/components/ClaimRecord.h"
#include "platform/components/CodeSearch.h"
#include "platform/db/DbError.h"
#include "tests/support/TestDatabase.h"

#include <gtest/gtest.h>

using namespace cd;

class AdministrationComponents : public test::EngineTest {
protected:
    // The lambda spells out its reference return type, since a deduced one would drop the
    // reference and ask for a copy. It captures the fixture, so no component may use it after the
    // test ends.
    ConnectionSource source()
    {
        return [this]() -> db::Database & { return db(); };
    }
};

TEST_P(AdministrationComponents, HospitalIsTheStoredIdentityUntilSet)
{
    db().execute("INSERT INTO Patient_Data.tbHospitalInfo (Company, Address1, ClientName, AccreditationNo, Beds, "
                 "Category, Street, Municipality, Province, ZipCode) VALUES ('ST. LUKE''S', 'MAIN ST.', 'DEMO', "
                 "'H01', '150', '2', '12 MAIN ST.', 'CALAUAN', 'LAGUNA', '4012')");
    // Company is read as HospitalName and Address1 as Address; Street is a column of its own.
    ClaimRecord claim;
    ASSERT_TRUE(claim.InitConnection(source()));
    EXPECT_EQ(claim.Hospital.HospitalName, "ST. LUKE'S");
    EXPECT_EQ(claim.Hospital.Address, "MAIN ST.");
    EXPECT_EQ(claim.Hospital.AccreditationNo, "H01");
    EXPECT_EQ(claim.Hospital.Beds, "150");
    EXPECT_EQ(claim.Hospital.Category, "2");
    EXPECT_EQ(claim.Hospital.Street, "12 MAIN ST.");
    EXPECT_EQ(claim.Hospital.ZipCode, "4012");
    claim.Hospital.HospitalName = "NEW NAME";
    // The row changes after the name was set, so a record that read the table again on each access
    // would show CHANGED.
    db().execute("UPDATE Patient_Data.tbHospitalInfo SET Company = 'CHANGED'");
    EXPECT_EQ(claim.Hospital.HospitalName, "NEW NAME") << "the value set in the run";

    ClaimRecord none;
    db().execute("DELETE FROM Patient_Data.tbHospitalInfo");
    // An empty table is no failure to connect: the record opens and its hospital name is simply
    // empty.
    ASSERT_TRUE(none.InitConnection(source()));
    EXPECT_TRUE(none.Hospital.HospitalName.isEmpty());
}

TEST_P(AdministrationComponents, ItemListsSearchAndClassify)
{
    // LB1 starts with three nulls, so whatever it holds later was written by the clicks below. LB3
    // has a percent sign in its description for the wildcard searches.
    db().execute("INSERT INTO Build_File.tbcoChargeItem (ListName, ItemID, Description, Classification, MedType, "
                 "Category) VALUES ('Laboratory', 'LB2', 'URINALYSIS', 'M', '3', 'A'), "
                 "('Laboratory', 'LB1', 'CBC', NULL, NULL, NULL), ('Xray', 'XR1', 'CHEST PA', 'N', '3', 'A'), "
                 "('Laboratory', 'LB3', '100% PURE', NULL, NULL, NULL)");
    BuildFiles files;
    ASSERT_TRUE(files.InitConnection(source()));
    db::Recordset all = files.Laboratory.Search("");
    ASSERT_EQ(all.recordCount(), 3);
    EXPECT_EQ(all.fieldCount(), 13);
    // "100% PURE" sorts before CBC and URINALYSIS, so LB3 comes first although its code is the
    // last.
    EXPECT_EQ(all.text(0), "LB3") << "by description";
    EXPECT_EQ(files.Laboratory.Search("uri").recordCount(), 1);
    EXPECT_EQ(files.Laboratory.Search("LB").recordCount(), 3) << "codes too";
    // One description does contain a percent sign, yet this finds nothing while "100%" finds it:
    // the text is matched from the start of a field, with the sign taken literally.
    EXPECT_EQ(files.Laboratory.Search("%").recordCount(), 0) << "a typed % is no wildcard";
    EXPECT_EQ(files.Laboratory.Search("100%").recordCount(), 1);
    EXPECT_EQ(files.Laboratory.Search("' OR '1'='1").recordCount(), 0);
    EXPECT_EQ(files.Xray.Search("").recordCount(), 1) << "each list its own";

    // As the classification window's click writes it: measured by the item
    // as its list showed it.
    const auto classify = [&](const char *item, const char *code) {
        // The tab's position is looked up by list name, so a change in the order of the tabs does
        // not break the test.
        int laboratory = 0;
        while (buildfiles::tabs().at(size_t(laboratory)).list != u"Laboratory")
            ++laboratory;
        // A new mark for each click, because the click before it changed the row. The item is
        // noted before the update, which runs inside the mark's save.
        RecordMark mark = RecordMark::ofRecord();
        mark.note(db(), buildfiles::itemPart(laboratory, QString::fromLatin1(item)));
        mark.save(db(), [&] { files.Laboratory.UpdateMed(item, code); });
    };
    // Three clicks on one item must add up: together they leave M, 1 and B, so none may wipe what
    // another wrote.
    classify("LB1", "1");
    classify("LB1", "B");
    classify("LB1", "");
    db::Recordset lb1 = db().query("SELECT * FROM Build_File.tbcoChargeItem WHERE ItemID = 'LB1'");
    EXPECT_EQ(lb1.text("Classification") + lb1.text("MedType") + lb1.text("Category"), "M1B");
    db::Recordset marks = files.Laboratory.Search("CBC");
    // The five columns are joined, so this shows that three of them are marked but not which ones.
    EXPECT_EQ(marks.text("M") + marks.text("NM") + marks.text("RB") + marks.text("B") + marks.text("D"), "XXX");
    EXPECT_THROW(classify("XR1", "1"), db::DbError) << "another list's item";
    EXPECT_THROW(classify("LB1", "E"), db::DbError);
    // An unknown list name gives a null pointer, which a caller has to test before use.
    EXPECT_NE(files.list("Others"), nullptr);
    EXPECT_EQ(files.list("Pharmacy"), nullptr);
}

TEST_P(AdministrationComponents, CompanyAccountsFoundTypedOrPicked)
{
    db().execute("INSERT INTO Patient_Data.tbCompany (AccountNum, Company) VALUES ('PHIC', 'PHILHEALTH'), "
                 "('PHIC-2', 'PHILHEALTH REGION 4'), ('ACME', 'ACME FOODS'), ('GSIS', 'O''HARA AND SONS')");
    CodeSearch codes;
    codes.Connection = source();
    std::vector<CodeSearch::PickRequest> asked;
    // No value stands for a picker closed without a choice. The picker holds this by reference, so
    // setting it steers the next search.
    std::optional<QString> answer;
    codes.Picker = [&](const CodeSearch::PickRequest &r) {
        asked.push_back(r);
        return answer;
    };
    // PHIC also begins PHIC-2, but a whole account number, trimmed of blanks, wins without asking.
    EXPECT_TRUE(codes.SearchListing(" PHIC ", CodeSearch::CompanyAccounts)) << "a number typed whole";
    EXPECT_EQ(codes.CompanyRecord.AccountNumber, "PHIC");
    EXPECT_EQ(codes.CompanyRecord.CompanyName, "PHILHEALTH");
    EXPECT_TRUE(asked.empty());
    EXPECT_TRUE(codes.SearchListing("acme", 3)) << "one match by name";
    EXPECT_EQ(codes.CompanyRecord.AccountNumber, "ACME");
    EXPECT_TRUE(codes.SearchListing("o'hara", 3));
    EXPECT_EQ(codes.CompanyRecord.AccountNumber, "GSIS");

    answer = QStringLiteral("PHIC-2");
    // The text is the full name of one company and the start of another's; unlike a whole number,
    // a whole name does not win by itself.
    EXPECT_TRUE(codes.SearchListing("PHILHEALTH", 3)) << "several go to the picker";
    // A count of one also shows that the three searches before this never asked.
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].criteria, "PHILHEALTH");
    EXPECT_EQ(codes.CompanyRecord.CompanyName, "PHILHEALTH REGION 4");
    EXPECT_TRUE(codes.SearchListing("", 3)) << "an empty text lists them all";
    EXPECT_EQ(asked.back().criteria, "");

    answer.reset();
    EXPECT_FALSE(codes.SearchListing("", 3)) << "closed without a choice";
    EXPECT_FALSE(codes.SearchListing("NOTHING", 3));
    EXPECT_FALSE(codes.SearchListing("' OR '1'='1", 3));
    EXPECT_EQ(codes.CompanyRecord.AccountNumber, "PHIC-2") << "unchanged by a search that failed";
    // A kind of search that is not supported throws, while a search that finds nothing returns
    // false.
    EXPECT_THROW(codes.SearchListing("PHIC", 1), db::DbError);
}

CLAIMSDESK_ON_BOTH_ENGINES(AdministrationComponents);
