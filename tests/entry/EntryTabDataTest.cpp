// The entry tabs' rules that read the hospital's data, on both engines: the
// ICD-10 check on Enter and in the cell check, the ICD-10 search, the
// medical records' import by site, the member, employer and zip code
// look-ups through their lists, the doctor's code and list flows, the
// tracking number stored, the filed flag and the saved-claim question.
#include "common/Sites.h"
#include "common/ui/Searcher.h"
#include "entry/ChargesTab.h"
#include "entry/DiagnosisData.h"
#include "entry/DiagnosisTab.h"
#include "entry/DoctorSlots.h"
#include "entry/DoctorsTab.h"
#include "entry/MemberTab.h"
#include "entry/OnlineCheck.h"
#include "entry/EntryError.h"
#include "entry/SpecialTab.h"
#include "platform/components/DoctorList.h"
#include "platform/components/EmployerList.h"
#include "platform/components/IcdCodeSearch.h"
#include "platform/components/MemberList.h"
#include "platform/components/ZipCodeComponent.h"
#include "platform/components/ZipCodeList.h"
#include "tests/entry/EntryFixtures.h"

#include <gtest/gtest.h>

using namespace cd;
using namespace cd::entry;

namespace {

// Each test gets a fresh fixture object, so the components start unconnected and the two records
// of list calls start empty. The lists never open a window here: a test sets Picker to choosing(),
// which runs the list's real statement on the test database and answers for the user.
class EntryTabData : public test::EntryTest {
protected:
    void SetUp() override
    {
        // The base set-up comes first because the lines after it already use db().
        EntryTest::SetUp();
        // The components get a function that hands out the database, not the database itself. It
        // captures the fixture, which is sound because the components are members of that same
        // fixture.
        const ConnectionSource source = [this]() -> db::Database & { return db(); };
        // The && stops at the first component that does not connect, and ASSERT_TRUE then leaves
        // SetUp before any row is written. The ICD search is not in this chain because it is given
        // db() with each call.
        ASSERT_TRUE(zip.InitConnection(source) && zipList.InitConnection(source) && members.InitConnection(source) &&
                    employers.InitConnection(source) && doctors.InitConnection(source));
        // Two zip codes share a province but not a town, which lets the list's order by town show.
        // They also share the beginning 403, which the third does not, so a filter on it has
        // something to leave out.
        db().execute(QStringLiteral("INSERT INTO Patient_Data.tbZipCode (ZipCode, Town, Province) VALUES "
                                    "('4030', 'Los Baños', 'Laguna'), ('4033', 'Bay', 'Laguna'), "
                                    "('4217', 'Lipa', 'Batangas')"));
        // The ICD look-ups are tested against these two codes; any other code, such as Z99 or Q00,
        // counts as unknown.
        db().execute(QStringLiteral("INSERT INTO Medicare.tbMed_MedicalCaseRates (ICDCode, Description, PackageID) "
                                    "VALUES ('A90', 'Dengue fever', '12'), ('J18.9', 'Pneumonia, unspecified', '20')"));
    }

    // A picker that runs the list's statement as the list window does,
    // keeps what it was asked with the rows it listed, and chooses the row
    // whose code is given (none: the list closed without a choice).
    ListPicker choosing(const QString &code)
    {
        // The code is captured by value, since callers pass temporaries that are gone by the time
        // the list opens. The fixture is captured by pointer, so a picker must not outlive its
        // test.
        return [this, code](const PickRequest &r) -> std::optional<QString> {
            asked.push_back(r);
            QStringList codes;
            db::Recordset rs = runSearchQuery(db(), r.query, r.criteria);
            for (; !rs.eof(); rs.moveNext())
                codes << rs.text(1);
            // The rows are recorded before the choice is made, so a list closed without a choice
            // can still be checked.
            listed.push_back(codes);
            // A code that the statement did not list cannot be chosen either. A filter that
            // wrongly drops a row therefore shows up as a failed pick instead of passing
            // unnoticed.
            if (code.isEmpty() || !codes.contains(code))
                return std::nullopt;
            return code;
        };
    }
    // Stores a member with fixed first name, address and birth date. A null employer becomes SQL
    // NULL, while an empty sex is stored as an empty string.
    void member(const char *number, const char *last, const char *zipCode, const char *type,
                const char *employer = nullptr, const char *sex = "M")
    {
        // The stored province is deliberately one that no zip code has, so a test can tell whether
        // the province shown came from the member's row or from the zip code table.
        db().execute(QStringLiteral("INSERT INTO Medicare.tbMedMember (MemberNumber, LastName, FirstName, MiddleName, "
                                    "HouseStreet, Barangay, ZipCode, Province, BirthDate, EmployerNum, MemberType, "
                                    "MemberSex) "
                                    "VALUES (?, ?, 'JUAN', 'REYES', '12 RIZAL ST.', 'MALINAW', ?, 'OLD PROVINCE', ?, ?, ?, ?)"),
                     {QString::fromLatin1(number), QString::fromLatin1(last), QString::fromLatin1(zipCode),
                      QDate(1970, 1, 2), employer ? QVariant(QString::fromLatin1(employer)) : QVariant(),
                      QString::fromLatin1(type), QString::fromLatin1(sex)});
    }
    // The address is the same for each employer; tests that expect 'BAY, LAGUNA' in member box 6
    // rely on it.
    void employer(const char *number, const char *name)
    {
        db().execute(QStringLiteral("INSERT INTO Medicare.tbMedEmployer (EmployerNum, EmployerName, EmployerAddress) "
                                    "VALUES (?, ?, 'BAY, LAGUNA')"),
                     {QString::fromLatin1(number), QString::fromLatin1(name)});
    }
    // Counts the statements sent to the database while run executes, for rules where the result
    // looks the same whether or not a query was made.
    int statementsOf(const std::function<void()> &run)
    {
        int n = 0;
        db().setTrace([&n](const QString &, const db::Params &) { ++n; });
        run();
        // The trace writes to n by reference, so it is taken off before n goes out of scope.
        db().setTrace({});
        return n;
    }

