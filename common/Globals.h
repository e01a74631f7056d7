#pragma once
// Program-wide state, in one place, grouped by what it is: who is logged in
// and where, the settings, the rights, the clock, the in-house components,
// and the results the shared lookups leave for the older windows. The
// members keep the names the rest of the program knows them by (gIDNum,
// gSiteCode, ...), so that a rule that reads one is easy to find. Tests call
// resetGlobals() between cases.
//
// Nothing new goes here: a window or a core keeps its own state, and a value
// that belongs to one claim lives with that claim.
#include "common/HospitalSettings.h"
#include "common/Summary.h"
#include "platform/components/BuildFiles.h"
#include "platform/components/ClaimRecord.h"
#include "platform/components/ClassLibrary.h"
#include "platform/components/CodeSearch.h"
#include "platform/components/CurrentUser.h"
#include "platform/components/DoctorComponent.h"
#include "platform/components/DoctorList.h"
#include "platform/components/EClaimsClient.h"
#include "platform/components/EmployerList.h"
#include "platform/components/IcdCodeSearch.h"
#include "platform/components/MemberList.h"
#include "platform/components/MembershipTypes.h"
#include "platform/components/PatientComponent.h"
#include "platform/components/RelativeValueScale.h"
#include "platform/components/ZipCodeComponent.h"
#include "platform/components/ZipCodeList.h"
#include "platform/fmt/DateText.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QString>
#include <memory>

namespace cd {

class AdditionalClass;
class LateSubmission;
class ListPatients;
class UserSetting;

struct Globals {
    Globals();
    ~Globals();
    Globals(Globals &&) noexcept;
    Globals &operator=(Globals &&) noexcept;

    // ==== Who and where: the user, the connection, the site ==================
    // The current user and with it the shared connection (an unlock replaces both).
    std::unique_ptr<CurrentUser> gUser;
    // The shared connection; throws when nobody is logged in.
    db::Database &db() const;
    // Client site code, read once at start-up; compared by exact text.
    QString gSiteCode;
    // Folder of the site's own report templates.
    QString gSiteReportPath;
    // The hospital's identity and the values loaded with its settings.
    QString gCompanyName;
    QString gCompanyAddress;
    QString HospitalCode;
    QString region;

    // ==== Settings, read at start-up ========================================
    // The hospital settings row, under its column names.
    HospitalSettings settings;
    double gPCF = 0.0; // two decimals
    // Guarded operations ask for a supervisor's approval.
    bool isAllowUserVerification = false;
    bool isAllowShowReportDescription = false;
    bool ActivatePhase1 = false;
    bool ActivatePhase1_2 = false;
    bool ActivatePhase2 = false;

    // ==== Rights ============================================================
    // Answer of the last supervisor approval; True when approval is not required.
    bool gUserValidated = false;
    // The logged-in user's rights that the main window's buttons follow;
    // written only by the menu procedures (UserSetting).
    bool gCanDataEntry = false;
    bool gCanAutomaticComputation = false;
    bool gCanForm1 = false;
    bool gCanPHICReceived = false;
    bool gCanPaymentEntry = false;
    bool gCanReason = false;
    bool gCanSOAComplete = false;
    bool gCanForm3 = false;
    bool gCanMedicareClaim = false;
    bool gCanTransmittalReport = false;
    // The menu procedures' one instance; see userSetting().
    std::unique_ptr<UserSetting> gUserSetting;

    // ==== Clock ==============================================================
    // The server's date and time, read at start-up. It follows the clock from
    // then on, so that "today" stays right past midnight.
    QDateTime gServerDate() const;
    void setServerDate(const QDateTime &serverNow);
    // Tests: a server date that does not move.
    void freezeServerDate(const QDateTime &at);

    // ==== The in-house components, created at start-up for the whole run ====
    std::unique_ptr<PatientComponent> gPatient;
    std::unique_ptr<IcdCodeSearch> gICDSearch;
    std::unique_ptr<CodeSearch> gCodeSearch;
    std::unique_ptr<ClassLibrary> gClassLib;
    std::unique_ptr<ClaimRecord> gClaim;
    std::unique_ptr<DoctorComponent> gDoctor;
    std::unique_ptr<DoctorList> gDoctorList;
    std::unique_ptr<ZipCodeComponent> gZipCode;
    std::unique_ptr<ZipCodeList> gZipList;
    std::unique_ptr<MembershipTypes> gMembershipType;
    std::unique_ptr<MemberList> gMemberList;
    std::unique_ptr<EmployerList> gEmployerList;
    std::unique_ptr<BuildFiles> gBuildFiles;
    std::unique_ptr<RelativeValueScale> gRVS;
    // The eClaims client, created on its first use by the member check.
    std::unique_ptr<EClaimsService> gEClaims;
    // The shared service objects, created on first use
    // (modTemp::gLateSubmission(), modTemp::gAdditional(), modTemp::gListPatients()).
    std::shared_ptr<LateSubmission> gLateSubmission;
    std::shared_ptr<AdditionalClass> gAdditional;
    std::shared_ptr<ListPatients> gListPatients;

    // ==== Results of the shared lookups ======================================
    // The older windows read these after calling a lookup. Each keeps its
    // last value until its lookup runs again; what belongs to one claim
    // carries that claim's key. Nothing new goes here.
    // The claim being worked on.
    QString gIDNum;
    QString gDischargeDate;
    QDate gAdmissionDate = fmt::zeroDate();
    QString gClaimUserID;
    QString gHospitalClaim;
    QString gRelationship;
    QDate gCF4RequireStartDate = fmt::zeroDate();
    QString gORAmount;
    QString gBirthDate;
    QString gClaimRVS;
    QString gClaimIllnessCode;
    // Insurer's share of the fees of the printed claim's doctors, with the
    // claim they were read for (they never carry over to another claim).
    double gPhysicianPHICPF = 0.0;
    double gSurgeonPHICPF = 0.0;
    double gAnesthesiologistPHICPF = 0.0;
    double gTotalPHICPF = 0.0;
    QString gPHICPFIDNum;
    // Fee rates of the last claim group and case type looked up.
    double MaxDailyVisit = 0.0;
    double DailyVisit = 0.0;
    double SurgeonBelow500 = 0.0;
    double SurgeonUp500 = 0.0;
    double AnesBelow500 = 0.0;
    double AnesUp500 = 0.0;
    // The admission chosen for Claim Form 1 entry.
    QString gForm1Key;
    QString gForm1IdNum;
    // Claim Form 2 print options of the entry windows, with the claim they
    // were set for (modTemp::PayTo and its kin).
    QString gPrintValuesIDNum;
    QString gPayTo;
    QString gPayService;
    QString gTransDates;
    // The monthly summary of activities last printed, which its report reads.
    clsSummary gSummary;

private:
    QDateTime serverDateAtLoad_;
    QElapsedTimer sinceLoad_;
    bool frozen_ = false;
};

Globals &globals();
// Back to the state of a program that has just started.
void resetGlobals();

} // namespace cd
