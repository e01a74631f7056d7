#pragma once
// Text measured and drawn the same way on every device: positions are kept
// in points and turned into device pixels at the device's resolution, with
// fonts at their point sizes, so that the screen, the printer and the PDF
// writer lay text out alike.
#include <QFont>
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
// The room a number keeps from the edge of its box beside the next column.
inline constexpr double kNumberGap = 3.0;

// Device pixels per point on a device.
double pixelsPerPoint(const QPaintDevice &device);

} // namespace cd::report
