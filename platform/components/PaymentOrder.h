#pragma once
// A payment's order (Medicare.tbMedPayment.PaymentOrder), by which every
// window, procedure and mark names one payment of a claim.
#include "platform/db/DbError.h"

#include <QString>
#include <optional>

namespace cd {

// A payment's order as stored: a number, 0 included, or none (NULL), as
// rows of earlier versions may hold it. A payment is read and written by
// its order as stored: order 0 is that payment's, never one without.
using PaymentOrder = std::optional<int>;

// The order a window or a procedure passes as text: none for an empty text
// (blanks aside), else its number. A text that is no whole number is an
// error (db::DbError), never taken for another payment's order.
inline PaymentOrder paymentOrderOf(const QString &text)
{
    const QString typed = text.trimmed();
    if (typed.isEmpty())
        return std::nullopt;
    bool ok = false;
    const int order = typed.toInt(&ok);
    if (!ok)
        throw db::DbError(QStringLiteral("The payment order '%1' is not a whole number.").arg(typed));
    return order;
}

// The order as such a text: "" for none.
inline QString paymentOrderText(const PaymentOrder &order)
{
    return order ? QString::number(*order) : QString();
}

} // namespace cd
