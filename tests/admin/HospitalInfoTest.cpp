// The hospital information window: what it shows, the account and package
// checks, the Beds buttons, and the save with what the running program
// takes over.
#include "admin/HospitalInfo.h"
#include "admin/ui/HospitalInfoWindow.h"
#include "common/ui/Searcher.h"
#include "tests/admin/AdminFixture.h"

#include <QCheckBox>
#include <QPushButton>
#include <QToolButton>
#include <QtTest/QTest>

using namespace cd;
using namespace cd::hospinfo;

// These rules are plain functions of the text, so they are tried without a window or a database,
// and once rather than once per engine.
TEST(HospitalInfoRules, BedsButtonsAndPcf)
{
    // A null down means that the lower button has no value to offer; up is present in each row,
    // since raising the beds has no such stop.
    struct Case { const char *beds; const char *down; const char *up; };
    // The count is read from the number the text begins with, and a text with none counts as 0:
    // "12 BEDS" gives 11 and 13, while "ABC" and the empty text give 1 going up. Going down stops
    // at zero, so "1" gives "0" but "0" gives nothing. A negative count can still be raised, "-3"
    // to "-2", and a fraction keeps its part, "2.5" to "1.5".
    const Case cases[] = {
        {"100", "99", "101"}, {"1", "0", "2"}, {"0", nullptr, "1"}, {"", nullptr, "1"},
        {"ABC", nullptr, "1"}, {"2.5", "1.5", "3.5"}, {"12 BEDS", "11", "13"}, {"-3", nullptr, "-2"},
    };
    for (const Case &c : cases) {
        const auto down = bedsDown(QString::fromLatin1(c.beds));
        EXPECT_EQ(down.has_value(), c.down != nullptr) << c.beds;
        // A missing value was already reported by the check above; this test keeps the loop from
        // reading an empty optional and ending the remaining cases.
        if (down && c.down) {
            EXPECT_EQ(*down, QString::fromLatin1(c.down)) << c.beds;
        }
        EXPECT_EQ(bedsUp(QString::fromLatin1(c.beds)), QString::fromLatin1(c.up)) << c.beds;
    }
    // Blanks around the amount and a thousands comma are accepted, and so is zero. A third decimal
    // matters just when it is not zero: "40.130" is the same centavos as 40.13 and passes, where
    // "40.125" below is refused.
    for (const char *pcf : {"40.00", " 40 ", "1,040.50", "0", "40.10", "40.130"})
        EXPECT_FALSE(pcfRefusal(QString::fromLatin1(pcf))) << pcf;
    // Read as every typed amount is (num::readTypedAmount), never empty:
    // beyond the centavo the window shows and the program uses, below zero.
    const std::pair<const char *, const char *> refused[] = {
        {"", "PCF: please type an amount. Nothing was saved."},
        {"4O.00", "PCF: \"4O.00\" is not an amount; type digits with at most one decimal point, such as 1500.50. "
                  "Nothing was saved."},
        {"40.125", "PCF: 40.125 has more than two decimals; an amount is kept to the centavo. Nothing was saved."},
        {"-40", "PCF: -40 is below zero; the amount here cannot be negative. Nothing was saved."},
    };
    // The refusal is compared whole, because the clerk reads this sentence as it stands: it quotes
    // what was typed and says that nothing was saved.
    for (const auto &[pcf, refusal] : refused)
        EXPECT_EQ(pcfRefusal(QString::fromLatin1(pcf)), QString::fromLatin1(refusal)) << pcf;
    // Each apostrophe is replaced, the one inside a word and the pair around one alike.
    EXPECT_EQ(withGraveAccents("ST. LUKE'S 'MAIN'"), QStringLiteral("ST. LUKE`S `MAIN`"));
}

