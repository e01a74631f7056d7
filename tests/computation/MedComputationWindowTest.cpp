// The in-patient case-rate computation window, offscreen: what it shows of
// its core, the case-rate lookup writing into it, the first showing, and
// closing with its question.
#include "coding/CaseRateLookup.h"
#include "coding/ui/LookUp.h"
#include "computation/ComputeGrid.h"
#include "computation/ui/MedComputationACR.h"
#include "computation/ui/MedComputationOPACR.h"
#include "platform/components/DoctorComponent.h"
#include "platform/ui/Controls.h"
#include "platform/ui/GridEntry.h"
#include "platform/ui/StatusSink.h"
#include "tests/computation/ComputationFixtures.h"
#include "tests/support/HeldClaim.h"
#include "tests/support/RowTexts.h"
#include "tests/support/WidgetFinder.h"

#include <QCheckBox>
#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QMenu>
#include <QGroupBox>
#include <QMenuBar>
#include <QTest>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <gtest/gtest.h>

using namespace cd;
using namespace cd::test;

namespace {

// Records what a window sends to the opener's status bar as "panel:text", in order, so that a test
// can check the sequence as well as the words. A cleared panel is kept too, as "1:".
class Panels : public ui::StatusSink {
public:
    QStringList texts;
    void setStatusText(int panel, const QString &text) override { texts << QStringLiteral("%1:%2").arg(panel).arg(text); }
};

// Drives the computation windows and compares what their widgets show with core(), where the rules
// keep their values. window() loads the in-patient window, pick() plays the choice made in a
// lookup dialog, and the base class's ui_ queues the messages and dialogs a step is to raise.
// Changes made directly on the core go through w.act(), which brings widgets and core into step.
class MedComputationWindow : public ComputationTest {
protected:
    void TearDown() override
    {
        // Windows from ui::instance outlive the test body and still point to panels_, so they are
        // unloaded before the base class takes its part down.
        ui::unloadAll();
        ComputationTest::TearDown();
    }
    // The claim and the status sink are set before load(), which reports its progress as it runs;
    // a sink set later would miss those texts.
    frmMedComputationACR &window(const char *id = "1001")
    {
        auto &w = ui::instance<frmMedComputationACR>();
        w.IdNum = QString::fromLatin1(id);
        w.setStatusSink(&panels_);
        w.load();
        return w;
    }
    // What the lookup does on Select for a row of its list.
    static void pick(frmLookUp &lookup, const char *packageId, const char *code, const char *name, const char *pf)
    {
        // The choice goes through selectCaseRate, which writes into the lookup's Target. The code
        // goes back separately in ICDRVSCode, so a dialog closed without a pick leaves both
        // untouched.
        const coding::SelectResult r = coding::selectCaseRate(
            lookup.Target, lookup.strCase, lookup.strPatType,
            {QString::fromLatin1(packageId), QString::fromLatin1(code), QString::fromLatin1(name), QString::fromLatin1(pf)},
            QStringLiteral("1"));
        lookup.ICDRVSCode = r.icdRvsCode;
    }
    Panels panels_;
};

} // namespace

// load() alone fills the widgets and the window is not shown. Qt's isVisible() would be false for
// its children then, hence the checks through isShown and isOwnEnabled.
TEST_P(MedComputationWindow, ShowsTheClaimAsItsCoreLoadedIt)
{
    auto &w = window();
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Automatic Computation (In-Patient)"));
    EXPECT_EQ(child<QLabel>(&w, QStringLiteral("lblPatInfo(0)"))->text(), QStringLiteral(" Cruz, Ana Lim"));
    EXPECT_EQ(child<QLineEdit>(&w, QStringLiteral("txtDays"))->text(), QStringLiteral("4"));
    auto *grid = child<ui::GridEntry>(&w, QStringLiteral("geCompute"));
    EXPECT_EQ(grid->textMatrix(2, 1), QStringLiteral("3000.00"));
    // The in-patient grid has its total in row 5, the out-patient grid in row 4.
    EXPECT_EQ(grid->textMatrix(5, 0), QStringLiteral("TOTAL:"));
    EXPECT_TRUE(grid->colLocked(1));
    EXPECT_TRUE(child<QRadioButton>(&w, QStringLiteral("optOrdinary"))->isChecked());
    EXPECT_FALSE(child<QRadioButton>(&w, QStringLiteral("optIntensive"))->isChecked());
    EXPECT_TRUE(ui::isOwnEnabled(child<QPushButton>(&w, QStringLiteral("cmdSave"))));
    EXPECT_FALSE(ui::isShown(child<QPushButton>(&w, QStringLiteral("cmdSlashing"))));
    // The lookup button of the second case rate is off until there is a first one; the next test
    // sees it on after a pick.
    EXPECT_FALSE(ui::isOwnEnabled(child<QPushButton>(&w, QStringLiteral("cmdLookPackage(1)"))));
    EXPECT_EQ(child<QComboBox>(&w, QStringLiteral("cmbType"))->currentText(), QStringLiteral("Employed"));
    // The empty text at the end is loading clearing the panel it used.
    EXPECT_EQ(panels_.texts, (QStringList{"1:Loading Automatic Computation...", "1:Computing Actual Charges...", "1:"}));
}

