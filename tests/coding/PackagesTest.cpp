// Packages and their codes: the case-type package picker, the code and
// package maintenance (every message, inserts and updates by kind, flags,
// the next ID, two workstations adding at once) and the older package
// window.
#include "coding/Packages.h"
#include "coding/ui/BuildCaseRate.h"
#include "coding/ui/BuildICD.h"
#include "coding/ui/CaseRateTypes.h"
#include "tests/coding/CodingFixtures.h"
#include "tests/common/SharedFixtures.h"
#include "tests/support/NeighbourClaim.h"
#include "tests/support/ProgramTest.h"
#include "tests/support/ScriptedUi.h"
#include "tests/support/UnitUnderWay.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest/QTest>
#include <gtest/gtest.h>
#include <thread>

using namespace cd;
using namespace cd::test;

namespace {

// Five packages that the counts below build on. Three (40, 41, 42) have case type 1, four (40, 41,
// 42, 60) have an ID above 30, and the largest ID is 60, so the next new package is 61. In each
// row the professional fee comes before the hospital amount: 2400 and 5600 make the 8000 of
// package 40. A package added here shifts the row counts and next IDs expected in many tests.
void catalogue(db::Database &db)
{
    package(db, {"1", "NONE", 0, 0, 0, std::nullopt, std::nullopt, true, true, false, false, "0"});
    package(db, {"40", "URINARY TRACT INFECTION", 8000, 2400, 5600, 12.5, 13.5, true, true, true, false, "1", 50});
    package(db, {"41", "LAPAROSCOPIC CHOLECYSTECTOMY", 31000, 10850, 20150, 50, 50, false, false, false, true, "1"});
    package(db, {"42", "LAPAROTOMY", 24000, 8400, 15600, 50, 50, true, true, false, false, "1"});
    package(db, {"60", "HEMODIALYSIS", 2600, 350, 2250, 100, 100, true, true, true, true, "2"});
    // Both codes name packages of the catalogue, so looking one up also brings a package's
    // amounts. The ICD code carries a case type text equal to its package's name; the RVS code is
    // given none.
    icdCode(db, "N39.0", "URINARY TRACT INFECTION, SITE NOT SPECIFIED", "40", "URINARY TRACT INFECTION");
    rvsCode(db, "90935", "HEMODIALYSIS, ONE SESSION", "60");
}

// Reads the stored columns directly, past the windows, so that a test sees what a save wrote and
// not what a window shows. The hospital amount is in MedRoomBoard. An ID not on file gives no
// rows, which is why some tests assert the record count before reading fields.
db::Recordset packageRow(db::Database &db, const QString &id)
{
    return db.query(QStringLiteral("SELECT Package, Amount, MedRoomBoard, PF, CaseRatePercentage, HCIPercentage, "
                                   "PFPercentage, isAllowSecondCR, Status, canMultiple, CaseType, isACR, IsAllowSlashing, "
                                   "Type, isZBenefit FROM Medicare.tbMedPackage WHERE PackageID = ?"),
                    {id});
}

class Packages : public ProgramTest {
protected:
    void SetUp() override
    {
        // The base set-up runs first, because the login, the catalogue and the user setting below
        // all go into the database it prepares.
        ProgramTest::SetUp();
        logIn(fresh());
        catalogue(db());
        // The picker's choice is read through static functions and outlives its window. It is
        // forgotten here and again in TearDown, so that no test starts with the package another
        // one picked.
        frmCaseRateTypes::forgetChoice();
        // This row gives the user the right to change case rates, which the maintenance window
        // checks as it saves. Without it those saves end in the message about having no right; one
        // test deletes the row to see exactly that.
        db().execute("INSERT INTO Medicare.tbMedUserSetting (EmployeeID, MenuID, Status) VALUES ('E001', '123', 1)");
    }
    void TearDown() override
    {
        // Windows still open are unloaded before the base class tears down, while what they were
        // opened on is still there.
        ui::unloadAll();
        frmCaseRateTypes::forgetChoice();
        ProgramTest::TearDown();
    }
    ScriptedUi ui_;
};

// ---------------------------------------------------------------------------
// The case-type package picker

TEST_P(Packages, PickerListsCaseTypeOnePackagesAndHandsBackTheChoice)
{
    // With nothing chosen yet the static readers answer with an empty ID, a zero amount and a
    // false status, so a caller may read them before the picker has ever been used.
    EXPECT_EQ(frmCaseRateTypes::PackageID(), QString()) << "before any choice of the run";
    EXPECT_EQ(frmCaseRateTypes::Amount(), 0.0);
    EXPECT_FALSE(frmCaseRateTypes::Status());

    auto &picker = ui::loaded<frmCaseRateTypes>();
    EXPECT_EQ(picker.windowTitle(), QStringLiteral("Case Type"));
    // The heading counts as a row: 40, 41 and 42 make three, plus one is 4. Packages 1 (case type
    // 0) and 60 (case type 2) stay out.
    EXPECT_EQ(picker.flxPackage->rows(), 4) << "every package of case type 1, active or not";
    EXPECT_EQ(picker.flxPackage->textMatrix(0, 1), QStringLiteral("Case Type "));
    EXPECT_EQ(picker.flxPackage->colWidth(1), 10000);
    EXPECT_EQ(picker.flxPackage->colWidth(0), 0);
    EXPECT_EQ(picker.flxPackage->colWidth(11), 0);

    // Typing turns to capitals but does not search by itself; Return does. "LAP" matches
    // LAPAROSCOPIC CHOLECYSTECTOMY and LAPAROTOMY, two rows and the heading, hence 3. View All
    // then brings back the full list.
    QTest::keyClicks(picker.txtSearchCaseType, "lap");
    EXPECT_EQ(picker.txtSearchCaseType->text(), QStringLiteral("LAP"));
    QTest::keyClick(picker.txtSearchCaseType, Qt::Key_Return);
    EXPECT_EQ(picker.flxPackage->rows(), 3);
    picker.cmdViewAll->click();
    EXPECT_EQ(picker.flxPackage->rows(), 4);

    // The package is found by its ID in column 0, which is hidden by its zero width but still
    // holds text, so the test does not depend on the order of the list. Were 40 not listed, row
    // would stay 0, the heading.
    int row = 0;
    for (int r = 1; r < picker.flxPackage->rows(); ++r)
        if (picker.flxPackage->textMatrix(r, 0) == QLatin1String("40"))
            row = r;
    picker.flxPackage->setRow(row);
    picker.cmdOk->click();
    EXPECT_FALSE(picker.isLoaded());
    EXPECT_TRUE(picker.Chosen);
    EXPECT_EQ(frmCaseRateTypes::PackageID(), QStringLiteral("40"));
    EXPECT_EQ(frmCaseRateTypes::Package(), QStringLiteral("URINARY TRACT INFECTION"));
    // Package 40 holds 8000 in all, 2400 for the professional fee and 5600 for the hospital. The
    // three differ, so a mix-up of columns would show here.
    EXPECT_EQ(frmCaseRateTypes::HCI(), 5600.0) << "the hospital amount";
    // The percentages are whole numbers here although stored with a fraction, and a half goes to
    // the even neighbour: 12.5 gives 12, while 13.5 gives 14.
    EXPECT_EQ(frmCaseRateTypes::HCIPercentage(), 12) << "a half to even";
    EXPECT_EQ(frmCaseRateTypes::PFPercentage(), 14);
    EXPECT_EQ(frmCaseRateTypes::CaseRatePercentage(), 50);
    EXPECT_TRUE(frmCaseRateTypes::Status());
    EXPECT_TRUE(frmCaseRateTypes::IsACR());
    EXPECT_FALSE(frmCaseRateTypes::CanMultiple());
    EXPECT_EQ(frmCaseRateTypes::CaseType(), QStringLiteral("1"));

    // Closed without a choice: the last choice stays, and the caller is told.
    auto &again = ui::loaded<frmCaseRateTypes>();
    again.txtSearchCaseType->setText(QStringLiteral("NOTHING"));
    again.cmdFind->click();
    // A search without a match leaves the heading and one blank row, so 2 rows can mean either one
    // match or none. Code that reads the grid must look at the ID cell to tell them apart.
    EXPECT_EQ(again.flxPackage->rows(), 2);
    again.cmdOk->click();
    EXPECT_TRUE(again.isLoaded()) << "OK on the blank row of an empty list";
    for (const char *typed : {"O'B", "' OR '1'='1", "'; DELETE FROM Medicare.tbMedPackage; --"}) {
        again.txtSearchCaseType->setText(QString::fromLatin1(typed));
        again.cmdFind->click();
        // Quotes and SQL in the search text are matched as plain characters: each finds nothing,
        // not the whole list, and the count after the loop shows the five packages still on file.
        EXPECT_EQ(again.flxPackage->rows(), 2) << typed;
    }
    EXPECT_EQ(count(db(), "SELECT COUNT(*) FROM Medicare.tbMedPackage"), 5);
    again.cmdClose->click();
    // The static readers still give 40 after a close without a choice, so their values alone do
    // not tell whether the user picked anything this time. The caller has to ask Chosen first.
    EXPECT_FALSE(again.Chosen);
    EXPECT_EQ(frmCaseRateTypes::PackageID(), QStringLiteral("40"));

    // An ID stored twice names no package to pick: neither row listed.
    package(db(), {"42 ", "LAPAROTOMY, IMPORTED", 24000, 8400, 15600, 50, 50});
    package(db(), {"43 ", "LAPAROSCOPY, IMPORTED", 24000, 8400, 15600, 50, 50});
    // "42 " differs from "42" by a trailing blank and counts as the same ID, so both rows drop
    // out. "43 " has no twin and stays, listed with its blank as stored. That leaves 40, 41 and
    // "43 ", sorted here because the order of the list is not what is tested.
    auto &twice = ui::loaded<frmCaseRateTypes>();
    QStringList ids;
    for (int r = 1; r < twice.flxPackage->rows(); ++r)
        ids << twice.flxPackage->textMatrix(r, 0);
    ids.sort();
    EXPECT_EQ(ids, (QStringList{"40", "41", "43 "}));
    twice.cmdClose->click();
}

TEST(PackageChoice, CellsReadAsTheOutputsTypes)
{
    // The grid hands over text, one string per column, and each cell is read as the type of its
    // field. "1,500.50" gives 1500.5 with its thousands comma, "abc" and an empty cell both give
    // 0, and halves go to even: 2.5 becomes 2 and 3.5 becomes 4.
    const auto c = coding::packageChoice(
        {"7", "X", "1,500.50", "abc", "", "True", "2.5", "3.5", "99", "0", "-1", "1"});
    ASSERT_TRUE(c);
    EXPECT_EQ(c->Amount, 1500.5);
    EXPECT_EQ(c->PF, 0.0);
    EXPECT_EQ(c->HCI, 0.0);
    EXPECT_TRUE(c->Status);
    EXPECT_EQ(c->CaseRatePercentage, 2);
    EXPECT_EQ(c->HCIPercentage, 4);
    EXPECT_FALSE(c->IsACR);
    EXPECT_TRUE(c->CanMultiple);
    // A row without an ID gives no choice at all, rather than a choice made of zeros, so a caller
    // can tell the blank row of an empty list from a package.
    EXPECT_FALSE(coding::packageChoice({"", "", "", "", "", "", "", "", "", "", "", ""}));
    // Flags come as words or numbers. Empty text, 0 and words other than true read as false; 1,
    // -1, 255 and "true" in small letters read as true, and "True" was read so above.
    for (const char *flag : {"", "no", "0", "False", "x"})
        EXPECT_FALSE(coding::readFlagText(flag)) << flag;
    for (const char *flag : {"1", "-1", "true", "255"})
        EXPECT_TRUE(coding::readFlagText(flag)) << flag;
}

// ---------------------------------------------------------------------------
// The code and package maintenance

class BuildICD : public Packages {
protected:
    void SetUp() override
    {
        // The catalogue has to be in place first, since the extra codes below name its packages 41
        // and 42.
        Packages::SetUp();
        // A code of each kind beside those a case saves, in packages of their
        // own: a save beyond its code picks one of them. The test's reads of
        // whole code tables look past them.
        others_.add(db(), QStringLiteral("Medicare.tbMed_MedicalCaseRates"), QStringLiteral("ICDCode = 'K81.0'"),
                    QStringLiteral("INSERT INTO Medicare.tbMed_MedicalCaseRates (ICDCode, Description, PackageID, "
                                   "CaseType) VALUES ('K81.0', 'ACUTE CHOLECYSTITIS', '41', "
                                   "'LAPAROSCOPIC CHOLECYSTECTOMY')"));
        // Each added row goes in with a condition that singles it out in its table. That condition
        // is what lets a count of the table leave the row out later.
        others_.add(db(), QStringLiteral("Medicare.tbMed_Procedures"), QStringLiteral("RVSCode = '49000'"),
                    QStringLiteral("INSERT INTO Medicare.tbMed_Procedures (RVSCode, Description, PackageID) VALUES "
                                   "('49000', 'EXPLORATORY LAPAROTOMY', '42')"));
        // Claims computed with the codes and packages the cases save: a
        // save that strays from the code's and the package's rows into the
        // claims naming them picks one, which the write watch names.
        claimOf("N39.0", "40");
        claimOf("90935", "60");
        claimOf("K81.0", "41");
        claimOf("49000", "42");
    }
    // A claim of its own computed with the code in the package: its
    // computation, split variant, header and diagnosis.
    void claimOf(const char *code, const char *packageId)
    {
        // The counter gives each claim a number of its own starting with 90: SetUp makes 901 to
        // 904, and a test's first own claim is 905. The condition LIKE '90%' below covers them
        // all, so another prefix here would need the same change there.
        const QString id = QStringLiteral("90%1").arg(++claims_);
        // The same code and the same package fill both the first and the second places of the
        // claim, so a stray write is met whichever of the columns it goes by.
        const QString p = QString::fromLatin1(packageId), c = QString::fromLatin1(code);
        const struct {
            const char *table, *insert;
            db::Params values;
        } rows[] = {
            {"Medicare.tbMedActual",
             "(IDNum, PackageID, PackageIDSecondary, FirstICDRVS, SecondICDRVS) VALUES (?, ?, ?, ?, ?)", {id, p, p, c, c}},
            {"Medicare.tbMedActual_Package", "(IDNum, PackageID, FirstICDRVS) VALUES (?, ?, ?)", {id, p, c}},
            {"Medicare.tbMedPatient", "(IDNum, FirstICDRVS, SecondICDRVS, IllnessCode, RVS) VALUES (?, ?, ?, ?, ?)",
             {id, c, c, c, c}},
            {"Medicare.tbMedDiagnosis", "(IDNum, DiagID, ICDCode, RVSCode) VALUES (?, 1, ?, ?)", {id, c, c}},
        };
        // The text of each entry completes "INSERT INTO" with its columns and values. The claim
        // number, code and package are bound as parameters.
        for (const auto &r : rows)
            others_.add(db(), QString::fromLatin1(r.table), QStringLiteral("IDNum LIKE '90%'"),
                        QStringLiteral("INSERT INTO %1 %2").arg(QLatin1String(r.table), QLatin1String(r.insert)),
                        r.values);
    }
    frmBuildICD &open() { return ui::loaded<frmBuildICD>(); }
    void fill(frmBuildICD &w, const QString &code, const QString &description, const QString &caseType = {})
    {
        // The code goes in first because setting it looks the code up in View and Edit, which
        // rewrites the description, the case type and the amounts. For the same reason tests call
        // amounts() after fill(), not before.
        w.txtCode->setText(code);
        w.txtDescription->setPlainText(description);
        w.txtCaseType->setPlainText(caseType);
    }
    void amounts(frmBuildICD &w, const char *cr, const char *hci, const char *pf, const char *crPct,
                 const char *hciPct, const char *pfPct)
    {
        // The order of arguments is total, hospital, professional fee, unlike the catalogue rows,
        // where the professional fee comes before the hospital amount. All are text, because some
        // tests type things that are no number.
        w.txtCR->setText(cr);
        w.txtHCI->setText(hci);
        w.txtPF->setText(pf);
        w.txtCRPercentage->setText(crPct);
        w.txtHCIPercentage->setText(hciPct);
        w.txtPFPercentage->setText(pfPct);
    }
    // A save told done under the information icon, any other message under
    // the exclamation.
    void save(frmBuildICD &w, const QString &message)
    {
        // The wording of the message decides which icon is expected, so callers pass just the
        // text. The expectation is set before the click, as the message comes up while the click
        // is still running, and verify() then reports a message that never came.
        const bool done = message.contains(QLatin1String(" has been successfully "));
        ui_.expectMessage(message).withTitle("MESSAGE").withStyle(
            ui::Buttons::OK | (done ? ui::Icon::Information : ui::Icon::Exclamation));
        w.cmdTodo[0]->click();
        ui_.verify();
    }
    // Packages are counted in the whole table, since SetUp adds none beyond the catalogue's five.
    // Codes are counted through others_, so that K81.0 and 49000 do not show: a fresh start gives
    // one ICD code, N39.0, although two are stored.
    qint64 packages() { return count(db(), "SELECT COUNT(*) FROM Medicare.tbMedPackage"); }
    qint64 codes(const char *statement) { return count(db(), others_.apart(QLatin1String(statement))); }

