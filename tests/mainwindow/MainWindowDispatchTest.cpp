// Every command of the main window's menus, dispatched from a selected row:
// which window it asks for, with which inputs, or which message it shows.
#include "MainWindowFixture.h"

#include "common/MenuTable.h"
#include "common/SaveTurns.h"
#include "platform/db/DbError.h"
#include "tests/support/HeldClaim.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <set>

using namespace cd;
using namespace cd::test;
using namespace cd::test::lists;

namespace {

class Dispatch : public MainWindowTest {
protected:
    // A small hospital: a confined patient (All Case Rates), a visit of
    // today, a discharged patient whose New-schedule claim was computed
    // today and posted and transmitted, and a direct filing.
    void hospital()
    {
        master(db(), "H1", "Dela Cruz", "Juan", "M");
        master(db(), "H2", "Garcia", "Maria", "F");
        master(db(), "H3", "Reyes", "Lito", "M");
        master(db(), "H4", "Santos", "Ana", "F");
        admission(db(), "1001", "H1", "2012-05-05 08:00", nullptr, "A1");
        visit(db(), "5001B", "H2", QDateTime(db().serverNow().date(), QTime(7, 0)));
        admission(db(), "1002", "H3", "2010-05-05 08:00", "2010-05-08 10:00", "A2");
        savedComputation(db(), "1002", "E001", db().serverNow());
        header(db(), "1002", "H3", "1", "2010-06-01");
        header(db(), "900001D", "H4", "1");
    }
};

struct Expect {
    const char *item;
    int tab;
    QStringList requests;
    const char *message = nullptr; // a message box whose text holds this
};

TEST_P(Dispatch, EveryMenuItem)
{
    hospital();
    db().execute(QStringLiteral("INSERT INTO Station.tbNurseSetup (Field, Value, Status) VALUES ('CF4RequireStart', '01/01/2013', 1)"));
    MainWindow &w = window();
    // The unclaimed refunds menu shows by the hospital's switch.
    w.menuItems().setVisible(QStringLiteral("mnuUnclaim"), true);
    QStringList locked;
    w.setLockScreen([&locked] { locked << QStringLiteral("lock screen"); });

    const QString inPatient = QStringLiteral("IdNum=1001");
    const Expect table[] = {
        // Data Entry
        {"mnuCF4Entry", 0, {"clsCF4(IdNum=1001, StationID=PHIC, Title=CF4 Entries - 1001 Dela Cruz, Juan, employeecode=E001) (modeless)"}},
        {"mnuDirect", 0, {"frmDirect(IdNum=1001)"}},
        {"mnuMedicareDataEntry", 3, {"frmEntry(IdNum=1002)"}},
        {"mnuAutomaticComputation", 0, {"frmMedComputationACR(IdNum=1001)"}},
        {"mnuMaternityEntry", 3, {"frmMaternity(IdNum=1002)"}},
        {"mnuSlashing", 0, {"frmSlashingInfo(IdNum=1001)"}},
        {"mnuForm1", 0, {"frmForm1Entry() (modeless)"}},
        {"mnuF1Cancellation", 0, {"frmCancellation()"}},
        {"mnuPHICReceived", 4, {"frmPHICReceived(IdNum=1002)"}},
        {"mnuPHICBatchReceived", 0, {"frmViewTransmittal(ViewType=Tagging)"}},
        {"mnuRTHClaims", 4, {"frmDeferredClaims(IdNum=1002)"}},
        {"mnuPurging", 0, {"frmPurging()"}},
        {"mnuViewResults", 0, {"clsPatientResults(IDNum=1001, HospNum=H1) (modeless)"}},
        {"mnuDeleteMember", 0, {"frmDeleteMember(DeleteType=true)"}},
        {"mnuDeleteEmployer", 0, {"frmDeleteMember(DeleteType=false)"}},
        {"mnuPettyCashVoucher", 0, {"frmPettyCash()"}},
        {"mnuBatchPayment", 0, {"frmPaymentBatchEntry()"}},
        {"mnuPaymentEntry", 4, {"frmPaymentList(IdNum=1002)"}},
        {"mnuBatchPrinting", 0, {"frmContinuousPrint()"}},
        {"mnuReprintP34", 0, {"frmFiledClaimsPrint()"}},
        {"mnuTransmittedClaims", 0, {"frmViewTransmittal(ViewType=View)"}},
        {"mnuPreviousMemberAvailment", 0, {"frmMemberAccount()"}},
        {"mnuPreviousPatientAvailment", 0, {"frmPatientAccount()"}},
        {"mnuReason", 4, {"frmReason(IdNum=1002)"}},
        {"mnuBatchUpdate", 0, {"frmBatchUpdateDeniedClaims()"}},
        {"mnuExit", 0, {}, "Are you sure to close the Medicare program?"},
        // Reports: statements of account
        {"mnu_SOACompleteVer1", 0, {"frmView(WhatReport=58, ReportType=1, IdNum=1001)"}},
        {"mnu_SOACompleteVer2", 0, {"frmView(WhatReport=58, ReportType=4, IdNum=1001)"}},
        {"mnu_SOACompleteVer3_PNF", 0, {"frmView(WhatReport=58, ReportType=6, IdNum=1001)"}},
        {"mnuPHICSummaryVer1", 0, {"frmView(IdNum=1001, WhatReport=58, ReportType=2) (modeless)"}},
        {"mnuPHICSummaryVer2", 0, {"frmView(IdNum=1001, WhatReport=58, ReportType=5) (modeless)"}},
        {"mnuSOAMaternity", 0, {"frmView(IdNum=1001, WhatReport=58, ReportType=1)"}},
        // Claim Form I
        {"mnu_CF1_Template", 0, {"frmView(WhatReport=91, ReportType=1, UserID=, IdNum=1001, PatientName=Dela Cruz, Juan)"}},
        {"mnu_CF1_Complete", 0, {"frmView(WhatReport=91, ReportType=2, UserID=, IdNum=1001, PatientName=Dela Cruz, Juan)"}},
        // Form III and IV
        {"mnuOldFormat", 3, {"frmView(WhatReport=8, UserID=E001, IdNum=1002, PatientName=Reyes, Lito, TotalDeduction=, TotalPF=, HospNum=H3, RoomID=)"}},
        {"mnuNewFormat", 3, {"frmView(WhatReport=2, UserID=E001, IdNum=1002, PatientName=Reyes, Lito, TotalDeduction=, TotalPF=, HospNum=H3, RoomID=)"}},
        {"mnuACRFormat", 3, {"frmView(WhatReport=73, isPreprinted=false, ACRPart=Complete, UserID=E001, IdNum=1002, PatientName=Reyes, Lito, TotalDeduction=, TotalPF=, HospNum=H3, DocCount=1, SurCount=1, Anecount=1, RoomID=)"}},
        {"mnuACRFormatPreprinted", 3, {"frmView(WhatReport=73, isPreprinted=true, ACRPart=Complete, UserID=E001, IdNum=1002, PatientName=Reyes, Lito, TotalDeduction=, TotalPF=, HospNum=H3, DocCount=1, SurCount=1, Anecount=1, RoomID=)"}},
        {"mnuACRFormatBlank", 2, {"frmView(WhatReport=77)"}},
        // Claim Form II of the Posted claim
        {"mnuPPFNew", 4, {"PrintClaimForm2(IDNum=1002, FormType=4, HideDoctor=false)"}},
        {"mnuSFNew", 4, {"PrintClaimForm2(IDNum=1002, FormType=8, HideDoctor=false)"}},
        {"mnuMaternity", 4, {"PrintClaimForm2(IDNum=1002, FormType=5, HideDoctor=false)"}},
        {"mnuPPFormOld", 4, {"PrintClaimForm2(IDNum=1002, FormType=2, HideDoctor=false)"}},
        {"mnuStandardForm2", 4, {"PrintClaimForm2(IDNum=1002, FormType=1, HideDoctor=false)"}},
        // Parts IV and V
        {"mnuPart4and5", 0, {"frmView(MedicType=5, IdNum=1001, Signatory=, OffCap=, WhatReport=37)"}},
        {"mnuPartVStandard", 4, {"PrintBlankForm2(FormType=4)"}},
        {"mnuPartVBlank", 0, {"frmView2(WhatReport=3)"}},
        {"mnuTransmittalReport", 0, {"frmTransmittalReport()"}},
        {"mnuTBDotsTransmittalReport", 0, {"frmTransmittalTBDots()"}},
        {"mnuMMHR", 0, {"frmMandatory()"}},
        // Claim Form 3 of the Computed row
        {"mnuCF3MCP", 3, {"frmView(ReportType=3, WhatReport=64, IdNum=1002)"}},
        {"mnuCF3NonMCP", 3, {"frmView(ReportType=4, WhatReport=64, IdNum=1002)"}},
        {"mnuClaimForm3_NewPCR", 0, {"frmView(WhatReport=64, ReportType=6, UserID=, IdNum=1001, PatientName=Dela Cruz, Juan)"}},
        {"mnuClaimForm3_NewMCP", 0, {"frmView(WhatReport=64, ReportType=7, UserID=, IdNum=1001, PatientName=Dela Cruz, Juan)"}},
        // Ledgers
        {"mnuHemoLedger", 0, {"frmReportOthers(IdNum=1001, strtype=1, ReportType=29)"}},
        {"mnuChemoLedger", 0, {"frmView(IdNum=1001, ReportType=3, WhatReport=39) (modeless)"}},
        {"mnuRadioLedger", 0, {"frmView(IdNum=1001, ReportType=2, WhatReport=39) (modeless)"}},
        {"mnuPatientXML", 0, {"InitializeXML(IdNum=1001)"}},
        // Unclaimed refunds
        {"mnuUnclaimedRefunds", 0, {"frmReportFinancial(ReportType=11, Width=8115, Frame1.Enabled=false)"}},
        {"mnuFinancialReport_DcrDate", 0, {"frmReportFinancial(ReportType=12, Width=8115, Frame1.Enabled=false)"}},
        {"mnuAccount", 0, {"frmReportFinancial(ReportType=13, Width=8115)"}},
        // Claim Signature Form and Claim Form 4
        {"mnu_CSFBlank", 0, {"frmLoadSignatory(TempPatientName=Dela Cruz, Juan, TempIDNum=1001, UserID=, ReportType=1)"}},
        {"mnu_CSFComplete", 0, {"frmLoadSignatory(TempPatientName=Dela Cruz, Juan, TempIDNum=1001, UserID=E001, ReportType=2)"}},
        {"mnuCF4Page1", 0, {"frmView(WhatReport=90, UserID=E001, IdNum=1001, ReportType=1)"}},
        {"mnuCF4Page2", 0, {"frmView(WhatReport=90, UserID=E001, IdNum=1001, ReportType=2)"}},
        {"mnu_CourseWard", 0, {"frmView(WhatReport=90, ReportType=3, UserID=, IdNum=1001, PatientName=Dela Cruz, Juan)"}},
        {"mnu_DrugsMeds", 0, {"frmView(WhatReport=90, ReportType=4, UserID=, IdNum=1001, PatientName=Dela Cruz, Juan)"}},
        // Opening the Claim Form 4 submenu checks the admission date.
        {"mnuCF4", 0, {}, "CF4 is only available for patients admitted on 1/1/2013 onwards."},
        // List
        {"mnuRefresh", 0, {}},
        {"mnuAutoSearch", 0, {}},
        // Options
        {"mnuBuildFilesClassification", 0, {"frmBuildFiles()"}},
        {"mnuBuildFileLogs", 0, {"frmBuildFileLogs()"}},
        {"mnuBuildCaseRates", 0, {"frmBuildICD()"}},
        {"mnuBuildICDRVS", 0, {"frmBuildICD()"}},
        {"mnuBF_PHICAccreOfDr", 0, {"frmBuildFilePHICDoc()"}},
        {"mnuCompenseMed", 0, {"frmVwCompenseMed()"}},
        {"mnuHospitalInfo", 0, {"frmHospInfo()"}},
        {"mnuSignatories", 0, {"frmSignatory()"}},
        {"mnuLock", 0, {}},
        {"mnuPrinterSetup", 0, {}},
        // Greyed for a user without the right codes that open it: nothing runs.
        {"mnuUserSetting", 0, {}},
        {"mnuReportAndLogBooks", 0, {"frmReportList()"}},
    };

    std::set<QString> covered;
    for (const Expect &e : table) {
        const QString item = QString::fromLatin1(e.item);
        covered.insert(item);
        loadAndSelect(w, e.tab);
        nav_.take();
        if (item == QLatin1String("mnuExit"))
            ui_.expectMessage(QString::fromLatin1(e.message), ui::Answer::No);
        else if (e.message)
            ui_.expectMessage(QString::fromLatin1(e.message));
        if (item == QLatin1String("mnuPrinterSetup"))
            ui_.expectPrinterSetup(false);
        if (item == QLatin1String("mnuCF4")) {
            emit w.menuItems().menu(item)->aboutToShow();
            QCoreApplication::sendPostedEvents(); // it runs once the menu has opened
        } else
            trigger(w, e.item);
        ui_.verify();
        EXPECT_EQ(nav_.take(), e.requests) << e.item;
        if (item == QLatin1String("mnuAutoSearch"))
            trigger(w, e.item); // back off
    }
    EXPECT_EQ(locked, QStringList{"lock screen"});
    EXPECT_TRUE(w.isLoaded()) << "Exit answered No keeps the window";
    for (const MainWindow::MenuCommand &c : MainWindow::menuCommands())
        EXPECT_EQ(covered.count(c.item), c.run ? 1u : 0u) << qPrintable(c.item);
}

// One dispatch table for the whole menu tree: every item, in menu order;
// the items without a command are the parents and the two that do nothing.
TEST_P(Dispatch, TheTableHoldsEveryItemOfTheMenuTree)
{
    QStringList tree, table;
    QSet<QString> parents;
    for (const menus::MenuItem &m : menus::menuItems(menus::MenuWindow::Main)) {
        if (m.separator)
            continue;
        tree << m.name;
        if (!m.parent.isEmpty())
            parents.insert(m.parent);
    }
    QStringList withoutCommand;
    for (const MainWindow::MenuCommand &c : MainWindow::menuCommands()) {
        table << c.item;
        EXPECT_EQ(c.run == nullptr, c.when == MainWindow::When::Nothing) << qPrintable(c.item);
        if (!c.run && !parents.contains(c.item))
            withoutCommand << c.item;
    }
    EXPECT_EQ(table, tree);
    EXPECT_EQ(withoutCommand, (QStringList{"mnuFeeAdjustment", "mnuReceivable"}));

    // Choosing them runs nothing, writes nothing.
    hospital();
    MainWindow &w = window();
    loadAndSelect(w, 0);
    nav_.take();
    const QStringList logged = logRemarks();
    for (const MainWindow::MenuCommand &c : MainWindow::menuCommands())
        if (!c.run)
            trigger(w, qPrintable(c.item));
    EXPECT_TRUE(nav_.take().isEmpty());
    EXPECT_EQ(logRemarks(), logged);
}

TEST_P(Dispatch, ActivityRowsNameTheClaimBeingOpened)
{
    hospital();
    MainWindow &w = window();
    loadAndSelect(w, 0);
    trigger(w, "mnuAutomaticComputation");
    trigger(w, "mnuSlashing");
    trigger(w, "mnuForm1");
    loadAndSelect(w, 4);
    trigger(w, "mnuPaymentEntry");
    trigger(w, "mnuBatchPayment");
    const QStringList rows = logRemarks();
    for (const char *expected : {"Open Automatic Computation|1001", "Adm#: 1001 - Open Slashing for Pharmacy|1001",
                                 "Open PhilHealth Form1 Entry|1001", "Open Payment Entry|1002",
                                 "Open Batch Payment Entry|"})
        EXPECT_TRUE(rows.contains(QString::fromLatin1(expected))) << expected << "\n" << qPrintable(rows.join(u'\n'));
    EXPECT_EQ(globals().gForm1Key, QStringLiteral("1001"));
    EXPECT_EQ(globals().gForm1IdNum, QStringLiteral("1001"));
}

TEST_P(Dispatch, DischargeTabCommandsUseTheChosenConfinement)
{
    master(db(), "H3", "Reyes", "Lito", "M");
    admission(db(), "1002", "H3", "2010-05-05 08:00", "2010-05-08 10:00");
    admission(db(), "1007", "H3", "2012-02-01 08:00", "2012-02-04 10:00");
    MainWindow &w = window();
    loadAndSelect(w, 2);
    EXPECT_EQ(listGrid(w, 2)->textMatrix(1, 3), QStringLiteral("1007")) << "the list shows the latest admission";
    subList(w)->setRow(2); // the older confinement
    w.flexMSHList_GotFocus();
    EXPECT_EQ(w.mIDNum(), QStringLiteral("1002"));
    trigger(w, "mnuAutomaticComputation");
    trigger(w, "mnuHemoLedger");
    trigger(w, "mnu_SOACompleteVer1");
    trigger(w, "mnuPart4and5");
    EXPECT_EQ(nav_.take(), (QStringList{"frmMedComputationNew(IdNum=1002)",
                                        "frmReportOthers(IdNum=1002, strtype=1, ReportType=29)",
                                        "frmView(WhatReport=58, ReportType=1, IdNum=1002)",
                                        "frmView(MedicType=5, IdNum=1002, Signatory=, OffCap=, WhatReport=37)"}));
}

TEST_P(Dispatch, PostedDirectFilerAndPaymentRefusals)
{
    hospital();
    MainWindow &w = window();
    showTab(w, 4);
    indexed<QRadioButton>(w, "optPT", 2)->setChecked(true);
    loadAndSelect(w, 4);
    ASSERT_EQ(listGrid(w, 4)->textMatrix(1, 4), QStringLiteral("900001D"));
    trigger(w, "mnuMedicareDataEntry");
    EXPECT_EQ(nav_.take(), QStringList{"frmDirect(IdNum=900001D)"});
    ui_.expectMessage(QStringLiteral("You can't post payments for direct filers."));
    trigger(w, "mnuPaymentEntry");
    ui_.expectMessage(QStringLiteral("You can't post reason for direct filers."));
    trigger(w, "mnuReason");
    ui_.verify();
    EXPECT_TRUE(nav_.take().isEmpty());
    globals().gSiteCode = QStringLiteral("KSV");
    trigger(w, "mnuPaymentEntry");
    EXPECT_EQ(nav_.take(), QStringList{"frmPaymentList(IdNum=900001D)"});
}

TEST_P(Dispatch, PostedOnlyCommandsOnOtherTabs)
{
    hospital();
    MainWindow &w = window();
    loadAndSelect(w, 3);
    for (const char *item : {"mnuPaymentEntry", "mnuReason", "mnuStandardForm2", "mnuSFNew"})
        trigger(w, item);
    EXPECT_TRUE(nav_.take().isEmpty());
    ui_.expectMessage(QStringLiteral("Patient claim was not yet transmitted!"));
    db().execute(QStringLiteral("UPDATE Medicare.tbMedPatient SET TransDate = NULL WHERE IDNum = '1002'"));
    trigger(w, "mnuRTHClaims");
    ui_.verify();
    loadAndSelect(w, 0);
    trigger(w, "mnuRTHClaims");
    trigger(w, "mnuNewFormat");
    EXPECT_TRUE(nav_.take().isEmpty()) << "Form III and IV on the In-Patient row of a claim without computation";
}

TEST_P(Dispatch, ToolBarRunsTheCommandsWithinTheRights)
{
    hospital();
    MainWindow &w = window();
    loadAndSelect(w, 3);
    w.tbMedicare_ButtonClick(3);
    w.tbMedicare_ButtonClick(4);
    w.tbMedicare_ButtonClick(10);
    EXPECT_EQ(nav_.take().size(), 3);

    // Without the Data Entry right the Computed tab's Data Entry is off:
    // the row click does not switch button 3 on, and the button opens nothing.
    takeRight("mnuDataEntry");
    showTab(w, 0);
    loadAndSelect(w, 3);
    EXPECT_FALSE(toolButton(w, 3)->isEnabled());
    const int logged = logRemarks().size();
    w.tbMedicare_ButtonClick(3);
    EXPECT_TRUE(nav_.take().isEmpty());
    EXPECT_EQ(logRemarks().size(), logged) << "a refused command opens nothing and logs nothing";

    // At QJ the first three tabs enter claims whatever the right, and the
    // Data Entry menu that holds the item is offered with it, its other
    // items not.
    globals().gSiteCode = QStringLiteral("QJ");
    loadAndSelect(w, 0);
    EXPECT_TRUE(toolButton(w, 3)->isEnabled());
    EXPECT_TRUE(w.menuItems().action(QStringLiteral("mnuDataEntry"))->isEnabled());
    EXPECT_TRUE(w.menuItems().action(QStringLiteral("mnuMedicareDataEntry"))->isEnabled());
    EXPECT_FALSE(w.menuItems().action(QStringLiteral("mnuSlashing"))->isEnabled());
    w.tbMedicare_ButtonClick(3);
    EXPECT_EQ(nav_.take(), QStringList{"frmEntryACR(IdNum=1001)"});
    loadAndSelect(w, 3);
    EXPECT_FALSE(w.menuItems().action(QStringLiteral("mnuDataEntry"))->isEnabled());
    EXPECT_FALSE(w.menuItems().action(QStringLiteral("mnuMedicareDataEntry"))->isEnabled());
}

TEST_P(Dispatch, StatementOfAccountOfTheToolBarLeavesNoWorkRows)
{
    hospital();
    db().execute(QStringLiteral("INSERT INTO Build_File.tbcoRevenueCode (RevenueID, ItemName, PHICCategory) "
                                "VALUES ('RB', 'ROOM', '1'), ('PH', 'PHARMACY', '2')"));
    db().execute(QStringLiteral("INSERT INTO Billing.tbBillDailyBill (IDNum, RevenueID, ItemID, Quantity, Amount) "
                                "VALUES ('1001', 'RB', 'R1', 2, 1500), ('1001', 'PH', 'M1', 10, 250.5)"));
    MainWindow &w = window();
    loadAndSelect(w, 0);
    int rowsWhileOpen = -1;
    QString statusWhileOpen;
    nav_.whileOpen = [&](const nav::WindowRequest &) {
        rowsWhileOpen = db().scalar(QStringLiteral("SELECT COUNT(*) FROM Medicare.Medic_ChargesStatement "
                                                   "WHERE IDNum = '1001' AND UserID = 'E001'")).toInt();
        statusWhileOpen = statusBar(w)->statusText(1);
    };
    w.tbMedicare_ButtonClick(9);
    EXPECT_EQ(nav_.take(), QStringList{"frmView(WhatReport=1, IdNum=1001, UserID=E001)"});
    EXPECT_EQ(rowsWhileOpen, 2);
    EXPECT_EQ(statusWhileOpen, QStringLiteral("Generating Report"));
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM Medicare.Medic_ChargesStatement")).toInt(), 0);
    EXPECT_EQ(statusBar(w)->statusText(1), QString());

    loadAndSelect(w, 4);
    w.tbMedicare_ButtonClick(9);
    EXPECT_TRUE(nav_.take().isEmpty()) << "the Posted tab has no statement on the tool bar";
}

TEST_P(Dispatch, MaternityStatementSetsItsOwnVariantAndClearsTheBusyState)
{
    hospital();
    MainWindow &w = window();
    loadAndSelect(w, 0);
    trigger(w, "mnu_SOACompleteVer2");
    trigger(w, "mnuSOAMaternity");
    EXPECT_EQ(nav_.take().last(), QStringLiteral("frmView(IdNum=1001, WhatReport=58, ReportType=1)"));
    EXPECT_EQ(statusBar(w)->statusText(1), QString());
    EXPECT_FALSE(QApplication::overrideCursor());
}

TEST_P(Dispatch, ClaimForm2PadsTheDiagnosesAndRecordsThePrintingUser)
{
    hospital();
    db().execute(QStringLiteral("INSERT INTO Medicare.tbMedDiagnosis (IDNum, DiagID) VALUES ('1002', 1), ('1002', 2)"));
    MainWindow &w = window();
    loadAndSelect(w, 4);
    int diagnosesWhilePrinting = 0;
    nav_.whileOpen = [&](const nav::WindowRequest &) { diagnosesWhilePrinting = globals().gClaim->Diagnoses.List.Count(); };
    trigger(w, "mnuStandardForm2");
    EXPECT_EQ(diagnosesWhilePrinting, 5);
    EXPECT_FALSE(globals().gClaim->Diagnoses.List.Item(3).DiagID) << "a row added for the print is stored nowhere";
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT UpdateUserID FROM Medicare.tbMedPatient WHERE IDNum = '1002'")).toString(),
              QStringLiteral("E001"));
    // A claim deleted at another workstation since the list was loaded:
    // each Claim Form II item says so and prints nothing.
    db().execute(QStringLiteral("DELETE FROM Medicare.tbMedPatient WHERE IDNum = '1002'"));
    nav_.take();
    for (const char *item : {"mnuPPFNew", "mnuSFNew", "mnuMaternity", "mnuPPFormOld", "mnuStandardForm2"}) {
        SCOPED_TRACE(item);
        ui_.expectMessage(QStringLiteral("The claim 1002 is no longer on file: nothing was printed."));
        trigger(w, item);
        ui_.verify();
        EXPECT_TRUE(nav_.take().isEmpty());
    }
}

