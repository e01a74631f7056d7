/*
 * Checks the shared state behind globals(): a server date that has been set moves on with the
 * clock, a frozen one stands still, and resetGlobals() empties the fields filled here.
 */
#include "common/Globals.h"

#include <gtest/gtest.h>

using namespace cd;

TEST(Globals, ServerDateFollowsTheClockFromWhenItWasRead)
{
    resetGlobals();
    EXPECT_FALSE(globals().gServerDate().isValid());
    const QDateTime read(QDate(2024, 12, 31), QTime(23, 59, 59));
    globals().setServerDate(read);
    const QDateTime later = globals().gServerDate();
    EXPECT_GE(later, read);
    // The clock may tick between set and read, here even into the next year, so a range is
    // checked.
    EXPECT_LT(read.secsTo(later), 5);
    EXPECT_EQ(later.time().msec(), 0) << "to the whole second";

    globals().freezeServerDate(read);
    EXPECT_EQ(globals().gServerDate(), read);
}

TEST(Globals, ResetForgetsEverything)
{
    globals().gIDNum = QStringLiteral("100234");
    globals().gSiteCode = QStringLiteral("KSV");
    globals().gUserValidated = true;
    globals().gUser = std::make_unique<CurrentUser>();
    resetGlobals();
    EXPECT_TRUE(globals().gIDNum.isEmpty());
    EXPECT_TRUE(globals().gSiteCode.isEmpty());
    EXPECT_FALSE(globals().gUserValidated);
    EXPECT_EQ(globals().gUser, nullptr);
    EXPECT_THROW(globals().db(), std::exception);
}
