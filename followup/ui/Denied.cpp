/*
 * Shows the denial, appeal and approval dates of one claim with the reasons, and saves them, with
 * or without printing a letter. On loading, the claim is noted and its record read; the fields as
 * then shown are kept so that a save can tell what was changed. Both buttons go through the same
 * save, which asks for approval, checks the dates, writes, and closes the window once that
 * succeeded. Printing adds a mark for the chosen letter to that same write and opens the report
 * viewer afterwards.
 */
#include "followup/ui/Denied.h"

#include "common/Navigator.h"
#include "common/ServiceError.h"
#include "common/ui/ApprovalDialog.h"
#include "followup/PaymentRules.h"
#include "followup/PaymentSave.h"
#include "followup/ui/FollowUpUi.h"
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
#include <QRadioButton>
#include <QVBoxLayout>

namespace cd {

namespace {

const QString kDateMask = QStringLiteral("##/##/####");

// A date box read by the rule of typed dates, its refusal naming the box by
// its caption.
followup::DenialDate dateIn(const ui::MaskedEdit *box)
{
    // The caption is found by name: for dtDenied it is the label dtDeniedCaption, which the
    // constructor makes alongside the box. If either name is changed alone, the refusal falls back
    // to "The date" and no longer says which box is meant.
    const auto *caption = box->window()->findChild<QLabel *>(box->objectName() + QStringLiteral("Caption"));
    return followup::denialDate(box->text(), caption ? caption->text() : QStringLiteral("The date"));
}

} // namespace

frmDenied::frmDenied()
{
    setObjectName(QStringLiteral("frmDenied"));
    setWindowTitle(QStringLiteral("Denied Claims"));
    auto *layout = new QVBoxLayout(this);
    auto *banner = new QGridLayout;
    const char *captions[] = {"Name", "Adm. #"};
    for (int i = 0; i < 2; ++i) {
        banner->addWidget(ui::make<QLabel>(this, ui::arrayName(QStringLiteral("lblCaption"), i),
                                           QString::fromLatin1(captions[i])),
                          i, 0);
        lblPatInfo[i] = ui::make<QLabel>(this, ui::arrayName(QStringLiteral("lblPatInfo"), i));
        lblPatInfo[i]->setFrameShape(QFrame::Panel);
        lblPatInfo[i]->setFrameShadow(QFrame::Sunken);
        banner->addWidget(lblPatInfo[i], i, 1);
    }
    layout->addLayout(banner);

    auto *fields = new QGridLayout;
    int row = 0;
    // Makes a caption and a date box on one row. The caption's name must be the box's name with
    // "Caption" added, as dateIn looks it up that way.
    auto date = [&](const QString &name, const QString &caption) {
        fields->addWidget(ui::make<QLabel>(this, name + QStringLiteral("Caption"), caption), row, 0);
        auto *box = ui::make<ui::MaskedEdit>(this, name, kDateMask);
        fields->addWidget(box, row++, 1);
        return box;
    };
    auto reason = [&](const QString &name, const QString &caption) {
        fields->addWidget(ui::make<QLabel>(this, name + QStringLiteral("Caption"), caption), row, 0);
        auto *box = ui::make<QLineEdit>(this, name);
        box->setMaxLength(100);
        fields->addWidget(box, row++, 1);
        return box;
    };
    dtDenied = date(QStringLiteral("dtDenied"), QStringLiteral("Date of Denial from Regional Office"));
    txtReasonForDenial = reason(QStringLiteral("txtReasonForDenial"), QStringLiteral("Reason of Denial"));
    dtAppeal = date(QStringLiteral("dtAppeal"), QStringLiteral("Date of Appeal to Manila"));
    dtApproved = date(QStringLiteral("dtApproved"), QStringLiteral("Date of Approval"));
    dtDeniedMan = date(QStringLiteral("dtDeniedMan"), QStringLiteral("Date Denied"));
    txtReasonDenied = reason(QStringLiteral("txtReasonDenied"), QStringLiteral("Reason of Denial"));
    layout->addLayout(fields);

    auto *bottom = new QHBoxLayout;
    auto *letter = ui::make<QGroupBox>(this, QStringLiteral("fraLetter"), QStringLiteral("Type of Letter"));
    auto *letterLayout = new QHBoxLayout(letter);
    optLetter[0] = ui::make<QRadioButton>(letter, ui::arrayName(QStringLiteral("optLetter"), 0), QStringLiteral("RTH"));
    optLetter[1] = ui::make<QRadioButton>(letter, ui::arrayName(QStringLiteral("optLetter"), 1), QStringLiteral("Denied"));
    letterLayout->addWidget(optLetter[0]);
    letterLayout->addWidget(optLetter[1]);
    bottom->addWidget(letter);
    Command1 = ui::make<QPushButton>(this, QStringLiteral("Command1"), QStringLiteral("&Print"));
    Command1->setToolTip(QStringLiteral("Save Entries"));
    bottom->addWidget(Command1);
    bottom->addStretch(1);
    cmdSave = ui::make<QPushButton>(this, QStringLiteral("cmdSave"), QStringLiteral("&Save"));
    cmdSave->setToolTip(QStringLiteral("Save Entries"));
    cmdCancel = ui::make<QPushButton>(this, QStringLiteral("cmdCancel"), QStringLiteral("&Close"));
    cmdCancel->setToolTip(QStringLiteral("Close Window"));
    bottom->addWidget(cmdSave);
    bottom->addWidget(cmdCancel);
    layout->addLayout(bottom);
    lblStatus = makeWaitLine(this);
    layout->addWidget(lblStatus);

    // This one list drives both the Tab order and the Enter key. The two buttons must stay last,
    // because the Enter loop leaves out the last two entries.
    QWidget *entryOrder[] = {dtDenied, txtReasonForDenial, dtAppeal, dtApproved, dtDeniedMan, txtReasonDenied, cmdSave,
                             cmdCancel};
    for (size_t i = 1; i < std::size(entryOrder); ++i)
        setTabOrder(entryOrder[i - 1], entryOrder[i]);
    // Enter moves on in entry order; a date is checked once the focus left it.
    for (size_t i = 0; i + 2 < std::size(entryOrder); ++i) {
        // Of the eight entries, 0 to 5 get the key handler. The last of them, txtReasonDenied,
        // moves on to cmdSave, which keeps its own handling of Enter.
        QWidget *field = entryOrder[i];
        QWidget *next = entryOrder[i + 1];
        // Null for the two reason fields, whose handler then only moves the focus on and checks
        // nothing.
        auto *dateBox = qobject_cast<ui::MaskedEdit *>(field);
        ui::onKeyPress(field, [field, next, dateBox](int &key) {
            if (key != ui::keys::Enter)
                return;
            key = 0;
            // The focus moves first and the date is read after it. If the date is refused, the
            // message is shown and the focus goes back to the box that was left.
            next->setFocus();
            if (!dateBox)
                return;
            if (const followup::DenialDate date = dateIn(dateBox); !date.valid) {
                ui::msgBox(date.refusal, ui::Buttons::OK | ui::Icon::Exclamation);
                field->setFocus();
            }
        });
    }
    ui::onClick(cmdSave, [this] { cmdSave_Click(); });
    ui::onClick(Command1, [this] { Command1_Click(); });
    ui::onClick(cmdCancel, [this] { cmdCancel_Click(); });
    resize(ui::twipsToPixels(7500), ui::twipsToPixels(5200));
}

// PatientName and IdNum must be set before the window loads. Fields and kept state are reset
// first, so a claim without a denial record starts blank, with the RTH letter chosen.
void frmDenied::formLoad()
{
    lblPatInfo[0]->setText(PatientName);
    lblPatInfo[1]->setText(IdNum);
    optLetter[0]->setChecked(true);
    for (ui::MaskedEdit *box : {dtDenied, dtAppeal, dtApproved, dtDeniedMan})
        box->setMask(kDateMask);
    txtReasonForDenial->clear();
    txtReasonDenied->clear();
    // Stays empty when the claim has no record yet; saveDenial then gets no earlier state to
    // compare with.
    shown_.reset();
    mark_.clear();
    // A record that cannot be read keeps the window from opening; it is
    // noted before it is read.
    std::optional<followup::DenialRecord> record;
    try {
        mark_ = RecordMark::ofClaim(IdNum);
        mark_.note(followup::sharedDb(), followup::denialPart(IdNum));
        record = followup::loadDenial(followup::sharedDb(), IdNum);
    } catch (const db::DbError &e) {
        // The error is passed on rather than shown here, so it reaches whoever opens the window,
        // with the name of the step that failed.
        throw ServiceError(QStringLiteral("frmDenied.LoadInfo"), e);
    }
    if (!record)
        return;
    auto show = [](ui::MaskedEdit *box, const QString &day) {
        if (!day.isEmpty())
            box->setText(day);
    };
    show(dtDenied, record->dateDenied);
    show(dtAppeal, record->dateAppealMain);
    show(dtApproved, record->dateApproved);
    show(dtDeniedMan, record->dateDeniedMain);
    txtReasonForDenial->setText(record->reasonDenied);
    txtReasonDenied->setText(record->reasonDeniedMain);
    // Taken from the fields and not from the record, because save builds its record through the
    // same function. A date or text that merely looks different once it has been in a box is then
    // not mistaken for a change by the clerk.
    shown_ = shownRecord();
}

// Collects the fields as a record without judging the dates; save checks them before it calls
// this.
followup::DenialRecord frmDenied::shownRecord() const
{
    QString days[4];
    const ui::MaskedEdit *boxes[] = {dtDenied, dtAppeal, dtApproved, dtDeniedMan};
    for (int i = 0; i < 4; ++i)
        days[i] = dateIn(boxes[i]).text;
    // The values are matched by position, so their order has to follow the fields of DenialRecord:
    // the first date with its reason, then appeal, approval and second denial, then the second
    // reason.
    return {days[0], txtReasonForDenial->text(), days[1], days[2], days[3], txtReasonDenied->text()};
}

// Returns true only when the record was written, and the window is then already unloading. A
// refused approval, a bad date or a failed write returns false and leaves the window open with its
// entries.
bool frmDenied::save(bool printing)
{
    const bool rth = optLetter[0]->isChecked();
    if (!askSupervisorApproval(QStringLiteral("Print Letter - ") + (rth ? QStringLiteral("RTH") : QStringLiteral("Denied"))))
        return false;
    followup::DenialDate dates[4];
    bool valid = true;
    ui::MaskedEdit *boxes[] = {dtDenied, dtAppeal, dtApproved, dtDeniedMan};
    // All four dates are checked before giving up, so each bad one gets its own message. If
    // dtAppeal and dtDeniedMan are both wrong, two messages appear and the focus ends in
    // dtDeniedMan, the later one.
    for (int i = 0; i < 4; ++i) {
        dates[i] = dateIn(boxes[i]);
        if (!dates[i].valid) {
            ui::msgBox(dates[i].refusal, ui::Buttons::OK | ui::Icon::Exclamation);
            boxes[i]->setFocus();
            valid = false;
        }
    }
    if (!valid)
        return false;
    const QString key = lblPatInfo[1]->text().trimmed();
    const followup::DenialRecord record = shownRecord();
    const bool saved = followup::reportingFailure(lblStatus, [&] {
        db::Database &db = followup::sharedDb();
        // The save runs through the mark noted in formLoad. The denial and the letter's mark share
        // one ClaimUnit with a single commit at the end, so the commit is not reached unless both
        // calls came through.
        mark_.save(db, [&] {
            ClaimUnit write(db, key);
            followup::saveDenial(db, key, record, shown_); // what the clerk changed of it
            if (printing)
                followup::markLetterPrinted(db, key,
                                            rth ? followup::Letter::ReturnedToHospital : followup::Letter::Denied);
            write.commit();
        });
    });
    if (saved)
        unload();
    return saved;
}

bool frmDenied::cmdSave_Click()
{
    return save(false);
}

// Saves first and opens the viewer only if that succeeded, so the letter is not shown for entries
// that were not stored. The letter type and claim number are read before the save, as a successful
// save unloads the window that holds them.
void frmDenied::Command1_Click()
{
    ui::WaitCursor wait;
    const bool rth = optLetter[0]->isChecked();
    const QString key = lblPatInfo[1]->text().trimmed();
    if (!save(true))
        return;
    nav::ViewerInputs inputs;
    // The report type follows the chosen letter: 1 for RTH, 2 for Denied.
    inputs.set(QStringLiteral("ReportType"), rth ? 1 : 2)
        .set(QStringLiteral("IdNum"), key)
        .set(QStringLiteral("WhatReport"), 29);
    nav::navigator().showViewer(nav::Viewer::frmView2, inputs, true);
}

void frmDenied::cmdCancel_Click()
{
    unload();
}

} // namespace cd
