// The direct-filing window's core on both engines: its load (a saved claim
// with its code mappings, membership type, missing discharge, days by the
// setting and rows beyond the grids; a claim started from the admission or
// visit; an unknown key), its transfer's differences from the other
// columns, its three saves (refused without the patient's last name, the
// key drawn once, the flag, the days, the category by site, the user's
// stamp, a save stopped at any write), the print's form types and values,
// and the waiver.
#include "common/Sites.h"
#include "entry/DirectFiling.h"
#include "entry/DirectFilingKey.h"
#include "entry/EntryError.h"
#include "entry/PackageAndMemberLoaders.h"
#include "platform/components/PatientComponent.h"
#include "tests/entry/EntryFixtures.h"
#include "tests/entry/WriteStops.h"

#include <gtest/gtest.h>

using namespace cd;
using namespace cd::entry;
using test::on;

namespace {

const EntryRules &direct = entryRules(EntryWindow::DirectFiling);

class DirectFiling : public test::EntryTest {
protected:
    void SetUp() override
    {
        EntryTest::SetUp();
        ASSERT_TRUE(patients.InitConnection([this]() -> db::Database & { return db(); }));
        for (const auto &[code, name] : {std::pair{1, "SSS"}, {2, "GSIS"}, {3, "OWWA"}})
            db().execute(QStringLiteral("INSERT INTO Medicare.tbmedtype (code, Name) VALUES (?, ?)"),
                         {code, QString::fromLatin1(name)});
        db().execute(QStringLiteral("INSERT INTO Medicare.tbMedIndexNumber (Id, TransNum) VALUES (1, '1')"));
        doctorMaster(QStringLiteral("D01"), QStringLiteral("SANTOS"));
        doctorMaster(QStringLiteral("D02"), QStringLiteral("REYES"));
    }

    // The form as the window lays it out.
    EntryForm laidOut()
    {
        EntryForm f;
        f.claim.geDx = Grid(direct.diagnosisRows + 1, 3);
        f.claim.geDoctors = Grid(11, 8);
        LoadMemberInfo(f.claim.cmbType, types);
        return f;
    }
    EntryForm load(const QString &key, bool *saved = nullptr)
    {
        EntryForm f = laidOut();
        const bool found = LoadInfo(
            LoadContext{db(), direct, claim, patients, doctor, key, site, editDays, false, now}, f);
        if (saved)
            *saved = found;
        return f;
    }
    QString save(EntryForm &f, DirectSave what = DirectSave::Save, const QString &key = QStringLiteral("NEW"))
    {
        db::Transaction unit(db());
        const QString written = SaveDirectFiling(
            SaveContext{db(), direct, claim, doctor, key, site, QStringLiteral("E001"), QString(), false, editDays, {}},
            f, what);
        unit.commit();
        return written;
    }
    // A filled new claim, as a clerk types it into a window opened with "NEW".
    EntryForm typed()
    {
        EntryForm f = laidOut();
        blankDirectFiling(claim, now, f);
        ClaimFields &c = f.claim;
        c.txtPatInfo[2] = QStringLiteral("DELA CRUZ");
        c.txtPatInfo[8] = QStringLiteral("JUAN");
        c.txtPatInfo[6] = QStringLiteral("Laguna");
        c.txtPatInfo[7] = QStringLiteral("3 M");
        c.dtpAdm = on(2010, 3, 1);
        c.dpAdmTime = QTime(20, 5, 9);
        c.dtpDcr = on(2010, 3, 4);
        c.dpDcrTime = QTime(7, 0);
        c.optPatFemale = true;
        c.optRel = 1;
        c.optCondition = 0;
        c.optCase = 3;
        c.optPTBYes = true;
        c.cmbType.choose(2);
        c.txtMemNumber = QStringLiteral("190501234567");
        c.txtMember[0] = QStringLiteral("DELA CRUZ");
        c.txtMember[4] = QStringLiteral("Cavite");
        c.txtAdmDx = QStringLiteral(" FEVER ");
        for (int r = 1; r <= 5; ++r)
            c.geDx.setTextMatrix(r, 1, QStringLiteral("Dx %1").arg(r));
        c.geDx.setTextMatrix(1, 2, QStringLiteral("A90"));
        c.geCharges.setTextMatrix(1, 1, QStringLiteral("1,500.75"));
        c.geCharges.setTextMatrix(1, 2, QStringLiteral("12abc"));
        c.geCharges.setTextMatrix(5, 3, QStringLiteral("abc"));
        c.geDoctors.setTextMatrix(1, 1, QStringLiteral("D01"));
        c.geDoctors.setTextMatrix(1, 3, QStringLiteral("1500"));
        c.geDoctors.setTextMatrix(4, 1, QStringLiteral("D02"));
        c.geDoctors.setTextMatrix(9, 1, QStringLiteral("D02"));
        c.geDoctors.setTextMatrix(9, 4, QStringLiteral("250"));
        c.geDoctors.setTextMatrix(9, 7, QStringLiteral("03/02/2010"));
        f.txtDays = QStringLiteral("2");
        f.direct.optTBDotsYes = true;
        f.direct.optTBDotsNo = false;
        return f;
    }
    QVariant headerValue(const QString &key, const char *column)
    {
        return db().scalar(QStringLiteral("SELECT %1 FROM Medicare.tbMedPatient WHERE IDNum = ?").arg(QLatin1String(column)),
                           {key});
    }

