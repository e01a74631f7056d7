// The old schedule's in-patient window offscreen, as the clerk works it:
// the doctors grid's Add, look-ups, specialization panel and role menu; the hand-off
// to the compensable-item review by the hospital's review form, with what
// the review writes back, and Distribute; the statement of account and the
// Medicare items.
#include "computation/Review.h"
#include "computation/ui/MedComputation.h"
#include "platform/ui/Controls.h"
#include "platform/ui/GridEntry.h"
#include "platform/ui/StatusSink.h"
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
        doctorComponents();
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
    EXPECT_EQ(grid->col(), 3) << "Enter goes on to the next cell the clerk may type in, the Medicare";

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
    EXPECT_EQ(grid->row(), 1) << "the clerk's move goes on";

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

// The hand-off to the review the hospital's form names: the work rows it
// clears first, its inputs, what the review writes back as it closes (the
// totals and the box, or the buttons when only viewed), then the Actual
// column refreshed from the clerk's work rows unless the review was only
// viewed (the department review's always, from every reviewer's rows), and
// the Medicare column capped again.
TEST_P(OldInPatientWindow, TheReviewByTheHospitalsForm)
{
    struct Case {
        const char *form;
        bool refreshBox, viewingOnly;
        const char *request;
        qint64 workRowsLeft; // of 3: the clerk's drugs at the pharmacy, his laboratory, another's room
        bool saveOpen;       // Save as the hand-off and the review leave it
        const char *actual;  // the Actual column after, rows 1 to 4
        const char *drugs;   // the Medicare of the drugs after, capped again
    };
    const Case cases[] = {
        {"2", true, false,
         "frmSlashingNew(IdNum=0801, CaseType=I, MedType= 1, PatientType=INPATIENT, Department=BILLING, Refreshed=true, "
         "NewCircularPatient=false, Caller=)",
         1, false, "0.00|900.00|0.00|0.00", "900.00"},
        {"2", false, true,
         "frmSlashingNew(IdNum=0801, CaseType=I, MedType= 1, PatientType=INPATIENT, Department=BILLING, Refreshed=false, "
         "NewCircularPatient=false, Caller=)",
         3, false, "500.00|900.00|300.00|0.00", "900.00"},
        {"1", true, false,
         "frmSlashing(IdNum=0801, CaseType=I, MedType= 1, PatientType=INPATIENT, NewCircularPatient=false, Caller=)", 0,
         true, "700.00|1,500.00|450.00|1,000.00", "1500.00"},
        {"1", false, true,
         "frmSlashing(IdNum=0801, CaseType=I, MedType= 1, PatientType=INPATIENT, NewCircularPatient=false, Caller=)", 3,
         false, "x|x|x|x", "200.25"},
        {"3", false, false,
         "frmNewSlashing(IdNum=0801, CaseType=I, MedType= 1, PatientType=INPATIENT, NewCircularPatient=false, Caller=)", 3,
         true, "0.00|900.00|300.00|0.00", "900.00"},
        {"3", false, true,
         "frmNewSlashing(IdNum=0801, CaseType=I, MedType= 1, PatientType=INPATIENT, NewCircularPatient=false, Caller=)", 3,
         false, "x|x|x|x", "200.25"},
    };
    globals().settings.isAllowSlashing = true;
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.form) + (c.refreshBox ? " refresh" : "") + (c.viewingOnly ? " viewing" : ""));
        globals().settings.SlashingForm = QString::fromLatin1(c.form);
        RecordingNavigator nav;
        nav.viewingOnly = c.viewingOnly;
        auto &w = window();
        auto *compute = child<ui::GridEntry>(&w, QStringLiteral("geCompute"));
        child<QRadioButton>(&w, QStringLiteral("optIntensive"))->click();
        ASSERT_TRUE(ui::isOwnEnabled(button(w, "cmdSlashing")));
        if (c.refreshBox)
            child<QCheckBox>(&w, QStringLiteral("chkRecompute"))->click();
        // The claim's work rows as earlier reviews left them.
        db().execute(QStringLiteral("DELETE FROM Medicare.Medic_DumpCompensable"));
        db().execute(QStringLiteral("INSERT INTO Medicare.Medic_DumpCompensable (IDNum, UserID, Code, RevenueID, amount, "
                                    "LocationID) VALUES ('0801', 'E001', 'A', 'DR', 900, '20'), "
                                    "('0801', 'E001', 'B', 'LB', 300, '30'), ('0801', 'E002', 'C', 'RB', 500, NULL)"));
        w.act([&w] {
            w.core()->enable(QStringLiteral("cmdSave"), false);
            for (int r = 1; r <= 4; ++r)
                w.core()->geCompute.setText(r, 4, QStringLiteral("x"));
        });
        QString totals;
        nav.whileOpen = [&](const nav::WindowRequest &r) {
            // The review window of the request, with its inputs, closing
            // after it wrote the insurer's shares.
            computation::Review review(db(), r.window == u"frmSlashingNew"   ? computation::ReviewWindow::SlashingNew
                                             : r.window == u"frmNewSlashing" ? computation::ReviewWindow::NewSlashing
                                                                             : computation::ReviewWindow::Slashing);
            for (const nav::Input &in : r.inputs)
                review.setInput(in.name, in.value);
            review.viewingOnly = c.viewingOnly;
            ASSERT_NE(review.caller, nullptr);
            const char *shares[] = {"1000", "200.25", "0.25", ""};
            for (int row = 1; row <= 4; ++row)
                review.caller->setComputeText(row, 2, QString::fromLatin1(shares[row - 1]));
            review.cmdExit_Click();
            totals = review.caller->computeText(5, 2);
        };
        button(w, "cmdSlashing")->click();
        EXPECT_EQ(nav.take(), QStringList{QString::fromLatin1(c.request)});
        EXPECT_EQ(count(db(), QStringLiteral("SELECT COUNT(*) FROM Medicare.Medic_DumpCompensable")), c.workRowsLeft);
        QStringList actual;
        for (int r = 1; r <= 4; ++r)
            actual << compute->textMatrix(r, 4);
        EXPECT_EQ(actual.join(u'|'), QLatin1String(c.actual));
        EXPECT_EQ(compute->textMatrix(2, 2), QLatin1String(c.drugs));
        EXPECT_EQ(ui::isOwnEnabled(button(w, "cmdSave")), c.saveOpen);
        EXPECT_EQ(ui::isOwnEnabled(button(w, "cmdPrint34")), !c.viewingOnly);
        if (!c.viewingOnly && QByteArray(c.form) != "3") {
            EXPECT_EQ(totals, QStringLiteral("1,200.50")) << "rows 1 to 4 summed by the review";
            EXPECT_FALSE(child<QCheckBox>(&w, QStringLiteral("chkRecompute"))->isChecked()) << "cleared by the review";
        } else {
            EXPECT_NE(totals, QStringLiteral("1,200.50"));
            EXPECT_EQ(child<QCheckBox>(&w, QStringLiteral("chkRecompute"))->isChecked(), c.refreshBox);
        }
        EXPECT_EQ(w.core()->RefreshSlashedItems, c.refreshBox) << "clearing the box does not undo it";
        ui::unloadAll();
    }

    // Without a membership type chosen the department review is told the
    // type whose rates the grid used, the claim's own (3 on file); the
    // others have the first type chosen first.
    db().execute(QStringLiteral("DELETE FROM Medicare.tbMedPatient WHERE IDNum = '0801'"));
    db().execute(QStringLiteral("INSERT INTO Medicare.tbMedPatient (IDNum, HospNum, MemberType) VALUES ('0801', 'H1', '3')"));
    for (const auto &[form, medType] : {std::pair{"2", "MedType= 3,"}, std::pair{"1", "MedType= 1,"}, std::pair{"3", "MedType= 1,"}}) {
        SCOPED_TRACE(form);
        globals().settings.SlashingForm = QString::fromLatin1(form);
        RecordingNavigator nav;
        auto &w = window();
        child<QRadioButton>(&w, QStringLiteral("optIntensive"))->click();
        w.act([&w] { w.core()->cmbType.position = -1; });
        button(w, "cmdSlashing")->click();
        const QString request = nav.take().value(0);
        EXPECT_TRUE(request.contains(QLatin1String(medType))) << request.toStdString();
        EXPECT_EQ(w.core()->cmbType.position, QByteArray(form) == "2" ? -1 : 0);
        ui::unloadAll();
    }
}

