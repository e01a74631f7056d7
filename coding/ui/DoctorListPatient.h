#pragma once
// The doctors' payments of a claim under one official receipt
// (frmDoctorListPatient, "Doctors List"). The payment windows set IDNumber,
// DatePaid and ORNumber and show it; each doctor's row takes the payment
// typed and derives VAT, taxable fee, tax and net (coding/DoctorPayments.h).
// Save stores the rows the clerk changed, measured against the doctor rows
// as the window read them: another workstation's save of a doctor the clerk
// left alone stays as it saved it.
#include "coding/DoctorPayments.h"
#include "platform/ui/ListCellEditor.h"
#include "platform/ui/ListGrid.h"
#include "platform/ui/Windows.h"

#include <QDate>
#include <optional>
#include <set>
#include <utility>
#include <vector>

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
    // The row's figures worked out from its payment or its rate, as Enter
    // works them out; the refusal, nothing worked out, where a cell they
    // come from cannot be stored as it shows.
    std::optional<QString> workOut(int row, int col);
    // Before a save, of the rows to save: the figures of a payment or a
    // rate typed and left without Enter worked out, then every typed cell
    // checked; the refusal, naming the doctor and the box, if one fails.
    std::optional<QString> workOutTyped(const std::vector<int> &rows);
    coding::PaymentCells cells(int row) const;
    // Whether the clerk changed the row since it was read or saved: typed or
    // pressed Enter in one of its cells, or its figures differ.
    bool changed(int row) const;

    // The claim's doctor rows as read, noted before the grid was filled.
    coding::DoctorRowMarks marks_;
    // Each grid row's cells as read, or as last saved.
    std::vector<coding::PaymentCells> shown_;
    // The grid rows the clerk typed in since they were read or saved.
    std::set<int> typedIn_;
    // The cells (row, column) typed in since Enter was last pressed on them.
    std::set<std::pair<int, int>> notWorkedOut_;
};

} // namespace cd
