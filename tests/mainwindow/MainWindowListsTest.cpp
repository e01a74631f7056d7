// The main window's lists, rows and notifications, offscreen on both
// engines: loading and marking the lists, the search boxes and filters, the
// selection and its flag boxes, the direct filing deletion, the computation
// dispatch through the window, the notifications and the close question.
#include "MainWindowFixture.h"

#include "platform/ui/Controls.h"
#include "platform/ui/Ui.h"
#include "tests/support/HeldClaim.h"
#include "tests/support/TickBox.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

using namespace cd;
using namespace cd::test;
using namespace cd::test::lists;

namespace {

// Checks how the main window's lists behave when driven as a clerk would drive them. A test puts
// its rows into a fresh database, loads the window through the fixture's window(), calls the
// window's handlers or sends key and mouse events, and then compares the grids, the stored rows
// and the log. Messages are answered by ui_ in the order they were expected, and windows that
// would open are recorded in nav_, whose take() hands over what came in since the last take. Rows
// must be in the database before the list that shows them is loaded or searched again, because the
// grid keeps what it read.
class WindowLists : public MainWindowTest {
protected:
    // The time comes from the database server, the source SetUp also uses for the frozen server
    // date, so rows dated relative to now() follow the server's day and not the workstation's.
    QDateTime now() { return db().serverNow(); }

