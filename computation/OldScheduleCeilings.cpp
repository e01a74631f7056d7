#include "computation/OldScheduleCeilings.h"

#include "common/ClaimLookups.h"
#include "common/DoctorLookups.h"
#include "computation/CaseRateComputation.h"
#include "computation/ComputeGrid.h"
#include "computation/NewScheduleCeilings.h"
#include "platform/fmt/Format.h"
#include "platform/num/Rounding.h"

#include <algorithm>

namespace cd::computation {

namespace {

const QString kMask = QStringLiteral("######0.00");
const QString kAmount = QStringLiteral("#########0.00");

double cents(const CellGrid &grid, int row, int col) { return num::roundHalfEven(grid.amount(row, col), 2); }

// The grid row of a charge category (1 room and board to 4 O.R.); 0 for none.
int rowOf(const WindowRules &rules, int category)
{
    for (size_t i = 0; i < rules.categories.size(); ++i)
        if (rules.categories[i] == category)
            return static_cast<int>(i) + 1;
    return 0;
}

// The rates of the window's membership type.
std::optional<OldRates> windowRates(CaseRateComputation &w)
{
    return loadOldRates(w.db(), w.ratesMemberType());
}

// The case type's rates: cases A to C from the membership type's, case D
// from its own row (CaseTypeD); nothing without a case type.
std::optional<OldRates::Case> caseRates(CaseRateComputation &w, const OldRates &rates)
{
    const int n = caseNumber(w.caseType);
    if (n == 0)
        return std::nullopt;
    if (n < 4)
        return rates.cases[static_cast<size_t>(n - 1)];
    w.CaseTypeD();
    return OldRates::Case{w.dblCaseDRoomAndBoard, w.dblCaseDDrugs, w.dblCaseDOthers};
}

} // namespace

void recomputeOldSchedule(CellGrid &grid, const WindowRules &rules)
{
    const int last = static_cast<int>(rules.chargeRows.size());
    for (int r = 1; r <= last; ++r)
        grid.setText(r, kPatientCol,
                     fmt::formatNumber(cents(grid, r, kActualCol) - cents(grid, r, kMedicareCol), kMask));
    for (int c : {kMedicareCol, kPatientCol, kActualFiguresCol}) {
        double total = 0;
        for (int r = 1; r <= last; ++r)
            total += cents(grid, r, c);
        grid.setText(rules.totalRow, c,
                     fmt::formatNumber(total, c == kActualFiguresCol ? QString::fromLatin1(kActualFiguresMask) : kMask));
    }
}

std::optional<double> oldScaleUnits(db::Database &db, const QString &code)
{
    const db::Recordset rs =
        db.query(QStringLiteral("SELECT COALESCE(Unit, 0) AS Unit FROM Medicare.tbMedRVS WHERE Node_Key = ?"), {code.trimmed()});
    if (rs.isEmpty())
        return std::nullopt;
    return rs.number(QStringLiteral("Unit"));
}

int admissionsBeforeInYear(db::Database &db, const QString &hospNum, const QString &ownKey, const QDateTime &admitted)
{
    if (!admitted.isValid())
        return 0;
    return static_cast<int>(
        db.scalar(QStringLiteral("SELECT COUNT(HospNum) FROM Patient_Data.tbPatient WHERE HospNum = ? AND %1 = ? "
                                 "AND IDNum <> ? AND AdmDate < ?")
                      .arg(db.sql().year(QStringLiteral("AdmDate"))),
                  {hospNum.trimmed(), admitted.date().year(), ownKey.trimmed(), admitted})
            .toLongLong());
}

std::optional<OldRates> loadOldRates(db::Database &db, int memberType)
{
    db::Recordset rs = db.query(
        QStringLiteral("SELECT Category, RoomAndBoard, Drugs, Others, ORFee FROM Medicare.tbMedRates WHERE Type = ?"),
        {QString::number(memberType)});
    if (rs.isEmpty())
        return std::nullopt;
    OldRates rates;
    std::array<std::optional<double>, 4> orFees;
    for (; !rs.eof(); rs.moveNext()) {
        const int k = static_cast<int>(QStringLiteral("ABCD").indexOf(rs.text(QStringLiteral("Category")).trimmed()));
        if (k < 0 || rs.text(QStringLiteral("Category")).trimmed().size() != 1)
            continue;
        if (k < 3)
            rates.cases[static_cast<size_t>(k)] = {rs.number(QStringLiteral("RoomAndBoard")),
                                                   rs.number(QStringLiteral("Drugs")),
                                                   rs.number(QStringLiteral("Others"))};
        if (!rs.isNull(QStringLiteral("ORFee")))
            orFees[static_cast<size_t>(k)] = rs.number(QStringLiteral("ORFee"));
    }
    // The O.R. fees of cases A to D, when the type has any.
    if (std::any_of(orFees.begin(), orFees.end(), [](const auto &fee) { return fee.has_value(); }))
        for (const auto &fee : orFees)
            rates.ORRates.push_back(fee.value_or(0));
    return rates;
}

void OldScheduleCeilings::LoadTempAmounts(CaseRateComputation &w, bool roomOnly)
{
    const std::optional<OldRates> rates = windowRates(w);
    if (!rates)
        return;
    w.showStatus(QStringLiteral("Computing Medicare Deduction..."));
    // The status goes also when the operation fails.
    struct Cleared {
        CaseRateComputation &w;
        ~Cleared() { w.showStatus(QString()); }
    } cleared{w};
    CellGrid &g = w.geCompute;
    const WindowRules &rules = w.rules();
    const int room = rowOf(rules, 1), drugs = rowOf(rules, 2), others = rowOf(rules, 3), orRow = rowOf(rules, 4);
    if (const std::optional<OldRates::Case> c = caseRates(w, *rates)) {
        const int n = caseNumber(w.caseType);
        if (room)
            g.setText(room, kMedicareCol, fmt::formatNumber(fmt::leadingNumber(w.txtDays) * c->RoomAndBoard, kAmount));
        if (!roomOnly) {
            if (drugs)
                g.setText(drugs, kMedicareCol, fmt::formatNumber(c->Drugs, kAmount));
            if (others)
                g.setText(others, kMedicareCol, fmt::formatNumber(c->Others, kAmount));
            if (orRow && !rules.oldSchedule.orByBand) {
                // The case's O.R. fee alone, 0.00 for a type without fees.
                const size_t k = static_cast<size_t>(n - 1);
                g.setText(orRow, kMedicareCol,
                          fmt::formatNumber(k < rates->ORRates.size() ? rates->ORRates[k] : 0.0, kAmount));
            } else if (orRow && !rates->ORRates.empty()) {
                const QString ruv = w.lblRUV.trimmed();
                QString fee;
                if (ruv.isEmpty()) {
                    fee = fmt::formatNumber(rates->ORRates[static_cast<size_t>(n - 1)], kAmount);
                } else {
                    // The band that holds the relative value, none when no band does.
                    const QString band = mdlMembers::GetORRUVRate(w.db(), ruv, QString::number(n));
                    fee = band.isEmpty() ? QString() : fmt::formatNumber(fmt::leadingNumber(band), kAmount);
                }
                g.setText(orRow, kMedicareCol, fee);
            }
        }
    }
    // Never above the compensable actual charge, whose text is taken as it
    // stands: an empty one (nothing compensable) leaves no share; an equal
    // charge keeps the ceiling's text.
    const bool formats = rules.oldSchedule.capFormatsActual;
    const auto cap = [&g, formats](int r) {
        if (!r || g.amount(r, kActualFiguresCol) >= g.amount(r, kMedicareCol))
            return;
        const QString actual = g.text(r, kActualFiguresCol);
        g.setText(r, kMedicareCol,
                  formats && !actual.trimmed().isEmpty() ? fmt::formatNumber(g.amount(r, kActualFiguresCol), kAmount) : actual);
    };
    cap(room);
    if (orRow && g.text(orRow, kMedicareCol).trimmed().isEmpty())
        g.setText(orRow, kMedicareCol, QStringLiteral("0.00"));
    if (!roomOnly) {
        cap(drugs);
        cap(others);
        if (formats)
            cap(orRow);
        else if (orRow && g.amount(orRow, kActualFiguresCol) < g.amount(orRow, kMedicareCol))
            g.setText(orRow, kMedicareCol, fmt::formatNumber(g.amount(orRow, kActualFiguresCol), QStringLiteral("##0.00")));
    }
    // Nor above the row's charge, so that the patient's share is never
    // negative.
    for (int r : roomOnly ? std::vector<int>{room} : std::vector<int>{room, drugs, others, orRow})
        if (r) {
            keepWithinCharge(g, r);
            g.setText(r, kPatientCol, fmt::formatNumber(g.amount(r, kActualCol) - g.amount(r, kMedicareCol), kAmount));
        }
}

void OldScheduleCeilings::LoadTempActualAmount(CaseRateComputation &w)
{
    // The saved amounts read the same under both schedules.
    newScheduleCeilings().LoadTempActualAmount(w);
}

void OldScheduleCeilings::LoadTypeFixedAmount(CaseRateComputation &w)
{
    const std::optional<OldRates> rates = windowRates(w);
    if (!rates)
        return;
    const std::optional<OldRates::Case> c = caseRates(w, *rates);
    if (!c)
        return;
    CellGrid &g = w.geCompute;
    const std::pair<int, double> capped[] = {{rowOf(w.rules(), 2), c->Drugs}, {rowOf(w.rules(), 3), c->Others}};
    // The lower of rate and compensable actual charge, none when nothing is
    // compensable; the patient's share and the totals follow.
    for (const auto &[r, rate] : capped)
        if (r)
            setInsurerShare(g, w.rules(), r, std::min(g.amount(r, kActualFiguresCol), rate));
}

BenefitRates &oldScheduleCeilings()
{
    static OldScheduleCeilings ceilings;
    return ceilings;
}

} // namespace cd::computation
