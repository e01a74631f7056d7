#pragma once
// Loading one claim into the entry window (LoadInfo): a claim saved before
// comes back from the claim record with every part the window shows; a
// claim never saved starts from the hospital's admission or out-patient
// visit, the member, the saved computation's case type, charges and
// doctors. Nothing is written.
#include "entry/EntryForm.h"

#include <QDateTime>
#include <QString>

namespace cd {
class ClaimRecord;
class DoctorComponent;
class PatientComponent;
namespace db {
class Database;
}
} // namespace cd

namespace cd::entry {

struct LoadContext {
    db::Database &db;
    const EntryRules &rules; // the window's column
    ClaimRecord &claim;     // gClaim: keeps the claim for the save
    PatientComponent &patient;
    DoctorComponent &doctor;
    QString idNum;          // the window's claim key
    QString siteCode;
    bool isAllowEditPatientDays = false;
    bool isAllowCashMeds = false;
    QDateTime now;          // today and the current time
};

// Loads the claim into the form, which holds what the window showed before
// (fields the load does not reach keep it). True when the claim was saved
// before. A failure (a statement, a component) passes to the caller with
// the fields set so far.
bool LoadInfo(const LoadContext &context, EntryForm &form);

// After LoadInfo: the charges grid shows the claim's computation's figures
// (the claim form has no charges of its own yet). A column that loads a
// saved claim alone (direct filing) shows none of them.
bool showsComputedCharges(const LoadContext &context);

// The member's details of the member number shown (Medic_MemberInfo):
// names, address, birth date (its text "mm/dd/yyyy" and the picker),
// employer number and sex. An unknown member changes nothing.
void LoadMemberDetails(db::Database &db, EntryForm &form);

// The caption of the charges' total row: "TOTAL", or at the sites that show
// the claim's benefit package there (QUMBA, KSV) "Benefit Package" when the
// first case rate is a package (its ID is not "1").
QString chargesTotalCaption(const QString &siteCode, const QString &firstPackageId);

// The grid row of doctor j (from 1) of a family saved in the claim record;
// 0 for a doctor beyond the family's slots, who is not shown (the claim
// record keeps it).
int savedDoctorRow(const EntryRules &rules, DoctorFamily::Kind kind, int j);

// The days from the admission day to the discharge day, times of day apart.
int confinementDays(const QDateTime &admitted, const QDateTime &discharged);

// The discharge pickers of a saved admission, from the saved discharge text,
// the admission and the hospital's discharge text (gDischargeDate): the
// saved date when it is the hospital's; the hospital's (or now while the
// patient is admitted) when the saved one stands for no date; otherwise the
// saved date where the site keeps its own (keepsSaved: the column's
// savedDischargeSites) or when the hospital has none, else the hospital's.
struct DischargePickers {
    bool set = false;
    QDateTime dtpDcr;
    QTime dpDcrTime;
};
DischargePickers savedDischarge(const QString &saved, const QDateTime &admitted, const QString &hospitalDischarge,
                                bool keepsSaved, const QDateTime &now);

} // namespace cd::entry
