/*
 * Reads a printed Code 128 barcode back into text for tests. The page is drawn to an image, one
 * row of pixels becomes dark and light flags, the flags become run widths, and the widths are
 * matched to symbol patterns. Problems are reported as test failures: a bad count or unknown
 * pattern yields an empty string, while a wrong start, stop or check symbol still returns the
 * text.
 */
#include "tests/support/BarcodeReading.h"

#include "platform/report/PagePainter.h"

#include <gtest/gtest.h>
#include <QImage>
#include <cmath>
#include <string>

namespace cd::test {

namespace {

// Bar and space widths of the Code 128 symbols 0 to 105 (106, the stop, has seven).
const char *const kPatterns[] = {
    "212222", "222122", "222221", "121223", "121322", "131222", "122213", "122312", "132212", "221213", "221312", "231212",
    "112232", "122132", "122231", "113222", "123122", "123221", "223211", "221132", "221231", "213212", "223112", "312131",
    "311222", "321122", "321221", "312212", "322112", "322211", "212123", "212321", "232121", "111323", "131123", "131321",
    "112313", "132113", "132311", "211313", "231113", "231311", "112133", "112331", "132131", "113123", "113321", "133121",
    "313121", "211331", "231131", "213113", "213311", "213131", "311123", "311321", "331121", "312113", "312311", "332111",
    "314111", "221411", "431111", "111224", "111422", "121124", "121421", "141122", "141221", "112214", "112412", "122114",
    "122411", "142112", "142211", "241211", "221114", "413111", "241112", "134111", "111242", "121142", "121241", "114212",
    "124112", "124211", "411212", "421112", "421211", "212141", "214121", "412121", "111143", "111341", "131141", "114113",
    "114311", "411113", "411311", "113141", "114131", "311141", "411131", "211412", "211214", "211232"};
const char *const kStop = "2331112";

constexpr int StartB = 104;

} // namespace

// Decodes a Code 128 set B symbol from its bar and space widths (any unit):
// each symbol's six widths add up to eleven modules, which fixes the
// module's size symbol by symbol. Fails the test on a bad symbol or check.
QString decodeCode128(const std::vector<double> &widths)
{
    // Dividing by the module size makes the result independent of scale: widths 8, 4, 8, 8, 8, 8
    // total 44, so a module is 4 and the pattern is "212222". The seven widths of the stop add up
    // to 13 modules instead of 11.
    const auto symbolAt = [&](size_t at, int count) {
        double total = 0;
        for (int k = 0; k < count; ++k)
            total += widths.at(at + k);
        const double module = total / (count == 6 ? 11.0 : 13.0);
        std::string p;
        for (int k = 0; k < count; ++k)
            p += static_cast<char>('0' + static_cast<int>(std::lround(widths.at(at + k) / module)));
        return p;
    };
    const auto valueOf = [&](const std::string &p) {
        for (int v = 0; v < 106; ++v)
            if (p == kPatterns[v])
                return v;
        return -1;
    };
    EXPECT_GE(widths.size(), 6u + 6 + 7);
    // EXPECT_GE does not stop the function, so this must return. The size test comes first because
    // the unsigned subtraction would wrap below 7. Nineteen widths are start, check and stop
    // around an empty text.
    if (widths.size() < 19 || (widths.size() - 7) % 6 != 0) {
        ADD_FAILURE() << "not a whole number of symbols: " << widths.size() << " bars and spaces";
        return {};
    }
    std::vector<int> values;
    // Ends before the seven widths of the stop: with 19 widths, symbols are read at 0 and 6 only.
    for (size_t at = 0; at + 7 < widths.size(); at += 6) {
        const std::string p = symbolAt(at, 6);
        const int v = valueOf(p);
        if (v < 0) {
            ADD_FAILURE() << "no symbol has the pattern " << p;
            return {};
        }
        values.push_back(v);
    }
    EXPECT_EQ(symbolAt(widths.size() - 7, 7), kStop);
    EXPECT_EQ(values.front(), StartB);
    // The check symbol: start plus each symbol times its position, modulo 103.
    int sum = values.front();
    // Leaves out the last value, the check itself. For "A" (value 33) the sum is 104 + 33 = 137,
    // and the check is 34.
    for (size_t i = 1; i + 1 < values.size(); ++i)
        sum += static_cast<int>(i) * values[i];
    EXPECT_EQ(sum % 103, values.back()) << "check symbol";
    QString text;
    for (size_t i = 1; i + 1 < values.size(); ++i)
        text += QChar(values[i] + 32);
    return text;
}

std::vector<double> barWidths(const std::vector<bool> &modules)
{
    std::vector<double> out;
    // The inner loop takes at least one module, so this always advances. Dark, dark, light, dark
    // gives 2, 1, 1; colour is lost, so callers must start on a bar.
    for (size_t i = 0; i < modules.size();) {
        size_t j = i;
        while (j < modules.size() && modules[j] == modules[i])
            ++j;
        out.push_back(static_cast<double>(j - i));
        i = j;
    }
    return out;
}


QString readBarcode(const report::Document &doc, int page, const report::Item &bars, double dpi)
{
    const QImage image = report::pageImage(doc, page, dpi);
    const double s = dpi / 72.0;
    const int y = static_cast<int>(bars.rect.center().y() * s);
    const int x0 = static_cast<int>(bars.rect.left() * s) - 5;
    const int x1 = static_cast<int>(bars.rect.right() * s) + 5;
    std::vector<bool> pixels;
    for (int x = x0; x <= x1; ++x)
        pixels.push_back(qGray(image.pixel(x, y)) < 128);
    // The white on either side is no part of the symbol.
    while (!pixels.empty() && !pixels.front())
        pixels.erase(pixels.begin());
    // A trailing white run would add one width and break the symbol count.
    while (!pixels.empty() && !pixels.back())
        pixels.pop_back();
    return decodeCode128(barWidths(pixels));
}

} // namespace cd::test
