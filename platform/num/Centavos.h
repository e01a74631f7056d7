#pragma once
// Amounts as the clerk types them: money is typed and shown to the centavo.
#include "platform/num/Currency.h"

#include <QString>
#include <optional>
#include <utility>

namespace cd::num {

// The largest amount a money column keeps as it was typed on both engines:
// thirteen whole digits and two decimals are the fifteen significant digits
// a floating column (SQLite) keeps exactly.
inline constexpr Currency kLargestTypedAmount = Currency::fromRaw(9'999'999'999'999'99 * (Currency::Scale / 100));

// A box or grid cell of money, as its window names it and by what it takes.
struct AmountBox {
    AmountBox(QString caption = {}, bool negative = false, bool emptyIsZero = true,
              std::optional<Currency> atMost = std::nullopt, QString atMostIs = {})
        : caption(std::move(caption)), negative(negative), emptyIsZero(emptyIsZero), atMost(atMost),
          atMostIs(std::move(atMostIs))
    {
    }
    // The box as the clerk sees it ("Room and Board", "PHIC of item D1").
    QString caption;
    // It takes an amount below zero (a credit); most boxes of money do not.
    bool negative = false;
    // An empty box is 0; else the box must be filled.
    bool emptyIsZero = true;
    // What the window's own rule keeps the amount within (a share within
    // what it shares), with the words that name it ("the item's charge").
    std::optional<Currency> atMost;
    QString atMostIs;
};

// The one reading of an amount a clerk typed, for every box and cell of
// money of the program: digits, thousands separators between groups of
// three ("1,500.00", as a box shows an amount), at most one decimal point
// and two decimals, a minus in front only where the box takes one, within
// kLargestTypedAmount and the box's own bound; blanks around it are no
// part of it. Anything else ("1,50", "12.3.4", "1e3", "abc", "+5") is
// refused in words that name the box and say why, never read as the
// number it begins with, rounded or cut.
struct TypedAmount {
    std::optional<Currency> amount; // the amount, when the box takes it
    QString refusal;                // else the words that refuse it
    explicit operator bool() const { return amount.has_value(); }
};
TypedAmount readTypedAmount(const QString &typed, const AmountBox &box);

// A save's refusal of a typed amount: its words and that nothing was saved.
QString nothingSaved(const QString &refusal);

} // namespace cd::num
