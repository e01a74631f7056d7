#include "printing/MainViewer.h"

#include "common/Globals.h"
#include "common/Sites.h"
#include "platform/db/DbError.h"
#include "platform/prompt/Prompt.h"
#include "platform/report/ReportError.h"
#include "printing/MainCatalogueParts.h"
#include "printing/ViewerInputs.h"

namespace cd::printing {

const Catalogue &mainCatalogue()
{
    static const Catalogue catalogue = [] {
        Catalogue c;
        catalogue::addClaimEntries(c);
        catalogue::addListEntries(c);
        return c;
    }();
    return catalogue;
}

void loadMainReport(ViewerLoad &load)
{
    load.logOnDatabase = QStringLiteral("Medicare");
    const int number = load.integer(QStringLiteral("WhatReport"));
    if (const Entry *entry = mainCatalogue().find(number))
        runEntry(*entry, load);
    if (!load.report)
        throw report::ReportError(QStringLiteral("There is no report for report number %1.").arg(number));
    logOnTables(load);
}

QString openFailureText(const QString &description)
{
    return QStringLiteral("Unable to open the report! Please contact EDP personell for assistance.") + description;
}

void showOpenFailure(const QString &description)
{
    ui::msgBox(openFailureText(description), ui::Buttons::OK | ui::Icon::Critical, QStringLiteral("Error"));
}

QString failureDescription(std::exception_ptr failure)
{
    try {
        std::rethrow_exception(failure);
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

int autoExportOffers(int whatReport, int reportType, bool paymentRegisterByDate)
{
    const QString &code = globals().gSiteCode;
    int offers = 0;
    if (code == QLatin1String(site::ZUNTA) && whatReport == 5 && reportType == 4)
        ++offers;
    if (code == QLatin1String(site::KSV) && whatReport == 24 && paymentRegisterByDate)
        ++offers;
    if (code == QLatin1String(site::VEQ))
        ++offers;
    if (whatReport == 75)
        ++offers;
    return offers;
}

QString printActivityRemark(int whatReport, int reportType)
{
    if (whatReport != 90)
        return {};
    switch (reportType) {
    case 1: return QStringLiteral("Print Claim Form 4 Page 1");
    case 2: return QStringLiteral("Print Claim Form 4 Page 2");
    case 3: return QStringLiteral("Print Claim Form 4 Course in the Ward");
    case 4: return QStringLiteral("Print Claim Form 4 Drugs and Medicines");
    default: return {};
    }
}

} // namespace cd::printing
