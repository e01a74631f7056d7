// The manual allocation of a package amount over a claim's items: the
// revenue centres, the limits on Enter, Save and Exit with their examples,
// 0.00 on both paths, two locations of one item, lowering never refused,
// the senior citizen toggle, Auto Allocate, Recompute and the changed
// package question.
#include "common/RecordMark.h"
#include "computation/ManualComputation.h"
#include "platform/fmt/Format.h"
#include "tests/computation/ComputationFixtures.h"

#include <gtest/gtest.h>

#include <functional>
#include <tuple>

using namespace cd;
using namespace cd::test;
using computation::ManualComputation;
namespace manual = computation::manual;

namespace {

// Gives the tests claim 1001 with a small known bill, so that the amounts and limits can be worked
// out by hand. SetUp replaces the daily bill, window() opens a ManualComputation on it, and
// centre(), row() and enter() drive it as a clerk does: choose a revenue centre, find an item,
// type and press Enter. allocated() writes allocations past the window and rows() reads back what
// is stored. Allocations go in before the window opens; one added later needs the centre chosen
// again before a write.
class ManualAllocation : public ComputationTest {
protected:
    void SetUp() override
    {
        // The base set-up comes first: the delete after it clears whatever bill rows it left, so
        // that the lines below are the whole bill.
        ComputationTest::SetUp();
        db().execute(QStringLiteral("DELETE FROM Billing.tbBillDailyBill"));
        // DR comes to 5000 + 1200.50 + 800 + 1234.56 + (1000 - 200) = 9035.06, the total Auto
        // Allocate is expected to show. Changing an amount here moves the worked figures of
        // several tests.
        line("DR", "BIG", "", 5000);
        line("DR", "M1", "20", 1200.5);
        line("DR", "M1", "21", 800);
        line("DR", "M2", "", 1234.56);
        line("DR", "M3", "", 1000);
        line("DR", "M3", "", -200); // the bill's own senior discount
        line("LB", "L1", "", 7000);
        line("RA", "R1", "", 100);
    }
    // An empty location is stored as NULL, and the tests expect the window to list it as an empty
    // text.
    void line(const char *revenue, const char *item, const char *location, double amount)
    {
        db().execute(QStringLiteral("INSERT INTO Billing.tbBillDailyBill (IDNum, RevenueID, ItemID, Quantity, Amount, "
                                    "LocationID) VALUES ('1001', ?, ?, 1, ?, ?)"),
                     {QString::fromLatin1(revenue), QString::fromLatin1(item), amount,
                      *location ? QVariant(QString::fromLatin1(location)) : QVariant()});
    }
    // An empty location goes in as an empty string here, where line() stores NULL, so the window
    // has to match the two forms to pair an allocation with its bill item.
    void allocated(const char *revenue, const char *item, const char *location, double amount)
    {
        db().execute(QStringLiteral("INSERT INTO Medicare.Medic_DumpCompensable (IDNum, RevenueID, Code, LocationID, "
                                    "amount, Quantity, UserID) VALUES ('1001', ?, ?, ?, ?, 0, 'E009')"),
                     {QString::fromLatin1(revenue), QString::fromLatin1(item), QString::fromLatin1(location), amount});
    }
    std::unique_ptr<ManualComputation> window(double amount = 10000, const char *package = "11")
    {
        auto w = std::make_unique<ManualComputation>(db());
        w->IdNum = QStringLiteral("1001");
        w->PackageID = QString::fromLatin1(package);
        w->Package = QStringLiteral("PNEUMONIA I");
        w->PackageAmount = amount;
        w->PatientType = QStringLiteral("INPATIENT");
        w->Form_Load();
        return w;
    }
    // The centre of the list chosen, and the row of an item at a location.
    static void centre(ManualComputation &w, const char *revenue)
    {
        // Row 0 holds the headings, so the search starts at 1. A centre that is not listed clicks
        // nothing and leaves the item list as it was.
        for (int r = 1; r < w.grdRevenueCenters.rows(); ++r)
            if (w.grdRevenueCenters.text(r, 0) == QLatin1String(revenue))
                w.grdRevenueCenters_Click(r);
    }
    // The code alone would not do, as M1 is listed at 20 and at 21. The result is -1 when nothing
    // matches, so the item has to belong to the centre chosen last.
    static int row(const ManualComputation &w, const char *item, const char *location = "")
    {
        for (int r = 1; r < w.grdManualAllocation.rows(); ++r)
            if (w.grdManualAllocation.text(r, manual::kCode) == QLatin1String(item) &&
                w.grdManualAllocation.text(r, manual::kLocation) == QLatin1String(location))
                return r;
        return -1;
    }
    // Typed into the item's amount and Enter.
    static void enter(ManualComputation &w, int r, const QString &typed)
    {
        // The click comes first: it makes the row current and places the editor that the next two
        // calls fill and commit.
        w.grdManualAllocation_Click(r, manual::kShare);
        w.txtPHICAmount_Change(typed);
        w.txtPHICAmount_Enter();
    }
    // The stored allocations as texts such as "DR M1@20 1200.5", or "DR BIG@ 4000" without a
    // location. They come from the table and not from the window, so a test sees what was really
    // written.
    QStringList rows()
    {
        QStringList out;
        // COALESCE makes a NULL location read like an empty one, and the ORDER BY lets a test
        // compare the whole list whatever the order of writing.
        const db::Recordset rs = db().query(QStringLiteral(
            "SELECT RevenueID, Code, COALESCE(LocationID, '') AS LocationID, amount FROM Medicare.Medic_DumpCompensable "
            "WHERE IDNum = '1001' ORDER BY RevenueID, Code, LocationID"));
        for (int r = 0; r < rs.recordCount(); ++r)
            out << QStringLiteral("%1 %2@%3 %4")
                       .arg(rs.valueAt(r, 0).toString(), rs.valueAt(r, 1).toString(), rs.valueAt(r, 2).toString(),
                            fmt::numberText(rs.valueAt(r, 3).toDouble()));
        return out;
    }
    // Queues the message for a raise beyond the package. It has to be called before the step that
    // raises it; ui_.verify() after the step checks that it came.
    void insufficient()
    {
        ui_.expectMessage(QStringLiteral("Insufficient allocatable amount!"))
            .withTitle(QStringLiteral("MESSAGE"))
            .withStyle(ui::Buttons::OK | ui::Icon::Information);
    }
};

} // namespace

