#pragma once
// The payment-status and receivable reports dialog (frmReport) and the
// payment status by patient type dialog (frmReportWPatienttype): the frame
// with their tables of report types (reports/PaymentStatusDialogs).
#include "reports/ui/ReportFrame.h"

namespace cd::reports {

class frmReport : public ReportDialog {
    Q_OBJECT
public:
    frmReport();

protected:
    void formLoad() override;
    std::optional<QString> captionFor() const override;
    void generate() override;
};

class frmReportWPatienttype : public ReportDialog {
    Q_OBJECT
public:
    frmReportWPatienttype();

protected:
    std::optional<QString> captionFor() const override;
    void generate() override;
    void afterGenerate() override;

private:
    QString ran_; // the report type Generate ran
};

} // namespace cd::reports
