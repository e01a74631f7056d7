#pragma once
// The activity log and the transmittal log, and the description of a report
// for its parameter dialog. Time stamps are the server's.
//
// A log row is one statement on the connection as it stands: written
// inside a caller's transaction it shares that transaction's fate, so a
// caller whose log row must outlive a refused save writes it before (or
// after) that transaction.
#include "platform/db/Database.h"

#include <QString>
#include <optional>

namespace cd::modTemp {

// One row of Medicare.tbMedLogs: user, remark (as typed, apostrophes
// included), server time, claim key (empty text when the action concerns no
// claim). A row that cannot be written is reported to the user ("ERROR : "
// and the error text, title "Message") once the caller's unit of work has
// ended, and answers false; the action being logged goes on. Another
// workstation's save is no such failure: outside a unit of work a row that
// it holds up (on SQLite it holds the whole database) is not waited for but
// kept, with the time of its action, and written before the connection's
// next row, or once the next unit that logs has ended; inside a unit that
// such a save refuses, the row goes with the unit, whose refusal alone is
// told.
bool InsertLogs(db::Database &db, const QString &userId, const QString &remarks, const QString &idNum);
bool InsertLogs(const QString &userId, const QString &remarks, const QString &idNum);

// One row of Medicare.tbMedTransmittalLogs, stamped with the program's
// version; failures pass to the caller (the transmittal generation).
void InsertTransmittalLogs(db::Database &db, const QString &userId, const QString &remarks, const QString &idNum);
void InsertTransmittalLogs(const QString &userId, const QString &remarks, const QString &idNum);

// One row of Patient_Data.tbAdmPatientInfoUpdate, the record of a change the
// claims desk made to the hospital's patient data: hospital number, claim,
// user, remark, module "PhilHealth", the program's version (ModVersionText
// of the version given) and the server's time. Failures pass to the caller,
// whose change the row belongs to.
void InsertPatientInfoUpdate(db::Database &db, const QString &hospNum, const QString &idNum, const QString &userId,
                             const QString &remarks, const QString &programVersion);

// The program's version as the transmittal log keeps it: major, minor and
// revision as plain numbers joined by "." ("6.01.0163" gives "6.1.163").
QString ModVersionText(const QString &version);

// A report's name and description for its parameter dialog, apart, so that
// a "-" in either stays in it; a Null column reads "0". None for a report
// without a row (or a report number that is not a number).
struct ReportDescription {
    QString name;
    QString description;
};
std::optional<ReportDescription> ReportDescriptionOf(db::Database &db, const QString &reportId);
std::optional<ReportDescription> ReportDescriptionOf(const QString &reportId);

} // namespace cd::modTemp
