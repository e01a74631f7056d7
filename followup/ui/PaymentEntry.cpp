#include "followup/ui/PaymentEntry.h"

#include "common/ActivityLog.h"
#include "common/AmountLookups.h"
#include "common/BillingLookups.h"
#include "common/ClaimLookups.h"
#include "common/ConfinementDates.h"
#include "common/Globals.h"
#include "common/Navigator.h"
#include "common/ServiceError.h"
#include "common/Sites.h"
#include "common/ui/ApprovalDialog.h"
#include "followup/PaymentData.h"
#include "followup/PaymentSave.h"
#include "followup/PaymentsOfDay.h"
#include "followup/ui/FollowUpUi.h"
#include "followup/ui/SearchOR.h"
#include "platform/fmt/Format.h"
#include "platform/num/Rounding.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DateControls.h"
#include "platform/ui/Events.h"
#include "platform/ui/GridFormat.h"
#include "platform/ui/Ui.h"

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

bool siteIs(const char *code)
{
    return globals().gSiteCode == QLatin1String(code);
}

Currency boxAmount(const QLineEdit *box)
{
    return Currency::fromDouble(fmt::leadingNumber(box->text()));
}

QString net(Currency amount)
{
    return fmt::formatAmount(amount, QStringLiteral("#######0.00"));
}

// The claim has a payment under the receipt (frmPayment.ORExists).
bool ORExists(const QString &idNum, const QString &orNumber)
{
    try {
        return followup::receiptUsed(followup::sharedDb(), idNum, orNumber);
    } catch (const db::DbError &e) {
        throw ServiceError(QStringLiteral("frmPayment.ORExists"), e);
    }
}

} // namespace

frmPayment::Inputs &frmPayment::inputs()
{
    static Inputs kept;
    return kept;
}

