// The tabs of the All Case Rates entry window offscreen, on both engines:
// the member tab's keys, look-ups, focus chain, relationship, age arrows,
// transmittal captions and admitting type; the diagnosis tab's ICD checks,
// search, laterality, import, case frame and procedure dates; the charges'
// recompute, days keys, outside purchases and statement; the doctors' code,
// fees, order and services; the special considerations' dependent fields,
// through a click and through a load, and the filed flag (opened as
// stored, written only by the clerk's click, a refusal showing the mark
// the claim holds); the E-Claims check.
#include "coding/ui/DoctorServices.h"
#include "coding/ui/DoctorType.h"
#include "coding/ui/MedType.h"
#include "coding/ui/MedicalRecordsViewers.h"
#include "entry/ClaimSave.h"
#include "entry/MemberTab.h"
#include "entry/ui/DirectFiling.h"
#include "entry/SpecialConsiderations.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DateControls.h"
#include "platform/ui/Events.h"
#include "platform/ui/GridEntry.h"
#include "tests/entry/EntryWindowFixture.h"
#include "tests/entry/WriteStops.h"
#include "tests/support/HeldClaim.h"
#include "tests/support/RowTexts.h"
#include "tests/support/StoredRows.h"
#include "tests/support/TickBox.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolButton>
#include <QtTest/QTest>
#include <gtest/gtest.h>

using namespace cd;
using namespace cd::test;

