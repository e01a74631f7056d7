#pragma once
// The scrambling of access codes. The hospital's accounts table keeps every
// account's access code in this scrambled form, shared with the hospital's
// other systems, so the routine must stay byte for byte as it is: a keyed
// scramble with chaining, written as hexadecimal text. Codes are compared
// scrambled, never in clear.
//
// Scrambled text of an n-character code: 2 + 2n characters, the seed in two
// hexadecimal digits, then each character's scrambled value right-aligned in
// two (a blank before a single digit).
#include <QString>

class QSettings;

namespace cd::modEncryption {

// The key and the seed every caller uses. They are settings (group
// "Accounts") whose defaults are the values the stored codes were made with;
// a site changes them only together with every stored code.
struct ScrambleSettings {
    static constexpr auto DefaultKey = "QUIVERLANTMOP";
    static constexpr int DefaultSeed = 0x5A;

    QString key = QString::fromLatin1(DefaultKey);
    int seed = DefaultSeed; // 16 to 255, so that it always takes two digits

    // An empty key or a seed outside 16..255 in the store keeps the default.
    static ScrambleSettings load(QSettings &store);
};

const ScrambleSettings &scrambleSettings();
void setScrambleSettings(const ScrambleSettings &settings);

// A character's code in the workstations' single-byte code page
// (windows-1252), 0 to 255; a character the code page lacks counts as '?'.
int codePageCode(QChar c);
// The character of such a code.
QChar codePageChar(int code);

// Mode "E" scrambles text, "D" restores it (kept for the routine's own tests:
// nothing shows a restored code). Any other mode, or an empty key, gives an
// empty text. Characters are taken by their code in the single-byte code page
// above. The seed is the settings' one.
QString EncryptDecrypt(const QString &mode, const QString &key, const QString &text);
QString EncryptDecrypt(const QString &mode, const QString &key, const QString &text, int seed);

// A typed access code as the accounts table stores it: mode "E" with the
// settings' key and seed.
QString scrambleAccessCode(const QString &accessCode);

} // namespace cd::modEncryption
