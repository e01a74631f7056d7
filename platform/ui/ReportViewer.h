#pragma once
// The on-screen viewer of a report: its pages one at a time with zoom and
// page navigation, a group tree beside them, and buttons to print and to
// export (PDF, spreadsheet, rich text). The report windows place it and give
// it a report.
//
// The print button first asks whoever listens to printButtonClicked; a
// listener that clears the request's useDefault keeps the viewer from
// printing (the claim form viewer's reprint control), and may print itself
// with print().
#include "platform/report/Document.h"
#include "platform/report/Export.h"

#include <QWidget>
#include <memory>

class QComboBox;
class QLabel;
class QPrinter;
class QScrollArea;
class QSpinBox;
class QSplitter;
class QToolButton;
class QTreeWidget;

namespace cd::report {

class Report;

struct PrintRequest {
    bool useDefault = true;
};

class ReportViewer : public QWidget {
    Q_OBJECT
public:
    explicit ReportViewer(QWidget *parent = nullptr);
    ~ReportViewer() override;

    // Lays the report out and shows its first page (the report source).
    // Throws ReportError when it cannot be laid out; the viewer then stays
    // empty.
    void setReport(Report &report);
    void setDocument(Document doc);
    void clear();
    bool hasDocument() const { return hasDocument_; }
    const Document &document() const { return doc_; }

    int pageCount() const { return doc_.pageCount(); }
    int currentPage() const { return page_; } // from 0
    void showPage(int index);
    void firstPage() { showPage(0); }
    void previousPage() { showPage(page_ - 1); }
    void nextPage() { showPage(page_ + 1); }
    void lastPage() { showPage(pageCount() - 1); }

    double zoom() const { return zoom_; } // 1.0 is 100 %
    void setZoom(double factor);

    void setGroupTreeVisible(bool visible);
    bool isGroupTreeVisible() const { return groupTreeWanted_; }

    // The viewer's print operation: the printer dialog, then the pages the
    // dialog asks for. False when the user cancelled; a printer that fails is
    // told in a message box.
    bool print();
    // Prints without a dialog; throws ReportError.
    void printTo(QPrinter &printer);

    // The save dialog (with the original's filter text, or the format's own
    // when empty), then the export. False when cancelled; a failure is told
    // in a message box.
    bool exportWithDialog(ExportFormat format, const QString &filter = {});
    // Writes the file named by the caller, without prompting; throws ReportError.
    void exportTo(ExportFormat format, const QString &path);

    // The print button, as the user presses it.
    void clickPrintButton();

    // A viewer asks for the width of its page at its zoom (beside the group
    // tree when that shows) and the height of the screen: the window that
    // holds it opens so, within the screen.
    QSize sizeHint() const override;

signals:
    // Before the viewer prints because its print button was pressed.
    void printButtonClicked(cd::report::PrintRequest &request);
    void pageChanged(int index);

private:
    class PageView;
    void updateControls();
    void fillGroupTree();

    Document doc_;
    bool hasDocument_ = false;
    int page_ = 0;
    double zoom_ = 1.0;
    bool groupTreeWanted_ = true;

    QToolButton *first_ = nullptr;
    QToolButton *previous_ = nullptr;
    QToolButton *next_ = nullptr;
    QToolButton *last_ = nullptr;
    QSpinBox *pageBox_ = nullptr;
    QLabel *pageOf_ = nullptr;
    QComboBox *zoomBox_ = nullptr;
    QToolButton *print_ = nullptr;
    QToolButton *export_ = nullptr;
    QSplitter *splitter_ = nullptr;
    QTreeWidget *tree_ = nullptr;
    QScrollArea *scroll_ = nullptr;
    PageView *view_ = nullptr;
};

} // namespace cd::report
