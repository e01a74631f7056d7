#pragma once
// How the shared windows ask for a report: the report viewers live in a
// higher layer, which installs its opener at start-up. A window fills a
// request with the viewer's inputs and hands it over.
#include <QString>

namespace cd {

struct ReportRequest {
    int viewer = 1; // 1, 2 or 3: the three catalogue viewers
    int whatReport = 0;
    int reportType = 0;
    QString idNum;
    QString hospNum;
    QString startDate; // "mm/dd/yyyy"
    QString endDate;
    QString userId;
    QString patientName;
    QString title;
};

class ReportOpener {
public:
    virtual ~ReportOpener() = default;
    // Shows the report modally.
    virtual void openReport(const ReportRequest &request) = 0;
};

// The opener in use (not owned); nullptr when none is installed.
ReportOpener *reportOpener();
// Installs an opener and returns the one it replaces.
ReportOpener *setReportOpener(ReportOpener *opener);

} // namespace cd
