/*
 * Asks for a user ID and password and accepts them if the supervisor lookup finds them within the
 * dialog's departments. Loading resets the result, each attempt goes through cmdEnter_Click, and
 * the dialog unloads on acceptance or after too many refusals. The caller reads OKCharge and
 * VerifyID afterwards; closing the dialog and running out of attempts both leave OKCharge false.
 */
#include "common/ui/PasswordDialogs.h"

#include "common/Globals.h"
#include "platform/components/Accounts.h"
#include "platform/db/DbError.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Events.h"
#include "platform/ui/Ui.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace cd {

namespace {
// Counts refusals within one showing: the first three leave the dialog open, the fourth unloads
// it.
constexpr int kMostFailures = 4;
}

PasswordDialogBase::PasswordDialogBase(const QString &objectName, QStringList departments)
    : departments_(std::move(departments))
{
    setObjectName(objectName);
    setWindowTitle(QStringLiteral("Password"));

    auto *frame = ui::make<QFrame>(this, QStringLiteral("Frame1"));
    frame->setFrameShape(QFrame::StyledPanel);
    Label2 = ui::make<QLabel>(frame, QStringLiteral("Label2"), QStringLiteral("ID"));
    txtUserID = ui::make<QLineEdit>(frame, QStringLiteral("txtUserID"));
    QFont idFont(QStringLiteral("Tahoma"));
    idFont.setPointSizeF(11.25);
    idFont.setBold(true);
    txtUserID->setFont(idFont);
    txtPassword = ui::make<QLineEdit>(frame, QStringLiteral("txtPassword"));
    txtPassword->setEchoMode(QLineEdit::Password);
    txtPassword->setFont(QFont(QStringLiteral("Arial"), 12));
    cmdEnter = ui::make<QPushButton>(this, QStringLiteral("cmdEnter"), QStringLiteral("&Enter"));
    QFont buttonFont = cmdEnter->font();
    buttonFont.setBold(true);
    cmdEnter->setFont(buttonFont);

    auto *row = new QHBoxLayout(frame);
    row->addWidget(Label2);
    row->addWidget(txtUserID, 1);
    row->addWidget(txtPassword, 1);
    auto *outer = new QHBoxLayout(this);
    outer->addWidget(frame, 1);
    outer->addWidget(cmdEnter);

    // Enter in the ID box only moves on to the password; Enter there submits, just as the button
    // does.
    ui::onKeyPress(txtUserID, [this](int &key) {
        if (key == ui::keys::Enter) {
            key = 0;
            txtPassword->setFocus();
        }
    });
    ui::onKeyPress(txtPassword, [this](int &key) {
        if (key == ui::keys::Enter) {
            key = 0;
            cmdEnter_Click();
        }
    });
    ui::onClick(cmdEnter, [this] { cmdEnter_Click(); });
}

// The result and the count must start afresh here, or an acceptance from an earlier showing of the
// same instance would still stand for the next caller.
void PasswordDialogBase::formLoad()
{
    failures_ = 0;
    OKCharge = false;
    VerifyID.clear();
    txtUserID->setFocus();
}

bool PasswordDialogBase::GetPassword(const QString &userId, const QString &password)
{
    return accounts::supervisorLookup(globals().db(), userId, password, departments_);
}

void PasswordDialogBase::cmdEnter_Click()
{
    // The method is public, so a call while the dialog is not loaded must not change the result.
    if (!isLoaded())
        return;
    const QString userId = txtUserID->text().trimmed();
    const QString password = txtPassword->text().trimmed();
    bool accepted = false;
    // A database error is no refusal: it returns before failures_ is raised, so an outage does not
    // use up the attempts.
    try {
        accepted = GetPassword(userId, password);
    } catch (const db::DbError &e) {
        ui::msgBox(QStringLiteral("The password could not be checked.\n\n%1").arg(e.message()),
                   ui::Buttons::OK | ui::Icon::Exclamation);
        txtPassword->setFocus();
        return;
    }
    if (accepted) {
        // The result is set before unloading, so it is complete when the caller regains control.
        OKCharge = true;
        VerifyID = userId;
        unload();
        return;
    }
    ui::msgBox(QStringLiteral("Password not valid!"), ui::Buttons::OK | ui::Icon::Information);
    txtPassword->setFocus();
    // Raised before the comparison: with failures_ at 3, this refusal makes it 4 and unloads.
    if (++failures_ >= kMostFailures)
        unload();
}

PasswordDialog::PasswordDialog() : PasswordDialogBase(QStringLiteral("frmPassword"), accounts::billingHeadDepartments()) {}

DeletePasswordDialog::DeletePasswordDialog()
    : PasswordDialogBase(QStringLiteral("frmDeletePassword"), accounts::claimsDepartments())
{
}

} // namespace cd
