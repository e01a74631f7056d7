// The compensable-item review's core for its three windows on a small
// claim (tests/support/ReviewClaim.h), with a stand-in for the computation
// window it writes into: the modes and the owner's question, activation and
// tags per window, two clerks on one claim, the department review's shared
// tags, the deferred tags with their save, the late charges and Recompute,
// the closing's write-back, the category shares, a failure at each write,
// and the pharmacy's entry. On both engines.
#include "common/Globals.h"
#include "common/ReviewTarget.h"
#include "computation/Review.h"
#include "tests/common/SharedFixtures.h"
#include "tests/computation/ReviewStandIn.h"
#include "tests/support/Clerk.h"
#include "tests/support/HeldClaim.h"
#include "tests/support/ProgramTest.h"
#include "tests/support/RecordingNavigator.h"
#include "tests/support/ReviewClaim.h"
#include "tests/support/RowTexts.h"
#include "tests/support/ScriptedUi.h"

#include <gtest/gtest.h>

using namespace cd;
using namespace cd::test;
using computation::Mark;
using computation::Review;
using computation::ReviewWindow;

namespace {

class ReviewTest : public ProgramTest {
protected:
    void SetUp() override
    {
        ProgramTest::SetUp();
        Globals &g = globals();
        g.gUser = std::make_unique<CurrentUser>();
        connectProgram(*g.gUser, fresh());
        as("E1");
        grantMenuRights(db(), {QStringLiteral("E1"), QStringLiteral("E2"), QStringLiteral("P1")});
        g.freezeServerDate(QDateTime(QDate(2024, 3, 20), QTime(10, 0)));
        reviewClaim(db());
        reviewNeighbour(db(), neighbour_);
        db().execute(QStringLiteral("INSERT INTO Password.tbpasswordmain (EmployeeId, FirstName, LastName) VALUES "
                                    "('E1', 'Ana', 'Reyes'), ('E2', 'Maria', 'Santos'), ('P1', 'Lito', 'Cruz')"));
    }
    void TearDown() override
    {
        ui_.verify();
        ProgramTest::TearDown();
    }

    static void as(const char *user)
    {
        globals().gUser->employeecode = QString::fromLatin1(user);
        globals().gUser->Initial = QString::fromLatin1(user).left(1) + u'X';
    }
    void computedBy(const char *user, const char *claim = "1001")
    {
        db().execute(QStringLiteral("INSERT INTO Medicare.tbMedActual (IDNum, UserID) VALUES (?, ?)"),
                     {QString::fromLatin1(claim), QString::fromLatin1(user)});
    }
    // A review opened by a computation window (department "BILLING" for the
    // department review), loaded.
    std::unique_ptr<Review> open(ReviewWindow window, const char *claim = "1001", const char *department = "BILLING")
    {
        auto r = std::make_unique<Review>(db(), window);
        r->IdNum = QString::fromLatin1(claim);
        r->PatientType = QStringLiteral("INPATIENT");
        r->CaseType = QStringLiteral("O");
        r->MedType = QStringLiteral(" 1");
        r->NewCircularPatient = true;
        if (window == ReviewWindow::SlashingNew)
            r->Department = QString::fromLatin1(department);
        r->caller = &target_;
        r->approve = [this](const QString &operation) {
            approvals_ << operation;
            return approve_;
        };
        r->Form_Load();
        return r;
    }
    // The grid's codes and references with their marks ("x" tagged).
    static QStringList listed(const Review &r)
    {
        QStringList out;
        for (int row = 1; row < r.grdCompensable.rows(); ++row)
            out << r.grdCompensable.text(row, computation::kCodeCol) + u'/' + r.grdCompensable.text(row, computation::kRefNumCol) +
                       (r.marks[static_cast<size_t>(row)] == Mark::Cross ? QStringLiteral(" x") : QString());
        return out;
    }
    static int rowOf(const Review &r, const char *ref)
    {
        for (int row = 1; row < r.grdCompensable.rows(); ++row)
            if (r.grdCompensable.text(row, computation::kRefNumCol) == QLatin1String(ref))
                return row;
        return -1;
    }
    static void tag(Review &r, const char *ref)
    {
        r.grdCompensable.row = rowOf(r, ref);
        r.grdCompensable_DblClick();
    }
    // The work rows: user, reference, flag, allowed quantity and amount.
    QStringList workRows(const char *where = "1 = 1")
    {
        return rowTexts(db(), neighbour_.apart(QStringLiteral("SELECT UserID, RefNum, isCompensable, QtyAllowed, "
                                                              "AmountAllowed FROM Medicare.Medic_DumpCompensable WHERE "
                                                              "%1 ORDER BY UserID, RefNum")
                                                   .arg(QLatin1String(where))));
    }

    ScriptedUi ui_;
    RecordingNavigator nav_;
    ComputationStandIn target_;
    QStringList approvals_;
    bool approve_ = true;
    NeighbourClaim neighbour_;
};

} // namespace