// Distribute saves, keeps the window open and opens the allocation of the
// insurer's share, also when the save is refused; Save then closes it.
TEST_P(OldInPatientWindow, Distribute)
{
    globals().settings.isAllowSlashing = true;
    globals().settings.isAllowDistributeSlashing = true;
    db().execute(QStringLiteral("UPDATE Patient_Data.tbPatient SET Invoicenumber = 'SI-1', isAdjust = 0 WHERE IDNum = '0801'"));
    RecordingNavigator nav;
    auto &w = window();
    w.act([&w] { w.core()->enable(QStringLiteral("cmdDistribute")); });
    ui_.expectMessage(QStringLiteral("You cannot make any adjustments in this account because its already been endorsed."))
        .withTitle(QStringLiteral("MESSAGE"));
    button(w, "cmdDistribute")->click();
    ui_.verify();
    EXPECT_EQ(nav.take(), QStringList{"frmPHICAmountNew(IdNum=0801)"});
    EXPECT_TRUE(w.isLoaded());
    EXPECT_FALSE(w.SavedEntry());

    db().execute(QStringLiteral("UPDATE Patient_Data.tbPatient SET Invoicenumber = NULL WHERE IDNum = '0801'"));
    button(w, "cmdDistribute")->click();
    EXPECT_EQ(nav.take(), QStringList{"frmPHICAmountNew(IdNum=0801)"});
    EXPECT_TRUE(w.isLoaded()) << "its save keeps the window open";
    EXPECT_TRUE(w.SavedEntry());
    EXPECT_EQ(count(db(), QStringLiteral("SELECT COUNT(*) FROM Medicare.tbMedActual WHERE IDNum = '0801'")), 1);

    w.act([&w] { w.core()->enable(QStringLiteral("cmdSave")); });
    button(w, "cmdSave")->click();
    EXPECT_FALSE(w.isLoaded()) << "the next save closes it";
}

