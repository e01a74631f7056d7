// The batch denial of old unpaid claims (frmBatchUpdateDeniedClaims).
#include "followup/ClaimFollowUp.h"
#include "followup/ui/FollowUpUi.h"
#include "followup/ui/FollowUpWindows.h"
#include "platform/fmt/Format.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Events.h"
#include "platform/ui/GridFormat.h"
#include "platform/ui/ListGrid.h"
#include "platform/ui/Ui.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace cd {

namespace {

// Column 4 holds the claim, column 13 (hidden) the row's mark.
constexpr int kClaimCol = 4;
// A row counts as marked when this column reads "1"; setMark writes it and marked reads it. The
// column travels with the grid's rows, so the marks last only as long as the list that is shown.
constexpr int kMarkCol = 13;
// One width for each column, in column order: fourteen entries for columns 0 to 13. The entry at
// index 13 is 0 and keeps the mark column out of sight, so a column added or moved here must move
// kClaimCol and kMarkCol along with it.
const std::vector<int> kWidths = {250, 3400, 1550, 0, 900, 950, 1100, 1100, 800, 800, 800, 800, 1000, 0};

} // namespace

frmBatchUpdateDeniedClaims::frmBatchUpdateDeniedClaims()
{
    setObjectName(QStringLiteral("frmBatchUpdateDeniedClaims"));
    setWindowTitle(QStringLiteral("Batch Update Claims for Denial"));
    auto *layout = new QVBoxLayout(this);
    fraPeriod = ui::make<QGroupBox>(this, QStringLiteral("fraPeriod"));
    auto *periodLayout = new QVBoxLayout(fraPeriod);
    auto *choices = new QHBoxLayout;
    optUnderPaid[0] = ui::make<QRadioButton>(fraPeriod, ui::arrayName(QStringLiteral("optUnderPaid"), 0),
                                             QStringLiteral("Underpaid Claims"));
    optUnderPaid[1] = ui::make<QRadioButton>(fraPeriod, ui::arrayName(QStringLiteral("optUnderPaid"), 1),
                                             QStringLiteral("Unpaid Claims"));
    cmbType = ui::make<QComboBox>(fraPeriod, QStringLiteral("cmbType"));
    ui::addItems(cmbType, {QStringLiteral("W/ Break Down"), QStringLiteral("W/O Break Down")});
    cmdSearch = ui::make<QPushButton>(fraPeriod, QStringLiteral("cmdSearch"), QStringLiteral("Search"));
    chkSelectAll = ui::make<QCheckBox>(fraPeriod, QStringLiteral("chkSelectAll"), QStringLiteral("Select All"));
    choices->addWidget(optUnderPaid[0]);
    choices->addWidget(cmbType);
    choices->addWidget(optUnderPaid[1]);
    choices->addWidget(cmdSearch);
    choices->addStretch(1);
    choices->addWidget(chkSelectAll);
    periodLayout->addLayout(choices);
    grdClaims = ui::make<ui::ListGrid>(fraPeriod, QStringLiteral("grdClaims"));
    grdClaims->setFixedCols(1);
    periodLayout->addWidget(grdClaims, 1);
    layout->addWidget(fraPeriod, 1);

    frmTotal = ui::make<QGroupBox>(this, QStringLiteral("frmTotal"), QStringLiteral("To be converted as SELF-PAY:"));
    auto *totals = new QGridLayout(frmTotal);
    int row = 0;
    // Builds one line of the totals and hands back its value label. The caption, the optional "P"
    // and the value share one grid row because row goes up only with the last addWidget; the count
    // of remaining claims passes false, as it is no amount.
    auto total = [&](const QString &name, const char *caption, bool peso) {
        totals->addWidget(ui::make<QLabel>(frmTotal, name + QStringLiteral("Caption"), QString::fromLatin1(caption)), row, 0);
        if (peso)
            totals->addWidget(ui::make<QLabel>(frmTotal, name + QStringLiteral("Peso"), QStringLiteral("P")), row, 1);
        auto *label = ui::make<QLabel>(frmTotal, name);
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        totals->addWidget(label, row++, 2);
        return label;
    };
    lblRemaining = total(QStringLiteral("lblRemaining"), "Claims remaining:", false);
    lblClaim = total(QStringLiteral("lblClaim"), "Total Hospital Claim:", true);
    lblPayment = total(QStringLiteral("lblPayment"), "Total Payments:", true);
    lblBalance = total(QStringLiteral("lblBalance"), "Total Balance:", true);
    layout->addWidget(frmTotal);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    cmdBatchUpdate = ui::make<QPushButton>(this, QStringLiteral("cmdBatchUpdate"), QStringLiteral("Batch Update"));
    Command1 = ui::make<QPushButton>(this, QStringLiteral("Command1"), QStringLiteral("Exit"));
    buttons->addWidget(cmdBatchUpdate);
    buttons->addWidget(Command1);
    layout->addLayout(buttons);
    lblStatus = makeWaitLine(this);
    layout->addWidget(lblStatus);

    // Unpaid claims have no break-down to choose, so the search is open at once. Underpaid claims
    // close the search until cmbType is used, which keeps denialKind from being asked for an
    // underpaid kind without a choice made in the box.
    ui::onClick(optUnderPaid[1], [this] {
        cmdSearch->setEnabled(true);
        cmbType->setEnabled(false);
    });
    ui::onClick(optUnderPaid[0], [this] {
        cmdSearch->setEnabled(false);
        cmbType->setEnabled(true);
    });
    ui::onClick(cmbType, [this] { cmdSearch->setEnabled(true); });
    ui::onClick(cmdSearch, [this] { cmdSearch_Click(); });
    ui::onClick(cmdBatchUpdate, [this] { cmdBatchUpdate_Click(); });
    ui::onClick(Command1, [this] { unload(); });
    ui::onClick(chkSelectAll, [this] { chkSelectAll_Click(); });
    connect(grdClaims, &ui::ListGrid::cellDblClick, this, [this] { grdClaims_DblClick(); });
    resize(ui::twipsToPixels(15000), ui::twipsToPixels(5550));
}