// An All Case Rates claim: a page per doctor of the role that has the most
// with a fee (a second physician's tag "P2" and a reader's counted as
// physicians), page n giving each role's n-th doctor. A claim of an earlier
// schedule: its one page, which lists every doctor.
TEST_P(Dispatch, AcrFormPrintsAPagePerDoctorOfItsLargestRole)
{
    hospital();
    const std::pair<const char *, const char *> doctors[] = {{"D1", "P"}, {"D2", "P2"}, {"D3", "RT"}, {"D4", "S"}};
    for (const auto &[doctor, tag] : doctors)
        db().execute(QStringLiteral("INSERT INTO Medicare.tbMedDoctors (IDNum, DocCode, DocType, actualPF, MedicarePF) "
                                    "VALUES ('1002', ?, ?, 500, 100)"),
                     {QString::fromLatin1(doctor), QString::fromLatin1(tag)});
    MainWindow &w = window();
    for (const char *item : {"mnuACRFormat", "mnuACRFormatPreprinted"}) {
        SCOPED_TRACE(item);
        // Admitted in the New schedule.
        loadAndSelect(w, 3);
        nav_.take();
        trigger(w, item);
        QStringList pages = nav_.take();
        ASSERT_EQ(pages.size(), 1);
        EXPECT_TRUE(pages[0].contains(QStringLiteral("IdNum=1002")));

        // The same claim admitted on the All Case Rates date.
        db().execute(QStringLiteral("UPDATE Patient_Data.tbPatient SET AdmDate = ? WHERE IDNum = '1002'"),
                     {QDateTime(QDate(2011, 9, 1), QTime(8, 0))});
        trigger(w, item);
        pages = nav_.take();
        ASSERT_EQ(pages.size(), 3);
        EXPECT_TRUE(pages[1].contains(QStringLiteral("TotalPF=400.00")));
        EXPECT_TRUE(pages[0].contains(QStringLiteral("DocCount=1, SurCount=1, Anecount=1")));
        EXPECT_TRUE(pages[1].contains(QStringLiteral("DocCount=2, SurCount=2, Anecount=2")));
        EXPECT_TRUE(pages[2].contains(QStringLiteral("DocCount=3, SurCount=3, Anecount=3")));
        db().execute(QStringLiteral("UPDATE Patient_Data.tbPatient SET AdmDate = ? WHERE IDNum = '1002'"),
                     {QDateTime(QDate(2010, 5, 5), QTime(8, 0))});
    }
}

