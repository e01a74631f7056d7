// Purging claims and deleting members and employers: the right, the
// approvals, the questions that say what will go, one transaction a step,
// and what a claim or a member still refers to.
#include "admin/MemberDeletion.h"
#include "admin/Purging.h"
#include "admin/ui/DeleteMemberWindow.h"
#include "admin/ui/PurgingWindow.h"
#include "platform/components/ClaimRecord.h"
#include "platform/ui/Controls.h"
#include "tests/admin/AdminFixture.h"
#include "tests/support/HeldClaim.h"
#include "tests/support/QueryPlan.h"
#include "tests/support/RowTexts.h"
#include "tests/support/UnitUnderWay.h"

#include <QComboBox>
#include <QLabel>
#include <QGroupBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

using namespace cd;

// Stores four claims, of which 101 and 103 are marked for purging, 102 is unmarked and 104 has no
// mark at all. The tests search them into the window's list, script the questions and approvals in
// the order the clerk meets them, and then read the tables to see what went.
class Purging : public test::AdminTest {
protected:
    void SetUp() override
    {
        AdminTest::SetUp();
        // The right is given here because each step of the window asks for it; the test of the
        // missing right takes it away again.
        grant("0801", purging::kPurgingRight);
        // Admitted 13 days ago and discharged 10 days ago, the claims lie outside a period of
        // today alone, so a test must move the start date back before it finds them.
        const QDate day = QDate::currentDate().addDays(-10);
        // The null mark is kept apart from "0": a claim that was never tagged must be treated as
        // unmarked just as one that was untagged.
        const struct { const char *key, *last, *marked; } claims[] = {
            {"101", "ABAD", "1"}, {"102", "BAUTISTA", "0"}, {"103", "CRUZ", "1"}, {"104", "DIZON", nullptr}};
        // A claim is spread over several tables: the patient's name is reached through the
        // hospital number, here H and the claim's number, so claim 101 belongs to patient H101.
        for (const auto &c : claims) {
            db().execute("INSERT INTO Patient_Data.tbPatient (IDNum, HospNum, AdmDate, DcrDate) VALUES (?, ?, ?, ?)",
                         {c.key, QStringLiteral("H") + c.key, QDateTime(day.addDays(-3), QTime(8, 0)),
                          QDateTime(day, QTime(10, 0))});
            db().execute("INSERT INTO Patient_Data.tbMaster (hospnum, LastName, FirstName) VALUES (?, ?, 'X')",
                         {QStringLiteral("H") + c.key, c.last});
            // An empty QVariant is bound as NULL; passing the null pointer on would not give the
            // column that value.
            db().execute("INSERT INTO Medicare.tbMedPatient (IDNum, HospNum, ForPurging) VALUES (?, ?, ?)",
                         {c.key, QStringLiteral("H") + c.key, c.marked ? QVariant(c.marked) : QVariant()});
            // One detail row a claim, so that a count of this table shows whether a purge took the
            // details along with the claim or left them all.
            db().execute("INSERT INTO Medicare.tbMedActual (IDNum) VALUES (?)", {c.key});
        }
    }
    // Opens the list as most tests need it. Thirty days back covers the fixture's claims, and the
    // type is chosen before the search because the search reads it. With index 0 the list holds
    // the header and the two marked claims.
    frmPurging &searched(int typeIndex = 0)
    {
        auto &w = ui::loaded<frmPurging>();
        w.DTstart->setValue(QDate::currentDate().addDays(-30));
        w.cmbPurging->setCurrentIndex(typeIndex);
        w.cmdSearch_Click();
        return w;
    }
    // Looks the claim up by number, so a test does not rely on the order of the list. Row 0 is the
    // header and is skipped; -1 means the claim is not listed, which must not be passed on as a
    // row to select.
    int rowOf(frmPurging &w, const QString &key)
    {
        for (int r = 1; r < w.gridPurging->rows(); ++r)
            if (w.gridPurging->textMatrix(r, purging::IdNum) == key)
                return r;
        return -1;
    }
    // Asks for the claim's main row alone; tests that care about the details count those
    // separately.
    bool claimExists(const char *key)
    {
        return count("SELECT COUNT(*) FROM Medicare.tbMedPatient WHERE IDNum = ?", {key}) == 1;
    }
};

TEST_P(Purging, OpensOnTheMarkedClaimsOfToday)
{
    auto &w = ui::loaded<frmPurging>();
    EXPECT_EQ(w.cmbPurging->count(), 5);
    EXPECT_EQ(w.cmbPurging->currentText(), "ALL ITEMS MARKED FOR PURGING");
    EXPECT_EQ(w.DTend->value().date(), QDate::currentDate());
    EXPECT_EQ(w.DTend->maximumDate(), QDate::currentDate());
    // The fixture's employee is not the one the report is meant for, so the button must be hidden
    // and not merely disabled.
    EXPECT_FALSE(ui::isShown(w.cmdReport)) << "the report of deleted claims is one employee's";

    w.DTstart->setValue(QDate::currentDate().addDays(-30));
    w.cmdSearch_Click();
    // PurgeType is not the index of the list: the first entry, index 0, gives 5, while index 4
    // below gives 4.
    EXPECT_EQ(w.PurgeType, 5);
    // The header, 101 and 103; claims 102 and 104 fall within the period but carry no mark.
    ASSERT_EQ(w.gridPurging->rows(), 3);
    EXPECT_EQ(w.gridPurging->textMatrix(1, purging::Marked), "*");
    EXPECT_EQ(w.gridPurging->textMatrix(0, purging::FullName).trimmed(), "Full Name");

    w.cmbPurging->setCurrentIndex(4);
    ui_.expectMessage("No record found.").withTitle("Message").withStyle(ui::Buttons::OK | ui::Icon::Information);
    w.cmdSearch_Click();
    EXPECT_EQ(w.PurgeType, 4);
    // An empty result still leaves one blank row under the header, so a row count of 2 does not
    // mean that a claim was found. The steps must therefore look at the row's content.
    EXPECT_EQ(w.gridPurging->rows(), 2);
    EXPECT_EQ(w.gridPurging->textMatrix(0, purging::IdNum), "ADM #    ") << "the headers stay";

    // Whatever characters the name holds, the search must end in the ordinary message of an empty
    // result and not in a database error.
    for (const QString &text : test::kAwkwardTexts) {
        w.txtName->setText(text);
        ui_.expectMessage("No record found.");
        w.cmdSearch_Click();
    }
}

TEST_P(Purging, TheDeletedReportForItsOneEmployee)
{
    QTemporaryDir dir;
    QSettings settings(dir.filePath("claimsdesk.ini"), QSettings::IniFormat);
    // Read before the key is written, this gives the built-in employee; once the settings file
    // names another, that one takes his place.
    EXPECT_EQ(purging::deletedReportEmployee(settings), "5926");
    settings.setValue("Purging/DeletedReportEmployee", "0801");
    EXPECT_EQ(purging::deletedReportEmployee(settings), "0801");

    // Set before the window is loaded, so that it opens for the employee whom the report is meant
    // for.
    globals().gUser->employeecode = "5926";
    auto &w = ui::loaded<frmPurging>();
    EXPECT_TRUE(ui::isShown(w.cmdReport));
    w.DTstart->setValue(QDate(2024, 1, 1));
    w.DTend->setValue(QDate(2024, 1, 31));
    w.cmdReport_Click();
    // The window does not show the report itself: it hands the report's number and both dates, as
    // month/day/year texts, to the navigation, which the fixture records.
    EXPECT_EQ(nav_.take(), QStringList{"frmView(WhatReport=26, StartDate=01/01/2024, EndDate=01/31/2024)"});
}

