// Opening the in-patient case-rate computation: what the loading shows for
// a claim, by setting and site, and the activation checks that follow.
#include "common/Sites.h"
#include "tests/computation/ComputationFixtures.h"

#include <gtest/gtest.h>

using namespace cd;
using namespace cd::test;
using computation::CaseRateComputation;
using computation::CaseTypeOption;

namespace {

// Opens the in-patient case-rate window on prepared claims and checks the captions, grids, options
// and enabled controls that the loading leaves behind. Each test first writes its rows through the
// fixture's helpers or plain SQL, and sets the site or hospital settings it needs, because a
// window shows only what was in place when open() ran. Most tests stop after the loading. The last
// two go on to Form_Activate(), with the expected messages queued on ui_ before the call and
// verified after it. The test bodies are parameterised, and the macro on the last line supplies
// their parameters.
class CaseRateLoad : public ComputationTest {};

} // namespace

TEST_P(CaseRateLoad, AFreshClaimShowsItsBannerDaysAndCharges)
{
    auto w = open();
    EXPECT_EQ(w->caption, QStringLiteral("Automatic Computation (In-Patient)"));
    EXPECT_EQ(w->lblPatInfo[0], QStringLiteral(" Cruz, Ana Lim"));
    EXPECT_EQ(w->lblPatInfo[1], QStringLiteral(" 03/01/2024"));
    EXPECT_TRUE(w->lblPatInfo[2].startsWith(QStringLiteral(" 3/5/2024")));
    EXPECT_EQ(w->lblPatInfo[3], QStringLiteral(" 1001"));
    EXPECT_EQ(w->lblPatInfo[4], QStringLiteral(" ACC-1"));
    EXPECT_FALSE(w->lblPatInfo[5].isEmpty()) << "the age";
    EXPECT_EQ(w->strHospNum, QStringLiteral("H1"));
    EXPECT_EQ(w->txtDays, QStringLiteral("4"));
    // Column 1 holds plain amounts and ends with their total: 5000 + 3000 + 1500 + 500 = 10000.
    // Column 4 is read for rows 1 to 4 only, so the total row is left out, and its amounts carry
    // thousands separators.
    EXPECT_EQ(column(w->geCompute, 1), (QStringList{"5000.00", "3000.00", "1500.00", "500.00", "10000.00"}));
    EXPECT_EQ(column(w->geCompute, 4, 1, 4), (QStringList{"5,000.00", "3,000.00", "1,500.00", "500.00"}));
    EXPECT_EQ(w->caseType, CaseTypeOption::A);
    EXPECT_EQ(w->cmbType.list, (QStringList{"Employed", "Self Employed", "OWWA", "Indigent"}));
    EXPECT_EQ(w->cmbType.position, 0);
    // No case rate: both rows read NONE, their lists hold the active All
    // Case Rates packages by number, the second only those allowed second.
    EXPECT_EQ(w->rows[0].caption, QStringLiteral("NONE"));
    // A row without a case rate holds the id 1, which is not in its own list. Code that looks the
    // text up in the list must therefore expect to find nothing.
    EXPECT_EQ(w->rows[0].packageId.text, QStringLiteral("1"));
    EXPECT_EQ(w->rows[0].packageId.list, (QStringList{"11", "12", "13", "14", "15", "16", "17"}));
    // Package 13 is missing here, so positions differ between the two rows: 17 stands at index 6
    // in the first list and at index 5 in this one.
    EXPECT_EQ(w->rows[1].packageId.list, (QStringList{"11", "12", "14", "15", "16", "17"}));
    EXPECT_EQ(w->rows[0].amount.list.first(), QStringLiteral("10500"));
    EXPECT_EQ(w->intFirstMultiplier(), 1);
    EXPECT_EQ(w->intSecondMultiplier(), 1);
    // The second row stays closed while the first reads NONE. SavedCaseRatesComeBackPriced finds
    // the same two controls enabled once a first case rate is loaded.
    EXPECT_FALSE(w->enabled(QStringLiteral("cmbpackage(1)")));
    EXPECT_FALSE(w->enabled(QStringLiteral("cmdLookPackage(1)")));
    // Without the review: Slashing, Distribute and Refresh hidden; Save is
    // open on a claim without a saved computation.
    EXPECT_FALSE(w->visible(QStringLiteral("cmdSlashing")));
    EXPECT_FALSE(w->visible(QStringLiteral("chkRecompute")));
    EXPECT_TRUE(w->enabled(QStringLiteral("cmdSave")));
    EXPECT_FALSE(w->visible(QStringLiteral("chkCM")));
    EXPECT_FALSE(w->enabled(QStringLiteral("cmdRecompute"))) << "menu right 211 not held";
    // The two options number their answers in opposite ways: optPTB is 1 for Yes and 0 for No,
    // while optCataract is 0 for Yes and 1 for No. A fresh claim therefore starts as Yes for the
    // first and No for the second.
    EXPECT_EQ(w->optPTB, 1);
    EXPECT_EQ(w->optCataract, 1);
    // Row 0 is the heading, so a claim without saved doctors still has one row below it.
    EXPECT_EQ(w->geDoctor.rows(), 2);
    EXPECT_EQ(w->geDoctor.text(0, 1), QStringLiteral("Doctor's Name "));
    EXPECT_EQ(w->geDoctor.colWidths[0], 1015) << "a fifth of the grid less 75, less 350";
}

