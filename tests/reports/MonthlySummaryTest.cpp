// The monthly summary of activities without a screen: the five figures
// fetched for the month, the total and the carry-over, a change of month,
// what Print stores for the report, a failed run, and the site's label.
#include "reports/MonthlySummary.h"

#include "common/Globals.h"
#include "common/Sites.h"
#include "platform/report/Report.h"
#include "printing/MainViewer.h"
#include "printing/ViewerInputs.h"
#include "tests/support/ProgramTest.h"

#include <gtest/gtest.h>

using namespace cd;
using cd::reports::MonthlySummary;

namespace {

QDateTime at(int y, int m, int d, int h = 8) { return QDateTime(QDate(y, m, d), QTime(h, 0)); }

class MonthlySummaryTest : public test::ProgramTest {
protected:
    void admission(const QString &idNum, const QDateTime &adm, const QVariant &dcr, bool claim)
    {
        db().execute(QStringLiteral("INSERT INTO Patient_Data.tbPatient (IDNum, HospNum, AdmDate, DcrDate) VALUES (?, ?, ?, ?)"),
                     {idNum, QStringLiteral("H") + idNum, adm, dcr});
        if (claim)
            db().execute(QStringLiteral("INSERT INTO Medicare.tbMedPatient (IDNum) VALUES (?)"), {idNum});
    }
};

TEST_P(MonthlySummaryTest, GeneratesTheFiveFiguresAndTheTotal)
{
    // February's end: 1001 and 1002 in. March: 1003 and 1004 admitted;
    // 1001 discharged with a claim, 1003 without; 1002 and 1004 stay.
    admission(QStringLiteral("1001"), at(2024, 2, 10), at(2024, 3, 3), true);
    admission(QStringLiteral("1002"), at(2024, 2, 20), QVariant(), false);
    admission(QStringLiteral("1003"), at(2024, 3, 2), at(2024, 3, 9), false);
    admission(QStringLiteral("1004"), at(2024, 3, 30), at(2024, 4, 2), true);

    MonthlySummary s(QDate(2024, 3, 15));
    s.txtDirector = QStringLiteral("Dr. Reyes");
    std::vector<std::pair<int, int>> bar;
    const auto out = s.generate(db(), [&](int v, int m) { bar.emplace_back(v, m); });
    EXPECT_TRUE(out.ok());
    EXPECT_EQ(out.message, "Finished Processing...");
    EXPECT_EQ((QStringList{s.txtPrevMo, s.txtAdmitted, s.txtNHIP, s.txtDischaged, s.txtTotalDischaged, s.txtRemaining}),
              (QStringList{"2", "2", "1", "1", "2", "2"}));
    EXPECT_EQ(bar, (std::vector<std::pair<int, int>>{{1, 1}}));
    EXPECT_EQ(s.progressValue, s.progressMaximum);
    EXPECT_TRUE(s.generateEnabled && s.printEnabled && s.exitEnabled);
    EXPECT_EQ(s.txtDirector, "Dr. Reyes");

    // A and B edited: the total follows at once, of any size; a B that is no
    // whole number leaves it empty.
    s.setNHIP(QStringLiteral("12"));
    s.setDischarged(QStringLiteral("30"));
    EXPECT_EQ(s.txtTotalDischaged, "42");
    s.setDischarged(QStringLiteral("40000"));
    EXPECT_EQ(s.txtTotalDischaged, "40012");
    s.setDischarged(QStringLiteral("3.5"));
    EXPECT_EQ(s.txtTotalDischaged, "");

    // Enter in the previous month's box: admitted + previous - total.
    s.setDischarged(QStringLiteral("30"));
    s.txtPrevMo = QStringLiteral("5");
    s.txtAdmitted = QStringLiteral("40");
    EXPECT_TRUE(s.carryOver().ok());
    EXPECT_EQ(s.txtRemaining, "3");
    s.txtPrevMo = QStringLiteral("five");
    const auto refused = s.carryOver();
    EXPECT_EQ(refused.box, "txtPrevMo");
    EXPECT_EQ(refused.message, "\"Number of Patients Remaining Forwarded From Previous month\" is not a whole number.");
    EXPECT_EQ(s.txtRemaining, "3");
}

TEST_P(MonthlySummaryTest, PrintStoresTheBoxesAsShownAndOpensReport35)
{
    MonthlySummary s(QDate(2024, 3, 15));
    s.txtPrevMo = QStringLiteral("5");
    s.txtAdmitted = QStringLiteral("40");
    s.setNHIP(QStringLiteral("12"));
    s.setDischarged(QStringLiteral("30"));
    s.txtRemaining = QStringLiteral("3");
    s.txtDirector = QStringLiteral("Dr. Ana Reyes");
    nav::ViewerInputs inputs;
    EXPECT_TRUE(s.print(inputs).ok());
    EXPECT_EQ(nav::WindowRequest({QStringLiteral("frmView"), inputs.inputs()}).describe(), "frmView(WhatReport=35)");
    const clsSummary &g = globals().gSummary;
    EXPECT_EQ((QStringList{g.Month, g.PrevMonth, g.Admitted, g.NHIP, g.Discharged, g.Remaining, g.Director,
                           g.TotalDischarges}),
              (QStringList{"MARCH 2024", "5", "40", "12", "30", "3", "Dr. Ana Reyes", "42"}));
    EXPECT_TRUE(g.PRD.isEmpty() && g.GM.isEmpty());

    // The page report 35 prints: the hospital's name, the title and the
    // month head it, above the figures and the director's signature line.
    globals().gCompanyName = QStringLiteral("Bayanihan General Hospital");
    printing::frmViewInputs().clear();
    printing::frmViewInputs().apply(inputs);
    printing::ViewerLoad load(printing::frmViewInputs(), db());
    printing::loadMainReport(load);
    const report::Document page = load.report->render();
    ASSERT_EQ(page.pageCount(), 1);
    const auto top = [&](const QString &text) {
        for (const report::Item &i : page.pages[0].items)
            if (i.text == text)
                return i.rect.top();
        ADD_FAILURE() << text.toStdString() << " is not on the page";
        return -1.0;
    };
    double signature = -1;
    for (const report::Item &i : page.pages[0].items)
        if (i.kind == report::Item::Line)
            signature = std::max(signature, i.rect.top());
    const double body = top(QStringLiteral("Number of Patients Admitted For The Month:"));
    EXPECT_LT(top(QStringLiteral("Bayanihan General Hospital")), top(QStringLiteral("SUMMARY OF ACTIVITIES FOR THE MONTH")));
    EXPECT_LT(top(QStringLiteral("SUMMARY OF ACTIVITIES FOR THE MONTH")), top(QStringLiteral("MARCH 2024")));
    EXPECT_LT(top(QStringLiteral("MARCH 2024")), body);
    EXPECT_LT(body, signature);
    EXPECT_LT(signature, top(QStringLiteral("Dr. Ana Reyes")));
    printing::frmViewInputs().clear();

    // A figure that is no whole number refuses the print and keeps what
    // was printed before.
    s.txtAdmitted = QStringLiteral("4O");
    nav::ViewerInputs none;
    const auto refused = s.print(none);
    EXPECT_EQ(refused.box, "txtAdmitted");
    EXPECT_TRUE(none.inputs().isEmpty());
    EXPECT_EQ(globals().gSummary.Admitted, "40");
}

TEST_P(MonthlySummaryTest, AMonthChangeClearsTheFiguresAndAFailedRunSaysSo)
{
    admission(QStringLiteral("1001"), at(2024, 3, 1), at(2024, 3, 3), true);
    MonthlySummary s(QDate(2024, 3, 15));
    s.txtDirector = QStringLiteral("Dr. Reyes");
    ASSERT_TRUE(s.generate(db()).ok());
    s.setMonth(QDate(2024, 4, 15));
    EXPECT_EQ((QStringList{s.txtPrevMo, s.txtAdmitted, s.txtNHIP, s.txtDischaged, s.txtTotalDischaged, s.txtRemaining}),
              (QStringList{"0", "0", "0", "0", "0", "0"}));
    EXPECT_EQ(s.txtDirector, "Dr. Reyes");
    EXPECT_FALSE(s.printEnabled);
    EXPECT_EQ(s.progressValue, 0);

    // A statement that fails: the run says so and lets the clerk try again
    // or leave.
    // (The table goes inside a transaction that is rolled back.)
    MonthlySummary::Outcome failed;
    {
        db::Transaction t(db());
        db().execute(QStringLiteral("DROP TABLE Medicare.tbMedPatient"));
        failed = s.generate(db());
        t.rollback();
    }
    EXPECT_EQ(db().query(QStringLiteral("SELECT COUNT(*) AS N FROM Medicare.tbMedPatient")).integer(QStringLiteral("N")), 1);
    EXPECT_FALSE(failed.ok());
    EXPECT_TRUE(failed.message.startsWith(QStringLiteral("The summary could not be generated: ")));
    EXPECT_TRUE(s.generateEnabled && s.exitEnabled);
    EXPECT_FALSE(s.printEnabled);
}

TEST(MonthlySummaryRules, DirectorsLabelBySiteAndMonthText)
{
    EXPECT_EQ(MonthlySummary::directorLabel(QString::fromLatin1(site::WEXO)), "Hospital Administrator:");
    EXPECT_EQ(MonthlySummary::directorLabel(QStringLiteral("DEMO")), "Medical Director:");
    MonthlySummary s(QDate(2023, 12, 31));
    EXPECT_EQ(s.monthText(), "DECEMBER 2023");
}

} // namespace

CLAIMSDESK_ON_BOTH_ENGINES(MonthlySummaryTest);
