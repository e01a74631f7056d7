// What the out-patient case-rate computation does with the clerk's picks and
// commands: case rates from the lookup and from a row's list, the QJ
// amounts, the credit memo, the case types, cataract and processing
// options, the work-table row, the manual allocation and the commands that
// open other windows.
#include "common/Sites.h"
#include "computation/Split.h"
#include "tests/computation/ComputationFixtures.h"
#include "tests/support/RecordingNavigator.h"

#include <gtest/gtest.h>

using namespace cd;
using namespace cd::test;
using computation::CaseRateComputation;
using computation::CaseTypeOption;

namespace {

// The old case types' rates, as they are asked for.
class Recording : public computation::BenefitRates {
public:
    QStringList calls;
    void LoadTempAmounts(CaseRateComputation &, bool roomOnly) override
    {
        calls << QStringLiteral("LoadTempAmounts(%1)").arg(roomOnly ? "True" : "False");
    }
    void LoadTempActualAmount(CaseRateComputation &) override { calls << QStringLiteral("LoadTempActualAmount"); }
};

class OutPatientActions : public ComputationTest {
protected:
    QStringList medicare(const CaseRateComputation &w) { return column(w.geCompute, 2, 1, 4); }
};

} // namespace

TEST_P(OutPatientActions, ALookupPickIsPricedAndSplitOverTheThreeRows)
{
    auto w = openVisit();
    w->setFirstProcMultiplier(1);
    w->ComputePackage(0, QStringLiteral("14")); // package 15
    EXPECT_EQ(w->rows[0].packageId.text, QStringLiteral("15"));
    EXPECT_EQ(w->rows[0].amount.text, QStringLiteral("2250"));
    EXPECT_EQ(w->lblPackageAmount, QStringLiteral("2,250.00"));
    EXPECT_FALSE(w->enabled(QStringLiteral("fraCompute(0)")));
    EXPECT_EQ(medicare(*w), (QStringList{"1350.00", "675.00", "225.00", "2250.00"}));
    EXPECT_EQ(column(w->geCompute, 4, 1, 3), (QStringList{"3,000.00", "1,500.00", "500.00"})) << "the charges stay";
    EXPECT_TRUE(w->enabled(QStringLiteral("cmdSave")));
    EXPECT_TRUE(w->enabled(QStringLiteral("cmdPrint34")));
    EXPECT_FALSE(w->enabled(QStringLiteral("cmdSlashing")));
    EXPECT_TRUE(w->enabled(QStringLiteral("cmbpackage(1)")));

    // The cataract package from the lookup leaves the cataract option.
    w->ComputePackage(0, QStringLiteral("16"));
    EXPECT_EQ(w->rows[0].packageId.position, 6);
    EXPECT_EQ(w->optCataract, 1);

    // Package text 43 is package 44; text 0 is package 1, split as none.
    w->ComputePackage(1, QStringLiteral("43"));
    EXPECT_EQ(w->rows[1].packageId.text, QStringLiteral("44"));
    EXPECT_EQ(w->rows[1].amount.text, QStringLiteral("0")) << "no such package: no price";
    w->ComputePackage(0, QStringLiteral("0"));
    EXPECT_EQ(w->rows[0].packageId.text, QStringLiteral("1"));
    EXPECT_TRUE(w->enabled(QStringLiteral("fraCompute(0)")));
    EXPECT_FALSE(w->enabled(QStringLiteral("cmbpackage(1)")));
    EXPECT_EQ(medicare(*w), (QStringList{"0.00", "0.00", "0.00", "0.00"}));
}

