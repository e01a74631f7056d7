// Opening the out-patient case-rate computation: what the loading shows for
// a visit, by setting and site, the checks each activation runs, and the
// layout from the patient's other confinements.
#include "common/Sites.h"
#include "tests/computation/ComputationFixtures.h"

#include <gtest/gtest.h>

using namespace cd;
using namespace cd::test;
using computation::CaseRateComputation;
using computation::CaseTypeOption;

namespace {

// Drives the computation window the way a user's session would: rows go into the test database, a
// window is opened on a visit key, and activation, resize or a button then works on what the
// opening loaded. The fixture's helpers write the claims and stays that the limits and layouts are
// judged by. Rows and settings must be in place before the window is opened, because the opening
// reads the claim. Several tests loop over a table of cases on one database, so each round first
// removes what the last one wrote. Message expectations are queued before the activation and
// verified after it.
class OutPatientLoad : public ComputationTest {
protected:
    // A claim of the patient's visit, computed with its drugs paid.
    void computed(const char *id, double drugs = 500)
    {
        // The drug amount is the only charge that can differ from zero, so passing 0 gives a claim
        // that exists but has nothing paid. The year and 90-day test relies on this for its visit
        // that must not count.
        db().execute(QStringLiteral("INSERT INTO Medicare.tbMedActual (IDNum, CaseType, MedRoomBoard, MedDrug, MedOthers, "
                                    "MedOR) VALUES (?, 'O', 0, ?, 0, 0)"),
                     {QString::fromLatin1(id), drugs});
        // The member row goes in beside the amounts under the same IDNum. A second call for one
        // visit would add both rows again, so call it once for each visit unless the tables were
        // emptied between.
        db().execute(QStringLiteral("INSERT INTO Medicare.tbMedPatient (IDNum, HospNum, MemberType) VALUES (?, 'H1', '1')"),
                     {QString::fromLatin1(id)});
    }
    void paidVisit(const char *id, const char *on, double drugs = 500)
    {
        // Admission and discharge get the same moment, so the visit has no length and its distance
        // from another visit depends on one date alone.
        visitStay(id, "H1", on, on);
        computed(id, drugs);
    }
    // The patient's claims of the server's year: PhilHealth or OWWA nights.
    void used(const char *id, int nights, const char *memberType)
    {
        // The stay starts on 2 January of the server's current year, so the yearly count finds it
        // whenever the test runs. With 90 nights it ends around the start of April, well inside
        // the same year.
        const QDateTime from(QDate(db().serverNow().date().year(), 1, 2), QTime(8, 0));
        db().execute(QStringLiteral("INSERT INTO Patient_Data.tbPatient (IDNum, HospNum, AdmDate, DcrDate) VALUES (?, 'H1', ?, ?)"),
                     {QString::fromLatin1(id), from, from.addDays(nights)});
        // The member type decides which yearly count the nights fall under: the limits test passes
        // '1' for PhilHealth and '3' for OWWA.
        db().execute(QStringLiteral("INSERT INTO Medicare.tbMedPatient (IDNum, HospNum, MemberType) VALUES (?, 'H1', ?)"),
                     {QString::fromLatin1(id), QString::fromLatin1(memberType)});
    }
};

} // namespace

