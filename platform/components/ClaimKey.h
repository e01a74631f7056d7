#pragma once
// The claim key IDNum tells by its last character what kind of claim it is:
// a digit an admission (Patient_Data.tbPatient), "B" an out-patient visit
// (Patient_Data.tbOutPatient), "D" a direct filing, held only in the claim
// tables. Letters compare exactly ("b" is not "B").
//
// The lookups do not all send the other keys the same way, so each keeps to
// one of three rules:
//
//   rule            digit        "B"          "D"           other / empty
//   AdmissionDate   admissions   visits       claim header  admissions
//   PatientTable    in-patient   out-patient  out-patient   out-patient
//   Billing         in-patient   out-patient  in-patient    in-patient
#include "platform/num/Currency.h"

#include <QString>
#include <optional>

namespace cd {

enum class ClaimKind {
    Admission,     // last character "0" to "9"
    OutPatient,    // "B"
    DirectFiling,  // "D"
    Other,         // any other last character, or an empty key
};

ClaimKind classifyClaimKey(const QString &idNum);

enum class ClaimRule { AdmissionDate, PatientTable, Billing };

// Whether the rule reads the out-patient side (visits, out-patient bill
// lines, the day-based discharge comparison) for a key of this kind.
// Under AdmissionDate a direct filing reads the claim header instead.
bool readsOutPatientSide(ClaimRule rule, ClaimKind kind);

// The table of admission dates of a key under the AdmissionDate rule.
QString admissionDateTable(ClaimKind kind);
// Admissions or visits; in-patient or out-patient bill lines.
QString patientTableOf(bool outPatient);
QString billLinesTableOf(bool outPatient);

// The hospital's claim on the insurer as the claim's bill carries it: one
// line of this revenue code, which the computation's save posts.
inline constexpr char kHospitalClaimRevenue[] = "SS";
// The bill lines that carry it: an admission's bill for an admission, the
// visit's for any other key but a direct filing, whose claim is its claim
// form's charges ("" then).
QString hospitalClaimBillOf(ClaimKind kind);
// The line of a computation, by its "Hosp Claim" answer (`isPTB`) and the
// insurer's share of the hospital charges: the share when the hospital
// files the claim and the share is above 0; none when the member files it
// himself ('N': the hospital claims nothing) or there is no share.
std::optional<num::Currency> hospitalClaimLine(const QString &isPTB, num::Currency share);

// What an over paid claim has to give back, as the payment list shows it
// under "Refund": the payments beyond the hospital claim, less what was
// refunded of them already; none while the payments, to the centavo, do not
// go beyond the claim.
std::optional<num::Currency> refundDue(num::Currency hospitalClaim, num::Currency payments, num::Currency refunded);

} // namespace cd