// Split only for visits after the benefits implementation date; the
// buttons by site at every date.
TEST_P(OutPatientActions, ImplementationDateAndSites)
{
    globals().settings.BenefitsImplementationDate = QDateTime(QDate(2024, 3, 12), QTime(0, 0));
    auto w = openVisit();
    w->ComputePackage(0, QStringLiteral("14"));
    EXPECT_EQ(w->rows[0].amount.text, QStringLiteral("2250"));
    EXPECT_EQ(w->geCompute.text(1, 2), QString()) << "a visit on the date is not split";
    EXPECT_TRUE(w->enabled(QStringLiteral("cmdSave")));
    globals().settings.BenefitsImplementationDate = QDateTime(QDate(2019, 1, 1), QTime(0, 0));

    site(site::ZORB);
    w = openVisit();
    w->enable(QStringLiteral("cmdSave"), false);
    w->enable(QStringLiteral("cmdSlashing"));
    w->ComputePackage(0, QStringLiteral("14"));
    EXPECT_FALSE(w->enabled(QStringLiteral("cmdSave"))) << "ZORB keeps its buttons";
    EXPECT_TRUE(w->enabled(QStringLiteral("cmdSlashing")));

    // KSV: the insurer columns reset, not split; the recompute tops the
    // Xray/Lab/Others row up to the case rate, no further than its charge,
    // and the drugs with the rest; the share is allocated by hand.
    site(site::KSV);
    w = openVisit();
    w->ComputePackage(0, QStringLiteral("14"));
    EXPECT_EQ(medicare(*w), (QStringList{"750.00", "1500.00", "0.00", "2250.00"}));
    EXPECT_EQ(column(w->geCompute, 3, 1, 3), (QStringList{"2250.00", "0.00", "500.00"}));
    EXPECT_TRUE(w->enabled(QStringLiteral("cmdManual")));
    EXPECT_FALSE(w->enabled(QStringLiteral("cmdSave")));
    EXPECT_FALSE(w->enabled(QStringLiteral("cmdPrint34")));
    EXPECT_FALSE(w->enabled(QStringLiteral("cmdSlashing")));
    // The same case rate from the list is split at KSV too.
    w = openVisit();
    w->cmbpackage_Click(0, 4);
    EXPECT_EQ(medicare(*w), (QStringList{"1350.00", "675.00", "225.00", "2250.00"}));
}

// At QJ the server's amounts stand without a split, the Drugs row taking
// the room and board column an out-patient claim has no row for.
TEST_P(OutPatientActions, AtQJTheServersAmountsWithoutASplit)
{
    site(site::QJ);
    auto w = openVisit();
    w->ComputePackage(0, QStringLiteral("14"));
    EXPECT_EQ(medicare(*w), (QStringList{"2250.00", "0.00", "0.00", "2250.00"}));
    EXPECT_EQ(w->curSplitSum, num::Currency()) << "nothing split";
    // Nothing charged: nothing to write.
    auto none = openVisit();
    for (int r = 1; r <= 3; ++r)
        none->geCompute.setText(r, 1, QStringLiteral("0.00"));
    none->ComputePackage(0, QStringLiteral("14"));
    EXPECT_EQ(none->geCompute.text(1, 2), QString());
}

// A pick from a row's list: the row set for that package, the masks laid,
// the picked row's review flag, the second list's Z-benefit flag, the
// cataract package.
TEST_P(OutPatientActions, PicksFromTheRowsLists)
{
    db().execute(QStringLiteral("UPDATE Medicare.tbMedPackage SET IsAllowSlashing = 1, isZBenefit = 1 WHERE PackageID = '14'"));
    auto w = openVisit();
    w->geCompute.row = 1;
    w->cmbpackage_Click(0, 4); // package 15
    EXPECT_EQ(w->rows[0].caption, QStringLiteral("HEMODIALYSIS"));
    EXPECT_EQ(w->rows[0].amount.text, QStringLiteral("2250"));
    EXPECT_EQ(w->rows[0].pf, QStringLiteral("350"));
    EXPECT_TRUE(w->masksShown) << "laid at a first row's pick too";
    EXPECT_TRUE(w->visible(QStringLiteral("txtHidePackage")));
    EXPECT_EQ(w->geCompute.col, 2);
    EXPECT_EQ(medicare(*w), (QStringList{"1350.00", "675.00", "225.00", "2250.00"}));
    EXPECT_FALSE(w->enabled(QStringLiteral("cmdSlashing")));
    EXPECT_TRUE(w->enabled(QStringLiteral("cmdSave")));
    EXPECT_TRUE(w->enabled(QStringLiteral("cmbpackage(1)")));

    // The second list's ASTHMA asks for the review, and its Z-benefit flag
    // follows the first list's seven.
    ASSERT_EQ(w->rows[1].packageId.list.indexOf(QStringLiteral("14")), 2);
    w->cmbpackage_Click(1, 2);
    EXPECT_TRUE(w->enabled(QStringLiteral("cmdSlashing")));
    EXPECT_FALSE(w->enabled(QStringLiteral("cmdSave")));
    EXPECT_FALSE(w->enabled(QStringLiteral("cmdPrint34")));
    EXPECT_EQ(w->cmbzbenefit.position, 9);
    EXPECT_EQ(w->cmbzbenefit.text, QStringLiteral("1"));

    // The seventh of the first list is the cataract package.
    w->cmbpackage_Click(0, 6);
    EXPECT_EQ(w->optCataract, 0);
    EXPECT_FALSE(w->enabled(QStringLiteral("cmdSlashing")));
    EXPECT_TRUE(w->enabled(QStringLiteral("cmdSave")));
}

