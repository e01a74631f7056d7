// The follow-up windows of the reports window and the petty cash voucher:
// the status of claims and its report; the quality objective generated
// across a year end and printed; the payment status lists searched by kind,
// opened from the payment report, ticked and printed; the petty cash
// voucher loaded, saved and printed with the window's values; the prompt of
// one receipt's payment summary.
#include "common/ui/ListPatients.h"
#include "followup/PettyCash.h"
#include "followup/ui/FollowUpReports.h"
#include "followup/ui/PettyCash.h"
#include "platform/ui/DateControls.h"
#include "platform/ui/ListGrid.h"
#include "printing/ReportDialogValues.h"
#include "tests/followup/PaymentWindowFixture.h"
#include "tests/support/NeighbourClaim.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace cd;
using namespace cd::test;

namespace {

// Base fixture for the window tests here. It adds three member types, numbered 1 to 3 in the order
// the type lists show them, so combo index 2 stands for code 3, OWWA. Tests that pick a type by
// index depend on these codes staying in this sequence.
class ReportWindow : public PaymentWindowTest {
protected:
    void SetUp() override
    {
        // The base set-up runs first and the types go in before a test loads its window, so a
        // window that reads them while loading finds them.
        PaymentWindowTest::SetUp();
        db().execute(QStringLiteral("INSERT INTO Medicare.tbmedtype (code, Name) VALUES (1, 'SSS'), (2, 'GSIS'), (3, 'OWWA')"));
    }
};

// Claim 1001 is dated March 8 and claim 1002 April 2, so a March period must list the first and
// leave out the second. The print request has to carry the two dates exactly as the window was
// given them.
TEST_P(ReportWindow, StatusOfClaimsListsThePeriodAndPrintsItAsGiven)
{
    claim(db(), "1001", "REYES", "ANA", march(8));
    claim(db(), "1002", "CRUZ", "JUAN", QDate(2024, 4, 2));
    auto &w = ui::instance<frmStatusofClaims>();
    // The period is set on the instance before loaded<>() runs, because the list is checked
    // straight after loading with no search in between.
    w.StartDate = QStringLiteral("03/01/2024");
    w.EndDate = QStringLiteral("03/31/2024");
    ui::loaded<frmStatusofClaims>();
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Claim Status"));
    EXPECT_EQ(columnOf(*w.grdClaimStatus, 0), QStringList{"1001"});
    EXPECT_EQ(w.grdClaimStatus->textMatrix(0, 1).trimmed(), QStringLiteral("Transmital Date"));
    // Columns count from 0, so index 5 is the sixth column, and width 0 hides it.
    EXPECT_EQ(w.grdClaimStatus->colWidth(5), 0) << "only the first five columns show";
    w.cmdPrint_Click();
    // take() returns the windows requested so far and empties the record, so a later take()
    // reports just what was opened after this one.
    EXPECT_EQ(nav_.take(), QStringList{"frmView(WhatReport=41, StartDate=03/01/2024, EndDate=03/31/2024)"});
    w.unload();

    // A period without claims: an empty list, and the report still prints.
    w.StartDate = QStringLiteral("01/01/2024");
    w.EndDate = QStringLiteral("01/31/2024");
    // The window is fetched again after the unload; the load and the checks below go through this
    // reference.
    auto &empty = ui::instance<frmStatusofClaims>();
    empty.StartDate = QStringLiteral("01/01/2024");
    empty.EndDate = QStringLiteral("01/31/2024");
    ui::loaded<frmStatusofClaims>();
    // An empty list keeps one blank row, so the column reads as a single empty text and not as an
    // empty list. The grid is disabled to match.
    EXPECT_EQ(columnOf(*empty.grdClaimStatus, 0), QStringList{""});
    EXPECT_FALSE(empty.grdClaimStatus->isEnabled());
}

// The span runs from November 2023 to January 2024, so generation has to step over the year end.
// Claim 1001 falls in December and 1002 in January, while 1003 on March 1 lies outside and must
// not reach the table.
TEST_P(ReportWindow, QualityObjectiveIsGeneratedForEveryMonthOfTheSpanAndPrinted)
{
    claim(db(), "1001", "REYES", "ANA", QDate(2023, 12, 4));
    claim(db(), "1002", "CRUZ", "JUAN", QDate(2024, 1, 15));
    claim(db(), "1003", "ABAD", "LITO", QDate(2024, 3, 1));
    auto &w = ui::loaded<frmGenerateQO>();
    // The start date opens on March 25, 2024, the same day the petty cash window shows as its
    // current date.
    EXPECT_EQ(w.dtpStartDate->date(), march(25));
    w.dtpStartDate->setValue(QDate(2023, 11, 1));
    w.dtpEndDate->setValue(QDate(2024, 1, 31));
    w.cmdGenerate_Click();
    QStringList rows;
    db::Recordset rs = db().query(QStringLiteral("SELECT IDNum FROM Medicare.tbmedQO ORDER BY IDNum"));
    for (; !rs.eof(); rs.moveNext())
        rows << rs.text(QStringLiteral("IDNum"));
    EXPECT_EQ(rows, (QStringList{"1001", "1002"}));

    // February 2024 to January 2024 runs backwards. The refusal must come before the table is
    // touched, so the two rows of the first run are still counted afterwards.
    w.dtpStartDate->setValue(QDate(2024, 2, 1));
    w.dtpEndDate->setValue(QDate(2024, 1, 1));
    // Expected messages are registered before the click, since the window shows them while the
    // click is still being handled.
    ui_.expectMessage("The End Month comes before the Start Month: nothing was generated.").withTitle("Message");
    w.cmdGenerate_Click();
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM Medicare.tbmedQO")).toInt(), 2) << "the table stays";
    w.cmdPrint_Click();
    // The print request names the report and no period, so the report depends on what the last
    // successful generation left in the table.
    EXPECT_EQ(nav_.take(), QStringList{"frmView(WhatReport=51)"});
}

// Gives four claims a charge of 1000 and different payments: 1001 is short by 400, 1002 short by
// 200, 1003 is 200 over and 1004 has no payment. Claim 1001 has member type 1 and the others type
// 3, so kind and type can be tested apart.
class PaymentStatus : public ReportWindow {
protected:
    void SetUp() override
    {
        ReportWindow::SetUp();
        const struct {
            const char *id, *type, *paid;
        } claims[] = {{"1001", "1", "600"}, {"1002", "3", "800"}, {"1003", "3", "1200"}, {"1004", "3", ""}};
        for (const auto &c : claims) {
            const QString id = QString::fromLatin1(c.id);
            claim(db(), id, QStringLiteral("P") + id);
            db().execute(QStringLiteral("UPDATE Medicare.tbMedPatient SET MemberType = ? WHERE IDNum = ?"),
                         {QString::fromLatin1(c.type), id});
            chargesTable(db(), id, "1000", "0", "0", "0");
            // An empty amount adds no payment row at all, which differs from a payment of zero.
            // Claim 1004 shares type 3 with 1002, yet the underpaid list must leave it out.
            if (*c.paid)
                payment(db(), id, "OR0150001", 1, c.paid, "0", march(20));
        }
    }
    // Sets the window's inputs before loading it, as loading uses them. With fromReport the
    // choices of the payment report go in too: MedType is a position counted from 0, so "2"
    // selects OWWA, whose code is 3.
    frmMedPaymentByPatient &open(const char *kind, bool fromReport = false)
    {
        auto &w = ui::instance<frmMedPaymentByPatient>();
        w.ReportType = QString::fromLatin1(kind);
        w.FromReport = fromReport;
        if (fromReport) {
            w.StartDate = march(1);
            w.EndDate = march(20);
            w.MedType = QStringLiteral("2");
            w.PatientType = QStringLiteral("1");
            w.ViewAll = false;
        }
        return ui::loaded<frmMedPaymentByPatient>();
    }
};

// Follows the underpaid list through a search by type, a search of all types, ticking, printing
// and a search without result. The steps build on each other: the ticks need the two rows of the
// second search, and the last part shows that those ticks are gone.
TEST_P(PaymentStatus, SearchRunsTheKindsProcedureAndListsTheClerksRows)
{
    frmMedPaymentByPatient &w = open("1");
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Underpaid Claims"));
    EXPECT_EQ(columnOf(*w.grdMedPayment, 1), QStringList{""}) << "empty until Search";
    EXPECT_EQ(w.dpEnd->maximumDate(), march(25));
    w.dpStart->setValue(march(1));
    // Index 2 is OWWA, code 3. Of the underpaid claims 1001 and 1002, just 1002 has that type,
    // with 1000 charged, 800 paid and 200 left in column 5.
    w.cmbType->setCurrentIndex(2);
    w.cmbPatientType->setCurrentIndex(1);
    w.cmdSearch_Click();
    EXPECT_EQ(columnOf(*w.grdMedPayment, 1), QStringList{"1002"});
    EXPECT_EQ(w.grdMedPayment->textMatrix(1, 3), QStringLiteral("1000.00"));
    EXPECT_EQ(w.grdMedPayment->textMatrix(1, 5), QStringLiteral("200.00"));
    EXPECT_EQ(w.grdMedPayment->textMatrix(1, 6), QStringLiteral("03/01/2024"));
    EXPECT_EQ(w.grdMedPayment->textMatrix(1, 7), QStringLiteral("03/05/2024"));
    // View All drops the type filter although the combo still stands on OWWA, so claim 1001 of
    // type 1 joins the list.
    w.chkViewAll->setChecked(true);
    w.cmdSearch_Click();
    EXPECT_EQ(columnOf(*w.grdMedPayment, 1), (QStringList{"1001", "1002"}));

    // Ticks and the reports of the ticked claims, in the list's order.
    for (int row : {2, 1, 2, 2}) {
        // The click handler takes no row, so the current row must be set first. A click toggles
        // the tick: row 2 is clicked three times and ends ticked, row 1 once. Printing must follow
        // row order even though row 2 was ticked first.
        w.grdMedPayment->setRow(row);
        w.grdMedPayment_Click();
    }
    EXPECT_TRUE(w.ticked(1) && w.ticked(2));
    w.cmdPrint_Click();
    EXPECT_EQ(nav_.take(), (QStringList{"frmView(IdNum=1001, WhatReport=55)", "frmView(IdNum=1002, WhatReport=55)"}));

    // A search that finds nothing leaves nothing to tick or print.
    w.dpStart->setValue(march(6));
    w.cmdSearch_Click();
    EXPECT_EQ(columnOf(*w.grdMedPayment, 1), QStringList{""});
    // Row 1 is now the blank row that an empty grid keeps. Clicking it must not tick it, or
    // printing would open a report without a claim.
    w.grdMedPayment->setRow(1);
    w.grdMedPayment_Click();
    w.cmdPrint_Click();
    EXPECT_TRUE(nav_.take().isEmpty());
}

// The procedure is run here first, in place of the payment report, with start, end, type code,
// clerk and patient type. The window then lists the prepared rows without a search: 1003, paid
// 1200 on a charge of 1000.
TEST_P(PaymentStatus, OpenedFromThePaymentReportListsTheRowsPreparedWithItsChoices)
{
    db().call(QStringLiteral("MedicRep_GetPaymentOverPaid"),
              {QStringLiteral("03/01/2024"), QStringLiteral("03/20/2024"), QStringLiteral("3"), QStringLiteral("E001"),
               QStringLiteral("1")});
    frmMedPaymentByPatient &w = open("2", true);
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Overpaid Claims"));
    EXPECT_EQ(columnOf(*w.grdMedPayment, 1), QStringList{"1003"});
    EXPECT_EQ(w.cmbType->currentText(), QStringLiteral("OWWA"));
    EXPECT_EQ(w.dpEnd->date(), march(20));
    // Opened from the report, the latest date allowed is the report's end date, March 20, and not
    // March 25 as when the window is opened by itself.
    EXPECT_EQ(w.dpEnd->maximumDate(), march(20));
    EXPECT_FALSE(w.chkViewAll->isChecked());
}

// ---------------------------------------------------------------------------

class PettyCash : public ReportWindow {
protected:
    // Claim 1001 has a refund of 1500 and a voucher, while 1002 has neither. Loading one after the
    // other shows whether values of the first claim stay behind on the screen.
    void SetUp() override
    {
        ReportWindow::SetUp();
        claim(db(), "1001", "REYES", "ANA", march(8));
        claim(db(), "1002", "CRUZ", "JUAN", march(8));
        db().execute(QStringLiteral("UPDATE Medicare.tbMedPatient SET MemberType = '2', TotalRefunded = ? WHERE IDNum = '1001'"),
                     {amount("1500")});
        db().execute(QStringLiteral("INSERT INTO Medicare.tbMedPettyCash (IDNum, ORNumber, DatePaid, PaymentFor, Entry) "
                                    "VALUES ('1001', 'OR 5521', ?, 'Refund of excess payment', 'Cash on hand')"),
                     {QDateTime(march(20), QTime(0, 0))});
        // Claim 1003 beside them, with a voucher of its own: a save beyond
        // the claim shown picks it.
        claim(db(), "1003", "BAUTISTA", "ROSA", march(8));
        // add() receives the table and the condition that picks out the neighbour's row. Queries
        // passed through apart() leave that row out, so the save test counts 1 voucher while two
        // are stored.
        neighbour_.add(db(), QStringLiteral("Medicare.tbMedPettyCash"), QStringLiteral("IDNum = '1003'"),
                       QStringLiteral("INSERT INTO Medicare.tbMedPettyCash (IDNum, ORNumber, DatePaid, PaymentFor, "
                                      "Entry) VALUES ('1003', 'OR 5519', ?, 'Refund of excess payment', "
                                      "'Cash on hand')"),
                       {QDateTime(march(19), QTime(0, 0))});
    }
    frmPettyCash &open() { return ui::loaded<frmPettyCash>(); }

