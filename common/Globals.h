#pragma once
// Program-wide state, in one place. The members keep the names the rest of
// the program knows them by (gIDNum, gSiteCode, ...), so that a rule that
// reads one is easy to find. Tests call resetGlobals() between cases.
#include "platform/components/CurrentUser.h"
#include "platform/fmt/DateText.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QString>
#include <memory>

namespace cd {

class AdditionalClass;
class LateSubmission;
class ListPatients;

struct Globals {
    // The current user and with it the shared connection (an unlock replaces both).
    std::unique_ptr<CurrentUser> gUser;
    // The claim being worked on.
    QString gIDNum;
    // Client site code, read once at start-up; compared by exact text.
    QString gSiteCode;
    // Answer of the last supervisor approval; True when approval is not required.
    bool gUserValidated = false;
    // Folder of the site's own report templates.
    QString gSiteReportPath;

    // Results of the shared lookups. Each lives for the whole run and keeps
    // its last value until its lookup runs again.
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
    // The shared service objects, created on first use
    // (modTemp::gLateSubmission(), modTemp::gAdditional(), modTemp::gListPatients()).
    std::shared_ptr<LateSubmission> gLateSubmission;
    std::shared_ptr<AdditionalClass> gAdditional;
    std::shared_ptr<ListPatients> gListPatients;

    // The server's date and time, read at start-up. It follows the clock from
    // then on, so that "today" stays right past midnight.
    QDateTime gServerDate() const;
    void setServerDate(const QDateTime &serverNow);
    // Tests: a server date that does not move.
    void freezeServerDate(const QDateTime &at);

    // The shared connection; throws when nobody is logged in.
    db::Database &db() const;

private:
    QDateTime serverDateAtLoad_;
    QElapsedTimer sinceLoad_;
    bool frozen_ = false;
};

Globals &globals();
// Back to the state of a program that has just started.
void resetGlobals();

} // namespace cd
