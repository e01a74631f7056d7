// The main window's lists on a small demo hospital, on both engines: each
// list shows the rows of its statement, read through the driver one value at
// a time and put together the plain way, in their order, and each row the
// marks its claim's state gives it.
#include "demo/DemoHospital.h"
#include "mainwindow/MainRules.h"
#include "mainwindow/ui/PatientLists.h"
#include "platform/components/ClaimRecord.h"
#include "platform/fmt/DateText.h"
#include "platform/fmt/Format.h"
#include "platform/ui/ListGrid.h"
#include "procedures/MainWindowLists.h"
#include "procedures/SharedServicesSupport.h"
#include "tests/support/ProgramTest.h"
#include "tests/support/DriverQuery.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <gtest/gtest.h>

using namespace cd;
using namespace cd::mainwin;

namespace {

// A value as the driver gives it, in the kinds the program reads: a
// date-time that SQLite keeps as text becomes a date-time.
QVariant plain(const QVariant &v)
{
    if (v.typeId() == QMetaType::QString && db::Recordset::hasDateTimeForm(v.toString()))
        if (auto at = fmt::parseStorageDateTime(v.toString()))
            return *at;
    return db::Recordset::normalise(v);
}

// The statement's rows through the driver, every value as above.
std::vector<db::Row> driverRows(db::Database &d, const QString &sql, const db::Params &params, QStringList &labels)
{
    QSqlQuery q = test::driverQuery(d, sql, params);
    labels.clear();
    for (int c = 0; c < q.record().count(); ++c)
        labels << q.record().fieldName(c).toLower();
    std::vector<db::Row> rows;
    while (q.next()) {
        db::Row row;
        for (int c = 0; c < labels.size(); ++c)
            row << plain(q.value(c));
        rows.push_back(row);
    }
    return rows;
}

// The texts a claim record list shows, made row by row from its sources.
std::vector<QStringList> claimRecordTexts(db::Database &d, const ClaimRecord::ListQuery &query)
{
    QStringList labels;
    const std::vector<db::Row> rows = driverRows(d, query.sql, query.params, labels);
    auto field = [&labels](const db::Row &row, const QString &name) { return row.value(labels.indexOf(name.toLower())); };
    std::vector<QStringList> out;
    for (const db::Row &row : rows) {
        QStringList texts;
        for (const QString &source : query.sources) {
            if (source == QLatin1String("Name"))
                texts << listName(field(row, QStringLiteral("LastName")).toString(),
                                  field(row, QStringLiteral("FirstName")).toString(),
                                  field(row, QStringLiteral("MiddleName")).toString());
            else if (source.startsWith(u'@'))
                texts << fmt::formatDate(field(row, source.mid(1)).toDateTime(), QStringLiteral("mm/dd/yyyy"));
            else
                texts << db::Recordset::toText(field(row, source));
        }
        out.push_back(texts);
    }
    return out;
}

// The texts a Computed or Posted list shows, made row by row from its
// statement's columns; the Computed list's user name (column 4) is not
// compared.
std::vector<QStringList> procedureTexts(db::Database &d, Tab tab, const mainlists::Statement &s)
{
    QStringList labels;
    const std::vector<db::Row> rows = driverRows(d, s.sql, s.params, labels);
    std::vector<QStringList> out;
    for (const db::Row &row : rows) {
        auto field = [&](const char *name) { return row.value(labels.indexOf(QString::fromLatin1(name).toLower())); };
        auto text = [&](const char *name) { return db::Recordset::toText(field(name)); };
        auto day = [&](const char *name) { return shared::dayText(field(name).toDateTime().date()); };
        auto flag = [&](const char *name) { return field(name).toLongLong() != 0 ? QStringLiteral("1") : QStringLiteral("0"); };
        const QString name = shared::personName(text("LastName"), text("FirstName"), text("MiddleName"));
        if (tab == Tab::Computed)
            out.push_back({name, text("IDNum"), text("AccountNum"), day("DateComputed"), QString(), text("PatientKey"),
                           field("CreditMemo").toLongLong() != 0 ? QStringLiteral("True") : QStringLiteral("False"),
                           flag("Transmitted"), flag("Filed")});
        else
            out.push_back({name, text("MemberNumber"), day("Admitted"), day("Discharged"), text("IDNum"),
                           text("TransmittalNum"), text("RefiledNum"), flag("Transmitted"), flag("Filed")});
    }
    return out;
}

// What a row's cells look like: the back colour and the text colour.
using Look = std::pair<QColor, QColor>;

struct Case {
    const char *name;
    Tab tab;
    ListFilters filters;
};

class DemoLists : public test::ProgramTest {
protected:
    void SetUp() override
    {
        ProgramTest::SetUp();
        demo::DemoOptions options;
        options.admissions = 400;
        demo::generate(db(), options);
        ASSERT_TRUE(claim.InitConnection([this]() -> db::Database & { return db(); }));
    }

