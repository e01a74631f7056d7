#pragma once
// Where report templates are found. The callers name a template as the
// original program did, under its program folder: "\Reports\Charges.rpt",
// the site folder "\REPORTS\<site code>\Transmittal3.rpt", the fixed folders
// "\Reports\HOVEK\..." and "\Reports\KSV\...". The template folder stands for
// that "Reports" folder; backslashes and slashes are one, and every part of
// the name is matched without regard to case, as on the original's file
// system.
//
// The template folder is, in this order: the one set with setRoot (tests);
// the setting "Reports/TemplateFolder"; the installed one next to the
// program (<prefix>/share/claimsdesk/reports beside <prefix>/bin); the
// source tree's reports-templates (a program run from its build folder).
#include <QString>

namespace cd::report {

class TemplateLocator {
public:
    static QString root();
    // An empty text goes back to the search above.
    static void setRoot(const QString &folder);

    // The file of a template name; throws ReportError, saying which name was
    // not found, when there is none. A path to an existing file is taken as
    // it stands.
    static QString resolve(const QString &name);
};

// The settings key of the template folder.
inline constexpr auto TemplateFolderSetting = "Reports/TemplateFolder";

} // namespace cd::report
