// One receipt however its rows hold its number: OR0150001 of 10,000, paid
// out whole (claim 1001 6,000, claim 1002 3,500 and a doctor of claim 1002
// 500), its rows holding the number as the program writes it, padded with
// blanks, in the bare form, or in two forms at once (at ZORB with its "N" or
// without). Every window and print that reads it reads one receipt: the
// list of receipts and the receipt's claims, what it has paid out, Payment
// Entry and Batch Payment Entry (its list, what it has left, and the
// refusal of a payment beyond it), the payment list's Delete, and the
// prints of a receipt or of the period's receipts, compared by their
// rendered text with those of the receipt stored as the program writes it.
// On both engines.
#include "followup/PaymentData.h"
#include "followup/PaymentSave.h"
#include "followup/ui/PaymentBatchEntry.h"
#include "followup/ui/PaymentEntry.h"
#include "followup/ui/PaymentList.h"
#include "platform/db/DbError.h"
#include "platform/fmt/Format.h"
#include "platform/report/Report.h"
#include "platform/report/TemplateLocator.h"
#include "tests/followup/PaymentWindowFixture.h"
#include "tests/printing/PrintedReport.h"
#include "tests/support/ReportBands.h"

#include <QLineEdit>
#include <QTreeWidget>
#include <map>

using namespace cd;
using namespace cd::test;
using num::Currency;

namespace {

// The receipt's rows: claim 1002's payment under the first form, claim
// 1001's payment and the doctor's payment of claim 1002 under the second.
struct Stored {
    const char *what;
    const char *site;
    const char *cashier; // the receipt in the cashier's form at the site
    const char *forms[2];
};

// The first of each site is the receipt as the program writes it, which the
// others are compared with.
const Stored kStored[] = {
    {"as the program writes it", "DEMO", "OR0150001", {"OR0150001", "OR0150001"}},
    {"padded", "DEMO", "OR0150001", {"OR0150001 ", " OR0150001  "}},
    {"in the bare form", "DEMO", "OR0150001", {"0150001", "0150001"}},
    {"stored twice: as written and padded", "DEMO", "OR0150001", {"OR0150001", "OR0150001 "}},
    {"stored twice: as written and bare", "DEMO", "OR0150001", {"OR0150001", "0150001 "}},
    {"ZORB: as the program writes it", "ZORB", "OR0150001N", {"OR0150001N", "OR0150001N"}},
    {"ZORB: stored twice, without its N and bare padded", "ZORB", "OR0150001N", {"OR0150001", " 0150001N "}},
};

using Inputs = std::vector<std::pair<const char *, QVariant>>;

// A print as its window asks a viewer for it.
struct ViewerPrint {
    const char *what;
    nav::Viewer viewer;
    Inputs inputs; // the receipt as "ORNumber", given by the test
    const char *shows[2];
};

// A print opened by its template's name with its parameters ("@RECEIPT" in
// a value: the receipt in the cashier's form).
struct TemplatePrint {
    const char *name;
    std::vector<std::pair<const char *, const char *>> parameters;
    const char *shows; // the receipt in the cashier's form: "@RECEIPT"; else a claim
};

const QString kDay = QStringLiteral("03/20/2024");

class ReceiptReadings : public PaymentWindowTest {
protected:
    void SetUp() override
    {
        PaymentWindowTest::SetUp();
        report::TemplateLocator::setRoot({});
        globals().isAllowUserVerification = false;
        claim(db(), "1001", "DELA CRUZ", "JUAN", march(8));
        claim(db(), "1002", "REYES", "ANA", march(8));
        claim(db(), "1003", "SANTOS", "PEDRO", march(8));
        claim(db(), "7701", "SY", "ANA", march(8));
        db().execute("UPDATE Medicare.tbMedPatient SET MemberType = '1'");
        // 1001 over paid, with tax withheld; 1002 under paid, of a package,
        // its payment holding nothing beyond its split (its doctor's
        // payment counted whole).
        chargesTable(db(), "1001", "5000", "0", "0", "0");
        chargesTable(db(), "1002", "8000", "0", "0", "0");
        billedShare(db(), "1001", "5000");
        computation(db(), "1002", "8000", "0", "0", "0", QStringLiteral("45"));
    }

