// The follow-up reports on the demo hospital: each opened by its report
// number with the inputs its window gives, rendered to PDF and read back,
// shows its rows and totals. On both engines.
#include "common/BillingLookups.h"
#include "common/Globals.h"
#include "common/PatientLookups.h"
#include "demo/DemoHospital.h"
#include "followup/FollowUpLists.h"
#include "platform/report/TemplateLocator.h"
#include "printing/ViewerInputs.h"
#include "tests/printing/PrintedReport.h"
#include "tests/support/ProgramTest.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace cd;
using namespace cd::printing;

namespace {

using test::shows;

class FollowUpTemplates : public test::ProgramTest {
protected:
    void SetUp() override
    {
        ProgramTest::SetUp();
        if (IsSkipped())
            return;
        ASSERT_TRUE(dir_.isValid());
        // The nearly elapsed claims are the server's, so the demo's today is the server's.
        test::openReportsDemo(db(), db().serverNow().date());
    }

    QString printed(nav::Viewer viewer, const std::vector<std::pair<const char *, QVariant>> &inputs)
    {
        return test::printedReport(db(), viewer, inputs, dir_.filePath(QStringLiteral("printed.pdf")));
    }

    QString first(const char *sql, const db::Params &params = {})
    {
        return db::Recordset::toText(db().scalar(QString::fromLatin1(sql), params));
    }

