/*
 * Holds the fixed reference data for demo hospital claims: packages, conditions, operation units,
 * item codes, rooms, fees and ceilings, with the lookups over them. The tables refer to each other
 * by text keys: a condition names its case rate and New package by package ID, and its operation
 * by RVS code. An admission date selects the schedule, and within the New schedule the set of
 * amounts in force. Units are turned into a band and a case type into an index, and these two pick
 * the amounts from the tables. Each table is a function-local static, built on first call and
 * constant afterwards, so references and pointers into it stay valid while the program runs.
 */
#include "demo/Catalogue.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace cd::demo {

QDate recordsStart() { return QDate(2007, 1, 1); }
// First day of the New schedule. The earliest set in newSchedule() carries the same date, so the
// two must change together.
QDate newScheduleStart() { return QDate(2009, 4, 5); }
QDate caseRatesStart() { return QDate(2011, 9, 1); }

// Each start date belongs to the schedule it opens: 4 April 2009 is still Old, 5 April 2009 is
// New, 31 August 2011 is New and 1 September 2011 is CaseRates. The tests must stay in date order,
// since the second one relies on the first having taken the Old dates. An invalid QDate compares
// below every valid one and so gives Old.
Schedule scheduleOn(const QDate &admission)
{
    if (admission < newScheduleStart())
        return Schedule::Old;
    if (admission < caseRatesStart())
        return Schedule::New;
    return Schedule::CaseRates;
}

