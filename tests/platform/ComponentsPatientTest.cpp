// The patient component's admission and visit objects: each holds the stay
// it opened last, with the patient's name and the stay's account, and an
// opening that finds nothing leaves it empty.
#include "platform/components/PatientComponent.h"
#include "tests/support/TestDatabase.h"

#include <gtest/gtest.h>

using namespace cd;

namespace {

class PatientComponentTest : public test::EngineTest {};

} // namespace

TEST_P(PatientComponentTest, AdmissionAndVisitObjectsHoldTheirLastStay)
{
    db().execute(QStringLiteral("INSERT INTO Patient_Data.tbMaster (hospnum, LastName, FirstName, MiddleName) "
                                "VALUES ('H1', 'Cruz', 'Ana', 'Lim')"));
    db().execute(QStringLiteral("INSERT INTO Patient_Data.tbPatient (IDNum, HospNum, AdmDate, AccountNum) "
                                "VALUES ('1001', 'H1', ?, 'ACC-1')"),
                 {QDateTime(QDate(2024, 3, 1), QTime(8, 0))});
    db().execute(QStringLiteral("INSERT INTO Patient_Data.tbOutPatient (IDNum, HospNum, AdmDate) VALUES ('5001B', 'H1', ?)"),
                 {QDateTime(QDate(2024, 4, 2), QTime(9, 0))});
    PatientComponent patient;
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

CLAIMSDESK_ON_BOTH_ENGINES(PatientComponentTest);
