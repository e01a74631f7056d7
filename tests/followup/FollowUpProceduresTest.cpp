// The follow-up procedures on small fixtures, on both engines: the receipts
// and vouchers by type, search and period with the claims each paid; the
// payment status lists in each user's own rows; the old unpaid and
// underpaid claims and their denial in one run; the sent and unsent claims
// with their receipt; the status of claims; the quality objective; the
// claims with a Claim Form 1 and their cancellation; the returned tag, the
// insurer's receipt, the petty cash voucher and the underpayment letter.
#include "followup/ClaimFollowUp.h"
#include "followup/FollowUpLists.h"
#include "followup/PettyCash.h"
#include "followup/ReceiptLists.h"
#include "followup/UnderpaymentLetter.h"
#include "platform/db/DbError.h"
#include "tests/followup/PaymentFixtures.h"
#include "tests/support/HeldClaim.h"
#include "tests/support/NeighbourClaim.h"
#include "tests/support/RowTexts.h"
#include "tests/support/StoppedAfterCheck.h"
#include "tests/support/TestDatabase.h"

#include "tests/support/UnitUnderWay.h"

#include <gtest/gtest.h>

using namespace cd;
using namespace cd::test;
using followup::receipts::Call;

namespace {

// The rows of a record set, each its values joined by "|" (amounts and
// numbers as their plain text).
QStringList rowsOf(const db::Recordset &rs)
{
    return test::recordTexts(rs);
}

// Reads one zero-based column top to bottom, so a test can check which claims a list holds and in
// what order without spelling out the other values. An empty record set gives an empty list, which
// compares equal to QStringList{}.
QStringList column(const db::Recordset &rs, int c)
{
    QStringList out;
    for (int r = 0; r < rs.recordCount(); ++r)
        out << db::Recordset::toText(rs.valueAt(r, c));
    return out;
}

// Base of the fixtures below. Each derived fixture calls its parent's SetUp first and adds its own
// claims, so the member types inserted here exist before a claim is given one. The tests are
// parameterised by engine, and the same expected rows must hold on both.
class FollowUpProcedures : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        // A skip raised in the parent's SetUp returns from that function alone and control comes
        // back here, so every override has to stop itself before it touches db().
        if (IsSkipped())
            return;
        // The codes are what typed() stores on a claim; the names are what the lists show. A claim
        // typed "1" reads SSS in the sent claims, and one typed "2" reads GSIS in the old claims.
        db().execute(QStringLiteral("INSERT INTO Medicare.tbmedtype (code, Name) VALUES (1, 'SSS'), (2, 'GSIS'), (3, 'OWWA')"));
    }

    void typed(const QString &id, const QString &type)
    {
        db().execute(QStringLiteral("UPDATE Medicare.tbMedPatient SET MemberType = ? WHERE IDNum = ?"), {type, id});
    }
    // The assignment goes into the SQL text as it is, so pass literals written in the test and
    // give every value through a placeholder. The values must stand in the order of their question
    // marks.
    void set(const QString &id, const QString &assignment, const db::Params &values)
    {
        db::Params params = values;
        // The claim number goes last because the WHERE clause holds the last question mark, after
        // those of the assignment.
        params.push_back(id);
        db().execute(QStringLiteral("UPDATE Medicare.tbMedPatient SET %1 WHERE IDNum = ?").arg(assignment), params);
    }
    db::Recordset run(const Call &call) { return followup::receipts::run(db(), call); }
};

// ---------------------------------------------------------------------------

TEST_P(FollowUpProcedures, ReceiptsAndVouchersByTypeSearchAndPeriodWithTheClaimsTheyPaid)
{
    claim(db(), "1001", "REYES", "ANA");
    claim(db(), "1002", "CRUZ", "JUAN");
    claim(db(), "1003", "ABAD", "LITO");
    typed("1001", "1");
    typed("1002", "2");
    typed("1003", "1");
    // OR0150001 pays two claims of different types: 900 for 1001 of type 1 and 500 for 1002 of
    // type 2. By type 1 it must therefore show one claim and 900, and over all types two claims
    // and 1400. Voucher 2024-03-00007 covers the same pair.
    payment(db(), "1001", "OR0150001", 1, "900", "18", march(4), "2024-03-00007");
    payment(db(), "1002", "OR0150001", 1, "500", "10", march(4), "2024-03-00007");
    payment(db(), "1003", "OR0150002", 1, "700", "14", march(11), "2024-03-00014");
    // A second payment of claim 1001, under a receipt that does not begin with OR015 and a date
    // outside March. It must appear in the full list and drop out of the number searches and the
    // periods below.
    payment(db(), "1001", "OR0160001", 2, "100", "2", QDate(2024, 4, 1), "2024-04-00007");

    using followup::receipts::Mode;
    // The period is applied when a start date is passed: the default QDate is invalid, so
    // from.isValid() turns the period off. The type is "1" throughout, and the all flag decides
    // whether it counts.
    const auto list = [&](Mode mode, bool all, const char *search, QDate from = {}, QDate to = {}) {
        return run(followup::receipts::listCall(
            {mode, all, from.isValid(), QStringLiteral("1"), QString::fromLatin1(search), from, to}));
    };
    // The type's receipts, the latest first, with the type's claims and amounts only.
    EXPECT_EQ(rowsOf(list(Mode::Receipts, false, "")),
              (QStringList{"OR0160001|04/01/2024|2024-04-00007|1|100", "OR0150002|03/11/2024|2024-03-00014|1|700",
                           "OR0150001|03/04/2024|2024-03-00007|1|900"}));
    // A number typed with its "OR" or without, in any case.
    for (const char *typed : {"OR015", "015", "or015"})
        EXPECT_EQ(column(list(Mode::Receipts, false, typed), 0), (QStringList{"OR0150002", "OR0150001"})) << typed;
    EXPECT_TRUE(list(Mode::Receipts, false, "9").isEmpty());
    // A typed quote or wildcard is text like any other.
    EXPECT_TRUE(list(Mode::Receipts, false, "'%").isEmpty());
    // The period holds both its days whole.
    EXPECT_EQ(column(list(Mode::Receipts, false, "", march(4), march(11)), 0), (QStringList{"OR0150002", "OR0150001"}));
    // Starting one day later loses the receipt of 4 March, while the one of 11 March stays;
    // April's receipt lies past the end.
    EXPECT_EQ(column(list(Mode::Receipts, false, "", march(5), march(31)), 0), QStringList{"OR0150002"});
    // Every type: the receipt's whole amount and all its claims.
    EXPECT_EQ(rowsOf(list(Mode::Receipts, true, "OR0150001")), QStringList{"OR0150001|03/04/2024|2024-03-00007|2|1400"});
    // Vouchers, with the receipt beside them.
    EXPECT_EQ(rowsOf(list(Mode::Vouchers, false, "2024-03")),
              (QStringList{"2024-03-00014|03/11/2024|OR0150002|1|700", "2024-03-00007|03/04/2024|OR0150001|1|900"}));

    // The claims a receipt or voucher paid, by the patient's name.
    EXPECT_EQ(rowsOf(run(followup::receipts::detailsCall(Mode::Receipts, true, "OR0150001", "1"))),
              (QStringList{"1002|CRUZ, JUAN S|500|03/01/2024-03/05/2024|", "1001|REYES, ANA S|900|03/01/2024-03/05/2024|"}));
    // The same receipt without the all flag keeps to type "1", so claim 1002 of type 2 falls out
    // although the receipt paid it.
    EXPECT_EQ(column(run(followup::receipts::detailsCall(Mode::Receipts, false, "OR0150001", "1")), 0), QStringList{"1001"});
    // The voucher of the same payment, asked by type "2", gives the other half: claim 1002 without
    // 1001.
    EXPECT_EQ(column(run(followup::receipts::detailsCall(Mode::Vouchers, false, "2024-03-00007", "2")), 0),
              QStringList{"1002"});
    // An unknown number gives an empty record set, not an error.
    EXPECT_TRUE(run(followup::receipts::detailsCall(Mode::Receipts, true, "OR9999999", "1")).isEmpty());
}