frmPayment::frmPayment()
{
    setObjectName(QStringLiteral("frmPayment"));
    setWindowTitle(QStringLiteral("Medicare Payment Entry"));
    auto *layout = new QVBoxLayout(this);

    auto *patient = ui::make<QGroupBox>(this, QStringLiteral("fraPatient"), QStringLiteral(" Patient Information"));
    auto *patientGrid = new QGridLayout(patient);
    const char *captions[] = {"Name", "Hospital #", "Confinement", "Member", "Number", "Date of Claim"};
    for (int i = 0; i < 6; ++i) {
        auto *caption = ui::make<QLabel>(patient, ui::arrayName(QStringLiteral("lblCaption"), i),
                                         QString::fromLatin1(captions[i]));
        if (i == 5)
            lblDateOfClaim = caption;
        patientGrid->addWidget(caption, i, 0);
        lblPatInfo[i] = ui::make<QLabel>(patient, ui::arrayName(QStringLiteral("lblPatInfo"), i));
        lblPatInfo[i]->setFrameShape(QFrame::Panel);
        lblPatInfo[i]->setFrameShadow(QFrame::Sunken);
        patientGrid->addWidget(lblPatInfo[i], i, 1);
    }
    layout->addWidget(patient);

    auto *entry = ui::make<QGroupBox>(this, QStringLiteral("fraEntry"), QStringLiteral("Hospital Payment Entry"));
    auto *grid = new QGridLayout(entry);
    int row = 0;
    auto line = [&](const QString &name, const QString &caption, QLabel **label = nullptr) {
        auto *l = ui::make<QLabel>(entry, name + QStringLiteral("Caption"), caption);
        if (label)
            *label = l;
        grid->addWidget(l, row, 0);
        auto *box = ui::make<QLineEdit>(entry, name);
        l->setBuddy(box); // a caption's "&" is the shortcut to its box
        grid->addWidget(box, row, 1);
        ++row;
        return box;
    };
    txtPayment = line(QStringLiteral("txtPayment"), QStringLiteral("&OR Number"));
    txtPayment->setMaxLength(15);
    cmdSearch = ui::make<QPushButton>(entry, QStringLiteral("cmdSearch"), QStringLiteral("..."));
    grid->addWidget(cmdSearch, row - 1, 2);
    cmdAutoAllocate = ui::make<QPushButton>(entry, QStringLiteral("cmdAutoAllocate"), QStringLiteral("<<<"));
    grid->addWidget(cmdAutoAllocate, row - 1, 3);
    auto *dateCaption = ui::make<QLabel>(entry, QStringLiteral("dtPaymentCaption"), QStringLiteral("Payment &Date"));
    grid->addWidget(dateCaption, row, 0);
    dtPayment = ui::make<ui::DatePicker>(entry, QStringLiteral("dtPayment"));
    dtPayment->limitToClaimDays();
    dateCaption->setBuddy(dtPayment);
    grid->addWidget(dtPayment, row++, 1);
    txtRoomBoard = line(QStringLiteral("txtRoomBoard"), QStringLiteral("Room and Board "));
    txtDrugs = line(QStringLiteral("txtDrugs"), QStringLiteral("Drugs "));
    txtOthers = line(QStringLiteral("txtOthers"), QStringLiteral("Xray/Lab/Others "));
    txtORAmt = line(QStringLiteral("txtORAmt"), QStringLiteral("OR "));
    txtTax = line(QStringLiteral("txtTax"), QStringLiteral("Tax"), &lblTax);
    txtEntry = line(QStringLiteral("txtEntry"), QStringLiteral("&Payment"));
    txtEntry->setReadOnly(true);
    txtAPVNum = line(QStringLiteral("txtAPVNum"), QStringLiteral("APV Number "));
    txtAPVNum->setMaxLength(100);
    for (QLineEdit *box : {txtRoomBoard, txtDrugs, txtOthers, txtORAmt, txtTax, txtEntry})
        box->setMaxLength(10);
    grid->addWidget(ui::make<QLabel>(entry, QStringLiteral("lblPaymentCaption0"), QStringLiteral("Total Hospital Claim")),
                    row, 0);
    lblPayment[0] = ui::make<QLabel>(entry, ui::arrayName(QStringLiteral("lblPayment"), 0));
    grid->addWidget(lblPayment[0], row++, 1);
    grid->addWidget(ui::make<QLabel>(entry, QStringLiteral("lblPaymentCaption1"), QStringLiteral("Total Payments")), row, 0);
    lblPayment[1] = ui::make<QLabel>(entry, ui::arrayName(QStringLiteral("lblPayment"), 1));
    grid->addWidget(lblPayment[1], row++, 1);
    // One figure: what the receipt has left once the payment on screen is
    // paid from it (its caption says so), however the receipt came.
    txtORAmount = line(QStringLiteral("txtORAmount"), QStringLiteral("OR Balance after Payment"));
    txtORAmount->setReadOnly(true);
    layout->addWidget(entry);

    auto *buttons = new QHBoxLayout;
    cmdSave = ui::make<QPushButton>(this, QStringLiteral("cmdSave"), QStringLiteral("&Save"));
    cmdSave->setToolTip(QStringLiteral("Save Entries"));
    cmdCancel = ui::make<QPushButton>(this, QStringLiteral("cmdCancel"), QStringLiteral("&Close"));
    cmdCancel->setToolTip(QStringLiteral("Close Window"));
    cmdDoctorsPayment = ui::make<QPushButton>(this, QStringLiteral("cmdDoctorsPayment"), QStringLiteral("View Doctor"));
    buttons->addWidget(cmdSave);
    buttons->addWidget(cmdCancel);
    buttons->addStretch(1);
    buttons->addWidget(cmdDoctorsPayment);
    layout->addLayout(buttons);
    lblStatus = makeWaitLine(this);
    layout->addWidget(lblStatus);

    QWidget *order[] = {txtPayment, cmdSearch, cmdAutoAllocate, dtPayment, txtRoomBoard, txtDrugs, txtOthers,
                        txtORAmt,   txtTax,    txtEntry,        txtAPVNum, cmdSave,      cmdCancel, cmdDoctorsPayment};
    for (size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);

    ui::onKeyPress(txtPayment, [this](int &key) { txtPayment_KeyPress(key); });
    ui::textKeepsKeyRule(txtPayment, fmt::capital);
    // A number pasted waits for its look-up as one typed does.
    connect(txtPayment, &QLineEdit::textEdited, this, [this] { cmdSave->setEnabled(false); });
    // Left without Enter (Tab, a click on another field), a receipt number
    // not tested yet is tested all the same, as Enter does.
    ui::onValidate(txtPayment, [this](bool &cancel) {
        const QString typed = txtPayment->text().trimmed();
        if (typed.isEmpty() || typed == testedReceipt_ || (receipt_ && receipt_->number == typed))
            return;
        cancel = !lookUpReceipt(false);
    });
    ui::keysFollow(txtAPVNum, fmt::capital);
    for (QLineEdit *box : {txtRoomBoard, txtDrugs, txtOthers, txtORAmt, txtTax}) {
        ui::onKeyPress(box, [this, box](int &key) {
            if (key == ui::keys::Enter) {
                key = 0;
                if (box == txtORAmt)
                    txtORAmt_Enter();
                focusNextChild();
                return;
            }
            key = followup::entryAmountKey(box->text(), key);
        });
        ui::textKeepsKeyRule(box, [](const QString &text, int, int key) { return followup::entryAmountKey(text, key); });
    }
    for (QLineEdit *box : {txtRoomBoard, txtDrugs, txtOthers, txtORAmt})
        ui::onChange(box, [this] { groupChanged(); });
    ui::onChange(txtTax, [this] { sumORAmount(); });
    ui::enterMovesOn(txtEntry);
    ui::enterMovesOn(txtAPVNum);
    ui::enterMovesOn(dtPayment);
    ui::onGotFocus(cmdSearch, [this] {
        if (!txtPayment->text().trimmed().isEmpty())
            txtRoomBoard->setFocus();
    });
    ui::onClick(cmdSearch, [this] { cmdSearch_Click(); });
    ui::onClick(cmdAutoAllocate, [this] { cmdAutoAllocate_Click(); });
    ui::onClick(cmdSave, [this] { cmdSave_Click(); });
    ui::onClick(cmdCancel, [this] { cmdCancel_Click(); });
    ui::onClick(cmdDoctorsPayment, [this] { cmdDoctorsPayment_Click(); });
}

