#include "printing/ConfinementInfo.h"

#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/fmt/Format.h"
#include "printing/Form2Fill.h"
#include "printing/Form2Fields.h"

namespace cd::printing {

namespace {

// How a column reaches the form.
enum class As {
    Flag,      // a truth value
    Text,      // as the column holds it
    Dates,     // a list of dates: its first 255 characters
    DashDate,  // a package entry's date, its "/" as "-"
    Newborn,   // the newborn care package's letters; "ABC", none ticked, prints nothing
};

struct Place {
    int position;
    const char *column;
    As as;
};

// In the order the form gets them.
const Place kPlaces[] = {
    {111, "isPatientReferred", As::Flag},
    {112, "NameOfReferralHCI", As::Text},
    {110, "PatientDisposition", As::Text},
    {113, "ReferralAddress", As::Text},
    {114, "ReferralReason", As::Text},
    {115, "AccomodationType", As::Text},
    {116, "isHemoProcedure", As::Flag},
    {117, "isPDProcedure", As::Flag},
    {118, "isRLINACProcedure", As::Flag},
    {119, "isRCOBALTProcedure", As::Flag},
    {120, "isBTProcedure", As::Flag},
    {121, "isBrachyProcedure", As::Flag},
    {122, "isChemoProcedure", As::Flag},
    {123, "isSDProcedure", As::Flag},
    {124, "HemoProcedureDates", As::Dates},
    {125, "PDProcedureDates", As::Dates},
    {126, "RLINACProcedureDates", As::Dates},
    {127, "RCOBALTProcedureDates", As::Dates},
    {128, "BTProcedureDates", As::Dates},
    {129, "BrachyProcedureDates", As::Dates},
    {130, "ChemoProcedureDates", As::Dates},
    {131, "SDProcedureDates", As::Dates},
    {132, "ZBPCode", As::Text},
    {133, "ABPackageDayZero", As::DashDate},
    {134, "ABPackageDayThree", As::DashDate},
    {135, "ABPackageDaySeven", As::DashDate},
    {136, "ABPackageRIG", As::DashDate},
    {137, "ABPackageOthers", As::DashDate},
    {150, "MCPPackageFirst", As::DashDate},
    {151, "MCPPackageSecond", As::DashDate},
    {152, "MCPPackageThird", As::DashDate},
    {153, "MCPPackageFourth", As::DashDate},
    {138, "ENewbornCareIDON", As::Text},
    {139, "ENewbornCareEStSC", As::Text},
    {140, "ENewbornCareTCC", As::Text},
    {141, "ENewbornCareEP", As::Text},
    {142, "ENewbornCareWotN", As::Text},
    {143, "ENewbornCareVkA", As::Text},
    {144, "ENewbornCareBCGV", As::Text},
    {145, "ENewbornCareNsoMBfEBFI", As::Text},
    {146, "ENewbornCareHepaB", As::Text},
    {147, "TBDotsPackge", As::Text},
    {148, "NewbornCarePackge", As::Newborn},
    {149, "LaboratoryNumber", As::Text},
};

// A column's value; a Null is a fault of the procedure, which gives every
// column a value.
QVariant valueOf(const db::Recordset &row, const char *column)
{
    const QString name = QLatin1String(column);
    if (!row.hasField(name))
        throw db::DbError(QStringLiteral("The confinement information has no column %1.").arg(name));
    const QVariant v = row.value(name);
    if (v.isNull())
        throw db::DbError(QStringLiteral("The confinement information's %1 is Null.").arg(name));
    return v;
}

// The dates a package entry holds when the clerk gave none: the entry's
// own mark (1 January 1900 or before) and the 1 January 2000 that a picker
// left untouched shows and saves.
bool isNoDate(const QDate &day)
{
    return day <= QDate(1900, 1, 1) || day == QDate(2000, 1, 1);
}

// A package entry: a date shows "mm/dd/yyyy" (nothing for no date), a text
// as it stands; its slashes then become dashes.
QString dashDate(const QVariant &v)
{
    QString text;
    if (v.typeId() == QMetaType::QDateTime) {
        const QDateTime at = v.toDateTime();
        if (at.isValid() && !isNoDate(at.date()))
            text = fmt::formatDate(at, QStringLiteral("mm/dd/yyyy"));
    } else {
        text = v.toString();
    }
    return text.replace(u'/', u'-');
}

bool flagOf(const QVariant &v, const char *column)
{
    if (v.typeId() == QMetaType::Bool)
        return v.toBool();
    if (const auto f = fmt::readFlag(v.toString()))
        return *f;
    throw db::DbError(QStringLiteral("The confinement information's %1 is no flag.").arg(QLatin1String(column)));
}

} // namespace

void FillConfinementInfo(db::Database &db, FormFields &form, const QString &idNum)
{
    const db::Recordset row = db.call(QStringLiteral("Medicare..Medic_GetConfinementInfo"), {idNum.trimmed()});
    if (row.isEmpty())
        return;
    for (const Place &p : kPlaces) {
        const QVariant v = valueOf(row, p.column);
        switch (p.as) {
        case As::Flag: form.set(p.position, flagOf(v, p.column)); break;
        case As::Text: form.set(p.position, v.toString()); break;
        case As::Dates: form.set(p.position, cut(v.toString())); break;
        case As::DashDate: form.set(p.position, dashDate(v)); break;
        case As::Newborn: {
            const QString code = v.toString();
            form.set(p.position, code.trimmed() == QLatin1String("ABC") ? QString() : code);
            break;
        }
        }
    }
    // The time of death, for a patient who expired ("E", exactly).
    const QString disposition = valueOf(row, "PatientDisposition").toString();
    QString death = QStringLiteral("n/a");
    if (disposition == QLatin1String("E")) {
        const QString at = valueOf(row, "DeathOfDate").toString();
        const auto read = fmt::readDate(at);
        death = read ? fmt::formatDate(*read, QStringLiteral("hh:mm AMPM")) : QString();
    }
    form.set(29, death);
    form.set(201, QString());
    form.set(202, QString());
}

} // namespace cd::printing
