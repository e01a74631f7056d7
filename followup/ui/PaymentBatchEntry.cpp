/*
 * Enters the insurer's payments of many claims under one official receipt. The clerk first has a
 * receipt number accepted, which opens the patient frame and lists what is already paid under it;
 * then a claim is looked up, its split and payment are typed or proposed, and the save reloads the
 * list for the next claim. Double-clicking a listed payment takes it out of the list and puts the
 * window in update mode until it is saved, deleted or left. The list, the receipt's remainder and
 * the update fields depend on each other, so they are refreshed together and in a fixed order.
 */
#include "followup/ui/PaymentBatchEntry.h"

#include "common/ActivityLog.h"
#include "common/AmountLookups.h"
#include "common/BillingLookups.h"
#include "common/Globals.h"
#include "common/Navigator.h"
#include "common/Sites.h"
#include "common/ui/ApprovalDialog.h"
#include "common/ui/ListPatients.h"
#include "common/ui/PasswordDialogs.h"
#include "followup/PaymentData.h"
#include "followup/PaymentSave.h"
#include "followup/ui/FollowUpUi.h"
#include "platform/fmt/Format.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DateControls.h"
#include "platform/ui/Events.h"
#include "platform/ui/GridFormat.h"
#include "platform/ui/ListGrid.h"
#include "platform/ui/Ui.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace cd {

namespace {

using followup::reportingFailure;
using num::Currency;

// Columns are parted by "|" and counted from 0, the blank fixed one. So Adm # is 1, Date Paid 4,
// Amount 5 and Order 8.
const QString kListFormat = QStringLiteral(
    "    |<Adm #      |<Patient Name                         |<Confinement                    |<Date Paid        "
    "|Amount              |Claim                 |Status               |Order");
// These positions follow kListFormat and the columns of the bound rows; a column inserted before
// one of them shifts it.
constexpr int kClaimColumn = 1;
constexpr int kAmountColumn = 5;
constexpr int kOrderColumn = 8;

// What View Doctor asks for first.
const QString kAcceptReceiptFirst =
    QStringLiteral("Enter the OR Number and click Ok first; then look up the patient by Adm. # and click View Doctor.");
// Shown once a receipt is accepted but the Adm. # box is empty; the text above it is for the
// earlier state, with no receipt accepted.
const QString kLookUpClaimFirst =
    QStringLiteral("Look up the patient first: type the Adm. # and press Enter, or double-click the patient's payment "
                   "in the list; then click View Doctor.");

bool siteIs(const char *code)
{
    return globals().gSiteCode == QLatin1String(code);
}

// Changes the key in place: the key press handlers receive it by reference, so the changed value
// is what the box goes on with.
void capitals(int &key)
{
    key = fmt::capital(key);
}

// The order of the payment a row of the receipt's list shows, as stored:
// none where its cell is empty, 0 included.
PaymentOrder listedOrder(const ui::ListGrid *list, int row)
{
    return paymentOrderOf(list->textMatrix(row, kOrderColumn));
}

// Why a listed payment whose claim's record does not read is not opened
// for an update: the window shows and saves a payment with its claim.
QString claimNotRead(const QString &claim, const QString &receipt)
{
    return QStringLiteral("The record of claim %1 cannot be read, so its payment under receipt %2 cannot be updated "
                          "here. Nothing was opened.")
        .arg(claim, receipt);
}

} // namespace

