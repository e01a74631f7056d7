// The distribution of a claim's insurer amount over its items, both twins:
// the greedy fill with its examples, the clerk's edits, the balance check
// per category and with "All", items sharing code and revenue centre, the
// save in one transaction, the opening and the Parts 3 and 4 report.
#include "common/Sites.h"
#include "computation/PhicDistribution.h"
#include "platform/fmt/Format.h"
#include "tests/computation/ComputationFixtures.h"
#include "tests/support/RecordingNavigator.h"
#include "tests/support/RowTexts.h"

#include <gtest/gtest.h>

using namespace cd;
using namespace cd::test;
using computation::distributionRules;
using computation::DistributionWindow;
using computation::PhicDistribution;
namespace phic = computation::phic;

namespace {

class Distribution : public ComputationTest {
protected:
    void SetUp() override
    {
        ComputationTest::SetUp();
        db().execute(QStringLiteral("DELETE FROM Billing.tbBillDailyBill"));
        // Claim 1002 beside claim 1001, distributed: its pools, an item of
        // the code, revenue centre and position of 1001's first, and its
        // statement row. The cases clear and fill 1001's rows alone.
        db().execute(QStringLiteral("INSERT INTO Medicare.tbMedPatient (IDNum, HospNum) VALUES ('1002', 'H2')"));
        db().execute(QStringLiteral("INSERT INTO Medicare.tbMedActual (IDNum, MedDrug, MedOthers, MedOR, PackageID) "
                                    "VALUES ('1002', 700, 0, 0, '1')"));
        db().execute(QStringLiteral("INSERT INTO Medicare.Medic_Compensable (IDNum, Code, RevenueID, Position, "
                                    "isCompensable, isDistribute, PHICAmount) VALUES ('1002', 'D1', 'DR', '2', 0, 1, 700)"));
        db().execute(QStringLiteral("INSERT INTO Medicare.tbMedSOA (IDNum, UserID, Phicamount) VALUES ('1002', 'E001', 700)"));
    }
    // The claim's pools and its items of one position with their charges.
    void pools(QVariant drugs, QVariant others = 0, QVariant orFee = 0, const char *package = "1")
    {
        db().execute(QStringLiteral("DELETE FROM Medicare.tbMedActual WHERE IDNum = '1001'"));
        db().execute(QStringLiteral("INSERT INTO Medicare.tbMedActual (IDNum, MedDrug, MedOthers, MedOR, PackageID) "
                                    "VALUES ('1001', ?, ?, ?, ?)"),
                     {drugs, others, orFee, QString::fromLatin1(package)});
    }
    void item(const char *code, const char *revenue, const char *position, double charge, QVariant mark = 0)
    {
        db().execute(QStringLiteral("INSERT INTO Medicare.Medic_Compensable (IDNum, Code, RevenueID, Position, "
                                    "isCompensable, isDistribute, PHICAmount) VALUES ('1001', ?, ?, ?, 0, ?, 0)"),
                     {QString::fromLatin1(code), QString::fromLatin1(revenue), QString::fromLatin1(position), mark});
        db().execute(QStringLiteral("INSERT INTO Billing.tbBillDailyBill (IDNum, RevenueID, ItemID, Quantity, Amount) "
                                    "VALUES ('1001', ?, ?, 1, ?)"),
                     {QString::fromLatin1(revenue), QString::fromLatin1(code), charge});
    }
    std::unique_ptr<PhicDistribution> window(DistributionWindow which = DistributionWindow::PHICAmountNew)
    {
        auto w = std::make_unique<PhicDistribution>(db(), which);
        w->IdNum = QStringLiteral("1001");
        w->Form_Load();
        return w;
    }
    static QStringList shares(const PhicDistribution &w)
    {
        QStringList out;
        for (int r = 1; r < w.grdPHICAmount.rows(); ++r)
            out << w.grdPHICAmount.text(r, phic::kShare);
        return out;
    }
    QStringList saved()
    {
        QStringList out;
        const db::Recordset rs = db().query(QStringLiteral(
            "SELECT PHICAmount, isDistribute FROM Medicare.Medic_Compensable WHERE IDNum = '1001' ORDER BY ItemNum"));
        for (int r = 0; r < rs.recordCount(); ++r)
            out << fmt::numberText(rs.valueAt(r, 0).toDouble()) + QStringLiteral("/") +
                       db::Recordset::toText(rs.valueAt(r, 1));
        return out;
    }
};

} // namespace

