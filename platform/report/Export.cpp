/*
 * Writes a laid-out report to a PDF, spreadsheet or RTF file. exportDocument checks the path,
 * makes the folder and picks the writer. The PDF is painted page by page from the document, while
 * the other two first have exportLines regroup the placed items into lines in reading order: the
 * spreadsheet turns lines into rows and left edges into columns, and RTF turns them into
 * paragraphs with tab stops. The lines point into the document, which must stay alive and
 * unchanged during the export. Failures to write are thrown as ReportError, mostly through
 * cannotWrite.
 */
#include "platform/report/Export.h"

#include "platform/report/FieldFormat.h"
#include "platform/report/PagePainter.h"
#include "platform/report/ReportError.h"
#include "platform/report/Value.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>
#include <QTextBlock>
#include <QTextDocumentFragment>
#include <QTextDocument>
#include <QTextFragment>
#include <algorithm>
#include <cmath>

#include <xlsxwriter.h>

namespace cd::report {

QString exportSuffix(ExportFormat format)
{
    switch (format) {
    case ExportFormat::Pdf: return QStringLiteral("pdf");
    case ExportFormat::Spreadsheet: return QStringLiteral("xlsx");
    case ExportFormat::RichText: return QStringLiteral("rtf");
    }
    return {};
}

// One description and pattern joined by "|", the form that SaveFileRequest's filter takes.
QString exportFilter(ExportFormat format)
{
    switch (format) {
    case ExportFormat::Pdf: return QStringLiteral("PDF document (*.pdf)|*.pdf");
    case ExportFormat::Spreadsheet: return QStringLiteral("Excel workbook (*.xlsx)|*.xlsx");
    case ExportFormat::RichText: return QStringLiteral("Rich Text Format (*.rtf)|*.rtf");
    }
    return {};
}

namespace {

// Being noreturn, it lets callers go straight on after a failed check as if the check had passed.
[[noreturn]] void cannotWrite(const QString &path, const QString &why)
{
    throw ReportError(QStringLiteral("The report cannot be written to %1: %2").arg(path, why));
}

// ---------------------------------------------------------------- reading order

// The lines of the report as the exports write them: items of one block
// standing at about the same height, left to right.
struct ExportLine {
    // Taken from the block of the line's items, since an item itself holds no page number.
    int page = 0;
    // The top of the item that opened the line; it stays put as others join, so a line cannot
    // creep down the page.
    double top = 0;
    // The lowest bottom among the items, from which the RTF writer measures the gap to the next
    // line.
    double bottom = 0;
    // Not owned: these point into the document's pages.
    std::vector<const Item *> items;
};

// Rules and boxes are left out, as they carry no content. Pictures and barcodes pass here, but the
// spreadsheet skips them later.
bool exported(const Item &i)
{
    return i.kind == Item::Text || i.kind == Item::RichText || i.kind == Item::Barcode || i.kind == Item::Picture;
}

// `firstPageHeaderOnly` leaves out the page headers after the first page and
// every page footer (a spreadsheet is one long page).
std::vector<ExportLine> exportLines(const Document &doc, bool firstPageHeaderOnly)
{
    std::vector<const Item *> items;
    for (const Page &p : doc.pages) {
        for (const Item &i : p.items) {
            if (!exported(i))
                continue;
            // An item without a block has no band kind to test, so it is kept.
            if (firstPageHeaderOnly && i.block >= 0) {
                const Block &b = doc.blocks[static_cast<size_t>(i.block)];
                if (b.kind == BandKind::PageFooter || (b.kind == BandKind::PageHeader && b.page > 0))
                    continue;
            }
            items.push_back(&i);
        }
    }
    // An item with no block (-1) counts as standing on page 0.
    const auto pageOf = [&](const Item *i) { return i->block >= 0 ? doc.blocks[static_cast<size_t>(i->block)].page : 0; };
    // Orders by page, then height, then left edge. Being stable, the sort leaves items that tie in
    // document order.
    std::stable_sort(items.begin(), items.end(), [&](const Item *a, const Item *b) {
        if (pageOf(a) != pageOf(b))
            return pageOf(a) < pageOf(b);
        if (std::abs(a->rect.top() - b->rect.top()) > 0.01)
            return a->rect.top() < b->rect.top();
        return a->rect.left() < b->rect.left();
    });
    std::vector<ExportLine> lines;
    for (const Item *i : items) {
        const int page = pageOf(i);
        // A line takes items whose top is at most 2 points below its own: with tops 100, 101.5 and
        // 102.5 the first two share a line and the third opens a new one. Rich text stands alone
        // on its line, because it can hold several paragraphs; the RTF writer relies on that.
        if (lines.empty() || lines.back().page != page || i->rect.top() > lines.back().top + 2.0 ||
            i->kind == Item::RichText || lines.back().items.front()->kind == Item::RichText) {
            lines.push_back({page, i->rect.top(), i->rect.bottom(), {}});
        }
        ExportLine &l = lines.back();
        l.items.push_back(i);
        l.bottom = std::max(l.bottom, i->rect.bottom());
    }
    // Items of one line may differ slightly in height, so the first sort can put a right-hand item
    // at top 100 before a left-hand one at 101. This second sort restores left to right.
    for (ExportLine &l : lines)
        std::stable_sort(l.items.begin(), l.items.end(), [](const Item *a, const Item *b) { return a->rect.left() < b->rect.left(); });
    return lines;
}

QString plainOf(const Item &i)
{
    if (i.kind == Item::RichText)
        return QTextDocumentFragment::fromHtml(i.text).toPlainText();
    return i.text;
}

// ---------------------------------------------------------------- PDF

void writePdf(const Document &doc, const QString &path)
{
    // QSaveFile writes to a temporary file and replaces the target on commit, so a throw before
    // that leaves an existing file as it was.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        cannotWrite(path, file.errorString());
    {
        // The inner scope finishes the painter and the writer before commit() closes the file they
        // write to.
        QPdfWriter writer(&file);
        writer.setResolution(1200);
        writer.setTitle(doc.name);
        writer.setCreator(QStringLiteral("Claims Desk"));
        // ExactMatch keeps a standard paper size that is merely close from taking the place of the
        // report's own.
        writer.setPageSize(QPageSize(doc.pageSize, QPageSize::Point, QString(), QPageSize::ExactMatch));
        // Item positions already count from the page's top left; a writer margin would shift them
        // a second time.
        writer.setPageMargins(QMarginsF(0, 0, 0, 0));
        QPainter painter;
        if (!painter.begin(&writer))
            cannotWrite(path, QStringLiteral("the PDF writer did not start"));
        for (int p = 0; p < doc.pageCount(); ++p) {
            // begin() has already opened the first page, so a break is needed only from the second
            // one on.
            if (p > 0)
                writer.newPage();
            paintPage(painter, doc, p);
        }
        painter.end();
    }
    // Also reports a write that failed earlier, such as on a full disk.
    if (!file.commit())
        cannotWrite(path, file.errorString());
}

// ---------------------------------------------------------------- spreadsheet

class Workbook {
public:
    // If the workbook does not start, the constructor throws and the destructor does not run, so
    // there is nothing to close.
    explicit Workbook(const QString &path) : path_(path), utf8Path_(path.toUtf8())
    {
        book_ = workbook_new(utf8Path_.constData());
        if (!book_)
            cannotWrite(path, QStringLiteral("the workbook could not be started"));
        sheet_ = workbook_add_worksheet(book_, nullptr);
    }
    // Covers an exception thrown before close(). workbook_close both writes the file and frees the
    // book; its result is dropped because a destructor must not throw.
    ~Workbook()
    {
        if (book_)
            workbook_close(book_);
    }

