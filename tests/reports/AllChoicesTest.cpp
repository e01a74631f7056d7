// Every "All" of the report dialogs on the demo hospital: the rows the All
// prints against the rows of its single choices put together. Each run goes
// as its dialog's Generate sends it: its preparation, the inputs its viewer
// is handed, the report laid out and its detail lines counted, then its
// clean-up. On both engines.
#include "common/Globals.h"
#include "printing/ViewerRules.h"
#include "reports/GeneralReports.h"
#include "reports/PaymentStatusDialogs.h"
#include "reports/ReportDialogRules.h"
#include "tests/printing/PrintedReport.h"
#include "tests/support/ProgramTest.h"
#include "tests/support/ReportBands.h"

#include <gtest/gtest.h>

using namespace cd;
using namespace cd::reports;

namespace {

class AllChoices : public test::ProgramTest {
protected:
    void SetUp() override
    {
        ProgramTest::SetUp();
        if (IsSkipped())
            return;
        test::openReportsDemo(db(), kToday);
        types_ = membershipTypes(db());
        ASSERT_GE(types_.size(), 2);
        unevenCompanyPayments();
    }

    // The demo's company accounts are paid in full: a claim of each of
    // three accounts is made underpaid, underpaid and overpaid, its
    // payments 100.00 off.
    void unevenCompanyPayments()
    {
        const db::Recordset rs = db().query(QStringLiteral(
            "SELECT MIN(p.IDNum) AS IDNum FROM Medicare.tbMedPatient p "
            "LEFT JOIN Patient_Data.tbPatient a ON a.IDNum = p.IDNum LEFT JOIN Patient_Data.tbOutPatient o ON o.IDNum = p.IDNum "
            "JOIN Patient_Data.tbCompany co ON co.AccountNum = COALESCE(a.AccountNum, o.AccountNum) "
            "WHERE p.dcrdate >= ? AND EXISTS (SELECT 1 FROM Medicare.tbMedPayment y WHERE y.IdNum = p.IDNum) "
            "GROUP BY co.AccountNum ORDER BY co.AccountNum"),
            {QDateTime(start_, QTime(0, 0))});
        ASSERT_GE(rs.recordCount(), 3);
        const double off[] = {-100, -100, 100};
        db::Recordset r = rs;
        for (int i = 0; i < 3; ++i) {
            r.move(i);
            db().execute(QStringLiteral("UPDATE Medicare.tbMedPayment SET Amount = Amount + ? WHERE IdNum = ?"),
                         {off[i], r.text(QStringLiteral("IDNum"))});
        }
    }

    // The detail lines a run prints.
    int rows(const ReportRun &run)
    {
        if (!run.viewer) {
            ADD_FAILURE() << "the run opens no viewer";
            return -1;
        }
        const auto execute = [this](const ProcedureCall &c) { db().call(c.name, db::Params(c.args.begin(), c.args.end())); };
        for (const ProcedureCall &c : run.prepare)
            execute(c);
        const printing::ViewerRules &rules = printing::viewerRules(*run.viewer);
        rules.inputs().apply(viewerInputs(run));
        printing::ViewerLoad load(rules.inputs(), db());
        int count = -1;
        try {
            printing::loadReport(rules.catalogue(), load);
            count = static_cast<int>(test::bandTexts(load.report->render(), report::BandKind::Detail).size());
        } catch (...) {
            ADD_FAILURE() << printing::failureDescription(std::current_exception()).toStdString();
        }
        for (const ProcedureCall &c : run.cleanup)
            execute(c);
        return count;
    }

    // The All prints some rows, and as many as its single choices together.
    void expectAllOfTheSingles(const ReportRun &all, const std::vector<ReportRun> &singles)
    {
        int together = 0;
        for (const ReportRun &one : singles)
            together += rows(one);
        const int printed = rows(all);
        EXPECT_GT(printed, 0) << "the demo hospital has such rows: the check is empty";
        EXPECT_EQ(printed, together);
    }

    // A run for each membership type of the list, by its position.
    template <class Run>
    std::vector<ReportRun> perType(Run run)
    {
        std::vector<ReportRun> out;
        for (int i = 0; i < types_.size(); ++i)
            out.push_back(run(i, *memberTypeAt(types_, i)));
        return out;
    }

    static QString text(const QDate &d) { return periodText(d); }

