#pragma once
// Short forms for writing a catalogue as a table: p("@IDNUM", in("IdNum")),
// rpt("Charges.rpt") for "\Reports\Charges.rpt", period() for the two
// period parameters. Used by the catalogue files only.
#include "printing/ReportCatalogue.h"

namespace cd::printing::build {

inline QString s(const char *text)
{
    return QString::fromUtf8(text);
}

inline Param p(const char *name, ValueFn value, CondFn when = {})
{
    return Param{s(name), std::move(value), std::move(when)};
}

inline ValueFn in(const char *input)
{
    return from::input(s(input));
}

inline ValueFn text(const char *value)
{
    return from::fixed(s(value));
}

// A caption that names what the report shows as its title does: "base -
// input", or the base alone while the input is blank.
inline ValueFn titled(const char *base, const char *input)
{
    return [base = s(base), input = s(input)](ViewerLoad &l) -> QVariant {
        const QString value = l.text(input).trimmed();
        return value.isEmpty() ? base : base + QStringLiteral(" - ") + value;
    };
}

// The caller's caption in the input, or the report's own title when the
// caller gives none.
inline ValueFn inputOr(const char *input, const char *title)
{
    return [input = s(input), title = s(title)](ViewerLoad &l) -> QVariant {
        const QString value = l.text(input);
        return value.trimmed().isEmpty() ? title : value;
    };
}

// A template under the program's Reports folder.
inline QString rpt(const char *file)
{
    return QStringLiteral("\\Reports\\") + s(file);
}

// "@STARTDATE" and "@ENDDATE" from the period's inputs.
inline Params period()
{
    return {p("@STARTDATE", in("StartDate")), p("@ENDDATE", in("EndDate"))};
}

inline Params operator+(Params a, const Params &b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Every parameter of a list under one more condition.
inline Params onlyWhen(const CondFn &condition, Params params)
{
    for (Param &p : params) {
        if (!p.when) {
            p.when = condition;
        } else {
            p.when = [a = condition, b = p.when](ViewerLoad &l) { return a(l) && b(l); };
        }
    }
    return params;
}

// One template with its caption (none for nullptr), header and parameters.
inline Variant one(CondFn which, const char *caption, QString file, bool header, Params params)
{
    return Variant{.when = std::move(which),
                   .caption = caption ? text(caption) : ValueFn{},
                   .templateName = std::move(file),
                   .header = header,
                   .params = std::move(params)};
}

inline Entry single(int number, const char *caption, QString file, bool header, Params params)
{
    return {.number = number, .variants = {one({}, caption, std::move(file), header, std::move(params))}};
}

} // namespace cd::printing::build
