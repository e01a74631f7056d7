// The New schedule's entry window offscreen, on both engines, beside the
// All Case Rates one: the shared window laid out and opened by its column.
#include "common/Globals.h"
#include "common/Sites.h"
#include "common/ui/ApprovalDialog.h"
#include "entry/ClaimPrint.h"
#include "entry/ui/DirectFiling.h"
#include "entry/ui/EntryACR.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DateControls.h"
#include "platform/ui/GridEntry.h"
#include "platform/ui/SettingsStore.h"
#include "tests/entry/EntryWindowFixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QToolButton>
#include <gtest/gtest.h>

#include <functional>

using namespace cd;
using namespace cd::test;

namespace {

TEST_P(EntryWindow, EachColumnLaysOutAndOpensTheSharedWindow)
{
    admission(QStringLiteral("1001"));
    // A work row left from an earlier reading of the claim's charges.
    const auto staleRows = [this] {
        return value(QStringLiteral("SELECT COUNT(*) FROM Medicare.Medic_ChargesByCategory WHERE Position = '9'"))
            .toInt();
    };
    db().execute(QStringLiteral("INSERT INTO Medicare.Medic_ChargesByCategory (IDNum, UserID, Position, Amount) "
                                "VALUES ('1001', 'E001', '9', 1)"));
    {
        SCOPED_TRACE("All Case Rates");
        frmEntryACR &w = opened(QStringLiteral("1001"));
        EXPECT_EQ(w.stMed->count(), 6);
        EXPECT_EQ(w.geDx->cols(), 9);
        EXPECT_TRUE(ui::isShown(w.cmbpackage[1]) && ui::isShown(w.geDx2) && ui::isShown(w.txtPatInfo[10]));
        EXPECT_EQ(named<QLabel>(w, QStringLiteral("lblCaseRate(0)"))->text(), QStringLiteral("1st Case Rate"));
        EXPECT_EQ(staleRows(), 1) << "the window reads no work rows of its own";
        ui::unloadAll();
    }
    SCOPED_TRACE("New schedule");
    frmEntry &w = openedAs<frmEntry>(QStringLiteral("1001"));
    EXPECT_EQ(w.objectName(), QStringLiteral("frmEntry"));
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Medicare Data Entry"));
    ASSERT_EQ(w.stMed->count(), 5);
    EXPECT_EQ(w.stMed->tabText(3), QStringLiteral("&4. Doctors"));
    EXPECT_EQ(w.stMed->tabText(4), QStringLiteral("Package Details"));
    EXPECT_EQ(w.geDx->cols(), 3);
    EXPECT_EQ(w.geDx->textMatrix(25, 0), QStringLiteral("25"));
    EXPECT_EQ(w.geCharges->textMatrix(1, 0), QStringLiteral("a. Room and Board"));
    EXPECT_EQ(w.geDoctors->textMatrix(16, 0), QStringLiteral("Anesthesiologist 4"));
    // One package list, "Case Rate"; no patient number, PBEF, case-rate
    // codes, second case rate, special considerations or consent.
    EXPECT_TRUE(ui::isShown(w.cmbpackage[0]));
    EXPECT_EQ(named<QLabel>(w, QStringLiteral("lblCaseRate(0)"))->text(), QStringLiteral("Case Rate"));
    for (const char *name : {"cmbpackage(1)", "cmbPackageID(0)", "txtPatInfo(10)", "fraPBEF", "fraICDRVS", "fraDx2",
                             "fraReferred", "chkMaternity"})
        EXPECT_FALSE(ui::isShown(named<QWidget>(w, QString::fromLatin1(name)))) << name;
    for (const char *name : {"fraSpecial", "fraConsent"})
        EXPECT_FALSE(w.stMed->isAncestorOf(named<QWidget>(w, QString::fromLatin1(name)))) << name;
    // The claim's work rows made afresh.
    EXPECT_EQ(staleRows(), 0);
    EXPECT_EQ(w.txtPatInfo[2]->text(), QStringLiteral("DELA CRUZ"));
    EXPECT_EQ(w.txtDays->text(), QStringLiteral("4"));
    EXPECT_TRUE(w.isEntryValid());
    EXPECT_FALSE(w.isSaved());
}

TEST_P(EntryWindow, NewScheduleSaveAsksTheApprovalThenChecksTheDaysAlone)
{
    Globals &g = globals();
    admission(QStringLiteral("1001"));
    frmEntry &w = openedAs<frmEntry>(QStringLiteral("1001"));
    // No checks before the approval: a refused approval is the first word.
    named<QLineEdit>(w, QStringLiteral("txtMedCode"))->setText(QStringLiteral("NN"));
    w.txtMemNumber->clear();
    g.isAllowUserVerification = true;
    ui.expectDialog<ApprovalDialog>([](ApprovalDialog &d) {
        EXPECT_EQ(d.Remarks, QStringLiteral("Save CF2"));
        d.reject();
    });
    w.cmdSave_Click();
    ui.verify();
    EXPECT_EQ(count(QStringLiteral("Medicare.tbMedPatient")), 0);
    g.isAllowUserVerification = false;

    w.txtDays->setText(QStringLiteral("  "));
    ui.expectMessage(QStringLiteral("Unable to save. Please check (Confinement Days)!")).withTitle(QStringLiteral("MESSAGE"));
    w.cmdSave_Click();
    ui.verify();
    EXPECT_EQ(count(QStringLiteral("Medicare.tbMedPatient")), 0);

    // No PBEF answer asked where the All Case Rates window asks it.
    g.gSiteCode = QString::fromLatin1(site::YUF);
    g.settings.IsPBEFImplementationdate = on(2024, 3, 1);
    w.txtMemNumber->setText(QStringLiteral("190501234567"));
    w.txtDays->setText(QStringLiteral("4"));
    named<QLineEdit>(w, QStringLiteral("txtIllnessCode"))->setText(QStringLiteral(" J18 "));
    w.cmdSave_Click();
    ui.verify();
    EXPECT_FALSE(ui::isInstantiated<frmEntry>()) << "a save closes the window without its question";
    EXPECT_EQ(value(QStringLiteral("SELECT IllnessCode FROM Medicare.tbMedPatient WHERE IDNum = '1001'")),
              QVariant(QStringLiteral("J18")));
    EXPECT_EQ(count(QStringLiteral("Medicare.tbMedLogs")), 0);
    EXPECT_EQ(count(QStringLiteral("Patient_Data.tbAdmPatientInfoUpdate")), 0);
}

// The patient's and the member's birth dates show as stored, or an empty
// box when none is on file, in every column that shows them; a save writes
// no birth date the window did not show.
TEST_P(EntryWindow, TheBirthDatesShowAsStoredOrNoneAndNoneIsWritten)
{
    admission(QStringLiteral("1001"));
    const auto memberBirth = [this] {
        return value(QStringLiteral("SELECT BirthDate FROM Medicare.tbMedMember WHERE MemberNumber = '190501234567'"));
    };
    const auto shownIn = [](ClaimEntryWindow &w, const char *picker) {
        const auto *p = named<ui::DatePicker>(w, QLatin1String(picker));
        return p->hasDate() ? p->date() : QDate();
    };
    const auto each = [&](const std::function<void(ClaimEntryWindow &, const char *)> &check) {
        check(openedAs<frmEntryACR>(QStringLiteral("1001")), "frmEntryACR");
        ui::unloadAll();
        check(openedAs<frmEntry>(QStringLiteral("1001")), "frmEntry");
        ui::unloadAll();
        check(openedAs<frmOldEntry>(QStringLiteral("1001")), "frmOldEntry");
        ui::unloadAll();
    };
    each([&](ClaimEntryWindow &w, const char *window) {
        SCOPED_TRACE(window);
        EXPECT_FALSE(shownIn(w, "dpbdate(5)").isValid());
        EXPECT_FALSE(shownIn(w, "dtpBday").isValid());
    });
    for (const bool older : {false, true}) {
        ClaimEntryWindow &w = older ? static_cast<ClaimEntryWindow &>(openedAs<frmOldEntry>(QStringLiteral("1001")))
                                    : openedAs<frmEntry>(QStringLiteral("1001"));
        w.cmdSave_Click();
        ui.verify();
        ASSERT_FALSE(ui::isInstantiated<frmEntry>() || ui::isInstantiated<frmOldEntry>()) << "saved";
        EXPECT_TRUE(memberBirth().isNull()) << older;
    }

    db().execute(QStringLiteral("UPDATE Patient_Data.tbMaster SET BirthDate = ? WHERE hospnum = 'H1'"),
                 {QDate(1961, 5, 20)});
    db().execute(QStringLiteral("UPDATE Medicare.tbMedMember SET BirthDate = ? WHERE MemberNumber = '190501234567'"),
                 {QDate(1961, 7, 9)});
    each([&](ClaimEntryWindow &w, const char *window) {
        SCOPED_TRACE(window);
        EXPECT_EQ(shownIn(w, "dpbdate(5)"), QDate(1961, 5, 20));
        EXPECT_EQ(shownIn(w, "dtpBday"), QDate(1961, 7, 9));
    });
}

// In every column: the doctors tab holds its grid in the frame "&Physicians
// / Surgeons / Anesthesiologist Entry", whose Alt+P reaches the grid; the
// age box shows an age as stored ("10 D", ten days) and what the arrows
// make; Enter in the days box moves two fields (to the membership type)
// where the column's keys say so, one elsewhere.
TEST_P(EntryWindow, TheDoctorsFrameTheAgeBoxAndEnterInTheDays)
{
    admission(QStringLiteral("1001"));
    db().execute(QStringLiteral("INSERT INTO Medicare.tbMedPatient (IDNum, HospNum, AdmDate, Age) "
                                "VALUES ('1001', 'H1', ?, '10 D')"),
                 {on(2024, 3, 1, 8)});
    enum Days { TwoFields, OneField, NotChecked };
    const auto check = [&](ClaimEntryWindow &w, Days days) {
        auto *frame = qobject_cast<QGroupBox *>(w.geDoctors->parentWidget());
        ASSERT_NE(frame, nullptr);
        EXPECT_EQ(frame->objectName(), QStringLiteral("fraDoctors"));
        EXPECT_EQ(frame->title(), QStringLiteral("&Physicians / Surgeons / Anesthesiologist Entry"));
        EXPECT_EQ(w.txtPatInfo[7]->text(), QStringLiteral("10 D"));
        w.txtPatInfo[7]->setText(QStringLiteral("999"));
        w.UpDownAge_Up->click();
        EXPECT_EQ(w.txtPatInfo[7]->text(), QStringLiteral("1000"));

        w.show();
        w.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
        if (days != NotChecked) {
            w.txtDays->setFocus();
            QTest::keyClick(w.txtDays, Qt::Key_Return);
            EXPECT_EQ(focused(), days == TwoFields ? static_cast<QWidget *>(w.cmbType) : static_cast<QWidget *>(w.chkFiled));
        }

        // Alt+P goes in turn to the frames and buttons it names; the
        // doctors' frame hands its focus to the grid.
        w.stMed->setCurrentIndex(3);
        bool reached = false;
        for (int i = 0; i < 6 && !reached; ++i) {
            QTest::keyClick(&w, Qt::Key_P, Qt::AltModifier);
            reached = focused() && (focused() == w.geDoctors || w.geDoctors->isAncestorOf(focused()));
        }
        EXPECT_TRUE(reached);
        ui::unloadAll();
    };
    {
        SCOPED_TRACE("frmEntryACR");
        check(openedAs<frmEntryACR>(QStringLiteral("1001")), TwoFields);
    }
    {
        SCOPED_TRACE("frmEntry");
        check(openedAs<frmEntry>(QStringLiteral("1001")), TwoFields);
    }
    {
        SCOPED_TRACE("frmOldEntry");
        check(openedAs<frmOldEntry>(QStringLiteral("1001")), OneField);
    }
    {
        SCOPED_TRACE("frmDirect");
        check(openedAs<frmDirect>(QStringLiteral("1001")), NotChecked);
    }
    // The old schedule stores the age as typed: what it shows is saved.
    frmOldEntry &w = openedAs<frmOldEntry>(QStringLiteral("1001"));
    w.cmdSave_Click();
    ui.verify();
    EXPECT_EQ(value(QStringLiteral("SELECT Age FROM Medicare.tbMedPatient WHERE IDNum = '1001'")),
              QVariant(QStringLiteral("10 D")));
}

// The old schedule's new claim with the medical records' diagnosis: the
// grid shows its first rows though the load leaves the current cell below
// them, so the clerk sees the diagnosis already there; what he then types
// is saved beside it, as the grid shows, and the saved claim shows the same
// rows again.
TEST_P(EntryWindow, TheDiagnosisGridShowsWhatIsSavedAndShowsItAgain)
{
    globals().gSiteCode = QStringLiteral("DEMO");
    admission(QStringLiteral("1001"));
    db().execute(QStringLiteral("INSERT INTO Patient_Data.tbPatientHistory (IDNum, AdmDiagnosis, FinalDiagnosis) "
                                "VALUES ('1001', 'WEAKNESS', 'CEREBRAL INFARCTION (I63.9)')"));
    db().execute(QStringLiteral("INSERT INTO Patient_Data.tbPatientDiagnosis (IDNum, DiagNum, ICDCode, ICDDiagnosis) "
                                "VALUES ('1001', 1, 'I63.9', 'CEREBRAL INFARCTION')"));
    const auto rowsOf = [](const ui::GridEntry *g) {
        QStringList rows;
        for (int r = 1; r < g->rows(); ++r)
            if (!g->textMatrix(r, 1).isEmpty() || !g->textMatrix(r, 2).isEmpty())
                rows << QStringLiteral("%1 %2 | %3").arg(r).arg(g->textMatrix(r, 1), g->textMatrix(r, 2));
        return rows;
    };
    frmOldEntry &w = openedAs<frmOldEntry>(QStringLiteral("1001"));
    w.geDx->setFixedHeight(w.geDx->horizontalHeader()->height() + 3 * w.geDx->rowHeight(0));
    w.show();
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    w.stMed->setCurrentIndex(1);
    QApplication::processEvents();
    ASSERT_GT(w.geDx->row(), 3) << "the current cell is below the rows in view";
    EXPECT_EQ(w.geDx->verticalScrollBar()->value(), 0) << "the first diagnosis is in view";
    EXPECT_EQ(rowsOf(w.geDx), QStringList{QStringLiteral("1 CEREBRAL INFARCTION (I63.9) | I63.9")});

    // Typed at the current cell, Enter after the text and after the code.
    w.geDx->setFocus();
    QTest::keyClicks(w.geDx, QStringLiteral("CEREBRAL INFARCTION"));
    QTest::keyClick(focused(), Qt::Key_Return);
    QTest::keyClicks(focused(), QStringLiteral("I63.9"));
    QTest::keyClick(focused(), Qt::Key_Return);
    const QStringList shown = rowsOf(w.geDx);
    ASSERT_EQ(shown.size(), 2);
    w.cmdSave_Click();
    ui.verify();
    QStringList saved;
    db::Recordset rs = db().query(QStringLiteral("SELECT DiagID, Diagnosis, ICDCode FROM Medicare.tbMedDiagnosis "
                                                 "WHERE IDNum = '1001' AND (Diagnosis <> '' OR ICDCode <> '') "
                                                 "ORDER BY DiagID"));
    for (; !rs.eof(); rs.moveNext())
        saved << QStringLiteral("%1 %2 | %3")
                     .arg(rs.integer(QStringLiteral("DiagID")))
                     .arg(rs.text(QStringLiteral("Diagnosis")), rs.text(QStringLiteral("ICDCode")));
    EXPECT_EQ(saved, shown);
    EXPECT_EQ(rowsOf(openedAs<frmOldEntry>(QStringLiteral("1001")).geDx), shown);
}

TEST_P(EntryWindow, NewSchedulePrintsAtOnceWithTheOptionsAsOpened)
{
    Globals &g = globals();
    g.gSiteCode = QString::fromLatin1(site::WQT);
    admission(QStringLiteral("1001"));
    frmEntry &w = openedAs<frmEntry>(QStringLiteral("1001"));
    bool framesShown = true;
    navigator.whileOpen = [&](const nav::WindowRequest &) { framesShown = ui::isShown(w.fraPrint); };
    ui.expectMessage(entry::kUnprintedListQuestion, ui::Answer::Yes).withTitle(QStringLiteral("OPTION"));
    w.cmdPrintClaim->click();
    ui.verify();
    EXPECT_FALSE(framesShown) << "the print options are never shown";
    EXPECT_EQ(navigator.take(),
              QStringList{"PrintClaimForm2(IDNum=1001, FormType=3, HideDoctor=true, PrePrinted=false, "
                          "MaternityPackage=false, TransDates=, PayTo=Pay to the Doctor, PayService=Pay)"});
    EXPECT_EQ(ui::getSetting(QStringLiteral("QUELBY"), QStringLiteral("MEDICARE"),
                             QStringLiteral("printTrackingNumberForm2")),
              QStringLiteral("1"));
    EXPECT_TRUE(w.isSaved());
    EXPECT_TRUE(w.isLoaded());
    EXPECT_EQ(value(QStringLiteral("SELECT UpdateUserID FROM Medicare.tbMedPatient WHERE IDNum = '1001'")),
              QVariant(QStringLiteral("E001")));
    EXPECT_EQ(value(QStringLiteral("SELECT isForm2Printed FROM Medicare.tbMedPatient WHERE IDNum = '1001'")).toInt(), 1);
    // The print writes no log or audit rows of its own.
    EXPECT_EQ(count(QStringLiteral("Medicare.tbMedLogs")), 0);
    EXPECT_EQ(count(QStringLiteral("Patient_Data.tbAdmPatientInfoUpdate")), 0);
    w.cmdCancel_Click();
    EXPECT_FALSE(ui::isInstantiated<frmEntry>());
}

TEST_P(EntryWindow, NewScheduleOpeningSwitchesBySettingSiteAndKey)
{
    Globals &g = globals();
    admission(QStringLiteral("2001B"));
    // A visit's stale work row is made afresh as well (its charges by the
    // visit's procedure).
    db().execute(QStringLiteral("INSERT INTO Medicare.Medic_ChargesByCategory (IDNum, UserID, Position, Amount) "
                                "VALUES ('2001B', 'E001', '9', 1)"));
    g.ActivatePhase1_2 = true;
    g.settings.isAllowCashMeds = false;
    g.gSiteCode = QString::fromLatin1(site::ZORB);
    {
        frmEntry &w = openedAs<frmEntry>(QStringLiteral("2001B"));
        EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM Medicare.Medic_ChargesByCategory WHERE Position = '9'"))
                      .toInt(),
                  0);
        EXPECT_TRUE(ui::isShown(w.cmdChkMDR) && ui::isShown(w.lblTrackingNumber));
        EXPECT_FALSE(ui::isShown(w.cmdPrintClaim));
        EXPECT_FALSE(ui::isOwnEnabled(w.chkprintTrackingNumberForm2));
        EXPECT_FALSE(ui::isShown(w.chkCashMeds));
        EXPECT_TRUE(ui::isShown(w.ZORB[0]) && ui::isShown(w.ZORB[1]));
        EXPECT_TRUE(named<QRadioButton>(w, QStringLiteral("optPS(0)"))->isChecked());
        EXPECT_TRUE(named<QRadioButton>(w, QStringLiteral("optDC(0)"))->isChecked());
        EXPECT_TRUE(w.geCharges->rowLocked(1)) << "a visit has no room and board";
        EXPECT_FALSE(ui::isShown(w.fraTrans));
        ui::unloadAll();
    }
    // At KSV the transmittal category shows, and follows the type chosen.
    g.ActivatePhase1_2 = false;
    g.gSiteCode = QString::fromLatin1(site::KSV);
    frmEntry &w = openedAs<frmEntry>(QStringLiteral("2001B"));
    EXPECT_TRUE(ui::isShown(w.fraTrans));
    EXPECT_TRUE(ui::isShown(w.cmdPrintClaim));
    EXPECT_FALSE(ui::isShown(w.cmdChkMDR));
    EXPECT_FALSE(ui::isShown(w.ZORB[0]));
    w.cmbType->setCurrentIndex(1);
    w.cmbType_Click();
    EXPECT_EQ(named<QRadioButton>(w, QStringLiteral("optOptions(2)"))->text(), QStringLiteral("Indigent"));
}

