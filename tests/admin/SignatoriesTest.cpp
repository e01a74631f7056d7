// Doctors' accreditation data, the signatories with their entry dialog and
// picker, and the Claim Signature Form printed page by page.
#include "admin/ClaimSignatureForm.h"
#include "admin/DoctorAccreditation.h"
#include "admin/Signatories.h"
#include "admin/ui/AdminUi.h"
#include "admin/ui/ClaimSignatureFormWindow.h"
#include "admin/ui/DoctorAccreditationWindow.h"
#include "admin/ui/SignatoryWindows.h"
#include "tests/admin/AdminFixture.h"
#include "tests/support/HeldClaim.h"
#include "tests/support/RowTexts.h"
#include "tests/support/SavedElsewhere.h"

#include <QCheckBox>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QtTest/QTest>

using namespace cd;

// These rules run without a database. refusal gives something that tests false when the entry is
// accepted and the message when it is not, so the loop compares its negation with the expected
// answer.
TEST(AccreditationRules, NumberAndDates)
{
    const QDate from(2024, 1, 1), to(2026, 12, 31);
    struct Case { const char *number; bool accepted; };
    // The number is measured after trimming: 12 to 14 characters pass, 11, 15 and none are
    // refused. The padded entry is 16 characters as typed and passes only because the spaces are
    // dropped first. A number written with dashes, such as 1234-5678901-2, is exactly 14 long.
    const Case cases[] = {{"123456789012", true}, {"1234567890123", true}, {"12345678901234", true},
                          {"  123456789012  ", true}, {"12345678901", false}, {"123456789012345", false}, {"", false}};
    for (const Case &c : cases)
        EXPECT_EQ(!accreditation::refusal(QString::fromLatin1(c.number), from, to), c.accepted) << c.number;
    // The number is a good one here, so only the missing day can cause the refusal; a missing
    // start and a missing end are refused alike.
    EXPECT_EQ(accreditation::refusal("123456789012", accreditation::noDate(), to), accreditation::kInvalidDate);
    EXPECT_EQ(accreditation::refusal("123456789012", from, accreditation::noDate()), accreditation::kInvalidDate);
    // The end of 2026 stands as the start and the first day of 2024 as the end, and the entry
    // still passes: the order of the two days is not checked.
    EXPECT_FALSE(accreditation::refusal("123456789012", to, from)) << "the days in any order";
    // Month and day carry no leading zero: 5 March 2024 becomes 3/5/2024, not 03/05/2024. Stored
    // texts are compared letter by letter in the tests below, so this form matters.
    EXPECT_EQ(accreditation::storedDate(QDate(2024, 3, 5)), "3/5/2024") << "month first, whatever the machine's own";
    EXPECT_EQ(accreditation::logRemarks("D100", QDate(2024, 1, 1), QDate(2026, 12, 31), "1234-5678901-2"),
              "Dr. D100; Validation Date 1/1/2024 - 12/31/2026; AccrNo. 1234-5678901-2");
}

// pageCount takes the number of doctors divided by three, as text, and rounds it up; pagePlan
// turns a number of pages into the three doctor positions printed on each.
TEST(ClaimSignatureFormRules, PagesOfThreeDoctors)
{
    // Doctors with a fee, as the page figure, and the pages they give:
    // three a page, no page left without a doctor.
    const struct { int doctors; int pages; } cases[] = {{0, 0}, {1, 1}, {2, 1}, {3, 1}, {4, 2}, {5, 2},
                                                        {6, 2}, {7, 3}, {8, 3}, {9, 3}, {11, 4}, {24, 8}};
    // Fifteen significant digits keep the fraction visible: 7 doctors give 2.33333333333333 and so
    // 3 pages, while 9 give a plain 3 and stay at 3.
    for (const auto &c : cases)
        EXPECT_EQ(csf::pageCount(QString::number(c.doctors / 3.0, 'g', 15)), c.pages) << c.doctors;
    // An empty figure counts as no pages rather than as an error.
    EXPECT_EQ(csf::pageCount(""), 0);

    using Plan = std::vector<std::array<int, 3>>;
    // A plan is never empty: no pages still gives one page for doctors 1 to 3, which is what lets
    // a claim without doctors print a form further down.
    EXPECT_EQ(csf::pagePlan(0), (Plan{{1, 2, 3}}));
    EXPECT_EQ(csf::pagePlan(1), (Plan{{1, 2, 3}}));
    EXPECT_EQ(csf::pagePlan(2), (Plan{{1, 2, 3}, {4, 5, 6}}));
    const Plan nine = csf::pagePlan(9);
    // The size is asserted, not just expected, because the loop indexes up to the ninth page and
    // would read past the end of a shorter plan.
    ASSERT_EQ(nine.size(), 9u);
    // Page k holds doctors 3k-2 to 3k: page 8 has 22, 23 and 24, page 9 has 25, 26 and 27.
    for (int k = 1; k <= 9; ++k)
        EXPECT_EQ(nine[k - 1], (std::array<int, 3>{3 * k - 2, 3 * k - 1, 3 * k}))
            << "page " << k << ": doctors 22 and up have pages of their own";
}

