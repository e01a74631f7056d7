// Reports over the database: groups and their totals across page breaks,
// money totals as their lines print them,
// page numbers, subreports with their own parameters and data, procedures
// as data sources, and the tables' log-on. On both engines.
#include "platform/db/Database.h"
#include "platform/db/Procedures.h"
#include "platform/report/Report.h"
#include "platform/report/ReportError.h"
#include "platform/report/TemplateLocator.h"
#include "tests/platform/ReportTextShown.h"
#include "tests/support/TestDatabase.h"

#include <QDir>
#include <gtest/gtest.h>
#include <algorithm>
#include <functional>
#include <random>

using namespace cd;
using namespace cd::report;

namespace {

// Lines of three groups: A with 30 (amounts 1 to 30), B with one, C with 45
// of 2.50 each.
void makeLines(db::Database &d)
{
    const test::FixtureWrites own(d);
    const bool lite = d.engine() == db::Engine::SQLite;
    // A table of the tests' own: the fresh database keeps tables between
    // tests and empties them.
    d.execute(QStringLiteral("CREATE TABLE IF NOT EXISTS Medicare.tbReportTestLines (GroupKey TEXT, Item TEXT, Amount %1, Seq INT)")
                  .arg(lite ? "REAL" : "NUMERIC(19,4)"));
    d.execute(QStringLiteral("DELETE FROM Medicare.tbReportTestLines"));
    struct Line {
        QString group;
        QString item;
        QString amount;
    };
    std::vector<Line> lines;
    for (int i = 1; i <= 30; ++i)
        lines.push_back({QStringLiteral("A"), QStringLiteral("A%1").arg(i, 2, 10, QChar(u'0')), QString::number(i)});
    lines.push_back({QStringLiteral("B"), QStringLiteral("B01"), QStringLiteral("100.25")});
    for (int i = 1; i <= 45; ++i)
        lines.push_back({QStringLiteral("C"), QStringLiteral("C%1").arg(i, 2, 10, QChar(u'0')), QStringLiteral("2.50")});
    // Stored out of order: the report sorts by its group key.
    std::mt19937 shuffle(7);
    std::shuffle(lines.begin(), lines.end(), shuffle);
    db::Statement insert =
        d.prepare(QStringLiteral("INSERT INTO Medicare.tbReportTestLines (GroupKey, Item, Amount, Seq) VALUES (?, ?, ?, ?)"));
    int seq = 0;
    for (const Line &l : lines)
        insert.execute({l.group, l.item, QVariant::fromValue(*num::Currency::fromDecimalText(l.amount)), ++seq});
}

CLAIMSDESK_PROCEDURE(Test_ReportLinesOf)
{
    return call.db.query(
        QStringLiteral("SELECT Item, Amount FROM Medicare.tbReportTestLines WHERE GroupKey = ? ORDER BY Item"), {call.arg(0)});
}

// The texts of every block of one kind, in order, each block's texts joined by "|".
QStringList blockTexts(const Document &doc, BandKind kind)
{
    std::vector<QStringList> perBlock(doc.blocks.size());
    for (const Page &p : doc.pages)
        for (const Item &i : p.items)
            if (i.block >= 0 && i.kind == Item::Text)
                perBlock[static_cast<size_t>(i.block)] << i.text;
    QStringList out;
    for (size_t b = 0; b < doc.blocks.size(); ++b)
        if (doc.blocks[b].kind == kind)
            out << perBlock[b].join(u'|');
    return out;
}

QString groupedList(const char *order)
{
    return QStringLiteral(
               "page size=300,400 margins=20\n"
               "table L = Medicare.dbo.tbReportTestLines\n"
               "data main\n"
               "  query SELECT GroupKey, Item, Amount FROM {L} ORDER BY Seq\n"
               "  field GroupKey text\n"
               "  field Item text\n"
               "  field Amount money\n"
               "end\n"
               "group G key={GroupKey} order=%1\n"
               "band page-header height=20\n"
               "  text at=0,0 size=260,12 text=\"Lines\"\n"
               "end\n"
               "band group-header G height=14\n"
               "  text at=0,0 size=260,12 text=\"Group {GroupKey}\"\n"
               "end\n"
               "band detail height=12\n"
               "  field at=0,0 size=100,12 value={Item}\n"
               "  field at=100,0 size=100,12 value={Amount} align=right\n"
               "end\n"
               "band group-footer G height=14\n"
               "  text at=0,0 size=60,12 text=\"Total {GroupKey}\"\n"
               "  summary at=100,0 size=100,12 op=sum of={Amount} align=right\n"
               "  summary at=200,0 size=40,12 op=count align=right\n"
               "end\n"
               "band report-footer height=14\n"
               "  text at=0,0 size=60,12 text=\"Grand total\"\n"
               "  summary at=100,0 size=100,12 op=sum of={Amount} align=right\n"
               "  field at=200,0 size=60,12 value=ToText(Average({Amount}), \"0.0000\") align=right\n"
               "end\n"
               "band page-footer height=14\n"
               "  field at=0,0 size=260,12 value=(\"Page \" & PageNumber & \" of \" & TotalPages) align=right\n"
               "end\n")
        .arg(QLatin1String(order));
}

class ReportLayout : public test::EngineTest {};

TEST_P(ReportLayout, GroupTotalsAreRightAcrossPageBreaks)
{
    makeLines(db());
    auto r = Report::fromText(groupedList("ascending"), QStringLiteral("Lines.rpt"));
    r->logOn(db(), QStringLiteral("Medicare"));
    const Document doc = r->render();

    EXPECT_EQ(blockTexts(doc, BandKind::GroupHeader), (QStringList{"Group A", "Group B", "Group C"}));
    EXPECT_EQ(blockTexts(doc, BandKind::GroupFooter),
              (QStringList{"Total A|465.00|30", "Total B|100.25|1", "Total C|112.50|45"}));
    EXPECT_EQ(blockTexts(doc, BandKind::ReportFooter), (QStringList{"Grand total|677.75|8.9178"}));

    // Group A does not fit on the first page: its total comes on a later one.
    const auto pageOf = [&](BandKind kind, int nth) {
        int seen = 0;
        for (const Block &b : doc.blocks)
            if (b.kind == kind && seen++ == nth)
                return b.page;
        return -1;
    };
    EXPECT_EQ(pageOf(BandKind::GroupHeader, 0), 0);
    EXPECT_GT(pageOf(BandKind::GroupFooter, 0), 0);

    // Details group by group (within a group as read), every line once; no
    // band crosses the page's foot.
    QStringList items;
    for (const QString &d : blockTexts(doc, BandKind::Detail))
        items << d.section(u'|', 0, 0).left(1);
    EXPECT_EQ(items.join(QString()), QString(30, u'A') + u'B' + QString(45, u'C'));
    QStringList all = blockTexts(doc, BandKind::Detail);
    EXPECT_EQ(QSet<QString>(all.begin(), all.end()).size(), 76);
    for (const Block &b : doc.blocks)
        EXPECT_LE(b.top + b.height, 400 - 20 + 0.001);

    // Every page has its header and its footer with the page count.
    const int pages = doc.pageCount();
    EXPECT_GE(pages, 4);
    QStringList expectedFooters, expectedHeaders;
    for (int p = 1; p <= pages; ++p) {
        expectedFooters << QStringLiteral("Page %1 of %2").arg(p).arg(pages);
        expectedHeaders << QStringLiteral("Lines");
    }
    EXPECT_EQ(blockTexts(doc, BandKind::PageFooter), expectedFooters);
    EXPECT_EQ(blockTexts(doc, BandKind::PageHeader), expectedHeaders);

    // The group tree points at the page where each group starts.
    ASSERT_EQ(doc.groups.size(), 3u);
    for (int g = 0; g < 3; ++g)
        EXPECT_EQ(doc.groups[static_cast<size_t>(g)].page, pageOf(BandKind::GroupHeader, g));
    EXPECT_EQ(doc.groups[1].text, QStringLiteral("B"));
}

TEST_P(ReportLayout, GroupOrder)
{
    makeLines(db());
    // As read: in the order the groups' first rows come (the shuffled Seq).
    const QString firstRead = db().scalar(QStringLiteral("SELECT GroupKey FROM Medicare.tbReportTestLines ORDER BY Seq")).toString();
    const struct {
        const char *order;
        QString first;
    } cases[] = {{"ascending", "Group A"}, {"descending", "Group C"}, {"as-read", "Group " + firstRead}};
    for (const auto &c : cases) {
        auto r = Report::fromText(groupedList(c.order), QStringLiteral("Lines.rpt"));
        r->logOn(db(), QStringLiteral("Medicare"));
        const QStringList headers = blockTexts(r->render(), BandKind::GroupHeader);
        ASSERT_EQ(headers.size(), 3) << c.order;
        EXPECT_EQ(headers.front(), c.first) << c.order;
        EXPECT_EQ(QSet<QString>(headers.begin(), headers.end()).size(), 3) << c.order;
    }
}

// A total of money adds its amounts as their lines print them, to the
// centavo: taxes stored as 29.545 and 30.545 print 29.55 and 30.55 and total
// 60.10 (stored, 60.09), in a summary, in Sum and in a group's footer alike;
// a sum of numbers adds them as they are.
TEST_P(ReportLayout, AMoneyTotalIsTheSumOfTheAmountsItsLinesPrint)
{
    auto r = Report::fromText(QStringLiteral(R"(page size=letter margins=36
data main
  query """
    SELECT 'A' AS K, 29.545 AS Tax, 0.5 AS Rate UNION ALL SELECT 'A', 30.545, 0.25 UNION ALL SELECT 'B', 0.0049, 0.125
  """
  field K text
  field Tax money
  field Rate number
end
group G key={K}
band detail height=10
  field at=0,0 size=100,10 value={Tax} format="###,###,##0.00"
end
band group-footer G height=10
  summary at=0,0 size=100,10 op=sum of={Tax} format="###,###,##0.00"
end
band report-footer height=10
  summary at=0,0 size=100,10 op=sum of={Tax} group=report format="###,###,##0.00"
  field at=100,0 size=100,10 value=(Sum({Tax})) format="###,###,##0.00"
  summary at=200,0 size=100,10 op=sum of={Rate} group=report format="0.000"
end
)"),
                              QStringLiteral("Taxes.rpt"));
    r->logOn(db(), QStringLiteral("Medicare"));
    const Document doc = r->render();
    QStringList lines = blockTexts(doc, BandKind::Detail);
    lines.sort();
    EXPECT_EQ(lines, (QStringList{"0.00", "29.55", "30.55"}));
    EXPECT_EQ(blockTexts(doc, BandKind::GroupFooter), (QStringList{"60.10", "0.00"}));
    EXPECT_EQ(blockTexts(doc, BandKind::ReportFooter), (QStringList{"60.10|60.10|0.875"}));
}

// DistinctCount counts the different values of its group (or of the
// report), a value on several rows once and NULL not at all; Count counts
// the rows that hold a value.
TEST_P(ReportLayout, DistinctCountCountsEachValueOnce)
{
    const QString text = QStringLiteral(
        "data main\n"
        "  query \"\"\"\n"
        "    SELECT 'A' AS G, '1' AS K UNION ALL SELECT 'A', '2' UNION ALL SELECT 'A', '1'\n"
        "    UNION ALL SELECT 'B', '1' UNION ALL SELECT 'B', NULL UNION ALL SELECT 'C', NULL\n"
        "  \"\"\"\n"
        "  field G text\n"
        "  field K text\n"
        "end\n"
        "group G key={G} order=ascending\n"
        "band detail height=12\n"
        "  field at=0,0 size=60,12 value={K}\n"
        "end\n"
        "band group-footer G height=12\n"
        "  field at=0,0 size=200,12 value=({G} & \" \" & DistinctCount({K}, G) & \" of \" & Count({K}, G))\n"
        "end\n"
        "band report-footer height=12\n"
        "  field at=0,0 size=200,12 value=(DistinctCount({K}) & \" of \" & Count({K}))\n"
        "end\n");
    auto r = Report::fromText(text, QStringLiteral("Distinct.rpt"));
    r->logOn(db(), QStringLiteral("Medicare"));
    const Document doc = r->render();
    EXPECT_EQ(blockTexts(doc, BandKind::GroupFooter), (QStringList{"A 2 of 3", "B 1 of 1", "C 0 of 0"}));
    EXPECT_EQ(blockTexts(doc, BandKind::ReportFooter), QStringList{"2 of 4"});
    // A distinct count needs a value to count.
    EXPECT_THROW(Report::fromText(QString(text).replace(QStringLiteral("DistinctCount({K})"),
                                                        QStringLiteral("DistinctCount()")),
                                  QStringLiteral("Distinct.rpt")),
                 ReportError);
}

// A group's header may start a page and its footer end one, as a band of
// the report does: each group of a list a page of its own, the report's
// footer after the last.
TEST_P(ReportLayout, AGroupsBandsMayStartAndEndAPage)
{
    const QString text = QStringLiteral(
        "data main\n"
        "  query SELECT 'A' AS G, '1' AS K UNION ALL SELECT 'A', '2' UNION ALL SELECT 'B', '3'\n"
        "  field G text\n"
        "  field K text\n"
        "end\n"
        "group G key={G} order=ascending\n"
        "band report-header height=12\n"
        "  text at=0,0 size=60,12 text=\"List\"\n"
        "end\n"
        "band group-header G height=12 %1\n"
        "  field at=0,0 size=60,12 value={G}\n"
        "end\n"
        "band detail height=12\n"
        "  field at=0,0 size=60,12 value={K}\n"
        "end\n"
        "band group-footer G height=12 %2\n"
        "  field at=0,0 size=60,12 value=(\"End \" & {G})\n"
        "end\n"
        "band report-footer height=12\n"
        "  text at=0,0 size=60,12 text=\"All\"\n"
        "end\n");
    const struct {
        const char *header, *footer;
        std::vector<int> pages; // of the report header, the groups' headers and the report footer
    } cases[] = {
        {"", "new-page-after", {0, 0, 1, 2}},
        {"new-page-before", "", {0, 1, 2, 2}},
        {"", "", {0, 0, 0, 0}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.header) + "/" + c.footer);
        auto r = Report::fromText(text.arg(QLatin1String(c.header), QLatin1String(c.footer)), QStringLiteral("Pages.rpt"));
        r->logOn(db(), QStringLiteral("Medicare"));
        const Document doc = r->render();
        std::vector<int> pages;
        for (const Block &b : doc.blocks)
            if (b.kind == BandKind::ReportHeader || b.kind == BandKind::GroupHeader || b.kind == BandKind::ReportFooter)
                pages.push_back(b.page);
        EXPECT_EQ(pages, c.pages);
        EXPECT_EQ(blockTexts(doc, BandKind::GroupFooter), (QStringList{"End A", "End B"}));
    }
}

