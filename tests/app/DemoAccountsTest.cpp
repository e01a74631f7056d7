/*
 * Writes the demo staff's accounts into the test database and checks them from the outside: by
 * logging in, by looking up supervisors, by asking for menu rights and by comparing the README's
 * table of logins with the rights stored. Both tests call writeDemoAccounts first, as the later
 * checks read what it wrote. The list from demoLogins drives the loops, so a login added there is
 * checked for login and the Options menu, and needs a README row of its own. Employee 0801 is
 * treated as the supervisor throughout, and 0802 as someone who has left.
 */
#include "common/MenuTable.h"
#include "common/UserSetting.h"
#include "demo/DemoAccounts.h"
#include "platform/components/Accounts.h"
#include "platform/components/CurrentUser.h"
#include "tests/support/TestDatabase.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>
#include <algorithm>

using namespace cd;

namespace {

class DemoAccountsTest : public test::EngineTest {};

TEST_P(DemoAccountsTest, EveryDemoLoginLogsInWithItsRights)
{
    ASSERT_GT(demo::writeDemoAccounts(db(), demo::staff()), 0);
    for (const demo::DemoLogin &login : demo::demoLogins()) {
        CurrentUser user;
        user.PasswordDeptCode = QStringLiteral("8");
        EXPECT_EQ(user.LogIn(fresh().settings(), login.employeeId, login.accessCode), CurrentUser::LoginResult::Accepted)
            << login.employeeId.toStdString();
        EXPECT_FALSE(user.Initial.isEmpty());
        // The same flag is the expected answer for both department lists, so each clerk's lookup
        // must fail as surely as the supervisor's must succeed.
        const bool supervisor = login.employeeId == u"0801";
        EXPECT_EQ(accounts::supervisorLookup(db(), login.employeeId, login.accessCode, accounts::claimsDepartments()),
                  supervisor);
        EXPECT_EQ(accounts::supervisorLookup(db(), login.employeeId, login.accessCode,
                                             accounts::billingHeadDepartments()),
                  supervisor);
    }
    CurrentUser left;
    left.PasswordDeptCode = QStringLiteral("8");
    // The stored password is NULL, and an empty access code must not count as matching it; the
    // next attempt tries a code that is not empty.
    EXPECT_EQ(left.LogIn(fresh().settings(), QStringLiteral("0802"), QString()), CurrentUser::LoginResult::Refused)
        << "staff who left keep an account nobody logs in with";
    EXPECT_EQ(left.LogIn(fresh().settings(), QStringLiteral("0802"), QStringLiteral("reyes")), CurrentUser::LoginResult::Refused);
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM Password.tbpasswordmain WHERE EmployeeId = '0802' "
                                         "AND Password IS NULL")).toInt(),
              1);
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM Medicare.tbMedUserSetting WHERE EmployeeID = '0802'")).toInt(),
              0);

    // Pairs of rights held and not held, so that an account given too much fails as well as one
    // given too little: 0805 must hold 3 but not 49.
    struct Right {
        const char *employee;
        const char *menuId;
        bool held;
    } rights[] = {{"0801", "127", true}, {"0803", "4", true},  {"0803", "13", false}, {"0804", "13", true},
                  {"0805", "3", true},   {"0805", "49", false}, {"0806", "49", true},  {"0806", "1", false},
                  {"0806", "127", false}};
    // Every login can reach the Options menu, which holds Lock.
    for (const demo::DemoLogin &login : demo::demoLogins())
        EXPECT_TRUE(modTemp::HasMenuRight(db(), login.employeeId, QStringLiteral("123"))) << login.employeeId.toStdString();
    for (const auto &r : rights)
        EXPECT_EQ(modTemp::HasMenuRight(db(), QString::fromLatin1(r.employee), QString::fromLatin1(r.menuId)), r.held)
            << r.employee << " " << r.menuId;
    // The supervisor holds every right a supervisor may grant: each menu's
    // and the computation windows' Recompute; no clerk holds Recompute.
    const db::Recordset catalogue = db().query(QStringLiteral("SELECT MenuID FROM Medicare.tbMedMenuCatalogue"));
    // An empty catalogue would let the loop below pass without checking a single menu.
    ASSERT_FALSE(catalogue.isEmpty());
    for (const db::Row &row : catalogue.rows())
        EXPECT_TRUE(modTemp::HasMenuRight(db(), QStringLiteral("0801"), row.value(0).toString()))
            << row.value(0).toString().toStdString();
    // 211 is the Recompute right, which the supervisor has and these four clerks must not.
    for (const char *clerk : {"0803", "0804", "0805", "0806"})
        EXPECT_FALSE(modTemp::HasMenuRight(db(), QString::fromLatin1(clerk), QStringLiteral("211"))) << clerk;
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT Status FROM Medicare.tbMedMenu WHERE MenuID = ?"), {QStringLiteral("266")})
                  .toInt(),
              1);
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT Status FROM Medicare.tbMedMenu WHERE MenuID = ?"), {QStringLiteral("210")})
                  .toInt(),
              0);
}

// The README's table of logins names "Medicare Receivable" (of the Reports
// menu, without a right of its own) in the row of each clerk's login the
// demo offers it to, itself or as the whole Reports menu, and in no other;
// the supervisor's row names every menu.
TEST_P(DemoAccountsTest, TheReadmeNamesMedicareReceivableWhereTheDemoOffersIt)
{
    ASSERT_GT(demo::writeDemoAccounts(db(), demo::staff()), 0);
    // The path starts from the source directory set at build time, so the test does not depend on
    // the directory it is run from.
    QFile readme(QDir(QString::fromUtf8(CLAIMSDESK_SOURCE_DIR)).filePath(QStringLiteral("README.md")));
    ASSERT_TRUE(readme.open(QIODevice::ReadOnly | QIODevice::Text));
    const QStringList lines = QString::fromUtf8(readme.readAll()).split(u'\n');
    int offered = 0;
    for (const demo::DemoLogin &login : demo::demoLogins()) {
        // A row is recognised by its first cell, with one blank on each side of the number, as in
        // "| 0803 |". Changing that layout in the README makes the search fail.
        const auto row = std::find_if(lines.begin(), lines.end(), [&login](const QString &line) {
            return line.startsWith(QStringLiteral("| %1 |").arg(login.employeeId));
        });
        // Stops the test before row is dereferenced below, which would be invalid at the end of
        // the list.
        ASSERT_NE(row, lines.end()) << login.employeeId.toStdString();
        const bool holds = ItemRights::read(db(), login.employeeId).holds(menus::MenuWindow::Main, QStringLiteral("mnuReceivable"));
        // Adds 1 for each login that holds the right, the supervisor included.
        offered += holds;
        // The supervisor's row describes the rights in general words, so it is checked for those
        // and skips the search for the menu's name.
        if (login.employeeId == u"0801") {
            EXPECT_TRUE(holds);
            EXPECT_TRUE(row->contains(QStringLiteral("every menu and command")));
            continue;
        }
        const bool named =
            row->contains(QStringLiteral("Medicare Receivable")) || row->contains(QStringLiteral("the whole Reports menu"));
        // Equality checks both directions: a right the README leaves out fails, and so does a name
        // in the row of a clerk without the right.
        EXPECT_EQ(named, holds) << row->toStdString();
    }
    // The supervisor accounts for 1, so a count of 2 or more means at least one clerk holds it and
    // the comparison above has met a row that must name it.
    EXPECT_GT(offered, 1) << "the demo offers it to a clerk";
}

CLAIMSDESK_ON_BOTH_ENGINES(DemoAccountsTest);

} // namespace
