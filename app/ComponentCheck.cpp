/*
 * Connects the data components one after another and turns the first failure into a message.
 * dataComponentSteps only builds a list of closures; the components are created when
 * ConnectComponents runs them. The link between the parts is the index: the progress value, the
 * position in componentNames and the order of the steps must agree, because after an exception the
 * value alone tells which name to show.
 */
#include "app/ComponentCheck.h"

#include "common/Globals.h"

#include <cmath>
#include <exception>

namespace cd::app {

namespace {

// The step holds a reference to the slot, so the slot must outlive it; the slots used here are
// members of the globals. The source is copied into the step. A component already in its slot is
// connected again, not replaced.
template <class T>
std::function<bool()> connectStep(std::unique_ptr<T> &slot, const ConnectionSource &source)
{
    return [&slot, source] {
        if (!slot)
            slot = std::make_unique<T>();
        return slot->InitConnection(source);
    };
}

} // namespace

const QStringList &componentNames()
{
    static const QStringList names{
        QStringLiteral("Falvetro"), QStringLiteral("Quendrix"), QStringLiteral("Orvimak"),
        QStringLiteral("Tessolun"), QStringLiteral("Pramwick"), QStringLiteral("Jorvessa"),
        QStringLiteral("Kelmundo"), QStringLiteral("Ustravel"), QStringLiteral("Vintreko"),
        QStringLiteral("Sabrolet"), QStringLiteral("Hemvarsk"), QStringLiteral("RVSQuelby"),
    };
    return names;
}

QString componentFailureMessage(const QString &name)
{
    return name + QStringLiteral(".dll was not able to connect to server.");
}

std::vector<ComponentStep> dataComponentSteps(const ConnectionSource &source)
{
    Globals &g = globals();
    const QStringList &n = componentNames();
    // Name 0 belongs to the login, so the step at position i carries name i + 1.
    std::vector<ComponentStep> steps{
        {n[1], connectStep(g.gClaim, source)},
        {n[2], connectStep(g.gDoctor, source)},
        {n[3], connectStep(g.gDoctorList, source)},
        {n[4], connectStep(g.gZipCode, source)},
        {n[5], connectStep(g.gZipList, source)},
        {n[6], connectStep(g.gMembershipType, source)},
        {n[7],
         [&g, source] {
             if (!g.gPatient)
                 g.gPatient = std::make_unique<PatientComponent>();
             // Success is read from ActiveConnection afterwards, not from a result of this call.
             g.gPatient->OpenConnection(source);
             return g.gPatient->ActiveConnection() != nullptr;
         }},
        {n[8], connectStep(g.gMemberList, source)},
        {n[9], connectStep(g.gEmployerList, source)},
        {n[10], connectStep(g.gBuildFiles, source)},
        {n[11], connectStep(g.gRVS, source)},
    };
    return steps;
}

CheckResult ConnectComponents(CheckProgress &progress, const std::function<bool()> &loginConnected,
                              const std::vector<ComponentStep> &steps)
{
    const QStringList &names = componentNames();
    try {
        if (!loginConnected()) {
            progress.setMessage(componentFailureMessage(names[0]));
            return CheckResult::NotConnected;
        }
        for (size_t i = 0; i < steps.size(); ++i) {
            progress.setProgressValue(int(i) + 1);
            // A false answer ends the run at once, so the components of later steps are not
            // created by it.
            if (!steps[i].connect()) {
                progress.setMessage(componentFailureMessage(steps[i].name));
                return CheckResult::NotConnected;
            }
        }
        progress.setProgressValue(int(steps.size()) + 1);
        return CheckResult::Connected;
    } catch (const std::exception &) {
        // The value is read after the hide, so an implementation of hideProgress must not reset
        // it.
        progress.hideProgress();
        // The value was raised before the step began: it names the step that failed.
        const int index = progress.progressValue();
        // If the third step throws, i is 2 and the value 3, which gives names[3], "Tessolun". A
        // value outside 0 to 11 falls back to the login component's name.
        progress.setMessage(componentFailureMessage(names.value(index, names.front())));
        return CheckResult::Failed;
    }
}

CheckResult ConnectComponents(CheckProgress &progress)
{
    // Looks the database up at each call instead of holding a reference to it.
    const ConnectionSource shared = []() -> db::Database & { return globals().db(); };
    return ConnectComponents(
        progress, [] { return globals().gUser && globals().gUser->Connected; }, dataComponentSteps(shared));
}

} // namespace cd::app
