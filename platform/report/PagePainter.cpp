#include "platform/report/PagePainter.h"

#include "platform/report/Measure.h"

#include <QImage>
#include <QPainter>
#include <cmath>

namespace cd::report {

namespace {

void paintBarcode(QPainter &painter, const Item &item, double s)
{
    if (item.modules.empty())
        return;
    const QRectF r = toDevice(item.rect, s);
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

} // namespace

QRectF textArea(const Item &item)
{
    return textArea(item.rect).adjusted(0, std::min(item.textTop, item.rect.height()), 0, 0);
}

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
            // Inside its box, off the edges, as laid out at the engine's
            // measure; what does not fit is cut off at the box rather than
            // printed over the next column, and a line that does not lie
            // whole inside the box is left off, not shown in part over the
            // next row.
            const QRectF area = textArea(item);
            painter.setPen(item.color);
            TextLines(item.text, item.font, area.width(), item.align, item.wrap).draw(painter, area, s);
            break;
        }
        case Item::Line:
            painter.setPen(QPen(item.color, std::max(item.lineWidth * s, 1.0)));
            painter.drawLine(item.rect.topLeft() * s, item.rect.bottomRight() * s);
            break;
        case Item::Box:
            painter.setPen(item.lineWidth > 0 ? QPen(item.color, std::max(item.lineWidth * s, 1.0)) : QPen(Qt::NoPen));
            painter.setBrush(item.fill.isValid() ? QBrush(item.fill) : QBrush(Qt::NoBrush));
            painter.drawRect(toDevice(item.rect, s));
            painter.setBrush(Qt::NoBrush);
            break;
        case Item::Picture:
            if (item.picture)
                painter.drawImage(toDevice(item.rect, s), *item.picture);
            break;
        case Item::Barcode:
            paintBarcode(painter, item, s);
            break;
        case Item::RichText:
            drawRichText(painter, item.text, item.font, item.color, item.rect, s);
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
