#pragma once
// Bound values as the writers pass them: NULL where there is nothing,
// amounts exact.
#include "demo/Model.h"
#include "platform/num/Currency.h"

#include <QVariant>

namespace cd::demo::value {

inline QVariant text(const QString &s) { return s.isNull() ? QVariant() : QVariant(s); }
inline QVariant text(const char *s) { return s ? QVariant(QString::fromUtf8(s)) : QVariant(); }
// Empty text is NULL.
inline QVariant optional(const QString &s) { return s.isEmpty() ? QVariant() : QVariant(s); }
inline QVariant money(Centavos c) { return QVariant::fromValue(num::Currency::fromRaw(c * 100)); }
inline QVariant money(int pesos) { return money(Centavos(pesos) * 100); }
// An amount worked out to the centavo, stored as it is.
inline QVariant amount(double toTheCentavo) { return QVariant::fromValue(num::Currency::fromDouble(toTheCentavo)); }
inline QVariant when(const QDateTime &t) { return t.isValid() ? QVariant(t) : QVariant(); }
inline QVariant day(const QDate &d) { return d.isValid() ? QVariant(QDateTime(d, QTime(0, 0))) : QVariant(); }
inline QVariant flag(bool b) { return QVariant(b); }
inline QVariant number(int i) { return QVariant(i); }
inline QVariant decimal(double d) { return QVariant(d); }

// A doctor's tax identification number, by the doctor's place in the list.
inline QString doctorTin(size_t index)
{
    const size_t n = index + 1;
    return QStringLiteral("%1-%2-%3-000").arg(100 + (n * 37) % 900).arg(100 + (n * 53) % 900).arg(100 + (n * 71) % 900);
}

} // namespace cd::demo::value
