/*
 * Looks up, adds and changes ICD and RVS codes together with the case rate package each belongs
 * to. EntryMode is "V", "A" or "E" and decides what the handlers do. In view and edit a typed code
 * goes from txtCode_Change to LoadCode, which lists its packages, then to LoadCodeRow for the
 * chosen row and to LoadPackage for the amounts. In add mode nothing is looked up: the package is
 * picked in a second window or typed. save collects the boxes for saveCode. The lists, IDs and
 * mark kept between these steps must belong to the code on screen, so they are reset whenever it
 * changes.
 */
#include "coding/ui/BuildICD.h"

#include "coding/Packages.h"
#include "coding/ui/CaseRateTypes.h"
#include "coding/ui/DialogSupport.h"
#include "common/Globals.h"
#include "common/UserSetting.h"
#include "common/ui/FailureReport.h"
#include "platform/fmt/Format.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Events.h"
#include "platform/ui/Ui.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace cd {

namespace {

const QString kTitle = QStringLiteral("MESSAGE");
// The right of the Options menu, from which the window is opened.
const QString kOptionsMenu = QStringLiteral("123");

// A refusal under the exclamation icon; a save done under the information icon.
void tell(const QString &text, bool done = false)
{
    ui::msgBox(text, ui::Buttons::OK | (done ? ui::Icon::Information : ui::Icon::Exclamation), kTitle);
}

// The frame belongs to parent and the box to the frame, so the pointer returned is only for access
// and must not be deleted by the caller.
QLineEdit *boxInFrame(QWidget *parent, QGridLayout *grid, int row, int col, const QString &caption, const QString &name)
{
    auto *frame = new QGroupBox(caption, parent);
    auto *l = new QVBoxLayout(frame);
    auto *box = ui::make<QLineEdit>(frame, name);
    l->addWidget(box);
    grid->addWidget(frame, row, col);
    return box;
}

} // namespace