    void given(const Stored &s)
    {
        for (const char *table : {"Medicare.tbMedPayment", "Medicare.tbMedDoctors", "Billing.tbCashORMaster",
                                  "Billing.tbBillOPDailyOut", "Patient_Data.tbHospitalInfo", "Medicare.tbMedLogs"})
            db().execute(QStringLiteral("DELETE FROM %1").arg(QLatin1String(table)));
        globals().gSiteCode = QString::fromLatin1(s.site);
        db().execute("INSERT INTO Patient_Data.tbHospitalInfo (Company, Address1, ClientName) VALUES ('H', 'A', ?)",
                     {QString::fromLatin1(s.site)});
        cashierReceipt(db(), QString::fromLatin1(s.cashier), "10000", QDateTime(march(20), QTime(9, 0)));
        payment(db(), "1002", QString::fromLatin1(s.forms[0]), 1, "3500", "0", march(20));
        payment(db(), "1001", QString::fromLatin1(s.forms[1]), 1, "6000", "100", march(20));
        db().execute("INSERT INTO Medicare.tbMedDoctors (IDNum, DocCode, doccount, DocType, MedicarePF, Payment, OrNumber, "
                     "DatePaid) VALUES ('1002', 'D1', '1', 'A', ?, 500, ?, ?)",
                     {amount("500"), QString::fromLatin1(s.forms[1]), QDateTime(march(20), QTime(0, 0))});
        // Claim 7701 beside it, paid under a receipt of its own, and under
        // a receipt of blanks alone, which is none.
        payment(db(), "7701", QStringLiteral("OR0149999"), 1, "1200", "0", march(20));
        payment(db(), "7701", QStringLiteral("  "), 2, "50", "0", march(20));
    }