// Each item takes its whole charge while the pool lasts, the first that
// does not fit what is left, the later ones nothing.
TEST_P(Distribution, GreedyFillByCategory)
{
    struct Case {
        double pool;
        std::vector<double> charges;
        QStringList shares;
        double left;
    };
    const Case cases[] = {
        {1000, {600, 300, 200}, {"600.00", "300.00", "100.00"}, 0},
        {1000, {600, 500, 0}, {"600.00", "400.00", "0.00"}, 0},
        // A credit line takes no share, and gives the pool nothing.
        {100, {-50, 120}, {"0.00", "100.00"}, 0},
        {0, {600, 0}, {"0.00", "0.00"}, 0},
    };
    for (const Case &c : cases) {
        db().execute(QStringLiteral("DELETE FROM Medicare.Medic_Compensable WHERE IDNum = '1001'"));
        db().execute(QStringLiteral("DELETE FROM Billing.tbBillDailyBill"));
        pools(c.pool);
        int n = 0;
        for (double charge : c.charges)
            item(QStringLiteral("D%1").arg(++n).toLatin1().constData(), "DR", "2", charge);
        auto w = window();
        w->cmdDistribute_Click();
        EXPECT_EQ(shares(*w), c.shares) << c.pool;
        EXPECT_EQ(w->poolsLeft[0], num::Currency::fromDouble(c.left));
        EXPECT_TRUE(w->cmdSave && w->cmdPart34 && !w->cmdDistribute);
    }
    // With "All" the pools fill in one pass; an item of another position
    // takes no share, yet the save writes and marks it.
    db().execute(QStringLiteral("DELETE FROM Medicare.Medic_Compensable WHERE IDNum = '1001'"));
    db().execute(QStringLiteral("DELETE FROM Billing.tbBillDailyBill"));
    pools(500, QVariant(), 100);
    item("D1", "DR", "2", 600);
    item("L1", "LB", "3", 200);
    item("O1", "OR", "4", 80);
    item("R1", "RB", "1", 900);
    auto w = window();
    EXPECT_EQ(w->grdPHICAmount.text(1, phic::kType), QString()) << "listed by position";
    EXPECT_EQ(w->grdPHICAmount.text(2, phic::kType), QStringLiteral("DRUGS"));
    w->cmdDistribute_Click();
    EXPECT_EQ(shares(*w), (QStringList{"0", "500.00", "0.00", "80.00"})) << "a Null pool is 0";
    ui_.expectMessage(QStringLiteral("Successfully saved! Do you want to exit?"), ui::Answer::No).withTitle(QStringLiteral("MESSAGE"));
    EXPECT_TRUE(w->cmdSave_Click());
    EXPECT_FALSE(w->closeRequested);
    EXPECT_EQ(saved(), (QStringList{"500/1", "0/1", "80/1", "0/1"}));
    const db::Recordset soa = db().query(QStringLiteral("SELECT Phicamount, SOAType FROM Medicare.tbMedSOA WHERE IDNum = '1001'"));
    ASSERT_EQ(soa.recordCount(), 1);
    EXPECT_EQ(soa.number(QStringLiteral("Phicamount")), 580);
}

