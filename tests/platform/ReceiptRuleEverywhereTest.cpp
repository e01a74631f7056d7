// Every statement of the program and every report template reads a
// receipt number through its one rule (platform/components/ReceiptNumber):
// no SQL text of the program compares, groups or sorts a receipt column
// (ORNumber, OrNumber) as stored, and no template's query names one but
// through {receipt ...}. A reader added later in another form fails here.
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>

#include <gtest/gtest.h>

namespace {

QString sourceDir()
{
    return QString::fromUtf8(CLAIMSDESK_SOURCE_DIR);
}

QString readText(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// The string literals of C++ source, those side by side (blanks and line
// breaks alone between them) joined as the compiler joins them; comments
// and character literals skipped.
QStringList literals(const QString &code)
{
    QStringList out;
    QString current;
    bool open = false; // a run of literals not yet ended
    qsizetype i = 0;
    const auto end = [&] {
        if (open)
            out << current;
        current.clear();
        open = false;
    };
    while (i < code.size()) {
        const QChar c = code[i];
        if (c == u'/' && i + 1 < code.size() && code[i + 1] == u'/') {
            i = code.indexOf(u'\n', i);
            if (i < 0)
                break;
            continue;
        }
        if (c == u'/' && i + 1 < code.size() && code[i + 1] == u'*') {
            const qsizetype close = code.indexOf(QStringLiteral("*/"), i + 2);
            i = close < 0 ? code.size() : close + 2;
            continue;
        }
        if (c == u'\'') {
            end();
            ++i;
            while (i < code.size() && code[i] != u'\'')
                i += code[i] == u'\\' ? 2 : 1;
            ++i;
            continue;
        }
        if (c == u'"') {
            ++i;
            while (i < code.size() && code[i] != u'"') {
                if (code[i] == u'\\' && i + 1 < code.size()) {
                    current += code[i + 1];
                    i += 2;
                    continue;
                }
                current += code[i++];
            }
            ++i;
            open = true;
            continue;
        }
        if (!c.isSpace())
            end();
        ++i;
    }
    end();
    return out;
}

const QString kColumn = QStringLiteral("(?:\\w+\\.)?ORNumber\\b");

// What a statement's text does with a receipt column as stored: compares
// it (after WHERE, AND, OR, ON, WHEN, NOT, HAVING, through COALESCE, TRIM,
// UPPER or LOWER too), or groups or sorts by it.
QStringList storedReadings(const QString &sql)
{
    static const QRegularExpression compared(
        QStringLiteral("\\b(?:WHERE|AND|OR|ON|WHEN|NOT|HAVING)\\s+[\\s(]*(?:(?:COALESCE|TRIM|UPPER|LOWER)\\s*\\(\\s*)*") +
            kColumn,
        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression ordered(QStringLiteral("\\b(?:GROUP|ORDER)\\s+BY\\b[^;]*?\\b") + kColumn,
                                            QRegularExpression::CaseInsensitiveOption);
    QStringList found;
    for (const QRegularExpression *re : {&compared, &ordered})
        for (auto it = re->globalMatch(sql); it.hasNext();)
            found << it.next().captured(0).simplified();
    return found;
}

// A template's queries, one text each (a line's query, or its block).
QStringList templateQueries(const QString &text)
{
    static const QRegularExpression block(QStringLiteral("^\\s*query\\s+\"\"\"\\s*\\n(.*?)\\n\\s*\"\"\"\\s*$"),
                                          QRegularExpression::MultilineOption | QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression line(QStringLiteral("^\\s*query\\s+(?!\"\"\")(.+)$"), QRegularExpression::MultilineOption);
    QStringList out;
    for (const QRegularExpression *re : {&block, &line})
        for (auto it = re->globalMatch(text); it.hasNext();)
            out << it.next().captured(1);
    return out;
}

// A receipt column a template's query names outside its rule: anything but
// {receipt ...} and a column named "AS ORNumber".
QStringList outsideTheRule(const QString &query)
{
    static const QRegularExpression byRule(QStringLiteral("\\{\\s*receipt\\s[^}]*\\}|\\bAS\\s+ORNumber\\b"),
                                           QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression column(kColumn, QRegularExpression::CaseInsensitiveOption);
    QString rest = query;
    rest.replace(byRule, QStringLiteral(" "));
    QStringList found;
    for (auto it = column.globalMatch(rest); it.hasNext();) {
        const auto m = it.next();
        found << rest.mid(std::max<qsizetype>(0, m.capturedStart() - 30), m.capturedLength() + 40).simplified();
    }
    return found;
}

// The checks themselves tell the forms apart.
TEST(ReceiptRuleEverywhere, TheChecksFindTheReadingsOutsideTheRule)
{
    for (const char *stored :
         {"SELECT IdNum FROM Medicare.tbMedPayment WHERE ORNumber = ?", "... WHERE IdNum = ? AND y.ORNumber IN (?, ?)",
          "DELETE FROM Medicare.tbMedDoctors WHERE IDNum = ? AND COALESCE(OrNumber, '') = ''",
          "... OR TRIM(d.OrNumber) <> ''", "SELECT OrNumber, SUM(Payment) FROM x GROUP BY OrNumber",
          "SELECT y.IdNum FROM y ORDER BY y.DatePaid, COALESCE(y.ORNumber, '')"})
        EXPECT_FALSE(storedReadings(QString::fromLatin1(stored)).isEmpty()) << stored;
    for (const char *written : {"UPDATE Medicare.tbMedPayment SET ORNumber = ? WHERE DatePaid >= ?",
                                "Amount = ?, DatePaid = ?, ORNumber = ?", "INSERT INTO t (IdNum, ORNumber) VALUES (?, ?)",
                                "SELECT ORNumber, DatePaid FROM Medicare.tbMedPayment WHERE IdNum = ? ORDER BY PaymentOrder"})
        EXPECT_TRUE(storedReadings(QString::fromLatin1(written)).isEmpty()) << written;
    EXPECT_EQ(literals(QStringLiteral("q(\"SELECT a \" // b\n  \"FROM t WHERE \" \"ORNumber = ?\", 'x', \"y\");")),
              (QStringList{"SELECT a FROM t WHERE ORNumber = ?", "y"}));

    EXPECT_EQ(templateQueries(QStringLiteral("data main\n  query SELECT 1\n  query \"\"\"\n    SELECT y.ORNumber\n"
                                             "    FROM t y\n  \"\"\"\nend\n")),
              (QStringList{"    SELECT y.ORNumber\n    FROM t y", "SELECT 1"}));
    EXPECT_EQ(outsideTheRule(QStringLiteral("SELECT {receipt y.ORNumber} AS ORNumber FROM t y WHERE {receipt y.ORNumber = ?}")),
              QStringList());
    EXPECT_EQ(outsideTheRule(QStringLiteral("SELECT y.IdNum FROM t y WHERE y.ORNumber = ?")).size(), 1);
    EXPECT_EQ(outsideTheRule(QStringLiteral("SELECT d.OrNumber FROM t d")).size(), 1);
}

TEST(ReceiptRuleEverywhere, NoStatementOfTheProgramReadsAReceiptAsStored)
{
    const QDir root(sourceDir());
    QStringList faults;
    int files = 0;
    QDirIterator it(root.path(), {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QString relative = root.relativeFilePath(path);
        // The program's code; the tests write their own rows as they please.
        if (relative.startsWith(QStringLiteral("tests/")) || relative.startsWith(QStringLiteral("build")))
            continue;
        ++files;
        for (const QString &sql : literals(readText(path)))
            for (const QString &reading : storedReadings(sql))
                faults << relative + QStringLiteral(": ") + reading;
    }
    EXPECT_GT(files, 100) << "the program's sources are read from " << root.path().toStdString();
    EXPECT_EQ(faults, QStringList()) << "read a receipt through receipt::condition, cashierFormOf or noneIn";
}

TEST(ReceiptRuleEverywhere, NoTemplateReadsAReceiptAsStored)
{
    const QDir root(QDir(sourceDir()).filePath(QStringLiteral("reports-templates")));
    QStringList faults;
    QSet<QString> seen; // a template linked into several folders is read once
    QDirIterator it(root.path(), {QStringLiteral("*.rpt")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        if (!QFileInfo(path).exists() || seen.contains(QFileInfo(path).canonicalFilePath()))
            continue;
        seen.insert(QFileInfo(path).canonicalFilePath());
        for (const QString &query : templateQueries(readText(path)))
            for (const QString &reading : outsideTheRule(query))
                faults << root.relativeFilePath(path) + QStringLiteral(": ") + reading;
    }
    EXPECT_GT(seen.size(), 100) << "the templates are read from " << root.path().toStdString();
    EXPECT_EQ(faults, QStringList()) << "write {receipt <column>} or {receipt <column> = ?}";
}

} // namespace
