/*
 * Finds a report dialog by its window name, applies the caller's settings to it and shows it
 * modally. The table pairs each name with a function rather than a window, so a dialog is created
 * only when its name is asked for. showReportDialog handles the monthly summary apart, because
 * that window is not a ReportDialog and can't be in the table.
 */
#include "reports/ui/ReportDialogs.h"

#include "platform/ui/Ui.h"
#include "reports/ui/GeneralReportDialog.h"
#include "reports/ui/MonthlySummaryWindow.h"
#include "reports/ui/PaymentStatusDialogs.h"
#include "reports/ui/ReportMenuDialogs.h"
#include "reports/ui/ReportFrame.h"

#include <utility>

namespace cd::reports {

namespace {

// Gives each dialog class a function of the same signature, so that one table can hold them all. A
// new dialog needs its row there to be found.
template <class T>
ReportDialog *single()
{
    return &ui::instance<T>();
}

// One row per dialog: its window name and its single instance.
const std::pair<const char *, ReportDialog *(*)()> kDialogs[] = {
    {"frmReport", &single<frmReport>},
    {"frmReportWPatienttype", &single<frmReportWPatienttype>},
    {"frmReportOthers", &single<frmReportOthers>},
    {"frmReportOthersNew", &single<frmReportOthersNew>},
    {"frmReportCompany", &single<frmReportCompany>},
    {"frmReportLog", &single<frmReportLog>},
    {"frmReportLogNew", &single<frmReportLogNew>},
    {"frmReportLogOthers", &single<frmReportLogOthers>},
    {"frmReportLogKSV", &single<frmReportLogKSV>},
    {"frmReportDate", &single<frmReportDate>},
    {"frmReportRangeWithDoc", &single<frmReportRangeWithDoc>},
    {"frmReportByYear", &single<frmReportByYear>},
    {"frmReportAllYear", &single<frmReportAllYear>},
    {"frmReportByMonth", &single<frmReportByMonth>},
    {"frmReportNew", &single<frmReportNew>},
    {"frmReportByYearNew", &single<frmReportByYearNew>},
    {"frmReportOR", &single<frmReportOR>},
    {"frmReportPatientType", &single<frmReportPatientType>},
    {"frmReportMonthMember", &single<frmReportMonthMember>},
    {"frmReportFinancial", &single<frmReportFinancial>},
};

} // namespace

ReportDialog *reportDialog(const QString &window)
{
    // The name must match exactly, case included; "frmreport" finds nothing.
    for (const auto &[name, instance] : kDialogs)
        if (window == QLatin1String(name))
            return instance();
    return nullptr;
}

bool showReportDialog(const QString &window, const QList<nav::Input> &settings)
{
    // The monthly summary takes no setting and is no parameter dialog.
    if (window == QLatin1String("frmMonthlySummary")) {
        ui::showModal(ui::instance<frmMonthlySummary>());
        return true;
    }
    ReportDialog *dialog = reportDialog(window);
    if (!dialog)
        return false;
    // Settings go on before the dialog is shown, since showModal blocks until it closes. An
    // unknown name has already returned, so no input is kept for it.
    dialog->use(settings);
    ui::showModal(*dialog);
    return true;
}

} // namespace cd::reports