    static inline const QDate kToday{2026, 12, 13};
    const QDate start_{2020, 1, 1};
    const QDate end_ = kToday;
    QStringList types_;
};

// View All with the first type left chosen in the greyed list, as the
// dialog opens.
TEST_P(AllChoices, ViewAllOfThePaymentAndReceivableReportsListsEveryType)
{
    const auto choice = [&](const MemberTypeChoice &type, bool viewAll) {
        return PaymentChoice{text(start_), text(end_), type, viewAll, globals().gUser->employeecode};
    };
    const MemberTypeChoice chosen = *memberTypeAt(types_, 0);
    // Under, over, fully paid and unpaid (also updated to today), denied,
    // refunded, receivable, ledger, payment summary, monthly summary,
    // collections, the package reports and the withholding tax.
    for (const int type : {1, 2, 3, 4, 6, 7, 9, 10, 12, 13, 14, 17, 18, 19, 20}) {
        for (const bool updated : {false, true}) {
            if (updated && type > 4)
                continue;
            SCOPED_TRACE(testing::Message() << "report type " << type << (updated ? ", updated" : ""));
            expectAllOfTheSingles(receivable::run(type, updated, choice(chosen, true)),
                                  perType([&](int, const MemberTypeChoice &t) {
                                      return receivable::run(type, updated, choice(t, false));
                                  }));
        }
    }
    // The payment status by patient type: every kind, every patient.
    for (int type = 1; type <= 13; ++type) {
        SCOPED_TRACE(testing::Message() << "payment status " << type);
        const QString reportType = QString::number(type);
        expectAllOfTheSingles(byPatientType::run(reportType, choice(chosen, true), 0, chosen.description),
                              perType([&](int, const MemberTypeChoice &t) {
                                  return byPatientType::run(reportType, choice(t, false), 0, t.description);
                              }));
    }
}

TEST_P(AllChoices, ViewAllOfTheUnpaidClaimsListsEveryType)
{
    for (const UnpaidDialog dialog : {UnpaidDialog::Period, UnpaidDialog::Year}) {
        // BOTH, INPATIENT, OUTPATIENT and DOS PATIENT.
        for (const int patientType : {0, 1, 2, 3}) {
            SCOPED_TRACE(testing::Message() << (dialog == UnpaidDialog::Year ? "by year" : "by period") << ", patient type "
                                            << patientType);
            // "BOTH" with View All sends the period's "4"; singles "0".
            // The year dialog takes the year of its one picker.
            const QDate from = dialog == UnpaidDialog::Year ? end_ : start_;
            expectAllOfTheSingles(unpaidClaims(dialog, from, end_, 0, types_.front(), patientType, true).run,
                                  perType([&](int i, const MemberTypeChoice &t) {
                                      return unpaidClaims(dialog, from, end_, i, t.description, patientType, false).run;
                                  }));
        }
    }
}

// The aging of every patient against the aging by membership type, by
// discharge (1 against 1) and by transmittal (5 against 2).
TEST_P(AllChoices, AgingOfAllPatientsIsTheAgingOfEveryType)
{
    const struct {
        int all, byType;
    } pairs[] = {{1, 1}, {5, 2}};
    for (const auto &pair : pairs) {
        SCOPED_TRACE(pair.all);
        expectAllOfTheSingles(yearlyAging(AgingDialog::AllPatients, pair.all, end_, QString(), start_, end_).run,
                              perType([&](int, const MemberTypeChoice &t) {
                                  return yearlyAging(AgingDialog::ByMemberType, pair.byType, end_, t.code, start_, end_).run;
                              }));
    }
}

TEST_P(AllChoices, AllCompaniesOfTheUnderpaymentSummaryListEveryCompany)
{
    // "All" is ticked as the dialog opens, the list greyed with nothing
    // picked.
    CompanyChoices all;
    all.start = start_;
    all.end = end_;
    all.all = true;
    const auto none = [](const QString &) { return QString(); };
    std::vector<ReportRun> companies;
    for (const QString &entry : companyEntries(db(), 1, {}, {})) {
        CompanyChoices one = all;
        one.all = false;
        one.companyEntry = entry;
        const Generated g = companyReport(2, one, none);
        ASSERT_FALSE(g.refusal) << entry.toStdString();
        companies.push_back(g.run);
    }
    ASSERT_GE(companies.size(), 2u);
    expectAllOfTheSingles(companyReport(2, all, none).run, companies);

    // "All" unticked with nothing picked prints nothing: it asks for a
    // company.
    CompanyChoices nonePicked = all;
    nonePicked.all = false;
    const Generated refused = companyReport(2, nonePicked, none);
    ASSERT_TRUE(refused.refusal);
    EXPECT_EQ(refused.refusal->message, noCompanyMessage());
    EXPECT_FALSE(refused.opensViewer());
}

TEST_P(AllChoices, AllRefundsAreThoseRefundedAndThoseStillOwed)
{
    FinancialChoices f;
    f.start = start_;
    f.end = end_;
    f.company = false; // the patients' own accounts, for report 13
    for (const int type : {11, 12, 13}) {
        SCOPED_TRACE(type);
        const auto kind = [&](char k) {
            FinancialChoices c = f;
            c.financeReport = k;
            return financialReport(type, c).run;
        };
        expectAllOfTheSingles(kind('A'), {kind('P'), kind('U')});
    }
}

TEST_P(AllChoices, AllPatientsOfTheAccountingReportsAreInAndOutPatients)
{
    globals().gSiteCode = QStringLiteral("DEMO");
    for (int type = 45; type <= 51; ++type) {
        SCOPED_TRACE(type);
        const auto listed = [&](int position) {
            const general::Choice c{text(start_), text(end_), position, globals().gUser->employeecode, {}, {}};
            return general::run(type, c)->report;
        };
        ASSERT_EQ(general::typeList().value(0), QStringLiteral("All"));
        expectAllOfTheSingles(listed(0), {listed(1), listed(2)});
    }
}

// A choice left open reaches the viewer as empty text, not as a null text
// that a statement would bind as NULL.
TEST(ReportRunInputs, AChoiceLeftOpenGoesAsEmptyText)
{
    ReportRun run;
    run.viewer = nav::Viewer::frmView;
    run.inputs.set(QStringLiteral("CompanyID"), QString()).set(QStringLiteral("WhatReport"), 22)
        .set(QStringLiteral("Company"), QStringLiteral("RICE MILLS"));
    const QList<nav::Input> given = viewerInputs(run, QVariant(7)).inputs();
    ASSERT_EQ(given.size(), 4);
    EXPECT_EQ(given[0].value.typeId(), QMetaType::QString);
    EXPECT_FALSE(given[0].value.toString().isNull());
    EXPECT_TRUE(given[0].value.toString().isEmpty());
    EXPECT_EQ(given[1].value, QVariant(22));
    EXPECT_EQ(given[2].value, QVariant(QStringLiteral("RICE MILLS")));
    EXPECT_EQ(given[3].name, QStringLiteral("ReportDialog"));
}

} // namespace

CLAIMSDESK_ON_BOTH_ENGINES(AllChoices);