// The mode each window opens in: no saved computation, the clerk's own, or
// another clerk's (viewed or not), with the controls it leaves usable.
TEST_P(ReviewTest, ModesAndOwnershipPerWindow)
{
    struct Case {
        ReviewWindow window;
        const char *owner; // of the saved computation
        ui::Answer answer; // to the question, when asked
        const char *mode;
        bool viewing;
        bool activateShown;
        bool listEnabled;
    };
    const Case cases[] = {
        {ReviewWindow::Slashing, nullptr, ui::Answer::OK, "Saving Mode...", false, true, true},
        {ReviewWindow::Slashing, "E1", ui::Answer::OK, "Editing Mode...", false, true, true},
        {ReviewWindow::Slashing, "E2", ui::Answer::Yes, "Viewing Mode", true, false, true},
        {ReviewWindow::Slashing, "E2", ui::Answer::No, "Saving Mode...", false, true, true},
        {ReviewWindow::SlashingNew, nullptr, ui::Answer::OK, "Saving Mode...", false, true, true},
        {ReviewWindow::SlashingNew, "E1", ui::Answer::OK, "Editing Mode...", false, true, true},
        {ReviewWindow::SlashingNew, "E2", ui::Answer::Yes, "Viewing Mode", true, false, true},
        {ReviewWindow::NewSlashing, nullptr, ui::Answer::OK, "Saving Mode...", false, true, true},
        {ReviewWindow::NewSlashing, "E1", ui::Answer::OK, "Editing Mode...", false, true, true},
        {ReviewWindow::NewSlashing, "E2", ui::Answer::Yes, "Viewing Mode", true, false, true},
        {ReviewWindow::NewSlashing, "E2", ui::Answer::No, "Saving Mode...", false, true, true},
    };
    for (const Case &c : cases) {
        const computation::ReviewRules &rules = computation::reviewRules(c.window);
        SCOPED_TRACE(std::string(rules.name) + " " + (c.owner ? c.owner : "none") + " " + c.mode);
        db().execute(QStringLiteral("DELETE FROM Medicare.tbMedActual"));
        if (c.owner)
            computedBy(c.owner);
        if (c.answer != ui::Answer::OK)
            ui_.expectMessage(QStringLiteral("Items already been post by Maria Santos. Do you want to view?"), c.answer)
                .withTitle(QStringLiteral("Notice"));
        auto r = open(c.window);
        ui_.verify();
        EXPECT_EQ(r->statusMode, QString::fromLatin1(c.mode));
        EXPECT_EQ(r->statusInitials, QStringLiteral("EX"));
        EXPECT_EQ(r->viewingOnly, c.viewing);
        EXPECT_EQ(r->ViewingOnly(), c.viewing && c.window != ReviewWindow::SlashingNew) << "the department review answers none";
        EXPECT_EQ(r->reviewUser(), c.viewing ? QStringLiteral("E2") : QStringLiteral("E1"));
        EXPECT_EQ(r->visible(QStringLiteral("cmdActivate")), c.activateShown);
        EXPECT_TRUE(r->untouched || c.window == ReviewWindow::NewSlashing);
        EXPECT_EQ(r->listRows(), 5) << "the claim's hospital charge lines";
        if (c.window == ReviewWindow::NewSlashing) {
            // The buttons sit in a panel usable after ACTIVATE, or at once when viewing.
            EXPECT_EQ(r->enabled(QStringLiteral("picButton")), c.viewing);
            EXPECT_EQ(r->enabled(QStringLiteral("cmdSave")), !c.viewing);
        } else {
            EXPECT_EQ(r->enabled(QStringLiteral("cmdExit")), c.viewing) << "Close only after ACTIVATE";
            EXPECT_EQ(r->enabled(QStringLiteral("cmbSearch")), c.viewing);
            EXPECT_EQ(r->visible(QStringLiteral("fraActivate")), !c.viewing);
            EXPECT_FALSE(r->visible(QStringLiteral("cmdUpdate")));
        }
        EXPECT_EQ(r->visible(QStringLiteral("pb1")), !c.viewing);
    }
}

// frmSlashing: activation makes the clerk's work rows, each tag is written
// at once with the claim's compensable items rebuilt; a second clerk's
// review touches none of the first's rows; activating again keeps the tags.
TEST_P(ReviewTest, TagsWrittenAtOnceAndTwoClerksApart)
{
    auto r = open(ReviewWindow::Slashing);
    EXPECT_EQ(r->pbMax, 5);
    r->cmdActivate_Click();
    EXPECT_EQ(workRows(), (QStringList{"E1|S1|0||", "E1|S2|0||", "E1|S3|0||", "E1|S4|0||", "E1|S6|0||"}));
    EXPECT_EQ(rowTexts(db(), QStringLiteral("SELECT Description FROM Medicare.Medic_DumpCompensable WHERE RefNum = 'S1'")),
              QStringList{"ONeils amoxicillin"})
        << "apostrophes dropped from the description";
    EXPECT_TRUE(r->enabled(QStringLiteral("cmdExit")));
    EXPECT_FALSE(r->visible(QStringLiteral("cmdActivate")));
    EXPECT_TRUE(r->visible(QStringLiteral("cmdDx")));
    EXPECT_FALSE(r->visible(QStringLiteral("cmdUpdate"))) << "the setting is off";
    EXPECT_EQ(r->lblTotal1, QStringLiteral("3,220.50"));

    tag(*r, "S1");
    EXPECT_EQ(workRows("RefNum = 'S1'"), QStringList{"E1|S1|1||"});
    EXPECT_EQ(r->lblTOTAL, QStringLiteral("450.50"));
    EXPECT_EQ(r->lblTotal1, QStringLiteral("2,770.00"));
    EXPECT_FALSE(r->untouched);
    EXPECT_EQ(r->grdCompensable.row, rowOf(*r, "S1"));
    EXPECT_EQ(rowTexts(db(), neighbour_.apart(QStringLiteral("SELECT Code, isCompensable FROM Medicare.Medic_Compensable "
                                                             "ORDER BY Code, isCompensable"))),
              (QStringList{"AMOX|0", "AMOX|1", "CBC|0", "PRIV|0"}));
    tag(*r, "S2");
    tag(*r, "S2");
    EXPECT_EQ(workRows("RefNum = 'S2'"), QStringList{"E1|S2|0||"}) << "tagged and untagged";
    EXPECT_EQ(r->lblTOTAL, QStringLiteral("450.50"));

    // A second clerk, the claim still uncomputed: his own rows.
    as("E2");
    auto second = open(ReviewWindow::Slashing);
    EXPECT_EQ(listed(*second), (QStringList{"PRIV/S4", "AMOX/S1", "AMOX/S2", "CBC/S3", "CBC/S6"})) << "none of E1's tags";
    second->cmdActivate_Click();
    tag(*second, "S3");
    EXPECT_EQ(workRows("UserID = 'E1'"), (QStringList{"E1|S1|1||", "E1|S2|0||", "E1|S3|0||", "E1|S4|0||", "E1|S6|0||"}));
    EXPECT_EQ(workRows("UserID = 'E2' AND isCompensable = 1"), QStringList{"E2|S3|1||"});

    // E1 opens again: one row per line, the tag kept and shown.
    as("E1");
    auto again = open(ReviewWindow::Slashing);
    again->cmdActivate_Click();
    EXPECT_EQ(workRows("UserID = 'E1'").size(), 5);
    EXPECT_EQ(listed(*again), (QStringList{"PRIV/S4", "AMOX/S1 x", "AMOX/S2", "CBC/S3", "CBC/S6"}));
}

