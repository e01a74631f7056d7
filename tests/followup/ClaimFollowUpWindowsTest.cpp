// The follow-up windows of sent claims: the batch denial (kinds, marks,
// Select All, the run, a failure midway, a kind without claims), the
// returned-to-hospital tag, the nearly elapsed list (types, numbering, Parts
// 3 and 4 prepared in order, the windows it opens, an empty list), the
// insurer's receipt of one claim and by batch (layouts, hidden rows, marks,
// the save by refiled mark), and the cancellation of Claims Forms 1 (its
// states, a pending one dropped, WQT's row).
#include "followup/ClaimFollowUp.h"
#include "followup/ui/FollowUpUi.h"
#include "followup/ui/FollowUpWindows.h"
#include "platform/db/DbError.h"
#include "platform/ui/DateControls.h"
#include "platform/ui/ListGrid.h"
#include "tests/followup/PaymentWindowFixture.h"
#include "tests/support/SavedElsewhere.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

using namespace cd;
using namespace cd::test;

namespace {

// Reads a single value and returns it as text, so that a number column such as CountPrinting can
// be compared with "1" as easily as a remark. With no parameters given, the statement runs as it
// stands.
QString text(db::Database &db, const QString &sql, const db::Params &params = {})
{
    return db::Recordset::toText(db.scalar(sql, params));
}

// Common base of the five fixtures below. On top of the payment windows' setup it puts three
// member types on file, which the type combos then offer in code order: index 0 is SSS, index 1
// GSIS, index 2 OWWA.
class FollowUpWindow : public PaymentWindowTest {
protected:
    void SetUp() override
    {
        PaymentWindowTest::SetUp();
        db().execute(QStringLiteral("INSERT INTO Medicare.tbmedtype (code, Name) VALUES (1, 'SSS'), (2, 'GSIS'), (3, 'OWWA')"));
    }
    // Changes columns of one claim header directly in the table, either to finish a setup or to
    // play another workstation's save. The assignment is pasted into the statement, so it must be
    // SQL written in the test; values are bound to its question marks in order.
    void set(const QString &id, const QString &assignment, const db::Params &values = {})
    {
        db::Params params = values;
        // The claim number goes last because its placeholder, in the WHERE clause, comes after
        // those of the assignment.
        params.push_back(id);
        db().execute(QStringLiteral("UPDATE Medicare.tbMedPatient SET %1 WHERE IDNum = ?").arg(assignment), params);
    }
};

// ---------------------------------------------------------------------------

class BatchDenial : public FollowUpWindow {
protected:
    // Puts five claims of 1,000.00 on file, dated June 1 three years before the server's year.
    // 2001 to 2003 have no payment, 2004 has 600 paid, and 2005 has 500 paid with its room and
    // board amount set to zero, which is what separates the two underpaid kinds in the combo.
    void SetUp() override
    {
        FollowUpWindow::SetUp();
        const QDate old(db().serverNow().date().year() - 3, 6, 1);
        const struct {
            const char *id, *last;
            const char *paid;
            bool split;
        } claims[] = {{"2001", "ABAD", "", true},    {"2002", "BAUTISTA", "", true}, {"2003", "CRUZ", "", true},
                      {"2004", "DIAZ", "600", true}, {"2005", "ESTRADA", "500", false}};
        for (const auto &c : claims) {
            const QString id = QString::fromLatin1(c.id);
            claim(db(), id, QString::fromLatin1(c.last), QStringLiteral("JUAN"), old);
            chargesTable(db(), id, "1000", "0", "0", "0");
            // An empty string in the table stands for no payment at all, so its first character
            // decides whether a payment row is written.
            if (*c.paid)
                payment(db(), id, "OR0150001", 1, c.paid, "0", old.addDays(60));
            if (!c.split)
                db().execute(QStringLiteral("UPDATE Medicare.tbMedPayment SET roomboardamt = 0 WHERE IdNum = ?"), {id});
        }
    }
    frmBatchUpdateDeniedClaims &open() { return ui::loaded<frmBatchUpdateDeniedClaims>(); }
    // Reads the denied claims from the table and not from the grid, so a test sees what was really
    // saved. Sorting by claim number makes the result independent of the order in which the claims
    // were denied.
    QStringList denied()
    {
        QStringList out;
        db::Recordset rs = db().query(QStringLiteral("SELECT IDNum FROM Medicare.tbMedPatient WHERE isDenied = 1 ORDER BY IDNum"));
        for (; !rs.eof(); rs.moveNext())
            out << rs.text(QStringLiteral("IDNum"));
        return out;
    }
};

TEST_P(BatchDenial, SearchByKindShowsTheClaimsAndTotalsAndDeniesTheMarkedOnes)
{
    frmBatchUpdateDeniedClaims &w = open();
    EXPECT_EQ(w.fraPeriod->title(), QStringLiteral("2022 Downwards"));
    EXPECT_FALSE(w.cmdSearch->isEnabled()) << "until a kind is chosen";
    EXPECT_TRUE(w.frmTotal->isHidden());

    // A combo of -1 means the kind has no choice in cmbType. The balance is the claim less the
    // payment: for 2004, 1,000.00 - 600.00 = 400.00; for the three unpaid claims, 3 x 1,000.00 -
    // 0.00 = 3,000.00.
    struct Kind {
        int option, combo;
        QStringList claims;
        const char *claim, *paid, *balance;
    };
    const Kind kinds[] = {{0, 0, {"2004"}, "1,000.00", "600.00", "400.00"},
                          {0, 1, {"2005"}, "1,000.00", "500.00", "500.00"},
                          {1, -1, {"2001", "2002", "2003"}, "3,000.00", "0.00", "3,000.00"}};
    // The unpaid kind comes last on purpose: its three claims stay in the list, and the marks and
    // batches below work on them.
    for (const Kind &k : kinds) {
        w.optUnderPaid[k.option]->setChecked(true);
        if (k.combo >= 0)
            w.cmbType->setCurrentIndex(k.combo);
        EXPECT_TRUE(w.cmdSearch->isEnabled());
        w.cmdSearch_Click();
        EXPECT_EQ(columnOf(*w.grdClaims, 4), k.claims) << k.option << k.combo;
        EXPECT_EQ(w.lblRemaining->text(), QString::number(k.claims.size()));
        EXPECT_EQ(w.lblClaim->text(), QString::fromLatin1(k.claim));
        EXPECT_EQ(w.lblPayment->text(), QString::fromLatin1(k.paid));
        EXPECT_EQ(w.lblBalance->text(), QString::fromLatin1(k.balance));
    }
    EXPECT_EQ(w.strtype, QStringLiteral("1"));
    EXPECT_FALSE(w.cmbType->isEnabled());

    // Marks: a double-click toggles, Select All marks every row.
    w.grdClaims->setRow(2);
    // Grid row 0 is the header, so row 2 holds the second claim listed, 2002.
    w.grdClaims_DblClick();
    EXPECT_TRUE(w.marked(2));
    // Pictures are compared by cache key, which copies of one picture share, so no pixels need
    // comparing.
    EXPECT_EQ(w.grdClaims->cellPicture(2, 0).cacheKey(), followup::pictures::accept().cacheKey());
    w.grdClaims_DblClick();
    EXPECT_FALSE(w.marked(2));
    EXPECT_EQ(w.grdClaims->cellPicture(2, 0).cacheKey(), followup::pictures::empty().cacheKey());
    // The third double-click marks 2002 again after the second cleared it, so the batch has
    // exactly one claim to deny.
    w.grdClaims_DblClick();
    w.cmdBatchUpdate_Click();
    EXPECT_EQ(denied(), QStringList{"2002"});
    // The remark stored with the denial is the period's title as the window shows it.
    EXPECT_EQ(text(db(), QStringLiteral("SELECT DeniedRemarks FROM Medicare.tbMedPatient WHERE IDNum = '2002'")),
              QStringLiteral("2022 Downwards"));
    // The batch reads the list again: 2002 is denied and gone, and the others move up, so row 2 is
    // now 2003.
    EXPECT_EQ(columnOf(*w.grdClaims, 4), (QStringList{"2001", "2003"}));
    EXPECT_EQ(w.lblRemaining->text(), QStringLiteral("2"));

    w.chkSelectAll->setChecked(true);
    EXPECT_EQ(w.chkSelectAll->text(), QStringLiteral("Unselect All"));
    EXPECT_TRUE(w.marked(1) && w.marked(2));
    w.cmdBatchUpdate_Click();
    EXPECT_EQ(denied(), (QStringList{"2001", "2002", "2003"}));
    // Nothing of the kind left: an empty list and no totals.
    EXPECT_EQ(w.grdClaims->rows(), 2);
    // An empty list keeps one blank row under the header, which is why rows() is 2 and not 1. Code
    // that walks the rows must expect a row without a claim number.
    EXPECT_TRUE(w.grdClaims->textMatrix(1, 4).isEmpty());
    EXPECT_TRUE(w.lblRemaining->text().isEmpty());
    EXPECT_TRUE(w.lblBalance->text().isEmpty());
    w.grdClaims->setRow(1);
    w.grdClaims_DblClick();
    EXPECT_FALSE(w.marked(1)) << "an empty row takes no mark";
}

// Checks that a batch is written whole or not at all. The button does nothing before a search;
// after one, the update of a single claim is made to fail and the other two must not stay denied.
TEST_P(BatchDenial, AFailureMidwayDeniesNoneAndBeforeASearchNothingIsDenied)
{
    frmBatchUpdateDeniedClaims &w = open();
    w.cmdBatchUpdate_Click();
    EXPECT_TRUE(denied().isEmpty());

    w.optUnderPaid[1]->setChecked(true);
    w.cmdSearch_Click();
    w.chkSelectAll->setChecked(true);
    // The trace sees each statement with its parameters, and throwing from it makes that statement
    // fail as if the server had refused it. The claim number is the last parameter of the denial's
    // update, so only 2003, the last of the three listed, fails.
    globals().db().setTrace([](const QString &sql, const db::Params &params) {
        if (sql.contains(QLatin1String("SET isDenied")) && params.back() == QStringLiteral("2003"))
            throw db::DbError(QStringLiteral("The server refused the statement."));
    });
    // The message has to be expected before the click, because the window shows it while
    // cmdBatchUpdate_Click is still running.
    ui_.expectMessage("The server refused the statement.").withTitle("Message");
    w.cmdBatchUpdate_Click();
    globals().db().setTrace({});
    EXPECT_TRUE(denied().isEmpty());
    // After a failure the list still holds the three claims, so the clerk can try again.
    EXPECT_EQ(columnOf(*w.grdClaims, 4), (QStringList{"2001", "2002", "2003"}));
}

// A claim changed at another workstation after the list showed it (taken
// off denial with a remark, paid, refunded) is not denied over that change:
// the batch is refused in words naming the claim, nothing of it is written,
// and the list is read again. The claims as listed then are denied.
TEST_P(BatchDenial, AClaimChangedElsewhereSinceTheListRefusesTheBatch)
{
    // The payment made elsewhere is dated on the server's day, not on the test machine's.
    const QDate today = db().serverNow().date();
    const struct {
        const char *what;
        const char *claim;
        std::function<void()> change;
    } cases[] = {
        {"taken off denial with a remark", "2002",
         [&] { set(QStringLiteral("2002"), QStringLiteral("DeniedRemarks = 'APPEAL FILED BY B', DeniedBy = 'B'")); }},
        {"paid", "2003",
         [&] { payment(db(), QStringLiteral("2003"), QStringLiteral("OR0150002"), 1, "1000", "0", today); }},
        {"refunded", "2001", [&] { set(QStringLiteral("2001"), QStringLiteral("isRefunded = 1")); }},
    };
    // The changes are not undone between cases, so the list shrinks as the loop goes on. After the
    // first case 2002 keeps its new remark but is still listed; after the second the payment of
    // 1,000.00 takes 2003 out; after the third the refund takes 2001 out. Reordering the cases
    // changes what later ones list.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        frmBatchUpdateDeniedClaims &w = open();
        w.optUnderPaid[1]->setChecked(true);
        w.cmdSearch_Click();
        w.chkSelectAll->setChecked(true);
        // The change has to come after the search and before the batch. Made earlier, it would be
        // part of the list as read and there would be nothing to refuse.
        c.change();
        expectRefusedAsChangedElsewhere(
            ui_, QStringLiteral("The claim %1 was changed in another window or at another workstation after the list "
                                "was read. Search again to see the changes; nothing was saved.")
                     .arg(QString::fromLatin1(c.claim)));
        w.cmdBatchUpdate_Click();
        // Checked within the loop, so that a message that never came is reported under the case
        // that should have shown it.
        ui_.verify();
        // The other marked claims had not changed, yet they are not denied either: one changed
        // claim holds back the whole batch.
        EXPECT_TRUE(denied().isEmpty());
        // Unloading drops this list, so the next case opens a window that has to search for
        // itself.
        w.unload();
    }
    // The remark written by the other user survived the later batches, which had 2002 marked as
    // well.
    EXPECT_EQ(text(db(), QStringLiteral("SELECT DeniedRemarks FROM Medicare.tbMedPatient WHERE IDNum = '2002'")),
              QStringLiteral("APPEAL FILED BY B"));