void frmPayment::formLoad()
{
    const Inputs &in = inputs();
    if (siteIs(site::QJ)) {
        lblDateOfClaim->hide();
        lblPatInfo[5]->hide();
    }
    if (siteIs(site::KLUV)) {
        lblTax->hide();
        txtTax->hide();
    }
    dtPayment->setMaximumDate(followup::today());
    cmdSave->setEnabled(!txtPayment->text().isEmpty());
    cmdSearch->setEnabled(newMode());
    allowSameOR_ = false;
    stored_.reset();
    shown_ = {};
    receipt_.reset();
    askedReceipt_.clear();
    testedReceipt_ = newMode() ? QString() : mdlMembers::receiptNumber(in.ORNumber);
    beyondShown_.reset();
    mark_.clear();
    cmdAutoAllocate->setEnabled(false);
    reportingFailure([&] {
        db::Database &db = followup::sharedDb();
        // The payment edited is noted before anything of it is read.
        if (!newMode()) {
            mark_ = RecordMark::ofClaim(in.IdNum);
            mark_.note(db, followup::paymentPart(in.IdNum, in.ORNumber, paymentOrderOf(in.PaymentOrder)));
        }
        ClaimRecord &claim = *globals().gClaim;
        if (!claim.LoadClaim(in.IdNum))
            return;
        hasPackage_ = mdlMembers::HasPackage(db, in.IdNum);
        readDoctorsPayments();
        const QString values[] = {
            claim.PatientName(), claim.HospNum,
            fmt::formatDate(claim.AdmissionDate, QStringLiteral("mm/dd/yyyy")) + u'-' +
                fmt::formatDate(fmt::readDate(claim.DischargeDate).value_or(QDateTime()), QStringLiteral("mm/dd/yyyy")),
            claim.Member.MemberName(), claim.Member.MemberPIN, fmt::generalDate(claim.ClaimDate.date())};
        for (int i = 0; i < 6; ++i)
            lblPatInfo[i]->setText(u' ' + values[i]);
        txtPayment->setText(mdlMembers::receiptNumber(in.ORNumber));
        txtAPVNum->setText(in.APVNum);
        if (in.Payment > 0) {
            txtEntry->setText(fmt::formatNumber(in.Payment, QStringLiteral("#########0.00")));
            if (mdlMembers::LoadORAmount(db, in.ORNumber))
                receiptBalance(Currency::fromDouble(fmt::leadingNumber(globals().gORAmount)));
            loadPaymentDetails();
        }
        // The payment edited shows its day as stored; a payment dated after
        // today still shows it.
        const QDate day = stored_ ? stored_->datePaid.date() : in.DatePaid;
        if (day.isValid() && day > dtPayment->maximumDate())
            dtPayment->setMaximumDate(day);
        dtPayment->setValue(day);
        hospitalClaim();
        showTotalPayments();
    });
    cmdSave->setEnabled(!txtPayment->text().isEmpty());
    cmdAutoAllocate->setEnabled(false);
}

