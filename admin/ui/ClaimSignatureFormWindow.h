#pragma once
// "Search Signatory" (frmLoadSignatory): the Claim Signature Form of a
// claim, printed page by page with the signatory picked here.
#include "admin/Signatories.h"
#include "platform/ui/Windows.h"

class QLineEdit;
class QPushButton;

namespace cd {

class frmLoadSignatory : public ui::Dialog, public signatories::SignatoryTarget {
    Q_OBJECT
public:
    frmLoadSignatory();

    // Inputs: the form variant (1 blank, 2 complete; the viewer also knows
    // 3 to 5), the claim, the user the report's work rows are kept for, and
    // the patient's name (kept, not printed).
    int ReportType = 0;
    QString TempIDNum;
    QString UserID;
    QString TempPatientName;

    QLineEdit *txtSignatory;
    QPushButton *cmdSearch;
    QLineEdit *txtAsignatoryCode;
    QPushButton *cmdPrint;

    void cmdSearch_Click();
    void cmdPrint_Click();
    void setSignatory(const QString &code, const QString &name) override;
};

} // namespace cd
