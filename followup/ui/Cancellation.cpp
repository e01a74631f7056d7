// The cancellation of a claim's Claim Form 1 (frmCancellation).
#include "common/Globals.h"
#include "followup/ClaimFollowUp.h"
#include "followup/FollowUpLists.h"
#include "followup/ui/FollowUpUi.h"
#include "followup/ui/FollowUpWindows.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Events.h"
#include "platform/ui/GridFormat.h"
#include "platform/ui/ListGrid.h"
#include "platform/ui/Ui.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace cd {

namespace {

// Column 1 the member number, 2 the claim, 3 the patient, 6 the remarks, 7
// (hidden) the cancelled flag.
constexpr int kMemberCol = 1;
constexpr int kClaimCol = 2;
constexpr int kPatientCol = 3;
constexpr int kRemarksCol = 6;
constexpr int kFlagCol = 7;
// Captions for columns 0 to 6, the first one blank for the status picture. The cancelled flag in
// column 7 has no caption and a width of 0 in kWidths.
const QString kHeader =
    QStringLiteral("|<Member Number |^Adm. # |<Patient Name |<Member Name |<Submitted Date |^Remarks");
const std::vector<int> kWidths = {300, 1200, 1200, 3000, 3000, 1200, 4000, 0};
// The colours of a search by last name: every row, and the row found.
const QColor kSearched(0xCC, 0xD0, 0xD7);
// Given to the matching row after all rows have been painted with kSearched, so a new search also
// wipes the highlight of the one before.
const QColor kFound(0xF7, 0xD8, 0x9D);

} // namespace

frmCancellation::frmCancellation()
{
    setObjectName(QStringLiteral("frmCancellation"));
    setWindowTitle(QStringLiteral("CANCELLATION OF PHILHEALTH"));
    auto *layout = new QVBoxLayout(this);
    auto *search = new QHBoxLayout;
    search->addWidget(ui::make<QLabel>(this, QStringLiteral("lblSearchBy"), QStringLiteral("SEARCH BY:")));
    cmbSearch = ui::make<QComboBox>(this, QStringLiteral("cmbSearch"));
    search->addWidget(cmbSearch);
    txtSearch = ui::make<QLineEdit>(this, QStringLiteral("txtSearch"));
    search->addWidget(txtSearch, 1);
    ChkHideShow = ui::make<QCheckBox>(this, QStringLiteral("ChkHideShow"), QStringLiteral("Show Cancelled Form 1"));
    search->addWidget(ChkHideShow);
    layout->addLayout(search);
    grdCancel = ui::make<ui::ListGrid>(this, QStringLiteral("grdCancel"));
    grdCancel->setFixedCols(1);
    layout->addWidget(grdCancel, 1);
    auto *legend = new QHBoxLayout;
    auto picture = [&](const QString &name, const QIcon &icon, const char *caption) {
        auto *image = ui::make<QLabel>(this, name);
        image->setPixmap(icon.pixmap(16, 16));
        legend->addWidget(image);
        legend->addWidget(ui::make<QLabel>(this, name + QStringLiteral("Legend"), QString::fromLatin1(caption)));
    };
    picture(QStringLiteral("ImgCancelled"), followup::pictures::cancelled(), "CANCELLED");
    picture(QStringLiteral("ImgAccept"), followup::pictures::accept(), "ACCEPT");
    legend->addWidget(ui::make<QLabel>(this, QStringLiteral("lblHint"),
                                       QStringLiteral("Double Click to Cancel Patient PhilHealth ")));
    legend->addStretch(1);
    cmdClose = ui::make<QPushButton>(this, QStringLiteral("cmdClose"), QStringLiteral("&CLOSE"));
    legend->addWidget(cmdClose);
    layout->addLayout(legend);
    pc1 = ui::make<QGroupBox>(this, QStringLiteral("pc1"), QStringLiteral("Reason to Cancel"));
    auto *reason = new QHBoxLayout(pc1);
    txtRemarks = ui::make<QLineEdit>(pc1, QStringLiteral("txtRemarks"));
    cmdOK = ui::make<QPushButton>(pc1, QStringLiteral("cmdOK"), QStringLiteral("OK"));
    reason->addWidget(txtRemarks, 1);
    reason->addWidget(cmdOK);
    pc1->hide();
    layout->addWidget(pc1);
    lblStatus = makeWaitLine(this);
    layout->addWidget(lblStatus);

    connect(grdCancel, &ui::ListGrid::cellDblClick, this, [this] { grdCancel_DblClick(); });
    // Space does the same as a double click on the current row. Setting key to 0 uses the key up,
    // so the grid does not act on it as well.
    ui::onKeyPress(grdCancel, [this](int &key) {
        if (key == ui::keys::Space) {
            key = 0;
            grdCancel_DblClick();
        }
    });
    ui::onClick(cmdOK, [this] { cmdOK_Click(); });
    // Enter confirms the reason and Escape gives the cancellation up; both are used up by setting
    // key to 0. Any other key goes through fmt::capital before it reaches the box.
    ui::onKeyPress(txtRemarks, [this](int &key) {
        if (key == ui::keys::Enter) {
            key = 0;
            cmdOK_Click();
        } else if (key == ui::keys::Escape) {
            key = 0;
            abandon();
        } else {
            key = fmt::capital(key);
        }
    });
    ui::textKeepsKeyRule(txtRemarks, fmt::capital);
    ui::keysFollow(txtSearch, fmt::capitalQuoteAsBlank);
    ui::onChange(txtSearch, [this] { findRow(txtSearch->text()); });
    ui::onClick(ChkHideShow, [this] { ChkHideShow_Click(); });
    ui::onClick(cmdClose, [this] { unload(); });
    resize(ui::twipsToPixels(14500), ui::twipsToPixels(7000));
}

