#include "platform/report/TemplateLocator.h"

#include "platform/report/ReportError.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSettings>

namespace cd::report {

namespace {

QString &overrideRoot()
{
    static QString root;
    return root;
}

// The shipped templates in the source tree. (Not found from this file's own
// name: a build that shares compiled objects across checkouts names it
// relative to the build folder.)
QString sourceTreeRoot()
{
    return QDir(QString::fromUtf8(CLAIMSDESK_SOURCE_DIR)).filePath(QStringLiteral("reports-templates"));
}

// The entry of `dir` whose name equals `part` without regard to case; an
// exact match wins over others.
QString matchEntry(const QDir &dir, const QString &part)
{
    if (QFileInfo::exists(dir.filePath(part)))
        return part;
    const QStringList entries = dir.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    for (const QString &e : entries)
        if (e.compare(part, Qt::CaseInsensitive) == 0)
            return e;
    return {};
}

} // namespace

QString TemplateLocator::root()
{
    if (!overrideRoot().isEmpty())
        return overrideRoot();
    const QString configured = QSettings().value(QLatin1String(TemplateFolderSetting)).toString();
    if (!configured.isEmpty())
        return configured;
    if (QCoreApplication::instance()) {
        const QDir app(QCoreApplication::applicationDirPath());
        const QString installed = app.filePath(QStringLiteral("../share/claimsdesk/reports"));
        if (QFileInfo(installed).isDir())
            return QDir::cleanPath(installed);
    }
    return sourceTreeRoot();
}

void TemplateLocator::setRoot(const QString &folder)
{
    overrideRoot() = folder;
}

QString TemplateLocator::resolve(const QString &name)
{
    if (QDir::isAbsolutePath(name) && QFileInfo(name).isFile())
        return name;
    QString normal = name;
    normal.replace(u'\\', u'/');
    QStringList parts = normal.split(u'/', Qt::SkipEmptyParts);
    // The original's names start at its "Reports" folder, which our folder stands for.
    if (!parts.isEmpty() && parts.front().compare(QLatin1String("reports"), Qt::CaseInsensitive) == 0)
        parts.removeFirst();
    const QString base = root();
    const auto notFound = [&] {
        return ReportError(QStringLiteral("The report template %1 was not found in the template folder %2.")
                               .arg(name, QDir::toNativeSeparators(base)));
    };
    if (parts.isEmpty() || parts.contains(QStringLiteral("..")) || parts.contains(QStringLiteral(".")))
        throw notFound();
    QDir dir(base);
    for (qsizetype i = 0; i < parts.size(); ++i) {
        const QString entry = matchEntry(dir, parts[i]);
        if (entry.isEmpty())
            throw notFound();
        const QString path = dir.filePath(entry);
        if (i + 1 == parts.size()) {
            if (!QFileInfo(path).isFile())
                throw notFound();
            return path;
        }
        if (!QFileInfo(path).isDir())
            throw notFound();
        dir = QDir(path);
    }
    throw notFound();
}

} // namespace cd::report
