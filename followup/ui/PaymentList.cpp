/*
 * Shows the payments of the claim named by IdNum, with its totals, balance and paid status, and
 * lets the clerk enter, edit or delete a payment and mark the claim denied or refunded. formLoad
 * fills the banner, the marks and the refund; LoadList then reads the totals and rows, works out
 * paid_ from them and is run again after the commands that may change them. A RecordMark is noted
 * before the data it covers is read, and writes go through that mark, so a change saved elsewhere
 * in between is refused. Which commands are offered depends on paid_ and on the two tick boxes,
 * with followMarks deciding last. IdNum has to be set before the window is shown, since the reads
 * and writes start from it.
 */
#include "followup/ui/PaymentList.h"

#include "common/ActivityLog.h"
#include "common/AmountLookups.h"
#include "common/BillingLookups.h"
#include "common/Globals.h"
#include "common/LateSubmission.h"
#include "common/PatientLookups.h"
#include "common/Sites.h"
#include "common/WindowRights.h"
#include "common/ui/ApprovalDialog.h"
#include "common/ui/PasswordDialogs.h"
#include "followup/PaymentData.h"
#include "followup/ui/Denied.h"
#include "followup/ui/FollowUpUi.h"
#include "followup/ui/PaymentEntry.h"
#include "platform/fmt/Format.h"
#include "platform/num/Centavos.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DateControls.h"
#include "platform/ui/Events.h"
#include "platform/ui/GridFormat.h"
#include "platform/ui/Ui.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace cd {

namespace {

using followup::amountLabel;
using followup::reportingFailure;

// Makes a sunken field for a value the window shows but the clerk cannot type in; 1800 twips is an
// inch and a quarter.
QLabel *value(QWidget *parent, const QString &name)
{
    auto *l = ui::make<QLabel>(parent, name);
    l->setFrameShape(QFrame::Panel);
    l->setFrameShadow(QFrame::Sunken);
    l->setMinimumWidth(ui::twipsToPixels(1800));
    return l;
}

// Makes one of the large red warnings. It starts hidden, and a timer handler shows it by turns
// once its flag is set.
QLabel *sign(QWidget *parent, const QString &name, const QString &text)
{
    auto *l = ui::make<QLabel>(parent, name, text);
    QFont font(QStringLiteral("Arial"), 18);
    font.setBold(true);
    l->setFont(font);
    l->setStyleSheet(QStringLiteral("color: rgb(192, 0, 0);"));
    // It blinks in place: hidden, it keeps its room, so nothing else moves.
    QSizePolicy policy = l->sizePolicy();
    policy.setRetainSizeWhenHidden(true);
    l->setSizePolicy(policy);
    l->hide();
    return l;
}

// The day of a payment as the list shows it: the date alone.
QString dayShown(const QDateTime &day)
{
    // A payment without a day gives an empty cell, which cmdEdit_Click later reads back as an
    // invalid date.
    return day.isValid() ? fmt::generalDate(day.date()) : QString();
}

// A row's payment order as stored, none included, which the row keeps
// beside what it shows.
void keepOrder(QTreeWidgetItem *row, const PaymentOrder &order)
{
    // No order is kept as an invalid QVariant and not as 0, so a payment whose order is 0 stays
    // distinct from one that has none.
    row->setData(0, Qt::UserRole, order ? QVariant(*order) : QVariant());
}
// Gives back what keepOrder stored. Validity is tested, not the number, because toInt() would turn
// a missing order into 0.
PaymentOrder keptOrder(const QTreeWidgetItem *row)
{
    const QVariant kept = row->data(0, Qt::UserRole);
    return kept.isValid() && !kept.isNull() ? PaymentOrder(kept.toInt()) : std::nullopt;
}

} // namespace