// Builds the window and connects its events; data is first touched in formLoad and the handlers.
// The patient frame starts disabled, and cmdOK_Click enables it.
frmPaymentBatchEntry::frmPaymentBatchEntry()
{
    setObjectName(QStringLiteral("frmPaymentBatchEntry"));
    setWindowTitle(QStringLiteral("Medicare Payment Entry"));
    auto *layout = new QVBoxLayout(this);

    auto *receiptLine = new QHBoxLayout;
    // A caption's "&" is the shortcut to the box beside it.
    auto *lblORNumber = ui::make<QLabel>(this, QStringLiteral("lblORNumber"), QStringLiteral("&OR Number"));
    receiptLine->addWidget(lblORNumber);
    txtPayment = ui::make<QLineEdit>(this, QStringLiteral("txtPayment"));
    txtPayment->setMaxLength(15);
    lblORNumber->setBuddy(txtPayment);
    receiptLine->addWidget(txtPayment);
    auto *lblDate = ui::make<QLabel>(this, QStringLiteral("lblDate"), QStringLiteral("&Date"));
    receiptLine->addWidget(lblDate);
    dtPayment = ui::make<ui::DatePicker>(this, QStringLiteral("dtPayment"));
    dtPayment->limitToClaimDays();
    lblDate->setBuddy(dtPayment);
    receiptLine->addWidget(dtPayment);
    cmdOK = ui::make<QPushButton>(this, QStringLiteral("cmdOK"), QStringLiteral("&Ok"));
    receiptLine->addWidget(cmdOK);
    receiptLine->addStretch(1);
    layout->addLayout(receiptLine);

    Frame1 = ui::make<QGroupBox>(this, QStringLiteral("Frame1"), QStringLiteral(" Patient Information"));
    auto *frame = new QGridLayout(Frame1);
    auto *search = new QHBoxLayout;
    search->addWidget(ui::make<QLabel>(Frame1, QStringLiteral("lblSearch"), QStringLiteral("Adm. #")));
    txtSearch = ui::make<QLineEdit>(Frame1, QStringLiteral("txtSearch"));
    txtSearch->setMaxLength(10);
    search->addWidget(txtSearch);
    cmdSearch = ui::make<QPushButton>(Frame1, QStringLiteral("cmdSearch"), QStringLiteral("..."));
    cmdSearch->setFlat(true);
    cmdSearch->setToolTip(QStringLiteral("Click here to search patient"));
    cmdSearch->setEnabled(false);
    search->addWidget(cmdSearch);
    chkRefunded = ui::make<QCheckBox>(Frame1, QStringLiteral("chkRefunded"), QStringLiteral("No Deductions"));
    search->addWidget(chkRefunded);
    search->addStretch(1);
    frame->addLayout(search, 0, 0, 1, 4);
    const char *captions[] = {"Name", "Hospital #", "Confinement", "Member", "Number", "Date of Claim"};
    for (int i = 0; i < 6; ++i) {
        frame->addWidget(ui::make<QLabel>(Frame1, ui::arrayName(QStringLiteral("lblCaption"), i),
                                          QString::fromLatin1(captions[i])),
                         1 + i, 0);
        lblPatInfo[i] = ui::make<QLabel>(Frame1, ui::arrayName(QStringLiteral("lblPatInfo"), i));
        lblPatInfo[i]->setFrameShape(QFrame::Panel);
        lblPatInfo[i]->setFrameShadow(QFrame::Sunken);
        frame->addWidget(lblPatInfo[i], 1 + i, 1);
    }
    // Next free grid row of the right-hand half. The labels and boxes below take their rows from
    // it in the order they are created, so moving a call moves its line on the screen.
    int row = 1;
    // Adds a caption with its box on the current row, links the two for the shortcut key, and
    // steps to the next row. The optional label pointer is for a caption that must be reached
    // later, as formLoad does to hide the tax line.
    auto box = [&](const QString &name, const QString &caption, QLabel **label = nullptr) {
        auto *l = ui::make<QLabel>(Frame1, name + QStringLiteral("Caption"), caption);
        if (label)
            *label = l;
        frame->addWidget(l, row, 2);
        auto *edit = ui::make<QLineEdit>(Frame1, name);
        l->setBuddy(edit);
        frame->addWidget(edit, row++, 3);
        return edit;
    };
    // These two take rows 1 and 2, so the APV number lands on row 3 and the tax on row 9.
    const char *paymentCaptions[] = {"Hospital Claim", "Total Payments"};
    for (int i = 0; i < 2; ++i) {
        frame->addWidget(ui::make<QLabel>(Frame1, QStringLiteral("lblPaymentCaption%1").arg(i),
                                          QString::fromLatin1(paymentCaptions[i])),
                         row, 2);
        lblPayment[i] = ui::make<QLabel>(Frame1, ui::arrayName(QStringLiteral("lblPayment"), i));
        frame->addWidget(lblPayment[i], row++, 3);
    }
    txtAPVNum = box(QStringLiteral("txtAPVNum"), QStringLiteral("APV Number "));
    txtAPVNum->setMaxLength(100);
    txtRoomBoard = box(QStringLiteral("txtRoomBoard"), QStringLiteral("&Room and Board"));
    txtDrugs = box(QStringLiteral("txtDrugs"), QStringLiteral("&Drugs"));
    txtOthers = box(QStringLiteral("txtOthers"), QStringLiteral("&Xray/Lab/Others"));
    txtORAmt = box(QStringLiteral("txtORAmt"), QStringLiteral("&OR"));
    txtOutside = box(QStringLiteral("txtOutside"), QStringLiteral("Outside Charges"));
    txtTax = box(QStringLiteral("txtTax"), QStringLiteral("&Tax"), &lblTax);
    Compute = ui::make<QPushButton>(Frame1, QStringLiteral("Compute"), QStringLiteral(">>>"));
    // The row counter has already moved past the tax box, so row - 1 puts the button beside it:
    // the counter is 10 here and the button goes on row 9. The Save button is placed beside the
    // payment in the same way.
    frame->addWidget(Compute, row - 1, 4);
    txtEntry = box(QStringLiteral("txtEntry"), QStringLiteral("&Payment"));
    // The payment box's limit is also read back by its key rule through maxLength(), so the length
    // is set in this one place.
    for (QLineEdit *b : {txtRoomBoard, txtDrugs, txtOthers, txtORAmt, txtTax, txtEntry})
        b->setMaxLength(10);
    cmdSave = ui::make<QPushButton>(Frame1, QStringLiteral("cmdSave"), QStringLiteral("&Save"));
    cmdSave->setToolTip(QStringLiteral("Save Entries"));
    frame->addWidget(cmdSave, row - 1, 4);
    txtORAmount = box(QStringLiteral("txtORAmount"), QStringLiteral("&OR Amount:"));
    // Filled by LoadORAmount alone and read back by cmdSave_Click as the limit for a payment, so
    // it must not be typed over.
    txtORAmount->setReadOnly(true);
    // The patient's values and the amounts share the frame's width, also
    // while the batch is empty.
    frame->setColumnStretch(1, 1);
    frame->setColumnStretch(3, 1);
    // The enabled frame doubles as the sign that a receipt was accepted; cmdDoc_Click tests it for
    // that. Disabling it for another reason would change that window's messages.
    Frame1->setEnabled(false);
    layout->addWidget(Frame1);

    flexMSHList = ui::make<ui::ListGrid>(this, QStringLiteral("flexMSHList"));
    flexMSHList->setFixedRows(1);
    flexMSHList->setFixedCols(1);
    layout->addWidget(flexMSHList, 1);
    auto *bottom = new QHBoxLayout;
    bottom->addWidget(ui::make<QLabel>(this, QStringLiteral("lblTotalAmount"), QStringLiteral("Total Amount")));
    txtTotalAmount = ui::make<QLineEdit>(this, QStringLiteral("txtTotalAmount"));
    txtTotalAmount->setReadOnly(true);
    bottom->addWidget(txtTotalAmount);
    bottom->addStretch(1);
    cmdDoc = ui::make<QPushButton>(this, QStringLiteral("cmdDoc"), QStringLiteral("View Doctor"));
    cmdDelete = ui::make<QPushButton>(this, QStringLiteral("cmdDelete"), QStringLiteral("&Delete"));
    cmdPrint = ui::make<QPushButton>(this, QStringLiteral("cmdPrint"), QStringLiteral("&Print"));
    cmdCancel = ui::make<QPushButton>(this, QStringLiteral("cmdCancel"), QStringLiteral("&Close"));
    cmdCancel->setToolTip(QStringLiteral("Close Window"));
    for (QPushButton *b : {cmdDoc, cmdDelete, cmdPrint, cmdCancel})
        bottom->addWidget(b);
    layout->addLayout(bottom);
    lblStatus = makeWaitLine(this);
    layout->addWidget(lblStatus);
    resize(ui::twipsToPixels(13500), ui::twipsToPixels(9000));

    // Enter is set to 0 so that the box does not handle it further, and it does the work of the Ok
    // button.
    ui::onKeyPress(txtPayment, [this](int &key) {
        if (key == ui::keys::Enter) {
            key = 0;
            cmdOK_Click();
        } else {
            capitals(key);
        }
    });
    ui::textKeepsKeyRule(txtPayment, fmt::capital);
    // A payment needs a receipt, so Save follows whether this box has text. LoadClaimDetails and
    // Compute_Click apply the same test again.
    ui::onChange(txtPayment, [this] { cmdSave->setEnabled(!txtPayment->text().isEmpty()); });
    ui::onKeyPress(txtSearch, [this](int &key) {
        if (key == ui::keys::Enter) {
            key = 0;
            txtSearch_Enter();
        } else {
            capitals(key);
        }
    });
    ui::textKeepsKeyRule(txtSearch, fmt::capital);
    ui::onGotFocus(txtSearch, [this] { txtSearch->selectAll(); });
    ui::onChange(txtSearch, [this] { cmdSearch->setEnabled(!txtSearch->text().isEmpty()); });
    ui::onClick(cmdSearch, [this] {
        txtSearch->setFocus();
        txtSearch_Enter();
    });
    // Ticking the box repeats the lookup, now by patient instead of by claim, once at least two
    // characters are there: "7" does nothing, "71" searches. Unticking leaves what is shown.
    ui::onClick(chkRefunded, [this] {
        if (chkRefunded->isChecked() && txtSearch->text().trimmed().size() > 1)
            txtSearch_Enter();
    });
    // The split boxes: Enter moves on as Tab does, and the payment follows.
    for (QLineEdit *b : {txtRoomBoard, txtDrugs, txtOthers, txtORAmt, txtTax}) {
        // Moving the focus may already have run ComputeTotalEntry through the lost-focus handler.
        // The call after it then finds the split equal to the noted one and returns at once.
        ui::onKeyPress(b, [this](int &key) {
            if (key != ui::keys::Enter)
                return;
            key = 0;
            focusNextChild();
            ComputeTotalEntry();
        });
        ui::onLostFocus(b, [this] { ComputeTotalEntry(); });
    }
    ui::onKeyPress(txtEntry, [this](int &key) { txtEntry_KeyPress(key); });
    // The same digit rule as in txtEntry_KeyPress, given to the box for its text as a whole; a
    // change to one call should be matched in the other.
    ui::textKeepsKeyRule(txtEntry, [this](const QString &text, int cursor, int key) {
        return followup::batchPaymentKey(text, cursor, key, txtEntry->maxLength());
    });
    ui::onClick(cmdOK, [this] { cmdOK_Click(); });
    ui::onClick(Compute, [this] { Compute_Click(); });
    ui::onClick(cmdSave, [this] { cmdSave_Click(); });
    connect(flexMSHList, &ui::ListGrid::cellDblClick, this, [this] { flexMSHList_DblClick(); });
    ui::onClick(cmdDelete, [this] { cmdDelete_Click(); });
    ui::onClick(cmdDoc, [this] { cmdDoc_Click(); });
    ui::onClick(cmdPrint, [this] { cmdPrint_Click(); });
    ui::onClick(cmdCancel, [this] { cmdCancel_Click(); });
}

