// The entry window's Save and print writes, on both engines: the statements
// by site and setting with their codes, the member numbers as text, the
// activity and audit rows with their texts; the print's save and its writes
// after the printer; a save or a print stopped at any of its writes
// leaving nothing of it; a window left open refused over another
// workstation's save, or keeping the computation's parts (and the
// transmittal category that follows its membership type); and the print's
// writes taking the claim's turn as the computation's save does.
#include "common/ClaimCaseRates.h"
#include "common/Globals.h"
#include "common/SaveTurns.h"
#include "common/Sites.h"
#include "entry/ClaimPrint.h"
#include "entry/ClaimSave.h"
#include "entry/DirectFiling.h"
#include "entry/DoctorSlots.h"
#include "platform/fmt/Format.h"
#include "tests/entry/EntryFixtures.h"
#include "tests/entry/OpenedWindows.h"
#include "tests/entry/WriteStops.h"
#include "tests/support/RowTexts.h"
#include "tests/support/ScriptedUi.h"
#include "tests/support/UnitUnderWay.h"
#include "tests/support/WaitedFor.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <future>
#include <optional>
#include <span>
#include <thread>

using namespace cd;
using namespace cd::entry;
using test::on;

namespace {

class ClaimSave : public test::EntryTest {
protected:
    void SetUp() override
    {
        EntryTest::SetUp();
        resetGlobals();
        admission(QStringLiteral("1001"), QStringLiteral("H1"), on(2024, 3, 1, 8), on(2024, 3, 5, 10));
        patient(QStringLiteral("H1"), QStringLiteral("DELA CRUZ"));
        db().execute(QStringLiteral("INSERT INTO Patient_Data.tbPatientHistory (IDNum, AdmDiagnosis) VALUES ('1001', 'OLD')"));
        db().execute(QStringLiteral("INSERT INTO Password.tbpasswordmain (EmployeeId, LastName, FirstName, MiddleName) "
                                    "VALUES ('E001', 'RAMOS', 'LIZA', 'MAGNO')"));
        computation(QStringLiteral("1001"));
        // Its case rates, as the form shows them.
        db().execute(QStringLiteral("UPDATE Medicare.tbMedActual SET PackageID = '37', PackageIDSecondary = '38', "
                                    "FirstICDRVS = 'A90', SecondICDRVS = 'B50.9' WHERE IDNum = '1001'"));
        doctorMaster(QStringLiteral("D01"), QStringLiteral("SANTOS"));
        // The codes of the form's case rates.
        db().execute(QStringLiteral("INSERT INTO Medicare.tbMed_MedicalCaseRates (ICDCode, Description, PackageID) "
                                    "VALUES ('A90', 'Dengue fever', '37'), ('B50.9', 'Falciparum malaria', '38')"));
    }
    void TearDown() override
    {
        resetGlobals();
        EntryTest::TearDown();
    }

    // The context of a window opened on the claim as it is stored, with the
    // mark it notes as it opens; `shown`: the form its boxes show, whose
    // member and employer its look-up noted.
    SaveContext context(const QString &key = QStringLiteral("1001"), const EntryForm *shown = nullptr)
    {
        return windows.opened(SaveContext{db(), entryRules(window), claim, doctor, key, site, QStringLiteral("E001"),
                                          QStringLiteral("6.01.0163"), cashMeds, editDays, on(2024, 3, 1),
                                          claimFormSaves(db(), key).saves},
                              key, shown ? &shown->claim : nullptr);
    }
    // The writes after the printer, as the print of a window opened on the
    // claim now measures them: against the rows as its save left them.
    AfterPrint afterPrint(const EntryForm &shown, const QString &memberType, bool markPrinted)
    {
        const SaveContext x = context(QStringLiteral("1001"), &shown);
        const RecordMark written = afterPrintMark(x, shown);
        db::Transaction unit(db());
        const AfterPrint done = WriteAfterPrint(x, written, shown, memberType, markPrinted);
        unit.commit();
        return done;
    }

    // The form a clerk saves: an admission with a member, a hearing
    // screening, codes with blanks around them.
    EntryForm form(const QString &key = QStringLiteral("1001"))
    {
        EntryForm f;
        ClaimFields &c = f.claim;
        c.cmbType.list = {QStringLiteral("SSS"), QStringLiteral("GSIS")};
        c.cmbType.choose(0);
        c.txtPatInfo[0] = key;
        c.txtPatInfo[1] = QStringLiteral(" H1 ");
        c.txtPatInfo[2] = QStringLiteral("DELA CRUZ");
        c.txtPatInfo[10] = QStringLiteral(" 12-3456-789 ");
        c.dtpAdm = on(2024, 3, 1);
        c.dpAdmTime = QTime(8, 0);
        c.dtpDcr = on(2024, 3, 5);
        c.dpDcrTime = QTime(10, 30);
        c.optCase = 0;
        c.txtMemNumber = QStringLiteral(" 1905-0123-4567 ");
        c.txtMember[0] = QStringLiteral("DELA CRUZ");
        c.txtAdmDx = QStringLiteral(" FEVER'S ");
        f.optPat = 0;
        f.chkCashMeds = true;
        f.txtDays = QStringLiteral(" 4 ");
        f.txtRVS = QStringLiteral(" 47562 ");
        f.txtIllnessCode = QStringLiteral(" ILL ");
        f.txtICDFirst = QStringLiteral(" A90 ");
        f.txtICDSecond = QStringLiteral(" B50.9 ");
        f.txtFooter = QStringLiteral(" Paid in cash ");
        f.pbef.OptNone = true;
        f.admittingType = {QStringLiteral("S"), QStringLiteral("SSS")};
        f.special.chkNHSTRightEarR = true;
        f.special.chkNHSTLeftEarNP = true;
        f.special.txtNHSRegCardNo = QStringLiteral(" NHS-1 ");
        f.transmittal.optOptions = 1;
        f.packages[0].cmbPackageIDText = QStringLiteral("37");
        f.packages[1].cmbPackageIDText = QStringLiteral("38");
        return f;
    }

    void save(EntryForm f)
    {
        db::Transaction unit(db());
        SaveEntries(context(f.claim.txtPatInfo[0], &f), f);
        unit.commit();
    }

    QVariant headerValue(const char *column, const QString &key = QStringLiteral("1001"))
    {
        return db().scalar(QStringLiteral("SELECT %1 FROM Medicare.tbMedPatient WHERE IDNum = ?").arg(QLatin1String(column)),
                           {key});
    }
    QStringList column(const QString &statement)
    {
        QStringList out;
        for (db::Recordset rs = db().query(statement); !rs.eof(); rs.moveNext())
            out << rs.text(0);
        return out;
    }

    test::OpenedWindows windows;
    EntryWindow window = EntryWindow::AllCaseRates;
    QString site = QStringLiteral("GRIPAX");
    bool cashMeds = true;
    bool editDays = true;
};

TEST_P(ClaimSave, NeitherSexChosenKeepsTheMembersStoredSex)
{
    const auto storedSex = [this] {
        return db().scalar(QStringLiteral("SELECT MemberSex FROM Medicare.tbMedMember WHERE MemberNumber = "
                                          "'1905-0123-4567'"))
            .toString();
    };
    EntryForm f = form();
    save(f);
    ASSERT_EQ(storedSex(), QStringLiteral("M"));
    f.optPat = -1;
    save(f);
    EXPECT_EQ(storedSex(), QStringLiteral("M")) << "a male member is not saved as female";
    f.optPat = 1;
    save(f);
    EXPECT_EQ(storedSex(), QStringLiteral("F"));
}

TEST_P(ClaimSave, TheStatementsCodesLogAndAuditTexts)
{
    save(form());
    EXPECT_EQ(headerValue("isCashMeds").toInt(), 1);
    EXPECT_EQ(headerValue("IllnessCode").toString(), QStringLiteral("ILL"));
    EXPECT_EQ(headerValue("RVS").toString(), QStringLiteral("47562"));
    EXPECT_EQ(headerValue("FirstICDRVS").toString(), QStringLiteral("A90"));
    EXPECT_EQ(headerValue("SecondICDRVS").toString(), QStringLiteral("B50.9"));
    EXPECT_EQ(headerValue("PatientDays").toInt(), 4);
    EXPECT_EQ(headerValue("FooterRemarks").toString(), QStringLiteral("Paid in cash"));
    EXPECT_TRUE(headerValue("isPBEF").isNull()); // not a PBEF site
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT MemberSex FROM Medicare.tbMedMember WHERE MemberNumber = "
                                         "'1905-0123-4567'")),
              QVariant(QStringLiteral("M")));
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT Own_PHICMemberNumber FROM Patient_Data.tbMaster WHERE hospnum = 'H1'")),
              QVariant(QStringLiteral("123456789")));
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT Used_PHICMemberNumber FROM Patient_Data.tbPatient WHERE IDNum = '1001'")),
              QVariant(QStringLiteral("190501234567")));
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT AdmDiagnosis FROM Patient_Data.tbPatientHistory WHERE IDNum = '1001'")),
              QVariant(QStringLiteral("FEVER'S")));
    const db::Recordset ears = db().query(
        QStringLiteral("SELECT NewbornHearingScreeningRegistryCardNo, NewbornHearingScreeningTestRightEar, "
                       "NewbornHearingScreeningTestLeftEar FROM Medicare.tbMedConfinementInfo WHERE IDNum = '1001'"));
    EXPECT_EQ(ears.text(0), QStringLiteral("NHS-1"));
    EXPECT_EQ(ears.text(1), QStringLiteral("R"));
    EXPECT_EQ(ears.text(2), QStringLiteral("X"));
    EXPECT_EQ(column(QStringLiteral("SELECT remarks || '|' || IDNum || '|' || userid FROM Medicare.tbMedLogs "
                                    "ORDER BY remarks")),
              (QStringList{"Data Entry: Updated 1001 Data|1001|E001",
                           "Data Entry: Updated 1001Update AdmDiagnosis: FEVER'S|1001|E001"}))
        << "each row tied to its claim";
    EXPECT_EQ(column(QStringLiteral("SELECT Hospnum || '|' || IDNum || '|' || UserID || '|' || Remarks || '|' || "
                                    "Module || '|' || Version FROM Patient_Data.tbAdmPatientInfoUpdate ORDER BY Remarks")),
              (QStringList{"H1|1001|E001|Update AdmDiagnosis: FEVER'S|PhilHealth|6.1.163",
                           "H1|1001|E001|Update Own_PHICMemberNumber:  123456789 |PhilHealth|6.1.163",
                           "H1|1001|E001|Update Used_PHICMemberNumber: 190501234567|PhilHealth|6.1.163"}));
    // Away from WQT and KSV, with the discharge switch off.
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM Medicare.tbQualityObjective")).toInt(), 0);
    EXPECT_TRUE(headerValue("TransMemberType").isNull() || headerValue("TransMemberType").toString().isEmpty());
    EXPECT_EQ(headerValue("dcrdate").toDateTime(), on(2024, 3, 5, 10, 30)); // the date and time shown
}

