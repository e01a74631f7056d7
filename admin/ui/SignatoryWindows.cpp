/*
 * Three windows for the people who sign: a list to maintain them, an entry form for one of them,
 * and a picker that hands a choice to another window. The list sets Mode, the texts and the code
 * on the entry form, shows it modally and reloads if Updated is set afterwards. List and entry
 * form each keep a mark_ of the stored state they showed, which goes along with each write so that
 * a change made elsewhere can be noticed. The picker writes nothing; it passes the chosen row's
 * texts to Target and closes.
 */
#include "admin/ui/SignatoryWindows.h"

#include "admin/ui/AdminUi.h"
#include "common/Globals.h"
#include "common/ui/ApprovalDialog.h"
#include "common/ui/FailureReport.h"
#include "platform/num/Rounding.h"
#include "platform/prompt/Prompt.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Events.h"
#include "platform/ui/Ui.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>
#include <algorithm>
#include <vector>

namespace cd {

// ---- frmSignatory ----------------------------------------------------------

frmSignatory::frmSignatory()
{
    // Builds the list with a header row and no fixed column, so the grid's columns count from 0:
    // name, official capacity, active and the code.
    setObjectName(QStringLiteral("frmSignatory"));
    setWindowTitle(QStringLiteral("Signatory BuildFile"));
    auto *layout = new QVBoxLayout(this);
    flexMSHList = ui::make<ui::ListGrid>(this, QStringLiteral("flexMSHList"));
    flexMSHList->setFixedRows(1);
    flexMSHList->setFixedCols(0);
    layout->addWidget(flexMSHList, 1);
    auto *buttons = new QHBoxLayout;
    lblStatus = makeWaitLine(this);
    buttons->addWidget(lblStatus, 1);
    cmdAdd = ui::make<QPushButton>(this, QStringLiteral("cmdAdd"), QStringLiteral("&Add"));
    cdmEdit = ui::make<QPushButton>(this, QStringLiteral("cdmEdit"), QStringLiteral("&Edit"));
    cmdDelete = ui::make<QPushButton>(this, QStringLiteral("cmdDelete"), QStringLiteral("&Delete"));
    Command1 = ui::make<QPushButton>(this, QStringLiteral("Command1"), QStringLiteral("&Close"));
    for (QPushButton *b : {cmdAdd, cdmEdit, cmdDelete, Command1})
        buttons->addWidget(b);
    layout->addLayout(buttons);
    ui::onClick(cmdAdd, [this] { cmdAdd_Click(); });
    ui::onClick(cdmEdit, [this] { cdmEdit_Click(); });
    ui::onClick(cmdDelete, [this] { cmdDelete_Click(); });
    ui::onClick(Command1, [this] { unload(); });
    connect(flexMSHList, &ui::ListGrid::cellDblClick, this, [this] {
        // Column 2 is Active, and only a double-click there switches it; on the other columns it
        // does nothing.
        if (flexMSHList->col() == 2)
            switchActive();
    });
    ui::onKeyPress(flexMSHList, [this](int &key) {
        // Space switches the current row whatever column it is in. The key is used up first,
        // because switchActive loads the grid anew.
        if (key == ui::keys::Space) {
            key = 0;
            switchActive();
        }
    });
    resize(ui::twipsToPixels(7500), ui::twipsToPixels(4500));
}

void frmSignatory::formLoad()
{
    SignatoryList();
}

// Loads the grid and the mark that later writes are measured against, so it must run after each
// write; with an old mark the next command would be held against a state that is gone.
void frmSignatory::SignatoryList()
{
    admin::guarded([this] {
        // Noted before the list is read: a change that slips in between leaves the mark too old,
        // which leads to a refusal, and not too new, which would hide the change.
        mark_ = signatories::listMark(globals().db());
        const db::Recordset rs = signatories::loadList(globals().db());
        flexMSHList->bind(rs);
        flexMSHList->setEnabled(!rs.isEmpty());
        ui::ListGrid *grid = flexMSHList;
        admin::layOutShared(*grid, 4, QStringLiteral("<Name |<Official Capacity |<Active"), [grid](int width) {
            // The width is shared out as 2:2:1. With 7000 twips, active is 1400 and the columns
            // get 2800, 2800 and 1400. The fourth, at 0, keeps the code in the grid for the
            // commands but out of sight.
            const int active = int(num::toInteger(width / 5.0));
            std::vector<int> widths = {2 * active, 2 * active, active, 0};
            // Each column shown at least as wide as its texts.
            for (int c = 0; c < 3; ++c)
                for (int r = 1; r < grid->rows(); ++r)
                    widths[size_t(c)] = std::max(widths[size_t(c)], grid->cellWidthTwips(grid->textMatrix(r, c)));
            return widths;
        });
    });
}

// Gives the row a command may act on, or -1 for the header, for a row out of range and for one
// without a code, which names no signatory.
int frmSignatory::currentRow() const
{
    const int row = flexMSHList->row();
    if (row < 1 || row >= flexMSHList->rows() || flexMSHList->textMatrix(row, 3).trimmed().isEmpty())
        return -1;
    return row;
}

// The same test with a message, for the buttons; switchActive uses currentRow and stays silent.
int frmSignatory::chosenRow() const
{
    const int row = currentRow();
    if (row < 0)
        ui::msgBox(signatories::kNoRow, ui::Buttons::OK | ui::Icon::Information);
    return row;
}

void frmSignatory::cmdAdd_Click()
{
    // Mode and the texts must be set before showModal, since the form's formLoad reads them while
    // it opens. Updated is meaningful only once showModal has returned.
    auto &entry = ui::instance<frmEntrySignatory>();
    entry.Mode = signatories::Mode::Add;
    entry.SignatoryName.clear();
    entry.OfficialCapacity.clear();
    ui::showModal(entry);
    if (entry.Updated)
        SignatoryList();
}

void frmSignatory::cdmEdit_Click()
{
    const int row = chosenRow();
    if (row < 0)
        return;
    auto &entry = ui::instance<frmEntrySignatory>();
    entry.Mode = signatories::Mode::Edit;
    entry.SignatoryName = flexMSHList->textMatrix(row, 0);
    entry.OfficialCapacity = flexMSHList->textMatrix(row, 1);
    // The code is what identifies the signatory to the form. The two texts only stand in if the
    // form can't read the stored ones.
    entry.code = signatories::codeOf(flexMSHList->textMatrix(row, 3));
    ui::showModal(entry);
    if (entry.Updated)
        SignatoryList();
}

void frmSignatory::cmdDelete_Click()
{
    const int row = chosenRow();
    if (row < 0)
        return;
    if (!askSupervisorApproval(QStringLiteral("Delete Signatory")))
        return;
    if (ui::msgBox(signatories::kAskDelete, ui::Buttons::YesNo | ui::Icon::Question) != ui::Answer::Yes)
        return;
    // The result isn't looked at, because the list is loaded again either way.
    reportingFailure(lblStatus, [&] {
        signatories::remove(globals().db(), mark_, signatories::codeOf(flexMSHList->textMatrix(row, 3)));
    });
    // Done or refused, the list shows the signatories as stored now.
    SignatoryList();
}

void frmSignatory::switchActive()
{
    const int row = currentRow();
    if (row < 0)
        return;
    // Name and capacity go along with the code as the grid shows them, and mark_ tells what state
    // the list was read in.
    reportingFailure(lblStatus, [&] {
        signatories::switchActive(globals().db(), mark_, flexMSHList->textMatrix(row, 3),
                                  flexMSHList->textMatrix(row, 0), flexMSHList->textMatrix(row, 1));
    });
    // Done or refused, the list shows the signatories as stored now, and the
    // next command is measured against that.
    SignatoryList();
}

// ---- frmEntrySignatory -----------------------------------------------------

frmEntrySignatory::frmEntrySignatory()
{
    // Index 0 is the name and index 1 the official capacity; loading and saving use the same
    // order, so captions and boxes must move together.
    setObjectName(QStringLiteral("frmEntrySignatory"));
    setWindowTitle(QStringLiteral("Signatory Entry"));
    auto *layout = new QVBoxLayout(this);
    auto *fields = new QGridLayout;
    const QString captions[] = {QStringLiteral("&Name"), QStringLiteral("&Official Capacity")};
    for (int i = 0; i < 2; ++i) {
        txtSignatory[size_t(i)] = ui::make<QLineEdit>(this, ui::arrayName(QStringLiteral("txtSignatory"), i));
        auto *label = new QLabel(captions[i], this);
        label->setBuddy(txtSignatory[size_t(i)]);
        fields->addWidget(label, i, 0);
        fields->addWidget(txtSignatory[size_t(i)], i, 1);
    }
    layout->addLayout(fields);
    lblStatus = makeWaitLine(this);
    layout->addWidget(lblStatus);
    const auto buttons = admin::buttonRow(this, layout, {{QStringLiteral("cmdSave"), QStringLiteral("&Save")},
                                                         {QStringLiteral("cmdClose"), QStringLiteral("&Close")}});
    cmdSave = buttons[0];
    cmdClose = buttons[1];
    ui::onClick(cmdSave, [this] { cmdSave_Click(); });
    ui::onClick(cmdClose, [this] { unload(); });
}

// Prepares the form for the Mode its caller has set. Adding stops early and notes no stored entry,
// since there is none yet.
void frmEntrySignatory::formLoad()
{
    // Reset at each opening, so that closing without a save can't pass on the true of an earlier
    // one.
    Updated = false;
    // Started afresh, so nothing noted for the signatory of an earlier opening remains.
    mark_ = RecordMark::ofRecord(QStringLiteral("this signatory"));
    if (Mode == signatories::Mode::Add) {
        setWindowTitle(QStringLiteral("Add Signatory"));
        return;
    }
    setWindowTitle(QStringLiteral("Edit Signatory"));
    // The signatory shows as stored now, which its Save is measured against;
    // one no longer on file shows as the list had it.
    QString name = SignatoryName, capacity = OfficialCapacity;
    // The list's texts are already in name and capacity, so they stay if the read fails or finds
    // no row. Index 0 is the part noted just above, the first in this new mark.
    admin::guarded([&] {
        mark_.note(globals().db(), signatories::entryPart(code));
        if (mark_.hadRow(0)) {
            name = mark_.noted(0, QStringLiteral("SignatoryName")).toString();
            capacity = mark_.noted(0, QStringLiteral("OfficialCapacity")).toString();
        }
    });
    txtSignatory[0]->setText(name);
    txtSignatory[1]->setText(capacity);
}

// Can end without a save in three ways, by a withheld approval, a reported failure or a refusal
// returned as text. In each case the form stays open with what was typed.
void frmEntrySignatory::cmdSave_Click()
{
    if (!askSupervisorApproval(QStringLiteral("Save Signatory")))
        return;
    std::optional<QString> refusal;
    if (!reportingFailure(lblStatus, [&] {
            refusal = signatories::saveEntry(globals().db(), mark_, Mode, txtSignatory[0]->text(),
                                             txtSignatory[1]->text(), code);
        }))
        return;
    if (refusal) {
        ui::msgBox(*refusal, ui::Buttons::OK | ui::Icon::Exclamation, QStringLiteral("MESSAGE"));
        return;
    }
    // Set only after the save went through, because the list reloads on it.
    Updated = true;
    unload();
}

// ---- frmSignatoryList ------------------------------------------------------

frmSignatoryList::frmSignatoryList()
{
    setObjectName(QStringLiteral("frmSignatoryList"));
    setWindowTitle(QStringLiteral("Signatory List"));
    auto *layout = new QVBoxLayout(this);
    auto *searchRow = new QHBoxLayout;
    searchRow->addWidget(new QLabel(QStringLiteral("Search:"), this));
    txtSearch = ui::make<QLineEdit>(this, QStringLiteral("txtSearch"));
    searchRow->addWidget(txtSearch, 1);
    cmdSearch = ui::make<QPushButton>(this, ui::arrayName(QStringLiteral("cmdSearch"), 0));
    cmdSearch->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    searchRow->addWidget(cmdSearch);
    layout->addLayout(searchRow);
    // The grid has one fixed column, number 0, so the data that cmdSelect_Click reads begins at
    // column 1.
    flxSignatory = admin::framedGrid(this, layout, QStringLiteral("Frame1"), QStringLiteral("List of Signatories"),
                                     QStringLiteral("flxSignatory"), 1);
    cmdSelect = ui::make<QPushButton>(this, QStringLiteral("cmdSelect"), QStringLiteral("Select"));
    layout->addWidget(cmdSelect, 0, Qt::AlignRight);
    // The list follows the text as it changes; the button runs the same search again on demand.
    ui::onChange(txtSearch, [this] { Search(); });
    ui::onClick(cmdSearch, [this] { Search(); });
    ui::onClick(cmdSelect, [this] { cmdSelect_Click(); });
    connect(flxSignatory, &ui::ListGrid::cellDblClick, this, [this] { cmdSelect_Click(); });
    resize(ui::twipsToPixels(6500), ui::twipsToPixels(5000));
}

void frmSignatoryList::formLoad()
{
    Search();
    {
        // Holds back the change handler while the box is emptied, so that clearing it doesn't run
        // Search. The inner block ends this before the load goes on.
        ui::Silently quiet{txtSearch};
        txtSearch->clear();
    }
    cmdSearch->setEnabled(true);
}

void frmSignatoryList::Search()
{
    admin::guarded([this] {
        const db::Recordset rs = signatories::search(globals().db(), txtSearch->text());
        flxSignatory->bind(rs);
        if (!rs.isEmpty()) {
            // Width 0 hides the fixed column. The widths are set only when there are rows, and the
            // loop stops at the grid's own column count if that is below 4.
            const int widths[] = {0, 800, 3300, 1800};
            for (int c = 0; c < 4 && c < flxSignatory->cols(); ++c)
                flxSignatory->setColWidth(c, widths[c]);
        }
    });
}

// Hands over columns 1 and 2 of the chosen row, trimmed. With no row chosen, a blank first text or
// no Target set, nothing is handed over, but the window closes all the same.
void frmSignatoryList::cmdSelect_Click()
{
    const int row = flxSignatory->row();
    const QString chosen = row >= 1 ? flxSignatory->textMatrix(row, 1).trimmed() : QString();
    if (!chosen.isEmpty() && Target)
        Target->setSignatory(chosen, flxSignatory->textMatrix(row, 2).trimmed());
    unload();
}

} // namespace cd
