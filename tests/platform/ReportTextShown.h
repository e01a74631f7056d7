#pragma once
// Whether a laid-out text shows whole: every word on a line that lies whole
// inside its box, no line wider than the box, and - drawn on a device - the
// same picture in its box as in a box with room all round it, so that
// nothing of it is cut off at that resolution (the screen at 96 dpi, the
// printer and the PDF writer at 1200).
#include "platform/report/Document.h"
#include "platform/report/Measure.h"
#include "platform/report/PagePainter.h"

#include <QImage>
#include <QStringList>
#include <cstdlib>
#include <cstring>
#include <QString>

namespace cd::report {

// What the text of `item` loses in its box, or "" when it shows whole.
inline QString textCut(const Item &item)
{
    const QRectF area = textArea(item);
    const TextLines lines(item.text, item.font, area.width(), item.align, item.wrap);
    const int shown = lines.shown(area.height());
    if (shown < lines.count())
        return QStringLiteral("shows only \"%1\" at %2 pt").arg(lines.text(shown)).arg(item.font.pointSizeF());
    if (lines.widest() > area.width())
        return QStringLiteral("is %1 pt wide in %2 pt").arg(lines.widest(), 0, 'f', 2).arg(area.width(), 0, 'f', 2);
    return {};
}

// The item alone on a page that holds `page`, drawn at `dpi`.
inline QImage drawnAlone(const Item &item, const QRectF &page, double dpi)
{
    Document doc;
    doc.pageSize = page.size();
    doc.pages.emplace_back();
    Item moved = item;
    moved.rect.translate(-page.topLeft());
    doc.pages.front().items.push_back(moved);
    return pageImage(doc, 0, dpi);
}

// What of the text of `item` is cut off when it is drawn at `dpi`, or "".
inline QString textCutAt(const Item &item, double dpi)
{
    // The room grows away from the side the text is aligned to, so that its
    // lines stay where they are; a text of several lines keeps its width,
    // which decides where they break.
    constexpr double room = 20;
    QRectF roomy = item.rect;
    if (item.align & Qt::AlignBottom)
        roomy.setTop(roomy.top() - room);
    else if (item.align & Qt::AlignVCenter)
        roomy.adjust(0, -room, 0, room);
    else
        roomy.setBottom(roomy.bottom() + room);
    const QRectF area = textArea(item);
    if (TextLines(item.text, item.font, area.width(), item.align, item.wrap).count() == 1) {
        if (item.align & Qt::AlignRight)
            roomy.setLeft(roomy.left() - room);
        else if (item.align & Qt::AlignHCenter)
            roomy.adjust(-room, 0, room, 0);
        else
            roomy.setRight(roomy.right() + room);
    }
    Item wide = item;
    wide.rect = roomy;
    const QRectF page = roomy.adjusted(-4, -4, 4, 4);
    const QImage inBox = drawnAlone(item, page, dpi);
    const QImage withRoom = drawnAlone(wide, page, dpi);
    int differ = 0;
    const auto bytes = static_cast<size_t>(inBox.bytesPerLine());
    for (int y = 0; y < inBox.height(); ++y) {
        const auto *a = reinterpret_cast<const QRgb *>(inBox.constScanLine(y));
        const auto *b = reinterpret_cast<const QRgb *>(withRoom.constScanLine(y));
        if (std::memcmp(a, b, bytes) == 0)
            continue;
        for (int x = 0; x < inBox.width(); ++x)
            if (std::abs(qGray(a[x]) - qGray(b[x])) > 64)
                ++differ;
    }
    if (differ == 0)
        return {};
    return QStringLiteral("loses %1 pixels of its text at %2 dpi").arg(differ).arg(dpi);
}

// Everything `item` loses, at the engine's measure and on the screen and
// paper; "" when it shows whole.
inline QString textLost(const Item &item, std::initializer_list<double> dpis = {96, 1200})
{
    QStringList lost;
    if (const QString cut = textCut(item); !cut.isEmpty())
        lost << cut;
    for (double dpi : dpis)
        if (const QString cut = textCutAt(item, dpi); !cut.isEmpty())
            lost << cut;
    return lost.join(QStringLiteral("; "));
}

} // namespace cd::report