TEST_P(ClaimSave, WhatTheSitesAndSettingsAdd)
{
    db().execute(QStringLiteral("INSERT INTO Medicare.tbMedSwitch (IDKey, KeyValue) VALUES ('4', 1)"));
    site = QString::fromLatin1(site::WQT);
    cashMeds = false;
    editDays = false;
    EntryForm f = form();
    f.chkCashMeds = true;
    f.txtDays = QStringLiteral("12.5"); // not written with the setting off
    save(f);
    EXPECT_TRUE(headerValue("isCashMeds").isNull() || headerValue("isCashMeds").toInt() == 0);
    EXPECT_TRUE(headerValue("PatientDays").isNull());
    EXPECT_EQ(headerValue("dcrdate").toDateTime(), on(2024, 3, 5, 10, 30));
    const db::Recordset qo = db().query(QStringLiteral("SELECT MemberNumber, Step3UserName, Step3UserID, Step3Date "
                                                       "FROM Medicare.tbQualityObjective WHERE IDNum = '1001'"));
    ASSERT_FALSE(qo.isEmpty());
    EXPECT_EQ(qo.text(0), QStringLiteral("1905-0123-4567"));
    EXPECT_EQ(qo.text(1), QStringLiteral("LIZA M. RAMOS"));
    EXPECT_EQ(qo.text(2), QStringLiteral("E001"));
    EXPECT_TRUE(qo.dateTime(QStringLiteral("Step3Date")).isValid());

    site = QString::fromLatin1(site::KSV);
    save(form());
    EXPECT_EQ(headerValue("TransMemberType").toString(), QStringLiteral("P"));

    site = QString::fromLatin1(site::HOVEK);
    save(form());
    EXPECT_EQ(headerValue("isPBEF").toString(), QStringLiteral("2"));
}

// The New schedule's Save: the claim, its codes, package and days, by site
// and setting; nothing of the parts its window lacks, no log rows.
TEST_P(ClaimSave, TheNewSchedulesPlan)
{
    window = EntryWindow::NewSchedule;
    save(form());
    EXPECT_EQ(headerValue("isCashMeds").toInt(), 1);
    EXPECT_EQ(headerValue("IllnessCode").toString(), QStringLiteral("ILL"));
    EXPECT_EQ(headerValue("RVS").toString(), QStringLiteral("47562"));
    EXPECT_EQ(headerValue("PatientDays").toInt(), 4);
    EXPECT_EQ(headerValue("FooterRemarks").toString(), QStringLiteral("Paid in cash"));
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT PackageID FROM Medicare.tbMedActual WHERE IDNum = '1001'")).toString(),
              QStringLiteral("37"));
    EXPECT_TRUE(headerValue("FirstICDRVS").toString().isEmpty());
    EXPECT_TRUE(headerValue("isPBEF").isNull());
    for (const char *none : {"SELECT COUNT(*) FROM Medicare.tbMedLogs",
                             "SELECT COUNT(*) FROM Patient_Data.tbAdmPatientInfoUpdate",
                             "SELECT COUNT(*) FROM Medicare.tbMedConfinementInfo",
                             "SELECT COUNT(*) FROM Medicare.tbQualityObjective"})
        EXPECT_EQ(db().scalar(QLatin1String(none)).toInt(), 0) << none;
    EXPECT_TRUE(db().scalar(QStringLiteral("SELECT Used_PHICMemberNumber FROM Patient_Data.tbPatient "
                                           "WHERE IDNum = '1001'")).isNull());
    EXPECT_TRUE(headerValue("TransMemberType").isNull() || headerValue("TransMemberType").toString().isEmpty());

    // WQT's quality objective, KSV's category; the settings off write no
    // cash medicines nor days.
    site = QString::fromLatin1(site::WQT);
    cashMeds = false;
    editDays = false;
    EntryForm f = form();
    f.chkCashMeds = false;
    f.txtDays = QStringLiteral("9");
    save(f);
    EXPECT_EQ(headerValue("isCashMeds").toInt(), 1);
    EXPECT_EQ(headerValue("PatientDays").toInt(), 4);
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT Step3UserID FROM Medicare.tbQualityObjective WHERE IDNum = '1001'"))
                  .toString(),
              QStringLiteral("E001"));
    site = QString::fromLatin1(site::KSV);
    save(form());
    EXPECT_EQ(headerValue("TransMemberType").toString(), QStringLiteral("P"));
}

// The old schedule's Save and print: the New schedule's writes without the
// package or the days, whatever the setting; WQT's quality objective and
// KSV's category on Save alone; the claim's user on the print alone.
TEST_P(ClaimSave, TheOldSchedulesPlan)
{
    window = EntryWindow::OldSchedule;
    const auto package = [this] {
        return db().scalar(QStringLiteral("SELECT PackageID FROM Medicare.tbMedActual WHERE IDNum = '1001'")).toString();
    };
    const auto objectives = [this] {
        return db().scalar(QStringLiteral("SELECT COUNT(*) FROM Medicare.tbQualityObjective")).toInt();
    };
    const auto category = [this] { return headerValue("TransMemberType").toString(); };
    site = QString::fromLatin1(site::WQT);
    // A package shown is none of the old schedule's to write.
    const auto shown = [this] {
        EntryForm f = form();
        f.packages[0].cmbPackageIDText = QStringLiteral("40");
        return f;
    };
    save(shown());
    EXPECT_EQ(headerValue("IllnessCode").toString(), QStringLiteral("ILL"));
    EXPECT_EQ(headerValue("RVS").toString(), QStringLiteral("47562"));
    EXPECT_EQ(headerValue("isCashMeds").toInt(), 1);
    EXPECT_EQ(headerValue("FooterRemarks").toString(), QStringLiteral("Paid in cash"));
    EXPECT_EQ(package(), QStringLiteral("37"));
    EXPECT_TRUE(headerValue("PatientDays").isNull()) << "no days, though the setting is on";
    EXPECT_TRUE(headerValue("UpdateUserID").isNull()) << "the claim's user is the print's";
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT Step3UserID FROM Medicare.tbQualityObjective WHERE IDNum = '1001'"))
                  .toString(),
              QStringLiteral("E001"));
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM Medicare.tbMedLogs")).toInt(), 0);
    EXPECT_TRUE(category().isEmpty());
    site = QString::fromLatin1(site::KSV);
    save(form());
    EXPECT_EQ(category(), QStringLiteral("P"));

    db().execute(QStringLiteral("DELETE FROM Medicare.tbQualityObjective"));
    db().execute(QStringLiteral("UPDATE Medicare.tbMedPatient SET TransMemberType = NULL"));
    for (const char *printedAt : {site::WQT, site::KSV}) {
        site = QString::fromLatin1(printedAt);
        EntryForm f = shown();
        db::Transaction unit(db());
        SaveForPrint(context(QStringLiteral("1001"), &f), f);
        unit.commit();
        EXPECT_EQ(objectives(), 0) << printedAt;
        EXPECT_TRUE(category().isEmpty()) << printedAt;
    }
    EXPECT_EQ(headerValue("UpdateUserID").toString(), QStringLiteral("E001"));
    EXPECT_EQ(package(), QStringLiteral("37"));
    EXPECT_TRUE(headerValue("PatientDays").isNull());
}

