/*
 * Lists the receipts of a period and hands one back through OK, ORNumber and ORAmount. formLoad
 * starts with today's receipts; a change of either date goes through periodChanged, which reloads
 * the list. Each reload is followed by InitReceiptGrid. Only pickCurrent sets OK to true, so the
 * caller must test it before using the number.
 */
#include "followup/ui/SearchOR.h"

#include "common/Globals.h"
#include "followup/PaymentRules.h"
#include "followup/ui/FollowUpUi.h"
#include "platform/fmt/Format.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DateControls.h"
#include "platform/ui/Events.h"
#include "platform/ui/GridFormat.h"
#include "platform/ui/ListGrid.h"
#include "platform/ui/Ui.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace cd {

namespace {

const QString kTitle = QStringLiteral("OR LIST");

} // namespace

frmSearchOR::frmSearchOR()
{
    setObjectName(QStringLiteral("frmSearchOR"));
    setWindowTitle(QStringLiteral("OR List"));
    auto *layout = new QVBoxLayout(this);
    auto *band = new QHBoxLayout;
    band->addWidget(ui::make<QLabel>(this, QStringLiteral("lblTitle"), QStringLiteral("OR List")), 1);
    cmdExit = ui::make<QPushButton>(this, QStringLiteral("cmdExit"), QStringLiteral("Exit"));
    band->addWidget(cmdExit);
    layout->addLayout(band);

    auto *period = new QHBoxLayout;
    period->addWidget(ui::make<QLabel>(this, QStringLiteral("lblPeriod"), QStringLiteral("OR Period :")));
    dpStart = ui::make<ui::DatePicker>(this, QStringLiteral("dpStart"));
    dpEnd = ui::make<ui::DatePicker>(this, QStringLiteral("dpEnd"));
    for (ui::DatePicker *p : {dpStart, dpEnd}) {
        p->setDisplayFormat(QStringLiteral("MM/dd/yyyy"));
        period->addWidget(p);
    }
    // What a refused date calls them.
    dpStart->setAccessibleName(QStringLiteral("The start of the OR period"));
    dpEnd->setAccessibleName(QStringLiteral("The end of the OR period"));
    period->addStretch(1);
    layout->addLayout(period);

    auto *body = new QHBoxLayout;
    grdOR = ui::make<ui::ListGrid>(this, QStringLiteral("grdOR"));
    // The first row holds the headings and the first column is a margin, so receipts and their
    // texts start at index 1.
    grdOR->setFixedRows(1);
    grdOR->setFixedCols(1);
    body->addWidget(grdOR, 1);
    auto *side = new QVBoxLayout;
    // The side panel's links underline under the mouse.
    auto link = [this, side](const QString &name, const QString &caption) {
        auto *l = ui::make<QPushButton>(this, name, caption);
        l->setFlat(true);
        l->setStyleSheet(QStringLiteral("QPushButton { text-align: left; } QPushButton:hover { text-decoration: underline; }"));
        side->addWidget(l);
        return l;
    };
    lblSelect = link(QStringLiteral("lblSelect"), QStringLiteral("Select Item"));
    lblSearch = link(QStringLiteral("lblSearch"), QStringLiteral("Search Item"));
    lblCancel = link(QStringLiteral("lblCancel"), QStringLiteral("Cancel"));
    side->addStretch(1);
    body->addLayout(side);
    layout->addLayout(body, 1);
    resize(ui::twipsToPixels(8000), ui::twipsToPixels(5000));

    ui::onChange(dpStart, [this] { dpStart_Change(); });
    ui::onChange(dpEnd, [this] { dpEnd_Change(); });
    connect(grdOR, &ui::ListGrid::cellDblClick, this, [this] { pickCurrent(); });
    ui::onClick(lblSelect, [this] { pickCurrent(); });
    ui::onClick(lblCancel, [this] { lblCancel_Click(); });
    ui::onClick(cmdExit, [this] { unload(); });
}

void frmSearchOR::formLoad()
{
    // Cleared at each load, because Exit only unloads and an earlier pick would otherwise still
    // count.
    OK = false;
    const QDate today = followup::today();
    {
        // Setting the dates one by one could pass through a backwards period. If the boxes still
        // showed a period ending on the 5th, setting the start to the 10th would bring up the
        // message before the end was set.
        ui::Silently quiet{dpStart, dpEnd};
        dpStart->setValue(today);
        dpEnd->setValue(today);
    }
    LoadReceiptList();
    InitReceiptGrid();
}

void frmSearchOR::LoadReceiptList()
{
    followup::reportingFailure([this] {
        // A period without receipts leaves nothing to pick.
        grdOR->bind(followup::receiptList(followup::sharedDb(), globals().gSiteCode, dpStart->date(), dpEnd->date()));
    });
}

void frmSearchOR::InitReceiptGrid()
{
    grdOR->setCols(4);
    // One part per column: < aligns left, > right. pickCurrent reads column 1 for the number and 3
    // for the amount, so a change of columns has to be made there as well.
    grdOR->setFormatString(QStringLiteral(" |<OR NUMBER |<OR DATE |>OR AMOUNT"));
    const int widths[] = {300, 1800, 1800, 1800};
    for (int c = 0; c < 4; ++c)
        grdOR->setColWidth(c, widths[c]);
}

// A period may start and end on the same day; only a later start is refused. The box just changed
// goes back to today: with the end on the 5th and today the 12th, the start becomes the 12th and
// the period still runs backwards.
void frmSearchOR::periodChanged(ui::DatePicker *changed, const QString &message)
{
    if (dpStart->date() > dpEnd->date()) {
        ui::msgBox(message, ui::Buttons::OK | ui::Icon::Information, kTitle);
        {
            // Without the guard, setting the date would run the change handler and enter this
            // method again.
            ui::Silently quiet{changed};
            changed->setValue(followup::today());
        }
        changed->setFocus();
        // The list follows the period the boxes show now, so that no
        // receipt outside it can be picked (none, if it still runs
        // backwards).
    }
    LoadReceiptList();
    InitReceiptGrid();
}

void frmSearchOR::dpStart_Change()
{
    periodChanged(dpStart, QStringLiteral("Invalid Date! Start date must be lower than the end date."));
}

void frmSearchOR::dpEnd_Change()
{
    periodChanged(dpEnd, QStringLiteral("Invalid Date! End date must be higher than the start date."));
}

void frmSearchOR::pickCurrent()
{
    const int row = grdOR->row();
    // Row 0 is the heading, and a row without a receipt number has nothing to pick; both keep the
    // window open.
    if (row < 1 || grdOR->textMatrix(row, 1).isEmpty())
        return;
    ORNumber = grdOR->textMatrix(row, 1);
    // The amount is read back from the text in the grid, so it is only as exact as what the grid
    // shows.
    ORAmount = fmt::leadingNumber(grdOR->textMatrix(row, 3));
    OK = true;
    unload();
}

void frmSearchOR::lblCancel_Click()
{
    OK = false;
    unload();
}

} // namespace cd
