#pragma once
// The rules of the patient frame and the member tab of the entry window:
// which keys each box takes, the zip code, member and employer look-ups
// through the in-house components, the patient copied into the member for
// "Self", the age arrows, the membership type's transmittal frame and the
// update of the admitting membership type. The look-ups write only the
// window's values; the window moves the focus as each answer says.
#include "common/RecordMark.h"
#include "entry/ClaimSave.h"
#include "entry/EntryForm.h"
#include "platform/components/ClaimRecord.h"

#include <QString>
#include <QStringList>
#include <optional>

namespace cd {
class EmployerList;
class MemberList;
class ZipCodeComponent;
class ZipCodeList;
namespace db {
class Database;
}
} // namespace cd

namespace cd::entry {

struct MemberNotes;

// What a character typed into a box of the patient frame or the member tab
// becomes, by the box's name ("txtPatInfo(5)", "txtMember(3)",
// "txtMemNumber", "txtEmplrNumber", "cmbType"): itself, in upper case, or
// 0 when the box drops it. Enter (13) passes everywhere: it moves on, after
// what the box does with it; cmbType drops every other character, the
// member number a blank. The employer number is upper-cased where the
// column says so.
int typedKey(const QString &box, int keyAscii, const EntryRules &rules);

// The age arrows: down takes one off an age above 0, up adds one; the age
// is the number its text begins with (0 when none), written plain.
QString ageAfterArrow(const QString &age, bool up);

// The patient's relationship to the member (optRel) acting on the member's
// boxes: "Spouse", "Child" or "Parent" empties the member's names and
// address and the birth-date text where the window's rules say so, and only
// while the member number box is empty (as Claim Form 1's rule has it): a
// number names the member whose boxes they are; "Self" copies each patient
// field into the member field of the same meaning where that one is empty,
// the patient's sex into the member's where none is chosen, unless the
// number names a stored member (`memberStored`), whose boxes are his as
// stored. Boxes filled or emptied so no longer show the member
// the window read (ClaimFields::memberShown): a save looks the number up.
void relationshipChosen(EntryForm &f, const EntryRules &rules, bool memberStored);

// A zip code box changed: the province box takes the province of a zip code
// found, and empties with the zip code box.
void zipCodeChanged(const QString &zipCode, QString &province, ZipCodeComponent &zip);
// Enter in a zip code box: true (the province shown) when the zip code is
// found.
bool zipCodeEntered(const QString &zipCode, QString &province, ZipCodeComponent &zip);
// The zip code list with its filter: a zip code chosen goes into the zip
// box and its province, when found, into the province box. True when the
// zip code chosen was found.
bool zipCodePicked(const QString &filter, QString &zipCode, QString &province, ZipCodeList &list,
                   ZipCodeComponent &zip);

// The member held by the claim record's member object into the member's
// boxes (number, names, address with the member's province, birth date)
// and his employer's: number, name and address, the details always with
// the number they are kept by, and shown as the records hold them
// (ClaimFields::employerShown).
void showMember(const ClaimRecord::MemberObject &m, ClaimFields &c);

// A member not on file: his names, address, birth date, sex and employer
// (number, name and address) shown empty, so that no other member's reach
// the save.
void clearMemberBoxes(EntryForm &f);

// The member's sex option (optPat) of a stored code: 0 "M", 1 "F", -1 (no
// option chosen) for none recorded.
int memberSexOption(const QString &code);
// The sex stored for a member ("M", "F", or empty for none or no member).
QString storedMemberSex(db::Database &db, const QString &memberNumber);
// Whether a member of the number (memberKey) is on file.
bool memberOnFile(db::Database &db, const QString &memberNumber);

// The member of a number, blanks around it aside (memberKey, as the mark
// and the save read it), from the claim record's member object:
// when found, the member fill (number, names, address, the province of the
// member's zip code when found, birth date, employer, the stored sex's
// option) and true; when not, false, and unless the patient is the member
// ("Self", whose boxes show the patient) the member's boxes are emptied.
// Each look-up notes first, where given, the rows it is about to read into
// the window's mark (entry/ClaimSave.h).
bool memberEntered(db::Database &db, const QString &number, EntryForm &f, ClaimRecord &claim, ZipCodeComponent &zip,
                   const MemberNotes *notes = nullptr);
// Whether a save looks the member number up before it writes anything, one
// rule for Claim Form 1 and the entry windows: a number the boxes do not
// show (put in the box without its look-up), or one whose rows the window's
// mark (`notes`) does not hold as shown, however the box came by the
// number. No number names no member to look up.
bool saveLooksUpMember(const QString &memberNumber, const QString &memberShown, const MemberNotes *notes);
// Likewise an employer whose rows the mark does not hold, where the save
// writes his details (`detailsWritten`: the clerk changed those shown).
bool saveLooksUpEmployer(const QString &employerNumber, bool detailsWritten, const MemberNotes *notes);
// The member number as Save (and the save before a print) finds it, before
// anything is written; one rule with Claim Form 1's. A number with a blank
// inside names no member: refused (memberNumberRefusal). A number the save
// looks up (saveLooksUpMember) is looked up as Enter would: a stored
// member's is shown, and the save stops saying so (memberOnFileShown), so
// that the clerk sees his record before saving again; a number of no
// stored member is a new member with what the boxes show. Then an employer
// the save looks up (saveLooksUpEmployer: a name or address the clerk
// changed under a number typed without its look-up): one on file is shown
// as stored and the save stops saying so (employerOnFileShown); one not on
// file is a new employer with what the boxes show. Last, a member's row
// without his last or first name (memberNameMissing) is refused, the focus
// in the empty box. None where the save goes on.
std::optional<Refusal> memberAtSave(db::Database &db, EntryForm &f, ClaimRecord &claim, ZipCodeComponent &zip,
                                    const MemberNotes *notes = nullptr);
// A member's row is never stored without his last or first name, over a
// stored member's nor as a new one: a save that writes the member's row (a
// member number given) with either name box empty stops in these words,
// what the clerk typed kept, and writes nothing.
inline const QString kMemberNameNeeded = QStringLiteral("Type the member's last and first name; nothing was saved.");
bool memberNameMissing(const QString &memberNumber, const QString &lastName, const QString &firstName);
// What a save says where the member number not looked up is a stored
// member's (of that name): the form now shows him, and nothing was saved.
QString memberOnFileShown(const QString &memberNumber, const QString &memberName);
// The same of an employer's number.
QString employerOnFileShown(const QString &employerNumber, const QString &employerName);

// The member list of the membership type chosen in cmbType (every type when
// none is): the member chosen and found is filled as above. True when one
// was chosen and found.
bool memberPicked(db::Database &db, EntryForm &f, const QStringList &memberTypeCodes, MemberList &list,
                  ClaimRecord &claim, ZipCodeComponent &zip, const MemberNotes *notes = nullptr);
// The membership type code the member list filters by: the code of the
// type chosen in cmbType, "" for none.
QString memberListTypeCode(int cmbTypeIndex, const QStringList &memberTypeCodes);

// The employer of a number, read as every save reads it (employerKey):
// number, name and address filled when found.
bool employerEntered(const QString &number, ClaimFields &c, ClaimRecord &claim, const MemberNotes *notes = nullptr);
// The employer's name and address boxes are open only while the employer
// number box holds a number (employerDetailsOpen), as the records keep them
// by it; a number emptied empties them.
bool employerNumberChanged(const QString &number, QString &name, QString &address);
// A number of another employer put in the employer number box without its
// look-up (typed, no Enter): the name and address boxes show that
// employer's stored ones, none for a number not on file, never those of
// the employer shown before beside it, as Claim Form 1's box does; the
// employer is noted before he is read, and the one shown before is no
// longer measured. The number stays as typed. True when on file.
bool employerNumberTyped(ClaimFields &c, ClaimRecord &claim, const MemberNotes *notes = nullptr);
// Enter in the employer number box: a number found fills the employer; one
// not found empties the name and address; an empty box changes nothing.
enum class Lookup { Empty, Found, NotFound };
Lookup employerNumberEntered(ClaimFields &c, ClaimRecord &claim, const MemberNotes *notes = nullptr);
// The employer list: the employer chosen and found is filled.
bool employerPicked(ClaimFields &c, EmployerList &list, ClaimRecord &claim, const MemberNotes *notes = nullptr);

// A membership type chosen in cmbType: at site KSV the transmittal frame
// shows for "SSS" and "GSIS" with the type's caption; elsewhere nothing.
void membershipTypeChosen(const QString &siteCode, const QString &cmbTypeText, TransmittalCategory &frame);

// The admitting membership type's "Update": stores the code, trimmed and
// in upper case, for the claim; an empty code or one that is no membership
// category is refused with an EntryError naming the field (a failure
// throws too).
void storeAdmittingType(db::Database &db, const QString &idNum, const QString &code);
inline const QString kMembershipUpdated = QStringLiteral("Membership updated.");

// The mark of the claim's admitting membership type, the column the type's
// Update writes (of the admission, or of the visit), taken before a window
// reads the type it shows. A window's own save of the claim writes no such
// type, so it is a mark of its own, which that save neither checks nor moves.
RecordMark admittingTypeMark(db::Database &db, const QString &idNum);
// A window's Update: stores the code as storeAdmittingType does, measured
// against the type the window read (`mark`): a type another save stored
// since refuses it (RecordChanged, nothing written). One that goes through
// is the type the window's next Update is measured against.
void storeAdmittingType(db::Database &db, const QString &idNum, const QString &code, RecordMark &mark);
// The type the claim holds, read once `mark` notes it again: what a window
// shows after its Update was refused, and what its next Update is measured
// against.
AdmittingType storedAdmittingType(db::Database &db, const QString &idNum, RecordMark &mark);

} // namespace cd::entry
