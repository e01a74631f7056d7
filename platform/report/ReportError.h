#pragma once
// A report that cannot be opened, filled or produced. The description is the
// text the report windows show after their own failure message, so it says
// what went wrong in the user's terms; a fault in a template names the
// template file and the line.
#include <QString>
#include <stdexcept>

namespace cd::report {

class ReportError : public std::runtime_error {
public:
    explicit ReportError(const QString &description)
        : std::runtime_error(description.toStdString()), description_(description) {}
    // A fault at a line of a template file: "<file>, line <n>: <what>".
    ReportError(const QString &file, int line, const QString &what)
        : ReportError(line > 0 ? QStringLiteral("%1, line %2: %3").arg(file).arg(line).arg(what)
                               : QStringLiteral("%1: %2").arg(file, what))
    {
        file_ = file;
        line_ = line;
    }

    const QString &description() const { return description_; }
    // The template file and line of a template fault; empty and 0 otherwise.
    const QString &file() const { return file_; }
    int line() const { return line_; }

private:
    QString description_;
    QString file_;
    int line_ = 0;
};

} // namespace cd::report