// The arguments are matched to the procedure by position alone, so a swap of two texts would store
// one under the other's column without any error. The distinct values here make such a swap
// visible.
TEST(HospitalInfoRules, SaveArgumentsInTheProceduresOrder)
{
    Values v;
    // The texts stand in the order of the Field enumerators, the same order the window's boxes are
    // indexed by. COMPANY and PACKAGE are looked-up names: they must be absent from the arguments,
    // the save taking just the two numbers they belong to.
    v.fields = {"ST. LUKE'S", "ADDR'S", "ACC", "150", "3", "42.50", " PHIC'1 ", "COMPANY", "PACKAGE", " 59 ",
                "DR. O'NEIL", "DIRECTOR", "MS. D'ANGELO"};
    v.formsDate = QDate(2009, 1, 15);
    v.benefitsDate = QDate(2013, 7, 1);
    v.checkMDR = true;
    v.reportDescription = true;
    // The PCF goes over as the number 42.5 and not as text, and the dates as month/day/year texts.
    // The switches become 1 or 0, the 0 standing for a switch that was not set above.
    const db::Params expected{"ST. LUKE`S", "ADDR`S", "ACC", "150", "3", 42.5, "PHIC'1", "59", "DR. O`NEIL",
                              "DIRECTOR", "01/15/2009", "07/01/2013", 1, 0, 1, "MS. D`ANGELO"};
    EXPECT_EQ(saveArguments(v), expected) << "the account and package trimmed, their apostrophes kept";
}

// Gives each test a hospital with its settings, accounts and packages stored, and replaces the
// account picker by a scripted one: a test sets pick to the choice to be made and reads in picks
// what the window searched for.
class HospitalInfo : public test::AdminTest {
protected:
    void SetUp() override
    {
        AdminTest::SetUp();
        // ActivatePhase1_2 and MSSD are left NULL on purpose: the opening test shows them as a
        // switch that is off and an empty box. ActivatePhase2 is 1 so that a save which touched it
        // would be noticed.
        db().execute("INSERT INTO Medicare.tbMedHospital (PCF, AccountNum, NewBornPackageID, Administrator, AdminTitle, "
                     "FormsImplementationDate, ACRFormsImplementationDate, BenefitsImplementationDate, ActivatePhase1, "
                     "ActivatePhase1_2, isAllowShowReportDescription, MSSD, ActivatePhase2) "
                     "VALUES (40, 'PHIC', '59', 'DR. A', 'Director', ?, ?, ?, 1, NULL, 0, NULL, 1)",
                     {QDateTime(QDate(2010, 3, 15), QTime()), QDateTime(QDate(2011, 9, 1), QTime()),
                      QDateTime(QDate(2011, 8, 31), QTime())});
        db().execute("INSERT INTO Patient_Data.tbHospitalInfo (Company, Address1, ClientName, AccreditationNo, Beds, "
                     "Category) VALUES ('BAYANIHAN GENERAL', 'CALAUAN', 'DEMO', 'H04', '100', '2')");
        // PHIC is also the beginning of PHIC-4, so a look-up by beginning and one by the exact
        // number give different results on these rows.
        db().execute("INSERT INTO Patient_Data.tbCompany (AccountNum, Company) VALUES ('PHIC', 'PHILHEALTH'), "
                     "('PHIC-4', 'PHILHEALTH REGION 4'), ('ACME', 'ACME FOODS')");
        db().execute("INSERT INTO Medicare.tbMedPackage (PackageID, Package) VALUES ('59', 'NEWBORN CARE'), "
                     "('60', 'NEWBORN HEARING'), ('70', 'MATERNITY')");
        // Must come after the inserts: it loads the running program's copy of the hospital from
        // them, and the save tests compare that copy with the stored rows.
        globals().gClaim->LoadHospital();
        // The criteria are noted before anything else, so a search that ends without a choice is
        // recorded too. An unset pick answers as a list closed without choosing.
        globals().gCodeSearch->Picker = [this](const CodeSearch::PickRequest &r) {
            picks << r.criteria;
            if (!pick)
                return std::optional<QString>();
            // The picker's statement finds what it lists.
            EXPECT_FALSE(runSearchQuery(shared(), r.query, r.criteria).isEmpty());
            return pick;
        };
    }
    QStringList picks;
    std::optional<QString> pick;

