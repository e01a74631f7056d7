// A member's number as Claim Form 1 and the entry windows' member tab read
// it, on both engines: a blank typed or pasted around it still names that
// member, whose row no save then writes from what another member's window
// showed; a number typed without its look-up is looked up by Claim Form 1's
// save, which then shows the member stored and saves nothing; and a member
// looked up shows his own stored type, which a plain save keeps. A
// relationship never empties a member's record, and no save stores one
// without his names; an employer's change elsewhere refuses only a save
// that writes him.
#include "common/Globals.h"
#include "entry/Form1Entry.h"
#include "entry/ui/DirectFiling.h"
#include "entry/ui/EntryACR.h"
#include "entry/ui/Form1Entry.h"
#include "tests/entry/EntryWindowFixture.h"
#include "tests/entry/Form1Fixture.h"
#include "tests/support/Clerk.h"
#include "tests/support/RowTexts.h"
#include "tests/support/SavedElsewhere.h"
#include "tests/support/StoredRows.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QPushButton>
#include <QRadioButton>
#include <array>
#include <optional>

using namespace cd;
using namespace cd::test;

namespace {

const QString kNumber = QStringLiteral("121004318146");

// A stored member of no membership type, whom no window shows as it opens.
void storeReyes(const cd::test::FixtureDb &db)
{
    db.execute(QStringLiteral("DELETE FROM Medicare.tbMedMember WHERE MemberNumber = ?"), {kNumber});
    db.execute(QStringLiteral("INSERT INTO Medicare.tbMedMember (MemberNumber, MemberType, LastName, FirstName, "
                              "MiddleName, BirthDate, MemberSex, HouseStreet, Barangay, ZipCode, Province, EmployerNum) "
                              "VALUES (?, NULL, 'REYES', 'ANA', 'CRUZ', '1988-11-20 00:00:00', 'F', '9 LUNA', "
                              "'MAMBALING', '6000', 'CEBU', NULL)"),
               {kNumber});
}

QStringList memberRow(db::Database &db, const QString &number)
{
    return rowTexts(db, QStringLiteral("SELECT MemberType, LastName, FirstName, MiddleName, BirthDate, MemberSex, "
                                       "HouseStreet, Barangay, ZipCode, Province, EmployerNum FROM Medicare.tbMedMember "
                                       "WHERE MemberNumber = ?"),
                    {number});
}

// What Claim Form 1's save says where the number typed is REYES's.
const QString kReyesShown = QStringLiteral(
    "PhilHealth number 121004318146 belongs to REYES, ANA CRUZ, a member on file. The form now shows that member's "
    "record as it is stored, in place of what it showed. Check it, make your changes again and click Save; nothing "
    "was saved.");

ScriptedUi::Expectation &expectReyesShown(ScriptedUi &ui)
{
    return ui.expectMessage(kReyesShown)
        .withStyle(ui::Buttons::OK | ui::Icon::Exclamation)
        .withTitle(QStringLiteral("MESSAGE"));
}

// ---------------------------------------------------------------------------
// Every window that saves a member, the number with a blank around it.

enum class Window { ClaimForm1, AllCaseRates, NewSchedule, OldSchedule, DirectFiling };

const char *windowName(Window w)
{
    switch (w) {
    case Window::ClaimForm1: return "Claim Form 1";
    case Window::AllCaseRates: return "All Case Rates";
    case Window::NewSchedule: return "New schedule";
    case Window::OldSchedule: return "old schedule";
    case Window::DirectFiling: return "direct filing";
    }
    return "";
}

class MemberNumberWindows : public EntryWindow {
protected:
    void SetUp() override
    {
        EntryWindow::SetUp();
        Globals &g = globals();
        g.isAllowUserVerification = false;
        g.gUserValidated = true;
        db().execute(QStringLiteral("INSERT INTO Patient_Data.tbZipCode (ZipCode, Town, Province) VALUES "
                                    "('6000', 'CEBU CITY', 'CEBU'), ('4030', 'LOS BANOS', 'LAGUNA')"));
        db().execute(QStringLiteral("INSERT INTO Medicare.tbMedEmployer (EmployerNum, EmployerName, EmployerAddress) "
                                    "VALUES ('E-77', 'RICE MILL INC.', 'BAY, LAGUNA')"));
    }

    // An admission whose member, the patient himself, is shown as the
    // window opens: of another type, name, birth date, sex, address and
    // employer than REYES, all of which a save of his boxes would write.
    void admitted(const QString &key, bool form1)
    {
        admission(key);
        db().execute(QStringLiteral("UPDATE Medicare.tbMedMember SET MemberType = '2', MiddleName = 'SANTOS', "
                                    "BirthDate = '1975-02-03 00:00:00', HouseStreet = '5 MABINI', Barangay = 'LAHUG', "
                                    "ZipCode = '4030', Province = 'LAGUNA', EmployerNum = 'E-77' "
                                    "WHERE MemberNumber = '190501234567'"));
        if (!form1)
            return;
        db().execute(QStringLiteral("INSERT INTO Medicare.tbMedForm1 (IDNum, MemberNumber, employernum, Form1User, "
                                    "Form1date) VALUES (?, '190501234567', 'E-77', 'E001', '2024-03-02 10:00:00')"),
                     {key});
        db().execute(QStringLiteral("INSERT INTO Medicare.tbMedRelationship (IDNum, MemberNumber, Relationship) "
                                    "VALUES (?, '190501234567', '')"),
                     {key});
    }

    QWidget &open(Window w, const QString &key)
    {
        switch (w) {
        case Window::ClaimForm1: {
            globals().gForm1Key = key;
            globals().gForm1IdNum = key;
            openForm1Entry(false);
            auto &form = ui::instance<frmForm1Entry>();
            EXPECT_TRUE(QTest::qWaitForWindowExposed(&form));
            form.activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(&form));
            return form;
        }
        case Window::AllCaseRates: return shown<frmEntryACR>(key);
        case Window::NewSchedule: return shown<frmEntry>(key);
        case Window::OldSchedule: return shown<frmOldEntry>(key);
        case Window::DirectFiling: break;
        }
        return shown<frmDirect>(key);
    }
    static QLineEdit *numberBox(Window w, QWidget &window)
    {
        return w == Window::ClaimForm1 ? static_cast<frmForm1Entry &>(window).txtMemNumber
                                       : static_cast<ClaimEntryWindow &>(window).txtMemNumber;
    }
    static QLineEdit *lastNameBox(Window w, QWidget &window)
    {
        return w == Window::ClaimForm1 ? static_cast<frmForm1Entry &>(window).txtMember[12]
                                       : static_cast<ClaimEntryWindow &>(window).txtMember[0];
    }
    static QLineEdit *firstNameBox(Window w, QWidget &window)
    {
        return w == Window::ClaimForm1 ? static_cast<frmForm1Entry &>(window).txtMember[5]
                                       : static_cast<ClaimEntryWindow &>(window).txtMember[7];
    }
    static QLineEdit *streetBox(Window w, QWidget &window)
    {
        return w == Window::ClaimForm1 ? static_cast<frmForm1Entry &>(window).txtMember[11]
                                       : static_cast<ClaimEntryWindow &>(window).txtMember[1];
    }
    // The employer's number, name and address.
    static std::array<QLineEdit *, 3> employerBoxes(Window w, QWidget &window)
    {
        if (w == Window::ClaimForm1) {
            auto &form = static_cast<frmForm1Entry &>(window);
            return {form.txtEmplrNumber, form.txtMember[14], form.txtMember[13]};
        }
        auto &entry = static_cast<ClaimEntryWindow &>(window);
        return {entry.txtEmplrNumber, entry.txtMember[5], entry.txtMember[6]};
    }
    // The relationship option: 0 "Self", 1 "Spouse", 2 "Child", 3 "Parent".
    static QRadioButton *relationshipOption(Window w, QWidget &window, int option)
    {
        const auto i = static_cast<size_t>(option);
        return w == Window::ClaimForm1 ? static_cast<frmForm1Entry &>(window).optRelative[i]
                                       : static_cast<ClaimEntryWindow &>(window).optRel[i];
    }
    static void clickSave(Window w, QWidget &window)
    {
        QTest::mouseClick(child<QPushButton>(&window, w == Window::ClaimForm1 ? QStringLiteral("cmdCheckMDR")
                                                                                : QStringLiteral("cmdSave")),
                          Qt::LeftButton);
    }
    static bool isOpen(Window w)
    {
        switch (w) {
        case Window::ClaimForm1: return ui::isInstantiated<frmForm1Entry>() && ui::instance<frmForm1Entry>().isVisible();
        case Window::AllCaseRates: return ui::isInstantiated<frmEntryACR>();
        case Window::NewSchedule: return ui::isInstantiated<frmEntry>();
        case Window::OldSchedule: return ui::isInstantiated<frmOldEntry>();
        case Window::DirectFiling: break;
        }
        return ui::isInstantiated<frmDirect>();
    }
    // The member number the claim names once saved.
    QString savedMember(Window w, const QString &key)
    {
        return db().scalar(w == Window::ClaimForm1
                               ? QStringLiteral("SELECT MemberNumber FROM Medicare.tbMedForm1 WHERE IDNum = ?")
                               : QStringLiteral("SELECT MemberNumber FROM Medicare.tbMedPatient WHERE IDNum = ?"),
                           {key})
            .toString();
    }
};

