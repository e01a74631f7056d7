#pragma once
// Reading exported reports back in tests: a PDF's text (pdftotext, laid
// out), a workbook's first sheet (python3), a rich-text file's text.
#include <QByteArray>
#include <QJsonArray>
#include <QString>

namespace cd::test {

QString pdfText(const QString &path);
// The first worksheet's rows, each a list of its cells from column A
// (strings, numbers, truth values; null for an empty cell).
QJsonArray spreadsheetRows(const QString &path);
// The text of a rich-text file: paragraphs and line breaks as new lines,
// tabs as tabs.
QString rtfText(const QByteArray &rtf);

} // namespace cd::test
