/*
 * Brings up the follow-up windows on request, either picked by name or through a function of their
 * own. The window object comes from ui::instance, the caller's inputs are written into its public
 * fields, and ui::showModal shows it last. That order matters because a window may read its inputs
 * as it loads, as frmStatusofClaims and frmMedPaymentByPatient do in formLoad.
 */
#include "followup/ui/FollowUpNavigation.h"

#include "followup/ui/FollowUpReports.h"
#include "followup/ui/FollowUpWindows.h"
#include "followup/ui/ORList.h"
#include "followup/ui/PettyCash.h"
#include "followup/ui/Reason.h"
#include "platform/ui/Ui.h"

namespace cd::followup {

namespace {

// W needs a public IdNum that takes a QString; a window without one does not compile here.
template <class W>
void showClaim(const QString &idNum)
{
    auto &w = ui::instance<W>();
    w.IdNum = idNum;
    ui::showModal(w);
}

} // namespace

bool isWindow(const QString &window)
{
    static const QStringList windows = {QStringLiteral("frmBatchUpdateDeniedClaims"), QStringLiteral("frmCancellation"),
                                        QStringLiteral("frmPettyCash"), QStringLiteral("frmGenerateQO")};
    return windows.contains(window);
}

bool isClaimWindow(const QString &window)
{
    static const QStringList windows = {QStringLiteral("frmReason"), QStringLiteral("frmDeferredClaims"),
                                        QStringLiteral("frmPHICReceived")};
    return windows.contains(window);
}

void showWindow(const QString &window)
{
    // The names repeat those in isWindow, so a new window has to be added in both places. A name
    // that matches no branch shows nothing and reports nothing.
    if (window == QLatin1String("frmBatchUpdateDeniedClaims"))
        ui::showModal(ui::instance<frmBatchUpdateDeniedClaims>());
    else if (window == QLatin1String("frmCancellation"))
        ui::showModal(ui::instance<frmCancellation>());
    else if (window == QLatin1String("frmPettyCash"))
        ui::showModal(ui::instance<frmPettyCash>());
    else if (window == QLatin1String("frmGenerateQO"))
        ui::showModal(ui::instance<frmGenerateQO>());
}

void showClaimWindow(const QString &window, const QString &idNum)
{
    if (window == QLatin1String("frmReason"))
        showClaim<frmReason>(idNum);
    else if (window == QLatin1String("frmDeferredClaims"))
        showClaim<frmDeferredClaims>(idNum);
    else if (window == QLatin1String("frmPHICReceived"))
        showClaim<frmPHICReceived>(idNum);
}

void showViewTransmittal(const QString &viewType)
{
    auto &w = ui::instance<frmViewTransmittal>();
    w.ViewType = viewType;
    ui::showModal(w);
}

void showNearlyElapsedClaims()
{
    ui::showModal(ui::instance<frmNearlyElapsedClaims>());
}

void showORList(int descriptionType, int reportType)
{
    auto &w = ui::instance<frmORList>();
    w.DescriptionType = descriptionType;
    w.ReportType = reportType;
    ui::showModal(w);
}

void showStatusOfClaims(const QString &startDate, const QString &endDate)
{
    auto &w = ui::instance<frmStatusofClaims>();
    w.StartDate = startDate;
    w.EndDate = endDate;
    ui::showModal(w);
}

void showMedPaymentByPatient(const nav::PaymentStatusInputs &inputs)
{
    auto &w = ui::instance<frmMedPaymentByPatient>();
    w.ReportType = inputs.reportType;
    w.FromReport = inputs.fromReport;
    // Outside the report path these fields keep whatever they held, which is harmless because
    // formLoad reads them only when FromReport is set. ReportType is written either way, since the
    // caption and the search both depend on it.
    if (inputs.fromReport) {
        w.StartDate = inputs.startDate;
        w.EndDate = inputs.endDate;
        w.MedType = inputs.medType;
        w.PatientType = inputs.patientType;
        w.ViewAll = inputs.viewAll;
    }
    ui::showModal(w);
}

void showOREntry(int reportType)
{
    auto &w = ui::instance<frmOREntry>();
    w.ReportType = reportType;
    ui::showModal(w);
}

} // namespace cd::followup