// The centres come from the bill and the items from the centre chosen. The second half opens the
// claim with package "1", which stands for no package and leaves the list to the centres with
// stored allocations.
TEST_P(ManualAllocation, TheClaimsCentresAndItems)
{
    auto w = window();
    QStringList centres;
    for (int r = 1; r < w->grdRevenueCenters.rows(); ++r)
        centres << w->grdRevenueCenters.text(r, 0);
    // Sorted, so that the order of the list is no part of the check.
    centres.sort();
    EXPECT_EQ(centres, (QStringList{"DR", "LB"})) << "RA never";
    centre(*w, "DR");
    // The headings and five items: BIG, M1 at 20, M1 at 21, M2 and M3, whose two bill lines make
    // one row.
    EXPECT_EQ(w->grdManualAllocation.rows(), 6) << "an item at each of its locations";
    const int m3 = row(*w, "M3");
    // M3 was billed 1000 and -200: the amount column has the net 800, the gross column keeps 1000.
    EXPECT_EQ(w->grdManualAllocation.text(m3, manual::kAmount), QStringLiteral("800"));
    EXPECT_EQ(w->grdManualAllocation.text(m3, manual::kGross), QStringLiteral("1000"));
    EXPECT_TRUE(w->seniorMarks[static_cast<size_t>(m3)]) << "the bill gave the discount";
    EXPECT_EQ(w->grdManualAllocation.text(m3, manual::kShare), QStringLiteral("0.00"));
    // The package label shows the number without decimals, the allocatable one with two. Nothing
    // is stored yet, so they are equal.
    EXPECT_EQ(w->lblPackageAmount, QStringLiteral("10000"));
    EXPECT_EQ(w->lblAllocatableAmount, QStringLiteral("10000.00"));
    EXPECT_EQ(w->lblPackageName, QStringLiteral("PNEUMONIA I"));

    // Without a package, only the centres already allocated.
    auto none = window(10000, "1");
    EXPECT_EQ(none->grdRevenueCenters.rows(), 1);
    EXPECT_EQ(none->grdManualAllocation.rows(), 1) << "an empty list";
    none->cmdSave_Click();
    EXPECT_TRUE(rows().isEmpty()) << "an empty list saves nothing";
    allocated("LB", "L1", "", 10);
    allocated("RA", "R1", "", 10);
    // Two stored allocations, yet two rows are the headings and one centre: RA is left out here
    // too.
    EXPECT_EQ(window(10000, "1")->grdRevenueCenters.rows(), 2);
    EXPECT_EQ(window(10000, "1 ")->grdRevenueCenters.rows(), 2) << "no package, however its ID is stored";
}

