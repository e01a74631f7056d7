// The claim XML files: the claims of a transmittal (or one claim) with every
// value the files carry, and each claim's lists.
//
// Values come back as text, ready to be written, in the forms of the
// insurer's eClaims file format: dates "MM-DD-YYYY", times "hh:mmAM"
// on the 12-hour clock, amounts with two decimals and a point and no
// separators, the claim type "ALL-CASE-RATE" or "Z-BENEFIT", flags "Y" or
// "N" (nothing stored is "N"), and the insurer's codes of membership type
// (S, G, I, NS, NO, PS, PG, P), relationship ('M' member, 'S' spouse, 'C'
// child, 'P' parent), patient type ('I', 'O'), disposition ('I' improved,
// 'R' recovered, 'H' home against advice, 'A' absconded, 'E' expired, 'T'
// transferred), accommodation ('P' private, 'N' non-private) and laterality
// ('L', 'R', 'B', 'N' none). A stored code that is none of the insurer's is
// sent as nothing rather than made up. Where nothing is known the value is
// NULL; a date picker left at 01/01/1900 counts as no date.
#include "platform/components/ClaimRecord.h"
#include "platform/components/DoctorRows.h"
#include "platform/components/PackageKey.h"
#include "platform/db/DbError.h"
#include "platform/db/Procedures.h"
#include "platform/fmt/Format.h"
#include "procedures/TransmittalRules.h"

#include <QHash>
#include <QSet>

namespace {

using namespace cd;
using num::Currency;

const QDate kNoDate(1900, 1, 1);

QVariant dayText(const QVariant &raw)
{
    const QDateTime at = db::Recordset::normalise(raw).toDateTime();
    if (!at.isValid() || at.date() <= kNoDate)
        return {};
    return fmt::formatDate(at.date(), QStringLiteral("mm-dd-yyyy"));
}

QVariant timeText(const QVariant &raw)
{
    const QDateTime at = db::Recordset::normalise(raw).toDateTime();
    if (!at.isValid() || at.date() <= kNoDate)
        return {};
    return fmt::formatDate(at, QStringLiteral("hh:nnAM/PM"));
}

QString amountText(Currency amount)
{
    return fmt::formatAmount(amount, QStringLiteral("0.00"));
}

QVariant amountText(const QVariant &raw)
{
    if (raw.isNull())
        return {};
    return amountText(Currency::fromVariant(db::Recordset::normalise(raw)));
}

QString yesNo(bool yes)
{
    return yes ? QStringLiteral("Y") : QStringLiteral("N");
}

// "Y" for an amount of a centavo or more, as the file shows amounts.
QString yesForSome(Currency amount)
{
    return yesNo(num::compareToCentavo(amount, Currency()) > 0);
}

QString text(const db::Recordset &rs, const char *column)
{
    return rs.text(QLatin1String(column));
}

QVariant value(const db::Recordset &rs, const char *column)
{
    return rs.value(QLatin1String(column));
}

bool isAdmission(const QString &idNum)
{
    return !idNum.isEmpty() && idNum.back().isDigit() && idNum.back().unicode() < 128;
}

// The rows of a result as texts under the given column names, in that order;
// a name a row does not set is NULL.
class TextRows {
public:
    explicit TextRows(QStringList columns) : columns_(std::move(columns))
    {
        for (qsizetype i = 0; i < columns_.size(); ++i)
            index_.insert(columns_[i].toLower(), static_cast<int>(i));
    }

