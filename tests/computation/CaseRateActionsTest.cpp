// What the in-patient case-rate computation does with the clerk's picks:
// applying a case rate from the lookup and from a row's package list, the
// credit memo, the case types, options and days.
#include "common/Sites.h"
#include "computation/Split.h"
#include "tests/computation/ComputationFixtures.h"

#include <gtest/gtest.h>

using namespace cd;
using namespace cd::test;
using computation::CaseRateComputation;
using computation::CaseTypeOption;
using computation::OperationOption;

namespace {

// The old case types' rates as they are asked for, in order.
class RecordingRates : public computation::BenefitRates {
public:
    QStringList calls;
    void LoadTempAmounts(CaseRateComputation &, bool roomOnly) override
    {
        calls << QStringLiteral("LoadTempAmounts(%1)").arg(roomOnly ? "True" : "False");
    }
    void LoadTempActualAmount(CaseRateComputation &) override { calls << QStringLiteral("LoadTempActualAmount"); }
};

class CaseRateActions : public ComputationTest {
protected:
    // The claim's charges by category, then a fresh window on it.
    std::unique_ptr<CaseRateComputation> window(std::array<double, 4> charges = {5000, 3000, 1500, 500})
    {
        db().execute(QStringLiteral("DELETE FROM Billing.tbBillDailyBill"));
        bill("1001", charges);
        return open();
    }
};

} // namespace

TEST_P(CaseRateActions, ALookupPickIsPricedSplitAndTotalled)
{
    auto w = window();
    w->setFirstProcMultiplier(1);
    w->ComputePackage(0, QStringLiteral("11")); // package 12
    EXPECT_EQ(w->rows[0].packageId.text, QStringLiteral("12"));
    EXPECT_EQ(w->rows[0].package.text, QStringLiteral("URINARY TRACT INFECTION")) << "the list shows the pick";
    EXPECT_EQ(w->rows[0].amount.text, QStringLiteral("5600"));
    EXPECT_EQ(w->lblPackageAmount, QStringLiteral("5,600.00"));
    EXPECT_FALSE(w->enabled(QStringLiteral("fraCompute(0)")));
    // The hospital share split over the charges, the totals agreeing.
    EXPECT_EQ(column(w->geCompute, 2), (QStringList{"2800.00", "1680.00", "840.00", "280.00", "5600.00"}));
    EXPECT_EQ(column(w->geCompute, 4, 1, 4), (QStringList{"5,000.00", "3,000.00", "1,500.00", "500.00"})) << "the Actual column keeps the charges";
    EXPECT_TRUE(w->enabled(QStringLiteral("cmdSave")));
    EXPECT_TRUE(w->enabled(QStringLiteral("cmdPrint34")));
    EXPECT_FALSE(w->enabled(QStringLiteral("cmdSlashing")));
    EXPECT_EQ(w->optCataract, 1);
    EXPECT_TRUE(w->enabled(QStringLiteral("cmbpackage(1)")));

    // A second case rate, twice: priced by its percentages, both shares
    // split, the first's price kept.
    w->setSecondProcMultiplier(2);
    w->ComputePackage(1, QStringLiteral("13")); // package 14: 50 % of 9000, twice
    EXPECT_EQ(w->rows[1].amount.text, QStringLiteral("9000"));
    EXPECT_EQ(w->lblPackageAmount, QStringLiteral("14,600.00"));
    EXPECT_EQ(w->geCompute.text(5, 2), QStringLiteral("10000.00")) << "the share is capped at the charges";
    EXPECT_EQ(w->optCataract, 1) << "a second case rate leaves the cataract option";

    // Package text 0 is package 1: no case rate, the frame back, the second list off.
    w->ComputePackage(0, QStringLiteral("0"));
    EXPECT_EQ(w->rows[0].packageId.text, QStringLiteral("1"));
    EXPECT_TRUE(w->enabled(QStringLiteral("fraCompute(0)")));
    EXPECT_FALSE(w->enabled(QStringLiteral("cmbpackage(1)")));
    EXPECT_EQ(w->picks(), 3);
}

