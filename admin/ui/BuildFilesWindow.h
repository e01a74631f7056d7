#pragma once
// "Medicare Build File Maintenance": the classification of the hospital's
// chargeable items, one tab a list. frmBuildFilesNew is the current window;
// frmBuildFiles the older one, chosen when the hospital's
// isAllowBuildFileNew is off (no category "D"; a compensable flag at the
// site that uses it).
#include "admin/BuildFileClassification.h"
#include "platform/ui/ListGrid.h"
#include "platform/ui/Windows.h"

#include <QHash>
#include <QStringList>
#include <vector>

class QCheckBox;
class QGroupBox;
class QLabel;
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
    QLabel *lblStatus; // a wait for another workstation's save

    void LoadList(int tab);
    // A click on a cell of a tab's grid (its current cell).
    void CellClick(int tab);

protected:
    void formLoad() override;

private:
    void tabChanged(int tab);
    bool compensableShown(int tab) const;
    buildfiles::Variant variant_;
    // Each tab's items as its list read them, and the marks of those its own
    // clicks wrote since (by code): a click on an item that another save
    // changed since is refused.
    struct Listed {
        db::Recordset rows;
        QHash<QString, QStringList> written;
    };
    std::vector<Listed> listed_;
    // The marks of a tab's item as the window knows them stored.
    QStringList knownMarks(int tab, int row, const QString &code) const;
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
