#pragma once
// The choices of one Claim Form 2 entry window, in one table: its grids'
// rows, its doctors' slots and how each family of doctors travels, the dates
// that stand for no date, the rows it sends to the server procedures and the
// sites whose rules it follows. The entry windows share the code that loads
// and saves a claim; each is a column of this table.
#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>
#include <utility>
#include <vector>

namespace cd::entry {

enum class EntryWindow {
    AllCaseRates, // frmEntryACR
    NewSchedule,  // frmEntry
    DirectFiling, // frmDirect
    OldSchedule,  // frmOldEntry
};

// A family of doctors that the claim record carries (physicians, surgeons,
// anesthesiologists): its rows in the doctors grid, doctor 1 first.
struct DoctorFamily {
    enum Kind { Physicians, Surgeons, Anesthesiologists } kind;
    std::vector<int> rows;
    // Fees held as the money type (four decimals) or as doubles.
    bool moneyAmounts;
    // The date performed of a doctor added with an empty cell.
    QDate emptyDateWhenAdded;
    // What an existing doctor's date becomes from the cell; an empty cell
    // (a date the clerk erased) gives the no-date.
    enum DateUpdate {
        DigitFirst, // set when the cell begins with a digit; other text keeps it
        Filled,     // set from the cell
    } dateUpdate;
};

// Where the doctors of the computation's list go: a tag and the count of its
// role so far choose the role's doctor `number`. A tag without a line counts
// with its role and takes the role's doctor of that count (a physician past
// the fourth takes the fourth); a tag with lines but none for its count has
// no row of its own.
struct PlacementLine {
    QString tag;
    int count;
    int number;
};
struct PlacementTable {
    std::vector<PlacementLine> lines;
    // Tags with their number ("S2", "C4") count with their role; otherwise
    // only the bare letters do and every other tag is a physician's.
    bool numberedTagsCount;
    // A physician without a line of his own past this count takes the
    // physician of this number.
    int lastPhysician = 4;
};

// The pages of the entry window's tab strip.
enum class EntryTab { Member, Diagnosis, Charges, Doctors, SpecialConsiderations, Consent, PackageDetails, TbDots, Waiver };
struct TabLine {
    EntryTab page;
    QString caption;
};

struct EntryRules {
    QString window;

    // The layout: the tabs in order with their captions, the captions of
    // the case rates' package lists (one list, one case rate), and the
    // controls of the shared layout the window does not show. A part of the
    // form whose controls are not shown is neither loaded nor written (the
    // opening's steps and the save's plan leave it).
    std::vector<TabLine> tabs;
    QStringList caseRateCaptions;
    QStringList hiddenControls;
    // The options chosen as the window opens, beside those the shared
    // layout chooses.
    QStringList chosenOptions;
    // Controls of the shared layout captioned otherwise in this window, by
    // name.
    std::vector<std::pair<QString, QString>> captions;
    // The member number's caption is the membership type chosen followed by
    // " #"; else it keeps its own.
    bool memberNumberCaptionFollowsType = false;
    // The opening: its steps by name, in the order the window runs them.
    QStringList openingOrder;

    // No date: the discharge date of a claim not discharged, the pickers of
    // the special considerations, an empty Date Performed sent to a slot.
    QDate noDate;

    // The diagnosis grid: its rows (the caption row not counted), how many
    // carry their number in the "No." cell, and the least rows an import
    // leaves.
    int diagnosisRows;
    int numberedDiagnosisRows;
    // The longest final diagnosis a row takes.
    int diagnosisTextLength = 250;
    int leastRowsAfterImport;
    // The diagnoses (by their place in the claim's list) whose text and
    // code a save empties where the grid no longer has their rows, as an
    // import from the medical records leaves fewer.
    std::pair<int, int> emptiedDiagnoses;

