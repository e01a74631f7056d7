/*
 * Extends the catalogue viewer with a bar of print and export buttons. formLoad notes which report
 * was asked for and then lets the base class load it; prepareLoad gives that load a callback,
 * askFooter, for the moment it needs the clerk's foot notes. The noted values serve later, when
 * the viewer's print button is pressed and the activity row is written. The other buttons act
 * directly on CRViewer1.
 */
#include "printing/ui/frmView.h"

#include "common/ActivityLog.h"
#include "common/Globals.h"
#include "platform/report/Report.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Events.h"
#include "platform/ui/Ui.h"
#include "printing/MainViewer.h"
#include "printing/ReportExport.h"
#include "printing/ViewerInputs.h"
#include "printing/ui/frmMedSOAFooter.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace cd {

namespace {

QToolButton *image(QWidget *parent, const char *name, QStyle::StandardPixmap icon)
{
    auto *b = ui::make<QToolButton>(parent, QString::fromLatin1(name));
    b->setIcon(parent->style()->standardIcon(icon));
    b->setAutoRaise(true);
    return b;
}

} // namespace

frmView::frmView() : CatalogueViewer(nav::Viewer::frmView)
{
    // The base constructor has already run, so layout_ and CRViewer1 exist here; the bar goes
    // after whatever the base put in the layout.
    auto *bar = new QHBoxLayout;
    bar->setContentsMargins(6, 2, 6, 4);
    cmdMore = ui::make<QPushButton>(this, QStringLiteral("cmdMore"), QStringLiteral("&More"));
    cmdPrint = ui::make<QPushButton>(this, QStringLiteral("cmdPrint"), QStringLiteral("&Print"));
    bar->addWidget(cmdMore);
    bar->addWidget(cmdPrint);

    pctMore = ui::make<QFrame>(this, QStringLiteral("pctMore"));
    pctMore->setFrameShape(QFrame::StyledPanel);
    auto *more = new QGridLayout(pctMore);
    imgRTF = image(pctMore, "imgRTF", QStyle::SP_FileDialogDetailedView);
    imgExcel = image(pctMore, "imgExcel", QStyle::SP_FileDialogListView);
    imgPrint = image(pctMore, "imgPrint", QStyle::SP_DialogSaveButton);
    Label3 = ui::make<QLabel>(pctMore, QStringLiteral("Label3"), QStringLiteral("Export Report to Rich Text Format"));
    Label2 = ui::make<QLabel>(pctMore, QStringLiteral("Label2"), QStringLiteral("Export Report to Microsoft Excel Document"));
    Label1 = ui::make<QLabel>(pctMore, QStringLiteral("Label1"), QStringLiteral("Print report without closing the report window"));
    more->addWidget(imgRTF, 0, 0);
    more->addWidget(Label3, 0, 1);
    more->addWidget(imgExcel, 1, 0);
    more->addWidget(Label2, 1, 1);
    more->addWidget(imgPrint, 2, 0);
    more->addWidget(Label1, 2, 1);
    pctMore->hide();
    bar->addWidget(pctMore);
    bar->addStretch();
    layout_->addLayout(bar);

    ui::onClick(cmdMore, [this] { cmdMore_Click(); });
    ui::onClick(cmdPrint, [this] { cmdPrint_Click(); });
    ui::onClick(imgRTF, [this] { imgRTF_Click(); });
    ui::onClick(imgExcel, [this] { imgExcel_Click(); });
    ui::onClick(imgPrint, [this] { imgPrint_Click(); });
    // The request comes by reference, so what the handler changes in it is seen by the viewer that
    // raised the signal.
    connect(CRViewer1, &report::ReportViewer::printButtonClicked, this,
            [this](report::PrintRequest &request) { CRViewer1_PrintButtonClicked(request); });
}

frmView::~frmView() = default;

void frmView::formLoad()
{
    // The inputs are held outside the window and a later showing may change them. Copying them
    // here keeps the activity row tied to the report this window shows.
    printing::ViewerInputState &inputs = printing::frmViewInputs();
    whatReport_ = inputs.integer(QStringLiteral("WhatReport"));
    reportType_ = inputs.integer(QStringLiteral("ReportType"));
    idNum_ = inputs.text(QStringLiteral("IdNum"));
    CatalogueViewer::formLoad();
}

void frmView::prepareLoad(printing::ViewerLoad &load)
{
    load.askFooter = [this](const QString &idNum) { return askFooter(idNum); };
}

QString frmView::askFooter(const QString &idNum)
{
    // The wait cursor set for the load would also cover the dialog, so it is lifted while the
    // clerk types and put back for the rest of the load. Qt stacks override cursors, so one
    // restore is matched by one set.
    QApplication::restoreOverrideCursor();
    auto &dialog = ui::instance<frmMedSOAFooter>();
    // The claim number must be set before the dialog shows, because its formLoad reads the stored
    // footer by it.
    dialog.setIdNum(idNum);
    ui::showModal(dialog);
    const QString footer = dialog.Footer();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    return footer;
}

void frmView::CRViewer1_PrintButtonClicked(report::PrintRequest &request)
{
    const QString remark = printing::printActivityRemark(whatReport_, reportType_);
    // An empty remark means this report keeps no activity row, and the viewer's own print goes
    // ahead.
    if (remark.isEmpty())
        return;
    // The row names the claim printed here, whatever claim the program works on.
    const QString user = globals().gUser ? globals().gUser->employeecode : QString();
    // When the row cannot be written, the viewer's default print is called off, so such a page
    // does not print unrecorded.
    if (!modTemp::InsertLogs(globals().db(), user, remark, idNum_.trimmed()))
        request.useDefault = false;
}

void frmView::cmdMore_Click()
{
    // isHidden tells the panel's own state, so each press turns it over: hidden at first, shown
    // after one press, hidden after two.
    pctMore->setVisible(pctMore->isHidden());
}

void frmView::cmdPrint_Click()
{
    CRViewer1->print();
    unload();
}

void frmView::imgPrint_Click()
{
    CRViewer1->print();
}

void frmView::imgExcel_Click()
{
    // With no document loaded the button does nothing; document() is asked for only once
    // hasDocument() has said yes.
    if (CRViewer1->hasDocument())
        printing::exportOnDemand(CRViewer1->document(), report::ExportFormat::Spreadsheet, printing::spreadsheetFilter());
}

void frmView::imgRTF_Click()
{
    if (CRViewer1->hasDocument())
        printing::exportOnDemand(CRViewer1->document(), report::ExportFormat::RichText, printing::richTextFilter());
}

} // namespace cd
