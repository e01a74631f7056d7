#pragma once
// The case-rate reference data: packages (Medicare.tbMedPackage) and the
// ICD and RVS codes that point to them (tbMed_MedicalCaseRates,
// tbMed_Procedures), as the package picker and the two maintenance windows
// read and write them.
//
// A package's ID is a whole number kept as text; "1" stands for no package.
// It is read blanks aside (platform/components/PackageKey.h) wherever a
// package is found, measured and written.
// A new package takes the largest numeric ID plus 1, drawn inside the save
// that writes it: the ID is the table's key, so two workstations adding at
// once never share one (the later save draws again).
#include "common/RecordMark.h"
#include "platform/db/Database.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

namespace cd::coding {

// ---------------------------------------------------------------------------
// The case-type package picker

// The packages made with an ICD code (CaseType "1"), all of them, or those
// whose name begins with the prefix (letter case aside). Twelve columns:
// PackageID, Package, Amount, PF, HCI (MedRoomBoard), Status,
// CaseRatePercentage, HCIPercentage, PFPercentage, isACR, canMultiple,
// CaseType.
db::Recordset caseTypePackages(db::Database &db, const std::optional<QString> &prefix = std::nullopt);

struct PackageChoice {
    QString PackageID;
    QString Package;
    double Amount = 0;
    double PF = 0;
    double HCI = 0;
    bool Status = false;
    qint16 CaseRatePercentage = 0;
    qint16 HCIPercentage = 0;
    qint16 PFPercentage = 0;
    bool IsACR = false;
    bool CanMultiple = false;
    QString CaseType;
};

// A row of that list, its cells in column order; nothing for the empty row
// of an empty list. Amounts read their leading number, percentages are
// rounded to whole numbers (a half to even), a flag is a number other than
// 0 or "True" (anything else, an empty cell too, is false).
std::optional<PackageChoice> packageChoice(const QStringList &cells);
bool readFlagText(const QString &text);

// ---------------------------------------------------------------------------
// Codes and their packages

enum class CodeKind { ICD, RVS };
// "ICDCode :" or "RVSCode :", the label of the window's messages.
QString codeLabel(CodeKind kind);

bool codeExists(db::Database &db, CodeKind kind, const QString &code);

// A code's row: the code and the package it is listed under, the PackageID
// as the row stores it (nothing: stored without one). The insurer's
// schedules list some codes under several packages, one row each; a row is
// read and written by both.
struct CodeRowKey {
    QString code;
    std::optional<QString> packageId;
    friend bool operator==(const CodeRowKey &, const CodeRowKey &) = default;
};

// The packages a code is listed under, one per row of the code, as the
// window lists them: the package's ID and its name ("40 - URINARY TRACT
// INFECTION"), or why none can be shown. A row without a package first,
// then by the IDs as whole numbers.
struct CodePackage {
    std::optional<QString> packageId; // as the code's row stores it
    QString caption;
};
std::vector<CodePackage> codePackages(db::Database &db, CodeKind kind, const QString &code);

struct CodeRow {
    QString description;
    QString caseType; // an RVS code has none
    std::optional<QString> packageId;
};
std::optional<CodeRow> loadCode(db::Database &db, CodeKind kind, const CodeRowKey &row);

// A package as the maintenance window shows it: the numbers as text, each
// flag true, false or (NULL) unset.
struct PackageFields {
    QString amount, hci, pf;
    QString caseRatePercentage, hciPercentage, pfPercentage;
    std::optional<bool> allowSecondCR, active, canMultiple;
};
// The package of that ID (packages::key): nothing where no package, or more
// than one, is stored under it.
std::optional<PackageFields> loadPackageFields(db::Database &db, const QString &packageId);

// Why the amounts of a code's row cannot be saved with it: the row names no
// package, or one that is not on file or is stored more than once ("ICDCode
// :A09 names package 99, which is not on file"); nothing when they can.
std::optional<QString> packageTrouble(db::Database &db, CodeKind kind, const CodeRowKey &row);

// The largest numeric package ID plus 1 (1 for an empty table).
qint64 nextPackageId(db::Database &db);

// Runs `write` with the next package ID inside one transaction; when
// another workstation took that ID first, draws again. Returns the ID used.
QString insertWithNextPackageId(db::Database &db, const std::function<void(const QString &packageId)> &write);

// What the code and package maintenance saves: the boxes as typed (trimmed)
// and the three option pairs (the first button chosen: true).
struct CodeEntry {
    CodeKind kind = CodeKind::ICD;
    QString code;
    QString description;
    QString caseType;
    QString amount, hci, pf;
    QString caseRatePercentage, hciPercentage, pfPercentage;
    bool allowSecondCR = false, active = false, canMultiple = false;
    // Add: the package picked; empty: a new package.
    QString selectedPackageId;
    // Edit: the package of the code's row shown, as the row stores it.
    std::optional<QString> rowPackageId;
};

enum class CodeSave { Add, Edit };

struct SaveOutcome {
    bool saved = false;
    QString message; // the window shows it either way
};

// A code's row and its package as an Edit saves them, noted before the
// window reads them: the code's row, then the package it names.
RecordMark codeMark(db::Database &db, CodeKind kind, const CodeRowKey &row);

// Add: the code row, and a new package unless one was picked, in one
// transaction; a code on file, in any package, is refused, also one another
// workstation adds at the same moment, to this package or another (Adds of
// codes take the code table's turn: the later waits for the earlier, writes
// nothing and says so).
// Edit: the code's row shown (its code and package) and the package it
// names, measured against them as the window read them (`mark`, codeMark):
// where another save changed them since, it throws RecordChanged and writes
// nothing; the code's rows in other packages are neither written nor
// measured. The amount and percentage boxes are read strictly first (an
// empty box is 0, percentages whole numbers, amounts within the money
// type): a box that is not such a number is refused before anything is
// written. A row whose package cannot be saved (packageTrouble) saves its
// description alone; with amounts typed it is refused, nothing written.
SaveOutcome saveCode(db::Database &db, CodeSave mode, const CodeEntry &entry, RecordMark &mark);
// The same for a new code (nothing read before).
SaveOutcome saveCode(db::Database &db, CodeSave mode, const CodeEntry &entry);

// ---------------------------------------------------------------------------
// The older package window

// Packages above ID 30 (ID, Package, Hospital, PF).
db::Recordset packagesAbove30(db::Database &db);
// Active All Case Rates packages whose name begins with the text (ID,
// Package, Hospital, PF, canMultiple).
db::Recordset searchActivePackages(db::Database &db, const QString &prefix);

struct PackageEntry {
    QString name;
    QString hospital, pf; // as typed
    std::optional<bool> active, surgical, allowSlashing, zBenefit, allowSecondCR;
};

struct LoadedPackage {
    QString name;
    QString hospital, pf;
    bool active = false, surgical = false, allowSlashing = false, zBenefit = false, allowSecondCR = false;
};
// Nothing where no package, or more than one, is stored under the ID.
std::optional<LoadedPackage> loadPackageEntry(db::Database &db, const QString &packageId);

inline constexpr char kFillUpDetails[] = "Fill up all necessary details.";

// The package as the entry saves it, noted before the window reads it:
// every row stored under its ID (packages::key).
RecordPart packageEntryPart(const QString &packageId);
// Why a listed package cannot be loaded: it is no longer on file, or it is
// stored more than once with blanks around its ID. Nothing when it can.
std::optional<QString> packageEntryTrouble(db::Database &db, const QString &packageId);

// Saves the entry: an update of the listed package, measured against it as
// the window read it (`mark`: RecordChanged thrown, nothing written, where
// another save changed it since), or a new package with the next ID. An
// incomplete entry (name, fees, Status, Type and Allow Slashing are
// required) or a fee that is not a number saves nothing. The message is what
// the window's message label shows.
SaveOutcome savePackageEntry(db::Database &db, RecordMark &mark, const QString &currentPackageId,
                             const PackageEntry &entry);

} // namespace cd::coding
