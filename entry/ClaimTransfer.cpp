#include "entry/ClaimTransfer.h"

#include "entry/DiagnosisData.h"
#include "entry/DoctorSlots.h"
#include "entry/EntryError.h"
#include "common/StoredMoments.h"
#include "platform/components/ClaimRecord.h"
#include "platform/components/DoctorComponent.h"
#include "platform/db/Database.h"
#include "platform/fmt/DateText.h"
#include "platform/fmt/Format.h"
#include "platform/num/Currency.h"

#include <algorithm>

namespace cd::entry {

namespace {

constexpr int kCode = 1, kActual = 3, kMedicare = 4, kPatient = 5, kServices = 6, kDatePerformed = 7;

template <class Record>
auto &collectionOf(Record &claim, DoctorFamily::Kind kind)
{
    switch (kind) {
    case DoctorFamily::Physicians:
        return claim.Doctors.Physicians;
    case DoctorFamily::Surgeons:
        return claim.Doctors.Surgeons;
    case DoctorFamily::Anesthesiologists:
        break;
    }
    return claim.Doctors.Anesthesiologists;
}

double amountOf(const QString &cell, bool money)
{
    const double n = fmt::leadingNumber(cell);
    return money ? num::Currency::fromDouble(n).toDouble() : n;
}

// How the transfer treats a doctor's Date Performed cell.
enum class DateUse { Skip, Read, EmptyDate, NoDate };

DateUse dateUse(const DoctorFamily &family, bool adding, const QString &cell)
{
    if (adding)
        return cell.isEmpty() ? DateUse::EmptyDate : DateUse::Read;
    // A date the clerk erased is none.
    if (cell.isEmpty())
        return DateUse::NoDate;
    if (family.dateUpdate == DoctorFamily::DigitFirst && !cell.at(0).isDigit())
        return DateUse::Skip;
    return DateUse::Read;
}

// Every date the transfer will read must be one; checked before anything
// is set, so that a refused transfer leaves the record as it was.
void checkDates(const ClaimFields &f, const ClaimRecord &claim, const EntryRules &rules)
{
    for (const DoctorFamily &family : rules.recordFamilies) {
        const int held = collectionOf(claim, family.kind).Count();
        for (size_t i = 0; i < family.rows.size(); ++i) {
            const int row = family.rows[i];
            const QString &cell = f.geDoctors.textMatrix(row, kDatePerformed);
            if (dateUse(family, static_cast<int>(i) + 1 > held, cell) != DateUse::Read)
                continue;
            if (const fmt::TypedDay day = performedDay(cell, rules.doctorRowCaptions.value(row - 1)); day.refused())
                throw EntryError(day.refusal);
        }
    }
}

void transferDoctors(const ClaimFields &f, ClaimRecord &claim, DoctorComponent &doctor, const EntryRules &rules)
{
    for (const DoctorFamily &family : rules.recordFamilies) {
        ClaimRecord::DoctorCollection &doctors = collectionOf(claim, family.kind);
        const int held = doctors.Count();
        for (size_t i = 0; i < family.rows.size(); ++i) {
            const int k = static_cast<int>(i) + 1;
            const int row = family.rows[i];
            auto cell = [&](int col) -> const QString & { return f.geDoctors.textMatrix(row, col); };
            doctor.LoadDoctor(cell(kCode).trimmed());
            const bool adding = k > held;
            ClaimRecord::DoctorRow &d = adding ? doctors.Add({}) : doctors.Item(k);
            d.DoctorName = doctor.DoctorName;
            d.DoctorCode = cell(kCode);
            d.ServicePerformed = cell(kServices);
            switch (dateUse(family, adding, cell(kDatePerformed))) {
            case DateUse::Read:
                // A row still showing its stored day keeps the stored value
                // whole (the grid shows the day alone).
                d.DatePerformed = keptMoment(d.DatePerformed, *performedDay(cell(kDatePerformed), QString()).day,
                                             ShownTo::Day);
                break;
            case DateUse::EmptyDate:
                d.DatePerformed = QDateTime(family.emptyDateWhenAdded, QTime(0, 0));
                break;
            case DateUse::NoDate:
                // The no-date a row holds (the zero date, 01/01/1900 or
                // none, which show alike) stays; a date erased becomes none.
                if (!fmt::standsForNoDate(d.DatePerformed.date()))
                    d.DatePerformed = QDateTime(rules.noDate, QTime(0, 0));
                break;
            case DateUse::Skip:
                break;
            }
            d.ActualPF = amountOf(cell(kActual), family.moneyAmounts);
            d.MedicarePF = amountOf(cell(kMedicare), family.moneyAmounts);
            d.PatientPF = amountOf(cell(kPatient), family.moneyAmounts);
            d.DoctorNumber1 = doctor.DoctorNumber1;
            d.DoctorNumber2 = doctor.DoctorNumber2;
        }
    }
}

} // namespace

num::Currency chargeAmount(const Grid &charges, int row, int col)
{
    return num::Currency::fromDouble(fmt::leadingNumber(charges.textMatrix(row, col)));
}

QString GetSex(const ClaimFields &f)
{
    return f.optPatFemale ? QStringLiteral("F") : QStringLiteral("M");
}

QString GetRelationship(const ClaimFields &f)
{
    static const char *const codes[] = {"", "S", "C", "P"};
    return f.optRel >= 0 && f.optRel < 4 ? QString::fromLatin1(codes[f.optRel]) : QString();
}

QString GetCondition(const ClaimFields &f)
{
    return f.optCondition == 0 ? QStringLiteral("D") : f.optCondition == 1 ? QStringLiteral("E") : QString();
}

QString GetCase(const ClaimFields &f)
{
    static const char *const codes[] = {"O", "I", "C", "D"};
    return f.optCase >= 0 && f.optCase < 4 ? QString::fromLatin1(codes[f.optCase]) : QString();
}

bool GetPTB(const ClaimFields &f)
{
    return f.optPTBYes;
}

QString GetRelString(const QString &code)
{
    if (code == u"S")
        return QStringLiteral("Spouse");
    if (code == u"C")
        return QStringLiteral("Child");
    if (code == u"P")
        return QStringLiteral("Parent");
    return {};
}

QString GetCaseString(const QString &code)
{
    if (code == u"O")
        return QStringLiteral("A");
    if (code == u"I")
        return QStringLiteral("B");
    if (code == u"C")
        return QStringLiteral("C");
    if (code == u"D")
        return QStringLiteral("D");
    return {};
}

QDateTime composedDateTime(const QDateTime &datePicker, const QTime &timePicker)
{
    return QDateTime(datePicker.date(), timePicker.isValid() ? QTime(timePicker.hour(), timePicker.minute(),
                                                                     timePicker.second())
                                                             : QTime(0, 0));
}

bool dischargedBeforeAdmitted(const ClaimFields &f)
{
    return composedDateTime(f.dtpDcr, f.dpDcrTime) < composedDateTime(f.dtpAdm, f.dpAdmTime);
}

SavedStay savedStay(db::Database &db, const QString &idNum, const ClaimFields &f)
{
    const db::Recordset stored = db.query(
        QStringLiteral("SELECT AdmDate, dcrdate FROM Medicare.tbMedPatient WHERE IDNum = ?"), {idNum.trimmed()});
    const QDateTime admitted = stored.isEmpty() ? QDateTime() : stored.dateTime(QStringLiteral("AdmDate"));
    const QDateTime discharged = stored.isEmpty() ? QDateTime() : stored.dateTime(QStringLiteral("dcrdate"));
    return {keptMoment(admitted, composedDateTime(f.dtpAdm, f.dpAdmTime), ShownTo::Second),
            keptMoment(discharged, composedDateTime(f.dtpDcr, f.dpDcrTime), ShownTo::Second)};
}

void LoadSaveInfo(db::Database &db, ClaimFields &f, ClaimRecord &claim, DoctorComponent &doctor,
                  const TransferContext &context, const EntryRules &rules)
{
    checkDates(f, claim, rules);

    claim.IDNum = rules.transferKeysTrimmed ? f.txtPatInfo[0].trimmed() : f.txtPatInfo[0];
    claim.HospNum = rules.transferKeysTrimmed ? f.txtPatInfo[1].trimmed() : f.txtPatInfo[1];
    claim.LastName = f.txtPatInfo[2];
    claim.FirstName = f.txtPatInfo[8];
    claim.MiddleName = f.txtPatInfo[9];
    claim.Member.MemberPIN = f.txtMemNumber;
    // The date and time shown, as the clerk typed them, or the stored ones
    // whole while they show as stored.
    const SavedStay stay = savedStay(db, context.idNum, f);
    f.dtpAdm = stay.admitted;
    f.dtpDcr = stay.discharged;
    claim.AdmissionDate = f.dtpAdm;
    if (fmt::readNumber(claim.IDNum) && !rules.dischargeTextAlways) {
        // An admission: the discharge in the general form, as gDischargeDate
        // (the record keeps the stored one whole while the text is the one
        // it loaded).
        claim.DischargeDate = fmt::generalDate(f.dtpDcr);
    } else {
        claim.DischargeDate = f.dtpDcr.toString(f.dtpDcr.time().msec() ? QStringLiteral("MM/dd/yyyy HH:mm:ss.zzz")
                                                                        : QStringLiteral("MM/dd/yyyy HH:mm:ss"));
    }
    claim.Relationship = GetRelationship(f);
    // Neither condition chosen says nothing of the patient: the stored code stays.
    if (const QString condition = GetCondition(f); !condition.isEmpty())
        claim.Condition = condition;
    claim.CaseType = GetCase(f);
    claim.PTB = GetPTB(f);
    claim.Sex = GetSex(f);
    // An age in days or months ("12 D", "3 M") is under a year, unless the
    // window keeps the age as typed.
    const QString &age = f.txtPatInfo[7];
    claim.Age = !rules.typedAgeAndAdmittingDiagnosis && !rules.ageAsTyped && (age.contains(u'D') || age.contains(u'M'))
                    ? QStringLiteral("0")
                    : age;
    claim.Encoder.User.EmployeeCode = context.employeeCode;
    claim.Street = f.txtPatInfo[3];
    claim.Barangay = f.txtPatInfo[4];
    claim.ZipCode = f.txtPatInfo[5];
    claim.Province = f.txtPatInfo[6];
    claim.Diagnoses.AdmittingDiagnosis = rules.typedAgeAndAdmittingDiagnosis ? f.txtAdmDx : f.txtAdmDx.trimmed();
    claim.Member.MemberType = QString::number(f.cmbType.listIndex + 1);
    claim.Member.LastName = f.txtMember[0];
    claim.Member.FirstName = f.txtMember[7];
    claim.Member.MiddleName = f.txtMember[8];
    claim.Member.Street = f.txtMember[1];
    claim.Member.Barangay = f.txtMember[2];
    claim.Member.ZipCode = f.txtMember[3];
    claim.Member.Province = f.txtMember[4];
    claim.Member.Employer.EmployerNumber = f.txtEmplrNumber;
    // A birth date still on the member's stored day goes as none given, which
    // the record takes as the stored value kept whole, with the time of day
    // and milliseconds the picker does not show.
    const db::Recordset member = db.query(
        QStringLiteral("SELECT BirthDate FROM Medicare.tbMedMember WHERE MemberNumber = ?"), {f.txtMemNumber.trimmed()});
    const QDateTime storedBirth = member.isEmpty() ? QDateTime() : member.dateTime(QStringLiteral("BirthDate"));
    claim.Member.BirthDate = storedBirth.isValid() && keptDay(storedBirth, f.dtpBday) == storedBirth ? QDate() : f.dtpBday;
    claim.Member.Employer.EmployerName = f.txtMember[5];
    claim.Member.Employer.EmployerAddress = f.txtMember[6];
    // A name or address left as the records showed it is not the clerk's:
    // the employer's stored one stays, whatever employer the number names.
    claim.Member.Employer.KeepStoredName = f.txtMember[5] == f.employerShown[0];
    claim.Member.Employer.KeepStoredAddress = f.txtMember[6] == f.employerShown[1];

    transferDiagnoses(f.geDx, claim.Diagnoses.List, rules);

    auto &s = claim.Charges.Summary;
    const Grid &c = f.geCharges;
    s.RoomHospital = chargeAmount(c, 1, 2);
    s.DrugsHospital = chargeAmount(c, 2, 2);
    s.XrayLabHospital = chargeAmount(c, 3, 2);
    s.ORFeeHospital = chargeAmount(c, 4, 2);
    s.OutsideHospital = chargeAmount(c, 5, 2);
    s.RoomPatient = chargeAmount(c, 1, 3);
    s.DrugsPatient = chargeAmount(c, 2, 3);
    s.XrayLabPatient = chargeAmount(c, 3, 3);
    s.ORFeePatient = chargeAmount(c, 4, 3);
    s.OutsidePatient = chargeAmount(c, 5, 3);
    s.RoomActual = chargeAmount(c, 1, 1);
    s.DrugsActual = chargeAmount(c, 2, 1);
    s.XrayLabActual = chargeAmount(c, 3, 1);
    s.ORFeeActual = chargeAmount(c, 4, 1);
    s.OutsideActual = chargeAmount(c, 5, 1);
    s.Held = true;

    transferDoctors(f, claim, doctor, rules);

    // The computation's case type follows the case chosen; nothing when the
    // claim has no computation.
    db.execute(QStringLiteral("UPDATE Medicare.tbMedActual SET CaseType = ? WHERE IDNum = ?"),
               {GetCase(f), context.idNum.trimmed()});
}

} // namespace cd::entry
