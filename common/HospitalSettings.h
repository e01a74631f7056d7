#pragma once
// The hospital settings: the columns of the one row of the settings
// procedure Medic_ValidateHospitalInfo, held under their column names (in
// globals().settings), with the loaders that fill them and the other values
// start-up reads with them (identity, site code, PCF, server date, approval
// switch, feature phases, region).
//
// Values before loading: empty text, off, 0, and the zero date (30 December
// 1899, midnight). A loader that finds no row leaves its values as they were.
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/fmt/DateText.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>
#include <variant>
#include <vector>

namespace cd {

inline QDateTime zeroDateTime() { return QDateTime(fmt::zeroDate(), QTime(0, 0)); }

struct HospitalSettings {
    QString Administrator;
    QString AdminTitle;
    bool isAllowCashMeds = false;
    bool isAllowOperationDate = false;
    bool isAllowUpdateSlashingCharges = false;
    bool isAllowDistributeSlashing = false;
    bool isAllowPrintOutDiagnosis = false;
    qint16 AllowedPrintOutDiagnosis = 0;
    bool isAllowTentativeTransmittal = false;
    bool isAllowShowElapsedClaims = false;
    bool isAllowShowRTHClaims = false;
    bool isAllowMaximize = false;
    bool isAllowPrintPartV = false;
    bool isAllowUpdateDoctorPF = false;
    bool isAllowLateSubmission = false;
    bool isAllowTransmittalRefiled = false;
    QString SlashingForm;
    bool isAllowSlashing = false;
    bool isAllowSignatoryUserAccount = false;
    bool isAllowPatientAutomaticCompute = false;
    bool isAllowEntryAutomaticCompute = false;
    bool isAllowBuildFileNew = false;
    bool IsAllowIndexNumber = false;
    bool isAllowDirectAutomaticCompute = false;
    bool IsAllowDeleteTransmittal = false;
    bool IsAllowShowPerformedDate = false;
    bool IsAllowLockedFormsPrinting = false;
    QDateTime FormsImplementationDate = zeroDateTime();
    QDateTime ACRFormsImplementationDate = zeroDateTime();
    bool IsAllowSeparatePart45 = false;
    bool IsAllowEditPatientDays = false;
    bool IsAllowPart23Signatory = false;
    QString AccountNum;
    QDateTime BenefitsImplementationDate = zeroDateTime();
    bool isPart34onEntry = false;
    bool isAllowPBEF = false;
    QDateTime IsPBEFImplementationdate = zeroDateTime();
    bool EnablePBEF = false;
    bool isAllowCaseRateTerms = false;
    QDateTime AllowCaseRateTermsImplementationDate = zeroDateTime();
    bool isAllowFieldsCF2 = false;
    bool EnablePFPHICValidCF1 = false;
    bool isValidate90daysCaserate = false;
    bool isAllowShowAdmittedPHICPx = false;
    QDateTime isAllowShowAdmittedPHICPx_ImplementationDate = zeroDateTime();
    bool PBEFTransmittal = false;
    QDateTime PBEFTransmittalImplementationDate = zeroDateTime();
    bool AutoComputePFSharing = false;
    bool EnablePrePrintCF2 = false;
    bool EnablePrompt90DaysCF1 = false;
    bool isTransmittalCaseType = false;
    bool isallowSplitCaserate = false;
    bool isDistributeWholeCaserate = false;};

// How a column's value becomes its setting.
enum class SettingKind {
    Text,          // a text; NULL reads as empty
    TextNullEmpty, // the same (SlashingForm, whose NULL the original emptied on purpose)
    Truth,         // 0 off, any other number on; "True"/"False" in any case; NULL off
    SmallInt,      // -32768 to 32767; NULL 0
    Date,          // a date-time, or a text that reads as a date; NULL the zero date
};

struct SettingColumn {
    const char *name;
    SettingKind kind;
    std::variant<QString HospitalSettings::*, bool HospitalSettings::*, qint16 HospitalSettings::*,
                 QDateTime HospitalSettings::*>
        member;
};

// The 53 columns, in the row's order.
const std::vector<SettingColumn> &hospitalSettingColumns();

// The dates that choose the benefit rules (entry and computation windows,
// package rules): a row without them is no usable settings row, since the
// zero date would make every admission fall under the newest rules.
const QStringList &requiredSettingDates();

// A settings row that cannot be used; the message names every column at fault.
class SettingsError : public db::DbError {
public:
    using db::DbError::DbError;
};

// The settings of the current row of rs. Throws SettingsError naming every
// missing column, unreadable value and missing required date; nothing is
// half-read.
HospitalSettings readHospitalSettings(const db::Recordset &rs);

// Conversions, for one value (NULL is the caller's to handle).
std::optional<bool> toTruth(const QVariant &value);
std::optional<QDateTime> toSettingDate(const QVariant &value);
std::optional<qint16> toSmallInt(const QVariant &value);

} // namespace cd

// The loaders. Each reads one row on the connection given (or the shared
// one) and stores what it read into the program-wide values; errors go to
// the caller except where noted.
namespace cd::mdlMembers {

void LoadHospitalCode(db::Database &db);
void LoadHospitalCode();
// Throws SettingsError when there is no settings row or it cannot be used;
// the settings then keep their values.
void LoadHospitalSettings(db::Database &db);
void LoadHospitalSettings();
// The server's clock; gServerDate follows the clock from this reading on.
void LoadServerDate(db::Database &db);
void LoadServerDate();
void LoadRegion(db::Database &db);
void LoadRegion();

} // namespace cd::mdlMembers

namespace cd::modTemp {

// PCF of the settings table, rounded to two decimals into gPCF.
void ReadPCF(db::Database &db);
void ReadPCF();
// Company, address and site code (ClientName, exactly as stored).
void LoadHospitalInfo(db::Database &db);
void LoadHospitalInfo();
// Sets gUserValidated on, then reads isAllowUserVerification. NULL or empty
// is off and no row leaves it as it was; a failed read or an unreadable
// value turns approval on: guarded operations then ask rather than run
// unguarded.
void LoadUserVerification(db::Database &db);
void LoadUserVerification();
void LoadActivatePhases(db::Database &db);
void LoadActivatePhases();

} // namespace cd::modTemp
