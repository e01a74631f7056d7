/*
 * Sets up the printer's page from the document, turns the printer's page range into page indexes
 * and paints those pages one after another.
 */
#include "platform/ui/PrintDocument.h"

#include "platform/report/PagePainter.h"
#include "platform/report/ReportError.h"

#include <QPageSize>
#include <QPainter>
#include <QPrinter>
#include <algorithm>

namespace cd::report {

void printDocument(const Document &doc, QPrinter &printer)
{
    printer.setFullPage(true);
    const bool landscape = doc.pageSize.width() > doc.pageSize.height();
    // The size is given upright and the orientation turns it: 792 x 612 points becomes 612 x 792,
    // landscape.
    const QSizeF portrait = landscape ? doc.pageSize.transposed() : doc.pageSize;
    printer.setPageSize(QPageSize(portrait, QPageSize::Point, QString(), QPageSize::FuzzyMatch));
    printer.setPageOrientation(landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
    printer.setDocName(doc.name);
    int from = 0;
    int to = doc.pageCount() - 1;
    if (printer.fromPage() > 0) {
        from = printer.fromPage() - 1;
        // Printer pages count from 1, indexes from 0: pages 3 to 20 of a 10-page document give 2
        // to 9.
        to = std::min(to, printer.toPage() > 0 ? printer.toPage() - 1 : to);
    }
    QPainter painter;
    if (!painter.begin(&printer))
        throw ReportError(QStringLiteral("The printer %1 cannot be used.").arg(printer.printerName()));
    for (int p = from; p <= to; ++p) {
        // begin() has already started the first sheet.
        if (p > from)
            printer.newPage();
        paintPage(painter, doc, p);
    }
    painter.end();
}

} // namespace cd::report
