#include "entry/ClaimSave.h"

#include "common/ActivityLog.h"
#include "common/ClaimCaseRates.h"
#include "common/PatientLookups.h"
#include "common/SaveTurns.h"
#include "common/Sites.h"
#include "common/Switches.h"
#include "common/TextUtils.h"
#include "entry/ChargesTab.h"
#include "entry/ClaimLoadParts.h"
#include "entry/Consent.h"
#include "entry/DiagnosisData.h"
#include "entry/DirectFilingKey.h"
#include "entry/DoctorSlots.h"
#include "entry/EntryError.h"
#include "entry/EntryOpening.h"
#include "entry/OtherHospitals.h"
#include "entry/PackageAndMemberLoaders.h"
#include "entry/SpecialTab.h"
#include "platform/components/ClaimFormCharges.h"
#include "platform/components/ClaimRecord.h"
#include "platform/components/PackageKey.h"
#include "platform/db/Database.h"
#include "platform/fmt/Format.h"
#include "platform/num/Centavos.h"

namespace cd::entry {

namespace {

Refusal plain(const QString &message, const QString &redControl)
{
    return Refusal{message, {}, false, redControl, {}};
}

Refusal informed(const QString &message)
{
    return Refusal{message, QStringLiteral("MESSAGE"), true, {}, {}};
}

// An admission's number reads as a number; a visit's ends in "B".
bool isAdmissionNumber(const QString &text)
{
    return fmt::readNumber(text.trimmed()).has_value();
}

} // namespace

QString withoutDashes(QString text)
{
    modUtils::ReplaceText(text, QStringLiteral("-"), QString());
    return text;
}

namespace {

// A number the window shows against the one the records hold, as stored:
// blanks and dashes aside, a NULL as none.
bool sameNumber(const QVariant &stored, const QString &shown)
{
    return withoutDashes(stored.toString().trimmed()) == withoutDashes(shown.trimmed());
}

// The number into the row of the key, unless it holds the same one: a number
// left as shown is never written over itself, nor an empty box over a NULL.
bool storeNumber(db::Database &db, const QString &table, const QString &column, const QString &keyColumn,
                 const QString &key, const QString &number, bool keepStored = false)
{
    const QVariant stored =
        db.scalar(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?").arg(column, table, keyColumn), {key});
    if (sameNumber(stored, number) || (keepStored && !stored.toString().trimmed().isEmpty()))
        return false;
    return db.execute(QStringLiteral("UPDATE %1 SET %2 = ? WHERE %3 = ?").arg(table, column, keyColumn),
                      {withoutDashes(number), key}) > 0;
}

} // namespace

bool storeOwnMemberNumber(db::Database &db, const QString &hospNum, const QString &ownNumber)
{
    return storeNumber(db, QStringLiteral("Patient_Data.tbMaster"), QStringLiteral("Own_PHICMemberNumber"),
                       QStringLiteral("hospnum"), hospNum, ownNumber);
}

bool storeUsedMemberNumber(db::Database &db, const QString &stayKey, const QString &memberNumber, bool keepStored)
{
    // The number goes as text: an empty or lettered number is stored as it is.
    const QString stay = stayKey.trimmed();
    return storeNumber(db,
                       isAdmissionNumber(stay) ? QStringLiteral("Patient_Data.tbPatient")
                                               : QStringLiteral("Patient_Data.tbOutPatient"),
                       QStringLiteral("Used_PHICMemberNumber"), QStringLiteral("IDNum"), stay, memberNumber,
                       keepStored);
}

std::optional<Refusal> entryRefusal(const EntryForm &f, const QString &siteCode)
{
    const ClaimFields &c = f.claim;
    const SpecialConsiderations &s = f.special;
    if (siteCode == QLatin1String(site::QJ)) {
        if (f.admittingType.txtMedCode.isEmpty())
            return Refusal{{}, {}, false, {}, QStringLiteral("txtMedCode")};
        if (f.admittingType.txtMedDescription.isEmpty())
            return Refusal{{}, {}, false, {}, QStringLiteral("txtMedDescription")};
    }
    const QString &code = f.admittingType.txtMedCode;
    if (code == u"NN" || code.isEmpty())
        return plain(QStringLiteral("Admitting Medicare/PhilHealth Type is required. It must not be blank or Non-PHIC."),
                     QStringLiteral("Frame1"));
    if (s.optReferred == 0 && s.txtReferredIHCPAccreCode.isEmpty())
        return plain(QStringLiteral("Referred IHCP Accreditation Code is required."), QStringLiteral("Label20"));
    if (s.optDisposition == 5) {
        const QString message = QStringLiteral("Referred HCI Informations are required.");
        if (s.txtReferringHCI.trimmed().isEmpty())
            return plain(message, QStringLiteral("lblMember(4)"));
        if (s.txtReferringHCIAddress.trimmed().isEmpty())
            return plain(message, QStringLiteral("lblMember(9)"));
        if (s.txtReferralReason.trimmed().isEmpty())
            return plain(message, QStringLiteral("lblMember(10)"));
    }
    if (c.txtMemNumber.trimmed().isEmpty())
        return plain(QStringLiteral("Philhealth Number is required."), QStringLiteral("lblMemNum"));
    if (s.optTBDots >= 0 && s.txtNTPCardNo.isEmpty())
        return plain(QStringLiteral("NTP Card No. is required!"), QStringLiteral("Label21"));
    return std::nullopt;
}

std::optional<QString> datesRefusal(const ClaimFields &c, const QDate &today)
{
    const QString mdy = QStringLiteral("mm/dd/yyyy");
    const QDateTime admitted = composedDateTime(c.dtpAdm, c.dpAdmTime);
    if (admitted.date() > today)
        return QStringLiteral("The Date Admitted (%1) is after today (%2); nothing was saved.")
            .arg(fmt::formatDate(admitted, mdy), fmt::formatDate(today, mdy));
    if (!dischargedBeforeAdmitted(c))
        return std::nullopt;
    const QDateTime discharged = composedDateTime(c.dtpDcr, c.dpDcrTime);
    if (discharged.date() < admitted.date())
        return QStringLiteral("The Date Discharged (%1) is before the Date Admitted (%2); nothing was saved.")
            .arg(fmt::formatDate(discharged, mdy), fmt::formatDate(admitted, mdy));
    const QString time = QStringLiteral("hh:nn:ss AM/PM");
    return QStringLiteral("The Time Discharged (%1) is before the Time Admitted (%2) of %3; nothing was saved.")
        .arg(fmt::formatDate(discharged, time), fmt::formatDate(admitted, time), fmt::formatDate(admitted, mdy));
}

std::optional<QString> amountsRefusal(const ClaimFields &c, const EntryRules &rules)
{
    using namespace charges;
    // Each amount by the one reading of a typed amount, as the save reads it.
    const auto refused = [](const QString &cell, const QString &caption) -> std::optional<QString> {
        const num::TypedAmount amount = num::readTypedAmount(cell, {caption});
        if (amount)
            return std::nullopt;
        return num::nothingSaved(amount.refusal);
    };
    static const char *const kChargeColumns[] = {"", "Actual Charges", "Hospital Claim", "Patient Claim"};
    for (int row = 1; row <= Outside; ++row)
        for (int col = Actual; col <= Patient; ++col)
            if (auto refusal = refused(c.geCharges.textMatrix(row, col),
                                       QStringLiteral("%1 of %2").arg(QLatin1String(kChargeColumns[col]),
                                                                      chargeRowCaptions().value(row - 1))))
                return refusal;
    static const char *const kFeeColumns[] = {"Actual", "Medicare", "Patient"};
    for (int row = 1; row < c.geDoctors.rows(); ++row)
        for (int col = doc::Actual; col <= doc::Patient; ++col)
            if (auto refusal = refused(c.geDoctors.textMatrix(row, col),
                                       QStringLiteral("%1 fee of %2")
                                           .arg(QLatin1String(kFeeColumns[col - doc::Actual]),
                                                rules.doctorRowCaptions.value(row - 1).trimmed())))
                return refusal;
    return std::nullopt;
}

std::optional<Refusal> daysRefusal(bool isEntryValid, const QString &strInvalidEntry)
{
    if (isEntryValid)
        return std::nullopt;
    return informed(QStringLiteral("Unable to save. Please check ") + strInvalidEntry + u'!');
}

std::optional<Refusal> pbefRefusal(const EntryForm &f, const QString &siteCode, const QDateTime &pbefImplementation,
                                   Operation operation)
{
    const PbefOptions &p = f.pbef;
    if (p.OptYes || p.OptNo || p.OptNone || !pbefApplies(siteCode, f.claim.dtpAdm, pbefImplementation))
        return std::nullopt;
    return informed(operation == Operation::Save ? QStringLiteral("Unable to save. PBEF field is required!")
                                                 : QStringLiteral("Unable to print. PBEF field is required!"));
}

QString memberSexCode(int optPat)
{
    return optPat == 0 ? QStringLiteral("M") : optPat == 1 ? QStringLiteral("F") : QString();
}

QString pbefValue(const PbefOptions &p)
{
    if (p.OptYes && !p.OptNo && !p.OptNone)
        return QStringLiteral("1");
    if (p.OptNone && !p.OptYes && !p.OptNo)
        return QStringLiteral("2");
    return QStringLiteral("0");
}

void writeIllnessCodes(const SaveContext &x, const EntryForm &f)
{
    const QString key = x.idNum.trimmed();
    if (x.isAllowCashMeds)
        x.db.execute(QStringLiteral("UPDATE Medicare.tbMedPatient SET isCashMeds = ? WHERE IDNum = ?"),
                     {f.chkCashMeds, key});
    x.db.execute(QStringLiteral("UPDATE Medicare.tbMedPatient SET IllnessCode = ?, RVS = ? WHERE IDNum = ?"),
                 {f.txtIllnessCode.trimmed(), f.txtRVS.trimmed(), key});
}

ComputedParts computedParts(const EntryForm &f)
{
    ComputedParts parts{{packages::key(f.packages[0].cmbPackageIDText), packages::key(f.packages[1].cmbPackageIDText)},
                        {f.txtICDFirst.trimmed(), f.txtICDSecond.trimmed()},
                        f.claim.cmbType.listIndex};
    for (int row = 1; row <= 5; ++row)
        for (int col = 1; col <= 3; ++col)
            parts.charges[static_cast<size_t>((row - 1) * 3 + col - 1)] = chargeAmount(f.claim.geCharges, row, col);
    return parts;
}

namespace {

// The case rates a plan saves: the All Case Rates window's two, the New
// schedule's package; the old schedule's and the direct filing's none.
int savedCaseRates(const EntryRules &rules)
{
    if (rules.savePlan == EntryRules::SavePlan::OldSchedule)
        return 0;
    return static_cast<int>(std::min<qsizetype>(rules.caseRateCaptions.size(),
                                                 rules.savePlan == EntryRules::SavePlan::AllCaseRates ? 2 : 1));
}

const char *const kCodeColumn[2] = {"FirstICDRVS", "SecondICDRVS"};

// Case rate k as the clerk chose it before any computation is saved: the
// claim form's code, which Claim Form 2 prints. The package goes with the
// computation's shares, which its save stores.
void storeCaseRate(const SaveContext &x, int k, const ComputedParts &shown)
{
    if (x.rules.savePlan != EntryRules::SavePlan::AllCaseRates)
        return;
    x.db.execute(QStringLiteral("UPDATE Medicare.tbMedPatient SET %1 = ? WHERE IDNum = ?").arg(QLatin1String(kCodeColumn[k])),
                 {shown.codes[static_cast<size_t>(k)], x.idNum.trimmed()});
}

const char *const kCodeBox[2] = {"First Case Rate", "Second Case Rate"};

// The code of a case rate the clerk chose, as its package's codes spell it
// (letter case aside), or none: the package's ICD and RVS codes are the ones
// the computation's case-rate pick gives it. Another code stops the save.
QString caseRateCode(const SaveContext &x, int k, const ComputedParts &shown, const EntryForm &f)
{
    const size_t i = static_cast<size_t>(k);
    const QString code = shown.codes[i];
    if (code.isEmpty())
        return code;
    const QString package = shown.packageIds[i];
    const QString typed = code.toUpper();
    const QString packageIs = packages::keyIs(QStringLiteral("PackageID"));
    const db::Recordset rs = x.db.query(
        QStringLiteral("SELECT TRIM(ICDCode) AS Code FROM Medicare.tbMed_MedicalCaseRates WHERE UPPER(TRIM(ICDCode)) "
                       "= ? AND %1 UNION ALL SELECT TRIM(RVSCode) FROM Medicare.tbMed_Procedures "
                       "WHERE UPPER(TRIM(RVSCode)) = ? AND %1")
            .arg(packageIs),
        {typed, packages::key(package), typed, packages::key(package)});
    if (!rs.isEmpty())
        return rs.text(QStringLiteral("Code"));
    const QString name = f.packages[i].cmbpackageText.trimmed();
    throw EntryError(QStringLiteral("%1 %2 is not a code of %3, the case rate chosen in %4. Type one of its codes, "
                                    "or choose the case rate of %2; nothing was saved.")
                         .arg(QLatin1String(kCodeBox[k]), code,
                              name.isEmpty() ? package : QStringLiteral("%1 (%2)").arg(name, package),
                              x.rules.caseRateCaptions.value(k).trimmed()),
                     QStringLiteral("MESSAGE"));
}

} // namespace

ChangedParts changedParts(const SaveContext &x, const EntryForm &f)
{
    const ComputedParts shown = computedParts(f);
    ChangedParts changed;
    const bool noted = x.opened.has_value();
    for (int k = 0; k < savedCaseRates(x.rules); ++k) {
        const size_t i = static_cast<size_t>(k);
        changed.caseRates[i] =
            !noted || shown.packageIds[i] != x.opened->shown.packageIds[i] ||
            (x.rules.savePlan == EntryRules::SavePlan::AllCaseRates && shown.codes[i] != x.opened->shown.codes[i]);
    }
    changed.memberType = !noted || shown.memberType != x.opened->shown.memberType;
    // The computation's save writes the shares of the claim form's own
    // charges too, so the grid is its part whoever's figures it shows.
    changed.charges = !noted || shown.charges != x.opened->shown.charges;
    return changed;
}

namespace {

// A case rate the save would write (`changed`) that a saved computation
// does not hold.
std::optional<QString> caseRateRefusal(const SaveContext &x, const EntryForm &f, const ChangedParts &changed,
                                       const StoredCaseRates &stored)
{
    if (!stored.computed)
        return std::nullopt;
    const ComputedParts shown = computedParts(f);
    const bool withCodes = x.rules.savePlan == EntryRules::SavePlan::AllCaseRates;
    for (int k = 0; k < savedCaseRates(x.rules); ++k) {
        const size_t i = static_cast<size_t>(k);
        if (changed.caseRates[i] && !stored.holds(k, shown.packageIds[i], shown.codes[i], withCodes))
            return caseRateOfAComputedClaim();
    }
    return std::nullopt;
}

} // namespace

void writeCaseRates(const SaveContext &x, EntryForm &f)
{
    const QString key = x.idNum.trimmed();
    const StoredCaseRates stored = storedCaseRates(x.db, key);
    if (stored.computed) {
        // The computation's case rates stand (saveClaimRecord refused any
        // other): the header's codes follow them, and the window shows them.
        for (int k = 0; k < savedCaseRates(x.rules); ++k) {
            const size_t i = static_cast<size_t>(k);
            PackageCombos &p = f.packages[i];
            if (k == 0)
                LoadFirstPackageInfo(x.db, stored.packages[i], p, x.rules);
            else
                LoadSecondPackageInfo(x.db, stored.packages[i], p, x.rules);
            if (x.rules.savePlan != EntryRules::SavePlan::AllCaseRates)
                continue;
            (k == 0 ? f.txtICDFirst : f.txtICDSecond) = stored.codes[i];
            x.db.execute(QStringLiteral("UPDATE Medicare.tbMedPatient SET %1 = ? WHERE IDNum = ?")
                             .arg(QLatin1String(kCodeColumn[k])),
                         {stored.codes[i], key});
        }
        return;
    }
    ComputedParts shown = computedParts(f);
    const ChangedParts changed = changedParts(x, f);
    // Every case rate checked before either is written.
    if (x.rules.savePlan == EntryRules::SavePlan::AllCaseRates)
        for (int k = 0; k < savedCaseRates(x.rules); ++k)
            if (changed.caseRates[static_cast<size_t>(k)])
                shown.codes[static_cast<size_t>(k)] = caseRateCode(x, k, shown, f);
    for (int k = 0; k < savedCaseRates(x.rules); ++k)
        if (changed.caseRates[static_cast<size_t>(k)])
            storeCaseRate(x, k, shown);
}

void writeHeaderCodes(const SaveContext &x, EntryForm &f, bool headerMade)
{
    const QString key = x.idNum.trimmed();
    writeIllnessCodes(x, f);
    writeCaseRates(x, f);
    // "Already Filed" is written by its box when it is ticked, but a claim
    // saved for the first time had no header to hold it then: the save that
    // makes the header keeps what it shows. Any later save leaves the mark
    // as stored, another workstation's tick included.
    if (headerMade)
        x.db.call(QStringLiteral("Medicare..Medic_UpdatePatientFiledStatus"), {key, f.chkFiled ? 1 : 0});
    if (pbefApplies(x.siteCode, f.claim.dtpAdm, x.pbefImplementation))
        x.db.execute(QStringLiteral("UPDATE Medicare.tbMedPatient SET isPBEF = ? WHERE IDNum = ?"),
                     {pbefValue(f.pbef), key});
}

namespace {

// The newborn hearing screening the All Case Rates save writes on the claim's
// special considerations.
RecordPart hearingPart(const QString &key)
{
    return {QStringLiteral("Medicare.tbMedConfinementInfo"),
            {QStringLiteral("NewbornHearingScreeningRegistryCardNo"), QStringLiteral("NewbornHearingScreeningTestRightEar"),
             QStringLiteral("NewbornHearingScreeningTestLeftEar")},
            QStringLiteral("IDNum = ?"),
            {key.trimmed()}};
}

// The admitting diagnosis of the stay's history, which the hospital's
// admitting office writes too.
RecordPart admittingDiagnosisPart(const QString &stayKey)
{
    return {QStringLiteral("Patient_Data.tbPatientHistory"), {QStringLiteral("AdmDiagnosis")}, QStringLiteral("IDNum = ?"),
            {stayKey.trimmed()}};
}

} // namespace

NumbersStored writeMemberUpdates(const SaveContext &x, const EntryForm &f)
{
    const ClaimFields &c = f.claim;
    const QString memberNumber = c.txtMemNumber.trimmed();
    // Neither option chosen says nothing of the member's sex: the stored one stays.
    if (const QString sex = memberSexCode(f.optPat); !sex.isEmpty())
        x.db.call(QStringLiteral("Medicare..Medic_UpdateMemberSex"), {memberNumber, sex});
    NumbersStored stored;
    stored.own = storeOwnMemberNumber(x.db, c.txtPatInfo[1].trimmed(), c.txtPatInfo[10].trimmed());
    // Claim Form 1 writes the number used too, and may have pointed the
    // claim at another member: a number the clerk left as shown keeps it.
    const bool memberChanged = !x.opened || memberKey(memberNumber) != memberKey(x.opened->memberNumber);
    stored.used = storeUsedMemberNumber(x.db, c.txtPatInfo[0], memberNumber, !memberChanged);
    const RecordPart hearing = hearingPart(x.idNum);
    x.db.execute(QStringLiteral("UPDATE %1 SET %2 = ? WHERE %3")
                     .arg(hearing.table, hearing.columns.join(QStringLiteral(" = ?, ")), hearing.where),
                 {f.special.txtNHSRegCardNo.trimmed(), hearingResult(f.special, Ear::Right),
                  hearingResult(f.special, Ear::Left), hearing.args.front()});
    return stored;
}

void writePatientDays(const SaveContext &x, const EntryForm &f)
{
    if (!x.IsAllowEditPatientDays)
        return;
    const QString days = f.txtDays.trimmed();
    bool whole = false;
    const int n = days.toInt(&whole);
    if (!whole)
        throw EntryError(QStringLiteral("The days of confinement must be a whole number: %1").arg(days));
    x.db.execute(QStringLiteral("UPDATE Medicare.tbMedPatient SET PatientDays = ? WHERE IDNum = ?"),
                 {n, x.idNum.trimmed()});
}

void writePatientAudit(const SaveContext &x, const EntryForm &f, const NumbersStored &stored)
{
    const ClaimFields &c = f.claim;
    const QString key = x.idNum.trimmed();
    const QString hospNum = c.txtPatInfo[1].trimmed();
    const QString admDx = c.txtAdmDx.trimmed();
    auto audit = [&](const QString &remarks) {
        modTemp::InsertPatientInfoUpdate(x.db, hospNum, key, x.employeeCode, remarks, x.programVersion);
    };
    // Each row tells a value the save changed, never one written over itself.
    if (stored.own)
        audit(QStringLiteral("Update Own_PHICMemberNumber: ") + withoutDashes(c.txtPatInfo[10]));
    if (stored.used)
        audit(QStringLiteral("Update Used_PHICMemberNumber: ") + withoutDashes(c.txtMemNumber.trimmed()));
    const QString stay = c.txtPatInfo[0].trimmed();
    const QVariant history = x.db.scalar(
        QStringLiteral("SELECT AdmDiagnosis FROM Patient_Data.tbPatientHistory WHERE IDNum = ?"), {stay});
    if (history.toString().trimmed() != admDx &&
        x.db.execute(QStringLiteral("UPDATE Patient_Data.tbPatientHistory SET AdmDiagnosis = ? WHERE IDNum = ?"),
                     {admDx, stay}) > 0)
        audit(QStringLiteral("Update AdmDiagnosis: ") + admDx);
    modTemp::InsertLogs(x.db, x.employeeCode,
                        QStringLiteral("Data Entry: Updated ") + key + QStringLiteral("Update AdmDiagnosis: ") + admDx,
                        key);
}

std::vector<RecordPart> memberUpdateParts(const SaveContext &x, const EntryForm &f)
{
    if (x.rules.savePlan != EntryRules::SavePlan::AllCaseRates)
        return {};
    const ClaimFields &c = f.claim;
    std::vector<RecordPart> parts;
    if (const QString member = c.txtMemNumber.trimmed(); !member.isEmpty() && !memberSexCode(f.optPat).isEmpty())
        parts.push_back({QStringLiteral("Medicare.tbMedMember"), {QStringLiteral("MemberSex")},
                         QStringLiteral("MemberNumber = ?"), {member}});
    parts.push_back(ownNumberPart(c.txtPatInfo[1]));
    parts.push_back(usedNumberPart(c.txtPatInfo[0]));
    parts.push_back(hearingPart(x.idNum));
    parts.push_back(admittingDiagnosisPart(c.txtPatInfo[0]));
    return parts;
}

namespace {

const QString kHeader = QStringLiteral("Medicare.tbMedPatient");

// The claim form's record of its own saves, which every save writes anew:
// the count, who saved and when, and the clerk who encoded it last. Not a
// clerk's entry: another save that wrote only these changed nothing this
// window writes.
RecordPart bookkeepingPart(const QString &key)
{
    return {kHeader,
            {QStringLiteral("FormSaveCount"), QStringLiteral("FormSavedBy"), QStringLiteral("FormSavedDate"),
             QStringLiteral("EncoderID")},
            QStringLiteral("IDNum = ?"),
            {key.trimmed()}};
}

} // namespace

std::vector<RecordPart> savesOwnParts(const QString &key)
{
    const QString k = key.trimmed();
    return {bookkeepingPart(k),
            {QStringLiteral("Medicare.tbMedActual"), {QStringLiteral("CaseType")}, QStringLiteral("IDNum = ?"), {k}}};
}

std::vector<RecordPart> computedClaimParts(const QString &key)
{
    const QString k = key.trimmed();
    const QString byKey = QStringLiteral("IDNum = ?");
    return {{kHeader, {QStringLiteral("MemberType")}, byKey, {k}},
            {kHeader, {QLatin1String(kCodeColumn[0])}, byKey, {k}},
            {kHeader, {QLatin1String(kCodeColumn[1])}, byKey, {k}},
            {QStringLiteral("Medicare.tbMedClaim"),
             claimFormChargeColumns(),
             byKey,
             {k}}};
}

namespace {

enum class Computed { MemberType, FirstCode, SecondCode, Charges, None };

Computed computedPartOf(const RecordPart &part)
{
    // The member's type follows the claim's where the clerk changed it.
    if (const RecordPart type = memberTypePart(QString());
        part.table == type.table && part.columns == type.columns && part.where == type.where)
        return Computed::MemberType;
    const std::vector<RecordPart> computed = computedClaimParts(part.args.empty() ? QString() : part.args.front().toString());
    for (size_t i = 0; i < computed.size(); ++i)
        if (part.table == computed[i].table && part.columns == computed[i].columns && part.where == computed[i].where)
            return static_cast<Computed>(i);
    return Computed::None;
}

// Whether the save writes a computed part as the clerk changed it, rather
// than as it is stored (or not at all).
bool writesClerks(Computed part, const ChangedParts &changed)
{
    switch (part) {
    case Computed::MemberType:
        return changed.memberType;
    case Computed::FirstCode:
        return changed.caseRates[0];
    case Computed::SecondCode:
        return changed.caseRates[1];
    case Computed::Charges:
        return changed.charges;
    case Computed::None:
        break;
    }
    return true;
}

// The rows the window noted that this save writes, measured in its unit:
// the claim's own and the member's, the employer's where it writes his
// details, and of the parts the computation saves too those the clerk
// changed. Another save of them since refuses this
// one; one that changed nothing it writes (another workstation's plain
// save, the computation's parts the clerk left) does not. The refusal
// names the claim form's last save where another came since.
void ensureWrittenUnchanged(const SaveContext &x, const ChangedParts &changed, const SaveMark &form,
                            const ClaimFields &c)
{
    const bool savedSince = form.saves != x.formSaves;
    if (!x.mark) {
        // Nothing noted but the count: any other save since refuses.
        if (savedSince)
            throw EntryError::refusal(savedMeanwhile(x.db, form));
        return;
    }
    RecordMark written = *x.mark;
    written.forget([&changed](const RecordPart &part) {
        const Computed computed = computedPartOf(part);
        return computed != Computed::None && !writesClerks(computed, changed);
    });
    measureEmployerWritten(written, c.txtEmplrNumber, employerDetailsWritten(c), false);
    try {
        written.ensureUnchanged(x.db);
    } catch (const RecordChanged &) {
        if (savedSince)
            throw EntryError::refusal(savedMeanwhile(x.db, form));
        throw;
    }
}

// What the save writes as it finds it stored, read in its unit once it
// holds the claim's turn: the form's record of its saves, the parts of the
// computation the clerk left, which it stores as they stand, and the
// computation's case type, which follows the claim's (measured with the
// claim's own columns). A claim saved for the first time has no header
// yet: the row this save makes is its own, whole.
void measureAsStored(const SaveContext &x, const QString &key, const ChangedParts &changed)
{
    const QString k = key.trimmed();
    RecordMark stored = RecordMark::ofClaim(k);
    for (RecordPart &part : savesOwnParts(k))
        stored.hold(x.db, std::move(part));
    for (RecordPart &part : computedClaimParts(k))
        if (!writesClerks(computedPartOf(part), changed))
            stored.hold(x.db, std::move(part));
    if (!isSavedClaim(x.db, k))
        stored.hold(x.db, {kHeader, {QStringLiteral("*")}, QStringLiteral("IDNum = ?"), {k}});
}

} // namespace

bool saveClaimRecord(const SaveContext &x, EntryForm &f, const QString &key)
{
    // Dates that run backwards are never stored, whichever window saves.
    if (const std::optional<QString> refusal = datesRefusal(f.claim, x.db.serverNow().date()))
        throw EntryError::refusal(*refusal);
    // Nor an amount beyond the centavo that the window worked out to it.
    if (const std::optional<QString> refusal = amountsRefusal(f.claim, x.rules))
        throw EntryError::refusal(*refusal);
    // An employer's name or address without its number would be stored
    // nowhere while the window says saved.
    if (employerDetailsStranded(f.claim.txtEmplrNumber, {f.claim.txtMember[5], f.claim.txtMember[6]}))
        throw EntryError::refusal(kEmployerNumberNeeded);
    // A member number with a blank inside names no member (the window's
    // Save refuses it first, memberAtSave).
    if (const std::optional<QString> refusal = memberNumberRefusal(f.claim.txtMemNumber))
        throw EntryError(*refusal);
    // The claim's turn, before anything of it is written: a computation
    // saved since the window opened is not written over.
    const ChangedParts changed = changedParts(x, f);
    const SaveMark computed = computationSavesInTurn(x.db, key, key);
    // What the window writes is measured, not the claim form's count: a
    // save elsewhere that changed none of it (a plain Save at another
    // workstation) leaves this one free, and so does every later save of
    // the window while that holds. One that did is refused, named by the
    // claim form's last save where there was one since.
    // A computed part the clerk changed after the computation was saved
    // since the window opened: refused naming that save, before the rows
    // it changed are read again (which would refuse it unnamed).
    if (x.opened && changed.any() && computed != x.opened->computation)
        throw EntryError::refusal(savedMeanwhile(x.db, computed));
    const SaveMark form = claimFormSaves(x.db, key);
    ensureWrittenUnchanged(x, changed, form, f.claim);
    measureAsStored(x, key, changed);
    if (const std::optional<QString> refusal = caseRateRefusal(x, f, changed, storedCaseRates(x.db, key)))
        throw EntryError::refusal(*refusal);
    if (x.computationFound)
        *x.computationFound = computed;
    ClaimFields &c = f.claim;
    // A grid the clerk left as it opened is stored as it is stored now: the
    // computation's figures, or the claim form's own as last saved, another
    // workstation's save or the shares a computation saved since gave them
    // included.
    if (x.opened && !changed.charges) {
        if (x.claim.Charges.Summary.Load(key)) {
            showFormCharges(x.claim.Charges.Summary, c.geCharges);
        } else {
            x.claim.Charges.Amounts.Load(key);
            showComputedCharges(x.claim.Charges.Amounts, c.geCharges);
        }
        sumCharges(c.geCharges);
    }
    LoadSaveInfo(x.db, c, x.claim, x.doctor, {key, x.employeeCode}, x.rules);
    x.claim.Member.KeepStoredType = !changed.memberType;
    const bool headerMade = !isSavedClaim(x.db, key);
    x.claim.SaveClaim();
    // The header the record just wrote; the update waits for another save
    // of it in progress and then finds that save's count.
    const QString header = x.claim.IDNum.trimmed();
    const int counted = x.db.execute(
        QStringLiteral("UPDATE Medicare.tbMedPatient SET FormSaveCount = ?, FormSavedBy = ?, FormSavedDate = %1 "
                       "WHERE IDNum = ? AND COALESCE(FormSaveCount, 0) = ?")
            .arg(x.db.sql().now()),
        {form.saves + 1, x.employeeCode, header, form.saves});
    if (counted == 0)
        throw EntryError::refusal(savedMeanwhile(x.db, claimFormSaves(x.db, header)));
    return headerMade;
}

bool saveClaimParts(const SaveContext &x, EntryForm &f, Operation operation)
{
    ClaimFields &c = f.claim;
    const QString admissionNo = c.txtPatInfo[0];
    const EntryRules &rules = x.rules;
    const bool headerMade = saveClaimRecord(x, f, x.idNum);
    if (operation == Operation::Save) {
        SavePhysician(x.db, admissionNo, c.geDoctors, rules);
        SaveCardiologist(x.db, admissionNo, c.geDoctors, rules);
        if (rules.specialConsiderations)
            SaveConfinementInfo(x.db, admissionNo, f.special);
    } else {
        SavePhysician(x.db, admissionNo, c.geDoctors, rules);
        if (rules.specialConsiderations)
            SaveConfinementInfo(x.db, admissionNo, f.special);
        SaveCardiologist(x.db, admissionNo, c.geDoctors, rules);
    }
    if (rules.consent)
        SaveConsentInfo(x.db, x.idNum, f.consent);
    return headerMade;
}

namespace {

void writeQualityObjective(const SaveContext &x, const EntryForm &f)
{
    if (x.siteCode == QLatin1String(site::WQT))
        x.db.call(QStringLiteral("Medicare..sp_Medic_UpdateQualityObjective"),
                  {x.idNum.trimmed(), modTemp::GetUserName(x.db, x.employeeCode), QStringLiteral("3"),
                   f.claim.txtMemNumber.trimmed(), x.employeeCode});
}

} // namespace

RecordPart memberPart(const QString &memberNumber, bool withSex)
{
    QStringList columns = {QStringLiteral("LastName"), QStringLiteral("FirstName"),
                           QStringLiteral("MiddleName"), QStringLiteral("HouseStreet"), QStringLiteral("Barangay"),
                           QStringLiteral("ZipCode"), QStringLiteral("Province"), QStringLiteral("EmployerNum"),
                           QStringLiteral("BirthDate")};
    if (withSex)
        columns << QStringLiteral("MemberSex");
    return {QStringLiteral("Medicare.tbMedMember"), columns, QStringLiteral("MemberNumber = ?"),
            {memberNumber.trimmed()}};
}

RecordPart memberTypePart(const QString &memberNumber)
{
    return {QStringLiteral("Medicare.tbMedMember"), {QStringLiteral("MemberType")}, QStringLiteral("MemberNumber = ?"),
            {memberNumber.trimmed()}};
}

RecordPart employerPart(const QString &employerNumber, bool withContact)
{
    QStringList columns = {QStringLiteral("EmployerName"), QStringLiteral("EmployerAddress")};
    if (!withContact)
        return {QStringLiteral("Medicare.tbMedEmployer"), columns, QStringLiteral("EmployerNum = ?"),
                {employerKey(employerNumber)}};
    // The contact number is read and written by the number's digits, its
    // dashes aside (Claim Form 1): the rows of those digits, the one of the
    // number itself among them.
    columns << QStringLiteral("ContactNum");
    return {QStringLiteral("Medicare.tbMedEmployer"), columns, QStringLiteral("REPLACE(EmployerNum, '-', '') = ?"),
            {withoutDashes(employerKey(employerNumber))}};
}

bool employerDetailsWritten(const ClaimFields &c)
{
    return c.txtMember[5] != c.employerShown[0] || c.txtMember[6] != c.employerShown[1];
}

void measureEmployerWritten(RecordMark &mark, const QString &employerNumber, bool detailsWritten, bool withContact)
{
    const RecordPart written = employerPart(employerNumber, withContact);
    const bool writes = detailsWritten && employerDetailsOpen(employerNumber);
    mark.forget([&](const RecordPart &part) {
        return part.table == written.table &&
               !(writes && part.where == written.where && part.args == written.args && part.columns == written.columns);
    });
}

RecordPart otherHospitalsPart(const QString &memberNumber)
{
    // Whole rows: a save replaces them, and a deletion drops one whole, in
    // the member's turn, which holds while he has none and is not on file.
    RecordPart part{QStringLiteral("Medicare.tbPHICOtherHospital"), {QStringLiteral("*")},
                    QStringLiteral("MemberNumber = ?"), {memberNumber.trimmed()}};
    part.turn = SetTurn{QStringLiteral("member"), memberNumber.trimmed(),
                        QStringLiteral("This member's confinements in other hospitals are being saved at another "
                                       "workstation. Try again in a moment; nothing was saved.")};
    part.changed = otherhospital::changedElsewhere(memberNumber);
    return part;
}

RecordPart ownNumberPart(const QString &hospNum)
{
    return {QStringLiteral("Patient_Data.tbMaster"), {QStringLiteral("Own_PHICMemberNumber")},
            QStringLiteral("hospnum = ?"), {hospNum.trimmed()}};
}

RecordPart usedNumberPart(const QString &stayKey)
{
    const QString stay = stayKey.trimmed();
    return {isAdmissionNumber(stay) ? QStringLiteral("Patient_Data.tbPatient") : QStringLiteral("Patient_Data.tbOutPatient"),
            {QStringLiteral("Used_PHICMemberNumber")}, QStringLiteral("IDNum = ?"), {stay}};
}

RecordPart outsidePurchasesPart(const QString &key)
{
    return {QStringLiteral("Medicare.tbMedActual"),
            {QStringLiteral("PaidBy"), QStringLiteral("DocPaidBy"), QStringLiteral("DrugsOutside"),
             QStringLiteral("LabOutside")},
            QStringLiteral("IDNum = ?"),
            {key.trimmed()}};
}

std::vector<RecordPart> claimParts(const SaveContext &x, const QString &key)
{
    const QString k = key.trimmed();
    const EntryRules &rules = x.rules;
    const bool allCaseRates = rules.savePlan == EntryRules::SavePlan::AllCaseRates;
    // Who encoded the claim last is the save's record of itself, measured
    // with its count (saveClaimRecord), not a clerk's entry.
    QStringList header = ClaimRecord::SavedHeaderColumns();
    header.removeAll(QStringLiteral("EncoderID"));
    if (rules.directFilingPlan) {
        header << QStringLiteral("isTBDotsPatient");
    } else {
        header << QStringLiteral("FooterRemarks") << QStringLiteral("IllnessCode") << QStringLiteral("RVS");
        if (x.isAllowCashMeds)
            header << QStringLiteral("isCashMeds");
    }
    if (x.IsAllowEditPatientDays && rules.savePlan != EntryRules::SavePlan::OldSchedule)
        header << QStringLiteral("PatientDays");
    if (allCaseRates)
        header << QStringLiteral("isPBEF");
    if (x.siteCode == QLatin1String(site::KSV))
        header << QStringLiteral("TransMemberType");
    if (rules.consent)
        header << consentColumns();
    QStringList diagnoses = {QStringLiteral("DiagID"), QStringLiteral("Diagnosis"), QStringLiteral("ICDCode")};
    if (rules.diagnosisDetails)
        diagnoses << QStringLiteral("RVSCode") << QStringLiteral("RelatedOperation") << QStringLiteral("DateOfOperation")
                  << QStringLiteral("Laterality");
    const QString byKey = QStringLiteral("IDNum = ?");
    // The doctors' slots and the special considerations are written whole.
    // The grids' empty rows, which a claim's first save adds, show and save
    // as none.
    std::vector<RecordPart> parts = {
        {QStringLiteral("Medicare.tbMedPatient"), header, byKey, {k}},
        {QStringLiteral("Medicare.tbMedDiagnosis"), diagnoses, byKey, {k}, {QStringLiteral("DiagID")}},
        {QStringLiteral("Medicare.tbMedClaimDoctor"),
         {QStringLiteral("*")},
         byKey,
         {k},
         {QStringLiteral("IDNum"), QStringLiteral("GridRow"), QStringLiteral("DocType")}}};
    if (rules.specialConsiderations) {
        parts.push_back({QStringLiteral("Medicare.tbMedConfinementInfo"), {QStringLiteral("*")}, byKey, {k}});
        // Who paid and the purchases outside, which the special
        // considerations keep on the computation's row.
        parts.push_back(outsidePurchasesPart(k));
    }
    if (allCaseRates)
        parts.push_back(admittingDiagnosisPart(k));
    // WQT's quality objective takes the member number shown (Claim Form 1's
    // step writes it too).
    if (x.siteCode == QLatin1String(site::WQT))
        parts.push_back({QStringLiteral("Medicare.tbQualityObjective"), {QStringLiteral("MemberNumber")}, byKey, {k}});
    return parts;
}

void MemberNotes::member(const QString &memberNumber) const
{
    const QString number = memberNumber.trimmed();
    if (!mark || !db || number.isEmpty())
        return;
    mark->note(*db, memberPart(number, memberSex));
    mark->note(*db, memberTypePart(number));
    if (otherHospitals)
        mark->note(*db, otherHospitalsPart(number));
    // Read after the member's row was noted: an employer changed in between
    // changed that row too, which the save then refuses.
    employer(db->scalar(QStringLiteral("SELECT EmployerNum FROM Medicare.tbMedMember WHERE MemberNumber = ?"), {number})
                 .toString());
}

void MemberNotes::employer(const QString &employerNumber) const
{
    if (mark && db && employerDetailsOpen(employerNumber))
        mark->note(*db, employerPart(employerNumber, employerContact));
}

void MemberNotes::shown(const QString &memberShown, const QString &employerNumber) const
{
    if (!mark)
        return;
    const RecordPart member = memberPart(memberShown, memberSex);
    const RecordPart hospitals = otherHospitalsPart(memberShown);
    const RecordPart employer = employerPart(employerNumber, employerContact);
    const bool employerShown = employerDetailsOpen(employerNumber);
    mark->forget([&](const RecordPart &part) {
        if (part.table == member.table)
            return part.args != member.args;
        if (part.table == hospitals.table)
            return part.args != hospitals.args;
        if (part.table == employer.table)
            return !employerShown || part.args != employer.args;
        return false;
    });
}

bool MemberNotes::holdsMember(const QString &memberNumber) const
{
    const QString number = memberNumber.trimmed();
    if (!mark || number.isEmpty())
        return true;
    return mark->holds(memberPart(number, memberSex)) && mark->holds(memberTypePart(number)) &&
           (!otherHospitals || mark->holds(otherHospitalsPart(number)));
}

bool MemberNotes::holdsEmployer(const QString &employerNumber) const
{
    return !mark || !employerDetailsOpen(employerNumber) || mark->holds(employerPart(employerNumber, employerContact));
}

MemberNotes memberNotes(RecordMark &mark, db::Database &db, const EntryRules &rules)
{
    return {&mark, &db, rules.savePlan == EntryRules::SavePlan::AllCaseRates, false};
}

RecordMark openingMark(const SaveContext &x, const QString &key)
{
    db::Database &db = x.db;
    const EntryRules &rules = x.rules;
    const QString stay = key.trimmed();
    RecordMark mark = RecordMark::ofClaim(stay);
    // A direct filing not saved yet has no rows of its own.
    if (stay.isEmpty() || (rules.directFilingPlan && needsDirectFilingKey(stay)))
        return mark;
    for (RecordPart &part : claimParts(x, stay))
        mark.note(db, std::move(part));
    // The parts the computation saves too, measured only by a save that
    // writes the clerk's change of them.
    for (RecordPart &part : computedClaimParts(stay))
        mark.note(db, std::move(part));
    // The member and patient the load shows: the saved claim's, else the
    // stay's patient's.
    db::Recordset claim = db.query(
        QStringLiteral("SELECT HospNum, MemberNumber FROM Medicare.tbMedPatient WHERE IDNum = ?"), {stay});
    if (claim.isEmpty())
        claim = db.query(QStringLiteral("SELECT s.HospNum, m.SSSGSIS AS MemberNumber FROM (SELECT HospNum FROM "
                                        "Patient_Data.tbPatient WHERE IDNum = ? UNION ALL SELECT HospNum FROM "
                                        "Patient_Data.tbOutPatient WHERE IDNum = ?) s LEFT JOIN Patient_Data.tbMaster m "
                                        "ON m.hospnum = s.HospNum"),
                         {stay, stay});
    if (claim.isEmpty())
        return mark;
    memberNotes(mark, db, rules).member(claim.text(QStringLiteral("MemberNumber")));
    if (rules.savePlan == EntryRules::SavePlan::AllCaseRates) {
        mark.note(db, ownNumberPart(claim.text(QStringLiteral("HospNum"))));
        mark.note(db, usedNumberPart(stay));
    }
    return mark;
}

QString storedMemberType(db::Database &db, const QString &key, const ComboBox &types)
{
    const QString stored =
        db.scalar(QStringLiteral("SELECT MemberType FROM Medicare.tbMedPatient WHERE IDNum = ?"), {key.trimmed()})
            .toString();
    // Position 0, or nothing stored, is no type, not the list's first.
    ComboBox shown = types;
    shown.choose(static_cast<int>(fmt::leadingNumber(stored)) - 1);
    return shown.text;
}

void writeTransmittalCategory(const SaveContext &x, const QString &key, const EntryForm &f)
{
    if (x.siteCode == QLatin1String(site::KSV))
        UpdateTransmittalCategory(x.db, key, f.transmittal, storedMemberType(x.db, key, f.claim.cmbType));
}

namespace {

// The New schedule's Save: the claim and its parts, the footer, then the
// codes, the one package and the days; no log rows. The old schedule's is
// the same without package or days.
void saveNewSchedule(const SaveContext &x, EntryForm &f)
{
    const QString key = x.idNum.trimmed();
    saveClaimParts(x, f, Operation::Save);
    SaveFooterRemarks(x.db, key, f.txtFooter.trimmed());
    writeQualityObjective(x, f);
    writeIllnessCodes(x, f);
    if (x.rules.savePlan == EntryRules::SavePlan::NewSchedule) { // the old schedule has no package or days
        writeCaseRates(x, f);
        writePatientDays(x, f);
    }
    writeTransmittalCategory(x, x.idNum, f);
}

} // namespace

void SaveEntries(const SaveContext &x, EntryForm &f)
{
    if (x.rules.savePlan != EntryRules::SavePlan::AllCaseRates) {
        saveNewSchedule(x, f);
        return;
    }
    ClaimFields &c = f.claim;
    const QString key = x.idNum.trimmed();
    const bool headerMade = saveClaimParts(x, f, Operation::Save);

    SaveFooterRemarks(x.db, key, f.txtFooter.trimmed());
    // The discharge as the transfer above left it: the one shown, or the
    // stored one whole.
    if (modTemp::GetSwitch(x.db, QStringLiteral("4")))
        x.db.execute(QStringLiteral("UPDATE Medicare.tbMedPatient SET dcrdate = ? WHERE IDNum = ?"), {c.dtpDcr, key});
    writeQualityObjective(x, f);
    writeHeaderCodes(x, f, headerMade);
    const NumbersStored stored = writeMemberUpdates(x, f);
    writePatientDays(x, f);
    writeTransmittalCategory(x, x.idNum, f);
    modTemp::InsertLogs(x.db, x.employeeCode, QStringLiteral("Data Entry: Updated ") + key + QStringLiteral(" Data"),
                        key);
    writePatientAudit(x, f, stored);
}

} // namespace cd::entry
