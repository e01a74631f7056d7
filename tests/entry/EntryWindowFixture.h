/*
 * Gives each test a connected program state and one saved claim that is not its own, then lets the
 * test insert a claim, open an entry window on it by key and drive the window with simulated keys.
 * SetUp fills the globals and the database; admission() must then insert the claim's rows before
 * opened(), shown() or open() loads them by the same key. The reads in value() and count() leave
 * out the neighbouring claim, so assertions see what the test itself caused. TearDown unloads the
 * windows before the base class takes its state down.
 */
#pragma once
// The All Case Rates entry window offscreen, on both engines: the program's
// state as start-up leaves it (a user on a connection of his own, the entry
// components, the settings the window reads, two membership types), a
// scripted user and a recording navigator, and an admission or visit of a
// patient who is the member, with a computation; beside them a neighbouring
// claim (tests/support/NeighbourClaim.h).
#include "common/Globals.h"
#include "entry/ui/DirectFiling.h"
#include "entry/ui/EntryACR.h"
#include "platform/ui/Windows.h"
#include "tests/entry/EntryFixtures.h"
#include "tests/support/Clerk.h"
#include "tests/support/EntryComponents.h"
#include "tests/support/NeighbourClaim.h"
#include "tests/support/ProgramTest.h"
#include "tests/support/RecordingNavigator.h"
#include "tests/support/ScriptedUi.h"
#include "tests/support/WidgetFinder.h"

#include "platform/ui/Events.h"
#include "platform/ui/GridEntry.h"

#include <QApplication>
#include <QLineEdit>
#include <QPalette>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest/QTest>
#include <gtest/gtest.h>

namespace cd::test {

// The entry windows, each a column of the one claim entry window.
enum class Column { AllCaseRates, NewSchedule, OldSchedule, DirectFiling };
// A new Column value has to be added here by hand: the compiler does not report a list that lacks
// one, and loops over it would silently skip that window.
inline constexpr Column kEveryColumn[] = {Column::AllCaseRates, Column::NewSchedule, Column::OldSchedule,
                                          Column::DirectFiling};
inline const char *columnName(Column c)
{
    // There is no default label, so a compiler can warn of a Column value without a case.
    // DirectFiling breaks out to the final return, which gives the function a value on every path.
    switch (c) {
    case Column::AllCaseRates:
        return "All Case Rates";
    case Column::NewSchedule:
        return "New schedule";
    case Column::OldSchedule:
        return "old schedule";
    case Column::DirectFiling:
        break;
    }
    return "direct filing";
}

// Google Test builds a new object of this class for each test, so the scripted user, the navigator
// and the record of neighbouring rows start anew. The globals and the open windows live outside
// the object, which is why SetUp and TearDown deal with them.
class EntryWindow : public ProgramTest {
protected:
    void SetUp() override
    {
        ProgramTest::SetUp();
        // User settings in INI format go to a temporary folder, so a test neither reads nor
        // changes those of the account running it. QSettings applies a path only to objects
        // created later, so this must come before anything opens its settings.
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settingsDir_.path());
        Globals &g = globals();
        // A new user object replaces the previous test's. Its code E001 must match the code given
        // menu rights below and the UserID in the computation rows.
        g.gUser = std::make_unique<CurrentUser>();
        g.gUser->employeecode = QStringLiteral("E001");
        connectProgram(*g.gUser, fresh());
        grantMenuRights(db(), {QStringLiteral("E001")});
        // A failed assertion leaves SetUp at once, and Google Test then skips the test body but
        // still runs TearDown. The lines below are therefore not reached without the components.
        ASSERT_TRUE(connectEntryComponents());
        g.gSiteCode = QStringLiteral("GRIPAX");
        // Both start dates lie well before the default admission of 1 March 2024, so a claim from
        // admission() falls under both unless the test passes an earlier date.
        g.settings.ACRFormsImplementationDate = on(2011, 9, 1);
        g.settings.IsPBEFImplementationdate = on(2014, 6, 1);
        g.settings.isAllowCashMeds = true;
        // Rules that compare with the server's date need a fixed one. This is four days after the
        // default admission's discharge on 5 March 2024.
        g.freezeServerDate(on(2024, 3, 9, 14, 30));
        for (const auto &[code, name] : {std::pair{1, "SSS"}, {2, "GSIS"}})
            db().execute(QStringLiteral("INSERT INTO Medicare.tbmedtype (code, Name) VALUES (?, ?)"),
                         {code, QString::fromLatin1(name)});
        neighbourClaim();
    }
    void TearDown() override
    {
        // Windows reached through ui::instance outlast the test body. Unloading them here, while
        // the base class's state still stands, keeps one test's window and its contents out of the
        // next test.
        ui::unloadAll();
        ProgramTest::TearDown();
    }