// A package stored with a blank around its ID is the one the lookup's pick
// names: the row's lists show it and it is priced.
TEST_P(CaseRateActions, ALookupPickOfAPackageStoredWithABlank)
{
    db().execute(QStringLiteral("UPDATE Medicare.tbMedPackage SET PackageID = ' 12 ' WHERE PackageID = '12'"));
    auto w = window();
    w->ComputePackage(0, QStringLiteral("11"));
    EXPECT_EQ(w->rows[0].packageId.text, QStringLiteral(" 12 ")) << "as the list holds it";
    EXPECT_EQ(w->rows[0].package.text, QStringLiteral("URINARY TRACT INFECTION"));
    EXPECT_EQ(w->rows[0].amount.text, QStringLiteral("5600"));
    EXPECT_EQ(w->geCompute.text(5, 2), QStringLiteral("5600.00"));
    EXPECT_FALSE(w->enabled(QStringLiteral("fraCompute(0)")));

    // The row of no package stored so too: picked, it applies none.
    db().execute(QStringLiteral("INSERT INTO Medicare.tbMedPackage (PackageID, Package, Amount, PF, Status, isACR, "
                                "isAllowSecondCR, IsAllowSlashing, isZBenefit) VALUES ('1 ', 'NO PACKAGE', 0, 0, 1, 1, 0, 0, 0)"));
    w = window();
    w->ComputePackage(0, QStringLiteral("11"));
    w->ComputePackage(0, QStringLiteral("0"));
    EXPECT_EQ(w->rows[0].package.text, QStringLiteral("NO PACKAGE"));
    EXPECT_FALSE(w->rows[0].applied());
    EXPECT_TRUE(w->enabled(QStringLiteral("fraCompute(0)")));
    EXPECT_FALSE(w->enabled(QStringLiteral("cmbpackage(1)")));

    // Picked from the row's list likewise: no case rate is priced, and the
    // covers of the case rates' cells come off.
    w->ComputePackage(0, QStringLiteral("11"));
    w->cmbpackage_Click(0, static_cast<int>(w->rows[0].packageId.list.indexOf(QStringLiteral("1 "))));
    EXPECT_EQ(w->rows[0].caption, QStringLiteral("NONE"));
    EXPECT_EQ(w->rows[0].amount.text, QStringLiteral("0"));
    EXPECT_TRUE(w->enabled(QStringLiteral("fraCompute(0)")));
    w->cmbpackage_Click(1, -1);
    EXPECT_FALSE(w->masksShown);
}

TEST_P(CaseRateActions, TheSeventhPackageIsACataract)
{
    auto w = window();
    w->ComputePackage(0, QStringLiteral("16"));
    EXPECT_EQ(w->rows[0].packageId.position, 6);
    EXPECT_EQ(w->optCataract, 0);
    w->ComputePackage(0, QStringLiteral("15"));
    EXPECT_EQ(w->optCataract, 1);
}

// Case rates split only for admissions after the benefits implementation
// date; the buttons follow the site at every date.
TEST_P(CaseRateActions, ImplementationDateAndSites)
{
    globals().settings.BenefitsImplementationDate = QDateTime(QDate(2024, 3, 1), QTime(0, 0));
    auto w = window();
    w->ComputePackage(0, QStringLiteral("11"));
    EXPECT_EQ(w->rows[0].amount.text, QStringLiteral("5600"));
    EXPECT_EQ(w->geCompute.text(2, 2), QString()) << "an admission on the date is not split";
    EXPECT_TRUE(w->enabled(QStringLiteral("fraCompute(0)")));
    EXPECT_TRUE(w->enabled(QStringLiteral("cmdSave")));
    globals().settings.BenefitsImplementationDate = QDateTime(QDate(2019, 1, 1), QTime(0, 0));

    site(site::ZORB);
    w = window();
    w->enable(QStringLiteral("cmdSave"), false);
    w->enable(QStringLiteral("cmdSlashing"));
    w->ComputePackage(1, QStringLiteral("11"));
    EXPECT_FALSE(w->enabled(QStringLiteral("cmdSave"))) << "ZORB keeps its buttons";
    EXPECT_TRUE(w->enabled(QStringLiteral("cmdSlashing")));

    // KSV clears the insurer column instead of splitting, and allocates by hand.
    site(site::KSV);
    w = window();
    w->ComputePackage(0, QStringLiteral("11"));
    // The recompute then puts the case rate's total on the drugs up to
    // their charge, and the rest on the rows in their order.
    EXPECT_EQ(column(w->geCompute, 2), (QStringList{"2600.00", "3000.00", "0.00", "0.00", "5600.00"}));
    EXPECT_EQ(column(w->geCompute, 3, 1, 4), (QStringList{"2400.00", "0.00", "1500.00", "500.00"}));
    EXPECT_TRUE(w->enabled(QStringLiteral("cmdManual")));
    EXPECT_FALSE(w->enabled(QStringLiteral("cmdSave")));
    EXPECT_FALSE(w->enabled(QStringLiteral("cmdPrint34")));
}

