#include "followup/ui/FollowUpUi.h"

#include "common/Globals.h"
#include "followup/PaymentRules.h"
#include "platform/db/DbError.h"
#include "platform/ui/Ui.h"

#include <QLineEdit>

namespace cd::followup {

bool reportingFailure(const std::function<void()> &operation)
{
    try {
        operation();
        return true;
    } catch (const std::exception &e) {
        const auto *dbError = dynamic_cast<const db::DbError *>(&e);
        ui::msgBox(QStringLiteral("ERROR : ") + (dbError ? dbError->message() : QString::fromUtf8(e.what())),
                   ui::Buttons::OK | ui::Icon::Critical, QStringLiteral("Message"));
        return false;
    }
}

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

std::optional<std::vector<num::Currency>> typedAmounts(std::initializer_list<std::pair<QLineEdit *, QString>> boxes)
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

} // namespace cd::followup