// A report with seven subreports, each with its own parameter and data.
QString withSubreports()
{
    QString t = QStringLiteral("parameter \"@GROUP\" text\n"
                               "table L = Medicare.dbo.tbReportTestLines\n"
                               "data main\n"
                               "  query SELECT Item FROM {L} WHERE GroupKey = ? ORDER BY Item\n"
                               "  bind {?@GROUP}\n"
                               "  field Item text\n"
                               "end\n");
    for (int s = 1; s <= 7; ++s) {
        t += QStringLiteral("subreport \"Part%1.rpt\"\n"
                            "  parameter \"@GROUP\" text default=\"B\"\n"
                            "  parameter \"LABEL\" text default=\"part %1\"\n"
                            "  table L = Medicare.dbo.tbReportTestLines\n"
                            "  data main\n"
                            "    query SELECT COUNT(*) AS N, SUM(Amount) AS Total FROM {L} WHERE GroupKey = ?\n"
                            "    bind {?@GROUP}\n"
                            "    field N integer\n"
                            "    field Total money\n"
                            "  end\n"
                            "  band detail height=12\n"
                            "    field at=0,0 size=200,12 value=({?LABEL} & \": \" & {?@GROUP} & \" \" & {N} & \" \" & ToText({Total}, \"0.00\"))\n"
                            "  end\n"
                            "end\n")
                 .arg(s);
    }
    t += QStringLiteral("band detail height=12\n"
                        "  field at=0,0 size=100,12 value={Item}\n"
                        "end\n"
                        "band report-footer height=84\n");
    for (int s = 1; s <= 7; ++s)
        t += QStringLiteral("  subreport at=20,%1 size=200,12 name=\"part%2.RPT\"\n").arg((s - 1) * 12).arg(s);
    t += QStringLiteral("end\n");
    return t;
}