    // The list read again holds the claim taken off denial alone, as it now stands.
    frmBatchUpdateDeniedClaims &w = open();
    w.optUnderPaid[1]->setChecked(true);
    w.cmdSearch_Click();
    EXPECT_EQ(columnOf(*w.grdClaims, 4), QStringList{"2002"});
    w.chkSelectAll->setChecked(true);
    // The remark alone does not bar a denial. Once the list has been read with it, 2002 is denied
    // like any other claim.
    w.cmdBatchUpdate_Click();
    EXPECT_EQ(denied(), QStringList{"2002"});
}

// ---------------------------------------------------------------------------

class ReturnedTag : public FollowUpWindow {
protected:
    // Puts an admission, 1001, and an outpatient visit, 1002B, on file, both with a claim. The
    // blanks around ' REYES ' are deliberate: the name must be shown without them before its
    // comma. The visit has an admission date and no discharge.
    void SetUp() override
    {
        FollowUpWindow::SetUp();
        claim(db(), "1001", "REYES", "ANA", march(8));
        claim(db(), "1002B", "CRUZ", "JUAN", march(8));
        db().execute(QStringLiteral("INSERT INTO Patient_Data.tbMaster (hospnum, LastName, FirstName, MiddleName) VALUES "
                                    "('H1', ' REYES ', 'ANA', 'SANTOS'), ('H2', 'CRUZ', 'JUAN', 'DIAZ')"));
        db().execute(QStringLiteral("INSERT INTO Patient_Data.tbPatient (IDNum, HospNum, AdmDate, DcrDate) VALUES "
                                    "('1001', 'H1', ?, ?)"),
                     {QDateTime(march(1), QTime(8, 0)), QDateTime(march(5), QTime(10, 0))});
        db().execute(QStringLiteral("INSERT INTO Patient_Data.tbOutPatient (IDNum, HospNum, AdmDate) VALUES ('1002B', 'H2', ?)"),
                     {QDateTime(march(2), QTime(9, 0))});
    }
    // Opens the window for one claim. IdNum has to be set on the instance before it is loaded,
    // since loading looks up the patient, the dates and any earlier tag by it.
    frmDeferredClaims &open(const char *idNum)
    {
        auto &w = ui::instance<frmDeferredClaims>();
        w.IdNum = QString::fromLatin1(idNum);
        return ui::loaded<frmDeferredClaims>();
    }
};

