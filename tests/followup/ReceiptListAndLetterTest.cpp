// The receipt and voucher list (its opening by report, the site's options,
// reloads by type, search, "All" and period, an empty list, the details by
// mode, Generate's requests) and the underpayment letter (status, formats
// chosen or typed, a format saved over or not found, the letter saved with
// its quotes and printed, and a save that fails printing nothing).
#include "followup/UnderpaymentLetter.h"
#include "followup/ui/ORList.h"
#include "followup/ui/Reason.h"
#include "platform/db/DbError.h"
#include "platform/ui/DateControls.h"
#include "platform/ui/ListGrid.h"
#include "tests/followup/PaymentWindowFixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTextEdit>

using namespace cd;
using namespace cd::test;

namespace {

// Sets up two receipts over two member types. OR0150001 pays claim 1001 of type 1 and claim 1002
// of type 2, while OR0150002 pays only claim 1003 of type 1. A test can therefore tell a filter on
// the receipt from a filter on the type by which claim number is left in the details.
class ReceiptList : public PaymentWindowTest {
protected:
    void SetUp() override
    {
        PaymentWindowTest::SetUp();
        db().execute(QStringLiteral("INSERT INTO Medicare.tbmedtype (code, Name) VALUES (1, 'SSS'), (2, 'GSIS')"));
        // The tests pass 29 or 30 to open() as the description, and the window finds its row here
        // by ReportID. Name feeds the window title and the frame's title, Description the text
        // box.
        db().execute(QStringLiteral("INSERT INTO Medicare.tbReportsDescription (ReportID, Name, Description) VALUES "
                                    "(29, 'Payment Register', 'Payments under a receipt - in-patients and out-patients'), "
                                    "(30, 'Schedule Of Underpayment Per OR', 'Underpaid claims of a receipt')"));
        // The two receipts lie a week apart, on the 4th and the 11th, so the order of the list and
        // the period filter can both be checked. Vouchers pair with receipts one to one, which
        // lets the voucher list be checked against the same rows.
        const struct {
            const char *id, *type, *receipt, *voucher;
            QDate day;
        } paid[] = {
            {"1001", "1", "OR0150001", "2024-03-00007", march(4)},
            {"1002", "2", "OR0150001", "2024-03-00007", march(4)},
            {"1003", "1", "OR0150002", "2024-03-00014", march(11)},
        };
        for (const auto &p : paid) {
            claim(db(), QString::fromLatin1(p.id), QStringLiteral("P") + QString::fromLatin1(p.id));
            db().execute(QStringLiteral("UPDATE Medicare.tbMedPatient SET MemberType = ? WHERE IDNum = ?"),
                         {QString::fromLatin1(p.type), QString::fromLatin1(p.id)});
            payment(db(), QString::fromLatin1(p.id), QString::fromLatin1(p.receipt), 1, "500", "10", p.day,
                    QString::fromLatin1(p.voucher));
        }
    }
    // Both fields are set on the instance before ui::loaded runs, because the title and the lists
    // are already settled by the time the load returns. Site code and other globals must likewise
    // be set before calling this.
    frmORList &open(int reportType, int description)
    {
        auto &w = ui::instance<frmORList>();
        w.ReportType = reportType;
        w.DescriptionType = description;
        return ui::loaded<frmORList>();
    }
};

TEST_P(ReceiptList, OpensForItsReportWithTheFirstTypesReceiptsAndTheClaimsOfTheFirst)
{
    // With this flag on, the title and the description frame come from the report's row. The
    // second half of the test turns it off and gets the fixed title and a hidden frame, even
    // though report 30 has a row too.
    globals().isAllowShowReportDescription = true;
    frmORList &w = open(2, 29);
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Payment Register"));
    EXPECT_EQ(w.frmDescription->title(), QStringLiteral("Payment Register"));
    EXPECT_EQ(w.txtDescription->toPlainText(), QStringLiteral("Payments under a receipt - in-patients and out-patients"));
    EXPECT_FALSE(w.frmDescription->isHidden());
    EXPECT_EQ(w.cmbType->currentText(), QStringLiteral("SSS"));
    // The later receipt comes first, so OR0150002 of the 11th leads and the details open on its
    // one claim, 1003. Reversing the order would also change which claim is shown at opening.
    EXPECT_EQ(columnOf(*w.flexMSHORList, 0), (QStringList{"OR0150002", "OR0150001"}));
    EXPECT_EQ(columnOf(*w.flexMSHORDetails, 0), QStringList{"1003"});
    EXPECT_TRUE(w.cmdGenerate->isEnabled());
    // The site's options: "APV" and "Date" only.
    EXPECT_TRUE(w.OptByOR->isChecked());
    // isHidden() tells whether the widget itself was hidden, whatever the state of its parent, so
    // these checks do not depend on the window being on screen. The option stays checked while
    // hidden: receipts are the mode in force even where the user cannot pick it.
    EXPECT_TRUE(w.OptByOR->isHidden());
    EXPECT_FALSE(w.optByAPV->isHidden());
    EXPECT_TRUE(w.OptByDate->isHidden());
    EXPECT_TRUE(w.chkAll->isHidden());
    EXPECT_TRUE(w.dpStart->isHidden());
    // Unloaded before the flag changes, so that the next open() goes through a load with the new
    // settings and does not meet the state left by this one.
    w.unload();

    globals().isAllowShowReportDescription = false;
    frmORList &schedule = open(3, 30);
    EXPECT_EQ(schedule.windowTitle(), QStringLiteral("O.R. Information"));
    EXPECT_TRUE(schedule.frmDescription->isHidden());
}

TEST_P(ReceiptList, EachSitesOptions)
{
    globals().gSiteCode = QStringLiteral("YIR");
    frmORList &yir = open(2, 29);
    EXPECT_FALSE(yir.OptByOR->isHidden());
    EXPECT_FALSE(yir.OptByDate->isHidden());
    // Back to receipts with "Date" ticked: the period that filters stays on screen.
    yir.optByAPV->setChecked(true);
    yir.chkDate->setChecked(true);
    yir.OptByOR->setChecked(true);
    EXPECT_FALSE(yir.dpStart->isHidden());
    EXPECT_FALSE(yir.dpEnd->isHidden());
    yir.chkDate->setChecked(false);
    // The detour through vouchers is needed: setting a radio button that is already checked emits
    // no signal, so OptByOR has to be left and chosen again before the window reconsiders its
    // pickers.
    yir.optByAPV->setChecked(true);
    yir.OptByOR->setChecked(true);
    EXPECT_TRUE(yir.dpStart->isHidden()) << "without a period, receipts at this site show no pickers";
    yir.unload();
    globals().gSiteCode = QStringLiteral("HOVEK");
    frmORList &hovek = open(2, 29);
    // The list's type is spelled out because the pointers are to different widget classes, and a
    // braced list of mixed types would not be deduced.
    for (QWidget *shown : std::initializer_list<QWidget *>{hovek.OptByOR, hovek.optByAPV, hovek.chkAll, hovek.lblFrom,
                                                             hovek.lblTo, hovek.dpStart, hovek.dpEnd})
        EXPECT_FALSE(shown->isHidden()) << shown->objectName().toStdString();
    // Shown is not the same as usable here: the pickers stay disabled until "Date" is ticked, and
    // 1 January 1990 is the day they hold while no period is set.
    EXPECT_FALSE(hovek.dpStart->isEnabled());
    EXPECT_EQ(hovek.dpEnd->date(), QDate(1990, 1, 1));
}

TEST_P(ReceiptList, ReloadsByTypedSearchTypeAllAndPeriodAndAnEmptyListLeavesNothingToAct)
{
    frmORList &w = open(2, 29);
    // Typed in lower case, sent in capitals, at each key.
    type(w.txtSearch, QStringLiteral("or0150001"));
    EXPECT_EQ(w.txtSearch->text(), QStringLiteral("OR0150001"));
    EXPECT_EQ(columnOf(*w.flexMSHORList, 0), QStringList{"OR0150001"});
    // The type is still SSS, so of the two claims under OR0150001 only 1001 is listed; 1002
    // belongs to GSIS.
    EXPECT_EQ(columnOf(*w.flexMSHORDetails, 0), QStringList{"1001"});

    // A search that finds nothing: the list's empty header, no details, no report.
    type(w.txtSearch, QStringLiteral("9"));
    // An empty list still has two rows, the header and one blank row. The row count alone
    // therefore does not show whether there is a receipt to act on, and the details likewise give
    // one empty cell, not an empty column.
    EXPECT_EQ(w.flexMSHORList->rows(), 2);
    EXPECT_EQ(w.flexMSHORList->textMatrix(0, 1).trimmed(), QStringLiteral("Date"));
    EXPECT_EQ(columnOf(*w.flexMSHORDetails, 0), QStringList{""});
    EXPECT_FALSE(w.cmdGenerate->isEnabled());
    // The handler is called directly, since a disabled button would not pass a click on. This
    // checks that the handler itself opens nothing when there is no receipt, apart from the
    // button's state.
    w.cmdGenerate_Click();
    EXPECT_TRUE(nav_.take().isEmpty());

    // A type chosen sends that type, with the search shown.
    w.txtSearch->setText(QStringLiteral("OR015"));
    // "OR015" begins both receipt numbers, so it is the type that narrows the list: GSIS has only
    // claim 1002, paid under OR0150001.
    w.cmbType->setCurrentIndex(1);
    EXPECT_EQ(columnOf(*w.flexMSHORList, 0), QStringList{"OR0150001"});
    EXPECT_EQ(columnOf(*w.flexMSHORDetails, 0), QStringList{"1002"});
    // "All": every type's claims of the receipt.
    w.chkAll->setChecked(true);
    EXPECT_FALSE(w.cmbType->isEnabled());
    EXPECT_EQ(columnOf(*w.flexMSHORList, 0), (QStringList{"OR0150002", "OR0150001"}));
    w.chkAll->setChecked(false);

    // The period filters while "Date" is ticked, either end's change reloading.
    w.txtSearch->clear();
    // With the search empty and SSS chosen again, both receipts qualify, so whatever drops out
    // below is due to the period alone.
    w.cmbType->setCurrentIndex(0);
    EXPECT_TRUE(w.dpStart->isHidden()) << "OR mode at this site starts without the pickers";
    w.chkDate->setChecked(true);
    EXPECT_TRUE(w.dpStart->isEnabled());
    EXPECT_FALSE(w.dpStart->isHidden()) << "the period that filters is on screen";
    EXPECT_FALSE(w.dpEnd->isHidden());
    // Traced with receipts of the 4th and the 11th: 5 to 20 March keeps only the 11th, moving the
    // start to the 1st brings the 4th back, and moving the end to the 10th drops the 11th. Each
    // step changes one end, so each picker's own reload is seen.
    w.dpStart->setValue(march(5));
    w.dpEnd->setValue(march(20));
    EXPECT_EQ(columnOf(*w.flexMSHORList, 0), QStringList{"OR0150002"}) << "the receipt of the 4th is out";
    w.dpStart->setValue(march(1));
    EXPECT_EQ(columnOf(*w.flexMSHORList, 0), (QStringList{"OR0150002", "OR0150001"}));
    w.dpEnd->setValue(march(10));
    EXPECT_EQ(columnOf(*w.flexMSHORList, 0), QStringList{"OR0150001"});
    // Untickied: the pickers back to their first day and no period.
    w.chkDate->setChecked(false);
    EXPECT_EQ(w.dpStart->date(), QDate(1990, 1, 1));
    EXPECT_FALSE(w.dpEnd->isEnabled());
    EXPECT_EQ(columnOf(*w.flexMSHORList, 0), (QStringList{"OR0150002", "OR0150001"}));
}

TEST_P(ReceiptList, VouchersAndTheDetailsOfTheRowEnteredAndWhatGenerateOpens)
{
    frmORList &w = open(3, 30);
    // Row 0 is the header and the latest receipt is row 1, so row 2 is OR0150001. The handler
    // works from the current row, which is why the row is set before the handler is called.
    w.flexMSHORList->setRow(2);
    w.flexMSHORList_EnterCell();
    EXPECT_EQ(w.fraOrDetails->title(), QStringLiteral("O.R. # OR0150001 Details"));
    EXPECT_EQ(columnOf(*w.flexMSHORDetails, 0), QStringList{"1001"});
    w.cmdGenerate_Click();
    // The request carries the receipt under ORNumber with PaymentByAPV=false; in voucher mode
    // below, the number goes under APVNumber with the flag true. Agency and MedicType come from
    // the type chosen in the list, here SSS with code 1.
    EXPECT_EQ(nav_.take(), QStringList{"frmView(WhatReport=24, ReportType=3, ORNumber=OR0150001, Agency=SSS, "
                                       "MedicType=1, PaymentByAPV=false)"});

    w.optByAPV->setChecked(true);
    EXPECT_EQ(w.Frame1->title(), QStringLiteral("APV List"));
    EXPECT_FALSE(w.dpStart->isHidden());
    EXPECT_EQ(columnOf(*w.flexMSHORList, 0), (QStringList{"2024-03-00014", "2024-03-00007"}));
    // Changing the mode has refilled the list, so the row must be chosen again. Row 2 is now the
    // older voucher, the one that paid claims 1001 and 1002.
    w.flexMSHORList->setRow(2);
    w.flexMSHORList_EnterCell();
    EXPECT_EQ(w.fraOrDetails->title(), QStringLiteral("APV # 2024-03-00007 Details"));
    w.cmdGenerate_Click();
    EXPECT_EQ(nav_.take(), QStringList{"frmView(WhatReport=24, ReportType=3, APVNumber=2024-03-00007, Agency=SSS, "
                                       "MedicType=1, PaymentByAPV=true)"});
    w.unload();

    globals().gSiteCode = QStringLiteral("ZORB");
    // The cashier's record ends in "N" while the payment row holds OR0150002 without it. The total
    // of 1520 in the request shows that the two are matched despite that; claim 1003's payment
    // under this receipt is only 500.
    cashierReceipt(db(), "OR0150002N", "1520", QDateTime(march(11), QTime(9, 0)));
    frmORList &zorb = open(2, 29);
    zorb.cmdGenerate_Click();
    EXPECT_EQ(nav_.take(), QStringList{"frmView3(WhatReport=16, TotalORAmount=1520, StartDate=03/11/2024, "
                                       "ORNumber=OR0150002, MemberType=1)"});
}

// ---------------------------------------------------------------------------

class Reason : public PaymentWindowTest {
protected:
    void SetUp() override
    {
        PaymentWindowTest::SetUp();
        claim(db(), "1001", "REYES", "ANA", march(8));
        // The claim's amounts add up to 600 + 300 + 100 = 1000. The payment below counts as 588
        // net plus 12 withheld, which is 600, so the claim starts out 400 short.
        computation(db(), "1001", "600", "300", "100", "0");
        payment(db(), "1001", "OR0150001", 1, "588", "12", march(20));
        db().execute(QStringLiteral("INSERT INTO Medicare.tbMedDefaultDocument (code, Description, Document) VALUES "
                                    "('1', 'Case rate', '<p>Paid at the case rate.</p>'), "
                                    "('2', 'Not compensable', '<p>Items not compensable.</p>')"));
        // Claim 1002 beside it, with its letter: a save beyond 1001 picks it.
        claim(db(), "1002", "CRUZ", "JUAN", march(8));
        db().execute(QStringLiteral("INSERT INTO Medicare.tbMedLetterOfUnderpaid (Idnum, Document) VALUES "
                                    "('1002', '<p>The letter of another claim.</p>')"));
    }
    // The claim number is set before the load, which reads the claim's amounts and any saved
    // letter by it. Tests that need a saved letter insert it before calling this.
    frmReason &open(const char *idNum = "1001")
    {
        auto &w = ui::instance<frmReason>();
        w.IdNum = QString::fromLatin1(idNum);
        return ui::loaded<frmReason>();
    }
};

TEST_P(Reason, ShowsTheClaimsAmountsAndStatusAndPrintsOnlyWhatMayBePrinted)
{
    struct Case {
        const char *what;
        const char *extra; // a further payment, net
        const char *claim, *paid, *balance, *caption;
        // A pointer to member, so the table can name the radio button expected to be checked
        // before any window exists; it is applied to the loaded window as w.*c.status.
        QRadioButton *frmReason::*status;
        bool print;
    };
    const Case cases[] = {
        {"under paid", nullptr, " 1000.00", " 600.00", " 400.00", "Balance", &frmReason::optUnder, true},
        {"fully paid", "400", " 1000.00", " 1000.00", " 0.00 ", "Balance", &frmReason::optFull, false},
        {"over paid", "650.5", " 1000.00", " 1250.50", " 250.50", "Refund", &frmReason::optOver, true},
    };
    // Order 1 is the payment made in SetUp, so further payments begin above it. The counter also
    // ends the receipt number and moves on in each case: the second case pays under OR0150003 and
    // the third under OR0150004.
    int order = 2;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        if (c.extra)
            payment(db(), "1001", QStringLiteral("OR015000") + QString::number(order), order, c.extra, "0", march(21));
        ++order;
        frmReason &w = open();
        EXPECT_EQ(w.windowTitle(), QStringLiteral("@@@@ REASON FOR UNDERPAYMENT @@@@"));
        EXPECT_EQ(w.lblPatInfo[0]->text(), QStringLiteral(" REYES, ANA S"));
        EXPECT_EQ(w.lblPatInfo[2]->text(), QStringLiteral(" 03/01/2024-03/05/2024"));
        EXPECT_EQ(w.lblDetails[0]->text(), QString::fromLatin1(c.claim));
        EXPECT_EQ(w.lblDetails[1]->text(), QString::fromLatin1(c.paid));
        EXPECT_EQ(w.lblDetails[2]->text(), QString::fromLatin1(c.balance));
        EXPECT_EQ(w.lblBalanceCaption->text(), QString::fromLatin1(c.caption));
        EXPECT_TRUE((w.*c.status)->isChecked());
        // Printing depends on there being a difference: it is allowed with 400 still due or 250.50
        // paid in excess (600 + 650.50 against 1000), and refused when 600 + 400 settles the claim
        // exactly.
        EXPECT_EQ(w.cmdNew->isEnabled(), c.print);
        w.unload();
        // Removes only the payment this case added, so the next one starts again from 600 paid.
        // Without this the third case would count the second's 400 as well.
        if (c.extra)
            db().execute(QStringLiteral("DELETE FROM Medicare.tbMedPayment WHERE PaymentOrder > 1"));
    }
    // A claim not on file: nothing shown and nothing to print.
    frmReason &unknown = open("9999");
    EXPECT_TRUE(unknown.lblDetails[0]->text().isEmpty());
    EXPECT_FALSE(unknown.cmdNew->isEnabled());
    unknown.cmdNew_Click();
    EXPECT_TRUE(nav_.take().isEmpty());
}

