// Every total of money a report prints is the sum of the figures its lines
// print: each report the reports window's items open at the demo site and
// at the sites with folders of their own (tests/reports/MenuReportRuns.h),
// run as a clerk runs it over the demo hospital's year and laid out, and
// each amount of a group's footer or the report's held against the figures
// printed in its column above it, from the group's first line or the
// report's. Every other shipped template that sums is opened by itself for
// the same year, claim, patient, company, doctor and receipt (a claim's
// statements, the lists other windows open); one that reads only rows its
// window prepares prints no line so. Some stored figures carry three or
// four decimals, as older versions wrote them (a tax of 29.545, which its
// line shows as 29.55). On both engines.
#include "common/Globals.h"
#include "common/Sites.h"
#include "platform/fmt/Format.h"
#include "platform/report/FieldFormat.h"
#include "platform/report/Report.h"
#include "platform/report/TemplateLocator.h"
#include "printing/ViewerRules.h"
#include "tests/printing/PrintedReport.h"
#include "tests/reports/MenuReportRuns.h"
#include "tests/support/ProgramTest.h"

#include <QDirIterator>
#include <QFileInfo>
#include <gtest/gtest.h>
#include <cmath>
#include <map>
#include <set>

using namespace cd;
using num::Currency;
using report::BandKind;
using report::Item;

namespace {

// An amount as the masks print one ("###,###,##0.00", "##0.00", ...), or a
// money value printed without a mask, which takes the amount mask.
bool printsAnAmount(const Item &i)
{
    if (i.kind != Item::Text || !report::isNumeric(report::valueType(i.value)))
        return false;
    if (i.format.isEmpty())
        return report::valueType(i.value) == report::ValueType::Money;
    return report::isAmountMask(i.format);
}

// The figure a line prints: an amount as shown, nothing for a line that
// leaves it blank; nullopt for a text that is no amount.
std::optional<Currency> printedFigure(const QString &text)
{
    if (text.trimmed().isEmpty())
        return Currency();
    return fmt::readAmount(text.trimmed());
}

bool sameColumn(const Item &a, const Item &b)
{
    return std::abs(a.rect.right() - b.rect.right()) < 0.5;
}

// Where the totals of a laid-out report do not add up to the figures their
// lines print. The templates have one level of groups at most: a group's
// lines are the details since the last group footer.
struct TotalsCheck {
    QStringList faults;
    int totals = 0; // amounts of footers checked against a column of figures

    void check(const report::Document &doc, const QString &where)
    {
        std::vector<std::vector<const Item *>> byBlock(doc.blocks.size());
        for (const report::Page &p : doc.pages)
            for (const Item &i : p.items)
                if (i.kind == Item::Text && i.block >= 0)
                    byBlock[size_t(i.block)].push_back(&i);
        std::vector<const Item *> all, group;
        for (size_t b = 0; b < doc.blocks.size(); ++b)
            if (doc.blocks[b].kind == BandKind::Detail)
                all.insert(all.end(), byBlock[b].begin(), byBlock[b].end());
        bool groupEnded = false;
        int lines = 0;
        for (size_t b = 0; b < doc.blocks.size(); ++b) {
            switch (doc.blocks[b].kind) {
            case BandKind::GroupHeader:
            case BandKind::Detail:
                if (groupEnded)
                    group.clear();
                groupEnded = false;
                if (doc.blocks[b].kind == BandKind::Detail) {
                    group.insert(group.end(), byBlock[b].begin(), byBlock[b].end());
                    ++lines;
                }
                break;
            case BandKind::GroupFooter:
                for (const Item *total : columnTotals(byBlock[b]))
                    checkTotal(*total, group, all, QStringLiteral("%1, the group footer after line %2").arg(where).arg(lines));
                groupEnded = true;
                break;
            case BandKind::ReportFooter:
                for (const Item *total : columnTotals(byBlock[b]))
                    checkTotal(*total, all, all, QStringLiteral("%1, the report footer").arg(where));
                break;
            default: break;
            }
        }
    }

private:
    // The amounts of a footer that stand first under their column: what
    // stands below a total (the claim it is held against, their
    // difference) is none.
    static std::vector<const Item *> columnTotals(const std::vector<const Item *> &footer)
    {
        std::vector<const Item *> out;
        for (const Item *i : footer) {
            if (!printsAnAmount(*i))
                continue;
            const bool below = std::any_of(footer.begin(), footer.end(), [i](const Item *other) {
                return other != i && printsAnAmount(*other) && sameColumn(*other, *i) && other->rect.top() < i->rect.top();
            });
            if (!below)
                out.push_back(i);
        }
        return out;
    }

