#pragma once
// The doctor blocks of Claim Form 2: page n shows the n-th printable
// physician, surgeon, anesthesiologist and cardiologist of the claim. The
// physician, surgeon and anesthesiologist fillers read the claim record's
// doctor lists and run in that order for one n (the physician's starts the
// sequence); the cardiologist's reads the claim's cardiologists itself.
//
// A doctor is printable when its code is neither empty nor "36M" nor "37M";
// the claim form keeps empty slots between doctors, which count for no page.
// A role with fewer than n printable doctors prints "n/a" in every box of its
// block. The fillers leave in the print state whether a services text was
// replaced by "SEE ATTACHED" (site WQT) and the insurer's share of each
// printed doctor's fee with their total, a doctor that does not print
// counting 0.
#include "common/DoctorInfo.h"
#include "platform/components/ClaimRecord.h"
#include "printing/Form2Fill.h"

#include <vector>

namespace cd::printing {

// The slots (from 1) of a role's printable doctors, in their order: page n
// carries the doctor of the n-th.
std::vector<int> printableSlots(const ClaimRecord::DoctorCollection &doctors);
std::vector<int> printableSlots(const DoctorInfo &doctors);

void FillForm2Physician(const FillContext &context, FormFields &form, Form2State &state, const ClaimRecord &claim,
                        int doctorNo);
void FillForm2Surgeon(const FillContext &context, FormFields &form, Form2State &state, const ClaimRecord &claim,
                      int doctorNo);
void FillForm2Anesthesiologist(const FillContext &context, FormFields &form, Form2State &state,
                               const ClaimRecord &claim, int doctorNo);
void FillForm2Cardiologist(const FillContext &context, FormFields &form, Form2State &state, int doctorNo,
                           const QString &idNum);

// A date on the form: "MM/dd/yyyy", or "n/a" for no date and for 1 January
// 1900 and earlier.
QString formDate(const QDateTime &date);
// Whether a doctor's code prints (not blank, "36M" or "37M").
bool isPrintableCode(const QString &code);

} // namespace cd::printing