TEST_P(Reason, TheSavedLetterShowsAndAFormatChosenOrTypedReplacesIt)
{
    db().execute(QStringLiteral("INSERT INTO Medicare.tbMedLetterOfUnderpaid (Idnum, Document) VALUES "
                                "('1001', '<p>The letter written before.</p>')"));
    frmReason &w = open();
    EXPECT_EQ(w.cboFormat->count(), 2);
    EXPECT_EQ(w.cboFormat->itemText(1), QStringLiteral("2 - Not compensable"));
    // No format is selected at opening. Choosing one replaces the text, so a preselected format
    // would overwrite the saved letter before the user had seen it.
    EXPECT_TRUE(w.cboFormat->currentText().isEmpty());
    EXPECT_EQ(w.magText->toPlainText(), QStringLiteral("The letter written before."));
    w.cboFormat->setCurrentIndex(0);
    EXPECT_EQ(w.magText->toPlainText(), QStringLiteral("Paid at the case rate."));
    // Typed: the code whole names the format.
    w.cboFormat->setEditText(QStringLiteral("2"));
    EXPECT_EQ(w.magText->toPlainText(), QStringLiteral("Items not compensable."));
    w.cboFormat->setEditText(QStringLiteral("1 and more"));
    EXPECT_EQ(w.magText->toPlainText(), QStringLiteral("Items not compensable.")) << "no format \"1 and more\"";
    w.cboFormat->setEditText(QStringLiteral("7"));
    EXPECT_EQ(w.magText->toPlainText(), QStringLiteral("Items not compensable.")) << "no format 7: the letter stays";
}

