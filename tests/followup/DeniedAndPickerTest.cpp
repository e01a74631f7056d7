// The denial window (the record shown, the dates checked in their order,
// the save, the letter marked and opened only when the save wrote, a save
// refused over another workstation's save it has not seen) and the
// receipt picker (the site's receipts of the period, the period's checks, a
// period typed, a period without receipts, the pick).
#include "followup/PaymentSave.h"
#include "followup/ui/Denied.h"
#include "followup/ui/SearchOR.h"
#include "platform/ui/DateControls.h"
#include "platform/ui/Events.h"
#include "platform/ui/ListGrid.h"
#include "tests/followup/PaymentWindowFixture.h"
#include "tests/support/NeighbourClaim.h"
#include "tests/support/SavedElsewhere.h"

#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QtTest/QTest>

using namespace cd;
using namespace cd::test;

namespace {

class Denied : public PaymentWindowTest {
protected:
    void SetUp() override
    {
        PaymentWindowTest::SetUp();
        claim(db(), "1001");
        // Claim 1002 beside it, denied, its letter printed: a save or a
        // letter's mark beyond 1001 picks it.
        neighbour_.add(db(), QStringLiteral("Medicare.tbMedPatient"), QStringLiteral("IDNum = '1002'"),
                       QStringLiteral("INSERT INTO Medicare.tbMedPatient (IDNum, HospNum, LastName, FirstName, "
                                      "DateDenied, ReasonDenied, isLetterPrinted) VALUES ('1002', 'H-1002', 'REYES', "
                                      "'ANA', ?, 'LATE FILING', 1)"),
                       {QDateTime(QDate(2024, 6, 15), QTime(0, 0))});
    }
    frmDenied &open()
    {
        auto &w = ui::instance<frmDenied>();
        w.IdNum = QStringLiteral("1001");
        w.PatientName = QStringLiteral("DELA CRUZ, JUAN S");
        return ui::loaded<frmDenied>();
    }
    QStringList record()
    {
        const auto r = followup::loadDenial(db(), QStringLiteral("1001"));
        return {r->dateDenied, r->reasonDenied, r->dateAppealMain, r->dateApproved, r->dateDeniedMain, r->reasonDeniedMain};
    }
    // A letter's mark of the claim; the neighbour's is not read.
    QVariant letterMark(const char *column)
    {
        return db().scalar(
            neighbour_.apart(QStringLiteral("SELECT %1 FROM Medicare.tbMedPatient").arg(QLatin1String(column))));
    }