// Puts the window in its starting state: server date, no receipt, an empty list with its captions,
// and the empty split boxes noted as the starting point for later changes.
void frmPaymentBatchEntry::formLoad()
{
    dtPayment->setValue(globals().gServerDate());
    txtPayment->clear();
    // Clearing a box that is already empty sends no change signal, so the handler on txtPayment
    // cannot be relied on to disable Save here.
    cmdSave->setEnabled(false);
    // The tax is only hidden at this site. Its box still exists and is still read as part of the
    // split.
    if (siteIs(site::KLUV)) {
        txtTax->hide();
        lblTax->hide();
    }
    flexMSHList->setFormatString(kListFormat);
    // Width 0 hides the order from the clerk, but listedOrder still reads it from the cell. It is
    // what tells two payments of one claim under the same receipt apart.
    flexMSHList->setColWidth(kOrderColumn, 0);
    noteSplitAsShown();
    txtPayment->setFocus();
}

// Each read, save and comparison takes the number through here, so that a typed variant is not
// looked up in one form and saved in another.
QString frmPaymentBatchEntry::receipt() const
{
    return mdlMembers::receiptNumber(txtPayment->text());
}

// Accepts the receipt: its amount must be found, then the clerk confirms number and date, and only
// then does the patient frame open. The remainder is shown and the click logged after either
// answer.
void frmPaymentBatchEntry::cmdOK_Click()
{
    const QString number = receipt();
    if (number.isEmpty()) {
        txtPayment->setFocus();
        return;
    }
    reportingFailure([&] {
        // A successful call leaves the receipt's amount as text in globals().gORAmount, which is
        // read just below; nothing may overwrite that global in between.
        if (!mdlMembers::LoadORAmount(followup::sharedDb(), number)) {
            ui::msgBox(QStringLiteral("OR Number does not exists!"), ui::Buttons::OK);
            return;
        }
        receiptAmount_ = Currency::fromDouble(fmt::leadingNumber(globals().gORAmount));
        // The receipt shows, and is read and saved, in the cashier's form.
        txtPayment->setText(number);
        if (ui::msgBox(QStringLiteral("Pls make sure that the ORNumber and Date of payment are correct. "
                                      "Do you wish to continue?"),
                       ui::Buttons::YesNo | ui::Icon::Question, QStringLiteral("Message")) == ui::Answer::Yes) {
            Frame1->setEnabled(true);
            // The order matters: ValidateOR sets the date picker to the stored payment date, and
            // LoadORListPayments lists by that date. For a receipt without earlier payments the
            // list is not read at all.
            if (ValidateOR(number) && LoadORListPayments(receipt()))
                ComputeTotal();
            txtSearch->setFocus();
        } else {
            // Answering No leaves the number open for correction, with the cursor back in it.
            txtPayment->setEnabled(true);
            txtPayment->setFocus();
        }
        LoadORAmount();
        modTemp::InsertLogs(followup::userCode(), QStringLiteral("OR#:") + number + QStringLiteral(" - Click Ok OR# By Batch"),
                            QString());
    });
}

// Tells whether the receipt was used before, and if so takes over the date of that payment. The
// number is locked in both cases; false is not a refusal.
bool frmPaymentBatchEntry::ValidateOR(const QString &orNumber)
{
    // Asked before the box is locked, so a read that fails leaves the number open for another try.
    const auto used = followup::usedReceipt(followup::sharedDb(), orNumber);
    // Once accepted, the receipt is no longer edited.
    txtPayment->setEnabled(false);
    if (!used)
        return false;
    dtPayment->setValue(used->datePaid);
    return true;
}

