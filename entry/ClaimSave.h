#pragma once
// Saving the claim from the entry window: the checks of the clerk's entries
// in their order, and the writes of the save in theirs, which run inside the
// caller's transaction so that a save stopped anywhere leaves nothing of it.
#include "common/RecordMark.h"
#include "common/SaveTurns.h"
#include "entry/EntryForm.h"
#include "platform/num/Currency.h"

#include <QDateTime>
#include <QString>
#include <array>
#include <optional>
#include <vector>

namespace cd {
class ClaimRecord;
class DoctorComponent;
namespace db {
class Database;
}
} // namespace cd

namespace cd::entry {

// A refused entry: the message (none: the focus only moves), its box (an
// information icon and a title, or OK alone under the program's title),
// the label or frame that turns red and the control that takes the focus.
struct Refusal {
    QString message;
    QString title;
    bool information = false;
    QString redControl;
    QString focusControl;
    // Told with the exclamation icon under the title (a save stopped to show
    // the clerk what is stored).
    bool exclamation = false;
    bool operator==(const Refusal &) const = default;
};

// The checks before the supervisor's approval, in order; the first that
// fails. At QJ an admitting membership type without its code or its
// description only takes the focus there.
std::optional<Refusal> entryRefusal(const EntryForm &form, const QString &siteCode);
// The checks after the approval: the days of confinement (as the days
// check left isEntryValid), then the PBEF answer where it applies; the
// print asks for the PBEF answer alone, in its own words.
std::optional<Refusal> daysRefusal(bool isEntryValid, const QString &strInvalidEntry);
enum class Operation { Save, Print };
std::optional<Refusal> pbefRefusal(const EntryForm &form, const QString &siteCode, const QDateTime &pbefImplementation,
                                   Operation operation);

// The dates the save would store, against the server's today: an
// admission after today, else a discharge before the admission (its date,
// else its time on the admission's day), is refused with a message naming
// the field; none when the dates stand. Every save of every entry window
// asks (saveClaimRecord), before anything is written.
std::optional<QString> datesRefusal(const ClaimFields &fields, const QDate &today);
// An amount of the charges grid or a doctor's fee that the one reading of
// a typed amount refuses (num::readTypedAmount: no amount, below zero,
// beyond the centavo the window shows and works out, beyond the column):
// refused with a message naming the cell, so that what is stored adds up
// as the window showed it; none where every amount stands. Every save of
// every entry window asks (saveClaimRecord), before anything is written.
std::optional<QString> amountsRefusal(const ClaimFields &fields, const EntryRules &rules);

// The codes the save writes: the member's sex of the option chosen ("M"
// for "Male", "F" for "Female", empty for neither, which keeps the stored
// sex) and the PBEF answer ("1" Yes, "0" No, "2" None; "0" for none or
// more than one).
QString memberSexCode(int optPat);
// A number as stored: every "-" taken out.
QString withoutDashes(QString text);
// The patient's own PhilHealth number (hospital number) and the member
// number a stay was claimed under (an admission for a key that reads as a
// number, else a visit), both stored without their dashes, and only where
// the number differs from the stored one (blanks and dashes aside, a NULL
// as none): true when it was written. With `keepStored`, a number stored
// stays, and only a stay without one takes the number.
bool storeOwnMemberNumber(db::Database &db, const QString &hospNum, const QString &ownNumber);
bool storeUsedMemberNumber(db::Database &db, const QString &stayKey, const QString &memberNumber,
                           bool keepStored = false);
QString pbefValue(const PbefOptions &pbef);

// The parts of a claim that its computation saves too, as a window shows
// them: the case rates' packages (cmbPackageID) and codes (txtICDFirst,
// txtICDSecond), the membership type (its position in cmbType), and the
// charges grid's rows a to e, columns actual charges, hospital claim and
// patient claim, row by row, as the save stores them.
struct ComputedParts {
    std::array<QString, 2> packageIds;
    std::array<QString, 2> codes;
    int memberType = -1;
    std::array<num::Currency, 15> charges{};
    bool operator==(const ComputedParts &) const = default;
};
ComputedParts computedParts(const EntryForm &form);

// What a window noted as it opened: those parts as it showed them (moved on
// to what each of its saves wrote), the computation's saves then, and
// whether its charges grid shows the computation's figures (the claim form
// has none of its own; no longer once a save of the window wrote them).
struct OpenedParts {
    ComputedParts shown;
    SaveMark computation;
    bool computedCharges = false;
    // The member number shown as the window opened, moved on to what each
    // of its saves wrote: the number a stay was claimed under, which Claim
    // Form 1 writes too, follows the member only where the clerk changed it.
    QString memberNumber = {};
};

struct SaveContext {
    db::Database &db;
    const EntryRules &rules; // the window's column
    ClaimRecord &claim; // gClaim
    DoctorComponent &doctor;
    // The rest stand for none where a caller leaves them out.
    QString idNum = {}; // the window's claim key
    QString siteCode = {};
    QString employeeCode = {};
    QString programVersion = {};
    bool isAllowCashMeds = false;
    bool IsAllowEditPatientDays = false;
    QDateTime pbefImplementation = {};
    // The claim form's saves the window knows of (found on opening, then its
    // own last). With a mark, another window's save since refuses this one
    // only where it changed what this one writes, and the refusal names it;
    // without one, any save since refuses it.
    qint64 formSaves = 0;
    // The computed parts as the window noted them. A save writes a case rate
    // or the membership type only where the clerk changed it since, and is
    // refused when he did and the computation was saved since the window
    // opened; what is stored stays otherwise. None: the window noted
    // nothing, and every one it shows is written.
    std::optional<OpenedParts> opened = std::nullopt;
    // Where given, the computation's saves as the save found them in the
    // claim's turn: the parts the window shows after it are theirs.
    SaveMark *computationFound = nullptr;
    // The rows the window noted as it opened (openingMark) and as its
    // look-ups showed a member or employer: checked in the claim's turn
    // before anything is written, so that a save of them the window has not
    // seen (Claim Form 1's, the admitting office's) refuses this one
    // (RecordChanged). The caller reads them again before it commits and
    // keeps that as the window's mark. None: nothing is checked.
    const RecordMark *mark = nullptr;
};

// The rows of the member that the entry windows' saves write besides the
// claim form's own. Claim Form 1
// writes them too, and notes them likewise. The member's row (his sex
// where the save writes it), his employer's name and address (and contact
// number, which Claim Form 1 writes), the patient's own PhilHealth number
// and the number a stay was claimed under; and the member's confinements
// in other hospitals, which only Claim Form 1 writes (whole rows, as its save
// replaces them and its deletion drops them).
RecordPart memberPart(const QString &memberNumber, bool withSex);
// The member's membership type, a part of its own: the entry windows write
// it only where the clerk changed the claim's type, and measure it then.
RecordPart memberTypePart(const QString &memberNumber);
// With the contact number, the rows of the number's digits, its dashes
// aside, as Claim Form 1 reads and writes the contact.
RecordPart employerPart(const QString &employerNumber, bool withContact);
RecordPart otherHospitalsPart(const QString &memberNumber);
// Whether an entry window's save writes the employer's row: the clerk
// changed the name or address the window last showed from the records
// (ClaimFields::employerShown); else the stored ones stay.
bool employerDetailsWritten(const ClaimFields &c);
// What a save measures of the employers' rows its window noted: the row of
// the employer whose details it writes (`detailsWritten`), none where it
// writes none. An employer the boxes showed before another's number came
// into the box, or one whose details stay as stored, is no row of this
// save's: another workstation's change of it refuses nothing.
void measureEmployerWritten(RecordMark &mark, const QString &employerNumber, bool detailsWritten, bool withContact);
RecordPart ownNumberPart(const QString &hospNum);
RecordPart usedNumberPart(const QString &stayKey);

// Who paid the hospital and the doctors and the purchases outside, which the
// special considerations' save writes on the computation's row of the claim.
RecordPart outsidePurchasesPart(const QString &key);

// The claim's own rows that the window's save writes besides the member's,
// which anything but the entry windows' saves (another program, the
// admitting office) may change without moving the claim form's save count:
// of the header the columns the claim record's save writes, and by the
// window's plan and settings the footer remarks, the illness code and RVS,
// the cash medicines, the days, the PBEF answer, the transmittal category,
// the consent and the TB-DOTS flag; the diagnoses, the doctors' slots, and
// with the All Case Rates plan the special considerations (with what they
// keep on the computation's row, outsidePurchasesPart) and the stay's
// admitting diagnosis; at WQT the member number of the claim's quality
// objective. Not the parts the computation saves too (the case
// rates, the membership type, the charges, the computation's own row),
// which the window measures against the computation's saves
// (OpenedParts), nor the filed mark, which its box writes at once.
std::vector<RecordPart> claimParts(const SaveContext &context, const QString &key);
// What every save of the claim form writes as it finds it, measured in its
// unit once it holds the claim's turn: the claim form's record of its saves
// (its count, who saved and when, who encoded it) and the computation's
// case type, which follows the claim's.
std::vector<RecordPart> savesOwnParts(const QString &key);
// The parts of the claim form that its computation saves too, one column
// group each: the membership type, the first and second case rates' codes,
// and the claim form's own charges. The opening mark notes them; a save
// measures one only where it writes the clerk's change of it, and writes
// the others as it finds them stored.
std::vector<RecordPart> computedClaimParts(const QString &key);

// Notes into a window's mark, before the window reads them, the rows of a
// member and his employer it is about to show: as it opens, and as a
// look-up shows another member or employer. A number that is none notes
// nothing; without a mark nothing is noted. A row noted again is measured
// as it is read then.
struct MemberNotes {
    RecordMark *mark = nullptr;
    db::Database *db = nullptr;
    bool memberSex = false;
    bool employerContact = false;
    bool otherHospitals = false;
    // The member's row (and his other hospitals where the save writes
    // them), then his employer's: the one the member's row names as it was
    // noted.
    void member(const QString &memberNumber) const;
    void employer(const QString &employerNumber) const;
    // Once a look-up has shown what it found: the member the boxes show
    // (the one a load or look-up last filled them with, whatever number
    // the member box holds since: ClaimFields::memberShown) and the
    // employer whose number the box holds stay measured, as noted when they
    // were shown; another that the window showed before is no longer
    // measured, as its save no longer writes it.
    void shown(const QString &memberShown, const QString &employerNumber) const;
    void shown(const ClaimFields &c) const { shown(c.memberShown, c.txtEmplrNumber); }
    // Whether the mark holds the rows of the member (those member() notes)
    // or of the employer, as a look-up noted them: a save writes only a
    // member or employer its window's mark holds. Without a mark nothing
    // is measured, and every one is held.
    bool holdsMember(const QString &memberNumber) const;
    bool holdsEmployer(const QString &employerNumber) const;
};
// An entry window's notes, by its plan: the All Case Rates save writes the
// member's sex.
MemberNotes memberNotes(RecordMark &mark, db::Database &db, const EntryRules &rules);

// The mark of an entry window opening the claim of the key, taken before it
// reads anything of the claim: the claim's own rows (claimParts), the member
// of the claim's header (of its stay's patient for a claim not saved yet)
// with his employer, and with the All Case Rates plan the patient's numbers.
// Taken again inside the save that drew a new direct filing's key, it is
// that claim's as the save wrote it.
RecordMark openingMark(const SaveContext &context, const QString &key);

// Which of the computed parts a save writes: a case rate (package and code,
// the New schedule's package alone), the membership type or the charges
// grid the clerk changed since the window noted them, among those its plan
// saves.
struct ChangedParts {
    std::array<bool, 2> caseRates{};
    bool memberType = false;
    bool charges = false;
    bool any() const { return caseRates[0] || caseRates[1] || memberType || charges; }
};
ChangedParts changedParts(const SaveContext &context, const EntryForm &form);

// Save's writes by the window's plan. The All Case Rates window's, in
// order: the claim record and the claim's data, the footer remarks, the
// discharge (switch "4"), the quality objective (WQT), the claim's codes,
// the member's sex and numbers, the hearing screening, the days, the
// transmittal category (KSV), the activity log and the patient-data audit.
// The New schedule's: the claim record and the claim's data, the footer
// remarks, the quality objective (WQT), the cash medicines, illness code
// and RVS, the package, the days, the transmittal category (KSV); no log,
// audit, member-sex or claim-user rows. Every value is bound; the member
// number used goes as text, whatever it holds. Runs in the caller's
// transaction.
void SaveEntries(const SaveContext &context, EntryForm &form);

// The claim record of the key, written as the claim form's next save: its
// header counts one more save, by this clerk now, on the count it holds in
// the claim's turn. Dates that datesRefusal refuses, on the
// server's date, refuse the save (EntryError) before anything else, and so
// do amounts that amountsRefusal refuses, and so
// does an employer's name or address without the employer's number, which
// the record could store nowhere (kEmployerNumberNeeded), and a member
// number with a blank inside (memberNumberRefusal). Then it
// takes the claim's turn with the computation's saves (common/SaveTurns.h).
// A save of the rows the window noted and this save writes (SaveContext::
// mark: the claim's own, the member's, a computed part the clerk changed)
// since it read them refuses this one (RecordChanged, nothing written; an
// EntryError naming the claim form's last save where another entry save
// came since); a save elsewhere that changed none of them, such as another
// workstation's plain Save, does not. A save of the computation since the
// window opened where the clerk changed a computed part refuses this one
// (EntryError, naming that save; the caller's transaction writes nothing);
// so does a case rate changed on a claim whose computation is saved
// (change it there, where its shares are worked out). A save of the same
// claim in progress elsewhere is waited for. The membership type is
// written only where the clerk changed it (or the claim has none stored
// yet). A charges grid the clerk left as it opened takes the figures as
// they are stored now (the computation's, another save's, or the shares a
// computation saved since gave the claim form's own), and the form's grid
// shows them: a window never stores the figures it opened with over a save
// made since. True where the save made
// the claim's header (the claim's first save).
bool saveClaimRecord(const SaveContext &context, EntryForm &form, const QString &key);

// The parts that Save and the print write alike.
// The claim record (the diagnoses with their details among it), then the
// claim's parts saved apart from it (the slots saved apart, and where the
// window has them the special considerations and the consent), in the
// order of the operation. True where the save made the claim's header.
bool saveClaimParts(const SaveContext &context, EntryForm &form, Operation operation);
// The claim's header codes: cash medicines, illness code and RVS, the case
// rates and, where it applies, the PBEF answer; with a header the save made
// (`headerMade`), the "Already Filed" mark shown, which its box, writing at
// once, could not store before. A later save writes no such mark.
void writeHeaderCodes(const SaveContext &context, EntryForm &form, bool headerMade);
// The case rates of the window's plan. Once a computation is saved its case
// rates stand, with the shares it worked out for them (common/
// ClaimCaseRates.h): the header's codes follow them and the form shows them
// (saveClaimRecord refused one the clerk changed). Before any, a case rate
// the clerk changed is the claim form's code (the All Case Rates window's;
// the package goes with the computation), which must be one of its
// package's (an ICD or RVS code of the case rate, letter case aside, stored
// as the package's codes spell it) or none, as the computation's case-rate
// pick gives them: another stops the save before anything of the case rates
// is written (EntryError naming both).
void writeCaseRates(const SaveContext &context, EntryForm &form);
// The cash medicines (when the setting keeps them), the illness code and
// the RVS.
void writeIllnessCodes(const SaveContext &context, const EntryForm &form);
// The member's sex, the patient's own and used PhilHealth numbers (dashes
// removed, each where it changed; the used one only where the clerk changed
// the member number shown, or the stay has none, so that a plain Save keeps
// the one Claim Form 1 stored) and the newborn hearing screening; which
// numbers it wrote.
struct NumbersStored {
    bool own = false;
    bool used = false;
};
NumbersStored writeMemberUpdates(const SaveContext &context, const EntryForm &form);
// The days of confinement, when the setting keeps them with the claim; a
// text that is no whole number stops the save.
void writePatientDays(const SaveContext &context, const EntryForm &form);
// The audit rows of the numbers writeMemberUpdates wrote, the admitting
// diagnosis where it changed with its own row, and its activity row.
void writePatientAudit(const SaveContext &context, const EntryForm &form, const NumbersStored &stored);
// The rows those two write with the All Case Rates plan: the member's sex
// (where an option is chosen), the patient's own and used numbers, the
// hearing screening and the stay's admitting diagnosis.
std::vector<RecordPart> memberUpdateParts(const SaveContext &context, const EntryForm &form);
// The membership type the claim form of the key holds, by its name in the
// window's list of types (its position); none for a claim without one.
QString storedMemberType(db::Database &db, const QString &key, const ComboBox &types);
// At KSV, the claim's transmittal category: the option chosen, else the one
// the membership type the claim form holds after the save implies (the
// clerk's, or the stored one a type left as the window opened keeps).
void writeTransmittalCategory(const SaveContext &context, const QString &key, const EntryForm &form);

} // namespace cd::entry
