#include "reports/ui/ReportList.h"

#include "common/UserSetting.h"

#include <QMenuBar>
#include <QVBoxLayout>

namespace cd {

ReportList::ReportList()
{
    setObjectName(QStringLiteral("frmReportList"));
    setWindowTitle(QStringLiteral("Reports And Logbooks"));
    bar_ = new QMenuBar(this);
    bar_->setObjectName(QStringLiteral("mnuBar"));
    menus_ = std::make_unique<menus::MenuBarItems>(bar_, menus::MenuWindow::Reports);
    auto *layout = new QVBoxLayout(this);
    layout->setMenuBar(bar_);
    resize(720, 420);
}

ReportList::~ReportList() = default;

void ReportList::formLoad()
{
    userSetting().applyStandardSequence();
}

} // namespace cd
