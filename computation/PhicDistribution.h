#pragma once
// The distribution of a claim's insurer (PHIC) amount over its charge items
// that are not compensable, category by category, without widgets: the
// item list, the three pools (drugs and medicines, X-ray, laboratory and
// others, O.R.) from the claim's saved computation, the greedy fill, the
// clerk's edits of each item's share, the save and the Parts 3 and 4 print.
// The two windows (frmPHICAmountNew, and its older twin frmPHICAmount) are
// this core, each with its column of DistributionRules.
#include "common/RecordMark.h"
#include "computation/CellGrid.h"
#include "platform/db/Database.h"
#include "platform/num/Centavos.h"
#include "platform/num/Currency.h"

#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <optional>

namespace cd::computation {

enum class DistributionWindow { PHICAmountNew, PHICAmount };

struct DistributionRules {
    QString window;
    QString caption;
    // The categories offered, "All" first, and the list's mode of each.
    QStringList categories;
    QStringList modes;
    // The opening: "All" can be chosen again only at site TXAV, and a claim
    // already distributed opens with Save and Part 3 and 4.
    bool openingBySite;
    // The save refuses a single category with an amount left, asks whether
    // to exit after saving, and the figures show the amount left.
    bool balanceCheck;
    // Site ZUNTA prints the plain pages also for a distributed claim.
    bool zuntaPlainPages;
};
const DistributionRules &distributionRules(DistributionWindow window);

// The list's columns.
namespace phic {
inline constexpr int kRevenue = 1, kCode = 2, kDescription = 3, kQuantity = 4, kAmount = 5, kItemNum = 6,
                     kPosition = 7, kShare = 8, kType = 9, kCols = 10;
inline constexpr char kHeader[] = "^# |^Revenue |<Item ID |<Description |<Quantity |<Amount |||<PHIC |<Type";
inline constexpr std::array<int, kCols> kWidths{300, 1000, 1000, 3000, 1100, 1100, 0, 0, 1100, 900};
} // namespace phic

class PhicDistribution {
public:
    PhicDistribution(db::Database &db, DistributionWindow window);
    const DistributionRules &rules() const { return rules_; }

    QString IdNum;
    // The supervisor's approval of an operation (its remark); without one,
    // refused while the hospital wants approvals.
    std::function<bool(const QString &)> approve;

    // What the window shows.
    QString lblName, lblIDNum, lblAdmDate, lblDcrDate;
    CellGrid grdPHICAmount{2, phic::kCols};
    int category = 0; // the choice, 0 "All"
    bool allSelectable = true;
    bool cmdDistribute = true, cmdSave = false, cmdPart34 = false;
    bool editorVisible = false;
    QString txtEntry;
    bool figuresVisible = false;
    QString lblPHICAmount, lblTotalCompensable, lblAmountLeft;
    bool closeRequested = false;

    // What is left of each pool (drugs, others, O.R.) and each pool's saved
    // amount as text.
    std::array<num::Currency, 3> poolsLeft{};
    std::array<QString, 3> poolTexts{};

    void Form_Load();
    // A category chosen (optSearch, cmbSearch).
    void selectCategory(int index);
    void cmdDistribute_Click();
    // The current cell moved to (row, col): the editor opens over a share.
    void enterCell(int row, int col);
    // An arrow key in the editor (Qt key code).
    void editorArrow(int key);
    // Enter in the editor with its text: a share is read as an amount
    // within the item's charge, or refused in words, the editor keeping
    // the typing (txtEntry).
    void editorEnter(const QString &text);
    // True when saved.
    bool cmdSave_Click();
    void cmdPart34_Click();
    void cmdCancel_Click() { closeRequested = true; }

    // The amount left of a category (2 to 4) now: its saved amount less the
    // shares its items hold.
    num::Currency amountLeft(const QString &position) const;

private:
    void reload();
    void computeAmount(int row);
    void moveNextCell();
    bool approved(const QString &remarks) const;
    // A share typed or shown in a row's PHIC cell, as the one reading of a
    // typed amount reads it: at most the item's charge.
    num::TypedAmount typedShare(int row, const QString &text) const;
    // Why the shares shown cannot be saved: a share the reading refuses, or
    // a category's shares beyond its PHIC amount.
    std::optional<QString> sharesRefusal() const;
    int dataRows() const { return grdPHICAmount.rows() - 1; }
    // Notes what the save writes, before the list is read: the claim's
    // compensable items' shares and the clerk's statement of account.
    void noteWritten();

    db::Database &db_;
    const DistributionRules &rules_;
    RecordMark mark_;
};

} // namespace cd::computation