    // Holds the extra rows together with the conditions that single them out. Statements passed
    // through its apart() see the tables without those rows.
    NeighbourClaim others_;
    int claims_ = 0;
};

TEST_P(BuildICD, OpensInViewAndLooksCodesUpUnderTheKindChosen)
{
    frmBuildICD &w = open();
    EXPECT_EQ(w.windowTitle(), QStringLiteral("BUILD ICD/RVS"));
    // The first option group sets the mode: 0 is View, 1 is Add and 2 is Edit. The second sets the
    // kind of code: 0 is ICD and 1 is RVS. The tests below use these indexes throughout.
    EXPECT_EQ(w.EntryMode, QStringLiteral("V"));
    EXPECT_TRUE(w.optKey[0]->isChecked());
    EXPECT_TRUE(w.optSearch[0]->isChecked());
    EXPECT_FALSE(w.cmdTodo[0]->isEnabled());
    EXPECT_FALSE(w.Frame4->isEnabled());
    EXPECT_TRUE(w.txtDescription->isReadOnly());

    // Setting the text is enough for the lookup; no button is pressed. The code's row gives the
    // description and case type, and the package it names gives the ID, the amounts and the flags.
    w.txtCode->setText(QStringLiteral("N39.0"));
    EXPECT_EQ(w.txtDescription->toPlainText(), QStringLiteral("URINARY TRACT INFECTION, SITE NOT SPECIFIED"));
    EXPECT_EQ(w.txtCaseType->toPlainText(), QStringLiteral("URINARY TRACT INFECTION"));
    EXPECT_EQ(w.SelectedPackageID, QStringLiteral("40"));
    EXPECT_EQ(w.txtCR->text(), QStringLiteral("8000"));
    EXPECT_EQ(w.txtHCI->text(), QStringLiteral("5600"));
    // The window shows the percentage as stored, 12.5, where the picker's reader gives the rounded
    // 12.
    EXPECT_EQ(w.txtHCIPercentage->text(), QStringLiteral("12.5"));
    EXPECT_TRUE(w.optAllowSecondCR[0]->isChecked());
    EXPECT_TRUE(w.optActive[0]->isChecked());
    EXPECT_TRUE(w.optCanMultiple[1]->isChecked());

    // The same code under the other kind is not found: everything empties.
    w.optSearch[1]->setChecked(true);
    // The code box still holds N39.0. Changing the kind repeats the lookup among the RVS codes,
    // where that code is not on file.
    EXPECT_EQ(w.Frame1->title(), QStringLiteral("RVS"));
    EXPECT_EQ(w.txtDescription->toPlainText(), QString());
    EXPECT_EQ(w.SelectedPackageID, QString());
    EXPECT_EQ(w.txtCR->text(), QString());
    // After a failed lookup neither option is marked, so an unanswered state exists beside Active
    // and Inactive. A save with neither marked has to settle on a value; the Add test shows that
    // it stores 0.
    EXPECT_FALSE(w.optActive[0]->isChecked() || w.optActive[1]->isChecked());
    w.txtCode->setText(QStringLiteral("90935"));
    EXPECT_EQ(w.txtDescription->toPlainText(), QStringLiteral("HEMODIALYSIS, ONE SESSION"));
    EXPECT_EQ(w.txtCaseType->toPlainText(), QString()) << "an RVS code has no case type";
    EXPECT_TRUE(w.optCanMultiple[0]->isChecked());

    // Emptying the code box empties the description only.
    w.txtCode->clear();
    EXPECT_EQ(w.txtDescription->toPlainText(), QString());
    // These 2600 are the amount of package 60 from the lookup before, so an empty code box may
    // still stand beside a package's amounts.
    EXPECT_EQ(w.txtCR->text(), QStringLiteral("2600"));
    // Save does nothing in View.
    w.cmdTodo_Click(0);
    // The handler was called directly because the Save button is disabled in View and a click on
    // it would not reach the handler. No message at all shows that the handler checks the mode
    // itself.
    EXPECT_EQ(ui_.shown().size(), 0u);
}

TEST_P(BuildICD, EveryMessageOfTheSave)
{
    frmBuildICD &w = open();
    w.optKey[1]->setChecked(true);
    EXPECT_EQ(w.EntryMode, QStringLiteral("A"));
    EXPECT_EQ(w.frmSearch->title(), QStringLiteral("Add"));
    // A code of blanks counts as empty, so the check has to trim before it compares.
    fill(w, QStringLiteral("   "), QStringLiteral("Something"));
    save(w, QStringLiteral("Code Should be filled out..."));
    fill(w, QStringLiteral("N39.0"), QStringLiteral("Again"));
    // N39.0 is in the catalogue. In Add an existing code is refused, not overwritten; changing it
    // is left to Edit.
    save(w, QStringLiteral("ICDCode :N39.0 is already exist in the database..."));
    fill(w, QStringLiteral("A00.1"), QStringLiteral("Cholera"), QStringLiteral("CHOLERA"));
    amounts(w, "abc", "", "", "", "", "");
    save(w, QStringLiteral("CaseRate: \"abc\" is not an amount; type digits with at most one decimal point, such as 1500.50. Nothing was saved."));
    // "1,000" passes with its comma, so the message is about the percentage. The case rate
    // percentage must be whole, unlike the hospital percentage, where 12.5 is a stored value in
    // the catalogue.
    amounts(w, "1,000", "700", "300", "12.5", "", "");
    save(w, QStringLiteral("CaseRate (%) should be a whole number..."));
    amounts(w, "1,000", "700", "300x", "", "", "");
    save(w, QStringLiteral("Professional Fee: \"300x\" is not an amount; type digits with at most one decimal point, such as 1500.50. Nothing was saved."));
    // An amount beyond what the money columns hold names its box.
    amounts(w, "9999999999999999", "700", "300", "", "", "");
    // The value typed has 16 digits before the point, and the limit named has 13. It is refused
    // before anything is written, with the box named, so that the user knows which amount to
    // correct.
    save(w, QStringLiteral("CaseRate: 9999999999999999 is too large; an amount here is at most 9,999,999,999,999.99. Nothing was saved."));
    // A third decimal is refused rather than rounded: 300.005 would otherwise be stored as an
    // amount nobody typed.
    amounts(w, "1,000", "700", "300.005", "", "", "");
    save(w, QStringLiteral("Professional Fee: 300.005 has more than two decimals; an amount is kept to the centavo. Nothing was saved."));
    amounts(w, "1,000", "-700", "300", "", "", "");
    save(w, QStringLiteral("Hospital Care Institution Fee: -700 is below zero; the amount here cannot be negative. Nothing was saved."));
    EXPECT_EQ(w.txtCode->text(), QStringLiteral("A00.1")) << "a refusal keeps what was typed";
    // One code is N39.0 from the catalogue, and the packages are still the first five, so none of
    // the refusals above left a package or a code behind.
    EXPECT_EQ(codes("SELECT COUNT(*) FROM Medicare.tbMed_MedicalCaseRates"), 1);
    EXPECT_EQ(packages(), 5);

    // The same checks under the other kind and in Edit, where the rule turns round: here a code
    // that is not on file is the one refused.
    w.optSearch[1]->setChecked(true);
    w.optKey[2]->setChecked(true);
    fill(w, QStringLiteral("11111"), QStringLiteral("Nothing"));
    save(w, QStringLiteral("RVSCode :11111 does not exist in the database..."));

    // The right of the Options menu is checked where the save runs.
    db().execute("DELETE FROM Medicare.tbMedUserSetting");
    fill(w, QStringLiteral("90935"), QStringLiteral("Changed"));
    save(w, QStringLiteral("You have no right to change the case rates..."));
    // The window was opened while the right was still there, so this refusal comes from a check at
    // the time of the save. The statement reads the table without 49000, which leaves 90935 as its
    // one row.
    EXPECT_EQ(db().scalar(others_.apart(QStringLiteral("SELECT Description FROM Medicare.tbMed_Procedures")))
                  .toString(),
              QStringLiteral("HEMODIALYSIS, ONE SESSION"));
}

TEST_P(BuildICD, AddWritesTheCodeAndANewPackageByKind)
{
    frmBuildICD &w = open();
    w.optKey[1]->setChecked(true);
    // The code is typed with blanks around it. The message and the stored row have it without
    // them, so a later lookup of A00.1 finds it.
    fill(w, QStringLiteral(" A00.1 "), QStringLiteral("Cholera"), QStringLiteral("CHOLERA"));
    amounts(w, "10,000", "7000", "3000", "100", "50", "50");
    w.optAllowSecondCR[0]->setChecked(true);
    w.optActive[0]->setChecked(true);
    // "Can Multiple" left unanswered.
    save(w, QStringLiteral("ICDCode :A00.1 has been successfully inserted..."));
    EXPECT_EQ(db().scalar("SELECT PackageID FROM Medicare.tbMed_MedicalCaseRates WHERE ICDCode = 'A00.1'").toString(),
              QStringLiteral("61")) << "the largest numeric ID plus 1";
    // Total and hospital amount are read back separately, 10000 and 7000, to show that each box
    // reached its own column. Unanswered "Can Multiple" is stored as 0.
    db::Recordset p = packageRow(db(), "61");
    ASSERT_EQ(p.recordCount(), 1);
    EXPECT_EQ(p.text("Package"), QStringLiteral("CHOLERA"));
    EXPECT_EQ(p.money("Amount"), num::Currency::fromWhole(10000));
    EXPECT_EQ(p.money("MedRoomBoard"), num::Currency::fromWhole(7000));
    EXPECT_EQ(p.integer("CaseRatePercentage"), 100);
    EXPECT_EQ(p.number("HCIPercentage"), 50.0);
    EXPECT_EQ(p.integer("isAllowSecondCR"), 1);
    EXPECT_EQ(p.integer("Status"), 1);
    EXPECT_EQ(p.integer("canMultiple"), 0);
    // The kind of code decides the case type of a new package: 1 for an ICD code here, 2 for the
    // RVS code further down. The picker lists case type 1, so a new ICD package can be picked
    // later.
    EXPECT_EQ(p.text("CaseType"), QStringLiteral("1"));
    EXPECT_EQ(p.integer("isACR"), 1);
    EXPECT_EQ(p.integer("IsAllowSlashing"), 0);
    EXPECT_EQ(w.txtCode->text(), QString()) << "cleared, still in Add";
    EXPECT_EQ(w.EntryMode, QStringLiteral("A"));

    // An RVS code's package takes the code's description; empty boxes are 0.
    w.optSearch[1]->setChecked(true);
    // The window is still in Add, so a second code can follow at once. The package just added is
    // now the largest ID, so this one gets 62. The apostrophes in the description must come back
    // unchanged.
    fill(w, QStringLiteral("47562"), QStringLiteral("LAPAROSCOPIC CHOLECYSTECTOMY, O'NEIL'S"));
    amounts(w, "", "", "", "", "", "");
    save(w, QStringLiteral("RVSCode :47562 has been successfully inserted..."));
    p = packageRow(db(), "62");
    EXPECT_EQ(p.text("Package"), QStringLiteral("LAPAROSCOPIC CHOLECYSTECTOMY, O'NEIL'S"));
    EXPECT_EQ(p.text("CaseType"), QStringLiteral("2"));
    EXPECT_EQ(p.money("Amount"), num::Currency());
    EXPECT_EQ(p.integer("Status"), 0) << "neither Active nor Inactive: inactive";
}

TEST_P(BuildICD, AddWithAPickedPackageWritesOnlyTheCode)
{
    frmBuildICD &w = open();
    w.optKey[1]->setChecked(true);
    fill(w, QStringLiteral("K80.2"), QStringLiteral("Gallstones"));
    // The script for the picker is set before the click that opens it, since the picker runs
    // inside that click. The function then acts as the user: it searches, marks row 1 and presses
    // OK.
    ui_.expectDialog<frmCaseRateTypes>([](frmCaseRateTypes &p) {
        p.txtSearchCaseType->setText("LAPARO");
        p.cmdFind->click();
        p.flxPackage->setRow(1);
        p.cmdOk_Click();
    });
    w.cmdCaseType->click();
    ui_.verify();
    // "LAPARO" matches both 41 and 42, and the test does not fix which comes first. It takes the
    // ID from the window and compares the rest with that.
    const QString picked = w.SelectedPackageID;
    EXPECT_TRUE(picked == QLatin1String("41") || picked == QLatin1String("42"));
    EXPECT_EQ(w.txtCaseType->toPlainText(), db().scalar("SELECT Package FROM Medicare.tbMedPackage WHERE PackageID = ?", {picked}).toString());
    save(w, QStringLiteral("ICDCode :K80.2 has been successfully inserted..."));
    // The code names the package picked and the number of packages stays 5: a pick links the code
    // to a package on file instead of making a new one.
    EXPECT_EQ(db().scalar("SELECT PackageID FROM Medicare.tbMed_MedicalCaseRates WHERE ICDCode = 'K80.2'").toString(), picked);
    EXPECT_EQ(packages(), 5);
    EXPECT_EQ(w.SelectedPackageID, QString()) << "a save forgets the package";

    // A picker closed without a choice changes nothing; New forgets the pick.
    fill(w, QStringLiteral("K80.3"), QStringLiteral("More gallstones"));
    ui_.expectDialog<frmCaseRateTypes>([](frmCaseRateTypes &p) {
        p.flxPackage->setRow(1);
        p.cmdOk_Click();
    });
    w.cmdCaseType->click();
    EXPECT_FALSE(w.SelectedPackageID.isEmpty());
    ui_.expectDialog<frmCaseRateTypes>([](frmCaseRateTypes &p) { p.cmdClose->click(); });
    // A package is already picked and 123 is typed over its amount. Closing the picker without a
    // choice must leave both, although the picker's static readers still hold the last package.
    const QString before = w.SelectedPackageID;
    w.txtCR->setText(QStringLiteral("123"));
    w.cmdCaseType->click();
    EXPECT_EQ(w.txtCR->text(), QStringLiteral("123"));
    EXPECT_EQ(w.SelectedPackageID, before);
    w.chkNewCaseType->setChecked(true);
    // Ticking New drops the pick. If it stayed, the save would add the code to the old package and
    // the name typed below would make no package. The count of 6 afterwards shows that one was
    // made.
    EXPECT_EQ(w.SelectedPackageID, QString());
    EXPECT_FALSE(w.cmdCaseType->isEnabled());
    EXPECT_FALSE(w.txtCaseType->isReadOnly());
    w.txtCaseType->setPlainText(QStringLiteral("GALLSTONES, NEW RATE"));
    save(w, QStringLiteral("ICDCode :K80.3 has been successfully inserted..."));
    EXPECT_EQ(packages(), 6) << "a new package, not the one picked before";

    // CLEAR forgets a pick too.
    w.chkNewCaseType->setChecked(false);
    ui_.expectDialog<frmCaseRateTypes>([](frmCaseRateTypes &p) {
        p.flxPackage->setRow(1);
        p.cmdOk_Click();
    });
    w.cmdCaseType->click();
    w.cmdTodo[1]->click();
    // The second button is CLEAR. A pick left behind it would tie the next code typed to a package
    // no longer shown.
    EXPECT_EQ(w.SelectedPackageID, QString());
}

TEST_P(BuildICD, EditUpdatesTheCodeAndItsPackage)
{
    frmBuildICD &w = open();
    w.optKey[2]->setChecked(true);
    // Picking another package is not offered in Edit: the code keeps the package it names, and the
    // save changes that package's own row.
    EXPECT_FALSE(w.cmdCaseType->isEnabled());
    w.txtCode->setText(QStringLiteral("N39.0"));
    EXPECT_EQ(w.SelectedPackageID, QStringLiteral("40"));
    w.txtDescription->setPlainText(QStringLiteral("UTI'; DROP TABLE Medicare.tbMedPackage; --"));
    w.txtCaseType->setPlainText(QStringLiteral("UTI, ADULT"));
    amounts(w, "9000", "6300", "2700", "60", "50", "50");
    w.optCanMultiple[0]->setChecked(true);
    w.optActive[1]->setChecked(true);
    save(w, QStringLiteral("ICDCode :N39.0 has been successfully updated..."));
    // One save writes two tables. The code's row gets the description and case type, and the
    // package gets its name from the case type, its amounts and its flags. The quote and the SQL
    // in the description are stored as typed.
    const db::Recordset code =
        db().query("SELECT Description, CaseType, PackageID FROM Medicare.tbMed_MedicalCaseRates WHERE ICDCode = 'N39.0'");
    EXPECT_EQ(code.text("Description"), QStringLiteral("UTI'; DROP TABLE Medicare.tbMedPackage; --"));
    EXPECT_EQ(code.text("CaseType"), QStringLiteral("UTI, ADULT"));
    EXPECT_EQ(code.text("PackageID"), QStringLiteral("40"));
    const db::Recordset p = packageRow(db(), "40");
    EXPECT_EQ(p.text("Package"), QStringLiteral("UTI, ADULT"));
    EXPECT_EQ(p.money("Amount"), num::Currency::fromWhole(9000));
    EXPECT_EQ(p.integer("CaseRatePercentage"), 60);
    EXPECT_EQ(p.integer("canMultiple"), 1);
    EXPECT_EQ(p.integer("Status"), 0);
    EXPECT_EQ(p.integer("isACR"), 1) << "kept";
    EXPECT_EQ(p.text("CaseType"), QStringLiteral("1")) << "kept";
    EXPECT_EQ(packageRow(db(), "60").money("Amount"), num::Currency::fromWhole(2600)) << "no other package";
}

// A code listed under two packages: the window lists both and shows the
// row of the one the clerk chooses; its Save writes that row and that
// package alone, measured against them alone, so that a change made since
// to the code's other row neither is overwritten nor refuses it. An ICD
// code and an RVS code (whose package takes its description) alike.
TEST_P(BuildICD, ACodesRowInOnePackageIsNotAnothers)
{
    // Both codes share package 42 as their second one. For each code the two rows have different
    // descriptions, so the test can tell which row the window shows and which one was written.
    icdCode(db(), "A09", "DIARRHEA", "40", "URINARY TRACT INFECTION");
    icdCode(db(), "A09", "DIARRHEA, INFECTIOUS", "42", "LAPAROTOMY");
    rvsCode(db(), "47562", "LAPAROSCOPIC CHOLECYSTECTOMY", "41");
    rvsCode(db(), "47562", "LAPAROTOMY", "42");
    claimOf("A09", "40");
    claimOf("A09", "42");
    claimOf("47562", "41");
    claimOf("47562", "42");
    // The same steps run once for each kind of code. "first" is the package shown on loading and
    // later saved; "other" is the one that must stay as it was.
    const struct {
        int kind;
        const char *code;
        const char *table, *column;
        QStringList listed;
        const char *first, *other;
        const char *otherDescription, *otherAmount;
        const char *description, *caseType, *message;
    } cases[] = {
        {0, "A09", "Medicare.tbMed_MedicalCaseRates", "ICDCode", {"40 - URINARY TRACT INFECTION", "42 - LAPAROTOMY"},
         "40", "42", "DIARRHEA, INFECTIOUS", "24000", "ACUTE GASTROENTERITIS", "UTI, ADULT",
         "ICDCode :A09 has been successfully updated..."},
        {1, "47562", "Medicare.tbMed_Procedures", "RVSCode",
         {"41 - LAPAROSCOPIC CHOLECYSTECTOMY", "42 - LAPAROTOMY"}, "41", "42", "LAPAROTOMY", "24000",
         "LAPAROSCOPIC CHOLECYSTECTOMY, ADULT", "", "RVSCode :47562 has been successfully updated..."},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.code);
        // Table and column names cannot be bound as parameters, so they are put into the text from
        // the fixed list above; the code and the package are bound. The package is part of the
        // condition because the code alone would match two rows.
        const QString rowOf = QStringLiteral("SELECT Description FROM %1 WHERE %2 = ? AND PackageID = ?")
                                  .arg(QLatin1String(c.table), QLatin1String(c.column));
        // A copy of the other package taken before the window opens, to compare with the whole row
        // after the save.
        const db::Recordset otherPackage = packageRow(db(), c.other);
        frmBuildICD &w = open();
        w.optKey[2]->setChecked(true);
        w.optSearch[size_t(c.kind)]->setChecked(true);
        w.txtCode->setText(QString::fromLatin1(c.code));
        // An assertion rather than an expectation, because the lines below read both items and
        // would be meaningless with fewer.
        ASSERT_EQ(w.cmbPackage->count(), 2);
        EXPECT_TRUE(w.cmbPackage->isEnabled()) << "several packages: the clerk chooses";
        EXPECT_EQ(QStringList({w.cmbPackage->itemText(0), w.cmbPackage->itemText(1)}), c.listed);
        EXPECT_EQ(w.SelectedPackageID, QLatin1String(c.first));

        // The other package's row, and back.
        w.cmbPackage->setCurrentIndex(1);
        EXPECT_EQ(w.SelectedPackageID, QLatin1String(c.other));
        EXPECT_EQ(w.txtDescription->toPlainText(), QLatin1String(c.otherDescription));
        EXPECT_EQ(w.txtCR->text(), QLatin1String(c.otherAmount));
        w.cmbPackage->setCurrentIndex(0);
        // Back on the first package before anything is typed. Choosing a package loads its row
        // into the boxes, so text typed earlier would be lost, and the save goes to the package
        // chosen at that moment.
        EXPECT_EQ(w.SelectedPackageID, QLatin1String(c.first));

        // Another workstation changes the code's other row meanwhile.
        db().execute(QStringLiteral("UPDATE %1 SET Description = 'CHANGED ELSEWHERE' WHERE %2 = ? AND PackageID = ?")
                         .arg(QLatin1String(c.table), QLatin1String(c.column)),
                     {c.code, c.other});
        w.txtDescription->setPlainText(QString::fromLatin1(c.description));
        w.txtCaseType->setPlainText(QString::fromLatin1(c.caseType));
        amounts(w, "9000", "6300", "2700", "50", "50", "50");
        save(w, QString::fromLatin1(c.message));
        // The chosen row has the new description, while the other keeps the text written
        // meanwhile. A save that went by the code alone would have overwritten both.
        EXPECT_EQ(db().scalar(rowOf, {c.code, c.first}).toString(), QLatin1String(c.description));
        EXPECT_EQ(db().scalar(rowOf, {c.code, c.other}).toString(), QStringLiteral("CHANGED ELSEWHERE"));
        EXPECT_EQ(packageRow(db(), c.first).money("Amount"), num::Currency::fromWhole(9000));
        EXPECT_EQ(packageRow(db(), c.other).rows(), otherPackage.rows()) << "the other package as it was";
        if (c.kind == 0) {
            EXPECT_EQ(db().scalar("SELECT CaseType FROM Medicare.tbMed_MedicalCaseRates WHERE ICDCode = 'A09' "
                                  "AND PackageID = '42'")
                          .toString(),
                      QStringLiteral("LAPAROTOMY"))
                << "each package's case type its own";
        }
        // The window is unloaded so that the next case starts with a fresh one, in View and for
        // ICD codes.
        w.unload();
    }
}