    // The enumerator is the box's index, so a change in the order of Field moves each test to
    // another box.
    QLineEdit *field(frmHospInfo &w, Field f) { return w.txtHospInfo[size_t(f)]; }
};

TEST_P(HospitalInfo, OpensWithTheIdentityTheSettingsAndTheirNames)
{
    auto &w = ui::loaded<frmHospInfo>();
    EXPECT_EQ(w.windowTitle(), "Hospital Info");
    EXPECT_EQ(field(w, HospitalName)->text(), "BAYANIHAN GENERAL");
    EXPECT_EQ(field(w, Beds)->text(), "100");
    EXPECT_EQ(field(w, Category)->text(), "2");
    EXPECT_EQ(field(w, PCF)->text(), "40.00");
    EXPECT_EQ(field(w, AccountNum)->text(), "PHIC");
    // The settings row holds the account number alone; the name shown here proves that opening
    // looked it up.
    EXPECT_EQ(field(w, CompanyName)->text(), "PHILHEALTH") << "the account check at opening";
    EXPECT_EQ(field(w, PackageDescription)->text(), "NEWBORN CARE") << "the package check at opening";
    EXPECT_EQ(field(w, Administrator)->text(), "DR. A");
    EXPECT_EQ(field(w, MSSD)->text(), "");
    EXPECT_EQ(w.dtpFormsDate->value().date(), QDate(2010, 3, 15));
    EXPECT_TRUE(w.chkPhase1[0]->isChecked());
    EXPECT_FALSE(w.chkPhase1[1]->isChecked()) << "a Null switch shows off, as the program reads it";
    EXPECT_FALSE(w.chkReportDescription->isChecked());
    // Both names were found without the picker being asked, so opening the window puts no list
    // before the clerk.
    EXPECT_TRUE(picks.isEmpty());
}

TEST_P(HospitalInfo, AStoredAccountThatIsGoneIsSaidAtOpening)
{
    // Changed after the fixture loaded the hospital, so the message can come just from the window
    // reading the settings row anew as it opens.
    db().execute("UPDATE Medicare.tbMedHospital SET AccountNum = 'GONE'");
    // Scripted before the window is loaded, because the message appears while it is opening.
    ui_.expectMessage(kNoAccount).withStyle(ui::Buttons::OK | ui::Icon::Critical);
    auto &w = ui::loaded<frmHospInfo>();
    EXPECT_TRUE(field(w, CompanyName)->text().isEmpty());
}

