/*
 * Turns a report's definition and data into placed items, as a Document of pages or, for a
 * subreport, as a plain run of blocks. prepare() must come first; generate() then walks the sorted
 * rows and hands each band's blocks to a Sink, where PageState puts them on pages and CollectSink
 * just keeps them. Expressions are evaluated against the Layout itself, so field(), summary() and
 * special() answer for whatever row_ and page_ are at that moment, and code that moves through the
 * rows has to set these before it evaluates or builds a band.
 */
#include "platform/report/Layout.h"

#include "platform/components/ReceiptNumber.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/report/Barcode.h"
#include "platform/report/FieldFormat.h"
#include "platform/report/Measure.h"
#include "platform/report/Report.h"
#include "platform/report/ReportError.h"

#include <QHash>
#include <QSet>
#include <QTextDocument>
#include <algorithm>
#include <numeric>
#include <optional>

namespace cd::report {

namespace {

// One text for each value, told apart by its kind: the same key for the
// same value.
QString sameValueKey(const QVariant &v)
{
    // The type name in front keeps values of different types apart where their text agrees: the
    // integer 1 and the text "1" get two keys.
    return valueTypeName(valueType(v)) + u':' + toText(v);
}

// Brings a raw column value to the type its definition declares. A null passes as null whatever
// the type. On failure the result is empty too, so the caller has to look at ok to tell a bad
// value from a null; readData() turns it into an error naming the column.
QVariant typedColumn(const QVariant &v, ValueType type, bool *ok)
{
    *ok = true;
    if (valueType(v) == ValueType::Null)
        return {};
    switch (type) {
    case ValueType::Text:
        return toText(v);
    case ValueType::Money:
        if (valueType(v) == ValueType::Text) {
            if (auto m = num::Currency::fromDecimalText(v.toString().trimmed()))
                return makeMoney(*m);
            break;
        }
        if (isNumeric(valueType(v)))
            return makeMoney(num::Currency::fromVariant(v));
        break;
    default:
        if (auto c = convert(v, type))
            return *c;
        break;
    }
    *ok = false;
    return {};
}


// An amount as a line prints it: to the centavo, a half away from zero, as
// the amount masks show it. A total of money adds its lines so, and is the
// sum of the figures they print whatever fraction of a centavo a stored
// amount carries.
QVariant asPrinted(const QVariant &v)
{
    if (valueType(v) != ValueType::Money)
        return v;
    // Three lines of 0.3350 print as 0.34 each, so their Sum is 1.02, where adding first would
    // give 1.0050 and print 1.01. fromRaw() takes ten-thousandths, hence the scale of 4: 0.34 goes
    // in as 3400.
    const num::Decimal centavos = v.value<num::Currency>().toDecimal().rounded(2, num::Rounding::HalfAwayFromZero);
    return makeMoney(num::Currency::fromRaw(centavos.toScaled(4).value()));
}

QString htmlOf(const QString &text)
{
    // Escaping comes first: done after the replacement, it would turn the inserted line breaks
    // into visible text.
    QString h = text.toHtmlEscaped();
    h.replace(u'\n', QStringLiteral("<br>"));
    return h;
}

} // namespace

struct Layout::Sink {
    virtual ~Sink() = default;
    virtual void place(FlowBlock &&block, const BandDef *band) = 0;
};

namespace {

struct CollectSink : public Layout::Sink {
    std::vector<FlowBlock> blocks;
    void place(FlowBlock &&block, const BandDef *) override { blocks.push_back(std::move(block)); }
};

} // namespace

Layout::Layout(Report &report) : report_(report) {}
Layout::~Layout() = default;

QString Layout::context(const QString &what, int line) const
{
    return ReportError(report_.definition().file, line, what).description();
}

// ---------------------------------------------------------------- preparing

void Layout::prepare()
{
    // The order of the steps matters. Fixed formulas may set variables, so the defaults go in
    // before them; the values bound in readData() may read those variables; group keys need the
    // rows; summaries need the sorted rows and the instance numbers from groupRows().
    const TemplateDef &def = report_.definition();
    variables_.clear();
    for (const VariableDef &v : def.variables)
        variables_.push_back(defaultValue(v.type));
    subreportFlows_.assign(report_.subreports_.size(), {});
    subreportDone_.assign(report_.subreports_.size(), false);
    evaluateFixedFormulas();
    readData();
    groupRows();
    computeSummaries();
}

void Layout::evaluateFixedFormulas()
{
    // Formulas that read no row are worked out before the rows, in their
    // order, so that the variables they set (the options a caller gives
    // through them) hold for every band.
    const TemplateDef &def = report_.definition();
    for (size_t i = 0; i < def.formulas.size(); ++i) {
        // The test also looks through the formulas this one calls, so a formula that reaches a
        // field only by way of another is left for later, when a row is current.
        if (formulaUses(static_cast<int>(i), UsesFields | UsesSummaries | UsesPage | UsesTotalPages))
            continue;
        try {
            formula(static_cast<int>(i));
        } catch (const ReportError &e) {
            throw ReportError(context(e.description(), def.formulas[i].line));
        }
    }
}

// Runs the data sources in order. The first gives the report's rows; each other one is a lookup,
// of which only the first row is kept. As lookups_ fills while the loop goes on, a bound value can
// read a lookup listed earlier, while one listed later still reads as null. A definition without
// sources needs no database.
void Layout::readData()
{
    const TemplateDef &def = report_.definition();
    lookups_.assign(def.sources.size(), {});
    rows_.clear();
    if (def.sources.empty())
        return;
    db::Database *db = report_.database();
    if (!db)
        throw ReportError(QStringLiteral("The report %1 is not logged on to a database.").arg(report_.name()));
    for (size_t s = 0; s < def.sources.size(); ++s) {
        const DataSourceDef &src = def.sources[s];
        db::Params params;
        for (const CompiledExpr &b : src.binds) {
            try {
                params.push_back(evaluate(b, *this));
            } catch (const ReportError &e) {
                throw ReportError(context(QStringLiteral("a value bound to %1: %2").arg(src.name, e.description()), src.line));
            }
        }
        db::Recordset rs;
        try {
            if (src.kind == DataSourceDef::Query) {
                // The values go in the order of their '?': a receipt's
                // condition takes the receipt bound at its place and binds
                // each form its rows may hold it in, by the site's rule.
                QString sql;
                db::Params values;
                // Walks the bound values: each ReceiptIs part and each '?' outside quotes takes
                // one, so src.binds must list them in the order in which the query meets them.
                size_t next = 0;
                std::optional<QString> site;
                const auto siteOf = [&] {
                    if (!site)
                        site = receipt::storedSite(*db);
                    return *site;
                };
                // Kept outside the loop because a quoted string may run on from one part to the
                // next. In a = '?' and b = ? only the second mark takes a value; a doubled quote
                // inside a string flips the flag twice and leaves it as it was.
                bool inString = false;
                for (const QueryPart &p : src.query) {
                    switch (p.kind) {
                    case QueryPart::Table:
                        sql += report_.tables_[static_cast<size_t>(p.table)].sqlName();
                        break;
                    case QueryPart::ReceiptOf:
                        sql += receipt::cashierFormOf(p.text, siteOf());
                        break;
                    case QueryPart::ReceiptIs:
                        sql += receipt::condition(p.text, toText(params[next++]), siteOf(), values);
                        break;
                    case QueryPart::Text:
                        for (const QChar c : p.text) {
                            if (c == u'\'')
                                inString = !inString;
                            else if (c == u'?' && !inString)
                                values.push_back(params[next++]);
                        }
                        sql += p.text;
                        break;
                    }
                }
                rs = db->query(sql, values);
            } else {
                rs = db->call(src.procedure, params);
            }
        } catch (const db::DbError &e) {
            throw ReportError(QStringLiteral("The data source %1 of %2 failed: %3").arg(src.name, report_.name(), e.message()));
        }
        std::vector<int> index;
        for (const ColumnDef &c : src.columns) {
            const int i = rs.fieldIndex(c.name);
            if (i < 0)
                throw ReportError(QStringLiteral("The data source %1 of %2 returned no column %3.")
                                      .arg(src.name, report_.name(), c.name));
            index.push_back(i);
        }
        std::vector<std::vector<QVariant>> rows;
        rows.reserve(rs.rows().size());
        for (const db::Row &r : rs.rows()) {
            std::vector<QVariant> row(src.columns.size());
            for (size_t c = 0; c < src.columns.size(); ++c) {
                bool ok = true;
                row[c] = typedColumn(r[index[c]], src.columns[c].type, &ok);
                if (!ok)
                    throw ReportError(QStringLiteral("The column %1 of the data source %2 of %3 holds \"%4\", which is not %5.")
                                          .arg(src.columns[c].name, src.name, report_.name(), toText(r[index[c]]),
                                               valueTypeName(src.columns[c].type)));
            }
            rows.push_back(std::move(row));
            if (s != 0)
                break; // a lookup: its first row
        }
        // A lookup that found nothing still gets one null for each column, so its fields read as
        // null.
        if (s == 0)
            rows_ = std::move(rows);
        else
            lookups_[s] = rows.empty() ? std::vector<QVariant>(src.columns.size()) : std::move(rows.front());
    }
}

// Evaluates the group keys of each row, sorts the rows by them and numbers the group instances.
// Afterwards rows_, keys_ and the inner lists of instances_ share one index, the row's place in
// the sorted order; reordering one without the others would print rows under the wrong group.
void Layout::groupRows()
{
    const TemplateDef &def = report_.definition();
    const size_t groups = def.groups.size();
    instances_.assign(groups, {});
    keys_.clear();
    if (groups == 0 || rows_.empty())
        return;
    const size_t n = rows_.size();
    keys_.assign(n, std::vector<QVariant>(groups));
    for (size_t r = 0; r < n; ++r) {
        row_ = static_cast<int>(r);
        for (size_t g = 0; g < groups; ++g) {
            try {
                keys_[r][g] = evaluate(def.groups[g].key, *this);
            } catch (const ReportError &e) {
                throw ReportError(context(QStringLiteral("the key of group %1: %2").arg(def.groups[g].name, e.description()),
                                          def.groups[g].line));
            }
        }
    }
    row_ = -1;
    // Groups kept as read come in the order their keys first appear.
    std::vector<std::vector<int>> firstSeen(groups);
    for (size_t g = 0; g < groups; ++g) {
        if (def.groups[g].order != GroupDef::AsRead)
            continue;
        QHash<QString, int> seen;
        firstSeen[g].resize(n);
        for (size_t r = 0; r < n; ++r) {
            const QString k = sameValueKey(keys_[r][g]);
            auto it = seen.find(k);
            if (it == seen.end())
                it = seen.insert(k, static_cast<int>(r));
            // Keys C, A, C become 0, 1, 0, the row where each key was first met, and the sort
            // compares these numbers in place of the keys.
            firstSeen[g][r] = *it;
        }
    }
    std::vector<size_t> order(n);
    std::iota(order.begin(), order.end(), 0);
    // The sort has to be stable: rows that agree in all their groups keep the order in which the
    // data source gave them. An inner group is looked at only where the outer ones are equal.
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        for (size_t g = 0; g < groups; ++g) {
            int c = 0;
            switch (def.groups[g].order) {
            case GroupDef::Ascending: c = compareForSort(keys_[a][g], keys_[b][g]); break;
            case GroupDef::Descending: c = -compareForSort(keys_[a][g], keys_[b][g]); break;
            case GroupDef::AsRead: c = firstSeen[g][a] < firstSeen[g][b] ? -1 : (firstSeen[g][a] > firstSeen[g][b] ? 1 : 0); break;
            }
            if (c != 0)
                return c < 0;
        }
        return false;
    });
    std::vector<std::vector<QVariant>> rows(n), keys(n);
    for (size_t i = 0; i < n; ++i) {
        rows[i] = std::move(rows_[order[i]]);
        keys[i] = std::move(keys_[order[i]]);
    }
    rows_ = std::move(rows);
    keys_ = std::move(keys);
    for (size_t g = 0; g < groups; ++g)
        instances_[g].resize(n);
    // A change in an outer group starts a new instance of each inner one too, even where the inner
    // key stays the same. Keys A/1, A/2, B/2 number the outer group 0, 0, 1 and the inner one 0,
    // 1, 2. The numbers never fall, so computeSummaries() can take the last one plus one as the
    // count of instances.
    std::vector<int> counter(groups, -1);
    for (size_t r = 0; r < n; ++r) {
        bool changed = r == 0;
        for (size_t g = 0; g < groups; ++g) {
            if (!changed && compareValues(keys_[r][g], keys_[r - 1][g]) != 0)
                changed = true;
            if (changed)
                ++counter[g];
            instances_[g][r] = counter[g];
        }
    }
}