TEST_P(ReportLayout, SubreportsHaveTheirOwnParametersAndData)
{
    makeLines(db());
    auto r = Report::fromText(withSubreports(), QStringLiteral("Parts.rpt"));
    EXPECT_EQ(r->subreportNames().size(), 7);
    r->setParameter(QStringLiteral("@GROUP"), QStringLiteral("C"));
    r->openSubreport(QStringLiteral("Part1.rpt")).setParameter(QStringLiteral("@GROUP"), QStringLiteral("A"));
    r->openSubreport(QStringLiteral("PART7.RPT")).setParameter(QStringLiteral("LABEL"), QStringLiteral("last"));
    EXPECT_THROW(r->openSubreport(QStringLiteral("Part8.rpt")), ReportError);
    // The main report's parameter is its own.
    EXPECT_EQ(r->findParameter(QStringLiteral("@GROUP"))->currentValue(), QVariant(QStringLiteral("C")));
    r->logOn(db(), QStringLiteral("Medicare"));
    const QStringList lines = r->render().plainText().split(u'\n');
    ASSERT_EQ(lines.size(), 45 + 7);
    EXPECT_EQ(lines.front(), QStringLiteral("C01"));
    EXPECT_EQ(lines.mid(45), (QStringList{"part 1: A 30 465.00", "part 2: B 1 100.25", "part 3: B 1 100.25", "part 4: B 1 100.25",
                                          "part 5: B 1 100.25", "part 6: B 1 100.25", "last: B 1 100.25"}));
}