// ---------------------------------------------------------------------------

class PaymentStatusProcedures : public FollowUpProcedures {
protected:
    // Builds one claim for each outcome the status lists tell apart. The comparison is claimed
    // against paid: 1000 against 600 is under, 500 against 700 is over, 1000 against 1000 is paid
    // in full. The lists then split these by type, by whose account is billed and by kind of
    // patient.
    void SetUp() override
    {
        FollowUpProcedures::SetUp();
        if (IsSkipped())
            return;
        // Claims discharged in March; what the insurer paid of each.
        const struct {
            const char *id, *type, *claimed, *paid;
        } claims[] = {
            {"1001", "1", "1000", "600"},  // under
            {"1002", "2", "1000", "1000"}, // fully paid
            {"1003B", "1", "500", "700"},  // over, a visit
            {"1004B", "1", "500", "400"},  // under, a dialysis visit
            {"1005", "1", "1000", "800"},  // under, billed to a company
            {"1006", "1", "1000", "0"},    // no payment
        };
        for (const auto &c : claims) {
            const QString id = QString::fromLatin1(c.id);
            claim(db(), id, QStringLiteral("P") + id);
            typed(id, QString::fromLatin1(c.type));
            // The whole claimed amount goes into the first charge and the others are zero, so the
            // claimed total equals the figure in the table above.
            chargesTable(db(), id, c.claimed, "0", "0", "0");
            // For "0" no payment row is written at all, as opposed to a payment of zero. Claim
            // 1006 then belongs to none of the lists checked below, the underpaid ones included.
            if (QByteArray(c.paid) != "0")
                payment(db(), id, "OR0150001", 1, c.paid, "0", march(20));
        }
        // The account number decides who is billed: 1001 has an account of its own, while 1005 has
        // ACME, which becomes a company's account through the tbCompany row below. That separates
        // kind 4 from kind 7.
        db().execute(QStringLiteral("INSERT INTO Patient_Data.tbPatient (IDNum, HospNum, AccountNum) VALUES "
                                    "('1001', 'H-1001', '300001'), ('1005', 'H-1005', 'ACME')"));
        // Both are outpatient visits, and the dialysis flag alone sets 1004B apart. It puts 1003B
        // under patient type 3 and 1004B under patient type 4.
        db().execute(QStringLiteral("INSERT INTO Patient_Data.tbOutPatient (IDNum, HospNum, AccountNum, ishemodialysis) "
                                    "VALUES ('1003B', 'H-1003B', '300003', 0), ('1004B', 'H-1004B', '300004', 1)"));
        db().execute(QStringLiteral("INSERT INTO Patient_Data.tbCompany (AccountNum) VALUES ('ACME')"));
        // Discharged in April: another period.
        claim(db(), "1007", "P1007");
        typed("1007", "1");
        set("1007", "dcrdate = ?", {QDateTime(QDate(2024, 4, 2), QTime(9, 0))});
        // Claimed 1000 and paid 10 on 20 March, this claim would count as underpaid in March if
        // the period went by the payment's date. Its absence from the lists shows that the
        // discharge date decides.
        chargesTable(db(), "1007", "1000", "0", "0", "0");
        payment(db(), "1007", "OR0150001", 1, "10", "0", march(20));
    }

    // Listing takes two steps: the call fills the rows kept for the user, and paymentStatusRows
    // reads them back. The call is dereferenced without a test, so pass a kind for which
    // paymentStatusCall gives one. Column 1 holds the claim number.
    QStringList listed(const char *kind, bool all, int type, int patientType, const char *user = "E001")
    {
        // The period is March for every listing, which is what keeps claim 1007 out.
        const auto call = followup::paymentStatusCall({QString::fromLatin1(kind), all, march(1), march(31), type,
                                                       patientType, QString::fromLatin1(user)});
        run(*call);
        return column(followup::paymentStatusRows(db(), QString::fromLatin1(user)), 1);
    }
};

