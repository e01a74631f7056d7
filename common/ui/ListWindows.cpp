/*
 * Shows two read-only lists, returned claims and confinements in other hospitals, each filled by
 * one stored procedure when its window loads. Both windows get their frame, grid and Exit button
 * from listIn and their columns from applyLayout. Neither catches a database error, so a failed
 * call leaves formLoad before the columns are laid out.
 */
#include "common/ui/ListWindows.h"

#include "common/Globals.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Events.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace cd {

namespace {

// Returns the grid and hands the button back through exitButton. The window must not have a layout
// yet, because this installs one.
ui::ListGrid *listIn(QWidget *window, const char *gridName, QPushButton *&exitButton)
{
    auto *layout = new QVBoxLayout(window);
    auto *frame = ui::make<QGroupBox>(window, QStringLiteral("Frame1"));
    auto *inner = new QVBoxLayout(frame);
    auto *grid = ui::make<ui::ListGrid>(frame, QLatin1String(gridName));
    grid->setFixedRows(1);
    grid->setFixedCols(1);
    grid->setEnabled(false); // until rows are bound
    inner->addWidget(grid);
    layout->addWidget(frame, 1);
    auto *bottom = new QHBoxLayout;
    bottom->addStretch(1);
    exitButton = ui::make<QPushButton>(window, QStringLiteral("cmdExit"), QStringLiteral("Exit"));
    bottom->addWidget(exitButton);
    layout->addLayout(bottom);
    QObject::connect(exitButton, &QPushButton::clicked, window, [window] { window->close(); });
    return grid;
}

// The column count is set first, so that each width has a column to go to. Widths are applied from
// column 0 on, and there must not be more of them than cols.
void applyLayout(ui::ListGrid *grid, int cols, const QString &format, std::initializer_list<int> widths)
{
    grid->setCols(cols);
    grid->setFormatString(format);
    int c = 0;
    for (int w : widths)
        grid->setColWidth(c++, w);
}

} // namespace

frmRTHList::frmRTHList()
{
    setObjectName(QStringLiteral("frmRTHList"));
    setWindowTitle(QStringLiteral("Returned To Hospital"));
    grdRTH = listIn(this, "grdRTH", cmdExit);
    resize(ui::twipsToPixels(9200), ui::twipsToPixels(5200));
}

void frmRTHList::formLoad()
{
    // LoadGrid comes first because Grid_Init numbers the rows only when bound_ says there are
    // some.
    LoadGrid();
    Grid_Init();
}

void frmRTHList::LoadGrid()
{
    const db::Recordset rs = globals().db().call(QStringLiteral("Medicare..Medic_CheckRTHClaims"));
    bound_ = !rs.isEmpty();
    if (bound_) {
        grdRTH->setEnabled(true);
        grdRTH->bind(rs);
    }
}

void frmRTHList::Grid_Init()
{
    // Days gets a width of 0, so the column exists but takes up no room.
    applyLayout(grdRTH, 7, QStringLiteral("<# |<Adm. # |<Patient Name |^Member # |^Confinement Date |>Claims |^Days"),
                {275, 800, 2500, 1600, 2400, 1000, 0});
    if (!bound_)
        return;
    // Column 0 is overwritten with a running number from 1; row 0 keeps the captions.
    for (int r = 1; r < grdRTH->rows(); ++r)
        grdRTH->setTextMatrix(r, 0, QString::number(r));
    // Every number shows whole, however many rows there are.
    const int numbers = grdRTH->cellWidthTwips(QString::number(grdRTH->rows() - 1));
    if (numbers > grdRTH->colWidth(0))
        grdRTH->setColWidth(0, numbers);
}

frmListOtherHospital::frmListOtherHospital()
{
    setObjectName(QStringLiteral("frmListOtherHospital"));
    setWindowTitle(QStringLiteral("List of Confinement in Other Hospital"));
    grdOtherHospital = listIn(this, "grdOtherHospital", cmdExit);
    resize(ui::twipsToPixels(13000), ui::twipsToPixels(4500));
}

void frmListOtherHospital::formLoad()
{
    // idNum_ must be set before the window loads. Without rows the grid stays disabled, as listIn
    // left it, but still gets its captions.
    const db::Recordset rs = globals().db().call(QStringLiteral("Medicare..Medic_ConfinementinOtherHospital"), {idNum_});
    if (!rs.isEmpty()) {
        grdOtherHospital->setEnabled(true);
        grdOtherHospital->bind(rs);
    }
    Grid_Init();
}

void frmListOtherHospital::Grid_Init()
{
    applyLayout(grdOtherHospital, 8,
                QStringLiteral("|<Member # |<Confinement Period |<Hospital Name |>Room and Board |>Drugs |>Others |>OR Fee"),
                {200, 1500, 2000, 3000, 1500, 1500, 1500, 1500});
}

} // namespace cd
