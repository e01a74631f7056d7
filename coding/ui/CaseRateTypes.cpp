/*
 * Shows the case-type packages in a grid and turns the row picked into a PackageChoice. formLoad
 * fills the grid unfiltered, and the search box and buttons refill it through LoadCaseTypes. OK, a
 * double click or Enter in the grid all end in cmdOk_Click, which stores the pick and closes the
 * window. The pick lives in one static shared by all instances, while Chosen belongs to the
 * instance, so a caller checks Chosen before reading the pick as new.
 */
#include "coding/ui/CaseRateTypes.h"

#include "coding/ui/DialogSupport.h"
#include "common/Globals.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Events.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace cd {

namespace {

// Built on first use and handed out by reference, so a reference kept from choice() shows a later
// pick as well.
coding::PackageChoice &lastChoice()
{
    static coding::PackageChoice c;
    return c;
}

} // namespace

const coding::PackageChoice &frmCaseRateTypes::choice()
{
    return lastChoice();
}
void frmCaseRateTypes::forgetChoice()
{
    lastChoice() = coding::PackageChoice{};
}

frmCaseRateTypes::frmCaseRateTypes()
{
    setObjectName(QStringLiteral("frmCaseRateTypes"));
    setWindowTitle(QStringLiteral("Case Type"));
    auto *layout = new QVBoxLayout(this);
    auto *search = new QHBoxLayout;
    txtSearchCaseType = ui::make<QLineEdit>(this, QStringLiteral("txtSearchCaseType"));
    cmdFind = ui::make<QPushButton>(this, QStringLiteral("cmdFind"), QStringLiteral("&Find"));
    cmdViewAll = ui::make<QPushButton>(this, QStringLiteral("cmdViewAll"), QStringLiteral("&View All"));
    search->addWidget(txtSearchCaseType, 1);
    search->addWidget(cmdFind);
    search->addWidget(cmdViewAll);
    layout->addLayout(search);
    auto *frame = new QGroupBox(QStringLiteral("List of Build Case Type"), this);
    auto *frameLayout = new QVBoxLayout(frame);
    flxPackage = ui::make<ui::ListGrid>(frame, QStringLiteral("flxPackage"));
    flxPackage->setFixedRows(1);
    flxPackage->setFixedCols(0);
    frameLayout->addWidget(flxPackage);
    layout->addWidget(frame, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    cmdOk = ui::make<QPushButton>(this, QStringLiteral("cmdOk"), QStringLiteral("&Ok"));
    cmdClose = ui::make<QPushButton>(this, QStringLiteral("cmdClose"), QStringLiteral("&Close"));
    buttons->addWidget(cmdOk);
    buttons->addWidget(cmdClose);
    layout->addLayout(buttons);
    resize(ui::twipsToPixels(10800), ui::twipsToPixels(6000));

    // Enter searches and moves to the grid, where the next Enter picks the current row.
    ui::onKeyPress(txtSearchCaseType, [this](int &ascii) {
        if (ascii == ui::keys::Enter) {
            ascii = 0;
            LoadCaseTypes(true);
            flxPackage->setFocus();
        } else {
            ascii = fmt::capital(ascii);
        }
    });
    ui::textKeepsKeyRule(txtSearchCaseType, fmt::capital);
    ui::onClick(cmdFind, [this] {
        LoadCaseTypes(true);
        flxPackage->setFocus();
    });
    ui::onClick(cmdViewAll, [this] { LoadCaseTypes(false); });
    ui::onClick(cmdOk, [this] { cmdOk_Click(); });
    ui::onClick(cmdClose, [this] { unload(); });
    connect(flxPackage, &ui::ListGrid::cellDblClick, this, [this] { cmdOk_Click(); });
    ui::onKeyPress(flxPackage, [this](int &ascii) {
        if (ascii == ui::keys::Enter) {
            ascii = 0;
            cmdOk_Click();
        }
    });
}

void frmCaseRateTypes::formLoad()
{
    // Cleared on each load, so a picker shown again and closed does not report its earlier pick.
    Chosen = false;
    LoadCaseTypes(false);
}

// A filtered load with an empty box passes an empty string, whereas View All passes no filter at
// all.
void frmCaseRateTypes::LoadCaseTypes(bool filtered)
{
    coding::reportingFailure([&] {
        const db::Recordset rows = coding::caseTypePackages(
            globals().db(), filtered ? std::optional<QString>(txtSearchCaseType->text().trimmed()) : std::nullopt);
        ui::RedrawPaused paused(*flxPackage);
        flxPackage->bind(rows);
        // Leaves before the columns are set up, so cmdOk_Click cannot count on 12 of them.
        if (rows.isEmpty())
            return;
        flxPackage->setCols(12);
        flxPackage->setFormatString(QStringLiteral(
            "<PackageID |<Case Type |<Amount |<PF |<HCI |<Status |<CaseRatePercentage |<HCIPercentage |<PFPercentage "
            "|<isACR |<canMultiple |<CaseType"));
        // Only the case type (column 1) has a width; the others stay in the grid at width 0
        // because cmdOk_Click reads them from there.
        for (int c = 0; c < 12; ++c)
            flxPackage->setColWidth(c, c == 1 ? 10000 : 0);
    });
}

void frmCaseRateTypes::cmdOk_Click()
{
    QStringList cells;
    const int r = flxPackage->row();
    // The cells go to packageChoice by position, so their order must stay that of the grid's
    // columns. Columns the grid lacks are filled with empty text.
    for (int c = 0; c < 12; ++c)
        cells << (c < flxPackage->cols() ? flxPackage->textMatrix(r, c) : QString());
    std::optional<coding::PackageChoice> picked;
    // A row that fails to convert is reported and the window stays open, with the last choice
    // untouched.
    if (!coding::reportingFailure([&] { picked = coding::packageChoice(cells); }))
        return;
    if (!picked)
        return; // the empty row of an empty list is no package
    lastChoice() = *picked;
    Chosen = true;
    unload();
}

} // namespace cd