// The clerk puts REYES's number into the box of a window showing another
// member, a blank before it (pasted) or after it (typed: the box drops
// it), with Enter or without, and saves. However it came, the number is
// REYES's: the window shows him as stored and his row stays as stored; the
// member shown before keeps his; and the claim names REYES by his number,
// without the blank. The save of a number not looked up (in an entry
// window, the click on Save that leaves the box) shows him first and saves
// nothing, and the clerk's next Save goes through.
TEST_P(MemberNumberWindows, ANumberWithABlankAroundItIsThatMembersInEveryWindow)
{
    const struct {
        const char *what;
        bool pasted; // else typed key by key
        const char *text;
    } numbers[] = {
        {"a blank before it, pasted", true, " 121004318146"},
        {"a blank after it, typed", false, "121004318146 "},
    };
    int n = 0;
    for (const Window window : {Window::ClaimForm1, Window::AllCaseRates, Window::NewSchedule, Window::OldSchedule,
                                Window::DirectFiling}) {
        for (const auto &number : numbers) {
            for (const bool withEnter : {true, false}) {
                SCOPED_TRACE(QStringLiteral("%1; %2; %3")
                                 .arg(QLatin1String(windowName(window)), QLatin1String(number.what),
                                      withEnter ? QStringLiteral("Enter") : QStringLiteral("no Enter"))
                                 .toStdString());
                const QString key = QString::number(1001 + n++);
                admitted(key, window == Window::ClaimForm1);
                storeReyes(db());
                const QStringList reyes = memberRow(db(), kNumber);
                const QStringList shownBefore = memberRow(db(), QStringLiteral("190501234567"));
                QWidget &w = open(window, key);
                QLineEdit *box = numberBox(window, w);
                ASSERT_EQ(box->text(), QStringLiteral("190501234567"));
                box->setFocus();
                box->clear();
                if (number.pasted)
                    box->insert(QString::fromLatin1(number.text));
                else
                    QTest::keyClicks(box, QString::fromLatin1(number.text));
                if (withEnter) {
                    enter(box);
                    EXPECT_EQ(lastNameBox(window, w)->text(), QStringLiteral("REYES")) << "shown as stored";
                }
                if (withEnter && window == Window::ClaimForm1) {
                    EXPECT_EQ(static_cast<frmForm1Entry &>(w).cmbType->currentText(), QString())
                        << "his own type, none";
                }
                if (!withEnter) {
                    // Not looked up: the save shows him and writes nothing.
                    const StoredRows before = storedRows(db());
                    // The message says the form shows him: it does, as the
                    // clerk reads it, not only once it is answered.
                    QStringList shownMeanwhile;
                    expectReyesShown(ui).whenShown([&] {
                        shownMeanwhile << lastNameBox(window, w)->text() << firstNameBox(window, w)->text();
                    });
                    clickSave(window, w);
                    ui.verify();
                    EXPECT_EQ(shownMeanwhile, (QStringList{"REYES", "ANA"}));
                    if (!isOpen(window)) {
                        ADD_FAILURE() << "saved without showing the member first";
                        ui::unloadAll();
                        continue;
                    }
                    EXPECT_EQ(storedChanges(before, storedRows(db())), QStringList()) << "nothing written";
                    EXPECT_EQ(lastNameBox(window, w)->text(), QStringLiteral("REYES"));
                    if (window == Window::ClaimForm1) {
                        EXPECT_EQ(static_cast<frmForm1Entry &>(w).cmbType->currentText(), QString());
                    }
                }
                clickSave(window, w);
                ui.verify();
                EXPECT_FALSE(isOpen(window)) << "saved";
                EXPECT_EQ(savedMember(window, key), kNumber);
                EXPECT_EQ(memberRow(db(), kNumber), reyes) << "the member of the number as stored";
                EXPECT_EQ(memberRow(db(), QStringLiteral("190501234567")), shownBefore)
                    << "the member shown before as stored";
                const QString used =
                    db().scalar(QStringLiteral("SELECT Used_PHICMemberNumber FROM Patient_Data.tbPatient WHERE IDNum = ?"),
                                {key})
                        .toString();
                EXPECT_EQ(used, used.trimmed()) << "the number used stored without a blank";
                ui::unloadAll();
            }
        }
    }
}

// In an entry window the clerk pastes REYES's number with a blank before
// it and leaves the box, which looks him up and shows his number without
// the blank; he types a first name over REYES's, passes through the number
// box again and saves. The number shown is the one looked up: leaving the
// box does not look him up again over the clerk's typing, and the save
// writes the name typed.
TEST_P(MemberNumberWindows, AMemberLookedUpWithABlankIsNotLookedUpAgainOverTheClerksTyping)
{
    int n = 0;
    for (const Window window : {Window::AllCaseRates, Window::NewSchedule, Window::OldSchedule, Window::DirectFiling}) {
        SCOPED_TRACE(windowName(window));
        const QString key = QString::number(1001 + n++);
        admitted(key, false);
        storeReyes(db());
        auto &w = static_cast<ClaimEntryWindow &>(open(window, key));
        QLineEdit *firstName = w.txtMember[7];
        w.txtMemNumber->setFocus();
        w.txtMemNumber->clear();
        w.txtMemNumber->insert(QStringLiteral(" 121004318146"));
        firstName->setFocus();
        ASSERT_EQ(w.txtMemNumber->text(), kNumber);
        ASSERT_EQ(firstName->text(), QStringLiteral("ANA"));
        firstName->setText(QStringLiteral("ANNA"));
        w.txtMemNumber->setFocus();
        firstName->setFocus();
        EXPECT_EQ(firstName->text(), QStringLiteral("ANNA")) << "not looked up again";
        clickSave(window, w);
        ui.verify();
        EXPECT_FALSE(isOpen(window)) << "saved";
        EXPECT_EQ(db().scalar(QStringLiteral("SELECT FirstName FROM Medicare.tbMedMember WHERE MemberNumber = ?"),
                              {kNumber})
                      .toString(),
                  QStringLiteral("ANNA"));
        ui::unloadAll();
    }
}

