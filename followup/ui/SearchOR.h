#pragma once
// The official receipt picker (frmSearchOR, "OR List"): the cashier's
// receipts for the insurer's payments of a period, one row per receipt with
// its date and amount. A pick hands the receipt number and amount back:
//
//   auto &picker = ui::instance<frmSearchOR>();
//   ui::showModal(picker);
//   if (picker.OK) use(picker.ORNumber, picker.ORAmount);
#include "platform/ui/Windows.h"

#include <QString>

class QPushButton;

namespace cd {

namespace ui {
class DatePicker;
class ListGrid;
} // namespace ui

class frmSearchOR : public ui::Dialog {
    Q_OBJECT
public:
    frmSearchOR();

    // True when this showing picked a receipt; ORNumber and ORAmount keep
    // the last pick.
    bool OK = false;
    QString ORNumber;
    double ORAmount = 0;

    void dpStart_Change();
    void dpEnd_Change();
    // Double-click or "Select Item": the current row, when it has a receipt.
    void pickCurrent();
    void lblCancel_Click();

    ui::DatePicker *dpStart = nullptr;
    ui::DatePicker *dpEnd = nullptr;
    ui::ListGrid *grdOR = nullptr;
    QPushButton *lblSelect = nullptr;
    QPushButton *lblSearch = nullptr;
    QPushButton *lblCancel = nullptr;
    QPushButton *cmdExit = nullptr;

protected:
    void formLoad() override;

private:
    void LoadReceiptList();
    void InitReceiptGrid();
    void periodChanged(ui::DatePicker *changed, const QString &message);
};

} // namespace cd
