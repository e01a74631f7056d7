#include "printing/ui/CatalogueViewer.h"

#include "common/Globals.h"
#include "common/SaveTurns.h"
#include "platform/report/Report.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Ui.h"
#include "printing/ReportExport.h"
#include "printing/ViewerRules.h"
#include "printing/ui/frmView.h"

#include <QApplication>
#include <QVBoxLayout>

namespace cd {

CatalogueViewer::CatalogueViewer(nav::Viewer viewer) : rules_(printing::viewerRules(viewer))
{
    setObjectName(nav::viewerName(viewer));
    setWindowTitle(QString::fromLatin1(rules_.designCaption));
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    layout_ = new QVBoxLayout(this);
    layout_->setContentsMargins(0, 0, 0, 0);
    CRViewer1 = ui::make<report::ReportViewer>(this, QStringLiteral("CRViewer1"));
    layout_->addWidget(CRViewer1, 1);
}

CatalogueViewer::~CatalogueViewer() = default;

void CatalogueViewer::formLoad()
{
    ui::WaitCursor hourglass;
    printing::ViewerInputState &inputs = rules_.inputs();
    printsNothing_ = false;
    try {
        load_ = std::make_unique<printing::ViewerLoad>(inputs, globals().db());
        load_->dialog = dialog_;
        prepareLoad(*load_);
        try {
            printing::loadReport(rules_.catalogue(), *load_);
        } catch (...) {
            // A caption set before the failure stays.
            if (load_->caption)
                setWindowTitle(*load_->caption);
            throw;
        }
        if (load_->caption)
            setWindowTitle(*load_->caption);
        CRViewer1->setGroupTreeVisible(load_->groupTreeVisible);
        CRViewer1->setReport(*load_->report);
        const int offers = rules_.exportOffers(inputs);
        for (int i = 0; i < offers; ++i)
            printing::autoExport(CRViewer1->document(), windowTitle(), rules_.exportNaming);
        if (inputs.flag(QStringLiteral("Direct")))
            CRViewer1->print();
        // The viewer holds the laid-out report: it keeps showing, paging
        // and printing it without the report objects.
        if (rules_.releasesAfterLoad)
            load_.reset();
    } catch (const printing::NothingToPrint &nothing) {
        CRViewer1->clear();
        printsNothing_ = true;
        std::optional<QString> title;
        if (load_ && load_->caption)
            title = *load_->caption;
        ui::msgBox(nothing.description(), ui::Buttons::OK | ui::Icon::Exclamation, title);
    } catch (...) {
        CRViewer1->clear();
        // A page refused because another workstation is saving its claim
        // has told the clerk so: no empty viewer follows.
        if (showClaimBeingSavedElsewhere(std::current_exception()))
            printsNothing_ = true;
        else
            printing::showOpenFailure(rules_, printing::failureDescription(std::current_exception()));
    }
    // The window behind this showing may close once the viewer has loaded.
    dialog_ = nullptr;
}

void CatalogueViewer::formUnload()
{
    // Only this window's own report and subreports go.
    CRViewer1->clear();
    load_.reset();
}

// Like every viewer they open at the width of their page and the height of
// the screen, whatever a window system makes of a maximized window.
frmView2::frmView2() : CatalogueViewer(nav::Viewer::frmView2) {}

frmView3::frmView3() : CatalogueViewer(nav::Viewer::frmView3) {}

namespace printing {

namespace {

template <class Window>
void show(const ReportDialogValues *dialog, bool modal)
{
    // A load that found nothing to print has told the clerk why: no empty
    // window follows.
    if (modal) {
        auto &window = ui::instance<Window>();
        window.setReportDialog(dialog);
        window.load();
        if (window.printsNothing()) {
            window.unload();
            return;
        }
        ui::showModal(window);
        return;
    }
    auto *window = new Window();
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->setModal(false);
    window->setReportDialog(dialog);
    window->load();
    if (window->printsNothing()) {
        window->unload();
        return;
    }
    window->show();
}

} // namespace

void showViewer(nav::Viewer viewer, const nav::ViewerInputs &inputs, bool modal)
{
    const ReportDialogValues *dialog = viewerRules(viewer).inputs().apply(inputs);
    switch (viewer) {
    case nav::Viewer::frmView: show<frmView>(dialog, modal); return;
    case nav::Viewer::frmView2: show<frmView2>(dialog, modal); return;
    case nav::Viewer::frmView3: show<frmView3>(dialog, modal); return;
    }
}

} // namespace printing

} // namespace cd
