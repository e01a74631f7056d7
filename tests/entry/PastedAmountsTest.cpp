// Claim Form 1's grid of the member's confinements in other hospitals: an
// amount cell takes digits and a point as keys. Text pasted into its
// editor and entered goes as those keys would leave it (no sign, no
// exponent, no letters), and the row stored holds the amounts the grid
// shows, on both engines.
#include "entry/ui/Form1Entry.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DateControls.h"
#include "platform/ui/ListCellEditor.h"
#include "platform/ui/ListGrid.h"
#include "tests/entry/Form1Fixture.h"
#include "tests/support/RowTexts.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QRadioButton>
#include <QtTest/QTest>

using namespace cd;
using namespace cd::test;

namespace {

class PastedAmounts : public Form1Test {};

TEST_P(PastedAmounts, AnAmountPastedIntoTheOtherHospitalsGridGoesAsItsKeysWouldLeaveIt)
{
    choose(QStringLiteral("1001"));
    openForm1Entry(false);
    auto &w = ui::instance<frmForm1Entry>();
    w.activateWindow();
    w.txtMemNumber->setText(QStringLiteral("190501234567"));
    QTest::keyClick(w.txtMemNumber, Qt::Key_Return);
    w.geList->setRow(1);
    w.geList->setCol(1);
    w.geList_EnterCell();
    w.txtMBCondate->setText(QStringLiteral("12282019-01032020"));
    QTest::keyClick(w.txtMBCondate, Qt::Key_Return);

    const auto paste = [&w](const char *text) {
        EXPECT_TRUE(ui::isShown(w.txtEntry));
        w.txtEntry->setFocus();
        w.txtEntry->selectAll();
        QGuiApplication::clipboard()->setText(QString::fromUtf8(text));
        w.txtEntry->paste();
        QTest::keyClick(w.txtEntry, Qt::Key_Return);
    };
    ASSERT_EQ(w.geList->col(), 2);
    paste("st. luke's");
    EXPECT_EQ(w.geList->textMatrix(1, 2), QStringLiteral("ST. LUKE'S"));
    // The amount cells in their order: room and board, drugs, others, O.R.,
    // physician, surgeon, anesthesiologist.
    const struct {
        const char *pasted;
        const char *shown;
    } amounts[] = {{"-500", "500.00"},  {"1e3", "13.00"},       {"2d2", "22.00"}, {"1,250.50", "1250.50"},
                   {"PHP 75", "75.00"}, {"12.3.4", "12.30"}, {"-0.5", "0.50"}};
    for (int i = 0; i < 7; ++i) {
        SCOPED_TRACE(amounts[i].pasted);
        ASSERT_EQ(w.geList->col(), 3 + i);
        paste(amounts[i].pasted);
        EXPECT_EQ(w.geList->textMatrix(1, 3 + i), QString::fromLatin1(amounts[i].shown));
    }

    // Saved with the form; the window closes after it.
    w.optRelative[0]->setChecked(true);
    w.cmdCheckMDR_Click();
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(rowTexts(db(), QStringLiteral("SELECT OrderNum, HospitalName, RoomAndBoard, Drugs, Others, ORFee, "
                                            "PhysicianFee, SurgeonFee, AnesFee FROM Medicare.tbPHICOtherHospital "
                                            "WHERE MemberNumber = '190501234567'")),
              QStringList{"1|ST. LUKE'S|500|13|22|1250.5|75|12.3|0.5"});
}

} // namespace

CLAIMSDESK_ON_BOTH_ENGINES(PastedAmounts);
