/*
 * Builds the main window's frame of menu bar, status bar and one central label, and connects the
 * lock, reports and exit menu items. The constructor only creates and wires the widgets; formLoad
 * fills them from the shared globals, so the user and company name must be set before it runs.
 * formUnload releases those globals and ends the application.
 */
#include "mainwindow/MainWindow.h"

#include "common/Globals.h"
#include "reports/ReportList.h"
#include "platform/ui/Ui.h"

#include <QAction>
#include <QCoreApplication>
#include <QLabel>
#include <QMenuBar>

namespace cd {

MainWindow::MainWindow()
{
    setObjectName(QStringLiteral("frmMedicare"));
    setWindowTitle(QStringLiteral("Medicare"));
    menus_ = std::make_unique<menus::MenuBarItems>(menuBar(), menus::MenuWindow::Main);
    status_ = new ui::PanelStatusBar(3, this);
    status_->setObjectName(QStringLiteral("sbMedicare"));
    setStatusBar(status_);
    auto *body = new QLabel(this);
    body->setObjectName(QStringLiteral("lblBody"));
    body->setAlignment(Qt::AlignCenter);
    setCentralWidget(body);
    resize(1000, 680);

    connect(menus_->action(QStringLiteral("mnuLock")), &QAction::triggered, this, [this] { mnuLock_Click(); });
    connect(menus_->action(QStringLiteral("mnuReportAndLogBooks")), &QAction::triggered, this,
            [this] { mnuReportAndLogBooks_Click(); });
    connect(menus_->action(QStringLiteral("mnuExit")), &QAction::triggered, this, [this] { unload(); });
}

MainWindow::~MainWindow() = default;

void MainWindow::formLoad()
{
    showUserInitials();
    // The label is not kept as a member, so it is found by the object name given in the
    // constructor; renaming it there would leave the body blank without an error.
    if (auto *body = findChild<QLabel *>(QStringLiteral("lblBody")))
        body->setText(globals().gCompanyName);
    // EnableDisableOptions takes a non-const reference, which needs a named variable.
    qint16 tab = qint16(currentTab());
    EnableDisableOptions(tab);
}

void MainWindow::showUserInitials()
{
    const auto &user = globals().gUser;
    // Without a user the panel is cleared.
    status_->setStatusText(2, user ? user->Initial : QString());
}

void MainWindow::EnableDisableOptions(qint16 &tab)
{
    if (tab < 0 || tab > 5)
        return;
    // The commands of each tab come with the patient lists.
    lastOptionsTab_ = tab;
}

void MainWindow::mnuLock_Click()
{
    // With no lockScreen_ set, the menu item does nothing.
    if (lockScreen_)
        lockScreen_();
}

void MainWindow::mnuReportAndLogBooks_Click()
{
    ui::showModal(ui::instance<ReportList>());
}

void MainWindow::formUnload()
{
    Globals &g = globals();
    // Runs first because it needs gPatient, which is reset below.
    if (g.gPatient && g.gPatient->ActiveConnection())
        g.gPatient->CloseConnection();
    g.gUser.reset(); // closes the shared connection
    g.gClaim.reset();
    g.gDoctorList.reset();
    g.gDoctor.reset();
    g.gZipCode.reset();
    g.gZipList.reset();
    g.gMembershipType.reset();
    g.gPatient.reset();
    g.gMemberList.reset();
    g.gEmployerList.reset();
    g.gBuildFiles.reset();
    // Only asks the event loop to end; control still returns to the caller.
    QCoreApplication::quit();
}

} // namespace cd