// The professional fee is contained in the amount and must not be added to it: package 31 pays
// 15000, of which 4500 is the fee and 10500 the hospital's. IDs are text and have to be unique,
// because findPackage() returns the first match. The rows are not in ID order, as the withdrawn 46
// to 48 stand last; code that needs the order has to sort, as firstListPosition() does. Only those
// three rows spell out the final flag, the others leave it to its default.
const std::vector<Package> &packages()
{
    // Case rates in the insurer's published form: the whole rate and its
    // professional-fee part; the hospital's part is the rest. Package IDs up
    // to 30 are the New schedule's packages, case rates start at 31. The
    // computations list their packages by number and take the seventh of
    // their first list for the cataract's: the New schedule's cataract
    // package stays seventh after "1", and so does the cataract case rate
    // among the case rates offered.
    static const std::vector<Package> list = {
        // id, name, type, case type, amount, PF, case rate, second, per session
        {"1", "NONE", ' ', "0", 0, 0, true, false, false},
        {"2", "NSD PACKAGE", 'S', "2", 4500, 1800, false, false, false},
        {"3", "NEWBORN CARE PACKAGE", 'M', "1", 1000, 0, false, false, false},
        {"4", "TB-DOTS PACKAGE", 'M', "1", 4000, 0, false, false, false},
        {"5", "MATERNITY CARE PACKAGE", 'S', "2", 6500, 2000, false, false, false},
        {"6", "OUT-PATIENT MALARIA PACKAGE", 'M', "1", 600, 0, false, false, false},
        {"7", "CATARACT PACKAGE", 'S', "2", 16000, 6400, false, false, false},
        {"31", "PNEUMONIA I (MODERATE RISK)", 'M', "1", 15000, 4500, true, false, false},
        {"32", "PNEUMONIA II (HIGH RISK)", 'M', "1", 32000, 9600, true, false, false},
        {"33", "DENGUE I (DENGUE FEVER)", 'M', "1", 10000, 3000, true, false, false},
        {"34", "DENGUE II (DENGUE HEMORRHAGIC FEVER)", 'M', "1", 16000, 4800, true, false, false},
        {"35", "ACUTE GASTROENTERITIS", 'M', "1", 6000, 1800, true, false, false},
        {"36", "CATARACT SURGERY", 'S', "2", 16000, 6400, true, false, false},
        {"37", "ESSENTIAL HYPERTENSION", 'M', "1", 9000, 2700, true, true, false},
        {"38", "BRONCHIAL ASTHMA", 'M', "1", 9000, 2700, true, false, false},
        {"39", "CEREBRAL INFARCTION (CVA I)", 'M', "1", 28000, 8400, true, false, false},
        {"40", "URINARY TRACT INFECTION", 'M', "1", 8000, 2400, true, true, false},
        {"41", "DIABETES MELLITUS TYPE 2", 'M', "1", 10000, 3000, true, true, false},
        {"42", "CONGESTIVE HEART FAILURE", 'M', "1", 19500, 5850, true, false, false},
        {"43", "COPD IN ACUTE EXACERBATION", 'M', "1", 12000, 3600, true, false, false},
        {"44", "PULMONARY TUBERCULOSIS", 'M', "1", 11500, 3450, true, false, false},
        {"45", "ACUTE BRONCHITIS", 'M', "1", 7000, 2100, true, false, false},
        {"50", "NORMAL SPONTANEOUS DELIVERY", 'S', "2", 6500, 2600, true, false, false},
        {"51", "CAESAREAN SECTION", 'S', "2", 19000, 7600, true, false, false},
        {"52", "APPENDECTOMY", 'S', "2", 24000, 8400, true, false, false},
        {"53", "CHOLECYSTECTOMY", 'S', "2", 31000, 10850, true, false, false},
        {"54", "HERNIORRHAPHY", 'S', "2", 21000, 7350, true, false, false},
        {"55", "TOTAL ABDOMINAL HYSTERECTOMY", 'S', "2", 30000, 10500, true, false, false},
        {"56", "DILATATION AND CURETTAGE", 'S', "2", 11000, 3850, true, false, false},
        {"57", "THYROIDECTOMY", 'S', "2", 31000, 10850, true, false, false},
        {"58", "MASTECTOMY", 'S', "2", 22000, 7700, true, false, false},
        {"59", "NEWBORN CARE PACKAGE", 'M', "1", 1750, 0, true, false, false},
        {"60", "HEMODIALYSIS", 'S', "2", 2600, 350, true, false, true},
        {"61", "TYPHOID FEVER", 'M', "1", 14000, 4200, true, false, false},
        {"62", "TB-DOTS PACKAGE", 'M', "1", 4000, 0, true, false, false},
        {"63", "ANIMAL BITE PACKAGE", 'M', "1", 3000, 0, true, false, false},
        {"64", "INCISION AND DRAINAGE", 'S', "2", 3000, 1050, true, false, false},
        // Rates the insurer withdrew: listed by the maintenance, never offered.
        {"46", "DENGUE WITHOUT WARNING SIGNS (WITHDRAWN RATE)", 'M', "1", 8000, 2400, true, false, false, false},
        {"47", "SEVERE DENGUE (WITHDRAWN RATE)", 'M', "1", 14000, 4200, true, false, false, false},
        {"48", "CATARACT, PHACOEMULSIFICATION (SUSPENDED)", 'S', "2", 16000, 6400, true, false, false, false},
    };
    return list;
}

// Searches the list from the front with an exact text comparison, so "07" does not find "7". The
// result points into the static list: the caller must not delete it and may keep it. Withdrawn
// packages are found too; whoever offers packages has to test active as well.
const Package *findPackage(const char *id)
{
    // Conditions without a New package hold a null pointer there, and strcmp() must not be given
    // one.
    if (!id)
        return nullptr;
    for (const Package &p : packages())
        if (std::strcmp(p.id, id) == 0)
            return &p;
    return nullptr;
}

// Rebuilds the list of packages offered under a schedule and returns the zero-based place of
// packageId in it, or -1 if it is not offered. The seventh place is therefore 6: "7" gets it under
// New, with or without visit, because "1" to "7" come first. Under CaseRates the list runs "1",
// "31", "32" and so on, which gives "36" the same place 6, while "2" gives -1.
int firstListPosition(const QString &packageId, Schedule schedule, bool visit)
{
    // No package list exists for Old admissions, so even "1" has no place there.
    if (schedule == Schedule::Old)
        return -1;
    std::vector<const Package *> listed;
    for (const Package &p : packages()) {
        // "1" is flagged as a case rate in the table. Without this exception it would drop out of
        // the New list when visit is false, and every later package would move up by one, taking
        // "7" from place 6 to 5.
        const bool none = std::strcmp(p.id, "1") == 0;
        // Under CaseRates the New packages "2" to "7" are left out by their caseRate flag. Under
        // New the case rates are added only when visit is true. Withdrawn rates fail the active
        // test in both branches.
        const bool offered = schedule == Schedule::CaseRates ? p.active && p.caseRate
                                                             : none || (p.active && (visit || !p.caseRate));
        if (offered)
            listed.push_back(&p);
    }
    // Orders by the number, not the text, as text order would put "31" before "4". It also keeps
    // positions right if a package is added to the table out of ID order. The IDs must be numeric,
    // since atoi() turns other text into 0.
    std::stable_sort(listed.begin(), listed.end(),
                     [](const Package *a, const Package *b) { return std::atoi(a->id) < std::atoi(b->id); });
    for (size_t i = 0; i < listed.size(); ++i)
        if (packageId == QLatin1String(listed[i]->id))
            return static_cast<int>(i);
    return -1;
}

