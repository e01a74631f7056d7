// Parts 3 and 4 and the tentative print of both windows (the report chosen,
// the totals and the patient's numbers handed to the viewer), the hand-off
// to the compensable-item review by the settings' form with the review's
// write-back, and the side commands: the manual allocation's amount, the
// Medicare items (the review the window shows, whoever prints them), the
// procedures and the relative value picker.
#include "common/ReviewTarget.h"
#include "common/Sites.h"
#include "computation/ComputeGrid.h"
#include "platform/report/TemplateLocator.h"
#include "tests/computation/ComputationFixtures.h"
#include "tests/printing/LaidOutReport.h"
#include "tests/support/RecordingNavigator.h"
#include "tests/support/ReportBands.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace cd;
using namespace cd::test;
using computation::CaseRateComputation;

namespace {

class PrintsAndReview : public ComputationTest {
protected:
    // A window whose Part 3 and 4 prints without saving: the print's
    // approval given, the save's refused.
    std::unique_ptr<CaseRateComputation> printing(bool visit)
    {
        return printing(visit ? computation::ComputationWindow::OutPatientACR : computation::ComputationWindow::InPatientACR);
    }
    std::unique_ptr<CaseRateComputation> printing(computation::ComputationWindow which)
    {
        auto w = open(computation::rulesOf(which).stay == computation::StayKind::Visit ? "5001B" : "1001", which);
        w->approve = [](const QString &remarks) { return remarks.contains(QLatin1String("Print")); };
        return w;
    }
    // The claim's saved insurer share and doctors' share, as the totals read them.
    void totals(const char *claim, double insurer, double doctors)
    {
        db().execute(QStringLiteral("INSERT INTO Medicare.tbMedActual (IDNum, MedRoomBoard, MedDrug, MedOthers, MedOR) "
                                    "VALUES (?, 0, ?, 0, 0)"),
                     {QString::fromLatin1(claim), insurer});
        db().execute(QStringLiteral("INSERT INTO Medicare.tbMedDoctors (IDNum, DocCode, MedicarePF) VALUES (?, 'D1', ?)"),
                     {QString::fromLatin1(claim), doctors});
    }
};

} // namespace

// The report and its variant by the distribution setting, the site, the
// claim's distribution, the first package and the Package box, per window:
// the New schedule's in-patient window as the All Case Rates one, its
// out-patient window report 73 whatever they say.
TEST_P(PrintsAndReview, ThePartsReportByWindow)
{
    struct Case {
        bool distribute;
        const char *site;
        bool distributed;
        const char *package;
        bool packageBox;
        const char *inPatient; // the report and its variant
        const char *outPatient;
    };
    const Case cases[] = {
        {false, site::TXAV, true, "4", true, "WhatReport=2, ReportType=0", "WhatReport=2, ReportType=0"},
        {true, site::TXAV, true, "4", false, "WhatReport=2, ReportType=1", "WhatReport=2, ReportType=1"},
        {true, site::TXAV, true, "5", false, "WhatReport=61, ReportType=0", "WhatReport=61, ReportType=0"},
        {true, "", true, "4", true, "WhatReport=72, ReportType=0", "WhatReport=2, ReportType=0"},
        {true, site::TXAV, false, "4", false, "WhatReport=2, ReportType=1", "WhatReport=2, ReportType=0"},
        {true, site::TXAV, false, "4", true, "WhatReport=72, ReportType=0", "WhatReport=2, ReportType=0"},
        {true, "", false, "5", false, "WhatReport=2, ReportType=0", "WhatReport=2, ReportType=0"},
    };
    using computation::ComputationWindow;
    for (const Case &c : cases) {
        for (const auto which : {ComputationWindow::InPatientACR, ComputationWindow::OutPatientACR,
                                 ComputationWindow::InPatientNew, ComputationWindow::OutPatientNew}) {
            const bool visit = computation::rulesOf(which).stay == computation::StayKind::Visit;
            SCOPED_TRACE(testing::Message() << c.site << " distribute " << c.distribute << " distributed " << c.distributed
                                            << " package " << c.package << " box " << c.packageBox << " "
                                            << computation::rulesOf(which).window.toStdString());
            RecordingNavigator nav;
            const QString claim = visit ? QStringLiteral("5001B") : QStringLiteral("1001");
            db().execute(QStringLiteral("DELETE FROM Medicare.Medic_Compensable"));
            if (c.distributed)
                db().execute(QStringLiteral("INSERT INTO Medicare.Medic_Compensable (IDNum, Position, isCompensable, "
                                            "isDistribute) VALUES (?, '3', 0, 1)"),
                             {claim});
            globals().settings.isAllowDistributeSlashing = c.distribute;
            site(c.site);
            auto w = printing(which);
            w->rows[0].packageId.text = QString::fromLatin1(c.package);
            w->chkPackage = c.packageBox;
            ui_.expectMessage(QStringLiteral("Patient's bill was closed last"));
            w->cmdPrint34_Click();
            ui_.verify();
            const QStringList requests = nav.take();
            ASSERT_EQ(requests.size(), 1);
            const char *report = which == ComputationWindow::OutPatientNew ? "WhatReport=73, ReportType=0"
                                 : visit                                   ? c.outPatient
                                                                           : c.inPatient;
            EXPECT_TRUE(requests[0].contains(QLatin1String(report))) << requests[0].toStdString();
        }
    }
}