// "None" from the first list brings the saved insurer amounts back; the
// recompute then brings the Medicare total down to the case rates' share,
// none, taking every row's share off and never below 0.
TEST_P(OutPatientActions, NoneFromTheListReloadsTheSavedAmounts)
{
    package(db(), {"1", "NONE", 0, 0, 0, 0, 0, true, true, false});
    db().execute(QStringLiteral("UPDATE Medicare.tbMedPackage SET IsAllowSlashing = 0 WHERE PackageID = '1'"));
    Saved s;
    s.packageId = "15";
    s.medicare = {0, 100, 200, 300};
    saved("5001B", s);
    auto w = openVisit();
    ASSERT_EQ(w->rows[0].packageId.list.first(), QStringLiteral("1"));
    w->cmbpackage_Click(0, 0);
    EXPECT_EQ(w->rows[0].caption, QStringLiteral("NONE"));
    EXPECT_EQ(medicare(*w), (QStringList{"0.00", "0.00", "0.00", "0.00"}));
    EXPECT_EQ(column(w->geCompute, 3, 1, 3), (QStringList{"3000.00", "1500.00", "500.00"}));
    EXPECT_TRUE(w->enabled(QStringLiteral("fraCompute(0)")));
    EXPECT_FALSE(w->enabled(QStringLiteral("cmbpackage(1)")));
    EXPECT_FALSE(w->masksShown);
    EXPECT_EQ(w->optCataract, 1);
}

