// What every computation window does alike, whatever its schedule and stay:
// the opening's checks once, the case type's question answered No, the
// relative value removed with the shares drawn from it, the earlier stays
// that raise the notice, and a Null distribution mark.
#include "platform/fmt/Format.h"
#include "tests/computation/ComputationFixtures.h"
#include "tests/computation/NewScheduleFixtures.h"
#include "tests/support/RecordingNavigator.h"

#include <gtest/gtest.h>

using namespace cd;
using namespace cd::test;
using computation::CaseRateComputation;
using computation::CaseTypeOption;
using computation::ComputationWindow;

namespace {

constexpr ComputationWindow kEveryWindow[] = {ComputationWindow::InPatientACR,  ComputationWindow::OutPatientACR,
                                              ComputationWindow::InPatientNew,  ComputationWindow::OutPatientNew,
                                              ComputationWindow::InPatientOld,  ComputationWindow::OutPatientOld};

class EveryWindow : public ComputationTest {
protected:
    void SetUp() override
    {
        ComputationTest::SetUp();
        newSchedulePackages(db());
    }
    static bool visit(ComputationWindow which)
    {
        return computation::rulesOf(which).stay == computation::StayKind::Visit;
    }
    static const char *key(ComputationWindow which) { return visit(which) ? "5001B" : "1001"; }
    static std::string name(ComputationWindow which) { return computation::rulesOf(which).window.toStdString(); }
    std::unique_ptr<CaseRateComputation> openIn(ComputationWindow which) { return open(key(which), which); }
    // The patient's nights of the server's year under a membership type.
    void used(const char *id, int nights, const char *memberType)
    {
        const QDateTime from(QDate(db().serverNow().date().year(), 1, 2), QTime(8, 0));
        db().execute(QStringLiteral("INSERT INTO Patient_Data.tbPatient (IDNum, HospNum, AdmDate, DcrDate) "
                                    "VALUES (?, 'H1', ?, ?)"),
                     {QString::fromLatin1(id), from, from.addDays(nights)});
        db().execute(QStringLiteral("INSERT INTO Medicare.tbMedPatient (IDNum, HospNum, MemberType) "
                                    "VALUES (?, 'H1', ?)"),
                     {QString::fromLatin1(id), QString::fromLatin1(memberType)});
    }
    // A stay of the patient H1 of the window's kind; paid when its
    // computation holds an amount.
    void earlierStay(ComputationWindow which, const char *on, double paid)
    {
        const char *id = visit(which) ? "5009B" : "0809";
        if (visit(which))
            visitStay(id, "H1", on, on);
        else
            stay(id, "H1", on, on);
        db().execute(QStringLiteral("INSERT INTO Medicare.tbMedActual (IDNum, MedRoomBoard, MedDrug, MedOthers, MedOR) "
                                    "VALUES (?, 0, ?, 0, 0)"),
                     {QString::fromLatin1(id), paid});
    }
    static void doctorRow(CaseRateComputation &w, int row, const char *actual, const char *role)
    {
        type(w, row, QStringLiteral("D%1").arg(row));
        w.geDoctor.setText(row, 1, QStringLiteral("DOCTOR"));
        w.geDoctor.setText(row, 2, QString::fromLatin1(actual));
        w.geDoctor.setText(row, 4, QString::fromLatin1(role));
    }
};

} // namespace

// The day limits, the late submission and the saved relative value are the
// opening's: a return from a dialog leaves the clerk's relative value and
// Late Submission as they are and asks nothing again.
TEST_P(EveryWindow, TheOpeningChecksRunOnce)
{
    RecordingNavigator nav;
    used("0901", 45, "1");
    db().execute(QStringLiteral("INSERT INTO Medicare.tbMedRVS (Node_Key, Unit) VALUES ('47600', 10), ('28100', 30)"));
    for (const ComputationWindow which : kEveryWindow) {
        SCOPED_TRACE(name(which));
        db().execute(QStringLiteral("DELETE FROM Medicare.tbMedPatient WHERE IDNum <> '0901'"));
        db().execute(QStringLiteral("INSERT INTO Medicare.tbMedPatient (IDNum, HospNum, RVS) "
                                    "VALUES (?, 'H1', '47600')"),
                     {QString::fromLatin1(key(which))});
        auto w = openIn(which);
        ASSERT_EQ(w->lblRVS.trimmed(), QStringLiteral("47600")) << "the relative value on file";
        ui_.expectMessage(QStringLiteral("maximum of 45 days in a year for PhilHealth."), ui::Answer::Yes);
        ui_.expectMessage(QStringLiteral("Patient's bill was closed last"));
        w->Form_Activate();
        ui_.verify();
        ASSERT_FALSE(w->closeRequested);
        EXPECT_TRUE(w->chkLate);

        // The clerk picks another relative value and clears the box.
        w->dialogs.relativeValue = [] { return computation::RelativeValuePick{QStringLiteral("28100"), 30}; };
        w->cmdRUV_Click();
        w->setCheck(w->chkLate, false);
        w->cmdDx_Click();
        w->cmdOP_Click();
        ui_.verify();
        EXPECT_EQ(w->lblRVS.trimmed(), QStringLiteral("28100"));
        EXPECT_EQ(w->lblRUV.trimmed(), QStringLiteral("30"));
        EXPECT_FALSE(w->chkLate);
        EXPECT_FALSE(w->closeRequested);
    }
}