// The values handed to the viewer: the totals (empty for 0), the patient's
// hospital number and room, every input at each showing; the status texts
// of the out-patient window.
TEST_P(PrintsAndReview, WhatThePartsShow)
{
    RecordingNavigator nav;
    db().execute(QStringLiteral("UPDATE Patient_Data.tbPatient SET RoomID = 'R-204' WHERE IDNum = '1001'"));
    auto w = printing(false);
    totals("1001", 1234567.5, 0);
    ui_.expectMessage(QStringLiteral("Patient's bill was closed last"));
    w->cmdPrint34_Click();
    ui_.verify();
    EXPECT_EQ(nav.take(), QStringList{"frmView(PatientName= Cruz, Ana Lim, TotalDeduction=1,234,567.50, TotalPF=, "
                                      "WhatReport=2, ReportType=0, UserID=E001, IdNum=1001, HospNum=H1, RoomID=R-204)"});
    EXPECT_FALSE(w->SavedEntry()) << "the save refused, the pages print what the server holds";

    auto v = printing(true);
    totals("5001B", 0, 350);
    QStringList status;
    v->setStatus([&status](const QString &text) { status << text; });
    ui_.expectMessage(QStringLiteral("Patient's bill was closed last"));
    v->cmdPrint34_Click();
    ui_.verify();
    EXPECT_EQ(nav.take(), QStringList{"frmView(PatientName= Cruz, Ana Lim, TotalDeduction=, TotalPF=350.00, "
                                      "WhatReport=2, ReportType=0, UserID=E001, IdNum=5001B, HospNum=H1, RoomID=OPD)"});
    EXPECT_EQ(status, (QStringList{"Generating Report", ""}));

    // A visit not on file: no hospital number, no room.
    db().execute(QStringLiteral("DELETE FROM Patient_Data.tbOutPatient"));
    v->cmdPrint34_Click();
    ui_.verify();
    EXPECT_TRUE(nav.take().value(0).endsWith(QStringLiteral("HospNum=, RoomID=)")));

    // Refused: nothing saved or printed, nothing said.
    v->approve = [](const QString &) { return false; };
    v->cmdPrint34_Click();
    EXPECT_TRUE(nav.take().isEmpty());
}

