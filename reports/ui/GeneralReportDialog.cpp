/*
 * Joins the shared report frame to the table of general reports, which decides by report type the
 * caption, whether the type list is open, the pointer and what Generate runs. The frame calls
 * formLoad and, within it, captionFor; on Generate it asks hourglass before generate. Both of
 * those build the run afresh from choice(), which gathers the controls and the kept inputs.
 */
#include "reports/ui/GeneralReportDialog.h"

#include "common/Navigator.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Events.h"
#include "reports/GeneralReports.h"

#include <QComboBox>
#include <QGroupBox>
#include <QVBoxLayout>

namespace cd::reports {

frmReportOthers::frmReportOthers()
    : ReportDialog({.name = QStringLiteral("frmReportOthers"),
                    .designCaption = QStringLiteral("Medicare Logbook"),
                    .tallHeight = 5280,
                    .shortHeight = 3030,
                    .width = 4935,
                    .periodCaption = QStringLiteral("&Report Period")})
{
    fraType = ui::make<QGroupBox>(this, QStringLiteral("fraType"), QStringLiteral("Type"));
    auto *layout = new QVBoxLayout(fraType);
    typeList = ui::make<QComboBox>(fraType, QStringLiteral("cmbType"));
    ui::addItems(typeList, {QStringLiteral("INPATIENT"), QStringLiteral("ER/ HEMO")});
    typeList->setCurrentIndex(-1);
    layout->addWidget(typeList);
    body()->addWidget(fraType);
}

void frmReportOthers::formLoad()
{
    ReportDialog::formLoad();
    typeList->setEnabled(false);
    if (general::offersTypeList(ReportType())) {
        typeList->setEnabled(true);
        // The refill is silenced so that clearing and adding entries raises no change events.
        // Index -1 then leaves the list without a choice until the user makes one.
        ui::Silently quiet{typeList};
        typeList->clear();
        ui::addItems(typeList, general::typeList());
        typeList->setCurrentIndex(-1);
    }
}

std::optional<QString> frmReportOthers::captionFor() const
{
    return general::caption(ReportType(), inputs().integer(QStringLiteral("PatientType")));
}

general::Choice frmReportOthers::choice() const
{
    return {startText(), endText(), typeList->currentIndex(), userCode(),
            inputs().text(QStringLiteral("PatientType")), inputs().text(QStringLiteral("IdNum"))};
}

bool frmReportOthers::hourglass() const
{
    const auto run = general::run(ReportType(), choice());
    // A report type without a run keeps the ordinary pointer.
    return run && run->pointer == general::Pointer::Hourglass;
}

void frmReportOthers::generate()
{
    const auto run = general::run(ReportType(), choice());
    // No run for this type: nothing opens and the dialog stays up.
    if (!run)
        return;
    // This report has a window of its own, which takes the period alone; the others go through the
    // frame's runReport.
    if (run->statusOfClaims)
        nav::navigator().showStatusOfClaims(startText(), endText());
    else
        runReport(run->report);
    if (run->closesAfter)
        unload();
}

} // namespace cd::reports
