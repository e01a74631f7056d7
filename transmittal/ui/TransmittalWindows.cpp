/*
 * Opens the transmittal windows by name or, for claim XML, with a type and date, and has failures
 * while showing them reported here.
 */
#include "transmittal/ui/TransmittalWindows.h"

#include "platform/ui/Ui.h"
#include "transmittal/ui/ClaimXmlWindow.h"
#include "transmittal/ui/TBDotsWindow.h"
#include "transmittal/ui/TransmittalReportWindow.h"
#include "transmittal/ui/TransmittalUi.h"

namespace cd::transmittal {

// Exact, case-sensitive match; the names must stay the same as those showWindow handles.
bool isWindow(const QString &name)
{
    return name == QLatin1String("frmTransmittalReport") || name == QLatin1String("frmTransmittalTBDots");
}

bool showWindow(const QString &name)
{
    if (name == QLatin1String("frmTransmittalReport"))
        ui_support::reported([] { ui::showModal(ui::instance<frmTransmittalReport>()); });
    else if (name == QLatin1String("frmTransmittalTBDots"))
        ui_support::reported([] { ui::showModal(ui::instance<frmTransmittalTBDots>()); });
    else
        return false;
    // True means the name was known, even if showing the window failed, because the result of
    // reported is dropped.
    return true;
}

void showClaimXml(int medicType, const QString &transDate)
{
    auto &window = ui::instance<frmXML>();
    window.MedicType = static_cast<qint16>(medicType);
    window.TransDate = transDate;
    ui_support::reported([&window] { ui::showModal(window); });
}

// Not wrapped in reported, so an exception here reaches the caller.
void writePatientXml(const QString &idNum)
{
    InitializeXML(idNum);
}

} // namespace cd::transmittal
