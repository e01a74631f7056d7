/*
 * Shows one page of a laid-out document at a time as a rendered image, with page, zoom, print and
 * export controls above it and the group tree beside it. The document, page index and zoom are
 * kept here, and changes to them go through methods that hand the state to the page view, then
 * bring the controls into line. User actions arrive as signals and end in those same methods.
 * Printing and exporting pass the held document on, reporting errors in a box only on the paths
 * that open a dialog.
 */
#include "platform/ui/ReportViewer.h"
#include "platform/ui/PrintDocument.h"

#include "platform/report/PagePainter.h"
#include "platform/report/Report.h"
#include "platform/report/ReportError.h"
#include "platform/ui/ScreenFit.h"
#include "platform/ui/ViewerDialogs.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QSplitter>
#include <QStyle>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <QtMath>

namespace cd::report {

namespace {
// Page sizes are in points, 72 to the inch, so at 100 % a page 612 points wide takes 612 / 72 * 96
// = 816 pixels.
constexpr double ScreenDpi = 96.0;
// The constructor selects 100 % by its position here, index 2, so a step added before it must move
// that index too.
const double ZoomSteps[] = {0.5, 0.75, 1.0, 1.25, 1.5, 2.0};
} // namespace

// The current page as an image, redrawn when the page or the zoom changes.
class ReportViewer::PageView : public QWidget {
public:
    // Pixels around the page.
    static constexpr int Frame = 8;

    explicit PageView(QWidget *parent) : QWidget(parent) { setAutoFillBackground(false); }

    // Renders once per call, so painting only copies the finished image and never reads the
    // document. The pointer is borrowed; call this again after the document, page or zoom changes,
    // or the old image stays.
    void show(const Document *doc, int page, double zoom)
    {
        doc_ = doc;
        page_ = page;
        zoom_ = zoom;
        image_ = QImage();
        if (doc_ && page_ >= 0 && page_ < doc_->pageCount()) {
            // Rendered in device pixels but sized in logical ones: with a ratio of 2 at 100 %, the
            // page is drawn at 192 dpi and the widget is still 816 + 2 * 8 = 832 wide for an 816
            // pixel page.
            const double ratio = devicePixelRatioF();
            image_ = pageImage(*doc_, page_, ScreenDpi * zoom_ * ratio);
            image_.setDevicePixelRatio(ratio);
            setFixedSize((image_.size().toSizeF() / ratio).toSize() + QSize(2 * Frame, 2 * Frame));
        } else {
            setFixedSize(1, 1);
        }
        update();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.fillRect(rect(), palette().color(QPalette::Dark));
        if (!image_.isNull())
            p.drawImage(QPoint(Frame, Frame), image_);
    }

private:
    const Document *doc_ = nullptr;
    int page_ = 0;
    double zoom_ = 1.0;
    QImage image_;
};

ReportViewer::ReportViewer(QWidget *parent) : QWidget(parent)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    auto *bar = new QHBoxLayout;
    bar->setContentsMargins(4, 4, 4, 4);
    // Each call also appends the button to the bar, so the order of the calls is the order on
    // screen.
    const auto button = [&](const QString &name, QStyle::StandardPixmap icon, const QString &tip) {
        auto *b = new QToolButton(this);
        b->setObjectName(name);
        b->setIcon(style()->standardIcon(icon));
        b->setToolTip(tip);
        b->setAutoRaise(true);
        bar->addWidget(b);
        return b;
    };
    first_ = button(QStringLiteral("firstPage"), QStyle::SP_MediaSkipBackward, tr("First page"));
    previous_ = button(QStringLiteral("previousPage"), QStyle::SP_MediaSeekBackward, tr("Previous page"));
    pageBox_ = new QSpinBox(this);
    pageBox_->setObjectName(QStringLiteral("pageNumber"));
    pageBox_->setMinimum(1);
    bar->addWidget(pageBox_);
    pageOf_ = new QLabel(this);
    bar->addWidget(pageOf_);
    next_ = button(QStringLiteral("nextPage"), QStyle::SP_MediaSeekForward, tr("Next page"));
    last_ = button(QStringLiteral("lastPage"), QStyle::SP_MediaSkipForward, tr("Last page"));
    bar->addSpacing(12);
    zoomBox_ = new QComboBox(this);
    zoomBox_->setObjectName(QStringLiteral("zoom"));
    for (double z : ZoomSteps)
        zoomBox_->addItem(QStringLiteral("%1 %").arg(qRound(z * 100)), z);
    // Matches the initial zoom_ of 1.0; the change signal is connected further down, so this
    // selection triggers nothing.
    zoomBox_->setCurrentIndex(2);
    bar->addWidget(zoomBox_);
    bar->addSpacing(12);
    print_ = button(QStringLiteral("print"), QStyle::SP_DialogSaveButton, tr("Print"));
    print_->setText(tr("Print"));
    print_->setToolButtonStyle(Qt::ToolButtonTextOnly);
    export_ = button(QStringLiteral("export"), QStyle::SP_DialogSaveButton, tr("Export"));
    export_->setText(tr("Export"));
    export_->setToolButtonStyle(Qt::ToolButtonTextOnly);
    export_->setPopupMode(QToolButton::InstantPopup);
    auto *menu = new QMenu(export_);
    menu->addAction(tr("PDF document..."), this, [this] { exportWithDialog(ExportFormat::Pdf); });
    menu->addAction(tr("Excel workbook..."), this, [this] { exportWithDialog(ExportFormat::Spreadsheet); });
    menu->addAction(tr("Rich Text Format..."), this, [this] { exportWithDialog(ExportFormat::RichText); });
    export_->setMenu(menu);
    bar->addStretch();
    layout->addLayout(bar);

