#include "entry/Form1Entry.h"

#include "common/ActivityLog.h"
#include "common/BillingLookups.h"
#include "common/ClaimLookups.h"
#include "common/Lookup.h"
#include "common/DoctorLookups.h"
#include "common/Globals.h"
#include "common/Navigator.h"
#include "common/PatientLookups.h"
#include "common/SaveTurns.h"
#include "common/Sites.h"
#include "entry/Accreditation.h"
#include "entry/ClaimCategories.h"
#include "entry/ClaimSave.h"
#include "entry/MemberTab.h"
#include "entry/OnlineCheck.h"
#include "entry/PackageAndMemberLoaders.h"
#include "common/StoredMoments.h"
#include "platform/db/Database.h"
#include "platform/fmt/Format.h"
#include "platform/prompt/Prompt.h"

#include <QCoreApplication>

namespace cd::entry {

namespace {

db::Database &shared() { return globals().db(); }

// The employer's row its contact number is read from and written to: the
// one whose number has the typed number's digits, blanks and dashes aside.
const QString kEmployerByDigits = QStringLiteral("REPLACE(EmployerNum, '-', '') = ?");
QString employerDigits(const QString &employerNumber)
{
    return withoutDashes(employerNumber.trimmed());
}

// The position of a member's stored type in the type list: -1 for none
// stored, an empty text or one that is no position, which the box shows
// as none, never the list's first, which a plain save would write.
int storedTypeIndex(const QString &stored)
{
    bool whole = false;
    const int position = stored.trimmed().toInt(&whole);
    return whole ? position - 1 : -1;
}

// A box still showing what the window filled it with, blanks around it
// aside: not the clerk's change.
bool sameText(const QString &box, const QString &shown)
{
    return box.trimmed() == shown.trimmed();
}

QString storedContact(db::Database &db, const QString &employerNumber)
{
    return lookup::text(db,
                        QStringLiteral("SELECT ContactNum FROM Medicare.tbMedEmployer WHERE %1 ORDER BY EmployerNum")
                            .arg(kEmployerByDigits),
                        {employerDigits(employerNumber)}, QStringLiteral("ContactNum"));
}

} // namespace

// ---------------------------------------------------------------------------
// Lists and keys
// ---------------------------------------------------------------------------

void ListRows::bind(const db::Recordset &rs)
{
    rows = rs;
    bound = true;
    ++version;
}

void ListRows::clear()
{
    rows = db::Recordset();
    bound = false;
    ++version;
}

GridLayout memberAccountLayout()
{
    GridLayout l;
    l.cols = 9;
    l.fixedCols = 0;
    l.formatString = QStringLiteral("^Adm. No. |<Patient Name |^Adm. Date |^Dcr. Date |>Room and Board "
                                    "|>Medicine and Drugs |>Others |>OR |>Outside Med");
    l.colWidths = {1000, 3000, 1200, 1200, 1500, 1500, 1500, 1500, 1500};
    return l;
}

GridLayout consultationLayout()
{
    GridLayout l;
    l.cols = 7;
    l.fixedCols = 0;
    l.formatString = QStringLiteral("^Hospital # |^Admission # |^Admission Date |^Discharge Date |^Age |^Address "
                                    "|^Account #");
    l.colWidths = {1200, 1200, 1200, 1200, 800, 5000, 1200};
    return l;
}

int form1TypedKey(const QString &box, int keyAscii)
{
    if (keyAscii <= 0 || keyAscii == 13)
        return keyAscii;
    if (box == u"TextSearch" && keyAscii == '\'')
        return ' ';
    // A member number holds no blank: one typed would name no member.
    if (box == u"txtMemNumber" && keyAscii == ' ')
        return 0;
    if (box == u"TextSearch" || box == u"txtMemNumber" || box.startsWith(u"txtMember("))
        return QChar(keyAscii).isLower() ? QChar(keyAscii).toUpper().unicode() : keyAscii;
    return keyAscii;
}

QString relationshipCode(int optRelative)
{
    switch (optRelative) {
    case 1: return QStringLiteral("S");
    case 2: return QStringLiteral("C");
    case 3: return QStringLiteral("P");
    default: return {};
    }
}

void showClaimForm1()
{
    nav::navigator().showForm1EntryModal();
}

RecordPart form1Part(const QString &idNum, bool attendingDoctor)
{
    QStringList columns = {QStringLiteral("MemberNumber"), QStringLiteral("employernum")};
    if (attendingDoctor)
        columns << QStringLiteral("doctorid");
    return {QStringLiteral("Medicare.tbMedForm1"), columns, QStringLiteral("IDNum = ?"), {idNum.trimmed()}};
}

RecordPart relationshipPart(const QString &idNum)
{
    return {QStringLiteral("Medicare.tbMedRelationship"), {QStringLiteral("MemberNumber"), QStringLiteral("Relationship")},
            QStringLiteral("IDNum = ?"), {idNum.trimmed()}};
}

std::vector<RecordPart> form1RowsDeleted(const QString &idNum)
{
    const QString key = idNum.trimmed();
    const QString byKey = QStringLiteral("IDNum = ?");
    return {{QStringLiteral("Medicare.tbMedForm1"), {QStringLiteral("*")}, byKey, {key}},
            {QStringLiteral("Medicare.tbMedRelationship"), {QStringLiteral("*")}, byKey, {key}}};
}

namespace {

// Claim Form 1 writes the member's sex, his other hospitals and his
// employer's contact number.
MemberNotes form1Notes(RecordMark &mark, db::Database &db)
{
    return {&mark, &db, true, true, true};
}

} // namespace

RecordMark form1Mark(db::Database &db, const QString &idNum, bool attendingDoctor)
{
    const QString key = idNum.trimmed();
    RecordMark mark = RecordMark::ofClaim(key);
    if (key.isEmpty())
        return mark;
    const QString hospNum =
        db.scalar(QStringLiteral("SELECT HospNum FROM Patient_Data.tbPatient WHERE IDNum = ? UNION ALL "
                                 "SELECT HospNum FROM Patient_Data.tbOutPatient WHERE IDNum = ?"),
                  {key, key})
            .toString();
    mark.note(db, form1Part(key, attendingDoctor));
    mark.note(db, relationshipPart(key));
    mark.note(db, ownNumberPart(hospNum));
    mark.note(db, usedNumberPart(key));
    // The numbers of the member and employer the load shows, read once the
    // form is noted: its own, else the patient's latest form of another stay.
    const db::Recordset shown = db.call(QStringLiteral("Medicare..Medic_GetForm1"), {key, hospNum});
    if (shown.isEmpty())
        return mark;
    const QString member = shown.text(QStringLiteral("MemberNumber"));
    // The member's employer, and the form's own where it names one.
    form1Notes(mark, db).member(member);
    form1Notes(mark, db).employer(
        db.scalar(QStringLiteral("SELECT employernum FROM Medicare.tbMedForm1 WHERE IDNum = ?"), {key}).toString());
    return mark;
}

// ---------------------------------------------------------------------------
// Opening and loading
// ---------------------------------------------------------------------------

Form1Entry::Form1Entry()
{
    geList.grid = Grid(2, otherhospital::kCols);
    grdListConsultation.clear();
    grdMemberAccountList.clear();
}

QDate Form1Entry::today() const
{
    const QDateTime server = globals().gServerDate();
    return server.isValid() ? server.date() : QDate::currentDate();
}

QString Form1Entry::employeeCode() const
{
    const auto &user = globals().gUser;
    return user ? user->employeecode : QString();
}

QString Form1Entry::userName() const
{
    return modTemp::GetUserName(shared(), employeeCode());
}

bool Form1Entry::approved(const QString &remarks) const
{
    return approve ? approve(remarks) : true;
}

void Form1Entry::Form_Load()
{
    const Globals &g = globals();
    geList = OtherHospitalGrid();
    cmdCheckMDRCaption = g.ActivatePhase1 ? QStringLiteral("Save/Check MDR") : QStringLiteral("Save");
    cmdCheckMDREnabled = false;
    dtpReceived = today();
    dtpBday = today(); // the picker's own value until a member is shown
    if (g.settings.EnablePFPHICValidCF1) {
        height = kForm1HeightWithDoctor;
        attendingDoctorVisible = true;
        cmdCheckMDREnabled = !txtAttdngDrCode.isEmpty();
        lblAttdngDocRed = txtAttdngDrCode.isEmpty();
    } else {
        height = kForm1Height;
        attendingDoctorVisible = false;
        cmdCheckMDREnabled = true;
    }
    LoadMemberInfo();
    // Before anything of the claim is read: a save of its rows from here on
    // refuses this window's.
    noteClaim();
    if (!g.gForm1Key.isEmpty()) {
        LoadPatientInfo();
        loadMemberInformation(g.gForm1IdNum.trimmed(), txtPatInfo[1].trimmed());
        if (g.settings.EnablePFPHICValidCF1)
            LoadPatientAttendingDoctor(g.gForm1IdNum.trimmed());
    }
    // The relationship options are open to the clerk either way.
    if (!txtMemNumber.isEmpty()) {
        LoadRelationship();
        cmdChangeEnabled = true;
    }
    typeShown_ = cmbType.listIndex;
}

void Form1Entry::LoadMemberInfo()
{
    if (cmbType.list.isEmpty())
        cmbType.list = globals().gMembershipType->MemberTypes();
    cmbType.choose(0);
    txtMember[15] = userName();
}

void Form1Entry::LoadPatientInfo()
{
    const db::Recordset rs =
        shared().call(QStringLiteral("Medicare..Medic_GetForm1PatientInfo"), {globals().gForm1IdNum.trimmed()});
    if (rs.isEmpty())
        return;
    txtMember[7] = rs.text(QStringLiteral("Patient Name"));
    txtMember[3] = rs.text(QStringLiteral("Confinement"));
    setHospNum(rs.text(QStringLiteral("HospNum")));
    // The patient's own number as the records hold it: the save writes it
    // only where the clerk changed it.
    txtPxPIN = storedOwnMemberNumber(shared(), txtPatInfo[1]).value_or(QString());
    txtPatInfo[0] = rs.text(QStringLiteral("IdNum"));
    txtBirthdate = rs.text(QStringLiteral("BirthDate"));
    txtAge = rs.text(QStringLiteral("Age"));
    txtPatInfo[2] = rs.text(QStringLiteral("RoomID"));
    setMedCode(rs.text(QStringLiteral("Kelmundo")));
    memberFramesEnabled = true;
}

void Form1Entry::loadMemberInformation(const QString &idNum, const QString &hospNum)
{
    const db::Recordset rs = shared().call(QStringLiteral("Medicare..Medic_GetForm1"), {idNum, hospNum});
    birthFilled_ = QDate();
    if (rs.isEmpty())
        return;
    setMemNumber(rs.text(QStringLiteral("MemberNumber")));
    memberShown_ = txtMemNumber;
    listConfinements();
    const QDateTime birth = rs.dateTime(QStringLiteral("BirthDate"));
    dtpBday = birth.isValid() ? birth.date() : today();
    birthFilled_ = birth.isValid() ? QDate() : dtpBday;
    // A member stored without a type, or with a position outside the list,
    // shows none, as stored.
    cmbType.choose(storedTypeIndex(rs.text(QStringLiteral("MemberType"))));
    txtMember[12] = rs.text(QStringLiteral("LastName"));
    txtMember[5] = rs.text(QStringLiteral("FirstName"));
    txtMember[8] = rs.text(QStringLiteral("MiddleName"));
    txtMember[11] = rs.text(QStringLiteral("Street"));
    txtMember[10] = rs.text(QStringLiteral("Barangay"));
    setZipCode(rs.text(QStringLiteral("ZipCode")));
    // An employer only with its number: details without one would sit in
    // closed boxes that every save refuses.
    txtEmplrNumber = rs.text(QStringLiteral("EmployerNum"));
    txtMember[14] = employerOpen() ? rs.text(QStringLiteral("Employer Name")) : QString();
    txtMember[13] = employerOpen() ? rs.text(QStringLiteral("Employer Address")) : QString();
    employerFilled();
    // The form's employer, which may be another than the member's own.
    memberEmployer_ = employerKey(txtEmplrNumber);
    txtMember[15] = rs.isNull(QStringLiteral("Form1User")) ? userName() : rs.text(QStringLiteral("Form1User"));
    const QDateTime received = rs.dateTime(QStringLiteral("Form1date"));
    dtpReceived = received.isValid() ? received.date() : today();
    optPat = memberSexOption(rs.text(QStringLiteral("MemberSex")));
    showContact(rs.text(QStringLiteral("ContactNum")));
    if (!txtMemNumber.isEmpty())
        LoadRelationship();
}

void Form1Entry::LoadRelationship()
{
    if (!mdlMembers::LoadRelationship(shared(), txtPatInfo[0].trimmed(), txtPatInfo[1].trimmed()))
        return;
    const QString found = globals().gRelationship;
    const int option = found.isEmpty() ? 0 : found == u"S" ? 1 : found == u"C" ? 2 : found == u"P" ? 3 : -1;
    // Shown as stored, without the option's click rule: "SELF" clicked
    // copies the patient into the member's boxes, which a load would then
    // have a plain save write over the member stored.
    if (option >= 0)
        optRelative = option;
}

void Form1Entry::LoadMedicareType(const QString &code)
{
    const db::Recordset rs = shared().query(
        QStringLiteral("SELECT COALESCE(PHICCode, '') AS CODE, COALESCE(PHICDescription, '') AS DESCRIPTION "
                       "FROM Medicare.tbAdmPHICtable WHERE PHICCode = ?"),
        {code});
    if (!rs.isEmpty())
        txtMedDescription = rs.text(QStringLiteral("DESCRIPTION"));
}

void Form1Entry::LoadAdmMedicareType()
{
    showAdmittingType(entry::LoadAdmMedicareType(shared(), txtPatInfo[0].trimmed()));
}

void Form1Entry::showAdmittingType(const AdmittingType &type)
{
    setMedCode(type.txtMedCode);
    txtMedDescription = type.txtMedDescription;
}

void Form1Entry::ClearEntryFields()
{
    setMemNumber(QString());
    memberShown_.clear();
    memberEmployer_.clear();
    dtpBday = today();
    for (int i : {12, 5, 8, 11, 10})
        txtMember[static_cast<size_t>(i)].clear();
    setZipCode(QString());
    txtMember[6].clear();
    setEmplrNumber(QString());
    setMedCode(QString());
    txtMedDescription.clear();
    geList = OtherHospitalGrid();
    grdListConsultation.clear();
    grdMemberAccountList.clear();
    optRelative = -1;
}

void Form1Entry::afterSearch()
{
    const Globals &g = globals();
    ClearEntryFields();
    // The number of the claim shown before is not this claim's (its
    // employer's contact number went with the employer).
    txtPxPIN.clear();
    noteClaim();
    if (g.gForm1Key.isEmpty())
        return;
    LoadPatientInfo();
    loadMemberInformation(g.gForm1IdNum.trimmed(), txtPatInfo[1].trimmed());
    LoadRelationship();
    if (g.settings.EnablePFPHICValidCF1) {
        txtAttdngDrCode.clear();
        txtAttdngDr.clear();
        LoadPatientAttendingDoctor(g.gForm1IdNum.trimmed());
    }
    typeShown_ = cmbType.listIndex;
}

void Form1Entry::noteClaim()
{
    const Globals &g = globals();
    mark_ = RecordMark();
    deleted_ = RecordMark();
    typeMark_ = RecordMark();
    if (g.gForm1Key.isEmpty())
        return;
    mark_ = form1Mark(shared(), g.gForm1IdNum, g.settings.EnablePFPHICValidCF1);
    deleted_ = RecordMark::ofClaim(g.gForm1IdNum);
    for (RecordPart &part : form1RowsDeleted(g.gForm1IdNum))
        deleted_.note(shared(), std::move(part));
    typeMark_ = admittingTypeMark(shared(), g.gForm1IdNum);
}

void Form1Entry::LoadConsultationList()
{
    const db::Recordset rs =
        shared().call(QStringLiteral("Patient_Data..proc_Bar_Search_Patient"), {txtPatInfo[1], QStringLiteral("10")});
    if (!rs.isEmpty())
        grdListConsultation.bind(rs);
}

void Form1Entry::FillMemberFromPatient()
{
    const db::Recordset rs =
        shared().call(QStringLiteral("Patient_Data..Proc_Bar_Search_Patient"), {txtPatInfo[1], QStringLiteral("11")});
    if (rs.isEmpty())
        return;
    txtMember[12] = rs.text(QStringLiteral("Last Name"));
    txtMember[5] = rs.text(QStringLiteral("First Name"));
    txtMember[8] = rs.text(QStringLiteral("Middle Name"));
    txtMember[11] = rs.text(QStringLiteral("HouseStreet"));
    txtMember[10] = rs.text(QStringLiteral("Barangay"));
    setZipCode(rs.text(QStringLiteral("ZipCode")));
    const QDateTime birth = rs.dateTime(QStringLiteral("Birth Date"));
    if (birth.isValid())
        dtpBday = birth.date();
    // The member is the patient: his sex too, never the one of the member
    // shown before, which the save would store for him.
    optPat = memberSexOption(rs.text(QStringLiteral("Sex")));
}

// ---------------------------------------------------------------------------
// Change rules
// ---------------------------------------------------------------------------

void Form1Entry::setMemNumber(const QString &text)
{
    txtMemNumber = text;
    // The member's accounts by the number as the save reads it: a blank
    // pasted around it would show none. His confinements in other hospitals
    // are listed by his look-up, with him (listConfinements).
    const QString member = memberKey(text);
    if (member.isEmpty()) {
        cmdChangeEnabled = false;
        return;
    }
    SearchMemberAccount(member);
    cmdChangeEnabled = true;
}

void Form1Entry::setZipCode(const QString &text)
{
    txtMember[9] = text;
    zipCodeChanged(text, txtMember[6], *globals().gZipCode);
}

void Form1Entry::setHospNum(const QString &text)
{
    txtPatInfo[1] = text;
    LoadConsultationList();
}

void Form1Entry::setMedCode(const QString &text)
{
    txtMedCode = text;
    if (!text.isEmpty())
        LoadMedicareType(text);
    else
        focus = QStringLiteral("txtMedCode");
}

void Form1Entry::setRelationship(int option)
{
    const bool turnsOn = option >= 0 && option != optRelative;
    optRelative = option;
    if (turnsOn)
        optRelative_Click(option);
}

// ---------------------------------------------------------------------------
// Look-ups
// ---------------------------------------------------------------------------

QString Form1Entry::memberTypeCode() const
{
    return memberListTypeCode(cmbType.listIndex, globals().gMembershipType->MemberTypeCodes());
}

void Form1Entry::setEmplrNumber(const QString &text)
{
    txtEmplrNumber = text;
    if (!employerOpen()) {
        txtMember[14].clear();
        txtMember[13].clear();
        employerFilled();
        showContact(QString());
        return;
    }
    // The employer's boxes speak for the employer whose number the box
    // holds: another employer's number brings that employer's own name,
    // address and contact number as stored (none for a number not on file),
    // never those shown before beside it. The contact is read by the
    // number's digits, as the save writes it. The employer shown is the one
    // the save measures, however his number came into the box (typed,
    // without Enter): noted before he is read.
    const bool otherDigits = employerDigits(text) != contactEmployer_;
    const bool otherEmployer = employerKey(text) != detailsEmployer_;
    if (!otherDigits && !otherEmployer)
        return;
    if (otherDigits)
        noteEmployer(text);
    if (otherEmployer)
        showStoredEmployer(text);
    if (otherDigits)
        showContact(storedContact(shared(), text));
    lookedUp();
}

bool Form1Entry::showStoredEmployer(const QString &employerNumber)
{
    const db::Recordset rs =
        shared().query(QStringLiteral("SELECT EmployerName, EmployerAddress FROM Medicare.tbMedEmployer WHERE "
                                      "EmployerNum = ?"),
                       {employerKey(employerNumber)});
    txtMember[14] = rs.isEmpty() ? QString() : rs.text(QStringLiteral("EmployerName"));
    txtMember[13] = rs.isEmpty() ? QString() : rs.text(QStringLiteral("EmployerAddress"));
    employerFilled();
    return !rs.isEmpty();
}

bool Form1Entry::employerWritten() const
{
    return !sameText(txtMember[14], employerShown_[0]) || !sameText(txtMember[13], employerShown_[1]) ||
           txtEmpContactNum != contactShown_;
}

bool Form1Entry::employerOpen() const
{
    return employerDetailsOpen(txtEmplrNumber);
}

void Form1Entry::showContact(const QString &stored)
{
    contactEmployer_ = employerOpen() ? employerDigits(txtEmplrNumber) : QString();
    contactShown_ = employerOpen() ? stored : QString();
    txtEmpContactNum = contactShown_;
}

void Form1Entry::fillEmployer()
{
    const auto &e = globals().gClaim->Member.Employer;
    setEmplrNumber(e.EmployerNumber);
    txtMember[14] = e.EmployerName;
    txtMember[13] = e.EmployerAddress;
    employerFilled();
}

void Form1Entry::noteMember(const QString &memberNumber)
{
    form1Notes(mark_, shared()).member(memberNumber);
}

void Form1Entry::noteEmployer(const QString &employerNumber)
{
    form1Notes(mark_, shared()).employer(employerNumber);
}

void Form1Entry::lookedUp()
{
    // The member the boxes show, not whatever the number box holds: a
    // number typed there since (a slip, a blank inside) and put back names
    // the member the window still shows, measured as he was shown.
    form1Notes(mark_, shared()).shown(memberShown_, txtEmplrNumber);
}

void Form1Entry::listConfinements()
{
    const OtherHospitalGrid typed = geList;
    geList.load(shared(), memberKey(memberShown_));
    geList.keepTyped(typed);
}

void Form1Entry::fillMember()
{
    Globals &g = globals();
    const auto &m = g.gClaim->Member;
    setMemNumber(m.MemberPIN);
    txtMember[12] = m.LastName;
    txtMember[5] = m.FirstName;
    txtMember[8] = m.MiddleName;
    txtMember[11] = m.Street;
    txtMember[10] = m.Barangay;
    setZipCode(m.ZipCode);
    if (g.gZipCode->FindZip(m.ZipCode))
        txtMember[6] = g.gZipCode->Province;
    dtpBday = m.BirthDate;
    // His own stored type and sex, none where none is stored: never the ones
    // of the member shown before, which a plain save would write over his.
    const db::Recordset stored = shared().query(
        QStringLiteral("SELECT MemberType, MemberSex FROM Medicare.tbMedMember WHERE MemberNumber = ?"),
        {memberKey(m.MemberPIN)});
    cmbType.choose(storedTypeIndex(stored.isEmpty() ? QString() : stored.text(QStringLiteral("MemberType"))));
    typeShown_ = cmbType.listIndex;
    optPat = memberSexOption(stored.isEmpty() ? QString() : stored.text(QStringLiteral("MemberSex")));
    fillEmployer();
    memberEmployer_ = employerKey(txtEmplrNumber);
}

void Form1Entry::cmdMemberList_Click()
{
    const QString chosen = globals().gMemberList->ShowList(QString(), memberTypeCode());
    if (chosen.isEmpty()) {
        focus = QStringLiteral("cmdMemberList");
        return;
    }
    noteMember(chosen);
    if (globals().gClaim->Member.LoadMember(chosen)) {
        // Shown before his employer is looked up, which forgets every
        // member but the one shown.
        memberShown_ = memberKey(globals().gClaim->Member.MemberPIN);
        fillMember();
        listConfinements();
    }
    lookedUp();
}

void Form1Entry::memberNumberEntered()
{
    lookUpMember();
}

bool Form1Entry::lookUpMember()
{
    // Read as the mark and the save read it: a blank typed or pasted around
    // the number finds the member whose row the save writes, never nobody.
    const QString number = memberKey(txtMemNumber);
    noteMember(number);
    // Found or not, the number is the member shown: a number of no stored
    // member is a new one, with what the boxes hold.
    memberShown_ = number;
    const bool found = globals().gClaim->Member.LoadMember(number);
    if (found) {
        fillMember();
        focus = QStringLiteral("txtEmplrNumber");
    } else {
        focus = QStringLiteral("dtpBday");
    }
    listConfinements();
    lookedUp();
    return found;
}

void Form1Entry::cmdEmployerList_Click()
{
    const QString chosen = globals().gEmployerList->ShowList();
    if (chosen.isEmpty()) {
        focus = QStringLiteral("cmdEmployerList");
        return;
    }
    noteEmployer(chosen);
    if (globals().gClaim->Member.Employer.LoadEmployer(chosen))
        fillEmployer();
    lookedUp();
}

void Form1Entry::employerNumberEntered()
{
    if (txtEmplrNumber.isEmpty())
        return;
    noteEmployer(txtEmplrNumber);
    if (globals().gClaim->Member.Employer.LoadEmployer(txtEmplrNumber)) {
        fillEmployer();
        focus = QStringLiteral("txtMember(13)");
    } else {
        // A number not on file: its boxes show the none it holds.
        txtMember[14].clear();
        txtMember[13].clear();
        employerFilled();
        focus = QStringLiteral("txtMember(14)");
    }
    lookedUp();
}

void Form1Entry::cmdMemFindZip_Click()
{
    Globals &g = globals();
    const QString chosen = g.gZipList->ShowList(QString());
    if (chosen.isEmpty())
        return;
    setZipCode(chosen);
    if (g.gZipCode->FindZip(chosen))
        txtMember[6] = g.gZipCode->Province;
}

void Form1Entry::medTypePicked(const QString &code, const QString &description)
{
    if (code.trimmed().isEmpty())
        return;
    const AdmittingType before{txtMedCode, txtMedDescription};
    setMedCode(code);
    txtMedDescription = description;
    updateAdmittingType(true, before);
}

bool Form1Entry::medCodeEntered()
{
    if (txtMedCode.isEmpty())
        return true;
    LoadMedicareType(txtMedCode);
    return false;
}

void Form1Entry::optRelative_Click(int index)
{
    // A stored member's boxes are his as the window read him, with what the
    // clerk typed: no option fills or empties them. "SELF" copies the
    // patient only where the number names no stored member, and a
    // dependant empties them only while the number box is empty.
    if (index == 0 ? memberOnFile(shared(), txtMemNumber) : !memberKey(txtMemNumber).isEmpty())
        return;
    if (index == 0) {
        FillMemberFromPatient();
    } else {
        for (int i : {12, 5, 8, 11, 10})
            txtMember[static_cast<size_t>(i)].clear();
        setZipCode(QString());
    }
    // Filled or emptied by the option, the boxes no longer show the member
    // the window read: a save looks the number up first and shows him.
    memberShown_.clear();
}

void Form1Entry::cmdMemberNumber_Click()
{
    if (!txtMemberNumber.isEmpty()) {
        SearchMemberAccount(txtMemberNumber);
        return;
    }
    const QString chosen = globals().gMemberList->ShowList(QString(), memberTypeCode());
    if (chosen.isEmpty()) {
        focus = QStringLiteral("cmdMemberList");
        return;
    }
    SearchMemberAccount(chosen);
    txtMemberNumber = chosen;
}

void Form1Entry::SearchMemberAccount(const QString &memberNumber)
{
    const db::Recordset rs = shared().call(QStringLiteral("Medicare..Medic_GetMemberAccount"), {memberNumber});
    if (rs.isEmpty())
        grdMemberAccountList.clear();
    else
        grdMemberAccountList.bind(rs);
}

// ---------------------------------------------------------------------------
// The attending doctor
// ---------------------------------------------------------------------------

void Form1Entry::cmdAttdngDr_Click()
{
    Globals &g = globals();
    const QString chosen = g.gDoctorList->ShowList(QString());
    if (!chosen.isEmpty() && g.gDoctor->LoadDoctor(chosen)) {
        txtAttdngDrCode = g.gDoctor->DoctorCode;
        txtAttdngDr = g.gDoctor->DoctorName;
    }
    checkDoctorPHICAccreExpiryDate();
}

void Form1Entry::checkDoctorPHICAccreExpiryDate()
{
    Globals &g = globals();
    const QString key = txtPatInfo[0].trimmed();
    const bool admission = !key.isEmpty() && key.back().isDigit();
    bool opened = false;
    QDateTime admitted;
    if (admission) {
        opened = g.gPatient->clsAdmission.OpenAdmission(key);
        admitted = g.gPatient->clsAdmission.record().AdmissionDate;
    } else {
        opened = g.gPatient->clsOutPatient.OpenOutPatient(key);
        admitted = g.gPatient->clsOutPatient.record().AdmissionDate;
    }
    if (opened && (!admitted.isValid() || admitted.date() <= fmt::zeroDate())) {
        ui::msgBox(kInvalidAdmissionDate, ui::Icon::Information);
        return;
    }
    expiry_ = mdlMembers::GetDoctorPHICExpireDate(shared(), txtAttdngDrCode);
    validFrom_ = mdlMembers::GetDoctorPHICValidFrom(shared(), txtAttdngDrCode);
    AccreditationFacts facts;
    facts.doctorCode = txtAttdngDrCode;
    facts.doctorName = txtAttdngDr;
    facts.admission = opened ? admitted : QDateTime();
    facts.validFrom = validFrom_;
    facts.expiry = expiry_;
    facts.today = today();
    if (!expiry_.isEmpty() && !validFrom_.isEmpty())
        facts.daysToPrompt = GetDaysToPromptExpiry();
    const AccreditationVerdict verdict = accreditationVerdict(facts);
    if (!verdict.message.isEmpty())
        ui::msgBox(verdict.message, verdict.style, verdict.title);
    if (verdict.saveEnabled)
        cmdCheckMDREnabled = *verdict.saveEnabled;
    if (verdict.clearDoctor) {
        txtAttdngDrCode.clear();
        txtAttdngDr.clear();
    }
}

QString Form1Entry::GetDaysToPromptExpiry() const
{
    const db::Recordset rs =
        shared().query(QStringLiteral("SELECT COALESCE(DaysToPromptPFExpiry, 30) AS DaysToPromptPFExpiry "
                                      "FROM Medicare.tbMedHospital"));
    return rs.isEmpty() ? QString() : rs.text(QStringLiteral("DaysToPromptPFExpiry"));
}

void Form1Entry::LoadPatientAttendingDoctor(const QString &idNum)
{
    const db::Recordset rs = shared().call(QStringLiteral("Medicare..Medic_GetForm1AttendingDoc"), {idNum});
    if (rs.isEmpty())
        return;
    txtAttdngDrCode = rs.text(QStringLiteral("DoctorID"));
    txtAttdngDr = rs.text(QStringLiteral("PxName"));
    cmdCheckMDREnabled = true;
}

// ---------------------------------------------------------------------------
// Check, save and the other buttons
// ---------------------------------------------------------------------------

void Form1Entry::cmdCheckMDR_Click()
{
    Globals &g = globals();
    if (optRelative < 0) {
        ui::msgBox(QStringLiteral("Relationship is a required field."), ui::Buttons::OK);
        lblMember1Red = true;
        return;
    }
    lblMember1Red = false;
    const QString key = txtPatInfo[0].trimmed();
    const double age = txtAge.trimmed().isEmpty() ? 0.0 : fmt::leadingNumber(txtAge.trimmed());
    const bool twelve =
        age < 60 || mdlMembers::HasAccountPlan(shared(), key) || mdlMembers::HasDERevenue(shared(), key);
    // A blank inside names no member, at any age; one rule with the entry
    // windows'.
    if ((twelve && txtMemNumber.trimmed().size() != 12) || memberNumberRefusal(txtMemNumber)) {
        ui::msgBox(kInvalidMemberNumber, ui::Buttons::OK);
        return;
    }
    if (g.settings.EnablePFPHICValidCF1 && txtAttdngDr.isEmpty()) {
        focus = QStringLiteral("txtAttdngDrCode");
        lblAttdngDocRed = true;
        ui::msgBox(QStringLiteral("Attending Doctor is a required field! Please fill out to proceed."), ui::Buttons::OK);
        return;
    }
    if (!SaveForm1())
        return;
    if (!g.ActivatePhase1) {
        closeRequested = true;
        return;
    }
    checkMemberData();
}

bool Form1Entry::SaveForm1()
{
    const Globals &g = globals();
    if (!approved(QStringLiteral("Save Form 1")))
        return false;
    if (memberKey(txtMemNumber).isEmpty()) {
        focus = QStringLiteral("txtMemNumber");
        lblMember14Red = true;
        ui::msgBox(QStringLiteral("Philhealth number is a required field."), ui::Icon::Information,
                   QStringLiteral("MESSAGE"));
        return false;
    }
    // A number typed without its look-up names a member the boxes do not
    // show, and one the window's mark does not hold was never measured as
    // shown: looked up now, as Enter would, so that the save never writes
    // the boxes of the member shown before, nor what the clerk typed for
    // another, over his row. A stored member is shown and nothing is saved:
    // the clerk sees his record before saving again. A number of no stored
    // member is a new one, with what the boxes show. The grid then lists his
    // confinements in other hospitals as read with him, and the rows the
    // clerk typed and never saved stay.
    const MemberNotes notes = form1Notes(mark_, shared());
    if (saveLooksUpMember(txtMemNumber, memberShown_, &notes)) {
        const QString focusBefore = focus;
        const QString typed = memberKey(txtMemNumber);
        const bool stored = lookUpMember();
        focus = focusBefore;
        if (stored) {
            focus = QStringLiteral("txtMember(12)");
            showNow(); // the message speaks of the record the boxes show
            ui::msgBox(memberOnFileShown(typed, globals().gClaim->Member.MemberName()),
                       ui::Buttons::OK | ui::Icon::Exclamation, QStringLiteral("MESSAGE"));
            return false;
        }
    }
    // An employer whose details the save writes, the mark not holding him
    // as shown: looked up likewise, and one on file shown as stored.
    if (saveLooksUpEmployer(txtEmplrNumber, employerWritten(), &notes)) {
        noteEmployer(txtEmplrNumber);
        const bool stored = showStoredEmployer(txtEmplrNumber);
        showContact(storedContact(shared(), txtEmplrNumber));
        lookedUp();
        if (stored) {
            focus = QStringLiteral("txtMember(14)");
            showNow();
            ui::msgBox(employerOnFileShown(employerKey(txtEmplrNumber), txtMember[14]),
                       ui::Buttons::OK | ui::Icon::Exclamation, QStringLiteral("MESSAGE"));
            return false;
        }
    }
    // The records keep an employer's name, address and contact number by
    // its number: without one they would be dropped while the form says
    // saved.
    if (employerDetailsStranded(txtEmplrNumber, {txtMember[14], txtMember[13], txtEmpContactNum})) {
        focus = QStringLiteral("txtEmplrNumber");
        ui::msgBox(kEmployerNumberNeeded, ui::Icon::Information, QStringLiteral("MESSAGE"));
        return false;
    }
    if (memberNameMissing(txtMemNumber, txtMember[12], txtMember[5])) {
        focus = txtMember[12].trimmed().isEmpty() ? QStringLiteral("txtMember(12)") : QStringLiteral("txtMember(5)");
        ui::msgBox(kMemberNameNeeded, ui::Icon::Information, QStringLiteral("MESSAGE"));
        return false;
    }
    // A confinement period the clerk typed is stored as shown or not at all:
    // one its check refused is refused again here, in the same words.
    if (const std::optional<QString> refusal = geList.refusedPeriod()) {
        focus = QStringLiteral("geList");
        ui::msgBox(*refusal, ui::Icon::Information, QStringLiteral("MESSAGE"));
        return false;
    }
    db::Database &db = shared();
    const QString key = txtPatInfo[0].trimmed();
    const QString hospNum = txtPatInfo[1].trimmed();
    const QString member = memberKey(txtMemNumber);
    // The number as the employer's row keeps it and the look-up reads it: a
    // blank typed around it would match no employer, and the contact number
    // would go nowhere.
    const QString employer = employerKey(txtEmplrNumber);
    // A name or address still as the records held it is not the clerk's
    // change: given as none, the stored one stays.
    const auto detail = [](const QString &box, const QString &shown) {
        return sameText(box, shown) ? QVariant() : QVariant(box.trimmed());
    };
    const QString code = employeeCode();
    const QString version = QCoreApplication::applicationVersion();
    const QString ownNumber = withoutDashes(txtPxPIN);
    db::Transaction save(db);
    // The claim's turn first, as the claim form's and the computation's saves
    // take it, so that saves of one claim at once never wait crosswise.
    takeClaimTurn(db, key);
    // The rows as the window read them: a save of them since is not written
    // over. Of the employers', only the one whose details the save writes.
    RecordMark measured = mark_;
    measureEmployerWritten(measured, txtEmplrNumber, employerWritten(), true);
    measured.ensureUnchanged(db);
    const db::Recordset stored = db.query(
        QStringLiteral("SELECT MemberType, BirthDate FROM Medicare.tbMedMember WHERE MemberNumber = ?"), {member});
    // A type the clerk left as shown keeps the one stored, which another
    // window's save may have changed since this one loaded it; none shown
    // writes none (a member stored without one keeps none).
    QString type = cmbType.listIndex >= 0 ? QString::number(cmbType.listIndex + 1) : QString();
    if (cmbType.listIndex == typeShown_ && !stored.isEmpty()) {
        const QString storedType = stored.text(QStringLiteral("MemberType")).trimmed();
        if (!storedType.isEmpty())
            type = storedType;
    }
    // A birth date still on the stored day is the stored value whole, with
    // the time of day and milliseconds the picker does not show.
    const QDateTime storedBirth = stored.isEmpty() ? QDateTime() : stored.dateTime(QStringLiteral("BirthDate"));
    const bool birthUnknown = !stored.isEmpty() && !storedBirth.isValid() && dtpBday == birthFilled_;
    const QDateTime birth = birthUnknown ? QDateTime() : keptDay(storedBirth, dtpBday);
    // An employer number still as the form or the member's look-up showed
    // it is not the clerk's change: a stored member keeps his own employer,
    // which another window may have changed since the form named its own.
    const bool keepEmployer = !stored.isEmpty() && employer == memberEmployer_;
    if (g.gSiteCode == QLatin1String(site::WQT))
        db.call(QStringLiteral("sp_Medic_UpdateQualityObjective"),
                {key, userName(), QStringLiteral("1"), member, code});
    db.call(QStringLiteral("Medicare..Medic_InsertUpdateForm1"), {key, member, code});
    db.call(QStringLiteral("Medicare..Medic_SaveMemberInfo"),
            {member, type, txtMember[12].trimmed(), txtMember[5].trimmed(),
             txtMember[8].trimmed(), txtMember[11].trimmed(), txtMember[10].trimmed(), txtMember[9].trimmed(),
             employer, birth, detail(txtMember[14], employerShown_[0]), detail(txtMember[13], employerShown_[1]),
             hospNum, memberSexCode(optPat), keepEmployer ? 1 : 0});
    geList.save(db, member);
    if (g.settings.EnablePFPHICValidCF1)
        db.execute(QStringLiteral("UPDATE Medicare.tbMedForm1 SET doctorid = ? WHERE IDNum = ?"),
                   {txtAttdngDrCode.trimmed(), key});
    db.execute(QStringLiteral("UPDATE Medicare.tbMedForm1 SET employernum = ? WHERE IDNum = ?"), {employer, key});
    // An empty box leaves the patient's stored own number as it is; a
    // number is written, and its audit row, only where it changed.
    const bool ownStored = !txtPxPIN.isEmpty() && storeOwnMemberNumber(db, hospNum, txtPxPIN);
    const bool usedStored = storeUsedMemberNumber(db, key, member);
    db.call(QStringLiteral("Medicare..Medic_SaveMemberRelationship"), {key, member, relationshipCode(optRelative)});
    // Only a contact number the clerk changed for the employer shown is
    // written; the one shown as stored stays as it is stored.
    if (employerOpen() && txtEmpContactNum != contactShown_)
        db.execute(QStringLiteral("UPDATE Medicare.tbMedEmployer SET ContactNum = ? WHERE %1").arg(kEmployerByDigits),
                   {withoutDashes(txtEmpContactNum), employerDigits(employer)});
    modTemp::InsertLogs(db, code, QStringLiteral("Adm#: ") + key + QStringLiteral(" - Click Save Claim Form 1"), key);
    if (ownStored)
        modTemp::InsertPatientInfoUpdate(db, hospNum, key, code, QStringLiteral("Update Own_PHICMemberNumber: ") + ownNumber,
                                         version);
    if (usedStored)
        modTemp::InsertPatientInfoUpdate(db, hospNum, key, code,
                                         QStringLiteral("Update Used_PHICMemberNumber: ") + withoutDashes(member),
                                         version);
    RecordMark deletedNow = deleted_.readAgain(db);
    // The grid lists the confinements as written, with their stored orders,
    // as the mark holds them once committed.
    OtherHospitalGrid listed = geList;
    listed.load(db, member);
    mark_.commit(db, save);
    deleted_ = std::move(deletedNow);
    geList = std::move(listed);
    typeShown_ = cmbType.listIndex;
    contactShown_ = txtEmpContactNum;
    employerFilled();
    memberEmployer_ = employer;
    return true;
}

void Form1Entry::checkMemberData()
{
    Globals &g = globals();
    fraWaitVisible = true;
    cmdCheckMDREnabled = false;
    showNow();
    const EClaimsCheck check =
        memberDataCheck(memberKey(txtMemNumber), g.HospitalCode, g.gClaim ? g.gClaim->Hospital.HospitalName : QString(),
                        g.gUser.get());
    try {
        eClaimsClient().CheckMDR(check, txtPatInfo[0].trimmed());
    } catch (const EClaimsError &e) {
        ui::msgBox(e.text());
    }
    fraWaitVisible = false;
    cmdCheckMDREnabled = true;
}

void Form1Entry::showNow()
{
    if (repaint)
        repaint();
}

void Form1Entry::btnRefresh_Click()
{
    if (!approved(QStringLiteral("Refresh Form 1")))
        return;
    if (ui::msgBox(QStringLiteral("Are you sure?"), ui::Buttons::YesNo, QStringLiteral("WARNING")) != ui::Answer::Yes)
        return;
    // In the claim's turn, measured against the whole rows it deletes: a
    // save of them since (a cancellation of the form included) refuses the
    // deletion, which would drop what the clerk never saw. The member's and
    // employer's rows, which it leaves as they are, refuse nothing.
    try {
        deleted_.save(shared(), [this] {
            shared().call(QStringLiteral("Medicare..Medic_DeleteForm1Entry"), {txtPatInfo[0].trimmed()});
        });
    } catch (const RecordChanged &e) {
        throw e.ofDeletion();
    }
    closeRequested = true;
}

void Form1Entry::cmdUpdateMedicare_Click()
{
    updateAdmittingType(false, {txtMedCode, txtMedDescription});
}

void Form1Entry::updateAdmittingType(bool picked, const AdmittingType &before)
{
    if (txtPatInfo[0].isEmpty())
        return;
    try {
        // Measured against the type the window read (as it opened, or as
        // its own last Update wrote it): another save's type since refuses it.
        storeAdmittingType(shared(), txtPatInfo[0], txtMedCode, typeMark_);
    } catch (const std::exception &e) {
        // Not stored: where another save's type refused it, or a pick
        // failed, the boxes show the type the claim holds (else the one
        // they showed), and that is what the next Update is measured
        // against. A code typed and refused for itself stays to be mended;
        // a pick shows what it showed before.
        if (picked || dynamic_cast<const RecordChanged *>(&e)) {
            try {
                showAdmittingType(storedAdmittingType(shared(), txtPatInfo[0].trimmed(), typeMark_));
            } catch (const std::exception &) {
                showAdmittingType(before);
            }
        }
        throw;
    }
    ui::msgBox(kMembershipUpdated, ui::Icon::Information, QStringLiteral("MESSAGE"));
    LoadAdmMedicareType();
}

void Form1Entry::cmdClose_Click()
{
    modTemp::InsertLogs(shared(), employeeCode(), QStringLiteral("Exit Claim Form 1"), QString());
    closeRequested = true;
}

void Form1Entry::cmdCancel_Click()
{
    closeRequested = true;
}

void Form1Entry::cmdDelete_Click()
{
    // A number typed without its look-up names a member whose confinements
    // the grid does not list: looked up first, as the Save does, and
    // nothing is deleted; the clerk chooses the row again among his.
    const MemberNotes notes = form1Notes(mark_, shared());
    if (saveLooksUpMember(txtMemNumber, memberShown_, &notes)) {
        const bool stored = lookUpMember();
        focus = QStringLiteral("geList");
        showNow();
        ui::msgBox(otherhospital::lookedUpFirst(memberKey(txtMemNumber), stored),
                   ui::Buttons::OK | ui::Icon::Exclamation, QStringLiteral("MESSAGE"));
        return;
    }
    // A row never stored leaves the table alone.
    if (!geList.currentStored()) {
        geList.deleteCurrent(shared(), geList.member());
        return;
    }
    // Measured against the member's confinements as the grid listed them,
    // and nothing else the window read: a row deleted, added or renumbered
    // since refuses it (the deletion moves the later rows up, so a row
    // deleted elsewhere would have it drop one the window never saw there).
    // The mark moves on with the rows the grid then lists, read in the same
    // unit.
    const RecordPart listed = otherHospitalsPart(geList.member());
    RecordMark after = mark_;
    OtherHospitalGrid grid = geList;
    try {
        mark_.only(listed).save(shared(), [&] {
            grid.deleteCurrent(shared(), grid.member());
            after.note(shared(), listed);
        });
    } catch (const db::LockTimeout &e) {
        // Whatever held it, what waited was the deletion of his confinements.
        throw RecordHeld::saying(otherhospital::deletionHeld(geList.member()), e.statement());
    } catch (const RecordChanged &e) {
        throw e.ofDeletion();
    }
    geList = std::move(grid);
    mark_ = std::move(after);
}

} // namespace cd::entry