TEST_P(Dispatch, ClaimForm3PrintsOncePerRowSelection)
{
    hospital();
    MainWindow &w = window();
    loadAndSelect(w, 3);
    trigger(w, "mnuCF3MCP");
    EXPECT_FALSE(w.menuItems().isEnabled(QStringLiteral("mnuCF3MCP")));
    trigger(w, "mnuCF3MCP");
    EXPECT_EQ(nav_.take().size(), 1);
    // Before the forms date the old dialog gets the claim's discharge date.
    globals().settings.FormsImplementationDate = globals().gServerDate().addDays(1);
    loadAndSelect(w, 3);
    trigger(w, "mnuCF3NonMCP");
    EXPECT_EQ(nav_.take(), QStringList{"frmClaimForm3(IdNum=1002, PatientName=Reyes, Lito, DCRDate=05/08/2010)"});
}

TEST_P(Dispatch, UserSettingBySite)
{
    // This site asks a password in place of the right codes, which this
    // user lacks: User Setting is offered.
    globals().gSiteCode = QStringLiteral("MELQ");
    MainWindow &w = window();
    ASSERT_TRUE(w.menuItems().action(QStringLiteral("mnuUserSetting"))->isEnabled());
    ui_.expectMessage(QStringLiteral("Access Denied")).withTitle(QStringLiteral("Message"))
        .withStyle(ui::Buttons::OK | ui::Icon::Information);
    trigger(w, "mnuUserSetting");
    ui_.verify();
    EXPECT_EQ(nav_.take(), QStringList{"frmPassword()"});
    nav_.okCharge = true;
    trigger(w, "mnuUserSetting");
    EXPECT_EQ(nav_.take(), (QStringList{"frmPassword()", "frmUserSetting()"}));
}