// Builds the controls and ties them to their handlers; the claim's own data is put in by formLoad.
// The layout is made by hand, so the order of the addWidget calls is the order on screen.
frmPaymentList::frmPaymentList()
{
    setObjectName(QStringLiteral("frmPaymentList"));
    setWindowTitle(QStringLiteral("Payment List"));
    auto *layout = new QVBoxLayout(this);

    auto *top = new QHBoxLayout;
    lblRefunded = sign(this, QStringLiteral("lblRefunded"), QStringLiteral("Refunded!"));
    lblLate = sign(this, QStringLiteral("lblLate"), QStringLiteral("Late!"));
    top->addWidget(lblRefunded);
    top->addStretch(1);
    top->addWidget(lblLate);
    layout->addLayout(top);

    auto *body = new QHBoxLayout;
    auto *left = new QVBoxLayout;
    auto *patient = ui::make<QGroupBox>(this, QStringLiteral("fraPatient"), QStringLiteral(" Patient Information"));
    auto *patientGrid = new QGridLayout(patient);
    // The index of a caption is the index of its value in lblPatInfo and of the text in formLoad's
    // values[], so the three must change together. Two rows are also used by number: 1, the
    // admission number claimKey() reads back, and 5, the claim date that formLoad may hide.
    const char *captions[] = {"Name", "Adm. #", "Confinement", "Member", "Number", "Date of Claim", "Acc. #"};
    for (int i = 0; i < 7; ++i) {
        auto *caption = ui::make<QLabel>(patient, ui::arrayName(QStringLiteral("lblCaption"), i),
                                         QString::fromLatin1(captions[i]));
        if (i == 5)
            lblDateOfClaim = caption;
        patientGrid->addWidget(caption, i, 0);
        lblPatInfo[i] = value(patient, ui::arrayName(QStringLiteral("lblPatInfo"), i));
        patientGrid->addWidget(lblPatInfo[i], i, 1);
    }
    left->addWidget(patient);

    auto *statusRow = new QHBoxLayout;
    fraStatus = ui::make<QGroupBox>(this, QStringLiteral("fraStatus"));
    auto *statusLayout = new QVBoxLayout(fraStatus);
    statusLayout->addWidget(ui::make<QLabel>(fraStatus, QStringLiteral("Label2"), QStringLiteral(" Status ")));
    optUnder = ui::make<QRadioButton>(fraStatus, QStringLiteral("optUnder"), QStringLiteral("Under Paid"));
    optFull = ui::make<QRadioButton>(fraStatus, QStringLiteral("optFull"), QStringLiteral("Fully Paid"));
    optOver = ui::make<QRadioButton>(fraStatus, QStringLiteral("optOver"), QStringLiteral("Over Paid"));
    for (QRadioButton *o : {optUnder, optFull, optOver})
        statusLayout->addWidget(o);
    fraStatus->setEnabled(false); // the clerk cannot change the status
    statusRow->addWidget(fraStatus);

    auto *details = ui::make<QGroupBox>(this, QStringLiteral("fraDetails"), QStringLiteral("Details"));
    auto *detailsGrid = new QGridLayout(details);
    detailsGrid->addWidget(ui::make<QLabel>(details, ui::arrayName(QStringLiteral("Label1"), 4),
                                            QStringLiteral("Total Hospital Claim")), 0, 0);
    detailsGrid->addWidget(ui::make<QLabel>(details, ui::arrayName(QStringLiteral("Label1"), 5),
                                            QStringLiteral("Total Deduction")), 1, 0);
    lblBalanceCaption = ui::make<QLabel>(details, ui::arrayName(QStringLiteral("Label1"), 6), QStringLiteral("Balance"));
    detailsGrid->addWidget(lblBalanceCaption, 2, 0);
    for (int i = 0; i < 2; ++i) {
        lblDetails[i] = value(details, ui::arrayName(QStringLiteral("lblDetails"), i));
        detailsGrid->addWidget(lblDetails[i], i, 1);
    }
    // This one is a ui::Label, unlike the two plain values above it, because balanceChanged is
    // attached to its change of text. Its object name still takes index 2 of the same array.
    lblBalance = ui::make<ui::Label>(details, ui::arrayName(QStringLiteral("lblDetails"), 2));
    lblBalance->setFrameShape(QFrame::Panel);
    lblBalance->setFrameShadow(QFrame::Sunken);
    detailsGrid->addWidget(lblBalance, 2, 1);
    statusRow->addWidget(details);

    auto *doctors = ui::make<QGroupBox>(this, QStringLiteral("FrameDoctor"), QStringLiteral("PF Details"));
    auto *doctorsGrid = new QGridLayout(doctors);
    doctorsGrid->addWidget(ui::make<QLabel>(doctors, QStringLiteral("lblPFClaim"), QStringLiteral("Claim")), 0, 0);
    doctorsGrid->addWidget(ui::make<QLabel>(doctors, QStringLiteral("lblPFDeduction"), QStringLiteral("Deduction")), 1, 0);
    for (int i = 0; i < 2; ++i) {
        lblPFDetails[i] = value(doctors, ui::arrayName(QStringLiteral("lblPFDetails"), i));
        doctorsGrid->addWidget(lblPFDetails[i], i, 1);
    }
    statusRow->addWidget(doctors);
    left->addLayout(statusRow);

    auto *payments =
        ui::make<QGroupBox>(this, QStringLiteral("fraPayments"), QStringLiteral("List of Payments for &Hospital Claim"));
    auto *paymentsLayout = new QVBoxLayout(payments);
    lvPayment = ui::make<QTreeWidget>(payments, QStringLiteral("lvPayment"));
    lvPayment->setRootIsDecorated(false);
    lvPayment->setColumnCount(3);
    lvPayment->setHeaderLabels({QStringLiteral("OR Number"), QStringLiteral("Date of Payment"), QStringLiteral("Amount")});
    // Widths in twips: 1440 is one inch.
    const int widths[] = {1440, 2000, 1440};
    for (int c = 0; c < 3; ++c)
        lvPayment->setColumnWidth(c, ui::twipsToPixels(widths[c]));
    paymentsLayout->addWidget(lvPayment);
    auto *buttons = new QHBoxLayout;
    cmdDelete = ui::make<QPushButton>(payments, QStringLiteral("cmdDelete"), QStringLiteral("&Delete"));
    cmdEdit = ui::make<QPushButton>(payments, QStringLiteral("cmdEdit"), QStringLiteral("&Edit"));
    cmdNew = ui::make<QPushButton>(payments, QStringLiteral("cmdNew"), QStringLiteral("&New"));
    cmdClose = ui::make<QPushButton>(payments, QStringLiteral("cmdClose"), QStringLiteral("&Close"));
    for (QPushButton *b : {cmdDelete, cmdEdit, cmdNew, cmdClose})
        buttons->addWidget(b);
    paymentsLayout->addLayout(buttons);
    left->addWidget(payments, 1);

    auto *marks = new QHBoxLayout;
    auto *denied = new QVBoxLayout;
    chkDenied = ui::make<QCheckBox>(this, QStringLiteral("chkDenied"), QStringLiteral("&Denied"));
    // The mark is given a way to read its stored state again, so that a refused click can put the
    // box back. The reading goes by claimKey(), so it needs the banner filled.
    denied_ = ui::StoredMark(chkDenied, [this] {
        return modTemp::storedClaimMark(followup::sharedDb(), claimKey(), modTemp::ClaimMark::Denied);
    });
    denied->addWidget(chkDenied);
    fraReason = ui::make<QGroupBox>(this, QStringLiteral("fraReason"));
    auto *reasonLayout = new QVBoxLayout(fraReason);
    Command1 = ui::make<QPushButton>(fraReason, QStringLiteral("Command1"), QStringLiteral("Enter Details for Denial"));
    reasonLayout->addWidget(Command1);
    fraReason->setEnabled(false);
    denied->addWidget(fraReason);
    marks->addLayout(denied);
    auto *refund = new QVBoxLayout;
    chkRefund = ui::make<QCheckBox>(this, QStringLiteral("chkRefund"), QStringLiteral("&Refunded"));
    refunded_ = ui::StoredMark(chkRefund, [this] {
        return modTemp::storedClaimMark(followup::sharedDb(), claimKey(), modTemp::ClaimMark::Refunded);
    });
    refund->addWidget(chkRefund);
    fraRefund = ui::make<QGroupBox>(this, QStringLiteral("fraRefund"));
    auto *refundLayout = new QHBoxLayout(fraRefund);
    dpRefund = ui::make<ui::DatePicker>(fraRefund, QStringLiteral("dpRefund"));
    dpRefund->limitToClaimDays();
    // Its frame has no caption: the refusals name it beside its tick box.
    dpRefund->setAccessibleName(QStringLiteral("Date refunded"));
    refundLayout->addWidget(dpRefund);
    refund->addWidget(fraRefund);
    auto *refundButtons = new QHBoxLayout;
    cmdActivate = ui::make<QPushButton>(this, QStringLiteral("cmdActivate"), QStringLiteral("&Activate"));
    cmdSaveRefunded = ui::make<QPushButton>(this, QStringLiteral("cmdSaveRefunded"), QStringLiteral("&Save"));
    // Save stays off until cmdActivate_Click turns it on, and a finished save turns it off again.
    cmdSaveRefunded->setEnabled(false);
    refundButtons->addWidget(cmdActivate);
    refundButtons->addWidget(cmdSaveRefunded);
    refund->addLayout(refundButtons);
    marks->addLayout(refund);
    left->addLayout(marks);
    body->addLayout(left, 1);

    picRefunded = ui::make<QWidget>(this, QStringLiteral("picRefunded"));
    auto *panel = new QGridLayout(picRefunded);
    // Adds one captioned box to the refund panel and returns it. Rows 0 to 3 hold the boxes, which
    // leaves row 4 for Ok.
    auto box = [&](const QString &name, const QString &caption, int row) {
        panel->addWidget(ui::make<QLabel>(picRefunded, name + QStringLiteral("Caption"), caption), row, 0);
        auto *edit = ui::make<QLineEdit>(picRefunded, name);
        panel->addWidget(edit, row, 1);
        return edit;
    };
    txtRefund = box(QStringLiteral("txtRefund"), QStringLiteral("Amount Refunded "), 0);
    txtVoucherNum = box(QStringLiteral("txtVoucherNum"), QStringLiteral("Voucher Number"), 1);
    txtDebitMemo = box(QStringLiteral("txtDebitMemo"), QStringLiteral("Debit Memo Number"), 2);
    txtDoctorRefunded = box(QStringLiteral("txtDoctorRefunded"), QStringLiteral("Doctor Refunded "), 3);
    cmdOk = ui::make<QPushButton>(picRefunded, QStringLiteral("cmdOk"), QStringLiteral("&Ok"));
    panel->addWidget(cmdOk, 4, 1);
    picRefunded->hide();
    body->addWidget(picRefunded);
    layout->addLayout(body, 1);
    lblStatus = makeWaitLine(this);
    layout->addWidget(lblStatus);

    Timer1 = ui::make<QTimer>(this, QStringLiteral("Timer1"));
    // Each tick flips its sign once: "Late!" is on for half a second and off for half a second,
    // "Refunded!" on for one second and off for one.
    Timer1->setInterval(500);
    Timer2 = ui::make<QTimer>(this, QStringLiteral("Timer2"));
    Timer2->setInterval(1000);
    connect(Timer1, &QTimer::timeout, this, [this] { Timer1_Timer(); });
    connect(Timer2, &QTimer::timeout, this, [this] { Timer2_Timer(); });

    ui::onClick(cmdNew, [this] { cmdNew_Click(); });
    ui::onClick(cmdEdit, [this] { cmdEdit_Click(); });
    ui::onClick(cmdDelete, [this] { cmdDelete_Click(); });
    ui::onClick(cmdClose, [this] { cmdClose_Click(); });
    ui::onClick(chkDenied, [this] { chkDenied_Click(); });
    ui::onClick(Command1, [this] { Command1_Click(); });
    ui::onClick(cmdActivate, [this] { cmdActivate_Click(); });
    ui::onClick(chkRefund, [this] { chkRefund_Click(); });
    ui::onClick(cmdOk, [this] { cmdOk_Click(); });
    ui::onClick(cmdSaveRefunded, [this] { cmdSaveRefunded_Click(); });
    ui::onClick(optUnder, [this] { statusChanged(); });
    ui::onClick(optFull, [this] { statusChanged(); });
    ui::onClick(optOver, [this] { statusChanged(); });
    ui::onChange(lblBalance, [this] { balanceChanged(); });
    // Enter is used up by setting the key to 0 and has the amount read; other keys pass unchanged
    // to the box.
    ui::onKeyPress(txtRefund, [this](int &key) {
        if (key == ui::keys::Enter) {
            key = 0;
            txtRefund_Enter();
        }
    });
    ui::onKeyPress(txtDoctorRefunded, [this](int &key) {
        if (key == ui::keys::Enter) {
            key = 0;
            txtDoctorRefunded_Enter();
        }
    });
    resize(ui::twipsToPixels(11500), ui::twipsToPixels(7800));
}