// Each row's case rate and New package must be IDs that packages() contains, and the RVS code of
// an operation must have its entry in rvsCodes(). The New package is null where that schedule has
// none, as for "PNEU1"; "NSD" has "2" there and "50" as its case rate. Weights may be 0: "NB" has
// 0 under all three schedules, and "ABP" has 0 except under case rates. Out-patient rows have 0
// for both day limits. Values are positional, so a new column has to be put into every row.
const std::vector<Condition> &conditions()
{
    using S = Specialty;
    using K = CareKind;
    // key, final diagnosis, admitting diagnosis, ICD, RVS, operation, case type, out-patient, kind,
    // days min/max, age min/max, sex, weights old/New/case rates, case rate, New package,
    // attending, surgeon, anesthesia, cardiology, returns, drugs min/max, others min/max, room fee min/max
    static const std::vector<Condition> list = {
        {"PNEU1", "PNEUMONIA, MODERATE RISK", "Community-acquired pneumonia", "J18.9", "", "", 'O', false, K::Medical,
         3, 7, 0, 90, 0, 10, 10, 12, "31", nullptr, S::InternalMedicine, S::None, false, 0.05, 0.25,
         6000, 18000, 3000, 9000, 0, 0},
        {"PNEU2", "PNEUMONIA, HIGH RISK", "Pneumonia, high risk", "J15.9", "", "", 'I', false, K::Medical,
         5, 12, 0, 90, 0, 3, 3, 4, "32", nullptr, S::InternalMedicine, S::None, false, 0.10, 0.30,
         18000, 45000, 8000, 20000, 0, 0},
        {"DENG1", "DENGUE FEVER", "t/c Dengue fever", "A90", "", "", 'O', false, K::Medical,
         3, 5, 3, 45, 0, 5, 6, 7, "33", nullptr, S::InternalMedicine, S::None, false, 0.0, 0.02,
         3000, 8000, 4000, 9000, 0, 0},
        {"DENG2", "DENGUE HEMORRHAGIC FEVER", "Dengue hemorrhagic fever", "A91", "", "", 'I', false, K::Medical,
         4, 8, 3, 40, 0, 2, 3, 4, "34", nullptr, S::InternalMedicine, S::None, false, 0.0, 0.02,
         6000, 15000, 8000, 18000, 0, 0},
        {"AGE", "ACUTE GASTROENTERITIS WITH MODERATE DEHYDRATION", "Acute gastroenteritis", "A09", "", "", 'O', false,
         K::Medical, 2, 4, 0, 80, 0, 9, 9, 10, "35", nullptr, S::InternalMedicine, S::None, false, 0.0, 0.10,
         2500, 7000, 1500, 4500, 0, 0},
        {"TYPH", "TYPHOID FEVER", "t/c Typhoid fever", "A01.0", "", "", 'O', false, K::Medical,
         4, 8, 5, 60, 0, 3, 3, 3, "61", nullptr, S::InternalMedicine, S::None, false, 0.0, 0.02,
         5000, 14000, 3000, 7000, 0, 0},
        {"HPN", "ESSENTIAL HYPERTENSION, UNCONTROLLED", "Hypertensive urgency", "I10", "", "", 'O', false, K::Medical,
         2, 4, 40, 90, 0, 5, 5, 6, "37", nullptr, S::InternalMedicine, S::None, false, 0.35, 0.30,
         3000, 9000, 2500, 7000, 0, 0},
        {"ASTH", "BRONCHIAL ASTHMA IN ACUTE EXACERBATION", "Bronchial asthma in acute exacerbation", "J45.9", "", "",
         'O', false, K::Medical, 2, 4, 3, 75, 0, 5, 5, 5, "38", nullptr, S::InternalMedicine, S::None, false, 0.0,
         0.35, 3500, 9000, 1500, 4000, 0, 0},
        {"CVA", "CEREBRAL INFARCTION", "t/c Cerebrovascular accident", "I63.9", "", "", 'C', false, K::Medical,
         5, 14, 45, 90, 0, 2, 2, 3, "39", nullptr, S::InternalMedicine, S::None, false, 0.40, 0.15,
         15000, 45000, 10000, 30000, 0, 0},
        {"UTI", "URINARY TRACT INFECTION", "Urinary tract infection", "N39.0", "", "", 'O', false, K::Medical,
         3, 5, 1, 85, 0, 5, 5, 6, "40", nullptr, S::InternalMedicine, S::None, false, 0.0, 0.15,
         3000, 8000, 2000, 5000, 0, 0},
        {"DM", "TYPE 2 DIABETES MELLITUS, UNCONTROLLED", "DM type 2, uncontrolled", "E11.9", "", "", 'O', false,
         K::Medical, 3, 6, 35, 85, 0, 3, 3, 4, "41", nullptr, S::InternalMedicine, S::None, false, 0.15, 0.25,
         5000, 12000, 3000, 7000, 0, 0},
        {"CHF", "CONGESTIVE HEART FAILURE", "Congestive heart failure", "I50.0", "", "", 'I', false, K::Medical,
         4, 9, 50, 90, 0, 2, 2, 3, "42", nullptr, S::InternalMedicine, S::None, false, 0.60, 0.35,
         12000, 30000, 6000, 15000, 0, 0},
        {"COPD", "CHRONIC OBSTRUCTIVE PULMONARY DISEASE IN ACUTE EXACERBATION", "COPD in acute exacerbation", "J44.1",
         "", "", 'I', false, K::Medical, 4, 8, 50, 90, 0, 2, 2, 2, "43", nullptr, S::InternalMedicine, S::None, false,
         0.10, 0.35, 8000, 20000, 4000, 10000, 0, 0},
        {"PTB", "PULMONARY TUBERCULOSIS", "t/c Pulmonary tuberculosis", "A16.2", "", "", 'I', false, K::Medical,
         5, 10, 18, 80, 0, 2, 2, 2, "44", nullptr, S::InternalMedicine, S::None, false, 0.0, 0.10,
         6000, 14000, 4000, 9000, 0, 0},
        {"BRON", "ACUTE BRONCHITIS", "Acute bronchitis", "J20.9", "", "", 'O', false, K::Medical,
         2, 4, 0, 80, 0, 4, 3, 3, "45", nullptr, S::InternalMedicine, S::None, false, 0.0, 0.15,
         2500, 6000, 1500, 4000, 0, 0},
        {"NSD", "PREGNANCY UTERINE, TERM, CEPHALIC, DELIVERED BY NORMAL SPONTANEOUS DELIVERY",
         "Pregnancy uterine, term, in labor", "O80.0", "59400", "NORMAL SPONTANEOUS DELIVERY", 'O', false,
         K::Delivery, 1, 2, 17, 42, 'F', 12, 12, 11, "50", "2", S::Obstetrics, S::None, false, 0.0, 0.0,
         1500, 4000, 1500, 3500, 3000, 6000},
        {"CS", "PREGNANCY UTERINE, TERM, DELIVERED BY LOW SEGMENT CAESAREAN SECTION",
         "Pregnancy uterine, term, cephalopelvic disproportion", "O82.0", "59513", "LOW SEGMENT CAESAREAN SECTION",
         'I', false, K::Delivery, 3, 4, 18, 42, 'F', 4, 5, 6, "51", nullptr, S::None, S::Obstetrics, true, 0.0, 0.0,
         8000, 16000, 5000, 11000, 12000, 22000},
        {"APP", "ACUTE APPENDICITIS", "t/c Acute appendicitis", "K35.8", "44950", "APPENDECTOMY", 'I', false,
         K::Surgical, 3, 5, 8, 60, 0, 3, 3, 3, "52", nullptr, S::None, S::Surgery, true, 0.0, 0.0,
         7000, 15000, 4000, 9000, 10000, 20000},
        {"CHOLE", "CHOLELITHIASIS", "Cholelithiasis", "K80.2", "47600", "OPEN CHOLECYSTECTOMY", 'I', false,
         K::Surgical, 4, 6, 30, 75, 0, 1, 1, 1.5, "53", nullptr, S::None, S::Surgery, true, 0.0, 0.0,
         9000, 18000, 6000, 12000, 15000, 28000},
        {"HERN", "INGUINAL HERNIA, REDUCIBLE", "Inguinal hernia", "K40.9", "49505", "HERNIORRHAPHY, INGUINAL", 'O',
         false, K::Surgical, 2, 3, 2, 80, 'M', 1, 1, 1.2, "54", nullptr, S::None, S::Surgery, true, 0.0, 0.0,
         4000, 9000, 2500, 6000, 8000, 15000},
        {"TAH", "LEIOMYOMA UTERI", "Myoma uteri", "D25.9", "58150", "TOTAL ABDOMINAL HYSTERECTOMY", 'I', false,
         K::Surgical, 4, 6, 35, 60, 'F', 1, 1, 1.2, "55", nullptr, S::None, S::Obstetrics, true, 0.0, 0.0,
         9000, 18000, 6000, 12000, 15000, 26000},
        {"DNC", "INCOMPLETE ABORTION", "Incomplete abortion", "O03.4", "58120", "DILATATION AND CURETTAGE", 'O', false,
         K::Surgical, 1, 2, 18, 42, 'F', 2, 2, 2, "56", nullptr, S::None, S::Obstetrics, true, 0.0, 0.0,
         2000, 5000, 2000, 4000, 4000, 8000},
        {"THY", "NONTOXIC GOITER", "Nontoxic goiter", "E04.9", "60240", "TOTAL THYROIDECTOMY", 'I', false,
         K::Surgical, 3, 5, 25, 65, 'F', 0.5, 0.5, 0.8, "57", nullptr, S::None, S::Surgery, true, 0.0, 0.0,
         8000, 16000, 5000, 11000, 14000, 25000},
        {"MAST", "CARCINOMA OF THE BREAST", "Breast mass, t/c carcinoma", "C50.9", "19303",
         "SIMPLE COMPLETE MASTECTOMY", 'C', false, K::Surgical, 4, 6, 35, 75, 'F', 0.3, 0.4, 0.6, "58", nullptr,
         S::None, S::Surgery, true, 0.0, 0.05, 9000, 18000, 6000, 13000, 14000, 24000},
        {"NB", "LIVE BORN INFANT, SINGLE, BORN IN HOSPITAL", "Live born, term", "Z38.0", "", "", 'O', false,
         K::Newborn, 1, 3, 0, 0, 0, 0, 0, 0, "59", "3", S::Pediatrics, S::None, false, 0.0, 0.0,
         300, 900, 1500, 3000, 0, 0},
        {"HEMO", "CHRONIC KIDNEY DISEASE, STAGE 5", "CKD stage 5, for hemodialysis", "N18.5", "90935", "HEMODIALYSIS",
         'O', true, K::Hemodialysis, 0, 0, 25, 80, 0, 4, 5, 8, "60", nullptr, S::Nephrology, S::None, false, 0.0,
         1.0, 800, 2000, 2500, 4500, 0, 0},
        {"CAT", "SENILE CATARACT", "Senile cataract", "H25.9", "66984",
         "EXTRACAPSULAR CATARACT EXTRACTION WITH INTRAOCULAR LENS", 'O', true, K::Cataract, 0, 0, 50, 90, 0,
         1, 1, 1.2, "36", "7", S::None, S::Ophthalmology, false, 0.0, 0.2, 3000, 6000, 6000, 12000, 8000, 14000},
        {"TBD", "PULMONARY TUBERCULOSIS, SPUTUM POSITIVE", "For TB-DOTS", "A15.0", "", "", 'O', true, K::TBDots,
         0, 0, 15, 80, 0, 1, 1, 1, "62", "4", S::FamilyMedicine, S::None, false, 0.0, 0.0, 500, 1500, 300, 900, 0, 0},
        {"ABP", "DOG BITE, CATEGORY II, FOR POST-EXPOSURE PROPHYLAXIS", "Dog bite, category II", "Z24.2", "", "", 'O',
         true, K::AnimalBite, 0, 0, 2, 80, 0, 0, 0, 3, "63", nullptr, S::FamilyMedicine, S::None, false, 0.0, 0.0,
         1500, 3500, 200, 600, 0, 0},
        {"ABSC", "ABSCESS, SOFT TISSUE", "Abscess", "L02.9", "10060", "INCISION AND DRAINAGE OF ABSCESS", 'O', true,
         K::MinorSurgery, 0, 0, 5, 80, 0, 1, 1, 1, "64", nullptr, S::None, S::Surgery, false, 0.0, 0.0,
         500, 1500, 500, 1200, 1000, 2500},
    };
    return list;
}

