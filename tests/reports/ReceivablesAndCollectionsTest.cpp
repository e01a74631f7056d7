// The second viewer's receivable and collection reports: each opened as its
// menu's dialog opens it (the dialog's preparation, the viewer's number and
// inputs, its clean-up) on the demo hospital lists the claims, fees,
// payments or receipts the tables hold for it, and totals them to the
// centavo. On both engines.
#include "common/Globals.h"
#include "followup/PaymentData.h"
#include "platform/fmt/Format.h"
#include "printing/ViewerInputs.h"
#include "printing/ViewerRules.h"
#include "reports/GeneralReports.h"
#include "reports/PaymentStatusDialogs.h"
#include "reports/ReportDialogRules.h"
#include "tests/printing/PrintedReport.h"
#include "tests/support/ProgramTest.h"
#include "tests/support/ReportBands.h"

#include <gtest/gtest.h>
#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

using namespace cd;
using report::BandKind;

namespace {

using num::Currency;

// The footer check searches for this exact text, so the pattern has to be the one the reports
// print amounts in: 1234.5 becomes "1,234.50" and zero becomes "0.00".
QString shown(Currency amount)
{
    return fmt::formatAmount(amount, QStringLiteral("###,###,##0.00"));
}

// The way back from a printed amount to a number: blanks around it and grouping commas go first,
// so " 1,234.50 " is read as 1234.50. Text that is no amount records a failure and counts as zero,
// which lets the remaining lines of the report still be compared.
Currency readShown(const QString &text)
{
    QString plain = text.trimmed();
    plain.remove(u',');
    const auto amount = fmt::readAmount(plain);
    EXPECT_TRUE(amount.has_value()) << text.toStdString();
    return amount.value_or(Currency());
}

// A report's run as its dialog makes it, rendered as its viewer opens it.
struct Opened {
    QString caption;
    QString templateName;
    report::Document doc;
};

// What a report is expected to list: each line's key and the amount it
// shows, in the order printed.
struct Line {
    QString key;
    Currency amount;
    // Compares key and amount together, so a vector comparison checks the number of lines, their
    // order and both fields at once.
    friend bool operator==(const Line &, const Line &) = default;
    // GoogleTest finds this by the type of its argument and uses it to print the lines when two
    // lists differ.
    friend void PrintTo(const Line &l, std::ostream *os) { *os << l.key.toStdString() << " " << shown(l.amount).toStdString(); }
};
using Lines = std::vector<Line>;

class ReceivablesAndCollections : public test::ProgramTest {
protected:
    void SetUp() override
    {
        ProgramTest::SetUp();
        // A skip in the base set-up returns from that function only, so this one has to stop by
        // itself before it touches the database.
        if (IsSkipped())
            return;
        // The demo's day fixed, so that its year holds each kind of line.
        test::openReportsDemo(db(), QDate(2026, 12, 13));
        globals().gSiteCode = QStringLiteral("DEMO");
        globals().gUser->EmployeeName = QStringLiteral("Clara Dizon");
    }

    QString from() const { return reports::periodText(start_); }
    QString to() const { return reports::periodText(end_); }
    // The two bounds of a half-open range, in the order the statements' ">= ?" and "< ?" take
    // them. The second is midnight after the last day, so a payment at 18:00 on 13 December 2026
    // counts and one at 00:00 on the 14th does not.
    db::Params period() const { return {QDateTime(start_, QTime(0, 0)), QDateTime(end_.addDays(1), QTime(0, 0))}; }