    ZipCodeComponent zip;
    ZipCodeList zipList;
    MemberList members;
    EmployerList employers;
    DoctorList doctors;
    IcdCodeSearch icd;
    // Filled together with listed, one entry for each list opened through choosing(), oldest
    // first. After a test clears just one of the two, their indexes no longer match; use back()
    // from then on.
    std::vector<PickRequest> asked;
    std::vector<QStringList> listed;
};

TEST_P(EntryTabData, ATypedIcdCodeIsCheckedOnEnterAndInTheCellCheck)
{
    // The first two rows type the same text and differ just in the moment. On Enter " j18.9 " is
    // trimmed, upper-cased and written back as J18.9; in the cell check the description is filled
    // in but the cell keeps what was typed.
    const struct {
        IcdCheck when;
        int col;
        const char *diagnosis, *code;
        const char *diagnosisAfter, *codeAfter;
    } cases[] = {
        {IcdCheck::OnEnter, dx::ICDCode, "", " j18.9 ", "Pneumonia, unspecified", "J18.9"},
        {IcdCheck::OnCellCheck, dx::ICDCode, "", " j18.9 ", "Pneumonia, unspecified", " j18.9 "},
        {IcdCheck::OnEnter, dx::ICDCode, "", "Z99", "", "Z99"},                // not accepted
        {IcdCheck::OnEnter, dx::ICDCode, "FEVER", "A90", "FEVER", "A90"},      // a diagnosis is there
        {IcdCheck::OnEnter, dx::ICDCode, "", "  ", "", "  "},                  // no code
        {IcdCheck::OnEnter, dx::RVSCode, "", "A90", "", "A90"},                // another column
    };
    for (const auto &c : cases) {
        Grid g(30, 9);
        g.row = 3;
        // The current column decides whether anything happens. In the last case the ICD cell of
        // row 3 holds the known code A90, yet with the cursor in the RVS column no description is
        // filled in.
        g.col = c.col;
        g.setTextMatrix(3, dx::FinalDiagnosis, QString::fromLatin1(c.diagnosis));
        g.setTextMatrix(3, dx::ICDCode, QString::fromLatin1(c.code));
        checkTypedIcdCode(g, icd, db(), c.when);
        EXPECT_EQ(g.textMatrix(3, dx::FinalDiagnosis), QString::fromLatin1(c.diagnosisAfter)) << c.code;
        EXPECT_EQ(g.textMatrix(3, dx::ICDCode), QString::fromLatin1(c.codeAfter)) << c.code;
    }
    // A row that has its diagnosis never asks the ICD code search.
    Grid g(30, 9);
    g.row = 1;
    g.col = dx::ICDCode;
    g.setTextMatrix(1, dx::FinalDiagnosis, QStringLiteral("FEVER"));
    g.setTextMatrix(1, dx::ICDCode, QStringLiteral("A90"));
    // The FEVER case above would also pass if the code were looked up and the answer thrown away.
    // A count of 0 shows that the diagnosis is tested before the database is asked.
    EXPECT_EQ(statementsOf([&] { checkTypedIcdCode(g, icd, db(), IcdCheck::OnEnter); }), 0);
}

TEST_P(EntryTabData, TheIcdSearchFillsTheCurrentRowAndGoesToRowFive)
{
    Grid g(30, 9);
    // Row 12 is neither the first row nor row 5, so the filled row and the row the cursor ends on
    // can be told apart. The cursor also starts outside the ICD column, which does not hinder the
    // search.
    g.row = 12;
    g.col = dx::RVSCode;
    g.setTextMatrix(12, dx::FinalDiagnosis, QStringLiteral("OLD TEXT"));
    // An empty code makes the picker close the list without a choice; the row's old text and the
    // cursor must then stay as they were.
    icd.Picker = choosing(QString());
    EXPECT_FALSE(searchIcdCode(g, icd, db()));
    EXPECT_EQ(g.textMatrix(12, dx::FinalDiagnosis), QStringLiteral("OLD TEXT"));
    EXPECT_EQ(g.row, 12);
    ASSERT_EQ(listed.size(), 1u);
    // Nothing in the current row narrows the list: both codes are offered although the row has a
    // diagnosis text.
    EXPECT_EQ(listed[0], (QStringList{"A90", "J18.9"}));

    icd.Picker = choosing(QStringLiteral("A90"));
    EXPECT_TRUE(searchIcdCode(g, icd, db()));
    EXPECT_EQ(g.textMatrix(12, dx::ICDCode), QStringLiteral("A90"));
    EXPECT_EQ(g.textMatrix(12, dx::FinalDiagnosis), QStringLiteral("Dengue fever"));
    // The fill happens in row 12 before the cursor moves, so the checks above name row 12 outright
    // instead of using g.row.
    EXPECT_EQ(g.row, 5);
    // The look-up trims its code, and an unknown code gives an empty text, not an exception.
    EXPECT_EQ(GetICDDescription(db(), QStringLiteral(" J18.9 ")), QStringLiteral("Pneumonia, unspecified"));
    EXPECT_EQ(GetICDDescription(db(), QStringLiteral("Q00")), QString());
}

TEST_P(EntryTabData, TheMedicalRecordsImportBySite)
{
    admission(QStringLiteral("1001"), QStringLiteral("H1"), test::on(2024, 3, 1));
    // This text gives Anemia no code, while the viewer's text below has D64.9 after it.
    db().execute(QStringLiteral("INSERT INTO Patient_Data.tbPatientHistory (IDNum, FinalDiagnosis) "
                                "VALUES ('1001', 'Dengue fever (A90); Anemia')"));
    // K1 and K2 exist just in this table. Seeing them in the grid proves that the codes came from
    // the database and not from the viewer.
    db().execute(QStringLiteral("INSERT INTO Patient_Data.tbPatientDiagnosis (IDNum, DiagNum, ICDCode) VALUES "
                                "('1001', 1, 'K1'), ('1001', 2, 'K2')"));
    // The diagnoses arrive as one text and are split at the semicolon, one part to a grid row: row
    // 1 gets "Dengue fever (A90)" and row 2 "Anemia (D64.9)". The codes come separately, in five
    // places of which the last three are empty here.
    const MedicalRecordsDiagnoses records{QStringLiteral("FEVER 3 DAYS"),
                                          {QStringLiteral("A90"), QStringLiteral("D64.9"), QString(), QString(), QString()},
                                          QStringLiteral("Dengue fever (A90); Anemia (D64.9)")};
    const struct {
        const char *site;
        bool codeInRow9;
        const char *row1, *code1, *code2;
    } cases[] = {
        {"DEMO", false, "Dengue fever (A90)", "A90", "D64.9"},
        {site::JOX, false, "", "A90", "D64.9"},                 // no final diagnoses at JOX
        {site::WQT, false, "Dengue fever", "A90", "D64.9"},     // the codes come out of the text
        {site::GRIPAX, false, "Dengue fever (A90)", "K1", "K2"}, // the history follows, with the records' codes
        {"DEMO", true, "Dengue fever (A90)", "", ""},           // a code in the grid: none of the viewer's
    };
    for (const auto &c : cases) {
        EntryForm f;
        // The code sits far below the rows being filled, so a check of rows 1 and 2 alone would
        // miss it. It holds back just the codes: the admitting diagnosis and the diagnosis texts
        // are still imported.
        if (c.codeInRow9)
            f.claim.geDx.setTextMatrix(9, dx::ICDCode, QStringLiteral("X00"));
        importMedicalRecords(db(), entryRules(EntryWindow::AllCaseRates), QStringLiteral("1001"),
                             QString::fromLatin1(c.site), records, f);
        SCOPED_TRACE(c.site);
        EXPECT_EQ(f.claim.txtAdmDx, QStringLiteral("FEVER 3 DAYS"));
        EXPECT_EQ(f.claim.geDx.textMatrix(1, dx::FinalDiagnosis), QString::fromLatin1(c.row1));
        EXPECT_EQ(f.claim.geDx.textMatrix(1, dx::ICDCode), QString::fromLatin1(c.code1));
        EXPECT_EQ(f.claim.geDx.textMatrix(2, dx::ICDCode), QString::fromLatin1(c.code2));
        // The text of row 2 is compared for DEMO alone; the other sites' rules for the text are
        // covered by row 1.
        if (QLatin1String(c.site) == QLatin1String("DEMO")) {
            EXPECT_EQ(f.claim.geDx.textMatrix(2, dx::FinalDiagnosis), QStringLiteral("Anemia (D64.9)"));
        }
    }
}

TEST_P(EntryTabData, TheMemberFoundOrNot)
{
    employer("E-77", "RICE MILL INC.");
    // The three members differ in what the later steps need: a known zip code with an employer, an
    // unknown zip code with no employer, and no recorded sex.
    member("190501234567", "DELA CRUZ", "4030", "1", "E-77", "M");
    member("190509999999", "SANTOS", "9999", "2", nullptr, "F");
    member("190508888888", "REYES", "4030", "2", nullptr, "");

    EntryForm f;
    ClaimFields &c = f.claim;
    // Three provinces compete for this box: KEPT from the screen, OLD PROVINCE from the member's
    // row and Laguna from zip code 4030. The last one must win.
    c.txtMember[4] = QStringLiteral("KEPT");
    ASSERT_TRUE(memberEntered(db(), QStringLiteral("190501234567"), f, claim, zip));
    EXPECT_EQ(c.txtMemNumber, QStringLiteral("190501234567"));
    EXPECT_EQ(c.txtMember[0], QStringLiteral("DELA CRUZ"));
    EXPECT_EQ(c.txtMember[3], QStringLiteral("4030"));
    EXPECT_EQ(c.txtMember[4], QStringLiteral("Laguna")) << "the province of the member's zip code";
    EXPECT_EQ(c.dtpBday, QDate(1970, 1, 2));
    EXPECT_EQ(c.txtEmplrNumber, QStringLiteral("E-77"));
    EXPECT_EQ(c.txtMember[5], QStringLiteral("RICE MILL INC."));
    EXPECT_EQ(f.optPat, 0) << "the member's stored sex is chosen";
    // A zip code the table does not know keeps the province shown.
    ASSERT_TRUE(memberEntered(db(), QStringLiteral("190509999999"), f, claim, zip));
    // Laguna is left over from the member loaded before, so these calls depend on their order. OLD
    // PROVINCE here would mean that the member's stored province had been used.
    EXPECT_EQ(c.txtMember[4], QStringLiteral("Laguna"));
    EXPECT_EQ(f.optPat, 1);
    // No sex recorded chooses neither, so that a save keeps what is stored.
    ASSERT_TRUE(memberEntered(db(), QStringLiteral("190508888888"), f, claim, zip));
    // The member before set this to 1, so -1 shows that the earlier choice is taken back and not
    // merely left alone.
    EXPECT_EQ(f.optPat, -1);

    // Not found: the patient's own member boxes ("Self") stay; another
    // relationship's show no one, the previous member's names, address,
    // birth date and employer gone.
    ASSERT_TRUE(memberEntered(db(), QStringLiteral("190501234567"), f, claim, zip));
    // The loop below expects all nine boxes, the employer number and both birth date fields to be
    // filled when it starts. These two are set by hand to make sure of it.
    c.txtMember[6] = QStringLiteral("BAY, LAGUNA");
    f.txtBday = QStringLiteral("01/02/1970");
    // 0 is "Self", 1 another relationship and -1 none chosen. No choice is treated like another
    // relationship, so the boxes are emptied.
    for (int rel : {0, 1, -1}) {
        SCOPED_TRACE(rel);
        // Each round works on its own copy; otherwise the emptying for 1 would carry over into the
        // round for -1.
        EntryForm n = f;
        n.claim.optRel = rel;
        // The number typed is the beginning of all three stored numbers, so the look-up must
        // compare the whole number to find no one.
        EXPECT_FALSE(memberEntered(db(), QStringLiteral("1905"), n, claim, zip));
        for (int box : {0, 1, 2, 3, 4, 5, 6, 7, 8})
            EXPECT_EQ(n.claim.txtMember[static_cast<size_t>(box)].isEmpty(), rel != 0) << box;
        EXPECT_EQ(n.claim.txtEmplrNumber.isEmpty(), rel != 0);
        EXPECT_EQ(n.claim.dtpBday.isValid(), rel == 0);
        EXPECT_EQ(n.txtBday.isEmpty(), rel != 0);
    }
}

TEST_P(EntryTabData, TheMemberListOfTheTypeChosen)
{
    member("190501234567", "DELA CRUZ", "4030", "1");
    member("190509999999", "SANTOS", "4033", "2", nullptr, "F");
    // These codes run parallel to the entries of cmbType below. Choosing entry 1, GSIS, means code
    // "2", which just the member 190509999999 has.
    const QStringList codes = {QStringLiteral("1"), QStringLiteral("2")};
    EntryForm f;
    ClaimFields &c = f.claim;
    c.cmbType.list = {QStringLiteral("SSS"), QStringLiteral("GSIS")};
    c.cmbType.choose(1);
    members.Picker = choosing(QStringLiteral("190509999999"));
    ASSERT_TRUE(memberPicked(db(), f, codes, members, claim, zip));
    EXPECT_EQ(listed.back(), QStringList{"190509999999"}) << "the members of the type chosen";
    EXPECT_EQ(c.txtMember[0], QStringLiteral("SANTOS"));
    EXPECT_EQ(c.txtMember[4], QStringLiteral("Laguna"));
    EXPECT_EQ(f.optPat, 1) << "the member's stored sex is chosen";

    // No type chosen lists every member; nothing chosen changes nothing.
    c.cmbType.choose(-1);
    // With the list closed unchosen, the name and sex of the member picked before must still be on
    // the form.
    members.Picker = choosing(QString());
    EXPECT_FALSE(memberPicked(db(), f, codes, members, claim, zip));
    EXPECT_EQ(listed.back(), (QStringList{"190501234567", "190509999999"}));
    EXPECT_EQ(c.txtMember[0], QStringLiteral("SANTOS"));
    EXPECT_EQ(f.optPat, 1);
}

TEST_P(EntryTabData, TheEmployerByNumberOrList)
{
    // E-77 is stored before E-12, so the order expected from the list further down is not simply
    // the order of insertion.
    employer("E-77", "RICE MILL INC.");
    employer("E-12", "BAY GARMENTS CO.");
    const struct {
        const char *typed;
        Lookup answer;
        const char *name;
    } cases[] = {{"E-12", Lookup::Found, "BAY GARMENTS CO."}, {"E-99", Lookup::NotFound, ""}, {"", Lookup::Empty, "KEPT"}};
    // An unknown number blanks the employer's name, so that no other employer's name stands beside
    // it, while an empty number leaves the name alone. The three answers let the caller tell these
    // cases apart.
    for (const auto &c : cases) {
        ClaimFields f;
        f.txtEmplrNumber = QString::fromLatin1(c.typed);
        f.txtMember[5] = QStringLiteral("KEPT");
        f.txtMember[6] = QStringLiteral("KEPT");
        EXPECT_EQ(employerNumberEntered(f, claim), c.answer) << c.typed;
        EXPECT_EQ(f.txtMember[5], QString::fromLatin1(c.name)) << c.typed;
    }
    ClaimFields f;
    employers.Picker = choosing(QStringLiteral("E-77"));
    ASSERT_TRUE(employerPicked(f, employers, claim));
    EXPECT_EQ(listed.back(), (QStringList{"E-12", "E-77"})) << "every employer by name";
    EXPECT_EQ(f.txtEmplrNumber, QStringLiteral("E-77"));
    EXPECT_EQ(f.txtMember[6], QStringLiteral("BAY, LAGUNA"));
    employers.Picker = choosing(QString());
    EXPECT_FALSE(employerPicked(f, employers, claim));
    EXPECT_EQ(f.txtEmplrNumber, QStringLiteral("E-77"));
}

TEST_P(EntryTabData, ZipCodesTypedAndPicked)
{
    QString province = QStringLiteral("Cavite");
    // The box changes with each key typed, so an unfinished code is normal here and must not wipe
    // the province. Only an empty box does that, as the third call shows.
    zipCodeChanged(QStringLiteral("403"), province, zip);
    EXPECT_EQ(province, QStringLiteral("Cavite")) << "a zip code not found yet keeps the province";
    zipCodeChanged(QStringLiteral("4033"), province, zip);
    EXPECT_EQ(province, QStringLiteral("Laguna"));
    zipCodeChanged(QString(), province, zip);
    EXPECT_TRUE(province.isEmpty());
    // Unlike the change handler, this one reports whether the zip code is known: 4000 is not in
    // the table, 4217 is.
    EXPECT_FALSE(zipCodeEntered(QStringLiteral("4000"), province, zip));
    EXPECT_TRUE(zipCodeEntered(QStringLiteral("4217"), province, zip));
    EXPECT_EQ(province, QStringLiteral("Batangas"));

    // The list filtered by a town or the beginning of a zip code.
    QString zipCode = QStringLiteral("lip");
    zipList.Picker = choosing(QStringLiteral("4217"));
    // The province already reads Batangas from the check above; clearing it makes sure that the
    // next value comes from the pick.
    province.clear();
    // The first argument is the filter, and the box and province are filled from the choice. "lip"
    // finds Lipa, so the match ignores case on either engine.
    EXPECT_TRUE(zipCodePicked(QStringLiteral("lip"), zipCode, province, zipList, zip));
    EXPECT_EQ(listed.back(), QStringList{"4217"});
    EXPECT_EQ(zipCode, QStringLiteral("4217"));
    EXPECT_EQ(province, QStringLiteral("Batangas"));
    // The picker still asks for 4217, which a list filtered by 403 does not hold, so nothing is
    // chosen. Both rows are in Laguna, and Bay sorts before Los Baños, which puts 4033 ahead of
    // 4030.
    zipCodePicked(QStringLiteral("403"), zipCode, province, zipList, zip);
    EXPECT_EQ(listed.back(), (QStringList{"4033", "4030"})) << "by province and town";
    // An empty filter lists all three zip codes. 4217 is among them, so this time the picker
    // chooses it again.
    zipCodePicked(QString(), zipCode, province, zipList, zip);
    EXPECT_EQ(listed.back().size(), 3);
    EXPECT_EQ(zipCode, QStringLiteral("4217")) << "nothing chosen keeps the box";
}

TEST_P(EntryTabData, ADoctorByCodeOrFromTheList)
{
    doctorMaster(QStringLiteral("D01"), QStringLiteral("CRUZ"));
    doctorMaster(QStringLiteral("D02"), QStringLiteral("REYES"));
    // Builds a doctors grid with the cursor on the code cell of row 5. The amount is there to show
    // whether clearing reaches past the code and the name.
    const auto row = [](const char *code) {
        Grid g(17, 8);
        g.row = 5;
        g.col = doc::Code;
        g.setTextMatrix(5, doc::Code, QString::fromLatin1(code));
        g.setTextMatrix(5, doc::Actual, QStringLiteral("1000.00"));
        return g;
    };

    // A code found at once fills the name without the list.
    Grid g = row("D02");
    QString entered = QStringLiteral("D02");
    // The entry is passed by reference next to the grid, because a doctor chosen from the list
    // replaces the typed text in both.
    doctorCodeEntered(g, entered, doctor, doctors);
    EXPECT_EQ(g.textMatrix(5, doc::Name), QStringLiteral("REYES, JOSE"));
    EXPECT_TRUE(asked.empty());

    // One not found opens the list filtered by it; the doctor chosen fills.
    doctors.Picker = choosing(QStringLiteral("D01"));
    g = row("CRU");
    // CRU is no doctor's code but the beginning of a last name. The list it opens holds just D01,
    // and that code then replaces the typed text.
    entered = QStringLiteral("CRU");
    doctorCodeEntered(g, entered, doctor, doctors);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].criteria, QStringLiteral("CRU"));
    EXPECT_EQ(listed[0], QStringList{"D01"});
    EXPECT_EQ(entered, QStringLiteral("D01"));
    EXPECT_EQ(g.textMatrix(5, doc::Code), QStringLiteral("D01"));
    EXPECT_EQ(g.textMatrix(5, doc::Name), QStringLiteral("CRUZ, JOSE"));

    // Nothing chosen: the typed text stays on Enter; the cell check puts the
    // cursor back on the code cell.
    doctors.Picker = choosing(QString());
    g = row("XYZ");
    entered = QStringLiteral("XYZ");
    doctorCodeEntered(g, entered, doctor, doctors);
    EXPECT_EQ(entered, QStringLiteral("XYZ"));
    EXPECT_EQ(g.textMatrix(5, doc::Name), QString());
    // The cursor is put on another row and column first. The check refuses the entry and moves the
    // column back to the code, while the row stays 6.
    g.row = 6;
    g.col = doc::Name;
    EXPECT_FALSE(doctorCodeChecked(g, entered, doctor, doctors));
    EXPECT_EQ(g.row, 6);
    EXPECT_EQ(g.col, doc::Code);

    // An empty entry on Enter clears the whole row.
    g = row("D01");
    g.setTextMatrix(5, doc::Services, QStringLiteral("DAILY VISIT"));
    entered.clear();
    doctorCodeEntered(g, entered, doctor, doctors);
    // The loop runs over column numbers, so it covers the whole row only while the code is the
    // first and the performed date the last of these columns.
    for (int col = doc::Code; col <= doc::DatePerformed; ++col)
        EXPECT_TRUE(g.textMatrix(5, col).isEmpty()) << col;

    // The list asked for: a filled row with no entry is cleared; an empty
    // row, or an entry, opens the whole list.
    asked.clear();
    // The earlier calls are cleared away, so an empty record now means that this request opened no
    // list.
    g = row("D01");
    entered.clear();
    doctorListRequested(g, entered, doctor, doctors);
    EXPECT_TRUE(g.textMatrix(5, doc::Actual).isEmpty());
    EXPECT_TRUE(asked.empty());
    doctors.Picker = choosing(QStringLiteral("D02"));
    for (const char *typed : {"", "CRU"}) {
        // The row still holds its amount of 1000.00 but no code, and the list opens all the same:
        // an amount alone does not make a row count as filled.
        g = row("");
        entered = QString::fromLatin1(typed);
        doctorListRequested(g, entered, doctor, doctors);
        // CRU would have narrowed the list when entered as a code; asking for the list outright
        // ignores it, so the criteria are empty for both entries.
        EXPECT_EQ(asked.back().criteria, QString()) << typed;
        EXPECT_EQ(g.textMatrix(5, doc::Code), QStringLiteral("D02")) << typed;
    }
}