TEST_P(Purging, TagAndUntagAfterApproval)
{
    auto &w = searched(0);
    // The row number is kept for the whole test, since tagging changes the mark in place and does
    // not search the list again.
    const int abad = rowOf(w, "101");
    w.gridPurging->setRow(abad);
    // A refused approval ends the step there: no question follows, so none is scripted.
    expectApproval(false, "Tag Selected");
    w.cmdTag_Click();
    expectApproval(true, "Tag Selected");
    // The order is approval, then question, then the write. Answering No after an approval still
    // leaves the stored mark as it was.
    ui_.expectMessage("Are sure you want to Tag/Untaged this record for purging?", ui::Answer::No).withTitle("QUESTION");
    ui_.expectMessage("Cancelled").withProgramTitle();
    w.cmdTag_Click();
    EXPECT_EQ(db().scalar("SELECT ForPurging FROM Medicare.tbMedPatient WHERE IDNum = '101'").toString(), "1");

    // With verification switched off the approval is skipped, but the question is still asked.
    globals().isAllowUserVerification = false;
    ui_.expectMessage("Tag/Untaged", ui::Answer::Yes);
    w.cmdTag_Click();
    // The step reverses the mark it finds: 101 was marked, so the cell is emptied and the table
    // gets "0", together with the employee who did it.
    EXPECT_EQ(w.gridPurging->textMatrix(abad, purging::Marked), "");
    const auto row = db().query("SELECT ForPurging, UpdateUserID FROM Medicare.tbMedPatient WHERE IDNum = '101'");
    EXPECT_EQ(row.text("ForPurging"), "0");
    EXPECT_EQ(row.text("UpdateUserID"), "0801");
    ui_.expectMessage("Tag/Untaged", ui::Answer::Yes);
    // The key goes to the grid rather than to the button, and must pass through the same question
    // as the click.
    pressKey(w.gridPurging, Qt::Key_Return, "\r"); // Enter tags as well
    EXPECT_EQ(w.gridPurging->textMatrix(abad, purging::Marked), "*");

    // A cell of blanks counts as untagged.
    w.gridPurging->setTextMatrix(abad, purging::Marked, "   ");
    ui_.expectMessage("Tag/Untaged", ui::Answer::Yes);
    w.cmdTag_Click();
    // The stored mark was already "1" before this click, while the cell showed blanks. Read as
    // unmarked, the claim is tagged and stays "1"; read as marked, it would have become "0".
    EXPECT_EQ(db().scalar("SELECT ForPurging FROM Medicare.tbMedPatient WHERE IDNum = '101'").toString(), "1");
}

TEST_P(Purging, EveryStepNeedsTheRightAndARow)
{
    // The fixture granted the right, so it has to be taken away before the window is used.
    db().execute("DELETE FROM Medicare.tbMedUserSetting");
    auto &w = searched(0);
    w.gridPurging->setRow(1);
    // The three steps share one rule, so they are run through member pointers. The refusal is the
    // one message each may give: neither an approval nor a question comes before it.
    for (auto step : {&frmPurging::cmdTag_Click, &frmPurging::cmdDelete_Click, &frmPurging::cmdDeleteAll_Click}) {
        ui_.expectMessage(purging::kNoRight);
        (w.*step)();
    }
    EXPECT_EQ(count("SELECT COUNT(*) FROM Medicare.tbMedPatient"), 4);

    // The window stays open while the right is given back, and its steps go further from here on.
    // The right is thus read at each step and not once at opening.
    grant("0801", purging::kPurgingRight);
    w.cmbPurging->setCurrentIndex(4);
    ui_.expectMessage("No record found.");
    w.cmdSearch_Click();
    // The search found nothing, so the selected row is the blank one. Tagging says that there is
    // no claim to work on, and the deletion below stays silent, so a single message is scripted
    // for both calls.
    ui_.expectMessage(purging::kNoRow);
    w.cmdTag_Click();
    w.cmdDelete_Click(); // an unmarked (empty) row: nothing, no message
}

TEST_P(Purging, OneClaimPurgedAfterTheQuestionSaysWhich)
{
    auto &w = searched(0);
    w.gridPurging->setRow(rowOf(w, "103"));
    expectApproval(true, "Delete (Purging)");
    // The question names the claim by number and patient, so the clerk can see which row is
    // selected before answering.
    ui_.expectMessage("ADM # 103  CRUZ, X", ui::Answer::No).withTitle("Message");
    ui_.expectMessage("Cancelled");
    w.cmdDelete_Click();
    EXPECT_TRUE(claimExists("103"));

    globals().isAllowUserVerification = false;
    // An expected text may be a part of the message; here the question's opening words are
    // matched, where the first round matched the claim's name.
    ui_.expectMessage("Permanently delete this record?", ui::Answer::Yes);
    ui_.expectMessage("CRUZ, X was successfully deleted");
    w.cmdDelete_Click();
    EXPECT_FALSE(claimExists("103"));
    // The window searches again after a purge. Removing the claim from the tables alone would
    // leave a row that can be clicked once more.
    EXPECT_EQ(rowOf(w, "103"), -1) << "searched again";
    // The purge deletes the claim's records but leaves its own log row behind, under the claim's
    // number.
    EXPECT_EQ(count("SELECT COUNT(*) FROM Medicare.tbMedLogs WHERE IDNum = '103'"), 1) << "the purge's log row";

    // Untagged meanwhile at another workstation: it stays, and the clerk is told.
    w.gridPurging->setRow(rowOf(w, "101"));
    // The list still shows 101 as marked, but the stored mark has gone. The purge must go by the
    // table at the time of deleting, not by what the list showed.
    db().execute("UPDATE Medicare.tbMedPatient SET ForPurging = '0' WHERE IDNum = '101'");
    ui_.expectMessage("Permanently delete this record?", ui::Answer::Yes);
    ui_.expectMessage("ABAD, X was not deleted: it is no longer marked for purging.");
    // Claim 103 is purged and 101 is no longer marked, so the search that follows the refusal has
    // nothing left to show and says so.
    ui_.expectMessage("No record found.");
    w.cmdDelete_Click();
    EXPECT_TRUE(claimExists("101"));

    // A row that is not marked on screen is no purge.
    w.cmbPurging->setCurrentIndex(1);
    // A blank cell, such as the one left by an empty result, is no mark, so the deletion does not
    // take that row for a claim.
    EXPECT_EQ(purging::isMarked(" "), false);
}

