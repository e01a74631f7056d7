// The case-rate lookup: what it lists and finds as first and second case
// rate, the repetition count, and what Select writes into the computation
// window that opened it.
#include "coding/CaseRateLookup.h"
#include "coding/ui/LookUp.h"
#include "tests/coding/CodingFixtures.h"
#include "tests/common/SharedFixtures.h"
#include "tests/support/ProgramTest.h"
#include "tests/support/ScriptedUi.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest/QTest>
#include <gtest/gtest.h>

using namespace cd;
using namespace cd::test;
using coding::SearchKind;

namespace {

// "code|package|hospital|pf" of each row, sorted (the lists have no order).
QStringList listed(const db::Recordset &rs)
{
    // Column 0, the package's ID, is left out of the text, so a comparison through this helper
    // says nothing about it; the one test that cares about the ID reads column 0 itself.
    QStringList out;
    for (const db::Row &r : rs.rows())
        out << QStringList{db::Recordset::toText(r.value(1)), db::Recordset::toText(r.value(2)),
                           db::Recordset::toText(r.value(3)), db::Recordset::toText(r.value(4))}
                   .join(u'|');
    // Lists are compared position by position, so the expected rows must be written in this same
    // order: digits before letters, "66984" before "J18.9".
    out.sort();
    return out;
}

// A search of the lookup: the case rate, the kind, the text, and the rows
// it lists.
struct SearchCase {
    // "1" asks for first case rates and "2" for second ones; the same package can show different
    // shares under the two.
    const char *strCase;
    SearchKind kind;
    const char *text;
    QStringList rows;
};

// Taking the array by reference lets N be deduced from the table, so a row added to a table is run
// without a count to keep in step.
template <size_t N>
void expectSearches(db::Database &db, const SearchCase (&cases)[N])
{
    // EXPECT_EQ does not stop the loop, so one failing search still lets the rest run; the
    // streamed case, kind number and text tell which row failed.
    for (const SearchCase &c : cases)
        EXPECT_EQ(listed(coding::searchCaseRates(db, c.strCase, c.kind, c.text)), c.rows)
            << c.strCase << " " << int(c.kind) << " " << c.text;
}

// The packages differ in what keeps them off a list: 31 is not allowed as second, 70 is inactive
// and 80 is not an All Case Rates package. 60 alone may be counted more than once. The counts of
// rows expected further down depend on this set, so a package or code added here changes them.
void caseRates(db::Database &db)
{
    package(db, {"31", "PNEUMONIA I", 15000, 4500, 10500, 50, 50});
    package(db, {"40", "URINARY TRACT INFECTION", 8000, 2400, 5600, 50, 50, true, true, true});
    package(db, {"60", "HEMODIALYSIS", 2600, 350, 2250, 100, 100, true, true, true, true, "2"});
    package(db, {"61", "CATARACT SURGERY", 16000, 6400, 9600, 40, 30, true, true, true, false, "2"});
    package(db, {"70", "PNEUMONIA (OLD RATE)", 12000, 3600, 8400, 50, 50, false, true, true});
    package(db, {"80", "NEW SCHEDULE PACKAGE", 5000, 1000, 4000, 50, 50, true, false, true});
    icdCode(db, "J18.9", "PNEUMONIA, UNSPECIFIED", "31");
    icdCode(db, "N39.0", "URINARY TRACT INFECTION, SITE NOT SPECIFIED", "40");
    // A second code on package 40 makes that package appear twice in a list by code but once in a
    // search by package.
    icdCode(db, "N30.0", "ACUTE CYSTITIS", "40");
    // This code shares the beginning J18 with an active one, so a search for J18 shows whether the
    // inactive package is really dropped.
    icdCode(db, "J18.0", "BRONCHOPNEUMONIA", "70");
    icdCode(db, "Z00.0", "GENERAL EXAMINATION", "80");
    rvsCode(db, "90935", "HEMODIALYSIS, ONE SESSION", "60");
    rvsCode(db, "66984", "EXTRACAPSULAR CATARACT EXTRACTION", "61");
}

class CaseRateLists : public EngineTest {};

// Package 61 shows the two sums apart. As first it gives 16000 - 6400 = 9600 and the fee of 6400;
// as second, 40% and 30% of 16000, which are 6400 and 4800. Package 60 at 100 and 100 keeps 2250
// and 350 instead of taking 2600 twice.
TEST_P(CaseRateLists, ActiveCaseRatesByEveryCodeWithTheirSharesAsFirstAndSecond)
{
    caseRates(db());
    // First: the amount less the fee, and the fee; every active All Case
    // Rates package, once per code.
    EXPECT_EQ(listed(coding::caseRateList(db(), "1")),
              (QStringList{"66984|EXTRACAPSULAR CATARACT EXTRACTION|9600|6400", "90935|HEMODIALYSIS, ONE SESSION|2250|350",
                           "J18.9|PNEUMONIA, UNSPECIFIED|10500|4500", "N30.0|ACUTE CYSTITIS|5600|2400",
                           "N39.0|URINARY TRACT INFECTION, SITE NOT SPECIFIED|5600|2400"}));
    // Second: packages allowed as one; percentages of the amount, or of the
    // hospital amount and the fee at 100.
    EXPECT_EQ(listed(coding::caseRateList(db(), "2")),
              (QStringList{"66984|EXTRACAPSULAR CATARACT EXTRACTION|6400|4800", "90935|HEMODIALYSIS, ONE SESSION|2250|350",
                           "N30.0|ACUTE CYSTITIS|4000|4000", "N39.0|URINARY TRACT INFECTION, SITE NOT SPECIFIED|4000|4000"}));
}

// The texts mix upper and lower case because matching ignores it. A description search reaches
// diagnoses and procedures alike, while a package search gives rows with an empty code, which is
// why those expected texts begin with the bar.
TEST_P(CaseRateLists, SearchesByKindAndCase)
{
    caseRates(db());
    const SearchCase cases[] = {
        {"1", SearchKind::Desc, "uri", {"N39.0|URINARY TRACT INFECTION, SITE NOT SPECIFIED|5600|2400"}},
        {"1", SearchKind::Desc, "HEMO", {"90935|HEMODIALYSIS, ONE SESSION|2250|350"}},
        {"1", SearchKind::Desc, "CYSTITIS", {}}, // the beginning of the description only
        {"1", SearchKind::ICD, "n3", {"N30.0|ACUTE CYSTITIS|5600|2400", "N39.0|URINARY TRACT INFECTION, SITE NOT SPECIFIED|5600|2400"}},
        {"1", SearchKind::ICD, "J18", {"J18.9|PNEUMONIA, UNSPECIFIED|10500|4500"}}, // not the inactive J18.0
        {"1", SearchKind::RVS, "909", {"90935|HEMODIALYSIS|2250|350"}},           // the package's name
        {"1", SearchKind::CT, "", {"|CATARACT SURGERY|9600|6400", "|HEMODIALYSIS|2250|350", "|PNEUMONIA I|10500|4500",
                                   "|URINARY TRACT INFECTION|5600|2400"}},
        {"1", SearchKind::CT, "pneu", {"|PNEUMONIA I|10500|4500"}},
        {"2", SearchKind::CT, "", {"|CATARACT SURGERY|6400|4800", "|HEMODIALYSIS|2250|350", "|URINARY TRACT INFECTION|4000|4000"}},
        {"2", SearchKind::ICD, "J18", {}},
        {"2", SearchKind::Desc, "", {"66984|EXTRACAPSULAR CATARACT EXTRACTION|6400|4800", "90935|HEMODIALYSIS, ONE SESSION|2250|350",
                                     "N30.0|ACUTE CYSTITIS|4000|4000", "N39.0|URINARY TRACT INFECTION, SITE NOT SPECIFIED|4000|4000"}},
        {"2", SearchKind::RVS, "66", {"66984|CATARACT SURGERY|6400|4800"}},
    };
    expectSearches(db(), cases);
}

// A code is listed with the package its ID names, blanks aside in the code
// and in the package; under an ID stored twice so it names none and is not
// listed.
TEST_P(CaseRateLists, ACodeIsListedWithThePackageItsIdNames)
{
    package(db(), {"45 ", "APPENDICITIS", 24000, 8400, 15600, 50, 50, true, true, true});
    package(db(), {"46", "TWIN", 9000, 2700, 6300, 50, 50, true, true, true});
    package(db(), {"46 ", "PADDED TWIN", 9000, 2700, 6300, 50, 50, true, true, true});
    icdCode(db(), "K35.8", "ACUTE APPENDICITIS", "45");
    // The blanks stand on the code's side here and on the package's side above, and the two must
    // still meet.
    icdCode(db(), "K35.2", "ACUTE APPENDICITIS WITH PERITONITIS", " 45 ");
    // With blanks put aside both "46" and "46 " answer to this ID, so the code has no single
    // package and must stay out of the lists.
    icdCode(db(), "K36", "OTHER APPENDICITIS", "46");
    rvsCode(db(), "44950", "APPENDECTOMY", "45");
    const SearchCase cases[] = {
        {"1", SearchKind::ICD, "K3", {"K35.2|ACUTE APPENDICITIS WITH PERITONITIS|15600|8400",
                                      "K35.8|ACUTE APPENDICITIS|15600|8400"}},
        {"2", SearchKind::ICD, "K3", {"K35.2|ACUTE APPENDICITIS WITH PERITONITIS|12000|12000",
                                      "K35.8|ACUTE APPENDICITIS|12000|12000"}},
        {"1", SearchKind::RVS, "449", {"44950|APPENDICITIS|15600|8400"}},
        {"1", SearchKind::Desc, "ACUTE APP", {"K35.2|ACUTE APPENDICITIS WITH PERITONITIS|15600|8400",
                                              "K35.8|ACUTE APPENDICITIS|15600|8400"}},
        {"1", SearchKind::Desc, "OTHER APP", {}},
        // The package search lists a package as its ID names it: neither
        // row of an ID stored twice.
        {"1", SearchKind::CT, "", {"|APPENDICITIS|15600|8400"}},
        {"2", SearchKind::CT, "TWIN", {}},
    };
    expectSearches(db(), cases);
    const db::Recordset all = coding::caseRateList(db(), "1");
    // Three of the four codes remain, K35.8, K35.2 and 44950; K36 is the one dropped.
    EXPECT_EQ(all.recordCount(), 3);
    for (const db::Row &r : all.rows())
        EXPECT_EQ(db::Recordset::toText(r.value(0)), QStringLiteral("45 ")) << "the package's ID as stored, for Select";
}

TEST_P(CaseRateLists, OpeningListStopsAtAHundredASearchDoesNot)
{
    package(db(), {"40", "URINARY TRACT INFECTION", 8000, 2400, 5600});
    // The number is padded to three digits, A000 to A129, so the codes are distinct. The temporary
    // byte arrays live until the call ends, which is long enough because icdCode makes its own
    // strings from them.
    for (int i = 0; i < 130; ++i)
        icdCode(db(), QStringLiteral("A%1").arg(i, 3, 10, QLatin1Char('0')).toUtf8().constData(),
                QStringLiteral("ALPHA CONDITION %1").arg(i).toUtf8().constData(), "40");
    EXPECT_EQ(coding::caseRateList(db(), "1").recordCount(), 100);
    EXPECT_EQ(coding::searchCaseRates(db(), "1", SearchKind::Desc, "alpha").recordCount(), 130);
    // Even an empty search text gives all 130 rows, so the limit of 100 belongs to caseRateList
    // and not to a wide result.
    EXPECT_EQ(coding::searchCaseRates(db(), "1", SearchKind::Desc, "").recordCount(), 130);
}

// Quotes and statement text typed into the box are compared as plain characters. Nothing in the
// fixtures begins with them, so the expected count is 0 for all four kinds under both case rates.
TEST_P(CaseRateLists, SearchTextIsAValueInEveryKind)
{
    caseRates(db());
    // A code and a description that really hold an apostrophe show that such text can also be
    // found, so the zeros below do not come from apostrophes being unsearchable.
    icdCode(db(), "O'B1", "O'BRIEN SYNDROME", "40");
    for (SearchKind kind : {SearchKind::Desc, SearchKind::ICD, SearchKind::RVS, SearchKind::CT})
        for (const char *typed : {"'", "' OR '1'='1", "'; DELETE FROM Medicare.tbMedPackage; --", "x\") OR (\"1\"=\"1"})
            for (const char *strCase : {"1", "2"})
                EXPECT_EQ(coding::searchCaseRates(db(), strCase, kind, QString::fromUtf8(typed)).recordCount(), 0)
                    << int(kind) << typed;
    EXPECT_EQ(listed(coding::searchCaseRates(db(), "1", SearchKind::Desc, "O'BR")),
              QStringList{"O'B1|O'BRIEN SYNDROME|5600|2400"});
    EXPECT_EQ(listed(coding::searchCaseRates(db(), "1", SearchKind::ICD, "o'b")).size(), 1);
    // Still the six packages that caseRates put in, after all the searches above.
    EXPECT_EQ(count(db(), "SELECT COUNT(*) FROM Medicare.tbMedPackage"), 6);
}

CLAIMSDESK_ON_BOTH_ENGINES(CaseRateLists);

// ---------------------------------------------------------------------------

TEST(CaseRateRepetition, ReadsALeadingNumberRoundedAndRefusesWhatNoMultiplierHolds)
{
    // An empty optional stands for a refusal. An empty box counts as 1, halves go to the even
    // number (2.5 gives 2, 3.5 gives 4), and 0.4 is refused because it rounds to 0. The upper
    // limit is the largest qint16, so 32767 passes and 32768 does not.
    const std::pair<const char *, std::optional<qint16>> cases[] = {
        {"", 1},      {"1", 1},       {"2", 2},         {"2.5", 2},     {"3.5", 4},     {" 3 ", 3},
        {"4 times", 4}, {"0", {}},    {"0.4", {}},      {"-1", {}},     {"abc", {}},    {"32767", 32767},
        {"32768", {}}, {"1e10", {}},  {"99999999999999999999", {}},
    };
    for (const auto &[typed, expected] : cases)
        EXPECT_EQ(coding::repetitionCount(QString::fromUtf8(typed)), expected) << typed;
}

struct SelectCase {
    const char *name;
    const char *strCase;
    const char *strPatType;
    coding::CaseRatePick pick;
    // The text of the repetition box as typed, before any rounding; an empty text counts once.
    const char *repetition;
    // The window before: first case rate's caption and package, second's fee.
    const char *firstCaption;
    const char *firstPackage;
    const char *secondPF;
    coding::SelectOutcome outcome;
    QString code;
    // The whole sequence of writes, in order; an empty list means the window must not be touched
    // at all.
    QStringList calls;
};

// A package ID reaches ComputePackage less one, so 40 appears as 39. The fee is multiplied by the
// rounded count: 350 at "2.5" gives 700, and at 3 gives 1050. The total adds the other case rate's
// fee, 2400 + 1750.5 = 4,150.50. A first pick also switches the second lookup, off when the pick
// is NONE; a second pick leaves that button alone.
TEST(CaseRateSelect, WritesIntoTheWindowInItsOrder)
{
    using O = coding::SelectOutcome;
    const coding::CaseRatePick uti{"40", "N39.0", "URINARY TRACT INFECTION", "2400"};
    // It shares package 40 with the pick above but differs in code and name, so a refusal as
    // second case rate must come from the package and not from the caption.
    const coding::CaseRatePick cystitis{"40", "N30.0", "ACUTE CYSTITIS", "2400"};
    const coding::CaseRatePick hemo{"60", "90935", "HEMODIALYSIS, ONE SESSION", "350"};
    const SelectCase cases[] = {
        {"first", "1", "INPATIENT", uti, "", "NONE", "1", "", O::Done, "N39.0",
         {"setFirstProcMultiplier(1)", "lblCaseRates(0)=URINARY TRACT INFECTION", "ComputePackage(0, 39)",
          "cmdLookPackage(1).Enabled=True", "txtPF(0)=2400", "lblPF=2,400.00"}},
        {"first counted twice and a half", "1", "OUTPATIENT", hemo, "2.5", "NONE", "1", "", O::Done, "90935",
         {"setFirstProcMultiplier(2)", "lblCaseRates(0)=HEMODIALYSIS, ONE SESSION", "ComputePackage(0, 59)",
          "cmdLookPackage(1).Enabled=True", "txtPF(0)=700", "lblPF=700.00"}},
        {"first beside a second: the total is both fees", "1", "INPATIENT", uti, "1", "NONE", "1", "1750.5", O::Done,
         "N39.0",
         {"setFirstProcMultiplier(1)", "lblCaseRates(0)=URINARY TRACT INFECTION", "ComputePackage(0, 39)",
          "cmdLookPackage(1).Enabled=True", "txtPF(0)=2400", "lblPF=4,150.50"}},
        {"first named NONE", "1", "INPATIENT", {"1", "", "NONE", "0"}, "", "NONE", "1", "", O::Done, "",
         {"setFirstProcMultiplier(1)", "lblCaseRates(0)=NONE", "ComputePackage(0, 0)", "cmdLookPackage(1).Enabled=False",
          "txtPF(0)=0", "lblPF=0.00"}},
        {"second", "2", "INPATIENT", hemo, "3", "URINARY TRACT INFECTION", "40", "", O::Done, "90935",
         {"setSecondProcMultiplier(3)", "lblCaseRates(1)=HEMODIALYSIS, ONE SESSION", "ComputePackage(1, 59)",
          "txtPF(1)=1050", "lblPF=1,050.00"}},
        {"second equal to the first", "2", "INPATIENT", uti, "", "URINARY TRACT INFECTION", "40", "", O::Refused, "", {}},
        {"second: the first's package by another code", "2", "INPATIENT", cystitis, "", "URINARY TRACT INFECTION", "40",
         "", O::Refused, "", {}},
        {"empty row of an empty list", "1", "INPATIENT", {"", "", "", ""}, "", "NONE", "1", "", O::Nothing, "", {}},
        {"opened by no computation window", "1", "", uti, "", "NONE", "1", "", O::Done, "", {}},
        {"a count of 0", "1", "INPATIENT", uti, "0", "NONE", "1", "", O::Refused, "", {}},
        {"a count too large", "2", "OUTPATIENT", hemo, "40000", "URINARY TRACT INFECTION", "40", "", O::Refused, "", {}},
    };
    for (const SelectCase &c : cases) {
        // A new recorder for each row, so that neither calls nor captions carry over from the row
        // before.
        RecordingCaseRateTarget window;
        window.caption[0] = QString::fromUtf8(c.firstCaption);
        window.packageId[0] = QString::fromUtf8(c.firstPackage);
        window.pf[1] = QString::fromUtf8(c.secondPF);
        const coding::SelectResult r =
            coding::selectCaseRate(&window, c.strCase, c.strPatType, c.pick, QString::fromUtf8(c.repetition));
        EXPECT_EQ(r.outcome, c.outcome) << c.name;
        EXPECT_EQ(r.icdRvsCode, c.code) << c.name;
        EXPECT_EQ(window.calls, c.calls) << c.name;
        // A refusal must carry words for the clerk; the exact text is checked once, after the
        // loop.
        if (c.outcome == O::Refused) {
            EXPECT_FALSE(r.message.isEmpty()) << c.name;
        }
    }
    // The first package keeps the recorder's default "1" here while the pick names 40, so this
    // refusal rests on the equal caption alone.
    RecordingCaseRateTarget window;
    window.caption[0] = QStringLiteral("URINARY TRACT INFECTION");
    EXPECT_EQ(coding::selectCaseRate(&window, "2", "INPATIENT", uti, "").message,
              QStringLiteral("Already pick as first Case Rate!"));
}

// ---------------------------------------------------------------------------

class CaseRateLookupWindow : public ProgramTest {
protected:
    void SetUp() override
    {
        ProgramTest::SetUp();
        logIn(fresh());
        // The rows must be in before a window opens, since the lookup fills its list as it loads.
        caseRates(db());
    }
    void TearDown() override
    {
        // The windows go before the base class tears down what they were opened on.
        ui::unloadAll();
        ProgramTest::TearDown();
    }
    // The fields are set on the instance before it is loaded, because loading reads them: strCase
    // decides which list appears. Setting them afterwards would leave the opening list of the
    // wrong case rate.
    frmLookUp &open(const char *strCase, const char *patType = "INPATIENT")
    {
        auto &lookup = ui::instance<frmLookUp>();
        lookup.strCase = QString::fromLatin1(strCase);
        lookup.strPatType = QString::fromLatin1(patType);
        lookup.Target = &window_;
        return ui::loaded<frmLookUp>();
    }
    // Row 0 is the header, so the search starts at 1; -1 means the code is not listed.
    int rowOf(frmLookUp &lookup, const QString &code)
    {
        for (int r = 1; r < lookup.flxPackage->rows(); ++r)
            if (lookup.flxPackage->textMatrix(r, 1) == code)
                return r;
        return -1;
    }
    void click(frmLookUp &lookup, int row)
    {
        // The signal carries no row, so the current row has to be set before it is sent.
        lookup.flxPackage->setRow(row);
        emit lookup.flxPackage->cellClick();
    }
    RecordingCaseRateTarget window_;
    ScriptedUi ui_;
};

TEST_P(CaseRateLookupWindow, OpensOnTheListAndAppliesThePickWithItsCount)
{
    frmLookUp &lookup = open("1");
    EXPECT_EQ(lookup.windowTitle(), QStringLiteral("Search"));
    EXPECT_TRUE(lookup.optSearchType[0]->isChecked());
    // The header and the five codes listed as first case rate.
    EXPECT_EQ(lookup.flxPackage->rows(), 6);
    EXPECT_EQ(lookup.flxPackage->textMatrix(0, 0), QStringLiteral("PackageID. "));
    // The package's ID is kept in a column of no width: out of sight, yet there for Select to
    // read.
    EXPECT_EQ(lookup.flxPackage->colWidth(0), 0);
    EXPECT_EQ(lookup.flxPackage->colWidth(1), 900);
    EXPECT_EQ(lookup.flxPackage->colWidth(5), 0);
    EXPECT_FALSE(lookup.fraRepetition->isEnabled());
    EXPECT_EQ(lookup.txtRepitition->text(), QStringLiteral("1"));

    // A package counted per session opens the count; the count typed stays
    // for the next row clicked, which closes the frame again.
    click(lookup, rowOf(lookup, "90935"));
    EXPECT_TRUE(lookup.fraRepetition->isEnabled());
    lookup.txtRepitition->setText(QStringLiteral("2"));
    click(lookup, rowOf(lookup, "N39.0"));
    EXPECT_FALSE(lookup.fraRepetition->isEnabled());
    EXPECT_EQ(lookup.txtRepitition->text(), QStringLiteral("2"));
    // Button 1 is Select and button 0 is Cancel. The count of 2 typed for the earlier row still
    // applies although its frame is closed by now, so the fee becomes 2 x 2400 = 4800.
    lookup.cmdOptions[1]->click();
    EXPECT_FALSE(lookup.isLoaded());
    EXPECT_EQ(lookup.ICDRVSCode, QStringLiteral("N39.0"));
    EXPECT_EQ(window_.multiplier[0], 2);
    EXPECT_EQ(window_.pf[0], QStringLiteral("4800"));
    EXPECT_EQ(window_.packageId[0], QStringLiteral("40"));
}

TEST_P(CaseRateLookupWindow, SearchBoxAndKindsAndCancel)
{
    frmLookUp &lookup = open("1");
    // The list follows the keystrokes without Enter; the kind checked on opening searches
    // descriptions, so "ur" leaves one row under the header.
    QTest::keyClicks(lookup.txtSearch, "ur");
    EXPECT_EQ(lookup.flxPackage->rows(), 2);
    EXPECT_EQ(lookup.flxPackage->textMatrix(0, 0), QStringLiteral("PackageID ")) << "the search's header";
    EXPECT_EQ(lookup.flxPackage->textMatrix(1, 1), QStringLiteral("N39.0"));
    lookup.txtSearch->setText(QStringLiteral("zz"));
    EXPECT_EQ(lookup.flxPackage->rows(), 2);
    EXPECT_EQ(lookup.flxPackage->textMatrix(0, 0), QString()) << "nothing found: a blank header and one blank row";
    lookup.cmdOptions[1]->click();
    EXPECT_TRUE(lookup.isLoaded()) << "Select on the blank row does nothing";
    EXPECT_TRUE(window_.calls.isEmpty());
    lookup.txtSearch->clear();
    EXPECT_EQ(lookup.flxPackage->rows(), 6) << "an empty box: the opening list again";

    // Four packages under the header. They have no code to show, so the code column is closed, and
    // it must open again when the kind changes back.
    lookup.optSearchType[3]->setChecked(true);
    EXPECT_EQ(lookup.flxPackage->rows(), 5) << "every package by name";
    EXPECT_EQ(lookup.flxPackage->colWidth(1), 0);
    lookup.optSearchType[2]->setChecked(true);
    EXPECT_EQ(lookup.flxPackage->rows(), 3);
    EXPECT_EQ(lookup.flxPackage->colWidth(1), 900);

    lookup.cmdOptions[0]->click();
    EXPECT_FALSE(lookup.isLoaded());
    EXPECT_EQ(lookup.ICDRVSCode, QString());
    EXPECT_TRUE(window_.calls.isEmpty());
}

TEST_P(CaseRateLookupWindow, SecondCaseRateRefusedStaysOpen)
{
    // The window already holds package 40 as first case rate; N30.0 is another code of that
    // package, so choosing it must be refused.
    window_.caption[0] = QStringLiteral("URINARY TRACT INFECTION");
    window_.packageId[0] = QStringLiteral("40");
    frmLookUp &lookup = open("2");
    EXPECT_EQ(lookup.flxPackage->rows(), 5);
    lookup.flxPackage->setRow(rowOf(lookup, "N30.0"));
    // The message has to be announced before the click, because it appears while the click is
    // being handled.
    ui_.expectMessage("Already pick as first Case Rate!").withProgramTitle().withStyle(ui::Buttons::OK | ui::Icon::Exclamation);
    lookup.cmdOptions[1]->click();
    ui_.verify();
    EXPECT_TRUE(lookup.isLoaded());
    EXPECT_TRUE(window_.calls.isEmpty());

    // After the refusal another row can be picked in the same window, and a double click does what
    // Select does. The fee is 30% of 16000, 4800, at a count of 1.
    lookup.flxPackage->setRow(rowOf(lookup, "66984"));
    emit lookup.flxPackage->cellDblClick();
    EXPECT_FALSE(lookup.isLoaded());
    EXPECT_EQ(lookup.ICDRVSCode, QStringLiteral("66984"));
    EXPECT_EQ(window_.pf[1], QStringLiteral("4800"));
}

TEST_P(CaseRateLookupWindow, NoComputationWindowSelectOnlyCloses)
{
    // The target is set here too; it is the empty patient type that keeps Select from writing into
    // it or returning a code.
    frmLookUp &lookup = open("1", "");
    lookup.flxPackage->setRow(1);
    lookup.cmdOptions[1]->click();
    EXPECT_FALSE(lookup.isLoaded());
    EXPECT_EQ(lookup.ICDRVSCode, QString());
    EXPECT_TRUE(window_.calls.isEmpty());
}

CLAIMSDESK_ON_BOTH_ENGINES(CaseRateLookupWindow);

} // namespace
