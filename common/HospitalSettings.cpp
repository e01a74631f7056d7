/*
 * Reads the start-up values from database rows and stores them in the program-wide Globals. The
 * settings row is read through a table that ties each column to a member of HospitalSettings; the
 * reader converts value by value, gathers the problems and throws once at the end. Each loader has
 * two forms: one works on the connection given, the other finds the shared one and calls the
 * first. With no row, the identity, PCF, region and phase loaders keep the old values, while the
 * settings loader throws.
 */
#include "common/HospitalSettings.h"

#include "common/Globals.h"
#include "platform/fmt/Format.h"
#include "platform/num/Rounding.h"

#include <QDebug>
#include <cmath>

namespace cd {

// The reader chooses the conversion from the type of the member pointer, not from the kind, so the
// two have to be changed together. Text columns point at a QString, Truth at a bool, SmallInt at a
// qint16 and Date at a QDateTime.
const std::vector<SettingColumn> &hospitalSettingColumns()
{
    // Built on the first call and shared from then on. Adding a column here also makes it
    // compulsory in the procedure's result, because the reader reports a listed column that the
    // row lacks.
    static const std::vector<SettingColumn> columns{
        {"Administrator", SettingKind::Text, &HospitalSettings::Administrator},
        {"AdminTitle", SettingKind::Text, &HospitalSettings::AdminTitle},
        {"isAllowCashMeds", SettingKind::Truth, &HospitalSettings::isAllowCashMeds},
        {"isAllowOperationDate", SettingKind::Truth, &HospitalSettings::isAllowOperationDate},
        {"isAllowUpdateSlashingCharges", SettingKind::Truth, &HospitalSettings::isAllowUpdateSlashingCharges},
        {"isAllowDistributeSlashing", SettingKind::Truth, &HospitalSettings::isAllowDistributeSlashing},
        {"isAllowPrintOutDiagnosis", SettingKind::Truth, &HospitalSettings::isAllowPrintOutDiagnosis},
        {"AllowedPrintOutDiagnosis", SettingKind::SmallInt, &HospitalSettings::AllowedPrintOutDiagnosis},
        {"isAllowTentativeTransmittal", SettingKind::Truth, &HospitalSettings::isAllowTentativeTransmittal},
        {"isAllowShowElapsedClaims", SettingKind::Truth, &HospitalSettings::isAllowShowElapsedClaims},
        {"isAllowShowRTHClaims", SettingKind::Truth, &HospitalSettings::isAllowShowRTHClaims},
        {"isAllowMaximize", SettingKind::Truth, &HospitalSettings::isAllowMaximize},
        {"isAllowPrintPartV", SettingKind::Truth, &HospitalSettings::isAllowPrintPartV},
        {"isAllowUpdateDoctorPF", SettingKind::Truth, &HospitalSettings::isAllowUpdateDoctorPF},
        {"isAllowLateSubmission", SettingKind::Truth, &HospitalSettings::isAllowLateSubmission},
        {"isAllowTransmittalRefiled", SettingKind::Truth, &HospitalSettings::isAllowTransmittalRefiled},
        {"SlashingForm", SettingKind::TextNullEmpty, &HospitalSettings::SlashingForm},
        {"isAllowSlashing", SettingKind::Truth, &HospitalSettings::isAllowSlashing},
        {"isAllowSignatoryUserAccount", SettingKind::Truth, &HospitalSettings::isAllowSignatoryUserAccount},
        {"isAllowPatientAutomaticCompute", SettingKind::Truth, &HospitalSettings::isAllowPatientAutomaticCompute},
        {"isAllowEntryAutomaticCompute", SettingKind::Truth, &HospitalSettings::isAllowEntryAutomaticCompute},
        {"isAllowBuildFileNew", SettingKind::Truth, &HospitalSettings::isAllowBuildFileNew},
        {"IsAllowIndexNumber", SettingKind::Truth, &HospitalSettings::IsAllowIndexNumber},
        {"isAllowDirectAutomaticCompute", SettingKind::Truth, &HospitalSettings::isAllowDirectAutomaticCompute},
        {"IsAllowDeleteTransmittal", SettingKind::Truth, &HospitalSettings::IsAllowDeleteTransmittal},
        {"IsAllowShowPerformedDate", SettingKind::Truth, &HospitalSettings::IsAllowShowPerformedDate},
        {"IsAllowLockedFormsPrinting", SettingKind::Truth, &HospitalSettings::IsAllowLockedFormsPrinting},
        {"FormsImplementationDate", SettingKind::Date, &HospitalSettings::FormsImplementationDate},
        {"ACRFormsImplementationDate", SettingKind::Date, &HospitalSettings::ACRFormsImplementationDate},
        {"IsAllowSeparatePart45", SettingKind::Truth, &HospitalSettings::IsAllowSeparatePart45},
        {"IsAllowEditPatientDays", SettingKind::Truth, &HospitalSettings::IsAllowEditPatientDays},
        {"IsAllowPart23Signatory", SettingKind::Truth, &HospitalSettings::IsAllowPart23Signatory},
        {"AccountNum", SettingKind::Text, &HospitalSettings::AccountNum},
        {"BenefitsImplementationDate", SettingKind::Date, &HospitalSettings::BenefitsImplementationDate},
        {"isPart34onEntry", SettingKind::Truth, &HospitalSettings::isPart34onEntry},
        {"isAllowPBEF", SettingKind::Truth, &HospitalSettings::isAllowPBEF},
        {"IsPBEFImplementationdate", SettingKind::Date, &HospitalSettings::IsPBEFImplementationdate},
        {"EnablePBEF", SettingKind::Truth, &HospitalSettings::EnablePBEF},
        {"isAllowCaseRateTerms", SettingKind::Truth, &HospitalSettings::isAllowCaseRateTerms},
        {"AllowCaseRateTermsImplementationDate", SettingKind::Date, &HospitalSettings::AllowCaseRateTermsImplementationDate},
        {"isAllowFieldsCF2", SettingKind::Truth, &HospitalSettings::isAllowFieldsCF2},
        {"EnablePFPHICValidCF1", SettingKind::Truth, &HospitalSettings::EnablePFPHICValidCF1},
        {"isValidate90daysCaserate", SettingKind::Truth, &HospitalSettings::isValidate90daysCaserate},
        {"isAllowShowAdmittedPHICPx", SettingKind::Truth, &HospitalSettings::isAllowShowAdmittedPHICPx},
        {"isAllowShowAdmittedPHICPx_ImplementationDate", SettingKind::Date, &HospitalSettings::isAllowShowAdmittedPHICPx_ImplementationDate},
        {"PBEFTransmittal", SettingKind::Truth, &HospitalSettings::PBEFTransmittal},
        {"PBEFTransmittalImplementationDate", SettingKind::Date, &HospitalSettings::PBEFTransmittalImplementationDate},
        {"AutoComputePFSharing", SettingKind::Truth, &HospitalSettings::AutoComputePFSharing},
        {"EnablePrePrintCF2", SettingKind::Truth, &HospitalSettings::EnablePrePrintCF2},
        {"EnablePrompt90DaysCF1", SettingKind::Truth, &HospitalSettings::EnablePrompt90DaysCF1},
        {"isTransmittalCaseType", SettingKind::Truth, &HospitalSettings::isTransmittalCaseType},
        {"isallowSplitCaserate", SettingKind::Truth, &HospitalSettings::isallowSplitCaserate},
        {"isDistributeWholeCaserate", SettingKind::Truth, &HospitalSettings::isDistributeWholeCaserate},    };
    return columns;
}

// The names have to match the column table letter for letter, since the reader compares them as
// text. With a misspelt name a NULL date would pass unnoticed and stay at the zero date.
const QStringList &requiredSettingDates()
{
    static const QStringList dates{QStringLiteral("FormsImplementationDate"),
                                   QStringLiteral("ACRFormsImplementationDate"),
                                   QStringLiteral("BenefitsImplementationDate")};
    return dates;
}

// An empty result means that the value cannot be read as on or off. The callers answer that
// differently: the settings and phase loaders throw, the approval switch turns on.
std::optional<bool> toTruth(const QVariant &value)
{
    return db::Recordset::toFlag(value);
}

// Accepts a valid QDateTime as it is and hands trimmed text to fmt::readDate. Other types, a plain
// QDate among them, give no result, which the settings reader reports as unreadable.
std::optional<QDateTime> toSettingDate(const QVariant &value)
{
    if (value.typeId() == QMetaType::QDateTime) {
        const QDateTime dt = value.toDateTime();
        return dt.isValid() ? std::optional<QDateTime>(dt) : std::nullopt;
    }
    if (value.typeId() == QMetaType::QString)
        return fmt::readDate(value.toString().trimmed());
    return std::nullopt;
}

// Whole numbers, doubles and numeric text share one path through double, then are rounded and
// checked against the 16-bit range. Halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
std::optional<qint16> toSmallInt(const QVariant &value)
{
    std::optional<double> n;
    if (value.typeId() == QMetaType::LongLong || value.typeId() == QMetaType::Int ||
        value.typeId() == QMetaType::Double)
        n = value.toDouble();
    else if (value.typeId() == QMetaType::QString)
        n = fmt::readNumber(value.toString().trimmed());
    // Infinity and NaN have to stop here. NaN compares false with both limits below, so it would
    // slip through the range check and reach the cast, whose result is then undefined.
    if (!n || !std::isfinite(*n))
        return std::nullopt;
    // Rounding comes before the range check, so the limits apply to the number that will be
    // stored: 32767.4 becomes 32767 and is kept, 32767.5 becomes 32768 and is refused.
    const double whole = num::roundHalfEven(*n, 0);
    if (whole < -32768.0 || whole > 32767.0)
        return std::nullopt;
    return static_cast<qint16>(whole);
}

HospitalSettings readHospitalSettings(const db::Recordset &rs)
{
    // Starts from the member defaults, not from the settings in use. On a second load, a column
    // that has become NULL therefore goes back to its default instead of keeping the value loaded
    // earlier.
    HospitalSettings s;
    // Faults are collected by sort rather than thrown at the first one, so a single attempt shows
    // the administrator everything to be completed.
    QStringList missing, unreadable, empty;
    for (const SettingColumn &column : hospitalSettingColumns()) {
        const QString name = QString::fromLatin1(column.name);
        // Absence is stricter than NULL: a missing column is a fault even for an optional setting,
        // whereas a NULL is one only for the required dates.
        if (!rs.hasField(name)) {
            missing << name;
            continue;
        }
        const QVariant v = rs.value(name);
        if (v.isNull()) {
            // A column left empty keeps its value before loading, except the
            // dates that choose the rules.
            if (requiredSettingDates().contains(name))
                empty << name;
            continue;
        }
        bool ok = true;
        // The generic lambda is compiled once for each member type in the variant, and if
        // constexpr keeps only the branch that fits, so each assignment has matching types. Text
        // has no failing case and leaves ok true; the other branches store a value only when the
        // conversion gave one. The last branch takes whatever is not text, bool or qint16, which
        // at present is QDateTime.
        std::visit(
            [&](auto member) {
                using T = std::remove_reference_t<decltype(s.*member)>;
                if constexpr (std::is_same_v<T, QString>) {
                    s.*member = db::Recordset::toText(v);
                } else if constexpr (std::is_same_v<T, bool>) {
                    const auto b = toTruth(v);
                    ok = b.has_value();
                    if (ok)
                        s.*member = *b;
                } else if constexpr (std::is_same_v<T, qint16>) {
                    const auto i = toSmallInt(v);
                    ok = i.has_value();
                    if (ok)
                        s.*member = *i;
                } else {
                    const auto d = toSettingDate(v);
                    ok = d.has_value();
                    if (ok)
                        s.*member = *d;
                }
            },
            column.member);
        // The name and the raw value go into one arg call, so a %1 inside the stored value is not
        // taken for a placeholder. A text of 40000 in AllowedPrintOutDiagnosis is listed as
        // AllowedPrintOutDiagnosis ("40000").
        if (!ok)
            unreadable << QStringLiteral("%1 (\"%2\")").arg(name, db::Recordset::toText(v));
    }
    // A row that lacks AdminTitle and has a NULL FormsImplementationDate yields "missing columns:
    // AdminTitle; no date set: FormsImplementationDate" within the brackets of the message.
    QStringList problems;
    if (!missing.isEmpty())
        problems << QStringLiteral("missing columns: %1").arg(missing.join(QStringLiteral(", ")));
    if (!empty.isEmpty())
        problems << QStringLiteral("no date set: %1").arg(empty.join(QStringLiteral(", ")));
    if (!unreadable.isEmpty())
        problems << QStringLiteral("unreadable values: %1").arg(unreadable.join(QStringLiteral(", ")));
    if (!problems.isEmpty())
        throw SettingsError(QStringLiteral("The hospital settings cannot be used (%1). Please ask the "
                                           "administrator to complete the hospital information.")
                                .arg(problems.join(QStringLiteral("; "))));
    return s;
}

} // namespace cd