namespace {

// The insurer's service as the check expects it: it keeps what it was
// handed and what the window showed meanwhile, and answers as told.
class StandInService : public EClaimsService {
public:
    explicit StandInService(ClaimEntryWindow *&window) : window_(window) {}
    QString TrackingNumber(const EClaimsCheck &check) override
    {
        checks.push_back(check);
        waitShown = window_ && ui::isShown(window_->fraWait);
        buttonEnabled = window_ && window_->cmdChkMDR->isEnabled();
        if (unreachable)
            throw EClaimsError(QStringLiteral("The insurer's online service is not reachable."));
        return answer;
    }
    std::vector<EClaimsCheck> checks;
    QString answer = QStringLiteral("2024-0309-0001");
    bool unreachable = false;
    bool waitShown = false;
    bool buttonEnabled = true;

private:
    ClaimEntryWindow *&window_;
};

class EntryTabs : public EntryWindow {
protected:
    void SetUp() override
    {
        EntryWindow::SetUp();
        db().execute(QStringLiteral("INSERT INTO Patient_Data.tbZipCode (ZipCode, Town, Province) VALUES "
                                    "('4030', 'Los Baños', 'Laguna'), ('4217', 'Lipa', 'Batangas')"));
        db().execute(QStringLiteral("INSERT INTO Medicare.tbMed_MedicalCaseRates (ICDCode, Description, PackageID) "
                                    "VALUES ('A90', 'Dengue fever', '12'), ('J18.9', 'Pneumonia, unspecified', '20')"));
        db().execute(QStringLiteral("INSERT INTO Build_File.tbcoDoctor (DoctorID, LastName, FirstName) VALUES "
                                    "('D01', 'CRUZ', 'JOSE'), ('D02', 'REYES', 'ANA')"));
    }
    QVariant header(const char *column, const char *key = "1001")
    {
        return value(QStringLiteral("SELECT %1 FROM Medicare.tbMedPatient WHERE IDNum = '%2'")
                         .arg(QLatin1String(column), QLatin1String(key)));
    }
    void savedHeader(const QString &key)
    {
        db().execute(QStringLiteral("INSERT INTO Medicare.tbMedPatient (IDNum, HospNum, AdmDate) VALUES (?, 'H1', ?)"),
                     {key, on(2024, 3, 1, 8)});
    }
};

TEST_P(EntryTabs, TheMemberTabsKeysLookUpsAndFocusChain)
{
    admission(QStringLiteral("1001"));
    db().execute(QStringLiteral("UPDATE Medicare.tbMedMember SET ZipCode = '4217', EmployerNum = 'E-77' "
                                "WHERE MemberNumber = '190501234567'"));
    db().execute(QStringLiteral("INSERT INTO Medicare.tbMedEmployer (EmployerNum, EmployerName, EmployerAddress) "
                                "VALUES ('E-77', 'RICE MILL INC.', 'BAY, LAGUNA'), ('E-12', 'BAY GARMENTS CO.', 'BAY')"));
    frmEntryACR &w = shown(QStringLiteral("1001"));

    // Letters typed into the member's zip code are dropped; into the
    // patient's they come in upper case, and a zip code found shows its
    // province as it is typed.
    retype(w.txtMember[3], QStringLiteral("4a0b"));
    EXPECT_EQ(w.txtMember[3]->text(), QStringLiteral("40"));
    retype(w.txtPatInfo[5], QStringLiteral("4o"));
    EXPECT_EQ(w.txtPatInfo[5]->text(), QStringLiteral("4O"));
    retype(w.txtPatInfo[5], QStringLiteral("4030"));
    EXPECT_EQ(w.txtPatInfo[6]->text(), QStringLiteral("Laguna"));
    retype(w.txtPatInfo[8], QStringLiteral("ana"));
    EXPECT_EQ(w.txtPatInfo[8]->text(), QStringLiteral("ANA"));
    w.txtPatInfo[5]->clear();
    EXPECT_TRUE(w.txtPatInfo[6]->text().isEmpty());

    // A member number not found: to the birth date, the member's names,
    // address and birth date emptied (the patient is not the member).
    enterTyped(w.txtMemNumber, QStringLiteral("1905"));
    EXPECT_EQ(focused(), named<QWidget>(w, QStringLiteral("dtpBday")));
    EXPECT_TRUE(w.txtMember[0]->text().isEmpty());
    EXPECT_TRUE(w.txtMember[7]->text().isEmpty());
    EXPECT_FALSE(named<ui::DatePicker>(w, QStringLiteral("dtpBday"))->hasDate());

    // Found: the member's boxes, the province of his zip code and his
    // employer, and on to the employer number.
    enterTyped(w.txtMemNumber, QStringLiteral("190501234567"));
    EXPECT_EQ(w.txtMember[0]->text(), QStringLiteral("DELA CRUZ"));
    EXPECT_EQ(w.txtMember[3]->text(), QStringLiteral("4217"));
    EXPECT_EQ(w.txtMember[4]->text(), QStringLiteral("Batangas"));
    EXPECT_EQ(w.txtEmplrNumber->text(), QStringLiteral("E-77"));
    EXPECT_EQ(w.txtMember[5]->text(), QStringLiteral("RICE MILL INC."));
    EXPECT_EQ(focused(), w.txtEmplrNumber);
    // The employer list's button hands the focus on to the number.
    w.cmdEmployerList->setFocus();
    EXPECT_EQ(focused(), w.txtEmplrNumber);

    // An employer number found: on to the address; not found: the name and
    // address emptied, on to the name; the address's next focus goes to
    // the name.
    retype(w.txtEmplrNumber, QStringLiteral("E-12"));
    enter(w.txtEmplrNumber);
    EXPECT_EQ(w.txtMember[5]->text(), QStringLiteral("BAY GARMENTS CO."));
    EXPECT_EQ(focused(), w.txtMember[6]);
    enterTyped(w.txtEmplrNumber, QStringLiteral("E-99"));
    EXPECT_TRUE(w.txtMember[5]->text().isEmpty() && w.txtMember[6]->text().isEmpty());
    EXPECT_EQ(focused(), w.txtMember[5]);
    w.txtMember[6]->setFocus();
    EXPECT_EQ(focused(), w.txtMember[5]);
    w.txtMember[6]->setFocus();
    EXPECT_EQ(focused(), w.txtMember[6]) << "only once";

    // Enter in the employer's address goes to the diagnosis tab.
    enter(w.txtMember[6]);
    EXPECT_EQ(w.stMed->currentIndex(), 1);

    // Enter in the member's zip code: its province, and on to the employer.
    w.stMed->setCurrentIndex(0);
    enterTyped(w.txtMember[3], QStringLiteral("4030"));
    EXPECT_EQ(w.txtMember[4]->text(), QStringLiteral("Laguna"));
    EXPECT_EQ(focused(), w.txtEmplrNumber);
}

// The New and old schedules: a member taken by his number sends the
// employer list button's next focus back to the employer number, once.
TEST_P(EntryTabs, TheNewAndOldSchedulesEmployerListButtonHandsTheFocusBackOnce)
{
    admission(QStringLiteral("1001"));
    const auto memberByNumber = [](ClaimEntryWindow &w) {
        enterTyped(w.txtMemNumber, QStringLiteral("190501234567"));
        EXPECT_EQ(focused(), w.txtEmplrNumber) << w.objectName().toStdString();
        w.cmdEmployerList->setFocus();
        EXPECT_EQ(focused(), w.txtEmplrNumber) << w.objectName().toStdString();
        w.cmdEmployerList->setFocus();
        EXPECT_EQ(focused(), w.cmdEmployerList) << "the flag is cleared on use";
    };
    memberByNumber(shown<frmEntry>(QStringLiteral("1001")));
    ui::unloadAll();
    memberByNumber(shown<frmOldEntry>(QStringLiteral("1001")));
}

// A member number not on file, looked up after a member with an employer:
// every member box empties, the employer's too, and the save stores the
// new number without the earlier member's employer, in every entry window
// that looks members up.
TEST_P(EntryTabs, AMemberNotFoundTakesNoEarlierEmployerIntoTheSave)
{
    db().execute(QStringLiteral("INSERT INTO Medicare.tbMedEmployer (EmployerNum, EmployerName, EmployerAddress) "
                                "VALUES ('E-77', 'RICE MILL INC.', 'BAY, LAGUNA')"));
    const auto notFoundThenSaved = [&](ClaimEntryWindow &w, const QString &key, const QString &number) {
        SCOPED_TRACE(w.objectName().toStdString());
        EXPECT_EQ(w.txtEmplrNumber->text(), QStringLiteral("E-77")) << "the patient's member and his employer";
        enterTyped(w.txtMemNumber, number);
        EXPECT_EQ(w.txtMemNumber->text(), number);
        for (QLineEdit *box : {w.txtMember[0], w.txtMember[5], w.txtMember[6], w.txtEmplrNumber})
            EXPECT_TRUE(box->text().isEmpty()) << box->objectName().toStdString();
        w.txtMember[0]->setText(QStringLiteral("SANTOS"));
        w.txtMember[7]->setText(QStringLiteral("ANA"));
        w.cmdSave_Click();
        ui.verify();
        EXPECT_EQ(db().scalar(QStringLiteral("SELECT MemberNumber FROM Medicare.tbMedPatient WHERE IDNum = ?"), {key})
                      .toString(),
                  number);
        EXPECT_EQ(db().scalar(QStringLiteral("SELECT COALESCE(EmployerNum, '') FROM Medicare.tbMedMember "
                                             "WHERE MemberNumber = ?"),
                              {number})
                      .toString(),
                  QString())
            << "stored with no employer";
        ui::unloadAll();
    };
    const auto admitted = [&](const QString &key) {
        admission(key);
        db().execute(QStringLiteral("UPDATE Medicare.tbMedMember SET EmployerNum = 'E-77' "
                                    "WHERE MemberNumber = '190501234567'"));
        return key;
    };
    notFoundThenSaved(shown(admitted(QStringLiteral("1001"))), QStringLiteral("1001"), QStringLiteral("031999999991"));
    notFoundThenSaved(shown<frmEntry>(admitted(QStringLiteral("1002"))), QStringLiteral("1002"),
                      QStringLiteral("031999999992"));
    notFoundThenSaved(shown<frmOldEntry>(admitted(QStringLiteral("1003"))), QStringLiteral("1003"),
                      QStringLiteral("031999999993"));
    notFoundThenSaved(shown<frmDirect>(admitted(QStringLiteral("1004"))), QStringLiteral("1004"),
                      QStringLiteral("031999999994"));
    EXPECT_EQ(value(QStringLiteral("SELECT EmployerNum FROM Medicare.tbMedMember WHERE MemberNumber = '190501234567'")),
              QVariant(QStringLiteral("E-77")))
        << "the earlier member keeps his";
}

// The records keep an employer's name and address by its number. In every
// entry window the two boxes are closed while the number box is empty,
// open with a number and are emptied with it; a save finding either
// without a number refuses with a word and writes nothing, and with the
// number it stores them and the member's employer.
TEST_P(EntryTabs, AnEmployersDetailsAreOpenOnlyWithItsNumberAndNeverDropped)
{
    const auto closedOrOpen = [](ClaimEntryWindow &w) {
        return QString(w.txtMember[5]->isEnabled() ? u'1' : u'0') + (w.txtMember[6]->isEnabled() ? u'1' : u'0');
    };
    const auto employerSaved = [&](ClaimEntryWindow &w, const QString &key) {
        SCOPED_TRACE(w.objectName().toStdString());
        EXPECT_EQ(w.txtEmplrNumber->text(), QString()) << "the member has no employer";
        EXPECT_EQ(closedOrOpen(w), QStringLiteral("00"));
        w.txtEmplrNumber->setFocus();
        QTest::keyClicks(w.txtEmplrNumber, QStringLiteral("E-55"));
        EXPECT_EQ(closedOrOpen(w), QStringLiteral("11"));
        QTest::keyClicks(w.txtMember[5], QStringLiteral("PIER FIVE"));
        w.txtEmplrNumber->selectAll();
        QTest::keyClick(w.txtEmplrNumber, Qt::Key_Backspace);
        EXPECT_EQ(closedOrOpen(w), QStringLiteral("00"));
        EXPECT_EQ(w.txtMember[5]->text() + w.txtMember[6]->text(), QString());

        // An address somehow held without a number.
        w.txtMember[6]->setText(QStringLiteral("PIER 5, MANILA"));
        const StoredRows before = storedRows(db());
        ui.expectMessage(kEmployerNumberNeeded).withTitle(QStringLiteral("MESSAGE"));
        w.cmdSave_Click();
        ui.verify();
        EXPECT_TRUE(w.isVisible());
        EXPECT_EQ(storedChanges(before, storedRows(db())), QStringList());

        w.txtEmplrNumber->setText(QStringLiteral(" E-55"));
        w.txtMember[5]->setText(QStringLiteral("PIER FIVE"));
        w.txtMember[6]->setText(QStringLiteral("PIER 5, MANILA"));
        w.cmdSave_Click();
        ui.verify();
        EXPECT_EQ(db().scalar(QStringLiteral("SELECT EmployerName || '|' || EmployerAddress FROM Medicare.tbMedEmployer "
                                             "WHERE EmployerNum = 'E-55'"))
                      .toString(),
                  QStringLiteral("PIER FIVE|PIER 5, MANILA"));
        EXPECT_EQ(value(QStringLiteral("SELECT EmployerNum FROM Medicare.tbMedMember WHERE MemberNumber = "
                                       "'190501234567'")),
                  QVariant(QStringLiteral("E-55")));
        EXPECT_EQ(db().scalar(QStringLiteral("SELECT MemberNumber FROM Medicare.tbMedPatient WHERE IDNum = ?"), {key})
                      .toString(),
                  QStringLiteral("190501234567"));
        ui::unloadAll();
        db().execute(QStringLiteral("DELETE FROM Medicare.tbMedEmployer"));
        db().execute(QStringLiteral("UPDATE Medicare.tbMedMember SET EmployerNum = NULL"));
    };
    for (const char *key : {"1001", "1002", "1003", "1004"})
        admission(QString::fromLatin1(key));
    employerSaved(shown(QStringLiteral("1001")), QStringLiteral("1001"));
    employerSaved(shown<frmEntry>(QStringLiteral("1002")), QStringLiteral("1002"));
    employerSaved(shown<frmOldEntry>(QStringLiteral("1003")), QStringLiteral("1003"));
    employerSaved(shown<frmDirect>(QStringLiteral("1004")), QStringLiteral("1004"));
}

// An employer's number typed with blanks around it and entered in the
// member tab of every entry window is that employer's: its name and address
// show, and a save leaves its row as stored and gives the member its
// number.
TEST_P(EntryTabs, AnEmployersNumberTypedWithBlanksAroundItIsThatEmployers)
{
    db().execute(QStringLiteral("INSERT INTO Medicare.tbMedEmployer (EmployerNum, EmployerName, EmployerAddress, "
                                "ContactNum) VALUES ('20-200000155-9', 'AGILA GARMENTS CO.', 'MABINI ST., LIPA', "
                                "'0437561234')"));
    const QString agila = QStringLiteral("SELECT EmployerNum, EmployerName, EmployerAddress, ContactNum FROM "
                                         "Medicare.tbMedEmployer");
    const QStringList stored = rowTexts(db(), agila);
    const auto entered = [&](ClaimEntryWindow &w) {
        SCOPED_TRACE(w.objectName().toStdString());
        enterTyped(w.txtEmplrNumber, QStringLiteral("  20-200000155-9  "));
        EXPECT_EQ(w.txtEmplrNumber->text(), QStringLiteral("20-200000155-9"));
        EXPECT_EQ(w.txtMember[5]->text(), QStringLiteral("AGILA GARMENTS CO."));
        EXPECT_EQ(w.txtMember[6]->text(), QStringLiteral("MABINI ST., LIPA"));
        w.cmdSave_Click();
        ui.verify();
        EXPECT_TRUE(w.isSaved());
        EXPECT_EQ(rowTexts(db(), agila), stored);
        EXPECT_EQ(value(QStringLiteral("SELECT EmployerNum FROM Medicare.tbMedMember")),
                  QVariant(QStringLiteral("20-200000155-9")));
        ui::unloadAll();
        db().execute(QStringLiteral("UPDATE Medicare.tbMedMember SET EmployerNum = NULL"));
    };
    for (const char *key : {"1001", "1002", "1003", "1004"})
        admission(QString::fromLatin1(key));
    entered(shown(QStringLiteral("1001")));
    entered(shown<frmEntry>(QStringLiteral("1002")));
    entered(shown<frmOldEntry>(QStringLiteral("1003")));
    entered(shown<frmDirect>(QStringLiteral("1004")));
}

// A save of every entry window writes an employer's name or address only
// where the clerk changed what the window showed of it: a number typed
// without its look-up leaves the name and address shown for the employer
// before, which reach no employer's row; one not on file shows none, and
// what the clerk types then is its own.
TEST_P(EntryTabs, ASaveWritesNoEmployersNameOrAddressTheClerkDidNotChange)
{
    db().execute(QStringLiteral("INSERT INTO Medicare.tbMedEmployer (EmployerNum, EmployerName, EmployerAddress) "
                                "VALUES ('E-77', 'RICE MILL INC.', 'BAY, LAGUNA'), ('E-88', 'SUGAR CENTRAL', "
                                "'CALAMBA, LAGUNA')"));
    const QString employers = neighbour.apart(QStringLiteral("SELECT EmployerNum, EmployerName, EmployerAddress FROM "
                                                             "Medicare.tbMedEmployer ORDER BY EmployerNum"));
    const auto saved = [&](ClaimEntryWindow &w, bool emptiedFirst) {
        SCOPED_TRACE(w.objectName().toStdString());
        const QStringList stored = rowTexts(db(), employers);
        EXPECT_EQ(w.txtMember[5]->text(), QStringLiteral("RICE MILL INC."));
        // Typed alone: the boxes still show RICE MILL's details, or none
        // once the number was emptied.
        if (emptiedFirst)
            w.txtEmplrNumber->clear();
        w.txtEmplrNumber->setText(QStringLiteral("E-88"));
        w.cmdSave_Click();
        ui.verify();
        EXPECT_EQ(rowTexts(db(), employers), stored);
        EXPECT_EQ(value(QStringLiteral("SELECT EmployerNum FROM Medicare.tbMedMember")), QVariant(QStringLiteral("E-88")));
        ui::unloadAll();
        db().execute(QStringLiteral("UPDATE Medicare.tbMedMember SET EmployerNum = 'E-77'"));
    };
    const auto typedForANewOne = [&](ClaimEntryWindow &w) {
        SCOPED_TRACE(w.objectName().toStdString());
        enterTyped(w.txtEmplrNumber, QStringLiteral("E-99"));
        EXPECT_EQ(w.txtMember[5]->text() + w.txtMember[6]->text(), QString()) << "not on file";
        w.txtMember[5]->setText(QStringLiteral("NEW MILL"));
        w.cmdSave_Click();
        ui.verify();
        EXPECT_EQ(value(QStringLiteral("SELECT EmployerName FROM Medicare.tbMedEmployer WHERE EmployerNum = 'E-99'")),
                  QVariant(QStringLiteral("NEW MILL")));
        ui::unloadAll();
        db().execute(QStringLiteral("DELETE FROM Medicare.tbMedEmployer WHERE EmployerNum = 'E-99'"));
        db().execute(QStringLiteral("UPDATE Medicare.tbMedMember SET EmployerNum = 'E-77'"));
    };
    for (int key = 1001; key <= 1012; ++key)
        admission(QString::number(key));
    db().execute(QStringLiteral("UPDATE Medicare.tbMedMember SET EmployerNum = 'E-77'"));
    for (const bool emptiedFirst : {false, true}) {
        SCOPED_TRACE(emptiedFirst ? "the number emptied, then another's typed" : "another's number typed");
        const int k = emptiedFirst ? 1005 : 1001;
        saved(shown(QString::number(k)), emptiedFirst);
        saved(shown<frmEntry>(QString::number(k + 1)), emptiedFirst);
        saved(shown<frmOldEntry>(QString::number(k + 2)), emptiedFirst);
        saved(shown<frmDirect>(QString::number(k + 3)), emptiedFirst);
    }
    typedForANewOne(shown(QStringLiteral("1009")));
    typedForANewOne(shown<frmEntry>(QStringLiteral("1010")));
    typedForANewOne(shown<frmOldEntry>(QStringLiteral("1011")));
    typedForANewOne(shown<frmDirect>(QStringLiteral("1012")));
}

// A name or address the clerk changes under an employer's number typed
// without its look-up would reach a row the window never showed: in every
// entry window the number typed shows that employer's stored name and
// address at once, in place of what the boxes showed, as Claim Form 1's
// box does. The clerk's Save then stores the name changed for him, and the
// employer shown before keeps his row.
TEST_P(EntryTabs, ADetailChangedUnderAnEmployersNumberTypedAloneShowsThatEmployerFirst)
{
    db().execute(QStringLiteral("INSERT INTO Medicare.tbMedEmployer (EmployerNum, EmployerName, EmployerAddress) "
                                "VALUES ('E-77', 'RICE MILL INC.', 'BAY, LAGUNA'), ('E-88', 'SUGAR CENTRAL', "
                                "'CALAMBA, LAGUNA')"));
    const QString employers = neighbour.apart(QStringLiteral("SELECT EmployerNum, EmployerName, EmployerAddress FROM "
                                                             "Medicare.tbMedEmployer ORDER BY EmployerNum"));
    const auto changed = [&](ClaimEntryWindow &w) {
        SCOPED_TRACE(w.objectName().toStdString());
        ASSERT_EQ(w.txtMember[5]->text(), QStringLiteral("RICE MILL INC."));
        w.txtEmplrNumber->setFocus();
        w.txtEmplrNumber->selectAll();
        QTest::keyClicks(w.txtEmplrNumber, QStringLiteral("E-88"));
        EXPECT_EQ(w.txtMember[5]->text() + u'|' + w.txtMember[6]->text(), QStringLiteral("SUGAR CENTRAL|CALAMBA, LAGUNA"))
            << "shown as stored";
        w.txtMember[5]->setText(QStringLiteral("SUGAR CENTRAL CORP."));
        w.cmdSave_Click();
        ui.verify();
        EXPECT_TRUE(w.isSaved());
        EXPECT_EQ(rowTexts(db(), employers).join(u' '),
                  QStringLiteral("E-77|RICE MILL INC.|BAY, LAGUNA E-88|SUGAR CENTRAL CORP.|CALAMBA, LAGUNA"));
        EXPECT_EQ(value(QStringLiteral("SELECT EmployerNum FROM Medicare.tbMedMember")), QVariant(QStringLiteral("E-88")));
        ui::unloadAll();
        db().execute(QStringLiteral("UPDATE Medicare.tbMedEmployer SET EmployerName = 'SUGAR CENTRAL' "
                                    "WHERE EmployerNum = 'E-88'"));
        db().execute(QStringLiteral("UPDATE Medicare.tbMedMember SET EmployerNum = 'E-77'"));
    };
    for (const char *key : {"1001", "1002", "1003", "1004"})
        admission(QString::fromLatin1(key));
    db().execute(QStringLiteral("UPDATE Medicare.tbMedMember SET EmployerNum = 'E-77'"));
    changed(shown(QStringLiteral("1001")));
    changed(shown<frmEntry>(QStringLiteral("1002")));
    changed(shown<frmOldEntry>(QStringLiteral("1003")));
    changed(shown<frmDirect>(QStringLiteral("1004")));
}

// A new visit shows the member's employer with its number in every entry
// window: its name and address never stand without the number a save keeps
// them by, and a save leaves the member his employer.
TEST_P(EntryTabs, ANewVisitShowsTheMembersEmployerWithItsNumber)
{
    db().execute(QStringLiteral("INSERT INTO Medicare.tbMedEmployer (EmployerNum, EmployerName, EmployerAddress) "
                                "VALUES ('E-77', 'RICE MILL INC.', 'BAY, LAGUNA')"));
    const auto visited = [&](ClaimEntryWindow &w) {
        SCOPED_TRACE(w.objectName().toStdString());
        EXPECT_EQ(w.txtEmplrNumber->text(), QStringLiteral("E-77"));
        EXPECT_EQ(w.txtMember[5]->text(), QStringLiteral("RICE MILL INC."));
        EXPECT_TRUE(w.txtMember[5]->isEnabled() && w.txtMember[6]->isEnabled());
        w.txtDays->setText(QStringLiteral("1"));
        w.cmdSave_Click();
        ui.verify();
        EXPECT_EQ(value(QStringLiteral("SELECT EmployerNum FROM Medicare.tbMedMember WHERE MemberNumber = "
                                       "'190501234567'")),
                  QVariant(QStringLiteral("E-77")));
        EXPECT_EQ(value(QStringLiteral("SELECT EmployerName FROM Medicare.tbMedEmployer WHERE EmployerNum = 'E-77'")),
                  QVariant(QStringLiteral("RICE MILL INC.")));
        ui::unloadAll();
    };
    for (const char *key : {"3001B", "3002B", "3003B"})
        admission(QString::fromLatin1(key));
    db().execute(QStringLiteral("UPDATE Medicare.tbMedMember SET EmployerNum = 'E-77'"));
    visited(shown(QStringLiteral("3001B")));
    visited(shown<frmEntry>(QStringLiteral("3002B")));
    visited(shown<frmOldEntry>(QStringLiteral("3003B")));
}

TEST_P(EntryTabs, TheListsOfMembersEmployersAndZipCodes)
{
    admission(QStringLiteral("1001"));
    db().execute(QStringLiteral("INSERT INTO Medicare.tbMedMember (MemberNumber, LastName, FirstName, ZipCode, MemberType) "
                                "VALUES ('190509999999', 'SANTOS', 'LEA', '4030', '2')"));
    frmEntryACR &w = opened(QStringLiteral("1001"));
    Globals &g = globals();
    std::vector<PickRequest> asked;
    std::optional<QString> answer;
    const ListPicker picker = [&](const PickRequest &r) {
        asked.push_back(r);
        return answer;
    };
    g.gMemberList->Picker = g.gZipList->Picker = g.gEmployerList->Picker = picker;

    // The member list of the type chosen; a member chosen fills the boxes.
    w.cmbType->setCurrentIndex(1);
    answer = QStringLiteral("190509999999");
    named<QPushButton>(w, QStringLiteral("cmdMemberList"))->click();
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].query, QStringLiteral("Medicare..Medic_ListMembers '##', '2'"));
    EXPECT_EQ(w.txtMember[0]->text(), QStringLiteral("SANTOS"));
    EXPECT_EQ(w.txtMember[4]->text(), QStringLiteral("Laguna"));

    // The patient's zip list is filtered by the zip code typed; the
    // member's is not. Nothing chosen changes nothing.
    w.txtPatInfo[5]->setText(QStringLiteral("42"));
    answer = QStringLiteral("4217");
    named<QPushButton>(w, QStringLiteral("cmdFindZip"))->click();
    EXPECT_EQ(asked.back().criteria, QStringLiteral("42"));
    EXPECT_EQ(w.txtPatInfo[5]->text(), QStringLiteral("4217"));
    EXPECT_EQ(w.txtPatInfo[6]->text(), QStringLiteral("Batangas"));
    answer.reset();
    named<QPushButton>(w, QStringLiteral("cmdMemFindZip"))->click();
    EXPECT_EQ(asked.back().criteria, QString());
    EXPECT_EQ(w.txtMember[3]->text(), QStringLiteral("4030"));
    named<QPushButton>(w, QStringLiteral("cmdEmployerList"))->click();
    EXPECT_EQ(asked.back().caption, QStringLiteral("Employers"));
    EXPECT_EQ(asked.size(), 4u);
}

