// The period lists of the viewers' catalogues on the demo hospital: the
// aging of unpaid claims, the doctors' payment summary and receivables, the
// PhilHealth logbook in two parts, the deductions and payments, the
// payments per voucher, the availments per patient type, the process
// performance and the untransmitted claims by patient type, each opened by
// its viewer with the inputs its dialog gives (or, where no dialog opens
// it, as its catalogue entry reads them), laid out, and its rows and totals
// held against the tables. On both engines.
#include "common/Globals.h"
#include "common/Sites.h"
#include "platform/fmt/Format.h"
#include "platform/num/Currency.h"
#include "platform/report/Report.h"
#include "printing/ViewerInputs.h"
#include "printing/ViewerRules.h"
#include "reports/GeneralReports.h"
#include "reports/ReportDialogRules.h"
#include "tests/printing/PrintedReport.h"
#include "tests/support/ProgramTest.h"
#include "tests/support/ReportBands.h"

#include <QRegularExpression>
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <numeric>
#include <set>

using namespace cd;
using num::Currency;
using report::BandKind;

namespace {

QString amount(Currency c)
{
    return fmt::formatAmount(c, QStringLiteral("###,###,##0.00"));
}

// The singular is used for exactly 1, so the results read 0 claims, 1 claim, 2 claims. The two
// words must be Latin-1 text.
QString counted(int n, const char *one, const char *many)
{
    return QStringLiteral("%1 %2").arg(n).arg(QLatin1String(n == 1 ? one : many));
}

// The period in start_ and end_ is shared state: SetUp sets it, and from(), to() and period() read
// it at the moment they are called. A check that moves the period therefore moves both its table
// queries and its report inputs. caption_ holds the caption of the last report laid out by
// rendered(), so it has to be checked before the next one.
class ViewerListTemplates : public test::ProgramTest {
protected:
    void SetUp() override
    {
        ProgramTest::SetUp();
        // A skip in the base SetUp only leaves that function, so it has to be asked for here.
        // Without the return the queries below would still run in a skipped test.
        if (IsSkipped())
            return;
        test::openReportsDemo(db(), QDate(2026, 12, 13));
        // The last full year of discharges.
        const QDate last = db().scalar(QStringLiteral("SELECT MAX(dcrdate) FROM Medicare.tbMedPatient")).toDateTime().date();
        // The year before that of the latest discharge is used, because the latest year may be
        // incomplete. A last discharge in 2026 gives January 1 to December 31 of 2025.
        start_ = QDate(last.year() - 1, 1, 1);
        end_ = QDate(last.year() - 1, 12, 31);
    }

    // The dialogs and catalogue entries are given the dates as month-first text, while the table
    // queries take period() instead. Both come from the same two dates, so the report and the
    // expected values cover the same days.
    QString from() const { return start_.toString(QStringLiteral("MM/dd/yyyy")); }
    QString to() const { return end_.toString(QStringLiteral("MM/dd/yyyy")); }
    // The two parameters form a half-open range for "date >= ? AND date < ?". The upper bound is
    // midnight after the last day, so a discharge on December 31 at 15:00 is counted and one on
    // January 1 at 00:00 is not. The order of the two values must match the order of the
    // placeholders.
    db::Params period() const { return {QDateTime(start_, QTime(0, 0)), QDateTime(end_.addDays(1), QTime(0, 0))}; }

    // The report a viewer opens with the inputs a caller gives, laid out.
    report::Document rendered(nav::Viewer viewer, const nav::ViewerInputs &inputs)
    {
        const printing::ViewerRules &rules = printing::viewerRules(viewer);
        // Clearing before applying means that only the inputs given here reach the catalogue.
        // Otherwise an input set for one case, such as a category or a membership type, could
        // remain in force for the next.
        rules.inputs().clear();
        rules.inputs().apply(inputs);
        printing::ViewerLoad load(rules.inputs(), db());
        printing::loadReport(rules.catalogue(), load);
        // The caption is known only once the report has been loaded. A report that sets none
        // leaves an empty string here rather than the caption of the report before it.
        caption_ = load.caption.value_or(QString());
        return load.report->render();
    }
    report::Document rendered(const reports::ReportRun &run)
    {
        EXPECT_TRUE(run.viewer.has_value());
        return rendered(*run.viewer, reports::viewerInputs(run));
    }
    // The general report dialog's Generate over the period.
    reports::ReportRun general(int reportType, const QString &patientType = {})
    {
        // Fills the dialog's choice with the period as text and the signed-in user's code, then
        // lets the dialog's own rules turn it into a viewer and its inputs. The patient type stays
        // empty for the reports that do not ask for one.
        reports::general::Choice c;
        c.start = from();
        c.end = to();
        c.employeeCode = globals().gUser->employeecode;
        c.patientType = patientType;
        const auto run = reports::general::run(reportType, c);
        // An ASSERT cannot be used in a function that returns a value, so a refused choice is
        // recorded as a failure and an empty run is returned.
        EXPECT_TRUE(run.has_value());
        return run ? run->report : reports::ReportRun{};
    }

    static QString header(const report::Document &doc)
    {
        // Only the first page header is taken. value(0) gives an empty string when the report
        // printed none, so the comparison fails with a message instead of reading past the end of
        // the list.
        return test::bandTexts(doc, BandKind::PageHeader).value(0);
    }
    static QString footer(const report::Document &doc)
    {
        return test::bandTexts(doc, BandKind::ReportFooter).value(0);
    }
    // The keys the detail rows begin with, in their order (after the
    // running number of a logbook when `numbered`).
    static QStringList keys(const report::Document &doc, bool numbered = false)
    {
        // The first column is the key, or the second when the rows are numbered: with numbered
        // set, "5 | 1001 | ..." gives 1001. A row with too few columns gives an empty key, which
        // then shows up as a difference in the comparison.
        QStringList out;
        for (const QString &row : test::bandTexts(doc, BandKind::Detail))
            out << row.split(QStringLiteral(" | ")).value(numbered ? 1 : 0);
        return out;
    }

