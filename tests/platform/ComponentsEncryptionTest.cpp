#include "platform/components/Encryption.h"

#include <QSettings>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace cd::modEncryption;

namespace {

const QString kKey = QStringLiteral("QUIVERLANTMOP");
const QString E = QStringLiteral("E");
const QString D = QStringLiteral("D");

// Outputs worked out by hand from the routine's definition with the
// default key and seed (0x5A): they are the stored form of these codes.
TEST(Scrambling, ExactOutputsWithTheDefaultKeyAndSeed)
{
    struct Case {
        const char *code;
        const char *scrambled;
    } cases[] = {
        {"", "5A"},
        {"A", "5ACA"},
        {"secret", "5A9C57F330D017"},
        {"a b", "5AEA5E89"},
        {"O'Brien", "5AF875FE27D5699B"},
        // longer than the key; two values below 16 shown as a blank and a digit
        {"PASSWORD1234567890", "5AFB68F2102223393C23 179E2482F3322 D78"},
    };
    for (const auto &c : cases) {
        const QString code = QString::fromLatin1(c.code);
        EXPECT_EQ(EncryptDecrypt(E, kKey, code), QString::fromLatin1(c.scrambled)) << c.code;
        EXPECT_EQ(scrambleAccessCode(code), QString::fromLatin1(c.scrambled)) << "default settings: " << c.code;
        EXPECT_EQ(EncryptDecrypt(D, kKey, QString::fromLatin1(c.scrambled)), code) << c.code;
    }
}

TEST(Scrambling, ShortKeyRestartsAtItsFirstCharacterAndSeedHeadsTheText)
{
    EXPECT_EQ(EncryptDecrypt(E, QStringLiteral("K"), QStringLiteral("AAAA"), 16), QStringLiteral("101A101A10"));
    // every call starts at the key's first character again
    EXPECT_EQ(EncryptDecrypt(E, QStringLiteral("K"), QStringLiteral("AAAA"), 16), QStringLiteral("101A101A10"));
    EXPECT_EQ(EncryptDecrypt(E, kKey, QString(), 255), QStringLiteral("FF"));
}

TEST(Scrambling, LengthPrefixSharingAndRoundTripForEveryCode)
{
    QString all;
    for (int c = 1; c <= 254; ++c)
        all += codePageChar(c);
    for (int seed : {16, 0x5A, 200, 255}) {
        const QString s = EncryptDecrypt(E, kKey, all, seed);
        ASSERT_EQ(s.size(), 2 + 2 * all.size());
        for (QChar ch : s)
            EXPECT_TRUE(QStringLiteral("0123456789ABCDEF ").contains(ch)) << seed;
        EXPECT_EQ(EncryptDecrypt(D, kKey, s), all) << "seed " << seed;
        // a code of each length up to twice the key's
        for (int n = 0; n <= 26; ++n)
            EXPECT_EQ(EncryptDecrypt(D, kKey, EncryptDecrypt(E, kKey, all.mid(40, n), seed)), all.mid(40, n));
    }
    const QString a = EncryptDecrypt(E, kKey, QStringLiteral("abcdXY"));
    const QString b = EncryptDecrypt(E, kKey, QStringLiteral("abcdZZ"));
    EXPECT_EQ(a.left(2 + 2 * 4), b.left(2 + 2 * 4));
    EXPECT_NE(a.mid(10, 2), b.mid(10, 2));
}

TEST(Scrambling, CodesZeroAnd255CollideAndRestoreAlike)
{
    const QString zero = EncryptDecrypt(E, kKey, QString(QChar(char16_t(0))));
    const QString high = EncryptDecrypt(E, kKey, QString(QChar(char16_t(255))));
    EXPECT_EQ(zero, high);
    EXPECT_EQ(EncryptDecrypt(D, kKey, zero), QString(QChar(char16_t(255))));
    // with a chaining value of 255 both restore as 0
    const QString atSeed255 = EncryptDecrypt(E, kKey, QString(QChar(char16_t(0))), 255);
    EXPECT_EQ(EncryptDecrypt(D, kKey, atSeed255), QString(QChar(char16_t(0))));
}

TEST(Scrambling, CharactersAreTakenByTheirWorkstationCodePageCode)
{
    struct Case {
        char16_t character;
        int code;
        const char *scrambled; // of the one-character code, default key and seed
    } cases[] = {
        {u'A', 0x41, "5ACA"},
        {0x00D1, 0xD1, "5A7D"},  // N with tilde: the same in both code pages
        {0x20AC, 0x80, "5A8B"},  // the euro sign
        {0x2019, 0x92, "5ABD"},  // a typographic apostrophe
        {0x0178, 0x9F, "5AA8"},  // Y with diaeresis
        {0x0081, 0x81, "5A8A"},  // a byte the code page leaves undefined
        {0x2192, '?', "5AC8"},   // an arrow, which the code page lacks
    };
    for (const auto &c : cases) {
        const QString text(QChar(c.character));
        EXPECT_EQ(codePageCode(QChar(c.character)), c.code) << int(c.character);
        EXPECT_EQ(EncryptDecrypt(E, kKey, text), QString::fromLatin1(c.scrambled)) << int(c.character);
        if (c.code != '?') {
            EXPECT_EQ(codePageChar(c.code), QChar(c.character));
            EXPECT_EQ(EncryptDecrypt(D, kKey, QString::fromLatin1(c.scrambled)), text) << int(c.character);
        }
    }
    for (int code = 0; code <= 255; ++code)
        EXPECT_EQ(codePageCode(codePageChar(code)), code) << code;
}

TEST(Scrambling, ModesAndMalformedTexts)
{
    EXPECT_EQ(EncryptDecrypt(QStringLiteral("e"), kKey, QStringLiteral("abc")), QString());
    EXPECT_EQ(EncryptDecrypt(QStringLiteral("X"), kKey, QStringLiteral("abc")), QString());
    EXPECT_EQ(EncryptDecrypt(E, QString(), QStringLiteral("abc")), QString()) << "no key, no text";
    EXPECT_EQ(EncryptDecrypt(D, kKey, QStringLiteral("5A")), QString());
    EXPECT_EQ(EncryptDecrypt(D, kKey, QStringLiteral("5")), QString());
    // lower-case digits read as hexadecimal; a blank before a digit is stripped
    EXPECT_EQ(EncryptDecrypt(D, kKey, QStringLiteral("5aca")), QStringLiteral("A"));
    // an odd length reads its last character as a one-digit group
    EXPECT_EQ(EncryptDecrypt(D, kKey, QStringLiteral("5ACAF")).size(), 2);
    // a group that is no number reads as its leading digits, or 0; it never fails
    EXPECT_EQ(EncryptDecrypt(D, kKey, QStringLiteral("5AZZ1G")).size(), 2);
}

TEST(Scrambling, KeyAndSeedAreSettingsWithTheOriginalDefaults)
{
    QTemporaryDir dir;
    QSettings store(dir.filePath(QStringLiteral("s.ini")), QSettings::IniFormat);
    ScrambleSettings none = ScrambleSettings::load(store);
    EXPECT_EQ(none.key, kKey);
    EXPECT_EQ(none.seed, 0x5A);

    store.setValue(QStringLiteral("Accounts/ScrambleKey"), QStringLiteral("OTHERKEY"));
    store.setValue(QStringLiteral("Accounts/ScrambleSeed"), 300); // out of range: the default stays
    ScrambleSettings set = ScrambleSettings::load(store);
    EXPECT_EQ(set.key, QStringLiteral("OTHERKEY"));
    EXPECT_EQ(set.seed, 0x5A);
    store.setValue(QStringLiteral("Accounts/ScrambleSeed"), 17);
    set = ScrambleSettings::load(store);
    EXPECT_EQ(set.seed, 17);

    const ScrambleSettings before = scrambleSettings();
    setScrambleSettings(set);
    EXPECT_EQ(scrambleAccessCode(QStringLiteral("A")), EncryptDecrypt(E, QStringLiteral("OTHERKEY"), QStringLiteral("A"), 17));
    EXPECT_TRUE(scrambleAccessCode(QStringLiteral("A")).startsWith(QStringLiteral("11")));
    setScrambleSettings(before);
}

} // namespace
