/*
 * Finds a claim, shows its patient, refundable amount and saved voucher, then writes the voucher
 * back and can send it to the report viewer. A search sets IdNum, and LoadList turns it into
 * loaded_ and mark_, the pair a save goes by. cmdSave_Click checks the boxes, writes the voucher
 * against that mark and only then copies the values into the fields that the overridden getters
 * return. Printing therefore has to follow a successful save.
 */
#include "followup/ui/PettyCash.h"

#include "common/Globals.h"
#include "common/Navigator.h"
#include "common/ui/ListPatients.h"
#include "followup/PettyCash.h"
#include "followup/ui/FollowUpUi.h"
#include "platform/components/ClaimRecord.h"
#include "platform/fmt/Format.h"
#include "platform/fmt/TypedDate.h"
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

// Builds the widgets and connects their events; formLoad sets the first values. The widgets belong
// to their Qt parents, so the member pointers need no cleanup.
frmPettyCash::frmPettyCash()
{
    setObjectName(QStringLiteral("frmPettyCash"));
    setWindowTitle(QStringLiteral("Petty Cash Voucher"));
    auto *layout = new QVBoxLayout(this);
    auto *patient = ui::make<QGroupBox>(this, QStringLiteral("fraPatient"), QStringLiteral(" Patient Information"));
    auto *grid = new QGridLayout(patient);
    grid->addWidget(ui::make<QLabel>(patient, QStringLiteral("lblAdmNum"), QStringLiteral("Adm Num.")), 0, 0);
    auto *search = new QHBoxLayout;
    txtSearch = ui::make<QLineEdit>(patient, QStringLiteral("txtSearch"));
    cmdSearch = ui::make<QPushButton>(patient, QStringLiteral("cmdSearch"), QStringLiteral("..."));
    cmdSearch->setToolTip(QStringLiteral("Click here to search patient"));
    cmdSearch->setFlat(true);
    search->addWidget(txtSearch, 1);
    search->addWidget(cmdSearch);
    grid->addLayout(search, 0, 1);
    grid->addWidget(ui::make<QLabel>(patient, QStringLiteral("lblName"), QStringLiteral("Name")), 1, 0);
    txtName = ui::make<QLineEdit>(patient, QStringLiteral("txtName"));
    grid->addWidget(txtName, 1, 1);
    // Each caption pairs with the lblPatInfo of the same index, which LoadList fills by number.
    // Rows 0 and 1 are taken, so i = 0 to 2 lands on rows 2 to 4.
    const char *captions[] = {"Name", "Confinement", "Medicare Type"};
    for (int i = 0; i < 3; ++i) {
        grid->addWidget(ui::make<QLabel>(patient, ui::arrayName(QStringLiteral("lblCaption"), i),
                                         QString::fromLatin1(captions[i])),
                        2 + i, 0);
        lblPatInfo[i] = ui::make<QLabel>(patient, ui::arrayName(QStringLiteral("lblPatInfo"), i));
        lblPatInfo[i]->setFrameShape(QFrame::Panel);
        lblPatInfo[i]->setFrameShadow(QFrame::Sunken);
        grid->addWidget(lblPatInfo[i], 2 + i, 1);
    }
    layout->addWidget(patient);

    auto *voucher = new QGridLayout;
    int row = 0;
    // Puts a caption and its box on one grid row. The increment sits in the second addWidget, so
    // both use the same row and the next call starts one lower: txtOR takes row 0, dtDateNow row
    // 5.
    auto field = [&](const char *caption, QWidget *box) {
        voucher->addWidget(ui::make<QLabel>(this, box->objectName() + QStringLiteral("Caption"), QString::fromLatin1(caption)),
                           row, 0);
        voucher->addWidget(box, row++, 1);
    };
    txtOR = ui::make<QLineEdit>(this, QStringLiteral("txtOR"));
    field("OR. Number", txtOR);
    txtDateofPayment = ui::make<ui::MaskedEdit>(this, QStringLiteral("txtDateofPayment"), QStringLiteral("##/##/####"));
    field("Date ", txtDateofPayment);
    txtPaymentFor = ui::make<QLineEdit>(this, QStringLiteral("txtPaymentFor"));
    field("Payment For", txtPaymentFor);
    txtEntry = ui::make<QLineEdit>(this, QStringLiteral("txtEntry"));
    field("Entry", txtEntry);
    txtRefund = ui::make<QLineEdit>(this, QStringLiteral("txtRefund"));
    txtRefund->setAlignment(Qt::AlignRight);
    field("Refund", txtRefund);
    dtDateNow = ui::make<ui::DatePicker>(this, QStringLiteral("dtDateNow"));
    field("Print Date", dtDateNow);
    layout->addLayout(voucher);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    cmdSave = ui::make<QPushButton>(this, QStringLiteral("cmdSave"), QStringLiteral("&Save"));
    cmdSavePrint = ui::make<QPushButton>(this, QStringLiteral("cmdSavePrint"), QStringLiteral("Save &Print"));
    cmdClose = ui::make<QPushButton>(this, QStringLiteral("cmdClose"), QStringLiteral("&Close"));
    buttons->addWidget(cmdSave);
    buttons->addWidget(cmdSavePrint);
    buttons->addWidget(cmdClose);
    layout->addLayout(buttons);
    lblStatus = makeWaitLine(this);
    layout->addWidget(lblStatus);

    // Enter searches and returns before the capital rule. It does not look at cmdSearch's enabled
    // state, so Enter in an empty box still reaches cmdSearch_Click, which then opens the patient
    // list.
    ui::onKeyPress(txtSearch, [this](int &key) {
        if (key == ui::keys::Enter) {
            key = 0;
            cmdSearch_Click();
            return;
        }
        key = fmt::capital(key);
    });
    ui::textKeepsKeyRule(txtSearch, fmt::capital);
    ui::onChange(txtSearch, [this] { cmdSearch->setEnabled(!txtSearch->text().isEmpty()); });
    ui::onGotFocus(txtSearch, [this] { txtSearch->selectAll(); });
    ui::onGotFocus(txtDateofPayment, [this] { txtDateofPayment->selectAll(); });
    ui::onKeyPress(txtOR, [this](int &key) {
        if (key == ui::keys::Enter) {
            key = 0;
            txtPaymentFor->setFocus();
        }
    });
    ui::onKeyPress(txtPaymentFor, [this](int &key) {
        if (key == ui::keys::Enter) {
            key = 0;
            txtEntry->setFocus();
        }
    });
    ui::onClick(cmdSearch, [this] {
        txtSearch->setFocus();
        cmdSearch_Click();
    });
    ui::onClick(cmdSave, [this] { cmdSave_Click(); });
    ui::onClick(cmdSavePrint, [this] { cmdSavePrint_Click(); });
    ui::onClick(cmdClose, [this] { unload(); });
    resize(ui::twipsToPixels(7000), ui::twipsToPixels(6000));
}

