/*
 * Checks how a user ID, an access code and a list of departments decide who may approve, log in or
 * hold a right. The fixture stores eight accounts, and each test puts typed credentials to them:
 * first through the plain supervisor lookup, then through the login account search, and last
 * through CurrentUser, which opens a connection of its own. Two tests count the rows again
 * afterwards, so an account added to the fixture changes the number they expect.
 */
#include "platform/components/Accounts.h"
#include "platform/components/CurrentUser.h"
#include "platform/components/Encryption.h"
#include "tests/support/TestDatabase.h"

#include <gtest/gtest.h>

using namespace cd;

namespace {

// Stores the code scrambled, the form the lookups are tested against, and binds every value, so an
// ID such as O'Hara needs no quoting. The fixed names are what the full name in the login test is
// built from.
void addAccount(db::Database &db, const QString &id, const QString &department, const QString &code,
                const QString &right1 = QStringLiteral("A"), const QString &right2 = QStringLiteral("S"))
{
    db.execute(QStringLiteral("INSERT INTO Password.tbpasswordmain (EmployeeId, LastName, FirstName, departmentid, "
                              "Password, Right_Code1, Right_Code2) VALUES (?, ?, ?, ?, ?, ?, ?)"),
               {id, QStringLiteral("Santos"), QStringLiteral("Maria"), department,
                modEncryption::scrambleAccessCode(code), right1, right2});
}

class AccountsTest : public test::EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        addAccount(db(), "SUP8", "8", "pass8");
        addAccount(db(), "SUP00", "00", "pass00");
        addAccount(db(), "HEAD46", "46", "head");
        // One user ID with a row in each department: a lookup has to match the department along
        // with the ID, not stop at the first row found.
        addAccount(db(), "BOTH", "8", "both");
        addAccount(db(), "BOTH", "46", "both");
        // Both right codes default to present; these two accounts lack one each, so a lookup that
        // checks only one of them fails on the other.
        addAccount(db(), "NOS", "8", "nos", "A", "");
        addAccount(db(), "NOA", "8", "noa", "", "S");
        addAccount(db(), "O'Hara", "8", "quote");
    }
};

TEST_P(AccountsTest, SupervisorLookupByDialogAndDepartments)
{
    const QStringList claims = accounts::claimsDepartments();
    const QStringList head = accounts::billingHeadDepartments();
    struct Case {
        const char *user;
        const char *code;
        bool claimsDialogs; // approval dialog, payment removal (8 and 00)
        bool billingHead;   // user settings, reprint (46)
    } cases[] = {
        {"SUP8", "pass8", true, false},
        {"sup8", "pass8", true, false},   // the user ID without regard to case
        {"SUP8", "PASS8", false, false},  // the code exactly
        {"SUP8", "pass8 ", false, false}, // a blank is a character of the code
        {"SUP8  ", "pass8", true, false}, // blanks at the end of the user ID do not count
        {" SUP8", "pass8", false, false}, // blanks before it do
        {"SUP00", "pass00", true, false},
        {"HEAD46", "head", false, true},
        {"BOTH", "both", true, true},
        {"NOS", "nos", false, false},     // without right code S
        {"NOA", "noa", false, false},     // without right code A
        {"", "", false, false},
        {"O'Hara", "quote", true, false}, // an apostrophe is just a character
        {"' OR '1'='1", "x", false, false},
        {"SUP8' --", "x", false, false},
        {"SUP8", "' OR ''='", false, false},
        {"x'; DELETE FROM Password.tbpasswordmain; --", "x", false, false},
    };
    // Each case is asked twice with the same text, and only the department list differs; BOTH
    // passes both times through its two rows.
    for (const auto &c : cases) {
        const QString user = QString::fromUtf8(c.user), code = QString::fromUtf8(c.code);
        EXPECT_EQ(accounts::supervisorLookup(db(), user, code, claims), c.claimsDialogs) << c.user << " / " << c.code;
        EXPECT_EQ(accounts::supervisorLookup(db(), user, code, head), c.billingHead) << c.user << " / " << c.code;
    }
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM Password.tbpasswordmain")).toInt(), 8)
        << "nothing was changed by the texts typed";
}