// In an entry window showing the patient's member, a number is put into
// the box without its look-up (set by code: the box's check on leaving, which
// looks it up before a click reaches Save, never runs), and Save runs as the
// window runs it. REYES's number is looked up there: the window shows him
// as stored, another workstation's change of his street included, says so
// and writes nothing; the next Save names him, his row as stored. A number
// of no stored member is a new member with what the boxes show, saved at
// once. The member shown before keeps his row either way.
TEST_P(MemberNumberWindows, SaveLooksUpANumberTheBoxesDoNotShow)
{
    OtherWorkstation other(fresh());
    int n = 0;
    for (const Window window : {Window::AllCaseRates, Window::NewSchedule, Window::OldSchedule, Window::DirectFiling}) {
        for (const bool stored : {true, false}) {
            SCOPED_TRACE(QStringLiteral("%1; %2")
                             .arg(QLatin1String(windowName(window)),
                                  stored ? QStringLiteral("a stored member's number")
                                         : QStringLiteral("a number of no member"))
                             .toStdString());
            const QString key = QString::number(1001 + n++);
            admitted(key, false);
            storeReyes(db());
            // A new number each time: the one saved before is on file now.
            const QString number = stored ? kNumber : QStringLiteral("1210099999%1").arg(n, 2, 10, QLatin1Char('0'));
            const QStringList shownBefore = memberRow(db(), QStringLiteral("190501234567"));
            auto &w = static_cast<ClaimEntryWindow &>(open(window, key));
            w.txtMemNumber->setText(number);
            // Another workstation changes REYES's street meanwhile.
            other.save(QStringLiteral("UPDATE Medicare.tbMedMember SET HouseStreet = '12 RIZAL' WHERE MemberNumber = ?"),
                       {kNumber});
            const QStringList reyes = memberRow(db(), kNumber);
            if (stored) {
                const StoredRows before = storedRows(db());
                ui.expectMessage(entry::memberOnFileShown(kNumber, QStringLiteral("REYES, ANA CRUZ")))
                    .withStyle(ui::Buttons::OK | ui::Icon::Exclamation)
                    .withTitle(QStringLiteral("MESSAGE"));
                w.cmdSave_Click();
                ui.verify();
                ASSERT_TRUE(isOpen(window)) << "not saved";
                EXPECT_EQ(storedChanges(before, storedRows(db())), QStringList()) << "nothing written";
                EXPECT_EQ(w.txtMember[0]->text(), QStringLiteral("REYES")) << "shown as stored";
                EXPECT_EQ(w.txtMember[1]->text(), QStringLiteral("12 RIZAL"));
            }
            w.cmdSave_Click();
            ui.verify();
            EXPECT_FALSE(isOpen(window)) << "saved";
            EXPECT_EQ(savedMember(window, key), number);
            EXPECT_EQ(memberRow(db(), kNumber), reyes) << "REYES as stored";
            EXPECT_EQ(memberRow(db(), QStringLiteral("190501234567")), shownBefore)
                << "the member shown before as stored";
            if (!stored) {
                EXPECT_EQ(db().scalar(QStringLiteral("SELECT LastName FROM Medicare.tbMedMember WHERE MemberNumber = ?"),
                                      {number})
                              .toString(),
                          QStringLiteral("DELA CRUZ"))
                    << "a new member with what the boxes show";
            }
            ui::unloadAll();
        }
    }
}

// The member a save writes is the one the window shows, measured as it
// showed him, however the number box came by its number. The clerk puts a
// wrong number into the box (a slip, or a blank inside, which no save
// takes), looks up another employer (with Enter, or, in Claim Form 1,
// typed alone, which looks him up), and puts the member's number back. An
// entry window's box takes the numbers by code, as a drop puts them there:
// its check on leaving never looks them up. Another workstation then
// stores that member's street or employer number. Every window's Save is
// refused in words and writes nothing, as it is without the wrong number,
// and the other's change stays.
TEST_P(MemberNumberWindows, ANumberPutBackAfterAnEmployersLookUpIsStillTheMemberMeasured)
{
    db().execute(QStringLiteral("INSERT INTO Medicare.tbMedEmployer (EmployerNum, EmployerName, EmployerAddress) "
                                "VALUES ('E-88', 'CORN MILL INC.', 'CALAUAN, LAGUNA')"));
    OtherWorkstation other(fresh());
    const QString member = QStringLiteral("190501234567");
    const struct {
        const char *what;
        const char *number;
    } wrongNumbers[] = {{"a slip", "190501234568"}, {"a blank inside", "1905 01234567"}};
    const struct {
        const char *what;
        QString change, theirs; // by the member's number; what it reads after
    } changes[] = {
        {"his street", QStringLiteral("UPDATE Medicare.tbMedMember SET HouseStreet = '12 RIZAL' WHERE MemberNumber = ?"),
         QStringLiteral("12 RIZAL|E-77")},
        {"his employer", QStringLiteral("UPDATE Medicare.tbMedMember SET EmployerNum = 'E-99' WHERE MemberNumber = ?"),
         QStringLiteral("5 MABINI|E-99")},
    };
    const QString stored =
        QStringLiteral("SELECT HouseStreet || '|' || EmployerNum FROM Medicare.tbMedMember WHERE MemberNumber = ?");
    int n = 0;
    for (const Window window : {Window::ClaimForm1, Window::AllCaseRates, Window::NewSchedule, Window::OldSchedule,
                                Window::DirectFiling}) {
        const bool form1 = window == Window::ClaimForm1;
        for (const auto &wrong : wrongNumbers) {
            for (const bool withEnter : {true, false}) {
                for (const auto &change : changes) {
                    SCOPED_TRACE(QStringLiteral("%1; %2; the employer %3; %4 stored elsewhere")
                                     .arg(QLatin1String(windowName(window)), QLatin1String(wrong.what),
                                          withEnter ? QStringLiteral("entered") : QStringLiteral("typed alone"),
                                          QLatin1String(change.what))
                                     .toStdString());
                    const QString key = QString::number(1001 + n++);
                    admitted(key, form1);
                    db().execute(QStringLiteral("UPDATE Medicare.tbMedMember SET HouseStreet = '5 MABINI', "
                                                "EmployerNum = 'E-77' WHERE MemberNumber = ?"),
                                 {member});
                    QWidget &w = open(window, key);
                    QLineEdit *box = numberBox(window, w);
                    QLineEdit *employer = form1 ? static_cast<frmForm1Entry &>(w).txtEmplrNumber
                                                : static_cast<ClaimEntryWindow &>(w).txtEmplrNumber;
                    ASSERT_EQ(box->text(), member);
                    // Claim Form 1's box is typed into (a blank inside
                    // pasted, as the box drops one typed).
                    const auto putInBox = [&](const QString &number) {
                        if (!form1) {
                            box->setText(number);
                            return;
                        }
                        box->setFocus();
                        box->selectAll();
                        if (number.contains(u' '))
                            box->insert(number);
                        else
                            QTest::keyClicks(box, number);
                    };
                    putInBox(QString::fromLatin1(wrong.number));
                    employer->setFocus();
                    employer->selectAll();
                    QTest::keyClicks(employer, QStringLiteral("E-88"));
                    if (withEnter)
                        enter(employer);
                    putInBox(member);
                    other.save(change.change, {member});
                    const StoredRows before = storedRows(db());
                    expectRefusedAsChangedElsewhere(ui);
                    clickSave(window, w);
                    ui.verify();
                    EXPECT_TRUE(isOpen(window)) << "refused";
                    EXPECT_EQ(storedChanges(before, storedRows(db())), QStringList()) << "nothing written";
                    EXPECT_EQ(db().scalar(stored, {member}).toString(), change.theirs) << "the other's change stays";
                    ui::unloadAll();
                }
            }
        }
    }
}

