#pragma once
// A laid-out report read back band by band (or a line of it): each placed
// band of a kind as the texts of its items from left to right, joined by
// " | ", to compare rows and totals with what a test expects.
#include "platform/report/Document.h"

#include <QStringList>
#include <algorithm>
#include <cmath>
#include <vector>

namespace cd::test {

// Texts of items, left to right, joined by " | ".
inline QString leftToRight(std::vector<const report::Item *> items)
{
    std::stable_sort(items.begin(), items.end(),
                     [](const report::Item *x, const report::Item *y) { return x->rect.left() < y->rect.left(); });
    QStringList texts;
    for (const report::Item *i : items)
        texts << i->text;
    return texts.join(QStringLiteral(" | "));
}

inline QStringList bandTexts(const report::Document &doc, report::BandKind kind)
{
    QStringList out;
    for (int b = 0; b < static_cast<int>(doc.blocks.size()); ++b) {
        const report::Block &block = doc.blocks[size_t(b)];
        if (block.kind != kind)
            continue;
        std::vector<const report::Item *> texts;
        for (const report::Item &i : doc.pages[size_t(block.page)].items)
            if (i.block == b && i.kind == report::Item::Text && !i.text.isEmpty())
                texts.push_back(&i);
        out << leftToRight(std::move(texts));
    }
    return out;
}

// The texts of the line of a report whose item reads `first` (the items
// at its height on its page), left to right, joined by " | "; "" when no
// item reads it.
inline QString lineTexts(const report::Document &doc, const QString &first)
{
    for (const report::Page &page : doc.pages)
        for (const report::Item &item : page.items) {
            if (item.kind != report::Item::Text || item.text != first)
                continue;
            std::vector<const report::Item *> line;
            for (const report::Item &other : page.items)
                if (other.kind == report::Item::Text && !other.text.isEmpty() &&
                    std::abs(other.rect.top() - item.rect.top()) < 0.5)
                    line.push_back(&other);
            return leftToRight(std::move(line));
        }
    return {};
}

// Every text item of the report, as shown.
inline QStringList itemTexts(const report::Document &doc)
{
    QStringList out;
    for (const report::Page &p : doc.pages)
        for (const report::Item &i : p.items)
            if (i.kind == report::Item::Text)
                out << i.text;
    return out;
}

} // namespace cd::test