// At QJ the server's category amounts stand, each within its row's charge:
// room and board takes its 5,000.00 of the 5,600.00, the drugs (the top-up
// row) the rest.
TEST_P(CaseRateActions, AtQJTheServersCategoryAmountsStand)
{
    site(site::QJ);
    auto w = window();
    w->ComputePackage(0, QStringLiteral("11"));
    EXPECT_EQ(column(w->geCompute, 2), (QStringList{"5000.00", "600.00", "0.00", "0.00", "5600.00"}));
    EXPECT_EQ(column(w->geCompute, 4, 1, 4), (QStringList{"5,000.00", "3,000.00", "1,500.00", "500.00"})) << "the Actual column keeps the charges";
    EXPECT_EQ(column(w->geCompute, 3, 1, 4), (QStringList{"0.00", "2400.00", "1500.00", "500.00"}));
    // Nothing charged: nothing to divide, and no share.
    auto none = window({0, 0, 0, 0});
    db().execute(QStringLiteral("DELETE FROM Billing.tbBillDailyBill"));
    for (int r = 1; r <= 4; ++r)
        none->geCompute.setText(r, 1, QStringLiteral("0.00"));
    none->ComputePackage(0, QStringLiteral("11"));
    EXPECT_EQ(column(none->geCompute, 2), (QStringList{"0.00", "0.00", "0.00", "0.00", "0.00"}));
}

TEST_P(CaseRateActions, ChargesThatAreNoNumbersStopThePick)
{
    stay("1003", "H1", "2024-03-01 08:00", "2024-03-05 10:00");
    auto w = open("1003");
    w->enable(QStringLiteral("cmdSave"), false);
    EXPECT_THROW(w->ComputePackage(0, QStringLiteral("11")), computation::SplitError);
    EXPECT_EQ(w->rows[0].amount.text, QStringLiteral("5600")) << "what was done before stays";
    EXPECT_FALSE(w->enabled(QStringLiteral("cmdSave")));
}

