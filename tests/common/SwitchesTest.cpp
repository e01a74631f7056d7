/*
 * Tests the two lookups that answer whether a switch or a module setting is on, each from its own
 * table by key. Rows are written through db(), then read back either over that same connection or,
 * with the overload that takes no database, over the connection of the global user. The cases run
 * on both database engines.
 */
#include "common/Globals.h"
#include "common/Switches.h"
#include "platform/db/DbError.h"
#include "tests/support/ProgramTest.h"

#include <gtest/gtest.h>

using namespace cd;

class Switches : public test::EngineTest {};

TEST_P(Switches, ValueNullAndMissingRows)
{
    db().execute(QStringLiteral("INSERT INTO Medicare.tbMedSwitch (IDKey, KeyValue) VALUES (?, ?)"), {"2", 1});
    db().execute(QStringLiteral("INSERT INTO Medicare.tbMedSwitch (IDKey, KeyValue) VALUES (?, ?)"), {"3", 0});
    db().execute(QStringLiteral("INSERT INTO Medicare.tbMedSwitch (IDKey, KeyValue) VALUES (?, NULL)"), {"4"});
    db().execute(QStringLiteral("INSERT INTO Medicare.tbMed_ModuleSettings (ModSet_ID, ModSet_Status) VALUES (?, ?)"),
                 {"8", 1});
    db().execute(QStringLiteral("INSERT INTO Medicare.tbMed_ModuleSettings (ModSet_ID, ModSet_Status) VALUES (?, NULL)"),
                 {"9"});

    // Each key is asked of both lookups, so a row in one table must not answer for the other: "2"
    // is on only as a switch, "8" only as a module setting.
    struct Case { const char *key; bool sw; bool module; };
    const Case cases[] = {
        {"2", true, false},   // on
        {"3", false, false},  // off
        {"4", false, false},  // NULL counts as off
        {"8", false, true},   // a module setting is not a switch
        {"9", false, false},  // NULL module setting
        {"7", false, false},  // no row
        {"", false, false},   // empty key
        {"2' OR '1'='1", false, false}, // quotes are part of the key, not of the statement
    };
    for (const auto &c : cases) {
        EXPECT_EQ(modTemp::GetSwitch(db(), QString::fromUtf8(c.key)), c.sw) << c.key;
        EXPECT_EQ(modTemp::GetModuleSetting(db(), QString::fromUtf8(c.key)), c.module) << c.key;
    }
}

// The first call finds no row and answers false. Asking for the same key again after the insert
// would fail if the lookup kept its earlier answer.
TEST_P(Switches, ChangeCountsFromTheNextCall)
{
    EXPECT_FALSE(modTemp::GetSwitch(db(), "3"));
    db().execute(QStringLiteral("INSERT INTO Medicare.tbMedSwitch (IDKey, KeyValue) VALUES (?, ?)"), {"3", 1});
    EXPECT_TRUE(modTemp::GetSwitch(db(), "3"));
}

TEST_P(Switches, SharedConnectionOverloadAndErrorsPassToTheCaller)
{
    // Without a user the short overload has no connection to read from, and must throw instead of
    // answering false as it does for a missing row.
    resetGlobals();
    EXPECT_THROW(modTemp::GetSwitch("3"), db::DbError) << "nobody logged in";

    db().execute(QStringLiteral("INSERT INTO Medicare.tbMedSwitch (IDKey, KeyValue) VALUES (?, ?)"), {"3", 1});
    globals().gUser = std::make_unique<CurrentUser>();
    connectProgram(*globals().gUser, fresh());
    // The row was put in through db() but is read here over the user's connection. Key "3" has no
    // module row, so the second lookup answers false.
    EXPECT_TRUE(modTemp::GetSwitch("3"));
    EXPECT_FALSE(modTemp::GetModuleSetting("3"));
    resetGlobals();

    db::Transaction t(db()); // rolled back: the table comes back for the next test
    db().execute(QStringLiteral("DROP TABLE Medicare.tbMedSwitch"));
    // The lookup has to run on db(), the connection whose open transaction dropped the table. The
    // error must reach the caller and not turn into "off".
    EXPECT_THROW(modTemp::GetSwitch(db(), "3"), db::DbError);
}

CLAIMSDESK_ON_BOTH_ENGINES(Switches);
