// The two statistics windows on screen (offscreen): their grids as they
// open, the period check, Search and its question, the older window's load
// at every date change, and the print buttons' approval, save and viewer
// request.
#include "common/Globals.h"
#include "common/ui/ApprovalDialog.h"
#include "platform/ui/DateControls.h"
#include "platform/ui/GridEntry.h"
#include "reports/ui/StatisticsWindows.h"
#include "tests/support/HeldClaim.h"
#include "tests/support/ProgramTest.h"
#include "tests/support/RecordingNavigator.h"
#include "tests/support/ScriptedUi.h"
#include "tests/support/WidgetFinder.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace cd;
using namespace cd::test;
using namespace cd::stats::mandatory;

namespace {

// Drives both statistics windows through the code a clerk's clicks would reach: a test stores rows
// through db(), loads a window, sets its dates and calls its click handlers, then compares grid
// cells, stored rows and viewer requests with literals. Messages and dialogs are queued in ui_
// ahead of the click that raises them, and verify() follows it. The fixture has to give the
// program a user and a connection before a window loads, since the windows read the database as
// they open. Both window types are handled as a StatisticsEditor, so the same helpers serve their
// different column layouts.
const stats::Period kMarch{QDate(2023, 3, 1), QDate(2023, 3, 31)};

class StatisticsWindows : public ProgramTest {
protected:
    void SetUp() override
    {
        ProgramTest::SetUp();
        globals().gUser = std::make_unique<CurrentUser>();
        globals().gUser->employeecode = QStringLiteral("E001");
        // The program works on the connection from fresh(), while the tests seed and read through
        // db(); what a test reads back has therefore been stored, not merely held in the window.
        connectProgram(*globals().gUser, fresh());
        // With verification off the print buttons go straight to the save. A test that wants the
        // approval dialog turns it on itself, and must turn it off again before a click that is to
        // save.
        globals().isAllowUserVerification = false;
        globals().gUserValidated = true;
        // These two settings come back joined by " - " as the Title of the back page's viewer
        // request.
        globals().settings.Administrator = QStringLiteral("MARIA L. SANTOS, MD");
        globals().settings.AdminTitle = QStringLiteral("Medical Director");
        // Another period's report, begun the same day as the one under test:
        // a save whose delete strays beyond its own period picks this row,
        // and the write watch names it.
        db().execute(QStringLiteral("INSERT INTO Medicare.tbMedStatisticsReport (StartDate, EndDate, TransType, "
                                    "Description, NHIP, NONNHIP, RowNum) VALUES (?, ?, 'A', 'FIRST HALF', 1, 2, 1)"),
                     {kMarch.start, QDate(2023, 3, 15)});
    }
    void TearDown() override
    {
        // The windows go first, while the base fixture's set-up that they were loaded on is still
        // there.
        ui::unloadAll();
        ProgramTest::TearDown();
    }