TEST_P(ClaimSave, TheMemberNumberUsedGoesAsTextWhateverItHolds)
{
    visit(QStringLiteral("2001B"), QStringLiteral("H1"), on(2024, 3, 2, 9));
    // An empty box over none stored writes nothing; a number emptied is
    // stored empty. (A blank inside is refused: it names no member.)
    const struct {
        const char *number;
        QVariant stored;
    } saves[] = {{"", QVariant()},
                 {"AB-12';DROP_TABLE_Patient_Data.tbOutPatient;--",
                  QStringLiteral("AB12';DROP_TABLE_Patient_Data.tbOutPatient;")},
                 {"", QString()}};
    for (const auto &k : saves) {
        EntryForm f = form(QStringLiteral("2001B"));
        f.claim.txtMemNumber = QString::fromLatin1(k.number);
        save(f);
        EXPECT_EQ(db().scalar(QStringLiteral("SELECT Used_PHICMemberNumber FROM Patient_Data.tbOutPatient "
                                             "WHERE IDNum = '2001B'")),
                  k.stored)
            << k.number;
    }
    EXPECT_TRUE(db().scalar(QStringLiteral("SELECT Used_PHICMemberNumber FROM Patient_Data.tbPatient "
                                           "WHERE IDNum = '1001'")).isNull());
}

TEST_P(ClaimSave, DaysThatAreNoWholeNumberStopTheSave)
{
    EntryForm f = form();
    f.txtDays = QStringLiteral("12.5");
    EXPECT_THROW(save(f), EntryError);
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM Medicare.tbMedPatient")).toInt(), 0);
}

TEST_P(ClaimSave, ThePrintsSaveAndItsWritesAfterThePrinter)
{
    EntryForm f = form();
    QString memberType;
    {
        db::Transaction unit(db());
        memberType = SaveForPrint(context(QStringLiteral("1001"), &f), f);
        unit.commit();
    }
    EXPECT_EQ(memberType, QStringLiteral("SSS"));
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT PackageID || '/' || PackageIDSecondary FROM Medicare.tbMedActual "
                                         "WHERE IDNum = '1001'")),
              QVariant(QStringLiteral("37/38")));
    EXPECT_EQ(headerValue("EncoderID").toString(), QStringLiteral("E001"));
    EXPECT_EQ(headerValue("RVS").toString(), QStringLiteral("47562"));
    EXPECT_EQ(headerValue("PatientDays").toInt(), 4);
    // Nothing of the member numbers, the screening or the logs yet.
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM Medicare.tbMedLogs")).toInt(), 0);
    EXPECT_TRUE(db().scalar(QStringLiteral("SELECT Used_PHICMemberNumber FROM Patient_Data.tbPatient")).isNull());
    EXPECT_FALSE(asksUnprintedList(db(), QStringLiteral("GRIPAX"), QStringLiteral("1001")));
    EXPECT_TRUE(asksUnprintedList(db(), QStringLiteral("WQT"), QStringLiteral("1001")));

    afterPrint(f, memberType, true);
    EXPECT_EQ(headerValue("isForm2Printed").toInt(), 1);
    EXPECT_FALSE(asksUnprintedList(db(), QStringLiteral("WQT"), QStringLiteral("1001")));
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT Used_PHICMemberNumber FROM Patient_Data.tbPatient WHERE IDNum = '1001'")),
              QVariant(QStringLiteral("190501234567")));
    EXPECT_EQ(column(QStringLiteral("SELECT remarks FROM Medicare.tbMedLogs ORDER BY remarks")),
              (QStringList{"Data Entry/CF2: Save 1001 Generate Report", "Data Entry: Updated 1001Update AdmDiagnosis: FEVER'S",
                           "Data Entry: Updated 1001Update AdmPHICType: SSS, Update PHICType: SSS"}));
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM Patient_Data.tbAdmPatientInfoUpdate")).toInt(), 3);
}

// Every table a save or a print writes but the activity log, whose rows a
// failure does not stop.
const QStringList kWritten = {
    QStringLiteral("Medicare.tbMedPatient"),           QStringLiteral("Medicare.tbMedMember"),
    QStringLiteral("Medicare.tbMedEmployer"),          QStringLiteral("Medicare.tbMedDiagnosis"),
    QStringLiteral("Medicare.tbMedClaim"),             QStringLiteral("Medicare.tbMedClaimDoctor"),
    QStringLiteral("Medicare.tbMedConfinementInfo"),   QStringLiteral("Medicare.tbMedActual"),
    QStringLiteral("Medicare.tbQualityObjective"),     QStringLiteral("Patient_Data.tbMaster"),
    QStringLiteral("Patient_Data.tbPatient"),          QStringLiteral("Patient_Data.tbPatientHistory"),
    QStringLiteral("Patient_Data.tbAdmPatientInfoUpdate")};

TEST_P(ClaimSave, ASaveOrAPrintStoppedAtAnyWriteLeavesNothingOfIt)
{
    site = QString::fromLatin1(site::WQT);
    db().execute(QStringLiteral("INSERT INTO Medicare.tbMedSwitch (IDKey, KeyValue) VALUES ('4', 1)"));
    test::WriteStops stops(db(), kWritten);
    const QStringList logs = {QStringLiteral("Medicare.tbMedLogs")};
    auto reload = [&] { claim.LoadClaim(QStringLiteral("1001")); };
    EntryForm f = form();
    f.claim.geDoctors.setTextMatrix(1, doc::Code, QStringLiteral("D01"));
    f.claim.geDoctors.setTextMatrix(9, doc::Code, QStringLiteral("D01"));
    f.claim.geDx.setTextMatrix(1, 1, test::kNasty);
    EXPECT_GT(stops.stopAtEveryWrite([&] { save(f); }, reload, logs), 40);
    EXPECT_EQ(column(QStringLiteral("SELECT remarks FROM Medicare.tbMedLogs ORDER BY remarks")).size(), 2);

    // The print's save, then its writes after the printer, each its own unit.
    auto printSave = [&] {
        EntryForm p = form();
        p.claim.txtPatInfo[2] = QStringLiteral("REYES");
        db::Transaction unit(db());
        SaveForPrint(context(QStringLiteral("1001"), &p), p);
        unit.commit();
    };
    EXPECT_GT(stops.stopAtEveryWrite(printSave, reload, logs), 30);
    EXPECT_EQ(headerValue("LastName").toString(), QStringLiteral("REYES"));
    // Shown with numbers and an admitting diagnosis of their own, which it
    // writes with their audit rows.
    EntryForm shown = form();
    shown.claim.txtPatInfo[10] = QStringLiteral("55-5555-555");
    shown.claim.txtMemNumber = QStringLiteral("190599999999");
    shown.claim.txtAdmDx = QStringLiteral("COUGH");
    EXPECT_GE(stops.stopAtEveryWrite([&] { afterPrint(shown, QStringLiteral("SSS"), true); }, {}, logs), 8);
    EXPECT_EQ(headerValue("isForm2Printed").toInt(), 1);
}

