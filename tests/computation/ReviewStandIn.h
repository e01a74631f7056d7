#pragma once
// A computation window as the compensable-item review writes into it: its
// grid's cells (in-patient: six rows, out-patient: five), the refresh box,
// and a record of UpdateGrid, the box and the buttons set, in order.
#include "common/ReviewTarget.h"
#include "computation/CellGrid.h"

#include <QStringList>

namespace cd::test {

class ComputationStandIn : public nav::ReviewTarget {
public:
    explicit ComputationStandIn(bool inPatient = true) : grid(inPatient ? 6 : 5, inPatient ? 6 : 5) {}
    computation::CellGrid grid;
    bool recompute = true;
    QStringList calls;

    QString computeText(int row, int col) const override { return grid.text(row, col); }
    void setComputeText(int row, int col, const QString &text) override { grid.setText(row, col, text); }
    void UpdateGrid() override { calls << QStringLiteral("UpdateGrid"); }
    void setRecompute(bool checked) override
    {
        recompute = checked;
        calls << QStringLiteral("chkRecompute=%1").arg(checked);
    }
    void enableCommand(const QString &button, bool enabled) override { calls << button + u'=' + QString::number(enabled); }
};

} // namespace cd::test