// The lookup writes the pick into the window; a lookup closed without one
// keeps the case rate and its code.
TEST_P(MedComputationWindow, TheLookupWritesIntoTheWindow)
{
    auto &w = window();
    // Queued before the click, since cmdLookPackage_Click returns with the dialog already closed;
    // the callback acts while it is open.
    ui_.expectDialog<frmLookUp>([](frmLookUp &d) {
        EXPECT_EQ(d.strCase, QStringLiteral("1"));
        EXPECT_EQ(d.strPatType, QStringLiteral("INPATIENT"));
        pick(d, "12", "N39.0", "URINARY TRACT INFECTION", "2400");
    });
    ui_.expectMessage(QStringLiteral("Patient's bill was closed last")); // the return activates the window
    w.cmdLookPackage_Click(0);
    ui_.verify();
    EXPECT_EQ(child<QLabel>(&w, QStringLiteral("lblCaseRates(0)"))->text(), QStringLiteral("URINARY TRACT INFECTION"));
    // The same 5600 has a thousands comma on the label and none in the total row of the grid.
    EXPECT_EQ(child<QLabel>(&w, QStringLiteral("lblPackageAmount"))->text(), QStringLiteral("5,600.00"));
    EXPECT_EQ(child<QLabel>(&w, QStringLiteral("lblPF"))->text(), QStringLiteral("2,400.00"));
    EXPECT_EQ(child<ui::GridEntry>(&w, QStringLiteral("geCompute"))->textMatrix(5, 2), QStringLiteral("5600.00"));
    EXPECT_TRUE(ui::isOwnEnabled(child<QPushButton>(&w, QStringLiteral("cmdLookPackage(1)"))));
    EXPECT_EQ(w.core()->FirstICDRVS(), QStringLiteral("N39.0"));

    // The empty callback picks nothing. N39.0 has to stay, or the case rate would be left without
    // its code.
    ui_.expectDialog<frmLookUp>([](frmLookUp &) {}); // the next return asks nothing again
    w.cmdLookPackage_Click(0);
    ui_.verify();
    EXPECT_EQ(w.core()->FirstICDRVS(), QStringLiteral("N39.0"));
    EXPECT_EQ(child<QLabel>(&w, QStringLiteral("lblCaseRates(0)"))->text(), QStringLiteral("URINARY TRACT INFECTION"));
}

// A case rate chosen with "..." over one saved: the "1st Case Rate" list
// shows the choice, the case rate the save stores.
TEST_P(MedComputationWindow, TheListShowsTheCaseRateTheLookupChose)
{
    Saved s;
    s.packageId = "11";
    saved("1001", s);
    auto &w = window();
    auto *list = child<QComboBox>(&w, QStringLiteral("cmbpackage(0)"));
    EXPECT_EQ(list->currentText(), QStringLiteral("PNEUMONIA I")) << "the saved case rate";
    ui_.expectDialog<frmLookUp>([](frmLookUp &d) { pick(d, "12", "N39.0", "URINARY TRACT INFECTION", "2400"); });
    w.cmdLookPackage_Click(0);
    ui_.verify();
    // Three places have to agree after the pick: the ID in the core, the text of the list and the
    // name in the core.
    EXPECT_EQ(w.core()->rows[0].packageId.text, QStringLiteral("12"));
    EXPECT_EQ(list->currentText(), QStringLiteral("URINARY TRACT INFECTION"));
    EXPECT_EQ(w.core()->rows[0].package.text, QStringLiteral("URINARY TRACT INFECTION"));
}