// Returns whether there are rows. After Ok and after a save the callers total only a list with
// rows; refreshReceipt ignores the answer, so that a list emptied by a deletion has its total
// recomputed as well.
bool frmPaymentBatchEntry::LoadORListPayments(const QString &orNumber)
{
    db::Database &db = followup::sharedDb();
    // Noted before the rows are read, so a change made between the two steps differs from the
    // note. cmdDelete_Click passes this note on with the payment to be deleted.
    listed_ = followup::noteReceiptPayments(db, orNumber);
    const db::Recordset rows = followup::receiptPayments(db, orNumber, dtPayment->date());
    flexMSHList->bind(rows);
    // Captions and the hidden order column are set again after each bind, as formLoad did for the
    // empty list.
    flexMSHList->setFormatString(kListFormat);
    flexMSHList->setColWidth(kOrderColumn, 0);
    return !rows.isEmpty();
}

// Adds up the rows as listed: from row 1, below the captions, and skipping rows without an Adm #.
// Amounts of 500.00 and 250.50 show 750.50. A payment taken out for an update is not counted.
void frmPaymentBatchEntry::ComputeTotal()
{
    Currency total;
    for (int r = 1; r < flexMSHList->rows(); ++r)
        if (!flexMSHList->textMatrix(r, kClaimColumn).isEmpty())
            total += Currency::fromDouble(fmt::leadingNumber(flexMSHList->textMatrix(r, kAmountColumn)));
    txtTotalAmount->setText(fmt::formatAmount(total, QStringLiteral("###,###,#00.00")));
}

// Shows what is left of the receipt, not what the list totals. With a receipt of 10000 and 7500
// applied it shows 2500.00. If a payment of 1500 among those is being updated, it is left out,
// 6000 counts as applied and 4000.00 is shown, so the payment does not compete with itself.
void frmPaymentBatchEntry::LoadORAmount()
{
    // What the save checks against: the payments of every claim and day
    // under the receipt, and the doctors' payments beside them.
    const auto leftOut = updateMode() ? followup::ReceiptLeftOut::payment(updateClaim_, updateOrder_)
                                      : followup::ReceiptLeftOut{};
    const Currency applied =
        receipt().isEmpty() ? Currency() : followup::receiptApplied(followup::sharedDb(), receipt(), leftOut);
    txtORAmount->setText(fmt::formatAmount(receiptAmount_ - applied, QStringLiteral("#######0.00")));
}

// Reloading brings a payment under update back into the list, so it is taken out again before the
// total is made. The remainder comes last, by the same update state.
void frmPaymentBatchEntry::refreshReceipt()
{
    LoadORListPayments(receipt());
    takeOutUpdated();
    ComputeTotal();
    LoadORAmount();
}

void frmPaymentBatchEntry::takeOutUpdated()
{
    // The payment taken out of the list for an update stays out of it.
    if (!updateMode())
        return;
    // Runs from the bottom up, since removing a row moves those below it and a forward loop would
    // skip one. Claim and order must both match, as one claim may have several payments under the
    // receipt.
    for (int r = flexMSHList->rows() - 1; r >= 1; --r)
        if (flexMSHList->textMatrix(r, kClaimColumn).trimmed() == updateClaim_ &&
            listedOrder(flexMSHList, r) == updateOrder_)
            flexMSHList->removeItem(r);
}

// Reads the figures again after a refused or failed save without touching what the clerk typed. An
// empty Total Payments label means that no claim's banner is shown, so there is no claim to read
// the total for.
void frmPaymentBatchEntry::readFigures()
{
    reportingFailure([this] {
        refreshReceipt();
        // The claim's payments, while its banner shows them.
        if (!lblPayment[1]->text().isEmpty())
            lblPayment[1]->setText(followup::amountLabel(
                Currency::fromDouble(modTemp::GetPaymentTotal(followup::sharedDb(), IdNum))));
    });
}

// The update fields are cleared before the refresh. Otherwise takeOutUpdated would remove the
// payment again, and the remainder would still be worked out without it.
void frmPaymentBatchEntry::leaveUpdateMode()
{
    // A payment taken out of the list for an update that was not saved
    // goes back to it.
    if (!updateMode())
        return;
    updateOrder_.reset();
    updateMode_ = false;
    mark_.clear();
    cmdSave->setText(QStringLiteral("Save"));
    refreshReceipt();
}

// More than looks: readFigures takes the empty Total Payments label as "no claim shown", and the
// proposal and the split calculation read the Hospital Claim label as their input.
void frmPaymentBatchEntry::clearBanner()
{
    for (QLabel *l : lblPatInfo)
        l->clear();
    for (QLabel *l : lblPayment)
        l->clear();
}

// Clearing comes before the lookup because LoadClaimDetails may put an amount in the payment box,
// which a later clearing would wipe out.
void frmPaymentBatchEntry::txtSearch_Enter()
{
    reportingFailure([this] {
        leaveUpdateMode();
        clearPayment();
        lookUp(false);
    });
}

void frmPaymentBatchEntry::clearPayment()
{
    // A claim looked up starts afresh: nothing of the voucher, split, tax
    // and payment typed or proposed for the claim before it (saved, refused
    // or left) stays to be saved as this one's.
    for (QLineEdit *b : {txtAPVNum, txtRoomBoard, txtDrugs, txtOthers, txtORAmt, txtOutside, txtTax, txtEntry})
        b->clear();
    // Compute_Click locks the tax box after a proposal; the next claim must be able to take a
    // typed tax again.
    txtTax->setEnabled(true);
    noteSplitAsShown();
}

// The five boxes that make up the payment, always in the same order so that two lists can be
// compared. Outside charges are not among them, so editing those does not recompute the payment.
// Trimming keeps a stray blank from counting as a change.
QStringList frmPaymentBatchEntry::splitTexts() const
{
    QStringList texts;
    for (const QLineEdit *b : {txtRoomBoard, txtDrugs, txtOthers, txtORAmt, txtTax})
        texts << b->text().trimmed();
    return texts;
}