TEST_P(CaseRateLoad, DaysAreCalendarDaysUpToFortyFive)
{
    struct Case {
        // A null dcr stands for a patient not yet discharged; the days then run to the server's
        // date.
        const char *id, *adm, *dcr, *days;
    };
    // Only the dates count, not the hours. 1 January to 16 February is 46 days and is cut to 45,
    // while 15 February gives exactly 45. Case 2003 lasts 43 days and 3 hours but crosses 44
    // midnights, so it reads 44. Case 2004 reads 2 when the server's date is 20 March 2024.
    const Case cases[] = {
        {"2001", "2024-01-01 08:00", "2024-02-16 09:00", "45"},
        {"2002", "2024-01-01 08:00", "2024-02-15 23:00", "45"},
        {"2003", "2024-01-01 22:00", "2024-02-14 01:00", "44"},
        {"2004", "2024-03-18 23:30", nullptr, "2"}, // to the server's date
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.id);
        stay(c.id, "H1", c.adm, c.dcr);
        EXPECT_EQ(open(c.id)->txtDays, QString::fromLatin1(c.days));
    }
}

TEST_P(CaseRateLoad, AKeyWithoutAnAdmissionLeavesTheBannerEmpty)
{
    auto w = open("9999");
    EXPECT_EQ(w->lblPatInfo[0], QString());
    EXPECT_EQ(w->lblPatInfo[3], QString());
    EXPECT_EQ(w->strHospNum, QString());
    // The days read 1 even without an admission to count from, so the box is neither empty nor
    // zero.
    EXPECT_EQ(w->txtDays, QStringLiteral("1"));
}