// The New schedule's windows hand the viewer the same values: a total of
// 0 empty; an emergency visit in the in-patient window has the visit's
// hospital number and the OPD for its room, as a visit; a refused approval
// neither saves nor prints.
TEST_P(PrintsAndReview, WhatTheNewSchedulesPartsShow)
{
    using computation::ComputationWindow;
    RecordingNavigator nav;
    db().execute(QStringLiteral("UPDATE Patient_Data.tbPatient SET RoomID = 'R-204' WHERE IDNum = '1001'"));
    auto w = printing(ComputationWindow::InPatientNew);
    totals("1001", 0, 350);
    ui_.expectMessage(QStringLiteral("Patient's bill was closed last"));
    w->cmdPrint34_Click();
    ui_.verify();
    EXPECT_EQ(nav.take(), QStringList{"frmView(PatientName= Cruz, Ana Lim, TotalDeduction=, TotalPF=350.00, "
                                      "WhatReport=2, ReportType=0, UserID=E001, IdNum=1001, HospNum=H1, RoomID=R-204)"});

    site(site::ZORB);
    db().execute(QStringLiteral("UPDATE Patient_Data.tbOutPatient SET ERNum = 'ER-1' WHERE IDNum = '5001B'"));
    auto er = open("5001B", ComputationWindow::InPatientNew);
    er->approve = [](const QString &remarks) { return remarks.contains(QLatin1String("Print")); };
    totals("5001B", 1500, 0);
    ui_.expectMessage(QStringLiteral("Patient's bill was closed last"));
    er->cmdPrint34_Click();
    ui_.verify();
    EXPECT_EQ(nav.take(), QStringList{"frmView(PatientName= Cruz, Ana Lim, TotalDeduction=1,500.00, TotalPF=, "
                                      "WhatReport=2, ReportType=0, UserID=E001, IdNum=5001B, HospNum=H1, RoomID=OPD)"});
    site("");

    db().execute(QStringLiteral("DELETE FROM Medicare.tbMedActual WHERE IDNum = '5001B'"));
    auto v = printing(ComputationWindow::OutPatientNew);
    ui_.expectMessage(QStringLiteral("Patient's bill was closed last"));
    v->cmdPrint34_Click();
    ui_.verify();
    EXPECT_TRUE(nav.take().value(0).endsWith(QStringLiteral("WhatReport=73, ReportType=0, UserID=E001, IdNum=5001B, "
                                                            "HospNum=H1, RoomID=OPD)")));
    v->approve = [](const QString &) { return false; };
    v->cmdPrint34_Click();
    EXPECT_TRUE(nav.take().isEmpty());
    EXPECT_FALSE(v->SavedEntry());
    EXPECT_EQ(count(db(), QStringLiteral("SELECT COUNT(*) FROM Medicare.tbMedLogs")), 0);

    // The tentative print: report 44, the screen's amounts in the work table.
    db().execute(QStringLiteral("DELETE FROM Medicare.tbMedActual"));
    w = open("1001", ComputationWindow::InPatientNew);
    for (int r = 1; r <= 4; ++r)
        for (int c = 2; c <= 3; ++c)
            if (w->geCompute.text(r, c).isEmpty())
                w->geCompute.setText(r, c, QStringLiteral("0.00"));
    ui_.expectMessage(QStringLiteral("Patient's bill was closed last"));
    w->cmdTentative_Click();
    ui_.verify();
    EXPECT_TRUE(nav.take().value(0).contains(QLatin1String("WhatReport=44")));
    EXPECT_EQ(count(db(), QStringLiteral("SELECT COUNT(*) FROM Medicare.Medic_DumpActual WHERE IDNum = '1001'")), 1);
    EXPECT_FALSE(w->blnCloseAfterSave);
}

// The tentative print: the screen into the work table, report 44 with the
// screen's totals (not the saved computation's), no save; the next save
// keeps the window open.
TEST_P(PrintsAndReview, TheTentativePrint)
{
    RecordingNavigator nav;
    auto w = open();
    totals("1001", 0, 1500);
    w->ComputePackage(0, QStringLiteral("11"));
    ui_.expectMessage(QStringLiteral("Patient's bill was closed last"));
    w->cmdTentative_Click();
    ui_.verify();
    EXPECT_EQ(nav.take(), QStringList{"frmView(PatientName= Cruz, Ana Lim, TotalDeduction=5,600.00, TotalPF=, "
                                      "WhatReport=44, ReportType=0, UserID=E001, IdNum=1001, HospNum=H1, RoomID=)"});
    EXPECT_EQ(count(db(), QStringLiteral("SELECT COUNT(*) FROM Medicare.Medic_DumpActual WHERE IDNum = '1001' "
                                         "AND UserID = 'E001'")),
              1);
    EXPECT_FALSE(w->SavedEntry());
    EXPECT_FALSE(w->blnCloseAfterSave);
}