    // An admission of a patient who is the member, with a computation.
    void admission(const QString &key, const QDateTime &admitted = on(2024, 3, 1, 8))
    {
        // A key ending in B makes a visit: its row goes to tbOutPatient with the discharge equal
        // to the admission. Another key makes an admission discharged four days later, so 1001
        // admitted on 1 March at 08:00 leaves on 5 March at 08:00.
        const bool visit = key.endsWith(u'B');
        db().execute(QStringLiteral("INSERT INTO %1 (IDNum, HospNum, AdmDate, DcrDate, Kelmundo) "
                                    "VALUES (?, 'H1', ?, ?, 'SSS')")
                         .arg(visit ? QStringLiteral("Patient_Data.tbOutPatient") : QStringLiteral("Patient_Data.tbPatient")),
                     {key, admitted, admitted.addDays(visit ? 0 : 4)});
        // Patient H1 and his member record are inserted once, so a test may call this for several
        // keys of the same patient. The check works because count() leaves out the neighbour's
        // H77; counted in, that row would keep H1 from ever being inserted.
        if (count(QStringLiteral("Patient_Data.tbMaster")) == 0) {
            db().execute(QStringLiteral("INSERT INTO Patient_Data.tbMaster (hospnum, LastName, FirstName, Sex, SSSGSIS) "
                                        "VALUES ('H1', 'DELA CRUZ', 'JUAN', 'M', '190501234567')"));
            db().execute(QStringLiteral("INSERT INTO Medicare.tbMedMember (MemberNumber, LastName, FirstName, MemberSex) "
                                        "VALUES ('190501234567', 'DELA CRUZ', 'JUAN', 'M')"));
        }
        db().execute(QStringLiteral("INSERT INTO Medicare.tbMedActual (IDNum, UserID, CaseType) VALUES (?, 'E001', 'O')"),
                     {key});
    }

    frmEntryACR &opened(const QString &key) { return openedAs<frmEntryACR>(key); }
    template <class Window>
    Window &openedAs(const QString &key)
    {
        auto &w = ui::instance<Window>();
        // The key has to be set before load(), which takes no argument. The window belongs to the
        // ui registry, so callers hold a reference and never delete it.
        w.setIdNum(key);
        w.load();
        return w;
    }
    // Opened, shown and active, for what the focus does.
    template <class Window = frmEntryACR>
    Window &shown(const QString &key)
    {
        Window &w = openedAs<Window>(key);
        w.show();
        w.activateWindow();
        // Qt reports no focus widget until a window of the application is active, so focus checks
        // must wait for activation. EXPECT is used because ASSERT cannot appear in a function that
        // returns a value.
        EXPECT_TRUE(QTest::qWaitForWindowActive(&w));
        return w;
    }
    // The window of a column, opened on the claim, shown and active.
    ClaimEntryWindow &open(Column c, const QString &key)
    {
        switch (c) {
        case Column::AllCaseRates:
            return shown<frmEntryACR>(key);
        case Column::NewSchedule:
            return shown<frmEntry>(key);
        case Column::OldSchedule:
            return shown<frmOldEntry>(key);
        case Column::DirectFiling:
            break;
        }
        return shown<frmDirect>(key);
    }
    // The pairing of columns with window classes repeats the one in open(), so the two switches
    // must be changed together.
    static bool isOpen(Column c)
    {
        switch (c) {
        case Column::AllCaseRates:
            return ui::isInstantiated<frmEntryACR>();
        case Column::NewSchedule:
            return ui::isInstantiated<frmEntry>();
        case Column::OldSchedule:
            return ui::isInstantiated<frmOldEntry>();
        case Column::DirectFiling:
            break;
        }
        return ui::isInstantiated<frmDirect>();
    }
    static QWidget *focused() { return QApplication::focusWidget(); }
    static void enter(QWidget *box) { QTest::keyClick(box, Qt::Key_Return); }
    // clear() is a programmatic change and does not emit textEdited, while the keys that follow
    // arrive one by one as a user's would, subject to the box's validator and maximum length.
    static void retype(QLineEdit *box, const QString &keys)
    {
        box->clear();
        QTest::keyClicks(box, keys);
    }
    // Into the box, typed afresh, and Enter.
    static void enterTyped(QLineEdit *box, const QString &keys)
    {
        // Focus comes first, so whatever the box does on gaining focus is over before its text is
        // cleared and typed.
        box->setFocus();
        retype(box, keys);
        enter(box);
    }
    // A grid's Enter in a cell, as the control raises it.
    static void gridEnter(ui::GridEntry *grid, int row, int col, const QString &text)
    {
        // Row, column and text are put in place before the signal, so a handler that reads the
        // current cell finds the entry there. No key event passes through the grid itself.
        grid->setRow(row);
        grid->setCol(col);
        grid->setTextMatrix(row, col, text);
        int key = ui::keys::Enter;
        emit grid->keyPress(key);
    }
    template <class T>
    static T *named(ClaimEntryWindow &w, const QString &name)
    {
        return child<T>(&w, name);
    }
    // The match is exact and on the WindowText role alone: another shade of red, or red in another
    // role, counts as not red.
    static bool red(QWidget *w) { return w->palette().color(QPalette::WindowText) == QColor(255, 0, 0); }
    // The test's reads: the neighbouring claim's rows are not among them.
    QVariant value(const QString &statement) { return db().scalar(neighbour.apart(statement)); }
    int count(const QString &table) { return value(QStringLiteral("SELECT COUNT(*) FROM %1").arg(table)).toInt(); }

