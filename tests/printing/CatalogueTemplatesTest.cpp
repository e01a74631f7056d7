// The templates the report viewers open, as shipped: every template name a
// catalogue entry can give (at every site, for the site folders) and every
// Claim Form 2 template opens with the subreports the entry opens in it;
// and the patient account that the Patient Account window prints, on the
// demo hospital, with its figures against sums straight from the tables.
#include "common/Globals.h"
#include "common/PatientLookups.h"
#include "common/Sites.h"
#include "platform/fmt/Format.h"
#include "platform/report/Report.h"
#include "platform/report/TemplateLocator.h"
#include "printing/Form2Templates.h"
#include "printing/ViewerRules.h"
#include "tests/printing/PrintedReport.h"
#include "tests/support/ProgramTest.h"
#include "tests/support/ReportBands.h"

#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <map>
#include <set>

using namespace cd;
using report::BandKind;

namespace {

// Every site code the program switches on, and the demo hospital's.
const char *const kSites[] = {site::BRUQ,   site::GAXU,  site::GRIPAX, site::FYRN,         site::HOVEK, site::JOX,
                              site::KLUV,   site::KLUV_Revised, site::KSV, site::MELQ,     site::NEFT,  site::PAWLO,
                              site::QJ,     site::QUMBA, site::TOZAVE, site::TXAV,         site::VEQ,   site::VIKO,
                              site::WEXO,   site::WQT,   site::YIR,    site::YUF,          site::ZORB,  site::ZUNTA,
                              "DEMO"};

// Opens a template with the subreports named; answers why it cannot be
// opened, or "" when it opens.
QString openFailure(const QString &name, const std::vector<printing::SubreportSpec> &subreports = {})
{
    try {
        auto report = report::Report::open(name);
        for (const printing::SubreportSpec &s : subreports)
            report->openSubreport(s.name);
    } catch (const report::ReportError &e) {
        return e.description();
    }
    return {};
}

// Every variant of every catalogue entry of the three viewers, whatever
// selects it, at every site for a site's own folder: a template that is not
// there, or lacks a subreport the entry opens, is named with the entries
// that open it.
TEST(CatalogueTemplates, EveryTemplateAViewerCanOpenIsShipped)
{
    report::TemplateLocator::setRoot({});
    std::map<QString, std::pair<QString, QStringList>> failures; // template name: why it does not open, and who opens it
    int opened = 0;
    QString where;
    const auto check = [&](const QString &name, const std::vector<printing::SubreportSpec> &subreports = {}) {
        const QString failure = openFailure(name, subreports);
        if (failure.isEmpty()) {
            ++opened;
            return;
        }
        auto &[why, by] = failures[name];
        why = failure;
        if (!by.contains(where))
            by << where;
    };
    for (nav::Viewer viewer : {nav::Viewer::frmView, nav::Viewer::frmView2, nav::Viewer::frmView3}) {
        const printing::Catalogue &catalogue = printing::viewerRules(viewer).catalogue();
        for (int number : catalogue.numbers())
            for (const printing::Variant &v : catalogue.find(number)->variants) {
                where = QStringLiteral("%1 %2").arg(nav::viewerName(viewer)).arg(number);
                if (v.templateName.isEmpty())
                    continue;
                if (!v.siteFolder) {
                    check(v.templateName, v.subreports);
                    continue;
                }
                for (const char *code : kSites)
                    check(QStringLiteral("\\REPORTS\\") + QLatin1String(code) + v.templateName, v.subreports);
            }
    }
    // The claim forms, by form type and every order of the forms' dates.
    where = QStringLiteral("Claim Form 2");
    const QDateTime fid(QDate(2009, 4, 5), QTime(0, 0)), acr(QDate(2024, 3, 1), QTime(0, 0));
    for (const QDate admitted : {QDate(2009, 1, 1), QDate(2010, 1, 1), QDate(2025, 1, 1)})
        for (const QDateTime &server : {QDateTime(QDate(2009, 1, 1), QTime(0, 0)), QDateTime(QDate(2025, 1, 1), QTime(0, 0))}) {
            const printing::FormDates dates{admitted, server, fid, acr};
            for (int type = 1; type <= 12; ++type)
                check(printing::form2Template(type, dates));
            check(printing::form2DialogTemplate(true, dates));
            check(printing::form2DialogTemplate(false, dates));
        }
    for (int type = 1; type <= 5; ++type)
        check(printing::blankFormTemplate(type));

    QStringList faults;
    for (const auto &[name, failure] : failures)
        faults << failure.first + QStringLiteral(" (") + failure.second.join(QStringLiteral(", ")) + u')';
    EXPECT_GE(opened, 400);
    EXPECT_TRUE(faults.isEmpty()) << faults.size() << " templates do not open:\n" << faults.join(u'\n').toStdString();
}

// ---------------------------------------------------------------- patient account

class PatientAccountPrint : public test::ProgramTest {
protected:
    void SetUp() override
    {
        ProgramTest::SetUp();
        if (IsSkipped())
            return;
        ASSERT_TRUE(dir_.isValid());
        test::openReportsDemo(db(), QDate(2026, 12, 13));
    }

