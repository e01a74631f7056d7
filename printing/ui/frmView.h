#pragma once
// The main report viewer: the catalogue viewers' window (CatalogueViewer)
// with buttons to print and close, to print and stay, and to export; it
// asks for the statement-of-account footer while it loads a ledger, and
// writes the activity row of a Claim Form 4 page printed through the
// viewer's own print button.
//
// Each showing is a window of its own: a ledger left open beside the main
// window keeps its report when a later report opens modally.
#include "printing/ui/CatalogueViewer.h"

class QFrame;
class QLabel;
class QPushButton;
class QToolButton;

namespace cd {

class frmView : public CatalogueViewer {
    Q_OBJECT
public:
    frmView();
    ~frmView() override;

    void cmdMore_Click();
    // Prints, then closes the window.
    void cmdPrint_Click();
    // Prints and stays.
    void imgPrint_Click();
    void imgExcel_Click();
    void imgRTF_Click();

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
    void prepareLoad(printing::ViewerLoad &load) override;

private:
    void CRViewer1_PrintButtonClicked(report::PrintRequest &request);
    QString askFooter(const QString &idNum);

    // The report this window shows, as it was asked for.
    int whatReport_ = 0;
    int reportType_ = 0;
    QString idNum_;
};

} // namespace cd
