// Claim Form 1 and the maternity care package windows offscreen, on both
// engines: the ways in (beside the main window, a second opening that
// brings it forward, modal over an entry window with its claim and edits),
// the controls handing their changes to the core with the keys' rules, the
// other-hospital grid's editors over their cells (pasted amounts too),
// the save that closes; the maternity window's new record, save and print
// request, a record that cannot be read, and its keys.
#include "coding/ui/MedType.h"
#include "common/ui/PatientSearch.h"
#include "entry/ClaimSave.h"
#include "entry/ui/Form1Entry.h"
#include "entry/ui/Maternity.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DateControls.h"
#include "platform/ui/ListCellEditor.h"
#include "platform/ui/ListGrid.h"
#include "tests/entry/Form1Fixture.h"
#include "tests/support/Clerk.h"
#include "tests/support/ClerkDates.h"
#include "tests/support/HeldClaim.h"
#include "tests/support/RowTexts.h"
#include "tests/support/SavedElsewhere.h"
#include "tests/support/StoredRows.h"
#include "tests/support/WidgetFinder.h"

#include <QCheckBox>
#include <QClipboard>
#include <QGuiApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest/QTest>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

using namespace cd;
using namespace cd::test;

namespace {

class Form1Window : public Form1Test {
protected:
    // Claim Form 1 on claim 1001, its member looked up, the cursor in the
    // period cell of the first row of his confinements in other hospitals.
    frmForm1Entry &atTheFirstOtherHospital()
    {
        choose(QStringLiteral("1001"));
        openForm1Entry(false);
        auto &w = ui::instance<frmForm1Entry>();
        w.activateWindow();
        w.txtMemNumber->setText(QStringLiteral("190501234567"));
        QTest::keyClick(w.txtMemNumber, Qt::Key_Return);
        w.geList->setRow(1);
        w.geList->setCol(1);
        w.geList_EnterCell();
        return w;
    }
};

TEST_P(Form1Window, BesideTheMainWindowAndModalOverAnEntryWindow)
{
    savedForm(QStringLiteral("1001"));
    choose(QStringLiteral("1001"));
    openForm1Entry(false);
    auto &w = ui::instance<frmForm1Entry>();
    ASSERT_TRUE(w.isVisible());
    EXPECT_FALSE(w.isModal());
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Claim Form 1 Entry"));
    EXPECT_EQ(w.txtPatInfo[0]->text(), QStringLiteral("1001"));
    EXPECT_EQ(w.txtMemNumber->text(), QStringLiteral("190501234567"));
    EXPECT_TRUE(w.optRelative[1]->isChecked());
    EXPECT_EQ(w.txtMember[15]->text(), QStringLiteral("ROMEO SY"));

    // The menu again on another claim: the same window comes forward with
    // its claim and what the clerk typed.
    w.txtMember[12]->setText(QStringLiteral("TYPED"));
    choose(QStringLiteral("5001B"));
    openForm1Entry(false);
    EXPECT_EQ(&ui::instance<frmForm1Entry>(), &w);
    EXPECT_EQ(w.txtPatInfo[0]->text(), QStringLiteral("1001"));
    EXPECT_EQ(w.txtMember[12]->text(), QStringLiteral("TYPED"));

    // An entry window asks for it modally: the open window, modal.
    ui.expectDialog<frmForm1Entry>([&w](frmForm1Entry &shown) {
        EXPECT_EQ(&shown, &w);
        EXPECT_EQ(shown.txtPatInfo[0]->text(), QStringLiteral("1001"));
        EXPECT_EQ(shown.core().txtMember[12], QStringLiteral("TYPED"));
    });
    openForm1Entry(true);
    ui.verify();
    // The entry windows' handler asks the navigator for that modal showing.
    entry::showClaimForm1();
    EXPECT_EQ(navigator.take(), QStringList{"frmForm1Entry()"});
}

TEST_P(Form1Window, TheControlsHandTheirChangesToTheCoreWithTheirRules)
{
    db().execute(QStringLiteral("INSERT INTO Medicare.tbPHICOtherHospital (MemberNumber, OrderNum, HospitalName, "
                                "ConfinementPeriod) VALUES ('190501234567', 1, 'CHONG HUA', '12/28/2019-01/03/2020')"));
    choose(QStringLiteral("1001"));
    openForm1Entry(false);
    auto &w = ui::instance<frmForm1Entry>();
    // Typed letter by letter, the number is in capitals and the member's
    // accounts follow it; his confinements in other hospitals wait for his
    // look-up, which reads them with him.
    w.txtMemNumber->setFocus();
    QTest::keyClicks(w.txtMemNumber, QStringLiteral("190501234567"));
    EXPECT_EQ(w.core().txtMemNumber, QStringLiteral("190501234567"));
    EXPECT_EQ(w.geList->textMatrix(1, 2), QString());
    EXPECT_TRUE(w.cmdChange->isEnabled());
    QTest::keyClicks(w.txtMember[12], QStringLiteral("o'neil"));
    EXPECT_EQ(w.core().txtMember[12], QStringLiteral("O'NEIL"));
    QTest::keyClicks(w.TextSearch, QStringLiteral("o'b"));
    EXPECT_EQ(w.TextSearch->text(), QStringLiteral("O B"));
    // The zip code's province.
    w.txtMember[9]->setText(QStringLiteral("4030"));
    EXPECT_EQ(w.txtMember[6]->text(), QStringLiteral("LAGUNA"));
    // Enter lists the member's confinements; on an unknown member number it
    // lists none and moves to the birth date.
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    w.txtMemNumber->setFocus();
    QTest::keyClick(w.txtMemNumber, Qt::Key_Return);
    EXPECT_EQ(w.geList->textMatrix(1, 2), QStringLiteral("CHONG HUA"));
    w.txtMemNumber->setText(QStringLiteral("999999999999"));
    w.txtMemNumber->setFocus();
    QTest::keyClick(w.txtMemNumber, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), child<ui::DatePicker>(&w, QStringLiteral("dtpBday")));
    EXPECT_EQ(w.geList->textMatrix(1, 2), QString());
}

// The date the form was received takes no day before the first a claim can
// hold: typed, stepped to or moved to in the calendar, it is refused naming
// the box, and the date the save would write stays the one shown.
TEST_P(Form1Window, TheDateReceivedTakesNoDayBeforeTheClaims)
{
    choose(QStringLiteral("1001"));
    openForm1Entry(false);
    auto &w = ui::instance<frmForm1Entry>();
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    turnTo(w.dtpReceived);
    const QDate shown = w.dtpReceived->date();
    ASSERT_EQ(w.core().dtpReceived, shown);
    expectDaysBeforeClaimsRefused(ui, w.dtpReceived, QStringLiteral("Date received"));
    EXPECT_EQ(w.core().dtpReceived, shown);
}

