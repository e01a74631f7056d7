#pragma once
// "Searching...": the clerk finds the admission or out-patient visit whose
// Claim Form 1 is to be entered. A double click writes the row's hospital
// number and claim key into gForm1Key and gForm1IdNum and closes.
#include "platform/ui/ListGrid.h"
#include "platform/ui/Windows.h"

#include <array>

class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace cd {

// The server's search mode: the kind of search (0 "Advanced", 1 "IDNum",
// 2 "Lastname"; anything else counts as "Advanced") times the patient type
// (0 "Inpatient", 1 "Both", 2 "Outpatient"): "1" to "9".
QString patientSearchMode(int searchBy, int patientType);

class frmSearch : public ui::Dialog {
    Q_OBJECT
public:
    frmSearch();

    QString Search; // the initial search text

    QComboBox *cmbSearch;
    QLineEdit *txtSearch;
    QPushButton *cmdSearch;
    std::array<QRadioButton *, 3> OptType;
    ui::ListGrid *grdAdmInfo;

    void LoadInfo();
    void initGridAdmInfo();
    // The last statement's search mode, for the record.
    QString lastMode() const { return lastMode_; }

protected:
    void formLoad() override;

private:
    void runSearch();
    int patientType() const;
    QString lastMode_;
};

} // namespace cd