// Works out each summary once for each instance of its group, or once for the whole report when
// the group is negative. The results are gathered aside and stored at the end: until then
// summaries_ is empty, and that is how summary() notices a summary used inside another.
void Layout::computeSummaries()
{
    const TemplateDef &def = report_.definition();
    summaries_.clear();
    std::vector<std::vector<QVariant>> results;
    for (size_t i = 0; i < def.summaries.size(); ++i) {
        const SummaryDef &s = def.summaries[i];
        const int instances = s.group < 0 ? 1 : (rows_.empty() ? 0 : instances_[static_cast<size_t>(s.group)].back() + 1);
        std::vector<QVariant> sum(static_cast<size_t>(instances)), lo(sum.size()), hi(sum.size());
        std::vector<qint64> count(sum.size(), 0);
        std::vector<QSet<QString>> different(s.op == SummaryOp::DistinctCount ? sum.size() : 0);
        for (size_t r = 0; r < rows_.size(); ++r) {
            row_ = static_cast<int>(r);
            const size_t inst = s.group < 0 ? 0 : static_cast<size_t>(instances_[static_cast<size_t>(s.group)][r]);
            // Without an expression each row counts. With one, nulls are skipped before the count,
            // so they do not weigh on an average: 10, null, 20 gives 30 / 2 = 15.
            if (s.value.isNull()) {
                ++count[inst];
                continue;
            }
            QVariant v;
            try {
                v = evaluate(s.value, *this);
            } catch (const ReportError &e) {
                throw ReportError(QStringLiteral("A %1 of %2: %3").arg(summaryOpName(s.op), report_.name(), e.description()));
            }
            if (valueType(v) == ValueType::Null)
                continue;
            ++count[inst];
            if (s.op == SummaryOp::DistinctCount)
                different[inst].insert(sameValueKey(v));
            if (s.op == SummaryOp::Sum || s.op == SummaryOp::Average) {
                if (!isNumeric(valueType(v)))
                    throw ReportError(QStringLiteral("A %1 of %2 is given %3 \"%4\", not a number.")
                                          .arg(summaryOpName(s.op), report_.name(), valueTypeName(valueType(v)), toText(v)));
                // Sum adds the rounded figures, while Average adds the amounts as stored.
                const QVariant line = s.op == SummaryOp::Sum ? asPrinted(v) : v;
                sum[inst] = valueType(sum[inst]) == ValueType::Null ? line : *addValues(sum[inst], line);
            }
            if (valueType(lo[inst]) == ValueType::Null || compareValues(v, lo[inst]) < 0)
                lo[inst] = v;
            if (valueType(hi[inst]) == ValueType::Null || compareValues(v, hi[inst]) > 0)
                hi[inst] = v;
        }
        std::vector<QVariant> out(sum.size());
        for (size_t k = 0; k < out.size(); ++k) {
            switch (s.op) {
            // With no value to work on, a sum is the integer 0, while average, minimum and maximum
            // stay null and print as nothing.
            case SummaryOp::Sum: out[k] = valueType(sum[k]) == ValueType::Null ? QVariant(qint64(0)) : sum[k]; break;
            case SummaryOp::Count: out[k] = count[k]; break;
            case SummaryOp::DistinctCount: out[k] = qint64(different[k].size()); break;
            case SummaryOp::Average:
                out[k] = count[k] ? QVariant(*toNumber(sum[k]) / static_cast<double>(count[k])) : QVariant();
                break;
            case SummaryOp::Minimum: out[k] = lo[k]; break;
            case SummaryOp::Maximum: out[k] = hi[k]; break;
            }
        }
        results.push_back(std::move(out));
    }
    row_ = -1;
    summaries_ = std::move(results);
}

