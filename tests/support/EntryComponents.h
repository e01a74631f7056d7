#pragma once
// The in-house components the claim entry windows work with, created and
// connected on the program's shared connection as start-up leaves them:
// the claim record, patient, doctor and membership type components. False
// when one of them does not connect.
#include "common/Globals.h"

namespace cd::test {

inline bool connectEntryComponents()
{
    Globals &g = globals();
    const ConnectionSource shared = []() -> db::Database & { return globals().db(); };
    g.gClaim = std::make_unique<ClaimRecord>();
    g.gPatient = std::make_unique<PatientComponent>();
    g.gDoctor = std::make_unique<DoctorComponent>();
    g.gMembershipType = std::make_unique<MembershipTypes>();
    return g.gClaim->InitConnection(shared) && g.gPatient->InitConnection(shared) &&
           g.gDoctor->InitConnection(shared) && g.gMembershipType->InitConnection(shared);
}

} // namespace cd::test