// However the boxes came by their numbers, a save writes a member or an
// employer only where the window's mark holds him as shown, one rule for
// Claim Form 1 and the entry windows (entry::saveLooksUpMember and
// saveLooksUpEmployer). Where the mark does not hold the member the boxes
// show, the save looks him up as it does a number typed without its
// look-up: a stored member is shown as stored and the save stops in words,
// the mark holding him from then on; a number of no stored member goes on
// as a new member, noted. An employer whose name the clerk changed, the
// mark not holding him, is shown as stored likewise; one whose details the
// save does not write lets it go on. A mark that holds them lets it go on.
TEST_P(MemberNumberWindows, ASaveLooksUpAMemberOrEmployerItsMarkDoesNotHold)
{
    using entry::Refusal;
    const QString juan = QStringLiteral("190501234567");
    const QString nobody = QStringLiteral("121009999999");
    admitted(QStringLiteral("1001"), false);
    auto &w = static_cast<ClaimEntryWindow &>(open(Window::AllCaseRates, QStringLiteral("1001")));
    const entry::EntryForm opened = w.readForm();
    ASSERT_EQ(opened.claim.memberShown, juan);
    ASSERT_EQ(opened.claim.txtEmplrNumber, QStringLiteral("E-77"));
    ui::unloadAll();
    const entry::EntryRules &rules = entry::entryRules(entry::EntryWindow::AllCaseRates);
    enum class Noted { MemberAndEmployer, MemberAlone, Nothing };
    const Refusal memberShown{entry::memberOnFileShown(juan, QStringLiteral("DELA CRUZ, JUAN SANTOS")),
                              QStringLiteral("MESSAGE"), false, {}, QStringLiteral("txtMember(0)"), true};
    const Refusal employerShown{entry::employerOnFileShown(QStringLiteral("E-77"), QStringLiteral("RICE MILL INC.")),
                                QStringLiteral("MESSAGE"), false, {}, QStringLiteral("txtMember(5)"), true};
    const struct {
        const char *what;
        Noted noted;
        QString member;       // the number in the box, the member the boxes show
        const char *employer; // the name typed (none: as shown)
        std::optional<Refusal> stop;
        const char *lastName, *employerName; // shown after
    } cases[] = {
        {"the member and his employer noted", Noted::MemberAndEmployer, juan, "RICE MILL CORP.", std::nullopt,
         "TYPED", "RICE MILL CORP."},
        {"nothing of the member noted", Noted::Nothing, juan, nullptr, memberShown, "DELA CRUZ", "RICE MILL INC."},
        {"a new member, nothing of him noted", Noted::Nothing, nobody, nullptr, std::nullopt, "TYPED",
         "RICE MILL INC."},
        {"nothing of the employer noted, his name changed", Noted::MemberAlone, juan, "RICE MILL CORP.", employerShown,
         "TYPED", "RICE MILL INC."},
        {"nothing of the employer noted, his details as shown", Noted::MemberAlone, juan, nullptr, std::nullopt,
         "TYPED", "RICE MILL INC."},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        RecordMark mark = RecordMark::ofClaim(QStringLiteral("1001"));
        const entry::MemberNotes notes = entry::memberNotes(mark, globals().db(), rules);
        if (c.noted == Noted::MemberAndEmployer)
            notes.member(c.member);
        if (c.noted == Noted::MemberAlone) {
            mark.note(globals().db(), entry::memberPart(c.member, notes.memberSex));
            mark.note(globals().db(), entry::memberTypePart(c.member));
        }
        entry::EntryForm f = opened;
        f.claim.txtMemNumber = f.claim.memberShown = c.member;
        f.claim.txtMember[0] = QStringLiteral("TYPED");
        if (c.employer)
            f.claim.txtMember[5] = QString::fromLatin1(c.employer);
        const std::optional<Refusal> stop =
            entry::memberAtSave(globals().db(), f, *globals().gClaim, *globals().gZipCode, &notes);
        EXPECT_EQ(stop, c.stop);
        EXPECT_EQ(f.claim.txtMember[0], QString::fromLatin1(c.lastName));
        EXPECT_EQ(f.claim.txtMember[5], QString::fromLatin1(c.employerName));
        EXPECT_TRUE(notes.holdsMember(c.member)) << "measured from then on";
        if (c.stop == employerShown) {
            EXPECT_TRUE(notes.holdsEmployer(QStringLiteral("E-77"))) << "measured from then on";
        }
    }
}

// A member number with a blank inside names no member. Pasted, the box
// leaves the blank out as its keys do; set in the box otherwise, Claim
// Form 1 and every entry window refuse it in the same words, at any age,
// and write nothing.
TEST_P(MemberNumberWindows, ANumberWithABlankInsideIsRefusedInEveryWindow)
{
    int n = 0;
    for (const Window window : {Window::ClaimForm1, Window::AllCaseRates, Window::NewSchedule, Window::OldSchedule,
                                Window::DirectFiling}) {
        for (const char *pasted : {"1210 04318146", "121004\t318146", "12100431814 6"}) {
            const QString text = QString::fromLatin1(pasted);
            SCOPED_TRACE(QStringLiteral("%1; \"%2\"").arg(QLatin1String(windowName(window)), text).toStdString());
            const QString key = QString::number(1001 + n++);
            admitted(key, window == Window::ClaimForm1);
            storeReyes(db());
            // A patient of 74, whose number Claim Form 1 measures by no length.
            db().execute(QStringLiteral("UPDATE Patient_Data.tbMaster SET BirthDate = '1950-01-01 00:00:00'"));
            QWidget &w = open(window, key);
            if (window == Window::ClaimForm1) {
                ASSERT_EQ(static_cast<frmForm1Entry &>(w).txtAge->text(), QStringLiteral("74"));
            }
            QLineEdit *box = numberBox(window, w);
            box->setFocus();
            box->clear();
            box->insert(text);
            EXPECT_EQ(box->text(), QStringLiteral("121004318146")) << "pasted";
            box->setText(text);
            const StoredRows before = storedRows(db());
            ui.expectMessage(QStringLiteral("Invalid PHIC Number!")).withStyle(ui::Buttons::OK);
            clickSave(window, w);
            ui.verify();
            EXPECT_TRUE(isOpen(window)) << "refused";
            EXPECT_EQ(storedChanges(before, storedRows(db())), QStringList()) << "nothing written";
            ui::unloadAll();
        }
    }
}

// A dependant's relationship ("Child") empties the member's boxes only while
// the member number box is empty, as Claim Form 1's rule has it: with a
// number in it the boxes are that member's and stay, whether the clerk
// clicks the option or the focus arrives on it already chosen (tabbing
// through the claim), and Save writes the member as stored. Without a
// number the All Case Rates window empties them on either, Claim Form 1 on
// the click alone (the focus does nothing there), and the other entry
// windows leave them to the clerk.
TEST_P(MemberNumberWindows, ARelationshipEmptiesTheMembersBoxesOnlyWhileNoNumberIsShown)
{
    const QString member = QStringLiteral("190501234567");
    enum class Way { Click, Focus };
    int n = 0;
    for (const Window window : {Window::ClaimForm1, Window::AllCaseRates, Window::NewSchedule, Window::OldSchedule,
                                Window::DirectFiling}) {
        for (const Way way : {Way::Click, Way::Focus}) {
            for (const bool withNumber : {true, false}) {
                SCOPED_TRACE(QStringLiteral("%1; %2; %3")
                                 .arg(QLatin1String(windowName(window)),
                                      way == Way::Click ? QStringLiteral("clicked") : QStringLiteral("focus arriving"),
                                      withNumber ? QStringLiteral("a member number") : QStringLiteral("no number"))
                                 .toStdString());
                const QString key = QString::number(1001 + n++);
                admitted(key, window == Window::ClaimForm1);
                // No relationship of an earlier claim of the patient's: the
                // option is chosen here.
                db().execute(QStringLiteral("DELETE FROM Medicare.tbMedRelationship WHERE IDNum <> ?"), {key});
                const QStringList stored = memberRow(db(), member);
                QWidget &w = open(window, key);
                QLineEdit *lastName = lastNameBox(window, w);
                QLineEdit *firstName = firstNameBox(window, w);
                ASSERT_EQ(lastName->text(), QStringLiteral("DELA CRUZ"));
                ASSERT_EQ(streetBox(window, w)->text(), QStringLiteral("5 MABINI"));
                if (!withNumber)
                    numberBox(window, w)->clear();
                QRadioButton *child = relationshipOption(window, w, 2);
                if (way == Way::Click) {
                    child->click();
                } else {
                    // Chosen before, the boxes typed again since, then
                    // tabbed onto.
                    child->setChecked(true);
                    lastName->setText(QStringLiteral("DELA CRUZ"));
                    firstName->setText(QStringLiteral("JUAN"));
                    streetBox(window, w)->setText(QStringLiteral("5 MABINI"));
                    child->setFocus();
                    ASSERT_EQ(focused(), child);
                }
                const bool emptied = !withNumber && (window == Window::AllCaseRates ||
                                                     (window == Window::ClaimForm1 && way == Way::Click));
                EXPECT_EQ(lastName->text(), emptied ? QString() : QStringLiteral("DELA CRUZ"));
                EXPECT_EQ(firstName->text(), emptied ? QString() : QStringLiteral("JUAN"));
                EXPECT_EQ(streetBox(window, w)->text(), emptied ? QString() : QStringLiteral("5 MABINI"));
                if (withNumber) {
                    clickSave(window, w);
                    ui.verify();
                    EXPECT_FALSE(isOpen(window)) << "saved";
                    EXPECT_EQ(memberRow(db(), member), stored) << "the member as stored";
                }
                ui::unloadAll();
            }
        }
    }
}