    // One line per doctor paid in the period: the fees, the insurer's
    // professional fees, what was paid, the tax and the net, to the centavo.
    void paymentSummaryForDoctors()
    {
        struct Sums {
            int fees = 0;
            Currency pf, paid, tax, net;
        };
        std::map<QString, Sums> doctors;
        Sums all;
        // The left join keeps a fee whose doctor has no entry in the name view, and it is then
        // listed under the doctor's code. The range is on the date paid, not on the date of
        // discharge as in the receivables.
        const db::Recordset rs = db().query(
            QStringLiteral("SELECT COALESCE(dn.DoctorName, d.DocCode) AS Name, d.MedicarePF, d.Payment, d.WTax, d.Net "
                           "FROM Medicare.tbMedDoctors d LEFT JOIN Build_File.vwDoctorName dn ON dn.DoctorID = d.DocCode "
                           "WHERE d.DatePaid >= ? AND d.DatePaid < ?"),
            period());
        for (const db::Row &row : rs.rows()) {
            // Wrapping the single row in a recordset of its own with the same columns lets its
            // values be read by column name. The other checks read their rows in the same way.
            db::Recordset r(rs.columns(), {row});
            // Each fee is added twice, once to its doctor and once to the grand total, so the
            // lines and the footer come from the same rows. The map creates a doctor's sums at
            // zero the first time the name is seen, and two codes sharing one name fall into one
            // line.
            for (Sums *s : {&doctors[r.text(QStringLiteral("Name"))], &all}) {
                ++s->fees;
                s->pf += r.money(QStringLiteral("MedicarePF"));
                s->paid += r.money(QStringLiteral("Payment"));
                s->tax += r.money(QStringLiteral("WTax"));
                s->net += r.money(QStringLiteral("Net"));
            }
        }
        ASSERT_GE(doctors.size(), 2u) << "the demo hospital paid several doctors in the year";
        // The doctor lines and the footer have the same six columns, so one function writes both
        // and only the first column differs.
        const auto line = [](const QString &first, const Sums &s) {
            return QStringList{first, QString::number(s.fees), amount(s.pf), amount(s.paid), amount(s.tax), amount(s.net)}.join(
                QStringLiteral(" | "));
        };
        QStringList expected;
        // The map is walked in name order, so the comparison with the detail rows below checks the
        // order of the doctors as well as their amounts.
        for (const auto &[name, sums] : doctors)
            expected << line(name, sums);

        // No dialog opens it: its catalogue entry reads the period alone.
        const report::Document doc = rendered(nav::Viewer::frmView, nav::ViewerInputs()
                                                                        .set(QStringLiteral("WhatReport"), 68)
                                                                        .set(QStringLiteral("ReportType"), 2)
                                                                        .set(QStringLiteral("StartDate"), from())
                                                                        .set(QStringLiteral("EndDate"), to()));
        EXPECT_EQ(caption_, QStringLiteral("Payment Summary for Doctors"));
        EXPECT_TRUE(header(doc).startsWith(globals().gCompanyName)) << header(doc).toStdString();
        EXPECT_EQ(test::bandTexts(doc, BandKind::Detail), expected);
        EXPECT_EQ(footer(doc), line(QStringLiteral("Total of ") + counted(int(doctors.size()), "doctor", "doctors"), all));
    }