// The fixture gives every test one inactive signatory it did not ask for. The lists on screen show
// him, so a test that adds three signatories expects five grid rows: the header, its three and
// his.
class Signatories : public test::AdminTest {
protected:
    void SetUp() override
    {
        // The base fixture goes first, since the neighbour is written through its database
        // connection.
        AdminTest::SetUp();
        neighbourSignatory();
    }
    // Another signatory beside those a test works on, listed last: a write
    // of the list or the entry dialog that strays beyond its signatory
    // picks him, and the write watch names it.
    void neighbourSignatory()
    {
        // The condition in the second argument finds the row that the INSERT makes. He is
        // inactive, so he never competes for the active mark, and his name sorts after the others
        // used here.
        neighbour_.add(db(), "Medicare.tbMedSignatory", "SignatoryName = 'ZENAIDA YAP'",
                       "INSERT INTO Medicare.tbMedSignatory (SignatoryName, OfficialCapacity, isActive) VALUES "
                       "('ZENAIDA YAP', 'Chief Accountant', 0)");
    }
    // Every signatory but the neighbour gone.
    void clearSignatories()
    {
        // The looping tests call this at the start of each case, so that rows renamed, added or
        // left over by the case before do not reach the next one.
        db().execute("DELETE FROM Medicare.tbMedSignatory WHERE SignatoryName <> 'ZENAIDA YAP'");
    }
    // Making a signatory active here does not switch off another, so a test passes true for one
    // signatory at most.
    void addSignatory(const char *name, const char *capacity, bool active = false)
    {
        db().execute("INSERT INTO Medicare.tbMedSignatory (SignatoryName, OfficialCapacity, isActive) VALUES (?, ?, ?)",
                     {name, capacity, active ? 1 : 0});
    }
    // The search starts at row 1 because row 0 is the header. When nothing matches the result is
    // -1, which the callers hand straight to the grid, so they ask only for texts they know to be
    // listed.
    int rowOf(ui::ListGrid &grid, int column, const QString &text)
    {
        for (int r = 1; r < grid.rows(); ++r)
            if (grid.textMatrix(r, column) == text)
                return r;
        return -1;
    }
    // Writes one row more than asked: the last doctor has no fee and must not count towards the
    // pages. With three paid doctors, counting him would make four and give a second page.
    void doctorsWithFees(const QString &idNum, int doctors)
    {
        for (int i = 0; i < doctors; ++i)
            db().execute("INSERT INTO Medicare.tbMedDoctors (IDNum, DocCode, actualPF) VALUES (?, ?, 500)",
                         {idNum, QStringLiteral("D%1").arg(i)});
        db().execute("INSERT INTO Medicare.tbMedDoctors (IDNum, DocCode, actualPF) VALUES (?, 'FREE', NULL)", {idNum});
    }
};

TEST_P(Signatories, ListAddEditAndDeleteWithApprovals)
{
    // No signatory at all first.
    db().execute("DELETE FROM Medicare.tbMedSignatory");
    // The window reads its list as it loads, so the table has to be emptied before this line for
    // the blank list to be seen.
    auto &w = ui::loaded<frmSignatory>();
    EXPECT_FALSE(w.flexMSHList->isEnabled()) << "no signatory: header and a blank row";
    EXPECT_EQ(w.flexMSHList->rows(), 2);
    // Messages, dialogs and approvals are queued before the click that uses them up, in the order
    // in which the click will ask for them.
    ui_.expectMessage(signatories::kNoRow);
    w.cdmEdit_Click();
    ui_.expectMessage(signatories::kNoRow);
    w.cmdDelete_Click();
    // Another workstation lists a signatory meanwhile, beside the one added here.
    neighbourSignatory();

    // Add, refused once, then approved: the texts reach the list trimmed.
    ui_.expectDialog<frmEntrySignatory>([this](frmEntrySignatory &d) {
        // This body is only queued here; it runs inside cmdAdd_Click below, while the main window
        // waits for the dialog.
        EXPECT_EQ(d.windowTitle(), "Add Signatory");
        // The outer spaces test the trimming, and the apostrophe shows that the name travels as a
        // value and not as part of the SQL text.
        d.txtSignatory[0]->setText("  MARIA O'BRIEN  ");
        d.txtSignatory[1]->setText(" Billing Supervisor ");
        expectApproval(false, "Save Signatory");
        d.cmdSave_Click();
        EXPECT_TRUE(d.isLoaded()) << "refused: the dialog stays";
        EXPECT_FALSE(d.Updated);
        // The same dialog is saved again with the texts still in it, so a refused approval costs
        // the clerk no retyping.
        expectApproval(true, "Save Signatory");
        d.cmdSave_Click();
        EXPECT_TRUE(d.Updated);
    });
    w.cmdAdd_Click();
    ASSERT_TRUE(w.flexMSHList->isEnabled());
    // Row 1, because the list is ordered by name and the neighbour comes after. A new signatory
    // starts out inactive, hence the NO in the third column.
    EXPECT_EQ(w.flexMSHList->textMatrix(1, 0), "MARIA O'BRIEN");
    EXPECT_EQ(w.flexMSHList->textMatrix(1, 1), "Billing Supervisor");
    EXPECT_EQ(w.flexMSHList->textMatrix(1, 2), "NO");
    EXPECT_EQ(w.flexMSHList->colWidth(3), 0) << "the code is kept, not shown";

    // Edit sends the code of the row.
    w.flexMSHList->setRow(1);
    ui_.expectDialog<frmEntrySignatory>([](frmEntrySignatory &d) {
        EXPECT_EQ(d.windowTitle(), "Edit Signatory");
        EXPECT_EQ(d.txtSignatory[0]->text(), "MARIA O'BRIEN");
        // Edit hands the dialog the code from the list's hidden column; a code of zero would mean
        // that no stored signatory had been passed.
        EXPECT_GT(d.code, 0);
        // If this name were joined into the statement it would empty the table. It must come back
        // from the list below as an ordinary name.
        d.txtSignatory[0]->setText("'; DELETE FROM Medicare.tbMedSignatory; --");
        d.cmdSave_Click();
    });
    // Set after the dialog is queued but before Edit runs it, so the Save inside needs no approval
    // queued.
    globals().isAllowUserVerification = false;
    w.cdmEdit_Click();
    EXPECT_EQ(w.flexMSHList->textMatrix(1, 0), "'; DELETE FROM Medicare.tbMedSignatory; --");

    // Delete: approval, then the question; No keeps it.
    expectApproval(true, "Delete Signatory");
    // Delete asks for approval first and puts its question after. That is why the declined
    // approval further down has no question queued with it.
    ui_.expectMessage(signatories::kAskDelete, ui::Answer::No).withProgramTitle();
    w.cmdDelete_Click();
    EXPECT_EQ(count("SELECT COUNT(*) FROM Medicare.tbMedSignatory"), 1);
    expectApproval(false, "Delete Signatory");
    w.cmdDelete_Click();
    expectApproval(true, "Delete Signatory");
    ui_.expectMessage(signatories::kAskDelete, ui::Answer::Yes);
    w.cmdDelete_Click();
    // The count leaves the neighbour out, so it reaches 0 while the grid still shows the header
    // and his row.
    EXPECT_EQ(count("SELECT COUNT(*) FROM Medicare.tbMedSignatory"), 0);
    EXPECT_EQ(w.flexMSHList->rows(), 2) << "the other workstation's signatory alone";
    EXPECT_EQ(w.flexMSHList->textMatrix(1, 0), "ZENAIDA YAP");
}

