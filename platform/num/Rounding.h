#pragma once
// The two roundings of a number to a decimal place, and the conversions to
// whole numbers. Both decide on the decimal a double stands for (its fifteen
// significant digits, see Decimal.h), never on the binary value just below
// or above it: 2.675 is a tie, 0.1 + 0.2 is 0.3.
//
//   roundHalfEven            Round (ratios of a split, "rounded to two
//                            decimals"), and every conversion to a whole
//                            number or to the money type: a tie goes to the
//                            even neighbour (0.125 -> 0.12, 0.375 -> 0.38,
//                            2.5 -> 2, 3.5 -> 4)
//   roundHalfAwayFromZero    the display masks ("0.00", "#########0.00", ...):
//                            a tie goes away from zero (2.675 -> 2.68,
//                            -2.5 -> -3)
#include "platform/num/NumError.h"

#include <QtGlobal>

namespace cd::num {

// decimals >= 0; a negative count throws std::invalid_argument. The result
// is the double nearest to the rounded decimal: a place beyond the fifteen
// digits gives the decimal itself (1/3 to 22 places is 0.333333333333333).
double roundHalfEven(double value, int decimals = 0);
double roundHalfAwayFromZero(double value, int decimals);

// Whole numbers, a tie to the even neighbour; OverflowError beyond the type
// (and for a value that is not a finite number).
qint64 toInteger(double value);
qint32 toInt32(double value); // a 32-bit whole number
qint16 toInt16(double value); // a 16-bit whole number (multipliers, repetition counts, precisions)

} // namespace cd::num