    // The doctors' receivables: every fee on a claim discharged in the period
    // that the insurer has not paid the doctor in full, to the centavo, by the
    // receivables dialog's choices.
    void doctorsReceivable()
    {
        struct Fee {
            QString doctor, idNum, memberType;
            Currency pf, paid;
        };
        std::vector<Fee> fees;
        // The fees are read once for the whole period without leaving out the paid ones. Each case
        // further down then picks its own fees from this list, so the report's filters are checked
        // against plain code and not against a similar query.
        const db::Recordset rs = db().query(
            QStringLiteral("SELECT d.DocCode, p.IDNum, TRIM(p.MemberType) AS MemberType, d.MedicarePF, d.Payment "
                           "FROM Medicare.tbMedDoctors d JOIN Medicare.tbMedPatient p ON p.IDNum = d.IDNum "
                           "WHERE p.dcrdate >= ? AND p.dcrdate < ?"),
            period());
        std::map<QString, int> owed; // fees owed by doctor
        for (const db::Row &row : rs.rows()) {
            db::Recordset r(rs.columns(), {row});
            fees.push_back({r.text(QStringLiteral("DocCode")).trimmed(), r.text(QStringLiteral("IDNum")).trimmed(),
                            r.text(QStringLiteral("MemberType")), r.money(QStringLiteral("MedicarePF")),
                            r.money(QStringLiteral("Payment"))});
            // A fee is owed when the payment is below it by a centavo or more. With a fee of
            // 500.00, a payment of 499.99 still counts as owed, while 500.00 or more does not.
            if (num::compareToCentavo(fees.back().paid, fees.back().pf) < 0)
                ++owed[fees.back().doctor];
        }
        ASSERT_FALSE(owed.empty());
        // The doctor with the most owed fees serves the one-doctor case, which guarantees that
        // case at least one row. On a tie max_element keeps the first, which is the lowest code
        // because the map is sorted by code.
        const QString doctor = std::max_element(owed.begin(), owed.end(), [](auto &a, auto &b) { return a.second < b.second; })->first;
        // Some fees of the period paid in full, which the report leaves out.
        ASSERT_LT(std::accumulate(owed.begin(), owed.end(), 0, [](int n, auto &o) { return n + o.second; }), int(fees.size()));

        // The description SSS is passed in every case, but the expected subtitle carries it only
        // when a single type is asked for. The cases for all types thus also show that the
        // description is left out there.
        const auto choices = [&](int patientOption, bool allTypes, int typeIndex, const QString &doctorCode) {
            reports::DoctorChoices c;
            c.start = start_;
            c.end = end_;
            c.patientOption = patientOption;
            c.allMemberTypes = allTypes;
            c.memberTypeIndex = typeIndex;
            c.memberTypeDescription = QStringLiteral("SSS");
            c.doctorCode = doctorCode;
            return c;
        };
        // The last character of the claim number tells the kind: a digit is an in-patient and B an
        // out-patient. A number ending in another letter, such as D, satisfies neither test and is
        // expected only where both kinds are asked for. back() needs a number that is not empty.
        const auto admission = [](const Fee &f) { return f.idNum.back().isDigit(); };
        const auto visit = [](const Fee &f) { return f.idNum.back() == u'B'; };
        struct Case {
            const char *what;
            reports::DoctorChoices choices;
            std::function<bool(const Fee &)> takes;
            const char *subtitle;
            bool perDoctor = false; // the per-doctor entry ("Category" 1): a page per doctor
        };
        // Patient option 0 takes in-patients, 1 out-patients and 2 both. With all types switched
        // off, type index 0 stands for the stored membership type "1". The last case names a
        // doctor but leaves perDoctor false, so choosing one doctor must not bring up the
        // per-doctor heading.
        const Case cases[] = {
            {"every doctor, both kinds, every type", choices(2, true, 0, {}), [](const Fee &) { return true; },
             "in- and out-patients, every membership type"},
            {"a page per doctor", choices(2, true, 0, {}), [](const Fee &) { return true; },
             "in- and out-patients, every membership type", true},
            {"in-patients", choices(0, true, 0, {}), admission, "in-patients, every membership type"},
            {"out-patients", choices(1, true, 0, {}), visit, "out-patients, every membership type"},
            {"the first membership type", choices(2, false, 0, {}), [](const Fee &f) { return f.memberType == u"1"; },
             "in- and out-patients, membership type SSS"},
            {"one doctor, though not per doctor", choices(2, true, 0, doctor), [&](const Fee &f) { return f.doctor == doctor; },
             "in- and out-patients, every membership type"},
        };
        for (const Case &c : cases) {
            SCOPED_TRACE(c.what);
            int n = 0;
            Currency pf, paid;
            std::set<QString> doctors;
            for (const Fee &f : fees) {
                // This is the reverse of the test that filled the owed counts. A fee of zero with
                // nothing paid compares as equal and is left out too.
                if (!c.takes(f) || num::compareToCentavo(f.paid, f.pf) >= 0)
                    continue;
                ++n;
                pf += f.pf;
                paid += f.paid;
                doctors.insert(f.doctor);
            }
            const reports::Generated g = reports::doctorReport(1, true, c.choices);
            // The inputs are taken from the dialog's run first and the category is set on top of
            // them, so the per-doctor case differs from the first case by this one input alone.
            nav::ViewerInputs inputs = reports::viewerInputs(g.run);
            if (c.perDoctor)
                inputs.set(QStringLiteral("Category"), QStringLiteral("1"));
            const report::Document doc = rendered(nav::Viewer::frmView, inputs);
            EXPECT_TRUE(header(doc).contains(QString::fromLatin1(c.subtitle))) << header(doc).toStdString();
            EXPECT_EQ(header(doc).contains(QStringLiteral("DOCTORS RECEIVABLE PER DOCTOR")), c.perDoctor) << header(doc).toStdString();
            EXPECT_EQ(test::bandTexts(doc, BandKind::Detail).size(), n);
            // Doctors are collected in a set from the owed fees only, so a doctor who was paid in
            // full must not get a group header.
            EXPECT_EQ(test::bandTexts(doc, BandKind::GroupHeader).size(), qsizetype(doctors.size()));
            if (c.perDoctor) {
                std::vector<int> pages;
                for (const report::Block &b : doc.blocks)
                    if (b.kind == BandKind::GroupHeader)
                        pages.push_back(b.page);
                // Each group header must stand on a later page than the one before it, so two
                // doctors sharing a page fail the check. With a single header there is nothing to
                // compare.
                for (size_t i = 1; i < pages.size(); ++i)
                    EXPECT_GT(pages[i], pages[i - 1]) << "each doctor on a page of his own";
            }
            // The last amount is what is still owed. Fees of 500.00 and 300.00 with 200.00 and
            // 0.00 paid give a footer of 2 fees, 800.00, 200.00 and 600.00.
            EXPECT_EQ(footer(doc), QStringList({QStringLiteral("Total receivable: ") + counted(n, "fee", "fees"), amount(pf),
                                                amount(paid), amount(pf - paid)})
                                       .join(QStringLiteral(" | ")));
        }
    }

