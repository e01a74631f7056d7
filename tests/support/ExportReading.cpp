/*
 * Turns exported reports back into text or rows that a test can compare. The PDF and workbook
 * readers each run an outside program, wait up to a minute and take its standard output; if it
 * cannot finish or ends with an error code, they add a test failure and return an empty result, so
 * the caller still runs on. The rich-text reader walks the bytes in memory once and reports no
 * failures.
 */
#include "tests/support/ExportReading.h"

#include <gtest/gtest.h>
#include <QJsonDocument>
#include <QProcess>
#include <cctype>
#include <vector>

namespace cd::test {

QString pdfText(const QString &path)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
    if (!p.waitForFinished(60000) || p.exitCode() != 0) {
        ADD_FAILURE() << "pdftotext failed: " << p.readAllStandardError().toStdString();
        return {};
    }
    // Ligatures ("ﬁ", "ﬂ") come back as their letters, as a search reads them.
    return QString::fromUtf8(p.readAllStandardOutput()).normalized(QString::NormalizationForm_KC);
}

// The first worksheet's rows, each a list of its cells from column A
// (strings, numbers, truth values; null for an empty cell).
QJsonArray spreadsheetRows(const QString &path)
{
    // Column letters count in base 26 with A as 1: "AB" is 1 * 26 + 2 = 28, kept at index 27. A
    // gap before a row's last cell becomes null, but a row without cells is left out, so an index
    // in the result need not match the sheet's row number.
    static const char *script = R"(
import sys, zipfile, json, re
import xml.etree.ElementTree as ET
m = '{http://schemas.openxmlformats.org/spreadsheetml/2006/main}'
z = zipfile.ZipFile(sys.argv[1])
strings = []
if 'xl/sharedStrings.xml' in z.namelist():
    for si in ET.fromstring(z.read('xl/sharedStrings.xml')).iter(m + 'si'):
        strings.append(''.join(t.text or '' for t in si.iter(m + 't')))
rows = {}
for c in ET.fromstring(z.read('xl/worksheets/sheet1.xml')).iter(m + 'c'):
    ref = re.match(r'([A-Z]+)(\d+)', c.get('r'))
    col = 0
    for ch in ref.group(1):
        col = col * 26 + ord(ch) - 64
    t = c.get('t')
    v = c.find(m + 'v')
    if t == 's':
        val = strings[int(v.text)]
    elif t == 'b':
        val = v.text == '1'
    elif t == 'inlineStr':
        val = ''.join(x.text or '' for x in c.iter(m + 't'))
    else:
        val = float(v.text) if v is not None else None
    rows.setdefault(int(ref.group(2)), {})[col - 1] = val
print(json.dumps([[rows[r].get(c) for c in range(max(rows[r]) + 1)] for r in sorted(rows)]))
)";
    QProcess p;
    p.start(QStringLiteral("python3"), {QStringLiteral("-c"), QString::fromUtf8(script), path});
    if (!p.waitForFinished(60000) || p.exitCode() != 0) {
        ADD_FAILURE() << "reading the workbook failed: " << p.readAllStandardError().toStdString();
        return {};
    }
    // Output that does not parse as a JSON array gives an empty list, with no failure added.
    return QJsonDocument::fromJson(p.readAllStandardOutput()).array();
}

// The text of a rich-text file: control words and the font, colour, info
// and picture groups left out, paragraphs and line breaks as new lines,
// tabs as tabs.
QString rtfText(const QByteArray &rtf)
{
    QString out;
    // One entry for each open group, its top telling whether text is dropped; a nested group
    // starts with its parent's answer. The bottom entry stands for the text outside groups and is
    // never popped, so back() stays valid even after a surplus brace.
    std::vector<bool> skip{false};
    int i = 0;
    const int n = static_cast<int>(rtf.size());
    while (i < n) {
        const char c = rtf[i];
        if (c == '{') {
            bool s = skip.back();
            const QByteArray ahead = rtf.mid(i + 1, 10);
            if (ahead.startsWith("\\fonttbl") || ahead.startsWith("\\colortbl") || ahead.startsWith("\\info") ||
                ahead.startsWith("\\pict") || ahead.startsWith("\\*"))
                s = true;
            skip.push_back(s);
            ++i;
        } else if (c == '}') {
            if (skip.size() > 1)
                skip.pop_back();
            ++i;
        } else if (c == '\\') {
            ++i;
            // An escaped brace is taken here as text, so it never opens or closes a group.
            if (i < n && !std::isalpha(static_cast<unsigned char>(rtf[i]))) {
                if (!skip.back() && (rtf[i] == '\\' || rtf[i] == '{' || rtf[i] == '}'))
                    out += QLatin1Char(rtf[i]);
                ++i;
                continue;
            }
            int j = i;
            while (j < n && std::isalpha(static_cast<unsigned char>(rtf[j])))
                ++j;
            const QByteArray word = rtf.mid(i, j - i);
            int k = j;
            if (k < n && (rtf[k] == '-' || std::isdigit(static_cast<unsigned char>(rtf[k])))) {
                ++k;
                while (k < n && std::isdigit(static_cast<unsigned char>(rtf[k])))
                    ++k;
            }
            const int number = rtf.mid(j, k - j).toInt();
            // One space ends a control word and is not text: "\tab Total" gives a tab and "Total".
            if (k < n && rtf[k] == ' ')
                ++k;
            // Moved on before the skip test, or a control word in a skipped group would be read
            // forever.
            i = k;
            if (skip.back())
                continue;
            if (word == "par" || word == "line" || word == "page")
                out += u'\n';
            else if (word == "tab")
                out += u'\t';
            else if (word == "u") {
                out += QChar(static_cast<char16_t>(static_cast<short>(number)));
                if (i < n && rtf[i] == '?')
                    ++i;
            }
        } else {
            // Raw line ends only wrap the file's source.
            if (!skip.back() && c != '\n' && c != '\r')
                out += QLatin1Char(c);
            ++i;
        }
    }
    return out;
}

} // namespace cd::test