// Follows one claim through a first tag, a second opening that shows it, and an update that is
// refused. It then opens a visit, whose labels are laid out differently from an admission's.
TEST_P(ReturnedTag, TagsAClaimAndShowsAndUpdatesAnEarlierTag)
{
    frmDeferredClaims &w = open("1001");
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Returned to Hopital Claims"));
    EXPECT_EQ(w.lblName->text(), QStringLiteral(" REYES, ANA SANTOS"));
    EXPECT_EQ(w.lblIDNum->text(), QStringLiteral(" 1001"));
    EXPECT_EQ(w.lblAdmDate->text(), QStringLiteral(" 3/1/2024"));
    EXPECT_EQ(w.lblDcrDate->text(), QStringLiteral(" 3/5/2024 10:00:00 AM"));
    EXPECT_EQ(w.cmdSave->text(), QStringLiteral("&Save"));
    // A claim not tagged yet starts with the server's current day, which these tests have at March
    // 25.
    EXPECT_EQ(w.dtpRTH->date(), march(25));
    w.dtpRTH->setValue(march(20));
    w.txtRTHRemarks->setText(QStringLiteral("  Lacking the physician's signature "));
    w.cmdSave_Click();
    EXPECT_FALSE(w.isLoaded());

    // Opening the same claim again has to find the stored tag: the button turns to Update, and the
    // date and remark come back, the remark without the blanks typed around it.
    frmDeferredClaims &again = open("1001");
    EXPECT_EQ(again.cmdSave->text(), QStringLiteral("&Update"));
    EXPECT_EQ(again.dtpRTH->date(), march(20));
    EXPECT_EQ(again.txtRTHRemarks->text(), QStringLiteral("Lacking the physician's signature"));
    // Refused: nothing is written and the window closes.
    again.txtRTHRemarks->setText(QStringLiteral("Changed"));
    // The refusal is arranged before the click because the approval is asked for during the save.
    expectApproval(false, QStringLiteral("Save - Deferred Claims"));
    again.cmdSave_Click();
    EXPECT_FALSE(again.isLoaded());
    // Read through followup::returnTag and not from the window, which has closed by now: the
    // stored remark must still be the first one.
    EXPECT_EQ(followup::returnTag(db(), QStringLiteral("1001"))->remarks, QStringLiteral("Lacking the physician's signature"));

    // A visit shows its day as both dates.
    frmDeferredClaims &visit = open("1002B");
    // Unlike an admission's, a visit's labels have no leading blank, and the discharge label
    // repeats the visit's day without a time.
    EXPECT_EQ(visit.lblIDNum->text(), QStringLiteral("1002B"));
    EXPECT_EQ(visit.lblAdmDate->text(), QStringLiteral("3/2/2024"));
    EXPECT_EQ(visit.lblDcrDate->text(), QStringLiteral("3/2/2024"));
}

// A direct filing has no admission or visit: its claim header gives its
// patient and stay, shown as an admission's; a stay not yet discharged
// shows no discharge.
TEST_P(ReturnedTag, ADirectFilingShowsItsPatientAndDatesAsAnAdmissionDoes)
{
    // Only claim headers are written here, with no row in tbPatient, tbOutPatient or tbMaster, so
    // the window has nothing but the header to take the name and the stay from.
    claim(db(), "9001D", "GARCIA", "ROSA", march(8));
    claim(db(), "9002D", "LIM", "ANG", march(8));
    db().execute("UPDATE Medicare.tbMedPatient SET dcrdate = NULL WHERE IDNum = '9002D'");
    const struct {
        const char *idNum, *name, *shownId, *admitted, *discharged;
    } cases[] = {
        {"9001D", " GARCIA, ROSA S", " 9001D", " 3/1/2024", " 3/5/2024 10:00:00 AM"},
        {"9002D", " LIM, ANG S", " 9002D", " 3/1/2024", ""},
    };
    // 9001D shows its discharge with the time, as 1001 does. 9002D, whose discharge was set to
    // NULL above, must show an empty label and not some default date.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.idNum);
        frmDeferredClaims &w = open(c.idNum);
        EXPECT_EQ(w.lblName->text(), QString::fromLatin1(c.name));
        EXPECT_EQ(w.lblIDNum->text(), QString::fromLatin1(c.shownId));
        EXPECT_EQ(w.lblAdmDate->text(), QString::fromLatin1(c.admitted));
        EXPECT_EQ(w.lblDcrDate->text(), QString::fromLatin1(c.discharged));
        w.unload();
    }
}