// A saved computation comes back with its case rates, multipliers and
// codes, priced as the lookup prices them.
TEST_P(CaseRateLoad, SavedCaseRatesComeBackPriced)
{
    stay("1002", "H1", "2024-03-01 08:00", "2024-03-05 10:00");
    bill("1002", {5000, 3000, 1500, 500});
    // The flag is set on the package saved as the second case rate, so the Z benefit read further
    // down has to come from row 1.
    db().execute(QStringLiteral("UPDATE Medicare.tbMedPackage SET isZBenefit = 1 WHERE PackageID = '15'"));
    Saved s;
    s.packageId = "13";
    s.secondId = "15";
    s.first = 2;
    s.second = 0; // read as once
    s.caseType = "I";
    s.icd = "A91";
    saved("1002", s);
    auto w = open("1002");
    EXPECT_EQ(w->intFirstMultiplier(), 2);
    EXPECT_EQ(w->intSecondMultiplier(), 1);
    EXPECT_EQ(w->rows[0].caption, QStringLiteral("DENGUE FEVER"));
    EXPECT_EQ(w->rows[0].packageId.text, QStringLiteral("13"));
    // The position is the zero-based place of 13 in the list 11, 12, 13 and so on.
    EXPECT_EQ(w->rows[0].packageId.position, 2);
    EXPECT_EQ(w->rows[0].amount.text, QStringLiteral("14000"));
    EXPECT_EQ(w->rows[0].pf, QStringLiteral("6000"));
    EXPECT_EQ(w->rows[1].caption, QStringLiteral("HEMODIALYSIS"));
    EXPECT_EQ(w->rows[1].amount.text, QStringLiteral("2250")) << "the hospital amount at 100 per cent";
    EXPECT_EQ(w->rows[1].pf, QStringLiteral("350"));
    // The totals add the rows as shown, with the multiplier of 2 not applied again: 14000 + 2250 =
    // 16,250 for the packages, and 6000 + 350 = 6,350 for the fees.
    EXPECT_EQ(w->lblPackageAmount, QStringLiteral("16,250.00"));
    EXPECT_EQ(w->lblPF, QStringLiteral("6,350.00"));
    EXPECT_EQ(w->cmbzbenefit.text, QStringLiteral("1")) << "the second's flag";
    EXPECT_EQ(w->FirstICDRVS(), QStringLiteral("A91")) << "the saved code, so that a save keeps it";
    EXPECT_EQ(w->caseType, CaseTypeOption::B);
    EXPECT_EQ(w->strSavedCaseType, QStringLiteral("I"));
    EXPECT_TRUE(w->enabled(QStringLiteral("cmbpackage(1)")));
    EXPECT_TRUE(w->enabled(QStringLiteral("cmdLookPackage(1)")));
    EXPECT_FALSE(w->enabled(QStringLiteral("cmdSave"))) << "a saved computation opens with Save off";
    EXPECT_TRUE(w->enabled(QStringLiteral("cmdPrint34")));
}

TEST_P(CaseRateLoad, AWithdrawnSavedPackageReadsNone)
{
    stay("1002", "H1", "2024-03-01 08:00", "2024-03-05 10:00");
    Saved s;
    // Package 18 is not among the active packages 11 to 17 that the first list offers, so the
    // saved id has no entry to return to.
    s.packageId = "18";
    saved("1002", s);
    auto w = open("1002");
    EXPECT_EQ(w->rows[0].caption, QStringLiteral("NONE"));
    EXPECT_EQ(w->rows[0].amount.text, QString());
    EXPECT_EQ(w->lblPackageAmount, QStringLiteral("0.00"));
    // With the row back at NONE, printing is closed and slashing is open, although a computation
    // is saved for the claim.
    EXPECT_FALSE(w->enabled(QStringLiteral("cmdPrint34")));
    EXPECT_TRUE(w->enabled(QStringLiteral("cmdSlashing")));
}

TEST_P(CaseRateLoad, ChargesNotFoundLeaveTheGridEmpty)
{
    // The stay is written without a bill() call, so there are no charges to find. The cells must
    // then be blank, not 0.00.
    stay("1003", "H1", "2024-03-01 08:00", "2024-03-05 10:00");
    auto w = open("1003");
    EXPECT_EQ(column(w->geCompute, 1, 1, 4), (QStringList{"", "", "", ""}));
    EXPECT_EQ(column(w->geCompute, 4, 1, 4), (QStringList{"", "", "", ""}));
}