// What a double click refuses: any tag while viewing, and room and board or
// the operating room's items; the window counts as touched after the
// second only.
TEST_P(ReviewTest, RefusedTags)
{
    computedBy("E2");
    as("E2");
    auto owner = open(ReviewWindow::Slashing);
    owner->cmdActivate_Click();
    tag(*owner, "S2");
    const QStringList before = workRows();
    as("E1");
    for (ReviewWindow window : {ReviewWindow::Slashing, ReviewWindow::SlashingNew, ReviewWindow::NewSlashing}) {
        SCOPED_TRACE(computation::reviewRules(window).name);
        ui_.expectMessage(QStringLiteral("Do you want to view?"), ui::Answer::Yes);
        auto viewing = open(window);
        EXPECT_EQ(listed(*viewing).value(2), QStringLiteral("AMOX/S2 x")) << "the owner's marks";
        ui_.expectMessage(QStringLiteral("You are not allowed to slash! This is a Viewing Only!"))
            .withTitle(QStringLiteral("Slashing Message"));
        ui_.expectMessage(QStringLiteral("You are not allowed to slash!"));
        tag(*viewing, "S1");
        viewing->grdCompensable_KeyPress(32);
        ui_.verify();
        EXPECT_TRUE(viewing->untouched);
    }
    db().execute(QStringLiteral("DELETE FROM Medicare.tbMedActual"));
    auto own = open(ReviewWindow::Slashing);
    own->cmdActivate_Click();
    ui_.expectMessage(QStringLiteral("This item is Viewing only!")).withProgramTitle();
    tag(*own, "S4");
    ui_.verify();
    EXPECT_FALSE(own->untouched) << "a refused room and board row counts";
    EXPECT_EQ(workRows("UserID = 'E1' AND isCompensable = 1"), QStringList{});
    EXPECT_EQ(workRows("UserID = 'E2'"), before) << "the owner's rows untouched";
}

// A claim without charge items: one blank row and zero totals; ACTIVATE
// only reloads it in the first window, inserts nothing in the others.
TEST_P(ReviewTest, EmptyLists)
{
    for (ReviewWindow window : {ReviewWindow::Slashing, ReviewWindow::SlashingNew, ReviewWindow::NewSlashing}) {
        SCOPED_TRACE(computation::reviewRules(window).name);
        auto r = open(window, "7777");
        EXPECT_EQ(r->listRows(), 0);
        EXPECT_EQ(r->grdCompensable.rows(), window == ReviewWindow::SlashingNew ? 1 : 2)
            << "a blank row under the captions, but in the department review";
        EXPECT_EQ(r->lblTOTAL, QStringLiteral("0.00"));
        EXPECT_EQ(r->lblTotal1, QStringLiteral("0.00"));
        EXPECT_EQ(r->pbMax, 1);
        r->cmdActivate_Click();
        EXPECT_EQ(workRows(), QStringList{});
        if (window == ReviewWindow::Slashing) {
            EXPECT_TRUE(r->visible(QStringLiteral("cmdActivate")));
            EXPECT_FALSE(r->enabled(QStringLiteral("cmdExit"))) << "still waiting for items";
        } else {
            EXPECT_FALSE(r->visible(QStringLiteral("cmdActivate")));
        }
    }
}