// Without the compensable-item review its buttons are hidden; the old
// in-patient window keeps its Refresh Slashed Item box.
TEST_P(EveryWindow, WithoutTheReviewItsControlsAreHidden)
{
    globals().settings.isAllowSlashing = false;
    for (const ComputationWindow which : kEveryWindow) {
        SCOPED_TRACE(name(which));
        auto w = openIn(which);
        EXPECT_FALSE(w->visible(QStringLiteral("cmdSlashing")));
        EXPECT_FALSE(w->visible(QStringLiteral("cmdDistribute")));
        EXPECT_EQ(w->visible(QStringLiteral("chkRecompute")), which == ComputationWindow::InPatientOld);
    }
}

// A claim whose billing dates are not found keeps Late Submission as the
// opening set it, and nothing is said.
TEST_P(EveryWindow, NoBillingRowLeavesLateSubmissionAsItIs)
{
    for (const ComputationWindow which : kEveryWindow)
        for (const bool ticked : {false, true}) {
            SCOPED_TRACE(name(which) + (ticked ? " ticked" : " cleared"));
            auto w = open(visit(which) ? "9999B" : "9999", which);
            w->chkLate = ticked;
            w->Form_Activate();
            ui_.verify();
            EXPECT_EQ(w->chkLate, ticked);
            EXPECT_FALSE(w->ComputeOK()) << "not in time either";
        }
}

// A saved computation asked to be computed under another case type: No
// keeps the saved amounts under the saved case type.
TEST_P(EveryWindow, NoToTheCaseTypeQuestionPutsTheSavedCaseBack)
{
    // The grid's Medicare total is not brought onto a case rate's.
    db().execute(
        QStringLiteral("INSERT INTO Medicare.tbMed_ModuleSettings (ModSet_ID, ModSet_Status) VALUES ('8', 1)"));
    const double medicare[] = {600, 700, 300, 100};
    for (const ComputationWindow which : kEveryWindow) {
        SCOPED_TRACE(name(which));
        db().execute(QStringLiteral("DELETE FROM Medicare.tbMedActual"));
        saved(key(which), {.caseType = "I", .medicare = {600, 700, 300, 100}});
        auto w = openIn(which);
        ASSERT_EQ(w->caseType, CaseTypeOption::B);
        QStringList savedAmounts;
        for (const int category : w->rules().categories)
            savedAmounts << fmt::formatNumber(medicare[category - 1], QStringLiteral("0.00"));
        ASSERT_EQ(column(w->geCompute, 2, 1, w->rules().totalRow - 1), savedAmounts);
        // The saved amounts were already taken once without the question.
        w->blnTempActualLoaded = false;
        w->FirstCaseTypeLoad = false;
        ui_.expectMessage(QStringLiteral("Do you want to compute under Catastrophic Case"), ui::Answer::No);
        w->selectCaseType(CaseTypeOption::C);
        ui_.verify();
        EXPECT_EQ(w->caseType, CaseTypeOption::B);
        EXPECT_EQ(w->GetCase(), QStringLiteral("I"));
        EXPECT_EQ(column(w->geCompute, 2, 1, w->rules().totalRow - 1), savedAmounts);
        // Yes computes under the type chosen.
        w->blnTempActualLoaded = false;
        ui_.expectMessage(QStringLiteral("Do you want to compute under Super Catastrophic Case"), ui::Answer::Yes);
        w->selectCaseType(CaseTypeOption::D);
        ui_.verify();
        EXPECT_EQ(w->GetCase(), QStringLiteral("D"));
    }
}

// Removing the relative value works the surgeon's and the
// anesthesiologist's shares out again, without it.
TEST_P(EveryWindow, RemovingTheRelativeValueReworksTheShares)
{
    db().execute(QStringLiteral("INSERT INTO Medicare.tbMedHospital (PCF) VALUES (40)"));
    globals().gPCF = 40;
    for (const ComputationWindow which : kEveryWindow) {
        SCOPED_TRACE(name(which));
        auto w = openIn(which);
        doctorRow(*w, 1, "6000.00", "S");
        doctorRow(*w, 2, "2000.00", "A");
        doctorRow(*w, 3, "1500.00", "P");
        w->geDoctor.setText(3, 3, QStringLiteral("1500.00"));
        w->dialogs.relativeValue = [] { return computation::RelativeValuePick{QStringLiteral("28100"), 100}; };
        w->cmdRUV_Click();
        ASSERT_EQ(w->geDoctor.text(1, 3), QStringLiteral("4000.00")) << "the units' amount";
        ASSERT_NE(w->geDoctor.text(2, 3), QString());
        ui_.expectMessage(QStringLiteral("Are you sure to delete RUV?"), ui::Answer::Yes);
        w->lblRVS_Click(w->rules().doctorGrid.removeRvsOnDoubleClick);
        ui_.verify();
        EXPECT_EQ(w->lblRVS + w->lblRUV + w->lblAmt, QString());
        EXPECT_EQ(w->geDoctor.text(1, 3), QStringLiteral("0.00"));
        EXPECT_EQ(w->geDoctor.text(2, 3), QStringLiteral("0.00"));
        EXPECT_EQ(w->geDoctor.text(3, 3), QStringLiteral("1500.00")) << "a physician's share is no relative value's";
    }
}