    // A total of the footer's against the figures of its column among
    // `lines`; an amount whose column holds no figure in the whole report,
    // or a text that is no amount, is no column's total.
    void checkTotal(const Item &total, const std::vector<const Item *> &lines, const std::vector<const Item *> &all,
                    const QString &where)
    {
        if (!printsAnAmount(total))
            return;
        const auto inColumn = [&total](const Item *line) { return sameColumn(*line, total); };
        if (std::none_of(all.begin(), all.end(), [&](const Item *line) { return inColumn(line) && printsAnAmount(*line); }))
            return;
        Currency sum;
        for (const Item *line : lines) {
            if (!inColumn(line))
                continue;
            const std::optional<Currency> figure = printedFigure(line->text);
            if (!figure)
                return;
            sum += *figure;
        }
        ++totals;
        const std::optional<Currency> printed = fmt::readAmount(total.text.trimmed());
        if (!printed || *printed != sum)
            faults << QStringLiteral("%1 prints %2 in the column ending at %3 pt; its lines add up to %4")
                          .arg(where, total.text)
                          .arg(total.rect.right(), 0, 'f', 1)
                          .arg(fmt::formatAmount(sum, QStringLiteral("###,###,##0.00")));
    }
};

// The file a template name opens, the same for every site folder's link.
QString templateFile(const QString &name)
{
    return QFileInfo(report::TemplateLocator::resolve(name)).canonicalFilePath();
}

// Whether a template sums anything (a `summary` or `Sum` of a value).
bool sums(const report::Report &r)
{
    const auto &summaries = r.definition().summaries;
    return std::any_of(summaries.begin(), summaries.end(),
                       [](const report::SummaryDef &d) { return d.op == report::SummaryOp::Sum; });
}

class TotalsOfTheirLines : public test::ProgramTest {
protected:
    void SetUp() override
    {
        ProgramTest::SetUp();
        if (IsSkipped())
            return;
        test::openReportsDemo(db(), QDate(2026, 12, 13));
        globals().gUser->EmployeeName = QStringLiteral("Clara Dizon");
        storeFiguresOfOlderVersions();
        choices_.from = QDate(2026, 1, 1);
        choices_.to = QDate(2026, 12, 13);
        choices_.formsDate = globals().settings.FormsImplementationDate.date();
        const db::Params period{QDateTime(choices_.from, QTime(0, 0)), QDateTime(choices_.to.addDays(1), QTime(0, 0))};
        // The company, doctor, receipt and claim with the most lines of the year.
        const db::Recordset company = db().query(
            QStringLiteral("SELECT c.AccountNum, c.Company FROM Patient_Data.tbCompany c "
                           "JOIN Patient_Data.tbPatient p ON p.AccountNum = c.AccountNum "
                           "JOIN Medicare.tbMedPayment y ON y.IdNum = p.IDNum WHERE y.DatePaid >= ? AND y.DatePaid < ? "
                           "GROUP BY c.AccountNum, c.Company ORDER BY COUNT(*) DESC, c.AccountNum"),
            period);
        ASSERT_FALSE(company.isEmpty());
        choices_.companyAccount = company.text(QStringLiteral("AccountNum")).trimmed();
        choices_.companyName = company.text(QStringLiteral("Company")).trimmed();
        choices_.doctorCode = most(QStringLiteral("SELECT DocCode AS K FROM Medicare.tbMedDoctors WHERE DatePaid >= ? AND "
                                                  "DatePaid < ? GROUP BY DocCode ORDER BY COUNT(*) DESC, DocCode"),
                                   period);
        choices_.receipt = most(QStringLiteral("SELECT ORNumber AS K FROM Medicare.tbMedPayment WHERE DatePaid >= ? AND "
                                               "DatePaid < ? GROUP BY ORNumber ORDER BY COUNT(*) DESC, ORNumber"),
                                period);
        choices_.idNum = most(QStringLiteral("SELECT IdNum AS K FROM Medicare.tbMedPayment WHERE DatePaid >= ? AND "
                                             "DatePaid < ? GROUP BY IdNum ORDER BY COUNT(*) DESC, IdNum"),
                              period);
        choices_.hospNum = most(QStringLiteral("SELECT HospNum AS K FROM Patient_Data.tbPatient WHERE IDNum = ?"),
                                {choices_.idNum});
    }