// Two workstations open one claim, in every entry window's save and the
// print's: the first to save saves; the other, whose window was open all
// along, is refused naming who saved and when, and writes nothing. Opened
// again it saves, and a window's saves follow one another.
TEST_P(ClaimSave, AWindowLeftOpenSavesNothingOverAnotherSave)
{
    db().execute(QStringLiteral("INSERT INTO Password.tbpasswordmain (EmployeeId, LastName, FirstName, MiddleName) "
                                "VALUES ('E009', 'DIZON', 'ROSA', 'MATA')"));
    // The other workstation: a connection and components of its own.
    const std::unique_ptr<db::Database> other = fresh().openProgram();
    const ConnectionSource source = [&]() -> db::Database & { return *other; };
    ClaimRecord otherClaim;
    DoctorComponent otherDoctor;
    ASSERT_TRUE(otherClaim.InitConnection(source));
    ASSERT_TRUE(otherDoctor.InitConnection(source));
    struct Workstation {
        db::Database &db;
        ClaimRecord &claim;
        DoctorComponent &doctor;
        QString user;
    };
    const Workstation first{db(), claim, doctor, QStringLiteral("E001")};
    const Workstation second{*other, otherClaim, otherDoctor, QStringLiteral("E009")};
    // Everything a save writes, the activity rows included.
    const auto digest = [this] {
        QStringList all;
        for (const QString &table : kWritten + QStringList{QStringLiteral("Medicare.tbMedLogs")}) {
            QStringList rows = test::rowTexts(db(), QStringLiteral("SELECT * FROM %1").arg(table));
            rows.sort();
            all << table << rows;
        }
        return all;
    };

    enum class Plan { Save, Print, Direct };
    const struct {
        EntryWindow window;
        Plan plan;
        const char *name;
    } cases[] = {
        {EntryWindow::AllCaseRates, Plan::Save, "All Case Rates"},
        {EntryWindow::AllCaseRates, Plan::Print, "All Case Rates, the print's save"},
        {EntryWindow::NewSchedule, Plan::Save, "New schedule"},
        {EntryWindow::OldSchedule, Plan::Save, "old schedule"},
        {EntryWindow::DirectFiling, Plan::Direct, "direct filing"},
    };
    for (const auto &k : cases) {
        SCOPED_TRACE(k.name);
        window = k.window;
        // A window opened on the claim: the claim form's saves it knows of,
        // and the rows it notes.
        const auto opened = [&](const Workstation &w) {
            const EntryForm shown = form();
            return windows.opened(SaveContext{w.db, entryRules(window), w.claim, w.doctor, QStringLiteral("1001"), site,
                                              w.user, QString(), cashMeds, editDays, on(2024, 3, 1),
                                              claimFormSaves(w.db, QStringLiteral("1001")).saves},
                                  QStringLiteral("1001"), &shown.claim);
        };
        // Its save of the form with the patient's last name, in one unit;
        // the window as that save leaves it, its mark moved on.
        const auto save = [&](const SaveContext &x, const char *lastName) {
            EntryForm f = form();
            f.claim.txtPatInfo[2] = QString::fromLatin1(lastName);
            db::Transaction unit(x.db);
            if (k.plan == Plan::Save)
                SaveEntries(x, f);
            else if (k.plan == Plan::Print)
                SaveForPrint(x, f);
            else
                SaveDirectFiling(x, f, DirectSave::Save);
            SaveContext next = x;
            next.mark = &windows.keep(x.mark->readAgain(x.db));
            next.formSaves = claimFormSaves(x.db, QStringLiteral("1001")).saves;
            unit.commit();
            return next;
        };

        const SaveContext firstOpened = opened(first);
        const qint64 before = firstOpened.formSaves;
        const SaveContext secondOpened = opened(second);
        save(firstOpened, "FIRST");
        const QStringList stored = digest();
        const QDateTime savedAt = headerValue("FormSavedDate").toDateTime();
        EXPECT_EQ(savedAt.date(), db().serverNow().date());
        try {
            save(secondOpened, "SECOND");
            ADD_FAILURE() << "saved over the first workstation's save";
        } catch (const EntryError &e) {
            EXPECT_EQ(e.text(), QStringLiteral("This claim was saved by LIZA M. RAMOS on %1 after you opened it. "
                                               "Reopen the claim to see the changes; nothing was saved.")
                                    .arg(fmt::formatDate(savedAt, QStringLiteral("mm/dd/yyyy hh:nn AM/PM"))));
        }
        EXPECT_EQ(digest(), stored) << "nothing of the refused save";
        EXPECT_EQ(headerValue("LastName").toString(), QStringLiteral("FIRST"));

        // Opened again, the other window saves; its next save follows its own.
        const SaveContext reopened = opened(second);
        EXPECT_EQ(reopened.formSaves, before + 1);
        save(save(reopened, "SECOND"), "THIRD");
        EXPECT_EQ(headerValue("LastName").toString(), QStringLiteral("THIRD"));
        EXPECT_EQ(headerValue("FormSavedBy").toString(), QStringLiteral("E009"));
        EXPECT_EQ(headerValue("FormSaveCount").toLongLong(), before + 3);
    }
}

// The parts of a claim its computation saves too, with a window left open
// on it. The claim as the window opened it: its computation's first case
// rate, package 31 (J18.9, 10,500.00), under the first membership type, and
// its claim form saved once.
class WindowLeftOpen : public ClaimSave {
protected:
    // A Save or a Print of an entry window.
    struct Operation {
        EntryWindow window;
        bool print;
        const char *name;
    };
    static constexpr Operation kOperations[] = {
        {EntryWindow::AllCaseRates, false, "All Case Rates, Save"},
        {EntryWindow::AllCaseRates, true, "All Case Rates, Print"},
        {EntryWindow::NewSchedule, false, "New schedule, Save"},
        {EntryWindow::NewSchedule, true, "New schedule, Print"},
        {EntryWindow::OldSchedule, false, "old schedule, Save"},
        {EntryWindow::OldSchedule, true, "old schedule, Print"},
    };

    void SetUp() override
    {
        ClaimSave::SetUp();
        db().execute(QStringLiteral("INSERT INTO Password.tbpasswordmain (EmployeeId, LastName, FirstName, MiddleName) "
                                    "VALUES ('E009', 'DIZON', 'ROSA', 'MATA')"));
        test::caseRatePackages(db());
        stored();
    }

    // The claim as the window opened it, and its form then.
    void stored()
    {
        for (const char *table : {"tbMedPatient", "tbMedActual", "tbMedComputedLog", "tbMedLogs"})
            db().execute(QStringLiteral("DELETE FROM Medicare.%1 WHERE IDNum = '1001'").arg(QLatin1String(table)));
        db().execute(QStringLiteral("DELETE FROM Medicare.tbMedMember"));
        db().execute(QStringLiteral("INSERT INTO Medicare.tbMedActual (IDNum, PackageID, PackageIDSecondary, "
                                    "FirstMultiplier, FirstICDRVS, SecondICDRVS, FirstICDRVSAmount) "
                                    "VALUES ('1001', '31', '1', 1, 'J18.9', '', 10500)"));
        const EntryWindow shown = window;
        window = EntryWindow::AllCaseRates;
        save(opening());
        window = shown;
    }
    EntryForm opening()
    {
        EntryForm f = form();
        f.claim.cmbType.list = {QStringLiteral("SSS"), QStringLiteral("GSIS"), QStringLiteral("OFW")};
        f.claim.cmbType.choose(0);
        f.packages[0].cmbPackageIDText = QStringLiteral("31");
        f.packages[1].cmbPackageIDText = QStringLiteral("1");
        f.txtICDFirst = QStringLiteral("J18.9");
        f.txtICDSecond.clear();
        return f;
    }
    // The window's context: what it showed and the computation's saves as
    // it opened, and whether its charges were the computation's.
    SaveContext openedOn(const EntryForm &shown, bool computedCharges = false)
    {
        SaveContext x = context(QStringLiteral("1001"), &shown);
        x.opened = OpenedParts{computedParts(shown), computationSaves(db(), QStringLiteral("1001")), computedCharges};
        return x;
    }

    // The charges of rows a to d: actual, the insurer's share.
    using Categories = std::array<double, 4>;
    // The computation's charges as its save stores them (the procedure the
    // computation window's save calls): the actual charges in the claim
    // form's table, the shares and the patient's part in the computation's
    // row, and in the claim form's own charges where it has them.
    static void computedCharges(db::Database &at, const Categories &actual, const Categories &insurer)
    {
        db::Params args{QStringLiteral("1001"), QStringLiteral("H1")};
        for (const Categories &column : {actual, insurer})
            for (double v : column)
                args.push_back(v);
        for (size_t i = 0; i < 4; ++i)
            args.push_back(actual[i] - insurer[i]);
        args.insert(args.end(), {QStringLiteral("E009"), 1, 1, 0, QString()});
        at.call(QStringLiteral("Medicare..Medic_SaveActualComputation_New"), args);
    }
    // The computation's charges the window opens on, saved on the fixture's
    // connection: the scene's set-up.
    void openedOnTheComputation(const Categories &actual, const Categories &insurer)
    {
        const test::FixtureWrites scene(db());
        computedCharges(db(), actual, insurer);
    }
    // The charges grid as the window shows the computation's.
    static void showCharges(Grid &g, const Categories &actual, const Categories &insurer)
    {
        for (int row = 1; row <= 4; ++row) {
            const size_t i = static_cast<size_t>(row - 1);
            g.setTextMatrix(row, 1, QString::number(actual[i], 'f', 2));
            g.setTextMatrix(row, 2, QString::number(insurer[i], 'f', 2));
            g.setTextMatrix(row, 3, QString::number(actual[i] - insurer[i], 'f', 2));
        }
    }
    // The claim form's charges table: rows a to e by actual, hospital and
    // patient claim, then its mark.
    QStringList formCharges()
    {
        return test::rowTexts(db(), QStringLiteral("SELECT ActualRoomBoard, ActualDrug, ActualOthers, ActualOR, "
                                                   "ActualOutside, MedRoomBoard, MedDrug, MedOthers, MedOR, "
                                                   "MedOutside, PatientRoomBoard, PatientDrug, PatientOthers, "
                                                   "PatientOR, PatientOutside, isForm2Charges "
                                                   "FROM Medicare.tbMedClaim WHERE IDNum = '1001'"));
    }
    // Those of the grid as it would store them, marked the form's.
    static QStringList chargesRow(const Categories &actual, const Categories &insurer, const Categories &patient)
    {
        QStringList cells;
        for (const Categories *column : {&actual, &insurer, &patient}) {
            for (double v : *column)
                cells << db::Recordset::toText(QVariant::fromValue(num::Currency::fromDouble(v)));
            cells << db::Recordset::toText(QVariant::fromValue(num::Currency()));
        }
        return {cells.join(u'|') + QStringLiteral("|1")};
    }