    PatientComponent patients;
    QString site = QStringLiteral("DEMO");
    bool editDays = false;
    QDateTime now = on(2024, 6, 10, 14, 30, 15);
};

TEST_P(DirectFiling, ANewClaimDrawsItsKeyOnceAndLoadsBackAsTyped)
{
    header(QStringLiteral("41D"));
    EntryForm f = typed();
    const QString key = save(f);
    EXPECT_EQ(key, QStringLiteral("42D"));
    EXPECT_EQ(f.claim.txtPatInfo[0], key) << "the window keeps the key";
    EXPECT_EQ(f.claim.txtPatInfo[1], QString()) << "\" NEW\" is never stored";
    EXPECT_EQ(rows("Medicare.tbMedPatient", QStringLiteral("NEW")) + rows("Medicare.tbMedPatient", QStringLiteral(" NEW")), 0);
    EXPECT_EQ(headerValue(key, "HospNum").toString(), QString());
    EXPECT_EQ(headerValue(key, "isTBDotsPatient").toInt(), 1);
    EXPECT_EQ(headerValue(key, "Age").toString(), QStringLiteral("3 M")) << "the age as typed";
    EXPECT_EQ(headerValue(key, "AdmDate").toDateTime(), on(2010, 3, 1, 20, 5, 9));
    EXPECT_EQ(headerValue(key, "dcrdate").toDateTime(), on(2010, 3, 4, 7, 0));
    EXPECT_EQ(headerValue(key, "Province").toString(), QStringLiteral("Laguna")) << "the provinces shown are saved";
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT Province FROM Medicare.tbMedMember WHERE MemberNumber = ?"),
                          {f.claim.txtMemNumber})
                  .toString(),
              QStringLiteral("Cavite"));

    // A second save, and a print after it, keep the key.
    EXPECT_EQ(save(f, DirectSave::Save, key), key);
    EXPECT_EQ(save(f, DirectSave::PrintForm2, key), key);
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT DirectNum FROM Medicare.tbMedIndexNumber")).toInt(), 42);

    bool saved = false;
    EntryForm g = load(key, &saved);
    ASSERT_TRUE(saved);
    const ClaimFields &c = g.claim;
    EXPECT_EQ(c.txtPatInfo[0], key);
    EXPECT_EQ(c.txtPatInfo[2], QStringLiteral("DELA CRUZ"));
    EXPECT_EQ(c.txtPatInfo[6], QStringLiteral("Laguna"));
    EXPECT_EQ(c.txtMember[4], QStringLiteral("Cavite"));
    EXPECT_EQ(c.dtpAdm, on(2010, 3, 1, 20, 5, 9));
    EXPECT_EQ(c.dtpDcr.date(), QDate(2010, 3, 4));
    EXPECT_EQ(c.dpDcrTime, QTime(7, 0));
    EXPECT_TRUE(c.optPatFemale);
    EXPECT_EQ(c.optRel, 1);
    EXPECT_EQ(c.optCondition, 0);
    EXPECT_EQ(c.optCase, 3);
    EXPECT_TRUE(c.optPTBYes);
    EXPECT_EQ(c.cmbType.listIndex, 2);
    EXPECT_EQ(c.txtAdmDx, QStringLiteral(" FEVER ")) << "as typed";
    EXPECT_EQ(g.txtDays, QStringLiteral("3")) << "counted: the setting is off";
    EXPECT_EQ(c.geDx.textMatrix(5, 1), QStringLiteral("Dx 5"));
    EXPECT_EQ(c.geCharges.textMatrix(1, 1), QStringLiteral("1500.75"));
    EXPECT_EQ(c.geCharges.textMatrix(1, 2), QStringLiteral("12.00"));
    EXPECT_EQ(c.geCharges.textMatrix(5, 3), QStringLiteral("0.00"));
    EXPECT_EQ(c.geCharges.textMatrix(6, 1), QStringLiteral("1500.75"));
    EXPECT_EQ(c.geDoctors.textMatrix(1, 2), QStringLiteral("SANTOS, JOSE"));
    EXPECT_EQ(c.geDoctors.textMatrix(1, 3), QStringLiteral("1500"));
    EXPECT_EQ(c.geDoctors.textMatrix(4, 1), QStringLiteral("D02")) << "physician 2";
    EXPECT_EQ(c.geDoctors.textMatrix(9, 1), QStringLiteral("D02")) << "surgeon 4";
    EXPECT_EQ(c.geDoctors.textMatrix(9, 4), QStringLiteral("250"));
    EXPECT_EQ(c.geDoctors.textMatrix(9, 7), QStringLiteral("03/02/2010"));
}