// A signatory is listed once by name and official capacity: an Add of one
// listed, or an Edit that would make another one of them, is refused in
// words, writes nothing and leaves the dialog open with what was typed; the
// same name in another capacity is another signatory.
TEST_P(Signatories, ANameAndCapacityListedAlreadyAreRefused)
{
    addSignatory("MARIA SANTOS", "Billing Supervisor");
    addSignatory("JOSE REYES, MD", "Medical Director");
    globals().isAllowUserVerification = false;
    // Read in the order of the codes, so a renamed signatory keeps its place and a difference
    // between two readings means that something was written.
    const auto listed = [this] {
        return test::rowTexts(db(), neighbour_.apart("SELECT SignatoryID, SignatoryName, OfficialCapacity FROM "
                                                     "Medicare.tbMedSignatory ORDER BY SignatoryID"));
    };
    const struct {
        const char *what;
        signatories::Mode mode;
        // Empty for an Add, which makes the code below 0; an Edit looks up the code by this name.
        const char *editing; // the signatory an Edit opens on
        const char *name, *capacity;
        bool refused;
    } cases[] = {
        {"an Add of one listed", signatories::Mode::Add, "", " MARIA SANTOS ", "Billing Supervisor", true},
        {"an Edit onto another", signatories::Mode::Edit, "JOSE REYES, MD", "MARIA SANTOS", "Billing Supervisor", true},
        {"another capacity", signatories::Mode::Add, "", "MARIA SANTOS", "Chief Accountant", false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const QStringList before = listed();
        // The instance is taken before it is loaded so that Mode and code are in place when the
        // load runs; d stays the same window afterwards.
        auto &d = ui::instance<frmEntrySignatory>();
        d.Mode = c.mode;
        d.code = *c.editing ? db().scalar("SELECT SignatoryID FROM Medicare.tbMedSignatory WHERE SignatoryName = ?",
                                          {QString::fromLatin1(c.editing)})
                                  .toInt()
                            : 0;
        ui::loaded<frmEntrySignatory>();
        d.txtSignatory[0]->setText(QString::fromLatin1(c.name));
        d.txtSignatory[1]->setText(QString::fromLatin1(c.capacity));
        // The message names the signatory trimmed, although the field keeps the spaces as typed: "
        // MARIA SANTOS " is reported as MARIA SANTOS.
        if (c.refused)
            ui_.expectMessage(signatories::alreadyListed(QString::fromLatin1(c.name).trimmed(),
                                                         QString::fromLatin1(c.capacity)))
                .withStyle(ui::Buttons::OK | ui::Icon::Exclamation)
                .withTitle("MESSAGE");
        d.cmdSave_Click();
        ui_.verify();
        // Staying open and Updated are opposites here: a refusal leaves the dialog loaded with
        // Updated false, a save closes it with Updated true.
        EXPECT_EQ(d.isLoaded(), c.refused);
        EXPECT_EQ(d.Updated, !c.refused);
        const QStringList after = listed();
        if (c.refused) {
            EXPECT_EQ(after, before) << "nothing written";
            EXPECT_EQ(d.txtSignatory[0]->text(), QString::fromLatin1(c.name)) << "what was typed stays";
            // A save has closed the dialog by itself; after a refusal it must be unloaded here, or
            // the next case would start in a dialog already loaded.
            d.unload();
        } else {
            EXPECT_NE(after, before);
        }
    }
}

TEST_P(Signatories, TheActiveSwitchChoosesTheCurrentSignatory)
{
    addSignatory("JOSE REYES, MD", "Medical Director");
    addSignatory("MARIA SANTOS", "Billing Supervisor", true);
    auto &w = ui::loaded<frmSignatory>();
    const int jose = rowOf(*w.flexMSHList, 0, "JOSE REYES, MD");
    w.flexMSHList->setRow(jose);
    w.flexMSHList->setCol(0);
    // The double-click is emitted directly and acts on the current row and column, so setRow and
    // setCol decide what is clicked.
    emit w.flexMSHList->cellDblClick(); // on the Name column: nothing
    EXPECT_TRUE(globals().gClaim->Signatory.SignatoryName.isEmpty());

    // Column 2 is the one that shows YES or NO. A double-click there makes the signatory active
    // and copies name and capacity into the current claim.
    w.flexMSHList->setCol(2);
    emit w.flexMSHList->cellDblClick();
    EXPECT_EQ(globals().gClaim->Signatory.SignatoryName, "JOSE REYES, MD");
    EXPECT_EQ(globals().gClaim->Signatory.OfficialCapacity, "Medical Director");
    // The rows are looked up again by name after the switch, rather than trusting numbers taken
    // before it. Making one signatory active turns the other off.
    EXPECT_EQ(w.flexMSHList->textMatrix(rowOf(*w.flexMSHList, 0, "JOSE REYES, MD"), 2), "YES");
    EXPECT_EQ(w.flexMSHList->textMatrix(rowOf(*w.flexMSHList, 0, "MARIA SANTOS"), 2), "NO");

    // The space bar anywhere in the row does the same.
    w.flexMSHList->setRow(rowOf(*w.flexMSHList, 0, "MARIA SANTOS"));
    // Column 1 would ignore a double-click's switch if it behaved like column 0; the key must work
    // without regard to the column.
    w.flexMSHList->setCol(1);
    pressKey(w.flexMSHList, Qt::Key_Space, " ");
    EXPECT_EQ(globals().gClaim->Signatory.SignatoryName, "MARIA SANTOS");
    EXPECT_EQ(w.flexMSHList->textMatrix(rowOf(*w.flexMSHList, 0, "MARIA SANTOS"), 2), "YES");
}

// The list's active switch and Delete are measured against the rows they
// write: the signatory chosen, and for a switch that makes it active the
// signatory active before. Another signatory changed or added at another
// workstation since the list was read refuses neither; the signatory
// chosen changed, or the active one switched off, refuses it in words and
// nothing is written.
TEST_P(Signatories, TheSwitchAndDeleteAreRefusedOnlyOverTheRowsTheyWrite)
{
    enum Command { Switch, Delete };
    const struct {
        const char *what;
        Command command;
        // The statement run at the other workstation after the list was read. For MARIA SANTOS,
        // active before the switch, a new capacity does no harm, but an active mark already gone
        // refuses the command.
        const char *theirs;
        bool refused;
    } cases[] = {
        {"switch, another signatory renamed", Switch,
         "UPDATE Medicare.tbMedSignatory SET SignatoryName = 'ANA LIM, RN' WHERE SignatoryName = 'ANA LIM'", false},
        {"switch, the active one's capacity changed", Switch,
         "UPDATE Medicare.tbMedSignatory SET OfficialCapacity = 'Chief Billing Officer' WHERE SignatoryName = "
         "'MARIA SANTOS'",
         false},
        {"switch, a signatory added", Switch,
         "INSERT INTO Medicare.tbMedSignatory (SignatoryName, OfficialCapacity, isActive) VALUES ('PEDRO CRUZ', "
         "'Administrator', 0)",
         false},
        {"switch, the chosen one changed", Switch,
         "UPDATE Medicare.tbMedSignatory SET OfficialCapacity = 'Chief of Hospital' WHERE SignatoryName = "
         "'JOSE REYES, MD'",
         true},
        {"switch, the active one switched off", Switch,
         "UPDATE Medicare.tbMedSignatory SET isActive = 0 WHERE SignatoryName = 'MARIA SANTOS'", true},
        {"delete, another signatory renamed", Delete,
         "UPDATE Medicare.tbMedSignatory SET SignatoryName = 'ANA LIM, RN' WHERE SignatoryName = 'ANA LIM'", false},
        {"delete, another one made active", Delete,
         "UPDATE Medicare.tbMedSignatory SET isActive = CASE WHEN SignatoryName = 'ANA LIM' THEN 1 ELSE 0 END", false},
        {"delete, a signatory added", Delete,
         "INSERT INTO Medicare.tbMedSignatory (SignatoryName, OfficialCapacity, isActive) VALUES ('PEDRO CRUZ', "
         "'Administrator', 0)",
         false},
        {"delete, the chosen one changed", Delete,
         "UPDATE Medicare.tbMedSignatory SET OfficialCapacity = 'Chief of Hospital' WHERE SignatoryName = "
         "'JOSE REYES, MD'",
         true},
    };
    globals().isAllowUserVerification = false;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        clearSignatories();
        addSignatory("JOSE REYES, MD", "Medical Director");
        addSignatory("MARIA SANTOS", "Billing Supervisor", true);
        addSignatory("ANA LIM", "Chief Nurse");
        // A switch that succeeds leaves its name in the claim. Without this, a name left by an
        // earlier case could satisfy the check on the claim further down.
        globals().gClaim->Signatory.SignatoryName.clear();
        auto &w = ui::loaded<frmSignatory>();
        w.flexMSHList->setRow(rowOf(*w.flexMSHList, 0, "JOSE REYES, MD"));
        // The place of this line is the point of the test: the list has been read and the row
        // chosen, the command has not yet run. Before the load, the list would already show their
        // change and nothing would be refused.
        test::OtherWorkstation(fresh()).save(QString::fromLatin1(c.theirs));
        const auto stored = [this] {
            QStringList rows;
            db::Recordset rs = db().query(neighbour_.apart("SELECT SignatoryName, OfficialCapacity, isActive FROM "
                                                           "Medicare.tbMedSignatory ORDER BY SignatoryName"));
            for (; !rs.eof(); rs.moveNext())
                rows << rs.text("SignatoryName") + u'|' + rs.text("OfficialCapacity") + u'|' + rs.text("isActive");
            return rows;
        };
        // Taken after the other workstation's change, so that "nothing written" means nothing
        // beyond what they wrote.
        const QStringList theirs = stored();
        // Delete puts its question before it compares the rows, so a refused Delete shows two
        // messages: the question, answered Yes, and then the refusal.
        if (c.command == Delete)
            ui_.expectMessage(signatories::kAskDelete, ui::Answer::Yes);
        if (c.refused)
            ui_.expectMessage(test::kRecordChangedElsewhere).withTitle("MESSAGE");
        if (c.command == Switch)
            w.switchActive();
        else
            w.cmdDelete_Click();
        ui_.verify();
        const int jose = count("SELECT COUNT(*) FROM Medicare.tbMedSignatory WHERE SignatoryName = 'JOSE REYES, MD'");
        QStringList listed;
        // The first three columns only, as the fourth holds the code. The neighbour is in both
        // sides of the comparison, since this query does not set him apart.
        for (int r = 1; r < w.flexMSHList->rows(); ++r)
            listed << admin::rowTexts(*w.flexMSHList, r).mid(0, 3).join(u'|');
        EXPECT_EQ(listed, test::rowTexts(db(), "SELECT SignatoryName, OfficialCapacity, CASE WHEN isActive = 1 THEN "
                                               "'YES' ELSE 'NO' END FROM Medicare.tbMedSignatory "
                                               "ORDER BY SignatoryName, SignatoryID"))
            << "the list shows the signatories as stored, done or refused";
        if (c.refused) {
            EXPECT_EQ(stored(), theirs) << "nothing written";
        } else if (c.command == Switch) {
            EXPECT_EQ(count("SELECT COUNT(*) FROM Medicare.tbMedSignatory WHERE isActive = 1 AND SignatoryName = "
                            "'JOSE REYES, MD'"),
                      1);
            // Exactly one active signatory remains: the switch has turned MARIA SANTOS off as well
            // as JOSE REYES on, even where her capacity had changed.
            EXPECT_EQ(count("SELECT COUNT(*) FROM Medicare.tbMedSignatory WHERE isActive = 1"), 1);
            EXPECT_EQ(globals().gClaim->Signatory.SignatoryName, "JOSE REYES, MD");
        } else {
            EXPECT_EQ(jose, 0);
        }
        // Only a Delete that went through takes a row away: with PEDRO CRUZ added there are four,
        // then three; after a refused Delete the three stay three.
        EXPECT_EQ(count("SELECT COUNT(*) FROM Medicare.tbMedSignatory"),
                  static_cast<int>(theirs.size()) - (c.command == Delete && !c.refused ? 1 : 0));
        // Unloading makes the next case's window read the list afresh instead of showing this
        // one's.
        ui::unloadAll();
    }
}

