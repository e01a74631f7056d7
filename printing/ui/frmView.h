#pragma once
// The main report viewer. A caller sets its inputs (frmViewInputs, through
// the navigator) and shows it; loading runs the whole load sequence: the
// report number's entry, the log-on of its tables, the report in the
// viewer, the automatic export offers, and the print when Direct is set. A
// failure ends the load with "Unable to open the report! ..." and the
// failure's description, and the window opens empty.
//
// Each showing is a window of its own: a ledger left open beside the main
// window keeps its report when a later report opens modally.
#include "platform/ui/ReportViewer.h"
#include "platform/ui/Windows.h"
#include "printing/ReportCatalogue.h"

#include <memory>

class QFrame;
class QLabel;
class QPushButton;
class QToolButton;

namespace cd {

class frmView : public ui::Dialog {
    Q_OBJECT
public:
    frmView();
    ~frmView() override;

    // The report dialog behind this showing (not kept with the inputs).
    void setReportDialog(const printing::ReportDialogValues *dialog) { dialog_ = dialog; }
    // What the last load did: the report, its caption, the values it gave.
    const printing::ViewerLoad *lastLoad() const { return load_.get(); }

    void cmdMore_Click();
    // Prints, then closes the window.
    void cmdPrint_Click();
    // Prints and stays.
    void imgPrint_Click();
    void imgExcel_Click();
    void imgRTF_Click();

    report::ReportViewer *CRViewer1 = nullptr;
    QPushButton *cmdMore = nullptr;
    QPushButton *cmdPrint = nullptr;
    QFrame *pctMore = nullptr;
    QToolButton *imgRTF = nullptr;
    QToolButton *imgExcel = nullptr;
    QToolButton *imgPrint = nullptr;
    QLabel *Label1 = nullptr;
    QLabel *Label2 = nullptr;
    QLabel *Label3 = nullptr;

protected:
    void formLoad() override;
    void formUnload() override;

private:
    void CRViewer1_PrintButtonClicked(report::PrintRequest &request);
    QString askFooter(const QString &idNum);

    const printing::ReportDialogValues *dialog_ = nullptr;
    std::unique_ptr<printing::ViewerLoad> load_;
    // The report this window shows, as it was asked for.
    int whatReport_ = 0;
    int reportType_ = 0;
    QString idNum_;
};

} // namespace cd
