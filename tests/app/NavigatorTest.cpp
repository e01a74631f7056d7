// The program's navigator: the windows that are built open, the others a
// placeholder that names the window and lists its inputs.
#include "app/ProgramNavigator.h"
#include "computation/ui/SlashingWindows.h"
#include "tests/computation/ReviewStandIn.h"
#include "tests/support/EntryComponents.h"
#include "tests/support/ProgramTest.h"
#include "tests/support/ScriptedUi.h"

#include "admin/ui/BuildFileLogsWindow.h"
#include "admin/ui/ClaimSignatureFormWindow.h"
#include "admin/ui/DeleteMemberWindow.h"
#include "admin/ui/DoctorAccreditationWindow.h"
#include "admin/ui/PurgingWindow.h"
#include "admin/ui/SignatoryWindows.h"
#include "admin/ui/UserSettingWindow.h"
#include "coding/ui/BuildICD.h"
#include "coding/ui/DoctorListPatient.h"
#include "coding/ui/MedicalRecordsViewers.h"
#include "common/ui/AvailmentHistory.h"
#include "common/ui/BenefitList.h"
#include "common/ui/ListWindows.h"
#include "common/ui/PasswordDialogs.h"
#include "computation/ui/CompensableWindows.h"
#include "computation/ui/MedComputationACR.h"
#include "computation/ui/MedComputationNew.h"
#include "computation/ui/MedComputationOPACR.h"
#include "computation/ui/MedComputationOPNew.h"
#include "followup/ui/FollowUpReports.h"
#include "followup/ui/FollowUpWindows.h"
#include "followup/ui/ORList.h"
#include "followup/ui/PaymentBatchEntry.h"
#include "followup/ui/PaymentList.h"
#include "followup/ui/PettyCash.h"
#include "followup/ui/Reason.h"
#include "platform/report/TemplateLocator.h"
#include "platform/ui/StatusSink.h"
#include "printing/ViewerInputs.h"
#include "printing/ui/CatalogueViewer.h"
#include "printing/ui/frmView.h"
#include "entry/ui/EntryACR.h"
#include "reports/ui/ReportList.h"
#include "reports/ui/StatisticsWindows.h"
#include "tests/support/WidgetFinder.h"
#include "transmittal/ui/ClaimXmlWindow.h"
#include "transmittal/ui/TBDotsWindow.h"
#include "transmittal/ui/TransmittalReportWindow.h"

#include <QApplication>
#include <QLabel>
#include <QFile>
#include <QTableWidget>
#include <QTemporaryDir>

using namespace cd;
using namespace cd::test;

