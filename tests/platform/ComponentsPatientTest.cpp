// The patient component's admission and visit objects: each holds the stay
// it opened last, with the patient's name and the stay's account, and an
// opening that finds nothing leaves it empty.
#include "platform/components/PatientComponent.h"
#include "tests/support/TestDatabase.h"

#include <gtest/gtest.h>

using namespace cd;

namespace {

// The tests below are parameterised, so each body runs once for each engine the macro at the end
// of the file names, and db() gives the database of that run.
class PatientComponentTest : public test::EngineTest {};

} // namespace

// One patient gets an inpatient and an outpatient stay, in separate tables. The failed opening
// comes last because it empties the admission object that the earlier checks read.
TEST_P(PatientComponentTest, AdmissionAndVisitObjectsHoldTheirLastStay)
{
    db().execute(QStringLiteral("INSERT INTO Patient_Data.tbMaster (hospnum, LastName, FirstName, MiddleName) "
                                "VALUES ('H1', 'Cruz', 'Ana', 'Lim')"));
    // The account number stored here is expected back as Account.Company, not under a field named
    // after the column.
    db().execute(QStringLiteral("INSERT INTO Patient_Data.tbPatient (IDNum, HospNum, AdmDate, AccountNum) "
                                "VALUES ('1001', 'H1', ?, 'ACC-1')"),
                 {QDateTime(QDate(2024, 3, 1), QTime(8, 0))});
    // This key goes into the outpatient table alone, so the later OpenAdmission with the same key
    // has a stay that exists but is no admission.
    db().execute(QStringLiteral("INSERT INTO Patient_Data.tbOutPatient (IDNum, HospNum, AdmDate) VALUES ('5001B', 'H1', ?)"),
                 {QDateTime(QDate(2024, 4, 2), QTime(9, 0))});
    PatientComponent patient;
    // The component is handed a function that returns the database, not the database itself. The
    // lambda captures the fixture, which outlives this local component.
    patient.OpenConnection([this]() -> db::Database & { return db(); });

    ASSERT_TRUE(patient.clsAdmission.OpenAdmission(QStringLiteral("1001")));
    const PatientStay &a = patient.clsAdmission.record();
    EXPECT_EQ(a.IDNumber, QStringLiteral("1001"));
    EXPECT_EQ(a.HospitalNumber, QStringLiteral("H1"));
    EXPECT_EQ(a.LastName, QStringLiteral("Cruz"));
    EXPECT_EQ(a.Account.Company, QStringLiteral("ACC-1"));
    EXPECT_EQ(a.AdmissionDate.date(), QDate(2024, 3, 1));

    ASSERT_TRUE(patient.clsOutPatient.OpenOutPatient(QStringLiteral("5001B")));
    EXPECT_EQ(patient.clsOutPatient.IDNumber(), QStringLiteral("5001B"));
    EXPECT_EQ(patient.clsAdmission.IDNumber(), QStringLiteral("1001")) << "each object keeps its own stay";

    EXPECT_FALSE(patient.clsAdmission.OpenAdmission(QStringLiteral("5001B")));
    EXPECT_EQ(patient.clsAdmission.IDNumber(), QString()) << "nothing of the stay before is read for another key";
    EXPECT_EQ(patient.clsAdmission.HospitalNumber(), QString());
}

