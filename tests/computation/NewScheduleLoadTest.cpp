// Opening the New schedule's computation windows: the loading by setting
// and site, ZORB's emergency-room visit, the days, the case type's
// confirmation, and what each activation and layout makes of the patient's
// other confinements.
#include "common/Sites.h"
#include "tests/computation/ComputationFixtures.h"
#include "tests/computation/NewScheduleFixtures.h"

#include <gtest/gtest.h>

using namespace cd;
using namespace cd::test;
using computation::CaseRateComputation;
using computation::CaseTypeOption;
using computation::ComputationWindow;

namespace {

// The rates as the case type asks for them, in order.
class AskedRates : public computation::BenefitRates {
public:
    // One recorder can serve several windows in turn, so a test clears the list before the step it
    // checks.
    QStringList calls;
    // Only notes the request and writes nothing to the grid, so amounts checked after a case type
    // is chosen come from the window's own arithmetic. The roomOnly flag is kept in the text
    // because a change of days must ask for room and board alone.
    void LoadTempAmounts(CaseRateComputation &, bool roomOnly) override
    {
        calls << (roomOnly ? QStringLiteral("rates(room)") : QStringLiteral("rates"));
    }
    // Stands for the way back to the stored amounts. A test tells a silent return to the saved
    // computation from a fresh one by seeing "saved" instead of "rates".
    void LoadTempActualAmount(CaseRateComputation &) override { calls << QStringLiteral("saved"); }
};

// Fixture for opening the in-patient window under varied settings, sites and rows. Tests plant
// their rows and settings first and open afterwards, because most of what they check is decided
// while the window opens.
class NewScheduleLoad : public ComputationTest {
protected:
    // The base set-up runs first, since the packages are added to the database it prepares.
    void SetUp() override
    {
        ComputationTest::SetUp();
        newSchedulePackages(db());
    }
    // Builds a new window at each call. An already open window is not the one to look at after a
    // setting, site or row has changed; open another.
    std::unique_ptr<CaseRateComputation> openNew(const char *id = "1001")
    {
        return open(id, ComputationWindow::InPatientNew);
    }
    // Counts rows for stay 1001 whoever the user is, as there is no condition on UserID. The table
    // name is pasted into the statement because a name cannot be bound as a parameter, so pass
    // literals only.
    qint64 workRows(const char *table)
    {
        return count(db(),
                     QStringLiteral("SELECT COUNT(*) FROM Medicare.%1 WHERE IDNum = '1001'").arg(QLatin1String(table)));
    }
    // Days used this year by the patient H1, under a membership type.
    void used(const char *id, int nights, const char *memberType)
    {
        // Starting on 2 January of the server's own year keeps the whole stay inside the year
        // being counted: 45 nights end on 16 February, and 90 nights end at the start of April.
        const QDateTime from(QDate(db().serverNow().date().year(), 1, 2), QTime(8, 0));
        db().execute(QStringLiteral("INSERT INTO Patient_Data.tbPatient (IDNum, HospNum, AdmDate, DcrDate) "
                                    "VALUES (?, 'H1', ?, ?)"),
                     {QString::fromLatin1(id), from, from.addDays(nights)});
        // The stay carries no membership type itself; it is found through this second row with the
        // same IDNum. The day-limit cases pass "1" for PhilHealth days and "3" for OWWA days.
        db().execute(QStringLiteral("INSERT INTO Medicare.tbMedPatient (IDNum, HospNum, MemberType) VALUES (?, 'H1', ?)"),
                     {QString::fromLatin1(id), QString::fromLatin1(memberType)});
    }
};

} // namespace

