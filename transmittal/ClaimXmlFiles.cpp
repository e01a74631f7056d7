/*
 * Numbers, names and writes the claim XML files, and reads the lists of transmittals and their
 * claims. For a transmittal the path runs through the folder, the hospital code, the claims, the
 * comparison with the listed claims, the number and last the file, so these refusals come before
 * the counter moves. The counter advances in a transaction of its own, and the file is written
 * after that commit, so a failed writing does not give the number back. The xml functions produce
 * the content; the code here hands them an open file and the rows.
 */
#include "transmittal/ClaimXmlFiles.h"

#include "common/RecordMark.h"
#include "platform/components/PackageKey.h"
#include "platform/db/DbError.h"
#include "platform/fmt/Format.h"
#include "procedures/TransmittalRules.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QSet>
#include <QSettings>
#include <QStandardPaths>
#include <functional>

namespace cd::transmittal {

namespace {

// The counter runs through 0 to 9999. Both the number in the file name and the counter's next
// value are reduced by this.
constexpr qint64 kNumbers = 10000; // four digits

// The transmittal number a claim carries, however stored: the files' lists
// and the file read it as the batch window does.
QString carriedNumber()
{
    // The column is qualified with A, so a query that uses this text must give
    // Medicare.tbMedPatient the alias A.
    return transmittal_rules::carriedNumber(QStringLiteral("A.TransmittalNum"));
}

bool lettersAndDigits(const QString &text)
{
    if (text.isEmpty())
        return false;
    // isLetterOrNumber also accepts letters outside ASCII, so the limit of 127 is what keeps
    // accented letters out of the file name. Blanks, dots and slashes fail the second test.
    for (const QChar c : text)
        if (c.unicode() > 127 || !c.isLetterOrNumber())
            return false;
    return true;
}

// The folder, made when missing.
QDir claimXmlFolder(const ClaimXmlSettings &settings)
{
    const QString folder = settings.folder.trimmed();
    // Checked before QDir sees the path, because QDir takes an empty path as the working
    // directory.
    if (folder.isEmpty())
        throw ClaimXmlError(QStringLiteral("No folder for the claim XML files is set."));
    if (!QDir().mkpath(folder) || !QFileInfo(folder).isDir())
        throw ClaimXmlError(
            QStringLiteral("The folder for the claim XML files, %1, cannot be made.").arg(QDir::toNativeSeparators(folder)));
    return QDir(folder);
}

// Writes the file whole through a temporary file of its folder, readable by
// its owner only.
void writeWhole(const QString &path, const std::function<void(QIODevice &)> &body)
{
    // QSaveFile puts the content in a temporary file and renames it in commit(). When it is
    // destroyed without a commit it drops the temporary file, so an early throw leaves the target
    // as it was.
    QSaveFile file(path);
    const auto failed = [&path](const QString &why) {
        return ClaimXmlError(
            QStringLiteral("The claim XML file %1 was not written: %2").arg(QDir::toNativeSeparators(path), why));
    };
    if (!file.open(QIODevice::WriteOnly))
        throw failed(file.errorString());
    // Set before the body writes, so no content lies in the file under wider permissions.
    if (!file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner))
        throw failed(file.errorString());
    // Both error types leave here as ClaimXmlError with the file's path in front of the message.
    // An exception of another type passes through unchanged, and the destructor of the QSaveFile
    // discards the content.
    try {
        body(file);
    } catch (const ClaimXmlError &e) {
        file.cancelWriting();
        throw failed(e.message());
    } catch (const db::DbError &e) {
        file.cancelWriting();
        throw failed(e.message());
    }
    // QSaveFile remembers a failed write and reports it here, so a full disk during the body still
    // ends in an error.
    if (!file.commit())
        throw failed(file.errorString());
}

// Refuses a transmittal whose claims are others than the window listed,
// naming each claim taken out of it or added to it since.
void ensureClaimsAsListed(const QString &number, const db::Recordset &claims, const std::vector<QString> &listed)
{
    // Sets make the comparison blind to order and to a claim listed twice. With 101 and 102 listed
    // and 102 and 103 found now, the message says that 101 was taken out and 103 was added.
    QSet<QString> now, shown;
    for (db::Recordset walk = claims; !walk.eof(); walk.moveNext())
        now.insert(walk.text(QStringLiteral("PxID")).trimmed());
    for (const QString &id : listed)
        if (!id.trimmed().isEmpty())
            shown.insert(id.trimmed());
    if (now == shown)
        return;
    // A QSet has no fixed order, so the lists are sorted to name the claims in the same order each
    // time.
    QStringList out = QStringList(shown.begin(), shown.end()), in = QStringList(now.begin(), now.end());
    out.sort();
    in.sort();
    QStringList changes;
    for (const QString &id : out)
        if (!now.contains(id))
            changes << QStringLiteral("claim %1 was taken out of it").arg(id);
    for (const QString &id : in)
        if (!shown.contains(id))
            changes << QStringLiteral("claim %1 was added to it").arg(id);
    throw RecordChanged(QStringLiteral("Transmittal %1 was changed at another workstation after the list showed it: "
                                       "%2. No claim XML file was written. Choose the transmittal again to see it "
                                       "as it is now.")
                            .arg(number, changes.join(QStringLiteral("; "))));
}

} // namespace

