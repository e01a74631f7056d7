/*
 * Checks how casesOfPart deals costed test cases into parts, and how measuredSeconds reads one
 * program's costs from a tab-separated file.
 */
#include "tests/support/TestParts.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

// The test programs' cases dealt into parts: each case runs in one part
// only, and the longest cases go to parts of their own.

using namespace cd::test;

namespace {

TEST(TestParts, EachCaseRunsInOnePartAndTheLongestStandApart)
{
    const std::vector<CaseCost> cases = {{"A.long", 30}, {"A.longer", 40}, {"B.x", 5}, {"B.y", 5},
                                         {"B.z", 5},     {"C.new", 1},     {"C.old", 1}};
    struct Case {
        int parts;
        std::vector<QStringList> expected;
    };
    // The expected lists fit giving each case, costliest first, to the lightest part: with two,
    // B.x and B.y bring 30 up to 40, the tie sends B.z to the first part, and both C cases join
    // the second. Nine parts for seven cases leave two empty.
    for (const Case &c : std::vector<Case>{
             {1, {{"A.longer", "A.long", "B.x", "B.y", "B.z", "C.new", "C.old"}}},
             {2, {{"A.longer", "B.z"}, {"A.long", "B.x", "B.y", "C.new", "C.old"}}},
             {3, {{"A.longer"}, {"A.long"}, {"B.x", "B.y", "B.z", "C.new", "C.old"}}},
             {9, {{"A.longer"}, {"A.long"}, {"B.x"}, {"B.y"}, {"B.z"}, {"C.new"}, {"C.old"}, {}, {}}},
         }) {
        SCOPED_TRACE(c.parts);
        // Parts count from 1, the expected lists from 0.
        for (int part = 1; part <= c.parts; ++part)
            EXPECT_EQ(casesOfPart(cases, c.parts, part), c.expected[size_t(part - 1)]) << part;
    }
}

TEST(TestParts, TheMeasuredSecondsAreThoseOfTheProgramAndALineItCannotReadIsPassedOver)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("costs.tsv"));
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // Only the first row counts: the others have another program, seconds that are no number, or
    // no seconds.
    f.write("test_entry\tEngines/A.b/PostgreSQL\t12.5\n"
            "test_app\tEngines/A.b/PostgreSQL\t3.0\n"
            "test_entry\tA.c\tsoon\n"
            "test_entry\tA.d\n");
    // Closing flushes the rows before they are read back by path.
    f.close();
    const std::map<QString, double> seconds = measuredSeconds(file, QStringLiteral("test_entry"));
    EXPECT_EQ(seconds, (std::map<QString, double>{{QStringLiteral("Engines/A.b/PostgreSQL"), 12.5}}));
    // A missing file gives an empty map.
    EXPECT_TRUE(measuredSeconds(dir.filePath(QStringLiteral("none.tsv")), QStringLiteral("test_entry")).empty());
}

} // namespace
