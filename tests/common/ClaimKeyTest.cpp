/*
 * Checks how the last character of a claim key decides which table a lookup reads. The first test
 * asks the classification and its rules directly, without a database. The second gives every key a
 * row in each table, with values that differ from table to table, and then tells from a lookup's
 * result where it was read. The two tables of cases describe the same rules, so a changed rule has
 * to be changed in both.
 */
#include "common/AmountLookups.h"
#include "common/BillingLookups.h"
#include "platform/components/ClaimKey.h"
#include "common/ClaimLookups.h"
#include "common/ConfinementDates.h"
#include "common/Globals.h"
#include "tests/common/SharedFixtures.h"
#include "tests/support/ProgramTest.h"

#include <gtest/gtest.h>

using namespace cd;

TEST(ClaimKey, KindAndEachRuleOfTheLastCharacter)
{
    struct Case {
        const char *key;
        ClaimKind kind;
        const char *admissionDate; // table of the admission-date rule
        bool patientRuleOut;       // patient-table rule reads visits
        bool billingRuleOut;       // billing rule reads out-patient lines
    };
    // The rules part ways on one and the same key. For 123D the admission date comes from
    // tbMedPatient, the patient rule goes to the visits and the billing rule stays with the
    // in-patient lines. A key of kind Other takes its admission date from tbPatient, yet the
    // patient rule still sends it to the visits.
    const Case cases[] = {
        {"123", ClaimKind::Admission, "Patient_Data.tbPatient", false, false},
        {"000120", ClaimKind::Admission, "Patient_Data.tbPatient", false, false},
        {"123B", ClaimKind::OutPatient, "Patient_Data.tbOutPatient", true, true},
        {"123D", ClaimKind::DirectFiling, "Medicare.tbMedPatient", true, false},
        {"123X", ClaimKind::Other, "Patient_Data.tbPatient", true, false},
        {"123b", ClaimKind::Other, "Patient_Data.tbPatient", true, false}, // letters compare exactly
        {"123d", ClaimKind::Other, "Patient_Data.tbPatient", true, false},
        {"12 3 ", ClaimKind::Other, "Patient_Data.tbPatient", true, false}, // keys are not trimmed here
        {"", ClaimKind::Other, "Patient_Data.tbPatient", true, false},
    };
    for (const auto &c : cases) {
        const ClaimKind kind = classifyClaimKey(QString::fromLatin1(c.key));
        EXPECT_EQ(kind, c.kind) << c.key;
        EXPECT_EQ(admissionDateTable(kind), QLatin1String(c.admissionDate)) << c.key;
        EXPECT_EQ(readsOutPatientSide(ClaimRule::PatientTable, kind), c.patientRuleOut) << c.key;
        EXPECT_EQ(readsOutPatientSide(ClaimRule::Billing, kind), c.billingRuleOut) << c.key;
        // This rule is true for OutPatient alone: 123D gives false although its date does not come
        // from tbPatient either.
        EXPECT_EQ(readsOutPatientSide(ClaimRule::AdmissionDate, kind), kind == ClaimKind::OutPatient) << c.key;
    }
}

// Each lookup against the rule it follows: every key kind has a row of its
// own in each table, so what a lookup returns tells which table it read.
class ClaimKeyLookups : public test::ProgramTest {};

