#pragma once
// The manual allocation of a package or case-rate amount over a claim's
// charge items (frmManualComputation), without widgets: the claim's revenue
// centres, the items of the one chosen with their charge and what is
// allocated to each, the limits, the senior citizen discount toggle, Auto
// Allocate, Save, Recompute and Exit. An allocation is a row of the
// review's work rows (Medic_DumpCompensable) keyed by claim, revenue
// centre, item and location on every path; the window that opened it sums
// them when it closes.
#include "common/RecordMark.h"
#include "computation/CellGrid.h"
#include "platform/db/Database.h"
#include "platform/num/Centavos.h"

#include <QString>
#include <functional>
#include <optional>
#include <vector>

namespace cd::computation {

namespace manual {
// The item list's columns.
inline constexpr int kMarker = 0, kCode = 1, kDescription = 2, kShare = 3, kLocation = 4, kAmount = 5, kGross = 6,
                     kUnused = 7, kSenior = 8, kBillDiscount = 9, kCols = 10;
} // namespace manual

class ManualComputation {
public:
    explicit ManualComputation(db::Database &db) : db_(db) {}

    // Inputs.
    QString IdNum;
    QString PackageID;
    std::optional<QString> PackageIDSecondary;
    QString Package;
    double PackageAmount = 0;
    QString PatientType;
    std::function<bool(const QString &)> approve;

    // What the window shows.
    CellGrid grdRevenueCenters{1, 2};
    CellGrid grdManualAllocation{1, manual::kCols};
    std::vector<bool> seniorMarks; // the marker picture of each item row (from 1)
    QString lblPackageName, lblPackageAmount, lblAllocatableAmount = QStringLiteral("0"), lblTotalAmount;
    bool lblSeniorVisible = false;
    bool editorVisible = false;
    // The notice ("Successfully updated an item.."), raised once per success.
    QString lblAlert = QStringLiteral("Successfully updated item!");
    int notices = 0;
    bool closeRequested = false;

    void Form_Load();
    // The revenue centre of the list's row chosen.
    void grdRevenueCenters_Click(int row);
    // A click on, or a move to, an item's cell.
    void grdManualAllocation_Click(int row, int col);
    // The current item row left.
    void grdManualAllocation_LeaveCell();
    void grdManualAllocation_DblClick();
    // The editor's text, written into the current cell at each change.
    void txtPHICAmount_Change(const QString &text);
    // The characters the editor takes (Qt key code and text); false drops it.
    bool acceptsCharacter(const QString &typed, const QString &current) const;
    void txtPHICAmount_Enter();
    void txtPHICAmount_Arrow(int key);
    void cmdAutoAllocate_Click();
    void cmdSave_Click();
    void cmdRecompute_Click();
    void cmdExit_Click();

    QString selectedRevenue() const;
    double GetGridTotal() const;
    // The claim's allocations of every other item (mode "1"), of every other
    // revenue centre ("2"), or this item's own ("3").
    double GetAllocatedAmount(const QString &mode) const;

private:
    void loadPackage();
    void showAllocatableAmount();
    void loadItems(const QString &revenue);
    // The claim's allocations, which every write of the window measures.
    RecordPart allocationsPart() const;
    void showTotal();
    // The current item's allocation saved as its cell shows it: false when
    // the one reading of a typed amount refused it, in words.
    bool saveCurrentItem();
    num::TypedAmount typedShare(int row) const;
    void storeAllocation(const QString &revenue, const QString &code, const QString &location, num::Currency amount);
    void notice(const QString &text);
    bool approved(const QString &remarks) const;
    double limit() const;
    void removeItem(int row);
    int items() const { return grdManualAllocation.rows() - 1; }

    db::Database &db_;
    int revenueRow_ = 0;
    // The claim's allocations and statement of account, as the window read
    // them: every write of the window is refused where another changed them.
    RecordMark mark_;
};

} // namespace cd::computation