// Returns positions in conditions(), not package IDs, so a caller has to index that same vector.
// With the present tables the result is 6, 9 and 10: "HPN", "UTI" and "DM", whose case rates 37,
// 40 and 41 carry the secondCaseRate flag.
const std::vector<int> &secondaryConditions()
{
    // The lambda runs once, on the first call, and the result is kept. Deriving the list from both
    // tables means that a changed flag or a moved condition needs no edit here.
    static const std::vector<int> list = [] {
        std::vector<int> out;
        const auto &all = conditions();
        for (size_t i = 0; i < all.size(); ++i) {
            const Package *p = findPackage(all[i].caseRate);
            // A case rate without a matching package yields null and is skipped, so a mistyped ID
            // would silently remove the condition from this list.
            if (p && p->secondCaseRate)
                out.push_back(static_cast<int>(i));
        }
        return out;
    }();
    return list;
}

// Covers the RVS codes of the operations in conditions(). An operation added there needs an entry
// here too, otherwise rvsUnits() gives 0 for it.
const std::vector<RvsCode> &rvsCodes()
{
    static const std::vector<RvsCode> list = {
        {"59400", 30, 40}, {"59513", 60, 80}, {"44950", 60, 80}, {"47600", 90, 120}, {"49505", 45, 60},
        {"58150", 100, 130}, {"58120", 20, 30}, {"60240", 90, 120}, {"19303", 70, 90}, {"66984", 60, 80},
        {"90935", 8, 10}, {"10060", 6, 8},
    };
    return list;
}

