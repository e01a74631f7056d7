/*
 * Lists claims of a chosen type, period and last name, and lets a clerk tag, untag and purge them
 * or open the report of deleted ones. Init_Table fills the choices, cmdSearch_Click loads the grid
 * from them, and the tag and delete commands work on what the grid shows. These commands go
 * through hasRight, then a supervisor's approval and a question, before they write. A purge is
 * also given a mark of the claims taken before the question, and the list is searched again after
 * it.
 */
#include "admin/ui/PurgingWindow.h"

#include "admin/Purging.h"
#include "admin/ui/AdminUi.h"
#include "common/Globals.h"
#include "common/Navigator.h"
#include "common/UserSetting.h"
#include "common/ui/ApprovalDialog.h"
#include "common/ui/FailureReport.h"
#include "platform/fmt/Format.h"
#include "platform/prompt/Prompt.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Events.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace cd {

using namespace purging;

// Double-click and Enter on the grid lead to the same cmdTag_Click as the button, so its checks
// hold for all three ways in.
frmPurging::frmPurging()
{
    setObjectName(QStringLiteral("frmPurging"));
    setWindowTitle(QStringLiteral("Purging"));
    auto *layout = new QVBoxLayout(this);
    auto *choices = new QGridLayout;
    cmbPurging = ui::make<QComboBox>(this, QStringLiteral("cmbPurging"));
    choices->addWidget(cmbPurging, 0, 0, 1, 4);
    choices->addWidget(new QLabel(QStringLiteral("Start Date"), this), 1, 0);
    DTstart = ui::make<ui::DatePicker>(this, QStringLiteral("DTstart"));
    choices->addWidget(DTstart, 1, 1);
    choices->addWidget(new QLabel(QStringLiteral("End Date"), this), 1, 2);
    DTend = ui::make<ui::DatePicker>(this, QStringLiteral("DTend"));
    choices->addWidget(DTend, 1, 3);
    choices->addWidget(new QLabel(QStringLiteral("LastName"), this), 2, 0);
    txtName = ui::make<QLineEdit>(this, QStringLiteral("txtName"));
    choices->addWidget(txtName, 2, 1, 1, 2);
    cmdSearch = ui::make<QPushButton>(this, QStringLiteral("cmdSearch"), QStringLiteral("&Start Search"));
    choices->addWidget(cmdSearch, 2, 3);
    layout->addLayout(choices);
    gridPurging = admin::framedGrid(this, layout, QStringLiteral("Frame1"), QStringLiteral("Repords to Purge"),
                                    QStringLiteral("gridPurging"), 0);
    auto *buttons = new QHBoxLayout;
    cmdTag = ui::make<QPushButton>(this, QStringLiteral("cmdTag"), QStringLiteral("&Tag Selected"));
    cmdDelete = ui::make<QPushButton>(this, QStringLiteral("cmdDelete"), QStringLiteral("&Delete"));
    cmdDeleteAll = ui::make<QPushButton>(this, QStringLiteral("cmdDeleteAll"), QStringLiteral("Delete &All"));
    cmdReport = ui::make<QPushButton>(this, QStringLiteral("cmdReport"), QStringLiteral("&Deleted Rep."));
    cmdClose = ui::make<QPushButton>(this, QStringLiteral("cmdClose"), QStringLiteral("&Close"));
    for (QPushButton *b : {cmdTag, cmdDelete, cmdDeleteAll, cmdReport, cmdClose})
        buttons->addWidget(b);
    layout->addLayout(buttons);
    lblStatus = makeWaitLine(this);
    layout->addWidget(lblStatus);

    ui::onClick(cmdSearch, [this] { cmdSearch_Click(); });
    ui::onClick(cmdTag, [this] { cmdTag_Click(); });
    connect(gridPurging, &ui::ListGrid::cellDblClick, this, [this] { cmdTag_Click(); });
    ui::onKeyPress(gridPurging, [this](int &key) {
        if (key == ui::keys::Enter) {
            // The key is used up before cmdTag_Click starts, as that can put up several dialogs
            // before it returns.
            key = 0;
            cmdTag_Click();
        }
    });
    ui::onClick(cmdDelete, [this] { cmdDelete_Click(); });
    ui::onClick(cmdDeleteAll, [this] { cmdDeleteAll_Click(); });
    ui::onClick(cmdReport, [this] { cmdReport_Click(); });
    ui::onClick(cmdClose, [this] { unload(); });
    // A twip is 1/1440 inch, so the window opens at about 6.9 by 4.5 inches.
    resize(ui::twipsToPixels(10000), ui::twipsToPixels(6500));
}