    // Follows the dialog's order: preparation, inputs, load and render, clean-up. The document is
    // rendered completely before the clean-up runs, because the clean-up deletes rows the report
    // reads.
    Opened open(const reports::ReportRun &run)
    {
        Opened out;
        for (const reports::ProcedureCall &c : run.prepare)
            db().call(c.name, db::Params(c.args.begin(), c.args.end()));
        // The viewer is dereferenced without a test, so a run passed here must name one.
        const printing::ViewerRules &rules = printing::viewerRules(*run.viewer);
        printing::ViewerInputState &in = rules.inputs();
        // The inputs are held by the viewer's rules, not by this call. Without the clearing, a
        // value set for one report of the table would still be there for the next one that does
        // not set it.
        in.clear();
        for (const nav::Input &i : reports::viewerInputs(run).inputs())
            in.set(i.name, i.value);
        printing::ViewerLoad load(in, db());
        try {
            printing::loadReport(rules.catalogue(), load);
            out.doc = load.report->render();
        } catch (...) {
            // The failure is recorded without leaving the function, so the clean-up below still
            // runs and the next report starts without this one's rows. The document then stays
            // empty and the caller's comparisons fail as well.
            ADD_FAILURE() << printing::failureDescription(std::current_exception()).toStdString();
        }
        out.caption = load.caption.value_or(QString());
        out.templateName = load.templateName;
        for (const reports::ProcedureCall &c : run.cleanup)
            db().call(c.name, db::Params(c.args.begin(), c.args.end()));
        return out;
    }

    // Each row of a statement of (key, amount).
    Lines lines(const QString &sql, const db::Params &params)
    {
        // The statement must name its two columns K and A. Lines keep the order of the result, so
        // a case marked as ordered needs an ORDER BY that matches the report's own order.
        Lines out;
        const db::Recordset rs = db().query(sql, params);
        for (int r = 0; r < rs.recordCount(); ++r) {
            // The getters take a column name and no row number, so each row is wrapped in a
            // recordset of its own. Keys are trimmed to compare equal to the printed ones whatever
            // padding the column carries.
            const db::Recordset one(rs.columns(), {rs.rows()[size_t(r)]});
            out.push_back({one.text(QStringLiteral("K")).trimmed(), one.money(QStringLiteral("A"))});
        }
        return out;
    }

    // The claims' hospital claim and what the insurer paid them, with their
    // last payment's day.
    struct Paid {
        QString idNum;
        QString memberType;
        Currency claim;
        Currency paid;
        // Tells a claim without any payment row from one whose payments add up to zero: the first
        // belongs to the unpaid report, the second can only be underpaid.
        bool anyPayment;
        bool refunded;
        QDateTime lastPaid;
        QDateTime discharged;
    };
    // Reads every claim, whatever its period, and leaves the choice to the callers. The left join
    // keeps claims that have no Form 2 charges. The result is ordered by discharge and then
    // number, which the unpaid and underpaid cases rely on because they compare in order.
    std::vector<Paid> claims()
    {
        std::vector<Paid> out;
        const db::Recordset rs = db().query(QStringLiteral(
            "SELECT p.IDNum, p.MemberType, p.isRefunded, p.dcrdate, c.MedRoomBoard, c.MedDrug, c.MedOthers, c.MedOR, "
            "c.MedOutside, (SELECT MAX(z.DatePaid) FROM Medicare.tbMedPayment z WHERE z.IdNum = p.IDNum) AS LastPaid "
            "FROM Medicare.tbMedPatient p LEFT JOIN Medicare.tbMedClaim c ON c.IDNum = p.IDNum AND c.isForm2Charges = 1 "
            "ORDER BY p.dcrdate, p.IDNum"));
        for (int r = 0; r < rs.recordCount(); ++r) {
            const db::Recordset one(rs.columns(), {rs.rows()[size_t(r)]});
            // Filled by position, so the values must follow the order of the fields in Paid. Claim
            // and paid start at zero and are added up below.
            Paid c{one.text(QStringLiteral("IDNum")).trimmed(), one.text(QStringLiteral("MemberType")).trimmed(), {}, {},
                   false, one.flag(QStringLiteral("isRefunded")), one.dateTime(QStringLiteral("LastPaid")),
                   one.dateTime(QStringLiteral("dcrdate"))};
            for (const char *column : {"MedRoomBoard", "MedDrug", "MedOthers", "MedOR", "MedOutside"})
                c.claim += one.money(QLatin1String(column));
            const db::Recordset pays = db().query(
                QStringLiteral("SELECT Amount, Tax FROM Medicare.tbMedPayment WHERE IdNum = ?"), {c.idNum});
            for (int p = 0; p < pays.recordCount(); ++p) {
                const db::Recordset pay(pays.columns(), {pays.rows()[size_t(p)]});
                // Tax counts as paid. A claim of 1,000.00 with an amount of 980.00 and a tax of
                // 20.00 is settled, neither underpaid nor due a refund.
                c.paid += pay.money(QStringLiteral("Amount")) + pay.money(QStringLiteral("Tax"));
                c.anyPayment = true;
            }
            out.push_back(c);
        }
        return out;
    }
    // Compares days only and includes both ends, which selects the same days as the half-open
    // bounds of period(). An invalid date is never in the period.
    bool inPeriod(const QDateTime &day) const
    {
        return day.isValid() && day.date() >= start_ && day.date() <= end_;
    }