// The employer's name, address and contact number are closed while the
// employer number box is empty, as a save could store them nowhere; a
// number opens them, and erasing it closes and empties them.
TEST_P(Form1Window, AnEmployersDetailsAreOpenOnlyWithItsNumber)
{
    choose(QStringLiteral("1001"));
    openForm1Entry(false);
    auto &w = ui::instance<frmForm1Entry>();
    const std::array<QLineEdit *, 3> details{w.txtMember[14], w.txtMember[13], w.txtEmpContactNum};
    auto open = [&] {
        QString states;
        for (const QLineEdit *box : details)
            states += box->isEnabled() ? u'1' : u'0';
        return states;
    };
    ASSERT_TRUE(w.fraEmployer->isEnabled());
    EXPECT_EQ(w.txtEmplrNumber->text(), QString());
    EXPECT_EQ(open(), QStringLiteral("000"));

    w.txtEmplrNumber->setFocus();
    QTest::keyClicks(w.txtEmplrNumber, QStringLiteral("01-2345678-9"));
    EXPECT_EQ(open(), QStringLiteral("111"));
    QTest::keyClick(w.txtEmplrNumber, Qt::Key_Return);
    EXPECT_EQ(w.txtMember[14]->text(), QStringLiteral("ACME TRADING"));
    QTest::keyClicks(w.txtEmpContactNum, QStringLiteral("032-555-0101"));
    EXPECT_EQ(w.core().txtEmpContactNum, QStringLiteral("032-555-0101"));

    w.txtEmplrNumber->selectAll();
    QTest::keyClick(w.txtEmplrNumber, Qt::Key_Backspace);
    EXPECT_EQ(open(), QStringLiteral("000"));
    for (const QLineEdit *box : details)
        EXPECT_EQ(box->text(), QString()) << box->objectName().toStdString();
    EXPECT_EQ(w.core().txtEmpContactNum, QString());
}

// Another employer typed and entered: the contact box shows that
// employer's own contact number, and the save leaves both employers' as
// they are stored.
TEST_P(Form1Window, TheContactBoxShowsTheEmployerChosensOwn)
{
    savedForm(QStringLiteral("1001"));
    db().execute(QStringLiteral("UPDATE Medicare.tbMedEmployer SET ContactNum = '032-111-1111'"));
    db().execute(QStringLiteral("INSERT INTO Medicare.tbMedEmployer (EmployerNum, EmployerName, EmployerAddress, "
                                "ContactNum) VALUES ('02-0000000-2', 'BETA CORP', 'MANDAUE', '0322222222')"));
    choose(QStringLiteral("1001"));
    openForm1Entry(false);
    auto &w = ui::instance<frmForm1Entry>();
    EXPECT_EQ(w.txtEmpContactNum->text(), QStringLiteral("032-111-1111"));

    w.txtEmplrNumber->setFocus();
    w.txtEmplrNumber->selectAll();
    QTest::keyClicks(w.txtEmplrNumber, QStringLiteral("02-0000000-2"));
    QTest::keyClick(w.txtEmplrNumber, Qt::Key_Return);
    EXPECT_EQ(w.txtMember[14]->text(), QStringLiteral("BETA CORP"));
    EXPECT_EQ(w.txtEmpContactNum->text(), QStringLiteral("0322222222"));
    EXPECT_EQ(w.core().txtEmpContactNum, QStringLiteral("0322222222"));

    w.cmdCheckMDR_Click();
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(value(QStringLiteral("SELECT ContactNum FROM Medicare.tbMedEmployer WHERE EmployerNum = '01-2345678-9'"))
                  .toString(),
              QStringLiteral("032-111-1111"));
    EXPECT_EQ(value(QStringLiteral("SELECT ContactNum FROM Medicare.tbMedEmployer WHERE EmployerNum = '02-0000000-2'"))
                  .toString(),
              QStringLiteral("0322222222"));
}

// An employer's number typed without Enter: the name, address and contact
// number boxes show that employer's as stored, never another's beside it;
// a number not on file shows none; the number typed back shows its
// employer's again. A save then leaves every employer as stored.
TEST_P(Form1Window, AnEmployersNumberTypedAloneShowsThatEmployersDetailsOrNone)
{
    savedForm(QStringLiteral("1001"));
    db().execute(QStringLiteral("UPDATE Medicare.tbMedEmployer SET ContactNum = '032-111-1111'"));
    db().execute(QStringLiteral("INSERT INTO Medicare.tbMedEmployer (EmployerNum, EmployerName, EmployerAddress, "
                                "ContactNum) VALUES ('02-0000000-2', 'BETA CORP', 'MANDAUE', '0322222222')"));
    const QString employers = QStringLiteral("SELECT EmployerNum, EmployerName, EmployerAddress, ContactNum FROM "
                                             "Medicare.tbMedEmployer ORDER BY EmployerNum");
    const QStringList stored = rowTexts(db(), employers);
    choose(QStringLiteral("1001"));
    openForm1Entry(false);
    auto &w = ui::instance<frmForm1Entry>();
    const auto details = [&w] {
        return QStringList{w.txtMember[14]->text(), w.txtMember[13]->text(), w.txtEmpContactNum->text()}.join(u'|');
    };
    ASSERT_EQ(details(), QStringLiteral("ACME TRADING|CEBU CITY|032-111-1111"));
    const struct {
        const char *typed, *shown;
    } cases[] = {
        {"02-0000000-2", "BETA CORP|MANDAUE|0322222222"},
        {"09-9999999-9", "||"},
        {"01-2345678-9", "ACME TRADING|CEBU CITY|032-111-1111"},
        {"02-0000000-2", "BETA CORP|MANDAUE|0322222222"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typed);
        w.txtEmplrNumber->setFocus();
        w.txtEmplrNumber->selectAll();
        QTest::keyClicks(w.txtEmplrNumber, QString::fromLatin1(c.typed));
        EXPECT_EQ(details(), QString::fromLatin1(c.shown));
    }
    w.cmdCheckMDR_Click();
    ui.verify();
    EXPECT_FALSE(w.isVisible()) << "saved";
    EXPECT_EQ(rowTexts(db(), employers), stored);
    EXPECT_EQ(value(QStringLiteral("SELECT employernum FROM Medicare.tbMedForm1 WHERE IDNum = '1001'")).toString(),
              QStringLiteral("02-0000000-2"));
}

// An employer's number typed with blanks around it and entered is that
// employer's: the boxes show its name, address and contact number, and a
// save leaves its row as stored.
TEST_P(Form1Window, AnEmployersNumberTypedWithBlanksAroundItIsThatEmployers)
{
    db().execute(QStringLiteral("INSERT INTO Medicare.tbMedEmployer (EmployerNum, EmployerName, EmployerAddress, "
                                "ContactNum) VALUES ('20-200000027-7', 'AGILA ELECTRONICS SERVICES', "
                                "'214 Jacinto St.', '0495159195')"));
    const QString agila = QStringLiteral("SELECT EmployerNum, ContactNum, EmployerName, EmployerAddress FROM "
                                         "Medicare.tbMedEmployer WHERE EmployerName LIKE 'AGILA%'");
    const QStringList stored = rowTexts(db(), agila);
    choose(QStringLiteral("1001"));
    openForm1Entry(false);
    auto &w = ui::instance<frmForm1Entry>();
    w.txtMemNumber->setFocus();
    QTest::keyClicks(w.txtMemNumber, QStringLiteral("190501234567"));
    QTest::keyClick(w.txtMemNumber, Qt::Key_Return);
    w.optRelative[0]->setChecked(true);
    w.txtEmplrNumber->setFocus();
    w.txtEmplrNumber->selectAll();
    QTest::keyClicks(w.txtEmplrNumber, QStringLiteral("  20-200000027-7  "));
    QTest::keyClick(w.txtEmplrNumber, Qt::Key_Return);
    EXPECT_EQ(w.txtEmplrNumber->text(), QStringLiteral("20-200000027-7"));
    EXPECT_EQ(w.txtMember[14]->text(), QStringLiteral("AGILA ELECTRONICS SERVICES"));
    EXPECT_EQ(w.txtMember[13]->text(), QStringLiteral("214 Jacinto St."));
    EXPECT_EQ(w.txtEmpContactNum->text(), QStringLiteral("0495159195"));
    w.cmdCheckMDR_Click();
    ui.verify();
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(rowTexts(db(), agila), stored);
    EXPECT_EQ(value(QStringLiteral("SELECT EmployerNum FROM Medicare.tbMedMember")).toString(),
              QStringLiteral("20-200000027-7"));
}

