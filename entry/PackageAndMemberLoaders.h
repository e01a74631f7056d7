#pragma once
// Single values of the entry window's opening: the case-rate package lists
// and the claim's packages, the membership types and the claim's type, the
// patient's birth date, own PhilHealth number and saved days.
#include "entry/EntryRules.h"
#include "entry/Grid.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <optional>

namespace cd {
class MembershipTypes;
namespace db {
class Database;
}
} // namespace cd

namespace cd::entry {

// One case rate's combos: cmbpackage(n) and cmbPackageID(n) list the active
// packages the window offers in one order (position k of both is one package),
// cmbTotalPF(n) and cmbTotalMedicare(n) show the chosen one's amounts.
struct PackageCombos {
    QStringList cmbpackage;
    QStringList cmbPackageID;
    QString cmbpackageText;
    QString cmbPackageIDText;
    QString cmbTotalPFText;
    QString cmbTotalMedicareText;
    bool operator==(const PackageCombos &) const = default;
};

// The lists of the first and second case rate (index 0 and 1): emptied,
// then filled with the active packages the window offers (All Case Rates
// ones only where its rules say so) in the order of their IDs, a package
// without a name listed as "1".
void LoadFirstPackageList(db::Database &db, PackageCombos &first, const EntryRules &rules);
void LoadSecondPackageList(db::Database &db, PackageCombos &second, const EntryRules &rules);
// Shows the package of that ID when the window offers it: its ID, name,
// professional fee and amount (plain number texts, "" for none); otherwise
// the texts stay.
void LoadFirstPackageInfo(db::Database &db, const QString &packageId, PackageCombos &first, const EntryRules &rules);
void LoadSecondPackageInfo(db::Database &db, const QString &packageId, PackageCombos &second,
                           const EntryRules &rules);

// What the window says of a case rate it cannot show, `caseRate` its
// caption: the claim's package ID names no package, being stored more than
// once; nothing otherwise.
std::optional<QString> unshownPackage(db::Database &db, const QString &packageId, const QString &caseRate);

// The membership types into cmbType when it is empty; the first chosen.
void LoadMemberInfo(ComboBox &cmbType, MembershipTypes &types);
// The claim's membership type chosen in cmbType (its position in the list);
// 0, none or a position beyond the list chooses none. A claim without a
// header leaves the combo.
void LoadMemberType(db::Database &db, const QString &idNum, ComboBox &cmbType, MembershipTypes &types);
// The patient's birth date of the admission or visit into the picker; no
// row or no birth date shows none.
void LoadPatientBirthday(db::Database &db, const QString &admissionNo, QDateTime &dpbdate5);
// The patient's own PhilHealth number stored for that hospital number, as it
// is stored (a NULL as empty); none for a hospital number not on file.
std::optional<QString> storedOwnMemberNumber(db::Database &db, const QString &hospitalNo);
// Presets the consent date to today, then shows the patient's own PhilHealth
// number of that hospital number (none leaves the box).
void LoadPatientPIN(db::Database &db, const QString &hospitalNo, QString &txtPatInfo10,
                    QDateTime &dtpConsentDateSigned, const QDateTime &today);
// The days of confinement saved with the claim; 0 when none (or a count no
// 16-bit whole number holds), so the window counts them from the dates.
int GetSavedPatientDays(db::Database &db, const QString &idNum);

} // namespace cd::entry