// Beside each case rate, both windows show the code a save stores with it,
// after a pick from its list and after the lookup's.
TEST_P(MedComputationWindow, EachCaseRateShowsTheCodeASaveStores)
{
    // An in-patient and an out-patient claim, each with the window of its kind; the same two saved
    // codes serve both.
    const struct {
        const char *id;
        computation::ComputationWindow which;
    } windows[] = {{"1001", computation::ComputationWindow::InPatientACR},
                   {"5001B", computation::ComputationWindow::OutPatientACR}};
    const struct {
        const char *name;
        const char *code;
    } stored[] = {{"URINARY TRACT INFECTION", "N39.0"}, {"HEMODIALYSIS", "N18.5"}};
    for (const auto &window : windows) {
        SCOPED_TRACE(window.id);
        // stored[0] and stored[1] are saved as the first and second case rate, so that k below
        // selects box, list and expected code alike.
        Saved s;
        s.packageId = "12";
        s.icd = stored[0].code;
        s.secondId = "15";
        s.secondIcd = stored[1].code;
        saved(window.id, s);
        // Made here and not through ui::instance, so it ends with this turn of the loop and the
        // next claim gets a new window.
        CaseRateWindow w(window.which);
        w.IdNum = QString::fromLatin1(window.id);
        w.load();
        for (int k = 0; k < 2; ++k) {
            SCOPED_TRACE(k);
            // arrayName builds the indexed object names, such as txtICDRVS(0) for k = 0.
            auto *code = child<QLineEdit>(&w, ui::arrayName(QStringLiteral("txtICDRVS"), k));
            auto *list = child<QComboBox>(&w, ui::arrayName(QStringLiteral("cmbpackage"), k));
            EXPECT_TRUE(ui::isShown(code));
            EXPECT_TRUE(code->isReadOnly());
            EXPECT_EQ(code->text(), QString::fromLatin1(stored[k].code)) << "as stored";
            // The saved code belongs to the saved case rate: ASTHMA empties the box, and picking
            // the saved name again brings the code back without a reload.
            list->setCurrentIndex(list->findText(QStringLiteral("ASTHMA")));
            EXPECT_EQ(code->text(), QString()) << "another case rate";
            list->setCurrentIndex(list->findText(QString::fromLatin1(stored[k].name)));
            EXPECT_EQ(code->text(), QString::fromLatin1(stored[k].code)) << "the stored one chosen back";
        }
        // A pick from the lookup brings its own code, so A90 replaces the saved N39.0 in the first
        // box.
        ui_.expectDialog<frmLookUp>([](frmLookUp &d) { pick(d, "13", "A90", "DENGUE FEVER", "3000"); });
        w.cmdLookPackage_Click(0);
        ui_.verify();
        EXPECT_EQ(child<QLineEdit>(&w, QStringLiteral("txtICDRVS(0)"))->text(), QStringLiteral("A90"));
    }
}

// Follows entries from widget to core. A cell set by code is carried over by the next act(), while
// the case type and the days arrive by the widgets' own signals.
TEST_P(MedComputationWindow, TheClerksEntriesReachTheCore)
{
    // The hospital's switch 8: no package-total adjustment, so that the
    // grid keeps the shares entered without a case rate.
    db().execute(QStringLiteral("INSERT INTO Medicare.tbMed_ModuleSettings (ModSet_ID, ModSet_Status) VALUES ('8', ?)"),
                 {true});
    auto &w = window();
    auto *grid = child<ui::GridEntry>(&w, QStringLiteral("geCompute"));
    grid->setTextMatrix(1, 2, QStringLiteral("1000.00"));
    // The empty action changes nothing itself; passing through act() is what takes the cell to the
    // core.
    w.act([] {});
    EXPECT_EQ(w.core()->geCompute.text(1, 2), QStringLiteral("1000.00"));
    child<QRadioButton>(&w, QStringLiteral("optCatastrophic"))->click();
    EXPECT_EQ(w.core()->caseType, computation::CaseTypeOption::C);
    EXPECT_EQ(grid->textMatrix(1, 3), QStringLiteral("4000.00")) << "the case type's Patient column, shown";
    child<QLineEdit>(&w, QStringLiteral("txtDays"))->setText(QStringLiteral("9"));
    EXPECT_EQ(w.core()->txtDays, QStringLiteral("9"));

    // An amount typed shows the grid's mask once the clerk leaves its cell.
    grid->setRow(3);
    grid->setCol(2);
    // Real key strokes, ended with Return: 1200 becomes 1,200.00 in the grid and in the core,
    // whereas the 1000.00 set by setTextMatrix above kept its form.
    QTest::keyClicks(grid, QStringLiteral("1200"));
    QTest::keyClick(grid, Qt::Key_Return);
    EXPECT_EQ(grid->textMatrix(3, 2), QStringLiteral("1,200.00"));
    EXPECT_EQ(w.core()->geCompute.text(3, 2), QStringLiteral("1,200.00"));
}

// Loading and the first showing are separate steps. firstShowing() is called by hand here, so the
// message about the bill comes at a known point.
TEST_P(MedComputationWindow, FirstShowingAndClosing)
{
    auto &w = window();
    ui_.expectMessage(QStringLiteral("Patient's bill was closed last"));
    w.firstShowing();
    ui_.verify();
    EXPECT_TRUE(child<QCheckBox>(&w, QStringLiteral("chkLate"))->isChecked());

    // No leaves the window loaded and Yes unloads it. w is still read after the unload, so
    // unloading must not destroy the object at once.
    ui_.expectMessage(QStringLiteral("Are you sure to exit this window?"), ui::Answer::No);
    child<QPushButton>(&w, QStringLiteral("cmdCancel"))->click();
    ui_.verify();
    EXPECT_TRUE(w.isLoaded()) << "No keeps the window";
    ui_.expectMessage(QStringLiteral("Are you sure to exit this window?"), ui::Answer::Yes);
    child<QPushButton>(&w, QStringLiteral("cmdCancel"))->click();
    ui_.verify();
    EXPECT_FALSE(w.isLoaded());
    EXPECT_FALSE(w.SavedEntry());
    // Two log rows after two presses of Cancel: the press answered No counts as well.
    EXPECT_EQ(count(db(), QStringLiteral("SELECT COUNT(*) FROM Medicare.tbMedLogs WHERE remarks = 'Exit Automatic Computation'")),
              2);
}