    // Returns one shared format for each mix of mask, bold, italic and horizontal alignment, so
    // that cells alike do not each add a format to the file. The workbook owns the formats, and
    // the pointers end with it.
    lxw_format *format(const QString &numFormat, const QFont &font, Qt::Alignment align)
    {
        // Whatever is set on the format below must be part of this key; otherwise cells that
        // differ in it would share the format made first.
        const QString key = QStringLiteral("%1|%2|%3|%4").arg(numFormat).arg(font.bold()).arg(font.italic()).arg(int(align & Qt::AlignHorizontal_Mask));
        auto it = formats_.find(key);
        if (it != formats_.end())
            return *it;
        lxw_format *f = workbook_add_format(book_);
        if (!numFormat.isEmpty())
            format_set_num_format(f, numFormat.toUtf8().constData());
        if (font.bold())
            format_set_bold(f);
        if (font.italic())
            format_set_italic(f);
        if (align & Qt::AlignRight)
            format_set_align(f, LXW_ALIGN_RIGHT);
        else if (align & Qt::AlignHCenter)
            format_set_align(f, LXW_ALIGN_CENTER);
        formats_.insert(key, f);
        return f;
    }

    // Writes numbers, dates and booleans from the value before formatting, so that the spreadsheet
    // can calculate with them, and leaves their look to the cell format.
    void write(int row, int col, const Item &item)
    {
        const auto r = static_cast<lxw_row_t>(row);
        const auto c = static_cast<lxw_col_t>(col);
        const QVariant &v = item.value;
        // Rich text, whatever its value holds, goes down the text branch.
        switch (item.kind == Item::Text ? valueType(v) : ValueType::Text) {
        case ValueType::Integer:
        case ValueType::Number:
        case ValueType::Money: {
            // Money without a mask gets the default amount mask; a plain number without one keeps
            // the spreadsheet's general format.
            QString mask = item.format;
            if (mask.isEmpty() && valueType(v) == ValueType::Money)
                mask = QString::fromLatin1(DefaultAmountMask);
            // The dereference relies on valueType having found a numeric value.
            check(worksheet_write_number(sheet_, r, c, *toNumber(v), format(mask, item.font, item.align)));
            return;
        }
        case ValueType::Date: {
            const QDateTime d = *toDate(v);
            // Milliseconds become part of the seconds: 30 s and 250 ms give 30.25.
            lxw_datetime dt{d.date().year(), d.date().month(), d.date().day(), d.time().hour(), d.time().minute(),
                            d.time().second() + d.time().msec() / 1000.0};
            const QString mask = item.format.isEmpty() ? QStringLiteral("m/d/yyyy") : item.format;
            check(worksheet_write_datetime(sheet_, r, c, &dt, format(mask, item.font, item.align)));
            return;
        }
        case ValueType::Boolean:
            check(worksheet_write_boolean(sheet_, r, c, v.toBool() ? 1 : 0, format({}, item.font, item.align)));
            return;
        // Takes text and values of no other type, writing what the report shows; an empty text
        // leaves the cell untouched.
        default: {
            const QString text = plainOf(item);
            if (text.isEmpty())
                return;
            check(worksheet_write_string(sheet_, r, c, text.toUtf8().constData(), format({}, item.font, item.align)));
            return;
        }
        }
    }

