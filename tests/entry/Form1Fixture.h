#pragma once
// Claim Form 1 on both engines: the program as start-up leaves it (a clerk
// on a connection of his own, the entry components, three membership
// types), a scripted user and a recording navigator, and a patient with an
// admission and a visit, a saved member with his employer, zip codes,
// admitting membership types and doctors; beside them a neighbouring claim
// (tests/support/NeighbourClaim.h).
#include "common/Globals.h"
#include "common/ui/ApprovalDialog.h"
#include "entry/Form1Entry.h"
#include "platform/ui/Windows.h"
#include "tests/entry/EntryFixtures.h"
#include "tests/support/Clerk.h"
#include "tests/support/EntryComponents.h"
#include "tests/support/NeighbourClaim.h"
#include "tests/support/ProgramTest.h"
#include "tests/support/RecordingNavigator.h"
#include "tests/support/ScriptedUi.h"

#include <gtest/gtest.h>

namespace cd::test {

// The insurer's service as Claim Form 1's check expects it: it keeps what
// it was handed and answers, fails or is not reachable as told.
class MemberDataService : public EClaimsService {
public:
    // Asking for a tracking number gives an empty one and is not recorded; only CheckMDR keeps its
    // arguments.
    QString TrackingNumber(const EClaimsCheck &) override { return {}; }
    QString CheckMDR(const EClaimsCheck &check, const QString &idNum) override
    {
        // Both lists grow before the failure is looked at, so a call that throws is recorded too,
        // and checks[i] and keys[i] belong to the same call.
        checks.push_back(check);
        keys.push_back(idNum);
        if (!failure.isEmpty())
            throw EClaimsError(failure);
        return QStringLiteral("MEMBER FOUND");
    }
    std::vector<EClaimsCheck> checks;
    QStringList keys;
    // Empty means CheckMDR answers. Once set, the text is thrown on each later call until a test
    // clears it.
    QString failure;
};

// SetUp stores a member but no Claim Form 1 for claim 1001, so a test starts on a new form unless
// it calls savedForm before loading.
class Form1Test : public ProgramTest {
protected:
    void SetUp() override
    {
        ProgramTest::SetUp();
        Globals &g = globals();
        // The user has to exist before connectProgram, which is handed a reference to it.
        g.gUser = std::make_unique<CurrentUser>();
        g.gUser->employeecode = QStringLiteral("E001");
        g.gUser->EmployeeName = QStringLiteral("LIZA RAMOS");
        connectProgram(*g.gUser, fresh());
        grantMenuRights(db(), {QStringLiteral("E001")});
        // A failed assertion here returns from SetUp at once: the rows below are not inserted and
        // the test body does not run, though TearDown still does.
        ASSERT_TRUE(connectEntryComponents());
        g.gSiteCode = QStringLiteral("GRIPAX");
        g.HospitalCode = QStringLiteral("H-0099");
        g.gClaim->Hospital.HospitalName = QStringLiteral("DEMO GENERAL HOSPITAL");
        g.isAllowUserVerification = false;
        g.gUserValidated = true;
        // The server's clock stands at 9 March 2024, 14:30, so dates that default to now can be
        // compared exactly; a new maternity window, for instance, shows that day and 14:30.
        g.freezeServerDate(on(2024, 3, 9, 14, 30));
        auto service = std::make_unique<MemberDataService>();
        // The plain pointer is taken before the move, since the unique_ptr is empty afterwards and
        // gEClaims is the owner.
        eclaims = service.get();
        g.gEClaims = std::move(service);
        // Only the first pair names its type; the two braced ones take theirs from it.
        for (const auto &[code, name] : {std::pair{1, "SSS"}, {2, "GSIS"}, {3, "OWWA"}})
            db().execute(QStringLiteral("INSERT INTO Medicare.tbmedtype (code, Name) VALUES (?, ?)"),
                         {code, QString::fromLatin1(name)});
        // E001 is the clerk at work and E007 the one who signs stored forms, so a test can tell
        // the two apart: a form stored by E007 shows ROMEO SY.
        db().execute(QStringLiteral("INSERT INTO Password.tbpasswordmain (EmployeeId, FirstName, LastName) VALUES "
                                    "('E001', 'LIZA', 'RAMOS'), ('E007', 'ROMEO', 'SY')"));
        db().execute(QStringLiteral("INSERT INTO Patient_Data.tbZipCode (ZipCode, Town, Province) VALUES "
                                    "('6000', 'CEBU CITY', 'CEBU'), ('4030', 'LOS BANOS', 'LAGUNA')"));
        db().execute(QStringLiteral("INSERT INTO Medicare.tbAdmPHICtable (PHICCode, PHICDescription, status) VALUES "
                                    "('SSS', 'SSS MEMBER', '1'), ('IP', 'INDIGENT PROGRAM', '1')"));
        // Rosa's own number, 010000000001, and zip code, 4030, differ on purpose of comparison
        // from those of Pedro, the stored member (190501234567 and 6000), so a value taken from
        // the wrong person shows up.
        db().execute(QStringLiteral("INSERT INTO Patient_Data.tbMaster (hospnum, LastName, FirstName, MiddleName, "
                                    "BirthDate, HouseStreet, Barangay, ZipCode, Own_PHICMemberNumber) VALUES "
                                    "('H1', 'DIAZ', 'ROSA', 'LIM', '1979-06-15 00:00:00', '5 MABINI', 'LAHUG', '4030', "
                                    "'010000000001')"));
        db().execute(QStringLiteral("INSERT INTO Patient_Data.tbPatient (IDNum, HospNum, AdmDate, DcrDate, RoomID, "
                                    "Kelmundo) VALUES ('1001', 'H1', '2024-03-01 08:00:00', NULL, 'W-201', 'SSS')"));
        db().execute(QStringLiteral("INSERT INTO Patient_Data.tbOutPatient (IDNum, HospNum, AdmDate, Kelmundo) VALUES "
                                    "('5001B', 'H1', '2024-02-01 09:00:00', 'IP')"));
        db().execute(QStringLiteral("INSERT INTO Medicare.tbMedEmployer (EmployerNum, EmployerName, EmployerAddress) "
                                    "VALUES ('01-2345678-9', 'ACME TRADING', 'CEBU CITY')"));
        // The employer number matches the row inserted just above, so looking Pedro up also brings
        // ACME TRADING.
        db().execute(QStringLiteral("INSERT INTO Medicare.tbMedMember (MemberNumber, MemberType, LastName, FirstName, "
                                    "MiddleName, BirthDate, MemberSex, HouseStreet, Barangay, ZipCode, EmployerNum) "
                                    "VALUES ('190501234567', '2', 'DIAZ', 'PEDRO', 'SANTOS', '1975-02-03 00:00:00', 'M', "
                                    "'5 MABINI', 'LAHUG', '6000', '01-2345678-9')"));
        neighbourClaim();
    }
    void TearDown() override
    {
        // Windows go first, while the base fixture still stands, so that none outlives the state
        // its test gave it.
        ui::unloadAll();
        ProgramTest::TearDown();
    }

