#pragma once
// The compensable-item review windows (frmSlashing, frmSlashingNew,
// frmNewSlashing): one thin window over the review's core
// (computation/Review.h), laid out by its column of the review rules, and
// the pharmacy's case-type entry (frmSlashingInfo) that opens its review.
//
//   auto &w = ui::instance<frmSlashing>();
//   w.setInput("IdNum", claim);   // ... and the other inputs, the caller last
//   ui::showModal(w);
//   if (w.core().ViewingOnly()) ...
#include "common/Navigator.h"
#include "computation/Review.h"
#include "platform/ui/Windows.h"

#include <QHash>
#include <array>
#include <functional>
#include <memory>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QStatusBar;

namespace cd::ui {
class ListGrid;
}

namespace cd {

class SlashingWindow : public ui::Dialog {
    Q_OBJECT
public:
    explicit SlashingWindow(computation::ReviewWindow which);

    // An input, set before the showing.
    void setInput(const QString &name, const QVariant &value) { inputs_.append({name, value}); }
    // The core of the opening; made by the load.
    computation::Review &core() { return *core_; }
    // Output: the review was shown for viewing only.
    bool ViewingOnly() const { return core_ && core_->ViewingOnly(); }

    // Runs a core handler as the window's: the grid's current row first, the
    // window shown again after.
    void act(const std::function<void()> &handler);

    QGroupBox *fraActivate = nullptr;
    QPushButton *cmdActivate = nullptr;
    QGroupBox *fraCompensable = nullptr;
    ui::ListGrid *grdCompensable = nullptr;
    QComboBox *cmbSearch = nullptr;
    std::array<QRadioButton *, 5> OptSearch{};
    QWidget *picButton = nullptr;
    QPushButton *cmdDx = nullptr;
    QPushButton *cmdUpdate = nullptr;
    QPushButton *cmdPrint = nullptr;
    QPushButton *cmdRecompute = nullptr;
    QPushButton *cmdSave = nullptr;
    QPushButton *cmdExit = nullptr;
    QGroupBox *fraLateCharges = nullptr;
    ui::ListGrid *grdLateCharges = nullptr;
    QLabel *lblTOTAL = nullptr;
    QLabel *lblTotal1 = nullptr;
    QProgressBar *pb1 = nullptr;
    QStatusBar *sbSlashing = nullptr;
    std::array<QLabel *, 3> sbPanel{};

protected:
    void formLoad() override;
    void queryUnload(bool &cancel) override;

private:
    void refresh();
    void showGrid();

    computation::ReviewWindow which_;
    QList<nav::Input> inputs_;
    std::unique_ptr<computation::Review> core_;
    // The controls the core names, as this window has them.
    QHash<QString, QWidget *> named_;
};

class frmSlashing : public SlashingWindow {
public:
    frmSlashing() : SlashingWindow(computation::ReviewWindow::Slashing) {}
};

class frmSlashingNew : public SlashingWindow {
public:
    frmSlashingNew() : SlashingWindow(computation::ReviewWindow::SlashingNew) {}
};

class frmNewSlashing : public SlashingWindow {
public:
    frmNewSlashing() : SlashingWindow(computation::ReviewWindow::NewSlashing) {}
};

// "Pharmacy's Slashing ": the claim's patient, case type and membership
// type, and SLASHING, which opens the pharmacy's review.
class frmSlashingInfo : public ui::Dialog {
    Q_OBJECT
public:
    frmSlashingInfo();

    QString IdNum;
    computation::PharmacyEntry &core() { return *core_; }
    void cmdSlashing_Click();

    std::array<QLabel *, 5> lblPatInfo{};
    QComboBox *cmbType = nullptr;
    std::array<QRadioButton *, 4> optCase{}; // optOrdinary, optIntensive, optCatastrophic, optD
    QCheckBox *ChkRecompute = nullptr;
    QPushButton *cmdSlashing = nullptr;
    QPushButton *cmdExit = nullptr;
    QLabel *lblStatus = nullptr; // says when the write of SLASHING waits for another workstation

protected:
    void formLoad() override;

private:
    void LoadInfo();
    std::unique_ptr<computation::PharmacyEntry> core_;
};

namespace computation {
// The review a window asked for, shown modally with its inputs and the
// computation window it writes into (none for the pharmacy's); answers its
// ViewingOnly.
bool showReview(const QString &window, const QList<nav::Input> &inputs, nav::ReviewTarget *caller);
void showPharmacyEntry(const QString &idNum);
} // namespace computation

} // namespace cd