    // The computation saved at another workstation by E009.
    static void computationSaved(db::Database &at, const char *package, const char *code, double amount,
                                 const char *type, const std::function<void()> &whileOpen = {})
    {
        test::computationSaved(at, QStringLiteral("1001"), QStringLiteral("E009"), QString::fromLatin1(package),
                               QString::fromLatin1(code), amount, QString::fromLatin1(type), whileOpen);
    }

    // The computation saved by E009 at a workstation of its own (a
    // connection made and used on the thread answered), with what else the
    // save writes; its transaction is still open when this returns, and
    // ends once a save here waits for it (or at join()).
    class ComputationUnderWay {
    public:
        ComputationUnderWay(test::FreshDatabase &fresh, std::function<void(db::Database &)> alsoWrites)
        {
            std::promise<void> underWay;
            std::future<void> started = underWay.get_future();
            thread_ = std::thread([this, &fresh, alsoWrites = std::move(alsoWrites),
                                   underWay = std::move(underWay)]() mutable {
                bool told = false;
                try {
                    const std::unique_ptr<db::Database> at = fresh.openAnother();
                    waited_.heldBy(*at);
                    computationSaved(*at, "77", "A09", 4200, "2", [&] {
                        if (alsoWrites)
                            alsoWrites(*at);
                        underWay.set_value();
                        told = true;
                        waited_.wait();
                    });
                } catch (const std::exception &e) {
                    ADD_FAILURE() << e.what();
                    if (!told)
                        underWay.set_value();
                }
            });
            started.wait();
        }
        ~ComputationUnderWay() { join(); }
        void join()
        {
            waited_.release();
            if (thread_.joinable())
                thread_.join();
        }

    private:
        test::WaitedFor waited_;
        std::thread thread_;
    };
    std::unique_ptr<ComputationUnderWay> computationUnderWay(std::function<void(db::Database &)> alsoWrites = {})
    {
        return std::make_unique<ComputationUnderWay>(fresh(), std::move(alsoWrites));
    }

    // The first case rate as stored (package, multiplier, code, amount; the
    // claim form's code, which Claim Form 2 prints) and the membership type
    // (the claim form's, the member's).
    QStringList parts()
    {
        return test::rowTexts(db(), QStringLiteral("SELECT a.PackageID, a.FirstMultiplier, a.FirstICDRVS, "
                                                   "a.FirstICDRVSAmount, p.FirstICDRVS, p.MemberType, m.MemberType "
                                                   "FROM Medicare.tbMedActual a, Medicare.tbMedPatient p, "
                                                   "Medicare.tbMedMember m WHERE a.IDNum = '1001' AND p.IDNum = "
                                                   "'1001' AND m.MemberNumber = p.MemberNumber"));
    }
    // Everything an entry save writes.
    QStringList everything()
    {
        QStringList all;
        for (const QString &table : kWritten + QStringList{QStringLiteral("Medicare.tbMedLogs"),
                                                           QStringLiteral("Medicare.tbMedComputedLog")}) {
            QStringList rows = test::rowTexts(db(), QStringLiteral("SELECT * FROM %1").arg(table));
            rows.sort();
            all << table << rows;
        }
        return all;
    }
    QString refusalText()
    {
        const QDateTime at =
            db().scalar(QStringLiteral("SELECT MAX(LogDate) FROM Medicare.tbMedComputedLog WHERE IDNum = '1001'"))
                .toDateTime();
        return QStringLiteral("This claim was saved by ROSA M. DIZON on %1 after you opened it. Reopen the claim to see "
                              "the changes; nothing was saved.")
            .arg(fmt::formatDate(at, QStringLiteral("mm/dd/yyyy hh:nn AM/PM")));
    }
};

// An entry window left open on the claim while its computation was saved
// at another workstation, or not; its Save or its Print, with a case rate
// or the membership type changed in it, or neither. Neither changed, what is
// stored stays (the computation's) and the claim form's code follows it.
// One changed after the computation was saved since the window opened: the
// save is refused naming that save and writes nothing. The membership type
// changed otherwise is stored; a case rate is refused all the same, since
// the claim's computation is saved and its shares are that case rate's.
TEST_P(WindowLeftOpen, AWindowLeftOpenKeepsAComputationSavedSince)
{
    const std::unique_ptr<db::Database> other = fresh().openAnother();
    enum class Change { None, CaseRate, MemberType };
    const struct {
        Change change;
        const char *name;
    } changes[] = {{Change::None, "nothing changed"}, {Change::CaseRate, "the case rate changed"},
                   {Change::MemberType, "the membership type changed"}};
    // The windows that write case rates: the old schedule's has none.
    for (const Operation &op : std::span(kOperations).first(4))
        for (const bool meanwhile : {false, true})
            for (const auto &c : changes) {
                SCOPED_TRACE(QStringLiteral("%1; %2; %3")
                                 .arg(QLatin1String(op.name),
                                      meanwhile ? QStringLiteral("the computation saved meanwhile")
                                                : QStringLiteral("no computation saved"),
                                      QLatin1String(c.name))
                                 .toStdString());
                window = op.window;
                stored();
                EntryForm f = opening();
                const SaveContext x = openedOn(f);
                if (meanwhile)
                    computationSaved(*other, "77", "A09", 4200, "2");
                if (c.change == Change::CaseRate) {
                    f.packages[0].cmbPackageIDText = QStringLiteral("40");
                    f.txtICDFirst = QStringLiteral(" K35.8 ");
                } else if (c.change == Change::MemberType) {
                    f.claim.cmbType.choose(2);
                }
                const QStringList before = everything();
                const bool refused = (meanwhile && c.change != Change::None) || c.change == Change::CaseRate;
                try {
                    db::Transaction unit(db());
                    if (op.print)
                        SaveForPrint(x, f);
                    else
                        SaveEntries(x, f);
                    unit.commit();
                    EXPECT_FALSE(refused) << "saved over the computation";
                } catch (const EntryError &e) {
                    EXPECT_TRUE(refused) << e.text().toStdString();
                    EXPECT_TRUE(e.isRefusal());
                    EXPECT_EQ(e.text(), meanwhile ? refusalText() : caseRateOfAComputedClaim());
                    EXPECT_EQ(everything(), before) << "nothing of the refused save";
                    continue;
                }
                // The first case rate as the computation stored it, and the
                // form showing it.
                const QString caseRate =
                    meanwhile ? QStringLiteral("77|1|A09|4200|A09") : QStringLiteral("31|1|J18.9|10500|J18.9");
                EXPECT_EQ(f.packages[0].cmbPackageIDText, caseRate.section(u'|', 0, 0));
                if (op.window == EntryWindow::AllCaseRates) {
                    EXPECT_EQ(f.txtICDFirst, caseRate.section(u'|', 2, 2));
                }
                // The claim's type, then the member's, which only the
                // clerk's change of the type writes.
                const QString type = c.change == Change::MemberType ? QStringLiteral("3|3")
                                     : meanwhile                    ? QStringLiteral("2|1")
                                                                    : QStringLiteral("1|1");
                EXPECT_EQ(parts(), QStringList{caseRate + u'|' + type});
            }
}

// The window's own saves move on what it knows: after its print wrote a
// changed membership type, a computation saved meanwhile is kept by the
// next print, which changes nothing; a change after that is refused.
TEST_P(WindowLeftOpen, TheWindowsOwnSaveIsWhatItKnows)
{
    const std::unique_ptr<db::Database> other = fresh().openAnother();
    EntryForm f = opening();
    SaveContext x = openedOn(f);
    f.claim.cmbType.choose(2);
    const auto print = [&] {
        db::Transaction unit(db());
        SaveForPrint(x, f);
        // As the window moves on after its save: its mark read again in
        // the save's unit.
        x.mark = &windows.keep(x.mark->readAgain(db()));
        unit.commit();
        x.formSaves += 1;
        x.opened->shown = computedParts(f);
    };
    print();
    EXPECT_EQ(parts(), QStringList{"31|1|J18.9|10500|J18.9|3|3"});
    computationSaved(*other, "77", "A09", 4200, "2");
    print();
    EXPECT_EQ(parts(), QStringList{"77|1|A09|4200|A09|2|3"})
        << "the computation's case rate and type stay, and the member's type the window's print gave him";
    f.claim.cmbType.choose(0);
    EXPECT_THROW(print(), EntryError);
    EXPECT_EQ(parts(), QStringList{"77|1|A09|4200|A09|2|3"});
}