frmBuildICD::frmBuildICD()
{
    setObjectName(QStringLiteral("frmBuildICD"));
    setWindowTitle(QStringLiteral("BUILD ICD/RVS"));
    auto *layout = new QVBoxLayout(this);

    auto *top = new QHBoxLayout;
    auto *modes = new QGroupBox(this);
    auto *modesLayout = new QHBoxLayout(modes);
    const char *modeCaptions[] = {"View", "Add", "Edit"};
    // The position in optKey is the mode number that optKey_Click switches on: 0 View, 1 Add, 2
    // Edit.
    for (int i = 0; i < 3; ++i) {
        optKey[static_cast<size_t>(i)] = ui::make<QRadioButton>(modes, ui::arrayName(QStringLiteral("optKey"), i),
                                                                QString::fromLatin1(modeCaptions[i]));
        modesLayout->addWidget(optKey[static_cast<size_t>(i)]);
    }
    top->addWidget(modes);
    frmSearch = ui::make<QGroupBox>(this, QStringLiteral("frmSearch"), QStringLiteral("View"));
    auto *kinds = new QHBoxLayout(frmSearch);
    // Position 0 is ICD and 1 is RVS; isIcd looks at position 0 alone.
    optSearch[0] =
        ui::make<QRadioButton>(frmSearch, ui::arrayName(QStringLiteral("optSearch"), 0), QStringLiteral("ICD"));
    optSearch[1] =
        ui::make<QRadioButton>(frmSearch, ui::arrayName(QStringLiteral("optSearch"), 1), QStringLiteral("RVS"));
    kinds->addWidget(optSearch[0]);
    kinds->addWidget(optSearch[1]);
    top->addWidget(frmSearch);
    layout->addLayout(top);

    Frame1 = ui::make<QGroupBox>(this, QStringLiteral("Frame1"), QStringLiteral("ICD"));
    auto *codeGrid = new QGridLayout(Frame1);
    codeGrid->addWidget(new QLabel(QStringLiteral("CODE : "), Frame1), 0, 0);
    txtCode = ui::make<QLineEdit>(Frame1, QStringLiteral("txtCode"));
    codeGrid->addWidget(txtCode, 0, 1);
    codeGrid->addWidget(new QLabel(QStringLiteral("DESCRIPTION : "), Frame1), 1, 0);
    txtDescription = ui::make<QPlainTextEdit>(Frame1, QStringLiteral("txtDescription"));
    codeGrid->addWidget(txtDescription, 1, 1, 1, 2);
    codeGrid->addWidget(new QLabel(QStringLiteral("CASETYPE : "), Frame1), 2, 0);
    txtCaseType = ui::make<QPlainTextEdit>(Frame1, QStringLiteral("txtCaseType"));
    codeGrid->addWidget(txtCaseType, 2, 1);
    auto *caseTypeButtons = new QVBoxLayout;
    cmdCaseType = ui::make<QPushButton>(Frame1, QStringLiteral("cmdCaseType"), QStringLiteral("S&earch"));
    chkNewCaseType = ui::make<QCheckBox>(Frame1, QStringLiteral("chkNewCaseType"), QStringLiteral("New"));
    caseTypeButtons->addWidget(cmdCaseType);
    caseTypeButtons->addWidget(chkNewCaseType);
    codeGrid->addLayout(caseTypeButtons, 2, 2);
    codeGrid->addWidget(new QLabel(QStringLiteral("PACKAGE : "), Frame1), 3, 0);
    cmbPackage = ui::make<QComboBox>(Frame1, QStringLiteral("cmbPackage"));
    codeGrid->addWidget(cmbPackage, 3, 1, 1, 2);
    lblPackage = ui::make<QLabel>(Frame1, QStringLiteral("lblPackage"));
    lblPackage->setWordWrap(true);
    codeGrid->addWidget(lblPackage, 4, 1, 1, 2);
    layout->addWidget(Frame1);

    Frame4 = ui::make<QGroupBox>(this, QStringLiteral("Frame4"));
    auto *computation = new QGridLayout(Frame4);
    computation->addWidget(new QLabel(QStringLiteral("COMPUTATION"), Frame4), 0, 0, 1, 3);
    txtCR = boxInFrame(Frame4, computation, 1, 0, QStringLiteral("CaseRate"), QStringLiteral("txtCR"));
    txtHCI = boxInFrame(Frame4, computation, 1, 1, QStringLiteral("Hospital Care Institution Fee"),
                        QStringLiteral("txtHCI"));
    txtPF = boxInFrame(Frame4, computation, 1, 2, QStringLiteral("Professional Fee"), QStringLiteral("txtPF"));
    txtCRPercentage =
        boxInFrame(Frame4, computation, 2, 0, QStringLiteral("CaseRate (%)"), QStringLiteral("txtCRPercentage"));
    txtHCIPercentage = boxInFrame(Frame4, computation, 2, 1, QStringLiteral("Hospital Care Institution F. (%)"),
                                  QStringLiteral("txtHCIPercentage"));
    txtPFPercentage = boxInFrame(Frame4, computation, 2, 2, QStringLiteral("Professional Fee  (%)"),
                                 QStringLiteral("txtPFPercentage"));
    optAllowSecondCR =
        coding::optionPair(Frame4, computation, 3, 0, QStringLiteral("Allow as Second Case Rate"),
                           QStringLiteral("optAllowSecondCR"), QStringLiteral("Yes"), QStringLiteral("No"));
    optActive = coding::optionPair(Frame4, computation, 3, 1, QStringLiteral("Status"), QStringLiteral("optActive"),
                                   QStringLiteral("Active"), QStringLiteral("Inactive"));
    optCanMultiple = coding::optionPair(Frame4, computation, 3, 2, QStringLiteral("Can Multiple"),
                                        QStringLiteral("optCanMultiple"), QStringLiteral("Yes"), QStringLiteral("No"));
    layout->addWidget(Frame4);

    auto *buttons = new QHBoxLayout;
    // save shows its waiting text here through a WaitLine.
    lblStatus = makeWaitLine(this);
    buttons->addWidget(lblStatus, 1);
    const char *todo[] = {"&SAVE", "&CLEAR", "CL&OSE"};
    for (int i = 0; i < 3; ++i) {
        cmdTodo[static_cast<size_t>(i)] =
            ui::make<QPushButton>(this, ui::arrayName(QStringLiteral("cmdTodo"), i), QString::fromLatin1(todo[i]));
        buttons->addWidget(cmdTodo[static_cast<size_t>(i)]);
    }
    layout->addLayout(buttons);

    // Each lambda copies i, so every button keeps reporting its own position after the loop has
    // ended.
    for (int i = 0; i < 3; ++i)
        ui::onClick(optKey[static_cast<size_t>(i)], [this, i] { optKey_Click(i); });
    for (int i = 0; i < 2; ++i)
        ui::onClick(optSearch[static_cast<size_t>(i)], [this, i] { optSearch_Click(i); });
    ui::onChange(txtCode, [this] { txtCode_Change(); });
    ui::onClick(cmbPackage, [this] { cmbPackage_Click(); });
    ui::onClick(chkNewCaseType, [this] { chkNewCaseType_Click(); });
    ui::onClick(cmdCaseType, [this] { cmdCaseType_Click(); });
    for (int i = 0; i < 3; ++i)
        ui::onClick(cmdTodo[static_cast<size_t>(i)], [this, i] { cmdTodo_Click(i); });
}