// The doctors grid's events reach the core and show what it did; the role
// menu; the relative value removed by its double click; F2 saves once, and
// only while Save is enabled.
TEST_P(MedComputationWindow, TheDoctorsGridAndTheKeys)
{
    Globals &g = globals();
    // A function and not a reference: whoever calls it gets the database that globals() holds at
    // that moment.
    const ConnectionSource shared = []() -> db::Database & { return globals().db(); };
    // The doctor component and its rows are in place before window() loads the claim.
    g.gDoctor = std::make_unique<DoctorComponent>();
    g.gDoctor->InitConnection(shared);
    db().execute(QStringLiteral("INSERT INTO Build_File.tbcoDoctor (DoctorID, LastName, FirstName) VALUES ('D1', 'Reyes', 'Ben')"));
    db().execute(QStringLiteral("INSERT INTO Medicare.tbMedDoctors (IDNum, DocCode, DocType, actualPF, MedicarePF) VALUES "
                                "('1001', 'D1', 'P', 3000, 1200)"));
    auto &w = window();
    auto *grid = child<ui::GridEntry>(&w, QStringLiteral("geDoctor"));
    EXPECT_EQ(grid->colStyle(0), 1) << "the code column offers the doctor list";
    // The claim has D1 stored with an actual fee of 3000 and a Medicare fee of 1200. Entering the
    // code brings the name and the 1200 into the row, and the total box follows with 1200.00.
    enterDoctorCode(grid, QStringLiteral("D1"));
    EXPECT_EQ(grid->textMatrix(1, 1), QStringLiteral("Reyes, Ben"));
    EXPECT_EQ(grid->textMatrix(1, 3), QStringLiteral("1200.00"));
    EXPECT_EQ(child<QLineEdit>(&w, QStringLiteral("txtTotalActualPF"))->text(), QStringLiteral("1200.00"));

    auto *menu = child<QMenu>(&w, QStringLiteral("mnuDoctors"));
    EXPECT_EQ(menu->title(), QStringLiteral("Doctors"));
    EXPECT_EQ(menu->actions().size(), 26);
    // The role menu would wait for a choice, so a fixed answer takes its place. The right button's
    // signal is then emitted directly, and mnuSurgeon puts S in column 4.
    w.core()->dialogs.roleMenu = [] { return QStringLiteral("mnuSurgeon"); };
    emit grid->mouseDown(Qt::RightButton, Qt::NoModifier, 0, 0);
    EXPECT_EQ(grid->textMatrix(1, 4), QStringLiteral("S"));

    // Set through act() so that the two labels show the values before the clicks.
    w.act([&w] {
        w.core()->lblRVS = QStringLiteral(" 47562");
        w.core()->setRUV(QStringLiteral(" 280"));
    });
    auto *rvs = child<QLabel>(&w, QStringLiteral("lblRVS"));
    // A single click goes first with no question queued for it: the question belongs to the double
    // click.
    QTest::mouseClick(rvs, Qt::LeftButton);
    ui_.expectMessage(QStringLiteral("Are you sure to delete RUV?"), ui::Answer::Yes);
    QTest::mouseDClick(rvs, Qt::LeftButton);
    ui_.verify();
    EXPECT_EQ(rvs->text(), QString());
    EXPECT_EQ(child<QLabel>(&w, QStringLiteral("lblRUV"))->text(), QString());

    // The keys, the window active; its activation asks nothing here.
    w.act([&w] {
        w.core()->blnComputationInBilling = true;
        w.core()->ComputePackage(0, QStringLiteral("11"));
        // The case rate is computed before Save is switched off by hand, so the state of the
        // button is what stops the first F2.
        w.core()->enable(QStringLiteral("cmdSave"), false);
    });
    w.show();
    // Qt matches shortcuts in the active window, so the window is shown and made active before the
    // key is sent.
    QApplication::setActiveWindow(&w);
    // Reads the table again at each call, so the same check gives 0 while Save is off and 1 after
    // the F2 that saves.
    const auto saves = [this] { return count(db(), QStringLiteral("SELECT COUNT(*) FROM Medicare.tbMedComputedLog")); };
    QTest::keyClick(&w, Qt::Key_F2);
    EXPECT_EQ(saves(), 0) << "Save is off";
    w.act([&w] { w.core()->enable(QStringLiteral("cmdSave")); });
    QTest::keyClick(&w, Qt::Key_F2);
    EXPECT_EQ(saves(), 1) << "once";
    EXPECT_TRUE(w.SavedEntry());
    EXPECT_FALSE(w.isLoaded()) << "the save closes the window";
}

