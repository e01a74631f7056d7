// The generic picker, the patient list, the package search and the
// Claim Form 1 patient search, driven without a screen.
#include "common/Globals.h"
#include "common/ui/ListPatients.h"
#include "common/ui/PatientSearch.h"
#include "common/ui/Searcher.h"
#include "common/ServiceError.h"
#include "platform/db/DbError.h"
#include "tests/common/SharedFixtures.h"
#include "tests/support/ScriptedUi.h"
#include "tests/support/ProgramTest.h"
#include "tests/support/WidgetFinder.h"

#include <QLabel>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest/QTest>
#include <gtest/gtest.h>

using namespace cd;
using cd::test::at;

// Signs a user in before each test and closes the windows after it. The windows come from
// ui::instance, which hands out a shared one per type, so one left open could carry its state into
// the next test.
class SearchDialogs : public test::ProgramTest {
protected:
    void SetUp() override
    {
        ProgramTest::SetUp();
        test::logIn(fresh());
    }
    void TearDown() override
    {
        // The windows go first, while what the base class set up for them is still there.
        ui::unloadAll();
        ProgramTest::TearDown();
    }
    void packages()
    {
        // The codes and names are picked to collide: 130 begins with 13, all three begin with 1,
        // and one name holds an apostrophe. The picker lists by description, so row 1 is Child's
        // Package (130), row 2 Dengue (13) and row 3 Pneumonia (12), with the headings in row 0.
        // The row numbers in the tests rest on this.
        db().execute(QStringLiteral("INSERT INTO Medicare.tbMedPackage (PackageID, Package) VALUES "
                                    "('12', 'Pneumonia'), ('13', 'Dengue'), ('130', 'Child''s Package')"));
    }
    // The packages' picker, opened with nothing typed in its box.
    static frmSearcher *open()
    {
        // Query and Criteria must be set before loading, which runs the search. The box is cleared
        // afterwards so that a test starts from an empty one. The returned picker is the shared
        // instance, so the caller must not delete it.
        auto &picker = ui::instance<frmSearcher>();
        picker.Query = "Patient_Data..sp_Adm_SearchPackage '##'";
        picker.Criteria = "";
        ui::loaded<frmSearcher>();
        picker.txtSearchStr->clear();
        return &picker;
    }
};

TEST_P(SearchDialogs, SearchTextIsBoundAtEveryMark)
{
    packages();
    const auto count = [this](const QString &query, const QString &criteria) {
        return runSearchQuery(db(), query, criteria).recordCount();
    };
    // A statement with the mark twice gets the text in both places.
    const QString twice = QStringLiteral("SELECT Package, PackageID FROM Medicare.tbMedPackage "
                                         "WHERE PackageID = '##' OR Package = ##");
    // "13" can match only through the quoted mark on the code and "Pneumonia" only through the
    // bare mark on the name, so the two together show that both places were filled.
    EXPECT_EQ(count(twice, "13"), 1);
    EXPECT_EQ(count(twice, "Pneumonia"), 1);
    EXPECT_EQ(count(twice, "x' OR '1'='1"), 0) << "the text is a value, never statement text";
    EXPECT_EQ(count(twice, "Child's Package"), 1);
    // A mark inside a longer quoted text is joined to the value.
    const QString like = QStringLiteral("SELECT Package, PackageID FROM Medicare.tbMedPackage "
                                        "WHERE Package <> 'what?' AND Package LIKE '%##%'");
    // The question mark in 'what?' is plain text. Taken for a parameter it would upset the number
    // of bound values.
    EXPECT_EQ(count(like, "engue"), 1);
    EXPECT_EQ(count(like, "'s Pack"), 1);
    EXPECT_EQ(count(like, "x' OR '1'='1"), 0);
    EXPECT_THROW(count(QStringLiteral("SELECT Package FROM Medicare.tbMedPackage WHERE Package = '##"), "x"),
                 db::DbError)
        << "a quote left open";
    // All three codes begin with 1, so all are listed. "13" in the next check finds one row
    // although 130 begins with it too: a complete code wins over codes that merely start that way.
    EXPECT_EQ(count("Patient_Data..sp_Adm_SearchPackage '##'", "1"), 3);
    EXPECT_EQ(count("Patient_Data..sp_Adm_SearchPackage ##", "13"), 1) << "the mark without quotes";
    EXPECT_EQ(count("Patient_Data..sp_Adm_SearchPackage '##'", "'; DELETE FROM Medicare.tbMedPackage; --"), 0);
    // The three packages are still there, so the DELETE in the last search text was not carried
    // out.
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM Medicare.tbMedPackage")).toLongLong(), 3);
}