// ---------------------------------------------------------------- Env

QVariant Layout::parameter(int index)
{
    return report_.parameters_[static_cast<size_t>(index)].currentValue();
}

// Evaluates the formula anew at each call, so any variable it sets is set again. evaluating_ holds
// the formulas now being worked out, outermost first; an index already in it means a formula that
// reaches itself, directly or through others. The index has to come off on the error path too, or
// the next use of the formula would be taken for a loop.
QVariant Layout::formula(int index)
{
    const TemplateDef &def = report_.definition();
    if (std::find(evaluating_.begin(), evaluating_.end(), index) != evaluating_.end())
        throw ReportError(QStringLiteral("the formula {@%1} refers to itself").arg(def.formulas[static_cast<size_t>(index)].name));
    evaluating_.push_back(index);
    try {
        QVariant v = evaluate(def.formulaCode[static_cast<size_t>(index)], *this);
        evaluating_.pop_back();
        return v;
    } catch (const ReportError &e) {
        evaluating_.pop_back();
        throw ReportError(QStringLiteral("formula {@%1}: %2").arg(def.formulas[static_cast<size_t>(index)].name, e.description()));
    }
}

// Source 0 follows row_ and gives null while no row is current, as in the report header. The
// others have one fixed row, the same for each band.
QVariant Layout::field(int source, int column)
{
    if (source == 0) {
        if (row_ < 0 || row_ >= static_cast<int>(rows_.size()))
            return {};
        return rows_[static_cast<size_t>(row_)][static_cast<size_t>(column)];
    }
    const auto &row = lookups_[static_cast<size_t>(source)];
    return static_cast<size_t>(column) < row.size() ? row[static_cast<size_t>(column)] : QVariant();
}

