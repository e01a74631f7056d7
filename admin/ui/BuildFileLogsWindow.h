#pragma once
// "Build File Logs" (frmBuildFileLogs): the classification changes of one
// list, by employee or by day.
#include "platform/ui/DateControls.h"
#include "platform/ui/ListGrid.h"
#include "platform/ui/Windows.h"

#include <vector>

class QCheckBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QTabWidget;

namespace cd {

class frmBuildFileLogs : public ui::Dialog {
    Q_OBJECT
public:
    frmBuildFileLogs();

    QTabWidget *sstabBF;
    std::vector<QCheckBox *> chkEmp;
    std::vector<QGroupBox *> fraSearch;
    std::vector<QLineEdit *> txtSearch;
    std::vector<QPushButton *> cmdSearch;
    std::vector<QCheckBox *> chkDate;
    std::vector<QGroupBox *> fraDate;
    std::vector<ui::DatePicker *> dtpDate;
    std::vector<QPushButton *> cmdDate;
    std::vector<ui::ListGrid *> flexMSHList;

    void Search(int tab);

protected:
    void formLoad() override;

private:
    // The Activate box of a tab's employee (or date) filter was clicked.
    void activate(int tab, bool byEmployee);
};

} // namespace cd