TEST_P(Dispatch, BuildFilesWindowBySetting)
{
    MainWindow &w = window();
    globals().settings.isAllowBuildFileNew = true;
    trigger(w, "mnuBuildFilesClassification");
    EXPECT_EQ(nav_.take(), QStringList{"frmBuildFilesNew()"});
}

TEST_P(Dispatch, ACommandWhoseItemIsOffRunsNothingWhicheverWayItIsReached)
{
    hospital();
    MainWindow &w = window();
    for (const char *item : {"mnuReason", "mnuPHICReceived", "mnuForm1"})
        takeRight(item);
    loadAndSelect(w, 4);
    ASSERT_FALSE(w.menuItems().isEnabled(QStringLiteral("mnuReason")));
    const QStringList logged = logRemarks();
    for (const char *item : {"mnuReason", "mnuPHICReceived", "mnuForm1"})
        w.runCommand(QLatin1String(item));
    EXPECT_TRUE(nav_.take().isEmpty());
    EXPECT_EQ(logRemarks(), logged);
    // An item the hospital's rights table switched off for this user.
    w.menuItems().setEnabled(QStringLiteral("mnuPurging"), false);
    w.runCommand(QStringLiteral("mnuPurging"));
    EXPECT_TRUE(nav_.take().isEmpty());
    // The tool bar's Statement of Accounts follows its menu item too.
    loadAndSelect(w, 0);
    takeRight("mnuSOAComplete");
    w.menuItems().rightsApplied();
    EXPECT_FALSE(toolButton(w, 9)->isEnabled());
    toolButton(w, 9)->setEnabled(true);
    w.tbMedicare_ButtonClick(9);
    EXPECT_TRUE(nav_.take().isEmpty());
    EXPECT_EQ(logRemarks(), logged);
}