// The hand-off to the review the settings choose: the work rows cleared,
// the inputs in order, the buttons, the write-back, and the grid refreshed
// from the work rows unless the review only showed them.
TEST_P(PrintsAndReview, TheReviewByItsForm)
{
    struct Case {
        const char *form;
        bool visit;
        bool refresh;  // the Refresh/Recompute box
        bool computed; // a saved computation
        bool viewingOnly;
        const char *request;
        qint64 workRowsLeft; // of 3 (one at the pharmacy)
        bool saveEnabled;
        bool gridRefreshed;
    };
    const Case cases[] = {
        // No type chosen: the review is told the type whose rates the grid
        // used, the claim's own on file (3).
        {"2", false, true, false, true,
         "frmSlashingNew(IdNum=1001, CaseType=O, MedType= 3, PatientType=INPATIENT, Department=BILLING, Refreshed=true, "
         "NewCircularPatient=true, Caller=)",
         1, false, true},
        {"3", false, true, false, false,
         "frmNewSlashing(IdNum=1001, CaseType=O, MedType= 1, PatientType=INPATIENT, NewCircularPatient=true, Caller=)", 3,
         true, true},
        {"1", false, true, false, true,
         "frmSlashing(IdNum=1001, CaseType=O, MedType= 1, PatientType=INPATIENT, NewCircularPatient=true, Caller=)", 0,
         true, false},
        {"1", false, false, false, false,
         "frmSlashing(IdNum=1001, CaseType=O, MedType= 1, PatientType=INPATIENT, NewCircularPatient=true, Caller=)", 3,
         true, true},
        {"1", true, false, false, false,
         "frmSlashing(IdNum=5001B, CaseType=O, MedType= 1, PatientType=OUTPATIENT, NewCircularPatient=true, Caller=)", 0,
         true, true},
        {"1", true, false, true, false,
         "frmSlashing(IdNum=5001B, CaseType=O, MedType= 1, PatientType=OUTPATIENT, NewCircularPatient=true, Caller=)", 3,
         true, true},
    };
    using computation::ComputationWindow;
    const auto windowsOf = [](bool visit) {
        return visit ? std::vector{ComputationWindow::OutPatientACR, ComputationWindow::OutPatientNew}
                     : std::vector{ComputationWindow::InPatientACR, ComputationWindow::InPatientNew};
    };
    for (const Case &c : cases)
        for (const ComputationWindow which : windowsOf(c.visit)) {
            SCOPED_TRACE(c.request + std::string(" in ") + computation::rulesOf(which).window.toStdString());
            const QString claim = c.visit ? QStringLiteral("5001B") : QStringLiteral("1001");
            db().execute(QStringLiteral("DELETE FROM Medicare.Medic_DumpCompensable"));
            db().execute(QStringLiteral("DELETE FROM Medicare.tbMedActual"));
            db().execute(QStringLiteral("DELETE FROM Medicare.tbMedPatient"));
            if (QByteArray(c.form) == "2")
                db().execute(QStringLiteral("INSERT INTO Medicare.tbMedPatient (IDNum, HospNum, MemberType) VALUES (?, 'H1', '3')"),
                             {claim});
            db().execute(QStringLiteral("INSERT INTO Medicare.Medic_DumpCompensable (IDNum, UserID, Code, LocationID) VALUES "
                                        "(?, 'E001', 'A', '20'), (?, 'E001', 'B', '30'), (?, 'E002', 'C', NULL)"),
                         {claim, claim, claim});
            globals().settings.SlashingForm = QString::fromLatin1(c.form);
            RecordingNavigator nav;
            nav.viewingOnly = c.viewingOnly;
            auto w = open(c.visit ? "5001B" : "1001", which);
            if (c.computed)
                saved(c.visit ? "5001B" : "1001", Saved{});
            w->cmbType.position = -1;
            w->setCheck(w->chkRecompute, c.refresh);
            // Its return asks nothing of the late submission.
            w->blnComputationInBilling = true;
            w->enable(QStringLiteral("cmdSave"), false);
            w->enable(QStringLiteral("cmdPrint34"), false);
            const int drugs = c.visit ? 1 : 2;
            w->geCompute.setText(drugs, 4, QStringLiteral("x"));
            nav.whileOpen = [&](const nav::WindowRequest &r) {
                // The review reads and writes the grid's cells and clears the box.
                nav::ReviewTarget *caller = nav::ReviewTarget::from(r.input(nav::ReviewTarget::inputName()));
                ASSERT_NE(caller, nullptr);
                EXPECT_EQ(caller->computeText(drugs, 4), QStringLiteral("x"));
                caller->setComputeText(drugs, 2, QStringLiteral("777.00"));
                caller->UpdateGrid();
                caller->setRecompute(false);
                caller->enableCommand(QStringLiteral("cmdDistribute"), false);
                EXPECT_EQ(w->geCompute.text(drugs, 2), QStringLiteral("777.00"));
            };
            w->cmdSlashing_Click();
            EXPECT_EQ(nav.take(), QStringList{QString::fromLatin1(c.request)});
            EXPECT_EQ(count(db(), QStringLiteral("SELECT COUNT(*) FROM Medicare.Medic_DumpCompensable")), c.workRowsLeft);
            EXPECT_EQ(w->enabled(QStringLiteral("cmdSave")), c.saveEnabled);
            EXPECT_TRUE(w->enabled(QStringLiteral("cmdPrint34")));
            EXPECT_FALSE(w->enabled(QStringLiteral("cmdDistribute"))) << "as the review left it";
            EXPECT_FALSE(w->chkRecompute);
            EXPECT_EQ(w->RefreshSlashedItems, c.refresh) << "clearing the box asks for nothing";
            EXPECT_EQ(w->geCompute.text(drugs, 4) != QLatin1String("x"), c.gridRefreshed) << "the work rows' share";
        }
}

