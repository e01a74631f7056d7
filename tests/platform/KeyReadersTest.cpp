// Every statement of the program and of its report templates reads a
// claim's transmittal number and its diagnoses by their one rule: a
// statement that compares, orders or groups by a transmittal number column
// does it through the number as it is carried (TRIM(COALESCE(col, '')),
// transmittal_rules::carriedNumber), and the diagnoses are ordered by the
// claim record's one reading alone (a template reads them through
// MedicRep_ClaimDiagnoses). A text search of the source tree, so that a
// reader added later without the rule fails here, naming its file and line.
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QStringList>
#include <functional>
#include <gtest/gtest.h>

namespace {

const QString kRoot = QString::fromUtf8(CLAIMSDESK_SOURCE_DIR);

// The program's sources and templates: not the tests, the build folders or
// the schema scripts (which record how the tables came to be).
QStringList sourceFiles()
{
    QStringList out;
    QDirIterator it(kRoot, {QStringLiteral("*.cpp"), QStringLiteral("*.h"), QStringLiteral("*.rpt")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = QDir(kRoot).relativeFilePath(it.next());
        if (path.startsWith(QStringLiteral("tests/")) || path.startsWith(QStringLiteral("build")) ||
            path.contains(QStringLiteral("/schema/")) || path.startsWith(u'.'))
            continue;
        out << path;
    }
    out.sort();
    return out;
}

// "file:line: text" of each line where the pattern matches.
QStringList linesMatching(const QRegularExpression &pattern, const std::function<bool(const QString &)> &inFile)
{
    QStringList out;
    for (const QString &path : sourceFiles()) {
        if (!inFile(path))
            continue;
        QFile file(QDir(kRoot).filePath(path));
        if (!file.open(QIODevice::ReadOnly))
            continue;
        const QStringList lines = QString::fromUtf8(file.readAll()).split(u'\n');
        for (qsizetype i = 0; i < lines.size(); ++i)
            if (pattern.match(lines[i]).hasMatch())
                out << QStringLiteral("%1:%2: %3").arg(path).arg(i + 1).arg(lines[i].trimmed());
    }
    return out;
}

const auto everyFile = [](const QString &) { return true; };

} // namespace

TEST(KeyReaders, ATransmittalNumberIsComparedOrderedAndGroupedAsItIsCarried)
{
    ASSERT_GT(sourceFiles().size(), 500) << "the source tree at " << kRoot.toStdString();
    // The column (its table's alias before it, not a call of a C++ name)
    // after a keyword that compares, orders or groups by it (a COALESCE of
    // its own between them), or after a comparison's sign; inside
    // TRIM(COALESCE(...)) it is neither.
    const QRegularExpression bare(
        QStringLiteral("(\\b(?i:WHERE|AND|OR|ON|BY|WHEN|NOT)\\s+((?i:COALESCE)\\(\\s*)?|(=|<>|!=)\\s*)"
                       "\\b(\\w+\\.)?(TransmittalNum|RefiledNum)\\b(?!\\s*\\()"));
    EXPECT_EQ(linesMatching(bare, everyFile), QStringList());
}

TEST(KeyReaders, AClaimsDiagnosesAreOrderedByTheClaimRecordAlone)
{
    const QRegularExpression ordered(QStringLiteral("ORDER BY[^\"]*DiagID"), QRegularExpression::CaseInsensitiveOption);
    EXPECT_EQ(linesMatching(ordered,
                            [](const QString &path) { return path != u"platform/components/ClaimRecord.cpp"; }),
              QStringList());
    const QRegularExpression table(QStringLiteral("tbMedDiagnosis"), QRegularExpression::CaseInsensitiveOption);
    EXPECT_EQ(linesMatching(table, [](const QString &path) { return path.endsWith(QStringLiteral(".rpt")); }),
              QStringList());
}
