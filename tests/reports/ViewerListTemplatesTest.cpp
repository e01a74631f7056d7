// The period lists of the viewers' catalogues on the demo hospital: the
// aging of every membership type, the doctors' payment summary and
// receivables, the PhilHealth logbook, the deductions and payments, the
// payments per voucher and the availments per patient type, each opened by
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

QString counted(int n, const char *one, const char *many)
{
    return QStringLiteral("%1 %2").arg(n).arg(QLatin1String(n == 1 ? one : many));
}

class ViewerListTemplates : public test::ProgramTest {
protected:
    void SetUp() override
    {
        ProgramTest::SetUp();
        if (IsSkipped())
            return;
        test::openReportsDemo(db(), QDate(2026, 12, 13));
        // The last full year of discharges.
        const QDate last = db().scalar(QStringLiteral("SELECT MAX(dcrdate) FROM Medicare.tbMedPatient")).toDateTime().date();
        start_ = QDate(last.year() - 1, 1, 1);
        end_ = QDate(last.year() - 1, 12, 31);
    }

    QString from() const { return start_.toString(QStringLiteral("MM/dd/yyyy")); }
    QString to() const { return end_.toString(QStringLiteral("MM/dd/yyyy")); }
    db::Params period() const { return {QDateTime(start_, QTime(0, 0)), QDateTime(end_.addDays(1), QTime(0, 0))}; }

    // The report a viewer opens with the inputs a caller gives, laid out.
    report::Document rendered(nav::Viewer viewer, const nav::ViewerInputs &inputs)
    {
        const printing::ViewerRules &rules = printing::viewerRules(viewer);
        rules.inputs().clear();
        rules.inputs().apply(inputs);
        printing::ViewerLoad load(rules.inputs(), db());
        printing::loadReport(rules.catalogue(), load);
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
        reports::general::Choice c;
        c.start = from();
        c.end = to();
        c.employeeCode = globals().gUser->employeecode;
        c.patientType = patientType;
        const auto run = reports::general::run(reportType, c);
        EXPECT_TRUE(run.has_value());
        return run ? run->report : reports::ReportRun{};
    }

    static QString header(const report::Document &doc)
    {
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
        QStringList out;
        for (const QString &row : test::bandTexts(doc, BandKind::Detail))
            out << row.split(QStringLiteral(" | ")).value(numbered ? 1 : 0);
        return out;
    }

    QDate start_, end_;
    QString caption_;
};

// Every unpaid claim discharged in the period, whatever its membership
// type, with its hospital claim in the bands and the total; a group per
// membership type.
TEST_P(ViewerListTemplates, AgingOfEveryMembershipTypeOverAPeriod)
{
    const db::Recordset unpaid = db().query(
        QStringLiteral("SELECT p.IDNum, TRIM(p.MemberType) AS MemberType, COALESCE(c.MedRoomBoard, 0) + COALESCE(c.MedDrug, 0) + "
                       "COALESCE(c.MedOthers, 0) + COALESCE(c.MedOR, 0) + COALESCE(c.MedOutside, 0) AS Claim "
                       "FROM Medicare.tbMedPatient p LEFT JOIN Medicare.tbMedClaim c ON c.IDNum = p.IDNum AND c.isForm2Charges = 1 "
                       "WHERE p.dcrdate >= ? AND p.dcrdate < ? "
                       "AND NOT EXISTS (SELECT 1 FROM Medicare.tbMedPayment y WHERE y.IdNum = p.IDNum) ORDER BY p.IDNum"),
        period());
    QStringList ids;
    std::set<QString> types;
    Currency total;
    for (const db::Row &row : unpaid.rows()) {
        db::Recordset r(unpaid.columns(), {row});
        ids << r.text(QStringLiteral("IDNum")).trimmed();
        types.insert(r.text(QStringLiteral("MemberType")));
        total += r.money(QStringLiteral("Claim"));
    }
    ASSERT_GE(ids.size(), 2) << "the demo hospital has unpaid claims in the year";
    ASSERT_GE(types.size(), 2u);

    const report::Document doc = rendered(general(3));
    EXPECT_EQ(caption_, QStringLiteral("PHILHEALTH Aging Report"));
    EXPECT_TRUE(header(doc).contains(QStringLiteral("PHILHEALTH AGING REPORT"))) << header(doc).toStdString();
    EXPECT_TRUE(header(doc).contains(QStringLiteral("from %1 to %2, every membership type").arg(from(), to())));
    QStringList listed = keys(doc);
    listed.sort();
    EXPECT_EQ(listed, ids);
    EXPECT_EQ(test::bandTexts(doc, BandKind::GroupFooter).size(), qsizetype(types.size()));
    const QStringList totals = footer(doc).split(QStringLiteral(" | "));
    EXPECT_EQ(totals.value(0), QStringLiteral("Total: ") + counted(int(ids.size()), "claim", "claims"));
    EXPECT_EQ(totals.value(totals.size() - 1), amount(total)) << footer(doc).toStdString();
}