    // Stores one discharged patient with a single diagnosis: admitted three days before `day` at
    // 9:00, discharged on it at 10:00. The claim flag decides the column that counts the patient:
    // with a tbMedPatient row the new report shows 1|0, without one 0|1. The description is "DX "
    // and the code, so A09 appears in the grid as "DX A09".
    void discharge(const QString &idNum, const QDate &day, bool claim, const QString &icd)
    {
        db().execute(QStringLiteral("INSERT INTO Patient_Data.tbPatient (IDNum, AdmDate, DcrDate, Condition) "
                                    "VALUES (?, ?, ?, 'D')"),
                     {idNum, QDateTime(day.addDays(-3), QTime(9, 0)), QDateTime(day, QTime(10, 0))});
        if (claim)
            db().execute(QStringLiteral("INSERT INTO Medicare.tbMedPatient (IDNum) VALUES (?)"), {idNum});
        db().execute(QStringLiteral("INSERT INTO Patient_Data.tbPatientDiagnosis (IDNum, DiagNum, ICDCode, ICDDescription) "
                                    "VALUES (?, 1, ?, ?)"),
                     {idNum, icd, QStringLiteral("DX ") + icd});
    }
    // Sets the start before the end, so for a moment the window holds the new start with its
    // former end; the older window loads for that mixed period too. Setting values raises no
    // message, even with the start after the end: the check runs when a picker is left or
    // dpPeriod_Validate is called.
    static void setPeriod(StatisticsEditor &w, const stats::Period &p)
    {
        w.dpStart->setValue(p.start);
        w.dpEndDate->setValue(p.end);
    }
    // Joins a row's description, NHIP and NONNHIP texts as "DX A09|0|1". The columns come from the
    // section's rules because the older window keeps its label in column 0 and the newer one has a
    // row number there. A blank count leaves nothing between the bars, so "NO NICU||2" differs
    // from a count of 0.
    static QString cells(StatisticsEditor &w, int section, int row)
    {
        const stats::Section &s = w.rules().sections[static_cast<size_t>(section)];
        ui::GridEntry *g = w.grid(section);
        return g->textMatrix(row, s.descCol) + u'|' + g->textMatrix(row, s.nhipCol) + u'|' +
               g->textMatrix(row, s.nonNhipCol);
    }
    // Counts rows whose two dates both match exactly. The report of March 1 to 15 stored in SetUp
    // is therefore never part of the count for March 1 to 31.
    int storedRows(const stats::Period &p)
    {
        return db().scalar(QStringLiteral("SELECT COUNT(*) FROM Medicare.tbMedStatisticsReport "
                                          "WHERE StartDate = ? AND EndDate = ?"),
                           {p.start, p.end})
            .toInt();
    }