// The three steps build on each other: the rows are loaded, SetGrid draws a picture from each
// row's flag, and ChkHideShow_Click then hides the cancelled rows unless the box is checked.
// readListAgain repeats the same order.
void frmCancellation::formLoad()
{
    {
        ui::Silently quiet{cmbSearch};
        ui::addItems(cmbSearch, {QStringLiteral("LastName"), QStringLiteral("Adm. #"), QStringLiteral("Member #")});
        cmbSearch->setCurrentIndex(0);
    }
    pending_ = 0;
    followup::reportingFailure([this] { LoadGridInfo(); });
    SetGrid();
    ChkHideShow_Click();
}

void frmCancellation::LoadGridInfo()
{
    const db::Recordset rs = globals().db().call(QStringLiteral("Medicare..Medic_SearchListWithPHIC"), {QString()});
    grdCancel->setEnabled(!rs.isEmpty());
    grdCancel->bind(rs);
    FormatCancelGrid();
}

// The column count is set from kWidths, eight in all, so that the flag column exists although
// kHeader names only seven.
void frmCancellation::FormatCancelGrid()
{
    grdCancel->setCols(static_cast<int>(kWidths.size()));
    followup::formatList(*grdCancel, kHeader, kWidths);
}

QString frmCancellation::claimOf(int row) const
{
    return grdCancel->textMatrix(row, kClaimCol).trimmed();
}

bool frmCancellation::cancelled(int row) const
{
    return grdCancel->textMatrix(row, kFlagCol) == u"1";
}

// Changes the grid only, flag and picture together; nothing is saved here. A flag of "1" can
// therefore also belong to a row that still waits for its reason, and pending_ tells the two
// apart.
void frmCancellation::setStatus(int row, bool cancelledNow)
{
    grdCancel->setTextMatrix(row, kFlagCol, cancelledNow ? QStringLiteral("1") : QStringLiteral("0"));
    grdCancel->setCellPicture(row, 0, cancelledNow ? followup::pictures::cancelled() : followup::pictures::accept());
}

void frmCancellation::SetGrid()
{
    ui::RedrawPaused paused(*grdCancel);
    for (int r = 1; r < grdCancel->rows(); ++r)
        if (!claimOf(r).isEmpty())
            grdCancel->setCellPicture(r, 0, cancelled(r) ? followup::pictures::cancelled() : followup::pictures::accept());
}

// Shows or hides the rows flagged as cancelled and leaves the others alone. The pending row is
// passed over: its flag already reads "1", but its cancellation is not written, and hiding it
// would take away the row whose reason is being typed.
void frmCancellation::ChkHideShow_Click()
{
    ui::RedrawPaused paused(*grdCancel);
    const bool show = ChkHideShow->isChecked();
    for (int r = 1; r < grdCancel->rows(); ++r)
        if (cancelled(r) && r != pending_)
            grdCancel->setGridRowHidden(r, !show);
}

// Notes the claim with the flag and remarks the grid shows, and returns the mark only when that
// succeeded. If the claim was changed elsewhere, the list is read again first, so the caller must
// stop on an empty result: its row number may by then stand for another claim.
std::optional<RecordMark> frmCancellation::noteRow(int row)
{
    std::optional<RecordMark> mark;
    const followup::Saving noted = followup::savingMeasured(lblStatus, [&] {
        mark = followup::noteCancellation(followup::sharedDb(), globals().gSiteCode, claimOf(row), cancelled(row),
                                          grdCancel->textMatrix(row, kRemarksCol));
    });
    if (noted == followup::Saving::ChangedElsewhere)
        readListAgain();
    return noted == followup::Saving::Done ? mark : std::nullopt;
}