// Prepares the window for a showing. The flags and remembered refund of an earlier showing are
// reset before anything is read, so a failed reading cannot leave them in force.
void frmPaymentList::formLoad()
{
    blnShowRefunded_ = false;
    blnLateClaim_ = false;
    // While this is set, a tick of Refunded does not open the refund panel. cmdActivate_Click or a
    // completed chkRefund_Click lifts it.
    blnSuppressRefundPanel_ = true;
    refundShown_ = {};
    storedRefundDay_ = {};
    if (globals().gSiteCode == QLatin1String(site::QJ)) {
        lblDateOfClaim->hide();
        lblPatInfo[5]->hide();
    }
    // Cleared outside the guarded block: if the reading fails, no mark noted for another claim is
    // left to measure a save against.
    deniedMark_.clear();
    refundMark_.clear();
    reportingFailure([this] {
        // The marks and the refund are noted before anything of them is read.
        db::Database &db = followup::sharedDb();
        // A save landing between the noting and the reading makes the mark out of date, so a later
        // write is refused. Noted after the reading, the mark would be fresh while the window
        // showed old values, and that save would be overwritten unseen.
        deniedMark_ = RecordMark::ofClaim(IdNum);
        deniedMark_.note(db, followup::deniedMarkPart(IdNum));
        refundMark_ = RecordMark::ofClaim(IdNum);
        refundMark_.note(db, followup::refundPart(IdNum));
        ClaimRecord &claim = *globals().gClaim;
        if (claim.LoadClaim(IdNum)) {
            const QString account = modTemp::GetAccountNum(IdNum);
            // 1 January 1900 counts as no claim date and is shown as an empty field. Just the date
            // is compared, so a time stored with it makes no difference.
            const QDateTime none(QDate(1900, 1, 1), QTime(0, 0));
            const followup::ClaimBanner banner = followup::claimBanner(claim);
            const QString values[] = {banner.patientName,
                                      banner.idNum,
                                      banner.confinement,
                                      banner.memberName,
                                      banner.memberPIN,
                                      claim.ClaimDate.date() == none.date() ? QString() : banner.claimDate,
                                      account};
            // The space in front keeps the text off the frame's edge. Code that reads a field back
            // has to trim it, as claimKey() does: " 12345" becomes "12345".
            for (int i = 0; i < 7; ++i)
                lblPatInfo[i]->setText(u' ' + values[i]);
            // The stored marks, shown without their rules: opening asks for
            // no approval and writes nothing.
            fraReason->setEnabled(claim.IsDenied);
            denied_.show(claim.IsDenied);
            // Has to come before LoadList, because it sets dblTotalRefunded, which goes into the
            // balance, and the Refunded box, which followMarks reads.
            showStoredRefund(claim.IsRefunded, claim.RefundDate);
            blnLateClaim_ = modTemp::gLateSubmission().LateSubmissionInfo(IdNum);
        }
        LoadList();
    });
    // Comes after LoadList, where an over paid status can enable both through statusChanged. The
    // refund then opens only by way of Activate.
    chkRefund->setEnabled(false);
    fraRefund->setEnabled(false);
    Timer1->start();
    Timer2->start();
}