void frmPayment::hospitalClaim()
{
    db::Database &db = followup::sharedDb();
    ClaimRecord &claim = *globals().gClaim;
    const QString key = inputs().IdNum.trimmed();
    claim.Charges.Summary.Load(key);
    const auto &s = claim.Charges.Summary;
    const auto &a = claim.Charges.Amounts;
    followup::EntryClaimInputs in;
    in.site = globals().gSiteCode;
    in.admitted = fmt::readDate(mdlMembers::GetAdmissionDate(db, key)).value_or(QDateTime());
    in.benefitsImplementation = globals().settings.BenefitsImplementationDate;
    in.hasPackage = hasPackage_;
    in.chargesHospitalClaim = s.RoomHospital + s.DrugsHospital + s.XrayLabHospital + s.ORFeeHospital + s.OutsideHospital;
    in.computedShare = a.RoomHospital + a.DrugsHospital + a.XrayLabHospital + a.ORFeeHospital;
    if (siteIs(site::YIR) && hasPackage_) {
        in.firstShare = followup::packageHospitalShare(db, mdlMembers::GetPackageID(db, key));
        in.secondHciClaim = followup::packageHCIClaim(db, mdlMembers::GetSecondaryPackageID(db, key));
        in.firstMultiplier = mdlMembers::GetFirstMultiplier(db, key);
        in.secondMultiplier = mdlMembers::GetSecondMultiplier(db, key);
    } else if ((siteIs(site::KSV) || siteIs(site::ZUNTA)) && hasPackage_) {
        in.packageAmount = followup::packageAmount(db, mdlMembers::GetPackageID(db, key));
    }
    if (const auto caption = followup::entryHospitalClaim(in))
        lblPayment[0]->setText(*caption);
}

followup::Split frmPayment::split() const
{
    return {boxAmount(txtRoomBoard), boxAmount(txtDrugs), boxAmount(txtOthers), boxAmount(txtORAmt), boxAmount(txtTax)};
}

void frmPayment::groupChanged()
{
    if (siteIs(site::QJ))
        txtTax->setText(followup::entryTaxAsTyped(split())); // its change runs the totals
    sumORAmount();
}

bool frmPayment::underStoredReceipt() const
{
    return !newMode() && mdlMembers::sameReceipt(txtPayment->text(), inputs().ORNumber);
}

Currency frmPayment::beyondSplit() const
{
    // A stored payment keeps what it counted while it stays under its
    // receipt; a package claim's payment moved to another receipt counts
    // afresh, as a new one there: the doctors paid under its old receipt
    // are that receipt's.
    if (stored_ && (!hasPackage_ || underStoredReceipt()))
        return followup::storedBeyondSplit(stored_->amount, shown_.split);
    return followup::doctorsToCount(doctorsPaid_, hasPackage_, mdlMembers::receiptNumber(txtPayment->text()),
                                    stored_ ? std::optional<PaymentOrder>(stored_->order) : std::nullopt);
}

void frmPayment::readDoctorsPayments()
{
    doctorsPaid_ = followup::claimDoctorsPaid(followup::sharedDb(), inputs().IdNum);
}

void frmPayment::sumORAmount()
{
    beyondShown_ = beyondSplit();
    const Currency payment = followup::entryNet(split(), *beyondShown_);
    txtEntry->setText(net(payment));
    showReceiptLeft();
    cmdSave->setEnabled(boxAmount(txtEntry) > Currency() && !txtPayment->text().isEmpty());
}