// A command that finds the signatory it writes held at another workstation
// (in the middle of its save) says so in its window's status line while it
// waits, the window painting meanwhile; once its bound has passed it is
// refused naming the signatory, and nothing is written.
TEST_P(Signatories, ACommandWaitingForAHeldSignatorySaysSoMeanwhile)
{
    enum Command { Switch, Delete, Edit };
    const struct {
        const char *what;
        Command command;
    } cases[] = {{"the active switch", Switch}, {"Delete", Delete}, {"the entry dialog's Save", Edit}};
    const QString waiting = QStringLiteral("Waiting for the save at another workstation to end...");
    // SQLite locks the whole database for a write, not single rows, so its refusal cannot name the
    // signatory; the other engine's can.
    const QString refusal =
        engine() == db::Engine::SQLite
            ? test::heldClaimRefusal(engine())
            : QStringLiteral("This signatory is being saved at another workstation. Try again in a moment; nothing "
                             "was saved.");
    globals().isAllowUserVerification = false;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        clearSignatories();
        addSignatory("JOSE REYES, MD", "Medical Director");
        addSignatory("MARIA SANTOS", "Billing Supervisor", true);
        // Gives 1 only while the row is as it was added, which covers all three commands: the
        // switch would change isActive, Delete would remove the row and the dialog would change
        // the capacity.
        const auto stored = [this] {
            return count("SELECT COUNT(*) FROM Medicare.tbMedSignatory WHERE SignatoryName = 'JOSE REYES, MD' AND "
                         "OfficialCapacity = 'Medical Director' AND isActive = 0");
        };
        auto &w = ui::loaded<frmSignatory>();
        w.show();
        // Paints are counted below, and a window not yet on screen gets none.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
        w.flexMSHList->setRow(rowOf(*w.flexMSHList, 0, "JOSE REYES, MD"));
        // Keeps the wait short, as each case sits through the whole of it before the refusal
        // comes. The normal bound is put back once the case is over.
        globals().db().setLockWait(test::kShortLockWait);
        // The lock is taken on a separate connection, and only after the list has been read, so
        // the wait falls in the command and not in the loading of the window.
        test::HeldElsewhere held(fresh(), [](db::Database &at) {
            at.lockRows("SELECT SignatoryID FROM Medicare.tbMedSignatory WHERE SignatoryName = 'JOSE REYES, MD'");
        });
        QStringList shown;
        int paintedMeanwhile = 0;
        // The command run in `window`, its status line watched.
        const auto watched = [&](QWidget &window, QLabel *status, QWidget *other, const std::function<void()> &command) {
            // Both watchers must exist before the command runs, because it returns only after the
            // wait is over. Their results are copied out, since they end with this function.
            const test::PaintedTexts texts(status);
            const test::PaintsWhileWaiting painting(status, other);
            ui_.expectMessage(refusal).withTitle(QStringLiteral("MESSAGE"));
            command();
            shown = texts.texts;
            paintedMeanwhile = painting.during;
            // The waiting text must be gone once the command has been refused.
            EXPECT_NE(status->text(), waiting) << qPrintable(window.objectName());
        };
        switch (c.command) {
        case Switch:
            watched(w, w.lblStatus, w.flexMSHList, [&] { w.switchActive(); });
            break;
        case Delete:
            // Queued ahead of the refusal that `watched` adds, matching the order in which Delete
            // shows them.
            ui_.expectMessage(signatories::kAskDelete, ui::Answer::Yes);
            watched(w, w.lblStatus, w.flexMSHList, [&] { w.cmdDelete_Click(); });
            break;
        case Edit:
            ui_.expectDialog<frmEntrySignatory>([&](frmEntrySignatory &d) {
                d.show();
                ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
                d.txtSignatory[1]->setText("Chief of Hospital");
                // The entry dialog has a status line of its own, and it is that one which must
                // speak, not the list's behind it.
                watched(d, d.lblStatus, d.txtSignatory[0], [&] { d.cmdSave_Click(); });
                EXPECT_FALSE(d.Updated);
            });
            w.cdmEdit_Click();
            break;
        }
        ui_.verify();
        // Let go before the row is counted, as that reading could otherwise wait on the same lock.
        held.release();
        globals().db().setLockWait(db::Database::kLockWait);
        EXPECT_TRUE(shown.contains(waiting)) << shown.join(u'/').toStdString();
        EXPECT_GT(paintedMeanwhile, 0);
        EXPECT_EQ(stored(), 1) << "nothing written";
        // A switch that was refused must not have put its signatory into the claim either.
        EXPECT_TRUE(globals().gClaim->Signatory.SignatoryName.isEmpty());
        ui::unloadAll();
    }
}

