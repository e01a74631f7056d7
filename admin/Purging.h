#pragma once
// The purging window's rules: the purge types, the list of a type, tagging,
// and the purge of one claim or of every claim still marked in the list.
//
// Purging removes claims for good, so every step checks the purging right
// where it runs, asks what it will remove with what the database holds now,
// and runs in one transaction: a purge of the whole list purges every claim
// still marked, or none.
#include "common/ClaimRows.h"
#include "platform/db/Database.h"

#include <QDate>
#include <QSettings>
#include <QString>
#include <QStringList>
#include <vector>

namespace cd::purging {

struct PurgeType {
    QString caption;
    int code = 0;
};
// "ALL ITEMS MARKED FOR PURGING" (5), "FULLY PAID PATIENTS" (1), "MEDICARE
// REFUNDABLE" (2), "UNDER PAYMENT" (3), "DISAPPROVED CLAIMS" (4).
const std::vector<PurgeType> &purgeTypes();

inline const QString kHeader = QStringLiteral(" |Marked|ADM #    |Hosp #   |Full Name                             "
                                              "|Confinement                  ");
// Grid columns.
enum Column { Blank = 0, Marked = 1, IdNum = 2, HospNum = 3, FullName = 4, Confinement = 5 };

// The menu right that purging needs, checked by every step.
inline const QString kPurgingRight = QStringLiteral("167");
inline const QString kNoRight = QStringLiteral("You have no right to purge claims.");
inline const QString kNoRow = QStringLiteral("Please select a claim first.");

// The one employee who sees the report of deleted claims: the setting
// Purging/DeletedReportEmployee of the program's settings, "5926" unless
// set.
QString deletedReportEmployee(QSettings &settings);
QString deletedReportEmployee();

db::Recordset load(db::Database &db, const QDate &start, const QDate &end, int purgeType, const QString &name);

// A Marked cell counts as marked when it holds anything but blanks.
inline bool isMarked(const QString &cell) { return !cell.trimmed().isEmpty(); }
// Tags an untagged claim ('1') or untags a tagged one ('0') as the cell
// shows it, recording who did; the cell's new text.
QString toggleTag(db::Database &db, const QString &idNum, const QString &markedCell, const QString &employeeCode);

// The claims of the list that the database still holds marked.
QStringList stillMarked(db::Database &db, const QStringList &idNums);

// The questions, saying what will go.
QString askPurgeOne(const QString &idNum, const QString &name);
QString askPurgeAll(int stillMarkedCount);

// What the question asks about: the claims' rows as they stand as it is
// asked (ClaimRowsMark), so that a purge refuses a claim another
// workstation changed while it was open.
ClaimRowsMark asked(db::Database &db, const QStringList &idNums);

// Purges one claim in one transaction; false when the claim is no longer
// marked (it stays). Throws RecordChanged, nothing purged, where the claim
// changed since `asked` noted it.
bool purgeOne(db::Database &db, const QString &idNum, const QString &employeeCode, const ClaimRowsMark &asked);
// Purges every claim of the list still marked, in one transaction; the
// number purged. Throws RecordChanged, nothing purged, where any of them
// changed since `asked` noted them.
int purgeAll(db::Database &db, const QStringList &idNums, const QString &employeeCode, const ClaimRowsMark &asked);

} // namespace cd::purging
