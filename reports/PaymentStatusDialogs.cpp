/*
 * Translates the choices of two payment report dialogs into a ReportRun: the procedure calls that
 * prepare the data, the viewer with its inputs, and any calls that clear up. Nothing is executed
 * here; the functions only build and return descriptions for their caller. The two namespaces
 * number their reports differently: 1 is the underpaid report in receivable but the unpaid one in
 * byPatientType, so a type must not be passed from one to the other. The second namespace can also
 * turn a report's choices into the inputs of a list of individual payments.
 */
#include "reports/PaymentStatusDialogs.h"

#include <QHash>
#include <array>

namespace cd::reports {

namespace {

ProcedureCall call(const char *name, QStringList args)
{
    return {QString::fromLatin1(name), std::move(args)};
}

// The employee code is the sole argument, the same code the prepare calls pass last. This one
// procedure serves the underpaid, overpaid, fully paid and unpaid reports alike.
ProcedureCall deleteWorkRows(const QString &employeeCode)
{
    return call("MedicRep_DeleteUnderPaid", {employeeCode});
}

} // namespace

namespace receivable {

QString caption(int reportType)
{
    switch (reportType) {
    case 1: return QStringLiteral("UnderPaid Report");
    case 2: return QStringLiteral("OverPaid Report");
    case 3: return QStringLiteral("FullyPaid Report");
    case 6: return QStringLiteral("Aging Report");
    case 15: return QStringLiteral("Claims in Progress Report");
    case 16: return QStringLiteral("Patient List With Tracking Number");
    // Several types that run accepts, such as 4 and 7, have no title of their own and get this
    // general one.
    default: return QStringLiteral("PhilHealth Reports");
    }
}

ReportRun run(int reportType, bool isUpdated, const PaymentChoice &c)
{
    ReportRun run;
    // With View All every statement and report is given "0", every type,
    // not the type left chosen in the greyed list.
    const QString medicType = c.viewAll ? QStringLiteral("0") : c.type.code;
    // Only these four types have a prepare call; the others go to the viewer without one.
    if (reportType >= 1 && reportType <= 4) {
        // Under, over, fully paid and unpaid: updated to today, or to the
        // period's end for one type or for all of them.
        static const std::array<std::array<const char *, 3>, 4> names = {{
            {"MedicRep_GetUnderPaidUpdated", "MedicRep_GetUnderPaidAll", "MedicRep_GetUnderPaid"},
            {"MedicRep_GetOverPaidUpdated", "MedicRep_GetOverPaidAll", "MedicRep_GetOverPaid"},
            {"MedicRep_GetFullyPaidUpdated", "MedicRep_GetFullyPaidAll", "MedicRep_GetFullyPaid"},
            {"MedicRep_GetUnPaidUpdated", "MedicRep_GetUnPaidAll", "MedicRep_GetUnPaid"},
        }};
        // The row is the type less one, the column the mode. Type 2 with View All and not updated
        // takes row 1, column 1: MedicRep_GetOverPaidAll.
        const auto &row = names[static_cast<size_t>(reportType - 1)];
        // isUpdated wins over View All. The updated procedure then learns of View All only through
        // the type code "0".
        const char *name = isUpdated ? row[0] : c.viewAll ? row[1] : row[2];
        run.prepare = {call(name, {c.start, c.end, medicType, c.employeeCode})};
    }
    // All denied claims for this run only: the input stays 6.
    const int runType = reportType == 6 && c.viewAll ? 8 : reportType;
    const QString agency = c.viewAll ? QStringLiteral("ALL") : c.type.description;
    // Branches on runType, so the denied claims report with View All follows case 8.
    switch (runType) {
    case 4:
        run.viewer = nav::Viewer::frmView2;
        run.inputs.set(QStringLiteral("WhatReport"), 6).set(QStringLiteral("ReportType"), 4);
        break;
    case 14: case 15: case 17: case 18: case 19: case 20: case 22: {
        // The keys must match the case labels above: value() answers 0 for a key it lacks, which
        // would go out as the report number. Type 22, for example, opens report 34.
        static const QHash<int, int> numbers = {{14, 8}, {15, 9}, {17, 22}, {18, 23}, {19, 24}, {20, 25}, {22, 34}};
        run.viewer = nav::Viewer::frmView2;
        run.inputs.set(QStringLiteral("WhatReport"), numbers.value(runType)).set(QStringLiteral("ReportType"), runType);
        break;
    }
    case 16:
        run.viewer = nav::Viewer::frmView2;
        // The one branch that sets no ReportType; the report number alone selects this list.
        run.inputs.set(QStringLiteral("WhatReport"), 17);
        break;
    case 1: case 2: case 3: case 6: case 7: case 8: case 9: case 10: case 12: case 13:
        run.viewer = nav::Viewer::frmView;
        // These types share report 5 and are told apart by ReportType. It takes runType, so type 6
        // with View All reaches the viewer as 8.
        run.inputs.set(QStringLiteral("WhatReport"), 5).set(QStringLiteral("ReportType"), runType);
        break;
    default:
        // An unlisted type, such as 5 or 21, gets a default ReportRun without the period and type
        // inputs set below.
        return {};
    }
    // Every report: the period, the type's name and its code, in that order.
    run.inputs.set(QStringLiteral("StartDate"), c.start).set(QStringLiteral("EndDate"), c.end);
    run.inputs.set(QStringLiteral("Agency"), agency).set(QStringLiteral("MedicType"), medicType);
    // The reports that read no work rows leave them; the others clear the
    // user's rows (the payment-status ones read them, 7 and 22 too).
    static const QList<int> keep = {6, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20};
    // Of the types that get this far, 1 to 4, 7 and 22 are cleared. A new type is cleared as well
    // unless it is added to the list.
    if (!keep.contains(runType))
        run.cleanup = {deleteWorkRows(c.employeeCode)};
    return run;
}

} // namespace receivable

namespace byPatientType {

std::optional<QString> caption(const QString &reportType)
{
    static const QHash<QString, QString> captions = {
        {QStringLiteral("1"), QStringLiteral("UnPaid Report")},    {QStringLiteral("2"), QStringLiteral("UnderPaid Report")},
        {QStringLiteral("3"), QStringLiteral("FullyPaid Report")}, {QStringLiteral("4"), QStringLiteral("OverPaid Report")},
        {QStringLiteral("5"), QStringLiteral("UnderPaid Report")}, {QStringLiteral("6"), QStringLiteral("OverPaid Report")},
        {QStringLiteral("7"), QStringLiteral("FullyPaid Report")},
    };
    // The lookup compares text, so " 2 " matches but "02" does not, although run would read both
    // as 2. Types 8 to 13 have no caption and give nullopt.
    const auto it = captions.constFind(reportType.trimmed());
    if (it == captions.constEnd())
        return std::nullopt;
    return *it;
}

ReportRun run(const QString &reportType, const PaymentChoice &c, int patientIndex, const QString &typeText)
{
    // Per report type: the procedure with View All, and without.
    static const QHash<int, std::pair<const char *, const char *>> names = {
        {1, {"MedicRep_GetUnPaidAll", "MedicRep_GetUnPaid"}},
        {2, {"MedicRep_GetUnderPaidAll", "MedicRep_GetUnderPaid"}},
        {3, {"MedicRep_GetFullyPaidAll", "MedicRep_GetFullyPaid"}},
        {4, {"MedicRep_GetOverPaidAll", "MedicRep_GetOverPaid"}},
        {5, {"MedicRep_GetPaymentUnderPaidAll", "MedicRep_GetPaymentUnderPaid"}},
        {6, {"MedicRep_GetPaymentOverPaidAll", "MedicRep_GetPaymentOverPaid"}},
        {7, {"MedicRep_GetPaymentFullyPaidAll", "MedicRep_GetPaymentFullyPaid"}},
        {8, {"MedicRep_GetPaymentUnderPaidAllByIndividual", "MedicRep_GetPaymentUnderPaidByIndividual"}},
        {9, {"MedicRep_GetPaymentOverPaidAllByIndividual", "MedicRep_GetPaymentOverPaidByIndividual"}},
        {10, {"MedicRep_GetPaymentFullyPaidAllByIndividual", "MedicRep_GetPaymentFullyPaidByIndividual"}},
        {11, {"MedicRep_GetPaymentUnderPaidAllByCompany", "MedicRep_GetPaymentUnderPaidByCompany"}},
        {12, {"MedicRep_GetPaymentOverPaidAllByCompany", "MedicRep_GetPaymentOverPaidByCompany"}},
        {13, {"MedicRep_GetPaymentFullyPaidAllByCompany", "MedicRep_GetPaymentFullyPaidByCompany"}},
    };
    // Text that is no number becomes 0. No procedure matches it, yet the viewer and its inputs are
    // still filled in, unlike the empty run receivable returns for an unknown type.
    const int type = reportType.trimmed().toInt();
    // The procedures count patient types from 1, the list from 0: index 2 is sent as "3".
    const QString patientCode = QString::number(patientIndex + 1);
    ReportRun run;
    if (const auto it = names.constFind(type); it != names.constEnd()) {
        // The argument lists differ by group. Types 1 to 4 never send the patient type. From 5 on,
        // View All sends it in place of the membership type, while a single type sends both, with
        // the patient type last, after the employee code.
        if (type <= 4)
            run.prepare = {call(c.viewAll ? it->first : it->second, {c.start, c.end, c.type.code, c.employeeCode})};
        else if (c.viewAll)
            run.prepare = {call(it->first, {c.start, c.end, patientCode, c.employeeCode})};
        else
            run.prepare = {call(it->second, {c.start, c.end, c.type.code, c.employeeCode, patientCode})};
    }
    run.viewer = nav::Viewer::frmView;
    // Title carries the patient type as its index from 0, not as the code from 1 given to the
    // procedures.
    run.inputs.set(QStringLiteral("WhatReport"), 54)
        .set(QStringLiteral("ReportType"), type)
        .set(QStringLiteral("StartDate"), c.start)
        .set(QStringLiteral("EndDate"), c.end)
        .set(QStringLiteral("Title"), QString::number(patientIndex))
        // The list's title names the membership type; with View All it
        // lists every type, which the type still chosen would misname.
        .set(QStringLiteral("MedicType"), c.viewAll ? QStringLiteral("ALL") : typeText.trimmed());
    return run;
}

bool offersPaymentList(const QString &reportType)
{
    // These are the types whose procedures in run take a patient type. Text that is no number
    // reads as 0 and gets no offer.
    const int type = reportType.trimmed().toInt();
    return type >= 5 && type <= 13;
}

QString paymentListQuestion()
{
    return QStringLiteral("Do you want to print Individual Medicare Payment on this category?");
}

nav::PaymentStatusInputs paymentList(const QString &reportType, int patientIndex, int typeIndex, const QDate &start,
                                     const QDate &end, bool viewAll)
{
    nav::PaymentStatusInputs in;
    // Moves types 5 to 13 onto 1 to 9, so 5 becomes "1" and 13 becomes "9". Call it only for types
    // offersPaymentList accepts; a lower one would give zero or a negative number.
    in.reportType = QString::number(reportType.trimmed().toInt() - 4);
    in.fromReport = true;
    // Both list positions are passed on as they are, counted from 0.
    in.patientType = QString::number(patientIndex);
    in.medType = QString::number(typeIndex);
    in.startDate = start;
    in.endDate = end;
    in.viewAll = viewAll;
    return in;
}

} // namespace byPatientType

} // namespace cd::reports