// The list opens with its columns wide enough for their captions and the
// longest names and titles, not cut to their first letters.
TEST_P(Signatories, TheListsColumnsShowTheirCaptionsAndTextsWhole)
{
    addSignatory("JOSE MARI R. VILLANUEVA, MD, MHA", "Medical Director", true);
    addSignatory("MA. TERESA L. BAUTISTA, CPA", "Chief Accountant");
    addSignatory("CORAZON D. SANTOS, RN", "Chief Nurse");
    auto &w = ui::loaded<frmSignatory>();
    ui::GridBase &grid = *w.flexMSHList;
    ASSERT_EQ(grid.rows(), 5);
    for (int c = 0; c < 3; ++c)
        for (int r = 0; r < grid.rows(); ++r) {
            const QString text = grid.textMatrix(r, c);
            // The caption row is drawn in the header's font, which may differ from that of the
            // cells, so each text is measured in its own.
            const QFontMetrics metrics = r == 0 ? grid.horizontalHeader()->fontMetrics() : grid.fontMetrics();
            // Strictly wider than the text, because a column of exactly the text's width leaves no
            // room for the cell's margins.
            EXPECT_GT(grid.columnWidth(c), metrics.horizontalAdvance(text)) << text.toStdString();
        }
    EXPECT_TRUE(grid.isColumnHidden(3)) << "the code is kept, not shown";
}

