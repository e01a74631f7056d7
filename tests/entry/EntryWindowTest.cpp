// The All Case Rates entry window offscreen, on both engines: its opening
// (switches, the PBEF loads, the tab strip, Enter and Esc, a failing
// opening), the close question on every way of closing, Save (refusals,
// approval, a failing save, a saved claim) and the print (the printer's
// request and values, the tracking-number setting, the Unprinted List, a
// failing printer, the window closed by the printer), and a Save refused
// over another workstation's save.
#include "common/ClaimCaseRates.h"
#include "common/Globals.h"
#include "common/Sites.h"
#include "common/ui/ApprovalDialog.h"
#include "entry/ClaimSave.h"
#include "entry/ui/DirectFiling.h"
#include "entry/ui/EntryACR.h"
#include "platform/fmt/Format.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DateControls.h"
#include "platform/ui/Events.h"
#include "platform/ui/GridEntry.h"
#include "platform/ui/GridFormat.h"
#include "platform/ui/SettingsStore.h"
#include "tests/entry/EntryWindowFixture.h"
#include "tests/entry/WriteStops.h"
#include "tests/support/EntryComponents.h"
#include "tests/support/HeldClaim.h"
#include "tests/support/ProgramTest.h"
#include "tests/support/RecordingNavigator.h"
#include "tests/support/RowTexts.h"
#include "tests/support/SavedElsewhere.h"
#include "tests/support/ScriptedUi.h"
#include "tests/support/WidgetFinder.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QtTest/QTest>
#include <gtest/gtest.h>

using namespace cd;
using namespace cd::test;

