#pragma once
// A navigator that records the windows asked for instead of showing them.
#include "common/Navigator.h"

#include <QStringList>
#include <functional>

namespace cd::test {

// Records every window asked for, as "frmX(Input=value, ...)".
class RecordingNavigator : public nav::Navigator {
public:
    RecordingNavigator() : previous_(nav::installNavigator(this)) {}
    ~RecordingNavigator() override { nav::installNavigator(previous_); }

    QStringList requests;
    bool savedEntry = false;
    bool okCharge = false;
    bool viewingOnly = false;
    // Runs while a window is "open" (a modal window blocks the main window there).
    std::function<void(const nav::WindowRequest &)> whileOpen;

    QStringList take()
    {
        QStringList r = requests;
        requests.clear();
        return r;
    }

protected:
    nav::WindowResult open(const nav::WindowRequest &request) override
    {
        requests << request.describe();
        if (whileOpen)
            whileOpen(request);
        return {savedEntry, okCharge, viewingOnly};
    }

private:
    nav::Navigator *previous_;
};

} // namespace cd::test