// Returns the newUnit value of the first entry with this code. The code must not be null, as it
// goes straight to strcmp(); the text has to match exactly.
double rvsUnits(const char *code)
{
    for (const RvsCode &r : rvsCodes())
        if (std::strcmp(r.code, code) == 0)
            return r.newUnit;
    // An unknown code is not reported as an error. Its 0 units still fall into the first band of
    // ruvBand(), so a caller that must tell the cases apart has to test for 0 itself.
    return 0;
}

// The rows do not follow the numeric codes: "50" stands before "40". Look entries up by comparing
// codes, not by a search that expects sorted data.
const std::vector<RevenueCentre> &revenueCentres()
{
    static const std::vector<RevenueCentre> list = {
        {"RA", "10", "ROOM AND BOARD", 1},   {"PH", "20", "PHARMACY", 2},
        {"CS", "21", "CENTRAL SUPPLY", 3},   {"LB", "30", "LABORATORY", 3},
        {"XR", "31", "RADIOLOGY", 3},        {"US", "32", "ULTRASOUND", 3},
        {"HS", "33", "HEART STATION", 3},    {"HD", "34", "HEMODIALYSIS UNIT", 3},
        {"ER", "50", "EMERGENCY ROOM", 3},   {"OR", "40", "OPERATING ROOM", 4},
        {"DR", "41", "DELIVERY ROOM", 4},    {"MD", "60", "PROFESSIONAL FEES", 0},
        {"CF", "70", "SENIOR CITIZEN DISCOUNT", 0},
    };
    return list;
}

