#pragma once
// What a few reports read of the window that opened them and stays open
// behind the viewer: the operating-room report's date and section, the
// patient type of the period reports, the petty-cash voucher just saved.
// The window implements this and hands itself to the viewer as the input
// "ReportDialog" (ReportDialogValues::input); a report opened without one
// reads empty values, as from a window never opened.
#include <QMetaType>
#include <QString>
#include <QVariant>

namespace cd::printing {

class ReportDialogValues {
public:
    virtual ~ReportDialogValues() = default;
    // The operating-room report: the date ("MM/dd/yyyy") and section stored
    // by its Generate button.
    virtual QString ReportDate() const { return {}; }
    virtual QString SectionID() const { return {}; }
    // The patient-type dialog's chosen type ("Inpatient", "Outpatient",
    // "Dialysis", "All"), or the box's text.
    virtual QString PatientType() const { return {}; }

    // The petty-cash voucher window: the voucher its save has just filled
    // in (patient, payment for, date of payment, amount refunded, entry,
    // receipt and its date, and the printing date "mm/dd/yyyy").
    virtual QString Patient() const { return {}; }
    virtual QString PayFor() const { return {}; }
    virtual QString DateNow() const { return {}; }
    virtual double Amount() const { return 0; }
    virtual QString Entry() const { return {}; }
    virtual QString ORandDate() const { return {}; }
    virtual QString DatePrint() const { return {}; }

    // The input that carries a dialog to the viewer for one showing (it is
    // not kept with the other inputs: the dialog closes after the viewer).
    static QString inputName() { return QStringLiteral("ReportDialog"); }
    static QVariant input(const ReportDialogValues *dialog);
    // The dialog an input carries, or nullptr.
    static const ReportDialogValues *from(const QVariant &input);
    // The stand-in for a report opened without its dialog: empty texts.
    static const ReportDialogValues &none();
};

} // namespace cd::printing

Q_DECLARE_METATYPE(const cd::printing::ReportDialogValues *)
