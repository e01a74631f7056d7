/*
 * Turns a tracking number into the text that a Code 128 font draws as bars. trackingNumberBarcode
 * frames the number and GetCode128CheckChar supplies the check character, going from character to
 * code to symbol value and back.
 */
#include "printing/Code128.h"

namespace cd::modBarcode {

namespace {

// Windows-1252 codes 128 to 159 (0 where the code page has no character).
constexpr char16_t kHigh[32] = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
                                0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

constexpr int kStartB = 104;
constexpr int kStartBCode = 154;
constexpr int kStopCode = 156;

} // namespace

int GetCode128Char(int value)
{
    if (value < 0)
        return 0;
    if (value == 0)
        return 128;
    if (value <= 94)
        return value + 32;
    return value + 50;
}

int GetCode128Value(int charCode)
{
    // Tested before the ranges, since 128 would otherwise come out as 78.
    if (charCode == 128)
        return 0;
    if (charCode >= 33 && charCode <= 126)
        return charCode - 32;
    if (charCode >= 127)
        return charCode - 50;
    return 0;
}

int windows1252Code(QChar c)
{
    const char16_t u = c.unicode();
    if (u < 128 || (u >= 160 && u <= 255))
        return u;
    // Unassigned entries hold 0 and are skipped, so they match no character.
    for (int i = 0; i < 32; ++i)
        if (kHigh[i] != 0 && kHigh[i] == u)
            return 128 + i;
    return '?';
}

QChar windows1252Char(int code)
{
    if (code >= 128 && code < 160 && kHigh[code - 128] != 0)
        return QChar(kHigh[code - 128]);
    return QChar(static_cast<char16_t>(code & 0xFF));
}

QString GetCode128CheckChar(const QString &text)
{
    // For "12" the sum is 104 + 1 x 17 + 2 x 18 = 157, or 54 modulo 103, which gives character 86,
    // "V". An empty text leaves 104, reduced to 1 at the end, so "!".
    int sum = kStartB;
    for (qsizetype i = 0; i < text.size(); ++i)
        sum = (sum + static_cast<int>((i + 1) % 103) * GetCode128Value(windows1252Code(text.at(i)))) % 103;
    return QString(windows1252Char(GetCode128Char(sum % 103)));
}

QString trackingNumberBarcode(const QString &trackingNumber)
{
    return windows1252Char(kStartBCode) + trackingNumber + GetCode128CheckChar(trackingNumber) +
           windows1252Char(kStopCode);
}

} // namespace cd::modBarcode
