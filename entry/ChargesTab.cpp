/*
 * Works out the charges grid and the amounts around it. The tab's own rules read cells leniently
 * through chargeCell, where text that is no number counts as 0, while the package spread reads
 * them strictly and throws an EntryError. Amounts are rounded by formatting them with a mask and
 * reading the text back, so that sums agree with what the grid shows. The remaining functions
 * fetch a claim's saved figures from the database or the claim record.
 */
#include "entry/ChargesTab.h"

#include "common/Sites.h"
#include "entry/EntryError.h"
#include "platform/components/ClaimRecord.h"
#include "platform/components/PackageKey.h"
#include "platform/db/Database.h"
#include "platform/fmt/Format.h"
#include "platform/num/Centavos.h"
#include "platform/num/Rounding.h"
#include "platform/num/Spread.h"

namespace cd::entry {

namespace {

const QString kChargesMask = QStringLiteral("######0.00");

} // namespace

// The order matches grid rows 1 to 5, so the caption of row n is at index n - 1.
const QStringList &chargeRowCaptions()
{
    static const QStringList captions = {QStringLiteral("a. Room and Board"), QStringLiteral("b. Drugs & Medicines"),
                                         QStringLiteral("c. Xray/Lab/Others"), QStringLiteral("d. O.R. Fee"),
                                         QStringLiteral("e. Meds bought & Lab performed outside hosp. during conf'nt")};
    return captions;
}

bool recomputesPatientClaim(bool ptbYes, bool cashMedsChecked, const RecomputeSettings &s, const EntryRules &rules)
{
    if (!rules.patientClaimWorkedOut)
        return false;
    // PTB is decided first, so neither "Cash Meds." nor the entry setting has a say for such a
    // claim.
    if (ptbYes)
        return s.isAllowDirectAutomaticCompute;
    // Where cash medicines are kept, a ticked box stops the computation even if the entry setting
    // allows it.
    if (s.isAllowCashMeds)
        return !cashMedsChecked && s.isAllowEntryAutomaticCompute;
    return s.isAllowEntryAutomaticCompute;
}

bool outsideLeftOutOfTotals(const QString &siteCode, bool cashMedsChecked, const EntryRules &rules)
{
    // Three conditions must hold together: the column's rule, the site and the ticked box.
    // Otherwise row e counts in the totals.
    return rules.outsideLeftOutAtWQT && siteCode == QLatin1String(site::WQT) && cashMedsChecked;
}

double chargeCell(const QString &text)
{
    const std::optional<double> value = fmt::readNumber(text);
    if (!value)
        return 0;
    // Formatting and reading back gives exactly the value the cell would display.
    return fmt::readNumber(fmt::formatNumber(*value, kChargesMask)).value_or(0);
}

void chargesChanged(Grid &g, bool recomputePatient, bool leaveOutOutside)
{
    using namespace charges;
    // Done before the totals, because the patient column summed below includes these results. An
    // actual charge of 1000.00 with a hospital claim of 1250.00 gives -250.00.
    if (recomputePatient)
        for (int row = 1; row <= 4; ++row)
            g.setTextMatrix(row, Patient,
                            fmt::formatNumber(chargeCell(g.textMatrix(row, Actual)) -
                                                  chargeCell(g.textMatrix(row, Hospital)),
                                              kChargesMask));
    // Leaving out row e ends the sum at row 4; the row's cells themselves are not changed.
    const int lastRow = leaveOutOutside ? Outside - 1 : Outside;
    for (int col = Actual; col <= Patient; ++col) {
        double sum = 0;
        // Rounding at each step keeps binary remainders from building up: 0.1 + 0.2 is slightly
        // more than 0.3 in a double and is brought back to 0.3.
        for (int row = 1; row <= lastRow; ++row)
            sum = num::roundHalfEven(sum + chargeCell(g.textMatrix(row, col)), 2);
        g.setTextMatrix(Total, col, fmt::formatNumber(sum, kChargesMask));
    }
}

int daysKey(const QString &txtDays, int keyAscii)
{
    // 13 is Enter, 8 Backspace and 127 Delete; they pass whatever the box holds.
    if (keyAscii == 13 || keyAscii == 8 || keyAscii == 127 || (keyAscii >= '0' && keyAscii <= '9'))
        return keyAscii;
    // A second decimal point falls through to 0, which drops the key.
    if (keyAscii == '.' && !txtDays.contains(u'.'))
        return keyAscii;
    return 0;
}

std::optional<QString> outsideRefusal(OutsidePurchase purchase, const QString &text)
{
    // Indexed by the value of OutsidePurchase, so the captions must keep the order of that enum.
    static const QString captions[] = {QStringLiteral("Drugs/medicines bought outside"),
                                       QStringLiteral("Examinations paid outside")};
    const num::TypedAmount amount = num::readTypedAmount(text, {captions[static_cast<int>(purchase)]});
    if (amount)
        return std::nullopt;
    return amount.refusal;
}

namespace {

// An empty cell is a zero charge, but unreadable text throws with the row and the text, so a
// typing error can't silently distort the spread.
num::Currency actualCharge(const Grid &g, int row)
{
    const QString text = g.textMatrix(row, charges::Actual).trimmed();
    if (text.isEmpty())
        return {};
    if (const auto amount = fmt::readAmount(text))
        return *amount;
    throw EntryError(QStringLiteral("The actual charge of row %1 is not an amount: %2").arg(row).arg(text));
}

// Rounds a value as the given mask would show it; a result that can't be read back counts as 0.
double masked(double value, const char *mask)
{
    return fmt::readNumber(fmt::formatNumber(value, QString::fromLatin1(mask))).value_or(0);
}

} // namespace

void SpreadPackageOverCharges(db::Database &db, const QString &packageId, Grid &g, QString &txtPF)
{
    const db::Recordset rs = db.query(QStringLiteral("SELECT COALESCE(Amount, 0) AS Amount, COALESCE(PF, 0) AS PF "
                                                     "FROM Medicare.tbMedPackage WHERE ") +
                                          packages::keyIs(QStringLiteral("PackageID")),
                                      {packages::key(packageId)});
    // Stays zero unless exactly one package matches; txtPF is then left as it is too.
    num::Currency share;
    if (rs.recordCount() == 1) {
        const double amount = rs.number(QStringLiteral("Amount"));
        const double fee = rs.number(QStringLiteral("PF"));
        share = num::Currency::fromDouble(masked(amount - fee, "########0.00"));
        txtPF = fmt::formatNumber(fee, QStringLiteral("########0.00"));
    }
    // The four charges are read before any hospital cell is written, so an unreadable one leaves
    // that column untouched.
    std::vector<num::Currency> actual;
    num::Currency total;
    for (int row = 1; row <= 4; ++row) {
        actual.push_back(actualCharge(g, row));
        total += actual.back();
    }
    // With no charges there is nothing to weigh the share by.
    if (total == num::Currency())
        return;
    const std::vector<num::Currency> claimed = num::splitShare(share, actual);
    for (int row = 1; row <= 4; ++row)
        g.setTextMatrix(row, charges::Hospital,
                        fmt::formatAmount(claimed[static_cast<size_t>(row - 1)], QStringLiteral("########0.00")));
}

void LoadComputedHospitalClaim(db::Database &db, const QString &idNum, Grid &g)
{
    const db::Recordset rs =
        db.query(QStringLiteral("SELECT MedRoomBoard, MedDrug, MedOthers, MedOR FROM Medicare.tbMedActual "
                                "WHERE IDNum = ?"),
                 {idNum});
    if (rs.isEmpty())
        return;
    // In the order of grid rows 1 to 4: the others come before the operating room, as in the
    // captions.
    const char *const columns[] = {"MedRoomBoard", "MedDrug", "MedOthers", "MedOR"};
    for (int row = 1; row <= 4; ++row)
        g.setTextMatrix(row, charges::Hospital,
                        fmt::formatNumber(rs.number(QLatin1String(columns[row - 1]), 0),
                                          QStringLiteral("########0.00")));
}

// Each amount is rounded by itself before the addition, so the sum matches the amounts as
// displayed.
double GetTotalActualCharges(ClaimRecord &claim, const QString &idNum)
{
    const auto term = [](const num::Currency &c) { return masked(c.toDouble(), "#########0.00"); };
    auto &summary = claim.Charges.Summary;
    // Load both tests for a saved charges table and fills the summary the terms are read from.
    if (summary.Load(idNum))
        return term(summary.RoomActual) + term(summary.DrugsActual) + term(summary.XrayLabActual) +
               term(summary.ORFeeActual) + term(summary.OutsideActual);
    // The fallback has no term for purchases outside the hospital.
    const auto &amounts = claim.Charges.Amounts;
    return term(amounts.RoomActual) + term(amounts.DrugsActual) + term(amounts.XrayLabActual) +
           term(amounts.ORFeeActual);
}

bool HasTransactionDate(db::Database &db, const QString &idNum)
{
    // A claim that doesn't exist and one whose date is NULL both give false.
    return !db.query(QStringLiteral("SELECT TransDate FROM Medicare.tbMedPatient WHERE IDNum = ? AND "
                                    "TransDate IS NOT NULL"),
                     {idNum})
                .isEmpty();
}

} // namespace cd::entry