TEST_P(EntryTabs, SelfSpouseAndTheAgeArrows)
{
    admission(QStringLiteral("1001"));
    frmEntryACR &w = opened(QStringLiteral("1001"));
    for (QLineEdit *box : w.txtMember)
        box->clear();
    w.txtMember[0]->setText(QStringLiteral("SANTOS"));
    w.txtPatInfo[3]->setText(QStringLiteral("12 RIZAL ST."));
    // A stored member's boxes are his, the empty ones too.
    w.optRel[0]->click();
    EXPECT_EQ(w.txtMember[7]->text(), QString()) << "the stored member's";
    // Without a member number Self copies the patient into the empty ones.
    w.txtMemNumber->clear();
    w.optRel[2]->click();
    w.txtMember[0]->setText(QStringLiteral("SANTOS"));
    w.optRel[0]->click();
    EXPECT_EQ(w.txtMember[0]->text(), QStringLiteral("SANTOS")) << "a name already there stays";
    EXPECT_EQ(w.txtMember[7]->text(), QStringLiteral("JUAN"));
    EXPECT_EQ(w.txtMember[1]->text(), QStringLiteral("12 RIZAL ST."));

    // Without a member number, Spouse empties the member's boxes, not the
    // employer's.
    w.txtEmplrNumber->setText(QStringLiteral("E-77"));
    w.optRel[1]->click();
    for (int i : {0, 1, 2, 3, 4, 7, 8})
        EXPECT_TRUE(w.txtMember[static_cast<size_t>(i)]->text().isEmpty()) << i;
    EXPECT_EQ(w.txtEmplrNumber->text(), QStringLiteral("E-77"));
    // The focus arriving on the chosen option empties them again.
    w.txtMember[0]->setText(QStringLiteral("TYPED"));
    w.show();
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    w.optRel[1]->setFocus();
    EXPECT_TRUE(w.txtMember[0]->text().isEmpty());

    w.txtPatInfo[7]->setText(QStringLiteral("0"));
    w.UpDownAge_Down->click();
    EXPECT_EQ(w.txtPatInfo[7]->text(), QStringLiteral("0"));
    w.txtPatInfo[7]->clear();
    w.UpDownAge_Up->click();
    EXPECT_EQ(w.txtPatInfo[7]->text(), QStringLiteral("1"));
    w.UpDownAge_Up->click();
    w.UpDownAge_Down->click();
    EXPECT_EQ(w.txtPatInfo[7]->text(), QStringLiteral("1"));
}