// One line per doctor paid in the period: the fees, the insurer's
// professional fees, what was paid, the tax and the net, to the centavo.
TEST_P(ViewerListTemplates, PaymentSummaryForDoctorsHasALinePerDoctor)
{
    struct Sums {
        int fees = 0;
        Currency pf, paid, tax, net;
    };
    std::map<QString, Sums> doctors;
    Sums all;
    const db::Recordset rs = db().query(
        QStringLiteral("SELECT COALESCE(dn.DoctorName, d.DocCode) AS Name, d.MedicarePF, d.Payment, d.WTax, d.Net "
                       "FROM Medicare.tbMedDoctors d LEFT JOIN Build_File.vwDoctorName dn ON dn.DoctorID = d.DocCode "
                       "WHERE d.DatePaid >= ? AND d.DatePaid < ?"),
        period());
    for (const db::Row &row : rs.rows()) {
        db::Recordset r(rs.columns(), {row});
        for (Sums *s : {&doctors[r.text(QStringLiteral("Name"))], &all}) {
            ++s->fees;
            s->pf += r.money(QStringLiteral("MedicarePF"));
            s->paid += r.money(QStringLiteral("Payment"));
            s->tax += r.money(QStringLiteral("WTax"));
            s->net += r.money(QStringLiteral("Net"));
        }
    }
    ASSERT_GE(doctors.size(), 2u) << "the demo hospital paid several doctors in the year";
    const auto line = [](const QString &first, const Sums &s) {
        return QStringList{first, QString::number(s.fees), amount(s.pf), amount(s.paid), amount(s.tax), amount(s.net)}.join(
            QStringLiteral(" | "));
    };
    QStringList expected;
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

// The PhilHealth logbook's first part lists the claims discharged in the
// period in the order of discharge, numbered from the starting number, at
// a site that prepares the user's logbook rows first (and names the period
// without "@") and at one that does not: the same claims.
TEST_P(ViewerListTemplates, PhilHealthLogBookListsThePeriodsDischargesInOrder)
{
    const db::Recordset rs = db().query(QStringLiteral("SELECT IDNum FROM Medicare.tbMedPatient WHERE dcrdate >= ? AND dcrdate < ? "
                                                       "ORDER BY dcrdate, IDNum"),
                                        period());
    QStringList ids;
    for (const db::Row &row : rs.rows())
        ids << row.value(0).toString().trimmed();
    ASSERT_GE(ids.size(), 2);
    for (const char *site : {"DEMO", site::KSV}) {
        SCOPED_TRACE(site);
        globals().gSiteCode = QString::fromLatin1(site);
        const reports::Generated logbook = reports::philHealthLogBook(1, start_, end_, QStringLiteral("5"), QStringLiteral("0"),
                                                                      QStringLiteral("Rosa"));
        const report::Document doc = rendered(logbook.run);
        EXPECT_EQ(caption_, QStringLiteral("LogBook (First Part)"));
        EXPECT_TRUE(header(doc).contains(QStringLiteral("For the period %1 to %2").arg(from(), to()))) << header(doc).toStdString();
        EXPECT_EQ(keys(doc, true), ids);
        const QStringList rows = test::bandTexts(doc, BandKind::Detail);
        EXPECT_TRUE(rows.value(0).startsWith(QStringLiteral("5 | ") + ids.value(0))) << rows.value(0).toStdString();
        EXPECT_TRUE(rows.value(1).startsWith(QStringLiteral("6 | ") + ids.value(1))) << rows.value(1).toStdString();
        EXPECT_EQ(footer(doc), QStringLiteral("Total: ") + counted(int(ids.size()), "claim", "claims"));
    }
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM Medicare.Medic_LogBook WHERE UserID = 'E0001'")).toInt(),
              ids.size())
        << "the site that prepares the rows prepared those claims";
}

