/*
 * Turns barcode text into a row of dark and light modules. barcodeData strips the font characters
 * from a value; code128Modules has the zint library encode a text and reads the bars back from its
 * vector drawing. Neither keeps state between calls. An empty text gives an empty list, while a
 * failed encoding throws ReportError.
 */
#include "platform/report/Barcode.h"

#include "platform/report/ReportError.h"

#include <zint.h>

#include <cmath>
#include <memory>

namespace cd::report {

namespace {
constexpr char16_t FontStartB = 0x0161; // the barcode font's Start B (Windows-1252 code 154)
constexpr char16_t FontStop = 0x0153;   // the barcode font's Stop (Windows-1252 code 156)

// Frees the symbol on the throwing paths too. Its vector goes with it, so the bars are copied out
// before the function returns.
struct SymbolDeleter {
    void operator()(zint_symbol *s) const { ZBarcode_Delete(s); }
};
} // namespace

QString barcodeData(const QString &value)
{
    // Three characters are the least: start, check and stop, which give an empty number. With 10
    // characters, mid(1, 7) drops the start in front and the check and stop behind.
    if (value.size() >= 3 && value.front() == QChar(FontStartB) && value.back() == QChar(FontStop))
        return value.mid(1, value.size() - 3);
    return value;
}

std::vector<bool> code128Modules(const QString &data)
{
    const QByteArray bytes = data.toLatin1();
    if (bytes.isEmpty())
        return {};
    for (const char c : bytes) {
        const auto u = static_cast<unsigned char>(c);
        if (u < 32 || u > 126)
            throw ReportError(QStringLiteral("the barcode text \"%1\" has a character that Code 128 set B cannot carry").arg(data));
    }
    std::unique_ptr<zint_symbol, SymbolDeleter> symbol(ZBarcode_Create());
    if (!symbol)
        throw ReportError(QStringLiteral("the barcode library is not available"));
    symbol->symbology = BARCODE_CODE128B;
    symbol->show_hrt = 0;
    symbol->output_options = BARCODE_NO_QUIET_ZONES;
    symbol->input_mode = DATA_MODE;
    const int rc = ZBarcode_Encode_and_Buffer_Vector(symbol.get(), reinterpret_cast<const unsigned char *>(bytes.constData()),
                                                     static_cast<int>(bytes.size()), 0);
    // Codes below ZINT_ERROR are warnings, and the symbol is still used.
    if (rc >= ZINT_ERROR)
        throw ReportError(QStringLiteral("the barcode of \"%1\" cannot be made: %2").arg(data, QString::fromLatin1(symbol->errtxt)));
    const int width = symbol->width;
    const zint_vector *vector = symbol->vector;
    if (width <= 0 || !vector || vector->width <= 0)
        throw ReportError(QStringLiteral("the barcode of \"%1\" came out empty").arg(data));
    // The vector's bars are in its own units; one module is width / modules.
    const double module = static_cast<double>(vector->width) / width;
    std::vector<bool> modules(static_cast<size_t>(width), false);
    for (const zint_vector_rect *r = vector->rectangles; r; r = r->next) {
        // A vector 180 wide for 90 modules makes a module 2 units, so a bar at x 22 with width 4
        // darkens modules 11 and 12.
        const int first = static_cast<int>(std::lround(r->x / module));
        const int count = static_cast<int>(std::lround(r->width / module));
        // The bounds keep a rounded bar from writing outside the list.
        for (int i = first; i < first + count && i < width; ++i)
            if (i >= 0)
                modules[static_cast<size_t>(i)] = true;
    }
    return modules;
}

} // namespace cd::report
