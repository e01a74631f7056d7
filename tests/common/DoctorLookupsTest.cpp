/*
 * Runs the doctor lookups against a real database on both engines, each test inserting its own
 * rows and then comparing what the lookups give back. Most lookups return text or a number, with
 * an empty string or zero when nothing matches. LoadDoctorRates and LoadDoctorPHICPF instead write
 * into the shared globals(), so what one call leaves there is what the next must replace.
 * LoadDoctorPHICPF also reads the claim from gIDNum, which has to be set before the call.
 */
#include "common/DoctorLookups.h"
#include "common/Globals.h"
#include "platform/db/DbError.h"
#include "tests/common/SharedFixtures.h"
#include "tests/support/ScriptedUi.h"
#include "tests/support/ProgramTest.h"

#include <gtest/gtest.h>

using namespace cd;
using namespace cd::mdlMembers;
using cd::test::at;

class DoctorLookups : public test::ProgramTest {
protected:
    // An omitted validFrom is stored as null, while phicNum defaults to a filled number, so a
    // doctor without accreditation needs an explicit empty string. PMCC and the claim group are
    // the same for each doctor added here.
    void doctor(const char *id, const QVariant &expire, const QVariant &validFrom = {}, const QVariant &phicNum = "PN")
    {
        db().execute(QStringLiteral("INSERT INTO Build_File.tbcoDoctor (DoctorID, PHICExpireDate, PHICValidFrom, "
                                    "PhilHealthNum, PMCC, PHICClaimGroup) VALUES (?, ?, ?, ?, ?, ?)"),
                     {id, expire, validFrom, phicNum, "PM-1", "G2"});
    }
};

TEST_P(DoctorLookups, AccreditationDates)
{
    doctor("D1", "12/31/2025", "1/1/2023");
    // D2 to D5 are four stored forms of a missing expiry date: null, the word NULL, a date mask
    // with no digits, and an empty string. D9, asked for below, has no row at all.
    doctor("D2", QVariant());
    doctor("D3", "NULL");
    doctor("D4", "  /  /    ");
    doctor("D5", "", "1/1/2023", "");
    test::ScriptedUi ui;
    EXPECT_EQ(GetDoctorPHICExpireDate(db(), "D1"), QStringLiteral("12/31/2025"));
    for (const char *id : {"D2", "D3", "D4", "D5", "D9"}) {
        // Scripted before the call, because the lookup raises the message itself while it runs,
        // once for each of these doctors.
        ui.expectMessage("A Non-Philhealth Accredited. Please contact IT Personnel!")
            .withTitle("MESSAGE")
            .withStyle(ui::Buttons::OK | ui::Icon::Information);
        EXPECT_EQ(GetDoctorPHICExpireDate(db(), id), QString()) << id;
    }
    ui.verify();
    EXPECT_EQ(GetDoctorPHICValidFrom(db(), "D1"), QStringLiteral("1/1/2023"));
    // D5 does have a valid-from date stored, so the empty result comes from the empty
    // PhilHealthNum.
    EXPECT_EQ(GetDoctorPHICValidFrom(db(), "D5"), QString()) << "no accreditation number";
    EXPECT_EQ(GetDoctorPMCC(db(), "D1"), QStringLiteral("PM-1"));
    // Spaces around the code must not stop the match.
    EXPECT_EQ(GetDoctorClaimGroup(db(), " D1 "), QStringLiteral("G2"));
    EXPECT_EQ(GetDoctorClaimGroup(db(), "D9"), QString());
}

