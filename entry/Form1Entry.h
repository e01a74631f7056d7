#pragma once
// Claim Form 1 entry (frmForm1Entry) without its widgets: everything the
// window shows, as plain values named by its controls, and every procedure
// of the window on them: the opening and loads, the patient search's
// reload, the member, employer, zip and membership type look-ups with
// their key rules, the change rules that the look-ups rely on, the
// attending doctor's accreditation check, the check and save, the member
// data record check, Refresh, Update and closing.
//
// The window mirrors these values into its controls after every step and
// hands each change of a control back through the setter of its value, so
// that a value set by a procedure runs the same rule as the clerk's typing:
// setMemNumber reloads the member's accounts (his confinements in other
// hospitals follow his look-up, read with him), setZipCode the province,
// setHospNum the consultations, setMedCode the admitting membership type's
// description. setRelationship, the clerk's
// choice of a relation, runs its effect on the member boxes; a load shows
// the stored relation without it.
//
// It works on the shared connection and the program's components; where it
// must ask a supervisor it calls approve (the window's approval dialog).
// Failures of the database or a component reach the caller as exceptions;
// the checks and refusals show their own messages.
#include "common/RecordMark.h"
#include "entry/Grid.h"
#include "entry/MemberTab.h"
#include "entry/OtherHospitals.h"
#include "platform/db/Recordset.h"

#include <QDate>
#include <QString>
#include <array>
#include <functional>
#include <vector>

namespace cd::entry {

struct AdmittingType;

// The window's heights in twips, with and without the attending doctor.
inline constexpr int kForm1HeightWithDoctor = 9195;
inline constexpr int kForm1Height = 8910;

// A list grid bound to a statement's rows, or emptied to its caption row
// and one empty row (bound false). version counts the changes, so that the
// window binds again only what changed.
struct ListRows {
    db::Recordset rows;
    bool bound = false;
    int version = 0;
    void bind(const db::Recordset &rs);
    void clear();
};

// The member account grid (nine columns) and the consultation grid (seven).
GridLayout memberAccountLayout();
GridLayout consultationLayout();

// What a character typed into a box of the window becomes (0 drops it), by
// the box's name: upper case in TextSearch (an apostrophe a blank),
// txtMember(i) and txtMemNumber (which drops a blank); the others as typed.
int form1TypedKey(const QString &box, int keyAscii);

// The relationship codes the save writes: "S", "C", "P", or "" for "SELF"
// or none.
QString relationshipCode(int optRelative);

// The rows Claim Form 1's save writes, as parts of its mark (common/
// RecordMark.h): the claim's form (its member, employer and attending
// doctor) and the patient's relationship to the member. The member, his
// employer, his confinements in other hospitals and the patient's numbers
// are the member's parts (entry/ClaimSave.h), which the entry windows'
// saves write too, all but the other hospitals.
RecordPart form1Part(const QString &idNum, bool attendingDoctor);
RecordPart relationshipPart(const QString &idNum);
// The rows Refresh deletes, every column of them: the claim's form (its
// cancellation, who received it and when included) and the relationship.
// A deletion drops the whole row, so a change of any column since the
// window read it refuses it.
std::vector<RecordPart> form1RowsDeleted(const QString &idNum);
// The mark of the window opening the claim of the key, taken before it
// reads anything of the claim: its form (with the attending doctor where the
// save writes him) and relationship, the patient's numbers, the member it
// shows (the form's, else the patient's latest of another stay) with his
// other hospitals, and his employer and the form's.
RecordMark form1Mark(db::Database &db, const QString &idNum, bool attendingDoctor);

// The claim entry windows' Claim Form 1 handler: the window modal over the
// entry window, on the claim gForm1Key and gForm1IdNum still name (the
// entry window sets neither).
void showClaimForm1();

class Form1Entry {
public:
    Form1Entry();

    // Asks a supervisor to approve the operation named (the approval dialog
    // when approvals are on); true when it may go on. Without one, every
    // operation goes on.
    std::function<bool(const QString &remarks)> approve;
    // Lets the window show the values as they stand and draw itself: before
    // the member data record check blocks it, and before a message that
    // speaks of what the boxes show.
    std::function<void()> repaint;

    // ---- The window's values -----------------------------------------
    QString cmdCheckMDRCaption = QStringLiteral("Save");
    bool cmdCheckMDREnabled = false;
    bool cmdChangeEnabled = false;
    bool fraWaitVisible = false;
    int height = kForm1Height;
    bool attendingDoctorVisible = false;
    // Labels turned red by a refused check.
    bool lblMember1Red = false;  // "Relationship"
    bool lblMember14Red = false; // "Philhealth #"
    bool lblAttdngDocRed = false;

    QString TextSearch;
    int optRelative = -1; // 0 SELF, 1 SPOUSE, 2 CHILD, 3 PARENTS