// The clerk's share edits: amounts read whole, shown to the centavo, the
// figures of the item's category, the moves of Enter.
TEST_P(Distribution, EditingShares)
{
    pools(1000);
    item("D1", "DR", "2", 1600);
    item("D2", "DR", "2", 300);
    auto w = window();
    EXPECT_FALSE(w->figuresVisible);
    w->enterCell(1, phic::kDescription);
    EXPECT_FALSE(w->editorVisible) << "only the PHIC cells open";
    w->enterCell(1, phic::kShare);
    EXPECT_TRUE(w->editorVisible && w->figuresVisible);
    w->editorEnter(QStringLiteral("1,500"));
    EXPECT_EQ(w->grdPHICAmount.text(1, phic::kShare), QStringLiteral("1500.00")) << "read whole";
    EXPECT_EQ(w->grdPHICAmount.row, 2) << "on to the next row's share";
    EXPECT_EQ(w->lblPHICAmount, QStringLiteral("1000.00"));
    EXPECT_EQ(w->lblTotalCompensable, QStringLiteral("1500.00"));
    EXPECT_EQ(w->lblAmountLeft, QStringLiteral("-500.00"));
    w->editorEnter(QString());
    EXPECT_EQ(w->grdPHICAmount.text(2, phic::kShare), QStringLiteral("0.00")) << "an empty share is none";
    EXPECT_EQ(w->grdPHICAmount.row, 2) << "the last row keeps its cell";
    EXPECT_EQ(w->grdPHICAmount.col, phic::kShare);
}

// A share typed is read as every typed amount is, within its item's
// charge, or refused in words, the cell as it was and the editor keeping
// the typing; the save keeps each category's shares within its PHIC
// amount, and stores the shares as shown. (D1 1100 and D2 -100 once passed
// the balance and were stored, 600.005 with three decimals, 1,50 as 1.)
TEST_P(Distribution, AShareTypedIsReadOrRefusedAndTheSharesStayWithinTheirPool)
{
    pools(1000);
    item("D1", "DR", "2", 600);
    item("D2", "DR", "2", 700);
    const QString notAnAmount = QStringLiteral("\"%1\" is not an amount; type digits with at most one decimal point, "
                                               "such as 1500.50.");
    const struct {
        int row;
        const char *typed;
        QString refusal;
    } refused[] = {
        {1, "1100", QStringLiteral("PHIC of item D1: 1100 is more than the item's charge, 600.00.")},
        {2, "-100", QStringLiteral("PHIC of item D2: -100 is below zero; the amount here cannot be negative.")},
        {1, "600.005", QStringLiteral("PHIC of item D1: 600.005 has more than two decimals; an amount is kept to the "
                                      "centavo.")},
        {2, "1,50", QStringLiteral("PHIC of item D2: ") + notAnAmount.arg(QStringLiteral("1,50"))},
        {2, "12.3.4", QStringLiteral("PHIC of item D2: ") + notAnAmount.arg(QStringLiteral("12.3.4"))},
        {2, "abc", QStringLiteral("PHIC of item D2: ") + notAnAmount.arg(QStringLiteral("abc"))},
        {1, "10000000000000", QStringLiteral("PHIC of item D1: 10000000000000 is too large; an amount here is at "
                                             "most 9,999,999,999,999.99.")},
    };
    for (const DistributionWindow which : {DistributionWindow::PHICAmountNew, DistributionWindow::PHICAmount}) {
        SCOPED_TRACE(distributionRules(which).window.toStdString());
        db().execute(QStringLiteral("UPDATE Medicare.Medic_Compensable SET PHICAmount = 0, isDistribute = 0 "
                                    "WHERE IDNum = '1001'"));
        auto w = window(which);
        w->cmdDistribute_Click();
        EXPECT_EQ(shares(*w), (QStringList{"600.00", "400.00"}));
        for (const auto &r : refused) {
            SCOPED_TRACE(r.typed);
            w->enterCell(r.row, phic::kShare);
            ui_.expectMessage(r.refusal)
                .withTitle(QStringLiteral("MESSAGE"))
                .withStyle(ui::Buttons::OK | ui::Icon::Exclamation);
            w->editorEnter(QString::fromLatin1(r.typed));
            ui_.verify();
            EXPECT_EQ(shares(*w), (QStringList{"600.00", "400.00"})) << "no cell written";
            EXPECT_TRUE(w->editorVisible);
            EXPECT_EQ(w->txtEntry, QString::fromLatin1(r.typed)) << "the typing kept";
            EXPECT_EQ(w->grdPHICAmount.row, r.row) << "the cell kept";
        }
        EXPECT_EQ(saved(), (QStringList{"0/0", "0/0"}));
        // Each within its charge, the two beyond the category's amount.
        w->enterCell(2, phic::kShare);
        w->editorEnter(QStringLiteral("500"));
        ui_.expectMessage(QStringLiteral("PHIC of drugs and medicines: the items' shares total 1,100.00, more than "
                                         "the category's PHIC amount, 1,000.00. Nothing was saved."))
            .withTitle(QStringLiteral("MESSAGE"));
        EXPECT_FALSE(w->cmdSave_Click());
        ui_.verify();
        EXPECT_EQ(saved(), (QStringList{"0/0", "0/0"})) << "nothing written";
        // To the centavo and within: stored as shown.
        w->enterCell(1, phic::kShare);
        w->editorEnter(QStringLiteral("599.99"));
        w->editorEnter(QStringLiteral("400.01"));
        if (w->rules().balanceCheck)
            ui_.expectMessage(QStringLiteral("Successfully saved! Do you want to exit?"), ui::Answer::No);
        EXPECT_TRUE(w->cmdSave_Click());
        ui_.verify();
        EXPECT_EQ(shares(*w), (QStringList{"599.99", "400.01"}));
        EXPECT_EQ(saved(), (QStringList{"599.99/1", "400.01/1"}));
    }
}

