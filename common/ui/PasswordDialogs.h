#pragma once
// The two supervisor password dialogs, twins that differ in the departments
// whose supervisors they accept:
//   PasswordDialog (frmPassword)              department 46: the user settings
//                                             editor at some sites, Claim Form 2 reprints
//   DeletePasswordDialog (frmDeletePassword)  departments 8 and 00: payment removal
//
//   auto &dlg = ui::instance<DeletePasswordDialog>();
//   ui::showModal(dlg);
//   if (!dlg.OKCharge) { ui::msgBox("Sorry.. you are not allowed to remove payments."); return; }
//
// Up to four attempts per showing; each refusal says "Password not valid!".
#include "platform/ui/Windows.h"

#include <QString>
#include <QStringList>

class QLabel;
class QLineEdit;
class QPushButton;

namespace cd {

class PasswordDialogBase : public ui::Dialog {
    Q_OBJECT
public:
    // The result: true once a user ID and password were accepted; false from
    // each showing on.
    bool OKCharge = false;
    // The accepted user ID, blanks trimmed.
    QString VerifyID;
    // Kept for the caller; the dialog never reads it.
    qint16 GetForm = 0;

    // The supervisor lookup with this dialog's departments.
    bool GetPassword(const QString &userId, const QString &password);
    void cmdEnter_Click();
    int failures() const { return failures_; }

    QLabel *Label2 = nullptr;
    QLineEdit *txtUserID = nullptr;
    QLineEdit *txtPassword = nullptr;
    QPushButton *cmdEnter = nullptr;

protected:
    PasswordDialogBase(const QString &objectName, QStringList departments);
    void formLoad() override;

private:
    QStringList departments_;
    int failures_ = 0;
};

class PasswordDialog : public PasswordDialogBase {
    Q_OBJECT
public:
    PasswordDialog();
};

class DeletePasswordDialog : public PasswordDialogBase {
    Q_OBJECT
public:
    DeletePasswordDialog();
};

} // namespace cd