// Puts the stored refund on screen and remembers it as the state the next save is measured
// against. Both formLoad and afterRefundChangedElsewhere use it, so an opening and a reload end in
// the same state.
void frmPaymentList::showStoredRefund(bool refunded, const QDateTime &day)
{
    refunded_.show(refunded);
    if (refunded) {
        dpRefund->setValue(day);
    } else {
        // With no refund stored, the picker offers the server's current day and takes nothing
        // later.
        const QDateTime now = globals().gServerDate();
        dpRefund->setValue(now);
        dpRefund->setMaximumDateTime(now);
    }
    showRefund(refunded);
    // Set before keepRefundShown, which builds its copy from this day and from the boxes
    // showRefund has just filled. In another order the copy would hold values of the earlier
    // state.
    storedRefundDay_ = refunded ? day : QDateTime();
    keepRefundShown();
    // "Refunded!" blinks while the claim is stored as refunded.
    blnShowRefunded_ = refunded;
    // Timer2_Timer stops flipping the sign once the flag is off, so a sign caught while visible
    // would stay on without this.
    if (!refunded)
        lblRefunded->hide();
}

// Reads the hospital's and the doctors' claim and payment totals. The two payment totals arrive as
// double and are turned into Currency here, so the balance and the refund limits are worked out on
// Currency values. cmdSaveRefunded_Click relies on the totals of the last reading.
void frmPaymentList::readTotals()
{
    db::Database &db = followup::sharedDb();
    BillingMedicareAmount = followup::listHospitalClaim(db, IdNum);
    MedicarePaymentAmount = num::Currency::fromDouble(modTemp::GetPaymentTotal(db, IdNum));
    DoctorMedicareAmount = followup::doctorsMedicarePF(db, IdNum);
    DoctorPaymentAmount = num::Currency::fromDouble(modTemp::GetDoctorsPayment(db, IdNum));
}

// The claim's key as the banner shows it, without the leading space. It is empty until formLoad
// has filled the banner; the payment commands use IdNum instead.
QString frmPaymentList::claimKey() const
{
    return lblPatInfo[1]->text().trimmed();
}