void frmBuildICD::formLoad()
{
    {
        // The starting state is set by hand below, so checking these two buttons must not run
        // their click handlers. The quiet ends with this block.
        ui::Silently quiet{optKey[0], optSearch[0]};
        optKey[0]->setChecked(true);
        optSearch[0]->setChecked(true);
    }
    EntryMode = QStringLiteral("V");
    SelectedPackageID.clear();
    frmSearch->setTitle(QStringLiteral("View"));
    Frame1->setTitle(QStringLiteral("ICD"));
    txtDescription->setReadOnly(true);
    txtCaseType->setReadOnly(true);
    cmdCaseType->setEnabled(false);
    chkNewCaseType->setEnabled(false);
    Frame4->setEnabled(false);
    // Save and Clear are off in view mode; Close, cmdTodo[2], stays usable.
    cmdTodo[0]->setEnabled(false);
    cmdTodo[1]->setEnabled(false);
    clearCodeRow();
    coding::unchoose(
        {optAllowSecondCR[0], optAllowSecondCR[1], optActive[0], optActive[1], optCanMultiple[0], optCanMultiple[1]});
}

bool frmBuildICD::isIcd() const
{
    return optSearch[0]->isChecked();
}

// Switches only what follows the mode in the same way for every caller: Save, Clear and the two
// text boxes. The package picker, its "New" box and Frame4 are left to the callers, since Add
// turns the picker on and Edit does not.
void frmBuildICD::setEditing(bool editing)
{
    cmdTodo[0]->setEnabled(editing);
    cmdTodo[1]->setEnabled(editing);
    txtDescription->setReadOnly(!editing);
    txtCaseType->setReadOnly(!editing);
}

void frmBuildICD::optKey_Click(int index)
{
    static const char *captions[] = {"View", "Add", "Edit"};
    frmSearch->setTitle(QString::fromLatin1(captions[index]));
    switch (index) {
    case 0:
        // The mode has to be set before txtCode_Change runs, because that method reads it to
        // decide whether to look the code up and whether the boxes may be edited.
        EntryMode = QStringLiteral("V");
        setEditing(false);
        cmdCaseType->setEnabled(false);
        chkNewCaseType->setEnabled(false);
        Frame4->setEnabled(false);
        txtCode_Change();
        break;
    case 1:
        // Set before clearEntry, since emptying txtCode can run txtCode_Change, which in add mode
        // returns without a lookup.
        EntryMode = QStringLiteral("A");
        cmdTodo[0]->setEnabled(true);
        cmdTodo[1]->setEnabled(true);
        txtDescription->setReadOnly(false);
        txtCaseType->setReadOnly(true);
        Frame4->setEnabled(true);
        cmdCaseType->setEnabled(true);
        chkNewCaseType->setEnabled(true);
        clearEntry();
        SelectedPackageID.clear();
        break;
    default:
        EntryMode = QStringLiteral("E");
        setEditing(true);
        cmdCaseType->setEnabled(false);
        chkNewCaseType->setEnabled(false);
        Frame4->setEnabled(true);
        // Looks the code up again even if it is already on screen from view mode: LoadCodeRow
        // takes the mark for the save only while EntryMode is "E". The lookup may also turn Frame4
        // off again when the package's amounts cannot be saved.
        txtCode_Change();
        break;
    }
}

void frmBuildICD::optSearch_Click(int index)
{
    // The text in txtCode stays and is looked up again as the other kind; LoadCode takes the kind
    // from the buttons, not from index.
    txtCode_Change();
    Frame1->setTitle(index == 0 ? QStringLiteral("ICD") : QStringLiteral("RVS"));
}