    splitter_ = new QSplitter(this);
    tree_ = new QTreeWidget(splitter_);
    tree_->setObjectName(QStringLiteral("groupTree"));
    tree_->setHeaderHidden(true);
    scroll_ = new QScrollArea(splitter_);
    scroll_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    scroll_->setBackgroundRole(QPalette::Dark);
    view_ = new PageView(scroll_);
    scroll_->setWidget(view_);
    // Extra width goes to the page area, index 1, while the tree keeps its own.
    splitter_->setStretchFactor(1, 1);
    splitter_->setSizes({160, 640});
    layout->addWidget(splitter_, 1);

    connect(first_, &QToolButton::clicked, this, [this] { firstPage(); });
    connect(previous_, &QToolButton::clicked, this, [this] { previousPage(); });
    connect(next_, &QToolButton::clicked, this, [this] { nextPage(); });
    connect(last_, &QToolButton::clicked, this, [this] { lastPage(); });
    // The box counts pages from 1, page_ from 0.
    connect(pageBox_, &QSpinBox::valueChanged, this, [this](int v) {
        if (v - 1 != page_)
            showPage(v - 1);
    });
    connect(zoomBox_, &QComboBox::currentIndexChanged, this, [this](int i) {
        if (i >= 0)
            setZoom(zoomBox_->itemData(i).toDouble());
    });
    connect(print_, &QToolButton::clicked, this, [this] { clickPrintButton(); });
    // One click may raise both this signal and itemClicked; the second is harmless, as showPage
    // returns when the page is already current.
    connect(tree_, &QTreeWidget::itemActivated, this, [this](QTreeWidgetItem *item, int) {
        showPage(item->data(0, Qt::UserRole).toInt());
    });
    connect(tree_, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem *item, int) {
        showPage(item->data(0, Qt::UserRole).toInt());
    });
    updateControls();
}

ReportViewer::~ReportViewer() = default;

QSize ReportViewer::sizeHint() const
{
    // A viewer without a report yet asks for a letter page, the size a
    // document starts with.
    int width = qCeil(doc_.pageSize.width() / 72.0 * ScreenDpi * zoom_) + 2 * PageView::Frame +
                2 * scroll_->frameWidth() + scroll_->verticalScrollBar()->sizeHint().width();
    // isHidden tells whether the tree was hidden explicitly, so the answer also holds before the
    // window is first shown, when isVisible would be false.
    if (!tree_->isHidden())
        width += splitter_->sizes().value(0, 160) + splitter_->handleWidth();
    // A narrow page at a small zoom must not cut off the button bar.
    width = std::max(width, layout()->itemAt(0)->sizeHint().width());
    return {width, ui::largestWindowSize(this).height()};
}

void ReportViewer::setReport(Report &report)
{
    // Emptied before rendering, so that a render that throws leaves no earlier report on show.
    clear();
    setDocument(report.render());
}

// Takes over the document and starts at its first page. pageChanged is emitted even when the index
// was 0 before, since the page shown is a new one; clear() emits nothing.
void ReportViewer::setDocument(Document doc)
{
    doc_ = std::move(doc);
    hasDocument_ = true;
    page_ = 0;
    fillGroupTree();
    view_->show(&doc_, page_, zoom_);
    updateControls();
    updateGeometry();
    emit pageChanged(page_);
}

void ReportViewer::clear()
{
    doc_ = Document();
    hasDocument_ = false;
    page_ = 0;
    tree_->clear();
    view_->show(nullptr, 0, zoom_);
    updateControls();
    updateGeometry();
}

// Out-of-range indexes are clamped, which lets the next and previous calls pass page_ + 1 or page_
// - 1 unchecked: on the last of 5 pages, index 5 becomes 4, equals page_, and nothing is redrawn
// or emitted.
void ReportViewer::showPage(int index)
{
    if (!hasDocument_ || pageCount() == 0)
        return;
    index = std::clamp(index, 0, pageCount() - 1);
    if (index == page_)
        return;
    page_ = index;
    view_->show(&doc_, page_, zoom_);
    updateControls();
    emit pageChanged(page_);
}

