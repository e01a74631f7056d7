#pragma once
// The main filler of Claim Form 2: every value of the form that the claim
// record, the claim's diagnoses and a few lookups give, handed to the open
// template by position in a fixed order (the doctor and confinement fillers
// set other positions around it). What the print reads back afterwards (the
// diagnosis count, the total deduction) it leaves in the print state.
//
// The admission period decides which groups of positions are filled: the
// old forms before FormsImplementationDate, the New-schedule forms from it,
// the All Case Rates forms from ACRFormsImplementationDate. Sites switch
// single rules; each is named where it applies.
//
// The fill keeps no state of its own. A failure (a lookup, a position the
// template lacks, an admission date that is no date) ends it at that step
// and reaches the caller; the positions set before keep their values.
#include "platform/components/ClaimRecord.h"
#include "printing/Form2State.h"

#include <QDate>
#include <QDateTime>
#include <QString>

namespace cd {
struct HospitalSettings;
namespace db {
class Database;
}
} // namespace cd

namespace cd::printing {

class FormFields;

enum class Period { Old, NewSchedule, AllCaseRates };

// The period of an admission date: before FormsImplementationDate old, from
// it New-schedule, from ACRFormsImplementationDate All Case Rates.
Period periodOf(const QDate &admitted, const HospitalSettings &settings);
// The admission date of a claim as the printers read it (the claim's
// admission or visit, "mm/dd/yyyy"); throws std::runtime_error when the
// claim has none or it is no date.
QDate admissionDateOf(db::Database &db, const QString &idNum);

// What the fill reads besides the claim: the connection, the settings and
// site, the clock, the user, and the entry window's print options.
struct FillContext {
    db::Database &db;
    const HospitalSettings &settings;
    QString siteCode;
    QDateTime serverDate;
    QDate today;          // the workstation's date, printed beside the signatory
    QString employeeCode; // the user's initials, and the temporary amounts
    QString employeeName; // the signatory when the hospital signs with the user's account
    bool maternityPackage = false;
    QString payService, payTo, transDates;
};

// Fills the form from the claim held by `claim` (loaded, with its charges
// table). fillDetails false stops after the diagnoses' joined texts
// (position 51); hideDoctor goes to position 119 at site ZORB on
// New-schedule forms.
void FillForm2(const FillContext &context, FormFields &form, Form2State &state, const ClaimRecord &claim,
               bool fillDetails, bool hideDoctor);

// The four All Case Rates details of one diagnosis of the claim, as the
// claim record read it with its text and code, into slot `slot` (1 to 40);
// nothing when the slot is out of range.
void LoadDiagnosisSlot(const ClaimRecord::DiagnosisValues &diagnosis, int slot, DiagnosisSlots &dx);

// The All Case Rates form shows four diagnoses a page and holds slots for
// ten pages; a page after the tenth reads slots 1 to 4. Fills those slots
// with the page's diagnoses (4p-3 to 4p of the claim's list), so a claim
// with more than 40 diagnoses prints every one. Nothing for pages 1 to 10.
void FillDiagnosisPage(FormFields &form, const ClaimRecord &claim, int page);

// A text cut to the 255 characters a form field holds.
QString cut(const QString &text);
// The final diagnoses on the form's one line, as the medical records write
// a final diagnosis: each trimmed, empty ones left out, joined with "; ",
// then cut to 255 characters.
QString diagnosisLine(const QStringList &diagnoses);
// Amounts on the form: "##,###,##0.00".
QString formAmount(double amount);

} // namespace cd::printing