// Must be called each time the program itself fills or clears the split boxes; without it the next
// lost focus would take that for the clerk's change and overwrite the payment.
void frmPaymentBatchEntry::noteSplitAsShown()
{
    splitNoted_ = splitTexts();
}

// Returns true only when a claim's details are shown. The double-click handler relies on that to
// give up an update; the search ignores the answer.
bool frmPaymentBatchEntry::lookUp(bool forUpdate)
{
    const QString typed = txtSearch->text().trimmed();
    // With "No Deductions" ticked the patient is shown without a claim, hence false. An update
    // passes this by, since it must load its payment's claim whatever the box says.
    if (chkRefunded->isChecked() && !forUpdate) {
        Load_PatientPersonal(typed);
        return false;
    }
    // A typed number that loads as a claim is taken as it is; otherwise the patient list opens
    // with the typed text and its choice takes the place of it.
    QString key = typed;
    // An update is of its payment's own claim: no other is offered in its
    // place.
    if (!forUpdate && !globals().gClaim->LoadClaim(typed))
        key = modTemp::gListPatients().ShowList(typed, QStringLiteral("1"));
    IdNum = key;
    txtSearch->setText(key);
    // Nothing was chosen in the list: the cursor goes back for another try and no claim is loaded.
    if (key.isEmpty()) {
        txtSearch->setFocus();
        return false;
    }
    if (LoadClaimDetails()) {
        txtRoomBoard->setFocus();
        return true;
    }
    // The claim did not read, so the banner of the one before it must not stand beside the new
    // number.
    clearBanner();
    return false;
}

// Fills the banner from the claim in IdNum and keeps its hospital charges for the later
// calculations. Returns false, with the labels untouched, when the claim does not load; lookUp
// then clears them.
bool frmPaymentBatchEntry::LoadClaimDetails()
{
    // From the first lookup on, a payment cannot be dated after today.
    dtPayment->setMaximumDate(followup::today());
    cmdSave->setEnabled(!txtPayment->text().isEmpty());
    ClaimRecord &claim = *globals().gClaim;
    // gClaim is shared by the whole program, and the key may have come from the patient list, so
    // the claim is loaded here whatever the lookup did before.
    if (!claim.LoadClaim(IdNum))
        return false;
    // The summary is loaded by its own call and must come before the charges are added up further
    // down.
    claim.Charges.Summary.Load(IdNum);
    lblPatInfo[0]->setText(u' ' + claim.PatientName());
    lblPatInfo[1]->setText(u' ' + claim.HospNum);
    lblPatInfo[2]->setText(
        u' ' + fmt::formatDate(claim.AdmissionDate, QStringLiteral("mm/dd/yyyy")) + u'-' +
        fmt::formatDate(fmt::readDate(claim.DischargeDate).value_or(QDateTime()), QStringLiteral("mm/dd/yyyy")));
    lblPatInfo[3]->setText(u' ' + claim.Member.MemberName());
    lblPatInfo[4]->setText(u' ' + claim.Member.MemberPIN);
    // An amount waiting in Payment is offered in the box. When a listed payment is opened, the
    // stored amount replaces it afterwards.
    if (Payment > 0)
        txtEntry->setText(fmt::formatNumber(Payment, QStringLiteral("#########0.00")));
    // A claim dated 1 January 1900 counts as undated and shows blank.
    lblPatInfo[5]->setText(claim.ClaimDate.date() == QDate(1900, 1, 1) ? QString()
                                                                       : u' ' + fmt::generalDate(claim.ClaimDate.date()));
    const auto &s = claim.Charges.Summary;
    // Kept in a field because Compute_Click needs the sum later, when the shared claim object may
    // hold another claim.
    chargesHospitalClaim_ = s.RoomHospital + s.DrugsHospital + s.XrayLabHospital + s.ORFeeHospital + s.OutsideHospital;
    db::Database &db = followup::sharedDb();
    // The label's text is also working data: Compute_Click and ComputeTotalEntry read it back
    // instead of calculating it again.
    lblPayment[0]->setText(
        followup::batchHospitalClaim(globals().gSiteCode, followup::claimPackage(db, claim.IDNum), chargesHospitalClaim_));
    lblPayment[1]->setText(followup::amountLabel(
        Currency::fromDouble(claim.Payments.TotalPayments(true))));
    // The payment worked on: in update mode the one chosen from the list;
    // otherwise a new one.
    paymentOrder_ = updateOrder_;
    return true;
}

// Shows a patient from the admission or outpatient records, without needing a claim. The last
// character decides which: "10234" is looked up as an admission, "10234A" as an outpatient, and so
// is an empty number.
void frmPaymentBatchEntry::Load_PatientPersonal(const QString &idNum)
{
    clearBanner();
    PatientComponent &patients = *globals().gPatient;
    const bool admission = !idNum.isEmpty() && idNum.back().isDigit();
    const bool found = admission ? patients.clsAdmission.OpenAdmission(idNum) : patients.clsOutPatient.OpenOutPatient(idNum);
    if (found) {
        const PatientStay &stay = admission ? patients.clsAdmission.record() : patients.clsOutPatient.record();
        lblPatInfo[0]->setText(u' ' + stay.LastName.trimmed() + QStringLiteral(", ") + stay.FirstName.trimmed() + u' ' +
                               stay.MiddleName.trimmed());
        // A date not after the zero date is none.
        auto shown = [](const QDateTime &d) {
            return d.isValid() && d.date() > fmt::zeroDate() ? fmt::generalDate(d) : QString();
        };
        if (admission) {
            if (stay.AdmissionDate.isValid())
                lblPatInfo[2]->setText(u' ' + shown(stay.AdmissionDate) + u'-' + shown(stay.DischargeDate));
            // The blank put before an admission number does no harm, as the readers of this box
            // trim it.
            txtSearch->setText(u' ' + stay.IDNumber);
            lblPatInfo[1]->setText(stay.HospitalNumber.trimmed());
        } else {
            lblPatInfo[2]->setText(u' ' + shown(stay.AdmissionDate));
            lblPatInfo[1]->setText(stay.HospitalNumber);
            txtSearch->setText(stay.IDNumber);
        }
        IdNum = stay.IDNumber;
    }
    // No charges are loaded on this path, so the cursor goes straight to the payment and not to
    // the split.
    txtEntry->clear();
    txtEntry->setFocus();
}