// The old schedule's column: four tabs, 19 diagnoses with five numbered,
// the doctors in threes with three uncaptioned rows, the maternity box and
// no package list; the claim's work rows made afresh.
TEST_P(EntryWindow, TheOldScheduleLaysOutTheSharedWindow)
{
    admission(QStringLiteral("1001"));
    frmOldEntry &w = openedAs<frmOldEntry>(QStringLiteral("1001"));
    EXPECT_EQ(w.objectName(), QStringLiteral("frmOldEntry"));
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Medicare Data Entry"));
    ASSERT_EQ(w.stMed->count(), 4);
    EXPECT_EQ(w.stMed->tabText(3), QStringLiteral("&4. Doctors"));
    EXPECT_EQ(w.geDx->rows(), 20);
    EXPECT_EQ(w.geDx->textMatrix(5, 0), QStringLiteral("5"));
    EXPECT_EQ(w.geDx->textMatrix(6, 0), QString());
    ASSERT_EQ(w.geDoctors->rows(), 16);
    EXPECT_EQ(w.geDoctors->textMatrix(3, 0), QStringLiteral("Anesthesiologist 1"));
    EXPECT_EQ(w.geDoctors->textMatrix(12, 0), QStringLiteral("Anesthesiologist 4"));
    EXPECT_EQ(w.geDoctors->textMatrix(13, 0), QString());
    EXPECT_TRUE(ui::isShown(named<QWidget>(w, QStringLiteral("chkMaternity"))));
    for (const char *name : {"cmbpackage(0)", "lblCaseRate(0)", "cmbpackage(1)", "txtPatInfo(10)", "fraPBEF",
                             "cmdChkMDR", "chkHideDoctor"})
        EXPECT_FALSE(ui::isShown(named<QWidget>(w, QString::fromLatin1(name)))) << name;
    EXPECT_EQ(w.txtPatInfo[2]->text(), QStringLiteral("DELA CRUZ"));
    EXPECT_EQ(w.txtDays->text(), QStringLiteral("4"));
    EXPECT_FALSE(w.isSaved());
    // The print options closed with "&Cancel" print and save nothing.
    w.cmdPrintClaim->click();
    EXPECT_TRUE(ui::isShown(w.fraPrint));
    w.Command3->click();
    EXPECT_FALSE(ui::isShown(w.fraPrint));
    EXPECT_TRUE(navigator.take().isEmpty());
    EXPECT_EQ(count(QStringLiteral("Medicare.tbMedPatient")), 0);
    // "Update" refuses an empty admitting type, naming the field, and keeps
    // the admission's.
    w.txtMedCode->clear();
    ui.expectMessage(QStringLiteral("Admitting Medicare Type: the code is empty.")).withTitle(QStringLiteral("Message"));
    w.cmdUpdateMedicare->click();
    ui.verify();
    EXPECT_EQ(value(QStringLiteral("SELECT Kelmundo FROM Patient_Data.tbPatient WHERE IDNum = '1001'")).toString(),
              QStringLiteral("SSS"));
    // Closing unsaved asks its own question; No keeps the window.
    ui.expectMessage(QStringLiteral("Are you sure to exit?"), ui::Answer::No);
    w.cmdCancel_Click();
    ui.verify();
    EXPECT_TRUE(ui::isInstantiated<frmOldEntry>());
}