// A single category saves only when its items hold its whole amount, as
// the list stands at the save; "All" always saves.
TEST_P(Distribution, BalanceCheckAtTheSave)
{
    pools(1000, 400);
    item("D1", "DR", "2", 600);
    item("D2", "DR", "2", 700);
    item("L1", "LB", "3", 400);
    auto w = window();
    w->selectCategory(1);
    EXPECT_EQ(w->grdPHICAmount.rows(), 3) << "the drugs only";
    EXPECT_FALSE(w->cmdSave);
    w->cmdDistribute_Click();
    w->enterCell(2, phic::kShare);
    w->editorEnter(QStringLiteral("150"));
    EXPECT_EQ(w->lblAmountLeft, QStringLiteral("250.00"));
    ui_.expectMessage(QStringLiteral("Unable to save succesfully! Please distribute the remaining amount left!"))
        .withTitle(QStringLiteral("MESSAGE"))
        .withStyle(ui::Buttons::OK | ui::Icon::Information);
    EXPECT_FALSE(w->cmdSave_Click());
    ui_.verify();
    EXPECT_EQ(saved(), (QStringList{"0/0", "0/0", "0/0"})) << "nothing written";
    // Another category reloaded: the figure shown is still the drugs', the
    // check is the others'.
    w->selectCategory(2);
    w->cmdDistribute_Click();
    EXPECT_EQ(w->lblAmountLeft, QStringLiteral("250.00"));
    ui_.expectMessage(QStringLiteral("Do you want to exit?"), ui::Answer::Yes);
    EXPECT_TRUE(w->cmdSave_Click());
    EXPECT_TRUE(w->closeRequested);
    EXPECT_EQ(saved(), (QStringList{"0/0", "0/0", "400/1"}));
    // "All" never refuses.
    auto all = window();
    all->enterCell(1, phic::kShare);
    all->editorEnter(QStringLiteral("5"));
    ui_.expectMessage(QStringLiteral("Do you want to exit?"), ui::Answer::No);
    EXPECT_TRUE(all->cmdSave_Click());
    EXPECT_EQ(saved(), (QStringList{"5/1", "0/1", "400/1"}));
}