// Before any computation is saved, the case rate the clerk chooses is the
// claim form's code, which Claim Form 2 prints; once one is saved, the
// computation's stands, and the code follows it. A case rate chosen again
// as the computation holds it is no change.
TEST_P(WindowLeftOpen, TheEntryChoosesACaseRateOnlyBeforeAComputation)
{
    EntryForm f = opening();
    const SaveContext x = openedOn(f);
    f.packages[0].cmbPackageIDText = QStringLiteral("77");
    f.txtICDFirst = QStringLiteral("A09");
    EXPECT_THROW(save(f), EntryError) << "the computation's case rate changed";
    f.packages[0].cmbPackageIDText = QStringLiteral("31");
    f.txtICDFirst = QStringLiteral(" j18.9 ");
    {
        db::Transaction unit(db());
        SaveEntries(x, f);
        unit.commit();
    }
    EXPECT_EQ(parts(), QStringList{"31|1|J18.9|10500|J18.9|1|1"});
    db().execute(QStringLiteral("DELETE FROM Medicare.tbMedActual WHERE IDNum = '1001'"));
    f.packages[0].cmbPackageIDText = QStringLiteral("77");
    f.txtICDFirst = QStringLiteral("a09");
    save(f);
    EXPECT_EQ(column(QStringLiteral("SELECT FirstICDRVS FROM Medicare.tbMedPatient WHERE IDNum = '1001'")),
              QStringList{"A09"});
    EXPECT_EQ(column(QStringLiteral("SELECT COUNT(*) FROM Medicare.tbMedActual")), QStringList{"0"})
        << "no computation made by the entry";
}

// A case rate the clerk chooses before any computation is stored only with
// a code of its package (an ICD or RVS code of it, letter case aside, as the
// package spells it) or with none, by Save and Print alike. A code of
// another case rate, or a code without a case rate, stops the save naming
// both: nothing written.
TEST_P(WindowLeftOpen, AChosenCaseRateKeepsACodeOfItsPackage)
{
    const struct {
        int index;
        const char *package;
        const char *name;
        const char *code;
        const char *stored; // none: refused
        const char *why;
    } cases[] = {
        {0, "77", "Acute gastroenteritis", "J18.9", nullptr, "another package picked, the code left"},
        {0, "31", "Pneumonia I", "A09", nullptr, "the code of another case rate typed"},
        {0, "1", "NONE", "A09", nullptr, "a code without a case rate"},
        {1, "31", "Pneumonia I", "K35.8", nullptr, "the second case rate's"},
        {0, "77", "Acute gastroenteritis", " a09 ", "A09", "its code, in small letters"},
        {0, "40", "Appendectomy", "44950", "44950", "its procedure's code"},
        {0, "40", "Appendectomy", "", "", "no code, as a case rate picked by its name"},
        {1, "40", "Appendectomy", "K35.8", "K35.8", "the second case rate"},
    };
    const auto caseRate = [this](int index) {
        return column(QStringLiteral("SELECT %1 FROM Medicare.tbMedPatient WHERE IDNum = '1001'")
                          .arg(index == 0 ? u"FirstICDRVS" : u"SecondICDRVS"))
            .value(0);
    };
    for (const auto &k : cases)
        for (const bool print : {false, true}) {
            SCOPED_TRACE(QStringLiteral("%1, %2").arg(QLatin1String(k.why), print ? u"Print" : u"Save").toStdString());
            stored();
            db().execute(QStringLiteral("DELETE FROM Medicare.tbMedActual WHERE IDNum = '1001'"));
            EntryForm f = opening();
            const SaveContext x = openedOn(f);
            PackageCombos &chosen = f.packages[static_cast<size_t>(k.index)];
            chosen.cmbPackageIDText = QString::fromLatin1(k.package);
            chosen.cmbpackageText = QString::fromLatin1(k.name);
            (k.index == 0 ? f.txtICDFirst : f.txtICDSecond) = QString::fromLatin1(k.code);
            const QStringList before = everything();
            try {
                db::Transaction unit(db());
                if (print)
                    SaveForPrint(x, f);
                else
                    SaveEntries(x, f);
                unit.commit();
                EXPECT_TRUE(k.stored) << "stored with a code not its package's";
            } catch (const EntryError &e) {
                ASSERT_FALSE(k.stored) << e.text().toStdString();
                const QString code = QString::fromLatin1(k.code);
                EXPECT_EQ(e.text(), QStringLiteral("%1 Case Rate %2 is not a code of %3 (%4), the case rate chosen in "
                                                   "%5 Case Rate. Type one of its codes, or choose the case rate of "
                                                   "%2; nothing was saved.")
                                        .arg(k.index == 0 ? u"First" : u"Second", code, QLatin1String(k.name),
                                             QLatin1String(k.package), k.index == 0 ? u"1st" : u"2nd"));
                EXPECT_FALSE(e.isRefusal());
                EXPECT_EQ(everything(), before) << "nothing of the stopped save";
                continue;
            }
            EXPECT_EQ(caseRate(k.index), QString::fromLatin1(k.stored));
        }
}

// The print's activity row names the membership type the claim form holds
// after the print's save: the stored one where the clerk left the type as
// the window opened (the computation's, saved since), his where he changed
// it; none for a claim whose computation stored none. The member takes only
// the clerk's.
TEST_P(WindowLeftOpen, ThePrintsActivityRowNamesTheTypeItLeft)
{
    const std::unique_ptr<db::Database> other = fresh().openAnother();
    const struct {
        const char *meanwhile; // the type the computation saved since, if any
        int chosen;            // -1: as the window opened
        const char *written;
    } cases[] = {{nullptr, -1, "SSS"}, {"2", -1, "GSIS"}, {nullptr, 2, "OFW"}, {"0", -1, ""}};
    for (const auto &k : cases) {
        SCOPED_TRACE(k.written);
        stored();
        EntryForm f = opening();
        const SaveContext x = openedOn(f);
        if (k.meanwhile)
            computationSaved(*other, "31", "J18.9", 10500, k.meanwhile);
        if (k.chosen >= 0)
            f.claim.cmbType.choose(k.chosen);
        db::Transaction unit(db());
        const QString type = SaveForPrint(x, f);
        WriteAfterPrint(x, afterPrintMark(x, f), f, type, false);
        unit.commit();
        EXPECT_EQ(type, QString::fromLatin1(k.written));
        EXPECT_EQ(column(QStringLiteral("SELECT remarks FROM Medicare.tbMedLogs WHERE remarks LIKE '%PHICType%'")),
                  QStringList{QStringLiteral("Data Entry: Updated 1001Update AdmPHICType: SSS, Update PHICType: ") +
                              QString::fromLatin1(k.written)});
        // The member keeps his stored type (the first) but where the clerk
        // chose one.
        const int written = static_cast<int>(f.claim.cmbType.list.indexOf(QString::fromLatin1(k.written))) + 1;
        EXPECT_EQ(parts().value(0).section(u'|', 5),
                  QStringLiteral("%1|%2").arg(written).arg(k.chosen >= 0 ? written : 1));
    }
}

// At KSV each Save writes the claim's transmittal category: the option
// chosen, else the one the membership type implies, by the type the claim
// form holds after the save. An entry window left open keeps a type the
// computation stored since, and its category follows that type, in every
// window that writes the category, so that the site's transmittal lists,
// which select by both, find the claim.
TEST_P(WindowLeftOpen, TheTransmittalCategoryFollowsTheTypeStored)
{
    site = QString::fromLatin1(site::KSV);
    const std::unique_ptr<db::Database> other = fresh().openAnother();
    const struct {
        EntryWindow window;
        std::optional<DirectSave> direct;
        const char *name;
    } saves[] = {
        {EntryWindow::AllCaseRates, std::nullopt, "All Case Rates"},
        {EntryWindow::NewSchedule, std::nullopt, "New schedule"},
        {EntryWindow::OldSchedule, std::nullopt, "old schedule"},
        {EntryWindow::DirectFiling, DirectSave::Save, "direct filing, Save"},
        {EntryWindow::DirectFiling, DirectSave::PrintForm2, "direct filing, Claim Form 2"},
    };
    const struct {
        const char *meanwhile; // the type the computation saved since, if any
        int chosen;            // -1: as the window opened (SSS)
        int option;            // the category option chosen
        const char *stored;    // type and category
    } cases[] = {
        {nullptr, -1, 2, "1|S"}, // self employed
        {"2", -1, 2, "2|I"},     // GSIS stored since: indigent
        {"3", -1, 2, "3|"},      // a type with no category of its own
        {"0", -1, 2, "0|"},      // none stored since
        {"2", -1, 0, "2|E"},     // employed, whatever the type
        {"2", -1, 1, "2|P"},     // pensioner, whatever the type
        {nullptr, 1, 2, "2|I"},  // GSIS chosen by the clerk
    };
    for (const auto &v : saves)
        for (const auto &k : cases) {
            SCOPED_TRACE(QStringLiteral("%1; type %2, option %3")
                             .arg(QLatin1String(v.name), QLatin1String(k.stored))
                             .arg(k.option)
                             .toStdString());
            window = v.window;
            stored();
            EntryForm f = opening();
            f.transmittal.optOptions = 2; // the category the claim had: "S"
            const SaveContext x = openedOn(f);
            if (k.meanwhile)
                computationSaved(*other, "31", "J18.9", 10500, k.meanwhile);
            if (k.chosen >= 0)
                f.claim.cmbType.choose(k.chosen);
            f.transmittal.optOptions = k.option;
            db::Transaction unit(db());
            if (v.direct)
                SaveDirectFiling(x, f, *v.direct);
            else
                SaveEntries(x, f);
            unit.commit();
            EXPECT_EQ(test::rowTexts(db(), QStringLiteral("SELECT MemberType, TransMemberType FROM "
                                                          "Medicare.tbMedPatient WHERE IDNum = '1001'")),
                      QStringList{QString::fromLatin1(k.stored)});
        }
}

