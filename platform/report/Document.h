#pragma once
// A report laid out into pages: what the viewer shows, the printer prints
// and the exports write. Positions are in points from the page's top left.
#include "platform/report/Template.h"

#include <QColor>
#include <QFont>
#include <QImage>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QVariant>
#include <memory>
#include <vector>

namespace cd::report {

struct Item {
    enum Kind { Text, Line, Box, Picture, Barcode, RichText };

    // Moves without throwing (QFont's copy stands in for a move), so that
    // growing a page's list moves its items rather than copying them.
    Item() = default;
    Item(const Item &) = default;
    Item(Item &&) noexcept = default;
    Item &operator=(const Item &) = default;
    Item &operator=(Item &&) noexcept = default;

    Kind kind = Text;
    QRectF rect;                 // a line runs from the top left to the bottom right
    QString text;                // Text: as shown; RichText: the HTML
    QVariant value;              // Text of a field: the value before formatting
    QString format;              // the field's mask, for a spreadsheet cell
    QFont font;
    Qt::Alignment align = Qt::AlignLeft | Qt::AlignTop;
    bool wrap = false;           // Text: the text wraps in its rectangle
    double textTop = 0;          // Text: where it begins below the top of its rectangle (drawn
                                 // smaller than its own size, it keeps to the line of its row)
    QColor color = Qt::black;
    QColor fill;
    double lineWidth = 0.5;
    std::shared_ptr<const QImage> picture;
    std::vector<bool> modules;   // Barcode: dark and light modules, left to right
    int block = -1;              // the band instance it belongs to (Document::blocks)
};

// One placed band instance.
struct Block {
    BandKind kind = BandKind::Detail;
    int page = 0;                // from 0
    double top = 0;
    double height = 0;
};

// A group header as the group tree lists it.
struct GroupEntry {
    QString text;
    int level = 0;
    int page = 0;
    double top = 0;
};

struct Page {
    std::vector<Item> items;
};

struct Document {
    QString name;
    QSizeF pageSize{612, 792};
    QMarginsF margins;
    std::vector<Page> pages;
    std::vector<Block> blocks;
    std::vector<GroupEntry> groups;

    int pageCount() const { return static_cast<int>(pages.size()); }
    // Every text of the document in reading order (tests, search).
    QString plainText() const;
};

} // namespace cd::report
