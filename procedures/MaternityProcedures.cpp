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
CLAIMSDESK_READING_PROCEDURE(Medic_GetMaternityInfo)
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

// The maternity care package form of a claim: the patient, the member and
// the record, the lists and flag strings spread over a column per box (a
// ticked box "X"; the "Yes"/"No" choice none when the record holds none),
// for the form's template. No row for a claim without a record.
CLAIMSDESK_READING_PROCEDURE(MedicRep_MaternityCarePackage)
{
    const QString key = call.text(0).trimmed();
    const db::Recordset r = call.db.call(QStringLiteral("Medic_GetMaternityInfo"), {key});
    if (r.isEmpty())
        return {};
    const db::Recordset who = call.db.query(
        QStringLiteral("SELECT p.LastName, p.FirstName, p.MiddleName, c.MemberNumber, m.LastName AS MemberLast, "
                       "m.FirstName AS MemberFirst, m.MiddleName AS MemberMiddle "
                       "FROM Medicare.tbMedMaternity k "
                       "LEFT JOIN Patient_Data.tbPatient a ON a.IDNum = k.IDNum "
                       "LEFT JOIN Patient_Data.tbOutPatient o ON o.IDNum = k.IDNum "
                       "LEFT JOIN Patient_Data.tbMaster p ON p.hospnum = COALESCE(a.HospNum, o.HospNum) "
                       "LEFT JOIN Medicare.tbMedForm1 c ON c.IDNum = k.IDNum "
                       "LEFT JOIN Medicare.tbMedMember m ON m.MemberNumber = c.MemberNumber "
                       "WHERE k.IDNum = ?"),
        {key});
    QStringList columns;
    db::Row row;
    auto add = [&](const QString &name, const QVariant &v) {
        columns << name;
        row.push_back(v);
    };
    auto text = [](const db::Recordset &rs, const char *c) { return rs.text(QLatin1String(c)); };
    auto mark = [](bool ticked) { return ticked ? QStringLiteral("X") : QString(); };
    add(QStringLiteral("IDNum"), key);
    add(QStringLiteral("PatientName"),
        (text(who, "LastName") + QStringLiteral(", ") + text(who, "FirstName") + u' ' + text(who, "MiddleName")).trimmed());
    add(QStringLiteral("MemberNumber"), text(who, "MemberNumber"));
    add(QStringLiteral("MemberName"), (text(who, "MemberLast") + QStringLiteral(", ") + text(who, "MemberFirst") + u' ' +
                                       text(who, "MemberMiddle"))
                                          .trimmed());
    for (const Column &c : kColumns) {
        const QString name = QLatin1String(c.name);
        if (c.date) {
            add(name, r.value(name));
            continue;
        }
        const QString v = r.text(name);
        if (name == u"ObstetricRisk" || name == u"MedSurgRisk" || name == u"PostpartumCare") {
            const int boxes = name == u"ObstetricRisk" ? 9 : name == u"MedSurgRisk" ? 11 : 7;
            for (int k = 0; k < boxes; ++k)
                add(name + QString::number(k + 1), mark(k < v.size() && v.at(k) != u'0'));
        } else if (name == u"ObstetricHist" || name == u"VisitDate" || name == u"AOG" || name == u"Weight" ||
                   name == u"CR" || name == u"RR" || name == u"BP" || name == u"Temperature" ||
                   name == u"PospartumRemarks") {
            const int boxes = name == u"ObstetricHist" ? 6 : name == u"PospartumRemarks" ? 7 : 11;
            QStringList values = v.split(u';');
            // A list of more values than boxes prints the rest in the last
            // box, as the window shows it (the empty ones left out).
            for (QString &value : values)
                value = value.trimmed();
            if (values.size() > boxes) {
                QStringList rest = values.mid(boxes - 1);
                rest.removeAll(QString());
                values[boxes - 1] = rest.join(QStringLiteral(", "));
            }
            for (int k = 0; k < boxes; ++k)
                add(name + QString::number(k + 1), k < values.size() ? values.at(k) : QString());
        } else if (name == u"PrenatalVitalSigns" || name == u"PrenatalAscertain") {
            add(name, mark(!v.trimmed().isEmpty() && v.trimmed() != u"0"));
        } else if (name == u"BenefitsAvailment") {
            // No choice on record marks neither, as the window shows it.
            add(QStringLiteral("OrientationYes"), mark(v.trimmed() == u"1"));
            add(QStringLiteral("OrientationNo"), mark(!r.isNull(name) && v.trimmed() != u"1"));
        } else {
            add(name, v);
        }
    }
    return db::Recordset(columns, {row});
}
