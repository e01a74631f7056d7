/*
 * Generates transmittals: it decides what happens to each claim, writes the decisions to the
 * database and gathers the inputs of the printed letter. generate and generateTentative each work
 * in one transaction: they take the claims' turns, find which were sent before, compare the list,
 * then write claim by claim and commit. planGeneration makes its decisions without the database,
 * from vectors that run parallel to the claims, so order and length must match throughout. Claims
 * already sent are only printed again; their number and registration stay. Letter inputs and the
 * hand-over to the batch window are built from the same Choices.
 */
#include "transmittal/Generation.h"

#include "common/ActivityLog.h"
#include "common/PatientLookups.h"
#include "common/RecordMark.h"
#include "common/SaveTurns.h"
#include "common/Sites.h"
#include "procedures/TransmittalRules.h"
#include "transmittal/Lists.h"
#include "transmittal/Numbering.h"

#include <algorithm>
#include <optional>

namespace cd::transmittal {

std::vector<QString> participating(const GridClaims &rows)
{
    // An empty entry stands for a row that takes no part, so the result can be shorter than the
    // grid and its positions are not grid rows.
    std::vector<QString> claims;
    for (const QString &r : rows)
        if (!r.isEmpty())
            claims.push_back(r.trimmed());
    return claims;
}

bool kindMismatch(const Choices &c, const GridClaims &rows)
{
    bool inPatient = false, outPatient = false;
    for (const QString &r : rows) {
        if (r.isEmpty())
            continue;
        (isAdmissionNumber(r) ? inPatient : outPatient) = true;
    }
    // Only I.P. (1) and O.P. (2) can clash with the rows. All, Case Rate and no choice accept both
    // kinds.
    return (c.patientOption == 1 && outPatient) || (c.patientOption == 2 && inPatient);
}

bool asksForNumber(bool newBatch, bool listed)
{
    // These are the cases in which planGeneration looks at numberAsked; a new batch or listed
    // claims settle the number without a question.
    return !newBatch && !listed;
}

QString Plan::letterNumber(const QString &newNumber) const
{
    // The letter of a number drawn or typed for its claims is that
    // transmittal's; else the number of the claims it sends now, or, where
    // it only prints again claims sent before, theirs.
    if (needsNumber)
        return newNumber.trimmed();
    // An optional, so that a claim being sent with an empty number still wins over the number of
    // one printed again. With one claim sent before under 500 and one going out under 501 the
    // letter is 501; with the first alone it is 500. Among several claims of the same sort the
    // last one decides.
    std::optional<QString> sending;
    QString printedAgain;
    for (const PlannedClaim &p : claims) {
        if (!p.fullSteps)
            continue;
        if (!p.sent)
            sending = p.number;
        else if (!p.number.isEmpty()) // a claim sent without a number numbers nothing
            printedAgain = p.number;
    }
    return sending.value_or(printedAgain).trimmed();
}

bool Plan::onLetter(const PlannedClaim &p, const QString &letterNumber) const
{
    // A claim sent before under another number is that transmittal's: its
    // letter lists it, not this one.
    return p.fullSteps && (!p.sent || p.number.trimmed() == letterNumber.trimmed());
}

Plan planGeneration(const PlanInput &in, int claimCount)
{
    Plan plan;
    const bool qumba = in.site == QLatin1String(site::QUMBA);
    const bool several = in.batchCount > 1;
    // QUMBA does not use the batch window, however many batches the date has, and so is not held
    // to registering only below either.
    plan.batchWindow = several && !qumba;
    // Joining a date that holds several batches, the claims are only
    // registered: the batch window gives them their batch.
    const bool registerOnly = !in.newBatch && several && !qumba;
    for (int i = 0; i < claimCount; ++i) {
        PlannedClaim p;
        // Entries missing at the end of carried read as no number, and those missing from sent as
        // not sent.
        const QString own = i < static_cast<int>(in.carried.size()) ? in.carried[size_t(i)] : QString();
        // A claim sent already, printed again, keeps what was sent and who
        // sent it: its number, or none.
        p.sent = i < static_cast<int>(in.sent.size()) && in.sent[size_t(i)];
        // A claim that is only registered keeps the defaults: no number, no stamp and no full
        // steps.
        if (!registerOnly) {
            p.fullSteps = true;
            if (p.sent) {
                p.number = own;
            } else if (in.newBatch || (!in.listed && in.numberAsked)) {
                // A claim generated before keeps its number: the list stays
                // staged after a generation, and a second one must not take
                // it into another transmittal.
                if (own.isEmpty())
                    p.stamp = p.withNewNumber = true;
                else
                    p.number = own;
            } else if (in.listed) {
                // The claim joins a transmittal already listed. One with a number keeps it without
                // a new stamp; one without takes a neighbour's.
                if (!own.isEmpty()) {
                    p.number = own;
                } else {
                    // The nearest numbered claim above wins, and only then the nearest below. With
                    // carried numbers "", "70", "", "81" the third claim takes 70 from above, and
                    // the first finds nothing above and takes 70 from below. The search reads the
                    // carried numbers and not those planned in this run, and it needs an entry in
                    // carried for each claim above.
                    for (int above = i - 1; above >= 0 && p.number.isEmpty(); --above)
                        p.number = in.carried[size_t(above)];
                    for (int below = i + 1; below < static_cast<int>(in.carried.size()) && p.number.isEmpty(); ++below)
                        p.number = in.carried[size_t(below)];
                    // Where no claim in the list has a number there is nothing to stamp, and the
                    // claim goes on without one.
                    p.stamp = !p.number.isEmpty();
                }
            }
        }
        // One claim that needs a new number is enough; all such claims share the single number
        // drawn or typed.
        plan.needsNumber = plan.needsNumber || p.withNewNumber;
        plan.claims.push_back(p);
    }
    return plan;
}

std::vector<QString> carriedNumbers(db::Database &db, const std::vector<QString> &claims, bool refiled)
{
    // One entry for each claim, in the same order, because planGeneration finds a claim's number
    // by its position.
    std::vector<QString> numbers;
    numbers.reserve(claims.size());
    for (const QString &id : claims)
        numbers.push_back(transmittalNumberOf(db, id, refiled));
    return numbers;
}

void ReprintTransmittal(db::Database &db, const QString &idNum, const QString &employeeCode, const QDate &transDate,
                        bool refiled)
{
    db.call(QStringLiteral("Medic_ReprintTransmittal"), {idNum.trimmed(), employeeCode, transDate, refiled});
}

void UpdateTransmittal(db::Database &db, const QString &idNum, const QString &employeeCode, const QDate &transDate,
                       bool refiled, int patientClass, const QString &batchType)
{
    db.call(QStringLiteral("Medic_UpdateTransmittal"),
            {idNum.trimmed(), employeeCode, transDate, refiled, patientClass, batchType});
}

namespace {

void record(db::Database &db, const QString &procedure, const QString &idNum, const QString &employeeCode,
            const QDate &transDate, bool refiled, int batchTrans, int pbef, const QDate &pbefDate)
{
    // The arguments are positional, and the PBEF choice goes last.
    db::Params args{idNum.trimmed(), employeeCode, transDate, refiled, batchTrans};
    // The transmittal date picks the procedure. From the PBEF date on it is the _PBEF one with a
    // sixth argument; before that, or with either date unset, the plain one with five, and the
    // choice is dropped.
    if (onOrAfterPbef(transDate, pbefDate)) {
        args.push_back(pbef);
        db.call(procedure + QStringLiteral("_PBEF"), args);
    } else {
        db.call(procedure, args);
    }
}

} // namespace

void InsertTransmittal(db::Database &db, const QString &idNum, const QString &employeeCode, const QDate &transDate,
                       bool refiled, int batchTrans, int pbef, const QDate &pbefDate)
{
    record(db, QStringLiteral("Medic_InsertTransmittal"), idNum, employeeCode, transDate, refiled, batchTrans, pbef,
           pbefDate);
}

void InsertTentativeTransmittal(db::Database &db, const QString &idNum, const QString &employeeCode,
                                const QDate &transDate, bool refiled, int batchTrans, int pbef, const QDate &pbefDate)
{
    record(db, QStringLiteral("Medic_InsertTentativeTransmittal"), idNum, employeeCode, transDate, refiled, batchTrans,
           pbef, pbefDate);
}

GenerationResult generate(db::Database &db, ClaimRecord &claim, const GenerationInput &in)
{
    const Choices &c = in.choices;
    const QString user = in.employeeCode.trimmed();
    GenerationResult r;
    // Everything up to the commit at the end belongs to one transaction: registration, numbers,
    // stamps and logs become permanent together.
    db::Transaction run(db);

    // The claims' turns before anything else, the counter's row included.
    PlanInput planIn = in.plan;
    // Works on a copy of the caller's plan input. Its sent and carried values are replaced by what
    // the database holds once the turns are taken, so the plan does not rest on what the window
    // read earlier.
    planIn.sent = sentInTurns(db, in.claims, c.refiled);
    // Stands before the first number is drawn or claim written, so a list that has changed stops
    // the run with nothing done.
    if (in.listed)
        in.listed->ensureAsListed(db, in.claims, kListChanged);
    planIn.carried = carriedNumbers(db, in.claims, c.refiled);
    r.plan = planGeneration(planIn, static_cast<int>(in.claims.size()));
    claim.PrepareTransmittal(in.employeeCode, c.transDate);
    // Drawn only when a claim will be stamped with it. A run that prints again or joins existing
    // numbers leaves the counter alone and r.number empty.
    if (r.plan.needsNumber)
        r.number = in.source == NumberSource::Typed ? in.typedNumber.trimmed() : drawNumber(db, c);

    r.indexNumber = in.indexNumber;
    // The caller's index number comes first, then the one found for the first claim, then a new
    // one. Whichever it is, all claims that go through the full steps get it.
    if (in.allowIndexNumber && r.indexNumber.isEmpty() && !in.claims.empty()) {
        r.indexNumber = LoadIndexNumber(db, in.claims.front());
        if (r.indexNumber.isEmpty())
            r.indexNumber = NextIndexNumber(db, c.transDate);
    }

    const QString number = numberColumn(c.refiled);
    const int patient = patientClass(c);
    // Needs r.number, and has to be known before the loop, where it decides which sent claims are
    // printed again.
    r.letterNumber = r.plan.letterNumber(r.number);
    for (size_t i = 0; i < in.claims.size(); ++i) {
        const QString &id = in.claims[i];
        const PlannedClaim &p = r.plan.claims[i];
        // A sent claim gets no update, stamp or new record. If it belongs to another transmittal's
        // letter, nothing at all is written for it.
        if (p.sent) {
            if (r.plan.onLetter(p, r.letterNumber))
                ReprintTransmittal(db, id, user, c.transDate, c.refiled);
            continue;
        }
        UpdateTransmittal(db, id, user, c.transDate, c.refiled, patient, generationBatchType(c));
        // Noted before the test for full steps, so claims that are only registered are reported to
        // the caller too.
        r.registered.push_back(id);
        if (!p.fullSteps)
            continue;
        if (p.stamp) {
            // A claim without a number of its own gets either the new number or the one planned
            // from its neighbours. The log entry below uses the same trimmed text as the column.
            const QString stamped = (p.withNewNumber ? r.number : p.number).trimmed();
            // A column name cannot be bound as a parameter, so it is put into the text; the number
            // and the claim are bound.
            db.execute(QStringLiteral("UPDATE Medicare.tbMedPatient SET %1 = ? WHERE IDNum = ?").arg(number),
                       {stamped, id});
            modTemp::InsertTransmittalLogs(db, in.employeeCode,
                                           (c.refiled ? QStringLiteral("Generated Refiled Transmittal Number: ")
                                                      : QStringLiteral("Generated Transmittal Number: ")) +
                                               stamped,
                                           id);
        }
        if (in.allowIndexNumber)
            db.execute(QStringLiteral("UPDATE Medicare.tbMedPatient SET IndexNumber = ? WHERE IDNum = ?"),
                       {r.indexNumber.trimmed(), id});
        db.execute(QStringLiteral("UPDATE Medicare.tbMedPatient SET CaseRateType = ? WHERE IDNum = ?"),
                   {caseRateType(c), id});
        // The patient class, 1 to 4, is what goes into the batchTrans parameter.
        InsertTransmittal(db, id, user, c.transDate, c.refiled, patient, generationPbefChoice(c), c.pbefDate);
    }
    modTemp::InsertLogs(db, in.employeeCode,
                        r.plan.batchWindow ? QStringLiteral("Open Transmittal Report By Batch")
                                           : QStringLiteral("Trans#: %1 - Generate Transmittal Report").arg(r.letterNumber),
                        QString());
    run.commit();
    return r;
}

bool wasSent(db::Database &db, const QString &idNum, bool refiled)
{
    // Sent when its record of the kind names the number it carries and it is
    // registered as transmitted: a claim that left its batch (a recompute
    // clears its number and registration, a staging its stale number) is
    // one to send again, though the record of its earlier sending is kept.
    const QString number = numberColumn(refiled);
    const QString tag = refiled ? QStringLiteral("TagRefiled") : QStringLiteral("TagTransmittal");
    // Tentative records are left out, so a claim that has been on a tentative letter alone still
    // counts as one to send. COALESCE lets a tag that was never set read as 0. The record must
    // also be of the same kind, since a claim can be sent once as an ordinary and once as a
    // refiled one.
    return db.scalar(QStringLiteral("SELECT COUNT(*) FROM Medicare.tbMedTransmittal T "
                                    "JOIN Medicare.tbMedPatient P ON P.IDNum = T.IDNum "
                                    "WHERE T.IDNum = ? AND T.isRefiled = ? AND T.isTentative = 0 "
                                    "AND COALESCE(P.%1, 0) = 1 AND T.TransmittalNum = %2")
                         .arg(tag, transmittal_rules::carriedNumber(QStringLiteral("P.") + number)),
                     {idNum.trimmed(), refiled})
               .toInt() > 0;
}

void measureSending(db::Database &db, const std::vector<QString> &claims)
{
    const QStringList &columns = sendingColumns();
    // A few hundred claims a part, read once as the unit holds them.
    constexpr size_t kChunk = 200;
    RecordMark mark = RecordMark::ofRecord();
    // 450 claims make parts of 200, 200 and 50, which bounds the number of parameters in one
    // statement. An empty list reads nothing.
    for (size_t from = 0; from < claims.size(); from += kChunk) {
        QStringList marks;
        db::Params keys;
        // A question mark and a key are added together, so both lists stay equally long.
        for (size_t i = from; i < std::min(claims.size(), from + kChunk); ++i) {
            marks << QStringLiteral("?");
            keys.push_back(claims[i].trimmed());
        }
        mark.hold(db, {QStringLiteral("Medicare.tbMedPatient"), columns,
                       QStringLiteral("IDNum IN (%1)").arg(marks.join(QStringLiteral(", "))), keys});
    }
}

void measureQualityObjective(db::Database &db, const std::vector<QString> &claims)
{
    RecordMark mark = RecordMark::ofRecord();
    // Covers only the two columns of step 4, so changes to other columns of the row are outside
    // this mark.
    for (const QString &id : claims)
        mark.hold(db, {QStringLiteral("Medicare.tbQualityObjective"),
                       {QStringLiteral("Step4Date"), QStringLiteral("Step4UserName")},
                       QStringLiteral("IDNum = ?"),
                       {id.trimmed()}});
}

// The mark of the claim's own row comes first, then whole rows of the tables around it. The
// transmittal record is limited to the ordinary or refiled kind, while the staging rows and the
// logs are taken for both. Medic_DumpTransmittal is matched by trimmed key, so a number stored
// there with blanks around it is found too.
void measureRemoval(db::Database &db, const QString &idNum, bool refiled, bool logs)
{
    const QString key = idNum.trimmed();
    measureSending(db, {key});
    const QStringList whole{QStringLiteral("*")};
    RecordMark mark = RecordMark::ofRecord();
    mark.hold(db, {QStringLiteral("Medicare.Medic_DumpTransmittal"), whole, QStringLiteral("TRIM(IdNum) = ?"), {key}});
    mark.hold(db, {QStringLiteral("Medicare.tbMedTransmittal"), whole, QStringLiteral("IDNum = ? AND isRefiled = ?"),
                   {key, refiled}});
    if (logs)
        mark.hold(db, {QStringLiteral("Medicare.tbMedTransmittalLogs"), whole, QStringLiteral("IDNum = ?"), {key}});
}

bool carriesShownNumber(db::Database &db, const QString &idNum, bool refiled, const QString &shownNumber)
{
    // Reads the column of the asked kind straight from the claim's row, and trims both sides so
    // that padding in storage or on screen makes no difference.
    const QString stored = db::Recordset::toText(
        db.scalar(QStringLiteral("SELECT %1 FROM Medicare.tbMedPatient WHERE IDNum = ?").arg(numberColumn(refiled)),
                  {idNum.trimmed()}));
    return stored.trimmed() == shownNumber.trimmed();
}

std::vector<bool> sentInTurns(db::Database &db, const std::vector<QString> &claims, bool refiled)
{
    // The order matters: the turns are taken first, then the rows are measured, and only then is
    // each claim judged, so the answers describe claims whose turns this run holds. No transaction
    // is opened here; generate and generateTentative have theirs open when they call.
    takeClaimTurns(db, claims);
    measureSending(db, claims);
    std::vector<bool> sent;
    sent.reserve(claims.size());
    for (const QString &id : claims)
        sent.push_back(wasSent(db, id, refiled));
    return sent;
}

std::vector<QString> sendOnLetter(db::Database &db, const std::vector<QString> &claims, const std::vector<bool> &sent,
                                  const QString &employeeCode, const QDate &transDate, bool refiled,
                                  const std::function<void(const QString &idNum)> &send)
{
    std::vector<QString> sentHere;
    for (size_t i = 0; i < claims.size(); ++i) {
        const QString id = claims[i].trimmed();
        // A claim beyond the end of sent counts as not sent and goes through send.
        if (i < sent.size() && sent[i]) {
            ReprintTransmittal(db, id, employeeCode, transDate, refiled);
            continue;
        }
        send(id);
        // Claims printed again are left out of the result, so the caller learns which ones this
        // run sent.
        sentHere.push_back(id);
    }
    return sentHere;
}

ListedClaims generateTentative(db::Database &db, ClaimRecord &claim, const Choices &c,
                               const std::vector<QString> &claims, const QString &employeeCode,
                               const ListedClaims *listed)
{
    const QString user = employeeCode.trimmed();
    db::Transaction run(db);
    const std::vector<bool> sent = sentInTurns(db, claims, c.refiled);
    if (listed)
        listed->ensureAsListed(db, claims, kListChanged);
    claim.PrepareTransmittal(employeeCode, c.transDate);
    // Nothing is numbered or stamped here: a new claim is registered and gets a tentative record,
    // which wasSent does not count, so a later generation can still send it.
    sendOnLetter(db, claims, sent, user, c.transDate, c.refiled, [&](const QString &id) {
        UpdateTransmittal(db, id, user, c.transDate, c.refiled, patientClass(c), generationBatchType(c));
        InsertTentativeTransmittal(db, id, user, c.transDate, c.refiled, patientClass(c), generationPbefChoice(c),
                                   c.pbefDate);
    });
    // Read before the commit, so it includes this run's own changes and can serve as the list for
    // the next comparison. Without a list from the caller the result is empty.
    ListedClaims written = listed ? listed->readAgain(db) : ListedClaims();
    run.commit();
    return written;
}

void afterLetter(db::Database &db, ClaimRecord &claim, const QString &site, const QString &employeeCode,
                 const QDate &transDate, const GridClaims &rows, bool qualityObjective)
{
    db::Transaction after(db);
    // The quality objective is stamped at WQT only; at other sites just PrepareTransmittal runs.
    const bool stamps = qualityObjective && site == QLatin1String(site::WQT);
    // Turns and measurements have to come before the procedure changes the rows, so this part
    // stands apart from the stamping loop below.
    if (stamps) {
        takeClaimTurns(db, participating(rows));
        measureQualityObjective(db, participating(rows));
    }
    claim.PrepareTransmittal(employeeCode, transDate);
    if (stamps) {
        const QString userName = modTemp::GetUserName(db, employeeCode);
        for (const QString &id : rows)
            if (!id.isEmpty())
                db.call(QStringLiteral("sp_Medic_UpdateQOTransmittal"), {id, userName, transDate});
    }
    after.commit();
}

// ---------------------------------------------------------------------------

int letterCount(const Choices &c, const GridClaims &rows)
{
    // For the rows "1001", "1002B" and an empty one, All counts 2, I.P. 1 and O.P. 1. Case Rate
    // and no choice count 0.
    int n = 0;
    for (const QString &r : rows) {
        if (r.isEmpty())
            continue;
        switch (c.patientOption) {
        case 0: ++n; break;
        case 1: n += isAdmissionNumber(r) ? 1 : 0; break;
        case 2: n += isAdmissionNumber(r) ? 0 : 1; break;
        default: break;
        }
    }
    return n;
}

namespace {

// The inputs of the letters, each letter setting its own in its own order.
enum class Field {
    ReportOption, IsPBEF, WhatReport, StartCount, TypeTexts, ZuntaType, CaptionName, Title, UserName, UserID,
    Signatory, OffCap, DateSigned, Direct, Refiled, TransmittalNum, PatientType, TrackingNumber,
};

// Returns the fields a letter sets, in the order it sets them. The lists are static, so the
// references stay valid after the return. A new field needs a value in the enum, a place in the
// lists of the letters that use it and a case in letterInputs; without a place in a list its case
// is not reached.
const std::vector<Field> &fieldsOf(Letter letter)
{
    using F = Field;
    static const std::vector<Field> generation{
        F::ReportOption, F::WhatReport, F::StartCount, F::TypeTexts, F::ZuntaType, F::CaptionName,
        F::Title, F::UserName, F::UserID, F::Signatory, F::OffCap, F::DateSigned, F::Direct, F::Refiled,
        F::TransmittalNum, F::PatientType, F::TrackingNumber, F::IsPBEF};
    // The tentative letter names no number, and its own refiled, patient
    // type and tracking values rather than the last letter's.
    static const std::vector<Field> tentative{
        F::ReportOption, F::WhatReport, F::StartCount, F::TypeTexts, F::ZuntaType, F::CaptionName, F::Title,
        F::IsPBEF, F::UserName, F::UserID, F::Signatory, F::OffCap, F::DateSigned, F::Direct, F::Refiled,
        F::TransmittalNum, F::PatientType, F::TrackingNumber, F::IsPBEF};
    static const std::vector<Field> batch{
        F::ReportOption, F::IsPBEF, F::WhatReport, F::StartCount, F::TypeTexts, F::ZuntaType, F::CaptionName,
        F::Title, F::UserName, F::UserID, F::Signatory, F::OffCap, F::DateSigned, F::Direct, F::Refiled,
        F::PatientType, F::TransmittalNum, F::TrackingNumber};
    // The plain list has no number, PBEF, refiled or tracking field, and letterInputs gives it a
    // start count of 0.
    static const std::vector<Field> list{F::WhatReport, F::StartCount, F::TypeTexts, F::Title, F::UserName,
                                         F::UserID, F::Signatory, F::OffCap, F::DateSigned};
    switch (letter) {
    case Letter::Generation: return generation;
    case Letter::Tentative: return tentative;
    case Letter::Batch: return batch;
    case Letter::List: return list;
    }
    return generation;
}

} // namespace

nav::ViewerInputs letterInputs(const LetterInput &in)
{
    const Choices &c = in.choices;
    const bool list = in.letter == Letter::List;
    // The list letter describes the membership type even at ZORB and YUF, where the other letters
    // name the case type.
    const bool byType = list || !c.byCaseType();
    nav::ViewerInputs v;
    for (const Field f : fieldsOf(in.letter)) {
        switch (f) {
        case Field::ReportOption:
            // With no option chosen the input is left out altogether and not set to a default.
            if (c.patientOption >= 0 && c.patientOption <= 3)
                v.set(QStringLiteral("ReportOption"), c.patientOption);
            break;
        case Field::IsPBEF:
            if (c.at(site::HOVEK) || c.at(site::KSV))
                v.set(QStringLiteral("isPBEF"), QString::number(in.pbef));
            break;
        case Field::WhatReport: v.set(QStringLiteral("WhatReport"), 3); break;
        case Field::StartCount:
            // The count goes over as text. It follows the patient option, so under I.P. the visits
            // among the rows are not counted.
            v.set(QStringLiteral("StartCount"), QString::number(list ? 0 : letterCount(c, in.rows)));
            break;
        case Field::TypeTexts:
            if (byType) {
                v.set(QStringLiteral("Address1"), in.address1)
                    .set(QStringLiteral("Address2"), in.address2)
                    .set(QStringLiteral("MedicType"), in.typeDescription.trimmed());
            } else if (in.letter == Letter::Batch) {
                v.set(QStringLiteral("CaseTypeName"), c.typeText)
                    .set(QStringLiteral("isVoluntary"), c.voluntary)
                    .set(QStringLiteral("isHemo"), c.hemo);
            } else {
                v.set(QStringLiteral("CaseTypeName"), c.typeText.trimmed())
                    .set(QStringLiteral("isHemo"), c.hemo)
                    .set(QStringLiteral("isVoluntary"), c.voluntary);
            }
            break;
        case Field::ZuntaType:
            // Sets the same MedicType key as the type texts, so it has to follow them in each
            // list. At ZUNTA only Hemo (0) and Chemo (2) change it.
            if (c.at(site::ZUNTA) && c.cancerOption == 0)
                v.set(QStringLiteral("MedicType"), QStringLiteral("HEMODIALYSIS"));
            else if (c.at(site::ZUNTA) && c.cancerOption == 2)
                v.set(QStringLiteral("MedicType"), QStringLiteral("CHEMOTHERAPY"));
            break;
        case Field::CaptionName: {
            // The first row alone decides between in-patient and outpatient, so a mixed letter is
            // captioned after its first claim. An outright deduction goes before both.
            const QString first = in.rows.empty() ? QString() : in.rows.front();
            v.set(QStringLiteral("CaptionName"), in.outRight                ? QStringLiteral("Outright Deduction")
                                                 : isAdmissionNumber(first) ? QString()
                                                                            : QStringLiteral("OUTPATIENT"));
            break;
        }
        case Field::Title:
            // The title names the members of a type, so the letters of the case-type sites do not
            // set one.
            if (byType)
                v.set(QStringLiteral("Title"),
                      QStringLiteral("Transmittal Letter (%1 Members)").arg(in.typeDescription.trimmed()));
            break;
        case Field::UserName: v.set(QStringLiteral("UserName"), in.employeeName); break;
        case Field::UserID: v.set(QStringLiteral("UserID"), in.employeeCode); break;
        case Field::Signatory: v.set(QStringLiteral("Signatory"), in.signatoryName.toUpper()); break;
        case Field::OffCap: v.set(QStringLiteral("OffCap"), in.signatoryCapacity); break;
        case Field::DateSigned:
            v.set(QStringLiteral("DateSigned"),
                  in.dateSigned.isValid() ? in.dateSigned.toString(QStringLiteral("MM/dd/yyyy")) : QString());
            break;
        case Field::Direct: v.set(QStringLiteral("Direct"), in.direct); break;
        case Field::Refiled: v.set(QStringLiteral("Refiled"), in.refiled); break;
        case Field::TransmittalNum: v.set(QStringLiteral("TransmittalNum"), in.number.trimmed()); break;
        // Counted from 1, unlike ReportOption, which passes the option counted from 0: I.P. is 2
        // here and 1 there.
        case Field::PatientType: v.set(QStringLiteral("PatientType"), QString::number(patientClass(c))); break;
        case Field::TrackingNumber:
            v.set(QStringLiteral("TrackingNumber"), c.eClaims ? QStringLiteral("True") : QStringLiteral("False"));
            break;
        }
    }
    return v;
}

void handOver(ByBatchInputs &inputs, const Choices &c)
{
    // Only one of the two groups is filled, and the fields of the other keep whatever the inputs
    // already held.
    if (c.byCaseType()) {
        // The window gets the position counted from 0, not the 1-based code of memberTypeCode. The
        // same holds for MedicType.
        inputs.CaseType = c.typeIndex;
        inputs.isHemo = c.hemo;
        inputs.isVoluntary = c.voluntary;
        inputs.CaseTypeName = c.typeText;
    } else {
        inputs.MedicType = c.typeIndex;
        inputs.TransMemType = memberSubType(c);
    }
    inputs.TransDate = c.transDate;
    inputs.PatientType = patientClass(c);
    inputs.BatchType = generationBatchType(c);
    inputs.DirectFile = c.direct;
    inputs.OutRightDeduction = c.outRight;
    inputs.Refiled = c.refiled ? 1 : 0;
    inputs.TrackingNumber = c.eClaims;
    // ZORB and YUF are left out although generationPbefChoice knows them. Where the test holds the
    // date is already reached, so the value is the chosen option: 1 Yes, 0 No, 2 None or 3 for
    // nothing chosen. Otherwise intPBEF is not touched.
    if ((c.at(site::HOVEK) || c.at(site::KSV)) && onOrAfterPbef(c))
        inputs.intPBEF = generationPbefChoice(c);
}

} // namespace cd::transmittal