TEST_P(Signatories, ThePickerFillsTheClaimSignatureFormThroughItsInterface)
{
    addSignatory("JOSE REYES, MD", "Medical Director");
    addSignatory("MARIA SANTOS", "Billing Supervisor");
    addSignatory("O'BRIEN, ANNE", "Chief Nurse");
    auto &form = ui::instance<frmLoadSignatory>();
    ui_.expectDialog<frmSignatoryList>([](frmSignatoryList &p) {
        EXPECT_EQ(p.flxSignatory->rows(), 5);
        EXPECT_EQ(p.flxSignatory->colWidth(0), 0);
        // Of the four signatories only MARIA SANTOS contains these letters, so the header and one
        // row remain.
        test::AdminTest::typeInto(p.txtSearch, "MA");
        EXPECT_EQ(p.flxSignatory->rows(), 2) << "each keystroke searches";
        EXPECT_EQ(p.flxSignatory->textMatrix(1, 2), "MARIA SANTOS");
        // Each text must be searched for as plain text. Only O'BRIEN belongs to someone listed;
        // the others must leave a blank first row and raise no error.
        for (const QString &text : test::kAwkwardTexts) {
            p.txtSearch->setText(text);
            const bool found = text == u"O'BRIEN";
            EXPECT_EQ(p.flxSignatory->textMatrix(1, 2).isEmpty(), !found) << text.toStdString();
        }
        p.txtSearch->setText("REYES");
        p.flxSignatory->setRow(1);
        p.cmdSelect_Click();
    });
    // The queued picker runs inside this click. Its Select hands name and code to the form, which
    // is checked after the picker has closed.
    form.cmdSearch_Click();
    EXPECT_EQ(form.txtSignatory->text(), "JOSE REYES, MD");
    EXPECT_FALSE(form.txtAsignatoryCode->text().isEmpty());

    // An empty row only closes the picker.
    ui_.expectDialog<frmSignatoryList>([](frmSignatoryList &p) {
        // A search without a match leaves a blank row. Selecting it must not overwrite the
        // signatory chosen before.
        p.txtSearch->setText("NOBODY");
        p.cmdSelect_Click();
    });
    form.cmdSearch_Click();
    EXPECT_EQ(form.txtSignatory->text(), "JOSE REYES, MD");
}