QVariant Layout::special(SpecialField f)
{
    switch (f) {
    case SpecialField::PageNumber: return qint64(page_ + 1);
    case SpecialField::TotalPages: return qint64(totalPages_);
    case SpecialField::PrintDate: return QVariant(QDateTime(report_.printDate(), QTime(0, 0)));
    case SpecialField::RecordNumber: return qint64(row_ + 1);
    case SpecialField::Heading1: return report_.heading(1);
    case SpecialField::Heading2: return report_.heading(2);
    }
    return {};
}

QVariant Layout::summary(int index)
{
    if (static_cast<size_t>(index) >= summaries_.size())
        throw ReportError(QStringLiteral("a summary cannot be made of another summary"));
    const SummaryDef &s = report_.definition().summaries[static_cast<size_t>(index)];
    const auto &values = summaries_[static_cast<size_t>(index)];
    if (s.group < 0)
        return values.front();
    // Before the first row, as in the report header, a group's summary is that of the first row's
    // group. With no rows at all there is no instance to read, so sums and counts give 0 and the
    // others null.
    const int r = row_ >= 0 ? row_ : (rows_.empty() ? -1 : 0);
    if (r < 0)
        return s.op == SummaryOp::Sum || s.op == SummaryOp::Count || s.op == SummaryOp::DistinctCount ? QVariant(qint64(0))
                                                                                                         : QVariant();
    return values[static_cast<size_t>(instances_[static_cast<size_t>(s.group)][static_cast<size_t>(r)])];
}

QVariant Layout::variable(int slot)
{
    if (static_cast<size_t>(slot) >= variables_.size())
        variables_.resize(static_cast<size_t>(slot) + 1);
    QVariant &v = variables_[static_cast<size_t>(slot)];
    // Slots added by a resize are invalid and get their type's default here, on first reading. A
    // slot set to an invalid QVariant therefore also reads back as the default, not as null.
    if (!v.isValid())
        v = defaultValue(variableType(slot));
    return v;
}

