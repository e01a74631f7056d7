// The old schedule's in-patient window beyond its opening: the save without
// approval, activity row or case rates, site TXAV's fee lines, Parts 3 and
// 4's report, the review's inputs, the relative value pickers by the
// admission date and the role menu without cardiologists and readers.
#include "common/Sites.h"
#include "tests/computation/ComputationFixtures.h"
#include "tests/support/RecordingNavigator.h"
#include "tests/support/RowTexts.h"

#include <gtest/gtest.h>

using namespace cd;
using namespace cd::test;
using computation::CaseRateComputation;
using computation::ComputationWindow;
using computation::RelativeValuePick;

namespace {

class OldInPatientCommands : public ComputationTest {
protected:
    void SetUp() override
    {
        ComputationTest::SetUp();
        stay("0801", "H1", "2008-06-02 08:00", "2008-06-05 10:00");
        bill("0801", {700, 1500, 450, 1000});
        db().execute(QStringLiteral("INSERT INTO Build_File.tbcoDoctor (DoctorID, LastName, FirstName) VALUES "
                                    "('D1', 'Reyes', 'Ben')"));
        db().execute(QStringLiteral("INSERT INTO Medicare.tbMedRates (Type, Category, RoomAndBoard, Drugs, Others, ORFee) "
                                    "VALUES ('1', 'A', 300, 1000, 500, 400)"));
    }
    std::unique_ptr<CaseRateComputation> openOld(const char *id = "0801")
    {
        auto w = open(id, ComputationWindow::InPatientOld);
        // The bill closed long ago: the activation's late check says so.
        w->blnComputationInBilling = true;
        return w;
    }
    QString one(const QString &sql) { const QStringList r = rowTexts(globals().db(), sql, {}); return r.isEmpty() ? QString() : r.first(); }
};

} // namespace

TEST_P(OldInPatientCommands, TheSaveAsksNoApprovalWritesNoActivityRowNorCaseRates)
{
    globals().isAllowUserVerification = true;
    globals().settings.isAllowMaximize = true;
    auto w = openOld();
    w->setCheck(w->chkMaximize, true);
    w->geDoctor.setText(1, 0, QStringLiteral("D1"));
    w->geDoctor.setText(1, 1, QStringLiteral("Reyes, Ben"));
    w->geDoctor.setText(1, 2, QStringLiteral("3000.00"));
    w->geDoctor.setText(1, 3, QStringLiteral("1200.00"));
    w->geDoctor.setText(1, 4, QStringLiteral("S"));
    w->cmdSave_Click();
    EXPECT_TRUE(w->SavedEntry()) << "saved without a supervisor's approval";
    EXPECT_TRUE(w->closeRequested);
    EXPECT_EQ(one(QStringLiteral("SELECT isPTB, isMaximize, COALESCE(PackageID, ''), CaseType FROM Medicare.tbMedActual "
                                 "WHERE IDNum = '0801'")),
              QStringLiteral("Y|1||O"));
    EXPECT_EQ(count(db(), QStringLiteral("SELECT COUNT(*) FROM Medicare.tbMedActual_Package")), 0);
    EXPECT_EQ(count(db(), QStringLiteral("SELECT COUNT(*) FROM Medicare.tbMedLogs")), 0) << "its history row says it";
    EXPECT_EQ(one(QStringLiteral("SELECT Remarks FROM Medicare.tbMedComputedLog WHERE IDNum = '0801'")),
              QStringLiteral("Computed!"));
    EXPECT_EQ(one(QStringLiteral("SELECT DocCode, DocType, MedicarePF FROM Medicare.tbMedDoctors WHERE IDNum = '0801'")),
              QStringLiteral("D1|S|1200"));
}

TEST_P(OldInPatientCommands, SiteTxavDeletesTheBillsMfLines)
{
    site(site::TXAV);
    for (const char *revenue : {"MF", "MD"})
        db().execute(QStringLiteral("INSERT INTO Billing.tbBillDailyBill (IDNum, RevenueID, ItemID, Quantity, Amount) "
                                    "VALUES ('0801', ?, 'F', 1, 100)"),
                     {QString::fromLatin1(revenue)});
    auto w = openOld();
    w->cmdSave_Click();
    ASSERT_TRUE(w->SavedEntry());
    EXPECT_EQ(rowTexts(db(), QStringLiteral("SELECT RevenueID FROM Billing.tbBillDailyBill WHERE IDNum = '0801' "
                                            "AND RevenueID IN ('MF', 'MD')"),
                       {}),
              QStringList{"MD"});
}