// An entry window left open on the claim's charges, while the computation
// is saved again at another workstation with another case rate and other
// figures, or not: charges the window shows from the computation (the
// claim form has none of its own), or the claim form's own, saved from the
// entry window under the case rate then. The computation's save gives the
// form's own charges its shares, which Claim Form 2 prints. The window's
// Save or Print, in every window that shows them, with the grid as it
// opened stores the figures as they are at the save and shows them, not
// the ones it showed; with a share typed by the clerk, his, unless the
// computation was saved since the window opened: then the save is refused
// naming that save and writes nothing.
TEST_P(WindowLeftOpen, ChargesShownAreTheirFiguresAtTheSave)
{
    const std::unique_ptr<db::Database> other = fresh().openAnother();
    const Categories openedActual{3000, 8000, 4500, 0};
    const Categories laterActual{2500, 6000, 3000, 0}, laterShares{771.60, 2234.44, 1193.96, 0};
    const auto less = [](const Categories &a, const Categories &b) {
        return Categories{a[0] - b[0], a[1] - b[1], a[2] - b[2], a[3] - b[3]};
    };
    for (const bool own : {false, true})
        for (const Operation &op : kOperations)
            for (const bool meanwhile : {false, true})
                for (const bool typed : {false, true}) {
                    SCOPED_TRACE(QStringLiteral("%1; %2; %3; %4")
                                     .arg(own ? QStringLiteral("the claim form's own charges")
                                              : QStringLiteral("the computation's charges"),
                                          QLatin1String(op.name),
                                          meanwhile ? QStringLiteral("the computation saved meanwhile")
                                                    : QStringLiteral("no computation saved"),
                                          typed ? QStringLiteral("a share typed")
                                                : QStringLiteral("the grid as it opened"))
                                     .toStdString());
                    const Categories openedShares =
                        own ? Categories{1000, 4000, 2000, 0} : Categories{1929.01, 5586.09, 2984.90, 0};
                    window = op.window;
                    stored();
                    db().execute(QStringLiteral("DELETE FROM Medicare.tbMedClaim"));
                    EntryForm f = opening();
                    showCharges(f.claim.geCharges, openedActual, openedShares);
                    if (own)
                        save(f); // under J18.9
                    else
                        openedOnTheComputation(openedActual, openedShares);
                    const SaveContext x = openedOn(f, !own);
                    if (meanwhile) {
                        computationSaved(*other, "77", "A09", 4200, "2",
                                         [&] { computedCharges(*other, laterActual, laterShares); });
                        if (own) {
                            EXPECT_EQ(formCharges(), chargesRow(laterActual, laterShares, less(laterActual, laterShares)))
                                << "Claim Form 2 prints the computation's shares under its case rate";
                        }
                    }
                    if (typed)
                        f.claim.geCharges.setTextMatrix(2, 2, QStringLiteral("4500.00"));
                    const QStringList before = everything();
                    try {
                        db::Transaction unit(db());
                        if (op.print)
                            SaveForPrint(x, f);
                        else
                            SaveEntries(x, f);
                        unit.commit();
                        EXPECT_FALSE(meanwhile && typed) << "saved over the computation";
                    } catch (const EntryError &e) {
                        EXPECT_TRUE(meanwhile && typed) << e.text().toStdString();
                        EXPECT_TRUE(e.isRefusal());
                        EXPECT_EQ(e.text(), refusalText());
                        EXPECT_EQ(everything(), before) << "nothing of the refused save";
                        continue;
                    }
                    if (typed) { // as shown: the patient's column as it was
                        const Categories shares{openedShares[0], 4500, openedShares[2], openedShares[3]};
                        EXPECT_EQ(formCharges(), chargesRow(openedActual, shares, less(openedActual, openedShares)));
                        continue;
                    }
                    const Categories &actual = meanwhile ? laterActual : openedActual;
                    const Categories &shares = meanwhile ? laterShares : openedShares;
                    EXPECT_EQ(formCharges(), chargesRow(actual, shares, less(actual, shares)));
                    // The form shows what was stored, the TOTAL too where it took the stored figures.
                    EXPECT_EQ(f.claim.geCharges.textMatrix(2, 2), QString::number(shares[1], 'f', 2));
                    if (!own || meanwhile) {
                        EXPECT_EQ(f.claim.geCharges.textMatrix(6, 2),
                                  QString::number(shares[0] + shares[1] + shares[2] + shares[3], 'f', 2));
                    }
                    if (meanwhile && op.window != EntryWindow::OldSchedule) {
                        EXPECT_EQ(parts().value(0).section(u'|', 0, 4), QStringLiteral("77|1|A09|4200|A09"));
                    }
                }
}

// Two workstations at once: the computation's save is under way (its unit
// open) when the entry's save, with a case rate changed, begins. The entry's
// save waits for the claim's turn, then finds the computation's save and is
// refused; the computation's case rate stays.
TEST_P(WindowLeftOpen, AComputationSaveUnderWayIsWaitedForThenRefusesTheChange)
{
    EntryForm f = opening();
    const SaveContext x = openedOn(f);
    f.packages[0].cmbPackageIDText = QStringLiteral("40");
    f.txtICDFirst = QStringLiteral("K35.8");
    const auto computation = computationUnderWay();
    try {
        db::Transaction unit(db());
        SaveEntries(x, f);
        unit.commit();
        ADD_FAILURE() << "saved over the computation's save under way";
    } catch (const EntryError &e) {
        EXPECT_TRUE(e.isRefusal());
        EXPECT_EQ(e.text(), refusalText());
    }
    computation->join();
    EXPECT_EQ(parts(), QStringList{"77|1|A09|4200|A09|2|1"}) << "the computation's save, the member as he was";
}

// Two workstations at once: the computation's save, with other charges, is
// under way when the entry's save begins, its grid showing the
// computation's charges as the window opened. The entry's save waits for
// the claim's turn, then stores the figures that save left, not those it
// showed.
TEST_P(WindowLeftOpen, AComputationSaveUnderWayIsWaitedForAndItsChargesStored)
{
    const Categories openedActual{3000, 8000, 4500, 0}, openedShares{1929.01, 5586.09, 2984.90, 0};
    const Categories laterActual{2500, 6000, 3000, 0}, laterShares{771.60, 2234.44, 1193.96, 0};
    db().execute(QStringLiteral("DELETE FROM Medicare.tbMedClaim"));
    openedOnTheComputation(openedActual, openedShares);
    EntryForm f = opening();
    showCharges(f.claim.geCharges, openedActual, openedShares);
    const SaveContext x = openedOn(f, true);
    const auto computation =
        computationUnderWay([&](db::Database &at) { computedCharges(at, laterActual, laterShares); });
    {
        db::Transaction unit(db());
        SaveEntries(x, f);
        unit.commit();
    }
    computation->join();
    EXPECT_EQ(formCharges(), chargesRow(laterActual, laterShares, {1728.40, 3765.56, 1806.04, 0}));
    EXPECT_EQ(parts(), QStringList{"77|1|A09|4200|A09|2|1"})
        << "the computation's case rate and type, the member's type as stored";
}

// Two workstations at once at WQT: the computation's save holds the
// claim's turn and goes on to write the claim's header while the print's
// writes after the printer (the claim marked printed, the member's number on
// the stay) begin. They wait for the turn before writing anything, so both
// end saved; written in the other order, the two would wait for each
// other's rows and the server would stop one.
TEST_P(WindowLeftOpen, ThePrintsWritesAfterThePrinterTakeTheClaimsTurn)
{
    site = QString::fromLatin1(site::WQT);
    const EntryForm f = opening();
    const SaveContext x = openedOn(f);
    // The rows the writes after the printer write, as the print's save left them.
    const RecordMark written = afterPrintMark(x, f);
    test::UnitUnderWay computation(
        fresh(), [](db::Database &at) { takeClaimTurn(at, QStringLiteral("1001")); }, test::UnitUnderWay::Until::WaitedFor,
        [](db::Database &at) {
            // The computation's write of the header, stood in for: the scene.
            const test::FixtureWrites scene(at);
            at.call(QStringLiteral("Medicare..Medic_UpdateMemberType"), {QStringLiteral("1001"), QStringLiteral("2")});
        });
    try {
        db::Transaction unit(db());
        WriteAfterPrint(x, written, f, QStringLiteral("SSS"), true);
        unit.commit();
    } catch (const std::exception &e) {
        ADD_FAILURE() << "the print's writes: " << e.what();
    }
    computation.join();
    EXPECT_EQ(headerValue("isForm2Printed").toInt(), 1);
    EXPECT_EQ(headerValue("MemberType").toString(), QStringLiteral("2"));
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT Used_PHICMemberNumber FROM Patient_Data.tbPatient WHERE IDNum = '1001'")),
              QVariant(QStringLiteral("190501234567")));
}