void frmPettyCash::formLoad()
{
    dtDateNow->setValue(followup::today());
    cmdSearch->setEnabled(!txtSearch->text().isEmpty());
}

// Settles on one claim number: the typed text if LoadClaim accepts it, otherwise what the patient
// list returns. key stays empty until one of them gives a number, so a failure or an empty answer
// leaves the window as it was.
void frmPettyCash::cmdSearch_Click()
{
    const QString text = txtSearch->text().trimmed();
    QString key;
    const bool searched = followup::reportingFailure([&] {
        if (!text.isEmpty() && globals().gClaim->LoadClaim(text))
            key = text;
        else
            key = modTemp::gListPatients().ShowList(text, QString());
    });
    if (!searched || key.isEmpty())
        return;
    IdNum = key;
    LoadList();
    txtOR->setFocus();
}

void frmPettyCash::LoadList()
{
    followup::reportingFailure([this] {
        ClaimRecord &claim = *globals().gClaim;
        // loaded_ changes only after the claim is found. Saving goes by loaded_, not by IdNum,
        // which may already name another claim.
        if (!claim.LoadClaim(IdNum))
            return;
        // The voucher is noted before it is read: a save elsewhere from here
        // on is one the window has not seen.
        db::Database &db = followup::sharedDb();
        mark_ = followup::pettycash::noteVoucher(db, claim.IDNum);
        // A claim's voucher starts empty: nothing of the claim shown before
        // goes with it.
        for (QLineEdit *box : {txtOR, txtPaymentFor, txtEntry, txtRefund})
            box->clear();
        // The mask's own empty text stands for no date, here and below for a saved voucher whose
        // date is not valid.
        txtDateofPayment->setText(txtDateofPayment->emptyText());
        loaded_ = claim.IDNum;
        const followup::ClaimBanner b = followup::claimBanner(claim);
        const QString type = followup::pettycash::membershipName(claim.Member.MemberType);
        {
            // The inner block ends the guard as soon as the number is written back, so that only
            // this change passes without the box's change handler.
            ui::Silently quiet{txtSearch};
            txtSearch->setText(claim.IDNum);
        }
        lblPatInfo[0]->setText(u' ' + b.patientName);
        txtName->setText(b.patientName);
        lblPatInfo[1]->setText(u' ' + b.confinement);
        lblPatInfo[2]->setText(QStringLiteral(" (") + type + QStringLiteral(") ") + b.memberPIN);
        // The refund is worked out afresh at each load; the saved voucher fills only the date, OR
        // number, purpose and entry.
        txtRefund->setText(followup::pettycash::refundText(followup::pettycash::refundable(db, loaded_)));
        if (const auto voucher = followup::pettycash::savedVoucher(db, loaded_)) {
            txtDateofPayment->setText(voucher->datePaid.isValid() ? voucher->datePaid.toString(QStringLiteral("MM/dd/yyyy"))
                                                                  : txtDateofPayment->emptyText());
            txtOR->setText(voucher->orNumber);
            txtPaymentFor->setText(voucher->paymentFor);
            txtEntry->setText(voucher->entry);
        }
    });
}

