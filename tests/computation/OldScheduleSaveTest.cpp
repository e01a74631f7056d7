// The old schedule's windows beyond their opening: each activation's
// yearly limits, the saved computation shown again with its relative
// value, the save's branches on their rows, and a failure at each
// statement leaving the claim as it was.
#include "common/Sites.h"
#include "tests/computation/ComputationFixtures.h"
#include "tests/support/RowTexts.h"

#include <gtest/gtest.h>

using namespace cd;
using namespace cd::test;
using computation::CaseRateComputation;
using computation::ComputationWindow;

namespace {

// Drives the in-patient and out-patient old-schedule windows against a seeded database holding one
// stay and one visit of the same patient. key() ties each window to its claim, and ready() opens a
// window in a state that can be saved. The tests then call Form_Activate or cmdSave_Click and
// compare the window's flags, the message boxes scripted in ui_ and the rows left in the tables.
// Expected messages have to be queued before the call that raises them and are checked by
// ui_.verify() after it.
class OldScheduleSave : public ComputationTest {
protected:
    void SetUp() override
    {
        ComputationTest::SetUp();
        stay("0801", "H1", "2008-06-02 08:00", "2008-06-05 10:00");
        // Charges run in the order of the grid's rows: room and board, drugs, others, operating
        // room. The visit's bill below has only the last three, as an out-patient grid has no room
        // row.
        bill("0801", {700, 1500, 450, 1000});
        visitStay("0701B", "H1", "2008-06-02 09:00", "2008-06-02 11:00");
        visitBill("0701B", {1500, 450, 1000});
        db().execute(QStringLiteral("INSERT INTO Build_File.tbcoDoctor (DoctorID, LastName, FirstName) VALUES "
                                    "('D1', 'Reyes', 'Ben'), ('D2', 'Santos', 'Carla'), ('D3', 'Lim', 'Dan')"));
        // All four categories get the same rates, so in these tests a change of case type never
        // moves a ceiling; only the stored case type tells them apart.
        for (const char *category : {"A", "B", "C", "D"})
            db().execute(QStringLiteral("INSERT INTO Medicare.tbMedRates (Type, Category, RoomAndBoard, Drugs, Others, "
                                        "ORFee) VALUES ('1', ?, 300, 1000, 500, 400)"),
                         {QString::fromLatin1(category)});
    }
    static const char *key(ComputationWindow which) { return which == ComputationWindow::InPatientOld ? "0801" : "0701B"; }
    // Days used this year by the patient H1, under a membership type.
    void used(const char *id, int nights, const char *memberType)
    {
        // Counting from 2 January of the server's own year keeps the whole stay inside the year
        // being checked: 90 nights end at the start of April. A fixed year would stop counting
        // once the server's date passed it.
        const QDateTime from(QDate(db().serverNow().date().year(), 1, 2), QTime(8, 0));
        db().execute(QStringLiteral("INSERT INTO Patient_Data.tbPatient (IDNum, HospNum, AdmDate, DcrDate) "
                                    "VALUES (?, 'H1', ?, ?)"),
                     {QString::fromLatin1(id), from, from.addDays(nights)});
        db().execute(QStringLiteral("INSERT INTO Medicare.tbMedPatient (IDNum, HospNum, MemberType) VALUES (?, 'H1', ?)"),
                     {QString::fromLatin1(id), QString::fromLatin1(memberType)});
    }
    static void doctor(CaseRateComputation &w, int row, const char *code, const char *actual, const char *share,
                       const char *role)
    {
        // Grows the grid only when the row is beyond its end: row 3 on a grid of three rows makes
        // it four. A longer grid is never cut, so doctors set earlier stay.
        if (w.geDoctor.rows() <= row)
            w.geDoctor.setRows(row + 1);
        w.geDoctor.setText(row, 0, QString::fromLatin1(code));
        w.geDoctor.setText(row, 2, QString::fromLatin1(actual));
        w.geDoctor.setText(row, 3, QString::fromLatin1(share));
        w.geDoctor.setText(row, 4, QString::fromLatin1(role));
    }
    // A computation ready to save: case A's ceilings, a physician and a
    // surgeon.
    std::unique_ptr<CaseRateComputation> ready(ComputationWindow which)
    {
        // The window is opened but not activated, so neither the yearly-limit questions nor the
        // closed-bill message comes up before a save.
        auto w = open(key(which), which);
        w->selectCaseType(computation::CaseTypeOption::A);
        w->setCheck(w->chkLate, false);
        doctor(*w, 1, "D1", "3000.00", "1200.00", "P");
        doctor(*w, 2, "D2", "8000.00", "5600.00", "S");
        return w;
    }
    QStringList rows(const QString &sql, const db::Params &params = {}) { return rowTexts(globals().db(), sql, params); }
    qint64 history(const char *id)
    {
        // Goes through globals().db(), the handle on which the failure test opens its outer
        // transaction, so the count there is taken inside that transaction.
        return count(globals().db(), QStringLiteral("SELECT COUNT(*) FROM Medicare.tbMedComputedLog WHERE IDNum = ?"),
                     {QString::fromLatin1(id)});
    }
    // Everything a save writes for a claim.
    QStringList claimRows(const char *id)
    {
        // Each table is paired with its key column, which is spelled IdNum in tbMedActualDoctor. A
        // table the save starts to write has to be added here, or the failure test cannot notice
        // rows left behind in it.
        return claimTableRows({
            {"Medicare.tbMedActual", "IDNum"},         {"Medicare.tbMedClaim", "IDNum"},
            {"Medicare.tbMedActualDoctor", "IdNum"},   {"Medicare.tbMedDoctors", "IDNum"},
            {"Medicare.tbMedSOA", "IDNum"},            {"Medicare.tbMedLateSubmission", "IDNum"},
            {"Medicare.tbQualityObjective", "IDNum"},  {"Billing.tbBillDailyBill", "IDNum"},
            {"Billing.tbBillOPDailyOut", "IDNum"},     {"Patient_Data.tbPatient", "IDNum"},
            {"Patient_Data.tbOutPatient", "IDNum"},
        }, id, dropped_);
    }
    // Full name of the table the failure test has dropped at the moment, empty otherwise.
    // claimRows() passes it on so that the missing table does not break the comparison.
    QString dropped_;
};

} // namespace

