/*
 * Turns the text of a report template into a TemplateDef. A Reader first joins """ blocks and
 * nests lines into a tree of statements, and a Builder then walks that tree twice: once to
 * register names, once to compile the code that refers to them, with the formulas compiled in
 * between. A subreport gets a Builder of its own on its own definition. The first fault ends the
 * parse with a ReportError that carries a template line, so line numbers travel with the text
 * through each stage. Templates loaded from files are kept in a map under a mutex, and callers
 * receive clones of what it holds.
 */
#include "platform/report/TemplateParser.h"

#include "platform/db/Procedures.h"
#include "platform/report/ReportError.h"

#include <QRegularExpression>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QSet>
#include <QStringDecoder>
#include <algorithm>
#include <functional>
#include <map>

namespace cd::report {

namespace {

// ------------------------------------------------------------ lines and items

struct Item {
    QString key;       // empty for a positional item
    QString raw;       // the value as written (quotes included)
    QString value;     // the value: unquoted, or the block's text
    // Statements that insist on a quoted name, such as parameter and subreport, test this flag,
    // because value alone no longer shows whether quotes were there.
    bool quoted = false;
    bool block = false;
    // For a block item this is the line where the block's text starts, not the line of the
    // statement, so that errors inside the text can be counted from it.
    int line = 0;
};

struct Line {
    QString text;      // the line without its block
    QString block;     // the text of a """ block that ends the line
    // Needed beside the text itself, because an opened block may be empty and would then look like
    // no block.
    bool hasBlock = false;
    int number = 0;
    int blockLine = 0; // the line where the block's text starts
};

// One statement with the statements nested in it. The children are filled only for a statement
// that opened a block, up to its 'end'.
struct Stmt {
    Line line;
    // Kept as typed and compared case-sensitively, so "Band" is an unknown statement although many
    // attribute values ignore case.
    QString keyword;
    std::vector<Stmt> children;
};

// The keywords that need a matching 'end'. Reader::readAll() asks this only where a block may
// open; inside a band or data source the answer is not used.
bool opensBlock(const QString &keyword)
{
    return keyword == QLatin1String("data") || keyword == QLatin1String("band") || keyword == QLatin1String("subreport");
}

// Strips the indent shared by the non-blank lines and keeps the rest: lines indented by 4 and 6
// come out indented by 0 and 2. There is one output line for each input line, blank ones included,
// and Builder::lineAt() depends on that to turn an offset into a line number.
QString dedent(const QStringList &lines)
{
    // Minus one means that no non-blank line has been seen yet; a real indent of 0 must stay
    // distinct from it, or the first line could not set the minimum.
    int common = -1;
    for (const QString &l : lines) {
        // A blank line does not count towards the shared indent, since an empty line inside an
        // indented block would force it to 0.
        if (l.trimmed().isEmpty())
            continue;
        int n = 0;
        // A tab counts as one character, the same as a space, so a block that mixes the two is cut
        // by characters and not by visible columns.
        while (n < l.size() && (l[n] == u' ' || l[n] == u'\t'))
            ++n;
        common = common < 0 ? n : std::min(common, n);
    }
    QStringList out;
    for (const QString &l : lines)
        out << (l.trimmed().isEmpty() ? QString() : l.mid(std::max(common, 0)));
    return out.join(u'\n');
}

// Reads the text once from start to end. next() delivers logical lines, with comments and blank
// lines dropped and blocks joined, and readAll() nests them.
class Reader {
public:
    Reader(const QString &text, const QString &file) : file_(file)
    {
        // The index in lines_ plus one is the line number in messages, so nothing may be inserted
        // in or removed from this list. Only a carriage return at the end is cut, for files with
        // CRLF line ends.
        lines_ = text.split(u'\n');
        for (QString &l : lines_)
            if (l.endsWith(u'\r'))
                l.chop(1);
    }

    // Nests the lines with an explicit stack instead of recursion. openedAt and kinds hold one
    // entry for each open block, while stack has one more, for the top level; the three are pushed
    // and popped together.
    std::vector<Stmt> readAll()
    {
        std::vector<Stmt> top;
        // The pointers lead into vectors that are still being filled. They stay valid because only
        // the innermost list grows: a parent list gets its next statement after the child's
        // pointer is popped. Appending to an outer list while a block is open could move its
        // statements and leave the pointer dangling.
        std::vector<std::vector<Stmt> *> stack{&top};
        std::vector<int> openedAt;
        QStringList kinds;
        while (auto line = next()) {
            const QString trimmed = line->text.trimmed();
            // The first word, ended by a space or a tab, whichever comes first.
            const QString keyword = trimmed.section(u' ', 0, 0, QString::SectionSkipEmpty).section(u'\t', 0, 0);
            if (keyword == QLatin1String("end")) {
                // Even a comment after 'end' is refused, as the whole trimmed line has to equal
                // the word.
                if (trimmed != QLatin1String("end"))
                    throw ReportError(file_, line->number, QStringLiteral("'end' stands alone on its line"));
                // The last remaining entry is the top level, which no 'end' may close; popping it
                // would leave nowhere to put the next statement.
                if (stack.size() == 1)
                    throw ReportError(file_, line->number, QStringLiteral("'end' without a block to close"));
                stack.pop_back();
                openedAt.pop_back();
                kinds.pop_back();
                continue;
            }
            Stmt s;
            s.line = *line;
            s.keyword = keyword;
            // The statement is stored before its block opens, because the stack needs the address
            // of the stored copy's children and not that of the local one.
            stack.back()->push_back(std::move(s));
            // Inside a band or a data source every line is one statement;
            // "subreport" there is an element, not a block.
            const bool inLeafBlock = !kinds.empty() && kinds.back() != QLatin1String("subreport");
            // A subreport block can open band and data blocks inside it, so the nesting is real
            // there. A "band" line inside a band stays a plain statement, which Builder::element()
            // later rejects as an unknown element.
            if (opensBlock(keyword) && !inLeafBlock) {
                stack.push_back(&stack.back()->back().children);
                openedAt.push_back(line->number);
                kinds.push_back(keyword);
            }
        }
        // The innermost open block is reported, with the line where it started, since the end of
        // the file says nothing about where the 'end' is lacking.
        if (stack.size() > 1)
            throw ReportError(file_, openedAt.back(), QStringLiteral("this block is not closed with 'end'"));
        return top;
    }

private:
    // Returns the next logical line, or nullopt at the end of the text. Blank lines and # lines
    // are skipped only out here; inside a """ block they belong to the text and are kept.
    std::optional<Line> next()
    {
        while (pos_ < lines_.size()) {
            const int number = static_cast<int>(pos_) + 1;
            QString text = lines_[pos_++];
            const QString trimmed = text.trimmed();
            if (trimmed.isEmpty() || trimmed.startsWith(u'#'))
                continue;
            Line line;
            line.number = number;
            // An odd count means that the last """ opens a block. With text=""" the count is 1 and
            // the following lines are read as its body; a line that opens and closes its quotes
            // has a count of 2 and stays a single line.
            if (trimmed.endsWith(QLatin1String("\"\"\"")) && text.count(QLatin1String("\"\"\"")) % 2 == 1) {
                const int at = text.lastIndexOf(QLatin1String("\"\"\""));
                // Rebuilding the end drops blanks behind the quotes, so the """ is the last thing
                // in the text. Builder::attributes() relies on that to recognise the block item.
                line.text = text.left(at) + QStringLiteral("\"\"\"");
                line.hasBlock = true;
                line.blockLine = number + 1;
                QStringList body;
                for (;;) {
                    // The number still holds the opening line, which is more use in the message
                    // than the end of the file.
                    if (pos_ >= lines_.size())
                        throw ReportError(file_, number, QStringLiteral("a \"\"\" block is not closed"));
                    const QString l = lines_[pos_++];
                    // The closing quotes stand alone on a line, blanks around them aside. A """
                    // with other text beside it is part of the body.
                    if (l.trimmed() == QLatin1String("\"\"\""))
                        break;
                    body << l;
                }
                line.block = dedent(body);
            } else {
                line.text = text;
            }
            return line;
        }
        return std::nullopt;
    }