// Save and the prints open once the review has returned, never while it is
// open nor after a review that failed; what the review set as it closed
// stands.
TEST_P(PrintsAndReview, SaveAndPrintsOpenOnceTheReviewReturned)
{
    using computation::ComputationWindow;
    globals().settings.SlashingForm = QStringLiteral("1");
    const char *commands[] = {"cmdSave", "cmdPrint34", "cmdDistribute"};
    for (const ComputationWindow which : {ComputationWindow::InPatientACR, ComputationWindow::OutPatientACR,
                                          ComputationWindow::InPatientNew, ComputationWindow::OutPatientNew,
                                          ComputationWindow::InPatientOld, ComputationWindow::OutPatientOld}) {
        SCOPED_TRACE(computation::rulesOf(which).window.toStdString());
        RecordingNavigator nav;
        auto w = open(computation::rulesOf(which).stay == computation::StayKind::Visit ? "5001B" : "1001", which);
        w->blnComputationInBilling = true; // its return asks nothing of the late submission
        const auto closeAll = [&w, &commands] {
            for (const char *name : commands)
                w->enable(QLatin1String(name), false);
        };
        closeAll();
        bool seen = false;
        nav.whileOpen = [&](const nav::WindowRequest &r) {
            seen = true;
            for (const char *name : commands)
                EXPECT_FALSE(w->enabled(QLatin1String(name))) << name << " while the review is open";
            nav::ReviewTarget::from(r.input(nav::ReviewTarget::inputName()))
                ->enableCommand(QStringLiteral("cmdDistribute"), false);
        };
        w->cmdSlashing_Click();
        EXPECT_TRUE(seen);
        EXPECT_TRUE(w->enabled(QStringLiteral("cmdSave")));
        EXPECT_TRUE(w->enabled(QStringLiteral("cmdPrint34")));
        EXPECT_FALSE(w->enabled(QStringLiteral("cmdDistribute"))) << "as the review left it";

        // A review that fails to open leaves them closed.
        closeAll();
        nav.whileOpen = [](const nav::WindowRequest &) { throw std::runtime_error("the review failed"); };
        EXPECT_THROW(w->cmdSlashing_Click(), std::runtime_error);
        for (const char *name : commands)
            EXPECT_FALSE(w->enabled(QLatin1String(name))) << name;
    }
}

