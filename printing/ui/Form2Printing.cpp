/*
 * Gives the Form 2 printing core its real windows. Each print call builds a WindowScreens that
 * lives until the core returns, and the core calls back through it. Claim Form 3 and the batch
 * windows bypass the core and open directly.
 */
#include "printing/ui/Form2Printing.h"

#include "platform/fmt/Format.h"

#include "platform/ui/SettingsStore.h"
#include "platform/ui/Ui.h"
#include "printing/BatchPrint.h"
#include "printing/ui/BatchPrintWindows.h"
#include "printing/ui/frmClaimForm3.h"
#include "printing/ui/frmForm2.h"
#include "printing/ui/frmViewForm2.h"

#include <QApplication>

namespace cd::printing {

void WindowScreens::showForm(report::Report &report)
{
    auto &viewer = ui::instance<frmViewForm2>();
    viewer.setReport(report);
    // The page shows with the pointer as usual, whatever the caller's wait.
    QApplication::restoreOverrideCursor();
    ui::showModal(viewer);
}

// The dialog is handed this object too, so it must live as long as the dialog shows; the modal
// call ensures that.
void WindowScreens::showPrintDialog(const PrintDialogInputs &inputs)
{
    auto &dialog = ui::instance<frmForm2>();
    dialog.setInputs(inputs, *this);
    ui::showModal(dialog);
}

bool WindowScreens::showTrackingNumber()
{
    const QString value = ui::getSetting(QStringLiteral("QUELBY"), QStringLiteral("MEDICARE"),
                                         QStringLiteral("printTrackingNumberForm2"));
    // The setting is text: "0" gives false, "1" gives true.
    return fmt::leadingNumber(value) != 0;
}

void WindowScreens::printAcrFormat(const QString &idNum)
{
    // Calling an empty std::function would throw.
    if (acrFormat_)
        acrFormat_(idNum);
}

void printClaimForm2(const QString &idNum, int formType, bool hideDoctor, const nav::Form2Values *values,
                     std::function<void(const QString &idNum)> acrFormat)
{
    WindowScreens screens(std::move(acrFormat));
    PrintClaimForm2(screens, idNum, formType, hideDoctor, values);
}

void printBlankForm2(int formType)
{
    WindowScreens screens;
    PrintBlankForm2(screens, formType);
}

// The dialog instance is reused, so all three fields are set before each showing; one left out
// would keep the previous claim's value.
void showClaimForm3(const QString &idNum, const QString &patientName, const QString &dcrDate)
{
    auto &dialog = ui::instance<frmClaimForm3>();
    dialog.IdNum = idNum;
    dialog.PatientName = patientName;
    dialog.DCRDate = dcrDate;
    ui::showModal(dialog);
}

// Returns true only after the window has closed.
bool showBatchWindow(const QString &window)
{
    if (window == QLatin1String("frmContinuousPrint"))
        ui::showModal(ui::instance<frmContinuousPrint>());
    else if (window == QLatin1String("frmFiledClaimsPrint"))
        ui::showModal(ui::instance<frmFiledClaimsPrint>());
    else
        return false;
    return true;
}

} // namespace cd::printing