// Reads the claim again and rebuilds the list, the totals and the status. Everything shown is
// emptied first, so a claim that does not load leaves no figures of an earlier reading. It throws
// on failure, so its callers wrap it in reportingFailure.
void frmPaymentList::LoadList()
{
    lvPayment->clear();
    for (QLabel *l : lblDetails)
        l->clear();
    lblBalance->setText(QString());
    for (QLabel *l : lblPFDetails)
        l->clear();
    paid_ = {};
    // Noted before the claim is loaded, so that an edit or delete is measured against the rows the
    // clerk sees.
    paymentsMark_ = followup::noteClaimPayments(followup::sharedDb(), IdNum);
    ClaimRecord &claim = *globals().gClaim;
    if (claim.LoadClaim(IdNum)) {
        // The totals with the payments: what the list shows is the claim as
        // stored, whatever saved since it was last read.
        readTotals();
        const auto &list = claim.Payments.List;
        // This list counts from 1, so the last payment is Item(Count()).
        for (int i = 1; i <= list.Count(); ++i) {
            const auto &p = list.Item(i);
            // The receipt in the cashier's form, however it was typed.
            auto *row = new QTreeWidgetItem(lvPayment, {mdlMembers::receiptNumber(p.ORNumber), dayShown(p.DatePaid),
                                                        fmt::formatAmount(p.Amount, QStringLiteral("#########0.00"))});
            // The order is not among the three columns, yet it tells apart payments under the same
            // receipt, so the row carries it for Edit and Delete.
            keepOrder(row, p.PaymentOrder);
        }
        const bool hasPayments = list.Count() > 0;
        // Without payments the two deduction fields stay blank and do not show a zero amount.
        if (hasPayments) {
            lblDetails[1]->setText(amountLabel(MedicarePaymentAmount));
            lblPFDetails[1]->setText(amountLabel(DoctorPaymentAmount));
        }
        lblDetails[0]->setText(amountLabel(BillingMedicareAmount));
        lblPFDetails[0]->setText(amountLabel(DoctorMedicareAmount));
        // paid_ is set before the status button and the balance text below, because the handlers
        // of those changes run from here and balanceChanged reads paid_.newAllowed.
        paid_ = followup::paidView(BillingMedicareAmount, MedicarePaymentAmount, hasPayments, dblTotalRefunded);
        QRadioButton *status = paid_.status == followup::PaidStatus::Under ? optUnder
                               : paid_.status == followup::PaidStatus::Full ? optFull
                                                                           : optOver;
        status->setChecked(true);
        lblBalanceCaption->setText(paid_.balanceCaption);
        lblBalance->setText(paid_.balance);
    }
    // The first row is chosen after each reading, so Edit and Delete have a payment to work on;
    // the row chosen before is not remembered.
    if (lvPayment->topLevelItemCount() > 0)
        lvPayment->setCurrentItem(lvPayment->topLevelItem(0));
    // Must stay last: setting the balance text can enable New through balanceChanged, and this
    // turns it off again for a claim marked denied or refunded.
    followMarks();
}

// Called from followMarks when neither mark is ticked. Calling it alone would offer Edit and New
// on a denied or refunded claim.
void frmPaymentList::offerPaymentCommands()
{
    // Edit with a payment to edit; New as the status shown allows.
    cmdEdit->setEnabled(lvPayment->topLevelItemCount() > 0);
    cmdNew->setEnabled(paid_.newAllowed);
}

// The frame of the status buttons is disabled, so this follows LoadList's choice of a button and
// not a click by the clerk.
void frmPaymentList::statusChanged()
{
    // Over paid: the refund may be entered.
    const bool over = optOver->isChecked();
    chkRefund->setEnabled(over);
    fraRefund->setEnabled(over);
}

void frmPaymentList::balanceChanged()
{
    // New follows the status the window shows, decided to the centavo.
    cmdNew->setEnabled(paid_.newAllowed);
}

// Fills the four refund boxes and dblTotalRefunded from the stored refund. Where none is stored it
// returns early and leaves them as they were.
void frmPaymentList::TotalRefunded()
{
    const auto refund = followup::storedRefund(followup::sharedDb(), IdNum);
    if (!refund)
        return;
    txtRefund->setText(followup::refundBoxText(refund->total));
    txtVoucherNum->setText(refund->voucherNum);
    txtDebitMemo->setText(refund->debitMemo);
    txtDoctorRefunded->setText(followup::refundBoxText(refund->doctor));
    dblTotalRefunded = refund->total;
}

// Sets the boxes and dblTotalRefunded together. LoadList has to follow for the balance to take the
// new total into account.
void frmPaymentList::showRefund(bool refunded)
{
    // Values put aside when the box was unticked belong to the state before this reading; kept, a
    // later tick would bring them back over the stored ones.
    untickedRefund_.clear();
    if (refunded) {
        TotalRefunded();
        return;
    }
    // A claim not refunded shows no refund, whatever an earlier one left in
    // its record; a Save that writes the refund writes these blanks.
    blankRefund();
    dblTotalRefunded = {};
}

// Blanks the boxes but leaves dblTotalRefunded alone: after an untick the balance still counts the
// stored refund until a save goes through.
void frmPaymentList::blankRefund()
{
    txtRefund->setText(QStringLiteral("0.00"));
    for (QLineEdit *box : {txtVoucherNum, txtDebitMemo, txtDoctorRefunded})
        box->clear();
}

int frmPaymentList::selectedRow() const
{
    const QTreeWidgetItem *item = lvPayment->currentItem();
    // Qt can keep a current item that is no longer selected, so both are tested; -1 means no row
    // is chosen. The const_cast is there because indexOfTopLevelItem takes a non-const pointer,
    // and the item is not changed.
    return item && item->isSelected() ? lvPayment->indexOfTopLevelItem(const_cast<QTreeWidgetItem *>(item)) : -1;
}

void frmPaymentList::cmdNew_Click()
{
    const QString key = IdNum.trimmed();
    // Logged before openEntry tests the right to the window, so the click is on record even when
    // nothing opens.
    modTemp::InsertLogs(followup::userCode(), QStringLiteral("Adm#: ") + key + QStringLiteral(" - Click New Payment Entry"),
                        key);
    // A new payment starts afresh: nothing of an earlier payment's voucher
    // or order.
    openEntry({IdNum, 1, QString(), 0.0, followup::today(), QString(), QString()});
}