TEST_P(OutPatientLoad, AFreshVisitShowsItsBannerChargesAndGrid)
{
    // Splitting is allowed here on purpose: the second package box is still expected to be
    // disabled further down, so the setting alone does not open it while the first row reads NONE.
    globals().settings.isallowSplitCaserate = true;
    auto w = openVisit();
    EXPECT_EQ(w->caption, QStringLiteral("Automatic Computation (Out-Patient)"));
    // Name, account, visit number, registration date, age.
    EXPECT_EQ(w->lblPatInfo[0], QStringLiteral(" Cruz, Ana Lim"));
    EXPECT_EQ(w->lblPatInfo[1], QStringLiteral("ACC-9"));
    EXPECT_EQ(w->lblPatInfo[2], QStringLiteral("5001B"));
    EXPECT_EQ(w->lblPatInfo[3], QStringLiteral("03/12/2024"));
    EXPECT_FALSE(w->lblPatInfo[4].isEmpty()) << "the age";
    EXPECT_EQ(w->bannerKey(), QStringLiteral("5001B"));
    EXPECT_EQ(w->strHospNum, QStringLiteral("H1"));
    ASSERT_TRUE(w->visit().has_value());
    EXPECT_FALSE(w->admission().has_value());

    // No Room and Board row, no Refund column.
    EXPECT_EQ(w->geCompute.rows(), 5);
    EXPECT_EQ(w->geCompute.cols(), 5);
    EXPECT_EQ(column(w->geCompute, 0, 0, 4), (QStringList{"Category ", "Drugs", "Xray/Lab/Others", "O.R.", "TOTAL:"}));
    EXPECT_EQ(w->geCompute.text(0, 4), QStringLiteral("Actual"));
    EXPECT_TRUE(w->geCompute.isRowLocked(4));
    EXPECT_EQ(w->geCompute.colMaxLength.size(), 5u) << "at most 12 characters in columns 2 to 4";
    // The total row is the sum of the three charges: 3000 + 1500 + 500 = 5000. Column 1 holds
    // plain numbers while column 4 shows the same charges with thousands separators, so the two
    // are compared as different texts.
    EXPECT_EQ(column(w->geCompute, 1, 1, 4), (QStringList{"3000.00", "1500.00", "500.00", "5000.00"}));
    EXPECT_EQ(column(w->geCompute, 4, 1, 3), (QStringList{"3,000.00", "1,500.00", "500.00"}));
    EXPECT_EQ(column(w->geCompute, 3, 1, 3), (QStringList{"3000.00", "1500.00", "500.00"})) << "the patient pays all";

    // With no saved claim the case type falls back to A and both multipliers to 1. The saved case
    // rate test further down expects B for a claim stored with type I.
    EXPECT_EQ(w->caseType, CaseTypeOption::A);
    EXPECT_EQ(w->cmbType.position, 0);
    EXPECT_EQ(w->rows[0].caption, QStringLiteral("NONE"));
    EXPECT_EQ(w->rows[0].packageId.list, (QStringList{"11", "12", "13", "14", "15", "16", "17"}));
    EXPECT_EQ(w->intFirstMultiplier(), 1);
    EXPECT_EQ(w->intSecondMultiplier(), 1);
    EXPECT_FALSE(w->enabled(QStringLiteral("cmbpackage(1)")));
    EXPECT_EQ(w->geDoctor.cols(), 5);
    EXPECT_EQ(w->geDoctor.rows(), 2);
    EXPECT_EQ(w->txtTotalActualPF, QStringLiteral("0"));
    EXPECT_EQ(w->optPTB, 1);
    EXPECT_EQ(w->optCataract, 1);
    EXPECT_EQ(w->optCataractSecond, -1);
    // Outside ZORB, VIKO and KSV: no credit memo, processing, HBPS or manual allocation.
    for (const char *hidden : {"chkCM", "fraCM", "Frame6", "Frame8", "cmdHBPS", "Frame7", "cmdManual"})
        EXPECT_FALSE(w->visible(QString::fromLatin1(hidden))) << hidden;
    EXPECT_FALSE(w->enabled(QStringLiteral("chkPTB")));
    EXPECT_FALSE(w->enabled(QStringLiteral("cmdSave")));
}

// An unknown key must still give a usable window: the identity fields and charge cells stay empty,
// yet the totals are calculated and show 0.00 instead of blank.
TEST_P(OutPatientLoad, AVisitNotFoundLeavesTheBannerEmpty)
{
    auto w = openVisit("9999B");
    EXPECT_EQ(w->lblPatInfo[0], QString());
    EXPECT_EQ(w->bannerKey(), QString());
    EXPECT_EQ(w->strHospNum, QString());
    EXPECT_EQ(column(w->geCompute, 1, 1, 3), (QStringList{"", "", ""}));
    EXPECT_EQ(w->geCompute.text(4, 2), QStringLiteral("0.00")) << "the grid's totals all the same";
}