TEST_P(Purging, AllStillMarkedPurgedTogetherOrNone)
{
    auto &w = searched(0);
    ASSERT_EQ(w.gridPurging->rows(), 3);
    // One of the two is untagged meanwhile: the question counts again.
    db().execute("UPDATE Medicare.tbMedPatient SET ForPurging = '0' WHERE IDNum = '103'");
    // The list still shows two claims, but the question must count what is marked in the table at
    // this moment, which is one.
    expectApproval(true, "Delete All");
    ui_.expectMessage("1 claim(s) of this list are marked", ui::Answer::No);
    ui_.expectMessage("Cancelled");
    w.cmdDeleteAll_Click();
    EXPECT_TRUE(claimExists("101"));

    // A failure half-way purges none.
    db().execute("UPDATE Medicare.tbMedPatient SET ForPurging = '1' WHERE IDNum = '103'");
    globals().isAllowUserVerification = false;
    // The log row of 103 cannot be written. Claim 101 has gone through by then, so its return
    // shows that the whole purge is one transaction.
    refuseInserts("Medicare", "tbMedLogs", "IDNum", "103");
    ui_.expectMessage("2 claim(s)", ui::Answer::Yes);
    ui_.expectMessage("ERROR : ");
    w.cmdDeleteAll_Click();
    EXPECT_TRUE(claimExists("101")) << "purged before the failure, and undone";
    EXPECT_TRUE(claimExists("103"));
    // The detail rows must be back as well; a claim restored without them would pass the two
    // checks above.
    EXPECT_EQ(count("SELECT COUNT(*) FROM Medicare.tbMedActual"), 4);
}

TEST_P(Purging, AllPurgedCountsTheClaimsPurged)
{
    auto &w = searched(0);
    globals().isAllowUserVerification = false;
    // Two questions of count, before and after: the first is what will be purged, the last what
    // was. The final message comes from the search that follows and finds no marked claim.
    ui_.expectMessage("2 claim(s)", ui::Answer::Yes);
    ui_.expectMessage("2  Record Deleted!").withTitle("Message");
    ui_.expectMessage("No record found.");
    w.cmdDeleteAll_Click();
    EXPECT_FALSE(claimExists("101"));
    EXPECT_FALSE(claimExists("103"));
    EXPECT_TRUE(claimExists("102"));
    // The details of 102 and 104 remain, the claims that were not marked.
    EXPECT_EQ(count("SELECT COUNT(*) FROM Medicare.tbMedActual"), 2);

    // With nothing marked the step is not refused: it asks about 0 claims, reports 0 deleted and
    // searches again.
    ui_.expectMessage("0 claim(s)", ui::Answer::Yes);
    ui_.expectMessage("0  Record Deleted!");
    ui_.expectMessage("No record found.");
    w.cmdDeleteAll_Click();
}

// The question asks about the claims as they stand: a claim another
// workstation saves while it is open is not purged, nor any other of the
// purge, and the clerk is told which; asked again, the purge goes through.
TEST_P(Purging, AClaimChangedWhileTheQuestionIsOpenIsNotPurged)
{
    // One row for each way of purging: the step to run and the words by which its question is
    // recognised. Both must react alike to a change made while the question is open.
    struct Case {
        const char *what;
        void (frmPurging::*step)();
        const char *question;
    };
    const Case cases[] = {
        {"one", &frmPurging::cmdDelete_Click, "ADM # 103"},
        {"all marked", &frmPurging::cmdDeleteAll_Click, "2 claim(s)"},
    };
    globals().isAllowUserVerification = false;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        auto &w = searched(0);
        w.gridPurging->setRow(rowOf(w, "103"));
        // The change runs while the question is on the screen and before the Yes is returned,
        // through another connection as another workstation would make it. MedDrug starts as NULL,
        // so COALESCE is needed: NULL + 250 would stay NULL and change nothing.
        ui_.expectMessage(c.question, ui::Answer::Yes).whenShown([this] {
            fresh().openAnother()->execute(
                "UPDATE Medicare.tbMedActual SET MedDrug = COALESCE(MedDrug, 0) + 250 WHERE IDNum = '103'");
        });
        // Both ways give the same words, naming the changed claim; a purge of all the marked
        // claims thus tells the clerk which of them stood in the way.
        ui_.expectMessage("Claim 103 was changed in another window or at another workstation while you were asked "
                          "to delete it; nothing was deleted.")
            .withTitle(QStringLiteral("MESSAGE"));
        (w.*c.step)();
        ui_.verify();
        // Nobody touched 101, yet it stays too: one changed claim holds back the whole purge.
        EXPECT_TRUE(claimExists("101"));
        EXPECT_TRUE(claimExists("103"));
        // A refused purge leaves no trace in the log either, or the log would tell of a deletion
        // that did not happen.
        EXPECT_EQ(count("SELECT COUNT(*) FROM Medicare.tbMedLogs WHERE remarks LIKE 'Purged%'"), 0);
    }
    // The new search and question start from the claim as changed, so the earlier change no longer
    // counts as one made since asking.
    auto &w = searched(0);
    w.gridPurging->setRow(rowOf(w, "103"));
    ui_.expectMessage("ADM # 103", ui::Answer::Yes);
    ui_.expectMessage("CRUZ, X was successfully deleted");
    w.cmdDelete_Click();
    EXPECT_FALSE(claimExists("103")) << "asked again as it stands";
}

// Purging a claim that another workstation is saving: the purge waits in
// the claim's turn, saying so in the window, which paints meanwhile; it is
// refused in the clerk's words once nothing was purged, and the window
// stays on its list. Tagging waits so too, and a purge of all the marked
// claims takes every claim's turn first.
TEST_P(Purging, APurgeWaitsForTheClaimsSaveElsewhereAndSaysSo)
{
    auto &w = searched(0);
    // The window has to be on the screen, because the test counts what is painted while the purge
    // waits.
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    globals().isAllowUserVerification = false;
    // Shortens the wait for the held claim, so that each of the three refused steps below ends
    // soon.
    globals().db().setLockWait(test::kShortLockWait);
    auto *status = test::child<QLabel>(&w, QStringLiteral("lblStatus"));
    const test::PaintedTexts shown(status);
    // Both observers are created before the first step, since the waiting message is gone again by
    // the time the step returns and could not be read from the label then.
    const test::PaintsWhileWaiting painting(status, w.gridPurging);
    // Holds claim 103 from another connection until release is called further down; claim 101
    // stays free throughout.
    test::HeldClaim other(fresh(), QStringLiteral("103"));
    // The words depend on the engine, so the expected text is asked for rather than written out
    // here.
    const QString refusal = test::heldClaimRefusal(engine());

    w.gridPurging->setRow(rowOf(w, "103"));
    ui_.expectMessage("Permanently delete this record?", ui::Answer::Yes);
    ui_.expectMessage(refusal).withStyle(ui::Buttons::OK | ui::Icon::Exclamation).withTitle(QStringLiteral("MESSAGE"));
    w.cmdDelete_Click();
    ui_.verify();
    EXPECT_TRUE(shown.texts.contains(QStringLiteral("Waiting for the save at another workstation to end...")))
        << shown.texts.join(u'/').toStdString();
    // Some painting must have happened during the wait. A window that merely set the text and then
    // stood still would fail here.
    EXPECT_GT(painting.during, 0);
    // The waiting message is cleared even though the step failed; otherwise the window would seem
    // to be waiting still.
    EXPECT_EQ(status->text(), QString());
    EXPECT_TRUE(claimExists("103"));

    // The question comes before the wait, so the clerk answers Yes and is then refused. The mark
    // stays "1", as the toggle never reached the table.
    ui_.expectMessage("Tag/Untaged", ui::Answer::Yes);
    ui_.expectMessage(refusal);
    w.cmdTag_Click();
    ui_.verify();
    EXPECT_EQ(db().scalar("SELECT ForPurging FROM Medicare.tbMedPatient WHERE IDNum = '103'").toString(), "1");

    ui_.expectMessage("2 claim(s)", ui::Answer::Yes);
    ui_.expectMessage(refusal);
    // Claim 101 could have been purged at once, but the purge needs the turns of both claims
    // before it deletes the first one.
    w.cmdDeleteAll_Click();
    ui_.verify();
    EXPECT_TRUE(claimExists("101")) << "none purged";
    EXPECT_TRUE(claimExists("103"));
    // Row 1 is 101 and row 2 is 103, as before the refusal: the window keeps the list, and the
    // clerk can try again from it.
    EXPECT_EQ(rowOf(w, "103"), 2) << "the list as it was";

    // Once the other workstation has ended, the same click on the same list succeeds, so the
    // refusals left nothing held or half done.
    other.release();
    ui_.expectMessage("2 claim(s)", ui::Answer::Yes);
    ui_.expectMessage("2  Record Deleted!");
    ui_.expectMessage("No record found.");
    w.cmdDeleteAll_Click();
    EXPECT_FALSE(claimExists("103"));
}