    NeighbourClaim neighbour_;
};

TEST_P(Denied, OpensWithTheStoredRecordAndSavesItAfterTheDateChecks)
{
    db().execute("UPDATE Medicare.tbMedPatient SET DateDenied = ?, ReasonDenied = 'LATE FILING' WHERE IDNum = '1001'",
                 {QDateTime(QDate(2024, 6, 15), QTime(0, 0))});
    frmDenied &w = open();
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Denied Claims"));
    EXPECT_EQ(w.lblPatInfo[0]->text(), QStringLiteral("DELA CRUZ, JUAN S"));
    EXPECT_EQ(w.lblPatInfo[1]->text(), QStringLiteral("1001"));
    EXPECT_EQ(w.dtDenied->text(), QStringLiteral("06/15/2024"));
    EXPECT_EQ(w.dtAppeal->text(), QStringLiteral("  /  /    "));
    EXPECT_EQ(w.txtReasonForDenial->text(), QStringLiteral("LATE FILING"));
    EXPECT_TRUE(w.optLetter[0]->isChecked());

    // Each refused date in its order; nothing written, the window stays.
    w.dtDenied->setText(QStringLiteral("12/31/1994"));
    w.dtDeniedMan->setText(QStringLiteral("02/30/2023"));
    ui_.expectMessage("Date of Denial from Regional Office cannot be before 01/01/1995.").withProgramTitle();
    ui_.expectMessage("Date Denied: \"02/30/2023\" is not a date. Type the date as mm/dd/yyyy.").withProgramTitle();
    EXPECT_FALSE(w.cmdSave_Click());
    EXPECT_TRUE(w.isLoaded());
    EXPECT_EQ(record().first(), QStringLiteral("06/15/2024"));

    w.dtDenied->setText(QStringLiteral("01/01/1995"));
    w.dtDeniedMan->setText(QStringLiteral("  /  /    "));
    w.dtApproved->setText(QStringLiteral("07/01/2024"));
    w.txtReasonDenied->setText(QStringLiteral("APPEAL DENIED: MEMBER'S ELIGIBILITY"));
    EXPECT_TRUE(w.cmdSave_Click());
    EXPECT_FALSE(w.isLoaded());
    EXPECT_EQ(record(), (QStringList{"01/01/1995", "LATE FILING", "", "07/01/2024", "", "APPEAL DENIED: MEMBER'S ELIGIBILITY"}));
}

TEST_P(Denied, EnterMovesOnAndARefusedDateTakesTheFocusBack)
{
    frmDenied &w = open();
    w.dtDenied->setText(QStringLiteral("02/30/2023"));
    ui_.expectMessage("Date of Denial from Regional Office: \"02/30/2023\" is not a date. Type the date as mm/dd/yyyy.");
    pressEnter(w.dtDenied);
    EXPECT_EQ(w.focusWidget(), w.dtDenied);
}

TEST_P(Denied, PrintSavesMarksTheLetterAndOpensItOnlyWhenTheSaveWrote)
{
    struct Case {
        int letter;
        const char *remark, *column, *request;
    };
    const Case cases[] = {
        {0, "Print Letter - RTH", "isLetterPrintedRTH", "frmView2(ReportType=1, IdNum=1001, WhatReport=29)"},
        {1, "Print Letter - Denied", "isLetterPrinted", "frmView2(ReportType=2, IdNum=1001, WhatReport=29)"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.remark);
        db().execute("UPDATE Medicare.tbMedPatient SET isLetterPrinted = NULL, isLetterPrintedRTH = NULL "
                     "WHERE IDNum = '1001'");
        // Refused: no letter, no mark.
        frmDenied &refused = open();
        refused.optLetter[c.letter]->setChecked(true);
        expectApproval(false, QString::fromLatin1(c.remark));
        refused.Command1_Click();
        EXPECT_TRUE(nav_.take().isEmpty());
        EXPECT_TRUE(letterMark(c.column).isNull());
        refused.unload();

        frmDenied &w = open();
        w.optLetter[c.letter]->setChecked(true);
        w.txtReasonForDenial->setText(QStringLiteral("DOUBLE CLAIM"));
        expectApproval(true, QString::fromLatin1(c.remark));
        w.Command1_Click();
        EXPECT_EQ(nav_.take(), QStringList{QString::fromLatin1(c.request)});
        EXPECT_EQ(letterMark(c.column).toInt(), 1);
        EXPECT_EQ(record().at(1), QStringLiteral("DOUBLE CLAIM"));
    }
}

// Save and Print are measured against the record as the window read it:
// another workstation's save since (the reason, as its own denial window
// writes it) is refused with a word, whatever the clerk changed; nothing is
// written, no letter marked or opened, and the window keeps what the clerk
// typed. A window opened after that save saves.
TEST_P(Denied, ASaveOverAnotherWorkstationsSaveItHasNotSeenIsRefused)
{
    const struct {
        const char *what;
        bool print;
        bool openedBefore;
        const char *approved; // typed; nullptr: nothing changed
        const char *stored;   // the reason and the day approved
    } cases[] = {
        {"Save, unchanged", false, true, nullptr, "LATE FILING (A)|"},
        {"Save, another day changed", false, true, "07/01/2024", "LATE FILING (A)|"},
        {"Save, opened after", false, false, "07/01/2024", "LATE FILING (A)|07/01/2024"},
        {"Print, unchanged", true, true, nullptr, "LATE FILING (A)|"},
        {"Print, another day changed", true, true, "07/01/2024", "LATE FILING (A)|"},
        {"Print, opened after", true, false, "07/01/2024", "LATE FILING (A)|07/01/2024"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        db().execute("UPDATE Medicare.tbMedPatient SET ReasonDenied = 'LATE FILING', DateApproved = NULL, "
                     "isLetterPrintedRTH = NULL WHERE IDNum = '1001'");
        OtherWorkstation other(fresh());
        const auto theirs = [&other] {
            other.save("UPDATE Medicare.tbMedPatient SET ReasonDenied = 'LATE FILING (A)' WHERE IDNum = '1001'");
        };
        if (!c.openedBefore)
            theirs();
        frmDenied &w = open();
        if (c.openedBefore)
            theirs();
        if (c.approved)
            w.dtApproved->setText(QString::fromLatin1(c.approved));
        if (c.openedBefore)
            expectRefusedAsChangedElsewhere(ui_);
        if (c.print)
            w.Command1_Click();
        else
            w.cmdSave_Click();
        ui_.verify();
        EXPECT_EQ(QStringList({record().at(1), record().at(3)}).join(u'|'), QString::fromLatin1(c.stored));
        const bool marked =
            db().scalar("SELECT isLetterPrintedRTH FROM Medicare.tbMedPatient WHERE IDNum = '1001'").toInt() == 1;
        EXPECT_EQ(marked, c.print && !c.openedBefore);
        EXPECT_EQ(nav_.take().size(), c.print && !c.openedBefore ? 1 : 0);
        EXPECT_EQ(w.isLoaded(), c.openedBefore);
        if (c.openedBefore) {
            EXPECT_EQ(w.txtReasonForDenial->text(), QStringLiteral("LATE FILING"));
            EXPECT_EQ(w.dtApproved->text(), c.approved ? QString::fromLatin1(c.approved) : QStringLiteral("  /  /    "));
            w.unload();
        }
    }
}

// ---------------------------------------------------------------------------

class ReceiptPicker : public PaymentWindowTest {
protected:
    frmSearchOR &open() { return ui::loaded<frmSearchOR>(); }
    static QStringList rows(frmSearchOR &w)
    {
        QStringList out;
        for (int r = 1; r < w.grdOR->rows(); ++r)
            out << w.grdOR->textMatrix(r, 1) + u'|' + w.grdOR->textMatrix(r, 2) + u'|' + w.grdOR->textMatrix(r, 3);
        return out;
    }
};

TEST_P(ReceiptPicker, ListsTheSitesReceiptsOfThePeriodOneRowEach)
{
    const QDate today(2024, 3, 25);
    cashierReceipt(db(), "OR0150001", "1000.255", QDateTime(today, QTime(8, 0)));
    // A receipt over several cashier rows: summed, and its latest date text.
    db().execute("INSERT INTO Billing.tbBillOPDailyOut (IDNum, RevenueID, RefNum, TransDate, Amount) VALUES (?, ?, ?, ?, ?)",
                 {"PHIC", "CP", "OR0150001", QDateTime(today, QTime(23, 59, 59)), amount("500")});
    cashierReceipt(db(), "OR0150002", "2000", QDateTime(today, QTime(9, 0)), "PHGS");
    cashierReceipt(db(), "OR0150003", "3000", QDateTime(today, QTime(9, 0)), "PHIC", "MU");
    cashierReceipt(db(), "OR0150004", "4000", QDateTime(today, QTime(9, 0)), "CASH", "MU");
    cashierReceipt(db(), "OR0150005", "5000", QDateTime(today, QTime(9, 0)), "P12", "CP");
    cashierReceipt(db(), "OR0140000", "900", QDateTime(today.addDays(-1), QTime(9, 0)));

    struct Case {
        const char *site;
        QStringList rows;
    };
    const Case cases[] = {
        {"DEMO", {"OR0150001|03/25/2024|1500.26", "OR0150002|03/25/2024|2000.00"}},
        {"VEQ", {"OR0150004|03/25/2024|4000.00"}},
        {"TOZAVE", {"OR0150005|03/25/2024|5000.00"}},
    };
    for (const Case &c : cases) {
        globals().gSiteCode = QString::fromLatin1(c.site);
        frmSearchOR &w = open();
        EXPECT_EQ(rows(w), c.rows) << c.site;
        EXPECT_EQ(w.grdOR->textMatrix(0, 1), QStringLiteral("OR NUMBER ")) << c.site;
        w.unload();
    }

    globals().gSiteCode = QStringLiteral("DEMO");
    frmSearchOR &w = open();
    w.dpStart->setValue(today.addDays(-1));
    EXPECT_EQ(rows(w).size(), 3);
    // The end before the start: refused, the end back to today, and the
    // list that of the period the boxes show.
    ui_.expectMessage("Invalid Date! End date must be higher than the start date.").withTitle("OR LIST");
    w.dpEnd->setValue(today.addDays(-2));
    EXPECT_EQ(w.dpEnd->date(), today);
    EXPECT_EQ(rows(w).size(), 3);
    // The start after the end: the start back to today lists today's
    // receipts alone, the day before's no longer to be picked.
    ui_.expectMessage("Invalid Date! Start date must be lower than the end date.").withTitle("OR LIST");
    w.dpStart->setValue(today.addDays(1));
    EXPECT_EQ(w.dpStart->date(), today);
    EXPECT_EQ(rows(w), (QStringList{"OR0150001|03/25/2024|1500.26", "OR0150002|03/25/2024|2000.00"}));
    // A period without receipts leaves nothing to pick.
    w.dpStart->setValue(QDate(2024, 1, 1));
    w.dpEnd->setValue(QDate(2024, 1, 31));
    EXPECT_EQ(rows(w), QStringList{"||"});
    w.pickCurrent();
    EXPECT_TRUE(w.isLoaded());
    EXPECT_FALSE(w.OK);
}

// The period as a clerk types it: 03152026 from any place of either box is
// 03/15/2026, and the period's check runs once, on that date, never on the
// dates the box shows on the way.
TEST_P(ReceiptPicker, APeriodTypedFromAnyPlaceIsTheDateTypedCheckedOnce)
{
    const QDate today(2026, 3, 31);
    globals().freezeServerDate(QDateTime(today, QTime(10, 0)));
    for (int day : {10, 15, 20, 31})
        cashierReceipt(db(), QStringLiteral("OR03%1").arg(day), "100", QDateTime(QDate(2026, 3, day), QTime(9, 0)));
    const QDate typed(2026, 3, 15);
    const struct {
        const char *name;
        int caret; // -1: the whole text selected
    } places[] = {{"the whole text", -1}, {"the start", 0}, {"the month", 1},  {"the day", 3},
                  {"the day's end", 5},   {"the year", 6},  {"the year's middle", 8}, {"the end", 10}};
    struct Case {
        bool end;          // the box typed in: the end of the period, else its start
        QDate start, till; // the period before
        const char *said;  // the check's refusal, if any
        QDate reads;       // what the box typed in reads after
        QStringList listed;
    } cases[] = {
        {false, today, today, nullptr, typed, {"OR0315", "OR0320", "OR0331"}},
        {true, QDate(2026, 3, 1), today, nullptr, typed, {"OR0310", "OR0315"}},
        // A period that runs backwards: refused once, the box back to today,
        // and the list that of the period the boxes show then (none while
        // it still runs backwards).
        {false, QDate(2026, 3, 1), QDate(2026, 3, 10), "Invalid Date! Start date must be lower than the end date.", today,
         {""}},
        {true, QDate(2026, 3, 20), QDate(2026, 3, 20), "Invalid Date! End date must be higher than the start date.", today,
         {"OR0320", "OR0331"}},
    };
    for (const Case &c : cases)
        for (const auto &place : places) {
            SCOPED_TRACE(std::string(c.end ? "end, " : "start, ") + place.name + (c.said ? ", backwards" : ""));
            frmSearchOR &w = open();
            w.show();
            w.activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
            w.dpStart->setValue(c.start);
            w.dpEnd->setValue(c.till);
            ui::DatePicker *box = c.end ? w.dpEnd : w.dpStart;
            QList<QDate> heard;
            ui::onChange(box, [&] { heard << box->date(); });
            QDate checked;
            if (c.said)
                ui_.expectMessage(QString::fromLatin1(c.said)).withTitle("OR LIST").whenShown([&] { checked = box->date(); });
            box->setFocus();
            QLineEdit *edit = box->findChild<QLineEdit *>();
            if (place.caret < 0) {
                edit->selectAll();
            } else {
                edit->deselect();
                edit->setCursorPosition(place.caret);
            }
            QTest::keyClicks(box, "03152026");
            ui_.verify();
            EXPECT_EQ(box->date(), c.reads);
            EXPECT_EQ(heard, QList<QDate>{c.reads}) << "the window heard of one date";
            if (c.said) {
                EXPECT_EQ(checked, typed) << "the period checked is the one typed";
            }
            EXPECT_EQ(columnOf(*w.grdOR, 1), c.listed);
            w.unload();
        }

    // Half typed, and the clerk leaves the box: refused naming the box, the
    // box as it was, and no check of a period nobody typed.
    for (const bool end : {false, true}) {
        frmSearchOR &w = open();
        w.show();
        w.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
        ui::DatePicker *box = end ? w.dpEnd : w.dpStart;
        QList<QDate> heard;
        ui::onChange(box, [&] { heard << box->date(); });
        box->setFocus();
        box->findChild<QLineEdit *>()->selectAll();
        QTest::keyClicks(box, "0230");
        ui_.expectMessage(QStringLiteral("%1: \"02/30/2026\" is not a date. Type the date as mm/dd/yyyy.")
                              .arg(end ? "The end of the OR period" : "The start of the OR period"));
        w.grdOR->setFocus(Qt::MouseFocusReason);
        ui_.verify();
        EXPECT_TRUE(box->hasFocus());
        EXPECT_EQ(box->date(), today);
        EXPECT_EQ(heard, QList<QDate>{});
        w.unload();
    }
}

TEST_P(ReceiptPicker, APickHandsTheReceiptBackAndCancelHandsNothing)
{
    cashierReceipt(db(), "OR0150001", "1000", QDateTime(QDate(2024, 3, 25), QTime(8, 0)));
    cashierReceipt(db(), "OR0150002", "2500.5", QDateTime(QDate(2024, 3, 25), QTime(8, 0)));
    frmSearchOR &w = open();
    w.grdOR->setRow(2);
    w.pickCurrent();
    EXPECT_TRUE(w.OK);
    EXPECT_FALSE(w.isLoaded());
    EXPECT_EQ(w.ORNumber, QStringLiteral("OR0150002"));
    EXPECT_EQ(w.ORAmount, 2500.5);

    frmSearchOR &again = open();
    EXPECT_FALSE(again.OK) << "each showing starts without a pick";
    again.lblCancel_Click();
    EXPECT_FALSE(again.OK);
    EXPECT_FALSE(again.isLoaded());
}

} // namespace

CLAIMSDESK_ON_BOTH_ENGINES(Denied);
CLAIMSDESK_ON_BOTH_ENGINES(ReceiptPicker);
