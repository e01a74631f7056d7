#pragma once
// The main window on a fresh database, offscreen: a logged-in user with
// every right, the claim record component connected, the benefit dates set,
// the prompts answered by a script and the windows of the other parts
// recorded instead of shown. A test of a command that writes a claim puts a
// neighbouring patient's stays beside its own (neighbourStays()).
#include "ListFixtures.h"
#include "common/Globals.h"
#include "common/MenuTable.h"
#include "mainwindow/ui/MainWindow.h"
#include "tests/support/NeighbourClaim.h"
#include "tests/support/RecordingNavigator.h"
#include "tests/support/ScriptedUi.h"
#include "tests/support/ProgramTest.h"
#include "tests/support/WidgetFinder.h"
#include "platform/ui/Controls.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <gtest/gtest.h>

namespace cd::test {

class MainWindowTest : public test::ProgramTest {
protected:
    void SetUp() override
    {
        ProgramTest::SetUp();
        Globals &g = globals();
        g.gUser = std::make_unique<CurrentUser>();
        g.gUser->employeecode = QStringLiteral("E001");
        g.gUser->Initial = QStringLiteral("EO");
        connectProgram(*g.gUser, fresh());
        g.gClaim = std::make_unique<ClaimRecord>();
        ASSERT_TRUE(g.gClaim->InitConnection([]() -> db::Database & { return globals().db(); }));
        g.gMembershipType = std::make_unique<MembershipTypes>();
        ASSERT_TRUE(g.gMembershipType->InitConnection([]() -> db::Database & { return globals().db(); }));
        g.settings.ACRFormsImplementationDate = QDateTime(QDate(2011, 9, 1), QTime(0, 0));
        g.settings.FormsImplementationDate = QDateTime(QDate(2010, 3, 15), QTime(0, 0));
        g.gSiteCode = QStringLiteral("GRIPAX");
        g.freezeServerDate(db().serverNow());
        setRights(true);
        // The rights table agrees: the user holds every right of the main window.
        for (const menus::MenuItem &item : menus::menuItems(menus::MenuWindow::Main))
            if (!item.rightsId.isEmpty())
                db().execute(QStringLiteral("INSERT INTO Medicare.tbMedUserSetting (EmployeeID, MenuID, Status) "
                                            "VALUES ('E001', ?, 1)"),
                             {item.rightsId});
    }

    void TearDown() override
    {
        ui::unloadAll();
        ProgramTest::TearDown();
    }

    static void setRights(bool on)
    {
        Globals &g = globals();
        g.gCanDataEntry = g.gCanAutomaticComputation = g.gCanPaymentEntry = g.gCanSOAComplete = g.gCanForm3 =
            g.gCanMedicareClaim = g.gCanReason = g.gCanPHICReceived = g.gCanForm1 = g.gCanTransmittalReport = on;
    }

    // The rights table takes an item's right away from the user; the
    // window reads it with its next tab change or rights load.
    void takeRight(const char *item)
    {
        const menus::MenuItem *m = menus::findItem(menus::MenuWindow::Main, QLatin1String(item));
        ASSERT_TRUE(m && !m->rightsId.isEmpty()) << item;
        db().execute(QStringLiteral("UPDATE Medicare.tbMedUserSetting SET Status = 0 WHERE EmployeeID = 'E001' AND MenuID = ?"),
                     {m->rightsId});
    }

    // The window, loaded.
    MainWindow &window()
    {
        MainWindow &w = ui::instance<MainWindow>();
        w.load();
        return w;
    }

    // The window's controls by their names; arrays as "name(index)".
    template <class T>
    static T *named(MainWindow &w, const char *name)
    {
        return child<T>(&w, QLatin1String(name));
    }
    template <class T>
    static T *indexed(MainWindow &w, const char *name, int index)
    {
        return child<T>(&w, ui::arrayName(QLatin1String(name), index));
    }
    static ui::ListGrid *listGrid(MainWindow &w, int tab) { return indexed<ui::ListGrid>(w, "flexMSHList", tab); }
    static ui::ListGrid *subList(MainWindow &w) { return named<ui::ListGrid>(w, "flexMSHSubList"); }
    static ui::PanelStatusBar *statusBar(MainWindow &w) { return named<ui::PanelStatusBar>(w, "sbMedicare"); }
    // The tool bar's button at a position from 1 (separators included).
    static QAction *toolButton(MainWindow &w, int position) { return indexed<QAction>(w, "tbMedicare", position); }

    // Shows a tab (the tab change runs as the user's would).
    void showTab(MainWindow &w, int tab)
    {
        if (w.currentTab() == tab)
            w.ssTabMed_Click();
        else
            w.setCurrentTab(tab);
    }

    // Loads a tab's list and makes a row current.
    void loadAndSelect(MainWindow &w, int tab, int row = 1)
    {
        showTab(w, tab);
        w.LoadLists(tab);
        listGrid(w, tab)->setRow(row);
        if (tab == 2)
            w.flexMSHList_EnterCell(2);
        w.flexMSHList_Click(tab);
    }

    void trigger(MainWindow &w, const char *item) { w.menuItems().action(QLatin1String(item))->trigger(); }

    QStringList logRemarks()
    {
        QStringList out;
        db::Recordset rs = db().query(QStringLiteral("SELECT remarks, IDNum FROM Medicare.tbMedLogs ORDER BY loginperiod"));
        for (; !rs.eof(); rs.moveNext())
            out << rs.text(QStringLiteral("remarks")) + u'|' + rs.text(QStringLiteral("IDNum"));
        return out;
    }

    // Another patient's admission and visit of today, his name after the
    // test's own patients' (tests/support/NeighbourClaim.h): a write of a
    // claim's stay that strays beyond it picks one of them, and the write
    // watch names it.
    void neighbourStays()
    {
        const QDateTime today = db().serverNow();
        lists::master(db(), QStringLiteral("H99"), QStringLiteral("Zamora"), QStringLiteral("Zeny"), "F");
        neighbour_.add(db(), QStringLiteral("Patient_Data.tbPatient"), QStringLiteral("IDNum = '9901'"),
                       QStringLiteral("INSERT INTO Patient_Data.tbPatient (IDNum, HospNum, AdmDate) "
                                      "VALUES ('9901', 'H99', ?)"),
                       {today});
        neighbour_.add(db(), QStringLiteral("Patient_Data.tbOutPatient"), QStringLiteral("IDNum = '9901B'"),
                       QStringLiteral("INSERT INTO Patient_Data.tbOutPatient (IDNum, HospNum, AdmDate) "
                                      "VALUES ('9901B', 'H99', ?)"),
                       {today});
    }

    ScriptedUi ui_;
    RecordingNavigator nav_;
    NeighbourClaim neighbour_;
};

} // namespace cd::test
