#pragma once
// Where the Claim Form 2 fillers write: the parameter fields of the open
// form template, by position from 1, each value a text, a whole number or a
// truth value (the template converts it to the field's kind), and the
// formula that switches the tracking-number barcode. A position written
// twice keeps the later value. The fillers know nothing of the layout: the
// same position means different things in different templates.
#include <QString>
#include <QVariant>

namespace cd::report {
class Report;
}

namespace cd::printing {

class FormFields {
public:
    virtual ~FormFields() = default;
    // Throws when the template has no field at that position or the value
    // does not suit it.
    virtual void set(int position, const QVariant &value) = 0;
    // Gives the first formula of that name ("{@Options}") a new text; false
    // when the template has none.
    virtual bool setFormula(const QString &name, const QString &text) = 0;
};

// The fields of an open report.
class ReportFields : public FormFields {
public:
    explicit ReportFields(report::Report &report) : report_(report) {}
    void set(int position, const QVariant &value) override;
    bool setFormula(const QString &name, const QString &text) override;

private:
    report::Report &report_;
};

} // namespace cd::printing
