/*
 * Fills a window with two lists of confinements, one for the patient and one for the other
 * dependents, and works out the days used and left under a yearly limit. The caller sets IdNum,
 * HospNum and MemberNum before the window loads, since every query takes its arguments from them.
 * formLoad then settles the member flag and the limit, fills both grids, and computes the totals
 * from the text of the grid cells. Clicking a row afterwards only looks up that confinement's case
 * rates. The day arithmetic sits in free functions that need neither window nor database.
 */
#include "common/ui/BenefitList.h"

#include "common/ClaimLookups.h"
#include "common/ConfinementDates.h"
#include "common/Globals.h"
#include "common/Lookup.h"
#include "platform/db/DbError.h"
#include "platform/fmt/Format.h"
#include "platform/ui/ScreenFit.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Events.h"
#include "platform/ui/Ui.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace cd {

// Each cell is rounded before it is added, so two cells of 1.4 count as 1 + 1 = 2 days, not 3.
// Cells that hold no number are skipped. The format has no thousands separator because toInt would
// give 0 for a text with a comma.
int consumedDays(const QStringList &dayCells)
{
    int days = 0;
    for (const QString &cell : dayCells)
        if (const auto n = fmt::readNumber(cell))
            days += fmt::formatNumber(*n, QStringLiteral("########0")).toInt();
    return days;
}

// With a limit of 45, 30 days consumed leave 15, and 50 days leave 0 rather than -5.
int availableDays(int limit, int consumed)
{
    return std::max(0, limit - consumed);
}

// The patient's own days are not subtracted from what the others have left; they only close it off
// once they pass the limit. With a limit of 45 and 30 days of the others, own days of 20 or 45
// both give 15, while 46 gives 0.
int otherAvailableDays(int limit, int ownConsumed, int othersConsumed)
{
    if (ownConsumed > limit)
        return 0;
    return std::max(0, limit - othersConsumed);
}

namespace {

// Both the frames and the window are sized from this width: a frame is 240 twips narrower (8880),
// and the window is 18240 wide for a dependent and 9120 for a member.
constexpr int kHalfWidthTwips = 9120;

// Builds one half of the window. The grid and the four boxes are handed back through the reference
// parameters, which are the form's own fields, so they are set only once this has run. The prefix
// keeps the object names of the halves apart: an empty one gives txtFirstCR, "Other" gives
// txtOtherFirstCR.
QGroupBox *half(QWidget *parent, const char *name, const char *caption, const char *gridName, ui::ListGrid *&grid,
                QLineEdit *&firstCR, QLineEdit *&secondCR, QLineEdit *&consumed, QLineEdit *&available,
                const QString &prefix)
{
    auto *frame = ui::make<QGroupBox>(parent, QLatin1String(name), QLatin1String(caption));
    auto *layout = new QVBoxLayout(frame);
    grid = ui::make<ui::ListGrid>(frame, QLatin1String(gridName));
    grid->setFixedRows(1);
    grid->setFixedCols(0);
    layout->addWidget(grid, 1);
    auto *boxes = new QHBoxLayout;
    auto *rates = ui::make<QGroupBox>(frame, prefix + QStringLiteral("fraCaseRates"), QStringLiteral("Confinement Case Rates"));
    auto *ratesForm = new QFormLayout(rates);
    firstCR = ui::make<QLineEdit>(rates, QStringLiteral("txt%1FirstCR").arg(prefix));
    secondCR = ui::make<QLineEdit>(rates, QStringLiteral("txt%1SecondCR").arg(prefix));
    ratesForm->addRow(QStringLiteral("First Case Rate : "), firstCR);
    ratesForm->addRow(QStringLiteral("Second Case Rate : "), secondCR);
    auto *days = ui::make<QGroupBox>(frame, prefix + QStringLiteral("fraDays"), QStringLiteral("No. of days"));
    auto *daysForm = new QFormLayout(days);
    consumed = ui::make<QLineEdit>(days, QStringLiteral("txt%1Consumed").arg(prefix));
    available = ui::make<QLineEdit>(days, QStringLiteral("txt%1Available").arg(prefix));
    daysForm->addRow(QStringLiteral("Consumed : "), consumed);
    daysForm->addRow(QStringLiteral("Available : "), available);
    for (QLineEdit *box : {firstCR, secondCR, consumed, available})
        box->setReadOnly(true);
    boxes->addWidget(rates);
    boxes->addWidget(days);
    layout->addLayout(boxes);
    frame->setFixedWidth(ui::twipsToPixels(kHalfWidthTwips - 240));
    return frame;
}

} // namespace

