/*
 * Lists the packages, loads the one double-clicked into the entry boxes, and saves the entry as a
 * change or as a new package. CurrentPackageID and mark_ carry the state between loading and
 * saving: both are set by flxPackage_DblClick, handed to savePackageEntry by cmdAdd_Click and
 * reset by ClearEntry. The grid is filled through showList, either with the list from
 * LoadPackageList or with the result of a search. Database work runs inside reportingFailure.
 */
#include "coding/ui/BuildCaseRate.h"

#include "coding/Packages.h"
#include "coding/ui/DialogSupport.h"
#include "common/Globals.h"
#include "common/ui/FailureReport.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Events.h"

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

// Neither button checked gives nullopt, so the save can tell an unanswered pair from a "No".
std::optional<bool> answer(const std::array<QRadioButton *, 2> &p)
{
    if (p[0]->isChecked())
        return true;
    if (p[1]->isChecked())
        return false;
    return std::nullopt;
}

// Fee boxes take digits and one decimal point; Enter moves on.
void feeKeys(QLineEdit *box)
{
    ui::enterMovesOn(box);
    // The rule gets the box's text and the cursor position along with the key, because whether a
    // decimal point may be typed depends on what is there already. Its result replaces the key
    // through the reference.
    ui::onKeyPress(box, [box](int &ascii) { ascii = fmt::amountKey(box->text(), box->cursorPosition(), ascii); });
    ui::textKeepsKeyRule(box, fmt::amountKey);
}

} // namespace

frmBuildCaseRate::frmBuildCaseRate()
{
    setObjectName(QStringLiteral("frmBuildCaseRate"));
    setWindowTitle(QStringLiteral("Build File Case Rates"));
    auto *layout = new QVBoxLayout(this);

    auto *entry = new QGroupBox(QStringLiteral("Status"), this);
    auto *grid = new QGridLayout(entry);
    auto *nameFrame = new QGroupBox(QStringLiteral("Case Rate Name"), entry);
    auto *nameLayout = new QVBoxLayout(nameFrame);
    txtCaseRate = ui::make<QPlainTextEdit>(nameFrame, QStringLiteral("txtCaseRate"));
    nameLayout->addWidget(txtCaseRate);
    grid->addWidget(nameFrame, 0, 0, 1, 3);
    auto *hospitalFrame = new QGroupBox(QStringLiteral("Hospital Care Institution Fee"), entry);
    auto *hospitalLayout = new QVBoxLayout(hospitalFrame);
    txtHospital = ui::make<QLineEdit>(hospitalFrame, QStringLiteral("txtHospital"));
    hospitalLayout->addWidget(txtHospital);
    grid->addWidget(hospitalFrame, 1, 0);
    auto *pfFrame = new QGroupBox(QStringLiteral("Professional Fee"), entry);
    auto *pfLayout = new QVBoxLayout(pfFrame);
    txtPF = ui::make<QLineEdit>(pfFrame, QStringLiteral("txtPF"));
    pfLayout->addWidget(txtPF);
    grid->addWidget(pfFrame, 1, 1);
    optActive = coding::optionPair(entry, grid, 2, 0, QStringLiteral("Status"), QStringLiteral("optActive"),
                                   QStringLiteral("Active"), QStringLiteral("Inactive"));
    optSurgical = coding::optionPair(entry, grid, 2, 1, QStringLiteral("Type"), QStringLiteral("optSurgical"),
                                     QStringLiteral("Surgical"), QStringLiteral("Medical"));
    optAllowSlashing =
        coding::optionPair(entry, grid, 2, 2, QStringLiteral("Allow Slashing"), QStringLiteral("optAllowSlashing"),
                           QStringLiteral("Yes"), QStringLiteral("No"));
    optZBenefit = coding::optionPair(entry, grid, 3, 0, QStringLiteral("Z Benefit?"), QStringLiteral("optZBenefit"),
                                     QStringLiteral("Yes"), QStringLiteral("No"));
    optAllowSecondCR =
        coding::optionPair(entry, grid, 3, 1, QStringLiteral("Allow as Second Case Rate"),
                           QStringLiteral("optAllowSecondCR"), QStringLiteral("Yes"), QStringLiteral("No"));
    layout->addWidget(entry);

    auto *listFrame = new QGroupBox(QStringLiteral("List of Case Rates"), this);
    auto *listLayout = new QVBoxLayout(listFrame);
    auto *searchRow = new QHBoxLayout;
    searchRow->addWidget(new QLabel(QStringLiteral("Search : "), listFrame));
    txtSearch = ui::make<QLineEdit>(listFrame, QStringLiteral("txtSearch"));
    searchRow->addWidget(txtSearch, 1);
    listLayout->addLayout(searchRow);
    flxPackage = ui::make<ui::ListGrid>(listFrame, QStringLiteral("flxPackage"));
    // The header row is fixed but no column is, so the ID in column 0 is an ordinary cell;
    // flxPackage_DblClick reads it from there.
    flxPackage->setFixedRows(1);
    flxPackage->setFixedCols(0);
    listLayout->addWidget(flxPackage, 1);
    layout->addWidget(listFrame, 1);

    auto *bottom = new QHBoxLayout;
    lblMessage = ui::make<QLabel>(this, QStringLiteral("lblMessage"));
    bottom->addWidget(lblMessage, 1);
    cmdAdd = ui::make<QPushButton>(this, QStringLiteral("cmdAdd"), QStringLiteral("Save"));
    cmdNew1 = ui::make<QPushButton>(this, ui::arrayName(QStringLiteral("cmdNew"), 1), QStringLiteral("New"));
    bottom->addWidget(cmdAdd);
    bottom->addWidget(cmdNew1);
    layout->addLayout(bottom);
    resize(ui::twipsToPixels(14000), ui::twipsToPixels(9000));

    feeKeys(txtHospital);
    feeKeys(txtPF);
    ui::onChange(txtSearch, [this] { txtSearch_Change(); });
    connect(flxPackage, &ui::ListGrid::cellDblClick, this, [this] { flxPackage_DblClick(); });
    ui::onClick(cmdAdd, [this] { cmdAdd_Click(); });
    ui::onClick(cmdNew1, [this] { ClearEntry(); });
}