TEST_P(SearchDialogs, PickerListsOnceAndHandsBackTheChosenRow)
{
    packages();
    auto &picker = ui::instance<frmSearcher>();
    picker.SearchCaption = "Type of Package";
    // Lists all three packages, since each code starts with 1.
    picker.Criteria = "1";
    picker.Query = "Patient_Data..sp_Adm_SearchPackage '##'";
    ui::loaded<frmSearcher>();
    EXPECT_EQ(picker.windowTitle(), QStringLiteral("Type of Package"));
    EXPECT_EQ(picker.lblTitle->text(), QStringLiteral("Type of Package"));
    // Three packages and the heading row. It is an ASSERT because the cells read below would mean
    // nothing in a shorter grid.
    ASSERT_EQ(picker.grdDispWindow->rows(), 4);
    EXPECT_TRUE(picker.cmdSelect->isEnabled());
    EXPECT_EQ(picker.grdDispWindow->textMatrix(1, 1), QStringLiteral("Child's Package")) << "description first";

    // Moving through the list echoes the description; typing lists nothing new.
    picker.grdDispWindow->setRow(3);
    // The test raises the signal itself so that the picker reacts as it does when the clerk moves
    // to row 3.
    emit picker.grdDispWindow->enterCell();
    EXPECT_EQ(picker.txtSearchStr->text(), QStringLiteral("Pneumonia"));
    QTest::keyClicks(picker.txtSearchStr, "zz");
    EXPECT_EQ(picker.grdDispWindow->rows(), 4);
    // The two backspaces take the typed letters off again, so the box once more names the row
    // under the cursor when Select is pressed.
    QTest::keyClick(picker.txtSearchStr, Qt::Key_Backspace);
    QTest::keyClick(picker.txtSearchStr, Qt::Key_Backspace);

    picker.cmdSelect_Click();
    // Valid is how a caller tells a choice from a cancelled window; code and Description count
    // only when it is true.
    EXPECT_TRUE(picker.Valid);
    EXPECT_EQ(picker.code, QStringLiteral("12"));
    EXPECT_EQ(picker.Description, QStringLiteral("Pneumonia"));
}

TEST_P(SearchDialogs, EnterPicksOnlyARowThatMatchesWhatWasTyped)
{
    packages();
    const struct {
        const char *typed, *code;
    } found[] = {
        {"PNEU", "12"},         // not the first row, which is the current one
        {"13", "13"},           // its whole code, before the current row's "130" that it begins
        {"1", "130"},           // the beginning of the current row's code
        {"child's", "130"},     // any letter case; the current row itself
        {"", "130"},            // nothing typed: the current row
    };
    // Each round opens the picker again, because a successful Enter closes it. The fields remain
    // readable after that, since closing does not destroy the shared instance.
    for (const auto &c : found) {
        frmSearcher *picker = open();
        picker->txtSearchStr->setText(QString::fromLatin1(c.typed));
        QTest::keyClick(picker->txtSearchStr, Qt::Key_Return);
        SCOPED_TRACE(c.typed);
        EXPECT_FALSE(picker->isLoaded());
        EXPECT_TRUE(picker->Valid);
        EXPECT_EQ(picker->code, QLatin1String(c.code));
    }

    // Nothing matches: nothing is picked, the clerk is told, the list stays.
    frmSearcher *picker = open();
    // setText puts the text in at once and does not go through the key handling, so the lower-case
    // "child's" above also arrived with its apostrophe.
    picker->txtSearchStr->setText(QStringLiteral("DIZON"));
    test::ScriptedUi ui;
    ui.expectMessage("No record in the list matches \"DIZON\"");
    QTest::keyClick(picker->txtSearchStr, Qt::Key_Return);
    ui.verify();
    EXPECT_TRUE(picker->isLoaded());
    // The last round of the loop left Valid true and code "130" in this same instance, and open()
    // does not touch them. Opening the picker must therefore have reset both.
    EXPECT_FALSE(picker->Valid);
    EXPECT_TRUE(picker->code.isEmpty());
}

