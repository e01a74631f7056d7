// Report templates: a broken template fails when it is opened, naming its
// file and line; templates are found by the names the windows use, in any
// case; every shipped template opens.
#include "platform/fmt/Format.h"
#include "platform/report/FieldFormat.h"
#include "platform/report/Layout.h"
#include "platform/report/Measure.h"
#include "platform/report/PagePainter.h"
#include "platform/report/Report.h"
#include "platform/report/ReportError.h"
#include "platform/report/TemplateLocator.h"
#include "tests/platform/ReportTextShown.h"

#include <QSettings>
#include <gtest/gtest.h>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QRegularExpression>
#include <functional>
#include <QTemporaryDir>

using namespace cd::report;

namespace {

QString dataFolder()
{
    return QDir(QString::fromUtf8(CLAIMSDESK_SOURCE_DIR)).filePath(QStringLiteral("tests/platform/data/report/Reports"));
}

// Restores the template folder the program would find.
struct RootGuard {
    explicit RootGuard(const QString &root) { TemplateLocator::setRoot(root); }
    ~RootGuard() { TemplateLocator::setRoot({}); }
};

const QString kHeader = QStringLiteral(
    "parameter \"@STRIDNUM\" text\n"        // 1
    "table P = Medicare.dbo.tbMedPatient\n" // 2
    "data main\n"                           // 3
    "  query SELECT IDNum FROM {P} WHERE IDNum = ?\n"
    "  bind {?@STRIDNUM}\n"                 // 5
    "  field IDNum text\n"                  // 6
    "end\n");                               // 7

struct Broken {
    const char *what;
    QString text;
    int line;
    const char *message;
};

class BrokenTemplate : public ::testing::TestWithParam<Broken> {};

TEST_P(BrokenTemplate, FailsAtLoadWithFileAndLine)
{
    const Broken &b = GetParam();
    try {
        Report::fromText(b.text, QStringLiteral("\\Reports\\Test.rpt"));
        FAIL() << b.what << ": the template loaded";
    } catch (const ReportError &e) {
        EXPECT_EQ(e.file(), QStringLiteral("\\Reports\\Test.rpt")) << b.what;
        EXPECT_EQ(e.line(), b.line) << b.what << ": " << e.description().toStdString();
        EXPECT_TRUE(e.description().contains(QString::fromUtf8(b.message)))
            << b.what << ": " << e.description().toStdString();
        EXPECT_TRUE(e.description().startsWith(QStringLiteral("\\Reports\\Test.rpt, line %1: ").arg(b.line)))
            << e.description().toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BrokenTemplate,
    ::testing::Values(
        Broken{"unknown element", kHeader + "band detail height=10\n  textt at=0,0 size=1,1 text=\"x\"\nend\n", 9,
               "unknown element 'textt'"},
        Broken{"unknown field", kHeader + "band detail height=10\n  field at=0,0 size=1,1 value={IDNumber}\nend\n", 9,
               "unknown field {IDNumber}"},
        Broken{"unknown field of another source", kHeader + "band detail height=10\n  field at=0,0 size=1,1 value={other.IDNum}\nend\n",
               9, "unknown field {other.IDNum}"},
        Broken{"unknown parameter", kHeader + "band detail height=10\n  field at=0,0 size=1,1 value={?@IDNUM}\nend\n", 9,
               "unknown parameter {?@IDNUM}"},
        Broken{"unknown parameter in text", kHeader + "band detail height=10\n  text at=0,0 size=1,1 text=\"No. {?NUMBER}\"\nend\n",
               9, "unknown parameter {?NUMBER}"},
        Broken{"formula syntax", kHeader + "formula Total = 1 +\n", 8, "a value is missing"},
        Broken{"formula on its second line", kHeader + "formula Total = \"\"\"\n  NumberVar x := 1;\n  x * * 2\n\"\"\"\n", 10,
               "unexpected '*'"},
        Broken{"unclosed text in a formula", QStringLiteral("formula F = \"open\n"), 1, "not closed"},
        Broken{"unknown attribute", kHeader + "band detail height=10\n  field at=0,0 size=1,1 value={IDNum} colour=red\nend\n", 9,
               "unknown attribute 'colour'"},
        Broken{"band not closed", kHeader + "band detail height=10\n  text at=0,0 size=1,1 text=\"x\"\n", 8, "not closed with 'end'"},
        Broken{"end without block", QStringLiteral("page size=letter\nend\n"), 2, "without a block"},
        Broken{"unknown statement", QStringLiteral("page size=letter\nheader \"x\"\n"), 2, "unknown statement 'header'"},
        Broken{"unknown parameter type", QStringLiteral("parameter \"A\" money\n"), 1, "unknown parameter type 'money'"},
        Broken{"parameter out of order", QStringLiteral("parameter 1 \"A\" text\nparameter 3 \"B\" text\n"), 2,
               "number 2, not 3"},
        Broken{"parameter twice", QStringLiteral("parameter \"A\" text\nparameter \" a \" text\n"), 2, "declared twice"},
        Broken{"bad default", QStringLiteral("parameter \"D\" date default=\"13/45/2024\"\n"), 1, "does not suit the date parameter"},
        Broken{"16-bit integer default", QStringLiteral("parameter \"N\" integer default=40000\n"), 1, "does not suit the integer parameter"},
        Broken{"bound values do not match", QStringLiteral("table P = Medicare.dbo.tbMedPatient\ndata main\n  query SELECT IDNum FROM {P} WHERE IDNum = ? AND x = ?\n"
                                                           "  bind \"1\"\n  field IDNum text\nend\n"),
               4, "2 '?' but 1 bound"},
        Broken{"unknown procedure", QStringLiteral("data main\n  call Medicare..MedicRep_NoSuchReport\n  field IDNum text\nend\n"), 2,
               "unknown procedure Medicare..MedicRep_NoSuchReport"},
        Broken{"unknown table", QStringLiteral("data main\n  query SELECT IDNum FROM {Patients}\n  field IDNum text\nend\n"), 2,
               "unknown table {Patients}"},
        Broken{"formula refers to itself", QStringLiteral("formula A = {@B} + 1\nformula B = {@A}\n"), 2, "refers to itself"},
        Broken{"undeclared variable", QStringLiteral("band detail height=10\n  text at=0,0 size=1,1 visible=ShowTotals text=\"x\"\nend\n"),
               2, "unknown name ShowTotals"},
        Broken{"variable of two types", QStringLiteral("formula A = BooleanVar Show := true\nformula B = StringVar Show := \"x\"\n"), 2,
               "another type"},
        Broken{"page count in the body", QStringLiteral("band detail height=10\n  field at=0,0 size=1,1 value=TotalPages\nend\n"), 2,
               "TotalPages"},
        Broken{"unknown group", kHeader + "band group-footer Receipt height=10\nend\n", 8, "unknown group Receipt"},
        Broken{"summary of an unknown group", kHeader + "group G key={IDNum}\nband detail height=10\n  field at=0,0 size=1,1 value=Sum({IDNum}, H)\nend\n",
               10, "unknown group H"},
        Broken{"unknown subreport", QStringLiteral("band detail height=10\n  subreport at=0,0 size=10,10 name=\"Lines.rpt\"\nend\n"), 2,
               "unknown subreport \"Lines.rpt\""},
        Broken{"subreport with a page header", QStringLiteral("subreport \"Lines.rpt\"\n  band page-header height=10\n  end\nend\n"), 2,
               "no page header"},
        Broken{"picture that is not there", QStringLiteral("band detail height=10\n  picture at=0,0 size=10,10 file=\"missing.png\"\nend\n"), 2,
               "cannot be read"},
        Broken{"element without a place", QStringLiteral("band detail height=10\n  text size=10,10 text=\"x\"\nend\n"), 2, "at=x,y"}));

TEST(ReportTemplate, BrokenFileOpenedByItsNameNamesThatNameAndLine)
{
    RootGuard root(dataFolder());
    try {
        Report::open(QStringLiteral("\\Reports\\Broken.rpt"));
        FAIL() << "the broken template loaded";
    } catch (const ReportError &e) {
        EXPECT_EQ(e.description(), QStringLiteral("\\Reports\\Broken.rpt, line 6: unknown element 'textfield'"));
    }
}

TEST(ReportTemplate, NamesResolveInAnyCaseWithEitherSlash)
{
    RootGuard root(dataFolder());
    const struct {
        const char *name;
        const char *text;
    } cases[] = {
        {"\\Reports\\Plain.rpt", "plain template"},
        {"\\REPORTS\\PLAIN.RPT", "plain template"},
        {"/reports/plain.rpt", "plain template"},
        {"Plain.rpt", "plain template"},
        {"\\Reports\\HOVEK\\Sample.rpt", "hovek sample"},
        {"\\reports\\hovek\\SAMPLE.rpt", "hovek sample"},
        {"\\REPORTS\\KSV\\Transmittal3.rpt", "ksv transmittal"},
        {"\\REPORTS\\ksv\\\\transmittal3.RPT", "ksv transmittal"},
    };
    for (const auto &c : cases) {
        const QString name = QString::fromUtf8(c.name);
        std::unique_ptr<Report> r = Report::open(name);
        EXPECT_EQ(r->render().plainText(), QString::fromUtf8(c.text)) << c.name;
    }
}

TEST(ReportTemplate, MissingTemplateIsAnErrorNamingIt)
{
    RootGuard root(dataFolder());
    // A site with no folder of its own, and the empty site code.
    for (const char *name : {"\\REPORTS\\ZORB\\Transmittal3.rpt", "\\REPORTS\\\\Transmittal3.rpt", "\\Reports\\Nothing.rpt",
                             "\\Reports\\HOVEK", "\\Reports\\..\\Reports\\Plain.rpt"}) {
        try {
            Report::open(QString::fromUtf8(name));
            FAIL() << name << " was found";
        } catch (const ReportError &e) {
            EXPECT_TRUE(e.description().startsWith(QStringLiteral("The report template %1 was not found").arg(QString::fromUtf8(name))))
                << e.description().toStdString();
        }
    }
}

TEST(ReportTemplate, TheFolderComesFromTheSettingWhenNoneIsSet)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QDir(dir.path()).mkpath(QStringLiteral("site"));
    QFile f(dir.filePath(QStringLiteral("site/Only.rpt")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("band detail height=10\n  text at=0,0 size=100,10 text=\"from the setting\"\nend\n");
    f.close();
    QSettings settings;
    settings.setValue(QLatin1String(TemplateFolderSetting), dir.path());
    EXPECT_EQ(TemplateLocator::root(), dir.path());
    EXPECT_EQ(Report::open(QStringLiteral("\\REPORTS\\SITE\\only.rpt"))->render().plainText(), QStringLiteral("from the setting"));
    settings.remove(QLatin1String(TemplateFolderSetting));
    // Without a setting, a program run from its build folder finds the source tree's templates.
    EXPECT_TRUE(QFileInfo(TemplateLocator::root()).isDir()) << TemplateLocator::root().toStdString();
    EXPECT_TRUE(TemplateLocator::root().endsWith(QStringLiteral("reports-templates")));
}

TEST(ReportTemplate, AFileOpenedAgainIsTheSameUntilItChanges)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("Kept.rpt"));
    const auto write = [&](const char *text) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write("formula Shown = \"");
        f.write(text);
        f.write("\"\nband detail height=10\n  field at=0,0 size=100,10 value={@Shown}\nend\n");
    };
    write("first");
    std::unique_ptr<Report> changed = Report::openFile(path);
    changed->formula(1).setText(QStringLiteral("\"changed\""));
    EXPECT_EQ(changed->render().plainText(), QStringLiteral("changed"));
    // What one report changed is its own: the next opening is the file's.
    EXPECT_EQ(Report::openFile(path)->render().plainText(), QStringLiteral("first"));