    QString most(const QString &sql, const db::Params &params)
    {
        const db::Recordset rs = db().query(sql, params);
        EXPECT_FALSE(rs.isEmpty()) << sql.toStdString();
        return rs.isEmpty() ? QString() : rs.text(QStringLiteral("K")).trimmed();
    }

    // Figures of three and four decimals, as older versions stored them: a
    // half centavo, which a line shows as the centavo above, and a fraction
    // short of one, which it leaves out.
    void storeFiguresOfOlderVersions()
    {
        const struct {
            const char *table, *columns;
        } figures[] = {
            {"Medicare.tbMedDoctors", "WTax = WTax + 0.005, Payment = Payment + 0.0049, MedicarePF = MedicarePF + 0.005"},
            {"Medicare.tbMedPayment", "Tax = Tax + 0.005, Amount = Amount + 0.0049"},
            {"Medicare.tbMedActual", "MedRoomBoard = MedRoomBoard + 0.005, MedDrug = MedDrug + 0.0049"},
        };
        for (const auto &f : figures)
            db().execute(QStringLiteral("UPDATE %1 SET %2").arg(QLatin1String(f.table), QLatin1String(f.columns)));
    }

    // The report of a run as its viewer lays it out, between the run's
    // preparation and its clean-up; an empty document when the run or its
    // report was laid out before (`seen`).
    std::optional<report::Document> laidOut(const test::Opened &o, std::set<QString> &seen, QString &templateName)
    {
        const printing::ViewerRules &rules = printing::viewerRules(o.viewer);
        std::optional<report::Document> doc;
        try {
            for (const reports::ProcedureCall &c : o.prepare)
                db().call(c.name, db::Params(c.args.begin(), c.args.end()));
            rules.inputs().clear();
            rules.inputs().apply(o.inputs);
            printing::ViewerLoad load(rules.inputs(), db());
            load.dialog = o.behind.get();
            printing::loadReport(rules.catalogue(), load);
            templateName = load.templateName;
            QStringList key{load.templateName};
            for (const printing::GivenValue &g : load.given)
                key << g.report + u':' + g.parameter + u'=' + g.value.toString();
            for (const reports::ProcedureCall &c : o.prepare)
                key << c.name;
            if (load.report && seen.insert(key.join(u'|')).second)
                doc = load.report->render();
        } catch (...) {
            ADD_FAILURE() << o.what.toStdString() << ": " << printing::failureDescription(std::current_exception()).toStdString();
        }
        for (const reports::ProcedureCall &c : o.cleanup)
            db().call(c.name, db::Params(c.args.begin(), c.args.end()));
        return doc;
    }

    // A value for a parameter of a template opened by itself, by its name:
    // the period, the claim, patient, company, doctor, receipt and user of
    // the menus' runs; nothing for any other.
    QVariant parameterValue(const QString &name) const
    {
        QString key = report::parameterKey(name);
        key.remove(u'@');
        if (key.startsWith(QLatin1String("STR")))
            key = key.mid(3);
        const QString from = choices_.from.toString(QStringLiteral("MM/dd/yyyy"));
        const QString to = choices_.to.toString(QStringLiteral("MM/dd/yyyy"));
        const std::map<QString, QVariant> values = {
            {QStringLiteral("STARTDATE"), from},        {QStringLiteral("ENDDATE"), to},
            {QStringLiteral("DATE"), to},               {QStringLiteral("PAYMENTDATE"), to},
            {QStringLiteral("ORDATE"), to},             {QStringLiteral("IDNUM"), choices_.idNum},
            {QStringLiteral("ACCOUNTNUM"), choices_.companyAccount},
            {QStringLiteral("HOSPNUM"), choices_.hospNum},
            {QStringLiteral("HOSPNUMBER"), choices_.hospNum},
            {QStringLiteral("ORNUMBER"), choices_.receipt},
            {QStringLiteral("DOCTORID"), choices_.doctorCode},
            {QStringLiteral("INTYEAR"), choices_.to.year()},
            {QStringLiteral("MEMBERTYPE"), QStringLiteral("0")},
            {QStringLiteral("MEDTYPE"), QStringLiteral("0")},
            {QStringLiteral("MEDICTYPE"), QStringLiteral("0")},
            {QStringLiteral("USERID"), globals().gUser->employeecode},
            {QStringLiteral("TYPE"), 1},
        };
        const auto it = values.find(key);
        return it == values.end() ? QVariant() : it->second;
    }