// Enter holds a raise to the package: 10,000 with 6,000 allocated elsewhere.
TEST_P(ManualAllocation, LimitsOnEnter)
{
    // 10000 - 6000 leaves 4000 for DR. 4000.01 is a centavo too much, while 4000.00 fits: the
    // limit itself is allowed.
    allocated("LB", "L1", "", 6000);
    auto w = window();
    centre(*w, "DR");
    const int big = row(*w, "BIG");
    insufficient();
    enter(*w, big, QStringLiteral("4000.01"));
    ui_.verify();
    // A refusal for the limit puts the stored amount back in the cell. With no row stored it reads
    // "0", not the "0.00" of a fresh list.
    EXPECT_EQ(w->grdManualAllocation.text(big, manual::kShare), QStringLiteral("0")) << "its stored amount";
    enter(*w, big, QStringLiteral("4000.00"));
    EXPECT_EQ(rows(), (QStringList{"DR BIG@ 4000", "LB L1@ 6000"}));
    EXPECT_EQ(w->lblAllocatableAmount, QStringLiteral("0.00"));
    // One notice, from the entry that was written; the refused one told none.
    EXPECT_EQ(w->notices, 1);
    EXPECT_EQ(w->lblAlert, QStringLiteral("Successfully updated an item.."));
    // Above the item's charge: its charge.
    const int m1 = row(*w, "M1", "20");
    // Nothing is left of the package, so even the 1200.50 to which 1500 is cut would be too much.
    insufficient();
    enter(*w, m1, QStringLiteral("1500"));
    ui_.verify();
    // Lowering BIG from 4000 to 2000 frees 2000. The same 1500 now goes through, cut to the item's
    // charge of 1200.50.
    enter(*w, big, QStringLiteral("2000"));
    enter(*w, m1, QStringLiteral("1500"));
    EXPECT_EQ(w->grdManualAllocation.text(m1, manual::kShare), QStringLiteral("1200.5"));
    EXPECT_TRUE(rows().contains(QStringLiteral("DR M1@20 1200.5")));
    // The other location of the item is another allocation.
    enter(*w, row(*w, "M1", "21"), QStringLiteral("300"));
    EXPECT_TRUE(rows().contains(QStringLiteral("DR M1@20 1200.5")));
    EXPECT_TRUE(rows().contains(QStringLiteral("DR M1@21 300")));
    // 0.00 removes the item's row; an empty amount reads 0.00.
    enter(*w, m1, QString());
    EXPECT_EQ(w->grdManualAllocation.text(m1, manual::kShare), QStringLiteral("0.00"));
    EXPECT_FALSE(rows().contains(QStringLiteral("DR M1@20 1200.5")));
    EXPECT_TRUE(rows().contains(QStringLiteral("DR M1@21 300")));
    // Exit over the limit: the message, nothing written, the window closes.
    enter(*w, big, QStringLiteral("3000"));
    // Typed without Enter, so Exit has to commit it. 6000 for LB, 3000 for BIG and 300 for M1 at
    // 21 leave 700, and 1234.56 does not fit.
    w->grdManualAllocation_Click(row(*w, "M2"), manual::kShare);
    w->txtPHICAmount_Change(QStringLiteral("1234.56"));
    insufficient();
    w->cmdExit_Click();
    ui_.verify();
    EXPECT_TRUE(w->closeRequested);
    EXPECT_FALSE(rows().join(u' ').contains(QLatin1String("M2")));
}