    NeighbourClaim neighbour_;
};

// Finds claims in three ways: by number with Enter, by number with the button, and by a text that
// is no claim number. The order matters, because the last check expects the claim loaded second to
// remain.
TEST_P(PettyCash, AClaimFoundByItsNumberShowsItsRefundAndVoucher)
{
    frmPettyCash &w = open();
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Petty Cash Voucher"));
    EXPECT_EQ(w.dtDateNow->date(), march(25));
    EXPECT_FALSE(w.cmdSearch->isEnabled());
    type(w.txtSearch, QStringLiteral("1001"));
    EXPECT_TRUE(w.cmdSearch->isEnabled());
    // Enter in the search box runs the search, with no call to the button's handler.
    pressEnter(w.txtSearch);
    // The labels begin with a space while the name box holds the bare text, so the two cannot be
    // compared with one expected string.
    EXPECT_EQ(w.lblPatInfo[0]->text(), QStringLiteral(" REYES, ANA S"));
    EXPECT_EQ(w.txtName->text(), QStringLiteral("REYES, ANA S"));
    EXPECT_EQ(w.lblPatInfo[1]->text(), QStringLiteral(" 03/01/2024-03/05/2024"));
    EXPECT_EQ(w.lblPatInfo[2]->text(), QStringLiteral(" (GSIS) M-1001"));
    EXPECT_EQ(w.txtRefund->text(), QStringLiteral("1500.00"));
    EXPECT_EQ(w.txtOR->text(), QStringLiteral("OR 5521"));
    EXPECT_EQ(w.txtDateofPayment->text(), QStringLiteral("03/20/2024"));
    EXPECT_EQ(w.txtPaymentFor->text(), QStringLiteral("Refund of excess payment"));
    EXPECT_EQ(w.txtEntry->text(), QStringLiteral("Cash on hand"));

    // Another claim: its own voucher, nothing of the first one's.
    w.txtSearch->setText(QStringLiteral("1002"));
    w.cmdSearch_Click();
    // A claim without a refund shows "00.00", and its missing payment date shows the blank date
    // mask with its slashes, not an empty text.
    EXPECT_EQ(w.txtRefund->text(), QStringLiteral("00.00"));
    EXPECT_TRUE(w.txtOR->text().isEmpty());
    EXPECT_TRUE(w.txtEntry->text().isEmpty());
    EXPECT_EQ(w.txtDateofPayment->text(), QStringLiteral("  /  /    "));

    // A text that is no claim opens the patient list with it; cancelled,
    // nothing loads.
    ui_.expectDialog<frmListPatients>([](frmListPatients &d) {
        EXPECT_EQ(d.Search, QStringLiteral("CRUZ"));
        d.cmdCancel_Click();
    });
    w.txtSearch->setText(QStringLiteral("CRUZ"));
    w.cmdSearch_Click();
    EXPECT_EQ(w.IdNum, QStringLiteral("1002"));
}

// Takes the voucher through its refusals before a good save: no claim loaded, a refund that is not
// a number, a date that does not exist. Bad fields are entered one at a time and corrected before
// the next, so a refusal can be traced to its own field.
TEST_P(PettyCash, SaveStoresTheVoucherOfTheClaimShownAndSavePrintHandsTheValuesToTheVoucher)
{
    frmPettyCash &w = open();
    ui_.expectMessage("Find the patient's claim first: there is no voucher to save.").withTitle("Message");
    EXPECT_FALSE(w.cmdSave_Click());
    EXPECT_EQ(db().scalar(neighbour_.apart(QStringLiteral("SELECT COUNT(*) FROM Medicare.tbMedPettyCash"))).toInt(), 1);

    w.txtSearch->setText(QStringLiteral("1001"));
    w.cmdSearch_Click();
    // The spaces at both ends must be gone in the printed and the stored voucher. The date typed
    // after the number stays part of the text: it is stored whole as orNumber and printed as
    // ORandDate.
    w.txtOR->setText(QStringLiteral(" OR 5530 03/22/2024 "));
    w.txtPaymentFor->setText(QStringLiteral("Refund of the insurer's excess"));
    w.txtDateofPayment->setText(QStringLiteral("03/22/2024"));
    w.txtRefund->setText(QStringLiteral("abc"));
    ui_.expectMessage("Refund").withTitle("MESSAGE");
    EXPECT_FALSE(w.cmdSave_Click());
    w.txtRefund->setText(QStringLiteral("1500.50"));
    w.txtDateofPayment->setText(QStringLiteral("02/30/2024"));
    ui_.expectMessage("The date of payment: \"02/30/2024\" is not a date. Type the date as mm/dd/yyyy.");
    EXPECT_FALSE(w.cmdSave_Click());
    w.txtDateofPayment->setText(QStringLiteral("03/22/2024"));
    // The voucher's print date is moved to March 26, away from the payment date of March 22, so
    // that mixing up the two would show in the values.
    w.dtDateNow->setValue(march(26));

    QStringList shown;
    // The voucher's values are read while the request is open, out of the input it carries, and
    // collected in the order compared below.
    nav_.whileOpen = [&shown](const nav::WindowRequest &request) {
        const auto *voucher = printing::ReportDialogValues::from(request.input(printing::ReportDialogValues::inputName()));
        // A fatal assertion inside a lambda leaves just the lambda. If no values arrive, shown
        // stays empty and the comparison after the click fails as well.
        ASSERT_NE(voucher, nullptr);
        shown << voucher->Patient() << voucher->PayFor() << voucher->DateNow() << QString::number(voucher->Amount(), 'f', 2)
              << voucher->Entry() << voucher->ORandDate() << voucher->DatePrint();
    };
    w.cmdSavePrint_Click();
    // The callback holds a reference to the local list shown, while nav_ belongs to the fixture
    // and outlives the test body. Clearing it keeps a later window from writing to a list that is
    // gone.
    nav_.whileOpen = {};
    EXPECT_EQ(nav_.take().size(), 1);
    EXPECT_EQ(shown, (QStringList{"REYES, ANA S", "Refund of the insurer's excess", "03/22/2024", "1500.50", "Cash on hand",
                                  "OR 5530 03/22/2024", "03/26/2024"}));
    // Reads the voucher back from the database, which proves that Save and Print also stored it.
    // The ASSERT guards the dereferences that follow.
    const auto saved = followup::pettycash::savedVoucher(db(), QStringLiteral("1001"));
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->orNumber, QStringLiteral("OR 5530 03/22/2024"));
    EXPECT_EQ(saved->datePaid, march(22));
    EXPECT_EQ(saved->paymentFor, QStringLiteral("Refund of the insurer's excess"));
}