    void startRow() { rows_.emplace_back(columns_.size()); }
    void set(const char *column, const QVariant &value)
    {
        const auto it = index_.constFind(QString::fromLatin1(column).toLower());
        if (it == index_.cend())
            throw db::DbError(QStringLiteral("The claim XML rows have no column %1.").arg(QLatin1String(column)));
        rows_.back()[*it] = value.isNull() ? QVariant() : QVariant(db::Recordset::toText(value));
    }
    db::Recordset result() { return db::Recordset(columns_, std::move(rows_)); }

private:
    QStringList columns_;
    QHash<QString, int> index_;
    std::vector<db::Row> rows_;
};

QStringList columnList(std::initializer_list<const char *> names)
{
    QStringList out;
    for (const char *n : names)
        out << QString::fromLatin1(n);
    return out;
}

// ---------------------------------------------------------------------------
// The claim rows
// ---------------------------------------------------------------------------

const QStringList &claimColumns()
{
    static const QStringList columns = columnList({
        "PxID", "UserName", "UserPassword", "HospitalCode", "HospitalEmail", "TransmittalNum", "TotalClaims",
        "ClaimNumber", "TrackingNumber", "PhilhealthClaimType", "PatientType", "IsEmergency", "MemberNumber",
        "MemberLastName", "MemberFirstName", "MemberMiddleName", "MemberBirthDate", "MembershipType",
        "MailingAddress", "ZipCode", "MemberSex", "LandlineNo", "MobileNo", "EmailAddress", "PatientIs",
        "PatientPIN", "PatientLastName", "PatientFirstName", "PatientMiddleName", "PatientBirthDate", "PatientSex",
        "PEN", "EmployerName", "PatientReferred", "ReferredIHCPAccreCode", "AdmissionDate", "AdmissionTime",
        "DischargeDate", "DischargeTime", "Disposition", "ExpiredDate", "ExpiredTime", "ReferralIHCPAccreCode",
        "ReferralReasons", "AccommodationType", "AdmissionDiagnosis", "FirstDischargeDiagnosis",
        "SecondDischargeDiagnosis", "EnoughBenefitsHCI", "EnoughBenefitsPF", "EnoughBenefits", "TotalHCIFees",
        "TotalProfFees", "GrandTotal", "HCITotalActualCharges", "HCIDiscount", "HCIPhilhealthBenefit",
        "HCITotalAmount", "HCIMemberPatient", "HCIHMO", "HCIOthers", "PFTotalActualCharges", "PFDiscount",
        "PFPhilhealthBenefit", "PFTotalAmount", "PFMemberPatient", "PFHMO", "PFOthers", "DrugsMedicinesSupplies",
        "DMSTotalAmount", "Examinations", "ExamTotalAmount", "CataractPreAuth", "HEMOSessionDate",
        "CHEMOSessionDate", "PeritonealSessionDate", "RadioLINACSessionDate", "RadioCOBALTSessionDate",
        "BloodSessionDate", "BrachySessionDate", "SDebrimentSessionDate", "MCPCheckUpDate1", "MCPCheckUpDate2",
        "MCPCheckUpDate3", "MCPCheckUpDate4", "TBType", "NTPCardNo", "Day0ARV", "Day3ARV", "Day7ARV", "RIG",
        "ABPOthers", "ABPSpecify", "EssentialNewbornCare", "NewbornHearingScreeningTest", "NewbornScreeningTest",
        "FilterCardNo", "Drying", "SkinToSkin", "CordClamping", "Prophylaxis", "Weighing", "VitaminK", "BCG",
        "NonSeparation", "HepatitisB", "ZBenefitCode", "PreAuthDate", "ChiefComplaint", "BriefHistory",
        "CourseWard", "PertinentFindings", "BP", "CR", "RR", "Temp", "HEENT", "ChestLungs", "CVS", "Abdomen",
        "GUIE", "SkinExtremities", "NeuroExam", "PrenatalConsultation", "MCPOrientation", "ExpectedDeliveryDate",
        "VitalSigns", "PregnancyLowRisk", "LMP", "MenarcheAge", "ObstetricG", "ObstetricP", "Obstetric_T",
        "Obstetric_P", "Obstetric_A", "Obstetric_L", "MultiplePregnancy", "OvarianCyst", "MyomaUteri",
        "PlacentaPrevia", "Miscarriages", "StillBirth", "PreEclampsia", "Eclampsia", "PrematureContraction",
        "Hypertension", "HeartDisease", "Diabetes", "ThyroidDisaster", "Obesity", "Asthma", "Epilepsy",
        "RenalDisease", "BleedingDisorders", "PreviousCS", "UterineMyomectomy", "CompanyName", "CompanyTIN",
        "BIRPermitNumber", "ReceiptNumber", "ReceiptDate", "VATExemptSale", "VAT", "Total", "ITEMQuantity",
        "ITEMUnitPrice", "ITEMDescription", "ITEMAmount"});
    return columns;
}

// The claim header with its Claim Form 1, member, employer, patient, visit,
// special considerations, computation, Claim Form 3 and receipt; the sums of
// its charges, discounts, HMO shares and doctors' fees and the relationship
// recorded with Claim Form 1.
const QString kClaimSelect = QStringLiteral(
    "SELECT A.IDNum, TRIM(A.TransmittalNum) AS TransmittalNum, A.TrackingNumber, A.AdmDate, A.dcrdate, A.MemberType, "
    "A.LastName AS ALast, A.FirstName AS AFirst, A.MiddleName AS AMiddle, A.Sex AS ASex, "
    "A.Relationship AS ARelation, A.AdmittingDiagnosis, "
    "COALESCE(F.MemberNumber, A.MemberNumber) AS MemberNumber, "
    "M.LastName AS MLast, M.FirstName AS MFirst, M.MiddleName AS MMiddle, M.BirthDate AS MBirth, M.MemberSex, "
    "M.HouseStreet AS MStreet, M.Barangay AS MBarangay, M.Province AS MProvince, M.ZipCode AS MZip, "
    "M.LandlineNo, M.MobileNo, M.EmailAddress, E.EmployerNum, E.EmployerName, "
    "P.LastName AS PLast, P.FirstName AS PFirst, P.MiddleName AS PMiddle, P.BirthDate AS PBirth, P.Sex AS PSex, "
    "P.Own_PHICMemberNumber AS OwnPIN, O.ERNum, "
    "I.isPatientReferred, I.pReferredIHCPAccreCode, I.PatientDisposition, I.ReferralIHCPAccreCode, "
    "I.ReferralReason, I.AccomodationType, I.CataractPreAuth, I.HemoProcedureDates, I.ChemoProcedureDates, "
    "I.PDProcedureDates, I.RLINACProcedureDates, I.RCOBALTProcedureDates, I.BTProcedureDates, "
    "I.BrachyProcedureDates, I.SDProcedureDates, I.MCPPackageFirst, I.MCPPackageSecond, I.MCPPackageThird, "
    "I.MCPPackageFourth, I.TBDotsPackge, I.NTPCardNo, I.ABPackageDayZero, I.ABPackageDayThree, "
    "I.ABPackageDaySeven, I.ABPackageRIG, I.ABPackageOthers, I.ABPackageSpecify, I.NewbornCarePackge, "
    "I.NCPFilterCardNo, I.ENewbornCareIDON, I.ENewbornCareEStSC, I.ENewbornCareTCC, I.ENewbornCareEP, "
    "I.ENewbornCareWotN, I.ENewbornCareVkA, I.ENewbornCareBCGV, I.ENewbornCareNsoMBfEBFI, I.ENewbornCareHepaB, "
    "I.ZBPCode, I.ZBPPreAuthDate, "
    "X.PaidBy, X.DocPaidBy, X.DrugsOutside, X.LabOutside, "
    "(SELECT SUM(COALESCE(C.ActualRoomBoard, 0) + COALESCE(C.ActualDrug, 0) + COALESCE(C.ActualOthers, 0) + "
    "COALESCE(C.ActualOR, 0)) FROM Medicare.tbMedClaim C WHERE C.IDNum = A.IDNum) AS HciActual, "
    "(SELECT SUM(COALESCE(C.MedRoomBoard, 0) + COALESCE(C.MedDrug, 0) + COALESCE(C.MedOthers, 0) + "
    "COALESCE(C.MedOR, 0)) FROM Medicare.tbMedClaim C WHERE C.IDNum = A.IDNum) AS HciBenefit, "
    "(SELECT SUM(S.Amount) FROM Medicare.tbMedSOADiscount S WHERE S.IDNum = A.IDNum) AS HciDiscount, "
    "(SELECT SUM(S.Amount) FROM Medicare.tbMedSOAHMO S WHERE S.IDNum = A.IDNum "
    "AND COALESCE(S.DocCode, '') = '') AS HciHmo, "
    "(SELECT SUM(S.Amount) FROM Medicare.tbMedSOAHMO S WHERE S.IDNum = A.IDNum "
    "AND COALESCE(S.DocCode, '') <> '') AS PfHmo, "
    "(SELECT SUM(D.ActualPF) FROM Medicare.tbMedClaimDoctor D WHERE D.IDNum = A.IDNum "
    "AND COALESCE(D.DocCode, '') <> '') AS PfActual, "
    "(SELECT SUM(D.MedicarePF) FROM Medicare.tbMedClaimDoctor D WHERE D.IDNum = A.IDNum "
    "AND COALESCE(D.DocCode, '') <> '') AS PfBenefit, "
    "(SELECT MIN(L.Relationship) FROM Medicare.tbMedRelationship L WHERE L.IDNum = A.IDNum) AS FormRelation, "
    "T.ChiefComplaint, T.BriefHistory, T.CourseWard, T.PertinentFindings, T.BP, T.CR, T.RR, T.Temp, T.HEENT, "
    "T.ChestLungs, T.CVS, T.Abdomen, T.GUIE, T.SkinExtremities, T.NeuroExam, T.PrenatalConsultation, "
    "T.MCPOrientation, T.ExpectedDeliveryDate, T.VitalSigns, T.PregnancyLowRisk, T.LMP, T.MenarcheAge, "
    "T.ObstetricG, T.ObstetricP, T.Obstetric_T, T.Obstetric_P, T.Obstetric_A, T.Obstetric_L, T.MultiplePregnancy, "
    "T.OvarianCyst, T.MyomaUteri, T.PlacentaPrevia, T.Miscarriages, T.StillBirth, T.PreEclampsia, T.Eclampsia, "
    "T.PrematureContraction, T.Hypertension, T.HeartDisease, T.Diabetes, T.ThyroidDisaster, T.Obesity, T.Asthma, "
    "T.Epilepsy, T.RenalDisease, T.BleedingDisorders, T.PreviousCS, T.UterineMyomectomy, "
    "R.CompanyName, R.CompanyTIN, R.BIRPermitNumber, R.ReceiptNumber, R.ReceiptDate, R.VATExemptSale, R.VAT, "
    "R.Total, R.ItemQuantity, R.ItemUnitPrice, R.ItemDescription, R.ItemAmount "
    "FROM Medicare.tbMedPatient A "
    "LEFT JOIN Medicare.tbMedForm1 F ON F.IDNum = A.IDNum "
    "LEFT JOIN Medicare.tbMedMember M ON M.MemberNumber = COALESCE(F.MemberNumber, A.MemberNumber) "
    "LEFT JOIN Medicare.tbMedEmployer E ON E.EmployerNum = COALESCE(NULLIF(F.employernum, ''), M.EmployerNum) "
    "LEFT JOIN Patient_Data.tbMaster P ON P.hospnum = A.HospNum "
    "LEFT JOIN Patient_Data.tbOutPatient O ON O.IDNum = A.IDNum "
    "LEFT JOIN Medicare.tbMedConfinementInfo I ON I.IDNum = A.IDNum "
    "LEFT JOIN Medicare.tbMedActual X ON X.IDNum = A.IDNum "
    "LEFT JOIN Medicare.tbMedClaimForm3 T ON T.IDNum = A.IDNum "
    "LEFT JOIN Medicare.tbMedClaimReceipt R ON R.IDNum = A.IDNum ");

// The hospital's account on the insurer's portal and its codes.
struct Hospital {
    QVariant userName, password, code, email;
    QHash<QString, QVariant> memberTypes; // the hospital's membership type to the insurer's code
};

Hospital hospital(db::Database &db)
{
    Hospital h;
    const db::Recordset rs = db.query(
        QStringLiteral("SELECT HospitalCode, HospitalEmail, eClaimsUserName, eClaimsPassword FROM Medicare.tbMedHospital") +
        db.sql().limit(1));
    if (!rs.isEmpty()) {
        h.code = rs.text(QStringLiteral("HospitalCode")).trimmed();
        h.email = rs.value(QStringLiteral("HospitalEmail"));
        h.userName = rs.value(QStringLiteral("eClaimsUserName"));
        h.password = rs.value(QStringLiteral("eClaimsPassword"));
    }
    const db::Recordset types = db.query(QStringLiteral("SELECT code, eClaimsCode FROM Medicare.tbmedtype"));
    for (const db::Row &row : types.rows())
        h.memberTypes.insert(db::Recordset::toText(row[0]).trimmed(), row[1]);
    return h;
}

QString joined(std::initializer_list<QString> parts)
{
    QStringList kept;
    for (const QString &p : parts)
        if (!p.trimmed().isEmpty())
            kept << p.trimmed();
    return kept.join(QStringLiteral(", "));
}

// The first value that is neither NULL nor empty text.
QVariant firstGiven(std::initializer_list<QVariant> values)
{
    for (const QVariant &v : values)
        if (!v.isNull() && !db::Recordset::toText(v).isEmpty())
            return v;
    return {};
}

// A box as the windows store it: a flag, "1" or "0", "Y" or "N"; nothing
// stored is no.
bool isSet(const QVariant &flag)
{
    const QVariant v = db::Recordset::normalise(flag);
    if (v.isNull())
        return false;
    const QString t = v.toString().trimmed().toUpper();
    return !(t.isEmpty() || t == u"0" || t == u"N" || t == u"NO" || t == u"FALSE");
}

// The insurer's flags are "Y" or "N", never empty.
QString flagText(const QVariant &flag)
{
    return yesNo(isSet(flag));
}

// A coded value in the insurer's form: its letters in capitals when it is
// one of the codes, else nothing (no code is made up).
QVariant codeOf(const QVariant &stored, std::initializer_list<const char *> codes)
{
    const QString code = db::Recordset::toText(db::Recordset::normalise(stored)).trimmed().toUpper();
    for (const char *c : codes)
        if (code == QLatin1String(c))
            return code;
    return {};
}

// A claim's diagnoses in the one order the windows show them and Claim
// Form 2 prints them.
std::vector<ClaimRecord::DiagnosisRow> diagnoses(db::Database &db, const QString &idNum)
{
    return ClaimRecord::DiagnosisList::read(db, idNum);
}

// A text read from a diagnosis: nothing stored is NULL.
QVariant givenText(const QString &text)
{
    return text.isEmpty() ? QVariant() : QVariant(text);
}

void claimRow(TextRows &out, const db::Recordset &rs, const Hospital &h, const QString &totalClaims,
              const std::vector<ClaimRecord::DiagnosisRow> &dx)
{
    out.startRow();
    const QString idNum = text(rs, "IDNum");
    out.set("PxID", idNum);
    out.set("UserName", h.userName);
    // Kept scrambled: the writer restores it for the file alone.
    out.set("UserPassword", h.password);
    out.set("HospitalCode", h.code);
    out.set("HospitalEmail", h.email);
    out.set("TransmittalNum", value(rs, "TransmittalNum"));
    out.set("TotalClaims", totalClaims);
    out.set("ClaimNumber", idNum);
    out.set("TrackingNumber", value(rs, "TrackingNumber"));
    out.set("PhilhealthClaimType",
            text(rs, "ZBPCode").trimmed().isEmpty() ? QStringLiteral("ALL-CASE-RATE") : QStringLiteral("Z-BENEFIT"));
    out.set("PatientType", isAdmission(idNum) ? QStringLiteral("I") : QStringLiteral("O"));
    out.set("IsEmergency", yesNo(!isAdmission(idNum) && !text(rs, "ERNum").trimmed().isEmpty()));

    // The member of Claim Form 1.
    out.set("MemberNumber", value(rs, "MemberNumber"));
    out.set("MemberLastName", value(rs, "MLast"));
    out.set("MemberFirstName", value(rs, "MFirst"));
    out.set("MemberMiddleName", value(rs, "MMiddle"));
    out.set("MemberBirthDate", dayText(value(rs, "MBirth")));
    out.set("MembershipType", codeOf(h.memberTypes.value(text(rs, "MemberType").trimmed()),
                                     {"S", "G", "I", "NS", "NO", "PS", "PG", "P"}));
    out.set("MailingAddress", joined({text(rs, "MStreet"), text(rs, "MBarangay"), text(rs, "MProvince")}));
    out.set("ZipCode", value(rs, "MZip"));
    out.set("MemberSex", value(rs, "MemberSex"));
    out.set("LandlineNo", value(rs, "LandlineNo"));
    out.set("MobileNo", value(rs, "MobileNo"));
    out.set("EmailAddress", value(rs, "EmailAddress"));

    // The patient: the member, or the member's spouse, child or parent.
    const QString relation =
        firstGiven({value(rs, "ARelation"), value(rs, "FormRelation")}).toString().trimmed().toUpper();
    const QString patientIs = relation == u"S" || relation == u"C" || relation == u"P" ? relation : QStringLiteral("M");
    out.set("PatientIs", patientIs);
    out.set("PatientPIN", patientIs == u"M" ? value(rs, "MemberNumber") : value(rs, "OwnPIN"));
    out.set("PatientLastName", firstGiven({value(rs, "ALast"), value(rs, "PLast")}));
    out.set("PatientFirstName", firstGiven({value(rs, "AFirst"), value(rs, "PFirst")}));
    out.set("PatientMiddleName", firstGiven({value(rs, "AMiddle"), value(rs, "PMiddle")}));
    out.set("PatientBirthDate", dayText(value(rs, "PBirth")));
    out.set("PatientSex", firstGiven({value(rs, "ASex"), value(rs, "PSex")}));
    out.set("PEN", value(rs, "EmployerNum"));
    out.set("EmployerName", value(rs, "EmployerName"));

    // The confinement.
    out.set("PatientReferred", flagText(value(rs, "isPatientReferred")));
    out.set("ReferredIHCPAccreCode", value(rs, "pReferredIHCPAccreCode"));
    out.set("AdmissionDate", dayText(value(rs, "AdmDate")));
    out.set("AdmissionTime", timeText(value(rs, "AdmDate")));
    out.set("DischargeDate", dayText(value(rs, "dcrdate")));
    out.set("DischargeTime", timeText(value(rs, "dcrdate")));
    const QVariant disposition = codeOf(value(rs, "PatientDisposition"), {"I", "R", "H", "A", "E", "T"});
    out.set("Disposition", disposition);
    if (disposition.toString() == u"E") {
        out.set("ExpiredDate", dayText(value(rs, "dcrdate")));
        out.set("ExpiredTime", timeText(value(rs, "dcrdate")));
    }
    out.set("ReferralIHCPAccreCode", value(rs, "ReferralIHCPAccreCode"));
    out.set("ReferralReasons", value(rs, "ReferralReason"));
    out.set("AccommodationType", value(rs, "AccomodationType"));
    out.set("AdmissionDiagnosis", value(rs, "AdmittingDiagnosis"));
    // The discharge diagnoses: the claim's first two.
    out.set("FirstDischargeDiagnosis", dx.size() > 0 ? givenText(dx[0].Diagnosis) : QVariant());
    out.set("SecondDischargeDiagnosis", dx.size() > 1 ? givenText(dx[1].Diagnosis) : QVariant());

    // Who paid what the benefit did not: three letters of the entry's
    // "Paid by" boxes, "ABC" none of them. The single-patient file's one
    // answer follows the transmittal file's rule: "Y" when either was paid.
    const QVariant hciPaid = value(rs, "PaidBy"), pfPaid = value(rs, "DocPaidBy");
    out.set("EnoughBenefitsHCI", hciPaid);
    out.set("EnoughBenefitsPF", pfPaid);
    const auto paid = [](const QVariant &v) { return !v.isNull() && db::Recordset::toText(v) != u"ABC"; };
    out.set("EnoughBenefits", yesNo(paid(hciPaid) || paid(pfPaid)));

    // The charges: the hospital's (with the discounts and HMO shares of the
    // statement of account) and the doctors' of Claim Form 2.
    const bool hasCharges = !rs.isNull(QStringLiteral("HciActual"));
    const Currency hciActual = rs.money(QStringLiteral("HciActual")), hciBenefit = rs.money(QStringLiteral("HciBenefit"));
    const Currency hciDiscount = rs.money(QStringLiteral("HciDiscount")), hciHmo = rs.money(QStringLiteral("HciHmo"));
    const bool hasFees = !rs.isNull(QStringLiteral("PfActual"));
    const Currency pfActual = rs.money(QStringLiteral("PfActual")), pfBenefit = rs.money(QStringLiteral("PfBenefit"));
    const Currency pfHmo = rs.money(QStringLiteral("PfHmo"));
    const Currency zero;
    // Who paid what the benefit left ("Y" or "N"): the member or patient
    // for what no HMO took, an HMO, others (none recorded here).
    const Currency hciLeft = hciActual - hciDiscount - hciBenefit;
    if (hasCharges) {
        out.set("TotalHCIFees", amountText(hciActual));
        out.set("HCITotalActualCharges", amountText(hciActual));
        out.set("HCIDiscount", amountText(hciDiscount));
        out.set("HCIPhilhealthBenefit", amountText(hciBenefit));
        out.set("HCITotalAmount", amountText(hciLeft));
    }
    out.set("HCIMemberPatient", yesForSome(hciLeft - hciHmo));
    out.set("HCIHMO", yesForSome(hciHmo));
    out.set("HCIOthers", yesNo(false));
    const Currency pfLeft = pfActual - pfBenefit;
    if (hasFees) {
        out.set("TotalProfFees", amountText(pfActual));
        out.set("PFTotalActualCharges", amountText(pfActual));
        out.set("PFDiscount", amountText(zero));
        out.set("PFPhilhealthBenefit", amountText(pfBenefit));
        out.set("PFTotalAmount", amountText(pfLeft));
    }
    out.set("PFMemberPatient", yesForSome(pfLeft - pfHmo));
    out.set("PFHMO", yesForSome(pfHmo));
    out.set("PFOthers", yesNo(false));
    if (hasCharges || hasFees)
        out.set("GrandTotal", amountText(hciActual + pfActual));
    // Purchases outside the hospital.
    if (!rs.isNull(QStringLiteral("PaidBy")) || !rs.isNull(QStringLiteral("DrugsOutside"))) {
        const Currency drugs = rs.money(QStringLiteral("DrugsOutside")), exams = rs.money(QStringLiteral("LabOutside"));
        out.set("DrugsMedicinesSupplies", yesForSome(drugs));
        out.set("DMSTotalAmount", amountText(drugs));
        out.set("Examinations", yesForSome(exams));
        out.set("ExamTotalAmount", amountText(exams));
    }
    out.set("CataractPreAuth", value(rs, "CataractPreAuth"));

    // Special considerations.
    static const std::pair<const char *, const char *> sessions[] = {
        {"HEMOSessionDate", "HemoProcedureDates"},         {"CHEMOSessionDate", "ChemoProcedureDates"},
        {"PeritonealSessionDate", "PDProcedureDates"},     {"RadioLINACSessionDate", "RLINACProcedureDates"},
        {"RadioCOBALTSessionDate", "RCOBALTProcedureDates"}, {"BloodSessionDate", "BTProcedureDates"},
        {"BrachySessionDate", "BrachyProcedureDates"},     {"SDebrimentSessionDate", "SDProcedureDates"}};
    for (const auto &[column, source] : sessions)
        out.set(column, value(rs, source));
    static const std::pair<const char *, const char *> days[] = {
        {"MCPCheckUpDate1", "MCPPackageFirst"}, {"MCPCheckUpDate2", "MCPPackageSecond"},
        {"MCPCheckUpDate3", "MCPPackageThird"}, {"MCPCheckUpDate4", "MCPPackageFourth"},
        {"Day0ARV", "ABPackageDayZero"},        {"Day3ARV", "ABPackageDayThree"},
        {"Day7ARV", "ABPackageDaySeven"},       {"RIG", "ABPackageRIG"},
        {"ABPOthers", "ABPackageOthers"},       {"PreAuthDate", "ZBPPreAuthDate"}};
    for (const auto &[column, source] : days)
        out.set(column, dayText(value(rs, source)));
    out.set("TBType", value(rs, "TBDotsPackge"));
    out.set("NTPCardNo", value(rs, "NTPCardNo"));
    out.set("ABPSpecify", value(rs, "ABPackageSpecify"));
    // The newborn care package's boxes, one letter each: "ENH" all three.
    const QString care = text(rs, "NewbornCarePackge");
    out.set("EssentialNewbornCare", yesNo(care.size() > 0 && care.at(0) == u'E'));
    out.set("NewbornScreeningTest", yesNo(care.size() > 1 && care.at(1) == u'N'));
    out.set("NewbornHearingScreeningTest", yesNo(care.size() > 2 && care.at(2) == u'H'));
    out.set("FilterCardNo", value(rs, "NCPFilterCardNo"));
    static const std::pair<const char *, const char *> essential[] = {
        {"Drying", "ENewbornCareIDON"},   {"SkinToSkin", "ENewbornCareEStSC"}, {"CordClamping", "ENewbornCareTCC"},
        {"Prophylaxis", "ENewbornCareEP"}, {"Weighing", "ENewbornCareWotN"},  {"VitaminK", "ENewbornCareVkA"},
        {"BCG", "ENewbornCareBCGV"},      {"NonSeparation", "ENewbornCareNsoMBfEBFI"},
        {"HepatitisB", "ENewbornCareHepaB"}};
    for (const auto &[column, source] : essential)
        out.set(column, flagText(value(rs, source)));
    out.set("ZBenefitCode", value(rs, "ZBPCode"));

    // Claim Form 3.
    for (const char *column : {"ChiefComplaint", "BriefHistory", "CourseWard", "PertinentFindings", "BP", "CR", "RR",
                               "Temp", "HEENT", "ChestLungs", "CVS", "Abdomen", "GUIE", "SkinExtremities", "NeuroExam",
                               "MenarcheAge", "ObstetricG", "ObstetricP", "Obstetric_T", "Obstetric_P", "Obstetric_A",
                               "Obstetric_L"})
        out.set(column, value(rs, column));
    for (const char *column : {"PrenatalConsultation", "ExpectedDeliveryDate", "LMP"})
        out.set(column, dayText(value(rs, column)));
    for (const char *column :
         {"MCPOrientation", "VitalSigns", "PregnancyLowRisk", "MultiplePregnancy", "OvarianCyst", "MyomaUteri",
          "PlacentaPrevia", "Miscarriages", "StillBirth", "PreEclampsia", "Eclampsia", "PrematureContraction",
          "Hypertension", "HeartDisease", "Diabetes", "ThyroidDisaster", "Obesity", "Asthma", "Epilepsy",
          "RenalDisease", "BleedingDisorders", "PreviousCS", "UterineMyomectomy"})
        out.set(column, flagText(value(rs, column)));

    // The receipt of the purchases and its item.
    for (const char *column : {"CompanyName", "CompanyTIN", "BIRPermitNumber", "ReceiptNumber"})
        out.set(column, value(rs, column));
    out.set("ReceiptDate", dayText(value(rs, "ReceiptDate")));
    for (const char *column : {"VATExemptSale", "VAT", "Total"})
        out.set(column, amountText(value(rs, column)));
    const QVariant quantity = value(rs, "ItemQuantity");
    out.set("ITEMQuantity", quantity.isNull() ? QVariant() : QVariant(fmt::numberText(quantity.toDouble())));
    out.set("ITEMUnitPrice", amountText(value(rs, "ItemUnitPrice")));
    out.set("ITEMDescription", value(rs, "ItemDescription"));
    out.set("ITEMAmount", amountText(value(rs, "ItemAmount")));
}

// The claims of a transmittal number, or with a true second argument the
// claim of that key: one row per claim, in key order. TotalClaims is the
// number of the transmittal's claims (1 for a claim not transmitted yet). An
// empty key finds no claim.
CLAIMSDESK_READING_PROCEDURE(MedicRep_PatientXML)
{
    const QString key = call.text(0);
    const bool byClaim = call.flag(1);
    TextRows out(claimColumns());
    if (key.trimmed().isEmpty())
        return out.result();
    const Hospital h = hospital(call.db);
    // A transmittal's claims are those that carry its number, however stored.
    const QString carried = transmittal_rules::carriedNumber(QStringLiteral("A.TransmittalNum"));
    const QString claims = byClaim ? QStringLiteral("A.IDNum = ?") : QStringLiteral("%1 = ?").arg(carried);
    const db::Recordset rs =
        call.db.query(kClaimSelect + QStringLiteral("WHERE %1 ORDER BY A.IDNum").arg(claims), {key.trimmed()});
    // A transmittal's diagnoses are read at once, its claims' each in the
    // claim record's one order.
    const std::map<QString, std::vector<ClaimRecord::DiagnosisRow>> dx = ClaimRecord::DiagnosisList::readOfClaims(
        call.db, QStringLiteral("SELECT A.IDNum FROM Medicare.tbMedPatient A WHERE %1").arg(claims), {key.trimmed()});
    const std::vector<ClaimRecord::DiagnosisRow> none;
    QSet<QString> seen;
    std::vector<int> rows;
    for (int r = 0; r < rs.recordCount(); ++r) {
        const QString id = db::Recordset::toText(rs.rows()[static_cast<size_t>(r)][0]);
        if (!seen.contains(id)) {
            seen.insert(id);
            rows.push_back(r);
        }
    }
    db::Recordset walk = rs;
    for (int r : rows) {
        walk.move(r);
        QString total = QString::number(rows.size());
        if (byClaim) {
            const QString number = walk.text(QStringLiteral("TransmittalNum"));
            total = number.isEmpty()
                        ? QStringLiteral("1")
                        : db::Recordset::toText(call.db.scalar(
                              QStringLiteral("SELECT COUNT(*) FROM Medicare.tbMedPatient A WHERE %1 = ?").arg(carried),
                              {number}));
        }
        const auto claimDx = dx.find(walk.text(QStringLiteral("IDNum")));
        claimRow(out, walk, h, total, claimDx == dx.end() ? none : claimDx->second);
    }
    return out.result();
}

// ---------------------------------------------------------------------------
// The lists of a claim
// ---------------------------------------------------------------------------

// The ICD codes and the procedures by RVS code follow the claim's
// diagnoses, each diagnosis's own.
db::Recordset icdCodes(db::Database &db, const QString &idNum)
{
    TextRows out(columnList({"ICDCode"}));
    for (const ClaimRecord::DiagnosisRow &d : diagnoses(db, idNum)) {
        if (d.ICDCode.isEmpty())
            continue;
        out.startRow();
        out.set("ICDCode", d.ICDCode);
    }
    return out.result();
}

db::Recordset procedures(db::Database &db, const QString &idNum)
{
    TextRows out(columnList({"RelatedProcedure", "RVSCode", "ProcedureDate", "Laterality"}));
    for (const ClaimRecord::DiagnosisRow &d : diagnoses(db, idNum)) {
        if (d.RVSCode.isEmpty())
            continue;
        out.startRow();
        out.set("RelatedProcedure", givenText(d.RelatedOperation));
        out.set("RVSCode", d.RVSCode);
        // The date of operation is kept as the clerk typed it.
        const QString typed = d.DateOfOperation.trimmed();
        const auto read = fmt::readDate(typed);
        out.set("ProcedureDate", read ? dayText(QVariant(*read)) : givenText(typed));
        const QVariant side = codeOf(d.Laterality, {"L", "R", "B", "N"});
        out.set("Laterality", side.isNull() ? QStringLiteral("N") : side);
    }
    return out.result();
}

db::Recordset professionals(db::Database &db, const QString &idNum)
{
    TextRows out(columnList({"DoctorAccreCode", "Doctorlastname", "DoctorFirstName", "DoctorMiddleName", "WithCoPay",
                             "DoctorCoPay", "DoctorSignDate"}));
    // The doctors of Claim Form 2 in the order of its grid; they sign the
    // form on the day of discharge.
    db::Recordset rs = db.query(
        QStringLiteral("SELECT C.DoctorNumber1, D.PhilHealthNum, D.LastName, D.FirstName, D.MiddleName, C.PatientPF, "
                       "A.dcrdate FROM Medicare.tbMedClaimDoctor C "
                       "LEFT JOIN Build_File.tbcoDoctor D ON D.DoctorID = %1 "
                       "LEFT JOIN Medicare.tbMedPatient A ON A.IDNum = C.IDNum "
                       "WHERE C.IDNum = ? AND COALESCE(%1, '') <> '' ORDER BY C.GridRow")
            .arg(doctors::codeOf(QStringLiteral("C.DocCode"))),
        {idNum});
    for (; !rs.eof(); rs.moveNext()) {
        out.startRow();
        out.set("DoctorAccreCode", firstGiven({value(rs, "DoctorNumber1"), value(rs, "PhilHealthNum")}));
        out.set("Doctorlastname", value(rs, "LastName"));
        out.set("DoctorFirstName", value(rs, "FirstName"));
        out.set("DoctorMiddleName", value(rs, "MiddleName"));
        const Currency coPay = rs.money(QStringLiteral("PatientPF"));
        out.set("WithCoPay", yesForSome(coPay));
        out.set("DoctorCoPay", amountText(coPay));
        out.set("DoctorSignDate", dayText(value(rs, "dcrdate")));
    }
    return out.result();
}

db::Recordset caseRates(db::Database &db, const QString &idNum)
{
    TextRows out(columnList({"ACRCaseRateCode1", "ACRICDCode1", "ACRRVSCode1", "ACRCaseRateAmount1", "ACRCaseRateCode2",
                             "ACRICDCode2", "ACRRVSCode2", "ACRCaseRateAmount2"}));
    // The case rates of the computation: the package and the ICD or RVS code
    // it was chosen by (its case type '2' is by RVS code), the whole case
    // rate times its multiplier. A second package '1' means none. A package
    // is named as every reader reads its ID, blanks aside; an ID stored more
    // than once names none. The joins find each row stored under the ID, so
    // such an ID is told by its rows here rather than by a search of the
    // packages for each claim of a transmittal.
    db::Recordset rs = db.query(
        QStringLiteral("SELECT X.PackageID, X.PackageIDSecondary, X.FirstICDRVS, X.SecondICDRVS, X.FirstMultiplier, "
                       "X.SecondMultiplier, K.PackageID AS Stored1, K.CaseType AS CaseType1, K.Amount AS Amount1, "
                       "S.PackageID AS Stored2, S.CaseType AS CaseType2, S.Amount AS Amount2 "
                       "FROM Medicare.tbMedActual X LEFT JOIN Medicare.tbMedPackage K ON %1 "
                       "LEFT JOIN Medicare.tbMedPackage S ON %2 WHERE X.IDNum = ? AND %3")
            .arg(packages::sameKey(QStringLiteral("K.PackageID"), QStringLiteral("X.PackageID")),
                 packages::sameKey(QStringLiteral("S.PackageID"), QStringLiteral("X.PackageIDSecondary")),
                 packages::someIn(QStringLiteral("X.PackageID"))),
        {idNum});
    if (rs.eof())
        return out.result();
    // The computation is one row (its key is the claim's); more rows are
    // the package rows of an ID stored more than once.
    QSet<QString> stored1, stored2;
    for (; !rs.eof(); rs.moveNext()) {
        stored1.insert(text(rs, "Stored1"));
        stored2.insert(text(rs, "Stored2"));
    }
    rs.moveFirst();
    out.startRow();
    auto rate = [&](const char *codeColumn, const char *package, const char *byCode, const char *caseType,
                    const char *amount, const char *multiplier, const char *icd, const char *rvs,
                    const char *amountColumn, bool storedOnce) {
        const QString id = packages::key(text(rs, package));
        out.set(codeColumn, rs.isNull(QLatin1String(package)) ? QVariant() : QVariant(id));
        if (packages::none(id)) {
            out.set(icd, QString());
            out.set(rvs, QString());
            out.set(amountColumn, QString());
            return;
        }
        const bool byRvs = storedOnce && text(rs, caseType) == u"2";
        out.set(icd, byRvs ? QString() : text(rs, byCode));
        out.set(rvs, byRvs ? text(rs, byCode) : QString());
        const qint64 times = std::max<qint64>(1, rs.integer(QLatin1String(multiplier), 1));
        out.set(amountColumn, amountText(storedOnce ? rs.money(QLatin1String(amount)) * times : Currency()));
    };
    rate("ACRCaseRateCode1", "PackageID", "FirstICDRVS", "CaseType1", "Amount1", "FirstMultiplier", "ACRICDCode1",
         "ACRRVSCode1", "ACRCaseRateAmount1", stored1.size() == 1);
    rate("ACRCaseRateCode2", "PackageIDSecondary", "SecondICDRVS", "CaseType2", "Amount2", "SecondMultiplier",
         "ACRICDCode2", "ACRRVSCode2", "ACRCaseRateAmount2", stored2.size() == 1);
    return out.result();
}

db::Recordset consultations(db::Database &db, const QString &idNum)
{
    TextRows out(columnList({"VisitDate", "AOGWeeks", "Weight", "CardiacRate", "RespiratoryRate", "BloodPressure",
                             "Temperature"}));
    db::Recordset rs = db.query(QStringLiteral("SELECT VisitDate, AOGWeeks, Weight, CardiacRate, RespiratoryRate, "
                                               "BloodPressure, Temperature FROM Medicare.tbMedPrenatalConsultation "
                                               "WHERE IDNum = ? ORDER BY VisitNum"),
                                {idNum});
    for (; !rs.eof(); rs.moveNext()) {
        out.startRow();
        out.set("VisitDate", dayText(value(rs, "VisitDate")));
        for (const char *column : {"AOGWeeks", "Weight", "CardiacRate", "RespiratoryRate", "BloodPressure", "Temperature"})
            out.set(column, value(rs, column));
    }
    return out.result();
}

QVariant quantityText(const QVariant &raw)
{
    return raw.isNull() ? QVariant() : QVariant(fmt::numberText(db::Recordset::normalise(raw).toDouble()));
}

db::Recordset drugPurchases(db::Database &db, const QString &idNum)
{
    TextRows out(columnList({"PurchaseDate", "DrugCode", "PNDFCode", "GenericName", "BrandName", "Preparation",
                             "DRGQuantity"}));
    db::Recordset rs = db.query(QStringLiteral("SELECT PurchaseDate, DrugCode, PNDFCode, GenericName, BrandName, "
                                               "Preparation, Quantity FROM Medicare.tbMedClaimDrugPurchase "
                                               "WHERE IDNum = ? ORDER BY LineNum"),
                                {idNum});
    for (; !rs.eof(); rs.moveNext()) {
        out.startRow();
        out.set("PurchaseDate", dayText(value(rs, "PurchaseDate")));
        for (const char *column : {"DrugCode", "PNDFCode", "GenericName", "BrandName", "Preparation"})
            out.set(column, value(rs, column));
        out.set("DRGQuantity", quantityText(value(rs, "Quantity")));
    }
    return out.result();
}

db::Recordset examPurchases(db::Database &db, const QString &idNum)
{
    TextRows out(columnList({"DiagnosticDate", "DiagnosticType", "DiagnosticName", "XLOQuantity"}));
    db::Recordset rs = db.query(QStringLiteral("SELECT DiagnosticDate, DiagnosticType, DiagnosticName, Quantity "
                                               "FROM Medicare.tbMedClaimExamPurchase WHERE IDNum = ? ORDER BY LineNum"),
                                {idNum});
    for (; !rs.eof(); rs.moveNext()) {
        out.startRow();
        out.set("DiagnosticDate", dayText(value(rs, "DiagnosticDate")));
        out.set("DiagnosticType", value(rs, "DiagnosticType"));
        out.set("DiagnosticName", value(rs, "DiagnosticName"));
        out.set("XLOQuantity", quantityText(value(rs, "Quantity")));
    }
    return out.result();
}

// A list of a claim by its code: '1' ICD codes, '2' procedures by RVS code,
// '3' doctors, '4' case rates, '5' prenatal consultations, '6' drugs and
// medicines and '7' diagnostic examinations bought outside the hospital.
CLAIMSDESK_READING_PROCEDURE(MedicRep_PatientXML_Multiple)
{
    const QString idNum = call.text(0).trimmed();
    const QString code = call.text(1).trimmed();
    if (code == u"1")
        return icdCodes(call.db, idNum);
    if (code == u"2")
        return procedures(call.db, idNum);
    if (code == u"3")
        return professionals(call.db, idNum);
    if (code == u"4")
        return caseRates(call.db, idNum);
    if (code == u"5")
        return consultations(call.db, idNum);
    if (code == u"6")
        return drugPurchases(call.db, idNum);
    if (code == u"7")
        return examPurchases(call.db, idNum);
    throw db::DbError(QStringLiteral("MedicRep_PatientXML_Multiple has no list '%1'.").arg(code));
}

} // namespace
