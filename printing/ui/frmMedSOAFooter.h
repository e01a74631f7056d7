#pragma once
// "Foot Notes": the foot-notes of a claim's statement of account, read and
// edited before the statement prints. The caller sets IdNum, shows it and
// reads Footer once it has closed: the text OK saved, or the saved one when
// it was closed without OK. A claim without a header row shows an empty
// footer and keeps nothing: OK says the text serves this print only.
#include "common/RecordMark.h"
#include "platform/ui/Windows.h"

#include <QString>

class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace cd {

class frmMedSOAFooter : public ui::Dialog {
    Q_OBJECT
public:
    // Says when the save waits for another workstation's save of the claim.
    QLabel *lblStatus = nullptr;
    frmMedSOAFooter();

    const QString &IdNum() const { return idNum_; }
    void setIdNum(const QString &idNum) { idNum_ = idNum; }
    const QString &Footer() const { return footer_; }
    void setFooter(const QString &footer) { footer_ = footer; }

    // Loads the saved footer of a claim into Footer.
    void GetLastRemarks(const QString &idNum);
    // Saves the box's text and closes; a failing save says why and keeps
    // the dialog open with nothing stored. A footer saved at another
    // workstation since the dialog read it is not written over: the save is
    // refused in words, the clerk's text stays in the box, and Footer is the
    // one stored now.
    void cmdOk_Click();

    QPlainTextEdit *txtFootNotes = nullptr;
    QPushButton *cmdOK = nullptr;

protected:
    void formLoad() override;

private:
    QString idNum_;
    QString footer_;
    RecordMark mark_; // the footer as the dialog read it
};

} // namespace cd
