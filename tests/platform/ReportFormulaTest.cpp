// Formula fields: found by name and index, given the texts the callers
// write, evaluated, and deciding what is shown.
#include "platform/report/Report.h"
#include "platform/report/ReportError.h"

#include <gtest/gtest.h>

using namespace cd::report;

namespace {

// The tracking-number switch of the claim form: a formula sets the option,
// a text and a whole band depend on it.
const QString kOptions = QStringLiteral(
    "parameter 1 \"TRACKING\" text default=\"0123456789AB\"\n"
    "formula Options = BooleanVar ShowTrackingNumber:=false\n"
    "formula Label = StringVar Caption := \"Tracking No.\"\n"
    "band detail height=20\n"
    "  text  at=0,0 size=200,10 text=\"form\"\n"
    "  field at=0,10 size=200,10 value=(Caption & \" \" & {?TRACKING}) visible=ShowTrackingNumber\n"
    "end\n"
    "band report-footer height=10 visible=(not ShowTrackingNumber)\n"
    "  text at=0,0 size=200,10 text=\"no tracking number\"\n"
    "end\n");

// Formulas count from 1 in the order of the template. The search takes the name with or without
// its braces and in any case, but needs the whole name: "{@Option}" finds nothing and gives null,
// while an index past the end throws. The addresses are compared to show that both ways lead to
// the same object, so a text set through one is seen through the other.
TEST(ReportFormula, FoundByBracedNameAndByIndex)
{
    auto r = Report::fromText(kOptions, QStringLiteral("Options.rpt"));
    ASSERT_EQ(r->formulaCount(), 2);
    EXPECT_EQ(r->formula(1).name(), QStringLiteral("{@Options}"));
    EXPECT_EQ(r->formula(2).name(), QStringLiteral("{@Label}"));
    EXPECT_EQ(r->findFormula(QStringLiteral("{@Options}")), &r->formula(1));
    EXPECT_EQ(r->findFormula(QStringLiteral("options")), &r->formula(1));
    EXPECT_EQ(r->findFormula(QStringLiteral("{@Option}")), nullptr);
    EXPECT_EQ(r->formula(1).text(), QStringLiteral("BooleanVar ShowTrackingNumber:=false"));
    EXPECT_THROW(r->formula(3), ReportError);
}

// The formula sets a variable that the field and the footer band read in opposite senses, so
// exactly one of the two lines appears under "form". The caption comes the same way from the
// second formula, which no element names.
TEST(ReportFormula, TheCallersTextsSwitchWhatIsShown)
{
    // The spellings vary in case, blanks, an "as boolean" and a leading "Global". In "1 = 1" the
    // single equals sign compares, giving true, while ":=" assigns. A declaration without a value
    // leaves the variable false.
    const struct {
        const char *text;
        bool shown;
    } cases[] = {
        {"BooleanVar ShowTrackingNumber:= True as boolean", true},
        {"BooleanVar ShowTrackingNumber:= False as boolean", false},
        {"BooleanVar ShowTrackingNumber:=true", true},
        {"BooleanVar ShowTrackingNumber:=false", false},
        {"booleanvar showtrackingnumber := TRUE", true},
        {"Global BooleanVar ShowTrackingNumber := 1 = 1", true},
        {"BooleanVar ShowTrackingNumber", false},
        {"", false}, // an emptied formula sets nothing: the variable keeps its default
    };
    for (const auto &c : cases) {
        // A fresh report for every case, so that a switch left on by one text cannot make the next
        // one pass.
        auto r = Report::fromText(kOptions, QStringLiteral("Options.rpt"));
        // The claim form driver looks through the formulas in index order
        // for the first named "{@Options}".
        for (int i = 1; i <= r->formulaCount(); ++i) {
            if (r->formula(i).name() == QLatin1String("{@Options}")) {
                r->formula(i).setText(QString::fromUtf8(c.text));
                break;
            }
        }
        const QString text = r->render().plainText();
        if (c.shown)
            EXPECT_EQ(text, QStringLiteral("form\nTracking No. 0123456789AB")) << c.text;
        else
            EXPECT_EQ(text, QStringLiteral("form\nno tracking number")) << c.text;
    }
}

// Setting a text is all or nothing: the new one is compiled first, and a failure throws and leaves
// the formula as it was.
TEST(ReportFormula, TextThatDoesNotCompileIsRefusedAndTheOldTextStays)
{
    auto r = Report::fromText(kOptions, QStringLiteral("Options.rpt"));
    FormulaField &f = *r->findFormula(QStringLiteral("{@Options}"));
    // The text set first differs from the template's own, so the checks at the end can tell "the
    // previous text stays" from "the template's text comes back".
    f.setText(QStringLiteral("BooleanVar ShowTrackingNumber:=true"));
    // In turn: an unknown type name, an assignment and a comparison without a right side, a text
    // variable where the template needs a boolean, and a formula that reads itself.
    for (const char *bad : {"BooleanVar ShowTrackingNumber:= True as bool", "BooleanVar ShowTrackingNumber:=", "ShowTrackingNumber = ",
                            "StringVar ShowTrackingNumber := \"x\"", "{@Options}"}) {
        try {
            f.setText(QString::fromUtf8(bad));
            FAIL() << bad;
        } catch (const ReportError &e) {
            EXPECT_TRUE(e.description().startsWith(QStringLiteral("The formula {@Options} of Options.rpt")))
                << e.description().toStdString();
        }
    }
    EXPECT_EQ(f.text(), QStringLiteral("BooleanVar ShowTrackingNumber:=true"));
    // The report must still render with the earlier text, not merely return it.
    EXPECT_EQ(r->render().plainText(), QStringLiteral("form\nTracking No. 0123456789AB"));
}

// The small language: one formula's text, and what a field shows of it.
TEST(ReportFormula, Evaluation)
{
    // One field shows formula F, whose empty text each case replaces. The parameters supply a
    // date, a number and a text with fixed defaults, so the results can be worked out by hand.
    const QString tmpl = QStringLiteral(
        "parameter \"D\" date default=\"01/31/2024\"\n"
        "parameter \"N\" integer default=7\n"
        "parameter \"T\" text default=\"Y\"\n"
        "formula F = \"\"\n"
        "band detail height=10\n"
        "  field at=0,0 size=400,10 value={@F}\n"
        "end\n");
    // Some results that show the rules: 9 - 10 / 4 is 6.5, so division keeps its fraction. -{?N} +
    // 1 is -7 + 1 = -6, as the sign binds first. In "2.50" as number * 2 the conversion comes
    // before the product. Statements run in order and the last gives the value: x is 5, then 10,
    // and 11 is shown. An "if" without "else" shows nothing when it fails. Dates count in days, so
    // January 31 + 1 is February 1, and two dates subtract to a number.
    const struct {
        const char *text;
        const char *shows;
    } cases[] = {
        {"\"PHIC\"", "PHIC"},
        {"'it''s' & \" \"\"quoted\"\"\"", "it's \"quoted\""},
        {"1 + 2 * 3", "7"},
        {"(1 + 2) * 3 - 10 / 4", "6.5"},
        {"-{?N} + 1", "-6"},
        {"\"No. \" & {?N}", "No. 7"},
        {"if {?T} = \"Y\" then \"Hospital claim\" else \"Member claim\"", "Hospital claim"},
        {"if {?T} <> \"Y\" then \"x\"", ""},
        {"{?N} > 5 and not ({?N} >= 8) or false", "True"},
        {"NumberVar x := 5; x := x * 2; x + 1", "11"},
        {"StringVar s := \"a\"; s & s // a comment\n", "aa"},
        {"ToText({?D} + 1, \"mm/dd/yyyy\")", "02/01/2024"},
        {"ToText({?D}, \"mmmm d, yyyy\")", "January 31, 2024"},
        {"({?D} + 30) - {?D}", "30"},
        {"ToText(1234.5, \"###,###,##0.00\")", "1,234.50"},
        {"\"2.50\" as number * 2", "5"},
        {"\"12/25/2023\" as date", "12/25/2023"},
        {"1 as boolean", "True"},
        {"\"abc\" < \"abd\"", "True"},
    };
    for (const auto &c : cases) {
        auto r = Report::fromText(tmpl, QStringLiteral("Eval.rpt"));
        r->formula(1).setText(QString::fromUtf8(c.text));
        EXPECT_EQ(r->render().plainText(), QString::fromUtf8(c.shows)) << c.text;
    }
}

// The same failure is reported in two ways, depending on when the expression is worked out. N
// moves the division by zero from the formula to the second field and then removes it.
TEST(ReportFormula, FailureWhileShowingNamesTheTemplateLineAndFormula)
{
    // Worked out before the rows (it reads none): the formula's own line.
    auto r = Report::fromText(QStringLiteral("parameter \"N\" integer\n"
                                             "formula Ratio = 10 / {?N}\n"
                                             "band detail height=10\n"
                                             "  field at=0,0 size=100,10 value={@Ratio}\n"
                                             "  field at=0,0 size=100,10 value=(1 / ({?N} - 4))\n"
                                             "end\n"),
                              QStringLiteral("Ratio.rpt"));
    try {
        r->render();
        FAIL() << "divided by zero";
    } catch (const ReportError &e) {
        EXPECT_EQ(e.description(), QStringLiteral("Ratio.rpt, line 2: formula {@Ratio}: division by zero"));
    }
    // Worked out as the band is laid out: the element's line.
    r->setParameter(1, 4);
    try {
        r->render();
        FAIL() << "divided by zero";
    } catch (const ReportError &e) {
        EXPECT_EQ(e.description(), QStringLiteral("Ratio.rpt, line 5: division by zero"));
    }
    // The report can be rendered again after a failure: N = 5 gives 10 / 5 = 2 and 1 / (5 - 4) =
    // 1.
    r->setParameter(1, 5);
    EXPECT_EQ(r->render().plainText(), QStringLiteral("2\n1"));
    // This text compiles, so setText must not throw; that "ten" is no number comes out when the
    // value is worked out.
    r->formula(1).setText(QStringLiteral("\"ten\" as number"));
    EXPECT_THROW(r->render(), ReportError);
}

// Share reads Rate, and a text element reads Share by its name in braces within the text.
TEST(ReportFormula, OneFormulaReadsAnother)
{
    auto r = Report::fromText(QStringLiteral("formula Rate = 0.25\n"
                                             "formula Share = ToText(1000 * {@Rate}, \"#,##0.00\")\n"
                                             "band detail height=10\n"
                                             "  text at=0,0 size=100,10 text=\"share {@Share}\"\n"
                                             "end\n"),
                              QStringLiteral("Share.rpt"));
    EXPECT_EQ(r->render().plainText(), QStringLiteral("share 250.00"));
    // Only Rate changes, yet the next render shows 1000 * 0.5 = 500.00: Share is worked out anew
    // for each render and not kept from the last.
    r->formula(1).setText(QStringLiteral("0.5"));
    EXPECT_EQ(r->render().plainText(), QStringLiteral("share 500.00"));
    // A new text may not close a circle.
    EXPECT_THROW(r->formula(1).setText(QStringLiteral("{@Share} as number")), ReportError);
}

} // namespace
