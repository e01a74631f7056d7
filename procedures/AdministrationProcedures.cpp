// The server procedures of the administration windows: menu rights, the
// hospital's information, signatories, the doctors' accreditation data, and
// the member and employer lists of the deletion window.
#include "platform/db/DbError.h"
#include "platform/db/NameSearch.h"
#include "platform/db/Procedures.h"
#include "platform/fmt/Format.h"
#include "procedures/SharedServicesSupport.h"

namespace {

using namespace cd;

// ---- Menu rights ---------------------------------------------------------

// One group of an employee's menu rights, as the rights window lists them:
// every identifier of the catalogue in that group and level, in menu order,
// with a blank first column, the identifier, its description and "1" when
// the employee holds the right (a row with Status 1), else "0".
CLAIMSDESK_READING_PROCEDURE(Medic_GetUserMenu)
{
    return call.db.query(QStringLiteral("SELECT '' AS Pic, c.MenuID AS Code, c.Description, "
                                        "CASE WHEN EXISTS (SELECT 1 FROM Medicare.tbMedUserSetting s "
                                        "WHERE s.EmployeeID = ? AND s.MenuID = c.MenuID AND s.Status = 1) "
                                        "THEN '1' ELSE '0' END AS Status "
                                        "FROM Medicare.tbMedMenuCatalogue c "
                                        "WHERE c.MenuGroup = COALESCE(?, '') AND c.MenuLevel = ? ORDER BY c.SortOrder"),
                         {call.text(0).trimmed(), call.text(1).trimmed(), call.integer(2)});
}

// Stores one right: the employee's row for the menu identifier, one row per
// employee and identifier whatever was there before; a status other than 0
// grants it. The caller holds the employee's turn and measured his rights
// in it (rights::saveRights), so the row it replaces is one the caller has
// seen, and a first right no other unit writes meanwhile; one written by a
// unit without that turn, where this one found none, is refused by the
// table's key (db::DuplicateKey), not written over.
CLAIMSDESK_PROCEDURE(Medic_SaveUserRights)
{
    const QString employee = call.text(0).trimmed();
    const QString menu = call.text(1).trimmed();
    if (employee.isEmpty() || menu.isEmpty())
        throw db::DbError(QStringLiteral("A right needs an employee and a menu identifier"));
    call.db.execute(QStringLiteral("DELETE FROM Medicare.tbMedUserSetting WHERE EmployeeID = ? AND MenuID = ?"),
                    {employee, menu});
    call.db.execute(QStringLiteral("INSERT INTO Medicare.tbMedUserSetting (EmployeeID, MenuID, Status) VALUES (?, ?, ?)"),
                    {employee, menu, call.integer(2) != 0 ? 1 : 0});
    return {};
}

// ---- Hospital information --------------------------------------------------

// Saves the hospital's identity (name, address, accreditation number, beds,
// category) and the settings the administrators keep (PCF, account, newborn
// package, administrator and title, the forms and benefit package
// implementation dates, the two phase-1 switches, the report-description
// switch, the social service officer). Both rows must exist; nothing is
// created here. The PCF must be a number.
CLAIMSDESK_PROCEDURE(Medic_UpdateHospitalInfo)
{
    const QVariant pcfArg = call.arg(5);
    std::optional<double> pcf;
    if (pcfArg.typeId() == QMetaType::Double || pcfArg.typeId() == QMetaType::Int ||
        pcfArg.typeId() == QMetaType::LongLong)
        pcf = pcfArg.toDouble();
    else
        pcf = fmt::readNumber(pcfArg.toString().trimmed());
    if (!pcf)
        throw db::DbError(QStringLiteral("The PCF '%1' is not a number").arg(pcfArg.toString()));
    const QVariant forms = shared::dateArgument(call, 10, "forms implementation date");
    const QVariant benefits = shared::dateArgument(call, 11, "benefit package implementation date");
    const int settings =
        call.db.execute(QStringLiteral("UPDATE Medicare.tbMedHospital SET PCF = ?, AccountNum = ?, NewBornPackageID = ?, "
                                       "Administrator = ?, AdminTitle = ?, FormsImplementationDate = ?, "
                                       "BenefitsImplementationDate = ?, ActivatePhase1 = ?, ActivatePhase1_2 = ?, "
                                       "isAllowShowReportDescription = ?, MSSD = ?"),
                        {*pcf, call.text(6), call.text(7), call.text(8), call.text(9), forms, benefits,
                         call.integer(12) != 0 ? 1 : 0, call.integer(13) != 0 ? 1 : 0, call.integer(14) != 0 ? 1 : 0,
                         call.text(15)});
    if (settings == 0)
        throw db::DbError(QStringLiteral("The hospital has no settings row to update"));
    const int identity = call.db.execute(
        QStringLiteral("UPDATE Patient_Data.tbHospitalInfo SET Company = ?, Address1 = ?, AccreditationNo = ?, "
                       "Beds = ?, Category = ?"),
        {call.text(0), call.text(1), call.text(2), call.text(3), call.text(4)});
    if (identity == 0)
        throw db::DbError(QStringLiteral("The hospital has no identity row to update"));
    return {};
}

// ---- Signatories -------------------------------------------------------------
// One signatory at most is active: the one the hospital prints now.

QString activeText(const QString &column)
{
    return QStringLiteral("CASE WHEN %1 = 1 THEN 'YES' ELSE 'NO' END").arg(column);
}

qint64 signatoryCode(const db::ProcedureCall &call, int i)
{
    bool ok = false;
    const qint64 code = call.text(i).trimmed().toLongLong(&ok);
    if (!ok)
        throw db::DbError(QStringLiteral("'%1' is no signatory code").arg(call.text(i)));
    return code;
}

// Every signatory: name, official capacity, "YES" or "NO" for active, code.
CLAIMSDESK_READING_PROCEDURE(Medic_SignatoryList)
{
    return call.db.query(QStringLiteral("SELECT SignatoryName, OfficialCapacity, %1 AS Active, SignatoryID AS Code "
                                        "FROM Medicare.tbMedSignatory ORDER BY SignatoryName, SignatoryID")
                             .arg(activeText(QStringLiteral("isActive"))));
}

CLAIMSDESK_PROCEDURE(Medic_SignatoryAdd)
{
    call.db.execute(QStringLiteral("INSERT INTO Medicare.tbMedSignatory (SignatoryName, OfficialCapacity, isActive) "
                                   "VALUES (?, ?, 0)"),
                    {call.text(0), call.text(1)});
    return {};
}

CLAIMSDESK_PROCEDURE(Medic_SignatoryEdit)
{
    if (call.db.execute(QStringLiteral("UPDATE Medicare.tbMedSignatory SET SignatoryName = ?, OfficialCapacity = ? "
                                       "WHERE SignatoryID = ?"),
                        {call.text(0), call.text(1), signatoryCode(call, 2)}) == 0)
        throw db::DbError(QStringLiteral("There is no signatory %1").arg(call.text(2).trimmed()));
    return {};
}

CLAIMSDESK_PROCEDURE(Medic_SignatoryDelete)
{
    if (call.db.execute(QStringLiteral("DELETE FROM Medicare.tbMedSignatory WHERE SignatoryID = ?"),
                        {signatoryCode(call, 0)}) == 0)
        throw db::DbError(QStringLiteral("There is no signatory %1").arg(call.text(0).trimmed()));
    return {};
}

// Switches a signatory: an inactive one becomes the one active signatory,
// the active one becomes inactive.
CLAIMSDESK_PROCEDURE(Medic_SignatoryUpdate)
{
    const qint64 code = signatoryCode(call, 0);
    const db::Recordset row =
        call.db.query(QStringLiteral("SELECT isActive FROM Medicare.tbMedSignatory WHERE SignatoryID = ?"), {code});
    if (row.isEmpty())
        throw db::DbError(QStringLiteral("There is no signatory %1").arg(code));
    if (row.integer(QStringLiteral("isActive")) == 1) {
        call.db.execute(QStringLiteral("UPDATE Medicare.tbMedSignatory SET isActive = 0 WHERE SignatoryID = ?"), {code});
    } else {
        call.db.execute(QStringLiteral("UPDATE Medicare.tbMedSignatory SET isActive = 0 WHERE isActive = 1"));
        call.db.execute(QStringLiteral("UPDATE Medicare.tbMedSignatory SET isActive = 1 WHERE SignatoryID = ?"), {code});
    }
    return {};
}

// The picker's list: code, name, official capacity and active of the
// signatories whose name holds the text (any letter case), by name. The
// search field is always the name.
CLAIMSDESK_READING_PROCEDURE(Medic_LoadSignatory)
{
    return call.db.query(QStringLiteral("SELECT SignatoryID AS Code, SignatoryName AS Name, OfficialCapacity, %1 AS Active "
                                        "FROM Medicare.tbMedSignatory WHERE ")
                                 .arg(activeText(QStringLiteral("isActive"))) +
                             call.db.sql().ciLike(QStringLiteral("COALESCE(SignatoryName, '')"), QStringLiteral("?")) +
                             QStringLiteral(" ESCAPE '!' ORDER BY SignatoryName, SignatoryID"),
                         {db::containsPattern(call.text(0).trimmed())});
}

// ---- Doctors' accreditation ------------------------------------------------

QString doctorName()
{
    return QStringLiteral("TRIM(COALESCE(LastName, '') || ', ' || COALESCE(FirstName, '') || ' ' || "
                          "COALESCE(MiddleName, ''))");
}

// The doctors to list: code, name, accreditation number, the last day of
// its validity and the specialization. Criterion "Code": codes beginning
// with the text; "Name": last names beginning with it; none: either. Any
// letter case; an empty text lists every doctor.
CLAIMSDESK_READING_PROCEDURE(Medic_LoadDoctors)
{
    const QString text = call.text(0).trimmed();
    const QString criterion = call.text(1).trimmed();
    const QString byCode = call.db.sql().ciLike(QStringLiteral("DoctorID"), QStringLiteral("?")) + QStringLiteral(" ESCAPE '!'");
    const QString byName =
        call.db.sql().ciLike(QStringLiteral("COALESCE(LastName, '')"), QStringLiteral("?")) + QStringLiteral(" ESCAPE '!'");
    QString where;
    db::Params params;
    const QString pattern = db::beginsWithPattern(text);
    if (criterion.compare(u"Code", Qt::CaseInsensitive) == 0) {
        where = byCode;
        params = {pattern};
    } else if (criterion.compare(u"Name", Qt::CaseInsensitive) == 0) {
        where = byName;
        params = {pattern};
    } else {
        where = byCode + QStringLiteral(" OR ") + byName;
        params = {pattern, pattern};
    }
    return call.db.query(QStringLiteral("SELECT DoctorID AS Code, %1 AS DoctorName, COALESCE(PhilHealthNum, '') AS "
                                        "AccreditationNo, COALESCE(PHICExpireDate, '') AS ValidUntil, "
                                        "COALESCE(PMCC, '') AS Specialization FROM Build_File.tbcoDoctor WHERE ")
                                 .arg(doctorName()) +
                             where + QStringLiteral(" ORDER BY UPPER(LastName), UPPER(FirstName), DoctorID"),
                         params);
}

// One doctor's accreditation data; the validity dates as the build file
// keeps them.
CLAIMSDESK_READING_PROCEDURE(Medic_LoadDoctorsInfo)
{
    return call.db.query(QStringLiteral("SELECT COALESCE(PhilHealthNum, '') AS PHICNum, "
                                        "COALESCE(PHICExpireDate, '') AS PHICValidTo, "
                                        "COALESCE(PHICValidFrom, '') AS PHICValidFrom, %1 AS DocName, "
                                        "COALESCE(PMCC, '') AS Specialization, DoctorID AS code "
                                        "FROM Build_File.tbcoDoctor WHERE DoctorID = ?")
                             .arg(doctorName()),
                         {call.text(0).trimmed()});
}

// ---- Members and employers -----------------------------------------------

// Members whose number (dashes or none) begins with the text, or whose
// first or last name does (any letter case), each through its index; every
// member for no text: number, "LAST, FIRST MIDDLE".
CLAIMSDESK_READING_PROCEDURE(Medic_MembersList)
{
    const QString text = call.text(0).trimmed();
    db::Params params;
    QString where;
    if (!text.isEmpty()) {
        // One search after the other: each appends its values in turn.
        const auto &sql = call.db.sql();
        QStringList searches;
        searches << db::nameBeginsWith(sql, QStringLiteral("MemberNumber"), text, params);
        searches << db::nameBeginsWith(sql, QStringLiteral("REPLACE(MemberNumber, '-', '')"), QString(text).remove(u'-'),
                                       params);
        searches << db::nameBeginsWith(sql, QStringLiteral("LastName"), text, params);
        searches << db::nameBeginsWith(sql, QStringLiteral("FirstName"), text, params);
        where = QStringLiteral(" WHERE ") + searches.join(QStringLiteral(" OR "));
    }
    db::Recordset rs = call.db.query(
        QStringLiteral("SELECT MemberNumber, LastName, FirstName, MiddleName FROM Medicare.tbMedMember") + where +
            QStringLiteral(" ORDER BY UPPER(LastName), UPPER(FirstName), MemberNumber"),
        params);
    std::vector<db::Row> rows;
    rows.reserve(size_t(rs.recordCount()));
    for (; !rs.eof(); rs.moveNext())
        rows.push_back({rs.text(QStringLiteral("MemberNumber")),
                        shared::personName(rs.text(QStringLiteral("LastName")), rs.text(QStringLiteral("FirstName")),
                                           rs.text(QStringLiteral("MiddleName")))});
    return db::Recordset({QStringLiteral("MemberNumber"), QStringLiteral("MemberName")}, std::move(rows));
}

// Employers whose number or name begins with the text (any letter case),
// each through its index; every employer for no text: number, name.
CLAIMSDESK_READING_PROCEDURE(Medic_EmployersList)
{
    const QString text = call.text(0).trimmed();
    db::Params params;
    QString where;
    if (!text.isEmpty()) {
        where = QStringLiteral(" WHERE ") + db::nameBeginsWith(call.db.sql(), QStringLiteral("EmployerNum"), text, params);
        where += QStringLiteral(" OR ") + db::nameBeginsWith(call.db.sql(), QStringLiteral("EmployerName"), text, params);
    }
    return call.db.query(QStringLiteral("SELECT EmployerNum, COALESCE(EmployerName, '') AS EmployerName "
                                        "FROM Medicare.tbMedEmployer") +
                             where + QStringLiteral(" ORDER BY UPPER(EmployerName), EmployerNum"),
                         params);
}

} // namespace
