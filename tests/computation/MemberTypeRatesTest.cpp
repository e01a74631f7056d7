// The ceilings of the computation windows of both schedules read the rates
// of the membership type chosen in the window, which is the one its save
// stores, and not the type stored with the claim before.
#include "common/ClaimLookups.h"
#include "common/Sites.h"
#include "tests/computation/ComputationFixtures.h"

#include <gtest/gtest.h>

using namespace cd;
using namespace cd::test;
using computation::CaseTypeOption;
using computation::ComputationWindow;

namespace {

class MemberTypeRates : public ComputationTest {
protected:
    void SetUp() override
    {
        ComputationTest::SetUp();
        stay("0801", "H1", "2008-06-02 08:00", "2008-06-05 10:00");
        bill("0801", {700, 1500, 450, 1000});
        visitStay("0701B", "H1", "2008-06-02 09:00", "2008-06-02 11:00");
        visitBill("0701B", {1500, 450, 1000});
        // Drugs: 400.00 for the employed (1), 600.00 for the self-employed (2).
        for (const auto &[type, drugs] : {std::pair{"1", 400}, std::pair{"2", 600}}) {
            db().execute(QStringLiteral("INSERT INTO Medicare.tbMedNewRates (AppliedDate, Type, Category, RoomAndBoard, "
                                        "Drugs, Others) VALUES (?, ?, 'O', 100, ?, 100)"),
                         {QDateTime(QDate(2023, 1, 1), QTime(0, 0)), QString::fromLatin1(type), drugs});
            db().execute(QStringLiteral("INSERT INTO Medicare.tbMedRates (Type, Category, RoomAndBoard, Drugs, Others, "
                                        "ORFee) VALUES (?, 'A', 100, ?, 100, 100)"),
                         {QString::fromLatin1(type), drugs});
        }
    }
    // A window on a claim of its kind, and the grid row of its drugs.
    struct Case {
        ComputationWindow window;
        const char *key;
        int drugsRow;
    };
};

} // namespace

TEST_P(MemberTypeRates, TheCeilingsFollowTheTypeChosenInTheWindow)
{
    const Case cases[] = {
        {ComputationWindow::InPatientNew, "1001", 2},
        {ComputationWindow::OutPatientNew, "5001B", 1},
        {ComputationWindow::InPatientOld, "0801", 2},
        {ComputationWindow::OutPatientOld, "0701B", 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.key);
        db().execute(QStringLiteral("DELETE FROM Medicare.tbMedPatient"));
        db().execute(QStringLiteral("INSERT INTO Medicare.tbMedPatient (IDNum, HospNum, MemberType) VALUES (?, 'H1', '2')"),
                     {QString::fromLatin1(c.key)});
        auto w = open(c.key, c.window);
        ASSERT_EQ(w->cmbType.position, 1) << "the stored type shown";
        w->caseType = CaseTypeOption::A;
        // Employed chosen, then self-employed again: the rates of each, the
        // stored type untouched until a save.
        for (const auto &[position, drugs] : {std::pair{0, "400.00"}, std::pair{1, "600.00"}, std::pair{0, "400.00"}}) {
            w->setMemberType(position);
            EXPECT_EQ(w->geCompute.text(c.drugsRow, 2), QString::fromLatin1(drugs)) << "type " << position + 1;
        }
        EXPECT_EQ(mdlMembers::GetMemberType(db(), QString::fromLatin1(c.key)), 2);
    }
}

// With no type chosen in the window (the claim's stored type is not in the
// list), the ceilings read the stored type's rates and the save stores that
// type with the computation and the claim form, never "0" over it; at KSV
// the tentative print's computation carries it too. A type chosen is the
// one stored.
TEST_P(MemberTypeRates, TheSaveStoresTheTypeWhoseRatesWereUsed)
{
    const Case cases[] = {
        {ComputationWindow::InPatientACR, "1001", 2}, {ComputationWindow::OutPatientACR, "5001B", 1},
        {ComputationWindow::InPatientNew, "1001", 2}, {ComputationWindow::OutPatientNew, "5001B", 1},
        {ComputationWindow::InPatientOld, "0801", 2}, {ComputationWindow::OutPatientOld, "0701B", 1},
    };
    // Type 7, beside the four of the list: drugs 700.00.
    db().execute(QStringLiteral("INSERT INTO Medicare.tbMedNewRates (AppliedDate, Type, Category, RoomAndBoard, Drugs, "
                                "Others) VALUES (?, '7', 'O', 100, 700, 100)"),
                 {QDateTime(QDate(2023, 1, 1), QTime(0, 0))});
    db().execute(QStringLiteral("INSERT INTO Medicare.tbMedRates (Type, Category, RoomAndBoard, Drugs, Others, ORFee) "
                                "VALUES ('7', 'A', 100, 700, 100, 100)"));
    const auto storedTypes = [this](const char *key) {
        return rowTexts(db(), QStringLiteral("SELECT p.MemberType, a.MemberType FROM Medicare.tbMedPatient p "
                                             "JOIN Medicare.tbMedActual a ON a.IDNum = p.IDNum WHERE p.IDNum = ?"),
                        {QString::fromLatin1(key)});
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.key);
        for (const char *table : {"tbMedPatient", "tbMedActual", "tbMedClaim", "Medic_DumpActual"})
            db().execute(QStringLiteral("DELETE FROM Medicare.%1").arg(QLatin1String(table)));
        db().execute(QStringLiteral("INSERT INTO Medicare.tbMedPatient (IDNum, HospNum, MemberType) VALUES (?, 'H1', '7')"),
                     {QString::fromLatin1(c.key)});
        site("");
        auto w = open(c.key, c.window);
        ASSERT_EQ(w->cmbType.position, -1) << "a type the list does not hold: none chosen";
        w->caseType = CaseTypeOption::A;
        w->LoadTempAmounts(false);
        EXPECT_EQ(w->geCompute.text(c.drugsRow, 2), QStringLiteral("700.00")) << "the stored type's rates";
        w->setCheck(w->chkLate, false);
        site(site::KSV);
        w->SaveDumpActual();
        EXPECT_EQ(rowTexts(db(), QStringLiteral("SELECT MemberType FROM Medicare.Medic_DumpActual WHERE IDNum = ?"),
                           {QString::fromLatin1(c.key)}),
                  QStringList{"7"});
        site("");
        w->cmdSave_Click();
        ui_.verify();
        ASSERT_TRUE(w->SavedEntry());
        EXPECT_EQ(storedTypes(c.key), QStringList{"7|7"});

        auto again = open(c.key, c.window);
        again->setCheck(again->chkLate, false);
        again->setMemberType(1);
        again->cmdSave_Click();
        ui_.verify();
        ASSERT_TRUE(again->SavedEntry());
        EXPECT_EQ(storedTypes(c.key), QStringList{"2|2"}) << "the type chosen";
    }
}

CLAIMSDESK_ON_BOTH_ENGINES(MemberTypeRates);