// Opens a listed payment for an update in three stages: check that it can be found and its claim
// read, ask the clerk, then read it again and fill the boxes. The first stage changes nothing in
// the window; the second read is there because the payment may change while the question is open.
void frmPaymentBatchEntry::flexMSHList_DblClick()
{
    const int row = flexMSHList->row();
    const QString claim = flexMSHList->textMatrix(row, kClaimColumn).trimmed();
    // Row 0 holds the captions, and a row without an Adm # is no payment.
    if (row < 1 || claim.isEmpty())
        return;
    // The payment the row names, before anything opens: one deleted since
    // the list was read, or one without an order that another without one
    // under the receipt cannot be told from, is not opened.
    PaymentOrder order;
    auto found = followup::PaymentFound::There;
    bool claimRead = true;
    if (!reportingFailure([&] {
            order = listedOrder(flexMSHList, row);
            found = followup::findPayment(followup::sharedDb(), claim, receipt(), order);
            claimRead = globals().gClaim->LoadClaim(claim);
        }))
        return;
    if (found != followup::PaymentFound::There) {
        notOpened(claim, found);
        return;
    }
    if (!claimRead) {
        ui::msgBox(claimNotRead(claim, receipt()), ui::Buttons::OK | ui::Icon::Exclamation, QStringLiteral("MESSAGE"));
        return;
    }
    if (ui::msgBox(QStringLiteral("Do you want to update this patient?"), ui::Buttons::YesNo,
                   QStringLiteral("Message")) != ui::Answer::Yes)
        return;
    reportingFailure([&] {
        // Any earlier update is left first, since that clears mark_ and reloads the list. Doing it
        // after the next lines would lose the new mark; claim and order are already held in
        // locals, so the reload does not affect them.
        leaveUpdateMode();
        db::Database &db = followup::sharedDb();
        // The payment is noted before anything of it is read.
        mark_ = RecordMark::ofClaim(claim);
        mark_.note(db, followup::paymentPart(claim, receipt(), order));
        // The payment chosen, with its own amount and split.
        const auto stored = followup::storedPayment(db, claim, receipt(), order);
        if (!stored) {
            // Gone, or another without an order entered, since it was found.
            mark_.clear();
            // Asks again why the payment could not be read, for the message after the block. If it
            // is now found after all, it is still reported as gone, because nothing of it was
            // loaded.
            found = followup::findPayment(db, claim, receipt(), order);
            if (found == followup::PaymentFound::There)
                found = followup::PaymentFound::Gone;
            return;
        }
        // The update state is set before the lookup because LoadClaimDetails copies updateOrder_
        // into paymentOrder_.
        updateMode_ = true;
        updateOrder_ = order;
        updateClaim_ = claim;
        cmdSave->setText(QStringLiteral("Update"));
        txtSearch->setText(claim);
        txtSearch->setFocus();
        if (!lookUp(true)) {
            // Its claim no longer reads: the payment goes back to the list.
            claimRead = false;
            leaveUpdateMode();
            return;
        }
        updateStored_ = stored;
        // Only now, with the claim shown, does the row leave the list. The remainder is then
        // worked out without this payment, so its own amount is available to it again.
        takeOutUpdated();
        LoadORAmount();
        for (QLineEdit *b : {txtAPVNum, txtRoomBoard, txtOthers, txtDrugs, txtORAmt, txtOutside, txtTax})
            b->clear();
        txtEntry->setText(fmt::formatAmount(stored->amount, QStringLiteral("#########0.00")));
        txtAPVNum->setText(stored->apvNum);
        // Each amount to the centavo, as a typed one is read; one left as it
        // shows keeps what is stored (keptAmounts).
        const QString cents = QStringLiteral("#########0.00");
        txtRoomBoard->setText(fmt::formatAmount(stored->split.roomBoard, cents));
        txtOthers->setText(fmt::formatAmount(stored->split.others, cents));
        txtDrugs->setText(fmt::formatAmount(stored->split.drugs, cents));
        txtORAmt->setText(fmt::formatAmount(stored->split.orFee, cents));
        txtOutside->setText(fmt::numberText(stored->outside));
        txtTax->setText(fmt::formatAmount(stored->split.tax, cents));
        // Noted after the stored amounts are in the boxes, so merely tabbing through them leaves
        // the stored payment as it is.
        noteSplitAsShown();
        // Remembers the amounts as the boxes show them, to tell later what was changed. A stored
        // 100.004 shows as 100.00; if it is still 100.00 at the save, 100.004 is kept.
        if (const auto shown = followup::typedSplit(txtRoomBoard, txtDrugs, txtOthers, txtORAmt, txtTax, txtEntry))
            updateShown_ = {shown->split, shown->payment};
    });
    // The messages wait until the guarded block is over, when the update state and the list have
    // settled.
    if (found != followup::PaymentFound::There)
        notOpened(claim, found);
    else if (!claimRead)
        ui::msgBox(claimNotRead(claim, receipt()), ui::Buttons::OK | ui::Icon::Exclamation, QStringLiteral("MESSAGE"));
}

// Only a payment that is gone makes the list outdated, so only then is it read again. One that
// cannot be told from another is still there, and the list stays as it is.
void frmPaymentBatchEntry::notOpened(const QString &claim, followup::PaymentFound found)
{
    // A payment no longer there: the list is read again, and the words say
    // what it then shows.
    const bool gone = found == followup::PaymentFound::Gone;
    if (gone)
        reportingFailure([this] { refreshReceipt(); });
    ui::msgBox(followup::paymentNotFound(found, claim, receipt(),
                                         gone ? QStringLiteral("The list now shows the receipt's payments as they are.")
                                              : QStringLiteral("Nothing was opened.")),
               ui::Buttons::OK | ui::Icon::Exclamation, QStringLiteral("MESSAGE"));
}