// A Claim Form 1 window left open while an entry window, another Claim
// Form 1 or another workstation saved a row it writes: its Save, however
// the claim came in (the menu, the patient search), is refused with a word
// (naming the member's confinements where they changed), writes nothing
// and keeps the window with what the clerk typed; a window opened after
// that save has seen it, and saves. The employer's details, which a Save
// leaving them as shown does not write, refuse no Save. (The deletion of a
// confinement is measured against the confinements alone:
// Form1ConfinementsTest.)
TEST_P(Form1Window, ASaveOfItsRowsSinceTheOpeningIsRefused)
{
    savedForm(QStringLiteral("1001"));
    db().execute(QStringLiteral("INSERT INTO Medicare.tbPHICOtherHospital (MemberNumber, OrderNum, HospitalName, "
                                "ConfinementPeriod) VALUES ('190501234567', 1, 'CHONG HUA', '12/28/2019-01/03/2020')"));
    db().execute(QStringLiteral("UPDATE Medicare.tbMedEmployer SET ContactNum = '032-111-1111'"));
    OtherWorkstation other(fresh());
    enum Way { Menu, Search };
    const struct {
        const char *what;
        Way way;
    } paths[] = {
        {"opened from the menu, Save", Menu},
        {"found by the patient search, Save", Search},
    };
    // Each with the value the other save left, and the one a window opened
    // after it saves: the same, but for the number the stay was claimed
    // under, which Claim Form 1 writes from the member number it shows.
    const QString confinementsChanged = entry::otherhospital::changedElsewhere(QStringLiteral("190501234567"));
    const struct {
        const char *what;
        const char *saved, *read, *theirs, *after, *restore;
        bool employers = false;
        const QString &refusal = kClaimChangedElsewhere;
    } theirs[] = {
        {"the member's street, as an entry window saves it",
         "UPDATE Medicare.tbMedMember SET HouseStreet = 'THEIRS'", "SELECT HouseStreet FROM Medicare.tbMedMember",
         "THEIRS", "THEIRS", "UPDATE Medicare.tbMedMember SET HouseStreet = '5 MABINI'"},
        {"the employer's name", "UPDATE Medicare.tbMedEmployer SET EmployerName = 'THEIRS'",
         "SELECT EmployerName FROM Medicare.tbMedEmployer", "THEIRS", "THEIRS",
         "UPDATE Medicare.tbMedEmployer SET EmployerName = 'ACME TRADING'", true},
        {"the employer's contact number", "UPDATE Medicare.tbMedEmployer SET ContactNum = '0329999999'",
         "SELECT ContactNum FROM Medicare.tbMedEmployer", "0329999999", "0329999999",
         "UPDATE Medicare.tbMedEmployer SET ContactNum = '032-111-1111'", true},
        {"the relationship", "UPDATE Medicare.tbMedRelationship SET Relationship = 'C'",
         "SELECT Relationship FROM Medicare.tbMedRelationship", "C", "C",
         "UPDATE Medicare.tbMedRelationship SET Relationship = 'S'"},
        {"an other hospital", "UPDATE Medicare.tbPHICOtherHospital SET HospitalName = 'THEIRS'",
         "SELECT HospitalName FROM Medicare.tbPHICOtherHospital", "THEIRS", "THEIRS",
         "UPDATE Medicare.tbPHICOtherHospital SET HospitalName = 'CHONG HUA'", false,
         confinementsChanged},
        {"the member number the stay was claimed under, as an entry window saves it",
         "UPDATE Patient_Data.tbPatient SET Used_PHICMemberNumber = 'THEIRS'",
         "SELECT Used_PHICMemberNumber FROM Patient_Data.tbPatient WHERE IDNum = '1001'", "THEIRS", "190501234567",
         "UPDATE Patient_Data.tbPatient SET Used_PHICMemberNumber = '190501234567'"},
        {"the patient's own number", "UPDATE Patient_Data.tbMaster SET Own_PHICMemberNumber = 'THEIRS'",
         "SELECT Own_PHICMemberNumber FROM Patient_Data.tbMaster", "THEIRS", "THEIRS",
         "UPDATE Patient_Data.tbMaster SET Own_PHICMemberNumber = '010000000001'"},
    };
    db().execute(QStringLiteral("UPDATE Patient_Data.tbPatient SET Used_PHICMemberNumber = '190501234567'"));
    const auto open = [&](Way way) -> frmForm1Entry & {
        choose(way == Menu ? QStringLiteral("1001") : QString());
        openForm1Entry(false);
        auto &w = ui::instance<frmForm1Entry>();
        if (way == Search) {
            ui.expectDialog<frmSearch>([](frmSearch &) {
                globals().gForm1Key = QStringLiteral("H1");
                globals().gForm1IdNum = QStringLiteral("1001");
            });
            w.cmdSearch_Click();
            ui.verify();
        }
        EXPECT_EQ(w.txtPatInfo[0]->text(), QStringLiteral("1001"));
        return w;
    };
    const QString firstName = QStringLiteral("SELECT FirstName FROM Medicare.tbMedMember");
    const QString otherHospitals = QStringLiteral("SELECT COUNT(*) FROM Medicare.tbPHICOtherHospital");
    for (const auto &path : paths) {
        for (const auto &their : theirs) {
            for (const bool clerkTyped : {false, true}) {
                SCOPED_TRACE(QStringLiteral("%1; %2; %3")
                                 .arg(QLatin1String(path.what), QLatin1String(their.what),
                                      clerkTyped ? QStringLiteral("the clerk changed another")
                                                 : QStringLiteral("unchanged"))
                                 .toStdString());
                frmForm1Entry &w = open(path.way);
                other.save(QString::fromLatin1(their.saved));
                if (clerkTyped)
                    w.txtMember[5]->setText(QStringLiteral("MINE"));
                const bool refused = !their.employers;
                if (refused)
                    expectRefusedAsChangedElsewhere(ui, their.refusal);
                w.cmdCheckMDR_Click();
                ui.verify();
                EXPECT_EQ(w.isVisible(), refused);
                EXPECT_EQ(value(QString::fromLatin1(their.read)).toString(), QString::fromLatin1(their.theirs));
                if (refused) {
                    EXPECT_EQ(w.txtMember[5]->text(), clerkTyped ? QStringLiteral("MINE") : QStringLiteral("PEDRO"));
                    EXPECT_EQ(value(firstName).toString(), QStringLiteral("PEDRO"));
                } else {
                    EXPECT_EQ(value(firstName).toString(), clerkTyped ? QStringLiteral("MINE") : QStringLiteral("PEDRO"));
                }
                EXPECT_EQ(value(otherHospitals).toInt(), 1);
                ui::unloadAll();

                // Opened after that save, the window saves.
                frmForm1Entry &later = open(path.way);
                later.txtMember[5]->setText(QStringLiteral("LATER"));
                later.cmdCheckMDR_Click();
                ui.verify();
                EXPECT_EQ(value(QString::fromLatin1(their.read)).toString(), QString::fromLatin1(their.after));
                EXPECT_FALSE(later.isVisible()) << "saved and closed";
                EXPECT_EQ(value(firstName).toString(), QStringLiteral("LATER"));
                ui::unloadAll();
                db().execute(QString::fromLatin1(their.restore));
                db().execute(QStringLiteral("UPDATE Medicare.tbMedMember SET FirstName = 'PEDRO'"));
            }
        }
    }

    // A member the clerk looks up is measured from the look-up on.
    db().execute(QStringLiteral("INSERT INTO Medicare.tbMedMember (MemberNumber, LastName, FirstName, HouseStreet, "
                                "ZipCode) VALUES ('190509999999', 'SY', 'LEA', 'OLD ST.', '6000')"));
    frmForm1Entry &w = open(Menu);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    w.activateWindow();
    w.txtMemNumber->setFocus();
    w.txtMemNumber->selectAll();
    QTest::keyClicks(w.txtMemNumber, QStringLiteral("190509999999"));
    QTest::keyClick(w.txtMemNumber, Qt::Key_Return);
    EXPECT_EQ(w.txtMember[11]->text(), QStringLiteral("OLD ST."));
    other.save(QStringLiteral("UPDATE Medicare.tbMedMember SET HouseStreet = 'THEIRS' WHERE MemberNumber = "
                              "'190509999999'"));
    expectRefusedAsChangedElsewhere(ui);
    w.cmdCheckMDR_Click();
    ui.verify();
    EXPECT_EQ(value(QStringLiteral("SELECT HouseStreet FROM Medicare.tbMedMember WHERE MemberNumber = "
                                   "'190509999999'")),
              QVariant(QStringLiteral("THEIRS")));
}