// Each activation warns at the yearly limits: 45 days in the in-patient
// window whatever the patient's care, 90 PhilHealth days for a hemodialysis
// patient in the out-patient window; No closes without the exit question.
TEST_P(OldScheduleSave, DayLimitsAtTheirEdges)
{
    // philHealth and owwa are days already used this year. The two lists hold the warnings
    // expected in each window, OWWA ahead of PhilHealth, and an empty list means none.
    struct Case {
        const char *what;
        int philHealth, owwa;
        bool hemodialysis;
        QStringList inPatient, outPatient;
    };
    const QString ph45 = QStringLiteral("maximum of 45 days in a year for PhilHealth.");
    const QString owwa45 = QStringLiteral("maximum of 45 days in a year for OWWA.");
    const Case cases[] = {
        {"44 PhilHealth days", 44, 0, false, {}, {}},
        {"45 PhilHealth days", 45, 0, false, {ph45}, {ph45}},
        {"44 OWWA days", 0, 44, false, {}, {}},
        {"45 OWWA days", 0, 45, false, {owwa45}, {owwa45}},
        {"a hemodialysis patient's 89 days", 89, 0, true, {ph45}, {}},
        {"a hemodialysis patient's 90 days", 90, 0, true, {ph45},
         {QStringLiteral("maximum of 90 days in a year for PhilHealth.")}},
        {"45 OWWA and 45 PhilHealth days", 45, 45, false, {owwa45, ph45}, {owwa45, ph45}},
    };
    for (const auto which : {ComputationWindow::InPatientOld, ComputationWindow::OutPatientOld}) {
        const bool inPatient = which == ComputationWindow::InPatientOld;
        for (const Case &c : cases) {
            SCOPED_TRACE(std::string(key(which)) + ": " + c.what);
            // Only the stays added by used() go; the claim's own stay 0801 must remain for the
            // window to open. Its three nights are not counted, since 44 used days still give no
            // warning although 44 and 3 would pass 45.
            db().execute(QStringLiteral("DELETE FROM Patient_Data.tbPatient WHERE IDNum IN ('0901', '0902')"));
            db().execute(QStringLiteral("DELETE FROM Medicare.tbMedPatient"));
            // There is no WHERE, so the visit is switched in both directions and a hemodialysis
            // flag from one case cannot leak into the next.
            db().execute(QStringLiteral("UPDATE Patient_Data.tbOutPatient SET ishemodialysis = ?, HemoNum = 'HD-1'"),
                         {c.hemodialysis});
            // Membership type 1 counts towards the PhilHealth limit and 3 towards OWWA's. A case
            // with 0 days adds no stay at all.
            if (c.philHealth)
                used("0901", c.philHealth, "1");
            if (c.owwa)
                used("0902", c.owwa, "3");
            auto w = open(key(which), which);
            for (const QString &warning : inPatient ? c.inPatient : c.outPatient)
                ui_.expectMessage(warning + QStringLiteral("\nDo you wish to continue?"), ui::Answer::Yes)
                    .withTitle(QStringLiteral("Warning"))
                    .withStyle(ui::Buttons::YesNo | ui::Icon::Information);
            // Comes up only after each limit question was answered Yes, so it also shows that the
            // activation ran on past the warnings.
            ui_.expectMessage(QStringLiteral("Patient's bill was closed last"));
            w->Form_Activate();
            ui_.verify();
            EXPECT_FALSE(w->closeRequested);
            EXPECT_TRUE(w->chkLate) << "filed long after 60 days";
        }
        // The last case's rows are still in place, 45 days under each membership. OWWA is asked
        // first, and a No there must stop the activation: neither the PhilHealth question nor the
        // closed-bill message is expected.
        auto w = open(key(which), which);
        ui_.expectMessage(QStringLiteral("for OWWA."), ui::Answer::No);
        w->Form_Activate();
        ui_.verify();
        EXPECT_TRUE(w->closeRequested);
        EXPECT_TRUE(w->queryUnload()) << "closed without the exit question";
        EXPECT_FALSE(w->SavedEntry());
    }
}