TEST_P(EntryTabData, TheTrackingNumberStoredWithoutDashes)
{
    header(QStringLiteral("1001"));
    // The claim number is trimmed, and the value returned is the one stored, without its dashes.
    // The column is read back as well, so a right answer with a wrong write would be noticed.
    EXPECT_EQ(storeTrackingNumber(db(), QStringLiteral(" 1001 "), QStringLiteral("2024-0309-0001")),
              QStringLiteral("202403090001"));
    const auto stored = [this] {
        return db().scalar(QStringLiteral("SELECT TrackingNumber FROM Medicare.tbMedPatient WHERE IDNum = '1001'")).toString();
    };
    EXPECT_EQ(stored(), QStringLiteral("202403090001"));
    // An empty answer, or a claim with no saved header, stores nothing.
    for (const auto &[key, answer] : {std::pair{"1001", " - "}, {"1001", ""}, {"1002", "2024-1"}})
        EXPECT_THROW(storeTrackingNumber(db(), QString::fromLatin1(key), QString::fromLatin1(answer)), EClaimsError)
            << key << answer;
    // " - " has nothing left once dashes and blanks are removed, so it is refused like an empty
    // answer. The number stored earlier must survive all three refusals.
    EXPECT_EQ(stored(), QStringLiteral("202403090001"));
    // A refused claim number must not leave a new header row behind either.
    EXPECT_EQ(rows("Medicare.tbMedPatient", QStringLiteral("1002")), 0);
}