// The old schedule's Save asks no approval and checks no days; its print
// shows the options first, prints the doctors by the form type of the
// options and the maternity box, and stores no tracking-number setting.
TEST_P(EntryWindow, TheOldScheduleSavesAndPrintsWithoutApproval)
{
    Globals &g = globals();
    g.isAllowUserVerification = true;
    admission(QStringLiteral("1001"));
    {
        frmOldEntry &w = openedAs<frmOldEntry>(QStringLiteral("1001"));
        w.txtDays->setText(QStringLiteral("  "));
        named<QLineEdit>(w, QStringLiteral("txtIllnessCode"))->setText(QStringLiteral(" J18 "));
        w.cmdSave_Click();
        ui.verify();
        EXPECT_FALSE(ui::isInstantiated<frmOldEntry>()) << "a save closes the window";
        EXPECT_EQ(value(QStringLiteral("SELECT IllnessCode FROM Medicare.tbMedPatient WHERE IDNum = '1001'")),
                  QVariant(QStringLiteral("J18")));
        EXPECT_EQ(count(QStringLiteral("Medicare.tbMedLogs")), 0);
    }
    ui::saveSetting(QStringLiteral("QUELBY"), QStringLiteral("MEDICARE"), QStringLiteral("printTrackingNumberForm2"),
                    QStringLiteral("untouched"));
    const struct {
        bool prePrinted, maternity;
        const char *printed;
    } cases[] = {
        {false, false, "FormType=3, HideDoctor=false, PrePrinted=false, MaternityPackage=false"},
        {true, false, "FormType=4, HideDoctor=false, PrePrinted=true, MaternityPackage=false"},
        {false, true, "FormType=5, HideDoctor=false, PrePrinted=false, MaternityPackage=true"},
        {true, true, "FormType=6, HideDoctor=false, PrePrinted=true, MaternityPackage=true"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.printed);
        frmOldEntry &w = openedAs<frmOldEntry>(QStringLiteral("1001"));
        w.cmdPrintClaim->click();
        EXPECT_TRUE(ui::isShown(w.fraPrint)) << "the options come first";
        EXPECT_TRUE(navigator.take().isEmpty());
        named<QRadioButton>(w, c.prePrinted ? QStringLiteral("OptPrint(0)") : QStringLiteral("OptPrint(1)"))
            ->setChecked(true);
        named<QCheckBox>(w, QStringLiteral("chkMaternity"))->setChecked(c.maternity);
        w.cmdPrint->click();
        ui.verify();
        const QStringList printed = navigator.take();
        ASSERT_EQ(printed.size(), 1);
        EXPECT_TRUE(printed[0].startsWith(QStringLiteral("PrintClaimForm2(IDNum=1001, ") + QLatin1String(c.printed)))
            << printed[0].toStdString();
        EXPECT_FALSE(ui::isShown(w.fraPrint));
        EXPECT_TRUE(w.isSaved());
        w.cmdCancel_Click();
        EXPECT_FALSE(ui::isInstantiated<frmOldEntry>()) << "no question after a print";
    }
    EXPECT_EQ(ui::getSetting(QStringLiteral("QUELBY"), QStringLiteral("MEDICARE"),
                             QStringLiteral("printTrackingNumberForm2")),
              QStringLiteral("untouched"));
    EXPECT_EQ(value(QStringLiteral("SELECT UpdateUserID FROM Medicare.tbMedPatient WHERE IDNum = '1001'")),
              QVariant(QStringLiteral("E001")));
    g.isAllowUserVerification = false;
}

} // namespace
