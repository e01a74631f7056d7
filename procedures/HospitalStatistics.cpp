// The server procedures of the hospital statistics report: the figures the
// mandatory monthly report counts from the medical records, the stored
// report's rows, and the census of its front page.
//
// A patient counts as NHIP when the admission has a PhilHealth claim (a row
// of Medicare.tbMedPatient), otherwise as NON-NHIP. A report period is whole
// days: from the first day's midnight to the end of the last day.
#include "platform/db/DbError.h"
#include "platform/db/Procedures.h"
#include "platform/fmt/Format.h"

#include <algorithm>

namespace {

using namespace cd;

struct Period {
    QDate start;
    QDate end;
};

// The period's two days, given as dates or as "mm/dd/yyyy" texts.
Period periodOf(db::ProcedureCall &call)
{
    const Period p{call.dateTime(0).date(), call.dateTime(1).date()};
    if (!p.start.isValid() || !p.end.isValid())
        throw db::DbError(QStringLiteral("The report period needs a start date and an end date"));
    return p;
}

db::Params dischargeRange(const Period &p) { return {QVariant(p.start), QVariant(fmt::rangeEndTime(p.end))}; }

// Admissions with their claim, if any; those discharged in the period.
const QString kAdmissions =
    QStringLiteral("FROM Patient_Data.tbPatient p LEFT JOIN Medicare.tbMedPatient m ON m.IDNum = p.IDNum ");
const QString kDischargedInPeriod = QStringLiteral("WHERE p.DcrDate >= ? AND p.DcrDate <= ? ");
const QString kNhip = QStringLiteral("SUM(CASE WHEN m.IDNum IS NULL THEN 0 ELSE 1 END) AS PHIC, "
                                     "SUM(CASE WHEN m.IDNum IS NULL THEN 1 ELSE 0 END) AS NONPHIC ");

// The most frequent codes first, ties by code; at most `top` rows. The
// ranking is done here, not by the server's collation, so that both engines
// order codes alike.
db::Recordset ranked(db::Recordset rs, const QString &descriptionColumn, int top)
{
    struct Rank {
        QString code;
        QVariant description;
        qint64 nhip, nonNhip;
    };
    std::vector<Rank> ranks;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext())
        ranks.push_back({rs.text(QStringLiteral("Code")), rs.value(QStringLiteral("Description")),
                         rs.integer(QStringLiteral("PHIC")), rs.integer(QStringLiteral("NONPHIC"))});
    std::stable_sort(ranks.begin(), ranks.end(), [](const Rank &a, const Rank &b) {
        const qint64 na = a.nhip + a.nonNhip, nb = b.nhip + b.nonNhip;
        return na != nb ? na > nb : a.code < b.code;
    });
    if (ranks.size() > static_cast<size_t>(top))
        ranks.resize(static_cast<size_t>(top));
    std::vector<db::Row> rows;
    for (const Rank &r : ranks)
        rows.push_back({r.description, QVariant(r.nhip), QVariant(r.nonNhip), QVariant(r.code)});
    return db::Recordset({descriptionColumn, QStringLiteral("PHIC"), QStringLiteral("NONPHIC"), QStringLiteral("ICDCode")},
                         std::move(rows));
}

// The principal final diagnosis (the first the medical records coded) of
// the admissions discharged in the period, by ICD code; `deaths` keeps those
// who died. A diagnosis without a code is not ranked.
db::Recordset finalDiagnoses(db::ProcedureCall &call, bool deaths, int top)
{
    const Period p = periodOf(call);
    db::Params params = dischargeRange(p);
    QString sql = QStringLiteral("SELECT d.ICDCode AS Code, "
                                 "MIN(COALESCE(NULLIF(d.ICDDescription, ''), d.ICDDiagnosis)) AS Description, ") +
                  kNhip + kAdmissions +
                  QStringLiteral("JOIN Patient_Data.tbPatientDiagnosis d ON d.IDNum = p.IDNum AND d.DiagNum = 1 ") +
                  kDischargedInPeriod + QStringLiteral("AND d.ICDCode IS NOT NULL AND d.ICDCode <> '' ");
    if (deaths) {
        sql += QStringLiteral("AND p.Condition = ? ");
        params.push_back(QStringLiteral("E"));
    }
    sql += QStringLiteral("GROUP BY d.ICDCode");
    return ranked(call.db.query(sql, params), QStringLiteral("ICDDiagnosis"), top);
}

} // namespace

// The ten most frequent final diagnoses of the in-patients discharged in the
// period, counted NHIP and NON-NHIP.
CLAIMSDESK_READING_PROCEDURE(Medic_GetCausesOfConfinement)
{
    return finalDiagnoses(call, false, 10);
}

// The five most frequent final diagnoses of the in-patients who died in the
// period.
CLAIMSDESK_READING_PROCEDURE(Medic_GetMortalityCensus)
{
    return finalDiagnoses(call, true, 5);
}