    QString file_;
    QStringList lines_;
    qsizetype pos_ = 0;
};

// Scans one value from `p`: up to a blank outside quotes, braces and
// parentheses. Returns the end offset, or -1 when something is not closed.
int scanValue(const QString &s, int p)
{
    // Counts open parentheses. A blank ends the value only at depth 0, so value=(a + b) is one
    // item while value=a + b is three.
    int depth = 0;
    while (p < s.size()) {
        const QChar c = s[p];
        if (c.isSpace() && depth == 0)
            return p;
        // Single and double quotes work alike: the scan jumps to the closing one, and blanks,
        // braces and parentheses in between have no effect.
        if (c == u'"' || c == u'\'') {
            int q = p + 1;
            for (;;) {
                q = s.indexOf(c, q);
                if (q < 0)
                    return -1;
                // A doubled quote stands for one quote inside the string, so the search goes on
                // behind the pair instead of ending there.
                if (q + 1 < s.size() && s[q + 1] == c) {
                    q += 2;
                    continue;
                }
                break;
            }
            p = q + 1;
            continue;
        }
        // Everything up to the next } is skipped unseen, so a reference may hold blanks, quotes or
        // parentheses. Braces do not nest.
        if (c == u'{') {
            const int close = s.indexOf(u'}', p + 1);
            if (close < 0)
                return -1;
            p = close + 1;
            continue;
        }
        // A closing parenthesis without an open one gives -1, as does an open one left at the end;
        // the caller reports both with the same message.
        if (c == u'(')
            ++depth;
        else if (c == u')' && --depth < 0)
            return -1;
        ++p;
    }
    return depth == 0 ? p : -1;
}

// Tells one quoted string from an expression that merely starts and ends with quotes. "a""b" is
// whole, because the inner pair is skipped; "a" & "b" is not, because its first string closes
// early. Only double quotes count here, so a value in single quotes keeps them.
bool isWholeQuoted(const QString &raw)
{
    if (raw.size() < 2 || raw[0] != u'"' || !raw.endsWith(u'"'))
        return false;
    // Only when the quote that opens it closes at the very end.
    for (int i = 1; i < raw.size() - 1; ++i) {
        if (raw[i] == u'"') {
            if (raw[i + 1] != u'"')
                return false;
            ++i;
        }
    }
    return true;
}

// Expects text that passed isWholeQuoted(): the first and last characters are cut without a look.
// "a ""b""" becomes a "b".
QString unquote(const QString &raw)
{
    QString v = raw.mid(1, raw.size() - 2);
    v.replace(QStringLiteral("\"\""), QStringLiteral("\""));
    return v;
}

// ------------------------------------------------------------ the builder

struct Attributes {
    // Words without a key, in the order written; the statement's own keyword has already been left
    // out.
    std::vector<Item> positional;
    QHash<QString, Item> named;
    // Names that take() has handed out. What is in named but not here at the end was not
    // understood by the statement, and checkAllUsed() reports it.
    QSet<QString> used;
};

// Fills one TemplateDef from a list of statements. It writes straight into the caller's
// definition, so after a ReportError that definition is half filled and has to be dropped.
class Builder {
public:
    Builder(TemplateDef &def, QString file, QString folder, double unit)
        : def_(def), file_(std::move(file)), folder_(std::move(folder)), unit_(unit), scope_(def) {}

    // Runs in three steps whose order matters: register names, compile formulas, then compile data
    // bodies, group keys and bands. This lets a formula use a column that is declared below it,
    // and lets a group stand above its data source.
    void build(const std::vector<Stmt> &stmts, bool isSubreport)
    {
        isSubreport_ = isSubreport;
        // Statements that contain expressions wait here until all names are known. The pointers
        // refer to the caller's statements, which outlive this call.
        std::vector<const Stmt *> later;
        bool first = true;
        for (const Stmt &s : stmts) {
            const QString &k = s.keyword;
            if (k == QLatin1String("units")) {
                // A units statement after any other would leave earlier lengths converted with the
                // old factor. This also rules out a second units statement.
                if (!first)
                    fail(s.line.number, QStringLiteral("'units' comes first in a template"));
                units(s);
            } else if (k == QLatin1String("page")) {
                page(s);
            } else if (k == QLatin1String("font")) {
                font(s);
            } else if (k == QLatin1String("parameter")) {
                parameter(s);
            } else if (k == QLatin1String("formula")) {
                formula(s);
            } else if (k == QLatin1String("table")) {
                table(s);
            } else if (k == QLatin1String("data")) {
                // Only the name and columns are taken now; the query and its bound values follow
                // in dataBody().
                dataColumns(s);
                later.push_back(&s);
            } else if (k == QLatin1String("group")) {
                groupName(s);
                later.push_back(&s);
            } else if (k == QLatin1String("band")) {
                later.push_back(&s);
            } else if (k == QLatin1String("subreport")) {
                subreport(s);
            } else {
                fail(s.line.number, QStringLiteral("unknown statement '%1'").arg(k));
            }
            first = false;
        }
        // Has to stand between the two loops: formulas may use any name the first loop registered,
        // and checkPageUse() in the second loop looks into the compiled formulas.
        compileFormulas();
        // These counters pair a statement with the entry made for it in the first loop. Both loops
        // go in template order and add one entry for each statement, so the second data statement
        // belongs to sources[1].
        int source = 0;
        int group = 0;
        for (const Stmt *s : later) {
            if (s->keyword == QLatin1String("data"))
                dataBody(*s, source++);
            else if (s->keyword == QLatin1String("group"))
                groupKey(*s, group++);
            else
                band(*s);
        }
    }

private:
    // Throws and does not return, which is why functions such as tablePart() can end in it without
    // a return value.
    [[noreturn]] void fail(int line, const QString &what) const { throw ReportError(file_, line, what); }

    // --- attributes

    Attributes attributes(const Line &line, int skipWords) const
    {
        Attributes a;
        const QString &s = line.text;
        int p = 0;
        int words = 0;
        while (p < s.size()) {
            while (p < s.size() && s[p].isSpace())
                ++p;
            if (p >= s.size())
                break;
            // A # starts a comment only at the beginning of a word. In color=#ff0000 it is inside
            // the item and stays part of the value.
            if (s[p] == u'#')
                break;
            Item item;
            item.line = line.number;
            int k = p;
            while (k < s.size() && (s[k].isLetterOrNumber() || s[k] == u'-' || s[k] == u'_'))
                ++k;
            int v = p;
            // The word is a key only if the = follows it directly. Without the test on skipWords,
            // a keyword with an = attached would be read as an attribute.
            if (k > p && k < s.size() && s[k] == u'=' && words >= skipWords) {
                item.key = s.mid(p, k - p).toLower();
                v = k + 1;
            }
            // The quotes must be the last thing on the line and Reader must have found a block;
            // then the block's text takes the place of the value, without any unquoting.
            if (s.mid(v, 3) == QLatin1String("\"\"\"") && line.hasBlock && v + 3 >= s.size()) {
                item.block = true;
                item.raw = line.block;
                item.value = line.block;
                item.line = line.blockLine;
                p = static_cast<int>(s.size());
            } else {
                const int e = scanValue(s, v);
                if (e < 0)
                    fail(line.number, QStringLiteral("a quote, brace or parenthesis is not closed"));
                // Both forms are kept: expression() compiles raw, where a string still has its
                // quotes, while names, lengths and plain options are read from value.
                item.raw = s.mid(v, e - v);
                item.quoted = isWholeQuoted(item.raw);
                item.value = item.quoted ? unquote(item.raw) : item.raw;
                p = e;
            }
            ++words;
            if (words <= skipWords)
                continue;
            if (item.key.isEmpty()) {
                a.positional.push_back(item);
            } else {
                if (a.named.contains(item.key))
                    fail(line.number, QStringLiteral("'%1' is given twice").arg(item.key));
                a.named.insert(item.key, item);
            }
        }
        return a;
    }