// Deletes the highlighted payment after two separate permissions, the supervisor's approval and
// the deletion password. Everything that can rule the deletion out beforehand is checked before
// the password is asked.
void frmPaymentBatchEntry::cmdDelete_Click()
{
    if (!askSupervisorApproval(QStringLiteral("Delete Payment - Batch")))
        return;
    const int row = flexMSHList->row();
    const QString claim = row >= 1 ? flexMSHList->textMatrix(row, kClaimColumn).trimmed() : QString();
    if (claim.isEmpty()) {
        ui::msgBox(QStringLiteral("No payments to be deleted!"), ui::Buttons::OK);
        return;
    }
    PaymentOrder order;
    // A cell whose order cannot be read ends the deletion here, before anything is asked or
    // removed.
    if (!reportingFailure([&] { order = listedOrder(flexMSHList, row); }))
        return;
    // A payment without an order that another without one under the
    // receipt cannot be told from is not deleted: said before the password
    // is asked.
    if (!order) {
        // Only a payment without an order needs this check; with an order, claim, receipt and
        // order together name it.
        auto found = followup::PaymentFound::There;
        if (!reportingFailure([&] { found = followup::findPayment(followup::sharedDb(), claim, receipt(), order); }))
            return;
        if (found == followup::PaymentFound::NotToldApart) {
            ui::msgBox(followup::paymentNotFound(found, claim, receipt(), QStringLiteral("Nothing was deleted.")),
                       ui::Buttons::OK | ui::Icon::Exclamation, QStringLiteral("MESSAGE"));
            return;
        }
    }
    // The dialog's answer is left in OKCharge and is read once the modal window has closed.
    auto &password = ui::instance<DeletePasswordDialog>();
    ui::showModal(password);
    // The payment listed, that one only, as the list read it: the list is
    // read again either way.
    if (password.OKCharge)
        reportingFailure(lblStatus,
                         [&] { followup::deleteListedPayment(followup::sharedDb(), listed_, claim, receipt(), order); });
    else
        ui::msgBox(QStringLiteral("Sorry.. you are not allowed to remove payments."),
                   ui::Buttons::OK | ui::Icon::Information, QStringLiteral("Message"));
    // Runs after a deletion, a failed one and a refused password alike. The update state is
    // dropped before the refresh, so a payment taken out for an update comes back into the list if
    // it still exists.
    reportingFailure([this] {
        updateOrder_.reset();
        mark_.clear();
        if (updateMode_) {
            updateMode_ = false;
            cmdSave->setText(QStringLiteral("Save"));
        }
        refreshReceipt();
    });
}

void frmPaymentBatchEntry::cmdDoc_Click()
{
    const QString key = txtSearch->text().trimmed();
    // The doctors are those of the claim in the Adm. # box, paid under the
    // receipt accepted: without a claim there the doctors' window would
    // list none. What the list highlights is no claim chosen.
    if (key.isEmpty()) {
        // The patient frame is enabled only by accepting a receipt, so its state picks the message
        // and the box that gets the cursor.
        const bool receiptAccepted = Frame1->isEnabled();
        ui::msgBox(receiptAccepted ? kLookUpClaimFirst : kAcceptReceiptFirst, ui::Buttons::OK | ui::Icon::Information,
                   QStringLiteral("Message"));
        (receiptAccepted ? static_cast<QWidget *>(txtSearch) : txtPayment)->setFocus();
        return;
    }
    modTemp::InsertLogs(followup::userCode(), QStringLiteral("Adm#: ") + key + QStringLiteral(" - Click Doctor Payment by Batch"),
                        key);
    nav::navigator().showDoctorListPatient(key, dtPayment->date(), txtPayment->text());
    // What the doctors were paid under the receipt accepted is gone from it.
    if (Frame1->isEnabled())
        reportingFailure([this] { LoadORAmount(); });
}

// Prints by the receipt and date in the window, not by the highlighted row. The date travels as
// text with month first, so 9 March 2024 goes as 03/09/2024.
void frmPaymentBatchEntry::cmdPrint_Click()
{
    ui::WaitCursor wait;
    nav::ViewerInputs inputs;
    inputs.set(QStringLiteral("WhatReport"), 27)
        .set(QStringLiteral("ReportDate"), dtPayment->date().toString(QStringLiteral("MM/dd/yyyy")))
        .set(QStringLiteral("ORNumber"), receipt());
    nav::navigator().showViewer(nav::Viewer::frmView, inputs, true);
}

// Closing during an update needs no undoing: taking the payment out changed only the list on the
// screen, not the stored payment.
void frmPaymentBatchEntry::cmdCancel_Click()
{
    modTemp::InsertLogs(followup::userCode(), QStringLiteral("Close Payment Batch Entry"), QString());
    EntryChanged = false;
    unload();
}

// Proposes tax and payment from the site, the claim's package, the Hospital Claim label and the
// charges kept by LoadClaimDetails. Both boxes are overwritten, whatever was typed.
void frmPaymentBatchEntry::Compute_Click()
{
    reportingFailure([this] {
        const auto proposal = followup::batchProposal(globals().gSiteCode,
                                                      followup::claimPackage(followup::sharedDb(), IdNum.trimmed()),
                                                      lblPayment[0]->text(), chargesHospitalClaim_);
        txtTax->setText(proposal.tax);
        txtEntry->setText(proposal.payment);
        // Without this the proposed tax would count as a change to the split, and leaving a box
        // would replace the proposed payment.
        noteSplitAsShown();
    });
    // The proposed tax stays fixed until clearPayment opens the box for the next lookup.
    txtTax->setEnabled(false);
    cmdSave->setEnabled(!txtPayment->text().isEmpty());
}

// Runs whenever a split box is left, and recalculates the payment only when the five texts differ
// from those last noted.
void frmPaymentBatchEntry::ComputeTotalEntry()
{
    // A split box left as it was leaves the payment as it is (a stored
    // one's amount, or one the clerk typed): the payment follows the split
    // only where the clerk changed it.
    if (splitTexts() == splitNoted_)
        return;
    // Read without the payment box, which is the result here. Amounts that do not read end the
    // step before anything is noted, so the next time a box is left it is tried again.
    const auto typed = followup::typedSplit(txtRoomBoard, txtDrugs, txtOthers, txtORAmt, txtTax);
    if (!typed)
        return;
    noteSplitAsShown();
    txtEntry->setText(followup::batchPaymentFromSplit(globals().gSiteCode, typed->split, lblPayment[0]->text()));
    reportingFailure([this] { LoadORAmount(); });
}

// Enter saves. Other keys go through the amount rule together with the cursor and the selection,
// since a key typed over selected text replaces it and must be judged by the text that results.
void frmPaymentBatchEntry::txtEntry_KeyPress(int &keyAscii)
{
    if (keyAscii == ui::keys::Enter) {
        keyAscii = 0;
        cmdSave_Click();
        return;
    }
    keyAscii = followup::batchPaymentKey(txtEntry->text(), txtEntry->cursorPosition(), keyAscii, txtEntry->maxLength(),
                                         txtEntry->selectionStart(), static_cast<int>(txtEntry->selectedText().size()));
}