// No window stores a member without his last or first name. The clerk
// leaves a blank for the first name of the member shown, or looks up a
// number of no member and types his first name alone, and saves. Every
// window stops in words, keeps what the clerk typed, puts the focus in the
// empty box and writes nothing; with the name typed, the next Save goes
// through.
TEST_P(MemberNumberWindows, NoSaveStoresAMemberWithoutHisLastOrFirstName)
{
    const QString member = QStringLiteral("190501234567");
    const QString nobody = QStringLiteral("121009999999");
    int n = 0;
    for (const Window window : {Window::ClaimForm1, Window::AllCaseRates, Window::NewSchedule, Window::OldSchedule,
                                Window::DirectFiling}) {
        for (const bool stored : {true, false}) {
            SCOPED_TRACE(QStringLiteral("%1; %2")
                             .arg(QLatin1String(windowName(window)),
                                  stored ? QStringLiteral("the member shown") : QStringLiteral("a new member"))
                             .toStdString());
            const QString key = QString::number(1001 + n++);
            admitted(key, window == Window::ClaimForm1);
            db().execute(QStringLiteral("DELETE FROM Medicare.tbMedMember WHERE MemberNumber = ?"), {nobody});
            QWidget &w = open(window, key);
            QLineEdit *lastName = lastNameBox(window, w);
            QLineEdit *firstName = firstNameBox(window, w);
            if (!stored) {
                QLineEdit *box = numberBox(window, w);
                box->setFocus();
                box->clear();
                QTest::keyClicks(box, nobody);
                enter(box);
                lastName->clear();
                firstName->setText(QStringLiteral("ANA"));
            } else {
                firstName->setText(QStringLiteral(" "));
            }
            QLineEdit *empty = stored ? firstName : lastName;
            const StoredRows before = storedRows(db());
            ui.expectMessage(entry::kMemberNameNeeded)
                .withStyle(ui::Buttons::OK | ui::Icon::Information)
                .withTitle(QStringLiteral("MESSAGE"));
            clickSave(window, w);
            ui.verify();
            if (!isOpen(window)) {
                ADD_FAILURE() << "saved without a name";
                ui::unloadAll();
                continue;
            }
            EXPECT_EQ(storedChanges(before, storedRows(db())), QStringList()) << "nothing written";
            EXPECT_EQ(focused(), empty);
            EXPECT_EQ(firstName->text(), stored ? QStringLiteral(" ") : QStringLiteral("ANA")) << "as typed";
            EXPECT_EQ(lastName->text(), stored ? QStringLiteral("DELA CRUZ") : QString()) << "as typed";

            empty->setText(QStringLiteral("LITO"));
            clickSave(window, w);
            ui.verify();
            EXPECT_FALSE(isOpen(window)) << "saved";
            EXPECT_EQ(rowTexts(db(),
                               QStringLiteral("SELECT LastName, FirstName FROM Medicare.tbMedMember WHERE MemberNumber = ?"),
                               {stored ? member : nobody})
                          .join(u'|'),
                      stored ? QStringLiteral("DELA CRUZ|LITO") : QStringLiteral("LITO|ANA"));
            ui::unloadAll();
        }
    }
}

// A save is measured against the rows it writes: of an employer, only where
// it writes his details. The member's employer E-77 is shown; the clerk
// leaves his boxes as shown, or types another employer's number without
// Enter (the boxes then show that employer's stored name and address, as
// in every window), or changes E-77's name; another workstation then
// changes E-77's address or name. A save that writes nothing of E-77 goes
// through, the other's change kept; the one that writes his name is refused
// in words and writes nothing.
TEST_P(MemberNumberWindows, ASaveIsRefusedOverAnEmployersChangeOnlyWhereItWritesHim)
{
    db().execute(QStringLiteral("INSERT INTO Medicare.tbMedEmployer (EmployerNum, EmployerName, EmployerAddress) "
                                "VALUES ('E-88', 'CORN MILL INC.', 'CALAUAN, LAGUNA')"));
    OtherWorkstation other(fresh());
    const QString member = QStringLiteral("190501234567");
    enum class Clerk { LeavesHim, TypesAnotherNumber, ChangesHisName };
    const struct {
        const char *what;
        Clerk clerk;
        const char *employerSaved; // the member's employer once saved; nullptr: refused
    } cases[] = {
        {"his boxes left as shown", Clerk::LeavesHim, "E-77"},
        {"another employer's number typed without Enter", Clerk::TypesAnotherNumber, "E-88"},
        {"his name changed", Clerk::ChangesHisName, nullptr},
    };
    const struct {
        const char *what;
        QString change;
    } changes[] = {
        {"his address",
         QStringLiteral("UPDATE Medicare.tbMedEmployer SET EmployerAddress = 'LOS BANOS, LAGUNA' WHERE EmployerNum = 'E-77'")},
        {"his name",
         QStringLiteral("UPDATE Medicare.tbMedEmployer SET EmployerName = 'RICE MILL CORP.' WHERE EmployerNum = 'E-77'")},
    };
    const QString employerRow =
        QStringLiteral("SELECT EmployerName, EmployerAddress FROM Medicare.tbMedEmployer WHERE EmployerNum = ?");
    int n = 0;
    for (const Window window : {Window::ClaimForm1, Window::AllCaseRates, Window::NewSchedule, Window::OldSchedule,
                                Window::DirectFiling}) {
        for (const auto &c : cases) {
            for (const auto &change : changes) {
                SCOPED_TRACE(QStringLiteral("%1; %2; %3 changed elsewhere")
                                 .arg(QLatin1String(windowName(window)), QLatin1String(c.what),
                                      QLatin1String(change.what))
                                 .toStdString());
                const QString key = QString::number(1001 + n++);
                admitted(key, window == Window::ClaimForm1);
                db().execute(QStringLiteral("UPDATE Medicare.tbMedEmployer SET EmployerName = 'RICE MILL INC.', "
                                            "EmployerAddress = 'BAY, LAGUNA' WHERE EmployerNum = 'E-77'"));
                QWidget &w = open(window, key);
                const auto [number, name, address] = employerBoxes(window, w);
                ASSERT_EQ(number->text(), QStringLiteral("E-77"));
                ASSERT_EQ(name->text(), QStringLiteral("RICE MILL INC."));
                if (c.clerk == Clerk::TypesAnotherNumber) {
                    number->setFocus();
                    number->selectAll();
                    QTest::keyClicks(number, QStringLiteral("E-88"));
                    EXPECT_EQ(name->text(), QStringLiteral("CORN MILL INC.")) << "the employer typed, as stored";
                    EXPECT_EQ(address->text(), QStringLiteral("CALAUAN, LAGUNA"));
                }
                if (c.clerk == Clerk::ChangesHisName)
                    name->setText(QStringLiteral("RICE MILL COOP."));
                other.save(change.change);
                const QStringList theirs = rowTexts(db(), employerRow, {QStringLiteral("E-77")});
                const QStringList corn = rowTexts(db(), employerRow, {QStringLiteral("E-88")});
                const StoredRows before = storedRows(db());
                if (!c.employerSaved)
                    expectRefusedAsChangedElsewhere(ui);
                clickSave(window, w);
                ui.verify();
                EXPECT_EQ(isOpen(window), !c.employerSaved) << (c.employerSaved ? "saved" : "refused");
                if (!c.employerSaved) {
                    EXPECT_EQ(storedChanges(before, storedRows(db())), QStringList()) << "nothing written";
                } else {
                    EXPECT_EQ(db().scalar(QStringLiteral("SELECT EmployerNum FROM Medicare.tbMedMember WHERE "
                                                         "MemberNumber = ?"),
                                          {member})
                                  .toString(),
                              QString::fromLatin1(c.employerSaved));
                }
                EXPECT_EQ(rowTexts(db(), employerRow, {QStringLiteral("E-77")}), theirs) << "the other's change stays";
                EXPECT_EQ(rowTexts(db(), employerRow, {QStringLiteral("E-88")}), corn);
                ui::unloadAll();
            }
        }
    }
}

