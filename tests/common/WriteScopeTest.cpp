// The check that a save writes nothing outside what its window noted tells
// every kind of write outside it, and none within: a cell of a column the
// part does not hold, a row it does not pick, a row deleted that it does not
// hold whole, on a table with a key and on one without.
#include "common/RecordMark.h"
#include "tests/support/TestDatabase.h"
#include "tests/support/WritesWithin.h"

#include <gtest/gtest.h>

#include <functional>

using namespace cd;

namespace {

class WriteScopeTest : public test::EngineTest {
protected:
    // The two signatories and the hospital's row, as every case finds them.
    void reset()
    {
        db().execute("DELETE FROM Medicare.tbMedSignatory");
        db().execute("DELETE FROM Medicare.tbMedHospital");
        db().execute("INSERT INTO Medicare.tbMedSignatory (SignatoryName, OfficialCapacity, isActive) VALUES "
                     "('MARIA SANTOS', 'Billing Supervisor', 0), ('JOSE REYES, MD', 'Medical Director', 1)");
        // A table without a key: its one row.
        db().execute("INSERT INTO Medicare.tbMedHospital (PCF, Administrator, MSSD) VALUES (40, 'DR. A', 'MS. D')");
    }

    qint64 maria()
    {
        return db()
            .scalar("SELECT SignatoryID FROM Medicare.tbMedSignatory WHERE SignatoryName = 'MARIA SANTOS'")
            .toLongLong();
    }

    RecordPart signatory(QStringList columns)
    {
        return {QStringLiteral("Medicare.tbMedSignatory"), std::move(columns), QStringLiteral("SignatoryID = ?"),
                {maria()}};
    }
};

TEST_P(WriteScopeTest, EveryWriteOutsideThePartsASaveMeasuredIsNamed)
{
    const QStringList capacity = {QStringLiteral("OfficialCapacity")};
    const RecordPart hospital{QStringLiteral("Medicare.tbMedHospital"),
                              {QStringLiteral("Administrator"), QStringLiteral("MSSD")}, QStringLiteral("1 = 1"), {}};
    struct Case {
        const char *name;
        std::function<std::vector<RecordPart>()> parts;
        const char *write;
        QStringList named; // what the check names, each a fragment of its line
    };
    const Case cases[] = {
        {"a column the part holds", [&] { return std::vector{signatory(capacity)}; },
         "UPDATE Medicare.tbMedSignatory SET OfficialCapacity = 'Chief' WHERE SignatoryName = 'MARIA SANTOS'", {}},
        {"a column it does not", [&] { return std::vector{signatory(capacity)}; },
         "UPDATE Medicare.tbMedSignatory SET isActive = 1 WHERE SignatoryName = 'MARIA SANTOS'",
         {"wrote medicare.tbmedsignatory.isactive of the row (signatoryid="}},
        {"a row the part does not pick", [&] { return std::vector{signatory({"*"})}; },
         "UPDATE Medicare.tbMedSignatory SET OfficialCapacity = 'Chief' WHERE SignatoryName = 'JOSE REYES, MD'",
         {"wrote medicare.tbmedsignatory.officialcapacity"}},
        {"a row deleted whole, noted whole", [&] { return std::vector{signatory({"*"})}; },
         "DELETE FROM Medicare.tbMedSignatory WHERE SignatoryName = 'MARIA SANTOS'", {}},
        {"a row deleted, noted in part", [&] { return std::vector{signatory(capacity)}; },
         "DELETE FROM Medicare.tbMedSignatory WHERE SignatoryName = 'MARIA SANTOS'",
         {"deleted from medicare.tbmedsignatory the row (signatoryid="}},
        {"a row inserted that no part picks", [&] { return std::vector{signatory({"*"})}; },
         "INSERT INTO Medicare.tbMedSignatory (SignatoryName) VALUES ('ANA CRUZ')",
         {"inserted into medicare.tbmedsignatory the row (signatoryid="}},
        {"a row without a key, in its part's columns", [&] { return std::vector{hospital}; },
         "UPDATE Medicare.tbMedHospital SET MSSD = 'MS. CRUZ'", {}},
        {"a row without a key, outside them", [&] { return std::vector{hospital}; },
         "UPDATE Medicare.tbMedHospital SET PCF = 45", {"wrote medicare.tbmedhospital.pcf"}},
        {"an empty text over NULL", [&] { return std::vector<RecordPart>{}; },
         "UPDATE Medicare.tbMedHospital SET AccountNum = ''", {}},
        {"a write declared unmeasured", [&] { return std::vector<RecordPart>{}; },
         "INSERT INTO Medicare.tbMedLogs (userid, remarks) VALUES ('0801', 'Saved')", {}},
        {"a write no save measured", [&] { return std::vector<RecordPart>{}; },
         "UPDATE Medicare.tbMedSignatory SET isActive = 0", {"wrote medicare.tbmedsignatory.isactive"}},
    };
    test::WriteScope scope(db());
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        reset();
        scope.start();
        RecordMark mark = RecordMark::ofRecord();
        for (const RecordPart &part : c.parts())
            mark.note(db(), part);
        mark.save(db(), [&] { db().execute(QString::fromLatin1(c.write)); });
        EXPECT_EQ(scope.measured(), mark.isEmpty() ? 0 : 1);
        const QStringList outside = scope.outside(QStringLiteral("the window"));
        ASSERT_EQ(outside.size(), c.named.size()) << outside.join(u'\n').toStdString();
        for (qsizetype i = 0; i < outside.size(); ++i) {
            EXPECT_TRUE(outside[i].startsWith(QStringLiteral("the window ")));
            EXPECT_TRUE(outside[i].contains(c.named[i])) << outside[i].toStdString();
        }
    }
}

TEST_P(WriteScopeTest, APlainSaveIsToldEveryValueItChanged)
{
    reset();
    test::WriteScope scope(db());
    scope.start();
    db().execute("UPDATE Medicare.tbMedHospital SET Administrator = 'DR. B', AccountNum = ''");
    db().execute("INSERT INTO Medicare.tbMedLogs (userid, remarks) VALUES ('0801', 'Saved')");
    EXPECT_EQ(scope.changed(QStringLiteral("Hospital Information")),
              QStringList({"Hospital Information wrote medicare.tbmedhospital.administrator of the row (hospitalcode=, "
                           "accountnum=, pcf=40, region=) (\"DR. A\" to \"DR. B\") outside what it noted"}));
    // Read once more, nothing changed since.
    scope.start();
    EXPECT_EQ(scope.changed(QStringLiteral("Hospital Information")), QStringList());
}

} // namespace

CLAIMSDESK_ON_BOTH_ENGINES(WriteScopeTest);
