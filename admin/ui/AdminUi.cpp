/*
 * Holds the building blocks the administration windows are made of: a step with its failure
 * reported, grid layout, a framed grid and a row of buttons. Widgets are created under the parent
 * given and placed in the caller's layout, and the pointers returned are for the caller to fill
 * and connect.
 */
#include "admin/ui/AdminUi.h"

#include "common/ui/FailureReport.h"
#include "platform/db/DbError.h"
#include "platform/prompt/Prompt.h"
#include "platform/ui/Controls.h"

#include <QBoxLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>


namespace cd::admin {

bool guarded(const std::function<void()> &step)
{
    return reportingFailure(step);
}

void layOut(ui::GridBase &grid, int cols, const QString &header, const std::vector<int> &widths)
{
    grid.setCols(cols);
    grid.setFormatString(header);
    // Stops at the shorter of the two: four widths on a grid of three columns leave the fourth
    // unused, and columns beyond the widths keep what they have.
    for (int c = 0; c < int(widths.size()) && c < grid.cols(); ++c)
        grid.setColWidth(c, widths[size_t(c)]);
}

void layOutShared(ui::GridBase &grid, int cols, const QString &header, ui::GridBase::ColumnLayout widths)
{
    grid.setCols(cols);
    grid.setFormatString(header);
    grid.setColumnLayout(std::move(widths));
}

ui::ListGrid *framedGrid(QWidget *parent, QBoxLayout *layout, const QString &frameName, const QString &caption,
                         const QString &gridName, int fixedCols, QGroupBox **frame)
{
    auto *box = ui::make<QGroupBox>(parent, frameName, caption);
    auto *inner = new QVBoxLayout(box);
    auto *grid = ui::make<ui::ListGrid>(box, gridName);
    grid->setFixedRows(1);
    grid->setFixedCols(fixedCols);
    inner->addWidget(grid);
    layout->addWidget(box, 1);
    // The frame is handed out only to a caller that asked for it, for instance to disable it
    // later.
    if (frame)
        *frame = box;
    return grid;
}

std::vector<QPushButton *> buttonRow(QWidget *parent, QBoxLayout *layout,
                                     const std::vector<std::pair<QString, QString>> &buttons, QLabel **waitLine)
{
    auto *row = new QHBoxLayout;
    if (waitLine) {
        *waitLine = makeWaitLine(parent);
        // The wait line takes the stretch that the empty space takes otherwise, so the buttons
        // stay at the right in both cases.
        row->addWidget(*waitLine, 1);
    } else {
        row->addStretch(1);
    }
    std::vector<QPushButton *> made;
    // The result keeps the order of the names given, so callers can pick a button by its position.
    for (const auto &[name, caption] : buttons) {
        made.push_back(ui::make<QPushButton>(parent, name, caption));
        row->addWidget(made.back());
    }
    layout->addLayout(row);
    return made;
}

QStringList rowTexts(const ui::GridBase &grid, int row)
{
    QStringList texts;
    for (int c = 0; c < grid.cols(); ++c)
        texts << grid.textMatrix(row, c);
    return texts;
}

} // namespace cd::admin
