#pragma once
// The generation of a transmittal: the plan (which claim gets which number,
// and whether the letter prints or the batch window opens), its run in one
// transaction, and the inputs of the transmittal letter, one builder for
// the letters of the Transmittal Report window (final and tentative), the
// batch window and the transmittal list window.
//
// Prompts come before the run: the number question and the typed number.
// The run registers, numbers, stamps, records and logs every claim in one
// transaction with the draw of the number: it is written whole or not at
// all, counter included, and committed before the letter or the batch
// window shows. It takes its claims' turns first. A claim sent already
// (`wasSent`: a list of transmitted claims printed again) is only put on the
// letter: what was sent and who sent it stay as they were.
#include "common/Navigator.h"
#include "platform/components/ClaimRecord.h"
#include "platform/components/MembershipTypes.h"
#include "platform/db/Database.h"
#include "transmittal/Codes.h"
#include "transmittal/ListedClaims.h"

#include <QString>
#include <functional>
#include <optional>
#include <vector>

namespace cd::transmittal {

inline const QString kNotMatching = QStringLiteral("Data entered does not match");
inline const QString kNoEntries = QStringLiteral("There are not entries.");
inline const QString kAskNumber = QStringLiteral("Do you want to create Transmittal Number?");
inline const QString kNoTypedNumber =
    QStringLiteral("No transmittal number was entered. The transmittal was not generated.");
inline const QString kNoTransType =
    QStringLiteral("Choose Fee For Service or Case Rate for the transmittal number. The transmittal was not generated.");
// A generation of a list that changed at another workstation since it was
// shown; %1: which claims and how (departuresText).
inline const QString kListChanged =
    QStringLiteral("The list was changed at another workstation after it was shown: %1. The transmittal was not "
                   "generated; nothing was saved. Reload the list (click its option again) to see it as it is now.");

// One row of the staging grid: its admission number (column 1) as shown.
using GridClaims = std::vector<QString>;

// The claims that take part: the trimmed admission numbers of the rows that
// hold one, in row order.
std::vector<QString> participating(const GridClaims &rows);

// "Data entered does not match": I.P. with a claim that is no admission
// number, or O.P. with one that is.
bool kindMismatch(const Choices &c, const GridClaims &rows);

// Where the number of the generation comes from.
enum class NumberSource {
    None,  // no number (No to the question, or none needed)
    Typed, // typed by the clerk (QJ, TXAV)
    Drawn, // drawn from the counter
};

// The number question is asked when the claims join no numbered list and
// start no new batch.
bool asksForNumber(bool newBatch, bool listed);

struct PlanInput {
    QString site{};
    bool newBatch = false;  // strBatchStatus "NEW"
    bool listed = false;    // the list shows numbered claims (CheckRow)
    bool numberAsked = false; // Yes to the number question
    int batchCount = 0;
    // The numbers the claims carry, in the claims' order: a claim that
    // carries one keeps it and is not stamped again.
    std::vector<QString> carried{};
    // The claims sent already (`wasSent`), in the claims' order: nothing of
    // them is written again, and one without a number takes none.
    std::vector<bool> sent{};
};

struct PlannedClaim {
    bool fullSteps = false; // numbered, stamped or not, and recorded; else registered only
    // Sent already in a transmittal of the generation's kind: nothing of it
    // is written again; with fullSteps it goes on the letter.
    bool sent = false;
    bool stamp = false;
    bool withNewNumber = false; // stamped with the generation's number
    QString number;             // the number stamped, or carried
};

struct Plan {
    std::vector<PlannedClaim> claims;
    bool batchWindow = false; // several batches on the date: the batch window instead of the letter
    bool needsNumber = false; // some claim is stamped with the generation's number
    // The number on the letter: the generation's number when some claim
    // takes it, else the number of the last claim it sends (none where it
    // sends them without one), else, where every claim was sent before, the
    // number of the last of those.
    QString letterNumber(const QString &newNumber) const;
    // Whether the claim goes on the letter of that number: every claim the
    // generation sends, and a claim sent before only where it was sent
    // under the letter's number (a letter lists the claims of its number).
    bool onLetter(const PlannedClaim &p, const QString &letterNumber) const;
};

// Which claim gets which number. A claim that carries a number keeps it; a
// claim sent already keeps what it has; one without, joining a listed
// transmittal, takes the number of the nearest numbered claim above it, else
// of the first below; in a new batch or when a number was asked for, it
// takes the generation's number, which is drawn only when some claim takes
// it.
Plan planGeneration(const PlanInput &in, int claimCount);
// The numbers the claims carry of the kind (refiled: the refiled number), in
// the claims' order, empty for none: the plan's `carried`.
std::vector<QString> carriedNumbers(db::Database &db, const std::vector<QString> &claims, bool refiled);

struct GenerationInput {
    Choices choices;
    std::vector<QString> claims; // participating
    PlanInput plan;
    NumberSource source = NumberSource::None;
    QString typedNumber;
    QString employeeCode;
    bool allowIndexNumber = false;
    QString indexNumber; // the window's, kept for its opening
    // The claims as the window's list read them: a claim that reads
    // otherwise now refuses the generation (kListChanged), nothing
    // written. None: the claims as they stand.
    const ListedClaims *listed = nullptr;
};

struct GenerationResult {
    Plan plan;
    QString number;      // the generation's number (drawn or typed), empty when none
    QString letterNumber;
    QString indexNumber;
    // The claims this run registered, in order: those not sent before.
    std::vector<QString> registered;
};

// Runs the plan in one transaction and commits it. Throws db::DbError
// (NumberingError for a number that cannot be drawn) with nothing written.
// The claims are read as sent in their turns (`sentInTurns`), taken before
// anything else. A claim sent already keeps its registration (sender, date
// and time, batch), number, index number, case-rate type, record and logs;
// a claim of the list not sent yet (one given its batch's number by the
// batch window, or one that left its batch) is registered, stamped and
// recorded. A list changed since the window read it (`listed`) is refused
// in the claims' turns (RecordChanged), before the number is drawn.
GenerationResult generate(db::Database &db, ClaimRecord &claim, const GenerationInput &in);

// A claim was sent in a transmittal of its kind (refiled: a refiling) when
// it is registered as transmitted of that kind and its transmittal record
// of that kind names the number it carries (none for a claim sent without
// one): the sending writes the record, the exclusion from the batch removes
// it. A claim that left its batch (a recompute clears its number and
// registration; staging clears a stale number) is a claim to send again,
// though the record of its earlier sending stays. The number alone does not
// say it was sent: the batch window's allocation gives the number and the
// batch's letter sends it, perhaps in a later opening or at another
// workstation.
bool wasSent(db::Database &db, const QString &idNum, bool refiled);
// Whether each claim was sent (`wasSent`), in the claims' order, read once
// the unit holds all their turns (`takeClaimTurns`, common/SaveTurns.h),
// taken before any other lock of the unit, the counter's row included: two
// workstations sending one claim at once take turns, and the later finds it
// sent by the earlier, so that it is recorded once.
std::vector<bool> sentInTurns(db::Database &db, const std::vector<QString> &claims, bool refiled);
// The sending's columns of each claim's header (its registration, number,
// index number and case-rate type, of both kinds), read in the claims'
// turns, which the unit holds: what the unit then writes of them is
// measured against what it read in the same turns (`sentInTurns` reads
// them so). The claims stay the unit's own while it writes.
void measureSending(db::Database &db, const std::vector<QString> &claims);
// The quality objective's transmittal step of each claim (WQT), read in the
// claims' turns, which the unit holds: the letter's stamp writes it.
void measureQualityObjective(db::Database &db, const std::vector<QString> &claims);
// A claim taken out of its transmittal of the kind (Delete of the staging
// list, the batch window's exclusion, the TB-DOTS window's Delete): its
// staging row, its sending's columns, its records of that kind and, with
// `logs`, its transmittal log rows, read in its turn, which the unit holds.
void measureRemoval(db::Database &db, const QString &idNum, bool refiled, bool logs);
// Whether the claim carries the number of the kind that a list showed on
// it (empty for none), read in its turn: a removal is measured against it.
bool carriesShownNumber(db::Database &db, const QString &idNum, bool refiled, const QString &shownNumber);

// Puts each claim on the user's letter of the date: a claim sent already
// (`sent`, read by `sentInTurns` before the letter was prepared) as it was
// sent (its registration, number, record, logs and quality objective stay
// those of its sending), each other one through `send`. Returns the claims
// sent here, in order. The batch letter, the tentative transmittal and the
// TB-DOTS letter print lists that may hold claims sent already.
std::vector<QString> sendOnLetter(db::Database &db, const std::vector<QString> &claims, const std::vector<bool> &sent,
                                  const QString &employeeCode, const QDate &transDate, bool refiled,
                                  const std::function<void(const QString &idNum)> &send);

// Records the claims of a tentative transmittal (registered, recorded as
// tentative, no number) in one transaction. The claims stay staged after a
// transmittal, so the list may hold claims sent already: those are only put
// on the letter, as sent. With `listed` (the claims as the window's list
// read them) a claim that reads otherwise now refuses it (kListChanged),
// nothing written; it answers the listed claims as it left them.
ListedClaims generateTentative(db::Database &db, ClaimRecord &claim, const Choices &c,
                               const std::vector<QString> &claims, const QString &employeeCode,
                               const ListedClaims *listed = nullptr);

// InsertTransmittal: the record of one claim in a transmittal, in the PBEF
// form from the PBEF date (the date itself included), at every site.
void InsertTransmittal(db::Database &db, const QString &idNum, const QString &employeeCode, const QDate &transDate,
                       bool refiled, int batchTrans, int pbef, const QDate &pbefDate);
void InsertTentativeTransmittal(db::Database &db, const QString &idNum, const QString &employeeCode,
                                const QDate &transDate, bool refiled, int batchTrans, int pbef, const QDate &pbefDate);
// Medic_ReprintTransmittal: a claim already sent on the user's letter, as sent.
void ReprintTransmittal(db::Database &db, const QString &idNum, const QString &employeeCode, const QDate &transDate,
                        bool refiled);
// Medic_UpdateTransmittal: the registration of a claim for the date.
void UpdateTransmittal(db::Database &db, const QString &idNum, const QString &employeeCode, const QDate &transDate,
                       bool refiled, int patientClass, const QString &batchType);

// ---------------------------------------------------------------------------
// The letter
// ---------------------------------------------------------------------------

enum class Letter {
    Generation, // the Transmittal Report window's letter
    Tentative,  // its tentative letter
    Batch,      // the batch window's letter of the marked batch
    List,       // the transmittal list window's letter
};

struct LetterInput {
    Letter letter = Letter::Generation;
    Choices choices;             // the window's choices (the batch window's own options)
    GridClaims rows;             // the claims listed, column 1
    QString number;              // the transmittal number
    bool direct = false;         // direct filing
    bool outRight = false;       // outright deduction
    bool refiled = false;
    int pbef = 0;                // the PBEF choice the letter names (HOVEK, KSV)
    QString address1, address2, typeDescription; // the membership type's
    QString employeeName, employeeCode;
    QString signatoryName, signatoryCapacity;
    QDate dateSigned;
};

// The number of claims the letter counts: All every claim, I.P. the
// admission numbers, O.P. the others, Case Rate none.
int letterCount(const Choices &c, const GridClaims &rows);
// The first report viewer's inputs of the letter (report 3), in the order
// each letter sets them.
nav::ViewerInputs letterInputs(const LetterInput &in);

// After a letter has been shown: the user's letter is prepared afresh and,
// at WQT (qualityObjective), the quality objective of each claim of `rows`
// (the claims the letter transmitted, not those it printed again) records
// its transmittal with the user's name, in their turns. One transaction.
void afterLetter(db::Database &db, ClaimRecord &claim, const QString &site, const QString &employeeCode,
                 const QDate &transDate, const GridClaims &rows, bool qualityObjective);

// ---------------------------------------------------------------------------
// The batch window's inputs
// ---------------------------------------------------------------------------

struct ByBatchInputs {
    int MedicType = 0;   // 0-based position of the membership type
    QString TransMemType;
    int CaseType = 0;    // case-type sites: 0-based position of the case type
    bool isHemo = false;
    bool isVoluntary = false;
    QString CaseTypeName;
    QDate TransDate;
    int PatientType = 1;
    QString BatchType = QStringLiteral("O");
    bool DirectFile = false;
    bool OutRightDeduction = false;
    int Refiled = 0;
    bool TrackingNumber = false;
    int intPBEF = 0;
    // The batch the generation has just numbered, empty when it numbered
    // none: the window opens with it marked, so that its letter is the one
    // Generate prints.
    QString Batch;
};

// Hands the generation's choices over to the batch window's inputs: what the
// generation sets, by site; the rest keeps what an earlier opening set.
void handOver(ByBatchInputs &inputs, const Choices &c);

} // namespace cd::transmittal
