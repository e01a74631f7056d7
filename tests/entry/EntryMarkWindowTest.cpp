// What the entry windows measure a save against, offscreen, on both
// engines: the claim's own columns their save writes, changed by anything
// else since the window opened (and nothing they do not write); a member or
// employer a look-up showed in place of another (measured from the look-up
// on, the other no longer); and the writes after a print, measured against
// the rows they write, whose words say what was saved and what was not.
#include "coding/ui/MedType.h"
#include "common/Globals.h"
#include "common/SaveTurns.h"
#include "common/Sites.h"
#include "entry/ClaimPrint.h"
#include "entry/ClaimSave.h"
#include "entry/DiagnosisData.h"
#include "entry/MemberTab.h"
#include "entry/ui/DirectFiling.h"
#include "entry/ui/EntryACR.h"
#include "platform/fmt/Format.h"
#include "tests/entry/EntryWindowFixture.h"
#include "tests/entry/OpenedWindows.h"
#include "tests/support/HeldClaim.h"
#include "tests/support/RowTexts.h"
#include "tests/support/SavedElsewhere.h"
#include "tests/support/StoredRows.h"

#include <QLineEdit>
#include <QPushButton>
#include <algorithm>
#include <functional>
#include <optional>

using namespace cd;
using namespace cd::test;

namespace {

class EntryMark : public EntryWindow {
protected:
    void SetUp() override
    {
        EntryWindow::SetUp();
        // The patient's member works at E-77; another member, at E-88.
        db().execute(QStringLiteral("INSERT INTO Medicare.tbMedEmployer (EmployerNum, EmployerName, EmployerAddress) "
                                    "VALUES ('E-77', 'RICE MILL INC.', 'BAY, LAGUNA'), "
                                    "('E-88', 'CORN MILL INC.', 'CALAUAN, LAGUNA')"));
        db().execute(QStringLiteral("INSERT INTO Medicare.tbMedMember (MemberNumber, LastName, FirstName, HouseStreet, "
                                    "EmployerNum, MemberSex) VALUES ('190509999999', 'SY', 'LEA', 'OLD ST.', 'E-88', 'F')"));
    }

    // An admission whose member, the patient himself, lives on 5 MABINI and
    // works at E-77, as every row of his stands before each case.
    void admitted(const QString &key)
    {
        admission(key);
        db().execute(QStringLiteral("UPDATE Medicare.tbMedMember SET HouseStreet = '5 MABINI', EmployerNum = 'E-77', "
                                    "MemberSex = 'M' WHERE MemberNumber = '190501234567'"));
        db().execute(QStringLiteral("UPDATE Medicare.tbMedMember SET HouseStreet = 'OLD ST.' "
                                    "WHERE MemberNumber = '190509999999'"));
        db().execute(QStringLiteral("UPDATE Medicare.tbMedEmployer SET EmployerName = 'RICE MILL INC.' "
                                    "WHERE EmployerNum = 'E-77'"));
        db().execute(QStringLiteral("UPDATE Medicare.tbMedEmployer SET EmployerName = 'CORN MILL INC.' "
                                    "WHERE EmployerNum = 'E-88'"));
    }

