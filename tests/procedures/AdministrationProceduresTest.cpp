// The server procedures of the administration windows, on small fixtures:
// menu rights, the hospital's information, signatories, doctors' data,
// the member and employer lists, the build files and their log, and the
// claims each purge type lists.
#include "admin/BuildFileClassification.h"
#include "admin/HospitalInfo.h"
#include "admin/Signatories.h"
#include "admin/UserRights.h"
#include "common/ClaimRows.h"
#include "common/SaveTurns.h"
#include "platform/db/DbError.h"
#include "tests/support/TestDatabase.h"

#include <gtest/gtest.h>

using namespace cd;

namespace {

// Cells are read by position, because the grids' column order is part of what the tests check.
// Rows keep the order the procedure returned them in, so comparing the result with a list checks
// sorting as well as content.
QStringList column(const db::Recordset &rs, int col)
{
    QStringList out;
    for (const db::Row &row : rs.rows())
        out << db::Recordset::toText(row[col]);
    return out;
}

// The default hour puts admissions and discharges at 08:00 rather than midnight, which matters
// where a period's last day has to count in full.
QDateTime on(int y, int m, int d, int h = 8)
{
    return QDateTime(QDate(y, m, d), QTime(h, 0));
}

// Search texts that must be matched as plain characters. Quotes must not end a literal, and % and
// _ are LIKE wildcards: taken as patterns they would match rows where the tests expect none.
const char *const kSqlText[] = {"O'BRIEN", "' OR '1'='1", "'; DELETE FROM Medicare.tbMedSignatory; --", "%", "_"};

} // namespace

// Fixture shared by the cases below. It is parameterized by engine, so a body may rely only on
// what both engines return alike.
class AdministrationProcedures : public test::EngineTest {
protected:
    int count(const QString &statement, const db::Params &params = {})
    {
        return db().scalar(statement, params).toInt();
    }
    // The procedure as its window runs it: measured by the parts the window
    // notes of what it writes, read as it opens.
    db::Recordset asTheWindow(std::vector<RecordPart> parts, const QString &procedure, const db::Params &args)
    {
        // The parts have to be noted before the save starts, since they are the state the save is
        // measured against. The vector is taken by value, so the parts can be moved out of it.
        RecordMark mark = RecordMark::ofRecord();
        for (RecordPart &part : parts)
            mark.note(db(), std::move(part));
        db::Recordset out;
        // The call runs inside the save and hands its rows out through the captured recordset. A
        // DbError thrown here reaches the test, which is what the EXPECT_THROW checks on this
        // helper rely on.
        mark.save(db(), [&] { out = db().call(procedure, args); });
        return out;
    }
    // Gives the index of the first tab showing the named list, the number that
    // buildfiles::itemPart takes. Looking it up keeps the test independent of the order of the
    // tabs; a list on no tab gives -1.
    static int tabOfList(const char *list)
    {
        const auto &tabs = buildfiles::tabs();
        for (size_t i = 0; i < tabs.size(); ++i)
            if (tabs[i].list == QLatin1String(list))
                return int(i);
        return -1;
    }
};

