#pragma once
#include <QString>
#include <stdexcept>

namespace cd::num {

// A number too large for the type it is converted to (a 16-bit count, an
// amount beyond the money type's range). The windows stop the operation and
// show the text, as they do for a failed statement.
class OverflowError : public std::overflow_error {
public:
    explicit OverflowError(const QString &what = QStringLiteral("Overflow"))
        : std::overflow_error(what.toStdString()) {}
};

// A text that is no number of the kind asked for ("abc" read as an amount).
// Reported like OverflowError, never read as zero.
class FormatError : public std::invalid_argument {
public:
    explicit FormatError(const QString &what) : std::invalid_argument(what.toStdString()) {}
};

} // namespace cd::num