TEST_P(EntryTabs, TheTransmittalCategoryCaptionsAtKsv)
{
    globals().gSiteCode = QStringLiteral("KSV");
    db().execute(QStringLiteral("INSERT INTO Medicare.tbmedtype (code, Name) VALUES (3, 'OFW')"));
    admission(QStringLiteral("1001"));
    frmEntryACR &w = opened(QStringLiteral("1001"));
    auto *third = named<QRadioButton>(w, QStringLiteral("optOptions(2)"));
    w.cmbType->setCurrentIndex(1);
    EXPECT_TRUE(ui::isShown(w.fraTrans));
    EXPECT_EQ(w.fraTrans->title(), QStringLiteral("GSIS - Transmittal Category"));
    EXPECT_EQ(third->text(), QStringLiteral("Indigent"));
    w.cmbType->setCurrentIndex(0);
    EXPECT_EQ(third->text(), QStringLiteral("Self Employed"));
    w.cmbType->setCurrentIndex(2);
    EXPECT_FALSE(ui::isShown(w.fraTrans));
    EXPECT_EQ(third->text(), QStringLiteral("Self Employed"));
}

// The old schedule's member tab: the member number is labelled by the
// membership type, at the opening and at each choice; the patient who is
// the member is "None"; there is no member's sex. At KSV the transmittal
// frame shows after the opening whatever the type, then follows the choice.
TEST_P(EntryTabs, TheOldSchedulesMemberNumberCaptionAndTransmittalFrame)
{
    db().execute(QStringLiteral("INSERT INTO Medicare.tbmedtype (code, Name) VALUES (3, 'OFW')"));
    admission(QStringLiteral("1001"));
    db().execute(QStringLiteral("UPDATE Medicare.tbMedActual SET MemberType = '2' WHERE IDNum = '1001'"));
    {
        frmOldEntry &w = openedAs<frmOldEntry>(QStringLiteral("1001"));
        auto *caption = named<QLabel>(w, QStringLiteral("lblMemNum"));
        EXPECT_EQ(w.cmbType->currentText(), QStringLiteral("GSIS"));
        EXPECT_EQ(caption->text(), QStringLiteral("GSIS #"));
        w.cmbType->setCurrentIndex(2);
        EXPECT_EQ(caption->text(), QStringLiteral("OFW #"));
        EXPECT_EQ(w.optRel[0]->text(), QStringLiteral("None"));
        EXPECT_FALSE(ui::isShown(named<QWidget>(w, QStringLiteral("fraMemberSex"))));
        EXPECT_FALSE(ui::isShown(w.fraTrans)) << "outside KSV the frame never shows";
        ui::unloadAll();
    }
    // The other columns keep their own caption.
    {
        frmEntry &w = openedAs<frmEntry>(QStringLiteral("1001"));
        w.cmbType->setCurrentIndex(2);
        EXPECT_EQ(named<QLabel>(w, QStringLiteral("lblMemNum"))->text(), QStringLiteral("Philhealth #"));
        EXPECT_EQ(w.optRel[0]->text(), QStringLiteral("Self"));
        ui::unloadAll();
    }

    globals().gSiteCode = QStringLiteral("KSV");
    db().execute(QStringLiteral("UPDATE Medicare.tbMedActual SET MemberType = '3' WHERE IDNum = '1001'"));
    frmOldEntry &w = openedAs<frmOldEntry>(QStringLiteral("1001"));
    auto *third = named<QRadioButton>(w, QStringLiteral("optOptions(2)"));
    EXPECT_EQ(named<QLabel>(w, QStringLiteral("lblMemNum"))->text(), QStringLiteral("OFW #"));
    EXPECT_TRUE(ui::isShown(w.fraTrans)) << "shown by the opening whatever the type";
    EXPECT_EQ(w.fraTrans->title(), QStringLiteral("OFW - Transmittal Category"));
    w.cmbType->setCurrentIndex(1);
    EXPECT_TRUE(ui::isShown(w.fraTrans));
    EXPECT_EQ(w.fraTrans->title(), QStringLiteral("GSIS - Transmittal Category"));
    EXPECT_EQ(third->text(), QStringLiteral("Indigent"));
    EXPECT_EQ(named<QLabel>(w, QStringLiteral("lblMemNum"))->text(), QStringLiteral("GSIS #"));
    w.cmbType->setCurrentIndex(2);
    EXPECT_FALSE(ui::isShown(w.fraTrans));
}

// The old schedule's focus flag beside a member taken by his number: Enter
// in the member's zip code sets it too; a member picked from the list does
// not.
TEST_P(EntryTabs, TheOldSchedulesEmployerFocusAfterAMember)
{
    admission(QStringLiteral("1001"));
    frmOldEntry &w = shown<frmOldEntry>(QStringLiteral("1001"));
    globals().gMemberList->Picker = [](const PickRequest &) { return std::optional<QString>(QStringLiteral("190501234567")); };
    named<QPushButton>(w, QStringLiteral("cmdMemberList"))->click();
    EXPECT_EQ(w.txtMember[0]->text(), QStringLiteral("DELA CRUZ"));
    w.cmdEmployerList->setFocus();
    EXPECT_EQ(focused(), w.cmdEmployerList) << "a member from the list sets no flag";

    enterTyped(w.txtMember[3], QStringLiteral("4030"));
    EXPECT_EQ(w.txtMember[4]->text(), QStringLiteral("Laguna"));
    EXPECT_EQ(focused(), w.txtEmplrNumber);
    w.cmdEmployerList->setFocus();
    EXPECT_EQ(focused(), w.txtEmplrNumber);
}

