/*
 * Lets the user find a case rate and pass the picked row on to the computation. The list starts
 * whole; typing or changing the search kind refills it, and both ways end in showRows, which fixes
 * the column places that the click and Select handlers read. Select hands the current row's cells
 * to selectCaseRate, and ICDRVSCode is filled only after that succeeds, so a cancelled lookup
 * leaves it empty.
 */
#include "coding/ui/LookUp.h"

#include "coding/Packages.h"
#include "coding/ui/DialogSupport.h"
#include "common/Globals.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Events.h"
#include "platform/ui/Ui.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace cd {

namespace {
const QString kListHeader = QStringLiteral("<PackageID. |<Code |<Package |<Hospital |<PF");
const QString kSearchHeader = QStringLiteral("<PackageID |<Code |<Package |<Hospital |<PF");
} // namespace

frmLookUp::frmLookUp()
{
    setObjectName(QStringLiteral("frmLookUp"));
    setWindowTitle(QStringLiteral("Search"));
    auto *layout = new QVBoxLayout(this);

    auto *top = new QHBoxLayout;
    txtSearch = ui::make<QLineEdit>(this, QStringLiteral("txtSearch"));
    top->addWidget(txtSearch, 1);
    fraSearchBy = ui::make<QGroupBox>(this, QStringLiteral("fraSearchBy"), QStringLiteral("Search by:"));
    auto *kinds = new QHBoxLayout(fraSearchBy);
    // chosenKind turns a button's index into a search kind, so this order and that of its kinds
    // array have to stay the same.
    const char *captions[] = {"DESCRIPTION", "ICDCODE", "RVSCODE", "CASE TYPE"};
    for (int i = 0; i < 4; ++i) {
        optSearchType[static_cast<size_t>(i)] = ui::make<QRadioButton>(
            fraSearchBy, ui::arrayName(QStringLiteral("optSearchType"), i), QString::fromLatin1(captions[i]));
        kinds->addWidget(optSearchType[static_cast<size_t>(i)]);
    }
    top->addWidget(fraSearchBy);
    layout->addLayout(top);

    flxPackage = ui::make<ui::ListGrid>(this, QStringLiteral("flxPackage"));
    flxPackage->setFixedRows(1);
    flxPackage->setFixedCols(0);
    layout->addWidget(flxPackage, 1);

    auto *bottom = new QHBoxLayout;
    fraRepetition = ui::make<QGroupBox>(this, QStringLiteral("fraRepetition"), QStringLiteral("No. of repetition:"));
    auto *count = new QHBoxLayout(fraRepetition);
    txtRepitition = ui::make<QLineEdit>(fraRepetition, QStringLiteral("txtRepitition"), QStringLiteral("1"));
    count->addWidget(txtRepitition);
    // Opens when the clicked row's flag allows repetition. The count starts at 1 and is passed to
    // the selection even while the box is disabled.
    fraRepetition->setEnabled(false);
    bottom->addWidget(fraRepetition);
    bottom->addStretch(1);
    // Index 1 selects and 0 cancels, as cmdOptions_Click reads them. Select is also the default
    // button, so it answers Enter.
    cmdOptions[1] =
        ui::make<QPushButton>(this, ui::arrayName(QStringLiteral("cmdOptions"), 1), QStringLiteral("&Select"));
    cmdOptions[0] =
        ui::make<QPushButton>(this, ui::arrayName(QStringLiteral("cmdOptions"), 0), QStringLiteral("&Cancel"));
    cmdOptions[1]->setDefault(true);
    bottom->addWidget(cmdOptions[1]);
    bottom->addWidget(cmdOptions[0]);
    layout->addLayout(bottom);
    resize(ui::twipsToPixels(14000), ui::twipsToPixels(7000));

    {
        // One kind is checked from the start, so typing can search at once. It is set quietly and
        // before the handlers are connected, so no query runs during construction.
        ui::Silently quiet{optSearchType[0]};
        optSearchType[0]->setChecked(true);
    }
    ui::onChange(txtSearch, [this] { txtSearch_Change(); });
    for (int i = 0; i < 4; ++i)
        ui::onClick(optSearchType[static_cast<size_t>(i)], [this, i] { optSearchType_Click(i); });
    connect(flxPackage, &ui::ListGrid::cellClick, this, [this] { flxPackage_Click(); });
    connect(flxPackage, &ui::ListGrid::cellDblClick, this, [this] { cmdOptions_Click(1); });
    for (int i = 0; i < 2; ++i)
        ui::onClick(cmdOptions[static_cast<size_t>(i)], [this, i] { cmdOptions_Click(i); });
}

