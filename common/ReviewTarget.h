#pragma once
// The computation window a compensable-item review (frmSlashing,
// frmSlashingNew, frmNewSlashing) writes into: the cells of its computation
// grid (geCompute, read and written as text by row and column, row 0 and
// column 0 the captions), the grid's UpdateGrid, the refresh box
// chkRecompute and the buttons cmdSave, cmdPrint34 and cmdDistribute. The
// computation window hands itself to the review's navigator call; the
// review keeps it only while it is shown.
#include <QString>
#include <QVariant>

namespace cd::nav {

class ReviewTarget {
public:
    virtual QString computeText(int row, int col) const = 0;
    virtual void setComputeText(int row, int col, const QString &text) = 0;
    // After a category row was written.
    virtual void UpdateGrid() = 0;
    // chkRecompute ticked or cleared.
    virtual void setRecompute(bool checked) = 0;
    // cmdSave, cmdPrint34 or cmdDistribute enabled or not.
    virtual void enableCommand(const QString &button, bool enabled) = 0;

    // The input that carries the window to the review's showing.
    static QString inputName() { return QStringLiteral("Caller"); }
    static QVariant input(ReviewTarget *target) { return QVariant::fromValue(target); }
    static ReviewTarget *from(const QVariant &input) { return input.value<ReviewTarget *>(); }

protected:
    ~ReviewTarget() = default;
};

} // namespace cd::nav

Q_DECLARE_METATYPE(cd::nav::ReviewTarget *)
