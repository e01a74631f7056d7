#pragma once
// Text measured and drawn the same way on every device: positions are kept
// in points and turned into device pixels at the device's resolution, with
// fonts at their point sizes, so that the screen, the printer and the PDF
// writer lay text out alike.
#include <QFont>
#include <QRectF>
#include <QString>

class QPaintDevice;

namespace cd::report {

// The height in points that `text` takes when wrapped at `width` points.
double textHeight(const QString &text, const QFont &font, double width, Qt::Alignment align);
// The same for rich text (HTML).
double richTextHeight(const QString &html, const QFont &font, double width);

// The width in points of `text` on one line.
double textWidth(const QString &text, const QFont &font);
// The font, made smaller when it must be, at which `text` fits on one line
// of `width` points.
QFont fittedFont(const QString &text, const QFont &font, double width);
// Text keeps this far inside the left and right edges of its box, so that
// the texts of two boxes side by side (a right-aligned "No." beside
// "Adm. No.") never run together; what passes the rest of the box is cut off.
inline constexpr double kTextPadding = 1.5;
// The room a number keeps inside its box: the padding of both sides.
inline constexpr double kNumberGap = 2 * kTextPadding;
// Where the text of a box of `rect` is drawn: the box less the padding.
QRectF textArea(const QRectF &rect);

// Device pixels per point on a device.
double pixelsPerPoint(const QPaintDevice &device);

} // namespace cd::report