    // Looks up an attribute and marks it as known in one step; nullptr means it was not given. The
    // pointer leads into the hash, so it is good only as long as the Attributes object lives and
    // gets no new entries.
    const Item *take(Attributes &a, const char *key) const
    {
        auto it = a.named.find(QLatin1String(key));
        if (it == a.named.end())
            return nullptr;
        a.used.insert(it.key());
        return &it.value();
    }

    // Call this after the last take(), since anything not asked for by then is an error. That
    // makes the set of take() calls the list of what a statement accepts. The hash has no fixed
    // order, so with two unknown names either may be the one reported.
    void checkAllUsed(const Attributes &a, int line, const QString &what) const
    {
        for (auto it = a.named.begin(); it != a.named.end(); ++it)
            if (!a.used.contains(it.key()))
                fail(line, QStringLiteral("unknown attribute '%1' of %2").arg(it.key(), what));
    }

    // --- numbers and geometry

    double length(const QString &text, int line) const
    {
        QString t = text.trimmed();
        double factor = unit_;
        static const std::pair<const char *, double> units[] = {{"pt", 1.0}, {"mm", 72.0 / 25.4}, {"in", 72.0}};
        for (const auto &[suffix, f] : units) {
            if (t.endsWith(QLatin1String(suffix), Qt::CaseInsensitive)) {
                // Works for each entry in the table because the suffixes are two characters long;
                // a longer one would need its own length here.
                t.chop(2);
                factor = f;
                break;
            }
        }
        bool ok = false;
        const double v = t.toDouble(&ok);
        if (!ok)
            fail(line, QStringLiteral("'%1' is not a length").arg(text));
        return v * factor;
    }

    // Each half is a length of its own, so the two may carry different suffixes, as in 1in,20mm.
    QPointF point(const Item &item) const
    {
        const QStringList parts = item.value.split(u',');
        if (parts.size() != 2)
            fail(item.line, QStringLiteral("'%1' is not a pair x,y").arg(item.value));
        return {length(parts[0], item.line), length(parts[1], item.line)};
    }

    QColor color(const Item &item) const
    {
        const QColor c = QColor::fromString(item.value);
        if (!c.isValid())
            fail(item.line, QStringLiteral("'%1' is not a colour").arg(item.value));
        return c;
    }

    // --- top-level statements

    void units(const Stmt &s)
    {
        Attributes a = attributes(s.line, 1);
        if (a.positional.size() != 1)
            fail(s.line.number, QStringLiteral("write 'units pt', 'units mm' or 'units in'"));
        const QString u = a.positional[0].value.toLower();
        if (u == QLatin1String("pt"))
            unit_ = 1.0;
        else if (u == QLatin1String("mm"))
            unit_ = 72.0 / 25.4;
        else if (u == QLatin1String("in"))
            unit_ = 72.0;
        else
            fail(s.line.number, QStringLiteral("unknown unit '%1' (pt, mm or in)").arg(u));
    }

    // Starts from the values already in the definition, so a page statement changes only what it
    // names. Size is settled first, then orientation, then margins, and the check for room needs
    // the final result of all three.
    void page(const Stmt &s)
    {
        if (isSubreport_)
            fail(s.line.number, QStringLiteral("a subreport has no page of its own"));
        Attributes a = attributes(s.line, 1);
        QSizeF size = def_.page.size;
        if (const Item *i = take(a, "size")) {
            // These sizes are in points already and do not go through length(), so the template's
            // unit has no effect on them.
            static const QHash<QString, QSizeF> named = {
                {QStringLiteral("letter"), {612, 792}},  {QStringLiteral("legal"), {612, 1008}},
                {QStringLiteral("folio"), {612, 936}},   {QStringLiteral("a4"), {595.2756, 841.8898}},
            };
            const QString v = i->value.toLower();
            if (named.contains(v))
                size = named.value(v);
            else {
                const QPointF p = point(*i);
                size = {p.x(), p.y()};
            }
        }
        // Orders the two sides by length instead of swapping them, so it does not matter which way
        // round the size was given: letter with landscape gives 792 by 612, and so does a size
        // already written that way.
        if (const Item *i = take(a, "orientation")) {
            const QString v = i->value.toLower();
            if (v == QLatin1String("landscape"))
                size = {std::max(size.width(), size.height()), std::min(size.width(), size.height())};
            else if (v == QLatin1String("portrait"))
                size = {std::min(size.width(), size.height()), std::max(size.width(), size.height())};
            else
                fail(i->line, QStringLiteral("orientation is portrait or landscape"));
        }
        if (const Item *i = take(a, "margins")) {
            const QStringList parts = i->value.split(u',');
            if (parts.size() == 1) {
                const double m = length(parts[0], i->line);
                def_.page.margins = {m, m, m, m};
            } else if (parts.size() == 4) {
                // top, right, bottom, left
                def_.page.margins = QMarginsF(length(parts[3], i->line), length(parts[0], i->line),
                                              length(parts[1], i->line), length(parts[2], i->line));
            } else {
                fail(i->line, QStringLiteral("margins are one length, or four: top,right,bottom,left"));
            }
        }
        if (!a.positional.empty())
            fail(s.line.number, QStringLiteral("unexpected '%1'").arg(a.positional[0].raw));
        checkAllUsed(a, s.line.number, QStringLiteral("the page"));
        def_.page.size = size;
        // Equal is refused too, because it would leave a printable area of width or height zero.
        if (size.width() <= def_.page.margins.left() + def_.page.margins.right() ||
            size.height() <= def_.page.margins.top() + def_.page.margins.bottom())
            fail(s.line.number, QStringLiteral("the margins leave no room on the page"));
    }

    void font(const Stmt &s)
    {
        Attributes a = attributes(s.line, 1);
        if (a.positional.size() != 2)
            fail(s.line.number, QStringLiteral("write: font \"Family\" size"));
        def_.font.setFamily(a.positional[0].value);
        // The added pt keeps font sizes in points under any template unit: 9 becomes 9pt. A size
        // with its own suffix fails, since 3mm becomes 3mmpt and 3mm is not a number.
        def_.font.setPointSizeF(length(a.positional[1].value + QStringLiteral("pt"), s.line.number));
    }