TEST_P(Signatories, TheFormPrintsOnePageAViewerForEachThreeDoctors)
{
    doctorsWithFees("1001", 5);
    auto &form = ui::instance<frmLoadSignatory>();
    form.ReportType = 2;
    form.TempIDNum = "1001";
    form.UserID = "0801";
    // The code goes to the viewer as given, spaces included, as the expected texts below show.
    form.setSignatory(" 7 ", "JOSE REYES, MD");
    form.cmdPrint_Click();
    // Five doctors divided by three round up to two pages, each a viewer of its own. Taking the
    // record also empties it, so the next check sees only the next print.
    EXPECT_EQ(nav_.take(),
              (QStringList{"frmView(WhatReport=86, ReportType=2, SignatoryID= 7 , UserID=0801, IdNum=1001, "
                           "DocCount1=1, DocCount2=2, DocCount3=3)",
                           "frmView(WhatReport=86, ReportType=2, SignatoryID= 7 , UserID=0801, IdNum=1001, "
                           "DocCount1=4, DocCount2=5, DocCount3=6)"}))
        << "five doctors: three, then two";

    // A fee below half a centavo is none, as the page's rows decide it: three
    // doctors with a fee print on one page, no second page without a doctor.
    doctorsWithFees("1003", 3);
    // 0.004 rounds to 0.00. If this doctor counted there would be four, and 4 / 3 would round up
    // to a second page.
    db().execute("INSERT INTO Medicare.tbMedDoctors (IDNum, DocCode, actualPF) VALUES ('1003', 'TINY', 0.004)");
    form.TempIDNum = "1003";
    form.cmdPrint_Click();
    EXPECT_EQ(nav_.take(), QStringList{"frmView(WhatReport=86, ReportType=2, SignatoryID= 7 , UserID=0801, IdNum=1003, "
                                       "DocCount1=1, DocCount2=2, DocCount3=3)"});

    // No signatory, a type the viewer does not take, a claim without doctors.
    form.setSignatory("", "");
    // A type the viewer does not take is left out of the call altogether, while an empty signatory
    // is still passed on as empty.
    form.ReportType = 9;
    form.TempIDNum = "2002";
    form.cmdPrint_Click();
    // The claim has no doctors, yet the plan's least is one page, so a form for positions 1 to 3
    // opens.
    EXPECT_EQ(nav_.take(), QStringList{"frmView(WhatReport=86, SignatoryID=, UserID=0801, IdNum=2002, "
                                       "DocCount1=1, DocCount2=2, DocCount3=3)"});
    // No claim chosen: no page, and the clerk is told why.
    form.TempIDNum.clear();
    ui_.expectMessage(QString::fromLatin1(csf::kNoClaim)).withStyle(ui::Buttons::OK | ui::Icon::Exclamation);
    form.cmdPrint_Click();
    ui_.verify();
    EXPECT_TRUE(nav_.take().isEmpty());
}

TEST_P(Signatories, DoctorsAccreditationSavedWithItsLog)
{
    // D100 has a number and both days, D200 has none of them: one row for the plain save, the
    // other for the refusals.
    db().execute("INSERT INTO Build_File.tbcoDoctor (DoctorID, LastName, FirstName, PhilHealthNum, PHICValidFrom, "
                 "PHICExpireDate, PMCC) VALUES ('D100', 'CRUZ', 'ANA', '1234-5678901-2', '1/1/2024', '12/31/2025', 'IM'), "
                 "('D200', 'DAVID', 'LUIS', NULL, NULL, NULL, NULL)");
    auto &w = ui::loaded<frmBuildFilePHICDoc>();
    ASSERT_EQ(w.flxDocList->rows(), 3);
    EXPECT_EQ(w.flxDocList->colWidth(0), 0);
    EXPECT_FALSE(w.cmdSave->isEnabled());

    // Choosing asks first.
    w.flxDocList->setRow(1);
    // The answer No must leave Save off, so that no doctor can be saved who was not deliberately
    // chosen.
    ui_.expectMessage(accreditation::kAskUpdate, ui::Answer::No).withTitle("Message");
    emit w.flxDocList->cellDblClick();
    EXPECT_FALSE(w.cmdSave->isEnabled());
    ui_.expectMessage(accreditation::kAskUpdate, ui::Answer::Yes);
    emit w.flxDocList->cellDblClick();
    ASSERT_TRUE(w.cmdSave->isEnabled());
    EXPECT_EQ(w.lblName->text(), "CRUZ, ANA");
    EXPECT_EQ(w.mskbPhicAccreNum->text(), "1234-5678901-2");
    EXPECT_EQ(w.dpPHICValidEnd->value().date(), QDate(2025, 12, 31));

    // Checks first; then the save with its log row.
    w.mskbPhicAccreNum->setText("12345678901");
    ui_.expectMessage(accreditation::kInvalidNumber).withStyle(ui::Buttons::OK);
    w.cmdSave_Click();
    // The spaces are dropped before the number is measured and stored; the dashes are kept and
    // count towards the 14 characters.
    w.mskbPhicAccreNum->setText(" 1234-5678902-3 ");
    w.dpPHICValidStart->setValue(QDate(2026, 1, 1));
    w.dpPHICValidEnd->setValue(QDate(2027, 12, 31));
    ui_.expectMessage(accreditation::kUpdated);
    w.cmdSave_Click();
    const auto doctor = db().query("SELECT * FROM Build_File.tbcoDoctor WHERE DoctorID = 'D100'");
    EXPECT_EQ(doctor.text("PhilHealthNum"), "1234-5678902-3");
    EXPECT_EQ(doctor.text("PHICValidFrom"), "1/1/2026");
    EXPECT_EQ(doctor.text("PHICExpireDate"), "12/31/2027");
    const auto log = db().query("SELECT UserID, Remarks FROM Medicare.tbmedLogs_BuildfileDoctors");
    ASSERT_EQ(log.recordCount(), 1);
    // The log names the user signed in and repeats the days and number just as they were stored.
    EXPECT_EQ(log.text("UserID"), "0801");
    EXPECT_EQ(log.text("Remarks"), "Dr. D100; Validation Date 1/1/2026 - 12/31/2027; AccrNo. 1234-5678902-3");
    EXPECT_FALSE(w.cmdSave->isEnabled()) << "the form is cleared";
    EXPECT_TRUE(w.lblName->text().isEmpty());

    // A doctor without dates shows none, which a save refuses.
    w.flxDocList->setRow(2);
    ui_.expectMessage(accreditation::kAskUpdate, ui::Answer::Yes);
    emit w.flxDocList->cellDblClick();
    // A good number, so that the missing days alone refuse the save. The log still has the single
    // row of the save before.
    w.mskbPhicAccreNum->setText("123456789012");
    ui_.expectMessage(accreditation::kInvalidDate);
    w.cmdSave_Click();
    EXPECT_EQ(count("SELECT COUNT(*) FROM Medicare.tbmedLogs_BuildfileDoctors"), 1);

    // Typing searches and takes Save away; the log and the update go together.
    typeInto(w.txtSearch, "'");
    EXPECT_FALSE(w.cmdSave->isEnabled());
    EXPECT_EQ(w.flxDocList->textMatrix(1, 1), "") << "a quote is text";
    // From here an insert into the log for this user fails, which lets the test see what becomes
    // of the doctor's own update.
    refuseInserts("Medicare", "tbmedLogs_BuildfileDoctors", "UserID", "0801");
    RecordMark mark = RecordMark::ofRecord();
    // The save is called directly, without the window, so the mark and the loaded doctor that it
    // needs are prepared here by hand.
    mark.note(shared(), accreditation::doctorPart("D200"));
    const auto d200 = accreditation::loadDoctor(shared(), "D200");
    ASSERT_TRUE(d200);
    EXPECT_THROW(
        accreditation::save(shared(), mark, *d200, "123456789012", QDate(2026, 1, 1), QDate(2026, 12, 31), "0801"),
        db::DbError);
    // The number is still NULL although the save was given a good one: the failed log row took the
    // update with it.
    EXPECT_TRUE(db().query("SELECT PhilHealthNum FROM Build_File.tbcoDoctor WHERE DoctorID = 'D200'").isNull(
        "PhilHealthNum"));
}

