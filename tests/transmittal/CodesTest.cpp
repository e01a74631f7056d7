/*
 * Runs the rules for codes, list calls, numbering and generation plans on values built in memory,
 * with no window or database opened. Most tests walk a table: a row starts from a fresh Choices
 * made by at(), overrides a few fields and compares the results, so no row depends on the one
 * before. Where the lists and the generation have separate functions for the same code, both get
 * the same Choices, and a row with two different results pins a difference between them. The plans
 * are worked out from a PlanInput and a claim count instead.
 */
#include "transmittal/Codes.h"
#include "transmittal/Generation.h"
#include "transmittal/Lists.h"
#include "transmittal/Numbering.h"

#include <gtest/gtest.h>

// The codes the transmittal windows derive from the clerk's choices, and the
// list procedure each site calls.

using namespace cd;
using namespace cd::transmittal;

namespace {

// The first day on which the PBEF options count. Rows are written relative to it, with addDays(-1)
// for the last day before; the calls expected as text spell the dates out, so they must change
// along with it.
const QDate kPbef(2024, 6, 1);

// The default day is the eve of kPbef, so a test that passes no day gets the rules from before the
// PBEF date.
Choices at(const char *site, const QDate &day = QDate(2024, 5, 31))
{
    Choices c;
    c.site = QString::fromLatin1(site);
    c.pbefDate = kPbef;
    c.transDate = day;
    // Index and text both describe the member type but are read separately: the list call sends
    // the index plus one ('1' for 0), while the sub-type follows the text. A test may therefore
    // change the text alone.
    c.typeIndex = 0;
    c.typeText = QStringLiteral("SSS");
    return c;
}

// The same option gives another letter for another type: option 2 is "S" for SSS but "I" for GSIS.
// A type without sub-types (OWWA) and the sites ZORB and YUF give an empty code, whatever the
// option.
TEST(TransmittalCodes, MemberSubTypeFollowsTheTypeAndTheOption)
{
    struct Case {
        const char *site;
        const char *type;
        int option;
        const char *expected;
    } cases[] = {
        {"DEMO", "SSS", 0, "E"},   {"DEMO", "SSS", 1, "P"},       {"DEMO", "SSS", 2, "S"},
        {"KSV", "GSIS", 2, "I"},   {"KSV", "GSIS", 0, "E"},        {"DEMO", "OWWA", 0, ""},
        {"ZORB", "SSS", 0, ""},    {"YUF", "GSIS", 2, ""},
    };
    for (const Case &k : cases) {
        Choices c = at(k.site);
        c.typeText = QString::fromLatin1(k.type);
        c.subTypeOption = k.option;
        EXPECT_EQ(memberSubType(c), QString::fromLatin1(k.expected)) << k.site << " " << k.type << " " << k.option;
    }
}

// Direct filing wins over the cancer index: index 0 alone gives "H", with direct set "D". An index
// of -1 falls back to "O", as index 3 does.
TEST(TransmittalCodes, BatchLetterByTheOptionsIndexDirectFilingAndCaseRate)
{
    struct Case {
        int cancer;
        bool direct;
        int patient;
        const char *list;       // lists and lookups
        const char *generation; // what the generation registers
    } cases[] = {
        {0, false, 0, "H", "H"}, {1, false, 0, "C", "C"}, {2, false, 1, "R", "R"}, {3, false, 2, "O", "O"},
        {4, false, 0, "T", "T"}, {-1, false, 0, "O", "O"}, {0, true, 0, "D", "D"},
        // Case Rate, or no class chosen: "O" whatever the rest shows.
        {0, true, 3, "D", "O"},  {2, false, -1, "R", "O"},
    };
    for (const Case &k : cases) {
        Choices c = at("DEMO");
        c.cancerOption = k.cancer;
        c.direct = k.direct;
        c.patientOption = k.patient;
        EXPECT_EQ(batchTypeLetter(c), QString::fromLatin1(k.list)) << k.cancer << k.direct << k.patient;
        EXPECT_EQ(generationBatchType(c), QString::fromLatin1(k.generation)) << k.cancer << k.direct << k.patient;
    }
    // The class is the option's index plus one, so option 3 gives 4; with nothing chosen (-1) it
    // is 1, not 0.
    Choices none = at("DEMO");
    none.patientOption = -1;
    EXPECT_EQ(patientClass(none), 1);
    none.patientOption = 3;
    EXPECT_EQ(patientClass(none), 4);
}

// Both functions agree from the PBEF date on at HOVEK and KSV, and at DEMO, which gives 0. They
// part before the date and at ZORB and YUF, so one can't stand in for the other.
TEST(TransmittalCodes, PbefChoiceOfTheListsAndOfTheGeneration)
{
    struct Case {
        const char *site;
        QDate day;
        PbefOption option;
        int list;
        int generation;
    } cases[] = {
        {"HOVEK", kPbef, PbefOption::Yes, 1, 1},           // the date itself counts
        {"KSV", kPbef.addDays(3), PbefOption::No, 0, 0},
        {"KSV", kPbef, PbefOption::None, 2, 2},
        {"HOVEK", kPbef, PbefOption::Nothing, 3, 3},
        {"HOVEK", kPbef.addDays(-1), PbefOption::Yes, 0, 3}, // before: the lists 0, the generation 3
        {"ZORB", kPbef, PbefOption::Yes, 0, 1},             // the generation reads the options at ZORB and YUF
        {"YUF", kPbef.addDays(-1), PbefOption::Yes, 0, 3},
        {"DEMO", kPbef, PbefOption::Yes, 0, 0},
    };
    for (const Case &k : cases) {
        Choices c = at(k.site, k.day);
        c.pbef = k.option;
        EXPECT_EQ(listPbefChoice(c), k.list) << k.site << " " << k.day.toString().toStdString();
        EXPECT_EQ(generationPbefChoice(c), k.generation) << k.site << " " << k.day.toString().toStdString();
    }
}

// Two things shape the procedure's name: "Refiled" goes in before "_List", and the site adds
// "_New" or "_PBEF" at the end. The PBEF form, with its extra last argument, needs HOVEK, a day
// not before kPbef and the pbefLoader flag; the rows lacking one of the last two fall back to the
// plain list.
TEST(TransmittalCodes, ServerListProcedureBySiteRefiledAndPbefDate)
{
    struct Case {
        const char *site;
        bool refiled;
        QDate day;
        bool pbefLoader;
        const char *call;
    } cases[] = {
        {"DEMO", false, kPbef, true, "MedicTransmittal_List(06/01/2024, '1', '1', 1, 'O')"},
        {"DEMO", true, kPbef, true, "MedicTransmittalRefiled_List(06/01/2024, '1', '1', 1, 'O')"},
        {"ZORB", false, kPbef, true, "MedicTransmittal_List_New(06/01/2024, '1', '1', 1, 'O')"},
        {"YUF", true, kPbef, true, "MedicTransmittalRefiled_List_New(06/01/2024, '1', '1', 1, 'O')"},
        {"HOVEK", false, kPbef, true, "MedicTransmittal_List_PBEF(06/01/2024, '1', '1', 1, 'O', '1')"},
        {"HOVEK", true, kPbef, true, "MedicTransmittalRefiled_List_PBEF(06/01/2024, '1', '1', 1, 'O', '1')"},
        {"HOVEK", false, kPbef.addDays(-1), true, "MedicTransmittal_List(05/31/2024, '1', '1', 1, 'O')"},
        {"HOVEK", false, kPbef, false, "MedicTransmittal_List(06/01/2024, '1', '1', 1, 'O')"},
        // KSV sends the sub-type, never the PBEF choice.
        {"KSV", false, kPbef, true, "MedicTransmittal_List(06/01/2024, '1', '1', 1, 'O', 'E')"},
    };
    for (const Case &k : cases) {
        Choices c = at(k.site, k.day);
        c.refiled = k.refiled;
        // Set on every row, so that the rows without a PBEF argument show the choice being left
        // out rather than missing.
        c.pbef = PbefOption::Yes;
        EXPECT_EQ(serverList(c, k.pbefLoader).describe(), QString::fromLatin1(k.call)) << k.site;
    }
    // Moves every argument off its usual value: type index 1 becomes '2', alphabetical order '0',
    // patient option 2 class 3, cancer index 0 'H', and GSIS with option 2 'I'.
    Choices ksv = at("KSV");
    ksv.typeIndex = 1;
    ksv.typeText = QStringLiteral("GSIS");
    ksv.subTypeOption = 2;
    ksv.alphabetical = true;
    ksv.patientOption = 2;
    ksv.cancerOption = 0;
    EXPECT_EQ(serverList(ksv, true).describe(), QStringLiteral("MedicTransmittal_List(05/31/2024, '2', '0', 3, 'H', 'I')"));
    ksv.typeText = QStringLiteral("OWWA");
    // The sub-type is still sent when it is empty; were it dropped, the last argument would be the
    // batch letter 'H'. QString compares null and empty as equal, so either passes.
    EXPECT_EQ(serverList(ksv, true).args.back().toString(), QString());
}

// An empty column means that no counter is named: so for the typed sites, and for KLUV-Revised
// with option 0, even when refiled. The common scheme ignores the transmittal type, as plain KLUV
// with option 2 shows by still using TransNum.
TEST(TransmittalCodes, NumberingSchemeAndCounterBySite)
{
    struct Case {
        const char *site;
        bool refiled;
        int transType;
        Scheme scheme;
        const char *counter;
    } cases[] = {
        {"QJ", false, 0, Scheme::Typed, ""},
        {"TXAV", true, 1, Scheme::Typed, ""},
        {"ZUNTA", false, 0, Scheme::YearSequence, "Sequence"},
        {"KLUV-Revised", false, 1, Scheme::FourCounters, "TransNumFFS"},
        {"KLUV-Revised", true, 2, Scheme::FourCounters, "RefiledNumCaseRate"},
        {"KLUV-Revised", true, 0, Scheme::FourCounters, ""},
        // Plain KLUV is no revised site.
        {"KLUV", false, 2, Scheme::Common, "TransNum"},
        {"DEMO", true, 0, Scheme::Common, "RefiledNum"},
    };
    for (const Case &k : cases) {
        Choices c = at(k.site);
        c.refiled = k.refiled;
        c.transTypeOption = k.transType;
        EXPECT_EQ(schemeOf(c.site), k.scheme) << k.site;
        EXPECT_EQ(counterColumn(c), QString::fromLatin1(k.counter)) << k.site;
    }
    EXPECT_EQ(advanced(QStringLiteral("125")), QStringLiteral("126"));
    // Leading zeros are lost, since the text is advanced as a number.
    EXPECT_EQ(advanced(QStringLiteral("00123")), QStringLiteral("124"));
    // The fraction is cut, not rounded: 12.7 counts as 12 and gives 13, where rounding first would
    // give 14.
    EXPECT_EQ(advanced(QStringLiteral(" 12.7 ")), QStringLiteral("13"));
    // Text that is empty or no number throws instead of counting as zero, so numbering can't
    // silently start over at 1.
    EXPECT_THROW(advanced(QString()), NumberingError);
    EXPECT_THROW(advanced(QStringLiteral("A12")), NumberingError);
}

TEST(TransmittalCodes, GenerationPlans)
{
    using Claims = std::vector<QString>;
    struct Case {
        const char *what;
        PlanInput in;
        int claims;
        bool batchWindow;
        bool needsNumber;
        // per claim: "N" stamped with the generation's number, "=x" keeps x,
        // "x" stamped with x, "-" numbered nothing, "r" registered only
        std::vector<const char *> expected;
        // The letter's number when 125 is the number drawn; empty when the letter carries none.
        const char *letter;
    };
    const Case cases[] = {
        {"new batch", {.site = "DEMO", .newBatch = true, .batchCount = 0}, 2, false, true, {"N", "N"}, "125"},
        {"new batch, several on the date", {.site = "DEMO", .newBatch = true, .batchCount = 2}, 1, true, true, {"N"}, "125"},
        {"No to the question", {.site = "DEMO", .batchCount = 1}, 2, false, false, {"-", "-"}, ""},
        {"Yes to the question", {.site = "DEMO", .numberAsked = true, .batchCount = 1}, 1, false, true, {"N"}, "125"},
        {"several batches: registered only", {.site = "DEMO", .numberAsked = true, .batchCount = 2}, 2, true, false,
         {"r", "r"}, ""},
        {"QUMBA numbers whatever the batches",
         {.site = "QUMBA", .numberAsked = true, .batchCount = 3}, 1, false, true, {"N"}, "125"},
        {"a new batch of claims numbered before: nothing drawn, nothing stamped again",
         {.site = "DEMO", .newBatch = true, .batchCount = 1, .carried = Claims{"124", "124"}}, 2, false, false,
         {"=124", "=124"}, "124"},
        {"Yes to the question for a numbered claim", {.site = "DEMO", .numberAsked = true, .batchCount = 1,
          .carried = Claims{"124", ""}}, 2, false, true, {"=124", "N"}, "125"},
        {"a claim sent without a number takes none; one numbered, not sent, keeps its number; the letter is the "
         "number drawn",
         {.site = "DEMO", .newBatch = true, .batchCount = 1, .carried = Claims{"", "124", ""},
          .sent = std::vector<bool>{false, false, true}},
         3, false, true, {"N", "=124", "-"}, "125"},
        {"joining a list: nearest numbered above, else first below",
         {.site = "DEMO", .listed = true, .batchCount = 1, .carried = Claims{"", "7", "", "", "8", ""}}, 6, false, false,
         {"7", "=7", "7", "7", "=8", "8"}, "8"},
    };
    for (const Case &k : cases) {
        const Plan plan = planGeneration(k.in, k.claims);
        EXPECT_EQ(plan.batchWindow, k.batchWindow) << k.what;
        EXPECT_EQ(plan.needsNumber, k.needsNumber) << k.what;
        // Must stop the test on a mismatch, because the loop below indexes plan.claims by the
        // expected size.
        ASSERT_EQ(plan.claims.size(), k.expected.size()) << k.what;
        for (size_t i = 0; i < k.expected.size(); ++i) {
            const PlannedClaim &p = plan.claims[i];
            // The first match wins, so the order matters: a claim only registered shows "r"
            // whatever else is set, and one awaiting the drawn number shows "N" before its own
            // number is looked at. Only then does stamp tell a number to be written ("7") from one
            // already held ("=7").
            const QString shown = !p.fullSteps ? QStringLiteral("r")
                                  : p.withNewNumber ? QStringLiteral("N")
                                  : p.stamp         ? p.number
                                  : p.number.isEmpty() ? QStringLiteral("-")
                                                       : u'=' + p.number;
            EXPECT_EQ(shown, QString::fromLatin1(k.expected[i])) << k.what << " claim " << i;
        }
        // 125 is passed even to plans that draw nothing; an expected "124", "8" or "" shows that
        // they don't use it.
        EXPECT_EQ(plan.letterNumber(QStringLiteral("125")), QString::fromLatin1(k.letter)) << k.what;
    }
}

TEST(TransmittalCodes, LetterCountAndKindCheck)
{
    // Three claims and one empty row, which no count includes. Option 0 takes all 3, option 1 the
    // two plain numbers, option 2 only 2002B, and option 3 none.
    const GridClaims rows{QStringLiteral("1001"), QStringLiteral("2002B"), QString(), QStringLiteral("3003")};
    Choices c = at("DEMO");
    const std::pair<int, int> counts[] = {{0, 3}, {1, 2}, {2, 1}, {3, 0}};
    for (const auto &[option, expected] : counts) {
        c.patientOption = option;
        EXPECT_EQ(letterCount(c, rows), expected) << option;
    }
    c.patientOption = 1;
    EXPECT_TRUE(kindMismatch(c, rows));
    // An empty row is no mismatch; only a claim of the other kind is. Option 0 accepts both kinds,
    // so it never mismatches on these rows.
    EXPECT_FALSE(kindMismatch(c, {QStringLiteral("1001"), QString()}));
    c.patientOption = 2;
    EXPECT_TRUE(kindMismatch(c, {QStringLiteral("2002B"), QStringLiteral("1001")}));
    c.patientOption = 0;
    EXPECT_FALSE(kindMismatch(c, rows));
    // Keeps the grid's order and drops only the empty row, whatever the kind of claim.
    EXPECT_EQ(participating(rows), (std::vector<QString>{QStringLiteral("1001"), QStringLiteral("2002B"),
                                                         QStringLiteral("3003")}));
}

} // namespace
