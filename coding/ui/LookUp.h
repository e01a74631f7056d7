#pragma once
// The case-rate lookup (frmLookUp, "Search"): the clerk finds a case rate by
// description, ICD code, RVS code or package name, gives a repetition count
// where the package allows one, and Select applies it to the computation
// window that opened the lookup. The rules are in coding/CaseRateLookup.h.
//
//   auto &lookup = ui::instance<frmLookUp>();
//   lookup.strCase = "1";              // "1" first case rate, "2" second
//   lookup.strPatType = "INPATIENT";   // or "OUTPATIENT"
//   lookup.Target = this;              // the window's coding::CaseRateTarget
//   ui::showModal(lookup);
//   FirstICDRVS = lookup.ICDRVSCode;   // "" without a pick
#include "coding/CaseRateLookup.h"
#include "platform/ui/ListGrid.h"
#include "platform/ui/Windows.h"

#include <array>

class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace cd {

class frmLookUp : public ui::Dialog {
    Q_OBJECT
public:
    frmLookUp();

    // Inputs, set before every showing.
    QString strCase;
    QString strPatType;
    coding::CaseRateTarget *Target = nullptr;
    // Output: the code of the row picked; "" from the moment the lookup loads.
    QString ICDRVSCode;

    QLineEdit *txtSearch;
    QGroupBox *fraSearchBy;
    std::array<QRadioButton *, 4> optSearchType;
    ui::ListGrid *flxPackage;
    QGroupBox *fraRepetition;
    QLineEdit *txtRepitition;
    std::array<QPushButton *, 2> cmdOptions;

    void txtSearch_Change();
    void optSearchType_Click(int index);
    void flxPackage_Click();
    void cmdOptions_Click(int index);

protected:
    void formLoad() override;

private:
    void LoadCaseRateList();
    void SearchCaseRates(const QString &text, coding::SearchKind kind);
    std::optional<coding::SearchKind> chosenKind() const;
    void showRows(const db::Recordset &rows, const QString &header, int codeWidth);
};

} // namespace cd