// A code whose row names no package, or a package not on file, says so as
// it loads and offers no amounts; its Save writes the description alone and
// says so truly, and amounts typed for it are refused, nothing written.
TEST_P(BuildICD, ACodeWhosePackageIsNotOnFileSaysSoAndWritesNoAmounts)
{
    db().execute("INSERT INTO Medicare.tbMed_MedicalCaseRates (ICDCode, Description, PackageID, CaseType) VALUES "
                 "('A09', 'DIARRHEA', NULL, 'DIARRHEA')");
    // Package 99 is not in the catalogue. The two cases differ: the ICD row above has no package
    // at all (NULL), while this one names a package that is missing, and the messages tell them
    // apart.
    rvsCode(db(), "47600", "CHOLECYSTECTOMY", "99");
    claimOf("A09", "1");
    claimOf("47600", "99");
    const struct {
        coding::CodeKind kind;
        const char *code;
        std::optional<QString> packageId;
        const char *table, *column, *trouble, *message;
    } cases[] = {
        {coding::CodeKind::ICD, "A09", std::nullopt, "Medicare.tbMed_MedicalCaseRates", "ICDCode",
         "ICDCode :A09 is stored without a package", "ICDCode :A09 has been successfully updated..."},
        {coding::CodeKind::RVS, "47600", QStringLiteral("99"), "Medicare.tbMed_Procedures", "RVSCode",
         "RVSCode :47600 names package 99, which is not on file", "RVSCode :47600 has been successfully updated..."},
    };
    const QString allPackages = QStringLiteral(
        "SELECT PackageID, Package, Amount, MedRoomBoard, PF, Status FROM Medicare.tbMedPackage ORDER BY PackageID");
    // Taken once, before both cases, since neither may change a package. The statement orders by
    // ID, so that equal tables give equal lists of rows.
    const auto before = db().query(allPackages).rows();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.code);
        const bool icd = c.kind == coding::CodeKind::ICD;
        frmBuildICD &w = open();
        w.optKey[2]->setChecked(true);
        w.optSearch[icd ? 0 : 1]->setChecked(true);
        w.txtCode->setText(QString::fromLatin1(c.code));
        EXPECT_EQ(w.lblPackage->text(), QLatin1String(c.trouble) + QStringLiteral(": its amounts cannot be saved here."));
        EXPECT_FALSE(w.Frame4->isEnabled()) << "no amounts to type";
        EXPECT_EQ(w.txtCR->text(), QString());
        // The list still has one entry for the code's single row, but it is disabled because there
        // is nothing to choose between.
        EXPECT_EQ(w.cmbPackage->count(), 1);
        EXPECT_FALSE(w.cmbPackage->isEnabled());
        w.txtDescription->setPlainText(QStringLiteral("DESCRIBED AGAIN"));
        save(w, QString::fromLatin1(c.message));
        const QString description =
            QStringLiteral("SELECT Description FROM %1 WHERE %2 = ?").arg(QLatin1String(c.table), QLatin1String(c.column));
        EXPECT_EQ(db().scalar(description, {c.code}).toString(), QStringLiteral("DESCRIBED AGAIN"));
        EXPECT_EQ(db().query(allPackages).rows(), before) << "no package written";
        w.unload();

        // Amounts given for it all the same are refused, not told saved.
        coding::CodeEntry e;
        // The window does not let amounts be typed here, so the entry is built by hand and given
        // to saveCode directly. This shows that the refusal is in the save and not just in the
        // disabled boxes.
        e.kind = c.kind;
        e.code = QString::fromLatin1(c.code);
        e.description = QStringLiteral("DESCRIBED ONCE MORE");
        e.amount = QStringLiteral("9000");
        e.rowPackageId = c.packageId;
        // The mark is read anew after the window's save above. An older one would be out of date
        // against the row, and the refusal might then come from that and not from the package. No
        // package ID in the key means the row stored without one.
        RecordMark mark = coding::codeMark(db(), c.kind, {e.code, c.packageId});
        const coding::SaveOutcome refused = coding::saveCode(db(), coding::CodeSave::Edit, e, mark);
        EXPECT_FALSE(refused.saved);
        EXPECT_EQ(refused.message, QLatin1String(c.trouble) + QStringLiteral(": its amounts cannot be saved; nothing "
                                                                            "was saved."));
        // The entry also held a new description, and that was not written either: a save refused
        // for its amounts is refused as a whole.
        EXPECT_EQ(db().scalar(description, {c.code}).toString(), QStringLiteral("DESCRIBED AGAIN"));
        EXPECT_EQ(db().query(allPackages).rows(), before);
    }
}