namespace {

// The clerk at the other workstation, ROSA M. DIZON (E009).
void addOtherClerk(db::Database &db)
{
    db.execute(QStringLiteral("INSERT INTO Password.tbpasswordmain (EmployeeId, LastName, FirstName, MiddleName) "
                              "VALUES ('E009', 'DIZON', 'ROSA', 'MATA')"));
}
// The refusal of a part changed in the window after the other clerk saved
// the computation.
void expectRefusalNamingTheComputation(ScriptedUi &ui, db::Database &db)
{
    const QDateTime savedAt = db.scalar(QStringLiteral("SELECT LogDate FROM Medicare.tbMedComputedLog")).toDateTime();
    ui.expectMessage(QStringLiteral("This claim was saved by ROSA M. DIZON on %1 after you opened it.")
                         .arg(fmt::formatDate(savedAt, QStringLiteral("mm/dd/yyyy hh:nn AM/PM"))))
        .withTitle(QStringLiteral("MESSAGE"))
        .withStyle(ui::Buttons::OK | ui::Icon::Exclamation);
}

// A refusal of Save or Print, told once the save is over: the status no
// longer says it is saving.
void expectRefusalAfterTheSave(ScriptedUi &ui, ClaimEntryWindow &w, const QString &text)
{
    ui.expectMessage(text)
        .withTitle(QStringLiteral("MESSAGE"))
        .withStyle(ui::Buttons::OK | ui::Icon::Exclamation)
        .whenShown([&w] { EXPECT_EQ(w.lblStatus->text(), QString()); });
}

TEST_P(EntryWindow, OpensANewAdmissionWithItsSwitches)
{
    admission(QStringLiteral("1001"));
    frmEntryACR &w = opened(QStringLiteral("1001"));
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Medicare Data Entry"));
    EXPECT_EQ(w.txtPatInfo[2]->text(), QStringLiteral("DELA CRUZ"));
    EXPECT_EQ(w.txtMemNumber->text(), QStringLiteral("190501234567"));
    EXPECT_EQ(named<QLineEdit>(w, QStringLiteral("txtMedCode"))->text(), QStringLiteral("SSS"));
    EXPECT_EQ(w.txtDays->text(), QStringLiteral("4"));
    EXPECT_EQ(w.stMed->count(), 6);
    EXPECT_EQ(w.stMed->tabText(5), QStringLiteral("&6. Consent to APRs"));
    EXPECT_EQ(w.geDx->textMatrix(25, 0), QStringLiteral("25"));
    EXPECT_EQ(w.geCharges->textMatrix(1, 0), QStringLiteral("a. Room and Board"));
    EXPECT_EQ(w.geCharges->textMatrix(6, 0), QStringLiteral("TOTAL"));
    EXPECT_EQ(w.geDoctors->textMatrix(16, 0), QStringLiteral("Anesthesiologist 4"));
    EXPECT_FALSE(w.geCharges->rowLocked(1));
    EXPECT_TRUE(w.geCharges->rowLocked(6));
    EXPECT_FALSE(ui::isOwnEnabled(w.dtpDcr));
    EXPECT_FALSE(ui::isOwnEnabled(w.dpDcrTime));
    EXPECT_TRUE(ui::isShown(w.cmdPrintClaim));
    EXPECT_FALSE(ui::isShown(w.cmdChkMDR));
    EXPECT_FALSE(ui::isShown(w.optHemo[0]) || ui::isShown(w.chkHideDoctor) || ui::isShown(w.chkprintTrackingNumberForm2));
    EXPECT_FALSE(ui::isShown(w.fraTrans));
    EXPECT_FALSE(ui::isShown(w.ZORB[0]) || ui::isShown(w.ZORB[1]));
    EXPECT_FALSE(ui::isOwnEnabled(w.txtConsentARName));
    EXPECT_FALSE(ui::isOwnEnabled(w.OptConsentSB[0]));
    EXPECT_FALSE(ui::isOwnEnabled(w.txtNHSRegCardNo));
    EXPECT_TRUE(w.isEntryValid());
    EXPECT_FALSE(w.isSaved());
    EXPECT_TRUE(ui::isShown(w.chkCashMeds));
}

TEST_P(EntryWindow, SwitchesOfThePhaseSettingsSiteAndAVisit)
{
    Globals &g = globals();
    g.ActivatePhase1_2 = true;
    g.settings.isAllowCashMeds = false;
    g.gSiteCode = QString::fromLatin1(site::ZORB);
    admission(QStringLiteral("2001B"));
    frmEntryACR &w = opened(QStringLiteral("2001B"));
    EXPECT_FALSE(ui::isShown(w.cmdPrintClaim));
    EXPECT_TRUE(ui::isShown(w.cmdChkMDR));
    EXPECT_TRUE(ui::isShown(w.lblTrackingNumber));
    EXPECT_TRUE(w.chkprintTrackingNumberForm2->isChecked());
    EXPECT_FALSE(ui::isOwnEnabled(w.chkprintTrackingNumberForm2));
    EXPECT_FALSE(ui::isShown(w.chkCashMeds));
    EXPECT_EQ(w.optPTBYes->y(), ui::twipsToPixels(370));
    EXPECT_EQ(w.optPTBNo->y(), ui::twipsToPixels(370));
    EXPECT_TRUE(ui::isShown(w.ZORB[0]) && ui::isShown(w.ZORB[1]));
    EXPECT_TRUE(ui::isOwnEnabled(w.dtpDcr));
    EXPECT_TRUE(ui::isOwnEnabled(w.dpDcrTime));
    EXPECT_TRUE(w.geCharges->rowLocked(1));
    ui::unloadAll();

    g.gSiteCode = QString::fromLatin1(site::KSV);
    admission(QStringLiteral("1001"));
    frmEntryACR &k = opened(QStringLiteral("1001"));
    EXPECT_TRUE(ui::isShown(k.fraTrans));
    EXPECT_EQ(k.fraTrans->title(), QStringLiteral("SSS - Transmittal Category"));
}

TEST_P(EntryWindow, ThePbefAnswerLoadsBySiteAndDate)
{
    Globals &g = globals();
    admission(QStringLiteral("1001"), on(2014, 6, 1, 8));
    admission(QStringLiteral("1002"), on(2014, 5, 31, 8));
    db().execute(QStringLiteral("INSERT INTO Medicare.tbMedPatient (IDNum, HospNum, AdmDate, isPBEF) VALUES "
                                "('1001', 'H1', ?, '2')"),
                 {on(2014, 6, 1, 8)});
    const struct {
        const char *site;
        const char *key;
        int loads;
    } cases[] = {{"YUF", "1001", 2}, {"HOVEK", "1001", 1}, {"YUF", "1002", 0}, {"GRIPAX", "1001", 0}};
    for (const auto &c : cases) {
        g.gSiteCode = QString::fromLatin1(c.site);
        int loads = 0;
        g.db().setTrace([&loads](const QString &statement, const db::Params &) {
            if (statement.contains(QStringLiteral("SELECT isPBEF FROM")))
                ++loads;
        });
        frmEntryACR &w = opened(QString::fromLatin1(c.key));
        g.db().setTrace({});
        EXPECT_EQ(loads, c.loads) << c.site << " " << c.key;
        if (c.loads > 0) {
            EXPECT_TRUE(named<QRadioButton>(w, QStringLiteral("OptNone"))->isChecked()) << c.site;
        }
        ui::unloadAll();
    }
}

TEST_P(EntryWindow, TheTabStripsFirstEventEnterAndEsc)
{
    admission(QStringLiteral("1001"));
    frmEntryACR &w = opened(QStringLiteral("1001"));
    w.show();
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    EXPECT_TRUE(w.isFirstTabEvent());
    w.txtPatInfo[2]->setFocus();
    w.stMed->setCurrentIndex(2);
    EXPECT_FALSE(w.isFirstTabEvent());
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(ui::isOwnEnabled(w.frmMain[static_cast<size_t>(i)]), i == 2) << i;
    EXPECT_EQ(QApplication::focusWidget(), w.txtPatInfo[2]) << "the first event moves no focus";
    w.stMed->setCurrentIndex(3);
    EXPECT_EQ(QApplication::focusWidget(), w.geDoctors);
    w.stMed->setCurrentIndex(0);
    EXPECT_EQ(QApplication::focusWidget(), w.txtMemNumber);

    // Enter in a text box moves on like Tab.
    QTest::keyClick(w.txtMemNumber, Qt::Key_Return);
    EXPECT_NE(QApplication::focusWidget(), w.txtMemNumber);

    // Esc asks first; No keeps the window and its case-rate codes.
    w.txtICDFirst->setText(QStringLiteral("A90"));
    ui.expectMessage(QStringLiteral("Are you sure to close this form?"), ui::Answer::No).withTitle(QStringLiteral("Medicare"));
    QTest::keyClick(&w, Qt::Key_Escape);
    ui.verify();
    EXPECT_TRUE(w.isLoaded());
    EXPECT_EQ(w.txtICDFirst->text(), QStringLiteral("A90"));
}

TEST_P(EntryWindow, TheCloseQuestionOnEveryWayOfClosing)
{
    admission(QStringLiteral("1001"));
    {
        frmEntryACR &w = opened(QStringLiteral("1001"));
        w.txtICDFirst->setText(QStringLiteral("A90"));
        w.txtICDSecond->setText(QStringLiteral("J18.9"));
        // "&Close" empties the codes before it asks.
        ui.expectMessage(QStringLiteral("Are you sure to close this form?"), ui::Answer::No);
        w.cmdCancel_Click();
        ui.verify();
        EXPECT_TRUE(w.isLoaded());
        EXPECT_EQ(w.txtICDFirst->text(), QString());
        // The close box keeps them on No.
        w.txtICDFirst->setText(QStringLiteral("A90"));
        ui.expectMessage(QStringLiteral("Are you sure to close this form?"), ui::Answer::No);
        w.close();
        ui.verify();
        EXPECT_TRUE(w.isLoaded());
        EXPECT_EQ(w.txtICDFirst->text(), QStringLiteral("A90"));
        // Yes closes.
        ui.expectMessage(QStringLiteral("Are you sure to close this form?"), ui::Answer::Yes);
        w.close();
        ui.verify();
        EXPECT_FALSE(ui::isInstantiated<frmEntryACR>());
        EXPECT_EQ(w.txtICDFirst->text(), QString());
    }
    // A saved window closes without the question.
    frmEntryACR &w = opened(QStringLiteral("1001"));
    w.cmdSave_Click();
    ui.verify();
    EXPECT_TRUE(w.isSaved());
    EXPECT_FALSE(ui::isInstantiated<frmEntryACR>());
    EXPECT_EQ(globals().gIDNum, QStringLiteral("1001"));
}

TEST_P(EntryWindow, AFailingOpeningShowsItsTextAndCloses)
{
    admission(QStringLiteral("1001"));
    db().execute(QStringLiteral("INSERT INTO Medicare.tbMedPatient (IDNum, HospNum) VALUES ('1001', 'H1')"));
    // The claim's doctors cannot be read.
    db().execute(QStringLiteral("ALTER TABLE Medicare.tbMedClaimDoctor RENAME TO tbMedClaimDoctorAway"));
    ui.expectMessage(QStringLiteral("ERROR : ")).withTitle(QStringLiteral("Message"));
    openEntry(entry::EntryWindow::AllCaseRates, QStringLiteral("1001"));
    db().execute(QStringLiteral("ALTER TABLE Medicare.tbMedClaimDoctorAway RENAME TO tbMedClaimDoctor"));
    ui.verify();
    EXPECT_FALSE(ui::isInstantiated<frmEntryACR>());
}

TEST_P(EntryWindow, SaveRefusesWithRedLabelsAndAsksForApproval)
{
    Globals &g = globals();
    admission(QStringLiteral("1001"));
    frmEntryACR &w = opened(QStringLiteral("1001"));
    auto *code = named<QLineEdit>(w, QStringLiteral("txtMedCode"));
    code->setText(QStringLiteral("NN"));
    ui.expectMessage(QStringLiteral("It must not be blank or Non-PHIC.")).withProgramTitle();
    w.cmdSave_Click();
    ui.verify();
    EXPECT_TRUE(red(named<QGroupBox>(w, QStringLiteral("Frame1"))));
    code->setText(QStringLiteral("S"));
    w.txtMemNumber->setText(QStringLiteral("  "));
    ui.expectMessage(QStringLiteral("Philhealth Number is required."));
    w.cmdSave_Click();
    ui.verify();
    EXPECT_TRUE(red(named<QLabel>(w, QStringLiteral("lblMemNum"))));
    EXPECT_TRUE(red(named<QGroupBox>(w, QStringLiteral("Frame1")))) << "red until the window closes";
    w.txtMemNumber->setText(QStringLiteral("190501234567"));

    // A refused approval ends the save without a word of its own.
    g.isAllowUserVerification = true;
    ui.expectDialog<ApprovalDialog>([](ApprovalDialog &d) { d.reject(); });
    w.cmdSave_Click();
    ui.verify();
    EXPECT_EQ(count(QStringLiteral("Medicare.tbMedPatient")), 0);
    EXPECT_TRUE(w.isLoaded());

    // Empty days: refused after the approval, the days frame red.
    g.isAllowUserVerification = false;
    w.txtDays->setText(QString());
    EXPECT_TRUE(red(w.Frame3));
    ui.expectMessage(QStringLiteral("Unable to save. Please check (Confinement Days)!")).withTitle(QStringLiteral("MESSAGE"));
    w.cmdSave_Click();
    ui.verify();
    EXPECT_FALSE(w.isEntryValid());
    EXPECT_EQ(count(QStringLiteral("Medicare.tbMedPatient")), 0);

    // At YUF from the PBEF date on, the answer is required.
    g.gSiteCode = QString::fromLatin1(site::YUF);
    g.settings.IsPBEFImplementationdate = on(2024, 3, 1);
    w.txtDays->setText(QStringLiteral("4"));
    ui.expectMessage(QStringLiteral("Unable to save. PBEF field is required!")).withTitle(QStringLiteral("MESSAGE"));
    w.cmdSave_Click();
    ui.verify();
    EXPECT_EQ(count(QStringLiteral("Medicare.tbMedPatient")), 0);
}

TEST_P(EntryWindow, AFailingSaveLeavesNothingAndTheWindowAsItWas)
{
    admission(QStringLiteral("1001"));
    frmEntryACR &w = opened(QStringLiteral("1001"));
    w.txtPatInfo[2]->setText(QStringLiteral("CHANGED"));
    {
        // The first audit row, near the save's end, fails (on the window's connection).
        WriteStops stops(globals().db(), {QStringLiteral("Patient_Data.tbAdmPatientInfoUpdate")});
        stops.stopAt(1);
        ui.expectMessage(QStringLiteral("ERROR : ")).withTitle(QStringLiteral("Message"));
        w.cmdSave_Click();
        ui.verify();
    }
    EXPECT_TRUE(w.isLoaded());
    EXPECT_FALSE(w.isSaved());
    EXPECT_EQ(w.txtPatInfo[2]->text(), QStringLiteral("CHANGED"));
    EXPECT_EQ(w.lblStatus->text(), QString());
    EXPECT_EQ(count(QStringLiteral("Medicare.tbMedPatient")), 0);
    EXPECT_EQ(count(QStringLiteral("Medicare.tbMedLogs")), 0);
    EXPECT_TRUE(value(QStringLiteral("SELECT Used_PHICMemberNumber FROM Patient_Data.tbPatient")).isNull());
    // Still asked when closed.
    ui.expectMessage(QStringLiteral("Are you sure to close this form?"), ui::Answer::Yes);
    w.cmdCancel_Click();
}

TEST_P(EntryWindow, ASavedClaimComesBackInTheWindow)
{
    admission(QStringLiteral("1001"));
    {
        frmEntryACR &w = opened(QStringLiteral("1001"));
        w.txtPatInfo[8]->setText(QStringLiteral("JUANITO"));
        named<QRadioButton>(w, QStringLiteral("optCase(2)"))->setChecked(true);
        w.geDx->setTextMatrix(1, 1, QStringLiteral("PNEUMONIA"));
        named<QLineEdit>(w, QStringLiteral("txtFooter"))->setText(QStringLiteral("Settled"));
        w.cmdSave_Click();
        ui.verify();
        EXPECT_FALSE(ui::isInstantiated<frmEntryACR>());
    }
    EXPECT_EQ(value(QStringLiteral("SELECT remarks FROM Medicare.tbMedLogs WHERE IDNum = '1001' "
                                   "AND remarks LIKE '% Data'")),
              QVariant(QStringLiteral("Data Entry: Updated 1001 Data")))
        << "tied to its claim";
    frmEntryACR &w = opened(QStringLiteral("1001"));
    EXPECT_EQ(w.txtPatInfo[8]->text(), QStringLiteral("JUANITO"));
    EXPECT_TRUE(named<QRadioButton>(w, QStringLiteral("optCase(2)"))->isChecked());
    EXPECT_EQ(w.geDx->textMatrix(1, 1), QStringLiteral("PNEUMONIA"));
    EXPECT_EQ(named<QLineEdit>(w, QStringLiteral("txtFooter"))->text(), QStringLiteral("Settled"));
    EXPECT_EQ(w.dtpDcr->dateTime(), on(2024, 3, 5, 8));
}

// The patient's own PhilHealth number shows as the records hold it. Saves
// that leave it, and the number used, write neither again nor an audit row
// of either; a number changed is written once, with its row.
TEST_P(EntryWindow, ThePatientsOwnNumberShowsAndIsWrittenOnlyWhenChanged)
{
    admission(QStringLiteral("1001"));
    db().execute(QStringLiteral("UPDATE Patient_Data.tbMaster SET Own_PHICMemberNumber = '191004470960'"));
    const auto own = [this] { return value(QStringLiteral("SELECT Own_PHICMemberNumber FROM Patient_Data.tbMaster")); };
    const auto audit = [this] {
        return rowTexts(db(), QStringLiteral("SELECT Remarks FROM Patient_Data.tbAdmPatientInfoUpdate ORDER BY Remarks"));
    };
    const QString used = QStringLiteral("Update Used_PHICMemberNumber: 190501234567");
    for (int save = 1; save <= 2; ++save) {
        frmEntryACR &w = opened(QStringLiteral("1001"));
        EXPECT_EQ(w.txtPatInfo[10]->text(), QStringLiteral("191004470960")) << save;
        w.cmdSave_Click();
        ui.verify();
        ASSERT_FALSE(ui::isInstantiated<frmEntryACR>());
        EXPECT_EQ(own(), QVariant(QStringLiteral("191004470960"))) << save;
        EXPECT_EQ(audit(), QStringList{used}) << save;
    }
    frmEntryACR &w = opened(QStringLiteral("1001"));
    w.txtPatInfo[10]->setText(QStringLiteral("19-100447-0961"));
    w.cmdSave_Click();
    ui.verify();
    EXPECT_EQ(own(), QVariant(QStringLiteral("191004470961")));
    EXPECT_EQ(audit(), (QStringList{QStringLiteral("Update Own_PHICMemberNumber: 191004470961"), used}));
}

TEST_P(EntryWindow, PrintHandsTheClaimToThePrinterAndWritesAfterIt)
{
    admission(QStringLiteral("1001"));
    frmEntryACR &w = opened(QStringLiteral("1001"));
    w.cmdPrintClaim_Click();
    EXPECT_TRUE(ui::isShown(w.fraPrint));
    named<QRadioButton>(w, QStringLiteral("OptPrint(0)"))->setChecked(true);
    named<QCheckBox>(w, QStringLiteral("chkMaternity"))->setChecked(true);
    w.chkprintTrackingNumberForm2->setChecked(false);
    QString statusWhilePrinting;
    navigator.whileOpen = [&](const nav::WindowRequest &) { statusWhilePrinting = w.lblStatus->text(); };
    w.cmdPrint_Click();
    ui.verify();
    EXPECT_EQ(navigator.take(),
              QStringList{"PrintClaimForm2(IDNum=1001, FormType=6, HideDoctor=true, PrePrinted=true, "
                          "MaternityPackage=true, TransDates=, PayTo=Pay to the Chief, PayService=Service)"});
    EXPECT_EQ(statusWhilePrinting, QStringLiteral("Generating Form II..."));
    EXPECT_EQ(ui::getSetting(QStringLiteral("QUELBY"), QStringLiteral("MEDICARE"),
                             QStringLiteral("printTrackingNumberForm2")),
              QStringLiteral("0"));
    EXPECT_TRUE(w.isSaved());
    EXPECT_TRUE(w.isLoaded()) << "the print keeps the window";
    EXPECT_FALSE(ui::isShown(w.fraPrint));
    EXPECT_EQ(w.lblStatus->text(), QString());
    EXPECT_EQ(count(QStringLiteral("Medicare.tbMedPatient")), 1);
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM Medicare.tbMedLogs WHERE remarks = "
                                   "'Data Entry/CF2: Save 1001 Generate Report'")).toInt(), 1);
    // The audit tells the one value the print changed: the number used, stored
    // for the first time.
    EXPECT_EQ(rowTexts(db(), QStringLiteral("SELECT Remarks FROM Patient_Data.tbAdmPatientInfoUpdate")),
              QStringList{QStringLiteral("Update Used_PHICMemberNumber: 190501234567")});
    // Cancel of the frame only hides it; closing asks nothing now.
    w.cmdPrintClaim_Click();
    w.Command3_Click();
    EXPECT_FALSE(ui::isShown(w.fraPrint));
    w.cmdCancel_Click();
    EXPECT_FALSE(ui::isInstantiated<frmEntryACR>());
}