// The loading's rules by setting and site, each from a fresh claim.
TEST_P(CaseRateLoad, SettingsAndSites)
{
    // One row in each table lets the counts below show which of the two an opening clears: form 2
    // clears neither, form 3 only Medic_DumpCompensable, and form 1 both.
    db().execute(QStringLiteral("INSERT INTO Medicare.Medic_DumpCompensable (IDNum, UserID, amount) VALUES ('1001', 'E001', 1)"));
    db().execute(QStringLiteral("INSERT INTO Medicare.Medic_Compensable (IDNum, Code) VALUES ('1001', 'X')"));
    // The table name is put into the text because SQL parameters can stand for values but not for
    // table names.
    const auto rows = [this](const char *table) {
        return count(db(), QStringLiteral("SELECT COUNT(*) FROM Medicare.%1 WHERE IDNum = '1001'").arg(QLatin1String(table)));
    };
    // This is a reference to the shared settings, so each change below reaches the next open(). A
    // window already open has done its loading and is not the one to check.
    HospitalSettings &s = globals().settings;
    s.isAllowSlashing = true;
    s.SlashingForm = QStringLiteral("2");
    auto w = open();
    EXPECT_EQ(rows("Medic_DumpCompensable"), 1) << "form 2 deletes nothing";
    EXPECT_TRUE(w->visible(QStringLiteral("cmdSlashing")));
    EXPECT_TRUE(w->enabled(QStringLiteral("chkRecompute")));
    s.SlashingForm = QStringLiteral("3");
    w = open();
    EXPECT_EQ(rows("Medic_DumpCompensable"), 0);
    EXPECT_EQ(rows("Medic_Compensable"), 1);
    EXPECT_FALSE(w->enabled(QStringLiteral("chkRecompute")));
    s.SlashingForm = QStringLiteral("1");
    // The opening under form 3 removed this row. Without putting it back, the zero below would not
    // show that form 1 deletes from this table too.
    db().execute(QStringLiteral("INSERT INTO Medicare.Medic_DumpCompensable (IDNum, UserID, amount) VALUES ('1001', 'E001', 1)"));
    w = open();
    // Counts cannot be negative, so a sum of zero means that both tables are empty for this claim.
    EXPECT_EQ(rows("Medic_DumpCompensable") + rows("Medic_Compensable"), 0);
    s.isAllowSlashing = false;

    s.isAllowDistributeSlashing = true;
    s.isAllowMaximize = true;
    s.isallowSplitCaserate = true;
    w = open();
    EXPECT_TRUE(w->visible(QStringLiteral("cmdDistribute")));
    EXPECT_FALSE(w->visible(QStringLiteral("cmdTentative")));
    EXPECT_TRUE(w->visible(QStringLiteral("chkMaximize")));
    EXPECT_EQ(w->txtTotalActualPF, QStringLiteral("0.00"));

    // This gives user E001 the menu right whose absence keeps cmdRecompute disabled on a fresh
    // claim. The window has to be opened again to pick it up.
    db().execute(QStringLiteral("INSERT INTO Medicare.tbMedUserSetting (EmployeeID, MenuID, Status) VALUES ('E001', '211', 1)"));
    EXPECT_TRUE(open()->enabled(QStringLiteral("cmdRecompute")));

    site(site::KSV);
    w = open();
    EXPECT_TRUE(w->visible(QStringLiteral("cmdManual")));
    EXPECT_FALSE(w->enabled(QStringLiteral("cmdManual")));
    EXPECT_FALSE(w->enabled(QStringLiteral("cmdSlashing")));
    EXPECT_FALSE(w->enabled(QStringLiteral("cmdPrint34")));
    site(site::ZORB);
    w = open();
    EXPECT_TRUE(w->visible(QStringLiteral("chkCM")) && w->visible(QStringLiteral("Frame5")) && w->visible(QStringLiteral("fraOperation")));
    EXPECT_FALSE(w->visible(QStringLiteral("cmdManual")));
    site(site::VIKO);
    w = open();
    EXPECT_TRUE(w->visible(QStringLiteral("cmdHBPS")));
    EXPECT_TRUE(w->visible(QStringLiteral("Frame6")));
    site(site::FYRN);
    EXPECT_TRUE(open()->visible(QStringLiteral("chkPackage")));
    site(site::WQT);
    w = open();
    EXPECT_EQ(w->caseType, CaseTypeOption::None) << "no case type A at WQT";
    EXPECT_TRUE(w->visible(QStringLiteral("chkPackage")));
}

