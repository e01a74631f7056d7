#pragma once
// The reports window (frmReportList, "Reports And Logbooks"): its menus,
// built from the menu table. Each load applies the menu visibility and the
// current user's rights to both menu-bearing windows. Its report commands
// come with the report menu's own work.
#include "common/ui/MenuBarItems.h"
#include "platform/ui/Windows.h"

#include <memory>

class QMenuBar;

namespace cd {

class ReportList : public ui::Dialog {
    Q_OBJECT
public:
    ReportList();
    ~ReportList() override;

    menus::MenuBarItems &menuItems() { return *menus_; }

protected:
    void formLoad() override;

private:
    QMenuBar *bar_ = nullptr;
    std::unique_ptr<menus::MenuBarItems> menus_;
};

} // namespace cd
