// Claim Form 1: the member and employer of a claim, who received the form
// and when, the attending doctor, the patient's relationship to the
// member, the member's confinements in other hospitals, and the patient's
// own stays and data as the form's search of a hospital number lists them.
#include "platform/db/DbError.h"
#include "platform/db/Procedures.h"
#include "platform/db/Upsert.h"
#include "platform/fmt/DateText.h"
#include "platform/fmt/Format.h"
#include "procedures/SharedServicesSupport.h"

using namespace cd;

namespace {

QString userName(db::Database &db, const QString &employeeCode)
{
    const db::Recordset rs = db.call(QStringLiteral("Medic_GetUserName"), {employeeCode});
    return rs.isEmpty() ? QString() : rs.text(QStringLiteral("UserName"));
}

} // namespace

// The Claim Form 1 of a claim: member number, membership type (its position
// in the type list), names, birth date, sex, address, employer (the form's,
// else the member's) with its contact number, and the clerk who received
// the form (the name of the user who saved it first, or his code when the
// user is unknown) with the day. A claim without its own form shows the
// member of the patient's latest form of another stay (second argument: the
// patient's hospital number), not received yet, so that a patient coming
// back need not be typed again.
CLAIMSDESK_READING_PROCEDURE(Medic_GetForm1)
{
    const QString key = call.text(0).trimmed();
    const QString hospNum = call.text(1).trimmed();
    const QString select = QStringLiteral(
        "SELECT f.IDNum, f.MemberNumber, m.MemberType, m.LastName, m.FirstName, m.MiddleName, m.BirthDate, "
        "m.MemberSex, m.HouseStreet, m.Barangay, m.ZipCode, e.EmployerNum, e.EmployerName, e.EmployerAddress, "
        "e.ContactNum, f.Form1User, f.Form1date "
        "FROM Medicare.tbMedForm1 f "
        "LEFT JOIN Medicare.tbMedMember m ON m.MemberNumber = f.MemberNumber "
        "LEFT JOIN Medicare.tbMedEmployer e ON e.EmployerNum = COALESCE(NULLIF(f.employernum, ''), m.EmployerNum) ");
    db::Recordset rs = call.db.query(select + QStringLiteral("WHERE f.IDNum = ?"), {key});
    bool own = !rs.isEmpty();
    if (!own && !hospNum.isEmpty()) {
        const QString stays = QStringLiteral("SELECT IDNum, AdmDate FROM Patient_Data.tbPatient WHERE HospNum = ? "
                                             "UNION ALL SELECT IDNum, AdmDate FROM Patient_Data.tbOutPatient WHERE HospNum = ?");
        rs = call.db.query(select + QStringLiteral("JOIN (%1) s ON s.IDNum = f.IDNum "
                                                   "WHERE f.MemberNumber <> '' ORDER BY s.AdmDate DESC, f.IDNum DESC")
                                        .arg(stays),
                           {hospNum, hospNum});
    }
    if (rs.isEmpty())
        return {};
    QVariant receiver;
    QVariant received;
    if (own) {
        const QString code = rs.text(QStringLiteral("Form1User"));
        if (!code.isEmpty()) {
            const QString name = userName(call.db, code);
            receiver = name.isEmpty() ? code : name;
        }
        received = rs.value(QStringLiteral("Form1date"));
    }
    auto t = [&rs](const char *name) { return rs.text(QLatin1String(name)); };
    return db::Recordset({QStringLiteral("MemberNumber"), QStringLiteral("MemberType"), QStringLiteral("LastName"),
                          QStringLiteral("FirstName"), QStringLiteral("MiddleName"), QStringLiteral("BirthDate"),
                          QStringLiteral("MemberSex"), QStringLiteral("Street"), QStringLiteral("Barangay"),
                          QStringLiteral("ZipCode"), QStringLiteral("EmployerNum"), QStringLiteral("Employer Name"),
                          QStringLiteral("Employer Address"), QStringLiteral("ContactNum"), QStringLiteral("Form1User"),
                          QStringLiteral("Form1date")},
                         {db::Row{t("MemberNumber"), t("MemberType"), t("LastName"), t("FirstName"), t("MiddleName"),
                                  rs.value(QStringLiteral("BirthDate")), t("MemberSex"), t("HouseStreet"), t("Barangay"),
                                  t("ZipCode"), t("EmployerNum"), t("EmployerName"), t("EmployerAddress"),
                                  t("ContactNum"), receiver, received}});
}

