/*
 * Lets the user pick a signatory and print a claim's signature form with it. The search button
 * opens the shared signatory list with this window as its target, setSignatory receives the code
 * and name, and Print passes the code to csf::print.
 */
#include "admin/ui/ClaimSignatureFormWindow.h"

#include "admin/ClaimSignatureForm.h"
#include "admin/ui/AdminUi.h"
#include "admin/ui/SignatoryWindows.h"
#include "common/Globals.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Events.h"
#include "platform/ui/Ui.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace cd {

frmLoadSignatory::frmLoadSignatory()
{
    setObjectName(QStringLiteral("frmLoadSignatory"));
    setWindowTitle(QStringLiteral("Search Signatory"));
    auto *layout = new QGridLayout(this);
    layout->addWidget(ui::make<QLabel>(this, QStringLiteral("Label1"), QStringLiteral("Search Signatory:")), 0, 0);
    txtSignatory = ui::make<QLineEdit>(this, QStringLiteral("txtSignatory"));
    layout->addWidget(txtSignatory, 0, 1);
    cmdSearch = ui::make<QPushButton>(this, QStringLiteral("cmdSearch"), QStringLiteral("..."));
    layout->addWidget(cmdSearch, 0, 2);
    txtAsignatoryCode = ui::make<QLineEdit>(this, QStringLiteral("txtAsignatoryCode"));
    layout->addWidget(txtAsignatoryCode, 1, 1);
    cmdPrint = ui::make<QPushButton>(this, QStringLiteral("cmdPrint"), QStringLiteral("Print"));
    layout->addWidget(cmdPrint, 2, 2);
    ui::onClick(cmdSearch, [this] { cmdSearch_Click(); });
    ui::onClick(cmdPrint, [this] { cmdPrint_Click(); });
}

void frmLoadSignatory::cmdSearch_Click()
{
    auto &picker = ui::instance<frmSignatoryList>();
    // The picker is not made here but comes from ui::instance, so its target has to be set on each
    // search, before the modal call.
    picker.Target = this;
    ui::showModal(picker);
}

void frmLoadSignatory::setSignatory(const QString &code, const QString &name)
{
    txtAsignatoryCode->setText(code);
    txtSignatory->setText(name);
}

void frmLoadSignatory::cmdPrint_Click()
{
    admin::guarded([this] {
        ui::WaitCursor hourglass;
        // ReportType, UserID and TempIDNum are not set in this class, so the opener must fill them
        // before Print is clicked; ReportType otherwise stays 0.
        csf::print(globals().db(), ReportType, txtAsignatoryCode->text(), UserID, TempIDNum);
    });
}

} // namespace cd
