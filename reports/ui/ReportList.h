#pragma once
// The reports window (frmReportList, "Reports And Logbooks"): its menus,
// built from the menu table, and the commands of their leaf items, which
// open the targets the dispatch table names. Each load applies the menu
// visibility and the current user's rights to both menu-bearing windows.
#include "common/ui/MenuBarItems.h"
#include "platform/ui/Windows.h"

#include <memory>

class QMenuBar;

namespace cd::reports::dispatch {
struct Row;
}

namespace cd {

class ReportList : public ui::Dialog {
    Q_OBJECT
public:
    ReportList();
    ~ReportList() override;

    menus::MenuBarItems &menuItems() { return *menus_; }

    // Runs a leaf item's row, only while the item and every menu above it
    // are shown and enabled and the user holds the item's right (asked
    // where it runs). An item without a row does nothing.
    void runCommand(const QString &item);
    // Whether the item and its parents are shown and enabled.
    bool reachable(const QString &item) const;

protected:
    void formLoad() override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    static void open(const reports::dispatch::Row &row);

    QMenuBar *bar_ = nullptr;
    std::unique_ptr<menus::MenuBarItems> menus_;
};

} // namespace cd