// Shows the payment entry and waits until it is closed. The list is read again after a cancel too,
// since the entry may have saved before it was closed.
void frmPaymentList::openEntry(const frmPayment::Inputs &inputs)
{
    if (!rights::mayOpen(QStringLiteral("frmPayment")))
        return;
    // These inputs are static and outlast a showing, so they are replaced as a whole, and before
    // the window is shown. A field left out would otherwise carry over from the payment opened
    // last.
    frmPayment::inputs() = inputs;
    auto &entry = ui::instance<frmPayment>();
    entry.setOpener(this);
    ui::showModal(entry);
    if (lvPayment->isEnabled())
        lvPayment->setFocus();
    // The totals, the doctors' too, and the list as the entry left them.
    reportingFailure([this] { LoadList(); });
}

// Runs act on one listed payment, provided that payment is still as the list showed it. True means
// that nothing failed, not that act wrote something: cmdEdit_Click's act returns false to say it
// has nothing to write. After a failure the list is read again here; after a success that is left
// to the caller.
bool frmPaymentList::overPaymentListed(const QString &receipt, const PaymentOrder &order,
                                       const std::function<bool(db::Database &)> &act)
{
    const bool done = reportingFailure(lblStatus, [&] {
        db::Database &db = followup::sharedDb();
        // The mark covers the claim's payments as listed and is narrowed to this receipt and
        // order, so what is measured is the payment acted on.
        paymentsMark_.only(followup::listedPaymentPart(IdNum, receipt, order)).save(db, [&] { return act(db); });
    });
    if (!done)
        reportingFailure([this] { LoadList(); });
    return done;
}

// Opens the chosen payment for editing, after checking it under the list's mark. With no row
// chosen it does nothing and logs nothing.
void frmPaymentList::cmdEdit_Click()
{
    const int row = selectedRow();
    if (row < 0)
        return;
    const QTreeWidgetItem *item = lvPayment->topLevelItem(row);
    const QString key = IdNum.trimmed();
    modTemp::InsertLogs(followup::userCode(), QStringLiteral("Adm#: ") + key + QStringLiteral(" - Click Edit Payment Entry"),
                        key);
    // The payment chosen as the list shows it: where another save changed,
    // deleted or replaced it since, nothing opens on what is no longer on
    // file; nor on a payment without an order that another without one
    // under its receipt cannot be told from.
    const PaymentOrder order = keptOrder(item);
    const QString receipt = item->text(0);
    QString apv;
    auto found = followup::PaymentFound::There;
    // Used for reading alone: the voucher number and the result of the search come out through the
    // captured variables. Both are read under the same check, so they belong to the payment as
    // listed.
    if (!overPaymentListed(receipt, order, [&](db::Database &db) {
            apv = followup::claimAPVNum(db, IdNum);
            found = followup::findPayment(db, IdNum, receipt, order);
            return false; // nothing to write
        }))
        return;
    if (found != followup::PaymentFound::There) {
        ui::msgBox(followup::paymentNotFound(found, key, receipt, QStringLiteral("Nothing was opened.")),
                   ui::Buttons::OK | ui::Icon::Exclamation, QStringLiteral("MESSAGE"));
        return;
    }
    // The payment chosen, by its order.
    openEntry({IdNum, 2, receipt, fmt::leadingNumber(item->text(2)),
               fmt::readDate(item->text(1)).value_or(QDateTime()).date(), apv,
               paymentOrderText(order)});
}

// Deletes the chosen payment after three gates: the supervisor's approval, a payment that can be
// told apart, and the delete password. Failing one of them leaves the payment as it is.
void frmPaymentList::cmdDelete_Click()
{
    if (!askSupervisorApproval(QStringLiteral("Delete Payment")))
        return;
    const int row = selectedRow();
    if (row < 0) {
        ui::msgBox(QStringLiteral("Sorry.. No payments to delete."), ui::Buttons::OK | ui::Icon::Information,
                   QStringLiteral("Message"));
        return;
    }
    const QTreeWidgetItem *item = lvPayment->topLevelItem(row);
    // Receipt and order are copied out of the row because LoadList, which a failed delete also
    // runs, destroys the items.
    const QString receipt = item->text(0);
    const PaymentOrder order = keptOrder(item);
    const QString key = IdNum.trimmed();
    // A payment without an order that another without one under its receipt
    // cannot be told from is not deleted: said before the password is asked.
    if (!order) {
        auto found = followup::PaymentFound::There;
        // An early look, so that the clerk is not asked for a password in vain. The deletion
        // itself still goes through the list's mark below.
        if (!reportingFailure([&] { found = followup::findPayment(followup::sharedDb(), key, receipt, order); }))
            return;
        if (found == followup::PaymentFound::NotToldApart) {
            ui::msgBox(followup::paymentNotFound(found, key, receipt, QStringLiteral("Nothing was deleted.")),
                       ui::Buttons::OK | ui::Icon::Exclamation, QStringLiteral("MESSAGE"));
            return;
        }
    }
    auto &password = ui::instance<DeletePasswordDialog>();
    ui::showModal(password);
    if (!password.OKCharge) {
        ui::msgBox(QStringLiteral("Sorry.. you are not allowed to remove payments."),
                   ui::Buttons::OK | ui::Icon::Information, QStringLiteral("Message"));
        return;
    }
    // The deletion and its log entry run in one act on the same database, so a deletion that
    // throws logs nothing. The reload here serves the successful case; after a failure
    // overPaymentListed has done it already.
    if (overPaymentListed(receipt, order, [&](db::Database &db) {
            followup::deletePayment(db, key, receipt, order);
            modTemp::InsertLogs(db, followup::userCode(),
                                QStringLiteral("Adm#: ") + key + QStringLiteral(" - Click Delete Payment Entry"), key);
            return true;
        }))
        reportingFailure([this] { LoadList(); });
}