// A window whose clerk looked up another member or employer: the one the
// window showed before (the member with his employer and other hospitals,
// or the employer), which its save no longer writes, is no longer measured,
// so another workstation's save of it since stops nothing; the one it shows
// now is measured from the look-up on (an employer where the save writes his
// details: the clerk changed his address).
TEST_P(Form1Window, AMemberOrEmployerLookedUpAnewIsMeasuredAndTheOneBeforeNoLonger)
{
    Globals &g = globals();
    std::optional<QString> chosen;
    const ListPicker picker = [&chosen](const PickRequest &) { return chosen; };
    g.gMemberList->Picker = g.gEmployerList->Picker = picker;
    db().execute(QStringLiteral("INSERT INTO Medicare.tbMedEmployer (EmployerNum, EmployerName, EmployerAddress) "
                                "VALUES ('E-88', 'CORN MILL INC.', 'CALAUAN, LAGUNA')"));
    db().execute(QStringLiteral("INSERT INTO Medicare.tbMedMember (MemberNumber, MemberType, LastName, FirstName, "
                                "MiddleName, BirthDate, MemberSex, HouseStreet, Barangay, ZipCode, EmployerNum) VALUES "
                                "('190509999999', '2', 'SY', 'LEA', 'GO', '1980-05-06 00:00:00', 'F', 'OLD ST.', "
                                "'BANILAD', '6000', 'E-88')"));
    db().execute(QStringLiteral("INSERT INTO Medicare.tbPHICOtherHospital (MemberNumber, OrderNum, HospitalName, "
                                "ConfinementPeriod) VALUES ('190501234567', 1, 'CHONG HUA', '12/28/2019-01/03/2020'), "
                                "('190509999999', 1, 'PERPETUAL', '01/05/2021-01/09/2021')"));
    OtherWorkstation other(fresh());
    const QString street = QStringLiteral("UPDATE Medicare.tbMedMember SET HouseStreet = 'THEIRS' WHERE MemberNumber = ?");
    const QString hospital = QStringLiteral("UPDATE Medicare.tbPHICOtherHospital SET HospitalName = 'THEIRS' "
                                            "WHERE MemberNumber = ?");
    const QString employer = QStringLiteral("UPDATE Medicare.tbMedEmployer SET EmployerName = 'THEIRS' "
                                            "WHERE EmployerNum = ?");
    const auto enterTyped = [](QLineEdit *box, const QString &keys) {
        box->setFocus();
        box->selectAll();
        QTest::keyClicks(box, keys);
        QTest::keyClick(box, Qt::Key_Return);
    };
    using Save = std::pair<QString, QString>; // a statement, bound to a number
    // The member shown before with his employer and other hospitals, or
    // the employer alone.
    const std::vector<Save> memberBefore = {{street, QStringLiteral("190501234567")},
                                            {hospital, QStringLiteral("190501234567")},
                                            {employer, QStringLiteral("01-2345678-9")}};
    const std::vector<Save> employerBefore = {{employer, QStringLiteral("01-2345678-9")}};
    const struct {
        const char *what;
        std::function<void(frmForm1Entry &)> lookUp;
        // What the other workstation saves of the rows the window no longer
        // shows, then of one it shows now.
        std::vector<Save> before;
        Save now;
        const char *memberSaved; // with the employer E-88
    } lookUps[] = {
        {"a member number entered",
         [&](frmForm1Entry &w) { enterTyped(w.txtMemNumber, QStringLiteral("190509999999")); }, memberBefore,
         {hospital, QStringLiteral("190509999999")}, "190509999999"},
        {"a member from the list",
         [&chosen](frmForm1Entry &w) {
             chosen = QStringLiteral("190509999999");
             w.cmdMemberList_Click();
         },
         memberBefore, {street, QStringLiteral("190509999999")}, "190509999999"},
        {"an employer number entered", [&](frmForm1Entry &w) { enterTyped(w.txtEmplrNumber, QStringLiteral("E-88")); },
         employerBefore, {employer, QStringLiteral("E-88")}, "190501234567"},
        {"an employer from the list",
         [&chosen](frmForm1Entry &w) {
             chosen = QStringLiteral("E-88");
             w.cmdEmployerList_Click();
         },
         employerBefore, {employer, QStringLiteral("E-88")}, "190501234567"},
    };
    const QString form = QStringLiteral("SELECT MemberNumber || '|' || employernum FROM Medicare.tbMedForm1 "
                                        "WHERE IDNum = '1001'");
    const auto theirs = [&](const Save &save) {
        const QString read = save.first == street     ? QStringLiteral("SELECT HouseStreet FROM Medicare.tbMedMember "
                                                                       "WHERE MemberNumber = ?")
                             : save.first == hospital ? QStringLiteral("SELECT HospitalName FROM "
                                                                       "Medicare.tbPHICOtherHospital WHERE MemberNumber = ?")
                                                      : QStringLiteral("SELECT EmployerName FROM Medicare.tbMedEmployer "
                                                                       "WHERE EmployerNum = ?");
        return db().scalar(read, {save.second}).toString();
    };
    for (const auto &l : lookUps) {
        for (const bool shownNow : {false, true}) {
            SCOPED_TRACE(QStringLiteral("%1; %2")
                             .arg(QLatin1String(l.what), shownNow ? QStringLiteral("the one shown now saved elsewhere")
                                                                  : QStringLiteral("the ones shown before saved elsewhere"))
                             .toStdString());
            for (const char *table : {"tbMedForm1", "tbMedRelationship"})
                db().execute(QStringLiteral("DELETE FROM Medicare.%1").arg(QLatin1String(table)));
            savedForm(QStringLiteral("1001"));
            db().execute(QStringLiteral("UPDATE Medicare.tbMedMember SET HouseStreet = '5 MABINI', "
                                        "EmployerNum = '01-2345678-9' WHERE MemberNumber = '190501234567'"));
            db().execute(QStringLiteral("UPDATE Medicare.tbMedMember SET HouseStreet = 'OLD ST.' "
                                        "WHERE MemberNumber = '190509999999'"));
            db().execute(QStringLiteral("UPDATE Medicare.tbMedEmployer SET EmployerName = 'ACME TRADING' "
                                        "WHERE EmployerNum = '01-2345678-9'"));
            db().execute(QStringLiteral("UPDATE Medicare.tbMedEmployer SET EmployerName = 'CORN MILL INC.' "
                                        "WHERE EmployerNum = 'E-88'"));
            db().execute(QStringLiteral("UPDATE Medicare.tbPHICOtherHospital SET HospitalName = 'CHONG HUA'"));
            choose(QStringLiteral("1001"));
            openForm1Entry(false);
            auto &w = ui::instance<frmForm1Entry>();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
            w.activateWindow();
            ASSERT_EQ(w.txtEmplrNumber->text(), QStringLiteral("01-2345678-9"));
            l.lookUp(w);
            ASSERT_EQ(w.txtEmplrNumber->text(), QStringLiteral("E-88"));
            const std::vector<Save> saved = shownNow ? std::vector{l.now} : l.before;
            // An employer shown now is measured where the save writes him.
            if (shownNow && l.now.first == employer)
                w.txtMember[13]->setText(QStringLiteral("LOS BANOS, LAGUNA"));
            for (const Save &save : saved)
                other.save(save.first, {save.second});
            if (shownNow)
                expectRefusedAsChangedElsewhere(ui, l.now.first == hospital
                                                        ? entry::otherhospital::changedElsewhere(l.now.second)
                                                        : kClaimChangedElsewhere);
            w.cmdCheckMDR_Click();
            ui.verify();
            EXPECT_EQ(w.isVisible(), shownNow);
            EXPECT_EQ(value(form).toString(),
                      shownNow ? QStringLiteral("190501234567|01-2345678-9")
                               : QStringLiteral("%1|E-88").arg(QLatin1String(l.memberSaved)))
                << (shownNow ? "nothing written" : "saved");
            for (const Save &save : saved)
                EXPECT_EQ(theirs(save), QStringLiteral("THEIRS")) << save.second.toStdString();
            ui::unloadAll();
        }
    }
}