TEST_P(PaymentStatusProcedures, EachKindListsItsClaimsOfThePeriodByTypeScopeAndPatientType)
{
    // As the expected claims show, kind 1 is underpaid, 2 overpaid, 3 paid in full, 4 underpaid on
    // the patient's own account and 7 underpaid on a company's. Patient type 1 takes everyone, 2
    // inpatients, 3 visits other than dialysis and 4 dialysis visits.
    struct Case {
        const char *kind;
        bool all;
        int type, patientType;
        QStringList claims; // by the patient's name
    };
    // Some empty lists matter as much as the filled ones. Claim 1002 is the one claim of type 2
    // and is fully paid, so kind 1 for type 2 is empty; kind 3 finds it with the all flag and
    // loses it when held to type 1.
    const Case cases[] = {
        {"1", false, 1, 1, {"1001", "1004B", "1005"}},
        {"1", false, 1, 2, {"1001", "1005"}},
        {"1", false, 1, 3, {}},
        {"1", false, 1, 4, {"1004B"}},
        {"1", false, 2, 1, {}},
        {"2", false, 1, 1, {"1003B"}},
        {"2", false, 1, 3, {"1003B"}},
        {"3", true, 1, 1, {"1002"}},
        {"3", false, 1, 1, {}},
        {"4", false, 1, 1, {"1001", "1004B"}}, // the patients' own accounts
        {"7", false, 1, 1, {"1005"}},          // a company's
        {"7", true, 1, 2, {"1005"}},
    };
    // All the cases run as the same user, one after another, so rows left over from an earlier
    // case would show up as extra claims in the next.
    for (const Case &c : cases)
        EXPECT_EQ(listed(c.kind, c.all, c.type, c.patientType), c.claims)
            << c.kind << (c.all ? " all" : "") << " type " << c.type << " patient type " << c.patientType;

    // Run again so that the user's rows are known before they are compared whole. The amounts are
    // claimed, paid and the difference: 1000.00 less 600.00 leaves 400.00 for claim 1001.
    listed("1", false, 1, 2);
    EXPECT_EQ(rowsOf(followup::paymentStatusRows(db(), QStringLiteral("E001"))),
              (QStringList{"|1001|P1001, JUAN S|1000.00|600.00|400.00|03/01/2024|03/05/2024|M-1001|0",
                           "|1005|P1005, JUAN S|1000.00|800.00|200.00|03/01/2024|03/05/2024|M-1005|0"}));
}

TEST_P(PaymentStatusProcedures, TwoClerksRunningListsAtOnceEachReadTheirOwnRows)
{
    EXPECT_EQ(listed("1", false, 1, 1, "E001"), (QStringList{"1001", "1004B", "1005"}));
    EXPECT_EQ(listed("2", false, 1, 1, "E002"), QStringList{"1003B"});
    // Read again without a new run: E002's listing in between must not have cleared or mixed into
    // E001's rows.
    EXPECT_EQ(column(followup::paymentStatusRows(db(), QStringLiteral("E001")), 1), (QStringList{"1001", "1004B", "1005"}));
    // A new run replaces the clerk's own rows, not the other clerk's.
    EXPECT_EQ(listed("1", false, 1, 4, "E001"), QStringList{"1004B"});
    EXPECT_EQ(column(followup::paymentStatusRows(db(), QStringLiteral("E002")), 1), QStringList{"1003B"});
}

// ---------------------------------------------------------------------------

class OldClaimProcedures : public FollowUpProcedures {
protected:
    void SetUp() override
    {
        FollowUpProcedures::SetUp();
        if (IsSkipped())
            return;
        // deniedClaims takes no date, so the fixture's dates have to move with the server's clock.
        // Fixed years would drift from one side of the age limit to the other as time passes.
        const int year = db().serverNow().date().year();
        // Two neighbouring days on either side of the limit. With a server date in 2025, old is 31
        // December 2023 and recent is 1 January 2024, so an error of one day in the limit would
        // move a claim into or out of the lists.
        const QDate old(year - 2, 12, 31), recent(year - 1, 1, 1);
        // A claim of each kind sent on the last day of the period's year, and
        // the claims that stay out.
        const struct {
            const char *id;
            QDate sent;
            const char *paid; // "" no payment
            bool split;
        } claims[] = {
            {"2001", old, "", true},       // unpaid
            {"2002", old, "600", true},    // underpaid, split
            {"2003", old, "500", false},   // underpaid, not split
            {"2004", recent, "", true},    // sent last year: too recent
            {"2005", old, "", true},       // denied already
            {"2006", old, "1000", true},   // paid in full
        };
        for (const auto &c : claims) {
            const QString id = QString::fromLatin1(c.id);
            claim(db(), id, QStringLiteral("P") + id, QStringLiteral("JUAN"), c.sent);
            typed(id, QStringLiteral("2"));
            chargesTable(db(), id, "1000", "0", "0", "0");
            // An empty text means no payment row, which makes the claim unpaid. The others are
            // paid 40 days after they were sent.
            if (*c.paid)
                payment(db(), id, "OR0150001", 1, c.paid, "0", c.sent.addDays(40));
            // Clearing the room and board amount turns the payment into one that is not split.
            // Claims 2002 and 2003 are both underpaid, and this is what sends 2002 to kind 2 and
            // 2003 to kind 0.
            if (!c.split)
                db().execute(QStringLiteral("UPDATE Medicare.tbMedPayment SET roomboardamt = 0 WHERE IdNum = ?"), {id});
        }
        set("2005", "isDenied = 1", {});
    }
};

TEST_P(OldClaimProcedures, EachKindListsItsOldClaimsWithTheirTotals)
{
    // Kind 1 lists the unpaid claims, 2 the underpaid with a split payment and 0 the underpaid
    // without one; an empty kind lists nothing. The totals read count, claimed, paid and balance,
    // so claim 2002 gives 1, 1000, 600 and 400. With no claims they still come as one row of
    // zeros.
    const struct {
        const char *kind;
        QStringList claims;
        const char *totals;
    } cases[] = {
        {"1", {"2001"}, "1|1000|0|1000"},
        {"2", {"2002"}, "1|1000|600|400"},
        {"0", {"2003"}, "1|1000|500|500"},
        {"", {}, "0|0|0|0"},
    };
    for (const auto &c : cases) {
        const db::Recordset rs = followup::deniedClaims(db(), QString::fromLatin1(c.kind));
        EXPECT_EQ(column(rs, 3), c.claims) << c.kind;
        EXPECT_EQ(rowsOf(followup::deniedTotals(db(), QString::fromLatin1(c.kind))), QStringList{QString::fromLatin1(c.totals)})
            << c.kind;
        // The empty kind has no first row to read, so the columns are checked for the other kinds
        // alone. Indexes are zero-based: 12 is the window's column 13.
        if (!rs.isEmpty()) {
            EXPECT_EQ(rs.fieldCount(), 13) << "the window's columns 1 to 13";
            EXPECT_EQ(rs.valueAt(0, 12).toString(), QStringLiteral("0")) << "the mark";
            EXPECT_EQ(rs.valueAt(0, 11).toString(), QStringLiteral("GSIS"));
        }
    }
}

