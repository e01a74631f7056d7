// The insurer's receipt of one claim (frmPHICReceived).
#include "common/Globals.h"
#include "common/ui/ApprovalDialog.h"
#include "followup/ClaimFollowUp.h"
#include "followup/ui/FollowUpUi.h"
#include "followup/ui/FollowUpWindows.h"
#include "platform/components/ClaimRecord.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DateControls.h"
#include "platform/ui/Events.h"
#include "platform/ui/GridFormat.h"
#include "platform/ui/Ui.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace cd {

// Only builds the controls and connects the two buttons; no claim is read here. formLoad fills the
// labels and pickers, so IdNum has to be set before the window loads.
frmPHICReceived::frmPHICReceived()
{
    setObjectName(QStringLiteral("frmPHICReceived"));
    setWindowTitle(QStringLiteral("PHIC RECEIVED"));
    auto *layout = new QVBoxLayout(this);
    auto *patient = ui::make<QGroupBox>(this, QStringLiteral("fraPatient"), QStringLiteral(" Patient Information"));
    auto *grid = new QGridLayout(patient);
    const char *captions[] = {"Name", "Hospital #", "Confinement", "Member", "Number", "Date of Claim"};
    // Caption and value label share the index, and formLoad writes lblPatInfo by the same numbers:
    // 2 is the confinement, 5 the date of claim. A caption moved here has to be moved there too.
    for (int i = 0; i < 6; ++i) {
        grid->addWidget(ui::make<QLabel>(patient, ui::arrayName(QStringLiteral("lblCaption"), i),
                                         QString::fromLatin1(captions[i])),
                        i, 0);
        lblPatInfo[i] = ui::make<QLabel>(patient, ui::arrayName(QStringLiteral("lblPatInfo"), i));
        lblPatInfo[i]->setFrameShape(QFrame::Panel);
        lblPatInfo[i]->setFrameShadow(QFrame::Sunken);
        lblPatInfo[i]->setMinimumWidth(ui::twipsToPixels(3000));
        grid->addWidget(lblPatInfo[i], i, 1);
    }
    layout->addWidget(patient);

    fraReceived = ui::make<QGroupBox>(this, QStringLiteral("fraReceived"), QStringLiteral("PHIC Received"));
    auto *dates = new QGridLayout(fraReceived);
    dates->addWidget(ui::make<QLabel>(fraReceived, QStringLiteral("lblReceived"), QStringLiteral("Date Received")), 0, 0);
    dtpDateReceived = ui::make<ui::DatePicker>(fraReceived, QStringLiteral("dtpDateReceived"));
    dtpDateReceived->limitToClaimDays();
    dates->addWidget(dtpDateReceived, 0, 1);
    lblRefiled = ui::make<QLabel>(fraReceived, QStringLiteral("lblRefiled"), QStringLiteral("REFILED CLAIMS"));
    dates->addWidget(lblRefiled, 1, 0, 1, 2);
    auto *refiledCaption =
        ui::make<QLabel>(fraReceived, QStringLiteral("lblRefiledReceived"), QStringLiteral("Re-filed Date Received"));
    dates->addWidget(refiledCaption, 2, 0);
    dtpRefiledDateReceived = ui::make<ui::DatePicker>(fraReceived, QStringLiteral("dtpRefiledDateReceived"));
    dtpRefiledDateReceived->limitToClaimDays();
    dates->addWidget(dtpRefiledDateReceived, 2, 1);
    // The re-filing row starts hidden; formLoad shows it once the claim is known to be refiled.
    for (QWidget *w : std::initializer_list<QWidget *>{lblRefiled, refiledCaption, dtpRefiledDateReceived})
        w->hide();
    layout->addWidget(fraReceived);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    cmdSave = ui::make<QPushButton>(this, QStringLiteral("cmdSave"), QStringLiteral("Save"));
    cmdExit = ui::make<QPushButton>(this, QStringLiteral("cmdExit"), QStringLiteral("&Exit"));
    buttons->addWidget(cmdSave);
    buttons->addWidget(cmdExit);
    layout->addLayout(buttons);
    lblStatus = makeWaitLine(this);
    layout->addWidget(lblStatus);
    ui::onClick(cmdSave, [this] { cmdSave_Click(); });
    ui::onClick(cmdExit, [this] { unload(); });
}