    // The width is in characters, and the same column is given as both first and last of the
    // range.
    void setWidth(int col, double chars)
    {
        worksheet_set_column(sheet_, static_cast<lxw_col_t>(col), static_cast<lxw_col_t>(col), chars, nullptr);
    }

    void close()
    {
        const lxw_error e = workbook_close(book_);
        // Cleared before the check below can throw, because workbook_close has freed the book even
        // on an error and the destructor must not close it again.
        book_ = nullptr;
        if (e != LXW_NO_ERROR)
            cannotWrite(path_, QString::fromUtf8(lxw_strerror(e)));
    }

private:
    // One failed cell ends the export by throwing, rather than leaving a gap in the sheet.
    void check(lxw_error e) const
    {
        if (e != LXW_NO_ERROR)
            cannotWrite(path_, QString::fromUtf8(lxw_strerror(e)));
    }

    QString path_;
    QByteArray utf8Path_;
    lxw_workbook *book_ = nullptr;
    lxw_worksheet *sheet_ = nullptr;
    // Keyed as format() builds the key.
    QHash<QString, lxw_format *> formats_;
};

void writeSpreadsheet(const Document &doc, const QString &path)
{
    // A file that cannot be created is told now, not when the workbook closes.
    {
        // Opening for writing creates the file or empties an existing one. The scope closes the
        // probe again before the workbook writes to the same path.
        QFile probe(path);
        if (!probe.open(QIODevice::WriteOnly))
            cannotWrite(path, probe.errorString());
    }
    const std::vector<ExportLine> lines = exportLines(doc, true);
    // One column for every left edge that a field stands at.
    QMap<int, int> columns;
    // Left edges are rounded to whole points, so fields at 71.8 and 72.2 share column 72. The
    // zeros are placeholders until the edges are known and can be numbered.
    for (const ExportLine &l : lines)
        for (const Item *i : l.items)
            if (i->kind == Item::Text || i->kind == Item::RichText)
                columns.insert(qRound(i->rect.left()), 0);
    int n = 0;
    // QMap runs through its keys in ascending order, so edges 36, 120 and 300 become columns 0, 1
    // and 2.
    for (auto it = columns.begin(); it != columns.end(); ++it)
        it.value() = n++;
    Workbook book(path);
    const QList<int> lefts = columns.keys();
    for (int c = 0; c < lefts.size(); ++c) {
        // A column reaches to the next left edge, and the last one to the right margin.
        const double right = c + 1 < lefts.size() ? lefts[c + 1] : doc.pageSize.width() - doc.margins.right();
        // Edges 55 points apart give 10 characters; edges 10 points apart would give 1.8 and are
        // raised to 4.
        book.setWidth(c, std::max(4.0, (right - lefts[c]) / 5.5));
    }
    int row = 0;
    for (const ExportLine &l : lines) {
        bool wrote = false;
        for (const Item *i : l.items) {
            if (i->kind != Item::Text && i->kind != Item::RichText)
                continue;
            // Skips a field with neither text nor value, so that it does not claim a row by
            // itself.
            if (plainOf(*i).isEmpty() && valueType(i->value) == ValueType::Null)
                continue;
            book.write(row, columns.value(qRound(i->rect.left())), *i);
            wrote = true;
        }
        // A line of nothing but pictures, barcodes or empty fields leaves no blank row.
        if (wrote)
            ++row;
    }
    // Closed by hand because this call reports a failed save, which the destructor would swallow.
    book.close();
}

// ---------------------------------------------------------------- rich text

int twips(double points)
{
    // RTF measures in twips, 20 to the point: 36 points give 720.
    return static_cast<int>(std::lround(points * 20.0));
}

// Makes text fit for RTF in plain ASCII, which is why write() can turn the whole document into
// Latin-1 without losing characters.
QString rtfEscape(const QString &text)
{
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        const ushort u = c.unicode();
        // These three are RTF's own syntax; unescaped, they would open a group, close one or start
        // a control word.
        if (c == u'\\' || c == u'{' || c == u'}') {
            out += u'\\';
            out += c;
        } else if (c == u'\n' || c == QChar::LineSeparator) {
            out += QStringLiteral("\\line ");
        } else if (c == u'\t') {
            out += QStringLiteral("\\tab ");
        } else if (u < 32) {
            // Must come after the newline and tab tests, which are control characters too.
            continue;
        } else if (u < 128) {
            out += c;
        } else {
            out += QStringLiteral("\\u%1?").arg(static_cast<short>(u));
        }
    }
    return out;
}

// Builds the body before the header, because the font and color tables are filled as runs are
// written and the header has to list them complete.
class RtfWriter {
public:
    explicit RtfWriter(const Document &doc) : doc_(doc) {}

