#pragma once
// The two case-rate rows of a case-rate computation window (row 0 the first
// case rate, row 1 the second), each one model: its package list with the
// lists kept in step beside it (IDs, slashing flags, hospital shares), the
// texts the row's controls show, its caption, fee and multiplier.
//
// The lists hold the active All Case Rates packages in ascending package ID
// (the second row only those allowed as a second case rate, and the row of
// no package, "1", by which a second case rate is removed). A saved case
// rate is shown priced as the lookup prices it: as the first case rate its
// hospital share is Amount - PF and its fee PF; as the second both are
// percentages of the package amount (HCIPercentage, PFPercentage), or the
// package's hospital amount (MedRoomBoard) and PF when the percentage is
// 100; each times the row's multiplier.
#include "platform/components/PackageKey.h"
#include "platform/db/Database.h"
#include "platform/num/Currency.h"

#include <QString>
#include <array>
#include <optional>
#include <vector>

namespace cd::computation {

inline constexpr char kNoCaseRate[] = "NONE";

struct PackageEntry {
    QString package;   // cmbpackage
    QString packageId; // cmbPackageID
    QString slashing;  // cmbPackageSlashing: IsAllowSlashing as text
    QString amount;    // txtTotalPackageAmount: Amount - PF as text
    QString zBenefit;  // cmbzbenefit
};

// A combo box of the row: a list and a text; setting the text selects the
// entry that equals it (none when none does).
struct ComboText {
    QStringList list;
    QString text;
    int position = -1;
    void setText(const QString &value);
    void setPosition(int index); // the entry's text, or "" for none
};

struct CaseRateRow {
    ComboText package;   // cmbpackage(k)
    ComboText packageId; // cmbPackageID(k)
    ComboText slashing;  // cmbPackageSlashing(k)
    ComboText amount;    // txtTotalPackageAmount(k)
    QString pf;          // txtPF(k)
    QString caption = QString::fromLatin1(kNoCaseRate); // lblCaseRates(k)
    qint16 multiplier = 1;
    QString icdRvs;      // FirstICDRVS / SecondICDRVS

    // cmbPackageID(k) holds a case rate ("1": none, blanks around it aside).
    bool applied() const { return packages::key(packageId.text) != QLatin1String("1"); }
};

// Selects the entry of a row's package ID list that names the package of
// `id`, its ID read blanks aside (the list holds IDs as stored); the text
// `id`, selecting none, when the list holds none.
void selectPackageId(ComboText &ids, const QString &id);

// The list of row k's packages, in list order.
std::vector<PackageEntry> caseRateList(db::Database &db, int k);

// Row k's price of the active All Case Rates package of that ID (the
// restore's statement); nothing when there is none.
struct PricedPackage {
    QString package;
    QString packageId;
    QString slashing;
    QString zBenefit;
    double hospital = 0; // once
    double pf = 0;       // once
};
std::optional<PricedPackage> pricedPackage(db::Database &db, int k, const QString &packageId);

// The New schedule's package list: the active packages that are not All
// Case Rates case rates (all active ones when withCaseRates) and always the
// row "1" (no package), in ascending package ID.
std::vector<PackageEntry> packageList(db::Database &db, bool withCaseRates);
// The active package of that ID as the list holds it (a Null Z-benefit
// flag reads 0); nothing when there is none.
std::optional<PackageEntry> activePackage(db::Database &db, const QString &packageId);
// A package's own row: its hospital share (Amount less PF, to the cent) and
// its amounts by charge category (room and board, drugs, others, O.R.).
struct PackageShare {
    num::Currency hospital;
    std::array<double, 4> categories{};
};
std::optional<PackageShare> packageShare(db::Database &db, const QString &packageId);

// The multiplier saved with the claim's computation (0 and NULL read as 1);
// nothing when the claim has no computation row.
std::optional<qint16> savedMultiplier(db::Database &db, int k, const QString &idNum);

// The ICD or RVS code saved for row k with the claim's computation ("" when none).
QString savedIcdRvs(db::Database &db, int k, const QString &idNum);

} // namespace cd::computation
