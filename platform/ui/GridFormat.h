#pragma once
// The grids' header strings and units.
//
// A header string gives every column its caption and alignment, "|" between
// columns: "<Adm. # |<Patient Name |^Member # |>Claims". A caption led by "<"
// is left-aligned, ">" right-aligned, "^" centred; one without a mark takes
// the general alignment (numbers right, text left). An empty segment is a
// column without caption, so "|<Member #" leaves the fixed first column
// blank and "<Code |>Amount |" ends with a blank caption. The caption keeps
// its blanks: the original padded captions with blanks to widen columns.
//
// Widths are in twips (1440 to the inch) as the original's layouts give them.
#include <QString>
#include <vector>

class QWidget;

namespace cd::ui {

enum class Alignment { General, Left, Right, Center };

struct ColumnFormat {
    Alignment alignment = Alignment::General;
    QString caption;
    friend bool operator==(const ColumnFormat &, const ColumnFormat &) = default;
};

std::vector<ColumnFormat> parseFormatString(const QString &formatString);

inline constexpr int TwipsPerInch = 1440;

// The original's layouts give widths in twips for its 8-point sans serif
// font; a wider font gets wider columns and windows in proportion, so that a
// caption that fits there fits here. At the widget's logical resolution and
// font (without a widget, 96 dots per inch and the program's font): 15
// twips a pixel, times the font's width over the original's when it is
// wider.
int twipsToPixels(int twips, const QWidget *widget = nullptr);
int pixelsToTwips(int pixels, const QWidget *widget = nullptr);
// The factor the font adds: 1 for a font no wider than the original's.
double fontWidthFactor(const QWidget *widget = nullptr);

} // namespace cd::ui
