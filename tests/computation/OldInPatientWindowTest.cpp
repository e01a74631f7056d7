// The old schedule's in-patient window offscreen, as the clerk works it:
// the doctors grid's Add, look-ups and specialization panel; the hand-off
// to the compensable-item review by the hospital's review form, with what
// the review writes back, and Distribute; the statement of account and the
// Medicare items.
#include "computation/Review.h"
#include "computation/ui/MedComputation.h"
#include "platform/components/DoctorComponent.h"
#include "platform/components/DoctorList.h"
#include "platform/ui/Controls.h"
#include "platform/ui/GridEntry.h"
#include "tests/computation/ComputationFixtures.h"
#include "tests/support/RecordingNavigator.h"
#include "tests/support/RowTexts.h"
#include "tests/support/WidgetFinder.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>

using namespace cd;
using namespace cd::test;

namespace {

class OldInPatientWindow : public ComputationTest {
protected:
    void SetUp() override
    {
        ComputationTest::SetUp();
        Globals &g = globals();
        const ConnectionSource shared = []() -> db::Database & { return globals().db(); };
        g.gDoctor = std::make_unique<DoctorComponent>();
        g.gDoctor->InitConnection(shared);
        g.gDoctorList = std::make_unique<DoctorList>();
        g.gDoctorList->InitConnection(shared);
        g.gDoctorList->Picker = [this](const PickRequest &r) -> std::optional<QString> {
            lists << r.criteria;
            if (pick.isEmpty())
                return std::nullopt;
            return pick;
        };
        stay("0801", "H1", "2008-06-02 08:00", "2008-06-05 10:00");
        bill("0801", {700, 1500, 450, 1000});
        db().execute(QStringLiteral("INSERT INTO Medicare.tbMedRates (Type, Category, RoomAndBoard, Drugs, Others, ORFee) "
                                    "VALUES ('1', 'A', 300, 1000, 500, 400), ('1', 'B', 400, 2000, 800, 600)"));
        db().execute(QStringLiteral("INSERT INTO Build_File.tbcoDoctor (DoctorID, LastName, FirstName, PMCC) VALUES "
                                    "('D1', 'Reyes', 'Ben', 'IM'), ('D2', 'Santos', 'Carla', NULL)"));
        // D1's fees on the claim, as the look-ups read them; no saved doctor.
        db().execute(QStringLiteral("INSERT INTO Medicare.tbMedDoctors (IDNum, DocCode, DocType, actualPF, MedicarePF) "
                                    "VALUES ('0801', 'D1', 'P', 3000, 1200)"));
    }
    void TearDown() override
    {
        ui::unloadAll();
        ComputationTest::TearDown();
    }

    frmMedComputation &window()
    {
        auto &w = ui::instance<frmMedComputation>();
        w.IdNum = QStringLiteral("0801");
        w.load();
        // The bill closed long ago: returning from a dialog asks nothing.
        w.core()->blnComputationInBilling = true;
        grid = child<ui::GridEntry>(&w, QStringLiteral("geDoctor"));
        return w;
    }
    QPushButton *button(QWidget &w, const char *name) { return child<QPushButton>(&w, QString::fromLatin1(name)); }

    // The clerk in a doctor's cell: the cell made current, the text typed.
    void typeInto(int row, int col, const QString &text)
    {
        grid->setRow(row);
        grid->setCol(col);
        if (!text.isEmpty())
            QTest::keyClicks(grid, text);
    }
    void enter() { QTest::keyClick(grid, Qt::Key_Return); }
    QStringList doctorRow(int row) const
    {
        QStringList out;
        for (int c = 0; c < grid->cols(); ++c)
            out << grid->textMatrix(row, c);
        return out;
    }

    ui::GridEntry *grid = nullptr;
    QStringList lists; // the doctor list's filters, as shown
    QString pick;      // the doctor the clerk picks there, "" for none
};

} // namespace

// A new window has one empty doctor row: Add asks for a doctor first; a
// typed code and Enter fill the row; Add then opens a row for the next
// doctor and waits until that one has a code. An unknown code opens the
// list filtered by it; a list closed unchosen leaves the row; Enter on an
// emptied code clears the row.
TEST_P(OldInPatientWindow, AddAndTheLookUpByEnter)
{
    auto &w = window();
    ASSERT_EQ(grid->rows(), 2);
    EXPECT_EQ(grid->cols(), 6);
    EXPECT_EQ(grid->colWidth(5), 0) << "the own-fee column is hidden";
    EXPECT_TRUE(grid->colLocked(5));
    EXPECT_EQ(doctorRow(1), QStringList(6, QString()));

    ui_.expectMessage(QStringLiteral("Please enter at least one doctor."))
        .withTitle(QStringLiteral("TITLE"))
        .withStyle(ui::Buttons::OK | ui::Icon::Information);
    button(w, "cmdAdd")->click();
    ui_.verify();
    EXPECT_EQ(grid->rows(), 2);

    typeInto(1, 0, QStringLiteral("D1"));
    enter();
    EXPECT_EQ(doctorRow(1), (QStringList{"D1", "Reyes, Ben", "3000.00", "1200.00", "", "3000.00"}))
        << "the fees of the claim; the Actual kept in the hidden column";
    EXPECT_TRUE(lists.isEmpty());

    button(w, "cmdAdd")->click();
    EXPECT_EQ(grid->rows(), 3);
    EXPECT_EQ(grid->row(), 2);
    EXPECT_EQ(grid->col(), 0);
    button(w, "cmdAdd")->click();
    EXPECT_EQ(grid->rows(), 3) << "not before the new row has a code";

    typeInto(2, 0, QStringLiteral("SAN"));
    enter();
    EXPECT_EQ(lists.value(0), QStringLiteral("SAN"));
    EXPECT_EQ(grid->textMatrix(2, 1), QString()) << "closed unchosen";
    pick = QStringLiteral("D2");
    typeInto(2, 0, QStringLiteral("SAN"));
    enter();
    EXPECT_EQ(doctorRow(2), (QStringList{"D2", "Santos, Carla", "0.00", "0.00", "", "0.00"}))
        << "a doctor without fees on the claim";
    pick.clear();

    // The code emptied: the name, the fees, the role and the hidden column go.
    grid->setTextMatrix(1, 4, QStringLiteral("S"));
    typeInto(1, 0, QString());
    QTest::keyClick(grid, Qt::Key_F2);
    QTest::keyClick(grid, Qt::Key_Backspace);
    QTest::keyClick(grid, Qt::Key_Backspace);
    enter();
    EXPECT_EQ(doctorRow(1).mid(1), QStringList(5, QString()));
    EXPECT_EQ(grid->row(), 1);
    EXPECT_EQ(grid->col(), 1);
    EXPECT_EQ(w.core()->geDoctor.text(1, 1), QString());
}