// The saved amounts are taken once for another case type without asking,
// here while the window opens; every later other case type asks.
TEST_P(OutPatientActions, CaseTypeOnceWithoutTheQuestionThenAsked)
{
    Saved s;
    s.caseType = "I";
    saved("5001B", s);
    Recording rates;
    CaseRateComputation w(globals().db(), computation::ComputationWindow::OutPatientACR);
    w.setRates(&rates);
    w.IdNum = QStringLiteral("5001B");
    w.Form_Load();
    // The membership type chosen before any case type (none saved yet, the
    // same), A (other than the saved I: unasked), B from the saved case
    // type, and the opening's own load of B.
    EXPECT_EQ(rates.calls, (QStringList{"LoadTempActualAmount", "LoadTempActualAmount", "LoadTempActualAmount",
                                        "LoadTempActualAmount"}));
    EXPECT_EQ(w.caseType, CaseTypeOption::B);
    EXPECT_TRUE(w.blnCaseTypeDone);
    EXPECT_FALSE(w.FirstCaseTypeLoad);

    rates.calls.clear();
    w.enable(QStringLiteral("cmdSlashing"), false);
    ui_.expectMessage(QStringLiteral("Do you want to compute under Catastrophic Case"), ui::Answer::Yes)
        .withTitle(QStringLiteral("REMARKS"))
        .withStyle(ui::Buttons::YesNo);
    w.selectCaseType(CaseTypeOption::C);
    ui_.verify();
    EXPECT_TRUE(w.enabled(QStringLiteral("cmdSlashing"))) << "a case type opens Slashing";
    w.selectCaseType(CaseTypeOption::B);
    ui_.expectMessage(QStringLiteral("Do you want to compute under Super Catastrophic Case"), ui::Answer::No);
    w.selectCaseType(CaseTypeOption::D);
    ui_.verify();
    EXPECT_EQ(rates.calls, (QStringList{"LoadTempAmounts(False)", "LoadTempActualAmount", "LoadTempActualAmount"}));
    EXPECT_EQ(w.GetCase(), QStringLiteral("I")) << "No puts the saved case type back";

    // The membership type reloads the amounts, asking again under another type.
    ui_.expectMessage(QStringLiteral("Do you want to compute under Catastrophic Case"), ui::Answer::Yes);
    w.selectCaseType(CaseTypeOption::C);
    rates.calls.clear();
    ui_.expectMessage(QStringLiteral("Do you want to compute under Catastrophic Case"), ui::Answer::No);
    w.setMemberType(2);
    ui_.verify();
    EXPECT_EQ(rates.calls, QStringList{"LoadTempActualAmount"});
    EXPECT_EQ(w.GetCase(), QStringLiteral("I"));

    // A fresh visit computes its amounts for the case type: the Patient
    // column is Actual HB less Medicare, and the grid is not recomputed (no
    // top-up), its TOTAL row following the rows.
    rates.calls.clear();
    CaseRateComputation fresh(globals().db(), computation::ComputationWindow::OutPatientACR);
    fresh.setRates(&rates);
    fresh.IdNum = QStringLiteral("5001B");
    db().execute(QStringLiteral("DELETE FROM Medicare.tbMedActual"));
    fresh.Form_Load();
    EXPECT_EQ(rates.calls, (QStringList{"LoadTempAmounts(False)", "LoadTempAmounts(False)", "LoadTempAmounts(False)"}));
    fresh.geCompute.setText(1, 2, QStringLiteral("1000.00"));
    fresh.geCompute.setText(4, 2, QStringLiteral("7.00"));
    fresh.selectCaseType(CaseTypeOption::B);
    EXPECT_EQ(fresh.geCompute.text(1, 3), QStringLiteral("2000.00"));
    EXPECT_EQ(fresh.geCompute.text(1, 2), QStringLiteral("1000.00")) << "no recompute";
    EXPECT_EQ(fresh.geCompute.number(4, 2),
              fresh.geCompute.number(1, 2) + fresh.geCompute.number(2, 2) + fresh.geCompute.number(3, 2));
    EXPECT_EQ(fresh.geCompute.text(4, 1), QStringLiteral("5000.00"));
}

// Only "Yes" of the first, hidden pair counts, whichever option was clicked.
TEST_P(OutPatientActions, BothCataractFrames)
{
    auto w = openVisit();
    ASSERT_EQ(w->optCataract, 1);
    w->enable(QStringLiteral("cmdSave"));
    w->selectCataract(3); // "Yes" of the second pair
    EXPECT_EQ(w->optCataractSecond, 3);
    EXPECT_EQ(w->optCataract, 1);
    EXPECT_TRUE(w->enabled(QStringLiteral("cmdSlashing")));
    EXPECT_FALSE(w->enabled(QStringLiteral("cmdSave")));
    EXPECT_FALSE(w->enabled(QStringLiteral("cmdPrint34")));
    w->selectCataract(0);
    EXPECT_FALSE(w->enabled(QStringLiteral("cmdSlashing")));
    EXPECT_TRUE(w->enabled(QStringLiteral("cmdSave")));
    w->selectCataract(2); // "No" of the second pair: "Yes" of the first still counts
    EXPECT_EQ(w->optCataract, 0);
    EXPECT_TRUE(w->enabled(QStringLiteral("cmdSave")));
}

// The processing options are a choice: the Actual column keeps the
// compensable charges, TOTAL row included, whichever is chosen.
TEST_P(OutPatientActions, TheProcessingOptionsLeaveTheCharges)
{
    site(site::ZORB);
    auto w = openVisit();
    EXPECT_TRUE(w->visible(QStringLiteral("Frame6")));
    const QStringList charges = column(w->geCompute, 4, 1, 4);
    EXPECT_EQ(charges, (QStringList{"3,000.00", "1,500.00", "500.00", "5,000.00"}));
    const QStringList amounts{"100.00", "200.00", "300.00", "600.00"};
    for (int r = 1; r <= 4; ++r)
        w->geCompute.setText(r, 2, amounts[r - 1]);
    for (int option : {1, 0}) {
        w->selectProcessing(option);
        EXPECT_EQ(w->processing, option);
        EXPECT_EQ(column(w->geCompute, 4, 1, 4), charges) << "option " << option;
    }
}

