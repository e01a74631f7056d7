#include "computation/FeeCaps.h"

#include "common/Sites.h"
#include "computation/DoctorColumns.h"
#include "platform/fmt/Format.h"

#include <algorithm>
#include <optional>

namespace cd::computation {

namespace {

const QString kCents = QStringLiteral("########0.00");

bool isRole(const QString &code, QChar role, bool byPrefix)
{
    return byPrefix ? code.startsWith(role) : code == QString(role);
}

enum class CappedRole { None, Surgeon, Anesthesiologist };

// The role of a row the caps work on: a surgeon or an anesthesiologist
// with a name.
CappedRole cappedRole(const CellGrid &grid, int r, const FeeCapRules &rules)
{
    const QString code = grid.text(r, kRoleCol);
    if (code.isEmpty() || grid.text(r, kDoctorNameCol).isEmpty())
        return CappedRole::None;
    if (isRole(code, u'S', rules.rolesByPrefix))
        return CappedRole::Surgeon;
    return isRole(code, u'A', rules.rolesByPrefix) ? CappedRole::Anesthesiologist : CappedRole::None;
}

} // namespace

void computeRUVPFCaps(CellGrid &grid, const FeeCapRules &rules, double unitsAmount, const QString &site)
{
    const bool wqt = site == QLatin1String(site::WQT);
    const bool gripax = site == QLatin1String(site::GRIPAX);
    const bool ksv = site == QLatin1String(site::KSV);
    if (wqt && rules.wqtSkipsEveryRow)
        return;
    const double anesthesiologistBase = kAnesthesiologistShare * unitsAmount;
    double surgeonPool = kSurgeonPool;
    double anesthesiologistPool = kAnesthesiologistPool;
    const int rows = grid.rows();
    for (int r = 1; r < rows; ++r) {
        const CappedRole role = cappedRole(grid, r, rules);
        if (role == CappedRole::None)
            continue;
        const bool surgeon = role == CappedRole::Surgeon;
        const double actual = grid.number(r, kDoctorActualCol);
        const bool fromSurgeons = !surgeon && actual > 0 && rules.anesthesiologistFromSurgeonBalance;
        const double limit = surgeon || fromSurgeons ? unitsAmount : anesthesiologistBase;
        double &pool = surgeon || fromSurgeons ? surgeonPool : anesthesiologistPool;
        // What the cell is held to before it is capped.
        const double within = fromSurgeons ? kAnesthesiologistPool : pool;
        const double medicare = grid.number(r, kDoctorShareCol);
        // Whether the limit may go over what the cell holds.
        const bool limitFits = rules.limitOnlyIntoEmpty ? !ksv && !gripax && medicare <= 0 : true;
        // The share the rules give the row: the fee below the limit, or the
        // limit; none where the cell keeps what it holds.
        std::optional<double> share;
        bool wholeFee = false;
        if (actual > 0) {
            const bool kept = wqt || medicare > within;
            wholeFee = !kept && actual < limit;
            if (wholeFee)
                share = actual;
            else if (!kept && (rules.limitOnlyIntoEmpty ? limitFits : !gripax))
                share = limit;
        } else if (limit > pool || limitFits) {
            share = limit;
        }
        // Never more than is left; a fee given whole keeps its text.
        if (wholeFee && actual <= pool)
            grid.setText(r, kDoctorShareCol, grid.text(r, kDoctorActualCol));
        else if (share)
            grid.setText(r, kDoctorShareCol, fmt::formatNumber(std::min(*share, pool), kCents));
        // The allowance pays what the row now holds, a share kept as well as
        // one given, and never goes below nothing.
        pool = std::max(0.0, pool - std::max(0.0, grid.number(r, kDoctorShareCol)));
    }
}

void clearCappedShares(CellGrid &grid, const FeeCapRules &rules, const QString &site)
{
    const bool wqt = site == QLatin1String(site::WQT);
    if (wqt && rules.wqtSkipsEveryRow)
        return;
    for (int r = 1; r < grid.rows(); ++r) {
        if (cappedRole(grid, r, rules) == CappedRole::None)
            continue;
        // The rows the caps pass over keep what the clerk gave them.
        if (wqt && grid.number(r, kDoctorActualCol) > 0)
            continue;
        grid.setText(r, kDoctorShareCol, QString());
    }
}

} // namespace cd::computation
