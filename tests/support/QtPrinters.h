#pragma once
// Lets failing tests print Qt values as text. Included in every test source
// by the build, so that each one sees the same printers.
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <ostream>

inline void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }
inline void PrintTo(const QStringList &l, std::ostream *os) { *os << '[' << l.join(QStringLiteral(", ")).toStdString() << ']'; }
inline void PrintTo(const QDateTime &d, std::ostream *os) { *os << d.toString(Qt::ISODateWithMs).toStdString(); }
inline void PrintTo(const QDate &d, std::ostream *os) { *os << d.toString(Qt::ISODate).toStdString(); }
inline void PrintTo(const QVariant &v, std::ostream *os)
{
    *os << (v.isNull() ? std::string("NULL") : v.toString().toStdString()) << " (" << v.typeName() << ')';
}
