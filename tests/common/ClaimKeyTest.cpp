#include "common/ClaimKey.h"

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
        EXPECT_EQ(readsOutPatientSide(ClaimRule::AdmissionDate, kind), kind == ClaimKind::OutPatient) << c.key;
    }
}