void frmLookUp::formLoad()
{
    ICDRVSCode.clear();
    LoadCaseRateList();
}

// Refills the grid and lays out its columns. Columns 0 and 5, the package ID and the repetition
// flag, get width 0: hidden from the user but still read by the handlers. A codeWidth of 0 hides
// the Code column too, as the CT search does.
void frmLookUp::showRows(const db::Recordset &rows, const QString &header, int codeWidth)
{
    ui::RedrawPaused paused(*flxPackage);
    flxPackage->clear();
    flxPackage->bind(rows);
    // An empty list is a blank header and one blank row.
    if (rows.isEmpty())
        return;
    flxPackage->setCols(6);
    flxPackage->setFormatString(header);
    const int widths[] = {0, codeWidth, 10550, 900, 900, 0};
    for (int c = 0; c < 6; ++c)
        flxPackage->setColWidth(c, widths[c]);
}

void frmLookUp::LoadCaseRateList()
{
    coding::reportingFailure([this] { showRows(coding::caseRateList(globals().db(), strCase), kListHeader, 900); });
}

void frmLookUp::SearchCaseRates(const QString &text, coding::SearchKind kind)
{
    coding::reportingFailure([&] {
        showRows(coding::searchCaseRates(globals().db(), strCase, kind, text), kSearchHeader,
                 kind == coding::SearchKind::CT ? 0 : 900);
    });
}

std::optional<coding::SearchKind> frmLookUp::chosenKind() const
{
    const coding::SearchKind kinds[] = {coding::SearchKind::Desc, coding::SearchKind::ICD, coding::SearchKind::RVS,
                                        coding::SearchKind::CT};
    for (int i = 0; i < 4; ++i)
        if (optSearchType[static_cast<size_t>(i)]->isChecked())
            return kinds[i];
    return std::nullopt;
}

// Runs on each change of the text. Blank text brings the whole list back instead of starting a
// search.
void frmLookUp::txtSearch_Change()
{
    const QString text = txtSearch->text().trimmed();
    if (text.isEmpty()) {
        LoadCaseRateList();
        return;
    }
    if (const auto kind = chosenKind())
        SearchCaseRates(text, *kind);
}

// Applies the new kind to the text already typed, without waiting for another change.
void frmLookUp::optSearchType_Click(int)
{
    if (const auto kind = chosenKind())
        SearchCaseRates(txtSearch->text().trimmed(), *kind);
}

void frmLookUp::flxPackage_Click()
{
    const int r = flxPackage->row();
    // An empty list may have fewer columns, so the count is tested before the flag is read.
    fraRepetition->setEnabled(flxPackage->cols() > 5 && coding::readFlagText(flxPackage->textMatrix(r, 5)));
}

void frmLookUp::cmdOptions_Click(int index)
{
    if (index == 0) {
        unload();
        return;
    }
    const int r = flxPackage->row();
    const auto cell = [&](int c) { return c < flxPackage->cols() ? flxPackage->textMatrix(r, c) : QString(); };
    // Column 3, Hospital, is not part of the pick; the last value is column 4, PF.
    const coding::CaseRatePick pick{cell(0), cell(1), cell(2), cell(4)};
    coding::SelectResult result;
    if (!coding::reportingFailure(
            [&] { result = coding::selectCaseRate(Target, strCase, strPatType, pick, txtRepitition->text()); }))
        return; // the computation window refused; the lookup stays open
    // Nothing and Refused leave the window open, the second with a message. Done stores the code
    // before closing, so that it can be read once the lookup is gone.
    switch (result.outcome) {
    case coding::SelectOutcome::Nothing:
        return;
    case coding::SelectOutcome::Refused:
        ui::msgBox(result.message, ui::Buttons::OK | ui::Icon::Exclamation);
        return;
    case coding::SelectOutcome::Done:
        ICDRVSCode = result.icdRvsCode;
        unload();
        return;
    }
}

} // namespace cd
