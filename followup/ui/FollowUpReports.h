#pragma once
// The follow-up windows of the reports window: the status of a period's
// claims, the quality objective's generation, the payment status lists of a
// period, and the prompt for one receipt's payment summary.
#include "common/RecordMark.h"
#include "platform/ui/Windows.h"

#include <QDate>
#include <QString>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTextEdit;

namespace cd {

namespace ui {
class DatePicker;
class ListGrid;
} // namespace ui

// "Claim Status": the claims sent in a period with where each stands with
// the insurer; Print opens report 41 for the period.
class frmStatusofClaims : public ui::Dialog {
    Q_OBJECT
public:
    frmStatusofClaims();

    // The period as "mm/dd/yyyy"; set before the window is shown.
    QString StartDate;
    QString EndDate;

    void cmdPrint_Click();

    ui::ListGrid *grdClaimStatus = nullptr;
    QPushButton *cmdPrint = nullptr;
    QPushButton *cmdExit = nullptr;

protected:
    void formLoad() override;
};

// The quality objective, generated month by month for a span of months,
// and its report (51).
class frmGenerateQO : public ui::Dialog {
    Q_OBJECT
public:
    frmGenerateQO();

    // Empties the table and generates every month of the span; a span
    // whose end comes before its start generates nothing and says so. A
    // table generated or changed at another workstation since this window
    // read it is not replaced unseen: the clerk is told, and the next
    // Generate replaces it.
    void cmdGenerate_Click();
    void cmdPrint_Click();

    ui::DatePicker *dtpStartDate = nullptr;
    ui::DatePicker *dtpEndDate = nullptr;
    QPushButton *cmdGenerate = nullptr;
    QPushButton *cmdPrint = nullptr;
    QPushButton *cmdclose = nullptr;
    QProgressBar *pb1 = nullptr;

protected:
    void formLoad() override;

private:
    RecordMark quality_; // the table as this window read it
};

// "Reason for Quality Objective": two reasons, read after OK.
class frmReasonsQualityObj : public ui::Dialog {
    Q_OBJECT
public:
    frmReasonsQualityObj();

    QString ClericalError() const { return clericalError_; }
    QString AdditionalDocuments() const { return additionalDocuments_; }

    void cmdOK_Click();

    QTextEdit *txtClericalErrors = nullptr;
    QTextEdit *txtAdditionalDoc = nullptr;
    QPushButton *cmdOK = nullptr;

private:
    QString clericalError_;
    QString additionalDocuments_;
};

// The under, over or fully paid claims of a period, by scope, membership
// type and patient type; the payment report of each ticked claim.
class frmMedPaymentByPatient : public ui::Dialog {
    Q_OBJECT
public:
    frmMedPaymentByPatient();

    // Inputs: the kind ("1" to "9"); opened from the payment report with
    // everything chosen and the rows prepared (FromReport), the period, the
    // membership and patient types' positions (from 0) and "View All".
    QString ReportType;
    bool FromReport = false;
    QDate StartDate;
    QDate EndDate;
    QString MedType;
    QString PatientType;
    bool ViewAll = false;

    // Runs the kind's procedure for the choices shown, then lists the
    // user's rows.
    void cmdSearch_Click();
    // The user's rows; a run that found none empties the list.
    void LoadPatientList();
    void grdMedPayment_Click();
    // Report 55 for each ticked claim, in the list's order.
    void cmdPrint_Click();
    bool ticked(int row) const;

    ui::DatePicker *dpStart = nullptr;
    ui::DatePicker *dpEnd = nullptr;
    QCheckBox *chkViewAll = nullptr;
    QComboBox *cmbType = nullptr;
    QComboBox *cmbPatientType = nullptr;
    ui::ListGrid *grdMedPayment = nullptr;
    QPushButton *cmdSearch = nullptr;
    QPushButton *cmdPrint = nullptr;
    QPushButton *cmdClose = nullptr;

protected:
    void formLoad() override;

private:
    void Grid_Init();
};

// "OR Number": one receipt's number for its payment summary (report 15).
class frmOREntry : public ui::Dialog {
    Q_OBJECT
public:
    frmOREntry();

    int ReportType = 0;

    void cmdOK_Click();

    QLineEdit *txtORNumber = nullptr;
    QPushButton *cmdOptions[2] = {};

protected:
    void formLoad() override;
};

} // namespace cd