// The statement of account: the clerk's work rows of the claim filled
// afresh from the bill for each print (another clerk's left alone), report
// 1 with the claim and the clerk; the Medicare items: report 66 with the
// patient's name. Both say what they do in the main window's status bar.
TEST_P(OldInPatientWindow, TheStatementOfAccountAndTheMedicareItems)
{
    struct Sink : ui::StatusSink {
        QStringList texts;
        void setStatusText(int panel, const QString &text) override { texts << QString::number(panel) + u':' + text; }
    } sink;
    db().execute(QStringLiteral("INSERT INTO Medicare.Medic_ChargesStatement (IDNum, UserID, Amount) VALUES ('0801', 'E002', 5)"));
    RecordingNavigator nav;
    QList<qint64> rowsShown;
    nav.whileOpen = [&](const nav::WindowRequest &) {
        rowsShown << count(db(), QStringLiteral("SELECT COUNT(*) FROM Medicare.Medic_ChargesStatement "
                                                "WHERE IDNum = '0801' AND UserID = 'E001'"));
    };
    auto &w = window();
    w.setStatusSink(&sink);
    button(w, "cmdCharges")->click();
    EXPECT_EQ(nav.take(), QStringList{"frmView(WhatReport=1, IdNum=0801, UserID=E001)"});
    EXPECT_EQ(sink.texts, (QStringList{"1:Gathering Data...", "1:Generating Report", "1:"}));
    db().execute(QStringLiteral("INSERT INTO Billing.tbBillDailyBill (IDNum, RevenueID, ItemID, Quantity, Amount) "
                                "VALUES ('0801', 'DR', 'Y', 2, 80)"));
    button(w, "cmdCharges")->click();
    EXPECT_EQ(rowsShown, (QList<qint64>{4, 5})) << "the bill as it stands at each print";
    EXPECT_EQ(count(db(), QStringLiteral("SELECT COUNT(*) FROM Medicare.Medic_ChargesStatement WHERE UserID = 'E002'")), 1);
    nav.take();

    sink.texts.clear();
    nav.whileOpen = nullptr;
    button(w, "cmdMedItems")->click();
    EXPECT_EQ(nav.take(),
              QStringList{"frmView(WhatReport=66, ReportType=0, UserID=E001, IdNum=0801, PatientName= Cruz, Ana Lim)"});
    EXPECT_EQ(sink.texts, (QStringList{"1:Generating Report", "1:"}));
    EXPECT_TRUE(w.isLoaded());

    // A report that fails says so and leaves no status; the window stays.
    for (const char *print : {"cmdCharges", "cmdMedItems"}) {
        SCOPED_TRACE(print);
        sink.texts.clear();
        nav.whileOpen = [](const nav::WindowRequest &) { throw std::runtime_error("the report cannot be opened"); };
        ui_.expectMessage(QStringLiteral("ERROR : the report cannot be opened"));
        button(w, print)->click();
        ui_.verify();
        EXPECT_EQ(sink.texts.value(sink.texts.size() - 1), QStringLiteral("1:"));
        EXPECT_TRUE(w.isLoaded());
    }
    EXPECT_EQ(count(db(), QStringLiteral("SELECT COUNT(*) FROM Medicare.Medic_ChargesStatement WHERE UserID = 'E001'")), 0);
}

