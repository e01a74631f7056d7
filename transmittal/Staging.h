#pragma once
// Staging a claim for a transmittal: the checks of a typed claim (Add) and of
// a claim picked in the for-transmittal window (Pick), in their order with
// their messages; the staging row by site, written with the clearing of the
// claim's old number and its log row in one transaction; the type options
// the staged claim selects; the removal of a staged claim.
//
// Nothing is written before the checks have passed: a refused claim keeps
// the number it carries.
#include "common/RecordMark.h"
#include "platform/components/ClaimRecord.h"
#include "platform/db/Database.h"
#include "transmittal/Codes.h"

#include <QString>
#include <optional>
#include <vector>

namespace cd::transmittal {

inline const QString kMessageTitle = QStringLiteral("MESSAGE");
inline const QString kAlreadyAdded = QStringLiteral("Patient is already added.");
inline const QString kNotInGroup =
    QStringLiteral("Record does not belong in this group or you have not entered data for member.");
inline const QString kNoPbefChoice =
    QStringLiteral("Choose Yes, No or None under PBEF before adding the claim.");

enum class Way {
    Add,  // typed into the admission number box (cmdAdd, Enter)
    Pick, // picked in the for-transmittal window (AddForTransmittal)
};

struct CheckOutcome {
    bool accepted = false;   // the claim may be staged (Add) or shown as picked (Pick)
    bool clearEntry = false; // the admission number box is emptied
    bool reload = false;     // Add: the list is reloaded afterwards
    bool picked = false;     // Pick: blnAddForTransmittal
    bool showOnGrid = false; // Pick: the claim fills the grid's entry row
    bool zuntaBypass = false; // Add at ZUNTA: Hemo or Chemo with All skip the group test
};

// The checks of a claim, showing each refusal's message. `typed` is the box's
// text as it stands (the checks use it trimmed); `line` the line of the
// claim on the list, 0 when it is not there. The claim record is loaded
// with the claim. `noted`, when given, takes the claim's transmittal as the
// checks read it (noteStaging), for the staging that follows.
CheckOutcome checkClaim(db::Database &db, ClaimRecord &claim, const Choices &c, Way way, const QString &typed,
                        int line, RecordMark *noted = nullptr);

// The claim's transmittal (its day and its numbers of either kind) as the
// checks read it: the staging clears the number of its kind only where it
// stands so.
RecordMark noteStaging(db::Database &db, const QString &idNum);

// "Do you want to create another batch?" is asked when a server list with
// claims is shown and the list's batch status is empty; at ZUNTA's Hemo and
// Chemo bypass whenever a server list with claims is shown.
bool asksForNewBatch(const QString &batchStatus, bool listHasRows, bool zuntaBypass);

// What the staging wrote.
enum class StageResult { Staged, AlreadyAdded, Refused };

// The claim's facts the staging row carries.
struct ClaimFacts {
    bool found = false;
    QString packageId{};
    QString trackingNumber{};
    QString caseType{};
    bool memberType5 = false;
    int pbef = 0; // the header's PBEF state (HOVEK, YUF from the PBEF date)
};
ClaimFacts claimFacts(db::Database &db, const Choices &c, const QString &idNum);

// The staging row of the site: columns and values in the order written.
struct StagingRow {
    std::vector<QString> columns;
    db::Params values;
};
StagingRow stagingRow(const Choices &c, const QString &idNum, const QString &patientName, const QString &memberName,
                      const ClaimFacts &facts, bool hasHemoNumber, const QString &employeeCode);

// Writes the staging row; false, writing nothing, when the claim is staged
// already: of two clerks staging it at once, the second writes nothing.
bool writeStagingRow(db::Database &db, const StagingRow &row);

struct Staged {
    StageResult result = StageResult::Refused;
    ClaimFacts facts;
};

// Stages the claim (AddPatientToGrid): refuses a claim that KSV cannot stage
// without a PBEF choice, then in one transaction, in the claim's turn, checks
// again that a first filing was not transmitted meanwhile ("Patients already
// transmitted.!", nothing written), writes the staging row (a claim staged
// already, by anyone, is refused with "Patient is already added."), clears
// the claim's old number of the kind and logs the staging. The number is
// measured against `checked` (the claim as its checks read it; as it stands
// now without one): where another workstation changed the claim's
// transmittal since, the staging is refused (RecordChanged) and writes
// nothing. idNum is stored as given; the lookups use it trimmed.
Staged stageClaim(db::Database &db, ClaimRecord &claim, const Choices &c, const QString &idNum,
                  const QString &employeeCode, const RecordMark *checked = nullptr);

// The options a staged claim selects. The case-type option is the list that
// shows the claim, whatever its rule generation: 0 Medical for case type
// '1', 1 Procedural for '2', 3 All Case Rate for any other (a claim without
// a package, a claim of the older schedules) and while All Case Rate is
// chosen; its index becomes gTransType. A claim admitted before the case
// rates (ACRFormsImplementationDate; no admission date counts as before)
// also selects its transmittal type, out of sight, for the numbering: 1 Fee
// For Service, 2 Case Rate for a package, with its effect on "&Case Rate".
struct TypeOption {
    int caseType = 3;
    int transType = 0;     // 0: the claim selects none
    bool caseRate = false; // transType: "&Case Rate" selected (else cleared)
};
TypeOption typeOptionAfterStaging(db::Database &db, const Choices &c, const QString &idNum, const ClaimFacts &facts,
                                  const QDate &acrDate);

// The hospital claim of the loaded claim: the four hospital-claim amounts of
// its charges table (outside purchases not counted), each rounded to two
// decimals.
double ClaimAmount(ClaimRecord &claim);

// The cells a pick writes into the grid's entry row: admission number and
// patient name, at WEXO also the member's name, the confinement and the
// claim amount (plain number).
struct PickedLine {
    QString idNum;
    QString patientName;
    QString memberName;
    QString confinement;
    QString claims;
};
PickedLine pickedLine(ClaimRecord &claim, const QString &siteCode);

// Takes a claim off the staging list and out of its transmittal (Delete),
// with its transmittal log rows, in one transaction. `shownNumber` is the
// number of the kind the list showed on the claim's row (empty for none):
// a claim numbered, renumbered or cleared at another workstation since the
// list showed it is refused (RecordChanged), nothing written. Without a
// list shown (nullopt) it is taken out as it stands.
void deleteStaged(db::Database &db, const QString &idNum, bool refiled, const QString &employeeCode,
                  const std::optional<QString> &shownNumber = std::nullopt);

} // namespace cd::transmittal
