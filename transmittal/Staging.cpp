/*
 * Takes a claim from the number a clerk types or picks to its row in
 * Medicare.Medic_DumpTransmittal, and removes it again. checkClaim judges the claim and tells the
 * clerk why it is refused, without writing; stageClaim then gathers the facts, opens the claim's
 * unit, tests again what may have changed, and writes. A RecordMark carries the state seen by the
 * check into the staging, so that a change in between is refused. The facts behind the row also
 * drive the window's type options afterwards.
 */
#include "transmittal/Staging.h"

#include "common/ActivityLog.h"
#include "common/ConfinementDates.h"
#include "common/PatientLookups.h"
#include "common/SaveTurns.h"
#include "common/Sites.h"
#include "platform/components/PackageKey.h"
#include "platform/fmt/Format.h"
#include "platform/prompt/Prompt.h"
#include "transmittal/Generation.h"
#include "transmittal/Lists.h"

#include <QStringList>

namespace cd::transmittal {

namespace {

void inform(const QString &text)
{
    ui::msgBox(text, ui::Buttons::OK | ui::Icon::Information, kMessageTitle);
}

// Accepted keeps its default in a refusal. A reload is passed on only when adding, so callers may
// ask for it without testing the way themselves.
CheckOutcome refused(Way way, bool clearEntry, bool reload)
{
    CheckOutcome out;
    out.clearEntry = clearEntry;
    out.reload = reload && way == Way::Add;
    return out;
}

// KSV records the clerk's PBEF choice with each staged claim from the PBEF
// forms on; without one there is nothing to record.
bool lacksPbefChoice(const Choices &c)
{
    return c.at(site::KSV) && onOrAfterPbef(c) && c.pbef == PbefOption::Nothing;
}

} // namespace

// The mark covers the sending date and both numbers, so a change to any of the three between check
// and staging shows up, whichever kind is being filed.
RecordMark noteStaging(db::Database &db, const QString &idNum)
{
    const QString key = idNum.trimmed();
    RecordMark mark = RecordMark::ofClaim(key);
    mark.note(db, {QStringLiteral("Medicare.tbMedPatient"),
                   {QStringLiteral("TransDate"), QStringLiteral("TransmittalNum"), QStringLiteral("RefiledNum")},
                   QStringLiteral("IDNum = ?"),
                   {key}});
    return mark;
}

// The order of the tests decides which message the clerk sees: already listed, already sent, wrong
// patient kind, not found, wrong group, then no PBEF choice. Each refusal returns at once, so one
// attempt ends with one reason. On acceptance the claim record is left loaded.
CheckOutcome checkClaim(db::Database &db, ClaimRecord &claim, const Choices &c, Way way, const QString &typed,
                        int line, RecordMark *noted)
{
    const QString n = typed.trimmed();
    if (way == Way::Add && typed.isEmpty())
        return {};
    // Before the transmittal is read: what changes after is refused, never missed.
    if (noted)
        *noted = noteStaging(db, n);

    // Lines count from 1; a smaller value means the claim is not on the list.
    if (line >= 1) {
        inform(QStringLiteral("%1 is already in line number %2.").arg(n).arg(line));
        CheckOutcome out = refused(way, true, true);
        out.picked = way == Way::Pick; // the claim is on the list
        return out;
    }

    const QString sent = modTemp::GetTransmittalDate(db, n);
    // Refiled claims pass, since a claim filed again has normally been sent before.
    if (!sent.isEmpty() && !c.refiled) {
        inform(QStringLiteral("Patients already transmitted.! ") + sent);
        if (way == Way::Add && c.at(site::WQT))
            inform(QStringLiteral("Claims Received from PHILHealth.! ") + modTemp::GetPHICReceivedDate(db, n));
        return refused(way, true, false);
    }

    // The form of the typed number decides the patient kind: option 1 accepts only admission
    // numbers and option 2 refuses them. The entry is not cleared, so the clerk can change the
    // option and try again.
    if (c.patientOption == 1 && !isAdmissionNumber(typed)) {
        ui::msgBox(QStringLiteral("You have selected an out-patient!"));
        return refused(way, false, false);
    }
    if (c.patientOption == 2 && isAdmissionNumber(typed)) {
        ui::msgBox(QStringLiteral("You have selected an inpatient!"));
        return refused(way, false, false);
    }

    // Has to come before the group test, which may read the member type from the loaded record.
    if (!claim.LoadClaim(n)) {
        inform(way == Way::Add ? QStringLiteral("Record not found! Please verify if patient's Form 2 is completed.")
                               : QStringLiteral("Record not found!"));
        CheckOutcome out = refused(way, true, true);
        out.picked = way == Way::Pick;
        return out;
    }

    CheckOutcome out;
    bool belongs = false;
    // Here the membership type is not compared at all. The bypass flag, set only when adding,
    // later makes asksForNewBatch ask even if a batch status exists.
    if (c.at(site::ZUNTA) && (c.cancerOption == 0 || c.cancerOption == 2) && c.patientOption == 0) {
        belongs = true;
        out.zuntaBypass = way == Way::Add;
    } else if (c.at(site::ZORB) && way == Way::Pick) {
        // The claim is staged when the for-transmittal window closes, without
        // a line on the list meanwhile.
        out.accepted = true;
        // Returns ahead of the group and PBEF tests, and leaves showOnGrid unset.
        out.picked = true;
        return out;
    } else if (c.byCaseType()) {
        belongs = isInCaseTypeGroup(db, memberTypeCode(c), typed);
    } else {
        // "ALL" opens the group only for typed claims; a picked one must still match the member
        // type of the choices.
        belongs = (way == Way::Add && c.typeText.trimmed() == QLatin1String("ALL")) ||
                  claim.Member.MemberType.trimmed() == memberTypeCode(c);
    }
    if (!belongs) {
        inform(kNotInGroup);
        return refused(way, true, true);
    }
    if (lacksPbefChoice(c)) {
        inform(kNoPbefChoice);
        return refused(way, false, false);
    }
    out.accepted = true;
    out.picked = way == Way::Pick;
    out.showOnGrid = way == Way::Pick;
    return out;
}

// An empty list never asks. With rows, it asks when no batch status is set or when checkClaim
// reported the ZUNTA bypass.
bool asksForNewBatch(const QString &batchStatus, bool listHasRows, bool zuntaBypass)
{
    return listHasRows && (zuntaBypass || batchStatus.isEmpty());
}

ClaimFacts claimFacts(db::Database &db, const Choices &c, const QString &idNum)
{
    // The PBEF state is read into the facts at these two sites only, but stagingRow stores it just
    // for HOVEK; the case-type list reads it from the claim header for both.
    const bool withPbef = onOrAfterPbef(c) && (c.at(site::HOVEK) || c.at(site::YUF));
    // The left joins keep a claim that has no package or case type. It then reads as package '1',
    // which stands for none, and case type '0', which typeOptionAfterStaging does not act on.
    const db::Recordset rs = db.query(
        QStringLiteral("SELECT COALESCE(A.TrackingNumber, '') AS TrackingNumber, COALESCE(A.MemberType, '1') AS MemberType, "
                       "COALESCE(B.PackageID, '1') AS PackageID, COALESCE(C.CaseType, '0') AS CaseType, "
                       "COALESCE(A.isPBEF, '0') AS isPBEF FROM Medicare.tbMedPatient A "
                       "LEFT JOIN Medicare.tbMedActual B ON A.IDNum = B.IDNum "
                       "LEFT JOIN ") +
            packages::packageNamedBy(QStringLiteral("C"), QStringLiteral("B.PackageID")) +
            QStringLiteral(" WHERE A.IDNum = ?"),
        {idNum.trimmed()});
    ClaimFacts f;
    // Without a header row, found keeps its default and the caller receives default facts.
    if (rs.isEmpty())
        return f;
    f.found = true;
    // Staged, and told a package or none, as every reader reads the ID.
    f.packageId = packages::key(rs.text(QStringLiteral("PackageID")));
    f.trackingNumber = rs.text(QStringLiteral("TrackingNumber"));
    f.caseType = rs.text(QStringLiteral("CaseType"));
    f.memberType5 = rs.text(QStringLiteral("MemberType")).trimmed() == QLatin1String("5");
    if (withPbef)
        f.pbef = rs.text(QStringLiteral("isPBEF")).trimmed().toInt();
    return f;
}

// Builds the row without touching the database. Names and values are pushed in pairs, which
// writeStagingRow relies on to match columns to placeholders. Columns left out for a site are ones
// its staging query must not filter on.
StagingRow stagingRow(const Choices &c, const QString &idNum, const QString &patientName, const QString &memberName,
                      const ClaimFacts &facts, bool hasHemoNumber, const QString &employeeCode)
{
    StagingRow row;
    auto add = [&row](const char *column, const QVariant &value) {
        row.columns.push_back(QString::fromLatin1(column));
        row.values.push_back(value);
    };
    add("idnum", idNum);
    add("patientname", patientName);
    // The letter lists the staged rows with their member: the name is kept here.
    add("membername", memberName);
    add("packageid", facts.packageId);
    add("trackingnumber", facts.trackingNumber);
    add("isrefiled", c.refiled ? QStringLiteral("1") : QStringLiteral("0"));
    add("membertype", memberTypeCode(c));
    if (c.at(site::ZORB)) {
        add("ishemo", hasHemoNumber ? 1 : 0);
        add("MemberType5", facts.memberType5 ? 1 : 0);
        return row;
    }
    add("casetype", facts.caseType);
    add("dateadded", c.transDate);
    add("userid", employeeCode);
    if (!onOrAfterPbef(c))
        return row;
    // KSV stores the clerk's choice, while HOVEK stores the state of the claim itself.
    if (c.at(site::KSV))
        add("isPBEF", QString::number(listPbefChoice(c)));
    else if (c.at(site::HOVEK))
        add("isPBEF", QString::number(facts.pbef));
    return row;
}

// The column names become part of the SQL text, so they must come from code such as stagingRow,
// never from input; the values are bound. A row that conflicts with an existing one is skipped
// without an error and leaves zero rows affected, which is how false comes to mean already staged.
bool writeStagingRow(db::Database &db, const StagingRow &row)
{
    QStringList marks;
    for (size_t i = 0; i < row.values.size(); ++i)
        marks << QStringLiteral("?");
    QStringList columns;
    for (const QString &column : row.columns)
        columns << column;
    return db.execute(QStringLiteral("INSERT INTO Medicare.Medic_DumpTransmittal (%1) VALUES (%2) ON CONFLICT DO NOTHING")
                          .arg(columns.join(QStringLiteral(", ")), marks.join(QStringLiteral(", "))),
                      row.values) > 0;
}

// Facts and row are prepared before the unit opens, which keeps the claim's turn short. Inside it
// the insert, the clearing of the old number and the log entry are committed together or not at
// all. Unless the result is set to Staged or AlreadyAdded, the claim was refused and the clerk has
// been told why.
Staged stageClaim(db::Database &db, ClaimRecord &claim, const Choices &c, const QString &idNum,
                  const QString &employeeCode, const RecordMark *checked)
{
    Staged out;
    const QString key = idNum.trimmed();
    claim.LoadClaim(key);
    const QString patient = claim.PatientName();
    if (lacksPbefChoice(c)) {
        inform(kNoPbefChoice);
        return out;
    }
    out.facts = claimFacts(db, c, key);
    const StagingRow row =
        stagingRow(c, idNum, patient, claim.Member.MemberName(), out.facts,
                   c.at(site::ZORB) && modTemp::HasHemoNum(db, key), employeeCode);

    // Without a mark from checkClaim one is taken here, before the unit opens, so that a change
    // made while waiting for the claim's turn is still noticed.
    const RecordMark measured = checked && !checked->isEmpty() ? *checked : noteStaging(db, key);

    ClaimUnit staging(db, key);
    // The check of a sent claim and the clearing of its number are one: a
    // claim transmitted since it was checked keeps its number.
    if (!c.refiled) {
        const QString sent = modTemp::GetTransmittalDate(db, key);
        if (!sent.isEmpty()) {
            // Rolled back before the message, so the claim is not held while the dialog waits for
            // the clerk.
            staging.rollback();
            inform(QStringLiteral("Patients already transmitted.! ") + sent);
            return out;
        }
    }
    try {
        // Must run before the claim's number is cleared below: that update changes a column the
        // mark covers.
        measured.ensureUnchanged(db);
    } catch (const RecordChanged &) {
        throw RecordChanged(QStringLiteral("The transmittal of claim %1 was changed at another workstation after the "
                                           "claim was checked; it was not added. Add it again to check it as it is "
                                           "now.")
                                .arg(key));
    }
    const bool written = writeStagingRow(db, row);
    if (!written) {
        staging.rollback();
        inform(kAlreadyAdded);
        out.result = StageResult::AlreadyAdded;
        return out;
    }
    // A number the claim still carries from an earlier transmittal is stale.
    db.execute(QStringLiteral("UPDATE Medicare.tbMedPatient SET %1 = NULL WHERE IDNum = ? AND %1 IS NOT NULL")
                   .arg(numberColumn(c.refiled)),
               {key});
    // Logged inside the unit, so a staging that fails leaves no entry.
    modTemp::InsertLogs(db, employeeCode, QStringLiteral("Adm#: %1 - Added for Transmittal Report").arg(idNum), key);
    staging.commit();
    out.result = StageResult::Staged;
    return out;
}

// Fields of the result that are not set here tell the window to leave that option alone. Case type
// '1' selects option 0 and '2' option 1; other types select nothing.
TypeOption typeOptionAfterStaging(db::Database &db, const Choices &c, const QString &idNum, const ClaimFacts &facts,
                                  const QDate &acrDate)
{
    TypeOption t;
    // The Medical and Procedural lists show their case type alone.
    const QString type = facts.caseType.trimmed();
    if (c.caseTypeOption != 3 && (type == u"1" || type == u"2"))
        t.caseType = type == u"1" ? 0 : 1;
    const auto admitted = fmt::readDate(mdlMembers::GetAdmissionDate(db, idNum.trimmed()).trimmed());
    // The day of acrDate itself counts as after: with 01/01/2024, an admission on that day leaves
    // the rate options alone, while one on 12/31/2023 sets them by package. A missing or
    // unreadable date also sets them.
    if (!(admitted && acrDate.isValid() && admitted->date() >= acrDate)) {
        t.caseRate = !packages::none(facts.packageId);
        t.transType = t.caseRate ? 2 : 1;
    }
    return t;
}

double ClaimAmount(ClaimRecord &claim)
{
    auto &s = claim.Charges.Summary;
    // The summary belongs to the claim record and may hold amounts from an earlier load, so a
    // failed load empties it.
    if (!s.Load(claim.IDNum))
        s.reset();
    double total = 0;
    // Each amount is rounded to cents before adding, so the total agrees with the amounts as
    // printed: 10.004 and 20.004 give 30.00, not 30.01.
    for (const num::Currency &amount : {s.RoomHospital, s.DrugsHospital, s.XrayLabHospital, s.ORFeeHospital})
        total += fmt::readNumber(fmt::formatNumber(amount.toDouble(), QStringLiteral("#########0.00"))).value_or(0.0);
    return total;
}

PickedLine pickedLine(ClaimRecord &claim, const QString &siteCode)
{
    PickedLine line{claim.IDNum, claim.PatientName(), {}, {}, {}};
    // Other sites get the number and patient name only, which also spares them loading the
    // charges.
    if (siteCode != QLatin1String(site::WEXO))
        return line;
    line.memberName = claim.Member.LastName + QStringLiteral(", ") + claim.Member.FirstName + u' ' + claim.Member.MiddleName;
    const auto discharged = fmt::readDate(claim.DischargeDate);
    // A claim without a readable discharge date keeps an open end, as in "03/05/2024 - ".
    line.confinement = claim.AdmissionDate.date().toString(QStringLiteral("MM/dd/yyyy")) + QStringLiteral(" - ") +
                       (discharged ? discharged->date().toString(QStringLiteral("MM/dd/yyyy")) : QString());
    line.claims = fmt::numberText(ClaimAmount(claim));
    return line;
}

// Everything runs in the claim's unit: the removal is measured first, then the number compared,
// and only then are rows deleted. Without shownNumber the comparison is skipped.
void deleteStaged(db::Database &db, const QString &idNum, bool refiled, const QString &employeeCode,
                  const std::optional<QString> &shownNumber)
{
    const int flag = refiled ? 1 : 0;
    ClaimUnit removal(db, idNum);
    measureRemoval(db, idNum, refiled, true);
    // Thrown before either procedure runs, so a claim renumbered since the list was shown keeps
    // its row and its logs.
    if (shownNumber && !carriesShownNumber(db, idNum, refiled, *shownNumber))
        throw RecordChanged(QStringLiteral("The transmittal of claim %1 was changed at another workstation after the "
                                           "list showed it; it was not deleted. Reload the list (click its option "
                                           "again) to see it as it is now.")
                                .arg(idNum.trimmed()));
    // Both procedures get the same refiled flag, so the row and its log entries are removed for
    // the same kind of filing, and the single commit below covers both.
    db.call(QStringLiteral("Medicare..Medic_DeleteTransmittal"), {idNum.trimmed(), flag});
    db.call(QStringLiteral("Medicare..Medic_DeleteTransmittalLogs"), {idNum.trimmed(), employeeCode.trimmed(), flag});
    removal.commit();
}

} // namespace cd::transmittal
