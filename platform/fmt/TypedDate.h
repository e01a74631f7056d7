#pragma once
// A date a clerk types into a box or a cell that a window stores: one rule
// for every such window. The text is read as fmt::readDate reads it, month
// first; a text that is no date, and a day no claim of the hospital can
// hold, are refused in words naming the box. The date pickers say their
// refusals in the same words.
#include <QDate>
#include <QDateTime>
#include <QString>
#include <optional>

namespace cd::fmt {

// The first day a claim of the hospital can hold: the insurer's program
// began in 1995, and no confinement, payment, voucher or denial of a claim
// comes before it.
inline QDate firstClaimDay() { return QDate(1995, 1, 1); }

struct TypedDay {
    std::optional<QDateTime> day; // nothing for an empty box
    QString refusal;              // why the text cannot be stored; "" when it can
    bool refused() const { return !refusal.isEmpty(); }
};

// The text of a date box or cell; `box` names it as the window shows it
// ("Date of Approval", "The Date Performed of Surgeon"), `pattern` is how
// the box takes a date ("mm/dd/yy" for a mask of two-digit years, whose
// year readDate reads). An empty box (blanks and separators alone, as a
// date mask's "  /  /    ") holds no date.
TypedDay typedDay(const QString &text, const QString &box, const QString &pattern = QStringLiteral("mm/dd/yyyy"));
// The same for a text that must hold a date (a cell read whenever the
// clerk filled it, each end of a period): an empty one is refused too.
TypedDay requiredDay(const QString &text, const QString &box);

// The words of a refused date: a text that is no date ("Type the date as
// mm/dd/yyyy"), a date before or after a limit written as the box shows it.
QString notADate(const QString &box, const QString &typed, const QString &pattern);
QString dateBefore(const QString &box, const QString &limit);
QString dateAfter(const QString &box, const QString &limit);

} // namespace cd::fmt