// The window shows the claim's member; the clerk types another member's
// number without Enter, so no look-up runs, and saves. The number is looked
// up first: a stored member is shown as Enter would show him and nothing is
// saved, the window saying so; the clerk's next Save keeps his row as
// stored, and is measured against him from then on. A number of no stored
// member is a new member, with what the boxes show. The member shown
// before keeps his row either way.
TEST_P(Form1Window, AMemberNumberTypedWithoutItsLookUpIsLookedUpBeforeTheSave)
{
    globals().ActivatePhase1 = true; // the window stays open for the member check
    db().execute(QStringLiteral("INSERT INTO Medicare.tbMedMember (MemberNumber, MemberType, LastName, FirstName, "
                                "MiddleName, BirthDate, MemberSex, HouseStreet, Barangay, ZipCode, Province, EmployerNum) "
                                "VALUES ('121004318146', '3', 'REYES', 'ANA', 'CRUZ', '1988-11-20 00:00:00', 'F', "
                                "'9 LUNA', 'MAMBALING', '6000', 'CEBU', NULL)"));
    OtherWorkstation other(fresh());
    const auto memberRow = [this](const QString &number) {
        return rowTexts(db(), QStringLiteral("SELECT MemberType, LastName, FirstName, MiddleName, BirthDate, MemberSex, "
                                             "HouseStreet, Barangay, ZipCode, Province, EmployerNum FROM Medicare.tbMedMember "
                                             "WHERE MemberNumber = ?"),
                        {number});
    };
    const struct {
        const char *what;
        const char *typed;
        bool stored;
    } cases[] = {
        {"a stored member's number", "121004318146", true},
        {"a number of no stored member", "121004399999", false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const QString typed = QString::fromLatin1(c.typed);
        for (const char *table : {"tbMedForm1", "tbMedRelationship"})
            db().execute(QStringLiteral("DELETE FROM Medicare.%1").arg(QLatin1String(table)));
        savedForm(QStringLiteral("1001"));
        const QStringList shownBefore = memberRow(QStringLiteral("190501234567"));
        const QStringList typedBefore = memberRow(typed);
        choose(QStringLiteral("1001"));
        openForm1Entry(false);
        auto &w = ui::instance<frmForm1Entry>();
        ASSERT_EQ(w.txtMember[12]->text(), QStringLiteral("DIAZ"));
        w.txtMemNumber->setText(typed);
        if (c.stored) {
            ui.expectMessage(entry::memberOnFileShown(typed, QStringLiteral("REYES, ANA CRUZ")))
                .withTitle(QStringLiteral("MESSAGE"));
            w.cmdCheckMDR_Click();
            ui.verify();
            EXPECT_EQ(value(QStringLiteral("SELECT MemberNumber FROM Medicare.tbMedForm1 WHERE IDNum = '1001'"))
                          .toString(),
                      QStringLiteral("190501234567"))
                << "nothing saved";
            EXPECT_EQ(w.txtMember[12]->text(), QStringLiteral("REYES")) << "shown as Enter shows him";
        }
        w.cmdCheckMDR_Click();
        ui.verify();
        EXPECT_EQ(value(QStringLiteral("SELECT MemberNumber FROM Medicare.tbMedForm1 WHERE IDNum = '1001'")).toString(),
                  typed);
        EXPECT_EQ(memberRow(QStringLiteral("190501234567")), shownBefore) << "the member shown before as stored";
        if (c.stored) {
            EXPECT_EQ(memberRow(typed), typedBefore) << "the member typed as stored";
            // Measured against him from then on.
            other.save(QStringLiteral("UPDATE Medicare.tbMedMember SET HouseStreet = 'THEIRS' WHERE MemberNumber = ?"),
                       {typed});
            w.txtMember[5]->setText(QStringLiteral("MINE"));
            expectRefusedAsChangedElsewhere(ui);
            w.cmdCheckMDR_Click();
            ui.verify();
            EXPECT_EQ(value(QStringLiteral("SELECT HouseStreet || '|' || FirstName FROM Medicare.tbMedMember "
                                           "WHERE MemberNumber = '121004318146'"))
                          .toString(),
                      QStringLiteral("THEIRS|ANA"));
        } else {
            ASSERT_TRUE(typedBefore.isEmpty());
            EXPECT_EQ(value(QStringLiteral("SELECT LastName || '|' || FirstName FROM Medicare.tbMedMember "
                                           "WHERE MemberNumber = ?"),
                            {typed})
                          .toString(),
                      QStringLiteral("DIAZ|PEDRO"))
                << "a new member, as the boxes show him";
        }
        ui::unloadAll();
    }
}

TEST_P(Form1Window, TheOtherHospitalGridIsEditedInItsCells)
{
    frmForm1Entry &w = atTheFirstOtherHospital();
    ASSERT_TRUE(ui::isShown(w.txtMBCondate));
    EXPECT_EQ(w.txtMBCondate->text(), QStringLiteral("  /  /    -  /  /    "));
    ui.expectMessage(QStringLiteral("The confinement period in row 1 ends before it begins: 01/05/2021-12/01/2020."));
    w.txtMBCondate->setText(QStringLiteral("01052021-12012020"));
    QTest::keyClick(w.txtMBCondate, Qt::Key_Return);
    ui.verify();
    EXPECT_EQ(w.geList->textMatrix(1, 1), QStringLiteral("01/05/2021-12/01/2020"));
    EXPECT_TRUE(ui::isShown(w.txtMBCondate));
    w.txtMBCondate->setText(QStringLiteral("12282019-01032020"));
    QTest::keyClick(w.txtMBCondate, Qt::Key_Return);
    EXPECT_EQ(w.geList->col(), 2);
    ASSERT_TRUE(ui::isShown(w.txtEntry));
    w.txtEntry->clear();
    QTest::keyClicks(w.txtEntry, QStringLiteral("st. luke's"));
    QTest::keyClick(w.txtEntry, Qt::Key_Return);
    EXPECT_EQ(w.geList->textMatrix(1, 2), QStringLiteral("ST. LUKE'S"));
    EXPECT_EQ(w.geList->col(), 3);
    w.txtEntry->clear();
    QTest::keyClicks(w.txtEntry, QStringLiteral("1,2x5.5"));
    QTest::keyClick(w.txtEntry, Qt::Key_Return);
    EXPECT_EQ(w.geList->textMatrix(1, 3), QStringLiteral("125.50"));
    // An arrow moves without writing.
    QTest::keyClicks(w.txtEntry, QStringLiteral("99"));
    QTest::keyClick(w.txtEntry, Qt::Key_Left);
    EXPECT_EQ(w.geList->col(), 3);
    EXPECT_EQ(w.geList->textMatrix(1, 4), QString());

    // Saved with the form; the window closes after it.
    w.optRelative[0]->setChecked(true);
    w.cmdCheckMDR_Click();
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(value(QStringLiteral("SELECT HospitalName FROM Medicare.tbPHICOtherHospital")).toString(),
              QStringLiteral("ST. LUKE'S"));
    EXPECT_EQ(value(QStringLiteral("SELECT ConfinementPeriod FROM Medicare.tbPHICOtherHospital")).toString(),
              QStringLiteral("12/28/2019-01/03/2020"));
}

// An amount cell takes digits and a point as keys: text pasted into its
// editor and entered goes as those keys would leave it (no sign, no
// exponent, no letters), and the row stored holds the amounts the grid
// shows.
TEST_P(Form1Window, AnAmountPastedIntoTheOtherHospitalsGridGoesAsItsKeysWouldLeaveIt)
{
    frmForm1Entry &w = atTheFirstOtherHospital();
    w.txtMBCondate->setText(QStringLiteral("12282019-01032020"));
    QTest::keyClick(w.txtMBCondate, Qt::Key_Return);

    const auto paste = [&w](const char *text) {
        EXPECT_TRUE(ui::isShown(w.txtEntry));
        w.txtEntry->setFocus();
        w.txtEntry->selectAll();
        QGuiApplication::clipboard()->setText(QString::fromUtf8(text));
        w.txtEntry->paste();
        QTest::keyClick(w.txtEntry, Qt::Key_Return);
    };
    ASSERT_EQ(w.geList->col(), 2);
    paste("st. luke's");
    EXPECT_EQ(w.geList->textMatrix(1, 2), QStringLiteral("ST. LUKE'S"));
    // The amount cells in their order: room and board, drugs, others, O.R.,
    // physician, surgeon, anesthesiologist.
    const struct {
        const char *pasted;
        const char *shown;
    } amounts[] = {{"-500", "500.00"},  {"1e3", "13.00"},       {"2d2", "22.00"}, {"1,250.50", "1250.50"},
                   {"PHP 75", "75.00"}, {"12.3", "12.30"}, {"-0.5", "0.50"}};
    for (int i = 0; i < 7; ++i) {
        SCOPED_TRACE(amounts[i].pasted);
        ASSERT_EQ(w.geList->col(), 3 + i);
        if (i == 5) {
            // Two points are no amount: refused in words, the cell and the
            // cursor left as they were.
            ui.expectMessage(QStringLiteral("Surgeon Fee of row 1: \"12.3.4\" is not an amount; type digits with "
                                            "at most one decimal point, such as 1500.50."));
            paste("12.3.4");
            ui.verify();
            EXPECT_EQ(w.geList->textMatrix(1, 3 + i), QString());
            ASSERT_EQ(w.geList->col(), 3 + i);
        }
        paste(amounts[i].pasted);
        EXPECT_EQ(w.geList->textMatrix(1, 3 + i), QString::fromLatin1(amounts[i].shown));
    }

    // Saved with the form; the window closes after it.
    w.optRelative[0]->setChecked(true);
    w.cmdCheckMDR_Click();
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(rowTexts(db(), QStringLiteral("SELECT OrderNum, HospitalName, RoomAndBoard, Drugs, Others, ORFee, "
                                            "PhysicianFee, SurgeonFee, AnesFee FROM Medicare.tbPHICOtherHospital "
                                            "WHERE MemberNumber = '190501234567'")),
              QStringList{"1|ST. LUKE'S|500|13|22|1250.5|75|12.3|0.5"});
}

// A save that finds the claim held by a save at another workstation waits
// the connection's bound, the wait frame saying so and the window painting
// meanwhile, and is refused in the clerk's words having written nothing;
// so is the admitting type, updated or picked from the list. The window
// stays open, and once the other save has ended both go through.
TEST_P(Form1Window, ASaveHeldUpAtAnotherWorkstationIsRefusedAfterABoundedWait)
{
    choose(QStringLiteral("1001"));
    openForm1Entry(false);
    auto &w = ui::instance<frmForm1Entry>();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    globals().db().setLockWait(kShortLockWait);
    w.txtMemNumber->setText(QStringLiteral("190501234567"));
    QTest::keyClick(w.txtMemNumber, Qt::Key_Return);
    w.optRelative[0]->setChecked(true);
    auto *wait = child<QLabel>(&w, QStringLiteral("lblWait"));
    const QString connecting = wait->text();
    const PaintedTexts shown(wait);
    const PaintsWhileWaiting painting(wait, w.txtMemNumber);
    HeldClaim other(fresh(), QStringLiteral("1001"));
    // Told as every window tells it.
    ui.expectMessage(heldClaimRefusal(engine()))
        .withTitle(QStringLiteral("MESSAGE"))
        .withStyle(ui::Buttons::OK | ui::Icon::Exclamation);
    w.cmdCheckMDR_Click();
    ui.verify();
    EXPECT_GT(painting.during, 0);
    EXPECT_EQ(shown.texts, QStringList{QStringLiteral("Waiting for the save at another workstation to end...")});
    EXPECT_FALSE(child<QWidget>(&w, QStringLiteral("fraWait"))->isVisible());
    EXPECT_EQ(wait->text(), connecting);
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(count(QStringLiteral("Medicare.tbMedForm1")), 0);
    EXPECT_EQ(count(QStringLiteral("Medicare.tbMedLogs")), 0);

    const auto admittingType = [this] {
        return value(QStringLiteral("SELECT Kelmundo FROM Patient_Data.tbPatient WHERE IDNum = '1001'")).toString();
    };
    const struct {
        const char *road;
        bool picked;
        std::function<void()> update;
    } roads[] = {
        {"the list", true, [&w] { w.cmdHelp_Click(); }},
        {"Update", false,
         [&w] {
             w.txtMedCode->setText(QStringLiteral("IP"));
             w.cmdUpdateMedicare_Click();
         }},
    };
    for (const auto &r : roads) {
        SCOPED_TRACE(r.road);
        const qsizetype before = shown.texts.size();
        if (r.picked)
            ui.expectDialog<frmMedType>([](frmMedType &d) {
                d.PHICCode = QStringLiteral("IP");
                d.PHICDescription = QStringLiteral("INDIGENT PROGRAM");
                d.cmdCancel->click();
            });
        ui.expectMessage(heldClaimRefusal(engine()))
            .withTitle(QStringLiteral("MESSAGE"))
            .withStyle(ui::Buttons::OK | ui::Icon::Exclamation);
        r.update();
        ui.verify();
        EXPECT_EQ(shown.texts.mid(before),
                  QStringList{QStringLiteral("Waiting for the save at another workstation to end...")});
        EXPECT_FALSE(child<QWidget>(&w, QStringLiteral("fraWait"))->isVisible());
        EXPECT_EQ(admittingType(), QStringLiteral("SSS"));
        // A type picked gives way to the one stored; one typed stays for
        // the clerk to update again.
        EXPECT_EQ(w.txtMedCode->text(), r.picked ? QStringLiteral("SSS") : QStringLiteral("IP"));
    }

    other.release();
    ui.expectMessage(QStringLiteral("Membership updated.")).withTitle(QStringLiteral("MESSAGE"));
    w.cmdUpdateMedicare_Click();
    ui.verify();
    EXPECT_EQ(admittingType(), QStringLiteral("IP"));
    w.cmdCheckMDR_Click();
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(count(QStringLiteral("Medicare.tbMedForm1")), 1);
}

// Where the window's buttons stand, and its height, each time the wait
// frame's label paints.
class PlacesWhilePainted : public QObject {
public:
    PlacesWhilePainted(QLabel *label, QWidget *button) : button_(button) { label->installEventFilter(this); }
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            places.push_back(placeNow());
        return false;
    }
    std::pair<int, int> placeNow() const { return {button_->mapTo(button_->window(), QPoint()).y(), button_->window()->height()}; }
    std::vector<std::pair<int, int>> places;

private:
    QWidget *button_;
};