TEST_P(OldClaimProcedures, ABatchIsDeniedWholeOrNotAtAll)
{
    // The same text is passed to the denial and expected in DeniedRemarks below, so the check
    // holds whatever year the test runs in.
    const QString period = followup::denialPeriod(db().serverNow().date());
    // Once denied, the claim leaves the list of its own kind, as 2005 did from the start through
    // its isDenied mark.
    followup::denyClaims(db(), QStringLiteral("0"), {QStringLiteral("2003")}, period, QStringLiteral("E001"));
    EXPECT_TRUE(followup::deniedClaims(db(), QStringLiteral("0")).isEmpty());
    EXPECT_EQ(rowsOf(db().query(QStringLiteral("SELECT isDenied, DeniedRemarks, DeniedBy FROM Medicare.tbMedPatient "
                                               "WHERE IDNum = '2003'"))),
              QStringList{QStringLiteral("1|") + period + QStringLiteral("|E001")});

    // A failure at any claim of the batch denies none of it.
    db().setTrace([](const QString &sql, const db::Params &params) {
        // The trace sees each statement with its parameters, and throwing from it stands in for a
        // server failure. It waits for claim 2002, the second of the batch, so that 2001's update
        // comes first and has something to undo. The claim number is the last parameter of that
        // update. If the statement's wording changes, this text must follow, or nothing is thrown
        // and the check fails.
        if (sql.contains(QLatin1String("UPDATE Medicare.tbMedPatient SET isDenied")) && params.back() == QStringLiteral("2002"))
            throw db::DbError(QStringLiteral("The server refused the statement."));
    });
    EXPECT_THROW(followup::denyClaims(db(), QStringLiteral("1"), {QStringLiteral("2001"), QStringLiteral("2002")}, period,
                                      QStringLiteral("E001")),
                 db::DbError);
    db().setTrace({});
    // Claim 2001 is still listed as unpaid, so its own update was rolled back with the batch.
    EXPECT_EQ(column(followup::deniedClaims(db(), QStringLiteral("1")), 3), QStringList{"2001"});
    // A claim without a header stops the batch too.
    EXPECT_THROW(followup::denyClaims(db(), QStringLiteral("1"), {QStringLiteral("2001"), QStringLiteral("9999")}, period,
                                      QStringLiteral("E001")),
                 db::DbError);
    EXPECT_EQ(column(followup::deniedClaims(db(), QStringLiteral("1")), 3), QStringList{"2001"});
    // No kind, no denial.
    followup::denyClaims(db(), QString(), {QStringLiteral("2001")}, period, QStringLiteral("E001"));
    // An empty kind returns quietly: no error is raised, and the claim stays on its list.
    EXPECT_EQ(column(followup::deniedClaims(db(), QStringLiteral("1")), 3), QStringList{"2001"});
}

// ---------------------------------------------------------------------------

class SentClaimProcedures : public FollowUpProcedures {
protected:
    // Four claims cover the ways a claim can stand: 3001 sent and received, 3002 sent and not
    // received, 3003 sent in February and refiled in March, 3004 discharged but not sent.
    void SetUp() override
    {
        FollowUpProcedures::SetUp();
        if (IsSkipped())
            return;
        // Only claim 3001 gets a member's record, with a name other than the patient's. The lists
        // show REYES, JOSE beside it and leave the member's name blank for the other claims.
        member(db(), "M-3001", "REYES", "JOSE");
        claim(db(), "3001", "REYES", "ANA", march(8));
        claim(db(), "3002", "CRUZ", "JUAN", march(8));
        // Its first sending on 2 February and its refiling on 8 March, set below, put this claim
        // in the lists of both months. The receipt of 5 February belongs to the first sending and
        // must not count for the refiling.
        claim(db(), "3003", "ABAD", "LITO", QDate(2024, 2, 2));
        claim(db(), "3004", "DIAZ", "ROSA");
        typed("3001", "1");
        typed("3002", "2");
        typed("3003", "1");
        typed("3004", "1");
        set("3001", "PHICReceived = ?", {QDateTime(march(12), QTime(9, 30))});
        set("3003", "TagRefiled = 1, RefiledDate = ?, PHICReceived = ?",
            {QDateTime(march(8), QTime(16, 0)), QDateTime(QDate(2024, 2, 5), QTime(0, 0))});
    }
};

TEST_P(SentClaimProcedures, ViewsOfSentAndUnsentClaimsAndTheDaysReceipts)
{
    using followup::TransmittedView;
    // An empty type means every type; "1" or "2" narrows the search views and the day's receipts
    // to that type.
    const auto claims = [&](TransmittedView view, QDate from, QDate to, const char *type) {
        return followup::claimsTransmitted(db(), view, from, to, QString::fromLatin1(type));
    };
    // The claims sent in the period, first or refiled, by the patient's name.
    EXPECT_EQ(rowsOf(claims(TransmittedView::Sent, march(1), march(31), "")),
              (QStringList{"3003|ABAD, LITO S||M-3003|03/08/2024|SSS", "3002|CRUZ, JUAN S||M-3002|03/08/2024|GSIS",
                           "3001|REYES, ANA S|REYES, JOSE|M-3001|03/08/2024|SSS"}));
    EXPECT_EQ(column(claims(TransmittedView::SentSearch, march(1), march(31), "2"), 0), QStringList{"3002"});
    // February finds claim 3003 by its first sending, though the March list above already holds it
    // by its refiling.
    EXPECT_EQ(column(claims(TransmittedView::SentSearch, QDate(2024, 2, 1), QDate(2024, 2, 29), ""), 0), QStringList{"3003"});
    // Discharged in the period and not sent.
    EXPECT_EQ(rowsOf(claims(TransmittedView::Unsent, march(1), march(31), "")), QStringList{"3004|DIAZ, ROSA S||M-3004||SSS"});
    // The one unsent claim, 3004, is of type 1, so a search for type 2 comes back empty.
    EXPECT_TRUE(claims(TransmittedView::UnsentSearch, march(1), march(31), "2").isEmpty());
    // The day's sendings with their receipt: the refiled claim's refiling was
    // not received yet.
    EXPECT_EQ(rowsOf(claims(TransmittedView::Received, march(8), march(8), "")),
              (QStringList{"|3003|ABAD, LITO S||M-3003|03/08/2024|SSS||0", "|3002|CRUZ, JUAN S||M-3002|03/08/2024|GSIS||0",
                           "|3001|REYES, ANA S|REYES, JOSE|M-3001|03/08/2024|SSS|03/12/2024|1"}));
    EXPECT_EQ(column(claims(TransmittedView::Received, march(8), march(8), "1"), 1), (QStringList{"3003", "3001"}));
}