void frmPayment::showReceiptLeft()
{
    // Only where the receipt's amount was read.
    txtORAmount->setText(receipt_ ? net(orRemaining_ - boxAmount(txtEntry)) : QString());
}

void frmPayment::txtORAmt_Enter()
{
    txtTax->setText(followup::entryTaxOnEnter(globals().gSiteCode, split(), beyondSplit()));
}

followup::ReceiptLeftOut frmPayment::receiptLeftOut() const
{
    // The payment edited under its receipt is left out with what it
    // counted; the doctors' payments that a payment coming under the
    // receipt counts are paid in it.
    const Inputs &in = inputs();
    return followup::ReceiptLeftOut::forPayment(in.IdNum, underStoredReceipt(), paymentOrderOf(in.PaymentOrder),
                                                beyondSplit());
}

void frmPayment::receiptBalance(Currency receiptAmount)
{
    receipt_ = ChosenReceipt{txtPayment->text().trimmed(), receiptAmount};
    // What the receipt paid out besides the payment on screen.
    const Currency beyond = beyondSplit();
    orRemaining_ = Currency::fromDouble(fmt::leadingNumber(
        net(receiptAmount - followup::receiptApplied(followup::sharedDb(), txtPayment->text(), receiptLeftOut()))));
    lockEntry(followup::receiptLocksEntry(orRemaining_, txtPayment->text()));
    // The receipt decides what of the doctors' payments the payment counts:
    // an amount shown follows it.
    if (beyondShown_ && beyond != *beyondShown_)
        sumORAmount();
    else
        showReceiptLeft();
}

void frmPayment::lockEntry(bool locked)
{
    // Locked while the receipt has nothing left; another receipt with a
    // balance opens the boxes again.
    if (locked)
        cmdAutoAllocate->setEnabled(false);
    for (QLineEdit *box : {txtRoomBoard, txtDrugs, txtOthers, txtORAmt})
        box->setReadOnly(locked);
}

void frmPayment::loadPaymentDetails()
{
    const Inputs &in = inputs();
    const auto stored =
        followup::storedPayment(followup::sharedDb(), in.IdNum, in.ORNumber, paymentOrderOf(in.PaymentOrder));
    if (!stored)
        return;
    const QString mask = QStringLiteral("#######.00");
    const followup::Split &s = stored->split;
    {
        // The stored payment shows as it is: its amount is what the clerk
        // entered, not worked out again from its split.
        ui::Silently quiet{txtRoomBoard, txtDrugs, txtOthers, txtORAmt, txtTax};
        txtRoomBoard->setText(fmt::formatAmount(s.roomBoard, mask));
        txtDrugs->setText(fmt::formatAmount(s.drugs, mask));
        txtOthers->setText(fmt::formatAmount(s.others, mask));
        txtORAmt->setText(fmt::formatAmount(s.orFee, mask));
        txtTax->setText(fmt::formatAmount(s.tax, mask));
    }
    txtAPVNum->setText(stored->apvNum);
    stored_ = stored;
    shown_.split = split();
    sumORAmount(); // the stored amount, and what the receipt has left after it
    shown_.payment = boxAmount(txtEntry);
}

void frmPayment::txtPayment_KeyPress(int &keyAscii)
{
    if (keyAscii != ui::keys::Enter && keyAscii != ui::keys::Tab) {
        keyAscii = QChar(keyAscii).toUpper().unicode();
        cmdSave->setEnabled(false);
        return;
    }
    keyAscii = 0;
    lookUpReceipt(true);
}