TEST_P(DirectFiling, TheLoadMapsCodesAndLeavesRowsBeyondTheGrids)
{
    const struct {
        const char *sex, *relationship, *condition, *caseType, *memberType;
        bool female;
        int rel, cond, caseIndex, typeIndex;
    } cases[] = {
        {"F", "", "D", "O", "3", true, 0, 0, 0, 2},
        {"", "S", "", "I", "0", false, 1, -1, 1, 0},
        {"f", "C", "E", "C", "x", false, 2, 1, 2, 0},
        {"M", "Q", "X", "Z", "1", false, -1, -1, -1, 0},
    };
    int n = 0;
    for (const auto &k : cases) {
        const QString key = QStringLiteral("%1D").arg(++n);
        db().execute(QStringLiteral("INSERT INTO Medicare.tbMedPatient (IDNum, LastName, Sex, Relationship, Condition, "
                                    "CaseType, MemberType, AdmDate, dcrdate) VALUES (?, 'REYES', ?, ?, ?, ?, ?, ?, NULL)"),
                     {key, QString::fromLatin1(k.sex), QString::fromLatin1(k.relationship),
                      QString::fromLatin1(k.condition), QString::fromLatin1(k.caseType),
                      QString::fromLatin1(k.memberType), on(2010, 3, 1, 8)});
        const EntryForm f = load(key);
        EXPECT_EQ(f.claim.optPatFemale, k.female) << key.toStdString();
        EXPECT_EQ(f.claim.optPatMale, !k.female) << key.toStdString();
        EXPECT_EQ(f.claim.optRel, k.rel) << key.toStdString();
        EXPECT_EQ(f.claim.optCondition, k.cond) << key.toStdString();
        EXPECT_EQ(f.claim.optCase, k.caseIndex) << key.toStdString();
        EXPECT_EQ(f.claim.cmbType.listIndex, k.typeIndex) << key.toStdString();
        // No discharge: the admission's date, 0 days.
        EXPECT_EQ(f.claim.dtpDcr.date(), QDate(2010, 3, 1)) << key.toStdString();
        EXPECT_EQ(f.txtDays, QStringLiteral("0"));
        EXPECT_TRUE(f.fraConditionEnabled);
    }

    // Seven diagnoses and a fifth surgeon: five shown, the others kept by a save.
    const QString key = QStringLiteral("1D");
    for (int d = 1; d <= 7; ++d)
        db().execute(QStringLiteral("INSERT INTO Medicare.tbMedDiagnosis (IDNum, DiagID, Diagnosis) VALUES (?, ?, ?)"),
                     {key, d, QStringLiteral("D%1").arg(d)});
    EntryForm f = load(key);
    EXPECT_EQ(f.claim.geDx.textMatrix(5, 1), QStringLiteral("D5"));
    f.claim.geDx.setTextMatrix(2, 1, QString());
    save(f, DirectSave::Save, key);
    ASSERT_TRUE(claim.LoadClaim(key));
    ASSERT_EQ(claim.Diagnoses.List.Count(), 7);
    EXPECT_EQ(claim.Diagnoses.List.Item(2).Diagnosis, QString());
    EXPECT_EQ(claim.Diagnoses.List.Item(6).Diagnosis, QStringLiteral("D6"));
    EXPECT_EQ(claim.Diagnoses.List.Item(7).Diagnosis, QStringLiteral("D7"));
}

