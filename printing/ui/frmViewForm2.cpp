/*
 * Previews a claim form page and takes over printing from the viewer's print button. The caller
 * supplies the report through setReport, while the caption and the print check both read the
 * shared claimFormViewerInputs, which must describe the same page. A press runs the check first,
 * and only an allowed print reaches printAndClose.
 */
#include "printing/ui/frmViewForm2.h"

#include "common/Globals.h"
#include "common/SaveTurns.h"
#include "platform/prompt/Prompt.h"
#include "platform/ui/Controls.h"
#include "platform/ui/ReportViewer.h"
#include "platform/ui/Ui.h"
#include "printing/ClaimFormViewer.h"
#include "printing/ViewerRules.h"

#include <QVBoxLayout>
#include <exception>

namespace cd {

frmViewForm2::frmViewForm2()
{
    setObjectName(QStringLiteral("frmViewForm2"));
    setWindowTitle(printing::claimFormCaption(0));
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    CRViewer1 = ui::make<report::ReportViewer>(this, QStringLiteral("CRViewer1"));
    CRViewer1->setGroupTreeVisible(false);
    layout->addWidget(CRViewer1, 1);
    connect(CRViewer1, &report::ReportViewer::printButtonClicked, this,
            [this](report::PrintRequest &request) { CRViewer1_PrintButtonClicked(request); });
}

void frmViewForm2::setReport(report::Report &report)
{
    // The hourglass lasts for this scope, so it also ends when setReport throws.
    ui::WaitCursor hourglass;
    CRViewer1->setReport(report);
}

void frmViewForm2::formLoad()
{
    // The constructor could only use the caption for type 0; the type actually asked for is read
    // at each load.
    setWindowTitle(printing::claimFormCaption(printing::claimFormViewerInputs().Form2Type));
}

void frmViewForm2::formUnload()
{
    CRViewer1->clear();
}

void frmViewForm2::printAndClose()
{
    // Printing comes first because unloading clears the viewer.
    CRViewer1->print();
    unload();
}

void frmViewForm2::CRViewer1_PrintButtonClicked(report::PrintRequest &request)
{
    // The window prints the report itself, once, on every path.
    request.useDefault = false;
    // A check that throws ends in a message: nothing has printed by then, since useDefault is
    // already off, and the window stays open.
    try {
        switch (printing::checkPrint(globals().db(), printing::claimFormViewerInputs(),
                                     globals().settings.IsAllowLockedFormsPrinting)) {
        case printing::PrintCheck::PrintAtOnce:
        case printing::PrintCheck::Recorded:
            printAndClose();
            return;
        case printing::PrintCheck::Reprint:
            if (printing::approveReprint())
                printAndClose();
            return;
        }
    } catch (...) {
        if (!showClaimBeingSavedElsewhere(std::current_exception()))
            ui::msgBox(printing::failureDescription(std::current_exception()), ui::Buttons::OK | ui::Icon::Critical,
                       QStringLiteral("Message"));
    }
}

} // namespace cd