TEST_P(EntryTabData, TheFiledFlagAndTheSavedClaimQuestion)
{
    admission(QStringLiteral("1001"), QStringLiteral("H1"), test::on(2024, 3, 1));
    header(QStringLiteral("1001"));
    ASSERT_TRUE(claim.LoadClaim(QStringLiteral("1001")));
    // Asking about another claim leaves the one the record holds.
    EXPECT_FALSE(isSavedClaim(db(), QStringLiteral("1002")));
    EXPECT_TRUE(isSavedClaim(db(), QStringLiteral(" 1001 ")));
    // The question takes the database, not the claim record, and the loaded claim is still 1001
    // after asking about 1002.
    EXPECT_EQ(claim.IDNum, QStringLiteral("1001"));

    writeFiledFlag(db(), QStringLiteral("1001 "), true);
    EXPECT_TRUE(db().scalar(QStringLiteral("SELECT isFiled FROM Medicare.tbMedPatient WHERE IDNum = '1001'")).toBool());
    // The flag is also written back to false, which shows that the value passed is stored and not
    // just a mark set.
    writeFiledFlag(db(), QStringLiteral("1001"), false);
    EXPECT_FALSE(db().scalar(QStringLiteral("SELECT isFiled FROM Medicare.tbMedPatient WHERE IDNum = '1001'")).toBool());

    // The admitting membership type is stored trimmed and upper-cased; an
    // empty code or one that is no membership category is refused, naming
    // the field, and stores nothing.
    db().execute(QStringLiteral("INSERT INTO Medicare.tbAdmPHICtable (PHICCode, PHICDescription) VALUES "
                                "('GSIS', 'Government employee')"));
    const auto stored = [this] {
        return db().scalar(QStringLiteral("SELECT Kelmundo FROM Patient_Data.tbPatient WHERE IDNum = '1001'")).toString();
    };
    // As the window's Update stores it: measured against the type it read.
    RecordMark typeMark = admittingTypeMark(db(), QStringLiteral("1001"));
    storeAdmittingType(db(), QStringLiteral(" 1001 "), QStringLiteral(" gsis "), typeMark);
    EXPECT_EQ(stored(), QStringLiteral("GSIS"));
    // The last code begins with a valid category, so a comparison of the beginning alone would
    // accept it; the code has to match as a whole.
    for (const char *code : {"", "   ", "XX", "GSIS'; --"}) {
        try {
            storeAdmittingType(db(), QStringLiteral("1001"), QString::fromLatin1(code), typeMark);
            // This is reached when the store did not throw. It records the failure without ending
            // the test, so the remaining codes are still tried.
            ADD_FAILURE() << "stored \"" << code << "\"";
        } catch (const EntryError &e) {
            EXPECT_TRUE(e.text().startsWith(QStringLiteral("Admitting Medicare Type: "))) << e.text().toStdString();
        }
        EXPECT_EQ(stored(), QStringLiteral("GSIS")) << code;
    }
}