    QByteArray write()
    {
        QString body;
        const std::vector<ExportLine> lines = exportLines(doc_, false);
        const double left = doc_.margins.left();
        const double right = doc_.pageSize.width() - doc_.margins.right();
        int page = 0;
        double previousBottom = doc_.margins.top();
        bool first = true;
        for (const ExportLine &l : lines) {
            if (l.page != page) {
                body += QStringLiteral("\\page\n");
                page = l.page;
                previousBottom = doc_.margins.top();
            }
            // The gap above a line becomes paragraph spacing: a previous bottom of 100 and a top
            // of 112 give 240 twips. Overlapping lines get 0.
            const int before = std::max(0, twips(l.top - previousBottom));
            // Does not move up: after a tall item ending at 150, a short line ending at 122 leaves
            // it at 150, so the next gap is not counted too large.
            previousBottom = std::max(previousBottom, l.bottom);
            if (l.items.size() == 1 && l.items.front()->kind == Item::RichText) {
                richText(body, *l.items.front(), left, right, before);
                first = false;
                continue;
            }
            body += QStringLiteral("\\pard\\plain\\sb%1").arg(before);
            // Collected apart from the body, since the tab stops must be declared ahead of the
            // text that uses them.
            QString text;
            int lastStop = -1;
            for (const Item *i : l.items) {
                const Qt::Alignment h = i->align & Qt::AlignHorizontal_Mask;
                // A tab stop stands where the text is anchored: the left edge, the right edge for
                // right-aligned text or the middle for centered text.
                double stop = i->rect.left();
                QString kind;
                if (i->kind == Item::Text && (h & Qt::AlignRight)) {
                    stop = i->rect.right();
                    kind = QStringLiteral("\\tqr");
                } else if (i->kind == Item::Text && (h & Qt::AlignHCenter)) {
                    stop = i->rect.center().x();
                    kind = QStringLiteral("\\tqc");
                }
                const int at = twips(stop - left);
                // Stops must move rightwards to be reached. With a left margin of 36,
                // right-aligned text ending at 180 gets a stop at 2880. An item at the margin
                // needs none, and one whose stop is not past the last is joined with a space.
                if (at > lastStop && at > 0) {
                    body += kind + QStringLiteral("\\tx%1").arg(at);
                    text += QStringLiteral("\\tab ");
                    lastStop = at;
                } else if (!text.isEmpty()) {
                    text += u' ';
                }
                text += run(*i);
            }
            body += u' ' + text + QStringLiteral("\\par\n");
            first = false;
        }
        Q_UNUSED(first);
        QString head = QStringLiteral("{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1\n{\\fonttbl");
        for (int f = 0; f < fonts_.size(); ++f)
            head += QStringLiteral("{\\f%1\\fnil %2;}").arg(f).arg(rtfEscape(fonts_[f]));
        // \deff0 names font 0 as the default, so the table needs that entry even when no run has
        // used a font.
        if (fonts_.isEmpty())
            head += QStringLiteral("{\\f0\\fnil DejaVu Sans;}");
        // The lone semicolon is entry 0, the reader's automatic color, which is why colorIndex
        // counts from 1.
        head += QStringLiteral("}\n{\\colortbl;");
        for (const QColor &c : colors_)
            head += QStringLiteral("\\red%1\\green%2\\blue%3;").arg(c.red()).arg(c.green()).arg(c.blue());
        head += QStringLiteral("}\n{\\info{\\title %1}}\n").arg(rtfEscape(doc_.name));
        head += QStringLiteral("\\paperw%1\\paperh%2\\margl%3\\margr%4\\margt%5\\margb%6\n")
                    .arg(twips(doc_.pageSize.width()))
                    .arg(twips(doc_.pageSize.height()))
                    .arg(twips(doc_.margins.left()))
                    .arg(twips(doc_.margins.right()))
                    .arg(twips(doc_.margins.top()))
                    .arg(twips(doc_.margins.bottom()));
        return (head + body + u'}').toLatin1();
    }

private:
    // Numbers fonts in order of first use. Entries must not be moved or removed, as the body
    // already refers to them by number.
    int fontIndex(const QString &family)
    {
        int i = static_cast<int>(fonts_.indexOf(family));
        if (i < 0) {
            fonts_ << family;
            i = static_cast<int>(fonts_.size()) - 1;
        }
        return i;
    }

