/*
 * Writes one loaded claim into numbered positions of the open template and leaves in the print
 * state what later steps read. FillForm2 builds a Fill for one call; run() settles the claim's key
 * and admission period before the steps for days, charges and diagnoses, because those look up by
 * the key or branch on the period. Charges and diagnoses go to both form and state, and the layout
 * steps at the end read the diagnoses back from the state. Position 97 is set twice on
 * New-schedule forms, so step order matters. FillDiagnosisPage works apart from Fill and rewrites
 * the first four slots for late pages.
 */
#include "printing/Form2Fill.h"

#include "common/AmountLookups.h"
#include "common/BillingLookups.h"
#include "common/ClaimLookups.h"
#include "common/ConfinementDates.h"
#include "common/Globals.h"
#include "common/HospitalSettings.h"
#include "common/Lookup.h"
#include "common/PatientLookups.h"
#include "common/Sites.h"
#include "platform/components/ClaimRecord.h"
#include "platform/fmt/Format.h"
#include "printing/Form2Fields.h"
#include "printing/Form2Lookups.h"

#include <stdexcept>

namespace cd::printing {

using num::Currency;

namespace {

constexpr int kCut = 255;
const QString kAmountMask = QStringLiteral("##,###,##0.00");
const QString kDay = QStringLiteral("mm/dd/yyyy");
const QString kTime = QStringLiteral("hh:mm AMPM");

// The cells a to e of one column of the charges table.
struct Column {
    // Cell i lands on the i-th position of a block on the form, so the three builders below must
    // list the charges in the same order.
    std::array<Currency, 5> cell;
    // Adds the first `cells` cells, at most 5. With 1000, 200, 300, 400 and 500, sum() gives 2400
    // and sum(4) gives 1900, leaving out cell e.
    Currency sum(int cells = 5) const
    {
        Currency s;
        for (int i = 0; i < cells; ++i)
            s += cell[static_cast<size_t>(i)];
        return s;
    }
};

Column actualOf(const ClaimRecord::SummaryObject &s)
{
    return {{s.RoomActual, s.DrugsActual, s.XrayLabActual, s.ORFeeActual, s.OutsideActual}};
}
Column hospitalOf(const ClaimRecord::SummaryObject &s)
{
    return {{s.RoomHospital, s.DrugsHospital, s.XrayLabHospital, s.ORFeeHospital, s.OutsideHospital}};
}
Column patientOf(const ClaimRecord::SummaryObject &s)
{
    return {{s.RoomPatient, s.DrugsPatient, s.XrayLabPatient, s.ORFeePatient, s.OutsidePatient}};
}

QString amount(Currency value) { return fmt::formatAmount(value, kAmountMask); }

// The discharge as the record holds it: an admission's text carries its
// time, a visit's time is kept beside its day.
QDateTime dischargeOf(const ClaimRecord &claim)
{
    const auto read = fmt::readDate(claim.DischargeDate);
    if (!read)
        return {};
    QDateTime at = *read;
    // A time found in the date's own text wins. A date read as midnight with DischargeTime
    // "14:30:00" becomes 14:30, while one read as 09:15 stays 09:15.
    if (!claim.DischargeTime.isEmpty() && at.time() == QTime(0, 0)) {
        const QTime time = QTime::fromString(claim.DischargeTime, QStringLiteral("HH:mm:ss"));
        // A time text in another pattern is ignored and the discharge stays at midnight.
        if (time.isValid())
            at.setTime(time);
    }
    return at;
}

// Holds references to the caller's context, form, state and claim, so it must not outlive them.
class Fill {
public:
    Fill(const FillContext &c, FormFields &f, Form2State &s, const ClaimRecord &claim)
        : c_(c), f_(f), s_(s), claim_(claim), db_(c.db)
    {
    }

    void run(bool fillDetails, bool hideDoctor);

private:
    bool site(const char *code) const { return c_.siteCode == QLatin1String(code); }
    void set(int position, const QVariant &value) { f_.set(position, value); }