// With more stored than the package, lowering goes through, to 0.00 too.
TEST_P(ManualAllocation, LoweringIsNeverRefused)
{
    // 11000 + 500 against 10000: the allocatable amount is shown as -1500.00 and not held at zero.
    allocated("LB", "L1", "", 11000);
    allocated("DR", "BIG", "", 500);
    auto w = window();
    EXPECT_EQ(w->lblAllocatableAmount, QStringLiteral("-1500.00"));
    centre(*w, "DR");
    const int big = row(*w, "BIG");
    EXPECT_EQ(w->grdManualAllocation.text(big, manual::kShare), QStringLiteral("500"));
    // 100 still leaves 11100 stored, over the package, and is written all the same: the limit
    // holds back a raise, not a lowering.
    enter(*w, big, QStringLiteral("100"));
    EXPECT_TRUE(rows().contains(QStringLiteral("DR BIG@ 100")));
    enter(*w, big, QStringLiteral("0"));
    EXPECT_EQ(rows(), QStringList{"LB L1@ 11000"});
    insufficient();
    // From nothing to 1 is a raise while 11000 is stored, so it is refused.
    enter(*w, big, QStringLiteral("1"));
    ui_.verify();
    // Save lowering the centre goes through as well.
    allocated("DR", "M2", "", 50);
    // The M2 row was written past the window. The centres are clicked again so that the window
    // reads it; a write is refused when the stored allocations differ from those it read.
    w->grdRevenueCenters_Click(w->grdRevenueCenters.row);
    centre(*w, "DR");
    // Set in the cell without the editor: Save takes the amounts from the list itself.
    w->grdManualAllocation.setText(row(*w, "M2"), manual::kShare, QStringLiteral("20"));
    w->cmdSave_Click();
    EXPECT_TRUE(rows().contains(QStringLiteral("DR M2@ 20")));
}

// Save: the whole centre against the package; capped items, 0.00 removes,
// negative amounts written.
TEST_P(ManualAllocation, SaveAndAutoAllocate)
{
    allocated("LB", "L1", "", 6000);
    allocated("DR", "M2", "", 100);
    auto w = window();
    centre(*w, "DR");
    // Auto Allocate proposes the full charge for the items of the centre, 9035.06 together. With
    // the 6000 of LB that makes 15035.06 against 10000, so the Save after it is refused.
    w->cmdAutoAllocate_Click();
    EXPECT_EQ(w->lblTotalAmount, QStringLiteral("9035.06"));
    insufficient();
    w->cmdSave_Click();
    ui_.verify();
    // The refusal covers the whole centre: M2 keeps its stored 100, while the cells keep the
    // proposed amounts for the clerk to lower.
    EXPECT_EQ(rows(), (QStringList{"DR M2@ 100", "LB L1@ 6000"})) << "nothing written";
    EXPECT_EQ(w->grdManualAllocation.text(row(*w, "BIG"), manual::kShare), QStringLiteral("5000")) << "kept";

    // One Save with five kinds of cell: a plain amount, one above its charge, an empty one, 0.00
    // over a stored 100, and a negative. The negative alone stops the Save, so the other four are
    // not written either.
    w->grdManualAllocation.setText(row(*w, "BIG"), manual::kShare, QStringLiteral("2000"));
    w->grdManualAllocation.setText(row(*w, "M1", "20"), manual::kShare, QStringLiteral("9999"));
    w->grdManualAllocation.setText(row(*w, "M1", "21"), manual::kShare, QString());
    w->grdManualAllocation.setText(row(*w, "M2"), manual::kShare, QStringLiteral("0.00"));
    w->grdManualAllocation.setText(row(*w, "M3"), manual::kShare, QStringLiteral("-40"));
    ui_.expectMessage(QStringLiteral("PHIC Amount of item M3: -40 is below zero; the amount here cannot be negative. "
                                     "Nothing was saved."))
        .withTitle(QStringLiteral("MESSAGE"));
    w->cmdSave_Click();
    ui_.verify();
    EXPECT_EQ(rows(), (QStringList{"DR M2@ 100", "LB L1@ 6000"})) << "nothing written";
    w->grdManualAllocation.setText(row(*w, "M3"), manual::kShare, QStringLiteral("40"));
    w->cmdSave_Click();
    // 9999 was cut to the charge of 1200.50, the stored row of M2 is gone, and the empty M1 at 21
    // got no row.
    EXPECT_EQ(rows(), (QStringList{"DR BIG@ 2000", "DR M1@20 1200.5", "DR M3@ 40", "LB L1@ 6000"}));
    EXPECT_EQ(w->grdManualAllocation.text(row(*w, "M1", "21"), manual::kShare), QStringLiteral("0.00"));
    EXPECT_EQ(w->lblAlert, QStringLiteral("Successfully saved items.."));
    // 10000 - 6000 - (2000 + 1200.50 + 40) = 759.50.
    EXPECT_EQ(w->lblAllocatableAmount, QStringLiteral("759.50"));
    // Enter writes no negative amount: it says so, the editor stays.
    ui_.expectMessage(QStringLiteral("PHIC Amount of item M3: -5 is below zero"));
    enter(*w, row(*w, "M3"), QStringLiteral("-5"));
    ui_.verify();
    EXPECT_TRUE(w->editorVisible);
    EXPECT_TRUE(rows().contains(QStringLiteral("DR M3@ 40")));
    // Exit commits the current item.
    w->grdManualAllocation_Click(row(*w, "M2"), manual::kShare);
    // 10 fits in the 759.50 left, so Exit writes it without Enter and then closes.
    w->txtPHICAmount_Change(QStringLiteral("10"));
    w->cmdExit_Click();
    EXPECT_TRUE(w->closeRequested);
    EXPECT_TRUE(rows().contains(QStringLiteral("DR M2@ 10")));
}