// Save is off when the opening ends, whatever the settings, site and claim.
TEST_P(OutPatientLoad, SaveIsOffAfterEveryOpening)
{
    struct Case {
        const char *what;
        // Each case carries its own preparation as a function, so it runs inside the loop after
        // the reset and not while the table is being built.
        std::function<void()> setUp;
    };
    HospitalSettings &s = globals().settings;
    const Case cases[] = {
        {"a fresh visit", [] {}},
        {"reviewed with the review's rows",
         [this, &s] {
             s.isAllowSlashing = true;
             s.SlashingForm = QStringLiteral("2");
             db().execute(QStringLiteral("INSERT INTO Medicare.Medic_DumpCompensable (IDNum, UserID, amount) "
                                         "VALUES ('5001B', 'E001', 1)"));
         }},
        {"a saved cataract computation",
         [this] {
             Saved row;
             row.cataract = true;
             saved("5001B", row);
         }},
        {"a saved case rate", [this] {
             Saved row;
             row.packageId = "15";
             saved("5001B", row);
         }},
        {"a saved case rate at KSV", [this] {
             Saved row;
             row.packageId = "15";
             saved("5001B", row);
             site(site::KSV);
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // The reset has to come before the case's own preparation. Otherwise a saved claim, a
        // review row or the slashing setting from the previous case would still be there and the
        // case would no longer test what its label says.
        db().execute(QStringLiteral("DELETE FROM Medicare.tbMedActual"));
        db().execute(QStringLiteral("DELETE FROM Medicare.Medic_DumpCompensable"));
        s.isAllowSlashing = false;
        site("DEMO");
        c.setUp();
        EXPECT_FALSE(openVisit()->enabled(QStringLiteral("cmdSave")));
    }
}

// The review's rows open Part 3 and 4 and Distribute (also at TXAV), and a
// saved Hosp Claim answer the PTB box.
TEST_P(OutPatientLoad, ReviewButtonsAndThePTBBox)
{
    HospitalSettings &s = globals().settings;
    // The review needs the setting, the form number and a work row together. The row is stored
    // under E001, the user whose rows the review accepts; rows of E002 are shown not to count in a
    // later test.
    s.isAllowSlashing = true;
    s.SlashingForm = QStringLiteral("2");
    site(site::TXAV);
    db().execute(QStringLiteral("INSERT INTO Medicare.Medic_DumpCompensable (IDNum, UserID, amount) VALUES ('5001B', 'E001', 1)"));
    auto w = openVisit();
    EXPECT_TRUE(w->enabled(QStringLiteral("cmdDistribute")));
    EXPECT_FALSE(w->enabled(QStringLiteral("chkPTB"))) << "no saved computation";
    Saved row;
    row.isPTB = "N";
    saved("5001B", row);
    // The window is opened a second time because the saved answer is read during the opening. The
    // stored N then turns optPTB to 0, where a fresh visit has 1, and the box becomes available.
    w = openVisit();
    EXPECT_TRUE(w->enabled(QStringLiteral("chkPTB")));
    EXPECT_EQ(w->optPTB, 0);
}

TEST_P(OutPatientLoad, SavedCaseRatesComeBackWithMultipliersAndPercentages)
{
    // Package 15 is marked as a Z benefit and then saved as the second case rate, which is what
    // puts 1 into cmbzbenefit. The other tests leave this mark alone.
    db().execute(QStringLiteral("UPDATE Medicare.tbMedPackage SET isZBenefit = 1 WHERE PackageID = '15'"));
    Saved s;
    s.packageId = "13";
    s.secondId = "15";
    s.first = 2;
    s.second = 3;
    s.caseType = "I";
    s.icd = "A91";
    saved("5001B", s);
    auto w = openVisit();
    EXPECT_EQ(w->intFirstMultiplier(), 2);
    EXPECT_EQ(w->intSecondMultiplier(), 3);
    EXPECT_EQ(w->rows[0].caption, QStringLiteral("DENGUE FEVER"));
    // The amounts shown already include the multipliers: 14000 is 7000 taken twice, and the second
    // row's 6750 is 2250 taken three times. The labels add both rows: 14000 + 6750 = 20,750.00 for
    // the hospital and 6000 + 1050 = 7,050.00 for the professional fee.
    EXPECT_EQ(w->rows[0].amount.text, QStringLiteral("14000"));
    EXPECT_EQ(w->rows[0].pf, QStringLiteral("6000"));
    EXPECT_EQ(w->rows[1].amount.text, QStringLiteral("6750")) << "the hospital amount at 100 per cent, thrice";
    EXPECT_EQ(w->rows[1].pf, QStringLiteral("1050"));
    EXPECT_EQ(w->lblPackageAmount, QStringLiteral("20,750.00"));
    EXPECT_EQ(w->lblPF, QStringLiteral("7,050.00"));
    EXPECT_EQ(w->cmbzbenefit.text, QStringLiteral("1"));
    EXPECT_EQ(w->FirstICDRVS(), QStringLiteral("A91"));
    EXPECT_EQ(w->strSavedCaseType, QStringLiteral("I"));
    EXPECT_EQ(w->caseType, CaseTypeOption::B);
    EXPECT_TRUE(w->enabled(QStringLiteral("cmbpackage(1)")));
    EXPECT_TRUE(w->enabled(QStringLiteral("cmdLookPackage(1)")));
    EXPECT_TRUE(w->enabled(QStringLiteral("cmdPrint34")));
    EXPECT_FALSE(w->enabled(QStringLiteral("cmdSlashing")));

    // Every opening starts from the claim: a visit without a computation row
    // keeps multipliers of 1 and no code, whatever the last opening held.
    visitStay("5002B", "H1", "2024-03-13 09:00", "2024-03-13 10:00");
    auto next = openVisit("5002B");
    EXPECT_EQ(next->intFirstMultiplier(), 1);
    EXPECT_EQ(next->intSecondMultiplier(), 1);
    EXPECT_EQ(next->FirstICDRVS(), QString());
}

// The yearly days at each activation: OWWA's 45, PhilHealth's 45, or 90 for
// a hemodialysis patient; No closes the window at once.
TEST_P(OutPatientLoad, YearlyDaysAtTheirLimits)
{
    struct Case {
        const char *what;
        int philHealth, owwa;
        bool hemodialysis;
        QStringList warnings;
    };
    // Each limit is tried one day below and exactly on it, because the warning starts at the limit
    // itself: 44 days pass and 45 warn. The last row shows that hemodialysis raises only the
    // PhilHealth limit, as 45 OWWA days still warn.
    const Case cases[] = {
        {"44 PhilHealth days", 44, 0, false, {}},
        {"45 PhilHealth days", 45, 0, false, {"maximum of 45 days in a year for PhilHealth."}},
        {"44 OWWA days", 0, 44, false, {}},
        {"45 OWWA days", 0, 45, false, {"maximum of 45 days in a year for OWWA."}},
        {"a hemodialysis patient's 89 days", 89, 0, true, {}},
        {"a hemodialysis patient's 90 days", 90, 0, true, {"maximum of 90 days in a year for PhilHealth."}},
        {"a hemodialysis patient's 45 OWWA days", 0, 45, true, {"maximum of 45 days in a year for OWWA."}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // The stays are removed by their two IDs while the member table is emptied whole. Nights
        // left from an earlier round would be added to this one and push it over the limit.
        db().execute(QStringLiteral("DELETE FROM Patient_Data.tbPatient WHERE IDNum IN ('0901', '0902')"));
        db().execute(QStringLiteral("DELETE FROM Medicare.tbMedPatient"));
        // HemoNum is filled in every case and only the flag changes, so the 90-day limit must
        // follow the flag and not the presence of a number.
        db().execute(QStringLiteral("UPDATE Patient_Data.tbOutPatient SET ishemodialysis = ?, HemoNum = 'HD-1' "
                                    "WHERE IDNum = '5001B'"),
                     {c.hemodialysis});
        if (c.philHealth)
            used("0901", c.philHealth, "1");
        if (c.owwa)
            used("0902", c.owwa, "3");
        auto w = openVisit();
        // These expectations are queued after the opening and before the activation, since the
        // checks belong to the activation. Answering Yes lets it go on to the next check, which is
        // why the closed bill message is expected as well.
        for (const QString &warning : c.warnings)
            ui_.expectMessage(warning + QStringLiteral("\nDo you wish to continue?"), ui::Answer::Yes)
                .withTitle(QStringLiteral("Warning"))
                .withStyle(ui::Buttons::YesNo | ui::Icon::Information);
        ui_.expectMessage(QStringLiteral("Patient's bill was closed last")); // closed long before the server's date
        w->Form_Activate();
        ui_.verify();
        EXPECT_FALSE(w->closeRequested);
        EXPECT_FALSE(w->blnLoading);
    }
    // This part reuses the rows left by the last case, 45 OWWA days, so an OWWA case must stay at
    // the end of the table. After the answer No, no closed bill message is queued, because the
    // activation ends there.
    auto w = openVisit();
    ui_.expectMessage(QStringLiteral("for OWWA."), ui::Answer::No);
    w->Form_Activate();
    ui_.verify();
    EXPECT_TRUE(w->closeRequested);
    EXPECT_TRUE(w->blnNoExitPrompt) << "closed without the exit question";
    EXPECT_TRUE(w->queryUnload());
    EXPECT_FALSE(w->SavedEntry());
}

// The late submission at the first activation, by the visit's billing
// dates (a visit without them keeps the box as it is).
TEST_P(OutPatientLoad, EveryLateSubmissionOutcome)
{
    // The dates are counted back from the server's clock, because the filing period is measured
    // against today. Fixed dates would pass both edges as time goes on.
    const QDate today = db().serverNow().date();
    // The discharge is passed as a variant so that an empty one can be stored as null, which
    // stands for a bill still open. Admission is set 70 days back, earlier than either discharge
    // used below.
    const auto discharged = [this, today](const char *id, const QVariant &day) {
        db().execute(QStringLiteral("INSERT INTO Patient_Data.tbOutPatient (IDNum, HospNum, AdmDate, DcrDate) VALUES (?, 'H1', ?, ?)"),
                     {QString::fromLatin1(id), QDateTime(today.addDays(-70), QTime(8, 0)), day});
    };
    discharged("5101B", QDateTime(today.addDays(-60), QTime(9, 0)));
    discharged("5102B", QDateTime(today.addDays(-61), QTime(9, 0)));
    discharged("5103B", QVariant());
    struct Case {
        const char *what, *key;
        bool message, late;
    };
    // The edge lies between 60 and 61 days: a bill closed 60 days ago is still in time, and one
    // closed 61 days ago brings the message and ticks the box.
    const Case cases[] = {
        {"closed on the last day of the filing period", "5101B", false, false},
        {"closed a day before", "5102B", true, true},
        {"a bill still open", "5103B", false, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        auto w = openVisit(c.key);
        // The box starts at the opposite of the expected value, so a pass proves that the
        // activation set it. Starting from the expected value would hide a check that never ran.
        w->chkLate = !c.late;
        if (c.message)
            ui_.expectMessage(QStringLiteral("Patient's bill was closed last %1. Please make sure that LATE SUBMISSION option "
                                             "is checked.")
                                  .arg(fmt::generalDate(today.addDays(-61))))
                .withProgramTitle()
                .withStyle(ui::Buttons::OK | ui::Icon::Exclamation);
        w->Form_Activate();
        ui_.verify();
        EXPECT_EQ(w->chkLate, c.late);
    }

    // A computation already in billing: the box disabled and left alone,
    // also when a credit memo number is typed.
    db().execute(QStringLiteral("INSERT INTO Medicare.tbMedPatient (IDNum, HospNum, TransDate) VALUES ('5102B', 'H1', ?)"),
                 {QDateTime(today, QTime(8, 0))});
    // 5102B is the visit found late above, so only the billing row can explain why the box now
    // stays unticked. No message is queued for this activation.
    auto billed = openVisit("5102B");
    EXPECT_TRUE(billed->blnComputationInBilling);
    EXPECT_FALSE(billed->enabled(QStringLiteral("chkLate")));
    billed->txtCM = QStringLiteral("CM-1");
    billed->Form_Activate();
    EXPECT_FALSE(billed->chkLate);
    EXPECT_FALSE(billed->enabled(QStringLiteral("chkLate")));

    // Saved amounts loaded: no check either.
    db().execute(QStringLiteral("DELETE FROM Medicare.tbMedPatient"));
    Saved s;
    saved("5102B", s);
    // With saved amounts the opening sets blnCaseTypeDone, and the activation then skips the late
    // check. The value is noted first and compared afterwards, because the test does not depend on
    // which value the opening gave.
    auto withSaved = openVisit("5102B");
    EXPECT_TRUE(withSaved->blnCaseTypeDone);
    const bool late = withSaved->chkLate;
    withSaved->Form_Activate();
    EXPECT_EQ(withSaved->chkLate, late);
}

// Earlier computed visits of the patient: of the visit's year, or at most
// 90 days before it; this visit, computed or not, and later ones never.
TEST_P(OutPatientLoad, OtherComputedVisitsAtTheYearAndNinetyDayEdges)
{
    struct Case {
        const char *what, *on;
        double paid;
        bool counted;
    };
    // The visit is on 12 March 2024, day 72 of the year, so 90 days back is 13 December 2023 and
    // 12 December falls just outside. A visit last year can count only through the 90 days. The
    // later visit shares the year but is refused because it comes afterwards.
    const Case cases[] = {
        {"earlier this year", "2024-01-02 08:00", 500, true},
        {"90 days before, last year", "2023-12-13 08:00", 500, true},
        {"91 days before", "2023-12-12 08:00", 500, false},
        {"a later visit", "2024-07-01 08:00", 500, false},
        {"a visit without a payment", "2024-02-01 08:00", 0, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        db().execute(QStringLiteral("DELETE FROM Medicare.tbMedActual"));
        db().execute(QStringLiteral("DELETE FROM Medicare.tbMedPatient"));
        db().execute(QStringLiteral("DELETE FROM Patient_Data.tbOutPatient WHERE IDNum = '5009B'"));
        paidVisit("5009B", c.on, c.paid);
        auto w = openVisit();
        EXPECT_EQ(w->CheckOtherConfinement(), c.counted) << "this visit not computed yet";
        // The visit's own claim is added while the window stays open. The second call asks the
        // database again, and its answer must not change, or a visit would count itself as an
        // earlier confinement.
        db().execute(QStringLiteral("INSERT INTO Medicare.tbMedActual (IDNum, CaseType, MedRoomBoard, MedDrug, MedOthers, "
                                    "MedOR) VALUES ('5001B', 'O', 0, 0, 100, 0)"));
        EXPECT_EQ(w->CheckOtherConfinement(), c.counted) << "computed";
    }
    EXPECT_EQ(openVisit()->GetDaysDiffer(), 0) << "no earlier computed visit: no row, 0";
}

// The layout of each case of other confinements, here (P, near or far) and
// in another hospital (O).
TEST_P(OutPatientLoad, TheLayoutCaseByCase)
{
    db().execute(QStringLiteral("INSERT INTO Medicare.tbPHICOtherHospital (MemberNumber, OrderNum, HospitalName) "
                                "VALUES ('01-2345', 1, 'Other General Hospital')"));
    // Computed visits of the year: March 12, March 20 and June 20.
    computed("5001B");
    // The dates decide near and far. For 5003B, 12 March is 8 days earlier, so it is near. For
    // 5002B the closest earlier visit is 20 March, 92 days before, which is in the same year but
    // beyond 90 days.
    paidVisit("5002B", "2024-06-20 09:00");
    paidVisit("5003B", "2024-03-20 09:00");
    struct Case {
        const char *what, *key;
        bool elsewhere;
        bool paidBefore; // a computed visit within 90 days before
        int height;
        // An empty value means that the notice is not placed at all, which differs from a top of
        // 0. In the case P far neither notice is placed, and the frames move up to 3420.
        std::optional<int> picture1, picture2;
        int frame2, frame3, upper, lower;
    };
    const Case cases[] = {
        {"O and P near", "5003B", true, true, 10360, 3420, 3960, 4420, 6460, 8440, 8935},
        {"O and P far", "5002B", true, false, 9820, std::nullopt, 3420, 3960, 6000, 7980, 8475},
        {"P near", "5003B", false, true, 9840, 3930, std::nullopt, 4440, 6420, 8400, 8895},
        {"P far", "5002B", false, false, 9240, std::nullopt, std::nullopt, 3420, 5460, 7440, 7935},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Removing the form row is enough to switch the other hospital off, although its own row
        // stays: the two are joined through the member number 01-2345, which only the form gives
        // to the visit.
        db().execute(QStringLiteral("DELETE FROM Medicare.tbMedForm1"));
        if (c.elsewhere)
            form1(db(), QString::fromLatin1(c.key), QStringLiteral("01-2345"));
        auto w = openVisit(c.key);
        // The opening alone does not place anything; the tops and the height are filled by the
        // resize, so it must run before they are read.
        w->Form_Resize();
        EXPECT_EQ(w->windowHeight, c.height);
        EXPECT_EQ(w->picture1Top, c.picture1);
        EXPECT_EQ(w->picture2Top, c.picture2);
        EXPECT_EQ(w->controlTops.value(QStringLiteral("Frame2")), c.frame2);
        EXPECT_EQ(w->controlTops.value(QStringLiteral("Frame3")), c.frame3);
        EXPECT_EQ(w->controlTops.value(QStringLiteral("cmdSlashing")), c.upper);
        EXPECT_EQ(w->controlTops.value(QStringLiteral("cmdSave")), c.lower);
        // The benefits list comes with the near cases, eight columns at every site.
        EXPECT_EQ(!w->benefitsHeader.isEmpty(), c.paidBefore);
    }
    // P near: its own tops for Close, the PTB box and the HBPS frame.
    auto near = openVisit("5003B");
    near->Form_Resize();
    EXPECT_EQ(near->controlTops.value(QStringLiteral("cmdCancel")), 8385);
    EXPECT_EQ(near->controlTops.value(QStringLiteral("chkPTB")), 9510);
    EXPECT_EQ(near->controlTops.value(QStringLiteral("chkRecompute")), 8700);
    EXPECT_EQ(near->controlTops.value(QStringLiteral("Frame8")), 9360);
    EXPECT_EQ(near->benefitsHeader,
              QStringLiteral("<IDNum |<Confinement |<Room |<Drugs |<Others |<OR    |<Days    |<Type"));
    EXPECT_EQ(near->benefitsWidths, (std::vector<int>{1000, 2000, 1000, 1000, 1000, 1000, 1000, 1500}));
    // The assertion stops the test when no rows were loaded, because the next line dereferences
    // them.
    ASSERT_TRUE(near->benefitsRows.has_value());
    EXPECT_EQ(near->benefitsRows->text(QStringLiteral("IDNum")), QStringLiteral("5001B"));
    EXPECT_EQ(near->GetDaysDiffer(), 8);

    // O alone: the visit computed alone, in another hospital too.
    db().execute(QStringLiteral("DELETE FROM Medicare.tbMedActual WHERE IDNum <> '5003B'"));
    db().execute(QStringLiteral("DELETE FROM Medicare.tbMedForm1"));
    form1(db(), QStringLiteral("5003B"), QStringLiteral("01-2345"));
    auto elsewhere = openVisit("5003B");
    elsewhere->Form_Resize();
    EXPECT_EQ(elsewhere->windowHeight, 9820);
    EXPECT_FALSE(elsewhere->picture1Top);
    EXPECT_EQ(elsewhere->picture2Top, 3420);
    EXPECT_EQ(elsewhere->controlTops.value(QStringLiteral("cmdCharges")), 8505);

    // Neither: the window as it is.
    db().execute(QStringLiteral("DELETE FROM Medicare.tbMedForm1"));
    auto neither = openVisit("5003B");
    neither->Form_Resize();
    EXPECT_EQ(neither->windowHeight, computation::kDesignHeight);
    EXPECT_TRUE(neither->controlTops.isEmpty());

    // At QJ the list keeps its eight columns.
    site(site::QJ);
    // The list is asked for directly, since this visit no longer has a near confinement and the
    // opening would not load it.
    auto qj = openVisit("5003B");
    qj->LoadBenefitsList();
    EXPECT_TRUE(qj->benefitsHeader.endsWith(QStringLiteral("<Type")));
}

// The HBPS button switches the height and lays the window out again, which
// keeps a notice case's height.
TEST_P(OutPatientLoad, TheHBPSButtonAndItsHeights)
{
    site(site::VIKO);
    auto w = openVisit();
    EXPECT_TRUE(w->visible(QStringLiteral("cmdHBPS")));
    EXPECT_TRUE(w->visible(QStringLiteral("Frame8")));
    EXPECT_FALSE(w->visible(QStringLiteral("Frame6"))) << "the processing frame stays ZORB's";
    w->Form_Resize();
    QList<int> heights;
    // Two clicks take the frame on and off again: 10650 with HBPS shown, 9225 after it is hidden.
    for (int i = 0; i < 2; ++i) {
        w->cmdHBPS_Click();
        heights << w->windowHeight;
    }
    EXPECT_EQ(heights, (QList<int>{10650, 9225}));
    EXPECT_FALSE(w->blnHBPS);

    db().execute(QStringLiteral("INSERT INTO Medicare.tbPHICOtherHospital (MemberNumber, OrderNum, HospitalName) "
                                "VALUES ('01-2345', 1, 'Other General Hospital')"));
    form1(db(), QStringLiteral("5001B"), QStringLiteral("01-2345"));
    auto notice = openVisit();
    notice->Form_Resize();
    notice->cmdHBPS_Click();
    EXPECT_TRUE(notice->blnHBPS);
    EXPECT_EQ(notice->windowHeight, 9820) << "the notice's layout sets its own height";
}

TEST_P(OutPatientLoad, HBPSFeesRelativeValueAndTheReviewsRows)
{
    db().execute(QStringLiteral("INSERT INTO Station.tbNurseDischargeNotice (IDNum, MedicalFees) VALUES ('5001B', 1800)"));
    db().execute(QStringLiteral("INSERT INTO Medicare.tbMedPatient (IDNum, HospNum, RVS) VALUES ('5001B', 'H1', '10060')"));
    db().execute(QStringLiteral("INSERT INTO Medicare.tbMedRVS (Node_Key, Unit) VALUES ('10060', 4)"));
    auto w = openVisit();
    EXPECT_EQ(w->txtHBPS, QStringLiteral("1800"));
    EXPECT_EQ(w->lblRVS, QStringLiteral(" 10060"));
    EXPECT_EQ(w->lblRUV, QStringLiteral(" 4"));
    // The review's work rows of this user, never the statement of account.
    EXPECT_FALSE(w->CheckCompensable());
    // The window stays open through all these checks, so each call must look at the table anew.
    // Rows of E002, a saved claim and a statement of account of E001 each leave the answer at no;
    // only a work row of E001 turns it to yes.
    db().execute(QStringLiteral("INSERT INTO Medicare.Medic_DumpCompensable (IDNum, UserID, amount) VALUES ('5001B', 'E002', 1)"));
    EXPECT_FALSE(w->CheckCompensable()) << "another user's rows";
    Saved s;
    s.packageId = "12";
    saved("5001B", s);
    db().execute(QStringLiteral("INSERT INTO Medicare.tbMedSOA (IDNum, UserID, Phicamount) VALUES ('5001B', 'E001', 5)"));
    EXPECT_FALSE(w->CheckCompensable());
    db().execute(QStringLiteral("INSERT INTO Medicare.Medic_DumpCompensable (IDNum, UserID, amount) VALUES ('5001B', 'E001', 1)"));
    EXPECT_TRUE(w->CheckCompensable());
}

// The New schedule's out-patient window has four layouts: both notices,
// the 90-day notice alone, the other-hospital notice alone, and none, which
// lays the window out too.
TEST_P(OutPatientLoad, TheNewSchedulesFourLayouts)
{
    db().execute(QStringLiteral("INSERT INTO Medicare.tbPHICOtherHospital (MemberNumber, OrderNum, HospitalName) "
                                "VALUES ('01-2345', 1, 'Other General Hospital')"));
    computed("5001B");
    paidVisit("5002B", "2024-06-20 09:00");
    paidVisit("5003B", "2024-03-20 09:00");
    struct Case {
        const char *what, *key;
        bool elsewhere;
        int height;
        std::optional<int> picture1, picture2;
        int frame2, frame3, upper, lower, charges, recompute;
    };
    // The top of chkRecompute is the upper row plus 300, as in 8440 + 300 = 8740. The charges
    // button shares the lower row when both notices or none are shown, but sits 30 below it with a
    // single notice: 8475 + 30 = 8505.
    const Case cases[] = {
        {"both", "5003B", true, 10360, 3420, 3960, 4420, 6460, 8440, 8935, 8935, 8740},
        {"the other hospital's, the visits here beyond 90 days", "5002B", true, 9820, std::nullopt, 3420, 3960, 6000,
         7980, 8475, 8505, 8280},
        {"the 90 days' alone", "5003B", false, 9820, 3420, std::nullopt, 3960, 6000, 7980, 8475, 8505, 8280},
        {"none", "5002B", false, 9240, std::nullopt, std::nullopt, 3420, 5460, 7440, 7935, 7935, 7740},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        db().execute(QStringLiteral("DELETE FROM Medicare.tbMedForm1"));
        if (c.elsewhere)
            form1(db(), QString::fromLatin1(c.key), QStringLiteral("01-2345"));
        auto w = open(c.key, computation::ComputationWindow::OutPatientNew);
        w->Form_Resize();
        EXPECT_EQ(w->windowHeight, c.height);
        EXPECT_EQ(w->picture1Top, c.picture1);
        EXPECT_EQ(w->picture2Top, c.picture2);
        const QHash<QString, int> &tops = w->controlTops;
        EXPECT_EQ(tops.value(QStringLiteral("Frame2")), c.frame2);
        EXPECT_EQ(tops.value(QStringLiteral("Frame3")), c.frame3);
        // The buttons of one row are checked together so that a control left behind at its old top
        // is reported by name.
        for (const char *name : {"cmdSlashing", "cmdCancel", "cmdPrint34", "cmdRecompute", "chkLate"})
            EXPECT_EQ(tops.value(QString::fromLatin1(name)), c.upper) << name;
        for (const char *name : {"cmdSave", "cmdTentative", "cmdCalc", "cmdDistribute"})
            EXPECT_EQ(tops.value(QString::fromLatin1(name)), c.lower) << name;
        EXPECT_EQ(tops.value(QStringLiteral("cmdCharges")), c.charges);
        EXPECT_EQ(tops.value(QStringLiteral("chkRecompute")), c.recompute);
        EXPECT_EQ(tops.value(QStringLiteral("chkPTB")), c.recompute);
    }
}

// GoogleTest runs a TEST_P body only for the parameter values given by an instantiation, so the
// tests above depend on this line. Any SQL added to them has to work for each value supplied.
CLAIMSDESK_ON_BOTH_ENGINES(OutPatientLoad);
