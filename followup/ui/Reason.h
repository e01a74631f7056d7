#pragma once
// The letter that explains an underpayment of one posted claim (frmReason,
// "@@@@ REASON FOR UNDERPAYMENT @@@@"): the claim's patient, its hospital
// claim against the payments with the paid status, and the letter, started
// from a stored format, written in a rich-text editor, saved for the claim
// and printed (report 23). A format can be written over with the letter.
#include "common/RecordMark.h"
#include "platform/ui/Windows.h"

#include <QString>
#include <optional>
#include <utility>

class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QTextEdit;

namespace cd {

class frmReason : public ui::Dialog {
    Q_OBJECT
public:
    // Says when a write waits for another workstation's save of the claim.
    QLabel *lblStatus = nullptr;
    frmReason();

    // The claim; set before the window is shown.
    QString IdNum;

    // The amounts and the status; Print & Save only for a claim found and
    // not fully paid.
    void LoadList();
    // The claim's saved letter into the editor; false when it has none.
    bool LoadSavedDocument();
    // The format the box's text names into the editor, in place of what it
    // holds; an unknown code leaves the editor as it is.
    void LoadDefaultDocument();
    void LoadCombo();

    // Writes the letter over the format the box names; a format saved
    // elsewhere since it was shown is refused.
    void cmdNewFormat_Click();
    // Saves the letter and prints it; nothing is printed when the save failed
    // or was refused (a letter saved elsewhere since the window opened).
    void cmdNew_Click();

    QLabel *lblPatInfo[6] = {};
    QLabel *lblDetails[3] = {};
    QLabel *lblBalanceCaption = nullptr; // Label1(6)
    QRadioButton *optUnder = nullptr;
    QRadioButton *optFull = nullptr;
    QRadioButton *optOver = nullptr;
    QTextEdit *magText = nullptr;
    QComboBox *cboFormat = nullptr;
    QPushButton *cmdNewFormat = nullptr;
    QPushButton *cmdNew = nullptr;
    QPushButton *cmdClose = nullptr;

protected:
    void formLoad() override;

private:
    // A letter or format put in the editor, its markup kept as stored.
    void showDocument(const QString &document);
    // The letter to save: the markup shown while the clerk changed nothing,
    // else the editor's.
    QString documentToSave() const;

    bool found_ = false;
    // The letter as the window read it, and the format last shown (its code).
    RecordMark letterMark_;
    RecordMark formatMark_;
    QString formatCode_;
    // The markup shown, and the editor's document of it.
    std::optional<std::pair<QString, QString>> shownDocument_;
};

} // namespace cd