    // The report as the window's Print opens it, laid out.
    report::Document printed(const QString &hospNum, const QDate &start)
    {
        printing::ViewerInputState &in = printing::frmView3Inputs();
        in.clear();
        in.set(QStringLiteral("WhatReport"), 15);
        in.set(QStringLiteral("StartDate"), start.toString(QStringLiteral("MM/dd/yyyy")));
        in.set(QStringLiteral("HospNum"), hospNum);
        printing::ViewerLoad load(in, db());
        printing::loadReport(printing::thirdCatalogue(), load);
        return load.report->render();
    }

    // What the report must count and add: the patient's PhilHealth claims
    // (not OWWA) that run into the window from the start date to the end of
    // its year, summed straight from the claims and their actual charges,
    // and the days the Patient Account window counts.
    struct Expected {
        int claims;
        QString footer;
    };
    Expected expected(const QString &hospNum, const QDate &start)
    {
        const db::Recordset rs = db().query(
            QStringLiteral("SELECT COUNT(*) AS N, SUM(COALESCE(c.MedRoomBoard, 0)) AS Room, SUM(COALESCE(c.MedDrug, 0)) AS Drugs, "
                           "SUM(COALESCE(c.MedOthers, 0)) AS Others, SUM(COALESCE(c.MedOR, 0)) AS ORFee, "
                           "SUM(COALESCE(c.DrugsOutside, 0)) AS Outside "
                           "FROM Medicare.tbMedPatient p LEFT JOIN Medicare.tbMedActual c ON c.IDNum = p.IDNum "
                           "WHERE p.HospNum = ? AND COALESCE(p.MemberType, '') <> '3' AND p.AdmDate < ? "
                           "AND (p.dcrdate IS NULL OR p.dcrdate >= ?)"),
            {hospNum, QDateTime(QDate(start.year() + 1, 1, 1), QTime(0, 0)), QDateTime(start, QTime(0, 0))});
        const auto amount = [&](const char *column) {
            return fmt::formatAmount(rs.money(QString::fromLatin1(column)), QStringLiteral("###,###,##0.00"));
        };
        const int claims = static_cast<int>(rs.number(QStringLiteral("N")));
        const int days = modTemp::GetPatientConfinementCount(db(), hospNum, start.toString(QStringLiteral("MM/dd/yyyy")));
        return {claims, QStringLiteral("Confinements: %1 | Days: %2 | %3 | %4 | %5 | %6 | %7")
                            .arg(claims)
                            .arg(days)
                            .arg(amount("Room"), amount("Drugs"), amount("Others"), amount("ORFee"), amount("Outside"))};
    }