// A package whose ID is stored with a blank: the code naming it loads,
// shows and saves that package's own row; where its ID is also stored
// without the blank, the two cannot be told apart, which the window says,
// and nothing is written to either.
TEST_P(BuildICD, APackageStoredWithABlankIsTheCodesOwn)
{
    package(db(), {"45 ", "PADDED PACKAGE", 8000, 2400, 5600, 50, 50});
    icdCode(db(), "Z99.9", "DEPENDENCE ON MACHINES", "45 ", "PADDED PACKAGE");
    claimOf("Z99.9", "45");
    claimOf("Z99.9", "45 ");
    // This local name hides the helper amounts() of the class, which is why the helper is called
    // through this-> below.
    const QString amounts = QStringLiteral("SELECT Amount, MedRoomBoard, PF FROM Medicare.tbMedPackage WHERE PackageID = ?");
    frmBuildICD &w = open();
    w.optKey[2]->setChecked(true);
    w.txtCode->setText(QStringLiteral("Z99.9"));
    // The list shows the ID without its blank, though the save must still reach the row stored as
    // "45 ".
    EXPECT_EQ(w.cmbPackage->itemText(0), QStringLiteral("45 - PADDED PACKAGE"));
    EXPECT_EQ(w.lblPackage->text(), QString());
    EXPECT_EQ(QStringList({w.txtCR->text(), w.txtHCI->text(), w.txtPF->text()}),
              QStringList({"8000", "5600", "2400"}));
    this->amounts(w, "9000", "6300", "2700", "", "", "");
    save(w, QStringLiteral("ICDCode :Z99.9 has been successfully updated..."));
    const db::Recordset padded = db().query(amounts, {"45 "});
    EXPECT_EQ(padded.money("Amount"), num::Currency::fromWhole(9000));
    EXPECT_EQ(padded.money("MedRoomBoard"), num::Currency::fromWhole(6300));
    EXPECT_EQ(padded.money("PF"), num::Currency::fromWhole(2700));

    // The same ID stored again without the blank.
    package(db(), {"45", "OTHER PACKAGE", 31000, 10850, 20150});
    // Reads both packages each time it is called, so one comparison shows whether either was
    // written.
    const auto stored = [&] {
        return std::pair(db().query(amounts, {"45 "}).rows(), db().query(amounts, {"45"}).rows());
    };
    const auto before = stored();
    w.optKey[2]->setChecked(true);
    w.txtCode->setText(QStringLiteral("Z99.9"));
    EXPECT_EQ(w.lblPackage->text(), QStringLiteral("ICDCode :Z99.9 names package 45, which is stored more than once "
                                                   "(its ID with blanks around it): its amounts cannot be saved here."));
    // The amounts are neither shown nor open for typing, because picking one of the two rows would
    // be a guess. 8000 and 31000 are far enough apart that a wrong pick would matter.
    EXPECT_FALSE(w.Frame4->isEnabled());
    EXPECT_EQ(w.txtCR->text(), QString());
    coding::CodeEntry e;
    e.code = QStringLiteral("Z99.9");
    e.amount = QStringLiteral("9000");
    e.rowPackageId = QStringLiteral("45 ");
    // The key holds the package ID as the code's row stores it, blank included. The save is
    // refused because of the two packages, even when called without the window.
    RecordMark mark = coding::codeMark(db(), coding::CodeKind::ICD, {e.code, e.rowPackageId});
    EXPECT_FALSE(coding::saveCode(db(), coding::CodeSave::Edit, e, mark).saved);
    EXPECT_EQ(stored(), before) << "neither package written";

    // Saved in the window with nothing else changed: refused in words, not
    // told updated over nothing written; a description changed is saved.
    const QString codeRow = QStringLiteral("SELECT Description, CaseType FROM Medicare.tbMed_MedicalCaseRates "
                                           "WHERE ICDCode = 'Z99.9'");
    const auto code = db().query(codeRow).rows();
    // Nothing was typed after the lookup. The amounts cannot be saved and the description is the
    // same, so "updated" would be untrue; the save says that nothing was saved and leaves the
    // window filled.
    save(w, QStringLiteral("ICDCode :Z99.9 names package 45, which is stored more than once (its ID with blanks "
                           "around it): its amounts cannot be saved, and nothing else was changed; nothing was saved."));
    EXPECT_EQ(db().query(codeRow).rows(), code);
    EXPECT_EQ(w.txtCode->text(), QStringLiteral("Z99.9")) << "the window as it was";
    w.txtDescription->setPlainText(QStringLiteral("DEPENDENCE ON RESPIRATOR"));
    save(w, QStringLiteral("ICDCode :Z99.9 has been successfully updated..."));
    EXPECT_EQ(db().query(codeRow).text("Description"), QStringLiteral("DEPENDENCE ON RESPIRATOR"));
    // Once the description differs there is something to save, and the code's row is written while
    // both packages stay as they were.
    EXPECT_EQ(stored(), before);
}