    // Reading starts at row 1 because row 0 holds the captions. A list that found nothing still
    // has one blank row, so the result is then a list with one empty string and not an empty list;
    // compare it with QStringList{""}.
    static QStringList column(ui::ListGrid *grid, int col)
    {
        QStringList out;
        for (int r = 1; r < grid->rows(); ++r)
            out << grid->textMatrix(r, col);
        return out;
    }
};

// What the window looks like before a search: the first tab current, its frame the one enabled
// frame, the filters at their starting values and no notification running.
TEST_P(WindowLists, TheWindowOpensOnTheInPatientTabWithNothingLoaded)
{
    // Code 2 goes in first and its name sorts first too, yet SSS is expected at index 1 below. The
    // combo therefore has to follow the code, not the order of insertion or the name.
    db().execute(QStringLiteral("INSERT INTO Medicare.tbmedtype (code, Name) VALUES (2, 'GSIS'), (1, 'SSS')"));
    // The fixture sets GRIPAX. The site is changed before window() because the credit memo button
    // is checked straight after the load.
    globals().gSiteCode = QStringLiteral("ZORB");
    MainWindow &w = window();
    EXPECT_EQ(w.currentTab(), 0);
    EXPECT_TRUE(w.windowTitle().startsWith(QStringLiteral("QUELBY PhilHealth v.")));
    EXPECT_EQ(statusBar(w)->statusText(2), QStringLiteral("EO"));
    for (int i = 0; i < 5; ++i) {
        EXPECT_FALSE(indexed<QPushButton>(w, "cmdSearch", i)->isEnabled()) << i;
        EXPECT_EQ(indexed<QFrame>(w, "frmMain", i)->isEnabled(), i == 0) << i;
        EXPECT_EQ(indexed<QLineEdit>(w, "txtSearch", i)->maxLength(), 15);
    }
    // Two seeded types plus the ALL entry at index 0 make three, so a type's index in the combo is
    // one more than its place among the types.
    EXPECT_EQ(named<QComboBox>(w, "cmbType")->count(), 3);
    EXPECT_EQ(named<QComboBox>(w, "cmbType")->itemText(0), QStringLiteral("ALL"));
    EXPECT_EQ(named<QComboBox>(w, "cmbType")->itemText(1), QStringLiteral("SSS"));
    EXPECT_TRUE(named<QCheckBox>(w, "chkRecent")->isChecked());
    EXPECT_FALSE(named<QCheckBox>(w, "chkWithPayments")->isChecked());
    EXPECT_TRUE(ui::isShown(named<QPushButton>(w, "cmdPrintCM"))) << "site ZORB prints credit memos";
    EXPECT_FALSE(w.menuItems().isVisible(QStringLiteral("mnuUnclaim"))) << "no switch 2";
    // The fixture grants the user every right, so the item is disabled here because of the state
    // of the window and not for want of a right.
    EXPECT_FALSE(w.menuItems().isEnabled(QStringLiteral("mnuPHICReceived")));
    EXPECT_FALSE(named<QTimer>(w, "TimerRTH")->isActive());
    EXPECT_FALSE(w.notificationShown());
    EXPECT_FALSE(w.rthShown());
}

// Two admissions, of which 1002 alone has Claim Form 1 data, so one load shows both a marked and
// an unmarked row.
TEST_P(WindowLists, InPatientListWithItsClaimForm1Marks)
{
    master(db(), "H1", "Abad", "Ana", "F");
    master(db(), "H2", "Bernal", "Ben");
    admission(db(), "1001", "H1", "2026-11-20 08:00");
    admission(db(), "1002", "H2", "2026-11-21 08:00");
    form1(db(), "1002", "M-1");
    MainWindow &w = window();
    w.LoadLists(0);
    ui::ListGrid *grid = listGrid(w, 0);
    // The column of the claim number differs between the lists: 4 here and on the Posted list, 1
    // on the Out-Patient and Computed lists. Column 2 of the Discharge list holds the patient's
    // number instead.
    EXPECT_EQ(column(grid, 4), (QStringList{"1001", "1002"}));
    EXPECT_EQ(grid->textMatrix(0, 0).trimmed(), QStringLiteral("Patient Name"));
    // Row 2 is claim 1002, since the captions take row 0 and Abad comes before Bernal. The
    // background is read in column 3 and the text colour in column 0, so the mark has to reach
    // beyond the name.
    EXPECT_EQ(grid->cellBackColor(2, 3), QColor(202, 215, 249));
    EXPECT_EQ(grid->cellForeColor(2, 0), QColor(Qt::black));
    EXPECT_NE(grid->cellBackColor(1, 0), QColor(202, 215, 249));
    EXPECT_EQ(statusBar(w)->statusText(1), QString());
}

// Four claims of one patient cover the combinations of transmitted and filed, and one of them has
// a credit memo. The same four are then read on the Computed and on the Posted list, which do not
// mark them alike.
TEST_P(WindowLists, ComputedAndPostedMarks)
{
    master(db(), "H1", "Abad", "Ana", "F");
    for (const char *id : {"1001", "1002", "1003", "1004"})
        admission(db(), QString::fromLatin1(id), "H1", "2026-10-01 08:00", "2026-10-03 08:00");
    header(db(), "1001", "H1", "1", "2026-10-20", true); // transmitted and filed
    header(db(), "1002", "H1", "1", nullptr, true);      // filed
    header(db(), "1003", "H1", "1");
    header(db(), "1004", "H1", "1", "2026-10-21");
    for (const char *id : {"1001", "1002", "1003", "1004"})
        savedComputation(db(), QString::fromLatin1(id), "E001", "2026-10-05 09:00");
    // Claim 1003 is neither transmitted nor filed, so the colour of its row can come from the
    // credit memo alone.
    db().execute(QStringLiteral("INSERT INTO Medicare.tbMedCM (IdNum) VALUES ('1003')"));
    MainWindow &w = window();
    const QColor transmitted(255, 192, 192), filed(255, 255, 128), highlight(192, 192, 255);

    // Recent is ticked when the window loads. It is cleared here so that the computations, saved
    // with a fixed date, are listed however far the server's day has moved on.
    named<QCheckBox>(w, "chkRecent")->setChecked(false);
    w.LoadLists(3);
    ui::ListGrid *computed = listGrid(w, 3);
    ASSERT_EQ(column(computed, 1), (QStringList{"1001", "1002", "1003", "1004"}));
    EXPECT_EQ(computed->colWidth(6), 0) << "the flag column is hidden";
    EXPECT_EQ(computed->textMatrix(0, 5), QString()) << "the patient key has no caption";
    EXPECT_EQ(computed->textMatrix(1, 5), QStringLiteral("H1"));
    // Claim 1001 qualifies for two colours at once, which makes this the check of their
    // precedence. Claim 1004 on row 4, transmitted but not filed, shows that the transmitted
    // colour does not need the filed flag.
    EXPECT_EQ(computed->cellBackColor(1, 5), transmitted) << "transmitted wins over filed";
    EXPECT_EQ(computed->cellBackColor(2, 0), filed);
    EXPECT_EQ(computed->cellBackColor(3, 2), highlight) << "credit memo";
    EXPECT_EQ(computed->cellBackColor(4, 6), transmitted);
    EXPECT_EQ(computed->row(), 1);

    w.LoadLists(4);
    ui::ListGrid *posted = listGrid(w, 4);
    ASSERT_EQ(column(posted, 4), (QStringList{"1001", "1002", "1003", "1004"}));
    EXPECT_EQ(posted->cellBackColor(1, 0), transmitted);
    EXPECT_EQ(posted->cellBackColor(2, 6), filed);
    // An invalid colour means the cell was given no background of its own. The credit memo of 1003
    // is marked on the Computed list but leaves its row plain on the Posted list.
    EXPECT_FALSE(posted->cellBackColor(3, 0).isValid());
    // The caption's padding sets its length: 67 characters when the list has rows, against 64 when
    // it is empty (see EmptyListsKeepTheirHeaderAndOneBlankRow).
    EXPECT_EQ(posted->textMatrix(0, 0).size(), 67);
}

// No patient is seeded, so the five loads find nothing. Commands and tests rely on the resulting
// shape: the caption row plus one blank row, hence rows() of 2 rather than 1 or 0.
TEST_P(WindowLists, EmptyListsKeepTheirHeaderAndOneBlankRow)
{
    MainWindow &w = window();
    for (int t = 0; t < 5; ++t) {
        w.LoadLists(t);
        EXPECT_EQ(listGrid(w, t)->rows(), 2) << t;
        EXPECT_EQ(listGrid(w, t)->textMatrix(1, 0), QString()) << t;
        EXPECT_FALSE(listGrid(w, t)->textMatrix(0, 0).isEmpty()) << t;
    }
    EXPECT_EQ(listGrid(w, 4)->textMatrix(0, 0).size(), 64) << "the Posted list's narrower empty header";
    // LoadLists(2) ran in the loop above, and loading the Discharge list also resets the sub-list,
    // which gets the same shape of captions and one blank row.
    EXPECT_EQ(subList(w)->rows(), 2) << "the sub-list of an empty Discharge list";
    EXPECT_TRUE(subList(w)->textMatrix(0, 0).startsWith(QStringLiteral("Patient Name")));
}

// Moving the current cell of the Discharge list before it is loaded, or on
// a list without rows, chooses nothing and says nothing; on a row it shows
// that patient's confinements.
TEST_P(WindowLists, TheDischargeListWithoutRowsChoosesNothing)
{
    master(db(), "H3", "Reyes", "Lito", "M");
    admission(db(), "1002", "H3", "2010-05-05 08:00", "2010-05-08 10:00");
    MainWindow &w = window();
    w.show();
    showTab(w, 2);
    ui::ListGrid *grid = listGrid(w, 2);
    // The count is taken before the signal because the sub-list has not been filled yet; the check
    // asks that the signal leaves it as it was, not that it has a certain size.
    const int subListRows = subList(w)->rows();
    // The grid's signal is emitted directly, so the window's handler runs even though the current
    // cell has not moved.
    emit grid->enterCell();
    EXPECT_EQ(subList(w)->rows(), subListRows) << "the list not loaded yet";
    EXPECT_TRUE(w.mIDNum().isEmpty());

    // No last name begins with this text, so the search leaves the blank row current. The handler
    // must not take that row for a patient.
    indexed<QLineEdit>(w, "txtSearch", 2)->setText(QStringLiteral("ZZZNOBODY"));
    w.cmdSearch_Click(2);
    emit grid->enterCell();
    EXPECT_EQ(subList(w)->rows(), 2) << "an empty list";
    EXPECT_EQ(subList(w)->textMatrix(1, 3), QString());
    EXPECT_TRUE(w.mIDNum().isEmpty());

    indexed<QLineEdit>(w, "txtSearch", 2)->clear();
    w.cmdSearch_Click(2);
    // The search above may already have filled the sub-list. Clearing it first proves that the
    // confinement read below was put there by the signal.
    subList(w)->clear();
    emit grid->enterCell();
    EXPECT_EQ(subList(w)->textMatrix(1, 3), QStringLiteral("1002"));
    EXPECT_EQ(w.mIDNum(), QStringLiteral("1002"));
    EXPECT_TRUE(nav_.take().isEmpty());
}

// Typing and pasting take different paths: keys are changed as they arrive, while text set as a
// whole is kept as it is and has to be passed to the query as plain text.
TEST_P(WindowLists, SearchBoxesTypeCapitalsAndTakeQuotesAsText)
{
    master(db(), "H1", "O'Brien", "Ana", "F");
    master(db(), "H2", "Obando", "Ben");
    admission(db(), "1001", "H1", "2026-11-20 08:00");
    admission(db(), "1002", "H2", "2026-11-20 08:00");
    MainWindow &w = window();
    w.show();
    QLineEdit *box = indexed<QLineEdit>(w, "txtSearch", 0);
    box->setFocus();
    // The letters become capitals and the apostrophe becomes a space, so o'b arrives as O B.
    // Neither O'Brien nor Obando begins with that, which is why the search finds nobody.
    QTest::keyClicks(box, QStringLiteral("o'b"));
    EXPECT_EQ(box->text(), QStringLiteral("O B"));
    EXPECT_TRUE(indexed<QPushButton>(w, "cmdSearch", 0)->isEnabled()) << "a change waits for the search button";
    // Return in the box runs the search just as the button does, and a finished search disables
    // the button until the next change.
    QTest::keyClick(box, Qt::Key_Return);
    EXPECT_FALSE(indexed<QPushButton>(w, "cmdSearch", 0)->isEnabled());
    EXPECT_EQ(listGrid(w, 0)->rows(), 2) << "no last name begins with O B";

    // A pasted apostrophe stays in the text and is searched for as it is.
    box->setText(QStringLiteral("O'BRIEN"));
    w.cmdSearch_Click(0);
    EXPECT_EQ(column(listGrid(w, 0), 4), QStringList{"1001"});
    // If the text were joined into the statement, its quotes would end the string and the
    // condition after them would match both patients. Taken as a name it matches none, so the
    // column holds just the blank row.
    box->setText(QStringLiteral("X' OR '1'='1"));
    w.cmdSearch_Click(0);
    EXPECT_EQ(column(listGrid(w, 0), 4), QStringList{""});
    for (int t = 3; t <= 4; ++t) {
        w.setCurrentTab(t);
        indexed<QLineEdit>(w, "txtSearch", t)->setText(QStringLiteral("'; DELETE FROM Medicare.tbMedPatient; --"));
        w.cmdSearch_Click(t);
        EXPECT_EQ(listGrid(w, t)->rows(), 2);
    }
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM Patient_Data.tbPatient")).toInt(), 2);
}

// Without automatic search a changed filter enables the search button of its own tab and leaves
// the list alone. With it, the buttons are off and a change reloads the list at once.
TEST_P(WindowLists, FiltersEnableTheirOwnSearchButtonOrReloadWithAutoSearch)
{
    master(db(), "H1", "Abad", "Ana", "F");
    master(db(), "H2", "Bernal", "Ben", "M");
    admission(db(), "1001", "H1", "2025-01-01 08:00", "2025-01-03 08:00");
    admission(db(), "1002", "H2", "2025-01-01 08:00", "2025-01-03 08:00");
    MainWindow &w = window();
    w.setCurrentTab(2);
    // The index of these option arrays is not the tab number: optMale(1) belongs to tab 2, the
    // Discharge list.
    indexed<QRadioButton>(w, "optMale", 1)->setChecked(true);
    // A Qt widget also reports itself disabled when its parent is, and the frames of tabs that are
    // not shown are disabled. The button's own state is asked for, so a pending change on a hidden
    // tab can still be seen.
    EXPECT_TRUE(ui::isOwnEnabled(indexed<QPushButton>(w, "cmdSearch", 2)));
    EXPECT_FALSE(ui::isOwnEnabled(indexed<QPushButton>(w, "cmdSearch", 1)));
    named<QRadioButton>(w, "optPast")->setChecked(true); // on a tab that is not shown
    EXPECT_TRUE(ui::isOwnEnabled(indexed<QPushButton>(w, "cmdSearch", 1)));
    w.cmdSearch_Click(2);
    // Column 2 of this list holds the patient's number, and the Male filter leaves Bernal alone.
    EXPECT_EQ(column(listGrid(w, 2), 2), QStringList{"H2"});

    // The item is a toggle. Switching it on also clears the pending state of tab 1, whose button
    // was enabled by optPast just above.
    trigger(w, "mnuAutoSearch");
    ASSERT_TRUE(w.autoSearch());
    for (int i = 0; i < 5; ++i)
        EXPECT_FALSE(ui::isOwnEnabled(indexed<QPushButton>(w, "cmdSearch", i)));
    indexed<QRadioButton>(w, "optFemale", 1)->setChecked(true);
    EXPECT_EQ(column(listGrid(w, 2), 2), QStringList{"H1"}) << "the list follows the filter at once";
    // The Female filter still applies, so B, which would find Bernal, finds nobody: captions and
    // one blank row.
    indexed<QLineEdit>(w, "txtSearch", 2)->setText(QStringLiteral("B"));
    EXPECT_EQ(listGrid(w, 2)->rows(), 2) << "and every typed change";
    trigger(w, "mnuAutoSearch");
    // Switching automatic search off enables the five buttons whether or not a filter has changed
    // since.
    for (int i = 0; i < 5; ++i)
        EXPECT_TRUE(ui::isOwnEnabled(indexed<QPushButton>(w, "cmdSearch", i)));
}

TEST_P(WindowLists, MembershipComboIsChosenNotTyped)
{
    db().execute(QStringLiteral("INSERT INTO Medicare.tbmedtype (code, Name) VALUES (1, 'SSS'), (2, 'GSIS')"));
    master(db(), "H1", "Abad", "Ana", "F");
    master(db(), "H2", "Bernal", "Ben", "M");
    admission(db(), "1001", "H1", "2025-01-01 08:00", "2025-01-03 08:00");
    admission(db(), "1002", "H2", "2025-01-01 08:00", "2025-01-03 08:00");
    header(db(), "1001", "H1", "1");
    header(db(), "1002", "H2", "2");
    MainWindow &w = window();
    w.show();
    w.setCurrentTab(4);
    EXPECT_FALSE(indexed<QPushButton>(w, "cmdSearch", 4)->isEnabled());
    named<QComboBox>(w, "cmbType")->setFocus();
    // An ordinary combo box would jump to GSIS on this key. The window drops it, so the type
    // changes through the list alone.
    QTest::keyClicks(named<QComboBox>(w, "cmbType"), QStringLiteral("G"));
    EXPECT_EQ(named<QComboBox>(w, "cmbType")->currentIndex(), 0) << "typed keys are dropped";
    // Index 2 is GSIS, after ALL and SSS. It is the type of claim 1002, the one row the search
    // then finds.
    named<QComboBox>(w, "cmbType")->setCurrentIndex(2);
    EXPECT_TRUE(indexed<QPushButton>(w, "cmdSearch", 4)->isEnabled());
    w.cmdSearch_Click(4);
    EXPECT_EQ(column(listGrid(w, 4), 4), QStringList{"1002"});
}

// Two effects of a tab change are checked together: the flag boxes are emptied without saving, and
// the menu items and tool buttons are set again for the new tab.
TEST_P(WindowLists, TabChangeAppliesTheTabsOptionsAndClearsTheFlagsWithoutWriting)
{
    visit(db(), "5001B", "H2", now());
    db().execute(QStringLiteral("UPDATE Patient_Data.tbOutPatient SET ishemodialysis = 1"));
    MainWindow &w = window();
    w.setCurrentTab(1);
    w.LoadLists(1);
    // Focus on the grid selects its current row and copies that stay's stored flags into the
    // boxes; loading the list is not relied on for that.
    w.flexMSHList_GotFocus();
    EXPECT_TRUE(named<QCheckBox>(w, "chkHemo")->isChecked());
    w.setCurrentTab(4);
    EXPECT_FALSE(named<QCheckBox>(w, "chkHemo")->isChecked());
    // Unticking a box normally saves the flag. Here the window itself unticks it, and the stored 1
    // must survive, or changing tabs would wipe the patient's flag.
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT ishemodialysis FROM Patient_Data.tbOutPatient")).toInt(), 1);
    // The Posted list, not loaded yet: what needs its claim waits for one;
    // Reason for Underpayment opens without.
    EXPECT_TRUE(w.menuItems().isEnabled(QStringLiteral("mnuReason")));
    EXPECT_FALSE(w.menuItems().isEnabled(QStringLiteral("mnuPHICReceived")));
    EXPECT_FALSE(w.menuItems().isEnabled(QStringLiteral("mnuPaymentEntry")));
    EXPECT_FALSE(toolButton(w, 7)->isEnabled());
    master(db(), "H3", "Reyes", "Lito", "M");
    admission(db(), "1002", "H3", "2010-05-05 08:00", "2010-05-08 10:00");
    savedComputation(db(), "1002", "E001", now());
    header(db(), "1002", "H3", "1", "2010-06-01");
    // These rows were added after the tab was shown. Loading the list finds the claim, and the
    // items that need one are enabled without another tab change.
    w.LoadLists(4);
    EXPECT_TRUE(w.menuItems().isEnabled(QStringLiteral("mnuReason")));
    EXPECT_TRUE(w.menuItems().isEnabled(QStringLiteral("mnuPHICReceived")));
    EXPECT_TRUE(w.menuItems().isEnabled(QStringLiteral("mnuPaymentEntry")));
    // The user holds the right to compute, but the item is not offered on the Posted tab: a right
    // and a suitable tab are both needed.
    EXPECT_FALSE(w.menuItems().isEnabled(QStringLiteral("mnuAutomaticComputation")));
    EXPECT_TRUE(toolButton(w, 7)->isEnabled()) << "Payment Entry's button with its item";
    EXPECT_FALSE(toolButton(w, 11)->isEnabled()) << "a button without a command is never offered";
    EXPECT_EQ(w.lastOptionsTab(), 4);
    // Going back to the Computed tab must take away what the Posted tab offered, so the items are
    // checked in both directions.
    w.setCurrentTab(3);
    EXPECT_FALSE(w.menuItems().isEnabled(QStringLiteral("mnuReason")));
    EXPECT_FALSE(w.menuItems().isEnabled(QStringLiteral("mnuPHICReceived")));
    EXPECT_TRUE(w.menuItems().isEnabled(QStringLiteral("mnuForm1")));
    EXPECT_TRUE(indexed<QFrame>(w, "frmMain", 3)->isEnabled());
    EXPECT_FALSE(indexed<QFrame>(w, "frmMain", 4)->isEnabled());
}

// A claim on the Computed list can be an admission or a visit, which live in different tables. The
// flag has to go to the table of the claim's own number.
TEST_P(WindowLists, FlagBoxesWriteTheClaimsOwnPatientTableWithALogRow)
{
    neighbourStays();
    master(db(), "H2", "Garcia", "Maria", "F");
    visit(db(), "5001B", "H2", "2026-10-01 08:00", "2026-10-01 09:00");
    // The numbers 5001 and 5001B differ by the letter alone. A write that dropped the letter, or
    // chose the in-patient table, would hit this admission.
    admission(db(), "5001", "H2", "2026-10-05 08:00", "2026-10-06 09:00");
    savedComputation(db(), "5001B", "E001", "2026-10-02 09:00");
    MainWindow &w = window();
    w.setCurrentTab(3);
    // optInOut(1) lists the out-patient claims and index 0 the in-patient ones, so the visit 5001B
    // is listed after this choice.
    indexed<QRadioButton>(w, "optInOut", 1)->setChecked(true);
    named<QCheckBox>(w, "chkRecent")->setChecked(false);
    w.LoadLists(3);
    // The row has to be selected before the box is ticked, since the box writes to the selected
    // claim; mIDNum() confirms which one that is.
    w.flexMSHList_GotFocus();
    ASSERT_EQ(w.mIDNum(), QStringLiteral("5001B"));
    ASSERT_TRUE(named<QCheckBox>(w, "chkChemo")->isEnabled());
    named<QCheckBox>(w, "chkChemo")->setChecked(true); // the clerk ticks it
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT IsChemo FROM Patient_Data.tbOutPatient WHERE IDNum = '5001B'")).toInt(), 1);
    // COALESCE turns a flag that was not filled in into 0, so an untouched admission passes
    // whether its column holds null or 0.
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COALESCE(IsChemo, 0) FROM Patient_Data.tbPatient WHERE IDNum = '5001'")).toInt(), 0)
        << "the admission with the same digits is left alone";
    const db::Recordset logged = db().query(QStringLiteral("SELECT Hospnum, IDNum, UserID, Module FROM Patient_Data.tbAdmPatientInfoUpdate"));
    // One tick writes one log row, carrying the patient, the claim, the user and the module.
    ASSERT_EQ(logged.recordCount(), 1);
    EXPECT_EQ(logged.rows()[0], (db::Row{"H2", "5001B", "E001", "PhilHealth"}));
}

// Double click means different things on different lists: the Posted list asks about deleting a
// direct filing, the In-Patient list opens the patient's account. The test goes through refusal,
// consent and a transmitted filing.
TEST_P(WindowLists, DirectFilingIsDeletedOnlyFromThePostedListWhenConfirmed)
{
    master(db(), "H4", "Santos", "Ana", "F");
    header(db(), "900001D", "H4", "1");
    admission(db(), "1001", "H4", "2026-11-20 08:00");
    MainWindow &w = window();
    w.setCurrentTab(4);
    // optPT(2) switches the Posted list to the patient type under which the direct filing, whose
    // number ends in D, is found.
    indexed<QRadioButton>(w, "optPT", 2)->setChecked(true);
    w.LoadLists(4);
    ASSERT_EQ(listGrid(w, 4)->textMatrix(1, 4), QStringLiteral("900001D"));

    // A double click on another list deletes nothing.
    w.setCurrentTab(0);
    w.LoadLists(0);
    w.flexMSHList_DblClick(0);
    EXPECT_EQ(nav_.take(), QStringList{"frmPatientAccount(HospNum=H4)"});
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM Medicare.tbMedPatient")).toInt(), 1);

    // The question names the filing and its patient; No is its default.
    w.setCurrentTab(4);
    ui_.expectMessage(QStringLiteral("Are you sure you want to delete the direct filing 900001D of Santos, Ana?"),
                      ui::Answer::No)
        .withTitle(QStringLiteral("Message"))
        .withStyle(ui::Buttons::YesNo | ui::Icon::Information | ui::DefaultButton::Second);
    w.flexMSHList_DblClick(4);
    ui_.verify();
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM Medicare.tbMedPatient")).toInt(), 1);

    // The expected text is a part of the question, not the whole of it, so the patient's name may
    // be left out here; the full wording was checked above.
    ui_.expectMessage(QStringLiteral("the direct filing 900001D"), ui::Answer::Yes);
    w.flexMSHList_DblClick(4);
    ui_.verify();
    // The filing was the one row in the table, so a count of 0 shows that the deletion ran after
    // Yes, as the count of 1 showed that No left it alone.
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM Medicare.tbMedPatient")).toInt(), 0);
    EXPECT_EQ(listGrid(w, 4)->rows(), 2) << "the Posted list was reloaded";
    // The log is compared as remark and claim number joined by a bar, the form logRemarks() gives.
    EXPECT_TRUE(logRemarks().contains(QStringLiteral("Adm#: 900001D - Delete Direct Filing|900001D")));

    // A transmitted direct filing stays, and the clerk is told which and why.
    header(db(), "900002D", "H4", "1", "2026-11-25");
    listGrid(w, 4)->setRow(1);
    // The new header is not on the grid yet, since the list was last read when 900001D was
    // deleted. The search reads it again and puts 900002D on row 1.
    w.cmdSearch_Click(4);
    ASSERT_EQ(listGrid(w, 4)->textMatrix(1, 4), QStringLiteral("900002D"));
    ui_.expectMessage(QStringLiteral("Are you sure you want to delete the direct filing 900002D of Santos, Ana?"),
                      ui::Answer::Yes);
    // The refusal comes after the clerk has said Yes, so two messages are expected in this order.
    // The transmittal exists because header() was given a date.
    ui_.expectMessage(QStringLiteral("The direct filing 900002D is in transmittal T-900002D, so it cannot be deleted."))
        .withTitle(QStringLiteral("Message"));
    w.flexMSHList_DblClick(4);
    ui_.verify();
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM Medicare.tbMedPatient WHERE IDNum = '900002D'")).toInt(), 1);
    EXPECT_EQ(listGrid(w, 4)->textMatrix(1, 4), QStringLiteral("900002D"));
}

TEST_P(WindowLists, ComputationThroughTheWindow)
{
    master(db(), "H1", "Abad", "Ana", "F");
    master(db(), "H2", "Bernal", "Ben", "M");
    admission(db(), "1001", "H1", "2012-05-05 08:00");
    admission(db(), "1003", "H1", "2012-06-05 08:00");
    visit(db(), "5001B", "H2", now(), nullptr, QStringLiteral("ER-7"));
    // Ana has used 50 days this year on an earlier claim.
    const QDate jan(now().date().year(), 1, 2);
    admission(db(), "0990", "H1", QDateTime(jan, QTime(8, 0)), QDateTime(jan.addDays(50), QTime(8, 0)));
    header(db(), "0990", "H1", "1");
    MainWindow &w = window();

    // At VEQ the day limit refuses; nothing opens and the list stays.
    globals().gSiteCode = QStringLiteral("VEQ");
    loadAndSelect(w, 0);
    ui_.expectMessage(QStringLiteral("maximum of 45 days in a year for PhilHealth"))
        .withTitle(QStringLiteral("Warning"))
        .withStyle(ui::Buttons::OK | ui::Icon::Information);
    trigger(w, "mnuAutomaticComputation");
    ui_.verify();
    EXPECT_TRUE(nav_.take().isEmpty());

    // Elsewhere the window opens (and warns by itself); a saved computation
    // takes the row off the list without reloading it.
    globals().gSiteCode = QStringLiteral("GRIPAX");
    // The recorder now reports the computation window as closed with a save, though nothing is
    // written to the database.
    nav_.savedEntry = true;
    loadAndSelect(w, 0);
    ASSERT_EQ(listGrid(w, 0)->rows(), 3);
    trigger(w, "mnuAutomaticComputation");
    EXPECT_EQ(nav_.take(), QStringList{"frmMedComputationACR(IdNum=1001)"});
    // The row of 1001 is gone and the next trigger, without a new click, computes 1003: the window
    // must move its selection to the row that remains.
    EXPECT_EQ(column(listGrid(w, 0), 4), QStringList{"1003"});
    trigger(w, "mnuAutomaticComputation");
    EXPECT_EQ(nav_.take(), QStringList{"frmMedComputationACR(IdNum=1003)"});
    EXPECT_EQ(listGrid(w, 0)->rows(), 2);
    EXPECT_EQ(listGrid(w, 0)->textMatrix(0, 0), QString()) << "the last row goes with the captions";

    // The emergency-room visit at ZORB gets the in-patient window.
    globals().gSiteCode = QStringLiteral("ZORB");
    loadAndSelect(w, 1);
    trigger(w, "mnuAutomaticComputation");
    EXPECT_EQ(nav_.take(), QStringList{"frmMedComputationACR(IdNum=5001B)"});
    globals().gSiteCode = QStringLiteral("GRIPAX");
    nav_.savedEntry = false;
    // The visit is back although it was computed a moment ago, because the recorder wrote no
    // computation and the list is read from the database again.
    loadAndSelect(w, 1);
    trigger(w, "mnuAutomaticComputation");
    EXPECT_EQ(nav_.take(), QStringList{"frmMedComputationOPACR(IdNum=5001B)"});
}

// A claim computed again from the Computed list is still computed: once
// the computation window closes with a save, the list is read again under
// the same search and its row is on that claim, with the day of the new
// save. Taking the row off instead left a blank row, without captions, in
// place of the only claim the search finds, and F1 on it opened an empty
// Claim Form 1. A blank row that another list is left with (its last claim
// computed) is an empty list to every command: what needs a claim opens
// nothing, and Claim Form 1 opens for a search, as on a list that found
// nobody.
TEST_P(WindowLists, AClaimComputedAgainStaysOnTheComputedListUnderItsSearch)
{
    master(db(), "H1", "Abad", "Ana", "F");
    master(db(), "H2", "Bernal", "Ben", "M");
    admission(db(), "1001", "H1", "2012-05-05 08:00", "2012-05-08 08:00");
    admission(db(), "1003", "H2", "2012-06-05 08:00", "2012-06-08 08:00");
    admission(db(), "1005", "H2", "2012-07-05 08:00");
    // Three days back, so the day of the new save differs from the day shown before it and the
    // change in column 3 can be seen.
    const QDateTime earlier = now().addDays(-3);
    savedComputation(db(), "1001", "E001", earlier);
    savedComputation(db(), "1003", "E001", earlier);
    MainWindow &w = window();
    showTab(w, 3);
    named<QCheckBox>(w, "chkRecent")->setChecked(false);
    indexed<QRadioButton>(w, "optInOut", 0)->setChecked(true);
    nav_.savedEntry = true;
    // The computation window saves the claim.
    nav_.whileOpen = [this](const nav::WindowRequest &request) {
        // The claim number is cut out of the description: frmMedComputationACR(IdNum=1001) gives
        // 1001) after the equals sign, then 1001 before the bracket.
        const QString claim = request.describe().section(u'=', 1).section(u')', 0, 0);
        db().execute(QStringLiteral("INSERT INTO Medicare.tbMedComputedLog (IDNum, UserID, Remarks, LogDate) "
                                    "VALUES (?, 'E001', 'Computed!', ?)"),
                     {claim, now()});
    };
    ui::ListGrid *computed = listGrid(w, 3);
    // The first search finds one claim and the second, with no text, both, so the row is kept on
    // its claim in a list of one and in a longer list.
    for (const char *search : {"ABAD", ""}) {
        SCOPED_TRACE(search);
        QLineEdit *box = indexed<QLineEdit>(w, "txtSearch", 3);
        box->setText(QString::fromLatin1(search));
        w.cmdSearch_Click(3);
        const QStringList found = column(computed, 1);
        // With the captions in row 0, the number of claims found is also the number of the last
        // row: 1 for ABAD, 2 for the empty search.
        computed->setRow(found.size());
        w.flexMSHList_Click(3);
        const QString claim = computed->textMatrix(computed->row(), 1);
        const QString computedOn = computed->textMatrix(computed->row(), 3);
        trigger(w, "mnuAutomaticComputation");
        EXPECT_EQ(nav_.take(), QStringList{"frmMedComputationACR(IdNum=" + claim + u')'});
        EXPECT_EQ(box->text(), QString::fromLatin1(search));
        EXPECT_EQ(column(computed, 1), found) << "the search finds the same claims";
        EXPECT_FALSE(computed->textMatrix(0, 0).isEmpty()) << "with their captions";
        EXPECT_EQ(computed->textMatrix(computed->row(), 1), claim) << "the row stays on the claim";
        EXPECT_NE(computed->textMatrix(computed->row(), 3), computedOn) << "the day of the new save";
        trigger(w, "mnuForm1");
        EXPECT_EQ(nav_.take(), QStringList{"frmForm1Entry() (modeless)"});
        // Claim Form 1 gets its claim through this global and not in the request, which is why the
        // recorded window has empty brackets and the number is checked here.
        EXPECT_EQ(globals().gForm1IdNum, claim);
    }

    // The In-Patient list's last claim computed: its row goes with the
    // captions, and the blank row left is an empty list to every command.
    nav_.whileOpen = nullptr;
    db().execute(QStringLiteral("DELETE FROM Patient_Data.tbPatient WHERE IDNum <> '1005'"));
    // Runs ten commands in turn and notes after each name the windows it opened. A command that
    // opened nothing leaves its name and a colon, so two states of the list can be compared in one
    // step.
    const auto outcomes = [&] {
        QStringList out;
        for (const char *item : {"mnuMedicareDataEntry", "mnuAutomaticComputation", "mnuSOAComplete", "mnuForm1",
                                 "mnuCF4Entry", "mnuSlashing", "mnuViewResults", "mnuHemoLedger", "mnu_CF1_Complete",
                                 "mnuPart4and5"}) {
            trigger(w, item);
            out << QLatin1String(item) + u':' + nav_.take().join(u',');
        }
        return out;
    };
    loadAndSelect(w, 0);
    ASSERT_EQ(column(listGrid(w, 0), 4), QStringList{"1005"});
    trigger(w, "mnuAutomaticComputation");
    EXPECT_EQ(nav_.take(), QStringList{"frmMedComputationACR(IdNum=1005)"});
    ASSERT_EQ(listGrid(w, 0)->rows(), 2);
    // Taken before the search below, which replaces the leftover blank row with the blank row of a
    // list that found nobody.
    const QStringList onTheBlankRow = outcomes();
    indexed<QLineEdit>(w, "txtSearch", 0)->setText(QStringLiteral("ZZZNOBODY"));
    w.cmdSearch_Click(0);
    EXPECT_EQ(onTheBlankRow, outcomes());
    // Equal outcomes alone could mean that both states are wrong in the same way, so one command
    // that must open nothing and one that must open a window are also checked by name.
    EXPECT_TRUE(onTheBlankRow.contains(QStringLiteral("mnuMedicareDataEntry:")));
    EXPECT_TRUE(onTheBlankRow.contains(QStringLiteral("mnuForm1:frmForm1Entry() (modeless)")));
    // The claim number of an earlier Claim Form 1 must not linger in the global, or the form would
    // open on that claim instead of for a search.
    EXPECT_EQ(globals().gForm1IdNum, QString());
}

TEST_P(WindowLists, HovekAllowsComputationOnlyWithClaimForm1Data)
{
    master(db(), "H1", "Abad", "Ana", "F");
    admission(db(), "1001", "H1", "2026-11-20 08:00");
    globals().gSiteCode = QStringLiteral("HOVEK");
    // Without the right, an enabled button can come from the site's rule alone.
    globals().gCanAutomaticComputation = false;
    MainWindow &w = window();
    loadAndSelect(w, 0);
    EXPECT_FALSE(toolButton(w, 4)->isEnabled());
    // A Claim Form 1 row that exists but carries no member number is not enough; the test fills
    // the number in afterwards to show the difference.
    form1(db(), "1001", QString());
    w.flexMSHList_Click(0);
    EXPECT_FALSE(toolButton(w, 4)->isEnabled()) << "Claim Form 1 without a member number, plan or DE line";
    db().execute(QStringLiteral("UPDATE Medicare.tbMedForm1 SET MemberNumber = 'M-1'"));
    // The click makes the window read the row's Claim Form 1 again. Nothing else tells it that the
    // table was changed directly.
    w.flexMSHList_Click(0);
    EXPECT_TRUE(toolButton(w, 4)->isEnabled()) << "the site's rule, whatever the right";
    EXPECT_TRUE(w.menuItems().isEnabled(QStringLiteral("mnuAutomaticComputation")));
}

TEST_P(WindowLists, DoubleClickOpensTheConfinementHistory)
{
    master(db(), "H2", "Garcia", "Maria", "F");
    visit(db(), "5001B", "H2", now());
    MainWindow &w = window();
    loadAndSelect(w, 1);
    // The account is opened by the patient's number and not by the visit's, so the request names
    // H2 although the row is 5001B.
    w.flexMSHList_DblClick(1);
    EXPECT_EQ(nav_.take(), QStringList{"frmPatientAccount(HospNum=H2)"});
}

// The two notifications work apart: claims near the end of their filing period are looked up as
// the window loads, returned claims at the ticks of a one-minute timer.
TEST_P(WindowLists, NotificationsShowBlinkAndHide)
{
    master(db(), "H1", "Abad", "Ana", "F");
    const QDate today = now().date();
    // A claim discharged 50 days ago and not transmitted: its filing period is nearly over.
    admission(db(), "1001", "H1", QDateTime(today.addDays(-53), QTime(8, 0)), QDateTime(today.addDays(-50), QTime(8, 0)));
    header(db(), "1001", "H1", "1");
    // Both switches are set before window(), since the load decides by them whether to look for
    // claims and start the timers.
    globals().settings.isAllowShowElapsedClaims = true;
    globals().settings.isAllowShowRTHClaims = true;
    MainWindow &w = window();
    EXPECT_TRUE(w.notificationShown());
    EXPECT_TRUE(named<QTimer>(w, "timerImg")->isActive());
    EXPECT_TRUE(named<QTimer>(w, "TimerRTH")->isActive());
    EXPECT_EQ(named<QTimer>(w, "TimerRTH")->interval(), 60000);
    EXPECT_FALSE(w.rthShown()) << "the returned claims wait for the first minute";
    QList<int> pictures;
    // The handler is called directly instead of waiting for the timer. The picture runs from 1 to
    // 15 and starts over, so the 16th call shows 1 again.
    for (int i = 0; i < 16; ++i) {
        w.timerImg_Timer();
        pictures << w.notificationPicture();
    }
    EXPECT_EQ(pictures.mid(0, 3), (QList<int>{1, 2, 3}));
    EXPECT_EQ(pictures[14], 15);
    EXPECT_EQ(pictures[15], 1);

    // The claim is transmitted while the list window is open: it hides.
    nav_.whileOpen = [this](const nav::WindowRequest &) {
        db().execute(QStringLiteral("UPDATE Medicare.tbMedPatient SET TransDate = ?"), {now()});
    };
    w.btnNotification_Click();
    EXPECT_EQ(nav_.take(), QStringList{"frmNearlyElapsedClaims()"});
    EXPECT_FALSE(w.notificationShown());
    EXPECT_FALSE(named<QTimer>(w, "timerImg")->isActive());

    // A returned claim shows at the next tick and blinks between two pictures.
    db().execute(QStringLiteral("UPDATE Medicare.tbMedPatient SET isTagRTH = 1, RTHDate = ?"), {now()});
    // One direct call replaces the minute's wait. It has to find the claim marked as returned just
    // above and start the blinking timer.
    w.TimerRTH_Timer();
    EXPECT_TRUE(w.rthShown());
    EXPECT_TRUE(named<QTimer>(w, "TimerImg2")->isActive());
    QList<int> rth;
    for (int i = 0; i < 4; ++i) {
        w.TimerImg2_Timer();
        rth << w.rthPicture();
    }
    EXPECT_EQ(rth, (QList<int>{1, 2, 1, 2}));
    w.btnRTH_Click();
    EXPECT_EQ(nav_.take(), QStringList{"frmRTHList()"});
}

// Escape goes through the same question twice. No must leave the window and the session intact;
// Yes unloads the window and releases the shared user and claim record.
TEST_P(WindowLists, EscapeAsksBeforeTheProgramCloses)
{
    MainWindow &w = window();
    w.show();
    QApplication::setActiveWindow(&w);
    // The focus sits in the list, not in a menu or button, so Escape has to work from where the
    // clerk normally is.
    listGrid(w, 0)->setFocus();
    ui_.expectMessage(QStringLiteral("Are you sure to close the Medicare program?"), ui::Answer::No)
        .withTitle(QStringLiteral("MESSAGE"))
        .withStyle(ui::Buttons::YesNo | ui::Icon::Question);
    QTest::keyClick(&w, Qt::Key_Escape);
    ui_.verify();
    EXPECT_TRUE(w.isLoaded());
    EXPECT_TRUE(globals().gUser);
    ui_.expectMessage(QStringLiteral("Are you sure to close the Medicare program?"), ui::Answer::Yes);
    QTest::keyClick(&w, Qt::Key_Escape);
    ui_.verify();
    EXPECT_FALSE(w.isLoaded());
    EXPECT_FALSE(globals().gUser) << "the shared connection went with the user";
    EXPECT_FALSE(globals().gClaim);
}

TEST_P(WindowLists, FailuresAreToldAndTheWindowStays)
{
    MainWindow &w = window();
    w.show();
    // Taking the claim record component away makes the next search fail, which stands for an error
    // in the middle of a load.
    globals().gClaim.reset();
    ui_.expectMessage(QStringLiteral("ERROR : ")).withTitle(QStringLiteral("Message"));
    indexed<QLineEdit>(w, "txtSearch", 0)->setFocus();
    QTest::keyClick(indexed<QLineEdit>(w, "txtSearch", 0), Qt::Key_Return);
    ui_.verify();
    EXPECT_TRUE(w.isLoaded());
    EXPECT_EQ(statusBar(w)->statusText(1), QString());
    // Qt returns no cursor here when none is set for the program. A wait cursor left behind by the
    // failed load would cover every window until it was taken off.
    EXPECT_FALSE(QApplication::overrideCursor());
}

TEST_P(WindowLists, UpAndDownKeysSelectTheRowTheyMoveTo)
{
    master(db(), "H1", "Abad", "Ana", "F");
    master(db(), "H2", "Bernal", "Ben");
    master(db(), "H3", "Cruz", "Carlo");
    admission(db(), "1001", "H1", "2026-11-20 08:00");
    admission(db(), "1002", "H2", "2026-11-20 08:00");
    admission(db(), "1003", "H3", "2026-11-20 08:00");
    MainWindow &w = window();
    w.show();
    QApplication::setActiveWindow(&w);
    w.LoadLists(0);
    ui::ListGrid *grid = listGrid(w, 0);
    // Loading leaves the current row on the last claim, so the test sets row 1 itself before it
    // moves with the keys.
    ASSERT_EQ(grid->row(), 3) << "the marks leave the last row current";
    grid->setRow(1);
    grid->setFocus();
    w.flexMSHList_GotFocus();
    EXPECT_EQ(w.mIDNum(), QStringLiteral("1001"));
    QTest::keyClick(grid, Qt::Key_Down);
    EXPECT_EQ(w.mIDNum(), QStringLiteral("1002"));
    // From row 2 the keys go down to row 3 and up again, so 1002 is right only if both moves
    // selected their row.
    QTest::keyClick(grid, Qt::Key_Down);
    QTest::keyClick(grid, Qt::Key_Up);
    EXPECT_EQ(w.mIDNum(), QStringLiteral("1002"));
    // The command takes the claim from the selection the keys made, with no mouse click in
    // between.
    trigger(w, "mnu_SOACompleteVer1");
    EXPECT_EQ(nav_.take(), QStringList{"frmView(WhatReport=58, ReportType=1, IdNum=1002)"});
}

TEST_P(WindowLists, FlagBoxesFollowTheSelectedRowAfterATabChange)
{
    neighbourStays();
    master(db(), "H1", "Abad", "Ana", "F");
    master(db(), "H2", "Garcia", "Maria", "F");
    admission(db(), "1001", "H1", "2026-11-20 08:00");
    visit(db(), "5001B", "H2", now());
    MainWindow &w = window();
    // An admission is selected first so that the window holds an in-patient claim when the tab
    // changes; a selection kept by mistake would send the flag to 1001.
    loadAndSelect(w, 0);
    ASSERT_EQ(w.mIDNum(), QStringLiteral("1001"));
    loadAndSelect(w, 1);
    named<QCheckBox>(w, "chkHemo")->setChecked(true);
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT IsHemodialysis FROM Patient_Data.tbOutPatient WHERE IDNum = '5001B'")).toInt(), 1);
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COALESCE(IsHemodialysis, 0) FROM Patient_Data.tbPatient WHERE IDNum = '1001'")).toInt(), 0);
}

// The flag boxes save on their own: after a refusal (the claim held at
// another workstation past the bound, an error, the stay's row gone
// meanwhile) the box shows the flag as stored and nothing is written; the
// clerk's next click saves it (Qt once took it for no change and showed a
// flag that nothing had saved).
TEST_P(WindowLists, AfterARefusalTheNextClickOfAFlagBoxSavesIt)
{
    // The three ways a save can fail: another connection holds the claim, the statement raises an
    // error, or the update finds no row.
    enum class Refusal { HeldClaim, Error, StayGone };
    const struct {
        const char *box;
        const char *column;
        Refusal refusal;
    } cases[] = {{"chkHemo", "IsHemodialysis", Refusal::HeldClaim}, {"chkHemo", "IsHemodialysis", Refusal::Error},
                 {"chkHemo", "IsHemodialysis", Refusal::StayGone},  {"chkRT", "IsRadiotherapy", Refusal::HeldClaim},
                 {"chkRT", "IsRadiotherapy", Refusal::Error},       {"chkRT", "IsRadiotherapy", Refusal::StayGone},
                 {"chkChemo", "IsChemo", Refusal::HeldClaim},       {"chkChemo", "IsChemo", Refusal::Error},
                 {"chkChemo", "IsChemo", Refusal::StayGone}};
    // Indexed by the value of Refusal, so the texts must stay in the order of the enum.
    const char *refusals[] = {"claim held elsewhere", "error", "stay gone"};
    master(db(), "H2", "Garcia", "Maria", "F");
    // Kept so that the visit deleted in the StayGone case can be put back with the same admission
    // time.
    const QDateTime admitted = now();
    visit(db(), "5001B", "H2", admitted);
    neighbourStays();
    const auto flag = [this](const char *column) {
        return db().scalar(QStringLiteral("SELECT COALESCE(%1, 0) FROM Patient_Data.tbOutPatient WHERE IDNum = '5001B'")
                               .arg(QLatin1String(column)))
            .toInt();
    };
    // A saved flag adds one row to this table, so comparing the count before and after shows
    // whether a click wrote something, whichever box it was.
    const auto changes = [this] {
        return db().scalar(QStringLiteral("SELECT COUNT(*) FROM Patient_Data.tbAdmPatientInfoUpdate")).toLongLong();
    };
    const std::chrono::milliseconds bound = globals().db().lockWait();
    MainWindow &w = window();
    // Row 1 is Garcia's visit, because the neighbour added by neighbourStays() is named Zamora and
    // comes after her.
    loadAndSelect(w, 1);
    ASSERT_EQ(w.mIDNum(), QStringLiteral("5001B"));
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.box) + ", " + refusals[int(c.refusal)]);
        db().execute(QStringLiteral("UPDATE Patient_Data.tbOutPatient SET IsHemodialysis = 0, IsRadiotherapy = 0, "
                                    "IsChemo = 0 WHERE IDNum = '5001B'"));
        // The flags were reset directly in the table, and the boxes still show the last case's
        // tick until the row is read again.
        w.flexMSHList_GotFocus(); // the flags as stored
        auto *box = named<QCheckBox>(w, c.box);
        ASSERT_TRUE(box->isEnabled());
        ASSERT_FALSE(box->isChecked());
        const qint64 changesBefore = changes();
        {
            // Held in an optional so that the claim is released at the end of this block whichever
            // case ran. The second click has to come after that, or it would be refused as well.
            std::optional<HeldClaim> other;
            switch (c.refusal) {
            case Refusal::HeldClaim:
                // The held claim is refused once the wait runs out; the short bound keeps the
                // three such cases quick. The usual one is put back before the second click.
                globals().db().setLockWait(kShortLockWait);
                other.emplace(fresh(), QStringLiteral("5001B"));
                ui_.expectMessage(heldClaimRefusal(engine())).withTitle(QStringLiteral("MESSAGE"));
                break;
            case Refusal::Error:
                db().execute(QStringLiteral("ALTER TABLE Patient_Data.tbOutPatient RENAME TO tbOutPatientAside"));
                ui_.expectMessage(QString()).withTitle(QStringLiteral("Message"));
                break;
            case Refusal::StayGone:
                // No message is expected in this case: the box goes back to unticked without a
                // word.
                db().execute(QStringLiteral("DELETE FROM Patient_Data.tbOutPatient WHERE IDNum = '5001B'"));
                break;
            }
            // A real click is needed, not setChecked(), because the fault guarded against lay in
            // how the box answered the next click after its tick was taken back.
            clickTick(box);
            ui_.verify();
            EXPECT_FALSE(box->isChecked()) << "the flag as stored";
            // The table and the row are restored before flag() reads them; otherwise the check
            // itself would fail, or find no row.
            if (c.refusal == Refusal::Error)
                db().execute(QStringLiteral("ALTER TABLE Patient_Data.tbOutPatientAside RENAME TO tbOutPatient"));
            if (c.refusal == Refusal::StayGone)
                visit(db(), "5001B", "H2", admitted);
            EXPECT_EQ(flag(c.column), 0);
            EXPECT_EQ(changes(), changesBefore) << "nothing written";
        } // the other workstation's save is over
        globals().db().setLockWait(bound);
        clickTick(box);
        ui_.verify();
        EXPECT_TRUE(box->isChecked());
        EXPECT_EQ(flag(c.column), 1) << "the next click saves";
        // Exactly one row more: the refused click left nothing behind that the second one could
        // have saved as well.
        EXPECT_EQ(changes(), changesBefore + 1);
    }
}

