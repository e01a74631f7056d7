/*
 * Answers questions about a claim, its patient and its doctors, typically with one stored
 * procedure or SELECT whose result becomes text, a number or a yes/no. The overloads that take a
 * database hold the logic, and the short ones at the end pass globals().db() to them. GetAgeMonths
 * is the exception: it works from its arguments alone. GetBirthDate and LoadRVSIllnessCode also
 * leave their results in the globals, where the next call replaces them, so a reader of those
 * globals depends on which patient or claim was looked up last.
 */
#include "common/PatientLookups.h"

#include "common/Globals.h"
#include "common/Lookup.h"
#include "platform/components/DoctorRoles.h"
#include "platform/db/DbError.h"
#include "platform/fmt/Format.h"
#include "platform/prompt/Prompt.h"

#include <algorithm>
#include <array>
#include <stdexcept>

namespace cd::modTemp {

namespace {

// Drops any time of day, so callers work with whole days. The exception quotes the text as it was
// passed in, before trimming, and names the field through `what`, which is read as Latin-1.
QDate readDay(const QString &text, const char *what)
{
    const auto dt = fmt::readDate(text.trimmed());
    if (!dt)
        throw std::invalid_argument(QStringLiteral("The %1 '%2' is not a date").arg(QLatin1String(what), text).toStdString());
    return dt->date();
}

// Prefers the server's clock, so that workstations with different clocks agree on the day; the
// local date serves only when the server's is not valid.
QDate today()
{
    const QDateTime server = globals().gServerDate();
    return server.isValid() ? server.date() : QDate::currentDate();
}

// Shared by the patient and member counts, so each procedure behind them must return its figure in
// a column named CountPeriod. No row counts as 0 days used.
int countPeriod(const db::Recordset &rs)
{
    return rs.isEmpty() ? 0 : static_cast<int>(rs.integer(QStringLiteral("CountPeriod")));
}

} // namespace

// A code for which the procedure returns no row gives an empty string, not an error, so the caller
// must test for it if a name is required.
QString GetUserName(db::Database &db, const QString &employeeCode)
{
    const db::Recordset rs = db.call(QStringLiteral("Medic_GetUserName"), {employeeCode});
    return rs.isEmpty() ? QString() : rs.text(QStringLiteral("UserName"));
}

num::Currency GetDoctorPF(db::Database &db, const QString &idNum, const QString &docCode, const QString &role,
                          int mode)
{
    // Only 1 selects the actual fee; 0, 2 or any other number falls to the insurer's share without
    // an error.
    const QString procedure = mode == 1 ? QStringLiteral("Medic_GetPF") : QStringLiteral("Medic_GetMedicarePF");
    // A null QString and an empty one are different values in Qt, so a null role is replaced by a
    // non-null one before it is passed as an argument.
    const db::Recordset rs = db.call(procedure, {idNum, docCode, role.isNull() ? QStringLiteral("") : role});
    return rs.isEmpty() ? num::Currency() : rs.money(QStringLiteral("Amount"));
}

// Both schemes take the same arguments and differ only in the procedure, so a change to the
// parameters of one must be made to the other as well.
int GetPatientConfinementCount(db::Database &db, const QString &hospNum, const QString &asOfDate, bool isOWWA)
{
    const QString procedure = isOWWA ? QStringLiteral("Medicare..Medic_PatientCountConfinementNoticeOWWA")
                                     : QStringLiteral("Medicare..Medic_PatientCountConfinementNotice");
    return countPeriod(db.call(procedure, {hospNum, asOfDate}));
}

int GetMemberConfinementCount(db::Database &db, const QString &memberNumber, const QString &asOfDate)
{
    return countPeriod(db.call(QStringLiteral("Medicare..Medic_MemberCountConfinementNotice"), {memberNumber, asOfDate}));
}

// The alias in the statement and the column name given to lookup::text must stay the same, since
// the value is fetched by that name.
QString GetMembershipName(db::Database &db, int code)
{
    return lookup::text(db, QStringLiteral("SELECT Name AS Membership FROM Medicare.tbmedtype WHERE code = ?"), {code},
                        QStringLiteral("Membership"));
}

// False has two meanings here: the claim is not marked filed, or the mark could not be read and
// the user has been told. Code that must tell these apart should use storedClaimMark, which lets
// the error through.
bool IsFiled(db::Database &db, const QString &idNum)
{
    try {
        return lookup::flag(db, QStringLiteral("SELECT isFiled FROM Medicare.tbMedPatient WHERE IDNum = ?"), {idNum},
                            QStringLiteral("isFiled"));
    } catch (const std::exception &e) {
        // A database error carries its own message; any other standard exception is shown through
        // what(), decoded as UTF-8.
        const auto *dbError = dynamic_cast<const db::DbError *>(&e);
        ui::msgBox(QStringLiteral("ERROR : ") + (dbError ? dbError->message() : QString::fromUtf8(e.what())),
                   ui::Buttons::OK, QStringLiteral("Message"));
        return false;
    }
}

bool storedClaimMark(db::Database &db, const QString &idNum, ClaimMark mark)
{
    // A column name cannot be bound as a parameter, so it is put into the statement text. It comes
    // from this fixed choice, while the claim number stays bound. A new ClaimMark value would fall
    // to isRefunded unless it gets its own branch.
    const QString column = mark == ClaimMark::Filed    ? QStringLiteral("isFiled")
                           : mark == ClaimMark::Denied ? QStringLiteral("isDenied")
                                                       : QStringLiteral("isRefunded");
    return lookup::flag(db, QStringLiteral("SELECT %1 FROM Medicare.tbMedPatient WHERE IDNum = ?").arg(column),
                        {idNum.trimmed()}, column);
}

QString GetTransmittalDate(db::Database &db, const QString &idNum)
{
    const db::Recordset rs = db.call(QStringLiteral("Medic_PatientTagForTransmittal"), {idNum});
    return rs.isEmpty() ? QString() : fmt::formatDate(rs.dateTime(QStringLiteral("TransDate")), QStringLiteral("mm/dd/yyyy"));
}

// Keeps two kinds of absence apart: no claim header gives an empty text, while a header without a
// valid receipt date gives "Not Yet".
QString GetPHICReceivedDate(db::Database &db, const QString &idNum)
{
    const auto row =
        lookup::firstRow(db, QStringLiteral("SELECT PHICReceived FROM Medicare.tbMedPatient WHERE IDNum = ?"), {idNum});
    if (!row)
        return {};
    const QDateTime received = row->dateTime(QStringLiteral("PHICReceived"));
    return received.isValid() ? fmt::formatDate(received, QStringLiteral("mm/dd/yyyy")) : QStringLiteral("Not Yet");
}

bool DumpCompensableExists(db::Database &db, const QString &idNum)
{
    return lookup::exists(db, QStringLiteral("SELECT IDNum FROM Medicare.Medic_DumpCompensable WHERE IDNum = ?"), {idNum});
}

// Tests for the presence of a row and reads none of the saved amounts, so a computation with zero
// amounts still counts.
bool ActualExists(db::Database &db, const QString &idNum)
{
    return lookup::exists(db, QStringLiteral("SELECT IDNum FROM Medicare.tbMedActual WHERE IDNum = ?"), {idNum});
}

QString GetBirthDate(db::Database &db, const QString &hospNum)
{
    const QString birth = fmt::formatDate(
        lookup::dateTime(db, QStringLiteral("SELECT BirthDate FROM Patient_Data.tbMaster WHERE hospnum = ?"), {hospNum},
                         QStringLiteral("BirthDate")),
        QStringLiteral("mm/dd/yyyy"));
    // Stored whatever the lookup gave, so a patient without a usable date does not leave the
    // previous patient's birth date in the global.
    globals().gBirthDate = birth;
    return birth;
}

// The calculation is left to the database function; both dates go to it as text, today's in the
// form mm/dd/yyyy. No row gives an empty text.
QString GetAge(db::Database &db, const QString &birthDate)
{
    const db::Recordset rs = db.call(QStringLiteral("Patient_data.dbo.Fn_GetAge"),
                                     {birthDate, fmt::formatDate(today(), QStringLiteral("mm/dd/yyyy"))});
    return rs.isEmpty() ? QString() : rs.text(QStringLiteral("Age"));
}

// Counts completed months, then takes off the whole years. Born 03/20/1990, as of 08/10/2024: day
// 10 is before day 20, so counting starts from April; 412 months less 34 years (408) gives "4M".
QString GetAgeMonths(const QString &birthDate, const QString &asOfDate)
{
    // The blank mask still contains its slashes, so trimming alone would not make it empty and
    // readDay would throw on it.
    if (birthDate.trimmed().isEmpty() || birthDate == QLatin1String("  /  /    "))
        return {};
    const QDate birth = readDay(birthDate, "birth date");
    const QDate asOf = readDay(asOfDate, "as-of date");
    // Before the birthday's day of the month, count from the next month.
    int month = birth.month(), year = birth.year();
    // A December birth rolls into January of the next year: born 12/20/2000, as of 01/10/2024, the
    // count starts from 01/2001 and the result is "0M".
    if (asOf.day() < birth.day() && ++month == 13) {
        month = 1;
        ++year;
    }
    const int months = (asOf.year() * 12 + asOf.month()) - (year * 12 + month);
    // Uses the adjusted month and year, as the line above does. Mixing in the original birth month
    // would break the remainder, which otherwise stays between 0 and 11.
    const int years = asOf.year() - year - (month > asOf.month() ? 1 : 0);
    return QString::number(months - 12 * years) + u'M';
}

// COALESCE makes a NULL number and an empty one alike, so a visit row without a number answers
// false, just as a missing row does.
bool HasHemoNum(db::Database &db, const QString &idNum)
{
    return lookup::exists(
        db, QStringLiteral("SELECT IDNum FROM Patient_Data.tbOutPatient WHERE IDNum = ? AND COALESCE(HemoNum, '') <> ''"),
        {idNum});
}

QString GetERTag(db::Database &db, const QString &idNum)
{
    return lookup::exists(
               db, QStringLiteral("SELECT IDNum FROM Patient_Data.tbOutPatient WHERE IDNum = ? AND COALESCE(ERNum, '') <> ''"),
               {idNum})
               ? QStringLiteral("W/ ER")
               : QString();
}

// The answer is whether the procedure returns a row at all; the row's contents are not looked at.
bool IsHMOAccount(db::Database &db, const QString &idNum)
{
    return !db.call(QStringLiteral("Medicare..Medic_CheckIfHMOAccount"), {idNum.trimmed()}).isEmpty();
}

QString GetMedicareCategory(db::Database &db, const QString &idNum)
{
    const db::Recordset rs = db.call(QStringLiteral("Medicare.dbo.Medic_GetMedicareCategory"), {idNum});
    return rs.isEmpty() ? QString() : rs.text(QStringLiteral("Category"));
}

void LoadRVSIllnessCode(db::Database &db, const QString &idNum)
{
    auto &g = globals();
    // Cleared before the query, so the old codes are gone even if the statement throws, not only
    // when no row is found.
    g.gClaimRVS.clear();
    g.gClaimIllnessCode.clear();
    const auto row = lookup::firstRow(
        db, QStringLiteral("SELECT RVS, IllnessCode FROM Medicare.tbMedPatient WHERE IDNum = ?"), {idNum.trimmed()});
    if (!row)
        return;
    g.gClaimRVS = row->text(QStringLiteral("RVS"));
    g.gClaimIllnessCode = row->text(QStringLiteral("IllnessCode"));
}

// Takes the largest role count, not the sum: three doctors with a fee in one role and two in
// another give "3", not "5".
QString GetPhysicianCount(db::Database &db, const QString &idNum)
{
    // Each role counted by the one rule of role tags: "P", "P2" and a tag
    // of no role are physicians alike.
    std::array<int, 4> byRole{};
    db::Recordset rs = db.query(QStringLiteral("SELECT DocType FROM Medicare.tbMedDoctors WHERE IDNum = ? AND ") +
                                    doctors::hasFeeCondition(QStringLiteral("actualPF")),
                                {idNum});
    // The role's numeric value is the array index, so roleOfTag must stay within 0 to 3; a further
    // role needs a larger array. Tags are trimmed and upper-cased first, so "p2 " counts as "P2".
    for (; !rs.eof(); rs.moveNext())
        ++byRole[static_cast<size_t>(doctors::roleOfTag(rs.text(QStringLiteral("DocType")).trimmed().toUpper()))];
    return QString::number(*std::max_element(byRole.begin(), byRole.end()));
}

QString GetDiagnosisCount(db::Database &db, const QString &idNum)
{
    return QString::number(lookup::integer(
        db, QStringLiteral("SELECT COUNT(DiagID) AS Total FROM Medicare.tbMedDiagnosis WHERE IDNum = ?"), {idNum},
        QStringLiteral("Total")));
}

// Counts the doctors with a fee across all roles together, unlike GetPhysicianCount, which takes
// the fullest role.
QString GetDoctorPages(db::Database &db, const QString &idNum)
{
    const qint64 doctors = lookup::integer(
        db,
        QStringLiteral("SELECT COUNT(IDNum) AS Total FROM Medicare.tbMedDoctors WHERE IDNum = ? AND ") +
            doctors::hasFeeCondition(QStringLiteral("actualPF")),
        {idNum}, QStringLiteral("Total"));
    // Dividing by 3.0 keeps the fraction; integer division would turn 4 doctors into 1 page and
    // lose the remainder.
    return fmt::numberText(static_cast<double>(doctors) / 3.0);
}

// On the shared connection.
QString GetUserName(const QString &employeeCode) { return GetUserName(globals().db(), employeeCode); }
num::Currency GetDoctorPF(const QString &idNum, const QString &docCode, const QString &role, int mode)
{
    return GetDoctorPF(globals().db(), idNum, docCode, role, mode);
}
int GetPatientConfinementCount(const QString &hospNum, const QString &asOfDate, bool isOWWA)
{
    return GetPatientConfinementCount(globals().db(), hospNum, asOfDate, isOWWA);
}
int GetMemberConfinementCount(const QString &memberNumber, const QString &asOfDate)
{
    return GetMemberConfinementCount(globals().db(), memberNumber, asOfDate);
}
// These short forms ask globals() for the connection on each call and keep no reference to it, so
// they use whichever one is current at that moment.
QString GetMembershipName(int code) { return GetMembershipName(globals().db(), code); }
bool IsFiled(const QString &idNum) { return IsFiled(globals().db(), idNum); }
QString GetTransmittalDate(const QString &idNum) { return GetTransmittalDate(globals().db(), idNum); }
QString GetPHICReceivedDate(const QString &idNum) { return GetPHICReceivedDate(globals().db(), idNum); }
bool DumpCompensableExists(const QString &idNum) { return DumpCompensableExists(globals().db(), idNum); }
bool ActualExists(const QString &idNum) { return ActualExists(globals().db(), idNum); }
QString GetBirthDate(const QString &hospNum) { return GetBirthDate(globals().db(), hospNum); }
QString GetAge(const QString &birthDate) { return GetAge(globals().db(), birthDate); }
bool HasHemoNum(const QString &idNum) { return HasHemoNum(globals().db(), idNum); }
QString GetERTag(const QString &idNum) { return GetERTag(globals().db(), idNum); }
bool IsHMOAccount(const QString &idNum) { return IsHMOAccount(globals().db(), idNum); }
QString GetMedicareCategory(const QString &idNum) { return GetMedicareCategory(globals().db(), idNum); }
void LoadRVSIllnessCode(const QString &idNum) { LoadRVSIllnessCode(globals().db(), idNum); }
QString GetPhysicianCount(const QString &idNum) { return GetPhysicianCount(globals().db(), idNum); }
QString GetDiagnosisCount(const QString &idNum) { return GetDiagnosisCount(globals().db(), idNum); }
QString GetDoctorPages(const QString &idNum) { return GetDoctorPages(globals().db(), idNum); }

} // namespace cd::modTemp