TEST_P(SentClaimProcedures, TheInsurersReceiptOfAClaimAndOfABatchByItsRefiledMark)
{
    // Gathers the refiled mark and both receipt dates as text. A date not yet set is invalid and
    // formats to an empty text, so "" below means not received.
    const auto received = [&](const char *id) {
        const followup::Received r = followup::received(db(), QString::fromLatin1(id));
        return QStringList{r.refiled ? "refiled" : "first", r.received.toString(QStringLiteral("MM/dd/yyyy hh:mm")),
                           r.refiledReceived.toString(QStringLiteral("MM/dd/yyyy hh:mm"))};
    };
    // Notes the claim and saves at once, so no other save can come between in these checks. The
    // result tells whether the claim was on file.
    const auto saveOne = [&](const char *id, const QDateTime &when) {
        RecordMark mark = followup::noteReceived(db(), QString::fromLatin1(id));
        return followup::saveReceived(db(), mark, QString::fromLatin1(id), when);
    };
    // Notes each claim the way a listed search would, keyed by its number. saveReceivedBatch
    // compares these marks with the claims as they stand when it saves.
    const auto listed = [&](const QStringList &claims) {
        followup::ReceivedMarks marks;
        for (const QString &claim : claims)
            marks.emplace(claim, followup::noteReceived(db(), claim));
        return marks;
    };
    // One claim: the date alone, in the column of its filing.
    EXPECT_TRUE(saveOne("3002", QDateTime(march(15), QTime(0, 0))));
    // Claim 3003 is refiled, so the date goes to the refiling's column and the first filing's
    // receipt of 5 February stays as it was.
    EXPECT_TRUE(saveOne("3003", QDateTime(march(16), QTime(0, 0))));
    EXPECT_EQ(received("3002"), (QStringList{"first", "03/15/2024 00:00", ""}));
    EXPECT_EQ(received("3003"), (QStringList{"refiled", "02/05/2024 00:00", "03/16/2024 00:00"}));
    // A claim not on file says so and writes nothing.
    EXPECT_FALSE(saveOne("9999", QDateTime(march(15), QTime(0, 0))));

    // A batch: a first filing's day with its time, a refiling's as a date.
    const QStringList batch{QStringLiteral("3001"), QStringLiteral("3003"), QStringLiteral("9999")};
    followup::ReceivedMarks marks = listed(batch);
    // Claim 9999 is not on file, yet the batch goes through and the other two are written. This
    // differs from denyClaims, where such a claim stops the whole batch.
    followup::saveReceivedBatch(db(), marks, batch, QDateTime(march(20), QTime(14, 5)));
    EXPECT_EQ(received("3001"), (QStringList{"first", "03/20/2024 14:05", ""}));
    EXPECT_EQ(received("3003"), (QStringList{"refiled", "02/05/2024 00:00", "03/20/2024 00:00"}));
    // A failure midway writes none of the batch.
    db().setTrace([](const QString &sql, const db::Params &params) {
        // Fails at claim 3002, the second of the batch, so 3001's date of 25 March has to be
        // undone; the check after it still finds 20 March at 14:05.
        if (sql.contains(QLatin1String("SET PHICReceived")) && params.back() == QStringLiteral("3002"))
            throw db::DbError(QStringLiteral("The server refused the statement."));
    });
    const QStringList failing{QStringLiteral("3001"), QStringLiteral("3002")};
    // The marks are taken again because the earlier ones were noted for another list and hold none
    // for claim 3002.
    marks = listed(failing);
    EXPECT_THROW(followup::saveReceivedBatch(db(), marks, failing, QDateTime(march(25), QTime(8, 0))), db::DbError);
    db().setTrace({});
    EXPECT_EQ(received("3001"), (QStringList{"first", "03/20/2024 14:05", ""}));

    // Listed, then another workstation saves a receipt: a claim of the list
    // left out of the batch is no matter, one in it refuses the whole batch.
    marks = listed({QStringLiteral("3001"), QStringLiteral("3002"), QStringLiteral("3003")});
    const auto other = fresh().openAnother();
    // A plain update through the second connection, made after the marks were noted, leaves this
    // window's mark of claim 3002 out of date.
    other->execute(QStringLiteral("UPDATE Medicare.tbMedPatient SET PHICReceived = ? WHERE IDNum = '3002'"),
                   {QDateTime(march(21), QTime(0, 0))});
    followup::saveReceivedBatch(db(), marks, {QStringLiteral("3001")}, QDateTime(march(22), QTime(8, 0)));
    EXPECT_EQ(received("3001"), (QStringList{"first", "03/22/2024 08:00", ""}));
    try {
        // Claim 3001 was saved just above with these same marks, and the refusal names 3002
        // instead. A window's own save must therefore bring its mark up to date, or its next save
        // would be refused as someone else's change.
        followup::saveReceivedBatch(db(), marks, {QStringLiteral("3001"), QStringLiteral("3002")},
                                    QDateTime(march(23), QTime(8, 0)));
        ADD_FAILURE() << "saved over the other save";
    } catch (const RecordChanged &refused) {
        EXPECT_EQ(refused.text(), QStringLiteral("The claim 3002 was changed in another window or at another "
                                                 "workstation after the list was read. Search again to see the "
                                                 "changes; nothing was saved."));
    }
    EXPECT_EQ(received("3001"), (QStringList{"first", "03/22/2024 08:00", ""})) << "nothing of the batch written";
    // The other workstation's date of 21 March stands; the refused batch did not overwrite it.
    EXPECT_EQ(received("3002"), (QStringList{"first", "03/21/2024 00:00", ""}));
}

TEST_P(SentClaimProcedures, StatusOfThePeriodsClaims)
{
    payment(db(), "3001", "OR0150001", 1, "900", "18", march(25));
    // A second, later payment of the same claim: the status must go on showing the first one's
    // date, 25 March.
    payment(db(), "3001", "OR0150002", 2, "100", "2", march(28));
    set("3002", "isDenied = 1, DateDenied = ?, ReasonDenied = 'LATE FILING'", {QDateTime(march(20), QTime(0, 0))});
    set("3003", "isTagRTH = 1, RTHDate = ?", {QDateTime(march(1), QTime(0, 0))});
    // The third value is the date of the claim's outcome: the first payment for 3001, the denial
    // for 3002 and, in February's list, the return for 3003. The period goes by the first sending,
    // so 3003 is absent from March despite its refiling on 8 March.
    EXPECT_EQ(rowsOf(followup::claimStatus(db(), QStringLiteral("03/01/2024"), QStringLiteral("03/31/2024"))),
              (QStringList{"3001|03/08/2024|03/25/2024|03/12/2024||REYES, ANA S",
                           "3002|03/08/2024|03/20/2024||LATE FILING|CRUZ, JUAN S"}));
    EXPECT_EQ(column(followup::claimStatus(db(), QStringLiteral("02/01/2024"), QStringLiteral("02/29/2024")), 2),
              QStringList{"03/01/2024"});
    // The dates travel as text in month, day, year order, so a thirteenth month must be refused
    // with an error and not read as some other date.
    EXPECT_THROW(followup::claimStatus(db(), QStringLiteral("13/01/2024"), QStringLiteral("03/31/2024")), db::DbError);
}