// Select hands back what Enter would: the row under the cursor where the box
// names it, else the row the box names, else nothing and a message.
TEST_P(SearchDialogs, SelectHandsBackTheRowTheBoxNames)
{
    packages();
    const struct {
        const char *how;
        int movedTo; // the row the clerk moved to in the list, 0 for none
        // nullptr leaves the box as the list filled it, whereas "" clears it. The cases of moving
        // in the list need that distinction.
        const char *typed;
        const char *code;
    } cases[] = {
        {"typed, the first row highlighted", 0, "DENGUE", "13"},
        {"typed, another row under the cursor", 3, "DENG", "13"},
        {"its code typed", 0, "12", "12"},
        {"moved in the list", 3, nullptr, "12"},
        {"moved, then the box cleared", 2, "", "13"},
        {"nothing typed", 0, "", "130"},
    };
    // With the cursor on row 3 and "DENG" typed, Pneumonia does not fit the text, so the search
    // goes on to Dengue and gives 13. With the cursor on row 2 and an empty box there is nothing
    // to compare, and the cursor's row gives 13.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.how);
        frmSearcher *picker = open();
        if (c.movedTo > 0) {
            picker->grdDispWindow->setRow(c.movedTo);
            emit picker->grdDispWindow->enterCell();
        }
        if (c.typed) {
            picker->txtSearchStr->clear();
            // Typed key by key, so the text passes through the box's own key handling as the
            // clerk's would.
            QTest::keyClicks(picker->txtSearchStr, QString::fromLatin1(c.typed));
        }
        picker->cmdSelect->click();
        EXPECT_FALSE(picker->isLoaded());
        EXPECT_TRUE(picker->Valid);
        EXPECT_EQ(picker->code, QLatin1String(c.code));
    }

    // A double click on a row picks that row, whatever was typed before.
    frmSearcher *picker = open();
    QTest::keyClicks(picker->txtSearchStr, "DENGUE");
    picker->grdDispWindow->setRow(3);
    // Entering the cell puts row 3's description into the box in place of DENGUE, so the double
    // click finds box and row in agreement.
    emit picker->grdDispWindow->enterCell();
    emit picker->grdDispWindow->cellDblClick();
    EXPECT_TRUE(picker->Valid);
    EXPECT_EQ(picker->code, QStringLiteral("12"));

    // Text that names no row: the clerk is told, nothing is handed back, the
    // list stays open as it was.
    picker = open();
    QTest::keyClicks(picker->txtSearchStr, "MALARIA");
    test::ScriptedUi ui;
    ui.expectMessage("No record in the list matches \"MALARIA\". Nothing was selected.");
    picker->cmdSelect->click();
    ui.verify();
    EXPECT_TRUE(picker->isLoaded());
    EXPECT_FALSE(picker->Valid);
    EXPECT_TRUE(picker->code.isEmpty());
    // A failed search must not move the cursor, or a second press of Select could take a row the
    // clerk had not chosen.
    EXPECT_EQ(picker->grdDispWindow->row(), 1);
}

TEST_P(SearchDialogs, PickerWithoutRowsCanOnlyBeCancelled)
{
    auto &picker = ui::instance<frmSearcher>();
    picker.Query = "Patient_Data..sp_Adm_SearchPackage '##'";
    // No package has been inserted in this test, so the list has no rows whatever the criteria.
    picker.Criteria = "nothing";
    ui::loaded<frmSearcher>();
    EXPECT_FALSE(picker.cmdSelect->isEnabled());
    QTest::keyClick(picker.txtSearchStr, Qt::Key_Return);
    EXPECT_TRUE(picker.isLoaded()) << "Enter in the box does nothing";
    EXPECT_FALSE(picker.Valid);
    // Escape goes to the window and not to the box. It closes the picker with Valid still false,
    // which the caller reads as no choice.
    QTest::keyClick(&picker, Qt::Key_Escape);
    EXPECT_FALSE(picker.isLoaded());
    EXPECT_FALSE(picker.Valid);
}

