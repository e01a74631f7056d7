#pragma once
// "Hospital Info" (frmHospInfo): the hospital's identity as the claim forms
// print it and the settings the administrators keep, saved together after a
// supervisor's approval and taken over by the running program.
#include "admin/HospitalInfo.h"
#include "common/ui/ListPatients.h"
#include "platform/ui/DateControls.h"
#include "platform/ui/Windows.h"

#include <array>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace cd {

class frmHospInfo : public ui::Dialog {
    Q_OBJECT
public:
    frmHospInfo();

    std::array<QLineEdit *, hospinfo::kFieldCount> txtHospInfo{};
    QToolButton *upBedsUp;
    QToolButton *upBedsDown;
    ui::DatePicker *dtpFormsDate;
    ui::DatePicker *dtpBenefitsDate;
    std::array<QCheckBox *, 2> chkPhase1{};
    QCheckBox *chkReportDescription;
    QPushButton *cmdAccountSearch;
    QPushButton *cmdNBPSearch;
    QPushButton *cmdSave;
    QPushButton *cmdClose;
    QLabel *lblStatus; // a wait for another workstation's save

    // The checks of the account and the package fields (when the focus
    // leaves them after the clerk changed them, and from their search
    // buttons); false when the field keeps the focus. The opening shows the
    // stored values as they are (showStoredNames).
    bool AccountCheck();
    bool PackageCheck();
    void cmdAccountSearch_Click();
    void cmdNBPSearch_Click();
    void cmdSave_Click();
    void upBeds_UpClick();
    void upBeds_DownClick();

    hospinfo::Values form() const;

protected:
    void formLoad() override;

private:
    void showStoredNames();
    bool searchRequested_ = false;
    // The account and package as last shown or checked: the check's search
    // runs on a change of them only.
    QString settledAccount_;
    QString settledPackage_;
    // The record as the window read it: a Save over another one made since
    // is refused.
    RecordMark mark_;
    ListPatients packages_;
};

} // namespace cd