    QVariant of(const QString &statement, const QString &key) { return db().scalar(statement, {key}); }
};

// A window left open on a saved claim while something other than an entry
// window (another program, the admitting office) changed a column of the
// claim: where the window's save writes that column, Save is refused with a
// word, writes nothing and keeps the window; where it does not, Save goes
// through and the other change stays, and so does the computation's
// membership type, which the window keeps as the computation stored it.
TEST_P(EntryMark, AColumnTheSaveWritesChangedElsewhereRefusesItAndNoOther)
{
    OtherWorkstation other(fresh());
    const QString header = QStringLiteral("SELECT %1 FROM Medicare.tbMedPatient WHERE IDNum = ?");
    const struct {
        const char *what;
        QString change; // bound to the claim's key
        QString read;
        std::vector<Column> writtenBy;
        const char *theirs = "THEIRS";
    } changes[] = {
        {"the patient's last name", QStringLiteral("UPDATE Medicare.tbMedPatient SET LastName = 'THEIRS' WHERE IDNum = ?"),
         header.arg(QStringLiteral("LastName")),
         {Column::AllCaseRates, Column::NewSchedule, Column::OldSchedule, Column::DirectFiling}},
        {"the footer remarks", QStringLiteral("UPDATE Medicare.tbMedPatient SET FooterRemarks = 'THEIRS' WHERE IDNum = ?"),
         header.arg(QStringLiteral("FooterRemarks")),
         {Column::AllCaseRates, Column::NewSchedule, Column::OldSchedule}},
        {"the illness code", QStringLiteral("UPDATE Medicare.tbMedPatient SET IllnessCode = 'THEIRS' WHERE IDNum = ?"),
         header.arg(QStringLiteral("IllnessCode")),
         {Column::AllCaseRates, Column::NewSchedule, Column::OldSchedule}},
        {"a diagnosis", QStringLiteral("UPDATE Medicare.tbMedDiagnosis SET Diagnosis = 'THEIRS' WHERE IDNum = ?"),
         QStringLiteral("SELECT Diagnosis FROM Medicare.tbMedDiagnosis WHERE IDNum = ? AND DiagID = 1"),
         {Column::AllCaseRates, Column::NewSchedule, Column::OldSchedule, Column::DirectFiling}},
        {"the admitting office's admitting diagnosis",
         QStringLiteral("UPDATE Patient_Data.tbPatientHistory SET AdmDiagnosis = 'THEIRS' WHERE IDNum = ?"),
         QStringLiteral("SELECT AdmDiagnosis FROM Patient_Data.tbPatientHistory WHERE IDNum = ?"),
         {Column::AllCaseRates}},
        {"the hearing screening's card number",
         QStringLiteral("UPDATE Medicare.tbMedConfinementInfo SET NewbornHearingScreeningRegistryCardNo = 'THEIRS' "
                        "WHERE IDNum = ?"),
         QStringLiteral("SELECT NewbornHearingScreeningRegistryCardNo FROM Medicare.tbMedConfinementInfo WHERE IDNum = ?"),
         {Column::AllCaseRates}},
        {"the tracking number, which no save writes",
         QStringLiteral("UPDATE Medicare.tbMedPatient SET TrackingNumber = 'THEIRS' WHERE IDNum = ?"),
         header.arg(QStringLiteral("TrackingNumber")),
         {}},
        {"the computation's membership type",
         QStringLiteral("UPDATE Medicare.tbMedPatient SET MemberType = '2' WHERE IDNum = ?"),
         header.arg(QStringLiteral("MemberType")),
         {},
         "2"},
    };
    int n = 0;
    for (const Column column : kEveryColumn) {
        for (const auto &change : changes) {
            SCOPED_TRACE(QStringLiteral("%1; %2").arg(QLatin1String(columnName(column)), QLatin1String(change.what))
                             .toStdString());
            const QString key = QString::number(1001 + n++);
            admitted(key);
            db().execute(QStringLiteral("INSERT INTO Patient_Data.tbPatientHistory (IDNum, AdmDiagnosis) "
                                        "VALUES (?, 'FEVER')"),
                         {key});
            // Saved once, by a window opened and closed before.
            {
                ClaimEntryWindow &first = open(column, key);
                named<QLineEdit>(first, QStringLiteral("txtFooter"))->setText(QStringLiteral("FIRST"));
                named<QLineEdit>(first, QStringLiteral("txtIllnessCode"))->setText(QStringLiteral("FIRST"));
                first.geDx->setTextMatrix(1, entry::dx::FinalDiagnosis, QStringLiteral("FIRST"));
                first.cmdSave_Click();
                ui.verify();
                ASSERT_FALSE(isOpen(column)) << "saved";
            }
            // The special considerations of the windows that keep none.
            if (of(QStringLiteral("SELECT COUNT(*) FROM Medicare.tbMedConfinementInfo WHERE IDNum = ?"), key).toInt() == 0)
                db().execute(QStringLiteral("INSERT INTO Medicare.tbMedConfinementInfo (IDNum) VALUES (?)"), {key});
            const bool writes = std::find(change.writtenBy.begin(), change.writtenBy.end(), column) !=
                                change.writtenBy.end();
            ClaimEntryWindow &w = open(column, key);
            other.save(change.change, {key});
            w.txtMember[7]->setText(QStringLiteral("MINE"));
            if (writes)
                expectRefusedAsChangedElsewhere(ui);
            w.cmdSave_Click();
            ui.verify();
            EXPECT_EQ(of(change.read, key).toString(), QLatin1String(change.theirs));
            EXPECT_EQ(isOpen(column), writes);
            EXPECT_EQ(value(QStringLiteral("SELECT FirstName FROM Medicare.tbMedMember WHERE MemberNumber = "
                                           "'190501234567'"))
                          .toString(),
                      writes ? QStringLiteral("JUAN") : QStringLiteral("MINE"))
                << (writes ? "nothing written" : "saved");
            if (writes) {
                EXPECT_EQ(w.txtMember[7]->text(), QStringLiteral("MINE")) << "what the clerk typed stays";
            }
            ui::unloadAll();
            db().execute(QStringLiteral("UPDATE Medicare.tbMedMember SET FirstName = 'JUAN'"));
        }
    }

    // A new direct filing has rows of its own once the print's save drew
    // its key: they are measured from that save on.
    frmDirect &filing = openedAs<frmDirect>(QStringLiteral("NEW"));
    filing.txtPatInfo[2]->setText(QStringLiteral("REYES"));
    filing.cmdPrint_Click();
    ui.verify();
    EXPECT_EQ(navigator.take().size(), 1u);
    const QString drawn = filing.IdNum().trimmed();
    other.save(QStringLiteral("UPDATE Medicare.tbMedPatient SET LastName = 'THEIRS' WHERE IDNum = ?"), {drawn});
    filing.txtPatInfo[2]->setText(QStringLiteral("REYES AGAIN"));
    expectRefusedAsChangedElsewhere(ui);
    filing.cmdSave_Click();
    ui.verify();
    EXPECT_EQ(of(QStringLiteral("SELECT LastName FROM Medicare.tbMedPatient WHERE IDNum = ?"), drawn),
              QVariant(QStringLiteral("THEIRS")));
}

// A window whose clerk looked up another member or employer: the one the
// window showed before, which its save no longer writes, is no longer
// measured, so another workstation's save of it since stops nothing; the
// one it shows now is measured from the look-up on (an employer where the
// save writes his details: the clerk changed his address).
TEST_P(EntryMark, AMemberOrEmployerLookedUpAnewIsMeasuredAndTheOneBeforeNoLonger)
{
    OtherWorkstation other(fresh());
    Globals &g = globals();
    std::optional<QString> chosen;
    const ListPicker picker = [&chosen](const PickRequest &) { return chosen; };
    g.gMemberList->Picker = g.gEmployerList->Picker = picker;
    const QString street = QStringLiteral("UPDATE Medicare.tbMedMember SET HouseStreet = 'THEIRS' WHERE MemberNumber = ?");
    const QString employer = QStringLiteral("UPDATE Medicare.tbMedEmployer SET EmployerName = 'THEIRS' "
                                            "WHERE EmployerNum = ?");
    const struct {
        const char *what;
        std::function<void(ClaimEntryWindow &)> lookUp;
        // The rows the window no longer shows, then one it shows now: what
        // the other workstation saves of each, by its number.
        std::vector<std::pair<QString, QString>> before;
        std::pair<QString, QString> now;
        const char *memberSaved, *employerSaved;
    } lookUps[] = {
        {"a member number entered",
         [](ClaimEntryWindow &w) { enterTyped(w.txtMemNumber, QStringLiteral("190509999999")); },
         {{street, QStringLiteral("190501234567")}, {employer, QStringLiteral("E-77")}},
         {street, QStringLiteral("190509999999")},
         "190509999999",
         "E-88"},
        {"a member from the list",
         [&chosen](ClaimEntryWindow &w) {
             chosen = QStringLiteral("190509999999");
             named<QPushButton>(w, QStringLiteral("cmdMemberList"))->click();
         },
         {{street, QStringLiteral("190501234567")}, {employer, QStringLiteral("E-77")}},
         {employer, QStringLiteral("E-88")},
         "190509999999",
         "E-88"},
        {"an employer number entered",
         [](ClaimEntryWindow &w) { enterTyped(w.txtEmplrNumber, QStringLiteral("E-88")); },
         {{employer, QStringLiteral("E-77")}},
         {employer, QStringLiteral("E-88")},
         "190501234567",
         "E-88"},
        {"an employer from the list",
         [&chosen](ClaimEntryWindow &w) {
             chosen = QStringLiteral("E-88");
             named<QPushButton>(w, QStringLiteral("cmdEmployerList"))->click();
         },
         {{employer, QStringLiteral("E-77")}},
         {employer, QStringLiteral("E-88")},
         "190501234567",
         "E-88"},
    };
    const QString saved = QStringLiteral("SELECT p.MemberNumber || '|' || m.EmployerNum FROM Medicare.tbMedPatient p "
                                         "JOIN Medicare.tbMedMember m ON m.MemberNumber = p.MemberNumber "
                                         "WHERE p.IDNum = ?");
    int n = 0;
    for (const Column column : kEveryColumn) {
        for (const auto &l : lookUps) {
            for (const bool shownNow : {false, true}) {
                SCOPED_TRACE(QStringLiteral("%1; %2; %3")
                                 .arg(QLatin1String(columnName(column)), QLatin1String(l.what),
                                      shownNow ? QStringLiteral("the one shown now saved elsewhere")
                                               : QStringLiteral("the ones shown before saved elsewhere"))
                                 .toStdString());
                const QString key = QString::number(1001 + n++);
                admitted(key);
                ClaimEntryWindow &w = open(column, key);
                ASSERT_EQ(w.txtEmplrNumber->text(), QStringLiteral("E-77"));
                l.lookUp(w);
                ASSERT_EQ(w.txtEmplrNumber->text(), QStringLiteral("E-88"));
                if (shownNow) {
                    if (l.now.first == employer)
                        w.txtMember[6]->setText(QStringLiteral("CALAMBA, LAGUNA"));
                    other.save(l.now.first, {l.now.second});
                    expectRefusedAsChangedElsewhere(ui);
                } else {
                    for (const auto &[statement, number] : l.before)
                        other.save(statement, {number});
                }
                w.cmdSave_Click();
                ui.verify();
                EXPECT_EQ(isOpen(column), shownNow);
                if (shownNow) {
                    EXPECT_EQ(of(QStringLiteral("SELECT COUNT(*) FROM Medicare.tbMedPatient WHERE IDNum = ?"), key)
                                  .toInt(),
                              0)
                        << "nothing written";
                } else {
                    EXPECT_EQ(of(saved, key).toString(),
                              QStringLiteral("%1|%2").arg(QLatin1String(l.memberSaved), QLatin1String(l.employerSaved)));
                }
                // What the other workstation saved stays.
                const auto &theirs = shownNow ? std::vector{l.now} : l.before;
                for (const auto &[statement, number] : theirs) {
                    const bool ofMember = statement == street;
                    EXPECT_EQ(of(ofMember ? QStringLiteral("SELECT HouseStreet FROM Medicare.tbMedMember WHERE "
                                                           "MemberNumber = ?")
                                          : QStringLiteral("SELECT EmployerName FROM Medicare.tbMedEmployer WHERE "
                                                           "EmployerNum = ?"),
                                 number)
                                  .toString(),
                              QStringLiteral("THEIRS"))
                        << number.toStdString();
                }
                ui::unloadAll();
            }
        }
    }

    // The member shown as the window opened, entered again after another
    // workstation saved him: the window shows him as saved then, and that
    // is what its save is measured against.
    for (const Column column : kEveryColumn) {
        SCOPED_TRACE(columnName(column));
        const QString key = QString::number(1001 + n++);
        admitted(key);
        ClaimEntryWindow &w = open(column, key);
        other.save(street, {QStringLiteral("190501234567")});
        enterTyped(w.txtMemNumber, QStringLiteral("190501234567"));
        EXPECT_EQ(w.txtMember[1]->text(), QStringLiteral("THEIRS"));
        w.cmdSave_Click();
        ui.verify();
        EXPECT_FALSE(isOpen(column)) << "saved";
        EXPECT_EQ(value(QStringLiteral("SELECT HouseStreet FROM Medicare.tbMedMember WHERE MemberNumber = "
                                       "'190501234567'")),
                  QVariant(QStringLiteral("THEIRS")));
        ui::unloadAll();
    }
}

// The clerk types another member's number into the member number box
// without Enter and clicks Save with the mouse, the focus still in the box:
// that click's save looks the number up, shows the member as stored in
// place of what the window showed, says so and saves nothing, as Claim Form
// 1 does. The clerk's next Save writes him as the window shows him, and
// neither his row nor the one of the member shown before takes the other's
// names, birth date, sex, address or employer.
TEST_P(EntryMark, AMemberNumberTypedWithoutEnterIsShownByTheSavesClickWhichSavesNothing)
{
    const auto member = [this](const char *number) {
        return rowTexts(db(), QStringLiteral("SELECT LastName, FirstName, MiddleName, BirthDate, MemberSex, "
                                             "HouseStreet, Barangay, ZipCode, Province, EmployerNum FROM "
                                             "Medicare.tbMedMember WHERE MemberNumber = ?"),
                        {QString::fromLatin1(number)});
    };
    int n = 0;
    for (const Column column : kEveryColumn) {
        SCOPED_TRACE(columnName(column));
        const QString key = QString::number(1001 + n++);
        admitted(key);
        const QStringList shownBefore = member("190501234567");
        const QStringList typedBefore = member("190509999999");
        ClaimEntryWindow &w = open(column, key);
        ASSERT_EQ(w.txtMemNumber->text(), QStringLiteral("190501234567"));
        w.txtMemNumber->setFocus();
        retype(w.txtMemNumber, QStringLiteral("190509999999"));
        w.txtMember[7]->setText(QStringLiteral("TYPED"));
        const StoredRows before = storedRows(db());
        ui.expectMessage(entry::memberOnFileShown(QStringLiteral("190509999999"), QStringLiteral("SY, LEA")))
            .withStyle(ui::Buttons::OK | ui::Icon::Exclamation)
            .withTitle(QStringLiteral("MESSAGE"));
        QTest::mouseClick(named<QPushButton>(w, QStringLiteral("cmdSave")), Qt::LeftButton);
        ui.verify();
        ASSERT_TRUE(isOpen(column)) << "not saved";
        EXPECT_EQ(storedChanges(before, storedRows(db())), QStringList()) << "nothing written";
        EXPECT_EQ(w.txtMember[0]->text(), QStringLiteral("SY")) << "shown as stored";
        EXPECT_EQ(w.txtMember[7]->text(), QStringLiteral("LEA"));
        EXPECT_EQ(w.txtMember[1]->text(), QStringLiteral("OLD ST."));

        QTest::mouseClick(named<QPushButton>(w, QStringLiteral("cmdSave")), Qt::LeftButton);
        ui.verify();
        ASSERT_FALSE(isOpen(column)) << "saved";
        EXPECT_EQ(of(QStringLiteral("SELECT MemberNumber FROM Medicare.tbMedPatient WHERE IDNum = ?"), key),
                  QVariant(QStringLiteral("190509999999")));
        EXPECT_EQ(member("190509999999"), typedBefore) << "the member typed as stored";
        EXPECT_EQ(member("190501234567"), shownBefore) << "the member shown before as stored";
        ui::unloadAll();
    }

    // A number of no stored member, typed and Save clicked: looked up as the
    // focus leaves the box, a new member, whose boxes it empties; the save
    // stops for his names, and once they are typed he is saved.
    for (const Column column : kEveryColumn) {
        SCOPED_TRACE(QStringLiteral("%1; a number of no member").arg(QLatin1String(columnName(column))).toStdString());
        const QString key = QString::number(1001 + n);
        const QString number = QStringLiteral("1905000000%1").arg(n++, 2, 10, QLatin1Char('0'));
        admitted(key);
        const QStringList shownBefore = member("190501234567");
        ClaimEntryWindow &w = open(column, key);
        w.txtMemNumber->setFocus();
        retype(w.txtMemNumber, number);
        ui.expectMessage(entry::kMemberNameNeeded).withTitle(QStringLiteral("MESSAGE"));
        QTest::mouseClick(named<QPushButton>(w, QStringLiteral("cmdSave")), Qt::LeftButton);
        ui.verify();
        ASSERT_TRUE(isOpen(column)) << "not saved";
        EXPECT_TRUE(w.txtMember[0]->text().isEmpty()) << "a new member's boxes";
        w.txtMember[0]->setText(QStringLiteral("SANTOS"));
        w.txtMember[7]->setText(QStringLiteral("LEA"));
        QTest::mouseClick(named<QPushButton>(w, QStringLiteral("cmdSave")), Qt::LeftButton);
        ui.verify();
        ASSERT_FALSE(isOpen(column)) << "saved";
        EXPECT_EQ(of(QStringLiteral("SELECT MemberNumber FROM Medicare.tbMedPatient WHERE IDNum = ?"), key),
                  QVariant(number));
        EXPECT_EQ(of(QStringLiteral("SELECT COUNT(*) FROM Medicare.tbMedMember WHERE MemberNumber = ?"), number).toInt(),
                  1);
        EXPECT_EQ(member("190501234567"), shownBefore) << "the member shown before as stored";
        ui::unloadAll();
    }
}

// The admitting membership type's Update, the code typed or picked from the
// list, at a window left open while another workstation saved: measured
// against the type the window showed. Where another save stored a type
// since, it is refused in words, writes nothing, and the boxes show the type
// stored, which the clerk's next Update is measured against; a save of the
// stay's other columns lets it through. The window's own Update refuses
// neither its next Update nor its Save.
TEST_P(EntryMark, TheAdmittingTypesUpdateIsRefusedWhereAnotherSaveStoredATypeSinceTheWindowShowedIt)
{
    db().execute(QStringLiteral("INSERT INTO Medicare.tbAdmPHICtable (PHICCode, PHICDescription) VALUES "
                                "('SSS', 'Private employee'), ('GSIS', 'Government employee'), "
                                "('IP', 'Indigent program')"));
    OtherWorkstation other(fresh());
    const struct {
        const char *what;
        QString theirs; // bound to the claim's key
        bool refused;
    } cases[] = {
        {"another type stored there",
         QStringLiteral("UPDATE Patient_Data.tbPatient SET Kelmundo = 'GSIS' WHERE IDNum = ?"), true},
        {"the stay's room changed there, which the Update does not write",
         QStringLiteral("UPDATE Patient_Data.tbPatient SET RoomID = 'W-999' WHERE IDNum = ?"), false},
        {"nothing saved there", QString(), false},
    };
    const auto admittingType = [this](const QString &key) {
        return of(QStringLiteral("SELECT Kelmundo FROM Patient_Data.tbPatient WHERE IDNum = ?"), key).toString();
    };
    // The code typed and updated, or picked from the list; refused in words
    // or not.
    const auto update = [this](ClaimEntryWindow &w, bool picked, const QString &code, const QString &description,
                               bool refused) {
        if (picked) {
            ui.expectDialog<frmMedType>([code, description](frmMedType &d) {
                d.PHICCode = code;
                d.PHICDescription = description;
                d.cmdCancel->click(); // closed as "&Select" closes it
            });
        } else {
            w.txtMedCode->setText(code);
        }
        if (refused)
            expectRefusedAsChangedElsewhere(ui);
        else
            ui.expectMessage(QStringLiteral("Membership updated.")).withTitle(QStringLiteral("MESSAGE"));
        if (picked)
            named<QPushButton>(w, QStringLiteral("cmdHelp"))->click();
        else
            w.cmdUpdateMedicare->click();
        ui.verify();
    };
    int n = 0;
    // The direct filing shows no admitting type.
    for (const Column column : {Column::AllCaseRates, Column::NewSchedule, Column::OldSchedule}) {
        for (const auto &c : cases) {
            for (const bool picked : {false, true}) {
                SCOPED_TRACE(QStringLiteral("%1; %2; %3")
                                 .arg(QLatin1String(columnName(column)), QLatin1String(c.what),
                                      picked ? QStringLiteral("picked") : QStringLiteral("typed"))
                                 .toStdString());
                const QString key = QString::number(1001 + n++);
                admitted(key);
                ClaimEntryWindow &w = open(column, key);
                auto *description = named<QLineEdit>(w, QStringLiteral("txtMedDescription"));
                ASSERT_EQ(w.txtMedCode->text(), QStringLiteral("SSS"));
                if (!c.theirs.isEmpty())
                    other.save(c.theirs, {key});
                const StoredRows theirs = storedRows(db());
                update(w, picked, QStringLiteral("IP"), QStringLiteral("Indigent program"), c.refused);
                if (c.refused) {
                    EXPECT_EQ(storedChanges(theirs, storedRows(db())), QStringList()) << "nothing written";
                    EXPECT_EQ(w.txtMedCode->text(), QStringLiteral("GSIS")) << "the type stored shown";
                    EXPECT_EQ(description->text(), QStringLiteral("Government employee"));
                } else {
                    EXPECT_EQ(admittingType(key), QStringLiteral("IP"));
                    EXPECT_EQ(w.txtMedCode->text(), QStringLiteral("IP"));
                }
                // Measured from then on against the type shown: the window's
                // next Update and its Save go through.
                update(w, false, QStringLiteral("SSS"), QString(), false);
                EXPECT_EQ(admittingType(key), QStringLiteral("SSS"));
                w.txtPatInfo[2]->setText(QStringLiteral("MINE"));
                w.cmdSave_Click();
                ui.verify();
                EXPECT_FALSE(isOpen(column)) << "saved";
                EXPECT_EQ(of(QStringLiteral("SELECT LastName FROM Medicare.tbMedPatient WHERE IDNum = ?"), key),
                          QVariant(QStringLiteral("MINE")));
                EXPECT_EQ(admittingType(key), QStringLiteral("SSS"));
                ui::unloadAll();
            }
        }
    }
}

// While the printer is open another workstation saves: the member's
// street, which nothing after the print writes; the member's sex, which the
// All Case Rates window writes after its print; or it holds the claim as
// the printer returns. The print's save stands and the claim was printed:
// the writes after it go through where their own rows are as the print's
// save left them (the claim marked printed at WQT), and the clerk is told
// which were not written, never that nothing was saved. The window goes on
// knowing what it has not seen: its Save is then refused where its rows
// were saved elsewhere, and goes through where they were not.
TEST_P(EntryMark, TheWritesAfterAPrintAreMeasuredAgainstWhatTheyWrite)
{
    globals().gSiteCode = QString::fromLatin1(site::WQT);
    globals().db().setLockWait(kShortLockWait);
    OtherWorkstation other(fresh());
    enum class Meanwhile { Street, Sex, Held };
    const struct {
        const char *what;
        Meanwhile meanwhile;
    } meanwhiles[] = {{"the member's street saved elsewhere", Meanwhile::Street},
                      {"the member's sex saved elsewhere", Meanwhile::Sex},
                      {"the claim held elsewhere", Meanwhile::Held}};
    const QString sex = QStringLiteral("SELECT MemberSex FROM Medicare.tbMedMember WHERE MemberNumber = '190501234567'");
    int n = 0;
    // The direct filing writes nothing after its print.
    for (const Column column : {Column::AllCaseRates, Column::NewSchedule, Column::OldSchedule}) {
        const bool allCaseRates = column == Column::AllCaseRates;
        for (const auto &m : meanwhiles) {
            SCOPED_TRACE(QStringLiteral("%1; %2").arg(QLatin1String(columnName(column)), QLatin1String(m.what))
                             .toStdString());
            const QString key = QString::number(1001 + n++);
            admitted(key);
            ClaimEntryWindow &w = open(column, key);
            w.txtPatInfo[2]->setText(QStringLiteral("MINE"));
            std::optional<HeldClaim> held;
            navigator.whileOpen = [&](const nav::WindowRequest &) {
                switch (m.meanwhile) {
                case Meanwhile::Street:
                    other.save(QStringLiteral("UPDATE Medicare.tbMedMember SET HouseStreet = 'THEIRS' "
                                              "WHERE MemberNumber = '190501234567'"));
                    break;
                case Meanwhile::Sex:
                    other.save(QStringLiteral("UPDATE Medicare.tbMedMember SET MemberSex = 'F' "
                                              "WHERE MemberNumber = '190501234567'"));
                    break;
                case Meanwhile::Held:
                    held.emplace(fresh(), key);
                    break;
                }
            };
            ui.expectMessage(entry::kUnprintedListQuestion, ui::Answer::Yes);
            const bool memberUpdatesRefused = allCaseRates && m.meanwhile == Meanwhile::Sex;
            if (m.meanwhile == Meanwhile::Held)
                ui.expectMessage(QStringLiteral("Claim Form 2 was saved and printed. Not written after the print: the "
                                                "claim's mark as printed%1. %2")
                                     .arg(allCaseRates ? QStringLiteral("; the member's sex, the patient's own and used "
                                                                        "PhilHealth numbers, the newborn hearing "
                                                                        "screening and the admitting diagnosis shown; "
                                                                        "the activity log")
                                                       : QString(),
                                          engine() == db::Engine::SQLite
                                              ? QStringLiteral("Another workstation was saving; the database was busy.")
                                              : QStringLiteral("The claim was being saved at another workstation.")))
                    .withTitle(QStringLiteral("MESSAGE"))
                    .withStyle(ui::Buttons::OK | ui::Icon::Exclamation);
            else if (memberUpdatesRefused)
                ui.expectMessage(QStringLiteral("Claim Form 2 was saved and printed, and the claim is marked printed. "
                                                "Not written after the print: the member's sex, the patient's own and "
                                                "used PhilHealth numbers, the newborn hearing screening and the "
                                                "admitting diagnosis shown, as another window or workstation changed "
                                                "them while the form printed. Reopen the claim to see the changes."))
                    .withTitle(QStringLiteral("MESSAGE"))
                    .withStyle(ui::Buttons::OK | ui::Icon::Exclamation);
            const qsizetype shownBefore = ui.messages().size();
            w.cmdPrint_Click();
            ui.verify();
            navigator.whileOpen = {};
            held.reset();
            for (const QString &message : ui.messages().mid(shownBefore))
                EXPECT_FALSE(message.contains(QStringLiteral("nothing was saved"))) << message.toStdString();
            EXPECT_EQ(navigator.take().size(), 1u) << "printed";
            EXPECT_EQ(of(QStringLiteral("SELECT LastName FROM Medicare.tbMedPatient WHERE IDNum = ?"), key),
                      QVariant(QStringLiteral("MINE")))
                << "the print's save stands";
            EXPECT_EQ(of(QStringLiteral("SELECT COALESCE(isForm2Printed, 0) FROM Medicare.tbMedPatient WHERE IDNum = ?"),
                         key)
                          .toInt(),
                      m.meanwhile == Meanwhile::Held ? 0 : 1);
            EXPECT_EQ(value(sex).toString(), m.meanwhile == Meanwhile::Sex ? QStringLiteral("F") : QStringLiteral("M"));
            if (allCaseRates) {
                EXPECT_EQ(of(QStringLiteral("SELECT COALESCE(Used_PHICMemberNumber, '') FROM Patient_Data.tbPatient "
                                            "WHERE IDNum = ?"),
                             key)
                              .toString(),
                          m.meanwhile == Meanwhile::Street ? QStringLiteral("190501234567") : QString())
                    << "the member's updates after the print";
            }

            // Save, once the other workstation is done.
            const bool unseen = m.meanwhile == Meanwhile::Street || memberUpdatesRefused;
            if (unseen)
                expectRefusedAsChangedElsewhere(ui);
            w.txtPatInfo[2]->setText(QStringLiteral("MINE AGAIN"));
            w.cmdSave_Click();
            ui.verify();
            EXPECT_EQ(isOpen(column), unseen);
            EXPECT_EQ(of(QStringLiteral("SELECT LastName FROM Medicare.tbMedPatient WHERE IDNum = ?"), key).toString(),
                      unseen ? QStringLiteral("MINE") : QStringLiteral("MINE AGAIN"));
            EXPECT_EQ(value(sex).toString(), m.meanwhile == Meanwhile::Sex ? QStringLiteral("F") : QStringLiteral("M"));
            ui::unloadAll();
        }
    }
}

// Two workstations on one saved claim, this one's entry window open with a
// footer typed. The other's plain Save (the claim as it shows, by another
// clerk), which writes only the claim form's record of its saves, refuses
// nothing here: this Save goes through. The other's save of a column this
// window writes refuses it, in words naming that save, and every Save while
// that stands; put back as this window read it, the next Save goes through.
TEST_P(EntryMark, AnotherWorkstationsPlainSaveRefusesNoSaveAndItsChangeOfAWrittenColumnDoes)
{
    db().execute(QStringLiteral("INSERT INTO Password.tbpasswordmain (EmployeeId, LastName, FirstName, MiddleName) "
                                "VALUES ('E009', 'DIZON', 'ROSA', 'MATA')"));
    OtherWorkstation other(fresh(), QStringLiteral("E009"));
    const QString footer = QStringLiteral("SELECT FooterRemarks FROM Medicare.tbMedPatient WHERE IDNum = ?");
    const QString lastName = QStringLiteral("SELECT LastName FROM Medicare.tbMedPatient WHERE IDNum = ?");
    int n = 0;
    for (const Column column : {Column::AllCaseRates, Column::NewSchedule, Column::OldSchedule})
        for (const bool changed : {false, true}) {
            SCOPED_TRACE(QStringLiteral("%1; %2")
                             .arg(QLatin1String(columnName(column)),
                                  changed ? QStringLiteral("the last name changed elsewhere")
                                          : QStringLiteral("a plain save elsewhere"))
                             .toStdString());
            const entry::EntryWindow kind = column == Column::AllCaseRates ? entry::EntryWindow::AllCaseRates
                                            : column == Column::NewSchedule ? entry::EntryWindow::NewSchedule
                                                                            : entry::EntryWindow::OldSchedule;
            const QString key = QString::number(2001 + n++);
            admitted(key);
            // Saved before, twice: the old schedule's second save stores its
            // grids' blank rows as every later save does.
            for (int before = 1; before <= 2; ++before) {
                ClaimEntryWindow &first = open(column, key);
                first.cmdSave_Click();
                ui.verify();
                ASSERT_FALSE(isOpen(column)) << "saved before";
            }
            ClaimEntryWindow &w = open(column, key);
            const entry::EntryForm shown = w.readForm();
            const QString stored = shown.claim.txtPatInfo[2];
            // The other workstation's window, opened on the claim showing the
            // last name `was`, saved with `saved`.
            const auto otherSaves = [&](const QString &was, const QString &saved) {
                entry::EntryForm opened = shown;
                opened.claim.txtPatInfo[2] = was;
                entry::EntryForm f = shown;
                f.claim.txtPatInfo[2] = saved;
                savedAtAnotherWindow(other.db(), kind, key, opened, f, QStringLiteral("E009"));
            };
            named<QLineEdit>(w, QStringLiteral("txtFooter"))->setText(QStringLiteral("MINE"));
            otherSaves(stored, changed ? QStringLiteral("THEIRS") : stored);
            if (changed) {
                const QString refusal =
                    QStringLiteral("This claim was saved by ROSA M. DIZON on %1 after you opened it. Reopen the claim "
                                   "to see the changes; nothing was saved.")
                        .arg(fmt::formatDate(of(QStringLiteral("SELECT FormSavedDate FROM Medicare.tbMedPatient "
                                                               "WHERE IDNum = ?"),
                                                key)
                                                 .toDateTime(),
                                             QStringLiteral("mm/dd/yyyy hh:nn AM/PM")));
                for (int attempt = 1; attempt <= 2; ++attempt) {
                    ui.expectMessage(refusal)
                        .withTitle(QStringLiteral("MESSAGE"))
                        .withStyle(ui::Buttons::OK | ui::Icon::Exclamation);
                    w.cmdSave_Click();
                    ui.verify();
                    EXPECT_TRUE(isOpen(column)) << "refused, attempt " << attempt;
                    EXPECT_NE(of(footer, key).toString(), QStringLiteral("MINE")) << "nothing written";
                    EXPECT_EQ(of(lastName, key).toString(), QStringLiteral("THEIRS"));
                }
                otherSaves(QStringLiteral("THEIRS"), stored);
            }
            w.cmdSave_Click();
            ui.verify();
            EXPECT_FALSE(isOpen(column)) << "saved";
            EXPECT_EQ(of(footer, key).toString(), QStringLiteral("MINE"));
            EXPECT_EQ(of(lastName, key).toString(), stored);
            ui::unloadAll();
        }
}

CLAIMSDESK_ON_BOTH_ENGINES(EntryMark);

} // namespace