TEST_P(BuildICD, NextIdIsNumeric)
{
    EXPECT_EQ(coding::nextPackageId(db()), 61);
    db().execute("DELETE FROM Medicare.tbMedPackage");
    // With no packages left the count starts at 1, so an empty table needs no case of its own in
    // the callers.
    EXPECT_EQ(coding::nextPackageId(db()), 1);
    package(db(), {"9", "NINE"});
    package(db(), {"100", "HUNDRED"});
    // As text "9" sorts after "100", and the largest would give 10. Compared as numbers the
    // largest is 100 and the next is 101.
    EXPECT_EQ(coding::nextPackageId(db()), 101) << "not the text order";
}

TEST_P(BuildICD, TwoWorkstationsAddingAtOnceNeverShareAnId)
{
    const auto settings = fresh().settings();
    constexpr int each = 12;
    const auto workstation = [&settings](char letter, QStringList *failures) {
        // Each thread opens a connection of its own, as a second workstation would, and makes 12
        // codes, A0 to A11 or B0 to B11. Without a picked package each Add must find a new ID, so
        // the two threads compete for the next one.
        auto conn = db::Database::open(settings);
        for (int i = 0; i < each; ++i) {
            coding::CodeEntry e;
            e.code = QStringLiteral("%1%2").arg(QChar::fromLatin1(letter)).arg(i);
            e.description = e.caseType = QStringLiteral("PACKAGE ") + e.code;
            e.amount = QStringLiteral("1000");
            // An exception leaving a thread function ends the whole program, so it is caught here
            // and reported as a failure of that thread.
            try {
                const auto r = coding::saveCode(*conn, coding::CodeSave::Add, e);
                if (!r.saved)
                    *failures << r.message;
            } catch (const std::exception &ex) {
                *failures << QString::fromUtf8(ex.what());
            }
        }
    };
    // One list for each thread, so no lock is needed. They are read after both joins, when nothing
    // writes to them any longer.
    QStringList failuresA, failuresB;
    std::thread a(workstation, 'A', &failuresA);
    std::thread b(workstation, 'B', &failuresB);
    a.join();
    b.join();
    EXPECT_EQ(failuresA, QStringList{});
    EXPECT_EQ(failuresB, QStringList{});
    // 5 + 2 * 12 = 29 packages. A lost insert or a shared ID would bring the count lower.
    EXPECT_EQ(count(db(), "SELECT COUNT(*) FROM Medicare.tbMedPackage"), 5 + 2 * each);
    // 24 new codes with 24 different packages, and N39.0 with package 40, make 25. Two codes given
    // the same new ID would count once here.
    EXPECT_EQ(codes("SELECT COUNT(DISTINCT PackageID) FROM Medicare.tbMed_MedicalCaseRates"), 1 + 2 * each);
    EXPECT_EQ(codes("SELECT COUNT(*) FROM Medicare.tbMed_MedicalCaseRates c LEFT JOIN Medicare.tbMedPackage p "
                    "ON p.PackageID = c.PackageID WHERE p.PackageID IS NULL"),
              0) << "no code without its package";
    // Each code's package takes its name from the code's own case type, such as PACKAGE A3, so two
    // codes that swapped packages would show up as a mismatch even though the counts above are
    // right.
    EXPECT_EQ(codes("SELECT COUNT(*) FROM Medicare.tbMed_MedicalCaseRates c JOIN Medicare.tbMedPackage p "
                    "ON p.PackageID = c.PackageID WHERE p.Package <> c.CaseType AND c.ICDCode <> 'N39.0'"),
              0) << "each code with its own package";
}