// The codes are string literals, so the pointers stay valid for the whole run, also when copied
// out of the vector. Compare their text, not the pointers. The same holds for the code lists that
// follow.
const std::vector<const char *> &pharmacyItems()
{
    static const std::vector<const char *> list = {
        "PH00101", "PH00102", "PH00115", "PH00123", "PH00130", "PH00144", "PH00152", "PH00168", "PH00171",
        "PH00186", "PH00203", "PH00210", "PH00227", "PH00231", "PH00249", "PH00256", "PH00262", "PH00278",
        "PH00285", "PH00291", "PH00304", "PH00318", "PH00322", "PH00337", "PH00341", "PH00359",
    };
    return list;
}

const std::vector<const char *> &supplyItems()
{
    static const std::vector<const char *> list = {"CS0011", "CS0014", "CS0020", "CS0027", "CS0033",
                                                    "CS0041", "CS0048", "CS0052", "CS0066", "CS0070"};
    return list;
}

const std::vector<const char *> &laboratoryExams()
{
    static const std::vector<const char *> list = {"101", "102", "103", "110", "111", "112",
                                                    "113", "120", "121", "130", "140", "150"};
    return list;
}

// Kept apart from laboratoryExams(), with which it shares no code; a caller that wants both kinds
// has to read both lists.
const std::vector<const char *> &bloodBagExams()
{
    static const std::vector<const char *> list = {"1935", "1936", "1937", "1938", "1939"};
    return list;
}

