#include "entry/MemberTab.h"

#include "common/Lookup.h"
#include "common/Sites.h"
#include "entry/ClaimCategories.h"
#include "entry/ClaimSave.h"
#include "entry/EntryError.h"
#include "entry/SpecialConsiderations.h"
#include "platform/components/ClaimKey.h"
#include "platform/components/ClaimRecord.h"
#include "platform/components/EmployerList.h"
#include "platform/components/MemberList.h"
#include "platform/components/ZipCodeComponent.h"
#include "platform/components/ZipCodeList.h"
#include "platform/fmt/Format.h"

#include <QChar>

namespace cd::entry {

namespace {

int upperCase(int keyAscii)
{
    if (keyAscii <= 0)
        return keyAscii;
    const QChar c(keyAscii);
    return c.isLower() ? c.toUpper().unicode() : keyAscii;
}

void fillEmployer(const ClaimRecord::EmployerObject &e, ClaimFields &c)
{
    c.txtEmplrNumber = e.EmployerNumber;
    c.txtMember[5] = e.EmployerName;
    c.txtMember[6] = e.EmployerAddress;
    c.employerShown = {c.txtMember[5], c.txtMember[6]};
}

// A member looked up: his province is the one of his zip code, when found;
// his stored sex is chosen, so that a save writes back what he is.
void fillMember(db::Database &db, const ClaimRecord::MemberObject &m, EntryForm &f, ZipCodeComponent &zip)
{
    ClaimFields &c = f.claim;
    const QString province = c.txtMember[4];
    showMember(m, c);
    c.txtMember[4] = zip.FindZip(m.ZipCode) ? zip.Province : province;
    f.optPat = memberSexOption(storedMemberSex(db, m.MemberPIN));
}

} // namespace

void showMember(const ClaimRecord::MemberObject &m, ClaimFields &c)
{
    c.txtMemNumber = m.MemberPIN;
    c.txtMember[0] = m.LastName;
    c.txtMember[7] = m.FirstName;
    c.txtMember[8] = m.MiddleName;
    c.txtMember[1] = m.Street;
    c.txtMember[2] = m.Barangay;
    c.txtMember[3] = m.ZipCode;
    c.txtMember[4] = m.Province;
    c.txtEmplrNumber = m.Employer.EmployerNumber;
    c.txtMember[5] = m.Employer.EmployerName;
    c.txtMember[6] = m.Employer.EmployerAddress;
    c.employerShown = {c.txtMember[5], c.txtMember[6]};
    c.dtpBday = m.BirthDate;
    c.memberShown = memberKey(m.MemberPIN);
}

int typedKey(const QString &box, int keyAscii, const EntryRules &rules)
{
    if (keyAscii == 13)
        return keyAscii;
    if (box == u"cmbType")
        return 0;
    if (box == u"txtMember(3)")
        return (keyAscii >= '0' && keyAscii <= '9') || keyAscii == 8 ? keyAscii : 0;
    if (box == u"txtEmplrNumber")
        return rules.employerNumberUpperCased ? upperCase(keyAscii) : keyAscii;
    // A member number holds no blank: one typed would name no member.
    if (box == u"txtMemNumber" && keyAscii == ' ')
        return 0;
    if (box.startsWith(u"txtPatInfo(") || box.startsWith(u"txtMember(") || box == u"txtMemNumber")
        return upperCase(keyAscii);
    return keyAscii;
}

QString ageAfterArrow(const QString &age, bool up)
{
    const double value = fmt::leadingNumber(age);
    if (up)
        return fmt::numberText(value + 1);
    return value > 0 ? fmt::numberText(value - 1) : age;
}

void relationshipChosen(EntryForm &f, const EntryRules &rules, bool memberStored)
{
    ClaimFields &c = f.claim;
    if (c.optRel >= 1 && c.optRel <= 3) {
        // A number in its box names the member the boxes are for: emptied,
        // his stored record would be saved empty on every claim of his.
        if (!rules.relationshipClearsMember || !memberKey(c.txtMemNumber).isEmpty())
            return;
        for (int i : {0, 1, 2, 3, 4, 7, 8})
            c.txtMember[static_cast<size_t>(i)].clear();
        f.txtBday.clear();
        // Emptied, they show no member: a number typed back is looked up.
        c.memberShown.clear();
        return;
    }
    // A stored member's boxes are his, an empty one included: the patient
    // copied into it would be saved over his record.
    if (c.optRel != 0 || memberStored)
        return;
    bool filled = false;
    const std::pair<int, int> sameMeaning[] = {{0, 2}, {1, 3}, {2, 4}, {3, 5}, {4, 6}, {7, 8}, {8, 9}};
    for (const auto &[member, patient] : sameMeaning) {
        QString &box = c.txtMember[static_cast<size_t>(member)];
        const QString &from = c.txtPatInfo[static_cast<size_t>(patient)];
        if (box.isEmpty() && !from.isEmpty()) {
            box = from;
            filled = true;
        }
    }
    // The member is the patient: his sex goes with the rest, where the
    // member's shows none.
    if (f.optPat < 0 && (c.optPatFemale || c.optPatMale)) {
        f.optPat = c.optPatFemale ? 1 : 0;
        filled = true;
    }
    if (filled)
        c.memberShown.clear();
}

void zipCodeChanged(const QString &zipCode, QString &province, ZipCodeComponent &zip)
{
    if (zip.FindZip(zipCode))
        province = zip.Province;
    if (zipCode.isEmpty())
        province.clear();
}

bool zipCodeEntered(const QString &zipCode, QString &province, ZipCodeComponent &zip)
{
    if (!zip.FindZip(zipCode))
        return false;
    province = zip.Province;
    return true;
}

bool zipCodePicked(const QString &filter, QString &zipCode, QString &province, ZipCodeList &list,
                   ZipCodeComponent &zip)
{
    const QString chosen = list.ShowList(filter);
    if (chosen.isEmpty())
        return false;
    zipCode = chosen;
    return zipCodeEntered(chosen, province, zip);
}

void clearMemberBoxes(EntryForm &f)
{
    ClaimFields &c = f.claim;
    for (int i : {0, 1, 2, 3, 4, 7, 8})
        c.txtMember[static_cast<size_t>(i)].clear();
    c.dtpBday = QDate();
    f.txtBday.clear();
    f.optPat = -1;
    // The employer belongs to the member shown before: kept, a save would
    // write it onto the member of the new number.
    c.txtEmplrNumber.clear();
    c.txtMember[5].clear();
    c.txtMember[6].clear();
    c.employerShown = {};
    // No stored member's: the number shown is a new member's.
    c.memberShown = memberKey(c.txtMemNumber);
}

int memberSexOption(const QString &code)
{
    const QString sex = code.trimmed().toUpper();
    return sex == u"M" ? 0 : sex == u"F" ? 1 : -1;
}

QString storedMemberSex(db::Database &db, const QString &memberNumber)
{
    return lookup::text(db, QStringLiteral("SELECT MemberSex FROM Medicare.tbMedMember WHERE MemberNumber = ?"),
                        {memberKey(memberNumber)}, QStringLiteral("MemberSex"))
        .trimmed();
}

bool memberOnFile(db::Database &db, const QString &memberNumber)
{
    const QString key = memberKey(memberNumber);
    return !key.isEmpty() &&
           db.scalar(QStringLiteral("SELECT COUNT(*) FROM Medicare.tbMedMember WHERE MemberNumber = ?"), {key}).toInt() > 0;
}

bool memberEntered(db::Database &db, const QString &number, EntryForm &f, ClaimRecord &claim, ZipCodeComponent &zip,
                   const MemberNotes *notes)
{
    // Read as the mark and the save read it: a blank typed or pasted around
    // the number finds the member whose row the save writes, never nobody.
    const QString key = memberKey(number);
    if (notes)
        notes->member(key);
    const bool found = claim.Member.LoadMember(key);
    if (found)
        fillMember(db, claim.Member, f, zip);
    else if (f.claim.optRel != 0)
        clearMemberBoxes(f);
    // Found or not, the number is the member shown: one of no stored member
    // is a new one, with what the boxes hold.
    f.claim.memberShown = key;
    if (notes)
        notes->shown(f.claim);
    return found;
}

bool saveLooksUpMember(const QString &memberNumber, const QString &memberShown, const MemberNotes *notes)
{
    const QString key = memberKey(memberNumber);
    if (key.isEmpty())
        return false;
    return key != memberKey(memberShown) || (notes && !notes->holdsMember(key));
}

bool saveLooksUpEmployer(const QString &employerNumber, bool detailsWritten, const MemberNotes *notes)
{
    return detailsWritten && notes && !notes->holdsEmployer(employerNumber);
}

std::optional<Refusal> memberAtSave(db::Database &db, EntryForm &f, ClaimRecord &claim, ZipCodeComponent &zip,
                                    const MemberNotes *notes)
{
    ClaimFields &c = f.claim;
    if (const std::optional<QString> refusal = memberNumberRefusal(c.txtMemNumber))
        return Refusal{*refusal, {}, false, {}, QStringLiteral("txtMemNumber")};
    const QString typed = memberKey(c.txtMemNumber);
    if (saveLooksUpMember(typed, c.memberShown, notes)) {
        // Looked up as Enter would, the boxes of a number of no stored
        // member kept: they are the new member's.
        if (notes)
            notes->member(typed);
        if (claim.Member.LoadMember(typed)) {
            fillMember(db, claim.Member, f, zip);
            if (notes)
                notes->shown(c);
            return Refusal{memberOnFileShown(typed, claim.Member.MemberName()), QStringLiteral("MESSAGE"), false, {},
                           QStringLiteral("txtMember(0)"), true};
        }
        c.memberShown = typed;
        if (notes)
            notes->shown(c);
    }
    // The save writes the employer's name and address where they differ
    // from those shown (LoadSaveInfo): under a number typed without its
    // look-up, over a row the clerk never saw.
    if (saveLooksUpEmployer(c.txtEmplrNumber, employerDetailsWritten(c), notes)) {
        const QString employer = employerKey(c.txtEmplrNumber);
        notes->employer(employer);
        if (claim.Member.Employer.LoadEmployer(employer)) {
            fillEmployer(claim.Member.Employer, c);
            notes->shown(c);
            return Refusal{employerOnFileShown(employer, claim.Member.Employer.EmployerName), QStringLiteral("MESSAGE"),
                           false, {}, QStringLiteral("txtMember(5)"), true};
        }
        // Not on file: a new employer, with what the boxes show.
        notes->shown(c);
    }
    if (memberNameMissing(c.txtMemNumber, c.txtMember[0], c.txtMember[7]))
        return Refusal{kMemberNameNeeded, QStringLiteral("MESSAGE"), true, {},
                       c.txtMember[0].trimmed().isEmpty() ? QStringLiteral("txtMember(0)")
                                                          : QStringLiteral("txtMember(7)")};
    return std::nullopt;
}

bool memberNameMissing(const QString &memberNumber, const QString &lastName, const QString &firstName)
{
    // No number writes no member's row.
    return !memberKey(memberNumber).isEmpty() && (lastName.trimmed().isEmpty() || firstName.trimmed().isEmpty());
}

QString memberOnFileShown(const QString &memberNumber, const QString &memberName)
{
    const QString who = memberName.trimmed().isEmpty() ? QStringLiteral("a member on file")
                                                        : memberName.trimmed() + QStringLiteral(", a member on file");
    return QStringLiteral("PhilHealth number %1 belongs to %2. The form now shows that member's record as it is "
                          "stored, in place of what it showed. Check it, make your changes again and click Save; "
                          "nothing was saved.")
        .arg(memberNumber.trimmed(), who);
}

QString employerOnFileShown(const QString &employerNumber, const QString &employerName)
{
    const QString who = employerName.trimmed().isEmpty()
                            ? QStringLiteral("an employer on file")
                            : employerName.trimmed() + QStringLiteral(", an employer on file");
    return QStringLiteral("Employer # %1 belongs to %2. The form now shows that employer's record as it is stored, "
                          "in place of what it showed. Check it, make your changes again and click Save; nothing "
                          "was saved.")
        .arg(employerNumber.trimmed(), who);
}

QString memberListTypeCode(int cmbTypeIndex, const QStringList &memberTypeCodes)
{
    // No type chosen lists the members of every type.
    if (cmbTypeIndex < 0 || cmbTypeIndex >= memberTypeCodes.size())
        return {};
    return memberTypeCodes[cmbTypeIndex].trimmed();
}

bool memberPicked(db::Database &db, EntryForm &f, const QStringList &memberTypeCodes, MemberList &list,
                  ClaimRecord &claim, ZipCodeComponent &zip, const MemberNotes *notes)
{
    const QString chosen = list.ShowList(QString(), memberListTypeCode(f.claim.cmbType.listIndex, memberTypeCodes));
    if (chosen.isEmpty())
        return false;
    if (notes)
        notes->member(chosen);
    const bool found = claim.Member.LoadMember(chosen);
    if (found)
        fillMember(db, claim.Member, f, zip);
    if (notes)
        notes->shown(f.claim);
    return found;
}

bool employerNumberChanged(const QString &number, QString &name, QString &address)
{
    if (employerDetailsOpen(number))
        return true;
    name.clear();
    address.clear();
    return false;
}

bool employerEntered(const QString &number, ClaimFields &c, ClaimRecord &claim, const MemberNotes *notes)
{
    if (notes)
        notes->employer(number);
    const bool found = claim.Member.Employer.LoadEmployer(number);
    if (found)
        fillEmployer(claim.Member.Employer, c);
    if (notes)
        notes->shown(c);
    return found;
}

bool employerNumberTyped(ClaimFields &c, ClaimRecord &claim, const MemberNotes *notes)
{
    if (notes)
        notes->employer(c.txtEmplrNumber);
    const bool found = claim.Member.Employer.LoadEmployer(c.txtEmplrNumber);
    c.txtMember[5] = found ? claim.Member.Employer.EmployerName : QString();
    c.txtMember[6] = found ? claim.Member.Employer.EmployerAddress : QString();
    c.employerShown = {c.txtMember[5], c.txtMember[6]};
    if (notes)
        notes->shown(c);
    return found;
}

Lookup employerNumberEntered(ClaimFields &c, ClaimRecord &claim, const MemberNotes *notes)
{
    if (c.txtEmplrNumber.isEmpty())
        return Lookup::Empty;
    if (employerEntered(c.txtEmplrNumber, c, claim, notes))
        return Lookup::Found;
    // A number not on file: its boxes show the none it holds.
    c.txtMember[5].clear();
    c.txtMember[6].clear();
    c.employerShown = {};
    return Lookup::NotFound;
}

bool employerPicked(ClaimFields &c, EmployerList &list, ClaimRecord &claim, const MemberNotes *notes)
{
    const QString chosen = list.ShowList();
    return !chosen.isEmpty() && employerEntered(chosen, c, claim, notes);
}

void membershipTypeChosen(const QString &siteCode, const QString &cmbTypeText, TransmittalCategory &frame)
{
    if (siteCode == QLatin1String(site::KSV))
        showTransmittalFrame(cmbTypeText, cmbTypeText, frame);
}

void storeAdmittingType(db::Database &db, const QString &idNum, const QString &code)
{
    // Only a membership category stands: an empty or unknown code would be
    // stored as the admission's type.
    const QString typed = code.trimmed().toUpper();
    if (typed.isEmpty())
        throw EntryError(QStringLiteral("Admitting Medicare Type: the code is empty. Type a membership type code or "
                                        "choose one from the list."));
    if (!isExistsPHICTable(db, typed))
        throw EntryError(QStringLiteral("Admitting Medicare Type: \"%1\" is not a membership type code.")
                             .arg(typed));
    UpdateMedicareType(db, idNum.trimmed(), typed);
}

RecordMark admittingTypeMark(db::Database &db, const QString &idNum)
{
    const QString key = idNum.trimmed();
    RecordMark mark = RecordMark::ofClaim(key);
    if (!key.isEmpty())
        mark.note(db, {patientTableOf(readsOutPatientSide(ClaimRule::PatientTable, classifyClaimKey(key))),
                       {QStringLiteral("Kelmundo")}, QStringLiteral("IDNum = ?"), {key}});
    return mark;
}

void storeAdmittingType(db::Database &db, const QString &idNum, const QString &code, RecordMark &mark)
{
    mark.save(db, [&] { storeAdmittingType(db, idNum, code); });
}

AdmittingType storedAdmittingType(db::Database &db, const QString &idNum, RecordMark &mark)
{
    RecordMark noted = admittingTypeMark(db, idNum);
    const AdmittingType stored = LoadAdmMedicareType(db, idNum);
    mark = std::move(noted);
    return stored;
}

} // namespace cd::entry