// The claim form's case type when none is saved; the saved case type,
// credit memo and operation type otherwise.
TEST_P(CaseRateLoad, CaseTypeCreditMemoAndOperation)
{
    // Claim 1001 has no saved computation here, so the letter on the claim form decides instead of
    // the default A.
    db().execute(QStringLiteral("INSERT INTO Medicare.tbMedPatient (IDNum, HospNum, CaseType) VALUES ('1001', 'H1', 'C')"));
    EXPECT_EQ(open()->caseType, CaseTypeOption::C);

    site(site::ZORB);
    stay("1002", "H1", "2024-03-01 08:00", "2024-03-05 10:00");
    bill("1002", {5000, 3000, 1500, 500});
    Saved s;
    s.caseType = "D";
    // A case rate above the charges, so that the recompute leaves the rows.
    s.packageId = "16";
    // The fourth amount is the O.R. one; it is expected back in row 4, column 2 of the grid.
    s.medicare = {0, 0, 0, 320};
    saved("1002", s);
    // The update needs the row that saved() has just written, so it cannot come earlier. The
    // stored 3 is read as Major.
    db().execute(QStringLiteral("UPDATE Medicare.tbMedActual SET OperationType = '3' WHERE IDNum = '1002'"));
    db().execute(QStringLiteral("INSERT INTO Medicare.tbMedCM (IdNum, CMNumber, RoomBoard, Drugs, Others, ORFee) "
                                "VALUES ('1002', 'CM-77', 1000, 500, 0, 250)"));
    auto w = open("1002");
    EXPECT_EQ(w->caseType, CaseTypeOption::D);
    EXPECT_TRUE(w->chkCM) << "ticked without the question";
    EXPECT_EQ(w->txtCM, QStringLiteral("CM-77"));
    // The saved credit memo keeps its amounts: a save writes them again.
    EXPECT_EQ(w->dblRoomBoard, 1000);
    EXPECT_EQ(w->dblDrug, 500);
    EXPECT_EQ(w->dblOthers, 0);
    EXPECT_EQ(w->dblOR, 250);
    EXPECT_EQ(w->operation, computation::OperationOption::Major);
    EXPECT_EQ(w->geCompute.text(4, 2), QStringLiteral("320.00")) << "the saved O.R. amount shown again";

    // With the credit memo gone, the same saved computation must open with the box clear and its
    // frame disabled, which shows that the tick came from the tbMedCM row.
    db().execute(QStringLiteral("DELETE FROM Medicare.tbMedCM"));
    w = open("1002");
    EXPECT_FALSE(w->chkCM);
    EXPECT_FALSE(w->enabled(QStringLiteral("fraCM")));
}

TEST_P(CaseRateLoad, FlagsOfTheSavedComputation)
{
    stay("1002", "H1", "2024-03-01 08:00", "2024-03-05 10:00");
    Saved s;
    s.isPTB = "N";
    s.cataract = true;
    s.maximize = true;
    saved("1002", s);
    auto w = open("1002");
    EXPECT_EQ(w->optPTB, 0);
    EXPECT_TRUE(w->enabled(QStringLiteral("chkPackage")));
    EXPECT_TRUE(w->chkMaximize);
    EXPECT_EQ(w->optCataract, 0);
    // Without a case rate shown, the case rate's rule at the end decides.
    EXPECT_TRUE(w->enabled(QStringLiteral("cmdSlashing")));
    EXPECT_FALSE(w->enabled(QStringLiteral("cmdPrint34")));
    // NULL is not the same as a stored N: N gives option 0, a missing answer gives option 1.
    db().execute(QStringLiteral("UPDATE Medicare.tbMedActual SET isPTB = NULL WHERE IDNum = '1002'"));
    EXPECT_EQ(open("1002")->optPTB, 1) << "no answer saved reads Yes";
}

