#pragma once
// Two read-only lists: the claims returned to the hospital, and a claim's
// confinements in other hospitals. Each loads anew at every showing; a
// statement that fails makes the load throw, so that the opener reports it
// and the window does not open.
#include "platform/ui/ListGrid.h"
#include "platform/ui/Windows.h"

class QPushButton;

namespace cd {

// "Returned To Hospital": the claims the server reports as returned and
// still to be refiled, numbered 1, 2, 3 ... in the fixed column.
class frmRTHList : public ui::Dialog {
    Q_OBJECT
public:
    frmRTHList();

    ui::ListGrid *grdRTH;
    QPushButton *cmdExit;

protected:
    void formLoad() override;

private:
    void LoadGrid();
    void Grid_Init();
    bool bound_ = false;
};

// "List of Confinement in Other Hospital" of the claim in IdNum.
class frmListOtherHospital : public ui::Dialog {
    Q_OBJECT
public:
    frmListOtherHospital();

    QString IdNum() const { return idNum_; }
    void setIdNum(const QString &idNum) { idNum_ = idNum; }

    ui::ListGrid *grdOtherHospital;
    QPushButton *cmdExit;

protected:
    void formLoad() override;

private:
    void Grid_Init();
    QString idNum_;
};

} // namespace cd