    // The patient banner: txtPatInfo(0) admission number, (1) hospital
    // number, (2) room; txtMember(7) name, (3) confinement period.
    std::array<QString, 3> txtPatInfo;
    QString txtBirthdate;
    QString txtAge;
    QString txtPxPIN;
    bool memberFramesEnabled = false; // the member and employer frames

    // The member: txtMember(12) last, (5) first, (8) middle name, (11)
    // street, (10) barangay, (9) zip code, (6) province; the employer:
    // (14) name, (13) address; (15) received by.
    std::array<QString, 16> txtMember;
    QString txtMemNumber;
    ComboBox cmbType;
    QDate dtpBday;
    int optPat = -1; // 0 Male, 1 Female
    QString txtEmplrNumber;
    QString txtEmpContactNum;
    QString txtMedCode;
    QString txtMedDescription;
    QDate dtpReceived;
    QString txtAttdngDrCode;
    QString txtAttdngDr;

    OtherHospitalGrid geList;
    ListRows grdListConsultation;
    ListRows grdMemberAccountList;
    QString txtMemberNumber;

    // What the last step asks of the window: the control to take the focus
    // ("" none), and to close.
    QString focus;
    bool closeRequested = false;

    // ---- Opening and loading ------------------------------------------
    // The window's load: layout by the settings, the membership types and
    // defaults, and the claim of gForm1IdNum when gForm1Key is set.
    void Form_Load();
    void LoadMemberInfo();
    void LoadPatientInfo();
    void loadMemberInformation(const QString &idNum, const QString &hospNum);
    // The stored relation's option, chosen without its click rule: the
    // member's boxes keep the member as stored.
    void LoadRelationship();
    void LoadMedicareType(const QString &code);
    void LoadAdmMedicareType();
    void ClearEntryFields();
    void LoadConsultationList();
    void FillMemberFromPatient();
    // After the patient search dialog closed: the entry emptied and the
    // claim the search left in gForm1IdNum loaded, its attending doctor
    // included; nothing of the claim shown before stays for the next one.
    void afterSearch();

    // ---- The change rules ---------------------------------------------
    void setMemNumber(const QString &text);
    void setZipCode(const QString &text);
    void setHospNum(const QString &text);
    void setMedCode(const QString &text);
    // The clerk's choice: an option turning on runs its click rule
    // (optRelative_Click).
    void setRelationship(int option);
    // The employer number box: emptied, it leaves no employer, and the
    // employer's name, address and contact number are emptied with it. A
    // number of another employer, typed without Enter too, shows that
    // employer's stored name, address and contact number (none where he has
    // none or is not on file): the boxes always show one employer's details
    // or none, so that no employer's reach another's record.
    void setEmplrNumber(const QString &text);
    // Whether the employer's name, address and contact number are open to
    // the clerk: only while the employer number box holds a number, as the
    // records keep them by that number and a save could store them nowhere
    // else (employerDetailsOpen).
    bool employerOpen() const;

    // ---- Look-ups and keys ---------------------------------------------
    void cmdMemberList_Click();
    // Enter in txtMemNumber: the member of the number typed, blanks around it
    // aside (memberKey, as the mark and the save read it), shown with his
    // stored type and sex (none where none is stored); a number of no stored
    // member is a new member, with what the boxes show.
    void memberNumberEntered();
    void cmdEmployerList_Click();
    // Enter in txtEmplrNumber.
    void employerNumberEntered();
    void cmdMemFindZip_Click();
    // The membership type picker's choice (empty: closed without one).
    void medTypePicked(const QString &code, const QString &description);
    // Enter in txtMedCode: true when the picker is to open.
    bool medCodeEntered();
    void optRelative_Click(int index);
    void cmdMemberNumber_Click();
    void SearchMemberAccount(const QString &memberNumber);
    // The membership type code of the combo's choice, "" for none.
    QString memberTypeCode() const;

    // ---- The attending doctor ------------------------------------------
    void cmdAttdngDr_Click();
    void checkDoctorPHICAccreExpiryDate();
    void LoadPatientAttendingDoctor(const QString &idNum);
    QString GetDaysToPromptExpiry() const;
    // The validity texts of the last check.
    QString expiryChecked() const { return expiry_; }
    QString validFromChecked() const { return validFrom_; }

    // ---- Check, save and the other buttons --------------------------------
    void cmdCheckMDR_Click();
    // The window shows the values as they stand now (repaint).
    void showNow();
    // The save in one transaction; false when it did not run (approval
    // refused, no member number, an employer's details without its number,
    // which it could store nowhere). A failing statement throws and leaves
    // nothing written. So does a save, since the window read them, of the
    // rows it writes (form1Mark; an entry window's save of the member):
    // RecordChanged, the window keeping what the clerk typed. A member
    // number typed without its look-up (Enter) is looked up first, as Enter
    // does: a stored member's is not saved (false), the window showing him
    // as stored and saying so (memberOnFileShown), so that the clerk sees
    // his record before saving again; a number of no stored member is a new
    // one. The membership type is written where the clerk changed it; else
    // the member's stored type stays, none included. The employer's
    // name, address and contact number are written
    // only where the clerk changed the ones shown as the records held them;
    // the member's and employer's rows take only what differs from them.
    bool SaveForm1();
    void checkMemberData();
    // Deletes the claim's form and relationship, approved and confirmed,
    // and closes; measured against the whole rows it deletes
    // (form1RowsDeleted) and nothing else: a save of them since, a
    // cancellation of the form included, refuses it (RecordChanged, nothing
    // deleted, the window as it was).
    void btnRefresh_Click();
    // Stores the admitting membership type typed, measured against the one
    // the window read (admittingTypeMark): a type another save stored since
    // refuses it (RecordChanged), and the boxes then show the type stored,
    // which the next Update is measured against; one that goes through is
    // the type the window's next Update is measured against.
    void cmdUpdateMedicare_Click();
    void cmdClose_Click();
    void cmdCancel_Click();