TEST_P(SearchDialogs, PickerKeysUpperCaseAndNoApostrophe)
{
    packages();
    auto &picker = ui::instance<frmSearcher>();
    picker.Query = "Patient_Data..sp_Adm_SearchPackage '##'";
    picker.Criteria = "";
    ui::loaded<frmSearcher>();
    picker.txtSearchStr->clear();
    // The apostrophe is dropped and the letters are raised while typing. The Claim Form 1 search
    // treats the same key differently and puts in a blank.
    QTest::keyClicks(picker.txtSearchStr, "o'brien");
    EXPECT_EQ(picker.txtSearchStr->text(), QStringLiteral("OBRIEN"));
}

TEST_P(SearchDialogs, PackageSearchOneManyOrNone)
{
    packages();
    ListPatients list;
    // Although the variable is called ui, ui::Icon below still names the namespace, because a name
    // in front of :: is looked up without regard to variables.
    test::ScriptedUi ui;
    // The complete code 13 settles it without a picker, even though 130 begins with the same
    // digits. No dialog is scripted at this point.
    EXPECT_TRUE(list.SearchPackage("13"));
    EXPECT_EQ(list.code(), QStringLiteral("13"));
    EXPECT_EQ(list.Description(), QStringLiteral("Dengue"));

    ui.expectMessage("Invalid Code!").withProgramTitle().withStyle(ui::Icon::Critical);
    EXPECT_FALSE(list.SearchPackage("99"));
    // The failed search leaves the previous choice alone, so a caller must go by the returned
    // value and not by code().
    EXPECT_EQ(list.code(), QStringLiteral("13")) << "kept";

    // The function stands in for the clerk once the picker is shown. It loads the picker first,
    // because the rows it counts and chooses from exist only then.
    ui.expectDialog<frmSearcher>([](frmSearcher &picker) {
        picker.load();
        EXPECT_EQ(picker.SearchCaption, QStringLiteral("Type of Package"));
        EXPECT_EQ(picker.grdDispWindow->rows(), 4);
        // Row 2 is Dengue in the order of descriptions, hence the 13 below.
        picker.grdDispWindow->setRow(2);
        picker.cmdSelect_Click();
    });
    EXPECT_TRUE(list.SearchPackage("1"));
    EXPECT_EQ(list.code(), QStringLiteral("13"));

    // The same search again, this time cancelled, which must come back as false.
    ui.expectDialog<frmSearcher>([](frmSearcher &picker) {
        picker.load();
        picker.cmdCancel_Click();
    });
    EXPECT_FALSE(list.SearchPackage("1"));
    ui.verify();
}

TEST_P(SearchDialogs, PatientListFiltersAndHandsBackTheNumber)
{
    test::patient(db(), "H1", "O'BRIEN", "ANA");
    test::patient(db(), "H2", "OBRA", "BEN");
    // Taken from the server and not from this machine, so that the stay ends on the database's own
    // today whenever the test is run.
    const QDate today = db().serverNow().date();
    for (const auto &[key, hosp] : {std::pair{"100", "H1"}, std::pair{"101", "H2"}}) {
        db().execute(QStringLiteral("INSERT INTO Patient_Data.tbPatient (IDNum, HospNum, AdmDate, DcrDate) VALUES (?, ?, ?, ?)"),
                     {key, hosp, QDateTime(today.addDays(-3), QTime(8, 0)), QDateTime(today, QTime(10, 0))});
        test::claimHeader(db(), key, hosp);
    }
    // Only claim 101 has a payment, which is what tells the two apart under the "without payment"
    // box.
    db().execute(QStringLiteral("INSERT INTO Medicare.tbMedPayment (IdNum, ORNumber, Amount) VALUES ('101', 'OR1', 10)"));

    auto &list = ui::instance<frmListPatients>();
    // Both family names begin with O, so any difference in the list comes from the payment box and
    // not from the name.
    list.Search = "O";
    ui::loaded<frmListPatients>();
    EXPECT_TRUE(list.chkWithOutPayment->isChecked());
    EXPECT_EQ(list.flexMSHList->textMatrix(1, 0), QStringLiteral("100")) << "without payment: the paid claim is left out";
    EXPECT_EQ(list.flexMSHList->rows(), 2);
    EXPECT_EQ(list.flexMSHList->textMatrix(0, 0), QStringLiteral("Member # "));

    // Unticking the box reloads the list by itself: heading, 100 and 101 make three rows.
    list.chkWithOutPayment->click();
    EXPECT_EQ(list.flexMSHList->rows(), 3);

    // Changing the text reloads too, without a button. O'B fits O'BRIEN but not OBRA, which leaves
    // one claim.
    list.txtSearch->setText("O'B");
    EXPECT_EQ(list.flexMSHList->rows(), 2);
    EXPECT_TRUE(list.cmdOK->isEnabled());

    list.chkRange->click();
    EXPECT_FALSE(list.fraRange->isEnabled());
    EXPECT_EQ(list.flexMSHList->rows(), 2) << "the range box does not reload";

    // The underscore matches any character in a SQL LIKE. If it were passed on as it is, it would
    // find both patients, so it has to be searched for literally. With nothing found, OK is
    // disabled.
    for (const char *typed : {"' OR '1'='1", "O'; DELETE FROM Medicare.tbMedPatient; --", "_"}) {
        list.txtSearch->setText(QString::fromLatin1(typed));
        EXPECT_FALSE(list.cmdOK->isEnabled()) << typed;
    }
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM Medicare.tbMedPatient")).toLongLong(), 2);

    list.txtSearch->setText("NOBODY");
    EXPECT_FALSE(list.cmdOK->isEnabled());
    // Calling the handler directly gets round the disabled button, so the handler itself has to
    // cope with a list that has no patient and leave MemberNumber empty.
    list.cmdOK_Click(); // a double click still runs OK
    EXPECT_EQ(list.MemberNumber, QString());
}

