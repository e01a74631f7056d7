#pragma once
// A laid-out report sent to a printer.
#include "platform/report/Document.h"

class QPrinter;

namespace cd::report {

// Prints the pages the printer's range asks for (all when it asks for
// none); throws ReportError when the printer cannot be used.
void printDocument(const Document &doc, QPrinter &printer);

} // namespace cd::report