// Every way the five windows fill or empty the member's boxes, on a claim
// of the member's child: another relationship option clicked (a dependant's,
// or SELF, which would copy the patient), a number of no member entered,
// the member list, Enter on his number; each with his number in the box,
// or the box emptied first. Where the number box no longer holds his
// number, the clerk types it back without Enter, and saves. No save writes
// a field of the stored member that the clerk did not type (his barangay is
// empty, which SELF would fill): where the window's own filling or emptying
// took the boxes away from him as it read him, the save looks his number
// up, shows him as stored and stops in words, and the next Save goes
// through; where the boxes still show him, the Save goes through at once.
TEST_P(MemberNumberWindows, NoSaveWritesAFieldOfAStoredMemberThatTheClerkDidNotType)
{
    const QString member = QStringLiteral("190501234567");
    const QString nobody = QStringLiteral("121009999999");
    std::optional<QString> listed = member;
    globals().gMemberList->Picker = [&listed](const PickRequest &) { return listed; };
    enum class Way { Spouse, Parent, Self, NumberOfNoMember, MemberList, Enter };
    const struct {
        const char *what;
        Way way;
        bool stopsWithHisNumber; // the first Save shows him and stops
        bool stopsEmptied;
    } ways[] = {
        {"Spouse clicked", Way::Spouse, false, true},
        {"Parent clicked", Way::Parent, false, true},
        {"SELF clicked", Way::Self, false, true},
        {"a number of no member entered", Way::NumberOfNoMember, true, true},
        {"the member list", Way::MemberList, false, false},
        {"Enter on his number", Way::Enter, false, false},
    };
    int n = 0;
    for (const Window window : {Window::ClaimForm1, Window::AllCaseRates, Window::NewSchedule, Window::OldSchedule,
                                Window::DirectFiling}) {
        const bool form1 = window == Window::ClaimForm1;
        for (const auto &way : ways) {
            for (const bool emptied : {false, true}) {
                SCOPED_TRACE(QStringLiteral("%1; %2; %3")
                                 .arg(QLatin1String(windowName(window)), QLatin1String(way.what),
                                      emptied ? QStringLiteral("the number box emptied first")
                                              : QStringLiteral("his number in the box"))
                                 .toStdString());
                const QString key = QString::number(1001 + n++);
                admitted(key, form1);
                // The patient is the member's child; the member has no
                // barangay stored.
                db().execute(QStringLiteral("DELETE FROM Medicare.tbMedRelationship"));
                db().execute(QStringLiteral("INSERT INTO Medicare.tbMedRelationship (IDNum, MemberNumber, "
                                            "Relationship) VALUES (?, ?, 'C')"),
                             {key, member});
                db().execute(QStringLiteral("UPDATE Patient_Data.tbMaster SET FirstName = 'MARIA', MiddleName = "
                                            "'LIM', BirthDate = '2014-01-29 00:00:00', HouseStreet = '8 LUNA', "
                                            "Barangay = 'PARIAN', ZipCode = '6000', Province = 'CEBU' "
                                            "WHERE hospnum = 'H1'"));
                db().execute(QStringLiteral("UPDATE Medicare.tbMedMember SET LastName = 'DELA CRUZ', FirstName = "
                                            "'JUAN', MemberSex = 'M', Barangay = NULL WHERE MemberNumber = ?"),
                             {member});
                db().execute(QStringLiteral("DELETE FROM Medicare.tbMedMember WHERE MemberNumber = ?"), {nobody});
                const QStringList stored = memberRow(db(), member);
                QWidget &w = open(window, key);
                QLineEdit *box = numberBox(window, w);
                ASSERT_EQ(box->text(), member);
                ASSERT_EQ(lastNameBox(window, w)->text(), QStringLiteral("DELA CRUZ"));
                if (emptied) {
                    box->setFocus();
                    box->selectAll();
                    QTest::keyClick(box, Qt::Key_Delete);
                    ASSERT_EQ(box->text(), QString());
                }
                switch (way.way) {
                case Way::Spouse:
                case Way::Parent:
                case Way::Self:
                    QTest::mouseClick(relationshipOption(window, w, way.way == Way::Spouse   ? 1
                                                                    : way.way == Way::Parent ? 3
                                                                                             : 0),
                                      Qt::LeftButton);
                    break;
                case Way::NumberOfNoMember:
                    enterTyped(box, nobody);
                    break;
                case Way::MemberList:
                    QTest::mouseClick(child<QPushButton>(&w, QStringLiteral("cmdMemberList")), Qt::LeftButton);
                    break;
                case Way::Enter:
                    enterTyped(box, member);
                    break;
                }
                if (box->text() != member) {
                    box->setFocus();
                    box->selectAll();
                    QTest::keyClicks(box, member);
                }
                const bool stops = emptied ? way.stopsEmptied : way.stopsWithHisNumber;
                if (stops) {
                    const StoredRows before = storedRows(db());
                    ui.expectMessage(entry::memberOnFileShown(member, QStringLiteral("DELA CRUZ, JUAN SANTOS")))
                        .withStyle(ui::Buttons::OK | ui::Icon::Exclamation)
                        .withTitle(QStringLiteral("MESSAGE"));
                    clickSave(window, w);
                    ui.verify();
                    if (!isOpen(window)) {
                        ADD_FAILURE() << "saved without showing the member first";
                    } else {
                        EXPECT_EQ(storedChanges(before, storedRows(db())), QStringList()) << "nothing written";
                        EXPECT_EQ(lastNameBox(window, w)->text(), QStringLiteral("DELA CRUZ")) << "shown as stored";
                        EXPECT_EQ(firstNameBox(window, w)->text(), QStringLiteral("JUAN"));
                        EXPECT_EQ(streetBox(window, w)->text(), QStringLiteral("5 MABINI"));
                    }
                }
                if (isOpen(window)) {
                    clickSave(window, w);
                    ui.verify();
                }
                EXPECT_FALSE(isOpen(window)) << "saved";
                EXPECT_EQ(savedMember(window, key), member);
                EXPECT_EQ(memberRow(db(), member), stored) << "the member as stored";
                ui::unloadAll();
            }
        }
    }
}

