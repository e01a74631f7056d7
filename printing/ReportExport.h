#pragma once
// The report viewers' exports: the automatic offer to write a shown report
// as a spreadsheet into the export folder, and the exports on demand through
// the save dialog.
//
// The export folder is the setting "Reports/ExportFolder" (beside the
// template folder's), else the user's documents folder; every viewer's
// automatic export goes there. It is named after the viewer's caption and
// the time, "<caption>.yyyy.MM.dd.hh.mm.ss.xlsx" (the main viewer), or the
// day, "<caption>MMddyyyy.xlsx" (the second and third, whose later export of
// a day replaces the earlier); the caption is a file name only: one holding
// a path separator fails the export, as does a name the file system refuses.
#include "platform/report/Document.h"
#include "platform/report/Export.h"

#include <QDateTime>
#include <QString>
#include <optional>

namespace cd::printing {

inline constexpr auto ExportFolderSetting = "Reports/ExportFolder";

enum class ExportNaming { CaptionAndTime, CaptionAndDay };

QString exportFolder();
// The file name of an automatic export; throws ReportError for a name that
// is not a file name.
QString autoExportFileName(const QString &name, const QDateTime &at,
                           ExportNaming naming = ExportNaming::CaptionAndTime);

// The automatic export: asks "Do you wish to export the report?"; on Yes
// writes the spreadsheet into the export folder and says where. Answers the
// path written, or nothing on No. A failing export throws ReportError (the
// viewer's load then ends on its failure path).
std::optional<QString> autoExport(const report::Document &doc, const QString &name,
                                  ExportNaming naming = ExportNaming::CaptionAndTime,
                                  const QDateTime &at = QDateTime::currentDateTime());

// The save dialog's filters of the two export images, in the original's
// form with the files' real patterns.
QString spreadsheetFilter();
QString richTextFilter();

// An export on demand: the save dialog, the file, "Report was successfully
// exported to <file>". A cancelled dialog exports nothing; a failure says
// which file was not written and why. True when written.
bool exportOnDemand(const report::Document &doc, report::ExportFormat format, const QString &filter);

} // namespace cd::printing
