// The New schedule's entry window offscreen, on both engines, beside the
// All Case Rates one: the shared window laid out and opened by its column.
#include "common/Globals.h"
#include "common/Sites.h"
#include "common/ui/ApprovalDialog.h"
#include "entry/ClaimPrint.h"
#include "entry/ui/EntryACR.h"
#include "platform/ui/Controls.h"
#include "platform/ui/GridEntry.h"
#include "platform/ui/SettingsStore.h"
#include "tests/entry/EntryWindowFixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <gtest/gtest.h>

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
    // "Update" stores an empty admitting type too, and says so.
    w.txtMedCode->clear();
    ui.expectMessage(QStringLiteral("Membership updated.")).withTitle(QStringLiteral("MESSAGE"));
    w.cmdUpdateMedicare->click();
    ui.verify();
    EXPECT_EQ(value(QStringLiteral("SELECT Kelmundo FROM Patient_Data.tbPatient WHERE IDNum = '1001'")).toString(),
              QString());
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
