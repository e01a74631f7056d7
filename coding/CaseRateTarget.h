#pragma once
// What the case-rate lookup writes into the computation window that opened
// it. Both All Case Rates computation windows (in-patient and out-patient)
// implement it and hand themselves to the lookup before showing it; index 0
// is the first case rate, 1 the second.
#include <QString>
#include <QtGlobal>

namespace cd::coding {

class CaseRateTarget {
public:
    virtual ~CaseRateTarget() = default;

    // The repetition count of a case rate (intFirstMultiplier, intSecondMultiplier).
    virtual void setFirstProcMultiplier(qint16 count) = 0;
    virtual void setSecondProcMultiplier(qint16 count) = 0;
    // Applies a case rate: `package` is the package ID minus 1, as text.
    virtual void ComputePackage(int index, const QString &package) = 0;

    // lblCaseRates(index): the case rate's name, "NONE" until one is chosen.
    virtual QString caseRateCaption(int index) const = 0;
    virtual void setCaseRateCaption(int index, const QString &caption) = 0;
    // cmbPackageID(index): the package ID of the case rate applied, "1" for none.
    virtual QString casePackageID(int index) const = 0;
    // txtPF(index): the professional fee of the case rate, as text.
    virtual QString pfText(int index) const = 0;
    virtual void setPFText(int index, const QString &text) = 0;
    // lblPF: the professional-fee total.
    virtual void setPFTotal(const QString &caption) = 0;
    // cmdLookPackage(1): the button that looks up the second case rate.
    virtual void setSecondLookupEnabled(bool enabled) = 0;
};

} // namespace cd::coding