TEST_P(OutPatientActions, CreditMemo)
{
    site(site::ZORB);
    auto w = openVisit();
    EXPECT_TRUE(w->blnLoading) << "until the end of the first activation";
    ui_.expectMessage(QStringLiteral("Patient's bill was closed last"));
    w->Form_Activate();
    EXPECT_FALSE(w->blnLoading);
    const QStringList amounts{"1000.00", "500.00", "0.00"};
    for (int r = 1; r <= 3; ++r)
        w->geCompute.setText(r, 2, amounts[r - 1]);
    w->geDoctor.setText(1, 0, QStringLiteral("D1"));
    w->geDoctor.setText(1, 3, QStringLiteral("300.00"));
    ui_.expectMessage(QStringLiteral("Are you sure to issue CREDIT MEMO for this patient?"), ui::Answer::Yes)
        .withTitle(QStringLiteral("MESSAGE"))
        .withStyle(ui::Buttons::YesNo | ui::Icon::Question);
    w->setCheck(w->chkCM, true);
    ui_.verify();
    EXPECT_EQ(w->dblRoomBoard, 0);
    EXPECT_EQ(w->dblDrug, 1000);
    EXPECT_EQ(w->dblOthers, 500);
    EXPECT_EQ(w->dblOR, 0);
    EXPECT_EQ(column(w->geCompute, 4, 1, 3), (QStringList{"3,000.00", "1,500.00", "500.00"}))
        << "the compensable charges, not the amounts the memo took";
    EXPECT_EQ(medicare(*w), (QStringList{"0.00", "0.00", "0.00", "0.00"}));
    EXPECT_EQ(column(w->geCompute, 3, 1, 4), (QStringList{"3000.00", "1500.00", "500.00", "5000.00"}));
    EXPECT_EQ(w->geCompute.text(4, 1), QStringLiteral("5000.00"));
    EXPECT_EQ(w->geDoctor.text(1, 3), QString()) << "the doctors' insurer fees dropped";
    EXPECT_TRUE(w->enabled(QStringLiteral("fraCM")));
    EXPECT_TRUE(w->focusCreditMemo);

    w->txtCM = QStringLiteral("CM-5");
    w->setCheck(w->chkCM, false);
    EXPECT_EQ(w->dblDrug + w->dblOthers + w->dblOR, 0);
    EXPECT_EQ(w->txtCM, QString());
    EXPECT_FALSE(w->enabled(QStringLiteral("fraCM")));
    EXPECT_EQ(w->geCompute.text(1, 2), QStringLiteral("0.00")) << "the grid is not restored";

    ui_.expectMessage(QStringLiteral("CREDIT MEMO"), ui::Answer::No);
    w->setCheck(w->chkCM, true);
    ui_.verify();
    EXPECT_FALSE(w->chkCM);

    // A saved credit memo comes back ticked without the question.
    Saved s;
    saved("5001B", s);
    db().execute(QStringLiteral("INSERT INTO Medicare.tbMedCM (IdNum, CMNumber, RoomBoard, Drugs, Others, ORFee) "
                                "VALUES ('5001B', 'CM-77', 0, 1000, 500, 0)"));
    auto withMemo = openVisit();
    EXPECT_TRUE(withMemo->chkCM);
    EXPECT_EQ(withMemo->txtCM, QStringLiteral("CM-77"));
    EXPECT_EQ(withMemo->dblDrug, 1000);
}