const std::vector<RoomClass> &roomClasses()
{
    static const std::vector<RoomClass> list = {
        {"WARD", "W", 900},
        {"SEMI", "2", 1800},
        {"PRIV", "3", 3000},
    };
    return list;
}

// Compounds 3.2 per cent for each year of distance from 2026. Two years back, 2024, gives 1 /
// 1.032 / 1.032, about 0.94; 2007 gives about 0.55, and 2027 gives 1.032.
double priceIndex(int year)
{
    // About three per cent a year, the newest year being 1.
    const int newest = 2026;
    double f = 1.0;
    // At most one of the two loops runs: this one for years before the newest, the next for years
    // after it. For the newest year neither does, and the factor stays exactly 1.
    for (int y = year; y < newest; ++y)
        f /= 1.032;
    for (int y = newest; y < year; ++y)
        f *= 1.032;
    return f;
}

// The numbers run from 1 without a gap in list order, so a type's number is its index plus one. A
// new type belongs at the end to keep that true.
const std::vector<MembershipType> &membershipTypes()
{
    static const std::vector<MembershipType> list = {
        {1, "SSS", "SM", "SD", "SSS", "S"},
        {2, "GSIS", "GM", "GD", "GSIS", "G"},
        {3, "OWWA", "OM", "OD", "OWWA", "NO"},
        {4, "Indigent", "IM", "ID", "Indigent", "I"},
        {5, "Voluntary", "VM", "VD", "Voluntary", "NS"},
        {6, "Lifetime", "LM", "LD", "Lifetime", "PS"},
    };
    return list;
}

// A band's position is its number: ruvBand() returns it and oldOperatingRoomFee() uses it as an
// index. The bands must stay in ascending order, and a fifth one would also need a base fee and a
// wider range check there.
const std::vector<RuvBand> &ruvBands()
{
    static const std::vector<RuvBand> list = {{0, 30}, {31, 80}, {81, 200}, {201, 500}};
    return list;
}

// Both limits belong to the band: 30 units give band 0, 31 and 80 give band 1, and 200 gives band
// 2. More than 500 units, or a negative number, give -1, which oldOperatingRoomFee() turns into a
// fee of 0.
int ruvBand(double units)
{
    const auto &bands = ruvBands();
    for (size_t i = 0; i < bands.size(); ++i)
        if (units >= bands[i].from && units <= bands[i].to)
            return static_cast<int>(i);
    return -1;
}

