#pragma once
// The catalogue viewers: the main report viewer (frmView) and the second and
// third viewers (frmView2, frmView3) run one load sequence over their own
// catalogues and inputs, and differ only in the rules of this table: the
// caption before a report sets one, the failure message, the automatic
// export offers and their file names, and whether the report objects go as
// soon as the viewer shows the report.
//
// The load (loadReport): the log-on database starts as "Medicare"; the
// number's entry runs (ReportCatalogue); then every table of the report and
// of each subreport it opened logs on to the load's database. A number
// without an entry, or an entry that opened nothing, ends the load with
// "There is no report ..." for the failure message.
#include "common/Navigator.h"
#include "platform/prompt/Prompt.h"
#include "printing/ReportCatalogue.h"
#include "printing/ReportExport.h"
#include "printing/ViewerInputs.h"

#include <QString>
#include <exception>

namespace cd::printing {

struct ViewerRules {
    nav::Viewer viewer;
    const char *designCaption;        // until a report sets its own
    const Catalogue &(*catalogue)();
    ViewerInputState &(*inputs)();
    // "Unable to open the report! ...": the text, whether the failure's
    // description follows it, the title (nullptr: the program's) and icon.
    const char *failureText;
    bool failureTellsCause;
    const char *failureTitle;
    ui::Icon failureIcon;
    // How many times the load offers the automatic export, one offer per
    // rule that holds.
    int (*exportOffers)(const ViewerInputState &inputs);
    ExportNaming exportNaming;
    // The report, its subreports and the values given go once the viewer
    // shows the report, which it keeps showing and printing; otherwise the
    // window keeps them until it unloads.
    bool releasesAfterLoad;
};

const ViewerRules &viewerRules(nav::Viewer viewer);

const Catalogue &secondCatalogue();
const Catalogue &thirdCatalogue();

// Dispatch and log-on; throws at the first failure.
void loadReport(const Catalogue &catalogue, ViewerLoad &load);

QString openFailureText(const ViewerRules &rules, const QString &description);
void showOpenFailure(const ViewerRules &rules, const QString &description);
// The description of what a load threw.
QString failureDescription(std::exception_ptr failure);

// The second viewer offers the export of numbers 28 and 33 at every site
// and of 12 at site YUF; the third of number 5 with report type 4 at site
// ZUNTA; both of every number at site VEQ, so that at VEQ the second asks
// twice for 28 and 33.
int secondViewerExportOffers(int whatReport);
int thirdViewerExportOffers(int whatReport, int reportType);

} // namespace cd::printing
