#pragma once
// "Doctor's Philhealth Accreditation Build File" (frmBuildFilePHICDoc): a
// doctor's accreditation number and validity dates, saved with a log row.
#include "admin/DoctorAccreditation.h"
#include "platform/ui/DateControls.h"
#include "platform/ui/Events.h"
#include "platform/ui/ListGrid.h"
#include "platform/ui/Windows.h"

#include <optional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace cd {

class frmBuildFilePHICDoc : public ui::Dialog {
    Q_OBJECT
public:
    frmBuildFilePHICDoc();

    QLineEdit *txtSearch;
    QCheckBox *chkByCode;
    QPushButton *cmdSearch;
    ui::ListGrid *flxDocList;
    ui::Label *lblName;
    ui::Label *lblSpecialization;
    ui::Label *lblCode;
    ui::MaskedEdit *mskbPhicAccreNum;
    ui::DatePicker *dpPHICValidStart;
    ui::DatePicker *dpPHICValidEnd;
    QPushButton *cmdSave;
    QPushButton *cmdCancel;
    QLabel *lblStatus; // a wait for another workstation's save

    void Search();
    void chooseDoctor();
    void cmdSave_Click();
    void cmdCancel_Click();

protected:
    void formLoad() override;

private:
    void LoadList(const QString &search, const QString &criterion);
    void ClearForm();
    // The doctor chosen, as it loaded: a Save writes what the clerk changed of
    // it, and is refused where another save changed it since.
    std::optional<accreditation::Doctor> doctor_;
    RecordMark mark_;
};

} // namespace cd
