// The entry window's procedures on both engines: the quality objective's
// steps, each kept with when and by whom, and a step it does not know.
#include "platform/db/DbError.h"
#include "tests/support/TestDatabase.h"

#include <gtest/gtest.h>

using namespace cd;

namespace {

class ClaimEntryProcedures : public test::EngineTest {};

TEST_P(ClaimEntryProcedures, EachStepOfTheQualityObjectiveKeepsWhenAndByWhom)
{
    const QString call = QStringLiteral("Medicare..sp_Medic_UpdateQualityObjective");
    db().call(call, {QStringLiteral("1001 "), QStringLiteral("LIZA M. RAMOS"), QStringLiteral("1"),
                     QStringLiteral("1905-0123-4567"), QStringLiteral("E001")});
    db().call(call, {QStringLiteral("1001"), QStringLiteral("JUAN CRUZ"), QStringLiteral("2"), QString(),
                     QStringLiteral("E002")});
    db().call(call, {QStringLiteral("1001"), QStringLiteral("LIZA M. RAMOS"), QStringLiteral("3"),
                     QStringLiteral("1905-0123-4567"), QStringLiteral("E001")});
    const db::Recordset rs = db().query(QStringLiteral(
        "SELECT IDNum, MemberNumber, Step1UserName, Step2UserName, Step2UserID, Step3UserID, Step1Date, Step2Date, "
        "Step3Date FROM Medicare.tbQualityObjective"));
    ASSERT_EQ(rs.rows().size(), 1u);
    EXPECT_EQ(rs.text(QStringLiteral("IDNum")), QStringLiteral("1001"));
    EXPECT_EQ(rs.text(QStringLiteral("MemberNumber")), QStringLiteral("1905-0123-4567")); // kept when none is given
    EXPECT_EQ(rs.text(QStringLiteral("Step1UserName")), QStringLiteral("LIZA M. RAMOS"));
    EXPECT_EQ(rs.text(QStringLiteral("Step2UserName")), QStringLiteral("JUAN CRUZ"));
    EXPECT_EQ(rs.text(QStringLiteral("Step2UserID")), QStringLiteral("E002"));
    EXPECT_EQ(rs.text(QStringLiteral("Step3UserID")), QStringLiteral("E001"));
    for (const char *date : {"Step1Date", "Step2Date", "Step3Date"})
        EXPECT_TRUE(rs.dateTime(QLatin1String(date)).isValid()) << date;

    // A step it does not know, or no claim, writes nothing.
    for (const auto &[key, step] : {std::pair{"1002", "4"}, {"1002", "Date = NULL, Step1"}, {" ", "3"}})
        EXPECT_THROW(db().call(call, {QString::fromLatin1(key), QStringLiteral("X"), QString::fromLatin1(step),
                                      QString(), QStringLiteral("E001")}),
                     db::DbError)
            << step;
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM Medicare.tbQualityObjective")).toInt(), 1);
}

CLAIMSDESK_ON_BOTH_ENGINES(ClaimEntryProcedures);

} // namespace