    ScriptedUi ui_;
    // take() hands over the viewer requests recorded so far and empties the list, so a later
    // take() shows just what came after.
    RecordingNavigator navigator_;
};

TEST_P(StatisticsWindows, MandatoryWindowOpensOnTodaysNewReport)
{
    // Stored before the window is loaded, because the new report is counted while it opens.
    discharge(QStringLiteral("1001"), QDate::currentDate(), true, QStringLiteral("J18.9"));
    auto &w = ui::loaded<frmMandatory>();
    EXPECT_EQ(w.windowTitle(), QStringLiteral("MANDATORY REPORT"));
    EXPECT_EQ(w.dpStart->value().date(), QDate::currentDate());
    EXPECT_EQ(w.dpEndDate->value().date(), QDate::currentDate());
    EXPECT_TRUE(child<QCheckBox>(&w, QStringLiteral("chkNewFormat"))->isChecked());
    EXPECT_EQ(child<QPushButton>(&w, QStringLiteral("cmdSearch"))->text(), QStringLiteral("Search"));
    EXPECT_EQ(child<QPushButton>(&w, QStringLiteral("cmdFront"))->text(), QStringLiteral("Generate &Front Part"));
    EXPECT_EQ(child<QGroupBox>(&w, QStringLiteral("fraPeriod"))->title(), QStringLiteral("&Report Period"));

    // Every grid as its section says: header, shape, widths, locks, kinds.
    const stats::WindowRules &r = w.rules();
    // Holds each grid against the section that describes it, by index. Finding the grid by its
    // name and comparing it with w.grid(s) also proves that the order of the sections and the
    // index agree.
    for (int s = 0; s < static_cast<int>(r.sections.size()); ++s) {
        const stats::Section &section = r.sections[static_cast<size_t>(s)];
        auto *g = child<ui::GridEntry>(&w, section.grid);
        EXPECT_EQ(g, w.grid(s));
        EXPECT_EQ(g->formatString(), section.formatString) << section.grid.toStdString();
        EXPECT_EQ(g->cols(), 4);
        EXPECT_EQ(g->rows(), section.rows);
        // The columns follow the section's rule for the width the grid is laid out at.
        const std::vector<int> widths = section.colWidths(ui::pixelsToTwips(g->viewport()->width(), g));
        for (int c = 0; c < 4; ++c)
            EXPECT_EQ(g->colWidth(c), widths[static_cast<size_t>(c)]) << section.grid.toStdString();
        EXPECT_TRUE(g->colLocked(0));
        // The newborn section's description is a fixed text, so its column is locked; in the other
        // sections the clerk may type the descriptions.
        EXPECT_EQ(g->colLocked(1), s == Newborn) << section.grid.toStdString();
        EXPECT_FALSE(g->colLocked(2));
        for (int c : {2, 3}) {
            EXPECT_EQ(g->colInputType(c), ui::GridEntry::Count);
            EXPECT_EQ(g->colAlignment(c), ui::Alignment::Left);
        }
        // The frame's name is the grid's with its first two letters replaced: a grid geDelivery
        // would stand in a frame fraDelivery.
        EXPECT_EQ(child<QGroupBox>(&w, QStringLiteral("fra") + section.grid.mid(2))->title(), section.frame);
    }
    // The loop compares the grids with the rules, so an error in the rules themselves would pass
    // it. These literals pin a few of the results independently.
    EXPECT_EQ(w.grid(Confinement)->colWidth(0), 500);
    EXPECT_EQ(w.grid(Surgical)->textMatrix(10, 0), QStringLiteral("10"));
    EXPECT_EQ(w.grid(Sterilization)->textMatrix(2, 1), QStringLiteral("VASECTOMY"));
    EXPECT_EQ(cells(w, Newborn, 1), QStringLiteral("Total # of Newborn||"));
    EXPECT_EQ(w.grid(Newborn)->textMatrix(1, 0), QStringLiteral("1"));
    EXPECT_FALSE(w.grid(Newborn)->isCellEditable(1, 1));
    EXPECT_TRUE(w.grid(Referrals)->isCellEditable(5, 3));
    EXPECT_FALSE(w.grid(Referrals)->isCellEditable(5, 0));
    // Today's discharges, counted.
    EXPECT_EQ(cells(w, Confinement, 1), QStringLiteral("DX J18.9|1|0"));
}

TEST_P(StatisticsWindows, OlderWindowOpensAndLoadsAtEveryDateChange)
{
    // The arguments run start, end, section letter, description, NHIP, NONNHIP and row number.
    // Section A is read back as the older window's section 0 and D as its section 3.
    db().call(QStringLiteral("Medic_SaveMandatoryData"),
              {kMarch.start, kMarch.end, QStringLiteral("A"), QStringLiteral("TOTAL NUMBER OF DELIVERIES"), 31, 4, 1});
    // The stored NHIP count of 0 matters here: the window shows it as a blank, "NO NICU||2".
    db().call(QStringLiteral("Medic_SaveMandatoryData"),
              {kMarch.start, kMarch.end, QStringLiteral("D"), QStringLiteral("NO NICU"), 0, 2, 1});
    auto &w = ui::loaded<frmStatistics>();
    // The blank at the end belongs to the title and the comparison is exact.
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Mandatory Report "));
    EXPECT_FALSE(hasChild(&w, QStringLiteral("cmdSearch")));
    ui::GridEntry *delivery = child<ui::GridEntry>(&w, QStringLiteral("geDelivery"));
    EXPECT_EQ(delivery->cols(), 3);
    EXPECT_EQ(delivery->fixedCols(), 0);
    EXPECT_EQ(delivery->formatString(), QStringLiteral(" |NHIP |NONNHIP"));
    // The label takes four sixths of the width and each count one sixth, so the label is four
    // times a count column, as 400 to 100. The tolerance of 4 leaves room for rounding to whole
    // units.
    EXPECT_NEAR(delivery->colWidth(0), 4 * delivery->colWidth(1), 4) << "the label column four sixths";
    EXPECT_TRUE(delivery->colLocked(0));
    EXPECT_FALSE(delivery->isCellEditable(1, 0));
    EXPECT_TRUE(delivery->isCellEditable(1, 1));
    EXPECT_EQ(delivery->colInputType(1), ui::GridEntry::Count);
    EXPECT_EQ(delivery->colAlignment(1), ui::Alignment::General) << "the older window sets no alignment";
    EXPECT_EQ(child<ui::GridEntry>(&w, QStringLiteral("geAdverseDrug"))->textMatrix(5, 0), QStringLiteral("5"));
    // The fixed label stands even when the period, today at opening, has no stored row; the counts
    // are blank.
    EXPECT_EQ(cells(w, 0, 1), QStringLiteral("TOTAL NUMBER OF DELIVERIES||"));

    // Each date that changes loads the period again.
    w.dpStart->setValue(kMarch.start);
    // After the start alone has changed, the period runs from March 1 to today and matches no
    // stored report. The second change completes the period that was saved, and its figures
    // appear.
    w.dpEndDate->setValue(kMarch.end);
    EXPECT_EQ(cells(w, 0, 1), QStringLiteral("TOTAL NUMBER OF DELIVERIES|31|4"));
    EXPECT_EQ(cells(w, 3, 1), QStringLiteral("NO NICU||2"));
    // One day less is another period: a report is found by its exact dates, not by overlap.
    // Section 0 keeps its fixed label and loses its counts, while the description in section 3
    // came from the stored row and goes with it.
    w.dpEndDate->setValue(QDate(2023, 3, 30));
    EXPECT_EQ(cells(w, 0, 1), QStringLiteral("TOTAL NUMBER OF DELIVERIES||"));
    EXPECT_EQ(cells(w, 3, 1), QStringLiteral("||"));
}

TEST_P(StatisticsWindows, PeriodCheckRefusesAStartAfterTheEnd)
{
    // The check is shared by both windows, and the casts give the list one pointer type to hold.
    for (StatisticsEditor *w : {static_cast<StatisticsEditor *>(&ui::loaded<frmMandatory>()),
                                static_cast<StatisticsEditor *>(&ui::loaded<frmStatistics>())}) {
        struct Case { QDate start, end; bool refused; };
        // Equal dates are a valid period of one day; the refusal begins when the start is a day
        // later, April 1 against March 31.
        for (const Case &c : {Case{QDate(2023, 3, 1), QDate(2023, 3, 31), false},
                              Case{QDate(2023, 3, 31), QDate(2023, 3, 31), false},
                              Case{QDate(2023, 4, 1), QDate(2023, 3, 31), true}}) {
            setPeriod(*w, {c.start, c.end});
            if (c.refused)
                ui_.expectMessage(QStringLiteral("Beginning date is greater than ending date."))
                    .withTitle(QStringLiteral("PLEASE CHECK"))
                    .withStyle(ui::Buttons::OK | ui::Icon::Exclamation);
            bool cancel = false;
            // The method reports a refusal by setting `cancel`, which is reset for every case so
            // that an earlier refusal cannot carry over.
            w->dpPeriod_Validate(cancel);
            EXPECT_EQ(cancel, c.refused) << w->objectName().toStdString() << " " << c.start.toString().toStdString();
            ui_.verify();
        }
    }
}

TEST_P(StatisticsWindows, LeavingAPickerWithTheStartAfterTheEndKeepsTheFocus)
{
    auto &w = ui::loaded<frmMandatory>();
    setPeriod(w, kMarch);
    w.show();
    w.activateWindow();
    // A widget has the keyboard focus only in the active window, so the focus checks below mean
    // nothing until the window is active.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    for (ui::DatePicker *picker : {w.dpStart, w.dpEndDate}) {
        picker->setFocus();
        // Each picker breaks the period from its own side: the start moves to April 1, past March
        // 31, or the end to February 28, before March 1. Both must be caught on leaving.
        ASSERT_TRUE(picker->hasFocus());
        // The clerk makes the start come after the end, and leaves.
        picker->setValue(picker == w.dpStart ? QDate(2023, 4, 1) : QDate(2023, 2, 28));
        ui_.expectMessage(QStringLiteral("Beginning date is greater than ending date."));
        w.grid(Confinement)->setFocus(Qt::MouseFocusReason); // a click in a grid
        ui_.verify();
        EXPECT_TRUE(picker->hasFocus()) << picker->objectName().toStdString();
        // Put right, the focus moves on without a word.
        picker->setValue(picker == w.dpStart ? kMarch.start : kMarch.end);
        w.grid(Confinement)->setFocus(Qt::MouseFocusReason);
        EXPECT_FALSE(picker->hasFocus()) << picker->objectName().toStdString();
    }
    // Two refusals, one for each picker. Leaving with the corrected date added no message.
    EXPECT_EQ(ui_.messages().size(), 2);
}

