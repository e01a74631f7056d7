#pragma once
// The main report viewer (frmView) without its window: the catalogue by
// report number, the load sequence up to the viewer, the automatic export
// rules, the failure message and the activity row of a Claim Form 4 print.
//
// A load: the log-on database starts as "Medicare"; the number's entry
// runs (ReportCatalogue); then every table of the report and of each
// subreport it opened logs on to the load's database. A number without an
// entry, or an entry that opened nothing, ends the load with "There is no
// report ..." for the failure message.
#include "printing/ReportCatalogue.h"

#include <QString>

namespace cd::printing {

const Catalogue &mainCatalogue();

// Dispatch and log-on; throws at the first failure.
void loadMainReport(ViewerLoad &load);

// "Unable to open the report! Please contact EDP personell for assistance."
// followed at once by the failure's description.
QString openFailureText(const QString &description);
// The failure message box: that text, title "Error", the critical icon.
void showOpenFailure(const QString &description);
// The description of what a load threw.
QString failureDescription(std::exception_ptr failure);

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
