#pragma once
// The computation windows tell a cataract claim by the place of its first
// case rate (under the New schedule, its package) in the window's first
// list: the seventh entry, position 6 counted from 0. A window sets its
// cataract option by it when the clerk changes the first case rate, and the
// demo hospital stores its computations' flags by it.

namespace cd::caseRates {

inline constexpr int kCataractPosition = 6;

// The cataract answer of a first case rate at this position of the list
// (-1: none chosen).
constexpr bool cataractAt(int position)
{
    return position == kCataractPosition;
}

} // namespace cd::caseRates