// A filing is listed and found by its patient: none of the three saves
// writes one without the patient's last name, and none draws a key for it.
TEST_P(DirectFiling, NoSaveWritesAFilingWithoutThePatientsLastName)
{
    header(QStringLiteral("7D"));
    for (const DirectSave what : {DirectSave::Save, DirectSave::PrintForm2, DirectSave::PrintWaiver})
        for (const char *last : {"", "   "}) {
            EntryForm f = typed();
            f.claim.txtPatInfo[2] = QString::fromLatin1(last);
            try {
                save(f, what);
                ADD_FAILURE() << "saved without a last name: " << int(what);
            } catch (const EntryError &e) {
                EXPECT_TRUE(e.text().contains(QStringLiteral("Last Name"))) << e.text().toStdString();
            }
            EXPECT_EQ(f.claim.txtPatInfo[0], QStringLiteral(" NEW")) << "no key drawn";
            EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM Medicare.tbMedPatient")).toInt(), 1);
            EXPECT_EQ(rows("Medicare.tbMedMember", QStringLiteral("190501234567"), "MemberNumber"), 0);
        }
    // A saved filing emptied of its name is not saved either.
    EntryForm f = typed();
    f.claim.txtPatInfo[0] = QStringLiteral("7D");
    save(f, DirectSave::Save, QStringLiteral("7D"));
    f.claim.txtPatInfo[2].clear();
    f.claim.txtPatInfo[8] = QStringLiteral("PEDRO");
    EXPECT_THROW(save(f, DirectSave::Save, QStringLiteral("7D")), EntryError);
    EXPECT_EQ(headerValue(QStringLiteral("7D"), "LastName").toString(), QStringLiteral("DELA CRUZ"));
    EXPECT_EQ(headerValue(QStringLiteral("7D"), "FirstName").toString(), QStringLiteral("JUAN"));
}