void frmPaymentList::cmdClose_Click()
{
    modTemp::InsertLogs(followup::userCode(), QStringLiteral("Close Payment Entry"), IdNum.trimmed());
    unload();
}

// Stores the denied mark as soon as the box changes, ticked or unticked, with approval asked for
// both. It also runs when chkRefund_Click takes the tick off, and that caller looks at the box
// afterwards to learn whether it was allowed.
void frmPaymentList::chkDenied_Click()
{
    const bool denied = chkDenied->isChecked();
    // The list and its totals are read again after the click, saved or
    // refused, but after a failure already told: no second box follows it.
    bool readAgain = true;
    if (askSupervisorApproval(QStringLiteral("Tagged as Denied")) && reportingFailure(lblStatus, [&] {
            try {
                db::Database &db = followup::sharedDb();
                deniedMark_.save(db, [&] { followup::saveDeniedMark(db, claimKey(), denied, followup::userCode()); });
            } catch (const std::exception &e) {
                // Of the failures, just a claim being saved elsewhere still has the list read
                // again. The exception is thrown on so that reportingFailure can tell the clerk.
                readAgain = claimBeingSavedElsewhere(e).has_value();
                throw;
            }
        })) {
        denied_.saved();
    } else {
        // Not written: the box shows the mark as stored, noted before it is
        // read, so that the next click is measured against what it shows.
        try {
            deniedMark_.note(followup::sharedDb(), followup::deniedMarkPart(IdNum));
        } catch (const std::exception &) {
            // The mark noted last stands, as the box's does.
        }
        denied_.refused();
    }
    if (readAgain)
        reportingFailure([this] { LoadList(); });
    // Needed although LoadList ends with the same call: LoadList may have been skipped or have
    // failed, and the commands must still match the box.
    followMarks();
}

// Brings the commands into line with the two boxes as shown, saved or not: a tick of Refunded
// turns Edit and New off at once, before Save is pressed. Either mark is enough to do so.
void frmPaymentList::followMarks()
{
    const bool denied = chkDenied->isChecked();
    fraReason->setEnabled(denied);
    if (denied || chkRefund->isChecked()) {
        cmdEdit->setEnabled(false);
        cmdNew->setEnabled(false);
    } else {
        offerPaymentCommands();
    }
}

void frmPaymentList::Command1_Click()
{
    if (!rights::mayOpen(QStringLiteral("frmDenied")))
        return;
    auto &denied = ui::instance<frmDenied>();
    // Handed over trimmed, since the banner's texts begin with a space.
    denied.IdNum = claimKey();
    denied.PatientName = lblPatInfo[0]->text().trimmed();
    reportingFailure([&] { ui::showModal(denied); });
}

// Opens the refund for entry. On a claim already ticked as refunded the panel appears at once;
// otherwise the flag is lifted, so that the clerk's tick opens it.
void frmPaymentList::cmdActivate_Click()
{
    chkRefund->setEnabled(true);
    cmdSaveRefunded->setEnabled(true);
    if (chkRefund->isChecked()) {
        fraRefund->setEnabled(true);
        picRefunded->show();
    } else {
        blnSuppressRefundPanel_ = false;
    }
}

// Changes what the window shows of the refund; the refund itself is stored by
// cmdSaveRefunded_Click. A tick first has the denied mark removed, as a claim is not kept under
// both marks, and is taken back where that fails.
void frmPaymentList::chkRefund_Click()
{
    bool refused = false;
    if (chkRefund->isChecked()) {
        // On a denied claim this asks for approval and writes the removal at once. It stays
        // removed even if the clerk then leaves without saving the refund.
        chkDenied->setChecked(false); // the Denied rule runs for the change
        if (chkDenied->isChecked()) {
            // The denied mark could not be taken off: the refunded mark
            // stays as stored, and the next tick tries again.
            refunded_.refused();
            refused = true;
        }
    }
    // The refund's day and the commands follow the mark the box shows,
    // ticked, unticked or as stored.
    fraRefund->setEnabled(chkRefund->isChecked());
    followMarks();
    // Leaves before the boxes and the panel flag are touched, so the next tick starts from the
    // same state.
    if (refused)
        return;
    if (chkRefund->isChecked()) {
        // Ticked again: the refund the boxes held before.
        const QList<QLineEdit *> boxes{txtRefund, txtVoucherNum, txtDebitMemo, txtDoctorRefunded};
        // The boxes stand in the same order as the values put aside on an untick. On a first tick
        // nothing was put aside, so the loop changes nothing.
        for (qsizetype i = 0; i < untickedRefund_.size(); ++i)
            boxes[i]->setText(untickedRefund_[i]);
        untickedRefund_.clear();
        if (!blnSuppressRefundPanel_) {
            picRefunded->show();
            txtVoucherNum->setFocus();
        }
    } else {
        // Not refunded: the panel shows no refund, as for a claim never
        // refunded, and a Save stores that; the values wait for a tick.
        untickedRefund_ = {txtRefund->text(), txtVoucherNum->text(), txtDebitMemo->text(), txtDoctorRefunded->text()};
        blankRefund();
    }
    blnSuppressRefundPanel_ = false;
}

// Closes the panel and no more: the typed values stay in the boxes and are written by Save.
void frmPaymentList::cmdOk_Click()
{
    picRefunded->hide();
}

namespace {

// Enter in a refund's amount box: the amount as the one reading of a
// typed amount reads it, to the centavo; else refused in words, the typing
// kept. True when read.
bool refundAmountEntered(QLineEdit *box, const QString &caption)
{
    const num::TypedAmount amount = num::readTypedAmount(box->text(), {caption});
    if (!amount) {
        ui::msgBox(amount.refusal, ui::Buttons::OK | ui::Icon::Exclamation, QStringLiteral("MESSAGE"));
        return false;
    }
    box->setText(followup::refundBoxText(*amount.amount));
    return true;
}

} // namespace