// A claim counts in the month it was first sent, not the month of its discharge. All these claims
// were discharged on 5 March; 3005, sent on 14 May, belongs to May with 26 + 30 + 14 = 70 days to
// transmit, while 3001, sent on 8 March, took 3. Claim 3003, first sent in February, stays out.
TEST_P(SentClaimProcedures, TheQualityObjectiveOfEachMonthReplacesTheTable)
{
    // Discharged 03/05: sent 03/08 in time; a claim sent 70 days after its
    // discharge; a returned claim; a cancelled Claim Form 1.
    claim(db(), "3005", "LATE", "ONE", QDate(2024, 5, 14));
    set("3002", "isTagRTH = 1, RTHRemarks = 'Lacking operative record'", {});
    db().execute(QStringLiteral("INSERT INTO Medicare.tbMedForm1 (IDNum, MemberNumber, Cancelled, CancelledRemarks) "
                                "VALUES ('3001', 'M-3001', '1', 'WRONG MEMBER NUMBER')"));
    // This row has no month, so deleting by the chosen months would leave it behind. Its absence
    // from the result shows that a generation replaces the whole table.
    db().execute(QStringLiteral("INSERT INTO Medicare.tbmedQO (IDNum) VALUES ('OLD')"));
    // One mark serves all the generations of this test. A successful one has to move it on, or the
    // next would be refused as a change made elsewhere.
    RecordMark qo = followup::noteQuality(db());
    followup::generateQuality(db(), qo, followup::qualityMonths(march(1), QDate(2024, 5, 31)));
    EXPECT_EQ(rowsOf(db().query(QStringLiteral("SELECT IDNum, DaysToTransmit, InTime, Returned, Form1Cancelled, Remarks "
                                                "FROM Medicare.tbmedQO ORDER BY QOMonth, IDNum"))),
              (QStringList{"3001|3|1|0|1|WRONG MEMBER NUMBER", "3002|3|1|1|0|Lacking operative record",
                           "3005|70|0|0|0|"}));

    // A failure at any month leaves the table as it was.
    db().setTrace([](const QString &sql, const db::Params &params) {
        // The month's first day is the first parameter of this delete. Failing at May, the last of
        // the three months, leaves March and April to be undone as well.
        if (sql.contains(QLatin1String("DELETE FROM Medicare.tbmedQO WHERE QOMonth")) &&
            params.front().toDateTime().date() == QDate(2024, 5, 1))
            throw db::DbError(QStringLiteral("The server refused the statement."));
    });
    EXPECT_THROW(followup::generateQuality(db(), qo, followup::qualityMonths(march(1), QDate(2024, 5, 1))),
                 db::DbError);
    db().setTrace({});
    // Still the three rows of the first generation: the failed one neither emptied the table nor
    // left part of its months there.
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM Medicare.tbmedQO")).toInt(), 3);
    // A month alone replaces the table.
    followup::generateQuality(db(), qo, followup::qualityMonths(QDate(2024, 5, 1), QDate(2024, 5, 1)));
    EXPECT_EQ(column(db().query(QStringLiteral("SELECT IDNum FROM Medicare.tbmedQO")), 0), QStringList{"3005"});
}

// Every workstation shares the quality objective: one generated at another
// workstation after this one read the table is not replaced unseen. The
// clerk is told and nothing is generated; generating again, told, replaces
// it, and this workstation's own generation moves what it read on.
TEST_P(SentClaimProcedures, TheQualityObjectiveGeneratedElsewhereIsNotReplacedUnseen)
{
    claim(db(), "3005", "LATE", "ONE", QDate(2024, 5, 14));
    const auto held = [this] {
        return column(db().query(QStringLiteral("SELECT IDNum FROM Medicare.tbmedQO ORDER BY IDNum")), 0);
    };
    // Noted before the other workstation generates, so this mark describes a table that no longer
    // exists when it is used below.
    RecordMark read = followup::noteQuality(db());
    const std::unique_ptr<db::Database> other = fresh().openProgram();
    RecordMark theirs = followup::noteQuality(*other);
    followup::generateQuality(*other, theirs, followup::qualityMonths(QDate(2024, 5, 1), QDate(2024, 5, 1)));
    try {
        followup::generateQuality(db(), read, followup::qualityMonths(march(1), march(1)));
        ADD_FAILURE() << "replaced the other workstation's quality objective unseen";
    } catch (const RecordChanged &e) {
        EXPECT_EQ(e.text(), QStringLiteral("The quality objective was generated or changed at another workstation after "
                                           "this window read it; nothing was generated. Generate again to replace it "
                                           "with the months chosen here."));
    }
    EXPECT_EQ(held(), QStringList{"3005"});

    // The same mark is used again without being noted anew. It is accepted now because the refusal
    // itself brought it up to the table's present state, which is how telling the clerk once
    // allows the second try.
    followup::generateQuality(db(), read, followup::qualityMonths(march(1), march(1)));
    EXPECT_EQ(held(), (QStringList{"3001", "3002"}));
    followup::generateQuality(db(), read, followup::qualityMonths(QDate(2024, 5, 1), QDate(2024, 5, 1)));
    EXPECT_EQ(held(), QStringList{"3005"});
}

// Two workstations generating the quality objective at the same moment
// over an empty table, of the same months or of others: the later is told
// and generates nothing, and each claim's month is held once.
TEST_P(SentClaimProcedures, TheQualityObjectiveGeneratedAtOnceAtTwoWorkstationsIsHeldOnce)
{
    claim(db(), "3005", "LATE", "ONE", QDate(2024, 5, 14));
    const struct {
        const char *what;
        // Both dates are the last months of spans that start in March. In the second case this
        // workstation's span runs on to May and would add claim 3005.
        QDate theirs, ours;
    } cases[] = {{"the same months", march(1), march(1)}, {"a span holding theirs", march(1), QDate(2024, 5, 1)}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // Each case has to start from an empty table, since the mark noted next must describe one;
        // the first case leaves rows behind.
        db().execute(QStringLiteral("DELETE FROM Medicare.tbmedQO"));
        RecordMark read = followup::noteQuality(db());
        {
            // The other generation lives on its own connection until this block closes, so the one
            // below meets it under way. The table is read after the block, when the other's work
            // is over.
            test::UnitUnderWay other(
                fresh(),
                [&c](db::Database &at) {
                    RecordMark theirs = followup::noteQuality(at);
                    followup::generateQuality(at, theirs, followup::qualityMonths(march(1), c.theirs));
                });
            EXPECT_THROW(followup::generateQuality(db(), read, followup::qualityMonths(march(1), c.ours)),
                         RecordChanged);
        }
        // Claims 3001 and 3002 come from the other's March. Claim 3005 would come from this
        // workstation's May in the second case, so its absence shows that nothing was written
        // here.
        EXPECT_EQ(column(db().query(QStringLiteral("SELECT IDNum FROM Medicare.tbmedQO ORDER BY IDNum")), 0),
                  (QStringList{"3001", "3002"}))
            << "the other's rows, each once";
    }
}

