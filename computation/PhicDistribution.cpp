/*
 * Spreads the insurer's three amounts of a claim (drugs, others, O.R.) over its charge items and
 * saves each item's share. reload reads the items of the chosen category and the three pools;
 * cmdDistribute_Click then fills the shares from the pools, or a clerk types them through
 * editorEnter. A category's position code is its index plus one, and poolOf turns that code into
 * the index shared by poolsLeft and poolTexts. poolsLeft is used up by distributing, while
 * poolTexts keeps the whole amounts for the checks. cmdSave_Click verifies the grid before it
 * writes, and cmdPart34_Click saves and then opens the report.
 */
#include "computation/PhicDistribution.h"

#include "common/SaveTurns.h"
#include "common/ClaimLookups.h"
#include "common/Globals.h"
#include "common/Navigator.h"
#include "common/Sites.h"
#include "computation/ItemLists.h"
#include "platform/fmt/Format.h"
#include "platform/num/Centavos.h"
#include "platform/prompt/Prompt.h"

namespace cd::computation {

namespace {

using num::Currency;

// modes runs parallel to categories and is indexed by the chosen category, so both lists must keep
// the same length. Category 2 here loads with mode 3.
const DistributionRules kNew{
    .window = QStringLiteral("frmPHICAmountNew"),
    .caption = QStringLiteral("Distribution of PHIC Amount"),
    .categories = {QStringLiteral("All"), QStringLiteral("Drugs"), QStringLiteral("X-ray, Lab. & Others"),
                   QStringLiteral("OR")},
    .modes = {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4")},
    .openingBySite = true,
    .balanceCheck = true,
    .zuntaPlainPages = true,
};

// Three categories share mode 2 here, so the filter passed beside the mode is what tells them
// apart. Without balanceCheck a save may leave part of a pool undistributed.
const DistributionRules kOlder{
    .window = QStringLiteral("frmPHICAmount"),
    .caption = QStringLiteral("Distribution of PHIC Amount/Discount"),
    .categories = {QStringLiteral("All"), QStringLiteral("Drugs"), QStringLiteral("Others"), QStringLiteral("OR")},
    .modes = {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("2"), QStringLiteral("2")},
    .openingBySite = false,
    .balanceCheck = false,
    .zuntaPlainPages = false,
};

const QString kCents = QStringLiteral("######0.00");

// The pool of a position code ("2" drugs, "3" others, "4" O.R.); -1 for
// another code.
int poolOf(const QString &position)
{
    // The result indexes poolsLeft and poolTexts as well as the local lists of type names,
    // database columns and category names. All of them must keep the order drugs, others, O.R.
    if (position == u"2")
        return 0;
    if (position == u"3")
        return 1;
    if (position == u"4")
        return 2;
    return -1;
}

// A cell's amount: the number it begins with, thousands separators read
// whole; 0 for an empty or non-numeric cell.
Currency amountOf(const QString &text)
{
    return Currency::fromDouble(fmt::leadingNumber(text));
}

QString cents(Currency amount) { return fmt::formatAmount(amount, kCents); }

// An amount cut to the centavo below it (a share never beyond its charge).
Currency centavoFloor(Currency amount)
{
    // The remainder takes the sign of the amount, so a negative one is lifted by a centavo to
    // round downwards. With 100 raw units to a centavo, 12345 has the part 45 and gives 12300,
    // while -12345 has the part 55 and gives -12400.
    constexpr std::int64_t centavo = Currency::Scale / 100;
    const std::int64_t part = amount.raw() % centavo;
    return Currency::fromRaw(amount.raw() - (part < 0 ? part + centavo : part));
}

void refuse(const QString &words)
{
    ui::msgBox(words, ui::Buttons::OK | ui::Icon::Exclamation, QStringLiteral("MESSAGE"));
}

} // namespace

const DistributionRules &distributionRules(DistributionWindow window)
{
    return window == DistributionWindow::PHICAmount ? kOlder : kNew;
}

// Nothing is read from the database here. IdNum must be set before Form_Load, which uses it for
// the items, the pools and the banner.
PhicDistribution::PhicDistribution(db::Database &db, DistributionWindow window)
    : db_(db), rules_(distributionRules(window))
{
}

bool PhicDistribution::approved(const QString &remarks) const
{
    if (approve)
        return approve(remarks);
    // With no callback set, the save passes only where the verification setting is off.
    return !globals().isAllowUserVerification;
}

void PhicDistribution::Form_Load()
{
    category = 0;
    reload();
    // The older window can always go back to All; the newer one can do so only at the site TXAV.
    allSelectable = !rules_.openingBySite || globals().gSiteCode == QLatin1String(site::TXAV);
    const PatientBanner b = patientBanner(db_, IdNum);
    lblName = b.lblName;
    lblIDNum = b.lblIDNum;
    lblAdmDate = b.lblAdmDate;
    lblDcrDate = b.lblDcrDate;
    // This must follow reload, which sets the three buttons for a list not yet distributed. A
    // claim already distributed can be saved or printed at once, but not distributed again until a
    // category is chosen and reload resets the buttons.
    if (rules_.openingBySite && mdlMembers::IsNonCompensableDistributed(db_, IdNum)) {
        cmdSave = cmdPart34 = true;
        cmdDistribute = false;
    }
}

void PhicDistribution::selectCategory(int index)
{
    // Where All is not selectable it is only the opening view: choosing it again while it is shown
    // reloads it, but once another category is chosen there is no way back to it.
    if (index < 0 || index >= rules_.categories.size() || (index == 0 && !allSelectable && category != 0))
        return;
    category = index;
    reload();
}

void PhicDistribution::reload()
{
    editorVisible = false;
    // A new list must be distributed before it can be saved, so the buttons start this way round
    // and cmdDistribute_Click reverses them.
    cmdDistribute = true;
    cmdSave = cmdPart34 = false;
    // A category without items shows an empty list, so that a save never
    // stores the items of the list shown before.
    const QString filter = category == 0 ? QString() : QString::number(category + 1);
    // The mark is taken before the items are read, so that a change landing between the two makes
    // the save refuse. The filter built above is empty for All; category 1, drugs, gives 2, the
    // position code that poolOf maps to pool 0.
    noteWritten();
    const db::Recordset rs = db_.call(QStringLiteral("Medic_GetCompensablePHIC"),
                                      {IdNum, filter, rules_.modes[category]});
    CellGrid &g = grdPHICAmount;
    g = CellGrid(1, phic::kCols);
    bindRows(g, rs, 1, phic::kCols);
    // The column loop below runs to phic::kCols, so the grid must have that many columns again
    // after the rows are bound.
    g.setCols(phic::kCols);
    g.formatString = QString::fromLatin1(phic::kHeader);
    const QStringList captions = g.captions();
    for (int c = 0; c < phic::kCols; ++c) {
        g.setText(0, c, captions.value(c));
        g.setColWidth(c, phic::kWidths[static_cast<size_t>(c)]);
        // Only the share can be edited. The charge and the position code have to stay as loaded,
        // because the limits and the pool totals are worked out from them.
        g.setColLocked(c, c != phic::kShare);
    }
    static const QString types[] = {QStringLiteral("DRUGS"), QStringLiteral("XLO"), QStringLiteral("OR")};
    for (int r = 1; r < g.rows(); ++r) {
        g.setText(r, 0, QString::number(r));
        const int pool = poolOf(g.text(r, phic::kPosition));
        // A row with another position code keeps the type it was loaded with and belongs to no
        // pool.
        if (pool >= 0)
            g.setText(r, phic::kType, types[pool]);
    }
    g.row = g.rows() > 1 ? 1 : 0;
    g.col = phic::kShare;
    // The pools: the insurer's amounts of the claim's saved computation.
    const db::Recordset actual = db_.query(
        QStringLiteral("SELECT MedDrug, MedOthers, MedOR FROM Medicare.tbMedActual WHERE IDNum = ?"), {IdNum.trimmed()});
    static const char *columns[] = {"MedDrug", "MedOthers", "MedOR"};
    // The pools are read again on each reload, which refills what a distribution has used up. A
    // claim without a saved computation gets zero pools and empty texts, and amountOf reads those
    // texts as zero.
    for (size_t i = 0; i < 3; ++i) {
        const Currency saved = actual.isEmpty() ? Currency() : actual.money(QLatin1String(columns[i]));
        poolsLeft[i] = saved;
        poolTexts[i] = actual.isEmpty() ? QString() : cents(saved);
    }
}

void PhicDistribution::cmdDistribute_Click()
{
    CellGrid &g = grdPHICAmount;
    for (int r = 1; r <= dataRows(); ++r) {
        const int pool = poolOf(g.text(r, phic::kPosition));
        // Such a row keeps the share it already shows, since there is no pool to draw from.
        if (pool < 0)
            continue;
        // This is a reference, so each share given reduces the member itself and the next item of
        // the same pool sees what remains.
        Currency &left = poolsLeft[static_cast<size_t>(pool)];
        // Each item takes its charge while the pool lasts, the first that
        // does not fit what is left, to the centavo: a share is never below
        // zero nor beyond its charge, so a credit line takes none.
        const Currency charge = centavoFloor(std::max(amountOf(g.text(r, phic::kAmount)), Currency()));
        // A pool of 1000.00 over charges of 600.00, 300.00 and 250.00 gives 600.00, 300.00 and
        // 100.00; later items of that pool get 0.00. A negative pool counts as empty.
        const Currency given = std::min(charge, std::max(left, Currency()));
        g.setText(r, phic::kShare, cents(given));
        left = left - given;
    }
    cmdSave = cmdPart34 = true;
    // poolsLeft is now drawn down, so a second run would share out only the remainder and
    // overwrite the first shares with it. The button stays off until reload restores the pools.
    cmdDistribute = false;
}

void PhicDistribution::enterCell(int row, int col)
{
    CellGrid &g = grdPHICAmount;
    g.row = row;
    g.col = col;
    // The current cell moves even when the target is locked, but the editor and the figures then
    // stay as they were.
    if (g.isColLocked(col) || row < 1)
        return;
    txtEntry = g.text(row, col);
    editorVisible = true;
    figuresVisible = true;
    // The figures are cleared first because computeAmount does not set all of them: the amount
    // left is filled only under balanceCheck, and the pool's amount only for a known position.
    lblPHICAmount.clear();
    lblTotalCompensable.clear();
    lblAmountLeft.clear();
    computeAmount(row);
}

void PhicDistribution::editorArrow(int key)
{
    if (const auto cell = arrowTarget(grdPHICAmount, key))
        enterCell(cell->first, cell->second);
}

void PhicDistribution::editorEnter(const QString &text)
{
    CellGrid &g = grdPHICAmount;
    // Row 0 stands for no row written; computeAmount finds no position for it and shows a total of
    // zero.
    int written = 0;
    if (g.col == phic::kShare && g.row >= 1) {
        // A share typed is shown and stored as read, or refused in words
        // with the typing kept in the editor.
        const num::TypedAmount share = typedShare(g.row, text);
        if (!share) {
            refuse(share.refusal);
            txtEntry = text;
            // Returning here leaves the grid's share and the current cell untouched, so the last
            // accepted value remains in force.
            return;
        }
        g.setText(g.row, g.col, cents(*share.amount));
        written = g.row;
    } else if (g.col == phic::kPosition) {
        g.setText(g.row, g.col, plainNumber(fmt::leadingNumber(text)));
        written = g.row;
    }
    // The figures are worked out for the typed row before the cell moves. enterCell repeats this
    // for the next cell, but only when that cell is unlocked.
    computeAmount(written);
    moveNextCell();
    enterCell(g.row, g.col);
}

num::TypedAmount PhicDistribution::typedShare(int row, const QString &text) const
{
    const CellGrid &g = grdPHICAmount;
    // A credit line has a negative charge, which is raised to zero, so its share cannot exceed
    // 0.00. That agrees with what cmdDistribute_Click gives such a line.
    const Currency charge = std::max(amountOf(g.text(row, phic::kAmount)), Currency());
    return num::readTypedAmount(text, {QStringLiteral("PHIC of item %1").arg(g.text(row, phic::kCode).trimmed()), false,
                                       true, charge, QStringLiteral("the item's charge")});
}

std::optional<QString> PhicDistribution::sharesRefusal() const
{
    const CellGrid &g = grdPHICAmount;
    std::array<Currency, 3> given{};
    for (int r = 1; r <= dataRows(); ++r) {
        const num::TypedAmount share = typedShare(r, g.text(r, phic::kShare));
        // Each share is checked against its own charge first, in list order, and the first refusal
        // ends the check. The category totals are compared only when every row reads well.
        if (!share)
            return share.refusal;
        // A share without a known pool has passed the limit of its charge but counts towards no
        // category total.
        if (const int pool = poolOf(g.text(r, phic::kPosition)); pool >= 0)
            given[static_cast<size_t>(pool)] += *share.amount;
    }
    // The items of a category share its amount, never more.
    static const QString names[] = {QStringLiteral("drugs and medicines"), QStringLiteral("X-ray, laboratory and others"),
                                    QStringLiteral("the O.R.")};
    for (size_t i = 0; i < given.size(); ++i) {
        const Currency pool = amountOf(poolTexts[i]);
        // Shares of 600.00 and 500.00 against a pool of 1000.00 total 1100.00 and are refused,
        // even if each fits its own charge. A missing or negative pool allows no more than zero in
        // total.
        if (given[i] > std::max(pool, Currency()))
            return QStringLiteral("PHIC of %1: the items' shares total %2, more than the category's PHIC amount, %3.")
                .arg(names[i], fmt::formatAmount(given[i], QStringLiteral("###,###,##0.00")),
                     fmt::formatAmount(pool, QStringLiteral("###,###,##0.00")));
    }
    return std::nullopt;
}

num::Currency PhicDistribution::amountLeft(const QString &position) const
{
    const int pool = poolOf(position);
    if (pool < 0)
        return {};
    Currency total;
    for (int r = 1; r <= dataRows(); ++r)
        if (grdPHICAmount.text(r, phic::kPosition) == position)
            total = total + amountOf(grdPHICAmount.text(r, phic::kShare));
    // The result is the whole pool less the shares now in the grid, so 1000.00 with shares of
    // 600.00 and 300.00 leaves 100.00. poolsLeft would not do here, as it does not follow typed
    // shares.
    return amountOf(poolTexts[static_cast<size_t>(pool)]) - total;
}

void PhicDistribution::computeAmount(int row)
{
    const CellGrid &g = grdPHICAmount;
    // A heading row or a row out of range gives an empty position, for which poolOf finds no pool
    // and the total stays zero.
    const QString position = row >= 1 && row < g.rows() ? g.text(row, phic::kPosition) : QString();
    const int pool = poolOf(position);
    Currency total;
    if (pool >= 0) {
        lblPHICAmount = poolTexts[static_cast<size_t>(pool)];
        // The total covers all listed rows with the same position, not just the row entered.
        for (int r = 1; r <= dataRows(); ++r)
            if (g.text(r, phic::kPosition) == position)
                total = total + amountOf(g.text(r, phic::kShare));
    }
    lblTotalCompensable = cents(total);
    if (rules_.balanceCheck)
        lblAmountLeft = cents(amountOf(lblPHICAmount) - total);
}

void PhicDistribution::moveNextCell()
{
    CellGrid &g = grdPHICAmount;
    const int last = g.cols() - 1;
    // From the last column the cell goes to column 0 of the same row. That column is locked, so
    // the enterCell that follows does not open the editor there.
    if (g.col >= last) {
        g.col = 0;
        return;
    }
    for (int c = g.col + 1; c <= last; ++c)
        if (!g.isColLocked(c)) {
            g.col = c;
            return;
        }
    // On the last item the row does not advance, and the cell returns to that item's own share.
    if (g.row < dataRows())
        ++g.row;
    g.col = phic::kShare;
}

void PhicDistribution::noteWritten()
{
    const QString key = IdNum.trimmed();
    const QString user = globals().gUser ? globals().gUser->employeecode.trimmed() : QString();
    mark_ = RecordMark::ofClaim(key);
    // The conditions match the rows that cmdSave_Click updates, so a change to an item already
    // marked compensable does not count.
    mark_.note(db_, {QStringLiteral("Medicare.Medic_Compensable"),
                     {QStringLiteral("ItemNum"), QStringLiteral("PHICAmount"), QStringLiteral("isDistribute")},
                     QStringLiteral("IDNum = ? AND isCompensable = 0"),
                     {key}});
    // The save also runs Medic_SavePHICSOANew for the same claim and user, so that user's tbMedSOA
    // rows are noted whole, with all columns.
    mark_.note(db_, {QStringLiteral("Medicare.tbMedSOA"), {QStringLiteral("*")}, QStringLiteral("IDNum = ? AND UserID = ?"),
                     {key, user}});
}

bool PhicDistribution::cmdSave_Click()
{
    // The shares as the list shows them, before anyone is asked to approve.
    if (const auto refusal = sharesRefusal()) {
        refuse(num::nothingSaved(*refusal));
        return false;
    }
    if (!approved(QStringLiteral("Save PHIC Amount")))
        return false;
    // The category's balance as the list holds it now, not as last shown.
    if (rules_.balanceCheck && category != 0 && amountLeft(QString::number(category + 1)) != Currency()) {
        // Under balanceCheck a single category must come out at exactly zero. The All view is
        // exempt, since it has no one pool to balance.
        ui::msgBox(QStringLiteral("Unable to save succesfully! Please distribute the remaining amount left!"),
                   ui::Buttons::OK | ui::Icon::Information, QStringLiteral("MESSAGE"));
        return false;
    }
    const QString user = globals().gUser ? globals().gUser->employeecode : QString();
    const QString key = IdNum.trimmed();
    // This is declared outside the block so that the message about it appears after the unit has
    // ended, and no transaction stays open while the user reads.
    QString gone; // an item whose row the save no longer finds
    {
        ClaimUnit t(db_, key);
        // An item tagged or dropped since the list was read: a distribution
        // without it is not the one shown, so none is saved.
        for (int r = 1; r <= dataRows() && gone.isEmpty(); ++r)
            if (db_.scalar(QStringLiteral("SELECT COUNT(*) FROM Medicare.Medic_Compensable "
                                          "WHERE IDNum = ? AND ItemNum = ? AND isCompensable = 0"),
                           {key, grdPHICAmount.text(r, phic::kItemNum).toLongLong()})
                    .toLongLong() == 0)
                gone = grdPHICAmount.text(r, phic::kCode).trimmed();
        // The search for missing items runs before the mark is compared, so the user is told which
        // item is gone instead of only that something changed. With an item missing, the block
        // ends without a commit.
        if (gone.isEmpty()) {
            // Any other share saved since the list was read refuses this one.
            try {
                mark_.ensureUnchanged(db_);
            } catch (const RecordChanged &) {
                // The unit is rolled back before the message is shown, so that it is not held
                // while the dialog waits. std::current_exception must be called inside this
                // handler, where the exception is still current.
                t.rollback();
                showClaimBeingSavedElsewhere(std::current_exception());
                return false;
            }
            // Each listed item's own row, also where items share code and revenue centre.
            for (int r = 1; r <= dataRows(); ++r)
                db_.execute(QStringLiteral("UPDATE Medicare.Medic_Compensable SET PHICAmount = ?, isDistribute = 1 "
                                           "WHERE IDNum = ? AND ItemNum = ? AND isCompensable = 0"),
                            {QVariant::fromValue(*typedShare(r, grdPHICAmount.text(r, phic::kShare)).amount), key,
                             grdPHICAmount.text(r, phic::kItemNum).toLongLong()});
            // The procedure runs after all shares are updated and before the commit, inside the
            // same unit, so it works from the new shares and stands or falls with them.
            db_.call(QStringLiteral("Medic_SavePHICSOANew"), {key, user});
            mark_.commit(db_, t);
        }
    }
    if (!gone.isEmpty()) {
        ui::msgBox(QStringLiteral("Item %1 is no longer a compensable item of this claim: nothing was saved. "
                                  "Open the distribution again.")
                       .arg(gone),
                   ui::Buttons::OK | ui::Icon::Exclamation, QStringLiteral("MESSAGE"));
        return false;
    }
    // The older window closes after each successful save, while the newer one asks first and may
    // stay open with the saved list.
    if (!rules_.balanceCheck) {
        closeRequested = true;
        return true;
    }
    if (ui::msgBox(QStringLiteral("Successfully saved! Do you want to exit?"), ui::Buttons::YesNo,
                   QStringLiteral("MESSAGE")) == ui::Answer::Yes)
        closeRequested = true;
    return true;
}

void PhicDistribution::cmdPart34_Click()
{
    cmdSave_Click();
    const db::Recordset totals = db_.call(QStringLiteral("Medic_GetDeductionAndPF"), {IdNum});
    const auto total = [&totals](const char *column) {
        // A missing record and a total of zero both reach the report as an empty text; 12500
        // becomes 12,500.00.
        if (totals.isEmpty())
            return QString();
        const double v = totals.number(QLatin1String(column));
        return v == 0 ? QString() : fmt::formatNumber(v, QStringLiteral("###,###,##0.00"));
    };
    const Globals &g = globals();
    // Report 2 with type 0 is the default, and it stays whenever the slashing setting is off. With
    // the setting on, TXAV gets report 2 with type 1 for package 4 and report 61 for other
    // packages.
    int report = 2;
    int reportType = 0;
    if (g.settings.isAllowDistributeSlashing) {
        if (g.gSiteCode == QLatin1String(site::TXAV)) {
            // The package of this window's claim.
            if (mdlMembers::GetPackageID(db_, IdNum) == 4)
                reportType = 1;
            else
                report = 61;
        } else if (!(rules_.zuntaPlainPages && g.gSiteCode == QLatin1String(site::ZUNTA)) &&
                   mdlMembers::IsNonCompensableDistributed(db_, IdNum)) {
            // Other sites get report 61 once the claim's non-compensable items are distributed.
            // The newer window at ZUNTA keeps report 2, and the database is not asked there
            // because the first condition already fails.
            report = 61;
        }
    }
    // The report is handed its totals ready formatted, together with the claim and user keys and
    // the page choice made above.
    nav::ViewerInputs in;
    in.set(QStringLiteral("PatientName"), lblName.trimmed())
        .set(QStringLiteral("TotalDeduction"), total("TotalMedicare"))
        .set(QStringLiteral("TotalPF"), total("TotalPF"))
        .set(QStringLiteral("WhatReport"), report)
        .set(QStringLiteral("ReportType"), reportType)
        .set(QStringLiteral("UserID"), g.gUser ? g.gUser->employeecode : QString())
        .set(QStringLiteral("IdNum"), IdNum);
    nav::navigator().showViewer(nav::Viewer::frmView, in, true);
}

} // namespace cd::computation