// Covers reading rights and then writing them. The reads before the first save depend on employee
// 0801 having no granted right yet.
TEST_P(AdministrationProcedures, UserMenuListsAGroupWithTheEmployeesRights)
{
    // The second argument picks the group: empty for the menus themselves, a letter for the items
    // under one. Column 1 of the result is the menu ID and column 3 the right, as \"1\" or \"0\".
    const auto group = [this](const char *employee, const char *g, const char *level) {
        return db().call("Medicare..Medic_GetUserMenu", {employee, g, level});
    };
    const db::Recordset menus = group("0801", "", "1");
    // A fatal assertion, because the lines after it index into columns 1 and 3.
    ASSERT_EQ(menus.fieldCount(), 4);
    EXPECT_EQ(column(menus, 1).mid(0, 4), (QStringList{"1", "20", "123", "116"})) << "the menus in menu order";
    EXPECT_EQ(column(menus, 3).count("1"), 0);
    EXPECT_TRUE(column(group("0801", "C", "2"), 1).contains("167") == false);
    EXPECT_TRUE(column(group("0801", "A", "2"), 1).contains("167")) << "purging is a Data Entry item";
    EXPECT_TRUE(column(group("0801", "E", "2"), 1).contains("211")) << "the Recompute button's right";
    EXPECT_TRUE(group("0801", "Z", "2").isEmpty());
    EXPECT_EQ(db().call("Medicare..Medic_GetUserMenu", {"0801", QVariant(), "1"}).recordCount(), menus.recordCount())
        << "no group is the menus' group";

    // The rights are noted afresh at every save, so a later save is measured against what the
    // earlier one left.
    const auto save = [this](const char *employee, const char *menu, int status) {
        asTheWindow({rights::rightsPart(QString::fromLatin1(employee))}, "Medic_SaveUserRights", {employee, menu, status});
    };
    // The trailing blank is deliberate. This save and the next must land on the same row, which
    // the count of 1 below proves; kept as typed, the blank could make a second employee.
    save("0801 ", "20", 1);
    save("0801", "20", 1);
    save("0801", "123", 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM Medicare.tbMedUserSetting WHERE EmployeeID = '0801' AND MenuID = '20'"), 1)
        << "one row per employee and menu";
    const db::Recordset after = group("0801", "", "1");
    // Both columns come from the same recordset, so the position of a menu ID in column 1 is also
    // the position of its right in column 3.
    EXPECT_EQ(column(after, 3)[column(after, 1).indexOf("20")], "1");
    EXPECT_EQ(column(after, 3)[column(after, 1).indexOf("123")], "0");
    EXPECT_EQ(column(group("0802", "", "1"), 3).count("1"), 0) << "another employee's rights are apart";
    // Taking the right back must leave no row with Status 1. Menu 123 was saved as 0 above, so
    // menu 20 was the one granted.
    save("0801", "20", 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM Medicare.tbMedUserSetting WHERE EmployeeID = '0801' AND Status = 1"), 0);
    EXPECT_THROW(save("", "20", 1), db::DbError);
}

TEST_P(AdministrationProcedures, HospitalInfoSavesTheIdentityAndTheSettingsRow)
{
    // HospitalCode and ActivatePhase2 are seeded although the window does not send them, so the
    // checks below can tell an update of the row from a rewrite that loses them.
    db().execute("INSERT INTO Medicare.tbMedHospital (HospitalCode, PCF, ActivatePhase2) VALUES ('H1', 40, 1)");
    db().execute("INSERT INTO Patient_Data.tbHospitalInfo (Company, ClientName) VALUES ('OLD', 'DEMO')");
    // The arguments go by position: 0 is the company, 3 the beds, 4 the category, 5 the PCF, 10
    // and 11 the two dates and 15 the MSSD text. The bad cases further down overwrite entries by
    // these indexes.
    const db::Params args{"ST. LUKE`S", "ADDR", "ACC-1", "150", "3", 42.5, "PHIC-1", "59", "DR. A", "Director",
                          "01/15/2009", "07/01/2013", 1, 0, 1, "MSSD OIC"};
    // One procedure writes two tables, so both the settings and the identity are noted before it
    // runs.
    const auto saveInfo = [this](const db::Params &a) {
        asTheWindow({hospinfo::settingsPart(), hospinfo::identityPart()}, "Medic_UpdateHospitalInfo", a);
    };
    saveInfo(args);
    auto h = db().query("SELECT * FROM Medicare.tbMedHospital");
    EXPECT_DOUBLE_EQ(h.number("PCF"), 42.5);
    EXPECT_EQ(h.text("AccountNum"), "PHIC-1");
    EXPECT_EQ(h.text("NewBornPackageID"), "59");
    // The dates go in as MM/dd/yyyy text and come back as date-times; comparing the date alone
    // leaves the time of day out.
    EXPECT_EQ(h.dateTime("FormsImplementationDate").date(), QDate(2009, 1, 15));
    EXPECT_EQ(h.dateTime("BenefitsImplementationDate").date(), QDate(2013, 7, 1));
    EXPECT_EQ(h.integer("ActivatePhase1"), 1);
    EXPECT_EQ(h.integer("ActivatePhase1_2"), 0);
    EXPECT_EQ(h.integer("isAllowShowReportDescription"), 1);
    EXPECT_EQ(h.integer("ActivatePhase2"), 1) << "not edited here";
    EXPECT_EQ(h.text("HospitalCode"), "H1");
    EXPECT_EQ(h.text("MSSD"), "MSSD OIC");
    auto id = db().query("SELECT * FROM Patient_Data.tbHospitalInfo");
    EXPECT_EQ(id.text("Company"), "ST. LUKE`S");
    EXPECT_EQ(id.text("Beds"), "150");
    EXPECT_EQ(id.text("Category"), "3");
    EXPECT_EQ(id.text("ClientName"), "DEMO") << "the site code stays";

    // A PCF that is no number, or a date that is none, saves nothing.
    db::Params bad = args;
    // The second character is the letter O, not a zero, so the text looks like a number but does
    // not parse as one.
    bad[5] = "4O.00";
    // The company is changed along with the bad PCF so that a half-done save would show: the
    // identity must still read ST. LUKE`S afterwards.
    bad[0] = "CHANGED";
    EXPECT_THROW(saveInfo(bad), db::DbError);
    bad = args;
    bad[10] = "13/45/2009";
    EXPECT_THROW(saveInfo(bad), db::DbError);
    EXPECT_EQ(db().scalar("SELECT Company FROM Patient_Data.tbHospitalInfo").toString(), "ST. LUKE`S");
    // With the identity row gone, a save of otherwise valid arguments must fail rather than insert
    // one.
    db().execute("DELETE FROM Patient_Data.tbHospitalInfo");
    EXPECT_THROW(saveInfo(args), db::DbError) << "no identity row is made up";
}

TEST_P(AdministrationProcedures, SignatoriesAddedEditedSwitchedAndDeleted)
{
    // Adding goes straight to the procedure, with no parts noted, as there is no stored entry yet
    // to measure against.
    db().call("Medic_SignatoryAdd", {"MARIA SANTOS", "Billing Supervisor"});
    db().call("Medic_SignatoryAdd", {"JOSE REYES, MD", "Medical Director"});
    db::Recordset list = db().call("Medic_SignatoryList");
    ASSERT_EQ(list.recordCount(), 2);
    // Jose was added second but is listed first, so the list is in name order. The positions 0 and
    // 1 used below depend on that.
    EXPECT_EQ(column(list, 0), (QStringList{"JOSE REYES, MD", "MARIA SANTOS"}));
    EXPECT_EQ(column(list, 2), (QStringList{"NO", "NO"}));
    // Column 3 holds the signatory's code, kept as text because the procedures are given the
    // list's cell.
    const QString jose = column(list, 3)[0], maria = column(list, 3)[1];

    asTheWindow({signatories::entryPart(maria.toLongLong())}, "Medic_SignatoryEdit", {"MARIA C. SANTOS", "Billing Head", maria});
    // Switched on, a signatory takes the active one's place; switched off, it alone is written.
    const auto on = [](const QString &code) {
        return std::vector<RecordPart>{signatories::signatoryPart(code.toLongLong()), signatories::activePart()};
    };
    // The update is given no on or off value; it flips the stored state. Maria goes from NO to YES
    // here, Jose's switch next puts her back to NO, and his second one leaves nobody active.
    asTheWindow(on(maria), "Medic_SignatoryUpdate", {maria});
    asTheWindow(on(jose), "Medic_SignatoryUpdate", {" " + jose + " "}); // the list's cell as it stands
    list = db().call("Medic_SignatoryList");
    EXPECT_EQ(column(list, 0), (QStringList{"JOSE REYES, MD", "MARIA C. SANTOS"}));
    EXPECT_EQ(column(list, 1)[1], "Billing Head");
    EXPECT_EQ(column(list, 2), (QStringList{"YES", "NO"})) << "one signatory at most is active";
    asTheWindow({signatories::signatoryPart(jose.toLongLong())}, "Medic_SignatoryUpdate", {jose});
    EXPECT_EQ(column(db().call("Medic_SignatoryList"), 2), (QStringList{"NO", "NO"})) << "switched off again";

    const auto picker = [this](const QString &text) {
        return column(db().call("Medicare..Medic_LoadSignatory", {text, "Name"}), 1);
    };
    EXPECT_EQ(picker(""), (QStringList{"JOSE REYES, MD", "MARIA C. SANTOS"}));
    EXPECT_EQ(picker("santos"), QStringList{"MARIA C. SANTOS"});
    // This loop has to run before the next add: O'BRIEN is one of the texts and must still find
    // nobody here.
    for (const char *text : kSqlText)
        EXPECT_TRUE(picker(QString::fromUtf8(text)).isEmpty()) << text;
    db().call("Medic_SignatoryAdd", {"O'BRIEN", "Chief Nurse"});
    EXPECT_EQ(picker("O'BR"), QStringList{"O'BRIEN"});

    // Three signatories exist by now, the two from the start and O'BRIEN, so deleting one leaves
    // 2.
    asTheWindow({signatories::signatoryPart(maria.toLongLong())}, "Medic_SignatoryDelete", {maria});
    EXPECT_EQ(db().call("Medic_SignatoryList").recordCount(), 2);
    EXPECT_THROW(asTheWindow({signatories::signatoryPart(maria.toLongLong())}, "Medic_SignatoryDelete", {maria}),
                 db::DbError)
        << "no such signatory";
    // The code \"abc\" is not a number. Part 0 goes with it because toLongLong gives 0 for such
    // text.
    EXPECT_THROW(asTheWindow({signatories::entryPart(0)}, "Medic_SignatoryEdit", {"X", "Y", "abc"}), db::DbError);
}

TEST_P(AdministrationProcedures, DoctorsByCodeByNameOrEither)
{
    // The rows are chosen so that the letter D separates the criteria: it begins the codes D100
    // and D300, but the last name of C200, DAVID.
    db().execute("INSERT INTO Build_File.tbcoDoctor (DoctorID, LastName, FirstName, PhilHealthNum, PHICValidFrom, "
                 "PHICExpireDate, PMCC) VALUES ('D100', 'CRUZ', 'ANA', '1234-5678901-2', '1/1/2024', '12/31/2026', 'IM'), "
                 "('C200', 'DAVID', 'LUIS', NULL, NULL, NULL, NULL), ('D300', 'O''HARA', 'PAT', NULL, NULL, NULL, 'SU')");
    const auto codes = [this](const char *text, const char *criterion) {
        return column(db().call("Medicare..Medic_LoadDoctors", {text, criterion}), 0);
    };
    EXPECT_EQ(codes("d", "Code"), (QStringList{"D100", "D300"}));
    EXPECT_EQ(codes("d", "Name"), QStringList{"C200"});
    // An empty criterion searches code and name together. The result follows the last names CRUZ,
    // DAVID, O'HARA, not the codes.
    EXPECT_EQ(codes("d", ""), (QStringList{"D100", "C200", "D300"}));
    EXPECT_EQ(codes("", "Name").size(), 3);
    EXPECT_EQ(codes("O'H", "Name"), QStringList{"D300"});
    for (const char *text : kSqlText) {
        if (QString::fromUtf8(text) != u"O'BRIEN") {
            EXPECT_TRUE(codes(text, "").isEmpty()) << text;
        }
    }
    // The code is passed with blanks around it and must still find D100. An unknown code, tried at
    // the end, gives an empty result and no error.
    const db::Recordset info = db().call("Medicare..Medic_LoadDoctorsInfo", {" D100 "});
    ASSERT_EQ(info.recordCount(), 1);
    EXPECT_EQ(info.text("PHICNum"), "1234-5678901-2");
    // The validity dates were stored as text and must come back exactly as typed, without leading
    // zeros being added.
    EXPECT_EQ(info.text("PHICValidFrom"), "1/1/2024");
    EXPECT_EQ(info.text("PHICValidTo"), "12/31/2026");
    EXPECT_EQ(info.text("DocName"), "CRUZ, ANA");
    EXPECT_EQ(info.text("code"), "D100");
    EXPECT_TRUE(db().call("Medicare..Medic_LoadDoctorsInfo", {"NONE"}).isEmpty());
}

TEST_P(AdministrationProcedures, MembersAndEmployersByNumberOrName)
{
    // One member number is stored with dashes and the others without, so the searches have to cope
    // with both forms.
    db().execute("INSERT INTO Medicare.tbMedMember (MemberNumber, LastName, FirstName, MiddleName) VALUES "
                 "('190001234567', 'SANTOS', 'MARIA', 'CRUZ'), ('19-000765432-1', 'REYES', 'JOSE', NULL), "
                 "('020000000001', 'O''NEIL', 'SANDRA', NULL)");
    db().execute("INSERT INTO Medicare.tbMedEmployer (EmployerNum, EmployerName) VALUES "
                 "('20-200000001-1', 'ACME FOODS'), ('10-100000002-2', 'TOWN HALL')");
    const auto members = [this](const QString &text) {
        return column(db().call("Medicare..Medic_MembersList", {text}), 0);
    };
    // Without its dashes 19-000765432-1 reads 190007654321, so both it and 190001234567 begin with
    // 1900.
    EXPECT_EQ(members("1900"), (QStringList{"19-000765432-1", "190001234567"})) << "dashes do not count";
    // Dashes are dropped from the typed text too: 19-0001 becomes 190001, which fits 190001234567
    // but not 190007654321.
    EXPECT_EQ(members("19-0001"), QStringList{"190001234567"});
    EXPECT_EQ(members("SAN"), (QStringList{"020000000001", "190001234567"})) << "last or first name";
    EXPECT_EQ(members("O'N"), QStringList{"020000000001"});
    EXPECT_EQ(column(db().call("Medicare..Medic_MembersList", {"JOSE"}), 1), QStringList{"REYES, JOSE"});
    EXPECT_EQ(members("").size(), 3);
    const auto employers = [this](const QString &text) {
        return column(db().call("Medicare..Medic_EmployersList", {text}), 0);
    };
    EXPECT_EQ(employers("acme"), QStringList{"20-200000001-1"});
    EXPECT_EQ(employers("10-"), QStringList{"10-100000002-2"});
    for (const char *text : kSqlText) {
        if (QString::fromUtf8(text) == u"O'BRIEN")
            continue;
        EXPECT_TRUE(members(text).isEmpty()) << text;
        EXPECT_TRUE(employers(text).isEmpty()) << text;
    }
}

TEST_P(AdministrationProcedures, BuildFileListsWritesAndTheirLog)
{
    // The lists share one table and are told apart by ListName. Gloves and paracetamol are both
    // under Drugs, so isSupply is what separates the supplies from the drugs.
    db().execute("INSERT INTO Build_File.tbcoChargeItem (ListName, ItemID, Description, Classification, MedType, "
                 "Category, isSupply) VALUES "
                 "('Drugs', 'DR1', 'PARACETAMOL 500 MG', 'M', '2', NULL, 0), "
                 "('Drugs', 'SU1', 'SURGICAL GLOVES', 'M', '3', 'B', 1), "
                 "('Others', 'OT1', 'OPERATING ROOM FEE', NULL, NULL, NULL, 0), "
                 "('Others', 'OT2', 'PULSE OXIMETER RENTAL', 'N', '3', 'C', 0), "
                 "('RevenueCenters', 'LB', 'LABORATORY', NULL, NULL, NULL, 0)");
    db().execute("INSERT INTO Build_File.tbcoOtherRevenue (OtherRevenueID, OtherSectionID, SectionID, NM_Compensable) "
                 "VALUES ('OT1', NULL, 'OR', NULL), ('OT2', 'EQ', 'MS', 'Y')");
    // OT1 belongs to section OR and OT2 to MS, so the operating room's list holds the first alone.
    const db::Recordset room = db().call("Medicare..MedicBuild_OR", {""});
    EXPECT_EQ(column(room, 0), QStringList{"OT1"});
    ASSERT_EQ(room.fieldCount(), 13);
    const db::Recordset supplies = db().call("Medicare..MedicBuild_Supplies", {"surg"});
    ASSERT_EQ(supplies.recordCount(), 1);
    // The grid shows codes as an X in the matching column. SU1 is stored as M, 3 and B, which
    // marks columns 2, 6 and 9.
    EXPECT_EQ(db::Recordset::toText(supplies.rows()[0][2]), "X") << "M";
    EXPECT_EQ(db::Recordset::toText(supplies.rows()[0][6]), "X") << "OT";
    EXPECT_EQ(db::Recordset::toText(supplies.rows()[0][9]), "X") << "B";
    EXPECT_TRUE(db().call("Medicare..MedicBuild_Supplies", {"PARA"}).isEmpty()) << "drugs are no supplies";

    // A Non-Medicare write with a code sets that code's column; an empty
    // code leaves type and category as stored.
    const int drugs = tabOfList("Drugs");
    // SU1 starts as M, 3, B. Code C replaces the category, the classification turns to N and the
    // type stays 3, hence N3C below.
    asTheWindow({buildfiles::itemPart(drugs, "SU1")}, "MedicUpdate_DrugsSuppliesNonMed", {"SU1", "C"});
    asTheWindow({buildfiles::itemPart(drugs, "DR1")}, "MedicUpdate_DrugsSuppliesNonMed", {"DR1", ""});
    const auto item = [this](const char *list, const char *id) {
        return db().query("SELECT Classification, MedType, Category FROM Build_File.tbcoChargeItem "
                          "WHERE ListName = ? AND ItemID = ?",
                          {list, id});
    };
    auto su = item("Drugs", "SU1");
    EXPECT_EQ(su.text("Classification") + su.text("MedType") + su.text("Category"), "N3C");
    auto dr = item("Drugs", "DR1");
    EXPECT_EQ(dr.text("Classification") + dr.text("MedType"), "N2");
    // Tested for null rather than for empty text, so that a write turning the missing category
    // into an empty string would be caught.
    EXPECT_TRUE(dr.isNull("Category"));
    EXPECT_THROW(db().call("MedicUpdate_OthersNonMed", {"DR1", "1"}), db::DbError) << "not an item of that list";
    EXPECT_THROW(db().call("MedicUpdate_OthersNonMed", {"OT1", "9"}), db::DbError) << "no such code";
    EXPECT_THROW(db().call("MedicUpdate_OthersNonMed", {"' OR '1'='1", "1"}), db::DbError);
    // The three are SU1 and DR1, written above, and OT2, seeded as N. A refused call that had
    // still written OT1 would make it four.
    EXPECT_EQ(count("SELECT COUNT(*) FROM Build_File.tbcoChargeItem WHERE Classification = 'N'"), 3);

    // The log: the others and revenue-centre rows are found by their tab
    // whatever section code they carry; the operating room's on no tab.
    db().call("Medicare..Medic_InsertBuildFileLog", {"OT2", "MS", "E1", "Non-Medicare Type was changed under Others", "OT"});
    db().call("Medicare..Medic_InsertBuildFileLog", {"LB", "LB", "E1", "Medicare Type was changed under Others", "RC"});
    db().call("Medicare..Medic_InsertBuildFileLog", {"OT1", "OR", "E2", "Medicare Type was changed under OR", "OR"});
    db().call("Medicare..Medic_InsertBuildFileLog", {"SU1", "INV", "E2", "Medicare Category was changed under Supplies"});
    // E1 gets an account and E2 none, so the log has one employee to show by name and one to show
    // by code.
    db().execute("INSERT INTO Password.tbpasswordmain (EmployeeId, LastName, FirstName) VALUES ('E1', 'CRUZ', 'ANA')");
    // The mode decides how the value is read: \"1\" takes it as an employee, \"2\" as a date in
    // MM/dd/yyyy form. Other modes are refused.
    const auto log = [this](const QString &value, const char *list, const char *mode) {
        return db().call("Medicare..Medic_GetBuildFileLog", {value, list, mode});
    };
    const db::Recordset others = log("E1", "OT", "1");
    ASSERT_EQ(others.recordCount(), 1);
    EXPECT_EQ(column(others, 0), QStringList{"OT2"});
    EXPECT_EQ(column(others, 1), QStringList{"PULSE OXIMETER RENTAL"});
    EXPECT_EQ(column(others, 3), QStringList{"CRUZ, ANA"});
    EXPECT_EQ(column(log("E1", "RC", "1"), 1), QStringList{"LABORATORY"});
    EXPECT_EQ(column(log("E2", "INV", "1"), 0), QStringList{"SU1"}) << "a row without its list is kept under its section";
    EXPECT_EQ(column(log("E2", "INV", "1"), 3), QStringList{"E2"}) << "an employee without an account by code";
    // Today is taken from the server's clock, not the test machine's, so a difference between the
    // two cannot make the search miss the new log rows.
    const QString today = db().serverNow().date().toString("MM/dd/yyyy");
    EXPECT_EQ(log(today, "OT", "2").recordCount(), 1);
    EXPECT_EQ(log("01/01/2001", "OT", "2").recordCount(), 0);
    EXPECT_TRUE(log("' OR '1'='1", "OT", "1").isEmpty());
    EXPECT_THROW(log("not a date", "OT", "2"), db::DbError);
    EXPECT_THROW(log("E1", "OT", "3"), db::DbError);
}

TEST_P(AdministrationProcedures, PurgeTypesOverPaymentsAndDenials)
{
    // A null pointer stands for a database NULL in the denial reason and the purge mark, which
    // keeps \"never marked\" apart from the mark \"0\".
    struct Claim {
        const char *key, *last;
        double claimed, paid;
        const char *denied, *marked;
    };
    const Claim claims[] = {
        {"101", "ABAD", 10000, 10000, nullptr, "1"}, // fully paid, marked
        {"102", "BAUTISTA", 10000, 12000, nullptr, nullptr}, // refundable
        {"103", "CRUZ", 10000, 6000, nullptr, "0"},          // underpaid
        {"104", "DIZON", 10000, 0, "Not covered", nullptr},   // denied
        {"105", "ESPIRITU", 10000, 0, nullptr, "1"},          // unpaid, marked
    };
    // A claim is spread over several tables, joined by its key and by a hospital number made from
    // it, such as H101 for claim 101.
    for (const Claim &c : claims) {
        db().execute("INSERT INTO Patient_Data.tbPatient (IDNum, HospNum, AdmDate, DcrDate) VALUES (?, ?, ?, ?)",
                     {c.key, QStringLiteral("H") + c.key, on(2024, 3, 1), on(2024, 3, 5)});
        db().execute("INSERT INTO Patient_Data.tbMaster (hospnum, LastName, FirstName) VALUES (?, ?, 'X')",
                     {QStringLiteral("H") + c.key, c.last});
        db().execute("INSERT INTO Medicare.tbMedPatient (IDNum, HospNum, ReasonDenied, ForPurging) VALUES (?, ?, ?, ?)",
                     {c.key, QStringLiteral("H") + c.key, c.denied ? QVariant(c.denied) : QVariant(),
                      c.marked ? QVariant(c.marked) : QVariant()});
        // The claimed amount is split over two columns, 5000 and 5000 for a claim of 10000, so the
        // procedure has to add the columns up to classify it.
        db().execute("INSERT INTO Medicare.tbMedActual (IDNum, MedRoomBoard, MedDrug) VALUES (?, ?, ?)",
                     {c.key, c.claimed / 2, c.claimed / 2});
        // Payments are split into an amount and 100 of tax. Claim 101 gets 9900 and 100: counted
        // without the tax it would look underpaid. Claims with nothing paid get no payment row at
        // all.
        if (c.paid > 0)
            db().execute("INSERT INTO Medicare.tbMedPayment (IdNum, ORNumber, Amount, Tax) VALUES (?, 'OR1', ?, ?)",
                         {c.key, c.paid - 100, 100});
    }
    // Returns the claim keys, column 2, for one purge type. The default period is the whole of
    // March 2024, which contains every discharge in the fixture.
    const auto keys = [this](int type, const char *from = "03/01/2024", const char *to = "03/31/2024",
                             const QString &name = {}) {
        return column(db().call("Medicare.dbo.Medic_PatientLoadForPurging", {from, to, QString::number(type), name}), 2);
    };
    // Type 5 lists the marked claims whatever was paid on them: 101 is fully paid and 105 unpaid.
    // Claim 103 carries the mark \"0\" and is left out.
    EXPECT_EQ(keys(5), (QStringList{"101", "105"}));
    EXPECT_EQ(keys(1), QStringList{"101"}) << "payments and tax withheld cover the claim";
    // Claim 102 was paid 11900 plus 100 tax against 10000 claimed, so it is over; 103, next, has
    // 5900 plus 100 and falls short. Unpaid claim 105 does not count as underpaid.
    EXPECT_EQ(keys(2), QStringList{"102"});
    EXPECT_EQ(keys(3), QStringList{"103"});
    EXPECT_EQ(keys(4), QStringList{"104"});
    EXPECT_TRUE(keys(5, "03/06/2024", "03/31/2024").isEmpty()) << "discharged before the period";
    // The discharges are at 08:00 on 03/05, so an upper bound taken as midnight of that day would
    // lose them.
    EXPECT_EQ(keys(5, "03/05/2024", "03/05/2024"), (QStringList{"101", "105"})) << "the period's last day whole";
    EXPECT_EQ(keys(5, "03/01/2024", "03/31/2024", "esp"), QStringList{"105"});
    for (const char *text : kSqlText)
        EXPECT_TRUE(keys(5, "03/01/2024", "03/31/2024", QString::fromUtf8(text)).isEmpty()) << text;
    const db::Recordset rs = db().call("Medicare.dbo.Medic_PatientLoadForPurging", {"03/01/2024", "03/31/2024", "5", ""});
    EXPECT_EQ(column(rs, 1), (QStringList{"*", "*"}));
    EXPECT_EQ(column(rs, 4)[0], "ABAD, X");
    EXPECT_EQ(column(rs, 5)[0], "03/01/2024 - 03/05/2024");
    EXPECT_THROW(keys(7), db::DbError);
    EXPECT_THROW(keys(5, "31/31/2024"), db::DbError);

    // The purge says whether it purged, and leaves nothing of the claim.
    db().execute("INSERT INTO Medicare.tbMedClaimDoctor (IDNum, GridRow, DocCode) VALUES ('101', 1, 'D1')");
    db().execute("INSERT INTO Medicare.tbMedDoctorPFPayment (IDNum, DocCode, Amount) VALUES ('101', 'D1', 500)");
    // As the purging window runs it: the claim's rows noted as the clerk is
    // asked, the purge in the claim's turn measured by them.
    const auto purge = [this](const char *key) {
        // The order matters. The rows are noted first, the claim's turn is taken, and the rows are
        // compared again inside it, so a change made in between is noticed before anything is
        // deleted. The commit comes last.
        const ClaimRowsMark asked = ClaimRowsMark::note(db(), {QString::fromLatin1(key)});
        ClaimUnit unit(db(), QString::fromLatin1(key));
        asked.ensureUnchanged(db());
        const qint64 purged = db().call("Medicare.dbo.Medic_PurgeMarkedPermanently", {key, "E1"}).integer("Purged");
        unit.commit();
        return purged;
    };
    // Claim 103 is not marked, so the call reports 0 and raises no error; the caller has to look
    // at the returned number.
    EXPECT_EQ(purge("103"), 0);
    EXPECT_EQ(purge("101"), 1);
    // Payments are counted for claim 101 alone, because 102 and 103 keep theirs. The other two
    // tables held rows of 101 only, so they can be counted whole.
    EXPECT_EQ(count("SELECT COUNT(*) FROM Medicare.tbMedClaimDoctor") +
                  count("SELECT COUNT(*) FROM Medicare.tbMedDoctorPFPayment") +
                  count("SELECT COUNT(*) FROM Medicare.tbMedPayment WHERE IdNum = '101'"),
              0);
    EXPECT_EQ(keys(5), QStringList{"105"});
}

// A TEST_P body does not run until its suite is instantiated, so without this line none of the
// cases above would be executed.
CLAIMSDESK_ON_BOTH_ENGINES(AdministrationProcedures);
