#pragma once
// The hospital information window's rules: what it shows of the settings
// row and of the claim record's hospital identity, the statement it saves
// them with, the Beds buttons, and what the running program takes over
// after a save.
#include "common/RecordMark.h"
#include "platform/db/Database.h"

#include <QDate>
#include <QString>
#include <array>
#include <optional>

namespace cd::hospinfo {

// The thirteen text fields, by their index in the window.
enum Field {
    HospitalName = 0,
    Address = 1,
    AccreditationNo = 2,
    Beds = 3,
    Category = 4,
    PCF = 5,
    AccountNum = 6,
    CompanyName = 7,        // shown beside the account, not saved
    PackageDescription = 8, // shown beside the package, not saved
    PackageID = 9,
    Administrator = 10,
    AdminTitle = 11,
    MSSD = 12,
};
inline constexpr int kFieldCount = 13;
// Maximum lengths of the fields.
const std::array<int, kFieldCount> &fieldLengths();

struct Values {
    std::array<QString, kFieldCount> fields;
    QDate formsDate;
    QDate benefitsDate;
    bool checkMDR = false;        // ActivatePhase1
    bool trackingNumber = false;  // ActivatePhase1_2
    bool reportDescription = false;
};

// What the window edits, noted as it opens, before it reads what it shows:
// the settings it saves of the settings row, and the hospital's identity.
RecordPart settingsPart();
RecordPart identityPart();

// The hospital's identity as stored (fields 0 to 4: name, address,
// accreditation number, beds, category); empty texts without a row.
std::array<QString, 5> loadIdentity(db::Database &db);

// The settings the window shows, from the settings row: fields 5, 6, 9, 10,
// 11 and 12, the two dates (invalid when the row has none) and the three
// switches, each ticked only when stored as on (NULL is off, as start-up
// reads it). Nothing when the row is missing: the window keeps its
// defaults.
std::optional<Values> loadSettings(db::Database &db);

// The names shown beside the stored account and newborn package as the
// window opens: of the account stored with exactly that number, and of the
// package of that ID (read blanks aside, as every reader of a package
// reads it). Nothing where there is none: the window shows the stored value
// as it is, never another that a search would find.
std::optional<QString> storedAccountName(db::Database &db, const QString &accountNum);
std::optional<QString> storedPackageName(db::Database &db, const QString &packageId);

// The field as the save statement takes it: apostrophes become grave
// accents (the hospital's stored texts carry no apostrophe).
QString withGraveAccents(const QString &text);

// Why the PCF cannot be saved, by the one reading of a typed amount
// (num::readTypedAmount): an amount of at most two decimals, as the window
// shows it and the program uses it, not below zero, never empty. Nothing
// when it can.
std::optional<QString> pcfRefusal(const QString &pcfText);

// The sixteen arguments of Medic_UpdateHospitalInfo, in its order.
db::Params saveArguments(const Values &form);

// Saves the form in one transaction, measured against the record as the
// window read it (`mark`). Throws RecordChanged where another save changed
// it since, db::DbError when the statement fails; nothing is written then.
void save(db::Database &db, RecordMark &mark, const Values &form);

// After a save: the claim record's hospital object takes fields 0 to 4 as
// typed, the program's PCF, administrator and title their new values, and
// the settings and the phase switches are read again.
void applyToProgram(db::Database &db, const Values &form);

// The Beds buttons: the number the field begins with (0 when it begins with
// none) minus or plus one, as plain number text. The down button changes
// nothing at 0 or below.
std::optional<QString> bedsDown(const QString &beds);
QString bedsUp(const QString &beds);

// Messages.
inline const QString kNoAccount = QStringLiteral("Account Code does not exist...");
inline const QString kNoPackage = QStringLiteral("Invalid Code!");

} // namespace cd::hospinfo