    void age();
    void confinementDays();
    void charges();
    void diagnoses();
    void diagnosisDetails();
    void newScheduleTags(bool hideDoctor);
    void olderLayout();

    const FillContext &c_;
    FormFields &f_;
    Form2State &s_;
    const ClaimRecord &claim_;
    db::Database &db_;

    // Empty until step 4 of run(). The steps after it look up by this key and cannot move ahead of
    // it.
    QString key_;
    Period period_ = Period::Old;
    // Stays false while isAllowCashMeds is off, which also switches off WQT's rule in charges().
    bool cashMeds_ = false;
    // Read in age() and printed only at the end, at position 98.
    QString birthDate_;
    // Texts of all the claim's rows, blank ones included; diagnosisLine drops the blanks.
    QStringList descriptions_;
};

void Fill::run(bool fillDetails, bool hideDoctor)
{
    // 1. The membership type's name.
    const QString type = claim_.Member.MemberType.trimmed();
    // An empty type skips the parse and counts as 1. toShort clears this flag for text that is no
    // whole number and for one too large for a short, such as "40000".
    bool whole = true;
    const int code = type.isEmpty() ? 1 : type.toShort(&whole);
    if (!whole)
        throw std::runtime_error(QStringLiteral("The membership type \"%1\" of claim %2 is not a whole number.")
                                     .arg(type, claim_.IDNum)
                                     .toStdString());
    const QString membershipName = modTemp::GetMembershipName(db_, code);

    // 2, 3. The hospital, the patient.
    const auto &h = claim_.Hospital;
    const QString hospital[] = {h.AccreditationNo, h.Category, h.HospitalName, h.Street,
                                h.AddressLine2,    h.Municipality, h.Province, h.ZipCode};
    for (int i = 0; i < 8; ++i)
        set(i + 1, hospital[i]);
    set(18, claim_.LastName.trimmed());
    set(19, claim_.FirstName);
    set(20, claim_.MiddleName);
    set(22, claim_.Sex);

    // 4. The claim, and its admission as the admissions keep it.
    key_ = claim_.IDNum;
    s_.idNum = key_;
    globals().gIDNum = key_;
    // The period rests on the admission date looked up in the database, not on
    // claim_.AdmissionDate. A date that cannot be read throws here, with the hospital's and
    // patient's positions already set.
    period_ = periodOf(admissionDateOf(db_, key_), c_.settings);

    // 5. TXAV marks HMO accounts while the older forms are in use.
    if (site(site::TXAV) && (c_.serverDate < c_.settings.FormsImplementationDate ||
                             c_.serverDate < c_.settings.ACRFormsImplementationDate))
        s_.isHMOAccount = modTemp::IsHMOAccount(db_, key_);

    // 6, 7. Age; the member.
    age();
    const auto &m = claim_.Member;
    const QString member[] = {m.LastName, m.FirstName, m.MiddleName, m.MemberPIN, m.Street,
                              m.Barangay, m.Province,  m.AddressText(), m.ZipCode};
    // Fills positions 9 to 17, between the hospital's 1 to 8 and the patient's from 18 on; the
    // array's order is the order of the positions.
    for (int i = 0; i < 9; ++i)
        set(i + 9, member[i]);

    // 8, 9. Admitting diagnosis; admission and discharge.
    set(23, cut(claim_.Diagnoses.AdmittingDiagnosis));
    const QDateTime discharged = dischargeOf(claim_);
    set(24, fmt::formatDate(claim_.AdmissionDate, kDay));
    set(25, fmt::formatDate(discharged, kDay));
    set(26, fmt::formatDate(claim_.AdmissionDate, kTime));
    set(27, fmt::formatDate(discharged, kTime));

    // 10, 11. Cash medicines; days of confinement.
    if (c_.settings.isAllowCashMeds)
        cashMeds_ = mdlMembers::IsCashMeds(db_, key_);
    // Needs key_ from step 4, both for KSV's rule and for the edited days.
    confinementDays();

    // 12. Charges and amounts.
    charges();

    // 13. Signatory and the day signed (the workstation's).
    set(48, c_.settings.isAllowSignatoryUserAccount ? c_.employeeName : claim_.Signatory.SignatoryName);
    set(49, fmt::formatDate(c_.today, kDay));
    set(50, claim_.Signatory.OfficialCapacity);

    // 14, 15. Diagnoses into their slots; all their texts joined.
    diagnoses();
    set(51, diagnosisLine(descriptions_));
    // Stopping here still leaves the diagnosis count, the slots and the total deduction in the
    // state, since charges() and diagnoses() have run.
    if (!fillDetails)
        return;

    // 16. Diagnoses 1 to 7, then the case type.
    const auto &dx = s_.diagnoses;
    // Descriptions 1 to 5 go to 74 to 78 and codes 1 to 5 to 79 to 83. Diagnoses 6 and 7 sit apart
    // at 87 to 90, because 86 takes the key and the print sequence uses 84 and 85.
    for (int k = 1; k <= 5; ++k)
        set(73 + k, cut(dx.description[k]));
    for (int k = 1; k <= 5; ++k)
        set(78 + k, cut(dx.code[k]));
    set(89, cut(dx.code[6]));
    set(90, cut(dx.code[7]));
    set(87, cut(dx.description[6]));
    set(88, cut(dx.description[7]));
    set(52, claim_.CaseType.isEmpty() ? QStringLiteral("O") : claim_.CaseType);

    // 17. All Case Rates: diagnoses 8 to 40 and every diagnosis's details.
    if (period_ == Period::AllCaseRates)
        diagnosisDetails();

    // 18. Key, count, membership, cash medicines.
    set(86, key_);
    set(91, s_.diagnosisCount);
    if (!(site(site::ZUNTA) && period_ == Period::Old))
        set(92, membershipName);
    if (c_.settings.isAllowCashMeds)
        set(93, cashMeds_);

    // 19, 20, 21.
    modTemp::LoadRVSIllnessCode(db_, key_);
    // Only TXAV's Old admissions miss this branch, and with it positions 95 to 98. The globals
    // read here must follow the LoadRVSIllnessCode call above.
    if (!site(site::TXAV) || period_ != Period::Old) {
        set(95, globals().gClaimRVS);
        set(96, globals().gClaimIllnessCode);
        set(97, mdlMembers::GetUserInitial(db_, c_.employeeCode).trimmed());
        set(98, birthDate_.trimmed());
        // Must come after position 97 has its initials, since newScheduleTags() puts the room
        // class there instead.
        if (period_ == Period::NewSchedule)
            newScheduleTags(hideDoctor);
    } else {
        olderLayout();
    }
}

void Fill::age()
{
    const QString a = claim_.Age;
    birthDate_ = modTemp::GetBirthDate(db_, claim_.HospNum);
    if (site(site::GAXU)) {
        // At GAXU an age containing M or D prints 0, as does one that is no number; a plain "34"
        // prints as it is.
        if (a.contains(u'M') || a.contains(u'D'))
            set(21, 0);
        else if (fmt::readNumber(a))
            set(21, a);
        else
            set(21, 0);
        return;
    }
    // At the other sites an age that is no number, or is zero, gives way to what GetAgeMonths
    // returns for the birth date and the admission day.
    const auto n = fmt::readNumber(a);
    const QString months = modTemp::GetAgeMonths(birthDate_, fmt::formatDate(claim_.AdmissionDate, kDay));
    set(21, !n || *n == 0 ? months : a);
}

void Fill::confinementDays()
{
    // Tested before the edited days, so at KSV an edit cannot change the "0" of a key that is
    // empty or ends in something other than a digit.
    if (site(site::KSV) && (key_.isEmpty() || !key_.back().isDigit())) {
        set(28, QStringLiteral("0"));
        return;
    }
    if (c_.settings.IsAllowEditPatientDays) {
        // An edited count of 0 or less is taken as no edit, and the dates decide.
        const int edited = modTemp::GetPatientDays(db_, key_);
        if (edited > 0) {
            set(28, QString::number(edited));
            return;
        }
    }
    const QDateTime discharged = dischargeOf(claim_);
    // Reached only when no edited days were used, so a claim without a discharge date can still be
    // filled once its days are edited.
    if (!discharged.isValid() || !claim_.AdmissionDate.isValid())
        throw std::runtime_error(
            QStringLiteral("The confinement of claim %1 has no discharge date to count its days.").arg(key_).toStdString());
    // Counts calendar days, not spans of 24 hours: admitted on March 1 at 23:00 and discharged on
    // March 3 at 01:00 gives 2.
    const qint64 days = claim_.AdmissionDate.date().daysTo(discharged.date());
    set(28, fmt::formatNumber(static_cast<double>(days), QStringLiteral("#####")));
}

void Fill::charges()
{
    const auto &summary = claim_.Charges.Summary;
    const Column actual = actualOf(summary), hospital = hospitalOf(summary), patient = patientOf(summary);
    // Positions 30 to 34 use a mask one digit wider than kAmountMask, which formats the other
    // amounts here.
    for (int i = 0; i < 5; ++i)
        set(30 + i, fmt::formatAmount(actual.cell[static_cast<size_t>(i)], QStringLiteral("###,###,##0.00")));

    // The actual charges' total, by the first rule that holds.
    Currency total = actual.sum();
    // Needs both the site and the maternity option of the print. The amount taken off is looked up
    // for this claim and this user together.
    if (site(site::GRIPAX) && c_.maternityPackage)
        total = total - Currency::fromDouble(fmt::leadingNumber(modTemp::GetTempActualAmount(db_, key_, QStringLiteral("5"),
                                                                                             c_.employeeCode)));
    else if (site(site::WQT) && cashMeds_ && period_ != Period::Old)
        total = actual.sum(4); // purchases outside left out
    else if (site(site::ZUNTA) || site(site::TXAV)) {
        // Fees join the total only for a claim with a package: charges of 20000 and fees of 5000
        // put 25000 at position 45.
        if (mdlMembers::HasPackage(db_, key_))
            total += Currency::fromDouble(modTemp::GetActualPFTotal(db_, key_));
    } else if (site(site::YIR)) {
        // Differs from the rule above by also counting the bill's 'MD' lines.
        if (mdlMembers::HasPackage(db_, key_))
            total += Currency::fromDouble(modTemp::GetPFTotalWithMD(db_, key_));
    }
    set(45, amount(total));

    for (int i = 0; i < 5; ++i)
        set(35 + i, amount(hospital.cell[static_cast<size_t>(i)]));
    // A package prints its amount in place of the hospital claim's total.
    if (mdlMembers::HasPackage(db_, key_)) {
        // A package that is not active reads as 0 for both rates, and that 0 is then printed at 46
        // instead of the hospital claim's sum.
        const modTemp::PackageRates rates =
            modTemp::LoadPackageRates(db_, QString::number(mdlMembers::GetPackageID(db_, key_)));
        s_.packageAmount = rates.amount;
        s_.packagePF = rates.pf;
        set(46, formAmount(rates.amount));
    } else {
        set(46, amount(hospital.sum()));
    }
    // TXAV's old forms get positions 40 to 44 and 47 from olderLayout(), where HMO shares and
    // discounts are taken off.
    if (!site(site::TXAV)) {
        for (int i = 0; i < 5; ++i)
            set(40 + i, amount(patient.cell[static_cast<size_t>(i)]));
        set(47, amount(patient.sum()));
    }
    // The print hands on the total as printed, to the centavo.
    s_.totalDeduction = fmt::readNumber(amount(patient.sum())).value_or(0);
}

void Fill::diagnoses()
{
    const auto &list = claim_.Diagnoses.List;
    // The entry saves every row of its grid: the claim's diagnoses run to
    // the last row that holds a text or a code.
    s_.diagnosisCount = 0;
    descriptions_.clear();
    // The state lasts over all sheets of a claim and is refilled for each, so the slots are
    // emptied first.
    s_.diagnoses.clear();
    // The list counts from 1, and row k goes to slot k even when it is blank, so the rows keep
    // their places.
    for (int k = 1; k <= list.Count(); ++k) {
        const ClaimRecord::DiagnosisRow &item = list.Item(k);
        // Rows "A", blank, "C", blank give a count of 3: a gap in the middle counts, trailing
        // blanks do not.
        if (!item.Diagnosis.trimmed().isEmpty() || !item.ICDCode.trimmed().isEmpty())
            s_.diagnosisCount = k;
        descriptions_ << item.Diagnosis;
        // Rows after the fortieth still count and join the line at position 51, but get no slot.
        // FillDiagnosisPage reads them from the claim's list.
        if (k <= DiagnosisSlots::kSlots) {
            s_.diagnoses.description[static_cast<size_t>(k)] = item.Diagnosis;
            s_.diagnoses.code[static_cast<size_t>(k)] = item.ICDCode;
            if (period_ == Period::AllCaseRates)
                LoadDiagnosisSlot(item, k, s_.diagnoses);
        }
    }
    if (period_ == Period::AllCaseRates) {
        // A claim without codes prints none, never the previous claim's.
        const modTemp::CaseRateCodes codes = modTemp::LoadCaseRateCodes(db_, key_);
        s_.firstICDRVS = codes.first;
        s_.secondICDRVS = codes.second;
    }
}

void Fill::diagnosisDetails()
{
    const auto &dx = s_.diagnoses;
    set(197, cut(dx.description[8]));
    set(198, cut(dx.description[9]));
    set(199, cut(dx.code[8]));
    set(200, cut(dx.code[9]));
    // Descriptions 10 to 40 take positions 203 to 233, and the codes in the next loop follow
    // directly at 234 to 264.
    for (int k = 10; k <= 40; ++k)
        set(193 + k, cut(dx.description[static_cast<size_t>(k)]));
    for (int k = 10; k <= 40; ++k)
        set(224 + k, cut(dx.code[static_cast<size_t>(k)]));

    // Each detail: slots 1 to 10 in one range of positions, 11 to 40 in
    // another. Laterality is passed whole, an RVS code whole for slots 1 to 9.
    struct Detail {
        // Refers to an array inside the state's slots, indexed by slot number; entry 0 is not used
        // here.
        const std::array<QString, 41> &slot;
        int first;  // slot 1 at first + 1
        int second; // slot 11 at second + 11
        bool whole;
    };
    // The offsets make the ranges join without overlap. Slots 1 to 10 run 154 to 163 for
    // laterality, 164 to 173 for related operations, 174 to 183 for RVS codes and 184 to 193 for
    // operation dates. Slots 11 to 40 run from 265 for RVS codes, 295 for dates, 325 for related
    // operations and 355 for laterality, ending at 384. Changing one offset makes two details
    // collide.
    const Detail laterality{dx.laterality, 153, 344, true};
    const Detail related{dx.relatedOperation, 163, 314, false};
    const Detail operated{dx.operationDate, 183, 284, false};
    const Detail rvs{dx.rvsCode, 173, 254, false};
    const auto text = [](const Detail &d, int k) {
        const QString &t = d.slot[static_cast<size_t>(k)];
        return d.whole ? t : cut(t);
    };
    for (const Detail *d : {&laterality, &related, &operated, &rvs}) {
        set(d->first + 10, text(*d, 10));
        for (int k = 11; k <= 40; ++k)
            set(d->second + k, text(*d, k));
    }
    // `whole` is false for RVS codes, so slots 1 to 9 bypass text() here to stay uncut, while
    // slots 10 to 40 were cut in the loop above.
    for (const Detail *d : {&laterality, &related, &rvs, &operated})
        for (int k = 1; k <= 9; ++k)
            set(d->first + k, d == &rvs ? d->slot[static_cast<size_t>(k)] : text(*d, k));
    set(194, s_.firstICDRVS);
    set(195, s_.secondICDRVS);
}

void Fill::newScheduleTags(bool hideDoctor)
{
    if (site(site::ZORB)) {
        set(111, c_.payService);
        set(112, c_.payTo);
        set(113, modTemp::HasHemoNum(db_, key_));
        set(114, modTemp::GetBloodComponentTag(db_, key_));
        set(115, modTemp::GetERTag(db_, key_));
        set(116, mdlMembers::GetPackageName(db_, key_));
        set(117, modTemp::HasEAECCharges(db_, key_));
        set(118, c_.transDates);
        set(119, hideDoctor);
        set(120, modTemp::GetHemoSessions(db_, key_));
        set(121, modTemp::GetBloodBags(db_, key_));
    }
    set(108, mdlMembers::HasPackage(db_, key_));
    // charges() stores these rates only for a claim with a package. Here they are loaded either
    // way, so without an active package the state holds zeros.
    if (site(site::TXAV) || site(site::FYRN)) {
        const modTemp::PackageRates rates =
            modTemp::LoadPackageRates(db_, QString::number(mdlMembers::GetPackageID(db_, key_)));
        s_.packageAmount = rates.amount;
        s_.packagePF = rates.pf;
    }
    // Given after the initials: the room class is what the form keeps.
    set(97, modTemp::GetRoomClass(db_, key_).trimmed());
}

// Serves TXAV's Old admissions alone. It continues the diagnoses up to slot 14, uncut, then
// replaces the plain patient amounts with net ones.
void Fill::olderLayout()
{
    const auto &dx = s_.diagnoses;
    set(197, dx.description[8]);
    set(198, dx.description[9]);
    for (int k = 10; k <= 14; ++k)
        set(193 + k, dx.description[static_cast<size_t>(k)]);
    set(199, dx.code[8]);
    set(200, dx.code[9]);
    for (int k = 10; k <= 14; ++k)
        set(224 + k, dx.code[static_cast<size_t>(k)]);

    // HMO shares and discounts by charge type, netted out of the patient's claim.
    // Charge types "1" to "4" at positions after `before`, their total next.
    const auto byType = [this](double (*amountOf)(db::Database &, const QString &, const QString &),
                               std::array<double, 5> &amounts, double &total, int before) {
        // The total lives in the state, which serves every sheet of the claim; without this reset
        // a second sheet would add to the first one's sum.
        total = 0;
        for (int k = 1; k <= 4; ++k) {
            // The index is the charge type itself, so entry 0 stays unused.
            amounts[static_cast<size_t>(k)] = amountOf(db_, key_, QString::number(k));
            set(before + k, formAmount(amounts[static_cast<size_t>(k)]));
            total += amounts[static_cast<size_t>(k)];
        }
        set(before + 5, formAmount(total));
    };
    // With 109 the four HMO shares go to 110 to 113 and their total to 114. The discounts follow
    // from 114 in the same way, at 115 to 118 with their total at 119. Both calls must come before
    // the netting below, which reads the stored amounts.
    byType(&mdlMembers::GetHMOAmount, s_.hmoAmount, s_.hmoTotal, 109);
    byType(&mdlMembers::GetDiscountAmount, s_.discountAmount, s_.discountTotal, 114);
    const Column patient = patientOf(claim_.Charges.Summary);
    for (int k = 1; k <= 4; ++k) {
        // Amounts count from 1 and cells from 0, hence i - 1. A patient claim of 1000 with a
        // discount of 100 and an HMO share of 200 prints 700. Cell e has no charge type here and
        // is printed in full.
        const size_t i = static_cast<size_t>(k);
        set(39 + k, amount(patient.cell[i - 1] - Currency::fromDouble(s_.discountAmount[i] + s_.hmoAmount[i])));
    }
    set(44, amount(patient.cell[4]));
    set(47, amount(patient.sum() - Currency::fromDouble(s_.discountTotal + s_.hmoTotal)));
}

} // namespace

QString cut(const QString &text)
{
    // A shorter text comes back unchanged. The length is counted in UTF-16 units, as QString does.
    return text.left(kCut);
}

QString diagnosisLine(const QStringList &diagnoses)
{
    // " Asthma ", "" and "Fever" become "Asthma; Fever". Cutting comes last, so the separators
    // count toward the 255 characters.
    QStringList shown;
    for (const QString &d : diagnoses)
        if (!d.trimmed().isEmpty())
            shown << d.trimmed();
    return cut(shown.join(QStringLiteral("; ")));
}

QString formAmount(double value)
{
    return fmt::formatNumber(value, kAmountMask);
}

Period periodOf(const QDate &admitted, const HospitalSettings &settings)
{
    // The later start must be tested first. With starts on January 1 and June 1, an admission on
    // July 1 passes both tests and would otherwise be New-schedule. The start day itself belongs
    // to the new period.
    if (admitted >= settings.ACRFormsImplementationDate.date())
        return Period::AllCaseRates;
    if (admitted >= settings.FormsImplementationDate.date())
        return Period::NewSchedule;
    return Period::Old;
}

QDate admissionDateOf(db::Database &db, const QString &idNum)
{
    const QString text = mdlMembers::GetAdmissionDate(db, idNum);
    const auto date = fmt::readDate(text);
    // Throwing here keeps periodOf from choosing a layout for a claim without a usable date.
    if (!date)
        throw std::runtime_error(
            QStringLiteral("The admission date of claim %1 is not a date (\"%2\").").arg(idNum.trimmed(), text).toStdString());
    return date->date();
}

// The Fill lasts for this one call, so its key, period and texts do not carry over to the next
// sheet; what must last goes into `state`.
void FillForm2(const FillContext &context, FormFields &form, Form2State &state, const ClaimRecord &claim,
               bool fillDetails, bool hideDoctor)
{
    Fill(context, form, state, claim).run(fillDetails, hideDoctor);
}

void FillDiagnosisPage(FormFields &form, const ClaimRecord &claim, int page)
{
    if (page <= 10)
        return;
    const auto &list = claim.Diagnoses.List;
    DiagnosisSlots dx;
    for (int k = 1; k <= 4; ++k) {
        // Page 11 reads diagnoses 41 to 44, page 12 reads 45 to 48.
        const int index = 4 * (page - 1) + k;
        // Slots after the list's end stay empty but are still written below. With 46 diagnoses,
        // page 12 fills slots 1 and 2 and blanks 3 and 4, so diagnoses 3 and 4 do not reappear
        // there.
        if (index > list.Count())
            break;
        const ClaimRecord::DiagnosisRow &item = list.Item(index);
        dx.description[static_cast<size_t>(k)] = item.Diagnosis;
        dx.code[static_cast<size_t>(k)] = item.ICDCode;
        LoadDiagnosisSlot(item, k, dx);
    }
    // These are the positions Fill uses for slots 1 to 4, so this has to run after FillForm2 or
    // its values are replaced.
    for (int k = 1; k <= 4; ++k) {
        const size_t i = static_cast<size_t>(k);
        form.set(73 + k, cut(dx.description[i]));
        form.set(78 + k, cut(dx.code[i]));
        form.set(153 + k, dx.laterality[i]);
        form.set(163 + k, cut(dx.relatedOperation[i]));
        form.set(183 + k, cut(dx.operationDate[i]));
        form.set(173 + k, dx.rvsCode[i]);
    }
}

void LoadDiagnosisSlot(const ClaimRecord::DiagnosisValues &diagnosis, int slot, DiagnosisSlots &dx)
{
    // The arrays are indexed by slot number: 0 is no slot, and 41 would run past their end.
    if (slot < 1 || slot > DiagnosisSlots::kSlots)
        return;
    const size_t k = static_cast<size_t>(slot);
    // Only the four details are copied; the description and the code of the slot are left to the
    // caller.
    dx.laterality[k] = diagnosis.Laterality;
    dx.relatedOperation[k] = diagnosis.RelatedOperation;
    dx.rvsCode[k] = diagnosis.RVSCode;
    dx.operationDate[k] = diagnosis.DateOfOperation;
}

} // namespace cd::printing