    // The deductions of the claims discharged in the period, what the insurer
    // paid on them and what is left, with a group per membership type.
    void deductionsAndPayments()
    {
        // The plain join leaves out a claim that has no row of actual deductions, and the report
        // is expected to leave it out as well, since its row count is compared with this one.
        const db::Recordset rs = db().query(
            QStringLiteral("SELECT p.IDNum, TRIM(p.MemberType) AS MemberType, COALESCE(a.MedRoomBoard, 0) + COALESCE(a.MedDrug, 0) + "
                           "COALESCE(a.MedOthers, 0) + COALESCE(a.MedOR, 0) AS Deduction FROM Medicare.tbMedPatient p "
                           "JOIN Medicare.tbMedActual a ON a.IDNum = p.IDNum WHERE p.dcrdate >= ? AND p.dcrdate < ?"),
            period());
        Currency deduction, paid;
        std::set<QString> types;
        int paidClaims = 0;
        for (const db::Row &row : rs.rows()) {
            db::Recordset r(rs.columns(), {row});
            deduction += r.money(QStringLiteral("Deduction"));
            types.insert(r.text(QStringLiteral("MemberType")));
            // Payments are read claim by claim instead of being joined above. In a join, a claim
            // with two payments would appear twice and its deduction would be added twice.
            const db::Recordset payments = db().query(
                QStringLiteral("SELECT Amount, Tax FROM Medicare.tbMedPayment WHERE IdNum = ?"), {r.text(QStringLiteral("IDNum"))});
            // This counts claims that have a payment, not payments, so that it can be compared
            // with the number of claims below.
            paidClaims += payments.isEmpty() ? 0 : 1;
            for (const db::Row &p : payments.rows()) {
                db::Recordset y(payments.columns(), {p});
                // The tax withheld counts as paid: an amount of 900.00 with a tax of 100.00
                // settles 1,000.00 of the deduction.
                paid += y.money(QStringLiteral("Amount")) + y.money(QStringLiteral("Tax"));
            }
        }
        ASSERT_GE(paidClaims, 1);
        ASSERT_LT(paidClaims, rs.recordCount()) << "paid and unpaid claims";

        const report::Document doc = rendered(general(35));
        EXPECT_EQ(caption_, QStringLiteral("Report Deductions and Paymment List"));
        EXPECT_TRUE(header(doc).contains(QStringLiteral("REPORT OF DEDUCTIONS AND PAYMENTS"))) << header(doc).toStdString();
        EXPECT_EQ(test::bandTexts(doc, BandKind::Detail).size(), rs.recordCount());
        EXPECT_EQ(test::bandTexts(doc, BandKind::GroupHeader).size(), qsizetype(types.size()));
        EXPECT_EQ(footer(doc), QStringList({QStringLiteral("Total: ") + counted(rs.recordCount(), "claim", "claims"), amount(deduction),
                                            amount(paid), amount(deduction - paid)})
                                   .join(QStringLiteral(" | ")));
    }

    // The insurer's payments of the period under its vouchers, a group per
    // voucher, with the split, the tax and the net to the centavo.
    void paymentsPerVoucher()
    {
        // Payments with a null or empty voucher number are left out in the query, so neither the
        // groups nor the totals may contain them.
        const db::Recordset rs = db().query(
            QStringLiteral("SELECT APVNum, roomboardamt, drugamt, othersamt, oramt, Tax, Amount FROM Medicare.tbMedPayment "
                           "WHERE DatePaid >= ? AND DatePaid < ? AND APVNum IS NOT NULL AND APVNum <> ''"),
            period());
        std::set<QString> vouchers;
        Currency sums[6];
        // The order of these names is the order of the amounts in the footer, because the sums are
        // kept by position and appended in that order. A column added here also needs a larger
        // sums array and a higher loop bound.
        const char *const columns[] = {"roomboardamt", "drugamt", "othersamt", "oramt", "Tax", "Amount"};
        for (const db::Row &row : rs.rows()) {
            db::Recordset r(rs.columns(), {row});
            vouchers.insert(r.text(QStringLiteral("APVNum")).trimmed());
            for (int i = 0; i < 6; ++i)
                sums[i] += r.money(QString::fromLatin1(columns[i]));
        }
        ASSERT_GE(rs.recordCount(), 2);
        // Fewer distinct vouchers than payments means that at least one voucher covers several of
        // them. Without such a voucher the grouping would not really be tried.
        ASSERT_LT(vouchers.size(), size_t(rs.recordCount())) << "a voucher that paid several claims";

        const report::Document doc = rendered(general(41));
        EXPECT_EQ(caption_, QStringLiteral("Detailed Payment Per APV"));
        EXPECT_EQ(test::bandTexts(doc, BandKind::Detail).size(), rs.recordCount());
        QStringList groups = test::bandTexts(doc, BandKind::GroupHeader);
        QStringList expectedGroups;
        // The set gives the voucher numbers in ascending order, so the comparison checks the order
        // of the groups along with their headings.
        for (const QString &v : vouchers)
            expectedGroups << QStringLiteral("APV No. ") + v;
        EXPECT_EQ(groups, expectedGroups);
        QStringList totals{QStringLiteral("Total: ") + counted(rs.recordCount(), "payment", "payments") + QStringLiteral(" under ") +
                           counted(int(vouchers.size()), "voucher", "vouchers")};
        for (const Currency &s : sums)
            totals << amount(s);
        EXPECT_EQ(footer(doc), totals.join(QStringLiteral(" | ")));
    }

