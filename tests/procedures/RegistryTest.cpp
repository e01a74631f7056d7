#include "platform/db/Procedures.h"

#include <gtest/gtest.h>

// Every procedure of the program is registered once: a second body under the
// same name would silently replace the first.
TEST(ProcedureRegistry, EveryNameIsRegisteredOnce)
{
    EXPECT_TRUE(cd::db::duplicateProcedureNames().isEmpty()) << cd::db::duplicateProcedureNames().join(", ").toStdString();
    EXPECT_FALSE(cd::db::procedureNames().isEmpty());
}