// The grid's Delete waits as the Save does for the member's confinements
// held by a save at another workstation, the wait frame saying so where it
// stands, the buttons and the window's height as they were, and is refused
// in words naming the member's confinements, having deleted nothing; once
// the other save has ended it goes through.
TEST_P(Form1Window, AGridDeleteHeldUpAtAnotherWorkstationSaysItWaitsThenIsRefused)
{
    const QString member = QStringLiteral("190501234567");
    db().execute(QStringLiteral("INSERT INTO Medicare.tbPHICOtherHospital (MemberNumber, OrderNum, HospitalName, "
                                "ConfinementPeriod) VALUES (?, 1, 'CHONG HUA', '12/28/2019-01/03/2020')"),
                 {member});
    const auto confinements = [&] {
        return value(QStringLiteral("SELECT COUNT(*) FROM Medicare.tbPHICOtherHospital WHERE MemberNumber = ?"),
                     {member})
            .toInt();
    };
    choose(QStringLiteral("1001"));
    openForm1Entry(false);
    auto &w = ui::instance<frmForm1Entry>();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    w.txtMemNumber->setText(member);
    QTest::keyClick(w.txtMemNumber, Qt::Key_Return);
    ASSERT_EQ(w.geList->textMatrix(1, 2), QStringLiteral("CHONG HUA"));
    w.geList->setRow(1);
    auto *wait = child<QLabel>(&w, QStringLiteral("lblWait"));
    const QString connecting = wait->text();
    const PaintedTexts shown(wait);
    const PlacesWhilePainted places(wait, w.cmdCheckMDR);
    const std::pair<int, int> before = places.placeNow();
    globals().db().setLockWait(kShortLockWait);
    HeldElsewhere other(fresh(), [&member](db::Database &at) {
        takeSetTurn(at, *entry::otherHospitalsPart(member).turn);
    });
    ui.expectMessage(QStringLiteral("The confinements of member 190501234567 in other hospitals could not be deleted "
                                    "while another workstation is saving. Try again in a moment; nothing was deleted."))
        .withTitle(QStringLiteral("MESSAGE"))
        .withStyle(ui::Buttons::OK | ui::Icon::Exclamation);
    w.cmdDelete_Click();
    ui.verify();
    EXPECT_EQ(shown.texts, QStringList{QStringLiteral("Waiting for the save at another workstation to end...")});
    EXPECT_EQ(places.places, (std::vector<std::pair<int, int>>{before})) << "the buttons where they were";
    EXPECT_EQ(places.placeNow(), before) << "nor the window taller after";
    EXPECT_FALSE(child<QWidget>(&w, QStringLiteral("fraWait"))->isVisible());
    EXPECT_EQ(wait->text(), connecting);
    EXPECT_EQ(confinements(), 1) << "nothing deleted";

    other.release();
    w.cmdDelete_Click();
    EXPECT_EQ(confinements(), 0);
}