TEST_P(EntryWindow, TheUnprintedListAndAFailingPrinter)
{
    globals().gSiteCode = QString::fromLatin1(site::WQT);
    admission(QStringLiteral("1001"));
    frmEntryACR &w = opened(QStringLiteral("1001"));
    w.cmdPrintClaim_Click();
    navigator.whileOpen = [](const nav::WindowRequest &) { throw std::runtime_error("The printer is out of paper."); };
    ui.expectMessage(QStringLiteral("Do you want to delete this patient to the Unprinted List"), ui::Answer::Yes)
        .withTitle(QStringLiteral("OPTION"));
    ui.expectMessage(QStringLiteral("ERROR : The printer is out of paper.")).withTitle(QStringLiteral("Message"));
    w.cmdPrint_Click();
    ui.verify();
    // Saved, not marked printed, nothing of after the printer.
    EXPECT_EQ(value(QStringLiteral("SELECT COALESCE(isForm2Printed, 0) FROM Medicare.tbMedPatient")).toInt(), 0);
    EXPECT_EQ(count(QStringLiteral("Medicare.tbMedLogs")), 0);
    EXPECT_EQ(w.lblStatus->text(), QString());
    EXPECT_FALSE(ui::isShown(w.fraPrint));

    // The printer gets through: marked printed, not asked again.
    navigator.whileOpen = {};
    ui.expectMessage(QStringLiteral("Do you want to delete this patient to the Unprinted List"), ui::Answer::Yes);
    w.cmdPrint_Click();
    ui.verify();
    EXPECT_EQ(value(QStringLiteral("SELECT isForm2Printed FROM Medicare.tbMedPatient")).toInt(), 1);
    w.cmdPrint_Click();
    ui.verify();
    EXPECT_EQ(navigator.take().size(), 3);
}

