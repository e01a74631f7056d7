// The claim data's procedures of the special considerations (the
// confinement information row of a claim) and the PBEF answer.
#include "platform/db/DbError.h"
#include "platform/db/Procedures.h"
#include "platform/db/Upsert.h"
#include "platform/fmt/DateText.h"

#include <QDate>

namespace {

using namespace cd;

// The confinement information row, column by column in the order
// Medic_SaveConfinementInfo takes its arguments after the claim key.
enum class Kind { Flag, Text, Date };
struct Column {
    const char *name;
    Kind kind;
};
const Column kSaved[] = {
    {"isPatientReferred", Kind::Flag},     {"NameOfReferralHCI", Kind::Text},
    {"ReferralAddress", Kind::Text},       {"ReferralReason", Kind::Text},
    {"PatientDisposition", Kind::Text},    {"AccomodationType", Kind::Text},
    {"isHemoProcedure", Kind::Flag},       {"isPDProcedure", Kind::Flag},
    {"isRLINACProcedure", Kind::Flag},     {"isRCOBALTProcedure", Kind::Flag},
    {"isBTProcedure", Kind::Flag},         {"isBrachyProcedure", Kind::Flag},
    {"isChemoProcedure", Kind::Flag},      {"isSDProcedure", Kind::Flag},
    {"HemoProcedureDates", Kind::Text},    {"PDProcedureDates", Kind::Text},
    {"RLINACProcedureDates", Kind::Text},  {"RCOBALTProcedureDates", Kind::Text},
    {"BTProcedureDates", Kind::Text},      {"BrachyProcedureDates", Kind::Text},
    {"ChemoProcedureDates", Kind::Text},   {"SDProcedureDates", Kind::Text},
    {"ZBPCode", Kind::Text},               {"ABPackageDayZero", Kind::Date},
    {"ABPackageDayThree", Kind::Date},     {"ABPackageDaySeven", Kind::Date},
    {"ABPackageRIG", Kind::Date},          {"ABPackageOthers", Kind::Date},
    {"MCPPackageFirst", Kind::Date},       {"MCPPackageSecond", Kind::Date},
    {"MCPPackageThird", Kind::Date},       {"MCPPackageFourth", Kind::Date},
    {"ENewbornCareIDON", Kind::Text},      {"ENewbornCareEStSC", Kind::Text},
    {"ENewbornCareTCC", Kind::Text},       {"ENewbornCareEP", Kind::Text},
    {"ENewbornCareWotN", Kind::Text},      {"ENewbornCareVkA", Kind::Text},
    {"ENewbornCareBCGV", Kind::Text},      {"ENewbornCareNsoMBfEBFI", Kind::Text},
    {"ENewbornCareHepaB", Kind::Text},     {"TBDotsPackge", Kind::Text},
    {"NewbornCarePackge", Kind::Text},     {"LaboratoryNumber", Kind::Text},
    {"LMPPackage", Kind::Date},            {"CataractPreAuth", Kind::Text},
    {"LeftEyeIOLStickerNumber", Kind::Text}, {"LeftEyeIOLExpiryDate", Kind::Date},
    {"RightEyeIOLStickerNumber", Kind::Text}, {"RightEyeIOLExpiryDate", Kind::Date},
    {"NCPFilterCardNo", Kind::Text},       {"IMRTProcedureDates", Kind::Text},
    {"isIMRTProcedure", Kind::Flag},       {"pReferredIHCPAccreCode", Kind::Text},
    {"NTPCardNo", Kind::Text},             {"ReferredByHCIName", Kind::Text},
};
constexpr int kSavedCount = static_cast<int>(std::size(kSaved));
static_assert(std::size(kSaved) == 56);

// The columns read back, in the order the entry window applies them.
const Column kRead[] = {
    {"isPatientReferred", Kind::Flag}, {"PatientDisposition", Kind::Text}, {"AccomodationType", Kind::Text},
    {"isHemoProcedure", Kind::Flag}, {"isPDProcedure", Kind::Flag}, {"isRLINACProcedure", Kind::Flag},
    {"isRCOBALTProcedure", Kind::Flag}, {"isBTProcedure", Kind::Flag}, {"isBrachyProcedure", Kind::Flag},
    {"isChemoProcedure", Kind::Flag}, {"isSDProcedure", Kind::Flag}, {"ENewbornCareIDON", Kind::Text},
    {"ENewbornCareEStSC", Kind::Text}, {"ENewbornCareTCC", Kind::Text}, {"ENewbornCareEP", Kind::Text},
    {"ENewbornCareWotN", Kind::Text}, {"ENewbornCareVkA", Kind::Text}, {"ENewbornCareBCGV", Kind::Text},
    {"ENewbornCareNsoMBfEBFI", Kind::Text}, {"ENewbornCareHepaB", Kind::Text}, {"TBDotsPackge", Kind::Text},
    {"NewbornCarePackge", Kind::Text}, {"isIMRTProcedure", Kind::Flag},
    {"NewbornHearingScreeningTestRightEar", Kind::Text}, {"NewbornHearingScreeningTestLeftEar", Kind::Text},
    {"NameOfReferralHCI", Kind::Text}, {"ReferralAddress", Kind::Text}, {"ReferralReason", Kind::Text},
    {"HemoProcedureDates", Kind::Text}, {"PDProcedureDates", Kind::Text}, {"RLINACProcedureDates", Kind::Text},
    {"RCOBALTProcedureDates", Kind::Text}, {"BTProcedureDates", Kind::Text}, {"BrachyProcedureDates", Kind::Text},
    {"ChemoProcedureDates", Kind::Text}, {"SDProcedureDates", Kind::Text}, {"IMRTProcedureDates", Kind::Text},
    {"ZBPCode", Kind::Text}, {"ABPackageDayZero", Kind::Date}, {"ABPackageDayThree", Kind::Date},
    {"ABPackageDaySeven", Kind::Date}, {"ABPackageRIG", Kind::Date}, {"ABPackageOthers", Kind::Date},
    {"MCPPackageFirst", Kind::Date}, {"MCPPackageSecond", Kind::Date}, {"MCPPackageThird", Kind::Date},
    {"MCPPackageFourth", Kind::Date}, {"LMPPackage", Kind::Date}, {"LaboratoryNumber", Kind::Text},
    {"NCPFilterCardNo", Kind::Text}, {"CataractPreAuth", Kind::Text}, {"LeftEyeIOLStickerNumber", Kind::Text},
    {"LeftEyeIOLExpiryDate", Kind::Date}, {"RightEyeIOLStickerNumber", Kind::Text},
    {"RightEyeIOLExpiryDate", Kind::Date}, {"pReferredIHCPAccreCode", Kind::Text}, {"NTPCardNo", Kind::Text},
    {"NewbornHearingScreeningRegistryCardNo", Kind::Text}, {"ReferredByHCIName", Kind::Text},
};
static_assert(std::size(kRead) == 59);

// The pickers' date of no date.
const QDateTime kNoDate(QDate(1900, 1, 1), QTime(0, 0));

} // namespace

