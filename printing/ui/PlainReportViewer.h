#pragma once
// The plain report viewers: windows that show a report prepared elsewhere,
// without a catalogue. A caller hands one the report, says whether its group
// tree shows and whether it prints instead of showing, and shows it; the
// window owns the report it was handed and lets it go when it unloads. The
// two windows differ only in their names.
#include "platform/ui/ReportViewer.h"
#include "platform/ui/Windows.h"

#include <memory>

namespace cd::report {
class Report;
}

namespace cd {

class PlainReportViewer : public ui::Dialog {
    Q_OBJECT
public:
    explicit PlainReportViewer(const QString &name);
    ~PlainReportViewer() override;

    // The report to show; the window keeps it until it unloads.
    void setViewerReport(std::unique_ptr<report::Report> report);
    bool holdsReport() const { return static_cast<bool>(report_); }
    // Both start False and keep their values while the window lives.
    void setShowGroupTree(bool show) { showGroupTree_ = show; }
    // Prints the report without showing it.
    void setDirectPrint(bool print) { directPrint_ = print; }

    report::ReportViewer *CRViewer1 = nullptr;

protected:
    void formLoad() override;
    void formUnload() override;

private:
    std::unique_ptr<report::Report> report_;
    bool showGroupTree_ = false;
    bool directPrint_ = false;
};

class frmReportViewer : public PlainReportViewer {
    Q_OBJECT
public:
    frmReportViewer() : PlainReportViewer(QStringLiteral("frmReportViewer")) {}
};

class frmReportViewervbModal : public PlainReportViewer {
    Q_OBJECT
public:
    frmReportViewervbModal() : PlainReportViewer(QStringLiteral("frmReportViewervbModal")) {}
};

} // namespace cd
