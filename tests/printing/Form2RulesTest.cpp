// The rules of Claim Form 2 printing that need no database: the tracking
// number's check character, the templates by form type and dates, the
// pages of the diagnoses, the printed-pages record, the viewer's caption and
// the doctor blocks' code and date rules.
#include "platform/report/Barcode.h"
#include "printing/ClaimFormViewer.h"
#include "printing/Code128.h"
#include "printing/Form2Doctors.h"
#include "printing/Form2Templates.h"
#include "tests/support/BarcodeReading.h"

#include <gtest/gtest.h>

using namespace cd;
using namespace cd::printing;
using namespace cd::modBarcode;

namespace {

// Calls the printing functions with fixed inputs and compares their results with literal values,
// so each expected value here states a rule that a change to those functions must keep. The
// barcode tests build on each other: first the check character of a text, then the mapping between
// check values and font codes in both directions, then the whole framed text decoded back from its
// bars. The template tests move the admission and server dates around two fixed cut-off days
// through one helper. The tests share no state, so they can run in any order.
TEST(TrackingNumberCheck, TheCheckCharacterOfTheExamples)
{
    // The sum starts at 104 and adds each character's code less 32, times its position counted
    // from 1; the remainder by 103 is the check value. Here that is 104 + 65 + 2 * 66 + 3 * 67.
    EXPECT_EQ(GetCode128CheckChar(QStringLiteral("abc")), QStringLiteral("z")); // 502, 90, code 122
    EXPECT_EQ(GetCode128CheckChar(QString()), QStringLiteral("!"));           // 104, 1, code 33
    // Check value 7 (104 + 6 * 1 = 110 -> 7): the apostrophe, one character.
    EXPECT_EQ(GetCode128CheckChar(QStringLiteral("&")), QStringLiteral("'"));
    // Check value 0 gives code 128 (the euro sign of Windows-1252): 104 + 2 +
    // 2 * 50 = 206.
    EXPECT_EQ(GetCode128CheckChar(QStringLiteral("\"R")), QString(QChar(0x20AC)));
}

TEST(TrackingNumberCheck, ValuesMapToTheFontsCodes)
{
    // The rows fit three ranges: 0 stands apart as 128, values up to 94 add 32 (94 gives 126), and
    // values from 95 add 50 (95 gives 145). A negative value gives code 0.
    struct Case {
        int value, code;
    } cases[] = {{0, 128}, {1, 33}, {7, 39}, {94, 126}, {95, 145}, {100, 150}, {102, 152}, {104, 154}, {106, 156},
                 {-1, 0}};
    for (const Case &c : cases)
        EXPECT_EQ(GetCode128Char(c.value), c.code) << c.value;
    // The way back takes 50 off from code 127 on, except that 128 is 0. So 127 reads as 77,
    // although 77 itself maps to 109. A space and a control character both count 0.
    struct Back {
        int code, value;
    } backs[] = {{128, 0}, {33, 1}, {126, 94}, {145, 95}, {156, 106}, {127, 77}, {32, 0}, {10, 0}};
    for (const Back &b : backs)
        EXPECT_EQ(GetCode128Value(b.code), b.value) << b.code;
    // Every check value 0 to 102 comes out as the font's character of it.
    for (int value = 0; value <= 102; ++value) {
        // A one-character text whose own value makes the sum the wanted value.
        const int own = (value - 104 % 103 + 103) % 103;
        // The text is the single character of code own + 32, so own must lie in 1 to 94, the codes
        // 33 to 126. Wanted values 2 to 95 pass: for 50, own is 49, the sum is 153 and the
        // remainder 50.
        if (own < 1 || own > 94)
            continue;
        const QString check = GetCode128CheckChar(QString(QChar(own + 32)));
        ASSERT_EQ(check.size(), 1);
        // Compared by Windows-1252 code, not by the QChar's number, because the two differ from
        // code 128 up: value 95 gives code 145, which is U+2018 in Unicode.
        EXPECT_EQ(windows1252Code(check.at(0)), GetCode128Char(value)) << value;
    }
    for (int code : {145, 146, 147, 148, 149, 150, 151, 152, 154, 156})
        EXPECT_EQ(windows1252Code(windows1252Char(code)), code) << code;
}

// A character that counts 0 still takes up a position: the b after the space is weighted by 3, not
// 2.
TEST(TrackingNumberCheck, CharactersOutsideTheVisibleRangeCountByTheMapping)
{
    // A space counts 0: "a b" sums 104 + 65 + 0 + 3 * 66 = 367, 58, code 90.
    EXPECT_EQ(GetCode128CheckChar(QStringLiteral("a b")), QStringLiteral("Z"));
    // A character of code 145 counts 95: 104 + 95 = 199, 96, code 146.
    EXPECT_EQ(GetCode128CheckChar(QString(windows1252Char(145))), QString(windows1252Char(146)));
}

TEST(TrackingNumberCheck, TheBarcodeTextDecodesToTheNumber)
{
    for (const QString &number : {QStringLiteral("0123456789AB"), QStringLiteral("TRK-2024-000015"), QString()}) {
        const QString text = trackingNumberBarcode(number);
        // The frame is a start and a stop character: U+0161 is Windows-1252 code 154, value 104,
        // and U+0153 is code 156, value 106. The check character stands just before the stop.
        EXPECT_EQ(text.front(), QChar(0x0161));
        EXPECT_EQ(text.back(), QChar(0x0153));
        EXPECT_EQ(text.mid(text.size() - 2, 1), GetCode128CheckChar(number));
        const QString data = report::barcodeData(text);
        EXPECT_EQ(data, number);
        if (!number.isEmpty()) {
            // The bars are drawn from the bare data, without the frame or check character of the
            // font text, so this checks the drawing apart from the font's mapping.
            EXPECT_EQ(test::decodeCode128(test::barWidths(report::code128Modules(data))), number);
        }
    }
}

// Builds the dates a template is chosen by: the given admission day, the given server day at 9:00,
// and the two cut-offs, which stay the same for every case. Both arguments must be ISO days, since
// any other text gives an invalid date.
FormDates dates(const char *admitted, const char *server)
{
    return FormDates{QDate::fromString(QLatin1String(admitted), Qt::ISODate),
                     QDateTime(QDate::fromString(QLatin1String(server), Qt::ISODate), QTime(9, 0)),
                     QDateTime(QDate(2009, 4, 5), QTime(0, 0)), QDateTime(QDate(2014, 1, 1), QTime(0, 0))};
}

TEST(Form2Templates, TemplatesByFormTypeAndDates)
{
    // FID 04/05/2009, ACR 01/01/2014; the day before, the day itself.
    const FormDates oldClaim = dates("2009-04-04", "2024-03-01");
    const FormDates onFid = dates("2009-04-05", "2024-03-01");
    const FormDates onAcr = dates("2014-01-01", "2024-03-01");
    const FormDates beforeAcr = dates("2013-12-31", "2024-03-01");
    // Admitted after both cut-offs, but with a server day before the first: types 3, 4 and 5 then
    // still take the template of the old claims.
    const FormDates serverOld = dates("2014-02-01", "2009-04-04");
    struct Case {
        int type;
        const FormDates *dates;
        // The comparison is exact, including case: type 4's names end in PrePrinted and type 6's
        // in Preprinted. An empty name means the type has no template, as for 0 and 13.
        const char *expected;
    } cases[] = {
        {1, &onAcr, "\\Reports\\NewClaim.rpt"},
        {2, &oldClaim, "\\Reports\\NewClaimForm2ACR.rpt"},
        {3, &oldClaim, "\\Reports\\NewClaimWithICD.rpt"},
        {3, &onFid, "\\Reports\\NewClaimForm2.rpt"},
        {3, &beforeAcr, "\\Reports\\NewClaimForm2.rpt"},
        {3, &onAcr, "\\Reports\\NewClaimForm2ACR.rpt"},
        {3, &serverOld, "\\Reports\\NewClaimWithICD.rpt"},
        {4, &oldClaim, "\\Reports\\NewClaimWithICD_PrePrinted.rpt"},
        {4, &onFid, "\\Reports\\HOVEK\\NewClaimForm2ACR_PrePrinted.rpt"},
        {4, &onAcr, "\\Reports\\HOVEK\\NewClaimForm2ACR_PrePrinted.rpt"},
        {4, &serverOld, "\\Reports\\NewClaimWithICD_PrePrinted.rpt"},
        {5, &oldClaim, "\\Reports\\NewClaimMaternity.rpt"},
        {5, &onFid, "\\Reports\\NewClaimForm2.rpt"},
        {5, &onAcr, "\\Reports\\NewClaimForm2ACR.rpt"},
        {5, &serverOld, "\\Reports\\NewClaimMaternity.rpt"},
        {6, &onFid, "\\Reports\\NewClaimForm2_Preprinted.rpt"},
        {6, &oldClaim, "\\Reports\\NewClaimMaternity_Preprinted.rpt"},
        {7, &onAcr, "\\Reports\\NewClaimTBDots.rpt"},
        {8, &onAcr, "\\Reports\\NewClaimTBDotsPreprinted.rpt"},
        {9, &oldClaim, "\\Reports\\HOVEK\\NewClaimForm2_Preprinted.rpt"},
        {10, &onAcr, "\\Reports\\NewClaimForm2_2.rpt"},
        {11, &onAcr, "\\Reports\\NewClaimForm2_Preprinted_3.rpt"},
        {12, &onAcr, "\\Reports\\NewClaimForm2_3.rpt"},
        {0, &onAcr, ""},
        {13, &onAcr, ""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(form2Template(c.type, *c.dates), QLatin1String(c.expected)) << c.type;
}

TEST(Form2Templates, TheDialogsTemplatesByItsChoiceAndDates)
{
    // The preprinted choice shares type 4's template before the first cut-off, but from that day
    // on takes type 6's rather than the HOVEK one. The plain choice follows type 3 throughout.
    EXPECT_EQ(form2DialogTemplate(true, dates("2010-01-01", "2024-03-01")), QStringLiteral("\\Reports\\NewClaimForm2_Preprinted.rpt"));
    EXPECT_EQ(form2DialogTemplate(true, dates("2009-04-04", "2024-03-01")), QStringLiteral("\\Reports\\NewClaimWithICD_PrePrinted.rpt"));
    EXPECT_EQ(form2DialogTemplate(true, dates("2010-01-01", "2009-01-01")), QStringLiteral("\\Reports\\NewClaimWithICD_PrePrinted.rpt"));
    EXPECT_EQ(form2DialogTemplate(false, dates("2009-04-04", "2024-03-01")), QStringLiteral("\\Reports\\NewClaimWithICD.rpt"));
    EXPECT_EQ(form2DialogTemplate(false, dates("2010-01-01", "2024-03-01")), QStringLiteral("\\Reports\\NewClaimForm2.rpt"));
    EXPECT_EQ(form2DialogTemplate(false, dates("2014-01-01", "2024-03-01")), QStringLiteral("\\Reports\\NewClaimForm2ACR.rpt"));
    EXPECT_EQ(form2DialogTemplate(false, dates("2014-01-01", "2009-01-01")), QStringLiteral("\\Reports\\NewClaimWithICD.rpt"));
}

TEST(Form2Templates, BlankFormsAndPartsFourAndFive)
{
    // Indexed by form type, so the order matters; the empty names at both ends are the types just
    // outside 1 to 5.
    const char *const names[] = {"", "\\Reports\\BlankForm2.rpt", "\\Reports\\NewClaimWithICDBlank.rpt",
                                 "\\Reports\\BlankForm4.rpt", "\\Reports\\Part4And5.rpt",
                                 "\\Reports\\ClaimNewPart4.rpt", ""};
    for (int type = 0; type <= 6; ++type)
        EXPECT_EQ(blankFormTemplate(type), QLatin1String(names[type])) << type;
    EXPECT_FALSE(blankFormHasSignatory(3));
    EXPECT_TRUE(blankFormHasSignatory(4));
    EXPECT_TRUE(blankFormHasSignatory(5));
}

TEST(Form2Templates, PagesOfTheDiagnosesFourToAPage)
{
    // Four to a page, rounded up, with at least one page even without diagnoses: 99 gives 25. The
    // pairs sit on both sides of the page breaks, as 36 and 37 do.
    const std::pair<int, int> cases[] = {{0, 1}, {4, 1}, {5, 2}, {8, 2}, {9, 3}, {12, 3}, {36, 9}, {37, 10}, {40, 10}, {41, 11}, {99, 25}};
    for (const auto &[diagnoses, pages] : cases)
        EXPECT_EQ(diagnosisPages(diagnoses), pages) << diagnoses;
}

TEST(ClaimFormViewer, TheRecordIsReadAsPageNumbers)
{
    EXPECT_EQ(printedPages(QStringLiteral("10")), (QVector<int>{10}));
    // The record has no separators: a 1 followed by 0 is page 10, and other digits are pages of
    // their own. So 12 is pages 1 and 2, and 1012 is pages 10, 1 and 2.
    EXPECT_EQ(printedPages(QStringLiteral("12")), (QVector<int>{1, 2}));
    EXPECT_EQ(printedPages(QStringLiteral("110")), (QVector<int>{1, 10}));
    EXPECT_EQ(printedPages(QStringLiteral("1012")), (QVector<int>{10, 1, 2}));
    EXPECT_EQ(printedPages(QString()), QVector<int>{});
}

TEST(ClaimFormViewer, CaptionsByFormType)
{
    EXPECT_EQ(claimFormCaption(1), QStringLiteral("PHIC Form 2 ( Old )"));
    EXPECT_EQ(claimFormCaption(2), QStringLiteral("Blank PHIC Form 2 ( Old )"));
    EXPECT_EQ(claimFormCaption(3), QStringLiteral("PHIC Form 2 ( New )"));
    EXPECT_EQ(claimFormCaption(4), QStringLiteral("Blank PHIC Form 2 ( New )"));
    // Types outside 1 to 4 fall back to the general caption.
    EXPECT_EQ(claimFormCaption(0), QStringLiteral("Form II Printing"));
    EXPECT_EQ(claimFormCaption(9), QStringLiteral("Form II Printing"));
}

TEST(Form2Doctors, PrintableCodesAndDates)
{
    EXPECT_TRUE(isPrintableCode(QStringLiteral("D0001")));
    // The refused codes match exactly, without trimming or folding case, so a lower-case m or a
    // leading space makes the code printable.
    EXPECT_TRUE(isPrintableCode(QStringLiteral("36m")));
    EXPECT_TRUE(isPrintableCode(QStringLiteral(" 36M")));
    for (const char *code : {"", "36M", "37M"})
        EXPECT_FALSE(isPrintableCode(QLatin1String(code))) << code;
    // Days up to and including 1 January 1900 count as no date, like a null one; the next day is
    // the first that prints. The time of day is dropped.
    EXPECT_EQ(formDate(QDateTime(QDate(1900, 1, 1), QTime(0, 0))), QStringLiteral("n/a"));
    EXPECT_EQ(formDate(QDateTime(QDate(1899, 12, 30), QTime(0, 0))), QStringLiteral("n/a"));
    EXPECT_EQ(formDate(QDateTime()), QStringLiteral("n/a"));
    EXPECT_EQ(formDate(QDateTime(QDate(1900, 1, 2), QTime(0, 0))), QStringLiteral("01/02/1900"));
    EXPECT_EQ(formDate(QDateTime(QDate(2024, 3, 7), QTime(14, 5))), QStringLiteral("03/07/2024"));
}

} // namespace