// The attending doctor stored on a claim's Claim Form 1: code and name
// ("LASTNAME, FIRSTNAME MIDDLENAME"); no row when none is stored.
CLAIMSDESK_READING_PROCEDURE(Medic_GetForm1AttendingDoc)
{
    const db::Recordset rs = call.db.query(
        QStringLiteral("SELECT f.doctorid, d.LastName, d.FirstName, d.MiddleName FROM Medicare.tbMedForm1 f "
                       "LEFT JOIN Build_File.tbcoDoctor d ON d.DoctorID = f.doctorid "
                       "WHERE f.IDNum = ? AND f.doctorid IS NOT NULL AND f.doctorid <> ''"),
        {call.text(0).trimmed()});
    if (rs.isEmpty())
        return {};
    return db::Recordset({QStringLiteral("DoctorID"), QStringLiteral("PxName")},
                         {db::Row{rs.text(QStringLiteral("doctorid")),
                                  shared::personName(rs.text(QStringLiteral("LastName")),
                                                     rs.text(QStringLiteral("FirstName")),
                                                     rs.text(QStringLiteral("MiddleName")))}});
}

// Records a claim's Claim Form 1 under its member number (arguments: claim
// key, member number, employee code). The first save makes the form, and
// its user and day are who received it and when; a later save changes the
// member number only.
CLAIMSDESK_PROCEDURE(Medic_InsertUpdateForm1)
{
    const QString key = call.text(0).trimmed();
    if (key.isEmpty())
        throw db::DbError(QStringLiteral("A Claim Form 1 needs its claim."));
    const QString member = call.text(1).trimmed();
    if (call.db.execute(QStringLiteral("UPDATE Medicare.tbMedForm1 SET MemberNumber = ? WHERE IDNum = ?"),
                        {member, key}) == 0)
        call.db.execute(QStringLiteral("INSERT INTO Medicare.tbMedForm1 (IDNum, MemberNumber, Form1User, Form1date) "
                                       "VALUES (?, ?, ?, %1)")
                            .arg(call.db.sql().now()),
                        {key, member, call.text(2).trimmed()});
    return {};
}

