#pragma once
// Text measured and drawn the same way on every device: text is laid out
// once, at one fine resolution, with fonts at their point sizes, and every
// device - the screen at any zoom, the printer, the PDF writer - draws those
// very lines scaled to its own resolution. A font laid out at the device's
// resolution would take its glyphs' widths rounded to the device's pixels
// (an 8 pt heading is 3% wider on a screen at 96 dpi than on paper), so that
// a text which fits its box on paper would wrap or lose a letter on screen.
#include <QColor>
#include <QFont>
#include <QRectF>
#include <QString>

#include <memory>

class QPaintDevice;
class QPainter;
class QTextLayout;

namespace cd::report {

// The height in points that `text` takes when wrapped at `width` points.
double textHeight(const QString &text, const QFont &font, double width, Qt::Alignment align);
// The same for rich text (HTML).
double richTextHeight(const QString &html, const QFont &font, double width);

// The height in points of `font` above its baseline.
double fontAscent(const QFont &font);
// The width in points of `text` on one line.
double textWidth(const QString &text, const QFont &font);
// The font, made smaller when it must be, at which `text` fits on one line
// of `width` points (an amount: it never wraps).
QFont fittedFont(const QString &text, const QFont &font, double width);
// The text as a box `height` points high shows it at `font`'s size: a value
// with more lines than the box has room for is shown on the lines it has,
// its breaks read as spaces (as nothing before a comma).
QString textInBox(const QString &text, const QFont &font, double height);
// The font, made smaller when it must be, at which `text` shows whole in a
// box of `width` x `height` points: wrapped at its words, on no more lines
// than the box has room for at the text's own size, each within the width
// (see TextLines::shown). Made no smaller than kSmallestFontSize: at that
// size, what still does not fit is left off - unless that would be a figure
// (a digit: an amount, a number, a date): then the text is made as small as
// it must be to show whole.
QFont fittedFont(const QString &text, const QFont &font, double width, double height, Qt::Alignment align);
// A text is made no smaller than this to fit its box, nor than its own size
// when that is smaller: below it, it would no longer be read on paper.
inline constexpr double kSmallestFontSize = 5.0;

// Text keeps this far inside the left and right edges of its box, so that
// the texts of two boxes side by side (a right-aligned "No." beside
// "Adm. No.") never run together; what passes the rest of the box is cut off.
inline constexpr double kTextPadding = 1.5;
// The room a number keeps inside its box: the padding of both sides.
inline constexpr double kNumberGap = 2 * kTextPadding;
// Where the text of a box of `rect` is drawn: the box less the padding.
QRectF textArea(const QRectF &rect);
// A line of text counts as inside its box while it passes the box's foot by
// no more than this: the foot of a line is the room under its descenders.
inline constexpr double kLineOverhang = 0.5;

// Text laid out in lines at the engine's one measure: wrapped at its words
// (a word longer than a line stays whole on its line), a line break at
// every new line but those it ends in. Positions are in points from the top
// left of the area the text is drawn in.
class TextLines {
public:
    TextLines(const QString &text, const QFont &font, double width, Qt::Alignment align, bool wrap = true);
    ~TextLines();
    TextLines(const TextLines &) = delete;
    TextLines &operator=(const TextLines &) = delete;

    int count() const;
    // The height of all lines.
    double height() const;
    // The widest line, wider than the width when a word is longer than it.
    double widest() const;
    // How many lines a box `height` points high shows: the lines that lie
    // whole inside it (kLineOverhang), and the first line always.
    int shown(double height) const;
    // The text of the first `lines` lines.
    QString text(int lines) const;
    // The text that a box `height` points high, as wide as the lines were
    // laid out, does not show whole: the lines it leaves off and those wider
    // than it.
    QString lost(double height) const;
    // Draws the lines that `area` (in points) shows, aligned in it as the
    // text was laid out and clipped to it, at `pixelsPerPoint` of the
    // painter's device.
    void draw(QPainter &painter, const QRectF &area, double pixelsPerPoint) const;

private:
    std::unique_ptr<QTextLayout> layout_;
    Qt::Alignment align_;
    double width_ = 0;
    double height_ = 0;
};

// Draws rich text laid out at the engine's measure in `rect` (points),
// clipped to it, at `pixelsPerPoint` of the painter's device.
void drawRichText(QPainter &painter, const QString &html, const QFont &font, const QColor &color, const QRectF &rect,
                  double pixelsPerPoint);

// Device pixels per point on a device.
double pixelsPerPoint(const QPaintDevice &device);
// A rectangle in points in the pixels of a device.
QRectF toDevice(const QRectF &points, double pixelsPerPoint);

} // namespace cd::report