// Reads in three guarded steps: the mark for the later save, the claim's banner, then the stored
// days. Each step has its own reportingFailure call, so one that fails does not keep the next from
// being tried.
void frmPHICReceived::formLoad()
{
    // The receipt is noted before it is read: a save elsewhere from here on
    // is one the window has not seen.
    mark_.clear();
    // Reset before the read, so that a read that fails leaves the window on the plain receipt date
    // and not on the refiled state of an earlier load.
    refiled_ = false;
    followup::reportingFailure([this] { mark_ = followup::noteReceived(followup::sharedDb(), IdNum); });
    followup::reportingFailure([this] {
        ClaimRecord &claim = *globals().gClaim;
        if (!claim.LoadClaim(IdNum))
            return;
        const followup::ClaimBanner b = followup::claimBanner(claim);
        lblPatInfo[0]->setText(u' ' + b.patientName);
        lblPatInfo[1]->setText(b.hospNum);
        lblPatInfo[2]->setText(u' ' + b.confinement);
        lblPatInfo[3]->setText(b.memberName);
        lblPatInfo[4]->setText(b.memberPIN);
        lblPatInfo[5]->setText(u' ' + b.claimDate);
    });
    // One server time serves both pickers as the fallback, so two days not yet stored show the
    // same day.
    const QDateTime now = globals().gServerDate();
    followup::reportingFailure([&] {
        const followup::Received r = followup::received(followup::sharedDb(), IdNum);
        refiled_ = r.refiled;
        // The stored days show; today for a day not stored yet.
        dtpDateReceived->setValue(r.received.isValid() ? r.received : now);
        dtpRefiledDateReceived->setValue(r.refiledReceived.isValid() ? r.refiledReceived : now);
    });
    // The caption has no field of its own and is found by the object name the constructor gave it.
    // Renaming it in one place only would yield a null pointer in the loop below.
    auto *refiledCaption = fraReceived->findChild<QLabel *>(QStringLiteral("lblRefiledReceived"));
    for (QWidget *w : std::initializer_list<QWidget *>{lblRefiled, refiledCaption, dtpRefiledDateReceived})
        w->setVisible(refiled_);
    // The extra height makes room for the re-filing row; a claim not refiled keeps the size the
    // window has.
    if (refiled_)
        resize(width(), ui::twipsToPixels(4785));
}

// Ends in one of four ways: approval refused, an error reported on the status line, a claim not on
// file, or a day saved without any message. The window stays open in each case.
void frmPHICReceived::cmdSave_Click()
{
    if (!askSupervisorApproval(QStringLiteral("Save PHIC Received")))
        return;
    bool saved = false;
    // The day of the filing the window shows: a refiled mark changed since
    // it opened refuses the save.
    const QDateTime when = refiled_ ? dtpRefiledDateReceived->value() : dtpDateReceived->value();
    // Only the day is saved: a picker value of 14:35 goes in as 00:00 of the same date. The mark
    // noted in formLoad goes along, so the save can be compared with what the window read.
    if (!followup::reportingFailure(lblStatus, [&] {
            saved = followup::saveReceived(followup::sharedDb(), mark_, IdNum, QDateTime(when.date(), QTime(0, 0)));
        }))
        return;
    // Reached without an error, so a false answer here means that no claim was there to take the
    // date.
    if (!saved)
        ui::msgBox(QStringLiteral("The claim %1 is not on file: no date was saved.").arg(IdNum.trimmed()),
                   ui::Buttons::OK | ui::Icon::Exclamation, QStringLiteral("Message"));
}

} // namespace cd