// The rights table is asked where a command runs: an item left enabled
// (rights changed since the menus were set, or the tab's options) runs
// nothing for a user who lacks its right or a right of its menus.
TEST_P(Dispatch, ACommandRunsOnlyForAUserWhoHoldsItsRights)
{
    hospital();
    MainWindow &w = window();
    QStringList locked;
    w.setLockScreen([&locked] { locked << QStringLiteral("lock screen"); });
    // The menus were set by the rights before these were taken away.
    loadAndSelect(w, 3);
    auto revoke = [this](const char *id) {
        db().execute(QStringLiteral("UPDATE Medicare.tbMedUserSetting SET Status = 0 WHERE EmployeeID = 'E001' AND MenuID = ?"),
                     {QString::fromLatin1(id)});
    };
    revoke("5");   // Slashing for Pharmacy
    revoke("22");  // SOA Complete: its versions and the tool bar's statement
    revoke("177"); // the Claim Form 3 menu of Maternity Care Package
    revoke("123"); // Options, which holds Lock
    revoke("127"); // Hospital Information
    revoke("3");   // PhilHealth Data Entry
    const QStringList logged = logRemarks();
    for (const char *item : {"mnuSlashing", "mnu_SOACompleteVer1", "mnuCF3MCP", "mnuLock", "mnuHospitalInfo",
                             "mnuMedicareDataEntry"}) {
        SCOPED_TRACE(item);
        ASSERT_TRUE(w.menuItems().isEnabled(QLatin1String(item)));
        ui_.expectMessage(QStringLiteral("Access Denied!")).withTitle(QStringLiteral("Message"));
        trigger(w, item);
        ui_.verify();
    }
    ASSERT_TRUE(toolButton(w, 9)->isEnabled());
    ui_.expectMessage(QStringLiteral("Access Denied!"));
    w.tbMedicare_ButtonClick(9);
    ui_.verify();
    EXPECT_TRUE(nav_.take().isEmpty());
    EXPECT_TRUE(locked.isEmpty());
    EXPECT_EQ(logRemarks(), logged) << "a refused command writes nothing";

    // What the user still holds runs.
    trigger(w, "mnuPart4and5");
    EXPECT_EQ(nav_.take().size(), 1);
    // At QJ the first three tabs enter claims whatever the right.
    globals().gSiteCode = QStringLiteral("QJ");
    loadAndSelect(w, 0);
    trigger(w, "mnuMedicareDataEntry");
    EXPECT_EQ(nav_.take(), QStringList{"frmEntryACR(IdNum=1001)"});
}