// ---------------------------------------------------------------------------

class NearlyElapsed : public FollowUpWindow {
protected:
    // Dates the discharges back from the server's day so that the claims stay nearly elapsed
    // whatever the clock says. 5001, 5003B and 5004 are of type 1, 5002 of type 3; 5004,
    // discharged only 20 days ago, is too recent to be listed and must not turn up.
    void SetUp() override
    {
        FollowUpWindow::SetUp();
        const QDate today = db().serverNow().date();
        const struct {
            const char *id, *type;
            int daysAgo;
        } claims[] = {{"5001", "1", 50}, {"5002", "3", 55}, {"5003B", "1", 48}, {"5004", "1", 20}};
        for (const auto &c : claims) {
            const QString id = QString::fromLatin1(c.id);
            claim(db(), id, QStringLiteral("P") + id);
            set(id, QStringLiteral("MemberType = ?, dcrdate = ?"),
                {QString::fromLatin1(c.type), QDateTime(today.addDays(-c.daysAgo), QTime(10, 0))});
        }
        // The computation's user differs between the claims, so a test can tell whose work rows
        // were prepared. The counter of 5001 starts at 4 to show later that it is set to 1 and not
        // raised to 5.
        db().execute(QStringLiteral("INSERT INTO Medicare.tbMedActual (IDNum, UserID, CountPrinting) VALUES "
                                    "('5001', 'E007', 4), ('5003B', 'E008', 0)"));
    }
    frmNearlyElapsedClaims &open() { return ui::loaded<frmNearlyElapsedClaims>(); }
};

// Changing the type, by index or by typing, refills the list at once; there is no search button to
// press. The order follows the discharge, oldest first.
TEST_P(NearlyElapsed, ListsTheTypesClaimsNumberedAndEmptiesForATypeWithout)
{
    frmNearlyElapsedClaims &w = open();
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Nearly Elapsed Patient"));
    EXPECT_EQ(w.cmbType->currentText(), QStringLiteral("SSS"));
    EXPECT_EQ(columnOf(*w.grdElapsed, 1), (QStringList{"5001", "5003B"})) << "the closest deadline first";
    EXPECT_EQ(columnOf(*w.grdElapsed, 0), (QStringList{"1", "2"}));
    // A width of zero hides column 6 while its cells can still be read.
    EXPECT_EQ(w.grdElapsed->colWidth(6), 0);
    w.cmbType->setCurrentIndex(2);
    EXPECT_EQ(columnOf(*w.grdElapsed, 1), QStringList{"5002"});
    // Text that is no type lists every type.
    w.cmbType->setEditText(QStringLiteral("S"));
    // All three types together are still sorted by deadline: 5002 was discharged 55 days ago, 5001
    // 50 days ago and 5003B 48 days ago.
    EXPECT_EQ(columnOf(*w.grdElapsed, 1), (QStringList{"5002", "5001", "5003B"}));
    w.cmbType->setCurrentIndex(1);
    // A type without claims leaves one blank row, which columnOf returns as a single empty string.
    EXPECT_EQ(columnOf(*w.grdElapsed, 1), QStringList{""});
    // Nothing to act on.
    w.cmdDataEntry_Click();
    w.cmdPart34_Click();
    EXPECT_TRUE(nav_.take().isEmpty());
}

// Prepares Parts 3 and 4 for two claims and checks the order of the statements, the counter and
// the windows opened. It goes on to a failing preparation and to the window's other buttons.
TEST_P(NearlyElapsed, PartsThreeAndFourArePreparedForTheClaimsUserInOrderAndPrintedOnce)
{
    frmNearlyElapsedClaims &w = open();
    QStringList statements;
    // Keeps only the statements that belong to the steps watched, each with its last parameter:
    // the user for the work rows, the claim number for the counter. The parameters are read only
    // after a match, so a statement without any does no harm.
    globals().db().setTrace([&statements](const QString &sql, const db::Params &params) {
        for (const char *step : {"Medic_ChargesByCategory", "tbMedActual SET CountPrinting"})
            if (sql.contains(QLatin1String(step)))
                statements << QString::fromLatin1(step) + u' ' + params.back().toString();
    });
    // Row 1 is 5001, an admission, and row 2 is 5003B, a visit, so both ways of filling the work
    // rows are run.
    for (int row : {1, 2}) {
        w.grdElapsed->setRow(row);
        w.cmdPart34_Click();
    }
    globals().db().setTrace({});
    // Each claim's work rows emptied for its computation's user, then filled
    // for an admission or a visit, then the counter set.
    EXPECT_EQ(statements.first(), QStringLiteral("Medic_ChargesByCategory E007"));
    EXPECT_EQ(statements.filter(QStringLiteral("CountPrinting")),
              (QStringList{"tbMedActual SET CountPrinting 5001", "tbMedActual SET CountPrinting 5003B"}));
    // The counter went from 4 to 1, so preparing the parts starts the count afresh instead of
    // adding to it.
    EXPECT_EQ(text(db(), QStringLiteral("SELECT CountPrinting FROM Medicare.tbMedActual WHERE IDNum = '5001'")),
              QStringLiteral("1"));
    // take() hands over the windows recorded so far and empties the record, so each later check
    // sees only what was opened after this one. Each view gets the user of its own claim's
    // computation.
    EXPECT_EQ(nav_.take(),
              (QStringList{"frmView(PatientName=, TotalDeduction=, TotalPF=, UserID=E007, IdNum=5001, WhatReport=2)",
                           "frmView(PatientName=, TotalDeduction=, TotalPF=, UserID=E008, IdNum=5003B, WhatReport=2)"}));

    // A failing step prepares nothing and prints nothing.
    db().execute(QStringLiteral("UPDATE Medicare.tbMedActual SET CountPrinting = 3"));
    // The counter is the last step of the preparation, so failing there shows that the report is
    // opened only after the whole preparation has gone through.
    globals().db().setTrace([](const QString &sql, const db::Params &) {
        if (sql.contains(QLatin1String("SET CountPrinting")))
            throw db::DbError(QStringLiteral("The server refused the statement."));
    });
    ui_.expectMessage("The server refused the statement.");
    w.cmdPart34_Click();
    globals().db().setTrace({});
    EXPECT_TRUE(nav_.take().isEmpty());

    // Back to row 1, because the loop above left the grid on 5003B and the data entry window takes
    // the claim of the current row.
    w.grdElapsed->setRow(1);
    w.cmdDataEntry_Click();
    // The transmittal window, under its menu item's rights (Reports,
    // Transmittal Report).
    db().execute(QStringLiteral("UPDATE Medicare.tbMedUserSetting SET Status = 0 WHERE EmployeeID = 'E001' AND MenuID = '37'"));
    // The right was withdrawn while the window was already open, so it has to be looked up at the
    // click and not just when the window loads.
    ui_.expectMessage("Access Denied!");
    w.cmdTransmittal_Click();
    db().execute(QStringLiteral("UPDATE Medicare.tbMedUserSetting SET Status = 1 WHERE EmployeeID = 'E001' AND MenuID = '37'"));
    w.cmdTransmittal_Click();
    w.cmdPrint_Click();
    // Three windows for four clicks: the denied one left no entry. The printed list takes no claim
    // number, as it is not about one row.
    EXPECT_EQ(nav_.take(), (QStringList{"frmDirect(IdNum=5001)", "frmTransmittalReport()", "frmView(WhatReport=62)"}));
}