// Two items of one code and revenue centre keep a share each.
TEST_P(Distribution, SharedItemCodesKeepTheirShares)
{
    pools(300);
    item("D9", "DR", "2", 100);
    item("D9", "DR", "2", 100);
    auto w = window();
    w->cmdDistribute_Click();
    EXPECT_EQ(shares(*w), (QStringList{"200.00", "100.00"}));
    ui_.expectMessage(QStringLiteral("Do you want to exit?"), ui::Answer::No);
    w->cmdSave_Click();
    EXPECT_EQ(saved(), (QStringList{"200/1", "100/1"}));
}

// An item tagged at another workstation after the list was read: the save
// finds no compensable row for it, says so and writes no share.
TEST_P(Distribution, AnItemGoneSinceTheListSavesNothing)
{
    pools(1000);
    item("D1", "DR", "2", 600);
    item("D2", "DR", "2", 300);
    auto w = window();
    w->cmdDistribute_Click();
    const QStringList shown = shares(*w);
    db().execute(QStringLiteral("UPDATE Medicare.Medic_Compensable SET isCompensable = 1 WHERE Code = 'D2'"));
    ui_.expectMessage(QStringLiteral("Item D2 is no longer a compensable item of this claim: nothing was saved. "
                                     "Open the distribution again."))
        .withTitle(QStringLiteral("MESSAGE"));
    EXPECT_FALSE(w->cmdSave_Click());
    ui_.verify();
    EXPECT_FALSE(w->closeRequested);
    EXPECT_EQ(saved(), (QStringList{"0/0", "0/0"})) << "D1's share rolled back";
    EXPECT_EQ(shares(*w), shown);
}

// A save over shares another workstation saved since the list was read is
// refused in the clerk's words and writes nothing: another distribution of
// the claim's items, or another statement of the same clerk.
TEST_P(Distribution, ASaveOverAnotherSinceTheListSavesNothing)
{
    const struct {
        const char *what;
        const char *elsewhere;
    } cases[] = {
        {"an item's share saved elsewhere",
         "UPDATE Medicare.Medic_Compensable SET PHICAmount = 300, isDistribute = 1 WHERE Code = 'D2'"},
        {"the clerk's statement saved elsewhere",
         "INSERT INTO Medicare.tbMedSOA (IDNum, UserID, Phicamount, SOAType) VALUES ('1001', 'E001', 5, 'D')"},
    };
    std::unique_ptr<db::Database> other = fresh().openAnother();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        db().execute(QStringLiteral("DELETE FROM Medicare.Medic_Compensable WHERE IDNum = '1001'"));
        db().execute(QStringLiteral("DELETE FROM Medicare.tbMedSOA WHERE IDNum = '1001'"));
        pools(1000);
        item("D1", "DR", "2", 600);
        item("D2", "DR", "2", 300);
        auto w = window();
        w->cmdDistribute_Click();
        const QStringList shown = shares(*w);
        other->execute(QString::fromLatin1(c.elsewhere));
        const QStringList stored = saved();
        const QStringList statements = rowTexts(db(), QStringLiteral("SELECT * FROM Medicare.tbMedSOA"));
        ui_.expectMessage(QStringLiteral("This claim was changed in another window or at another workstation after you "
                                         "opened it. Reopen the claim to see the changes; nothing was saved."))
            .withTitle(QStringLiteral("MESSAGE"));
        EXPECT_FALSE(w->cmdSave_Click());
        ui_.verify();
        EXPECT_FALSE(w->closeRequested);
        EXPECT_EQ(saved(), stored) << "nothing written";
        EXPECT_EQ(rowTexts(db(), QStringLiteral("SELECT * FROM Medicare.tbMedSOA")), statements);
        EXPECT_EQ(shares(*w), shown);
    }
}