TEST_P(EntryTabs, TheAdmittingTypeUpdateAndItsMessages)
{
    db().execute(QStringLiteral("INSERT INTO Medicare.tbAdmPHICtable (PHICCode, PHICDescription) VALUES "
                                "('GSIS', 'Government employee'), ('SSS', 'Private employee')"));
    admission(QStringLiteral("1001"));
    frmEntryACR &w = opened(QStringLiteral("1001"));
    auto *description = named<QLineEdit>(w, QStringLiteral("txtMedDescription"));

    w.txtMedCode->setText(QStringLiteral(" gsis "));
    ui.expectMessage(QStringLiteral("Membership updated.")).withTitle(QStringLiteral("MESSAGE"));
    w.cmdUpdateMedicare->click();
    ui.verify();
    EXPECT_EQ(w.txtMedCode->text(), QStringLiteral("GSIS"));
    EXPECT_EQ(description->text(), QStringLiteral("Government employee"));

    // A failing update says why and claims nothing.
    {
        WriteStops stops(globals().db(), {QStringLiteral("Patient_Data.tbPatient")});
        stops.stopAt(1);
        w.txtMedCode->setText(QStringLiteral("SSS"));
        ui.expectMessage(QStringLiteral("ERROR : ")).withTitle(QStringLiteral("Message"));
        w.cmdUpdateMedicare->click();
        ui.verify();
        EXPECT_TRUE(ui.messages().last().startsWith(QStringLiteral("ERROR : "))) << "no \"Membership updated.\" after it";
        stops.stopAt(0);
    }
    EXPECT_EQ(value(QStringLiteral("SELECT Kelmundo FROM Patient_Data.tbPatient WHERE IDNum = '1001'")),
              QVariant(QStringLiteral("GSIS")));

    // An empty code or one that is no membership category is refused,
    // naming the field, and the admission keeps its type.
    for (const char *code : {"", "XX"}) {
        w.txtMedCode->setText(QLatin1String(code));
        ui.expectMessage(QStringLiteral("Admitting Medicare Type: ")).withTitle(QStringLiteral("Message"));
        w.cmdUpdateMedicare->click();
        ui.verify();
        EXPECT_EQ(value(QStringLiteral("SELECT Kelmundo FROM Patient_Data.tbPatient WHERE IDNum = '1001'")),
                  QVariant(QStringLiteral("GSIS")));
    }

    // Enter with a code of the table updates at once; another opens the
    // membership types, whose choice is stored.
    w.txtMedCode->setText(QStringLiteral("SSS"));
    ui.expectMessage(QStringLiteral("Membership updated."));
    enter(w.txtMedCode);
    ui.verify();
    EXPECT_EQ(description->text(), QStringLiteral("Private employee"));
    w.txtMedCode->setText(QStringLiteral("XX"));
    ui.expectDialog<frmMedType>([](frmMedType &d) {
        d.PHICCode = QStringLiteral("GSIS");
        d.PHICDescription = QStringLiteral("Government employee");
        d.cmdCancel->click(); // closed as "&Select" closes it
    });
    ui.expectMessage(QStringLiteral("Membership updated."));
    enter(w.txtMedCode);
    ui.verify();
    EXPECT_EQ(w.txtMedCode->text(), QStringLiteral("GSIS"));
    // The list closed without a choice changes nothing.
    ui.expectDialog<frmMedType>([](frmMedType &d) { d.cmdCancel->click(); });
    named<QPushButton>(w, QStringLiteral("cmdHelp"))->click();
    ui.verify();
    EXPECT_EQ(w.txtMedCode->text(), QStringLiteral("GSIS"));
}

TEST_P(EntryTabs, TheDiagnosisGridsIcdChecksSearchAndLaterality)
{
    admission(QStringLiteral("1001"));
    frmEntryACR &w = opened(QStringLiteral("1001"));
    gridEnter(w.geDx, 2, 2, QStringLiteral("a90"));
    EXPECT_EQ(w.geDx->textMatrix(2, 1), QStringLiteral("Dengue fever"));
    EXPECT_EQ(w.geDx->textMatrix(2, 2), QStringLiteral("A90"));
    // The cell check describes the code and leaves its case.
    w.geDx->setRow(3);
    w.geDx->setTextMatrix(3, 2, QStringLiteral("j18.9"));
    emit w.geDx->validateCell();
    EXPECT_EQ(w.geDx->textMatrix(3, 1), QStringLiteral("Pneumonia, unspecified"));
    EXPECT_EQ(w.geDx->textMatrix(3, 2), QStringLiteral("j18.9"));

    w.geDx->setTextMatrix(4, 7, QStringLiteral("X"));
    w.geDx->setRow(4);
    w.geDx->setCol(6);
    emit w.geDx->cellClick();
    EXPECT_EQ(w.geDx->textMatrix(4, 6), QStringLiteral("X"));
    EXPECT_EQ(w.geDx->textMatrix(4, 7), QString());
    EXPECT_EQ(w.geDx->col(), 8);

    globals().gICDSearch->Picker = [](const PickRequest &) { return std::optional<QString>(QStringLiteral("J18.9")); };
    w.geDx->setRow(12);
    named<QPushButton>(w, QStringLiteral("cmdICDSearch"))->click();
    EXPECT_EQ(w.geDx->textMatrix(12, 2), QStringLiteral("J18.9"));
    EXPECT_EQ(w.geDx->textMatrix(12, 1), QStringLiteral("Pneumonia, unspecified"));
    EXPECT_EQ(w.geDx->row(), 5);
}

TEST_P(EntryTabs, TheMedicalRecordsImportCaseFrameAndProcedureDates)
{
    Globals &g = globals();
    g.gSiteCode = QStringLiteral("DEMO");
    g.settings.BenefitsImplementationDate = on(2013, 1, 1);
    admission(QStringLiteral("1001"));
    db().execute(QStringLiteral("INSERT INTO Patient_Data.tbPatientHistory (IDNum, AdmDiagnosis, FinalDiagnosis) "
                                "VALUES ('1001', 'FEVER', 'Dengue fever; Anemia')"));
    db().execute(QStringLiteral("INSERT INTO Patient_Data.tbPatientDiagnosis (IDNum, DiagNum, ICDCode) VALUES "
                                "('1001', 1, 'A90'), ('1001', 2, 'D64.9')"));
    db().execute(QStringLiteral("INSERT INTO Medicare.tbMedPackage (PackageID, Package, Amount, PF, isACR, Status) VALUES "
                                "('1', 'NONE', 0, 0, 1, 1), ('12', 'DENGUE', 10000, 3000, 1, 1)"));
    frmEntryACR &w = opened(QStringLiteral("1001"));
    for (int r = 1; r <= 3; ++r)
        w.geDx->setTextMatrix(r, 2, QString());
    w.txtAdmDx->clear();
    ui.expectDialog<frmDiagnosis>([](frmDiagnosis &) {});
    w.cmdMedDiag->click();
    ui.verify();
    EXPECT_EQ(w.txtAdmDx->text(), QStringLiteral("FEVER"));
    EXPECT_EQ(w.geDx->textMatrix(1, 1), QStringLiteral("Dengue fever"));
    EXPECT_EQ(w.geDx->textMatrix(2, 1), QStringLiteral("Anemia"));
    EXPECT_EQ(w.geDx->textMatrix(1, 2), QStringLiteral("A90"));
    EXPECT_EQ(w.geDx->textMatrix(2, 2), QStringLiteral("D64.9"));

    // A package for an admission after the benefits date closes the case
    // frame; no package ("1") opens it.
    auto *fraCase = named<QGroupBox>(w, QStringLiteral("fraCase"));
    auto *ids = named<QComboBox>(w, QStringLiteral("cmbPackageID(0)"));
    w.cmbpackage[0]->setCurrentIndex(1);
    EXPECT_EQ(ids->currentText(), QStringLiteral("12")) << "the ID follows the name chosen";
    EXPECT_FALSE(ui::isOwnEnabled(fraCase));
    w.cmbpackage[0]->setCurrentIndex(0);
    EXPECT_TRUE(ui::isOwnEnabled(fraCase));
    // Before that date the frame keeps its state.
    g.settings.BenefitsImplementationDate = on(2025, 1, 1);
    w.cmbpackage[0]->setCurrentIndex(1);
    EXPECT_TRUE(ui::isOwnEnabled(fraCase));

    auto *box = named<QCheckBox>(w, QStringLiteral("chkProcedure(1)"));
    auto *dates = named<QLineEdit>(w, QStringLiteral("txtProcedures(1)"));
    EXPECT_TRUE(dates->isReadOnly());
    box->setChecked(true);
    EXPECT_FALSE(dates->isReadOnly());
    dates->setText(QStringLiteral("03-01-2024"));
    box->setChecked(false);
    EXPECT_TRUE(dates->text().isEmpty());
    EXPECT_TRUE(dates->isReadOnly());
}

TEST_P(EntryTabs, TheChargesRecomputeDaysAndOutsidePurchases)
{
    Globals &g = globals();
    g.settings.isAllowEntryAutomaticCompute = true;
    admission(QStringLiteral("1001"));
    frmEntryACR &w = opened(QStringLiteral("1001"));
    w.optPTBNo->setChecked(true);
    w.chkCashMeds->setChecked(false);
    w.geCharges->setTextMatrix(2, 1, QStringLiteral("1000"));
    w.geCharges->setTextMatrix(2, 2, QStringLiteral("600"));
    emit w.geCharges->cellChanged();
    EXPECT_EQ(w.geCharges->textMatrix(2, 3), QStringLiteral("400.00"));
    EXPECT_EQ(w.geCharges->textMatrix(6, 1), QStringLiteral("1000.00"));
    EXPECT_EQ(w.geCharges->textMatrix(6, 3), QStringLiteral("400.00"));
    // "Cash Meds." stops the patient's part; the totals follow.
    w.chkCashMeds->setChecked(true);
    w.geCharges->setTextMatrix(2, 2, QStringLiteral("700"));
    emit w.geCharges->cellChanged();
    EXPECT_EQ(w.geCharges->textMatrix(2, 3), QStringLiteral("400.00"));
    EXPECT_EQ(w.geCharges->textMatrix(6, 2), QStringLiteral("700.00"));

    retype(w.txtDays, QStringLiteral("12.5.3x"));
    EXPECT_EQ(w.txtDays->text(), QStringLiteral("12.53"));
    w.txtDays->clear();
    EXPECT_TRUE(red(w.Frame3));
    EXPECT_FALSE(w.isEntryValid());
    QTest::keyClicks(w.txtDays, QStringLiteral("4"));
    EXPECT_FALSE(red(w.Frame3));
    EXPECT_FALSE(w.isEntryValid()) << "valid again only at the next check";

    // An outside purchase refused is said in words; the box keeps the typing.
    w.txtTotalDrugs->setText(QStringLiteral("1000.005"));
    ui.expectMessage(QStringLiteral("Drugs/medicines bought outside: 1000.005 has more than two decimals; an amount "
                                    "is kept to the centavo."))
        .withTitle(QStringLiteral("MESSAGE"));
    EXPECT_FALSE(ui::validate(w.txtTotalDrugs));
    ui.verify();
    EXPECT_EQ(w.txtTotalDrugs->text(), QStringLiteral("1000.005"));
    w.txtTotalDrugs->clear();
    EXPECT_TRUE(ui::validate(w.txtTotalDrugs)) << "an empty box is none";
    w.txtTotalLab->setText(QStringLiteral("1,500.50"));
    EXPECT_TRUE(ui::validate(w.txtTotalLab));
}

