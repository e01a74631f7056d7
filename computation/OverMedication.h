#pragma once
// The allowed quantity and amount of a claim's charge items under review
// (the over-medication windows), without widgets: the review's work rows
// listed, the clerk's edits with the pro-rata amount of a reduced quantity,
// and the rows written back. The two windows (frmOverMedicationNew, and the
// older frmOverMedication with its department filter and HMO flag) are this
// core, each with its column of OverMedicationRules.
#include "common/RecordMark.h"
#include "computation/CellGrid.h"
#include "platform/db/Database.h"
#include "platform/num/Centavos.h"

#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <vector>

namespace cd::computation {

enum class OverMedicationWindow { OverMedicationNew, OverMedication };

struct OverMedicationRules {
    QString window;
    QString caption;
    QString header;
    std::vector<int> widths;
    // The categories offered (the load's category code is the index), none
    // for a window without them.
    QStringList categories;
    // The rows are the user's (else every user's, by location).
    bool byUser;
    // Column 10 holds the HMO flag, toggled on its cell; column 9 the location.
    bool hmoFlag;
    QString approval;
};
const OverMedicationRules &overMedicationRules(OverMedicationWindow window);

namespace overmed {
inline constexpr int kRevenue = 1, kCode = 2, kQuantity = 4, kAmount = 5, kMedQty = 7, kMedAmount = 8,
                     kLocation = 9, kHM = 10;
// The live window's column 10: the slip's reference, hidden.
inline constexpr int kRefNum = 10;
} // namespace overmed

class OverMedication {
public:
    OverMedication(db::Database &db, OverMedicationWindow window);
    const OverMedicationRules &rules() const { return rules_; }

    // Inputs.
    QString IdNum;
    QString UserID;     // the live window's
    QString Department; // the older window's: "PHARMA", "BILLING" or another
    std::function<bool(const QString &)> approve;

    // What the window shows.
    QString lblName, lblIDNum, lblAdmDate, lblDcrDate;
    CellGrid grdMedication;
    std::vector<bool> hiddenRows; // by row, from 0
    int category = 0;             // optSearch, 0 "All"
    bool editorVisible = false;
    QString txtEntry;
    bool closeRequested = false;

    void Form_Load();
    void selectCategory(int index);
    void enterCell(int row, int col);
    // Enter in the editor: a quantity as its leading number, an allowed
    // amount by the one reading of a typed amount (refused in words, the
    // editor keeping the typing in txtEntry).
    void editorEnter(const QString &text);
    void editorArrow(int key);
    // The older window: a double click or the space bar on the HM column.
    void toggleHM();
    void ComputeAllowedAmount(int row);
    // "&Update" (the live window): the rows changed, the window stays.
    void cmdSave_Click();
    // "Update/&Exit" (live: every row) or "Update" (older: the rows changed).
    void cmdUpdate_Click();
    void cmdCancel_Click() { closeRequested = true; }

    // The rows a save writes now.
    std::vector<int> rowsToWrite(bool all) const;

private:
    void loadGrid();
    void gridInit();
    void filterByDepartment();
    void moveNextCell();
    bool write(bool all);
    // A row's allowed amount as typed or shown, by the one reading of a
    // typed amount.
    num::TypedAmount allowedAmount(int row, const QString &text) const;
    void writeOwnRow(int row, double qty, double amount);
    bool approved(const QString &remarks) const;
    int dataRows() const { return grdMedication.rows() - 1; }
    bool rowHidden(int row) const { return row >= 0 && row < static_cast<int>(hiddenRows.size()) && hiddenRows[row]; }

    db::Database &db_;
    const OverMedicationRules &rules_;
    // The allowed values and flag as loaded, by row (the older window
    // writes the rows whose values changed).
    std::vector<std::array<QString, 3>> loaded_;
    // The allowed values the save writes, as the list read them.
    RecordMark mark_;
};

} // namespace cd::computation