    // The doctors grid: its rows' captions (row 1 first), the families the
    // claim record carries, and the rows saved apart.
    QStringList doctorRowCaptions;
    std::vector<DoctorFamily> recordFamilies;
    // The longest text of each of its columns (caption, code, name, the
    // three fees, services, date performed; 0: no limit).
    std::vector<int> doctorColumnLengths = {0, 10, 0, 10, 10, 10, 500, 10};
    std::vector<int> physicianSlotRows;    // Medic_SavePhysicianInfo
    std::vector<int> cardiologistSlotRows; // Medic_SaveCardiologistInfo
    // The Date Performed sent for an empty cell of those rows.
    QDate slotEmptyDate;
    // The rows of a role: physician, surgeon, cardiologist, anesthesiologist
    // (a window without cardiologists counts their tags as physicians').
    std::vector<int> physicianRows, surgeonRows, cardiologistRows, anesthesiologistRows;
    // The placement of a new admission's doctors, of a new visit's, and of
    // Update Order's (the computation's cardiologists too).
    PlacementTable admissionPlacement, visitPlacement, updateOrderPlacement;

    // The pickers a clerk may change, by site: a visit's discharge time; an
    // admission's discharge date and time. A new visit's discharge date and
    // time are the clerk's to change where newVisitDischargeEditable, else
    // its date is locked and its time follows the sites.
    QStringList visitDischargeTimeSites;
    QStringList admissionDischargeSites;
    bool newVisitDischargeEditable;
    // An admission's time, and its discharge time alone, by site; the sites
    // where a saved admission keeps its own discharge date beside the
    // hospital's.
    QStringList admissionTimeSites;
    QStringList admissionDischargeTimeSites;
    QStringList savedDischargeSites;
    // A new visit's member fill writes every member box, else the last
    // name, address and employer (with its number) alone (no member number,
    // first or middle name or birth date).
    bool visitMemberAllBoxes;
    // A hemodialysis patient's new claim starts with "ESRD ON HD".
    bool hemodialysisDefault;
    // The days come from the saved patient days (setting), else from the
    // pickers alone.
    bool patientDays;
    // The age travels as typed; else an age in days or months is 0.
    bool ageAsTyped;

    // A relationship other than Self empties the member's names, address and
    // birth date while no member number is shown (the load applies it too);
    // otherwise it leaves them.
    bool relationshipClearsMember;

    // The member tab's return to the employer number: the employer list
    // button hands the focus back once (the flag cleared on use) or every
    // time until the window closes; a member picked from the list sets it.
    bool employerFocusClearedOnUse;
    bool memberListSetsEmployerFocus;

    // The diagnosis grid carries each row's detail (RVS code, related
    // procedure, date of operation, laterality), which the saved load reads
    // and the save writes; without it the grid has text and code only.
    bool diagnosisDetails;
    // The splitter with codes trims the last item's text before its "(".
    bool lastDiagnosisTrimmed;

    // The package lists offer the All Case Rates packages only, else every
    // active package.
    bool allCaseRatesPackagesOnly;

    // The claim's parts the window keeps beside the claim record: the
    // special considerations and the consent, saved with the claim's parts.
    bool specialConsiderations;
    bool consent;
    // Save's writes after the claim's parts: the All Case Rates window's
    // (discharge switch, every header code, member numbers, activity and
    // audit rows), the New schedule's (codes, package and days, no log
    // rows) or the old schedule's (the New schedule's without package or
    // days).
    enum class SavePlan { AllCaseRates, NewSchedule, OldSchedule } savePlan;
    // The print's writes follow the same plan: the All Case Rates window's
    // (both packages, member rows, log and audit rows after the printer
    // returned) or the New schedule's (one package, the claim's user, no
    // log rows).