// Checks the boxes, compares the payment with what the window shows as left on the receipt, asks
// for confirmation, and then hands one PaymentSave over. Any refusal leaves the typed values in
// place for a correction; only a completed save clears the window for the next claim.
void frmPaymentBatchEntry::cmdSave_Click()
{
    if (!askSupervisorApproval(QStringLiteral("Save Payment - Batch")))
        return;
    if (txtEntry->text().trimmed().isEmpty()) {
        ui::msgBox(QStringLiteral("Please insert payment amount!"), ui::Buttons::OK);
        return;
    }
    if (txtAPVNum->text().trimmed().isEmpty()) {
        ui::msgBox(QStringLiteral("Please enter APV Number!"), ui::Buttons::OK);
        return;
    }
    // Here the payment box is read along with the split; if one of them does not read, the save
    // ends.
    const auto typed = followup::typedSplit(txtRoomBoard, txtDrugs, txtOthers, txtORAmt, txtTax, txtEntry);
    if (!typed)
        return;
    // The payment updated keeps what the clerk left as it showed, to the
    // fraction of a centavo its boxes could not show.
    const followup::StoredPayment *stored = updateMode() && updateStored_ ? &*updateStored_ : nullptr;
    // A new payment is saved as typed. An update compares the typed amounts with updateShown_, the
    // amounts the boxes showed at first, to decide which stored ones to keep.
    const followup::PaymentAmounts amounts =
        stored ? followup::keptAmounts({typed->split, typed->payment}, updateShown_, {stored->split, stored->amount})
               : followup::PaymentAmounts{typed->split, typed->payment};
    const Currency payment = amounts.payment;
    // An early check against the remainder on the screen, which may be out of date. The save
    // itself can still answer that the receipt is used up, and that is handled further down.
    const followup::SaveOutcome refused =
        followup::amountOutcome(payment, Currency::fromDouble(fmt::leadingNumber(txtORAmount->text())));
    if (refused != followup::SaveOutcome::Saved) {
        ui::msgBox(followup::amountRefusal(refused), ui::Buttons::OK);
        readFigures(); // what the refusal was measured by, as stored now
        return;
    }
    if (ui::msgBox(QStringLiteral("Are you sure?"), ui::Buttons::YesNo | ui::Icon::Question, QStringLiteral("MESSAGE")) !=
        ui::Answer::Yes)
        return;
    // An update is of the payment the window noted, of its own claim.
    const QString key = updateMode() ? updateClaim_ : IdNum.trimmed();
    // Insert or edit is told by the mode, not by the order: a new payment has none, but a stored
    // payment may lack one too.
    followup::PaymentSave save;
    save.mode = updateMode() ? followup::PaymentSave::Mode::Edit : followup::PaymentSave::Mode::Insert;
    save.site = globals().gSiteCode;
    save.idNum = key;
    save.orNumber = receipt();
    save.oldORNumber = updateMode() ? receipt() : QString(); // the payment's own receipt
    save.order = updateOrder_;
    save.amount = payment;
    // An update passes its stored date along with the picked day; a new payment has no stored date
    // to pass.
    save.datePaid = followup::savedDay(stored ? stored->datePaid : QDateTime(), dtPayment->date());
    save.split = amounts.split;
    save.taxText = txtTax->text();
    save.apvNum = txtAPVNum->text();
    save.user = followup::userCode();
    // The whole amount of the receipt, as read when it was accepted, and not the remainder shown
    // in the window.
    save.receiptAmount = receiptAmount_;
    save.logRemarks = QStringLiteral("Adm#: ") + key + QStringLiteral(" - Click Save Payment By Batch");
    // An update is refused where another save changed the payment since
    // it was taken out of the list; the window keeps what the clerk typed,
    // its figures read again.
    const std::optional<followup::SaveResult> result =
        followup::paymentSaved(lblStatus, save, mark_, [this] { readFigures(); });
    // No result means the save did not go through: the update state and the mark stay, so the
    // window remains on the same payment.
    if (!result)
        return;
    // Each outcome but Saved returns from inside the switch, before the clearing below. The
    // figures are read again so that the clerk corrects against current ones.
    switch (result->outcome) {
    case followup::SaveOutcome::ReceiptUsed:
        ui::msgBox(QStringLiteral("OR # already exists.  Please type the correct OR #."),
                   ui::Buttons::OK | ui::Icon::Information, QStringLiteral("MESSAGE"));
        readFigures();
        return;
    case followup::SaveOutcome::NoPayment:
    case followup::SaveOutcome::ReceiptUsedUp:
        ui::msgBox(followup::amountRefusal(result->outcome), ui::Buttons::OK);
        readFigures();
        return;
    case followup::SaveOutcome::SplitFailed:
        readFigures(); // its error was shown; the boxes keep their values
        return;
    case followup::SaveOutcome::EditRefused:
        ui::msgBox(result->refusal, ui::Buttons::OK | ui::Icon::Exclamation, QStringLiteral("MESSAGE"));
        readFigures();
        return;
    case followup::SaveOutcome::Saved:
        break;
    }
    paymentOrder_ = result->order;
    // The update ends before the list is reloaded, so LoadORAmount counts the payment just saved
    // as applied again.
    updateOrder_.reset();
    mark_.clear();
    if (updateMode_) {
        updateMode_ = false;
        cmdSave->setText(QStringLiteral("Save"));
    }
    for (QLineEdit *b : {txtRoomBoard, txtDrugs, txtOthers, txtORAmt, txtTax, txtAPVNum})
        b->clear();
    // The cleared boxes become the new starting point; otherwise leaving one of them would
    // calculate a payment from an empty split.
    noteSplitAsShown();
    reportingFailure([this] {
        if (LoadORListPayments(receipt()))
            ComputeTotal();
        LoadORAmount();
    });
    // The receipt and its date stay for the rest of the batch; only the claim's part is emptied,
    // and the cursor waits for the next Adm. #.
    clearBanner();
    txtEntry->clear();
    txtSearch->clear();
    txtSearch->setFocus();
}

} // namespace cd