// The member's sex shows as stored in every window that shows it (Claim
// Form 1, the All Case Rates and the New schedule windows): Male for "M",
// Female for "F", neither where none is stored.
TEST_P(MemberNumberWindows, TheMembersSexShowsAsStoredInEveryWindowThatShowsIt)
{
    const QString member = QStringLiteral("190501234567");
    int n = 0;
    for (const Window window : {Window::ClaimForm1, Window::AllCaseRates, Window::NewSchedule, Window::OldSchedule,
                                Window::DirectFiling}) {
        const bool form1 = window == Window::ClaimForm1;
        const bool shows = form1 || window == Window::AllCaseRates || window == Window::NewSchedule;
        for (const char *stored : {"M", "F", static_cast<const char *>(nullptr)}) {
            SCOPED_TRACE(QStringLiteral("%1; %2").arg(QLatin1String(windowName(window)),
                                                      stored ? QLatin1String(stored) : QLatin1String("none"))
                             .toStdString());
            const QString key = QString::number(1001 + n++);
            admitted(key, form1);
            db().execute(QStringLiteral("UPDATE Medicare.tbMedMember SET MemberSex = ? WHERE MemberNumber = ?"),
                         {stored ? QVariant(QString::fromLatin1(stored)) : QVariant(), member});
            QWidget &w = open(window, key);
            ASSERT_EQ(numberBox(window, w)->text(), member);
            QRadioButton *male = form1 ? static_cast<frmForm1Entry &>(w).optPat[0]
                                       : child<QRadioButton>(&w, QStringLiteral("optPat(0)"));
            QRadioButton *female = form1 ? static_cast<frmForm1Entry &>(w).optPat[1]
                                         : child<QRadioButton>(&w, QStringLiteral("optPat(1)"));
            EXPECT_EQ(male->isVisibleTo(&w), shows);
            if (shows) {
                EXPECT_EQ(male->isChecked(), stored && *stored == 'M');
                EXPECT_EQ(female->isChecked(), stored && *stored == 'F');
            }
            ui::unloadAll();
        }
    }
}

// A save stopped for a box of the member tab while the clerk is on another
// tab (Save clicked on the Diagnosis tab, or the direct filing's Print
// Waiver on its Waiver tab; in Claim Form 1, on the tab of the other
// hospitals): the member tab comes to the front with the focus in the box
// at fault, so that what the clerk types after OK goes into it; no label
// but the box's own is marked.
TEST_P(MemberNumberWindows, ASaveStoppedForABoxBringsItsTabToTheFrontWithTheFocusInIt)
{
    {
        SCOPED_TRACE("Claim Form 1");
        admitted(QStringLiteral("1000"), true);
        auto &form = static_cast<frmForm1Entry &>(open(Window::ClaimForm1, QStringLiteral("1000")));
        form.txtMember[5]->clear();
        form.SSTab1->setCurrentIndex(1);
        ui.expectMessage(entry::kMemberNameNeeded);
        QTest::mouseClick(form.cmdCheckMDR, Qt::LeftButton);
        ui.verify();
        EXPECT_EQ(form.SSTab1->currentIndex(), 0) << "the member tab in front";
        EXPECT_EQ(focused(), form.txtMember[5]);
        QTest::keyClicks(focused(), QStringLiteral("JUAN"));
        EXPECT_EQ(form.txtMember[5]->text(), QStringLiteral("JUAN")) << "the keys typed after OK";
        ui::unloadAll();
    }
    enum class Click { Save, PrintWaiver };
    const struct {
        Window window;
        Click click;
    } cases[] = {
        {Window::AllCaseRates, Click::Save}, {Window::NewSchedule, Click::Save},     {Window::OldSchedule, Click::Save},
        {Window::DirectFiling, Click::Save}, {Window::DirectFiling, Click::PrintWaiver},
    };
    int n = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(QStringLiteral("%1; %2")
                         .arg(QLatin1String(windowName(c.window)),
                              c.click == Click::Save ? QStringLiteral("Save") : QStringLiteral("Print Waiver"))
                         .toStdString());
        const QString key = QString::number(1001 + n++);
        admitted(key, false);
        auto &w = static_cast<ClaimEntryWindow &>(open(c.window, key));
        w.txtMember[7]->clear();
        const StoredRows before = storedRows(db());
        ui.expectMessage(entry::kMemberNameNeeded);
        if (c.click == Click::Save) {
            w.stMed->setCurrentIndex(1);
            ASSERT_EQ(w.stMed->tabText(1), QStringLiteral("&2. Diagnosis"));
            QTest::mouseClick(w.cmdSave, Qt::LeftButton);
        } else {
            w.stMed->setCurrentIndex(5);
            ASSERT_EQ(w.stMed->tabText(5), QStringLiteral("&6. Waiver"));
            QTest::mouseClick(child<QPushButton>(&w, QStringLiteral("cmdWaiver")), Qt::LeftButton);
            child<QLineEdit>(&w, QStringLiteral("txtAmount"))->setText(QStringLiteral("250"));
            QTest::mouseClick(child<QPushButton>(&w, QStringLiteral("cmdPrintWaiver")), Qt::LeftButton);
        }
        ui.verify();
        EXPECT_EQ(storedChanges(before, storedRows(db())), QStringList()) << "nothing written";
        EXPECT_EQ(w.stMed->currentIndex(), 0) << "the member tab in front";
        EXPECT_EQ(focused(), w.txtMember[7]);
        QTest::keyClicks(focused(), QStringLiteral("JUAN"));
        EXPECT_EQ(w.txtMember[7]->text(), QStringLiteral("JUAN")) << "the keys typed after OK";
        for (QLabel *label : child<QWidget>(&w, QStringLiteral("fraPatInfo"))->findChildren<QLabel *>())
            EXPECT_FALSE(red(label)) << label->text().toStdString();
        EXPECT_FALSE(red(child<QWidget>(&w, QStringLiteral("fraPatInfo"))));
        ui::unloadAll();
    }
}

// A claim of a female member, the patient (a man) her spouse. The clerk
// types a number of no stored member and clicks SELF: the patient is the
// new member, his sex with his names, in every window that shows the sex;
// the windows whose save writes it store him as Male. (The option once kept
// the member shown before, and Claim Form 1 stored the new member Female.)
TEST_P(MemberNumberWindows, SelfForANewMemberCopiesThePatientsSex)
{
    const QString member = QStringLiteral("190501234567");
    const QString nobody = QStringLiteral("121009999999");
    int n = 0;
    for (const Window window : {Window::ClaimForm1, Window::AllCaseRates, Window::NewSchedule}) {
        SCOPED_TRACE(windowName(window));
        const bool form1 = window == Window::ClaimForm1;
        const QString key = QString::number(1001 + n++);
        admitted(key, form1);
        db().execute(QStringLiteral("UPDATE Medicare.tbMedMember SET LastName = 'DELA CRUZ', FirstName = 'ROSA', "
                                    "MemberSex = 'F' WHERE MemberNumber = ?"),
                     {member});
        db().execute(QStringLiteral("DELETE FROM Medicare.tbMedRelationship"));
        db().execute(QStringLiteral("INSERT INTO Medicare.tbMedRelationship (IDNum, MemberNumber, Relationship) "
                                    "VALUES (?, ?, 'S')"),
                     {key, member});
        db().execute(QStringLiteral("UPDATE Patient_Data.tbMaster SET Sex = 'M' WHERE hospnum = 'H1'"));
        db().execute(QStringLiteral("DELETE FROM Medicare.tbMedMember WHERE MemberNumber = ?"), {nobody});
        QWidget &w = open(window, key);
        QRadioButton *male = form1 ? static_cast<frmForm1Entry &>(w).optPat[0]
                                   : child<QRadioButton>(&w, QStringLiteral("optPat(0)"));
        QRadioButton *female = form1 ? static_cast<frmForm1Entry &>(w).optPat[1]
                                     : child<QRadioButton>(&w, QStringLiteral("optPat(1)"));
        ASSERT_TRUE(female->isChecked()) << "the member shown as stored";

        QLineEdit *box = numberBox(window, w);
        box->setFocus();
        box->selectAll();
        enterTyped(box, nobody);
        QTest::mouseClick(relationshipOption(window, w, 0), Qt::LeftButton);
        EXPECT_EQ(lastNameBox(window, w)->text(), QStringLiteral("DELA CRUZ"));
        EXPECT_EQ(firstNameBox(window, w)->text(), QStringLiteral("JUAN")) << "the patient copied";
        EXPECT_TRUE(male->isChecked()) << "his sex with the rest";
        EXPECT_FALSE(female->isChecked());

        clickSave(window, w);
        ui.verify();
        EXPECT_FALSE(isOpen(window)) << "saved";
        if (window != Window::NewSchedule) {
            EXPECT_EQ(db().scalar(QStringLiteral("SELECT MemberSex FROM Medicare.tbMedMember WHERE MemberNumber = ?"),
                                  {nobody})
                          .toString(),
                      QStringLiteral("M"));
        }
        EXPECT_EQ(db().scalar(QStringLiteral("SELECT MemberSex FROM Medicare.tbMedMember WHERE MemberNumber = ?"),
                              {member})
                      .toString(),
                  QStringLiteral("F"))
            << "the member shown before as stored";
        ui::unloadAll();
    }
}