frmBenefitList::frmBenefitList()
{
    setObjectName(QStringLiteral("frmBenefitList"));
    setWindowTitle(QStringLiteral("List of Previous Confinements"));
    // The lists scroll where a small screen has not the room for them;
    // Close stays in view below them.
    auto *outer = new QVBoxLayout(this);
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("scrPageContent"));
    auto *layout = new QVBoxLayout(page);
    auto *halves = new QHBoxLayout;
    // The frames are created on the window itself; adding their layout to that of the page makes
    // them children of the page, so they scroll with it.
    fraBenefitsLeft = half(this, "fraBenefitsLeft", "Patient Confinement List", "grdBenefits", grdBenefits, txtFirstCR,
                           txtSecondCR, txtConsumed, txtAvailable, QString());
    fraBenefitsRight = half(this, "fraBenefitsRight", "Other Dependent Confinement List", "grdOtherBenefits",
                            grdOtherBenefits, txtOtherFirstCR, txtOtherSecondCR, txtOtherConsumed, txtOtherAvailable,
                            QStringLiteral("Other"));
    halves->addWidget(fraBenefitsLeft);
    halves->addWidget(fraBenefitsRight);
    // The frames have a fixed width, so the stretch takes up spare room on the right and keeps
    // them together at the left.
    halves->addStretch(1);
    layout->addLayout(halves, 1);
    outer->addWidget(ui::scrolling(page), 1);
    auto *bottom = new QHBoxLayout;
    bottom->addStretch(1);
    cmdClose = ui::make<QPushButton>(this, QStringLiteral("cmdClose"), QStringLiteral("&Close"));
    bottom->addWidget(cmdClose);
    outer->addLayout(bottom);
    resize(ui::twipsToPixels(2 * kHalfWidthTwips), ui::twipsToPixels(6000));

    ui::onClick(cmdClose, [this] { close(); });
    // Column 1 is IDNum in the layout set by loadList, and it is the key of the case rate lookup.
    // The columns cannot be reordered without changing these handlers and formLoad.
    connect(grdBenefits, &ui::ListGrid::cellClick, this,
            [this] { LoadCaseRates(grdBenefits->textMatrix(grdBenefits->row(), 1)); });
    connect(grdOtherBenefits, &ui::ListGrid::cellClick, this,
            [this] { LoadOtherCaseRates(grdOtherBenefits->textMatrix(grdOtherBenefits->row(), 1)); });
}

// The order matters: LoadBenefits sends member_, both computations use limit_ and the filled
// grids, and ComputeOtherDays reads the box that ComputeDays writes.
void frmBenefitList::formLoad()
{
    try {
        auto &db = globals().db();
        member_ = mdlMembers::IsMemberCategory(db, IdNum);
        limit_ = mdlMembers::IsHemodialysisPatient(db, IdNum) ? 90 : 45;
    } catch (const db::DbError &e) {
        // Loading goes on after the message with the flag and limit held at that point, which
        // start as dependent and 45 days.
        ui::msgBox(e.message(), ui::Buttons::OK | ui::Icon::Critical);
    }
    const QString caption = QStringLiteral("List of Previous Confinements");
    if (member_) {
        setWindowTitle(caption + QStringLiteral(" (THE PATIENT IS MEMBER)"));
        fraBenefitsRight->hide();
        resize(ui::twipsToPixels(kHalfWidthTwips), height());
    } else {
        setWindowTitle(caption + QStringLiteral(" (THE PATIENT IS DEPENDENT)"));
        fraBenefitsRight->show();
    }
    // The right half is loaded and computed for a member too, although its frame is hidden then.
    LoadBenefits();
    LoadOtherBenefits();
    // Shows the rates of each grid's current row at once, without waiting for a click.
    LoadCaseRates(grdBenefits->textMatrix(grdBenefits->row(), 1));
    LoadOtherCaseRates(grdOtherBenefits->textMatrix(grdOtherBenefits->row(), 1));
    ComputeDays();
    ComputeOtherDays();
}

