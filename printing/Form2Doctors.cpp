/*
 * Fills the doctor boxes of one form page for a given doctor number n. Physician, surgeon and
 * anesthesiologist share DoctorBlock, with a Role constant supplying the positions; the
 * cardiologist has a routine of its own. Each picks the n-th printable slot, stores that doctor's
 * PHIC fee in the shared Form2State and refreshes the total, then writes either the doctor's
 * details or "n/a". The physician's filler must run first for a page, because it clears the state
 * the others add to, the cardiologist's fee included.
 */
#include "printing/Form2Doctors.h"

#include "common/BillingLookups.h"
#include "common/DoctorInfo.h"
#include "common/DoctorLookups.h"
#include "common/HospitalSettings.h"
#include "common/Sites.h"
#include "platform/components/ClaimRecord.h"
#include "platform/components/DoctorRoles.h"
#include "platform/fmt/Format.h"
#include "platform/num/Currency.h"
#include "printing/Form2Fields.h"

#include <algorithm>

namespace cd::printing {

namespace {

const QString kNotApplicable = QStringLiteral("n/a");
const QString kSeeAttached = QStringLiteral("SEE ATTACHED");

// The slot of the n-th of a role's printable doctors, 0 for none.
int nthPrintable(const std::vector<int> &filled, int n)
{
    // With slots 1 and 3 filled, n = 2 gives slot 3 and n = 3 gives 0. Slots count from 1, so 0
    // cannot be mistaken for a real one.
    return n >= 1 && n <= int(filled.size()) ? filled[size_t(n - 1)] : 0;
}

// Where one role's block lies on the form, and how the role differs.
struct Role {
    DoctorRole role;
    const char *letter;
    // Seven consecutive boxes start here: the physician's 53 runs to 59, and the surgeon's 60
    // follows directly. Moving one start without the others makes the blocks overwrite each other.
    int first;     // name; then two numbers, services, actual, share, patient's share
    int dateField; // date performed
    int hmoField;  // site TXAV: HMO share, then the 'FD' amount
    // Returns a reference into the claim record, so the record must outlive its use.
    const ClaimRecord::DoctorCollection &(*list)(const ClaimRecord &);
};

// The physician's date has a position of its own: 109 carries the tracking
// number's bars.
const Role kPhysician{DoctorRole::Physician, "P", 53, 385, 120,
                      [](const ClaimRecord &c) -> const ClaimRecord::DoctorCollection & { return c.Doctors.Physicians; }};
const Role kSurgeon{DoctorRole::Surgeon, "S", 60, 99, 122,
                    [](const ClaimRecord &c) -> const ClaimRecord::DoctorCollection & { return c.Doctors.Surgeons; }};
const Role kAnesthesiologist{
    DoctorRole::Anesthesiologist, "A", 67, 100, 124,
    [](const ClaimRecord &c) -> const ClaimRecord::DoctorCollection & { return c.Doctors.Anesthesiologists; }};

// Holds references only, so it must not outlive its arguments; the fillers build one, run it and
// drop it in a single statement.
class DoctorBlock {
public:
    DoctorBlock(const FillContext &c, FormFields &f, Form2State &s, const ClaimRecord &claim, const Role &role, int n)
        : c_(c), f_(f), s_(s), claim_(claim), role_(role), n_(n)
    {
    }

    void run();

private:
    bool site(const char *code) const { return c_.siteCode == QLatin1String(code); }
    // The comparison is strict, so an admission on the implementation date itself already counts
    // as the newer form.
    bool beforeForms() const { return admitted_ < c_.settings.FormsImplementationDate.date(); }
    bool beforeAcr() const { return admitted_ < c_.settings.ACRFormsImplementationDate.date(); }
    void blank();
    void printable(const ClaimRecord::DoctorRow &row, int slot);
    QString services(const QString &text);
    QString datePerformed(const ClaimRecord::DoctorRow &row);
    void patientShare(const ClaimRecord::DoctorRow &row);

