/*
 * Fills the entry form for one claim key. LoadInfo hands the job to the direct filing plan when
 * the column has one; otherwise it sets the picker states and asks the claim record for the key,
 * and the answer leads to showSavedClaim or loadNew. Both paths write into the same EntryForm, and
 * what they don't write keeps its earlier content. Order matters throughout: dates come before the
 * days counted from them, the relationship before the member's boxes, and the charge rows before
 * their total. The hospital's discharge text is read from globals().gDischargeDate, after
 * mdlMembers::GetDischargeDate has been called.
 */
#include "entry/ClaimLoad.h"

#include "common/BillingLookups.h"
#include "common/ClaimLookups.h"
#include "common/ConfinementDates.h"
#include "common/Globals.h"
#include "common/PatientLookups.h"
#include "common/Sites.h"
#include "entry/ClaimCategories.h"
#include "entry/ClaimLoadParts.h"
#include "entry/DirectFiling.h"
#include "entry/DiagnosisData.h"
#include "entry/DoctorSlots.h"
#include "entry/EntryOpening.h"
#include "entry/MemberTab.h"
#include "entry/PackageAndMemberLoaders.h"
#include "platform/components/ClaimRecord.h"
#include "platform/components/DoctorComponent.h"
#include "platform/components/PackageKey.h"
#include "platform/components/PatientComponent.h"
#include "platform/db/Database.h"
#include "platform/fmt/Format.h"

#include <initializer_list>