TEST_P(ReportLayout, LongSubreportFlowsOverPages)
{
    makeLines(db());
    auto r = Report::fromText(QStringLiteral("page size=300,300 margins=20\n"
                                             "subreport \"Lines.rpt\"\n"
                                             "  parameter \"@GROUP\" text default=\"C\"\n"
                                             "  table L = Medicare.dbo.tbReportTestLines\n"
                                             "  data main\n"
                                             "    query SELECT Item FROM {L} WHERE GroupKey = ? ORDER BY Item\n"
                                             "    bind {?@GROUP}\n"
                                             "    field Item text\n"
                                             "  end\n"
                                             "  band detail height=12\n"
                                             "    field at=0,0 size=100,12 value={Item}\n"
                                             "  end\n"
                                             "end\n"
                                             "band report-header height=40\n"
                                             "  text at=0,0 size=200,12 text=\"before\"\n"
                                             "  subreport at=30,14 size=200,12 name=\"Lines.rpt\"\n"
                                             "  text at=0,28 size=200,12 text=\"after\"\n"
                                             "end\n"
                                             "band page-footer height=12\n"
                                             "  field at=0,0 size=200,12 value=(\"Page \" & PageNumber)\n"
                                             "end\n"),
                              QStringLiteral("Long.rpt"));
    r->logOn(db(), QStringLiteral("Medicare"));
    const Document doc = r->render();
    EXPECT_EQ(doc.pageCount(), 3);
    QStringList lines = doc.plainText().split(u'\n');
    lines.removeIf([](const QString &l) { return l.startsWith(QLatin1String("Page ")); });
    ASSERT_EQ(lines.size(), 47);
    EXPECT_EQ(lines.front(), QStringLiteral("before"));
    EXPECT_EQ(lines[1], QStringLiteral("C01"));
    EXPECT_EQ(lines[45], QStringLiteral("C45"));
    EXPECT_EQ(lines.back(), QStringLiteral("after"));
    // The subreport's lines stand where its element stands across the page.
    for (const Page &p : doc.pages)
        for (const Item &i : p.items)
            if (i.text.startsWith(u'C')) {
                EXPECT_DOUBLE_EQ(i.rect.left(), 20 + 30);
            }
}

