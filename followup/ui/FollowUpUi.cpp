/*
 * Gives the follow-up windows their shared helpers for saving, reading typed amounts and dressing
 * grids. A save passes from paymentSaved through savingMeasured, which separates a claim changed
 * at another workstation from other failures, so that only the former makes the window read its
 * record again. Typed amounts are read box by box and yield a result only when all of them are
 * valid. The database, the user and the claim come from globals(), so these must be set up before
 * the helpers that use them are called.
 */
#include "followup/ui/FollowUpUi.h"

#include "common/ClaimLookups.h"

#include "common/Globals.h"
#include "common/RecordMark.h"
#include "followup/FollowUpLists.h"
#include "followup/PaymentRules.h"
#include "platform/components/ClaimRecord.h"
#include "platform/fmt/Format.h"
#include "platform/num/Centavos.h"
#include "platform/ui/Ui.h"

#include "platform/ui/GridBase.h"

#include <QLineEdit>
#include <QPainter>
#include <QPixmap>

namespace cd::followup {

// The inner catch only notes that the record had changed and rethrows, so reportingFailure still
// handles the error like any other. Without the rethrow the save would count as done.
Saving savingMeasured(QLabel *line, const std::function<void()> &save)
{
    bool changedElsewhere = false;
    const bool done = reportingFailure(line, [&] {
        try {
            save();
        } catch (const RecordChanged &) {
            changedElsewhere = true;
            throw;
        }
    });
    return done ? Saving::Done : changedElsewhere ? Saving::ChangedElsewhere : Saving::Failed;
}

// Gives a result only for a completed save. When the record changed elsewhere, readAgain refreshes
// the window; after any other failure it is not called, so what the clerk typed can be saved
// again. globals().gClaim must hold a claim.
std::optional<SaveResult> paymentSaved(QLabel *line, const PaymentSave &save, RecordMark &mark,
                                       const std::function<void()> &readAgain)
{
    SaveResult result;
    const Saving saving =
        savingMeasured(line, [&] { result = savePayment(sharedDb(), *globals().gClaim, save, &mark); });
    if (saving == Saving::Done)
        return result;
    if (saving == Saving::ChangedElsewhere)
        readAgain();
    return std::nullopt;
}

QString userCode()
{
    return globals().gUser ? globals().gUser->employeecode : QString();
}

// Prefers the server's date, so that workstations agree on the day, and falls back to the local
// clock when the server gives no valid date.
QDate today()
{
    const QDateTime server = globals().gServerDate();
    return server.isValid() ? server.date() : QDate::currentDate();
}

db::Database &sharedDb()
{
    return globals().db();
}

ClaimBanner claimBanner(const ClaimRecord &claim)
{
    const QString format = QStringLiteral("mm/dd/yyyy");
    // The values follow the field order of ClaimBanner. The stay is one text, such as
    // 01/03/2020-01/09/2020. The discharge date goes through readDate first, and one that cannot
    // be read is formatted as a null date.
    return {claim.PatientName(),
            claim.IDNum,
            claim.HospNum,
            fmt::formatDate(claim.AdmissionDate, format) + u'-' +
                fmt::formatDate(fmt::readDate(claim.DischargeDate).value_or(QDateTime()), format),
            claim.Member.MemberName(),
            claim.Member.MemberPIN,
            fmt::generalDate(claim.ClaimDate.date())};
}

QStringList membershipTypes()
{
    return mdlMembers::MembershipTypeNames(sharedDb());
}

// Stops at the first refused box, names it by its caption and puts the focus there. On success the
// amounts stand in the order of the boxes, which typedSplit relies on.
std::optional<std::vector<num::Currency>> typedAmounts(const std::vector<std::pair<QLineEdit *, QString>> &boxes)
{
    std::vector<num::Currency> amounts;
    for (const auto &[box, caption] : boxes) {
        const num::TypedAmount amount = num::readTypedAmount(box->text(), {caption});
        if (!amount) {
            ui::msgBox(num::nothingSaved(amount.refusal), ui::Buttons::OK | ui::Icon::Exclamation,
                       QStringLiteral("MESSAGE"));
            box->setFocus();
            return std::nullopt;
        }
        amounts.push_back(*amount.amount);
    }
    return amounts;
}

std::optional<TypedSplit> typedSplit(QLineEdit *roomBoard, QLineEdit *drugs, QLineEdit *others, QLineEdit *orFee,
                                     QLineEdit *tax, QLineEdit *payment)
{
    std::vector<std::pair<QLineEdit *, QString>> boxes = {{roomBoard, QStringLiteral("Room and Board")},
                                                          {drugs, QStringLiteral("Drugs")},
                                                          {others, QStringLiteral("Xray/Lab/Others")},
                                                          {orFee, QStringLiteral("OR")},
                                                          {tax, QStringLiteral("Tax")}};
    if (payment)
        boxes.push_back({payment, QStringLiteral("Payment")});
    const auto amounts = typedAmounts(boxes);
    if (!amounts)
        return std::nullopt;
    const auto &a = *amounts;
    // The positions match the boxes above. Without a payment box there are only five amounts, so
    // a[5] is read only when payment was given; otherwise the payment is a default Currency.
    return TypedSplit{{a[0], a[1], a[2], a[3], a[4]}, payment ? a[5] : num::Currency()};
}

namespace pictures {

namespace {

// Paints the common grey box first and then the caller's mark over it, so the pictures differ only
// in the mark. Marks must fit the 16 by 16 pixmap.
QIcon drawn(const std::function<void(QPainter &)> &draw)
{
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(96, 96, 96), 1));
    p.setBrush(Qt::white);
    p.drawRect(1, 1, 13, 13);
    draw(p);
    return QIcon(pixmap);
}

} // namespace

const QIcon &accept()
{
    // Drawn on the first call and kept, so every grid cell shares one icon. Waiting until then
    // also matters because a QPixmap needs the running GUI application.
    static const QIcon picture = drawn([](QPainter &p) {
        p.setPen(QPen(QColor(0, 150, 0), 2));
        p.drawLine(4, 8, 7, 11);
        p.drawLine(7, 11, 12, 4);
    });
    return picture;
}

const QIcon &empty()
{
    static const QIcon picture = drawn([](QPainter &) {});
    return picture;
}

const QIcon &cancelled()
{
    static const QIcon picture = drawn([](QPainter &p) {
        p.setPen(QPen(QColor(200, 0, 0), 2));
        p.drawLine(4, 4, 11, 11);
        p.drawLine(11, 4, 4, 11);
    });
    return picture;
}

} // namespace pictures

void formatList(ui::GridBase &grid, const QString &header, const std::vector<int> &widths)
{
    if (!header.isEmpty())
        grid.setFormatString(header);
    // Stops at the shorter of the two: ten widths on an eight-column grid set eight, and columns
    // beyond the list keep their width. Widths come after the format string so that they have the
    // last word.
    for (size_t c = 0; c < widths.size() && static_cast<int>(c) < grid.cols(); ++c)
        grid.setColWidth(static_cast<int>(c), widths[c]);
}

void emptyList(ui::GridBase &grid, const QString &header, const std::vector<int> &widths)
{
    grid.clear();
    // One heading row and one blank row. The columns are set before formatList, which skips widths
    // beyond the grid's column count.
    grid.setRows(2);
    grid.setCols(static_cast<int>(widths.size()));
    formatList(grid, header, widths);
}

} // namespace cd::followup
