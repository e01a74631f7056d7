// The nearly elapsed claims (frmNearlyElapsedClaims).
#include "common/BillingLookups.h"
#include "common/ClaimLookups.h"
#include "common/Navigator.h"
#include "common/WindowRights.h"
#include "followup/ClaimFollowUp.h"
#include "followup/FollowUpLists.h"
#include "followup/ui/FollowUpUi.h"
#include "followup/ui/FollowUpWindows.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Events.h"
#include "platform/ui/GridFormat.h"
#include "platform/ui/ListGrid.h"
#include "platform/ui/Ui.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace cd {

namespace {

// One width in twips for each of the seven columns that Grid_Init sets. Column 0 carries the row
// number and column 1 the claim key that currentClaim reads. The last width is 0, so that column
// takes no room on screen.
const std::vector<int> kWidths = {275, 800, 2500, 1600, 2400, 1000, 0};

} // namespace

frmNearlyElapsedClaims::frmNearlyElapsedClaims()
{
    setObjectName(QStringLiteral("frmNearlyElapsedClaims"));
    setWindowTitle(QStringLiteral("Nearly Elapsed Patient"));
    auto *layout = new QVBoxLayout(this);
    auto *top = new QHBoxLayout;
    top->addWidget(ui::make<QLabel>(this, QStringLiteral("lblType"), QStringLiteral("Search by Medicare Type")));
    cmbType = ui::make<QComboBox>(this, QStringLiteral("cmbType"));
    cmbType->setEditable(true);
    top->addWidget(cmbType, 1);
    layout->addLayout(top);
    grdElapsed = ui::make<ui::ListGrid>(this, QStringLiteral("grdElapsed"));
    grdElapsed->setFixedCols(1);
    layout->addWidget(grdElapsed, 1);
    auto *buttons = new QHBoxLayout;
    // Each call appends its button to the row at once, so the order of the calls is the order on
    // screen. The stretch added before the last call keeps Exit apart from the others.
    const auto button = [&](const QString &name, const char *caption, const char *tip) {
        auto *b = ui::make<QPushButton>(this, name, QString::fromLatin1(caption));
        b->setToolTip(QString::fromLatin1(tip));
        buttons->addWidget(b);
        return b;
    };
    cmdDataEntry = button(QStringLiteral("cmdDataEntry"), "Data Entry", "Data Entry");
    cmdPart34 = button(QStringLiteral("cmdPart34"), "Part 3 and 4", "Print Part 3 and 4");
    cmdTransmittal = button(QStringLiteral("cmdTransmittal"), "Transmittal", "Transmittal Report");
    cmdPrint = button(QStringLiteral("cmdPrint"), "Print", "Print");
    buttons->addStretch(1);
    cmdExit = button(QStringLiteral("cmdExit"), "Exit", "Exit");
    layout->addLayout(buttons);
    lblStatus = makeWaitLine(this);
    layout->addWidget(lblStatus);

    ui::onClick(cmbType, [this] { LoadGrid(); });
    ui::onChange(cmbType->lineEdit(), [this] { LoadGrid(); });
    ui::onClick(cmdDataEntry, [this] { cmdDataEntry_Click(); });
    ui::onClick(cmdPart34, [this] { cmdPart34_Click(); });
    ui::onClick(cmdTransmittal, [this] { cmdTransmittal_Click(); });
    ui::onClick(cmdPrint, [this] { cmdPrint_Click(); });
    ui::onClick(cmdExit, [this] { unload(); });
    resize(ui::twipsToPixels(9200), ui::twipsToPixels(5200));
}

void frmNearlyElapsedClaims::formLoad()
{
    {
        // Both the box and its edit line reload the list when they change, so both are silenced
        // while the types go in. The guard ends with the block, and the list is then read once by
        // the call below.
        ui::Silently quiet{cmbType, cmbType->lineEdit()};
        ui::addItems(cmbType, followup::membershipTypes());
        cmbType->setCurrentIndex(0);
    }
    LoadGrid();
}

void frmNearlyElapsedClaims::LoadGrid()
{
    // A text typed that is no type lists every type's claims.
    const int index = cmbType->findText(cmbType->currentText(), Qt::MatchExactly);
    // The query runs before the grid is touched, so a failed read is reported and leaves the rows
    // listed before. Without an exact match findText gives -1, which typePosition turns into the
    // choice of every type.
    followup::reportingFailure([&] {
        const db::Recordset rs = followup::nearlyElapsedClaims(followup::sharedDb(), followup::typePosition(index));
        if (rs.isEmpty()) {
            followup::emptyList(*grdElapsed, followup::nearlyElapsedHeader(), kWidths);
            // The blank row that emptyList leaves is no claim. With the grid disabled it cannot be
            // picked, and currentClaim reads "" from it, so the buttons that need a claim do
            // nothing.
            grdElapsed->setEnabled(false);
            return;
        }
        grdElapsed->setEnabled(true);
        grdElapsed->bind(rs);
        Grid_Init();
    });
}

// Runs after the rows are bound, because it numbers what is there. Row 0 is the header: a grid of
// 4 rows gets the numbers 1, 2 and 3 in column 0.
void frmNearlyElapsedClaims::Grid_Init()
{
    ui::RedrawPaused paused(*grdElapsed);
    grdElapsed->setCols(7);
    followup::formatList(*grdElapsed, followup::nearlyElapsedHeader(), kWidths);
    for (int r = 1; r < grdElapsed->rows(); ++r)
        grdElapsed->setTextMatrix(r, 0, QString::number(r));
}

QString frmNearlyElapsedClaims::currentClaim() const
{
    const int r = grdElapsed->row();
    // Row 0 is the header, and the current row may lie outside the rows now listed; both give ""
    // instead of a cell's text.
    if (r < 1 || r >= grdElapsed->rows())
        return {};
    return grdElapsed->textMatrix(r, 1).trimmed();
}

void frmNearlyElapsedClaims::cmdDataEntry_Click()
{
    const QString claim = currentClaim();
    if (!claim.isEmpty())
        nav::navigator().showEntry(QStringLiteral("frmDirect"), claim);
}

// The preparation must succeed before the viewer opens, since the report is shown for the claim
// just prepared. The right to print is asked only once a claim is chosen.
void frmNearlyElapsedClaims::cmdPart34_Click()
{
    const QString claim = currentClaim();
    if (claim.isEmpty() || !rights::mayDo(rights::Action::PrintPart34))
        return;
    QString user;
    QString patient;
    const bool prepared = followup::reportingFailure(lblStatus, [&] {
        db::Database &db = followup::sharedDb();
        // This user is looked up from the claim and is not the logged-in one of
        // followup::userCode. The same code goes to the preparation and to the viewer.
        user = mdlMembers::GetClaimUserID(db, claim).trimmed();
        followup::preparePart34(db, claim, user);
        patient = mdlMembers::GetPatientFullName(db, claim);
    });
    if (!prepared)
        return;
    nav::navigator().showViewer(nav::Viewer::frmView, followup::part34Inputs(claim, patient, user), true);
}

void frmNearlyElapsedClaims::cmdTransmittal_Click()
{
    nav::navigator().showWindow(QStringLiteral("frmTransmittalReport"));
}

void frmNearlyElapsedClaims::cmdPrint_Click()
{
    // The viewer gets the report number and nothing else: neither the membership type chosen nor
    // the current row goes with it.
    nav::ViewerInputs inputs;
    inputs.set(QStringLiteral("WhatReport"), 62);
    nav::navigator().showViewer(nav::Viewer::frmView, inputs, true);
}

} // namespace cd
