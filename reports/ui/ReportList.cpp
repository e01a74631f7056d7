/*
 * Builds the reports window from the menu table and turns a click on a leaf item into the opening
 * of its target. The constructor creates the menus and connects the leaf actions; formLoad() then
 * applies the menu settings and the user's rights. A click goes to runCommand(), which finds the
 * item's dispatch row, checks the state of the menus and the user's right, and passes the row to
 * open(). There the row's target decides which navigator call is made and which of the row's
 * settings go with it.
 */
#include "reports/ui/ReportList.h"

#include "common/Globals.h"
#include "common/Navigator.h"
#include "common/UserSetting.h"
#include "common/ui/FailureReport.h"
#include "platform/ui/Controls.h"
#include "platform/ui/GridFormat.h"
#include "platform/ui/Ui.h"
#include "reports/ReportDispatch.h"

#include <QAction>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QVBoxLayout>
#include <optional>

namespace cd {

namespace {

using reports::dispatch::Row;
using reports::dispatch::Target;

} // namespace

ReportList::ReportList()
{
    setObjectName(QStringLiteral("frmReportList"));
    setWindowTitle(QStringLiteral("Reports And Logbooks"));
    bar_ = new QMenuBar(this);
    bar_->setObjectName(QStringLiteral("mnuBar"));
    menus_ = std::make_unique<menus::MenuBarItems>(bar_, menus::MenuWindow::Reports);
    auto *layout = new QVBoxLayout(this);
    layout->setMenuBar(bar_);
    QFont banner(QStringLiteral("Georgia"));
    banner.setPointSize(28);
    banner.setBold(true);
    // The banner: "REPORTS &&" shows as "REPORTS &".
    for (const auto &[name, text] : {std::pair{"Label2", "PHILHEALTH"}, std::pair{"Label4", "REPORTS &"},
                                     std::pair{"Label7", "LOGBOOKS"}}) {
        auto *label = ui::make<QLabel>(this, QString::fromLatin1(name), QString::fromLatin1(text));
        label->setTextFormat(Qt::PlainText);
        label->setFont(banner);
        label->setAlignment(Qt::AlignCenter);
        layout->addWidget(label);
    }
    for (const menus::MenuItem &item : menus::menuItems(menus::MenuWindow::Reports)) {
        // A name for which the bar holds a menu is a parent that merely opens a submenu, so it
        // gets no handler, and neither does a separator.
        if (item.separator || menus_->menu(item.name))
            continue;
        // The name is copied into the handler, which therefore does not depend on the loop's item
        // when the click comes later.
        connect(menus_->action(item.name), &QAction::triggered, this, [this, name = item.name] { runCommand(name); });
    }
    resize(ui::twipsToPixels(10425), ui::twipsToPixels(7980));
}

ReportList::~ReportList() = default;

void ReportList::formLoad()
{
    UserSetting &setting = userSetting();
    // A catalogue that cannot be read leaves every governed item off: the
    // rights are not applied over it.
    const bool catalogueRead = reportingFailure([&setting] {
        setting.Initialize_MenuVisibility();
        setting.Load_MenuSetting();
    });
    setting.Initialize_Menu();
    if (catalogueRead)
        setting.Load_UserSetting();
}

void ReportList::keyPressEvent(QKeyEvent *event)
{
    // Only the close box closes the window: Esc does nothing.
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    ui::Dialog::keyPressEvent(event);
}

bool ReportList::reachable(const QString &item) const
{
    // Climbs from the item through its parents until one has no parent: a hidden or disabled menu
    // at any level makes the item unreachable. A name the table lacks gets no pass through the
    // loop and yields true, which is why runCommand() also requires a row.
    for (const menus::MenuItem *i = menus::findItem(menus::MenuWindow::Reports, item); i;
         i = i->parent.isEmpty() ? nullptr : menus::findItem(menus::MenuWindow::Reports, i->parent)) {
        if (!menus_->isVisible(i->name) || !menus_->isEnabled(i->name))
            return false;
    }
    return true;
}

void ReportList::runCommand(const QString &item)
{
    const Globals &g = globals();
    // Looked up afresh at each run, because the row depends on the site, the server's date and the
    // forms' implementation date as well as on the item.
    const Row *row = reports::dispatch::rowFor(item, g.gSiteCode, g.gServerDate().date(),
                                               g.settings.FormsImplementationDate.date());
    if (!row || !reachable(item))
        return;
    // The right is asked inside the guard too, so a failure while checking it is reported like a
    // failure while opening.
    reportingFailure([row, &item] {
        if (!modTemp::HasItemRight(menus::MenuWindow::Reports, item)) {
            ui::msgBox(QStringLiteral("Access Denied!"), ui::Buttons::OK | ui::Icon::Exclamation,
                       QStringLiteral("Message"));
            return;
        }
        open(*row);
    });
}

void ReportList::open(const Row &row)
{
    using reports::dispatch::setting;
    nav::Navigation &navigator = nav::navigator();
    switch (row.target) {
    case Target::Dialog:
        navigator.showReportDialog(row.window, row.settings);
        break;
    case Target::Viewer: {
        nav::ViewerInputs inputs;
        for (const nav::Input &s : row.settings)
            inputs.set(s.name, s.value);
        // Declared outside the if so that the hourglass, when the row asks for one, lasts until
        // showViewer() has returned and the case's scope ends.
        std::optional<ui::WaitCursor> pointer;
        if (row.hourglass)
            pointer.emplace();
        navigator.showViewer(reports::dispatch::viewerOf(row), inputs, true);
        break;
    }
    case Target::BlankForm2:
        navigator.printBlankForm2(setting(row, QStringLiteral("FormType")).toInt());
        break;
    case Target::OREntry:
        navigator.showOREntry(setting(row, QStringLiteral("ReportType")).toInt());
        break;
    case Target::ORList:
        navigator.showORList(setting(row, QStringLiteral("DescriptionType")).toInt(),
                             setting(row, QStringLiteral("ReportType")).toInt());
        break;
    case Target::PaymentList: {
        // The payment list takes ReportType as text, while the OR targets below and above take
        // theirs as a number.
        nav::PaymentStatusInputs inputs;
        inputs.reportType = setting(row, QStringLiteral("ReportType")).toString();
        inputs.fromReport = setting(row, QStringLiteral("FromReport")).toBool();
        navigator.showMedPaymentByPatient(inputs);
        break;
    }
    case Target::Window:
        navigator.showWindow(row.window);
        break;
    }
}

} // namespace cd