TEST_P(StatisticsWindows, AMonthTypedIntoThePeriodIsTheMonthTaken)
{
    auto &w = ui::loaded<frmMandatory>();
    // The old value is in December, so a month that typing failed to replace would read 12 instead
    // of 11.
    w.dpStart->setValue(QDate(2026, 12, 13));
    // The selection makes the keys replace the whole old text instead of being inserted into it.
    w.dpStart->findChild<QLineEdit *>()->selectAll();
    QTest::keyClicks(w.dpStart, "11/01/2026");
    w.dpEndDate->findChild<QLineEdit *>()->selectAll();
    QTest::keyClicks(w.dpEndDate, "11/30/2026");
    // The period is read straight after the last key, with nothing having moved the focus out of
    // the end picker.
    EXPECT_EQ(w.period().start, QDate(2026, 11, 1));
    EXPECT_EQ(w.period().end, QDate(2026, 11, 30));
}

TEST_P(StatisticsWindows, SearchAsksOnlyWhenTheSurgicalSectionIsSaved)
{
    discharge(QStringLiteral("1001"), QDate(2023, 3, 10), false, QStringLiteral("A09"));
    // Newborn counts are kept by month, under its first day, apart from the report's own rows.
    // Both answers below show these 12 and 3.
    db().execute(QStringLiteral("INSERT INTO Medicare.Medic_NewBornMandatory (ReportMonth, NHIP, NONNHIP) "
                                "VALUES (?, 12, 3)"),
                 {QDate(2023, 3, 1)});
    auto &w = ui::loaded<frmMandatory>();
    setPeriod(w, kMarch);

    // Rows of other sections only: not saved, no question, the new report.
    db().call(QStringLiteral("Medic_SaveMandatoryData"),
              {kMarch.start, kMarch.end, QStringLiteral("A"), QStringLiteral("SAVED CAUSE"), 9, 9, 1});
    // The stored 9 and 9 are not shown: without a saved surgical section the report is counted
    // afresh, and the one patient without a claim gives 0|1.
    w.cmdSearch_Click();
    EXPECT_EQ(ui_.shown().size(), 0u);
    EXPECT_EQ(cells(w, Confinement, 1), QStringLiteral("DX A09|0|1"));

    // Saved: the question; No shows the saved report with the month's newborns.
    stats::Sheet typed(w.rules());
    stats::writeFixedTexts(w.rules(), typed);
    // The typed sheet has one cause with one count. Saving its plan is still enough to bring up
    // the question about the procedures, so the plan covers more than the rows that were filled
    // in.
    typed.setText(Confinement, 1, 1, QStringLiteral("SAVED CAUSE"));
    typed.setText(Confinement, 1, 2, QStringLiteral("9"));
    // The mark is taken before the save and handed to it, in the same order as the other
    // workstation's save further down.
    stats::ReportMark earlier = stats::noteReport(db(), kMarch);
    stats::saveReport(db(), earlier, kMarch, stats::savePlan(w.rules(), typed));
    const QString question = QStringLiteral("A previous record for Top 10 Procedures has already been generated for "
                                            "03/01/2023 - 03/31/2023. Do you want to generate a new record?");
    ui_.expectMessage(question, ui::Answer::No).withTitle(QStringLiteral("MESSAGE")).withStyle(ui::Buttons::YesNo);
    w.cmdSearch_Click();
    ui_.verify();
    // The NONNHIP count is blank, which proves that the second save replaced the first row: that
    // one held 9 in both columns.
    EXPECT_EQ(cells(w, Confinement, 1), QStringLiteral("SAVED CAUSE|9|"));
    EXPECT_EQ(cells(w, Newborn, 1), QStringLiteral("Total # of Newborn|12|3"));

    // Yes: the new report; the newborn row keeps what it shows.
    ui_.expectMessage(question, ui::Answer::Yes);
    w.cmdSearch_Click();
    ui_.verify();
    EXPECT_EQ(cells(w, Confinement, 1), QStringLiteral("DX A09|0|1"));
    EXPECT_EQ(cells(w, Newborn, 1), QStringLiteral("Total # of Newborn|12|3"));
}