    // Each availment type of the reports menu lists the claims of its kind over
    // the demo hospital's whole span, with their hospital share and doctors'
    // fees summed.
    void availmentsPerPatientType()
    {
        // Widening the period here changes what from() and to() pass to the dialog. The change
        // lasts for the rest of the test, so a check that needs the last full year must not follow
        // this one in the same test.
        start_ = db().scalar(QStringLiteral("SELECT MIN(dcrdate) FROM Medicare.tbMedPatient")).toDateTime().date();
        end_ = db().scalar(QStringLiteral("SELECT MAX(dcrdate) FROM Medicare.tbMedPatient")).toDateTime().date();
        const QString share = QStringLiteral("SELECT p.IDNum FROM Medicare.tbMedPatient p ");
        struct Case {
            const char *type;
            const char *title;
            QString claims; // the claims of the kind, by the tables
        };
        // Types 3 and 4 have no query because no claims are expected for them: the list must be
        // empty and the footer must read 0 claims with two amounts of 0.00. The EXISTS in type 1
        // keeps a claim single even when its first and second package both qualify.
        const Case cases[] = {
            {"1", "CASE RATE",
             share + QStringLiteral("JOIN Patient_Data.tbPatient ad ON ad.IDNum = p.IDNum JOIN Medicare.tbMedActual a ON a.IDNum = p.IDNum "
                                    "WHERE EXISTS (SELECT 1 FROM Medicare.tbMedPackage k WHERE k.isACR = 1 AND k.PackageID <> '1' "
                                    "AND COALESCE(k.isZBenefit, 0) = 0 AND (k.PackageID = a.PackageID OR k.PackageID = a.PackageIDSecondary))")},
            {"2", "DIRECT FILER", share + QStringLiteral("WHERE p.IDNum LIKE '%D'")},
            {"3", "Z-BENEFIT", {}},
            {"4", "ER", {}},
            {"5", "HEMO", share + QStringLiteral("JOIN Patient_Data.tbOutPatient o ON o.IDNum = p.IDNum WHERE o.ishemodialysis = 1")},
        };
        for (const Case &c : cases) {
            SCOPED_TRACE(c.type);
            QStringList ids;
            Currency hospital, fees;
            if (!c.claims.isEmpty()) {
                const db::Recordset claims = db().query(c.claims);
                for (const db::Row &row : claims.rows())
                    ids << row.value(0).toString().trimmed();
            }
            for (const QString &id : ids) {
                // The amounts are added up claim by claim from the numbers found above, so a claim
                // with several doctors has its deductions counted once while all its fees are
                // summed.
                hospital += Currency::fromVariant(db().scalar(
                    QStringLiteral("SELECT COALESCE(MedRoomBoard, 0) + COALESCE(MedDrug, 0) + COALESCE(MedOthers, 0) + "
                                   "COALESCE(MedOR, 0) FROM Medicare.tbMedActual WHERE IDNum = ?"),
                    {id}));
                fees += Currency::fromVariant(db().scalar(
                    QStringLiteral("SELECT COALESCE(SUM(MedicarePF), 0) FROM Medicare.tbMedDoctors WHERE IDNum = ?"), {id}));
            }
            ids.sort();
            const report::Document doc = rendered(general(43, QString::fromLatin1(c.type)));
            EXPECT_EQ(caption_, QStringLiteral("Availments per Patient Type"));
            EXPECT_TRUE(header(doc).contains(QStringLiteral("AVAILMENTS PER PATIENT TYPE - ") + QLatin1String(c.title)))
                << header(doc).toStdString();
            QStringList listed = keys(doc);
            // Both lists are sorted before they are compared, so the order of the rows is not
            // checked here. Duplicates are kept, so a claim listed twice by the report still
            // fails.
            listed.sort();
            EXPECT_EQ(listed, ids);
            EXPECT_EQ(footer(doc), QStringList({QStringLiteral("Total: ") + counted(int(ids.size()), "claim", "claims"),
                                                amount(hospital), amount(fees)})
                                       .join(QStringLiteral(" | ")));
        }
    }

