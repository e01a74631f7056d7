/*
 * Asks for the login data and passes it to the CurrentUser it was given, which does the actual
 * login. ShowMain lends the dialog the user and the stored settings, shows it modally and takes
 * the user back; the outcome is left in the user object, as nothing is returned. cmdOK_Click keeps
 * the dialog open after a refusal or an error, so the person can try again, and unloads it
 * otherwise.
 */
#include "app/LoginDialog.h"

#include "platform/db/DbError.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Events.h"
#include "platform/ui/Ui.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace cd::app {

namespace {
// A local static gives the process a single copy, created on first use; setLoginConnectionSettings
// is the one place here that changes it.
db::ConnectionSettings &settingsStore()
{
    static db::ConnectionSettings s;
    return s;
}
} // namespace

const db::ConnectionSettings &loginConnectionSettings()
{
    return settingsStore();
}

void setLoginConnectionSettings(const db::ConnectionSettings &settings)
{
    settingsStore() = settings;
    settingsStore().password.clear(); // typed at each login, never kept
}

QString upgradeStoppedText(const db::UpgradeStopped &stopped)
{
    return QStringLiteral("The database could not be upgraded.\n\n%1").arg(stopped.message());
}

void ShowMain(CurrentUser &user)
{
    // The user and the settings must be set before the modal call: the settings decide whether the
    // password row shows, and cmdOK_Click does nothing without a user.
    auto &dialog = ui::instance<LoginDialog>();
    dialog.setUser(&user);
    dialog.setConnectionSettings(loginConnectionSettings());
    ui::showModal(dialog);
    // OK and Cancel may have unloaded the dialog already.
    if (dialog.isLoaded())
        dialog.unload();
    // The dialog does not own the user, and the shared instance may outlive it, so the pointer is
    // dropped here.
    dialog.setUser(nullptr);
}

LoginDialog::LoginDialog()
{
    setObjectName(QStringLiteral("frmLogin"));
    setWindowTitle(QStringLiteral("Login"));

    txtUserID = ui::make<QLineEdit>(this, QStringLiteral("txtUserID"));
    txtAccessCode = ui::make<QLineEdit>(this, QStringLiteral("txtAccessCode"));
    txtAccessCode->setEchoMode(QLineEdit::Password);
    txtServerPassword = ui::make<QLineEdit>(this, QStringLiteral("txtServerPassword"));
    txtServerPassword->setEchoMode(QLineEdit::Password);
    lblServerPassword = ui::make<QLabel>(this, QStringLiteral("lblServerPassword"), QStringLiteral("Server password"));
    cmdOK = ui::make<QPushButton>(this, QStringLiteral("cmdOK"), QStringLiteral("&OK"));
    cmdCancel = ui::make<QPushButton>(this, QStringLiteral("cmdCancel"), QStringLiteral("&Cancel"));
    // Room for its texts from the start: a text shown while the update holds
    // the program paints at once, with no change of the dialog's size.
    lblStatus = ui::make<QLabel>(this, QStringLiteral("lblStatus"));
    lblStatus->setWordWrap(true);
    lblStatus->setMinimumHeight(2 * lblStatus->fontMetrics().lineSpacing());

    auto *form = new QFormLayout;
    form->addRow(ui::make<QLabel>(this, QStringLiteral("lblUserID"), QStringLiteral("User ID")), txtUserID);
    form->addRow(ui::make<QLabel>(this, QStringLiteral("lblAccessCode"), QStringLiteral("Access code")), txtAccessCode);
    form->addRow(lblServerPassword, txtServerPassword);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(lblStatus);
    layout->addLayout(buttons);

    ui::enterMovesOn(txtUserID);
    // Enter in the access code goes on to the server password when that is asked for, and
    // otherwise logs in; in the server password it logs in. asksPassword_ is read at the key press
    // because the settings arrive only after construction.
    for (QLineEdit *last : {txtAccessCode, txtServerPassword}) {
        ui::onKeyPress(last, [this, last](int &key) {
            if (key != ui::keys::Enter)
                return;
            key = 0;
            if (last == txtAccessCode && asksPassword_)
                txtServerPassword->setFocus();
            else
                cmdOK_Click();
        });
    }
    ui::onClick(cmdOK, [this] { cmdOK_Click(); });
    ui::onClick(cmdCancel, [this] { unload(); });
}

void LoginDialog::setConnectionSettings(const db::ConnectionSettings &settings)
{
    settings_ = settings;
    // The row appears only for PostgreSQL without a password. The store keeps none, so a
    // PostgreSQL login through ShowMain always asks, while other engines hide the row.
    asksPassword_ = settings.engine == db::Engine::PostgreSQL && settings.password.isEmpty();
    lblServerPassword->setVisible(asksPassword_);
    txtServerPassword->setVisible(asksPassword_);
}

// Clears what an earlier showing may have left, both secrets included.
void LoginDialog::formLoad()
{
    txtUserID->clear();
    txtAccessCode->clear();
    txtServerPassword->clear();
    lblStatus->clear();
    txtUserID->setFocus();
}

void LoginDialog::showUpgrade(db::UpgradeActivity activity)
{
    lblStatus->setText(activity == db::UpgradeActivity::Waiting
                           ? QStringLiteral("Updating the database: waiting for another workstation to finish...")
                           : QStringLiteral("Updating the database..."));
    // At once: the update holds the program until it ends or waits.
    lblStatus->repaint();
}

void LoginDialog::cmdOK_Click()
{
    if (!user_)
        return;
    // A copy, so the typed password serves this attempt only and settings_ stays as it was given.
    db::ConnectionSettings settings = settings_;
    if (asksPassword_)
        settings.password = txtServerPassword->text();
    CurrentUser::LoginResult result = CurrentUser::LoginResult::Refused;
    // An upgrade that stopped is caught before the general database error, to get its own text. On
    // each way out the status line is cleared before a message box opens, so no text about an
    // update in progress stays behind it.
    try {
        result = user_->LogIn(settings, txtUserID->text().trimmed(), txtAccessCode->text(),
                              [this](db::UpgradeActivity activity) { showUpgrade(activity); });
        lblStatus->clear();
    } catch (const db::UpgradeStopped &e) {
        lblStatus->clear();
        ui::msgBox(upgradeStoppedText(e), ui::Buttons::OK | ui::Icon::Critical, QStringLiteral("Login"));
        return;
    } catch (const db::DbError &e) {
        lblStatus->clear();
        ui::msgBox(QStringLiteral("Cannot connect to the hospital database.\n\n%1").arg(e.message()),
                   ui::Buttons::OK | ui::Icon::Critical, QStringLiteral("Login"));
        return;
    }
    if (result == CurrentUser::LoginResult::Refused) {
        ui::msgBox(QStringLiteral("The user ID or access code is not valid."), ui::Buttons::OK | ui::Icon::Exclamation,
                   QStringLiteral("Login"));
        // Only the access code is emptied; the user ID and the server password stay for the next
        // attempt.
        txtAccessCode->clear();
        txtAccessCode->setFocus();
        return;
    }
    unload();
}

} // namespace cd::app
