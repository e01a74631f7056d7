// The hospital's claim on the insurer that a computation's save posts on
// the claim's bill, as the payment list reads it (its hospital claim, its
// status and balance) before and after the insurer pays, and after a
// recompute; none for a claim the member files or one purged; and the line
// counted in no charges of the claim.
#include "common/AdditionalClass.h"
#include "common/AmountLookups.h"
#include "common/ClaimRows.h"
#include "common/SaveTurns.h"
#include "computation/ManualComputation.h"
#include "followup/PaymentData.h"
#include "followup/PaymentRules.h"
#include "platform/fmt/Format.h"
#include "platform/report/Report.h"
#include "tests/computation/ComputationFixtures.h"
#include "tests/support/ReportBands.h"

#include <gtest/gtest.h>
#include <tuple>

using namespace cd;
using namespace cd::test;
using computation::CaseRateComputation;
using num::Currency;

namespace {

class HospitalClaim : public ComputationTest {
protected:
    // The window of a claim with a case rate applied (by its position in the
    // list, the package before it), ready to save.
    std::unique_ptr<CaseRateComputation> computed(const char *id, const char *listed)
    {
        auto w = QByteArray(id).endsWith('B') ? openVisit(id) : open(id);
        w->ComputePackage(0, QString::fromLatin1(listed));
        for (int r = 1; r < w->rules().totalRow; ++r)
            if (w->geCompute.text(r, 3).isEmpty())
                w->geCompute.setText(r, 3, QStringLiteral("0.00"));
        w->setCheck(w->chkLate, false);
        return w;
    }
    static void save(CaseRateComputation &w)
    {
        w.cmdSave_Click();
        EXPECT_TRUE(w.SavedEntry());
    }

    // The insurer's share of the hospital charges as the computation stored it.
    Currency storedShare(const char *id)
    {
        return Currency::fromVariant(db().scalar(
            QStringLiteral("SELECT COALESCE(MedRoomBoard, 0) + COALESCE(MedDrug, 0) + COALESCE(MedOthers, 0) + "
                           "COALESCE(MedOR, 0) FROM Medicare.tbMedActual WHERE IDNum = ?"),
            {QString::fromLatin1(id)}));
    }
    // The claim's hospital-claim lines on its bill, as "amount" texts.
    QStringList claimLines(const char *id)
    {
        const QString bill = QByteArray(id).endsWith('B') ? QStringLiteral("Billing.tbBillOPDailyOut")
                                                          : QStringLiteral("Billing.tbBillDailyBill");
        return rowTexts(db(), QStringLiteral("SELECT Amount, Quantity FROM %1 WHERE IDNum = ? AND RevenueID = 'SS'").arg(bill),
                        {QString::fromLatin1(id)});
    }

    // What the payment list of the claim shows: "Total Hospital Claim",
    // "Total Deduction", the status, the balance's caption and amount.
    QString paymentList(const char *id)
    {
        const QString key = QString::fromLatin1(id);
        const Currency claim = followup::listHospitalClaim(db(), key);
        const Currency paid = Currency::fromDouble(modTemp::GetPaymentTotal(db(), key));
        const bool hasPayments =
            count(db(), QStringLiteral("SELECT COUNT(*) FROM Medicare.tbMedPayment WHERE IdNum = ?"), {key}) > 0;
        const followup::PaidView v = followup::paidView(claim, paid, hasPayments, Currency());
        const char *status = v.status == followup::PaidStatus::Under  ? "Under Paid"
                             : v.status == followup::PaidStatus::Full ? "Fully Paid"
                                                                      : "Over Paid";
        return QStringLiteral("%1 |%2 | %3 | %4%5")
            .arg(followup::amountLabel(claim), hasPayments ? followup::amountLabel(paid) : QString(),
                 QLatin1String(status), v.balanceCaption, v.balance);
    }
    // The insurer's payment of an amount, net of nothing withheld.
    void paid(const char *id, const char *receipt, Currency amount)
    {
        db().execute(QStringLiteral("INSERT INTO Medicare.tbMedPayment (IdNum, ORNumber, PaymentOrder, DatePaid, Amount, Tax) "
                                    "VALUES (?, ?, 1, ?, ?, 0)"),
                     {QString::fromLatin1(id), QString::fromLatin1(receipt), QDateTime(QDate(2024, 4, 15), QTime(0, 0)),
                      QVariant::fromValue(amount)});
    }
};

} // namespace

