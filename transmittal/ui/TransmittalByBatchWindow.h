#pragma once
// The Transmittal by Batch window (frmTransmittalByBatch): the batches of a
// transmittal date, the claims of the marked batch with its letter, and the
// allocation of a batch's number to the claims of the date without one.
#include "platform/ui/DateControls.h"
#include "platform/ui/ListGrid.h"
#include "platform/ui/Windows.h"
#include "transmittal/ByBatch.h"

#include <array>
#include <vector>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QTabWidget;

namespace cd {

class frmTransmittalByBatch : public ui::Dialog {
    Q_OBJECT
public:
    frmTransmittalByBatch();

    // The inputs the generation hands over; they stay set from one opening
    // to the next.
    static transmittal::ByBatchInputs &Inputs();

    QLabel *Label1;
    ui::DatePicker *dpTransDate;
    QLabel *Label2;
    QComboBox *cmbType;
    std::array<QRadioButton *, 5> OptCancer{};
    QCheckBox *chkNoCR;
    std::array<QRadioButton *, 4> optAll{};
    QWidget *fraZORB;
    QCheckBox *chkHemo;
    QCheckBox *chkVoluntary;
    QCheckBox *chkEClaims;
    std::array<QRadioButton *, 2> optCaseType{};
    QTabWidget *tabTransmittal;
    ui::ListGrid *grdBatch;
    ui::ListGrid *grdTransmittalList;
    ui::ListGrid *grdBatch2;
    ui::ListGrid *grdTransmittalList2;
    QLabel *Label3;
    QPushButton *cmdUpdate;
    QPushButton *cmdGenerate;
    QPushButton *cmdClose;
    // Shown while a write waits for another workstation's save.
    QLabel *lblWait;

    void LoadGrid();
    void LoadTransmittalList();
    void LoadTransmittalList2();
    void Init_Grid();
    void Grid_InitTransmittal();
    void Init_Grid2();
    void reload();

    void grdBatch_Click();
    void grdTransmittalList_Click();
    void grdBatch2_Click();
    void grdTransmittalList2_Click();
    void cmdUpdate_Click();
    void cmdGenerate_Click();
    void cmdClose_Click();
    void cmbType_Click();

    // The marked batch's number (the current row of grdBatch).
    QString markedBatch() const;

protected:
    void formLoad() override;

private:
    transmittal::BatchList batchList() const;
    transmittal::Choices choices() const;
    void markBatch(ui::ListGrid &grid, int row, bool marked);
    // Marks the batch the generation numbered, listed with the claims
    // without a case rate when only they hold it.
    void markGivenBatch(const QString &batch);
    int batchRow(const QString &batch) const;
    void markClaim(ui::ListGrid &grid, int row, bool marked);
    void formatClaims(ui::ListGrid &grid, const QString &trackingCaption, bool marked);
    void selectPatientType();
    // The batch whose claims the list shows: an exclusion is measured
    // against it.
    QString listedBatch_;
    // The claims of the marked batch and those without a number, as their
    // lists read them: the letter and Update act only on claims still as
    // listed.
    transmittal::ListedClaims batchListed_;
    transmittal::ListedClaims unnumberedListed_;
    transmittal::ListedClaims noteListed(const db::Recordset &rs, transmittal::Relist relist = {}) const;
};

} // namespace cd