QString ClaimXmlSettings::defaultFolder()
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation)).filePath(QStringLiteral("Claim XML"));
}

ClaimXmlSettings ClaimXmlSettings::load(QSettings &store)
{
    ClaimXmlSettings s;
    const QString folder = store.value(QStringLiteral("ClaimXml/Folder")).toString().trimmed();
    // A stored value of blanks alone counts as not set, and the default from the member's
    // initializer stays.
    if (!folder.isEmpty())
        s.folder = folder;
    return s;
}

ClaimXmlSettings ClaimXmlSettings::load()
{
    QSettings store;
    return load(store);
}

QString claimXmlNumber(const QString &hospitalCode, const QDate &serverDay, std::optional<qint64> xmlNum)
{
    // Comes before the test for a missing value, so a bad code is refused even where the number
    // would be "1".
    if (!lettersAndDigits(hospitalCode))
        throw ClaimXmlError(
            QStringLiteral("The hospital code of the claim XML files must be letters and digits: \"%1\".").arg(hospitalCode));
    if (!xmlNum)
        return QStringLiteral("1");
    // The remainder of a negative value is negative in C++, so kNumbers is added and the remainder
    // taken again. A counter of 7 gives "0007", 12345 gives "2345" and -1 gives "9999".
    const qint64 four = ((*xmlNum % kNumbers) + kNumbers) % kNumbers;
    return hospitalCode + serverDay.toString(QStringLiteral("yyyyMMdd")) + QStringLiteral("%1").arg(four, 4, 10, QLatin1Char('0'));
}

QString settingsHospitalCode(db::Database &db)
{
    return db::Recordset::toText(
               db.scalar(QStringLiteral("SELECT HospitalCode FROM Medicare.tbMedHospital") + db.sql().limit(1)))
        .trimmed();
}

QString drawClaimXmlNumber(db::Database &db, const QString &hospitalCode)
{
    claimXmlNumber(hospitalCode, {}, std::nullopt); // the code is checked before anything is drawn
    db::Transaction t(db);
    // The rows stay locked until the commit, so a second workstation waits here and then reads the
    // advanced value instead of drawing the same number.
    const db::Recordset rs = db.lockRows(QStringLiteral("SELECT XMLNum FROM Medicare.tbMedIndexNumber"));
    std::optional<qint64> drawn;
    if (!rs.isEmpty()) {
        // A NULL leaves drawn empty, which makes this file's number "1"; the counter is still
        // started below.
        if (!rs.isNull(QStringLiteral("XMLNum")))
            drawn = rs.integer(QStringLiteral("XMLNum"));
        // The value read belongs to this file and the one stored is for the next. 12 stores 13,
        // 9999 stores 0, 12345 stores 2346 and NULL stores 1.
        const qint64 next = drawn ? (((*drawn % kNumbers) + kNumbers) % kNumbers + 1) % kNumbers : 1;
        db.execute(QStringLiteral("UPDATE Medicare.tbMedIndexNumber SET XMLNum = ?"), {next});
    }
    // The day comes from the database server, so workstations with different clocks name their
    // files alike.
    const QDate today = db.serverNow().date();
    t.commit();
    return claimXmlNumber(hospitalCode, today, drawn);
}