// The work-table row of the computation on screen: its eighteen arguments
// as the procedure stores them, room and board 0, and the KSV update.
TEST_P(OutPatientActions, TheWorkTableRow)
{
    auto w = openVisit();
    const QStringList actual{"1500.00", "250.50", "0.00"};
    for (int r = 1; r <= 3; ++r) {
        w->geCompute.setText(r, 1, actual[r - 1]);
        w->geCompute.setText(r, 2, QStringLiteral("%1.00").arg(r * 100));
        w->geCompute.setText(r, 3, QStringLiteral("%1.00").arg(r));
    }
    w->caseType = CaseTypeOption::None;
    w->lblRVS = QStringLiteral(" 10060");
    w->lblRUV = QStringLiteral(" 4");
    w->SaveDumpActual();
    const db::Recordset rs = db().query(
        QStringLiteral("SELECT HospNum, RoomActual, DrugsActual, OthersActual, ORActual, RoomMedicare, DrugsMedicare, "
                       "OthersMedicare, ORMedicare, RoomPatient, DrugsPatient, OthersPatient, ORPatient, UserID, "
                       "CaseType, RVS, RUV FROM Medicare.Medic_DumpActual WHERE IDNum = '5001B'"));
    ASSERT_EQ(rs.recordCount(), 1);
    QStringList values;
    for (int c = 0; c < rs.fieldCount(); ++c)
        values << db::Recordset::toText(rs.rows()[0].value(c));
    EXPECT_EQ(values, (QStringList{"H1", "0", "1500", "250.5", "0", "0", "100", "200", "300", "0", "1", "2", "3", "E001", "",
                                   " 10060", "4"}));

    // At KSV the row takes the type and the Maximize box too: the clerk's
    // own row, not another clerk's of the claim.
    site(site::KSV);
    db().execute(QStringLiteral("INSERT INTO Medicare.Medic_DumpActual (IDNum, UserID, MemberType, isMaximize) "
                                "VALUES ('5001B', 'E002', '4', 0)"));
    const auto ownType = [this] {
        return db().scalar(QStringLiteral("SELECT MemberType FROM Medicare.Medic_DumpActual WHERE IDNum = '5001B' "
                                          "AND UserID = 'E001'"))
            .toString();
    };
    w->SaveDumpActual();
    EXPECT_EQ(ownType(), QStringLiteral("1")) << "the first entry chosen at the opening";
    w->cmbType.position = -1;
    w->SaveDumpActual();
    EXPECT_EQ(ownType(), QStringLiteral("1")) << "nothing chosen: the stored type, whose rates were used";
    w->setMemberType(1);
    w->chkMaximize = true;
    w->SaveDumpActual();
    EXPECT_EQ(rowTexts(db(), QStringLiteral("SELECT UserID, MemberType, isMaximize FROM Medicare.Medic_DumpActual "
                                            "WHERE IDNum = '5001B' ORDER BY UserID")),
              (QStringList{"E001|2|1", "E002|4|0"}));

    w->geCompute.setText(2, 1, QStringLiteral("abc"));
    EXPECT_THROW(w->SaveDumpActual(), std::exception) << "every cell read must be a number";
}

// The manual allocation: the hand-allocated total of every revenue, split
// over the three rows in proportion to their charges, the grid not recomputed.
TEST_P(OutPatientActions, ManualAllocationOfEveryRevenue)
{
    RecordingNavigator nav;
    site(site::KSV);
    db().execute(QStringLiteral("INSERT INTO Medicare.Medic_DumpCompensable (IDNum, UserID, RevenueID, amount) VALUES "
                                "('5001B', 'E001', 'DR', 2000), ('5001B', 'E002', 'LB', 1000), ('5001B', 'E001', 'RA', 700)"));
    auto w = openVisit();
    const QString total = w->geCompute.text(4, 2);
    ui_.expectMessage(QStringLiteral("Patient's bill was closed last"));
    w->cmdManual_Click();
    EXPECT_EQ(column(w->geCompute, 2, 1, 3), (QStringList{"2220.00", "1110.00", "370.00"}));
    EXPECT_EQ(w->curSplitSum, num::Currency::fromWhole(3700));
    EXPECT_EQ(w->geCompute.text(4, 2), total) << "no recompute";

    // Charges of 0: the failing steps passed over, the grid left as it is.
    const QStringList actual = column(w->geCompute, 4, 1, 3);
    for (int r = 1; r <= 3; ++r)
        w->geCompute.setText(r, 1, QStringLiteral("0.00"));
    w->geCompute.setText(1, 2, QStringLiteral("12.5"));
    w->SplitManualAllocation();
    EXPECT_EQ(column(w->geCompute, 2, 1, 3), (QStringList{"12.5", "1110.00", "370.00"}));
    EXPECT_EQ(column(w->geCompute, 4, 1, 3), actual);
    // Charges not found (empty cells): the total cannot be taken.
    w->geCompute.setText(2, 1, QString());
    EXPECT_THROW(w->SplitManualAllocation(), computation::SplitError);
}