    // Each print's rendered text.
    QString viewerPrint(const ViewerPrint &p, const QString &receipt)
    {
        Inputs inputs = p.inputs;
        inputs.emplace_back("ORNumber", receipt);
        const std::optional<report::Document> doc = renderedReport(db(), p.viewer, inputs);
        return doc ? itemTexts(*doc).join(u'\n') : QString();
    }
    QString templatePrint(const TemplatePrint &p, const QString &receipt)
    {
        auto r = report::Report::open(QString::fromLatin1(p.name));
        for (const auto &[name, value] : p.parameters)
            EXPECT_TRUE(r->setParameter(QString::fromLatin1(name), QString::fromLatin1(value).replace(
                                                                          QStringLiteral("@RECEIPT"), receipt)))
                << p.name << " " << name;
        r->logOn(db(), QStringLiteral("Medicare"));
        return itemTexts(r->render()).join(u'\n');
    }
};

// The reads of the receipt, its list and the claims it paid.
TEST_P(ReceiptReadings, TheReceiptsListsAndBalanceCountEveryRowUnderTheReceipt)
{
    for (const Stored &s : kStored) {
        SCOPED_TRACE(s.what);
        given(s);
        const QString cashier = QString::fromLatin1(s.cashier);
        const QString bare = cashier.mid(2);
        QStringList receipts;
        for (db::Recordset rs = db().call(QStringLiteral("Medic_ORListAll"), {QString()}); !rs.eof(); rs.moveNext())
            receipts << rs.text("ORNumber") + u'|' + rs.text("Claims") + u'|' +
                            fmt::formatAmount(rs.money("Amount"), QStringLiteral("0"));
        receipts.sort();
        const QString neighbour = s.site == QLatin1String("ZORB") ? QStringLiteral("OR0149999N") : QStringLiteral("OR0149999");
        EXPECT_EQ(receipts, (QStringList{neighbour + QStringLiteral("|1|1200"), cashier + QStringLiteral("|2|9500")}));
        // Found by the number's beginning typed either way.
        EXPECT_EQ(db().call(QStringLiteral("Medic_ORListAll"), {bare.left(5)}).recordCount(), 1);
        EXPECT_EQ(db().call(QStringLiteral("Medic_ORListAll"), {cashier.left(6)}).recordCount(), 1);

        for (const QString &typed : {cashier, bare}) {
            QStringList claims;
            for (db::Recordset rs = db().call(QStringLiteral("Medic_ORBreakDownListAll"), {typed}); !rs.eof(); rs.moveNext())
                claims << rs.text("AdmNum") + u'|' + fmt::formatAmount(rs.money("Amount"), QStringLiteral("0"));
            claims.sort();
            EXPECT_EQ(claims, (QStringList{"1001|6000", "1002|3500"})) << typed.toStdString();
            EXPECT_EQ(followup::receiptApplied(db(), typed), Currency::fromWhole(10000)) << typed.toStdString();
            EXPECT_EQ(db().call(QStringLiteral("Medicare..Medic_LoadListORPayment"), {typed, kDay}).recordCount(), 2);
        }
        // A payment of claim 1002 counts its doctor's payment under the
        // receipt as the receipt's balance does.
        EXPECT_EQ(followup::claimDoctorsPaid(db(), QStringLiteral("1002")).doctorsByReceipt[cashier], Currency::fromWhole(500));
        // Nothing of it is left to apply.
        EXPECT_TRUE(db().call(QStringLiteral("MedicRep_UnallocatedPayments"), {QStringLiteral("03/01/2024"),
                                                                               QStringLiteral("03/31/2024")})
                        .isEmpty());
    }
}

// Payment Entry and Batch Payment Entry show the receipt used up and refuse
// a payment under it; the payment list deletes claim 1001's payment under
// it, and logs that deletion.
TEST_P(ReceiptReadings, TheWindowsSeeTheReceiptUsedUpAndDeleteAPaymentUnderIt)
{
    for (const Stored &s : kStored) {
        SCOPED_TRACE(s.what);
        given(s);
        const QString cashier = QString::fromLatin1(s.cashier);
        const auto paymentsOf = [&](const char *claim) {
            return count(db(), "SELECT COUNT(*) FROM Medicare.tbMedPayment WHERE IdNum = ?", {QString::fromLatin1(claim)});
        };

        frmPayment::inputs() = {QStringLiteral("1003"), 1, QString(), 0, march(25), QString(), QString()};
        frmPayment &entry = ui::loaded<frmPayment>();
        ui_.expectMessage("You have already reached the maximum OR Amount!").withProgramTitle();
        type(entry.txtPayment, cashier.mid(2));
        pressEnter(entry.txtPayment);
        ui_.verify();
        EXPECT_EQ(entry.txtPayment->text(), cashier);
        EXPECT_EQ(entry.txtORAmount->text(), QStringLiteral("0.00"));
        EXPECT_TRUE(entry.txtRoomBoard->isReadOnly());
        entry.unload();

        frmPaymentBatchEntry &batch = ui::loaded<frmPaymentBatchEntry>();
        type(batch.txtPayment, cashier);
        ui_.expectMessage("Pls make sure that the ORNumber and Date of payment are correct.", ui::Answer::Yes)
            .withTitle("Message");
        pressEnter(batch.txtPayment);
        ui_.verify();
        EXPECT_EQ(batch.txtORAmount->text(), QStringLiteral("0.00"));
        QStringList listed;
        for (int r = 1; r < batch.flexMSHList->rows(); ++r)
            if (!batch.flexMSHList->textMatrix(r, 1).isEmpty())
                listed << batch.flexMSHList->textMatrix(r, 1) + u'|' + batch.flexMSHList->textMatrix(r, 5);
        listed.sort();
        EXPECT_EQ(listed, (QStringList{"1001|6000", "1002|3500"}));
        batch.txtSearch->setText(QStringLiteral("1003"));
        pressEnter(batch.txtSearch);
        batch.txtEntry->setText(QStringLiteral("1000"));
        batch.txtAPVNum->setText(QStringLiteral("APV-9"));
        ui_.expectMessage("You have already reached the maximum OR Amount!").withProgramTitle();
        batch.cmdSave_Click();
        ui_.verify();
        EXPECT_EQ(paymentsOf("1003"), 0) << "no payment beyond the receipt";
        batch.unload();

        auto &list = ui::instance<frmPaymentList>();
        list.IdNum = QStringLiteral("1001");
        frmPaymentList &w = ui::loaded<frmPaymentList>();
        ASSERT_EQ(w.lvPayment->topLevelItemCount(), 1);
        EXPECT_EQ(w.lvPayment->topLevelItem(0)->text(0), cashier);
        w.lvPayment->setCurrentItem(w.lvPayment->topLevelItem(0));
        expectPassword(true);
        w.cmdDelete_Click();
        ui_.verify();
        EXPECT_EQ(paymentsOf("1001"), 0) << "deleted";
        EXPECT_EQ(paymentsOf("1002"), 1);
        EXPECT_EQ(paymentsOf("7701"), 2);
        EXPECT_EQ(logs(QStringLiteral("Adm#: 1001 - Click Delete Payment Entry")), 1);
        w.unload();
    }
}

// A deletion that finds no payment under the receipt says so, and nothing
// is deleted or logged as deleted.
TEST_P(ReceiptReadings, ADeletionThatFindsNoPaymentSaysSo)
{
    given(kStored[0]);
    const qint64 before = count(db(), "SELECT COUNT(*) FROM Medicare.tbMedPayment");
    try {
        followup::deletePayment(db(), QStringLiteral("1001"), QStringLiteral("OR0159999"), 1);
        ADD_FAILURE() << "said nothing";
    } catch (const db::DbError &e) {
        EXPECT_EQ(e.message(), QStringLiteral("The payment of claim 1001 under receipt OR0159999 to delete is not there. "
                                              "Nothing was deleted."));
    }
    EXPECT_EQ(count(db(), "SELECT COUNT(*) FROM Medicare.tbMedPayment"), before);
}

// The prints of one receipt as the windows ask for them, and the prints
// that list or group the period's receipts: each the same, to the
// character, whichever forms the rows hold the receipt in.
TEST_P(ReceiptReadings, ThePrintsShowOneReceiptWhicheverFormsItsRowsHold)
{
    const std::vector<ViewerPrint> viewerPrints = {
        {"Batch Payment Entry's print", nav::Viewer::frmView, {{"WhatReport", 27}, {"ReportDate", kDay}}, {"1001", "1002"}},
        {"deduction and payment of a receipt", nav::Viewer::frmView2, {{"WhatReport", 15}}, {"1001", "1002"}},
        {"payment register of every type", nav::Viewer::frmView,
         {{"WhatReport", 24}, {"ReportType", 4}, {"Agency", QStringLiteral("ALL - ")}}, {"1001", "1002"}},
        {"payment register", nav::Viewer::frmView,
         {{"WhatReport", 24}, {"ReportType", 2}, {"Agency", QStringLiteral("ALL - ")}, {"MedicType", QStringLiteral("0")},
          {"PaymentByAPV", false}},
         {"1001", "1002"}},
        {"refundable", nav::Viewer::frmView,
         {{"WhatReport", 24}, {"ReportType", 1}, {"Agency", QStringLiteral("ALL - ")}, {"MedicType", QStringLiteral("0")}},
         {"1001", "DELA CRUZ"}},
        {"schedule of underpayment", nav::Viewer::frmView,
         {{"WhatReport", 24}, {"ReportType", 3}, {"Agency", QStringLiteral("ALL - ")}, {"MedicType", QStringLiteral("0")}},
         {"1002", "REYES"}},
        {"summary of the receipt's day", nav::Viewer::frmView3,
         {{"WhatReport", 16}, {"StartDate", kDay}, {"MemberType", QStringLiteral("1")}, {"TotalORAmount", 10000}},
         {"1001", "1002"}},
    };
    const char *from = "03/01/2024", *to = "03/31/2024";
    const std::vector<TemplatePrint> templatePrints = {
        {"\\Reports\\PaymentSummary.rpt", {{"@STARTDATE", from}, {"@ENDDATE", to}, {"@MEMBERTYPE", "0"}}, "@RECEIPT"},
        {"\\Reports\\BreakDownWithHoldingTax.rpt",
         {{"@STRSTARTDATE", from}, {"@STRENDDATE", to}, {"@STRMEMBERTYPE", "0"}}, "@RECEIPT"},
        {"\\Reports\\PaymentSummaryReport.rpt", {{"@STARTDATE", from}, {"@ENDDATE", to}}, "@RECEIPT"},
        {"\\Reports\\HOVEK\\UnderPaidReport.rpt", {{"@STRSTARTDATE", from}, {"@STRENDDATE", to}, {"@STRMEDTYPE", "0"}},
         "@RECEIPT"},
        {"\\Reports\\HOVEK\\UnderPaidReportAll.rpt", {{"@STRSTARTDATE", from}, {"@STRENDDATE", to}}, "@RECEIPT"},
        {"\\Reports\\HOVEK\\ReportPHICPaymentSummary.rpt", {{"@STARTDATE", from}, {"@ENDDATE", to}}, "@RECEIPT"},
        {"\\Reports\\HOVEK\\PaymentRegisterByAPV.rpt", {{"@APVNUMBER", "APV-1"}, {"@MEMBERTYPE", "0"}}, "@RECEIPT"},
        {"\\Reports\\examples\\PaymentRegister.rpt", {{"@STARTDATE", from}, {"@ENDDATE", to}}, "@RECEIPT"},
        {"\\Reports\\ServicePatients.rpt", {{"@PAYMENTDATE", "03/20/2024"}}, "@RECEIPT"},
        {"\\Reports\\PaymentsPerAPVPosted.rpt", {{"@STRSTARTDATE", from}, {"@STRENDDATE", to}}, "@RECEIPT"},
        {"\\Reports\\rptPaymentByIndividual.rpt", {{"@IDNUM", "1001"}}, "@RECEIPT"},
        {"\\Reports\\accounting\\AllocationReport.rpt", {{"@STARTDATE", from}, {"@ENDDATE", to}, {"@TYPE", "1"}}, "@RECEIPT"},
        {"\\Reports\\PaymentAging.rpt", {{"@STRSTARTDATE", from}, {"@STRENDDATE", to}}, "@RECEIPT"},
        {"\\Reports\\UnAllocatedPayment.rpt", {{"@STARTDATE", from}, {"@ENDDATE", to}}, nullptr},
        {"\\Reports\\HOVEK\\PaymentSummaryReportForDoctorsAll.rpt", {{"@STARTDATE", from}, {"@ENDDATE", to}}, "@RECEIPT"},
        {"\\Reports\\KSV\\PaymentSummaryPF_All.rpt", {{"@STARTDATE", from}, {"@ENDDATE", to}}, "Claims: 1"},
        {"\\Reports\\KSV\\PaymentSummaryPFDetailed_All.rpt", {{"@STARTDATE", from}, {"@ENDDATE", to}}, "@RECEIPT"},
        {"\\Reports\\site-reports\\VoucherPerDoctor.rpt",
         {{"@STARTDATE", from}, {"@ENDDATE", to}, {"@DOCTORID", ""}, {"@TYPE", "1"}}, "@RECEIPT"},
        {"\\Reports\\PFCollectionPackage.rpt", {{"@STARTDATE", from}, {"@ENDDATE", to}}, "@RECEIPT"},
    };
    std::map<QString, QString> written; // what:site -> the print of the receipt as the program writes it
    for (const Stored &s : kStored) {
        SCOPED_TRACE(s.what);
        given(s);
        const QString cashier = QString::fromLatin1(s.cashier);
        const auto compared = [&](const QString &what, const QString &printed, const QStringList &shows) {
            const QString key = what + u':' + QLatin1String(s.site);
            if (!written.count(key)) {
                written[key] = printed;
                for (const QString &text : shows)
                    EXPECT_TRUE(printed.contains(text)) << what.toStdString() << " shows " << text.toStdString() << ":\n"
                                                        << printed.toStdString();
                return;
            }
            EXPECT_EQ(printed, written[key]) << what.toStdString();
        };
        for (const ViewerPrint &p : viewerPrints)
            compared(QString::fromLatin1(p.what), viewerPrint(p, cashier),
                     {QString::fromLatin1(p.shows[0]), QString::fromLatin1(p.shows[1])});
        for (const TemplatePrint &p : templatePrints) {
            QStringList shows;
            if (p.shows)
                shows << QString::fromLatin1(p.shows).replace(QStringLiteral("@RECEIPT"), cashier);
            compared(QString::fromLatin1(p.name), templatePrint(p, cashier), shows);
        }
    }
}

CLAIMSDESK_ON_BOTH_ENGINES(ReceiptReadings);

} // namespace
