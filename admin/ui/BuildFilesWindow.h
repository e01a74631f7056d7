#pragma once
// "Medicare Build File Maintenance": the classification of the hospital's
// chargeable items, one tab a list. frmBuildFilesNew is the current window;
// frmBuildFiles the older one, chosen when the hospital's
// isAllowBuildFileNew is off (no category "D"; a compensable flag at the
// site that uses it).
#include "admin/BuildFileClassification.h"
#include "platform/ui/ListGrid.h"
#include "platform/ui/Windows.h"

#include <vector>

class QCheckBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QTabWidget;

namespace cd {

class BuildFilesWindow : public ui::Dialog {
    Q_OBJECT
public:
    explicit BuildFilesWindow(buildfiles::Variant variant);

    QTabWidget *sstabBF;
    std::vector<QGroupBox *> fraSearch;
    std::vector<QLineEdit *> txtSearch;
    std::vector<QPushButton *> cmdSearch;
    std::vector<QGroupBox *> fraList;
    std::vector<ui::ListGrid *> flexMSHList;
    QCheckBox *chkAutoLoad;

    void LoadList(int tab);
    // A click on a cell of a tab's grid (its current cell).
    void CellClick(int tab);

protected:
    void formLoad() override;

private:
    void tabChanged(int tab);
    bool compensableShown(int tab) const;
    buildfiles::Variant variant_;
};

class frmBuildFilesNew : public BuildFilesWindow {
    Q_OBJECT
public:
    frmBuildFilesNew();
};

class frmBuildFiles : public BuildFilesWindow {
    Q_OBJECT
public:
    frmBuildFiles();
};

} // namespace cd
