// The claims of a period by the kind of benefit they availed of, for the
// third viewer's list of availments per patient type.
#include "platform/components/PackageKey.h"
#include "platform/db/Procedures.h"
#include "procedures/FollowUpSupport.h"
#include "procedures/ReportPeriods.h"

using namespace cd;
using namespace cd::followup_procedures;
using namespace cd::report_periods;

namespace {

// A package the insurer pays as a case rate: flagged as one, and not the
// "no package" row ("1"), which the table also flags.
bool caseRate(const db::Recordset &r, const QString &prefix)
{
    return !packages::none(r.text(prefix + QStringLiteral("ID"))) && r.flag(prefix + QStringLiteral("ACR"));
}

bool zBenefit(const db::Recordset &r, const QString &prefix)
{
    return !r.text(prefix + QStringLiteral("ID")).trimmed().isEmpty() && r.flag(prefix + QStringLiteral("Z"));
}

} // namespace

// (start, end, availment type "1" to "5"): the claims discharged in the
// period that availed of that kind of benefit, in the order of discharge,
// with the case rates of their computation, the hospital's share of the
// benefit and the doctors' fees on it. The kind, by the claim's key and its
// records:
//   1 Case Rate   an admission (a key ending in a digit) whose computation
//                 takes a case rate, first or second, other than a Z-benefit;
//   2 Direct Filer a direct filing (a key ending in "D");
//   3 Z-Benefit   a claim whose computation takes a Z-benefit package;
//   4 ER          an out-patient visit ("B") that came through the emergency
//                 room (its visit holds an emergency-room number);
//   5 Hemo        a visit or an admission for hemodialysis.
// Any other type lists nothing.
CLAIMSDESK_READING_PROCEDURE(MedicRep_AvailmentsPerType)
{
    const Span span = days(requiredDate(call, 0).date(), requiredDate(call, 1).date());
    const QString type = call.text(2).trimmed();
    const db::Recordset rs = call.db.query(
        QStringLiteral("SELECT p.IDNum, p.AdmDate, p.dcrdate, %1, %2, "
                       "COALESCE(a.MedRoomBoard, 0) + COALESCE(a.MedDrug, 0) + COALESCE(a.MedOthers, 0) + "
                       "COALESCE(a.MedOR, 0) AS HospitalShare, "
                       "(SELECT SUM(COALESCE(d.MedicarePF, 0)) FROM Medicare.tbMedDoctors d WHERE d.IDNum = p.IDNum) AS PF, "
                       "k1.PackageID AS FirstID, k1.Package AS FirstPackage, k1.isACR AS FirstACR, k1.isZBenefit AS FirstZ, "
                       "k2.PackageID AS SecondID, k2.Package AS SecondPackage, k2.isACR AS SecondACR, "
                       "k2.isZBenefit AS SecondZ, o.ERNum, COALESCE(o.ishemodialysis, 0) AS VisitHemo, "
                       "COALESCE(ad.IsHemodialysis, 0) AS AdmissionHemo "
                       "FROM Medicare.tbMedPatient p %3 %4 "
                       "LEFT JOIN Medicare.tbMedActual a ON a.IDNum = p.IDNum "
                       "LEFT JOIN %5 LEFT JOIN %6 "
                       "LEFT JOIN Patient_Data.tbOutPatient o ON o.IDNum = p.IDNum "
                       "LEFT JOIN Patient_Data.tbPatient ad ON ad.IDNum = p.IDNum "
                       "WHERE p.dcrdate >= ? AND p.dcrdate < ? ORDER BY p.dcrdate, p.IDNum")
            .arg(namesColumns(), memberTypeNameColumn(), namesJoins(), memberTypeJoin(),
                 packages::packageNamedBy(QStringLiteral("k1"), QStringLiteral("a.PackageID")),
                 packages::packageNamedBy(QStringLiteral("k2"), QStringLiteral("a.PackageIDSecondary"))),
        {span.from, span.before});
    db::Recordset::Builder out({QStringLiteral("IDNum"), QStringLiteral("PatientName"), QStringLiteral("MemberTypeName"),
                                QStringLiteral("AdmDate"), QStringLiteral("DcrDate"), QStringLiteral("CaseRate"),
                                QStringLiteral("HospitalShare"), QStringLiteral("PF")});
    const QString first = QStringLiteral("First"), second = QStringLiteral("Second");
    db::Recordset r = rs;
    for (int i = 0; i < rs.recordCount(); ++i) {
        r.move(i);
        const QString key = r.text(QStringLiteral("IDNum")).trimmed();
        const QChar last = key.isEmpty() ? QChar() : key.back().toUpper();
        const bool admission = last.isDigit(), visit = last == u'B';
        const bool rated = (caseRate(r, first) && !zBenefit(r, first)) || (caseRate(r, second) && !zBenefit(r, second));
        bool wanted = false;
        if (type == QLatin1String("1"))
            wanted = admission && rated;
        else if (type == QLatin1String("2"))
            wanted = last == u'D';
        else if (type == QLatin1String("3"))
            wanted = zBenefit(r, first) || zBenefit(r, second);
        else if (type == QLatin1String("4"))
            wanted = visit && !r.text(QStringLiteral("ERNum")).trimmed().isEmpty();
        else if (type == QLatin1String("5"))
            wanted = (visit && r.flag(QStringLiteral("VisitHemo"))) || (admission && r.flag(QStringLiteral("AdmissionHemo")));
        if (!wanted)
            continue;
        // The packages the computation takes, the first before the second.
        QStringList rates;
        for (const QString &which : {first, second}) {
            if (!packages::none(r.text(which + QStringLiteral("ID"))))
                rates << r.text(which + QStringLiteral("Package")).trimmed();
        }
        out.row({key, patientName(r), r.text(QStringLiteral("MemberTypeName")).trimmed(), r.value(QStringLiteral("AdmDate")),
                 r.value(QStringLiteral("dcrdate")), rates.join(QStringLiteral(" / ")),
                 QVariant::fromValue(r.money(QStringLiteral("HospitalShare"))), QVariant::fromValue(r.money(QStringLiteral("PF")))});
    }
    return out.finish();
}
