#pragma once
// The relative value scale picker (frmRVS, "Relative Value Scale New
// Version") and its description search (frmRVSSearch, "Search RVS").
//
//   ui::showModal(ui::instance<frmRVS>());
//   if (frmRVS::TheresSelection()) use(frmRVS::RVSCode(), frmRVS::RVSPoints());
//
// What the picker hands back outlives it and its next openings: only OK
// changes the code, section and description; the points go to 0 whenever a
// code's points are looked up; each opening starts with no selection.
#include "coding/RvsTree.h"
#include "platform/ui/ListGrid.h"
#include "platform/ui/Windows.h"

#include <QHash>

class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace cd {

class frmRVS : public ui::Dialog {
    Q_OBJECT
public:
    frmRVS();

    static QString RVSCode();
    static double RVSPoints();
    static QString RVSClassification();
    static QString RVSDescription();
    static bool TheresSelection();
    // A program that has just started: nothing picked yet.
    static void forgetPick();

    QTreeWidget *tvRVS;
    QLabel *lblRVSCode;
    QLineEdit *txtDescription;
    QLabel *lblRUV;
    QLineEdit *txtSearch;
    QPushButton *cmdSearch;
    QPushButton *cmdOk;
    QPushButton *cmdExit;

    void LoadRVS();
    void tvRVS_NodeClick(QTreeWidgetItem *node);
    void tvRVS_Collapse();
    void cmdOk_Click();
    void cmdSearch_Click();
    // Rows of the scale that the tree left out at the last load.
    const QStringList &skippedRows() const { return skipped_; }
    QTreeWidgetItem *node(const QString &key) const { return nodes_.value(key); }
    QTreeWidgetItem *selectedNode() const;

protected:
    void formLoad() override;

private:
    void display(QTreeWidgetItem *node);
    void select(QTreeWidgetItem *node);
    bool isRoot(const QTreeWidgetItem *node) const;

    QHash<QString, QTreeWidgetItem *> nodes_;
    std::vector<coding::RvsNode> order_;
    QStringList skipped_;
};

class frmRVSSearch : public ui::Dialog {
    Q_OBJECT
public:
    frmRVSSearch();

    QString SearchString; // input
    QString RVS;          // output: the key of the row chosen, "" for none

    ui::ListGrid *flexMSH;
    QPushButton *cmdOk;
    QPushButton *cmdClose;

    void cmdOk_Click();
    void cmdClose_Click();

protected:
    void formLoad() override;
};

} // namespace cd
