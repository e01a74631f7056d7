#pragma once
// The main window's rules, kept apart from its widgets so that they are
// tested as tables: which tab reads which cell, which commands a tab and the
// user's rights allow, which entry and computation window a claim gets by
// its admission date, tab and site, the statements of the Computed and
// Posted lists, the texts of the search boxes, and the small rules of the
// print launchers.
#include "common/UserSetting.h"
#include "platform/db/Database.h"

#include <QColor>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

namespace cd::mainwin {

// The tabs of ssTabMed, by index.
enum class Tab { InPatient = 0, OutPatient = 1, Discharge = 2, Computed = 3, Posted = 4 };
inline constexpr int TabCount = 5;
Tab tabOf(int index);

// ---------------------------------------------------------------------------
// Lists
// ---------------------------------------------------------------------------

// Column of the claim number in a tab's list. On the Discharge tab the claim
// is the confinement chosen in the sub-list (SubListClaimColumn); the main
// list there lists patients.
int claimColumn(Tab tab);
inline constexpr int NameColumn = 0;
inline constexpr int SubListClaimColumn = 3;
inline constexpr int DischargeHospNumColumn = 2;
inline constexpr int ComputedPatientKeyColumn = 5;
inline constexpr int ComputedHighlightColumn = 6;
inline constexpr int ComputedDateColumn = 3;
// The hidden status marks of the Computed and Posted lists ("1" or "0").
inline constexpr int TransmittedColumn = 7;
inline constexpr int FiledColumn = 8;

// The header of a tab's list: each caption padded with blanks to its width,
// "|" between them. The Posted list has narrower last columns when empty.
QString listHeader(Tab tab, bool emptyList = false);
// The header of the Discharge tab's confinement sub-list.
QString subListHeader();

// Filter codes as the lists send them.
enum class Sex { All = 1, Male = 2, Female = 3 };
enum class Registration { Current = 1, Past = 2 };
enum class PatientType { InPatient = 1, OutPatient = 2, DirectFiler = 3 };

// The out-patient search: a text that reads as a number as a whole gets the
// "B" of visit numbers ("12345" -> "12345B"); other texts pass unchanged.
QString outPatientSearchText(const QString &typed);
// What a key typed into a search box becomes: an apostrophe a blank, letters
// upper case; Enter (13) and other control codes pass unchanged.
int searchKey(int keyAscii);
inline constexpr int SearchMaxLength = 15;

// A list statement: the procedure and its arguments, all bound.
struct ListCall {
    QString procedure;
    db::Params args;
};
// Whether a search text asks for a claim number: its first character after
// leading blanks is a digit.
bool searchesByNumber(const QString &text);
// The Computed list: by name or by number, with the sex, patient type and
// "computed today" (1 or 0) codes as text.
ListCall computedListCall(const QString &search, Sex sex, PatientType type, int recent);
// The Posted list: membership mode 1 (all types, empty position) when the
// combo reads "ALL" (blanks ignored), else mode 2 and the chosen item's
// position in the combo (1 for the first type); the patient type as text and
// the "with payments" flag (1 or 0).
ListCall postedListCall(const QString &search, const QString &comboText, int comboIndex, PatientType type,
                        int withPayments);

// The question before a direct filing of the Posted list is deleted: it
// names the filing by its key and, when the list shows one, its patient.
QString directFilingDeleteQuestion(const QString &key, const QString &patientName);

// Row marks: each applies to every cell of the row.
struct RowMark {
    QColor back;
    std::optional<QColor> fore;
    friend bool operator==(const RowMark &, const RowMark &) = default;
};
RowMark transmittedMark(); // Computed and Posted lists: the claim was transmitted
RowMark filedMark();       // Computed and Posted lists: filed, not transmitted
RowMark form1Mark();       // In-Patient list: Claim Form 1 was entered
RowMark highlightMark();   // Computed list: the hidden flag column reads "True"
// Transmitted wins over filed; neither: no mark.
std::optional<RowMark> statusMark(bool transmitted, bool filed);
// The Computed list's flag column as the list gives it ("True", exactly).
bool isHighlighted(const QString &flagCell);

// ---------------------------------------------------------------------------
// Options by tab and rights
// ---------------------------------------------------------------------------

// One tool-bar button (0: none) and one menu item (empty: none), enabled or not.
struct OptionSetting {
    int button = 0;
    QString menuItem;
    bool enabled = false;
    friend bool operator==(const OptionSetting &, const OptionSetting &) = default;
};

// What the selected row of the list shown tells the offering of commands,
// read from the claim's records as they stand when the window decides.
struct SelectedRow {
    // The claim of the row (on the Discharge tab, of the confinement chosen
    // in its sub-list), trimmed; empty where the list shows none.
    QString claim;
    // The claim's admission (an out-patient visit's day); nothing where it
    // cannot be read.
    std::optional<QDateTime> admitted;
    // Whether the claim has a computation, which Form III and IV print from.
    bool computed = false;
    // At HOVEK, where the row's Claim Form 1 decides the automatic
    // computation for every login (form1RuleDecides): whether the row passes
    // that rule. Nothing where the login's right decides.
    std::optional<bool> form1Rule;
    // The Claim Form 3 items printed since the row was chosen: each prints
    // once for a choice of row.
    QStringList printed;
};

// Where the window stands: the tab shown, its selected row, the site, and
// the days the print launchers go by (the server's day and the forms
// implementation date).
struct Standing {
    Tab tab = Tab::InPatient;
    QString siteCode;
    SelectedRow row;
    QDateTime serverNow;
    QDateTime formsFrom;
};

// The login's rights as the window read them.
struct LoginRights {
    // Whether the login holds a main-window item's right and its menus'
    // (ItemRights::holds); nothing is held without it.
    std::function<bool(const QString &item)> holds;
    // Whether its right codes open User Setting ("S" and "A").
    bool setsUsersRights = false;
};

// The day from which HOVEK's Form 1 rule decides an out-patient visit.
QDate form1RuleStart();
// Whether HOVEK's Form 1 rule decides the automatic computation of the row:
// on the In-Patient list, and on the Out-Patient list for a visit from
// form1RuleStart() on (a day that cannot be read included); an earlier
// visit, the other lists and the other sites go by the login's right. The
// visit's day is its own, whichever registrations the list was loaded with.
bool form1RuleDecides(const QString &siteCode, Tab tab, const QDate &visitDay);

// Whether a site gives an item where the window stands, to every login
// whatever its rights: PhilHealth Data Entry on the first three lists at
// QJ; Automatic Computation at HOVEK where the Form 1 rule decides the row
// and the row passes it. The menus that hold the item are given with it.
bool siteGrantsItem(const Standing &at, const QString &item);
// At these sites User Setting asks for a password in place of the login's
// right codes.
bool userSettingAsksPassword(const QString &siteCode);
// Whether a login may run a main-window command where the window stands: it
// holds the item's right and its menus' (User Setting also by its codes, or
// the site's password), or the site gives the item there. The one answer
// for both offering a command (its item, pop-up item, tool button and key
// enabled) and running it.
bool commandAllowed(const Standing &at, const QString &item, const LoginRights &login);

// The state of every item that the tab and the row decide, and of every
// tool button, where the window stands: one computation, applied after
// every event that changes its inputs (login, unlock, the rights read
// again, a tab change, a row change, the window or one of its menus
// opened again) and decided again where a command runs. Each setting names
// a tool button (0: none) and the menu item (empty: none) it stands for;
// the two take the same state. A command is offered only where choosing it
// does something. By tab:
//  - PhilHealth Data Entry (3): the Computed and Posted lists; at QJ every list;
//  - Automatic Computation (4): every list but Posted; at HOVEK the Form 1 rule
//    where it decides;
//  - Payment Entry (7), Claim Form II, Reason for Underpayment and Individual
//    Tagging: the Posted list;
//  - Maternity Data Entry and Returned to Hospital Claims: the Computed and
//    Posted lists;
//  - SOA Complete (9), Form III and IV (10), CF4 Page 1 and 2, and the
//    complete Claim Form I, Claim Form 3 (Rev 2013) parts, complete Claim
//    Signature Form and Claim Form 4's IV and V (which print no claim from
//    the Posted list): every list but Posted;
//  - Transmittal Report (12), PhilHealth Form 1 Entry: every list;
//  - the two Claim Form 3 prints: the Computed list, once for a choice of row;
//  - Fee Adjustment (5) and the buttons without a command (1, 11): none;
// and by the row: every command that works on the row's claim needs one
// (the statements, ledgers, Claim Form 4 entry and pages, the claim's pages
// above, Part 4 and 5, Slashing, exam results, the claim XML file, besides
// those above but Reason for Underpayment, which opens without a claim); the four Form III and IV
// prints of a claim (button 10 runs one) need its computation; Part V's
// two launchers print only where partVStandardPrint and partVBlankPrint give
// them something. The Data Entry menu holds the items sites give, and is
// offered with them.
// Each only for a login whose rights allow it there (commandAllowed).
std::vector<OptionSetting> offeredOptions(const Standing &at, const LoginRights &login);

// The command each tool-bar button runs (empty for none), and the menu item
// whose enabled state the command needs: a button never runs a command that
// its menu item would refuse.
struct ToolButton {
    int position;
    QString toolTip;
    QString command;    // the menu item whose action it runs; empty: none
    QString rightsItem; // the menu item that must be enabled
};
const std::vector<ToolButton> &toolButtons();
const ToolButton *toolButton(int position);

// ---------------------------------------------------------------------------
// Automatic computation
// ---------------------------------------------------------------------------

enum class Generation { Old, New, AllCaseRates };
// Admission text (month/day/year, empty when none) against 5 April 2009 and
// the All Case Rates date, both formatted "yyyy/mm/dd" and compared as text:
// an empty admission sorts first and gives the old generation.
Generation computationGeneration(const QString &admissionText, const QDateTime &acrImplementationDate);

enum class ComputationWindow {
    frmMedComputation,
    frmMedComputationOP,
    frmMedComputationNew,
    frmMedComputationOPNew,
    frmMedComputationACR,
    frmMedComputationOPACR,
};
QString windowName(ComputationWindow window);

// In-patient or out-patient path of the command: the tab, and on the
// Computed tab its I.P./O.P option (none chosen: nothing happens).
enum class Path { InPatient, OutPatient };
std::optional<Path> computationPath(Tab tab, std::optional<Path> computedOption);

// Where the day counts take the patient key from.
enum class CountKey { None, HospNumOfClaim, DischargeMainList, ComputedList };
// What a saved computation does to the list its row came from: nothing,
// takes the row off the tab's list or the Discharge tab's sub-list, or
// reads the list again under its search (the Computed list, which still
// holds the claim).
enum class RemoveFrom { Nothing, CurrentList, SubList, ReadListAgain };

// One row of the dispatch table: what the command does on a tab for a
// generation.
struct ComputationRoute {
    bool writesMIDNum = false;
    CountKey countKey = CountKey::None;
    bool erRule = false;
    RemoveFrom removeFrom = RemoveFrom::Nothing;
};
ComputationRoute computationRoute(Tab tab, Path path, Generation generation);

// The yearly day limit: 45 days, PhilHealth first, then OWWA. The counts are
// read at every site; only site VEQ refuses. nullopt: go on.
inline constexpr int YearlyDayLimit = 45;
std::optional<QString> dayLimitRefusal(const QString &siteCode, int philHealthDays,
                                       const std::optional<int> &owwaDays);
// At site VEQ the OWWA count is asked only after the PhilHealth count passed.
bool needsOwwaCount(const QString &siteCode, int philHealthDays);

// The window of a generation and path; at site ZORB an out-patient visit that
// came through the emergency room ("W/ ER") gets the in-patient window of
// the New and All Case Rates generations.
ComputationWindow computationWindow(Generation generation, Path path, bool erRule, const QString &erTag,
                                    const QString &siteCode);

// What the command needs to know of the claim, asked in the order the
// command asks: the admission date, then (New and All Case Rates only) the
// claim taken as the window's own claim, the PhilHealth and OWWA day counts,
// and on the out-patient paths the emergency-room tag.
class ComputationFacts {
public:
    virtual ~ComputationFacts() = default;
    virtual QString admissionText() = 0;
    virtual void takeClaim() = 0; // the claim becomes the window's mIDNum
    virtual int days(CountKey key, bool owwa) = 0;
    virtual QString erTag() = 0;
};

struct ComputationDecision {
    std::optional<QString> refusal;        // the day-limit message; nothing opens
    ComputationWindow window = ComputationWindow::frmMedComputation;
    RemoveFrom removeFrom = RemoveFrom::Nothing;
};
// Steps 4 to 6 of the command for a claim on a tab and path.
ComputationDecision decideComputation(Tab tab, Path path, const QString &siteCode,
                                      const QDateTime &acrImplementationDate, ComputationFacts &facts);

// ---------------------------------------------------------------------------
// Data entry
// ---------------------------------------------------------------------------

enum class EntryWindow { frmEntryACR, frmEntry, frmOldEntry, frmDirect };
QString windowName(EntryWindow window);
// Site QJ enters claims from every tab; the other sites from Computed and Posted.
bool dataEntryActs(Tab tab, const QString &siteCode);
// By admission date, compared as dates: from the All Case Rates date the ACR
// window, from the forms date the New-schedule window, before it the old one.
EntryWindow entryWindow(const QDate &admission, const QDateTime &acrImplementationDate,
                        const QDateTime &formsImplementationDate);

// ---------------------------------------------------------------------------
// Print launchers
// ---------------------------------------------------------------------------

// What Part V of Claim Form 2 prints. "Standard Format": a claim admitted
// from the forms implementation date gets the blank Parts IV and V, an
// earlier one its own Part V but at site ZUNTA; a claim whose admission
// cannot be read gets nothing. "Blank Form": from the forms implementation
// date (the server's day) the blank Parts IV and V, before it the old blank
// Part V but at site ZUNTA.
enum class PartVPrint { Nothing, BlankPartsIVAndV, PartV };
PartVPrint partVStandardPrint(const std::optional<QDateTime> &admitted, const QDateTime &formsImplementationDate,
                              const QString &siteCode);
PartVPrint partVBlankPrint(const QDateTime &serverDate, const QDateTime &formsImplementationDate,
                           const QString &siteCode);

// "&Standard Format (New)": variant 8 from the forms implementation date on
// (server date compared as a date), else 3.
int standardFormatNewType(const QDateTime &serverDate, const QDateTime &formsImplementationDate);

// One page of the All Case Rates Parts 3 and 4: the numbers of its
// physician (and cardiologist), surgeon and anesthesiologist, each counted
// in its role from 1.
struct AcrPage {
    int doc;
    int sur;
    int ane;
    friend bool operator==(const AcrPage &, const AcrPage &) = default;
};
// The pages "ACR Format" opens for a claim. An All Case Rates claim (admitted
// on or after the All Case Rates date, compared as dates) gets page n for n
// from 1 to the count (GetPhysicianCount: the most doctors with a fee of one
// role), at least one page: page n shows doctor n of each role. A claim of an
// earlier schedule, or one whose admission cannot be read, gets its
// schedule's Parts III and IV once: that page lists every doctor whatever
// the positions.
std::vector<AcrPage> acrPages(int physicianCount, const std::optional<QDateTime> &admitted,
                              const QDateTime &acrImplementationDate);
// The physician count text as a number; anything not above 0 counts 0.
int physicianCountOf(const QString &countText);

// The totals of Parts 3 and 4: "###,###,##0.00", empty for 0.
QString partTotalText(double amount);

// A claim key that reads as a number as a whole (an admission).
bool isNumericKey(const QString &key);

// The blink step of a notification button: the picture to show (from 1) for
// a counter k and n pictures; the counter moves on. Pictures 1 to n - 1 turn.
int blinkStep(int &counter, int pictures);

} // namespace cd::mainwin