TEST_P(DirectFiling, TheDaysBySettingAndWhatTheSavesStore)
{
    header(QStringLiteral("7D"));
    EntryForm f = typed();
    f.claim.txtPatInfo[0] = QStringLiteral("7D");
    save(f, DirectSave::Save, QStringLiteral("7D"));
    EXPECT_TRUE(headerValue(QStringLiteral("7D"), "PatientDays").isNull()) << "setting off: not stored";

    editDays = true;
    f.txtDays = QStringLiteral(" 5 ");
    save(f, DirectSave::PrintWaiver, QStringLiteral("7D"));
    EXPECT_TRUE(headerValue(QStringLiteral("7D"), "PatientDays").isNull()) << "the waiver stores no days";
    save(f, DirectSave::PrintForm2, QStringLiteral("7D"));
    EXPECT_EQ(headerValue(QStringLiteral("7D"), "PatientDays").toInt(), 5) << "the print stores them too";
    EXPECT_EQ(headerValue(QStringLiteral("7D"), "UpdateUserID").toString(), QStringLiteral("E001"));
    EXPECT_EQ(load(QStringLiteral("7D")).txtDays, QStringLiteral("5"));

    f.txtDays = QString();
    save(f);
    EXPECT_TRUE(headerValue(QStringLiteral("7D"), "PatientDays").isNull()) << "an empty box stores none";
    EXPECT_EQ(load(QStringLiteral("7D")).txtDays, QStringLiteral("3")) << "and the load counts them";

    f.txtDays = QStringLiteral("2.5");
    EXPECT_THROW(save(f), EntryError);

    // The transmittal category at KSV only; Save alone stamps no user.
    db().execute(QStringLiteral("UPDATE Medicare.tbMedPatient SET UpdateUserID = NULL"));
    f.txtDays = QStringLiteral("4");
    f.transmittal.optOptions = 0;
    f.claim.cmbType.text = QStringLiteral("SSS");
    save(f);
    EXPECT_TRUE(headerValue(QStringLiteral("7D"), "TransMemberType").isNull());
    EXPECT_TRUE(headerValue(QStringLiteral("7D"), "UpdateUserID").isNull());
    site = QLatin1String(site::KSV);
    save(f);
    EXPECT_FALSE(headerValue(QStringLiteral("7D"), "TransMemberType").toString().isEmpty());
}

