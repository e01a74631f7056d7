#pragma once
// The main window's prints as a clerk makes them on a demo claim: the
// window loaded for a clerk with the rights, the claim's row chosen on the
// Computed list, and every report a command opens laid out as the viewer
// loads it.
#include "common/Navigator.h"
#include "mainwindow/MainRules.h"
#include "mainwindow/ui/MainWindow.h"
#include "platform/report/Report.h"
#include "platform/ui/Controls.h"
#include "platform/ui/ListGrid.h"
#include "platform/components/MembershipTypes.h"
#include "platform/ui/Windows.h"
#include "tests/printing/LaidOutReport.h"
#include "tests/support/Clerk.h"
#include "tests/support/WidgetFinder.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QRadioButton>
#include <gtest/gtest.h>
#include <utility>
#include <vector>

namespace cd::test {

// A report viewer's report laid out for the inputs a window gives it; a
// load that fails fails the test and answers an empty document.
inline report::Document laidOutAsGiven(db::Database &db, nav::Viewer viewer, const QList<nav::Input> &inputs)
{
    nav::ViewerInputs given;
    for (const nav::Input &input : inputs)
        given.set(input.name, input.value);
    return laidOutReport(db, viewer, given);
}

// The main report viewer's reports a window opens, each laid out as it
// opens; any other window it opens fails the test.
class PagesShown : public nav::Navigator {
public:
    explicit PagesShown(db::Database &db) : db_(db), previous_(nav::installNavigator(this)) {}
    ~PagesShown() override { nav::installNavigator(previous_); }
    PagesShown(const PagesShown &) = delete;
    PagesShown &operator=(const PagesShown &) = delete;

    std::vector<report::Document> take() { return std::exchange(shown_, {}); }

protected:
    nav::WindowResult open(const nav::WindowRequest &request) override
    {
        EXPECT_EQ(request.window, QStringLiteral("frmView")) << request.describe().toStdString();
        shown_.push_back(laidOutAsGiven(db_, nav::Viewer::frmView, request.inputs));
        return {};
    }

private:
    db::Database &db_;
    nav::Navigator *previous_;
    std::vector<report::Document> shown_;
};

// The main window loaded for a clerk who may print Form III and IV.
inline MainWindow &mainWindowForForms(db::Database &db, const QString &login)
{
    Globals &g = globals();
    g.gMembershipType = std::make_unique<MembershipTypes>();
    EXPECT_TRUE(g.gMembershipType->InitConnection(sharedConnection()));
    grantMenuRights(db, {login});
    g.gCanForm3 = true;
    MainWindow &w = ui::instance<MainWindow>();
    w.load();
    return w;
}

// The claim's row chosen on the main window's Computed list (every claim
// computed; the out-patients' list for a key that is no admission number),
// found by its number.
inline void chooseComputed(MainWindow &w, const QString &idNum)
{
    const int computed = static_cast<int>(mainwin::Tab::Computed);
    w.setCurrentTab(computed);
    child<QRadioButton>(&w, ui::arrayName(QStringLiteral("optInOut"), mainwin::isNumericKey(idNum) ? 0 : 1))->setChecked(true);
    child<QCheckBox>(&w, QStringLiteral("chkRecent"))->setChecked(false);
    child<QLineEdit>(&w, ui::arrayName(QStringLiteral("txtSearch"), computed))->setText(idNum);
    w.LoadLists(computed);
    auto *grid = child<ui::ListGrid>(&w, ui::arrayName(QStringLiteral("flexMSHList"), computed));
    for (int row = 1; row < grid->rows(); ++row)
        if (grid->textMatrix(row, mainwin::claimColumn(mainwin::Tab::Computed)).trimmed() == idNum) {
            grid->setRow(row);
            w.flexMSHList_Click(computed);
            return;
        }
    ADD_FAILURE() << "claim " << idNum.toStdString() << " is not on the Computed list";
}

} // namespace cd::test