bool frmPayment::lookUpReceipt(bool moveOn)
{
    bool found = true;
    reportingFailure([&] {
        // The receipt is shown, read and saved in the cashier's form,
        // however it was typed; a further payment under it is the clerk's
        // choice for this receipt only.
        const QString number = mdlMembers::receiptNumber(txtPayment->text());
        allowSameOR_ = false;
        if (ORExists(inputs().IdNum, number)) {
            txtPayment->setText(number);
            testedReceipt_ = number;
            // Answered either way, the box shows what the receipt has left.
            askSameReceipt(moveOn);
            if (mdlMembers::LoadORAmount(followup::sharedDb(), number)) {
                receiptBalance(Currency::fromDouble(fmt::leadingNumber(globals().gORAmount)));
                tellReceiptUsedUp();
            }
            return;
        }
        if (mdlMembers::LoadORAmount(followup::sharedDb(), number)) {
            txtPayment->setText(number);
            testedReceipt_ = number;
            receiptChosen(Currency::fromDouble(fmt::leadingNumber(globals().gORAmount)), moveOn);
            return;
        }
        found = false;
        ui::msgBox(QStringLiteral("OR Number does not exists!"), ui::Buttons::OK);
        if (moveOn)
            txtPayment->setFocus();
        cmdSave->setEnabled(false);
    });
    return found;
}

bool frmPayment::askSameReceipt(bool moveOn)
{
    askedReceipt_ = mdlMembers::receiptNumber(txtPayment->text());
    if (ui::msgBox(QStringLiteral("OR # already exists. Do you want to insert the new payment with the same OR #"),
                   ui::Buttons::YesNo, QStringLiteral("MESSAGE")) != ui::Answer::Yes) {
        allowSameOR_ = false;
        return false;
    }
    if (moveOn)
        focusNextChild();
    allowSameOR_ = true;
    cmdSave->setEnabled(true);
    return true;
}

void frmPayment::receiptChosen(Currency receiptAmount, bool moveOn)
{
    const Inputs &in = inputs();
    // The payment edited (of an order above 1) under the receipt keeps its
    // own split: no automatic one.
    const bool hasPayment =
        in.PaymentOrder.toInt() > 1 && followup::receiptUsed(followup::sharedDb(), in.IdNum, in.ORNumber);
    cmdAutoAllocate->setEnabled(!hasPayment);
    if (moveOn)
        focusNextChild();
    receiptBalance(receiptAmount);
    cmdSave->setEnabled(true);
    tellReceiptUsedUp();
}

void frmPayment::tellReceiptUsedUp()
{
    // The boxes lock under a receipt with nothing left: the clerk is told
    // why, in the words the save refuses it with.
    if (followup::receiptUsedUp(orRemaining_))
        ui::msgBox(followup::amountRefusal(followup::SaveOutcome::ReceiptUsedUp), ui::Buttons::OK);
}

void frmPayment::cmdSearch_Click()
{
    auto &picker = ui::instance<frmSearchOR>();
    ui::showModal(picker);
    reportingFailure([&] {
        const Inputs &in = inputs();
        if (picker.OK) {
            txtPayment->setText(mdlMembers::receiptNumber(picker.ORNumber));
            // A picked receipt is tested as a typed one: a further payment
            // under a receipt the claim has one under is the clerk's choice.
            allowSameOR_ = false;
            if (ORExists(in.IdNum, txtPayment->text()))
                askSameReceipt();
            receiptBalance(Currency::fromDouble(picker.ORAmount));
            tellReceiptUsedUp();
        }
        const bool hasPayment =
            in.PaymentOrder.toInt() > 1 && followup::receiptUsed(followup::sharedDb(), in.IdNum, in.ORNumber);
        if (!followup::receiptLocksEntry(orRemaining_, txtPayment->text()))
            cmdAutoAllocate->setEnabled(!hasPayment);
    });
}

void frmPayment::cmdAutoAllocate_Click()
{
    reportingFailure([this] {
        ClaimRecord &claim = *globals().gClaim;
        if (!claim.Charges.Amounts.Load(inputs().IdNum.trimmed()))
            return;
        const auto &a = claim.Charges.Amounts;
        txtRoomBoard->setText(fmt::numberText(a.RoomHospital));
        txtDrugs->setText(fmt::numberText(a.DrugsHospital));
        txtOthers->setText(fmt::numberText(a.XrayLabHospital));
        txtORAmt->setText(fmt::numberText(a.ORFeeHospital));
        txtTax->setText(followup::entryTaxOfComputation(
            globals().gSiteCode, {a.RoomHospital, a.DrugsHospital, a.XrayLabHospital, a.ORFeeHospital, Currency()}));
        const followup::Split s = split();
        txtEntry->setText(net(Currency::fromDouble(num::roundHalfEven((s.groups() - s.tax).toDouble(), 2))));
        showReceiptLeft();
        cmdSave->setEnabled(!txtPayment->text().isEmpty());
    });
}