// The stored account and newborn package show as stored, each named only
// by the account or package stored under exactly that number, and said in
// words where there is none; neither opening, nor the focus passing the
// fields untouched, puts in what a search of them finds, so a Save of
// another field writes them back as stored.
TEST_P(HospitalInfo, OpensOnTheStoredAccountAndPackage)
{
    // Each odd value is the beginning of a stored one: ACM of ACME, 7 of 70, PHIC- of PHIC-4 and 6
    // of 60. A search would find these, and the exact look-up must not. Where both are unknown,
    // the account is said before the package.
    const struct {
        const char *account, *package;
        const char *company, *description;
        QStringList said;
    } cases[] = {
        {"ACM", "59", "", "NEWBORN CARE", {kNoAccount}},
        {"PHIC", "7", "PHILHEALTH", "", {kNoPackage}},
        {"PHIC-", "6", "", "", {kNoAccount, kNoPackage}},
    };
    // A successful save closes the window, so each round opens a new one on the values just
    // stored.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.account);
        db().execute("UPDATE Medicare.tbMedHospital SET AccountNum = ?, NewBornPackageID = ?", {c.account, c.package});
        for (const QString &text : c.said)
            ui_.expectMessage(text);
        auto &w = ui::loaded<frmHospInfo>();
        ui_.verify();
        EXPECT_EQ(field(w, AccountNum)->text(), QLatin1String(c.account));
        EXPECT_EQ(field(w, CompanyName)->text(), QLatin1String(c.company));
        EXPECT_EQ(field(w, PackageID)->text(), QLatin1String(c.package));
        EXPECT_EQ(field(w, PackageDescription)->text(), QLatin1String(c.description));
        EXPECT_TRUE(picks.isEmpty()) << "nothing to pick from at opening";

        // Qt delivers the focus changes the checks depend on to an active window, so the window
        // must be active before the first setFocus.
        w.show();
        w.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
        // The focus enters and leaves both boxes without a change of text. No message is scripted
        // for these moves: the unknown numbers were said at opening and are not said again.
        field(w, AccountNum)->setFocus();
        field(w, PackageID)->setFocus(Qt::TabFocusReason);
        field(w, Administrator)->setFocus(Qt::TabFocusReason);
        EXPECT_EQ(field(w, AccountNum)->text(), QLatin1String(c.account)) << "passed untouched";
        EXPECT_EQ(field(w, PackageID)->text(), QLatin1String(c.package));
        // A change in an unrelated box gives the save something to write, while the unknown
        // account and package must go back unchanged.
        field(w, Administrator)->setText("DR. B");
        expectApproval(true, "Update Hospital Info");
        w.cmdSave_Click();
        EXPECT_FALSE(w.isLoaded());
        const db::Recordset stored = db().query("SELECT AccountNum, NewBornPackageID, Administrator FROM "
                                                "Medicare.tbMedHospital");
        EXPECT_EQ(stored.text("AccountNum"), QLatin1String(c.account));
        EXPECT_EQ(stored.text("NewBornPackageID"), QLatin1String(c.package));
        EXPECT_EQ(stored.text("Administrator"), QStringLiteral("DR. B"));
    }
}

TEST_P(HospitalInfo, AccountAndPackageChecksWhenTheFocusLeaves)
{
    auto &w = ui::loaded<frmHospInfo>();
    w.show();
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    QLineEdit *account = field(w, AccountNum);
    account->setFocus();
    // Typed in small letters, the account is still found, and the box ends up holding it as it is
    // stored.
    account->setText("acme");
    field(w, PackageID)->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(account->text(), "ACME");
    EXPECT_EQ(field(w, CompanyName)->text(), "ACME FOODS");

    account->setFocus();
    account->setText("NOTHING");
    ui_.expectMessage(kNoAccount);
    // The check refuses the move itself: the focus asked for the administrator's box, yet it is
    // back on the account once the message is answered.
    field(w, Administrator)->setFocus(Qt::TabFocusReason);
    EXPECT_TRUE(account->hasFocus()) << "the field keeps the focus";

    account->clear();
    // An empty account is allowed and is no unknown one: the focus may leave, no message comes,
    // and the name of the former account must not stay behind.
    field(w, Administrator)->setFocus(Qt::TabFocusReason);
    EXPECT_TRUE(field(w, CompanyName)->text().isEmpty()) << "no account, no name";

    // The package: one match taken, none said by the search itself.
    QLineEdit *package = field(w, PackageID);
    package->setFocus();
    package->setText("70");
    field(w, Administrator)->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(field(w, PackageDescription)->text(), "MATERNITY");
    package->setFocus();
    package->setText("99");
    // The package's own message differs from the account's, but the rule is the same: the focus
    // stays until the number is known or the box is emptied.
    ui_.expectMessage("Invalid Code!");
    field(w, Administrator)->setFocus(Qt::TabFocusReason);
    EXPECT_TRUE(package->hasFocus());
    package->clear();
    field(w, Administrator)->setFocus(Qt::TabFocusReason);
    EXPECT_TRUE(field(w, PackageDescription)->text().isEmpty());
}