// The row's records cannot be read as a command runs: a command that needs
// them is refused with the reason, one that needs none still runs.
TEST_P(Dispatch, ARowThatCannotBeReadRefusesOnlyWhatItsRecordsGive)
{
    hospital();
    MainWindow &w = window();
    QStringList locked;
    w.setLockScreen([&locked] { locked << QStringLiteral("lock screen"); });
    loadAndSelect(w, 3);
    ASSERT_TRUE(w.menuItems().action(QStringLiteral("mnuNewFormat"))->isEnabled());
    db().execute(QStringLiteral("ALTER TABLE Medicare.tbMedActual RENAME TO tbMedActualAside"));
    const QStringList logged = logRemarks();
    ui_.expectMessage(QStringLiteral("ERROR : ")).withTitle(QStringLiteral("Message"));
    trigger(w, "mnuNewFormat");
    ui_.verify();
    EXPECT_TRUE(nav_.take().isEmpty());
    EXPECT_FALSE(w.menuItems().action(QStringLiteral("mnuNewFormat"))->isEnabled());
    trigger(w, "mnuLock");
    EXPECT_EQ(locked, QStringList{"lock screen"});
    EXPECT_EQ(logRemarks(), logged);
    db().execute(QStringLiteral("ALTER TABLE Medicare.tbMedActualAside RENAME TO tbMedActual"));
}

// A window that only a guarded item opens is refused to a user without the
// item's rights, whoever asks the navigator for it.
TEST_P(Dispatch, TheNavigatorRefusesAGuardedWindowOpenedAnyOtherWay)
{
    db().execute(QStringLiteral("UPDATE Medicare.tbMedUserSetting SET Status = 0 WHERE EmployeeID = 'E001' "
                                "AND MenuID IN ('127', '13')"));
    ui_.expectMessage(QStringLiteral("Access Denied!"));
    nav::navigator().showWindow(QStringLiteral("frmHospInfo"));
    ui_.expectMessage(QStringLiteral("Access Denied!"));
    nav::navigator().showClaimWindow(QStringLiteral("frmPaymentList"), QStringLiteral("1002"));
    ui_.verify();
    EXPECT_TRUE(nav_.take().isEmpty());
    nav::navigator().showWindow(QStringLiteral("frmSignatory"));
    nav::navigator().showPatientAccount(QStringLiteral("H1"), true); // a row's double click needs no right
    EXPECT_EQ(nav_.take(), (QStringList{"frmSignatory()", "frmPatientAccount(HospNum=H1)"}));
}

TEST_P(Dispatch, ShortcutKeysRunTheirItemsOnlyWhileShownAndEnabled)
{
    hospital();
    MainWindow &w = window();
    loadAndSelect(w, 0);
    w.show();
    QApplication::setActiveWindow(&w);
    listGrid(w, 0)->setFocus();
    const struct {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        const char *item;
        const char *request;
    } keys[] = {
        {Qt::Key_N, Qt::ControlModifier, "mnuDirect", "frmDirect(IdNum=1001)"},
        {Qt::Key_F1, Qt::NoModifier, "mnuForm1", "frmForm1Entry() (modeless)"},
        {Qt::Key_F2, Qt::NoModifier, "mnuF1Cancellation", "frmCancellation()"},
    };
    for (const auto &k : keys) {
        SCOPED_TRACE(k.item);
        const QString item = QLatin1String(k.item);
        w.menuItems().setEnabled(item, true);
        w.menuItems().setVisible(item, true);
        QTest::keyClick(&w, k.key, k.modifiers);
        EXPECT_EQ(nav_.take(), QStringList{QLatin1String(k.request)});
        w.menuItems().setEnabled(item, false);
        QTest::keyClick(&w, k.key, k.modifiers);
        EXPECT_TRUE(nav_.take().isEmpty()) << "disabled";
        w.menuItems().setEnabled(item, true);
        w.menuItems().setVisible(item, false);
        QTest::keyClick(&w, k.key, k.modifiers);
        EXPECT_TRUE(nav_.take().isEmpty()) << "hidden";
    }
}