// Stores members and employers of which some are named by other records and some by none, and
// drives both modes of the deletion window as well as the functions beneath it. Most tests check
// three things together: the message, the entry's row and the log.
class Deletion : public test::AdminTest {
protected:
    void SetUp() override
    {
        AdminTest::SetUp();
        // ACME FOODS is named by a member, FILED INC by a Claim Form 1 and IDLE CORP by nothing,
        // so the last is the one employer that may be deleted.
        db().execute("INSERT INTO Medicare.tbMedEmployer (EmployerNum, EmployerName) VALUES "
                     "('20-200000001-1', 'ACME FOODS'), ('20-200000002-2', 'IDLE CORP'), ('20-200000003-3', 'FILED INC')");
        // Members ending in 2 and 5 are named by nothing. The surnames all begin with SA, but just
        // three contain SAN, which lets the search tests narrow the list.
        db().execute("INSERT INTO Medicare.tbMedMember (MemberNumber, LastName, FirstName, EmployerNum) VALUES "
                     "('190000000001', 'SANTOS', 'MARIA', '20-200000001-1'), ('190000000002', 'SANCHEZ', 'ANA', NULL), "
                     "('190000000003', 'SAMSON', 'LEA', NULL), ('190000000004', 'SALAZAR', 'RAY', NULL), "
                     "('190000000005', 'SANTIAGO', 'JON', NULL)");
        // The form writes the member's number with dashes and the member's row without:
        // 19-000000000-1 is 190000000001. A plain comparison would miss this reference and let the
        // member go.
        db().execute("INSERT INTO Medicare.tbMedForm1 (IDNum, MemberNumber, employernum) VALUES "
                     "('1001', '19-000000000-1', '20-200000003-3')");
        db().execute("INSERT INTO Medicare.tbMedRelationship (IDNum, MemberNumber) VALUES ('1002', '190000000003')");
        db().execute("INSERT INTO Patient_Data.tbOutPatient (IDNum, Used_PHICMemberNumber) VALUES ('55B', '190000000004')");
        // A claim that names none of them: a deletion that strays over
        // other claims' rows picks one of its rows, and the write watch
        // names it.
        neighbourClaim();
    }
    // The mode is set before the window is loaded, because the title and the search depend on it.
    // A window still open in the other mode has to be unloaded first, as the tests using both
    // modes do.
    frmDeleteMember &open(bool members)
    {
        frmDeleteMember::DeleteType = members;
        return ui::loaded<frmDeleteMember>();
    }
    // Selects by the number in the first column. A number that is not listed leaves the selection
    // where it was, so a test must search for the entry beforehand.
    void pick(frmDeleteMember &w, const QString &number)
    {
        for (int r = 1; r < w.flexMSHList->rows(); ++r)
            if (w.flexMSHList->textMatrix(r, 0) == number)
                w.flexMSHList->setRow(r);
    }
    // A direct filing as its window saves it: the claim record writes the
    // header, which alone names the member, the member's row, which names
    // the employer, and the employer's row.
    static void saveDirectFiling(db::Database &at, const QString &key, const QString &member, const QString &employer)
    {
        // The scene: the filing window's save, whose measure its own tests try.
        const test::FixtureWrites scene(at);
        // The claim is written through the program's own record class rather than by inserts, so
        // the header, member and employer rows get the form a real save gives them.
        ClaimRecord filing;
        ASSERT_TRUE(filing.InitConnection([&at]() -> db::Database & { return at; }));
        filing.IDNum = key;
        filing.LastName = QStringLiteral("TRIALDF");
        filing.FirstName = QStringLiteral("ROSARIO");
        filing.MiddleName = QStringLiteral("LIM");
        // The member's number in the claim is what later keeps the member; the employer set below
        // is reached through the member's row.
        filing.Member.MemberPIN = member;
        filing.Member.LastName = filing.LastName;
        filing.Member.FirstName = filing.FirstName;
        filing.Member.MiddleName = filing.MiddleName;
        filing.Member.Employer.EmployerNumber = employer;
        filing.Member.Employer.EmployerName = QStringLiteral("LAKEVIEW TRADING");
        filing.SaveClaim();
    }
    // Counts the log rows of deletions in both modes, leaving aside those of approvals and purges,
    // so a refused deletion can be checked with a plain 0.
    int deletionLogs() { return count("SELECT COUNT(*) FROM Medicare.tbMedLogs WHERE remarks LIKE 'Delete %'"); }
};

// The look-up answers in the words the refusal shows, one text for each record found. It is tried
// here without the window and deletes nothing.
TEST_P(Deletion, WhatStillNamesAMemberOrAnEmployer)
{
    EXPECT_EQ(deletion::references(shared(), true, "190000000001"), QStringList{"Claim Form 1 of claim 1001"})
        << "dashes do not count";
    EXPECT_EQ(deletion::references(shared(), true, "190000000003"), QStringList{"the relationship of claim 1002"});
    EXPECT_EQ(deletion::references(shared(), true, "190000000004"), QStringList{"out-patient visit 55B"});
    EXPECT_TRUE(deletion::references(shared(), true, "190000000002").isEmpty());
    // An employer is kept by a member who names it even where no claim does, as with ACME FOODS.
    EXPECT_EQ(deletion::references(shared(), false, "20-200000001-1"), QStringList{"member 190000000001"});
    EXPECT_EQ(deletion::references(shared(), false, "20-200000003-3"), QStringList{"Claim Form 1 of claim 1001"});
    EXPECT_TRUE(deletion::references(shared(), false, "20-200000002-2").isEmpty());
    // The number is compared as a text, quotes included, so it matches no record although the
    // tables hold several.
    EXPECT_TRUE(deletion::references(shared(), true, "' OR '1'='1").isEmpty());
    // The sentence is put together from the mode, the number and the records found, with no
    // look-up of its own.
    EXPECT_EQ(deletion::refusal(true, "190000000001", {"Claim Form 1 of claim 1001"}),
              "The member 190000000001 is not deleted: Claim Form 1 of claim 1001 still names it.");
}

