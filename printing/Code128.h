#pragma once
// The check character of a tracking number printed in the Code 128 barcode
// font of the claim forms (code set B). The font maps a symbol value to a
// Windows-1252 character: 0 to code 128, 1 to 94 to codes 33 to 126, 95 to
// 106 to codes 145 to 156 (Start B is 154, Stop 156); a text's characters
// count by their Windows-1252 codes.
#include <QChar>
#include <QString>

namespace cd::modBarcode {

// The font's character code of a symbol value: 128 for 0, value + 32 for 1
// to 94, value + 50 from 95 on, 0 for a negative value.
int GetCode128Char(int value);
// The symbol value of a character code: 0 for 128, code - 32 for 33 to 126,
// code - 50 from 127 on (but 128), 0 for 32 and below (the space counts 0).
int GetCode128Value(int charCode);
// The check character of a text that starts with Start B: 104 plus each
// character's value times its place (from 1), modulo 103, as the font's
// character.
QString GetCode128CheckChar(const QString &text);

// The Windows-1252 code of a character (a character outside the code page
// counts as "?"), and the character of a code.
int windows1252Code(QChar c);
QChar windows1252Char(int code);

// The text that prints a tracking number as its barcode: Start B, the
// number, its check character and Stop.
QString trackingNumberBarcode(const QString &trackingNumber);

} // namespace cd::modBarcode