// A pick from a row's list sets the row for that package as a saved one is
// shown: its price once, its fee and name; the code of the package before goes.
TEST_P(CaseRateActions, APackageListPickSetsTheRowForThatPackage)
{
    db().execute(QStringLiteral("INSERT INTO Medicare.tbMedPackage (PackageID, Package, Amount, PF, Status, isACR, "
                                "isAllowSecondCR, IsAllowSlashing, isZBenefit) VALUES ('1', 'NO PACKAGE', 0, 0, 1, 1, 0, 0, 0)"));
    db().execute(QStringLiteral("UPDATE Medicare.tbMedPackage SET IsAllowSlashing = 1 WHERE PackageID = '14'"));
    auto w = window();
    w->setFirstProcMultiplier(3);
    w->ComputePackage(0, QStringLiteral("12"));
    w->setFirstICDRVS(QStringLiteral("A91"));
    w->cmbpackage_Click(0, w->rows[0].packageId.list.indexOf(QStringLiteral("14")));
    EXPECT_EQ(w->rows[0].packageId.text, QStringLiteral("14"));
    EXPECT_EQ(w->rows[0].amount.text, QStringLiteral("6300"));
    EXPECT_EQ(w->rows[0].pf, QStringLiteral("2700"));
    EXPECT_EQ(w->rows[0].caption, QStringLiteral("ASTHMA"));
    EXPECT_EQ(w->intFirstMultiplier(), 1);
    EXPECT_EQ(w->FirstICDRVS(), QString());
    EXPECT_EQ(w->lblPackageAmount, QStringLiteral("6,300.00"));
    EXPECT_EQ(w->geCompute.text(5, 2), QStringLiteral("6300.00")) << "split and recomputed with the package's price";
    // Its slashing flag asks for the review first.
    EXPECT_TRUE(w->enabled(QStringLiteral("cmdSlashing")));
    EXPECT_FALSE(w->enabled(QStringLiteral("cmdSave")));

    // The second row by its percentages.
    w->cmbpackage_Click(1, w->rows[1].packageId.list.indexOf(QStringLiteral("15")));
    EXPECT_EQ(w->rows[1].amount.text, QStringLiteral("2250"));
    EXPECT_EQ(w->rows[1].pf, QStringLiteral("350"));
    EXPECT_TRUE(w->masksShown);
    EXPECT_EQ(w->geCompute.row, 4) << "laying the covers leaves the O.R. row current";

    // The cataract package decides the buttons after the slashing flag.
    w->cmbpackage_Click(0, 6);
    EXPECT_EQ(w->optCataract, 0);
    EXPECT_TRUE(w->enabled(QStringLiteral("cmdSave")));
    EXPECT_FALSE(w->enabled(QStringLiteral("cmdSlashing")));

    // No package: nothing priced, the saved amounts back, the case types back.
    w->cmbpackage_Click(0, w->rows[0].packageId.list.indexOf(QStringLiteral("1")));
    EXPECT_EQ(w->rows[0].amount.text, QStringLiteral("0"));
    EXPECT_EQ(w->rows[0].pf, QStringLiteral("0"));
    EXPECT_EQ(w->rows[0].caption, QStringLiteral("NONE"));
    EXPECT_TRUE(w->enabled(QStringLiteral("fraCompute(0)")));
    EXPECT_FALSE(w->enabled(QStringLiteral("cmbpackage(1)")));
    EXPECT_EQ(w->optCataract, 1);
    w->cmbpackage_Click(1, -1);
    EXPECT_FALSE(w->masksShown);
}

TEST_P(CaseRateActions, TheCodeOfACaseRateStaysWhenTheLookupPicksNothing)
{
    auto w = window();
    w->setFirstICDRVS(QStringLiteral("J18.9"));
    w->lookupClosed(0, false, QString());
    EXPECT_EQ(w->FirstICDRVS(), QStringLiteral("J18.9"));
    w->lookupClosed(0, true, QStringLiteral("N39.0"));
    EXPECT_EQ(w->FirstICDRVS(), QStringLiteral("N39.0"));
    w->lookupClosed(1, true, QString());
    EXPECT_EQ(w->SecondICDRVS(), QString()) << "a pick by package name has no code";
}