// A save that finds the claim held by a save at another workstation says
// so in the window itself, which covers the main window's status bar, and
// the window paints as it waits; it is refused in the clerk's words, and
// its status is cleared.
TEST_P(MedComputationWindow, ASaveThatWaitsSaysSoInTheWindow)
{
    auto &w = window();
    // The first case rate gives Save something to store, and blnComputationInBilling keeps the
    // activation from raising its message.
    w.act([&w] {
        w.core()->blnComputationInBilling = true;
        w.core()->ComputePackage(0, QStringLiteral("11"));
    });
    w.show();
    // A window that is not exposed gets no painting, and the checks on paints below would fail for
    // that reason alone.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    // The claim stays held throughout the click, so the save can end only by reaching this bound;
    // a long one would hold up the test.
    globals().db().setLockWait(kShortLockWait);
    auto *status = child<QLabel>(&w, QStringLiteral("lblStatus"));
    // The label is empty again when click() returns, so its texts are caught as they are painted.
    const PaintedTexts shown(status);
    const PaintsWhileWaiting painting(status, w.txtTotalActualPF);
    // Held once the window is loaded and shown, so that the save meets the hold and the opening
    // does not. It lasts to the end of the test.
    HeldClaim other(fresh(), QStringLiteral("1001"));
    // Loading has already filled the list; cleared here, index 1 below counts from the start of
    // the save.
    panels_.texts.clear();
    ui_.expectMessage(heldClaimRefusal(engine())).withTitle(QStringLiteral("MESSAGE"));
    w.cmdSave->click();
    ui_.verify();
    EXPECT_TRUE(shown.texts.contains(QStringLiteral("Waiting for the save at another workstation to end...")))
        << shown.texts.join(u'/').toStdString();
    EXPECT_GT(painting.during, 0);
    EXPECT_EQ(status->text(), QString());
    // value(1) gives an empty string when there is no second text, so a missing one fails the
    // comparison and does not end the run.
    EXPECT_EQ(panels_.texts.value(1), QStringLiteral("1:Waiting for the save at another workstation to end..."))
        << "the opener's status bar too";
    // After the refusal the window is still open and counts as not saved, so the clerk can try
    // again.
    EXPECT_FALSE(w.SavedEntry());
    EXPECT_TRUE(w.isLoaded());
}

// Recompute while another workstation is saving the claim: the review done
// again waits in the claim's turn, saying so in the window, which paints
// meanwhile; after the bound it is refused in the clerk's words once its
// unit has rolled back, having written nothing (the review's rows, the
// claim's transmittal number, the log), and the window stays open. Once
// the other save has ended, Recompute goes through.
TEST_P(MedComputationWindow, ARecomputeThatWaitsSaysSoInTheWindow)
{
    // The transmittal number makes Recompute ask first, and it is one of the values a refused
    // Recompute must leave in place.
    db().execute(QStringLiteral("INSERT INTO Medicare.tbMedPatient (IDNum, HospNum, TransmittalNum) VALUES ('1001', "
                                "'H1', '2023-0012')"));
    db().execute(QStringLiteral("INSERT INTO Medicare.Medic_DumpCompensable (IDNum, UserID, amount) VALUES "
                                "('1001', 'E001', 1)"));
    db().execute(QStringLiteral("INSERT INTO Medicare.tbMedUserSetting (EmployeeID, MenuID, Status) VALUES "
                                "('E001', '211', 1)"));
    // One list of texts from three tables: the review's rows, the transmittal number and the
    // number of log rows. Comparing it before and after shows a change in any of them.
    const auto rows = [this] {
        return rowTexts(db(), QStringLiteral("SELECT IDNum, UserID, Code, amount FROM Medicare.Medic_DumpCompensable "
                                             "ORDER BY UserID, Code")) +
               rowTexts(db(), QStringLiteral("SELECT TransmittalNum FROM Medicare.tbMedPatient WHERE IDNum = '1001'")) +
               rowTexts(db(), QStringLiteral("SELECT COUNT(*) FROM Medicare.tbMedLogs"));
    };
    // Taken before the window opens, so opening it must not change these rows either.
    const QStringList before = rows();
    // Showing the window raises this message, so it is queued before show() and verified before
    // the messages of the Recompute are queued.
    ui_.expectMessage(QStringLiteral("Patient's bill was closed last"));
    auto &w = window();
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    ui_.verify();
    globals().db().setLockWait(kShortLockWait);
    auto *status = child<QLabel>(&w, QStringLiteral("lblStatus"));
    const PaintedTexts shown(status);
    const PaintsWhileWaiting painting(status, w.txtTotalActualPF);
    HeldClaim other(fresh(), QStringLiteral("1001"));
    // Queued in the order they come: the question is asked first, and Yes leads into the wait and
    // then the refusal.
    ui_.expectMessage(QStringLiteral("Patient have been already transmitted, Do you want to Recompute?"), ui::Answer::Yes);
    ui_.expectMessage(heldClaimRefusal(engine()))
        .withTitle(QStringLiteral("MESSAGE"))
        .withStyle(ui::Buttons::OK | ui::Icon::Exclamation);
    w.cmdRecompute->click();
    ui_.verify();
    EXPECT_TRUE(shown.texts.contains(QStringLiteral("Waiting for the save at another workstation to end...")))
        << shown.texts.join(u'/').toStdString();
    EXPECT_GT(painting.during, 0);
    EXPECT_EQ(status->text(), QString());
    // Yes was answered, and still the number is 2023-0012 and the log has no new row.
    EXPECT_EQ(rows(), before);
    EXPECT_TRUE(w.isLoaded());

    // The same window goes on without being reopened. The second press asks the question again,
    // then tells of the removal from the batch and of the success, and ends with the exit
    // question.
    other.release();
    ui_.expectMessage(QStringLiteral("Patient have been already transmitted, Do you want to Recompute?"), ui::Answer::Yes);
    ui_.expectMessage(QStringLiteral("Patient has been remove from transmittal batch no: 2023-0012."));
    ui_.expectMessage(QStringLiteral("Patient Recompute Slashing Successfully Done..!"));
    ui_.expectMessage(QStringLiteral("Are you sure to exit this window?"), ui::Answer::Yes);
    w.cmdRecompute->click();
    ui_.verify();
    // One row with an empty text: the patient's row stays and its number is gone, whether stored
    // as NULL or as an empty string.
    EXPECT_EQ(rowTexts(db(), QStringLiteral("SELECT COALESCE(TransmittalNum, '') FROM Medicare.tbMedPatient")),
              QStringList{QString()});
}

