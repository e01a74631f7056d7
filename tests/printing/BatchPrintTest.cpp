// The batch windows of claim form parts and Claim Form 3: the claim
// searches by admission number and by last name, the rows' toggles, the
// print loop with what each claim's page gets and the report it opens, the
// incremental positioning, a failed search in either window; the Claim
// Form 3 dialog's two sides. On both engines, on a small hospital.
#include "common/Globals.h"
#include "common/Sites.h"
#include "platform/ui/ListGrid.h"
#include "platform/ui/Windows.h"
#include "printing/BatchPrint.h"
#include "printing/ui/BatchPrintWindows.h"
#include "printing/ui/frmClaimForm3.h"
#include "tests/support/Clerk.h"
#include "tests/support/ProgramTest.h"
#include "tests/support/RecordingNavigator.h"
#include "tests/support/ScriptedUi.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

using namespace cd;
using namespace cd::printing;

namespace {

// One claim as addClaim stores it. An idNum that ends in a letter, such as 1003B, becomes an
// outpatient visit; one that ends in a digit becomes an admission with a room.
struct Claim {
    const char *idNum;
    const char *lastName;
    int countPrinting;
    bool filed;
    double deduction; // the insurer's share of the hospital charges
    double pf;        // of the doctors' fees
};

// Listed by last name, first name: DE LEON, O'BRIEN, REYES (Ana, Jose), SANTOS.
const Claim kClaims[] = {
    {"1001", "REYES", 0, true, 1250.5, 800},
    {"1002", "REYES", 1, false, 0, 0},
    {"1003B", "SANTOS", 2, true, 300, 0},
    {"1010", "O'BRIEN", 0, false, 0, 0},
    {"2001", "DE LEON", 1, true, 0, 0},
};

// Each test starts from the claims of kClaims in a fresh database, drives the windows through
// their own handlers, and reads the outcome from the grid, the tables and the recorded page
// requests.
class BatchPrintTest : public test::ProgramTest {
protected:
    void SetUp() override
    {
        ProgramTest::SetUp();
        // The clerk logged in is E0001 while the claims are stored under E0002, so the UserID
        // expected on the pages is the claim's and not the clerk's.
        ASSERT_TRUE(test::logInClerk(fresh(), QStringLiteral("E0001")));
        globals().gSiteCode = QStringLiteral("DEMO");
        int n = 0;
        // The first claim gets ANA and the others JOSE. That puts 1001 before 1002 among the two
        // REYES, which the expected list orders rely on.
        for (const Claim &c : kClaims)
            addClaim(c, n++ == 0 ? QStringLiteral("ANA") : QStringLiteral("JOSE"));
    }
    void TearDown() override
    {
        // The windows go first, while what the base fixture set up is still there.
        ui::unloadAll();
        ProgramTest::TearDown();
    }