TEST_P(CaseRateActions, CreditMemo)
{
    auto w = window();
    w->ComputePackage(0, QStringLiteral("11"));
    w->geDoctor.setText(1, 0, QStringLiteral("D1"));
    w->geDoctor.setText(1, 3, QStringLiteral("700"));
    w->blnLoading = false;

    ui_.expectMessage(QStringLiteral("Are you sure to issue CREDIT MEMO for this patient?"), ui::Answer::No)
        .withTitle(QStringLiteral("MESSAGE"))
        .withStyle(ui::Buttons::YesNo | ui::Icon::Question);
    w->setCheck(w->chkCM, true);
    ui_.verify();
    EXPECT_FALSE(w->chkCM);
    EXPECT_FALSE(w->enabled(QStringLiteral("fraCM")));
    EXPECT_EQ(w->geCompute.text(1, 2), QStringLiteral("2800.00"));

    ui_.expectMessage(QStringLiteral("CREDIT MEMO"), ui::Answer::Yes);
    w->setCheck(w->chkCM, true);
    ui_.verify();
    EXPECT_EQ(w->dblRoomBoard, 2800);
    EXPECT_EQ(w->dblDrug, 1680);
    EXPECT_EQ(w->dblOthers, 840);
    EXPECT_EQ(w->dblOR, 280);
    EXPECT_EQ(column(w->geCompute, 2), (QStringList{"0.00", "0.00", "0.00", "0.00", "0.00"}));
    EXPECT_EQ(column(w->geCompute, 3), (QStringList{"5000.00", "3000.00", "1500.00", "500.00", "10000.00"}));
    EXPECT_EQ(w->geDoctor.text(1, 3), QString());
    EXPECT_TRUE(w->enabled(QStringLiteral("fraCM")));
    EXPECT_TRUE(w->focusCreditMemo);

    w->txtCM = QStringLiteral("CM-1");
    w->setCheck(w->chkCM, false);
    EXPECT_EQ(w->dblRoomBoard + w->dblDrug + w->dblOthers + w->dblOR, 0);
    EXPECT_EQ(w->txtCM, QString());
    EXPECT_EQ(w->geCompute.text(5, 2), QStringLiteral("0.00")) << "unticking leaves the grid";
}

TEST_P(CaseRateActions, ResetAndCoversOfTheInsurerColumn)
{
    auto w = window();
    w->ComputePackage(0, QStringLiteral("11"));
    w->ResetPHICColumn();
    // The recompute puts the case rate's total back, on the drugs up to
    // their charge and the rest on the first row; the Actual column keeps
    // the charges.
    EXPECT_EQ(column(w->geCompute, 2, 1, 4), (QStringList{"2600.00", "3000.00", "0.00", "0.00"}));
    EXPECT_EQ(column(w->geCompute, 4, 1, 4), (QStringList{"5,000.00", "3,000.00", "1,500.00", "500.00"}));
    EXPECT_EQ(column(w->geCompute, 3), (QStringList{"2400.00", "0.00", "1500.00", "500.00", "4400.00"}));
    w->ShowHidePackage();
    EXPECT_TRUE(w->masksShown);
    EXPECT_TRUE(w->visible(QStringLiteral("txtHidePackage")));
    EXPECT_EQ(w->geCompute.col, 2);
}

// The old case types: fresh from the rates, or the saved amounts, asking
// before a saved computation is computed under another type.
TEST_P(CaseRateActions, CaseTypeFreshSavedSameAndSavedOther)
{
    RecordingRates rates;
    auto fresh = window();
    fresh->setRates(&rates);
    fresh->geCompute.setText(1, 2, QStringLiteral("1200"));
    fresh->selectCaseType(CaseTypeOption::B);
    EXPECT_EQ(rates.calls, QStringList{"LoadTempAmounts(False)"});
    // Without a case rate the recompute that follows leaves no share.
    EXPECT_EQ(fresh->geCompute.text(1, 2), QStringLiteral("0.00"));
    EXPECT_EQ(fresh->geCompute.text(1, 3), QStringLiteral("5000.00")) << "Patient is Actual HB less Medicare";
    EXPECT_EQ(fresh->geCompute.text(5, 1), QStringLiteral("10000.00"));
    EXPECT_FALSE(fresh->blnCaseTypeDone);
    fresh->selectCataract(0);
    fresh->enable(QStringLiteral("cmdSave"), false);
    fresh->selectCaseType(CaseTypeOption::C);
    EXPECT_TRUE(fresh->enabled(QStringLiteral("cmdSave"))) << "a cataract claim needs no review";
    EXPECT_TRUE(fresh->enabled(QStringLiteral("cmdSlashing"))) << "a case type enables Slashing";

    stay("1002", "H1", "2024-03-01 08:00", "2024-03-05 10:00");
    bill("1002", {5000, 3000, 1500, 500});
    Saved s;
    s.caseType = "I";
    saved("1002", s);
    auto w = open("1002");
    w->setRates(&rates);
    EXPECT_EQ(w->caseType, CaseTypeOption::B);
    EXPECT_TRUE(w->blnCaseTypeDone);
    EXPECT_TRUE(w->blnTempActualLoaded) << "the saved amounts were loaded";
    rates.calls.clear();
    // The first change after the saved amounts keeps them without a question.
    w->selectCaseType(CaseTypeOption::C);
    EXPECT_EQ(rates.calls, QStringList{"LoadTempActualAmount"});
    EXPECT_FALSE(w->blnTempActualLoaded);
    ui_.expectMessage(QStringLiteral("Do you want to compute under Super Catastrophic Case"), ui::Answer::No)
        .withTitle(QStringLiteral("REMARKS"))
        .withStyle(ui::Buttons::YesNo);
    w->selectCaseType(CaseTypeOption::D);
    ui_.verify();
    EXPECT_EQ(rates.calls.last(), QStringLiteral("LoadTempActualAmount")) << "No keeps the saved amounts";
    w->selectCaseType(CaseTypeOption::B);
    EXPECT_EQ(rates.calls.last(), QStringLiteral("LoadTempActualAmount")) << "the saved type: no question";
    w->blnTempActualLoaded = false;
    ui_.expectMessage(QStringLiteral("Do you want to compute under Super Catastrophic Case"), ui::Answer::Yes);
    w->selectCaseType(CaseTypeOption::D);
    ui_.verify();
    EXPECT_EQ(rates.calls.last(), QStringLiteral("LoadTempAmounts(False)"));
    EXPECT_EQ(w->GetCase(), QStringLiteral("D"));
}

