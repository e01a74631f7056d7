/*
 * Shows a report in a viewer or sends it straight to a printer, as formLoad decides from the
 * switches. The report and switches must be set before the window loads, and formUnload drops the
 * report, so a later load needs a new one.
 */
#include "printing/ui/PlainReportViewer.h"

#include "platform/report/Report.h"
#include "platform/report/ReportError.h"
#include "platform/ui/Controls.h"
#include "platform/ui/PrintDocument.h"
#include "platform/ui/ViewerDialogs.h"

#include <QVBoxLayout>

namespace cd {

PlainReportViewer::PlainReportViewer(const QString &name)
{
    setObjectName(name);
    setWindowTitle(name);
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    CRViewer1 = ui::make<report::ReportViewer>(this, QStringLiteral("CRViewer1"));
    layout->addWidget(CRViewer1, 1);
}

PlainReportViewer::~PlainReportViewer() = default;

void PlainReportViewer::setViewerReport(std::unique_ptr<report::Report> report)
{
    report_ = std::move(report);
}

void PlainReportViewer::formLoad()
{
    CRViewer1->setZoom(1.0);
    CRViewer1->setGroupTreeVisible(showGroupTree_);
    if (!report_)
        return; // nothing to show or print
    try {
        if (!directPrint_) {
            CRViewer1->setReport(*report_);
            return;
        }
        // Rendering comes before the printer choice, so a report that fails to render raises its
        // error before the clerk is asked for a printer.
        const report::Document doc = report_->render();
        if (report::dialogs::choosePrinter())
            report::printDocument(doc, report::dialogs::printer());
    } catch (const report::ReportError &e) {
        report::dialogs::showError(windowTitle(), e.description());
    }
}

void PlainReportViewer::formUnload()
{
    // The viewer was given a reference to the report, so it is emptied before the report goes.
    CRViewer1->clear();
    report_.reset();
}

} // namespace cd
