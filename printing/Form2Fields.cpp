#include "printing/Form2Fields.h"

#include "platform/report/Report.h"

namespace cd::printing {

void ReportFields::set(int position, const QVariant &value)
{
    report_.parameter(position).setCurrentValue(value);
}

bool ReportFields::setFormula(const QString &name, const QString &text)
{
    // The first formula of the name, in the template's order.
    for (int i = 1; i <= report_.formulaCount(); ++i) {
        report::FormulaField &f = report_.formula(i);
        if (f.name().compare(name, Qt::CaseInsensitive) == 0) {
            f.setText(text);
            return true;
        }
    }
    return false;
}

} // namespace cd::printing
