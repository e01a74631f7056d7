#pragma once
// The main report viewer (frmView) without its window: its catalogue by
// report number, its automatic export rules and the activity row of a
// Claim Form 4 print. Its load is the catalogue viewers' (ViewerRules).
#include "printing/ReportCatalogue.h"
#include "printing/ViewerRules.h"

#include <QString>

namespace cd::printing {

const Catalogue &mainCatalogue();

// loadReport over the main catalogue.
void loadMainReport(ViewerLoad &load);

// How many times a load offers the automatic export, one offer per rule that
// holds: site ZUNTA with number 5 and report type 4; site KSV with number
// 24 and the payment register by date; site VEQ, every number; number 75
// at every site.
int autoExportOffers(int whatReport, int reportType, bool paymentRegisterByDate);

// The activity row of a print through the viewer's own print button: a
// Claim Form 4 page (number 90, report types 1 to 4) names the page; any
// other print writes none (empty text).
QString printActivityRemark(int whatReport, int reportType);

} // namespace cd::printing