// Leaving a typed code looks it up without the fee steps; a list closed
// unchosen keeps the code cell current. The look-up button shows the whole
// list whatever the cell holds, and the fee caps follow; on an erased code
// it clears the row.
TEST_P(OldInPatientWindow, TheLookUpOnLeavingTheCellAndTheButton)
{
    db().execute(QStringLiteral("INSERT INTO Medicare.tbMedActualDoctor (IdNum, DoctorID, DocType, OrderNum) VALUES "
                                "('0801', 'D2', 'A', 1)"));
    auto &w = window();
    db().execute(QStringLiteral("INSERT INTO Medicare.tbMedHospital (PCF) VALUES (40)"));
    button(w, "cmdAdd")->click();
    typeInto(2, 0, QStringLiteral("D1"));
    QTest::keyClick(grid, Qt::Key_Up);
    EXPECT_EQ(doctorRow(2), (QStringList{"D1", "Reyes, Ben", "3000.00", "1200.00", "", ""}))
        << "the hidden column is Enter's alone";

    button(w, "cmdAdd")->click();
    typeInto(3, 0, QStringLiteral("ZZ"));
    QTest::keyClick(grid, Qt::Key_Up);
    EXPECT_EQ(lists, QStringList{"ZZ"});
    EXPECT_EQ(grid->row(), 3);
    EXPECT_EQ(grid->col(), 0) << "back in the code cell";
    EXPECT_EQ(grid->textMatrix(3, 1), QString());

    // The button on a known code: the whole list; the surgeon picked there
    // is capped at once (100 units at 40: a fee below 4,000.00 is his share).
    lists.clear();
    grid->setTextMatrix(1, 4, QStringLiteral("S"));
    w.act([&w] { w.core()->lblRUV = QStringLiteral(" 100"); });
    pick = QStringLiteral("D1");
    typeInto(1, 0, QString());
    QTest::keyClick(grid, Qt::Key_Down, Qt::AltModifier);
    EXPECT_EQ(lists, QStringList{QString()});
    EXPECT_EQ(doctorRow(1).mid(0, 5), (QStringList{"D1", "Reyes, Ben", "3000.00", "3000.00", "S"}));
    pick.clear();

    // The code erased, then the button: the row is emptied, no list.
    lists.clear();
    typeInto(1, 0, QString());
    QTest::keyClick(grid, Qt::Key_F2);
    QTest::keyClick(grid, Qt::Key_Backspace);
    QTest::keyClick(grid, Qt::Key_Backspace);
    QTest::keyClick(grid, Qt::Key_Down, Qt::AltModifier);
    EXPECT_TRUE(lists.isEmpty());
    EXPECT_EQ(doctorRow(1), QStringList(6, QString()));
    EXPECT_EQ(grid->col(), 1);
}

// A click on a code shows the doctor's specialization, or says there is
// none in the small font; a click elsewhere, or the grid losing the focus,
// hides it.
TEST_P(OldInPatientWindow, TheSpecializationOfTheDoctorClicked)
{
    db().execute(QStringLiteral("INSERT INTO Medicare.tbMedActualDoctor (IdNum, DoctorID, DocType, OrderNum) VALUES "
                                "('0801', 'D1', 'S', 1), ('0801', 'D2', 'A', 2)"));
    auto &w = window();
    auto *frame = child<QGroupBox>(&w, QStringLiteral("fraDocSpec"));
    auto *label = child<QLabel>(&w, QStringLiteral("lblDocSpec"));
    const auto click = [this](int row, int col) {
        grid->setRow(row);
        grid->setCol(col);
        emit grid->cellClick();
    };
    click(1, 0);
    EXPECT_FALSE(frame->isHidden());
    EXPECT_EQ(label->text(), QStringLiteral("Specialization Code: IM"));
    EXPECT_EQ(label->font().pointSize(), 12);
    click(2, 0);
    EXPECT_EQ(label->text(), QStringLiteral("No Doctor's Specialization! Contact EDP for more assistance!"));
    EXPECT_EQ(label->font().pointSize(), 9);
    click(2, 1);
    EXPECT_TRUE(frame->isHidden());
    click(1, 0);
    emit grid->lostFocus();
    EXPECT_TRUE(frame->isHidden());
    // The same code cell clicked again shows it again.
    click(1, 0);
    EXPECT_FALSE(frame->isHidden());
}

CLAIMSDESK_ON_BOTH_ENGINES(OldInPatientWindow);
