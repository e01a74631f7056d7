// The direct-filing key on both engines: where the first draw starts, the
// counter after it, numbers already on file stepped over, a rolled-back
// save giving its number back, and two workstations saving new claims at
// once.
#include "entry/DirectFilingKey.h"
#include "platform/db/DbError.h"
#include "tests/support/TestDatabase.h"

#include <gtest/gtest.h>

#include <latch>
#include <thread>

using namespace cd;
using namespace cd::entry;

namespace {

// The helpers all work on the test's own db(): claims go on file by key alone, a draw runs as a
// save of its own, and the counter is read without naming a row, so a test must keep
// tbMedIndexNumber at one row.
class DirectFilingKey : public test::EngineTest {
protected:
    void onFile(std::initializer_list<const char *> keys)
    {
        for (const char *key : keys)
            db().execute(QStringLiteral("INSERT INTO Medicare.tbMedPatient (IDNum) VALUES (?)"), {QString::fromLatin1(key)});
    }
    QString draw()
    {
        // drawDirectFilingKey throws without an open transaction, and only the commit makes the
        // raised counter last for the next draw.
        db::Transaction save(db());
        const QString key = drawDirectFilingKey(db());
        save.commit();
        return key;
    }
    QVariant counter() { return db().scalar(QStringLiteral("SELECT DirectNum FROM Medicare.tbMedIndexNumber")); }
};

TEST_P(DirectFilingKey, WhatStillNeedsAKey)
{
    for (const char *key : {"NEW", " NEW", "new", "", "  "})
        EXPECT_TRUE(needsDirectFilingKey(QString::fromLatin1(key))) << key;
    for (const char *key : {"1001", "1001B", "12D", "NEWS"})
        EXPECT_FALSE(needsDirectFilingKey(QString::fromLatin1(key))) << key;
}

TEST_P(DirectFilingKey, TheFirstDrawStartsAboveTheHighestDirectFilingOnFile)
{
    // DirectNum stays Null here, so the start comes from the keys. Only 0120D and 95D count,
    // compared as numbers: 120 is the highest although 95D sorts later as text, and the next key,
    // 121D, has no leading zero.
    db().execute(QStringLiteral("INSERT INTO Medicare.tbMedIndexNumber (Id, TransNum) VALUES (1, '40')"));
    // Admissions and visits count for nothing, nor do keys with more than
    // digits before the "D"; a lower-case "d" is no direct filing.
    onFile({"900001", "900777B", "0120D", "95D", "X999D", "5000d", "7-1D"});
    EXPECT_EQ(draw(), QStringLiteral("121D"));
    EXPECT_EQ(draw(), QStringLiteral("122D"));
    EXPECT_EQ(counter().toInt(), 122);
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT TransNum FROM Medicare.tbMedIndexNumber")).toString(),
              QStringLiteral("40"))
        << "the transmittal numbers stay";

    // A filing deleted does not give its number again.
    db().execute(QStringLiteral("DELETE FROM Medicare.tbMedPatient WHERE IDNum = '0120D'"));
    EXPECT_EQ(draw(), QStringLiteral("123D"));
}

TEST_P(DirectFilingKey, ANumberAlreadyOnFileIsSteppedOver)
{
    db().execute(QStringLiteral("INSERT INTO Medicare.tbMedIndexNumber (Id, DirectNum) VALUES (1, 7)"));
    // The counter would give 8, which is taken. The draw goes past the highest key on file, 30,
    // instead of to the free 9.
    onFile({"8D", "30D"});
    EXPECT_EQ(draw(), QStringLiteral("31D"));
    EXPECT_EQ(counter().toInt(), 31);
}

TEST_P(DirectFilingKey, ARolledBackSaveGivesItsNumberBack)
{
    db().execute(QStringLiteral("INSERT INTO Medicare.tbMedIndexNumber (Id, DirectNum) VALUES (1, 7)"));
    {
        // Left without a commit, so the end of the block rolls back the draw together with its
        // counter.
        db::Transaction save(db());
        EXPECT_EQ(drawDirectFilingKey(db()), QStringLiteral("8D"));
    }
    EXPECT_EQ(counter().toInt(), 7);
    EXPECT_EQ(draw(), QStringLiteral("8D"));
    EXPECT_THROW(drawDirectFilingKey(db()), std::logic_error) << "never outside a save";
}

TEST_P(DirectFilingKey, AHospitalWithoutItsCounterRowGetsOne)
{
    onFile({"3D"});
    EXPECT_EQ(draw(), QStringLiteral("4D"));
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM Medicare.tbMedIndexNumber")).toInt(), 1);
    EXPECT_EQ(counter().toInt(), 4);
}

TEST_P(DirectFilingKey, TwoWorkstationsSavingNewClaimsAtOnceGetDistinctKeys)
{
    db().execute(QStringLiteral("INSERT INTO Medicare.tbMedIndexNumber (Id, TransNum) VALUES (1, '1')"));
    onFile({"41D"});
    constexpr int kEach = 6;
    std::latch start(2);
    // Each thread writes only its own element and the test reads them after both joins, so no lock
    // is needed.
    std::vector<QStringList> drawn(2);
    std::vector<std::string> errors(2);
    const auto workstation = [&](int which) {
        try {
            // A connection for each thread gives each its own transactions; the latch then lets
            // both loops begin together.
            std::unique_ptr<db::Database> conn = fresh().openProgram();
            start.arrive_and_wait();
            for (int i = 0; i < kEach; ++i) {
                db::Transaction save(*conn);
                const QString key = drawDirectFilingKey(*conn);
                // The claim's header is written in the same save; the key's
                // primary key would refuse a second one.
                conn->execute(QStringLiteral("INSERT INTO Medicare.tbMedPatient (IDNum, LastName) VALUES (?, ?)"),
                              {key, QString::number(which)});
                // Holds the drawn number uncommitted for a while, so that the other thread's draw
                // is likely to fall inside this save.
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
                save.commit();
                drawn[size_t(which)] << key;
            }
        } catch (const std::exception &e) {
            // An exception leaving a thread's function would end the whole program, so its text is
            // kept for the test to report.
            errors[size_t(which)] = e.what();
        }
    };
    std::thread first(workstation, 0), second(workstation, 1);
    first.join();
    second.join();
    EXPECT_EQ(errors[0], "");
    EXPECT_EQ(errors[1], "");
    QStringList all = drawn[0] + drawn[1];
    ASSERT_EQ(all.size(), 2 * kEach);
    QStringList expected;
    for (int n = 42; n < 42 + 2 * kEach; ++n)
        expected << QString::number(n) + u'D';
    // The two lists were joined one after the other, so the order comes from the number before the
    // D. Twelve draws above 41 must be 42D to 53D, with the counter at 53.
    std::sort(all.begin(), all.end(), [](const QString &a, const QString &b) { return a.chopped(1).toInt() < b.chopped(1).toInt(); });
    EXPECT_EQ(all, expected) << "distinct, above the key on file, none skipped";
    EXPECT_EQ(counter().toInt(), 41 + 2 * kEach);
}

} // namespace

CLAIMSDESK_ON_BOTH_ENGINES(DirectFilingKey);