    // The untransmitted claims of the site KSV by patient type, as the
    // patient-type dialog's choice opens them, plain and by doctor: the
    // in-patients, the out-patients and the dialysis patients are every
    // untransmitted claim but the direct filings, each once.
    void untransmittedByPatientType()
    {
        start_ = db().scalar(QStringLiteral("SELECT MIN(dcrdate) FROM Medicare.tbMedPatient")).toDateTime().date();
        end_ = db().scalar(QStringLiteral("SELECT MAX(dcrdate) FROM Medicare.tbMedPatient")).toDateTime().date();
        // Runs a query that takes the period as its two parameters and returns the claim numbers.
        // Sorting them here rather than in the query puts them in the same order as the sorted
        // report keys, whatever collation the database engine uses.
        const auto idsOf = [&](const QString &sql) {
            const db::Recordset rs = db().query(sql, period());
            QStringList ids;
            for (const db::Row &row : rs.rows())
                ids << row.value(0).toString().trimmed();
            ids.sort();
            return ids;
        };
        // The narrower queries below are made by adding conditions to the end of this text. An
        // added condition must not bring a placeholder of its own, since only the two dates are
        // passed.
        const QString untransmitted = QStringLiteral("SELECT p.IDNum FROM Medicare.tbMedPatient p WHERE p.dcrdate >= ? AND p.dcrdate < ? "
                                                     "AND p.TransDate IS NULL");
        const QStringList all = idsOf(untransmitted);
        // A claim counts as dialysis when either the out-patient record or the admission record is
        // marked, so dialysis claims can have either kind of number. The in-patient and
        // out-patient checks below therefore have to rule them out explicitly.
        const QStringList hemo = idsOf(untransmitted + QStringLiteral(" AND (EXISTS (SELECT 1 FROM Patient_Data.tbOutPatient o WHERE "
                                                                      "o.IDNum = p.IDNum AND o.ishemodialysis = 1) OR EXISTS (SELECT 1 "
                                                                      "FROM Patient_Data.tbPatient a WHERE a.IDNum = p.IDNum AND "
                                                                      "a.IsHemodialysis = 1))"));
        // The report by doctor can show only claims that have at least one doctor, so its complete
        // list is this smaller one.
        const QStringList withDoctors = idsOf(untransmitted + QStringLiteral(" AND EXISTS (SELECT 1 FROM Medicare.tbMedDoctors d "
                                                                             "WHERE d.IDNum = p.IDNum)"));
        ASSERT_FALSE(hemo.isEmpty());
        ASSERT_LT(hemo.size(), all.size());

        for (const int number : {75, 76}) {
            std::map<QString, QStringList> listed;
            for (const QString &type : reports::patientTypes()) {
                SCOPED_TRACE(QStringLiteral("%1, %2").arg(number).arg(type).toStdString());
                const reports::Generated g = reports::patientTypeReport(number == 75 ? 2 : 3, start_, end_);
                // The steps of rendered() are repeated here because the load needs its dialog
                // values set between its creation and the loading of the report.
                const printing::ViewerRules &rules = printing::viewerRules(*g.run.viewer);
                rules.inputs().clear();
                rules.inputs().apply(reports::viewerInputs(g.run));
                // Stands in for the open dialog and answers only the patient type. The load keeps
                // a plain pointer to it, so it has to stay alive until the report has been loaded;
                // declaring it before the load ensures that.
                struct Behind : printing::ReportDialogValues {
                    QString type;
                    QString PatientType() const override { return type; }
                } behind;
                behind.type = type;
                printing::ViewerLoad load(rules.inputs(), db());
                load.dialog = &behind;
                printing::loadReport(rules.catalogue(), load);
                // Sections are counted from zero, so this is the third part of the template's path
                // between backslashes: a path of the form a\b\KSV\c gives KSV.
                EXPECT_EQ(load.templateName.section(u'\\', 2, 2), QStringLiteral("KSV"));
                const report::Document doc = load.report->render();
                QStringList ids = keys(doc);
                // A claim with several doctors can have several rows in the report by doctor.
                // Repeats are removed so that claims are compared, and the footer is likewise
                // expected to count distinct claims.
                ids.removeDuplicates();
                ids.sort();
                listed[type] = ids;
                EXPECT_TRUE(footer(doc).startsWith(QStringLiteral("Number of claims: %1").arg(ids.size()))) << footer(doc).toStdString();
            }
            const QStringList expected = number == 75 ? all : withDoctors;
            EXPECT_EQ(listed[QStringLiteral("All")], expected);
            // Gathers the three separate lists so that they can be compared with the whole.
            // Repeats are not removed, so a claim that turns up under two patient types makes the
            // result too long.
            QStringList parts;
            for (const QString &id : listed[QStringLiteral("Inpatient")]) {
                EXPECT_TRUE(id.back().isDigit() && !hemo.contains(id)) << id.toStdString();
                parts << id;
            }
            for (const QString &id : listed[QStringLiteral("Outpatient")]) {
                EXPECT_TRUE(id.endsWith(u'B') && !hemo.contains(id)) << id.toStdString();
                parts << id;
            }
            for (const QString &id : listed[QStringLiteral("Dialysis")]) {
                EXPECT_TRUE(hemo.contains(id)) << id.toStdString();
                parts << id;
            }
            EXPECT_FALSE(listed[QStringLiteral("Dialysis")].isEmpty());
            // Direct filings end in D and belong to none of the three types, so they are added
            // from the tables. If the expected claims are 1, 2B and 3D, the in-patients supply 1,
            // the out-patients 2B, and this loop 3D. A claim missing from its list then leaves a
            // gap in the comparison.
            for (const QString &id : expected)
                if (id.endsWith(u'D'))
                    parts << id;
            parts.sort();
            EXPECT_EQ(parts, expected) << "each claim in one list";
        }
    }