// Puts the window in its starting state: the period in the frame's title, an empty grid, underpaid
// claims with no break-down chosen, and therefore no search yet. The totals stay hidden until the
// first search shows them.
void frmBatchUpdateDeniedClaims::formLoad()
{
    resize(width(), ui::twipsToPixels(5550));
    // The title is more than a caption: cmdBatchUpdate_Click passes this text to denyClaims as the
    // period, so changing it changes what is handed over with the denial.
    fraPeriod->setTitle(followup::denialPeriod(followup::today()));
    followup::emptyList(*grdClaims, QString(), kWidths);
    ClearMarks();
    {
        ui::Silently quiet{optUnderPaid[0], cmbType};
        optUnderPaid[0]->setChecked(true);
        cmbType->setCurrentIndex(-1);
    }
    cmbType->setEnabled(true);
    cmdSearch->setEnabled(false);
    frmTotal->hide();
}

void frmBatchUpdateDeniedClaims::cmdSearch_Click()
{
    frmTotal->show();
    // The kind is kept from the moment of the search. GetList, LoadInfo and the batch update all
    // use strtype, so a radio button changed afterwards does not alter which kind the listed
    // claims are denied as.
    strtype = followup::denialKind(optUnderPaid[1]->isChecked(), cmbType->currentIndex());
    GetList();
}

void frmBatchUpdateDeniedClaims::clearTotals()
{
    for (QLabel *l : {lblRemaining, lblClaim, lblPayment, lblBalance})
        l->clear();
}

// Fills the grid for the kind in strtype, and starts marks_ afresh with a note for each claim
// number listed. It runs after a search and again after a batch update, so the grid then shows
// what is still left to deny.
void frmBatchUpdateDeniedClaims::GetList()
{
    ui::WaitCursor wait;
    followup::reportingFailure([this] {
        db::Database &db = followup::sharedDb();
        // Each claim is noted before the list that shows it is read: the
        // claims are found, noted, and the list shown read after.
        marks_.clear();
        // Only the first note of a claim is kept. If a claim stands on two rows, or comes in both
        // reads, the contains test skips it the second time, so a later note cannot replace the
        // one taken before the shown list was read.
        const auto noteListed = [&](const db::Recordset &listed) {
            for (int r = 0; r < listed.recordCount(); ++r) {
                const QString claim =
                    db::Recordset::toText(listed.valueAt(r, listed.fieldIndex(QStringLiteral("AdmNum")))).trimmed();
                if (!claim.isEmpty() && !marks_.contains(claim))
                    marks_.emplace(claim, followup::noteDenial(db, claim));
            }
        };
        // This first read serves only to find the claims to note; its rows are not shown. Using it
        // for the grid would show data that is older than the notes.
        noteListed(followup::deniedClaims(db, strtype));
        const db::Recordset rs = followup::deniedClaims(db, strtype);
        // A claim that turned up only in the second read has no note yet and gets one here; the
        // others are passed over.
        noteListed(rs);
        if (rs.isEmpty()) {
            // Nothing of this kind (any more): an empty list and no totals.
            followup::emptyList(*grdClaims, QString(), kWidths);
            clearTotals();
            return;
        }
        // The order matters: the new rows must be in the grid before they are formatted, and
        // ClearMarks then writes "0" and the empty picture on each row that has a claim.
        grdClaims->bind(rs);
        followup::formatList(*grdClaims, QString(), kWidths);
        ClearMarks();
        resize(width(), ui::twipsToPixels(6870));
        LoadInfo();
    });
}