TEST_P(ReportLayout, ProcedureAsDataSourceAndLookupSource)
{
    makeLines(db());
    auto r = Report::fromText(QStringLiteral("parameter \"@GROUP\" text default=\"A\"\n"
                                             "table L = Medicare.dbo.tbReportTestLines\n"
                                             "data main\n"
                                             "  call Medicare..Test_ReportLinesOf\n"
                                             "  bind {?@GROUP}\n"
                                             "  field Item text\n"
                                             "  field Amount money\n"
                                             "end\n"
                                             "data info\n"
                                             "  query SELECT COUNT(*) AS Lines FROM {L}\n"
                                             "  field Lines integer\n"
                                             "end\n"
                                             "band report-header height=12\n"
                                             "  text at=0,0 size=200,12 text=\"{info.Lines} lines in all\"\n"
                                             "end\n"
                                             "band detail height=12 visible=({Amount} > 28)\n"
                                             "  field at=0,0 size=100,12 value={Item}\n"
                                             "end\n"),
                              QStringLiteral("Proc.rpt"));
    r->logOn(db(), QStringLiteral("Medicare"));
    EXPECT_EQ(r->render().plainText(), QStringLiteral("76 lines in all\nA29\nA30"));
    r->setParameter(1, QStringLiteral("B"));
    EXPECT_EQ(r->render().plainText(), QStringLiteral("76 lines in all\nB01"));
}

TEST_P(ReportLayout, LogOnMovesTheTablesToTheLogOnDatabase)
{
    makeLines(db());
    const QString tmpl = QStringLiteral("table L = %1\n"
                                        "data main\n"
                                        "  query SELECT Item FROM {L} WHERE Item = 'B01'\n"
                                        "  field Item text\n"
                                        "end\n"
                                        "band detail height=12\n"
                                        "  field at=0,0 size=100,12 value={Item}\n"
                                        "end\n");
    auto r = Report::fromText(tmpl.arg(QStringLiteral("Medicare.dbo.tbReportTestLines")), QStringLiteral("LogOn.rpt"));
    try {
        r->render();
        FAIL() << "rendered without a connection";
    } catch (const ReportError &e) {
        EXPECT_EQ(e.description(), QStringLiteral("The report LogOn.rpt is not logged on to a database."));
    }
    r->logOn(db(), QStringLiteral("Medicare"));
    EXPECT_EQ(r->tables().front().location(), QStringLiteral("Medicare.dbo.tbReportTestLines"));
    EXPECT_EQ(r->render().plainText(), QStringLiteral("B01"));

    // Another database: the location follows, and the table is not there.
    r->logOn(db(), QStringLiteral("BILLING"));
    EXPECT_EQ(r->tables().front().location(), QStringLiteral("BILLING.dbo.tbReportTestLines"));
    EXPECT_EQ(r->tables().front().sqlName(), QStringLiteral("BILLING.tbReportTestLines"));
    try {
        r->render();
        FAIL() << "read a table that is not in Billing";
    } catch (const ReportError &e) {
        EXPECT_TRUE(e.description().startsWith(QStringLiteral("The data source main of LogOn.rpt failed: "))) << e.description().toStdString();
    }

    // A location that names no database cannot log on.
    auto bare = Report::fromText(tmpl.arg(QStringLiteral("tbReportTestLines")), QStringLiteral("Bare.rpt"));
    EXPECT_THROW(bare->logOn(db(), QStringLiteral("Medicare")), ReportError);
    EXPECT_THROW(r->tables().front().setLocation(QStringLiteral("Medicare.dbo.x; DROP TABLE y")), ReportError);
}

TEST_P(ReportLayout, ColumnTheQueryDoesNotReturnIsAnError)
{
    makeLines(db());
    auto r = Report::fromText(QStringLiteral("table L = Medicare.dbo.tbReportTestLines\n"
                                             "data main\n"
                                             "  query SELECT Item FROM {L}\n"
                                             "  field Item text\n"
                                             "  field Quantity integer\n"
                                             "end\n"),
                              QStringLiteral("Columns.rpt"));
    r->logOn(db(), QStringLiteral("Medicare"));
    try {
        r->render();
        FAIL();
    } catch (const ReportError &e) {
        EXPECT_EQ(e.description(), QStringLiteral("The data source main of Columns.rpt returned no column Quantity."));
    }
}

