// The payment windows' rules without a screen: each window's hospital
// claim, the tax and net payment by site and package with the examples of
// the billing office, the paid status, the key filters, typed amounts and
// the denial dates.
#include "followup/PaymentRules.h"
#include "platform/fmt/Format.h"

#include <gtest/gtest.h>

using namespace cd;
using namespace cd::followup;

namespace {

Currency money(const char *text)
{
    return *Currency::fromDecimalText(QString::fromLatin1(text));
}

Split groups(const char *room, const char *drugs = "0", const char *others = "0", const char *orFee = "0",
             const char *tax = "0")
{
    return {money(room), money(drugs), money(others), money(orFee), money(tax)};
}

TEST(PaymentRules, WithholdingTaxIsTwoPercentRoundedToTheEvenCent)
{
    const std::pair<const char *, const char *> cases[] = {
        {"10000", "200"},  {"1234.56", "24.69"}, {"1234.25", "24.68"}, // 24.685: a tie, to the even cent
        {"1234.75", "24.70"}, {"0", "0"}, {"0.24", "0"},                // 0.0048 rounds to nothing
    };
    for (const auto &[base, tax] : cases)
        EXPECT_EQ(withholdingTax(money(base)), money(tax)) << base;
}

TEST(PaymentRules, PaidStatusOfTheClaimAndWhatTheListShows)
{
    struct Case {
        const char *claim, *paid;
        bool hasPayments;
        const char *refunded;
        PaidStatus status;
        const char *caption, *balance;
        bool newAllowed;
    };
    const Case cases[] = {
        {"10000", "0", false, "0", PaidStatus::Under, "Balance", " 10000.00", true},
        {"0", "0", false, "0", PaidStatus::Full, "Balance", " 0.00 ", true}, // nothing claimed: New stays
        {"10000", "10000", true, "0", PaidStatus::Full, "Balance", " 0.00 ", false},
        {"10000", "9800", true, "0", PaidStatus::Under, "Balance", " 200.00", true},
        {"10000", "10500", true, "0", PaidStatus::Over, "Refund", " -500.00", true},
        {"10000", "10500", true, "500", PaidStatus::Over, "Refund", " 0.00", true},
        // Compared to the centavo: what is left of the claim, as the balance shows it.
        {"10000.004", "10000", true, "0", PaidStatus::Full, "Balance", " 0.00 ", false},
        {"100.004", "100.005", true, "0", PaidStatus::Full, "Balance", " 0.00 ", false},
        {"100.004", "100.0141", true, "0", PaidStatus::Over, "Refund", " -0.01", true},
        // Payments that are not listed count none.
        {"10000", "10000", false, "0", PaidStatus::Under, "Balance", " 0.00", true},
    };
    for (const Case &c : cases) {
        const PaidView v = paidView(money(c.claim), money(c.paid), c.hasPayments, money(c.refunded));
        EXPECT_EQ(v.status, c.status) << c.claim << " " << c.paid;
        EXPECT_EQ(v.balanceCaption, QString::fromLatin1(c.caption)) << c.claim << " " << c.paid;
        EXPECT_EQ(v.balance, QString::fromLatin1(c.balance)) << c.claim << " " << c.paid;
        EXPECT_EQ(v.newAllowed, c.newAllowed) << c.claim << " " << c.paid;
    }
}

TEST(PaymentRules, EntryByReceiptProposesTaxAndPaymentBySiteAndPackage)
{
    struct Case {
        const char *site;
        std::optional<Package> package;
        const char *charges; // the charges table's Hospital Claim
        const char *claimLabel, *tax, *payment;
    };
    const Package caseRate{money("32000"), money("9600")};
    const Case cases[] = {
        {"DEMO", std::nullopt, "10000", " 10000.00", " 200.00", "9800.00"},
        {"DEMO", caseRate, "25000", "22400.00", "448.00", "21952.00"},
        {"KLUV", caseRate, "25000", "22400.00", "0.00", "22400.00"},
        // Nothing is withheld at KLUV, with a package or without.
        {"KLUV", std::nullopt, "10000", " 10000.00", "0.00", "10000.00"},
        // HOVEK claims the charges table and withholds 2% of it.
        {"HOVEK", caseRate, "25000", " 25000.00", "500.00", "24500.00"},
        {"HOVEK", std::nullopt, "1234.56", " 1234.56", " 24.69", "1209.87"},
    };
    for (const Case &c : cases) {
        const QString site = QString::fromLatin1(c.site);
        const QString label = batchHospitalClaim(site, c.package, money(c.charges));
        EXPECT_EQ(label, QString::fromLatin1(c.claimLabel)) << c.site;
        const Proposal p = batchProposal(site, c.package, label, money(c.charges));
        EXPECT_EQ(p.tax, QString::fromLatin1(c.tax)) << c.site;
        EXPECT_EQ(p.payment, QString::fromLatin1(c.payment)) << c.site;
    }
    // After the split boxes change: the four groups at KLUV, whatever the
    // Hospital Claim; elsewhere the Hospital Claim less the tax.
    EXPECT_EQ(batchPaymentFromSplit(QStringLiteral("KLUV"), groups("100", "100", "100", "100"), QStringLiteral(" 22400.00")),
              QStringLiteral("400.00"));
    EXPECT_EQ(batchPaymentFromSplit(QStringLiteral("DEMO"), groups("100", "100", "100", "100", "448"),
                                    QStringLiteral("22400.00")),
              QStringLiteral("21952.00"));
    EXPECT_EQ(batchPaymentFromSplit(QStringLiteral("DEMO"), groups("0"), QString()), QStringLiteral("0.00"));
}

// "Used up" is nothing left: 0.00 or less, to the centavo. A receipt that
// still has something left takes a payment beyond it (the payment is no
// part of the rule); one overdrawn by such a payment takes no more.
TEST(PaymentRules, ReceiptWithNothingLeftRefusesThePayment)
{
    const struct {
        const char *left;
        bool usedUp;
    } cases[] = {
        {"0", true},
        {"100", false},
        {"0.01", false},
        {"0.004", true}, // less than a centavo left
        {"-0.004", true},
        {"-50", true},   // overdrawn by a payment beyond what was left
        {"-100", true},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(receiptUsedUp(money(c.left)), c.usedUp) << c.left;
        EXPECT_EQ(receiptLocksEntry(money(c.left), QStringLiteral("OR1")), c.usedUp) << c.left;
    }
}

// The refund against the total paid as the list shows it, to the centavo.
TEST(PaymentRules, ARefundIsBeyondWhatWasPaidAsItsTotalShows)
{
    const struct {
        const char *refund, *paid;
        bool beyond;
    } cases[] = {
        {"15600.01", "15600.005", false}, // half a centavo shows as a whole one
        {"15600.02", "15600.005", true},
        {"15600.00", "15600.005", false},
        {"15600.014", "15600.005", false}, // a refund of 15,600.01 as it shows
        {"5899.99", "5899.994", false},
        {"5900.00", "5899.994", true},     // paid shows 5,899.99
        {"0", "0", false},
        {"0.01", "0", true},
    };
    for (const auto &c : cases)
        EXPECT_EQ(refundBeyondPaid(money(c.refund), money(c.paid)), c.beyond) << c.refund << " of " << c.paid;
}

TEST(PaymentRules, PaymentBoxTakesTwoDecimalsAtMost)
{
    auto type = [](QString text, int caret, const char *keys) {
        for (const char *k = keys; *k; ++k) {
            const int key = batchPaymentKey(text, caret, *k, 10);
            if (key == 0)
                continue;
            text.insert(caret, QChar(key));
            ++caret;
        }
        return text;
    };
    EXPECT_EQ(type(QString(), 0, "1234.567"), QStringLiteral("1234.56"));
    EXPECT_EQ(type(QString(), 0, "12.3.4"), QStringLiteral("12.34"));
    EXPECT_EQ(type(QString(), 0, "1a2-3"), QStringLiteral("123"));
    // Digits before the point are always taken.
    EXPECT_EQ(type(QStringLiteral("5.25"), 0, "9"), QStringLiteral("95.25"));
    EXPECT_EQ(batchPaymentKey(QStringLiteral("5.25"), 4, 8, 10), 8) << "Backspace";
    // Typed over a selection, a key replaces it: the box is read without it.
    const struct {
        const char *text;
        int caret, start, length;
        int key;
        bool taken;
    } overSelection[] = {
        {"6708.73", 7, 0, 7, '5', true},  // the whole proposal selected
        {"6708.73", 0, 0, 7, '.', true},  // its point goes with it
        {"6708.73", 7, 5, 2, '1', true},  // its decimals selected
        {"6708.73", 7, 4, 1, '.', true},  // its point selected
        {"6708.73", 7, -1, 0, '5', false}, // nothing selected: two decimals after the point already
        {"6708.73", 2, 0, 2, '.', false}, // the point stays
    };
    for (const auto &c : overSelection)
        EXPECT_EQ(batchPaymentKey(QString::fromLatin1(c.text), c.caret, c.key, 10, c.start, c.length) != 0, c.taken)
            << c.text << " from " << c.start << " for " << c.length << ": " << char(c.key);
    // A full box leaves the key to the box itself.
    EXPECT_EQ(batchPaymentKey(QStringLiteral("1234567890"), 10, 'x', 10), 'x');

    EXPECT_EQ(entryAmountKey(QStringLiteral("12"), '.'), '.');
    EXPECT_EQ(entryAmountKey(QStringLiteral("12.5"), '.'), 0);
    EXPECT_EQ(entryAmountKey(QStringLiteral("12"), 'a'), 0);
    EXPECT_EQ(entryAmountKey(QStringLiteral("12"), '-'), 0);
    EXPECT_EQ(entryAmountKey(QStringLiteral("12"), 8), 8);
}

TEST(PaymentRules, EntryOfOneClaimTaxAndNet)
{
    // No package: 2% of the four groups when Enter leaves the O.R. fee box.
    const Currency none = newBeyondSplit(false, money("500"), Currency());
    EXPECT_EQ(none, Currency());
    EXPECT_EQ(entryTaxOnEnter(QStringLiteral("DEMO"), groups("1234.56"), none), QStringLiteral("24.69"));
    EXPECT_EQ(entryTaxOnEnter(QStringLiteral("KLUV"), groups("1234.56"), none), QStringLiteral("0.00"));
    // A new payment of a package: the doctors' payments count in the net
    // and in the tax.
    const Currency doctors = newBeyondSplit(true, money("500"), Currency());
    EXPECT_EQ(entryNet(groups("1000"), doctors), money("1500"));
    EXPECT_EQ(entryTaxOnEnter(QStringLiteral("DEMO"), groups("1000"), doctors), QStringLiteral("30.00"));
    EXPECT_EQ(entryNet(groups("1000", "0", "0", "0", "30"), doctors), money("1470"));
    EXPECT_EQ(entryNet(groups("1000", "0", "0", "0", "30"), none), money("970"));
    // QJ: the tax follows the groups as typed.
    EXPECT_EQ(entryTaxAsTyped(groups("1000")), QStringLiteral("20.00"));
    EXPECT_EQ(entryTaxAsTyped(groups("0.25")), QStringLiteral("0.01")) << "shown by the mask, not rounded first";
    // The automatic split from the computation.
    EXPECT_EQ(entryTaxOfComputation(QStringLiteral("DEMO"), groups("5000", "3000", "2000", "0")), QStringLiteral("200.00"));
    EXPECT_EQ(entryTaxOfComputation(QStringLiteral("KLUV"), groups("5000", "3000", "2000", "0")), QStringLiteral("0.00"));
    // Locked while the receipt has nothing left or none is chosen.
    EXPECT_TRUE(receiptLocksEntry(money("0"), QStringLiteral("OR1")));
    EXPECT_TRUE(receiptLocksEntry(money("-0.004"), QStringLiteral("OR1")));
    EXPECT_TRUE(receiptLocksEntry(money("100"), QStringLiteral("  ")));
    EXPECT_FALSE(receiptLocksEntry(money("100"), QStringLiteral("OR1")));
}

// A stored payment shows and saves as entered: what its amount holds beyond
// its split stays, whatever the claim's doctors were paid since, and a
// change of the split moves it by as much.
TEST(PaymentRules, AStoredPaymentKeepsWhatItCountedBeyondItsSplit)
{
    struct Case {
        const char *what;
        const char *amount;
        Split shown, now;
        const char *beyond, *net, *taxOnEnter;
    };
    const Case cases[] = {
        {"stored as its split", "1337.70", groups("528.91", "470.74", "365.35", "0", "27.30"),
         groups("528.91", "470.74", "365.35", "0", "27.30"), "0", "1337.70", "27.30"},
        {"entered with 500 of doctors' payments", "1470", groups("1000", "0", "0", "0", "30"),
         groups("1000", "0", "0", "0", "30"), "500", "1470", "30.00"},
        {"its tax changed", "1470", groups("1000", "0", "0", "0", "30"), groups("1000", "0", "0", "0", "20"), "500",
         "1480", "30.00"},
        {"its room and board changed", "1337.70", groups("528.91", "470.74", "365.35", "0", "27.30"),
         groups("600", "470.74", "365.35", "0", "27.30"), "0", "1408.79", "28.72"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const Currency beyond = storedBeyondSplit(money(c.amount), c.shown);
        EXPECT_EQ(beyond, money(c.beyond));
        EXPECT_EQ(entryNet(c.now, beyond), money(c.net));
        EXPECT_EQ(entryTaxOnEnter(QStringLiteral("DEMO"), c.now, beyond), QString::fromLatin1(c.taxOnEnter));
    }
}

// The doctors' payments of a package claim count once over all of its
// payments and receipts: what its payments counted of them, receipt by
// receipt, is not counted by a new one, nor what a receipt without a
// payment of the claim paid beside; those under the new payment's own
// receipt and those under none are its to count.
TEST(PaymentRules, ANewPaymentCountsOnlyTheDoctorsPaymentsNoPaymentOrReceiptCounted)
{
    struct Case {
        const char *what;
        std::vector<ReceiptPayment> payments;
        std::map<QString, Currency> doctorsByReceipt;
        QString receipt; // the new payment's
        const char *doctors, *counted, *beyond;
    };
    const QString r1 = QStringLiteral("OR0151026"), r2 = QStringLiteral("OR0151027");
    const Case cases[] = {
        {"the first payment counts them all", {}, {{r1, money("2433.15")}}, r1, "2433.15", "0", "2433.15"},
        {"the first payment counts those under no receipt", {}, {}, r2, "500", "0", "500"},
        {"paid with an earlier payment, under its receipt",
         {{r1, money("6860"), groups("7000", "0", "0", "0", "140")}},
         {{r1, money("2433.15")}},
         r1,
         "2433.15",
         "2433.15",
         "0"},
        {"counted in an earlier payment's amount (receipt written with blanks)",
         {{QStringLiteral(" ") + r1, money("1470"), groups("1000", "0", "0", "0", "30")}},
         {},
         r2,
         "500",
         "500",
         "0"},
        {"paid since, under the new payment's receipt",
         {{r1, money("1470"), groups("1000", "0", "0", "0", "30")}},
         {{r2, money("300")}},
         QStringLiteral(" ") + r2,
         "800",
         "500",
         "300"},
        {"paid since, under another receipt, which paid them",
         {{r1, money("1470"), groups("1000", "0", "0", "0", "30")}},
         {{r2, money("300")}},
         r1,
         "800",
         "800",
         "0"},
        {"paid under a receipt without a payment of the claim, which paid them",
         {},
         {{r1, money("1000")}},
         r2,
         "1000",
         "1000",
         "0"},
        {"two payments under one receipt with its doctors, counted once",
         {{r1, money("900"), groups("1000", "0", "0", "0", "100")}, {r1, money("900"), groups("1000", "0", "0", "0", "100")}},
         {{r1, money("400")}},
         r1,
         "400",
         "400",
         "0"},
        {"a payment short of its split counts nothing",
         {{r1, money("900"), groups("1000")}},
         {},
         r1,
         "250.50",
         "0",
         "250.50"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const Currency counted = doctorsCounted(c.payments, c.doctorsByReceipt, c.receipt);
        EXPECT_EQ(counted, money(c.counted));
        EXPECT_EQ(newBeyondSplit(true, money(c.doctors), counted), money(c.beyond));
        EXPECT_EQ(newBeyondSplit(false, money(c.doctors), counted), Currency());
        const ClaimDoctorsPaid paid{c.payments, c.doctorsByReceipt, money(c.doctors)};
        EXPECT_EQ(doctorsToCount(paid, true, c.receipt), money(c.beyond));
        EXPECT_EQ(doctorsToCount(paid, false, c.receipt), Currency());
    }
    EXPECT_EQ(newBeyondSplit(true, money("100"), money("400")), Currency()) << "never below nothing";
}

// A stored package payment that counted its receipt's doctors, moved to
// another receipt, counts afresh there: the doctors stay its old receipt's.
// Those under no receipt it keeps counting.
TEST(PaymentRules, AStoredPaymentMovedToAnotherReceiptCountsAsANewOneThere)
{
    const QString r1 = QStringLiteral("OR0151026"), r2 = QStringLiteral("OR0151027");
    const std::vector<ReceiptPayment> payments{{r1, money("6000"), groups("5000"), 1}};
    const struct {
        const char *what;
        std::map<QString, Currency> doctorsByReceipt;
        const char *doctors;
        QString receipt;
        const char *beyond;
    } cases[] = {
        {"moved away from its receipt's doctors", {{r1, money("1000")}}, "1000", r2, "0"},
        {"counted afresh under its own receipt", {{r1, money("1000")}}, "1000", r1, "1000"},
        {"holding doctors under no receipt", {}, "1000", r2, "1000"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(doctorsToCount({payments, c.doctorsByReceipt, money(c.doctors)}, true, c.receipt, 1), money(c.beyond));
    }
}

// Each amount the clerk left as it showed is saved as stored, with the
// fraction of a centavo its box could not show; a changed one as typed.
TEST(PaymentRules, AmountsLeftAsShownAreSavedAsStored)
{
    const PaymentAmounts stored{groups("528.905", "470.74", "365.35", "0", "27.3049"), money("1337.6951")};
    const PaymentAmounts shown{groups("528.91", "470.74", "365.35", "0", "27.30"), money("1337.70")};
    EXPECT_EQ(keptAmounts(shown, shown, stored), stored) << "nothing changed";
    const PaymentAmounts typed{groups("600", "470.74", "365.35", "0", "27.30"), money("1408.79")};
    EXPECT_EQ(keptAmounts(typed, shown, stored),
              (PaymentAmounts{groups("600", "470.74", "365.35", "0", "27.3049"), money("1408.79")}));
}

TEST(PaymentRules, ADayThatStaysKeepsItsStoredTimeOfDay)
{
    const QDateTime stored(QDate(2024, 3, 5), QTime(14, 35, 27, 120));
    EXPECT_EQ(savedDay(stored, QDate(2024, 3, 5)), stored);
    EXPECT_EQ(savedDay(stored, QDate(2024, 3, 6)), QDateTime(QDate(2024, 3, 6), QTime(0, 0))) << "a day changed";
    EXPECT_EQ(savedDay(QDateTime(), QDate(2024, 3, 6)), QDateTime(QDate(2024, 3, 6), QTime(0, 0))) << "none stored";
    EXPECT_FALSE(savedDay(stored, QDate()).isValid()) << "the day taken away";
    const QDateTime chosen(QDate(2024, 3, 6), QTime(9, 0));
    EXPECT_EQ(savedDay(stored, chosen), chosen);
    EXPECT_EQ(savedDay(stored, QDateTime(QDate(2024, 3, 5), QTime(9, 0))), stored);
    // As the procedures read a day given as text.
    EXPECT_EQ(dayText(stored), QStringLiteral("03/05/2024 14:35:27.120"));
    EXPECT_EQ(fmt::readDate(dayText(stored)), stored);
    EXPECT_EQ(dayText(QDateTime()), QString());
}

TEST(PaymentRules, EntryHospitalClaimBySiteDateAndPackage)
{
    auto inputs = [](const char *site, bool package, int admittedYear = 2024) {
        EntryClaimInputs in;
        in.site = QString::fromLatin1(site);
        in.admitted = QDateTime(QDate(admittedYear, 3, 1), QTime(10, 0));
        in.benefitsImplementation = QDateTime(QDate(2020, 1, 1), QTime(0, 0));
        in.hasPackage = package;
        in.chargesHospitalClaim = money("12000");
        in.computedShare = money("11000");
        in.firstShare = 15000;
        in.secondHciClaim = 0;
        in.packageAmount = money("15000.5");
        return in;
    };
    EXPECT_EQ(entryHospitalClaim(inputs("HOVEK", true)), QStringLiteral(" 12000.00"));
    EXPECT_EQ(entryHospitalClaim(inputs("DEMO", true)), QStringLiteral(" 11000.00"));
    EXPECT_EQ(entryHospitalClaim(inputs("YIR", false)), QStringLiteral(" 11000.00"));
    EXPECT_EQ(entryHospitalClaim(inputs("YIR", true, 2019)), QStringLiteral(" 11000.00")) << "admitted before the date";
    EXPECT_EQ(entryHospitalClaim(inputs("YIR", true)), QStringLiteral("15000")) << "plain, no blank";
    EXPECT_EQ(entryHospitalClaim(inputs("KSV", true)), QStringLiteral(" 15000.5"));
    EXPECT_EQ(entryHospitalClaim(inputs("ZUNTA", true)), QStringLiteral(" 15000.5"));
    EntryClaimInputs none = inputs("KSV", true);
    none.packageAmount.reset();
    EXPECT_EQ(entryHospitalClaim(none), std::nullopt) << "no package row: the label stays";
    // The day of the implementation date itself is not after it.
    EntryClaimInputs onTheDay = inputs("YIR", true);
    onTheDay.admitted = QDateTime(QDate(2020, 1, 1), QTime(23, 0));
    EXPECT_EQ(entryHospitalClaim(onTheDay), QStringLiteral(" 11000.00"));
    // YIR's shares times their multipliers, beyond 16 bits.
    EntryClaimInputs large = inputs("YIR", true);
    large.firstShare = 40000;
    large.firstMultiplier = 2;
    large.secondHciClaim = 9000;
    large.secondMultiplier = 1;
    EXPECT_EQ(entryHospitalClaim(large), QStringLiteral("89000"));
    EXPECT_EQ(wholeShare(20000.5), 20000);
    EXPECT_EQ(wholeShare(20001.5), 20002);
    EXPECT_EQ(wholeShare(70000.4), 70000);
}

TEST(PaymentRules, DenialDatesFrom1995OnOrNone)
{
    const std::pair<const char *, bool> cases[] = {
        {"  /  /    ", true}, {"01/01/1995", true}, {"12/31/1994", false}, {"02/30/2023", false},
        {"13/01/2023", false}, {"06/15/2024", true}, {"06/15/    ", false},
    };
    const QString box = QStringLiteral("Date Denied");
    for (const auto &[text, valid] : cases) {
        const DenialDate date = denialDate(QString::fromLatin1(text), box);
        EXPECT_EQ(date.valid, valid) << text;
        EXPECT_EQ(date.refusal.startsWith(box), !valid) << text << ": the refusal names the box";
    }
    EXPECT_EQ(denialDate(QStringLiteral("  /  /    "), box).text, QString()) << "an empty box sends nothing";
    EXPECT_EQ(denialDate(QStringLiteral("06/15/2024"), box).text, QStringLiteral("06/15/2024"));
}

} // namespace