TEST_P(EntryWindow, APrintRefusedChangesNothing)
{
    Globals &g = globals();
    admission(QStringLiteral("1001"));
    frmEntryACR &w = opened(QStringLiteral("1001"));
    w.cmdPrintClaim_Click();
    g.isAllowUserVerification = true;
    ui.expectDialog<ApprovalDialog>([](ApprovalDialog &d) { d.reject(); });
    w.cmdPrint_Click();
    ui.verify();
    g.isAllowUserVerification = false;
    g.gSiteCode = QString::fromLatin1(site::HOVEK);
    g.settings.IsPBEFImplementationdate = on(2024, 3, 1);
    ui.expectMessage(QStringLiteral("Unable to print. PBEF field is required!")).withTitle(QStringLiteral("MESSAGE"));
    w.cmdPrint_Click();
    ui.verify();
    EXPECT_TRUE(navigator.take().isEmpty());
    EXPECT_EQ(count(QStringLiteral("Medicare.tbMedPatient")), 0);
    EXPECT_TRUE(ui::isShown(w.fraPrint));
    EXPECT_FALSE(w.isSaved());
}

TEST_P(EntryWindow, ThePrinterClosesTheWindowAndTheWritesUseTheValuesShown)
{
    globals().settings.isPart34onEntry = true;
    admission(QStringLiteral("1001"));
    frmEntryACR &w = opened(QStringLiteral("1001"));
    w.txtMemNumber->setText(QStringLiteral("1905-0000-0001"));
    w.cmdPrintClaim_Click();
    navigator.whileOpen = [&w](const nav::WindowRequest &) {
        w.txtMemNumber->setText(QStringLiteral("CHANGED"));
        w.cmdCancel_Click(); // as the printer does for an admission on or after the All Case Rates date
    };
    w.cmdPrint_Click();
    ui.verify();
    EXPECT_FALSE(ui::isInstantiated<frmEntryACR>());
    EXPECT_EQ(value(QStringLiteral("SELECT Used_PHICMemberNumber FROM Patient_Data.tbPatient WHERE IDNum = '1001'")),
              QVariant(QStringLiteral("190500000001")));
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM Medicare.tbMedLogs WHERE IDNum = '1001'")).toInt(), 3);
}

