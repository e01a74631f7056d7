/*
 * Writes a report to disk by two routes that end in the same writing call and closing message. The
 * automatic one asks first, joins the export folder and a name made of caption and time, and lets
 * a failed write leave as an exception. The one on demand takes its path from the save dialog and
 * turns a failed write into a message and false.
 */
#include "printing/ReportExport.h"

#include "platform/prompt/Prompt.h"
#include "platform/report/ReportError.h"

#include <QDir>
#include <QSettings>
#include <QStandardPaths>

namespace cd::printing {

namespace {

void tellExported(const QString &path)
{
    ui::msgBox(QStringLiteral("Report was successfully exported to ") + path, ui::Icon::Information,
               QStringLiteral("Information"));
}

} // namespace

QString exportFolder()
{
    const QString configured = QSettings().value(QLatin1String(ExportFolderSetting)).toString();
    // An empty setting counts as unset and falls through to the documents folder.
    if (!configured.isEmpty())
        return configured;
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return documents.isEmpty() ? QDir::homePath() : documents;
}

QString autoExportFileName(const QString &name, const QDateTime &at, ExportNaming naming)
{
    // Without this test a name starting with "/" would be an absolute path to QDir::filePath,
    // which then drops the export folder.
    if (name.contains(u'/') || name.contains(u'\\'))
        throw report::ReportError(
            QStringLiteral("The report name \"%1\" cannot name a file: it holds a path separator.").arg(name));
    const QString suffix = u'.' + report::exportSuffix(report::ExportFormat::Spreadsheet);
    if (naming == ExportNaming::CaptionAndDay)
        return name + at.toString(QStringLiteral("MMddyyyy")) + suffix;
    // With no AM/PM mark in the pattern hh counts to 24: 2:05:09 in the afternoon gives 14.05.09.
    return name + u'.' + at.toString(QStringLiteral("yyyy.MM.dd.hh.mm.ss")) + suffix;
}

// The default time is taken at the call, before the question, so the name carries the moment of
// the offer, not of the answer.
std::optional<QString> autoExport(const report::Document &doc, const QString &name, ExportNaming naming,
                                  const QDateTime &at)
{
    if (ui::msgBox(QStringLiteral("Do you wish to export the report?"), ui::Buttons::YesNo,
                   QStringLiteral("Export Report to Disk")) != ui::Answer::Yes)
        return std::nullopt;
    const QString path = QDir(exportFolder()).filePath(autoExportFileName(name, at, naming));
    report::exportDocument(doc, report::ExportFormat::Spreadsheet, path);
    tellExported(QDir::toNativeSeparators(path));
    return path;
}

QString spreadsheetFilter()
{
    return QStringLiteral("Microsof Excel (*.xlsx)|*.xlsx");
}

QString richTextFilter()
{
    return QStringLiteral("Rich Text Format (*.rtf)|*.rtf");
}

bool exportOnDemand(const report::Document &doc, report::ExportFormat format, const QString &filter)
{
    const auto path = ui::saveFileDialog(filter);
    if (!path || path->isEmpty())
        return false;
    try {
        report::exportDocument(doc, format, *path);
    } catch (const std::exception &e) {
        // A ReportError brings its text as description(); another exception has just its what()
        // bytes, read as UTF-8.
        const auto *reportError = dynamic_cast<const report::ReportError *>(&e);
        ui::msgBox(QStringLiteral("The report was not exported.\n\n") +
                       (reportError ? reportError->description() : QString::fromUtf8(e.what())),
                   ui::Buttons::OK | ui::Icon::Critical, QStringLiteral("Export Report to Disk"));
        return false;
    }
    tellExported(*path);
    return true;
}

} // namespace cd::printing