// Three admissions of one patient are opened in turn through a single object, so a value left over
// from the stay before would show up in the checks.
TEST_P(PatientComponentTest, AnAdmissionsPatientConditionHistoryAndAttendingDoctor)
{
    // The blanks around 33-01 are deliberate: the record is expected to give the number trimmed.
    db().execute(QStringLiteral("INSERT INTO Patient_Data.tbMaster (hospnum, LastName, FirstName, Sex, BirthDate, "
                                "SSSGSIS, HouseStreet, Province) VALUES ('H1', 'Cruz', 'Ana', 'F', ?, ' 33-01 ', "
                                "'5 Mabini', 'Laguna')"),
                 {QDateTime(QDate(1990, 3, 2), QTime(0, 0))});
    db().execute(QStringLiteral("INSERT INTO Build_File.tbcoDoctor (DoctorID, LastName, FirstName, MiddleName) "
                                "VALUES ('D7', 'VILLA', 'JOSE', 'M')"));
    // Stored codes and the condition expected for each: E reads as 4, D as 1, and NULL as an empty
    // text. Stay 1003 must remain last, since the checks after the loop read whichever stay it
    // opened last.
    const struct {
        const char *key;
        QVariant stored;
        const char *condition;
    } stays[] = {{"1001", QStringLiteral("E"), "4"}, {"1002", QStringLiteral("D"), "1"}, {"1003", QVariant(), ""}};
    // A NULL condition also leaves the discharge date NULL, which makes 1003 the stay still
    // admitted; the other two are discharged on 5 March.
    for (const auto &s : stays)
        db().execute(QStringLiteral("INSERT INTO Patient_Data.tbPatient (IDNum, HospNum, AdmDate, DcrDate, Condition, "
                                    "AttendingDoctor) VALUES (?, 'H1', ?, ?, ?, 'D7')"),
                     {QString::fromLatin1(s.key), QDateTime(QDate(2024, 3, 2), QTime(8, 0)),
                      s.stored.isNull() ? QVariant() : QVariant(QDateTime(QDate(2024, 3, 5), QTime(9, 0))), s.stored});
    // Only 1001 has a history row, so 1003 must show an empty diagnosis and 1001 must show FEVER.
    db().execute(QStringLiteral("INSERT INTO Patient_Data.tbPatientHistory (IDNum, AdmDiagnosis) VALUES ('1001', 'FEVER')"));
    PatientComponent patient;
    patient.OpenConnection([this]() -> db::Database & { return db(); });
    for (const auto &s : stays) {
        ASSERT_TRUE(patient.clsAdmission.OpenAdmission(QString::fromLatin1(s.key)));
        EXPECT_TRUE(patient.clsAdmission.Found);
        EXPECT_EQ(patient.clsAdmission.record().Condition, QLatin1String(s.condition)) << s.key;
    }
    // Still admitted: the zero date; the history and the doctor of another stay are not read.
    EXPECT_EQ(patient.clsAdmission.record().DischargeDate.date(), QDate(1899, 12, 30));
    EXPECT_EQ(patient.clsAdmission.record().History.AdmittingDiagnosis, QString());
    // Going back to 1001 after the sparse 1003 shows that the fields are filled again, not just
    // cleared.
    ASSERT_TRUE(patient.clsAdmission.OpenAdmission(QStringLiteral("1001")));
    const PatientStay &a = patient.clsAdmission.record();
    EXPECT_EQ(a.DischargeDate, QDateTime(QDate(2024, 3, 5), QTime(9, 0)));
    EXPECT_EQ(a.Sex, QStringLiteral("F"));
    // From 2 March 1990 to the admission on 2 March 2024 is exactly 34 years; an age counted to
    // the day the test runs would drift from this.
    EXPECT_EQ(a.Age, QStringLiteral("34")); // on the day of admission, her birthday
    EXPECT_EQ(a.SSSGSIS, QStringLiteral("33-01"));
    EXPECT_EQ(a.Address.HouseStreet, QStringLiteral("5 Mabini"));
    EXPECT_EQ(a.Address.Province, QStringLiteral("Laguna"));
    EXPECT_EQ(a.History.AdmittingDiagnosis, QStringLiteral("FEVER"));
    EXPECT_EQ(a.AttendingDoctor1.code, QStringLiteral("D7"));
    // The admission row stores only the code D7; the name comes from the doctor's row, put
    // together as last name, comma, first name, middle name.
    EXPECT_EQ(a.AttendingDoctor1.CompleteName, QStringLiteral("VILLA, JOSE M"));
    // Found was true from the opening before, so this also checks that a failed opening resets it.
    EXPECT_FALSE(patient.clsAdmission.OpenAdmission(QStringLiteral("9999")));
    EXPECT_FALSE(patient.clsAdmission.Found);
}

CLAIMSDESK_ON_BOTH_ENGINES(PatientComponentTest);
