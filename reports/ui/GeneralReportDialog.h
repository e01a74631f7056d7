#pragma once
// The general report dialog (frmReportOthers): a period, for the special
// reports a patient type, and the table of report types of
// reports/GeneralReports. The main window opens it for a patient's
// hemodialysis ledger too.
#include "reports/GeneralReports.h"
#include "reports/ui/ReportFrame.h"

namespace cd::reports {

class frmReportOthers : public ReportDialog {
    Q_OBJECT
public:
    frmReportOthers();

    QGroupBox *fraType = nullptr;
    QComboBox *typeList = nullptr; // "cmbType"

protected:
    void formLoad() override;
    std::optional<QString> captionFor() const override;
    bool hourglass() const override;
    void generate() override;

private:
    general::Choice choice() const;
};

} // namespace cd::reports
