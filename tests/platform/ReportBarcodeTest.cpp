// Barcodes: the Code 128 bars the engine draws decode back to the text they
// carry, from the modules and from the printed page.
#include "platform/report/Barcode.h"
#include "platform/report/PagePainter.h"
#include "platform/report/Report.h"
#include "platform/report/ReportError.h"
#include "platform/report/TemplateLocator.h"

#include <gtest/gtest.h>
#include <QImage>
#include <cmath>
#include <cstring>

using namespace cd::report;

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

// Decodes a Code 128 set B symbol from its bar and space widths (any unit):
// each symbol's six widths add up to eleven modules, which fixes the
// module's size symbol by symbol. Fails the test on a bad symbol or check.
QString decode(const std::vector<double> &widths)
{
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
    if (widths.size() < 19 || (widths.size() - 7) % 6 != 0) {
        ADD_FAILURE() << "not a whole number of symbols: " << widths.size() << " bars and spaces";
        return {};
    }
    std::vector<int> values;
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
    for (size_t i = 1; i + 1 < values.size(); ++i)
        sum += static_cast<int>(i) * values[i];
    EXPECT_EQ(sum % 103, values.back()) << "check symbol";
    QString text;
    for (size_t i = 1; i + 1 < values.size(); ++i)
        text += QChar(values[i] + 32);
    return text;
}

std::vector<double> runs(const std::vector<bool> &modules)
{
    std::vector<double> out;
    for (size_t i = 0; i < modules.size();) {
        size_t j = i;
        while (j < modules.size() && modules[j] == modules[i])
            ++j;
        out.push_back(static_cast<double>(j - i));
        i = j;
    }
    return out;
}

// A Windows-1252 character code as Unicode.
QChar cp1252(int code)
{
    static const char16_t high[] = {0x20AC, 0, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
                                    0x2039, 0x0152, 0, 0x017D, 0, 0, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
                                    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0, 0x017E, 0x0178};
    return code >= 128 && code < 160 ? QChar(high[code - 128]) : QChar(code);
}

// The barcode font's text of a number, as the claim form driver builds it:
// Start B (code 154), the number, the check character, Stop (code 156).
QString fontText(const QString &number)
{
    int sum = StartB;
    for (int i = 0; i < number.size(); ++i)
        sum += (i + 1) * (number[i].unicode() - 32);
    sum %= 103;
    const int code = sum == 0 ? 128 : (sum <= 94 ? sum + 32 : sum + 50);
    return cp1252(154) + number + cp1252(code) + cp1252(156);
}

TEST(ReportBarcode, ModulesDecodeBackToTheText)
{
    for (const char *text : {"0123456789AB", "PHIC-2024 #15", "abc", "z", " ~", "{|}"}) {
        const std::vector<bool> modules = code128Modules(QString::fromLatin1(text));
        EXPECT_EQ(modules.size(), (std::strlen(text) + 2) * 11 + 13) << text;
        EXPECT_TRUE(modules.front() && modules.back()) << "no quiet zone inside the symbol";
        EXPECT_EQ(decode(runs(modules)), QString::fromLatin1(text));
    }
}

TEST(ReportBarcode, TheFontsTextGivesTheNumberBetweenStartAndCheck)
{
    EXPECT_EQ(barcodeData(fontText(QStringLiteral("abc"))), QStringLiteral("abc"));
    EXPECT_EQ(fontText(QStringLiteral("abc")).at(4), QChar(u'z')); // check value 90
    EXPECT_EQ(barcodeData(fontText(QStringLiteral("0123456789AB"))), QStringLiteral("0123456789AB"));
    // A claim without a tracking number: start, the check of nothing ("!"), stop.
    EXPECT_EQ(fontText(QString()), QStringLiteral("\u0161!\u0153"));
    EXPECT_EQ(barcodeData(fontText(QString())), QString());
    EXPECT_TRUE(code128Modules(QString()).empty());
    // Any other text is the barcode's text as it stands.
    EXPECT_EQ(barcodeData(QStringLiteral("TRK-1")), QStringLiteral("TRK-1"));
}

TEST(ReportBarcode, TextThatCode128SetBCannotCarryIsAnError)
{
    EXPECT_THROW(code128Modules(QStringLiteral("Nuñez")), ReportError);
    EXPECT_THROW(code128Modules(QStringLiteral("a\tb")), ReportError);
}

// The shipped Claim Form 2 proof page, printed: the bars found in the page
// image decode to the tracking number; the option hides them.
TEST(ReportBarcode, PrintedClaimFormCarriesTheTrackingNumber)
{
    TemplateLocator::setRoot({});
    const QString number = QStringLiteral("0123456789AB");
    for (bool show : {true, false}) {
        auto r = Report::open(QStringLiteral("\\Reports\\examples\\ClaimForm2Page.rpt"));
        r->setParameter(QStringLiteral("HOSPITALNAME"), QStringLiteral("SAN ISIDRO GENERAL HOSPITAL"));
        r->setParameter(QStringLiteral("TRACKINGNUMBER"), fontText(number));
        r->findFormula(QStringLiteral("{@Options}"))
            ->setText(QStringLiteral("BooleanVar ShowTrackingNumber:= %1 as boolean").arg(show ? "True" : "False"));
        const Document doc = r->render();
        ASSERT_EQ(doc.pageCount(), 1);
        const Item *bars = nullptr;
        for (const Item &i : doc.pages[0].items)
            if (i.kind == Item::Barcode)
                bars = &i;
        if (!show) {
            EXPECT_EQ(bars, nullptr);
            continue;
        }
        ASSERT_NE(bars, nullptr);
        for (double dpi : {300.0, 240.0}) {
            const QImage page = pageImage(doc, 0, dpi);
            const double s = dpi / 72.0;
            const int y = static_cast<int>(bars->rect.center().y() * s);
            const int x0 = static_cast<int>(bars->rect.left() * s) - 5;
            const int x1 = static_cast<int>(bars->rect.right() * s) + 5;
            std::vector<bool> pixels;
            for (int x = x0; x <= x1; ++x)
                pixels.push_back(qGray(page.pixel(x, y)) < 128);
            // Drop the white on either side.
            while (!pixels.empty() && !pixels.front())
                pixels.erase(pixels.begin());
            while (!pixels.empty() && !pixels.back())
                pixels.pop_back();
            EXPECT_EQ(decode(runs(pixels)), number) << dpi << " dpi";
        }
    }
}

} // namespace