// The closing step of each window into the computation window, with the
// examples of the write-back: the TOTAL row of either layout, the refresh
// box cleared; a viewing-only closing disables its buttons; the pharmacy's
// writes nothing; the closing runs once.
TEST_P(ReviewTest, TheClosingsWriteBack)
{
    const auto inPatientGrid = [](ComputationStandIn &t) {
        const char *insurer[] = {"1,200.00", "350.50", "", "0.00"};
        for (int r = 1; r <= 4; ++r)
            t.grid.setText(r, 2, QString::fromLatin1(insurer[r - 1]));
        t.grid.setText(2, 3, QStringLiteral("1,000.25"));
        t.grid.setText(4, 3, QStringLiteral("abc"));
    };
    struct Case {
        ReviewWindow window;
        const char *department;
        bool viewing;
        const char *total; // cell (5, 2); "" untouched
        QStringList calls;
    };
    const Case cases[] = {
        {ReviewWindow::Slashing, "", false, "1,550.50", {"chkRecompute=0"}},
        {ReviewWindow::Slashing, "", true, "", {"cmdSave=0", "cmdPrint34=0", "cmdDistribute=0"}},
        {ReviewWindow::SlashingNew, "BILLING", false, "1,550.50", {"chkRecompute=0"}},
        {ReviewWindow::SlashingNew, "BILLING", true, "", {"cmdSave=0", "cmdPrint34=0", "cmdDistribute=0"}},
        {ReviewWindow::SlashingNew, "PHARMA", false, "", {}},
        {ReviewWindow::NewSlashing, "", false, "", {"cmdSave=1", "cmdPrint34=1"}},
        {ReviewWindow::NewSlashing, "", true, "", {"cmdSave=0", "cmdPrint34=0"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(computation::reviewRules(c.window).name) + " " + c.department + (c.viewing ? " viewing" : ""));
        db().execute(QStringLiteral("DELETE FROM Medicare.tbMedActual"));
        if (c.viewing) {
            computedBy("E2");
            ui_.expectMessage(QStringLiteral("Do you want to view?"), ui::Answer::Yes);
        }
        target_ = ComputationStandIn();
        inPatientGrid(target_);
        auto r = open(c.window, "1001", c.department);
        target_.calls.clear();
        EXPECT_TRUE(r->cmdExit_Click());
        EXPECT_TRUE(r->cmdExit_Click()) << "once per closing";
        EXPECT_EQ(target_.grid.text(5, 2), QString::fromLatin1(c.total));
        EXPECT_EQ(target_.grid.text(5, 3), QString::fromLatin1(*c.total ? "1,000.25" : ""));
        EXPECT_EQ(target_.calls, c.calls);
    }

    // All blank: .00; an out-patient grid sums rows 1 to 3 into row 4.
    ComputationStandIn blank;
    computation::writeReviewTotals(blank, true);
    EXPECT_EQ(blank.grid.text(5, 2), QStringLiteral(".00"));
    EXPECT_EQ(blank.grid.text(5, 3), QStringLiteral(".00"));
    ComputationStandIn out(false);
    out.grid.setRows(6);
    for (int r = 1; r <= 4; ++r)
        out.grid.setText(r, 2, QStringLiteral("100.00"));
    out.grid.setText(5, 2, QStringLiteral("keep"));
    computation::writeReviewTotals(out, false);
    EXPECT_EQ(out.grid.text(4, 2), QStringLiteral("300.00"));
    EXPECT_EQ(out.grid.text(5, 2), QStringLiteral("keep"));
}

// A category's insurer share and the patient's beside it, with the
// examples: drugs 1,000.00 and 250.25 of 5000.00; no laboratory row; no
// write for room and board or the O.R.; the out-patient rows.
TEST_P(ReviewTest, CategorySharesIntoTheComputation)
{
    db().execute(QStringLiteral("INSERT INTO Medicare.Medic_DumpCharges (IDNum, UserID, Position, PHICAmount2) VALUES "
                                "('1001', 'E1', '2', 1000), ('1001', 'E2', '2', 250.25), ('1001', 'E1', '1', 700)"));
    auto r = std::make_unique<Review>(db(), ReviewWindow::SlashingNew);
    r->IdNum = QStringLiteral("1001");
    r->PatientType = QStringLiteral("INPATIENT");
    r->caller = &target_;
    target_.grid.setText(2, 1, QStringLiteral("5000.00"));
    target_.grid.setText(3, 1, QStringLiteral("1234.50"));
    r->WritePositionShare(QStringLiteral("2"));
    r->WritePositionShare(QStringLiteral("3"));
    r->WritePositionShare(QStringLiteral("1"));
    r->WritePositionShare(QStringLiteral("4"));
    EXPECT_EQ(target_.grid.text(2, 2), QStringLiteral("1,250.25"));
    EXPECT_EQ(target_.grid.text(2, 3), QStringLiteral("3,749.75"));
    EXPECT_EQ(target_.grid.text(3, 2), QStringLiteral("0.00"));
    EXPECT_EQ(target_.grid.text(3, 3), QStringLiteral("1,234.50"));
    EXPECT_EQ(target_.grid.text(1, 2), QString());
    EXPECT_EQ(target_.calls, (QStringList{"UpdateGrid", "UpdateGrid"}));

    db().execute(QStringLiteral("DELETE FROM Medicare.Medic_DumpCharges WHERE Position = '2'"));
    ComputationStandIn out(false);
    r->caller = &out;
    r->PatientType = QStringLiteral("OUTPATIENT");
    r->WritePositionShare(QStringLiteral("2"));
    EXPECT_EQ(out.grid.text(1, 2), QStringLiteral(".00")) << "a zero drug share";
    EXPECT_EQ(out.grid.text(1, 3), QStringLiteral("0.00"));
    EXPECT_EQ(out.grid.text(2, 2), QString());

    // At activation, only the user's own dump counts.
    as("E9");
    ComputationStandIn fresh;
    r->caller = &fresh;
    r->grdCompensable.setRows(2);
    r->grdCompensable.setText(1, computation::kPositionCol, QStringLiteral("1"));
    r->AutoComputation();
    EXPECT_EQ(fresh.calls, QStringList{});
}

// The department review: billing and the pharmacy keep their own rows
// apart, share their tags, and the billing's tags write the category's
// share at once; the pharmacy's write nothing into the computation.
TEST_P(ReviewTest, DepartmentsShareTheirTags)
{
    as("P1");
    ComputationStandIn pharmacyCaller;
    auto pharmacy = open(ReviewWindow::SlashingNew, "1001", "PHARMA");
    pharmacy->caller = &pharmacyCaller;
    EXPECT_EQ(pharmacy->rowHidden, (std::vector<bool>{false, true, false, false, true, true})) << "the others' rows hidden";
    pharmacy->cmdActivate_Click();
    EXPECT_TRUE(pharmacy->visible(QStringLiteral("cmdPrint")));
    EXPECT_TRUE(pharmacy->visible(QStringLiteral("cmdUpdate")));
    tag(*pharmacy, "S1");
    EXPECT_EQ(workRows("RefNum = 'S1'"), QStringList{"P1|S1|1|0|0"});
    EXPECT_EQ(pharmacyCaller.calls, QStringList{}) << "the pharmacy writes into no computation";
    EXPECT_EQ(pharmacy->lblTOTAL, QStringLiteral("450.50"));
    ui_.expectMessage(QStringLiteral("Sorry you cannot search this option!"))
        .withStyle(ui::Buttons::OK | ui::Icon::Information);
    pharmacy->cmbSearch_Click(3);
    ui_.verify();
    pharmacy->cmbSearch_Click(0);
    EXPECT_EQ(listed(*pharmacy), (QStringList{"AMOX/S1 x", "AMOX/S2"}));

    // The billing office: the pharmacy's lines stay the pharmacist's, its
    // tag shows, the other lines become the clerk's.
    as("E1");
    auto billing = open(ReviewWindow::SlashingNew);
    EXPECT_EQ(billing->rowHidden, (std::vector<bool>{false, false, true, true, false, false}));
    billing->cmdActivate_Click();
    EXPECT_FALSE(billing->visible(QStringLiteral("cmdPrint")));
    EXPECT_EQ(workRows("RefNum IN ('S1', 'S3')"), (QStringList{"E1|S3|0||", "P1|S1|1|0|0", "P1|S3|0||"}));
    EXPECT_EQ(listed(*billing).value(1), QStringLiteral("AMOX/S1 x"));
    EXPECT_EQ(rowTexts(db(), neighbour_.apart(QStringLiteral("SELECT COUNT(*) FROM Medicare.Medic_DumpCharges"))),
              QStringList{"5"});
    ui_.expectMessage(QStringLiteral("Sorry you cannot search this option!"));
    billing->cmbSearch_Click(0);
    ui_.verify();

    target_.grid.setText(3, 1, QStringLiteral("620.00"));
    tag(*billing, "S3");
    EXPECT_EQ(workRows("RefNum = 'S3'"), (QStringList{"E1|S3|1|0|0", "P1|S3|1|0|0"})) << "both departments' rows";
    EXPECT_EQ(target_.grid.text(3, 2), QStringLiteral("320.00")) << "the laboratory's share left";
    EXPECT_EQ(target_.grid.text(3, 3), QStringLiteral("300.00"));
    tag(*billing, "S3");
    EXPECT_EQ(workRows("RefNum = 'S3'"), (QStringList{"E1|S3|0|1|300", "P1|S3|0|1|300"})) << "untagged: its quantity and amount";
    EXPECT_EQ(target_.grid.text(3, 2), QStringLiteral("620.00"));
}

// frmNewSlashing: tags stay on screen until Save, which writes every row
// listed by its slip; the category options and the closing ask to save.
TEST_P(ReviewTest, DeferredTagsAndTheirSave)
{
    auto r = open(ReviewWindow::NewSlashing);
    r->cmdActivate_Click();
    EXPECT_TRUE(r->enabled(QStringLiteral("picButton")));
    tag(*r, "S1");
    EXPECT_FALSE(r->saved);
    EXPECT_EQ(workRows("isCompensable = 1"), QStringList{}) << "nothing written before Save";
    EXPECT_EQ(r->lblTOTAL, QStringLiteral("450.50"));

    ui_.expectMessage(QStringLiteral("Changes have been made! Do you want to save it?"), ui::Answer::No).withTitle(QString());
    r->optSearch_Click(2);
    ui_.verify();
    EXPECT_TRUE(r->saved);
    EXPECT_EQ(listed(*r), (QStringList{"AMOX/S1", "AMOX/S2"})) << "the drugs, the tag dropped";

    tag(*r, "S1");
    ui_.expectMessage(QStringLiteral("Changes have been made!"), ui::Answer::Yes);
    ui_.expectMessage(QStringLiteral("Data saved successfully!")).withTitle(QStringLiteral("MESSAGE"));
    r->optSearch_Click(3);
    ui_.verify();
    EXPECT_EQ(approvals_, QStringList{"Save Slashed Items"});
    EXPECT_EQ(workRows("RefNum IN ('S1', 'S2')"), (QStringList{"E1|S1|1|0|0", "E1|S2|0|1|150"}))
        << "two slips of one item keep their own tags";
    EXPECT_EQ(listed(*r), (QStringList{"CBC/S3", "CBC/S6"}));

    // A refused approval saves nothing and keeps the flag; at a category
    // change it keeps the tags on screen and does not search.
    tag(*r, "S3");
    approve_ = false;
    r->cmdSave_Click();
    EXPECT_FALSE(r->saved);
    EXPECT_EQ(workRows("RefNum = 'S3'"), QStringList{"E1|S3|0||"});
    ui_.expectMessage(QStringLiteral("Changes have been made!"), ui::Answer::Yes);
    r->optSearch_Click(0);
    ui_.verify();
    EXPECT_EQ(listed(*r), (QStringList{"CBC/S3 x", "CBC/S6"}));
    EXPECT_FALSE(r->saved);

    // The closing asks; No closes without saving and still opens Save.
    ui_.expectMessage(QStringLiteral("Changes have been made!"), ui::Answer::No);
    EXPECT_TRUE(r->cmdExit_Click());
    EXPECT_EQ(target_.calls, (QStringList{"cmdSave=1", "cmdPrint34=1"}));
    EXPECT_EQ(workRows("RefNum = 'S3'"), QStringList{"E1|S3|0||"});
}

// A line whose work row went after the list was read (a recompute at
// another workstation): the save says so and writes none of the lines.
TEST_P(ReviewTest, ASaveMissingALineSavesNothing)
{
    auto r = open(ReviewWindow::NewSlashing);
    r->cmdActivate_Click();
    r->optSearch_Click(2);
    ASSERT_EQ(listed(*r), (QStringList{"AMOX/S1", "AMOX/S2"}));
    tag(*r, "S1");
    db().execute(QStringLiteral("DELETE FROM Medicare.Medic_DumpCompensable WHERE RefNum = 'S2'"));
    ui_.expectMessage(QStringLiteral("ERROR : Item AMOX (reference S2) is no longer in your review of this claim: "
                                     "nothing was saved. Search the list again."))
        .withTitle(QStringLiteral("Message"));
    r->cmdSave_Click();
    ui_.verify();
    EXPECT_FALSE(r->saved);
    EXPECT_EQ(workRows("RefNum = 'S1'"), QStringList{"E1|S1|0||"}) << "the line before it rolled back";
    EXPECT_EQ(listed(*r), (QStringList{"AMOX/S1 x", "AMOX/S2"})) << "the window as it was";
}

// Late charges, listed in Editing mode from the clerk's rows, and Recompute:
// the clerk's rows dropped (no other clerk's), the list built again with
// them, ACTIVATE offered and the options inert until then.
TEST_P(ReviewTest, LateChargesAndRecompute)
{
    computedBy("E1");
    open(ReviewWindow::NewSlashing)->cmdActivate_Click();
    db().execute(QStringLiteral("UPDATE Medicare.Medic_DumpCompensable SET SlashedDate = ?"), {reviewDay(2)});
    db().execute(QStringLiteral("DELETE FROM Medicare.Medic_DumpCompensable WHERE RefNum = 'S6'"));
    db().execute(QStringLiteral("INSERT INTO Medicare.Medic_DumpCompensable (IDNum, UserID, Code, RevenueID, RefNum) "
                                "VALUES ('1001', 'E2', 'AMOX', 'PH', 'S1')"));

    auto r = open(ReviewWindow::NewSlashing);
    EXPECT_EQ(r->statusMode, QStringLiteral("Editing Mode..."));
    EXPECT_FALSE(r->visible(QStringLiteral("cmdActivate"))) << "the clerk's rows are there";
    EXPECT_TRUE(r->enabled(QStringLiteral("fraCompensable")));
    EXPECT_EQ(r->slashedAt, reviewDay(2));
    ASSERT_EQ(r->grdLateCharges.rows(), 2);
    EXPECT_EQ(r->grdLateCharges.text(1, 1), QStringLiteral("CBC"));
    EXPECT_TRUE(r->enabled(QStringLiteral("fraLateCharges")));
    EXPECT_TRUE(r->enabled(QStringLiteral("cmdRecompute")));

    ui_.expectMessage(QStringLiteral("Late charges has been found!"), ui::Answer::No)
        .withTitle(QStringLiteral("WARNING"))
        .withStyle(ui::Buttons::YesNo | ui::Icon::Critical);
    r->cmdRecompute_Click();
    ui_.verify();
    EXPECT_EQ(workRows("UserID = 'E1'").size(), 4) << "No changes nothing";

    ui_.expectMessage(QStringLiteral("Are you sure do you want to recompute charges?"), ui::Answer::Yes);
    r->cmdRecompute_Click();
    ui_.verify();
    EXPECT_EQ(approvals_, (QStringList{"Recompute Slashed Items", "Recompute Slashed Items"}));
    EXPECT_EQ(workRows(), QStringList{"E2|S1|||"}) << "only the clerk's rows";
    EXPECT_TRUE(r->waitingForActivation);
    EXPECT_TRUE(r->visible(QStringLiteral("cmdActivate")));
    EXPECT_FALSE(r->enabled(QStringLiteral("picButton")));
    EXPECT_EQ(listed(*r).size(), 5) << "the late line among them";
    r->optSearch_Click(2);
    EXPECT_EQ(listed(*r).size(), 5) << "the options wait for ACTIVATE";
    r->cmdActivate_Click();
    EXPECT_EQ(workRows("UserID = 'E1'").size(), 5);
}

// Update Charges: the approval (first two windows), the medicine limits
// dialog by name with the window's inputs, then the list again; Print
// Charges and the diagnosis.
TEST_P(ReviewTest, SideCommands)
{
    globals().settings.isAllowUpdateSlashingCharges = true;
    auto r = open(ReviewWindow::Slashing);
    r->cmdActivate_Click();
    EXPECT_TRUE(r->visible(QStringLiteral("cmdUpdate")));
    approve_ = false;
    r->cmdUpdate_Click();
    EXPECT_EQ(nav_.take(), QStringList{});
    approve_ = true;
    r->cmdUpdate_Click();
    r->cmdDx_Click();
    EXPECT_EQ(nav_.take(), (QStringList{"frmOverMedicationNew(UserID=E1, IdNum=1001)", "frmDiagnosis(IdNum=1001)"}));

    as("P1");
    auto pharmacy = open(ReviewWindow::SlashingNew, "1001", "PHARMA");
    pharmacy->cmdUpdate_Click();
    pharmacy->cmdPrint_Click();
    EXPECT_EQ(nav_.take(), (QStringList{"frmOverMedication(Department=PHARMA, IdNum=1001)", "frmView(WhatReport=60, IdNum=1001)"}));
    auto third = open(ReviewWindow::NewSlashing);
    approvals_.clear();
    third->cmdUpdate_Click();
    EXPECT_EQ(approvals_, QStringList{}) << "the third window asks none";
    EXPECT_EQ(nav_.take(), QStringList{"frmOverMedicationNew(UserID=P1, IdNum=1001)"});
}

// A write the database refuses shows "ERROR : " and its text, leaves the
// work rows as they were and the window as it was.
TEST_P(ReviewTest, AFailureLeavesNothingHalfWritten)
{
    struct Case {
        const char *what;
        ReviewWindow window;
        const char *dropped;
        std::function<void(Review &)> before, operation;
        std::function<void(Review &)> check;
    };
    const auto activate = [](Review &r) { r.cmdActivate_Click(); };
    const auto none = [](Review &) {};
    const Case cases[] = {
        {"activation", ReviewWindow::Slashing, "Medic_Compensable", none, activate,
         [this](Review &r) {
             EXPECT_EQ(workRows(), QStringList{});
             EXPECT_TRUE(r.visible(QStringLiteral("cmdActivate")));
         }},
        {"tag", ReviewWindow::Slashing, "Medic_Compensable", activate, [](Review &r) { tag(r, "S1"); },
         [this](Review &r) {
             EXPECT_EQ(workRows("isCompensable = 1"), QStringList{});
             EXPECT_EQ(r.grdCompensable.text(rowOf(r, "S1"), computation::kFlagCol), QStringLiteral("0"));
         }},
        {"department activation", ReviewWindow::SlashingNew, "Medic_DumpCharges", none, activate,
         [this](Review &r) {
             EXPECT_EQ(workRows(), QStringList{});
             EXPECT_TRUE(r.visible(QStringLiteral("cmdActivate")));
         }},
        {"department tag", ReviewWindow::SlashingNew, "Medic_DumpCharges", activate, [](Review &r) { tag(r, "S3"); },
         [this](Review &) { EXPECT_EQ(workRows("isCompensable = 1"), QStringList{}); }},
        {"save", ReviewWindow::NewSlashing, "Medic_DumpCompensable", [](Review &r) {
             r.cmdActivate_Click();
             tag(r, "S1");
         },
         [](Review &r) { r.cmdSave_Click(); },
         [](Review &r) {
             EXPECT_FALSE(r.saved);
             EXPECT_EQ(r.grdCompensable.text(rowOf(r, "S1"), computation::kFlagCol), QStringLiteral("1")) << "the tag kept";
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        db().execute(QStringLiteral("DELETE FROM Medicare.Medic_DumpCompensable"));
        auto r = open(c.window);
        c.before(*r);
        const QString table = QString::fromLatin1(c.dropped);
        const auto gone = [&](bool away) {
            db().execute(away ? QStringLiteral("ALTER TABLE Medicare.%1 RENAME TO %1_Gone").arg(table)
                              : QStringLiteral("ALTER TABLE Medicare.%1_Gone RENAME TO %1").arg(table));
        };
        gone(true);
        ui_.expectMessage(QStringLiteral("ERROR : ")).withTitle(QStringLiteral("Message"));
        c.operation(*r);
        ui_.verify();
        gone(false);
        c.check(*r);
        if (c.window == ReviewWindow::NewSlashing) {
            // The closing's save fails too: the window stays open.
            gone(true);
            ui_.expectMessage(QStringLiteral("Changes have been made!"), ui::Answer::Yes);
            ui_.expectMessage(QStringLiteral("ERROR : "));
            EXPECT_FALSE(r->cmdExit_Click());
            ui_.verify();
            gone(false);
            EXPECT_FALSE(r->closed());
        }
    }
}

// Every write of the review while another workstation holds the claim (an
// activation, a tag, the deferred tags' save, Recompute, the list written
// again after Update Charges, the pharmacy's entry) waits in the claim's
// turn, is told as waiting, then refused in the clerk's words, and writes
// nothing; the window stays as it was.
TEST_P(ReviewTest, EveryWriteWaitsInTheClaimsTurn)
{
    admission(db(), QStringLiteral("1001"), QStringLiteral("H1"), "2024-03-01 08:00", "2024-03-05 10:00");
    globals().settings.isAllowUpdateSlashingCharges = true;
    struct Case {
        const char *what;
        ReviewWindow window;
        std::function<void(Review &)> before, write;
    };
    const auto none = [](Review &) {};
    const auto activate = [](Review &r) { r.cmdActivate_Click(); };
    const Case cases[] = {
        {"activation", ReviewWindow::Slashing, none, activate},
        {"a tag", ReviewWindow::Slashing, activate, [](Review &r) { tag(r, "S1"); }},
        {"the list written again after Update Charges", ReviewWindow::Slashing, activate,
         [](Review &r) { r.cmdUpdate_Click(); }},
        {"department activation", ReviewWindow::SlashingNew, none, activate},
        {"a department tag", ReviewWindow::SlashingNew, activate, [](Review &r) { tag(r, "S3"); }},
        {"the deferred tags' save", ReviewWindow::NewSlashing,
         [](Review &r) {
             r.cmdActivate_Click();
             tag(r, "S1");
         },
         [](Review &r) { r.cmdSave_Click(); }},
        // Its question answered, then the refusal.
        {"Recompute", ReviewWindow::NewSlashing,
         [this](Review &r) {
             r.cmdActivate_Click();
             ui_.expectMessage(QStringLiteral("Are you sure do you want to recompute charges?"), ui::Answer::Yes);
         },
         [](Review &r) { r.cmdRecompute_Click(); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        db().execute(QStringLiteral("DELETE FROM Medicare.Medic_DumpCompensable"));
        auto r = open(c.window);
        c.before(*r);
        nav_.take();
        const QStringList before = workRows() + rowTexts(db(), QStringLiteral("SELECT * FROM Medicare.Medic_Compensable"));
        const QStringList shown = listed(*r);
        EXPECT_EQ(toldWhileHeld(fresh(), db(), QStringLiteral("1001"), [&] { c.write(*r); }, &ui_),
                  (QStringList{"waits", "over", "refused"}));
        EXPECT_EQ(workRows() + rowTexts(db(), QStringLiteral("SELECT * FROM Medicare.Medic_Compensable")), before)
            << "nothing written";
        EXPECT_EQ(listed(*r), shown) << "the window as it was";
    }

    // The pharmacy's entry: its case type and the pharmacy's rows dropped.
    computation::PharmacyEntry pharmacy(db());
    pharmacy.IdNum = QStringLiteral("1001");
    pharmacy.lblPatInfo[3] = QStringLiteral(" 1001");
    pharmacy.ChkRecompute = true;
    db().execute(QStringLiteral("INSERT INTO Medicare.Medic_DumpCompensable (IDNum, UserID, Code, LocationID) VALUES "
                                "('1001', 'P1', 'AMOX', '20')"));
    const QStringList before = workRows() + rowTexts(db(), QStringLiteral("SELECT * FROM Medicare.tbMedPatientCase"));
    EXPECT_EQ(toldWhileHeld(fresh(), db(), QStringLiteral("1001"), [&] { pharmacy.cmdSlashing_Click(); }, &ui_),
              (QStringList{"waits", "over", "refused"}));
    EXPECT_EQ(workRows() + rowTexts(db(), QStringLiteral("SELECT * FROM Medicare.tbMedPatientCase")), before);
    EXPECT_EQ(nav_.take(), QStringList{}) << "no review opened";
}

// Each write of the review is measured against the rows its list read:
// where another workstation changed the review's rows since (the clerk's
// own work rows, a line every department shares, the compensable items
// built from them), the write is refused in the clerk's words and writes
// nothing, and the window stays as it was.
TEST_P(ReviewTest, EveryWriteIsRefusedWhereAnotherChangedItsRows)
{
    admission(db(), QStringLiteral("1001"), QStringLiteral("H1"), "2024-03-01 08:00", "2024-03-05 10:00");
    const QString refusal = QStringLiteral("This claim was changed in another window or at another workstation after "
                                           "you opened it. Reopen the claim to see the changes; nothing was saved.");
    struct Case {
        const char *what;
        ReviewWindow window;
        std::function<void(Review &)> before;
        const char *elsewhere; // another workstation's change, after the list was read
        std::function<void(Review &)> write;
    };
    const auto none = [](Review &) {};
    const auto activate = [](Review &r) { r.cmdActivate_Click(); };
    const Case cases[] = {
        {"activation over items another reviewer's review built", ReviewWindow::Slashing, none,
         "INSERT INTO Medicare.Medic_Compensable (IDNum, Code, isCompensable) VALUES ('1001', 'AMOX', 1)", activate},
        {"a tag over the clerk's allowed quantity changed elsewhere", ReviewWindow::Slashing, activate,
         "UPDATE Medicare.Medic_DumpCompensable SET QtyAllowed = 1 WHERE UserID = 'E1' AND RefNum = 'S2'",
         [](Review &r) { tag(r, "S1"); }},
        {"a department tag over the same line tagged elsewhere", ReviewWindow::SlashingNew, activate,
         "UPDATE Medicare.Medic_DumpCompensable SET isCompensable = 1 WHERE RefNum = 'S3'",
         [](Review &r) { tag(r, "S3"); }},
        {"the deferred tags' save", ReviewWindow::NewSlashing,
         [](Review &r) {
             r.cmdActivate_Click();
             tag(r, "S1");
         },
         "UPDATE Medicare.Medic_DumpCompensable SET AmountAllowed = 1 WHERE UserID = 'E1' AND RefNum = 'S2'",
         [](Review &r) { r.cmdSave_Click(); }},
        {"Recompute", ReviewWindow::NewSlashing,
         [this](Review &r) {
             r.cmdActivate_Click();
             ui_.expectMessage(QStringLiteral("Are you sure do you want to recompute charges?"), ui::Answer::Yes);
         },
         "UPDATE Medicare.Medic_DumpCompensable SET isCompensable = 1 WHERE UserID = 'E1' AND RefNum = 'S2'",
         [](Review &r) { r.cmdRecompute_Click(); }},
    };
    std::unique_ptr<db::Database> other = fresh().openAnother();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        db().execute(QStringLiteral("DELETE FROM Medicare.Medic_DumpCompensable"));
        db().execute(QStringLiteral("DELETE FROM Medicare.Medic_Compensable"));
        auto r = open(c.window);
        c.before(*r);
        nav_.take();
        other->execute(QString::fromLatin1(c.elsewhere));
        const QStringList before = workRows() + rowTexts(db(), QStringLiteral("SELECT * FROM Medicare.Medic_Compensable"));
        const QStringList shown = listed(*r);
        ui_.expectMessage(refusal).withTitle(QStringLiteral("MESSAGE"));
        c.write(*r);
        ui_.verify();
        EXPECT_EQ(workRows() + rowTexts(db(), QStringLiteral("SELECT * FROM Medicare.Medic_Compensable")), before)
            << "nothing written";
        EXPECT_EQ(listed(*r), shown) << "the window as it was";
    }

    // The pharmacy's entry: the case type stored elsewhere since it opened.
    computation::PharmacyEntry pharmacy(db());
    pharmacy.IdNum = QStringLiteral("1001");
    pharmacy.lblPatInfo[3] = QStringLiteral(" 1001");
    pharmacy.Form_Load();
    other->execute(QStringLiteral("INSERT INTO Medicare.tbMedPatientCase (IDNum, CaseType) VALUES ('1001', 'C')"));
    const QStringList before = workRows() + rowTexts(db(), QStringLiteral("SELECT * FROM Medicare.tbMedPatientCase"));
    ui_.expectMessage(refusal).withTitle(QStringLiteral("MESSAGE"));
    pharmacy.cmdSlashing_Click();
    ui_.verify();
    EXPECT_EQ(workRows() + rowTexts(db(), QStringLiteral("SELECT * FROM Medicare.tbMedPatientCase")), before);
    EXPECT_EQ(nav_.take(), QStringList{}) << "no review opened";
}

// The pharmacy's entry: the stored case type chosen at opening, the
// membership type, the case type stored again and the pharmacy's rows
// dropped on Refresh (no other department's), and its review requested.
TEST_P(ReviewTest, ThePharmacysEntry)
{
    Globals &g = globals();
    const ConnectionSource shared = [this]() -> db::Database & { return db(); };
    g.gPatient = std::make_unique<PatientComponent>();
    g.gPatient->OpenConnection(shared);
    g.gMembershipType = std::make_unique<MembershipTypes>();
    g.gMembershipType->InitConnection(shared);
    db().execute(QStringLiteral("INSERT INTO Medicare.tbmedtype (code, Name) VALUES (1, 'Employed'), (2, 'Self Employed'), "
                                "(3, 'OWWA')"));
    patient(db(), QStringLiteral("H1"), QStringLiteral("Cruz"), QStringLiteral("Ana"), QStringLiteral("Lim"));
    admission(db(), QStringLiteral("1001"), QStringLiteral("H1"), "2024-03-01 08:00", "2024-03-05 10:00");
    visit(db(), QStringLiteral("5001B"), QStringLiteral("H1"), "2024-03-12 09:00", "2024-03-12 11:00");
    claimHeader(db(), QStringLiteral("1001"), QStringLiteral("H1"), QStringLiteral("3"));
    db().call(QStringLiteral("Medic_InsertUpdatePatientCase"), {QStringLiteral("1001"), QStringLiteral("C")});
    db().execute(QStringLiteral("INSERT INTO Medicare.Medic_DumpCompensable (IDNum, UserID, Code, LocationID) VALUES "
                                "('1001', 'P1', 'AMOX', '20'), ('1001', 'E1', 'CBC', '30')"));

    computation::PharmacyEntry e(db());
    e.IdNum = QStringLiteral("1001");
    e.Form_Load();
    EXPECT_EQ(e.lblPatInfo[0], QStringLiteral(" Cruz, Ana Lim"));
    EXPECT_EQ(e.lblPatInfo[3], QStringLiteral(" 1001"));
    EXPECT_EQ(e.caseType, computation::CaseTypeOption::C);
    EXPECT_EQ(e.typePosition, 2);
    e.ChkRecompute = true;
    e.cmdSlashing_Click();
    EXPECT_EQ(rowTexts(db(), neighbour_.apart(QStringLiteral("SELECT UserID FROM Medicare.Medic_DumpCompensable"))),
              QStringList{"E1"});
    EXPECT_EQ(nav_.take(), QStringList{"frmSlashingNew(IdNum=1001, CaseType=C, MedType=3, PatientType=INPATIENT, "
                                       "Department=PHARMA, Refreshed=true, Caller=)"});

    computation::PharmacyEntry v(db());
    v.IdNum = QStringLiteral("5001B");
    v.Form_Load();
    EXPECT_EQ(v.caseType, computation::CaseTypeOption::A) << "no stored case type";
    EXPECT_EQ(v.lblPatInfo[1], v.lblPatInfo[2]) << "the visit's date twice";
    EXPECT_FALSE(v.lblPatInfo[1].isEmpty());
    v.cmdSlashing_Click();
    EXPECT_EQ(rowTexts(db(), QStringLiteral("SELECT CaseType FROM Medicare.tbMedPatientCase WHERE IDNum = '5001B'")),
              QStringList{"O"});
    EXPECT_EQ(nav_.take(), QStringList{"frmSlashingNew(IdNum=5001B, CaseType=O, MedType=1, PatientType=OUTPATIENT, "
                                       "Department=PHARMA, Refreshed=false, Caller=)"});
}

CLAIMSDESK_ON_BOTH_ENGINES(ReviewTest);
