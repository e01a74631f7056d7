// Loading a claim into the entry window's form, on both engines: a saved
// claim comes back in every tab (the days by the setting, the member found
// or not, the charges from the claim's table or the computation's amounts,
// the doctors' fee cells, a visit's differences); a claim never saved starts
// from the admission or the visit, the member, the computation and its
// doctors, or the attending doctor.
#include "common/Globals.h"
#include "entry/ClaimLoad.h"
#include "entry/ClaimSave.h"
#include "entry/DiagnosisData.h"
#include "entry/DoctorSlots.h"
#include "entry/PackageAndMemberLoaders.h"
#include "platform/components/PatientComponent.h"
#include "tests/entry/EntryFixtures.h"
#include "tests/entry/OpenedWindows.h"

#include <gtest/gtest.h>

using namespace cd;
using namespace cd::entry;
using test::on;

namespace {

class ClaimLoad : public test::EntryTest {
protected:
    void SetUp() override
    {
        EntryTest::SetUp();
        resetGlobals();
        ASSERT_TRUE(patientComponent.InitConnection([this]() -> db::Database & { return db(); }));
        for (const auto &[code, name] : {std::pair{1, "SSS"}, {2, "GSIS"}, {3, "OWWA"}, {4, "Indigent"}})
            db().execute(QStringLiteral("INSERT INTO Medicare.tbmedtype (code, Name) VALUES (?, ?)"),
                         {code, QString::fromLatin1(name)});
    }
    void TearDown() override
    {
        resetGlobals();
        EntryTest::TearDown();
    }

    // The form as the window holds it when it loads the claim.
    EntryForm opened()
    {
        EntryForm f;
        LoadMemberInfo(f.claim.cmbType, types);
        f.packages[0].cmbPackageIDText = QStringLiteral("1");
        return f;
    }
    LoadContext context(const QString &key)
    {
        return LoadContext{db(), entryRules(window), claim, patientComponent, doctor, key, site, editDays, cashMeds,
                           now};
    }
    bool load(const QString &key, EntryForm &f) { return LoadInfo(context(key), f); }

    void member(const QString &number, const QString &last, const QString &employer = {})
    {
        db().execute(QStringLiteral("INSERT INTO Medicare.tbMedMember (MemberNumber, LastName, FirstName, MiddleName, "
                                    "BirthDate, HouseStreet, Barangay, ZipCode, Province, EmployerNum) "
                                    "VALUES (?, ?, 'PEDRO', 'LIM', ?, '12 Rizal St', 'Maunlad', '4024', 'Laguna', ?)"),
                     {number, last, QDate(1970, 2, 3), employer.isEmpty() ? QVariant() : QVariant(employer)});
        if (!employer.isEmpty())
            db().execute(QStringLiteral("INSERT INTO Medicare.tbMedEmployer (EmployerNum, EmployerName, EmployerAddress) "
                                        "VALUES (?, 'Rice Mill', 'Bay, Laguna')"),
                         {employer});
    }
    void setPatient(const QString &hospNum, const QString &sex, const QString &sssGsis)
    {
        db().execute(QStringLiteral("UPDATE Patient_Data.tbMaster SET Sex = ?, SSSGSIS = ?, HouseStreet = '5 Mabini', "
                                    "Barangay = 'Poblacion', ZipCode = '4025', Province = 'Laguna' WHERE hospnum = ?"),
                     {sex, sssGsis, hospNum});
    }
    // An emergency-room hemodialysis visit of a member's own patient (H6).
    void emergencyHemodialysisVisit(const QString &key)
    {
        visit(key, QStringLiteral("H6"), on(2024, 3, 3, 7, 5));
        db().execute(QStringLiteral("UPDATE Patient_Data.tbOutPatient SET DcrDate = ?, ERNum = 'ER-1', HemoNum = 'HD-3' "
                                    "WHERE IDNum = ?"),
                     {on(2024, 3, 3, 11, 45), key});
        patient(QStringLiteral("H6"), QStringLiteral("BAUTISTA"));
        setPatient(QStringLiteral("H6"), QStringLiteral("M"), QStringLiteral("3307654321"));
        member(QStringLiteral("3307654321"), QStringLiteral("BAUTISTA"), QStringLiteral("EMP-7"));
    }
    // A saved computation's insurer amounts, with the hospital's actual charges.
    void computedAmounts(const QString &key)
    {
        db().execute(QStringLiteral("UPDATE Medicare.tbMedActual SET MedRoomBoard = 1000, MedDrug = 2500.5, "
                                    "MedOthers = 300, MedOR = 0 WHERE IDNum = ?"),
                     {key});
        db().execute(QStringLiteral("INSERT INTO Medicare.tbMedClaim (IDNum, ActualRoomBoard, ActualDrug, ActualOthers, "
                                    "ActualOR, isForm2Charges) VALUES (?, 1500, 4000, 300, 0, 0)"),
                     {key});
    }

    // Saves a claim as the window's Save does, from a window opened on it as
    // it is stored: measured by the mark that window notes.
    void save(EntryForm f)
    {
        const QString key = f.claim.txtPatInfo[0];
        const SaveContext x = windows.opened(SaveContext{db(), entryRules(window), claim, doctor, key, site,
                                                         QStringLiteral("E001"), QStringLiteral("1.0.0"), cashMeds,
                                                         editDays, QDateTime(), claimFormSaves(db(), key).saves},
                                             key, &f.claim);
        db::Transaction unit(db());
        SaveEntries(x, f);
        unit.commit();
    }

    // The boxes transferred to the claim record and the record saved, as
    // the window's save runs them, measured first.
    void transferredAndSaved(const QString &key, EntryForm &f)
    {
        test::asTheClaimRecordSaves(SaveContext{db(), entryRules(window), claim, doctor, key}, [&] {
            LoadSaveInfo(db(), f.claim, claim, doctor, {key, QStringLiteral("E001")}, entryRules(window));
            claim.SaveClaim();
        });
    }

    test::OpenedWindows windows;