// With no case type chosen, the out-patient review takes the one saved
// with the computation; the in-patient review none.
TEST_P(PrintsAndReview, TheReviewsCaseType)
{
    RecordingNavigator nav;
    globals().settings.SlashingForm = QStringLiteral("3");
    auto v = openVisit();
    v->selectCaseType(computation::CaseTypeOption::C);
    v->caseType = computation::CaseTypeOption::None;
    v->strSavedCaseType = QStringLiteral("I");
    ui_.expectMessage(QStringLiteral("Patient's bill was closed last"));
    v->cmdSlashing_Click();
    auto w = open();
    w->caseType = computation::CaseTypeOption::None;
    ui_.expectMessage(QStringLiteral("Patient's bill was closed last"));
    w->cmdSlashing_Click();
    ui_.verify();
    const QStringList requests = nav.take();
    ASSERT_EQ(requests.size(), 2);
    EXPECT_TRUE(requests[0].contains(QStringLiteral("CaseType=I,"))) << requests[0].toStdString();
    EXPECT_TRUE(requests[1].contains(QStringLiteral("CaseType=,"))) << requests[1].toStdString();

    // A case type chosen is remembered as the window's.
    v->selectCaseType(computation::CaseTypeOption::D);
    v->cmdSlashing_Click();
    ui_.verify();
    EXPECT_EQ(v->strSavedCaseType, QStringLiteral("D"));
}

// The manual allocation: the endorsement refusal, and the amount that may
// be allocated by the Part's examples.
TEST_P(PrintsAndReview, TheManualAllocation)
{
    struct Case {
        bool visit;
        const char *first, *second, *roomAndBoard, *totalActual;
        const char *secondCaption;
        const char *expected;
    };
    const Case cases[] = {
        {false, "10000", "0", "2,000.00", "9000", "NONE",
         "frmManualComputation(PackageID=12, PackageAmount=8000, Package=URINARY TRACT INFECTION, PatientType=INPATIENT, IdNum=1001)"},
        {false, "10000", "0", "2,000.00", "7000", "NONE",
         "frmManualComputation(PackageID=12, PackageAmount=5000, Package=URINARY TRACT INFECTION, PatientType=INPATIENT, IdNum=1001)"},
        {true, "6000", "2500", "", "9000", "ASTHMA",
         "frmManualComputation(PackageID=12, PackageIDSecondary=1, PackageAmount=8500, Package=URINARY TRACT INFECTION and "
         "ASTHMA, PatientType=OUTPATIENT, IdNum=5001B)"},
        {true, "6000", "2500", "", "3000", "None",
         "frmManualComputation(PackageID=12, PackageIDSecondary=1, PackageAmount=3000, Package=URINARY TRACT INFECTION, "
         "PatientType=OUTPATIENT, IdNum=5001B)"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.expected);
        RecordingNavigator nav;
        auto w = c.visit ? openVisit() : open();
        w->ComputePackage(0, QStringLiteral("11"));
        w->rows[0].caption = QStringLiteral("URINARY TRACT INFECTION");
        w->rows[0].amount.text = QString::fromLatin1(c.first);
        w->rows[1].amount.text = QString::fromLatin1(c.second);
        w->rows[1].caption = QString::fromLatin1(c.secondCaption);
        if (!c.visit)
            w->geCompute.setText(1, 2, QString::fromLatin1(c.roomAndBoard));
        w->geCompute.setText(w->rules().totalRow, 1, QString::fromLatin1(c.totalActual));
        w->enable(QStringLiteral("cmdSave"), false);
        ui_.expectMessage(QStringLiteral("Patient's bill was closed last"));
        w->cmdManual_Click();
        ui_.verify();
        EXPECT_EQ(nav.take(), QStringList{QString::fromLatin1(c.expected)});
        EXPECT_TRUE(w->enabled(QStringLiteral("cmdSave")));
        EXPECT_TRUE(w->enabled(QStringLiteral("cmdPrint34")));
    }
    // An endorsed account opens nothing.
    RecordingNavigator nav;
    db().execute(QStringLiteral("UPDATE Patient_Data.tbOutPatient SET Invoicenumber = 'SI-1', isAdjust = 0"));
    auto v = openVisit();
    ui_.expectMessage(QStringLiteral("You cannot make any adjustments in this account because its already been endorsed."))
        .withTitle(QStringLiteral("MESSAGE"));
    v->cmdManual_Click();
    ui_.verify();
    EXPECT_TRUE(nav.take().isEmpty());
}