    // A shipped template that sums anything, opened by itself, its
    // parameters and its subreports' given by their names.
    std::optional<report::Document> laidOutAlone(const QString &name)
    {
        try {
            auto r = report::Report::open(name);
            if (!sums(*r))
                return std::nullopt;
            std::vector<report::Report *> reports{r.get()};
            for (const QString &sub : r->subreportNames())
                reports.push_back(&r->openSubreport(sub));
            for (report::Report *each : reports)
                for (report::ParameterField *p : each->parameterFields())
                    if (const QVariant v = parameterValue(p->name()); v.isValid())
                        p->setCurrentValue(v);
            r->logOn(db(), QStringLiteral("Medicare"));
            return r->render();
        } catch (const report::ReportError &) {
            // One that reads rows only its window prepares, or another
            // database than the hospital's, prints nothing by itself.
            return std::nullopt;
        }
    }

    test::MenuChoices choices_;
};

TEST_P(TotalsOfTheirLines, EveryMoneyTotalIsTheSumOfTheFiguresItsLinesPrint)
{
    TotalsCheck totals;
    QStringList faults;
    std::map<QString, int> checkedByTemplate; // the totals checked of each template
    std::set<QString> seen;
    for (const char *site : {"DEMO", site::HOVEK, site::KSV}) {
        globals().gSiteCode = QString::fromLatin1(site);
        for (const test::Opened &o : test::menuReports(globals().gSiteCode, choices_, faults)) {
            if (!o.blankForm.isEmpty())
                continue;
            QString templateName;
            const std::optional<report::Document> doc = laidOut(o, seen, templateName);
            if (!doc)
                continue;
            const int before = totals.totals;
            totals.check(*doc, QStringLiteral("%1: %2, %3").arg(QLatin1String(site), o.what, templateName));
            checkedByTemplate[templateName.toLower()] += totals.totals - before;
        }
    }
    // The templates no item reaches, or none with a line, opened by
    // themselves (a claim's statements, the lists of other windows).
    std::set<QString> reached;
    for (const auto &[name, count] : checkedByTemplate)
        if (count > 0)
            reached.insert(templateFile(name));
    QDirIterator files(report::TemplateLocator::root(), {QStringLiteral("*.rpt")}, QDir::Files, QDirIterator::Subdirectories);
    std::map<QString, QString> alone; // file: name
    while (files.hasNext()) {
        const QString path = files.next();
        const QString relative = QDir(report::TemplateLocator::root()).relativeFilePath(path);
        const QString file = QFileInfo(path).canonicalFilePath();
        if (!relative.startsWith(QLatin1String("examples/")) && !reached.contains(file))
            alone.emplace(file, QStringLiteral("\\Reports\\") + QString(relative).replace(u'/', u'\\'));
    }
    for (const auto &[file, name] : alone) {
        const std::optional<report::Document> doc = laidOutAlone(name);
        if (!doc)
            continue;
        const int before = totals.totals;
        totals.check(*doc, name);
        checkedByTemplate[name.toLower()] += totals.totals - before;
    }

    EXPECT_TRUE(faults.isEmpty()) << faults.join(u'\n').toStdString();
    EXPECT_TRUE(totals.faults.isEmpty()) << totals.faults.size() << " totals are not the sums of their lines:\n"
                                         << totals.faults.join(u'\n').toStdString();

    // The lists of the doctors' fees print totals by doctor and in all.
    EXPECT_GE(checkedByTemplate[QStringLiteral("\\reports\\pfcollectionpackage.rpt")], 6);
    EXPECT_GE(checkedByTemplate[QStringLiteral("\\reports\\paymentsummaryreportfordoctorshemo.rpt")], 6);
    int templates = 0;
    QStringList checked;
    for (const auto &[name, count] : checkedByTemplate)
        if (count > 0) {
            ++templates;
            checked << name;
        }
    EXPECT_GE(templates, 90) << checked.join(u'\n').toStdString();
    EXPECT_GE(totals.totals, 1500);
}

} // namespace

CLAIMSDESK_ON_BOTH_ENGINES(TotalsOfTheirLines);