void Layout::setVariable(int slot, const QVariant &value)
{
    if (static_cast<size_t>(slot) >= variables_.size())
        variables_.resize(static_cast<size_t>(slot) + 1);
    variables_[static_cast<size_t>(slot)] = value;
}

ValueType Layout::variableType(int slot)
{
    return report_.definition().variables[static_cast<size_t>(slot)].type;
}

// ---------------------------------------------------------------- uses

bool Layout::formulaUses(int formula, unsigned what) const
{
    return exprUses(report_.definition().formulaCode[static_cast<size_t>(formula)], what);
}

bool Layout::exprUses(const CompiledExpr &x, unsigned what) const
{
    if (x.uses & what)
        return true;
    for (int f : x.formulas)
        if (formulaUses(f, what))
            return true;
    return false;
}

// Tells PageState whether a band must be built again when it moves to a new page. An expression
// added to bands or elements has to be tested here too, or it would go on showing the number of
// the page it left.
bool Layout::bandUsesPage(const BandDef &band) const
{
    if (exprUses(band.visible, UsesPage))
        return true;
    for (const ElementDef &e : band.elements) {
        if (exprUses(e.visible, UsesPage) || exprUses(e.value, UsesPage))
            return true;
        for (const TextPart &p : e.parts)
            if (exprUses(p.value, UsesPage))
                return true;
    }
    return false;
}

// ---------------------------------------------------------------- bands

void fitText(Item &item, bool amount, bool grows)
{
    const QFont own = item.font;
    const double width = textArea(item.rect).width();
    // A growing box has no limit of height here, so its text loses no lines; addElementItems()
    // makes the box taller afterwards.
    const double height = grows ? qInf() : item.rect.height();
    // A value of more lines than its box has room for - an address typed on
    // two lines into a box of one - is shown on the lines the box has.
    if (!amount)
        item.text = textInBox(item.text, own, height);
    // An amount does not wrap: one wider than its column is drawn smaller,
    // so that it stays in its column, clear of the next. A text that does
    // not show whole on the lines its box has room for - a name that fills
    // its column - is drawn smaller rather than losing a word; one whose
    // box grows needs only its words to fit the width.
    item.font = amount ? fittedFont(item.text, own, width)
                       : fittedFont(item.text, own, width, height, item.align);
    // Drawn smaller, a text at the top of its box stands on the line its own
    // size would, beside the other texts of its row.
    if (item.font.pointSizeF() < own.pointSizeF() && !(item.align & (Qt::AlignVCenter | Qt::AlignBottom)))
        item.textTop = fontAscent(own) - fontAscent(item.font);
}

// Adds at most one item, placed relative to top, the upper edge of the element's segment in the
// band. A hidden element and a subreport add none. growth tells buildSegment() by how much the box
// became taller, so that it can move what lies below.
void Layout::addElementItems(const ElementDef &e, double top, std::vector<Item> &items, double *growth)
{
    *growth = 0;
    try {
        if (!e.visible.isNull() && !evaluateCondition(e.visible, *this))
            return;
        Item it;
        it.rect = e.rect.translated(0, -top);
        it.font = e.font;
        it.align = e.align;
        it.color = e.color;
        bool amount = false;
        switch (e.kind) {
        case ElementKind::Text: {
            QString text;
            for (const TextPart &p : e.parts)
                text += p.value.isNull() ? p.literal : formatValue(evaluate(p.value, *this), QString());
            it.kind = Item::Text;
            it.text = text;
            it.value = text;
            it.wrap = true;
            break;
        }
        case ElementKind::Field:
        case ElementKind::Summary: {
            const QVariant v = evaluate(e.value, *this);
            it.kind = Item::Text;
            it.value = v;
            it.format = e.format;
            it.text = formatValue(v, e.format);
            it.wrap = true;
            amount = isNumeric(valueType(v)) && isAmountMask(e.format);
            break;
        }
        case ElementKind::Line:
            it.kind = Item::Line;
            it.lineWidth = e.lineWidth;
            break;
        case ElementKind::Box:
            it.kind = Item::Box;
            it.lineWidth = e.lineWidth;
            it.fill = e.fill;
            break;
        case ElementKind::Picture:
            it.kind = Item::Picture;
            it.picture = std::make_shared<const QImage>(e.picture);
            break;
        case ElementKind::Barcode: {
            const QString data = barcodeData(toText(evaluate(e.value, *this)));
            it.kind = Item::Barcode;
            it.text = data;
            it.modules = code128Modules(data);
            break;
        }
        case ElementKind::RichText: {
            QString html;
            if (e.parts.empty()) {
                const QString text = toText(evaluate(e.value, *this));
                // A value that looks like rich text is taken as markup, any other is escaped.
                // Where the element has parts, the literals are markup and the values set between
                // them are escaped, so an ampersand in a name shows as typed.
                html = Qt::mightBeRichText(text) ? text : htmlOf(text);
            } else {
                for (const TextPart &p : e.parts)
                    html += p.value.isNull() ? p.literal : htmlOf(formatValue(evaluate(p.value, *this), QString()));
            }
            it.kind = Item::RichText;
            it.text = html;
            break;
        }
        case ElementKind::Subreport:
            return;
        }
        // Fitting comes before measuring: the height worked out below depends on the text, font
        // and textTop that this may change.
        if (it.kind == Item::Text)
            fitText(it, amount, e.grow);
        if (e.grow) {
            const double needed = it.kind == Item::RichText ? richTextHeight(it.text, it.font, it.rect.width())
                                                            : it.textTop + textHeight(it.text, it.font, textArea(it.rect).width(), it.align);
            if (needed > it.rect.height()) {
                *growth = needed - it.rect.height();
                it.rect.setHeight(needed);
            }
        }
        items.push_back(std::move(it));
    } catch (const ReportError &err) {
        // An error that already names its file carries its place and passes on unchanged; any
        // other gets the line of this element.
        if (!err.file().isEmpty())
            throw;
        throw ReportError(report_.definition().file, e.line, err.description());
    }
}