// Each allocation is stored as its cell shows it, read as every typed
// amount is: one beyond the centavo is refused in words on Enter, on Save
// and on Exit, nothing written and the window kept over the typing. (1000.005
// and 1000.015 once showed a total of 2,000.03 and were stored as 1000 and
// 1000.02.)
TEST_P(ManualAllocation, AnAllocationIsStoredAsItShowsOrRefused)
{
    auto w = window();
    centre(*w, "DR");
    const int big = row(*w, "BIG"), m3 = row(*w, "M3");
    // The refusal quotes the amount as typed, not rounded, so that the clerk sees what to correct.
    const auto refusal = [](const char *item, const char *typed) {
        return QStringLiteral("PHIC Amount of item %1: %2 has more than two decimals; an amount is kept to the "
                              "centavo. Nothing was saved.")
            .arg(QLatin1String(item), QLatin1String(typed));
    };
    // Both amounts lie well below their charges and the package, so the third decimal is what
    // refuses them.
    for (const auto &[r, item, typed] : {std::tuple{big, "BIG", "1000.005"}, std::tuple{m3, "M3", "100.015"}}) {
        ui_.expectMessage(refusal(item, typed)).withTitle(QStringLiteral("MESSAGE"));
        enter(*w, r, QString::fromLatin1(typed));
        ui_.verify();
        EXPECT_TRUE(w->editorVisible) << "the editor stays over the typing";
        // The typing stays in the cell, unlike a refusal for the limit, which puts the stored
        // amount back.
        EXPECT_EQ(w->grdManualAllocation.text(r, manual::kShare), QString::fromLatin1(typed));
    }
    EXPECT_EQ(rows(), QStringList()) << "nothing written";
    EXPECT_EQ(w->notices, 0) << "no success told";
    // Both cells still hold three decimals; Save is expected to tell of one, BIG.
    ui_.expectMessage(refusal("BIG", "1000.005"));
    w->cmdSave_Click();
    ui_.verify();
    // Exit commits the item under the editor, so M3 is clicked first and the message names M3.
    w->grdManualAllocation_Click(m3, manual::kShare);
    ui_.expectMessage(refusal("M3", "100.015"));
    w->cmdExit_Click();
    ui_.verify();
    EXPECT_FALSE(w->closeRequested) << "Exit keeps the window over the amount refused";
    EXPECT_EQ(rows(), QStringList());

    // 1000.01 + 100.02 = 1100.03, and 10000 - 1100.03 = 8899.97: the labels agree with the stored
    // amounts to the centavo.
    enter(*w, big, QStringLiteral("1000.01"));
    enter(*w, m3, QStringLiteral("100.02"));
    EXPECT_EQ(rows(), (QStringList{"DR BIG@ 1000.01", "DR M3@ 100.02"}));
    EXPECT_EQ(w->lblTotalAmount, QStringLiteral("1100.03"));
    EXPECT_EQ(w->lblAllocatableAmount, QStringLiteral("8899.97"));
    auto again = window();
    centre(*again, "DR");
    EXPECT_EQ(again->lblTotalAmount, QStringLiteral("1100.03")) << "reopened as it showed";
}