void frmBuildICD::txtCode_Change()
{
    // A code being added need not exist yet, so it is not looked up and what is already typed in
    // the other boxes is left alone.
    if (EntryMode == QLatin1String("A")) {
        setEditing(true);
        return;
    }
    setEditing(EntryMode == QLatin1String("E"));
    const QString code = txtCode->text().trimmed();
    if (code.isEmpty()) {
        txtDescription->clear();
        clearCodeRow();
        return;
    }
    // Runs for every change of the text, not only for a finished code: typing "A09" looks up "A",
    // then "A0", then "A09".
    LoadCode(code);
}

// Forgets the listed packages and everything tied to the row chosen among them. The combo box and
// listed_ are emptied together because entry i of one stands for entry i of the other. The text
// boxes, the amounts and SelectedPackageID are left to the caller.
void frmBuildICD::clearCodeRow()
{
    {
        // Emptying the combo box must not run cmbPackage_Click, which would try to load a row in
        // the middle of the reset.
        ui::Silently quiet{cmbPackage};
        cmbPackage->clear();
    }
    cmbPackage->setEnabled(false);
    listed_.clear();
    listedCode_.clear();
    rowPackage_.reset();
    lblPackage->clear();
    mark_.clear();
}

void frmBuildICD::LoadCode(const QString &code)
{
    // Dropped before the queries, so that a failed lookup cannot leave an earlier code's mark
    // behind for the next save.
    mark_.clear();
    coding::reportingFailure(
        [&] {
            const coding::CodeKind kind = isIcd() ? coding::CodeKind::ICD : coding::CodeKind::RVS;
            // The kind's label is part of the text compared, so the same code looked up first as
            // ICD and then as RVS is not taken for a repeated lookup.
            const QString listing = coding::codeLabel(kind) + code;
            // The same code looked up again keeps the package chosen.
            const std::optional<std::optional<QString>> chosen =
                listing == listedCode_ && !listed_.empty() ? std::optional(rowPackage_) : std::nullopt;
            const std::vector<coding::CodePackage> rows = coding::codePackages(globals().db(), kind, code);
            // Must come after the comparison above and the query: it resets rowPackage_ and
            // listedCode_, which the comparison reads, and if the query throws, the old list is
            // still in place.
            clearCodeRow();
            listedCode_ = listing;
            // No row for this code under the chosen kind: everything shown for the previous code
            // goes, so its description or amounts cannot be mistaken for this one's.
            if (rows.empty()) {
                txtDescription->clear();
                txtCaseType->clear();
                SelectedPackageID.clear();
                clearPackage();
                return;
            }
            int index = 0;
            {
                ui::Silently quiet{cmbPackage};
                for (const coding::CodePackage &row : rows) {
                    // The count before the item is added is the position it will get: for the
                    // third row count() is 2. Without a match index stays 0, the first package.
                    if (chosen && row.packageId == *chosen)
                        index = cmbPackage->count();
                    cmbPackage->addItem(row.caption);
                    listed_.push_back(row.packageId);
                }
                // Still under quiet, so the selection does not load a row by itself; LoadCodeRow
                // is called once below, when listed_ is complete.
                cmbPackage->setCurrentIndex(index);
            }
            // With a single package there is nothing to choose.
            cmbPackage->setEnabled(rows.size() > 1);
            LoadCodeRow();
        },
        kTitle);
}

// LoadCodeRow does not catch failures itself. LoadCode calls it inside its own reportingFailure;
// this path from the combo box needs one too.
void frmBuildICD::cmbPackage_Click()
{
    coding::reportingFailure([&] { LoadCodeRow(); }, kTitle);
}

