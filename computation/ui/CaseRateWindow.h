#pragma once
// A case-rate computation window: a thin window over its core
// (computation/CaseRateComputation.h), laid out by its column of the table
// of window rules. It shows the core's state, hands the clerk's actions to
// the core's handlers, and opens the case-rate lookup, which writes into it
// through coding::CaseRateTarget. The in-patient (frmMedComputationACR) and
// the out-patient window (frmMedComputationOPACR) are this window, each
// with its column.
//
//   auto &w = ui::instance<frmMedComputationACR>();
//   w.IdNum = claim;
//   w.setStatusSink(&sink);      // the opener's status bar too, or none
//   ui::showModal(w);
//   if (w.SavedEntry()) ...
#include "coding/CaseRateTarget.h"
#include "computation/CaseRateComputation.h"
#include "platform/ui/Windows.h"

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QRadioButton;
class QToolButton;

namespace cd::ui {
class GridEntry;
class ListGrid;
class StatusSink;
} // namespace cd::ui

namespace cd {

class CaseRateWindow : public ui::Dialog, public coding::CaseRateTarget {
    Q_OBJECT
public:
    explicit CaseRateWindow(computation::ComputationWindow which);
    ~CaseRateWindow() override;

    const computation::WindowRules &rules() const { return rules_; }

    // Input, set before the showing.
    QString IdNum;
    void setStatusSink(ui::StatusSink *sink) { status_ = sink; }
    // Output: a computation was saved in this opening.
    bool SavedEntry() const { return core_ && core_->SavedEntry(); }

    // The core of the opening; nullptr before the load.
    computation::CaseRateComputation *core() { return core_.get(); }

    // What the first showing runs: the confinement notices and the
    // activation checks (which may close the window).
    void firstShowing();

    // The case-rate lookup's writes.
    void setFirstProcMultiplier(qint16 count) override;
    void setSecondProcMultiplier(qint16 count) override;
    void ComputePackage(int index, const QString &package) override;
    QString caseRateCaption(int index) const override;
    void setCaseRateCaption(int index, const QString &caption) override;
    QString casePackageID(int index) const override;
    QString pfText(int index) const override;
    void setPFText(int index, const QString &text) override;
    void setPFTotal(const QString &caption) override;
    void setSecondLookupEnabled(bool enabled) override;

    // Handlers the tests run as the clerk's clicks.
    void cmdLookPackage_Click(int index);
    // Runs a core action as a handler of the window: the clerk's grid
    // entries first, the window shown again after, a failure reported.
    void act(const std::function<void()> &action);

    // Controls; those a window does not have are nullptr.
    std::array<QLabel *, 6> lblPatInfo{};
    QRadioButton *optOrdinary, *optIntensive, *optCatastrophic, *optD;
    QLineEdit *txtDays = nullptr;
    QToolButton *cmdUp = nullptr, *cmdDown = nullptr;
    QComboBox *cmbType;
    std::array<QLabel *, 2> lblCaseRates{};
    // The code of each case rate, which the save stores with it.
    std::array<QLineEdit *, 2> txtICDRVS{};
    std::array<QPushButton *, 2> cmdLookPackage{};
    std::array<QComboBox *, 2> cmbpackage{};
    std::array<QComboBox *, 2> cmbPackageID{};
    std::array<QComboBox *, 2> cmbPackageSlashing{};
    std::array<QComboBox *, 2> txtTotalPackageAmount{};
    std::array<QComboBox *, 2> txtPF{};
    QComboBox *cmbzbenefit;
    std::array<QRadioButton *, 4> optCataract{};
    std::array<QRadioButton *, 2> optPTB{};
    ui::GridEntry *geCompute;
    std::vector<QLineEdit *> txtHidePackage;
    QLabel *lblPackageAmount;
    ui::GridEntry *geDoctor;
    QLabel *lblRVS, *lblRUV, *lblPF, *lblAmt, *lblDocSpec;
    // The role menu "Doctors", the doctors grid's popup.
    QMenu *mnuDoctors;
    QRadioButton *optMinor = nullptr, *optMedium = nullptr, *optMajor = nullptr;
    QRadioButton *optFP, *optMR;
    QCheckBox *chkCM;
    QLineEdit *txtCM;
    QLineEdit *txtHBPS;
    QWidget *Picture1, *Picture2;
    QGroupBox *fraBenefitsLeft;
    ui::ListGrid *grdBenefits;
    QGroupBox *fraDescription;
    QLabel *lblDescription;
    QCheckBox *chkPackage = nullptr, *chkPTB = nullptr, *chkRecompute, *chkLate, *chkMaximize;
    QLineEdit *txtTotalActualPF;
    // The status texts of the core (a save's, its wait for another
    // workstation), also handed to the opener's status bar.
    QLabel *lblStatus;
    QPushButton *cmdSave, *cmdCancel, *cmdPrint34, *cmdSlashing, *cmdRecompute, *cmdDistribute, *cmdTentative;

protected:
    void formLoad() override;
    void queryUnload(bool &cancel) override;
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void build();
    void wire();
    // The core's state onto the controls, without running their handlers.
    void refresh();
    // The cursor goes where a handler moved it since the last showing
    // (`shownMoves`); else it stays the clerk's, whose move goes on.
    void refreshGrid(ui::GridEntry *grid, const computation::CellGrid &cells, int &shownMoves);
    void placeMasks();
    // The captions of a New-schedule package's kind, by the package picked.
    void markPackageKind(const std::optional<bool> &zBenefit);
    // The role menu at the mouse, ticked and shown as the core says: the
    // item chosen, "" for none.
    QString popUpRoles();
    // A change of the design's height (a notice or the HBPS frame shown or
    // hidden) gives the window the height its layout now asks for.
    void applyHeight();
    // The clerk's grid entries into the core.
    void pullGrids();
    QWidget *named(const QString &name) const;

    const computation::ComputationWindow which_;
    const computation::WindowRules &rules_;
    std::unique_ptr<computation::CaseRateComputation> core_;
    ui::StatusSink *status_ = nullptr;
    int depth_ = 0;
    int computeMoves_ = -1, doctorMoves_ = -1;
    bool syncing_ = false;
    bool shown_ = false;
    bool sizing_ = false;
    int appliedHeight_ = 0;
};

} // namespace cd
