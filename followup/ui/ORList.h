#pragma once
// The official receipts and vouchers with which the insurer paid the
// hospital (frmORList, "O.R. Information"): the receipts (or vouchers) of a
// membership type or of all types, narrowed by a search and a period, the
// claims the chosen one paid, and its payment register or schedule of
// underpayment. The reports window opens it with the report wanted and the
// report's description.
#include "followup/ReceiptLists.h"
#include "platform/ui/Windows.h"

#include <QString>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTextEdit;

namespace cd {

namespace ui {
class DatePicker;
class ListGrid;
} // namespace ui

class frmORList : public ui::Dialog {
    Q_OBJECT
public:
    frmORList();

    // Inputs: the report (1 refundable, 2 payment register, 3 schedule of
    // underpayment) and the report's description to show.
    int ReportType = 0;
    int DescriptionType = 0;

    // Reloads the list as the window shows its choices, and the details of
    // its first row.
    void LoadORList();
    // The claims of a receipt (voucher) of that number; an empty number
    // empties the details.
    void LoadORDetails(const QString &number);
    void LoadAPVDetails(const QString &number);

    void cmbType_Click();
    void chkAll_Click();
    void chkDate_Click();
    void OptByOR_Click();
    void optByAPV_Click();
    void OptByDate_Click();
    void flexMSHORList_EnterCell();
    void cmdGenerate_Click();

    followup::receipts::Mode mode() const;

    QGroupBox *Frame2 = nullptr;
    QCheckBox *chkAll = nullptr;
    QComboBox *cmbType = nullptr;
    QGroupBox *Frame3 = nullptr;
    QRadioButton *OptByOR = nullptr;
    QRadioButton *optByAPV = nullptr;
    QRadioButton *OptByDate = nullptr;
    QCheckBox *chkDate = nullptr;
    QLineEdit *txtSearch = nullptr;
    QLabel *lblFrom = nullptr;
    ui::DatePicker *dpStart = nullptr;
    QLabel *lblTo = nullptr;
    ui::DatePicker *dpEnd = nullptr;
    QGroupBox *Frame1 = nullptr;
    ui::ListGrid *flexMSHORList = nullptr;
    QPushButton *cmdGenerate = nullptr;
    QPushButton *cmdClose = nullptr;
    QGroupBox *fraOrDetails = nullptr;
    ui::ListGrid *flexMSHORDetails = nullptr;
    QGroupBox *frmDescription = nullptr;
    QTextEdit *txtDescription = nullptr;

protected:
    void formLoad() override;

private:
    followup::receipts::ListChoice choice() const;
    QString typeCode() const;
    // The number of the list's current row; "" on an empty list.
    QString currentNumber() const;
    void loadDetails(bool vouchers, const QString &number);
    void emptyDetails();
    // OR or APV chosen: the period shown or not, the search emptied, the
    // list's caption, and the list reloaded.
    void listMode(bool periodShown, const QString &listCaption);
    // The window's height in twips, its width as designed.
    void setHeightTwips(int twips);
};

} // namespace cd
