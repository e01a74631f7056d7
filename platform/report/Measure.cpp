#include "platform/report/Measure.h"

#include <QAbstractTextDocumentLayout>
#include <QFontMetricsF>
#include <QImage>
#include <QTextDocument>
#include <algorithm>
#include <cmath>

namespace cd::report {

namespace {

constexpr double MeasureDpi = 1200.0;

QImage &measureDevice()
{
    static QImage device = [] {
        QImage i(1, 1, QImage::Format_ARGB32);
        const int dpm = qRound(MeasureDpi / 0.0254);
        i.setDotsPerMeterX(dpm);
        i.setDotsPerMeterY(dpm);
        return i;
    }();
    return device;
}

} // namespace

QRectF textArea(const QRectF &rect)
{
    const double padding = std::min(kTextPadding, rect.width() / 4);
    return rect.adjusted(padding, 0, -padding, 0);
}

double pixelsPerPoint(const QPaintDevice &device)
{
    return device.logicalDpiY() / 72.0;
}

double textHeight(const QString &text, const QFont &font, double width, Qt::Alignment align)
{
    QImage &device = measureDevice();
    const double s = pixelsPerPoint(device);
    const QFontMetricsF fm(font, &device);
    const QRectF r = fm.boundingRect(QRectF(0, 0, width * s, 1.0e7), static_cast<int>((align & Qt::AlignHorizontal_Mask) | Qt::AlignTop) | Qt::TextWordWrap, text);
    return r.height() / s;
}

double textWidth(const QString &text, const QFont &font)
{
    QImage &device = measureDevice();
    return QFontMetricsF(font, &device).horizontalAdvance(text) / pixelsPerPoint(device);
}

QFont fittedFont(const QString &text, const QFont &font, double width)
{
    const double need = textWidth(text, font);
    if (need <= width || width <= 0 || font.pointSizeF() <= 0)
        return font;
    QFont smaller = font;
    // Down in tenths of a point until it fits: the widths do not scale
    // exactly with the size at every size.
    double size = std::floor(font.pointSizeF() * width / need * 10.0) / 10.0;
    for (; size > 1.0; size -= 0.1) {
        smaller.setPointSizeF(size);
        if (textWidth(text, smaller) <= width)
            break;
    }
    return smaller;
}

double richTextHeight(const QString &html, const QFont &font, double width)
{
    QImage &device = measureDevice();
    const double s = pixelsPerPoint(device);
    QTextDocument doc;
    doc.documentLayout()->setPaintDevice(&device);
    doc.setDefaultFont(font);
    doc.setDocumentMargin(0);
    doc.setHtml(html);
    doc.setTextWidth(width * s);
    return doc.size().height() / s;
}

} // namespace cd::report