// ---------------------------------------------------------------------------

class Received : public FollowUpWindow {
protected:
    // Three claims were sent on March 25. 3003 was sent on February 2 and received on the 5th,
    // then refiled on March 25, so it belongs to that day through its refiling, which has not been
    // received. 3004 is the only one whose current filing has been received; 3001 and 3002 have no
    // receipt at all.
    void SetUp() override
    {
        FollowUpWindow::SetUp();
        claim(db(), "3001", "REYES", "ANA", march(25));
        claim(db(), "3002", "CRUZ", "JUAN", march(25));
        claim(db(), "3003", "ABAD", "LITO", QDate(2024, 2, 2));
        claim(db(), "3004", "BAUTISTA", "ROSA", march(25));
        for (const char *id : {"3001", "3002", "3003", "3004"})
            set(QString::fromLatin1(id), QStringLiteral("MemberType = '1'"));
        set(QStringLiteral("3003"), QStringLiteral("TagRefiled = 1, RefiledDate = ?, PHICReceived = ?"),
            {QDateTime(march(25), QTime(16, 0)), QDateTime(QDate(2024, 2, 5), QTime(0, 0))});
        set(QStringLiteral("3004"), QStringLiteral("PHICReceived = ?"), {QDateTime(march(26), QTime(8, 0))});
    }
    // Shows a stored receipt to the minute, so that a test can tell a date alone (00:00) from a
    // date with a time. A NULL gives an invalid date, whose text is empty. The column's name is
    // pasted into the statement, as a placeholder cannot stand for a name.
    QString receivedOf(const char *id, const char *column)
    {
        return db().scalar(QStringLiteral("SELECT %1 FROM Medicare.tbMedPatient WHERE IDNum = ?").arg(QLatin1String(column)),
                           {QString::fromLatin1(id)})
            .toDateTime()
            .toString(QStringLiteral("MM/dd/yyyy hh:mm"));
    }
};

// Goes through a first filing with a stored day, one without, a refiled claim and a claim number
// not on file. The window takes its layout from the claim, and the layout decides which column is
// written.
TEST_P(Received, OneClaimShowsItsStoredDaysAndWritesTheDayOfItsFiling)
{
    // As with the returned tag, the claim number is set on the instance before loading, because
    // loading reads the claim's days.
    const auto open = [](const char *id) -> frmPHICReceived & {
        auto &w = ui::instance<frmPHICReceived>();
        w.IdNum = QString::fromLatin1(id);
        return ui::loaded<frmPHICReceived>();
    };
    // A first filing: the day stored shows, today when none is.
    frmPHICReceived &first = open("3004");
    EXPECT_EQ(first.windowTitle(), QStringLiteral("PHIC RECEIVED"));
    EXPECT_FALSE(first.refiledLayout());
    EXPECT_TRUE(first.dtpRefiledDateReceived->isHidden());
    EXPECT_EQ(first.dtpDateReceived->date(), march(26));
    EXPECT_EQ(first.lblPatInfo[1]->text(), QStringLiteral("H-3004"));
    EXPECT_EQ(first.lblPatInfo[5]->text(), QStringLiteral(" 3/25/2024"));
    first.dtpDateReceived->setValue(QDateTime(march(27), QTime(15, 45)));
    expectApproval(false, QStringLiteral("Save PHIC Received"));
    first.cmdSave_Click();
    // Refused, the save leaves the stored receipt as it was, time included.
    EXPECT_EQ(receivedOf("3004", "PHICReceived"), QStringLiteral("03/26/2024 08:00"));
    // With verification switched off, the saves from here to the end of the test ask for no
    // approval.
    globals().isAllowUserVerification = false;
    first.cmdSave_Click();
    EXPECT_EQ(receivedOf("3004", "PHICReceived"), QStringLiteral("03/27/2024 00:00")) << "the date alone";
    // This window stays open after a save, unlike the returned tag's, so the test has to unload it
    // before opening another claim.
    EXPECT_TRUE(first.isLoaded());
    first.unload();

    frmPHICReceived &none = open("3001");
    EXPECT_EQ(none.dtpDateReceived->date(), march(25));
    none.unload();

    // A refiled claim: both days, and only the refiling's is written.
    frmPHICReceived &refiled = open("3003");
    EXPECT_TRUE(refiled.refiledLayout());
    EXPECT_FALSE(refiled.dtpRefiledDateReceived->isHidden());
    EXPECT_EQ(refiled.dtpDateReceived->date(), QDate(2024, 2, 5));
    // Both dates are changed so that the checks below can tell which is written: the first receipt
    // must stay at February 5 although the window shows March 1.
    refiled.dtpDateReceived->setValue(march(1));
    refiled.dtpRefiledDateReceived->setValue(march(28));
    refiled.cmdSave_Click();
    EXPECT_EQ(receivedOf("3003", "PHICReceived"), QStringLiteral("02/05/2024 00:00"));
    EXPECT_EQ(receivedOf("3003", "PHICRefiledReceived"), QStringLiteral("03/28/2024 00:00"));
    refiled.unload();

    // A claim without a header says so.
    frmPHICReceived &missing = open("9999");
    // A number not on file can still be opened; the save is what finds no header to update and
    // says so, instead of passing for a success.
    ui_.expectMessage("The claim 9999 is not on file: no date was saved.").withTitle("Message");
    missing.cmdSave_Click();
}