// The opening: "All" again only at TXAV, a distributed claim opens ready to
// save, a category without items lists nothing; the older twin.
TEST_P(Distribution, OpeningAndTheOlderTwin)
{
    pools(1000);
    item("D1", "DR", "2", 600, 1);
    auto w = window();
    EXPECT_FALSE(w->allSelectable);
    EXPECT_TRUE(w->cmdSave && w->cmdPart34 && !w->cmdDistribute) << "already distributed";
    w->selectCategory(3);
    EXPECT_EQ(w->grdPHICAmount.rows(), 1) << "no O.R. items: an empty list";
    w->selectCategory(0);
    EXPECT_EQ(w->category, 3) << "All cannot be chosen again";
    site(site::TXAV);
    auto txav = window();
    txav->selectCategory(1);
    txav->selectCategory(0);
    EXPECT_EQ(txav->category, 0);

    auto older = window(DistributionWindow::PHICAmount);
    EXPECT_EQ(older->rules().caption, QStringLiteral("Distribution of PHIC Amount/Discount"));
    EXPECT_FALSE(older->cmdSave) << "no distributed check";
    older->selectCategory(2);
    older->selectCategory(0);
    EXPECT_EQ(older->category, 0);
    older->cmdDistribute_Click();
    older->enterCell(1, phic::kShare);
    older->editorEnter(QStringLiteral("1"));
    EXPECT_EQ(older->lblAmountLeft, QString()) << "no amount-left figure";
    EXPECT_TRUE(older->cmdSave_Click()) << "no check, no question";
    EXPECT_TRUE(older->closeRequested);
}

// Parts 3 and 4 after the save: the report by the setting, the site, the
// distribution and the claim's package, per twin.
TEST_P(Distribution, ThePartsReport)
{
    struct Case {
        bool setting;
        const char *site;
        bool distributed;
        const char *package;
        const char *newer, *older;
    };
    const Case cases[] = {
        {false, site::TXAV, true, "5", "WhatReport=2, ReportType=0", "WhatReport=2, ReportType=0"},
        {true, site::TXAV, false, "4", "WhatReport=2, ReportType=1", "WhatReport=2, ReportType=1"},
        {true, site::TXAV, false, "1", "WhatReport=61, ReportType=0", "WhatReport=61, ReportType=0"},
        {true, "", true, "1", "WhatReport=61, ReportType=0", "WhatReport=61, ReportType=0"},
        {true, "", false, "1", "WhatReport=2, ReportType=0", "WhatReport=2, ReportType=0"},
        {true, site::ZUNTA, true, "1", "WhatReport=2, ReportType=0", "WhatReport=61, ReportType=0"},
    };
    RecordingNavigator navigator;
    for (const Case &c : cases) {
        globals().settings.isAllowDistributeSlashing = c.setting;
        site(c.site);
        db().execute(QStringLiteral("DELETE FROM Medicare.Medic_Compensable WHERE IDNum = '1001'"));
        db().execute(QStringLiteral("DELETE FROM Billing.tbBillDailyBill"));
        pools(1000, 0, 0, c.package);
        item("D1", "DR", "2", 600, c.distributed ? 1 : 0);
        for (DistributionWindow which : {DistributionWindow::PHICAmountNew, DistributionWindow::PHICAmount}) {
            const bool newer = which == DistributionWindow::PHICAmountNew;
            auto w = window(which);
            // Not distributed yet: the print's save is refused by its
            // approval, and the pages print all the same.
            w->approve = [](const QString &) { return false; };
            if (!c.distributed)
                w->cmdPart34_Click();
            else {
                w->approve = nullptr;
                if (newer)
                    ui_.expectMessage(QStringLiteral("Do you want to exit?"), ui::Answer::Yes);
                w->cmdPart34_Click();
            }
            const QStringList requests = navigator.take();
            ASSERT_EQ(requests.size(), 1);
            EXPECT_TRUE(requests[0].contains(QLatin1String(newer ? c.newer : c.older)))
                << requests[0].toStdString() << " " << c.site;
            EXPECT_TRUE(requests[0].contains(QLatin1String("PatientName=Cruz, Ana Lim")));
        }
    }
}

CLAIMSDESK_ON_BOTH_ENGINES(Distribution);