TEST_P(DirectFiling, AClaimStartsFromItsAdmissionOrVisitOrBlank)
{
    admission(QStringLiteral("1001"), QStringLiteral("H1"), on(2024, 3, 1, 8));
    patient(QStringLiteral("H1"), QStringLiteral("DELA CRUZ"));
    db().execute(QStringLiteral("UPDATE Patient_Data.tbMaster SET Sex = 'f', SSSGSIS = '0400123' WHERE hospnum = 'H1'"));
    db().execute(QStringLiteral("INSERT INTO Patient_Data.tbPatientHistory (IDNum, AdmDiagnosis) VALUES ('1001', 'COUGH')"));
    db().execute(QStringLiteral("INSERT INTO Medicare.tbMedMember (MemberNumber, LastName, FirstName, EmployerNum) "
                                "VALUES ('0400123', 'DELA CRUZ', 'PEDRO', 'E9')"));
    db().execute(QStringLiteral("INSERT INTO Medicare.tbMedEmployer (EmployerNum, EmployerName) VALUES ('E9', 'Mill')"));
    bool saved = true;
    EntryForm f = load(QStringLiteral("1001"), &saved);
    EXPECT_FALSE(saved);
    const ClaimFields &c = f.claim;
    EXPECT_EQ(c.txtPatInfo[0], QStringLiteral("1001"));
    EXPECT_EQ(c.dtpDcr.date(), now.date()) << "not discharged: now";
    EXPECT_EQ(c.dpDcrTime, now.time());
    EXPECT_FALSE(f.dtpDcrEnabled);
    EXPECT_FALSE(c.optPatFemale) << "a lower-case f is no female";
    EXPECT_EQ(c.optRel, -1);
    EXPECT_EQ(c.optCase, 0);
    EXPECT_FALSE(c.optPTBYes || c.optPTBNo);
    EXPECT_EQ(c.optCondition, -1);
    EXPECT_EQ(c.txtMemNumber, QStringLiteral("0400123"));
    EXPECT_EQ(c.txtMember[7], QStringLiteral("PEDRO"));
    EXPECT_EQ(c.txtEmplrNumber, QStringLiteral("E9"));
    EXPECT_EQ(c.txtMember[5], QStringLiteral("Mill"));
    EXPECT_EQ(c.txtAdmDx, QStringLiteral("COUGH"));
    // Saved under the admission's own key, no number drawn.
    EntryForm g = f;
    EXPECT_EQ(save(g, DirectSave::Save, QStringLiteral("1001")), QStringLiteral("1001"));
    EXPECT_TRUE(db().scalar(QStringLiteral("SELECT DirectNum FROM Medicare.tbMedIndexNumber")).isNull());

    // Discharged ("1"): Discharged chosen, the hospital's discharge date.
    admission(QStringLiteral("1002"), QStringLiteral("H1"), on(2024, 4, 1, 8), on(2024, 4, 3, 9, 15));
    db().execute(QStringLiteral("UPDATE Patient_Data.tbPatient SET Condition = 'D' WHERE IDNum = '1002'"));
    const EntryForm d = load(QStringLiteral("1002"));
    EXPECT_EQ(d.claim.dtpDcr.date(), QDate(2024, 4, 3));
    EXPECT_EQ(d.claim.dpDcrTime, QTime(9, 15));
    EXPECT_EQ(d.claim.optCondition, 0);

    // A visit: no admitting diagnosis; no member without the SSS/GSIS number.
    visit(QStringLiteral("2001B"), QStringLiteral("H2"), on(2024, 5, 2, 10));
    patient(QStringLiteral("H2"), QStringLiteral("SANTOS"));
    EntryForm v = laidOut();
    v.claim.txtAdmDx = QStringLiteral("as laid out");
    v.claim.txtMember[0] = QStringLiteral("someone");
    LoadInfo(LoadContext{db(), direct, claim, patients, doctor, QStringLiteral("2001B"), site, false, false, now}, v);
    EXPECT_EQ(v.claim.txtPatInfo[2], QStringLiteral("SANTOS"));
    EXPECT_EQ(v.claim.txtAdmDx, QStringLiteral("as laid out"));
    EXPECT_EQ(v.claim.txtMember[0], QString());

    // A key that is nothing: blank, and the claim record holds no other claim.
    ASSERT_TRUE(claim.LoadClaim(QStringLiteral("1001")));
    const EntryForm b = load(QStringLiteral("XYZ"));
    EXPECT_EQ(b.claim.txtPatInfo[0], QStringLiteral(" NEW"));
    EXPECT_EQ(b.claim.txtPatInfo[1], QStringLiteral(" NEW"));
    EXPECT_EQ(b.claim.dtpAdm.date(), now.date());
    EXPECT_EQ(b.claim.dpAdmTime, now.time());
    EXPECT_TRUE(claim.LastName.isEmpty());
}

TEST_P(DirectFiling, ASaveStoppedAtAnyWriteLeavesNothingAndGivesItsNumberBack)
{
    const QStringList written = {QStringLiteral("Medicare.tbMedPatient"), QStringLiteral("Medicare.tbMedMember"),
                                 QStringLiteral("Medicare.tbMedEmployer"), QStringLiteral("Medicare.tbMedDiagnosis"),
                                 QStringLiteral("Medicare.tbMedClaim"), QStringLiteral("Medicare.tbMedClaimDoctor"),
                                 QStringLiteral("Medicare.tbMedIndexNumber")};
    test::WriteStops stops(db(), written);
    QString key;
    const int writes = stops.stopAtEveryWrite(
        [&] {
            EntryForm f = typed();
            key = save(f, DirectSave::PrintForm2);
        },
        [&] { claim.LoadClaim(QString()); });
    EXPECT_GT(writes, 10);
    EXPECT_EQ(key, QStringLiteral("1D"));
}