    // The claim chosen as the main menu chooses it.
    static void choose(const QString &key)
    {
        // Key and IdNum are the same for a claim taken from the menu, but they can differ: the
        // patient search leaves a hospital number in the key and the admission in the other. An
        // empty key opens a window with no claim chosen.
        globals().gForm1Key = key;
        globals().gForm1IdNum = key;
    }
    // A saved Claim Form 1 of the claim.
    void savedForm(const QString &key, const QString &memberType = QStringLiteral("2"),
                   const QString &relationship = QStringLiteral("S"))
    {
        db().execute(QStringLiteral("UPDATE Medicare.tbMedMember SET MemberType = ?"), {memberType});
        // Stored by E007 a week before the frozen server date. The member and employer numbers are
        // those SetUp inserted, so only the claim varies from call to call.
        db().execute(QStringLiteral("INSERT INTO Medicare.tbMedForm1 (IDNum, MemberNumber, employernum, Form1User, "
                                    "Form1date) VALUES (?, '190501234567', '01-2345678-9', 'E007', '2024-03-02 10:00:00')"),
                     {key});
        // The default S comes up in the window as the second relationship button, optRelative[1].
        db().execute(QStringLiteral("INSERT INTO Medicare.tbMedRelationship (IDNum, MemberNumber, Relationship) "
                                    "VALUES (?, '190501234567', ?)"),
                     {key, relationship});
    }
    // The core loaded as the window loads it.
    entry::Form1Entry loaded(const QString &key)
    {
        // Form_Load takes no argument, so the globals set here are how the claim reaches the core.
        choose(key);
        entry::Form1Entry f;
        // Approval goes through the real dialog, which the scripted user answers. The lambda
        // captures nothing, so it stays valid in the object returned.
        f.approve = [](const QString &remarks) { return askSupervisorApproval(remarks); };
        f.Form_Load();
        return f;
    }
    // The test's reads: the neighbouring claim's rows are not among them.
    QVariant value(const QString &statement, const db::Params &params = {})
    {
        // The statement is narrowed before it runs. After SetUp, a count of Medicare.tbMedForm1
        // gives 0 although the neighbour's form is stored; a read straight through db() would see
        // that row.
        return db().scalar(neighbour.apart(statement), params);
    }
    // A table name cannot be bound as a parameter, so it is spliced into the text; pass it with
    // its schema, as in Medicare.tbMedForm1.
    int count(const QString &table) { return value(QStringLiteral("SELECT COUNT(*) FROM %1").arg(table)).toInt(); }

