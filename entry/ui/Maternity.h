#pragma once
// The maternity care package entry (frmMaternity, "Maternity Care
// Package"): the clinical record of one claim's maternity care package in
// four tabs, loaded when the window opens, saved whole by "Save And Print",
// which then shows the filled form (report 4 of the second viewer). The
// main window sets IdNum and shows it modally (openMaternity).
#include "entry/Maternity.h"
#include "platform/ui/Windows.h"

#include <array>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;

namespace cd {

namespace ui {
class DatePicker;
class MaskedEdit;
} // namespace ui

class frmMaternity : public ui::Dialog {
    Q_OBJECT
public:
    frmMaternity();

    QString IdNum;

    // Everything the window shows, as the core's values, and back.
    entry::MaternityForm readForm() const;
    void writeForm(const entry::MaternityForm &form);

    void cmdSave_Click();
    void cmdExit_Click();

    std::array<QLabel *, 4> lblPatInfo{};
    // Says when the save waits for another workstation's save of the claim.
    QLabel *lblStatus = nullptr;
    QTabWidget *SSTab;
    ui::DatePicker *dtpPrenatalDate;
    QCheckBox *chkVitalSigns;
    QCheckBox *chkAscertain;
    ui::DatePicker *dtpLMPDate;
    QLineEdit *txtMenarcheAge;
    std::array<QLineEdit *, 6> txtObstetricHist{};
    std::array<QCheckBox *, 9> chkObstetric{};
    std::array<QCheckBox *, 11> chkMedSurg{};
    QPlainTextEdit *txtAdmDiagnosis;
    std::array<QRadioButton *, 2> optYesNo{};
    ui::DatePicker *dtpExpectedDeliveryDate;
    std::array<ui::MaskedEdit *, 11> txtVisitDate{};
    std::array<QLineEdit *, 11> txtAOG{};
    std::array<QLineEdit *, 11> txtWeight{};
    std::array<QLineEdit *, 11> txtCR{};
    std::array<QLineEdit *, 11> txtRR{};
    std::array<QLineEdit *, 11> txtBP{};
    std::array<QLineEdit *, 11> txtTemperature{};
    ui::DatePicker *dtpDeliveryDate;
    ui::DatePicker *dtpDeliveryTime;
    QLineEdit *txtObstetricIndex;
    QLineEdit *txtAOGbyLMP;
    QLineEdit *txtDeliveryManner;
    QLineEdit *txtPresentation;
    QLineEdit *txtfetalOutcome;
    QLineEdit *txtSex;
    QLineEdit *txtBirthWeight;
    QLineEdit *txtAPGARScore;
    ui::DatePicker *dtpPostpartumDate;
    ui::DatePicker *dtpDcrDate;
    ui::DatePicker *dtpDcrTime;
    std::array<QCheckBox *, 7> chkPostPartum{};
    std::array<QLineEdit *, 7> txtPostPartumRemarks{};
    QPushButton *cmdSave;
    QPushButton *cmdExit;

protected:
    void formLoad() override;

private:
    void buildPrenatal();
    void buildFollowUp();
    void buildDelivery();
    void buildPostpartum();
    // Upper case, and no ";" in the boxes of a list.
    void keys(QLineEdit *box, bool listBox);

    // The check boxes the form shown last held no value for: read back with
    // the boxes, so that a save keeps them Null while they stay clear.
    entry::MaternityForm::NullColumns nullAsShown_;
    // The form as the window showed it: a visit date still as shown is not
    // the clerk's typing.
    entry::MaternityForm shown_;
    // The record as the window read it (then as its last save wrote it).
    RecordMark mark_;
};

// Opens the window on a claim, modally.
void openMaternity(const QString &idNum);

} // namespace cd
