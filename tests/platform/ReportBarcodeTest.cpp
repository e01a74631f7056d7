// Barcodes: the Code 128 bars the engine draws decode back to the text they
// carry, from the modules and from the printed page.
#include "platform/report/Barcode.h"
#include "platform/report/PagePainter.h"
#include "platform/report/Report.h"
#include "platform/report/ReportError.h"
#include "platform/report/TemplateLocator.h"
#include "tests/support/BarcodeReading.h"

#include <gtest/gtest.h>
#include <QImage>
#include <cmath>
#include <cstring>

using namespace cd::report;

namespace {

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
    int sum = 104; // Start B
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
        EXPECT_EQ(cd::test::decodeCode128(cd::test::barWidths(modules)), QString::fromLatin1(text));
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
        for (double dpi : {300.0, 240.0})
            EXPECT_EQ(cd::test::readBarcode(doc, 0, *bars, dpi), number) << dpi << " dpi";
    }
}

} // namespace
