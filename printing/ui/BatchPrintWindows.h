#pragma once
// The batch windows of claim form parts: "Continuous Printing" over the
// computed claims (frmContinuousPrint) and "Printing of Part 3 and  4
// (Filed Claims)" over the filed claims (frmFiledClaimsPrint), one window
// over one core (printing/BatchPrint) with their rules. The clerk searches
// by admission number or last name, clicks rows to select them and prints
// the selected claims one after the other.
#include "platform/ui/Windows.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace cd::ui {
class ListGrid;
}
namespace cd::printing {
struct BatchRules;
}

namespace cd {

class BatchPrintWindow : public ui::Dialog {
    Q_OBJECT
public:
    explicit BatchPrintWindow(const printing::BatchRules &rules);

    void cmdSearch_Click();
    void txtSearch_Change();
    // Toggles the row clicked (the grid's current row).
    void grdPrint_Click();
    void cmdPrint_Click();

    QLineEdit *txtSearch = nullptr;
    QPushButton *cmdSearch = nullptr;
    ui::ListGrid *grdPrint = nullptr;
    QPushButton *cmdPrint = nullptr;
    QPushButton *cmdExit = nullptr;
    // Says when a print's writes wait for another workstation's save of a claim.
    QLabel *lblStatus = nullptr;
    QLabel *ImgPrinted = nullptr;
    QLabel *imgPrint = nullptr;
    QLabel *imgEmpty = nullptr;

protected:
    void formLoad() override;

private:
    void setUpList();
    void setRow(int row, const QString &state, const QColor &colour);

    const printing::BatchRules &rules_;
    int lastCount_ = 0; // rows of the last search that found any
};

class frmContinuousPrint : public BatchPrintWindow {
    Q_OBJECT
public:
    frmContinuousPrint();
};

class frmFiledClaimsPrint : public BatchPrintWindow {
    Q_OBJECT
public:
    frmFiledClaimsPrint();
};

} // namespace cd
