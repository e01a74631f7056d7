#pragma once
// The order of a claim's doctors (frmDoctorType, "Update Doctor Type"): the
// clerk types one order number per doctor in the list, and UPDATE stores
// each doctor's order and the category it names (coding/DoctorOrder.h).
// The entry windows set IdNum, show it, and reload their doctors after.
#include "common/RecordMark.h"
#include "platform/components/DoctorRows.h"
#include "platform/ui/ListCellEditor.h"
#include "platform/ui/ListGrid.h"
#include "platform/ui/Windows.h"

#include <QVariant>
#include <array>
#include <vector>

class QLabel;
class QLineEdit;
class QPushButton;

namespace cd {

class frmDoctorType : public ui::Dialog {
    Q_OBJECT
public:
    // Says when a save waits for another workstation's save of the claim.
    QLabel *lblStatus = nullptr;
    frmDoctorType();

    QString IdNum() const { return idNum_; }
    void setIdNum(const QVariant &value) { idNum_ = value.toString(); }

    QLineEdit *txtPatientName;
    QLineEdit *txtIDNum;
    QLineEdit *txtAdmDate;
    QLineEdit *txtDcrDate;
    ui::ListGrid *grdOrder;
    ui::ListCellEditor *txtEntry;
    QPushButton *cmdUpdate;

    void grdOrder_EnterCell();
    void txtEntry_KeyPress(int &keyAscii);
    void txtEntry_KeyDown(int &keyCode);
    void cmdUpdate_Click();
    bool colLocked(int col) const { return col >= 0 && col < int(locked_.size()) && locked_[size_t(col)]; }

protected:
    void formLoad() override;

private:
    void LoadInfo();
    void Load_Grid();
    void Grid_Init();

    QString idNum_;
    std::array<bool, 11> locked_{};
    // The doctors' categories and orders as the list read them.
    RecordMark mark_;
    // The doctor row each grid row lists, from row 1 (the rows never move).
    std::vector<doctors::DoctorRow> keys_;
};

} // namespace cd