    // The whole year of the demo's day, which holds a line of every report.
    QDate start_{2026, 1, 1};
    QDate end_{2026, 12, 13};
};

// How a report's detail line gives the amount a case checks.
using AmountOf = std::function<Currency(const QStringList &items)>;
// Counts from the right end of the line: with six items, column(0) reads index 5 and column(1)
// reads index 4. An index outside the list yields an empty string instead of a crash, since
// value() checks the range.
AmountOf column(int fromRight)
{
    return [fromRight](const QStringList &items) { return readShown(items.value(items.size() - 1 - fromRight)); };
}

struct Printed {
    const char *what;
    // A function and not a finished run, so that each report is put together only when the loop
    // reaches it.
    std::function<reports::ReportRun()> run;
    const char *templateName;
    const char *caption;
    // Looked for anywhere in the document's joined texts, so it need not be the heading. The last
    // case uses it to find the membership type's name instead.
    const char *title;
    std::function<Lines()> expected;
    bool ordered;             // in the order of the expected lines, else as a set
    AmountOf amountOf;
    const char *countCaption; // the report footer's "Number of ...: "
    QStringList groupOrder = {}; // the order its group headers come in, when it has one
};

// Each case works out its lines from the base tables with statements of its own, then opens the
// report and compares the printed lines, the group order where there is one, and the footer's
// count and total. To cover another report, add a row to the table; the loop needs no change.
TEST_P(ReceivablesAndCollections, EachReportListsWhatTheClaimsHoldAndTotalsItToTheCentavo)
{
    const QString user = QStringLiteral("E0001");
    // Another clerk's daily rows never print in this clerk's report.
    db().execute(QStringLiteral("INSERT INTO Medicare.Medic_DailyMedicare (UserID, IDNum, PatientName, DcrDate, Total) "
                                "VALUES ('E0002', 'OTHER-CLERK', 'NOT THIS USER', ?, 1)"),
                 {QDateTime(QDate(2026, 6, 1), QTime(0, 0))});
    const reports::general::Choice choice{from(), to(), -1, user, QString(), QString()};
    // The result of run() is dereferenced at once, so only report types that yield one may be
    // passed.
    const auto general = [choice](int type) { return [choice, type] { return reports::general::run(type, choice)->report; }; };
    // The member type narrows only the expected lines of report 12; those of reports 8 to 11 cover
    // every type. The pointer is kept until the run is made, so pass a literal.
    const auto othersNew = [this, user](int type, const char *memberType) {
        return [this, user, type, memberType] {
            return reports::dailyDeductions(type, start_, end_, QString::fromLatin1(memberType), user).run;
        };
    };
    // Both forms pass type 1, SSS. With viewAll set the report has to disregard it and print ALL.
    const auto receivable = [this, user](bool viewAll) {
        return [this, user, viewAll] {
            return reports::receivable::run(15, false, {from(), to(), {QStringLiteral("1"), QStringLiteral("SSS")}, viewAll, user});
        };
    };
    // A pattern for the two fee reports: %1 takes the join that limits the claims and %2 its
    // condition. Each fee is a line of its own, so one claim number can come more than once.
    const QString doctorFees = QStringLiteral(
        "SELECT d.IDNum AS K, d.Payment AS A FROM Medicare.tbMedDoctors d %1 "
        "WHERE d.DatePaid >= ? AND d.DatePaid < ? AND %2");
    // Claims discharged in the period, not denied and without any payment row. A claim that has no
    // Form 2 charges is still expected, at 0.00, thanks to the left join and COALESCE. A null
    // member type means every type.
    const auto inProgress = [this](const char *memberType) {
        return [this, memberType] {
            QString sql = QStringLiteral(
                "SELECT p.IDNum AS K, COALESCE(c.MedRoomBoard, 0) + COALESCE(c.MedDrug, 0) + COALESCE(c.MedOthers, 0) + "
                "COALESCE(c.MedOR, 0) + COALESCE(c.MedOutside, 0) AS A FROM Medicare.tbMedPatient p "
                "LEFT JOIN Medicare.tbMedClaim c ON c.IDNum = p.IDNum AND c.isForm2Charges = 1 "
                "WHERE p.dcrdate >= ? AND p.dcrdate < ? AND (p.isDenied IS NULL OR p.isDenied = 0) "
                "AND NOT EXISTS (SELECT 1 FROM Medicare.tbMedPayment y WHERE y.IdNum = p.IDNum)");
            db::Params params = period();
            // The added condition's placeholder comes last in the statement, so its value is
            // pushed after the two bounds of the period.
            if (memberType) {
                sql += QStringLiteral(" AND p.MemberType = ?");
                params.push_back(QString::fromLatin1(memberType));
            }
            return lines(sql, params);
        };
    };
    const QStringList steps = {"Not yet transmitted", "Transmitted, not yet received", "Received by PhilHealth",
                               "Returned to the hospital", "Refiled, not yet received"};
    // The period is tested on the last payment's day, not on the discharge. A claim of 10,000.00
    // paid with 10,500.00 and not yet refunded is due 500.00. claims() comes in order of
    // discharge, so the list is sorted again by number to match this report.
    const auto refundsDue = [this](const char *memberType) {
        return [this, memberType] {
            Lines out;
            std::vector<Paid> all = claims();
            std::sort(all.begin(), all.end(), [](const Paid &a, const Paid &b) { return a.idNum < b.idNum; });
            for (const Paid &c : all)
                if (c.anyPayment && num::compareToCentavo(c.paid, c.claim) > 0 && !c.refunded && inPeriod(c.lastPaid) &&
                    c.memberType == QLatin1String(memberType))
                    out.push_back({c.idNum, c.paid - c.claim});
            return out;
        };
    };
    const std::vector<Printed> reportsPrinted = {
        {"daily deductions and claims", general(1), "\\Reports\\DailyMedicare.rpt", "Medicare Deductions/Claims Report",
         "MEDICARE DEDUCTIONS / CLAIMS REPORT",
         [&] {
             // Every claim of the period with a saved computation: its
             // insurer's share of the charges and of the doctors' fees.
             return lines(QStringLiteral(
                              "SELECT p.IDNum AS K, COALESCE(a.MedRoomBoard, 0) + COALESCE(a.MedDrug, 0) + "
                              "COALESCE(a.MedOthers, 0) + COALESCE(a.MedOR, 0) + COALESCE((SELECT SUM(d.MedicarePF) FROM "
                              "Medicare.tbMedDoctors d WHERE d.IDNum = p.IDNum), 0) AS A FROM Medicare.tbMedPatient p "
                              "JOIN Medicare.tbMedActual a ON a.IDNum = p.IDNum WHERE p.dcrdate >= ? AND p.dcrdate < ? "
                              "ORDER BY p.dcrdate, p.IDNum"),
                          period());
         },
         true, column(0), "Number of claims: "},
        {"professional fees of package claims", general(30), "\\Reports\\PFCollectionPackage.rpt",
         "Professional Fee Collection Report", "PROFESSIONAL FEE COLLECTION REPORT - PACKAGE CLAIMS",
         [&] {
             // NOT IN is not true for a null PackageID either, so a claim whose package is null
             // drops out along with the two codes listed.
             return lines(doctorFees.arg(QStringLiteral("JOIN Medicare.tbMedActual x ON x.IDNum = d.IDNum"),
                                         QStringLiteral("x.PackageID NOT IN ('', '1')")),
                          period());
         },
         false, column(1), "Number of fees: "},
        {"machine fees of hemodialysis", general(42), "\\Reports\\PaymentSummaryReportForDoctorsHemo.rpt",
         "Machine Fee Report", "MACHINE FEE REPORT - HEMODIALYSIS",
         [&] {
             return lines(doctorFees.arg(QStringLiteral("JOIN Patient_Data.tbOutPatient o ON o.IDNum = d.IDNum"),
                                         QStringLiteral("o.ishemodialysis = 1")),
                          period());
         },
         false, column(1), "Number of fees: "},
        {"claims in progress of one type", receivable(false), "\\Reports\\ClaimsInProgress.rpt", "Claims in Progress",
         "CLAIMS IN PROGRESS - SSS", inProgress("1"), false, column(0), "Number of claims: ", steps},
        {"claims in progress of every type", receivable(true), "\\Reports\\ClaimsInProgress.rpt", "Claims in Progress",
         "CLAIMS IN PROGRESS - ALL", inProgress(nullptr), false, column(0), "Number of claims: ", steps},
        {"payment performance", othersNew(8, "1"), "\\Reports\\PaymentAging.rpt", "Claims Payment Performance",
         "CLAIMS PAYMENT PERFORMANCE",
         [&] {
             // One line per payment, not per claim: a claim paid twice in the period is expected
             // twice, and PaymentOrder settles the order when day, receipt and claim are the same.
             return lines(QStringLiteral("SELECT y.IdNum AS K, COALESCE(y.Amount, 0) + COALESCE(y.Tax, 0) AS A "
                                         "FROM Medicare.tbMedPayment y WHERE y.DatePaid >= ? AND y.DatePaid < ? "
                                         "ORDER BY y.DatePaid, y.ORNumber, y.IdNum, y.PaymentOrder"),
                          period());
         },
         true,
         // The payment in its one band of the five.
         [](const QStringList &items) {
             // The bands are the line's last five items. Adding them gives the payment whichever
             // band it fell into: 0.00, 0.00, 1,500.00, 0.00 and 0.00 make 1,500.00.
             Currency inBands;
             for (int i = 1; i <= 5; ++i)
                 inBands += readShown(items.value(items.size() - i));
             return inBands;
         },
         "Number of payments: "},
        {"unpaid by discharge", othersNew(9, "1"), "\\Reports\\UnPaidByDcrDate.rpt", "UNPAID REPORT BY DISCHARGED DATE",
         "UNPAID CLAIMS BY DATE OF DISCHARGE",
         [&] {
             Lines out;
             for (const Paid &c : claims())
                 if (inPeriod(c.discharged) && !c.anyPayment)
                     out.push_back({c.idNum, c.claim});
             return out;
         },
         true, column(0), "Number of claims: "},
        {"underpaid by discharge", othersNew(10, "1"), "\\Reports\\UnderPaidByDcrDate.rpt",
         "UNDERPAID REPORT BY DISCHARGED DATE", "UNDERPAID CLAIMS BY DATE OF DISCHARGE",
         [&] {
             // Shows what is still owed, not the whole claim: 5,000.00 claimed and 4,200.00 paid
             // gives 800.00.
             Lines out;
             for (const Paid &c : claims())
                 if (inPeriod(c.discharged) && c.anyPayment && num::compareToCentavo(c.paid, c.claim) < 0)
                     out.push_back({c.idNum, c.claim - c.paid});
             return out;
         },
         true, column(0), "Number of claims: "},
        {"unallocated payments", othersNew(11, "1"), "\\Reports\\UnAllocatedPayment.rpt", "UNALLOCATED PAYMENT REPORT",
         "UNALLOCATED PAYMENT REPORT",
         [&] {
             // Each receipt of the insurer's issued in the period, less what
             // the payment windows count as applied of it.
             Lines out;
             // A receipt's day is the earliest one among its CP rows in the daily table, so a
             // receipt with several rows is listed once, under its first day.
             const db::Recordset rs = db().query(
                 QStringLiteral("SELECT r.RefNum, r.Amount, (SELECT MIN(b.TransDate) FROM Billing.tbBillOPDailyOut b "
                                "WHERE b.RefNum = r.RefNum AND b.RevenueID = 'CP') AS Issued "
                                "FROM Billing.tbCashORMaster r WHERE r.RevenueID = 'CP' AND r.IDNum = 'PHIC' "
                                "ORDER BY Issued, r.RefNum"));
             for (int r = 0; r < rs.recordCount(); ++r) {
                 const db::Recordset one(rs.columns(), {rs.rows()[size_t(r)]});
                 if (!inPeriod(one.dateTime(QStringLiteral("Issued"))))
                     continue;
                 const QString receipt = one.text(QStringLiteral("RefNum"));
                 const Currency left = one.money(QStringLiteral("Amount")) - followup::receiptApplied(db(), receipt);
                 // A receipt applied in full, or beyond its amount, has nothing left and is not
                 // listed.
                 if (num::compareToCentavo(left, Currency()) > 0)
                     out.push_back({receipt, left});
             }
             return out;
         },
         true, column(0), "Number of receipts: "},
        {"unclaimed refunds of a type", othersNew(12, "1"), "\\Reports\\RUR.rpt", "REPORT ON UNCLAIMED REFUNDS",
         "REPORT ON UNCLAIMED REFUNDS", refundsDue("1"), true, column(0), "Number of claims: "},
        {"unclaimed refunds of another type", othersNew(12, "2"), "\\Reports\\RUR.rpt", "REPORT ON UNCLAIMED REFUNDS",
         "membership type GSIS", refundsDue("2"), true, column(0), "Number of claims: "},
    };
    for (const Printed &p : reportsPrinted) {
        SCOPED_TRACE(p.what);
        // Taken before the report runs, so that nothing its preparation writes can find its way
        // into the expected lines.
        const Lines expected = p.expected();
        const Opened opened = open(p.run());
        EXPECT_EQ(opened.templateName, QString::fromLatin1(p.templateName));
        EXPECT_EQ(opened.caption, QString::fromLatin1(p.caption));
        EXPECT_TRUE(test::itemTexts(opened.doc).join(u' ').contains(QString::fromLatin1(p.title)));

        Lines listed;
        for (const QString &row : test::bandTexts(opened.doc, BandKind::Detail)) {
            const QStringList items = row.split(QStringLiteral(" | "));
            // The key is the line's first item. The amount's place differs from report to report,
            // so each case brings its own reader.
            listed.push_back({items.front(), p.amountOf(items)});
        }
        Lines want = expected;
        // Both lists are sorted by key and then by amount. The amount is needed because one claim
        // may have several fees: without it, 300.00 and 200.00 under the same number could end up
        // in different orders and fail.
        if (!p.ordered) {
            const auto byKey = [](const Line &a, const Line &b) {
                return std::pair(a.key, a.amount.raw()) < std::pair(b.key, b.amount.raw());
            };
            std::sort(listed.begin(), listed.end(), byKey);
            std::sort(want.begin(), want.end(), byKey);
        }
        EXPECT_EQ(listed, want);
        if (!p.groupOrder.isEmpty()) {
            const QStringList groups = test::bandTexts(opened.doc, BandKind::GroupHeader);
            // With a single group any order would pass, so the demo must fill at least two.
            EXPECT_GE(groups.size(), 2);
            // The step may stay or rise but never fall: headers at steps 0, 2, 2, 4 pass, while 2
            // followed by 0 fails. A step without claims may be absent. A header that is none of
            // the steps gives -1 and fails.
            qsizetype at = 0;
            for (const QString &group : groups) {
                const qsizetype step = p.groupOrder.indexOf(group);
                EXPECT_GE(step, at) << group.toStdString() << " out of order";
                at = step;
            }
        }

        Currency total;
        // Added up from the expected lines and not from the printed ones, so the footer is checked
        // against the tables.
        for (const Line &l : expected)
            total += l.amount;
        const QStringList footer = test::bandTexts(opened.doc, BandKind::ReportFooter);
        // The checks below read the first entry, so an empty list has to stop the test here. That
        // also ends the loop for the reports after it.
        ASSERT_EQ(footer.size(), 1);
        EXPECT_TRUE(footer.front().startsWith(QString::fromLatin1(p.countCaption) + QString::number(expected.size())))
            << footer.front().toStdString();
        EXPECT_TRUE(footer.front().contains(shown(total))) << footer.front().toStdString() << " lacks " << shown(total).toStdString();
    }
}

// Supplies the engines as the parameter; without it the TEST_P above would have nothing to run on.
CLAIMSDESK_ON_BOTH_ENGINES(ReceivablesAndCollections);

} // namespace