// A format is named by its code whole, as written, padded with a blank, or
// stored twice (one of them padded): "12 - ..." shows and saves format 12,
// never format 1; a padded code is its format; a code stored twice names no
// one format, so nothing shows and nothing is saved over either.
TEST_P(Reason, AFormatIsReadAndSavedByItsWholeCode)
{
    db().execute(QStringLiteral("DELETE FROM Medicare.tbMedDefaultDocument"));
    db().execute(QStringLiteral("INSERT INTO Medicare.tbMedDefaultDocument (code, Description, Document) VALUES "
                                "('1', 'Case rate', '<p>Paid at the case rate.</p>'), "
                                "('12', 'Benefit used up', '<p>The benefit was used up.</p>'), "
                                "('3 ', 'Not covered', '<p>Not covered.</p>'), "
                                "('4', 'Late filing', '<p>Filed late.</p>'), "
                                "('4 ', 'Late filing', '<p>Filed late, the other copy.</p>')"));
    // Reads the stored row straight from the table, past the window and its own matching of codes,
    // so that a write to the wrong row cannot go unnoticed.
    const auto document = [this](const char *code) {
        return db().scalar(QStringLiteral("SELECT Document FROM Medicare.tbMedDefaultDocument WHERE code = ?"),
                           {QString::fromLatin1(code)})
            .toString();
    };
    const struct {
        const char *item;
        const char *shown;   // what the letter shows once the format is chosen
        const char *stored;  // the row Save New Format writes, none where it refuses
        const char *message;
    } cases[] = {
        {"12 - Benefit used up", "The benefit was used up.", "12", "Data successfuly saved."},
        {"1 - Case rate", "Paid at the case rate.", "1", "Data successfuly saved."},
        {"3  - Not covered", "Not covered.", "3 ", "Data successfuly saved."},
        {"4 - Late filing", "", nullptr, "The format code \"4\" is stored more than once: nothing was saved."},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.item);
        frmReason &w = open();
        // Cleared so that the text checked next can only come from the format chosen. For the code
        // stored twice, this is also what leaves the letter empty.
        w.magText->clear();
        w.cboFormat->setCurrentIndex(w.cboFormat->findText(QString::fromLatin1(c.item)));
        // If the item were not found, findText would give -1 and the box would be left without a
        // selection. Stopping here keeps the later checks from failing for a misleading reason.
        ASSERT_EQ(w.cboFormat->currentText(), QString::fromLatin1(c.item));
        EXPECT_EQ(w.magText->toPlainText(), QString::fromLatin1(c.shown));
        // Taken anew in each case, because the cases before have already written over their own
        // formats. The comparison is with the table just before this save, not with the rows first
        // inserted.
        const QStringList before = {document("1"), document("12"), document("3 "), document("4"), document("4 ")};
        const QString typed = QStringLiteral("Written for ") + QString::fromLatin1(c.item);
        w.magText->setPlainText(typed);
        // The expected message is registered before the click, as it appears while the handler is
        // still running; verify() afterwards confirms that it was shown.
        ui_.expectMessage(QString::fromLatin1(c.message)).withTitle("Message");
        w.cmdNewFormat_Click();
        ui_.verify();
        const char *codes[] = {"1", "12", "3 ", "4", "4 "};
        for (int i = 0; i < 5; ++i) {
            // The codes are compared with their blanks, so "3 " must be the row written for the
            // third case. For code 4 nothing is stored, which makes this false for all five rows,
            // and each must equal its earlier copy.
            const bool written = c.stored && QLatin1String(c.stored) == QLatin1String(codes[i]);
            EXPECT_EQ(document(codes[i]).contains(typed), written) << codes[i];
            if (!written) {
                EXPECT_EQ(document(codes[i]), before[i]) << codes[i];
            }
        }
        w.unload();
    }
}