// Stores the special considerations of a claim: one row per claim, created
// by its first save; the newborn hearing screening columns keep what the
// entry window's own update wrote. Flags arrive as "1"/"0", the essential
// newborn care items are kept as that text, dates as dates.
CLAIMSDESK_PROCEDURE(Medic_SaveConfinementInfo)
{
    const QString key = call.text(0).trimmed();
    if (key.isEmpty())
        throw db::DbError(QStringLiteral("Medic_SaveConfinementInfo needs a claim key."));
    QStringList sets;
    db::Params values;
    for (int i = 0; i < kSavedCount; ++i) {
        const Column &c = kSaved[i];
        sets << QLatin1String(c.name) + QStringLiteral(" = ?");
        switch (c.kind) {
        case Kind::Flag:
            values.push_back(call.flag(i + 1));
            break;
        case Kind::Date: {
            const QDateTime at = call.dateTime(i + 1);
            values.push_back(at.isValid() ? QVariant(at) : QVariant());
            break;
        }
        case Kind::Text:
            values.push_back(call.text(i + 1));
            break;
        }
    }
    db::upsert(call.db, QStringLiteral("Medicare.tbMedConfinementInfo"), {QStringLiteral("IDNum")}, {key});
    values.push_back(key);
    call.db.execute(QStringLiteral("UPDATE Medicare.tbMedConfinementInfo SET %1 WHERE IDNum = ?")
                        .arg(sets.join(QStringLiteral(", "))),
                    values);
    return {};
}

// The claim's special considerations as saved, never Null: a text not
// given reads "", a flag 0, a date 01/01/1900. No row for a claim never
// saved. DeathOfDate, last, is the claim's discharge (the date and time of
// death of a patient who expired) as text, "" before the discharge.
CLAIMSDESK_READING_PROCEDURE(Medic_GetConfinementInfo)
{
    QStringList names;
    for (const Column &c : kRead)
        names << QLatin1String(c.name);
    const db::Recordset rs = call.db.query(QStringLiteral("SELECT %1 FROM Medicare.tbMedConfinementInfo WHERE IDNum = ?")
                                               .arg(names.join(QStringLiteral(", "))),
                                           {call.text(0).trimmed()});
    if (rs.isEmpty())
        return {};
    db::Row row;
    for (const Column &c : kRead) {
        const QString name = QLatin1String(c.name);
        switch (c.kind) {
        case Kind::Flag:
            row.append(rs.flag(name));
            break;
        case Kind::Date:
            row.append(rs.dateTime(name, kNoDate));
            break;
        case Kind::Text:
            row.append(rs.text(name));
            break;
        }
    }
    const db::Recordset header =
        call.db.query(QStringLiteral("SELECT dcrdate FROM Medicare.tbMedPatient WHERE IDNum = ?"), {call.text(0).trimmed()});
    const QDateTime discharged = header.isEmpty() ? QDateTime() : header.dateTime(QStringLiteral("dcrdate"));
    names << QStringLiteral("DeathOfDate");
    row.append(discharged.isValid() ? fmt::generalDate(discharged) : QString());
    return db::Recordset(names, {row});
}

// The claim's PBEF answer (1 yes, 0 no, 2 none), as its save wrote it; no
// row for a claim without a header or without an answer.
CLAIMSDESK_READING_PROCEDURE(Medic_GetPBEFInfo)
{
    const db::Recordset rs =
        call.db.query(QStringLiteral("SELECT isPBEF FROM Medicare.tbMedPatient WHERE IDNum = ?"), {call.text(0).trimmed()});
    if (rs.isEmpty())
        return {};
    bool number = false;
    const int answer = rs.text(QStringLiteral("isPBEF")).trimmed().toInt(&number);
    if (!number)
        return {};
    return db::Recordset({QStringLiteral("isPBEF")}, {db::Row{answer}});
}
