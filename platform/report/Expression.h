#pragma once
// The small formula language of report templates: the formula texts that
// callers give a report ("BooleanVar ShowTrackingNumber:= True as boolean"),
// and the values, visibility conditions, group keys and bound values that a
// template writes.
//
//   literals      "text" or 'text' (a doubled quote inside), 12, 12.5, True, False
//   references    {?Parameter}  {@Formula}  {Column}  {source.Column}
//   report fields PageNumber TotalPages PrintDate RecordNumber Heading1 Heading2
//   variables     BooleanVar | StringVar | NumberVar | CurrencyVar | DateVar |
//                 DateTimeVar name [:= value]  (Global, Shared or Local before
//                 it are allowed and change nothing); name := value
//   operators     not and or   = <> < <= > >=   &   + - * /   (  )
//                 value as boolean|string|text|number|integer|currency|date|datetime
//                 if condition then value [else value]
//   summaries     Sum(value[, Group]) Count([value][, Group]) Average Minimum Maximum
//                 DistinctCount(value[, Group]): the different values, NULL not one of them
//   text          ToText(value[, "format"]): the value as a field with that format shows it
//   statements    separated by ';' (formulas only); the last one gives the value
//   comments      // to the end of the line
//
// Keywords and names are compared without regard to case.
#include "platform/report/Value.h"

#include <QString>
#include <QVariant>
#include <memory>
#include <vector>

namespace cd::report {

enum class SpecialField { PageNumber, TotalPages, PrintDate, RecordNumber, Heading1, Heading2 };
enum class SummaryOp { Sum, Count, DistinctCount, Average, Minimum, Maximum };

QString summaryOpName(SummaryOp op);

struct Expr;
using ExprPtr = std::shared_ptr<const Expr>;

// What an expression uses, for deciding when it can be evaluated.
enum Uses : unsigned {
    UsesFields = 1,      // a column of the current row, or RecordNumber
    UsesSummaries = 2,
    UsesPage = 4,        // PageNumber
    UsesTotalPages = 8,
    UsesFormulas = 16,   // another formula (look at `formulas` for what it uses)
};

struct CompiledExpr {
    ExprPtr root;
    unsigned uses = 0;
    std::vector<int> formulas; // formula indexes referred to directly
    bool isNull() const { return !root; }
};

// A syntax error or an unknown name, at a character offset of the text.
struct CompileError {
    int offset = 0;
    QString message;
};

// The names an expression may use, resolved when it is compiled.
class Scope {
public:
    virtual ~Scope() = default;
    // -1 when there is none. Parameter names compare trimmed and upper-cased.
    virtual int parameterIndex(const QString &name) const = 0;
    virtual int formulaIndex(const QString &name) const = 0;
    // An empty source names the report's first data source.
    virtual bool fieldIndex(const QString &source, const QString &column, int *sourceIndex, int *columnIndex) const = 0;
    virtual int groupIndex(const QString &name) const = 0;
    virtual int variableSlot(const QString &name) const = 0;
    // Declares a variable (or finds the one declared with that type);
    // returns its slot, or -1 when the name is declared with another type.
    virtual int declareVariable(const QString &name, ValueType type) = 0;
    // Registers a summary the layout computes before it places the rows.
    virtual int addSummary(SummaryOp op, const CompiledExpr &value, int group) = 0;
};

// Values an expression reads while it is evaluated.
class Env {
public:
    virtual ~Env() = default;
    virtual QVariant parameter(int index) = 0;
    virtual QVariant formula(int index) = 0;
    virtual QVariant field(int source, int column) = 0;
    virtual QVariant special(SpecialField field) = 0;
    virtual QVariant summary(int index) = 0;
    virtual QVariant variable(int slot) = 0;
    virtual void setVariable(int slot, const QVariant &value) = 0;
    virtual ValueType variableType(int slot) = 0;
};

// A single value (values, conditions, keys): throws CompileError.
CompiledExpr compileExpression(const QString &text, Scope &scope);
// A formula text: statements and variable declarations allowed.
CompiledExpr compileFormula(const QString &text, Scope &scope);
// Evaluates; throws ReportError (a value of the wrong kind, a division by zero).
QVariant evaluate(const CompiledExpr &expr, Env &env);
// A condition: NULL and anything that is not a truth value count as False.
bool evaluateCondition(const CompiledExpr &expr, Env &env);

// A text as a string literal of the language: "say ""yes""".
QString quoteText(const QString &text);

// Scans from `start` (just past an opening '(') to the matching ')', skipping
// string literals and braces; returns the offset of the ')' or -1.
int matchingParenthesis(const QString &text, int start);

} // namespace cd::report