TEST_P(DirectFiling, TheTBDotsFlagLoadsAndTheTabGoesOff)
{
    DirectFilingFields d;
    EXPECT_FALSE(loadTBDotsFlag(db(), QStringLiteral("9D"), d));
    EXPECT_TRUE(d.tbDotsTabEnabled) << "no claim: nothing changes";
    header(QStringLiteral("9D"));
    d.optTBDotsYes = true;
    d.optTBDotsNo = false;
    EXPECT_TRUE(loadTBDotsFlag(db(), QStringLiteral(" 9D "), d));
    EXPECT_FALSE(d.optTBDotsYes) << "Null reads No";
    EXPECT_TRUE(d.optTBDotsNo);
    EXPECT_FALSE(d.tbDotsTabEnabled);

    DirectFilingFields chosen;
    tbDotsChosen(chosen, true);
    EXPECT_TRUE(chosen.optTBDotsYes && !chosen.optTBDotsNo && !chosen.tbDotsTabEnabled);
    storeTBDotsFlag(db(), QStringLiteral("9D"), chosen);
    EXPECT_EQ(headerValue(QStringLiteral("9D"), "isTBDotsPatient").toInt(), 1);
}

TEST_P(DirectFiling, TheWaiverLoadsItsKindsDataAndHandsTheViewerItsInputs)
{
    admission(QStringLiteral("1001"), QStringLiteral("H1"), on(2024, 3, 1, 8));
    db().execute(QStringLiteral("UPDATE Patient_Data.tbPatient SET AccountNum = 'A1' WHERE IDNum = '1001'"));
    db().execute(QStringLiteral("INSERT INTO Billing.tbCashORMaster (RefNum, IDNum, Amount) VALUES ('OR-1', 'A1', 1500.5)"));
    visit(QStringLiteral("2001B"), QStringLiteral("H2"), on(2009, 1, 5, 9));
    db().execute(QStringLiteral("UPDATE Patient_Data.tbOutPatient SET IsChemo = 1 WHERE IDNum = '2001B'"));
    db().execute(QStringLiteral("INSERT INTO Billing.tbBillOPDailyOut (IDNum, ItemID, RefNum, TransDate, Amount) "
                                "VALUES ('2001B', 'CH1', 'R-5', ?, 800)"),
                 {on(2009, 1, 5, 10)});

    WaiverTab w;
    waiverChosen(db(), QStringLiteral("1001"), w);
    EXPECT_FALSE(w.transactionShown || w.examinationsShown);
    EXPECT_EQ(w.txtORNumber, QStringLiteral("OR-1"));
    EXPECT_EQ(w.txtAmount, QStringLiteral("1500.5"));
    EXPECT_FALSE(w.dtTransaction.isValid()) << "a confinement's date is not taken";

    WaiverTab chemo;
    chemo.optWaiver = 1;
    chemo.txtORNumber = QStringLiteral("typed");
    waiverChosen(db(), QStringLiteral("2001B"), chemo);
    EXPECT_TRUE(chemo.transactionShown);
    EXPECT_FALSE(chemo.examinationsShown);
    EXPECT_EQ(chemo.txtORNumber, QStringLiteral("R-5"));
    EXPECT_EQ(chemo.txtExaminations, QStringLiteral("CH1"));
    EXPECT_EQ(chemo.dtTransaction, QDate(2009, 1, 5));
    EXPECT_TRUE(chemo.lstTransDates.empty()) << "the date is not added to the list";

    WaiverTab none;
    none.optWaiver = 3;
    none.txtORNumber = QStringLiteral("kept");
    waiverChosen(db(), QStringLiteral("2001B"), none);
    EXPECT_TRUE(none.examinationsShown);
    EXPECT_EQ(none.txtORNumber, QStringLiteral("kept")) << "no data: the fields keep their text";

    // The viewer's inputs by kind.
    EntryForm f;
    f.claim.dtpAdm = on(2024, 3, 1, 8);
    f.claim.dtpDcr = on(2024, 3, 4);
    WaiverTab &t = f.direct.waiver;
    t.txtAmount = QStringLiteral("1,500.50");
    t.txtORNumber = QStringLiteral(" OR-1 ");
    t.txtExaminations = QStringLiteral("CBC");
    t.lstTransDates = {{QDate(2009, 1, 5)}, {QDate(2009, 1, 12)}, {QDate(2009, 1, 19)}};
    const struct {
        int option, optSingle;
        QString expected;
    } cases[] = {
        {0, 0, "WhatReport=14, ReportType=1, WaiverType=CO, Session=3, IdNum=7D, isSingleOR=true, "
               "AmountVariousOR=1500.5, RefNum=OR-1, TransDate=03/01/2024 - 03/04/2024"},
        {2, 1, "WhatReport=14, ReportType=3, WaiverType=CA, Session=3, IdNum=7D, isSingleOR=false, "
               "AmountVariousOR=1500.5, RefNum=OR-1, TransDate=01/05, 01/12 & 01/19/2009"},
        {3, 0, "WhatReport=14, ReportType=4, WaiverType=OPD, ExamNameVarious=CBC, Session=3, IdNum=7D, "
               "isSingleOR=true, AmountVariousOR=1500.5, RefNum=OR-1, TransDate=01/05, 01/12 & 01/19/2009"},
    };
    for (const auto &k : cases) {
        t.optWaiver = k.option;
        t.optSingle = k.optSingle;
        QStringList shown;
        const nav::ViewerInputs inputs = waiverInputs(f, QStringLiteral(" 7D "));
        for (const auto &in : inputs.inputs())
            shown << in.name + u'=' + in.value.toString();
        EXPECT_EQ(shown.join(QStringLiteral(", ")), k.expected) << k.option;
    }
    for (const char *bad : {"", "12a", "."}) {
        t.txtAmount = QString::fromLatin1(bad);
        EXPECT_THROW(waiverInputs(f, QStringLiteral("7D")), EntryError) << bad;
    }
}

