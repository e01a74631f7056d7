#include "common/ActivityLog.h"

#include "common/Globals.h"
#include "common/Lookup.h"
#include "platform/db/DbError.h"
#include "platform/prompt/Prompt.h"

#include <QCoreApplication>

namespace cd::modTemp {

bool InsertLogs(db::Database &db, const QString &userId, const QString &remarks, const QString &idNum)
{
    try {
        // Inside a caller's save the row is a savepoint of it, so that a row
        // that cannot be written leaves the save able to go on.
        db::Transaction row(db);
        db.execute(QStringLiteral("INSERT INTO Medicare.tbMedLogs (userid, remarks, loginperiod, IDNum) "
                                  "VALUES (?, ?, %1, ?)")
                       .arg(db.sql().now()),
                   {userId, remarks, idNum.isNull() ? QStringLiteral("") : idNum});
        row.commit();
        return true;
    } catch (const db::DbError &e) {
        // Told once the caller's save has ended, not while it holds its locks.
        db.afterUnit([text = QStringLiteral("ERROR : ") + e.message()] {
            ui::msgBox(text, ui::Buttons::OK, QStringLiteral("Message"));
        });
        return false;
    }
}

QString ModVersionText(const QString &version)
{
    QStringList parts = version.split(u'.');
    while (parts.size() < 3)
        parts << QStringLiteral("0");
    QStringList out;
    for (int i = 0; i < 3; ++i)
        out << QString::number(parts[i].trimmed().toLongLong());
    return out.join(u'.');
}

void InsertTransmittalLogs(db::Database &db, const QString &userId, const QString &remarks, const QString &idNum)
{
    db.execute(QStringLiteral("INSERT INTO Medicare.tbMedTransmittalLogs (userid, remarks, transdate, IDNum, Mod_Version) "
                              "VALUES (?, ?, %1, ?, ?)")
                   .arg(db.sql().now()),
               {userId, remarks, idNum, ModVersionText(QCoreApplication::applicationVersion())});
}

void InsertPatientInfoUpdate(db::Database &db, const QString &hospNum, const QString &idNum, const QString &userId,
                             const QString &remarks, const QString &programVersion)
{
    db.execute(QStringLiteral("INSERT INTO Patient_Data.tbAdmPatientInfoUpdate (Hospnum, IDNum, TransDate, UserID, "
                              "Remarks, Module, Version) VALUES (?, ?, %1, ?, ?, ?, ?)")
                   .arg(db.sql().now()),
               {hospNum, idNum, userId, remarks, QStringLiteral("PhilHealth"), ModVersionText(programVersion)});
}

std::optional<ReportDescription> ReportDescriptionOf(db::Database &db, const QString &reportId)
{
    bool ok = false;
    const int id = reportId.trimmed().isEmpty() ? 0 : reportId.trimmed().toInt(&ok);
    if (!ok && !reportId.trimmed().isEmpty())
        return std::nullopt;
    const auto row = lookup::firstRow(
        db, QStringLiteral("SELECT Name, Description FROM Medicare.tbReportsDescription WHERE ReportID = ?"), {id});
    if (!row)
        return std::nullopt;
    return ReportDescription{row->text(QStringLiteral("Name"), QStringLiteral("0")),
                             row->text(QStringLiteral("Description"), QStringLiteral("0"))};
}

// On the shared connection.
bool InsertLogs(const QString &userId, const QString &remarks, const QString &idNum)
{
    db::Database *db = nullptr;
    try {
        db = &globals().db();
    } catch (const db::DbError &e) {
        ui::msgBox(QStringLiteral("ERROR : ") + e.message(), ui::Buttons::OK, QStringLiteral("Message"));
        return false;
    }
    return InsertLogs(*db, userId, remarks, idNum);
}
void InsertTransmittalLogs(const QString &userId, const QString &remarks, const QString &idNum)
{
    InsertTransmittalLogs(globals().db(), userId, remarks, idNum);
}
std::optional<ReportDescription> ReportDescriptionOf(const QString &reportId)
{
    return ReportDescriptionOf(globals().db(), reportId);
}

} // namespace cd::modTemp