// Distributed items print report 61 at every site; else the Package box 72.
TEST_P(OldInPatientCommands, ThePartsReport)
{
    globals().isAllowUserVerification = true;
    struct Case {
        bool setting, distributed, packageBox;
        const char *report;
    };
    const Case cases[] = {
        {true, true, true, "WhatReport=61,"},
        {true, false, true, "WhatReport=72,"},
        {true, false, false, "WhatReport=2,"},
        {false, true, true, "WhatReport=2,"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.report);
        db().execute(QStringLiteral("DELETE FROM Medicare.Medic_Compensable"));
        if (c.distributed)
            db().execute(QStringLiteral("INSERT INTO Medicare.Medic_Compensable (IDNum, Position, isCompensable, "
                                        "isDistribute) VALUES ('0801', '3', 0, 1)"));
        globals().settings.isAllowDistributeSlashing = c.setting;
        RecordingNavigator nav;
        auto w = openOld();
        w->chkPackage = c.packageBox;
        w->cmdPrint34_Click();
        const QStringList requests = nav.take();
        ASSERT_EQ(requests.size(), 1);
        EXPECT_TRUE(requests[0].contains(QLatin1String(c.report))) << requests[0].toStdString();
        EXPECT_FALSE(w->closeRequested) << "the print's save keeps the window open";
    }
}

TEST_P(OldInPatientCommands, TheReviewIsToldTheClaimIsNotOfTheNewCircular)
{
    globals().settings.isAllowSlashing = true;
    globals().settings.SlashingForm = QStringLiteral("1");
    RecordingNavigator nav;
    auto w = openOld();
    w->cmdSlashing_Click();
    const QStringList requests = nav.take();
    ASSERT_FALSE(requests.isEmpty());
    EXPECT_TRUE(requests[0].startsWith(QStringLiteral("frmSlashing(IdNum=0801, CaseType=O,"))) << requests[0].toStdString();
    EXPECT_TRUE(requests[0].contains(QStringLiteral("PatientType=INPATIENT, NewCircularPatient=false"))) << requests[0].toStdString();
}

// Before 04/01/2009 (or without a date) the old scale's list, from then on
// frmRVS; a picker closed without a choice changes nothing.
TEST_P(OldInPatientCommands, TheRelativeValuePickerByTheAdmissionDate)
{
    stay("0901", "H1", "2009-03-31 23:00", "2009-04-02 08:00");
    stay("0902", "H1", "2009-04-01 00:30", "2009-04-03 08:00");
    struct Case {
        const char *id;
        bool list;
    };
    for (const Case &c : {Case{"0901", true}, Case{"0902", false}, Case{"9999", true}}) {
        SCOPED_TRACE(c.id);
        auto w = openOld(c.id);
        QStringList asked;
        w->dialogs.relativeValueList = [&asked]() -> std::optional<RelativeValuePick> {
            asked << QStringLiteral("list");
            return RelativeValuePick{QStringLiteral("10060 "), 4};
        };
        w->dialogs.relativeValue = [&asked]() -> std::optional<RelativeValuePick> {
            asked << QStringLiteral("frmRVS");
            return RelativeValuePick{QStringLiteral(" 47562 "), 280};
        };
        w->cmdRUV_Click();
        EXPECT_EQ(asked, QStringList{QLatin1String(c.list ? "list" : "frmRVS")});
        EXPECT_EQ(w->lblRVS, QLatin1String(c.list ? " 10060 " : " 47562"));
        EXPECT_EQ(w->lblRUV, QLatin1String(c.list ? " 4" : " 280"));

        w->dialogs.relativeValueList = [] { return std::optional<RelativeValuePick>(); };
        w->dialogs.relativeValue = [] { return std::optional<RelativeValuePick>(); };
        w->cmdRUV_Click();
        EXPECT_EQ(w->lblRVS, QLatin1String(c.list ? " 10060 " : " 47562")) << "unchosen: as it was";
    }
}

TEST_P(OldInPatientCommands, TheRoleMenuHasNoCardiologistsNorReaders)
{
    QStringList names;
    for (const computation::RoleItem &item : computation::roleItems(computation::rulesOf(ComputationWindow::InPatientOld).roleMenu))
        names << item.name;
    EXPECT_EQ(names, (QStringList{"mnuBlank", "mnuPhysician", "mnuSurgeon", "mnuAnes", "mnuPhysician2", "mnuSurgeon2",
                                  "mnuAnes2", "mnuPhysician3", "mnuSurgeon3", "mnuAnes3", "mnuPhysician4", "mnuSurgeon4",
                                  "mnuAnes4", "mnuPhysician5", "mnuSurgeon5", "mnuAnes5"}));
    bool cardiologists = false;
    for (const computation::RoleItem &item : computation::roleItems(computation::rulesOf(ComputationWindow::InPatientACR).roleMenu))
        cardiologists |= item.role == QLatin1String("C");
    EXPECT_TRUE(cardiologists) << "the All Case Rates window keeps them";
}

CLAIMSDESK_ON_BOTH_ENGINES(OldInPatientCommands);