// A window left open while Claim Form 1, in this window or at another
// workstation, saved the member's rows (its save counts no claim-form save):
// each entry window's Save, the save before its print and the direct
// filing's waiver are refused with a word where they write what it
// changed, write nothing and leave the window open with what the clerk
// typed; an employer's name the window leaves as shown refuses none of
// them. A window opened after that save has seen it, saves, and saves
// again after its own.
TEST_P(EntryWindow, ASaveOfTheMembersRowsSinceTheOpeningRefusesEverySave)
{
    db().execute(QStringLiteral("INSERT INTO Medicare.tbMedEmployer (EmployerNum, EmployerName, EmployerAddress) "
                                "VALUES ('E-77', 'RICE MILL INC.', 'BAY, LAGUNA')"));
    admission(QStringLiteral("1000"));
    db().execute(QStringLiteral("UPDATE Medicare.tbMedMember SET HouseStreet = '5 MABINI', EmployerNum = 'E-77'"));
    db().execute(QStringLiteral("UPDATE Patient_Data.tbMaster SET Own_PHICMemberNumber = '010000000001'"));
    OtherWorkstation other(fresh());
    enum Path { Save, Print, Waiver };
    const struct {
        const char *what;
        std::function<ClaimEntryWindow &(const QString &)> open;
        Path path;
    } windows[] = {
        {"All Case Rates, Save", [this](const QString &k) -> ClaimEntryWindow & { return opened(k); }, Save},
        {"All Case Rates, Print", [this](const QString &k) -> ClaimEntryWindow & { return opened(k); }, Print},
        {"New schedule, Save", [this](const QString &k) -> ClaimEntryWindow & { return openedAs<frmEntry>(k); }, Save},
        {"New schedule, Print", [this](const QString &k) -> ClaimEntryWindow & { return openedAs<frmEntry>(k); }, Print},
        {"old schedule, Save", [this](const QString &k) -> ClaimEntryWindow & { return openedAs<frmOldEntry>(k); }, Save},
        {"old schedule, Print", [this](const QString &k) -> ClaimEntryWindow & { return openedAs<frmOldEntry>(k); },
         Print},
        {"direct filing, Save", [this](const QString &k) -> ClaimEntryWindow & { return openedAs<frmDirect>(k); }, Save},
        {"direct filing, Print", [this](const QString &k) -> ClaimEntryWindow & { return openedAs<frmDirect>(k); },
         Print},
        {"direct filing, the waiver", [this](const QString &k) -> ClaimEntryWindow & { return openedAs<frmDirect>(k); },
         Waiver},
    };
    // What Claim Form 1 writes of the member that the window shows; its
    // save writes the member's street too, the patient's own number only in
    // the All Case Rates window, and the employer's name, left as shown,
    // in none.
    enum class Written { Everywhere, AllCaseRatesAlone, Nowhere };
    const struct {
        const char *what;
        const char *saved, *read;
        Written written;
    } theirs[] = {
        {"the member's street", "UPDATE Medicare.tbMedMember SET HouseStreet = 'THEIRS'",
         "SELECT HouseStreet FROM Medicare.tbMedMember", Written::Everywhere},
        {"the employer's name", "UPDATE Medicare.tbMedEmployer SET EmployerName = 'THEIRS'",
         "SELECT EmployerName FROM Medicare.tbMedEmployer", Written::Nowhere},
        {"the patient's own number", "UPDATE Patient_Data.tbMaster SET Own_PHICMemberNumber = 'THEIRS'",
         "SELECT Own_PHICMemberNumber FROM Patient_Data.tbMaster", Written::AllCaseRatesAlone},
    };
    const auto save = [&](ClaimEntryWindow &w, Path path) {
        switch (path) {
        case Save:
            w.cmdSave_Click();
            break;
        case Print:
            w.cmdPrint_Click();
            break;
        case Waiver:
            named<QLineEdit>(w, QStringLiteral("txtAmount"))->setText(QStringLiteral("250.5"));
            static_cast<frmDirect &>(w).cmdPrintWaiver_Click();
            break;
        }
    };
    const QString firstName = QStringLiteral("SELECT FirstName FROM Medicare.tbMedMember");
    int n = 0;
    for (const auto &window : windows) {
        for (const auto &their : theirs) {
            const bool writes = their.written == Written::Everywhere ||
                                (their.written == Written::AllCaseRatesAlone &&
                                 QString::fromLatin1(window.what).startsWith(u"All"));
            for (const bool clerkTyped : {false, true}) {
                SCOPED_TRACE(QStringLiteral("%1; %2; %3")
                                 .arg(QLatin1String(window.what), QLatin1String(their.what),
                                      clerkTyped ? QStringLiteral("the clerk changed another") : QStringLiteral("unchanged"))
                                 .toStdString());
                const QString key = QString::number(1001 + n++);
                admission(key);
                ClaimEntryWindow &w = window.open(key);
                other.save(QString::fromLatin1(their.saved));
                if (clerkTyped)
                    w.txtMember[7]->setText(QStringLiteral("MINE"));
                if (writes)
                    expectRefusedAsChangedElsewhere(ui);
                save(w, window.path);
                ui.verify();
                if (writes) {
                    EXPECT_TRUE(navigator.take().empty()) << "nothing printed";
                    EXPECT_TRUE(w.isLoaded());
                    EXPECT_FALSE(w.isSaved());
                    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM Medicare.tbMedPatient WHERE IDNum = '%1'")
                                        .arg(key))
                                  .toInt(),
                              0)
                        << "nothing written";
                    EXPECT_EQ(w.txtMember[7]->text(), clerkTyped ? QStringLiteral("MINE") : QStringLiteral("JUAN"));
                }
                EXPECT_EQ(value(QString::fromLatin1(their.read)).toString(), QStringLiteral("THEIRS"));
                EXPECT_EQ(value(firstName).toString(), writes || !clerkTyped ? QStringLiteral("JUAN") : QStringLiteral("MINE"));
                ui::unloadAll();
                navigator.take();

                // Opened after that save, the window saves, and saves again.
                const QString again = QString::number(1001 + n++);
                admission(again);
                ClaimEntryWindow &later = window.open(again);
                later.txtMember[7]->setText(QStringLiteral("LATER"));
                save(later, window.path);
                ui.verify();
                EXPECT_EQ(value(firstName).toString(), QStringLiteral("LATER"));
                EXPECT_EQ(value(QString::fromLatin1(their.read)).toString(), QStringLiteral("THEIRS"));
                if (window.path != Save) {
                    later.txtMember[7]->setText(QStringLiteral("LATER AGAIN"));
                    save(later, window.path);
                    ui.verify();
                    EXPECT_EQ(value(firstName).toString(), QStringLiteral("LATER AGAIN"));
                }
                ui::unloadAll();
                navigator.take();
                db().execute(QStringLiteral("UPDATE Medicare.tbMedMember SET HouseStreet = '5 MABINI', "
                                            "FirstName = 'JUAN', EmployerNum = 'E-77'"));
                db().execute(QStringLiteral("UPDATE Medicare.tbMedEmployer SET EmployerName = 'RICE MILL INC.'"));
                db().execute(QStringLiteral("UPDATE Patient_Data.tbMaster SET Own_PHICMemberNumber = '010000000001'"));
            }
        }
    }

    // While the printer is open, another save of the member's sex leaves
    // the member's updates after the print unwritten, in words: the sex saved
    // meanwhile stays.
    admission(QStringLiteral("1999"));
    frmEntryACR &w = opened(QStringLiteral("1999"));
    navigator.whileOpen = [&](const nav::WindowRequest &) {
        other.save(QStringLiteral("UPDATE Medicare.tbMedMember SET MemberSex = 'F'"));
    };
    ui.expectMessage(QStringLiteral("Claim Form 2 was saved and printed. Not written after the print: the member's sex"))
        .withTitle(QStringLiteral("MESSAGE"));
    w.cmdPrint_Click();
    ui.verify();
    navigator.whileOpen = {};
    EXPECT_EQ(navigator.take().size(), 1) << "printed";
    EXPECT_EQ(value(QStringLiteral("SELECT MemberSex FROM Medicare.tbMedMember")), QVariant(QStringLiteral("F")));
    ui::unloadAll();

    // A member the clerk looks up is measured from the look-up on.
    db().execute(QStringLiteral("INSERT INTO Medicare.tbMedMember (MemberNumber, LastName, FirstName, HouseStreet) "
                                "VALUES ('190509999999', 'SY', 'LEA', 'OLD ST.')"));
    admission(QStringLiteral("1998"));
    frmEntryACR &looked = shown(QStringLiteral("1998"));
    enterTyped(looked.txtMemNumber, QStringLiteral("190509999999"));
    EXPECT_EQ(looked.txtMember[1]->text(), QStringLiteral("OLD ST."));
    other.save(QStringLiteral("UPDATE Medicare.tbMedMember SET HouseStreet = 'THEIRS' WHERE MemberNumber = "
                              "'190509999999'"));
    expectRefusedAsChangedElsewhere(ui);
    looked.cmdSave_Click();
    ui.verify();
    EXPECT_EQ(value(QStringLiteral("SELECT HouseStreet FROM Medicare.tbMedMember WHERE MemberNumber = "
                                   "'190509999999'")),
              QVariant(QStringLiteral("THEIRS")));
}