// The doctors' receivables: every fee on a claim discharged in the period
// that the insurer has not paid the doctor in full, to the centavo, by the
// receivables dialog's choices.
TEST_P(ViewerListTemplates, DoctorsReceivableByTheDialogsChoices)
{
    struct Fee {
        QString doctor, idNum, memberType;
        Currency pf, paid;
    };
    std::vector<Fee> fees;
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
        if (num::compareToCentavo(fees.back().paid, fees.back().pf) < 0)
            ++owed[fees.back().doctor];
    }
    ASSERT_FALSE(owed.empty());
    const QString doctor = std::max_element(owed.begin(), owed.end(), [](auto &a, auto &b) { return a.second < b.second; })->first;
    // Some fees of the period paid in full, which the report leaves out.
    ASSERT_LT(std::accumulate(owed.begin(), owed.end(), 0, [](int n, auto &o) { return n + o.second; }), int(fees.size()));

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
    const auto admission = [](const Fee &f) { return f.idNum.back().isDigit(); };
    const auto visit = [](const Fee &f) { return f.idNum.back() == u'B'; };
    struct Case {
        const char *what;
        reports::DoctorChoices choices;
        std::function<bool(const Fee &)> takes;
        const char *subtitle;
    };
    const Case cases[] = {
        {"every doctor, both kinds, every type", choices(2, true, 0, {}), [](const Fee &) { return true; },
         "in- and out-patients, every membership type"},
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
            if (!c.takes(f) || num::compareToCentavo(f.paid, f.pf) >= 0)
                continue;
            ++n;
            pf += f.pf;
            paid += f.paid;
            doctors.insert(f.doctor);
        }
        const reports::Generated g = reports::doctorReport(1, true, c.choices);
        const report::Document doc = rendered(g.run);
        EXPECT_TRUE(header(doc).contains(QString::fromLatin1(c.subtitle))) << header(doc).toStdString();
        EXPECT_EQ(test::bandTexts(doc, BandKind::Detail).size(), n);
        EXPECT_EQ(test::bandTexts(doc, BandKind::GroupHeader).size(), qsizetype(doctors.size()));
        EXPECT_EQ(footer(doc), QStringList({QStringLiteral("Total receivable: ") + counted(n, "fee", "fees"), amount(pf),
                                            amount(paid), amount(pf - paid)})
                                   .join(QStringLiteral(" | ")));
    }
}

// The deductions of the claims discharged in the period, what the insurer
// paid on them and what is left, with a group per membership type.
TEST_P(ViewerListTemplates, DeductionsAndPaymentsOfThePeriodsClaims)
{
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
        const db::Recordset payments = db().query(
            QStringLiteral("SELECT Amount, Tax FROM Medicare.tbMedPayment WHERE IdNum = ?"), {r.text(QStringLiteral("IDNum"))});
        paidClaims += payments.isEmpty() ? 0 : 1;
        for (const db::Row &p : payments.rows()) {
            db::Recordset y(payments.columns(), {p});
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
TEST_P(ViewerListTemplates, PaymentsPerVoucherOfThePeriod)
{
    const db::Recordset rs = db().query(
        QStringLiteral("SELECT APVNum, roomboardamt, drugamt, othersamt, oramt, Tax, Amount FROM Medicare.tbMedPayment "
                       "WHERE DatePaid >= ? AND DatePaid < ? AND APVNum IS NOT NULL AND APVNum <> ''"),
        period());
    std::set<QString> vouchers;
    Currency sums[6];
    const char *const columns[] = {"roomboardamt", "drugamt", "othersamt", "oramt", "Tax", "Amount"};
    for (const db::Row &row : rs.rows()) {
        db::Recordset r(rs.columns(), {row});
        vouchers.insert(r.text(QStringLiteral("APVNum")).trimmed());
        for (int i = 0; i < 6; ++i)
            sums[i] += r.money(QString::fromLatin1(columns[i]));
    }
    ASSERT_GE(rs.recordCount(), 2);
    ASSERT_LT(vouchers.size(), size_t(rs.recordCount())) << "a voucher that paid several claims";

    const report::Document doc = rendered(general(41));
    EXPECT_EQ(caption_, QStringLiteral("Detailed Payment Per APV"));
    EXPECT_EQ(test::bandTexts(doc, BandKind::Detail).size(), rs.recordCount());
    QStringList groups = test::bandTexts(doc, BandKind::GroupHeader);
    QStringList expectedGroups;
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
TEST_P(ViewerListTemplates, AvailmentsPerPatientType)
{
    start_ = db().scalar(QStringLiteral("SELECT MIN(dcrdate) FROM Medicare.tbMedPatient")).toDateTime().date();
    end_ = db().scalar(QStringLiteral("SELECT MAX(dcrdate) FROM Medicare.tbMedPatient")).toDateTime().date();
    const QString share = QStringLiteral("SELECT p.IDNum FROM Medicare.tbMedPatient p ");
    struct Case {
        const char *type;
        const char *title;
        QString claims; // the claims of the kind, by the tables
    };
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
        listed.sort();
        EXPECT_EQ(listed, ids);
        EXPECT_EQ(footer(doc), QStringList({QStringLiteral("Total: ") + counted(int(ids.size()), "claim", "claims"),
                                            amount(hospital), amount(fees)})
                                   .join(QStringLiteral(" | ")));
    }
}

} // namespace

CLAIMSDESK_ON_BOTH_ENGINES(ViewerListTemplates);
