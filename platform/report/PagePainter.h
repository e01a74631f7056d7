#pragma once
// Draws a laid-out page on any paint device - the viewer's page image, a
// printer, the PDF writer - at the device's own resolution.
#include "platform/report/Document.h"

class QPainter;
class QImage;

namespace cd::report {

// Where a text item's text is drawn: its box less the padding at its sides
// and the room above a text drawn smaller than its own size.
QRectF textArea(const Item &item);

// Paints page `index` of `doc` with its top left corner at the painter's
// origin. The painter's device decides the scale (Measure.h).
void paintPage(QPainter &painter, const Document &doc, int index);

// The page as an image at `dpi` dots per inch, white behind it.
QImage pageImage(const Document &doc, int index, double dpi);

} // namespace cd::report
