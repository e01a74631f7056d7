// Every statement of the program and every report template compares a
// package ID through its one rule (platform/components/PackageKey.h): blanks
// aside, an ID stored twice naming none, '', '0', '1' and NULL none. A compare
// written out by hand ("x.PackageID <> '1'", "ON k.PackageID = a.PackageID",
// "GROUP BY PackageID") reads '45 ' apart from '45' and '1 ' as a package;
// this test finds one wherever it is written. It reads the texts as written:
// the program's string literals one by one, a template whole.
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QStringList>

#include <gtest/gtest.h>

namespace {

QString sourceDir()
{
    return QString::fromUtf8(CLAIMSDESK_SOURCE_DIR);
}

// A compare of a bare package ID column: after a condition's keyword, on
// the right of a compare, or grouped by.
const QRegularExpression &bareCompare()
{
    static const QRegularExpression re(
        QStringLiteral("\\b(?:WHERE|AND|OR|ON|WHEN|NOT|HAVING)\\s+(?:\\w+\\.)?PackageID(?:Secondary)?\\s*"
                       "(?:=|<>|!=|<|>|\\bIN\\b|\\bLIKE\\b|\\bBETWEEN\\b)"
                       "|(?:=|<>|!=|\\bIN\\s*\\()\\s*(?:\\w+\\.)?PackageID(?:Secondary)?\\b"
                       "|\\bGROUP\\s+BY\\s+(?:[\\w.]+\\s*,\\s*)*(?:\\w+\\.)?PackageID(?:Secondary)?\\b"),
        QRegularExpression::CaseInsensitiveOption);
    return re;
}

// The string literals of a C++ source, each alone.
QStringList literals(const QString &source)
{
    static const QRegularExpression literal(QStringLiteral("\"((?:[^\"\\\\\\n]|\\\\.)*)\""));
    QStringList out;
    for (auto it = literal.globalMatch(source); it.hasNext();)
        out << it.next().captured(1);
    return out;
}

QString read(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

TEST(PackageKeyReaders, TheShapeOfABareCompareIsFound)
{
    for (const char *bare : {"WHERE PackageID = ?", "AND x.PackageID <> '1'", "ON k.PackageID = a.PackageID",
                             "WHERE a.packageid IN ('1', '')", "JOIN t ON t.ID = X.PackageIDSecondary",
                             "GROUP BY x.IDNum, x.PackageID", "OR PackageID LIKE ?"})
        EXPECT_TRUE(bareCompare().match(QString::fromLatin1(bare)).hasMatch()) << bare;
    for (const char *ruled : {"WHERE TRIM(PackageID) = ?", "UPDATE Medicare.tbMedActual SET PackageID = ?, "
                              "PackageIDSecondary = ? WHERE IDNum = ?",
                              "SELECT TRIM(x.PackageID) AS PackageID FROM x", "COALESCE(TRIM(x.PackageID), '') "
                              "NOT IN ('', '1')", "ORDER BY LENGTH(PackageID), PackageID", "NewBornPackageID = ?"})
        EXPECT_FALSE(bareCompare().match(QString::fromLatin1(ruled)).hasMatch()) << ruled;
}

TEST(PackageKeyReaders, NoStatementOrTemplateComparesAPackageIdOutsideItsRule)
{
    const QDir root(sourceDir());
    QStringList found;
    int files = 0;
    for (QDirIterator it(root.path(), {QStringLiteral("*.cpp"), QStringLiteral("*.h"), QStringLiteral("*.rpt")},
                         QDir::Files, QDirIterator::Subdirectories);
         it.hasNext();) {
        const QString path = it.next();
        const QString relative = root.relativeFilePath(path);
        // The rule itself, the tests' own fixtures, build folders.
        if (relative.startsWith(QLatin1String("tests/")) || relative.startsWith(QLatin1String("build")) ||
            relative.startsWith(QLatin1String("platform/components/PackageKey.")))
            continue;
        const QString text = read(path);
        if (!text.contains(QLatin1String("packageid"), Qt::CaseInsensitive))
            continue;
        ++files;
        const QStringList texts = path.endsWith(QLatin1String(".rpt")) ? QStringList{text} : literals(text);
        for (const QString &t : texts)
            for (auto m = bareCompare().globalMatch(t); m.hasNext();)
                found << relative + QStringLiteral(": ") + m.next().captured(0);
    }
    EXPECT_GT(files, 20) << "the tree was read";
    EXPECT_TRUE(found.isEmpty()) << found.join(u'\n').toStdString();
}

} // namespace