// Shared by both grids. When the call fails, rs stays empty after the message, so the grid is
// bound to no rows and disabled, as for a patient without confinements.
void frmBenefitList::loadList(ui::ListGrid *grid, const QString &procedure, const db::Params &args)
{
    db::Recordset rs;
    try {
        rs = globals().db().call(procedure, args);
    } catch (const db::DbError &e) {
        ui::msgBox(e.message(), ui::Buttons::OK | ui::Icon::Critical);
    }
    grid->setEnabled(!rs.isEmpty());
    grid->bind(rs);
    // Set after the bind so that both grids end with the same eight columns. Other methods rely on
    // the positions: IDNum is column 1 and Days is column 7.
    grid->setCols(8);
    grid->setFormatString(QStringLiteral("<HospNum |<IDNum |<Confinement |<Room |<Drugs |<Others |<OR    |<Days"));
    const int widths[] = {1000, 1000, 2000, 1000, 1000, 1000, 1000, 500};
    for (int c = 0; c < 8; ++c)
        grid->setColWidth(c, widths[c]);
}

// The member flag travels as the text "True" or "False", so formLoad must have settled member_
// first.
void frmBenefitList::LoadBenefits()
{
    loadList(grdBenefits, QStringLiteral("Medicare..Medic_GetBenefitsList"),
             {HospNum, IdNum, member_ ? QStringLiteral("True") : QStringLiteral("False")});
}

void frmBenefitList::LoadOtherBenefits()
{
    loadList(grdOtherBenefits, QStringLiteral("Medicare..Medic_GetOtherBenefitsList"), {MemberNum, HospNum, 0});
}

void frmBenefitList::caseRates(const QString &idNum, QLineEdit *first, QLineEdit *second)
{
    // Cleared before the query, so a number that is not found or a failed lookup leaves the boxes
    // empty instead of showing the rates of the row chosen before.
    first->clear();
    second->clear();
    try {
        const auto row = lookup::firstRow(
            globals().db(), QStringLiteral("SELECT FirstICDRVS, SecondICDRVS FROM Medicare.tbMedPatient WHERE IDNum = ?"),
            {idNum});
        if (row) {
            first->setText(row->text(QStringLiteral("FirstICDRVS")));
            second->setText(row->text(QStringLiteral("SecondICDRVS")));
        }
    } catch (const db::DbError &e) {
        ui::msgBox(e.message(), ui::Buttons::OK | ui::Icon::Critical);
    }
}

void frmBenefitList::LoadCaseRates(const QString &idNum)
{
    caseRates(idNum, txtFirstCR, txtSecondCR);
}

void frmBenefitList::LoadOtherCaseRates(const QString &idNum)
{
    caseRates(idNum, txtOtherFirstCR, txtOtherSecondCR);
}

// Starts at row 1 because row 0 holds the captions; column 7 is Days.
QStringList frmBenefitList::dayCells(const ui::ListGrid *grid) const
{
    QStringList cells;
    for (int r = 1; r < grid->rows(); ++r)
        cells << grid->textMatrix(r, 7);
    return cells;
}

void frmBenefitList::ComputeDays()
{
    const int consumed = consumedDays(dayCells(grdBenefits));
    txtConsumed->setText(fmt::formatNumber(consumed, QStringLiteral("###,###,##0")));
    txtAvailable->setText(QString::number(availableDays(limit_, consumed)));
}

// Takes the patient's own days back from txtConsumed, so ComputeDays must have run before. With a
// limit of 45, 20 own days and 30 of the others, the box shows 15.
void frmBenefitList::ComputeOtherDays()
{
    const int others = consumedDays(dayCells(grdOtherBenefits));
    txtOtherConsumed->setText(fmt::formatNumber(others, QStringLiteral("###,###,##0")));
    const int own = static_cast<int>(fmt::leadingNumber(txtConsumed->text()));
    txtOtherAvailable->setText(QString::number(otherAvailableDays(limit_, own, others)));
}

} // namespace cd