TEST_P(Dispatch, ClaimForm4CheckByTheStartDate)
{
    hospital(); // 1001 admitted on 05/05/2012
    MainWindow &w = window();
    loadAndSelect(w, 0);
    QMenu *cf4 = w.menuItems().menu(QStringLiteral("mnuCF4"));
    ASSERT_TRUE(cf4);
    auto setStart = [this](const char *day) {
        db().execute(QStringLiteral("DELETE FROM Station.tbNurseSetup"));
        db().execute(QStringLiteral("INSERT INTO Station.tbNurseSetup (Field, Value, Status) VALUES ('CF4RequireStart', ?, 1)"),
                     {QString::fromLatin1(day)});
    };
    setStart("05/05/2012");
    emit cf4->aboutToShow();
    QCoreApplication::sendPostedEvents();
    EXPECT_TRUE(ui_.messages().isEmpty()) << "admitted on the start date";
    setStart("05/06/2012");
    ui_.expectMessage(QStringLiteral("CF4 is only available for patients admitted on 5/6/2012 onwards."))
        .withStyle(ui::Buttons::OK | ui::Icon::Information)
        .withProgramTitle();
    emit cf4->aboutToShow();
    EXPECT_TRUE(ui_.messages().isEmpty()) << "nothing while the menu opens";
    QCoreApplication::sendPostedEvents();
    ui_.verify();
    for (const char *page : {"mnuCF4Page1", "mnuCF4Page2", "mnu_CourseWard", "mnu_DrugsMeds"}) {
        EXPECT_TRUE(w.menuItems().isEnabled(QLatin1String(page))) << page;
        EXPECT_TRUE(w.menuItems().isVisible(QLatin1String(page))) << page;
    }
}

TEST_P(Dispatch, ClaimForm4EntryTakesTheConfinementAndItsName)
{
    master(db(), "H3", "  Reyes", "Lito", "M");
    admission(db(), "1002", "H3", "2010-05-05 08:00", "2010-05-08 10:00");
    admission(db(), "1007", "H3", "2012-02-01 08:00", "2012-02-04 10:00");
    MainWindow &w = window();
    loadAndSelect(w, 2);
    subList(w)->setRow(2);
    trigger(w, "mnuCF4Entry");
    EXPECT_EQ(nav_.take(), QStringList{"clsCF4(IdNum=1002, StationID=PHIC, Title=CF4 Entries - 1002 Reyes, Lito, "
                                       "employeecode=E001) (modeless)"});
    EXPECT_EQ(w.mIDNum(), QStringLiteral("1002"));
    // An empty list opens nothing.
    showTab(w, 0);
    w.LoadLists(0);
    trigger(w, "mnuCF4Entry");
    EXPECT_TRUE(nav_.take().isEmpty());
}

// Parts IV and V print for the claim of the selected row, whichever tab.
TEST_P(Dispatch, PartsFourAndFiveUseTheSelectedRow)
{
    hospital();
    db().execute(QStringLiteral("INSERT INTO Medicare.tbMedActual (IDNum, isPTB) VALUES ('1001', 'N')"));
    globals().gClaim->Signatory.SignatoryName = QStringLiteral("Ma. Elena Cruz");
    globals().gClaim->Signatory.OfficialCapacity = QStringLiteral("Billing Head");
    MainWindow &w = window();
    globals().gIDNum = QStringLiteral("1002"); // the claim last worked on elsewhere
    loadAndSelect(w, 0);
    trigger(w, "mnuPart4and5");
    EXPECT_EQ(nav_.take(), QStringList{"frmView(MedicType=5, IdNum=1001, Signatory=MA. ELENA CRUZ, OffCap=Billing Head, WhatReport=37)"});

    struct Case {
        const char *item;
        const char *forms;  // the forms implementation date
        bool separatePart45;
        const char *site;
        QStringList requests;
        const char *status = ""; // the status line while printing
    };
    const Case cases[] = {
        // Standard Format: by the admission date (1001: 05/05/2012).
        {"mnuPartVStandard", "2012-05-05", false, "GRIPAX", {"PrintBlankForm2(FormType=4)"}, "Generating Blank Part 4 And 5..."},
        {"mnuPartVStandard", "2012-05-05", true, "GRIPAX", {"frmView2(WhatReport=3)"}, "Generating Blank Part 4 And 5..."},
        {"mnuPartVStandard", "2012-05-06", false, "GRIPAX",
         {"frmView(MedicType=2, Title=N, IdNum=1001, TotalPF=0, WhatReport=37)"}},
        {"mnuPartVStandard", "2012-05-06", false, "ZUNTA", {}},
        // Blank Form: by the server date.
        {"mnuPartVBlank", "2012-05-06", false, "ZUNTA", {"frmView2(WhatReport=3)"}},
        {"mnuPartVBlank", "2999-01-01", false, "GRIPAX", {"frmView(MedicType=3, Title=N, IdNum=1001, WhatReport=37)"}},
        {"mnuPartVBlank", "2999-01-01", false, "ZUNTA", {}},
    };
    for (const Case &c : cases) {
        globals().settings.FormsImplementationDate = at(c.forms).toDateTime();
        globals().settings.IsAllowSeparatePart45 = c.separatePart45;
        globals().gSiteCode = QString::fromLatin1(c.site);
        // Offered where it prints something, decided for the row as it is chosen.
        loadAndSelect(w, 0);
        EXPECT_EQ(w.menuItems().action(QLatin1String(c.item))->isEnabled(), !c.requests.isEmpty())
            << c.item << " " << c.forms << " " << c.site;
        QString status;
        nav_.whileOpen = [&](const nav::WindowRequest &) { status = statusBar(w)->statusText(1); };
        trigger(w, c.item);
        EXPECT_EQ(nav_.take(), c.requests) << c.item << " " << c.forms << " " << c.site;
        EXPECT_EQ(status, QString::fromLatin1(c.status)) << c.item << " " << c.forms;
        EXPECT_EQ(statusBar(w)->statusText(1), QString());
    }
    EXPECT_EQ(globals().gIDNum, QStringLiteral("1001")) << "Standard Format works on the selected claim";
}

TEST_P(Dispatch, CreditMemoOnlyForAMarkedComputedRow)
{
    hospital();
    db().execute(QStringLiteral("INSERT INTO Medicare.tbMedCM (IdNum) VALUES ('1002')"));
    MainWindow &w = window();
    loadAndSelect(w, 3);
    named<QPushButton>(w, "cmdPrintCM")->click();
    EXPECT_EQ(nav_.take(), QStringList{"frmView3(WhatReport=18, IdNum=1002)"});
    db().execute(QStringLiteral("DELETE FROM Medicare.tbMedCM"));
    loadAndSelect(w, 3);
    named<QPushButton>(w, "cmdPrintCM")->click();
    EXPECT_TRUE(nav_.take().isEmpty());
}