// Runs the batch receipt from the marks to the save, with a received claim hidden, shown, marked
// and hidden again on the way. The save takes the marked rows and picks each one's column by its
// refiled mark.
TEST_P(Received, ByBatchTheDaysSentClaimsAreMarkedAndReceivedByTheirRefiledMark)
{
    auto &w = ui::instance<frmViewTransmittal>();
    // ViewType decides on loading which tabs are visible, so it has to be set first.
    w.ViewType = QStringLiteral("Tagging");
    ui::loaded<frmViewTransmittal>();
    EXPECT_FALSE(w.tabTransmittal->isTabVisible(0));
    EXPECT_TRUE(w.tabTransmittal->isTabVisible(2));
    EXPECT_EQ(w.cmbMedType3->currentText(), QStringLiteral("SSS"));
    // Sorted by patient name and not by claim number: ABAD, BAUTISTA, CRUZ, REYES. The rows used
    // below follow from this: 1 is 3003, 2 is 3004, 3 is 3002 and 4 is 3001.
    EXPECT_EQ(columnOf(*w.grdPHICReceived, 1), (QStringList{"3003", "3004", "3002", "3001"}));
    // A claim received already is hidden; the last one received gets a blank row after it.
    EXPECT_TRUE(w.grdPHICReceived->gridRowHidden(2));
    // 3003 is shown although it has an earlier receipt: that one belongs to its first filing, and
    // the refiling is still open.
    EXPECT_FALSE(w.grdPHICReceived->gridRowHidden(1));

    // Select All marks only the rows shown.
    w.chkSelectAll->setChecked(true);
    // Column 9 holds the mark, and the 0 in second place is the hidden row of 3004.
    EXPECT_EQ(columnOf(*w.grdPHICReceived, 9), (QStringList{"1", "0", "1", "1"}));
    EXPECT_EQ(w.grdPHICReceived->cellBackColor(1, 3), QColor(247, 216, 157));
    // A click toggles a row.
    w.grdPHICReceived->setRow(3);
    w.grdPHICReceived_Click();
    EXPECT_FALSE(w.marked(3));
    w.chkShow->setChecked(true);
    EXPECT_FALSE(w.grdPHICReceived->gridRowHidden(2));
    // A received claim marked while shown, then hidden again, is left as it was.
    w.grdPHICReceived->setRow(2);
    w.grdPHICReceived_Click();
    EXPECT_TRUE(w.marked(2));
    w.chkShow->setChecked(false);
    EXPECT_TRUE(w.grdPHICReceived->gridRowHidden(2));
    // Hiding a row also clears its mark; otherwise the save would overwrite the receipt of a claim
    // the clerk can no longer see.
    EXPECT_FALSE(w.marked(2));
    // The colour goes with the mark: row 2 looks like row 3, which was unmarked by the click
    // above.
    EXPECT_EQ(w.grdPHICReceived->cellBackColor(2, 3), w.grdPHICReceived->cellBackColor(3, 3));
    // Shown again before the save, so 3004 is left out because it has no mark and not because it
    // is hidden.
    w.chkShow->setChecked(true);

    // Only 3003 and 3001 are marked at this point. The time of 14:05 shows the difference between
    // them: the first filing keeps it, the refiling is stored at 00:00.
    w.dtpReceived->setValue(QDateTime(march(27), QTime(14, 5)));
    w.cmdSave_Click();
    EXPECT_EQ(receivedOf("3001", "PHICReceived"), QStringLiteral("03/27/2024 14:05")) << "a first filing, with its time";
    EXPECT_EQ(receivedOf("3003", "PHICRefiledReceived"), QStringLiteral("03/27/2024 00:00")) << "a refiling, the date";
    EXPECT_EQ(receivedOf("3003", "PHICReceived"), QStringLiteral("02/05/2024 00:00"));
    EXPECT_TRUE(receivedOf("3002", "PHICReceived").isEmpty());
    EXPECT_EQ(receivedOf("3004", "PHICReceived"), QStringLiteral("03/26/2024 08:00"));
    // Listed again, unmarked.
    EXPECT_EQ(columnOf(*w.grdPHICReceived, 9).filter(QStringLiteral("1")), QStringList());

    // Another day without claims: nothing of this one stays to be marked.
    w.dtpDate3->setValue(march(1));
    w.cmdSearch3_Click();
    EXPECT_EQ(columnOf(*w.grdPHICReceived, 1), QStringList{""});
    // Unticked first, because setting a checkbox to the state it already has sends no signal, and
    // Select All would then not run.
    w.chkSelectAll->setChecked(false);
    w.chkSelectAll->setChecked(true);
    // The blank row of an empty list takes no mark, so a save after this has nothing to write.
    EXPECT_EQ(columnOf(*w.grdPHICReceived, 9), QStringList{""});
}

// Opens the same window in its viewing mode, where the day's claims are split into sent and not
// sent, and checks the search by patient and by type.
TEST_P(Received, ViewModeListsTheDaysClaimsAndFindsAPatientAsTyped)
{
    // Created without a sent date, and discharged on March 25, so it must come up in the
    // untransmitted list of that day and not in the other.
    claim(db(), "3005", "DIAZ", "ANA");
    set(QStringLiteral("3005"), QStringLiteral("dcrdate = ?"), {QDateTime(march(25), QTime(7, 0))});
    auto &w = ui::instance<frmViewTransmittal>();
    w.ViewType = QStringLiteral("View");
    ui::loaded<frmViewTransmittal>();
    EXPECT_TRUE(w.tabTransmittal->isTabVisible(0));
    EXPECT_FALSE(w.tabTransmittal->isTabVisible(2));
    EXPECT_EQ(columnOf(*w.grdTransmit, 0), (QStringList{"3003", "3004", "3002", "3001"}));
    EXPECT_EQ(columnOf(*w.grdUntransmit, 0), QStringList{"3005"});

    // Typed key by key and not set as text, so the change to capitals is tested too. "CR" finds
    // CRUZ, the third name in the list.
    type(w.txtSearch, QStringLiteral("cr"));
    EXPECT_EQ(w.txtSearch->text(), QStringLiteral("CR"));
    EXPECT_EQ(w.grdTransmit->row(), 3);
    w.txtSearch->setText(QStringLiteral("ZZ"));
    EXPECT_EQ(w.grdTransmit->row(), 3) << "no match leaves the list";
    w.txtSearch->clear();
    // Clearing the search goes back to the first row.
    EXPECT_EQ(w.grdTransmit->row(), 1);

    w.cmbMedType->setCurrentIndex(1);
    w.cmdSearch_Click();
    EXPECT_EQ(columnOf(*w.grdTransmit, 0), QStringList{""}) << "no GSIS claim";
}

// ---------------------------------------------------------------------------