// Every write of the window is measured against the claim's allocations as
// it read them: where another workstation allocated since, the write is
// refused in the clerk's words and writes nothing.
TEST_P(ManualAllocation, AnAllocationElsewhereSinceTheOpeningRefusesEveryWrite)
{
    // Three ways of writing, run through the same steps against the same change.
    const struct {
        const char *what;
        std::function<void(ManualComputation &)> write;
    } cases[] = {
        {"Enter on an item", [](ManualComputation &w) { enter(w, row(w, "BIG"), QStringLiteral("100")); }},
        {"Save", [](ManualComputation &w) { w.cmdSave_Click(); }},
        {"Recompute", [](ManualComputation &w) { w.cmdRecompute_Click(); }},
    };
    // A second connection to the same database plays the other workstation.
    std::unique_ptr<db::Database> other = fresh().openAnother();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // The row added by the other connection in the case before has to go: a window opened over
        // it would have read it, and nothing would have changed since.
        db().execute(QStringLiteral("DELETE FROM Medicare.Medic_DumpCompensable"));
        allocated("LB", "L1", "", 600);
        auto w = window();
        centre(*w, "DR");
        // Added once the window has read the claim, for an item the test does not touch. 600 + 50
        // is far below 10000, so the limit is not what refuses the write.
        other->execute(QStringLiteral("INSERT INTO Medicare.Medic_DumpCompensable (IDNum, RevenueID, Code, amount, "
                                      "Quantity, UserID) VALUES ('1001', 'DR', 'M2', 50, 0, 'E009')"));
        // Read after the other connection's insert, so that its row counts among those which must
        // stay.
        const QStringList stored = rows();
        try {
            // The refusal comes out of the window as a RecordChanged; reaching the next line means
            // that the write went through.
            c.write(*w);
            ADD_FAILURE() << "not refused";
        } catch (const RecordChanged &refused) {
            EXPECT_EQ(refused.text(), QStringLiteral("This claim was changed in another window or at another "
                                                     "workstation after you opened it. Reopen the claim to see the "
                                                     "changes; nothing was saved."));
        }
        EXPECT_EQ(rows(), stored) << "nothing written";
        EXPECT_FALSE(w->closeRequested);
    }
}

// The double click takes no row and works on the one clicked last, hence the click on the code
// column before it. For M2, 1234.56 x 0.80 = 987.648 is shown as 987.65; the second double click
// gives the full charge back and takes the mark off.
TEST_P(ManualAllocation, SeniorToggleAndTheEditorsCharacters)
{
    auto w = window();
    centre(*w, "DR");
    const int m2 = row(*w, "M2");
    w->grdManualAllocation_Click(m2, manual::kCode);
    w->grdManualAllocation_DblClick();
    EXPECT_EQ(w->grdManualAllocation.text(m2, manual::kShare), QStringLiteral("987.65"));
    EXPECT_TRUE(w->seniorMarks[static_cast<size_t>(m2)]);
    w->grdManualAllocation_DblClick();
    EXPECT_EQ(w->grdManualAllocation.text(m2, manual::kShare), QStringLiteral("1234.56"));
    EXPECT_FALSE(w->seniorMarks[static_cast<size_t>(m2)]);
    EXPECT_TRUE(rows().isEmpty()) << "nothing written";
    // M3 was marked at loading because of its -200 on the bill, so the double click leaves its
    // share at 0.00.
    const int m3 = row(*w, "M3");
    w->grdManualAllocation_Click(m3, manual::kCode);
    w->grdManualAllocation_DblClick();
    EXPECT_EQ(w->grdManualAllocation.text(m3, manual::kShare), QStringLiteral("0.00")) << "the bill's discount locks it";

    // The second argument is the text already in the box: a point is taken after "12" but not
    // after "1.2". enter() hands over its text whole, past this check, which is how the other
    // tests can pass a negative.
    EXPECT_TRUE(w->acceptsCharacter(QStringLiteral("7"), QStringLiteral("12")));
    EXPECT_TRUE(w->acceptsCharacter(QStringLiteral("."), QStringLiteral("12")));
    EXPECT_FALSE(w->acceptsCharacter(QStringLiteral("."), QStringLiteral("1.2")));
    EXPECT_FALSE(w->acceptsCharacter(QStringLiteral("-"), QString()));
    EXPECT_FALSE(w->acceptsCharacter(QStringLiteral(","), QString()));
    // Character 8 is Backspace; refusing it would leave the clerk unable to correct the typing.
    EXPECT_TRUE(w->acceptsCharacter(QString(QChar(8)), QString()));
}

