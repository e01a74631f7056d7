#pragma once
// Code 128 barcodes, drawn from the symbol's own modules (the bars and
// spaces), so that they print the same on every printer.
#include <QString>
#include <vector>

namespace cd::report {

// The text a barcode carries. The claim forms hand the tracking number over
// as the text of a Code 128 barcode font: the font's Start B character
// (U+0161), the number, the check character and the font's Stop character
// (U+0153). That form gives the number between start and check; any other
// text is taken as it stands.
QString barcodeData(const QString &value);

// The modules of the Code 128 symbol (code set B) of `data`, dark as true,
// left to right, without quiet zones: start, data, check and stop symbols.
// Throws ReportError for a text the symbol cannot carry.
std::vector<bool> code128Modules(const QString &data);

} // namespace cd::report