// A Save writes what the clerk changed of the doctor shown: a day left as
// it was keeps its stored text, and a Save with nothing changed writes
// neither the doctor nor a log row.
TEST_P(Signatories, DoctorsAccreditationSavesOnlyWhatTheClerkChanged)
{
    // Stored on purpose in a form a save would not write: a space before the number and zeros in
    // 01/01/2026, where storedDate gives 1/1/2026. A needless rewrite would therefore show in the
    // text.
    db().execute("INSERT INTO Build_File.tbcoDoctor (DoctorID, LastName, FirstName, PhilHealthNum, PHICValidFrom, "
                 "PHICExpireDate, PMCC) VALUES ('D300', 'REYES', 'ANA', ' 1234-5678901-2', '01/01/2026', '12/31/2026', 'IM')");
    const auto doctor = [this] {
        return test::rowTexts(db(), "SELECT PhilHealthNum, PHICValidFrom, PHICExpireDate FROM Build_File.tbcoDoctor "
                                    "WHERE DoctorID = 'D300'");
    };
    const QStringList stored = doctor();
    auto &w = ui::loaded<frmBuildFilePHICDoc>();
    // Used before each Save, because a Save clears the form and the doctor has to be chosen again.
    const auto choose = [&] {
        w.flxDocList->setRow(1);
        ui_.expectMessage(accreditation::kAskUpdate, ui::Answer::Yes);
        emit w.flxDocList->cellDblClick();
        ui_.verify();
        ASSERT_TRUE(w.cmdSave->isEnabled());
    };
    choose();
    EXPECT_EQ(w.dpPHICValidStart->value().date(), QDate(2026, 1, 1));
    // The clerk is told of the update even when there was nothing to write.
    ui_.expectMessage(accreditation::kUpdated);
    w.cmdSave_Click();
    ui_.verify();
    EXPECT_EQ(doctor(), stored) << "a plain Save keeps the stored text";
    EXPECT_EQ(count("SELECT COUNT(*) FROM Medicare.tbmedLogs_BuildfileDoctors"), 0) << "and logs no change";

    // Only the day changed is written, in the build file's form.
    choose();
    // The end alone moves, from 12/31/2026 to 6/30/2027. The number keeps its space and the start
    // its zeros, and the one log row comes from this Save.
    w.dpPHICValidEnd->setValue(QDate(2027, 6, 30));
    ui_.expectMessage(accreditation::kUpdated);
    w.cmdSave_Click();
    ui_.verify();
    EXPECT_EQ(doctor(), (QStringList{QStringLiteral(" 1234-5678901-2|01/01/2026|6/30/2027")}));
    EXPECT_EQ(count("SELECT COUNT(*) FROM Medicare.tbmedLogs_BuildfileDoctors"), 1);
}

// Parameterised tests run only when they are instantiated; this does it for the whole fixture,
// once for each database engine.
CLAIMSDESK_ON_BOTH_ENGINES(Signatories);