// Checks in turn that a claim is loaded, the refund is an amount and the date is acceptable; the
// first refusal returns false before anything is written.
bool frmPettyCash::cmdSave_Click()
{
    if (loaded_.isEmpty()) {
        ui::msgBox(QStringLiteral("Find the patient's claim first: there is no voucher to save."),
                   ui::Buttons::OK | ui::Icon::Exclamation, QStringLiteral("Message"));
        txtSearch->setFocus();
        return false;
    }
    const auto refund = followup::typedAmounts({{txtRefund, QStringLiteral("Refund")}});
    if (!refund)
        return false;
    const QString dateText = txtDateofPayment->text();
    const fmt::TypedDay day = fmt::typedDay(dateText, QStringLiteral("The date of payment"));
    if (day.refused()) {
        ui::msgBox(day.refusal, ui::Buttons::OK | ui::Icon::Exclamation);
        txtDateofPayment->setFocus();
        return false;
    }
    // A text that is not refused but holds no day gives an invalid QDate, the case that LoadList's
    // isValid test covers.
    const QDate paid = day.day ? day.day->date() : QDate();
    const QString payFor = txtPaymentFor->text();
    const QString entry = txtEntry->text();
    // mark_ carries the voucher's state as noted in LoadList. The refund is not among the values
    // written: it only goes into amount_ for the report.
    if (!followup::reportingFailure(lblStatus, [&] {
            followup::pettycash::saveVoucher(followup::sharedDb(), mark_, loaded_, {paid, txtOR->text(), payFor, entry});
        }))
        return false;
    // Copied only after the write succeeded, so a refused save keeps the earlier values and later
    // typing does not reach the report. dateNow_ is the payment date as typed, while datePrint_
    // comes from the Print Date picker.
    patient_ = txtName->text();
    payFor_ = payFor;
    dateNow_ = dateText;
    amount_ = refund->front().toDouble();
    entry_ = entry;
    datePrint_ = fmt::formatDate(dtDateNow->date(), QStringLiteral("mm/dd/yyyy"));
    orAndDate_ = txtOR->text().trimmed();
    return true;
}

void frmPettyCash::cmdSavePrint_Click()
{
    if (!cmdSave_Click())
        return;
    ui::WaitCursor wait;
    nav::ViewerInputs inputs;
    // Passes this window as a ReportDialogValues, whose getters return what cmdSave_Click has just
    // stored.
    inputs.set(QStringLiteral("WhatReport"), 30).set(printing::ReportDialogValues::inputName(),
                                                     printing::ReportDialogValues::input(this));
    nav::navigator().showViewer(nav::Viewer::frmView2, inputs, true);
}

} // namespace cd
