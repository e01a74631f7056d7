/*
 * Seeds the database and the program's globals before each test, then offers helpers that insert a
 * claim with its doctors, load it into the shared claim record and build the input of a form fill.
 * A test usually calls addClaim, then addDoctor, then load, because load reads what the inserts
 * left in the tables. The claim record, settings and site code live in globals(), so a change made
 * by one helper is seen by the next. The recorder takes the place of a report, so a test can check
 * what was written to each position.
 */
#pragma once
// A small hospital for the Claim Form 2 tests: the New-schedule forms from
// 04/05/2009, the All Case Rates forms from 01/01/2014, the server on
// 03/01/2024, a clerk, the claim record component connected, and claims
// put in as a test needs them. RecordedFields stands for an open template:
// it keeps every value given, in order, and refuses a position beyond its
// last.
#include "common/Globals.h"
#include "printing/Form2Fields.h"
#include "printing/Form2Fill.h"
#include "tests/support/Clerk.h"
#include "tests/support/ProgramTest.h"

#include <gtest/gtest.h>
#include <QDateTime>
#include <map>
#include <stdexcept>
#include <vector>

namespace cd::test {

class RecordedFields : public printing::FormFields {
public:
    explicit RecordedFields(int last = 385) : last_(last) {}

    void set(int position, const QVariant &value) override
    {
        // Positions count from 1: with the default last, 1 and 385 pass while 0 and 386 throw. The
        // check comes before both stores, so a refused position leaves no trace in either.
        if (position < 1 || position > last_)
            throw std::runtime_error(QStringLiteral("The template has no parameter field %1.").arg(position).toStdString());
        writes.push_back({position, value});
        // Only the latest value stays here, while writes keeps repeats. After set(5, "A") and
        // set(5, "B"), at(5) gives "B" and timesSet(5) gives 2.
        values[position] = value;
    }
    bool setFormula(const QString &name, const QString &text) override
    {
        // With the flag cleared by a test, the formula is refused and not recorded.
        if (!hasOptions)
            return false;
        formulas.push_back(name + u'=' + text);
        return true;
    }

    // The last value of a position, or an invalid QVariant when none was given.
    QVariant at(int position) const
    {
        // Uses find because operator[] would add an entry, and has() would then report a position
        // that was never set.
        const auto it = values.find(position);
        return it == values.end() ? QVariant() : it->second;
    }
    // Empty both for a position never set and for one set to an empty text; has() tells them
    // apart.
    QString text(int position) const { return at(position).toString(); }
    bool has(int position) const { return values.count(position) != 0; }
    int timesSet(int position) const
    {
        int n = 0;
        for (const auto &w : writes)
            n += w.first == position;
        return n;
    }

    std::vector<std::pair<int, QVariant>> writes;
    std::map<int, QVariant> values;
    QStringList formulas;
    bool hasOptions = true;

private:
    int last_;
};

// One claim as the fixture puts it in.
struct ClaimSetup {
    QString idNum = QStringLiteral("1001");
    QDateTime admitted{QDate(2015, 6, 1), QTime(8, 30)};
    QDateTime discharged{QDate(2015, 6, 4), QTime(14, 5)};
    QString age = QStringLiteral("45");
    QString caseType = QStringLiteral("I");
    QString memberType = QStringLiteral("2");
    QStringList diagnoses = {QStringLiteral("PNEUMONIA")};
    // Charges table: actual, hospital and patient claim of rows a to e.
    double actual[5] = {1000, 2000, 3000, 400, 50};
    // In each row the hospital and patient shares add up to the actual charge, as 600 + 400 = 1000
    // in row a. A test that changes one column should adjust the others to keep this.
    double hospital[5] = {600, 1200, 1500, 0, 0};
    double patient[5] = {400, 800, 1500, 400, 50};
    QString packageId = QStringLiteral("1");
};

class Form2Test : public ProgramTest {
protected:
    void SetUp() override
    {
        ProgramTest::SetUp();
        // A failed login ends SetUp here, and the test body is then not run.
        ASSERT_TRUE(logInClerk(fresh(), QStringLiteral("E0001")));
        Globals &g = globals();
        g.gUser->EmployeeName = QStringLiteral("Clara Dizon");
        // The default admission of 06/01/2015 falls after both start dates, so a test of an
        // earlier period must set admitted itself.
        g.settings.FormsImplementationDate = QDateTime(QDate(2009, 4, 5), QTime(0, 0));
        g.settings.ACRFormsImplementationDate = QDateTime(QDate(2014, 1, 1), QTime(0, 0));
        // Fixed so that results do not depend on the day of the run; context() repeats this date
        // as today, and the two must agree.
        g.freezeServerDate(QDateTime(QDate(2024, 3, 1), QTime(9, 0)));
        db().execute(QStringLiteral("INSERT INTO Medicare.tbmedtype (code, Name) VALUES (1, 'SSS'), (2, 'GSIS')"));
        db().execute(QStringLiteral("INSERT INTO Password.tbPasswordMaster (EmployeeID, Initial) VALUES ('E0001', ' CD ')"));
        g.gClaim->Signatory.SignatoryName = QStringLiteral("DR. JOSE RIZAL");
        g.gClaim->Signatory.OfficialCapacity = QStringLiteral("Medical Director");
    }