// The notice of an earlier confinement: one earlier stay is enough, the
// claim's own stay and later ones never count, whether or not the claim
// was computed.
TEST_P(EveryWindow, EarlierStaysAloneRaiseTheNotice)
{
    struct Case {
        const char *what;
        // For the in-patient claim (admitted 2024-03-01) and the visit
        // (2024-03-12).
        const char *admission, *visit;
        double paid;
        bool counted, countedByAdmissions;
    };
    const Case cases[] = {
        {"none", nullptr, nullptr, 0, false, false},
        {"one paid stay a month before", "2024-02-01 08:00", "2024-02-12 08:00", 500, true, true},
        {"one earlier the same day", "2024-03-01 06:00", "2024-03-12 06:00", 500, true, true},
        {"one paid stay 90 days before, last year", "2023-12-02 08:00", "2023-12-13 08:00", 500, true, false},
        {"one paid stay 91 days before", "2023-12-01 08:00", "2023-12-12 08:00", 500, false, false},
        {"one stay without a payment", "2024-02-01 08:00", "2024-02-12 08:00", 0, false, true},
        {"one stay paid a fraction of a centavo", "2024-02-01 08:00", "2024-02-12 08:00", 0.004, false, true},
        {"a later paid stay", "2024-06-01 08:00", "2024-06-12 08:00", 500, false, false},
    };
    // The old out-patient window asks the other hospital's notice alone.
    for (const ComputationWindow which : {ComputationWindow::InPatientACR, ComputationWindow::OutPatientACR,
                                          ComputationWindow::InPatientNew, ComputationWindow::OutPatientNew,
                                          ComputationWindow::InPatientOld})
        for (const Case &c : cases) {
            SCOPED_TRACE(name(which) + ": " + c.what);
            db().execute(QStringLiteral("DELETE FROM Medicare.tbMedActual"));
            db().execute(QStringLiteral("DELETE FROM Patient_Data.tbPatient WHERE IDNum = '0809'"));
            db().execute(QStringLiteral("DELETE FROM Patient_Data.tbOutPatient WHERE IDNum = '5009B'"));
            if (c.admission)
                earlierStay(which, visit(which) ? c.visit : c.admission, c.paid);
            const bool expected =
                computation::rulesOf(which).oldSchedule.staysInAdmissionYear ? c.countedByAdmissions : c.counted;
            auto w = openIn(which);
            EXPECT_EQ(w->CheckOtherConfinement(), expected) << "a first computation";
            saved(key(which), {.medicare = {100, 100, 100, 0}});
            EXPECT_EQ(w->CheckOtherConfinement(), expected) << "computed again";
        }
}

// A distribution mark that is Null is no distribution, in every window;
// only a true mark of an item not compensable, of drugs, others or O.R.,
// is one.
TEST_P(EveryWindow, ANullDistributionMarkIsNone)
{
    struct Case {
        const char *position;
        int compensable;
        QVariant mark;
        bool distributed;
    };
    const Case cases[] = {
        {"2", 0, 1, true},           {"4", 0, 1, true},          {"3", 0, 0, false}, {"4", 0, QVariant(), false},
        {"2", 0, QVariant(), false}, {"1", 0, 1, false},         {"2", 1, 1, false},
    };
    for (const ComputationWindow which : kEveryWindow) {
        auto w = openIn(which);
        EXPECT_FALSE(w->CheckisDistribute()) << name(which) << ": no items";
        for (const Case &c : cases) {
            SCOPED_TRACE(name(which) + " " + c.position + (c.mark.isNull() ? " Null" : ""));
            db().execute(QStringLiteral("DELETE FROM Medicare.Medic_Compensable"));
            db().execute(QStringLiteral("INSERT INTO Medicare.Medic_Compensable (IDNum, Code, RevenueID, Position, "
                                        "isCompensable, isDistribute) VALUES (?, 'X', 'DR', ?, ?, ?)"),
                         {QString::fromLatin1(key(which)), QString::fromLatin1(c.position), c.compensable, c.mark});
            EXPECT_EQ(w->CheckisDistribute(), c.distributed);
        }
    }
}

CLAIMSDESK_ON_BOTH_ENGINES(EveryWindow);