// Generated over an empty list at two workstations, of other months: this
// one's generation stops between its check and its first write while the
// other's runs whole. The later is refused in words and generates nothing,
// on both engines, and the list holds the earlier's months alone, as one
// generation after the other would leave it; generating again, the later
// is refused as changed since its window read the (empty) list.
TEST_P(SentClaimProcedures, TheLaterOfTwoGenerationsOverAnEmptyListIsRefused)
{
    claim(db(), "3005", "LATE", "ONE", QDate(2024, 5, 14));
    const std::unique_ptr<db::Database> other = fresh().openProgram();
    // The other generation runs while this one is stopped and cannot let go of its locks. Waiting
    // longer would not help, so a short limit lets the other give up quickly.
    other->setLockWait(test::kShortLockWait);
    RecordMark read = followup::noteQuality(db());
    RecordMark theirs = followup::noteQuality(*other);
    // Turns the outcome into the sentence a clerk would read, so it can be kept and compared after
    // the stop. A lock held by another workstation gets its own words from
    // claimBeingSavedElsewhere; a failure it does not recognise keeps its own message.
    const auto generateThere = [&] {
        try {
            followup::generateQuality(*other, theirs, followup::qualityMonths(QDate(2024, 5, 1), QDate(2024, 5, 1)));
            return QStringLiteral("generated");
        } catch (const std::exception &e) {
            return claimBeingSavedElsewhere(e).value_or(QString::fromUtf8(e.what()));
        }
    };
    QString first;
    {
        test::StoppedAfterCheck stopped(db(), [&] { first = generateThere(); });
        followup::generateQuality(db(), read, followup::qualityMonths(march(1), march(1)));
        // Confirms that the generation really was held between its check and its first write;
        // without that the two would not have overlapped.
        EXPECT_TRUE(stopped.stopped());
    }
    // SQLite allows one writer for the whole database, so its message can speak of the database
    // alone. The other engine can tell that it is the quality objective that is held, and says so.
    EXPECT_EQ(first, engine() == db::Engine::SQLite
                         ? QStringLiteral("Another workstation is saving; the database is busy. Try again in a "
                                          "moment; nothing was saved.")
                         : QStringLiteral("The quality objective is being generated at another workstation. Try again "
                                          "in a moment; nothing was generated."));
    const auto held = [this] {
        return column(db().query(QStringLiteral("SELECT IDNum FROM Medicare.tbmedQO ORDER BY IDNum")), 0);
    };
    EXPECT_EQ(held(), (QStringList{"3001", "3002"})) << "this workstation's month alone";

    // The lock refusal did not move the other's mark, which still describes the empty list. With
    // the lock gone, the same call is refused for the changed table.
    EXPECT_EQ(generateThere(), QStringLiteral("The quality objective was generated or changed at another workstation "
                                              "after this window read it; nothing was generated. Generate again to "
                                              "replace it with the months chosen here."));
    EXPECT_EQ(held(), (QStringList{"3001", "3002"}));
}

TEST_P(SentClaimProcedures, ClaimFormsOneAreCancelledAndRestoredWithWhoAndWhen)
{
    db().execute(QStringLiteral("INSERT INTO Medicare.tbMedForm1 (IDNum, MemberNumber) VALUES ('3001', 'M-3001'), "
                                "('3002', 'M-3002')"));
    db().execute(QStringLiteral("INSERT INTO Medicare.tbQualityObjective (IDNum) VALUES ('3001')"));
    EXPECT_EQ(rowsOf(db().call(QStringLiteral("Medicare..Medic_SearchListWithPHIC"), {QString()})),
              (QStringList{"M-3002|3002|CRUZ, JUAN S||03/08/2024||0", "M-3001|3001|REYES, ANA S|REYES, JOSE|03/08/2024||0"}));
    // The search takes the beginning of a surname: REY finds REYES and leaves CRUZ out.
    EXPECT_EQ(column(db().call(QStringLiteral("Medicare..Medic_SearchListWithPHIC"), {QStringLiteral("REY")}), 1),
              QStringList{"3001"});

    // The dates are reduced to 0 or 1 because they are set at the time of the run and cannot be
    // written into an expected row; the check is whether each one is set.
    const auto form = [&] {
        return rowsOf(db().query(QStringLiteral("SELECT Cancelled, CancelledRemarks, CancelledBy, "
                                                "CASE WHEN CancelledDate IS NULL THEN 0 ELSE 1 END, UncancelledBy, "
                                                "CASE WHEN UncancelledDate IS NULL THEN 0 ELSE 1 END "
                                                "FROM Medicare.tbMedForm1 WHERE IDNum = '3001'")));
    };
    const auto quality = [&] {
        return rowsOf(db().query(QStringLiteral("SELECT CancelForm1, Remarks FROM Medicare.tbQualityObjective")));
    };
    // The two sites differ in what a restored form leaves in the quality objective: WQT sets its
    // mark back to 0, while for DEMO the row stays untouched.
    for (const char *site : {"DEMO", "WQT"}) {
        SCOPED_TRACE(site);
        const QString at = QString::fromLatin1(site);
        // Puts both columns back to NULL before each site, so what is found at the end comes from
        // this pass and not from the one before.
        db().execute(QStringLiteral("UPDATE Medicare.tbQualityObjective SET CancelForm1 = NULL, Remarks = NULL"));
        // As the window does: the form noted as its list shows it.
        RecordMark mark = followup::noteCancellation(db(), at, QStringLiteral("3001"), false, QString());
        followup::cancelForm1(db(), mark, at, QStringLiteral("3001"), QStringLiteral(" MEMBER'S PIN WRONG "),
                              QStringLiteral("E001"));
        // Only the first four values are compared, and the remark must have lost its outer spaces.
        // On the second pass the restoring user and date of the first are still on the form, so
        // the later values differ between passes.
        EXPECT_EQ(form().first().section(u'|', 0, 3), QStringLiteral("1|MEMBER'S PIN WRONG|E001|1"));
        // Noted again with the cancelled state and the trimmed remark, as the list would now show
        // the form. The earlier mark was taken from a form not yet cancelled.
        mark = followup::noteCancellation(db(), at, QStringLiteral("3001"), true, QStringLiteral("MEMBER'S PIN WRONG"));
        followup::restoreForm1(db(), mark, at, QStringLiteral("3001"), QStringLiteral("E002"));
        EXPECT_TRUE(form().first().startsWith(QStringLiteral("0||E001|"))) << "the cancellation's user stays";
        EXPECT_TRUE(form().first().endsWith(QStringLiteral("|E002|1"))) << form().first().toStdString();
        EXPECT_EQ(quality(), QStringList{QByteArray(site) == "WQT" ? QStringLiteral("0|") : QStringLiteral("|")});
    }
    // Here the noting itself fails, before there is anything to save. The returned tag works
    // otherwise: for a claim not on file its noting passes and the save throws.
    EXPECT_THROW(followup::noteCancellation(db(), QStringLiteral("DEMO"), QStringLiteral("3003"), false, QString()),
                 db::DbError)
        << "a claim without a Claim Form 1";
}