namespace cd::mdlMembers {

void LoadHospitalCode(db::Database &db)
{
    // COALESCE turns a NULL code into empty text, so a row without a code clears the old one. Only
    // a table without rows keeps it.
    db::Recordset rs = db.query(QStringLiteral("SELECT COALESCE(HospitalCode, '') AS HospitalCode "
                                               "FROM Medicare.tbMedHospital") + db.sql().limit(1));
    if (!rs.isEmpty())
        globals().HospitalCode = rs.text(QStringLiteral("HospitalCode"));
}

void LoadHospitalCode()
{
    LoadHospitalCode(globals().db());
}

void LoadHospitalSettings(db::Database &db)
{
    db::Recordset rs = db.call(QStringLiteral("Medicare..Medic_ValidateHospitalInfo"));
    if (rs.isEmpty())
        throw SettingsError(QStringLiteral("The hospital settings are missing: Medicare.tbMedHospital has no row. "
                                           "Please ask the administrator to enter the hospital information."));
    // The reader returns a complete object or throws, so the assignment is never reached with a
    // partly read row.
    globals().settings = readHospitalSettings(rs);
}

void LoadHospitalSettings()
{
    LoadHospitalSettings(globals().db());
}

void LoadServerDate(db::Database &db)
{
    // A reading of 14:05:09.730 is stored as 14:05:09. The value is rebuilt from the date and the
    // clock parts alone, so it counts as local time whatever time zone the reading carried.
    const QDateTime now = db.serverNow();
    // To the whole second, as the date is read back from "mm/dd/yyyy hh:mm:ss".
    globals().setServerDate(QDateTime(now.date(), QTime(now.time().hour(), now.time().minute(), now.time().second())));
}

void LoadServerDate()
{
    LoadServerDate(globals().db());
}

void LoadRegion(db::Database &db)
{
    // Follows the same rule as LoadHospitalCode: a NULL region empties the old value, and no row
    // leaves it.
    db::Recordset rs = db.query(QStringLiteral("SELECT COALESCE(region, '') AS region FROM Medicare.tbMedHospital") +
                                db.sql().limit(1));
    if (!rs.isEmpty())
        globals().region = rs.text(QStringLiteral("region"));
}

void LoadRegion()
{
    LoadRegion(globals().db());
}

} // namespace cd::mdlMembers

