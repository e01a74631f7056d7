#pragma once
// The demo hospital's reference data: what it treats (conditions with their
// ICD and RVS codes), the insurer's packages and case rates, the benefit
// ceilings of the two older schedules, the doctors' fee rates, and the
// hospital's revenue centres and billable items. Amounts are in pesos.
#include <QDate>
#include <QString>
#include <vector>

namespace cd::demo {

// The benefit schedules, by admission date.
enum class Schedule { Old, New, CaseRates };

// First admission day of the New schedule and of All Case Rates.
QDate newScheduleStart();
QDate caseRatesStart();
// The first admission day of the demo hospital's records.
QDate recordsStart();
Schedule scheduleOn(const QDate &admission);

enum class Specialty { None, InternalMedicine, Pediatrics, Obstetrics, Surgery, Anesthesiology, Ophthalmology,
                       FamilyMedicine, Cardiology, Nephrology };

// What kind of care, for the rules that differ: bill lines, doctors, batch.
enum class CareKind { Medical, Surgical, Delivery, Newborn, Hemodialysis, Cataract, TBDots, AnimalBite, MinorSurgery };

struct Package {
    const char *id;        // PackageID, a whole number as text; "1" is no package
    const char *name;
    char type;             // 'M' medical, 'S' surgical, ' ' none
    const char *caseType;  // "1" made with an ICD code, "2" with an RVS code, "0" none
    int amount;            // the whole case rate
    int pf;                // its professional-fee part
    bool caseRate;         // an All Case Rates package
    bool secondCaseRate;   // may be claimed as a second case rate
    bool multiple;         // claimed per session (multiplier)
    bool active = true;    // inactive: a rate the insurer withdrew
};

struct Condition {
    const char *key;
    const char *finalDiagnosis;
    const char *admittingDiagnosis;
    const char *icd;
    const char *rvs;        // "" for a medical condition
    const char *operation;  // the related procedure, "" when none
    char caseType;          // 'O', 'I', 'C', 'D' (A to D of the older schedules)
    bool outPatient;
    CareKind kind;
    int losMin, losMax;     // days confined (out-patient: 0)
    int ageMin, ageMax;
    char sex;               // 'F', 'M' or 0 for either
    double weightOld, weightNew, weightCaseRates; // relative frequency per schedule
    const char *caseRate;   // All Case Rates package, nullptr when none
    const char *newPackage; // New-schedule package, nullptr when none
    Specialty attending;    // physician ('P'); None when the surgeon attends
    Specialty surgeon;      // surgeon ('S'), None for a medical condition
    bool anesthesia;        // an anesthesiologist ('A') takes part
    double cardiology;      // chance that a cardiologist ('C') is called in
    double returns;         // chance that the patient is admitted again for it
    int drugsMin, drugsMax; // drugs and medicines, pesos of the newest year
    int othersMin, othersMax; // laboratory, x-ray, supplies and others
    int orMin, orMax;       // operating or delivery room fee
};

const std::vector<Package> &packages();
const Package *findPackage(const char *id);
// The place of a package, from 0, in the first list of its computation
// window, which orders its packages by number from "1" (none): under All
// Case Rates the case rates offered; under the New schedule the packages
// offered that are no case rates, or for a visit every package offered.
// -1 when the list has none of that ID; none under the old schedule.
int firstListPosition(const QString &packageId, Schedule schedule, bool visit);
const std::vector<Condition> &conditions();
// Conditions that may be claimed as a second case rate beside another.
const std::vector<int> &secondaryConditions();

struct RvsCode {
    const char *code;
    double unit;     // old relative value
    double newUnit;  // current relative value
};
const std::vector<RvsCode> &rvsCodes();
double rvsUnits(const char *code);

// Revenue centres: code, location, name, charge category (1 room and board,
// 2 drugs and medicines, 3 x-ray, laboratory and others, 4 operating room,
// 0 not a hospital charge).
struct RevenueCentre {
    const char *id;
    const char *location;
    const char *name;
    int category;
};
const std::vector<RevenueCentre> &revenueCentres();

// Billable items by revenue centre (item IDs of the bill lines).
const std::vector<const char *> &pharmacyItems();
const std::vector<const char *> &supplyItems();
const std::vector<const char *> &laboratoryExams();
// Laboratory exam IDs of blood bags.
const std::vector<const char *> &bloodBagExams();

struct RoomClass {
    const char *code;   // item of the room and board line
    const char *prefix; // room numbers
    int rate;           // per day, pesos of the newest year
};
const std::vector<RoomClass> &roomClasses();

// Prices of a year relative to the newest.
double priceIndex(int year);

// The insurer's membership types in the order of the membership type list
// (the claim stores the 1-based position), with their admitting codes.
struct MembershipType {
    int position;
    const char *name;
    const char *memberCode;     // admitting code of a member
    const char *dependentCode;  // admitting code of a dependent
    const char *description;
    const char *eClaimsCode;    // the insurer's code in the claim XML files
};
const std::vector<MembershipType> &membershipTypes();

// Benefit ceilings of the older schedules, per case type: room and board
// per day, drugs and medicines, x-ray, laboratory and others; and the
// operating-room fee of each band of relative value.
struct Ceilings {
    int roomAndBoard, drugs, others;
};
struct RuvBand {
    int from, to;
};
const std::vector<RuvBand> &ruvBands();
// Index of the band that holds the relative value; -1 when none does.
int ruvBand(double units);
// Case type code ('O', 'I', 'C', 'D') to its index 0..3 (A to D).
int caseIndex(char caseType);

// The old schedule: the same ceilings for every membership type.
Ceilings oldCeilings(char caseType);
int oldOperatingRoomFee(char caseType, int band);

// The New schedule, by the date from which each set applies.
struct NewScheduleSet {
    QDate applied;
    Ceilings byCase[4];
    int operatingRoom[4]; // per band
};
const std::vector<NewScheduleSet> &newSchedule();
const NewScheduleSet &newScheduleOn(const QDate &admission);

// Professional-fee rates by doctor claim group and case type.
struct DoctorRate {
    const char *group;
    char caseType;
    int dailyVisit, maxDailyVisit, surgeonBelow500, surgeonUp500, anesBelow500, anesUp500;
};
const std::vector<DoctorRate> &doctorRates();
const DoctorRate *findDoctorRate(const QString &group, char caseType);

} // namespace cd::demo