    QTemporaryDir dir_;
};

TEST_P(FollowUpTemplates, ReceiptAndVoucherReportsShowTheirClaimsAndTotals)
{
    // A receipt that paid claims of the first type, its voucher, and the
    // receipts that paid an over paid and an under paid claim.
    const QString receipt = first("SELECT MIN(y.ORNumber) FROM Medicare.tbMedPayment y "
                                  "JOIN Medicare.tbMedPatient p ON p.IDNum = y.IdNum WHERE p.MemberType = '1'");
    ASSERT_FALSE(receipt.isEmpty());
    const QString claim = first("SELECT MIN(y.IdNum) FROM Medicare.tbMedPayment y JOIN Medicare.tbMedPatient p "
                                "ON p.IDNum = y.IdNum WHERE y.ORNumber = ? AND p.MemberType = '1'",
                                {receipt});
    const QString voucher = first("SELECT MIN(APVNum) FROM Medicare.tbMedPayment WHERE ORNumber = ?", {receipt});
    const QString day = first("SELECT MIN(DatePaid) FROM Medicare.tbMedPayment WHERE ORNumber = ?", {receipt});
    const QString paidDay = QDateTime::fromString(day, Qt::ISODate).isValid()
                                ? QDateTime::fromString(day, Qt::ISODate).toString(QStringLiteral("MM/dd/yyyy"))
                                : db().scalar(QStringLiteral("SELECT MIN(DatePaid) FROM Medicare.tbMedPayment WHERE ORNumber = ?"),
                                              {receipt})
                                      .toDateTime()
                                      .toString(QStringLiteral("MM/dd/yyyy"));
    const QString refunded = first("SELECT MIN(IDNum) FROM Medicare.tbMedPatient WHERE isRefunded = 1");
    ASSERT_FALSE(refunded.isEmpty()) << "the demo hospital refunds over payments";
    const QString overReceipt = first("SELECT MAX(ORNumber) FROM Medicare.tbMedPayment WHERE IdNum = ?", {refunded});
    const QString underpaid = first("SELECT MIN(Idnum) FROM Medicare.tbMedLetterOfUnderpaid");
    ASSERT_FALSE(underpaid.isEmpty()) << "the demo hospital writes letters for underpaid claims";
    const QString underReceipt = first("SELECT MIN(ORNumber) FROM Medicare.tbMedPayment WHERE IdNum = ?", {underpaid});
    const QString underType = first("SELECT MemberType FROM Medicare.tbMedPatient WHERE IDNum = ?", {underpaid});

    struct Printed {
        const char *what;
        nav::Viewer viewer;
        std::vector<std::pair<const char *, QVariant>> inputs;
        QStringList shown;
    };
    const std::vector<Printed> pages = {
        {"payment register", nav::Viewer::frmView,
         {{"WhatReport", 24}, {"ReportType", 2}, {"ORNumber", receipt}, {"Agency", QStringLiteral("SSS")},
          {"MedicType", QStringLiteral("1")}, {"PaymentByAPV", false}},
         {"PAYMENT REGISTER - SSS", receipt, claim, "APV No.", voucher, "Number of payments:"}},
        {"payment register by voucher", nav::Viewer::frmView,
         {{"WhatReport", 24}, {"ReportType", 2}, {"APVNumber", voucher}, {"Agency", QStringLiteral("ALL - ")},
          {"MedicType", QStringLiteral("0")}, {"PaymentByAPV", true}},
         {"PAYMENT REGISTER - ALL", voucher, receipt, claim, "Totals"}},
        {"payment register of every type", nav::Viewer::frmView,
         {{"WhatReport", 24}, {"ReportType", 4}, {"ORNumber", receipt}, {"Agency", QStringLiteral("ALL - ")}},
         {"PAYMENT REGISTER", receipt, claim, "Total of SSS"}},
        {"refundable", nav::Viewer::frmView,
         {{"WhatReport", 24}, {"ReportType", 1}, {"ORNumber", overReceipt}, {"Agency", QStringLiteral("ALL - ")},
          {"MedicType", QStringLiteral("0")}},
         {"MEDICARE REFUNDABLE", overReceipt, refunded, "Number of claims:"}},
        {"schedule of underpayment", nav::Viewer::frmView,
         {{"WhatReport", 24}, {"ReportType", 3}, {"ORNumber", underReceipt}, {"Agency", QStringLiteral("ALL - ")},
          {"MedicType", underType}},
         {"SCHEDULE OF UNDERPAYMENT", underReceipt, underpaid, "Underpayment"}},
        {"summary of the receipt's day", nav::Viewer::frmView3,
         {{"WhatReport", 16}, {"TotalORAmount", 12345.5}, {"StartDate", paidDay}, {"ORNumber", receipt},
          {"MemberType", QStringLiteral("1")}},
         {"SUMMARY OF PHILHEALTH PAYMENT", receipt, claim, "Amount of the official receipt", "12,345.50"}},
        {"deduction and payment of a receipt", nav::Viewer::frmView2,
         {{"WhatReport", 15}, {"ORNumber", receipt}},
         {"MONTHLY SUMMARY REPORT OF PHIC DEDUCTION AND PAYMENT", receipt, claim, "PHIC Deduction"}},
        {"payments of one claim", nav::Viewer::frmView,
         {{"WhatReport", 55}, {"IdNum", underpaid}},
         {"MEDICARE PAYMENT BY INDIVIDUAL", underpaid, underReceipt, "Hospital claim", "Excess / (balance)"}},
    };
    for (const Printed &p : pages) {
        SCOPED_TRACE(p.what);
        const QString page = printed(p.viewer, p.inputs);
        for (const QString &text : p.shown)
            EXPECT_TRUE(shows(page, text));
    }
}

TEST_P(FollowUpTemplates, ClaimListsShowTheirPeriodsClaims)
{
    // The latest month with transmittals: its status and quality objective.
    const QDateTime last = db().scalar(QStringLiteral("SELECT MAX(TransDate) FROM Medicare.tbMedPatient")).toDateTime();
    ASSERT_TRUE(last.isValid());
    const QDate month(last.date().year(), last.date().month(), 1);
    const QString sent = first("SELECT MIN(IDNum) FROM Medicare.tbMedPatient WHERE TransDate >= ? AND TransDate < ?",
                               {QDateTime(month, QTime(0, 0)), QDateTime(month.addMonths(1), QTime(0, 0))});
    const QString start = month.toString(QStringLiteral("MM/dd/yyyy"));
    const QString end = month.addMonths(1).addDays(-1).toString(QStringLiteral("MM/dd/yyyy"));
    EXPECT_TRUE(shows(printed(nav::Viewer::frmView, {{"WhatReport", 41}, {"StartDate", start}, {"EndDate", end}}),
                      QStringLiteral("STATUS OF CLAIMS")));
    const QString status = printed(nav::Viewer::frmView, {{"WhatReport", 41}, {"StartDate", start}, {"EndDate", end}});
    for (const QString &text : {QStringLiteral("Claims transmitted ") + start, sent, QStringLiteral("Number of claims:")})
        EXPECT_TRUE(shows(status, text));

    RecordMark qo = followup::noteQuality(db());
    followup::generateQuality(db(), qo, followup::qualityMonths(month.addMonths(-2), month));
    const QString quality = printed(nav::Viewer::frmView, {{"WhatReport", 51}});
    for (const QString &text : {QStringLiteral("TRANSMITTAL QUALITY OBJECTIVE REPORT"),
                                QStringLiteral("Month of ") + month.toString(QStringLiteral("MMMM yyyy")), sent,
                                QStringLiteral("Within 60 days:"), QStringLiteral("In time:")})
        EXPECT_TRUE(shows(quality, text));

    const QString nearly = first("SELECT MIN(IDNum) FROM Medicare.tbMedPatient WHERE TransDate IS NULL AND dcrdate >= ? "
                                 "AND dcrdate < ?",
                                 {QDateTime(db().serverNow().date().addDays(-60), QTime(0, 0)),
                                  QDateTime(db().serverNow().date().addDays(-44), QTime(0, 0))});
    const QString elapsed = printed(nav::Viewer::frmView, {{"WhatReport", 62}});
    EXPECT_TRUE(shows(elapsed, QStringLiteral("NEARLY ELAPSED CLAIMS")));
    EXPECT_TRUE(shows(elapsed, QStringLiteral("Number of claims:")));
    if (!nearly.isEmpty()) {
        EXPECT_TRUE(shows(elapsed, nearly));
    }
}

} // namespace

CLAIMSDESK_ON_BOTH_ENGINES(FollowUpTemplates);