    PatientComponent patientComponent;
    EntryWindow window = EntryWindow::AllCaseRates;
    QString site = QStringLiteral("GRIPAX");
    bool editDays = false;
    bool cashMeds = false;
    QDateTime now = on(2024, 3, 9, 14, 30, 5);
};

// A claim as a clerk completes it.
EntryForm completed(const QString &key)
{
    EntryForm f;
    ClaimFields &c = f.claim;
    c.cmbType.list = {QStringLiteral("SSS"), QStringLiteral("GSIS"), QStringLiteral("OWWA")};
    c.cmbType.choose(2);
    c.txtPatInfo[0] = key;
    c.txtPatInfo[1] = QStringLiteral("H1");
    c.txtPatInfo[2] = QStringLiteral("DELA CRUZ");
    c.txtPatInfo[8] = QStringLiteral("MARIA");
    c.txtPatInfo[7] = QStringLiteral("34");
    c.dtpAdm = on(2024, 3, 1);
    c.dpAdmTime = QTime(8, 15);
    c.dtpDcr = on(2024, 3, 5, 10);
    c.dpDcrTime = QTime(10, 0);
    c.optPatFemale = true;
    c.optRel = 1;
    c.optCondition = 0;
    c.optCase = 2;
    c.optPTBYes = true;
    c.txtMemNumber = QStringLiteral("190501234567");
    c.txtMember[0] = QStringLiteral("DELA CRUZ");
    c.txtMember[7] = QStringLiteral("JUAN");
    c.txtEmplrNumber = QStringLiteral("EMP-1");
    c.txtMember[5] = QStringLiteral("Rice Mill");
    c.dtpBday = QDate(1970, 2, 3);
    c.txtAdmDx = QStringLiteral("FEVER");
    c.geDx.setTextMatrix(1, dx::FinalDiagnosis, QStringLiteral("DENGUE FEVER"));
    c.geDx.setTextMatrix(1, dx::ICDCode, QStringLiteral("A90"));
    c.geDx.setTextMatrix(1, dx::Right, QStringLiteral("X"));
    c.geDx.setTextMatrix(2, dx::FinalDiagnosis, QStringLiteral("ANEMIA"));
    c.geCharges.setTextMatrix(1, 1, QStringLiteral("1,500.00"));
    c.geCharges.setTextMatrix(2, 1, QStringLiteral("4000"));
    c.geCharges.setTextMatrix(5, 3, QStringLiteral("250.25"));
    c.geDoctors.setTextMatrix(1, doc::Code, QStringLiteral("D01"));
    c.geDoctors.setTextMatrix(1, doc::Actual, QStringLiteral("1500.50"));
    c.geDoctors.setTextMatrix(1, doc::Medicare, QStringLiteral("0"));
    c.geDoctors.setTextMatrix(1, doc::Services, QStringLiteral("DAILY VISIT"));
    c.geDoctors.setTextMatrix(2, doc::Code, QStringLiteral("D02"));
    c.geDoctors.setTextMatrix(2, doc::Actual, QStringLiteral("8000"));
    f.txtDays = QStringLiteral("4");
    f.txtRVS = QStringLiteral("47562");
    f.txtIllnessCode = QStringLiteral("ILL-1");
    f.admittingType = {QStringLiteral("S"), QStringLiteral("SSS")};
    return f;
}

TEST_P(ClaimLoad, ASavedAdmissionComesBackInEveryTab)
{
    const QString key = QStringLiteral("1001");
    doctorMaster(QStringLiteral("D01"), QStringLiteral("SANTOS"));
    doctorMaster(QStringLiteral("D02"), QStringLiteral("REYES"));
    admission(key, QStringLiteral("H1"), on(2024, 3, 1, 8, 15), on(2024, 3, 5, 10));
    patient(QStringLiteral("H1"), QStringLiteral("DELA CRUZ"));
    member(QStringLiteral("190501234567"), QStringLiteral("DELA CRUZ"), QStringLiteral("EMP-1"));
    computation(key);
    cashMeds = true;
    EntryForm saved = completed(key);
    // The computation's case rates, as the form shows them.
    saved.txtICDFirst = QStringLiteral("A90");
    saved.txtICDSecond = QStringLiteral("J18.9");
    save(saved);
    db().execute(QStringLiteral("UPDATE Medicare.tbMedPatient SET isCashMeds = 1 WHERE IDNum = ?"), {key});

    EntryForm f = opened();
    ASSERT_TRUE(load(key, f));
    const ClaimFields &c = f.claim;
    EXPECT_EQ(c.txtPatInfo[0], key);
    EXPECT_EQ(c.txtPatInfo[2], QStringLiteral("DELA CRUZ"));
    EXPECT_EQ(c.txtPatInfo[7], QStringLiteral("34"));
    EXPECT_EQ(c.dtpAdm, on(2024, 3, 1, 8, 15));
    EXPECT_EQ(c.dpAdmTime, QTime(8, 15));
    // The saved discharge is the hospital's.
    EXPECT_EQ(c.dtpDcr, on(2024, 3, 5, 10));
    EXPECT_EQ(f.txtDays, QStringLiteral("4"));
    EXPECT_EQ(c.cmbType.listIndex, 2);
    EXPECT_TRUE(c.optPatFemale);
    EXPECT_FALSE(c.optPatMale);
    EXPECT_EQ(c.optRel, 1);
    EXPECT_EQ(c.optCondition, 0);
    EXPECT_EQ(c.optCase, 2);
    EXPECT_TRUE(c.optPTBYes);
    EXPECT_EQ(c.txtMemNumber, QStringLiteral("190501234567"));
    EXPECT_EQ(c.txtMember[0], QStringLiteral("DELA CRUZ"));
    EXPECT_EQ(c.txtEmplrNumber, QStringLiteral("EMP-1"));
    EXPECT_EQ(c.txtMember[5], QStringLiteral("Rice Mill"));
    EXPECT_EQ(c.txtAdmDx, QStringLiteral("FEVER"));
    EXPECT_EQ(c.geDx.textMatrix(1, dx::FinalDiagnosis), QStringLiteral("DENGUE FEVER"));
    EXPECT_EQ(c.geDx.textMatrix(1, dx::ICDCode), QStringLiteral("A90"));
    EXPECT_EQ(c.geDx.textMatrix(1, dx::Right), QStringLiteral("X"));
    EXPECT_EQ(c.geDx.textMatrix(2, dx::FinalDiagnosis), QStringLiteral("ANEMIA"));
    EXPECT_TRUE(f.chkCashMeds);
    // The claim's own charges table, its totals recomputed.
    EXPECT_EQ(c.geCharges.textMatrix(1, 1), QStringLiteral("1500.00"));
    EXPECT_EQ(c.geCharges.textMatrix(5, 3), QStringLiteral("250.25"));
    EXPECT_EQ(c.geCharges.textMatrix(6, 1), QStringLiteral("5500.00"));
    EXPECT_EQ(c.geCharges.textMatrix(6, 0), QStringLiteral("TOTAL"));
    // Fees above 0 as plain numbers; a fee of 0 leaves its cell.
    EXPECT_EQ(c.geDoctors.textMatrix(1, doc::Code), QStringLiteral("D01"));
    EXPECT_EQ(c.geDoctors.textMatrix(1, doc::Name), QStringLiteral("SANTOS, JOSE"));
    EXPECT_EQ(c.geDoctors.textMatrix(1, doc::Actual), QStringLiteral("1500.5"));
    EXPECT_EQ(c.geDoctors.textMatrix(1, doc::Medicare), QString());
    EXPECT_EQ(c.geDoctors.textMatrix(1, doc::Services), QStringLiteral("DAILY VISIT"));
    EXPECT_EQ(c.geDoctors.textMatrix(2, doc::Actual), QStringLiteral("8000"));
    EXPECT_EQ(f.txtRVS, QStringLiteral("47562"));
    EXPECT_EQ(f.txtIllnessCode, QStringLiteral("ILL-1"));
    EXPECT_FALSE(f.dtpAdmEnabled);
    EXPECT_FALSE(f.dtpDcrEnabled);
    EXPECT_FALSE(f.dpDcrTimeEnabled);
}

TEST_P(ClaimLoad, SavedDaysMemberAndChargesByTheirRules)
{
    const QString key = QStringLiteral("1002");
    admission(key, QStringLiteral("H2"), on(2024, 3, 1, 8), on(2024, 3, 5, 9));
    patient(QStringLiteral("H2"), QStringLiteral("SANTOS"));
    computation(key);
    computedAmounts(key);
    // A header alone: no charges table, a member the member data do not know.
    db().execute(QStringLiteral("INSERT INTO Medicare.tbMedPatient (IDNum, HospNum, AdmDate, dcrdate, MemberNumber, "
                                "PatientDays, MemberType) VALUES (?, 'H2', ?, ?, '999', 12, '0')"),
                 {key, on(2024, 3, 1, 8), on(2024, 3, 5, 9)});

    for (const bool setting : {true, false}) {
        editDays = setting;
        EntryForm f = opened();
        f.claim.txtMember[7] = QStringLiteral("KEPT");
        f.claim.txtMember[4] = QStringLiteral("CLEARED");
        f.claim.dtpBday = QDate(1980, 1, 1);
        f.claim.geCharges.setTextMatrix(5, 1, QStringLiteral("77.00"));
        ASSERT_TRUE(load(key, f));
        EXPECT_EQ(f.txtDays, setting ? QStringLiteral("12") : QStringLiteral("4"));
        EXPECT_EQ(f.claim.cmbType.listIndex, 0);
        // A member not on file shows no one: no name, address or birth date
        // of the member shown before.
        EXPECT_EQ(f.claim.txtMemNumber, QString());
        EXPECT_EQ(f.claim.txtMember[4], QString());
        EXPECT_EQ(f.claim.txtMember[7], QString());
        EXPECT_FALSE(f.claim.dtpBday.isValid());
        // The computation's amounts in rows 1 to 4; row 5 as it was.
        EXPECT_EQ(f.claim.geCharges.textMatrix(1, 1), QStringLiteral("1500.00"));
        EXPECT_EQ(f.claim.geCharges.textMatrix(2, 2), QStringLiteral("2500.50"));
        EXPECT_EQ(f.claim.geCharges.textMatrix(2, 3), QStringLiteral("1499.50"));
        EXPECT_EQ(f.claim.geCharges.textMatrix(5, 1), QStringLiteral("77.00"));
        EXPECT_EQ(f.claim.geCharges.textMatrix(6, 1), QStringLiteral("5877.00"));
    }
    // Saved PatientDays of 0: the days of the pickers.
    db().execute(QStringLiteral("UPDATE Medicare.tbMedPatient SET PatientDays = 0 WHERE IDNum = ?"), {key});
    editDays = true;
    EntryForm f = opened();
    ASSERT_TRUE(load(key, f));
    EXPECT_EQ(f.txtDays, QStringLiteral("4"));
}

// Whether the charges a window shows are its claim's computation's, which a
// save of a window left open takes as the computation has them then: a
// claim form without charges of its own (none saved, or only the
// computation's actual charges beside its table) shows them; one with its
// own does not, nor does a direct filing, which shows a saved claim alone.
TEST_P(ClaimLoad, TheChargesShownAreTheComputationsWhereTheFormHasNoneOfItsOwn)
{
    const QString key = QStringLiteral("1002");
    admission(key, QStringLiteral("H2"), on(2024, 3, 1, 8), on(2024, 3, 5, 9));
    patient(QStringLiteral("H2"), QStringLiteral("SANTOS"));
    computation(key);
    computedAmounts(key); // the computation's actual charges: a claim table row not the form's
    enum class Form { NotSaved, HeaderAlone, OwnCharges };
    const struct {
        EntryWindow window;
        Form form;
        bool computed;
        const char *name;
    } cases[] = {
        {EntryWindow::AllCaseRates, Form::NotSaved, true, "All Case Rates, a new claim"},
        {EntryWindow::AllCaseRates, Form::HeaderAlone, true, "All Case Rates, no charges of its own"},
        {EntryWindow::AllCaseRates, Form::OwnCharges, false, "All Case Rates, charges of its own"},
        {EntryWindow::NewSchedule, Form::HeaderAlone, true, "New schedule, no charges of its own"},
        {EntryWindow::NewSchedule, Form::OwnCharges, false, "New schedule, charges of its own"},
        {EntryWindow::OldSchedule, Form::NotSaved, true, "old schedule, a new claim"},
        {EntryWindow::OldSchedule, Form::HeaderAlone, true, "old schedule, no charges of its own"},
        {EntryWindow::DirectFiling, Form::NotSaved, false, "direct filing, a new filing"},
        {EntryWindow::DirectFiling, Form::HeaderAlone, false, "direct filing, no charges of its own"},
    };
    for (const auto &k : cases) {
        SCOPED_TRACE(k.name);
        window = k.window;
        db().execute(QStringLiteral("DELETE FROM Medicare.tbMedPatient"));
        db().execute(QStringLiteral("UPDATE Medicare.tbMedClaim SET isForm2Charges = ?"), {k.form == Form::OwnCharges});
        if (k.form != Form::NotSaved)
            db().execute(QStringLiteral("INSERT INTO Medicare.tbMedPatient (IDNum, HospNum, AdmDate, dcrdate) "
                                        "VALUES (?, 'H2', ?, ?)"),
                         {key, on(2024, 3, 1, 8), on(2024, 3, 5, 9)});
        EntryForm f = opened();
        load(key, f);
        EXPECT_EQ(showsComputedCharges(context(key)), k.computed);
        if (k.computed) {
            EXPECT_EQ(f.claim.geCharges.textMatrix(2, 2).toDouble(), 2500.5);
        }
    }
}

TEST_P(ClaimLoad, ASavedVisitShowsEveryDiagnosisTheVisitsTimeAndItsDay)
{
    const QString key = QStringLiteral("2001B");
    visit(key, QStringLiteral("H3"), on(2024, 3, 2, 9, 40));
    patient(QStringLiteral("H3"), QStringLiteral("REYES"));
    // Saved at noon, without a discharge.
    db().execute(QStringLiteral("INSERT INTO Medicare.tbMedPatient (IDNum, HospNum, AdmDate, Condition) "
                                "VALUES (?, 'H3', ?, 'D')"),
                 {key, on(2024, 3, 2, 12)});
    for (int i = 1; i <= 7; ++i)
        db().execute(QStringLiteral("INSERT INTO Medicare.tbMedDiagnosis (IDNum, DiagID, Diagnosis, ICDCode, "
                                    "Laterality) VALUES (?, ?, ?, ?, 'L')"),
                     {key, i, QStringLiteral("DX %1").arg(i), QStringLiteral("C%1").arg(i)});
    site = QStringLiteral("WQT");
    EntryForm f = opened();
    f.claim.dpDcrTime = QTime(17, 0);
    f.fraConditionEnabled = false;
    ASSERT_TRUE(load(key, f));
    EXPECT_EQ(f.claim.dpAdmTime, QTime(9, 40));
    // No discharge saved: the admission's day and the visit's time.
    EXPECT_EQ(f.claim.dtpDcr, on(2024, 3, 2, 12));
    EXPECT_EQ(f.claim.dpDcrTime, QTime(9, 40));
    EXPECT_TRUE(f.fraConditionEnabled);
    EXPECT_TRUE(f.dtpAdmEnabled && f.dtpDcrEnabled && f.dpAdmTimeEnabled);
    EXPECT_TRUE(f.dpDcrTimeEnabled);
    EXPECT_EQ(f.claim.geDx.textMatrix(5, dx::FinalDiagnosis), QStringLiteral("DX 5"));
    EXPECT_EQ(f.claim.geDx.textMatrix(5, dx::Left), QStringLiteral("X"));
    // The sixth and seventh too: the next save stores what the grid shows.
    EXPECT_EQ(f.claim.geDx.textMatrix(7, dx::FinalDiagnosis), QStringLiteral("DX 7"));
    EXPECT_EQ(f.claim.geDx.textMatrix(8, dx::FinalDiagnosis), QString());

    // None saved: the medical records' history instead.
    db().execute(QStringLiteral("DELETE FROM Medicare.tbMedDiagnosis WHERE IDNum = ?"), {key});
    db().execute(QStringLiteral("INSERT INTO Patient_Data.tbOutPatientHistory (IDNum, Findings, DiagnosisID1) "
                                "VALUES (?, 'URTI', 'J06.9')"),
                 {key});
    site = QStringLiteral("GRIPAX");
    f = opened();
    ASSERT_TRUE(load(key, f));
    EXPECT_EQ(f.claim.geDx.textMatrix(1, dx::FinalDiagnosis), QStringLiteral("URTI(J06.9)"));
    EXPECT_FALSE(f.dpDcrTimeEnabled);
}

// A saved condition shows as stored in every column ("D" Discharged, "E"
// Expired, any other code neither), and a save with neither chosen keeps
// the stored code: a filing saved without a condition is not made a death.
TEST_P(ClaimLoad, TheSavedConditionShowsAsStoredAndNeitherKeepsIt)
{
    const struct {
        const char *code;
        int option;
    } codes[] = {{"D", 0}, {"E", 1}, {"", -1}, {"4", -1}};
    const struct {
        EntryWindow window;
        const char *key;
    } columns[] = {{EntryWindow::AllCaseRates, "1011"},
                   {EntryWindow::NewSchedule, "1012"},
                   {EntryWindow::OldSchedule, "1013B"},
                   {EntryWindow::DirectFiling, "900014D"}};
    const auto stored = [this](const QString &key) {
        return db().scalar(QStringLiteral("SELECT Condition FROM Medicare.tbMedPatient WHERE IDNum = ?"), {key}).toString();
    };
    for (const auto &column : columns) {
        window = column.window;
        const QString key = QLatin1String(column.key);
        db().execute(QStringLiteral("INSERT INTO Medicare.tbMedPatient (IDNum, HospNum, AdmDate) VALUES (?, 'H1', ?)"),
                     {key, on(2024, 3, 1, 8)});
        for (const auto &c : codes) {
            SCOPED_TRACE(entryRules(window).window.toStdString() + " \"" + c.code + "\"");
            db().execute(QStringLiteral("UPDATE Medicare.tbMedPatient SET Condition = ? WHERE IDNum = ?"),
                         {QLatin1String(c.code), key});
            EntryForm f = opened();
            ASSERT_TRUE(load(key, f));
            EXPECT_EQ(f.claim.optCondition, c.option);
            transferredAndSaved(key, f);
            EXPECT_EQ(stored(key), QLatin1String(c.code));
        }
        // A condition chosen is stored.
        EntryForm f = opened();
        ASSERT_TRUE(load(key, f));
        f.claim.optCondition = 1;
        transferredAndSaved(key, f);
        EXPECT_EQ(stored(key), QStringLiteral("E"));
    }
}

// A new claim without a relationship of its own takes the one recorded for
// another stay of the same patient, in every column; none is taken from a
// patient with no hospital number.
TEST_P(ClaimLoad, ANewClaimTakesTheRelationshipOfThePatientsOtherStay)
{
    admission(QStringLiteral("1020"), QStringLiteral("H20"), on(2023, 5, 1, 8), on(2023, 5, 3, 8));
    admission(QStringLiteral("1021"), QStringLiteral("H20"), on(2024, 3, 1, 8), on(2024, 3, 4, 8));
    admission(QStringLiteral("1022"), QString(), on(2023, 6, 1, 8), on(2023, 6, 2, 8));
    admission(QStringLiteral("1023"), QString(), on(2024, 3, 1, 8), on(2024, 3, 4, 8));
    patient(QStringLiteral("H20"), QStringLiteral("SY"));
    db().execute(QStringLiteral("INSERT INTO Medicare.tbMedMember (MemberNumber) VALUES ('PIN-20'), ('PIN-22')"));
    db().execute(QStringLiteral("INSERT INTO Medicare.tbMedRelationship (IDNum, MemberNumber, Relationship) "
                                "VALUES ('1020', 'PIN-20', 'C'), ('1022', 'PIN-22', 'P')"));
    for (const EntryWindow w : {EntryWindow::AllCaseRates, EntryWindow::NewSchedule, EntryWindow::OldSchedule}) {
        window = w;
        SCOPED_TRACE(entryRules(window).window.toStdString());
        EntryForm f = opened();
        EXPECT_FALSE(load(QStringLiteral("1021"), f));
        EXPECT_EQ(f.claim.optRel, 2);
        EntryForm stranger = opened();
        EXPECT_FALSE(load(QStringLiteral("1023"), stranger));
        EXPECT_EQ(stranger.claim.optRel, -1);
    }
}

TEST_P(ClaimLoad, MoreDiagnosesThanTheGridHasRowsGetARowEach)
{
    const QString key = QStringLiteral("1003");
    header(key);
    for (int i = 1; i <= 33; ++i)
        db().execute(QStringLiteral("INSERT INTO Medicare.tbMedDiagnosis (IDNum, DiagID, Diagnosis) VALUES (?, ?, ?)"),
                     {key, i, QStringLiteral("DX %1").arg(i)});
    EntryForm f = opened();
    ASSERT_TRUE(load(key, f));
    EXPECT_EQ(f.claim.geDx.rows(), 34);
    EXPECT_EQ(f.claim.geDx.textMatrix(33, dx::FinalDiagnosis), QStringLiteral("DX 33"));
}

TEST_P(ClaimLoad, ANewAdmissionStartsFromTheHospitalsRecords)
{
    const QString key = QStringLiteral("1004");
    admission(key, QStringLiteral("H4"), on(2024, 3, 1, 23, 50));
    patient(QStringLiteral("H4"), QStringLiteral("GARCIA"), QDate(1990, 6, 15));
    setPatient(QStringLiteral("H4"), QStringLiteral("F"), QStringLiteral("3301234567"));
    member(QStringLiteral("3301234567"), QStringLiteral("GARCIA"), QStringLiteral("EMP-9"));
    db().execute(QStringLiteral("UPDATE Patient_Data.tbPatient SET Condition = 'E' WHERE IDNum = ?"), {key});
    db().execute(QStringLiteral("INSERT INTO Patient_Data.tbPatientHistory (IDNum, AdmDiagnosis, FinalDiagnosis) "
                                "VALUES (?, 'CHEST PAIN', 'ACUTE MI; HYPERTENSION')"),
                 {key});
    db().execute(QStringLiteral("INSERT INTO Medicare.tbMedRelationship (IDNum, MemberNumber, Relationship) "
                                "VALUES (?, '3301234567', 'S')"),
                 {key});
    computation(key, QStringLiteral("I"), QStringLiteral("N"));
    computedAmounts(key);
    doctorMaster(QStringLiteral("D01"), QStringLiteral("SANTOS"));
    doctorMaster(QStringLiteral("D02"), QStringLiteral("REYES"));
    doctorMaster(QStringLiteral("D03"), QStringLiteral("LIM"));
    computedDoctor(key, QStringLiteral("D01"), QStringLiteral("P"), 1, 3000, 1200);
    computedDoctor(key, QStringLiteral("D02"), QStringLiteral("S"), 2, 9000, 6000);
    computedDoctor(key, QStringLiteral("D03"), QStringLiteral("P2"), 3, 1000, 400);

    EntryForm f = opened();
    f.claim.optRel = 2;
    f.claim.geDoctors.setTextMatrix(5, doc::Services, QStringLiteral("ROUNDS"));
    EXPECT_FALSE(load(key, f));
    const ClaimFields &c = f.claim;
    EXPECT_EQ(c.txtPatInfo[0], key);
    EXPECT_EQ(c.txtPatInfo[1], QStringLiteral("H4"));
    EXPECT_EQ(c.txtPatInfo[2], QStringLiteral("GARCIA"));
    EXPECT_EQ(c.txtPatInfo[3], QStringLiteral("5 Mabini"));
    EXPECT_EQ(c.txtPatInfo[7], QStringLiteral("33"));
    EXPECT_EQ(c.dpAdmTime, QTime(23, 50));
    // Still admitted: discharged today at the current time, days to today.
    EXPECT_EQ(c.dtpDcr.date(), now.date());
    EXPECT_EQ(c.dpDcrTime, now.time());
    EXPECT_EQ(f.txtDays, QStringLiteral("8"));
    EXPECT_FALSE(f.dtpDcrEnabled);
    EXPECT_TRUE(c.optPatFemale);
    EXPECT_EQ(c.optCondition, 1); // expired
    EXPECT_EQ(c.optCase, 1);
    EXPECT_TRUE(c.optPTBYes); // the computation's "N"
    EXPECT_EQ(c.cmbType.listIndex, 0);
    EXPECT_EQ(c.txtMemNumber, QStringLiteral("3301234567"));
    EXPECT_EQ(c.txtEmplrNumber, QStringLiteral("EMP-9"));
    EXPECT_EQ(c.txtMember[6], QStringLiteral("Bay, Laguna"));
    EXPECT_EQ(c.dtpBday, QDate(1970, 2, 3));
    EXPECT_EQ(c.txtAdmDx, QStringLiteral("CHEST PAIN"));
    EXPECT_EQ(c.geDx.textMatrix(2, dx::FinalDiagnosis), QStringLiteral("HYPERTENSION"));
    EXPECT_EQ(c.geCharges.textMatrix(2, 2), QStringLiteral("2500.50"));
    EXPECT_EQ(c.geCharges.textMatrix(6, 3), QStringLiteral("1999.50"));
    EXPECT_EQ(c.optRel, 1);
    EXPECT_EQ(f.txtRVS, QStringLiteral("47562"));
    // The computation's doctors in their slots with their fees and stay.
    EXPECT_EQ(c.geDoctors.textMatrix(1, doc::Name), QStringLiteral("SANTOS, JOSE"));
    EXPECT_EQ(c.geDoctors.textMatrix(1, doc::Actual), QStringLiteral("3000.00"));
    EXPECT_EQ(c.geDoctors.textMatrix(1, doc::Medicare), QStringLiteral("1200.00"));
    EXPECT_EQ(c.geDoctors.textMatrix(1, doc::Patient), QStringLiteral("1800.00"));
    EXPECT_EQ(c.geDoctors.textMatrix(1, doc::Services), QStringLiteral("DAILY VISIT 03/01/2024-03/09/2024"));
    EXPECT_EQ(c.geDoctors.textMatrix(2, doc::Code), QStringLiteral("D02"));
    EXPECT_EQ(c.geDoctors.textMatrix(2, doc::Services), QString());
    EXPECT_EQ(c.geDoctors.textMatrix(5, doc::Code), QStringLiteral("D03"));
    EXPECT_EQ(c.geDoctors.textMatrix(5, doc::Services), QStringLiteral("ROUNDS"));
}

TEST_P(ClaimLoad, AnAdmissionWithoutComputedDoctorsGetsItsAttendingDoctor)
{
    const QString key = QStringLiteral("1005");
    admission(key, QStringLiteral("H5"), on(2024, 3, 1, 8), on(2024, 3, 4, 11));
    patient(QStringLiteral("H5"), QStringLiteral("TAN"));
    doctorMaster(QStringLiteral("D07"), QStringLiteral("VILLA"));
    db().execute(QStringLiteral("UPDATE Patient_Data.tbPatient SET AttendingDoctor = 'D07' WHERE IDNum = ?"), {key});
    db().execute(QStringLiteral("INSERT INTO Medicare.tbMedDoctors (IDNum, DocCode, DocType, actualPF, MedicarePF) "
                                "VALUES (?, 'D07', 'P', 2500, 0)"),
                 {key});
    const struct {
        const char *site;
        const char *services;
    } sites[] = {{"GRIPAX", "Daily Visit"}, {"WQT", "03/01/2024-03/04/2024"}};
    for (const auto &s : sites) {
        site = QString::fromLatin1(s.site);
        EntryForm f = opened();
        f.claim.geDoctors.setTextMatrix(1, doc::Medicare, QStringLiteral("500.00"));
        load(key, f);
        const Grid &g = f.claim.geDoctors;
        EXPECT_EQ(g.textMatrix(1, doc::Code), QStringLiteral("D07")) << s.site;
        EXPECT_EQ(g.textMatrix(1, doc::Name), QStringLiteral("VILLA, JOSE")) << s.site;
        EXPECT_EQ(g.textMatrix(1, doc::Patient), QStringLiteral("2500.00")) << s.site;
        EXPECT_EQ(g.textMatrix(1, doc::Actual), QStringLiteral("3000.00")) << s.site;
        EXPECT_EQ(g.textMatrix(1, doc::Services), QLatin1String(s.services)) << s.site;
    }
    // At WQT, with the patient still admitted, the stay runs to today.
    db().execute(QStringLiteral("UPDATE Patient_Data.tbPatient SET DcrDate = NULL WHERE IDNum = ?"), {key});
    EntryForm f = opened();
    load(key, f);
    EXPECT_EQ(f.claim.geDoctors.textMatrix(1, doc::Services), QStringLiteral("03/01/2024-03/09/2024"));
}

TEST_P(ClaimLoad, ANewVisitStartsFromTheVisit)
{
    const QString key = QStringLiteral("2002B");
    emergencyHemodialysisVisit(key);
    computation(key);
    doctorMaster(QStringLiteral("D02"), QStringLiteral("REYES"));
    computedDoctor(key, QStringLiteral("D02"), QStringLiteral("S2"), 1, 800, 300);

    EntryForm f = opened();
    f.claim.txtEmplrNumber = QStringLiteral("KEPT");
    f.claim.txtAdmDx = QStringLiteral("OLD");
    EXPECT_FALSE(load(key, f));
    const ClaimFields &c = f.claim;
    EXPECT_EQ(c.dtpAdm, on(2024, 3, 3, 7, 5));
    EXPECT_EQ(c.dtpDcr, on(2024, 3, 3, 11, 45));
    EXPECT_EQ(c.dpDcrTime, QTime(11, 45));
    EXPECT_TRUE(f.dtpDcrEnabled && f.dpDcrTimeEnabled);
    EXPECT_EQ(f.txtDays, QString());
    EXPECT_FALSE(f.fraConditionEnabled);
    EXPECT_EQ(c.optCondition, 0);
    EXPECT_TRUE(c.optPatMale);
    EXPECT_EQ(c.txtMemNumber, QStringLiteral("3307654321"));
    // The member's employer comes whole, with the number a save keeps its
    // name and address by, never beside the number shown before.
    EXPECT_EQ(c.txtEmplrNumber, QStringLiteral("EMP-7"));
    EXPECT_EQ(c.txtMember[5], QStringLiteral("Rice Mill"));
    // A hemodialysis visit.
    EXPECT_EQ(c.txtAdmDx, QStringLiteral("ESRD ON HD"));
    EXPECT_EQ(c.geDx.textMatrix(1, dx::FinalDiagnosis), QStringLiteral("ESRD ON HD"));
    EXPECT_EQ(c.geDx.textMatrix(1, dx::ICDCode), QStringLiteral("N-18.0"));
    // No relationship recorded: none chosen.
    EXPECT_EQ(c.optRel, -1);
    // "S2" counts as a physician at a visit, without a stay.
    EXPECT_EQ(c.geDoctors.textMatrix(1, doc::Code), QStringLiteral("D02"));
    EXPECT_EQ(c.geDoctors.textMatrix(1, doc::Services), QString());
}

// A new visit opens discharged when the hospital recorded it, date and
// time, in every claim window, from the emergency room or not; one without
// a discharge yet opens at its admission's date and time. The save stores
// what the window showed, never a discharge before the admission. A visit
// saved so before (at the day's 12:00 AM) opens again with the visit's
// discharge, which a save can store.
TEST_P(ClaimLoad, ANewVisitOpensWithItsDischargeAndTheSaveStoresIt)
{
    const struct {
        const char *trace;
        QDateTime admitted, discharged; // none: not recorded
        QDateTime shown;
    } visits[] = {
        {"07:00-11:00", on(2024, 3, 3, 7), on(2024, 3, 3, 11), on(2024, 3, 3, 11)},
        {"past midnight", on(2024, 3, 3, 22, 40), on(2024, 3, 4, 1, 15), on(2024, 3, 4, 1, 15)},
        {"no discharge", on(2024, 3, 3, 7, 20, 30), QDateTime(), on(2024, 3, 3, 7, 20, 30)},
    };
    int n = 0;
    for (const EntryWindow w : {EntryWindow::AllCaseRates, EntryWindow::NewSchedule, EntryWindow::OldSchedule}) {
        window = w;
        for (const auto &v : visits) {
            SCOPED_TRACE(entryRules(w).window.toStdString() + ", " + v.trace);
            const QString key = QStringLiteral("20%1B").arg(++n, 2, 10, QLatin1Char('0'));
            visit(key, QStringLiteral("H1"), v.admitted);
            if (v.discharged.isValid())
                db().execute(QStringLiteral("UPDATE Patient_Data.tbOutPatient SET DcrDate = ? WHERE IDNum = ?"),
                             {v.discharged, key});
            EntryForm f = opened();
            ASSERT_FALSE(load(key, f));
            EXPECT_EQ(f.claim.dtpDcr.date(), v.shown.date());
            EXPECT_EQ(f.claim.dpDcrTime, v.shown.time());
            save(f);
            EXPECT_EQ(db().scalar(QStringLiteral("SELECT AdmDate FROM Medicare.tbMedPatient WHERE IDNum = ?"), {key})
                          .toDateTime(),
                      v.admitted);
            EXPECT_EQ(db().scalar(QStringLiteral("SELECT dcrdate FROM Medicare.tbMedPatient WHERE IDNum = ?"), {key})
                          .toDateTime(),
                      v.shown);
        }
    }

    // Saved at the visit's day's 12:00 AM, before its admission.
    window = EntryWindow::AllCaseRates;
    const QString saved = QStringLiteral("2099B");
    visit(saved, QStringLiteral("H1"), on(2024, 3, 3, 7));
    db().execute(QStringLiteral("UPDATE Patient_Data.tbOutPatient SET DcrDate = ? WHERE IDNum = ?"),
                 {on(2024, 3, 3, 11), saved});
    db().execute(QStringLiteral("INSERT INTO Medicare.tbMedPatient (IDNum, HospNum, AdmDate, dcrdate) VALUES (?, 'H1', ?, ?)"),
                 {saved, on(2024, 3, 3, 7), on(2024, 3, 3)});
    EntryForm f = opened();
    ASSERT_TRUE(load(saved, f));
    EXPECT_EQ(f.claim.dtpDcr.date(), QDate(2024, 3, 3));
    EXPECT_EQ(f.claim.dpDcrTime, QTime(11, 0));
    save(f);
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT dcrdate FROM Medicare.tbMedPatient WHERE IDNum = ?"), {saved})
                  .toDateTime(),
              on(2024, 3, 3, 11));
}

