#pragma once
// The payment-status and receivable reports dialog (frmReport) and the
// payment status by patient type dialog (frmReportWPatienttype), without
// widgets: each dialog's table of report types as plain functions of the
// choices, which give the captions, the procedure that prepares the user's
// work rows with its arguments in order, the viewer with its inputs in the
// order they are set, and what runs after the viewer closes.
#include "common/Navigator.h"
#include "reports/ReportFrame.h"

#include <QString>
#include <QStringList>
#include <optional>

namespace cd::reports {

// What both dialogs are given: the period as sent, the chosen membership
// type, View All, and the user's employee code.
struct PaymentChoice {
    QString start;
    QString end;
    MemberTypeChoice type;
    bool viewAll = false;
    QString employeeCode;
};

namespace receivable {

// The window caption by report type ("PhilHealth Reports" for a type
// without one of its own).
QString caption(int reportType);
// The run of a report type (after View All turns denied claims, 6, into
// all denied claims, 8, for this run only). With View All its statement
// and its report are given the membership type "0", every type.
ReportRun run(int reportType, bool isUpdated, const PaymentChoice &choice);

} // namespace receivable

namespace byPatientType {

// The window caption by report type ("1" to "7"); none: "Form1" stays.
std::optional<QString> caption(const QString &reportType);
// The run of a report type: preparation and report 54 of the main viewer;
// the work rows stay for the next run to replace. `patientIndex` is the
// patient-type list's position (0 "BOTH" to 3 "DOS PATIENT"), `typeText`
// the membership type as the list shows it ("ALL" goes to the viewer with
// View All).
ReportRun run(const QString &reportType, const PaymentChoice &choice, int patientIndex, const QString &typeText);
// Whether Generate then offers the individual payments ("5" to "13").
bool offersPaymentList(const QString &reportType);
QString paymentListQuestion();
// The payment list's inputs for the category of a report type.
nav::PaymentStatusInputs paymentList(const QString &reportType, int patientIndex, int typeIndex, const QDate &start,
                                     const QDate &end, bool viewAll);

} // namespace byPatientType

} // namespace cd::reports