    // Black and invalid colors map to the automatic entry 0; others get their place in the list
    // plus one.
    int colorIndex(const QColor &c)
    {
        if (!c.isValid() || c == QColor(Qt::black))
            return 0;
        int i = static_cast<int>(colors_.indexOf(c));
        if (i < 0) {
            colors_ << c;
            i = static_cast<int>(colors_.size()) - 1;
        }
        return i + 1;
    }

    QString fontCodes(const QFont &f, const QColor &color)
    {
        // RTF gives font sizes in half points: 9.5 points become \fs19.
        QString s = QStringLiteral("\\f%1\\fs%2").arg(fontIndex(f.family())).arg(std::lround(f.pointSizeF() * 2));
        if (f.bold())
            s += QStringLiteral("\\b");
        if (f.italic())
            s += QStringLiteral("\\i");
        if (f.underline())
            s += QStringLiteral("\\ul");
        if (const int c = colorIndex(color))
            s += QStringLiteral("\\cf%1").arg(c);
        return s;
    }

    // Embeds the image as PNG in hex. The picture's size goes in as pixels and the size on paper
    // as twips, so an image 400 pixels wide shown at 72 points gets \picw400 and \picwgoal1440.
    QString picture(const QImage &image, double width, double height)
    {
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");
        return QStringLiteral("{\\pict\\pngblip\\picw%1\\pich%2\\picwgoal%3\\pichgoal%4 %5}")
            .arg(image.width())
            .arg(image.height())
            .arg(twips(width))
            .arg(twips(height))
            .arg(QString::fromLatin1(png.toHex()));
    }

