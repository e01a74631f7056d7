#pragma once
// The claim XML files on disk, their numbers, and the lists of the claim XML
// window (frmXML).
//
// The files go to the claim XML folder of the settings, never the program's
// own folder. Each is written to a temporary file in that folder, readable
// by its owner only (it carries the portal password), and renamed over its
// name when complete: a failure leaves no file and no temporary file, and
// any earlier file as it was.
//
// The transmittal's file is named by its number: the hospital code of the
// hospital's settings (Medicare.tbMedHospital, the code the file carries as
// pHospitalCode), the server's date (yyyymmdd) and the running number XMLNum of
// the counter row Medicare.tbMedIndexNumber in four digits. Each file draws
// its number and advances XMLNum (after 9999 comes 0) in a short transaction
// of its own under the counter row's lock, before it is written: two files
// never share a number, and a writing that fails leaves a gap. Without a
// counter row, or with a NULL XMLNum, the number is "1". An existing file of
// that name is never replaced. The single-patient file TransmitalXML.xml is
// replaced at each writing.
#include "platform/db/Database.h"
#include "transmittal/ClaimXml.h"

#include <QDate>
#include <QString>
#include <optional>
#include <vector>

class QSettings;

namespace cd::transmittal {

struct ClaimXmlSettings {
    QString folder = defaultFolder();

    // "Claim XML" in the user's documents folder.
    static QString defaultFolder();
    // Group "ClaimXml" of the program's settings: Folder; an empty value
    // keeps the default.
    static ClaimXmlSettings load(QSettings &store);
    static ClaimXmlSettings load();
};

// The number of a transmittal's file from the hospital code, the server's
// date and the counter's value (the last four digits of it); "1" without a
// value. Throws ClaimXmlError for a hospital code that is not letters and
// digits, since the number names a file.
QString claimXmlNumber(const QString &hospitalCode, const QDate &serverDay, std::optional<qint64> xmlNum);

// Draws the next file number and advances the counter, in a transaction of
// its own.
QString drawClaimXmlNumber(db::Database &db, const QString &hospitalCode);
// The hospital code of the hospital's settings, trimmed; empty when there is
// none.
QString settingsHospitalCode(db::Database &db);

struct WrittenFile {
    QString number; // the transmittal's file number; empty for the single-patient file
    QString path;
};

// The transmittal's claim XML file XML<number>.xml. Throws ClaimXmlError or
// db::DbError; nothing is left on disk then. Its claims are read before the
// number is drawn: a transmittal without claims draws no number and writes
// no file (ClaimXmlError), and with `listed` (the claims the window listed
// under the number) a transmittal whose claims are others now is refused
// (RecordChanged, naming them), nothing drawn or written.
WrittenFile createClaimXmlFile(db::Database &db, const ClaimXmlSettings &settings, const QString &transmittalNum,
                               const std::optional<std::vector<QString>> &listed = std::nullopt);

// The single-patient file TransmitalXML.xml of one claim.
WrittenFile writePatientXmlFile(db::Database &db, const ClaimXmlSettings &settings, const QString &idNum);

// The claim XML window's lists. The batch list: each distinct transmittal
// number of the claims stamped on the transmittal date (its first to its
// last moment) with the membership type at this 0-based position of the
// type list, that have a package of a case type other than '0', each read
// blanks aside; columns "" and TransNum. A date text that does not read gives no rows.
db::Recordset xmlBatchList(db::Database &db, int medicType, const QString &transDate);
// The claims of a transmittal number, however they store it: IdNum and the
// patient as "LAST, FIRST M". An empty number has none.
db::Recordset xmlPatientList(db::Database &db, const QString &transmittalNum);

} // namespace cd::transmittal