// Names of the demo hospital that filled their columns in the lists of
// November, names just narrower than the 132, 150 and 170 pt that the
// patient columns of three lists had, and its widest: "LAST, FIRST MIDDLE"
// of up to 190 pt at 8 pt.
const char *const kLongNames[] = {
    "OLIVARES, WILFREDO FAJARDO",           "MANANSALA, GEMMA DOMINGO",
    "CALDERON, ROSALINDA INOCENCIO",        "DELOS SANTOS, MA. THERESA DIMACULANGAN",
    "MANANSALA, MARK ANTHONY DELOS SANTOS", "DIMACULANGAN, CHARMAINE DELOS SANTOS",
    "FAJARDO, ROMEO BATUNGBAKAL",           "DEL ROSARIO, EDUARDO ADVINCULA",
    "EVANGELISTA, MA. THERESA CONCEPCION",
};

// The lists that cut the names which filled their columns, and the
// headings the screen cut: on their shipped templates, with the long names
// in their rows, every name and those headings show whole, on paper and on
// the screen at 100%. A patient column that was narrowed to keep clear of
// its neighbours and given its room back draws the names it held at their
// own size, the padding inside its edges notwithstanding.
TEST_P(ReportLayout, TheListsShowTheLongestNamesAndTheirHeadingsWhole)
{
    const QString user = QStringLiteral("E7");
    const QString receipt = QStringLiteral("OR0151125");
    const QDateTime now = db().serverNow();
    int n = 0;
    for (const char *name : kLongNames) {
        const QString id = QString::number(120000 + ++n);
        db().execute(QStringLiteral("INSERT INTO Medicare.tbMedTransmittalReport (UserID, IDNum, PatientName, MemberName, isRefiled) "
                                    "VALUES (?, ?, ?, ?, 0)"),
                     {user, id, QString::fromUtf8(kLongNames[0]), QString::fromUtf8(name)});
        db().execute(QStringLiteral("INSERT INTO Medicare.Medic_DailyMedicare (UserID, IDNum, PatientType, PatientName, DcrDate, "
                                    "MemberType, RoomBoard, Drugs, Others, OperatingRoom, ProfessionalFee, Total) "
                                    "VALUES (?, ?, 'I', ?, ?, '5', 1500, 2500, 800, 0, 3000, 7800)"),
                     {user, id, QString::fromUtf8(name), QDateTime(QDate(2026, 11, 3 + n), QTime(10, 0))});
        db().execute(QStringLiteral("INSERT INTO Medicare.Medic_DailyMedicareActual (UserID, IDNum, PatientName, MemberType, DcrDate, "
                                    "ActualRoomBoard, ActualDrug, ActualOthers, ActualOR, MedRoomBoard, MedDrug, MedOthers, MedOR) "
                                    "VALUES (?, ?, ?, '1', ?, 4500, 12345.67, 3800, 0, 1500, 2500, 800, 0)"),
                     {user, id, QString::fromUtf8(name), QDateTime(QDate(2026, 11, 3 + n), QTime(10, 0))});
        // The claim, paid under one receipt, and not transmitted 50 days
        // after its discharge; its patient's name in both the claim's and
        // the patient's records, split as they keep it.
        const QString whole = QString::fromUtf8(name);
        const qsizetype comma = whole.indexOf(QStringLiteral(", ")), space = whole.lastIndexOf(u' ');
        const QString last = whole.left(comma), first = whole.mid(comma + 2, space - comma - 2), middle = whole.mid(space + 1);
        const QString hospNum = QStringLiteral("H%1").arg(id);
        db().execute(QStringLiteral("INSERT INTO Patient_Data.tbMaster (hospnum, LastName, FirstName, MiddleName) VALUES (?, ?, ?, ?)"),
                     {hospNum, last, first, middle});
        db().execute(QStringLiteral("INSERT INTO Medicare.tbMedPatient (IDNum, HospNum, LastName, FirstName, MiddleName, AdmDate, "
                                    "dcrdate, MemberType) VALUES (?, ?, ?, ?, ?, ?, ?, '1')"),
                     {id, hospNum, last, first, middle, now.addDays(-54), now.addDays(-50)});
        db().execute(QStringLiteral("INSERT INTO Medicare.tbMedPayment (IdNum, ORNumber, PaymentOrder, DatePaid, APVNum, Amount, Tax, "
                                    "roomboardamt, drugamt, othersamt, oramt) VALUES (?, ?, 1, ?, ?, 8372.55, 170.87, 3200, 4100.42, "
                                    "1243, 0)"),
                     {id, receipt, QDateTime(QDate(2026, 11, 25), QTime(9, 0)), QStringLiteral("2026-11-%1").arg(n, 5, 10, QChar(u'0'))});
    }
    const struct {
        const char *report;
        const char *parameter; // "" for none
        QString value;
        QStringList headings;
        bool listsTheNames;
        // The names up to this wide at 8 pt are drawn at 8 pt; 0 for none.
        double ownSizeUpTo;
    } cases[] = {
        {"transmittal/Transmittal3.rpt", "@STRUSERID", user, {"Member", "Patient"}, true, 0},
        {"transmittal/Transmittal5PBEF.rpt", "@STRUSERID", user, {"Member", "Patient"}, true, 0},
        {"HOVEK/DailyMedicare.rpt", "USERID", user, {"Patient"}, true, 0},
        {"DailyMedicareActual.rpt", "USERID", user,
         {"Patient", "Room & Board", "PHIC X-ray/Lab", "X-ray/Lab", "PHIC Drugs", "PHIC R&B", "Discharged", "Adm. No."}, true, 132},
        {"ScheduleOfUnderPaymentPerOR.rpt", "", {}, {"Underpayment", "Patient"}, false, 0},
        {"MedicarePaymentReportDetails.rpt", "@ORNUMBER", receipt,
         {"Patient", "Adm. No.", "Confinement", "Date Paid", "Room & Board", "Tax", "Net"}, true, 150},
        {"NearlyElapsedClaims.rpt", "", {}, {"Patient", "Adm. No.", "Member No.", "Days left"}, true, 170},
    };
    QFont reportFont(QStringLiteral("DejaVu Sans"));
    reportFont.setPointSizeF(8);
    for (const auto &c : cases) {
        auto r = Report::openFile(QDir(TemplateLocator::root()).filePath(QString::fromUtf8(c.report)));
        if (*c.parameter)
            r->setParameter(QString::fromUtf8(c.parameter), c.value);
        r->logOn(db(), QStringLiteral("Medicare"));
        const Document doc = r->render();
        ASSERT_GE(doc.pageCount(), 1) << c.report;
        QSet<QString> seen, checked;
        bool filledChecked = false;
        for (const Item &item : doc.pages[0].items) {
            const bool name = std::any_of(std::begin(kLongNames), std::end(kLongNames),
                                          [&](const char *n) { return item.text == QString::fromUtf8(n); });
            if (item.kind != Item::Text || (!name && !c.headings.contains(item.text)))
                continue;
            // Each name once: the rows of a column are alike.
            const QString key = QStringLiteral("%1|%2|%3").arg(item.text).arg(item.rect.width()).arg(item.rect.height());
            if (seen.contains(item.text) && checked.contains(key))
                continue;
            seen << item.text;
            checked << key;
            // The screen at 100% (and a printer at the screen's resolution),
            // a printer at 300 dpi, and for the headings the PDF writer's
            // 1200 dpi too, which lays its names out as the engine measures.
            const QString lost = name ? textLost(item, {96, 300}) : textLost(item, {96, 300, 1200});
            EXPECT_TRUE(lost.isEmpty()) << c.report << ": \"" << item.text.toStdString() << "\" " << lost.toStdString();
            const double width = name ? textWidth(item.text, reportFont) : 0;
            if (name && width <= c.ownSizeUpTo) {
                EXPECT_EQ(item.font.pointSizeF(), 8.0) << c.report << ": \"" << item.text.toStdString() << "\" drawn smaller";
                filledChecked = filledChecked || width > c.ownSizeUpTo - kNumberGap;
            }
        }
        for (const QString &heading : c.headings)
            EXPECT_TRUE(seen.contains(heading)) << c.report << " prints no " << heading.toStdString();
        if (c.listsTheNames) {
            for (const char *name : kLongNames)
                EXPECT_TRUE(seen.contains(QString::fromUtf8(name))) << c.report << " prints no " << name;
        }
        // Among them a name that filled the column, which its padding alone
        // would make smaller.
        EXPECT_TRUE(c.ownSizeUpTo == 0 || filledChecked) << c.report;
    }
}

