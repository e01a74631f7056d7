// The returned-to-hospital tag of a claim (frmDeferredClaims).
#include "common/ConfinementDates.h"
#include "common/Globals.h"
#include "common/ui/ApprovalDialog.h"
#include "followup/ClaimFollowUp.h"
#include "followup/ui/FollowUpUi.h"
#include "followup/ui/FollowUpWindows.h"
#include "platform/components/ClaimKey.h"
#include "platform/components/DataComponent.h"
#include "platform/fmt/Format.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DateControls.h"
#include "platform/ui/Events.h"
#include "platform/ui/GridFormat.h"
#include "platform/ui/Ui.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace cd {

frmDeferredClaims::frmDeferredClaims()
{
    setObjectName(QStringLiteral("frmDeferredClaims"));
    setWindowTitle(QStringLiteral("Returned to Hopital Claims"));
    auto *layout = new QVBoxLayout(this);
    auto *grid = new QGridLayout;
    int row = 0;
    // Puts a caption and its value on one grid row and then steps to the next, so the order of the
    // calls below is the order on the window. The caption label is named after the value with
    // "Caption" added.
    auto line = [&](const QString &name, const char *caption, QWidget *value) {
        grid->addWidget(ui::make<QLabel>(this, name + QStringLiteral("Caption"), QString::fromLatin1(caption)), row, 0);
        grid->addWidget(value, row++, 1);
    };
    auto banner = [&](const QString &name, const char *caption) {
        auto *l = ui::make<QLabel>(this, name);
        l->setFrameShape(QFrame::Panel);
        l->setFrameShadow(QFrame::Sunken);
        line(name, caption, l);
        return l;
    };
    lblName = banner(QStringLiteral("lblName"), "Patient Name:");
    lblIDNum = banner(QStringLiteral("lblIDNum"), "Admission #   :");
    lblAdmDate = banner(QStringLiteral("lblAdmDate"), "Adm. Date     :");
    lblDcrDate = banner(QStringLiteral("lblDcrDate"), "Dcr. Date       :");
    dtpRTH = ui::make<ui::DatePicker>(this, QStringLiteral("dtpRTH"));
    dtpRTH->limitToClaimDays();
    line(QStringLiteral("dtpRTH"), "Date Returned  :", dtpRTH);
    txtRTHRemarks = ui::make<QLineEdit>(this, QStringLiteral("txtRTHRemarks"));
    line(QStringLiteral("txtRTHRemarks"), "Remarks:", txtRTHRemarks);
    layout->addLayout(grid);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    cmdSave = ui::make<QPushButton>(this, QStringLiteral("cmdSave"), QStringLiteral("&Save"));
    cmdClose = ui::make<QPushButton>(this, QStringLiteral("cmdClose"), QStringLiteral("&Close"));
    buttons->addWidget(cmdSave);
    buttons->addWidget(cmdClose);
    layout->addLayout(buttons);
    lblStatus = makeWaitLine(this);
    layout->addWidget(lblStatus);
    ui::onClick(cmdSave, [this] { cmdSave_Click(); });
    ui::onClick(cmdClose, [this] { unload(); });
    resize(ui::twipsToPixels(6500), ui::twipsToPixels(3800));
}

// Needs IdNum set beforehand, since the note, the banner and the tag are all looked up by it. The
// mark noted here is the one cmdSave_Click hands to saveReturnTag.
void frmDeferredClaims::formLoad()
{
    // The tag is noted before it is read: a save elsewhere from here on is
    // one the window has not seen.
    mark_.clear();
    followup::reportingFailure([this] { mark_ = followup::noteReturnTag(followup::sharedDb(), IdNum); });
    // Today is only the starting value. A tag with a valid date replaces it below; with no tag, or
    // a tag without a valid date, today stays.
    dtpRTH->setValue(followup::today());
    LoadInfo();
    followup::reportingFailure([this] {
        // A tag already on the claim fills the fields and turns the button into "Update"; the
        // click runs the same save either way.
        if (const auto tag = followup::returnTag(followup::sharedDb(), IdNum)) {
            if (tag->date.isValid())
                dtpRTH->setValue(tag->date.date());
            txtRTHRemarks->setText(tag->remarks);
            cmdSave->setText(QStringLiteral("&Update"));
        }
    });
}