// Stores the member of a Claim Form 1 and his employer, the rows the forms
// and the member and employer look-ups read. Arguments: member number,
// membership type (position in the type list), last, first and middle
// name, street, barangay, zip code, employer number, birth date, employer
// name, employer address, the patient's hospital number, sex ("M" or
// "F"; empty keeps the stored sex), and 1 where a stored member keeps his
// own employer number (the form's employer, shown as it names another,
// was not the clerk's change). The member's province is the one of his
// zip code, when the zip codes know it. An employer number makes (or
// changes) the employer's row; a name or address given as none (NULL)
// keeps the stored one, and its contact number stays as it is. Each row
// takes only the values that differ from the stored ones, a NULL and an
// empty text alike (db::writeChanged): a form saved as it was shown writes
// nothing of either.
CLAIMSDESK_PROCEDURE(Medic_SaveMemberInfo)
{
    const QString member = call.text(0).trimmed();
    if (member.isEmpty())
        throw db::DbError(QStringLiteral("A member needs his PhilHealth number."));
    const QString zip = call.text(7).trimmed();
    const QString employer = call.text(8).trimmed();
    const QVariant province =
        call.db.scalar(QStringLiteral("SELECT Province FROM Patient_Data.tbZipCode WHERE ZipCode = ?"), {zip});
    QStringList columns{QStringLiteral("MemberType"), QStringLiteral("LastName"), QStringLiteral("FirstName"),
                        QStringLiteral("MiddleName"), QStringLiteral("HouseStreet"), QStringLiteral("Barangay"),
                        QStringLiteral("ZipCode"), QStringLiteral("Province"), QStringLiteral("BirthDate")};
    db::Params values{call.text(1).trimmed(), call.text(2).trimmed(), call.text(3).trimmed(), call.text(4).trimmed(),
                      call.text(5).trimmed(), call.text(6).trimmed(), zip,
                      province.isNull() ? QVariant(QString()) : province,
                      shared::dateArgument(call, 9, "member's birth date")};
    const bool keepsEmployer = call.integer(14) == 1 &&
                               !call.db.query(QStringLiteral("SELECT MemberNumber FROM Medicare.tbMedMember WHERE "
                                                             "MemberNumber = ?"),
                                              {member})
                                    .isEmpty();
    if (!keepsEmployer) {
        columns << QStringLiteral("EmployerNum");
        values.push_back(employer);
    }
    // A form with neither sex chosen says nothing of it: the stored sex stays.
    if (const QString sex = call.text(13).trimmed(); !sex.isEmpty()) {
        columns << QStringLiteral("MemberSex");
        values.push_back(sex);
    }
    db::writeChanged(call.db, QStringLiteral("Medicare.tbMedMember"), {QStringLiteral("MemberNumber")}, {member},
                     columns, values);
    if (employer.isEmpty())
        return {};
    QStringList details;
    db::Params given;
    for (const auto &[arg, column] : {std::pair{10, "EmployerName"}, {11, "EmployerAddress"}})
        if (call.has(arg)) {
            details << QLatin1String(column);
            given.push_back(call.text(arg).trimmed());
        }
    db::writeChanged(call.db, QStringLiteral("Medicare.tbMedEmployer"), {QStringLiteral("EmployerNum")}, {employer},
                     details, given);
    return {};
}

// The patient's relationship to the member of a claim ("" the member
// himself, "S" spouse, "C" child, "P" parent): one row per claim.
CLAIMSDESK_PROCEDURE(Medic_SaveMemberRelationship)
{
    const QString key = call.text(0).trimmed();
    if (key.isEmpty())
        throw db::DbError(QStringLiteral("A relationship needs its claim."));
    const QString code = call.text(2).trimmed();
    if (!code.isEmpty() && code != u"S" && code != u"C" && code != u"P")
        throw db::DbError(QStringLiteral("'%1' is no relationship to a member.").arg(code));
    db::upsert(call.db, QStringLiteral("Medicare.tbMedRelationship"), {QStringLiteral("IDNum")}, {key},
               {QStringLiteral("MemberNumber"), QStringLiteral("Relationship")}, {call.text(1).trimmed(), code});
    return {};
}

// Deletes a claim's Claim Form 1 and the patient's relationship recorded
// with it; the member, his employer and his confinements in other hospitals
// stay, as other claims use them.
CLAIMSDESK_PROCEDURE(Medic_DeleteForm1Entry)
{
    const QString key = call.text(0).trimmed();
    call.db.execute(QStringLiteral("DELETE FROM Medicare.tbMedForm1 WHERE IDNum = ?"), {key});
    call.db.execute(QStringLiteral("DELETE FROM Medicare.tbMedRelationship WHERE IDNum = ?"), {key});
    return {};
}

// One confinement of a member in another hospital, stored by member number
// and order number (a row of that pair is replaced). The caller holds the
// member's turn and measured his confinements in it (Claim Form 1's save),
// so the row it replaces is one the caller has seen. Arguments: member
// number, period, hospital name, room and board, drugs, others, O.R. fee,
// order number, physician, surgeon and anesthesiologist fees. An empty
// amount is 0; text that is no amount is an error.
CLAIMSDESK_PROCEDURE(sp_PHIC_OtherHospital)
{
    const QString member = call.text(0).trimmed();
    if (member.isEmpty())
        throw db::DbError(QStringLiteral("A confinement in another hospital needs the member's number."));
    const qint64 order = call.integer(7);
    call.db.execute(QStringLiteral("DELETE FROM Medicare.tbPHICOtherHospital WHERE MemberNumber = ? AND OrderNum = ?"),
                    {member, order});
    auto amount = [&call](int i) { return QVariant::fromValue(call.money(i)); };
    call.db.execute(QStringLiteral("INSERT INTO Medicare.tbPHICOtherHospital (MemberNumber, OrderNum, ConfinementPeriod, "
                                   "HospitalName, RoomAndBoard, Drugs, Others, ORFee, PhysicianFee, SurgeonFee, AnesFee) "
                                   "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                    {member, order, call.text(1), call.text(2), amount(3), amount(4), amount(5), amount(6), amount(8),
                     amount(9), amount(10)});
    return {};
}

