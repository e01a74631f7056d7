#pragma once
// The splash window (frmSplash) in its two modes, by FormType:
// - start-up (empty): the progress of the component check; after a failed
//   check its EXIT button ends the program;
// - "StandBy": the lock screen over the main window; UNLOCK admits a user
//   again only after a full login, which replaces the current user and the
//   shared connection. It cannot be closed any other way.
#include "app/ComponentCheck.h"
#include "platform/ui/Windows.h"

#include <QString>

class QLabel;
class QProgressBar;
class QPushButton;

namespace cd::app {

// The folder that holds the program (STARTLOGO.JPG of site TOZAVE).
QString programFolder();

class SplashWindow : public ui::Dialog, public CheckProgress {
    Q_OBJECT
public:
    SplashWindow();

    static constexpr auto StandBy = "StandBy";
    // Empty (start-up) or "StandBy" (lock screen); set before the showing.
    QString FormType;

    // Start-up mode: shows EXIT, the only way on after a failed check.
    void showExit();
    void cmdExit_Click();
    // Lock screen: true once a login let the user back in.
    bool unlocked() const { return unlocked_; }
    // The picture the window shows (built in, or the site's STARTLOGO.JPG).
    bool showsSitePicture() const { return sitePicture_; }

    int progressValue() const override;
    void setProgressValue(int value) override;
    void hideProgress() override;
    void setMessage(const QString &message) override;

    QPushButton *cmdExit = nullptr;
    QProgressBar *pb = nullptr;
    QLabel *lblLoad = nullptr;

protected:
    void formLoad() override;
    void queryUnload(bool &cancel) override;

private:
    bool standBy() const { return FormType == QLatin1String(StandBy); }
    void unlock();

    QLabel *picture_ = nullptr;
    bool unlocked_ = false;
    bool sitePicture_ = false;
};

} // namespace cd::app