// Every saved doctor comes into the grid, with its actual fee kept for the
// fee caps, however many there are.
TEST_P(CaseRateLoad, SavedDoctorsFillTheGrid)
{
    for (int i = 1; i <= 34; ++i) {
        const QString code = QStringLiteral("D%1").arg(i);
        // The doctor's place in the grid and the fee come from different tables, so each doctor
        // needs a row in both under the same code.
        db().execute(QStringLiteral("INSERT INTO Medicare.tbMedActualDoctor (IdNum, DoctorID, DocType, OrderNum) "
                                    "VALUES ('1001', ?, 'P', ?)"),
                     {code, i});
        db().execute(QStringLiteral("INSERT INTO Medicare.tbMedDoctors (IDNum, DocCode, DocType, actualPF, MedicarePF) "
                                    "VALUES ('1001', ?, 'P', ?, 0)"),
                     {code, 100.0 * i});
    }
    auto w = open();
    // An assertion stops the test here, since the reads that follow would be out of range in a
    // shorter grid. The 35 rows are the heading and 34 doctors.
    ASSERT_EQ(w->geDoctor.rows(), 35);
    // Sorted as text, D9 would come last. Finding D34 in the last row shows that the order is not
    // that of the codes.
    EXPECT_EQ(w->geDoctor.text(34, 0), QStringLiteral("D34"));
    ASSERT_EQ(w->dblDoctorActualPF.size(), 34u);
    EXPECT_EQ(w->dblDoctorActualPF[0], 100);
    // The fees have no heading entry, so doctor n of the grid has its fee at index n - 1: D34 is
    // at 33 with 100 x 34 = 3400.
    EXPECT_EQ(w->dblDoctorActualPF[33], 3400);
}

// The checks when the window becomes active.
TEST_P(CaseRateLoad, YearlyDaysAtTheLimit)
{
    const int year = db().serverNow().date().year();
    const auto used = [this, year](const char *id, int nights, const char *memberType) {
        // Starting on 2 January of the server's year keeps even the 45-night stay, which ends on
        // 16 February, inside the year being counted.
        const QDateTime from(QDate(year, 1, 2), QTime(8, 0));
        db().execute(QStringLiteral("INSERT INTO Patient_Data.tbPatient (IDNum, HospNum, AdmDate, DcrDate) VALUES (?, 'H1', ?, ?)"),
                     {QString::fromLatin1(id), from, from.addDays(nights)});
        db().execute(QStringLiteral("INSERT INTO Medicare.tbMedPatient (IDNum, HospNum, MemberType) VALUES (?, 'H1', ?)"),
                     {QString::fromLatin1(id), QString::fromLatin1(memberType)});
    };
    used("0901", 44, "1");
    auto w = open();
    ui_.expectMessage(QStringLiteral("Patient's bill was closed last"));
    w->Form_Activate();
    ui_.verify();
    EXPECT_FALSE(w->closeRequested) << "44 days pass";

    // One more day brings member type 1 from 44 to 45, and 0903 brings type 3 to 45 by itself. The
    // two are counted apart, so each reaches the limit and gives its own warning.
    used("0902", 1, "1");
    used("0903", 45, "3");
    w = open();
    ui_.expectMessage(QStringLiteral("45 days in a year for OWWA.\nDo you wish to continue?"), ui::Answer::Yes)
        .withTitle(QStringLiteral("Warning"))
        .withStyle(ui::Buttons::YesNo | ui::Icon::Information);
    ui_.expectMessage(QStringLiteral("45 days in a year for PhilHealth."), ui::Answer::Yes);
    ui_.expectMessage(QStringLiteral("Patient's bill was closed last"));
    w->Form_Activate();
    ui_.verify();
    EXPECT_FALSE(w->closeRequested);
    w->Form_Activate();
    ui_.verify();
    EXPECT_FALSE(w->closeRequested) << "the opening's warnings only once";

    // No closes at once: no further warning, no close question.
    w = open();
    // Only the first question is queued. After No, neither the second warning nor the message
    // about the closed bill may follow.
    ui_.expectMessage(QStringLiteral("for OWWA."), ui::Answer::No);
    w->Form_Activate();
    ui_.verify();
    EXPECT_TRUE(w->closeRequested);
    EXPECT_TRUE(w->blnNoExitPrompt);
    EXPECT_TRUE(w->queryUnload());
}