TEST_P(HospitalInfo, SearchButtonsListEveryAccountWhateverTheFieldHolds)
{
    auto &w = ui::loaded<frmHospInfo>();
    // The choice must be scripted before the click, as the picker answers while the click is still
    // being handled.
    pick = QStringLiteral("PHIC-4");
    w.cmdAccountSearch->click();
    EXPECT_EQ(picks, QStringList{""}) << "with an account present, every account is listed";
    EXPECT_EQ(field(w, AccountNum)->text(), "PHIC-4");
    EXPECT_EQ(field(w, CompanyName)->text(), "PHILHEALTH REGION 4");

    // With no choice set the picker returns nothing. The window then says there is no account, but
    // the box keeps PHIC-4 from the choice before.
    pick.reset();
    ui_.expectMessage(kNoAccount);
    w.cmdAccountSearch->click();
    EXPECT_EQ(field(w, AccountNum)->text(), "PHIC-4") << "closing the list without a choice changes nothing";
    // Without a focus policy the button does not take the focus when clicked, so a half-typed
    // account is not checked on the way to the list.
    EXPECT_EQ(w.cmdAccountSearch->focusPolicy(), Qt::NoFocus);

    // The package list: every package, a choice taken.
    ui_.expectDialog<frmSearcher>([](frmSearcher &s) {
        EXPECT_EQ(s.Criteria, "");
        // The header and the three packages. Row 3 turns out to be number 60, so the rows do not
        // follow the package numbers, where 70 would be last.
        EXPECT_EQ(s.grdDispWindow->rows(), 4);
        s.grdDispWindow->setRow(3);
        s.cmdSelect_Click();
    });
    w.cmdNBPSearch->click();
    EXPECT_EQ(field(w, PackageID)->text(), "60");
    EXPECT_EQ(field(w, PackageDescription)->text(), "NEWBORN HEARING");
}

TEST_P(HospitalInfo, BedsButtons)
{
    auto &w = ui::loaded<frmHospInfo>();
    field(w, Beds)->setText("0");
    // At 0 there is no lower value, so the click leaves the text alone. Two clicks up then give 2,
    // and one down gives 1.
    w.upBedsDown->click();
    EXPECT_EQ(field(w, Beds)->text(), "0");
    w.upBedsUp->click();
    w.upBedsUp->click();
    EXPECT_EQ(field(w, Beds)->text(), "2");
    w.upBedsDown->click();
    EXPECT_EQ(field(w, Beds)->text(), "1");
}