TEST_P(Deletion, MembersFoundByEachKeystrokeAndDeletedAfterTheQuestion)
{
    auto &w = open(true);
    EXPECT_EQ(w.windowTitle(), "Delete Member");
    EXPECT_EQ(w.Frame1->title(), "1. Type few letters of the number, first name or last name of the PhilHealth member.");
    // Typed letter by letter, as the list is searched on each keystroke; the box turns the letters
    // into capitals.
    typeInto(w.txtSearch, "san");
    EXPECT_EQ(w.txtSearch->text(), "SAN");
    // The header and three members. SAMSON and SALAZAR begin with SA but do not contain SAN.
    EXPECT_EQ(w.flexMSHList->rows(), 4) << "SANCHEZ, SANTIAGO, SANTOS";
    EXPECT_EQ(w.flexMSHList->textMatrix(0, 0), "Member # ");
    EXPECT_TRUE(w.cmdDelete->isEnabled());

    pick(w, "190000000002");
    // Refused at the approval, the step asks nothing. Approved, it goes on to the question, where
    // No still leaves all five members.
    expectApproval(false, "Delete Member");
    w.cmdDelete_Click();
    expectApproval(true, "Delete Member");
    ui_.expectMessage("190000000002  SANCHEZ, ANA", ui::Answer::No)
        .withTitle("WARNING")
        .withStyle(ui::Buttons::YesNo | ui::Icon::Critical);
    w.cmdDelete_Click();
    EXPECT_EQ(count("SELECT COUNT(*) FROM Medicare.tbMedMember"), 5);

    globals().isAllowUserVerification = false;
    ui_.expectMessage("Are you sure you want to delete this PhilHealth member?", ui::Answer::Yes);
    // The row chosen before the two abandoned attempts is still selected, since neither of them
    // searched the list again.
    w.cmdDelete_Click();
    EXPECT_EQ(count("SELECT COUNT(*) FROM Medicare.tbMedMember WHERE MemberNumber = '190000000002'"), 0);
    // The header, SANTIAGO and SANTOS: the text SAN is still in the box and was used for the new
    // search.
    EXPECT_EQ(w.flexMSHList->rows(), 3) << "searched again with the same text";
    // Limited to the employee's own rows, because the two approvals above also wrote to this log.
    const auto log = db().query("SELECT userid, remarks FROM Medicare.tbMedLogs WHERE userid = '0801'");
    ASSERT_EQ(log.recordCount(), 1) << "beside the approvals' rows";
    EXPECT_EQ(log.text("remarks"), "Delete Member: 190000000002");

    // A member that a claim names stays.
    pick(w, "190000000001");
    ui_.expectMessage("delete this PhilHealth member?", ui::Answer::Yes);
    // The references are looked up after the question is answered, so the clerk says Yes first and
    // then learns what still names the member.
    ui_.expectMessage("Claim Form 1 of claim 1001").withTitle("WARNING");
    w.cmdDelete_Click();
    EXPECT_EQ(count("SELECT COUNT(*) FROM Medicare.tbMedMember WHERE MemberNumber = '190000000001'"), 1);

    w.txtSearch->setText("NOBODY");
    // Without a row to delete the button is disabled; it was enabled while the list held members.
    EXPECT_FALSE(w.cmdDelete->isEnabled());
    w.txtSearch->clear();
    EXPECT_EQ(w.flexMSHList->textMatrix(0, 0), "") << "an empty search shows no header of the mode";
    for (const QString &text : test::kAwkwardTexts) {
        w.txtSearch->setText(text);
        // Such a text finds nobody and leaves the button disabled, with no message: none is
        // scripted in this loop.
        EXPECT_FALSE(w.cmdDelete->isEnabled()) << text.toStdString();
    }
}

TEST_P(Deletion, EmployersDeletedUnlessAClaimOrAMemberNamesThem)
{
    auto &w = open(false);
    EXPECT_EQ(w.windowTitle(), "Delete Employer");
    w.txtSearch->setText("20-");
    ASSERT_EQ(w.flexMSHList->rows(), 4);
    globals().isAllowUserVerification = true;
    // One employer is kept by a member and the other by a claim's form, so both kinds of reference
    // are tried through the window.
    for (const char *number : {"20-200000001-1", "20-200000003-3"}) {
        pick(w, number);
        expectApproval(true, "Delete Member"); // the approval's text in both modes
        ui_.expectMessage("Are you sure you want to delete this employer?", ui::Answer::Yes);
        // Just the common part of the refusal is matched, as the two employers are named by
        // different records.
        ui_.expectMessage("still name");
        w.cmdDelete_Click();
    }
    pick(w, "20-200000002-2");
    expectApproval(true, "Delete Member");
    ui_.expectMessage("20-200000002-2  IDLE CORP", ui::Answer::Yes);
    w.cmdDelete_Click();
    EXPECT_EQ(count("SELECT COUNT(*) FROM Medicare.tbMedEmployer"), 2);
    // The approval's text is the same in both modes, but the log must tell them apart: it says
    // Employer here.
    EXPECT_EQ(count("SELECT COUNT(*) FROM Medicare.tbMedLogs WHERE remarks = 'Delete Employer: 20-200000002-2'"), 1);

    // No row: said in both modes.
    w.txtSearch->setText("NOBODY");
    globals().isAllowUserVerification = false;
    ui_.expectMessage(deletion::kSelectFirst);
    // Called directly, the step runs although the button is disabled for an empty list, so it has
    // to check for a row by itself.
    w.cmdDelete_Click();
}

TEST_P(Deletion, ADeletionThatCannotBeLoggedDeletesNothing)
{
    // Blocks exactly the log row this deletion would write, leaving the deletion of the member
    // itself able to succeed.
    refuseInserts("Medicare", "tbMedLogs", "remarks", "Delete Member: 190000000002");
    test::ScriptedUi quiet; // the log's own message
    quiet.expectMessage("ERROR : ");
    // The failure is passed on to the caller as an exception and not as an ordinary refusal, which
    // would come back in the outcome.
    EXPECT_THROW(deletion::remove(shared(), true, "190000000002", "0801"), db::DbError);
    // The member is back, so the deletion and its log row share one transaction: no entry
    // disappears without a record of who deleted it.
    EXPECT_EQ(count("SELECT COUNT(*) FROM Medicare.tbMedMember WHERE MemberNumber = '190000000002'"), 1);
}

