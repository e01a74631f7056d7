/*
 * Runs the number draw against a real database and compares both the number handed out and what
 * the counter row holds afterwards. A test seeds the single row of tbMedIndexNumber, builds
 * Choices for a site, draws inside a transaction and reads the columns back. The row is the state
 * shared between draws, and an advance lasts only if the surrounding transaction commits. The last
 * test does the same from several threads, each with its own connection, to show that draws queue
 * up on that row.
 */
#include "tests/support/TestDatabase.h"
#include "transmittal/Numbering.h"

#include <QThread>
#include <gtest/gtest.h>
#include <set>

// The draw of a transmittal number from the one-row counter: each scheme,
// a counter that cannot be used, and many workstations drawing at once.

using namespace cd;
using namespace cd::transmittal;

namespace {

class NumberingTest : public test::EngineTest {
protected:
    // Replaces the row rather than updating it, so a case starts with the counters at '1' whatever
    // the case before left behind. The column under test is overwritten last. Its name is spliced
    // into the SQL because a bound parameter can stand for a value but not for an identifier. A
    // yearNow of 0 stores NULL.
    void counter(const QString &column, const QVariant &value, int yearNow = 0)
    {
        db().execute(QStringLiteral("DELETE FROM Medicare.tbMedIndexNumber"));
        db().execute(QStringLiteral("INSERT INTO Medicare.tbMedIndexNumber (Id, TransNum, RefiledNum, TransNumFFS, "
                                    "RefiledNumFFS, TransNumCaseRate, RefiledNumCaseRate, Sequence, YearNow) "
                                    "VALUES (1, '1', '1', '1', '1', '1', '1', '1', ?)"),
                     {yearNow == 0 ? QVariant() : QVariant(yearNow)});
        db().execute(QStringLiteral("UPDATE Medicare.tbMedIndexNumber SET %1 = ?").arg(column), {value});
    }

    QString read(const QString &column)
    {
        return db::Recordset::toText(db().scalar(QStringLiteral("SELECT %1 FROM Medicare.tbMedIndexNumber").arg(column)));
    }

    // Commits before returning, so a later read sees the advanced counter. When drawNumber throws,
    // the commit is never reached and the transaction ends without it.
    QString drawCommitted(const Choices &c)
    {
        db::Transaction t(db());
        const QString n = drawNumber(db(), c);
        t.commit();
        return n;
    }