// A window left open while another workstation saved the claim: its Save
// is refused naming that save, writes nothing and keeps the window. Opened
// again, the window's saves follow one another: the print's, then Save.
TEST_P(EntryWindow, ASaveElsewhereSinceTheOpeningRefusesSave)
{
    admission(QStringLiteral("1001"));
    addOtherClerk(db());
    frmEntryACR &w = opened(QStringLiteral("1001"));
    {
        // The other workstation, on the fixture's connection, saves the claim.
        const ConnectionSource source = [this]() -> db::Database & { return db(); };
        ClaimRecord claim;
        DoctorComponent doctor;
        ASSERT_TRUE(claim.InitConnection(source));
        ASSERT_TRUE(doctor.InitConnection(source));
        entry::EntryForm f = w.readForm();
        f.claim.txtPatInfo[2] = QStringLiteral("ELSEWHERE");
        // Another workstation's save, the scene the window meets.
        const test::FixtureWrites elsewhere(db());
        db::Transaction unit(db());
        entry::SaveEntries(entry::SaveContext{db(), entry::entryRules(entry::EntryWindow::AllCaseRates), claim, doctor,
                                              QStringLiteral("1001"), QStringLiteral("GRIPAX"), QStringLiteral("E009"),
                                              QString(), true, false, QDateTime(), 0},
                           f);
        unit.commit();
    }
    const QDateTime savedAt = value(QStringLiteral("SELECT FormSavedDate FROM Medicare.tbMedPatient")).toDateTime();
    const int logs = count(QStringLiteral("Medicare.tbMedLogs"));
    const int audits = count(QStringLiteral("Patient_Data.tbAdmPatientInfoUpdate"));
    w.txtPatInfo[2]->setText(QStringLiteral("MINE"));
    // Told as the computation's refusals are, once the save is over.
    const QString refusal = QStringLiteral("This claim was saved by ROSA M. DIZON on %1 after you opened it. Reopen the "
                                           "claim to see the changes; nothing was saved.")
                                .arg(fmt::formatDate(savedAt, QStringLiteral("mm/dd/yyyy hh:nn AM/PM")));
    const auto refused = [&] { expectRefusalAfterTheSave(ui, w, refusal); };
    refused();
    w.cmdSave_Click();
    ui.verify();
    refused();
    w.cmdPrintClaim_Click();
    w.cmdPrint_Click();
    ui.verify();
    EXPECT_TRUE(navigator.take().empty()) << "nothing printed";
    EXPECT_TRUE(w.isLoaded());
    EXPECT_FALSE(w.isSaved());
    EXPECT_EQ(value(QStringLiteral("SELECT LastName FROM Medicare.tbMedPatient")), QVariant(QStringLiteral("ELSEWHERE")));
    EXPECT_EQ(count(QStringLiteral("Medicare.tbMedLogs")), logs);
    EXPECT_EQ(count(QStringLiteral("Patient_Data.tbAdmPatientInfoUpdate")), audits);
    ui.expectMessage(QStringLiteral("Are you sure to close this form?"), ui::Answer::Yes);
    w.cmdCancel_Click();

    frmEntryACR &again = opened(QStringLiteral("1001"));
    again.txtPatInfo[2]->setText(QStringLiteral("MINE"));
    again.cmdPrintClaim_Click();
    again.cmdPrint_Click();
    ui.verify();
    EXPECT_EQ(navigator.take().size(), 1);
    EXPECT_EQ(value(QStringLiteral("SELECT LastName FROM Medicare.tbMedPatient")), QVariant(QStringLiteral("MINE")));
    again.txtPatInfo[2]->setText(QStringLiteral("MINE AGAIN"));
    again.cmdSave_Click();
    ui.verify();
    EXPECT_FALSE(ui::isInstantiated<frmEntryACR>()) << "saved and closed";
    EXPECT_EQ(value(QStringLiteral("SELECT LastName || '|' || FormSaveCount || '|' || FormSavedBy "
                                   "FROM Medicare.tbMedPatient")),
              QVariant(QStringLiteral("MINE AGAIN|3|E001")));
}

