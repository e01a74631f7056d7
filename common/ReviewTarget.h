#pragma once
// The computation window a compensable-item review (frmSlashing,
// frmSlashingNew, frmNewSlashing) writes into when it closes: the totals it
// allowed into the insurer's column of the computation grid, the refresh
// box ticked, and the buttons it opens or closes. The computation window
// hands itself to the review's navigator call; the review keeps it only
// while it is shown.
#include <QString>
#include <QVariant>

namespace cd::nav {

class ReviewTarget {
public:
    // The insurer's share of a charge category (1 room and board, 2 drugs,
    // 3 X-ray, laboratory and others, 4 O.R.) as the review totalled it; a
    // category the window has no row for is passed over.
    virtual void setReviewedShare(int category, const QString &amount) = 0;
    // The review ran: the computation saves its work again (chkRecompute).
    virtual void tickRecompute() = 0;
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