    // The number in front is optional, and with three words the first must be it. It has to match
    // the parameter's place: after two parameters only 3 is accepted, which catches lines that
    // were moved or removed.
    void parameter(const Stmt &s)
    {
        Attributes a = attributes(s.line, 1);
        std::vector<Item> &pos = a.positional;
        size_t at = 0;
        if (pos.size() == 3) {
            bool ok = false;
            const int n = pos[0].value.toInt(&ok);
            if (!ok || n != static_cast<int>(def_.parameters.size()) + 1)
                fail(s.line.number, QStringLiteral("this parameter is number %1, not %2")
                                        .arg(def_.parameters.size() + 1)
                                        .arg(pos[0].value));
            at = 1;
        }
        if (pos.size() - at != 2 || !pos[at].quoted)
            fail(s.line.number, QStringLiteral("write: parameter [number] \"NAME\" type [default=value]"));
        ParameterDef p;
        p.name = pos[at].value;
        p.line = s.line.number;
        static const QHash<QString, ParameterType> types = {
            {QStringLiteral("text"), ParameterType::Text},       {QStringLiteral("boolean"), ParameterType::Boolean},
            {QStringLiteral("integer"), ParameterType::Integer}, {QStringLiteral("number"), ParameterType::Number},
            {QStringLiteral("date"), ParameterType::Date},
        };
        const QString type = pos[at + 1].value.toLower();
        if (!types.contains(type))
            fail(s.line.number, QStringLiteral("unknown parameter type '%1' (text, boolean, integer, number, date)").arg(type));
        p.type = types.value(type);
        // Asked before the new entry is added; afterwards the name would find itself.
        if (TemplateScope(def_).parameterIndex(p.name) >= 0)
            fail(s.line.number, QStringLiteral("the parameter \"%1\" is declared twice").arg(p.name));
        // A parameter without default= still gets a value, the one that belongs to its type.
        p.defaultValue = defaultValue(valueTypeOf(p.type));
        if (const Item *d = take(a, "default")) {
            auto v = convert(d->value, valueTypeOf(p.type));
            // An integer parameter is held to 16 bits: 32767 is accepted and 32768 is refused. The
            // test on v comes first, as a failed conversion has no value to compare.
            if (!v || (p.type == ParameterType::Integer && (v->toLongLong() < -32768 || v->toLongLong() > 32767)))
                fail(s.line.number, QStringLiteral("the default '%1' does not suit the %2 parameter").arg(d->value, parameterTypeName(p.type)));
            p.defaultValue = *v;
        }
        checkAllUsed(a, s.line.number, QStringLiteral("a parameter"));
        def_.parameters.push_back(p);
    }

    // Reads the line itself instead of using attributes(), because formula text may contain
    // blanks, quotes and further equals signs. The first = separates the name, and all that
    // follows belongs to the formula, including a #.
    void formula(const Stmt &s)
    {
        const QString &t = s.line.text;
        const int eq = t.indexOf(u'=');
        const QString head = t.left(eq < 0 ? t.size() : eq).trimmed();
        const QString name = head.mid(QStringLiteral("formula").size()).trimmed();
        if (eq < 0 || name.isEmpty() || name.contains(u' '))
            fail(s.line.number, QStringLiteral("write: formula Name = text"));
        if (TemplateScope(def_).formulaIndex(name) >= 0)
            fail(s.line.number, QStringLiteral("the formula %1 is declared twice").arg(name));
        FormulaDef f;
        f.name = name;
        // The line must be that of the first character of f.text, because compileFormulas() counts
        // line breaks from there.
        f.line = s.line.hasBlock ? s.line.blockLine : s.line.number;
        f.text = s.line.hasBlock ? s.line.block : t.mid(eq + 1).trimmed();
        def_.formulas.push_back(f);
    }

