// The windows over a claim's items, offscreen: what each shows of its core
// and the clerk's keys and clicks reaching it.
#include "computation/ui/CompensableWindows.h"
#include "platform/ui/ListCellEditor.h"
#include "platform/ui/ListGrid.h"
#include "tests/computation/ComputationFixtures.h"
#include "tests/support/WidgetFinder.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>

using namespace cd;
using namespace cd::test;

namespace {

class CompensableWindows : public ComputationTest {
protected:
    void SetUp() override
    {
        ComputationTest::SetUp();
        db().execute(QStringLiteral("DELETE FROM Billing.tbBillDailyBill"));
        db().execute(QStringLiteral("INSERT INTO Medicare.tbMedActual (IDNum, MedDrug, MedOthers, MedOR, PackageID) "
                                    "VALUES ('1001', 1000, 0, 0, '11')"));
        for (const auto &[code, amount] : {std::pair{"D1", 600}, {"D2", 700}}) {
            db().execute(QStringLiteral("INSERT INTO Medicare.Medic_Compensable (IDNum, Code, RevenueID, Position, "
                                        "isCompensable, isDistribute, PHICAmount) VALUES ('1001', ?, 'DR', '2', 0, 0, 0)"),
                         {QString::fromLatin1(code)});
            db().execute(QStringLiteral("INSERT INTO Billing.tbBillDailyBill (IDNum, RevenueID, ItemID, Quantity, Amount) "
                                        "VALUES ('1001', 'DR', ?, 1, ?)"),
                         {QString::fromLatin1(code), amount});
        }
    }
    void TearDown() override
    {
        ui::unloadAll();
        ComputationTest::TearDown();
    }
};

} // namespace

TEST_P(CompensableWindows, DistributionShowsItsCoreAndTakesTheClerksEntries)
{
    auto &w = ui::instance<frmPHICAmountNew>();
    w.IdNum = QStringLiteral("1001");
    w.load();
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Distribution of PHIC Amount"));
    EXPECT_EQ(child<QLabel>(&w, QStringLiteral("lblName"))->text(), QStringLiteral(" Cruz, Ana Lim"));
    auto *grid = child<ui::ListGrid>(&w, QStringLiteral("grdPHICAmount"));
    EXPECT_EQ(grid->rows(), 3);
    EXPECT_EQ(grid->textMatrix(0, 8).trimmed(), QStringLiteral("PHIC"));
    EXPECT_EQ(grid->textMatrix(1, 9), QStringLiteral("DRUGS"));
    EXPECT_FALSE(child<QRadioButton>(&w, QStringLiteral("OptSearch(0)"))->isEnabled()) << "All, chosen once";
    EXPECT_FALSE(child<QPushButton>(&w, QStringLiteral("cmdSave"))->isEnabled());
    child<QPushButton>(&w, QStringLiteral("cmdDistribute"))->click();
    EXPECT_EQ(grid->textMatrix(2, 8), QStringLiteral("400.00"));
    EXPECT_TRUE(child<QPushButton>(&w, QStringLiteral("cmdSave"))->isEnabled());
    // The editor over a share: Enter writes it and the figures follow.
    grid->setRow(1);
    grid->setCol(8);
    emit grid->enterCell();
    auto *editor = child<ui::ListCellEditor>(&w, QStringLiteral("txtEntry"));
    EXPECT_FALSE(editor->isHidden());
    editor->setText(QStringLiteral("550"));
    QTest::keyClick(editor, Qt::Key_Return);
    EXPECT_EQ(grid->textMatrix(1, 8), QStringLiteral("550.00")) << "to the centavo, as it is stored";
    EXPECT_EQ(child<QLabel>(&w, QStringLiteral("lblAmountLeft"))->text(), QStringLiteral("50.00"));
    EXPECT_EQ(grid->row(), 2);
    ui_.expectMessage(QStringLiteral("Do you want to exit?"), ui::Answer::Yes);
    child<QPushButton>(&w, QStringLiteral("cmdSave"))->click();
    EXPECT_FALSE(ui::isInstantiated<frmPHICAmountNew>()) << "Yes closes it";
}

TEST_P(CompensableWindows, ViewerTypesCapitalsAndMovesToTheRowFound)
{
    db().execute(QStringLiteral(
        "INSERT INTO Build_File.tbcoChargeItem (ListName, ItemID, Description, Classification, MedType, isSupply) "
        "VALUES ('Drugs', '1001', 'AMOXICILLIN', 'M', '2', 0), ('Drugs', '1002', 'ASPIRIN', 'M', '2', 0)"));
    auto &w = ui::instance<frmVwCompenseMed>();
    w.load();
    auto *grid = child<ui::ListGrid>(&w, QStringLiteral("grdCompenseMed"));
    EXPECT_EQ(grid->rows(), 3);
    EXPECT_EQ(grid->textMatrix(0, 4).trimmed(), QStringLiteral("Generic Name"));
    auto *search = child<QLineEdit>(&w, QStringLiteral("txtSearch"));
    QTest::keyClicks(search, QStringLiteral("as"));
    EXPECT_EQ(search->text(), QStringLiteral("AS"));
    EXPECT_EQ(grid->textMatrix(grid->row(), 1), QStringLiteral("1002"));
    child<QPushButton>(&w, QStringLiteral("cmdExit"))->click();
    EXPECT_FALSE(ui::isInstantiated<frmVwCompenseMed>());
}

TEST_P(CompensableWindows, ManualAllocationTakesOnlyAmountsAndCommitsOnEnter)
{
    auto &w = ui::instance<frmManualComputation>();
    w.inputs.IdNum = QStringLiteral("1001");
    w.inputs.PackageID = QStringLiteral("11");
    w.inputs.Package = QStringLiteral("PNEUMONIA I");
    w.inputs.PackageAmount = 1000;
    w.load();
    auto *items = child<ui::ListGrid>(&w, QStringLiteral("grdManualAllocation"));
    ASSERT_EQ(items->rows(), 3) << "the first centre's items";
    EXPECT_EQ(child<QLabel>(&w, QStringLiteral("lblAllocatableAmount"))->text(), QStringLiteral("1000.00"));
    items->setRow(1);
    items->setCol(3);
    emit items->cellClick();
    auto *editor = child<ui::ListCellEditor>(&w, QStringLiteral("txtPHICAmount"));
    ASSERT_FALSE(editor->isHidden());
    editor->selectAll();
    QTest::keyClicks(editor, QStringLiteral("2a5-0"));
    EXPECT_EQ(items->textMatrix(1, 3), QStringLiteral("250")) << "letters and signs dropped, each change in the cell";
    QTest::keyClick(editor, Qt::Key_Return);
    EXPECT_TRUE(editor->isHidden());
    EXPECT_EQ(child<QLabel>(&w, QStringLiteral("lblAllocatableAmount"))->text(), QStringLiteral("750.00"));
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT SUM(amount) FROM Medicare.Medic_DumpCompensable")).toDouble(), 250);
}

CLAIMSDESK_ON_BOTH_ENGINES(CompensableWindows);
