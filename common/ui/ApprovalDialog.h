#pragma once
// Supervisor approval of a guarded operation (frmTransaction_UserValidation).
// Every guarded operation calls one helper:
//
//   if (!askSupervisorApproval(QStringLiteral("Save CF2")))
//       return;                        // refused: the dialog said so, or Esc
//
// When the hospital setting isAllowUserVerification is off, nothing is shown
// and the operation runs. When it is on, the dialog asks for a supervisor's
// user code and access code (an account of department 8 or 00 with both
// right codes A and S); an accepted code writes one row of Medicare.tbMedLogs
// (the supervisor's code as typed, the operation's text, the server's time).
//
// The answer belongs to the showing: every showing starts refused, and
// closing it without an accepted code (Esc, or anything but OK) refuses,
// whatever an earlier showing answered. gUserValidated follows each answer.
#include "platform/ui/Windows.h"

#include <QString>

class QLabel;
class QLineEdit;
class QPushButton;

namespace cd {

bool askSupervisorApproval(const QString &remarks);

class ApprovalDialog : public ui::Dialog {
    Q_OBJECT
public:
    ApprovalDialog();

    // The operation to approve; the caller sets it before every showing.
    QString Remarks;
    // The answer of this showing.
    bool approved() const { return approved_; }

    // The test of the typed codes, one per showing (Enter in the access code
    // box, or OK); the window closes after it.
    void CheckAccessCode();

    QLineEdit *txtUserID = nullptr;
    QLineEdit *txtAccessCode = nullptr;
    QPushButton *cmdOK = nullptr;

protected:
    void formLoad() override;

private:
    void refuse(const QString &message);
    bool approved_ = false;
};

} // namespace cd
