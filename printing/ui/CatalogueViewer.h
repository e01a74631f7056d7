#pragma once
// The catalogue viewers' window: a report viewer filling the window, over
// the load sequence of its viewer's rules (printing/ViewerRules). A caller
// sets the viewer's inputs (through the navigator) and shows it; loading
// runs the report number's entry, the log-on of its tables, the report in
// the viewer, the automatic export offers and the print when Direct is set.
// A failure ends the load with the viewer's failure message, and the window
// opens empty under the caption set so far. A print that has nothing to show
// (NothingToPrint), or whose preparation was refused because another
// workstation is saving the claim, tells the clerk why, and the window does
// not open.
//
// frmView2 and frmView3 are this window and nothing more; printing and
// exporting by hand are the viewer's own buttons. The main viewer (frmView)
// adds its buttons and the footer of the statement of account.
#include "common/Navigator.h"
#include "platform/ui/ReportViewer.h"
#include "platform/ui/Windows.h"
#include "printing/ReportCatalogue.h"

#include <memory>

class QVBoxLayout;

namespace cd::printing {
struct ViewerRules;
}

namespace cd {

class CatalogueViewer : public ui::Dialog {
    Q_OBJECT
public:
    explicit CatalogueViewer(nav::Viewer viewer);
    ~CatalogueViewer() override;

    // The window behind this showing (not kept with the inputs).
    void setReportDialog(const printing::ReportDialogValues *dialog) { dialog_ = dialog; }
    // What the last load did: the report, its caption, the values it gave;
    // nullptr once the viewer released it.
    const printing::ViewerLoad *lastLoad() const { return load_.get(); }
    // The last load told the clerk why there is nothing to print (or why
    // its claim cannot be printed now).
    bool printsNothing() const { return printsNothing_; }

    report::ReportViewer *CRViewer1 = nullptr;

protected:
    void formLoad() override;
    void formUnload() override;
    // What the window answers for a load beyond its inputs.
    virtual void prepareLoad(printing::ViewerLoad &) {}

    const printing::ViewerRules &rules_;
    QVBoxLayout *layout_ = nullptr;

private:
    const printing::ReportDialogValues *dialog_ = nullptr;
    std::unique_ptr<printing::ViewerLoad> load_;
    bool printsNothing_ = false;
};

// The second report viewer, numbers 1 to 34.
class frmView2 : public CatalogueViewer {
    Q_OBJECT
public:
    frmView2();
};

// The third report viewer, numbers 1 to 30.
class frmView3 : public CatalogueViewer {
    Q_OBJECT
public:
    frmView3();
};

namespace printing {
// Shows a viewer with a request's inputs: modally its single instance, or
// without waiting a window of its own, so that a later modal report does not
// take it over.
void showViewer(nav::Viewer viewer, const nav::ViewerInputs &inputs, bool modal);
} // namespace printing

} // namespace cd