void frmPayment::cmdSave_Click()
{
    Inputs &in = inputs();
    const QString user = followup::userCode();
    bool close = false;
    const bool approved = askSupervisorApproval(QStringLiteral("Save/Edit Payment - Individual"));
    [&] {
        if (txtAPVNum->text().trimmed().isEmpty()) {
            ui::msgBox(QStringLiteral("Please enter the APV number!"), ui::Buttons::OK);
            return;
        }
        if (!approved)
            return;
        // Each amount to the centavo, so that the split written adds up to
        // the payment.
        const auto typed = followup::typedSplit(txtRoomBoard, txtDrugs, txtOthers, txtORAmt, txtTax, txtEntry);
        if (!typed)
            return;
        const QDate day = dtPayment->date();
        // The stored payment keeps what the clerk left as it showed: its
        // amounts to the last fraction, its time of day while its day stays.
        const followup::PaymentAmounts amounts =
            stored_ ? followup::keptAmounts({typed->split, typed->payment}, shown_,
                                            {stored_->split, stored_->amount})
                    : followup::PaymentAmounts{typed->split, typed->payment};
        // What the receipt has left for the payment, where the window knows
        // the amount of the receipt on screen.
        const bool receiptKnown = receipt_ && receipt_->number == txtPayment->text().trimmed();
        const followup::SaveOutcome refused =
            followup::amountOutcome(amounts.payment, receiptKnown ? std::optional(orRemaining_) : std::nullopt);
        if (refused != followup::SaveOutcome::Saved) {
            ui::msgBox(followup::amountRefusal(refused), ui::Buttons::OK);
            readFigures(); // what the refusal was measured by, as stored now
            return;
        }
        // The clerk answers for the payments of the day as they stand now:
        // the move is refused where another save changed them meanwhile.
        std::optional<RecordMark> ofDay;
        if (newMode() && !reportingFailure([&] { ofDay = followup::notePaymentsOfDay(followup::sharedDb(), day); }))
            return;
        const bool updateAll =
            ui::msgBox(QStringLiteral("Do you want to update all payments with date ") +
                           day.toString(QStringLiteral("MM/dd/yyyy")) + QStringLiteral(" to OR # ") + txtPayment->text(),
                       ui::Buttons::YesNo | ui::Icon::Question, QStringLiteral("MESSAGE")) == ui::Answer::Yes;
        followup::PaymentSave save;
        save.mode = newMode() ? followup::PaymentSave::Mode::Insert : followup::PaymentSave::Mode::Edit;
        save.site = globals().gSiteCode;
        save.idNum = in.IdNum;
        save.orNumber = txtPayment->text();
        save.oldORNumber = in.ORNumber;
        save.order = paymentOrderOf(in.PaymentOrder);
        save.amount = amounts.payment;
        save.datePaid = followup::savedDay(stored_ ? stored_->datePaid : QDateTime(), day);
        save.split = amounts.split;
        save.taxText = txtTax->text();
        save.apvNum = txtAPVNum->text();
        save.user = user;
        save.allowSameReceipt = allowSameOR_;
        save.updateAllOfDay = newMode() && updateAll;
        if (save.updateAllOfDay)
            save.paymentsOfDay = ofDay;
        if (receiptKnown)
            save.receiptAmount = receipt_->amount;
        save.beyondSplit = beyondSplit();
        // Over another save, the figures show the records as they are now.
        const std::optional<followup::SaveResult> result =
            followup::paymentSaved(lblStatus, save, mark_, [this] { readFigures(); });
        if (!result)
            return;
        if (result->outcome == followup::SaveOutcome::ReceiptUsed) {
            // The claim has a payment under the receipt, and the clerk did
            // not accept another under it when asked; never asked, one was
            // entered since he typed the receipt.
            const QString receipt = mdlMembers::receiptNumber(save.orNumber);
            const QString happened =
                askedReceipt_ == receipt
                    ? QStringLiteral("Claim %1 already has a payment under OR # %2, and a further payment under it "
                                     "was not accepted")
                    : QStringLiteral("A payment of claim %1 under OR # %2 was entered at another workstation or in "
                                     "another window after you typed the OR #");
            ui::msgBox(happened.arg(in.IdNum.trimmed(), receipt) +
                           QStringLiteral("; nothing was saved. Press Enter in the OR Number box and answer Yes to "
                                          "insert this payment under the same OR #, or type another OR #."),
                       ui::Buttons::OK | ui::Icon::Exclamation, QStringLiteral("MESSAGE"));
            readFigures();
            txtPayment->setFocus();
            return;
        }
        if (result->outcome == followup::SaveOutcome::SplitFailed) {
            readFigures(); // its error was shown; the boxes keep their values
            return;
        }
        if (result->outcome == followup::SaveOutcome::EditRefused) {
            ui::msgBox(result->refusal, ui::Buttons::OK | ui::Icon::Exclamation, QStringLiteral("MESSAGE"));
            readFigures();
            return;
        }
        if (result->outcome != followup::SaveOutcome::Saved) {
            // Refused for its amount in the save's turn, by the rule above.
            ui::msgBox(followup::amountRefusal(result->outcome), ui::Buttons::OK);
            readFigures();
            return;
        }
        in.PaymentOrder = paymentOrderText(result->order);
        saved(save, {typed->split, typed->payment});
        if (opener_)
            reportingFailure([this] { opener_->LoadList(); });
        // At VEQ the window stays open for the next payment.
        close = !siteIs(site::VEQ);
    }();
    // Every attempt is logged, on its own: a refused save leaves this row.
    modTemp::InsertLogs(user, QStringLiteral("Adm#: ") + in.IdNum + QStringLiteral(" - Save Payment Entry"),
                        in.IdNum.trimmed());
    if (close)
        unload();
}