// Builds one block from some of a band's elements, with top as its upper edge. The elements are
// first laid out at their designed places, and only if one grew are those below it moved. first
// and last mark the items each element added, an empty range for a hidden one.
FlowBlock Layout::buildSegment(const BandDef &band, const std::vector<const ElementDef *> &elements, double top,
                               double height)
{
    FlowBlock fb;
    fb.kind = band.kind;
    fb.height = height;
    struct Placed {
        const ElementDef *e;
        size_t first, last;
        double growth;
    };
    std::vector<Placed> placed;
    bool anyGrowth = false;
    for (const ElementDef *e : elements) {
        const size_t first = fb.items.size();
        double growth = 0;
        addElementItems(*e, top, fb.items, &growth);
        placed.push_back({e, first, fb.items.size(), growth});
        anyGrowth = anyGrowth || growth > 0;
    }
    if (!anyGrowth)
        return fb;
    // A grown element pushes down what lies below it.
    // Grown elements one below the other add up, worked from the top.
    std::vector<double> shift(placed.size(), 0.0);
    double extra = 0;
    std::vector<size_t> byTop(placed.size());
    std::iota(byTop.begin(), byTop.end(), 0);
    std::stable_sort(byTop.begin(), byTop.end(), [&](size_t a, size_t b) { return placed[a].e->rect.top() < placed[b].e->rect.top(); });
    // Say A from 0 to 10 grows by 5, B from 12 to 22 grows by 3, and C starts at 24. B moves by 5,
    // C by 5 + 3 = 8, and the block becomes 8 taller. Going from the top down means shift[j] is
    // ready when a lower element needs it.
    for (size_t i : byTop) {
        double s = 0;
        for (size_t j : byTop) {
            if (j == i || placed[j].growth <= 0)
                continue;
            // The designed edges are compared, so elements side by side do not push each other.
            // The 0.01 lets an element that starts right at another's lower edge count as below it
            // despite rounding.
            if (placed[j].e->rect.bottom() <= placed[i].e->rect.top() + 0.01)
                s = std::max(s, shift[j] + placed[j].growth);
        }
        shift[i] = s;
        for (size_t k = placed[i].first; k < placed[i].last; ++k)
            fb.items[k].rect.translate(0, s);
        extra = std::max(extra, s + placed[i].growth);
    }
    fb.height = height + extra;
    return fb;
}

// Gives the band's blocks for the current row and page: none if it is hidden, one if it has no
// subreport, otherwise the band cut at each subreport with the subreport's blocks in between. A
// band 100 high with a subreport from 40 to 60 gives a segment of 40, those blocks, and a last
// segment of 40. Pages break between blocks, so a long subreport can run over several pages.
std::vector<FlowBlock> Layout::buildBand(const BandDef &band)
{
    try {
        if (!band.visible.isNull() && !evaluateCondition(band.visible, *this))
            return {};
    } catch (const ReportError &e) {
        throw ReportError(context(e.description(), band.line));
    }
    std::vector<const ElementDef *> plain;
    std::vector<const ElementDef *> subs;
    for (const ElementDef &e : band.elements)
        (e.kind == ElementKind::Subreport ? subs : plain).push_back(&e);
    std::vector<FlowBlock> out;
    if (subs.empty()) {
        out.push_back(buildSegment(band, plain, 0, band.height));
    } else {
        std::stable_sort(subs.begin(), subs.end(), [](const ElementDef *a, const ElementDef *b) { return a->rect.top() < b->rect.top(); });
        double cursor = 0;
        for (const ElementDef *s : subs) {
            std::vector<const ElementDef *> segment;
            for (const ElementDef *e : plain)
                if (e->rect.top() >= cursor && e->rect.top() < s->rect.bottom())
                    segment.push_back(e);
            FlowBlock before = buildSegment(band, segment, cursor, std::max(0.0, s->rect.top() - cursor));
            if (before.height > 0 || !before.items.empty())
                out.push_back(std::move(before));
            bool shown = true;
            try {
                shown = s->visible.isNull() || evaluateCondition(s->visible, *this);
            } catch (const ReportError &e) {
                throw ReportError(context(e.description(), s->line));
            }
            if (shown) {
                const size_t index = static_cast<size_t>(s->subreport);
                // A subreport is laid out at its first showing and kept until the next prepare();
                // later showings copy the same blocks, so its content does not follow the parent's
                // rows.
                if (!subreportDone_[index]) {
                    Layout sub(*report_.subreports_[index]);
                    subreportFlows_[index] = sub.flow(page_);
                    subreportDone_[index] = true;
                }
                for (const FlowBlock &b : subreportFlows_[index]) {
                    // Copied because the kept blocks are used again: moved in place, they would
                    // shift further at each showing. The subreport's own page breaks are dropped
                    // here, and the band's are set at the end.
                    FlowBlock copy = b;
                    for (Item &i : copy.items)
                        i.rect.translate(s->rect.left(), 0);
                    copy.newPageBefore = copy.newPageAfter = false;
                    out.push_back(std::move(copy));
                }
            }
            cursor = std::max(cursor, s->rect.bottom());
        }
        std::vector<const ElementDef *> rest;
        for (const ElementDef *e : plain)
            if (e->rect.top() >= cursor)
                rest.push_back(e);
        if (band.height > cursor || !rest.empty())
            out.push_back(buildSegment(band, rest, cursor, std::max(0.0, band.height - cursor)));
    }
    if (!out.empty()) {
        // The band's page breaks go on its outer blocks only; set on each block, they would split
        // the band. A band that gave no block causes no break.
        out.front().newPageBefore = band.newPageBefore;
        out.back().newPageAfter = band.newPageAfter;
    }
    return out;
}

