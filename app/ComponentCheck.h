#pragma once
// The component check of start-up: after the login, each in-house data
// component is connected in a fixed order on the shared connection, the
// splash's progress bar moving one step per component, and the first that
// does not connect stops start-up with a message that names it.
#include "platform/components/Connection.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

namespace cd::app {

// Where the check shows its progress (the splash window).
class CheckProgress {
public:
    virtual ~CheckProgress() = default;
    virtual int progressValue() const = 0;
    virtual void setProgressValue(int value) = 0;
    virtual void hideProgress() = 0;
    virtual void setMessage(const QString &message) = 0;
};

// One connect step: true when the component connected; an exception is a
// component that failed with an error.
struct ComponentStep {
    QString name;
    std::function<bool()> connect;
};

// The names the messages use, index 0 the login component, 1 to 11 the data
// components in the order they connect.
const QStringList &componentNames();
// "<name>.dll was not able to connect to server."
QString componentFailureMessage(const QString &name);

// The eleven data components' steps: each creates its component in its
// global when there is none, then connects it on the source.
std::vector<ComponentStep> dataComponentSteps(const ConnectionSource &source);

enum class CheckResult { Connected, NotConnected, Failed };

// Runs the check. loginConnected answers whether the login component is
// connected. Progress: raised to i before step i, to 12 after the last.
// Whatever stops the check, the message names the component of that step;
// after an error the progress bar is hidden.
CheckResult ConnectComponents(CheckProgress &progress, const std::function<bool()> &loginConnected,
                              const std::vector<ComponentStep> &steps);
// The check of start-up on the shared connection.
CheckResult ConnectComponents(CheckProgress &progress);

} // namespace cd::app