// The work rows by the review's form, the buttons and boxes by setting and
// site, each from a fresh opening.
TEST_P(NewScheduleLoad, BySettingAndSite)
{
    // A reference, so each assignment below changes the shared settings and stays in force for
    // later openings until it is set again.
    HospitalSettings &s = globals().settings;
    struct Case {
        const char *what;
        bool slashing;
        const char *form;
        bool savedComputation;
        // One row is planted in each table before every opening, so 0 means the opening cleared it
        // and 1 means it was kept.
        qint64 dumpLeft, compensableLeft;
        bool recomputeBoxOpen;
    };
    // Form 1 clears both tables, but only when nothing is saved. Form 3 clears only the dump rows
    // under the same condition and keeps the recompute box closed either way. Form 2, or no review
    // at all, clears nothing.
    const Case cases[] = {
        {"form 1, nothing saved", true, "1", false, 0, 0, true},
        {"form 1, a saved computation", true, "1", true, 1, 1, true},
        {"form 2", true, "2", false, 1, 1, true},
        {"form 3, nothing saved", true, "3", false, 0, 1, false},
        {"form 3, a saved computation", true, "3", true, 1, 1, false},
        {"no review", false, "1", false, 1, 1, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Rows left by the previous case, or removed by its opening, would change the counts, so
        // all three tables are emptied and the two work rows planted again.
        db().execute(QStringLiteral("DELETE FROM Medicare.tbMedActual"));
        db().execute(QStringLiteral("DELETE FROM Medicare.Medic_DumpCompensable"));
        db().execute(QStringLiteral("DELETE FROM Medicare.Medic_Compensable"));
        // The row belongs to E002, while the menu right further down is granted to E001. A count
        // of 0 therefore shows that the clearing is not limited to the current user's rows.
        db().execute(QStringLiteral("INSERT INTO Medicare.Medic_DumpCompensable (IDNum, UserID, amount) "
                                    "VALUES ('1001', 'E002', 1)"));
        db().execute(QStringLiteral("INSERT INTO Medicare.Medic_Compensable (IDNum, Code) VALUES ('1001', 'X')"));
        if (c.savedComputation)
            saved("1001", Saved{});
        // Both settings must be in place before the opening, which decides on the work rows and
        // the controls.
        s.isAllowSlashing = c.slashing;
        s.SlashingForm = QString::fromLatin1(c.form);
        auto w = openNew();
        EXPECT_EQ(workRows("Medic_DumpCompensable"), c.dumpLeft) << "every user's rows";
        EXPECT_EQ(workRows("Medic_Compensable"), c.compensableLeft);
        EXPECT_EQ(w->visible(QStringLiteral("cmdSlashing")), c.slashing);
        EXPECT_EQ(w->visible(QStringLiteral("chkRecompute")), c.slashing);
        // Enabled and visible are separate states: without the review the box is hidden, yet still
        // expected to be enabled.
        EXPECT_EQ(w->enabled(QStringLiteral("chkRecompute")), c.recomputeBoxOpen);
    }
    // The site cases start without the review and without a saved computation, so differences
    // between them come from the site alone.
    s.isAllowSlashing = false;
    db().execute(QStringLiteral("DELETE FROM Medicare.tbMedActual"));

    // Sites: what each shows of the credit memo, processing, operation,
    // manual allocation and package boxes, and the default case type.
    struct SiteCase {
        const char *site;
        bool zorbFrames, manual, packageBox, saveOpen;
        CaseTypeOption caseType;
    };
    // Each row states all the site-dependent controls, including those that stay off. Two
    // exceptions stand out: KSV opens with Save and Print closed, and WQT opens with no case type
    // chosen.
    const SiteCase sites[] = {
        {"", false, false, false, true, CaseTypeOption::A},
        {site::ZORB, true, false, false, true, CaseTypeOption::A},
        {site::KSV, false, true, false, false, CaseTypeOption::A},
        {site::FYRN, false, false, true, true, CaseTypeOption::A},
        {site::WQT, false, false, true, true, CaseTypeOption::None},
        {site::VIKO, false, false, false, true, CaseTypeOption::A},
    };
    for (const SiteCase &c : sites) {
        SCOPED_TRACE(c.site);
        // Set before the opening, because the controls and the default case type are settled
        // there.
        site(c.site);
        auto w = openNew();
        // These four controls share one flag: they appear together at ZORB and are hidden together
        // at the other sites listed.
        for (const char *name : {"chkCM", "fraCM", "Frame5", "fraOperation"})
            EXPECT_EQ(w->visible(QString::fromLatin1(name)), c.zorbFrames) << name;
        EXPECT_EQ(w->visible(QStringLiteral("cmdManual")), c.manual);
        EXPECT_EQ(w->visible(QStringLiteral("chkPackage")), c.packageBox);
        EXPECT_EQ(w->enabled(QStringLiteral("cmdSave")), c.saveOpen);
        EXPECT_EQ(w->enabled(QStringLiteral("cmdPrint34")), c.saveOpen);
        EXPECT_EQ(w->caseType, c.caseType);
        EXPECT_FALSE(w->visible(QStringLiteral("cmdHBPS"))) << "no HBPS in the New schedule";
    }
    site("");

    // The settings' boxes and buttons.
    s.isAllowDistributeSlashing = true;
    s.isAllowMaximize = true;
    auto w = openNew();
    EXPECT_TRUE(w->visible(QStringLiteral("cmdDistribute")));
    EXPECT_FALSE(w->visible(QStringLiteral("cmdTentative")));
    EXPECT_TRUE(w->visible(QStringLiteral("chkMaximize")));
    EXPECT_FALSE(w->enabled(QStringLiteral("cmdRecompute"))) << "menu right 211 not held";
    // The right is a row for the employee and menu number with Status 1. It is added after the
    // first opening, so a new window is opened to see its effect.
    db().execute(QStringLiteral("INSERT INTO Medicare.tbMedUserSetting (EmployeeID, MenuID, Status) "
                                "VALUES ('E001', '211', 1)"));
    EXPECT_TRUE(openNew()->enabled(QStringLiteral("cmdRecompute")));

    // A billed case rate on a claim not yet computed: the insurer's column
    // reset, Room and Board kept, the charges left; a saved computation
    // keeps its amounts.
    Saved kept;
    // Filled now but stored only further down, so that the same billed stay can be opened first
    // without and then with a saved computation.
    kept.medicare = {1000, 900, 0, 0};
    db().execute(QStringLiteral("INSERT INTO Billing.tbBillDailyBill (IDNum, RevenueID, ItemID, Quantity, Amount) "
                                "VALUES ('1001', 'CF', 'X', 1, 2500)"));
    w = openNew();
    // column takes the grid column, then the first and last row. Here it reads rows 2 to 4 of the
    // insurer's column, leaving out row 1, Room and Board.
    EXPECT_EQ(column(w->geCompute, 2, 2, 4), (QStringList{"0.00", "0.00", "0.00"}));
    // Cells are compared as text, so the thousands separator counts: these charges read
    // "3,000.00", while the saved amounts below read "1000.00".
    EXPECT_EQ(column(w->geCompute, 4, 2, 4), (QStringList{"3,000.00", "1,500.00", "500.00"}));
    saved("1001", kept);
    w = openNew();
    EXPECT_EQ(column(w->geCompute, 2, 1, 2), (QStringList{"1000.00", "900.00"}));
}

// Site ZORB computes an out-patient visit with an emergency-room record in
// this window: its caption, banner and the visit's charges; elsewhere, or
// without the record, the key opens nothing.
TEST_P(NewScheduleLoad, AnEmergencyRoomVisitAtZORB)
{
    // The record stays in place for all three cases, so the last one differs by its site and not
    // by a lack of the record.
    db().execute(QStringLiteral("UPDATE Patient_Data.tbOutPatient SET ERNum = 'ER-1' WHERE IDNum = '5001B'"));
    struct Case {
        const char *what, *site, *discharge;
        bool er;
        const char *days;
    };
    // The last case keeps the discharge of the one before it but expects "1" instead of "2": at
    // that site the visit's dates are not taken up.
    const Case cases[] = {
        {"ZORB, not discharged", site::ZORB, nullptr, true, "1"},
        {"ZORB, discharged two days later", site::ZORB, "2024-03-14 09:00", true, "2"},
        {"another site", site::QJ, "2024-03-14 09:00", false, "1"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        site(c.site);
        // A case without a discharge binds an empty QVariant, which stores NULL and wipes any date
        // left in the row the cases share.
        db().execute(QStringLiteral("UPDATE Patient_Data.tbOutPatient SET DcrDate = ? WHERE IDNum = '5001B'"),
                     {c.discharge ? QVariant(QDateTime::fromString(QString::fromLatin1(c.discharge), QStringLiteral("yyyy-MM-dd HH:mm")))
                                  : QVariant()});
        auto w = openNew("5001B");
        EXPECT_EQ(w->caption, c.er ? QStringLiteral("Automatic Computation (ER-Patient)")
                                   : QStringLiteral("Automatic Computation (In-Patient)"));
        // The leading space is part of the label's text. For the unopened case QString() matches a
        // blank label, since Qt treats null and empty strings as equal.
        EXPECT_EQ(w->lblPatInfo[3], c.er ? QStringLiteral(" 5001B") : QString());
        EXPECT_EQ(w->lblPatInfo[0], c.er ? QStringLiteral(" Cruz, Ana Lim") : QString());
        EXPECT_EQ(w->strHospNum, c.er ? QStringLiteral("H1") : QString());
        EXPECT_EQ(w->txtDays, QString::fromLatin1(c.days));
        EXPECT_EQ(column(w->geCompute, 1, 2, 4),
                  c.er ? (QStringList{"3000.00", "1500.00", "500.00"}) : (QStringList{"", "", ""}))
            << "the visit's charges";
        if (c.er) {
            // Row 5 is the total: 3000.00 + 1500.00 + 500.00 = 5000.00.
            EXPECT_EQ(w->geCompute.text(5, 1), QStringLiteral("5000.00"));
        }
    }
}

// Calendar days from admission to discharge, or to the server's date, shown
// up to 45.
TEST_P(NewScheduleLoad, DaysAtTheirEdges)
{
    struct Case {
        const char *id, *adm, *dcr, *days;
    };
    // Times of day do not count: 1 January to 14 February gives 44 even though the discharge hour
    // is later. To 20 February is 50 days, shown as 45. The open stay admitted at 23:30 on the
    // 18th counts 2, although its first day lasted only half an hour.
    const Case cases[] = {
        {"2001", "2024-03-01 08:00", "2024-03-01 17:00", "0"},
        {"2002", "2024-01-01 08:00", "2024-02-14 09:00", "44"},
        {"2003", "2024-01-01 08:00", "2024-02-15 09:00", "45"},
        {"2004", "2024-01-01 08:00", "2024-02-20 09:00", "45"},
        {"2005", "2024-03-18 23:30", nullptr, "2"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.id);
        stay(c.id, "H1", c.adm, c.dcr);
        EXPECT_EQ(openNew(c.id)->txtDays, QString::fromLatin1(c.days));
    }
}

// The case type's confirmation: fresh claims compute at once; a saved
// computation comes back, its own type silently, the first other type
// silently, later ones after the question; days change room and board.
TEST_P(NewScheduleLoad, CaseTypeConfirmation)
{
    // Declared before the windows so that it is destroyed after them; they are handed its address,
    // not a copy.
    AskedRates rates;
    auto fresh = openNew();
    // Attached once the window is open, so the list holds only what the later steps ask for.
    fresh->setRates(&rates);
    struct Step {
        CaseTypeOption option;
        const char *calls;
    };
    // Two different types follow each other on the same window. With nothing saved, both ask for
    // rates and no question is expected.
    for (const Step &s : {Step{CaseTypeOption::B, "rates"}, Step{CaseTypeOption::D, "rates"}}) {
        rates.calls.clear();
        // The recorder leaves this amount alone, so the patient's share must follow from it:
        // 5000.00 less 1200.00 is 3800.00.
        fresh->geCompute.setText(1, 2, QStringLiteral("1200"));
        fresh->selectCaseType(s.option);
        EXPECT_EQ(rates.calls.join(QLatin1Char(',')), QLatin1String(s.calls));
        EXPECT_EQ(fresh->geCompute.text(1, 3), QStringLiteral("3800.00")) << "Patient is Actual HB less Medicare";
    }
    rates.calls.clear();
    fresh->setDays(QStringLiteral("3"));
    EXPECT_EQ(rates.calls, QStringList{"rates(room)"});
    // A change of days withdraws the confirmation, so the case type no longer counts as done.
    EXPECT_FALSE(fresh->blnCaseTypeDone);
    // Taken before the Medicare amount is edited, to show that neither the edit nor the processing
    // choice moves the charge in column 4.
    const QString charge = fresh->geCompute.text(2, 4);
    fresh->geCompute.setText(2, 2, QStringLiteral("950.00"));
    fresh->selectProcessing(0);
    EXPECT_EQ(fresh->geCompute.text(2, 4), charge) << "FP leaves the compensable charge";

    stay("1002", "H1", "2024-03-01 08:00", "2024-03-05 10:00");
    bill("1002", {5000, 3000, 1500, 500});
    Saved s;
    // This stored code is the one the window matches with option A, which is why A counts as the
    // saved type below.
    s.caseType = "O";
    s.medicare = {1000, 900, 0, 0};
    saved("1002", s);
    auto w = openNew("1002");
    EXPECT_EQ(column(w->geCompute, 2, 1, 2), (QStringList{"1000.00", "900.00"})) << "the saved amounts";
    // Opening a saved claim already confirms its case type, with no selection made.
    EXPECT_TRUE(w->blnCaseTypeDone);
    w->setRates(&rates);
    rates.calls.clear();
    w->selectCaseType(CaseTypeOption::B);
    EXPECT_EQ(rates.calls, QStringList{"saved"}) << "the first other type: no question";
    // Answering No does not cancel the choice: the window still asks for amounts, but for the
    // saved ones. Yes, at the end of this test, is what leads to fresh rates.
    ui_.expectMessage(QStringLiteral("Do you want to compute under Catastrophic Case"), ui::Answer::No)
        .withTitle(QStringLiteral("REMARKS"))
        .withStyle(ui::Buttons::YesNo);
    w->selectCaseType(CaseTypeOption::C);
    ui_.verify();
    EXPECT_EQ(rates.calls.last(), QStringLiteral("saved"));
    // Going back to the saved type also renews the one silent change, so the B that follows raises
    // no question although B was chosen before.
    w->selectCaseType(CaseTypeOption::A);
    EXPECT_EQ(rates.calls.last(), QStringLiteral("saved")) << "the saved type never asks";
    // The saved amounts were put back once more: the next other type takes
    // them silently, the one after asks again.
    w->selectCaseType(CaseTypeOption::B);
    EXPECT_EQ(rates.calls.last(), QStringLiteral("saved"));
    ui_.expectMessage(QStringLiteral("Do you want to compute under Super Catastrophic Case"), ui::Answer::Yes);
    w->selectCaseType(CaseTypeOption::D);
    ui_.verify();
    // The list is not cleared between these steps, so last() picks out the newest request.
    EXPECT_EQ(rates.calls.last(), QStringLiteral("rates"));
}

// Each activation warns at the yearly limits (90 days for a hemodialysis
// patient's PhilHealth days) in both windows; No closes without the exit
// question; a credit memo ticks Late Submission.
TEST_P(NewScheduleLoad, DayLimitsAtTheirEdges)
{
    struct Case {
        const char *what;
        int philHealth, owwa;
        bool hemodialysis;
        QStringList warnings;
    };
    // The limits are inclusive: 44 days pass and 45 warn. For hemodialysis 60 and 89 pass, showing
    // that 45 no longer applies, and 90 warns. When both limits are reached, OWWA comes first, so
    // the order of the texts matters.
    const Case cases[] = {
        {"44 PhilHealth days", 44, 0, false, {}},
        {"45 PhilHealth days", 45, 0, false, {"maximum of 45 days in a year for PhilHealth."}},
        {"44 OWWA days", 0, 44, false, {}},
        {"45 OWWA days", 0, 45, false, {"maximum of 45 days in a year for OWWA."}},
        {"a hemodialysis patient's 60 days", 60, 0, true, {}},
        {"a hemodialysis patient's 89 days", 89, 0, true, {}},
        {"a hemodialysis patient's 90 days", 90, 0, true, {"maximum of 90 days in a year for PhilHealth."}},
        {"45 OWWA and 45 PhilHealth days", 45, 45, false,
         {"maximum of 45 days in a year for OWWA.", "maximum of 45 days in a year for PhilHealth."}},
    };
    // The in-patient window asks by its key whether the patient is on
    // hemodialysis: an emergency visit of such a patient.
    db().execute(QStringLiteral("INSERT INTO Patient_Data.tbOutPatient (IDNum, HospNum, AdmDate) VALUES ('1001', 'H0', ?)"),
                 {QDateTime(QDate(2024, 3, 1), QTime(8, 0))});
    for (const auto which : {ComputationWindow::InPatientNew, ComputationWindow::OutPatientNew}) {
        const char *key = which == ComputationWindow::InPatientNew ? "1001" : "5001B";
        for (const Case &c : cases) {
            SCOPED_TRACE(std::string(key) + ": " + c.what);
            // Only the two stays that used() adds are removed; the membership rows go entirely.
            // Otherwise one case's days would add to the next.
            db().execute(QStringLiteral("DELETE FROM Patient_Data.tbPatient WHERE IDNum IN ('0901', '0902')"));
            db().execute(QStringLiteral("DELETE FROM Medicare.tbMedPatient"));
            // There is no WHERE, so the flag reaches both the visit 5001B and the row added above
            // for 1001, whichever window is being tested.
            db().execute(QStringLiteral("UPDATE Patient_Data.tbOutPatient SET ishemodialysis = ?, HemoNum = 'HD-1'"),
                         {c.hemodialysis});
            // A count of zero adds no stay at all, instead of one lasting no days.
            if (c.philHealth)
                used("0901", c.philHealth, "1");
            if (c.owwa)
                used("0902", c.owwa, "3");
            auto w = open(key, which);
            for (const QString &warning : c.warnings)
                ui_.expectMessage(warning + QStringLiteral("\nDo you wish to continue?"), ui::Answer::Yes)
                    .withTitle(QStringLiteral("Warning"))
                    .withStyle(ui::Buttons::YesNo | ui::Icon::Information);
            // Comes after the day warnings, once each has been answered with Yes.
            ui_.expectMessage(QStringLiteral("Patient's bill was closed last"));
            w->Form_Activate();
            ui_.verify();
            EXPECT_FALSE(w->closeRequested);
        }
        // Uses the rows left by the last case, with both limits reached. After No to the OWWA
        // question, neither the PhilHealth warning nor the closed-bill message is expected, so
        // that case must stay last.
        auto w = open(key, which);
        ui_.expectMessage(QStringLiteral("for OWWA."), ui::Answer::No);
        w->Form_Activate();
        ui_.verify();
        EXPECT_TRUE(w->closeRequested);
        EXPECT_TRUE(w->queryUnload()) << "closed without the exit question";
        // Nothing was saved, so leaving without a question is due to the refusal and not to a
        // completed save.
        EXPECT_FALSE(w->SavedEntry());
    }

    // The in-patient window's credit memo ticks and opens Late Submission at
    // every activation.
    db().execute(QStringLiteral("DELETE FROM Medicare.tbMedPatient"));
    auto w = openNew();
    // Closed on purpose, so that finding it open afterwards shows the activation's work.
    w->enable(QStringLiteral("chkLate"), false);
    // Filled in after the opening, so the tick can come only from the activation.
    w->txtCM = QStringLiteral("CM-9");
    ui_.expectMessage(QStringLiteral("Patient's bill was closed last"));
    w->Form_Activate();
    ui_.verify();
    EXPECT_TRUE(w->chkLate);
    EXPECT_TRUE(w->enabled(QStringLiteral("chkLate")));
    EXPECT_FALSE(w->blnLoading);
}

// The six layouts of the in-patient window by the patient's confinements:
// computed stays here (within 90 days or not) and a confinement elsewhere.
TEST_P(NewScheduleLoad, SixLayoutsByTheConfinements)
{
    // Gives a stay the computation row that makes it count as computed; a stay without one is not
    // enough for the layouts marked "here".
    const auto computed = [this](const char *id) {
        db().execute(QStringLiteral("INSERT INTO Medicare.tbMedActual (IDNum, CaseType, MedRoomBoard, MedDrug, MedOthers, "
                                    "MedOR) VALUES (?, 'O', 100, 100, 0, 0)"),
                     {QString::fromLatin1(id)});
    };
    db().execute(QStringLiteral("INSERT INTO Medicare.tbPHICOtherHospital (MemberNumber, OrderNum, HospitalName) "
                                "VALUES ('01-2345', 1, 'Other General Hospital')"));
    stay("0801", "H1", "2024-01-20 08:00", "2024-01-22 08:00"); // 39 days before 1001
    stay("1005", "H1", "2024-06-10 08:00", "2024-06-12 08:00"); // 97 days after 1001's discharge
    // In the optional fields nullopt means that the control is given no position in that layout,
    // which is different from a position of 0.
    struct Case {
        const char *what, *id;
        bool earlierStay, elsewhere;
        int height, frame2, package;
        std::optional<int> picture1, picture2, maximize;
    };
    // The first picture is placed only for a stay within 90 days. The second belongs to a
    // confinement elsewhere and sits at 3845 below the first, or takes its place at 3375. Layouts
    // 4 and 6 have the same figures: a stay beyond 90 days alone changes nothing.
    const Case cases[] = {
        {"1: both, within 90 days", "1001", true, true, 10020, 4235, 8950, 3375, 3845, 8950},
        {"2: both, beyond 90 days", "1005", true, true, 9060, 3805, 8520, std::nullopt, 3375, std::nullopt},
        {"3: here, within 90 days", "1001", true, false, 9720, 3805, 8520, 3375, std::nullopt, 8520},
        {"4: here, beyond 90 days", "1005", true, false, 9060, 3235, 7950, std::nullopt, std::nullopt, std::nullopt},
        {"5: elsewhere only", "1001", false, true, 9720, 3805, 7950, std::nullopt, 3375, std::nullopt},
        {"6: neither", "1001", false, false, 9060, 3235, 7950, std::nullopt, std::nullopt, std::nullopt},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        db().execute(QStringLiteral("DELETE FROM Medicare.tbMedActual"));
        db().execute(QStringLiteral("DELETE FROM Medicare.tbMedForm1"));
        // The opened stay is computed in every case, including "neither", so its own computation
        // must not count as another confinement.
        computed(c.id);
        // Picks the neighbour that gives the wanted distance: 0801 lies 39 days before 1001, and
        // 1001 ended 97 days before 1005.
        if (c.earlierStay)
            computed(QLatin1String(c.id) == QLatin1String("1001") ? "0801" : "1001");
        if (c.elsewhere)
            form1(db(), QString::fromLatin1(c.id), QStringLiteral("01-2345"));
        auto w = openNew(c.id);
        // Places the controls; the positions below are read after it.
        w->Form_Resize();
        EXPECT_EQ(w->windowHeight, c.height);
        EXPECT_EQ(w->controlTops.value(QStringLiteral("Frame2")), c.frame2);
        EXPECT_EQ(w->controlTops.value(QStringLiteral("chkPackage")), c.package);
        EXPECT_EQ(w->picture1Top, c.picture1);
        EXPECT_EQ(w->picture2Top, c.picture2);
        // value() alone would return a default for an absent name, so contains() is asked first to
        // tell "not placed" from a real position.
        EXPECT_EQ(w->controlTops.contains(QStringLiteral("chkMaximize")) ? std::optional<int>(w->controlTops.value(
                                                                              QStringLiteral("chkMaximize")))
                                                                        : std::nullopt,
                  c.maximize);
    }
}

// GoogleTest runs TEST_P bodies only for suites that are instantiated, so this line is what makes
// the tests above run, with the engine as their parameter.
CLAIMSDESK_ON_BOTH_ENGINES(NewScheduleLoad);