// Bands of the same kind and group print in the order of the definition. Each is built only after
// the one before it has been placed, so it sees the page on which that one ended.
void Layout::emitBands(Sink &sink, BandKind kind, int group)
{
    for (const BandDef &band : report_.definition().bands) {
        if (band.kind != kind || band.group != group)
            continue;
        for (FlowBlock &b : buildBand(band))
            sink.place(std::move(b), &band);
    }
}

// A report without sources prints its detail bands once; one whose query found no rows prints just
// the report header and footer.
void Layout::generate(Sink &sink)
{
    const TemplateDef &def = report_.definition();
    const int groups = static_cast<int>(def.groups.size());
    row_ = -1;
    emitBands(sink, BandKind::ReportHeader);
    if (def.sources.empty()) {
        emitBands(sink, BandKind::Detail);
    } else {
        const int n = static_cast<int>(rows_.size());
        for (int r = 0; r < n; ++r) {
            // The outermost group that starts anew at this row, or groups if none does. With three
            // groups and changed at 1, the footers of 2 and 1 print, then the headers of 1 and 2.
            int changed = groups;
            for (int g = 0; g < groups; ++g) {
                if (r == 0 || instances_[g][r] != instances_[g][r - 1]) {
                    changed = g;
                    break;
                }
            }
            if (r > 0) {
                // A footer belongs to the group that has just ended, so row_ goes back to that
                // group's last row; otherwise its fields and summaries would give the next group's
                // values.
                row_ = r - 1;
                for (int g = groups - 1; g >= changed; --g)
                    emitBands(sink, BandKind::GroupFooter, g);
            }
            row_ = r;
            for (int g = changed; g < groups; ++g) {
                // Entered without a place: PageState fills in page and top when the next block is
                // put down, be it the group's header or, if that is hidden, whatever follows.
                pendingGroups_.push_back({formatValue(keys_[r][g], QString()), g, 0, 0});
                emitBands(sink, BandKind::GroupHeader, g);
            }
            emitBands(sink, BandKind::Detail);
        }
        if (n > 0) {
            row_ = n - 1;
            for (int g = groups - 1; g >= 0; --g)
                emitBands(sink, BandKind::GroupFooter, g);
        }
    }
    emitBands(sink, BandKind::ReportFooter);
}

// Lays out a subreport without pages of its own. page is the parent's current page and stays the
// same throughout, so a page number in it shows that page.
std::vector<FlowBlock> Layout::flow(int page)
{
    page_ = page;
    prepare();
    CollectSink sink;
    generate(sink);
    return std::move(sink.blocks);
}

// ---------------------------------------------------------------- pages

namespace {

double bandsHeight(const TemplateDef &def, BandKind kind)
{
    double h = 0;
    for (const BandDef &b : def.bands)
        if (b.kind == kind)
            h += b.height;
    return h;
}

} // namespace

// Puts blocks on pages. y is the next free height on the current page, and bodyBottom the limit
// for the body; left, headerHeight and bodyBottom must be set before the first block arrives.
// headerTop, firstRow and lastRow gain one entry for each page, from which document() later places
// the page headers and footers.
struct Layout::PageState : public Layout::Sink {
    Layout &layout;
    Document &doc;
    double left = 0;
    double headerHeight = 0;
    double bodyBottom = 0;
    double y = 0;
    bool headerPlaced = false;
    bool bodyUsed = false;
    bool breakPending = false;
    std::vector<double> headerTop;
    std::vector<int> firstRow, lastRow;

    PageState(Layout &l, Document &d) : layout(l), doc(d) {}