void frmPaymentList::txtRefund_Enter() { refundAmountEntered(txtRefund, QStringLiteral("Amount Refunded")); }

// Enter in the panel's last box closes the panel, as Ok does, once the amount can be read; a
// refused amount keeps it open.
void frmPaymentList::txtDoctorRefunded_Enter()
{
    if (refundAmountEntered(txtDoctorRefunded, QStringLiteral("Doctor Refunded")))
        picRefunded->hide();
}

// Stores the refund, or its removal when the box is unticked, in this order: approval, readable
// amounts, the limits, then the write under refundMark_. Nothing the window remembers is updated
// until the write is done.
void frmPaymentList::cmdSaveRefunded_Click()
{
    if (!askSupervisorApproval(QStringLiteral("Refunded")))
        return;
    // The amounts come back in the order of the boxes given here: [0] is the hospital's, [1] the
    // doctor's. Each is held against its own payment total, so money paid to the doctors does not
    // cover a larger hospital refund.
    const auto amounts = followup::typedAmounts(
        {{txtRefund, QStringLiteral("Amount Refunded")}, {txtDoctorRefunded, QStringLiteral("Doctor Refunded")}});
    if (!amounts)
        return;
    // Nothing is refunded beyond what was paid, as the totals show it.
    if (followup::refundBeyondPaid((*amounts)[0], MedicarePaymentAmount) ||
        followup::refundBeyondPaid((*amounts)[1], DoctorPaymentAmount)) {
        ui::msgBox(QStringLiteral("The amount refunded is more than what PhilHealth paid."),
                   ui::Buttons::OK | ui::Icon::Exclamation, QStringLiteral("MESSAGE"));
        return;
    }
    const bool refunded = chkRefund->isChecked();
    // Taken before the write, and used again after it for storedRefundDay_, so the day remembered
    // is the one that was saved.
    const followup::RefundSave saving = refundAsShown((*amounts)[0], (*amounts)[1]);
    const followup::Saving saved = followup::savingMeasured(lblStatus, [&] {
        db::Database &db = followup::sharedDb();
        refundMark_.save(db, [&] { followup::saveRefund(db, claimKey(), saving, refundShown_); });
    });
    // Where another save changed the refund, the stored one is loaded. After a different failure
    // the boxes and Save stay as they are, so the clerk can try again with what he typed.
    if (saved != followup::Saving::Done) {
        if (saved == followup::Saving::ChangedElsewhere)
            afterRefundChangedElsewhere();
        return;
    }
    refunded_.saved();
    fraRefund->setEnabled(false);
    chkRefund->setEnabled(false);
    picRefunded->hide();
    cmdSaveRefunded->setEnabled(false);
    // Has to precede keepRefundShown, which works the day out from it.
    storedRefundDay_ = saving.refundDate;
    reportingFailure([&] {
        // Before LoadList, so that the balance is worked out with the refund just stored.
        showRefund(refunded);
        LoadList();
    });
    keepRefundShown();
    // "Refunded!" blinks while the claim is stored as refunded.
    blnShowRefunded_ = refunded;
    if (!refunded)
        lblRefunded->hide();
}

void frmPaymentList::afterRefundChangedElsewhere()
{
    // The refund another save stored, noted before it is read: the panel
    // shows it, and the next Save is measured against it. What the clerk
    // typed over the refund he had not seen is not kept.
    reportingFailure([this] {
        refundMark_.note(followup::sharedDb(), followup::refundPart(IdNum));
        ClaimRecord &claim = *globals().gClaim;
        if (claim.LoadClaim(IdNum))
            showStoredRefund(claim.IsRefunded, claim.RefundDate);
        LoadList();
    });
    // Done outside the guarded block: if the reading fails part way, the refund's day and the
    // commands still follow the mark the box ends up with.
    fraRefund->setEnabled(chkRefund->isChecked());
    followMarks();
}

// Builds the refund from the boxes. Saving and keepRefundShown both use it, so the copy kept and
// the refund to be saved are formed alike and can be compared. The picker gives a bare date while
// the stored day carries a time, so savedDay gets both.
followup::RefundSave frmPaymentList::refundAsShown(num::Currency amount, num::Currency doctor) const
{
    return {chkRefund->isChecked(), followup::savedDay(storedRefundDay_, dpRefund->date()), amount,
            txtVoucherNum->text(), txtDebitMemo->text(), doctor};
}

// Remembers the refund as the boxes show it; the next save hands this copy to saveRefund beside
// the new values. It must run after the boxes are filled.
void frmPaymentList::keepRefundShown()
{
    const auto amount = [](const QLineEdit *box) {
        // An amount that cannot be read counts as zero here without a message, since this runs on
        // loading and not on the clerk's typing.
        return num::readTypedAmount(box->text(), {}).amount.value_or(num::Currency());
    };
    refundShown_ = refundAsShown(amount(txtRefund), amount(txtDoctorRefunded));
}

void frmPaymentList::Timer1_Timer()
{
    // isHidden() tells the label's own state, while isVisible() is also false when the window
    // itself is not showing, so this flips the sign correctly in both cases.
    if (blnLateClaim_)
        lblLate->setVisible(lblLate->isHidden());
}

void frmPaymentList::Timer2_Timer()
{
    // The flag follows the refund as stored, so a tick of Refunded does not start the sign until
    // it has been saved.
    if (blnShowRefunded_)
        lblRefunded->setVisible(lblRefunded->isHidden());
}

} // namespace cd