TEST_P(DoctorLookups, DefaultsWithNullColumns)
{
    // These rows carry little more than their keys, so each lookup finds its row and has to turn
    // an unset column into an empty string or zero.
    db().execute(QStringLiteral("INSERT INTO Build_File.tbcoDoctor (DoctorID, PhilHealthNum) VALUES ('DN', 'PN')"));
    db().execute(QStringLiteral("INSERT INTO Medicare.tbMedDoctorRates (GroupCode, CaseType) VALUES ('GN', 'O')"));
    db().execute(QStringLiteral("INSERT INTO Medicare.tbMedDoctors (IDNum, DocCode) VALUES ('N', 'DN')"));
    db().execute(QStringLiteral("INSERT INTO Medicare.tbMedORRates (Type, FromRUV, ToRUV) VALUES ('1', 0, 30)"));
    db().execute(QStringLiteral("INSERT INTO Billing.tbBillHMOChargesDetailed (IDNum, RevenueID, ItemID) VALUES ('N', 'MD', 'DN')"));
    db().execute(QStringLiteral("INSERT INTO Billing.tbBillDailyBill (IDNum, RevenueID, ItemID) VALUES ('N', 'FD', 'DN')"));
    EXPECT_EQ(GetDoctorPMCC(db(), "DN"), QString());
    EXPECT_EQ(GetDoctorPHICValidFrom(db(), "DN"), QString());
    EXPECT_EQ(GetDoctorClaimGroup(db(), "DN"), QString());
    auto &g = globals();
    // A nonzero start value, so that the zero below proves the load wrote the field.
    g.DailyVisit = 99;
    EXPECT_TRUE(LoadDoctorRates(db(), "GN", "O")) << "a row of empty rates is still the group's";
    EXPECT_EQ(g.DailyVisit, 0.0);
    g.gIDNum = "N";
    g.gSurgeonPHICPF = 80;
    LoadDoctorPHICPF(db(), "DN", "S");
    EXPECT_EQ(g.gSurgeonPHICPF, 0.0);
    // 10 lies within 0 to 30, so the row matches and only its rate is missing.
    EXPECT_EQ(GetORRUVRate(db(), "10", "1"), QString());
    EXPECT_EQ(GetDoctorHMOAmount(db(), "N", "DN"), 0.0);
    EXPECT_EQ(GetDoctorFDAmount(db(), "N", "DN"), 0.0);
}

TEST_P(DoctorLookups, RatesOfAGroupNeverKeepThePreviousGroups)
{
    db().execute(QStringLiteral("INSERT INTO Medicare.tbMedDoctorRates (GroupCode, CaseType, DailyVisit, MaxDailyVisit, "
                                "SurgeonBelow500, SurgeonUp500, AnesBelow500, AnesUp500) VALUES "
                                "('G2', 'O', 300, 1200, 2000, 4000, 800, 1600)"));
    auto &g = globals();
    EXPECT_TRUE(LoadDoctorRates(db(), " G2", "O "));
    EXPECT_EQ(g.DailyVisit, 300.0);
    EXPECT_EQ(g.MaxDailyVisit, 1200.0);
    EXPECT_EQ(g.AnesUp500, 1600.0);
    // No row exists for case type D: the result is false, and the rates loaded just before must
    // go.
    EXPECT_FALSE(LoadDoctorRates(db(), "G2", "D"));
    EXPECT_EQ(g.DailyVisit + g.MaxDailyVisit + g.SurgeonBelow500 + g.SurgeonUp500 + g.AnesBelow500 + g.AnesUp500, 0.0);
}

TEST_P(DoctorLookups, FeesBelongToThePrintedClaim)
{
    // P1 has a fee on both claim A and claim C, so the doctor's code alone cannot pick the row.
    db().execute(QStringLiteral("INSERT INTO Medicare.tbMedDoctors (IDNum, DocCode, MedicarePF) VALUES "
                                "('A', 'P1', 150), ('A', 'S1', 80), ('B', 'A1', 500), ('C', 'P1', 90)"));
    auto &g = globals();
    g.gIDNum = "B";
    LoadDoctorPHICPF(db(), "A1", "A");
    EXPECT_EQ(g.gTotalPHICPF, 500.0);

    // Changing the claim must drop the earlier claim's fees, while loads within one claim add up:
    // 150 + 80 = 230, where a leftover 500 would give 730.
    g.gIDNum = "A";
    LoadDoctorPHICPF(db(), "P1", "P");
    LoadDoctorPHICPF(db(), "S1", "S");
    EXPECT_EQ(g.gPhysicianPHICPF, 150.0);
    EXPECT_EQ(g.gSurgeonPHICPF, 80.0);
    EXPECT_EQ(g.gAnesthesiologistPHICPF, 0.0) << "claim B's anesthesiologist is not claim A's";
    EXPECT_EQ(g.gTotalPHICPF, 230.0);

    // Reloading a role replaces its fee and the total follows: 230 - 80 = 150.
    LoadDoctorPHICPF(db(), "X9", "S");
    EXPECT_EQ(g.gSurgeonPHICPF, 0.0) << "a role without a row on this claim";
    EXPECT_EQ(g.gTotalPHICPF, 150.0);
    LoadDoctorPHICPF(db(), "P1", "Z");
    EXPECT_EQ(g.gTotalPHICPF, 150.0) << "another role sets nothing";

    g.gIDNum = "C";
    LoadDoctorPHICPF(db(), "P1", "P");
    EXPECT_EQ(g.gTotalPHICPF, 90.0);
}