    // The other-hospital grid's keys and buttons, on the member shown.
    bool geListEnterText(const QString &typed) { return geList.enterText(typed); }
    bool geListEnterPeriod(const QString &typed) { return geList.enterPeriod(typed); }
    // Deletes the grid's row of the member shown, measured against his
    // confinements as the grid listed them (a row deleted, added or
    // renumbered since refuses it in words naming them), not against the
    // rest of the window's rows. A member number typed without its look-up
    // is looked up first, as the Save does: the grid lists his
    // confinements, and nothing is deleted.
    void cmdDelete_Click();

private:
    bool approved(const QString &remarks) const;
    void showAdmittingType(const AdmittingType &type);
    // The member of the number typed shown, as Enter shows him: true when
    // one is stored.
    bool lookUpMember();
    void fillMember();
    void fillEmployer();
    // The contact box shows this stored contact number of the employer now
    // in the number box (none without an employer).
    void showContact(const QString &stored);
    QString employeeCode() const;
    QString userName() const;
    QDate today() const;

    QString expiry_;
    QString validFrom_;
    // The membership type shown as the claim was loaded, then as the last
    // save left it: a type still shown so is not the clerk's change, and the
    // save keeps the member's stored one.
    int typeShown_ = -1;
    // The employer the contact box speaks for (its number as the contact
    // is stored by: trimmed, without dashes) and the contact number shown
    // for it as stored: a box still holding that is not the clerk's change.
    QString contactEmployer_;
    QString contactShown_;
    // The day the birth date picker showed for a member stored without one
    // (it cannot be empty): a picker still on it is not the clerk's date,
    // and the save leaves the birth date unknown.
    QDate birthFilled_;
    // The employer's name and address as the window last filled them from
    // the records (none for a number not on file): boxes still showing them
    // are not the clerk's change, and the save leaves the stored ones.
    std::array<QString, 2> employerShown_;
    // The employer those are of (his number as the save keeps it), none
    // while the boxes are closed.
    QString detailsEmployer_;
    // The employer number as the claim's form or a member's look-up showed
    // it (employerKey), then as the last save left it: a number still shown
    // so is not the clerk's change, and a stored member keeps his own.
    QString memberEmployer_;
    void employerFilled()
    {
        employerShown_ = {txtMember[14], txtMember[13]};
        detailsEmployer_ = employerOpen() ? employerKey(txtEmplrNumber) : QString();
    }
    // Whether the save writes the employer's row: the clerk changed the
    // name, address or contact number shown; else the stored ones stay.
    bool employerWritten() const;
    // The name and address the records keep by the employer's number, none
    // for a number not on file, filled as the records hold them: true when
    // on file.
    bool showStoredEmployer(const QString &employerNumber);
    // The rows the save writes as the window read them (form1Mark, then the
    // rows of a member or employer a look-up shows), moved on by each save
    // that goes through.
    RecordMark mark_;
    // The whole rows Refresh deletes as the window read them, moved on by
    // each save that goes through.
    RecordMark deleted_;
    // The member number the window shows a member of: the claim's as
    // loaded, or the one a look-up last ran for. A number typed since is
    // looked up before a save.
    QString memberShown_;
    // The admitting membership type as the window read it, moved on by each
    // Update that goes through and by the type a refused Update shows.
    RecordMark typeMark_;
    // Update's store of the type the boxes show; where another save's type
    // refuses it, the boxes show the type stored, and so where a pick
    // failed otherwise (else `before`, the type shown before the pick).
    void updateAdmittingType(bool picked, const AdmittingType &before);
    // Both marks of the claim the window is about to read (none without one).
    void noteClaim();
    // Notes a member's rows (his employer's and other hospitals with them),
    // or an employer's, before a look-up reads them; once it has shown what
    // it found, forgets those of a member or employer no longer shown.
    void noteMember(const QString &memberNumber);
    void noteEmployer(const QString &employerNumber);
    void lookedUp();
    // The grid lists the confinements of the member shown, read after his
    // look-up noted them (or the claim's mark, as it opened); the rows the
    // clerk typed and never saved stay after them.
    void listConfinements();
};

} // namespace cd::entry