// A patient by hospital number. Mode '10': his admissions and out-patient
// visits, the latest first (hospital number, admission or visit number,
// its admission and discharge dates, his age then, his address, the
// account number). Mode '11': his name, address, birth date and sex.
CLAIMSDESK_READING_PROCEDURE(proc_Bar_Search_Patient)
{
    const QString hospNum = call.text(0).trimmed();
    const QString mode = call.text(1).trimmed();
    if (mode == u"11") {
        const db::Recordset m = call.db.query(QStringLiteral("SELECT LastName, FirstName, MiddleName, HouseStreet, "
                                                             "Barangay, ZipCode, BirthDate, Sex FROM Patient_Data.tbMaster "
                                                             "WHERE hospnum = ?"),
                                              {hospNum});
        if (m.isEmpty())
            return {};
        auto t = [&m](const char *name) { return m.text(QLatin1String(name)); };
        return db::Recordset({QStringLiteral("Last Name"), QStringLiteral("First Name"), QStringLiteral("Middle Name"),
                              QStringLiteral("HouseStreet"), QStringLiteral("Barangay"), QStringLiteral("ZipCode"),
                              QStringLiteral("Birth Date"), QStringLiteral("Sex")},
                             {db::Row{t("LastName"), t("FirstName"), t("MiddleName"), t("HouseStreet"), t("Barangay"),
                                      t("ZipCode"), m.value(QStringLiteral("BirthDate")), t("Sex")}});
    }
    if (mode != u"10")
        throw db::DbError(QStringLiteral("The patient search has no mode '%1'.").arg(mode));
    const db::Recordset m = call.db.query(QStringLiteral("SELECT BirthDate, HouseStreet, Barangay, ZipCode, Province "
                                                         "FROM Patient_Data.tbMaster WHERE hospnum = ?"),
                                          {hospNum});
    if (m.isEmpty())
        return {};
    const QDate birth = m.dateTime(QStringLiteral("BirthDate")).date();
    QStringList address;
    for (const char *part : {"HouseStreet", "Barangay", "Province", "ZipCode"})
        if (const QString p = m.text(QLatin1String(part)).trimmed(); !p.isEmpty())
            address << p;
    db::Recordset stays = call.db.query(
        QStringLiteral("SELECT IDNum, AdmDate, DcrDate, AccountNum FROM Patient_Data.tbPatient WHERE HospNum = ? "
                       "UNION ALL SELECT IDNum, AdmDate, DcrDate, AccountNum FROM Patient_Data.tbOutPatient "
                       "WHERE HospNum = ? ORDER BY AdmDate DESC, IDNum DESC"),
        {hospNum, hospNum});
    std::vector<db::Row> rows;
    for (; !stays.eof(); stays.moveNext()) {
        const QDate admitted = stays.dateTime(QStringLiteral("AdmDate")).date();
        rows.push_back({hospNum, stays.text(QStringLiteral("IDNum")), shared::dayText(admitted),
                        shared::dayText(stays.dateTime(QStringLiteral("DcrDate")).date()),
                        fmt::ageInYears(birth, admitted), address.join(QStringLiteral(", ")),
                        stays.text(QStringLiteral("AccountNum"))});
    }
    return db::Recordset({QStringLiteral("Hospital #"), QStringLiteral("Admission #"), QStringLiteral("Admission Date"),
                          QStringLiteral("Discharge Date"), QStringLiteral("Age"), QStringLiteral("Address"),
                          QStringLiteral("Account #")},
                         std::move(rows));
}