class Cancellation : public FollowUpWindow {
protected:
    // Gives the three claims one state each: 4001 has a NULL mark and 4003 a '0', which both count
    // as not cancelled, and 4002 is cancelled with a reason. Only 4001 has a row in
    // tbQualityObjective, so the tests can read that table without a WHERE.
    void SetUp() override
    {
        FollowUpWindow::SetUp();
        for (const char *id : {"4001", "4002", "4003"})
            claim(db(), QString::fromLatin1(id), QStringLiteral("P") + QString::fromLatin1(id));
        db().execute(QStringLiteral("INSERT INTO Medicare.tbMedForm1 (IDNum, MemberNumber, Cancelled, CancelledRemarks, "
                                    "CancelledBy) VALUES ('4001', 'M-4001', NULL, NULL, NULL), "
                                    "('4002', 'M-4002', '1', 'DOUBLE ENTRY', 'E009'), ('4003', 'M-4003', '0', '', NULL)"));
        db().execute(QStringLiteral("INSERT INTO Medicare.tbQualityObjective (IDNum) VALUES ('4001')"));
    }
    frmCancellation &open() { return ui::loaded<frmCancellation>(); }
    // Joins the cancelled mark, the reason, the canceller and the restorer with slashes, so one
    // comparison covers the whole state. COALESCE is needed because a single NULL would make the
    // joined text NULL; it also means NULL and empty look alike, so the untouched 4001 reads
    // "///".
    QString form(const char *id)
    {
        return text(db(), QStringLiteral("SELECT COALESCE(Cancelled, '') || '/' || COALESCE(CancelledRemarks, '') || '/' || "
                                         "COALESCE(CancelledBy, '') || '/' || COALESCE(UncancelledBy, '') "
                                         "FROM Medicare.tbMedForm1 WHERE IDNum = ?"),
                    {QString::fromLatin1(id)});
    }
    // Finds a claim's grid row by its number in column 2. columnOf starts below the header, hence
    // the added 1; a claim not in the list gives -1 + 1 = 0, the header's row. Called afresh each
    // time, as a reload may move the rows.
    int rowOf(frmCancellation &w, const char *id)
    {
        return static_cast<int>(columnOf(*w.grdCancel, 2).indexOf(QString::fromLatin1(id))) + 1;
    }
};

TEST_P(Cancellation, ACancellationIsWrittenWithItsReasonAndARestoreAtOnce)
{
    // Set before the window opens: at this site the cancellation is also written to
    // tbQualityObjective, which is checked below.
    globals().gSiteCode = QStringLiteral("WQT");
    frmCancellation &w = open();
    EXPECT_EQ(w.windowTitle(), QStringLiteral("CANCELLATION OF PHILHEALTH"));
    EXPECT_EQ(columnOf(*w.grdCancel, 2), (QStringList{"4001", "4002", "4003"}));
    EXPECT_TRUE(w.grdCancel->gridRowHidden(rowOf(w, "4002"))) << "cancelled: hidden";
    EXPECT_EQ(w.grdCancel->cellPicture(rowOf(w, "4002"), 0).cacheKey(), followup::pictures::cancelled().cacheKey());
    w.ChkHideShow->setChecked(true);
    EXPECT_FALSE(w.grdCancel->gridRowHidden(rowOf(w, "4002")));

    // Pending: nothing written until the reason is confirmed.
    w.grdCancel->setRow(rowOf(w, "4001"));
    w.grdCancel_DblClick();
    EXPECT_EQ(w.pendingRow(), rowOf(w, "4001"));
    EXPECT_FALSE(w.pc1->isHidden());
    // The double-click only opens the panel for the reason; the form in the table has not changed.
    EXPECT_EQ(form("4001"), QStringLiteral("///"));
    type(w.txtRemarks, QStringLiteral("member's pin wrong"));
    pressEnter(w.txtRemarks);
    // The reason is stored in capitals as typed, with the current user, E001, as the canceller.
    EXPECT_EQ(form("4001"), QStringLiteral("1/MEMBER'S PIN WRONG/E001/"));
    // The row just cancelled is hidden even though ChkHideShow was ticked above.
    EXPECT_TRUE(w.grdCancel->gridRowHidden(rowOf(w, "4001")));
    EXPECT_TRUE(w.pc1->isHidden());
    EXPECT_EQ(text(db(), QStringLiteral("SELECT CancelForm1 || '/' || Remarks FROM Medicare.tbQualityObjective")),
              QStringLiteral("1/MEMBER'S PIN WRONG"));

    // A cancelled one is restored at once, its canceller kept.
    w.grdCancel->setRow(rowOf(w, "4002"));
    w.grdCancel_DblClick();
    // Reading the parts: the mark back to 0, the reason emptied, E009 kept as the canceller and
    // E001 added as the restorer. No reason is asked for, so there is no pending state on this
    // path.
    EXPECT_EQ(form("4002"), QStringLiteral("0//E009/E001"));
    EXPECT_EQ(w.grdCancel->cellPicture(rowOf(w, "4002"), 0).cacheKey(), followup::pictures::accept().cacheKey());
    EXPECT_TRUE(w.grdCancel->textMatrix(rowOf(w, "4002"), 6).isEmpty());
}

// Covers the two ways out of a pending cancellation, Esc and a double-click on another row, and
// then confirms the second row with no reason given.
TEST_P(Cancellation, APendingCancellationDroppedByEscOrAnotherRowWritesNothing)
{
    frmCancellation &w = open();
    w.grdCancel->setRow(rowOf(w, "4003"));
    w.grdCancel_DblClick();
    // sendEvent delivers the key at once, so its effect can be checked on the next line.
    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier, QStringLiteral("\x1b"));
    QApplication::sendEvent(w.txtRemarks, &esc);
    // Row 0 is the header and can never be picked, so it serves to say that nothing is pending.
    EXPECT_EQ(w.pendingRow(), 0);
    EXPECT_TRUE(w.pc1->isHidden());
    EXPECT_FALSE(w.cancelled(rowOf(w, "4003")));
    EXPECT_EQ(form("4003"), QStringLiteral("0///"));
    // Esc gives up the cancellation only; the window itself must not close on it.
    EXPECT_TRUE(w.isLoaded());

    // The grid is still on 4003, which becomes pending a second time: dropping it left no trace
    // that would prevent that.
    w.grdCancel_DblClick();
    w.grdCancel->setRow(rowOf(w, "4001"));
    w.grdCancel_DblClick(); // another row: the first is dropped, this one pending
    EXPECT_FALSE(w.cancelled(rowOf(w, "4003")));
    EXPECT_EQ(w.pendingRow(), rowOf(w, "4001"));
    w.cmdOK_Click();
    EXPECT_EQ(form("4001"), QStringLiteral("1//E001/")) << "an empty reason is taken";
    EXPECT_EQ(form("4003"), QStringLiteral("0///"));
    // No site code was set in this test, so the row of 4001 must be untouched although 4001 itself
    // was cancelled.
    EXPECT_EQ(text(db(), QStringLiteral("SELECT COALESCE(CancelForm1, 'none') FROM Medicare.tbQualityObjective")),
              QStringLiteral("none"))
        << "WQT only";

    // Found by the search kind, as typed.
    type(w.txtSearch, QStringLiteral("p4003"));
    // The search kind the window starts with goes by name; the setup named this patient P4003, and
    // the small letter typed still finds it.
    EXPECT_EQ(w.grdCancel->row(), rowOf(w, "4003"));
    EXPECT_EQ(w.grdCancel->cellBackColor(rowOf(w, "4003"), 3), QColor(0xF7, 0xD8, 0x9D));
    // This kind goes by member number, which the setup built as M- and the claim number.
    w.cmbSearch->setCurrentIndex(2);
    w.txtSearch->setText(QStringLiteral("M-4002"));
    EXPECT_EQ(w.grdCancel->row(), rowOf(w, "4002"));
}