TEST_P(Reason, SaveNewFormatWritesOverTheFormatOfItsCodeOrSaysThereIsNone)
{
    frmReason &w = open();
    w.cboFormat->setCurrentIndex(1);
    w.magText->setPlainText(QStringLiteral("Items the insurer's rules do not cover."));
    ui_.expectMessage("Data successfuly saved.").withTitle("Message");
    w.cmdNewFormat_Click();
    const auto saved = followup::letter::formatDocument(db(), QStringLiteral("2"));
    ASSERT_TRUE(saved);
    // An apostrophe may be kept as it is or as an entity in the HTML, and both give the same
    // letter, so either is accepted.
    EXPECT_TRUE(saved->contains(QStringLiteral("Items the insurer&apos;s rules")) ||
                saved->contains(QStringLiteral("Items the insurer's rules")));

    // Here the code is what stands before the dash, "9". No row has it, and the count below shows
    // that the save adds no format: it only writes over existing ones.
    w.cboFormat->setEditText(QStringLiteral("9 - a new one"));
    ui_.expectMessage("No format has the code \"9\": nothing was saved.").withTitle("Message");
    w.cmdNewFormat_Click();
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM Medicare.tbMedDefaultDocument")).toInt(), 2);
}

TEST_P(Reason, PrintAndSaveKeepsTheLetterAsWrittenAndPrintsItOnlyOnceSaved)
{
    frmReason &w = open();
    w.magText->setHtml(QStringLiteral("<p>Dear Ms. Reyes:</p><p>The insurer's payment was <b>\"short\"</b>.</p>"));
    // The text is read back from the editor because Qt rewrites the HTML it is given. The saved
    // letter has to match this form, not the string passed to setHtml.
    const QString written = w.magText->toHtml();
    w.cmdNew_Click();
    EXPECT_EQ(nav_.take(), QStringList{"frmView(WhatReport=23, IdNum=1001)"});
    EXPECT_EQ(followup::letter::savedLetter(db(), QStringLiteral("1001")), written);
    w.unload();
    frmReason &again = open();
    EXPECT_EQ(again.magText->toPlainText(), QStringLiteral("Dear Ms. Reyes:\nThe insurer's payment was \"short\"."));

    again.magText->setPlainText(QStringLiteral("Another letter."));
    // The hook sees each statement and throws only on the insert of a letter, so the save fails at
    // that point while other statements go through.
    globals().db().setTrace([](const QString &sql, const db::Params &) {
        if (sql.contains(QLatin1String("INSERT INTO Medicare.tbMedLetterOfUnderpaid")))
            throw db::DbError(QStringLiteral("The server refused the statement."));
    });
    ui_.expectMessage("The server refused the statement.").withTitle("Message");
    again.cmdNew_Click();
    // Removed before the checks, so that it does not act on statements that follow, in this test
    // or later.
    globals().db().setTrace({});
    EXPECT_TRUE(nav_.take().isEmpty());
    EXPECT_EQ(followup::letter::savedLetter(db(), QStringLiteral("1001")), written) << "the letter before stays whole";
    // The window stays open after a failed save, which leaves the user's unsaved text on screen.
    EXPECT_TRUE(again.isLoaded());
}

} // namespace

// Parameterised tests run only where their suite is instantiated. A new fixture using TEST_P in
// this document needs a line of its own like these.
CLAIMSDESK_ON_BOTH_ENGINES(ReceiptList);
CLAIMSDESK_ON_BOTH_ENGINES(Reason);