TEST_P(ClaimKeyLookups, EachLookupReadsTheTableOfItsRule)
{
    // Admissions below carry type M and visits type D, so IsMemberCategory is true exactly when
    // the admission was read.
    db().execute(QStringLiteral("INSERT INTO Medicare.tbAdmPHICtable (PHICCode, Member) VALUES ('M', 1), ('D', 0)"));
    const char *keys[] = {"7", "7B", "7D", "7X", "7b", ""};
    for (const char *key : keys) {
        // AccountNum and hospPlan are filled in for admissions only, which lets HasAccountPlan
        // show the side it read.
        db().execute(QStringLiteral("INSERT INTO Patient_Data.tbPatient (IDNum, AdmDate, DcrDate, Kelmundo, AccountNum, "
                                    "hospPlan) VALUES (?, ?, ?, 'M', 'C-1', 'C')"),
                     {key, test::at("2024-01-10 08:00"), test::at("2024-01-12 09:00")});
        db().execute(QStringLiteral("INSERT INTO Patient_Data.tbOutPatient (IDNum, AdmDate, DcrDate, Kelmundo) "
                                    "VALUES (?, ?, ?, 'D')"),
                     {key, test::at("2024-02-10 08:00"), test::at("2024-02-10 11:00")});
        // The month marks the table: January is tbPatient, February tbOutPatient and March
        // tbMedPatient.
        db().execute(QStringLiteral("INSERT INTO Medicare.tbMedPatient (IDNum, AdmDate) VALUES (?, ?)"),
                     {key, test::at("2024-03-10 00:00")});
        // Only the in-patient bill has a DE line. CF stands in both bills with different amounts,
        // -100 here and -200 among the out-patient lines, and the lookup returns them without the
        // minus sign.
        db().execute(QStringLiteral("INSERT INTO Billing.tbBillDailyBill (IDNum, RevenueID, Amount) VALUES (?, 'DE', 1), "
                                    "(?, 'CF', -100)"),
                     {key, key});
        db().execute(QStringLiteral("INSERT INTO Billing.tbBillOPDailyOut (IDNum, RevenueID, Amount) VALUES (?, 'CF', -200)"),
                     {key});
    }
    // in: the admissions (in-patient bill); out: the visits (out-patient bill).
    const QString in = QStringLiteral("1/12/2024 9:00:00 AM"), out = QStringLiteral("2/10/2024 11:00:00 AM");
    struct Case {
        const char *key;
        const char *admissionDate; // admission-date rule
        bool patientRuleIn;        // patient-table rule and discharge comparison read the admission
        bool billingRuleIn;        // billing rule reads the in-patient tables
    };
    const Case cases[] = {
        {"7", "01/10/2024", true, true},   {"7B", "02/10/2024", false, false}, {"7D", "03/10/2024", false, true},
        {"7X", "01/10/2024", false, true}, {"7b", "01/10/2024", false, true},  {"", "01/10/2024", false, true},
    };
    for (const auto &c : cases) {
        const QString key = QString::fromLatin1(c.key);
        EXPECT_EQ(mdlMembers::GetAdmissionDate(db(), key), QLatin1String(c.admissionDate)) << c.key;
        EXPECT_EQ(mdlMembers::GetDischargeDate(db(), key), c.patientRuleIn ? in : out) << c.key;
        // Both discharges lie after their admissions, so the validity check lets them through and
        // the result equals that of GetDischargeDate.
        EXPECT_EQ(mdlMembers::GetValidDischargeDate(db(), key), c.patientRuleIn ? in : out) << c.key;
        mdlMembers::LoadAdmissionDate(db(), key);
        // LoadAdmissionDate follows the patient rule, not the admission-date rule: for 7D
        // GetAdmissionDate returns March 10, while the global becomes February 10, the visit's
        // date.
        EXPECT_EQ(globals().gAdmissionDate, c.patientRuleIn ? QDate(2024, 1, 10) : QDate(2024, 2, 10)) << c.key;
        EXPECT_EQ(mdlMembers::IsMemberCategory(db(), key), c.patientRuleIn) << c.key;
        EXPECT_EQ(mdlMembers::HasDERevenue(db(), key), c.billingRuleIn) << c.key;
        EXPECT_EQ(mdlMembers::HasAccountPlan(db(), key), c.billingRuleIn) << c.key;
        // The 'CF' line: the in-patient bill for an admission only.
        EXPECT_DOUBLE_EQ(modTemp::GetBilledCFAmount(db(), key), classifyClaimKey(key) == ClaimKind::Admission ? 100 : 200)
            << c.key;
    }
}

CLAIMSDESK_ON_BOTH_ENGINES(ClaimKeyLookups);
