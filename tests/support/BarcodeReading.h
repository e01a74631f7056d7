#pragma once
// Reads a Code 128 (set B) barcode back: from its modules, or from the bars
// a printed page shows, so that a test sees the number a scanner would.
#include "platform/report/Document.h"

#include <QString>
#include <vector>

namespace cd::test {

// The text of a symbol given by its bar and space widths (any unit); fails
// the test on a bad symbol or check.
QString decodeCode128(const std::vector<double> &widths);
// The widths of the runs of dark and light modules.
std::vector<double> barWidths(const std::vector<bool> &modules);
// The text of the barcode item of a page, read from the page drawn at a
// resolution: the row of pixels through its middle.
QString readBarcode(const report::Document &doc, int page, const report::Item &bars, double dpi = 300);

} // namespace cd::test