    QString run(const Item &i)
    {
        switch (i.kind) {
        case Item::Text:
            // The braces end the font and color with the run, and the space closes the last
            // control word without being printed.
            return u'{' + fontCodes(i.font, i.color) + u' ' + rtfEscape(i.text) + u'}';
        case Item::Picture:
            return i.picture ? picture(*i.picture, i.rect.width(), i.rect.height()) : QString();
        // Draws the bars 4 pixels to a module and 40 high, so 90 modules make a 360 by 40 image;
        // the item's rectangle then sets the printed size.
        case Item::Barcode: {
            const int scale = 4;
            QImage bars(static_cast<int>(i.modules.size()) * scale, 40, QImage::Format_RGB32);
            bars.fill(Qt::white);
            for (size_t m = 0; m < i.modules.size(); ++m)
                if (i.modules[m])
                    for (int x = 0; x < scale; ++x)
                        for (int y = 0; y < bars.height(); ++y)
                            bars.setPixel(static_cast<int>(m) * scale + x, y, qRgb(0, 0, 0));
            return picture(bars, i.rect.width(), i.rect.height());
        }
        default:
            return rtfEscape(plainOf(i));
        }
    }

    // Lets QTextDocument parse the HTML, then writes one RTF paragraph for each of its blocks and
    // one group for each fragment of like formatting.
    void richText(QString &body, const Item &item, double left, double right, int before)
    {
        QTextDocument doc;
        doc.setDefaultFont(item.font);
        doc.setHtml(item.text);
        // Indents count from the page margins, not the page edge: an item at 72 with a margin of
        // 36 gives 720. A negative one is raised to 0.
        const int li = std::max(0, twips(item.rect.left() - left));
        const int ri = std::max(0, twips(right - item.rect.right()));
        bool firstBlock = true;
        for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
            QString align = QStringLiteral("\\ql");
            const Qt::Alignment a = b.blockFormat().alignment();
            if (a & Qt::AlignRight)
                align = QStringLiteral("\\qr");
            else if (a & Qt::AlignHCenter)
                align = QStringLiteral("\\qc");
            else if (a & Qt::AlignJustify)
                align = QStringLiteral("\\qj");
            // The first paragraph takes the gap that write() measured; later ones use their own
            // top margin, where 16 becomes 12 points or 240 twips.
            const int sb = firstBlock ? before : twips(std::max(0.0, b.blockFormat().topMargin() * 0.75));
            const int sa = twips(std::max(0.0, b.blockFormat().bottomMargin() * 0.75));
            body += QStringLiteral("\\pard\\plain%1\\li%2\\ri%3\\sb%4\\sa%5 ").arg(align).arg(li).arg(ri).arg(sb).arg(sa);
            for (auto it = b.begin(); !it.atEnd(); ++it) {
                const QTextFragment frag = it.fragment();
                if (!frag.isValid())
                    continue;
                const QTextCharFormat cf = frag.charFormat();
                // What the fragment sets over the element's own font.
                const QFont f = cf.font().resolve(item.font);
                // No brush means the HTML set no color, so the item's own applies.
                const QColor color = cf.foreground().style() == Qt::NoBrush ? item.color : cf.foreground().color();
                body += u'{' + fontCodes(f, color) + u' ' + rtfEscape(frag.text()) + u'}';
            }
            body += QStringLiteral("\\par\n");
            firstBlock = false;
        }
    }

    const Document &doc_;
    QStringList fonts_;
    QList<QColor> colors_;
};

void writeRtf(const Document &doc, const QString &path)
{
    // As with the PDF, the target is replaced only when commit() succeeds.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        cannotWrite(path, file.errorString());
    // The result needs no check here: QSaveFile remembers a failed write, and commit() then
    // returns false.
    file.write(RtfWriter(doc).write());
    if (!file.commit())
        cannotWrite(path, file.errorString());
}

} // namespace

void exportDocument(const Document &doc, ExportFormat format, const QString &path)
{
    // Refused before the folder step, which would otherwise work on a path that names no file.
    if (path.isEmpty())
        throw ReportError(QStringLiteral("No file name was given for the export."));
    // The folder it goes into is made when it is not there yet (a user
    // without a documents folder, an export folder not made yet).
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        cannotWrite(path, QStringLiteral("its folder cannot be made"));
    switch (format) {
    case ExportFormat::Pdf: writePdf(doc, path); return;
    case ExportFormat::Spreadsheet: writeSpreadsheet(doc, path); return;
    case ExportFormat::RichText: writeRtf(doc, path); return;
    }
}


} // namespace cd::report