// The Medicare items report, the procedures dialog and the relative value
// picker, whose code and units the fee caps follow.
TEST_P(PrintsAndReview, MedicareItemsProceduresAndTheRelativeValue)
{
    RecordingNavigator nav;
    auto w = open();
    QStringList status;
    w->setStatus([&status](const QString &text) { status << text; });
    ui_.expectMessage(QStringLiteral("Patient's bill was closed last"));
    w->cmdMedItems_Click();
    ui_.verify();
    EXPECT_EQ(nav.take(),
              QStringList{"frmView(WhatReport=66, ReportType=0, UserID=E001, IdNum=1001, PatientName= Cruz, Ana Lim)"});
    EXPECT_EQ(status, (QStringList{"Generating Report", ""}));

    QStringList procedures;
    w->dialogs.procedures = [&procedures](const QString &idNum) { procedures << idNum; };
    w->cmdOP_Click();
    ui_.verify();
    EXPECT_EQ(procedures, QStringList{"1001"});

    // A pick: the code trimmed in the in-patient window, as picked in the
    // out-patient; the units as a plain number; the caps recomputed.
    db().execute(QStringLiteral("INSERT INTO Medicare.tbMedHospital (PCF) VALUES (40)"));
    globals().gPCF = 40;
    std::optional<computation::RelativeValuePick> pick = computation::RelativeValuePick{QStringLiteral(" 12345 "), 20};
    w->geDoctor.setRows(2);
    w->geDoctor.setText(1, 1, QStringLiteral("DOCTOR"));
    w->geDoctor.setText(1, 4, QStringLiteral("S"));
    w->dialogs.relativeValue = [&pick] { return pick; };
    w->cmdRUV_Click();
    EXPECT_EQ(w->lblRVS + u'|' + w->lblRUV, QStringLiteral(" 12345| 20"));
    EXPECT_EQ(w->geDoctor.text(1, 3), QStringLiteral("800.00")) << "20 units at 40";
    auto v = openVisit();
    v->dialogs.relativeValue = [&pick] { return pick; };
    pick->points = 12.5;
    v->cmdRUV_Click();
    EXPECT_EQ(v->lblRVS + u'|' + v->lblRUV + u'|' + v->lblAmt, QStringLiteral("  12345 | 12.5|500.00"));

    // Closed without a choice: the labels and the fees stay.
    pick.reset();
    w->geDoctor.setText(1, 3, QStringLiteral("1.00"));
    w->cmdRUV_Click();
    EXPECT_EQ(w->lblRVS + u'|' + w->lblRUV, QStringLiteral(" 12345| 20"));
    EXPECT_EQ(w->geDoctor.text(1, 3), QStringLiteral("1.00"));
}

