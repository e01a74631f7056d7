#pragma once
// A laid-out report read back band by band: each placed band of a kind as
// the texts of its items from left to right, joined by " | ", to compare
// rows and totals with what a test expects.
#include "platform/report/Document.h"

#include <QStringList>
#include <algorithm>
#include <vector>

namespace cd::test {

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
        std::stable_sort(texts.begin(), texts.end(),
                         [](const report::Item *x, const report::Item *y) { return x->rect.left() < y->rect.left(); });
        QStringList row;
        for (const report::Item *i : texts)
            row << i->text;
        out << row.join(QStringLiteral(" | "));
    }
    return out;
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
