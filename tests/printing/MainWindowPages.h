#pragma once
// The main window's prints as a clerk makes them on a demo claim: the
// claim's row chosen on the Computed list, and every report viewer a
// command opens laid out as the viewer loads it.
#include "common/Navigator.h"
#include "mainwindow/MainRules.h"
#include "mainwindow/ui/MainWindow.h"
#include "platform/report/Report.h"
#include "platform/ui/Controls.h"
#include "platform/ui/ListGrid.h"
#include "printing/ViewerInputs.h"
#include "printing/ViewerRules.h"
#include "tests/support/WidgetFinder.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QRadioButton>
#include <functional>
#include <gtest/gtest.h>
#include <utility>
#include <vector>

namespace cd::test {

// A report viewer's report laid out for the inputs its caller gives; a
// load that fails fails the test and answers an empty document.
inline report::Document laidOutAsGiven(db::Database &db, nav::Viewer viewer, const QList<nav::Input> &inputs)
{
    const printing::ViewerRules &rules = printing::viewerRules(viewer);
    printing::ViewerInputState &in = rules.inputs();
    in.clear();
    for (const nav::Input &input : inputs)
        in.set(input.name, input.value);
    printing::ViewerLoad load(in, db);
    try {
        printing::loadReport(rules.catalogue(), load);
    } catch (...) {
        ADD_FAILURE() << printing::failureDescription(std::current_exception()).toStdString();
        return {};
    }
    return load.report->render();
}

// The report viewers a window opens, each laid out as it opens.
class PagesShown : public nav::Navigator {
public:
    explicit PagesShown(std::function<report::Document(const nav::WindowRequest &)> layOut)
        : layOut_(std::move(layOut)), previous_(nav::installNavigator(this))
    {
    }
    ~PagesShown() override { nav::installNavigator(previous_); }
    PagesShown(const PagesShown &) = delete;
    PagesShown &operator=(const PagesShown &) = delete;

    std::vector<report::Document> take() { return std::exchange(shown_, {}); }

protected:
    nav::WindowResult open(const nav::WindowRequest &request) override
    {
        shown_.push_back(layOut_(request));
        return {};
    }

private:
    std::function<report::Document(const nav::WindowRequest &)> layOut_;
    nav::Navigator *previous_;
    std::vector<report::Document> shown_;
};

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