TEST_P(SentClaimProcedures, ReturnedTagVoucherAndLetter)
{
    // Claim 3002's voucher and letter beside 3001's: a save beyond 3001
    // picks them.
    NeighbourClaim neighbour;
    // Every insert or delete on these tables has to be confined to the claim being saved. With a
    // single claim's rows in them, a delete that lost its WHERE clause would go unnoticed.
    neighbour.add(db(), QStringLiteral("Medicare.tbMedPettyCash"), QStringLiteral("IDNum = '3002'"),
                  QStringLiteral("INSERT INTO Medicare.tbMedPettyCash (IDNum, ORNumber, DatePaid, PaymentFor, Entry) "
                                 "VALUES ('3002', 'OR 5519', ?, 'Refund', 'Cash')"),
                  {QDateTime(march(19), QTime(0, 0))});
    neighbour.add(db(), QStringLiteral("Medicare.tbMedLetterOfUnderpaid"), QStringLiteral("Idnum = '3002'"),
                  QStringLiteral("INSERT INTO Medicare.tbMedLetterOfUnderpaid (Idnum, Document) VALUES "
                                 "('3002', '<p>Another claim.</p>')"));
    EXPECT_FALSE(followup::returnTag(db(), QStringLiteral("3001")));
    RecordMark tagMark = followup::noteReturnTag(db(), QStringLiteral("3001"));
    // The remark is stored without its outer spaces, and the day as midnight, which is why the tag
    // is compared with 00:00. The apostrophe must come through unchanged.
    followup::saveReturnTag(db(), tagMark, QStringLiteral("3001"), march(20),
                            QStringLiteral("  Lacking the doctor's signature  "));
    const auto tag = followup::returnTag(db(), QStringLiteral("3001"));
    ASSERT_TRUE(tag);
    EXPECT_EQ(tag->date, QDateTime(march(20), QTime(0, 0)));
    EXPECT_EQ(tag->remarks, QStringLiteral("Lacking the doctor's signature"));
    RecordMark missing = followup::noteReturnTag(db(), QStringLiteral("9999"));
    EXPECT_THROW(followup::saveReturnTag(db(), missing, QStringLiteral("9999"), march(20), QString()), db::DbError);

    // The petty cash voucher: a new one replaces the claim's.
    EXPECT_FALSE(followup::pettycash::savedVoucher(db(), QStringLiteral("3001")));
    // One mark serves both saves below. The first voucher changes the record, so the save must
    // move the mark on, or the second would be refused as a change made elsewhere.
    RecordMark voucherMark = followup::pettycash::noteVoucher(db(), QStringLiteral("3001"));
    followup::pettycash::saveVoucher(db(), voucherMark, QStringLiteral("3001"),
                                     {march(22), "OR 5521", "Refund's excess", "Cash"});
    followup::pettycash::saveVoucher(db(), voucherMark, QStringLiteral("3001"),
                                     {march(23), "OR 5522", "Refund", "Cash in bank"});
    const auto voucher = followup::pettycash::savedVoucher(db(), QStringLiteral("3001"));
    ASSERT_TRUE(voucher);
    EXPECT_EQ(voucher->datePaid, march(23));
    EXPECT_EQ(voucher->orNumber, QStringLiteral("OR 5522"));
    EXPECT_EQ(voucher->entry, QStringLiteral("Cash in bank"));
    // One voucher apart from the neighbour's: the second took the first one's place and did not
    // join it.
    EXPECT_EQ(db().scalar(neighbour.apart(QStringLiteral("SELECT COUNT(*) FROM Medicare.tbMedPettyCash"))).toInt(), 1);

    // The letter, quotes and all, replaces the claim's.
    const QString letter = QStringLiteral("<p>Dear Mr. Reyes:</p><p>The insurer's payment of ₱600.00 was \"short\".</p>");
    RecordMark letterMark = followup::letter::noteLetter(db(), QStringLiteral("3001"));
    followup::letter::saveLetter(db(), letterMark, QStringLiteral("3001"), QStringLiteral("first"), QStringLiteral("E001"));
    // The claim number carries a trailing space here, and the letter must still replace the one
    // saved under 3001 and be found without the space.
    followup::letter::saveLetter(db(), letterMark, QStringLiteral("3001 "), letter, QStringLiteral("E001"));
    EXPECT_EQ(followup::letter::savedLetter(db(), QStringLiteral("3001")), letter);
    EXPECT_EQ(db().scalar(neighbour.apart(QStringLiteral("SELECT COUNT(*) FROM Medicare.tbMedLetterOfUnderpaid")))
                  .toInt(),
              1);
}

} // namespace

// Parameterised tests run only where their suite is instantiated, and deriving from a fixture does
// not carry that over. A new fixture with TEST_P cases needs its own line here.
CLAIMSDESK_ON_BOTH_ENGINES(FollowUpProcedures);
CLAIMSDESK_ON_BOTH_ENGINES(PaymentStatusProcedures);
CLAIMSDESK_ON_BOTH_ENGINES(OldClaimProcedures);
CLAIMSDESK_ON_BOTH_ENGINES(SentClaimProcedures);