TEST_P(DirectFiling, ThePrintsFormTypesAndValues)
{
    const struct {
        int optPrint;
        bool tbDots;
        int formType;
        bool prePrinted;
    } cases[] = {{1, false, 3, false}, {0, true, 8, true}, {0, false, 4, true}, {1, true, 7, false},
                 {-1, false, 3, false}, {-1, true, 7, false}};
    for (const auto &k : cases) {
        EntryForm f;
        f.print.OptPrint = k.optPrint;
        f.direct.optTBDotsYes = k.tbDots;
        const DirectForm2 p = directForm2(f);
        EXPECT_EQ(p.formType, k.formType) << k.optPrint << k.tbDots;
        EXPECT_EQ(p.values.prePrinted, k.prePrinted);
        EXPECT_EQ(p.values.payTo, QStringLiteral("Pay to the Chief"));
        EXPECT_EQ(p.values.payService, QStringLiteral("Service"));
    }
    EntryForm f;
    f.print.optDC = 0;
    f.print.optPS = 0;
    f.direct.waiver.lstTransDates = {{QDate(2009, 1, 5)}, {QDate(2009, 1, 12)}};
    const DirectForm2 p = directForm2(f);
    EXPECT_EQ(p.values.payTo, QStringLiteral("Pay to the Doctor"));
    EXPECT_EQ(p.values.payService, QStringLiteral("Pay"));
    EXPECT_EQ(p.values.transDates, QStringLiteral("01/05 & 01/12/2009"));

    using D = WaiverTab::TransDate;
    EXPECT_EQ(transactionDatesText({}), QString());
    EXPECT_EQ(transactionDatesText({D{QDate(2009, 1, 5)}}), QStringLiteral("01/05/2009"));
    WaiverTab w;
    w.lstTransDates = {D{QDate(2009, 1, 1)}, D{QDate(2009, 1, 2), true}, D{QDate(2009, 1, 3)}, D{QDate(2009, 1, 4), true},
                       D{QDate(2009, 1, 5)}};
    deleteTickedDates(w);
    EXPECT_EQ(transactionDatesText(w.lstTransDates), QStringLiteral("01/01, 01/03 & 01/05/2009"));
}

} // namespace

CLAIMSDESK_ON_BOTH_ENGINES(DirectFiling);