// The role menu of the old window: its refusals and their texts (a numbered
// role refused alike whether a lower one is free or its number is taken,
// the fourth and fifth silently), and its ticks, which reach the third of
// each role only.
TEST_P(OldInPatientWindow, TheRoleMenusRulesTextsAndTicks)
{
    struct Case {
        const char *what;
        QStringList roles; // rows 1 to n, as loaded
        int row;
        const char *item;
        const char *given; // the row's role after, or nothing
        const char *refusal;
    };
    const Case cases[] = {
        {"P2 before any P", {"", ""}, 2, "mnuPhysician2", nullptr, "Physician is still available!"},
        {"P on a second row", {"P", ""}, 2, "mnuPhysician", nullptr, "This item is already tagged!"},
        {"A on a second row", {"A", ""}, 2, "mnuAnes", nullptr, "This item is already tag!"},
        {"S4 while S3 is free: nothing said", {"S", "S2", ""}, 3, "mnuSurgeon4", nullptr, ""},
        {"S5 after S to S4", {"S", "S2", "S3", "S4", ""}, 5, "mnuSurgeon5", "S5", nullptr},
        {"two rows loaded A: A2 on one of them", {"A", "A"}, 2, "mnuAnes2", "A2", nullptr},
        {"two rows loaded P: P2 on neither", {"P", "P"}, 2, "mnuPhysician2", nullptr, "Physician is still available!"},
        {"S3 without S2", {"S", ""}, 2, "mnuSurgeon3", nullptr, "Surgeon/Surgeon2 is still Available!"},
        {"the blank item clears without a check", {"S", "S"}, 1, "mnuBlank", "", nullptr},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        auto w = open("0801", computation::ComputationWindow::InPatientOld);
        w->geDoctor.setRows(static_cast<int>(c.roles.size()) + 1);
        for (int r = 1; r <= c.roles.size(); ++r) {
            w->geDoctor.setText(r, 0, QStringLiteral("D1"));
            w->geDoctor.setText(r, 1, QStringLiteral("Reyes, Ben"));
            w->geDoctor.setText(r, 4, c.roles[r - 1]);
        }
        chooseRole(*w, c.row, c.item, c.refusal, c.given);
    }

    // The ticks: the row's role among the first three of each, else none.
    auto w = open("0801", computation::ComputationWindow::InPatientOld);
    w->geDoctor.setText(1, 0, QStringLiteral("D1"));
    w->geDoctor.setText(1, 1, QStringLiteral("Reyes, Ben"));
    w->geDoctor.row = 1;
    QHash<QString, bool> ticks;
    w->dialogs.roleMenu = [&] {
        ticks = w->roleTicks;
        return QString();
    };
    for (const auto &[role, ticked] : {std::pair{"S3", "mnuSurgeon3"}, std::pair{"A4", ""}, std::pair{"X", ""}}) {
        SCOPED_TRACE(role);
        w->geDoctor.setText(1, 4, QString::fromLatin1(role));
        w->geDoctor_MouseDown(2);
        QStringList on;
        for (auto i = ticks.cbegin(); i != ticks.cend(); ++i)
            if (i.value())
                on << i.key();
        EXPECT_EQ(on, *ticked ? QStringList{QString::fromLatin1(ticked)} : QStringList());
        EXPECT_FALSE(ticks.contains(QStringLiteral("mnuSurgeon4"))) << "the fourth and fifth are never ticked";
    }
}