// Save and Print that find the claim held by a save at another workstation
// wait the connection's bound, the status saying so and the window painting
// meanwhile, and are refused in the clerk's words once their unit is rolled
// back, having written and printed nothing; so is the admitting type's
// Update, the admission keeping its type. Once the other save has ended,
// both go through.
TEST_P(EntryWindow, ASaveHeldUpAtAnotherWorkstationIsRefusedAfterABoundedWait)
{
    admission(QStringLiteral("1001"));
    db().execute(QStringLiteral("INSERT INTO Medicare.tbAdmPHICtable (PHICCode, PHICDescription) VALUES "
                                "('GSIS', 'Government employee')"));
    const auto admittingType = [this] {
        return value(QStringLiteral("SELECT Kelmundo FROM Patient_Data.tbPatient WHERE IDNum = '1001'")).toString();
    };
    frmEntryACR &w = shown(QStringLiteral("1001"));
    globals().db().setLockWait(kShortLockWait);
    w.txtPatInfo[2]->setText(QStringLiteral("MINE"));
    const int logs = count(QStringLiteral("Medicare.tbMedLogs"));
    const PaintedTexts status(w.lblStatus);
    const PaintsWhileWaiting painting(w.lblStatus, w.txtPatInfo[2]);
    HeldClaim other(fresh(), QStringLiteral("1001"));
    const auto refused = [&] { expectRefusalAfterTheSave(ui, w, heldClaimRefusal(engine())); };
    refused();
    w.cmdSave_Click();
    ui.verify();
    EXPECT_TRUE(status.texts.contains(QStringLiteral("Waiting for the save at another workstation to end...")))
        << status.texts.join(u'/').toStdString();
    EXPECT_GT(painting.during, 0);
    refused();
    w.cmdPrintClaim_Click();
    w.cmdPrint_Click();
    ui.verify();
    EXPECT_TRUE(navigator.take().empty()) << "nothing printed";
    EXPECT_TRUE(w.isLoaded());
    EXPECT_FALSE(w.isSaved());
    EXPECT_EQ(count(QStringLiteral("Medicare.tbMedPatient")), 0);
    EXPECT_EQ(count(QStringLiteral("Medicare.tbMedLogs")), logs);

    const qsizetype before = status.texts.size();
    w.txtMedCode->setText(QStringLiteral("GSIS"));
    ui.expectMessage(heldClaimRefusal(engine()))
        .withTitle(QStringLiteral("MESSAGE"))
        .withStyle(ui::Buttons::OK | ui::Icon::Exclamation);
    w.cmdUpdateMedicare->click();
    ui.verify();
    EXPECT_TRUE(status.texts.mid(before).contains(QStringLiteral("Waiting for the save at another workstation to end...")))
        << status.texts.mid(before).join(u'/').toStdString();
    EXPECT_EQ(w.lblStatus->text(), QString());
    EXPECT_EQ(admittingType(), QStringLiteral("SSS"));

    other.release();
    ui.expectMessage(QStringLiteral("Membership updated.")).withTitle(QStringLiteral("MESSAGE"));
    w.cmdUpdateMedicare->click();
    ui.verify();
    EXPECT_EQ(admittingType(), QStringLiteral("GSIS"));
    w.cmdSave_Click();
    ui.verify();
    EXPECT_FALSE(ui::isInstantiated<frmEntryACR>()) << "saved and closed";
    EXPECT_EQ(value(QStringLiteral("SELECT LastName FROM Medicare.tbMedPatient")), QVariant(QStringLiteral("MINE")));
}

// The window left open while the other workstation saved the computation
// with another case rate and membership type: its print changes neither,
// the claim form, which Claim Form 2 prints, takes the computation's case
// rate, and the window shows what was stored; a case rate the clerk then
// changes is refused, telling him where it is changed.
TEST_P(EntryWindow, AComputationSavedWhileTheWindowIsOpenStays)
{
    admission(QStringLiteral("1001"));
    addOtherClerk(db());
    caseRatePackages(db());
    db().execute(QStringLiteral("UPDATE Medicare.tbMedActual SET PackageID = '31', PackageIDSecondary = '1', "
                                "FirstMultiplier = 1, FirstICDRVS = 'J18.9', SecondICDRVS = '', FirstICDRVSAmount = 10500, "
                                "MemberType = '1' WHERE IDNum = '1001'"));
    const auto stored = [this] {
        return rowTexts(db(), neighbour.apart(QStringLiteral("SELECT a.PackageID, a.FirstICDRVS, a.FirstICDRVSAmount, "
                                                             "p.FirstICDRVS, p.MemberType FROM Medicare.tbMedActual a, "
                                                             "Medicare.tbMedPatient p WHERE a.IDNum = p.IDNum")));
    };
    frmEntryACR &w = opened(QStringLiteral("1001"));
    ASSERT_EQ(w.txtICDFirst->text(), QStringLiteral("J18.9"));
    ASSERT_EQ(named<QComboBox>(w, QStringLiteral("cmbPackageID(0)"))->currentText(), QStringLiteral("31"));
    // The other workstation, on the fixture's connection.
    {
        const test::FixtureWrites elsewhere(db());
        computationSaved(db(), QStringLiteral("1001"), QStringLiteral("E009"), QStringLiteral("77"),
                         QStringLiteral("A09"), 4200, QStringLiteral("2"));
    }

    w.cmdPrintClaim_Click();
    w.cmdPrint_Click();
    ui.verify();
    EXPECT_EQ(navigator.take().size(), 1);
    EXPECT_EQ(stored(), QStringList{"77|A09|4200|A09|2"});
    EXPECT_EQ(named<QComboBox>(w, QStringLiteral("cmbPackageID(0)"))->currentText(), QStringLiteral("77"));
    EXPECT_EQ(named<QComboBox>(w, QStringLiteral("cmbpackage(0)"))->currentText(),
              QStringLiteral("Acute gastroenteritis"));
    EXPECT_EQ(w.txtICDFirst->text(), QStringLiteral("A09"));
    EXPECT_EQ(named<QComboBox>(w, QStringLiteral("cmbType"))->currentIndex(), 1);

    w.txtICDFirst->setText(QStringLiteral("K35.8"));
    ui.expectMessage(caseRateOfAComputedClaim())
        .withTitle(QStringLiteral("MESSAGE"))
        .withStyle(ui::Buttons::OK | ui::Icon::Exclamation);
    w.cmdPrintClaim_Click();
    w.cmdPrint_Click();
    ui.verify();
    EXPECT_TRUE(navigator.take().empty()) << "nothing printed";
    EXPECT_EQ(stored(), QStringList{"77|A09|4200|A09|2"});
}

// The window left open on a claim form without charges of its own, which
// shows the computation's, while the other workstation saves the
// computation with other figures. A share the clerk typed since is refused
// naming that save; the grid as it opened (a share typed back as it was),
// its print stores the computation's figures as they are now and shows them.
TEST_P(EntryWindow, ChargesShownFromAComputationSavedSinceAreItsNewFigures)
{
    admission(QStringLiteral("1001"));
    addOtherClerk(db());
    const auto shares = [this](const char *room, const char *drugs, const char *others) {
        db().execute(QStringLiteral("UPDATE Medicare.tbMedActual SET MedRoomBoard = ?, MedDrug = ?, MedOthers = ?, "
                                    "MedOR = 0 WHERE IDNum = '1001'"),
                     {QString::fromLatin1(room), QString::fromLatin1(drugs), QString::fromLatin1(others)});
    };
    const auto formCharges = [this] {
        return rowTexts(db(), QStringLiteral("SELECT MedRoomBoard, MedDrug, MedOthers, isForm2Charges "
                                             "FROM Medicare.tbMedClaim WHERE IDNum = '1001'"));
    };
    db().execute(QStringLiteral("INSERT INTO Medicare.tbMedClaim (IDNum, ActualRoomBoard, ActualDrug, ActualOthers, "
                                "ActualOR) VALUES ('1001', 3000, 8000, 4500, 0)"));
    shares("1929.01", "5586.09", "2984.90");
    frmEntryACR &w = opened(QStringLiteral("1001"));
    ASSERT_EQ(w.geCharges->textMatrix(2, 2), QStringLiteral("5586.09"));
    // The other workstation, on the fixture's connection.
    {
        const test::FixtureWrites elsewhere(db());
        computationSaved(db(), QStringLiteral("1001"), QStringLiteral("E009"), QStringLiteral("77"),
                         QStringLiteral("A09"), 4200, QStringLiteral("2"), [&] { shares("771.60", "2234.44", "1193.96"); });
    }
    const QStringList computed = formCharges();

    w.geCharges->setTextMatrix(2, 2, QStringLiteral("5000.00"));
    expectRefusalNamingTheComputation(ui, db());
    w.cmdPrintClaim_Click();
    w.cmdPrint_Click();
    ui.verify();
    EXPECT_TRUE(navigator.take().empty()) << "nothing printed";
    EXPECT_EQ(formCharges(), computed) << "nothing written";

    w.geCharges->setTextMatrix(2, 2, QStringLiteral("5586.09"));
    w.cmdPrintClaim_Click();
    w.cmdPrint_Click();
    ui.verify();
    EXPECT_EQ(navigator.take().size(), 1);
    EXPECT_EQ(formCharges(), QStringList{"771.6|2234.44|1193.96|1"});
    EXPECT_EQ(w.geCharges->textMatrix(2, 2), QStringLiteral("2234.44")) << "the window shows what was stored";
    EXPECT_EQ(w.geCharges->textMatrix(6, 2), QStringLiteral("4200.00"));
}

