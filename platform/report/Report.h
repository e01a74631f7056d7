#pragma once
// An open report: a template with the values a caller gives it, ready to be
// laid out into pages (render) for the viewer, the printer or an export.
//
//   auto report = cd::report::Report::open("\\Reports\\Charges.rpt");
//   report->setHeading(1, hospitalName);
//   for (ParameterField *p : report->parameterFields())
//       if (parameterKey(p->name()) == "@STRIDNUM") p->setCurrentValue(idNum);
//   report->parameter(109).setCurrentValue(barcodeText);      // by position, from 1
//   if (auto *f = report->findFormula("{@Options}")) f->setText("BooleanVar ShowTrackingNumber:=true");
//   report->openSubreport("ChargesSummary.rpt").setParameter("@STRIDNUM", idNum);
//   report->logOn(db, "Medicare");
//   Document doc = report->render();
#include "platform/report/Document.h"
#include "platform/report/Template.h"

#include <QDate>
#include <QString>
#include <QVariant>
#include <memory>
#include <vector>

namespace cd::db {
class Database;
}

namespace cd::report {

class Report;

class ParameterField {
public:
    // The name as the template writes it (blanks and case kept).
    const QString &name() const { return def_->name; }
    ParameterType type() const { return def_->type; }
    int position() const { return position_; } // from 1

    // Converts the value to the field's type (a text "True" or "1" for a
    // Boolean, "01/31/2024" for a date, ...); throws ReportError when it does
    // not convert. A later value replaces an earlier one.
    void setCurrentValue(const QVariant &value);
    bool hasCurrentValue() const { return set_; }
    void clearCurrentValue() { set_ = false; value_ = {}; }
    // The value given, or the template's default when none was given.
    QVariant currentValue() const { return set_ ? value_ : def_->defaultValue; }
    const QVariant &defaultValue() const { return def_->defaultValue; }

private:
    friend class Report;
    const ParameterDef *def_ = nullptr;
    int position_ = 0;
    bool set_ = false;
    QVariant value_;
};

class FormulaField {
public:
    // "{@Options}", as the formula is found by name.
    QString name() const { return QStringLiteral("{@%1}").arg(def_->name); }
    // "Options".
    const QString &formulaName() const { return def_->name; }
    int index() const { return index_; } // from 1
    const QString &text() const { return text_; }
    // Compiles the new text at once; throws ReportError (naming the formula)
    // when it does not compile, and then keeps the text it had.
    void setText(const QString &text);

private:
    friend class Report;
    Report *report_ = nullptr;
    const FormulaDef *def_ = nullptr;
    int index_ = 0;
    QString text_;
};

class TableLocation {
public:
    const QString &alias() const { return alias_; }
    // "Medicare.dbo.tbMedPatient": database, owner and table.
    const QString &location() const { return location_; }
    // Throws ReportError for a text that is not a table location.
    void setLocation(const QString &location);
    // The name a statement uses: "Medicare.tbMedPatient" (the owner left out).
    QString sqlName() const;

private:
    friend class Report;
    QString alias_;
    QString location_;
};

class Report {
public:
    // Opens a template by the name the callers use ("\Reports\X.rpt",
    // "\REPORTS\KSV\X.rpt", in any case; TemplateLocator), or by a path to a
    // file. Throws ReportError: a missing template, a fault in the template.
    static std::unique_ptr<Report> open(const QString &name);
    static std::unique_ptr<Report> openFile(const QString &path, const QString &displayName = {});
    static std::unique_ptr<Report> fromText(const QString &text, const QString &displayName);
    ~Report();
    Report(const Report &) = delete;
    Report &operator=(const Report &) = delete;

    // The template's file name, or the subreport's name.
    const QString &name() const { return def_->name; }
    bool isSubreport() const { return parent_ != nullptr; }

    // Parameter fields, in the template's order.
    int parameterCount() const { return static_cast<int>(parameters_.size()); }
    // By position from 1; throws ReportError when the template has no such position.
    ParameterField &parameter(int position);
    // By name, trimmed and upper-cased on both sides; nullptr when there is none.
    ParameterField *findParameter(const QString &name);
    std::vector<ParameterField *> parameterFields();
    // Convenience: throws ReportError when there is no such position; by name
    // returns false when the template has no such parameter.
    void setParameter(int position, const QVariant &value) { parameter(position).setCurrentValue(value); }
    bool setParameter(const QString &name, const QVariant &value);

    // Formula fields, by index from 1 in the template's order, or by name
    // ("{@Options}" or "Options", without regard to case).
    int formulaCount() const { return static_cast<int>(formulas_.size()); }
    FormulaField &formula(int index);
    FormulaField *findFormula(const QString &name);

    // Subreports by name, without regard to case; throws ReportError when the
    // template has none of that name. Each has its own parameters and data.
    Report &openSubreport(const QString &name);
    QStringList subreportNames() const;

    // The two report-level heading texts (the hospital's name and address).
    void setHeading(int number, const QString &text);
    QString heading(int number) const;
    // The printing date that PrintDate shows; today when never set.
    void setPrintDate(const QDate &date) { printDate_ = date; }
    QDate printDate() const { return printDate_.isValid() ? printDate_ : QDate::currentDate(); }

    // The tables the data sources read, and the log-on: every table moves to
    // `database` (its location keeps what follows the first '.'), and the
    // report reads through `db`, the program's own connection. A location
    // without a '.' fails. Subreports log on each on their own; a subreport
    // that never does reads through its report's connection.
    std::vector<TableLocation> &tables() { return tables_; }
    void logOn(db::Database &db, const QString &database);
    void setDatabase(db::Database *db) { db_ = db; }
    db::Database *database() const;

    // Lays the report out into pages: runs the data sources with the
    // parameters' values, evaluates formulas, groups, summaries and
    // visibility. Throws ReportError (a failing statement, a value of the
    // wrong kind).
    Document render();

    const TemplateDef &definition() const { return *def_; }

private:
    friend class FormulaField;
    friend class Layout;
    explicit Report(std::unique_ptr<TemplateDef> def, Report *parent);
    void compileFormulaText(int index, const QString &text);

    std::unique_ptr<TemplateDef> def_;
    Report *parent_ = nullptr;
    std::vector<ParameterField> parameters_;
    std::vector<FormulaField> formulas_;
    std::vector<TableLocation> tables_;
    std::vector<std::unique_ptr<Report>> subreports_;
    QString headings_[2];
    QDate printDate_;
    db::Database *db_ = nullptr;
};

} // namespace cd::report