    void addClaim(const Claim &c, const QString &firstName)
    {
        const QString id = QString::fromLatin1(c.idNum);
        const QString hospNum = QStringLiteral("H") + id;
        // The last character decides the table: 1001 goes to tbPatient with room W-201, 1003B to
        // tbOutPatient, which gets no room here; its page is expected to say OPD.
        const bool visit = !id.back().isDigit();
        db().execute(QStringLiteral("INSERT INTO Patient_Data.tbMaster (hospnum, LastName, FirstName, MiddleName) "
                                    "VALUES (?, ?, ?, 'CRUZ')"),
                     {hospNum, QString::fromLatin1(c.lastName), firstName});
        if (visit)
            db().execute(QStringLiteral("INSERT INTO Patient_Data.tbOutPatient (IDNum, HospNum, AdmDate) VALUES (?, ?, ?)"),
                         {id, hospNum, QDateTime(QDate(2024, 2, 1), QTime(9, 0))});
        else
            db().execute(QStringLiteral("INSERT INTO Patient_Data.tbPatient (IDNum, HospNum, AdmDate, DcrDate, RoomID) "
                                        "VALUES (?, ?, ?, ?, 'W-201')"),
                         {id, hospNum, QDateTime(QDate(2024, 2, 1), QTime(9, 0)), QDateTime(QDate(2024, 2, 4), QTime(9, 0))});
        db().execute(QStringLiteral("INSERT INTO Medicare.tbMedPatient (IDNum, HospNum, isFiled, MemberNumber) "
                                    "VALUES (?, ?, ?, ?)"),
                     {id, hospNum, c.filed ? 1 : 0, QStringLiteral("M-") + id});
        // The claim's deduction is stored as MedRoomBoard alone, so the total on its page equals
        // that one amount. Package 1 is the starting value that the report test overwrites.
        db().execute(QStringLiteral("INSERT INTO Medicare.tbMedActual (IDNum, UserID, CountPrinting, MedRoomBoard, PackageID) "
                                    "VALUES (?, 'E0002', ?, ?, 1)"),
                     {id, c.countPrinting, c.deduction});
        // A claim without doctors' fees gets no row at all, so its total has nothing to add up and
        // must come out empty on the page.
        if (c.pf != 0)
            db().execute(QStringLiteral("INSERT INTO Medicare.tbMedDoctors (IDNum, DocCode, DocType, MedicarePF) "
                                        "VALUES (?, 'D1', 'P', ?)"),
                         {id, c.pf});
    }
    qint64 count(const QString &idNum)
    {
        return db().scalar(QStringLiteral("SELECT CountPrinting FROM Medicare.tbMedActual WHERE IDNum = ?"), {idNum})
            .toLongLong();
    }
    // Walks a copy, since moving through the records changes the recordset's position and the
    // argument is const.
    QStringList keys(const db::Recordset &rs)
    {
        QStringList k;
        for (db::Recordset r = rs; !r.eof(); r.moveNext())
            k << r.text(QStringLiteral("IDNum"));
        return k;
    }

    // Loads the window without showing it, so a test can call its handlers directly and no event
    // loop is needed.
    template <typename W>
    W &window()
    {
        auto &w = ui::instance<W>();
        w.load();
        return w;
    }
    // Starts at 1 because row 0 holds the headings. Gives -1 for a claim that is not listed, so
    // callers must ask for one that is.
    static int rowOf(const BatchPrintWindow &w, const QString &idNum)
    {
        for (int r = 1; r < w.grdPrint->rows(); ++r)
            if (w.grdPrint->textMatrix(r, batch::KeyColumn) == idNum)
                return r;
        return -1;
    }
    // Setting the text already runs the positioning as if the clerk had typed; the search itself
    // comes with the button's handler.
    static void search(BatchPrintWindow &w, const QString &text)
    {
        w.txtSearch->setText(text);
        w.cmdSearch_Click();
    }
    // The handler works on the grid's current row, so the row must be set before it is called.
    static void click(BatchPrintWindow &w, const QString &idNum)
    {
        w.grdPrint->setRow(rowOf(w, idNum));
        w.grdPrint_Click();
    }
    static QString state(const BatchPrintWindow &w, const QString &idNum)
    {
        return w.grdPrint->textMatrix(rowOf(w, idNum), batch::StateColumn);
    }

