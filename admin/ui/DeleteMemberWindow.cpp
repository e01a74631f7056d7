/*
 * Finds members or employers as the user types and deletes the one selected, after a supervisor's
 * approval and a confirmation. Search fills the grid and keeps the entries as read in listed_. The
 * delete step compares the current entry with that copy before it asks, then hands the same chosen
 * entry to the deletion itself. DeleteType steers captions, queries and messages throughout, so it
 * must be set before the window opens.
 */
#include "admin/ui/DeleteMemberWindow.h"

#include "admin/MemberDeletion.h"
#include "admin/ui/AdminUi.h"
#include "common/Globals.h"
#include "common/ui/ApprovalDialog.h"
#include "common/ui/FailureReport.h"
#include "common/ui/GridColor.h"
#include "platform/num/Rounding.h"
#include "platform/prompt/Prompt.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Events.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace cd {

// Shared by all instances and read anew at each step, so changing it while a list is shown would
// make the next step treat that list as the other kind.
bool frmDeleteMember::DeleteType = true;

frmDeleteMember::frmDeleteMember()
{
    setObjectName(QStringLiteral("frmDeleteMember"));
    auto *layout = new QVBoxLayout(this);
    Frame1 = ui::make<QGroupBox>(this, QStringLiteral("Frame1"));
    auto *searchLayout = new QVBoxLayout(Frame1);
    txtSearch = ui::make<QLineEdit>(Frame1, QStringLiteral("txtSearch"));
    searchLayout->addWidget(txtSearch);
    layout->addWidget(Frame1);
    flexMSHList = admin::framedGrid(this, layout, QStringLiteral("Frame2"), QString(), QStringLiteral("flexMSHList"), 0,
                                    &Frame2);
    const auto buttons = admin::buttonRow(this, layout, {{QStringLiteral("cmdDelete"), QStringLiteral("&Delete")},
                                                         {QStringLiteral("cmdClose"), QStringLiteral("&Close")}},
                                          &lblStatus);
    cmdDelete = buttons[0];
    cmdClose = buttons[1];

    ui::keysFollow(txtSearch, fmt::capital);
    ui::onKeyDown(txtSearch, [this](int &key, Qt::KeyboardModifiers) {
        // Down moves into the grid only if its first data row has text in both columns; otherwise
        // the focus stays in the search box.
        if (key == ui::keys::Down && flexMSHList->rows() > 1 && !flexMSHList->textMatrix(1, 0).isEmpty() &&
            !flexMSHList->textMatrix(1, 1).isEmpty())
            flexMSHList->setFocus();
    });
    ui::onChange(txtSearch, [this] { Search(); });
    ui::onClick(cmdDelete, [this] { cmdDelete_Click(); });
    ui::onClick(cmdClose, [this] { unload(); });
    resize(ui::twipsToPixels(8000), ui::twipsToPixels(6000));
}

void frmDeleteMember::formLoad()
{
    const deletion::ModeTexts &t = deletion::texts(DeleteType);
    setWindowTitle(t.caption);
    Frame1->setTitle(t.frame1);
    Frame2->setTitle(t.frame2);
}

void frmDeleteMember::Search()
{
    const QString typed = txtSearch->text();
    admin::guarded([&] {
        ui::WaitCursor hourglass;
        // Grid and listed_ are emptied before the read, so if it fails no old row is left to
        // choose and no old entry to compare with.
        flexMSHList->clear();
        flexMSHList->setFixedCols(0);
        listed_.clear();
        const db::Recordset rs = deletion::load(globals().db(), DeleteType, typed);
        // Read with the list: a deletion is measured against the entry as listed.
        listed_ = deletion::listedEntries(globals().db(), DeleteType, rs);
        flexMSHList->bind(rs);
        cmdDelete->setEnabled(!rs.isEmpty());
        if (!typed.isEmpty())
            flexMSHList->setFormatString(deletion::texts(DeleteType).header);
        else
            for (int c = 0; c < flexMSHList->cols(); ++c)
                flexMSHList->setTextMatrix(0, c, QString());
        flexMSHList->setColumnLayout([](int width) {
            // The first column gets a third of the width and the second two thirds: 900 gives 300
            // and 600.
            return std::vector<int>{int(num::toInteger(width / 3.0)), int(num::toInteger(width / 1.5))};
        });
    });
    modTemp::SetGridColor(*flexMSHList);
}

void frmDeleteMember::cmdDelete_Click()
{
    if (!askSupervisorApproval(QStringLiteral("Delete Member")))
        return;
    const int row = flexMSHList->row();
    // Row 0 is the header, so without a data row the number stays empty and the message below ends
    // the deletion.
    const QString number = row >= 1 ? flexMSHList->textMatrix(row, 0) : QString();
    if (number.isEmpty()) {
        ui::msgBox(deletion::kSelectFirst, ui::Buttons::OK | ui::Icon::Information);
        return;
    }
    // The entry as it stands now, measured against the list the clerk chose
    // it from: one changed or deleted elsewhere since is not asked about.
    deletion::Chosen chosen;
    if (!admin::guarded([&] { chosen = deletion::choose(globals().db(), DeleteType, number, listed_); }))
        return;
    if (!chosen.asListed) {
        ui::msgBox(deletion::changedSinceListed(DeleteType, number), ui::Buttons::OK | ui::Icon::Exclamation,
                   QStringLiteral("WARNING"));
        // The reload also renews listed_; without it the same entry would be measured against the
        // outdated copy again.
        Search();
        return;
    }
    if (ui::msgBox(deletion::question(DeleteType, number, flexMSHList->textMatrix(row, 1), chosen.confinements),
                   ui::Buttons::YesNo | ui::Icon::Critical, QStringLiteral("WARNING")) != ui::Answer::Yes)
        return;
    deletion::Outcome outcome;
    const auto &user = globals().gUser;
    // The question may have stood open for a while, so the deletion gets the entry as chosen
    // before it. A refusal comes back in outcome, while an exception makes reportingFailure return
    // false and leaves the list as it is.
    if (!reportingFailure(lblStatus, [&] {
            outcome = deletion::remove(globals().db(), chosen, DeleteType, number,
                                       user ? user->employeecode : QString());
        }))
        return;
    if (!outcome.deleted) {
        ui::msgBox(outcome.refusal, ui::Buttons::OK | ui::Icon::Exclamation, QStringLiteral("WARNING"));
        // A refusal over a change elsewhere shows the list as it is now.
        if (outcome.refusal == deletion::changedSinceListed(DeleteType, number))
            Search();
        return;
    }
    Search();
}

} // namespace cd