// The statement from the All Case Rates window and from the old schedule's.
TEST_P(EntryTabs, TheStatementOfAccountsByClaimKind)
{
    const struct {
        const char *key;
        bool old;
    } claims[] = {{"1001", false}, {"2001B", false}, {"1002", true}, {"2002B", true}};
    for (const auto &[key, old] : claims) {
        admission(QString::fromLatin1(key));
        ClaimEntryWindow &w = old ? static_cast<ClaimEntryWindow &>(openedAs<frmOldEntry>(QString::fromLatin1(key)))
                                  : opened(QString::fromLatin1(key));
        QStringList procedures;
        globals().db().setTrace([&procedures](const QString &statement, const db::Params &) {
            if (statement.contains(QStringLiteral("INSERT INTO Medicare.Medic_ChargesStatement")))
                procedures << statement;
        });
        QString statusShown;
        navigator.whileOpen = [&](const nav::WindowRequest &) { statusShown = w.lblStatus->text(); };
        w.cmdCharges->click();
        globals().db().setTrace({});
        navigator.whileOpen = {};
        EXPECT_EQ(navigator.take(),
                  QStringList{QStringLiteral("frmView(WhatReport=1, IdNum=%1, UserID=E001)").arg(QLatin1String(key))});
        EXPECT_EQ(statusShown, QStringLiteral("Generating Report"));
        EXPECT_TRUE(w.lblStatus->text().isEmpty());
        // A visit's statement is made of the visit's bill lines.
        ASSERT_EQ(procedures.size(), 1) << key;
        EXPECT_EQ(procedures[0].contains(QStringLiteral("tbBillOPDailyOut")), QLatin1String(key).endsWith('B')) << key;
        EXPECT_EQ(count(QStringLiteral("Medicare.Medic_ChargesStatement")), 0) << "the work rows go with the statement";
        ui::unloadAll();
    }
}

TEST_P(EntryTabs, TheDoctorsCodeFeesOrderAndServices)
{
    admission(QStringLiteral("1001"));
    db().execute(QStringLiteral("INSERT INTO Medicare.tbMedActualDoctor (IdNum, DoctorID, DocType, OrderNum) VALUES "
                                "('1001', 'D02', 'S', 1)"));
    db().execute(QStringLiteral("INSERT INTO Medicare.tbMedDoctors (IDNum, DocCode, DocType, actualPF, MedicarePF) "
                                "VALUES ('1001', 'D02', 'S', 5000, 3000)"));
    frmEntryACR &w = opened(QStringLiteral("1001"));
    gridEnter(w.geDoctors, 5, 1, QStringLiteral("D01"));
    EXPECT_EQ(w.geDoctors->textMatrix(5, 2), QStringLiteral("CRUZ, JOSE"));
    named<QRadioButton>(w, QStringLiteral("optCase(0)"))->setChecked(true);
    w.txtDays->setText(QStringLiteral("3"));
    gridEnter(w.geDoctors, 5, 3, QStringLiteral("2500"));
    EXPECT_EQ(w.geDoctors->textMatrix(5, 4), QStringLiteral("1500.00"));
    gridEnter(w.geDoctors, 5, 4, QStringLiteral("1500.00"));
    EXPECT_EQ(w.geDoctors->textMatrix(5, 5), QStringLiteral("1000.00"));
    gridEnter(w.geDoctors, 5, 1, QString());
    EXPECT_TRUE(w.geDoctors->textMatrix(5, 3).isEmpty()) << "an empty code clears the row";

    // "Update Order": what was typed goes; the computed doctors come back.
    w.geDoctors->setTextMatrix(9, 1, QStringLiteral("TYPED"));
    ui.expectDialog<frmDoctorType>([](frmDoctorType &d) { EXPECT_EQ(d.IdNum(), QStringLiteral("1001")); });
    named<QPushButton>(w, QStringLiteral("cmdOrder"))->click();
    ui.verify();
    EXPECT_TRUE(w.geDoctors->textMatrix(9, 1).isEmpty());
    EXPECT_EQ(w.geDoctors->textMatrix(2, 1), QStringLiteral("D02"));
    EXPECT_EQ(w.geDoctors->textMatrix(16, 0), QStringLiteral("Anesthesiologist 4"));

    ui.expectDialog<frmDoctorServices>([&w](frmDoctorServices &d) {
        EXPECT_EQ(d.IdNum, QStringLiteral("1001"));
        EXPECT_EQ(d.GrdDoctors, w.geDoctors);
    });
    named<QPushButton>(w, QStringLiteral("cmdServicesEntry"))->click();
    ui.verify();
}

TEST_P(EntryTabs, NewbornCareOnSavedAndUnsavedClaims)
{
    admission(QStringLiteral("1001"));
    admission(QStringLiteral("1002"));
    savedHeader(QStringLiteral("1002"));
    for (const char *key : {"1001", "1002"}) {
        const bool saved = QLatin1String(key) == QLatin1String("1002");
        frmEntryACR &w = opened(QString::fromLatin1(key));
        auto *filter = named<QLineEdit>(w, QStringLiteral("txtFilterCardNo"));
        auto *firstItem = named<QCheckBox>(w, QStringLiteral("chkEssentialNBCare(0)"));
        auto *rightRefer = named<QCheckBox>(w, QStringLiteral("chkNHSTRightEarR"));
        w.chkNewbornCP[0]->setChecked(true);
        EXPECT_EQ(firstItem->isChecked(), !saved) << key;
        w.chkNewbornCP[1]->setChecked(true);
        EXPECT_TRUE(ui::isOwnEnabled(filter));
        filter->setText(QStringLiteral("F-1"));
        w.chkNewbornCP[2]->setChecked(true);
        EXPECT_TRUE(ui::isOwnEnabled(w.txtNHSRegCardNo) && ui::isOwnEnabled(rightRefer));
        rightRefer->setChecked(true);
        named<QCheckBox>(w, QStringLiteral("chkNHSTRightEarP"))->setChecked(true);
        EXPECT_FALSE(rightRefer->isChecked()) << "an ear's results exclude each other";
        w.txtNHSRegCardNo->setText(QStringLiteral("R-1"));
        w.chkNewbornCP[2]->setChecked(false);
        EXPECT_TRUE(w.txtNHSRegCardNo->text().isEmpty());
        EXPECT_FALSE(ui::isOwnEnabled(w.txtNHSRegCardNo) || ui::isOwnEnabled(rightRefer));
        EXPECT_FALSE(named<QCheckBox>(w, QStringLiteral("chkNHSTRightEarP"))->isChecked());
        w.chkNewbornCP[1]->setChecked(false);
        EXPECT_TRUE(filter->text().isEmpty());
        EXPECT_FALSE(ui::isOwnEnabled(filter));
        w.chkNewbornCP[0]->setChecked(false);
        EXPECT_FALSE(firstItem->isChecked()) << key;
        ui::unloadAll();
    }
    EXPECT_EQ(value(QStringLiteral("SELECT IDNum FROM Medicare.tbMedPatient WHERE IDNum = '1001'")), QVariant())
        << "asking whether a claim is saved saves nothing";
}

TEST_P(EntryTabs, DispositionReferralAndTbDots)
{
    admission(QStringLiteral("1001"));
    frmEntryACR &w = opened(QStringLiteral("1001"));
    auto *referring = named<QLineEdit>(w, QStringLiteral("txtReferringHCI"));
    EXPECT_TRUE(referring->isReadOnly());
    named<QRadioButton>(w, QStringLiteral("optDisposition(5)"))->setChecked(true);
    EXPECT_FALSE(referring->isReadOnly());
    referring->setText(QStringLiteral("SAN PABLO DOCTORS"));
    named<QRadioButton>(w, QStringLiteral("optDisposition(4)"))->setChecked(true);
    EXPECT_TRUE(referring->text().isEmpty());
    EXPECT_TRUE(referring->isReadOnly());

    auto *referredName = named<QLineEdit>(w, QStringLiteral("txtReferredHCIName"));
    EXPECT_TRUE(named<QRadioButton>(w, QStringLiteral("optReferred(1)"))->isChecked());
    EXPECT_FALSE(ui::isOwnEnabled(referredName));
    named<QRadioButton>(w, QStringLiteral("optReferred(0)"))->setChecked(true);
    EXPECT_TRUE(ui::isOwnEnabled(referredName));
    referredName->setText(QStringLiteral("RHU BAY"));
    named<QRadioButton>(w, QStringLiteral("optReferred(1)"))->setChecked(true);
    EXPECT_TRUE(referredName->text().isEmpty());
    EXPECT_FALSE(ui::isOwnEnabled(referredName));

    auto *ntp = named<QLineEdit>(w, QStringLiteral("txtNTPCardNo"));
    auto *maintenance = named<QRadioButton>(w, QStringLiteral("optTBDots(1)"));
    auto *label = named<QLabel>(w, QStringLiteral("Label21"));
    maintenance->setChecked(true);
    EXPECT_TRUE(ui::isOwnEnabled(ntp));
    ntp->setText(QStringLiteral("NTP-9"));
    QPalette red = label->palette();
    red.setColor(QPalette::WindowText, QColor(255, 0, 0));
    label->setPalette(red);
    QTest::mouseDClick(maintenance, Qt::LeftButton);
    EXPECT_FALSE(maintenance->isChecked());
    EXPECT_TRUE(ntp->text().isEmpty());
    EXPECT_FALSE(ui::isOwnEnabled(ntp));
    EXPECT_EQ(label->palette().color(QPalette::WindowText), QColor(Qt::black));
}