void frmPurging::formLoad()
{
    Init_Table();
}

// Sets the opening state of the choices: the first purge type, and today for both dates.
void frmPurging::Init_Table()
{
    QStringList captions;
    for (const purging::PurgeType &t : purgeTypes())
        captions << t.caption;
    // The captions go in with the order of purgeTypes(), because cmdSearch_Click uses the box's
    // index directly as an index into that list. Sorting the box or adding an entry of its own
    // would pick the wrong type.
    ui::addItems(cmbPurging, captions);
    cmbPurging->setCurrentIndex(0);
    const QDate today = QDate::currentDate();
    for (ui::DatePicker *picker : {DTend, DTstart}) {
        picker->setValue(today);
        // Today is also the latest day allowed, so neither end of the period can lie in the
        // future.
        picker->setMaximumDate(today);
    }
    // The report button shows only for the one employee whose code deletedReportEmployee() gives.
    cmdReport->setVisible(employeeCode() == deletedReportEmployee());
}

// Gives an empty code when no user is set, so callers need no test of their own.
QString frmPurging::employeeCode() const
{
    const auto &user = globals().gUser;
    return user ? user->employeecode : QString();
}

// Tells the user about a refusal itself, so the commands just return on false. The answer starts
// as false, and a lookup that fails therefore counts as no right.
bool frmPurging::hasRight() const
{
    bool granted = false;
    admin::guarded([&] { granted = modTemp::HasMenuRight(kPurgingRight); });
    if (!granted)
        ui::msgBox(kNoRight, ui::Buttons::OK | ui::Icon::Exclamation, QStringLiteral("Message"));
    return granted;
}

void frmPurging::cmdSearch_Click()
{
    const int index = cmbPurging->currentIndex();
    // The box's index is -1 when nothing is chosen; the first purge type then stands in, so the
    // list is never read out of range.
    PurgeType = index >= 0 ? purgeTypes()[size_t(index)].code : purgeTypes().front().code;
    admin::guarded([this] {
        ui::WaitCursor hourglass;
        const db::Recordset rs =
            purging::load(globals().db(), DTstart->value().date(), DTend->value().date(), PurgeType, txtName->text());
        // Bound even when nothing was found, so that rows of an earlier search don't stay on
        // screen behind the message. The layout comes after the binding, as it works on the
        // columns now in the grid.
        gridPurging->bind(rs);
        admin::layOut(*gridPurging, 6, kHeader, {});
        if (rs.isEmpty())
            ui::msgBox(QStringLiteral("No record found."), ui::Buttons::OK | ui::Icon::Information,
                       QStringLiteral("Message"));
    });
}

// Turns the mark of the current row on or off. The row is settled before the approval, so nobody
// is asked to approve a command that has no record.
void frmPurging::cmdTag_Click()
{
    if (!hasRight())
        return;
    const int row = gridPurging->row();
    // Row 0 is the header, so only rows from 1 on can name a claim.
    const QString idNum = row >= 1 ? gridPurging->textMatrix(row, IdNum).trimmed() : QString();
    if (idNum.isEmpty()) {
        ui::msgBox(kNoRow, ui::Buttons::OK | ui::Icon::Information, QStringLiteral("Message"));
        return;
    }
    if (!askSupervisorApproval(QStringLiteral("Tag Selected")))
        return;
    if (ui::msgBox(QStringLiteral("Are sure you want to Tag/Untaged this record for purging?"),
                   ui::Buttons::YesNo | ui::Icon::Question, QStringLiteral("QUESTION")) != ui::Answer::Yes) {
        ui::msgBox(QStringLiteral("Cancelled"), ui::Buttons::OK);
        return;
    }
    admin::guarded([&] {
        const WaitLine waiting(lblStatus);
        // toggleTag is given the mark as the grid shows it and returns the new one. Only that cell
        // is rewritten, after the write has succeeded; a failure leaves the old mark on screen.
        const QString marked = toggleTag(globals().db(), idNum, gridPurging->textMatrix(row, Marked), employeeCode());
        gridPurging->setTextMatrix(row, Marked, marked);
    });
}

