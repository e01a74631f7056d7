/*
 * Loads, saves and prepares for printing a claim filed directly, which may start without a key.
 * LoadDirectFiling takes the first source that has the claim: the saved claim, the admission, the
 * visit, or else a blank marked as new. SaveDirectFiling draws a key where one is needed, and the
 * later writes of the same save use it. The waiver functions go from the chosen option to its
 * stored data and then to the viewer's inputs. The form is the shared state: the save changes it
 * too, so the drawn key and computed days show up in it.
 */
#include "entry/DirectFiling.h"

#include "common/ClaimLookups.h"
#include "common/ConfinementDates.h"
#include "common/PatientLookups.h"
#include "entry/ClaimLoadParts.h"
#include "entry/DirectFilingKey.h"
#include "entry/EntryError.h"
#include "entry/MemberTab.h"
#include "entry/PackageAndMemberLoaders.h"
#include "platform/components/ClaimRecord.h"
#include "platform/components/PatientComponent.h"
#include "platform/db/Database.h"
#include "platform/fmt/Format.h"
#include "platform/num/Centavos.h"

namespace cd::entry {

namespace {

const QString kMdy = QStringLiteral("mm/dd/yyyy");
const QString kNew = QStringLiteral(" NEW");

std::optional<QDateTime> dateFrom(const QString &text)
{
    if (text.trimmed().isEmpty())
        return std::nullopt;
    return fmt::readDate(text);
}

// A claim not saved yet, from the admission or visit: its discharge (now
// while the patient is admitted) is not the clerk's to change.
void loadStay(const LoadContext &x, const PatientStay &p, bool admission, EntryForm &f)
{
    ClaimFields &c = f.claim;
    c.txtPatInfo[0] = p.IDNumber;
    c.txtPatInfo[1] = p.HospitalNumber;
    c.dtpAdm = p.AdmissionDate;
    c.dpAdmTime = p.AdmissionDate.time();
    // A blank discharge date gives no value, and the current time takes its place. The date is
    // then stored at midnight and the time of day separately.
    const QDateTime until = dateFrom(mdlMembers::GetDischargeDate(x.db, x.idNum)).value_or(x.now);
    c.dtpDcr = QDateTime(until.date(), QTime(0, 0));
    c.dpDcrTime = until.time();
    f.dtpDcrEnabled = false;
    showStayPatient(p, c);
    c.optRel = -1;
    // A stay the hospital marked discharged ("1") is so; any other is the
    // clerk's to choose.
    c.optCondition = p.Condition == u"1" ? 0 : -1;
    c.optCase = 0;
    c.optPTBYes = c.optPTBNo = false;
    c.txtPatInfo[7] = p.Age;
    // The member type goes in less one: type 1 is passed as 0.
    c.cmbType.choose(mdlMembers::GetMemberType(x.db, x.idNum) - 1);
    // The boxes are cleared when there is no number or no such member, so that they do not go on
    // showing another claim's member.
    if (!p.SSSGSIS.isEmpty() && x.claim.Member.LoadMember(p.SSSGSIS)) {
        showMember(x.claim.Member, c);
    } else {
        clearMemberBoxes(f);
    }
    if (admission)
        c.txtAdmDx = p.History.AdmittingDiagnosis;
}

void markNew(const QDateTime &now, EntryForm &f)
{
    ClaimFields &c = f.claim;
    c.txtPatInfo[0] = kNew;
    c.txtPatInfo[1] = kNew;
    c.dtpAdm = c.dtpDcr = QDateTime(now.date(), QTime(0, 0));
    c.dpAdmTime = c.dpDcrTime = now.time();
}

void writeDays(const SaveContext &x, const QString &key, EntryForm &f)
{
    if (!x.IsAllowEditPatientDays)
        return;
    // A box left empty takes the days of the stay as this save stored its
    // dates, and shows them: the claim never goes without its days until a
    // later save, whichever way the dates were typed.
    if (f.txtDays.trimmed().isEmpty())
        f.txtDays = QString::number(confinementDays(f.claim.dtpAdm, f.claim.dtpDcr));
    // x may still hold the key from before the save, so the days are written through a copy that
    // carries the key actually used.
    SaveContext keyed = x;
    keyed.idNum = key;
    writePatientDays(keyed, f);
}

} // namespace

bool LoadDirectFiling(const LoadContext &x, EntryForm &f)
{
    // The saved claim is tried first, so what was saved wins over the admission or visit. Only
    // this case returns true.
    if (x.claim.LoadClaim(x.idNum)) {
        showSavedClaim(x, f);
        return true;
    }
    if (x.patient.clsAdmission.OpenAdmission(x.idNum))
        loadStay(x, x.patient.clsAdmission.record(), true, f);
    else if (x.patient.clsOutPatient.OpenOutPatient(x.idNum))
        loadStay(x, x.patient.clsOutPatient.record(), false, f);
    else
        markNew(x.now, f);
    return false;
}

void blankDirectFiling(ClaimRecord &claim, const QDateTime &now, EntryForm &f)
{
    claim.LoadClaim(QString());
    // Only the two numbers, the dates and the times are set here; the form's other fields are not
    // touched.
    markNew(now, f);
}

bool loadTBDotsFlag(db::Database &db, const QString &idNum, DirectFilingFields &d)
{
    const db::Recordset rs = db.query(
        QStringLiteral("SELECT COALESCE(isTBDotsPatient, 0) AS isTBDotsPatient FROM Medicare.tbMedPatient WHERE IDNum = ?"),
        {idNum.trimmed()});
    // Without a saved row the options and the tab stay as they are. A row whose flag is null reads
    // as 0 and so selects No.
    if (rs.isEmpty())
        return false;
    d.optTBDotsYes = rs.flag(QStringLiteral("isTBDotsPatient"));
    d.optTBDotsNo = !d.optTBDotsYes;
    d.tbDotsTabEnabled = false;
    return true;
}

void storeTBDotsFlag(db::Database &db, const QString &idNum, const DirectFilingFields &d)
{
    // An UPDATE adds no row, so the claim must be saved before this runs. With neither option
    // chosen, 0 is stored.
    db.execute(QStringLiteral("UPDATE Medicare.tbMedPatient SET isTBDotsPatient = ? WHERE IDNum = ?"),
               {d.optTBDotsYes ? 1 : 0, idNum.trimmed()});
}

void tbDotsChosen(DirectFilingFields &d, bool yes)
{
    d.optTBDotsYes = yes;
    d.optTBDotsNo = !yes;
    d.tbDotsTabEnabled = false;
}

QString SaveDirectFiling(const SaveContext &x, EntryForm &f, DirectSave what)
{
    ClaimFields &c = f.claim;
    // A filing is listed and found by its patient's name.
    if (c.txtPatInfo[2].trimmed().isEmpty())
        throw EntryError(QStringLiteral("The patient's Last Name is required; nothing was saved."));
    QString key = c.txtPatInfo[0].trimmed();
    SaveContext measured = x;
    // Declared outside the block because measured.mark points into it and saveClaimRecord reads
    // the context after the block has ended.
    std::optional<RecordMark> drawnMark;
    if (needsDirectFilingKey(key)) {
        key = drawDirectFilingKey(x.db);
        // The key goes into the form before anything is written, so a later save of the same form
        // finds it there.
        c.txtPatInfo[0] = key;
        if (needsDirectFilingKey(c.txtPatInfo[1]))
            c.txtPatInfo[1].clear();
        // The rows of a key just drawn, none yet: the save measures that
        // nothing is there before it writes them.
        drawnMark = openingMark(x, key);
        measured.mark = &*drawnMark;
    }
    saveClaimRecord(measured, f, key);
    // Every choice but a plain Save also records the employee on the claim. Printing a waiver then
    // returns early, leaving the days and the transmittal category unwritten.
    if (what != DirectSave::Save)
        x.claim.UpdateClaimUser(key, x.employeeCode);
    storeTBDotsFlag(x.db, key, f.direct);
    if (what == DirectSave::PrintWaiver)
        return key;
    writeDays(x, key, f);
    writeTransmittalCategory(x, key, f);
    return key;
}

QString transactionDatesText(const std::vector<WaiverTab::TransDate> &dates)
{
    const size_t n = dates.size();
    if (n == 0)
        return {};
    if (n == 1)
        return fmt::formatDate(dates[0].date, kMdy);
    // Only the last date carries its year: three dates read "mm/dd, mm/dd & mm/dd/yyyy". They keep
    // the list's order and are not sorted.
    QStringList first;
    for (size_t i = 0; i + 1 < n; ++i)
        first << fmt::formatDate(dates[i].date, QStringLiteral("mm/dd"));
    return first.join(QStringLiteral(", ")) + QStringLiteral(" & ") + fmt::formatDate(dates[n - 1].date, kMdy);
}

void deleteTickedDates(WaiverTab &w)
{
    std::erase_if(w.lstTransDates, [](const WaiverTab::TransDate &d) { return d.ticked; });
}

DirectForm2 directForm2(const EntryForm &f)
{
    DirectForm2 p;
    const bool prePrinted = f.print.OptPrint == 0;
    const bool tbDots = f.direct.optTBDotsYes;
    // The base type is 3; pre-printed paper adds 1 and TB-Dots adds 4, so both together give 8.
    p.formType = prePrinted ? (tbDots ? 8 : 4) : (tbDots ? 7 : 3);
    p.values.prePrinted = prePrinted;
    p.values.payTo = f.print.optDC == 0 ? QStringLiteral("Pay to the Doctor") : QStringLiteral("Pay to the Chief");
    p.values.payService = f.print.optPS == 0 ? QStringLiteral("Pay") : QStringLiteral("Service");
    p.values.transDates = transactionDatesText(f.direct.waiver.lstTransDates);
    return p;
}

QString waiverKind(int optWaiver)
{
    switch (optWaiver) {
    case 0:
        return QStringLiteral("CO");
    case 1:
        return QStringLiteral("CH");
    case 2:
        return QStringLiteral("CA");
    // Any other number ends here, including -1 for no choice.
    default:
        return QStringLiteral("OPD");
    }
}

void waiverChosen(db::Database &db, const QString &idNum, WaiverTab &w)
{
    // The parts shown build up: choice 2 shows the transaction but not the examinations, and
    // choice 3 shows both.
    w.transactionShown = w.optWaiver >= 1;
    w.examinationsShown = w.optWaiver >= 3;
    LoadWaiverData(db, idNum, w);
}

void LoadWaiverData(db::Database &db, const QString &idNum, WaiverTab &w)
{
    const QString kind = waiverKind(w.optWaiver);
    const db::Recordset rs = db.call(QStringLiteral("Medicare..MedicRep_Waiver"), {idNum.trimmed(), kind});
    // With no row the fields keep the texts of the previous choice.
    if (rs.isEmpty())
        return;
    // A column without a value leaves its field empty.
    w.txtAmount = rs.isNull(QStringLiteral("Amount")) ? QString() : fmt::numberText(rs.number(QStringLiteral("Amount")));
    w.txtExaminations = rs.text(QStringLiteral("ExamName"));
    w.txtORNumber = rs.text(QStringLiteral("RefNum"));
    // A "CO" waiver prints the claim's own stay in waiverInputs, so its transaction date is not
    // taken from the row.
    if (kind != u"CO") {
        const QDateTime confinement = rs.dateTime(QStringLiteral("Confinement"));
        if (confinement.isValid())
            w.dtTransaction = confinement.date();
    }
}

nav::ViewerInputs waiverInputs(const EntryForm &f, const QString &idNum)
{
    const WaiverTab &w = f.direct.waiver;
    // Both amount checks come before any input is set, so a refused amount yields no inputs at
    // all. A null amount loaded by LoadWaiverData arrives here as an empty box and is refused.
    if (w.txtAmount.trimmed().isEmpty())
        throw EntryError(kWaiverAmountEmpty);
    const num::TypedAmount typed = num::readTypedAmount(w.txtAmount, {QStringLiteral("The waiver's Amount")});
    if (!typed)
        throw EntryError(num::nothingSaved(typed.refusal));
    const double amount = typed.amount->toDouble();
    // The clamp keeps ReportType within 1 to 4: no choice (-1) becomes 0 and prints as report 1,
    // "CO".
    const int kind = std::clamp(w.optWaiver, 0, 3);
    nav::ViewerInputs in;
    in.set(QStringLiteral("WhatReport"), 14);
    in.set(QStringLiteral("ReportType"), kind + 1);
    in.set(QStringLiteral("WaiverType"), waiverKind(kind));
    if (kind == 3)
        in.set(QStringLiteral("ExamNameVarious"), w.txtExaminations);
    in.set(QStringLiteral("Session"), QString::number(w.lstTransDates.size()));
    in.set(QStringLiteral("IdNum"), idNum.trimmed());
    in.set(QStringLiteral("isSingleOR"), w.optSingle == 0);
    in.set(QStringLiteral("AmountVariousOR"), amount);
    in.set(QStringLiteral("RefNum"), w.txtORNumber.trimmed());
    const QString confinement = fmt::formatDate(f.claim.dtpAdm, kMdy) + QStringLiteral(" - ") +
                                fmt::formatDate(f.claim.dtpDcr, kMdy);
    // Kind 0 covers the whole stay, so it prints admission and discharge; the others print the
    // listed dates.
    in.set(QStringLiteral("TransDate"), kind == 0 ? confinement : transactionDatesText(w.lstTransDates));
    return in;
}

} // namespace cd::entry