    // Admission 7701 of another patient, a member with his employer, with
    // its claim saved: diagnosis, doctor and computation. A row in each
    // table the windows' saves write.
    void neighbourClaim()
    {
        // The second argument is the condition that singles out the row inserted by the third. The
        // two must agree, since value() relies on what is recorded here to leave the row out. A
        // further table written by a save needs its own call.
        const auto add = [this](const char *table, const char *rows, const char *insert) {
            neighbour.add(db(), QLatin1String(table), QLatin1String(rows), QLatin1String(insert));
        };
        add("Patient_Data.tbMaster", "hospnum = 'H77'",
            "INSERT INTO Patient_Data.tbMaster (hospnum, LastName, FirstName, Sex, SSSGSIS) VALUES "
            "('H77', 'SY', 'ANA', 'F', '190507777777')");
        add("Patient_Data.tbPatient", "IDNum = '7701'",
            "INSERT INTO Patient_Data.tbPatient (IDNum, HospNum, AdmDate, DcrDate, Kelmundo) VALUES "
            "('7701', 'H77', '2024-03-02 08:00:00', '2024-03-06 08:00:00', 'SSS')");
        add("Medicare.tbMedPatient", "IDNum = '7701'",
            "INSERT INTO Medicare.tbMedPatient (IDNum, HospNum, MemberNumber, MemberType, FormSaveCount) VALUES "
            "('7701', 'H77', '190507777777', '1', 1)");
        // The employer's number is repeated in the member's row below, which links the two.
        add("Medicare.tbMedEmployer", "EmployerNum = '07-7777777-7'",
            "INSERT INTO Medicare.tbMedEmployer (EmployerNum, EmployerName, EmployerAddress) VALUES "
            "('07-7777777-7', 'OTHER CO', 'MANILA')");
        add("Medicare.tbMedMember", "MemberNumber = '190507777777'",
            "INSERT INTO Medicare.tbMedMember (MemberNumber, MemberType, LastName, FirstName, MemberSex, HouseStreet, "
            "EmployerNum) VALUES ('190507777777', '1', 'SY', 'ANA', 'F', '9 RIZAL', '07-7777777-7')");
        add("Medicare.tbMedActual", "IDNum = '7701'",
            "INSERT INTO Medicare.tbMedActual (IDNum, UserID, CaseType) VALUES ('7701', 'E001', 'O')");
        add("Medicare.tbMedDiagnosis", "IDNum = '7701'",
            "INSERT INTO Medicare.tbMedDiagnosis (IDNum, DiagID, Diagnosis) VALUES ('7701', 1, 'PNEUMONIA')");
        add("Medicare.tbMedDoctors", "IDNum = '7701'",
            "INSERT INTO Medicare.tbMedDoctors (IDNum, DocCode, DocType, actualPF, MedicarePF) VALUES "
            "('7701', 'D1', 'P', 3000, 2000)");
        add("Medicare.tbQualityObjective", "IDNum = '7701'",
            "INSERT INTO Medicare.tbQualityObjective (IDNum, Step1UserID) VALUES ('7701', 'E001')");
    }

    // This member shares its name with the ui namespace. In ui::instance the name before the
    // colons is looked up among namespaces and types only, so both can be used inside the class.
    ScriptedUi ui;
    RecordingNavigator navigator;
    NeighbourClaim neighbour;

private:
    // The folder exists from construction, so its path is ready for SetUp, and it is removed with
    // the fixture object, after TearDown.
    QTemporaryDir settingsDir_;
};

} // namespace cd::test