TEST_P(StatisticsWindows, EachPageIsApprovedThenSavedThenShown)
{
    auto &w = ui::loaded<frmMandatory>();
    setPeriod(w, kMarch);
    // The apostrophe is deliberate: it is stored as a backquote, as the query below expects.
    w.grid(Referrals)->setTextMatrix(1, 1, QStringLiteral("MOTHER'S WISH"));
    w.grid(Referrals)->setTextMatrix(1, 2, QStringLiteral("2"));

    // Refused: nothing saved, nothing shown, no message of ours.
    globals().isAllowUserVerification = true;
    ui_.expectDialog<ApprovalDialog>([](ApprovalDialog &d) {
        EXPECT_EQ(d.Remarks, QStringLiteral("Mandatory Report - Generate Front Part"));
        d.reject();
    });
    w.cmdFront_Click();
    ui_.expectDialog<ApprovalDialog>([](ApprovalDialog &d) {
        EXPECT_EQ(d.Remarks, QStringLiteral("Mandatory Report - Generate Back Part"));
        d.reject();
    });
    w.cmdBack_Click();
    ui_.verify();
    EXPECT_EQ(ui_.messages(), QStringList());
    // Zero although the whole table is not empty: the March 1 to 15 report from SetUp is there,
    // under other dates.
    EXPECT_EQ(storedRows(kMarch), 0);
    EXPECT_TRUE(navigator_.take().isEmpty());

    // Without approval: saved, then the page.
    globals().isAllowUserVerification = false;
    w.cmdFront_Click();
    // A page's save writes the whole report, 39 rows, though one referral is all that was typed.
    EXPECT_EQ(storedRows(kMarch), 39);
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT Description FROM Medicare.tbMedStatisticsReport "
                                         "WHERE TransType = 'G' AND RowNum = 1")),
              QVariant(QStringLiteral("MOTHER`S WISH")));
    // The check box selects the front page's layout: ticked it asks for ReportOption=1, cleared
    // for ReportOption=2.
    child<QCheckBox>(&w, QStringLiteral("chkNewFormat"))->setChecked(false);
    w.cmdFront_Click();
    w.cmdBack_Click();
    // The dates go out as texts, and their form is part of the request: this front page takes its
    // start as 2023/03/01 but its end as 03/31/2023, while the back page takes both month first.
    EXPECT_EQ(navigator_.take(),
              (QStringList{"frmView(WhatReport=14, StartDate=2023/03/01, EndDate=03/31/2023, Month=03/31/2023, "
                           "ReportOption=1)",
                           "frmView(WhatReport=14, StartDate=2023/03/01, EndDate=03/31/2023, Month=03/31/2023, "
                           "ReportOption=2)",
                           "frmView(WhatReport=15, StartDate=03/01/2023, EndDate=03/31/2023, "
                           "Title=MARIA L. SANTOS, MD - Medical Director)"}));
    // Three saves of the same period leave 39 rows, not 117: a save replaces the period's rows.
    EXPECT_EQ(storedRows(kMarch), 39);

    // The older window: its own dates and remarks; its back page's Title too.
    const stats::Period april{QDate(2023, 4, 1), QDate(2023, 4, 30)};
    auto &older = ui::loaded<frmStatistics>();
    setPeriod(older, april);
    globals().isAllowUserVerification = true;
    ui_.expectDialog<ApprovalDialog>([](ApprovalDialog &d) {
        EXPECT_EQ(d.Remarks, QStringLiteral("Statistics Report - Generate Front Part"));
        d.reject();
    });
    older.cmdFront_Click();
    ui_.verify();
    globals().isAllowUserVerification = false;
    older.cmdFront_Click();
    older.cmdBack_Click();
    // The older window has fewer sections to fill, and its report comes to 16 rows.
    EXPECT_EQ(storedRows(april), 16);
    EXPECT_EQ(navigator_.take(),
              (QStringList{"frmView(WhatReport=14, StartDate=04/01/2023, EndDate=04/30/2023, Month=04/30/2023, "
                           "ReportOption=1)",
                           "frmView(WhatReport=15, StartDate=04/01/2023, EndDate=04/30/2023, "
                           "Title=MARIA L. SANTOS, MD - Medical Director)"}));
}