// The Medicare items a window prints are the review its Actual column
// shows, in every computation window: a claim computed by another clerk
// (E009) lists that clerk's review, not the printing clerk's own (E001),
// viewed again or not; once the clerk reviews the claim himself, his own.
// An item is allowed whole until a limit is set, and nothing once tagged
// (whatever limit it had): each category's allowed total on the page is
// the window's Actual figure.
TEST_P(PrintsAndReview, TheMedicareItemsAreTheReviewTheWindowShows)
{
    report::TemplateLocator::setRoot({});
    globals().settings.SlashingForm = QStringLiteral("1");
    const QStringList computedBy = {"DR | AMOX | 2. | 800.00 | 2. | 800.00 | 0.00",
                                    "LB | CBC | 1. | 350.00 | 0. | 0.00 | 0.00 | Not compensable",
                                    "LB | XRAY | 1. | 500.00 | 1. | 400.00 | 0.00"};
    const QStringList ownReview = {"DR | PARA | 5. | 2,500.00 | 5. | 2,500.00 | 0.00"};
    const char *const categories[] = {"Room and Board", "Drugs and Medicines", "X-Ray, Laboratory and Others",
                                      "Operating Room"};
    // The page the viewer opens on Medicare Items, laid out as it loads.
    const auto printed = [this](CaseRateComputation &w) {
        RecordingNavigator nav;
        report::Document page;
        nav.whileOpen = [&](const nav::WindowRequest &request) {
            nav::ViewerInputs in;
            for (const nav::Input &i : request.inputs)
                in.set(i.name, i.value);
            page = laidOutReport(db(), nav::Viewer::frmView, in);
        };
        w.cmdMedItems_Click();
        ui_.verify();
        EXPECT_EQ(nav.requests.size(), 1);
        return page;
    };
    // The items listed, and each charge row's Actual figure as the
    // allowed total of its category on the page (0.00 where none is listed).
    const auto expectShown = [&](CaseRateComputation &w, const QStringList &items) {
        const report::Document page = printed(w);
        EXPECT_EQ(bandTexts(page, report::BandKind::Detail), items);
        QMap<QString, QString> allowed;
        for (const QString &total : bandTexts(page, report::BandKind::GroupFooter)) {
            const QStringList parts = total.split(QStringLiteral(" | "));
            ASSERT_EQ(parts.size(), 4) << total.toStdString();
            allowed.insert(parts[0], parts[2]);
        }
        for (int r = 1; r < w.rules().totalRow; ++r) {
            const QString name = QLatin1String(categories[w.rules().categories[size_t(r - 1)] - 1]);
            EXPECT_EQ(allowed.value(QStringLiteral("Total of ") + name, QStringLiteral("0.00")),
                      w.geCompute.text(r, computation::kActualFiguresCol))
                << name.toStdString();
        }
    };
    using computation::ComputationWindow;
    for (const ComputationWindow which : {ComputationWindow::InPatientACR, ComputationWindow::OutPatientACR,
                                          ComputationWindow::InPatientNew, ComputationWindow::OutPatientNew,
                                          ComputationWindow::InPatientOld, ComputationWindow::OutPatientOld}) {
        SCOPED_TRACE(computation::rulesOf(which).window.toStdString());
        const char *claim = computation::rulesOf(which).stay == computation::StayKind::Visit ? "5001B" : "1001";
        db().execute(QStringLiteral("DELETE FROM Medicare.Medic_DumpCompensable"));
        db().execute(QStringLiteral("DELETE FROM Medicare.tbMedActual"));
        saved(claim, Saved{});
        db().execute(QStringLiteral("INSERT INTO Medicare.Medic_DumpCompensable (IDNum, UserID, Code, RevenueID, "
                                    "Position, Quantity, amount, isCompensable, QtyAllowed, AmountAllowed) VALUES "
                                    "(?, 'E009', 'AMOX', 'DR', '2', 2, 800, 0, NULL, NULL), "
                                    "(?, 'E009', 'CBC', 'LB', '3', 1, 350, 1, 1, 300), "
                                    "(?, 'E009', 'XRAY', 'LB', '3', 1, 500, 0, 1, 400), "
                                    "(?, 'E001', 'PARA', 'DR', '2', 5, 2500, NULL, NULL, NULL)"),
                     {QString::fromLatin1(claim), QString::fromLatin1(claim), QString::fromLatin1(claim),
                      QString::fromLatin1(claim)});
        auto w = open(claim, which);
        w->blnComputationInBilling = true; // a review's return asks nothing of the late submission
        expectShown(*w, computedBy);
        for (const bool viewingOnly : {true, false}) {
            RecordingNavigator nav;
            nav.viewingOnly = viewingOnly;
            w->cmdSlashing_Click();
            ui_.verify();
            SCOPED_TRACE(viewingOnly ? "the review viewed" : "reviewed by the clerk");
            expectShown(*w, viewingOnly ? computedBy : ownReview);
        }
    }
}

CLAIMSDESK_ON_BOTH_ENGINES(PrintsAndReview);