void frmPayment::saved(const followup::PaymentSave &save, const followup::PaymentAmounts &typed)
{
    Inputs &in = inputs();
    if (newMode()) {
        stored_.reset(); // the next save adds another payment, as typed
    } else {
        // The next save changes the payment as this one wrote it: under its
        // receipt now, of its order, its day and amounts as written (those
        // the clerk types again as they were typed keep theirs).
        in.ORNumber = mdlMembers::receiptNumber(save.orNumber);
        in.DatePaid = save.datePaid.date();
        in.Payment = save.amount.toDouble();
        stored_ = followup::StoredPayment{paymentOrderOf(in.PaymentOrder), save.amount,   save.split,
                                          stored_ ? stored_->outside : Currency(), save.apvNum.trimmed(),
                                          save.datePaid};
        shown_ = typed;
    }
    for (QLineEdit *box : {txtRoomBoard, txtDrugs, txtOthers, txtORAmt, txtTax, txtAPVNum})
        box->clear();
    // The claim's payments and what the receipt has left count the payment
    // written.
    readFigures();
}

void frmPayment::showTotalPayments()
{
    lblPayment[1]->setText(followup::amountLabel(
        Currency::fromDouble(modTemp::GetPaymentTotal(followup::sharedDb(), inputs().IdNum))));
}

void frmPayment::readFigures()
{
    reportingFailure([this] {
        showTotalPayments();
        readDoctorsPayments();
        if (receipt_) {
            receiptBalance(receipt_->amount);
            sumORAmount();
        }
    });
}

void frmPayment::cmdDoctorsPayment_Click()
{
    const QString key = inputs().IdNum.trimmed();
    modTemp::InsertLogs(followup::userCode(), QStringLiteral("Adm#: ") + key + QStringLiteral(" - Click Doctors Payment"),
                        key);
    nav::navigator().showDoctorListPatient(key, dtPayment->date(), txtPayment->text());
    // What the doctors received counts in the running totals, and in what
    // the receipt has left.
    reportingFailure([&] {
        readDoctorsPayments();
        if (receipt_)
            receiptBalance(receipt_->amount);
        if (hasPackage_)
            sumORAmount();
    });
}

void frmPayment::cmdCancel_Click()
{
    modTemp::InsertLogs(followup::userCode(), QStringLiteral("Exit Payment Entry"), QString());
    unload();
}

} // namespace cd