TEST_P(AccountsTest, LoginAccountWithNamesInitialsAndRightCodes)
{
    db().execute(QStringLiteral("UPDATE Password.tbpasswordmain SET MiddleName = ? WHERE EmployeeId = ?"),
                 {QStringLiteral("Luna"), QStringLiteral("SUP8")});
    // The initials are kept in a table apart from the names, so the account found below has to
    // join the two.
    db().execute(QStringLiteral("INSERT INTO Password.tbPasswordMaster (EmployeeID, DepartmentID, Initial) VALUES (?, ?, ?)"),
                 {QStringLiteral("SUP8"), QStringLiteral("8"), QStringLiteral("MLS")});
    const auto account = accounts::findLoginAccount(db(), QStringLiteral("sup8"), QStringLiteral("pass8"), {"8", "00"});
    // An assertion that ends the test, because the optional is dereferenced from here on.
    ASSERT_TRUE(account);
    EXPECT_EQ(account->employeeId, QStringLiteral("SUP8"));
    EXPECT_EQ(account->initial, QStringLiteral("MLS"));
    EXPECT_EQ(account->middleName, QStringLiteral("Luna"));
    EXPECT_EQ(account->rightCodes, (QStringList{"A", "S"}));

    EXPECT_FALSE(accounts::findLoginAccount(db(), QStringLiteral("SUP8"), QStringLiteral("wrong"), {"8", "00"}));
    EXPECT_FALSE(accounts::findLoginAccount(db(), QStringLiteral("HEAD46"), QStringLiteral("head"), {"8", "00"}))
        << "an account of another department";
    EXPECT_FALSE(accounts::findLoginAccount(db(), QStringLiteral("' OR 1=1 --"), QStringLiteral("x"), {"8", "00"}));

    CurrentUser user;
    // Accepting an account without a connection takes over its names only: the account carries
    // right A, yet Have_Rights refuses it below.
    user.accept(*account, nullptr);
    // Maria, the first letter of Luna, and Santos.
    EXPECT_EQ(user.EmployeeName, QStringLiteral("Maria L. Santos"));
    EXPECT_EQ(user.Initial, QStringLiteral("MLS"));
    EXPECT_FALSE(user.Connected) << "no connection, not connected";
    EXPECT_FALSE(user.Have_Rights(QStringLiteral("A"))) << "nobody logged in holds no right";
    EXPECT_TRUE(user.ServerPassword().isEmpty());
}

TEST_P(AccountsTest, LogInOpensTheConnectionAndChecksTheAccount)
{
    // LogIn opens its own connection, so it needs the settings of the database the fixture filled.
    db::ConnectionSettings settings = fresh().settings();
    CurrentUser refused;
    refused.PasswordDeptCode = QStringLiteral("8");
    EXPECT_EQ(refused.LogIn(settings, QStringLiteral("SUP8"), QStringLiteral("nope")), CurrentUser::LoginResult::Refused);
    EXPECT_FALSE(refused.Connected);
    EXPECT_EQ(refused.sqlconnection(), nullptr) << "a refused login keeps no connection";

    CurrentUser user;
    user.PasswordDeptCode = QStringLiteral("8");
    ASSERT_EQ(user.LogIn(settings, QStringLiteral("SUP00"), QStringLiteral("pass00")), CurrentUser::LoginResult::Accepted)
        << "department 00 logs in under any department";
    EXPECT_TRUE(user.Connected);
    ASSERT_NE(user.sqlconnection(), nullptr);
    EXPECT_EQ(user.employeecode, QStringLiteral("SUP00"));
    EXPECT_TRUE(user.CheckUserSettings());
    EXPECT_TRUE(user.Have_Rights(QStringLiteral("A")));
    EXPECT_FALSE(user.Have_Rights(QStringLiteral("B")));
    // Counted through the user's own connection: it reaches the fixture's database and can be
    // queried after the login.
    EXPECT_EQ(user.sqlconnection()->scalar(QStringLiteral("SELECT COUNT(*) FROM Password.tbpasswordmain")).toInt(), 8);

    CurrentUser noS;
    noS.PasswordDeptCode = QStringLiteral("8");
    // Logging in does not ask for right code S, which the supervisor lookup does;
    // CheckUserSettings is what refuses this user.
    ASSERT_EQ(noS.LogIn(settings, QStringLiteral("NOS"), QStringLiteral("nos")), CurrentUser::LoginResult::Accepted);
    EXPECT_FALSE(noS.CheckUserSettings());
    EXPECT_TRUE(noS.Have_Rights(QStringLiteral("A")));

    CurrentUser head;
    head.PasswordDeptCode = QStringLiteral("8");
    // The code is right and only the department is wrong: 46 gets no exception such as 00 has.
    EXPECT_EQ(head.LogIn(settings, QStringLiteral("HEAD46"), QStringLiteral("head")), CurrentUser::LoginResult::Refused);
}

// A TEST_P suite runs only once it is instantiated, which this macro does.
CLAIMSDESK_ON_BOTH_ENGINES(AccountsTest);

} // namespace
