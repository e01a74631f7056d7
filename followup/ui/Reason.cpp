/*
 * Shows one claim's amounts and paid status beside a rich-text letter, and saves that letter for
 * the claim or over a stored format. formLoad needs IdNum set and loads in order: letter mark,
 * patient, amounts, formats, saved letter. Stored documents enter the editor through showDocument,
 * which remembers their markup, and leave through documentToSave, which hands that markup back if
 * nothing was changed. The marks noted before reading go along with the later save. cmdNew_Click
 * prints only after its save went through.
 */
#include "followup/ui/Reason.h"

#include "common/AmountLookups.h"
#include "common/Globals.h"
#include "common/Navigator.h"
#include "followup/UnderpaymentLetter.h"
#include "followup/ui/FollowUpUi.h"
#include "platform/components/ClaimRecord.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Events.h"
#include "platform/ui/GridFormat.h"
#include "platform/ui/Ui.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTextEdit>
#include <QVBoxLayout>

namespace cd {

namespace {

QLabel *valueLabel(QWidget *parent, const QString &name)
{
    auto *l = ui::make<QLabel>(parent, name);
    l->setFrameShape(QFrame::Panel);
    l->setFrameShadow(QFrame::Sunken);
    l->setMinimumWidth(ui::twipsToPixels(1800));
    return l;
}

} // namespace

frmReason::frmReason()
{
    setObjectName(QStringLiteral("frmReason"));
    setWindowTitle(QStringLiteral("@@@@ REASON FOR UNDERPAYMENT @@@@"));
    auto *layout = new QVBoxLayout(this);
    auto *top = new QHBoxLayout;

    auto *patient = ui::make<QGroupBox>(this, QStringLiteral("fraPatient"), QStringLiteral(" Patient Information"));
    auto *patientGrid = new QGridLayout(patient);
    // formLoad fills lblPatInfo by the same index, so the order here and that of its values array
    // must stay in step.
    const char *captions[] = {"Name", "Adm. #", "Confinement", "Member", "Number", "Date of Claim"};
    for (int i = 0; i < 6; ++i) {
        patientGrid->addWidget(ui::make<QLabel>(patient, ui::arrayName(QStringLiteral("lblCaption"), i),
                                                QString::fromLatin1(captions[i])),
                               i, 0);
        lblPatInfo[i] = valueLabel(patient, ui::arrayName(QStringLiteral("lblPatInfo"), i));
        patientGrid->addWidget(lblPatInfo[i], i, 1);
    }
    top->addWidget(patient, 2);

    auto *right = new QVBoxLayout;
    auto *details = ui::make<QGroupBox>(this, QStringLiteral("fraDetails"), QStringLiteral("Details"));
    auto *detailsGrid = new QGridLayout(details);
    const char *detailCaptions[] = {"Total Hospital Claim", "Total Payments", "Balance"};
    for (int i = 0; i < 3; ++i) {
        // Gives Label1 the indexes 4, 5 and 6 for i = 0, 1 and 2. The last is the balance caption,
        // kept in a member because LoadList rewords it.
        auto *caption = ui::make<QLabel>(details, ui::arrayName(QStringLiteral("Label1"), 6 + i - 2),
                                         QString::fromLatin1(detailCaptions[i]));
        if (i == 2)
            lblBalanceCaption = caption;
        detailsGrid->addWidget(caption, i, 0);
        lblDetails[i] = valueLabel(details, ui::arrayName(QStringLiteral("lblDetails"), i));
        detailsGrid->addWidget(lblDetails[i], i, 1);
    }
    right->addWidget(details);
    auto *status = ui::make<QGroupBox>(this, QStringLiteral("fraStatus"), QStringLiteral(" Status "));
    auto *statusLayout = new QHBoxLayout(status);
    optUnder = ui::make<QRadioButton>(status, QStringLiteral("optUnder"), QStringLiteral("Under Paid"));
    optFull = ui::make<QRadioButton>(status, QStringLiteral("optFull"), QStringLiteral("Fully Paid"));
    optOver = ui::make<QRadioButton>(status, QStringLiteral("optOver"), QStringLiteral("Over Paid"));
    statusLayout->addWidget(optUnder);
    statusLayout->addWidget(optFull);
    statusLayout->addWidget(optOver);
    // Disabling the group disables its three buttons: they show the status that LoadList sets and
    // cannot be clicked.
    status->setEnabled(false);
    right->addWidget(status);
    top->addLayout(right, 1);
    layout->addLayout(top);

    magText = ui::make<QTextEdit>(this, QStringLiteral("magText"));
    magText->setAcceptRichText(true);
    layout->addWidget(magText, 1);

    auto *bottom = new QHBoxLayout;
    auto *format = ui::make<QGroupBox>(this, QStringLiteral("fraFormat"));
    auto *formatLayout = new QHBoxLayout(format);
    formatLayout->addWidget(ui::make<QLabel>(format, QStringLiteral("lblFormat"), QStringLiteral("Format")));
    cboFormat = ui::make<QComboBox>(format, QStringLiteral("cboFormat"));
    cboFormat->setEditable(true);
    cboFormat->setMinimumWidth(ui::twipsToPixels(3500));
    formatLayout->addWidget(cboFormat, 1);
    cmdNewFormat = ui::make<QPushButton>(format, QStringLiteral("cmdNewFormat"), QStringLiteral("Save New Format"));
    formatLayout->addWidget(cmdNewFormat);
    bottom->addWidget(format, 1);
    cmdNew = ui::make<QPushButton>(this, QStringLiteral("cmdNew"), QStringLiteral("&Print && Save"));
    cmdClose = ui::make<QPushButton>(this, QStringLiteral("cmdClose"), QStringLiteral("&Close"));
    bottom->addWidget(cmdNew);
    bottom->addWidget(cmdClose);
    layout->addLayout(bottom);
    lblStatus = makeWaitLine(this);
    layout->addWidget(lblStatus);

    // A format chosen, or typed, replaces the letter at once.
    ui::onClick(cboFormat, [this] { LoadDefaultDocument(); });
    ui::onChange(cboFormat->lineEdit(), [this] { LoadDefaultDocument(); });
    ui::onClick(cmdNewFormat, [this] { cmdNewFormat_Click(); });
    ui::onClick(cmdNew, [this] { cmdNew_Click(); });
    ui::onClick(cmdClose, [this] { unload(); });
    resize(ui::twipsToPixels(11000), ui::twipsToPixels(8200));
}

// Each step has its own reportingFailure, so that one reported failure does not keep the later
// steps from running. The remembered markup, marks and format code are dropped first, since they
// belong to what was shown before.
void frmReason::formLoad()
{
    shownDocument_.reset();
    // The letter is noted before it is read: a save elsewhere from here on
    // is one the window has not seen. So is a format, as it is shown.
    letterMark_.clear();
    formatMark_.clear();
    formatCode_.clear();
    followup::reportingFailure([this] { letterMark_ = followup::letter::noteLetter(followup::sharedDb(), IdNum); });
    followup::reportingFailure([this] {
        ClaimRecord &claim = *globals().gClaim;
        found_ = claim.LoadClaim(IdNum);
        if (found_) {
            const followup::ClaimBanner b = followup::claimBanner(claim);
            const QString values[] = {b.patientName, b.idNum, b.confinement, b.memberName, b.memberPIN, b.claimDate};
            for (int i = 0; i < 6; ++i)
                lblPatInfo[i]->setText(u' ' + values[i]);
        }
    });
    followup::reportingFailure([this] { LoadList(); });
    followup::reportingFailure([this] { LoadCombo(); });
    // The saved letter comes last. LoadCombo fills the box silently, so no format is loaded over
    // it.
    followup::reportingFailure([this] { LoadSavedDocument(); });
}

// Clears the amounts and turns cmdNew off before loading anything, so a claim that is not found
// leaves no old amounts and no way to print. It loads the claim again and sets found_, which
// cmdNew_Click tests.
void frmReason::LoadList()
{
    for (QLabel *l : lblDetails)
        l->clear();
    cmdNew->setEnabled(false);
    ClaimRecord &claim = *globals().gClaim;
    found_ = !IdNum.trimmed().isEmpty() && claim.LoadClaim(IdNum);
    if (!found_)
        return;
    const auto view = followup::letter::letterView(
        claim.Charges.Amounts.TotalHospitalClaim(),
        num::Currency::fromDouble(claim.Payments.TotalPayments(true)));
    lblDetails[0]->setText(view.claim);
    lblDetails[1]->setText(view.payments);
    lblDetails[2]->setText(view.balance);
    lblBalanceCaption->setText(view.balanceCaption);
    // Radio buttons under one parent exclude each other in Qt, so the one set to true unchecks the
    // others.
    optUnder->setChecked(view.status == followup::PaidStatus::Under);
    optFull->setChecked(view.status == followup::PaidStatus::Full);
    optOver->setChecked(view.status == followup::PaidStatus::Over);
    cmdNew->setEnabled(view.printAllowed);
}

bool frmReason::LoadSavedDocument()
{
    const auto letter = followup::letter::savedLetter(followup::sharedDb(), IdNum);
    if (!letter)
        return false;
    showDocument(*letter);
    return true;
}

// The editor rewrites what it is given, so its own version is read back at once, before any
// typing, and kept beside the stored one for documentToSave to compare with.
void frmReason::showDocument(const QString &document)
{
    magText->setHtml(document);
    shownDocument_ = {document, magText->toHtml()};
}

// If stored markup A reads back from the editor as B, a save gives A while toHtml still returns B,
// and the editor's own document once it differs. With nothing shown yet there is no pair, and the
// editor's document is used.
QString frmReason::documentToSave() const
{
    // The editor writes its own whole document for the same words: what it
    // wrote of the markup shown stands for that markup.
    const QString now = magText->toHtml();
    if (shownDocument_ && now == shownDocument_->second)
        return shownDocument_->first;
    return now;
}

// Runs on a pick and on a change of the box's text, so a code still being typed comes through here
// too. An empty code returns before the mark is touched.
void frmReason::LoadDefaultDocument()
{
    followup::reportingFailure([this] {
        const QString code = followup::letter::formatCode(cboFormat->currentText());
        if (code.isEmpty())
            return;
        db::Database &db = followup::sharedDb();
        // The mark is noted before the document is read, and also for a code that turns out to
        // have no document.
        formatMark_ = followup::letter::noteFormat(db, code);
        formatCode_ = code;
        if (const auto document = followup::letter::formatDocument(db, code))
            showDocument(*document);
    });
}

void frmReason::LoadCombo()
{
    // Both the box and its line edit have handlers that load a format. Without the guard, clearing
    // and filling the list could replace the letter in the editor.
    ui::Silently quiet{cboFormat, cboFormat->lineEdit()};
    cboFormat->clear();
    QStringList items;
    for (const auto &format : followup::letter::formats(followup::sharedDb()))
        items << followup::letter::formatItem(format);
    ui::addItems(cboFormat, items);
    // Adding to an empty combo box can select its first item; this leaves none chosen and the text
    // blank.
    cboFormat->setCurrentIndex(-1);
    cboFormat->setEditText(QString());
}

void frmReason::cmdNewFormat_Click()
{
    const QString code = followup::letter::formatCode(cboFormat->currentText());
    // The box names the format last shown; one it never showed is written
    // as it stands.
    if (code != formatCode_) {
        // The mark belongs to the format in formatCode_ and must not be used for another. They
        // differ, for example, when format A was shown and the text then deleted:
        // LoadDefaultDocument returns early on the empty code and formatCode_ is still A.
        formatMark_.clear();
        formatCode_ = code;
    }
    using followup::letter::FormatSaved;
    // A failure inside the save returns below without a further message here, while a refusal
    // comes back as a FormatSaved value that formatNotSaved puts into words.
    FormatSaved saved = FormatSaved::NoFormat;
    if (!followup::reportingFailure(
            [&] { saved = followup::letter::saveFormat(followup::sharedDb(), formatMark_, code, documentToSave()); }))
        return;
    if (saved == FormatSaved::Saved)
        ui::msgBox(QStringLiteral("Data successfuly saved."), ui::Buttons::OK | ui::Icon::Information,
                   QStringLiteral("Message"));
    else
        ui::msgBox(followup::letter::formatNotSaved(saved, code), ui::Buttons::OK | ui::Icon::Exclamation,
                   QStringLiteral("Message"));
}

void frmReason::cmdNew_Click()
{
    if (!found_)
        return;
    // The viewer gets only the report number and the claim number, not the letter, so the letter
    // has to be stored first. letterMark_ is the state noted in formLoad.
    if (!followup::reportingFailure(lblStatus, [this] {
            followup::letter::saveLetter(followup::sharedDb(), letterMark_, IdNum, documentToSave(),
                                         followup::userCode());
        }))
        return;
    nav::ViewerInputs inputs;
    inputs.set(QStringLiteral("WhatReport"), 23).set(QStringLiteral("IdNum"), IdNum);
    nav::navigator().showViewer(nav::Viewer::frmView, inputs, true);
}

} // namespace cd