// The New schedule's column beside the All Case Rates one, over the same
// claims: the pickers by site without YIR, a new visit's discharge date
// locked, the relationship leaving the member's boxes, the diagnoses without
// their detail, a new admission's doctors by its own table.
TEST_P(ClaimLoad, TheNewScheduleBesideTheAllCaseRatesWindow)
{
    const QString visitKey = QStringLiteral("2003B");
    visit(visitKey, QStringLiteral("H7"), on(2024, 3, 3, 7, 5));
    patient(QStringLiteral("H7"), QStringLiteral("TAN"));
    const QString admissionKey = QStringLiteral("1007");
    admission(admissionKey, QStringLiteral("H8"), on(2024, 3, 1, 8), on(2024, 3, 4, 9));
    patient(QStringLiteral("H8"), QStringLiteral("LIM"));
    computation(admissionKey);
    for (const auto &[code, last] : {std::pair{"D01", "SANTOS"}, {"D02", "REYES"}, {"D03", "CRUZ"}})
        doctorMaster(QLatin1String(code), QLatin1String(last));
    computedDoctor(admissionKey, QStringLiteral("D01"), QStringLiteral("P"), 1, 1000, 400);
    computedDoctor(admissionKey, QStringLiteral("D02"), QStringLiteral("P"), 2, 1000, 400);
    computedDoctor(admissionKey, QStringLiteral("D03"), QStringLiteral("P4"), 3, 1000, 400);

    const struct {
        EntryWindow window;
        const char *site;
        bool visitDateEnabled, visitTimeEnabled, admissionDischargeEnabled;
        int thirdPhysicianRow;
    } cases[] = {
        {EntryWindow::AllCaseRates, "YIR", true, true, true, 9},
        {EntryWindow::NewSchedule, "YIR", false, false, false, 13},
        {EntryWindow::AllCaseRates, "WQT", true, true, false, 9},
        {EntryWindow::NewSchedule, "WQT", false, true, false, 13},
        {EntryWindow::NewSchedule, "GRIPAX", false, false, false, 13},
        {EntryWindow::NewSchedule, "FYRN", false, true, true, 13},
    };
    for (const auto &c : cases) {
        window = c.window;
        site = QLatin1String(c.site);
        SCOPED_TRACE(entryRules(window).window.toStdString() + " at " + c.site);
        EntryForm v = opened();
        EXPECT_FALSE(load(visitKey, v));
        EXPECT_EQ(v.dtpDcrEnabled, c.visitDateEnabled);
        EXPECT_EQ(v.dpDcrTimeEnabled, c.visitTimeEnabled);
        EXPECT_TRUE(v.dtpAdmEnabled && v.dpAdmTimeEnabled);

        EntryForm a = opened();
        EXPECT_FALSE(load(admissionKey, a));
        EXPECT_EQ(a.dpDcrTimeEnabled, c.admissionDischargeEnabled);
        EXPECT_FALSE(a.dtpDcrEnabled);
        EXPECT_EQ(a.claim.geDoctors.textMatrix(c.thirdPhysicianRow, doc::Code), QStringLiteral("D03"));
    }

    // A saved claim of a spouse without a member number, its first diagnosis
    // with a laterality: the All Case Rates window shows the mark, the New
    // schedule's grid has none to show.
    const QString saved = QStringLiteral("1008");
    admission(saved, QStringLiteral("H9"), on(2024, 3, 1, 8), on(2024, 3, 4, 9));
    patient(QStringLiteral("H9"), QStringLiteral("GO"));
    db().execute(QStringLiteral("INSERT INTO Medicare.tbMedPatient (IDNum, HospNum, AdmDate, Relationship) "
                                "VALUES (?, 'H9', ?, 'S')"),
                 {saved, on(2024, 3, 1, 8)});
    db().execute(QStringLiteral("INSERT INTO Medicare.tbMedDiagnosis (IDNum, DiagID, Diagnosis, ICDCode, Laterality) "
                                "VALUES (?, 1, 'CATARACT', 'H25', 'L')"),
                 {saved});
    site = QStringLiteral("GRIPAX");
    for (const EntryWindow w : {EntryWindow::AllCaseRates, EntryWindow::NewSchedule}) {
        window = w;
        const bool newer = w == EntryWindow::NewSchedule;
        EntryForm f = opened();
        f.claim.txtMember[7] = QStringLiteral("JUAN");
        f.txtBday = QStringLiteral("01/02/1970");
        ASSERT_TRUE(load(saved, f));
        EXPECT_EQ(f.claim.optRel, 1);
        // No member on file: neither keeps a member's names or birth date.
        EXPECT_EQ(f.claim.txtMember[7], QString());
        EXPECT_EQ(f.txtBday, QString());
        EXPECT_EQ(f.claim.geDx.textMatrix(1, dx::FinalDiagnosis), QStringLiteral("CATARACT"));
        EXPECT_EQ(f.claim.geDx.textMatrix(1, dx::Left), newer ? QString() : QStringLiteral("X"));
    }
}