void frmBuildCaseRate::formLoad()
{
    LoadPackageList();
}

// Redrawing stays paused until the method returns, so the grid is not painted between the new rows
// and their header. The widths are applied from column 0 rightwards, one for each entry in the
// list.
void frmBuildCaseRate::showList(const db::Recordset &rows, int cols, const QString &header,
                                std::initializer_list<int> widths)
{
    ui::RedrawPaused paused(*flxPackage);
    flxPackage->bind(rows);
    flxPackage->setCols(cols);
    flxPackage->setFormatString(header);
    int c = 0;
    for (int w : widths)
        flxPackage->setColWidth(c++, w);
}

void frmBuildCaseRate::LoadPackageList()
{
    coding::reportingFailure([this] {
        // The query runs before showList is entered, so if it throws, the grid keeps the rows it
        // had.
        showList(coding::packagesAbove30(globals().db()), 4, QStringLiteral("<PackageID. |<Package |<Hospital |<PF"),
                 {1000, 10000, 1500, 1500});
    });
}

// Runs a search for each change of the text. Column 0 holds the ID here as in the full list, so a
// double click works the same on either.
void frmBuildCaseRate::txtSearch_Change()
{
    coding::reportingFailure([this] {
        showList(coding::searchActivePackages(globals().db(), txtSearch->text()), 5,
                 QStringLiteral("<PackageID |<Package |<Hospital |<PF"), {1000, 10550, 900, 900});
    });
}