    void table(const Stmt &s)
    {
        Attributes a = attributes(s.line, 1);
        if (a.positional.size() != 3 || a.positional[1].value != QLatin1String("="))
            fail(s.line.number, QStringLiteral("write: table Alias = Database.owner.table"));
        TableDef t;
        t.alias = a.positional[0].value;
        t.location = a.positional[2].value;
        t.line = s.line.number;
        static const QRegularExpression name(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
        if (!name.match(t.alias).hasMatch())
            fail(s.line.number, QStringLiteral("'%1' is not a table alias").arg(t.alias));
        // Allows up to three parts divided by dots, and a part may be empty, as in Db..Sale. The
        // extra test on the last character keeps the table name itself from being the empty one.
        static const QRegularExpression location(QStringLiteral("^[A-Za-z0-9_]*(\\.[A-Za-z0-9_]*){0,2}$"));
        if (!location.match(t.location).hasMatch() || t.location.endsWith(u'.'))
            fail(s.line.number, QStringLiteral("'%1' is not a table location").arg(t.location));
        for (const TableDef &other : def_.tables)
            if (other.alias.compare(t.alias, Qt::CaseInsensitive) == 0)
                fail(s.line.number, QStringLiteral("the table %1 is declared twice").arg(t.alias));
        def_.tables.push_back(t);
    }

    // The first visit to a data statement. It reads only the field lines and passes over the
    // others, which dataBody() reads and checks later; that one in turn skips the fields.
    void dataColumns(const Stmt &s)
    {
        Attributes a = attributes(s.line, 1);
        if (a.positional.size() != 1)
            fail(s.line.number, QStringLiteral("write: data Name"));
        DataSourceDef d;
        d.name = a.positional[0].value;
        d.line = s.line.number;
        for (const DataSourceDef &other : def_.sources)
            if (other.name.compare(d.name, Qt::CaseInsensitive) == 0)
                fail(s.line.number, QStringLiteral("the data source %1 is declared twice").arg(d.name));
        static const QHash<QString, ValueType> types = {
            {QStringLiteral("text"), ValueType::Text},       {QStringLiteral("integer"), ValueType::Integer},
            {QStringLiteral("number"), ValueType::Number},   {QStringLiteral("money"), ValueType::Money},
            {QStringLiteral("boolean"), ValueType::Boolean}, {QStringLiteral("date"), ValueType::Date},
        };
        for (const Stmt &c : s.children) {
            if (c.keyword != QLatin1String("field"))
                continue;
            Attributes f = attributes(c.line, 1);
            if (f.positional.size() != 2 || !f.named.isEmpty())
                fail(c.line.number, QStringLiteral("write: field Name type"));
            const QString type = f.positional[1].value.toLower();
            if (!types.contains(type))
                fail(c.line.number,
                     QStringLiteral("unknown field type '%1' (text, integer, number, money, boolean, date)").arg(type));
            for (const ColumnDef &other : d.columns)
                if (other.name.compare(f.positional[0].value, Qt::CaseInsensitive) == 0)
                    fail(c.line.number, QStringLiteral("the field %1 is declared twice").arg(other.name));
            d.columns.push_back({f.positional[0].value, types.value(type)});
        }
        def_.sources.push_back(std::move(d));
    }

    // Registers the name so that formulas and bands can refer to the group. The key and order
    // attributes are left to groupKey(), which also reports unknown ones, so they are not checked
    // here.
    void groupName(const Stmt &s)
    {
        Attributes a = attributes(s.line, 1);
        if (a.positional.size() != 1)
            fail(s.line.number, QStringLiteral("write: group Name key=value [order=ascending|descending|as-read]"));
        GroupDef g;
        g.name = a.positional[0].value;
        g.line = s.line.number;
        if (TemplateScope(def_).groupIndex(g.name) >= 0)
            fail(s.line.number, QStringLiteral("the group %1 is declared twice").arg(g.name));
        def_.groups.push_back(g);
    }

    // Builds the nested definition completely, both passes included, before the outer one goes on.
    // It sees none of the outer parameters, formulas or tables, as its Builder works on a new
    // TemplateDef. Refusing a subreport within a subreport keeps this recursion one level deep.
    void subreport(const Stmt &s)
    {
        if (isSubreport_)
            fail(s.line.number, QStringLiteral("a subreport cannot hold another subreport"));
        Attributes a = attributes(s.line, 1);
        if (a.positional.size() != 1 || !a.positional[0].quoted)
            fail(s.line.number, QStringLiteral("write: subreport \"Name\""));
        auto sub = std::make_unique<TemplateDef>();
        sub->file = file_;
        sub->name = a.positional[0].value;
        // Copies the font as it is at this point, so a font statement further down changes the
        // outer report but not this subreport.
        sub->font = def_.font;
        for (const auto &other : def_.subreports)
            if (other->name.compare(sub->name, Qt::CaseInsensitive) == 0)
                fail(s.line.number, QStringLiteral("the subreport \"%1\" is declared twice").arg(sub->name));
        Builder(*sub, file_, folder_, unit_).build(s.children, true);
        def_.subreports.push_back(std::move(sub));
    }

    // --- compiling

    int lineAt(const QString &text, int firstLine, int offset) const
    {
        return firstLine + static_cast<int>(text.left(offset).count(u'\n'));
    }

    CompiledExpr expression(const QString &text, int line)
    {
        // The compiler knows only offsets in the text it was given. They are turned into template
        // lines here, so callers have to pass the line where that text starts.
        try {
            return compileExpression(text, scope_);
        } catch (const CompileError &e) {
            fail(lineAt(text, line, e.offset), e.message);
        }
    }

    // Passes raw and not value, so that a quoted string reaches the compiler with its quotes and
    // is not taken for a name.
    CompiledExpr expression(const Item &item) { return expression(item.raw, item.line); }

    void compileFormulas()
    {
        for (const FormulaDef &f : def_.formulas) {
            try {
                // Appended in the order of def_.formulas, so formulaCode[i] belongs to
                // formulas[i]. The cycle search and checkPageUse() use one index for both lists.
                def_.formulaCode.push_back(compileFormula(f.text, scope_));
            } catch (const CompileError &e) {
                fail(lineAt(f.text, f.line, e.offset), QStringLiteral("formula %1: %2").arg(f.name, e.message));
            }
        }
        // A formula that reaches itself would never finish.
        const size_t n = def_.formulas.size();
        // 0 is not visited, 1 is on the path being followed, 2 is finished. Meeting a 1 closes a
        // circle: with A using B and B using A, the visit goes from A to B, finds A still at 1 and
        // reports B. Meeting a 2 is harmless, as two formulas may share a third.
        std::vector<int> state(n, 0);
        std::function<void(size_t)> visit = [&](size_t i) {
            state[i] = 1;
            for (int next : def_.formulaCode[i].formulas) {
                if (state[next] == 1)
                    fail(def_.formulas[i].line, QStringLiteral("the formula %1 refers to itself through {@%2}")
                                                    .arg(def_.formulas[i].name, def_.formulas[next].name));
                if (state[next] == 0)
                    visit(static_cast<size_t>(next));
            }
            state[i] = 2;
        };
        for (size_t i = 0; i < n; ++i)
            if (state[i] == 0)
                visit(i);
    }

    // Cuts the SQL at its braces. The result has a Text part before and after each reference, even
    // if empty: "select * from {Sale} where id = ?" gives Text, Table, Text. Nothing is filled in
    // here; references become indexes or column names.
    std::vector<QueryPart> queryParts(const QString &sql, int line)
    {
        std::vector<QueryPart> parts;
        QString literal;
        int i = 0;
        bool inString = false;
        while (i < sql.size()) {
            const QChar c = sql[i];
            // Braces inside an SQL string are plain text. A doubled quote in a string flips the
            // flag twice and so leaves it as it was.
            if (c == u'\'')
                inString = !inString;
            if (c == u'{' && !inString) {
                const int close = sql.indexOf(u'}', i);
                if (close < 0)
                    fail(lineAt(sql, line, i), QStringLiteral("a table reference is not closed with }"));
                const QString inside = sql.mid(i + 1, close - i - 1).trimmed();
                parts.push_back({QueryPart::Text, literal});
                literal.clear();
                // A blank inside the braces decides the form: {Sale} is looked up as a table,
                // {receipt Sale.id} goes to receiptPart().
                const bool words = std::any_of(inside.begin(), inside.end(), [](QChar x) { return x.isSpace(); });
                parts.push_back(words ? receiptPart(inside, lineAt(sql, line, i)) : tablePart(inside, lineAt(sql, line, i)));
                i = close + 1;
                continue;
            }
            literal += c;
            ++i;
        }
        parts.push_back({QueryPart::Text, literal});
        return parts;
    }

    QueryPart tablePart(const QString &alias, int line)
    {
        // Stores the position in def_.tables. The aliases are unique without regard to case, so
        // the first match is the only one.
        for (size_t t = 0; t < def_.tables.size(); ++t)
            if (def_.tables[t].alias.compare(alias, Qt::CaseInsensitive) == 0)
                return {QueryPart::Table, QString(), static_cast<int>(t)};
        fail(line, QStringLiteral("unknown table {%1}: declare it with 'table'").arg(alias));
    }

    // {receipt <column>}: the column's receipt in the cashier's form;
    // {receipt <column> = ?}: its rows under the receipt bound there.
    QueryPart receiptPart(const QString &inside, int line)
    {
        static const QRegularExpression form(
            QStringLiteral("^receipt\\s+([A-Za-z_][A-Za-z0-9_]*(?:\\.[A-Za-z_][A-Za-z0-9_]*)?)\\s*(=\\s*\\?)?$"),
            QRegularExpression::CaseInsensitiveOption);
        const QRegularExpressionMatch m = form.match(inside);
        if (!m.hasMatch())
            fail(line, QStringLiteral("write {receipt <column>} or {receipt <column> = ?}, not {%1}").arg(inside));
        // The second group is the optional "= ?". With {receipt Sale.id = ?} it has a length and
        // gives ReceiptIs; with {receipt Sale.id} it is empty and gives ReceiptOf. The column name
        // travels in the part's text.
        return {m.capturedLength(2) > 0 ? QueryPart::ReceiptIs : QueryPart::ReceiptOf, m.captured(1)};
    }

    // Counts the values the query expects. In "id = ? and name = '?' and {receipt Sale.id = ?}"
    // the result is 2: the one in quotes is text, and the receipt form counts once through its
    // kind, as its question mark is no longer in any Text part.
    static int placeholders(const std::vector<QueryPart> &parts)
    {
        int n = 0;
        bool inString = false;
        for (const QueryPart &p : parts) {
            if (p.kind == QueryPart::ReceiptIs) {
                ++n;
                continue;
            }
            if (p.kind != QueryPart::Text)
                continue;
            for (const QChar c : p.text) {
                if (c == u'\'')
                    inString = !inString;
                else if (c == u'?' && !inString)
                    ++n;
            }
        }
        return n;
    }

    // Splits at commas outside parentheses, quotes and braces, so f(1,2), "x,y" gives two entries
    // and not four. Entries are not trimmed, and an empty text or a comma at the end yields an
    // empty entry, which dataBody() reports as a value left out.
    QStringList splitList(const QString &text, int line) const
    {
        QStringList out;
        int start = 0;
        int p = 0;
        while (p < text.size()) {
            const QChar c = text[p];
            if (c == u',') {
                out << text.mid(start, p - start);
                start = ++p;
                continue;
            }
            if (c == u'(') {
                const int close = matchingParenthesis(text, p + 1);
                if (close < 0)
                    fail(line, QStringLiteral("a parenthesis is not closed"));
                p = close + 1;
                continue;
            }
            if (c == u'"' || c == u'\'' || c == u'{') {
                // A doubled quote inside a literal is two literals side by side.
                const int q = text.indexOf(c == u'{' ? QChar(u'}') : c, p + 1);
                if (q < 0)
                    fail(line, QStringLiteral("a quote or brace is not closed"));
                p = q + 1;
                continue;
            }
            ++p;
        }
        out << text.mid(start);
        return out;
    }

    // The second visit to a data statement, for the entry that dataColumns() made at this index.
    // Query or call and bind may come in any order, so the checks that need them all stand after
    // the loop.
    void dataBody(const Stmt &s, int index)
    {
        DataSourceDef &d = def_.sources[index];
        bool haveQuery = false;
        int bindLine = 0;
        for (const Stmt &c : s.children) {
            if (c.keyword == QLatin1String("field"))
                continue;
            const QString &text = c.line.text;
            // The rest of the line is taken as it stands, without splitting into items, because
            // SQL and lists have their own quotes and commas.
            const QString rest = text.trimmed().mid(c.keyword.size()).trimmed();
            if (c.keyword == QLatin1String("query") || c.keyword == QLatin1String("call")) {
                if (haveQuery)
                    fail(c.line.number, QStringLiteral("a data source has one query or one call"));
                haveQuery = true;
                if (c.keyword == QLatin1String("query")) {
                    d.kind = DataSourceDef::Query;
                    const QString sql = c.line.hasBlock ? c.line.block : rest;
                    if (sql.trimmed().isEmpty())
                        fail(c.line.number, QStringLiteral("the query is empty"));
                    d.query = queryParts(sql, c.line.hasBlock ? c.line.blockLine : c.line.number);
                } else {
                    d.kind = DataSourceDef::Procedure;
                    static const QRegularExpression name(QStringLiteral("^[A-Za-z_][A-Za-z0-9_.]*$"));
                    if (!name.match(rest).hasMatch())
                        fail(c.line.number, QStringLiteral("write: call ProcedureName"));
                    // Known now, so that a misspelt name fails when the
                    // template opens, not when the report is printed.
                    if (!db::findProcedure(rest))
                        fail(c.line.number, QStringLiteral("unknown procedure %1: no procedure of that name is registered").arg(rest));
                    d.procedure = rest;
                }
            } else if (c.keyword == QLatin1String("bind")) {
                const QString list = c.line.hasBlock ? c.line.block : rest;
                const int line = c.line.hasBlock ? c.line.blockLine : c.line.number;
                // A further bind line adds to the list instead of replacing it, so the order of
                // the lines is the order of the values.
                for (const QString &e : splitList(list, line)) {
                    if (e.trimmed().isEmpty())
                        fail(line, QStringLiteral("a bound value is missing in the list"));
                    CompiledExpr x = expression(e, line);
                    // Bound values are needed to fetch the rows, so nothing that comes from the
                    // rows or from laying out pages can go into them.
                    if (x.uses & (UsesFields | UsesSummaries | UsesPage | UsesTotalPages))
                        fail(line, QStringLiteral("a bound value is made of parameters, formulas and fixed values only"));
                    d.binds.push_back(x);
                }
                bindLine = line;
            } else {
                fail(c.line.number, QStringLiteral("unknown statement '%1' in a data source").arg(c.keyword));
            }
        }
        if (!haveQuery)
            fail(s.line.number, QStringLiteral("the data source %1 has no query or call").arg(d.name));
        if (d.columns.empty())
            fail(s.line.number, QStringLiteral("the data source %1 declares no field").arg(d.name));
        if (d.kind == DataSourceDef::Query) {
            const int n = placeholders(d.query);
            // Values are matched to question marks by position, so a difference in number would
            // shift or starve them. The message points to the last bind line, or to the data
            // statement if there is none.
            if (n != static_cast<int>(d.binds.size()))
                fail(bindLine ? bindLine : s.line.number,
                     QStringLiteral("the query has %1 '?' but %2 bound values").arg(n).arg(d.binds.size()));
        }
    }

    // Completes the group that groupName() registered. It runs in the second pass because a key is
    // an expression and may name fields and formulas.
    void groupKey(const Stmt &s, int index)
    {
        GroupDef &g = def_.groups[index];
        Attributes a = attributes(s.line, 1);
        if (def_.sources.empty())
            fail(s.line.number, QStringLiteral("a group needs a data source to group"));
        const Item *key = take(a, "key");
        if (!key)
            fail(s.line.number, QStringLiteral("the group %1 has no key").arg(g.name));
        g.key = expression(*key);
        // Summaries and page numbers depend on how the rows are grouped and placed, so a key built
        // from them would depend on its own result.
        if (g.key.uses & (UsesSummaries | UsesPage | UsesTotalPages))
            fail(s.line.number, QStringLiteral("a group key is made of the row's fields"));
        if (const Item *o = take(a, "order")) {
            const QString v = o->value.toLower();
            if (v == QLatin1String("ascending"))
                g.order = GroupDef::Ascending;
            else if (v == QLatin1String("descending"))
                g.order = GroupDef::Descending;
            else if (v == QLatin1String("as-read"))
                g.order = GroupDef::AsRead;
            else
                fail(o->line, QStringLiteral("order is ascending, descending or as-read"));
        }
        checkAllUsed(a, s.line.number, QStringLiteral("a group"));
    }

    // Reads the band's own line first and its elements last, because element() needs the kind for
    // the page rules and the group for summaries.
    void band(const Stmt &s)
    {
        Attributes a = attributes(s.line, 1);
        if (a.positional.empty())
            fail(s.line.number, QStringLiteral("write: band kind [Group] height=h"));
        static const QHash<QString, BandKind> kinds = {
            {QStringLiteral("report-header"), BandKind::ReportHeader}, {QStringLiteral("page-header"), BandKind::PageHeader},
            {QStringLiteral("group-header"), BandKind::GroupHeader},   {QStringLiteral("detail"), BandKind::Detail},
            {QStringLiteral("group-footer"), BandKind::GroupFooter},   {QStringLiteral("page-footer"), BandKind::PageFooter},
            {QStringLiteral("report-footer"), BandKind::ReportFooter},
        };
        const QString kind = a.positional[0].value.toLower();
        if (!kinds.contains(kind))
            fail(s.line.number, QStringLiteral("unknown band '%1'").arg(kind));
        BandDef b;
        b.kind = kinds.value(kind);
        b.line = s.line.number;
        if (isSubreport_ && (b.kind == BandKind::PageHeader || b.kind == BandKind::PageFooter))
            fail(s.line.number, QStringLiteral("a subreport has no page header or footer"));
        const bool grouped = b.kind == BandKind::GroupHeader || b.kind == BandKind::GroupFooter;
        if (grouped) {
            if (a.positional.size() < 2)
                fail(s.line.number, QStringLiteral("write: band %1 GroupName").arg(kind));
            b.group = scope_.groupIndex(a.positional[1].value);
            if (b.group < 0)
                fail(s.line.number, QStringLiteral("unknown group %1").arg(a.positional[1].value));
        }
        // Group bands have their group's name in second place, so flags start at index 2 there and
        // at 1 elsewhere. A name on any other band thus ends up here and is refused as unexpected.
        for (size_t i = grouped ? 2 : 1; i < a.positional.size(); ++i) {
            const QString flag = a.positional[i].value;
            if (flag == QLatin1String("new-page-before"))
                b.newPageBefore = true;
            else if (flag == QLatin1String("new-page-after"))
                b.newPageAfter = true;
            else
                fail(s.line.number, QStringLiteral("unexpected '%1'").arg(a.positional[i].raw));
        }
        const bool pageBand = b.kind == BandKind::PageHeader || b.kind == BandKind::PageFooter;
        if (pageBand && (b.newPageBefore || b.newPageAfter))
            fail(s.line.number, QStringLiteral("a page header or footer cannot start a new page"));
        const Item *h = take(a, "height");
        if (!h)
            fail(s.line.number, QStringLiteral("the band has no height"));
        b.height = length(h->value, h->line);
        if (const Item *v = take(a, "visible"))
            b.visible = bandCondition(*v, pageBand);
        checkAllUsed(a, s.line.number, QStringLiteral("a band"));
        // The elements see the band by reference while it is still being filled, but its kind and
        // group are final by now.
        for (const Stmt &e : s.children)
            b.elements.push_back(element(e, b));
        def_.bands.push_back(std::move(b));
    }

    CompiledExpr bandCondition(const Item &item, bool pageBand)
    {
        CompiledExpr x = expression(item);
        checkPageUse(x, pageBand, item.line);
        return x;
    }

    void checkPageUse(const CompiledExpr &x, bool pageBand, int line) const
    {
        // The number of pages is known only when every row is placed, so it
        // can be shown in the page header and footer alone.
        if ((x.uses & UsesTotalPages) && !pageBand)
            fail(line, QStringLiteral("TotalPages can be shown only in a page header or footer"));
        // A formula can bring TotalPages in without the expression naming it, so the formulas it
        // refers to are examined as well. This reads formulaCode and thus needs compileFormulas()
        // to have run.
        for (int f : x.formulas)
            if ((def_.formulaCode[f].uses & UsesTotalPages) && !pageBand)
                fail(line, QStringLiteral("TotalPages can be shown only in a page header or footer"));
    }

    // Splits text into literal pieces and compiled references. A doubled brace stands for one:
    // {{{@A}}} gives the literal {, the value of formula A and the literal }. A single } outside a
    // reference is ordinary text.
    std::vector<TextPart> textParts(const QString &text, int line, bool pageBand)
    {
        std::vector<TextPart> parts;
        QString literal;
        int i = 0;
        while (i < text.size()) {
            const QChar c = text[i];
            if ((c == u'{' || c == u'}') && i + 1 < text.size() && text[i + 1] == c) {
                literal += c;
                i += 2;
                continue;
            }
            if (c == u'{') {
                const int close = text.indexOf(u'}', i);
                if (close < 0)
                    fail(lineAt(text, line, i), QStringLiteral("a reference is not closed with } (write {{ for a brace)"));
                if (!literal.isEmpty())
                    parts.push_back({literal, {}});
                literal.clear();
                // The braces go along to the compiler, as they are part of how a reference is
                // written.
                CompiledExpr x = expression(text.mid(i, close - i + 1), lineAt(text, line, i));
                checkPageUse(x, pageBand, lineAt(text, line, i));
                parts.push_back({QString(), x});
                i = close + 1;
                continue;
            }
            literal += c;
            ++i;
        }
        // An empty text still gives one empty part, so the list has at least one entry.
        if (!literal.isEmpty() || parts.empty())
            parts.push_back({literal, {}});
        return parts;
    }

    // Reads what is common to the elements first, then what belongs to the kind. Attributes are
    // taken only where the kind supports them, so fill= on a line or align= on a box is left over
    // and checkAllUsed() reports it at the end.
    ElementDef element(const Stmt &s, const BandDef &band)
    {
        static const QHash<QString, ElementKind> kinds = {
            {QStringLiteral("text"), ElementKind::Text},         {QStringLiteral("field"), ElementKind::Field},
            {QStringLiteral("summary"), ElementKind::Summary},   {QStringLiteral("line"), ElementKind::Line},
            {QStringLiteral("box"), ElementKind::Box},           {QStringLiteral("picture"), ElementKind::Picture},
            {QStringLiteral("barcode"), ElementKind::Barcode},   {QStringLiteral("richtext"), ElementKind::RichText},
            {QStringLiteral("subreport"), ElementKind::Subreport},
        };
        const int line = s.line.number;
        if (!kinds.contains(s.keyword))
            fail(line, QStringLiteral("unknown element '%1'").arg(s.keyword));
        if (!s.children.empty())
            fail(line, QStringLiteral("an element holds no block"));
        const bool pageBand = band.kind == BandKind::PageHeader || band.kind == BandKind::PageFooter;
        ElementDef e;
        e.kind = kinds.value(s.keyword);
        e.line = line;
        // Each element starts with a copy of the report's font, and the words and attributes below
        // change only that copy.
        e.font = def_.font;
        Attributes a = attributes(s.line, 1);
        if (!a.positional.empty()) {
            for (const Item &p : a.positional) {
                const QString f = p.value.toLower();
                if (f == QLatin1String("bold"))
                    e.font.setBold(true);
                else if (f == QLatin1String("italic"))
                    e.font.setItalic(true);
                else if (f == QLatin1String("underline"))
                    e.font.setUnderline(true);
                else if (f == QLatin1String("grow"))
                    e.grow = true;
                else
                    fail(line, QStringLiteral("unexpected '%1'").arg(p.raw));
            }
        }
        if (e.kind == ElementKind::Line) {
            const Item *from = take(a, "from");
            const Item *to = take(a, "to");
            if (!from || !to)
                fail(line, QStringLiteral("a line runs from=x,y to=x,y"));
            // The two points are used as opposite corners without being sorted. A line from 10,50
            // to 100,20 has width 90 and height -30; normalising the rectangle would turn it into
            // the other diagonal.
            e.rect = QRectF(point(*from), point(*to));
        } else {
            const Item *at = take(a, "at");
            const Item *size = take(a, "size");
            if (!at || !size)
                fail(line, QStringLiteral("the element needs at=x,y and size=w,h"));
            const QPointF p = point(*at);
            const QPointF wh = point(*size);
            if (wh.x() < 0 || wh.y() < 0)
                fail(line, QStringLiteral("a size is not negative"));
            e.rect = QRectF(p.x(), p.y(), wh.x(), wh.y());
        }
        if (const Item *v = take(a, "visible")) {
            e.visible = expression(*v);
            checkPageUse(e.visible, pageBand, v->line);
        }
        if (const Item *c = take(a, "color"))
            e.color = color(*c);
        const bool textual = e.kind == ElementKind::Text || e.kind == ElementKind::Field ||
                             e.kind == ElementKind::Summary || e.kind == ElementKind::RichText;
        if (textual) {
            if (const Item *f = take(a, "font"))
                e.font.setFamily(f->value);
            if (const Item *f = take(a, "font-size"))
                e.font.setPointSizeF(length(f->value + QStringLiteral("pt"), f->line));
            if (const Item *al = take(a, "align")) {
                static const QHash<QString, Qt::Alignment> h = {
                    {QStringLiteral("left"), Qt::AlignLeft},     {QStringLiteral("center"), Qt::AlignHCenter},
                    {QStringLiteral("right"), Qt::AlignRight},   {QStringLiteral("justify"), Qt::AlignJustify},
                };
                if (!h.contains(al->value.toLower()))
                    fail(al->line, QStringLiteral("align is left, center, right or justify"));
                // Clears only the horizontal bits before setting the new ones, so the vertical
                // setting survives. The valign branch does the reverse, and either can be given
                // without the other.
                e.align = (e.align & ~Qt::AlignHorizontal_Mask) | h.value(al->value.toLower());
            }
            if (const Item *al = take(a, "valign")) {
                static const QHash<QString, Qt::Alignment> v = {
                    {QStringLiteral("top"), Qt::AlignTop}, {QStringLiteral("middle"), Qt::AlignVCenter},
                    {QStringLiteral("bottom"), Qt::AlignBottom},
                };
                if (!v.contains(al->value.toLower()))
                    fail(al->line, QStringLiteral("valign is top, middle or bottom"));
                e.align = (e.align & ~Qt::AlignVertical_Mask) | v.value(al->value.toLower());
            }
        } else if (e.grow) {
            fail(line, QStringLiteral("only text, fields, summaries and rich text grow"));
        }
        switch (e.kind) {
        case ElementKind::Text: {
            const Item *t = take(a, "text");
            if (!t)
                fail(line, QStringLiteral("a text element needs text=\"...\""));
            e.parts = textParts(t->value, t->line, pageBand);
            break;
        }
        case ElementKind::Field: {
            const Item *v = take(a, "value");
            if (!v)
                fail(line, QStringLiteral("a field needs value=..."));
            e.value = expression(*v);
            checkPageUse(e.value, pageBand, v->line);
            if (const Item *f = take(a, "format"))
                e.format = f->value;
            break;
        }
        case ElementKind::Summary: {
            const Item *op = take(a, "op");
            if (!op)
                fail(line, QStringLiteral("a summary needs op=sum|count|average|minimum|maximum"));
            static const QStringList ops = {QStringLiteral("sum"), QStringLiteral("count"), QStringLiteral("average"),
                                            QStringLiteral("minimum"), QStringLiteral("maximum")};
            if (!ops.contains(op->value.toLower()))
                fail(op->line, QStringLiteral("op is sum, count, average, minimum or maximum"));
            const Item *of = take(a, "of");
            // Only a count works without a value, as it can count rows.
            if (!of && op->value.toLower() != QLatin1String("count"))
                fail(line, QStringLiteral("a summary needs of=value"));
            QString group;
            // Three cases: group=report means the whole report, a named group must exist, and
            // without the attribute a summary in a group's header or footer covers that group. In
            // other bands the name stays empty, which again means the whole report.
            if (const Item *g = take(a, "group")) {
                if (g->value.toLower() != QLatin1String("report")) {
                    if (scope_.groupIndex(g->value) < 0)
                        fail(g->line, QStringLiteral("unknown group %1").arg(g->value));
                    group = g->value;
                }
            } else if (band.group >= 0) {
                group = def_.groups[band.group].name;
            }
            // The attributes are rewritten as a call and compiled like any expression: op=sum
            // of={Sale.Amount} group=Region becomes sum(({Sale.Amount}), Region), and a bare count
            // in that group becomes count(Region). The inner parentheses keep the value one
            // operand. The text put in front has no line break, so line numbers in errors still
            // fit.
            QString text = op->value + u'(';
            if (of)
                text += u'(' + of->raw + u')';
            if (!group.isEmpty())
                text += (of ? QStringLiteral(", ") : QString()) + group;
            text += u')';
            e.value = expression(text, of ? of->line : line);
            if (const Item *f = take(a, "format"))
                e.format = f->value;
            break;
        }
        case ElementKind::Line:
        case ElementKind::Box:
            if (const Item *w = take(a, "width"))
                e.lineWidth = length(w->value, w->line);
            if (e.kind == ElementKind::Box) {
                if (const Item *f = take(a, "fill"))
                    e.fill = color(*f);
            }
            break;
        case ElementKind::Picture: {
            const Item *f = take(a, "file");
            if (!f)
                fail(line, QStringLiteral("a picture needs file=\"...\""));
            // A relative name is resolved against the template's folder and not the working
            // directory; QDir leaves an absolute path as it is.
            const QString path = QDir(folder_).filePath(f->value);
            // Loaded while parsing, so a picture that cannot be read is reported when the template
            // opens and not while printing.
            if (!e.picture.load(path))
                fail(f->line, QStringLiteral("the picture %1 cannot be read").arg(f->value));
            break;
        }
        case ElementKind::Barcode: {
            const Item *v = take(a, "value");
            if (!v)
                fail(line, QStringLiteral("a barcode needs value=..."));
            e.value = expression(*v);
            break;
        }
        case ElementKind::RichText: {
            const Item *h = take(a, "html");
            const Item *v = take(a, "value");
            // True when both are given or neither is; exactly one has to be there.
            if (!!h == !!v)
                fail(line, QStringLiteral("rich text has html=\"\"\"...\"\"\" or value=..."));
            if (h)
                e.parts = textParts(h->value, h->line, pageBand);
            else
                e.value = expression(*v);
            break;
        }
        case ElementKind::Subreport: {
            if (pageBand)
                fail(line, QStringLiteral("a subreport cannot stand in a page header or footer"));
            const Item *n = take(a, "name");
            if (!n)
                fail(line, QStringLiteral("a subreport element needs name=\"...\""));
            // Keeps the position in def_.subreports instead of the name. Names are unique without
            // regard to case, so at most one matches.
            for (size_t i = 0; i < def_.subreports.size(); ++i)
                if (def_.subreports[i]->name.compare(n->value, Qt::CaseInsensitive) == 0)
                    e.subreport = static_cast<int>(i);
            if (e.subreport < 0)
                fail(n->line, QStringLiteral("unknown subreport \"%1\": declare it before the band that shows it")
                                  .arg(n->value));
            break;
        }
        }
        // Has to come after the switch, since each kind takes its own attributes there.
        checkAllUsed(a, line, QStringLiteral("a %1 element").arg(s.keyword));
        return e;
    }

    TemplateDef &def_;
    // The name shown in error messages; it is not used to open anything.
    QString file_;
    QString folder_;
    // Points for one unit of a length without a suffix. A subreport starts with the outer value
    // and may set its own.
    double unit_;
    TemplateScope scope_;
    bool isSubreport_ = false;
};

// The starting font of each template. Hinting fits glyphs to a device's pixels and can change
// their widths; with it off, text measures more evenly across resolutions. The copies made for
// subreports and elements keep that setting, as font statements change only family and size.
QFont defaultFont()
{
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPointSizeF(9);
    f.setHintingPreference(QFont::PreferNoHinting);
    return f;
}

} // namespace

// Parses text that is already in memory and bypasses the map of parsed templates. The folder is
// used only to find pictures, the display name for messages and the definition's name. Lengths are
// in points until a units statement says otherwise.
std::unique_ptr<TemplateDef> parseTemplateText(const QString &text, const QString &displayName, const QString &folder)
{
    auto def = std::make_unique<TemplateDef>();
    def->file = displayName;
    def->name = QFileInfo(displayName).fileName();
    // Set before the build, because subreports and elements copy the font during it.
    def->font = defaultFont();
    const std::vector<Stmt> stmts = Reader(text, displayName).readAll();
    Builder(*def, displayName, folder, 1.0).build(stmts, false);
    return def;
}

namespace {

// Templates read in this run, by file and the name messages give it: a report
// opened again copies the parsed template instead of parsing it anew, as long
// as the file holds the same bytes (a changed file is parsed again, however
// soon after and whatever its time stamp).
struct ParsedTemplate {
    // The whole content is kept and compared, not a checksum, so different content cannot pass for
    // the same.
    QByteArray bytes;
    // The stored copy is const and stays in the map; callers get clones that they may change
    // without touching each other's.
    std::unique_ptr<const TemplateDef> def;
};

// Guards the map returned by parsedTemplates(). Hold it for as long as that map, or an entry in
// it, is in use.
QMutex parsedLock;
std::map<std::pair<QString, QString>, ParsedTemplate> &parsedTemplates()
{
    // Created on the first call, so it does not depend on the order in which static objects are
    // set up.
    static std::map<std::pair<QString, QString>, ParsedTemplate> parsed;
    return parsed;
}

} // namespace

// The file is read on every call, since its bytes decide whether the stored template still fits;
// only the parsing is saved. The result belongs to the caller.
std::unique_ptr<TemplateDef> parseTemplateFile(const QString &path, const QString &displayName)
{
    const QString name = displayName.isEmpty() ? path : displayName;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        throw ReportError(QStringLiteral("The report template %1 cannot be read: %2").arg(name, f.errorString()));
    const QByteArray bytes = f.readAll();
    const QFileInfo info(path);
    // The display name is part of the key because it is stored in the definition and appears in
    // its messages, so one file opened under two names gets two entries. The absolute path makes
    // different relative spellings from the same folder meet.
    const std::pair<QString, QString> key{info.absoluteFilePath(), displayName};
    {
        // The clone is made while the lock is held; otherwise another thread could replace the
        // entry and destroy the definition in the middle of the copy.
        QMutexLocker lock(&parsedLock);
        const auto it = parsedTemplates().find(key);
        if (it != parsedTemplates().end() && it->second.bytes == bytes)
            return it->second.def->clone();
    }
    QStringDecoder utf8(QStringDecoder::Utf8);
    // The decoder does its work when the result is turned into a QString, so hasError() means
    // something only after this line. Holding the result in an auto variable would move the check
    // before the decoding.
    const QString text = utf8(bytes);
    if (utf8.hasError())
        throw ReportError(name, 0, QStringLiteral("the file is not UTF-8 text"));
    // Parsing runs without the lock, so a slow template does not hold up other threads. Two
    // threads may then parse the same file at once; the later one overwrites the entry, and each
    // returns its own result.
    std::unique_ptr<TemplateDef> def = parseTemplateText(text, name, info.absolutePath());
    QMutexLocker lock(&parsedLock);
    // Reached only after a successful parse, so a faulty template leaves no entry and is parsed
    // again next time. A changed file replaces its old entry.
    parsedTemplates()[key] = ParsedTemplate{bytes, def->clone()};
    return def;
}

} // namespace cd::report
