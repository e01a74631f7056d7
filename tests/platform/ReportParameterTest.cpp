// Report parameters: set by position and by name, converted to their type,
// the later value winning, and the template's default when never set.
#include "platform/report/Report.h"
#include "platform/report/ReportError.h"

#include <gtest/gtest.h>

using namespace cd::report;

namespace {

// Each parameter shown in a field of its own, one per line, so that the
// rendered text tells what the report received.
const QString kTemplate = QStringLiteral(
    "parameter 1 \" @stridnum \" text\n"
    "parameter 2 \"ISHEMO\" boolean default=True\n"
    "parameter 3 \"@INTYEAR\" integer default=2024\n"
    "parameter 4 \"BENEFITDRUG\" number\n"
    "parameter 5 \"@STARTDATE\" date default=\"01/31/2024\"\n"
    "parameter 6 \"TITLE\" text default=\"PAYMENT REGISTER\"\n"
    "band detail height=80\n"
    "  field at=0,0  size=300,10 value=(\"id=\" & {?@STRIDNUM})\n"
    "  field at=0,10 size=300,10 value=(\"hemo=\" & {?ISHEMO})\n"
    "  field at=0,20 size=300,10 value=(\"year=\" & {?@INTYEAR})\n"
    "  field at=0,30 size=300,10 value=(\"drug=\" & ToText({?BENEFITDRUG}, \"#,##0.00\"))\n"
    "  field at=0,40 size=300,10 value=(\"start=\" & ToText({?@STARTDATE}, \"mm/dd/yyyy\"))\n"
    "  field at=0,50 size=300,10 value=(\"title=\" & {?TITLE})\n"
    "end\n");

// Parses the template afresh on each call, so every test and every case starts with no parameter
// set. The name given here is the one a report's error messages quote.
std::unique_ptr<Report> open()
{
    return Report::fromText(kTemplate, QStringLiteral("Parameters.rpt"));
}

// Renders the report and splits its text into lines. With one field per line in the order of the
// parameters, entry n - 1 shows parameter n: entry 4 is the start date, parameter 5.
QStringList shown(Report &r)
{
    return r.render().plainText().split(u'\n');
}

TEST(ReportParameter, NeverSetTakesTheTemplateDefaultWithoutAsking)
{
    auto r = open();
    // Parameters 1 and 4 declare no default: the text one prints as nothing, the number one as
    // 0.00 through its mask.
    EXPECT_EQ(shown(*r), (QStringList{"id=", "hemo=True", "year=2024", "drug=0.00", "start=01/31/2024", "title=PAYMENT REGISTER"}));
    // Checked after the rendering: printing a default does not count as setting the parameter.
    // currentValue() still answers with the default.
    EXPECT_FALSE(r->parameter(1).hasCurrentValue());
    EXPECT_EQ(r->parameter(6).currentValue(), QVariant(QStringLiteral("PAYMENT REGISTER")));
}

TEST(ReportParameter, ByPositionAndByTrimmedUpperCasedName)
{
    auto r = open();
    ASSERT_EQ(r->parameterCount(), 6);
    // The field is named " @stridnum " in the template.
    ParameterField *byName = r->findParameter(QStringLiteral("@STRIDNUM"));
    // Stops the test on null, since the pointer is dereferenced below.
    ASSERT_NE(byName, nullptr);
    // Compares addresses: both lookups must reach the same field object, so that a value set one
    // way is seen the other way.
    EXPECT_EQ(byName, &r->parameter(1));
    EXPECT_EQ(byName->name(), QStringLiteral(" @stridnum "));
    // Case and outer blanks are ignored, but a blank inside the name or a missing @ makes it
    // another name.
    EXPECT_EQ(r->findParameter(QStringLiteral("  @strIDnum")), byName);
    EXPECT_EQ(r->findParameter(QStringLiteral("@STR IDNUM")), nullptr);
    EXPECT_EQ(r->findParameter(QStringLiteral("STRIDNUM")), nullptr);
    // An unknown name is reported by a false result, where an unknown position throws a
    // ReportError.
    EXPECT_FALSE(r->setParameter(QStringLiteral("@IDNUM"), QStringLiteral("x")));

    // The leading zeros must survive: a text parameter keeps its digits as given.
    r->setParameter(1, QStringLiteral("000123"));
    EXPECT_TRUE(r->setParameter(QStringLiteral("title"), QStringLiteral("Payment Register by O.R.")));
    const QStringList s = shown(*r);
    EXPECT_EQ(s[0], QStringLiteral("id=000123"));
    EXPECT_EQ(s[5], QStringLiteral("title=Payment Register by O.R."));

    // A walk over the fields, as the report windows do it.
    std::vector<int> positions;
    for (ParameterField *p : r->parameterFields())
        positions.push_back(p->position());
    EXPECT_EQ(positions, (std::vector<int>{1, 2, 3, 4, 5, 6}));
}

TEST(ReportParameter, LaterWriteWinsWhicheverWayEachCame)
{
    auto r = open();
    r->setParameter(1, QStringLiteral("first"));
    r->setParameter(QStringLiteral("@STRIDNUM"), QStringLiteral("second"));
    EXPECT_EQ(shown(*r)[0], QStringLiteral("id=second"));
    // The third way to write, through the field itself. The report has already been rendered by
    // now, and the next rendering must still pick up the new value.
    r->parameter(1).setCurrentValue(QStringLiteral("third"));
    EXPECT_EQ(shown(*r)[0], QStringLiteral("id=third"));
    // A null value puts the default back.
    r->setParameter(2, false);
    // False is set first because the default is True: had the null been ignored, the line would
    // read hemo=False.
    r->setParameter(2, QVariant());
    EXPECT_EQ(shown(*r)[1], QStringLiteral("hemo=True"));
}

TEST(ReportParameter, ValuesConvertToTheFieldsType)
{
    // Each row is a value as a caller may pass it and the line it must print. The row with -32768
    // is the lowest value a 16-bit integer holds.
    const struct {
        int position;
        QVariant value;
        const char *shows;
    } cases[] = {
        {1, 42, "id=42"},
        {1, true, "id=True"},
        {2, false, "hemo=False"},
        {2, QStringLiteral("true"), "hemo=True"},
        {2, QStringLiteral("0"), "hemo=False"},
        {2, 1, "hemo=True"},
        {3, QStringLiteral("2025"), "year=2025"},
        {3, 12.5, "year=12"},             // half to even
        {3, 13.5, "year=14"},
        {3, -32768, "year=-32768"},
        {4, 1500.25, "drug=1,500.25"},
        {4, QStringLiteral("1,500.25"), "drug=1,500.25"},
        {5, QDate(2024, 2, 29), "start=02/29/2024"},
        {5, QStringLiteral("3/1/2024"), "start=03/01/2024"},
        {5, QDateTime(QDate(2023, 12, 1), QTime(14, 7)), "start=12/01/2023"},
    };
    for (const auto &c : cases) {
        // A new report for each case, so that no value left by an earlier row can make a later one
        // pass.
        auto r = open();
        r->setParameter(c.position, c.value);
        EXPECT_EQ(shown(*r)[c.position - 1], QString::fromUtf8(c.shows)) << c.shows;
    }
}

TEST(ReportParameter, ValueThatDoesNotConvertIsRefusedAndTheOldOneStays)
{
    // Near misses of the accepted forms: 40000 is above the 16-bit limit of 32767, "1,50" has a
    // comma without three digits after it, and "31/01/2024" puts 31 where the month belongs.
    const struct {
        int position;
        QVariant value;
        const char *message;
    } cases[] = {
        {2, QStringLiteral("maybe"), "The value \"maybe\" does not suit the boolean parameter ISHEMO."},
        {3, 40000, "The value \"40000\" does not suit the integer parameter @INTYEAR."},
        {3, QStringLiteral("twenty"), "The value \"twenty\" does not suit the integer parameter @INTYEAR."},
        {4, QStringLiteral("1,50"), "The value \"1,50\" does not suit the number parameter BENEFITDRUG."},
        {5, QStringLiteral("31/01/2024"), "The value \"31/01/2024\" does not suit the date parameter @STARTDATE."},
        {5, 12, "The value \"12\" does not suit the date parameter @STARTDATE."},
    };
    for (const auto &c : cases) {
        auto r = open();
        try {
            r->setParameter(c.position, c.value);
            // Reached only if the value was accepted. FAIL leaves the whole test, so the remaining
            // rows are not tried.
            FAIL() << c.message;
        } catch (const ReportError &e) {
            EXPECT_EQ(e.description(), QString::fromUtf8(c.message));
        }
        // The parameter was unset before the attempt, so it must be unset after it: the refused
        // value is not stored even in part.
        EXPECT_FALSE(r->parameter(c.position).hasCurrentValue()) << c.message;
    }
}

TEST(ReportParameter, PositionTheTemplateLacksIsAnError)
{
    auto r = open();
    // Positions count from 1, so 0 lies just before the first and 7 just after the last of the
    // six.
    for (int position : {0, 7, 109}) {
        try {
            r->parameter(position);
            FAIL() << position;
        } catch (const ReportError &e) {
            EXPECT_EQ(e.description(), QStringLiteral("The report Parameters.rpt has no parameter field at position %1 (it has 6).")
                                           .arg(position));
        }
    }
}

} // namespace