    const FillContext &c_;
    FormFields &f_;
    Form2State &s_;
    const ClaimRecord &claim_;
    const Role &role_;
    int n_;
    // Set by run before blank or printable is called, since beforeForms and beforeAcr compare
    // against it.
    QDate admitted_;
};

void DoctorBlock::run()
{
    if (role_.role == DoctorRole::Physician) {
        // The physician starts a page's doctors.
        s_.seeAttached = false;
        s_.phicPF = {};
        s_.cardiologistPF = 0;
        s_.totalPHICPF = 0;
    }
    admitted_ = admissionDateOf(c_.db, claim_.IDNum.trimmed());
    const auto &doctors = role_.list(claim_);
    const int slot = nthPrintable(printableSlots(doctors), n_);
    if (slot == 0) {
        // Zeroed and summed again even though nobody prints, so this role adds nothing to the
        // page's total.
        s_.rolePF(role_.role) = 0;
        s_.sumPHICPF();
        blank();
        return;
    }
    printable(doctors.Item(slot), slot);
}

void DoctorBlock::blank()
{
    for (int p = role_.first; p <= role_.first + 6; ++p)
        f_.set(p, kNotApplicable);
    switch (role_.role) {
    case DoctorRole::Physician:
        // WQT's older forms carry no physician's date.
        if (!site(site::WQT) || !beforeForms())
            f_.set(role_.dateField, kNotApplicable);
        break;
    case DoctorRole::Surgeon:
        f_.set(role_.dateField, kNotApplicable);
        // Position 93 gets an empty text here rather than "n/a", and only under this setting;
        // without it the position is left alone.
        if (c_.settings.isAllowOperationDate)
            f_.set(93, QString());
        break;
    case DoctorRole::Anesthesiologist:
        f_.set(role_.dateField, kNotApplicable);
        break;
    }
    if (site(site::TXAV) && beforeForms()) {
        f_.set(role_.hmoField, formAmount(0));
        f_.set(role_.hmoField + 1, formAmount(0));
    }
}

void DoctorBlock::printable(const ClaimRecord::DoctorRow &row, int slot)
{
    // The doctor's fee in the role and number of his slot: a doctor in two
    // roles gives each block its own.
    const QString tag = doctors::roleTag(doctors::roleOfTag(QLatin1String(role_.letter)), slot);
    // The tag carries the slot, not the page's number: with slots 1 and 4 printable, page 2 asks
    // for the fee of slot 4.
    s_.rolePF(role_.role) = mdlMembers::GetDoctorPHICPF(c_.db, claim_.IDNum, row.DoctorCode, tag);
    s_.sumPHICPF();
    const int p = role_.first;
    f_.set(p, row.DoctorName);
    f_.set(p + 1, row.DoctorNumber1);
    f_.set(p + 2, row.DoctorNumber2);
    f_.set(p + 3, services(row.ServicePerformed));
    f_.set(p + 4, formAmount(row.ActualPF));
    f_.set(p + 5, formAmount(row.MedicarePF));
    const QString date = datePerformed(row);
    // A null text means the box is left untouched, which is not the same as writing "n/a" or an
    // empty text.
    if (!date.isNull())
        f_.set(role_.dateField, date);
    patientShare(row);
    if (role_.role == DoctorRole::Physician && site(site::KSV))
        f_.set(94, n_ <= 2 ? QStringLiteral("Medical Fee") : QStringLiteral("Referral Date"));
    // The setting picks the source: this surgeon's own date, or the operation date looked up by
    // claim number alone.
    if (role_.role == DoctorRole::Surgeon && !site(site::WQT))
        f_.set(93, c_.settings.IsAllowShowPerformedDate
                       ? formDate(row.DatePerformed)
                       : formDate(mdlMembers::OperationDateRecorded(c_.db, claim_.IDNum)));
}

QString DoctorBlock::services(const QString &text)
{
    if (!site(site::WQT))
        return text;
    const qsizetype length = text.trimmed().size();
    // A text of 120 characters prints in full for an admission before the forms date and is
    // replaced from that date on; one of 138 is replaced either way. The length is taken without
    // outer blanks, but a text that fits is returned untrimmed.
    if (length > 137 || (length > 110 && !beforeForms())) {
        // Set here but not cleared for a short text, so a long physician's text still counts after
        // the surgeon's short one. The next physician's run resets it.
        s_.seeAttached = true;
        return kSeeAttached;
    }
    return text;
}

// The date field's text, or a null text when the block leaves it alone.
QString DoctorBlock::datePerformed(const ClaimRecord::DoctorRow &row)
{
    switch (role_.role) {
    case DoctorRole::Physician: {
        // Every site's form reads the physician's own date as it reads the
        // surgeon's; WQT reads it from the claim's physicians, on its newer
        // forms only.
        if (!site(site::WQT))
            return formDate(row.DatePerformed);
        // Only an admission before both dates leaves the field alone; reaching either date is
        // enough to go on.
        if (beforeForms() && beforeAcr())
            return {};
        // A doctor number beyond this claim's physicians has no date.
        clsPhysician physicians;
        // The claim number must be in place before the load, which is given only the database.
        physicians.IdNum = claim_.IDNum;
        physicians.LoadPhysicianInfo(c_.db);
        const int slot = nthPrintable(printableSlots(physicians), n_);
        return slot == 0 ? kNotApplicable : formDate(physicians.DatePeformed(slot));
    }
    case DoctorRole::Surgeon:
        return formDate(row.DatePerformed);
    case DoctorRole::Anesthesiologist: {
        clsAnesthesiologist anesthesiologists;
        anesthesiologists.IdNum = claim_.IDNum;
        if (!anesthesiologists.LoadAnesInfo(c_.db))
            return formDate(row.DatePerformed); // the claim record's own row
        const int slot = nthPrintable(printableSlots(anesthesiologists), n_);
        return slot == 0 ? kNotApplicable : formDate(anesthesiologists.DatePeformed(slot));
    }
    }
    return {};
}

void DoctorBlock::patientShare(const ClaimRecord::DoctorRow &row)
{
    // The physician's cut-off is the ACR date, that of the other two roles the forms date, so
    // between the two dates the roles on one page can take different branches.
    const bool older = role_.role == DoctorRole::Physician ? beforeAcr() : beforeForms();
    const int share = role_.first + 6;
    if (!(site(site::TXAV) && older)) {
        f_.set(share, formAmount(row.PatientPF));
        return;
    }
    // The role's enum value is the index, so the order of DoctorRole decides which element belongs
    // to whom.
    const size_t r = static_cast<size_t>(role_.role);
    const double hmo = mdlMembers::GetDoctorHMOAmount(c_.db, claim_.IDNum, row.DoctorCode);
    const double fd = mdlMembers::GetDoctorFDAmount(c_.db, claim_.IDNum, row.DoctorCode);
    s_.doctorHMOAmount[r] = hmo;
    s_.doctorFDAmount[r] = fd;
    if (role_.role == DoctorRole::Physician) {
        using num::Currency;
        // An actual fee of 10,000 less HMO 2,000, FD 500 and Medicare 3,000 leaves 4,500. The
        // physician's subtraction is done in Currency, while the other roles subtract doubles and
        // leave the rest to formAmount.
        const Currency rest = Currency::fromDouble(row.ActualPF) -
                              (Currency::fromDouble(hmo + fd) + Currency::fromDouble(row.MedicarePF));
        f_.set(share, fmt::formatAmount(rest, QStringLiteral("##,###,##0.00")));
    } else {
        f_.set(share, formAmount(row.ActualPF - (hmo + fd + row.MedicarePF)));
    }
    f_.set(role_.hmoField, formAmount(hmo));
    f_.set(role_.hmoField + 1, formAmount(fd));
}

} // namespace

QString formDate(const QDateTime &date)
{
    // A missing date comes back as "n/a" and not as a null text, so a null from datePerformed
    // keeps its meaning of leaving the box alone.
    if (fmt::standsForNoDate(date.date()))
        return kNotApplicable;
    return fmt::formatDate(date, QStringLiteral("mm/dd/yyyy"));
}

bool isPrintableCode(const QString &code)
{
    // Blanks are trimmed only for the empty test; the two excluded codes must match exactly, case
    // included.
    return !code.trimmed().isEmpty() && code != QLatin1String("36M") && code != QLatin1String("37M");
}

std::vector<int> printableSlots(const ClaimRecord::DoctorCollection &doctors)
{
    // Codes "A1", "", "36M" and "B2" give slots 1 and 4, so page 2 carries the doctor of slot 4.
    std::vector<int> filled;
    for (int k = 1; k <= doctors.Count(); ++k)
        if (isPrintableCode(doctors.Item(k).DoctorCode))
            filled.push_back(k);
    return filled;
}

std::vector<int> printableSlots(const DoctorInfo &doctors)
{
    std::vector<int> filled;
    // Capped at kMaxDoctors, so no higher slot is asked for even when the count is larger.
    for (int k = 1; k <= std::min(doctors.count(), DoctorInfo::kMaxDoctors); ++k)
        if (isPrintableCode(doctors.DocCode(k)))
            filled.push_back(k);
    return filled;
}

void FillForm2Physician(const FillContext &context, FormFields &form, Form2State &state, const ClaimRecord &claim,
                        int doctorNo)
{
    DoctorBlock(context, form, state, claim, kPhysician, doctorNo).run();
}

void FillForm2Surgeon(const FillContext &context, FormFields &form, Form2State &state, const ClaimRecord &claim,
                      int doctorNo)
{
    DoctorBlock(context, form, state, claim, kSurgeon, doctorNo).run();
}

void FillForm2Anesthesiologist(const FillContext &context, FormFields &form, Form2State &state,
                               const ClaimRecord &claim, int doctorNo)
{
    DoctorBlock(context, form, state, claim, kAnesthesiologist, doctorNo).run();
}

void FillForm2Cardiologist(const FillContext &context, FormFields &form, Form2State &state, int doctorNo,
                           const QString &idNum)
{
    // A fresh load: nothing of an earlier claim's cardiologists prints.
    clsCardiologist cardiologists;
    cardiologists.IdNum = idNum;
    cardiologists.LoadCardioInfo(context.db);
    const int slot = nthPrintable(printableSlots(cardiologists), doctorNo);
    // The cardiologist's fee has a field of its own in the state, outside rolePF, and is looked up
    // by slot as for the other roles.
    state.cardiologistPF =
        slot == 0 ? 0
              : mdlMembers::GetDoctorPHICPF(context.db, idNum, cardiologists.DocCode(slot),
                                            doctors::roleTag(doctors::Role::Cardiologist, slot));
    // Summed before the early return, so a page without a cardiologist gets a fresh total too.
    state.sumPHICPF();
    if (slot == 0) {
        // This block also has seven boxes, but with one doctor number instead of two, and its date
        // comes last, at 107.
        for (int p = 101; p <= 107; ++p)
            form.set(p, kNotApplicable);
        return;
    }
    QString services = cardiologists.ServicePerformed(slot);
    // The limit is 110 whatever the admission date, unlike DoctorBlock's services, where 111 to
    // 137 characters still fit the older forms.
    if (context.siteCode == QLatin1String(site::WQT) && services.trimmed().size() > 110) {
        state.seeAttached = true;
        services = kSeeAttached;
    }
    const QString mask = QStringLiteral("##,###,##0.00");
    form.set(101, cardiologists.DocName(slot));
    form.set(102, cardiologists.PHICNumber(slot));
    form.set(103, services);
    form.set(104, fmt::formatAmount(cardiologists.ActualPF(slot), mask));
    form.set(105, fmt::formatAmount(cardiologists.MedicarePF(slot), mask));
    form.set(106, fmt::formatAmount(cardiologists.PatientPF(slot), mask));
    form.set(107, formDate(cardiologists.DatePeformed(slot)));
}

} // namespace cd::printing