// Shows the totals for the same kind as the list. With no totals row the labels are left as they
// are; GetList clears them itself when the list is empty.
void frmBatchUpdateDeniedClaims::LoadInfo()
{
    const db::Recordset rs = followup::deniedTotals(followup::sharedDb(), strtype);
    if (rs.isEmpty())
        return;
    const auto amount = [&rs](const char *column) {
        return fmt::formatAmount(rs.money(QLatin1String(column)), QStringLiteral("###,###,##0.00"));
    };
    lblRemaining->setText(rs.text(QStringLiteral("ctr")));
    lblClaim->setText(amount("Claim"));
    lblPayment->setText(amount("Payments"));
    lblBalance->setText(amount("Balance"));
}

bool frmBatchUpdateDeniedClaims::marked(int row) const
{
    return grdClaims->textMatrix(row, kMarkCol) == u"1";
}

// Writes the mark and its picture together, as marked looks only at the text while the user sees
// only the picture. Use this rather than setting either one alone.
void frmBatchUpdateDeniedClaims::setMark(int row, bool on)
{
    grdClaims->setTextMatrix(row, kMarkCol, on ? QStringLiteral("1") : QStringLiteral("0"));
    grdClaims->setCellPicture(row, 0, on ? followup::pictures::accept() : followup::pictures::empty());
}

// Starts at row 1 because row 0 is the heading, and passes over rows without a claim number, so a
// blank row gets neither a mark nor a picture.
void frmBatchUpdateDeniedClaims::ClearMarks()
{
    ui::RedrawPaused paused(*grdClaims);
    for (int r = 1; r < grdClaims->rows(); ++r)
        if (!grdClaims->textMatrix(r, kClaimCol).trimmed().isEmpty())
            setMark(r, false);
}

void frmBatchUpdateDeniedClaims::grdClaims_DblClick()
{
    const int r = grdClaims->row();
    if (r < 1 || grdClaims->textMatrix(r, kClaimCol).trimmed().isEmpty())
        return;
    setMark(r, !marked(r));
}

// Sets the same mark on each row with a claim, whatever was marked by hand before. The caption
// names what the next click will do: once checked, it reads "Unselect All".
void frmBatchUpdateDeniedClaims::chkSelectAll_Click()
{
    const bool all = chkSelectAll->isChecked();
    chkSelectAll->setText(all ? QStringLiteral("Unselect All") : QStringLiteral("Select All"));
    ui::RedrawPaused paused(*grdClaims);
    for (int r = 1; r < grdClaims->rows(); ++r)
        if (!grdClaims->textMatrix(r, kClaimCol).trimmed().isEmpty())
            setMark(r, all);
}

// Gathers the claims of the marked rows and denies them in one call, passing the notes GetList
// took when the list was read. The list is read again whether or not the denial succeeded, which
// replaces the notes and clears the marks, so after a failure the rows have to be marked anew.
void frmBatchUpdateDeniedClaims::cmdBatchUpdate_Click()
{
    QStringList claims;
    for (int r = 1; r < grdClaims->rows(); ++r)
        if (marked(r))
            claims << grdClaims->textMatrix(r, kClaimCol).trimmed();
    // The marked claims are denied together, or none is.
    followup::reportingFailure(lblStatus, [&] {
        followup::denyClaims(followup::sharedDb(), strtype, claims, fraPeriod->title(), followup::userCode(), marks_);
    });
    GetList();
}

} // namespace cd