TEST_P(EntryTabs, TheDependentFieldsThroughALoad)
{
    admission(QStringLiteral("1001"));
    savedHeader(QStringLiteral("1001"));
    entry::SpecialConsiderations s;
    s.optReferred = 0;
    s.txtReferredHCIName = QStringLiteral("RHU BAY");
    s.optDisposition = 5;
    s.txtReferringHCI = QStringLiteral("SAN PABLO DOCTORS");
    s.optTBDots = 1;
    s.txtNTPCardNo = QStringLiteral("NTP-9");
    s.chkNewbornCP = {true, true, false};
    s.txtFilterCardNo = QStringLiteral("F-1");
    s.chkEssentialNBCare[2] = true;
    s.chkProcedure[3] = true;
    s.txtProcedures[3] = QStringLiteral("03-01-2024");
    s.txtTotalDrugs = QStringLiteral("0");
    s.txtTotalLab = QStringLiteral("0");
    {
        // Saved before, the claim the window opens on.
        const test::FixtureWrites before(db());
        entry::SaveConfinementInfo(db(), QStringLiteral("1001"), s);
    }

    frmEntryACR &w = opened(QStringLiteral("1001"));
    EXPECT_TRUE(ui::isOwnEnabled(named<QLineEdit>(w, QStringLiteral("txtReferredHCIName"))));
    EXPECT_EQ(named<QLineEdit>(w, QStringLiteral("txtReferredHCIName"))->text(), QStringLiteral("RHU BAY"));
    EXPECT_FALSE(named<QLineEdit>(w, QStringLiteral("txtReferringHCI"))->isReadOnly());
    EXPECT_EQ(named<QLineEdit>(w, QStringLiteral("txtReferringHCI"))->text(), QStringLiteral("SAN PABLO DOCTORS"));
    EXPECT_TRUE(ui::isOwnEnabled(named<QLineEdit>(w, QStringLiteral("txtNTPCardNo"))));
    EXPECT_EQ(named<QLineEdit>(w, QStringLiteral("txtNTPCardNo"))->text(), QStringLiteral("NTP-9"));
    EXPECT_TRUE(ui::isOwnEnabled(named<QLineEdit>(w, QStringLiteral("txtFilterCardNo"))));
    EXPECT_FALSE(named<QLineEdit>(w, QStringLiteral("txtProcedures(3)"))->isReadOnly());
    EXPECT_TRUE(named<QLineEdit>(w, QStringLiteral("txtProcedures(4)"))->isReadOnly());
    // The saved claim's essential items are its own, not all nine.
    EXPECT_TRUE(named<QCheckBox>(w, QStringLiteral("chkEssentialNBCare(2)"))->isChecked());
    EXPECT_FALSE(named<QCheckBox>(w, QStringLiteral("chkEssentialNBCare(0)"))->isChecked());
}

TEST_P(EntryTabs, TheFiledFlagIsWrittenAtOnceAndKeptByTheSave)
{
    admission(QStringLiteral("1001"));
    savedHeader(QStringLiteral("1001"));
    {
        frmEntryACR &w = opened(QStringLiteral("1001"));
        w.chkFiled->setChecked(true);
        EXPECT_EQ(header("isFiled").toInt(), 1);
        w.chkFiled->setChecked(false);
        EXPECT_EQ(header("isFiled").toInt(), 0);
        ui.expectMessage(QStringLiteral("Are you sure to close this form?"), ui::Answer::Yes);
        w.cmdCancel_Click();
        ui.verify();
        EXPECT_EQ(header("isFiled").toInt(), 0) << "closing without saving keeps it";
    }
    // A claim saved for the first time keeps the flag it shows.
    admission(QStringLiteral("1002"));
    frmEntryACR &w = opened(QStringLiteral("1002"));
    w.chkFiled->setChecked(true);
    EXPECT_EQ(header("isFiled", "1002"), QVariant());
    w.cmdSave_Click();
    ui.verify();
    EXPECT_EQ(header("isFiled", "1002").toInt(), 1);
}

// A window left open while another workstation ticked or cleared the filed
// mark: the box wrote it there at once, so this window's Save and the save
// before its print leave it as stored, whatever this window shows.
TEST_P(EntryTabs, ASaveLeavesTheFiledMarkAsAnotherWorkstationStoredIt)
{
    OtherWorkstation other(fresh());
    enum class Path { Save, Print };
    int n = 0;
    for (const Path path : {Path::Save, Path::Print}) {
        for (const int theirs : {1, 0}) {
            SCOPED_TRACE(QStringLiteral("%1; %2 there")
                             .arg(path == Path::Save ? QStringLiteral("Save") : QStringLiteral("Print"),
                                  theirs ? QStringLiteral("ticked") : QStringLiteral("cleared"))
                             .toStdString());
            const QString key = QString::number(1001 + n++);
            admission(key);
            savedHeader(key);
            db().execute(QStringLiteral("UPDATE Medicare.tbMedPatient SET isFiled = ?, MemberNumber = '190501234567' "
                                        "WHERE IDNum = ?"),
                         {1 - theirs, key});
            frmEntryACR &w = opened(key);
            ASSERT_EQ(w.chkFiled->isChecked(), theirs == 0);
            other.save(QStringLiteral("UPDATE Medicare.tbMedPatient SET isFiled = ? WHERE IDNum = ?"), {theirs, key});
            w.txtPatInfo[2]->setText(QStringLiteral("MINE"));
            if (path == Path::Save)
                w.cmdSave_Click();
            else
                w.cmdPrint_Click();
            ui.verify();
            EXPECT_EQ(header("LastName", key.toLatin1().constData()).toString(), QStringLiteral("MINE")) << "saved";
            EXPECT_EQ(header("isFiled", key.toLatin1().constData()).toInt(), theirs) << "the mark as stored there";
            navigator.take();
            ui::unloadAll();
        }
    }
}

// A refused click of the filed mark (the claim saved at another
// workstation past the wait, an error) leaves the box as the claim holds
// it, and the next click saves.
TEST_P(EntryTabs, AfterARefusalTheNextClickOfTheFiledMarkSavesIt)
{
    admission(QStringLiteral("1001"));
    savedHeader(QStringLiteral("1001"));
    const std::chrono::milliseconds bound = globals().db().lockWait();
    for (const bool held : {true, false}) {
        SCOPED_TRACE(held ? "claim held elsewhere" : "error");
        db().execute(QStringLiteral("UPDATE Medicare.tbMedPatient SET isFiled = 0 WHERE IDNum = '1001'"));
        frmEntryACR &w = opened(QStringLiteral("1001"));
        w.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
        ASSERT_FALSE(w.chkFiled->isChecked());
        {
            std::optional<HeldClaim> other;
            if (held) {
                globals().db().setLockWait(kShortLockWait);
                other.emplace(fresh(), QStringLiteral("1001"));
                ui.expectMessage(heldClaimRefusal(engine())).withTitle(QStringLiteral("MESSAGE"));
            } else {
                db().execute(QStringLiteral("ALTER TABLE Medicare.tbMedPatient RENAME TO tbMedPatientAside"));
                ui.expectMessage(QString());
            }
            clickTick(w.chkFiled);
            ui.verify();
            EXPECT_FALSE(w.chkFiled->isChecked()) << "the mark as stored";
            if (!held)
                db().execute(QStringLiteral("ALTER TABLE Medicare.tbMedPatientAside RENAME TO tbMedPatient"));
            EXPECT_EQ(header("isFiled").toInt(), 0);
        } // the other workstation's save is over
        globals().db().setLockWait(bound);
        clickTick(w.chkFiled);
        ui.verify();
        EXPECT_TRUE(w.chkFiled->isChecked());
        EXPECT_EQ(header("isFiled").toInt(), 1) << "the next click saves";
        ui::unloadAll();
    }
}

// A filed claim that another workstation holds opens at once, showing its
// mark as stored and telling nothing, having written nothing; once the
// other save is over, a Save with nothing changed keeps the mark.
TEST_P(EntryTabs, AFiledClaimHeldElsewhereOpensAtOnceAndItsSaveKeepsTheMark)
{
    admission(QStringLiteral("1001"));
    savedHeader(QStringLiteral("1001"));
    db().execute(QStringLiteral("UPDATE Medicare.tbMedPatient SET isFiled = 1, MemberNumber = '190501234567' "
                                "WHERE IDNum = '1001'"));
    const std::chrono::milliseconds bound = globals().db().lockWait();
    globals().db().setLockWait(kShortLockWait);
    HeldClaim other(fresh(), QStringLiteral("1001"));
    QStringList waits;
    frmEntryACR *w = nullptr;
    {
        const db::LockWaitNotice notice(globals().db(), [&waits](bool waiting) {
            if (waiting)
                waits << QStringLiteral("waits");
        });
        w = &opened(QStringLiteral("1001"));
    }
    ui.verify();
    EXPECT_TRUE(waits.isEmpty()) << "the opening waited for the other workstation";
    EXPECT_TRUE(w->chkFiled->isChecked());
    other.release();
    globals().db().setLockWait(bound);
    w->cmdSave_Click();
    ui.verify();
    EXPECT_EQ(header("isFiled").toInt(), 1);
}

