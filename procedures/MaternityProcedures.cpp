// The maternity care package record of a claim (Medicare.tbMedMaternity):
// one record per claim key, written whole by each save and read back as it
// was written.
#include "platform/db/DbError.h"
#include "platform/db/Procedures.h"
#include "platform/fmt/Format.h"

#include <array>

using namespace cd;

namespace {

// The record's columns in the order of the save's arguments after the key;
// a date column takes its value's date (and time) as the window sends it,
// "MM/dd/yyyy" or "MM/dd/yyyy hh:mm:ss".
struct Column {
    const char *name;
    bool date;
};
constexpr std::array<Column, 31> kColumns{{
    {"PrenatalDate", true},     {"PrenatalVitalSigns", false}, {"PrenatalAscertain", false},
    {"MenstrualHistLMP", true}, {"MenarcheAge", false},        {"ObstetricHist", false},
    {"ObstetricRisk", false},   {"MedSurgRisk", false},        {"AdmDiagnosis", false},
    {"BenefitsAvailment", false}, {"ExpectedDeliveryDate", true}, {"VisitDate", false},
    {"AOG", false},             {"Weight", false},             {"CR", false},
    {"RR", false},              {"BP", false},                 {"Temperature", false},
    {"DeliveryDate", true},     {"ObstetricIndex", false},     {"AOGbyLMP", false},
    {"DeliveryManner", false},  {"Presentation", false},       {"FetalOutcome", false},
    {"Sex", false},             {"BirthWeight", false},        {"APGARScore", false},
    {"PostpartumDate", true},   {"DCRDate", true},             {"PostpartumCare", false},
    {"PospartumRemarks", false},
}};

QStringList columnNames()
{
    QStringList names;
    for (const Column &c : kColumns)
        names << QLatin1String(c.name);
    return names;
}

} // namespace

// The claim's record: zero or one row with the 31 columns.
CLAIMSDESK_PROCEDURE(Medic_GetMaternityInfo)
{
    return call.db.query(QStringLiteral("SELECT %1 FROM Medicare.tbMedMaternity WHERE IDNum = ?")
                             .arg(columnNames().join(QStringLiteral(", "))),
                         {call.text(0).trimmed()});
}

// Writes the claim's record: the claim key, then the 31 values. The key is
// stored trimmed, so that a key passed with blanks names the same record.
// An empty date stores none; a date text that is no date is an error, so
// that a save never stores less than it was given.
CLAIMSDESK_PROCEDURE(Medic_SaveMaternity)
{
    const QString key = call.text(0).trimmed();
    if (key.isEmpty())
        throw db::DbError(QStringLiteral("A maternity care package record needs its claim."));
    db::Params values;
    for (size_t i = 0; i < kColumns.size(); ++i) {
        const int arg = static_cast<int>(i) + 1;
        if (!kColumns[i].date) {
            values.push_back(call.text(arg));
            continue;
        }
        const QString typed = call.text(arg).trimmed();
        if (typed.isEmpty()) {
            values.push_back(QVariant());
            continue;
        }
        const auto date = fmt::readDate(typed);
        if (!date)
            throw db::DbError(QStringLiteral("The %1 '%2' is not a date.").arg(QLatin1String(kColumns[i].name), typed));
        values.push_back(*date);
    }
    call.db.execute(QStringLiteral("DELETE FROM Medicare.tbMedMaternity WHERE IDNum = ?"), {key});
    values.insert(values.begin(), key);
    call.db.execute(QStringLiteral("INSERT INTO Medicare.tbMedMaternity (IDNum, %1) VALUES (?%2)")
                        .arg(columnNames().join(QStringLiteral(", ")), QStringLiteral(", ?").repeated(kColumns.size())),
                    values);
    return {};
}