TEST_P(SearchDialogs, ShowListThroughTheSharedInstance)
{
    test::ScriptedUi ui;
    // ShowList passes its two arguments on without the blanks around them, and returns the
    // MemberNumber that the window holds at the end. The function sets "100" for that purpose and
    // picks no row.
    ui.expectDialog<frmListPatients>([](frmListPatients &list) {
        EXPECT_EQ(list.Search, QStringLiteral("DELA CRUZ"));
        EXPECT_EQ(list.ListOptions, QStringLiteral("1"));
        EXPECT_EQ(list.TypeName, QStringLiteral("Adm"));
        EXPECT_EQ(list.windowTitle(), QStringLiteral("Payments"));
        list.MemberNumber = "100";
    });
    auto &shared = modTemp::gListPatients();
    // Title and type name are set on the shared object beforehand, and ShowList carries them into
    // the window.
    shared.setFormTitle("Payments");
    shared.setTypeName("Adm");
    EXPECT_EQ(shared.ShowList("  DELA CRUZ ", " 1 "), QStringLiteral("100"));
    ui.verify();
}

TEST_P(SearchDialogs, ClaimForm1SearchModesAndChoice)
{
    test::patient(db(), "H1", "O BRIEN", "ANA");
    test::admission(db(), "100", "H1", "2024-01-01 08:00", "2024-01-03 08:00");
    test::visit(db(), "101B", "H1", "2024-02-01 08:00", "2024-02-01 10:00");

    auto &search = ui::instance<frmSearch>();
    search.Search = "O B";
    ui::loaded<frmSearch>();
    EXPECT_EQ(search.cmbSearch->currentText(), QStringLiteral("Advanced"));
    // The mode is three times the kind of search, plus the patient type, plus 1. Advanced (0) with
    // Both (1) gives 2; IDNum (1) with Outpatient (2) gives 6 further down.
    EXPECT_EQ(search.lastMode(), QStringLiteral("2")) << "Advanced and Both";
    // Heading, one admission and one outpatient visit.
    EXPECT_EQ(search.grdAdmInfo->rows(), 3);

    search.cmbSearch->setCurrentIndex(1);
    search.OptType[2]->click();
    EXPECT_EQ(search.lastMode(), QStringLiteral("6")) << "IDNum and Outpatient, at once";

    search.txtSearch->clear();
    QTest::keyClicks(search.txtSearch, "o'b");
    // The blank makes the text fit the patient O BRIEN, whom the next search must find.
    EXPECT_EQ(search.txtSearch->text(), QStringLiteral("O B")) << "the apostrophe arrives as a blank";
    search.cmbSearch->setCurrentIndex(0);
    QTest::keyClick(search.txtSearch, Qt::Key_Return);
    // Back to Advanced with Outpatient still chosen: 0 + 2 + 1 is 3. The admission drops out, so
    // only the visit is left under the heading.
    EXPECT_EQ(search.lastMode(), QStringLiteral("3"));
    ASSERT_EQ(search.grdAdmInfo->rows(), 2);
    EXPECT_EQ(search.grdAdmInfo->textMatrix(0, 1), QStringLiteral("Hospnum"));

    // A leftover value, so that the check below proves the double click wrote the new one.
    globals().gForm1Key = "old";
    search.grdAdmInfo->setRow(1);
    // The choice is handed back through two globals, the hospital number and the visit's number,
    // and the window closes itself.
    emit search.grdAdmInfo->cellDblClick();
    EXPECT_EQ(globals().gForm1Key, QStringLiteral("H1"));
    EXPECT_EQ(globals().gForm1IdNum, QStringLiteral("101B"));
    EXPECT_FALSE(search.isLoaded());
}

