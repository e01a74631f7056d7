#pragma once
// A report template as read from its file (TemplateParser): the definition a
// Report is opened from. Coordinates and sizes are in points (1/72 inch).
#include "platform/report/Expression.h"

#include <QColor>
#include <QFont>
#include <QHash>
#include <QImage>
#include <QMarginsF>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <memory>
#include <vector>

namespace cd::report {

enum class ParameterType { Text, Boolean, Integer, Number, Date };
QString parameterTypeName(ParameterType t);
ValueType valueTypeOf(ParameterType t);

struct ParameterDef {
    QString name;          // as written in the template
    ParameterType type = ParameterType::Text;
    QVariant defaultValue; // already of the parameter's type
    int line = 0;
};

struct FormulaDef {
    QString name;          // without braces: "Options" for {@Options}
    QString text;
    int line = 0;
};

// A database table a data source reads: its alias in the statement and its
// location "Database.owner.table", which the log-on may move to another
// database.
struct TableDef {
    QString alias;
    QString location;
    int line = 0;
};

struct ColumnDef {
    QString name;
    ValueType type = ValueType::Text;
};

// A segment of a query: fixed text, the table with this index, or a column
// of receipt numbers read by the receipts' rule (platform/components/
// ReceiptNumber): its receipt in the cashier's form, or its rows under the
// receipt bound at the segment's place, in whichever form they hold it.
struct QueryPart {
    enum Kind { Text, Table, ReceiptOf, ReceiptIs };
    Kind kind = Text;
    QString text;   // Text; the column of ReceiptOf and ReceiptIs
    int table = -1; // Table
};

struct DataSourceDef {
    enum Kind { Query, Procedure };
    QString name;
    Kind kind = Query;
    std::vector<QueryPart> query;    // Query
    QString procedure;               // Procedure
    std::vector<CompiledExpr> binds; // the statement's '?' values, or the procedure's arguments
    std::vector<ColumnDef> columns;
    int line = 0;
};

struct GroupDef {
    enum Order { Ascending, Descending, AsRead };
    QString name;
    CompiledExpr key;
    Order order = Ascending;
    int line = 0;
};

enum class BandKind { ReportHeader, PageHeader, GroupHeader, Detail, GroupFooter, PageFooter, ReportFooter };
QString bandKindName(BandKind kind);

enum class ElementKind { Text, Field, Summary, Line, Box, Picture, Barcode, RichText, Subreport };

// Text with values in it: literal segments and the references between them.
struct TextPart {
    QString literal;
    CompiledExpr value; // null for a literal segment
};

struct ElementDef {
    ElementKind kind = ElementKind::Text;
    QRectF rect;                 // a line runs from rect's top left to its bottom right
    std::vector<TextPart> parts; // Text, RichText with the text in the template
    CompiledExpr value;          // Field, Summary, Barcode, RichText from a value
    CompiledExpr visible;        // null: always shown
    QString format;              // number mask or date pattern
    QFont font;
    Qt::Alignment align = Qt::AlignLeft | Qt::AlignTop;
    bool grow = false;           // the element (and its band) grows to fit its text
    double lineWidth = 0.5;
    QColor color = Qt::black;
    QColor fill;                 // Box: invalid for no fill
    QImage picture;
    int subreport = -1;          // index into TemplateDef::subreports
    int line = 0;
};

struct BandDef {
    BandKind kind = BandKind::Detail;
    int group = -1;              // GroupHeader, GroupFooter
    double height = 0;
    CompiledExpr visible;
    bool newPageBefore = false;
    bool newPageAfter = false;
    std::vector<ElementDef> elements;
    int line = 0;
};

struct PageSetup {
    QSizeF size{612, 792};       // letter, portrait
    QMarginsF margins{36, 36, 36, 36};
};

struct SummaryDef {
    SummaryOp op = SummaryOp::Sum;
    CompiledExpr value;          // null: Count of rows
    int group = -1;              // -1: the whole report
};

struct VariableDef {
    QString name;
    ValueType type = ValueType::Null;
};

// Everything of a template but its subreports: values, copied whole (the
// compiled expressions are shared, they never change).
struct TemplateBody {
    QString file;                // the file it was read from, for messages
    QString name;                // file name, or the subreport's name
    PageSetup page;
    QFont font;                  // the default font of elements
    std::vector<ParameterDef> parameters;
    std::vector<FormulaDef> formulas;
    std::vector<CompiledExpr> formulaCode; // compiled from each formula's text
    std::vector<TableDef> tables;
    std::vector<DataSourceDef> sources;    // the first is the one the details run over
    std::vector<GroupDef> groups;
    std::vector<BandDef> bands;
    std::vector<SummaryDef> summaries;
    std::vector<VariableDef> variables;
    QHash<QString, int> variableIndex;     // lower-case name -> slot
};

struct TemplateDef : TemplateBody {
    std::vector<std::unique_ptr<TemplateDef>> subreports;

    // A copy of its own for a report to change (a report takes the
    // subreports and sets formulas), the subreports copied too.
    std::unique_ptr<TemplateDef> clone() const;
};

// The Scope of a template: its names as expressions see them.
class TemplateScope : public Scope {
public:
    explicit TemplateScope(TemplateDef &def) : def_(def) {}
    int parameterIndex(const QString &name) const override;
    int formulaIndex(const QString &name) const override;
    bool fieldIndex(const QString &source, const QString &column, int *sourceIndex, int *columnIndex) const override;
    int groupIndex(const QString &name) const override;
    int variableSlot(const QString &name) const override;
    int declareVariable(const QString &name, ValueType type) override;
    int addSummary(SummaryOp op, const CompiledExpr &value, int group) override;

private:
    TemplateDef &def_;
};

// The key parameter names are matched by: trimmed and upper-cased.
QString parameterKey(const QString &name);

} // namespace cd::report