// Site HOVEK: an out-patient visit counts by its own day, against 28 April
// 2015, whichever registrations the list was loaded with: ticking Current
// without searching again leaves the past visits listed, each by its day.
TEST_P(WindowLists, HovekOutPatientComputationByTheVisitDay)
{
    master(db(), "H2", "Garcia", "Maria", "F", "2015-04-28");
    // The three visits lie one day before, one day after and on 28 April 2015, so the rule is
    // tried on both sides of its boundary and on the day itself.
    visit(db(), "5001B", "H2", "2015-04-27 08:00", "2015-04-27 10:00");
    visit(db(), "5002B", "H2", "2015-04-29 08:00", "2015-04-29 10:00");
    visit(db(), "5003B", "H2", "2015-04-28 08:00", "2015-04-28 10:00");
    globals().gSiteCode = QStringLiteral("HOVEK");
    MainWindow &w = window();
    showTab(w, 1);
    named<QRadioButton>(w, "optPast")->setChecked(true);
    w.LoadLists(1);
    ASSERT_EQ(column(listGrid(w, 1), 1), (QStringList{"5001B", "5002B", "5003B"}));
    QAction *button4 = toolButton(w, 4);
    auto click = [&](int row) {
        listGrid(w, 1)->setRow(row);
        w.flexMSHList_Click(1);
    };
    for (const char *registrations : {"optPast", "optCurrent"}) {
        SCOPED_TRACE(registrations);
        // On the first pass Past is already chosen; on the second Current is ticked without a
        // search, so the old visits stay and must still be judged by their own days.
        named<QRadioButton>(w, registrations)->click(); // no search: the same visits stay listed
        ASSERT_EQ(column(listGrid(w, 1), 1), (QStringList{"5001B", "5002B", "5003B"}));
        // The first pass leaves a Claim Form 1 for 5002B. Without this the second pass would find
        // the button enabled where it expects it off.
        db().execute(QStringLiteral("DELETE FROM Medicare.tbMedForm1"));
        click(1); // before: the user's right
        EXPECT_TRUE(button4->isEnabled());
        click(2); // after, without Claim Form 1 data: off
        EXPECT_FALSE(button4->isEnabled());
        form1(db(), "5002B", QStringLiteral("M-2"));
        click(2);
        EXPECT_TRUE(button4->isEnabled());
        // The boundary day belongs to the rule: 5003B has no Claim Form 1 data, so the button is
        // off although the user holds the right.
        click(3); // the day itself: the rule, without Claim Form 1 data
        EXPECT_FALSE(button4->isEnabled());
    }
}

