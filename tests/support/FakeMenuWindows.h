#pragma once
// The two menu-bearing windows as plain state, for tests of the menu
// procedures: every item in its design state; reaching the reports window
// the first time "loads" it, and its load runs the standard sequence, as
// the real window does.
#include "common/MenuItems.h"
#include "common/UserSetting.h"

#include <QHash>
#include <stdexcept>
#include <utility>

namespace cd::test {

using menus::MenuWindow;

class FakeHost : public menus::MenuHost {
public:
    explicit FakeHost(MenuWindow w)
    {
        for (const menus::MenuItem &item : menus::menuItems(w))
            state_.insert(item.name, {!item.hiddenInDesign, true});
    }
    bool isVisible(const QString &item) const override { return at(item).first; }
    void setVisible(const QString &item, bool v) override { at(item).first = v; }
    bool isEnabled(const QString &item) const override { return at(item).second; }
    void setEnabled(const QString &item, bool e) override { at(item).second = e; }
    // How often the rights loader said it applied a login's rights here.
    void rightsApplied() override { ++rightsHeard; }
    int rightsHeard = 0;

private:
    std::pair<bool, bool> &at(const QString &item) const
    {
        auto it = state_.find(item);
        if (it == state_.end())
            throw std::logic_error("no such item");
        return *it;
    }
    mutable QHash<QString, std::pair<bool, bool>> state_;
};

class FakeWindows : public menus::MenuWindows {
public:
    FakeHost main{MenuWindow::Main};
    FakeHost reports{MenuWindow::Reports};
    bool reportsLoaded = false;
    int reportLoads = 0;
    menus::MenuHost &window(MenuWindow w) override
    {
        if (w == MenuWindow::Main)
            return main;
        if (!reportsLoaded) {
            reportsLoaded = true;
            ++reportLoads;
            userSetting().applyStandardSequence();
        }
        return reports;
    }
};

} // namespace cd::test