    // Rewritten at once, the same size: read again all the same.
    write("other");
    EXPECT_EQ(Report::openFile(path)->render().plainText(), QStringLiteral("other"));
    write("broke\n");
    EXPECT_THROW(Report::openFile(path), ReportError);
    write("first");
    EXPECT_EQ(Report::openFile(path)->render().plainText(), QStringLiteral("first"));
}

TEST(ReportTemplate, EveryShippedTemplateOpens)
{
    const QString root = TemplateLocator::root();
    int count = 0;
    QDirIterator it(root, {QStringLiteral("*.rpt")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        EXPECT_NO_THROW(Report::openFile(path)) << path.toStdString();
        ++count;
    }
    EXPECT_GE(count, 3);
}

TEST(ReportTemplate, ExplicitUnitsAndPageSizes)
{
    auto r = Report::fromText(QStringLiteral("units mm\n"
                                             "page size=folio orientation=landscape margins=10\n"
                                             "band detail height=20\n"
                                             "  text at=5,5 size=1in,10pt text=\"x\"\n"
                                             "end\n"),
                              QStringLiteral("Units.rpt"));
    const Document doc = r->render();
    EXPECT_DOUBLE_EQ(doc.pageSize.width(), 936.0);
    EXPECT_DOUBLE_EQ(doc.pageSize.height(), 612.0);
    ASSERT_EQ(doc.pages.at(0).items.size(), 1u);
    const QRectF rect = doc.pages[0].items[0].rect;
    EXPECT_NEAR(rect.left(), (10 + 5) * 72 / 25.4, 1e-9);
    EXPECT_NEAR(rect.width(), 72.0, 1e-9);
    EXPECT_NEAR(rect.height(), 10.0, 1e-9);
}

// Two columns side by side, as the logbooks print their row number beside
// the admission number: a right-aligned "1" and "119816" read apart, with
// no ink at the edge their boxes share; a word longer than its box is cut
// off at the box's edges rather than printed across the next column or
// wrapped below its box.
TEST(ReportTemplate, TextKeepsInsideItsBoxClearOfTheNextColumn)
{
    auto r = Report::fromText(QStringLiteral("font \"DejaVu Sans\" 8\n"
                                             "page size=letter margins=36\n"
                                             "band detail height=12\n"
                                             "  text at=0,0 size=50,11 align=right text=\"1\"\n"
                                             "  text at=50,0 size=80,11 text=\"119816\"\n"
                                             "  text at=200,0 size=20,11 text=\"WWWWWWWWWWWW\"\n"
                                             "end\n"),
                              QStringLiteral("Columns.rpt"));
    const Document doc = r->render();
    constexpr double dpi = 288; // four pixels a point
    const QImage page = pageImage(doc, 0, dpi);
    const auto px = [](double points) { return qRound(points * dpi / 72.0); };
    const auto inked = [&](double left, double top, double right, double bottom) {
        for (int y = px(top); y < px(bottom); ++y)
            for (int x = px(left); x < px(right); ++x)
                if (qGray(page.pixel(x, y)) < 160)
                    return true;
        return false;
    };
    // Both texts print, apart at the edge of their boxes (x = 36 + 50).
    EXPECT_TRUE(inked(36, 36, 86, 47));
    EXPECT_TRUE(inked(86, 36, 166, 47));
    EXPECT_FALSE(inked(86 - 1.2, 36, 86 + 1.2, 60)) << "\"1\" and \"119816\" run together";
    // The long word: inside its box (x 236 to 256, y 36 to 47) and nowhere else.
    EXPECT_TRUE(inked(236, 36, 256, 47));
    EXPECT_FALSE(inked(256, 30, 320, 80)) << "runs past its box";
    EXPECT_FALSE(inked(230, 47, 256, 80)) << "wraps below its box";
}

// The one text item a template of one band places, with `text` given.
Item onlyText(const QString &band, const QString &text)
{
    auto r = Report::fromText(QStringLiteral("font \"DejaVu Sans\" 8\n"
                                             "page size=letter margins=36\n"
                                             "parameter \"TEXT\" text\n") +
                                  band,
                              QStringLiteral("Text.rpt"));
    r->setParameter(QStringLiteral("TEXT"), text);
    const Document doc = r->render();
    for (const Item &i : doc.pages.at(0).items)
        if (i.kind == Item::Text)
            return i;
    ADD_FAILURE() << "no text placed";
    return {};
}

// A name that fills its column, as the lists print a patient or a member:
// where the box has room for one line, it is drawn smaller rather than
// losing its last word (and the top of a hidden second line printing over
// the next row); where it has room for two, it wraps at its own size. It
// shows whole on the screen and on paper alike.
TEST(ReportTemplate, ATextThatFillsItsBoxIsDrawnSmallerRatherThanCut)
{
    const struct {
        const char *what;
        const char *element;
        const char *text;
        double own;   // the element's size
        bool smaller; // drawn smaller than that
    } cases[] = {
        {"fits its column", "field at=0,0 size=130,11 value={?TEXT}", "SANTOS, JOSE REYES", 8, false},
        {"fills the transmittal's member column", "field at=0,0 size=140,12 font-size=9 value={?TEXT}",
         "OLIVARES, WILFREDO FAJARDO", 9, true},
        {"fills the deductions' patient column", "field at=0,0 size=130,11 value={?TEXT}",
         "DELOS SANTOS, MA. THERESA DIMACULANGAN", 8, true},
        {"a fixed text", "text at=0,0 size=150,11 bold text=\"Patient: {?TEXT}\"", "MANANSALA, GEMMA DOMINGO", 8, true},
        {"a box of two lines", "field at=0,0 size=130,22 value={?TEXT}", "DELOS SANTOS, MA. THERESA DIMACULANGAN", 8, false},
        {"a word longer than its box", "field at=0,0 size=50,22 value={?TEXT}", "BATUNGBAKAL", 8, true},
        {"a box that grows", "field at=0,0 size=60,11 grow value={?TEXT}", "DIMACULANGAN, MARK ANTHONY", 8, true},
    };
    for (const auto &c : cases) {
        const Item item = onlyText(QStringLiteral("band detail height=30\n  %1\nend\n").arg(QLatin1String(c.element)),
                                   QString::fromUtf8(c.text));
        EXPECT_TRUE(item.text.endsWith(QString::fromUtf8(c.text))) << c.what;
        const QString lost = textLost(item);
        EXPECT_TRUE(lost.isEmpty()) << c.what << ": " << lost.toStdString();
        if (c.smaller) {
            EXPECT_LT(item.font.pointSizeF(), c.own) << c.what;
            EXPECT_GE(item.font.pointSizeF(), kSmallestFontSize) << c.what;
        } else {
            EXPECT_EQ(item.font.pointSizeF(), c.own) << c.what;
        }
    }
}

// A text that does not fit its box even at the smallest size keeps the
// lines that lie whole in the box: the next line is left off, not drawn in
// part at the foot of the box and over the row below.
TEST(ReportTemplate, ALineThatDoesNotLieWholeInItsBoxIsLeftOff)
{
    const Item item = onlyText(QStringLiteral("band detail height=11\n  field at=0,0 size=60,11 value={?TEXT}\nend\n"),
                               QStringLiteral("MANANSALA, MARK ANTHONY DELOS SANTOS OF CALAUAN, LAGUNA"));
    EXPECT_EQ(item.font.pointSizeF(), kSmallestFontSize);
    const QRectF area = textArea(item);
    const TextLines lines(item.text, item.font, area.width(), item.align);
    ASSERT_GE(lines.count(), 2);
    const int shown = lines.shown(area.height());
    EXPECT_LT(shown, lines.count());
    const double lineBottom = area.top() + TextLines(lines.text(shown), item.font, area.width(), item.align).height();

    Document doc;
    doc.pages.emplace_back();
    doc.pages[0].items.push_back(item);
    constexpr double dpi = 288;
    for (double at : {dpi, 96.0}) {
        const QImage page = pageImage(doc, 0, at);
        const auto px = [&](double points) { return qRound(points * at / 72.0); };
        bool above = false, below = false;
        for (int y = px(item.rect.top()); y < px(item.rect.bottom() + 12); ++y)
            for (int x = px(area.left()); x < px(area.right()); ++x)
                if (qGray(page.pixel(x, y)) < 200)
                    (y <= px(lineBottom) ? above : below) = true;
        EXPECT_TRUE(above) << at << " dpi: the first lines are drawn";
        EXPECT_FALSE(below) << at << " dpi: a line not whole in the box is drawn in part";
    }
}

// A figure wider than its box even at the smallest size a text is drawn
// at - a number field, a date, a total inside a text - is drawn as small as
// it must be to show whole, never left off or cut; a text whose figures
// show at that size keeps it, and leaves off only words.
TEST(ReportTemplate, AFigureWiderThanItsBoxIsNeverLeftOffOrCut)
{
    const struct {
        const char *what;
        const char *element;
        const char *text;   // the parameter's value
        const char *shown;  // the text printed
        bool whole;         // or its figure alone, at the smallest size
    } cases[] = {
        {"a number", "field at=0,0 size=40,11 value=1234567890123", "", "1234567890123", true},
        {"a number with a mask", "field at=0,0 size=40,11 align=right format=\"#,##0\" value=123456789012", "",
         "123,456,789,012", true},
        {"a total inside a text", "text at=0,0 size=90,11 text=\"Total PhilHealth deduction: {?TEXT}\"", "12,345.00",
         "Total PhilHealth deduction: 12,345.00", true},
        {"a figure shown at the smallest size",
         "text at=0,0 size=90,8 text=\"No. {?TEXT} of the claims of the month, transmitted and paid\"", "12",
         "No. 12 of the claims of the month, transmitted and paid", false},
    };
    for (const auto &c : cases) {
        const Item item = onlyText(QStringLiteral("band detail height=30\n  %1\nend\n").arg(QLatin1String(c.element)),
                                   QString::fromUtf8(c.text));
        EXPECT_EQ(item.text, QString::fromUtf8(c.shown)) << c.what;
        const QRectF area = textArea(item);
        const TextLines lines(item.text, item.font, area.width(), item.align, item.wrap);
        if (c.whole) {
            const QString lost = textLost(item);
            EXPECT_TRUE(lost.isEmpty()) << c.what << ": " << lost.toStdString();
            EXPECT_LT(item.font.pointSizeF(), kSmallestFontSize) << c.what;
        } else {
            EXPECT_EQ(item.font.pointSizeF(), kSmallestFontSize) << c.what;
            EXPECT_TRUE(lines.text(lines.shown(area.height())).contains(QString::fromUtf8(c.text))) << c.what;
            EXPECT_LT(lines.shown(area.height()), lines.count()) << c.what;
        }
    }
}

// Amount columns side by side as the reports lay them out: the widest
// amount stays in its own box, clear of the column beside it, and an
// amount that fits keeps its font.
TEST(ReportTemplate, TheWidestAmountStaysInItsColumn)
{
    const QString text = QStringLiteral(
        "font \"DejaVu Sans\" 8\n"
        "parameter \"OVER\" number\n"
        "parameter \"TOTAL\" number\n"
        "band detail height=14\n"
        "  field at=595,1 size=65,11 bold align=right format=\"###,###,##0.00\" value={?OVER}\n"
        "  field at=660,1 size=60,11 bold align=right format=\"###,###,##0.00\" value={?TOTAL}\n"
        "end\n");
    const auto render = [&](double over, double total) {
        auto r = Report::fromText(text, QStringLiteral("Columns.rpt"));
        r->setParameter(QStringLiteral("OVER"), over);
        r->setParameter(QStringLiteral("TOTAL"), total);
        return r->render();
    };
    const Document widest = render(999999999.99, 999999999.99);
    ASSERT_EQ(widest.pages.size(), 1u);
    std::vector<const Item *> amounts;
    for (const Item &i : widest.pages[0].items)
        if (i.kind == Item::Text)
            amounts.push_back(&i);
    ASSERT_EQ(amounts.size(), 2u);
    for (const Item *a : amounts) {
        EXPECT_EQ(a->text, QStringLiteral("999,999,999.99"));
        EXPECT_LE(textWidth(a->text, a->font), a->rect.width() - kNumberGap) << a->rect.x();
    }
    // Right-aligned: the second amount begins after the first one's box ends.
    const Item &left = *amounts[0], &right = *amounts[1];
    EXPECT_GE(right.rect.right() - textWidth(right.text, right.font), left.rect.right() + kNumberGap - 0.01);

    const Document small = render(79495.59, 503488.49);
    for (const Item &i : small.pages[0].items) {
        if (i.kind == Item::Text) {
            EXPECT_EQ(i.font.pointSizeF(), 8.0) << i.text.toStdString();
        }
    }
}

// Every amount column of every shipped template: its box stands clear of
// the other texts of its band, and the widest amount is drawn in it at a
// size still read on paper.
TEST(ReportTemplate, EveryAmountColumnHoldsTheWidestAmount)
{
    static const QRegularExpression mask(QStringLiteral("^[#,]*0\\.00$"));
    QStringList faults;
    std::function<void(const TemplateDef &, const QString &)> check = [&](const TemplateDef &def, const QString &where) {
        for (const BandDef &band : def.bands) {
            for (const ElementDef &e : band.elements) {
                if ((e.kind != ElementKind::Field && e.kind != ElementKind::Summary) || !mask.match(e.format).hasMatch())
                    continue;
                const QString widest = cd::fmt::formatNumber(999999999.99, e.format);
                const QFont drawn = fittedFont(widest, e.font, e.rect.width() - kNumberGap);
                if (drawn.pointSizeF() < 5.0)
                    faults << QStringLiteral("%1:%2 draws %3 at %4 pt").arg(where).arg(e.line).arg(widest).arg(drawn.pointSizeF());
                for (const ElementDef &o : band.elements) {
                    const bool text = o.kind == ElementKind::Text || o.kind == ElementKind::Field ||
                                      o.kind == ElementKind::Summary || o.kind == ElementKind::RichText;
                    if (&o == &e || !text || !o.visible.isNull() || !e.visible.isNull())
                        continue;
                    const QRectF both = o.rect.intersected(e.rect);
                    if (both.width() > 0.01 && both.height() > 0.01)
                        faults << QStringLiteral("%1:%2 overlaps line %3").arg(where).arg(e.line).arg(o.line);
                }
            }
        }
        for (const auto &sub : def.subreports)
            check(*sub, where + u'/' + sub->name);
    };
    QDirIterator it(TemplateLocator::root(), {QStringLiteral("*.rpt")}, QDir::Files, QDirIterator::Subdirectories);
    int templates = 0;
    while (it.hasNext()) {
        const QString path = it.next();
        check(Report::openFile(path)->definition(), QFileInfo(path).fileName());
        ++templates;
    }
    EXPECT_GE(templates, 100);
    EXPECT_TRUE(faults.isEmpty()) << faults.join(u'\n').toStdString();
}


// What a template places in a band that prints: every element but lines and
// rectangles, which are drawn around and under the texts.
bool printsContent(const ElementDef &e)
{
    return e.kind != ElementKind::Line && e.kind != ElementKind::Box;
}

QString fixedText(const ElementDef &e)
{
    QString text;
    for (const TextPart &p : e.parts) {
        if (!p.value.isNull())
            return {};
        text += p.literal;
    }
    return text;
}

// The widest text a date field prints in its pattern (the longest month's
// name, two-digit days and hours), or "" for any other element.
QString widestDate(const ElementDef &e)
{
    static const QRegularExpression date(QStringLiteral("yy|mm|dd"), QRegularExpression::CaseInsensitiveOption);
    if (e.kind != ElementKind::Field || !date.match(e.format).hasMatch() || e.format.contains(u'#'))
        return {};
    return formatValue(QDateTime(QDate(2026, 9, 28), QTime(10, 58, 58)), e.format);
}

// Every template shipped and its subreports, with a name for the faults.
void forEveryTemplate(const std::function<void(const TemplateDef &, const QString &)> &check)
{
    std::function<void(const TemplateDef &, const QString &)> visit = [&](const TemplateDef &def, const QString &where) {
        check(def, where);
        for (const auto &sub : def.subreports)
            visit(*sub, where + u'/' + sub->name);
    };
    const QDir root(TemplateLocator::root());
    QDirIterator it(root.path(), {QStringLiteral("*.rpt")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        // The site folders' links stand for a template checked where it is.
        if (QFileInfo(path).isSymLink())
            continue;
        visit(Report::openFile(path)->definition(), root.relativeFilePath(path));
    }
}

// Every template as it places its boxes: no two boxes of a band overlap
// (two that show one at a time, each under a condition of its own, may
// share a place), and every fixed text - a column's heading, a caption -
// and every date fits its box, wrapped to the box's width within its height.
TEST(ReportTemplate, EveryBoxKeepsItsOwnPlace)
{
    QStringList faults;
    int templates = 0;
    forEveryTemplate([&](const TemplateDef &def, const QString &where) {
        ++templates;
        for (const BandDef &band : def.bands) {
            for (size_t i = 0; i < band.elements.size(); ++i) {
                const ElementDef &a = band.elements[i];
                if (!printsContent(a))
                    continue;
                for (size_t j = i + 1; j < band.elements.size(); ++j) {
                    const ElementDef &b = band.elements[j];
                    if (!printsContent(b) || (!a.visible.isNull() && !b.visible.isNull()))
                        continue;
                    const QRectF both = a.rect.intersected(b.rect);
                    if (both.width() > 0.01 && both.height() > 0.01)
                        faults << QStringLiteral("%1:%2 overlaps line %3").arg(where).arg(a.line).arg(b.line);
                }
                const QString text = a.kind == ElementKind::Text ? fixedText(a) : widestDate(a);
                if (text.isEmpty() || a.grow)
                    continue;
                const double area = textArea(a.rect).width();
                const double height = textHeight(text, a.font, area, a.align);
                double widestWord = 0;
                for (const QString &word : text.split(u' ', Qt::SkipEmptyParts))
                    widestWord = std::max(widestWord, textWidth(word, a.font));
                if (height > a.rect.height() + 0.5 || widestWord > area)
                    faults << QStringLiteral("%1:%2 \"%3\" needs %4 x %5 pt of its %6 x %7")
                                  .arg(where)
                                  .arg(a.line)
                                  .arg(text)
                                  .arg(textWidth(text, a.font), 0, 'f', 1)
                                  .arg(height, 0, 'f', 1)
                                  .arg(area, 0, 'f', 1)
                                  .arg(a.rect.height(), 0, 'f', 1);
            }
        }
    });
    EXPECT_GE(templates, 100);
    EXPECT_TRUE(faults.isEmpty()) << faults.size() << " faults:\n" << faults.join(u'\n').toStdString();
}

// The widest names of the demo hospital's patients, members and doctors (the
// widest whole names, and the widest family and given names with the names
// they come with), as "LAST, FIRST MIDDLE" at the reports' 8 pt: 190 pt
// and less.
struct Person {
    const char *last, *first, *middle;
};
const Person kWidestNames[] = {
    {"DELOS SANTOS", "MA. THERESA", "DIMACULANGAN"}, {"MANANSALA", "MARK ANTHONY", "DELOS SANTOS"},
    {"CONCEPCION", "MARK ANTHONY", "BATUNGBAKAL"},   {"DIMACULANGAN", "CHARMAINE", "DELOS SANTOS"},
    {"DIMACULANGAN", "MARK ANTHONY", "TIONGSON"},
};

// The values a template's expressions read, with one person's names in
// every column and parameter that holds a person's name or part of it, and
// nothing in the others; notes whether a name was read.
class LongestValues : public Env {
public:
    LongestValues(const TemplateDef &def, const Person &person) : def_(def), person_(person) {}
    bool readName = false;

    QVariant parameter(int index) override
    {
        const ParameterDef &p = def_.parameters[static_cast<size_t>(index)];
        const QVariant name = nameIn(p.name);
        return name.isValid() ? name : p.defaultValue;
    }
    QVariant formula(int index) override
    {
        if (++depth_ > 20)
            throw ReportError(QStringLiteral("formulas too deep"));
        const QVariant v = evaluate(def_.formulaCode[static_cast<size_t>(index)], *this);
        --depth_;
        return v;
    }
    QVariant field(int source, int column) override
    {
        const ColumnDef &c = def_.sources[static_cast<size_t>(source)].columns[static_cast<size_t>(column)];
        const QVariant name = nameIn(c.name);
        return name.isValid() ? name : QVariant();
    }
    QVariant special(SpecialField f) override
    {
        switch (f) {
        case SpecialField::PrintDate: return QDateTime(QDate(2026, 11, 30), QTime(0, 0));
        case SpecialField::Heading1:
        case SpecialField::Heading2: return QString();
        default: return qint64(1);
        }
    }
    QVariant summary(int) override { return qint64(0); }
    QVariant variable(int slot) override
    {
        auto it = variables_.find(slot);
        return it != variables_.end() ? *it : defaultValue(variableType(slot));
    }
    void setVariable(int slot, const QVariant &value) override { variables_[slot] = value; }
    ValueType variableType(int slot) override { return def_.variables[static_cast<size_t>(slot)].type; }

private:
    QVariant nameIn(QString column)
    {
        column = column.toLower().remove(u'@');
        const QString last = QString::fromUtf8(person_.last), first = QString::fromUtf8(person_.first),
                      middle = QString::fromUtf8(person_.middle);
        QString v;
        if (column == u"lastname")
            v = last;
        else if (column == u"firstname")
            v = first;
        else if (column == u"middlename")
            v = middle;
        else if (column == u"patientname" || column == u"membername" || column == u"doctorname" || column == u"signatoryname")
            v = QStringLiteral("%1, %2 %3").arg(last, first, middle);
        else
            return {};
        readName = true;
        return v;
    }

    const TemplateDef &def_;
    const Person &person_;
    QHash<int, QVariant> variables_;
    int depth_ = 0;
};

// What an element prints with `values`, "" when it cannot be worked out
// without the report's data.
QString printed(const ElementDef &e, LongestValues &values)
{
    try {
        if (e.kind == ElementKind::Field)
            return formatValue(evaluate(e.value, values), e.format);
        QString text;
        for (const TextPart &p : e.parts)
            text += p.value.isNull() ? p.literal : formatValue(evaluate(p.value, values), QString());
        return text;
    } catch (const ReportError &) {
        return {};
    }
}

// Every template's fixed texts - the headings, the captions - and every
// text that prints a person's name, given the demo hospital's widest names:
// each shows whole, every word of it, on paper and on the screen at 100%,
// drawn at its own size or smaller as the engine draws it.
TEST(ReportTemplate, EveryHeadingAndNameShowsWholeOnPaperAndOnScreen)
{
    QStringList faults;
    int names = 0, headings = 0;
    forEveryTemplate([&](const TemplateDef &def, const QString &where) {
        for (const BandDef &band : def.bands) {
            for (const ElementDef &e : band.elements) {
                if (e.kind != ElementKind::Text && e.kind != ElementKind::Field)
                    continue;
                QStringList texts;
                if (const QString fixed = e.kind == ElementKind::Text ? fixedText(e) : QString(); !fixed.isEmpty()) {
                    texts << fixed;
                    ++headings;
                } else {
                    for (const Person &person : kWidestNames) {
                        LongestValues values(def, person);
                        const QString text = printed(e, values);
                        if (values.readName && !text.trimmed().isEmpty())
                            texts << text;
                    }
                    names += texts.isEmpty() ? 0 : 1;
                }
                for (const QString &text : texts) {
                    Item item;
                    item.rect = e.rect;
                    item.text = text;
                    item.font = e.font;
                    item.align = e.align;
                    item.wrap = true;
                    fitText(item, false, e.grow);
                    if (e.grow) // as high as its lines
                        item.rect.setHeight(1000);
                    if (const QString lost = textLost(item, {96}); !lost.isEmpty()) {
                        faults << QStringLiteral("%1:%2 \"%3\" %4").arg(where).arg(e.line).arg(text, lost);
                        break;
                    }
                }
            }
        }
    });
    EXPECT_GE(headings, 1000);
    EXPECT_GE(names, 100);
    EXPECT_TRUE(faults.isEmpty()) << faults.size() << " faults:\n" << faults.join(u'\n').toStdString();
}

} // namespace
