#pragma once
// A report of a viewer as a window prints it, read back from its PDF: the
// shipped templates' tests on the demo hospital.
#include "common/Globals.h"
#include "common/PatientLookups.h"
#include "demo/DemoHospital.h"
#include "platform/report/Export.h"
#include "platform/report/TemplateLocator.h"
#include "platform/report/Report.h"
#include "printing/MainViewer.h"
#include "printing/ViewerInputs.h"
#include "printing/ViewerRules.h"
#include "tests/support/ExportReading.h"

#include <QRegularExpression>
#include <gtest/gtest.h>
#include <optional>
#include <utility>
#include <vector>

namespace cd::test {

// The program on a demo hospital made with the options, as the report
// windows find it: the shipped templates, a user of the code, the hospital's
// settings and identity loaded, every viewer's inputs cleared.
inline void openDemoForReports(db::Database &db, const demo::DemoOptions &options, const QString &user)
{
    report::TemplateLocator::setRoot({});
    demo::generate(db, options);
    Globals &g = globals();
    g.gUser = std::make_unique<CurrentUser>();
    g.gUser->employeecode = user;
    mdlMembers::LoadHospitalSettings(db);
    modTemp::LoadHospitalInfo(db);
    printing::frmViewInputs().clear();
    printing::frmView2Inputs().clear();
    printing::frmView3Inputs().clear();
}

// The demo hospital the report pages are read on: 400 admissions drawn
// with seed 11 as on the day given, opened for user E0001.
inline void openReportsDemo(db::Database &db, const QDate &today)
{
    demo::DemoOptions options;
    options.seed = 11;
    options.admissions = 400;
    options.today = today;
    openDemoForReports(db, options, QStringLiteral("E0001"));
}

// Opens a report number of a viewer with the inputs as a caller sets them
// (and the window that stays open behind the viewer, when given) and renders
// it; a failure of the load fails the test and answers nothing.
inline std::optional<report::Document> renderedReport(db::Database &db, nav::Viewer viewer,
                                                      const std::vector<std::pair<const char *, QVariant>> &inputs,
                                                      const printing::ReportDialogValues *window = nullptr)
{
    const printing::ViewerRules &rules = printing::viewerRules(viewer);
    printing::ViewerInputState &in = rules.inputs();
    in.clear();
    for (const auto &[name, value] : inputs)
        in.set(QString::fromLatin1(name), value);
    printing::ViewerLoad load(in, db);
    load.dialog = window;
    try {
        printing::loadReport(rules.catalogue(), load);
    } catch (...) {
        ADD_FAILURE() << printing::failureDescription(std::current_exception()).toStdString();
        return std::nullopt;
    }
    return load.report->render();
}

// The report as renderedReport() opens it, rendered to PDF at the path: the
// PDF's text, and the pages as laid out where `laidOut` is given; "" where
// the load failed.
inline QString printedReport(db::Database &db, nav::Viewer viewer,
                             const std::vector<std::pair<const char *, QVariant>> &inputs, const QString &pdfPath,
                             const printing::ReportDialogValues *window = nullptr, report::Document *laidOut = nullptr)
{
    const std::optional<report::Document> doc = renderedReport(db, viewer, inputs, window);
    if (!doc)
        return {};
    report::exportDocument(*doc, report::ExportFormat::Pdf, pdfPath);
    if (laidOut)
        *laidOut = *doc;
    return pdfText(pdfPath);
}

// A text shows in the printed page, its blanks as laid out by pdftotext
// counted as one.
inline ::testing::AssertionResult shows(const QString &page, const QString &text)
{
    QString flat = page;
    flat.replace(QRegularExpression(QStringLiteral("\\s+")), QStringLiteral(" "));
    if (flat.contains(text, Qt::CaseInsensitive))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "\"" << text.toStdString() << "\" is not on the page:\n" << page.toStdString();
}

} // namespace cd::test