// A saved computation comes back as it was saved, its relative value
// rounded to a whole number (none shown for 0), and no late check runs.
TEST_P(OldScheduleSave, TheSavedComputationShownAgain)
{
    // medicare lists the insurer column from row 1 down: four amounts for a stay, three for a
    // visit, which drops the room amount.
    struct Case {
        ComputationWindow which;
        double ruv;
        const char *ruvShown;
        QStringList medicare;
    };
    const Case cases[] = {
        {ComputationWindow::InPatientOld, 37.6, "38", {"600.00", "900.00", "450.00", "400.00"}},
        {ComputationWindow::InPatientOld, 0, "", {"600.00", "900.00", "450.00", "400.00"}},
        {ComputationWindow::OutPatientOld, 37.4, "37", {"900.00", "450.00", "400.00"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(key(c.which)) + " " + std::to_string(c.ruv));
        // saved() adds a row for the claim and the first two cases share one claim, so the table
        // is emptied first. That also makes the UPDATE below, which has no WHERE, touch just the
        // row of this case.
        db().execute(QStringLiteral("DELETE FROM Medicare.tbMedActual"));
        saved(key(c.which), {.caseType = "I", .medicare = {600, 900, 450, 400}});
        // The patient's amounts are the charges less the saved insurer amounts: 700 - 600 = 100,
        // 1500 - 900 = 600, 450 - 450 = 0 and 1000 - 400 = 600.
        db().execute(QStringLiteral("UPDATE Medicare.tbMedActual SET RUV = ?, RVS = ?, PatientRoomBoard = 100, "
                                    "PatientDrug = 600, PatientOthers = 0, PatientOR = 600"),
                     {c.ruv, c.ruv > 0 ? QStringLiteral("47600") : QString()});
        auto w = open(key(c.which), c.which);
        const int rows = static_cast<int>(c.medicare.size());
        // The saved 600 and 900 differ from what a fresh computation would give, 700 for the room
        // and 1000 for drugs, so a window that recomputed on opening would fail here.
        EXPECT_EQ(column(w->geCompute, 2, 1, rows), c.medicare);
        EXPECT_EQ(w->caseType, computation::CaseTypeOption::B) << "the saved case type, without a question";
        EXPECT_EQ(w->lblRUV, QString::fromLatin1(c.ruvShown));
        EXPECT_TRUE(w->blnCaseTypeDone);
        // No message is queued, so verify() passes only if activating a saved computation asks and
        // reports nothing, the closed-bill message included.
        w->Form_Activate();
        ui_.verify();
    }
}

// The save by window, Hosp Claim and setting: the flags each writes, the
// case and membership types, the refusals (an endorsed account; the
// member's own claim with an unpaid bill, in the in-patient window only)
// writing nothing, not even the history row; never an activity row.
TEST_P(OldScheduleSave, EachBranchOnItsRows)
{
    struct Case {
        const char *what;
        ComputationWindow which;
        int hospClaim;
        bool maximizeSetting, cataract;
        const char *account, *invoice;
        const char *refusal; // nullptr: saved
        const char *flags;   // isPTB|isMaximize|isCataract|CaseType|MemberType
    };
    // The setting alone decides isMaximize, as the box is ticked in every case. isCataract stays
    // empty for a stay and is 1 or 0 for a visit. Account 300001 is refused only for the member's
    // own claim in the in-patient window; the same account on a visit is saved.
    const Case cases[] = {
        {"a hospital claim, maximized", ComputationWindow::InPatientOld, 1, true, false, "ACC-1", nullptr, nullptr,
         "Y|1||O|1"},
        {"a hospital claim, the setting off", ComputationWindow::InPatientOld, 1, false, false, "ACC-1", nullptr, nullptr,
         "Y|||O|1"},
        {"the member's own claim, a company account", ComputationWindow::InPatientOld, 0, false, false, "ACC-1", nullptr,
         nullptr, "N|||O|1"},
        {"the member's own claim, an unpaid bill", ComputationWindow::InPatientOld, 0, false, false, "300001", nullptr,
         "This patient has an unpaid bill! ", nullptr},
        {"an endorsed account", ComputationWindow::InPatientOld, 1, false, false, "ACC-1", "SI-1",
         "You cannot make any adjustments in this account because its already been endorsed.", nullptr},
        {"a visit, maximized, a cataract", ComputationWindow::OutPatientOld, 1, true, true, "ACC-9", nullptr, nullptr,
         "Y|1|1|O|1"},
        {"a visit, the member's own claim, an unpaid bill", ComputationWindow::OutPatientOld, 0, false, false, "300001",
         nullptr, nullptr, "N||0|O|1"},
        {"an endorsed visit", ComputationWindow::OutPatientOld, 1, false, false, "ACC-9", "SI-1",
         "You cannot make any adjustments in this account because its already been endorsed.", nullptr},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const bool visit = c.which == ComputationWindow::OutPatientOld;
        const QString id = QString::fromLatin1(key(c.which));
        db().execute(QStringLiteral("DELETE FROM Medicare.tbMedActual"));
        db().execute(QStringLiteral("DELETE FROM Medicare.tbMedComputedLog"));
        // Account, invoice and isAdjust are all written again for each case, a null invoice as
        // NULL, so an endorsement set by one case does not refuse the next.
        db().execute(QStringLiteral("UPDATE %1 SET AccountNum = ?, Invoicenumber = ?, isAdjust = 0 WHERE IDNum = ?")
                         .arg(visit ? QStringLiteral("Patient_Data.tbOutPatient") : QStringLiteral("Patient_Data.tbPatient")),
                     {QString::fromLatin1(c.account), c.invoice ? QVariant(QString::fromLatin1(c.invoice)) : QVariant(), id});
        globals().settings.isAllowMaximize = c.maximizeSetting;
        auto w = ready(c.which);
        w->selectPTB(c.hospClaim);
        w->setCheck(w->chkMaximize, true);
        // Option 0 is Yes and 1 is No, the reverse of the value stored: Yes is saved as 1 and No
        // as 0.
        if (visit)
            w->selectCataract(c.cataract ? 0 : 1);
        if (c.refusal)
            ui_.expectMessage(QString::fromLatin1(c.refusal));
        w->cmdSave_Click();
        ui_.verify();
        EXPECT_EQ(w->SavedEntry(), c.refusal == nullptr);
        // Holds only for refusals; for a case that saves, the condition is false whatever
        // closeRequested says, so closing after a save is not tested here.
        EXPECT_FALSE(w->closeRequested && c.refusal);
        EXPECT_EQ(history(key(c.which)), c.refusal ? 0 : 1);
        if (c.refusal) {
            EXPECT_EQ(count(db(), QStringLiteral("SELECT COUNT(*) FROM Medicare.tbMedActual")), 0);
            continue;
        }
        EXPECT_EQ(rows(QStringLiteral("SELECT isPTB, isMaximize, isCataract, CaseType, MemberType FROM "
                                      "Medicare.tbMedActual WHERE IDNum = ?"),
                       {id}),
                  QStringList{QString::fromLatin1(c.flags)});
        EXPECT_EQ(rows(QStringLiteral("SELECT DoctorID, DocType FROM Medicare.tbMedActualDoctor WHERE IdNum = ? "
                                      "ORDER BY DoctorID"),
                       {id}),
                  (QStringList{"D1|P", "D2|S"}));
        // Saved again by the same clerk: a recompute in the history.
        auto again = ready(c.which);
        // The window is opened afresh, so the second save finds the first one's row and history.
        // Hosp Claim and the boxes are left as the window loads them.
        again->cmdSave_Click();
        // Sorted by text, so the test proves that both remarks exist but not which was written
        // first.
        EXPECT_EQ(rows(QStringLiteral("SELECT Remarks FROM Medicare.tbMedComputedLog WHERE IDNum = ? ORDER BY Remarks"),
                       {id}),
                  (QStringList{"Computed!", "Recompute without refreshing the Slashed Items!"}));
    }
    EXPECT_EQ(count(db(), QStringLiteral("SELECT COUNT(*) FROM Medicare.tbMedLogs")), 0) << "no activity row";
}

// A save that fails at any of its statements leaves the claim and its
// history as they were: SavedEntry stays False and the window open.
TEST_P(OldScheduleSave, AFailureAtEachStatementLeavesTheClaimAsItWas)
{
    struct Case {
        ComputationWindow which;
        const char *table, *site;
        bool slashing;
    };
    // Each row names a table the save must reach, with the setting it needs: slashing on for
    // tbMedSOA, a particular site for the quality objective and daily bill tables. A table the
    // save never touched would raise no error and fail the case.
    const Case cases[] = {
        {ComputationWindow::InPatientOld, "Medicare.tbMedClaim", "", false},
        {ComputationWindow::InPatientOld, "Medicare.tbMedLateSubmission", "", false},
        {ComputationWindow::InPatientOld, "Medicare.tbMedSOA", "", true},
        {ComputationWindow::InPatientOld, "Medicare.tbMedActualDoctor", "", false},
        {ComputationWindow::InPatientOld, "Medicare.tbMedDoctors", "", false},
        {ComputationWindow::InPatientOld, "Medicare.tbQualityObjective", site::WQT, false},
        {ComputationWindow::InPatientOld, "Billing.tbBillDailyBill", site::TXAV, false},
        {ComputationWindow::OutPatientOld, "Medicare.tbMedClaim", "", false},
        {ComputationWindow::OutPatientOld, "Medicare.tbMedSOA", "", true},
        {ComputationWindow::OutPatientOld, "Medicare.tbMedActualDoctor", "", false},
        {ComputationWindow::OutPatientOld, "Medicare.tbMedDoctors", "", false},
        {ComputationWindow::OutPatientOld, "Billing.tbBillOPDailyOut", site::TXAV, false},
    };
    // Baseline taken after one good save per window, outside any transaction of the test. The name
    // hides the fixture's saved() in this body.
    std::map<ComputationWindow, QStringList> saved;
    for (const auto which : {ComputationWindow::InPatientOld, ComputationWindow::OutPatientOld}) {
        auto first = ready(which);
        first->cmdSave_Click();
        ASSERT_TRUE(first->SavedEntry());
        saved[which] = claimRows(key(which));
    }
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(key(c.which)) + ": " + c.table);
        globals().settings.isAllowSlashing = c.slashing;
        globals().settings.SlashingForm = QStringLiteral("1");
        site(c.site);
        auto w = ready(c.which);
        // The insurer amount and a third doctor are changed so that this save would write
        // something other than the baseline; with equal values, a partly kept save could go
        // unnoticed.
        w->geCompute.setText(1, 2, QStringLiteral("10.00"));
        w->RecomputeGrid();
        doctor(*w, 3, "D3", "500.00", "250.00", "A");
        const qint64 before = history(key(c.which));
        // Opened after the window is ready and never committed, so leaving the loop body brings
        // the dropped table back for later cases. The save therefore runs inside it and must undo
        // its own work without ending it, as the checks below still read within it.
        db::Transaction outer(globals().db());
        globals().db().execute(QStringLiteral("DROP TABLE %1").arg(QLatin1String(c.table)));
        dropped_ = QString::fromLatin1(c.table);
        ui_.expectMessage(QStringLiteral("ERROR : ")).withTitle(QStringLiteral("Message")).insideTheTestsUnit();
        w->cmdSave_Click();
        ui_.verify();
        EXPECT_FALSE(w->SavedEntry());
        EXPECT_FALSE(w->closeRequested);
        EXPECT_EQ(history(key(c.which)), before);
        QStringList expected = saved[c.which];
        // Rows begin with their table's name and a colon. Those of the dropped table cannot be
        // read back, so they leave the expected list too.
        expected.removeIf([this](const QString &r) { return r.startsWith(dropped_ + u':'); });
        EXPECT_EQ(claimRows(key(c.which)), expected);
        dropped_.clear();
    }
    EXPECT_EQ(count(db(), QStringLiteral("SELECT COUNT(*) FROM Medicare.tbMedLogs")), 0) << "no activity row";
}

// A TEST_P suite runs only once it is instantiated; without this line none of the tests above
// would run.
CLAIMSDESK_ON_BOTH_ENGINES(OldScheduleSave);
