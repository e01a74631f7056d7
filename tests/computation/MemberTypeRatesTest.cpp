// The ceilings of the computation windows of both schedules read the rates
// of the membership type chosen in the window, which is the one its save
// stores, and not the type stored with the claim before.
#include "common/ClaimLookups.h"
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
};

} // namespace

TEST_P(MemberTypeRates, TheCeilingsFollowTheTypeChosenInTheWindow)
{
    struct Case {
        ComputationWindow window;
        const char *key;
        int drugsRow;
    };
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

CLAIMSDESK_ON_BOTH_ENGINES(MemberTypeRates);