// The old schedule's column over the same claims: only the discharge time
// is the clerk's, at VEQ and FYRN, for both kinds; a new visit keeps its
// member number, first and middle names, employer number and birth date,
// and gets no hemodialysis default; a new
// admission's fifth doctor of a role lands in rows 13 to 15.
TEST_P(ClaimLoad, TheOldScheduleBesideTheOtherColumns)
{
    window = EntryWindow::OldSchedule;
    const QString visitKey = QStringLiteral("2002B");
    emergencyHemodialysisVisit(visitKey);
    const QString admissionKey = QStringLiteral("1007");
    admission(admissionKey, QStringLiteral("H8"), on(2024, 3, 1, 8), on(2024, 3, 4, 9));
    patient(QStringLiteral("H8"), QStringLiteral("LIM"));
    computation(admissionKey);
    const char *tags[] = {"S", "S2", "S3", "S4", "S5", "A"};
    for (int i = 0; i < 6; ++i) {
        const QString code = QStringLiteral("D0%1").arg(i + 1);
        doctorMaster(code, QStringLiteral("DOC"));
        computedDoctor(admissionKey, code, QLatin1String(tags[i]), i + 1, 1000, 400);
    }

    const struct {
        const char *site;
        bool timeEnabled;
    } sites[] = {{"VEQ", true}, {"FYRN", true}, {"YIR", false}, {"WQT", false}, {"GRIPAX", false}};
    for (const auto &c : sites) {
        site = QLatin1String(c.site);
        SCOPED_TRACE(c.site);
        EntryForm v = opened();
        v.claim.txtMemNumber = QStringLiteral("KEPT");
        v.claim.txtMember[7] = QStringLiteral("KEPT");
        v.claim.txtEmplrNumber = QStringLiteral("KEPT");
        v.claim.dtpBday = QDate(1960, 1, 1);
        EXPECT_FALSE(load(visitKey, v));
        EXPECT_FALSE(v.dtpDcrEnabled);
        EXPECT_EQ(v.dpDcrTimeEnabled, c.timeEnabled);
        EXPECT_EQ(v.claim.txtMemNumber, QStringLiteral("KEPT"));
        EXPECT_EQ(v.claim.txtMember[7], QStringLiteral("KEPT"));
        EXPECT_EQ(v.claim.txtEmplrNumber, QStringLiteral("EMP-7")) << "the employer with its number";
        EXPECT_EQ(v.claim.dtpBday, QDate(1960, 1, 1));
        EXPECT_EQ(v.claim.txtMember[0], QStringLiteral("BAUTISTA"));
        EXPECT_EQ(v.claim.txtMember[5], QStringLiteral("Rice Mill"));
        EXPECT_EQ(v.claim.txtAdmDx, QString());
        EXPECT_EQ(v.claim.geDx.textMatrix(1, dx::FinalDiagnosis), QString());

        EntryForm a = opened();
        EXPECT_FALSE(load(admissionKey, a));
        EXPECT_FALSE(a.dtpDcrEnabled || a.dtpAdmEnabled || a.dpAdmTimeEnabled);
        EXPECT_EQ(a.dpDcrTimeEnabled, c.timeEnabled);
        EXPECT_EQ(a.txtDays, QStringLiteral("3"));
        for (const auto &[row, code] : {std::pair{2, "D01"}, {5, "D02"}, {8, "D03"}, {11, "D04"}, {14, "D05"},
                                        {3, "D06"}})
            EXPECT_EQ(a.claim.geDoctors.textMatrix(row, doc::Code), QLatin1String(code)) << row;
    }
}