namespace {

// Tests the request on its own, with no navigator, user or database behind it: inputs keep the
// order they were given in, and each prints as name=value.
TEST(NavigatorRequests, DescribeNamesTheWindowAndItsInputsInOrder)
{
    // The last member says whether the request is modal; false here is what becomes the
    // "(modeless)" at the end of the text. The number 58 and the text 1001 print alike, without
    // quotes.
    nav::WindowRequest r{QStringLiteral("frmView"),
                         {{QStringLiteral("WhatReport"), 58}, {QStringLiteral("IdNum"), QStringLiteral("1001")}},
                         false};
    EXPECT_EQ(r.describe(), QStringLiteral("frmView(WhatReport=58, IdNum=1001) (modeless)"));
    EXPECT_EQ(r.input(QStringLiteral("IdNum")).toString(), QStringLiteral("1001"));
    // An input that was not given is reported as absent by has(), so a caller can tell a missing
    // input from one that was given.
    EXPECT_FALSE(r.has(QStringLiteral("UserID")));
}

// Signs in user E001 on a fresh database and puts a real ProgramNavigator in place for the length
// of one test. The tests ask through navigation_ and not through program_ directly, so that the
// rights are checked on the way. No right is granted at the start: a test that opens a guarded
// window first adds the rows for it.
class ProgramNavigatorTest : public test::ProgramTest {
protected:
    void SetUp() override
    {
        ProgramTest::SetUp();
        // The user has to exist before connectProgram is handed a reference to it. The employee
        // code must stay the same as the 'E001' written into the rights rows below, or the grants
        // would belong to somebody else.
        globals().gUser = std::make_unique<CurrentUser>();
        globals().gUser->employeecode = QStringLiteral("E001");
        connectProgram(*globals().gUser, fresh());
        // installNavigator returns the navigator that was in place before. It is kept so that
        // TearDown can put it back, since program_ dies with the fixture and must not stay
        // installed after it.
        previous_ = nav::installNavigator(&program_);
    }
    void TearDown() override
    {
        // The windows go first, while the navigator, the user and the connection they were opened
        // with are still there. The navigator is then put back, and the base class cleans up last.
        ui::unloadAll();
        nav::installNavigator(previous_);
        ProgramTest::TearDown();
    }
    // The user's rights, by identifier.
    void grant(std::initializer_list<const char *> rights)
    {
        // Each right becomes one row with Status 1 for E001. Rows may also be added in the middle
        // of a test: the next request already sees them, which the tests that are first denied and
        // then let in rely on.
        for (const char *right : rights)
            db().execute(QStringLiteral("INSERT INTO Medicare.tbMedUserSetting (EmployeeID, MenuID, Status) "
                                        "VALUES ('E001', ?, 1)"),
                         {QString::fromLatin1(right)});
    }
    // Answers the dialogs and messages. An expectation has to be queued before the call that
    // brings the dialog up, because a modal call does not come back until the dialog has ended;
    // verify() afterwards checks that what was expected did appear.
    ScriptedUi ui_;
    nav::ProgramNavigator program_;
    // The windows' road to the program's navigator, through the rights.
    nav::Navigation &navigation_ = nav::navigator();

private:
    // Not owned here; it is null until SetUp fills it, and TearDown hands it back as it was
    // received.
    nav::Navigator *previous_ = nullptr;
};

// A name the navigator has no window for is not an error. The request still ends in a dialog, with
// one table row for each input, and a computation asked for in this way answers false.
TEST_P(ProgramNavigatorTest, AWindowNotBuiltShowsItsNameAndInputs)
{
    ui_.expectDialog<nav::frmPlaceholder>([](nav::frmPlaceholder &d) {
        EXPECT_EQ(child<QLabel>(&d, QStringLiteral("lblWindow"))->text(),
                  QStringLiteral("frmNotBuilt is not available yet."));
        auto *inputs = child<QTableWidget>(&d, QStringLiteral("grdInputs"));
        // Asserted and not just expected, since item() returns null for a cell that does not exist
        // and the next two lines would dereference it. Within the script the assertion leaves the
        // lambda, not the whole test.
        ASSERT_EQ(inputs->rowCount(), 1);
        EXPECT_EQ(inputs->item(0, 0)->text(), QStringLiteral("IdNum"));
        EXPECT_EQ(inputs->item(0, 1)->text(), QStringLiteral("1001"));
    });
    navigation_.showEntry(QStringLiteral("frmNotBuilt"), QStringLiteral("1001"));
    ui_.verify();
    // A placeholder saves nothing: the list keeps its row.
    ui_.expectDialog<nav::frmPlaceholder>([](nav::frmPlaceholder &) {});
    EXPECT_FALSE(navigation_.showComputation(QStringLiteral("frmNotBuilt"), QStringLiteral("1001B")));
}

// Opens the three entry windows one after the other, each with its own visit number, so that an
// input left over from the window before would be noticed. The second half covers windows that
// have calls of their own, and a right that is switched off and on.
TEST_P(ProgramNavigatorTest, BuiltWindowsOpenWithTheirInputs)
{
    grant({"1", "3"}); // Data Entry, PhilHealth Data Entry
    // Asserted so that a failed connection ends the test here and not later within one of the
    // entry windows.
    ASSERT_TRUE(connectEntryComponents());
    ui_.expectDialog<frmEntryACR>([](frmEntryACR &d) {
        EXPECT_EQ(d.IdNum(), QStringLiteral("1001"));
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Medicare Data Entry"));
    });
    navigation_.showEntry(QStringLiteral("frmEntryACR"), QStringLiteral("1001"));
    ui_.verify();
    // Clears away the entry window before the next one is asked for, so that each starts without
    // an instance left from the previous step.
    ui::unloadAll();
    ui_.expectDialog<frmEntry>([](frmEntry &d) {
        EXPECT_EQ(d.IdNum(), QStringLiteral("1002"));
        // The object name is checked beside the type, so that frmEntry and frmOldEntry are told
        // apart by their names as well.
        EXPECT_EQ(d.objectName(), QStringLiteral("frmEntry"));
    });
    navigation_.showEntry(QStringLiteral("frmEntry"), QStringLiteral("1002"));
    ui_.verify();
    ui::unloadAll();
    ui_.expectDialog<frmOldEntry>([](frmOldEntry &d) {
        EXPECT_EQ(d.IdNum(), QStringLiteral("1003"));
        EXPECT_EQ(d.objectName(), QStringLiteral("frmOldEntry"));
    });
    navigation_.showEntry(QStringLiteral("frmOldEntry"), QStringLiteral("1003"));
    ui_.verify();
    ui::unloadAll();

    ui_.expectDialog<frmRTHList>([](frmRTHList &) {});
    navigation_.showRTHList();
    ui_.expectDialog<frmPatientAccount>([](frmPatientAccount &) {
        // The hospital number is read from the class and not from the dialog passed in: this
        // window's input is held in common for the class, so it is in place before an instance is
        // looked at.
        EXPECT_EQ(frmPatientAccount::HospNum(), QStringLiteral("H7"));
    });
    navigation_.showPatientAccount(QStringLiteral("H7"), true);
    // The dialog reports its result through OKCharge. Setting it stands for an accepted password,
    // and askPassword answers true from it without a password being typed.
    ui_.expectDialog<PasswordDialog>([](PasswordDialog &d) { d.OKCharge = true; });
    EXPECT_TRUE(navigation_.askPassword());
    // Options, "Build File Case Rates", with the right of the Options menu.
    ui_.expectMessage(QStringLiteral("Access Denied!"));
    // A row with Status 0 counts as no right at all, so the row's mere presence must not open the
    // window. The same request goes through once the update below has set the Status to 1.
    db().execute(QStringLiteral("INSERT INTO Medicare.tbMedUserSetting (EmployeeID, MenuID, Status) VALUES ('E001', '123', 0)"));
    navigation_.showWindow(QStringLiteral("frmBuildICD"));
    db().execute(QStringLiteral("UPDATE Medicare.tbMedUserSetting SET Status = 1 WHERE MenuID = '123'"));
    // showWindow passes a name and no inputs, so the mode "V" is what the window gets when the
    // caller says nothing about it.
    ui_.expectDialog<frmBuildICD>([](frmBuildICD &d) { EXPECT_EQ(d.EntryMode, QStringLiteral("V")); });
    navigation_.showWindow(QStringLiteral("frmBuildICD"));
    ui_.verify();
}

// The in-patient case-rate computation opens on the claim, writes its status
// texts where the program says, and answers whether it saved; the windows it
// opens open with their inputs.
TEST_P(ProgramNavigatorTest, TheCaseRateComputationAndTheWindowsItOpens)
{
    grant({"1", "4"}); // Data Entry, Automatic Computation
    ui::PanelStatusBar bar(2);
    // The navigator is given a function that returns the sink and not the sink itself. Here it
    // returns the test's own bar, so the texts written while a computation loads can be read back
    // afterwards.
    program_.setStatusSink([&bar]() -> ui::StatusSink * { return &bar; });
    ui_.expectDialog<frmMedComputationACR>([](frmMedComputationACR &w) {
        EXPECT_EQ(w.IdNum, QStringLiteral("1001"));
        EXPECT_EQ(w.core()->IdNum, QStringLiteral("1001")) << "loaded before it shows";
    });
    // The script looks at the window and saves nothing, so the answer is false. A caller takes
    // true to mean that the computation was saved.
    EXPECT_FALSE(navigation_.showComputation(QStringLiteral("frmMedComputationACR"), QStringLiteral("1001")));
    EXPECT_EQ(bar.statusText(1), QString()) << "the loading's texts come and go";
    // An out-patient visit opens the out-patient window.
    ui_.expectDialog<frmMedComputationOPACR>([](frmMedComputationOPACR &w) {
        EXPECT_EQ(w.windowTitle(), QStringLiteral("Automatic Computation (Out-Patient)"));
        // The visit number has to arrive in the core complete, with its closing B; 5001 alone
        // would be a different key.
        EXPECT_EQ(w.core()->IdNum, QStringLiteral("5001B"));
    });
    EXPECT_FALSE(navigation_.showComputation(QStringLiteral("frmMedComputationOPACR"), QStringLiteral("5001B")));
    // The New schedule's windows.
    ui_.expectDialog<frmMedComputationNew>([](frmMedComputationNew &w) {
        EXPECT_EQ(w.core()->IdNum, QStringLiteral("1001"));
        // The rules carry the name of the window they belong to. This shows that the New window
        // works with its own set and not with that of the ACR window opened before it.
        EXPECT_EQ(w.core()->rules().window, QStringLiteral("frmMedComputationNew"));
    });
    EXPECT_FALSE(navigation_.showComputation(QStringLiteral("frmMedComputationNew"), QStringLiteral("1001")));
    ui_.expectDialog<frmMedComputationOPNew>([](frmMedComputationOPNew &w) {
        EXPECT_EQ(w.core()->IdNum, QStringLiteral("5001B"));
    });
    EXPECT_FALSE(navigation_.showComputation(QStringLiteral("frmMedComputationOPNew"), QStringLiteral("5001B")));

    // Three texts are passed by position, so a mix-up would still compile. The values H1, 1001 and
    // 01-2345 all differ, and each is checked in its own field.
    ui_.expectDialog<frmBenefitList>([](frmBenefitList &d) {
        EXPECT_EQ(d.HospNum, QStringLiteral("H1"));
        EXPECT_EQ(d.IdNum, QStringLiteral("1001"));
        EXPECT_EQ(d.MemberNum, QStringLiteral("01-2345"));
    });
    navigation_.showBenefitList(QStringLiteral("H1"), QStringLiteral("1001"), QStringLiteral("01-2345"));
    // showClaimWindow takes the window's name and one visit number. The type in each expectation
    // proves that the name led to the right window, and the script proves that the number reached
    // it.
    ui_.expectDialog<frmListOtherHospital>([](frmListOtherHospital &d) { EXPECT_EQ(d.IdNum(), QStringLiteral("1001")); });
    navigation_.showClaimWindow(QStringLiteral("frmListOtherHospital"), QStringLiteral("1001"));
    ui_.expectDialog<frmDiagnosis>([](frmDiagnosis &d) { EXPECT_EQ(d.IdNum, QStringLiteral("1001")); });
    navigation_.showClaimWindow(QStringLiteral("frmDiagnosis"), QStringLiteral("1001"));
    ui_.expectDialog<frmPHICAmountNew>([](frmPHICAmountNew &d) {
        EXPECT_EQ(d.core()->IdNum, QStringLiteral("1001"));
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Distribution of PHIC Amount"));
    });
    navigation_.showClaimWindow(QStringLiteral("frmPHICAmountNew"), QStringLiteral("1001"));
    ui_.expectDialog<frmPHICAmount>([](frmPHICAmount &d) { EXPECT_EQ(d.core()->IdNum, QStringLiteral("1001")); });
    navigation_.showClaimWindow(QStringLiteral("frmPHICAmount"), QStringLiteral("1001"));
    // The allocation arrives in two places: the number, the package and the amount are read from
    // the core, while the package's name is read from the label on the window.
    ui_.expectDialog<frmManualComputation>([](frmManualComputation &d) {
        EXPECT_EQ(d.core()->IdNum, QStringLiteral("1001"));
        EXPECT_EQ(d.core()->PackageID, QStringLiteral("11"));
        EXPECT_EQ(d.core()->PackageAmount, 2500);
        EXPECT_EQ(d.lblPackageName->text(), QStringLiteral("PNEUMONIA I"));
    });
    // The inputs are filled in by name and passed as one value. The amount is a number, 2500,
    // while the package and the visit are texts, "11" and "1001".
    nav::ManualAllocation allocation;
    allocation.PackageID = QStringLiteral("11");
    allocation.PackageAmount = 2500;
    allocation.Package = QStringLiteral("PNEUMONIA I");
    allocation.PatientType = QStringLiteral("INPATIENT");
    allocation.IdNum = QStringLiteral("1001");
    navigation_.showManualComputation(allocation);
    // E009 is deliberately not the signed-in user E001, so the check fails if the window takes the
    // current user in place of the input it was given.
    ui_.expectDialog<frmOverMedicationNew>([](frmOverMedicationNew &d) {
        EXPECT_EQ(d.core()->IdNum, QStringLiteral("1001"));
        EXPECT_EQ(d.core()->UserID, QStringLiteral("E009"));
    });
    // The inputs go in as name and value pairs, which lets the two over-medication windows share
    // one call although this one is given a UserID and the next a Department.
    navigation_.showOverMedication(QStringLiteral("frmOverMedicationNew"),
                                {{QStringLiteral("UserID"), QStringLiteral("E009")}, {QStringLiteral("IdNum"), QStringLiteral("1001")}});
    ui_.expectDialog<frmOverMedication>([](frmOverMedication &d) {
        EXPECT_EQ(d.core()->Department, QStringLiteral("PHARMA"));
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Updates Over Medication"));
    });
    navigation_.showOverMedication(QStringLiteral("frmOverMedication"), {{QStringLiteral("Department"), QStringLiteral("PHARMA")},
                                                                      {QStringLiteral("IdNum"), QStringLiteral("1001")}});
    ui_.verify();
}

// The windows the program shows itself ask for the rights of the item that
// guards them, as every other request does.
TEST_P(ProgramNavigatorTest, GuardedWindowsNeedTheirItemsRights)
{
    // No right has been granted yet, so each of the three requests ends in the message alone,
    // whether it comes through a call of its own or through showWindow with a name.
    ui_.expectMessage(QStringLiteral("Access Denied!"));
    navigation_.showReportList();
    ui_.expectMessage(QStringLiteral("Access Denied!"));
    navigation_.showMemberAccount();
    ui_.expectMessage(QStringLiteral("Access Denied!"));
    navigation_.showWindow(QStringLiteral("frmHospInfo"));
    ui_.verify();
    // The refusal has to come before the window is built. A window that was created and then
    // hidden would show no dialog either, but it would be found here.
    EXPECT_FALSE(ui::isInstantiated<ReportList>());
    EXPECT_FALSE(ui::isInstantiated<frmMemberAccount>());

    // View Previous Member Availment, in the Data Entry menu.
    db().execute(QStringLiteral("INSERT INTO Medicare.tbMedUserSetting (EmployeeID, MenuID, Status) "
                                "VALUES ('E001', '18', 1), ('E001', '1', 1)"));
    // The rows just added are for the item, 18, and for the menu that holds it, 1. The request is
    // the same one that was refused above.
    ui_.expectDialog<frmMemberAccount>([](frmMemberAccount &) {});
    navigation_.showMemberAccount();
    ui_.verify();

    // The mandatory monthly report, in the Reports menu.
    ui_.expectMessage(QStringLiteral("Access Denied!"));
    // Still refused although 18 and 1 are granted by now: a right opens the windows of its own
    // item and does nothing for another item.
    navigation_.showWindow(QStringLiteral("frmMandatory"));
    ui_.verify();
    EXPECT_FALSE(ui::isInstantiated<frmMandatory>());
    db().execute(QStringLiteral("INSERT INTO Medicare.tbMedUserSetting (EmployeeID, MenuID, Status) "
                                "VALUES ('E001', '110', 1), ('E001', '20', 1)"));
    ui_.expectDialog<frmMandatory>([](frmMandatory &w) {
        EXPECT_TRUE(w.isLoaded());
        // No period is passed with the request, so the window has to start from today's date by
        // itself.
        EXPECT_EQ(w.period().start, QDate::currentDate());
    });
    navigation_.showWindow(QStringLiteral("frmMandatory"));
    ui_.verify();

    // The compensable medicines, in the Options menu.
    ui_.expectMessage(QStringLiteral("Access Denied!"));
    // The same pattern for a third menu: the four rights granted so far do not open this window,
    // and the two rows added below do.
    navigation_.showWindow(QStringLiteral("frmVwCompenseMed"));
    ui_.verify();
    EXPECT_FALSE(ui::isInstantiated<frmVwCompenseMed>());
    db().execute(QStringLiteral("INSERT INTO Medicare.tbMedUserSetting (EmployeeID, MenuID, Status) "
                                "VALUES ('E001', '126', 1), ('E001', '123', 1)"));
    ui_.expectDialog<frmVwCompenseMed>([](frmVwCompenseMed &w) { EXPECT_TRUE(w.isLoaded()); });
    navigation_.showWindow(QStringLiteral("frmVwCompenseMed"));
    ui_.verify();
}

TEST_P(ProgramNavigatorTest, ThePaymentWindowsOpenUnderTheirItemsRights)
{
    // The claim record is put in place and connected before any payment window is asked for. It
    // receives a function that returns the database, not the database itself.
    globals().gClaim = std::make_unique<ClaimRecord>();
    ASSERT_TRUE(globals().gClaim->InitConnection([]() -> db::Database & { return globals().db(); }));
    ui_.expectMessage(QStringLiteral("Access Denied!"));
    navigation_.showClaimWindow(QStringLiteral("frmPaymentList"), QStringLiteral("1001"));
    ui_.expectMessage(QStringLiteral("Access Denied!"));
    navigation_.showWindow(QStringLiteral("frmPaymentBatchEntry"));
    ui_.verify();
    // As with the other guarded windows, a refused request must leave no instance behind.
    EXPECT_FALSE(ui::isInstantiated<frmPaymentList>());

    // Payment Entry and Batch Payment Entry, in the Data Entry menu.
    db().execute(QStringLiteral("INSERT INTO Medicare.tbMedUserSetting (EmployeeID, MenuID, Status) "
                                "VALUES ('E001', '1', 1), ('E001', '12', 1), ('E001', '13', 1)"));
    ui_.expectDialog<frmPaymentList>([](frmPaymentList &w) {
        EXPECT_EQ(w.IdNum, QStringLiteral("1001"));
        EXPECT_TRUE(w.isLoaded());
        // Comes last in the script: the fields are read while the window is still loaded, and
        // unloading it then lets the modal call return.
        w.unload();
    });
    navigation_.showClaimWindow(QStringLiteral("frmPaymentList"), QStringLiteral("1001"));
    ui_.expectDialog<frmPaymentBatchEntry>([](frmPaymentBatchEntry &w) { w.unload(); });
    navigation_.showWindow(QStringLiteral("frmPaymentBatchEntry"));
    // The date travels as a date and the receipt number as a text. Both must arrive unchanged
    // beside the visit number.
    ui_.expectDialog<frmDoctorListPatient>([](frmDoctorListPatient &d) {
        EXPECT_EQ(d.IDNumber, QStringLiteral("1001"));
        EXPECT_EQ(d.DatePaid, QDate(2024, 3, 25));
        EXPECT_EQ(d.ORNumber, QStringLiteral("OR0150001"));
    });
    navigation_.showDoctorListPatient(QStringLiteral("1001"), QDate(2024, 3, 25), QStringLiteral("OR0150001"));
    ui_.verify();
}

// The follow-up windows open with their inputs; those of guarded menu items
// under the items' rights.
TEST_P(ProgramNavigatorTest, TheFollowUpWindowsOpenWithTheirInputs)
{
    globals().gClaim = std::make_unique<ClaimRecord>();
    ASSERT_TRUE(globals().gClaim->InitConnection([]() -> db::Database & { return globals().db(); }));
    // Each window gets its own message, queued directly before its request, so a window that
    // opened without its right would be caught at its own turn.
    for (const char *window : {"frmReason", "frmDeferredClaims", "frmPHICReceived"}) {
        ui_.expectMessage(QStringLiteral("Access Denied!"));
        navigation_.showClaimWindow(QString::fromLatin1(window), QStringLiteral("1001"));
    }
    ui_.expectMessage(QStringLiteral("Access Denied!"));
    navigation_.showWindow(QStringLiteral("frmCancellation"));
    ui_.verify();

    // The Data Entry menu's Form 1 Cancellation, PHIC Received's Individual
    // Tagging, Returned to Hospital Claims and Reason for Underpayment.
    db().execute(QStringLiteral("INSERT INTO Medicare.tbMedUserSetting (EmployeeID, MenuID, Status) VALUES "
                                "('E001', '1', 1), ('E001', '7', 1), ('E001', '8', 1), ('E001', '9', 1), "
                                "('E001', '11', 1), ('E001', '19', 1)"));
    grant({"10", "130", "164"}); // By Batch tagging; the reports window's Generate QO
    // Opens one claim window and checks it, for three window types that have no shared type here.
    // The first parameter only carries the type: callers pass a typed null pointer, W is taken
    // from it, and the pointer is never dereferenced.
    const auto claimWindow = [this](auto *type, const char *name) {
        using W = std::remove_pointer_t<decltype(type)>;
        ui_.expectDialog<W>([](W &w) {
            EXPECT_EQ(w.IdNum, QStringLiteral("1001"));
            EXPECT_TRUE(w.isLoaded());
            w.unload();
        });
        navigation_.showClaimWindow(QString::fromLatin1(name), QStringLiteral("1001"));
    };
    claimWindow(static_cast<frmReason *>(nullptr), "frmReason");
    claimWindow(static_cast<frmDeferredClaims *>(nullptr), "frmDeferredClaims");
    claimWindow(static_cast<frmPHICReceived *>(nullptr), "frmPHICReceived");
    // Cancellation, petty cash and the two after them are asked for by name alone, since they take
    // no visit number; opening and unloading is all that is checked.
    ui_.expectDialog<frmCancellation>([](frmCancellation &w) { w.unload(); });
    navigation_.showWindow(QStringLiteral("frmCancellation"));
    ui_.expectDialog<frmPettyCash>([](frmPettyCash &w) { w.unload(); });
    navigation_.showWindow(QStringLiteral("frmPettyCash"));
    ui_.expectDialog<frmBatchUpdateDeniedClaims>([](frmBatchUpdateDeniedClaims &w) { w.unload(); });
    navigation_.showWindow(QStringLiteral("frmBatchUpdateDeniedClaims"));
    ui_.expectDialog<frmGenerateQO>([](frmGenerateQO &w) { w.unload(); });
    navigation_.showWindow(QStringLiteral("frmGenerateQO"));
    ui_.expectDialog<frmViewTransmittal>([](frmViewTransmittal &w) {
        EXPECT_EQ(w.ViewType, QStringLiteral("Tagging"));
        w.unload();
    });
    navigation_.showViewTransmittal(QStringLiteral("Tagging"));
    ui_.expectDialog<frmNearlyElapsedClaims>([](frmNearlyElapsedClaims &w) { w.unload(); });
    navigation_.showNearlyElapsedClaims();
    // Two plain numbers are passed by position. As 30 and 3 differ, the pair of checks fails if
    // they are swapped on the way.
    ui_.expectDialog<frmORList>([](frmORList &w) {
        EXPECT_EQ(w.DescriptionType, 30);
        EXPECT_EQ(w.ReportType, 3);
        w.unload();
    });
    navigation_.showORList(30, 3);
    ui_.expectDialog<frmStatusofClaims>([](frmStatusofClaims &w) {
        // Here the period stays text from the caller to the window, in the form month/day/year;
        // the window opened next takes real dates.
        EXPECT_EQ(w.StartDate, QStringLiteral("03/01/2024"));
        EXPECT_EQ(w.EndDate, QStringLiteral("03/31/2024"));
        w.unload();
    });
    navigation_.showStatusOfClaims(QStringLiteral("03/01/2024"), QStringLiteral("03/31/2024"));
    ui_.expectDialog<frmMedPaymentByPatient>([](frmMedPaymentByPatient &w) {
        EXPECT_EQ(w.ReportType, QStringLiteral("5"));
        EXPECT_TRUE(w.FromReport);
        EXPECT_EQ(w.StartDate, QDate(2024, 3, 1));
        EXPECT_EQ(w.MedType, QStringLiteral("2"));
        EXPECT_TRUE(w.ViewAll);
        w.unload();
    });
    // The values fill the request in the order of its members, so their order matters. The script
    // reads five of the seven; among them the "2" has to end up in MedType and not the "1" that
    // follows it.
    navigation_.showMedPaymentByPatient({QStringLiteral("5"), true, QDate(2024, 3, 1), QDate(2024, 3, 31), QStringLiteral("2"),
                                      QStringLiteral("1"), true});
    ui_.expectDialog<frmOREntry>([](frmOREntry &w) {
        EXPECT_EQ(w.ReportType, 1);
        w.unload();
    });
    navigation_.showOREntry(1);
    ui_.verify();
}

// A window shown without waiting is a window of its own: a later modal
// request opens another one and leaves it as it was.
TEST_P(ProgramNavigatorTest, AModelessPlaceholderIsAWindowOfItsOwn)
{
    // Collects the placeholders that are on screen. The test for visibility matters, because a
    // closed window may still exist as an object and would otherwise be counted.
    auto placeholders = [] {
        QList<nav::frmPlaceholder *> open;
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *p = qobject_cast<nav::frmPlaceholder *>(w); p && p->isVisible())
                open << p;
        return open;
    };
    // This call returns with its window still open, so there is no dialog to script; the window is
    // looked up among the top-level widgets instead.
    navigation_.showExamResults(QStringLiteral("1001"), QStringLiteral("H1"));
    ASSERT_EQ(placeholders().size(), 1);
    nav::frmPlaceholder *modeless = placeholders().first();
    EXPECT_FALSE(modeless->isModal());

