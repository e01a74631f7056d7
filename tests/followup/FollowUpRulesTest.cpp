// The follow-up windows' rules without a screen: the receipt list's
// procedure by mode, "All" and period, its captions, help and what Generate
// opens (with the examples of the receipt list); the underpayment letter's
// status; the batch denial's kinds; the quality objective's months; the
// payment status lists' procedures; the petty cash voucher's names and
// refund text.
#include "followup/ClaimFollowUp.h"
#include "followup/FollowUpLists.h"
#include "followup/PettyCash.h"
#include "followup/ReceiptLists.h"
#include "followup/UnderpaymentLetter.h"

#include <gtest/gtest.h>

using namespace cd;
using namespace cd::followup;
using receipts::Call;
using receipts::Mode;

namespace {

// Turns a decimal literal into a Currency. The result of the parse is dereferenced unchecked, so
// the text must be a valid amount.
Currency money(const char *text)
{
    return *Currency::fromDecimalText(QString::fromLatin1(text));
}

// Flattens the inputs to "name=value, name=value" in their stored order, so a comparison covers
// names, values and sequence together. Values take their QVariant text: a bool becomes "true" or
// "false", and 15250.50 becomes "15250.5".
QString describe(const nav::ViewerInputs &inputs)
{
    QStringList parts;
    for (const nav::Input &i : inputs.inputs())
        parts << i.name + u'=' + i.value.toString();
    return parts.join(QStringLiteral(", "));
}

// Two switches shape the call. "All" picks the procedure with All in its name and drops the type
// "3" from the arguments; a period picks the ByDateRange form and appends both dates. The number
// prefix "OR015" is passed in each of the nine cases.
TEST(ReceiptListRules, EachReloadCallsTheProcedureOfItsModeAllAndPeriodWithWhatTheWindowShows)
{
    const QDate from(2024, 1, 1), to(2024, 3, 31);
    struct Case {
        Mode mode;
        bool all, dates;
        Call call;
    };
    const Case cases[] = {
        {Mode::Receipts, false, false, {"Medicare.dbo.Medic_ORList", {"3", "OR015"}}},
        {Mode::Receipts, true, false, {"Medicare.dbo.Medic_ORListAll", {"OR015"}}},
        {Mode::Receipts, false, true, {"Medicare.dbo.Medic_ORListByDateRange", {"3", "OR015", from, to}}},
        {Mode::Receipts, true, true, {"Medicare.dbo.Medic_ORListAllByDateRange", {"OR015", from, to}}},
        {Mode::Vouchers, false, false, {"Medicare.dbo.Medic_APVList", {"3", "OR015"}}},
        {Mode::Vouchers, true, false, {"Medicare.dbo.Medic_APVListAll", {"OR015"}}},
        {Mode::Vouchers, false, true, {"Medicare.dbo.Medic_APVListByDateRange", {"3", "OR015", from, to}}},
        {Mode::Vouchers, true, true, {"Medicare.dbo.Medic_APVListAllByDateRange", {"OR015", from, to}}},
        // Date mode lists vouchers.
        {Mode::Date, false, true, {"Medicare.dbo.Medic_APVListByDateRange", {"3", "OR015", from, to}}},
    };
    for (const Case &c : cases) {
        // The braces fill mode, all, period, type, number prefix, start and end by position, so
        // reordering those fields would change what this call means.
        const Call call = receipts::listCall({c.mode, c.all, c.dates, QStringLiteral("3"), QStringLiteral("OR015"), from, to});
        EXPECT_EQ(call, c.call) << c.call.procedure.toStdString();
    }
    // The dates go as dates.
    const Call dated = receipts::listCall({Mode::Receipts, false, true, QStringLiteral("1"), QString(), from, to});
    // Index 2 is the start date, after type and prefix. Checking the type itself catches a date
    // that was turned into text on its way to the procedure.
    EXPECT_EQ(dated.args.at(2).typeId(), QMetaType::QDate);

    // The row's number is trimmed before it is passed. As with the lists, "All" leaves the type
    // out, so the voucher call has the number as its single argument.
    EXPECT_EQ(receipts::detailsCall(Mode::Receipts, false, QStringLiteral(" OR0150001 "), QStringLiteral("2")),
              (Call{"Medicare.dbo.Medic_ORBreakDownList", {"OR0150001", "2"}}));
    EXPECT_EQ(receipts::detailsCall(Mode::Vouchers, true, QStringLiteral("2024-03-00007"), QStringLiteral("2")),
              (Call{"Medicare.dbo.Medic_APVBreakDownListAll", {"2024-03-00007"}}));
}

TEST(ReceiptListRules, Caption)
{
    EXPECT_EQ(receipts::caption(1), QStringLiteral("Refundable by O.R. #"));
    EXPECT_EQ(receipts::caption(2), QStringLiteral("Payment Register"));
    EXPECT_EQ(receipts::caption(3), QStringLiteral("O.R. Information"));
}

// The site is decided first: ZORB opens frmView3 even in Date mode, where another site opens
// nothing. Elsewhere the mode chooses between ORNumber and APVNumber and sets PaymentByAPV to
// match.
TEST(ReceiptListRules, GenerateOpensTheRegisterOrScheduleOfTheRowAndAtZorbTheDaysSummary)
{
    // One row of the table: the choices made in the window, then the viewer and inputs expected.
    // An empty viewer means that no request may come back.
    struct Case {
        const char *what;
        const char *site;
        Mode mode;
        bool all;
        int reportType;
        const char *agency;
        const char *viewer; // "" none
        const char *inputs;
    };
    const Case cases[] = {
        {"receipt, schedule", "DEMO", Mode::Receipts, false, 3, "GSIS", "frmView",
         "WhatReport=24, ReportType=3, ORNumber=OR0150007, Agency=GSIS, MedicType=2, PaymentByAPV=false"},
        {"voucher, register", "DEMO", Mode::Vouchers, false, 2, "GSIS", "frmView",
         "WhatReport=24, ReportType=2, APVNumber=OR0150007, Agency=GSIS, MedicType=2, PaymentByAPV=true"},
        // "All" prints the register of every type, also when opened for the schedule.
        {"all types", "DEMO", Mode::Receipts, true, 3, "GSIS", "frmView",
         "WhatReport=24, ReportType=2, ORNumber=OR0150007, Agency=ALL - , MedicType=0, PaymentByAPV=false"},
        {"date mode", "YIR", Mode::Date, false, 2, "GSIS", "", ""},
        {"ZORB, any mode", "ZORB", Mode::Date, false, 2, "Lifetime", "frmView3",
         "WhatReport=16, TotalORAmount=15250.5, StartDate=03/04/2024, ORNumber=OR0150007, MemberType=6"},
        {"ZORB, an agency outside the table", "ZORB", Mode::Receipts, false, 2, "Senior Citizen", "frmView3",
         "WhatReport=16, TotalORAmount=15250.5, StartDate=03/04/2024, ORNumber=OR0150007, MemberType=Senior Citizen"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // The fields go in as site, mode, all, report type, type code, agency, number, date and
        // amount. The type code is "2" throughout, so the MedicType=0 of the "All" case must come
        // from the rule and not from the input.
        const auto request = receipts::generateRequest({QString::fromLatin1(c.site), c.mode, c.all, c.reportType,
                                                        QStringLiteral("2"), QString::fromLatin1(c.agency),
                                                        QStringLiteral("OR0150007"), QStringLiteral("03/04/2024"), 15250.50});
        if (!*c.viewer) {
            EXPECT_FALSE(request);
            continue;
        }
        // The request is dereferenced below, so a missing one has to end the test here.
        ASSERT_TRUE(request);
        EXPECT_EQ(nav::viewerName(request->viewer), QString::fromLatin1(c.viewer));
        EXPECT_EQ(describe(request->inputs), QString::fromLatin1(c.inputs));
    }
    // Agency names match with case. A name outside the table comes back unchanged, as "sss" does,
    // and the same rule puts "Senior Citizen" into MemberType above.
    const std::pair<const char *, const char *> codes[] = {{"SSS", "1"}, {"GSIS", "2"},      {"Indigent", "3"},
                                                           {"OWP", "4"}, {"Voluntary", "5"}, {"Lifetime", "6"},
                                                           {"sss", "sss"}};
    for (const auto &[agency, code] : codes)
        EXPECT_EQ(receipts::zorbAgencyCode(QString::fromLatin1(agency)), QString::fromLatin1(code)) << agency;
    // Nothing to print without a row.
    EXPECT_FALSE(receipts::generateRequest({QStringLiteral("DEMO"), Mode::Receipts, false, 2, QStringLiteral("1"),
                                            QStringLiteral("SSS"), QString(), QString(), 0}));
}

// Payments are set against the claim: 1000 with 600 paid leaves a balance of 400, and 1000 with
// 1250.50 paid turns into a refund of 250.50, shown without a sign. A claim paid exactly blocks
// the letter, but zero against zero is also Full and still allows it.
TEST(UnderpaymentLetterRules, StatusAmountsAndWhetherTheLetterPrints)
{
    // The expected labels include their spaces: amounts begin with one, and a zero balance also
    // ends with one.
    struct Case {
        const char *claim, *paid;
        PaidStatus status;
        const char *claimLabel, *paidLabel, *caption, *balance;
        bool print;
    };
    const Case cases[] = {
        {"1000", "600", PaidStatus::Under, " 1000.00", " 600.00", "Balance", " 400.00", true},
        {"1000", "1000", PaidStatus::Full, " 1000.00", " 1000.00", "Balance", " 0.00 ", false},
        {"1000", "1250.50", PaidStatus::Over, " 1000.00", " 1250.50", "Refund", " 250.50", true},
        // Neither a claim nor payments: fully paid, and a letter may still go.
        {"0", "0", PaidStatus::Full, " 0.00", " 0.00", "Balance", " 0.00 ", true},
    };
    for (const Case &c : cases) {
        const letter::LetterView v = letter::letterView(money(c.claim), money(c.paid));
        EXPECT_EQ(v.status, c.status) << c.claim << " " << c.paid;
        EXPECT_EQ(v.claim, QString::fromLatin1(c.claimLabel));
        EXPECT_EQ(v.payments, QString::fromLatin1(c.paidLabel));
        EXPECT_EQ(v.balanceCaption, QString::fromLatin1(c.caption));
        EXPECT_EQ(v.balance, QString::fromLatin1(c.balance));
        EXPECT_EQ(v.printAllowed, c.print);
    }
    // The code is the trimmed text before the dash, or the whole trimmed text when there is no
    // dash. It may have more than one digit, so cutting off the first character would turn "12"
    // into "1".
    EXPECT_EQ(letter::formatCode(QStringLiteral("2 - Items found not compensable")), QStringLiteral("2"));
    EXPECT_EQ(letter::formatCode(QStringLiteral("12 - Benefit used up")), QStringLiteral("12"));
    EXPECT_EQ(letter::formatCode(QStringLiteral(" 12 ")), QStringLiteral("12"));
    EXPECT_EQ(letter::formatCode(QStringLiteral("3  - Not covered")), QStringLiteral("3"));
    // Nothing stands before the dash, so the code is empty. QString compares null and empty as
    // equal, so this check accepts either.
    EXPECT_EQ(letter::formatCode(QStringLiteral(" - no code")), QString());
    // formatItem builds the "code - name" text that formatCode takes apart, so their separators
    // have to change together.
    EXPECT_EQ(letter::formatItem({QStringLiteral("1"), QStringLiteral("Case rate"), QString()}), QStringLiteral("1 - Case rate"));
}

// A true first argument gives kind "1" whatever the index. Otherwise index 0 gives "2", and both
// index 1 and no selection, -1, give "0".
TEST(BatchDenialRules, KindProcedureAndPeriod)
{
    EXPECT_EQ(denialKind(true, -1), QStringLiteral("1"));
    EXPECT_EQ(denialKind(true, 1), QStringLiteral("1"));
    EXPECT_EQ(denialKind(false, 0), QStringLiteral("2"));
    EXPECT_EQ(denialKind(false, 1), QStringLiteral("0"));
    EXPECT_EQ(denialKind(false, -1), QStringLiteral("0"));
    // Kinds "1" and "2" share one procedure and "0" has its own. An empty kind yields an empty
    // name, so a caller can tell that there is nothing to run.
    EXPECT_EQ(denialProcedure(QStringLiteral("1")), QStringLiteral("Medicare..Medic_UpdatePaymentDenied"));
    EXPECT_EQ(denialProcedure(QStringLiteral("2")), QStringLiteral("Medicare..Medic_UpdatePaymentDenied"));
    EXPECT_EQ(denialProcedure(QStringLiteral("0")), QStringLiteral("Medicare..Medic_UpdatePDWithoutBreakDown"));
    EXPECT_TRUE(denialProcedure(QString()).isEmpty());
    // The period names the year two before the given date: 2023 gives 2021.
    EXPECT_EQ(denialPeriod(QDate(2023, 6, 30)), QStringLiteral("2021 Downwards"));
}

// The days of the two dates do not count. March 31 to March 1 is still one month, while May to
// March yields no month at all.
TEST(QualityObjectiveRules, EveryMonthOfTheSpanAcrossYearEnds)
{
    // Renders the months as text, day included, which also proves that each one comes back as its
    // first day.
    const auto months = [](QDate a, QDate b) {
        QStringList out;
        for (const QDate &m : qualityMonths(a, b))
            out << m.toString(QStringLiteral("MM/dd/yyyy"));
        return out;
    };
    EXPECT_EQ(months(QDate(2023, 3, 15), QDate(2023, 5, 2)), (QStringList{"03/01/2023", "04/01/2023", "05/01/2023"}));
    EXPECT_EQ(months(QDate(2023, 3, 31), QDate(2023, 3, 1)), QStringList{"03/01/2023"});
    EXPECT_EQ(months(QDate(2023, 11, 20), QDate(2024, 2, 1)),
              (QStringList{"11/01/2023", "12/01/2023", "01/01/2024", "02/01/2024"}));
    EXPECT_EQ(months(QDate(2023, 5, 1), QDate(2023, 3, 1)), QStringList());
}

// Kinds "1" to "9" form three groups of three: plain, by individual and by company, each in the
// order underpaid, overpaid, fully paid. Kind "7" is therefore underpaid by company.
TEST(PaymentStatusRules, TheProcedureOfEachKindWithItsArguments)
{
    const QDate s(2024, 1, 1), e(2024, 1, 31);
    // The examples: "By Company", Underpaid, the third type, INPATIENT.
    EXPECT_EQ(paymentStatusCall({"7", false, s, e, 3, 2, "E001"}),
              (Call{"Medicare..MedicRep_GetPaymentUnderPaidByCompany", {s, e, "3", "E001", "2"}}));
    // "All" does more than drop the type. The patient type, last in the call by type, moves to
    // third place ahead of the clerk, so the two argument lists cannot share one order.
    EXPECT_EQ(paymentStatusCall({"7", true, s, e, 3, 2, "E001"}),
              (Call{"Medicare..MedicRep_GetPaymentUnderPaidAllByCompany", {s, e, "2", "E001"}}));
    const char *names[] = {"UnderPaid",           "OverPaid",           "FullyPaid",
                           "UnderPaidByIndividual", "OverPaidByIndividual", "FullyPaidByIndividual",
                           "UnderPaidByCompany",  "OverPaidByCompany",  "FullyPaidByCompany"};
    const char *allNames[] = {"UnderPaidAll",           "OverPaidAll",           "FullyPaidAll",
                              "UnderPaidAllByIndividual", "OverPaidAllByIndividual", "FullyPaidAllByIndividual",
                              "UnderPaidAllByCompany",  "OverPaidAllByCompany",  "FullyPaidAllByCompany"};
    const char *captions[] = {"Underpaid Claims", "Overpaid Claims", "Fullypaid Claims"};
    // The names are indexed by k - 1 and the captions repeat every three kinds: for k = 8, 7 % 3 =
    // 1 gives "Overpaid Claims".
    for (int k = 1; k <= 9; ++k) {
        const QString kind = QString::number(k);
        EXPECT_EQ(paymentStatusCall({kind, false, s, e, 1, 1, "E001"})->procedure,
                  QStringLiteral("Medicare..MedicRep_GetPayment") + QLatin1String(names[k - 1]));
        EXPECT_EQ(paymentStatusCall({kind, true, s, e, 1, 1, "E001"})->procedure,
                  QStringLiteral("Medicare..MedicRep_GetPayment") + QLatin1String(allNames[k - 1]));
        EXPECT_EQ(paymentStatusCaption(kind), QString::fromLatin1(captions[(k - 1) % 3]));
    }
    // Kinds are matched as exact texts and not as numbers, so "03" is refused although it would
    // parse as 3. An unknown kind gives no call.
    for (const char *other : {"0", "10", "", "1a", "03"})
        EXPECT_FALSE(paymentStatusCall({QString::fromLatin1(other), false, s, e, 1, 1, "E001"})) << other;
}

// These codes differ from the agency codes of the receipt list: here 3 is OWWA and 4 INDIGENT,
// while there Indigent is 3. The two tables cannot be merged. An unknown or empty code gives an
// empty name.
TEST(PettyCashRules, MembershipNamesAndTheRefundsText)
{
    const std::pair<const char *, const char *> names[] = {
        {"1", "SSS"}, {"2", "GSIS"}, {"3", "OWWA"}, {"4", "INDIGENT"}, {"5", ""}, {"", ""}};
    for (const auto &[code, name] : names)
        EXPECT_EQ(pettycash::membershipName(QString::fromLatin1(code)), QString::fromLatin1(name)) << code;
    // Zero has a text of its own, "00.00". Other amounts get two decimals and no thousands
    // separator, so 1234567.5 becomes "1234567.50".
    EXPECT_EQ(pettycash::refundText(money("0")), QStringLiteral("00.00"));
    EXPECT_EQ(pettycash::refundText(money("1500")), QStringLiteral("1500.00"));
    EXPECT_EQ(pettycash::refundText(money("1234567.5")), QStringLiteral("1234567.50"));
}

// Positions count from 0 and type codes from 1, so position 2 gives "3". With nothing selected,
// -1, the code is empty and not "0".
TEST(FollowUpListRules, TypePositionsAndTheFirstRowThatBeginsWithATypedText)
{
    EXPECT_EQ(typePosition(0), QStringLiteral("1"));
    EXPECT_EQ(typePosition(2), QStringLiteral("3"));
    EXPECT_EQ(typePosition(-1), QString());
    const QStringList names = {"", "ABAD, ANA", "REYES, JOSE", "REYES, ANA", "reyes, lito"};
    // The search reads a row's text through this callback, so it runs here on a plain list without
    // a grid. Row 0 is blank and stays outside the range 1 to 4.
    const auto textOf = [&names](int r) { return names[r]; };
    EXPECT_EQ(firstStartingWith(1, 4, QStringLiteral("REYES"), textOf), 2);
    // The rows are tried in order and the longer prefix passes over "REYES, JOSE" in row 2 to
    // reach row 3. The last row is part of the range, as the match in row 4 below shows.
    EXPECT_EQ(firstStartingWith(1, 4, QStringLiteral("REYES, A"), textOf), 3);
    EXPECT_EQ(firstStartingWith(1, 4, QStringLiteral("reyes, l"), textOf), 4); // exactly, with case
    EXPECT_EQ(firstStartingWith(1, 4, QStringLiteral("CRUZ"), textOf), -1);
    // An empty text is a prefix of every text, so the search stops at the first row of the range.
    // A text without a match gives -1.
    EXPECT_EQ(firstStartingWith(1, 4, QString(), textOf), 1);
}

} // namespace
