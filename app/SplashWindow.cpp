/*
 * Shows one small frameless window as either the start-up progress display or the lock screen. The
 * constructor builds the widgets for both, and formLoad picks what is visible, so FormType has to
 * be set before the window loads. The button follows the same mode: it ends the program at
 * start-up and runs unlock() on the lock screen. There unlocked_ links the two halves: unlock()
 * sets it after a login, and queryUnload refuses to close until it is set.
 */
#include "app/SplashWindow.h"

#include "app/LoginDialog.h"
#include "app/Startup.h"
#include "common/Globals.h"
#include "common/Sites.h"
#include "platform/db/DbError.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Events.h"
#include "platform/ui/Ui.h"

#include <QCoreApplication>
#include <QDir>
#include <QLabel>
#include <QPixmap>
#include <QProgressBar>
#include <QPushButton>

namespace cd::app {

namespace {
constexpr int kWidth = 264;
constexpr int kHeight = 169;
} // namespace

QString programFolder()
{
    // The executable's folder, not the working directory; Qt needs the application object to exist
    // first.
    return QCoreApplication::applicationDirPath();
}

SplashWindow::SplashWindow()
{
    setObjectName(QStringLiteral("frmSplash"));
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setFixedSize(kWidth, kHeight);
    setStyleSheet(QStringLiteral("QDialog#frmSplash { background: white; }"));

    // Made first because Qt stacks later siblings on top: the picture fills the window and the
    // other widgets must lie over it.
    picture_ = ui::make<QLabel>(this, QStringLiteral("picture"));
    picture_->setGeometry(0, 0, kWidth, kHeight);
    picture_->setAlignment(Qt::AlignCenter);

    lblLoad = ui::make<QLabel>(this, QStringLiteral("lblLoad"), QStringLiteral("               Loading..."));
    lblLoad->setGeometry(8, 112, kWidth - 16, 18);
    lblLoad->setWordWrap(true);
    pb = ui::make<QProgressBar>(this, QStringLiteral("pb"));
    pb->setGeometry(8, 134, kWidth - 16, 14);
    pb->setTextVisible(false);
    cmdExit = ui::make<QPushButton>(this, QStringLiteral("cmdExit"), QStringLiteral("EXIT"));
    cmdExit->setGeometry(kWidth - 88, kHeight - 30, 80, 24);
    cmdExit->hide();
    ui::onClick(cmdExit, [this] { cmdExit_Click(); });
}

void SplashWindow::formLoad()
{
    // Cleared at each load, so that an earlier unlock cannot let the next lock screen close.
    unlocked_ = false;
    sitePicture_ = false;
    // At start-up the site code is not read yet, so only the lock screen can
    // show the site's picture.
    if (globals().gSiteCode == QLatin1String(site::TOZAVE)) {
        QPixmap logo(QDir(programFolder()).filePath(QStringLiteral("STARTLOGO.JPG")));
        if (!logo.isNull()) {
            // Scaled until it covers the window, with the excess cut off: a 400 by 400 picture
            // becomes 264 by 264, and 95 pixels of its height fall outside.
            picture_->setPixmap(logo.scaled(size(), Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation));
            sitePicture_ = true;
        }
    }
    if (!sitePicture_) {
        picture_->setPixmap({});
        picture_->setText(QStringLiteral("<div style='font-size:20pt; color:#1c3f94;'><b>Medicare</b></div>"
                                         "<div style='color:#555;'>Claims Desk</div>"));
    }
    if (!standBy()) {
        pb->setRange(0, 12);
        pb->setValue(0);
        return;
    }
    lblLoad->hide();
    pb->hide();
    cmdExit->setText(QStringLiteral("UNLOCK"));
    cmdExit->show();
}

void SplashWindow::showExit()
{
    cmdExit->show();
}

void SplashWindow::cmdExit_Click()
{
    if (!standBy()) {
        // The program's only window (after a failed check): the program ends.
        unload();
        QCoreApplication::quit();
        return;
    }
    try {
        unlock();
    } catch (const std::exception &e) {
        // An unlock that fails half-way has no way back: say why, and end.
        const auto *dbe = dynamic_cast<const db::DbError *>(&e);
        ui::msgBox(dbe ? dbe->message() : QString::fromUtf8(e.what()), ui::Buttons::OK | ui::Icon::Critical,
                   QStringLiteral("Error"));
        // Leaves the event loop with code 1, where the start-up EXIT ends with 0.
        QCoreApplication::exit(1);
    }
}

void SplashWindow::unlock()
{
    // Logs in a separate user, so a cancelled login leaves the current one untouched.
    auto user = std::make_unique<CurrentUser>();
    user->PasswordDeptCode = QStringLiteral("8");
    ShowMain(*user);
    if (!user->Connected)
        return; // the lock screen stays
    // Has to come before the move, which leaves user null.
    configureSharedConnection(*user->sqlconnection());
    globals().gUser = std::move(user);
    // Set before unload(), or queryUnload would cancel the closing.
    unlocked_ = true;
    unload();
}

void SplashWindow::queryUnload(bool &cancel)
{
    // The lock screen lets nobody past but a logged-in user.
    if (standBy() && !unlocked_)
        cancel = true;
}

int SplashWindow::progressValue() const
{
    return pb->value();
}

void SplashWindow::setProgressValue(int value)
{
    // Painted at once, so the progress shows even while the check keeps the event loop from
    // running.
    pb->setValue(value);
    repaint();
}

void SplashWindow::hideProgress()
{
    pb->hide();
}

void SplashWindow::setMessage(const QString &message)
{
    lblLoad->setText(message);
    repaint();
}

} // namespace cd::app