// With the department review, the opening offers Save, Part 3 and 4 and
// Distribute only when the clerk himself has review rows of the claim:
// another clerk's review does not count.
TEST_P(OldInPatientWindow, TheReviewButtonsFollowTheClerksOwnReview)
{
    globals().settings.isAllowSlashing = true;
    globals().settings.SlashingForm = QStringLiteral("2");
    for (const auto &[reviewer, open] : {std::pair{"E001", true}, std::pair{"E002", false}}) {
        SCOPED_TRACE(reviewer);
        db().execute(QStringLiteral("DELETE FROM Medicare.Medic_DumpCompensable"));
        db().execute(QStringLiteral("INSERT INTO Medicare.Medic_DumpCompensable (IDNum, UserID, Code) VALUES ('0801', ?, 'A')"),
                     {QString::fromLatin1(reviewer)});
        auto &w = window();
        for (const char *name : {"cmdSave", "cmdPrint34", "cmdDistribute"})
            EXPECT_EQ(ui::isOwnEnabled(button(w, name)), open) << name;
        ui::unloadAll();
    }
}

// Part 3 and 4 hand the viewer the saved totals (empty for 0), the
// patient's hospital number and room; the tentative pages the screen's
// amounts, after which Save stores the computation and keeps the window.
TEST_P(OldInPatientWindow, PartsThreeAndFourAndTheTentativePages)
{
    db().execute(QStringLiteral("UPDATE Patient_Data.tbPatient SET RoomID = 'W-12' WHERE IDNum = '0801'"));
    RecordingNavigator nav;
    auto &w = window();
    w.act([&w] { w.core()->enable(QStringLiteral("cmdPrint34")); });
    button(w, "cmdPrint34")->click();
    const QStringList printed = nav.take();
    ASSERT_EQ(printed.size(), 1);
    EXPECT_TRUE(printed[0].startsWith(QStringLiteral("frmView(PatientName= Cruz, Ana Lim, TotalDeduction=2,550.00, TotalPF=, "
                                                     "WhatReport=2,")))
        << printed[0].toStdString();
    EXPECT_TRUE(printed[0].endsWith(QStringLiteral("UserID=E001, IdNum=0801, HospNum=H1, RoomID=W-12)"))) << printed[0].toStdString();
    EXPECT_TRUE(w.isLoaded());

    db().execute(QStringLiteral("DELETE FROM Medicare.tbMedActual"));
    ui::unloadAll();
    auto &v = window();
    button(v, "cmdTentative")->click();
    EXPECT_TRUE(nav.take().value(0).contains(QLatin1String("WhatReport=44")));
    EXPECT_EQ(count(db(), QStringLiteral("SELECT COUNT(*) FROM Medicare.tbMedActual")), 0) << "nothing saved";
    v.act([&v] { v.core()->enable(QStringLiteral("cmdSave")); });
    button(v, "cmdSave")->click();
    EXPECT_TRUE(v.SavedEntry());
    EXPECT_TRUE(v.isLoaded()) << "the save after the tentative pages keeps the window";
}

CLAIMSDESK_ON_BOTH_ENGINES(OldInPatientWindow);
