/*
 * Supplies the day counts, SQL fragments, text forms and argument readings that claim procedures
 * share. The longest path runs through claimStays: it selects claims by patient or member, drops
 * those of the other membership group or outside the window, and has confinementDays count the
 * rest, which totalDays can then add up. The window is passed in, and yearWindow builds one from
 * typed text. Nothing is kept between calls, and claimStays alone queries the database. Date text
 * is treated in two ways: dateArgument throws on text it cannot read, while yearWindow falls back
 * to 1 January.
 */
#include "procedures/SharedServicesSupport.h"

#include "platform/components/DataComponent.h"
#include "platform/db/DbError.h"
#include "platform/db/Dialect.h"
#include "platform/db/NameSearch.h"
#include "platform/fmt/Format.h"

#include <algorithm>

namespace cd::shared {

QString patientTable(const QString &idNum)
{
    // The emptiness test must come first, since back() needs a character. QChar::isDigit also
    // accepts decimal digits of other scripts, so the limit of 128 leaves just 0 to 9.
    const bool admission = !idNum.isEmpty() && idNum.back().isDigit() && idNum.back().unicode() < 128;
    return admission ? QStringLiteral("Patient_Data.tbPatient") : QStringLiteral("Patient_Data.tbOutPatient");
}

QString personName(const QString &last, const QString &first, const QString &middle)
{
    return listName(last, first, middle);
}

QString userName(const QString &first, const QString &middle, const QString &last)
{
    QStringList parts;
    if (!first.trimmed().isEmpty())
        parts << first.trimmed();
    if (!middle.trimmed().isEmpty())
        parts << middle.trimmed().left(1) + u'.';
    if (!last.trimmed().isEmpty())
        parts << last.trimmed();
    return parts.join(u' ');
}

PaymentOrder paymentOrder(const db::ProcedureCall &call, int i)
{
    return call.has(i) ? paymentOrderOf(call.text(i)) : std::nullopt;
}

QString paymentsWithoutOrderApart(const QString &idNum, const QString &receipt, const QString &nothing)
{
    return QStringLiteral("Claim %1 has more than one payment without an order under receipt %2: they cannot be told "
                          "apart. %3")
        .arg(idNum, receipt, nothing);
}

QString startsWithPattern(const QString &typed)
{
    return db::beginsWithPattern(typed);
}

QString dayText(const QDate &day)
{
    return day.isValid() ? fmt::formatDate(day, QStringLiteral("mm/dd/yyyy")) : QString();
}

int confinementDays(const QDate &admitted, const QDate &discharged, bool visit, const QDate &from, const QDate &to,
                    const QDate &today)
{
    if (!admitted.isValid())
        return 0;
    // A visit is judged by its admission day alone; its discharge date plays no part.
    if (visit)
        return admitted >= from && admitted <= to ? 1 : 0;
    QDate end = discharged.isValid() ? discharged : today;
    // A discharge before the admission, or an admission later than today, is treated as a stay of
    // one day, so the count never runs backwards.
    if (end < admitted)
        end = admitted;
    // The discharge day is not counted: admitted 1 March and discharged 4 March, the last night is
    // 3 March and the stay counts 3 days. A same-day stay keeps its one day.
    const QDate lastNight = end == admitted ? admitted : end.addDays(-1);
    const QDate a = std::max(admitted, from);
    const QDate b = std::min(lastNight, to);
    // daysTo leaves out the starting day, hence the 1 added. When the stay and the window share no
    // day, a falls after b and the result is 0.
    return a > b ? 0 : static_cast<int>(a.daysTo(b)) + 1;
}

CountWindow yearWindow(const QString &startText, const QDate &today)
{
    QDate from;
    // Empty or unreadable text leaves the date invalid and raises no error, so the next step
    // supplies 1 January of today's year.
    if (const auto start = fmt::readDate(startText.trimmed()))
        from = start->date();
    if (!from.isValid())
        from = QDate(today.year(), 1, 1);
    return {from, QDate(from.year(), 12, 31)};
}

std::vector<ClaimStay> claimStays(db::Database &db, StayFilter filter, const QString &key, const CountWindow &window,
                                  bool owwa)
{
    // The claim header's own hospital number is matched just when neither an admission nor a visit
    // exists for the claim. The condition has three placeholders, so the key is bound three times
    // below.
    const QString where = filter == StayFilter::HospNum
                              ? QStringLiteral("(a.HospNum = ? OR o.HospNum = ? "
                                               "OR (a.IDNum IS NULL AND o.IDNum IS NULL AND p.HospNum = ?))")
                              : QStringLiteral("f.MemberNumber = ?");
    const db::Params params = filter == StayFilter::HospNum ? db::Params{key, key, key} : db::Params{key};
    // Dates and hospital number come from the admission first, then the visit, then the claim
    // header. The history is grouped to one row per claim so that its join adds no rows; MAX takes
    // the diagnosis that sorts last, not the latest one.
    const db::Recordset rs = db.query(
        QStringLiteral(
            "SELECT p.IDNum, COALESCE(a.HospNum, o.HospNum, p.HospNum) AS HospNum, "
            "COALESCE(a.AdmDate, o.AdmDate, p.AdmDate) AS AdmDate, "
            "COALESCE(a.DcrDate, o.DcrDate, p.dcrdate) AS DcrDate, p.MemberType, f.MemberNumber, "
            "m.LastName, m.FirstName, m.MiddleName, h.Diagnosis, "
            "c.MedRoomBoard, c.MedDrug, c.MedOthers, c.MedOR, c.DrugsOutside "
            "FROM Medicare.tbMedPatient p "
            "LEFT JOIN Patient_Data.tbPatient a ON a.IDNum = p.IDNum "
            "LEFT JOIN Patient_Data.tbOutPatient o ON o.IDNum = p.IDNum "
            "LEFT JOIN Medicare.tbMedForm1 f ON f.IDNum = p.IDNum "
            "LEFT JOIN Patient_Data.tbMaster m ON m.hospnum = COALESCE(a.HospNum, o.HospNum, p.HospNum) "
            "LEFT JOIN (SELECT IDNum, MAX(COALESCE(FinalDiagnosis, AdmDiagnosis)) AS Diagnosis "
            "           FROM Patient_Data.tbPatientHistory GROUP BY IDNum) h ON h.IDNum = p.IDNum "
            "LEFT JOIN Medicare.tbMedActual c ON c.IDNum = p.IDNum "
            "WHERE %1")
            .arg(where),
        params);
    const QDate today = db.serverNow().date();
    std::vector<ClaimStay> stays;
    for (const auto &row : rs.rows()) {
        // A one-row recordset gives each row the typed access by column name.
        db::Recordset one(rs.columns(), {row});
        const bool isOwwa = one.text(QStringLiteral("MemberType")).trimmed() == QLatin1String(kOwwaMemberType);
        if (isOwwa != owwa)
            continue;
        ClaimStay s;
        s.idNum = one.text(QStringLiteral("IDNum"));
        s.hospNum = one.text(QStringLiteral("HospNum"));
        s.patientName = personName(one.text(QStringLiteral("LastName")), one.text(QStringLiteral("FirstName")),
                                   one.text(QStringLiteral("MiddleName")));
        s.memberNumber = one.text(QStringLiteral("MemberNumber"));
        s.memberType = one.text(QStringLiteral("MemberType"));
        s.diagnosis = one.text(QStringLiteral("Diagnosis"));
        s.admitted = one.dateTime(QStringLiteral("AdmDate")).date();
        s.discharged = one.dateTime(QStringLiteral("DcrDate")).date();
        s.visit = s.idNum.endsWith(u'B');
        if (!s.admitted.isValid())
            continue;
        const QDate end = s.discharged.isValid() ? s.discharged : today;
        // A claim that merely touches the window is kept, even with no days in it: with a window
        // from 1 January, a stay of 28 December to 1 January is listed with 0 days, its last night
        // being 31 December.
        if (end < window.from || s.admitted > window.to)
            continue;
        s.room = one.money(QStringLiteral("MedRoomBoard"));
        s.drugs = one.money(QStringLiteral("MedDrug"));
        s.others = one.money(QStringLiteral("MedOthers"));
        s.orFee = one.money(QStringLiteral("MedOR"));
        s.outside = one.money(QStringLiteral("DrugsOutside"));
        s.days = confinementDays(s.admitted, s.discharged, s.visit, window.from, window.to, today);
        stays.push_back(std::move(s));
    }
    // The claim key breaks ties between equal admission dates, which keeps the order steady.
    std::sort(stays.begin(), stays.end(), [](const ClaimStay &x, const ClaimStay &y) {
        return x.admitted != y.admitted ? x.admitted < y.admitted : x.idNum < y.idNum;
    });
    return stays;
}

int totalDays(const std::vector<ClaimStay> &stays)
{
    int n = 0;
    for (const auto &s : stays)
        n += s.days;
    return n;
}

// All three branches yield the same columns, with NULL where a source has none, so a caller can
// swap them freely. Unlike in patientTable, an ending other than D or B means the admissions
// table.
QString confinementSource(const QString &idNum)
{
    if (idNum.endsWith(u'D'))
        return QStringLiteral("(SELECT IDNum, HospNum, AdmDate, dcrdate AS DcrDate, NULL AS RoomID, NULL AS AccountNum "
                              "FROM Medicare.tbMedPatient)");
    if (idNum.endsWith(u'B'))
        return QStringLiteral("(SELECT IDNum, HospNum, AdmDate, DcrDate, NULL AS RoomID, AccountNum "
                              "FROM Patient_Data.tbOutPatient)");
    return QStringLiteral("(SELECT IDNum, HospNum, AdmDate, DcrDate, RoomID, AccountNum FROM Patient_Data.tbPatient)");
}

QVariant dateArgument(const db::ProcedureCall &call, int i, const char *what)
{
    const QVariant v = call.arg(i);
    if (v.isNull())
        return {};
    if (v.typeId() == QMetaType::QDate || v.typeId() == QMetaType::QDateTime)
        return call.dateTime(i);
    const QString typed = v.toString().trimmed();
    if (typed.isEmpty())
        return {};
    const auto day = fmt::readDate(typed);
    // Positions count from 0 in the code and from 1 in the message.
    if (!day)
        throw db::DbError(what ? QStringLiteral("The %1 '%2' is not a date").arg(QLatin1String(what), typed)
                               : QStringLiteral("Argument %1 is not a date: '%2'").arg(i + 1).arg(typed));
    return *day;
}

QDateTime requiredDate(const db::ProcedureCall &call, int i)
{
    // No name is passed on, so both errors, for unreadable text and for a missing date, give the
    // argument's position.
    const QVariant day = dateArgument(call, i);
    if (day.isNull())
        throw db::DbError(QStringLiteral("Argument %1 must be a date").arg(i + 1));
    return day.toDateTime();
}

} // namespace cd::shared
