/*
 * Names the template's enum values and lets expressions find and add to the parts of a template.
 * TemplateScope works directly on the TemplateDef it is given: lookups return an index from 0, or
 * -1 when nothing matches, while declared variables and summaries are appended. Compiled code
 * refers to formulas by such indexes, so the vectors' order must hold once something is compiled.
 * Cloning keeps that order.
 */
#include "platform/report/Template.h"

namespace cd::report {

QString parameterTypeName(ParameterType t)
{
    switch (t) {
    case ParameterType::Text: return QStringLiteral("text");
    case ParameterType::Boolean: return QStringLiteral("boolean");
    case ParameterType::Integer: return QStringLiteral("integer");
    case ParameterType::Number: return QStringLiteral("number");
    case ParameterType::Date: return QStringLiteral("date");
    }
    // Reached only by a value outside the enumerators. Leaving out a default case lets compilers
    // warn when a new type is not handled above.
    return {};
}

// Gives the type that a parameter's value is converted to in ParameterField::setCurrentValue, so a
// new parameter type needs its case here as well.
ValueType valueTypeOf(ParameterType t)
{
    switch (t) {
    case ParameterType::Text: return ValueType::Text;
    case ParameterType::Boolean: return ValueType::Boolean;
    case ParameterType::Integer: return ValueType::Integer;
    case ParameterType::Number: return ValueType::Number;
    case ParameterType::Date: return ValueType::Date;
    }
    return ValueType::Text;
}

QString bandKindName(BandKind kind)
{
    switch (kind) {
    case BandKind::ReportHeader: return QStringLiteral("report-header");
    case BandKind::PageHeader: return QStringLiteral("page-header");
    case BandKind::GroupHeader: return QStringLiteral("group-header");
    case BandKind::Detail: return QStringLiteral("detail");
    case BandKind::GroupFooter: return QStringLiteral("group-footer");
    case BandKind::PageFooter: return QStringLiteral("page-footer");
    case BandKind::ReportFooter: return QStringLiteral("report-footer");
    }
    return {};
}

QString parameterKey(const QString &name)
{
    // " @strIdNum " becomes "@STRIDNUM". Both sides of a comparison must go through this function.
    return name.trimmed().toUpper();
}

int TemplateScope::parameterIndex(const QString &name) const
{
    const QString key = parameterKey(name);
    for (size_t i = 0; i < def_.parameters.size(); ++i)
        if (parameterKey(def_.parameters[i].name) == key)
            return static_cast<int>(i);
    return -1;
}

int TemplateScope::formulaIndex(const QString &name) const
{
    // The name must come without braces or outer blanks, since only case is ignored here;
    // Report::findFormula strips them itself.
    for (size_t i = 0; i < def_.formulas.size(); ++i)
        if (def_.formulas[i].name.compare(name, Qt::CaseInsensitive) == 0)
            return static_cast<int>(i);
    return -1;
}

bool TemplateScope::fieldIndex(const QString &source, const QString &column, int *sourceIndex, int *columnIndex) const
{
    for (size_t s = 0; s < def_.sources.size(); ++s) {
        // An empty source name means the first source, the one the details run over; otherwise the
        // name decides.
        if (source.isEmpty() ? s != 0 : def_.sources[s].name.compare(source, Qt::CaseInsensitive) != 0)
            continue;
        const auto &cols = def_.sources[s].columns;
        for (size_t c = 0; c < cols.size(); ++c) {
            if (cols[c].name.compare(column, Qt::CaseInsensitive) == 0) {
                *sourceIndex = static_cast<int>(s);
                *columnIndex = static_cast<int>(c);
                return true;
            }
        }
        // The search ends at the first source that fits, even if it lacks the column. The two
        // outputs are written only on success.
        return false;
    }
    return false;
}

int TemplateScope::groupIndex(const QString &name) const
{
    for (size_t i = 0; i < def_.groups.size(); ++i)
        if (def_.groups[i].name.compare(name, Qt::CaseInsensitive) == 0)
            return static_cast<int>(i);
    return -1;
}

int TemplateScope::variableSlot(const QString &name) const
{
    return def_.variableIndex.value(name.toLower(), -1);
}

int TemplateScope::declareVariable(const QString &name, ValueType type)
{
    const int slot = variableSlot(name);
    // Declaring a variable again with the same type shares its slot, whatever the case of the
    // name; another type gives -1 and changes nothing.
    if (slot >= 0)
        return def_.variables[slot].type == type ? slot : -1;
    def_.variables.push_back({name, type});
    const int added = static_cast<int>(def_.variables.size()) - 1;
    // The key is lower-cased as in variableSlot, or the variable would not be found again.
    def_.variableIndex.insert(name.toLower(), added);
    return added;
}

int TemplateScope::addSummary(SummaryOp op, const CompiledExpr &value, int group)
{
    // Equal summaries are not merged: each call gets an entry and index of its own.
    def_.summaries.push_back({op, value, group});
    return static_cast<int>(def_.summaries.size()) - 1;
}

std::unique_ptr<TemplateDef> TemplateDef::clone() const
{
    auto copy = std::make_unique<TemplateDef>();
    // The unique_ptr members keep a TemplateDef from being copied whole, so the body is assigned
    // through its base and the subreports are cloned one by one, in the order that elements index
    // them by.
    static_cast<TemplateBody &>(*copy) = *this;
    copy->subreports.reserve(subreports.size());
    for (const auto &sub : subreports)
        copy->subreports.push_back(sub->clone());
    return copy;
}

} // namespace cd::report