// The out-patient window: the same window with its column of the rules.
TEST_P(MedComputationWindow, TheOutPatientWindow)
{
    // The out-patient window has a class of its own but is loaded by the same steps as in
    // window().
    auto &w = ui::instance<frmMedComputationOPACR>();
    w.IdNum = QStringLiteral("5001B");
    w.setStatusSink(&panels_);
    w.load();
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Automatic Computation (Out-Patient)"));
    EXPECT_EQ(w.objectName(), QStringLiteral("frmMedComputationOPACR"));
    EXPECT_EQ(child<QLabel>(&w, QStringLiteral("lblPatInfo(2)"))->text(), QStringLiteral("5001B"));
    EXPECT_EQ(child<QLabel>(&w, QStringLiteral("lblPatInfo(3)"))->text(), QStringLiteral("03/12/2024"));
    // findChild returns nullptr for a name that is not there, so these lines check that the
    // control was not built, not merely that it is hidden.
    EXPECT_EQ(w.findChild<QLabel *>(QStringLiteral("lblPatInfo(5)")), nullptr);
    EXPECT_EQ(w.findChild<QLineEdit *>(QStringLiteral("txtDays")), nullptr) << "no days box";
    EXPECT_EQ(w.findChild<QRadioButton *>(QStringLiteral("optMajor")), nullptr) << "no operation options";
    EXPECT_EQ(w.findChild<QCheckBox *>(QStringLiteral("chkPackage")), nullptr);
    // The hidden Edit menu carries the keys in its own order; the window's
    // keys act on them.
    QStringList editItems;
    for (QAction *a : child<QMenu>(&w, QStringLiteral("mnuEdit"))->actions())
        editItems << a->objectName();
    EXPECT_EQ(editItems, (QStringList{"mnuSave", "mnuSlashing", "mnuPart34", "mnuExit"}));
    EXPECT_FALSE(ui::isShown(w.findChild<QMenuBar *>()));
    EXPECT_FALSE(ui::isOwnEnabled(child<QCheckBox>(&w, QStringLiteral("chkPTB"))));
    EXPECT_EQ(child<QCheckBox>(&w, QStringLiteral("chkRecompute"))->text(), QStringLiteral("&Recompute"));
    EXPECT_EQ(child<QRadioButton>(&w, QStringLiteral("optFP"))->text(), QStringLiteral("For Processing only"));
    auto *grid = child<ui::GridEntry>(&w, QStringLiteral("geCompute"));
    // The headings, three rows of charges and the total in row 4: one row fewer than the
    // in-patient grid, and so three masks, 0 to 2.
    EXPECT_EQ(grid->rows(), 5);
    EXPECT_EQ(grid->cols(), 5);
    EXPECT_EQ(grid->textMatrix(4, 0), QStringLiteral("TOTAL:"));
    EXPECT_EQ(grid->textMatrix(1, 1), QStringLiteral("3000.00"));
    EXPECT_EQ(child<ui::GridEntry>(&w, QStringLiteral("geDoctor"))->cols(), 5);
    EXPECT_EQ(w.findChild<QLineEdit *>(QStringLiteral("txtHidePackage(3)")), nullptr) << "three masks";
    // Save is off after loading this claim, while the in-patient window of the first test has it
    // on.
    EXPECT_FALSE(ui::isOwnEnabled(child<QPushButton>(&w, QStringLiteral("cmdSave"))));
    // The pair of cataract options the rules read is hidden; the clerk's
    // pair switches the buttons by it.
    EXPECT_FALSE(ui::isShown(child<QGroupBox>(&w, QStringLiteral("fraCataract"))));
    EXPECT_TRUE(child<QRadioButton>(&w, QStringLiteral("optCataract(1)"))->isChecked());
    // The core takes the index of the option clicked, 3, and cmdPrint34 goes off with it.
    child<QRadioButton>(&w, QStringLiteral("optCataract(3)"))->click();
    EXPECT_EQ(w.core()->optCataractSecond, 3);
    EXPECT_FALSE(ui::isOwnEnabled(child<QPushButton>(&w, QStringLiteral("cmdPrint34"))));

    // The lookup asks for out-patient case rates and writes the pick.
    ui_.expectDialog<frmLookUp>([](frmLookUp &d) {
        EXPECT_EQ(d.strPatType, QStringLiteral("OUTPATIENT"));
        pick(d, "15", "N18.5", "HEMODIALYSIS", "350");
    });
    ui_.expectMessage(QStringLiteral("Patient's bill was closed last"));
    w.cmdLookPackage_Click(0);
    ui_.verify();
    EXPECT_EQ(child<QLabel>(&w, QStringLiteral("lblCaseRates(0)"))->text(), QStringLiteral("HEMODIALYSIS"));
    EXPECT_EQ(child<QComboBox>(&w, QStringLiteral("cmbpackage(0)"))->currentText(), QStringLiteral("HEMODIALYSIS"));
    EXPECT_EQ(grid->textMatrix(1, 2), QStringLiteral("1350.00"));
    EXPECT_EQ(w.core()->FirstICDRVS(), QStringLiteral("N18.5"));
    EXPECT_FALSE(ui::isShown(child<QLineEdit>(&w, QStringLiteral("txtHidePackage(2)")))) << "a lookup's pick lays no masks";
    // The handler of a pick from the list, called through act() so that the window shows the
    // result. It lays the masks that the lookup's pick left hidden.
    w.act([&w] { w.core()->cmbpackage_Click(0, 4); });
    EXPECT_TRUE(ui::isShown(child<QLineEdit>(&w, QStringLiteral("txtHidePackage(2)")))) << "a pick from the list does";

    // Shown in a window too narrow for the grid's columns as set, which are
    // narrowed to it: the masks laid as the window refreshes lie over the
    // Medicare cells once the events under way are handled.
    w.show();
    w.resize(w.width() - 120, w.height());
    // Handling one event can post another, such as a move after a layout, so the queue is run more
    // than once.
    for (int i = 0; i < 3; ++i)
        QApplication::processEvents();
    int shown = 0;
    // Hidden columns take no room. The two assertions below make sure that the columns were really
    // narrowed, as the checks of the masks would otherwise prove little.
    for (int c = 0; c < grid->cols(); ++c)
        shown += grid->isColumnHidden(c) ? 0 : grid->columnWidth(c);
    ASSERT_LE(shown, grid->viewport()->width());
    ASSERT_LT(grid->columnWidth(0), ui::twipsToPixels(grid->colWidth(0), grid)) << "narrowed";
    // Measures the masks of rows 1 and 2, which are masks 0 and 1, against their cells. The ASSERT
    // inside leaves the lambda and not the test, so the steps after the call still run.
    const auto masksOnTheirCells = [&](const char *when) {
        for (int i = 0; i < 3; ++i)
            QApplication::processEvents();
        for (int r = 1; r <= 2; ++r) {
            auto *mask = child<QLineEdit>(&w, QStringLiteral("txtHidePackage(%1)").arg(r - 1));
            ASSERT_TRUE(mask->isVisible()) << when << r;
            // visualRect answers in the viewport's coordinates while the mask is placed in the
            // grid's, so the cell is moved by the viewport's corner. One pixel of difference is
            // allowed.
            const QRect cell = grid->visualRect(grid->gridModel().viewIndex(r, computation::kMedicareCol))
                                   .translated(grid->viewport()->geometry().topLeft());
            EXPECT_NEAR(mask->x(), cell.x(), 1) << when << r;
            EXPECT_NEAR(mask->width(), cell.width(), 1) << when << r;
        }
    };
    // Refreshes the window at its narrow width, so that the masks are laid again over the narrowed
    // columns.
    w.act([&w] { w.core()->cmbpackage_Click(0, 4); });
    masksOnTheirCells("after a refresh, row ");
    // The window resized, or a column dragged, with the masks showing: the
    // masks follow the cells with no refresh.
    w.resize(w.width() + 60, w.height());
    masksOnTheirCells("after a resize, row ");
    // Resizing the header's section does what a drag does: column 0 gives up 15 pixels, and the
    // masks have to be placed anew.
    grid->horizontalHeader()->resizeSection(0, grid->columnWidth(0) - 15);
    masksOnTheirCells("after a column was dragged, row ");
    w.hide();

    // The membership type changes with the mouse only.
    auto *type = child<QComboBox>(&w, QStringLiteral("cmbType"));
    // A Qt combo box moves to the next entry on Down by default; here the position in the core has
    // to stay at 0.
    QTest::keyClick(type, Qt::Key_Down);
    EXPECT_EQ(w.core()->cmbType.position, 0);

    ui_.expectMessage(QStringLiteral("Are you sure to exit this window?"), ui::Answer::Yes);
    child<QPushButton>(&w, QStringLiteral("cmdCancel"))->click();
    ui_.verify();
    EXPECT_FALSE(w.isLoaded());
}