// Another window (Claim Form 1 Entry, modeless; Form 1 Cancellation; another
// workstation) changes the Claim Form 1 of the selected row: what is
// offered follows the row as it is when the window or one of its menus
// opens again, and the command decides again as it runs; refused there, it
// opens nothing and writes nothing, and says so.
TEST_P(WindowLists, HovekComputationFollowsTheRowsClaimForm1AsItIsNow)
{
    master(db(), "H1", "Abad", "Ana", "F");
    admission(db(), "1001", "H1", "2026-11-20 08:00");
    form1(db(), "1001", QStringLiteral("M-1"));
    globals().gSiteCode = QStringLiteral("HOVEK");
    MainWindow &w = window();
    w.show();
    QApplication::setActiveWindow(&w);
    loadAndSelect(w, 0);
    QAction *item = w.menuItems().action(QStringLiteral("mnuAutomaticComputation"));
    QAction *button4 = toolButton(w, 4);
    ASSERT_TRUE(item->isEnabled());
    ASSERT_TRUE(button4->isEnabled());
    QWidget elsewhere; // another window of the program
    elsewhere.show();
    // Activating the other window and then this one imitates the clerk coming back. The posted
    // events are delivered at once, so work queued by the activation is done before the checks.
    const auto backFromElsewhere = [&] {
        QApplication::setActiveWindow(&elsewhere);
        QApplication::setActiveWindow(&w);
        QCoreApplication::sendPostedEvents();
    };
    // Emitting the signal stands for opening the Data Entry menu without showing it on the screen.
    const auto dataEntryOpened = [&] {
        emit w.menuItems().menu(QStringLiteral("mnuDataEntry"))->aboutToShow();
        QCoreApplication::sendPostedEvents();
    };
    const auto deleted = [this] { db().execute(QStringLiteral("DELETE FROM Medicare.tbMedForm1")); };
    const auto entered = [this] { form1(db(), "1001", QStringLiteral("M-1")); };

    // Refused where it runs, by the button and by the item.
    const QStringList logged = logRemarks();
    for (const std::function<void()> &choose : std::vector<std::function<void()>>{
             [&] { w.tbMedicare_ButtonClick(4); }, [&] { item->trigger(); }}) {
        // The form is deleted after the command was offered, and the window is not told. The item
        // is still enabled, so the command's own check when it runs has to refuse.
        deleted();
        ui_.expectMessage(QStringLiteral(" is no longer available for the selected claim."))
            .withTitle(QStringLiteral("Message"));
        choose();
        ui_.verify();
        EXPECT_TRUE(nav_.take().isEmpty());
        EXPECT_EQ(logRemarks(), logged) << "no log row";
        EXPECT_FALSE(item->isEnabled());
        EXPECT_FALSE(button4->isEnabled());
        entered();
        // Entering the form again does not change the offer by itself; coming back to the window
        // does, with the same row still selected.
        backFromElsewhere();
        EXPECT_TRUE(item->isEnabled()) << "offered again without a click on the row";
        EXPECT_TRUE(button4->isEnabled());
    }

    // Offered as the row is when the window is back, or a menu opens.
    for (const std::function<void()> &again : std::vector<std::function<void()>>{backFromElsewhere, dataEntryOpened}) {
        deleted();
        again();
        EXPECT_FALSE(item->isEnabled());
        EXPECT_FALSE(button4->isEnabled());
        entered();
        again();
        EXPECT_TRUE(item->isEnabled());
        EXPECT_TRUE(button4->isEnabled());
    }
    // The last state has the form in place, so the same button that was refused above now opens
    // the computation.
    w.tbMedicare_ButtonClick(4);
    EXPECT_EQ(nav_.take(), QStringList{"frmMedComputationACR(IdNum=1001)"});
}