namespace cd::modTemp {

void ReadPCF(db::Database &db)
{
    db::Recordset rs =
        db.query(QStringLiteral("SELECT COALESCE(PCF, 0) AS PCF FROM Medicare.tbMedHospital") + db.sql().limit(1));
    // Halves move away from zero here, unlike the half-even rounding of toSmallInt: 0.125 becomes
    // 0.13. A NULL PCF arrives as 0 and replaces the old value.
    if (!rs.isEmpty())
        globals().gPCF = num::roundHalfAwayFromZero(rs.number(QStringLiteral("PCF")), 2);
}

void ReadPCF()
{
    ReadPCF(globals().db());
}

void LoadHospitalInfo(db::Database &db)
{
    db::Recordset rs = db.query(QStringLiteral("SELECT Company, Address1, ClientName FROM Patient_Data.tbHospitalInfo") +
                                db.sql().limit(1));
    // Leaves before anything is stored, so name, address and site code stay together from the same
    // load.
    if (rs.isEmpty())
        return;
    Globals &g = globals();
    g.gCompanyName = rs.text(QStringLiteral("Company"));
    g.gCompanyAddress = rs.text(QStringLiteral("Address1"));
    // Exactly as stored: site rules compare it as it stands.
    g.gSiteCode = rs.isNull(QStringLiteral("ClientName")) ? QString() : rs.value(QStringLiteral("ClientName")).toString();
}

void LoadHospitalInfo()
{
    LoadHospitalInfo(globals().db());
}

void LoadUserVerification(db::Database &db)
{
    Globals &g = globals();
    // Set before the query, so that it holds on every way out: the early returns, the normal end
    // and the failed read.
    g.gUserValidated = true;
    try {
        db::Recordset rs = db.query(QStringLiteral("SELECT isAllowUserVerification FROM Build_File.tbcoBuildFileSetting") +
                                    db.sql().limit(1));
        if (rs.isEmpty())
            return;
        const QVariant v = rs.value(QStringLiteral("isAllowUserVerification"));
        // Blank text is settled before toTruth sees it. Were it to come back as unreadable,
        // value_or(true) below would turn approval on for a setting that was merely left empty.
        if (v.isNull() || (v.typeId() == QMetaType::QString && v.toString().trimmed().isEmpty())) {
            g.isAllowUserVerification = false;
            return;
        }
        const auto on = toTruth(v);
        g.isAllowUserVerification = on.value_or(true);
        if (!on)
            qWarning() << "The approval setting is unreadable; approval is required.";
    } catch (const db::DbError &e) {
        // The other loaders let a database error pass to the caller. This one ends it here, with
        // approval required, so the caller can carry on.
        g.isAllowUserVerification = true;
        qWarning() << "The approval setting could not be read; approval is required:" << e.message();
    }
}

void LoadUserVerification()
{
    Globals &g = globals();
    // Looks at the user and the connection itself instead of calling globals().db(), which throws
    // when nobody is logged in; that throw would happen outside the try block of the other form.
    if (!g.gUser || !g.gUser->sqlconnection()) {
        g.gUserValidated = true;
        g.isAllowUserVerification = true;
        return;
    }
    LoadUserVerification(*g.gUser->sqlconnection());
}

void LoadActivatePhases(db::Database &db)
{
    db::Recordset rs = db.query(QStringLiteral("SELECT isAllowShowReportDescription, ActivatePhase1, ActivatePhase2, "
                                               "ActivatePhase1_2 FROM Medicare.tbMedHospital") +
                                db.sql().limit(1));
    if (rs.isEmpty())
        return;
    // Reads one switch: NULL is off, and a value that toTruth cannot read throws with the column's
    // name and content.
    const auto phase = [&](const char *column) {
        const QString name = QString::fromLatin1(column);
        const QVariant v = rs.value(name);
        if (v.isNull())
            return false;
        const auto on = toTruth(v);
        if (!on)
            throw SettingsError(QStringLiteral("The hospital setting %1 is unreadable (\"%2\").")
                                    .arg(name, db::Recordset::toText(v)));
        return *on;
    };
    // All four switches are read into locals before any is stored. If ActivatePhase1_2 is
    // unreadable, the throw comes after two good reads and the globals still hold their earlier,
    // matching set.
    const bool reportDescription = phase("isAllowShowReportDescription");
    const bool phase1 = phase("ActivatePhase1");
    const bool phase1_2 = phase("ActivatePhase1_2");
    const bool phase2 = phase("ActivatePhase2");
    Globals &g = globals();
    g.isAllowShowReportDescription = reportDescription;
    g.ActivatePhase1 = phase1;
    g.ActivatePhase1_2 = phase1_2;
    g.ActivatePhase2 = phase2;
}

void LoadActivatePhases()
{
    LoadActivatePhases(globals().db());
}

} // namespace cd::modTemp