TEST_P(SearchDialogs, ClaimForm1SearchTakesTheCallersTextAsAValue)
{
    test::patient(db(), "H1", "O'BRIEN", "ANA");
    test::admission(db(), "100", "H1", "2024-01-01 08:00", "2024-01-03 08:00");
    auto &search = ui::instance<frmSearch>();
    // Text set by the caller does not pass through the key handling, so here the apostrophe stays
    // and reaches the query.
    search.Search = "O'BRI";
    ui::loaded<frmSearch>();
    ASSERT_EQ(search.grdAdmInfo->rows(), 2) << "a quote in the caller's text is searched for, not an error";
    EXPECT_EQ(search.grdAdmInfo->textMatrix(1, 3), QStringLiteral("100"));
    for (const char *typed : {"' OR '1'='1", "x'); DELETE FROM Patient_Data.tbPatient; --"}) {
        search.txtSearch->setText(QString::fromLatin1(typed));
        search.cmdSearch->click();
        // Column 3 held the claim number 100 a moment ago. Its being empty shows that the search
        // ran and found nothing, and not that the old row stayed.
        EXPECT_EQ(search.grdAdmInfo->textMatrix(1, 3), QString()) << typed;
    }
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM Patient_Data.tbPatient")).toLongLong(), 1);
}

TEST_P(SearchDialogs, AFailingPackageSearchIsReported)
{
    ListPatients list;
    test::ScriptedUi ui;
    ui.expectMessage("").withStyle(ui::Buttons::OK | ui::Icon::Critical).insideTheTestsUnit();
    // Opened on the program's own connection, globals().db(), where the table is then dropped. The
    // search must see the failure there, report it and return false.
    db::Transaction t(globals().db());
    globals().db().execute(QStringLiteral("DROP TABLE Medicare.tbMedPackage"));
    EXPECT_FALSE(list.SearchPackage("12"));
    ui.verify();
}

// A plain TEST, since the function only calculates and needs no database. It therefore runs once
// and not per engine.
TEST(PatientSearchMode, KindTimesPatientType)
{
    EXPECT_EQ(patientSearchMode(0, 0), QStringLiteral("1"));
    EXPECT_EQ(patientSearchMode(0, 1), QStringLiteral("2"));
    // 1 * 3 + 2 + 1 is 6. The same sum gives 7 for (2, 0) and 9 for (2, 2), the highest of the
    // nine modes.
    EXPECT_EQ(patientSearchMode(1, 2), QStringLiteral("6"));
    EXPECT_EQ(patientSearchMode(2, 0), QStringLiteral("7"));
    EXPECT_EQ(patientSearchMode(2, 2), QStringLiteral("9"));
    // A combo box without a choice has index -1. Put into the sum unchanged it would give -1, so
    // it is taken as 0.
    EXPECT_EQ(patientSearchMode(-1, 1), QStringLiteral("2")) << "no choice counts as Advanced";
}

TEST_P(SearchDialogs, AFailingSearchKeepsTheWindowOpen)
{
    auto &search = ui::instance<frmSearch>();
    // Loaded while the table still exists, so that the failure comes from the search button and
    // not from opening the window.
    ui::loaded<frmSearch>();
    test::ScriptedUi ui;
    ui.expectMessage("").insideTheTestsUnit();
    {
        db::Transaction t(globals().db());
        globals().db().execute(QStringLiteral("DROP TABLE Patient_Data.tbOutPatient"));
        search.cmdSearch->click();
    }
    ui.verify();
    EXPECT_TRUE(search.isLoaded());
}

// Covers the TEST_P cases of this suite; the plain PatientSearchMode test does not depend on it.
CLAIMSDESK_ON_BOTH_ENGINES(SearchDialogs);