TEST_P(StatisticsWindows, AFailedSaveSaysWhyAndPrintsNothing)
{
    auto &w = ui::loaded<frmMandatory>();
    setPeriod(w, kMarch);
    // A good save first, so that the failing one has 39 stored rows it could damage.
    w.cmdBack_Click();
    ASSERT_EQ(storedRows(kMarch), 39);
    navigator_.take();

    w.grid(Confinement)->setTextMatrix(1, 1, QStringLiteral("CHANGED"));
    // Eleven digits, beyond the 2,147,483,647 that a 32-bit integer can hold. The change in the
    // line above is valid by itself and shows whether part of a refused report gets stored.
    w.grid(Mortality)->setTextMatrix(2, 2, QStringLiteral("12345678901"));
    ui_.expectMessage(QStringLiteral("The report of 03/01/2023 - 03/31/2023 was not saved and nothing was printed."))
        .withStyle(ui::Buttons::OK | ui::Icon::Critical);
    w.cmdFront_Click();
    ui_.verify();
    // The message has to lead the clerk to the cell: column 2 is the NHIP count, and the row is
    // the one set above.
    EXPECT_TRUE(ui_.messages().front().contains(QStringLiteral("The NHIP count in row 2 of")));
    EXPECT_TRUE(navigator_.take().isEmpty());
    // Searches the whole table, so the changed cause would be found under whatever period it had
    // been written.
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM Medicare.tbMedStatisticsReport "
                                         "WHERE Description = 'CHANGED'")).toInt(),
              0);
    EXPECT_EQ(storedRows(kMarch), 39);
}

