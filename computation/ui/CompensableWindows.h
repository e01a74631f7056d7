#pragma once
// The windows over a claim's charge items that the computation windows,
// the reviews and the main window open: the distribution of the insurer's
// amount (frmPHICAmountNew and its older twin frmPHICAmount), the manual
// allocation (frmManualComputation), the allowed quantities and amounts
// (frmOverMedicationNew and the older frmOverMedication) and the
// compensable medicines (frmVwCompenseMed). Each is a thin window over its
// core in computation/: it shows the core's values, hands the clerk's
// actions to the core's handlers and closes when the core asks.
#include "common/Navigator.h"
#include "computation/CompensableMedicines.h"
#include "computation/ManualComputation.h"
#include "computation/OverMedication.h"
#include "computation/PhicDistribution.h"
#include "platform/ui/Windows.h"

#include <array>
#include <functional>
#include <memory>
#include <vector>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTimer;

namespace cd::ui {
class ListCellEditor;
class ListGrid;
} // namespace cd::ui

namespace cd {

// Shows a core's list in a list grid: shape, captions, widths, cells, the
// current cell and hidden rows.
void showCells(ui::ListGrid &grid, const computation::CellGrid &cells, const std::vector<bool> &hidden = {});

class PhicAmountWindow : public ui::Dialog {
    Q_OBJECT
public:
    explicit PhicAmountWindow(computation::DistributionWindow which);
    ~PhicAmountWindow() override;

    QString IdNum;
    computation::PhicDistribution *core() { return core_.get(); }

    std::vector<QRadioButton *> OptSearch;
    QComboBox *cmbSearch;
    ui::ListGrid *grdPHICAmount;
    ui::ListCellEditor *txtEntry;
    QLabel *lblName, *lblIDNum, *lblAdmDate, *lblDcrDate;
    QLabel *lblPhic, *lblPHICAmount, *lblCompensable, *lblTotalCompensable, *lblAmount, *lblAmountLeft;
    QLabel *lblStatus = nullptr; // says when a save waits for another workstation
    QPushButton *cmdDistribute, *cmdSave, *cmdPart34, *cmdCancel;

protected:
    void formLoad() override;

private:
    void act(const std::function<void()> &action);
    void refresh();

    computation::DistributionWindow which_;
    std::unique_ptr<computation::PhicDistribution> core_;
    std::array<QLabel *, 4> banner_{};
};

class frmPHICAmountNew : public PhicAmountWindow {
    Q_OBJECT
public:
    frmPHICAmountNew() : PhicAmountWindow(computation::DistributionWindow::PHICAmountNew) {}
};

class frmPHICAmount : public PhicAmountWindow {
    Q_OBJECT
public:
    frmPHICAmount() : PhicAmountWindow(computation::DistributionWindow::PHICAmount) {}
};

class frmManualComputation : public ui::Dialog {
    Q_OBJECT
public:
    frmManualComputation();
    ~frmManualComputation() override;

    nav::ManualAllocation inputs;
    computation::ManualComputation *core() { return core_.get(); }

    ui::ListGrid *grdRevenueCenters;
    ui::ListGrid *grdManualAllocation;
    ui::ListCellEditor *txtPHICAmount;
    QLabel *lblPackageName, *lblPackageAmount, *lblAllocatableAmount, *lblTotalAmount, *lblSenior, *lblAlert;
    QLabel *lblStatus = nullptr; // says when a save waits for another workstation
    QPushButton *cmdAutoAllocate, *cmdSave, *cmdRecompute, *cmdExit;
    QTimer *tmrSave;

protected:
    void formLoad() override;

private:
    void act(const std::function<void()> &action);
    void refresh();
    void tmrSave_Timer();

    std::unique_ptr<computation::ManualComputation> core_;
    int noticesShown_ = 0;
};

class OverMedicationWindow : public ui::Dialog {
    Q_OBJECT
public:
    explicit OverMedicationWindow(computation::OverMedicationWindow which);
    ~OverMedicationWindow() override;

    QString IdNum;
    QString UserID;
    QString Department;
    computation::OverMedication *core() { return core_.get(); }

    std::vector<QRadioButton *> optSearch;
    ui::ListGrid *grdMedication;
    ui::ListCellEditor *txtEntry;
    QLabel *lblName, *lblIDNum, *lblAdmDate, *lblDcrDate;
    QLabel *lblStatus = nullptr; // says when a save waits for another workstation
    QPushButton *cmdSave = nullptr, *cmdUpdate, *cmdCancel;

protected:
    void formLoad() override;

private:
    void act(const std::function<void()> &action);
    void refresh();

    computation::OverMedicationWindow which_;
    std::unique_ptr<computation::OverMedication> core_;
    std::array<QLabel *, 4> banner_{};
};

class frmOverMedicationNew : public OverMedicationWindow {
    Q_OBJECT
public:
    frmOverMedicationNew() : OverMedicationWindow(computation::OverMedicationWindow::OverMedicationNew) {}
};

class frmOverMedication : public OverMedicationWindow {
    Q_OBJECT
public:
    frmOverMedication() : OverMedicationWindow(computation::OverMedicationWindow::OverMedication) {}
};

class frmVwCompenseMed : public ui::Dialog {
    Q_OBJECT
public:
    frmVwCompenseMed();
    ~frmVwCompenseMed() override;

    computation::CompensableMedicines *core() { return core_.get(); }
    QLineEdit *txtSearch;
    QPushButton *cmdSearch, *cmdExit;
    ui::ListGrid *grdCompenseMed;

protected:
    void formLoad() override;

private:
    void refresh();

    std::unique_ptr<computation::CompensableMedicines> core_;
};

namespace computation {
// The windows opened with their inputs, modally.
void showDistribution(const QString &window, const QString &idNum);
void showManualComputation(const nav::ManualAllocation &inputs);
// The over-medication windows with their inputs by name (IdNum, UserID,
// Department).
void showOverMedication(const QString &window, const QList<nav::Input> &inputs);
void showCompensableMedicines();
} // namespace computation

} // namespace cd
