/*
 * Keeps the table of what differs between the three viewers and the load and failure steps they
 * share. A window takes its row from viewerRules once and works through it: the row's catalogue
 * goes to loadReport, its inputs to the export count. Whatever a load throws becomes words in
 * failureDescription, and showOpenFailure puts those words into the row's message. The export
 * counts depend on the kept inputs and on the site code in the globals.
 */
#include "printing/ViewerRules.h"

#include "common/SaveTurns.h"
#include "common/Globals.h"
#include "common/Sites.h"
#include "platform/db/DbError.h"
#include "platform/report/ReportError.h"
#include "printing/MainViewer.h"

#include <stdexcept>

namespace cd::printing {

namespace {

// Input names, not values: ViewerInputState throws for a name the viewer does not have, so these
// must match the input definitions of each viewer that reads them.
const QString Report = QStringLiteral("WhatReport");
const QString Type = QStringLiteral("ReportType");

bool atSite(const char *code)
{
    return globals().gSiteCode == QLatin1String(code);
}

int mainOffers(const ViewerInputState &in)
{
    return autoExportOffers(in.integer(Report), in.integer(Type), in.flag(QStringLiteral("PaymentRegisterByDate")));
}

// Like its neighbours, fits an offer rule with its own parameters to the one signature the table
// holds. The inputs are read when the offers are counted, after the report has loaded.
int secondOffers(const ViewerInputState &in)
{
    return secondViewerExportOffers(in.integer(Report));
}

int thirdOffers(const ViewerInputState &in)
{
    return thirdViewerExportOffers(in.integer(Report), in.integer(Type));
}

const char *const Unable = "Unable to open the report! Please contact EDP personell for assistance.";

// One row per viewer.
const ViewerRules Rules[] = {
    {.viewer = nav::Viewer::frmView,
     .designCaption = "Form1",
     .catalogue = mainCatalogue,
     .inputs = frmViewInputs,
     .failureText = Unable,
     .failureTellsCause = true,
     .failureTitle = "Error",
     .failureIcon = ui::Icon::Critical,
     .exportOffers = mainOffers,
     .exportNaming = ExportNaming::CaptionAndTime,
     .releasesAfterLoad = false},
    {.viewer = nav::Viewer::frmView2,
     .designCaption = "Form1",
     .catalogue = secondCatalogue,
     .inputs = frmView2Inputs,
     .failureText = "Unable to open the report! Please contact EDP personell for assistance. ",
     .failureTellsCause = true,
     .failureTitle = nullptr,
     .failureIcon = ui::Icon::Information,
     .exportOffers = secondOffers,
     .exportNaming = ExportNaming::CaptionAndDay,
     .releasesAfterLoad = true},
    {.viewer = nav::Viewer::frmView3,
     .designCaption = "frmView",
     .catalogue = thirdCatalogue,
     .inputs = frmView3Inputs,
     .failureText = Unable,
     .failureTellsCause = false,
     .failureTitle = nullptr,
     .failureIcon = ui::Icon::Information,
     .exportOffers = thirdOffers,
     .exportNaming = ExportNaming::CaptionAndDay,
     .releasesAfterLoad = true},
};

} // namespace

// The reference points into a static table, so a window may hold it for its whole life. A viewer
// added to the enumeration needs a row here, or constructing its window throws.
const ViewerRules &viewerRules(nav::Viewer viewer)
{
    for (const ViewerRules &r : Rules)
        if (r.viewer == viewer)
            return r;
    throw std::logic_error("a report viewer without its rules");
}

void loadReport(const Catalogue &catalogue, ViewerLoad &load)
{
    // Set before the entry runs: set afterwards, it would overwrite a database the entry had
    // chosen.
    load.logOnDatabase = QStringLiteral("Medicare");
    const int number = load.integer(Report);
    if (const Entry *entry = catalogue.find(number))
        runEntry(*entry, load);
    if (!load.report)
        throw report::ReportError(QStringLiteral("There is no report for report number %1.").arg(number));
    logOnTables(load);
}

// Nothing is put between text and description, so a space there has to come from failureText
// itself, as in the second viewer's row.
QString openFailureText(const ViewerRules &rules, const QString &description)
{
    const QString text = QString::fromLatin1(rules.failureText);
    return rules.failureTellsCause ? text + description : text;
}

void showOpenFailure(const ViewerRules &rules, const QString &description)
{
    std::optional<QString> title;
    if (rules.failureTitle)
        title = QString::fromLatin1(rules.failureTitle);
    ui::msgBox(openFailureText(rules, description), ui::Buttons::OK | rules.failureIcon, title);
}

// Rethrows the failure to sort it by type. The pointer must hold an exception, so call this with
// std::current_exception() inside a handler. The first matching handler wins, which is why
// std::exception comes after the more specific types.
QString failureDescription(std::exception_ptr failure)
{
    try {
        std::rethrow_exception(failure);
    } catch (const db::LockTimeout &e) {
        return *claimBeingSavedElsewhere(e);
    } catch (const report::ReportError &e) {
        return e.description();
    } catch (const db::DbError &e) {
        return e.message();
    } catch (const std::exception &e) {
        return QString::fromStdString(e.what());
    } catch (...) {
        return QStringLiteral("An unexpected failure.");
    }
}

// The two rules count independently: at VEQ number 28 gives 2 and number 12 gives 1, while at YUF
// number 12 gives 1 and number 13 gives 0.
int secondViewerExportOffers(int whatReport)
{
    int offers = 0;
    if (whatReport == 33 || whatReport == 28 || (atSite(site::YUF) && whatReport == 12))
        ++offers;
    if (atSite(site::VEQ))
        ++offers;
    return offers;
}

int thirdViewerExportOffers(int whatReport, int reportType)
{
    int offers = 0;
    if (atSite(site::ZUNTA) && reportType == 4 && whatReport == 5)
        ++offers;
    if (atSite(site::VEQ))
        ++offers;
    return offers;
}

} // namespace cd::printing