TEST_P(ClaimLoad, AKeyNobodyKnowsChangesOnlyThePickersAndTheTotalCaption)
{
    site = QStringLiteral("KSV");
    EntryForm f = opened();
    f.packages[0].cmbPackageIDText = QStringLiteral("12");
    f.claim.txtPatInfo[2] = QStringLiteral("KEPT");
    EXPECT_FALSE(load(QStringLiteral("9999"), f));
    EXPECT_EQ(f.claim.txtPatInfo[2], QStringLiteral("KEPT"));
    EXPECT_EQ(f.claim.geCharges.textMatrix(6, 0), QStringLiteral("Benefit Package"));
    EXPECT_FALSE(f.dtpAdmEnabled);
}

TEST_P(ClaimLoad, TheMembersDetailsOfItsNumber)
{
    member(QStringLiteral("1905"), QStringLiteral("LOPEZ"), QStringLiteral("EMP-2"));
    db().execute(QStringLiteral("UPDATE Medicare.tbMedMember SET MemberSex = 'F' WHERE MemberNumber = '1905'"));
    EntryForm f;
    f.claim.txtMemNumber = QStringLiteral(" 1905 ");
    LoadMemberDetails(db(), f);
    EXPECT_EQ(f.claim.txtMember[0], QStringLiteral("LOPEZ"));
    EXPECT_EQ(f.claim.txtMember[4], QStringLiteral("Laguna"));
    EXPECT_EQ(f.txtBday, QStringLiteral("02/03/1970"));
    EXPECT_EQ(f.claim.dtpBday, QDate(1970, 2, 3));
    EXPECT_EQ(f.claim.txtEmplrNumber, QStringLiteral("EMP-2"));
    EXPECT_EQ(f.optPat, 1);
    // Unknown: nothing changes.
    EntryForm unknown;
    unknown.claim.txtMemNumber = QStringLiteral("77");
    unknown.optPat = 0;
    LoadMemberDetails(db(), unknown);
    EXPECT_EQ(unknown.optPat, 0);
    EXPECT_EQ(unknown.claim.txtMember[0], QString());
}

CLAIMSDESK_ON_BOTH_ENGINES(ClaimLoad);

} // namespace