    static Choices site(const char *code, bool refiled = false, int transType = 0)
    {
        Choices c;
        c.site = QString::fromLatin1(code);
        c.refiled = refiled;
        c.transTypeOption = transType;
        return c;
    }
};

TEST_P(NumberingTest, EachSchemeDrawsItsCounter)
{
    // The number drawn is the stored text with outer blanks removed, while the counter goes on as
    // a plain integer. So "00123" is drawn with its zeros but leaves "124", and " 60 " is drawn as
    // "60" and leaves "61".
    struct Case {
        Choices choices;
        const char *column;
        const char *stored;
        const char *drawn;
        const char *after;
    } cases[] = {
        {site("DEMO"), "TransNum", "125", "125", "126"},
        {site("DEMO", true), "RefiledNum", "125", "125", "126"},
        {site("KLUV"), "TransNum", "00123", "00123", "124"},
        {site("KLUV-Revised", false, 1), "TransNumFFS", "30", "30", "31"},
        {site("KLUV-Revised", true, 2), "RefiledNumCaseRate", " 60 ", "60", "61"},
    };
    for (const Case &k : cases) {
        counter(QString::fromLatin1(k.column), QString::fromLatin1(k.stored));
        EXPECT_EQ(drawCommitted(k.choices), QString::fromLatin1(k.drawn)) << k.column;
        EXPECT_EQ(read(QString::fromLatin1(k.column)), QString::fromLatin1(k.after)) << k.column;
        // Only that counter moved.
        for (const char *other : {"TransNum", "RefiledNum", "TransNumFFS", "RefiledNumFFS", "TransNumCaseRate",
                                  "RefiledNumCaseRate"})
            if (QLatin1String(other) != QLatin1String(k.column)) {
                EXPECT_EQ(read(QString::fromLatin1(other)), QStringLiteral("1")) << k.column << " moved " << other;
            }
    }
}

TEST_P(NumberingTest, ZuntaNumbersCarryTheServersYearAndTheSequenceRunsOn)
{
    const int year = db().serverNow().date().year();
    // Here the number drawn is the advanced one, not the stored one: 15 in Sequence gives 16 in
    // the number and 16 in the row. A stored year that is current, one or two years old, or NULL
    // (the 0) makes no difference; the sequence does not restart and YearNow ends as the server's
    // year.
    struct Case {
        int yearNow;
    } cases[] = {{year}, {year - 1}, {year - 2}, {0}};
    for (const Case &k : cases) {
        counter(QStringLiteral("Sequence"), QStringLiteral("15"), k.yearNow);
        EXPECT_EQ(drawCommitted(site("ZUNTA")), QStringLiteral("%1-16").arg(year)) << k.yearNow;
        EXPECT_EQ(read(QStringLiteral("Sequence")), QStringLiteral("16"));
        EXPECT_EQ(read(QStringLiteral("YearNow")), QString::number(year));
    }
}

TEST_P(NumberingTest, ACounterThatCannotBeUsedStopsTheDrawWithNothingWritten)
{
    // Must stay ahead of the first counter() call, which inserts a row that remains for the rest
    // of the test.
    EXPECT_THROW(drawCommitted(site("DEMO")), NumberingError); // no counter row
    for (const QVariant &bad : {QVariant(), QVariant(QStringLiteral("")), QVariant(QStringLiteral("T-12"))}) {
        counter(QStringLiteral("TransNum"), bad, 2000);
        // DEMO draws from TransNum and ZUNTA from Sequence, so both columns get the same bad
        // value: NULL, empty text, or text that is not a number.
        db().execute(QStringLiteral("UPDATE Medicare.tbMedIndexNumber SET Sequence = ?"), {bad});
        db::Transaction t(db());
        EXPECT_THROW(drawNumber(db(), site("DEMO")), NumberingError);
        EXPECT_THROW(drawNumber(db(), site("ZUNTA")), NumberingError);
    }
    EXPECT_EQ(read(QStringLiteral("YearNow")), QStringLiteral("2000"));
    // "KLUV-Revised" without a transmittal type has no counter to draw.
    counter(QStringLiteral("TransNumFFS"), QStringLiteral("5"));
    // The type option defaults to 0, which is neither the 1 nor the 2 that pick a counter in the
    // scheme test.
    EXPECT_THROW(drawCommitted(site("KLUV-Revised")), NumberingError);
    EXPECT_EQ(read(QStringLiteral("TransNumFFS")), QStringLiteral("5"));
}

TEST_P(NumberingTest, ARolledBackDrawGivesItsNumberBack)
{
    counter(QStringLiteral("TransNum"), QStringLiteral("41"));
    {
        // Leaving this block without a commit undoes the step from 41 to 42, so the next draw gets
        // 41 again.
        db::Transaction t(db());
        EXPECT_EQ(drawNumber(db(), site("DEMO")), QStringLiteral("41"));
    }
    EXPECT_EQ(drawCommitted(site("DEMO")), QStringLiteral("41"));
    EXPECT_EQ(drawCommitted(site("DEMO")), QStringLiteral("42"));
}

TEST_P(NumberingTest, WorkstationsDrawingAtOnceNeitherRepeatNorSkip)
{
    counter(QStringLiteral("TransNum"), QStringLiteral("1"));
    constexpr int kWorkstations = 4;
    constexpr int kDraws = 10;
    // Each thread writes only to the element with its own index, so no lock is needed, and the
    // main thread reads them after the waits. Errors are kept as text because an exception leaving
    // a thread's function would end the whole test program.
    std::vector<QString> drawn[kWorkstations];
    QString errors[kWorkstations];
    std::vector<std::unique_ptr<QThread>> threads;
    for (int w = 0; w < kWorkstations; ++w)
        threads.emplace_back(QThread::create([&, w] {
            try {
                // The program's draw at a workstation of its own: watched.
                std::unique_ptr<db::Database> own = fresh().openProgram();
                for (int i = 0; i < kDraws; ++i) {
                    db::Transaction t(*own);
                    const QString n = drawNumber(*own, site("DEMO"));
                    // Holds the transaction open after the draw, so that other threads ask for a
                    // number while this one is still uncommitted.
                    QThread::usleep(500); // the rest of a generation
                    t.commit();
                    drawn[w].push_back(n);
                }
            } catch (const std::exception &e) {
                errors[w] = QString::fromUtf8(e.what());
            }
        }));
    for (auto &t : threads)
        t->start();
    for (auto &t : threads)
        t->wait();
    // Forty distinct values running from 1 to 40 leave no room for a repeat or a gap, and the
    // counter must then stand at 41. Integers are used because as text "10" would sort before "2".
    std::set<int> numbers;
    for (int w = 0; w < kWorkstations; ++w) {
        EXPECT_EQ(errors[w], QString());
        for (const QString &n : drawn[w])
            numbers.insert(n.toInt());
    }
    EXPECT_EQ(static_cast<int>(numbers.size()), kWorkstations * kDraws);
    EXPECT_EQ(*numbers.begin(), 1);
    EXPECT_EQ(*numbers.rbegin(), kWorkstations * kDraws);
    EXPECT_EQ(read(QStringLiteral("TransNum")), QString::number(kWorkstations * kDraws + 1));
}

} // namespace

CLAIMSDESK_ON_BOTH_ENGINES(NumberingTest);