    // Claim 7701 of another patient and member, with a saved Claim Form 1,
    // his employer, an earlier confinement elsewhere and a maternity record:
    // a row in each table the windows write.
    void neighbourClaim()
    {
        // The second argument is the condition that picks out the inserted row. Each one used
        // below names a key that no row of claims 1001 and 5001B has, and a new one must do the
        // same.
        const auto add = [this](const char *table, const char *rows, const char *insert) {
            neighbour.add(db(), QLatin1String(table), QLatin1String(rows), QLatin1String(insert));
        };
        add("Patient_Data.tbMaster", "hospnum = 'H77'",
            "INSERT INTO Patient_Data.tbMaster (hospnum, LastName, FirstName, BirthDate, HouseStreet, ZipCode, "
            "Own_PHICMemberNumber) VALUES ('H77', 'SY', 'ANA', '1980-01-02 00:00:00', '9 RIZAL', '6000', '190507777777')");
        // The number the stay was claimed under is filled in here, while SetUp leaves it out for
        // claim 1001.
        add("Patient_Data.tbPatient", "IDNum = '7701'",
            "INSERT INTO Patient_Data.tbPatient (IDNum, HospNum, AdmDate, RoomID, Kelmundo, Used_PHICMemberNumber) "
            "VALUES ('7701', 'H77', '2024-03-02 08:00:00', 'W-202', 'SSS', '190507777777')");
        add("Patient_Data.tbOutPatient", "IDNum = '7701B'",
            "INSERT INTO Patient_Data.tbOutPatient (IDNum, HospNum, AdmDate, Kelmundo, Used_PHICMemberNumber) VALUES "
            "('7701B', 'H77', '2024-02-02 09:00:00', 'SSS', '190507777777')");
        add("Medicare.tbMedPatient", "IDNum = '7701'",
            "INSERT INTO Medicare.tbMedPatient (IDNum, HospNum) VALUES ('7701', 'H77')");
        add("Medicare.tbMedEmployer", "EmployerNum = '07-7777777-7'",
            "INSERT INTO Medicare.tbMedEmployer (EmployerNum, EmployerName, EmployerAddress, ContactNum) VALUES "
            "('07-7777777-7', 'OTHER CO', 'MANILA', '0277777777')");
        // Ana Sy is patient and member at once, with the number her patient row carries, unlike
        // Rosa, whose member is Pedro.
        add("Medicare.tbMedMember", "MemberNumber = '190507777777'",
            "INSERT INTO Medicare.tbMedMember (MemberNumber, MemberType, LastName, FirstName, BirthDate, MemberSex, "
            "HouseStreet, ZipCode, EmployerNum) VALUES ('190507777777', '1', 'SY', 'ANA', '1980-01-02 00:00:00', 'F', "
            "'9 RIZAL', '6000', '07-7777777-7')");
        add("Medicare.tbMedForm1", "IDNum = '7701'",
            "INSERT INTO Medicare.tbMedForm1 (IDNum, MemberNumber, employernum, Form1User, Form1date) VALUES "
            "('7701', '190507777777', '07-7777777-7', 'E007', '2024-03-02 10:00:00')");
        add("Medicare.tbMedRelationship", "IDNum = '7701'",
            "INSERT INTO Medicare.tbMedRelationship (IDNum, MemberNumber, Relationship) VALUES "
            "('7701', '190507777777', 'M')");
        add("Medicare.tbQualityObjective", "IDNum = '7701'",
            "INSERT INTO Medicare.tbQualityObjective (IDNum, Step1UserID) VALUES ('7701', 'E007')");
        add("Medicare.tbPHICOtherHospital", "MemberNumber = '190507777777'",
            "INSERT INTO Medicare.tbPHICOtherHospital (MemberNumber, OrderNum, HospitalName, ConfinementPeriod) VALUES "
            "('190507777777', 1, 'CHONG HUA', '01/02/2024-01/05/2024')");
        // AOG is one text holding a list parted by semicolons; here the first entry is 7WKS and
        // the others are empty.
        add("Medicare.tbMedMaternity", "IDNum = '7701'",
            "INSERT INTO Medicare.tbMedMaternity (IDNum, AOG) VALUES ('7701', '7WKS;;;;;;;;;;')");
    }

    ScriptedUi ui;
    RecordingNavigator navigator;
    // Borrowed from gEClaims: null until SetUp has run, and good only while that global still
    // holds this service.
    MemberDataService *eclaims = nullptr;
    NeighbourClaim neighbour;
};

} // namespace cd::test