    // Save's checks before the supervisor's approval (the admitting type,
    // the referral, the member number, ...); without them Save asks the
    // approval first and checks the days alone.
    bool checksBeforeApproval;
    // The PBEF answer: loaded, required by Save and the print, and written,
    // at the sites and from the date it applies.
    bool pbefAnswer;
    // "&Print Form 2" shows the print options, whose "&Print" prints; else
    // it prints at once with the options as the window opened them.
    bool printOptionsShown;
    // Save and the print ask the supervisor's approval; Save refuses the
    // days the days check found wrong.
    bool supervisorApproval;
    bool daysChecked;
    // The print options hold Hide Doctor and the tracking number's choice,
    // stored as a setting; else the doctors print and no setting is written.
    bool printDoctorAndTrackingChoices;

    // Sites: the medical records' history is split with its codes; the
    // history's text is not imported.
    QString historyWithCodesSite;
    QString noHistoryTextSite;

    // The direct-filing window's differences; the other columns keep them
    // off. Its load, Save and prints follow a plan of their own
    // (entry/DirectFiling.h). Its transfer trims the two keys, writes the
    // discharge as "mm/dd/yyyy hh:mm:ss" whatever the key, the age and the
    // admitting diagnosis as typed, and only the first
    // `transferredDiagnoses` rows of the grid (0: every row); the load of a
    // saved claim shows no more of its diagnoses, the others staying in the
    // claim record.
    bool directFilingPlan = false;
    bool transferKeysTrimmed = false;
    bool dischargeTextAlways = false;
    bool typedAgeAndAdmittingDiagnosis = false;
    int transferredDiagnoses = 0;
    // The load of a saved claim shows the claim alone, whatever its key: its
    // own discharge as a visit's (the no-date standing for none), the
    // condition the clerk's, and nothing of the hospital's records beside it
    // (an admission's discharge and admitting diagnosis, a visit's time, the
    // medical records' diagnoses, the computation's charges). Else an
    // admission's and a visit's claims load each by its kind.
    bool savedClaimAlone = false;
    // A saved relationship that no option stands for chooses none; else the
    // options stay as they were.
    bool unknownRelationshipChoosesNone = false;
    // A coded diagnosis of the medical records whose grid row has no text
    // joins the code of the row before (the first row's when it is row 1),
    // except at the site that keeps each code in its row.
    bool historyCodesJoinRowBefore;
    QString historyCodesInPlaceSite;
    // Enter in a doctor's amount cell works out the fee shares (the
    // insurer's capped); else only site JOX's sum of Medicare and Patient,
    // which a cell that is no number stops with a message.
    bool doctorFeeShares = true;
    // At WQT a claim with "Cash Meds." leaves the purchases outside the
    // hospital out of the charges' totals.
    bool outsideLeftOutAtWQT = true;
    // The tabs' handlers. Off in a column, each leaves its part to the
    // clerk: the ICD-10 codes typed in the diagnosis grid are checked and
    // described; the medical records' diagnoses come back into the grid
    // from their viewer; the charges' patient claim is worked out (by the
    // settings); Enter in a doctor's amount cell works on the row's fees.
    bool diagnosisCodesChecked = true;
    bool medicalRecordsImported = true;
    bool patientClaimWorkedOut = true;
    bool doctorAmountsOnEnter = true;
    // Enter in the days box moves the focus on itself, beside the window's
    // move for every text box: two fields forward.
    bool daysEnterMovesOn = true;
    // The province follows a zip code as it is typed, not only its look-ups.
    bool provinceFollowsTypedZip = true;
    // The employer number takes its letters in upper case, else as typed.
    bool employerNumberUpperCased = false;
    // The question before the window closes unsaved, and its title (empty:
    // the program's).
    QString closeQuestion = QStringLiteral("Are you sure to close this form?");
    QString closeTitle = QStringLiteral("Medicare");
};

const EntryRules &entryRules(EntryWindow window);
// The column shows this control of the shared layout: its value is loaded.
bool shows(const EntryRules &rules, const QString &control);
// The column whose window bears this name ("frmEntryACR", ...), if one does.
std::optional<EntryWindow> entryWindowNamed(const QString &window);

} // namespace cd::entry