// A save that finds another workstation saving (the period's report's rows
// held, a first report of the period under way, whose rows the window
// cannot see yet, or another period's report under way, which holds the
// table) says in the window's status line, while it waits, that it waits;
// the window paints meanwhile. Once its bound has passed it is refused in
// words, naming what it waited for, and nothing is written or printed. On
// SQLite the whole database is held, and the refusal says so.
TEST_P(StatisticsWindows, ASaveThatWaitsForAnotherWorkstationSaysSoMeanwhile)
{
    const stats::Period april{QDate(2023, 4, 1), QDate(2023, 4, 30)};
    const stats::Period may{QDate(2023, 5, 1), QDate(2023, 5, 31)};
    // Another workstation's save of a period, under way: its row written,
    // its unit not ended.
    const auto savingElsewhere = [](const stats::Period &period) {
        return [period](db::Database &at) {
            stats::ReportMark noted = stats::noteReport(at, period);
            stats::saveReport(at, noted, period, {{u'A', QStringLiteral("ELSEWHERE"), 1, 0, 1}});
        };
    };
    const QString thisPeriod = QStringLiteral("The report of this period is being saved at another workstation. "
                                              "Try again in a moment; nothing was saved.");
    const struct {
        const char *what;
        stats::Period period;
        bool saved; // the window shows the period's saved report
        std::function<void(db::Database &)> hold;
        QString refusal; // on the server
        int theirs;      // the period's rows the other save adds
    } cases[] = {
        {"the saved report's rows held", kMarch, true,
         [](db::Database &at) {
             // Locks the rows without changing them, so this case adds none. There must be rows to
             // lock, hence the `saved` flag.
             at.lockRows(QStringLiteral("SELECT RowNum FROM Medicare.tbMedStatisticsReport WHERE StartDate = ? AND "
                                        "EndDate = ?"),
                         {kMarch.start, kMarch.end});
         },
         thisPeriod, 0},
        {"a first report of the period under way", april, false, savingElsewhere(april), thisPeriod, 1},
        {"another period's report under way", april, false, savingElsewhere(may),
         QStringLiteral("The statistics report is being saved for another period at another workstation. Try again "
                        "in a moment; nothing was saved."),
         0},
    };
    const QString waiting = QStringLiteral("Waiting for the save at another workstation to end...");
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        auto &w = ui::loaded<frmMandatory>();
        w.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
        setPeriod(w, c.period);
        if (c.saved) {
            // This save has to end before the other workstation takes its hold, or it would itself
            // be made to wait.
            w.cmdBack_Click();
            ASSERT_EQ(storedRows(c.period), 39);
        }
        navigator_.take();
        w.grid(Confinement)->setTextMatrix(1, 1, QStringLiteral("MINE"));
        // Counted before the hold begins. The final count is this plus `theirs`: 39 + 0 for the
        // locked rows, 0 + 1 for April's first report, 0 + 0 when the other's row belongs to May.
        const int before = storedRows(c.period);

        // Shortens the wait so that the refusal comes quickly; the usual bound is set again after
        // the release, before the next case saves.
        globals().db().setLockWait(kShortLockWait);
        auto *status = test::child<QLabel>(&w, QStringLiteral("lblStatus"));
        // Both watchers must exist before the click, which does not return until the wait is over.
        const PaintedTexts shown(status);
        const PaintsWhileWaiting painting(status, w.grid(Confinement));
        HeldElsewhere other(fresh(), c.hold);
        ui_.expectMessage(QStringLiteral("The report of %1 - %2 was not saved and nothing was printed.")
                              .arg(c.period.startText(), c.period.endText()))
            .withStyle(ui::Buttons::OK | ui::Icon::Critical);
        // The queued message is answered inside this call, after the wait has run out, while the
        // other workstation still has its hold.
        w.cmdBack_Click();
        ui_.verify();
        // Lets the other save end before the rows are counted, so that its own row is among them.
        other.release();
        globals().db().setLockWait(db::Database::kLockWait);

        // Asks for the text as painted: a status that was set but never drawn during the wait
        // would fail here.
        EXPECT_TRUE(shown.texts.contains(waiting)) << shown.texts.join(u'/').toStdString();
        EXPECT_GT(painting.during, 0);
        // The waiting text may not stay in the status line once the save has been refused.
        EXPECT_NE(status->text(), waiting);
        const QString refusal = engine() == db::Engine::SQLite ? heldClaimRefusal(engine()) : c.refusal;
        // The message opens with the period that was not saved and closes with the reason, so the
        // end is what tells the cases apart.
        EXPECT_TRUE(ui_.messages().back().endsWith(refusal)) << ui_.messages().back().toStdString();
        EXPECT_TRUE(navigator_.take().isEmpty()) << "nothing printed";
        EXPECT_EQ(storedRows(c.period), before + c.theirs) << "nothing written, the other's rows kept";
        EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM Medicare.tbMedStatisticsReport "
                                             "WHERE Description = 'MINE'")).toInt(),
                  0);
        // April serves two cases in a row, and the second needs it without a saved report.
        // Unloading the windows likewise gives the next case a new one.
        db().execute(QStringLiteral("DELETE FROM Medicare.tbMedStatisticsReport WHERE Description = 'ELSEWHERE'"));
        ui::unloadAll();
    }
}

} // namespace

// Runs every test of the fixture on both database engines; the expected refusal in the waiting
// test is the one that depends on which it is.
CLAIMSDESK_ON_BOTH_ENGINES(StatisticsWindows);
