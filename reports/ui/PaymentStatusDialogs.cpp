/*
 * Turns the choices of two payment report dialogs into report runs. Each generate() gathers the
 * period, member type, "view all" flag and user code into a PaymentChoice, has its table build the
 * run for the report type, and passes that to the frame's runReport. The patient type dialog goes
 * one step further: it remembers the type that ran, and afterGenerate may offer a payment list for
 * it.
 */
#include "reports/ui/PaymentStatusDialogs.h"

#include "platform/ui/DateControls.h"
#include "platform/ui/Ui.h"
#include "reports/PaymentStatusDialogs.h"

#include <QCheckBox>
#include <QComboBox>

namespace cd::reports {

frmReport::frmReport()
    : ReportDialog({.name = QStringLiteral("frmReport"),
                    .designCaption = QStringLiteral("PhilHealth Reports"),
                    .tallHeight = 6120,
                    .shortHeight = 3840,
                    .width = 5235,
                    .memberType = true})
{
}

void frmReport::formLoad()
{
    // The frame's load comes first; a setting applied to the check box later can still change its
    // state.
    ReportDialog::formLoad();
    // The patient list with tracking numbers is of one membership type.
    if (ReportType() == 16)
        chkViewAll->setEnabled(false);
}

std::optional<QString> frmReport::captionFor() const
{
    return receivable::caption(ReportType());
}

void frmReport::generate()
{
    // memberType() has a value here, since cmdGenerate_Click stops before generate() when no type
    // is chosen.
    const PaymentChoice choice{startText(), endText(), *memberType(), viewAll(), userCode()};
    runReport(receivable::run(ReportType(), inputs().flag(QStringLiteral("isUpdated")), choice));
}

frmReportWPatienttype::frmReportWPatienttype()
    : ReportDialog({.name = QStringLiteral("frmReportWPatienttype"),
                    .designCaption = QStringLiteral("Form1"),
                    .tallHeight = 6945,
                    .shortHeight = 4695,
                    .width = 5235,
                    .memberType = true,
                    .patientType = true})
{
}

std::optional<QString> frmReportWPatienttype::captionFor() const
{
    return byPatientType::caption(reportTypeText());
}

void frmReportWPatienttype::generate()
{
    const QString type = reportTypeText();
    const PaymentChoice choice{startText(), endText(), *memberType(), viewAll(), userCode()};
    const int patientIndex = cmbPatientType->currentIndex();
    runReport(byPatientType::run(type, choice, patientIndex, cmbType->currentText()));
    // Set only once the run has come through without an exception, for afterGenerate to read.
    ran_ = type;
}

void frmReportWPatienttype::afterGenerate()
{
    if (!byPatientType::offersPaymentList(ran_))
        return;
    if (ui::msgBox(byPatientType::paymentListQuestion(), ui::Buttons::YesNo | ui::Icon::Question) != ui::Answer::Yes)
        return;
    // The list gets the positions and dates themselves, not the texts the report was given. They
    // are read before unload(), while the controls still hold the user's choices.
    nav::navigator().showMedPaymentByPatient(byPatientType::paymentList(ran_, cmbPatientType->currentIndex(),
                                                                        cmbType->currentIndex(), dpStart->value().date(),
                                                                        dpEnd->value().date(), viewAll()));
    unload();
}

} // namespace cd::reports
