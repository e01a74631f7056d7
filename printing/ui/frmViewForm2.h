#pragma once
// The claim form viewer: a filled Claim Form 2 page, a blank form or a Part
// IV and V page, previewed and printed. It shows the report its caller
// opened and filled; its inputs (printing/ClaimFormViewer) keep their values
// between showings. Printing a claim's page goes through the reprint
// control: with IsAllowLockedFormsPrinting on, a page printed before prints
// again only after the clerk confirms and a billing supervisor gives an
// access code; a first print records the page. The window closes once it
// has printed; a refused reprint leaves it open with the form shown.
#include "platform/ui/Windows.h"

namespace cd::report {
class Report;
class ReportViewer;
struct PrintRequest;
} // namespace cd::report

namespace cd {

class frmViewForm2 : public ui::Dialog {
    Q_OBJECT
public:
    frmViewForm2();

    // The report source: lays the report out and shows it. Throws
    // report::ReportError when it cannot be laid out.
    void setReport(report::Report &report);

    report::ReportViewer *CRViewer1 = nullptr;

protected:
    void formLoad() override;
    void formUnload() override;

private:
    void CRViewer1_PrintButtonClicked(report::PrintRequest &request);
    void printAndClose();
};

} // namespace cd