// A direct filing names its member only in its header: neither the member
// nor his employer goes while the filing names them, and the filing opens
// with its member whole.
TEST_P(Deletion, ADirectFilingKeepsItsMemberAndHisEmployer)
{
    // One save creates all three rows this test needs: the filing, its member and the member's
    // employer. No other record of the fixture names them.
    saveDirectFiling(shared(), "900058D", "0312345678", "20-300000058-8");
    globals().isAllowUserVerification = false;
    auto &members = open(true);
    members.txtSearch->setText("0312345678");
    pick(members, "0312345678");
    ui_.expectMessage("Are you sure you want to delete this PhilHealth member?\n\n0312345678", ui::Answer::Yes);
    // The refusal names the filing by its own number, found through the claim's header.
    ui_.expectMessage("The member 0312345678 is not deleted: claim 900058D still names it.")
        .withTitle("WARNING")
        .withStyle(ui::Buttons::OK | ui::Icon::Exclamation);
    members.cmdDelete_Click();
    ui_.verify();
    // Needed before the window is opened for employers, which is another mode of the same window.
    members.unload();

    auto &employers = open(false);
    employers.txtSearch->setText("20-3");
    pick(employers, "20-300000058-8");
    ui_.expectMessage("Are you sure you want to delete this employer?", ui::Answer::Yes);
    // The employer is held by the member and not by the filing. Had the member been deleted, this
    // last reference to the employer would have gone with him.
    ui_.expectMessage("The employer 20-300000058-8 is not deleted: member 0312345678 still names it.")
        .withTitle("WARNING");
    employers.cmdDelete_Click();
    ui_.verify();

    EXPECT_EQ(count("SELECT COUNT(*) FROM Medicare.tbMedMember WHERE MemberNumber = '0312345678'"), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM Medicare.tbMedEmployer WHERE EmployerNum = '20-300000058-8'"), 1);
    EXPECT_EQ(deletionLogs(), 0);
    // A new record is loaded from the tables, so the names checked below come from the stored rows
    // and not from what the filing held in memory.
    ClaimRecord reopened;
    ASSERT_TRUE(reopened.InitConnection([this]() -> db::Database & { return shared(); }));
    ASSERT_TRUE(reopened.LoadClaim("900058D"));
    EXPECT_EQ(reopened.Member.MemberPIN, "0312345678");
    EXPECT_EQ(reopened.Member.MemberName(), "TRIALDF, ROSARIO LIM");
    EXPECT_EQ(reopened.Member.Employer.EmployerName, "LAKEVIEW TRADING");
}

// Each column of a claim's records that can name a member or an employer
// keeps it, its number written with or without dashes, or padded with a
// blank before or after it, as older records keep it and the rest of the
// program reads it; a member's number with blanks inside it too, which the
// member box's keys drop from a number typed or pasted.
TEST_P(Deletion, EveryRecordOfAClaimThatNamesTheEntryKeepsIt)
{
    // Each row gives the entry's number as stored, the insert of the record that names it, usually
    // in another spelling, and the words expected for that record. The numbers differ from row to
    // row, because the records of earlier rounds stay in the tables.
    const struct {
        bool member;
        const char *number;
        const char *naming; // the row that names it
        const char *named;
    } cases[] = {
        {true, "190000000011", "INSERT INTO Medicare.tbMedPatient (IDNum, MemberNumber) VALUES ('900061D', '19-000000001-1')",
         "claim 900061D"},
        {true, "19-000000001-2", "INSERT INTO Medicare.tbMedPatient (IDNum, MemberNumber) VALUES ('1011', '190000000012')",
         "claim 1011"},
        {true, "190000000013", "INSERT INTO Patient_Data.tbPatient (IDNum, Used_PHICMemberNumber) VALUES ('1012', '190000000013')",
         "admission 1012"},
        {true, "19-000000001-4",
         "INSERT INTO Medicare.tbQualityObjective (IDNum, MemberNumber) VALUES ('1013', '19-000000001-4')",
         "the quality objective of claim 1013"},
        {true, "190000000015", "INSERT INTO Medicare.tbMedForm1 (IDNum, MemberNumber) VALUES ('1014', '1900-0000-0015')",
         "Claim Form 1 of claim 1014"},
        {false, "20-200000011-1", "INSERT INTO Medicare.tbMedForm1 (IDNum, employernum) VALUES ('1015', '202000000111')",
         "Claim Form 1 of claim 1015"},
        {false, "202000000112",
         "INSERT INTO Medicare.tbMedMember (MemberNumber, EmployerNum) VALUES ('190000000016', '20-200000011-2')",
         "member 190000000016"},
        {true, "190000000017", "INSERT INTO Medicare.tbMedForm1 (IDNum, MemberNumber) VALUES ('1016', '190000000017 ')",
         "Claim Form 1 of claim 1016"},
        {false, "20-200000011-3",
         "INSERT INTO Medicare.tbMedForm1 (IDNum, employernum) VALUES ('1017', '20-200000011-3 ')",
         "Claim Form 1 of claim 1017"},
        {true, "190000000018",
         "INSERT INTO Patient_Data.tbOutPatient (IDNum, Used_PHICMemberNumber) VALUES ('56B', ' 190000000018')",
         "out-patient visit 56B"},
        {true, "190000000019",
         "INSERT INTO Medicare.tbMedRelationship (IDNum, MemberNumber) VALUES ('1018', '19-000000001-9  ')",
         "the relationship of claim 1018"},
        {false, "20-200000011-4",
         "INSERT INTO Medicare.tbMedMember (MemberNumber, EmployerNum) VALUES ('190000000020', ' 202000000114 ')",
         "member 190000000020"},
        // Blanks inside the number, which the member box's keys drop.
        {true, "011000012211",
         "INSERT INTO Medicare.tbMedPatient (IDNum, MemberNumber) VALUES ('1019', '0110 0001 2211')", "claim 1019"},
        {true, "01-100001221-2",
         "INSERT INTO Medicare.tbMedForm1 (IDNum, MemberNumber) VALUES ('1020', '0110 0001 2212 ')",
         "Claim Form 1 of claim 1020"},
        {true, "011000012213",
         "INSERT INTO Patient_Data.tbPatient (IDNum, Used_PHICMemberNumber) VALUES ('1021', '01-1000 01221-3')",
         "admission 1021"},
        {true, "011000012214",
         "INSERT INTO Medicare.tbMedRelationship (IDNum, MemberNumber) VALUES ('1022', ' 0110 0001 2214')",
         "the relationship of claim 1022"},
        {true, "011000012215",
         "INSERT INTO Patient_Data.tbOutPatient (IDNum, Used_PHICMemberNumber) VALUES ('57B', '0110 0001 2215')",
         "out-patient visit 57B"},
        {true, "011000012216",
         "INSERT INTO Medicare.tbQualityObjective (IDNum, MemberNumber) VALUES ('1023', '0110 0001 2216')",
         "the quality objective of claim 1023"},
    };
    for (const auto &c : cases) {
        // The insert serves as the label of a failure, since it shows both the column and the
        // spelling at fault.
        SCOPED_TRACE(c.naming);
        const QString number = QString::fromLatin1(c.number);
        // The entry itself is stored as spelled in the table, with or without dashes, so the
        // comparison has to drop them on both sides: 19-000000001-2 must meet 190000000012, and
        // 01-1000 01221-3 must meet 011000012213.
        if (c.member)
            db().execute("INSERT INTO Medicare.tbMedMember (MemberNumber) VALUES (?)", {number});
        else
            db().execute("INSERT INTO Medicare.tbMedEmployer (EmployerNum) VALUES (?)", {number});
        db().execute(QString::fromLatin1(c.naming));
        // Exactly one text is expected. A second one would mean that the record was found twice or
        // that another round's number matched too.
        EXPECT_EQ(deletion::references(shared(), c.member, number), QStringList{c.named});
        // Called without the window, so no question comes between: the removal must look for
        // references by itself and not rely on its caller having done so.
        const deletion::Outcome outcome = deletion::remove(shared(), c.member, number, "0801");
        EXPECT_FALSE(outcome.deleted);
        // The outcome carries the full sentence for the clerk, built from the number as it was
        // passed in and not from the record's spelling.
        EXPECT_EQ(outcome.refusal, deletion::refusal(c.member, number, {c.named}));
        EXPECT_EQ(count(c.member ? "SELECT COUNT(*) FROM Medicare.tbMedMember WHERE MemberNumber = ?"
                                 : "SELECT COUNT(*) FROM Medicare.tbMedEmployer WHERE EmployerNum = ?",
                        {number}),
                  1);
    }
    EXPECT_EQ(deletionLogs(), 0);
}

// A member named by no claim, with confinements in other hospitals, his
// own record: the question says they go with him, and they do, another
// member's staying. One added at another workstation while the question is
// open refuses the deletion, nothing deleted; asked again, the question
// counts it.
TEST_P(Deletion, AMembersConfinementsInOtherHospitalsGoWithHimAsTheQuestionSays)
{
    globals().isAllowUserVerification = false;
    // Written at once and on its own, so the same helper serves to prepare the rows and to play
    // the other workstation.
    const auto confinement = [this](const char *member, int order, const char *hospital) {
        db().execute("INSERT INTO Medicare.tbPHICOtherHospital (MemberNumber, OrderNum, HospitalName) VALUES (?, ?, ?)",
                     {QString::fromLatin1(member), order, QString::fromLatin1(hospital)});
    };
    confinement("190000000002", 1, "CHONG HUA");
    // Belongs to a member who is not deleted; it is there to show that the deletion is limited to
    // the chosen number.
    confinement("190000000005", 1, "PERPETUAL");
    const auto confinements = [this](const char *member) {
        return count("SELECT COUNT(*) FROM Medicare.tbPHICOtherHospital WHERE MemberNumber = ?",
                     {QString::fromLatin1(member)});
    };
    auto &w = open(true);
    w.txtSearch->setText("SA");
    pick(w, "190000000002");
    // With one confinement the question speaks in the singular and without a number; the second
    // row added below turns it into "His 2 confinements".
    ui_.expectMessage("190000000002  SANCHEZ, ANA\n\nHis confinement in another hospital is deleted with him.",
                      ui::Answer::Yes)
        .whenShown([&] { confinement("190000000002", 2, "ST. LUKE"); });
    // The member's own row has not changed. A confinement added since the question is enough, as
    // the clerk agreed to lose one and not two.
    ui_.expectMessage(deletion::changedSinceListed(true, "190000000002")).withTitle("WARNING");
    w.cmdDelete_Click();
    ui_.verify();
    EXPECT_EQ(count("SELECT COUNT(*) FROM Medicare.tbMedMember WHERE MemberNumber = '190000000002'"), 1);
    EXPECT_EQ(confinements("190000000002"), 2) << "nothing deleted";
    EXPECT_EQ(deletionLogs(), 0);

    // The list was read again after the refusal, so the member is chosen anew before the second
    // click.
    pick(w, "190000000002");
    ui_.expectMessage("His 2 confinements in other hospitals are deleted with him.", ui::Answer::Yes);
    w.cmdDelete_Click();
    ui_.verify();
    EXPECT_EQ(count("SELECT COUNT(*) FROM Medicare.tbMedMember WHERE MemberNumber = '190000000002'"), 0);
    // Both confinements go, the one the clerk was first asked about and the one added meanwhile.
    EXPECT_EQ(confinements("190000000002"), 0) << "none left without their member";
    EXPECT_EQ(confinements("190000000005"), 1) << "another member's stay";
    EXPECT_EQ(deletionLogs(), 1);
}

// A member or an employer changed or deleted at another workstation after
// the list showed it is not deleted, with a word: before the question where
// the change came before the click, after the answer where it came while
// the question was open. The other workstation's change stands, nothing is
// logged, and the list is read again; a second click deletes the entry as
// it is now listed.
TEST_P(Deletion, AnEntryChangedElsewhereSinceTheListShowedItIsNotDeleted)
{
    globals().isAllowUserVerification = false;
    // The flag whileAsked decides when the change is made, and with it whether a question is asked
    // at all. The expected row is written as its columns joined by a bar, and is empty where the
    // entry itself was deleted.
    const struct {
        const char *what;
        bool member;
        const char *number;
        const char *change; // at the other workstation
        bool whileAsked;
        const char *stored; // the entry's row afterwards
    } cases[] = {
        {"a member's address", true, "190000000002",
         "UPDATE Medicare.tbMedMember SET HouseStreet = '9 LUNA' WHERE MemberNumber = '190000000002'", false,
         "SANCHEZ|9 LUNA"},
        {"a member's name, while asked", true, "190000000005",
         "UPDATE Medicare.tbMedMember SET LastName = 'SANTIAGO-REYES' WHERE MemberNumber = '190000000005'", true,
         "SANTIAGO-REYES|"},
        {"a member deleted", true, "190000000004",
         "DELETE FROM Medicare.tbMedMember WHERE MemberNumber = '190000000004'", false, ""},
        {"an employer's address, while asked", false, "20-200000002-2",
         "UPDATE Medicare.tbMedEmployer SET EmployerAddress = 'CEBU' WHERE EmployerNum = '20-200000002-2'", true,
         "IDLE CORP|CEBU"},
        {"an employer's name", false, "20-200000002-2",
         "UPDATE Medicare.tbMedEmployer SET EmployerName = 'IDLE CORP.' WHERE EmployerNum = '20-200000002-2'", false,
         "IDLE CORP.|CEBU"},
    };
    // The rounds build on each other: the last one finds the address CEBU that the round before it
    // stored, and expects it in its own row.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const QString number = QString::fromLatin1(c.number);
        auto &w = open(c.member);
        w.txtSearch->setText(c.member ? "SA" : "20-");
        pick(w, number);
        const QString refusal = deletion::changedSinceListed(c.member, number);
        const auto change = [&] { db().execute(QString::fromLatin1(c.change)); };
        // A change made during the question needs a Yes that comes too late. A change made before
        // the click must be noticed first, so in that branch no question is scripted.
        if (c.whileAsked) {
            ui_.expectMessage(number, ui::Answer::Yes).whenShown(change);
        } else {
            change();
        }
        // The same words and style serve both moments and both kinds of entry, a deleted one
        // included.
        ui_.expectMessage(refusal).withTitle("WARNING").withStyle(ui::Buttons::OK | ui::Icon::Exclamation);
        w.cmdDelete_Click();
        ui_.verify();
        // Reads the row as it is after the refusal. An entry that no longer exists gives no row,
        // and the join of an empty list is the empty text the table expects.
        const QString stored =
            test::rowTexts(db(),
                           c.member ? "SELECT LastName, HouseStreet FROM Medicare.tbMedMember WHERE MemberNumber = ?"
                                    : "SELECT EmployerName, EmployerAddress FROM Medicare.tbMedEmployer "
                                      "WHERE EmployerNum = ?",
                           {number})
                .join(u',');
        EXPECT_EQ(stored, QString::fromLatin1(c.stored)) << "the other workstation's change stands";
        EXPECT_EQ(deletionLogs(), 0);
        // The next round may need the other mode, so the window must not stay loaded.
        w.unload();
    }

    // Listed again, the entry as it now stands is deleted.
    auto &w = open(true);
    // The search now reads the member with the address 9 LUNA, so what is listed and what is
    // stored agree and the deletion goes through.
    w.txtSearch->setText("SA");
    pick(w, "190000000002");
    ui_.expectMessage("190000000002", ui::Answer::Yes);
    w.cmdDelete_Click();
    EXPECT_EQ(count("SELECT COUNT(*) FROM Medicare.tbMedMember WHERE MemberNumber = '190000000002'"), 0);
}

