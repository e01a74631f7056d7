/*
 * Turns a parsed template into a report that a caller can fill in and lay out. The constructor
 * takes over the definition, builds the parameter, formula and table objects from it, and makes a
 * child report of each subreport. Callers then set values, replace formula texts, which are
 * compiled at once, and log on, which moves the tables to another database. Rendering hands the
 * report to a Layout, so these changes must come before that call. Positions count from 1 for
 * callers and from 0 in the vectors behind them.
 */
#include "platform/report/Report.h"

#include "platform/report/Layout.h"
#include "platform/report/ReportError.h"
#include "platform/report/TemplateLocator.h"
#include "platform/report/TemplateParser.h"

#include <QRegularExpression>
#include <QTextDocumentFragment>
#include <functional>

namespace cd::report {

// ---------------------------------------------------------------- fields

void ParameterField::setCurrentValue(const QVariant &value)
{
    // A null value stands for the template's default, and the field then still counts as set.
    // value_ and set_ change only after the checks, so a refused value leaves the earlier one in
    // place.
    const ValueType to = valueTypeOf(def_->type);
    std::optional<QVariant> v;
    if (valueType(value) == ValueType::Null)
        v = defaultValue();
    else
        v = convert(value, to);
    // An Integer parameter keeps to 16 bits: 32767 passes, while 32768 is refused with the same
    // error as a value that does not convert. A default taken for a null is checked too.
    if (v && def_->type == ParameterType::Integer && (v->toLongLong() < -32768 || v->toLongLong() > 32767))
        v.reset();
    if (!v)
        throw ReportError(QStringLiteral("The value \"%1\" does not suit the %2 parameter %3.")
                              .arg(toText(value), parameterTypeName(def_->type), def_->name.trimmed()));
    value_ = *v;
    set_ = true;
}

void FormulaField::setText(const QString &text)
{
    // Compiling comes first because it throws on a bad text, and text_ must then still match the
    // code in use. index_ counts from 1, the compiled formulas from 0.
    report_->compileFormulaText(index_ - 1, text);
    text_ = text;
}

void TableLocation::setLocation(const QString &location)
{
    // One to three parts of letters, digits and underscores. A part before the last may be empty,
    // as in "Medicare..tbMedPatient"; the tests below refuse an empty text and an empty last part.
    static const QRegularExpression valid(QStringLiteral("^[A-Za-z0-9_]*(\\.[A-Za-z0-9_]*){0,2}$"));
    if (!valid.match(location).hasMatch() || location.isEmpty() || location.endsWith(u'.'))
        throw ReportError(QStringLiteral("\"%1\" is not a table location.").arg(location));
    location_ = location;
}

QString TableLocation::sqlName() const
{
    const QStringList parts = location_.split(u'.');
    if (parts.size() == 1)
        return parts[0];
    // With no database in front only the table is left: ".dbo.tbMedPatient" gives "tbMedPatient",
    // not a name that starts with a dot.
    if (parts.front().isEmpty())
        return parts.back();
    return parts.front() + u'.' + parts.back();
}

// ---------------------------------------------------------------- report

Report::Report(std::unique_ptr<TemplateDef> def, Report *parent) : def_(std::move(def)), parent_(parent)
{
    // The fields keep raw pointers into def_'s vectors, so parameters and formulas must not be
    // added to or removed from the definition while the report lives.
    parameters_.resize(def_->parameters.size());
    for (size_t i = 0; i < parameters_.size(); ++i) {
        parameters_[i].def_ = &def_->parameters[i];
        parameters_[i].position_ = static_cast<int>(i) + 1;
    }
    formulas_.resize(def_->formulas.size());
    for (size_t i = 0; i < formulas_.size(); ++i) {
        formulas_[i].report_ = this;
        formulas_[i].def_ = &def_->formulas[i];
        formulas_[i].index_ = static_cast<int>(i) + 1;
        formulas_[i].text_ = def_->formulas[i].text;
    }
    for (const TableDef &t : def_->tables) {
        TableLocation l;
        l.alias_ = t.alias;
        l.location_ = t.location;
        tables_.push_back(l);
    }
    // Each child owns its definition and points back to this report. The order is kept, so an
    // index into the template's subreports fits subreports_ as well.
    for (auto &sub : def_->subreports)
        subreports_.push_back(std::unique_ptr<Report>(new Report(std::move(sub), this)));
    // The moves left only null pointers, which a later clone() of the definition would follow.
    def_->subreports.clear();
}

Report::~Report() = default;

std::unique_ptr<Report> Report::open(const QString &name)
{
    const QString path = TemplateLocator::resolve(name);
    return openFile(path, name);
}

std::unique_ptr<Report> Report::openFile(const QString &path, const QString &displayName)
{
    return std::unique_ptr<Report>(new Report(parseTemplateFile(path, displayName), nullptr));
}

std::unique_ptr<Report> Report::fromText(const QString &text, const QString &displayName)
{
    return std::unique_ptr<Report>(new Report(parseTemplateText(text, displayName), nullptr));
}

ParameterField &Report::parameter(int position)
{
    if (position < 1 || position > parameterCount())
        throw ReportError(QStringLiteral("The report %1 has no parameter field at position %2 (it has %3).")
                              .arg(name())
                              .arg(position)
                              .arg(parameterCount()));
    return parameters_[static_cast<size_t>(position - 1)];
}

ParameterField *Report::findParameter(const QString &name)
{
    // When two names differ only in case or outer blanks, the first in template order is found.
    const QString key = parameterKey(name);
    for (ParameterField &p : parameters_)
        if (parameterKey(p.name()) == key)
            return &p;
    return nullptr;
}

std::vector<ParameterField *> Report::parameterFields()
{
    std::vector<ParameterField *> out;
    for (ParameterField &p : parameters_)
        out.push_back(&p);
    return out;
}

bool Report::setParameter(const QString &name, const QVariant &value)
{
    ParameterField *p = findParameter(name);
    if (!p)
        return false;
    // A value that does not convert throws here; false only means that the name is unknown.
    p->setCurrentValue(value);
    return true;
}

FormulaField &Report::formula(int index)
{
    if (index < 1 || index > formulaCount())
        throw ReportError(QStringLiteral("The report %1 has no formula field number %2.").arg(name()).arg(index));
    return formulas_[static_cast<size_t>(index - 1)];
}

FormulaField *Report::findFormula(const QString &name)
{
    QString n = name.trimmed();
    // "{@Options}" has 10 characters, so 7 are taken from position 2, which leaves "Options".
    if (n.startsWith(QLatin1String("{@")) && n.endsWith(u'}'))
        n = n.mid(2, n.size() - 3).trimmed();
    for (FormulaField &f : formulas_)
        if (f.formulaName().compare(n, Qt::CaseInsensitive) == 0)
            return &f;
    return nullptr;
}

void Report::compileFormulaText(int index, const QString &text)
{
    const FormulaDef &f = def_->formulas[static_cast<size_t>(index)];
    // The scope works on def_ itself, so variables and summaries added through it while compiling
    // go into this report's definition.
    TemplateScope scope(*def_);
    CompiledExpr code;
    try {
        code = compileFormula(text, scope);
    } catch (const CompileError &e) {
        throw ReportError(QStringLiteral("The formula {@%1} of %2 does not compile: %3 (at character %4 of \"%5\").")
                              .arg(f.name, name(), e.message)
                              .arg(e.offset + 1)
                              .arg(text));
    }
    // The new text must not reach back to itself through other formulas.
    std::vector<int> stack{index};
    std::vector<bool> seen(def_->formulas.size(), false);
    // Follows the references depth first, through the code now in force. If formula 1 already uses
    // formula 0, a new text for 0 that uses 1 is refused. The seen marks keep a formula shared by
    // several others from being walked twice.
    std::function<bool(const std::vector<int> &)> reaches = [&](const std::vector<int> &refs) {
        for (int r : refs) {
            if (r == index)
                return true;
            if (seen[static_cast<size_t>(r)])
                continue;
            seen[static_cast<size_t>(r)] = true;
            if (reaches(def_->formulaCode[static_cast<size_t>(r)].formulas))
                return true;
        }
        return false;
    };
    if (reaches(code.formulas))
        throw ReportError(QStringLiteral("The formula {@%1} of %2 would refer to itself.").arg(f.name, name()));
    // Replaced only after both checks, so a refused text leaves the old code working.
    def_->formulaCode[static_cast<size_t>(index)] = code;
}

Report &Report::openSubreport(const QString &subName)
{
    // Looks at direct children only; a nested subreport is opened through its own parent. The
    // reference stays owned by this report.
    for (auto &s : subreports_)
        if (s->name().compare(subName.trimmed(), Qt::CaseInsensitive) == 0)
            return *s;
    throw ReportError(QStringLiteral("The report %1 has no subreport named %2.").arg(name(), subName));
}

QStringList Report::subreportNames() const
{
    QStringList out;
    for (const auto &s : subreports_)
        out << s->name();
    return out;
}

void Report::setHeading(int number, const QString &text)
{
    if (number < 1 || number > 2)
        throw ReportError(QStringLiteral("A report has two heading texts, 1 and 2, not %1.").arg(number));
    headings_[number - 1] = text;
}

QString Report::heading(int number) const
{
    if (number < 1 || number > 2)
        return {};
    return headings_[number - 1];
}

void Report::logOn(db::Database &db, const QString &database)
{
    for (TableLocation &t : tables_) {
        const int dot = t.location().indexOf(u'.');
        if (dot < 0)
            throw ReportError(QStringLiteral("The table %1 of %2 has the location \"%3\", which names no database.")
                                  .arg(t.alias(), name(), t.location()));
        // With the database "Archive", "Medicare.dbo.tbMedPatient" becomes
        // "Archive.dbo.tbMedPatient". setLocation checks the result, so an unsuitable database
        // name throws too.
        t.setLocation(database + t.location().mid(dot));
    }
    // The connection is taken only once every table has moved.
    db_ = &db;
}

db::Database *Report::database() const
{
    // A report's own connection wins; otherwise the search climbs through the parents and gives
    // null when none has one.
    if (db_)
        return db_;
    return parent_ ? parent_->database() : nullptr;
}

Document Report::render()
{
    Layout layout(*this);
    return layout.document();
}

// ---------------------------------------------------------------- document

QString Document::plainText() const
{
    // Only pointers to a page's texts are sorted, so the page keeps its items in their own order.
    // Pages follow one another without a mark between them.
    QStringList out;
    for (const Page &p : pages) {
        std::vector<const Item *> texts;
        for (const Item &i : p.items)
            if (i.kind == Item::Text || i.kind == Item::RichText)
                texts.push_back(&i);
        std::stable_sort(texts.begin(), texts.end(), [](const Item *a, const Item *b) {
            if (std::abs(a->rect.top() - b->rect.top()) > 0.5)
                return a->rect.top() < b->rect.top();
            return a->rect.left() < b->rect.left();
        });
        for (const Item *i : texts)
            out << (i->kind == Item::RichText ? QTextDocumentFragment::fromHtml(i->text).toPlainText() : i->text);
    }
    return out.join(u'\n');
}

} // namespace cd::report