    QTemporaryDir dir_;
};

TEST_P(PatientAccountPrint, ListsThePatientsConfinementsAndAddsThem)
{
    // The patient with the most PhilHealth claims admitted in one year of
    // the demo hospital, one of them a confinement with room and board.
    const QDate year(2025, 1, 1);
    const db::Recordset most = db().query(
        QStringLiteral("SELECT p.HospNum, COUNT(*) AS N FROM Medicare.tbMedPatient p "
                       "LEFT JOIN Medicare.tbMedActual c ON c.IDNum = p.IDNum WHERE p.AdmDate >= ? AND p.AdmDate < ? "
                       "AND COALESCE(p.MemberType, '') <> '3' GROUP BY p.HospNum "
                       "HAVING SUM(COALESCE(c.MedRoomBoard, 0)) > 0 ORDER BY COUNT(*) DESC, p.HospNum"),
        {QDateTime(year, QTime(0, 0)), QDateTime(year.addYears(1), QTime(0, 0))});
    ASSERT_GT(most.recordCount(), 0);
    const QString hospNum = most.text(QStringLiteral("HospNum")).trimmed();
    ASSERT_GE(most.number(QStringLiteral("N")), 2) << "the demo hospital has a patient confined twice in the year";
    const db::Recordset claims = db().query(
        QStringLiteral("SELECT IDNum, dcrdate FROM Medicare.tbMedPatient WHERE HospNum = ? AND AdmDate >= ? AND AdmDate < ? "
                       "ORDER BY AdmDate"),
        {hospNum, QDateTime(year, QTime(0, 0)), QDateTime(year.addYears(1), QTime(0, 0))});
    const QDate afterFirst = claims.dateTime(QStringLiteral("dcrdate")).date().addDays(1);
    const QString firstClaim = claims.text(QStringLiteral("IDNum")).trimmed();
    const db::Recordset name = db().query(
        QStringLiteral("SELECT LastName, FirstName, MiddleName FROM Patient_Data.tbMaster WHERE hospnum = ?"), {hospNum});
    const QString patient = name.text(QStringLiteral("LastName")).trimmed() + QStringLiteral(", ") +
                            name.text(QStringLiteral("FirstName")).trimmed() + u' ' +
                            name.text(QStringLiteral("MiddleName")).trimmed();

    struct Case {
        const char *what;
        QString hospNum;
        QDate start;
        bool listsFirstClaim;
    };
    const Case cases[] = {
        {"from the year's first day", hospNum, year, true},
        // The window counts from the start date: a confinement ended before
        // it is not the patient's any more.
        {"from the day after the first discharge", hospNum, afterFirst, false},
        {"the number as the list pads it", QStringLiteral(" ") + hospNum + QStringLiteral(" "), year, true},
        {"a patient without claims", QStringLiteral("NO-SUCH"), year, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const report::Document doc = printed(c.hospNum, c.start);
        const Expected want = expected(c.hospNum.trimmed(), c.start);
        EXPECT_EQ(test::bandTexts(doc, BandKind::ReportFooter), QStringList{want.footer});
        const QStringList details = test::bandTexts(doc, BandKind::Detail);
        EXPECT_EQ(details.size(), want.claims);
        EXPECT_EQ(details.filter(QRegularExpression(QStringLiteral("^") + firstClaim + QStringLiteral(" \\|"))).size(),
                  c.listsFirstClaim ? 1 : 0)
            << details.join(u'\n').toStdString();
        const QString heading = test::bandTexts(doc, BandKind::PageHeader).join(QStringLiteral(" | "));
        EXPECT_TRUE(heading.contains(QStringLiteral("PhilHealth confinements from %1 to 12/31/%2")
                                         .arg(c.start.toString(QStringLiteral("MM/dd/yyyy")))
                                         .arg(c.start.year())))
            << heading.toStdString();
        // The patient by name, and the number as the hospital keeps it.
        const QStringList texts = test::itemTexts(doc);
        EXPECT_EQ(texts.contains(patient), c.hospNum.trimmed() == hospNum) << heading.toStdString();
        EXPECT_TRUE(texts.contains(c.hospNum.trimmed())) << heading.toStdString();
    }

    // As the window prints it, on paper.
    const QString page = test::printedReport(db(), nav::Viewer::frmView3,
                                             {{"WhatReport", 15},
                                              {"StartDate", year.toString(QStringLiteral("MM/dd/yyyy"))},
                                              {"HospNum", hospNum}},
                                             dir_.filePath(QStringLiteral("account.pdf")));
    EXPECT_TRUE(test::shows(page, QStringLiteral("PATIENT ACCOUNT")));
    EXPECT_TRUE(test::shows(page, firstClaim));
    EXPECT_TRUE(test::shows(page, patient));
}

} // namespace

CLAIMSDESK_ON_BOTH_ENGINES(PatientAccountPrint);