void frmBuildCaseRate::flxPackage_DblClick()
{
    // The ID as listed: the package is found by it as its save writes it.
    const QString id = flxPackage->textMatrix(flxPackage->row(), 0);
    // Only this test trims the ID; the lookups below get it untouched. A blank one means there is
    // no package in the row, and the entry stays as it is.
    if (id.trimmed().isEmpty())
        return;
    lblMessage->clear();
    coding::reportingFailure([&] {
        // The mark is noted before the package is read, so a change made by someone else between
        // the two steps counts as later than the mark instead of going unnoticed. It is kept in a
        // local until the end: if a query throws, mark_ still belongs to the package in
        // CurrentPackageID.
        RecordMark mark = RecordMark::ofRecord();
        mark.note(globals().db(), coding::packageEntryPart(id));
        const auto p = coding::loadPackageEntry(globals().db(), id);
        if (!p) {
            txtCaseRate->clear();
            txtPF->clear();
            txtHospital->clear();
            // The reason is optional; without one the status line is left empty.
            lblMessage->setText(coding::packageEntryTrouble(globals().db(), id).value_or(QString()));
        } else {
            txtCaseRate->setPlainText(p->name);
            txtPF->setText(p->pf);
            txtHospital->setText(p->hospital);
            coding::choose(optActive[0], optActive[1], p->active);
            coding::choose(optSurgical[0], optSurgical[1], p->surgical);
            coding::choose(optAllowSlashing[0], optAllowSlashing[1], p->allowSlashing);
            coding::choose(optZBenefit[0], optZBenefit[1], p->zBenefit);
            coding::choose(optAllowSecondCR[0], optAllowSecondCR[1], p->allowSecondCR);
        }
        // The ID and the mark change together, because the save takes both and they must speak of
        // the same package.
        CurrentPackageID = id;
        mark_ = std::move(mark);
    });
}

// An empty ID with a cleared mark makes the next Save one for a new package. lblMessage is left
// alone, so the message of a save just done stays readable after cmdAdd_Click has called this.
void frmBuildCaseRate::ClearEntry()
{
    CurrentPackageID.clear();
    mark_.clear();
    txtCaseRate->clear();
    txtPF->clear();
    txtHospital->clear();
    txtSearch->clear();
    // Both buttons of each pair are released, so answer gives nullopt for all five until the clerk
    // chooses.
    coding::unchoose({optActive[0], optActive[1], optSurgical[0], optSurgical[1], optAllowSlashing[0],
                      optAllowSlashing[1], optZBenefit[0], optZBenefit[1], optAllowSecondCR[0], optAllowSecondCR[1]});
}

void frmBuildCaseRate::cmdAdd_Click()
{
    // The texts go over as they stand in the boxes; nothing is checked here, and a refusal comes
    // back in the outcome.
    coding::PackageEntry e;
    e.name = txtCaseRate->toPlainText();
    e.hospital = txtHospital->text();
    e.pf = txtPF->text();
    e.active = answer(optActive);
    e.surgical = answer(optSurgical);
    e.allowSlashing = answer(optAllowSlashing);
    e.zBenefit = answer(optZBenefit);
    e.allowSecondCR = answer(optAllowSecondCR);
    // Filled inside the lambda and read only when reportingFailure returns true; after a failure
    // the method ends with the entry still on screen.
    coding::SaveOutcome outcome;
    // The status line tells a wait for another workstation meanwhile.
    if (!reportingFailure(lblMessage,
                          [&] { outcome = coding::savePackageEntry(globals().db(), mark_, CurrentPackageID, e); }))
        return;
    lblMessage->setText(outcome.message);
    // What the clerk typed stays until it is saved.
    if (!outcome.saved)
        return;
    // ClearEntry comes first because emptying the search box can run txtSearch_Change, which fills
    // the grid from a search; loading afterwards leaves the full list showing, with the saved
    // package read afresh.
    ClearEntry();
    LoadPackageList();
}

} // namespace cd