TEST_P(Dispatch, FormThreeAndFourBySiteAndPatientType)
{
    hospital();
    savedComputation(db(), "5001B", "E001", db().serverNow());
    MainWindow &w = window();
    globals().gSiteCode = QStringLiteral("KLUV");
    loadAndSelect(w, 3);
    trigger(w, "mnuNewFormat");
    const QStringList kluv = nav_.take();
    ASSERT_EQ(kluv.size(), 1);
    EXPECT_TRUE(kluv[0].startsWith(QStringLiteral("frmView2(WhatReport=26, UserID=E001, IdNum=1002,"))) << qPrintable(kluv[0]);
    EXPECT_EQ(globals().gClaim->Computation.PatientType, 1);

    // The Computed tab's out-patients: the old format loads patient type 2,
    // the New format decides by the key.
    globals().gSiteCode = QStringLiteral("GRIPAX");
    showTab(w, 3);
    indexed<QRadioButton>(w, "optInOut", 1)->setChecked(true);
    loadAndSelect(w, 3);
    ASSERT_EQ(listGrid(w, 3)->textMatrix(1, 1), QStringLiteral("5001B"));
    trigger(w, "mnuOldFormat");
    EXPECT_EQ(globals().gClaim->Computation.PatientType, 2);
    EXPECT_EQ(nav_.take().size(), 1);
    trigger(w, "mnuNewFormat");
    EXPECT_EQ(globals().gClaim->Computation.PatientType, 2);
    const QStringList op = nav_.take();
    ASSERT_EQ(op.size(), 1);
    EXPECT_TRUE(op[0].endsWith(QStringLiteral("HospNum=H2, RoomID=OPD)"))) << qPrintable(op[0]);

    // ACR Format - Blank: the blank page, whatever row, on every list where
    // Form III and IV is offered; on the Posted list the menu is greyed.
    loadAndSelect(w, 0);
    db().execute(QStringLiteral("DELETE FROM Medicare.tbMedActual"));
    loadAndSelect(w, 3);
    EXPECT_FALSE(w.menuItems().action(QStringLiteral("mnuNewFormat"))->isEnabled()) << "a row not computed";
    trigger(w, "mnuACRFormatBlank");
    EXPECT_EQ(nav_.take(), QStringList{"frmView(WhatReport=77)"});
    loadAndSelect(w, 4);
    EXPECT_FALSE(w.menuItems().action(QStringLiteral("mnuForm3"))->isEnabled());
    EXPECT_FALSE(w.menuItems().action(QStringLiteral("mnuACRFormatBlank"))->isEnabled()) << "an item of a greyed menu";
}

// A window that tells each time it paints.
class Painted : public QWidget {
public:
    explicit Painted(std::function<void()> onPaint) : onPaint_(std::move(onPaint)) { resize(60, 20); }

protected:
    void paintEvent(QPaintEvent *) override { onPaint_(); }

private:
    std::function<void()> onPaint_;
};

// A print whose preparation waits for another workstation's save of its
// claim says so in the status bar meanwhile, as every print does; once the
// wait is over the bar says again what the print is doing by then, not
// what it did first, and it is empty when the print has ended.
TEST_P(Dispatch, AWaitInAPrintsPreparationIsToldAndGivesBackWhatThePrintIsDoing)
{
    hospital();
    MainWindow &w = window();
    const struct {
        const char *item;
        int tab;
    } prints[] = {
        {"mnuOldFormat", 3},       {"mnu_SOACompleteVer1", 0}, {"mnuPHICSummaryVer1", 0},
        {"mnuPHICSummaryVer2", 0}, {"mnuSOAMaternity", 0},
    };
    for (const auto &print : prints) {
        SCOPED_TRACE(print.item);
        loadAndSelect(w, print.tab);
        QStringList said;
        nav_.whileOpen = [&](const nav::WindowRequest &) {
            ui::PanelStatusBar *bar = statusBar(w);
            said << bar->statusText(1);
            // A window of its own that paints during the wait: what the bar
            // says then.
            Painted painted([&] {
                if (said.back() != bar->statusText(1))
                    said << bar->statusText(1);
            });
            painted.show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(&painted));
            painted.update();
            HeldClaim other(fresh(), QStringLiteral("1002"));
            globals().db().setLockWait(kShortLockWait);
            try {
                ClaimUnit unit(globals().db(), QStringLiteral("1002"));
                ADD_FAILURE() << "no wait";
            } catch (const db::LockTimeout &) {
                said << QStringLiteral("refused");
            }
            said << bar->statusText(1);
            other.release();
        };
        trigger(w, print.item);
        nav_.take();
        EXPECT_EQ(said, (QStringList{"Generating Report", "Waiting for the save at another workstation to end...",
                                     "refused", "Generating Report"}));
        EXPECT_EQ(statusBar(w)->statusText(1), QString());
    }
}

TEST_P(Dispatch, PagesOfThePostedTabAndEmptySelections)
{
    hospital();
    MainWindow &w = window();
    loadAndSelect(w, 4);
    // The pages of the row's claim print none from the Posted tab: they are
    // greyed there, and chosen anyway open nothing.
    for (const char *page : {"mnu_CF1_Complete", "mnu_CourseWard", "mnu_DrugsMeds", "mnuClaimForm3_NewPCR",
                             "mnuClaimForm3_NewMCP", "mnu_CSFComplete", "mnuCF4Page1"}) {
        EXPECT_FALSE(w.menuItems().action(QLatin1String(page))->isEnabled()) << page;
        w.runCommand(QLatin1String(page));
    }
    EXPECT_TRUE(nav_.take().isEmpty());
    // Individual Tagging acts on the Posted list only while it is shown:
    // never on the claim chosen there before another list was shown.
    loadAndSelect(w, 0);
    trigger(w, "mnuPHICReceived");
    w.runCommand(QStringLiteral("mnuPHICReceived"));
    EXPECT_TRUE(nav_.take().isEmpty()) << "switched off away from the Posted tab";
    // Claim Form 3 likewise acts on the Computed list only while it is shown.
    w.runCommand(QStringLiteral("mnuCF3MCP"));
    EXPECT_TRUE(nav_.take().isEmpty());
    // Reason for Underpayment on an empty Posted list: the letter window without a claim.
    showTab(w, 4);
    indexed<QLineEdit>(w, "txtSearch", 4)->setText(QStringLiteral("NOBODY"));
    w.cmdSearch_Click(4);
    trigger(w, "mnuReason");
    EXPECT_EQ(nav_.take(), QStringList{"frmReason(IdNum=)"});
    // Slashing needs a claim: with nothing selected it is greyed and
    // writes no activity row.
    const QStringList logged = logRemarks();
    EXPECT_FALSE(w.menuItems().action(QStringLiteral("mnuSlashing"))->isEnabled());
    w.runCommand(QStringLiteral("mnuSlashing"));
    EXPECT_TRUE(nav_.take().isEmpty());
    EXPECT_EQ(logRemarks(), logged);
}

} // namespace

CLAIMSDESK_ON_BOTH_ENGINES(Dispatch);