TEST_P(HospitalInfo, SaveAfterApprovalAndTheProgramTakesItOver)
{
    Globals &g = globals();
    // Set apart from the new 45.5, so that the check after the save shows the program's value was
    // really replaced.
    g.gPCF = 40;
    auto &w = ui::loaded<frmHospInfo>();
    field(w, HospitalName)->setText("ST. LUKE'S MEDICAL");
    field(w, PCF)->setText("45.5");
    field(w, Administrator)->setText("DR. O'NEIL");
    // The text contains an apostrophe followed by a statement; it must be stored as a text like
    // any other, with its apostrophe turned into a grave accent and the settings row still in
    // place.
    field(w, MSSD)->setText("'; DELETE FROM Medicare.tbMedHospital; --");
    w.dtpFormsDate->setValue(QDate(2010, 4, 1));
    w.chkPhase1[1]->setChecked(true);

    // The refused approval comes first, on the same entries, so that the approved save after it
    // shows the clerk's typing was kept in the window.
    expectApproval(false, "Update Hospital Info");
    w.cmdSave_Click();
    EXPECT_TRUE(w.isLoaded()) << "refused: nothing saved, the window stays";
    EXPECT_EQ(db().scalar("SELECT Company FROM Patient_Data.tbHospitalInfo").toString(), "BAYANIHAN GENERAL");

    expectApproval(true, "Update Hospital Info");
    w.cmdSave_Click();
    EXPECT_FALSE(w.isLoaded());
    EXPECT_EQ(db().scalar("SELECT Company FROM Patient_Data.tbHospitalInfo").toString(), "ST. LUKE`S MEDICAL");
    EXPECT_EQ(db().scalar("SELECT MSSD FROM Medicare.tbMedHospital").toString(),
              "`; DELETE FROM Medicare.tbMedHospital; --");
    // Two forms of one name live on from here: the table holds the grave accent, and the claim in
    // memory the apostrophe. Code that compares them must allow for that.
    EXPECT_EQ(g.gClaim->Hospital.HospitalName, "ST. LUKE'S MEDICAL") << "the claim forms print it as typed";
    EXPECT_DOUBLE_EQ(g.gPCF, 45.5);
    // The settings, unlike the name above, carry the grave accent, because they come back from the
    // stored row rather than from the window.
    EXPECT_EQ(g.settings.Administrator, "DR. O`NEIL") << "read again after the save";
    EXPECT_EQ(g.settings.FormsImplementationDate.date(), QDate(2010, 4, 1));
    EXPECT_TRUE(g.ActivatePhase1_2);
    EXPECT_EQ(db().scalar("SELECT ActivatePhase2 FROM Medicare.tbMedHospital").toInt(), 1) << "not edited here";
}

// A PCF that is no number, or goes beyond the centavo the window shows and
// the program uses, is refused before anything.
TEST_P(HospitalInfo, APcfThatIsNoNumberIsRefusedBeforeAnything)
{
    auto &w = ui::loaded<frmHospInfo>();
    for (const char *typed : {"4O.00", "40.125", "-40"}) {
        field(w, PCF)->setText(QString::fromLatin1(typed));
        // The expected words come from the rule itself, so this test checks that the window asks
        // the rule and shows its answer; the exact sentences are checked with the rules above.
        // Each text here must be one the rule refuses, since its result is read unchecked.
        ui_.expectMessage(*pcfRefusal(QString::fromLatin1(typed))).withTitle("Message");
        w.cmdSave_Click(); // no approval asked
        EXPECT_TRUE(w.isLoaded()) << typed;
        EXPECT_DOUBLE_EQ(db().scalar("SELECT PCF FROM Medicare.tbMedHospital").toDouble(), 40.0) << typed;
    }
}

TEST_P(HospitalInfo, AFailedSaveSaysWhereAndKeepsEverything)
{
    // Removed after the fixture loaded the hospital: the window then opens with an empty name
    // while the program still holds the old one.
    db().execute("DELETE FROM Patient_Data.tbHospitalInfo");
    auto &w = ui::loaded<frmHospInfo>();
    EXPECT_EQ(field(w, HospitalName)->text(), "") << "the identity as stored";
    field(w, HospitalName)->setText("NEW NAME");
    field(w, PCF)->setText("50");
    ui_.expectMessage("frmHospInfo.cmdSave_Click: The hospital has no identity row to update");
    w.cmdSave_Click();
    EXPECT_TRUE(w.isLoaded());
    // The program's copy changes just after a save that succeeded, so the typed NEW NAME must not
    // be found here.
    EXPECT_EQ(globals().gClaim->Hospital.HospitalName, "BAYANIHAN GENERAL");
    // The PCF of 50 belongs to another table than the missing identity row; finding 40 shows that
    // the two are written together or not at all.
    EXPECT_DOUBLE_EQ(db().scalar("SELECT PCF FROM Medicare.tbMedHospital").toDouble(), 40.0) << "nothing half-saved";
}

// Registers the window's tests for both database engines; without it the parameterized tests above
// would have no engine to run on.
CLAIMSDESK_ON_BOTH_ENGINES(HospitalInfo);
