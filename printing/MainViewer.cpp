/*
 * Keeps one shared catalogue for the main viewer's loads, and works out from site code, report
 * number and report type how many export offers a load makes and which remark a print leaves.
 */
#include "printing/MainViewer.h"

#include "common/Globals.h"
#include "common/Sites.h"
#include "printing/MainCatalogueParts.h"
#include "printing/ViewerInputs.h"

namespace cd::printing {

const Catalogue &mainCatalogue()
{
    // The first call fills the catalogue and later calls return the same object. Claim entries go
    // in first, so a list entry with the same number would replace one.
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
    loadReport(mainCatalogue(), load);
}

int autoExportOffers(int whatReport, int reportType, bool paymentRegisterByDate)
{
    const QString &code = globals().gSiteCode;
    // The rules add up: number 75 at site VEQ gives 1 + 1 = 2 offers.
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