// A membership type picked from the list whose update is refused leaves
// the boxes showing the type the admission holds now, read again (here
// another workstation changed it since the window opened, then held the
// claim), not the type picked.
TEST_P(Form1Window, ARefusedPickOfTheAdmittingTypeShowsTheTypeTheClaimHolds)
{
    db().execute(QStringLiteral("INSERT INTO Medicare.tbAdmPHICtable (PHICCode, PHICDescription, status) VALUES "
                                "('IM', 'INDIVIDUALLY PAYING MEMBER', '1')"));
    choose(QStringLiteral("1001"));
    openForm1Entry(false);
    auto &w = ui::instance<frmForm1Entry>();
    ASSERT_EQ(w.txtMedCode->text(), QStringLiteral("SSS"));
    db().execute(QStringLiteral("UPDATE Patient_Data.tbPatient SET Kelmundo = 'IP' WHERE IDNum = '1001'"));
    globals().db().setLockWait(kShortLockWait);
    {
        HeldClaim other(fresh(), QStringLiteral("1001"));
        ui.expectDialog<frmMedType>([](frmMedType &d) {
            d.PHICCode = QStringLiteral("IM");
            d.PHICDescription = QStringLiteral("INDIVIDUALLY PAYING MEMBER");
            d.cmdCancel->click();
        });
        ui.expectMessage(heldClaimRefusal(engine())).withTitle(QStringLiteral("MESSAGE"));
        w.cmdHelp_Click();
        ui.verify();
    }
    EXPECT_EQ(w.txtMedCode->text(), QStringLiteral("IP"));
    EXPECT_EQ(w.txtMedDescription->text(), QStringLiteral("INDIGENT PROGRAM"));
    EXPECT_EQ(value(QStringLiteral("SELECT Kelmundo FROM Patient_Data.tbPatient WHERE IDNum = '1001'")).toString(),
              QStringLiteral("IP"));
}