    // The texts the statement's rows give, made the plain way.
    std::vector<QStringList> expectedTexts(const Case &c)
    {
        const ListFilters &f = c.filters;
        switch (c.tab) {
        case Tab::InPatient:
            return claimRecordTexts(db(), ClaimRecord::inPatientsQuery(db().sql(), f.search));
        case Tab::OutPatient:
            return claimRecordTexts(db(), ClaimRecord::outPatientsQuery(db().sql(), f.search,
                                                                          static_cast<int>(f.registration),
                                                                          static_cast<int>(f.sex), db().serverNow().date()));
        case Tab::Discharge:
            return claimRecordTexts(db(), ClaimRecord::dischargedQuery(db().sql(), f.search, static_cast<int>(f.sex)));
        case Tab::Computed:
            return procedureTexts(db(), c.tab,
                                  mainlists::computedStatement(db(), mainlists::SearchBy::Name, f.search,
                                                               QStringLiteral("1"), QStringLiteral("1"),
                                                               QString::number(f.recent)));
        case Tab::Posted:
            return procedureTexts(db(), c.tab,
                                  mainlists::postedStatement(db(), mainlists::SearchBy::Name, f.search, 1, {},
                                                             QStringLiteral("1"), f.withPayments));
        }
        return {};
    }

    // Each row's look by the rules, one row at a time.
    Look expectedLook(Tab tab, const QStringList &row)
    {
        std::optional<RowMark> mark;
        QColor back;
        if (tab == Tab::Computed && isHighlighted(row.value(ComputedHighlightColumn)))
            back = highlightMark().back;
        if (tab == Tab::Computed || tab == Tab::Posted)
            mark = statusMark(row.value(TransmittedColumn) == QLatin1String("1"),
                              row.value(FiledColumn) == QLatin1String("1"));
        if (tab == Tab::InPatient
            && db().scalar(QStringLiteral("SELECT COUNT(*) FROM Medicare.tbMedForm1 WHERE IDNum = ?"), {row.value(4)})
                       .toInt() > 0)
            mark = form1Mark();
        if (!mark)
            return {back, QColor()};
        return {mark->back, mark->fore.value_or(QColor())};
    }

    ClaimRecord claim;
};

TEST_P(DemoLists, EveryListShowsItsStatementsRowsWithTheirMarks)
{
    ListFilters all;
    all.search.clear();
    all.recent = 0;
    ListFilters past = all;
    past.registration = Registration::Past;
    ListFilters paid = all;
    paid.withPayments = 1;
    // The demo's commonest last name, typed in another case, part of it.
    const QString name = db().scalar(QStringLiteral("SELECT LastName FROM Patient_Data.tbMaster GROUP BY LastName "
                                                    "ORDER BY COUNT(*) DESC, LastName") +
                                     db().sql().limit(1))
                             .toString();
    ListFilters byName = all;
    byName.search = name.left(3).toLower();
    ListFilters pastByName = past;
    pastByName.search = byName.search;
    const std::vector<Case> cases = {
        {"In-Patient", Tab::InPatient, all},     {"Out-Patient, current", Tab::OutPatient, all},
        {"Out-Patient, past", Tab::OutPatient, past}, {"Out-Patient, past, by name", Tab::OutPatient, pastByName},
        {"Discharge", Tab::Discharge, all},      {"Discharge, by name", Tab::Discharge, byName},
        {"Computed", Tab::Computed, all},        {"Posted, unpaid", Tab::Posted, all},
        {"Posted, paid", Tab::Posted, paid},
    };
    std::map<QRgb, int> marksSeen;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<QStringList> expected = expectedTexts(c);
        ui::ListGrid grid;
        showList(grid, c.tab, queryList(db(), claim, c.tab, c.filters));
        if (c.tab == Tab::InPatient)
            markForm1(db(), grid);
        else if (c.tab == Tab::Computed || c.tab == Tab::Posted)
            markClaimStates(grid, c.tab);
        if (c.tab != Tab::InPatient && c.tab != Tab::OutPatient) {
            ASSERT_GT(expected.size(), 5u) << "the demo has rows for this list";
        }
        ASSERT_EQ(static_cast<size_t>(grid.rows() - 1), std::max<size_t>(expected.size(), 1));
        // A column the clerk sees has its caption; the others are hidden.
        for (int col = 0; col < grid.cols(); ++col)
            if (grid.colWidth(col) > 0) {
                EXPECT_FALSE(grid.textMatrix(0, col).trimmed().isEmpty()) << "column " << col << " has no caption";
            }
        for (size_t i = 0; i < expected.size(); ++i) {
            const int r = static_cast<int>(i) + 1;
            QStringList shown;
            for (int col = 0; col < expected[i].size(); ++col)
                shown << (c.tab == Tab::Computed && col == 4 ? QString() : grid.textMatrix(r, col));
            ASSERT_EQ(shown, expected[i]) << "row " << r;
            const Look look = expectedLook(c.tab, expected[i]);
            for (int col = 0; col < grid.cols(); ++col) {
                ASSERT_EQ(grid.cellBackColor(r, col), look.first) << "row " << r << ", column " << col;
                ASSERT_EQ(grid.cellForeColor(r, col), look.second) << "row " << r << ", column " << col;
            }
            if (look.first.isValid())
                ++marksSeen[look.first.rgb()];
        }
    }
    // Every mark is met: transmitted, filed, a credit memo's and Claim Form 1's.
    for (const QColor &mark : {transmittedMark().back, filedMark().back, highlightMark().back, form1Mark().back})
        EXPECT_GT(marksSeen[mark.rgb()], 0) << mark.name().toStdString();
}

CLAIMSDESK_ON_BOTH_ENGINES(DemoLists);

} // namespace