// Fills the banner from one of three sources: the claim header for a direct filing, the admission
// for a key made of digits, the outpatient record for any other key. When nothing is found the
// labels stay empty.
void frmDeferredClaims::LoadInfo()
{
    const QString key = IdNum.trimmed();
    // Starts as false for an empty key, which the loop alone would have let pass as all digits.
    // "12345" stays true and is opened as an admission; "A12345" turns false at its first
    // character and is opened as an outpatient.
    bool digits = !key.isEmpty();
    for (QChar c : key)
        digits = digits && c.isDigit();
    followup::reportingFailure([&] {
        db::Database &db = followup::sharedDb();
        // An admission's banner, and a direct filing's from its claim
        // header, which holds its patient and stay.
        if (classifyClaimKey(key) == ClaimKind::DirectFiling) {
            const auto filed = followup::directFilingStay(db, key);
            if (!filed)
                return;
            // A discharge date that does not pass the check against the admission date is sent on
            // as an empty string, and showAdmission then leaves that label blank.
            const bool discharged = mdlMembers::IsValidDischargeDate(filed->discharged, filed->admitted, key);
            showAdmission(filed->lastName, filed->firstName, filed->middleName, key, filed->admitted,
                          discharged ? fmt::generalDate(filed->discharged) : QString());
            return;
        }
        PatientComponent *patients = globals().gPatient.get();
        if (!patients)
            return;
        const std::optional<PatientStay> stay = digits ? patients->OpenAdmission(key) : patients->OpenOutPatient(key);
        if (!stay)
            return;
        if (digits) {
            showAdmission(stay->LastName, stay->FirstName, stay->MiddleName, stay->IDNumber, stay->AdmissionDate,
                          mdlMembers::GetValidDischargeDate(db, key));
            return;
        }
        // An outpatient's stay is a single day, so the same date fills both the admission and the
        // discharge label. Without a valid date both are blank.
        const QString day = stay->AdmissionDate.isValid() ? fmt::generalDate(stay->AdmissionDate.date()) : QString();
        lblName->setText(patientName(stay->LastName, stay->FirstName, stay->MiddleName));
        lblIDNum->setText(stay->IDNumber);
        lblAdmDate->setText(day);
        lblDcrDate->setText(day);
    });
}

// Gives " LAST, FIRST MIDDLE" with a blank in front, each part trimmed first. The comma and blanks
// are put in even when a part is empty, so a missing middle name leaves a blank at the end.
QString frmDeferredClaims::patientName(const QString &last, const QString &first, const QString &middle)
{
    return u' ' + last.trimmed() + QStringLiteral(", ") + first.trimmed() + u' ' + middle.trimmed();
}

// Sets the dates only when there is something to show: an invalid admission date or an empty
// discharge text leaves its label untouched. The name and number are set in any case.
void frmDeferredClaims::showAdmission(const QString &last, const QString &first, const QString &middle,
                                      const QString &idNum, const QDateTime &admitted, const QString &discharged)
{
    lblName->setText(patientName(last, first, middle));
    if (admitted.isValid())
        lblAdmDate->setText(u' ' + fmt::generalDate(admitted.date()));
    if (!discharged.isEmpty())
        lblDcrDate->setText(u' ' + discharged);
    lblIDNum->setText(u' ' + idNum);
}

// The window stays open only when an approved save failed, so that the date and remarks are still
// there for another try. In the other cases it closes, also when the approval was not given, and
// then nothing is saved.
void frmDeferredClaims::cmdSave_Click()
{
    if (askSupervisorApproval(QStringLiteral("Save - Deferred Claims"))) {
        const bool saved = followup::reportingFailure(lblStatus, [this] {
            followup::saveReturnTag(followup::sharedDb(), mark_, IdNum, dtpRTH->date(), txtRTHRemarks->text());
        });
        if (!saved)
            return;
    }
    unload();
}

} // namespace cd
