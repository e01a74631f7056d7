#include "platform/ui/GridFormat.h"

#include <QWidget>
#include <cmath>

namespace cd::ui {

std::vector<ColumnFormat> parseFormatString(const QString &formatString)
{
    std::vector<ColumnFormat> columns;
    if (formatString.isEmpty())
        return columns;
    for (const QString &segment : formatString.split(u'|')) {
        ColumnFormat column;
        QString caption = segment;
        if (!caption.isEmpty()) {
            switch (caption.front().unicode()) {
            case '<': column.alignment = Alignment::Left; caption.remove(0, 1); break;
            case '>': column.alignment = Alignment::Right; caption.remove(0, 1); break;
            case '^': column.alignment = Alignment::Center; caption.remove(0, 1); break;
            default: break;
            }
        }
        column.caption = caption;
        columns.push_back(column);
    }
    return columns;
}

namespace {
int dpiOf(const QWidget *widget)
{
    const int dpi = widget ? widget->logicalDpiX() : 96;
    return dpi > 0 ? dpi : 96;
}
} // namespace

int twipsToPixels(int twips, const QWidget *widget)
{
    return static_cast<int>(std::lround(static_cast<double>(twips) * dpiOf(widget) / TwipsPerInch));
}

int pixelsToTwips(int pixels, const QWidget *widget)
{
    return static_cast<int>(std::lround(static_cast<double>(pixels) * TwipsPerInch / dpiOf(widget)));
}

} // namespace cd::ui