TEST_P(Form1Window, TheMaternityWindowSavesAndAsksForItsForm)
{
    ui.expectDialog<frmMaternity>([](frmMaternity &shown) { EXPECT_EQ(shown.IdNum, QStringLiteral("1001")); });
    openMaternity(QStringLiteral("1001"));
    ui.verify();
    auto &w = ui::instance<frmMaternity>();
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Maternity Care Package"));
    EXPECT_EQ(w.lblPatInfo[0]->text(), QStringLiteral(" DIAZ, ROSA LIM"));
    EXPECT_EQ(w.dtpPrenatalDate->date(), QDate(2024, 3, 9));
    EXPECT_EQ(w.dtpDeliveryTime->time(), QTime(14, 30));
    EXPECT_FALSE(w.optYesNo[0]->isChecked() || w.optYesNo[1]->isChecked());
    EXPECT_EQ(w.txtVisitDate[0]->text(), QStringLiteral("  /  /  "));

    w.txtAOG[0]->setFocus();
    QTest::keyClicks(w.txtAOG[0], QStringLiteral("8;wks"));
    EXPECT_EQ(w.txtAOG[0]->text(), QStringLiteral("8WKS"));
    w.chkObstetric[2]->setChecked(true);
    w.optYesNo[0]->setChecked(true);
    ui.expectMessage(QStringLiteral("Saved successfully!")).withProgramTitle();
    w.cmdSave_Click();
    ui.verify();
    EXPECT_EQ(navigator.take(), QStringList{"frmView2(WhatReport=4, IdNum=1001)"});
    const db::Recordset rs =
        db().query(neighbour.apart(QStringLiteral("SELECT AOG, ObstetricRisk, BenefitsAvailment FROM Medicare.tbMedMaternity")));
    ASSERT_EQ(rs.recordCount(), 1);
    EXPECT_EQ(rs.text(QStringLiteral("AOG")), QStringLiteral("8WKS;;;;;;;;;;"));
    EXPECT_EQ(rs.text(QStringLiteral("ObstetricRisk")), QStringLiteral("001000000"));
    EXPECT_EQ(rs.text(QStringLiteral("BenefitsAvailment")), QStringLiteral("1"));

    // Opened again, the stored record shows.
    w.cmdExit_Click();
    auto &again = ui::instance<frmMaternity>();
    again.IdNum = QStringLiteral("1001");
    again.load();
    EXPECT_EQ(again.txtAOG[0]->text(), QStringLiteral("8WKS"));
    EXPECT_TRUE(again.optYesNo[0]->isChecked());

    // With approvals on: a refusal saves and prints nothing; a supervisor's
    // approval lets the save go on.
    addSupervisor(db());
    again.txtAOG[0]->setText(QStringLiteral("9WKS"));
    expectApproval(ui, false, entry::kMaternityApproval);
    again.cmdSave_Click();
    ui.verify();
    EXPECT_TRUE(navigator.take().isEmpty());
    EXPECT_EQ(value(QStringLiteral("SELECT AOG FROM Medicare.tbMedMaternity")).toString(), QStringLiteral("8WKS;;;;;;;;;;"));
    expectApproval(ui, true, entry::kMaternityApproval);
    ui.expectMessage(QStringLiteral("Saved successfully!"));
    again.cmdSave_Click();
    ui.verify();
    EXPECT_EQ(navigator.take(), QStringList{"frmView2(WhatReport=4, IdNum=1001)"});
    EXPECT_EQ(value(QStringLiteral("SELECT AOG FROM Medicare.tbMedMaternity")).toString(), QStringLiteral("9WKS;;;;;;;;;;"));
}

// The pickers show hours and minutes; a save with nothing changed writes
// back the times stored, seconds and all.
TEST_P(Form1Window, TheMaternityWindowsPlainSaveKeepsTheStoredTimes)
{
    db().execute(QStringLiteral("INSERT INTO Medicare.tbMedMaternity (IDNum, DeliveryDate, DCRDate) "
                                "VALUES ('1001', '2024-03-08 06:56:19', '2024-03-09 10:15:42')"));
    const QString times = neighbour.apart(QStringLiteral("SELECT DeliveryDate, DCRDate FROM Medicare.tbMedMaternity"));
    const QStringList stored = rowTexts(db(), times);
    auto &w = ui::instance<frmMaternity>();
    w.IdNum = QStringLiteral("1001");
    w.load();
    EXPECT_EQ(w.dtpDeliveryTime->text(), QStringLiteral("06:56 AM"));
    ui.expectMessage(QStringLiteral("Saved successfully!"));
    w.cmdSave_Click();
    ui.verify();
    EXPECT_EQ(rowTexts(db(), times), stored);
}

TEST_P(Form1Window, AMaternityRecordThatCannotBeReadIsNotSavedOver)
{
    // The record's table out of reach while the window loads.
    db().execute(QStringLiteral("ALTER TABLE Medicare.tbMedMaternity RENAME TO tbMedMaternityAway"));
    struct Back {
        db::Database &db;
        ~Back() { db.execute(QStringLiteral("ALTER TABLE Medicare.tbMedMaternityAway RENAME TO tbMedMaternity")); }
    } back{db()};
    ui.expectMessage(QString()).withTitle(QStringLiteral("ERROR"));
    ui.expectDialog<frmMaternity>([](frmMaternity &) {});
    openMaternity(QStringLiteral("1001"));
    ui.verify();
    EXPECT_FALSE(ui::instance<frmMaternity>().cmdSave->isEnabled());
}

} // namespace

CLAIMSDESK_ON_BOTH_ENGINES(Form1Window);