namespace cd::entry {

namespace {

// Mask for a saved claim's amounts, including those taken from its computation. A new claim's
// amounts use kNewMask, which is one digit place shorter.
const QString kSavedMask = QStringLiteral("#########0.00");
const QString kNewMask = QStringLiteral("########0.00");

// An invalid date-time gives a null QTime, even if it still carries a time part.
QTime timeOf(const QDateTime &value)
{
    return value.isValid() ? value.time() : QTime();
}

// A date-time from its text; nothing for a text that is none.
std::optional<QDateTime> dateFrom(const QString &text)
{
    // Blank text counts as no date and is never handed to readDate, so callers can use an empty
    // optional as "nothing saved".
    if (text.trimmed().isEmpty())
        return std::nullopt;
    return fmt::readDate(text);
}

// The pickers of the claim key's kind: which the clerk may change.
void pickerStates(const QString &siteCode, bool outPatient, EntryForm &f, const EntryRules &rules)
{
    // For a visit only the discharge time depends on the site. These states last for a saved
    // claim; loadNew, once it has found the stay, sets dtpDcrEnabled again and may open the
    // discharge time.
    if (outPatient) {
        f.dtpAdmEnabled = f.dtpDcrEnabled = f.dpAdmTimeEnabled = true;
        f.dpDcrTimeEnabled = rules.visitDischargeTimeSites.contains(siteCode);
        return;
    }
    f.dtpAdmEnabled = false;
    f.dtpDcrEnabled = rules.admissionDischargeSites.contains(siteCode);
    f.dpAdmTimeEnabled = rules.admissionTimeSites.contains(siteCode);
    // A site that may change the discharge date may also change its time; the second list adds
    // sites where the time alone is open.
    f.dpDcrTimeEnabled = f.dtpDcrEnabled || rules.admissionDischargeTimeSites.contains(siteCode);
}

} // namespace

// A code outside the four leaves optRel as it was: with option 2 shown, an unknown code keeps 2. A
// caller that wants no option for such codes has to set -1 first, as showSavedClaim does under
// unknownRelationshipChoosesNone.
void selectRelationship(const QString &code, ClaimFields &c)
{
    if (code.isEmpty())
        c.optRel = 0;
    else if (code == u"S")
        c.optRel = 1;
    else if (code == u"C")
        c.optRel = 2;
    else if (code == u"P")
        c.optRel = 3;
}

void selectCase(const QString &code, ClaimFields &c)
{
    // The position in the list is the option number, so "C" at index 2 sets optCase to 2.
    // Reordering the list would change which option a saved code selects, and the loop's limit
    // must follow its length.
    static const char *const codes[] = {"O", "I", "C", "D"};
    for (int i = 0; i < 4; ++i)
        if (code == QLatin1String(codes[i]))
            c.optCase = i;
}

int savedConditionOption(const QString &code)
{
    // loadNew writes the same option numbers, 0 and 1, directly, so the two places must stay in
    // step.
    return code == u"D" ? 0 : code == u"E" ? 1 : -1;
}

// Both flags come from one test, so exactly one of them is true afterwards; an empty code selects
// male.
void selectSex(const QString &code, ClaimFields &c)
{
    c.optPatFemale = code == u"F";
    c.optPatMale = !c.optPatFemale;
}

namespace {
// A visit's member where the window fills fewer boxes: last name, address
// and employer, not the number, first or middle name or birth date. The
// employer's name and address come with its number, by which a save keeps
// them.
void showVisitMember(const ClaimRecord::MemberObject &m, ClaimFields &c)
{
    // The box numbers are those LoadMemberDetails uses: 0 last name, 1 to 4 address, 7 and 8 first
    // and middle name. Boxes 5 and 6 hold the employer's name and address.
    c.txtMember[0] = m.LastName;
    c.txtMember[1] = m.Street;
    c.txtMember[2] = m.Barangay;
    c.txtMember[3] = m.ZipCode;
    c.txtMember[4] = m.Province;
    c.txtEmplrNumber = m.Employer.EmployerNumber;
    c.txtMember[5] = m.Employer.EmployerName;
    c.txtMember[6] = m.Employer.EmployerAddress;
    // Copied from the boxes, so it must follow their filling; taken earlier it would hold the
    // employer of the member shown before.
    c.employerShown = {c.txtMember[5], c.txtMember[6]};
    // His boxes without his number: the number typed for him is his.
    c.memberShown = memberKey(m.MemberPIN);
}

// The caller passes shown already cut to what the save writes back; it must not exceed the
// record's count. The grid is only ever enlarged here, and rows past shown keep their text.
void showDiagnoses(const LoadContext &x, const ClaimRecord &claim, int shown, EntryForm &f)
{
    const bool details = x.rules.diagnosisDetails;
    Grid &g = f.claim.geDx;
    // Every diagnosis has its row, more than the grid's when the claim has them.
    if (g.rows() <= shown)
        g.setRows(shown + 1);
    // Diagnoses start at row 1, which is why three of them need a grid of four rows.
    for (int i = 1; i <= shown; ++i) {
        const auto &d = claim.Diagnoses.List.Item(i);
        g.setTextMatrix(i, dx::FinalDiagnosis, d.Diagnosis);
        g.setTextMatrix(i, dx::ICDCode, d.ICDCode);
        if (details)
            showDiagnosisDetails(d, i, g);
    }
}

void showSavedCharges(const LoadContext &x, EntryForm &f)
{
    Grid &g = f.claim.geCharges;
    auto &summary = x.claim.Charges.Summary;
    const bool saved = summary.Load(x.idNum);
    // Without its own table, the computation's amounts where the column
    // reads them.
    if (!saved) {
        // A column that shows the saved claim alone leaves the charge rows as they were. The
        // caller still runs sumCharges afterwards, so the total row is worked out either way.
        if (!x.rules.savedClaimAlone)
            showComputedCharges(x.claim.Charges.Amounts, g);
        return;
    }
    showFormCharges(summary, g);
}

// A visit's discharge as the hospital recorded it, date and time; one not
// recorded yet is the visit's admission, so that a claim never starts
// discharged before it was admitted.
void showVisitDischarge(const PatientStay &visit, ClaimFields &c)
{
    // An invalid date-time and the zero date both mean that no discharge is recorded. A visit
    // admitted at 08:30 without one therefore shows the same day and 08:30 as its discharge.
    const bool recorded = visit.DischargeDate.isValid() && visit.DischargeDate.date() != fmt::zeroDate();
    const QDateTime until = recorded ? visit.DischargeDate : visit.AdmissionDate;
    c.dtpDcr = until;
    c.dpDcrTime = timeOf(until);
}

// The discharge a claim keeps itself: the saved date and time, else (the
// no-date, or nothing saved) the admission's date and time shown, which a
// save can store as they are.
void showOwnDischarge(const ClaimRecord &claim, ClaimFields &c, const EntryRules &rules)
{
    const auto discharged = dateFrom(claim.DischargeDate);
    if (!discharged || discharged->date() == rules.noDate) {
        c.dtpDcr = claim.AdmissionDate;
        // Takes the time from the picker and not from the record, so the admission time must be
        // final by now. If showSavedClaim replaced 12:00:00 with the visit's 09:15:00, the
        // discharge shows 09:15:00 too.
        c.dpDcrTime = c.dpAdmTime;
        return;
    }
    c.dtpDcr = *discharged;
    // The time is stored as a text of its own, apart from the date; a text not in this form gives
    // a null time.
    c.dpDcrTime = QTime::fromString(claim.DischargeTime, QStringLiteral("HH:mm:ss"));
}

} // namespace

void showSavedCodesAndMember(ClaimRecord &claim, EntryForm &f, const EntryRules &rules)
{
    ClaimFields &c = f.claim;
    // Member types count from 1 and the list from 0, so type 3 chooses entry 2. A type read as 0
    // chooses the first entry, the same as type 1.
    const int type = static_cast<int>(fmt::leadingNumber(claim.Member.MemberType));
    c.cmbType.choose(type == 0 ? 0 : type - 1);
    selectSex(claim.Sex, c);
    const QString pin = claim.Member.MemberPIN;
    // An empty number skips the lookup. A successful LoadMember fills claim.Member, which
    // showMember reads below, and the result is needed first by relationshipChosen.
    const bool stored = !pin.isEmpty() && claim.Member.LoadMember(pin);
    // The relationship chosen acts on the member's boxes, which the member
    // itself then fills.
    selectRelationship(claim.Relationship, c);
    relationshipChosen(f, rules, stored);
    c.optCondition = savedConditionOption(claim.Condition);
    selectCase(claim.CaseType, c);
    c.optPTBYes = claim.PTB;
    c.optPTBNo = !claim.PTB;
    c.txtPatInfo[7] = claim.Age;

    if (stored) {
        showMember(claim.Member, c);
    } else {
        // A saved number that is not on file is treated like no number: it is not shown, and the
        // member's boxes are emptied with it.
        c.txtMemNumber.clear();
        clearMemberBoxes(f);
    }
}

// Uses the same box numbers as showSavedClaim: 2, 8 and 9 for the names, 3 to 6 for the address.
// Box 7, the age, is left to the caller.
void showStayPatient(const PatientStay &p, ClaimFields &c)
{
    c.txtPatInfo[2] = p.LastName;
    c.txtPatInfo[8] = p.FirstName;
    c.txtPatInfo[9] = p.MiddleName;
    c.txtPatInfo[3] = p.Address.HouseStreet;
    c.txtPatInfo[4] = p.Address.Barangay;
    c.txtPatInfo[5] = p.Address.ZipCode;
    c.txtPatInfo[6] = p.Address.Province;
    selectSex(p.Sex, c);
}

void showCategoryCharges(const ClaimRecord::CategoryCharges &four, Grid &g, const QString &mask)
{
    // Lines are grid rows and entries are grid columns, both shifted by one: cells[2][1], the
    // hospital's X-ray and laboratory amount, goes to row 3, column 2. Column 0 is not touched,
    // since it holds captions such as that of the total row.
    const num::Currency cells[4][3] = {{four.RoomActual, four.RoomHospital, four.RoomPatient},
                                       {four.DrugsActual, four.DrugsHospital, four.DrugsPatient},
                                       {four.XrayLabActual, four.XrayLabHospital, four.XrayLabPatient},
                                       {four.ORFeeActual, four.ORFeeHospital, four.ORFeePatient}};
    for (int col = 1; col <= 3; ++col)
        for (int row = 1; row <= 4; ++row)
            g.setTextMatrix(row, col, fmt::formatAmount(cells[row - 1][col - 1], mask));
}

void showComputedCharges(const ClaimRecord::AmountsObject &amounts, Grid &g)
{
    showCategoryCharges(amounts, g, kSavedMask);
}

void showFormCharges(const ClaimRecord::SummaryObject &summary, Grid &g)
{
    showCategoryCharges(summary, g, kSavedMask);
    // Row 5 comes from the claim form's own table alone; showCategoryCharges stops at row 4, so
    // after showComputedCharges row 5 still holds what it held before.
    const num::Currency outside[3] = {summary.OutsideActual, summary.OutsideHospital, summary.OutsidePatient};
    for (int col = 1; col <= 3; ++col)
        g.setTextMatrix(5, col, fmt::formatAmount(outside[col - 1], kSavedMask));
}

// Has to agree with the choice made in showSavedCharges, or the caller would take one source of
// figures for the other.
bool showsComputedCharges(const LoadContext &x)
{
    return !x.rules.savedClaimAlone && !x.claim.Charges.Summary.Held;
}

// Works on the grid and not on the claim record, so it must run after the last write to the charge
// rows. Both load paths call it even when no amounts were found.
void sumCharges(Grid &g)
{
    for (int col = 1; col <= 3; ++col)
        g.sumColumn(col, 6, col);
}

void showSavedDoctors(const ClaimRecord::DoctorCollection &doctors, DoctorFamily::Kind kind, Grid &g,
                      const EntryRules &rules)
{
    for (int j = 1; j <= doctors.Count(); ++j) {
        const int row = savedDoctorRow(rules, kind, j);
        // Row 0 means the role's slots are used up, and later doctors would get 0 as well. Going
        // on would write into row 0 of the grid.
        if (row == 0)
            break;
        const ClaimRecord::DoctorRow &d = doctors.Item(j);
        g.setTextMatrix(row, doc::Code, d.DoctorCode);
        // An empty code still uses up its slot, so if the second of three doctors has none, the
        // third stays in the role's third row.
        if (d.DoctorCode.isEmpty())
            continue;
        g.setTextMatrix(row, doc::Name, d.DoctorName);
        const std::pair<int, double> fees[] = {
            {doc::Actual, d.ActualPF}, {doc::Medicare, d.MedicarePF}, {doc::Patient, d.PatientPF}};
        // A fee of 0 writes nothing, so the cell is left as it was instead of showing a zero.
        for (const auto &[col, fee] : fees)
            if (fee > 0)
                g.setTextMatrix(row, col, fmt::numberText(fee));
        g.setTextMatrix(row, doc::Services, d.ServicePerformed);
        g.setTextMatrix(row, doc::DatePerformed, performedDateText(d.DatePerformed));
    }
}

// Reads x.claim as LoadClaim left it, so it may only run after a successful load. The sections
// depend on each other: the pickers feed the day count, and the codes decide the state of the
// member's boxes.
void showSavedClaim(const LoadContext &x, EntryForm &f)
{
    const EntryRules &rules = x.rules;
    ClaimRecord &claim = x.claim;
    ClaimFields &c = f.claim;
    // A visit keeps its own dates, and so does every claim the column shows
    // alone; an admission's follow the hospital's record.
    const bool ownDates = isOutPatientKey(x.idNum) || rules.savedClaimAlone;
    c.txtPatInfo[0] = claim.IDNum;
    c.txtPatInfo[1] = claim.HospNum;
    c.dtpAdm = claim.AdmissionDate;
    c.dpAdmTime = timeOf(claim.AdmissionDate);
    // Inside this branch a column that does not show the saved claim alone can only be handling a
    // visit, which is why the tests on savedClaimAlone below guard every lookup in the visit's
    // record.
    if (ownDates) {
        // A visit saved at noon has no time of its own: the visit's.
        if (!rules.savedClaimAlone && c.dpAdmTime.toString(QStringLiteral("HH:mm:ss")) == u"12:00:00")
            c.dpAdmTime = QTime::fromString(mdlMembers::GetAdmissionTime(x.db, x.idNum), QStringLiteral("HH:mm:ss"));
        showOwnDischarge(claim, c, rules);
        // A visit saved discharged before it was admitted, as no visit is,
        // shows the visit's discharge, as a new claim does, so that it can
        // be saved again.
        if (!rules.savedClaimAlone && dischargedBeforeAdmitted(c) && x.patient.clsOutPatient.OpenOutPatient(x.idNum))
            showVisitDischarge(x.patient.clsOutPatient.record(), c);
    } else {
        // The returned text is not used; the call has to come first because savedDischarge is
        // given globals().gDischargeDate just below.
        mdlMembers::GetDischargeDate(x.db, x.idNum);
        const DischargePickers pickers =
            savedDischarge(claim.DischargeDate, claim.AdmissionDate, globals().gDischargeDate,
                           rules.savedDischargeSites.contains(x.siteCode), x.now);
        if (pickers.set) {
            c.dtpDcr = pickers.dtpDcr;
            c.dpDcrTime = pickers.dpDcrTime;
        }
    }

    // A saved day count is used only where the column has patient days, the context allows editing
    // them and the count is above 0. Otherwise the days come from the pickers set above: admitted
    // on the 1st and discharged on the 4th gives 3.
    const int savedDays = rules.patientDays && x.isAllowEditPatientDays ? GetSavedPatientDays(x.db, x.idNum) : 0;
    f.txtDays = QString::number(savedDays > 0 ? savedDays : confinementDays(c.dtpAdm, c.dtpDcr));

    c.txtPatInfo[2] = claim.LastName;
    c.txtPatInfo[8] = claim.FirstName;
    c.txtPatInfo[9] = claim.MiddleName;
    c.txtPatInfo[3] = claim.Street;
    c.txtPatInfo[4] = claim.Barangay;
    c.txtPatInfo[5] = claim.ZipCode;
    c.txtPatInfo[6] = claim.Province;
    // loadNew closes this frame for a visit, so a saved claim loaded into the same form has to
    // open it again. For an admission that follows the hospital's dates it stays as it was.
    if (ownDates)
        f.fraConditionEnabled = true;
    // Must precede showSavedCodesAndMember, because selectRelationship leaves the option alone for
    // an unknown code and the previous claim's choice would remain.
    if (rules.unknownRelationshipChoosesNone)
        c.optRel = -1;
    showSavedCodesAndMember(claim, f, rules);

    c.txtAdmDx = claim.Diagnoses.AdmittingDiagnosis;
    // Only an admission falls back on the hospital's text; a claim with its own dates shows its
    // saved text even when that is blank.
    if (!ownDates && c.txtAdmDx.trimmed().isEmpty())
        c.txtAdmDx = mdlMembers::GetAdmittingDiagnosis(x.db, x.idNum);
    // Every saved diagnosis, more than the grid's rows when the claim has
    // them, since the save stores what the grid shows; where the save
    // writes back fewer rows, those alone.
    const int diagnoses = claim.Diagnoses.List.Count();
    // A limit of 0 or less means no limit. With a limit of 3, a claim with five diagnoses shows
    // the first three; with 0 it shows all five.
    const int shown = rules.transferredDiagnoses > 0 ? std::min(diagnoses, rules.transferredDiagnoses) : diagnoses;
    if (ownDates) {
        if (diagnoses > 0)
            showDiagnoses(x, claim, shown, f);
        else if (!rules.savedClaimAlone)
            GetPatientHistory(x.db, x.idNum, x.siteCode, c.geDx, f.blnICDFromText, rules);
    } else {
        // The history goes into the grid first so that the saved diagnoses, written from row 1 on,
        // win over it. Swapping the two calls would let the history replace them.
        if (x.siteCode == QLatin1String(site::ZUNTA))
            GetPatientHistory(x.db, x.idNum, x.siteCode, c.geDx, f.blnICDFromText, rules);
        showDiagnoses(x, claim, shown, f);
    }

    // Without both the permission and the check box in the column, the earlier value of
    // chkCashMeds stays.
    if (x.isAllowCashMeds && shows(rules, QStringLiteral("chkCashMeds")))
        f.chkCashMeds = mdlMembers::IsCashMeds(x.db, x.idNum);

    showSavedCharges(x, f);
    sumCharges(c.geCharges);

    // The three roles share one grid, each in the rows its own list in the rules gives, so those
    // lists must not overlap.
    showSavedDoctors(claim.Doctors.Physicians, DoctorFamily::Physicians, c.geDoctors, rules);
    showSavedDoctors(claim.Doctors.Surgeons, DoctorFamily::Surgeons, c.geDoctors, rules);
    showSavedDoctors(claim.Doctors.Anesthesiologists, DoctorFamily::Anesthesiologists, c.geDoctors, rules);
    LoadCardiologistInfo(x.db, x.idNum, c.geDoctors, x.doctor, rules);
    // The flag is true for a saved claim; loadNew passes false to the same lookup.
    if (shows(rules, QStringLiteral("txtRVS")))
        GetRVSInfo(x.db, x.idNum, true, f.txtRVS, f.txtIllnessCode);
}

namespace {

// The attending doctor of an admission without computed doctors: code and
// name in the first physician's row, with the whole fee as the patient's.
void showAttendingDoctor(const LoadContext &x, const PatientStay &admission, Grid &g, const EntryRules &rules)
{
    const auto &attending = admission.AttendingDoctor1;
    if (attending.code.isEmpty())
        return;
    // Needs at least one physician row in the rules, since front() on an empty vector is
    // undefined.
    const int row = rules.physicianRows.front();
    g.setTextMatrix(row, doc::Code, attending.code);
    g.setTextMatrix(row, doc::Name, attending.CompleteName);
    // The attending doctor's fee as the first physician's.
    const num::Currency fee = modTemp::GetDoctorPF(x.db, x.idNum.trimmed(), attending.code, QStringLiteral("P"), 1);
    g.setTextMatrix(row, doc::Patient, fmt::formatAmount(fee, kNewMask));
    // Adds up the texts in the cells, so the patient's fee must be written before this. With
    // 1500.00 for the patient and 500.00 under Medicare, the actual fee becomes 2000.00.
    g.setTextMatrix(row, doc::Actual,
                    fmt::formatNumber(fmt::leadingNumber(g.textMatrix(row, doc::Patient)) +
                                          fmt::leadingNumber(g.textMatrix(row, doc::Medicare)),
                                      kNewMask));
    if (x.siteCode != QLatin1String(site::WQT)) {
        g.setTextMatrix(row, doc::Services, QStringLiteral("Daily Visit"));
        return;
    }
    const QString mdy = QStringLiteral("mm/dd/yyyy");
    const bool admitted = admission.DischargeDate.date() == fmt::zeroDate();
    // The zero discharge date means the patient is still admitted, and the period then runs to the
    // present. Otherwise it ends at the discharge text that loadNew's call to GetDischargeDate
    // preceded.
    const QDateTime until = admitted ? x.now : dateFrom(globals().gDischargeDate).value_or(QDateTime());
    g.setTextMatrix(row, doc::Services,
                    fmt::formatDate(admission.AdmissionDate, mdy) + u'-' + fmt::formatDate(until, mdy));
}

// A claim never saved: from the admission or visit.
bool loadNew(const LoadContext &x, bool outPatient, EntryForm &f, const EntryRules &rules)
{
    ClaimFields &c = f.claim;
    // Only the object is chosen here; its record is read after the open below has succeeded. The
    // casts give both branches the common base type that the conditional needs.
    StayObject &opened = outPatient ? static_cast<StayObject &>(x.patient.clsOutPatient)
                                    : static_cast<StayObject &>(x.patient.clsAdmission);
    const bool found = outPatient ? x.patient.clsOutPatient.OpenOutPatient(x.idNum)
                                  : x.patient.clsAdmission.OpenAdmission(x.idNum);
    // False is also the result of a completed new load, so the caller learns only that no saved
    // claim was shown, not whether a stay was found.
    if (!found)
        return false;
    const PatientStay &p = opened.record();
    c.txtPatInfo[0] = p.IDNumber;
    c.txtPatInfo[1] = p.HospitalNumber;

    if (outPatient) {
        c.dtpAdm = p.AdmissionDate;
        c.dpAdmTime = timeOf(p.AdmissionDate);
        showVisitDischarge(p, c);
        f.dtpDcrEnabled = rules.newVisitDischargeEditable;
        if (rules.newVisitDischargeEditable)
            f.dpDcrTimeEnabled = true;
    } else {
        c.dtpAdm = p.AdmissionDate;
        c.dpAdmTime = timeOf(p.AdmissionDate);
        const QString discharged = mdlMembers::GetDischargeDate(x.db, x.idNum);
        // A missing discharge and a text that cannot be read as a date both end up as the present
        // moment.
        const QDateTime until = discharged.isEmpty() ? x.now : dateFrom(discharged).value_or(x.now);
        // The date picker gets midnight and the time goes to its own picker, the same split
        // savedDischarge makes for a patient still admitted.
        c.dtpDcr = QDateTime(until.date(), QTime(0, 0));
        c.dpDcrTime = until.time();
        f.dtpDcrEnabled = false;
        f.txtDays = QString::number(confinementDays(c.dtpAdm, c.dtpDcr));
    }

    showStayPatient(p, c);
    c.optRel = -1;
    if (outPatient) {
        f.fraConditionEnabled = false;
        c.optCondition = 0;
    } else {
        // Option 1 is Expired, as in savedConditionOption. The stay's code "4" chooses it, and any
        // other code chooses Discharged.
        c.optCondition = p.Condition == u"4" ? 1 : 0;
    }
    // Without a computation GetCaseType answers "O" and leaves computedPTB empty, so case option 0
    // is selected and the PTB answer below becomes No.
    QString computedPTB;
    selectCase(GetCaseType(x.db, x.idNum, computedPTB), c);
    // The computation's "N" answers Yes here.
    c.optPTBYes = computedPTB == u"N";
    c.optPTBNo = !c.optPTBYes;
    c.txtPatInfo[7] = p.Age;
    c.cmbType.choose(mdlMembers::GetMemberType(x.db, x.idNum) - 1);

    // The lookup fills the member part of the claim record although no claim was saved; the show
    // functions read it from there. An empty number skips the lookup.
    if (!p.SSSGSIS.isEmpty() && x.claim.Member.LoadMember(p.SSSGSIS)) {
        if (outPatient && !rules.visitMemberAllBoxes)
            showVisitMember(x.claim.Member, c);
        else
            showMember(x.claim.Member, c);
    } else {
        clearMemberBoxes(f);
    }

    c.txtAdmDx = outPatient ? QString() : p.History.AdmittingDiagnosis;
    GetPatientHistory(x.db, x.idNum, x.siteCode, c.geDx, f.blnICDFromText, rules);
    // Runs after GetPatientHistory so that the default replaces whatever the history put in row 1,
    // and after the admitting diagnosis has been set.
    if (rules.hemodialysisDefault && modTemp::HasHemoNum(x.db, x.idNum.trimmed())) {
        c.geDx.setTextMatrix(1, dx::FinalDiagnosis, QStringLiteral("ESRD ON HD"));
        c.geDx.setTextMatrix(1, dx::ICDCode, QStringLiteral("N-18.0"));
        c.txtAdmDx = QStringLiteral("ESRD ON HD");
    }

    // Only rows 1 to 4 are filled from the computation. The total is worked out outside the
    // condition, so row 6 is also set for a stay without one.
    auto &amounts = x.claim.Charges.Amounts;
    if (amounts.Load(x.idNum))
        showCategoryCharges(amounts, c.geCharges, kNewMask);
    sumCharges(c.geCharges);

    // Without a relationship of its own, the one recorded for another stay
    // of the patient.
    if (mdlMembers::LoadRelationship(x.db, x.idNum.trimmed(), p.HospitalNumber)) {
        // Unlike selectRelationship, an unrecognised code ends as 0, Self, because a recorded
        // relationship was found. The member's boxes must already be filled, as relationshipChosen
        // is told whether the number shown is on file.
        const QString code = globals().gRelationship;
        c.optRel = code == u"S" ? 1 : code == u"C" ? 2 : code == u"P" ? 3 : 0;
        relationshipChosen(f, rules, memberOnFile(x.db, c.txtMemNumber));
    }
    GetRVSInfo(x.db, x.idNum, false, f.txtRVS, f.txtIllnessCode);

    if (outPatient) {
        LoadDoctorInfo(x.db, x.idNum, c.geDoctors, x.doctor, rules.visitPlacement, nullptr, rules);
    } else {
        // Taken from the pickers, so both must be set by now. The attending doctor is used only
        // when LoadDoctorInfo returns 0; a visit passes no dates and has no such fallback.
        const Stay dates{c.dtpAdm.date(), c.dtpDcr.date()};
        if (LoadDoctorInfo(x.db, x.idNum, c.geDoctors, x.doctor, rules.admissionPlacement, &dates, rules) == 0)
            showAttendingDoctor(x, p, c.geDoctors, rules);
    }
    return false;
}

} // namespace

void LoadMemberDetails(db::Database &db, EntryForm &f)
{
    const db::Recordset rs = db.call(QStringLiteral("Medicare..Medic_MemberInfo"), {f.claim.txtMemNumber.trimmed()});
    if (rs.isEmpty())
        return;
    ClaimFields &c = f.claim;
    // Pairs each box with its column. Boxes 5 and 6, the employer's name and address, are absent
    // because only the employer's number is read here.
    const std::pair<int, const char *> boxes[] = {{0, "LastName"}, {7, "FirstName"}, {8, "MiddleName"},
                                                  {1, "HouseStreet"}, {2, "Barangay"}, {3, "ZipCode"},
                                                  {4, "Province"}};
    for (const auto &[box, column] : boxes)
        c.txtMember[static_cast<size_t>(box)] = rs.text(QLatin1String(column));
    const QDateTime birth = rs.dateTime(QStringLiteral("BirthDate"));
    f.txtBday = fmt::formatDate(birth, QStringLiteral("mm/dd/yyyy"));
    // An invalid birth date leaves the picker on its earlier date, while the text box is rewritten
    // in either case.
    if (birth.isValid())
        c.dtpBday = birth.date();
    c.txtEmplrNumber = rs.text(QStringLiteral("EmployerNumber"));
    f.optPat = memberSexOption(rs.text(QStringLiteral("MemberSex")));
    // Records whose details the boxes now hold, using the same key function as showVisitMember. An
    // unknown number returns earlier, so the old key stays with the old details.
    c.memberShown = memberKey(c.txtMemNumber);
}

QString chargesTotalCaption(const QString &siteCode, const QString &firstPackageId)
{
    const bool packageSite = siteCode == QLatin1String(site::QUMBA) || siteCode == QLatin1String(site::KSV);
    // Both conditions are needed: at these two sites ID "1" still gives "TOTAL", and at any other
    // site the ID is not looked at.
    if (packageSite && packages::key(firstPackageId) != u"1")
        return QStringLiteral("Benefit Package");
    return QStringLiteral("TOTAL");
}

int savedDoctorRow(const EntryRules &rules, DoctorFamily::Kind kind, int j)
{
    // The record's doctors of a role past its slots stay in the record; the
    // grid shows its slots only, so a later doctor never overwrites one.
    const std::vector<int> &rows = kind == DoctorFamily::Physicians ? rules.physicianRows
                                   : kind == DoctorFamily::Surgeons ? rules.surgeonRows
                                                                    : rules.anesthesiologistRows;
    // With physician rows 1, 2 and 3, doctor 2 gets row 2 and doctor 4 gets 0. The lower bound
    // also turns a j of 0 into 0 instead of an index before the list.
    return j >= 1 && j <= static_cast<int>(rows.size()) ? rows[static_cast<size_t>(j - 1)] : 0;
}

// Counts calendar days: 23:00 on the 1st to 01:00 on the 3rd is 2, and the same day is 0. A
// discharge before the admission gives a negative number, and an invalid date gives 0.
int confinementDays(const QDateTime &admitted, const QDateTime &discharged)
{
    if (!admitted.isValid() || !discharged.isValid())
        return 0;
    return static_cast<int>(admitted.date().daysTo(discharged.date()));
}

// The cases are tried in order. Take an admission on the 5th, a saved date of the 10th and a
// hospital date of the 12th: the result is the 10th where the site keeps its own and the 12th
// elsewhere. Without a hospital date it is the 10th, and without a saved date the 12th.
DischargePickers savedDischarge(const QString &saved, const QDateTime &admitted, const QString &hospitalDischarge,
                                bool keepsSaved, const QDateTime &now)
{
    DischargePickers p;
    auto show = [&p](const QDateTime &value) {
        p.set = true;
        p.dtpDcr = value;
        p.dpDcrTime = value.time();
    };
    const auto savedDate = dateFrom(saved);
    const auto hospitalDate = dateFrom(hospitalDischarge);
    // Compares the texts and not the dates, so the same day written differently goes on to the
    // later cases. Being first, it keeps a matching date even when that lies before the admission.
    if (savedDate && saved == hospitalDischarge) {
        show(*savedDate);
    } else if (!savedDate || *savedDate < admitted) {
        // The saved date stands for none (01/01/1900, or nothing saved).
        if (!hospitalDate) {
            p.set = true;
            p.dtpDcr = QDateTime(now.date(), QTime(0, 0));
            p.dpDcrTime = now.time();
        } else {
            show(*hospitalDate);
        }
    } else if (keepsSaved || !hospitalDate) {
        // A usable saved date stays where the hospital's record has none:
        // the pickers would otherwise keep their default for the next save.
        show(*savedDate);
    } else {
        // Both dates are usable and differ in text, and the site does not keep its own, so the
        // hospital's record wins.
        show(*hospitalDate);
    }
    return p;
}

bool LoadInfo(const LoadContext &x, EntryForm &f)
{
    const EntryRules &rules = x.rules;
    // The direct filing plan leaves before the total's caption and the picker states are set, so
    // neither step below applies to it.
    if (rules.directFilingPlan)
        return LoadDirectFiling(x, f);
    // Uses the first package as the form holds it before this load, since nothing above has
    // touched the packages.
    f.claim.geCharges.setTextMatrix(6, 0, chargesTotalCaption(x.siteCode, f.packages[0].cmbPackageIDText));
    const bool outPatient = isOutPatientKey(x.idNum);
    // Must come before the load, because loadNew overrides some of these states for a claim never
    // saved.
    pickerStates(x.siteCode, outPatient, f, rules);
    // The call both answers whether the claim was saved and fills the record that showSavedClaim
    // reads.
    if (x.claim.LoadClaim(x.idNum)) {
        showSavedClaim(x, f);
        return true;
    }
    return loadNew(x, outPatient, f, rules);
}

} // namespace cd::entry