TEST_P(WindowLists, PostedListArgumentsFollowTheWindowsFilters)
{
    db().execute(QStringLiteral("INSERT INTO Medicare.tbmedtype (code, Name) VALUES (1, 'SSS'), (2, 'GSIS')"));
    MainWindow &w = window();
    showTab(w, 4);
    // One setting of the Posted tab and the call expected from it. The expected arguments are, in
    // order: the search text, 1 for ALL or 2 for a chosen type, the type's code, the patient type
    // counted from 1, and whether payments are asked for.
    struct Case {
        const char *search;
        int patientType; // optPT index
        int combo;
        bool withPayments;
        const char *procedure;
        QStringList args;
    };
    // For the second case, 2023 is a number and selects the ByID procedure; combo 2 gives 2 and
    // code 2, patient type 1 becomes 2, and the ticked box gives 1. The last case shows that an
    // apostrophe reaches the arguments unchanged.
    const Case cases[] = {
        {"SANTOS", 0, 0, false, "Medicare..Medic_PatientPostedIPList", {"SANTOS", "1", "", "1", "0"}},
        {"2023", 1, 2, true, "Medicare..Medic_PatientPostedListIPByID", {"2023", "2", "2", "2", "1"}},
        {"", 2, 1, false, "Medicare..Medic_PatientPostedIPList", {"", "2", "1", "3", "0"}},
        {"O'BRIEN", 2, 0, true, "Medicare..Medic_PatientPostedIPList", {"O'BRIEN", "1", "", "3", "1"}},
    };
    for (const Case &c : cases) {
        indexed<QLineEdit>(w, "txtSearch", 4)->setText(QString::fromLatin1(c.search));
        indexed<QRadioButton>(w, "optPT", c.patientType)->setChecked(true);
        named<QComboBox>(w, "cmbType")->setCurrentIndex(c.combo);
        named<QCheckBox>(w, "chkWithPayments")->setChecked(c.withPayments);
        // The call is built from the window's filters but not run, so no matching claims are
        // needed in the database.
        const auto call = mainwin::listCall(mainwin::Tab::Posted, w.listFilters(4));
        ASSERT_TRUE(call);
        EXPECT_EQ(call->procedure, QString::fromLatin1(c.procedure)) << c.search;
        QStringList args;
        for (const QVariant &v : call->args)
            args << v.toString();
        EXPECT_EQ(args, c.args) << c.search;
    }
    // The Computed list's filters likewise.
    showTab(w, 3);
    // The space in front is kept in the argument, yet the text still counts as a number and leads
    // to the ByID procedure.
    indexed<QLineEdit>(w, "txtSearch", 3)->setText(QStringLiteral(" 12"));
    indexed<QRadioButton>(w, "optFemale", 2)->setChecked(true);
    indexed<QRadioButton>(w, "optInOut", 1)->setChecked(true);
    named<QCheckBox>(w, "chkRecent")->setChecked(false);
    const auto computed = mainwin::listCall(mainwin::Tab::Computed, w.listFilters(3));
    ASSERT_TRUE(computed);
    EXPECT_EQ(computed->procedure, QStringLiteral("Medicare..Medic_PatientComputedListInOutByID"));
    QStringList args;
    for (const QVariant &v : computed->args)
        args << v.toString();
    // After the text come 3 for Female, 2 for out-patients (optInOut index 1) and 0 for Recent
    // switched off.
    EXPECT_EQ(args, (QStringList{" 12", "3", "2", "0"}));
}

} // namespace

// The tests above are parameterised, and googletest runs such tests through an instantiation like
// this one, here once for each database engine.
CLAIMSDESK_ON_BOTH_ENGINES(WindowLists);
