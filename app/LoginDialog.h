#pragma once
// The login: a user ID and access code checked against the hospital's
// accounts, on the connection that the connection settings name. For a
// PostgreSQL server without a stored password the dialog asks for it too;
// it goes into the connection and nowhere else.
#include "platform/components/CurrentUser.h"
#include "platform/db/ConnectionSettings.h"
#include "platform/db/Schema.h"
#include "platform/ui/Windows.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace cd::app {

// The connection settings that logins use (read once at start-up).
const db::ConnectionSettings &loginConnectionSettings();
void setLoginConnectionSettings(const db::ConnectionSettings &settings);

// An upgrade that stopped, in the words the clerk reads at the login and at
// the command line: that the database could not be upgraded, then why.
QString upgradeStoppedText(const db::UpgradeStopped &stopped);

// Shows the login dialog for the user and returns when it closes; the user
// is connected when the login succeeded.
void ShowMain(CurrentUser &user);

class LoginDialog : public ui::Dialog {
    Q_OBJECT
public:
    LoginDialog();

    // The user the dialog logs in, set before each showing.
    void setUser(CurrentUser *user) { user_ = user; }
    void setConnectionSettings(const db::ConnectionSettings &settings);
    bool asksServerPassword() const { return asksPassword_; }

    // Checks the entries; closes the dialog when the login is accepted.
    void cmdOK_Click();

    // What the login does while it brings the database up to date, in the
    // dialog's status line: the dialog is what the clerk sees meanwhile, and
    // it paints while the update waits for another workstation.
    void showUpgrade(db::UpgradeActivity activity);

    QLineEdit *txtUserID = nullptr;
    QLineEdit *txtAccessCode = nullptr;
    QLabel *lblServerPassword = nullptr;
    QLineEdit *txtServerPassword = nullptr;
    QPushButton *cmdOK = nullptr;
    QPushButton *cmdCancel = nullptr;
    QLabel *lblStatus = nullptr;

protected:
    void formLoad() override;

private:
    CurrentUser *user_ = nullptr;
    db::ConnectionSettings settings_;
    bool asksPassword_ = false;
};

} // namespace cd::app
