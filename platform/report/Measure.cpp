#include "platform/report/Measure.h"

#include <QAbstractTextDocumentLayout>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QRegularExpression>
#include <QTextDocument>
#include <QTextLayout>
#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>
#include <vector>

namespace cd::report {

namespace {

// The one resolution text is laid out at, the PDF writer's: fine enough
// that a glyph's width rounded to its pixels is the width on paper.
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

double measureScale()
{
    static const double s = pixelsPerPoint(measureDevice());
    return s;
}

// A font resolved for the measure, and its metrics. Kept for the fonts last
// used: resolving a font for a device looks its glyphs up again, and a
// report measures thousands of texts in a few fonts.
struct MeasureFont {
    QFont font;
    QFontMetricsF metrics;
};

const MeasureFont &measureFont(const QFont &font)
{
    thread_local std::vector<std::pair<QFont, std::unique_ptr<MeasureFont>>> fonts;
    for (const auto &f : fonts)
        if (f.first == font)
            return *f.second;
    if (fonts.size() >= 64)
        fonts.erase(fonts.begin());
    QImage &device = measureDevice();
    const QFont resolved(font, &device);
    fonts.emplace_back(font, std::make_unique<MeasureFont>(MeasureFont{resolved, QFontMetricsF(resolved, &device)}));
    return *fonts.back().second;
}

// The breaks and blanks a value ends in (the Enter a clerk pressed after
// the last line): they take no line.
qsizetype endOfText(const QString &text)
{
    qsizetype end = text.size();
    while (end > 0 && text[end - 1].isSpace())
        --end;
    return end;
}

// As a painter's text in a rectangle takes it: a new line breaks the line,
// a carriage return is a blank; the breaks and blanks it ends in are left off.
QString layoutText(QString text)
{
    text.truncate(endOfText(text));
    for (QChar &c : text) {
        if (c == u'\r')
            c = u' ';
        else if (c == u'\n')
            c = QChar::LineSeparator;
    }
    return text;
}

// How many lines of `font` lie whole in `height` points, laid out as
// TextLines lays them out: at least one.
int linesWithin(const QFont &font, double height)
{
    const double s = measureScale();
    const QFontMetricsF &metrics = measureFont(font).metrics;
    const double line = metrics.ascent() + metrics.descent();
    int n = 1;
    for (double y = std::ceil(line + metrics.leading()); n < 1000 && (y + line) / s <= height + kLineOverhang; ++n)
        y = std::ceil(y + line + metrics.leading());
    return n;
}

} // namespace

QRectF toDevice(const QRectF &r, double pixelsPerPoint)
{
    const double s = pixelsPerPoint;
    return {r.x() * s, r.y() * s, r.width() * s, r.height() * s};
}

QRectF textArea(const QRectF &rect)
{
    const double padding = std::min(kTextPadding, rect.width() / 4);
    return rect.adjusted(padding, 0, -padding, 0);
}

double pixelsPerPoint(const QPaintDevice &device)
{
    return device.logicalDpiY() / 72.0;
}

// ---------------------------------------------------------------- lines

TextLines::TextLines(const QString &text, const QFont &font, double width, Qt::Alignment align, bool wrap)
    : align_(align)
{
    QImage &device = measureDevice();
    const double s = pixelsPerPoint(device);
    const MeasureFont &measured = measureFont(font);
    width_ = std::max(0.0, width);
    layout_ = std::make_unique<QTextLayout>(layoutText(text), measured.font, &device);
    QTextOption option;
    option.setWrapMode(wrap ? QTextOption::WordWrap : QTextOption::NoWrap);
    option.setAlignment(align & Qt::AlignHorizontal_Mask);
    option.setTextDirection(Qt::LeftToRight);
    layout_->setTextOption(option);
    // Lines one under the other, each on a whole pixel of the measure.
    const double leading = measured.metrics.leading();
    double y = -leading;
    layout_->beginLayout();
    for (QTextLine line = layout_->createLine(); line.isValid(); line = layout_->createLine()) {
        line.setLineWidth(width_ * s);
        y = std::ceil(y + leading);
        line.setPosition(QPointF(0, y));
        y += line.ascent() + line.descent();
    }
    layout_->endLayout();
    height_ = std::max(0.0, y) / s;
}

TextLines::~TextLines() = default;

int TextLines::count() const
{
    return layout_->lineCount();
}

double TextLines::height() const
{
    return height_;
}

double TextLines::widest() const
{
    double w = 0;
    for (int i = 0; i < layout_->lineCount(); ++i)
        w = std::max(w, layout_->lineAt(i).naturalTextWidth());
    return w / measureScale();
}

int TextLines::shown(double height) const
{
    const double s = measureScale();
    int n = 0;
    for (; n < layout_->lineCount(); ++n) {
        const QTextLine line = layout_->lineAt(n);
        const double bottom = (line.y() + line.ascent() + line.descent()) / s;
        if (n > 0 && bottom > height + kLineOverhang)
            break;
    }
    return n;
}

QString TextLines::lost(double height) const
{
    const double s = measureScale();
    const int n = shown(height);
    QString out;
    for (int i = 0; i < layout_->lineCount(); ++i) {
        const QTextLine line = layout_->lineAt(i);
        if (i >= n || line.naturalTextWidth() / s > width_)
            out += layout_->text().mid(line.textStart(), line.textLength());
    }
    return out;
}

QString TextLines::text(int lines) const
{
    QStringList out;
    for (int i = 0; i < std::min(lines, layout_->lineCount()); ++i) {
        const QTextLine line = layout_->lineAt(i);
        QString t = layout_->text().mid(line.textStart(), line.textLength());
        t.remove(QChar::LineSeparator);
        out << t.trimmed();
    }
    return out.join(u'\n');
}

void TextLines::draw(QPainter &painter, const QRectF &area, double pixelsPerPoint) const
{
    const int n = shown(area.height());
    if (n == 0)
        return;
    const double m = measureScale();
    const QTextLine last = layout_->lineAt(n - 1);
    const double used = (last.y() + last.ascent() + last.descent()) / m;
    double top = 0;
    if (align_ & Qt::AlignBottom)
        top = area.height() - used;
    else if (align_ & Qt::AlignVCenter)
        top = (area.height() - used) / 2;
    const double s = pixelsPerPoint;
    painter.save();
    painter.setClipRect(toDevice(area, s), Qt::IntersectClip);
    // The lines as laid out at the measure, scaled to the device: the same
    // glyphs at the same places on every device.
    painter.translate(area.left() * s, (area.top() + top) * s);
    painter.scale(s / m, s / m);
    for (int i = 0; i < n; ++i)
        layout_->lineAt(i).draw(&painter, QPointF(0, 0));
    painter.restore();
}

// ---------------------------------------------------------------- sizes

double textHeight(const QString &text, const QFont &font, double width, Qt::Alignment align)
{
    return TextLines(text, font, width, align).height();
}

double fontAscent(const QFont &font)
{
    return measureFont(font).metrics.ascent() / measureScale();
}

double textWidth(const QString &text, const QFont &font)
{
    return measureFont(font).metrics.horizontalAdvance(text) / measureScale();
}

QFont fittedFont(const QString &text, const QFont &font, double width)
{
    const double need = textWidth(text, font);
    if (need <= width || width <= 0 || font.pointSizeF() <= 0)
        return font;
    QFont smaller = font;
    // Down in tenths of a point until it fits: the widths do not scale
    // exactly with the size at every size. An amount is never cut: it is
    // drawn as small as it must be.
    double size = std::floor(font.pointSizeF() * width / need * 10.0) / 10.0;
    for (; size > 1.0; size -= 0.1) {
        smaller.setPointSizeF(size);
        if (textWidth(text, smaller) <= width)
            break;
    }
    return smaller;
}

QString textInBox(const QString &text, const QFont &font, double height)
{
    const QStringView shown = QStringView(text).left(endOfText(text));
    const qsizetype breaks = shown.count(u'\n');
    if (breaks == 0 || breaks < linesWithin(font, height))
        return text;
    // A break before a comma closed a part typed with Enter ("Phase 2" and
    // Enter, then ", Laguna 4012"): it reads as nothing there.
    static const QRegularExpression beforeMark(QStringLiteral("\\s*\\n\\s*(?=[,;:.)])"));
    static const QRegularExpression aBreak(QStringLiteral("\\s*\\n\\s*"));
    return shown.toString().replace(beforeMark, QString()).replace(aBreak, QStringLiteral(" "));
}

QFont fittedFont(const QString &text, const QFont &font, double width, double height, Qt::Alignment align)
{
    const double size = font.pointSizeF();
    if (text.isEmpty() || width <= 0 || size <= 0)
        return font;
    // Most texts fit on their first line.
    if (!text.contains(u'\n') && !text.contains(u'\r') && textWidth(text, font) <= width)
        return font;
    // The lines the box has room for at the text's own size: a smaller
    // text keeps to them, rather than to more lines of smaller print.
    const int room = linesWithin(font, height);
    const auto fits = [&](const QFont &f) {
        const TextLines lines(text, f, width, align);
        return lines.widest() <= width && lines.count() <= room && lines.shown(height) >= lines.count();
    };
    if (fits(font))
        return font;
    // The largest size in tenths of a point from `low` to `high` at which
    // `shows` holds, or -1.
    QFont smaller = font;
    const auto largest = [&](int low, int high, const auto &shows) {
        int best = -1;
        while (low <= high) {
            const int mid = (low + high) / 2;
            smaller.setPointSizeF(mid / 10.0);
            if (shows(smaller)) {
                best = mid;
                low = mid + 1;
            } else {
                high = mid - 1;
            }
        }
        return best;
    };
    // The largest size at which it fits, down to the smallest that is still
    // read; below it the text keeps that size and what does not fit is left
    // off - but never a figure: a text that would lose an amount, a number
    // or a date there is made as small as it must be to show whole.
    const int smallest = static_cast<int>(std::ceil(std::min(size, kSmallestFontSize) * 10.0 - 1e-9));
    int best = largest(smallest, static_cast<int>(std::ceil(size * 10.0 - 1e-9)) - 1, fits);
    if (best < 0) {
        smaller.setPointSizeF(smallest / 10.0);
        // Drawn smaller, a text at the top of its box begins on the line of
        // its own size (fitText), lower in the box.
        const bool top = !(align & (Qt::AlignVCenter | Qt::AlignBottom));
        const QString lost = TextLines(text, smaller, width, align)
                                 .lost(top ? height - (fontAscent(font) - fontAscent(smaller)) : height);
        const bool figureLost = std::any_of(lost.begin(), lost.end(), [](QChar c) { return c.isDigit(); });
        best = figureLost ? std::max(largest(10, smallest - 1, fits), 10) : smallest;
    }
    smaller.setPointSizeF(best / 10.0);
    return smaller;
}

namespace {

// Rich text laid out at the measure, `width` points wide.
void layOutRichText(QTextDocument &doc, const QString &html, const QFont &font, double width)
{
    doc.documentLayout()->setPaintDevice(&measureDevice());
    doc.setDefaultFont(font);
    doc.setDocumentMargin(0);
    doc.setHtml(html);
    doc.setTextWidth(width * measureScale());
}

} // namespace

double richTextHeight(const QString &html, const QFont &font, double width)
{
    QTextDocument doc;
    layOutRichText(doc, html, font, width);
    return doc.size().height() / measureScale();
}

void drawRichText(QPainter &painter, const QString &html, const QFont &font, const QColor &color, const QRectF &rect,
                  double pixelsPerPoint)
{
    const double m = measureScale();
    const double s = pixelsPerPoint;
    QTextDocument doc;
    layOutRichText(doc, html, font, rect.width());
    painter.save();
    painter.setClipRect(toDevice(rect, s), Qt::IntersectClip);
    painter.translate(rect.left() * s, rect.top() * s);
    painter.scale(s / m, s / m);
    QAbstractTextDocumentLayout::PaintContext ctx;
    ctx.clip = QRectF(0, 0, rect.width() * m, rect.height() * m);
    ctx.palette.setColor(QPalette::Text, color);
    doc.documentLayout()->draw(&painter, ctx);
    painter.restore();
}

} // namespace cd::report