    void addClaim(const ClaimSetup &c)
    {
        const QString hospNum = QStringLiteral("H") + c.idNum;
        // The last character picks the table: "1001" goes in as an inpatient, "1001A" as an
        // outpatient. The number must not be empty, since back() needs a character.
        const bool visit = !c.idNum.back().isDigit();
        db().execute(QStringLiteral("INSERT INTO Patient_Data.tbMaster (hospnum, LastName, FirstName, MiddleName, BirthDate) "
                                    "VALUES (?, 'DELA CRUZ', 'JUAN', 'SANTOS', ?)"),
                     {hospNum, QDateTime(QDate(1970, 2, 10), QTime(0, 0))});
        db().execute(QStringLiteral("INSERT INTO %1 (IDNum, HospNum, AdmDate, DcrDate) VALUES (?, ?, ?, ?)")
                         .arg(visit ? QStringLiteral("Patient_Data.tbOutPatient") : QStringLiteral("Patient_Data.tbPatient")),
                     {c.idNum, hospNum, c.admitted, c.discharged});
        db().execute(QStringLiteral("INSERT INTO Medicare.tbMedPatient (IDNum, HospNum, AdmDate, dcrdate, LastName, FirstName, "
                                    "MiddleName, Sex, Age, CaseType, MemberNumber, MemberType, AdmittingDiagnosis, RVS, "
                                    "IllnessCode) VALUES (?, ?, ?, ?, ' DELA CRUZ ', 'JUAN', 'SANTOS', 'M', ?, ?, '', ?, "
                                    "'FEVER', '99221', 'I-1')"),
                     {c.idNum, hospNum, c.admitted, c.discharged, c.age, c.caseType, c.memberType});
        // The first diagnosis gets DiagID 1 and code J10, the second 2 and J11; an empty list
        // inserts no row.
        for (int k = 0; k < c.diagnoses.size(); ++k)
            db().execute(QStringLiteral("INSERT INTO Medicare.tbMedDiagnosis (IDNum, DiagID, Diagnosis, ICDCode) VALUES (?, ?, ?, ?)"),
                         {c.idNum, k + 1, c.diagnoses[k], QStringLiteral("J%1").arg(k + 10)});
        // Sixteen values: the claim number, then five each of actual, hospital and patient. This
        // order must match the column list below, where the hospital's share fills the Med
        // columns.
        db::Params charges{c.idNum};
        for (const double *column : {c.actual, c.hospital, c.patient})
            for (int i = 0; i < 5; ++i)
                charges.push_back(column[i]);
        db().execute(QStringLiteral("INSERT INTO Medicare.tbMedClaim (IDNum, ActualRoomBoard, ActualDrug, ActualOthers, ActualOR, "
                                    "ActualOutside, MedRoomBoard, MedDrug, MedOthers, MedOR, MedOutside, PatientRoomBoard, "
                                    "PatientDrug, PatientOthers, PatientOR, PatientOutside, isForm2Charges) "
                                    "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 1)"),
                     charges);
        db().execute(QStringLiteral("INSERT INTO Medicare.tbMedActual (IDNum, UserID, PackageID) VALUES (?, 'E0002', ?)"),
                     {c.idNum, c.packageId});
    }

    // A doctor of the claim form: role "P", "S", "C" or "A", number 1 to 4.
    void addDoctor(const QString &idNum, const QString &role, int number, const QString &code, double actual,
                   double phic, double patient, const QDateTime &performed = QDateTime(QDate(2015, 6, 2), QTime(0, 0)),
                   const QString &services = QStringLiteral("CONSULTATION"))
    {
        // Each number owns a block of four grid rows, one per role, so "S" number 2 lands in row 4
        // * 1 + 2 = 6. Numbers 1 to 4 fill rows 1 to 16 without collision.
        const int offset = role == u"P" ? 1 : role == u"S" ? 2 : role == u"C" ? 3 : 4;
        db().execute(QStringLiteral("INSERT INTO Medicare.tbMedClaimDoctor (IDNum, GridRow, DocType, DocCode, DoctorName, "
                                    "ServicePerformed, DatePerformed, ActualPF, MedicarePF, PatientPF, DoctorNumber1, "
                                    "DoctorNumber2) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                     {idNum, 4 * (number - 1) + offset, role, code, QStringLiteral("DR. ") + code, services, performed,
                      actual, phic, patient, QStringLiteral("ACC-") + code, QStringLiteral("TIN-") + code});
        // An empty code leaves just the grid row above, a doctor line without an entry in
        // tbMedDoctors.
        if (!code.isEmpty())
            db().execute(QStringLiteral("INSERT INTO Medicare.tbMedDoctors (IDNum, DocCode, DocType, actualPF, MedicarePF) "
                                        "VALUES (?, ?, ?, ?, ?)"),
                         {idNum, code, role, actual, phic});
    }

    ClaimRecord &load(const QString &idNum)
    {
        // The reference is to the one global record, so a second load replaces the claim that an
        // earlier result refers to.
        ClaimRecord &claim = *globals().gClaim;
        EXPECT_TRUE(claim.LoadClaim(idNum));
        claim.Charges.Summary.Load(idNum);
        return claim;
    }

    printing::FillContext context(const QString &site = QStringLiteral("DEMO"))
    {
        // Sets the global site code as well, so code reading either the global or the context sees
        // the same site.
        globals().gSiteCode = site;
        return printing::FillContext{.db = db(),
                                     .settings = globals().settings,
                                     .siteCode = site,
                                     .serverDate = globals().gServerDate(),
                                     .today = QDate(2024, 3, 1),
                                     .employeeCode = QStringLiteral("E0001"),
                                     .employeeName = QStringLiteral("Clara Dizon"),
                                     .maternityPackage = false,
                                     .payService = {},
                                     .payTo = {},
                                     .transDates = {}};
    }
};

} // namespace cd::test