    ui_.expectDialog<nav::frmPlaceholder>([modeless](nav::frmPlaceholder &d) {
        // The addresses are compared: it is not enough that the modal placeholder shows the right
        // name, it must be another object than the modeless one.
        EXPECT_NE(&d, modeless);
        EXPECT_EQ(d.request().window, QStringLiteral("frmReasonsQualityObj"));
    });
    navigation_.showWindow(QStringLiteral("frmReasonsQualityObj"));
    ui_.verify();
    // The modal placeholder has gone and the first is still open. Its request still holds 1001,
    // which shows that the second request did not overwrite it.
    ASSERT_EQ(placeholders().size(), 1);
    EXPECT_EQ(placeholders().first()->request().input(QStringLiteral("IDNum")).toString(), QStringLiteral("1001"));
    // No script ends a modeless window, so the test closes it itself.
    modeless->close();
}

// The administration windows open from the names and calls the main
// window's menus use.
TEST_P(ProgramNavigatorTest, AdministrationWindowsOpen)
{
    ui_.expectMessage(QStringLiteral("Access Denied!"));
    navigation_.showWindow(QStringLiteral("frmSignatory")); // without the right of its menu item
    // With these rows in place the frmSignatory request refused above is repeated below and
    // succeeds.
    for (const char *right : {"1", "123", "125", "128", "167"})
        db().execute(QStringLiteral("INSERT INTO Medicare.tbMedUserSetting (EmployeeID, MenuID, Status) VALUES ('E001', ?, 1)"),
                     {QString::fromLatin1(right)});
    ui_.expectDialog<frmBuildFileLogs>([](frmBuildFileLogs &) {});
    navigation_.showWindow(QStringLiteral("frmBuildFileLogs"));
    ui_.expectDialog<frmBuildFilePHICDoc>([](frmBuildFilePHICDoc &) {});
    navigation_.showWindow(QStringLiteral("frmBuildFilePHICDoc"));
    ui_.expectDialog<frmSignatory>([](frmSignatory &) {});
    navigation_.showWindow(QStringLiteral("frmSignatory"));
    ui_.expectDialog<frmPurging>([](frmPurging &) {});
    navigation_.showWindow(QStringLiteral("frmPurging"));
    ui_.expectDialog<frmUserSetting>([](frmUserSetting &) {});
    navigation_.showUserSetting();
    // The argument chooses what the window deletes: with false it calls itself "Delete Employer".
    ui_.expectDialog<frmDeleteMember>([](frmDeleteMember &d) { EXPECT_EQ(d.windowTitle(), "Delete Employer"); });
    navigation_.showDeleteMember(false);
    // Name, number and user are three texts in a row, and the name comes first in the call.
    // Reading each one back from its own field shows that none has changed places.
    ui_.expectDialog<frmLoadSignatory>([](frmLoadSignatory &d) {
        EXPECT_EQ(d.TempIDNum, "1001");
        EXPECT_EQ(d.UserID, "E001");
        EXPECT_EQ(d.ReportType, 2);
        EXPECT_EQ(d.TempPatientName, "CRUZ, ANA");
    });
    navigation_.showLoadSignatory(QStringLiteral("CRUZ, ANA"), QStringLiteral("1001"), QStringLiteral("E001"), 2);
    ui_.expectDialog<nav::frmPlaceholder>([](nav::frmPlaceholder &d) {
        EXPECT_EQ(d.request().window, QStringLiteral("frmReasonsQualityObj"));
    });
    navigation_.showWindow(QStringLiteral("frmReasonsQualityObj"));
    ui_.verify();
}