// Drops the pending cancellation before reloading, because pending_ is a row number and the rows
// may come back in other places. It also has to be 0 before ChkHideShow_Click, which would
// otherwise spare that row from hiding.
void frmCancellation::readListAgain()
{
    pending_ = 0;
    pendingMark_.clear();
    pc1->hide();
    followup::reportingFailure([this] { LoadGridInfo(); });
    SetGrid();
    ChkHideShow_Click();
}

// Turns a row round. A claim not cancelled becomes pending and waits for cmdOK_Click; a cancelled
// one is restored at once, without asking for a reason.
void frmCancellation::grdCancel_DblClick()
{
    const int r = grdCancel->row();
    if (r < 1 || claimOf(r).isEmpty())
        return;
    // Only one row can be pending. With row 5 pending, a double click on row 5 just takes it back,
    // while one on row 8 takes row 5 back and goes on with row 8.
    if (pending_ != 0) {
        const bool same = pending_ == r;
        abandon();
        if (same)
            return;
        grdCancel->setRow(r);
    }
    // The note has to come before setStatus, since noteRow reads the flag from the grid and would
    // otherwise pass on the pending "1" as the known state.
    std::optional<RecordMark> mark = noteRow(r);
    if (!mark)
        return;
    if (!cancelled(r)) {
        // Pending until its reason is confirmed: nothing is written yet.
        pending_ = r;
        pendingMark_ = std::move(*mark);
        setStatus(r, true);
        txtRemarks->setText(grdCancel->textMatrix(r, kRemarksCol));
        pc1->show();
        txtRemarks->setFocus();
        return;
    }
    // The grid is changed only after the restore is done. On any other result the row keeps its
    // cancelled look and its remarks, or the whole list has been read again.
    const followup::Saving restored = followup::savingMeasured(lblStatus, [&] {
        followup::restoreForm1(followup::sharedDb(), *mark, globals().gSiteCode, claimOf(r), followup::userCode());
    });
    if (restored == followup::Saving::ChangedElsewhere)
        readListAgain();
    if (restored != followup::Saving::Done)
        return;
    setStatus(r, false);
    grdCancel->setTextMatrix(r, kRemarksCol, QString());
}

// Writes the pending cancellation with the mark taken at the double click. Without a pending row
// it does nothing. After a failure that is not a change elsewhere, pending_, the mark and the
// reason box stay as they are, so OK can be pressed again.
void frmCancellation::cmdOK_Click()
{
    const int r = pending_;
    if (r < 1)
        return;
    const QString reason = txtRemarks->text().trimmed();
    const followup::Saving written = followup::savingMeasured(lblStatus, [&] {
        followup::cancelForm1(followup::sharedDb(), pendingMark_, globals().gSiteCode, claimOf(r), reason,
                              followup::userCode());
    });
    if (written == followup::Saving::ChangedElsewhere)
        readListAgain();
    if (written != followup::Saving::Done)
        return;
    pending_ = 0;
    pendingMark_.clear();
    grdCancel->setTextMatrix(r, kRemarksCol, reason);
    // The row is now truly cancelled and leaves the list; checking ChkHideShow brings it back into
    // view.
    grdCancel->setGridRowHidden(r, true);
    pc1->hide();
}

// Takes a pending cancellation back in the grid; nothing was written, so nothing has to be undone
// in the database. The row number is copied before pending_ is reset, and checked against the
// grid's size before it is used.
void frmCancellation::abandon()
{
    const int r = pending_;
    pending_ = 0;
    pendingMark_.clear();
    pc1->hide();
    grdCancel->setFocus();
    if (r >= 1 && r < grdCancel->rows())
        setStatus(r, false);
}

// Runs at each change of the search text and moves to the first row whose chosen column starts
// with it. Only a search by last name colours the rows.
void frmCancellation::findRow(const QString &typed)
{
    const int kind = cmbSearch->currentIndex();
    // The column follows the order of the entries added in formLoad: 0 is the patient, 1 the
    // claim, anything else the member number. Choosing "Adm. #" gives index 1 and so column 2.
    const int col = kind == 0 ? kPatientCol : kind == 1 ? kClaimCol : kMemberCol;
    const int last = grdCancel->rows() - 1;
    ui::RedrawPaused paused(*grdCancel);
    if (kind == 0)
        for (int r = 1; r <= last; ++r)
            grdCancel->setRowBackColor(r, kSearched);
    const int found = followup::firstStartingWith(1, last, typed, [this, col](int r) { return grdCancel->textMatrix(r, col); });
    // Below 1 means no row matched. A search by last name then goes to the last row, if there is
    // one below the heading; the other searches leave the current row where it was.
    if (found < 1) {
        if (kind == 0 && last >= 1)
            grdCancel->setRow(last);
        return;
    }
    if (kind == 0)
        grdCancel->setRowBackColor(found, kFound);
    grdCancel->setRow(found);
    grdCancel->setTopRow(found);
}

} // namespace cd