    QDate start_, end_;
    QString caption_;
};

// The unpaid claims discharged in the period, with their hospital claims in
// the bands and the total: of every membership type (a group for each), as
// the general dialog opens it, and of one type, as the payment reports'
// entry reads it.
TEST_P(ViewerListTemplates, AgingOfThePeriodsUnpaidClaims)
{
    // The condition on isForm2Charges belongs to the join, not to the WHERE clause. That way an
    // unpaid claim without such charges stays in the list with an amount of zero instead of
    // disappearing. The rows come sorted by claim number because the collected numbers are later
    // compared with a sorted list.
    const db::Recordset unpaid = db().query(
        QStringLiteral("SELECT p.IDNum, TRIM(p.MemberType) AS MemberType, COALESCE(c.MedRoomBoard, 0) + COALESCE(c.MedDrug, 0) + "
                       "COALESCE(c.MedOthers, 0) + COALESCE(c.MedOR, 0) + COALESCE(c.MedOutside, 0) AS Claim "
                       "FROM Medicare.tbMedPatient p LEFT JOIN Medicare.tbMedClaim c ON c.IDNum = p.IDNum AND c.isForm2Charges = 1 "
                       "WHERE p.dcrdate >= ? AND p.dcrdate < ? "
                       "AND NOT EXISTS (SELECT 1 FROM Medicare.tbMedPayment y WHERE y.IdNum = p.IDNum) ORDER BY p.IDNum"),
        period());
    std::map<QString, int> byType;
    for (const db::Row &row : unpaid.rows())
        ++byType[db::Recordset(unpaid.columns(), {row}).text(QStringLiteral("MemberType"))];
    ASSERT_GE(byType.size(), 2u) << "the demo hospital has unpaid claims of several types in the year";
    // The type with the most unpaid claims is used for the single-type case, and the next line
    // makes sure it has at least two, so that the list and its total involve more than one row.
    const QString most = std::max_element(byType.begin(), byType.end(), [](auto &a, auto &b) { return a.second < b.second; })->first;
    ASSERT_GE(byType[most], 2);

    struct Case {
        const char *what;
        nav::Viewer viewer;
        nav::ViewerInputs inputs;
        QString type; // empty: every type
        const char *caption, *title;
        bool groupsByType;
    };
    const reports::ReportRun all = general(3);
    // The first case takes its viewer and inputs from the dialog's run, the second spells them out
    // by hand. Both are checked against the same unpaid rows, with the second filtered by
    // membership type.
    const Case cases[] = {
        {"every type", *all.viewer, reports::viewerInputs(all), {}, "PHILHEALTH Aging Report", "PHILHEALTH AGING REPORT", true},
        {"one type", nav::Viewer::frmView,
         nav::ViewerInputs()
             .set(QStringLiteral("WhatReport"), 5)
             .set(QStringLiteral("ReportType"), 5)
             .set(QStringLiteral("StartDate"), from())
             .set(QStringLiteral("EndDate"), to())
             .set(QStringLiteral("MedicType"), most),
         most, "Aging Report", "AGING REPORT", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        QStringList ids;
        Currency total;
        for (const db::Row &row : unpaid.rows()) {
            db::Recordset r(unpaid.columns(), {row});
            if (!c.type.isEmpty() && r.text(QStringLiteral("MemberType")) != c.type)
                continue;
            ids << r.text(QStringLiteral("IDNum")).trimmed();
            total += r.money(QStringLiteral("Claim"));
        }
        const report::Document doc = rendered(c.viewer, c.inputs);
        EXPECT_EQ(caption_, QString::fromLatin1(c.caption));
        EXPECT_TRUE(header(doc).contains(QString::fromLatin1(c.title))) << header(doc).toStdString();
        QStringList listed = keys(doc);
        listed.sort();
        EXPECT_EQ(listed, ids);
        // Group footers are counted only for the report of every type, where one is expected for
        // each membership type found in the tables.
        if (c.groupsByType) {
            EXPECT_EQ(test::bandTexts(doc, BandKind::GroupFooter).size(), qsizetype(byType.size()));
        }
        const QStringList totals = footer(doc).split(QStringLiteral(" | "));
        // The word after the number is optional, so both "Total: 12" and "Total: 12 claims" pass.
        // The anchors keep a count of 12 from matching 120.
        EXPECT_TRUE(QRegularExpression(QStringLiteral("^Total: %1( claims?)?$").arg(ids.size())).match(totals.value(0)).hasMatch())
            << footer(doc).toStdString();
        // The amount is looked up from the end, so the number of columns before it does not
        // matter. Splitting always gives at least one part, so the index is never negative.
        EXPECT_EQ(totals.value(totals.size() - 1), amount(total)) << footer(doc).toStdString();
    }
}

// The PhilHealth logbook lists the claims discharged in the period in the
// order of discharge, numbered from the starting number, at a site that
// prepares the user's logbook rows first (and names the period without
// "@") and at one that does not: the same claims. Its second part numbers
// the same claims alike, with the insurer's benefit on each and the totals.
TEST_P(ViewerListTemplates, PhilHealthLogBookListsThePeriodsDischargesInOrder)
{
    // Claims discharged at the same moment are ordered by claim number. The report's keys are
    // compared with this list unsorted, so the report must break such ties in the same way. The
    // left join keeps claims that have no actual deductions.
    const db::Recordset rs = db().query(
        QStringLiteral("SELECT p.IDNum, COALESCE(a.MedRoomBoard, 0) AS R, COALESCE(a.MedDrug, 0) AS D, COALESCE(a.MedOthers, 0) AS O, "
                       "COALESCE(a.MedOR, 0) AS S FROM Medicare.tbMedPatient p LEFT JOIN Medicare.tbMedActual a ON a.IDNum = p.IDNum "
                       "WHERE p.dcrdate >= ? AND p.dcrdate < ? ORDER BY p.dcrdate, p.IDNum"),
        period());
    QStringList ids;
    Currency parts[5]; // room and board, drugs, others, operating room, doctors' fees
    for (const db::Row &row : rs.rows()) {
        db::Recordset r(rs.columns(), {row});
        ids << r.text(QStringLiteral("IDNum")).trimmed();
        int i = 0;
        for (const char *part : {"R", "D", "O", "S"})
            parts[i++] += r.money(QString::fromLatin1(part));
        // The claim number added just above is used to look up its doctors' fees. They are summed
        // in a separate query, so that several doctors do not multiply the claim's other amounts.
        parts[4] += Currency::fromVariant(db().scalar(
            QStringLiteral("SELECT COALESCE(SUM(MedicarePF), 0) FROM Medicare.tbMedDoctors WHERE IDNum = ?"), {ids.back()}));
    }
    ASSERT_GE(ids.size(), 2);
    for (const char *site : {"DEMO", site::KSV}) {
        SCOPED_TRACE(site);
        // The site has to be set before the logbook's run is built and loaded, because the site
        // decides whether the user's rows are prepared first.
        globals().gSiteCode = QString::fromLatin1(site);
        const reports::Generated logbook = reports::philHealthLogBook(1, start_, end_, QStringLiteral("5"), QStringLiteral("0"),
                                                                      QStringLiteral("Rosa"));
        const report::Document doc = rendered(logbook.run);
        EXPECT_EQ(caption_, QStringLiteral("LogBook (First Part)"));
        EXPECT_TRUE(header(doc).contains(QStringLiteral("For the period %1 to %2").arg(from(), to()))) << header(doc).toStdString();
        EXPECT_EQ(keys(doc, true), ids);
        const QStringList rows = test::bandTexts(doc, BandKind::Detail);
        // The starting number was given as 5, so the first two claims must be numbered 5 and 6.
        // Checking two rows shows that the number goes up and is not just repeated.
        EXPECT_TRUE(rows.value(0).startsWith(QStringLiteral("5 | ") + ids.value(0))) << rows.value(0).toStdString();
        EXPECT_TRUE(rows.value(1).startsWith(QStringLiteral("6 | ") + ids.value(1))) << rows.value(1).toStdString();
        EXPECT_EQ(footer(doc), QStringLiteral("Total: ") + counted(int(ids.size()), "claim", "claims"));
    }
    // This is checked after both sites have run. The count equals the claims of a single run, so
    // it would fail if no rows had been prepared or if a second set had been added for the same
    // user.
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM Medicare.Medic_LogBook WHERE UserID = 'E0001'")).toInt(),
              ids.size())
        << "the site that prepares the rows prepared those claims";

    // The second part, as its catalogue entry reads it.
    globals().gSiteCode = QStringLiteral("DEMO");
    // Given the same starting number and period as the first part, this part must show the same
    // claims in the same order with the same numbering.
    const report::Document second = rendered(nav::Viewer::frmView, nav::ViewerInputs()
                                                                       .set(QStringLiteral("WhatReport"), 25)
                                                                       .set(QStringLiteral("ReportType"), 2)
                                                                       .set(QStringLiteral("StartCount"), QStringLiteral("5"))
                                                                       .set(QStringLiteral("StartDate"), from())
                                                                       .set(QStringLiteral("EndDate"), to()));
    EXPECT_EQ(caption_, QStringLiteral("LogBook (Second Part)"));
    EXPECT_TRUE(header(second).contains(QStringLiteral("PHILHEALTH LOGBOOK (SECOND PART)"))) << header(second).toStdString();
    EXPECT_EQ(keys(second, true), ids);
    EXPECT_TRUE(test::bandTexts(second, BandKind::Detail).value(0).startsWith(QStringLiteral("5 | ") + ids.value(0)));
    QStringList totals{QStringLiteral("Total: ") + counted(int(ids.size()), "claim", "claims")};
    Currency benefit;
    // The five parts are printed in the order in which they were summed, followed by their total
    // as the claim benefit. Parts of 100, 50, 25, 0 and 300 give 475.00 in the last column.
    for (const Currency &part : parts) {
        totals << amount(part);
        benefit += part;
    }
    totals << amount(benefit);
    EXPECT_EQ(footer(second), totals.join(QStringLiteral(" | ")));
}

// The process performance of the last full year: a line per month, and
// the year's claims discharged, transmitted and paid, counted from the
// tables.
TEST_P(ViewerListTemplates, ProcessPerformanceOfAYear)
{
    // Counts the claims discharged in the period that also meet a condition on the alias p. The
    // condition is added after an AND, so it can't be empty, which is why counting everything uses
    // "1 = 1".
    const auto count = [&](const char *condition) {
        return db().scalar(QStringLiteral("SELECT COUNT(*) FROM Medicare.tbMedPatient p WHERE p.dcrdate >= ? AND p.dcrdate < ? AND ") +
                               QLatin1String(condition),
                           period())
            .toInt();
    };
    // Paid claims are found with EXISTS, so a claim with several payments counts once. Transmitted
    // and paid are counted among the claims discharged in the year, whenever the transmission or
    // payment itself took place.
    const int discharged = count("1 = 1"), transmitted = count("p.TransDate IS NOT NULL"),
              paid = count("EXISTS (SELECT 1 FROM Medicare.tbMedPayment y WHERE y.IdNum = p.IDNum)");
    ASSERT_GT(transmitted, 0);
    ASSERT_LT(paid, discharged);

    const report::Document doc = rendered(nav::Viewer::frmView, nav::ViewerInputs()
                                                                    .set(QStringLiteral("WhatReport"), 74)
                                                                    .set(QStringLiteral("YearNumber"), start_.year()));
    EXPECT_EQ(caption_, QStringLiteral("PPR(Proccess Performance Report)"));
    EXPECT_TRUE(header(doc).contains(QStringLiteral("Claims discharged in %1").arg(start_.year()))) << header(doc).toStdString();
    const QStringList months = test::bandTexts(doc, BandKind::Detail);
    // The number of lines is asserted, not just expected, because the first and last lines are
    // read next and that requires a list that is not empty.
    ASSERT_EQ(months.size(), 12);
    EXPECT_TRUE(months.front().startsWith(QStringLiteral("January | "))) << months.front().toStdString();
    EXPECT_TRUE(months.back().startsWith(QStringLiteral("December | "))) << months.back().toStdString();
    const QStringList year = footer(doc).split(QStringLiteral(" | "));
    // Stops the test before the fixed positions below are read from a footer of another shape.
    // Only the label, the discharged, the transmitted and the paid counts are compared; the other
    // five columns are not.
    ASSERT_EQ(year.size(), 9) << footer(doc).toStdString();
    EXPECT_EQ(year[0], QStringLiteral("Year"));
    EXPECT_EQ(year[1], QString::number(discharged));
    EXPECT_EQ(year[2], QString::number(transmitted));
    EXPECT_EQ(year[5], QString::number(paid));
}

TEST_P(ViewerListTemplates, DoctorsPaymentSummaryAndReceivables)
{
    // A failed ASSERT inside a helper returns from that helper only, so the receivables are still
    // checked when the payment summary stops early. Both use the last full year from SetUp.
    paymentSummaryForDoctors();
    doctorsReceivable();
}

TEST_P(ViewerListTemplates, DeductionsPaymentsAndVouchers)
{
    // Neither helper changes the period, so both cover the last full year and could run in either
    // order.
    deductionsAndPayments();
    paymentsPerVoucher();
}

TEST_P(ViewerListTemplates, ListsByPatientType)
{
    // Each helper sets the period to the whole span of discharges for itself, so neither depends
    // on the other having run first.
    availmentsPerPatientType();
    untransmittedByPatientType();
}

} // namespace

// Tests written with TEST_P run only through an instantiation of their suite, so a new TEST_P of
// this fixture is covered by this line without further registration.
CLAIMSDESK_ON_BOTH_ENGINES(ViewerListTemplates);