// The main report viewer: a ledger shown without waiting is a viewer of its
// own and keeps its report when a statement opens modally in another; the
// dialog behind a report is handed to that showing only.
TEST_P(ProgramNavigatorTest, TheMainViewerOpensWithItsInputs)
{
    QTemporaryDir templates;
    ASSERT_TRUE(templates.isValid());
    for (const char *name : {"MedicHemoReport.rpt", "rptClaimStatus.rpt", "KSV/NotYetTransmittedAll.rpt"}) {
        // Opening a file for writing does not create its folder, and the third name lies in the
        // subfolder KSV. For the other two the path is the temporary directory itself, which
        // already exists.
        QDir().mkpath(QFileInfo(templates.filePath(QString::fromLatin1(name))).absolutePath());
        QFile f(templates.filePath(QString::fromLatin1(name)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The smallest template that shows which inputs a report ran with: it prints "from " and
        // the start date, for example "from 01/01/2024". All three files hold the same text, so
        // the reports themselves are told apart by the window's title.
        f.write("parameter \"@STARTDATE\" text\nband detail height=12\n"
                "  field at=0,0 size=200,12 value=(\"from \" & {?@STARTDATE})\nend\n");
    }
    // The template root and the viewer's inputs are shared by the whole program. The inputs are
    // emptied first so that a value left by an earlier showing cannot stand in for one this test
    // forgot to pass.
    report::TemplateLocator::setRoot(templates.path());
    printing::frmViewInputs().clear();
    auto viewers = [] {
        QList<frmView *> open;
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *v = qobject_cast<frmView *>(w); v && v->isVisible())
                open << v;
        return open;
    };

    nav::ViewerInputs ledger;
    ledger.set(QStringLiteral("IdNum"), QStringLiteral("1001")).set(QStringLiteral("ReportType"), 1)
        .set(QStringLiteral("StartDate"), QStringLiteral("01/01/2024")).set(QStringLiteral("WhatReport"), 39);
    // The last argument asks for a showing without waiting, so the call returns with the ledger
    // open and the viewer can be picked out of the top-level widgets.
    navigation_.showViewer(nav::Viewer::frmView, ledger, false);
    ASSERT_EQ(viewers().size(), 1);
    frmView *modeless = viewers().first();
    EXPECT_FALSE(modeless->isModal());
    EXPECT_EQ(modeless->windowTitle(), QStringLiteral("HEMODIALYSIS PATIENT LEDGER"));

    // Stands in for the dialog a report is started from, and answers just the patient type. It is
    // passed on by pointer, so it has to live until the showing is over; the modal call below sees
    // to that.
    struct PatientTypes : printing::ReportDialogValues {
        QString PatientType() const override { return QStringLiteral("All"); }
    } dialog;
    nav::ViewerInputs list;
    list.set(QStringLiteral("WhatReport"), 75).set(QStringLiteral("StartDate"), QStringLiteral("03/01/2024"))
        .set(printing::ReportDialogValues::inputName(), printing::ReportDialogValues::input(&dialog));
    // The question comes up before the viewer and is answered No, after which the report opens in
    // the window.
    ui_.expectMessage(QStringLiteral("Do you wish to export the report?"), ui::Answer::No);
    ui_.expectDialog<frmView>([modeless](frmView &d) {
        EXPECT_NE(&d, modeless);
        EXPECT_EQ(d.windowTitle(), QStringLiteral("List of Untransmitted Claims"));
        EXPECT_TRUE(d.CRViewer1->document().plainText().contains(QStringLiteral("from 03/01/2024")));
        d.unload();
    });
    navigation_.showViewer(nav::Viewer::frmView, list, true);
    ui_.verify();
    // The ledger still shows January, while the shared inputs checked next already hold March. An
    // open viewer therefore keeps the report it has run and does not follow the inputs of a later
    // showing.
    EXPECT_TRUE(modeless->CRViewer1->document().plainText().contains(QStringLiteral("from 01/01/2024")));
    EXPECT_EQ(printing::frmViewInputs().text(QStringLiteral("StartDate")), QStringLiteral("03/01/2024"));

    // The dialog is not kept: the next showing of 75 without one finds no
    // patient type, after its caption.
    nav::ViewerInputs again;
    // Just the report number is set. Without the dialog the report fails with a message, but the
    // viewer still opens and is left without a document.
    again.set(QStringLiteral("WhatReport"), 75);
    ui_.expectMessage(QStringLiteral("Unable to open the report!"));
    ui_.expectDialog<frmView>([](frmView &d) {
        EXPECT_FALSE(d.CRViewer1->hasDocument());
        d.unload();
    });
    navigation_.showViewer(nav::Viewer::frmView, again, true);
    ui_.verify();
    modeless->close();
    // Takes the root off the temporary directory, which is deleted when the test returns, and
    // empties the shared inputs for the tests that follow.
    report::TemplateLocator::setRoot({});
    printing::frmViewInputs().clear();
}

// The second and third viewers open on their own inputs: a report shown
// without waiting keeps its report when the other viewer opens modally and
// closes.
TEST_P(ProgramNavigatorTest, TheSecondAndThirdViewersOpenWithTheirInputs)
{
    QTemporaryDir templates;
    ASSERT_TRUE(templates.isValid());
    for (const char *name : {"MonthlyPHICReport.rpt", "PatientAccount.rpt"}) {
        QFile f(templates.filePath(QString::fromLatin1(name)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // One template serves both reports and prints two parameters. The account report gives
        // "from 01/01/2024 H1"; the monthly one is given no hospital number, so its checks look
        // for the date part alone.
        f.write("parameter \"@STARTDATE\" text\nparameter \"@HOSPNUM\" text\nband detail height=12\n"
                "  field at=0,0 size=200,12 value=(\"from \" & {?@STARTDATE} & \" \" & {?@HOSPNUM})\nend\n");
    }
    report::TemplateLocator::setRoot(templates.path());
    nav::ViewerInputs monthly;
    monthly.set(QStringLiteral("WhatReport"), 12).set(QStringLiteral("StartDate"), QStringLiteral("03/01/2024"));
    navigation_.showViewer(nav::Viewer::frmView2, monthly, false);
    frmView2 *modeless = nullptr;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *v = qobject_cast<frmView2 *>(w); v && v->isVisible())
            modeless = v;
    // The loop above leaves the pointer null if no viewer is visible, so this has to hold before
    // the window is used.
    ASSERT_NE(modeless, nullptr);
    EXPECT_FALSE(modeless->isModal());
    EXPECT_EQ(modeless->windowTitle(), QStringLiteral("Monthly PHIC Report"));

    nav::ViewerInputs account;
    account.set(QStringLiteral("WhatReport"), 15).set(QStringLiteral("StartDate"), QStringLiteral("01/01/2024"))
        .set(QStringLiteral("HospNum"), QStringLiteral("H1"));
    // The title proves which report was opened, and the text proves that both inputs reached it,
    // in the order the template prints them.
    ui_.expectDialog<frmView3>([](frmView3 &d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("PATIENT ACCOUNT"));
        EXPECT_TRUE(d.CRViewer1->document().plainText().contains(QStringLiteral("from 01/01/2024 H1")));
        d.unload();
    });
    navigation_.showViewer(nav::Viewer::frmView3, account, true);
    ui_.verify();
    EXPECT_TRUE(modeless->CRViewer1->document().plainText().contains(QStringLiteral("from 03/01/2024")));
    // Each of the two viewers has its own set of inputs. After both showings the second viewer's
    // still holds March and the third's January, so neither opening touched the other's.
    EXPECT_EQ(printing::frmView2Inputs().text(QStringLiteral("StartDate")), QStringLiteral("03/01/2024"));
    EXPECT_EQ(printing::frmView3Inputs().text(QStringLiteral("StartDate")), QStringLiteral("01/01/2024"));
    modeless->close();
    report::TemplateLocator::setRoot({});
    printing::frmView2Inputs().clear();
    printing::frmView3Inputs().clear();
}

// The transmittal windows open under their menu items' rights; the claim XML
// window of a transmittal with its membership type and date.
TEST_P(ProgramNavigatorTest, TransmittalWindowsOpen)
{
    ui_.expectMessage(QStringLiteral("Access Denied!"));
    navigation_.showWindow(QStringLiteral("frmTransmittalReport"));
    // The request refused above is made again once these rows exist, and the other transmittal
    // windows follow under the same rights.
    for (const char *right : {"20", "37", "187"})
        db().execute(QStringLiteral("INSERT INTO Medicare.tbMedUserSetting (EmployeeID, MenuID, Status) VALUES ('E001', ?, 1)"),
                     {QString::fromLatin1(right)});
    ui_.expectDialog<frmTransmittalReport>([](frmTransmittalReport &) {});
    navigation_.showWindow(QStringLiteral("frmTransmittalReport"));
    ui_.expectDialog<frmTransmittalTBDots>([](frmTransmittalTBDots &) {});
    navigation_.showWindow(QStringLiteral("frmTransmittalTBDots"));
    ui_.expectDialog<frmXML>([](frmXML &d) {
        EXPECT_EQ(d.MedicType, 1);
        // The date is handed over as text and must come through as written, without a leading zero
        // being added to the month.
        EXPECT_EQ(d.TransDate, QStringLiteral("5/31/2024"));
    });
    navigation_.showClaimXml(1, QStringLiteral("5/31/2024"));
    ui_.verify();
}

} // namespace