void frmPurging::cmdDelete_Click()
{
    if (!hasRight())
        return;
    if (!askSupervisorApproval(QStringLiteral("Delete (Purging)")))
        return;
    const int row = gridPurging->row();
    // Only a tagged row goes further; a row without "*" ends the command without a message.
    if (row < 1 || gridPurging->textMatrix(row, Marked) != u"*")
        return;
    const QString idNum = gridPurging->textMatrix(row, IdNum).trimmed();
    const QString name = gridPurging->textMatrix(row, FullName);
    ClaimRowsMark shown;
    // Taken before the question is put, so that purgeOne can hold the claim against the state the
    // clerk was asked about and not against a later one.
    if (!admin::guarded([&] { shown = asked(globals().db(), {idNum}); }))
        return;
    if (ui::msgBox(askPurgeOne(idNum, name), ui::Buttons::YesNo | ui::Icon::Question, QStringLiteral("Message")) !=
        ui::Answer::Yes) {
        ui::msgBox(QStringLiteral("Cancelled"), ui::Buttons::OK | ui::Icon::Information);
        return;
    }
    bool purged = false;
    // Two outcomes stay apart here: a failed write ends the command, while a purge that ran but
    // found the claim no longer marked returns false and gets its own message below.
    if (!admin::guarded([&] {
            const WaitLine waiting(lblStatus);
            purged = purgeOne(globals().db(), idNum, employeeCode(), shown);
        }))
        return;
    ui::msgBox(purged ? name + QStringLiteral(" was successfully deleted")
                      : name + QStringLiteral(" was not deleted: it is no longer marked for purging."),
               ui::Buttons::OK | ui::Icon::Information);
    // Searches again after either outcome, since a refused purge also means that the list is out
    // of date. It uses the choices as they stand now.
    cmdSearch_Click();
}

void frmPurging::cmdDeleteAll_Click()
{
    if (!hasRight())
        return;
    if (!askSupervisorApproval(QStringLiteral("Delete All")))
        return;
    QStringList listed;
    for (int r = 1; r < gridPurging->rows(); ++r)
        if (gridPurging->textMatrix(r, Marked) == u"*")
            listed << gridPurging->textMatrix(r, IdNum).trimmed();
    QStringList marked;
    ClaimRowsMark shown;
    if (!admin::guarded([&] {
            // The grid may be older than the database, so the tagged rows are checked again. If 3
            // rows show "*" and one was untagged elsewhere meanwhile, 2 remain: the question names
            // 2, and only those 2 go to purgeAll.
            marked = stillMarked(globals().db(), listed);
            shown = asked(globals().db(), marked);
        }))
        return;
    if (ui::msgBox(askPurgeAll(int(marked.size())), ui::Buttons::YesNo | ui::Icon::Question,
                   QStringLiteral("Message")) != ui::Answer::Yes) {
        ui::msgBox(QStringLiteral("Cancelled"), ui::Buttons::OK | ui::Icon::Information);
        return;
    }
    int purged = 0;
    if (!admin::guarded([&] {
            const WaitLine waiting(lblStatus);
            purged = purgeAll(globals().db(), marked, employeeCode(), shown);
        }))
        return; // nothing was purged
    // Shows the count purgeAll returned, not the number that was asked about.
    ui::msgBox(QString::number(purged) + QStringLiteral("  Record Deleted!"), ui::Buttons::OK | ui::Icon::Information,
               QStringLiteral("Message"));
    cmdSearch_Click();
}

void frmPurging::cmdReport_Click()
{
    // Written for fmt::formatDate; Qt's own date patterns spell the month MM, so the two kinds
    // can't be exchanged. The dates come from the pickers as they stand, whether or not a search
    // was run with them.
    const QString pattern = QStringLiteral("mm/dd/yyyy");
    nav::ViewerInputs in;
    in.set(QStringLiteral("WhatReport"), 26)
        .set(QStringLiteral("StartDate"), fmt::formatDate(DTstart->value().date(), pattern))
        .set(QStringLiteral("EndDate"), fmt::formatDate(DTend->value().date(), pattern));
    nav::navigator().showViewer(nav::Viewer::frmView, in, true);
}

} // namespace cd