void frmBuildICD::LoadCodeRow()
{
    const int index = cmbPackage->currentIndex();
    // An empty combo box has index -1. The upper bound guards the access to listed_, which has to
    // run parallel to the items.
    if (index < 0 || static_cast<size_t>(index) >= listed_.size())
        return;
    mark_.clear();
    rowPackage_ = listed_[static_cast<size_t>(index)];
    const coding::CodeKind kind = isIcd() ? coding::CodeKind::ICD : coding::CodeKind::RVS;
    // A code can be listed under several packages, so the code alone does not name a row; the
    // package ID, which may be absent, completes the key.
    const coding::CodeRowKey key{txtCode->text().trimmed(), rowPackage_};
    db::Database &db = globals().db();
    const bool editing = EntryMode == QLatin1String("E");
    // Taken before the row is read, so that a change made in between is later than the mark. View
    // mode needs none because nothing is saved from it.
    if (editing)
        mark_ = coding::codeMark(db, kind, key);
    const auto row = coding::loadCode(db, kind, key);
    if (!row) {
        // Gone since the code's packages were listed.
        txtDescription->clear();
        txtCaseType->clear();
        SelectedPackageID.clear();
        clearPackage();
        lblPackage->clear();
        return;
    }
    txtDescription->setPlainText(row->description);
    txtCaseType->setPlainText(row->caseType);
    // A row without a package gives an empty ID.
    SelectedPackageID = row->packageId.value_or(QString());
    // Amounts that no package would take are not offered.
    const auto trouble = coding::packageTrouble(db, kind, key);
    lblPackage->setText(trouble ? *trouble + QStringLiteral(": its amounts cannot be saved here.") : QString());
    // Set for each row, since one package of a code may have trouble and the next none; choosing
    // the next one in edit mode opens the amounts again.
    Frame4->setEnabled(editing && !trouble);
    if (trouble)
        clearPackage();
    else
        LoadPackage(SelectedPackageID);
}

void frmBuildICD::LoadPackage(const QString &packageId)
{
    const auto p = coding::loadPackageFields(globals().db(), packageId);
    // No package under this ID, so the amounts are emptied and those of the row shown before do
    // not remain.
    if (!p) {
        clearPackage();
        return;
    }
    txtCR->setText(p->amount);
    txtHCI->setText(p->hci);
    txtPF->setText(p->pf);
    txtCRPercentage->setText(p->caseRatePercentage);
    txtHCIPercentage->setText(p->hciPercentage);
    txtPFPercentage->setText(p->pfPercentage);
    // A flag with no value is shown as the second button of its pair, "No" or "Inactive", just
    // like a stored false.
    coding::choose(optAllowSecondCR[0], optAllowSecondCR[1], p->allowSecondCR.value_or(false));
    coding::choose(optActive[0], optActive[1], p->active.value_or(false));
    coding::choose(optCanMultiple[0], optCanMultiple[1], p->canMultiple.value_or(false));
}

// Empties the boxes and releases both buttons of each pair, so no flag is shown as chosen. It
// leaves SelectedPackageID as it is; callers that drop the package clear that as well.
void frmBuildICD::clearPackage()
{
    for (QLineEdit *box : {txtCR, txtHCI, txtPF, txtCRPercentage, txtHCIPercentage, txtPFPercentage})
        box->clear();
    coding::unchoose(
        {optAllowSecondCR[0], optAllowSecondCR[1], optActive[0], optActive[1], optCanMultiple[0], optCanMultiple[1]});
}

// Picking a package and typing a new one exclude each other: the picker button is on exactly when
// the box is unticked, and the text box is open for typing only when it is ticked.
void frmBuildICD::chkNewCaseType_Click()
{
    if (chkNewCaseType->isChecked()) {
        cmdCaseType->setEnabled(false);
        txtCaseType->clear();
        clearPackage();
        txtCaseType->setReadOnly(false);
        // A new package is typed: the code no longer goes to the one picked.
        SelectedPackageID.clear();
    } else {
        cmdCaseType->setEnabled(true);
        txtCaseType->setReadOnly(true);
        txtCaseType->clear();
    }
}

void frmBuildICD::cmdCaseType_Click()
{
    auto &picker = ui::instance<frmCaseRateTypes>();
    ui::showModal(picker);
    // showModal returns when the picker has been closed. Without a choice nothing on this window
    // changes, and a package picked earlier stays.
    if (!picker.Chosen)
        return;
    const coding::PackageChoice &c = frmCaseRateTypes::choice();
    // The ID ties the code to the picked package, while the values below are only copied into the
    // boxes. save reads the boxes, so whatever the clerk changes after picking is what gets sent.
    SelectedPackageID = c.PackageID;
    txtCaseType->setPlainText(c.Package);
    txtCR->setText(fmt::numberText(c.Amount));
    txtPF->setText(fmt::numberText(c.PF));
    txtHCI->setText(fmt::numberText(c.HCI));
    txtCRPercentage->setText(QString::number(c.CaseRatePercentage));
    txtHCIPercentage->setText(QString::number(c.HCIPercentage));
    txtPFPercentage->setText(QString::number(c.PFPercentage));
    coding::choose(optAllowSecondCR[0], optAllowSecondCR[1], c.IsACR);
    coding::choose(optActive[0], optActive[1], c.Status);
    coding::choose(optCanMultiple[0], optCanMultiple[1], c.CanMultiple);
    cmdTodo[0]->setFocus();
}