// Two workstations on one claim, the window here opened with its mark as
// the entry windows open, its clerk typing a footer. The other
// workstation's plain Save (the same entries, by another clerk) writes only
// the claim form's record of its saves, and refuses nothing here. Its save
// of what this window's save writes does, naming that save and writing
// nothing, each time while it stands; a computed part only where the clerk
// here changed it too (else the other's stays). Put back as this window
// read it, the next save here goes through: the refusal does not stick.
TEST_P(WindowLeftOpen, AnotherWorkstationsPlainSaveRefusesNothingAndAChangeOfWhatTheSaveWritesDoes)
{
    const std::unique_ptr<db::Database> other = fresh().openAnother();
    const ConnectionSource source = [&]() -> db::Database & { return *other; };
    ClaimRecord otherClaim;
    DoctorComponent otherDoctor;
    ASSERT_TRUE(otherClaim.InitConnection(source));
    ASSERT_TRUE(otherDoctor.InitConnection(source));
    // A window opened at the other workstation on the claim as it is
    // stored (the claim as it opened here, `was` changed), saved by E009
    // with `change` made.
    const auto nothing = [](EntryForm &) {};
    const auto otherSaves = [&](const std::function<void(EntryForm &)> &change,
                                const std::function<void(EntryForm &)> &was) {
        EntryForm shown = opening();
        was(shown);
        EntryForm f = opening();
        change(f);
        SaveContext x{*other, entryRules(window), otherClaim, otherDoctor, QStringLiteral("1001"), site,
                      QStringLiteral("E009"), QString(), cashMeds, editDays, on(2024, 3, 1),
                      claimFormSaves(*other, QStringLiteral("1001")).saves};
        const RecordMark mark = openingMark(x, QStringLiteral("1001"));
        x.opened = OpenedParts{computedParts(shown), computationSaves(*other, QStringLiteral("1001")), false};
        x.mark = &mark;
        db::Transaction unit(*other);
        SaveEntries(x, f);
        unit.commit();
    };
    const auto savedElsewhere = [this] {
        return QStringLiteral("This claim was saved by ROSA M. DIZON on %1 after you opened it. Reopen the claim to see "
                              "the changes; nothing was saved.")
            .arg(fmt::formatDate(headerValue("FormSavedDate").toDateTime(), QStringLiteral("mm/dd/yyyy hh:nn AM/PM")));
    };
    const struct {
        const char *name;
        std::function<void(EntryForm &)> theirs; // the other workstation's change
        std::function<void(EntryForm &)> mine;   // this clerk's, besides the footer
        bool refused;
        const char *stored; // the column, then its value once this window saved
        QString value = {};
    } cases[] = {
        {"a plain save", nothing, nothing, false, "LastName", QStringLiteral("DELA CRUZ")},
        {"the patient's last name", [](EntryForm &f) { f.claim.txtPatInfo[2] = QStringLiteral("THEIRS"); }, nothing,
         true, "LastName"},
        {"the illness code", [](EntryForm &f) { f.txtIllnessCode = QStringLiteral("THEIRS"); }, nothing, true,
         "IllnessCode"},
        {"the membership type, left here", [](EntryForm &f) { f.claim.cmbType.choose(1); }, nothing, false,
         "MemberType", QStringLiteral("2")},
        {"the membership type, changed here too", [](EntryForm &f) { f.claim.cmbType.choose(1); },
         [](EntryForm &f) { f.claim.cmbType.choose(2); }, true, "MemberType"},
    };
    for (const Operation &op : kOperations)
        for (const auto &c : cases) {
            SCOPED_TRACE(QStringLiteral("%1; %2").arg(QLatin1String(op.name), QLatin1String(c.name)).toStdString());
            window = op.window;
            stored();
            // Saved once by a window of this kind, as both windows load it.
            save(opening());
            // This window opens, noting what it is about to show.
            const EntryForm shown = opening();
            SaveContext x = openedOn(shown);
            const RecordMark mark = openingMark(x, QStringLiteral("1001"));
            x.mark = &mark;
            EntryForm typed = shown;
            typed.txtFooter = QStringLiteral("MINE");
            c.mine(typed);
            otherSaves(c.theirs, nothing);
            const qint64 savesElsewhere = headerValue("FormSaveCount").toLongLong();
            const auto saveHere = [&] {
                EntryForm f = typed;
                db::Transaction unit(db());
                if (op.print)
                    SaveForPrint(x, f);
                else
                    SaveEntries(x, f);
                unit.commit();
            };
            if (c.refused) {
                const QStringList before = everything();
                for (int attempt = 1; attempt <= 2; ++attempt) {
                    try {
                        saveHere();
                        ADD_FAILURE() << "saved over the other workstation's save, attempt " << attempt;
                    } catch (const EntryError &e) {
                        EXPECT_TRUE(e.isRefusal());
                        EXPECT_EQ(e.text(), savedElsewhere());
                    }
                    EXPECT_EQ(everything(), before) << "nothing of the refused save";
                }
                // The other workstation puts it back as this window read it.
                otherSaves(nothing, c.theirs);
            }
            try {
                saveHere();
            } catch (const std::exception &e) {
                ADD_FAILURE() << "refused: " << e.what();
                continue;
            }
            EXPECT_EQ(headerValue("FooterRemarks").toString(), QStringLiteral("MINE"));
            EXPECT_EQ(headerValue("FormSavedBy").toString(), QStringLiteral("E001"));
            EXPECT_EQ(headerValue("FormSaveCount").toLongLong(), savesElsewhere + (c.refused ? 2 : 1));
            if (!c.value.isEmpty()) {
                EXPECT_EQ(headerValue(c.stored).toString(), c.value);
            }
        }
}

// Rows the entry windows' Save writes beside the claim form's own, changed
// at another workstation since the window opened: who paid and the
// purchases outside, which the special considerations keep on the
// computation's row, and at WQT the member number of the claim's quality
// objective. The Save is refused, in the words of every such refusal, and
// writes nothing; once the rows stand again as the window read them, it
// goes through.
TEST_P(WindowLeftOpen, RowsTheSaveWritesBesideTheClaimFormChangedElsewhereRefuseIt)
{
    const std::unique_ptr<db::Database> other = fresh().openAnother();
    const struct {
        const char *name;
        EntryWindow window;
        const char *site;
        const char *table;
        const char *column;
        QVariant theirs;
    } cases[] = {
        {"who paid the hospital", EntryWindow::AllCaseRates, "GRIPAX", "Medicare.tbMedActual", "PaidBy",
         QStringLiteral("H")},
        {"who paid the doctors", EntryWindow::AllCaseRates, "GRIPAX", "Medicare.tbMedActual", "DocPaidBy",
         QStringLiteral("O")},
        {"the drugs bought outside", EntryWindow::AllCaseRates, "GRIPAX", "Medicare.tbMedActual", "DrugsOutside", 150},
        {"the quality objective's member, All Case Rates", EntryWindow::AllCaseRates, "WQT",
         "Medicare.tbQualityObjective", "MemberNumber", QStringLiteral("190599999999")},
        {"the quality objective's member, New schedule", EntryWindow::NewSchedule, "WQT",
         "Medicare.tbQualityObjective", "MemberNumber", QStringLiteral("190599999999")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        site = QLatin1String(c.site);
        window = c.window;
        stored();
        const QString read = QStringLiteral("SELECT %1 FROM %2 WHERE IDNum = '1001'")
                                 .arg(QLatin1String(c.column), QLatin1String(c.table));
        const QString write = QStringLiteral("UPDATE %2 SET %1 = ? WHERE IDNum = '1001'")
                                  .arg(QLatin1String(c.column), QLatin1String(c.table));
        ASSERT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE IDNum = '1001'").arg(QLatin1String(c.table)))
                      .toInt(),
                  1);
        const QVariant was = db().scalar(read);
        EntryForm typed = opening();
        const SaveContext x = openedOn(typed);
        typed.txtFooter = QStringLiteral("MINE");
        other->execute(write, {c.theirs});
        const auto saveHere = [&] {
            EntryForm f = typed;
            db::Transaction unit(db());
            SaveEntries(x, f);
            unit.commit();
        };
        const QStringList before = everything();
        try {
            saveHere();
            ADD_FAILURE() << "saved over the other workstation's change";
        } catch (const RecordChanged &e) {
            EXPECT_EQ(e.text(), RecordChanged::unnamed(true).text());
        }
        EXPECT_EQ(everything(), before) << "nothing of the refused save";
        EXPECT_NE(headerValue("FooterRemarks").toString(), QStringLiteral("MINE"));
        // Put back as the window read it, the rows refuse nothing.
        other->execute(write, {was});
        EXPECT_NO_THROW(saveHere());
        EXPECT_EQ(headerValue("FooterRemarks").toString(), QStringLiteral("MINE"));
    }
}

CLAIMSDESK_ON_BOTH_ENGINES(ClaimSave);
CLAIMSDESK_ON_BOTH_ENGINES(WindowLeftOpen);

} // namespace