// Two ways of dropping stored work: an approved Recompute deletes the claim's allocations, while
// Yes to the changed package deletes the tbMedSOA row and leaves the allocations.
TEST_P(ManualAllocation, RecomputeAndTheChangedPackage)
{
    allocated("DR", "BIG", "", 500);
    globals().isAllowUserVerification = true;
    auto w = window();
    bool approve = false;
    // The callback holds the variable by reference, so setting approve later changes the next
    // answer.
    w->approve = [&approve](const QString &remarks) {
        EXPECT_EQ(remarks, QStringLiteral("Computation - Recompute"));
        return approve;
    };
    w->cmdRecompute_Click();
    EXPECT_FALSE(w->closeRequested);
    EXPECT_EQ(rows().size(), 1);
    approve = true;
    w->cmdRecompute_Click();
    EXPECT_TRUE(w->closeRequested);
    EXPECT_TRUE(rows().isEmpty());

    // The claim's computation saved with another package.
    Saved s;
    // The claim is saved with package 12 while window() opens it with 11, and that difference
    // raises the question.
    s.packageId = "12";
    saved("1001", s);
    db().execute(QStringLiteral("INSERT INTO Medicare.tbMedSOA (IDNum, UserID, Phicamount) VALUES ('1001', 'E009', 5)"));
    allocated("DR", "BIG", "", 500);
    ui_.expectMessage(QStringLiteral("The type of package has been changed. Do you want to delete previous allocations?"),
                      ui::Answer::No)
        .withStyle(ui::Buttons::YesNo | ui::Icon::Question);
    // No keeps the saved package, and its name replaces the one passed in. The difference remains,
    // so the next opening asks again.
    EXPECT_EQ(window()->lblPackageName, QStringLiteral("URINARY TRACT INFECTION"));
    ui_.verify();
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM Medicare.tbMedSOA")).toInt(), 1);
    ui_.expectMessage(QStringLiteral("The type of package has been changed."), ui::Answer::Yes);
    // Yes goes on with the package passed in and deletes the claim's tbMedSOA row.
    EXPECT_EQ(window()->lblPackageName, QStringLiteral("PNEUMONIA I"));
    ui_.verify();
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM Medicare.tbMedSOA")).toInt(), 0);
    EXPECT_EQ(rows().size(), 1) << "the allocations stay";
}

// The package the computation took and the one its claim stores are one
// however either pads its ID: the allocations are not offered for deletion;
// another package is, named as its own ID reads.
TEST_P(ManualAllocation, APackageIdWithABlankIsTheSamePackage)
{
    // The package table holds the blank as well, so finding the name for a claim's plain "12" has
    // to ignore padding too.
    db().execute(QStringLiteral("UPDATE Medicare.tbMedPackage SET PackageID = '12 ' WHERE PackageID = '12'"));
    db().execute(QStringLiteral("INSERT INTO Medicare.tbMedSOA (IDNum, UserID, Phicamount) VALUES ('1001', 'E009', 5)"));
    allocated("DR", "BIG", "", 500);
    struct Case {
        const char *stored, *taken;
        bool changed;
    } cases[] = {{"12", "12 ", false}, {" 12 ", "12", false}, {"11 ", "11", false}, {"12", "11", true}};
    // The first three pairs differ in blanks alone, on the taken ID, around the stored one and
    // after it; the fourth is a real change.
    for (const Case &c : cases) {
        SCOPED_TRACE(QStringLiteral("stored '%1', taken '%2'").arg(c.stored, c.taken).toStdString());
        // Clears the computation saved for the case before, so that the claim has the one of this
        // case.
        db().execute(QStringLiteral("DELETE FROM Medicare.tbMedActual"));
        Saved s;
        s.packageId = c.stored;
        saved("1001", s);
        if (c.changed)
            ui_.expectMessage(QStringLiteral("The type of package has been changed. Do you want to delete previous "
                                             "allocations?"),
                              ui::Answer::No);
        const auto w = window(10000, c.taken);
        ui_.verify();
        EXPECT_EQ(w->lblPackageName, c.changed ? QStringLiteral("URINARY TRACT INFECTION") : QStringLiteral("PNEUMONIA I"));
        EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM Medicare.tbMedSOA")).toInt(), 1);
    }
}

// TEST_P bodies run for the parameters an instantiation gives them; a new fixture needs a line
// like this one.
CLAIMSDESK_ON_BOTH_ENGINES(ManualAllocation);