// A claim saved at another workstation while the member is being deleted
// is seen by the deletion, whichever ends first.
TEST_P(Deletion, AFilingSavedAtTheSameMomentKeepsItsMember)
{
    // The member chosen here is named by nothing in the fixture, so a refusal can come just from
    // the filing that is being saved on the other connection.
    test::UnitUnderWay workstation(
        fresh(), [](db::Database &at) { saveDirectFiling(at, "900062D", "190000000002", "20-200000002-2"); });
    const deletion::Outcome outcome = deletion::remove(shared(), true, "190000000002", "0801");
    // Waits for the other workstation's save to end, so that the checks below read tables that no
    // longer change.
    workstation.join();
    EXPECT_FALSE(outcome.deleted);
    // The refusal names the new filing, which shows that the deletion read its header and did not
    // work from the tables as they stood before it.
    EXPECT_EQ(outcome.refusal, "The member 190000000002 is not deleted: claim 900062D still names it.");
    EXPECT_EQ(count("SELECT COUNT(*) FROM Medicare.tbMedMember WHERE MemberNumber = '190000000002'"), 1);
}

// The look-ups of what names an entry reach their rows through indexes, so
// that a deletion stays quick on a hospital of many claims: each statement
// searches its column's index of the number without dashes and blanks.
TEST_P(Deletion, FindsWhatNamesAnEntryThroughIndexes)
{
    struct Lookup {
        QString sql;
        db::Params params;
    };
    std::vector<Lookup> statements;
    // Records each statement with its parameters, so the plans below are those of the look-ups as
    // they really run and not of copies kept in the test.
    shared().setTrace([&](const QString &sql, const db::Params &params) { statements.push_back({sql, params}); });
    deletion::references(shared(), true, "190000000001");
    deletion::references(shared(), false, "20-200000001-1");
    // Switched off before the tables are filled; otherwise thousands of inserts would join the
    // statements and upset their count and order.
    shared().setTrace({});
    // A hospital's tables, where one number is one row among many: in a
    // table of a few rows the server rightly reads the rows in key order.
    const std::pair<const char *, const char *> columns[] = {
        {"Medicare.tbMedForm1 (IDNum, MemberNumber, employernum)", "?, ?, ?"},
        {"Medicare.tbMedRelationship (IDNum, MemberNumber)", "?, ?"},
        {"Medicare.tbMedPatient (IDNum, MemberNumber)", "?, ?"},
        {"Patient_Data.tbPatient (IDNum, Used_PHICMemberNumber)", "?, ?"},
        {"Patient_Data.tbOutPatient (IDNum, Used_PHICMemberNumber)", "?, ?"},
        {"Medicare.tbQualityObjective (IDNum, MemberNumber)", "?, ?"},
        {"Medicare.tbMedMember (MemberNumber, EmployerNum)", "?, ?"},
    };
    {
        // One transaction for all 3500 rows, 500 in each of seven tables, spares a commit for each
        // row.
        db::Transaction t(shared());
        for (const auto &[table, values] : columns)
            for (int n = 0; n < 500; ++n) {
                // The values go in by position: for n = 7 the row starts with P7 and
                // 19-000000007-1. Each number is different, so an index on it narrows the search
                // to very few rows.
                db::Params row{QStringLiteral("P%1").arg(n), QStringLiteral("19-%1-1").arg(n, 9, 10, QChar(u'0'))};
                // Three placeholders mark the one table that also takes an employer's number, for
                // n = 7 it is 20-000000007-1.
                if (QLatin1String(values).count(u'?') == 3)
                    row.push_back(QStringLiteral("20-%1-1").arg(n, 9, 10, QChar(u'0')));
                shared().execute(QStringLiteral("INSERT INTO %1 VALUES (%2)").arg(QLatin1String(table), QLatin1String(values)),
                                 row);
            }
        t.commit();
    }
    // The order matters: entry i is the index that the i-th recorded statement must use, first the
    // six look-ups for a member and then the two for an employer. A new look-up needs its index
    // added here at the same place.
    const QStringList indexes{"ix_tbMedForm1_MemberMatch",     "ix_tbMedRelationship_MemberMatch",
                              "ix_tbMedPatient_MemberMatch",   "ix_tbPatient_MemberMatch",
                              "ix_tbOutPatient_MemberMatch",   "ix_tbQualityObjective_MemberMatch",
                              "ix_tbMedForm1_EmployerKey",     "ix_tbMedMember_EmployerKey"};
    // Stops the test if the counts differ, since the loop below takes one statement for each index
    // and would read past the end.
    ASSERT_EQ(statements.size(), size_t(indexes.size()));
    for (qsizetype i = 0; i < indexes.size(); ++i) {
        const test::IndexPlan plan = test::indexPlan(shared(), statements[size_t(i)].sql, statements[size_t(i)].params);
        // Two conditions together: the expected index is searched, and no table is read from end
        // to end. A statement that used the index for one part and scanned for another would fail
        // the second.
        EXPECT_TRUE(plan.searches(indexes[i])) << qPrintable(indexes[i]) << "\n" << qPrintable(plan.text());
        EXPECT_TRUE(plan.scanned.isEmpty()) << qPrintable(plan.text());
    }
}

// Each fixture is registered by itself, so that the purging tests, and with the next line the
// deletion tests, run once on each database engine.
CLAIMSDESK_ON_BOTH_ENGINES(Purging);
CLAIMSDESK_ON_BOTH_ENGINES(Deletion);