TEST_P(EntryTabData, TheChargesOperationsNoEventRuns)
{
    // The share to spread is Amount less PF, and the package names spell it out: 1500 - 500 =
    // 1000, 800 - 300 = 500, and 200 with a NULL PF counted as 0.
    db().execute(QStringLiteral("INSERT INTO Medicare.tbMedPackage (PackageID, Package, Amount, PF) VALUES "
                                "('40', 'ONE THOUSAND', 1500, 500), ('41', 'FIVE HUNDRED', 800, 300), "
                                "('42', 'TWO HUNDRED', 200, NULL)"));
    // The spread, on its own examples: in centavos, the rows adding up to
    // the share, the last row with a charge taking what is left.
    const struct {
        // Each row gets charge x share / total. For package 41 the total is 1000 and the share
        // 500, so 600 becomes 300.00. For 42, 100 x 200 / 300 gives 66.67 twice, and the third row
        // takes the 66.66 left. The last case totals 999.99, one centavo under the share, so
        // nothing is scaled.
        const char *package;
        std::array<const char *, 4> actual;
        std::array<const char *, 4> claimed;
        const char *fee;
    } spreads[] = {
        {"40", {"300", "300", "400", "0"}, {"300.00", "300.00", "400.00", "0.00"}, "500.00"},
        {"41", {"600", "300", "100", ""}, {"300.00", "150.00", "50.00", "0.00"}, "300.00"},
        {"42", {"100", "100", "100", "0.00"}, {"66.67", "66.67", "66.66", "0.00"}, "0.00"},
        {"40", {"1,000.00", "1000", "0", "1000"}, {"333.33", "333.33", "0.00", "333.34"}, "500.00"},
        // Less actual charges than the share: each row its actual charge.
        {"40", {"700.50", "0", "299.49", "0"}, {"700.50", "0.00", "299.49", "0.00"}, "500.00"},
    };
    for (const auto &c : spreads) {
        Grid g(7, 4);
        // Grid rows count from 1 and the arrays from 0, hence the row - 1.
        for (int row = 1; row <= 4; ++row)
            g.setTextMatrix(row, charges::Actual, QString::fromLatin1(c.actual[static_cast<size_t>(row - 1)]));
        QString fee;
        SpreadPackageOverCharges(db(), QString::fromLatin1(c.package), g, fee);
        for (int row = 1; row <= 4; ++row)
            EXPECT_EQ(g.textMatrix(row, charges::Hospital), QString::fromLatin1(c.claimed[static_cast<size_t>(row - 1)]))
                << c.package << " row " << row;
        EXPECT_EQ(fee, QString::fromLatin1(c.fee)) << c.package;
    }
    {
        // No actual charges: nothing to spread; an actual charge that is no
        // amount stops it.
        Grid g(7, 4);
        QString fee;
        SpreadPackageOverCharges(db(), QStringLiteral("40"), g, fee);
        // The cell stays empty; it is not filled with 0.00.
        EXPECT_TRUE(g.textMatrix(1, charges::Hospital).isEmpty());
        // The text starts with a valid number, so a lenient conversion would read it as 12; the
        // spread must refuse it instead.
        g.setTextMatrix(2, charges::Actual, QStringLiteral("12abc"));
        EXPECT_THROW(SpreadPackageOverCharges(db(), QStringLiteral("40"), g, fee), EntryError);
    }

    // The computation's share into the hospital claim; none leaves the grid.
    Grid g(7, 4);
    // No computation is stored for 1001 yet, so this value must survive the first load; the second
    // load then overwrites it.
    g.setTextMatrix(1, charges::Hospital, QStringLiteral("9.99"));
    LoadComputedHospitalClaim(db(), QStringLiteral("1001"), g);
    EXPECT_EQ(g.textMatrix(1, charges::Hospital), QStringLiteral("9.99"));
    db().execute(QStringLiteral("INSERT INTO Medicare.tbMedActual (IDNum, MedRoomBoard, MedDrug, MedOthers, MedOR) "
                                "VALUES ('1001', 1200.5, 3000, NULL, 250.125)"));
    LoadComputedHospitalClaim(db(), QStringLiteral("1001"), g);
    EXPECT_EQ(g.textMatrix(1, charges::Hospital), QStringLiteral("1200.50"));
    EXPECT_EQ(g.textMatrix(3, charges::Hospital), QStringLiteral("0.00"));
    // 250.125 lies exactly between two centavos and goes up; rounding half to even would give
    // 250.12. The NULL amount above becomes 0.00 and does not leave the cell empty.
    EXPECT_EQ(g.textMatrix(4, charges::Hospital), QStringLiteral("250.13"));

    // The transmittal date.
    db().execute(QStringLiteral("INSERT INTO Medicare.tbMedPatient (IDNum, HospNum) VALUES ('1001', 'H1'), "
                                "('1002', 'H1')"));
    db().execute(QStringLiteral("UPDATE Medicare.tbMedPatient SET TransDate = ? WHERE IDNum = '1002'"),
                 {QDateTime(QDate(2024, 4, 2), QTime(9, 0))});
    EXPECT_FALSE(HasTransactionDate(db(), QStringLiteral("1001")));
    EXPECT_TRUE(HasTransactionDate(db(), QStringLiteral("1002")));
    // A claim with no header at all answers no, just like a header without a date, and does not
    // throw.
    EXPECT_FALSE(HasTransactionDate(db(), QStringLiteral("1003")));
}

// Tests written with TEST_P do not run until their suite is instantiated, which happens here, once
// for each engine.
CLAIMSDESK_ON_BOTH_ENGINES(EntryTabData);

} // namespace