// The OK button follows the trimmed text: blanks alone keep it disabled, and clearing the box
// disables it again. A successful OK opens the summary and closes the prompt.
TEST_P(ReportWindow, TheReceiptPromptOpensTheSummaryOfTheNumberTyped)
{
    auto &w = ui::instance<frmOREntry>();
    w.ReportType = 1;
    ui::loaded<frmOREntry>();
    EXPECT_EQ(w.windowTitle(), QStringLiteral("OR Number"));
    EXPECT_FALSE(w.cmdOptions[0]->isEnabled());
    w.txtORNumber->setText(QStringLiteral("   "));
    EXPECT_FALSE(w.cmdOptions[0]->isEnabled());
    w.txtORNumber->setText(QStringLiteral("  OR0150001 "));
    EXPECT_TRUE(w.cmdOptions[0]->isEnabled());
    // Emptied again: nothing to print.
    w.txtORNumber->clear();
    EXPECT_FALSE(w.cmdOptions[0]->isEnabled());
    w.txtORNumber->setText(QStringLiteral("  OR0150001 "));
    w.cmdOK_Click();
    EXPECT_EQ(nav_.take(), QStringList{"frmView2(WhatReport=15, ORNumber=OR0150001)"});
    EXPECT_FALSE(w.isLoaded());
    // Typed bare: the receipt as the cashier keeps it.
    ui::loaded<frmOREntry>();
    // The number is trimmed and gets the prefix "OR" when it lacks one, so " 0150001" and "
    // OR0150001 " lead to the same request.
    w.txtORNumber->setText(QStringLiteral(" 0150001"));
    w.cmdOK_Click();
    EXPECT_EQ(nav_.take(), QStringList{"frmView2(WhatReport=15, ORNumber=OR0150001)"});

    auto &other = ui::instance<frmOREntry>();
    // With report type 2, OK opens nothing and leaves the prompt loaded, even for a number that
    // type 1 accepts.
    other.ReportType = 2;
    ui::loaded<frmOREntry>();
    other.txtORNumber->setText(QStringLiteral("OR0150001"));
    other.cmdOK_Click();
    EXPECT_TRUE(nav_.take().isEmpty());
    EXPECT_TRUE(other.isLoaded());
}

} // namespace

// TEST_P bodies run only for an instantiated suite, and instantiating a base fixture does not
// cover those derived from it. A new fixture here therefore needs a line of its own.
CLAIMSDESK_ON_BOTH_ENGINES(ReportWindow);
CLAIMSDESK_ON_BOTH_ENGINES(PaymentStatus);
CLAIMSDESK_ON_BOTH_ENGINES(PettyCash);