// Picking a case rate in the package list shows its fee and amount beside
// it. Before any computation is saved, saved with the code of the case rate
// shown before it is refused naming both; with a code of its own the claim
// form takes its code. Once the computation is saved, a case rate picked is
// refused: the computation's stays, with its shares.
TEST_P(EntryWindow, ACaseRatePickedIsStoredWithACodeOfItsOwn)
{
    admission(QStringLiteral("1001"));
    caseRatePackages(db());
    db().execute(QStringLiteral("UPDATE Medicare.tbMedActual SET PackageID = '31', PackageIDSecondary = '1', "
                                "FirstMultiplier = 1, FirstICDRVS = 'J18.9', SecondICDRVS = '', "
                                "FirstICDRVSAmount = 10500 WHERE IDNum = '1001'"));
    const auto pick = [this](frmEntryACR &w, const char *name) {
        auto *names = named<QComboBox>(w, QStringLiteral("cmbpackage(0)"));
        names->setCurrentIndex(names->findText(QString::fromLatin1(name)));
    };
    const auto print = [this](frmEntryACR &w) {
        w.cmdPrintClaim_Click();
        w.cmdPrint_Click();
        ui.verify();
        return navigator.take().size();
    };
    const auto stored = [this] {
        return rowTexts(db(), neighbour.apart(QStringLiteral("SELECT a.PackageID, a.FirstICDRVS, a.FirstICDRVSAmount, "
                                                             "p.FirstICDRVS FROM Medicare.tbMedActual a LEFT JOIN "
                                                             "Medicare.tbMedPatient p ON p.IDNum = a.IDNum")));
    };
    {
        frmEntryACR &w = opened(QStringLiteral("1001"));
        ASSERT_EQ(named<QComboBox>(w, QStringLiteral("cmbTotalMedicare(0)"))->currentText(), QStringLiteral("15000"));
        pick(w, "Acute gastroenteritis");
        EXPECT_EQ(named<QComboBox>(w, QStringLiteral("cmbPackageID(0)"))->currentText(), QStringLiteral("77"));
        EXPECT_EQ(named<QComboBox>(w, QStringLiteral("cmbTotalPF(0)"))->currentText(), QStringLiteral("1800"));
        EXPECT_EQ(named<QComboBox>(w, QStringLiteral("cmbTotalMedicare(0)"))->currentText(), QStringLiteral("6000"));
        w.txtICDFirst->setText(QStringLiteral("A09"));
        ui.expectMessage(caseRateOfAComputedClaim()).withTitle(QStringLiteral("MESSAGE"));
        EXPECT_EQ(print(w), 0) << "nothing printed";
        EXPECT_EQ(stored(), QStringList{"31|J18.9|10500|"});
        ui.expectMessage(QStringLiteral("Are you sure to close this form?"), ui::Answer::Yes);
        w.cmdCancel_Click();
    }

    // Before any computation.
    db().execute(QStringLiteral("DELETE FROM Medicare.tbMedActual"));
    frmEntryACR &w = opened(QStringLiteral("1001"));
    pick(w, "Acute gastroenteritis");
    w.txtICDFirst->setText(QStringLiteral("J18.9"));
    ui.expectMessage(QStringLiteral("First Case Rate J18.9 is not a code of Acute gastroenteritis (77), the case rate "
                                    "chosen in 1st Case Rate."))
        .withTitle(QStringLiteral("MESSAGE"));
    EXPECT_EQ(print(w), 0) << "nothing printed";
    const auto headerCode = [this] { return value(QStringLiteral("SELECT FirstICDRVS FROM Medicare.tbMedPatient")); };
    EXPECT_NE(headerCode(), QVariant(QStringLiteral("J18.9")));

    w.txtICDFirst->setText(QStringLiteral("A09"));
    EXPECT_EQ(print(w), 1);
    EXPECT_EQ(headerCode(), QVariant(QStringLiteral("A09")));
}

// A claim computed with a package stored twice ('31' beside '31 '), which
// names none: the window says so as it opens, shows no package, and a Save
// leaves the case rate as the computation stored it.
TEST_P(EntryWindow, ACaseRateWhosePackageIsStoredTwiceIsToldAndLeftAsStored)
{
    admission(QStringLiteral("1001"));
    caseRatePackages(db());
    db().execute(QStringLiteral("INSERT INTO Medicare.tbMedPackage (PackageID, Package, Amount, PF, isACR, "
                                "isAllowSecondCR, Status) VALUES ('31 ', 'Pneumonia I', 15000, 4500, 1, 1, 1)"));
    db().execute(QStringLiteral("UPDATE Medicare.tbMedActual SET PackageID = '31', PackageIDSecondary = '77', "
                                "FirstMultiplier = 1, FirstICDRVS = 'J18.9', SecondICDRVS = 'A09', "
                                "FirstICDRVSAmount = 10500 WHERE IDNum = '1001'"));
    const auto stored = [this] {
        return rowTexts(db(), neighbour.apart(QStringLiteral("SELECT PackageID, PackageIDSecondary, FirstICDRVS, "
                                                             "FirstICDRVSAmount FROM Medicare.tbMedActual")));
    };
    ui.expectMessage(QStringLiteral("Package 31 is stored more than once (its ID with blanks around it): the 1st Case "
                                    "Rate this claim was saved with cannot be shown here. It stays as it is stored "
                                    "unless you choose another."))
        .withTitle(QStringLiteral("MESSAGE"))
        .withStyle(ui::Buttons::OK | ui::Icon::Exclamation);
    frmEntryACR &w = opened(QStringLiteral("1001"));
    ui.verify();
    EXPECT_EQ(named<QComboBox>(w, QStringLiteral("cmbPackageID(0)"))->currentText(), QString());
    EXPECT_EQ(named<QComboBox>(w, QStringLiteral("cmbPackageID(0)"))->findText(QStringLiteral("31")), -1);
    EXPECT_EQ(named<QComboBox>(w, QStringLiteral("cmbPackageID(1)"))->currentText(), QStringLiteral("77"))
        << "the other case rate as stored";
    w.cmdSave_Click();
    ui.verify();
    EXPECT_EQ(stored(), QStringList{"31|77|J18.9|10500"});
}

CLAIMSDESK_ON_BOTH_ENGINES(EntryWindow);

} // namespace