TEST_P(CaseRateLoad, LateSubmissionByTheBillingDates)
{
    const QDate today = db().serverNow().date();
    const auto discharged = [this](const char *id, const QDate &day) {
        db().execute(QStringLiteral("INSERT INTO Patient_Data.tbPatient (IDNum, HospNum, AdmDate, DcrDate) VALUES (?, 'H1', ?, ?)"),
                     {QString::fromLatin1(id), QDateTime(day.addDays(-3), QTime(8, 0)), QDateTime(day, QTime(9, 0))});
    };
    // The two discharges lie on either side of the limit: 60 days ago is still on time, 61 days
    // ago is late.
    discharged("3001", today.addDays(-60));
    discharged("3002", today.addDays(-61));
    db().execute(QStringLiteral("INSERT INTO Patient_Data.tbPatient (IDNum, HospNum, AdmDate) VALUES ('3003', 'H1', ?)"),
                 {QDateTime(today, QTime(8, 0))});

    auto onTime = open("3001");
    // The box is ticked beforehand so that finding it clear afterwards proves that the activation
    // cleared it.
    onTime->chkLate = true;
    onTime->Form_Activate();
    EXPECT_FALSE(onTime->chkLate) << "closed on the last day of the filing period";

    auto late = open("3002");
    ui_.expectMessage(QStringLiteral("Patient's bill was closed last %1. Please make sure that LATE SUBMISSION option is checked.")
                          .arg(fmt::generalDate(today.addDays(-61))),
                      ui::Answer::OK)
        .withProgramTitle()
        .withStyle(ui::Buttons::OK | ui::Icon::Exclamation);
    late->Form_Activate();
    ui_.verify();
    // The message only asks the clerk to check the option, but the activation has already ticked
    // the box by the time it returns.
    EXPECT_TRUE(late->chkLate);

    EXPECT_TRUE(open("3003")->ComputeOK()) << "still confined: the bill is open";
    auto noRow = open("9999");
    // The value after loading is kept for comparison, so the test does not depend on which state
    // the box starts in.
    const bool asLoaded = noRow->chkLate;
    noRow->Form_Activate();
    EXPECT_EQ(noRow->chkLate, asLoaded) << "no billing row: the box as it was, without a message";

    // A computation already in billing keeps the box as it is, disabled,
    // until a credit memo number is entered.
    db().execute(QStringLiteral("INSERT INTO Medicare.tbMedPatient (IDNum, HospNum, TransDate) VALUES ('3002', 'H1', ?)"),
                 {QDateTime(today, QTime(8, 0))});
    auto billed = open("3002");
    EXPECT_TRUE(billed->blnComputationInBilling);
    EXPECT_FALSE(billed->enabled(QStringLiteral("chkLate")));
    billed->Form_Activate();
    EXPECT_FALSE(billed->chkLate);
    // The number is typed into the open window, and the next activation acts on it: the box is
    // enabled again and the late rule applies as before.
    billed->txtCM = QStringLiteral("CM-1");
    billed->Form_Activate();
    EXPECT_TRUE(billed->chkLate);
    EXPECT_TRUE(billed->enabled(QStringLiteral("chkLate")));
    EXPECT_FALSE(billed->blnLoading);
}

// TEST_P bodies run only for a suite that has been given parameters. A new test added to this
// suite is covered by this line and needs none of its own.
CLAIMSDESK_ON_BOTH_ENGINES(CaseRateLoad);
