#pragma once
// The doctors' payments of a claim under one official receipt
// (frmDoctorListPatient, "Doctors List"). The payment windows set IDNumber,
// DatePaid and ORNumber and show it; each doctor's row takes the payment
// typed and derives VAT, taxable fee, tax and net (coding/DoctorPayments.h);
// Save stores every row.
#include "platform/ui/ListCellEditor.h"
#include "platform/ui/ListGrid.h"
#include "platform/ui/Windows.h"

#include <QDate>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QDateEdit;

namespace cd {

class frmDoctorListPatient : public ui::Dialog {
    Q_OBJECT
public:
    // Says when a save waits for another workstation's save of the claim.
    QLabel *lblStatus = nullptr;
    frmDoctorListPatient();

    QString IDNumber;
    QString ORNumber;
    QDate DatePaid;

    QLineEdit *txtORNumber;
    QLabel *lblHospPayment;
    QGroupBox *Frame2;
    QDateEdit *dtdate;
    ui::ListGrid *gridDoctors;
    ui::ListCellEditor *txtDocAmount;
    QPushButton *cmdAddPayment;
    QPushButton *cmdSave;
    QPushButton *cmdCancel;

    void FormatGrid();
    void cmdAddPayment_Click();
    void gridDoctors_EnterCell();
    void txtDocAmount_KeyDown(int &keyCode);
    void txtDocAmount_KeyPress(int &keyAscii);
    void cmdSave_Click();
    void cmdCancel_Click();

protected:
    void formLoad() override;

private:
    void moveRow(int by);
    bool computeRow(int col);
};

} // namespace cd