// One code added at two workstations at once, to a package picked, to
// another package than the first Add's, or with a new one, is stored once:
// the later Add waits for the earlier and says the code is on file, on both
// engines; an ICD code or an RVS code alike.
TEST_P(BuildICD, OneCodeAddedAtTwoWorkstationsAtOnceIsStoredOnce)
{
    // The cases vary what the two Adds would have in common: the same package, two new packages,
    // or different ones. Holding back just the package would not stop the second Add in the last
    // cases, so the rule has to hold for the code itself.
    const struct {
        const char *what;
        coding::CodeKind kind;
        const char *code;
        const char *picked;      // "" for a new package
        const char *pickedLater; // the later Add's
    } cases[] = {
        {"to a package picked", coding::CodeKind::ICD, "K80.8", "41", "41"},
        {"with a new package", coding::CodeKind::ICD, "K80.9", "", ""},
        {"to another package", coding::CodeKind::ICD, "K80.7", "41", "42"},
        {"a new package, then one picked", coding::CodeKind::ICD, "K80.6", "", "42"},
        {"an RVS code to another package", coding::CodeKind::RVS, "47562", "41", "42"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const bool icd = c.kind == coding::CodeKind::ICD;
        coding::CodeEntry e;
        e.kind = c.kind;
        e.code = QString::fromLatin1(c.code);
        e.description = e.caseType = QStringLiteral("GALLSTONES ") + e.code;
        e.amount = QStringLiteral("1000");
        e.selectedPackageId = QString::fromLatin1(c.picked);
        // The later entry is the same except for its package, so the two Adds differ in nothing
        // else that could explain the refusal.
        coding::CodeEntry later = e;
        later.selectedPackageId = QString::fromLatin1(c.pickedLater);
        const qint64 packagesBefore = packages();
        {
            test::UnitUnderWay other(
                fresh(),
                [&e](db::Database &at) {
                    EXPECT_TRUE(coding::saveCode(at, coding::CodeSave::Add, e).saved) << "the first Add";
                });
            // This Add starts while the first is still under way, when the code is not yet visible
            // as stored. Its answer is the ordinary message for a code on file, not a database
            // error.
            const coding::SaveOutcome refused = coding::saveCode(db(), coding::CodeSave::Add, later);
            EXPECT_FALSE(refused.saved);
            EXPECT_EQ(refused.message, QStringLiteral("%1%2 is already exist in the database...")
                                           .arg(icd ? "ICDCode :" : "RVSCode :", e.code));
        }
        const QString stored = icd ? "SELECT PackageID FROM Medicare.tbMed_MedicalCaseRates WHERE ICDCode = ?"
                                   : "SELECT PackageID FROM Medicare.tbMed_Procedures WHERE RVSCode = ?";
        const db::Recordset rows = db().query(stored, {e.code});
        ASSERT_EQ(rows.recordCount(), 1) << "stored once";
        // An empty string stands for a new package. Its ID is not known beforehand, so the stored
        // one is compared just where a package was picked.
        if (*c.picked) {
            EXPECT_EQ(rows.text("PackageID"), QString::fromLatin1(c.picked)) << "in the first Add's package";
        }
        // The first Add makes one package where none was picked and none otherwise. One more would
        // mean that the refused Add had made a package and left it behind.
        EXPECT_EQ(packages(), packagesBefore + (*c.picked ? 0 : 1)) << "no package left without its code";
    }
}

// ---------------------------------------------------------------------------
// The older package window

class BuildCaseRate : public Packages {
protected:
    frmBuildCaseRate &open() { return ui::loaded<frmBuildCaseRate>(); }
    // Finds a package by the exact text of its ID, so "45 " and "45" are different rows. It starts
    // at 1 to pass over the heading and gives -1 when the ID is not listed.
    int rowOf(frmBuildCaseRate &w, const QString &id)
    {
        for (int r = 1; r < w.flxPackage->rows(); ++r)
            if (w.flxPackage->textMatrix(r, 0) == id)
                return r;
        return -1;
    }
};

TEST_P(BuildCaseRate, ListsLoadsAndSaves)
{
    frmBuildCaseRate &w = open();
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Build File Case Rates"));
    // 40, 41, 42 and 60 with the heading make 5. Unlike the picker, this window goes by the ID and
    // not by the case type, so 60 is listed and 1 is not.
    EXPECT_EQ(w.flxPackage->rows(), 5) << "packages above 30";
    EXPECT_EQ(rowOf(w, "1"), -1);
    EXPECT_EQ(w.flxPackage->textMatrix(0, 0), QStringLiteral("PackageID. "));

    // Fee boxes take digits and one point.
    QTest::keyClicks(w.txtHospital, "8a0.0.0");
    // Typed key by key: the letter is dropped, and so is the second point, while the digits after
    // it are kept, which leaves 80.00.
    EXPECT_EQ(w.txtHospital->text(), QStringLiteral("80.00"));

    // An incomplete entry keeps what was typed.
    w.txtCaseRate->setPlainText(QStringLiteral("NEW PACKAGE"));
    w.txtHospital->setText(QStringLiteral("8000"));
    w.txtPF->setText(QStringLiteral("2000"));
    w.optActive[0]->setChecked(true);
    w.optSurgical[0]->setChecked(true);
    w.cmdAdd->click();
    // The question about slashing is still open, and that alone stops the save. Nothing typed is
    // cleared, so the user can answer it and press the button again, as the next lines do.
    EXPECT_EQ(w.lblMessage->text(), QStringLiteral("Fill up all necessary details."));
    EXPECT_EQ(w.txtCaseRate->toPlainText(), QStringLiteral("NEW PACKAGE"));
    EXPECT_EQ(count(db(), "SELECT COUNT(*) FROM Medicare.tbMedPackage"), 5);

    w.optAllowSlashing[1]->setChecked(true);
    w.cmdAdd->click();
    EXPECT_EQ(w.lblMessage->text(), QStringLiteral("NEW PACKAGE has been added."));
    db::Recordset p = packageRow(db(), "61");
    ASSERT_EQ(p.recordCount(), 1);
    EXPECT_EQ(p.money("MedRoomBoard"), num::Currency::fromWhole(8000));
    EXPECT_EQ(p.money("PF"), num::Currency::fromWhole(2000));
    // The window takes the two fees and stores their sum as the amount: 8000 + 2000 = 10000.
    EXPECT_EQ(p.money("Amount"), num::Currency::fromWhole(10000));
    EXPECT_EQ(p.integer("Status"), 1) << "stored as true, not 255";
    // The first option of the Surgical pair stores S; the second stores M, as the update of
    // package 60 shows below.
    EXPECT_EQ(p.text("Type"), QStringLiteral("S"));
    EXPECT_EQ(p.integer("IsAllowSlashing"), 0);
    EXPECT_EQ(p.integer("isZBenefit"), 0) << "unanswered";
    EXPECT_EQ(w.txtCaseRate->toPlainText(), QString());
    // The current ID decides what the button does: with an ID it updates that package, and empty
    // it adds a new one. Clearing it after a save keeps the next entry from overwriting the
    // package just saved.
    EXPECT_EQ(w.CurrentPackageID, QString());
    EXPECT_EQ(w.flxPackage->rows(), 6);

    // A listed package is loaded by a double click, also alone in the list.
    w.txtSearch->setText(QStringLiteral("hemo"));
    // The list narrows as the search text changes, with no button to press. One match and the
    // heading make 2 rows, and small letters find the name stored in capitals.
    ASSERT_EQ(w.flxPackage->rows(), 2);
    EXPECT_EQ(w.flxPackage->cols(), 5);
    w.flxPackage->setRow(1);
    emit w.flxPackage->cellDblClick();
    EXPECT_EQ(w.CurrentPackageID, QStringLiteral("60"));
    EXPECT_EQ(w.txtCaseRate->toPlainText(), QStringLiteral("HEMODIALYSIS"));
    EXPECT_EQ(w.txtHospital->text(), QStringLiteral("2250"));
    EXPECT_EQ(w.txtPF->text(), QStringLiteral("350"));
    EXPECT_TRUE(w.optActive[0]->isChecked());
    EXPECT_TRUE(w.optAllowSecondCR[0]->isChecked());
    w.txtPF->setText(QStringLiteral("400"));
    w.optSurgical[1]->setChecked(true);
    w.optAllowSlashing[0]->setChecked(true);
    w.cmdAdd->click();
    EXPECT_EQ(w.lblMessage->text(), QStringLiteral("HEMODIALYSIS has been updated."));
    p = packageRow(db(), "60");
    // The sum is made again on an update: 2250 + 400 = 2650, where 2600 was stored before.
    EXPECT_EQ(p.money("Amount"), num::Currency::fromWhole(2650));
    EXPECT_EQ(p.text("Type"), QStringLiteral("M"));
    EXPECT_EQ(p.integer("IsAllowSlashing"), 1);
    EXPECT_EQ(packageRow(db(), "61").money("PF"), num::Currency::fromWhole(2000)) << "that ID only";
    EXPECT_EQ(w.CurrentPackageID, QString()) << "the next save makes a new package";

    // A fee pasted in that is no number saves nothing.
    w.txtCaseRate->setPlainText(QStringLiteral("O'NEIL'S PACKAGE"));
    w.txtHospital->setText(QStringLiteral("."));
    w.txtPF->setText(QStringLiteral("0"));
    w.optActive[1]->setChecked(true);
    w.optSurgical[1]->setChecked(true);
    w.optAllowSlashing[1]->setChecked(true);
    w.cmdAdd->click();
    // Setting the text from code gets past the filter on typed keys, so the save has to check the
    // fee itself. A lone point passes as typed text but is no number.
    EXPECT_EQ(w.lblMessage->text(), QStringLiteral("Hospital Care Institution Fee: \".\" is not an amount; type digits with at most one decimal point, such as 1500.50. Nothing was saved."));
    // One box is corrected and the button pressed again: the name and the options were kept after
    // the refusal, so the entry is now complete. A professional fee of 0 is accepted.
    w.txtHospital->setText(QStringLiteral("5"));
    w.cmdAdd->click();
    EXPECT_EQ(w.lblMessage->text(), QStringLiteral("O'NEIL'S PACKAGE has been added."));
    EXPECT_EQ(db().scalar("SELECT Package FROM Medicare.tbMedPackage WHERE PackageID = '62'").toString(),
              QStringLiteral("O'NEIL'S PACKAGE"));

    w.txtSearch->setText(QStringLiteral("'; DELETE FROM Medicare.tbMedPackage; --"));
    EXPECT_EQ(w.flxPackage->rows(), 2);
    EXPECT_EQ(w.flxPackage->textMatrix(1, 0), QString());
    // The five of the catalogue with 61 and 62 make 7: the search text was matched as text and
    // found nothing.
    EXPECT_EQ(count(db(), "SELECT COUNT(*) FROM Medicare.tbMedPackage"), 7);
}

// A package deleted at another workstation after it was loaded: the update
// finds no row, says so, adds nothing and keeps the entry as typed.
TEST_P(BuildCaseRate, AnUpdateOfAPackageGoneMeanwhileSavesNothing)
{
    frmBuildCaseRate &w = open();
    w.txtSearch->setText(QStringLiteral("hemo"));
    ASSERT_EQ(w.flxPackage->rows(), 2);
    w.flxPackage->setRow(1);
    emit w.flxPackage->cellDblClick();
    ASSERT_EQ(w.CurrentPackageID, QStringLiteral("60"));
    // The row goes away behind the window, which still holds 60 as its current package and would
    // update it.
    db().execute(QStringLiteral("DELETE FROM Medicare.tbMedPackage WHERE PackageID = '60'"));
    w.txtPF->setText(QStringLiteral("400"));
    w.optSurgical[1]->setChecked(true);
    w.optAllowSlashing[0]->setChecked(true);
    w.cmdAdd->click();
    EXPECT_EQ(w.lblMessage->text(), QStringLiteral("Package 60 is no longer on file: nothing was saved."));
    // Five less the one deleted is 4. Falling back to an insert would bring back a package that
    // somebody removed on purpose or by mistake, without asking.
    EXPECT_EQ(count(db(), "SELECT COUNT(*) FROM Medicare.tbMedPackage"), 4) << "nothing added in its place";
    // The ID stays as well, so pressing the button again would try the same update and not add a
    // new package.
    EXPECT_EQ(w.CurrentPackageID, QStringLiteral("60"));
    EXPECT_EQ(w.txtCaseRate->toPlainText(), QStringLiteral("HEMODIALYSIS"));
    EXPECT_EQ(w.txtPF->text(), QStringLiteral("400"));
}

// A listed package whose ID is stored with a blank is loaded and updated as
// listed; where its ID is also stored without the blank, the window says
// the two cannot be told apart and updates neither.
TEST_P(BuildCaseRate, APackageStoredWithABlankIsTheRowListed)
{
    package(db(), {"45 ", "PADDED PACKAGE", 8000, 2400, 5600});
    frmBuildCaseRate &w = open();
    const int row = rowOf(w, "45 ");
    // The search gives -1 when the ID is not listed with its blank, and the steps below need a
    // real row to load.
    ASSERT_GT(row, 0);
    w.flxPackage->setRow(row);
    w.flxPackage_DblClick();
    EXPECT_EQ(w.txtCaseRate->toPlainText(), QStringLiteral("PADDED PACKAGE"));
    EXPECT_EQ(w.txtHospital->text(), QStringLiteral("5600"));
    w.txtPF->setText(QStringLiteral("2500"));
    w.optSurgical[0]->setChecked(true);
    w.optAllowSlashing[1]->setChecked(true);
    w.cmdAdd_Click();
    EXPECT_EQ(w.lblMessage->text(), QStringLiteral("PADDED PACKAGE has been updated."));
    // The row stored as "45 " is the one changed, so the ID has to be carried from the list with
    // its blank and not trimmed on the way.
    EXPECT_EQ(packageRow(db(), "45 ").money("PF"), num::Currency::fromWhole(2500));

    package(db(), {"45", "OTHER PACKAGE", 31000, 10850, 20150});
    const auto stored = [&] { return std::pair(packageRow(db(), "45 ").rows(), packageRow(db(), "45").rows()); };
    const auto before = stored();
    // The list is read again so that it knows the package added since, and the row is looked up
    // anew because its place may have moved.
    w.LoadPackageList();
    w.flxPackage->setRow(rowOf(w, "45 "));
    w.flxPackage_DblClick();
    EXPECT_EQ(w.lblMessage->text(), QStringLiteral("Package 45 is stored more than once (its ID with blanks around it): "
                                                   "it cannot be edited here."));
    EXPECT_EQ(w.txtCaseRate->toPlainText(), QString());
    // The load was refused, but the boxes can still be filled. All the details are given here so
    // that the save gets past the check for missing ones and has to refuse because of the ID.
    w.txtCaseRate->setPlainText(QStringLiteral("TYPED OVER"));
    w.txtHospital->setText(QStringLiteral("1"));
    w.txtPF->setText(QStringLiteral("1"));
    w.optActive[0]->setChecked(true);
    w.optSurgical[0]->setChecked(true);
    w.optAllowSlashing[1]->setChecked(true);
    w.cmdAdd_Click();
    EXPECT_EQ(w.lblMessage->text(), QStringLiteral("Package 45 is stored more than once (its ID with blanks around it): "
                                                   "nothing was saved."));
    EXPECT_EQ(stored(), before);
    // The five of the catalogue and the two stored as 45 make 7, so the refused save did not
    // become an insert either.
    EXPECT_EQ(count(db(), "SELECT COUNT(*) FROM Medicare.tbMedPackage"), 7) << "nothing added in its place";
}

// TEST_P tests run just through such a line, and a fixture derived from another does not take over
// its line. A new fixture class therefore needs one of its own here. The PackageChoice test is a
// plain TEST that uses no database, and so runs once.
CLAIMSDESK_ON_BOTH_ENGINES(Packages);
CLAIMSDESK_ON_BOTH_ENGINES(BuildICD);
CLAIMSDESK_ON_BOTH_ENGINES(BuildCaseRate);

} // namespace