void ReportViewer::setZoom(double factor)
{
    factor = std::clamp(factor, 0.1, 8.0);
    if (qFuzzyCompare(factor, zoom_))
        return;
    zoom_ = factor;
    view_->show(hasDocument_ ? &doc_ : nullptr, page_, zoom_);
    updateGeometry();
    const int i = zoomBox_->findData(factor);
    // Without the block, selecting the matching step would call setZoom again from the combo box's
    // signal.
    const QSignalBlocker block(zoomBox_);
    if (i >= 0)
        zoomBox_->setCurrentIndex(i);
    else
        zoomBox_->setEditText(QStringLiteral("%1 %").arg(qRound(factor * 100)));
}

void ReportViewer::setGroupTreeVisible(bool visible)
{
    // The wish is kept apart from what shows: a document without groups hides the tree, and a
    // later one with groups brings it back.
    groupTreeWanted_ = visible;
    tree_->setVisible(visible && !doc_.groups.empty());
    updateGeometry();
}

void ReportViewer::fillGroupTree()
{
    tree_->clear();
    std::vector<QTreeWidgetItem *> parents;
    for (const GroupEntry &g : doc_.groups) {
        // parents holds the open chain of items, one per level. Cutting it to the entry's level
        // leaves the parent last: for levels 0, 1, 1, 0 the third entry drops the second and joins
        // the first, and the fourth finds the chain empty and starts at the top. A skipped level
        // is padded with null, which also gives a top-level item. Levels must not be negative.
        parents.resize(static_cast<size_t>(g.level));
        QTreeWidgetItem *item = parents.empty() || !parents.back() ? new QTreeWidgetItem(tree_)
                                                                   : new QTreeWidgetItem(parents.back());
        item->setText(0, g.text.isEmpty() ? tr("(none)") : g.text);
        item->setData(0, Qt::UserRole, g.page);
        parents.push_back(item);
    }
    tree_->setVisible(groupTreeWanted_ && !doc_.groups.empty());
}

void ReportViewer::updateControls()
{
    const bool any = hasDocument_ && pageCount() > 0;
    first_->setEnabled(any && page_ > 0);
    previous_->setEnabled(any && page_ > 0);
    next_->setEnabled(any && page_ + 1 < pageCount());
    last_->setEnabled(any && page_ + 1 < pageCount());
    pageBox_->setEnabled(any);
    {
        // Lowering the maximum can change the value by itself: going from page 10 to a new 3-page
        // document would set the box to 3, and its signal would jump to the third page.
        const QSignalBlocker block(pageBox_);
        pageBox_->setMaximum(std::max(1, pageCount()));
        pageBox_->setValue(page_ + 1);
    }
    pageOf_->setText(tr("of %1").arg(std::max(any ? pageCount() : 0, 0)));
    print_->setEnabled(any);
    export_->setEnabled(any);
}

void ReportViewer::clickPrintButton()
{
    if (!hasDocument_)
        return;
    PrintRequest request;
    // Listeners get the request by reference and run before emit returns, so their change to
    // useDefault is seen below.
    emit printButtonClicked(request);
    if (request.useDefault)
        print();
}

bool ReportViewer::print()
{
    if (!hasDocument_)
        return false;
    // The same program-wide printer that choosePrinter sets up, so the user's choices apply to the
    // printing below.
    QPrinter &printer = dialogs::printer();
    if (!dialogs::choosePrinter())
        return false;
    try {
        printTo(printer);
    } catch (const ReportError &e) {
        dialogs::showError(tr("Print"), e.description());
        return false;
    }
    return true;
}

void ReportViewer::printTo(QPrinter &printer)
{
    if (!hasDocument_)
        throw ReportError(QStringLiteral("There is no report to print."));
    printDocument(doc_, printer);
}

bool ReportViewer::exportWithDialog(ExportFormat format, const QString &filter)
{
    if (!hasDocument_)
        return false;
    // An empty result means the user cancelled, which ends quietly; only a failed export shows a
    // message.
    const auto path = dialogs::chooseExportFile(filter.isEmpty() ? exportFilter(format) : filter, tr("Export Report"));
    if (!path)
        return false;
    try {
        exportTo(format, *path);
    } catch (const ReportError &e) {
        dialogs::showError(tr("Export Report"), e.description());
        return false;
    }
    return true;
}

void ReportViewer::exportTo(ExportFormat format, const QString &path)
{
    if (!hasDocument_)
        throw ReportError(QStringLiteral("There is no report to export."));
    exportDocument(doc_, format, path);
}

} // namespace cd::report
