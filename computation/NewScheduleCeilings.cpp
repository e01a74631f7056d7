#include "computation/NewScheduleCeilings.h"

#include "common/ClaimLookups.h"
#include "common/DoctorLookups.h"
#include "common/Globals.h"
#include "computation/ComputeGrid.h"
#include "platform/components/ClaimRecord.h"
#include "platform/db/DbError.h"
#include "platform/fmt/Format.h"

#include <algorithm>
#include <functional>

namespace cd::computation {

namespace {

const QString kAmount = QStringLiteral("#########0.00");

QString amountText(double value) { return fmt::formatNumber(value, kAmount); }

// A banner date as "MM/DD/YYYY"; "" for an empty caption.
QString bannerDate(const QString &caption)
{
    const QString t = caption.trimmed();
    if (t.isEmpty())
        return {};
    const std::optional<QDateTime> date = fmt::readDate(t);
    if (!date)
        throw db::DbError(QStringLiteral("The date '%1' is not a date").arg(t));
    return fmt::formatDate(*date, QStringLiteral("mm/dd/yyyy"));
}

// The O.R. fee of the band that holds the relative value in the schedule of
// the claim's applied date; "" when no band holds it. The fee rows are those
// of the fee type whatever the case type or member type. A relative value
// that is not a number (none shown) counts as 0.
QString orFeeOfUnits(db::Database &db, const QString &ruv, const QString &appliedDate)
{
    const std::optional<QDateTime> applied = fmt::readDate(appliedDate);
    if (!applied)
        return {};
    const db::Recordset rs = db.query(
        QStringLiteral("SELECT RUVRate FROM Medicare.tbMedNewORRates WHERE Type = ? AND AppliedDate = ? "
                       "AND ? BETWEEN FromRUV AND ToRUV") +
            db.sql().limit(1),
        {QString::fromLatin1(clsNewRates::kFeeType), QDateTime(applied->date(), QTime(0, 0)), fmt::leadingNumber(ruv)});
    if (rs.isEmpty() || rs.isNull(QStringLiteral("RUVRate")))
        return {};
    return amountText(rs.number(QStringLiteral("RUVRate")));
}

struct Loaded {
    QString appliedDate;
};

// The ceilings of the window's case type ("O" without one), member type
// and the schedule in force on the rate date, loaded into
// gNewRates; nothing when the schedule has none for them.
std::optional<Loaded> loadCeilings(CaseRateComputation &w, const QString &rateDate)
{
    db::Database &db = w.db();
    QString code = caseTypeCode(w.caseType);
    if (code.isEmpty())
        code = QStringLiteral("O");
    const QString memberType = QString::number(w.ratesMemberType());
    const QString applied = rateDate.isEmpty() ? QString() : mdlMembers::GetRatesAppliedDate(db, rateDate);
    if (!gNewRates().LoadNewRates(db, code, memberType, applied))
        return std::nullopt;
    return Loaded{applied};
}

QString windowRateDate(const CaseRateComputation &w)
{
    return bannerDate(w.lblPatInfo[static_cast<size_t>(w.rules().banner.admitted)]);
}

// Each charge row of a category (1 room and board to 4 O.R.), in grid order.
template <typename F> void forCategoryRows(const CaseRateComputation &w, const std::vector<int> &categories, F f)
{
    const std::vector<int> &cats = w.rules().categories;
    for (int cat : categories)
        for (size_t i = 0; i < cats.size(); ++i)
            if (cats[i] == cat)
                f(static_cast<int>(i) + 1, cat);
}

// Drugs and X-ray, laboratory and others take the lower of their ceiling
// and compensable actual charge (none where the cell is empty) where
// `applies` (the Medicare amount, the actual charge) says. The row's
// patient share and the totals follow.
void capDrugsAndOthers(CaseRateComputation &w, const std::function<bool(double, double)> &applies)
{
    if (!loadCeilings(w, windowRateDate(w)) || w.caseType == CaseTypeOption::None)
        return;
    const clsNewRates &rates = gNewRates();
    CellGrid &g = w.geCompute;
    forCategoryRows(w, {2, 3}, [&](int r, int cat) {
        const double ceiling = cat == 2 ? rates.DrugRates() : rates.OtherRates();
        const double actual = g.amount(r, kActualFiguresCol);
        if (applies(g.number(r, kMedicareCol), actual))
            setInsurerShare(g, w.rules(), r, std::min(ceiling, actual));
    });
}

} // namespace

int caseNumber(CaseTypeOption option)
{
    switch (option) {
    case CaseTypeOption::A:
        return 1;
    case CaseTypeOption::B:
        return 2;
    case CaseTypeOption::C:
        return 3;
    case CaseTypeOption::D:
        return 4;
    case CaseTypeOption::None:
        break;
    }
    return 0;
}

void NewScheduleCeilings::LoadTempAmounts(CaseRateComputation &w, bool roomOnly)
{
    const CeilingRules &rules = w.rules().ceilings;
    db::Database &db = w.db();
    // The rates in force on the banner's date, an emergency visit's too.
    const std::optional<Loaded> loaded = loadCeilings(w, windowRateDate(w));
    if (!loaded)
        return;
    w.showStatus(QStringLiteral("Computing Medicare Deduction..."));
    // The status goes also when a lookup fails.
    struct Cleared {
        CaseRateComputation &w;
        ~Cleared() { w.showStatus(QString()); }
    } cleared{w};
    const clsNewRates &rates = gNewRates();
    CellGrid &g = w.geCompute;
    const int n = caseNumber(w.caseType);
    // The rows this run touches: room and board alone when only the days changed.
    const std::vector<int> rowsOfRun = roomOnly ? std::vector<int>{1} : std::vector<int>{1, 2, 3, 4};
    // The ceilings first, so that a failing lookup changes no cell.
    std::vector<std::pair<int, QString>> ceilings;
    const auto write = [&ceilings](int r, const QString &text) { ceilings.emplace_back(r, text); };
    if (n > 0) {
        forCategoryRows(w, rowsOfRun, [&](int r, int cat) {
            switch (cat) {
            case 1:
                write(r, amountText(fmt::leadingNumber(w.txtDays) * rates.RoomandBoardRates()));
                break;
            case 2:
                write(r, amountText(rates.DrugRates()));
                break;
            case 3:
                write(r, amountText(rates.OtherRates()));
                break;
            default: {
                const QString ruv = w.lblRUV.trimmed();
                const bool bands = rates.ORRatesCount() > 0;
                if (rules.orCeiling == OrCeiling::ByCaseType) {
                    if (!bands)
                        break;
                    write(r, ruv.isEmpty() ? amountText(rates.ORRates(n))
                                            : orFeeOfUnits(db, ruv, loaded->appliedDate));
                } else {
                    write(r, bands ? orFeeOfUnits(db, ruv, loaded->appliedDate) : amountText(rates.ORRates(n)));
                }
                break;
            }
            }
        });
    }
    for (const auto &[r, text] : ceilings)
        g.setText(r, kMedicareCol, text);
    // Never more than the compensable actual charge (an empty one leaves no
    // share), an equal charge keeping the ceiling's text; nor more than the
    // row's charge, so that the patient's share is never negative.
    forCategoryRows(w, rowsOfRun, [&](int r, int) {
        const double actual = g.amount(r, kActualFiguresCol);
        if (actual < g.number(r, kMedicareCol))
            g.setText(r, kMedicareCol, g.text(r, kActualFiguresCol).trimmed().isEmpty() ? QString() : amountText(actual));
        keepWithinCharge(g, r);
    });
    forCategoryRows(w, rowsOfRun, [&](int r, int) {
        g.setText(r, kPatientCol, amountText(g.number(r, kActualCol) - g.number(r, kMedicareCol)));
    });
}

void NewScheduleCeilings::LoadTempActualAmount(CaseRateComputation &w)
{
    ClaimRecord *claim = globals().gClaim.get();
    if (!claim)
        return;
    const ClaimRecord::AmountsObject &a = claim->Charges.Amounts;
    const num::Currency medicare[] = {a.RoomHospital, a.DrugsHospital, a.XrayLabHospital, a.ORFeeHospital};
    const num::Currency patient[] = {a.RoomPatient, a.DrugsPatient, a.XrayLabPatient, a.ORFeePatient};
    forCategoryRows(w, {1, 2, 3, 4}, [&](int r, int cat) {
        w.geCompute.setText(r, kMedicareCol, fmt::formatAmount(medicare[cat - 1], kAmount));
    });
    forCategoryRows(w, {1, 2, 3, 4}, [&](int r, int cat) {
        w.geCompute.setText(r, kPatientCol, fmt::formatAmount(patient[cat - 1], kAmount));
    });
    w.setRUV(a.RUV == 0 ? QString() : fmt::formatNumber(a.RUV, QStringLiteral("#########")));
    w.lblRVS = a.RVS;
}

void NewScheduleCeilings::LoadMedAmount(CaseRateComputation &w)
{
    // Only an amount above the compensable actual charge comes down.
    capDrugsAndOthers(w, [](double medicare, double actual) { return actual < medicare; });
}

void NewScheduleCeilings::LoadTypeFixedAmount(CaseRateComputation &w)
{
    // Whatever the amount was.
    capDrugsAndOthers(w, [](double, double) { return true; });
}

BenefitRates &newScheduleCeilings()
{
    static NewScheduleCeilings ceilings;
    return ceilings;
}

} // namespace cd::computation
