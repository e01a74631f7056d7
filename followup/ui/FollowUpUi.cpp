#include "followup/ui/FollowUpUi.h"

#include "common/Globals.h"
#include "followup/PaymentRules.h"
#include "platform/ui/Ui.h"

#include <QLineEdit>

namespace cd::followup {

QString userCode()
{
    return globals().gUser ? globals().gUser->employeecode : QString();
}

QDate today()
{
    const QDateTime server = globals().gServerDate();
    return server.isValid() ? server.date() : QDate::currentDate();
}

db::Database &sharedDb()
{
    return globals().db();
}

std::optional<std::vector<num::Currency>> typedAmounts(const std::vector<std::pair<QLineEdit *, QString>> &boxes)
{
    std::vector<num::Currency> amounts;
    for (const auto &[box, caption] : boxes) {
        const auto amount = typedAmount(box->text());
        if (!amount) {
            ui::msgBox(refusedAmountMessage(caption), ui::Buttons::OK | ui::Icon::Exclamation, QStringLiteral("MESSAGE"));
            box->setFocus();
            return std::nullopt;
        }
        amounts.push_back(*amount);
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
    return TypedSplit{{a[0], a[1], a[2], a[3], a[4]}, payment ? a[5] : num::Currency()};
}

} // namespace cd::followup