// A Claim Form 1 cancelled, restored or given another reason at another
// workstation after the list showed it, or after the clerk picked it, is
// neither cancelled nor restored over that change: the command is refused in
// words naming the claim, nothing is written, and the list is read again,
// showing the form as it now stands.
TEST_P(Cancellation, AFormChangedElsewhereSinceTheListIsNeitherCancelledNorRestored)
{
    globals().gSiteCode = QStringLiteral("WQT");
    // Plays another user's cancellation by writing the form directly, as E077. UncancelledBy is
    // left alone, as the expected states below show.
    const auto otherCancels = [&](const char *id, const char *reason) {
        db().execute(QStringLiteral("UPDATE Medicare.tbMedForm1 SET Cancelled = '1', CancelledRemarks = ?, "
                                    "CancelledBy = 'E077' WHERE IDNum = ?"),
                     {QString::fromLatin1(reason), QString::fromLatin1(id)});
    };
    const struct {
        const char *what;
        const char *claim;
        bool pickBeforeChange; // the other save comes after the double click
        std::function<void()> change;
        const char *stands; // the form as the other save left it
    } cases[] = {
        {"cancelled elsewhere before it was picked", "4001", false, [&] { otherCancels("4001", "LOST PAPERS"); },
         "1/LOST PAPERS/E077/"},
        {"cancelled elsewhere while its reason is typed", "4003", true, [&] { otherCancels("4003", "LOST PAPERS"); },
         "1/LOST PAPERS/E077/"},
        {"cancelled again elsewhere for another reason before its restore", "4002", false,
         [&] { otherCancels("4002", "WRONG MEMBER"); }, "1/WRONG MEMBER/E077/"},
        {"restored elsewhere before its restore", "4002", false,
         [&] {
             db().execute(QStringLiteral("UPDATE Medicare.tbMedForm1 SET Cancelled = '0', CancelledRemarks = '', "
                                         "UncancelledBy = 'E077' WHERE IDNum = '4002'"));
         },
         "0//E009/E077"},
    };
    // Each case opens a fresh list, lets the other save come in, and then gives the command that
    // rests on the outdated row: Enter on a typed reason, or the double-click itself.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        frmCancellation &w = open();
        // 4002 is cancelled and would be hidden, so the cancelled rows are shown before a row is
        // picked.
        w.ChkHideShow->setChecked(true);
        w.grdCancel->setRow(rowOf(w, c.claim));
        if (c.pickBeforeChange) {
            w.grdCancel_DblClick();
            // Without a pending row, Enter would not save anything and the rest of the case would
            // prove nothing, so the test stops here.
            ASSERT_EQ(w.pendingRow(), rowOf(w, c.claim));
            type(w.txtRemarks, QStringLiteral("member's pin wrong"));
        }
        c.change();
        // Taken after the other save and before the command, so any difference found afterwards
        // comes from the refused command. The site is WQT, where a cancellation that went through
        // would have changed this row.
        const QString quality = text(db(), QStringLiteral("SELECT COALESCE(CancelForm1, '') || '/' || "
                                                         "COALESCE(Remarks, '') FROM Medicare.tbQualityObjective"));
        expectRefusedAsChangedElsewhere(
            ui_, QStringLiteral("The claim %1 was changed in another window or at another workstation after the list "
                                "was read. The list now shows the claims as they are; nothing was saved.")
                     .arg(QString::fromLatin1(c.claim)));
        // A form picked earlier is refused when its reason is confirmed. One changed before the
        // pick is refused at the double-click, so for 4001 no reason is ever asked for.
        if (c.pickBeforeChange)
            pressEnter(w.txtRemarks);
        else
            w.grdCancel_DblClick();
        ui_.verify();
        EXPECT_EQ(form(c.claim), QString::fromLatin1(c.stands)) << "the other save stands";
        EXPECT_EQ(text(db(), QStringLiteral("SELECT COALESCE(CancelForm1, '') || '/' || COALESCE(Remarks, '') "
                                            "FROM Medicare.tbQualityObjective")),
                  quality)
            << "nothing written";
        EXPECT_EQ(w.pendingRow(), 0);
        EXPECT_TRUE(w.pc1->isHidden());
        // The first character of the expected state is the cancelled mark: "1/LOST PAPERS/E077/"
        // must show as cancelled, "0//E009/E077" as not.
        EXPECT_EQ(w.cancelled(rowOf(w, c.claim)), QByteArray(c.stands).startsWith("1")) << "the list read again";
        w.unload();
        // Puts the three forms back as the setup left them, because 4002 is used by two cases and
        // each case must start from the known states.
        db().execute(QStringLiteral("UPDATE Medicare.tbMedForm1 SET Cancelled = NULL, CancelledRemarks = NULL, "
                                    "CancelledBy = NULL, UncancelledBy = NULL WHERE IDNum = '4001'"));
        db().execute(QStringLiteral("UPDATE Medicare.tbMedForm1 SET Cancelled = '0', CancelledRemarks = '', "
                                    "CancelledBy = NULL, UncancelledBy = NULL WHERE IDNum = '4003'"));
        db().execute(QStringLiteral("UPDATE Medicare.tbMedForm1 SET Cancelled = '1', CancelledRemarks = 'DOUBLE ENTRY', "
                                    "CancelledBy = 'E009', UncancelledBy = NULL WHERE IDNum = '4002'"));
    }

    // Read again, the list's forms are cancelled and restored as they stand.
    frmCancellation &w = open();
    w.ChkHideShow->setChecked(true);
    w.grdCancel->setRow(rowOf(w, "4002"));
    // The same double-click that was refused above goes through once the list matches the table.
    w.grdCancel_DblClick();
    EXPECT_EQ(form("4002"), QStringLiteral("0//E009/E001"));
}

} // namespace

// A TEST_P suite runs only when it is instantiated, so a new fixture needs its own line here.
// Every test runs on both database engines, which is why the SQL in the tests has to be understood
// by both.
CLAIMSDESK_ON_BOTH_ENGINES(BatchDenial);
CLAIMSDESK_ON_BOTH_ENGINES(ReturnedTag);
CLAIMSDESK_ON_BOTH_ENGINES(NearlyElapsed);
CLAIMSDESK_ON_BOTH_ENGINES(Received);
CLAIMSDESK_ON_BOTH_ENGINES(Cancellation);