WrittenFile createClaimXmlFile(db::Database &db, const ClaimXmlSettings &settings, const QString &transmittalNum,
                               const std::optional<std::vector<QString>> &listed)
{
    // Comes first, so a folder that cannot be made costs no number.
    const QDir folder = claimXmlFolder(settings);
    WrittenFile out;
    const QString code = settingsHospitalCode(db);
    if (code.isEmpty())
        throw ClaimXmlError(QStringLiteral("The hospital's settings have no hospital code; the claim XML file was not "
                                           "written."));
    const xml::RowSource rows = xml::procedureRows(db);
    const QString number = transmittalNum.trimmed();
    const db::Recordset claims = xml::transmittalClaims(rows, number);
    // Precedes the test for no claims, so a transmittal emptied since it was listed is reported as
    // changed, with its claims named, and not as having none.
    if (listed)
        ensureClaimsAsListed(number, claims, *listed);
    if (claims.isEmpty())
        throw ClaimXmlError(number.isEmpty()
                                ? QStringLiteral("No transmittal is chosen; no claim XML file was written.")
                                : QStringLiteral("Transmittal %1 has no claims; no claim XML file was written.")
                                      .arg(number));
    out.number = drawClaimXmlNumber(db, code);
    out.path = folder.filePath(QStringLiteral("XML%1.xml").arg(out.number));
    // The number was committed by now, so with a counter row a refusal here leaves it spent and
    // the next run draws a new one.
    if (QFileInfo::exists(out.path))
        throw ClaimXmlError(QStringLiteral("The claim XML file %1 exists already and was not replaced; generate again "
                                           "for a new number.")
                                .arg(QDir::toNativeSeparators(out.path)));
    // The lambda holds references to locals; writeWhole calls it before it returns, so they are
    // still alive.
    writeWhole(out.path, [&](QIODevice &file) { xml::writeTransmittalClaims(rows, file, claims, out.number); });
    return out;
}

WrittenFile writePatientXmlFile(db::Database &db, const ClaimXmlSettings &settings, const QString &idNum)
{
    const QDir folder = claimXmlFolder(settings);
    WrittenFile out;
    // The name is fixed and no number is drawn, so each writing replaces the last one when it
    // commits.
    out.path = folder.filePath(QStringLiteral("TransmitalXML.xml"));
    writeWhole(out.path, [&](QIODevice &file) { xml::writePatientDocument(xml::procedureRows(db), file, idNum); });
    return out;
}

db::Recordset xmlBatchList(db::Database &db, int medicType, const QString &transDate)
{
    const auto date = fmt::readDate(transDate.trimmed());
    if (!date)
        return db::Recordset({QStringLiteral("Blank"), QStringLiteral("TransNum")}, {});
    const QDate day = date->date();
    // The order must match the three question marks: first moment, last moment, membership type.
    // The stored type is 1-based text, so position 0 asks for "1".
    const db::Params params{QDateTime(day, QTime(0, 0)), fmt::rangeEndTime(day), QString::number(medicType + 1)};
    // A claim without a package has a NULL CaseType, which does not pass the comparison with '0',
    // so the left joins bring in no such claim. DISTINCT is needed because a claim can join
    // several rows of tbMedActual.
    return db.query(QStringLiteral("SELECT DISTINCT '' AS Blank, %1 AS TransNum "
                                   "FROM Medicare.tbMedPatient A "
                                   "LEFT JOIN Medicare.tbMedActual B ON A.IDNum = B.IDNum "
                                   "LEFT JOIN %2 "
                                   "WHERE A.TransDate >= ? AND A.TransDate <= ? AND A.MemberType = ? "
                                   "AND %1 <> '' AND C.CaseType <> '0' "
                                   "ORDER BY TransNum")
                        .arg(carriedNumber(), packages::packageNamedBy(QStringLiteral("C"), QStringLiteral("B.PackageID"))),
                    params);
}

db::Recordset xmlPatientList(db::Database &db, const QString &transmittalNum)
{
    const QStringList columns{QStringLiteral("IdNum"), QStringLiteral("Patient")};
    // Without this a blank number would go to the query and ask for claims that carry a blank one.
    if (transmittalNum.trimmed().isEmpty())
        return db::Recordset(columns, {});
    // The left join keeps a claim in the list even when tbMaster has no row for its hospital
    // number.
    db::Recordset rs = db.query(QStringLiteral("SELECT A.IDNum, B.LastName, B.FirstName, B.MiddleName "
                                               "FROM Medicare.tbMedPatient A "
                                               "LEFT JOIN Patient_Data.tbMaster B ON A.HospNum = B.hospnum "
                                               "WHERE %1 = ? ORDER BY A.IDNum")
                                    .arg(carriedNumber()),
                                {transmittalNum.trimmed()});
    std::vector<db::Row> rows;
    for (; !rs.eof(); rs.moveNext())
        rows.push_back({rs.text(QStringLiteral("IDNum")),
                        rs.text(QStringLiteral("LastName")) + QStringLiteral(", ") + rs.text(QStringLiteral("FirstName")) +
                            QLatin1Char(' ') + rs.text(QStringLiteral("MiddleName")).left(1)});
    return db::Recordset(columns, std::move(rows));
}

} // namespace cd::transmittal
