#pragma once
// The main report viewer's catalogue, in two files: the reports of one
// claim, and the lists, logbooks and registers of a period.
#include "printing/ReportCatalogue.h"

namespace cd::printing::catalogue {

void addClaimEntries(Catalogue &c);
void addListEntries(Catalogue &c);

} // namespace cd::printing::catalogue
