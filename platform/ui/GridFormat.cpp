#include "platform/ui/GridFormat.h"

#include <QFontMetricsF>
#include <QGuiApplication>
#include <QHash>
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

// The original's 8-point sans serif averages between 5.5 and 6.5 pixels a
// letter at 96 dots per inch (its dialog unit, 6, is that average rounded);
// the narrowest is taken, so that nothing that fitted there is cut here.
constexpr double OriginalLetterWidth = 5.5;

} // namespace

double fontWidthFactor(const QWidget *widget)
{
    const QFont font = widget ? widget->font() : QGuiApplication::font();
    const int dpi = dpiOf(widget);
    // Measured once per font and resolution: the layouts ask for every column.
    static QHash<QString, double> factors;
    const QString key = font.key() + u'@' + QString::number(dpi);
    const auto it = factors.constFind(key);
    if (it != factors.constEnd())
        return *it;
    static const QString letters = QStringLiteral("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ");
    const double letter = (widget ? QFontMetricsF(font, widget) : QFontMetricsF(font)).horizontalAdvance(letters) /
                          double(letters.size());
    const double original = OriginalLetterWidth * dpi / 96.0;
    const double factor = letter > original ? letter / original : 1.0;
    factors.insert(key, factor);
    return factor;
}

int twipsToPixels(int twips, const QWidget *widget)
{
    return static_cast<int>(
        std::lround(static_cast<double>(twips) * dpiOf(widget) / TwipsPerInch * fontWidthFactor(widget)));
}

int pixelsToTwips(int pixels, const QWidget *widget)
{
    return static_cast<int>(
        std::lround(static_cast<double>(pixels) * TwipsPerInch / dpiOf(widget) / fontWidthFactor(widget)));
}

} // namespace cd::ui