// The commands of the window: dialogs with the visit's key, the charges
// statement of the visit's bill, Distribute, the calculator, Add, Close, the
// keys, the Recompute box and the lookup closed without a pick.
TEST_P(OutPatientActions, Commands)
{
    RecordingNavigator nav;
    form1(db(), QStringLiteral("5001B"), QStringLiteral("01-2345"));
    auto w = openVisit();
    w->ComputePackage(0, QStringLiteral("14"));
    nav.whileOpen = [this](const nav::WindowRequest &r) {
        if (r.window == QLatin1String("frmView") && r.input(QStringLiteral("WhatReport")).toInt() == 1) {
            EXPECT_EQ(count(db(), QStringLiteral("SELECT COUNT(*) FROM Medicare.Medic_ChargesStatement WHERE IDNum = '5001B' "
                                                 "AND UserID = 'E001'")),
                      3);
        }
    };
    ui_.expectMessage(QStringLiteral("Patient's bill was closed last")); // the first return activates the window
    w->cmdDx_Click();
    w->cmdDetails_Click();
    w->cmdlist_Click();
    w->cmdCharges_Click();
    w->cmdDistribute_Click();
    ui_.verify();
    EXPECT_EQ(nav.take(), (QStringList{"frmDiagnosis(IdNum=5001B)", "frmBenefitList(HospNum=H1, IdNum=5001B, MemberNum=01-2345)",
                                       "frmListOtherHospital(IdNum=5001B)", "frmView(WhatReport=1, IdNum=5001B, UserID=E001)",
                                       "frmPHICAmountNew(IdNum=5001B)"}));
    EXPECT_TRUE(w->SavedEntry()) << "Distribute saves";
    EXPECT_FALSE(w->closeRequested) << "keeping the window open";
    ui_.expectCalculator();
    w->cmdCalc_Click();
    ui_.verify();

    ui_.expectMessage(QStringLiteral("Please enter at least one doctor.")).withTitle(QStringLiteral("TITLE"));
    w->cmdAdd_Click();
    ui_.verify();
    w->geDoctor.setText(1, 0, QStringLiteral("D1"));
    w->cmdAdd_Click();
    EXPECT_EQ(w->geDoctor.rows(), 3);
    EXPECT_EQ(w->geDoctor.cols(), 5);

    w->setCheck(w->chkRecompute, true);
    w->setCheck(w->chkRecompute, false);
    EXPECT_TRUE(w->RefreshSlashedItems) << "unticking keeps it";

    w->setFirstICDRVS(QStringLiteral("N18.5"));
    w->lookupClosed(0, false, QString());
    EXPECT_EQ(w->FirstICDRVS(), QStringLiteral("N18.5")) << "a lookup closed without a pick keeps the code";
    w->lookupClosed(0, true, QStringLiteral("H25.9"));
    EXPECT_EQ(w->FirstICDRVS(), QStringLiteral("H25.9"));

    w->enable(QStringLiteral("cmdSave"), false);
    w->enable(QStringLiteral("cmdPrint34"));
    w->enable(QStringLiteral("cmdSlashing"));
    w->show(QStringLiteral("cmdSlashing")); // F4 reviews only while the review is offered
    w->keyDown(Qt::Key_F2);
    w->keyDown(Qt::Key_F1);
    w->keyDown(Qt::Key_F4);
    ui_.verify();
    const QStringList requests = nav.take();
    ASSERT_EQ(requests.size(), 2) << "F2 does nothing while Save is off";
    EXPECT_TRUE(requests[0].startsWith(QStringLiteral("frmView(PatientName="))) << requests[0].toStdString();
    EXPECT_TRUE(requests[1].startsWith(QStringLiteral("frmSlashing(IdNum=5001B"))) << requests[1].toStdString();
    w->keyDown(Qt::Key_F3);
    EXPECT_TRUE(w->closeRequested);
    EXPECT_EQ(count(db(), QStringLiteral("SELECT COUNT(*) FROM Medicare.tbMedLogs WHERE remarks = 'Exit Automatic "
                                         "Computation' AND IDNum = '5001B' AND userid = 'E001'")),
              1);
    EXPECT_TRUE(w->queryUnload()) << "no question once saved";
}

CLAIMSDESK_ON_BOTH_ENGINES(OutPatientActions);
