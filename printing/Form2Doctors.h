#pragma once
// The doctor blocks of Claim Form 2: page n shows physician n, surgeon n,
// anesthesiologist n and, on New-schedule forms, cardiologist n. The
// physician, surgeon and anesthesiologist fillers read the claim record's
// doctor lists and run in that order for one n (the physician's starts the
// sequence); the cardiologist's reads the claim's cardiologists itself.
//
// A doctor is printable when its role holds at least n doctors and the
// code of doctor n is neither empty nor "36M" nor "37M"; any other block
// prints "n/a". The fillers leave in the print state whether a services
// text was replaced by "SEE ATTACHED" (site WQT) and the insurer's share of
// each printed doctor's fee with their total, a doctor that does not print
// counting 0.
#include "printing/Form2Fill.h"

namespace cd::printing {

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
// Whether a doctor's code prints (not empty, "36M" or "37M").
bool isPrintableCode(const QString &code);

} // namespace cd::printing
