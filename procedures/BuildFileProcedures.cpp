// The server procedures of the build-file classification windows: the
// operating room and supplies lists, the Non-Medicare writes of the eleven
// item lists, and the change log.
#include "platform/components/BuildFiles.h"
#include "platform/db/DbError.h"
#include "platform/db/Procedures.h"
#include "platform/fmt/Format.h"
#include "procedures/SharedServicesSupport.h"

namespace {

using namespace cd;

db::Recordset items(db::ProcedureCall &call, const QString &list, const QString &condition)
{
    const BuildFiles::ItemQuery q = BuildFiles::itemQuery(call.db.sql(), list, call.text(0), condition);
    return call.db.query(q.sql, q.params);
}

// The operating room's items: the other-revenue items of section "OR".
CLAIMSDESK_READING_PROCEDURE(MedicBuild_OR)
{
    return items(call, QStringLiteral("Others"), QStringLiteral("r.SectionID = 'OR'"));
}

// The supplies: the items of the drugs list marked as supplies.
CLAIMSDESK_READING_PROCEDURE(MedicBuild_Supplies)
{
    return items(call, QStringLiteral("Drugs"), QStringLiteral("i.isSupply = 1"));
}

// Each list's Non-Medicare write: the item becomes Non-Medicare and takes
// the type or category of the classification code; an empty code leaves
// both as stored.
db::Recordset nonMedicare(db::ProcedureCall &call, const char *list)
{
    BuildFiles::classify(call.db, QLatin1String(list), call.text(0).trimmed(), false, call.text(1).trimmed());
    return {};
}

CLAIMSDESK_PROCEDURE(MedicUpdate_CTScanNonMed) { return nonMedicare(call, "CTScan"); }
CLAIMSDESK_PROCEDURE(MedicUpdate_DrugsSuppliesNonMed) { return nonMedicare(call, "Drugs"); }
CLAIMSDESK_PROCEDURE(MedicUpdate_HeartStationNonMed) { return nonMedicare(call, "HeartStation"); }
CLAIMSDESK_PROCEDURE(MedicUpdate_LaboratoryNonMed) { return nonMedicare(call, "Laboratory"); }
CLAIMSDESK_PROCEDURE(MedicUpdate_NuclearNOnMed) { return nonMedicare(call, "NuclearMed"); }
CLAIMSDESK_PROCEDURE(MedicUpdate_PTNonMed) { return nonMedicare(call, "PhysicalTherapy"); }
CLAIMSDESK_PROCEDURE(MedicUpdate_RespiratoryNonMed) { return nonMedicare(call, "Respiratory"); }
CLAIMSDESK_PROCEDURE(MedicUpdate_XrayNonMed) { return nonMedicare(call, "Xray"); }
CLAIMSDESK_PROCEDURE(MedicUpdate_UltrasoundNonMed) { return nonMedicare(call, "Ultrasound"); }
CLAIMSDESK_PROCEDURE(MedicUpdate_OthersNonMed) { return nonMedicare(call, "Others"); }
CLAIMSDESK_PROCEDURE(MedicUpdate_RevenueCentersNonMed) { return nonMedicare(call, "RevenueCenters"); }

// Appends a change-log row: item, section code, employee, remark and the
// list it was changed in (the log window's tab code; a caller that gives
// none logs under the section code), stamped with the server's time.
CLAIMSDESK_PROCEDURE(Medic_InsertBuildFileLog)
{
    const QString section = call.text(1).trimmed();
    const QString list = call.has(4) ? call.text(4).trimmed() : section;
    call.db.execute(QStringLiteral("INSERT INTO Medicare.tbMedBuildFileLogs (ItemID, SectionCode, ListCode, UserID, "
                                   "Remarks, TransDate) VALUES (?, ?, ?, ?, ?, %1)")
                        .arg(call.db.sql().now()),
                    {call.text(0).trimmed(), section, list, call.text(2).trimmed(), call.text(3)});
    return {};
}

// The change-log rows of one list (the log window's tab code: supplies are
// kept with drugs as "INV"; other revenue is "OT" and revenue centres "RC"
// whatever section code their rows carry): mode "1" those of one employee,
// mode "2" those of one day ("mm/dd/yyyy"). Columns: item code, its
// description, the time of the change, the employee's name, the remark;
// oldest first.
CLAIMSDESK_READING_PROCEDURE(Medic_GetBuildFileLog)
{
    const QString value = call.text(0).trimmed();
    const QString list = call.text(1).trimmed();
    const QString mode = call.text(2).trimmed();
    QString condition;
    db::Params params{list};
    if (mode == u"1") {
        condition = QStringLiteral("l.UserID = ?");
        params.push_back(value);
    } else if (mode == u"2") {
        const auto day = fmt::readDate(value);
        if (!day)
            throw db::DbError(QStringLiteral("'%1' is not a date").arg(value));
        condition = QStringLiteral("l.TransDate >= ? AND l.TransDate <= ?");
        params.push_back(QDateTime(day->date(), QTime(0, 0)));
        params.push_back(fmt::rangeEndTime(day->date()));
    } else {
        throw db::DbError(QStringLiteral("'%1' is no search mode of the build-file log").arg(mode));
    }
    db::Recordset rs = call.db.query(
        QStringLiteral("SELECT l.ItemID, COALESCE(i.Description, '') AS Description, l.TransDate, "
                       "u.LastName, u.FirstName, u.MiddleName, l.UserID, l.Remarks "
                       "FROM Medicare.tbMedBuildFileLogs l "
                       "LEFT JOIN Build_File.tbcoChargeItem i ON i.ItemID = l.ItemID AND i.ListName = "
                       "CASE l.ListCode WHEN 'CT' THEN 'CTScan' WHEN 'INV' THEN 'Drugs' WHEN 'HS' THEN 'HeartStation' "
                       "WHEN 'LB' THEN 'Laboratory' WHEN 'NU' THEN 'NuclearMed' WHEN 'PT' THEN 'PhysicalTherapy' "
                       "WHEN 'PA' THEN 'Respiratory' WHEN 'XR' THEN 'Xray' WHEN 'US' THEN 'Ultrasound' "
                       "WHEN 'OT' THEN 'Others' WHEN 'RC' THEN 'RevenueCenters' WHEN 'OR' THEN 'Others' END "
                       "LEFT JOIN Password.tbpasswordmain u ON u.EmployeeId = l.UserID "
                       "WHERE l.ListCode = ? AND ") +
            condition + QStringLiteral(" ORDER BY l.TransDate, l.ItemID"),
        params);
    std::vector<db::Row> rows;
    rows.reserve(size_t(rs.recordCount()));
    for (; !rs.eof(); rs.moveNext()) {
        QString user = shared::personName(rs.text(QStringLiteral("LastName")), rs.text(QStringLiteral("FirstName")),
                                          rs.text(QStringLiteral("MiddleName")));
        if (user.isEmpty())
            user = rs.text(QStringLiteral("UserID"));
        rows.push_back({rs.text(QStringLiteral("ItemID")), rs.text(QStringLiteral("Description")),
                        rs.value(QStringLiteral("TransDate")), user, rs.text(QStringLiteral("Remarks"))});
    }
    return db::Recordset({QStringLiteral("Code"), QStringLiteral("Description"), QStringLiteral("ChangeDate"),
                          QStringLiteral("UserName"), QStringLiteral("Remarks")},
                         std::move(rows));
}

} // namespace