// Keeps the mode and the ICD or RVS choice, so the next code can be typed at once. txtCode goes
// first because its change handler may run in between; the steps after it then finish the reset in
// any mode.
void frmBuildICD::clearEntry()
{
    txtCode->clear();
    txtDescription->clear();
    txtCaseType->clear();
    clearPackage();
    // What was picked or loaded belongs to the code that was on screen.
    SelectedPackageID.clear();
    clearCodeRow();
}

void frmBuildICD::cmdTodo_Click(int index)
{
    // The index follows the order in which the constructor created the buttons: 0 Save, 1 Clear, 2
    // Close.
    switch (index) {
    case 0:
        save();
        break;
    case 1:
        clearEntry();
        break;
    default:
        unload();
        break;
    }
}

void frmBuildICD::save()
{
    // Save is disabled in view mode; this check holds for any other way of getting here.
    if (EntryMode != QLatin1String("A") && EntryMode != QLatin1String("E"))
        return;
    // The window changes the benefit money of every later claim: the right
    // is checked here, not only on the menu that opens it.
    bool allowed = false;
    // allowed turns true only if the check itself says so. When the check fails with an error, the
    // save ends here instead of going on without an answer.
    if (!coding::reportingFailure([&] { allowed = modTemp::HasMenuRight(kOptionsMenu); }, kTitle))
        return;
    if (!allowed) {
        tell(QStringLiteral("You have no right to change the case rates..."));
        return;
    }
    coding::CodeEntry e;
    e.kind = isIcd() ? coding::CodeKind::ICD : coding::CodeKind::RVS;
    // The amounts and percentages go over as text, as typed; this window converts none of them,
    // and a refusal comes back in the outcome.
    e.code = txtCode->text();
    e.description = txtDescription->toPlainText();
    e.caseType = txtCaseType->toPlainText();
    e.amount = txtCR->text();
    e.hci = txtHCI->text();
    e.pf = txtPF->text();
    e.caseRatePercentage = txtCRPercentage->text();
    e.hciPercentage = txtHCIPercentage->text();
    e.pfPercentage = txtPFPercentage->text();
    // Only the first button of each pair is read, so a pair with nothing chosen is sent as false,
    // the same as "No" or "Inactive".
    e.allowSecondCR = optAllowSecondCR[0]->isChecked();
    e.active = optActive[0]->isChecked();
    e.canMultiple = optCanMultiple[0]->isChecked();
    // Two IDs go along: the package the code is to belong to, and the one of the row that was
    // loaded. They can differ, since picking a package sets only the first.
    e.selectedPackageId = SelectedPackageID;
    e.rowPackageId = rowPackage_;
    coding::SaveOutcome outcome;
    // A plain try instead of reportingFailure, because the exception is first offered to
    // showClaimBeingSavedElsewhere and told as an ordinary failure only if that returns false.
    // waiting is destroyed on leaving the block, also by an exception, so the wait line has ended
    // before a message box opens.
    try {
        const WaitLine waiting(lblStatus);
        // An added code was not loaded from a row, so there is no mark to compare; an edit passes
        // the one LoadCodeRow took.
        outcome = EntryMode == QLatin1String("A") ? coding::saveCode(globals().db(), coding::CodeSave::Add, e)
                                                  : coding::saveCode(globals().db(), coding::CodeSave::Edit, e, mark_);
    } catch (const std::exception &ex) {
        if (!showClaimBeingSavedElsewhere(ex))
            tell(coding::failureText(ex));
        return;
    }
    tell(outcome.message, outcome.saved);
    // After a refusal the boxes keep what was typed, so it can be corrected and saved again.
    if (outcome.saved)
        clearEntry();
}

} // namespace cd