CLAIMSDESK_ON_BOTH_ENGINES(MemberNumberWindows);

// ---------------------------------------------------------------------------
// Claim Form 1's look-ups

class MemberLookUp : public Form1Test {
protected:
    // Claim 1001's saved form, its member DIAZ shown as GSIS; REYES stored
    // as he was, of the type given.
    entry::Form1Entry shownDiaz(const QVariant &reyesType = QVariant())
    {
        for (const char *table : {"tbMedForm1", "tbMedRelationship", "tbMedLogs"})
            db().execute(QStringLiteral("DELETE FROM Medicare.%1").arg(QLatin1String(table)));
        storeReyes(db());
        savedForm(QStringLiteral("1001"));
        db().execute(QStringLiteral("UPDATE Medicare.tbMedMember SET MemberType = ? WHERE MemberNumber = ?"),
                     {reyesType, kNumber});
        entry::Form1Entry f = loaded(QStringLiteral("1001"));
        EXPECT_EQ(f.cmbType.text, QStringLiteral("GSIS"));
        EXPECT_EQ(f.txtMember[12], QStringLiteral("DIAZ"));
        return f;
    }
    QString formMember()
    {
        return value(QStringLiteral("SELECT MemberNumber FROM Medicare.tbMedForm1 WHERE IDNum = '1001'")).toString();
    }
};

// The clerk types REYES's number without Enter over DIAZ's form, types a
// last and first name, and saves. The save looks the number up, shows REYES
// as stored in place of what the clerk typed, says so, and writes nothing;
// the clerk, seeing whose record it is, types the names again and saves,
// and REYES's row takes them, the rest of it as stored.
TEST_P(MemberLookUp, ASavedMembersNumberTypedWithoutItsLookUpShowsHimAndSavesNothing)
{
    for (const char *typed : {"121004318146", " 121004318146 "}) {
        SCOPED_TRACE(typed);
        entry::Form1Entry f = shownDiaz();
        const QStringList diaz = memberRow(db(), QStringLiteral("190501234567"));
        f.setMemNumber(QString::fromLatin1(typed));
        f.txtMember[12] = QStringLiteral("VILLAFLORB");
        f.txtMember[5] = QStringLiteral("IMELDAB");
        const StoredRows before = storedRows(db());
        expectReyesShown(ui);
        f.cmdCheckMDR_Click();
        ui.verify();
        EXPECT_FALSE(f.closeRequested);
        EXPECT_EQ(storedChanges(before, storedRows(db())), QStringList()) << "nothing written";
        EXPECT_EQ(f.txtMemNumber, kNumber);
        EXPECT_EQ(f.txtMember[12], QStringLiteral("REYES"));
        EXPECT_EQ(f.txtMember[5], QStringLiteral("ANA"));
        EXPECT_EQ(f.txtMember[11], QStringLiteral("9 LUNA"));
        EXPECT_EQ(f.dtpBday, QDate(1988, 11, 20));
        EXPECT_EQ(f.optPat, 1) << "female, as stored";
        EXPECT_EQ(f.cmbType.listIndex, -1) << "no type, as stored";
        EXPECT_TRUE(f.txtEmplrNumber.isEmpty()) << "no employer, as stored";

        f.txtMember[12] = QStringLiteral("VILLAFLORB");
        f.txtMember[5] = QStringLiteral("IMELDAB");
        f.cmdCheckMDR_Click();
        ui.verify();
        EXPECT_TRUE(f.closeRequested);
        EXPECT_EQ(formMember(), kNumber);
        EXPECT_EQ(memberRow(db(), kNumber).join(u'~'),
                  QStringLiteral("|VILLAFLORB|IMELDAB|CRUZ|11/20/1988|F|9 LUNA|MAMBALING|6000|CEBU|"));
        EXPECT_EQ(memberRow(db(), QStringLiteral("190501234567")), diaz) << "the member shown before as stored";
    }
}

// DIAZ is shown as GSIS; the clerk looks up REYES, by Enter, from the member
// list or by the save (no Enter). The type box shows REYES's stored type,
// none where none is stored or the stored one is no position in the list;
// a plain save keeps his stored type, and a type the clerk chooses after
// the look-up is written.
TEST_P(MemberLookUp, AMemberLookedUpShowsHisOwnStoredTypeAndAPlainSaveKeepsIt)
{
    std::optional<QString> picked;
    globals().gMemberList->Picker = [&picked](const PickRequest &) { return picked; };
    enum class Way { Enter, List, Save };
    const struct {
        const char *what;
        QVariant stored;
        int shown;  // the box's position after the look-up, -1 none
        int chosen; // the clerk's choice after it, -1 left as shown
        const char *written; // nullptr: NULL
    } cases[] = {
        {"none stored", QVariant(), -1, -1, nullptr},
        {"SSS stored", QStringLiteral("1"), 0, -1, "1"},
        {"a position outside the list", QStringLiteral("9"), -1, -1, "9"},
        {"none stored, OWWA chosen", QVariant(), -1, 2, "3"},
    };
    for (const Way way : {Way::Enter, Way::List, Way::Save}) {
        for (const auto &c : cases) {
            SCOPED_TRACE(QStringLiteral("%1; %2")
                             .arg(way == Way::Enter  ? QStringLiteral("Enter")
                                  : way == Way::List ? QStringLiteral("the member list")
                                                     : QStringLiteral("at the save"),
                                  QLatin1String(c.what))
                             .toStdString());
            entry::Form1Entry f = shownDiaz(c.stored);
            switch (way) {
            case Way::Enter:
                f.setMemNumber(kNumber);
                f.memberNumberEntered();
                break;
            case Way::List:
                picked = kNumber;
                f.cmdMemberList_Click();
                break;
            case Way::Save:
                f.setMemNumber(kNumber);
                expectReyesShown(ui);
                f.cmdCheckMDR_Click();
                ui.verify();
                ASSERT_FALSE(f.closeRequested);
                break;
            }
            ASSERT_EQ(f.txtMember[12], QStringLiteral("REYES"));
            EXPECT_EQ(f.cmbType.listIndex, c.shown);
            if (c.chosen >= 0)
                f.cmbType.choose(c.chosen);
            f.cmdCheckMDR_Click();
            ui.verify();
            EXPECT_TRUE(f.closeRequested);
            const QVariant type =
                value(QStringLiteral("SELECT MemberType FROM Medicare.tbMedMember WHERE MemberNumber = ?"), {kNumber});
            if (c.written) {
                EXPECT_EQ(type.toString(), QString::fromLatin1(c.written));
            } else {
                EXPECT_TRUE(type.isNull()) << type.toString().toStdString();
            }
            EXPECT_EQ(value(QStringLiteral("SELECT MemberType FROM Medicare.tbMedMember WHERE MemberNumber = "
                                           "'190501234567'"))
                          .toString(),
                      QStringLiteral("2"))
                << "DIAZ keeps his";
        }
    }
}

CLAIMSDESK_ON_BOTH_ENGINES(MemberLookUp);

} // namespace
