#include "common/ActivityLog.h"

#include "common/Globals.h"
#include "common/Lookup.h"
#include "platform/db/DbError.h"
#include "platform/prompt/Prompt.h"

#include <QCoreApplication>
#include <QDateTime>
#include <chrono>
#include <map>
#include <optional>
#include <vector>

namespace cd::modTemp {

namespace {

// A row that could not be written at its time, outside any unit of work,
// because another workstation's save held the database (or the connection
// to the server was lost): kept, with the time of its action, and written
// before the connection's next row.
struct KeptRow {
    QString userId;
    QString remarks;
    QString idNum;
    QDateTime at; // invalid: the time it is written
};

std::vector<KeptRow> &keptRows(db::Database &db)
{
    static std::map<QString, std::vector<KeptRow>> kept;
    return kept[db.connection().connectionName()];
}

// Another workstation's save holds what the row needs, or the connection is
// gone: the refusal of the action, if any, is the clerk's word on it.
bool heldOrLost(const db::DbError &e)
{
    return dynamic_cast<const db::LockTimeout *>(&e) || dynamic_cast<const db::ConnectionLost *>(&e);
}

void insertRow(db::Database &db, const KeptRow &row)
{
    const QString idNum = row.idNum.isNull() ? QStringLiteral("") : row.idNum;
    if (row.at.isValid())
        db.execute(QStringLiteral("INSERT INTO Medicare.tbMedLogs (userid, remarks, loginperiod, IDNum) "
                                  "VALUES (?, ?, ?, ?)"),
                   {row.userId, row.remarks, row.at, idNum});
    else
        db.execute(QStringLiteral("INSERT INTO Medicare.tbMedLogs (userid, remarks, loginperiod, IDNum) "
                                  "VALUES (?, ?, %1, ?)")
                       .arg(db.sql().now()),
                   {row.userId, row.remarks, idNum});
}

// Outside a unit of work a row does not wait for another workstation's save
// on SQLite, which holds the whole database for it: the clerk is not kept
// waiting for a log row, which is kept for later instead.
class NoWaitOutsideAUnit {
public:
    explicit NoWaitOutsideAUnit(db::Database &db)
        : db_(db), bound_(db.lockWait()), set_(db.engine() == db::Engine::SQLite && !db.inTransaction())
    {
        if (set_)
            db_.setLockWait(std::chrono::milliseconds(0));
    }
    ~NoWaitOutsideAUnit()
    {
        if (set_)
            db_.setLockWait(bound_);
    }
    NoWaitOutsideAUnit(const NoWaitOutsideAUnit &) = delete;
    NoWaitOutsideAUnit &operator=(const NoWaitOutsideAUnit &) = delete;

private:
    db::Database &db_;
    std::chrono::milliseconds bound_;
    bool set_;
};

// The rows kept, then `row` (none: the kept rows alone), in one unit of
// their own; a row that cannot be written for another workstation's save
// is kept with them. Other failures pass to the caller.
bool writeOutsideAUnit(db::Database &db, const std::optional<KeptRow> &row)
{
    std::vector<KeptRow> &kept = keptRows(db);
    if (kept.empty() && !row)
        return true;
    try {
        const NoWaitOutsideAUnit quick(db);
        db::Transaction unit(db);
        for (const KeptRow &k : kept)
            insertRow(db, k);
        if (row)
            insertRow(db, *row);
        unit.commit();
        kept.clear();
        return true;
    } catch (const db::DbError &e) {
        if (!heldOrLost(e))
            throw;
    }
    if (row) {
        KeptRow late = *row;
        try {
            late.at = db.serverNow();
        } catch (const db::DbError &) {
            // written with the time it is written
        }
        kept.push_back(late);
    }
    return false;
}

} // namespace

bool InsertLogs(db::Database &db, const QString &userId, const QString &remarks, const QString &idNum)
{
    const KeptRow row{userId, remarks, idNum, {}};
    try {
        if (!db.inTransaction()) {
            // Kept for later when another workstation's save holds the
            // database: logged all the same, and nothing to tell.
            writeOutsideAUnit(db, row);
            return true;
        }
        // Inside a caller's save the row is a savepoint of it, so that a row
        // that cannot be written leaves the save able to go on. The rows
        // kept before it follow once the save has ended, whichever way: they
        // are no part of it.
        if (!keptRows(db).empty()) {
            db.afterUnit([&db] {
                try {
                    writeOutsideAUnit(db, std::nullopt);
                } catch (const db::DbError &) {
                    // kept for the next row
                }
            });
        }
        db::Transaction savepoint(db);
        insertRow(db, row);
        savepoint.commit();
        return true;
    } catch (const db::DbError &e) {
        // A save refused for another workstation's is told as such, once:
        // its row goes with it.
        if (heldOrLost(e))
            return false;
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
