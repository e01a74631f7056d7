#pragma once
// The in-house components the claim entry windows work with, created and
// connected on the program's shared connection as start-up leaves them:
// the claim record, patient, doctor, doctor list, zip code, zip code list,
// membership type, member list and employer list components, and the ICD
// code search. False when one of them does not connect. Their lists pick
// nothing until a test sets a picker.
#include "common/Globals.h"

namespace cd::test {

inline bool connectEntryComponents()
{
    Globals &g = globals();
    const ConnectionSource shared = []() -> db::Database & { return globals().db(); };
    g.gClaim = std::make_unique<ClaimRecord>();
    g.gPatient = std::make_unique<PatientComponent>();
    g.gDoctor = std::make_unique<DoctorComponent>();
    g.gDoctorList = std::make_unique<DoctorList>();
    g.gZipCode = std::make_unique<ZipCodeComponent>();
    g.gZipList = std::make_unique<ZipCodeList>();
    g.gMembershipType = std::make_unique<MembershipTypes>();
    g.gMemberList = std::make_unique<MemberList>();
    g.gEmployerList = std::make_unique<EmployerList>();
    g.gICDSearch = std::make_unique<IcdCodeSearch>();
    return g.gClaim->InitConnection(shared) && g.gPatient->InitConnection(shared) &&
           g.gDoctor->InitConnection(shared) && g.gDoctorList->InitConnection(shared) &&
           g.gZipCode->InitConnection(shared) && g.gZipList->InitConnection(shared) &&
           g.gMembershipType->InitConnection(shared) && g.gMemberList->InitConnection(shared) &&
           g.gEmployerList->InitConnection(shared);
}

} // namespace cd::test
