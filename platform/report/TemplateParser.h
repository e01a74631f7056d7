#pragma once
// Reads a report template file (the format is described in
// docs/report-templates.md). Any fault - a syntax error, an unknown
// statement, element, attribute, parameter, field, formula or variable, a
// formula that refers to itself - throws ReportError naming the file and
// the line, so that a bad template fails when it is opened.
#include "platform/report/Template.h"

#include <memory>

namespace cd::report {

// `displayName` is the name messages give the file (the name it was opened
// by); pictures are found relative to the file's folder.
// A file read before in the run that holds the same bytes is not parsed
// again: the parse kept is copied.
std::unique_ptr<TemplateDef> parseTemplateFile(const QString &path, const QString &displayName = {});
std::unique_ptr<TemplateDef> parseTemplateText(const QString &text, const QString &displayName,
                                               const QString &folder = {});

} // namespace cd::report
