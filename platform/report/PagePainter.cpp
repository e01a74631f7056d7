#include "platform/report/PagePainter.h"

#include "platform/report/Measure.h"

#include <QAbstractTextDocumentLayout>
#include <QImage>
#include <QPainter>
#include <QTextDocument>
#include <cmath>

namespace cd::report {

namespace {

QRectF scaled(const QRectF &r, double s)
{
    return {r.x() * s, r.y() * s, r.width() * s, r.height() * s};
}

void paintBarcode(QPainter &painter, const Item &item, double s)
{
    if (item.modules.empty())
        return;
    const QRectF r = scaled(item.rect, s);
    const double module = r.width() / static_cast<double>(item.modules.size());
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(Qt::NoPen);
    painter.setBrush(item.color);
    // Bars start and end on whole device pixels, so that no bar thins away.
    size_t i = 0;
    while (i < item.modules.size()) {
        if (!item.modules[i]) {
            ++i;
            continue;
        }
        size_t j = i;
        while (j < item.modules.size() && item.modules[j])
            ++j;
        const double x0 = std::round(r.left() + module * static_cast<double>(i));
        const double x1 = std::round(r.left() + module * static_cast<double>(j));
        painter.drawRect(QRectF(x0, r.top(), x1 - x0, r.height()));
        i = j;
    }
    painter.restore();
}

void paintRichText(QPainter &painter, const Item &item, double s)
{
    QTextDocument doc;
    doc.documentLayout()->setPaintDevice(painter.device());
    doc.setDefaultFont(item.font);
    doc.setDocumentMargin(0);
    doc.setHtml(item.text);
    doc.setTextWidth(item.rect.width() * s);
    const QRectF r = scaled(item.rect, s);
    painter.save();
    painter.translate(r.topLeft());
    QAbstractTextDocumentLayout::PaintContext ctx;
    ctx.clip = QRectF(0, 0, r.width(), r.height());
    ctx.palette.setColor(QPalette::Text, item.color);
    painter.setClipRect(ctx.clip);
    doc.documentLayout()->draw(&painter, ctx);
    painter.restore();
}

} // namespace

void paintPage(QPainter &painter, const Document &doc, int index)
{
    if (index < 0 || index >= doc.pageCount())
        return;
    const double s = pixelsPerPoint(*painter.device());
    for (const Item &item : doc.pages[static_cast<size_t>(index)].items) {
        switch (item.kind) {
        case Item::Text: {
            if (item.text.isEmpty())
                break;
            painter.setFont(item.font);
            painter.setPen(item.color);
            int flags = static_cast<int>(item.align);
            if (item.wrap)
                flags |= Qt::TextWordWrap;
            // Inside its box, off the edges; drawn in a rectangle, what does
            // not fit is cut off there rather than printed over the next column.
            painter.drawText(scaled(textArea(item.rect), s), flags, item.text);
            break;
        }
        case Item::Line:
            painter.setPen(QPen(item.color, std::max(item.lineWidth * s, 1.0)));
            painter.drawLine(item.rect.topLeft() * s, item.rect.bottomRight() * s);
            break;
        case Item::Box:
            painter.setPen(item.lineWidth > 0 ? QPen(item.color, std::max(item.lineWidth * s, 1.0)) : QPen(Qt::NoPen));
            painter.setBrush(item.fill.isValid() ? QBrush(item.fill) : QBrush(Qt::NoBrush));
            painter.drawRect(scaled(item.rect, s));
            painter.setBrush(Qt::NoBrush);
            break;
        case Item::Picture:
            if (item.picture)
                painter.drawImage(scaled(item.rect, s), *item.picture);
            break;
        case Item::Barcode:
            paintBarcode(painter, item, s);
            break;
        case Item::RichText:
            paintRichText(painter, item, s);
            break;
        }
    }
}

QImage pageImage(const Document &doc, int index, double dpi)
{
    const double s = dpi / 72.0;
    QImage image(std::max(1, qRound(doc.pageSize.width() * s)), std::max(1, qRound(doc.pageSize.height() * s)),
                 QImage::Format_ARGB32_Premultiplied);
    const int dpm = qRound(dpi / 0.0254);
    image.setDotsPerMeterX(dpm);
    image.setDotsPerMeterY(dpm);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    paintPage(painter, doc, index);
    return image;
}

} // namespace cd::report