// Each window's case-type frame and its buttons' tool tips, as its screen
// has them.
TEST_P(MedComputationWindow, CaseTypeFrameAndToolTipsOfEachWindow)
{
    using computation::ComputationWindow;
    const QString diagnosis = QStringLiteral("Click here to view Final Diagnosis");
    const QString close = QStringLiteral("Close Window");
    const QString save = QStringLiteral("Save Computation");
    const QString forms = QStringLiteral("Print Form II and III");
    // few, prints and every build on one another, with 3, 7 and 13 tips. Inserting into a copy of
    // a QHash leaves the one it was copied from unchanged.
    const QHash<QString, QString> few{{QStringLiteral("cmdDx"), diagnosis},
                                      {QStringLiteral("cmdCharges"), QStringLiteral("Statement of Accounts")},
                                      {QStringLiteral("cmdCancel"), close}};
    QHash<QString, QString> prints = few;
    prints.insert(QStringLiteral("cmdSave"), save);
    prints.insert(QStringLiteral("cmdMedItems"), QStringLiteral("Print Complete Medicare Items"));
    prints.insert(QStringLiteral("cmdTentative"), forms);
    prints.insert(QStringLiteral("cmdPrint34"), forms);
    QHash<QString, QString> every = prints;
    every.insert(QStringLiteral("cmdOP"), diagnosis);
    every.insert(QStringLiteral("cmdCalc"), diagnosis);
    every.insert(QStringLiteral("cmdRUV"), close);
    every.insert(QStringLiteral("cmdAdd"), close);
    every.insert(QStringLiteral("cmdSlashing"), save);
    every.insert(QStringLiteral("cmdDistribute"), forms);
    struct Case {
        ComputationWindow which;
        const char *caseType;
        // A reference to one of the three tables above, which therefore have to outlive the cases.
        const QHash<QString, QString> &tips;
    };
    // The two ACR windows share the short table. The old in-patient window lacks six tips that the
    // old out-patient one has. The ampersand marks a mnemonic, and title() returns it as set.
    const Case cases[] = {
        {ComputationWindow::InPatientACR, "Case Type", few},   {ComputationWindow::OutPatientACR, "Case &Type", few},
        {ComputationWindow::InPatientNew, "Case Type", every}, {ComputationWindow::OutPatientNew, "Case &Type", every},
        {ComputationWindow::InPatientOld, "Case Type", prints}, {ComputationWindow::OutPatientOld, "Case &Type", every},
    };
    // Fifteen buttons against thirteen tips at most: cmdDetails and cmdRecompute are in none of
    // the tables.
    const char *buttons[] = {"cmdDetails", "cmdMedItems", "cmdDx",      "cmdOP",      "cmdTentative",
                             "cmdSave",    "cmdCancel",   "cmdPrint34", "cmdCharges", "cmdSlashing",
                             "cmdCalc",    "cmdRecompute", "cmdDistribute", "cmdRUV", "cmdAdd"};
    for (const Case &c : cases) {
        CaseRateWindow w(c.which);
        SCOPED_TRACE(w.objectName().toStdString());
        EXPECT_EQ(child<QGroupBox>(&w, QStringLiteral("fraCompute(0)"))->title(), QString::fromLatin1(c.caseType));
        for (const char *name : buttons) {
            const QString button = QString::fromLatin1(name);
            // value() gives an empty string for a button without an entry, so this also checks
            // that such a button shows no tip, as cmdSave in the ACR windows.
            EXPECT_EQ(child<QPushButton>(&w, button)->toolTip(), c.tips.value(button)) << name;
        }
    }
}

// Supplies the parameters for the TEST_P bodies above, which read the engine in use through
// engine().
CLAIMSDESK_ON_BOTH_ENGINES(MedComputationWindow);