TEST_P(DoctorLookups, OperatingRoomRatesAndRateTables)
{
    db().execute(QStringLiteral("INSERT INTO Medicare.tbMedORRates (Type, FromRUV, ToRUV, RUVRate) VALUES "
                                "('1', 0, 30, 1200), ('1', 30.01, 80, 2400)"));
    // Both rows cover 0 to 80 and differ in date and rate, so only AppliedDate can decide between
    // 3000 and 3500.
    db().execute(QStringLiteral("INSERT INTO Medicare.tbMedNewORRates (AppliedDate, Type, FromRUV, ToRUV, RUVRate) VALUES "
                                "(?, '1', 0, 80, 3000), (?, '1', 0, 80, 3500)"),
                 {at("2009-04-05 00:00"), at("2014-01-01 00:00")});
    EXPECT_EQ(GetORRUVRate(db(), "30", "1"), QStringLiteral("1200")) << "a range's upper end";
    EXPECT_EQ(GetORRUVRate(db(), "45.5", "1"), QStringLiteral("2400"));
    EXPECT_EQ(GetORRUVRate(db(), "81", "1"), QString());
    EXPECT_EQ(GetNewORRUVRate(db(), "80", "1"), QStringLiteral("3500")) << "the newest table wins";
    // Text that is no number raises an error, unlike a number outside the ranges, which gives an
    // empty string.
    EXPECT_THROW(GetORRUVRate(db(), "abc", "1"), db::DbError);

    // The first date is stored twice, so a repeated date must not disturb the answer.
    for (const char *day : {"2009-04-05 00:00", "2009-04-05 00:00", "2014-01-01 00:00"})
        db().execute(QStringLiteral("INSERT INTO Medicare.tbMedNewRates (AppliedDate, Type) VALUES (?, 'A')"), {at(day)});
    // The answer is the latest applied date on or before the day asked: a day before the first
    // gives nothing, the day itself counts, and 12/31/2013 still falls under 2009.
    EXPECT_EQ(GetRatesAppliedDate(db(), "04/04/2009"), QString());
    EXPECT_EQ(GetRatesAppliedDate(db(), "04/05/2009"), QStringLiteral("04/05/2009"));
    EXPECT_EQ(GetRatesAppliedDate(db(), " 12/31/2013 "), QStringLiteral("04/05/2009"));
    EXPECT_EQ(GetRatesAppliedDate(db(), "06/01/2020"), QStringLiteral("01/01/2014"));
}

TEST_P(DoctorLookups, HmoShareAndBilledFee)
{
    db().execute(QStringLiteral("INSERT INTO Billing.tbBillHMOChargesDetailed (IDNum, RevenueID, ItemID, HMO) VALUES "
                                "('1', 'MD', 'D1', 700), ('1', 'XX', 'D2', 50)"));
    db().execute(QStringLiteral("INSERT INTO Billing.tbBillDailyBill (IDNum, RevenueID, ItemID, Amount) VALUES "
                                "('1', 'FD', 'D1', 5000)"));
    // Claim 1 has a fee in both bills, so 5000 shows that the two are neither summed nor swapped;
    // claim 2B has only this one, which tests the fallback.
    db().execute(QStringLiteral("INSERT INTO Billing.tbBillOPDailyOut (IDNum, RevenueID, ItemID, Amount) VALUES "
                                "('1', 'FD', 'D1', 9999), ('2B', 'FD', 'D1', 1500)"));
    EXPECT_EQ(GetDoctorHMOAmount(db(), " 1 ", " D1 "), 700.0);
    EXPECT_EQ(GetDoctorHMOAmount(db(), "1", "D2"), 0.0) << "only 'MD' lines";
    EXPECT_EQ(GetDoctorFDAmount(db(), "1", "D1"), 5000.0) << "the in-patient bill first";
    EXPECT_EQ(GetDoctorFDAmount(db(), "2B", "D1"), 1500.0);
    EXPECT_EQ(GetDoctorFDAmount(db(), "1", "D3"), 0.0);
}

// Tests written with TEST_P run only once instantiated, which this does for each engine.
CLAIMSDESK_ON_BOTH_ENGINES(DoctorLookups);
