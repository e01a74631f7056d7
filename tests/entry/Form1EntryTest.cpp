// Claim Form 1's core on both engines: the opening by the settings and the
// claim chosen, the saved form's fields, a member who is the patient
// himself shown as stored, the patient search, the checks
// with their messages and labels, the save's values in one transaction, a
// window left open keeping a membership type stored since, Refresh, Update
// and the closes, the member data record check, the look-ups with their key
// rules, and the attending doctor's check.
#include "common/ui/ApprovalDialog.h"
#include "entry/Accreditation.h"
#include "platform/db/DbError.h"
#include "tests/entry/Form1Fixture.h"
#include "tests/support/Clerk.h"
#include "tests/support/RowTexts.h"
#include "tests/support/StoredRows.h"
#include "tests/support/UnitUnderWay.h"

#include <functional>
#include <optional>

using namespace cd;
using namespace cd::test;
using entry::Form1Entry;

namespace {

class Form1 : public Form1Test {};

// How another employer comes into the employer box: left as loaded, Enter
// on his number, the employer list (`listed` answers it), a member of his
// looked up (190509999999), or his number typed key by key without Enter.
enum class EmployerBy { Left, Entered, Listed, ByMember, Typed };
void bringEmployer(Form1Entry &f, EmployerBy how, const QString &employer, std::optional<QString> &listed)
{
    switch (how) {
    case EmployerBy::Left:
        break;
    case EmployerBy::Entered:
        f.setEmplrNumber(employer);
        f.employerNumberEntered();
        break;
    case EmployerBy::Listed:
        listed = employer;
        f.cmdEmployerList_Click();
        break;
    case EmployerBy::ByMember:
        f.setMemNumber(QStringLiteral("190509999999"));
        f.memberNumberEntered();
        break;
    case EmployerBy::Typed:
        for (qsizetype i = 1; i <= employer.size(); ++i)
            f.setEmplrNumber(employer.left(i));
        break;
    }
}

TEST_P(Form1, TheOpeningByTheSettingsAndTheClaimChosen)
{
    const struct {
        const char *what;
        bool doctor, phase1;
        const char *key;
        int height;
        const char *caption;
        bool saveEnabled, framesEnabled;
    } cases[] = {
        {"no claim, no doctor asked", false, false, "", entry::kForm1Height, "Save", true, false},
        {"a claim, the doctor asked, the member check on", true, true, "1001", entry::kForm1HeightWithDoctor,
         "Save/Check MDR", false, true},
        {"a visit", false, false, "5001B", entry::kForm1Height, "Save", true, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        globals().settings.EnablePFPHICValidCF1 = c.doctor;
        globals().ActivatePhase1 = c.phase1;
        const Form1Entry f = loaded(QString::fromLatin1(c.key));
        EXPECT_EQ(f.height, c.height);
        EXPECT_EQ(f.attendingDoctorVisible, c.doctor);
        EXPECT_EQ(f.lblAttdngDocRed, c.doctor);
        EXPECT_EQ(f.cmdCheckMDRCaption, QString::fromLatin1(c.caption));
        EXPECT_EQ(f.cmdCheckMDREnabled, c.saveEnabled);
        EXPECT_EQ(f.memberFramesEnabled, c.framesEnabled);
        // No saved form: the first type, the clerk as receiver, today.
        EXPECT_EQ(f.cmbType.list, (QStringList{"SSS", "GSIS", "OWWA"}));
        EXPECT_EQ(f.cmbType.listIndex, 0);
        EXPECT_EQ(f.txtMember[15], QStringLiteral("LIZA RAMOS"));
        EXPECT_EQ(f.dtpReceived, QDate(2024, 3, 9));
        EXPECT_EQ(f.optRelative, -1);
        EXPECT_EQ(f.txtPatInfo[0], QString::fromLatin1(c.key));
        if (!c.key[0])
            continue;
        EXPECT_EQ(f.txtMember[7], QStringLiteral("DIAZ, ROSA LIM"));
        EXPECT_EQ(f.txtPatInfo[1], QStringLiteral("H1"));
        // Its consultations follow the hospital number, its admitting type's
        // description the code.
        EXPECT_TRUE(f.grdListConsultation.bound);
        EXPECT_EQ(f.grdListConsultation.rows.recordCount(), 2);
        EXPECT_EQ(f.txtMedDescription, c.key[4] == 'B' ? QStringLiteral("INDIGENT PROGRAM") : QStringLiteral("SSS MEMBER"));
    }
    const Form1Entry f = loaded(QStringLiteral("1001"));
    EXPECT_EQ(f.txtAge, QStringLiteral("44"));
    EXPECT_EQ(f.txtPatInfo[2], QStringLiteral("W-201"));
    EXPECT_EQ(f.txtMember[3], QStringLiteral("03/01/2024-"));
    EXPECT_EQ(f.txtPxPIN, QStringLiteral("010000000001")); // the patient's own number as stored
}

TEST_P(Form1, TheSavedFormShowsItsFieldsAndTheGridsFollowTheMemberNumber)
{
    db().execute(QStringLiteral("INSERT INTO Medicare.tbPHICOtherHospital (MemberNumber, OrderNum, HospitalName) VALUES "
                                "('190501234567', 1, 'CHONG HUA')"));
    savedForm(QStringLiteral("1001"), QStringLiteral("3"), QStringLiteral("S"));
    const Form1Entry f = loaded(QStringLiteral("1001"));
    EXPECT_EQ(f.txtMemNumber, QStringLiteral("190501234567"));
    EXPECT_EQ(f.cmbType.listIndex, 2);
    EXPECT_EQ(f.txtMember[12], QStringLiteral("DIAZ"));
    EXPECT_EQ(f.txtMember[5], QStringLiteral("PEDRO"));
    EXPECT_EQ(f.txtMember[8], QStringLiteral("SANTOS"));
    EXPECT_EQ(f.dtpBday, QDate(1975, 2, 3));
    EXPECT_EQ(f.txtMember[9], QStringLiteral("6000"));
    EXPECT_EQ(f.txtMember[6], QStringLiteral("CEBU")); // the zip code's province
    EXPECT_EQ(f.txtEmplrNumber, QStringLiteral("01-2345678-9"));
    EXPECT_EQ(f.txtMember[14], QStringLiteral("ACME TRADING"));
    EXPECT_EQ(f.txtMember[15], QStringLiteral("ROMEO SY"));
    EXPECT_EQ(f.dtpReceived, QDate(2024, 3, 2));
    EXPECT_EQ(f.optPat, 0);
    EXPECT_EQ(f.optRelative, 1);
    EXPECT_TRUE(f.cmdChangeEnabled);
    EXPECT_EQ(f.geList.grid.rows(), 2);
    EXPECT_EQ(f.geList.grid.textMatrix(1, 2), QStringLiteral("CHONG HUA"));

    const struct {
        const char *type, *sex, *relation;
        int listIndex, optPat, optRelative;
    } cases[] = {
        {"1", "F", "C", 0, 1, 2}, {"", "X", "P", -1, -1, 3}, {"9", "", "Q", -1, -1, -1}, {"0", "M", "", -1, 0, 0},
    };
    for (const auto &c : cases) {
        db().execute(QStringLiteral("UPDATE Medicare.tbMedMember SET MemberType = ?, MemberSex = ?"),
                     {QString::fromLatin1(c.type), QString::fromLatin1(c.sex)});
        db().execute(QStringLiteral("UPDATE Medicare.tbMedRelationship SET Relationship = ?"),
                     {QString::fromLatin1(c.relation)});
        const Form1Entry g = loaded(QStringLiteral("1001"));
        EXPECT_EQ(g.cmbType.listIndex, c.listIndex) << c.type;
        EXPECT_EQ(g.optPat, c.optPat) << c.sex;
        EXPECT_EQ(g.optRelative, c.optRelative) << c.relation;
    }
    // "SELF" shows the member as stored, not the patient.
    const Form1Entry self = loaded(QStringLiteral("1001"));
    EXPECT_EQ(self.txtMember[5], QStringLiteral("PEDRO"));
    EXPECT_EQ(self.txtMember[6], QStringLiteral("CEBU"));
    EXPECT_EQ(self.dtpBday, QDate(1975, 2, 3));
}

// A claim whose patient is the member himself ("SELF"), the member's name
// saved by an entry window or by Claim Form 1 itself: the window opens on
// the member as stored, from the menu or the patient search, and a plain
// Save writes nothing of him, nor does one after the clerk clicks another
// option and "SELF" again: a stored member's boxes stay his. Only for a
// number of no stored member does the click copy the patient into the
// member's boxes, and a Save then stores what it copied as that member.
TEST_P(Form1, ASelfMemberOpensAsStoredAndSelfCopiesThePatientOnlyForANewMember)
{
    enum Way { Menu, Search };
    const auto open = [this](Way way) {
        if (way == Menu)
            return loaded(QStringLiteral("1001"));
        Form1Entry f = loaded(QString());
        choose(QStringLiteral("1001"));
        f.afterSearch();
        return f;
    };
    const struct {
        const char *what;
        std::function<void()> store;
    } savedBy[] = {
        {"an entry window",
         [this] { db().execute(QStringLiteral("UPDATE Medicare.tbMedMember SET FirstName = 'FNDHAA'")); }},
        {"Claim Form 1",
         [this] {
             Form1Entry f = loaded(QStringLiteral("1001"));
             f.txtMember[5] = QStringLiteral("FNDHAA");
             f.cmdCheckMDR_Click();
             ASSERT_TRUE(f.closeRequested);
         }},
    };
    const QString member = QStringLiteral("SELECT * FROM Medicare.tbMedMember");
    // The member's first and middle name, zip code, province and birth date.
    const auto shown = [](const Form1Entry &f) {
        return QStringList{f.txtMember[5], f.txtMember[8], f.txtMember[9], f.txtMember[6],
                           f.dtpBday.toString(Qt::ISODate)};
    };
    for (const Way way : {Menu, Search}) {
        for (const auto &by : savedBy) {
            SCOPED_TRACE(QStringLiteral("%1, the name saved by %2")
                             .arg(way == Menu ? QStringLiteral("from the menu") : QStringLiteral("by the search"),
                                  QLatin1String(by.what))
                             .toStdString());
            for (const char *table : {"tbMedForm1", "tbMedRelationship"})
                db().execute(QStringLiteral("DELETE FROM Medicare.%1").arg(QLatin1String(table)));
            db().execute(QStringLiteral("UPDATE Medicare.tbMedMember SET FirstName = 'PEDRO', MiddleName = 'SANTOS', "
                                        "ZipCode = '6000', Province = 'CEBU', BirthDate = ?"),
                         {QDateTime(QDate(1975, 2, 3), QTime(0, 0))});
            savedForm(QStringLiteral("1001"), QStringLiteral("2"), QString());
            by.store();
            const QStringList stored = rowTexts(db(), member);

            Form1Entry f = open(way);
            EXPECT_EQ(f.optRelative, 0);
            EXPECT_EQ(shown(f), (QStringList{"FNDHAA", "SANTOS", "6000", "CEBU", "1975-02-03"}));
            f.cmdCheckMDR_Click();
            EXPECT_TRUE(f.closeRequested);
            EXPECT_EQ(rowTexts(db(), member), stored);

            Form1Entry clicked = open(way);
            clicked.setRelationship(1); // a member number shown: his boxes stay
            EXPECT_EQ(clicked.txtMember[5], QStringLiteral("FNDHAA"));
            clicked.setRelationship(0);
            EXPECT_EQ(shown(clicked), (QStringList{"FNDHAA", "SANTOS", "6000", "CEBU", "1975-02-03"}));
            clicked.cmdCheckMDR_Click();
            EXPECT_TRUE(clicked.closeRequested);
            EXPECT_EQ(rowTexts(db(), member), stored);

            const QString nobody = QStringLiteral("121009999999");
            Form1Entry another = open(way);
            another.setMemNumber(nobody);
            another.memberNumberEntered();
            another.setRelationship(1);
            another.setRelationship(0);
            EXPECT_EQ(shown(another), (QStringList{"ROSA", "LIM", "4030", "LAGUNA", "1979-06-15"}));
            another.cmdCheckMDR_Click();
            EXPECT_TRUE(another.closeRequested);
            EXPECT_EQ(rowTexts(db(), QStringLiteral("SELECT FirstName, MiddleName, ZipCode, Province FROM "
                                                    "Medicare.tbMedMember WHERE MemberNumber = ?"),
                               {nobody}),
                      QStringList{QStringLiteral("ROSA|LIM|4030|LAGUNA")});
            db().execute(QStringLiteral("DELETE FROM Medicare.tbMedMember WHERE MemberNumber = ?"), {nobody});
            EXPECT_EQ(rowTexts(db(), member), stored) << "the member shown before as stored";
        }
    }
}

TEST_P(Form1, ThePatientSearchLoadsTheNewClaimAndKeepsNothingOfTheOldOne)
{
    globals().settings.EnablePFPHICValidCF1 = true;
    savedForm(QStringLiteral("1001"));
    db().execute(QStringLiteral("UPDATE Medicare.tbMedForm1 SET doctorid = 'D1'"));
    db().execute(QStringLiteral("INSERT INTO Build_File.tbcoDoctor (DoctorID, LastName, FirstName) VALUES "
                                "('D1', 'CRUZ', 'JOSE')"));
    Form1Entry f = loaded(QStringLiteral("1001"));
    EXPECT_EQ(f.txtAttdngDr, QStringLiteral("CRUZ, JOSE"));
    f.txtPxPIN = QStringLiteral("010000000099");
    f.txtEmpContactNum = QStringLiteral("0321234567");

    // Closed without a choice: the same claim again, its fields read anew.
    f.txtMember[12] = QStringLiteral("TYPED");
    f.afterSearch();
    EXPECT_EQ(f.txtPatInfo[0], QStringLiteral("1001"));
    EXPECT_EQ(f.txtMember[12], QStringLiteral("DIAZ"));
    EXPECT_EQ(f.txtAttdngDrCode, QStringLiteral("D1"));

    // Another claim: nothing of the first stays for the save.
    globals().gForm1Key = QStringLiteral("H1");
    globals().gForm1IdNum = QStringLiteral("5001B");
    f.afterSearch();
    EXPECT_EQ(f.txtPatInfo[0], QStringLiteral("5001B"));
    EXPECT_EQ(f.txtPxPIN, QStringLiteral("010000000001")) << "the patient's number as stored, not the one typed";
    EXPECT_TRUE(f.txtEmpContactNum.isEmpty());
    EXPECT_TRUE(f.txtAttdngDrCode.isEmpty());
    EXPECT_TRUE(f.txtAttdngDr.isEmpty());
    EXPECT_EQ(f.txtMedCode, QStringLiteral("IP"));
    // A visit without a form of its own shows the member of the patient's
    // earlier form, and the relationship recorded with it.
    EXPECT_EQ(f.txtMemNumber, QStringLiteral("190501234567"));
    EXPECT_EQ(f.optRelative, 1);
}

TEST_P(Form1, EachCheckShowsItsMessageAndSavesNothing)
{
    addSupervisor(db());
    const struct {
        const char *what;
        int relation;
        const char *number, *age;
        bool accountPlan, doctor;
        const char *message;
        bool relationRed, doctorRed, numberRed;
        const char *focus;
    } cases[] = {
        {"no relationship", -1, "190501234567", "44", false, false, "Relationship is a required field.", true, false,
         false, ""},
        {"age 45, dashes make 14", 0, "1905-0123-4567", "45", false, false, "Invalid PHIC Number!", false, false,
         false, ""},
        {"age 7 is below 60", 0, "19050123", "7", false, false, "Invalid PHIC Number!", false, false, false, ""},
        {"age 61 with an account plan", 0, "1905-0123-4567", "61", true, false, "Invalid PHIC Number!", false, false,
         false, ""},
        {"the doctor asked for", 1, "190501234567", "30", false, true,
         "Attending Doctor is a required field! Please fill out to proceed.", false, true, false, "txtAttdngDrCode"},
        {"no member number at 60", 1, "", "60", false, false, "Philhealth number is a required field.", false, false,
         true, "txtMemNumber"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        globals().settings.EnablePFPHICValidCF1 = c.doctor;
        globals().ActivatePhase1 = true;
        db().execute(QStringLiteral("UPDATE Patient_Data.tbPatient SET hospPlan = ?, AccountNum = 'A-1'"),
                     {c.accountPlan ? QStringLiteral("I") : QString()});
        Form1Entry f = loaded(QStringLiteral("1001"));
        f.setRelationship(c.relation);
        f.setMemNumber(QString::fromLatin1(c.number));
        f.txtAge = QString::fromLatin1(c.age);
        if (c.numberRed)
            expectApproval(ui, true, QStringLiteral("Save Form 1"));
        ui.expectMessage(QString::fromLatin1(c.message));
        f.cmdCheckMDR_Click();
        ui.verify();
        globals().isAllowUserVerification = false;
        EXPECT_EQ(f.lblMember1Red, c.relationRed);
        EXPECT_EQ(f.lblAttdngDocRed, c.doctorRed);
        EXPECT_EQ(f.lblMember14Red, c.numberRed);
        EXPECT_EQ(f.focus, QString::fromLatin1(c.focus));
        EXPECT_FALSE(f.closeRequested);
        EXPECT_EQ(count(QStringLiteral("Medicare.tbMedForm1")), 0);
        EXPECT_TRUE(eclaims->checks.empty()); // a save that did not run checks nothing
    }
    // A refused approval ends the click as quietly.
    globals().settings.EnablePFPHICValidCF1 = false;
    Form1Entry f = loaded(QStringLiteral("1001"));
    f.setRelationship(1);
    f.setMemNumber(QStringLiteral("190501234567"));
    expectApproval(ui, false, QStringLiteral("Save Form 1"));
    f.cmdCheckMDR_Click();
    EXPECT_FALSE(f.closeRequested);
    EXPECT_EQ(count(QStringLiteral("Medicare.tbMedForm1")), 0);
    EXPECT_TRUE(eclaims->checks.empty());
}

TEST_P(Form1, TheSaveWritesEveryValueBoundInOneTransaction)
{
    Globals &g = globals();
    g.settings.EnablePFPHICValidCF1 = true;
    g.gSiteCode = QStringLiteral("WQT");
    db().execute(QStringLiteral("INSERT INTO Build_File.tbcoDoctor (DoctorID, LastName) VALUES ('D7', 'REYES')"));
    Form1Entry f = loaded(QStringLiteral("1001"));
    f.setRelationship(3);
    f.setMemNumber(QStringLiteral("1905-0123-4567"));
    f.txtAge = QStringLiteral("61");
    f.cmbType.choose(1);
    f.txtMember[12] = QStringLiteral(" O'NEIL ");
    f.txtMember[5] = kNasty;
    f.txtMember[8] = QStringLiteral("SY");
    f.dtpBday = QDate(1950, 2, 3);
    f.optPat = -1;
    f.setEmplrNumber(QStringLiteral("01-2345678-9"));
    f.txtMember[14] = QStringLiteral("ACME TRADING");
    f.txtEmpContactNum = QStringLiteral("032-123-4567");
    f.txtPxPIN = QStringLiteral("01-0000-0000-99");
    f.txtAttdngDrCode = QStringLiteral("D7 ");
    f.txtAttdngDr = QStringLiteral("REYES");
    f.geList.grid.setTextMatrix(1, 2, QStringLiteral("ST. LUKE'S"));
    f.geList.grid.setTextMatrix(1, 3, QStringLiteral("1500.00"));
    f.cmdCheckMDR_Click();
    EXPECT_TRUE(f.closeRequested);

    const db::Recordset form =
        db().query(QStringLiteral("SELECT MemberNumber, employernum, doctorid, Form1User FROM Medicare.tbMedForm1 "
                                  "WHERE IDNum = '1001'"));
    ASSERT_EQ(form.recordCount(), 1);
    EXPECT_EQ(form.text(QStringLiteral("MemberNumber")), QStringLiteral("1905-0123-4567"));
    EXPECT_EQ(form.text(QStringLiteral("employernum")), QStringLiteral("01-2345678-9"));
    EXPECT_EQ(form.text(QStringLiteral("doctorid")), QStringLiteral("D7"));
    EXPECT_EQ(form.text(QStringLiteral("Form1User")), QStringLiteral("E001"));
    const db::Recordset member = db().query(QStringLiteral("SELECT LastName, FirstName, MemberType, MemberSex, BirthDate "
                                                           "FROM Medicare.tbMedMember WHERE MemberNumber = '1905-0123-4567'"));
    ASSERT_EQ(member.recordCount(), 1);
    EXPECT_EQ(member.text(QStringLiteral("LastName")), QStringLiteral("O'NEIL"));
    EXPECT_EQ(member.text(QStringLiteral("FirstName")), kNasty);
    EXPECT_EQ(member.text(QStringLiteral("MemberType")), QStringLiteral("2"));
    EXPECT_EQ(member.text(QStringLiteral("MemberSex")), QString()) << "neither sex chosen: none recorded";
    EXPECT_EQ(member.dateTime(QStringLiteral("BirthDate")).date(), QDate(1950, 2, 3));
    EXPECT_EQ(value(QStringLiteral("SELECT Own_PHICMemberNumber FROM Patient_Data.tbMaster")).toString(),
              QStringLiteral("010000000099"));
    EXPECT_EQ(value(QStringLiteral("SELECT Used_PHICMemberNumber FROM Patient_Data.tbPatient")).toString(),
              QStringLiteral("190501234567"));
    EXPECT_TRUE(value(QStringLiteral("SELECT Used_PHICMemberNumber FROM Patient_Data.tbOutPatient")).isNull());
    EXPECT_EQ(value(QStringLiteral("SELECT Relationship FROM Medicare.tbMedRelationship")).toString(), QStringLiteral("P"));
    EXPECT_EQ(value(QStringLiteral("SELECT ContactNum FROM Medicare.tbMedEmployer")).toString(), QStringLiteral("0321234567"));
    EXPECT_EQ(value(QStringLiteral("SELECT HospitalName FROM Medicare.tbPHICOtherHospital WHERE MemberNumber = ?"),
                    {QStringLiteral("1905-0123-4567")})
                  .toString(),
              QStringLiteral("ST. LUKE'S"));
    EXPECT_EQ(value(QStringLiteral("SELECT remarks FROM Medicare.tbMedLogs WHERE IDNum = '1001'")).toString(),
              QStringLiteral("Adm#: 1001 - Click Save Claim Form 1"));
    QStringList audit;
    db::Recordset rs = db().query(QStringLiteral("SELECT Remarks, Module FROM Patient_Data.tbAdmPatientInfoUpdate "
                                                 "ORDER BY Remarks"));
    for (; !rs.eof(); rs.moveNext())
        audit << rs.text(QStringLiteral("Remarks")) + u'/' + rs.text(QStringLiteral("Module"));
    EXPECT_EQ(audit, (QStringList{"Update Own_PHICMemberNumber: 010000000099/PhilHealth",
                                  "Update Used_PHICMemberNumber: 190501234567/PhilHealth"}));
    EXPECT_EQ(value(QStringLiteral("SELECT Step1UserID FROM Medicare.tbQualityObjective")).toString(),
              QStringLiteral("E001"));
    EXPECT_EQ(count(QStringLiteral("Medicare.tbMedPatient")), 0); // the claim header is not Claim Form 1's

    // A visit's number goes to the visits; an empty PIN leaves the stored one
    // and writes no row about it.
    g.gSiteCode = QStringLiteral("GRIPAX");
    g.settings.EnablePFPHICValidCF1 = false;
    Form1Entry visit = loaded(QStringLiteral("5001B"));
    visit.txtPxPIN.clear();
    visit.setRelationship(0);
    visit.setMemNumber(QStringLiteral("190501234567"));
    visit.memberNumberEntered();
    visit.cmdCheckMDR_Click();
    EXPECT_TRUE(visit.closeRequested);
    EXPECT_EQ(value(QStringLiteral("SELECT Used_PHICMemberNumber FROM Patient_Data.tbOutPatient")).toString(),
              QStringLiteral("190501234567"));
    EXPECT_EQ(value(QStringLiteral("SELECT Own_PHICMemberNumber FROM Patient_Data.tbMaster")).toString(),
              QStringLiteral("010000000099"));
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM Patient_Data.tbAdmPatientInfoUpdate WHERE IDNum = '5001B'")).toInt(),
              1);
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM Medicare.tbQualityObjective")).toInt(), 1); // WQT only
}

// The records keep an employer's name, address and contact number by the
// employer's number. Emptying the number empties them and leaves the form
// without an employer; a save of any of them without a number refuses and
// writes nothing; a number typed with blanks around it is the employer's,
// and the contact number typed is stored with it.
TEST_P(Form1, AnEmployersDetailsAreSavedByItsNumberOrRefused)
{
    savedForm(QStringLiteral("1001"));
    const QString contact = QStringLiteral("SELECT ContactNum FROM Medicare.tbMedEmployer");
    const QString formsEmployer = QStringLiteral("SELECT employernum FROM Medicare.tbMedForm1");
    {
        SCOPED_TRACE("typed without a number");
        const struct {
            const char *what, *number;
            size_t box; // 14 name, 13 address, 0 the contact number
        } cases[] = {{"a name", "", 14}, {"an address", "", 13}, {"a contact number", "", 0},
                     {"a contact number, the number blank", "   ", 0}};
        for (const auto &c : cases) {
            SCOPED_TRACE(c.what);
            const StoredRows before = storedRows(db());
            Form1Entry f = loaded(QStringLiteral("1001"));
            f.txtEmplrNumber = QString::fromLatin1(c.number);
            f.txtMember[14].clear();
            f.txtMember[13].clear();
            (c.box ? f.txtMember[c.box] : f.txtEmpContactNum) = QStringLiteral("032-555-0101");
            ui.expectMessage(kEmployerNumberNeeded).withTitle(QStringLiteral("MESSAGE"));
            f.cmdCheckMDR_Click();
            ui.verify();
            EXPECT_FALSE(f.closeRequested);
            EXPECT_EQ(f.focus, QStringLiteral("txtEmplrNumber"));
            EXPECT_EQ(storedChanges(before, storedRows(db())), QStringList());
        }
    }
    {
        SCOPED_TRACE("a number with blanks around it");
        Form1Entry f = loaded(QStringLiteral("1001"));
        f.setEmplrNumber(QStringLiteral(" 01-2345678-9 "));
        EXPECT_TRUE(f.employerOpen());
        f.txtEmpContactNum = QStringLiteral("032-555-0101");
        f.cmdCheckMDR_Click();
        EXPECT_TRUE(f.closeRequested);
        EXPECT_EQ(value(contact).toString(), QStringLiteral("0325550101"));
        EXPECT_EQ(value(formsEmployer).toString(), QStringLiteral("01-2345678-9"));
        const Form1Entry again = loaded(QStringLiteral("1001"));
        EXPECT_EQ(again.txtMember[14], QStringLiteral("ACME TRADING"));
        EXPECT_EQ(again.txtEmpContactNum, QStringLiteral("0325550101"));
    }
    {
        SCOPED_TRACE("the number emptied");
        Form1Entry f = loaded(QStringLiteral("1001"));
        f.setEmplrNumber(QString());
        EXPECT_FALSE(f.employerOpen());
        EXPECT_EQ(f.txtMember[14] + f.txtMember[13] + f.txtEmpContactNum, QString());
        f.cmdCheckMDR_Click();
        EXPECT_TRUE(f.closeRequested);
        EXPECT_EQ(value(formsEmployer).toString(), QString());
        EXPECT_EQ(value(contact).toString(), QStringLiteral("0325550101")) << "the employer's own row stays";
        const Form1Entry again = loaded(QStringLiteral("1001"));
        EXPECT_EQ(again.txtEmplrNumber, QString());
        EXPECT_EQ(again.txtEmpContactNum, QString());
    }
}

// A save writes an employer's name or address only where the clerk changed
// what the window showed of it: a number typed without its look-up shows
// that employer's name and address as stored, which his row keeps; one not
// on file shows none, and what the clerk types then is its own; a name
// changed for the employer shown is stored for it.
TEST_P(Form1, ASaveWritesNoEmployersNameOrAddressTheClerkDidNotChange)
{
    savedForm(QStringLiteral("1001"));
    db().execute(QStringLiteral("INSERT INTO Medicare.tbMedEmployer (EmployerNum, EmployerName, EmployerAddress) "
                                "VALUES ('02-0000000-2', 'BETA CORP', 'MANDAUE')"));
    const auto employers = [this] {
        return rowTexts(db(), neighbour.apart(QStringLiteral("SELECT EmployerNum, EmployerName, EmployerAddress FROM "
                                                             "Medicare.tbMedEmployer ORDER BY EmployerNum")))
            .join(u' ');
    };
    const QString stored = QStringLiteral("01-2345678-9|ACME TRADING|CEBU CITY 02-0000000-2|BETA CORP|MANDAUE");
    const struct {
        const char *what, *number;
        bool entered;
        const char *name; // typed into the name box (none: left)
        QString after;
    } cases[] = {
        {"another's number typed alone", "02-0000000-2", false, nullptr, stored},
        {"the number emptied, then another's typed", "02-0000000-2", false, nullptr, stored},
        {"a number not on file, entered, a name typed", "09-9999999-9", true, "NEW MILL",
         stored + QStringLiteral(" 09-9999999-9|NEW MILL|")},
        {"the name of the employer shown changed", "01-2345678-9", false, "ACME TRADING CORP.",
         QStringLiteral("01-2345678-9|ACME TRADING CORP.|CEBU CITY 02-0000000-2|BETA CORP|MANDAUE")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        Form1Entry f = loaded(QStringLiteral("1001"));
        ASSERT_EQ(f.txtMember[14], QStringLiteral("ACME TRADING"));
        if (QString::fromLatin1(c.what).contains(u"emptied"))
            f.setEmplrNumber(QString());
        f.setEmplrNumber(QString::fromLatin1(c.number));
        if (c.entered)
            f.employerNumberEntered();
        if (c.name)
            f.txtMember[14] = QString::fromLatin1(c.name);
        f.cmdCheckMDR_Click();
        ASSERT_TRUE(f.closeRequested);
        EXPECT_EQ(employers(), c.after);
        EXPECT_EQ(value(QStringLiteral("SELECT EmployerNum FROM Medicare.tbMedMember")).toString(),
                  QString::fromLatin1(c.number));
        db().execute(QStringLiteral("DELETE FROM Medicare.tbMedEmployer WHERE EmployerNum = '09-9999999-9'"));
        db().execute(QStringLiteral("UPDATE Medicare.tbMedEmployer SET EmployerName = 'ACME TRADING' WHERE "
                                    "EmployerNum = '01-2345678-9'"));
        db().execute(QStringLiteral("UPDATE Medicare.tbMedForm1 SET employernum = '01-2345678-9'"));
        db().execute(QStringLiteral("UPDATE Medicare.tbMedMember SET EmployerNum = '01-2345678-9'"));
    }
}

// The claim's form names the employer 01-2345678-9, which the window shows,
// where another window has made 02-0000000-2 the member's own. A Save with
// the employer left as shown keeps each as stored: the form's on the form,
// the member's on the member. An employer number the clerk types is the
// member's too, and a new member takes the employer shown.
TEST_P(Form1, TheFormsEmployerLeftAsShownIsNotWrittenOverTheMembersOwn)
{
    savedForm(QStringLiteral("1001"));
    db().execute(QStringLiteral("INSERT INTO Medicare.tbMedEmployer (EmployerNum, EmployerName, EmployerAddress) "
                                "VALUES ('02-0000000-2', 'BETA CORP', 'MANDAUE'), ('03-0000000-3', 'GAMMA INC', "
                                "'TALISAY')"));
    const QString nobody = QStringLiteral("121009999999");
    const struct {
        const char *what;
        const char *typed;  // the employer number typed (none: left as shown)
        bool newMember;     // a number of no member entered first
        const char *member; // the member's employer after the save
        const char *form;   // the form's
    } cases[] = {
        {"left as shown", nullptr, false, "02-0000000-2", "01-2345678-9"},
        {"another employer's number typed", "03-0000000-3", false, "03-0000000-3", "03-0000000-3"},
        {"a new member, left as shown", nullptr, true, "01-2345678-9", "01-2345678-9"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        db().execute(QStringLiteral("UPDATE Medicare.tbMedForm1 SET MemberNumber = '190501234567', "
                                    "employernum = '01-2345678-9'"));
        db().execute(QStringLiteral("UPDATE Medicare.tbMedMember SET EmployerNum = '02-0000000-2'"));
        db().execute(QStringLiteral("DELETE FROM Medicare.tbMedMember WHERE MemberNumber = ?"), {nobody});
        Form1Entry f = loaded(QStringLiteral("1001"));
        ASSERT_EQ(f.txtEmplrNumber, QStringLiteral("01-2345678-9"));
        ASSERT_EQ(f.txtMember[14], QStringLiteral("ACME TRADING"));
        if (c.newMember) {
            f.setMemNumber(nobody);
            f.memberNumberEntered();
        }
        if (c.typed)
            f.setEmplrNumber(QString::fromLatin1(c.typed));
        f.cmdCheckMDR_Click();
        ASSERT_TRUE(f.closeRequested);
        const QString saved = c.newMember ? nobody : QStringLiteral("190501234567");
        EXPECT_EQ(value(QStringLiteral("SELECT EmployerNum FROM Medicare.tbMedMember WHERE MemberNumber = ?"), {saved})
                      .toString(),
                  QString::fromLatin1(c.member));
        EXPECT_EQ(value(QStringLiteral("SELECT employernum FROM Medicare.tbMedForm1 WHERE IDNum = '1001'")).toString(),
                  QString::fromLatin1(c.form));
        if (c.newMember) {
            EXPECT_EQ(value(QStringLiteral("SELECT EmployerNum FROM Medicare.tbMedMember WHERE MemberNumber = "
                                           "'190501234567'"))
                          .toString(),
                      QStringLiteral("02-0000000-2"))
                << "the member shown before as stored";
        }
    }
}

// The contact box speaks for the employer shown. However another employer
// comes (Enter on its number, the employer list, a member with his
// employer, its number typed alone), the box shows that employer's stored
// contact number, or none, never the one shown before; a save then writes
// no employer's contact over another's, nor rewrites one shown as stored.
// A contact number the clerk types for the employer shown is stored.
TEST_P(Form1, TheContactNumberIsTheEmployerShownsOwn)
{
    savedForm(QStringLiteral("1001"));
    db().execute(QStringLiteral("UPDATE Medicare.tbMedEmployer SET ContactNum = '032-111-1111'"));
    db().execute(QStringLiteral("INSERT INTO Medicare.tbMedEmployer (EmployerNum, EmployerName, EmployerAddress, "
                                "ContactNum) VALUES ('02-0000000-2', 'BETA CORP', 'MANDAUE', '0322222222'), "
                                "('03-0000000-3', 'GAMMA INC', 'TALISAY', NULL)"));
    db().execute(QStringLiteral("INSERT INTO Medicare.tbMedMember (MemberNumber, MemberType, LastName, FirstName, "
                                "ZipCode, EmployerNum) VALUES ('190509999999', '2', 'SY', 'LEA', '6000', "
                                "'02-0000000-2')"));
    std::optional<QString> listed;
    globals().gEmployerList->Picker = [&](const PickRequest &) { return listed; };
    const auto contacts = [this] {
        return rowTexts(db(), neighbour.apart(QStringLiteral("SELECT EmployerNum, ContactNum FROM Medicare.tbMedEmployer "
                                                             "ORDER BY EmployerNum")))
            .join(u' ')
            .replace(u'|', u'=');
    };
    const QString stored = QStringLiteral("01-2345678-9=032-111-1111 02-0000000-2=0322222222 03-0000000-3=");

    using enum EmployerBy;
    const struct {
        const char *what;
        EmployerBy how;
        const char *employer, *shown;
    } cases[] = {
        {"the employer left as shown", Left, "01-2345678-9", "032-111-1111"},
        {"Enter on another's number", Entered, "02-0000000-2", "0322222222"},
        {"Enter on one without a contact", Entered, "03-0000000-3", ""},
        {"Enter on a number not on file", Entered, "09-9999999-9", ""},
        {"the employer list", Listed, "02-0000000-2", "0322222222"},
        {"the employer list, one without a contact", Listed, "03-0000000-3", ""},
        {"a member with his employer", ByMember, "02-0000000-2", "0322222222"},
        {"another's number typed", Typed, "03-0000000-3", ""},
        {"another's number typed with blanks around it", Typed, " 02-0000000-2 ", "0322222222"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const QString employer = QString::fromLatin1(c.employer);
        Form1Entry f = loaded(QStringLiteral("1001"));
        ASSERT_EQ(f.txtEmpContactNum, QStringLiteral("032-111-1111"));
        bringEmployer(f, c.how, employer, listed);
        EXPECT_EQ(f.txtEmplrNumber, employer);
        EXPECT_EQ(f.txtEmpContactNum, QString::fromLatin1(c.shown));
        f.cmdCheckMDR_Click();
        ASSERT_TRUE(f.closeRequested);
        EXPECT_EQ(contacts().remove(QStringLiteral(" 09-9999999-9=")), stored) << "a new employer's row has none";
        db().execute(QStringLiteral("UPDATE Medicare.tbMedForm1 SET employernum = '01-2345678-9'"));
    }

    // Typed for the employer shown, after another was shown: stored for it
    // alone; the same number typed again with dashes keeps what was typed.
    Form1Entry f = loaded(QStringLiteral("1001"));
    f.setEmplrNumber(QStringLiteral("03-0000000-3"));
    f.txtEmpContactNum = QStringLiteral("032-333-3333");
    f.setEmplrNumber(QStringLiteral("03-0000000-3 "));
    EXPECT_EQ(f.txtEmpContactNum, QStringLiteral("032-333-3333"));
    f.cmdCheckMDR_Click();
    ASSERT_TRUE(f.closeRequested);
    EXPECT_EQ(contacts().remove(QStringLiteral(" 09-9999999-9=")),
              QStringLiteral("01-2345678-9=032-111-1111 02-0000000-2=0322222222 03-0000000-3=0323333333"));
}

// The employer whose contact number the box shows is the one measured,
// however his number came into the box. Another workstation stores his
// contact after it was shown; the clerk types another and saves: refused,
// and the other's stays. The number typed without Enter, or typed with its
// dashes elsewhere than the records keep them, is no exception.
TEST_P(Form1, AContactNumberStoredElsewhereSinceItWasShownRefusesTheSave)
{
    savedForm(QStringLiteral("1001"));
    db().execute(QStringLiteral("INSERT INTO Medicare.tbMedEmployer (EmployerNum, EmployerName, EmployerAddress, "
                                "ContactNum) VALUES ('02-0000000-2', 'BETA CORP', 'MANDAUE', '0322222222')"));
    db().execute(QStringLiteral("INSERT INTO Medicare.tbMedMember (MemberNumber, MemberType, LastName, FirstName, "
                                "ZipCode, EmployerNum) VALUES ('190509999999', '2', 'SY', 'LEA', '6000', "
                                "'02-0000000-2')"));
    std::optional<QString> listed;
    globals().gEmployerList->Picker = [&](const PickRequest &) { return listed; };
    OtherWorkstation other(fresh(), QStringLiteral("E007"));
    const QString contact = QStringLiteral("SELECT ContactNum FROM Medicare.tbMedEmployer WHERE EmployerNum = "
                                           "'02-0000000-2'");
    using enum EmployerBy;
    const struct {
        const char *what;
        EmployerBy how;
        const char *typed;
    } cases[] = {
        {"Enter on his number", Entered, "02-0000000-2"},
        {"his number typed without Enter", Typed, "02-0000000-2"},
        {"his number typed with its dashes elsewhere", Typed, "020-000000-2"},
        {"the employer list", Listed, "02-0000000-2"},
        {"a member with his employer", ByMember, "02-0000000-2"},
    };
    const QString employer =
        value(QStringLiteral("SELECT EmployerNum FROM Medicare.tbMedMember WHERE MemberNumber = '190501234567'"))
            .toString();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // The claim as saved before, whatever a case saved.
        db().execute(QStringLiteral("UPDATE Medicare.tbMedEmployer SET ContactNum = '0322222222' WHERE EmployerNum = "
                                    "'02-0000000-2'"));
        db().execute(QStringLiteral("UPDATE Medicare.tbMedForm1 SET MemberNumber = '190501234567', employernum = "
                                    "'01-2345678-9'"));
        db().execute(QStringLiteral("UPDATE Medicare.tbMedRelationship SET MemberNumber = '190501234567'"));
        db().execute(QStringLiteral("UPDATE Medicare.tbMedMember SET EmployerNum = ? WHERE MemberNumber = "
                                    "'190501234567'"),
                     {employer});
        Form1Entry f = loaded(QStringLiteral("1001"));
        bringEmployer(f, c.how, QString::fromLatin1(c.typed), listed);
        ASSERT_EQ(f.txtEmpContactNum, QStringLiteral("0322222222")) << "his stored contact shown";
        other.save(QStringLiteral("UPDATE Medicare.tbMedEmployer SET ContactNum = '0329999999' WHERE EmployerNum = "
                                  "'02-0000000-2'"));
        f.txtEmpContactNum = QStringLiteral("032-333-3333");
        EXPECT_THROW(f.cmdCheckMDR_Click(), RecordChanged);
        EXPECT_FALSE(f.closeRequested);
        EXPECT_EQ(value(contact).toString(), QStringLiteral("0329999999")) << "the other's stays";
    }
}

// The birth date picker shows the day: a save that leaves it keeps the
// member's stored birth date whole, a time of day and milliseconds with it;
// another day is stored as shown.
TEST_P(Form1, TheMembersStoredBirthDateIsKeptWholeWhileItsDayIsShown)
{
    savedForm(QStringLiteral("1001"));
    const QDateTime stored(QDate(1975, 2, 3), QTime(8, 0, 0, 250));
    db().execute(QStringLiteral("UPDATE Medicare.tbMedMember SET BirthDate = ?"), {stored});
    const QString birth = QStringLiteral("SELECT BirthDate FROM Medicare.tbMedMember");
    Form1Entry f = loaded(QStringLiteral("1001"));
    EXPECT_EQ(f.dtpBday, stored.date());
    f.cmdCheckMDR_Click();
    EXPECT_TRUE(f.closeRequested);
    EXPECT_EQ(value(birth).toDateTime(), stored);

    Form1Entry g = loaded(QStringLiteral("1001"));
    g.dtpBday = QDate(1975, 2, 4);
    g.cmdCheckMDR_Click();
    EXPECT_EQ(value(birth).toDateTime(), QDateTime(QDate(1975, 2, 4), QTime(0, 0)));

    // A member stored without one: the picker shows a day, which a save
    // leaves unknown until the clerk picks another.
    db().execute(QStringLiteral("UPDATE Medicare.tbMedMember SET BirthDate = NULL"));
    Form1Entry unknown = loaded(QStringLiteral("1001"));
    EXPECT_TRUE(unknown.dtpBday.isValid());
    unknown.cmdCheckMDR_Click();
    EXPECT_TRUE(unknown.closeRequested);
    EXPECT_TRUE(value(birth).isNull()) << value(birth).toString().toStdString();
    Form1Entry picked = loaded(QStringLiteral("1001"));
    picked.dtpBday = QDate(1975, 2, 5);
    picked.cmdCheckMDR_Click();
    EXPECT_EQ(value(birth).toDateTime(), QDateTime(QDate(1975, 2, 5), QTime(0, 0)));
}

// The patient's own number shows as the records hold it. A save that
// leaves it and the member number used writes neither again, nor an audit
// row of either; the same number typed with dashes is no change.
TEST_P(Form1, ThePatientsNumbersAreWrittenAndToldOnlyWhenChanged)
{
    savedForm(QStringLiteral("1001"));
    const auto audit = [this] {
        QStringList rows;
        for (db::Recordset rs = db().query(QStringLiteral("SELECT Remarks FROM Patient_Data.tbAdmPatientInfoUpdate "
                                                          "ORDER BY Remarks"));
             !rs.eof(); rs.moveNext())
            rows << rs.text(0);
        return rows;
    };
    const QString used = QStringLiteral("Update Used_PHICMemberNumber: 190501234567");
    for (const char *typed : {"", "01-0000-0000-01"}) {
        SCOPED_TRACE(typed);
        Form1Entry f = loaded(QStringLiteral("1001"));
        EXPECT_EQ(f.txtPxPIN, QStringLiteral("010000000001"));
        if (typed[0])
            f.txtPxPIN = QString::fromLatin1(typed);
        f.cmdCheckMDR_Click();
        EXPECT_TRUE(f.closeRequested);
        EXPECT_EQ(value(QStringLiteral("SELECT Own_PHICMemberNumber FROM Patient_Data.tbMaster")).toString(),
                  QStringLiteral("010000000001"));
        EXPECT_EQ(audit(), QStringList{used}) << "the number used was stored by the first save only";
    }
    Form1Entry f = loaded(QStringLiteral("1001"));
    f.txtPxPIN = QStringLiteral("010000000002");
    f.cmdCheckMDR_Click();
    EXPECT_EQ(value(QStringLiteral("SELECT Own_PHICMemberNumber FROM Patient_Data.tbMaster")).toString(),
              QStringLiteral("010000000002"));
    EXPECT_EQ(audit(), (QStringList{QStringLiteral("Update Own_PHICMemberNumber: 010000000002"), used}));
}

// Two Claim Form 1 windows open on one claim at two workstations, the
// member shown as GSIS. The other saves the member with another membership
// type; this one's save is then refused, whether or not its clerk changed
// the type himself, and the type saved there stays. With no save since, a
// type left as shown is the member's stored one, the clerk's own change is
// written, and a member without a stored type takes the type shown.
TEST_P(Form1, AWindowLeftOpenKeepsATypeStoredSince)
{
    OtherWorkstation atOther(fresh(), QStringLiteral("E007"));
    const struct {
        int savedThere;     // the type the other window saved (-1: no save there)
        int chosen;         // this window's (-1: left as shown)
        const char *member; // the member this window saves
        const char *stored;
        const char *why;
    } cases[] = {
        {2, -1, "190501234567", "3", "the type saved since stays"},
        {2, 0, "190501234567", "3", "the clerk's own change is refused over the type saved since"},
        {-1, 0, "190501234567", "1", "the clerk's own change is written"},
        {-1, -1, "190501234567", "2", "nothing saved since"},
        {-1, -1, "190599999999", "2", "a new member takes the type shown"},
    };
    for (const auto &k : cases) {
        SCOPED_TRACE(k.why);
        for (const char *table : {"tbMedForm1", "tbMedRelationship", "tbMedLogs"})
            db().execute(QStringLiteral("DELETE FROM Medicare.%1").arg(QLatin1String(table)));
        db().execute(QStringLiteral("DELETE FROM Medicare.tbMedMember WHERE MemberNumber <> '190501234567'"));
        savedForm(QStringLiteral("1001"));
        Form1Entry here = loaded(QStringLiteral("1001"));
        ASSERT_EQ(here.cmbType.text, QStringLiteral("GSIS"));
        if (k.savedThere >= 0)
            atOther([&] {
                Form1Entry there = loaded(QStringLiteral("1001"));
                there.cmbType.choose(k.savedThere);
                there.cmdCheckMDR_Click();
                EXPECT_TRUE(there.closeRequested);
            });
        if (k.chosen >= 0)
            here.cmbType.choose(k.chosen);
        here.setMemNumber(QString::fromLatin1(k.member));
        if (k.savedThere >= 0) {
            EXPECT_THROW(here.cmdCheckMDR_Click(), RecordChanged);
            EXPECT_FALSE(here.closeRequested);
        } else {
            here.cmdCheckMDR_Click();
            EXPECT_TRUE(here.closeRequested);
        }
        EXPECT_EQ(value(QStringLiteral("SELECT MemberType FROM Medicare.tbMedMember WHERE MemberNumber = ?"),
                        {QString::fromLatin1(k.member)})
                      .toString(),
                  QString::fromLatin1(k.stored));
    }
}

// The member's first confinement in another hospital, saved from another
// claim of his at the same moment, where this window read none: the later
// save is refused and writes nothing, the other's row stands alone.
TEST_P(Form1, AConfinementSavedAtOnceFromAnotherClaimIsNotStoredTwice)
{
    savedForm(QStringLiteral("1001"));
    Form1Entry here = loaded(QStringLiteral("1001"));
    here.geList.grid.setTextMatrix(1, 2, QStringLiteral("ST. LUKE'S"));
    here.geList.grid.setTextMatrix(1, 3, QStringLiteral("1500.00"));
    const auto confinements = [this] {
        return rowTexts(db(), QStringLiteral("SELECT OrderNum, HospitalName FROM Medicare.tbPHICOtherHospital "
                                             "WHERE MemberNumber = '190501234567'"));
    };
    {
        UnitUnderWay other(
            fresh(),
            [](db::Database &at) {
                at.call(QStringLiteral("Medicare..sp_PHIC_OtherHospital"),
                        {QStringLiteral("190501234567"), QStringLiteral("01/02/2024-01/05/2024"),
                         QStringLiteral("CHONG HUA"), QStringLiteral("800"), QString(), QString(), QString(), 1,
                         QString(), QString(), QString()});
            });
        EXPECT_THROW(here.cmdCheckMDR_Click(), RecordChanged);
    }
    EXPECT_FALSE(here.closeRequested);
    EXPECT_EQ(confinements(), QStringList{"1|CHONG HUA"});
    EXPECT_EQ(value(QStringLiteral("SELECT Form1User FROM Medicare.tbMedForm1 WHERE IDNum = '1001'")).toString(),
              QStringLiteral("E007"))
        << "nothing of the save written";
    EXPECT_EQ(count(QStringLiteral("Medicare.tbMedLogs")), 0);
}

// A member stored with no membership type (none, an empty text, a
// position outside the list) shows none, never the list's first; a plain
// Save writes his type as stored, and a type the clerk chooses is written.
TEST_P(Form1, AMemberStoredWithoutATypeShowsNoneAndAPlainSaveKeepsIt)
{
    const struct {
        const char *what;
        QVariant stored;
        int chosen; // -1: left as shown
        const char *written;
    } cases[] = {
        {"none stored", QVariant(), -1, nullptr},
        {"an empty type stored", QStringLiteral(""), -1, ""},
        {"a position outside the list", QStringLiteral("7"), -1, "7"},
        {"none stored, a type chosen", QVariant(), 2, "3"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        for (const char *table : {"tbMedForm1", "tbMedRelationship", "tbMedLogs"})
            db().execute(QStringLiteral("DELETE FROM Medicare.%1").arg(QLatin1String(table)));
        savedForm(QStringLiteral("1001"));
        db().execute(QStringLiteral("UPDATE Medicare.tbMedMember SET MemberType = ?"), {c.stored});
        Form1Entry f = loaded(QStringLiteral("1001"));
        EXPECT_EQ(f.cmbType.listIndex, -1);
        EXPECT_EQ(f.cmbType.text, QString());
        if (c.chosen >= 0)
            f.cmbType.choose(c.chosen);
        f.cmdCheckMDR_Click();
        EXPECT_TRUE(f.closeRequested);
        const QVariant type = value(QStringLiteral("SELECT MemberType FROM Medicare.tbMedMember"));
        if (c.written) {
            EXPECT_EQ(type.toString(), QString::fromLatin1(c.written));
        } else {
            EXPECT_TRUE(type.isNull()) << type.toString().toStdString();
        }
    }
}

TEST_P(Form1, ASaveThatFailsHalfWayLeavesNothingWritten)
{
    Form1Entry f = loaded(QStringLiteral("1001"));
    f.setRelationship(1);
    f.setMemNumber(QStringLiteral("190501234567"));
    f.memberNumberEntered();
    f.txtPxPIN = QStringLiteral("010000000099");
    // A grid row whose amount is no amount: its row is written after the
    // form and the member.
    f.geList.grid.setTextMatrix(1, 2, QStringLiteral("CHONG HUA"));
    f.geList.grid.setTextMatrix(1, 3, QStringLiteral("12 PESOS"));
    f.txtMember[12] = QStringLiteral("CHANGED");
    EXPECT_THROW(f.cmdCheckMDR_Click(), db::DbError);
    EXPECT_FALSE(f.closeRequested);
    EXPECT_EQ(count(QStringLiteral("Medicare.tbMedForm1")), 0);
    EXPECT_EQ(value(QStringLiteral("SELECT LastName FROM Medicare.tbMedMember")).toString(), QStringLiteral("DIAZ"));
    EXPECT_EQ(count(QStringLiteral("Medicare.tbPHICOtherHospital")), 0);
    EXPECT_EQ(count(QStringLiteral("Medicare.tbMedLogs")), 0);
    EXPECT_EQ(count(QStringLiteral("Patient_Data.tbAdmPatientInfoUpdate")), 0);
    EXPECT_EQ(value(QStringLiteral("SELECT Own_PHICMemberNumber FROM Patient_Data.tbMaster")).toString(),
              QStringLiteral("010000000001"));
}

TEST_P(Form1, RefreshUpdateAndTheCloses)
{
    addSupervisor(db());
    savedForm(QStringLiteral("1001"));
    Form1Entry f = loaded(QStringLiteral("1001"));

    expectApproval(ui, false, QStringLiteral("Refresh Form 1"));
    f.btnRefresh_Click();
    expectApproval(ui, true, QStringLiteral("Refresh Form 1"));
    ui.expectMessage(QStringLiteral("Are you sure?"), ui::Answer::No).withTitle(QStringLiteral("WARNING"));
    f.btnRefresh_Click();
    EXPECT_FALSE(f.closeRequested);
    EXPECT_EQ(count(QStringLiteral("Medicare.tbMedForm1")), 1);
    expectApproval(ui, true, QStringLiteral("Refresh Form 1"));
    ui.expectMessage(QStringLiteral("Are you sure?"), ui::Answer::Yes);
    f.btnRefresh_Click();
    EXPECT_TRUE(f.closeRequested);
    EXPECT_EQ(count(QStringLiteral("Medicare.tbMedForm1")), 0);
    EXPECT_EQ(count(QStringLiteral("Medicare.tbMedRelationship")), 0);
    EXPECT_EQ(count(QStringLiteral("Medicare.tbMedMember")), 1);
    globals().isAllowUserVerification = false;

    // Update: nothing without a claim; the code stored in capitals, its
    // description read back.
    Form1Entry none = loaded(QString());
    none.txtMedCode = QStringLiteral("IP");
    none.cmdUpdateMedicare_Click();
    Form1Entry g = loaded(QStringLiteral("1001"));
    ui.expectMessage(QStringLiteral("Membership updated.")).withTitle(QStringLiteral("MESSAGE"));
    g.medTypePicked(QStringLiteral("ip "), QStringLiteral("INDIGENT PROGRAM"));
    EXPECT_EQ(value(QStringLiteral("SELECT Kelmundo FROM Patient_Data.tbPatient")).toString(), QStringLiteral("IP"));
    EXPECT_EQ(g.txtMedCode, QStringLiteral("IP"));
    EXPECT_EQ(g.txtMedDescription, QStringLiteral("INDIGENT PROGRAM"));
    g.medTypePicked(QStringLiteral(" "), QStringLiteral("X")); // closed without a choice
    EXPECT_EQ(g.txtMedDescription, QStringLiteral("INDIGENT PROGRAM"));

    g.cmdCancel_Click();
    EXPECT_TRUE(g.closeRequested);
    EXPECT_EQ(count(QStringLiteral("Medicare.tbMedLogs WHERE remarks = 'Exit Claim Form 1'")), 0);
    g.cmdClose_Click();
    EXPECT_EQ(value(QStringLiteral("SELECT IDNum FROM Medicare.tbMedLogs WHERE remarks = 'Exit Claim Form 1'")).toString(),
              QString());
    EXPECT_EQ(count(QStringLiteral("Medicare.tbMedLogs WHERE remarks = 'Exit Claim Form 1'")), 1);
}

TEST_P(Form1, TheMemberDataRecordCheckAfterTheSave)
{
    globals().ActivatePhase1 = true;
    Form1Entry f = loaded(QStringLiteral("1001"));
    bool waitShown = false;
    f.repaint = [&] { waitShown = f.fraWaitVisible && !f.cmdCheckMDREnabled; };
    f.setRelationship(1);
    f.setMemNumber(QStringLiteral(" 19/05-0123-4567"));
    f.txtMember[12] = QStringLiteral("DELA CRUZ");
    f.txtMember[5] = QStringLiteral("JUAN");
    f.txtAge = QStringLiteral("70");
    f.cmdCheckMDR_Click();
    EXPECT_TRUE(waitShown);
    EXPECT_FALSE(f.closeRequested); // the window stays open
    ASSERT_EQ(eclaims->checks.size(), 1u);
    EClaimsCheck expected;
    expected.UserEmployeeCode = QStringLiteral("E001");
    expected.UserName = QStringLiteral("LIZA RAMOS");
    expected.PhilHealthNumber = QStringLiteral("1905-0123-4567");
    expected.MemberPIN = QStringLiteral("190501234567");
    expected.CheckMode = 0;
    expected.HospitalCode = QStringLiteral("H-0099");
    expected.HospitalName = QStringLiteral("DEMO GENERAL HOSPITAL");
    EXPECT_EQ(eclaims->checks.front(), expected);
    EXPECT_EQ(eclaims->keys, QStringList{"1001"});
    EXPECT_FALSE(f.fraWaitVisible);
    EXPECT_TRUE(f.cmdCheckMDREnabled);

    // The service failing, or the program's client, which cannot reach it.
    for (const QString &failure : {QStringLiteral("The member is not found."), EClaimsClient::notReachable()}) {
        if (failure == EClaimsClient::notReachable())
            globals().gEClaims = std::make_unique<EClaimsClient>();
        else
            eclaims->failure = failure;
        ui.expectMessage(failure);
        f.cmdCheckMDR_Click();
        ui.verify();
        EXPECT_FALSE(f.fraWaitVisible);
        EXPECT_TRUE(f.cmdCheckMDREnabled);
    }
    EXPECT_EQ(count(QStringLiteral("Medicare.tbMedForm1")), 1); // saved all the same
}

TEST_P(Form1, TheLookUpsAndTheirKeys)
{
    Globals &g = globals();
    QStringList asked;
    g.gMemberList->Picker = [&](const PickRequest &r) -> std::optional<QString> {
        asked << r.query;
        return asked.size() == 1 ? std::optional<QString>(QStringLiteral("190501234567")) : std::nullopt;
    };
    db().execute(QStringLiteral("INSERT INTO Medicare.tbPHICOtherHospital (MemberNumber, OrderNum, HospitalName) VALUES "
                                "('190501234567', 1, 'CHONG HUA')"));
    Form1Entry f = loaded(QStringLiteral("1001"));
    f.cmdMemberList_Click();
    EXPECT_EQ(f.txtMemNumber, QStringLiteral("190501234567"));
    EXPECT_EQ(f.txtMember[12], QStringLiteral("DIAZ"));
    EXPECT_EQ(f.txtMember[6], QStringLiteral("CEBU"));
    EXPECT_EQ(f.dtpBday, QDate(1975, 2, 3));
    EXPECT_EQ(f.txtMember[14], QStringLiteral("ACME TRADING"));
    EXPECT_EQ(f.geList.grid.textMatrix(1, 2), QStringLiteral("CHONG HUA")); // the grids followed the number
    EXPECT_TRUE(f.cmdChangeEnabled);
    f.cmdMemberList_Click(); // closed without a choice
    EXPECT_EQ(f.focus, QStringLiteral("cmdMemberList"));

    // Enter in the member number: one not found moves on and changes nothing.
    f.txtMemNumber = QStringLiteral("999999999999");
    f.memberNumberEntered();
    EXPECT_EQ(f.focus, QStringLiteral("dtpBday"));
    EXPECT_EQ(f.txtMember[12], QStringLiteral("DIAZ"));
    // The employer: Enter on an empty box does nothing; one not found empties
    // the name and address.
    f.focus.clear();
    f.txtEmplrNumber.clear();
    f.employerNumberEntered();
    EXPECT_TRUE(f.focus.isEmpty());
    f.txtEmplrNumber = QStringLiteral("00-0000000-0");
    f.employerNumberEntered();
    EXPECT_TRUE(f.txtMember[14].isEmpty());
    EXPECT_EQ(f.focus, QStringLiteral("txtMember(14)"));
    f.txtEmplrNumber = QStringLiteral("01-2345678-9");
    f.employerNumberEntered();
    EXPECT_EQ(f.txtMember[13], QStringLiteral("CEBU CITY"));

    // The zip code: known, unknown (the province stays), emptied.
    for (const auto &[zip, province] : {std::pair{"4030", "LAGUNA"}, {"9999", "LAGUNA"}, {"", ""}}) {
        f.setZipCode(QString::fromLatin1(zip));
        EXPECT_EQ(f.txtMember[6], QString::fromLatin1(province)) << zip;
    }
    // A relation other than the member himself empties the member only while
    // no member number is typed.
    f.setZipCode(QStringLiteral("6000"));
    f.setRelationship(1);
    EXPECT_EQ(f.txtMember[12], QStringLiteral("DIAZ"));
    f.setMemNumber(QString());
    f.setRelationship(2);
    for (int i : {12, 5, 8, 11, 10, 9, 6})
        EXPECT_TRUE(f.txtMember[static_cast<size_t>(i)].isEmpty()) << i;
    EXPECT_FALSE(f.cmdChangeEnabled);
    // A member without accounts: the grid with its captions and one empty row.
    f.SearchMemberAccount(QStringLiteral("999999999999"));
    EXPECT_FALSE(f.grdMemberAccountList.bound);
    // The membership type picker opens on Enter in an empty code.
    f.setMedCode(QString());
    EXPECT_TRUE(f.medCodeEntered());
    f.setMedCode(QStringLiteral("XX"));
    EXPECT_EQ(f.txtMedDescription, QStringLiteral("SSS MEMBER")); // unknown: the description stays
    EXPECT_FALSE(f.medCodeEntered());

    const struct {
        const char *box;
        int key, becomes;
    } keys[] = {{"TextSearch", '\'', ' '}, {"TextSearch", 'a', 'A'}, {"txtMember(12)", 'o', 'O'},
                {"txtMemNumber", 'x', 'X'}, {"txtEmplrNumber", 'a', 'a'}, {"txtMedCode", 'i', 'i'},
                {"txtMemNumber", 13, 13}, {"txtMemNumber", ' ', 0}, {"txtMember(12)", ' ', ' '}};
    for (const auto &k : keys)
        EXPECT_EQ(entry::form1TypedKey(QString::fromLatin1(k.box), k.key), k.becomes) << k.box << " " << k.key;
    EXPECT_EQ(asked.size(), 2);
    EXPECT_TRUE(asked.front().endsWith(QStringLiteral("'1'"))) << asked.front().toStdString(); // the type chosen
}

TEST_P(Form1, TheAttendingDoctorsCheck)
{
    Globals &g = globals();
    g.settings.EnablePFPHICValidCF1 = true;
    db().execute(QStringLiteral("INSERT INTO Build_File.tbcoDoctor (DoctorID, LastName, FirstName, PhilHealthNum, "
                                "PHICValidFrom, PHICExpireDate) VALUES ('D1', 'CRUZ', 'JOSE', '1100-1', '01/01/2024', "
                                "'12/31/2024'), ('D2', 'LIM', 'ANA', '1100-2', '01/01/2023', '12/31/2023')"));
    db().execute(QStringLiteral("INSERT INTO Medicare.tbMedHospital (DaysToPromptPFExpiry) VALUES (30)"));
    QString chosen;
    g.gDoctorList->Picker = [&](const PickRequest &) -> std::optional<QString> {
        return chosen.isEmpty() ? std::nullopt : std::optional<QString>(chosen);
    };
    Form1Entry f = loaded(QStringLiteral("1001"));
    EXPECT_FALSE(f.cmdCheckMDREnabled);
    // Closed without a choice and no doctor yet: both messages, nothing else.
    ui.expectMessage(QStringLiteral("A Non-Philhealth Accredited. Please contact IT Personnel!"));
    ui.expectMessage(QStringLiteral("Attending Doctor is a required field."));
    f.cmdAttdngDr_Click();
    ui.verify();
    EXPECT_FALSE(f.cmdCheckMDREnabled);

    chosen = QStringLiteral("D1");
    f.cmdAttdngDr_Click();
    EXPECT_TRUE(f.cmdCheckMDREnabled);
    EXPECT_EQ(f.txtAttdngDr, QStringLiteral("CRUZ, JOSE"));
    chosen = QStringLiteral("D2");
    ui.expectMessage(QStringLiteral("out of the  Philhealth Accreditation Validity Period of Dr. LIM, ANA"))
        .withTitle(QStringLiteral("REMINDERS!!"));
    f.cmdAttdngDr_Click();
    ui.verify();
    EXPECT_FALSE(f.cmdCheckMDREnabled);
    EXPECT_TRUE(f.txtAttdngDrCode.isEmpty());

    // An admission without its date stops the check.
    db().execute(QStringLiteral("UPDATE Patient_Data.tbPatient SET AdmDate = NULL"));
    chosen = QStringLiteral("D1");
    ui.expectMessage(entry::kInvalidAdmissionDate).withStyle(ui::Icon::Information).withProgramTitle();
    f.cmdAttdngDr_Click();
    ui.verify();
    EXPECT_FALSE(f.cmdCheckMDREnabled);
}

} // namespace

CLAIMSDESK_ON_BOTH_ENGINES(Form1);