    // Both take the place of the screen: ui_ answers the message boxes by script, and navigator_
    // records the windows asked for. Its take() also empties the record, so each check sees just
    // the requests made since the one before.
    test::ScriptedUi ui_;
    test::RecordingNavigator navigator_;
};

TEST_P(BatchPrintTest, SearchesByAdmissionNumberOrLastName)
{
    // The rules are found by window name, and an unknown name gives null; the two names
    // dereferenced here must therefore stay known to batchRules.
    const BatchRules &computed = *batchRules(QStringLiteral("frmContinuousPrint"));
    const BatchRules &filed = *batchRules(QStringLiteral("frmFiledClaimsPrint"));
    EXPECT_EQ(batchRules(QStringLiteral("frmView")), nullptr);
    const struct {
        const BatchRules &rules;
        const char *typed;
        QStringList found;
    } cases[] = {
        {computed, " 100 ", {"1001", "1002", "1003B"}},        // digits: the key's beginning
        {computed, "reyes", {"1001", "1002"}},                 // a last name, any letter case
        {computed, "", {"2001", "1010", "1001", "1002", "1003B"}}, // nothing typed: every claim by name
        {computed, "O'BRIEN", {"1010"}},                       // a quote is a letter like any other
        {computed, "%", {}},                                   // and so is a wildcard
        {computed, "1003b", {}},                               // not a number: a last name
        {filed, "", {"2001", "1001", "1003B"}},                // filed claims only
        {filed, "100", {"1001", "1003B"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typed);
        EXPECT_EQ(keys(searchClaims(db(), c.rules, QString::fromLatin1(c.typed))), c.found);
    }
    // The mode is "2" for a number, spaces around it ignored, and "1" for everything else tried
    // here, the empty text included. This is why "1003b" above is looked up as a last name and
    // finds nothing.
    EXPECT_EQ(searchMode(QStringLiteral(" 1001 ")), QStringLiteral("2"));
    EXPECT_EQ(searchMode(QStringLiteral("DE LEON")), QStringLiteral("1"));
    EXPECT_EQ(searchMode(QString()), QStringLiteral("1"));

    // The list's columns as the window reads them.
    const db::Recordset rs = searchClaims(db(), computed, QStringLiteral("1001"));
    ASSERT_EQ(rs.recordCount(), 1);
    ASSERT_EQ(rs.fieldCount(), batch::Columns);
    EXPECT_EQ(rs.value(batch::KeyColumn).toString(), QStringLiteral("1001"));
    EXPECT_EQ(rs.value(batch::NameColumn).toString(), QStringLiteral("REYES, ANA CRUZ"));
    EXPECT_EQ(rs.value(4).toString(), QStringLiteral("M-1001"));
    EXPECT_EQ(rs.value(batch::UserColumn).toString(), QStringLiteral("E0002"));
    EXPECT_EQ(rs.value(batch::StateColumn).toString(), batch::NotPrinted);
    // The beginning 1003 finds 1003B alone. Its count of 2 lists it as printed, although the
    // toggling below treats a count other than 1 differently.
    EXPECT_EQ(searchClaims(db(), computed, QStringLiteral("1003")).value(batch::StateColumn).toString(), batch::Printed);
}

TEST_P(BatchPrintTest, RowsToggleByTheirStateAndInTheComputedWindowByTheCount)
{
    frmContinuousPrint &computed = window<frmContinuousPrint>();
    EXPECT_EQ(computed.windowTitle(), QStringLiteral("Continuous Printing"));
    search(computed, QString());
    // Five claims and the row of headings.
    ASSERT_EQ(computed.grdPrint->rows(), 6);
    // Printed rows show it as the list is set up, each on its own.
    EXPECT_EQ(computed.grdPrint->cellBackColor(rowOf(computed, QStringLiteral("2001")), 3), batch::Selection);
    EXPECT_FALSE(computed.grdPrint->cellPicture(rowOf(computed, QStringLiteral("1002")), 0).isNull());
    EXPECT_TRUE(computed.grdPrint->cellPicture(rowOf(computed, QStringLiteral("1001")), 0).isNull());

    // The states are "0" not printed, "1" already printed and "2" selected. A click on a selected
    // row looks at the stored count to decide what to give back: 1002 has 1 and returns to "1",
    // while 1003B has 2 and falls to "0" though it was listed as printed.
    const struct {
        const char *idNum;
        QStringList states; // after each click
    } cases[] = {
        {"1001", {"2", "0", "2"}},  // not printed: selected, given back
        {"1002", {"2", "1", "2"}},  // printed once: back to "Already Printed"
        {"1003B", {"2", "0"}},      // a count of 2 is not "printed"
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.idNum);
        QStringList seen;
        for (int i = 0; i < c.states.size(); ++i) {
            click(computed, QString::fromLatin1(c.idNum));
            seen << state(computed, QString::fromLatin1(c.idNum));
        }
        EXPECT_EQ(seen, c.states);
    }
    // Its three clicks ended on "2", so the row is selected now and the colour must cover every
    // column.
    const int selected = rowOf(computed, QStringLiteral("1002"));
    for (int col = 0; col < batch::Columns; ++col)
        EXPECT_EQ(computed.grdPrint->cellBackColor(selected, col), batch::Selection) << col;

    // The filed window does not look at the count.
    frmFiledClaimsPrint &filed = window<frmFiledClaimsPrint>();
    EXPECT_EQ(filed.windowTitle(), QStringLiteral("Printing of Part 3 and  4  (Filed Claims)"));
    search(filed, QString());
    EXPECT_EQ(filed.grdPrint->cellBackColor(rowOf(filed, QStringLiteral("2001")), 2), QColor(162, 219, 173));
    click(filed, QStringLiteral("2001"));
    EXPECT_EQ(state(filed, QStringLiteral("2001")), batch::Selected);
    // 2001 has a count of 1, for which the computed window would go back to "already printed";
    // this window gives "not printed".
    click(filed, QStringLiteral("2001"));
    EXPECT_EQ(state(filed, QStringLiteral("2001")), batch::NotPrinted);
}

TEST_P(BatchPrintTest, ThePrintLoopMarksEachSelectedClaimAndOpensItsPage)
{
    frmContinuousPrint &computed = window<frmContinuousPrint>();
    search(computed, QString());
    // Clicked against the list order on purpose of the check below: REYES still comes out before
    // SANTOS, because the loop follows the grid's rows and not the order of selection.
    click(computed, QStringLiteral("1003B"));
    click(computed, QStringLiteral("1001"));
    computed.cmdPrint_Click();
    // In list order; rows not selected are skipped; a zero share is empty.
    EXPECT_EQ(navigator_.take(),
              (QStringList{QStringLiteral("frmView(PatientName=REYES, ANA CRUZ, TotalDeduction=1,250.50, TotalPF=800.00, "
                                          "UserID=E0002, IdNum=1001, HospNum=H1001, RoomID=W-201, WhatReport=2)"),
                           QStringLiteral("frmView(PatientName=SANTOS, JOSE CRUZ, TotalDeduction=300.00, TotalPF=, "
                                          "UserID=E0002, IdNum=1003B, HospNum=H1003B, RoomID=OPD, WhatReport=2)")}));
    // The count of 1001 goes from 0 to 1 and that of 1003B from 2 to 1, while 1002 already had 1
    // and 1010, not selected, stays at 0.
    EXPECT_EQ(count(QStringLiteral("1001")), 1);
    EXPECT_EQ(count(QStringLiteral("1003B")), 1) << "set to 1, not raised";
    EXPECT_EQ(count(QStringLiteral("1002")), 1);
    EXPECT_EQ(count(QStringLiteral("1010")), 0);
    // The computed window keeps its selection: Print prints them again.
    EXPECT_EQ(state(computed, QStringLiteral("1001")), batch::Selected);
    // The earlier take() emptied the record, so the two pages counted next come from this second
    // print.
    computed.cmdPrint_Click();
    EXPECT_EQ(navigator_.take().size(), 2);

    // The filed window's pages carry no totals, and its printed rows are
    // given back, so that a second Print prints nothing.
    frmFiledClaimsPrint &filed = window<frmFiledClaimsPrint>();
    search(filed, QStringLiteral("2001"));
    // The row is listed as printed, with a count of 1, and one click selects it all the same; a
    // claim can be printed again.
    click(filed, QStringLiteral("2001"));
    filed.cmdPrint_Click();
    EXPECT_EQ(navigator_.take(), QStringList{QStringLiteral("frmView(PatientName=DE LEON, JOSE CRUZ, TotalDeduction=, "
                                                            "TotalPF=, UserID=E0002, IdNum=2001, WhatReport=2)")});
    EXPECT_EQ(state(filed, QStringLiteral("2001")), batch::NotPrinted);
    EXPECT_TRUE(filed.grdPrint->cellPicture(rowOf(filed, QStringLiteral("2001")), 0).isNull());
    filed.cmdPrint_Click();
    EXPECT_TRUE(navigator_.take().isEmpty());
}

TEST_P(BatchPrintTest, AFailureEndsTheLoopAtItsClaim)
{
    frmContinuousPrint &computed = window<frmContinuousPrint>();
    search(computed, QString());
    // In list order 1003B comes last of the three, so the pages of 1001 and 1002 are opened before
    // the failure.
    for (const char *id : {"1001", "1002", "1003B"})
        click(computed, QLatin1String(id));
    // A count of 5 can only become the 1 checked below if the loop wrote it. It is changed after
    // the clicks, which have already selected the row.
    db().execute(QStringLiteral("UPDATE Medicare.tbMedActual SET CountPrinting = 5 WHERE IDNum = '1003B'"));
    // The visit's room cannot be read.
    db().execute(QStringLiteral("ALTER TABLE Patient_Data.tbOutPatient RENAME COLUMN HospNum TO HospNumAway"));
    // The message has to be expected before Print is called, since the box is answered while the
    // loop runs. The two admissions take their room from tbPatient, so the renamed column stops
    // the visit alone.
    ui_.expectMessage(QString()).withTitle(QStringLiteral("Message"));
    computed.cmdPrint_Click();
    ui_.verify();
    db().execute(QStringLiteral("ALTER TABLE Patient_Data.tbOutPatient RENAME COLUMN HospNumAway TO HospNum"));
    const QStringList pages = navigator_.take();
    // Two pages and no third: the claim that failed opened nothing, though its count was already
    // written.
    ASSERT_EQ(pages.size(), 2);
    EXPECT_TRUE(pages[1].contains(QLatin1String("IdNum=1002")));
    EXPECT_EQ(count(QStringLiteral("1003B")), 1) << "marked before its page failed";
    // The grid must be drawing again even when the loop ends by a failure, or the window would
    // stay frozen on its old picture.
    EXPECT_TRUE(computed.grdPrint->redraw());
}

TEST_P(BatchPrintTest, TheReportByDistributionSiteAndPackage)
{
    const BatchRules &computed = *batchRules(QStringLiteral("frmContinuousPrint"));
    // Marks 1001 alone as distributed; 1002 has no such row and serves as the claim that is not.
    db().execute(QStringLiteral("INSERT INTO Medicare.Medic_Compensable (IDNum, Position, isCompensable, isDistribute) "
                                "VALUES ('1001', '2', 0, 1)"));
    // With the setting on and the claim distributed, site and package decide: package 4 at TXAV
    // keeps report 2 and adds ReportType=1, while package 1 there, or package 4 at DEMO, gives
    // report 61. With the setting off, or for 1002, it is plain report 2.
    const struct {
        bool distributeSetting;
        const char *idNum;
        const char *site;
        int package;
        const char *report;
    } cases[] = {
        {false, "1001", site::TXAV, 4, "WhatReport=2)"},
        {true, "1002", site::TXAV, 4, "WhatReport=2)"},  // not distributed
        {true, "1001", site::TXAV, 4, "WhatReport=2, ReportType=1)"},
        {true, "1001", site::TXAV, 1, "WhatReport=61)"},
        {true, "1001", "DEMO", 4, "WhatReport=61)"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 %2 %3").arg(QLatin1String(c.idNum), QLatin1String(c.site)).arg(c.package).toStdString());
        globals().settings.isAllowDistributeSlashing = c.distributeSetting;
        globals().gSiteCode = QLatin1String(c.site);
        // Changes every claim, so the package of the case holds whichever claim it prints.
        db().execute(QStringLiteral("UPDATE Medicare.tbMedActual SET PackageID = ?"), {c.package});
        const nav::ViewerInputs page = printClaim(db(), computed, QLatin1String(c.idNum), QStringLiteral("X"),
                                                  QStringLiteral("E0002"));
        nav::WindowRequest request{QStringLiteral("frmView"), page.inputs(), true};
        // Comparing the end, closing bracket included, tells "WhatReport=2)" from "WhatReport=2,
        // ReportType=1)".
        EXPECT_TRUE(request.describe().endsWith(QLatin1String(c.report))) << request.describe().toStdString();
    }
}

TEST_P(BatchPrintTest, TypingMovesToTheFirstMatchOnlyAfterASearchOfMoreThanFiveRows)
{
    frmContinuousPrint &computed = window<frmContinuousPrint>();
    search(computed, QString());
    ASSERT_EQ(computed.grdPrint->rows(), 6); // five claims
    computed.grdPrint->setRow(1);
    // Sets the text without searching, so a change of the current row could come from the typing
    // alone.
    computed.txtSearch->setText(QStringLiteral("SANTOS"));
    EXPECT_EQ(computed.grdPrint->row(), 1) << "five rows: no positioning";

    // The sixth claim passes the limit of five. As ANA it is listed before 1003B, the SANTOS named
    // JOSE, and so becomes the first match for the name.
    addClaim({"1020", "SANTOS", 0, false, 0, 0}, QStringLiteral("ANA"));
    search(computed, QString());
    ASSERT_EQ(computed.grdPrint->rows(), 7);
    computed.grdPrint->setRow(1);
    computed.txtSearch->setText(QStringLiteral("SANTOS"));
    EXPECT_EQ(computed.grdPrint->textMatrix(computed.grdPrint->row(), batch::KeyColumn), QStringLiteral("1020"));
    // Digits are matched against the beginning of the key. The list runs 2001, 1010, 1001, 1002,
    // 1020, 1003B, so the first key that begins with 100 is 1001.
    computed.txtSearch->setText(QStringLiteral("100"));
    EXPECT_EQ(computed.grdPrint->textMatrix(computed.grdPrint->row(), batch::KeyColumn), QStringLiteral("1001"));
    // No match leaves the current row where it was, at 1001. The search proper ignores letter
    // case; the positioning does not.
    computed.txtSearch->setText(QStringLiteral("santos")); // exact letter case
    EXPECT_EQ(computed.grdPrint->textMatrix(computed.grdPrint->row(), batch::KeyColumn), QStringLiteral("1001"));
}

TEST_P(BatchPrintTest, ASearchThatFindsNothingOrFailsKeepsTheList)
{
    for (bool filedWindow : {false, true}) {
        SCOPED_TRACE(filedWindow ? "filed" : "computed");
        // The cast gives both branches a common type, since the two windows are related only
        // through their base class.
        BatchPrintWindow &w = filedWindow ? static_cast<BatchPrintWindow &>(window<frmFiledClaimsPrint>())
                                          : window<frmContinuousPrint>();
        search(w, QStringLiteral("1001"));
        click(w, QStringLiteral("1001"));
        search(w, QStringLiteral("NOBODY"));
        ASSERT_EQ(w.grdPrint->rows(), 2);
        // 1001 has a stored count of 0, so a list filled anew would show it as not printed; the
        // kept selection proves that the old rows were left alone.
        EXPECT_EQ(state(w, QStringLiteral("1001")), batch::Selected);

        // Either window says why its search failed.
        db().execute(QStringLiteral("ALTER TABLE Medicare.tbMedActual RENAME TO tbMedActualAway"));
        ui_.expectMessage(QString()).withTitle(QStringLiteral("Message"));
        search(w, QStringLiteral("REYES"));
        ui_.verify();
        db().execute(QStringLiteral("ALTER TABLE Medicare.tbMedActualAway RENAME TO tbMedActual"));
        // The failed search must leave the list as it was too, with the selection the clerk had
        // made before it.
        EXPECT_EQ(state(w, QStringLiteral("1001")), batch::Selected);
        w.unload();
    }
}

TEST_P(BatchPrintTest, ClaimForm3PrintsItsFrontAndBackForTheTrimmedKey)
{
    auto &dialog = ui::instance<frmClaimForm3>();
    // The inputs are set before the load, which fills the labels from them. The spaces around the
    // key are there to show where it is trimmed: the label puts one more space before the key as
    // given, while the report requests carry "1001".
    dialog.IdNum = QStringLiteral(" 1001 ");
    dialog.PatientName = QStringLiteral("REYES, ANA");
    dialog.DCRDate = QString();
    dialog.load();
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Claim Form 3 Printing"));
    EXPECT_EQ(dialog.lblHeading[0]->text(), QStringLiteral("Claim Form 3 Printing................"));
    EXPECT_EQ(dialog.lblHeading[4]->text(), QStringLiteral("  1001 "));
    EXPECT_EQ(dialog.lblHeading[5]->text(), QStringLiteral(" REYES, ANA"));
    EXPECT_EQ(dialog.lblHeading[6]->text(), QStringLiteral(" "));
    // The two buttons ask for the same report, 64, and differ in ReportType: index 0 asks for 1
    // and index 1 for 2.
    dialog.cmdPrint[0]->click();
    dialog.cmdPrint[1]->click();
    EXPECT_EQ(navigator_.take(), (QStringList{QStringLiteral("frmView(ReportType=1, WhatReport=64, IdNum=1001)"),
                                              QStringLiteral("frmView(ReportType=2, WhatReport=64, IdNum=1001)")}));
    EXPECT_TRUE(dialog.isLoaded()) << "stays open for the other side";
    dialog.cmdClose->click();
    EXPECT_FALSE(dialog.isLoaded());
}

// Supplies the engines as parameters to the TEST_P bodies above, which have no instances to run
// without it.
CLAIMSDESK_ON_BOTH_ENGINES(BatchPrintTest);

} // namespace