TEST_P(CaseRateActions, DaysOperationProcessingAndHospClaim)
{
    RecordingRates rates;
    auto w = window({5000, 3000, 1500, 1300});
    w->setRates(&rates);
    w->setDays(QStringLiteral("7"));
    EXPECT_EQ(rates.calls, QStringList{"LoadTempAmounts(True)"}) << "days change only room and board";
    w->UpDown_UpClick();
    EXPECT_EQ(w->txtDays, QStringLiteral("8"));
    w->setDays(QStringLiteral("1"));
    w->UpDown_DownClick();
    EXPECT_EQ(w->txtDays, QStringLiteral("1"));
    EXPECT_EQ(CaseRateComputation::txtDays_KeyPress('a'), 0);
    EXPECT_EQ(CaseRateComputation::txtDays_KeyPress('7'), '7');
    EXPECT_EQ(CaseRateComputation::txtDays_KeyPress(8), 8);

    // A case rate above the charges, so that the recompute leaves the rows.
    w->ComputePackage(0, QStringLiteral("16"));
    w->selectOperation(OperationOption::Minor);
    EXPECT_EQ(w->geCompute.text(4, 2), QStringLiteral("1200.00")) << "the benefit";
    w->selectOperation(OperationOption::Medium);
    EXPECT_EQ(w->geCompute.text(4, 2), QStringLiteral("1300.00")) << "never above the O.R. charge";
    EXPECT_EQ(w->geCompute.text(4, 3), QStringLiteral("0.00"));
    auto noOR = window({5000, 3000, 1500, 0});
    noOR->geCompute.setText(4, 1, QStringLiteral("0.00"));
    noOR->selectOperation(OperationOption::Major);
    EXPECT_EQ(noOR->geCompute.text(4, 2), QString());

    // "For Processing only" is a choice: the Actual column keeps the
    // compensable charges, no share.
    const QStringList charges = column(w->geCompute, 4, 1, 4);
    w->geCompute.setText(2, 2, QStringLiteral("900.00"));
    w->selectProcessing(0);
    EXPECT_EQ(w->processing, 0);
    EXPECT_EQ(column(w->geCompute, 4, 1, 4), charges);

    w->selectPTB(0);
    EXPECT_TRUE(w->enabled(QStringLiteral("chkPackage")));
    w->selectPTB(1);
    EXPECT_FALSE(w->enabled(QStringLiteral("chkPackage")));

    // The membership type: a change applies the case type.
    rates.calls.clear();
    w->setMemberType(2);
    EXPECT_EQ(rates.calls, QStringList{"LoadTempAmounts(False)"});
}

CLAIMSDESK_ON_BOTH_ENGINES(CaseRateActions);