// A refused click of the filed mark shows the mark the claim holds now,
// read again: here another workstation changed it since the window opened,
// then held the claim. The Save after it keeps that mark.
TEST_P(EntryTabs, ARefusedFiledMarkShowsTheMarkTheClaimHoldsNow)
{
    admission(QStringLiteral("1001"));
    savedHeader(QStringLiteral("1001"));
    db().execute(QStringLiteral("UPDATE Medicare.tbMedPatient SET MemberNumber = '190501234567' WHERE IDNum = '1001'"));
    const std::chrono::milliseconds bound = globals().db().lockWait();
    for (const bool filed : {false, true}) {
        SCOPED_TRACE(filed ? "opened filed" : "opened not filed");
        const auto store = [this](bool mark) {
            db().execute(QStringLiteral("UPDATE Medicare.tbMedPatient SET isFiled = ? WHERE IDNum = '1001'"),
                         {mark ? 1 : 0});
        };
        store(filed);
        frmEntryACR &w = opened(QStringLiteral("1001"));
        w.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
        ASSERT_EQ(w.chkFiled->isChecked(), filed);
        store(!filed); // at another workstation
        {
            globals().db().setLockWait(kShortLockWait);
            HeldClaim other(fresh(), QStringLiteral("1001"));
            ui.expectMessage(heldClaimRefusal(engine())).withTitle(QStringLiteral("MESSAGE"));
            clickTick(w.chkFiled);
            ui.verify();
            EXPECT_EQ(w.chkFiled->isChecked(), !filed) << "the mark as the claim holds it";
        }
        globals().db().setLockWait(bound);
        w.cmdSave_Click();
        ui.verify();
        EXPECT_EQ(header("isFiled").toInt(), filed ? 0 : 1) << "the save keeps it";
        ui::unloadAll();
    }
}

// A membership type picked from the list whose update is refused leaves
// the boxes showing the type the admission holds now, read again: here
// another workstation changed it since the window opened, then held the
// claim.
TEST_P(EntryTabs, ARefusedPickOfTheAdmittingTypeShowsTheTypeTheClaimHolds)
{
    db().execute(QStringLiteral("INSERT INTO Medicare.tbAdmPHICtable (PHICCode, PHICDescription) VALUES "
                                "('GSIS', 'Government employee'), ('SSS', 'Private employee'), "
                                "('IP', 'Indigent program')"));
    admission(QStringLiteral("1001"));
    frmEntryACR &w = opened(QStringLiteral("1001"));
    auto *description = named<QLineEdit>(w, QStringLiteral("txtMedDescription"));
    ASSERT_EQ(w.txtMedCode->text(), QStringLiteral("SSS"));
    db().execute(QStringLiteral("UPDATE Patient_Data.tbPatient SET Kelmundo = 'GSIS' WHERE IDNum = '1001'"));
    const std::chrono::milliseconds bound = globals().db().lockWait();
    globals().db().setLockWait(kShortLockWait);
    {
        HeldClaim other(fresh(), QStringLiteral("1001"));
        ui.expectDialog<frmMedType>([](frmMedType &d) {
            d.PHICCode = QStringLiteral("IP");
            d.PHICDescription = QStringLiteral("Indigent program");
            d.cmdCancel->click();
        });
        ui.expectMessage(heldClaimRefusal(engine())).withTitle(QStringLiteral("MESSAGE"));
        named<QPushButton>(w, QStringLiteral("cmdHelp"))->click();
        ui.verify();
    }
    globals().db().setLockWait(bound);
    EXPECT_EQ(w.txtMedCode->text(), QStringLiteral("GSIS"));
    EXPECT_EQ(description->text(), QStringLiteral("Government employee"));
    EXPECT_EQ(value(QStringLiteral("SELECT Kelmundo FROM Patient_Data.tbPatient WHERE IDNum = '1001'")),
              QVariant(QStringLiteral("GSIS")));
}

class EClaimsCheckTest : public EntryTabs {
protected:
    void SetUp() override
    {
        EntryTabs::SetUp();
        Globals &g = globals();
        g.ActivatePhase1_2 = true;
        g.HospitalCode = QStringLiteral("H-0099");
        g.gUser->EmployeeName = QStringLiteral("LIZA RAMOS");
        auto service = std::make_unique<StandInService>(window);
        stand = service.get();
        g.gEClaims = std::move(service);
        admission(QStringLiteral("1001"));
        savedHeader(QStringLiteral("1001"));
    }
    template <class Window = frmEntryACR>
    Window &openedForCheck()
    {
        Window &w = openedAs<Window>(QStringLiteral("1001"));
        window = &w;
        w.txtMemNumber->setText(QStringLiteral("19-0501234567/8"));
        w.geCharges->setTextMatrix(6, 1, QStringLiteral("15000.00"));
        w.geCharges->setTextMatrix(6, 2, QStringLiteral("12000.50"));
        return w;
    }
    ClaimEntryWindow *window = nullptr;
    StandInService *stand = nullptr;
};

TEST_P(EClaimsCheckTest, TheTrackingNumberIsStoredAndThePrintComesBack)
{
    frmEntryACR &w = openedForCheck();
    EXPECT_TRUE(ui::isShown(w.cmdChkMDR));
    EXPECT_FALSE(ui::isShown(w.cmdPrintClaim));
    w.cmdChkMDR->click();
    ASSERT_EQ(stand->checks.size(), 1u);
    const EClaimsCheck &c = stand->checks[0];
    EXPECT_EQ(c.PhilHealthNumber, QStringLiteral("19-05012345678"));
    EXPECT_EQ(c.MemberPIN, QStringLiteral("1905012345678"));
    EXPECT_EQ(c.TotalActualCharges, num::Currency::fromWhole(15000));
    EXPECT_EQ(c.TotalClaimAmount, num::Currency::fromRaw(120005000));
    EXPECT_EQ(c.CheckMode, 1);
    EXPECT_EQ(c.HospitalCode, QStringLiteral("H-0099"));
    EXPECT_EQ(c.UserEmployeeCode, QStringLiteral("E001"));
    EXPECT_EQ(c.UserName, QStringLiteral("LIZA RAMOS"));
    EXPECT_TRUE(stand->waitShown) << "the wait frame shows while the service is asked";
    EXPECT_FALSE(stand->buttonEnabled);
    EXPECT_EQ(header("TrackingNumber"), QVariant(QStringLiteral("202403090001")));
    EXPECT_FALSE(ui::isShown(w.cmdChkMDR));
    EXPECT_TRUE(ui::isShown(w.cmdPrintClaim));
    EXPECT_FALSE(ui::isShown(w.fraWait));
}

TEST_P(EClaimsCheckTest, TheNewSchedulesCheckAddsThePackagesFeeToTheClaim)
{
    frmEntry &w = openedForCheck<frmEntry>();
    EXPECT_TRUE(ui::isShown(w.cmdChkMDR));
    named<QLineEdit>(w, QStringLiteral("txtPF"))->setText(QStringLiteral("1500.00"));
    w.cmdChkMDR->click();
    ASSERT_EQ(stand->checks.size(), 1u);
    EXPECT_EQ(stand->checks[0].TotalClaimAmount, num::Currency::fromRaw(135005000));
    EXPECT_EQ(header("TrackingNumber"), QVariant(QStringLiteral("202403090001")));
    EXPECT_TRUE(ui::isShown(w.cmdPrintClaim));
}

TEST_P(EClaimsCheckTest, NoDaysNoNumberOrNoServiceStoreNothing)
{
    frmEntryACR &w = openedForCheck();
    w.txtDays->clear();
    ui.expectMessage(QStringLiteral("Please check (Confinement Days)!")).withTitle(QStringLiteral("MESSAGE"));
    w.cmdChkMDR->click();
    ui.verify();
    EXPECT_TRUE(stand->checks.empty());
    w.txtDays->setText(QStringLiteral("4"));

    const struct {
        const char *answer;
        bool unreachable;
        const char *message;
    } cases[] = {{"", false, "answered no tracking number"},
                 {" - ", false, "answered no tracking number"},
                 {"2024-1", true, "The insurer's online service is not reachable."}};
    for (const auto &c : cases) {
        stand->answer = QString::fromLatin1(c.answer);
        stand->unreachable = c.unreachable;
        ui.expectMessage(QString::fromLatin1(c.message)).withTitle(QStringLiteral("E-Claims"));
        w.cmdChkMDR->click();
        ui.verify();
        EXPECT_EQ(header("TrackingNumber"), QVariant()) << c.answer;
        EXPECT_TRUE(ui::isShown(w.cmdChkMDR) && w.cmdChkMDR->isEnabled()) << c.answer;
        EXPECT_FALSE(ui::isShown(w.cmdPrintClaim)) << c.answer;
        EXPECT_FALSE(ui::isShown(w.fraWait)) << c.answer;
    }

    // The program's own client: the service cannot be reached.
    globals().gEClaims.reset();
    ui.expectMessage(QStringLiteral("The insurer's online service is not reachable."));
    w.cmdChkMDR->click();
    ui.verify();
    EXPECT_FALSE(ui::isShown(w.cmdPrintClaim));
}

CLAIMSDESK_ON_BOTH_ENGINES(EntryTabs);
CLAIMSDESK_ON_BOTH_ENGINES(EClaimsCheckTest);

} // namespace