    // Later pages set aside the room of the page header at once; the first waits until the report
    // header is down. layout.page_ moves along, so expressions evaluated from here on see the new
    // page.
    void startPage(bool first)
    {
        doc.pages.emplace_back();
        layout.page_ = static_cast<int>(doc.pages.size()) - 1;
        y = doc.margins.top();
        headerTop.push_back(y);
        firstRow.push_back(-1);
        lastRow.push_back(-1);
        headerPlaced = !first;
        if (!first)
            y += headerHeight;
        bodyUsed = false;
    }

    void place(FlowBlock &&b, const BandDef *band) override
    {
        if (doc.pages.empty())
            startPage(true);
        if (!headerPlaced && b.kind != BandKind::ReportHeader) {
            // On the first page the page header follows the report header.
            headerTop.back() = y;
            y += headerHeight;
            headerPlaced = true;
        }
        // A break asked for while the page's body is still empty is dropped, which avoids a blank
        // page. breakPending holds a newPageAfter until another block comes, so a break after the
        // last block adds no page at the end.
        const bool mustBreak = (breakPending || b.newPageBefore) && bodyUsed;
        breakPending = false;
        // A block taller than the body stays on a page whose body is empty, since a new page would
        // give it no more room. The 0.001 keeps a block that fits exactly from being pushed over
        // by rounding.
        if (mustBreak || (bodyUsed && y + b.height > bodyBottom + 0.001)) {
            startPage(false);
            // What shows the page number is worked out again for its new page.
            if (band && layout.bandUsesPage(*band)) {
                std::vector<FlowBlock> again = layout.buildBand(*band);
                // Only a band of a single block can be swapped: with several, emitBands() may
                // already have placed some of them, and nothing tells which new block matches this
                // one.
                if (again.size() == 1) {
                    again.front().newPageAfter = b.newPageAfter;
                    b = std::move(again.front());
                }
            }
        }
        const int page = layout.page_;
        const int blockIndex = static_cast<int>(doc.blocks.size());
        doc.blocks.push_back({b.kind, page, y, b.height});
        Page &p = doc.pages.back();
        for (Item &i : b.items) {
            i.rect.translate(left, y);
            i.block = blockIndex;
            p.items.push_back(std::move(i));
        }
        for (GroupEntry &g : layout.pendingGroups_) {
            g.page = page;
            g.top = y;
            doc.groups.push_back(g);
        }
        layout.pendingGroups_.clear();
        // Stays -1 through the report header, where row_ is -1, so that the page header reads the
        // first row that prints on its page.
        if (firstRow.back() < 0)
            firstRow.back() = layout.row_;
        lastRow.back() = layout.row_;
        y += b.height;
        bodyUsed = true;
        if (b.newPageAfter)
            breakPending = true;
    }
};

// Works in two passes: the body is paged first, with room left for page headers and footers, and
// these are built in the closing loop.
Document Layout::document()
{
    const TemplateDef &def = report_.definition();
    Document doc;
    doc.name = report_.name();
    doc.pageSize = def.page.size;
    doc.margins = def.page.margins;
    page_ = 0;
    prepare();

    PageState pages(*this, doc);
    pages.left = def.page.margins.left();
    pages.headerHeight = bandsHeight(def, BandKind::PageHeader);
    const double footerHeight = bandsHeight(def, BandKind::PageFooter);
    // Also the limit of the body: a page 800 high with a bottom margin of 40 and footers of 30
    // gives 730.
    const double footerTop = def.page.size.height() - def.page.margins.bottom() - footerHeight;
    pages.bodyBottom = footerTop;
    generate(pages);
    if (doc.pages.empty())
        pages.startPage(true);
    // Holds when nothing but report header blocks, or nothing at all, was placed; the page header
    // then goes where the body stopped.
    if (!pages.headerPlaced) {
        pages.headerTop.back() = pages.y;
        pages.headerPlaced = true;
    }

    // Page headers and footers, now that the number of pages is known.
    totalPages_ = doc.pageCount();
    for (int p = 0; p < totalPages_; ++p) {
        page_ = p;
        const auto placeBands = [&](BandKind kind, double top, int row) {
            row_ = row;
            double y = top;
            for (const BandDef &band : def.bands) {
                if (band.kind != kind)
                    continue;
                for (FlowBlock &b : buildBand(band)) {
                    const int blockIndex = static_cast<int>(doc.blocks.size());
                    doc.blocks.push_back({kind, p, y, b.height});
                    for (Item &i : b.items) {
                        i.rect.translate(pages.left, y);
                        i.block = blockIndex;
                        doc.pages[static_cast<size_t>(p)].items.push_back(std::move(i));
                    }
                    y += b.height;
                }
            }
        };
        // A page header reads its fields from the first row of its page and a footer from the
        // last. For a page without rows that is -1, and fields of the first source read as null.
        placeBands(BandKind::PageHeader, pages.headerTop[static_cast<size_t>(p)], pages.firstRow[static_cast<size_t>(p)]);
        placeBands(BandKind::PageFooter, footerTop, pages.lastRow[static_cast<size_t>(p)]);
    }
    row_ = -1;
    return doc;
}

} // namespace cd::report