// Maps the case type to a row of the four-element tables: 'O' is 0, 'I' is 1, 'C' is 2 and 'D' is
// 3.
int caseIndex(char caseType)
{
    switch (caseType) {
    case 'I':
        return 1;
    case 'C':
        return 2;
    case 'D':
        return 3;
    // Takes 'O' and also whatever is not a known letter, a lower-case 'i' included. The result
    // therefore stays within 0 to 3, and callers can index with it without a check of their own.
    default:
        return 0;
    }
}

// One set of amounts serves the whole Old period, so no date is needed. 'C' picks the third row,
// {600, 17000, 11000}; an unknown case type gets the row of 'O'.
Ceilings oldCeilings(char caseType)
{
    static const Ceilings byCase[4] = {{400, 3150, 2000}, {500, 7000, 4000}, {600, 17000, 11000}, {700, 30000, 20000}};
    return byCase[caseIndex(caseType)];
}

// Takes the base fee of the band and raises it by the percentage of the case type. Band 1 with
// case type 'C' gives 2400 * 150 / 100 = 3600.
int oldOperatingRoomFee(char caseType, int band)
{
    static const int base[4] = {1200, 2400, 4800, 9000};
    static const int percent[4] = {100, 125, 150, 200};
    // Must come before the array access, since ruvBand() answers -1 for units outside its bands.
    // Here that means no fee, not an error.
    if (band < 0 || band > 3)
        return 0;
    // Multiplying first matters in integer arithmetic: 125 / 100 alone would be 1 and lose the
    // surcharge. The largest product, 9000 * 200, is far within the range of int.
    return base[band] * percent[caseIndex(caseType)] / 100;
}

// The sets must stand in ascending order of their date, because newScheduleOn() keeps the last one
// that fits. A set replaces its predecessor completely, so each needs all its ceilings and fees,
// including unchanged ones.
const std::vector<NewScheduleSet> &newSchedule()
{
    static const std::vector<NewScheduleSet> list = {
        {QDate(2009, 4, 5),
         {{500, 4500, 3000}, {600, 9000, 6000}, {800, 20000, 14000}, {1000, 40000, 28000}},
         {1500, 3000, 6000, 11000}},
        {QDate(2010, 7, 1),
         {{600, 5200, 3500}, {700, 10500, 7000}, {900, 23000, 16000}, {1100, 45000, 31000}},
         {1700, 3400, 6800, 12500}},
    };
    return list;
}

// Finds the set in force on the admission date: 30 June 2010 still gets the set of 2009, 1 July
// 2010 the second one. The result refers to the static list and is not a copy.
const NewScheduleSet &newScheduleOn(const QDate &admission)
{
    const auto &sets = newSchedule();
    // Starting from the first set means there is a result even for a date before the New schedule.
    // It requires the list to have at least one entry.
    const NewScheduleSet *found = &sets.front();
    // Runs to the end on purpose of the rule: each later set that has begun replaces the one found
    // before.
    for (const NewScheduleSet &s : sets)
        if (s.applied <= admission)
            found = &s;
    return *found;
}

// One row for each pair of group and case type. A new group needs four rows, one per case type, or
// findDoctorRate() returns null for those left out.
const std::vector<DoctorRate> &doctorRates()
{
    static const std::vector<DoctorRate> list = {
        {"GP", 'O', 300, 1200, 40, 45, 16, 18}, {"GP", 'I', 400, 1600, 40, 45, 16, 18},
        {"GP", 'C', 500, 2500, 40, 45, 16, 18}, {"GP", 'D', 600, 3500, 40, 45, 16, 18},
        {"SP", 'O', 400, 1600, 60, 70, 24, 28}, {"SP", 'I', 500, 2000, 60, 70, 24, 28},
        {"SP", 'C', 600, 3000, 60, 70, 24, 28}, {"SP", 'D', 700, 4500, 60, 70, 24, 28},
    };
    return list;
}

// Both keys must match exactly. Unlike caseIndex(), an unknown case type does not fall back to
// 'O': it gives null, as an unknown group does, so callers have to test the result before using
// it.
const DoctorRate *findDoctorRate(const QString &group, char caseType)
{
    for (const DoctorRate &r : doctorRates())
        if (group == QLatin1String(r.group) && r.caseType == caseType)
            return &r;
    return nullptr;
}

} // namespace cd::demo