// The ten most frequent procedures the medical records coded for the
// in-patients discharged in the period, each performance counted once.
CLAIMSDESK_READING_PROCEDURE(Medic_GetSurgicalOutput)
{
    const Period p = periodOf(call);
    const QString sql = QStringLiteral("SELECT x.ICDCode AS Code, MIN(x.Description) AS Description, ") + kNhip +
                        kAdmissions + QStringLiteral("JOIN Patient_Data.tbPatientProcedure x ON x.IDNum = p.IDNum ") +
                        kDischargedInPeriod +
                        QStringLiteral("AND x.ICDCode IS NOT NULL AND x.ICDCode <> '' GROUP BY x.ICDCode");
    return ranked(call.db.query(sql, dischargeRange(p)), QStringLiteral("SurgicalDesc"), 10);
}

// The stored rows of the report period (its start and end dates together),
// each section's rows in their order.
CLAIMSDESK_READING_PROCEDURE(Medic_GetMandatoryReportData)
{
    const Period p = periodOf(call);
    return call.db.query(QStringLiteral("SELECT TransType, Description, NHIP, NONNHIP, RowNum "
                                        "FROM Medicare.tbMedStatisticsReport WHERE StartDate = ? AND EndDate = ? "
                                        "ORDER BY TransType, CASE WHEN RowNum IS NULL THEN 1 ELSE 0 END, RowNum"),
                         {QVariant(p.start), QVariant(p.end)});
}

// One stored row: period, section code, description, the two counts and
// the row of its section.
CLAIMSDESK_PROCEDURE(Medic_SaveMandatoryData)
{
    const Period p = periodOf(call);
    const QString code = call.text(2).trimmed();
    if (code.isEmpty())
        throw db::DbError(QStringLiteral("A statistics report row needs its section code"));
    // A row without a description is stored with an empty one, not NULL.
    QString description = call.text(3);
    if (description.isNull())
        description = QStringLiteral("");
    call.db.execute(QStringLiteral("INSERT INTO Medicare.tbMedStatisticsReport "
                                   "(StartDate, EndDate, TransType, Description, NHIP, NONNHIP, RowNum) "
                                   "VALUES (?, ?, ?, ?, ?, ?, ?)"),
                    {QVariant(p.start), QVariant(p.end), code, description, call.integer(4), call.integer(5),
                     call.has(6) ? QVariant(call.integer(6)) : QVariant()});
    return {};
}

// The front page's census of the period, NHIP and NON-NHIP: admissions,
// discharges (the dead included), deaths, in-patient service days (each
// day a patient was confined, the day of discharge not counted, a stay
// begun and ended on one day counted once; a patient still confined counts
// up to today), and the days of stay of those discharged; with the days of
// the period, over which the template works out the occupancy.
CLAIMSDESK_READING_PROCEDURE(MedicRep_MandatoryCensus)
{
    const Period p = periodOf(call);
    const QDate today = call.db.serverNow().date();
    db::Recordset rs = call.db.query(
        QStringLiteral("SELECT p.AdmDate, p.DcrDate, p.Condition, CASE WHEN m.IDNum IS NULL THEN 0 ELSE 1 END AS NHIP ") +
            kAdmissions + QStringLiteral("WHERE p.AdmDate <= ? AND (p.DcrDate IS NULL OR p.DcrDate >= ?)"),
        {QVariant(fmt::rangeEndTime(p.end)), QVariant(p.start)});
    struct Figures {
        qint64 admissions = 0, discharges = 0, deaths = 0, patientDays = 0, stayDays = 0;
    } by[2];
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
        Figures &f = by[rs.integer(QStringLiteral("NHIP")) ? 0 : 1];
        const QDate admitted = rs.dateTime(QStringLiteral("AdmDate")).date();
        const QDateTime dischargedAt = rs.dateTime(QStringLiteral("DcrDate"));
        const QDate discharged = dischargedAt.isValid() ? dischargedAt.date() : QDate();
        if (admitted >= p.start && admitted <= p.end)
            ++f.admissions;
        if (discharged.isValid() && discharged >= p.start && discharged <= p.end) {
            ++f.discharges;
            if (rs.text(QStringLiteral("Condition")).trimmed() == QLatin1String("E"))
                ++f.deaths;
            f.stayDays += std::max<qint64>(1, admitted.daysTo(discharged));
        }
        const QDate last = discharged.isValid() ? (discharged > admitted ? discharged.addDays(-1) : admitted)
                                                : std::min(today, p.end);
        const QDate from = std::max(admitted, p.start), to = std::min(last, p.end);
        if (from <= to)
            f.patientDays += from.daysTo(to) + 1;
    }
    db::Row row;
    for (const Figures &f : by)
        row << QVariant(f.admissions) << QVariant(f.discharges) << QVariant(f.deaths) << QVariant(f.patientDays)
            << QVariant(f.stayDays);
    row << QVariant(qint64(p.start.daysTo(p.end) + 1));
    return db::Recordset({QStringLiteral("NHIPAdmissions"), QStringLiteral("NHIPDischarges"),
                          QStringLiteral("NHIPDeaths"), QStringLiteral("NHIPPatientDays"), QStringLiteral("NHIPStayDays"),
                          QStringLiteral("NONNHIPAdmissions"), QStringLiteral("NONNHIPDischarges"),
                          QStringLiteral("NONNHIPDeaths"), QStringLiteral("NONNHIPPatientDays"),
                          QStringLiteral("NONNHIPStayDays"), QStringLiteral("DaysInPeriod")},
                         {row});
}