// The program's navigator shows the review a computation asked for, with
// the computation to write into, and answers its ViewingOnly.
TEST_P(ProgramNavigatorTest, TheReviewWritesIntoItsCaller)
{
    grant({"1", "4"});
    // Takes the place of the computation window that asks for a review, and keeps a list of the
    // calls the review makes on it.
    test::ComputationStandIn grid;
    // The stored row for the visit belongs to E2 while E001 is signed in. The question whether to
    // view then appears, and answering Yes opens the review in "Viewing Mode".
    db().execute(QStringLiteral("INSERT INTO Medicare.tbMedActual (IDNum, UserID) VALUES ('1001', 'E2')"));
    ui_.expectMessage(QStringLiteral("Do you want to view?"), ui::Answer::Yes);
    ui_.expectDialog<frmSlashing>([](frmSlashing &w) {
        EXPECT_EQ(w.core().statusMode, QStringLiteral("Viewing Mode"));
        EXPECT_EQ(w.core().IdNum, QStringLiteral("1001"));
        w.close();
    });
    EXPECT_TRUE(navigation_.showReview(QStringLiteral("frmSlashing"),
                                    {{QStringLiteral("IdNum"), QStringLiteral("1001")},
                                     {QStringLiteral("PatientType"), QStringLiteral("INPATIENT")}},
                                    &grid));
    ui_.verify();
    // The whole list is compared, so the review must make these three calls on its caller, each
    // with 0 and in this order, and no others.
    EXPECT_EQ(grid.calls, (QStringList{"cmdSave=0", "cmdPrint34=0", "cmdDistribute=0"}));
}

// The TEST_P bodies above do not run until their suite is instantiated, which happens here. The
// request test at the top is a plain TEST in a suite of its own and does not depend on this.
CLAIMSDESK_ON_BOTH_ENGINES(ProgramNavigatorTest);