// An in-patient's claim on the admission's bill, an out-patient's on the
// visit's: the payment list shows the computed share, under paid until the
// insurer pays it whole, then fully paid with nothing to refund; a
// recompute with another case rate leaves the new share, one line.
TEST_P(HospitalClaim, ThePaymentListWeighsThePaymentsAgainstTheComputedShare)
{
    struct Case {
        const char *id;
        const char *first, *firstShare;   // the case rate computed, its share
        const char *second, *secondShare; // the one of the recompute
        const char *afterRecompute;       // the payment list then
    };
    const Case cases[] = {
        {"1001", "11", "5600.00", "12", "7000.00", " 7000.00 | 5600.00 | Under Paid | Balance 1400.00"},
        {"5001B", "14", "2250.00", "11", "5000.00", " 5000.00 | 2250.00 | Under Paid | Balance 2750.00"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(paymentList(c.id), QStringLiteral(" 0.00 | | Fully Paid | Balance 0.00 ")) << "nothing computed yet";

        auto w = computed(c.id, c.first);
        save(*w);
        const Currency share = storedShare(c.id);
        EXPECT_EQ(fmt::formatAmount(share, QStringLiteral("0.00")), QLatin1String(c.firstShare));
        EXPECT_EQ(claimLines(c.id), QStringList{fmt::numberText(share.toDouble()) + QStringLiteral("|1")});
        EXPECT_EQ(paymentList(c.id), QStringLiteral(" %1 | | Under Paid | Balance %1").arg(QLatin1String(c.firstShare)))
            << "no payment yet";

        paid(c.id, "OR0151029", share);
        EXPECT_EQ(paymentList(c.id),
                  QStringLiteral(" %1 | %1 | Fully Paid | Balance 0.00 ").arg(QLatin1String(c.firstShare)))
            << "paid whole: no refund";

        w = computed(c.id, c.second);
        save(*w);
        const Currency recomputed = storedShare(c.id);
        EXPECT_EQ(fmt::formatAmount(recomputed, QStringLiteral("0.00")), QLatin1String(c.secondShare));
        EXPECT_EQ(claimLines(c.id), QStringList{fmt::numberText(recomputed.toDouble()) + QStringLiteral("|1")})
            << "the recompute's share replaces the first";
        EXPECT_EQ(paymentList(c.id), QLatin1String(c.afterRecompute));
    }
    EXPECT_EQ(count(db(), QStringLiteral("SELECT COUNT(*) FROM Billing.tbBillOPDailyOut WHERE IDNum = '1001'")), 0);
    EXPECT_EQ(count(db(), QStringLiteral("SELECT COUNT(*) FROM Billing.tbBillDailyBill WHERE IDNum = '5001B'")), 0);
}

// A save that leaves the share as it was leaves its line as billing posted
// it, on its slip and at its date, an in-patient's and an out-patient's;
// one that changes the share posts the new amount in its place.
TEST_P(HospitalClaim, TheLineOfAnUnchangedShareStaysAsPosted)
{
    for (const auto &[id, first, second] : {std::tuple{"1001", "11", "12"}, std::tuple{"5001B", "14", "11"}}) {
        SCOPED_TRACE(id);
        const QString bill = QByteArray(id).endsWith('B') ? QStringLiteral("Billing.tbBillOPDailyOut")
                                                          : QStringLiteral("Billing.tbBillDailyBill");
        const QString line =
            QStringLiteral("SELECT Amount, RefNum, TransDate FROM %1 WHERE IDNum = ? AND RevenueID = 'SS'").arg(bill);
        auto w = computed(id, first);
        save(*w);
        db().execute(QStringLiteral("UPDATE %1 SET RefNum = 'CS-0042', TransDate = ? WHERE IDNum = ? AND RevenueID = 'SS'")
                         .arg(bill),
                     {QDateTime(QDate(2024, 3, 14), QTime(10, 30, 15)), QString::fromLatin1(id)});
        const QStringList posted = rowTexts(db(), line, {QString::fromLatin1(id)});
        ASSERT_EQ(posted.size(), 1);

        w = computed(id, first);
        save(*w);
        EXPECT_EQ(rowTexts(db(), line, {QString::fromLatin1(id)}), posted) << "saved again as it was";

        w = computed(id, second);
        save(*w);
        EXPECT_EQ(claimLines(id), QStringList{fmt::numberText(storedShare(id).toDouble()) + QStringLiteral("|1")});
        EXPECT_NE(rowTexts(db(), line, {QString::fromLatin1(id)}), posted) << "another share, another line";
    }
}

// The hospital claims nothing of a claim the member files himself, and
// the bill he paid in full at the cashier is not unpaid for the share the
// hospital claimed before; a purged claim takes its line with it.
TEST_P(HospitalClaim, NoneForAClaimTheMemberFilesNorForOnePurged)
{
    db().execute(QStringLiteral("UPDATE Patient_Data.tbPatient SET AccountNum = '300001' WHERE IDNum = '1001'"));
    db().execute(QStringLiteral("INSERT INTO Billing.tbCashORMaster (RefNum, IDNum, RevenueID, Amount) VALUES "
                                "('OR-1', '300001', 'PY', 10000)"));
    auto w = computed("1001", "11");
    save(*w);
    ASSERT_EQ(claimLines("1001"), QStringList{"5600|1"});

    w = computed("1001", "11");
    w->selectPTB(0);
    save(*w);
    EXPECT_EQ(claimLines("1001"), QStringList());
    EXPECT_EQ(paymentList("1001"), QStringLiteral(" 0.00 | | Fully Paid | Balance 0.00 "));

    w = computed("1001", "11");
    w->selectPTB(1);
    save(*w);
    ASSERT_EQ(claimLines("1001"), QStringList{"5600|1"});
    db().execute(QStringLiteral("INSERT INTO Medicare.tbMedPatient (IDNum, HospNum, ForPurging) VALUES ('1001', 'H1', '1')"));
    {
        // As the purging window runs it: the claim's rows noted as the clerk
        // is asked, then the purge in the claim's turn, measured by them.
        const ClaimRowsMark asked = ClaimRowsMark::note(db(), {QStringLiteral("1001")});
        EXPECT_TRUE(modTemp::gAdditional().PurgeData(db(), QStringLiteral("1001"), QStringLiteral("E001"), asked));
    }
    EXPECT_EQ(claimLines("1001"), QStringList());
    EXPECT_EQ(count(db(), QStringLiteral("SELECT COUNT(*) FROM Billing.tbBillDailyBill WHERE IDNum = '1001'")), 4)
        << "the charges stay";
}

// The line is the insurer's, no charge: the computation opened again reads
// the charges it read before, the manual allocation lists no revenue centre
// of it (though the build file knows the code), and a dialysis ledger
// charges the session what the hospital charged.
TEST_P(HospitalClaim, TheLineIsNoCharge)
{
    db().execute(QStringLiteral("INSERT INTO Build_File.tbcoRevenueCode (RevenueID, ItemName, PHICCategory) VALUES "
                                "('SS', 'PhilHealth share', NULL)"));
    auto w = computed("1001", "11");
    const QStringList actual = column(w->geCompute, 1, 1, 4);
    save(*w);
    ASSERT_EQ(claimLines("1001"), QStringList{"5600|1"});
    EXPECT_EQ(column(open("1001")->geCompute, 1, 1, 4), actual);

    computation::ManualComputation manual(db());
    manual.IdNum = QStringLiteral("1001");
    manual.PackageID = QStringLiteral("12");
    manual.PackageAmount = 5600;
    manual.PatientType = QStringLiteral("INPATIENT");
    manual.Form_Load();
    QStringList centres;
    for (int r = 1; r < manual.grdRevenueCenters.rows(); ++r)
        centres << manual.grdRevenueCenters.text(r, 0);
    centres.sort();
    EXPECT_EQ(centres, (QStringList{"DR", "LB", "OR", "RB"}));

    db().execute(QStringLiteral("UPDATE Patient_Data.tbOutPatient SET ishemodialysis = 1 WHERE IDNum = '5001B'"));
    db().execute(QStringLiteral("INSERT INTO Medicare.tbMedPatient (IDNum, HospNum) VALUES ('5001B', 'H1')"));
    w = computed("5001B", "14");
    save(*w);
    ASSERT_EQ(claimLines("5001B"), QStringList{"2250|1"});
    auto ledger = report::Report::open(QStringLiteral("\\Reports\\MedicHemoReport.rpt"));
    for (const auto &[name, value] : {std::pair{"@IDNUM", "5001B"}, {"@TYPE", "1"}, {"@STARTDATE", "03/01/2024"},
                                      {"@ENDDATE", "03/31/2024"}})
        ledger->setParameter(QString::fromLatin1(name), QString::fromLatin1(value));
    ledger->logOn(db(), QStringLiteral("Medicare"));
    EXPECT_EQ(bandTexts(ledger->render(), report::BandKind::Detail), QStringList{"03/12/2024 | 5001B | 5,000.00 | 2,250.00 | 2,750.00"});
}

CLAIMSDESK_ON_BOTH_ENGINES(HospitalClaim);