// Values typed with Enter - an address on two lines, a diagnosis ended by
// a line break - in the one-line boxes of the claim forms and the patient
// ledger, rendered from their shipped templates: a trailing break takes no
// line, so the value prints at its box's own size; two lines are shown on
// the box's one line, their break read as a space (as nothing before the
// comma that follows the street on Claim Form 1), made no smaller than the
// forms' 6 pt captions where they fit at their own size or a little
// smaller. Every word prints, on paper and on the screen.
TEST_P(ReportLayout, ValuesWithLineBreaksShowWholeOnTheLinesOfTheirBoxes)
{
    db().execute(QStringLiteral("INSERT INTO Medicare.tbMedForm1 (IDNum, MemberNumber) VALUES ('101303', '190512345678')"));
    db().execute(QStringLiteral("INSERT INTO Medicare.tbMedMember (MemberNumber, LastName, FirstName, Barangay, Province, ZipCode) "
                                "VALUES ('190512345678', 'MANALO', 'ERLINDA', 'San Isidro', 'Laguna', '4012')"));
    const auto parameter = [](const char *name) {
        return [name](Report &r, const QString &value) { r.setParameter(QString::fromLatin1(name), value); };
    };
    const auto memberStreet = [&](Report &, const QString &value) {
        db().execute(QStringLiteral("UPDATE Medicare.tbMedMember SET HouseStreet = ? WHERE MemberNumber = '190512345678'"), {value});
    };
    const struct {
        const char *what;
        const char *report;
        std::function<void(Report &, const QString &)> fill;
        // The value's lines; what the box prints after it; the box's own size.
        const char *first, *second, *then;
        double own;
        // Its two lines at the box's own size on its one line.
        bool twoFitAtOwnSize;
    } cases[] = {
        {"Claim Form 2, member address", "NewClaimForm2.rpt", parameter("MEMBERSTREET"), "Blk 5 Lot 12 Mabuhay Homes",
         "Phase 2", "", 7, true},
        {"Claim Form 2, member address of many words", "NewClaimForm2.rpt", parameter("MEMBERSTREET"),
         "Blk 5 Lot 12 Phase 2 Mabuhay Homes Subdivision", "Purok 3, near the Chapel", "", 7, false},
        {"Claim Form 2, admitting diagnosis", "NewClaimForm2.rpt", parameter("ADMITTINGDIAGNOSIS"),
         "COMMUNITY ACQUIRED PNEUMONIA, MODERATE RISK", "T/C PULMONARY TUBERCULOSIS", "", 8, true},
        {"Claim Form 2, long admitting diagnosis", "NewClaimForm2.rpt", parameter("ADMITTINGDIAGNOSIS"),
         "COMMUNITY ACQUIRED PNEUMONIA, MODERATE RISK; ACUTE GASTROENTERITIS WITH MODERATE DEHYDRATION",
         "T/C PULMONARY TUBERCULOSIS", "", 8, false},
        {"Claim Form 2, diagnosis row", "NewClaimForm2.rpt", parameter("DIAGNOSIS1"), "CHOLELITHIASIS",
         "ACUTE CALCULOUS CHOLECYSTITIS", "", 7, true},
        {"Claim Form 2, diagnosis code", "NewClaimForm2.rpt", parameter("ICD1"), "K80.2", "K81.0", "", 7, true},
        {"Claim Form 1, member address", "ClaimForm1ACR.rpt", memberStreet, "Blk 5 Lot 12 Mabuhay Homes", "Phase 2",
         ", San Isidro, Laguna 4012", 8, true},
        {"patient ledger, address", "SOA_Summarized_Columns_PHIC.rpt", parameter("ADDRESS"), "Blk 5 Lot 12 Mabuhay Homes",
         "San Isidro, Calauan, Laguna", "", 8, true},
        {"patient ledger, remarks", "SOA_Summarized_Columns_PHIC.rpt", parameter("REMARKS"),
         "Discharged against advice; the balance is payable by the company", "See the guarantee letter", "", 8, true},
        {"statement of account, address", "SOACompleteMedicare.rpt", parameter("ADDRESS"), "Blk 5 Lot 12",
         "San Isidro", "", 8, true},
    };
    for (const auto &c : cases) {
        const QString first = QString::fromUtf8(c.first), second = QString::fromUtf8(c.second), then = QString::fromUtf8(c.then);
        const struct {
            const char *how;
            QString value, shown;
            bool twoLines;
        } values[] = {
            {"with a trailing break", first + QStringLiteral("\r\n"), first + then, false},
            {"on two lines", first + QStringLiteral("\r\n") + second, first + u' ' + second + then, true},
            {"on two lines and a trailing break", first + QStringLiteral("\r\n") + second + QStringLiteral("\r\n"),
             first + u' ' + second + then, true},
        };
        for (const auto &v : values) {
            const std::string what = std::string(c.what) + " " + v.how;
            auto r = Report::openFile(QDir(TemplateLocator::root()).filePath(QString::fromUtf8(c.report)));
            r->setParameter(QStringLiteral("@IDNUM"), QStringLiteral("101303"));
            c.fill(*r, v.value);
            // The statements of account log on to the billing database.
            r->logOn(db(), QLatin1String(c.report).startsWith(u"SOA") ? QStringLiteral("BILLING") : QStringLiteral("Medicare"));
            const Document doc = r->render();
            const Item *item = nullptr;
            for (const Item &i : doc.pages.at(0).items)
                if (i.kind == Item::Text && i.text.contains(first))
                    item = &i;
            ASSERT_TRUE(item) << what << ": not printed";
            EXPECT_TRUE(item->text.contains(v.shown)) << what << ": prints \"" << item->text.toStdString() << "\"";
            const QString lost = textLost(*item, {96, 300, 1200});
            EXPECT_TRUE(lost.isEmpty()) << what << ": " << lost.toStdString();
            if (!v.twoLines || c.twoFitAtOwnSize)
                EXPECT_EQ(item->font.pointSizeF(), c.own) << what;
            else
                EXPECT_GE(item->font.pointSizeF(), 6.0) << what;
        }
    }
}

CLAIMSDESK_ON_BOTH_ENGINES(ReportLayout);

} // namespace
