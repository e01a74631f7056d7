// The statistics windows' loads and saves on both engines, over cells in
// memory: which rows each load writes where, what a save stores, and what
// survives a failed or a simultaneous save.
#include "platform/db/DbError.h"
#include "reports/HospitalStatistics.h"
#include "common/SaveTurns.h"
#include "tests/support/HeldClaim.h"
#include "tests/support/StoppedAfterCheck.h"
#include "tests/support/TestDatabase.h"
#include "tests/support/WaitedFor.h"

#include <gtest/gtest.h>
#include <future>
#include <thread>

using namespace cd;
using namespace cd::stats;
using namespace cd::stats::mandatory;

namespace {

const Period kMarch{QDate(2023, 3, 1), QDate(2023, 3, 31)};

QDateTime at(int y, int m, int d) { return QDateTime(QDate(y, m, d), QTime(9, 0)); }

class StatisticsData : public test::EngineTest {
protected:
    const WindowRules &mandatoryWindow = rules(Window::Mandatory);
    const WindowRules &olderWindow = rules(Window::Statistics);

    void discharge(const QString &idNum, bool claim, const QString &icd, const QString &condition = QStringLiteral("D"))
    {
        db().execute(QStringLiteral("INSERT INTO Patient_Data.tbPatient (IDNum, AdmDate, DcrDate, Condition) "
                                    "VALUES (?, ?, ?, ?)"),
                     {idNum, at(2023, 3, 2), at(2023, 3, 6), condition});
        if (claim)
            db().execute(QStringLiteral("INSERT INTO Medicare.tbMedPatient (IDNum) VALUES (?)"), {idNum});
        db().execute(QStringLiteral("INSERT INTO Patient_Data.tbPatientDiagnosis (IDNum, DiagNum, ICDCode, ICDDescription) "
                                    "VALUES (?, 1, ?, ?)"),
                     {idNum, icd, QStringLiteral("DX ") + icd});
    }
    // A stored row as any earlier save left it; NULLs where the row has none.
    void stored(const Period &p, const char *code, int row, const QVariant &description, const QVariant &nhip,
                const QVariant &nonNhip)
    {
        db().execute(QStringLiteral("INSERT INTO Medicare.tbMedStatisticsReport (StartDate, EndDate, TransType, "
                                    "Description, NHIP, NONNHIP, RowNum) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                     {p.start, p.end, QString::fromLatin1(code), description, nhip, nonNhip, row});
    }
    void newborns(const QDate &month, int nhip, int nonNhip)
    {
        db().execute(QStringLiteral("INSERT INTO Medicare.Medic_NewBornMandatory (ReportMonth, NHIP, NONNHIP) "
                                    "VALUES (?, ?, ?)"),
                     {month, nhip, nonNhip});
    }
    // A row of cells as "description|NHIP|NON-NHIP".
    static QString row(const Sheet &sheet, const Section &s, int section, int r)
    {
        return sheet.text(section, r, s.descCol) + u'|' + sheet.text(section, r, s.nhipCol) + u'|' +
               sheet.text(section, r, s.nonNhipCol);
    }
    QString row(const Sheet &sheet, int section, int r)
    {
        return row(sheet, mandatoryWindow.sections[static_cast<size_t>(section)], section, r);
    }
    // A sheet as the window shows it after an earlier period: every row full.
    Sheet staleSheet(const WindowRules &w)
    {
        Sheet sheet(w);
        writeFixedTexts(w, sheet);
        for (size_t i = 0; i < w.sections.size(); ++i) {
            const Section &s = w.sections[i];
            for (int r = 1; r < s.rows; ++r) {
                if (r > s.fixedTexts.size())
                    sheet.setText(static_cast<int>(i), r, s.descCol, QStringLiteral("EARLIER"));
                sheet.setText(static_cast<int>(i), r, s.nhipCol, QStringLiteral("8"));
                sheet.setText(static_cast<int>(i), r, s.nonNhipCol, QStringLiteral("9"));
            }
        }
        return sheet;
    }
    int count(const Period &p)
    {
        return db().scalar(QStringLiteral("SELECT COUNT(*) FROM Medicare.tbMedStatisticsReport "
                                          "WHERE StartDate = ? AND EndDate = ?"),
                           {p.start, p.end})
            .toInt();
    }
    QStringList descriptions(const Period &p)
    {
        db::Recordset rs = db().query(QStringLiteral("SELECT DISTINCT Description FROM Medicare.tbMedStatisticsReport "
                                                     "WHERE StartDate = ? AND EndDate = ? ORDER BY Description"),
                                      {p.start, p.end});
        QStringList out;
        for (; !rs.eof(); rs.moveNext())
            out << rs.text(QStringLiteral("Description"));
        return out;
    }
    // The mandatory report with every description the same.
    std::vector<StoredRow> reportOf(const QString &description)
    {
        Sheet sheet(mandatoryWindow);
        for (size_t i = 0; i < mandatoryWindow.sections.size(); ++i)
            for (int r = 1; r <= mandatoryWindow.sections[i].savedRows; ++r)
                sheet.setText(static_cast<int>(i), r, 1, description);
        return savePlan(mandatoryWindow, sheet);
    }
};

TEST_P(StatisticsData, NewReportRoutesEachSourceAndShowsOnlyThePeriodsFigures)
{
    discharge(QStringLiteral("1001"), true, QStringLiteral("J18.9"));
    discharge(QStringLiteral("1002"), false, QStringLiteral("J18.9"), QStringLiteral("E"));
    discharge(QStringLiteral("1003"), false, QStringLiteral("A09"));
    db().execute(QStringLiteral("INSERT INTO Patient_Data.tbPatientProcedure (IDNum, ProcNum, ICDCode, Description) "
                                "VALUES ('1001', 1, '47.09', 'O''NEILL APPENDECTOMY')"));
    // The period's stored rows: the counted sections' are not shown again,
    // the typed sections' are; an unknown code is ignored.
    stored(kMarch, "A", 1, QStringLiteral("STORED CAUSE"), 5, 5);
    stored(kMarch, "B", 1, QStringLiteral("STORED PROCEDURE"), 5, 5);
    stored(kMarch, "F", 1, QStringLiteral("STORED DEATH"), 5, 5);
    stored(kMarch, "H", 1, QStringLiteral("TYPED OVER THE LABEL"), 0, 3);
    stored(kMarch, "I", 1, QStringLiteral("TYPED OVER THE LABEL"), 4, 0);
    stored(kMarch, "E", 1, QStringLiteral("MOTHER`S REQUEST"), 2, 0);
    stored(kMarch, "G", 1, QStringLiteral("NO ICU BED"), QVariant(), 1);
    stored(kMarch, "G", 2, QVariant(), 0, 0);
    stored(kMarch, "Z", 1, QStringLiteral("UNKNOWN"), 1, 1);
    newborns(QDate(2023, 3, 1), 7, 8);

    Sheet sheet = staleSheet(mandatoryWindow);
    sheet.setText(Newborn, 1, 2, QStringLiteral("5"));
    sheet.setText(Newborn, 1, 3, QStringLiteral("6"));
    const LoadResult result = load(db(), mandatoryWindow, Load::NewReport, kMarch, sheet);
    EXPECT_TRUE(result.overflows.empty());

    const struct { int section, row; const char *cells; } expected[] = {
        {Confinement, 1, "DX J18.9|1|1"}, {Confinement, 2, "DX A09|0|1"},   {Confinement, 3, "||"},
        {Confinement, 11, "||"},          {Surgical, 1, "O'NEILL APPENDECTOMY|1|0"}, {Surgical, 2, "||"},
        {Mortality, 1, "DX J18.9|0|1"},   {Mortality, 6, "||"},
        {Sterilization, 1, "BILATERAL TUBAL LIGATION||3"}, {Sterilization, 2, "VASECTOMY||"},
        {Obstetrical, 1, "TOTAL NUMBER OF DELIVERIES|4|"},  {Obstetrical, 2, "TOTAL NUMBER OF CEASARIAN CASES||"},
        {Ceasarian, 1, "MOTHER'S REQUEST|2|"},              {Ceasarian, 2, "||"},
        {Referrals, 1, "NO ICU BED||1"},  {Referrals, 2, "||"}, {Referrals, 5, "||"},
        {Newborn, 1, "Total # of Newborn|5|6"},
    };
    for (const auto &e : expected)
        EXPECT_EQ(row(sheet, e.section, e.row), QLatin1String(e.cells)) << e.section << " row " << e.row;
    EXPECT_EQ(sheet.text(Confinement, 10, 0), QStringLiteral("10")) << "the row numbers stay";
}

TEST_P(StatisticsData, SavedReportShowsTheStoredRowsAndTheStartDatesMonthOfNewborns)
{
    // A report across two months: the newborns are those of the start's month.
    const Period p{QDate(2023, 3, 15), QDate(2023, 4, 14)};
    discharge(QStringLiteral("1001"), true, QStringLiteral("J18.9"));
    Sheet typed(mandatoryWindow);
    writeFixedTexts(mandatoryWindow, typed);
    typed.setText(Confinement, 1, 1, QStringLiteral("CHILD'S PNEUMONIA"));
    typed.setText(Confinement, 1, 2, QStringLiteral("3"));
    typed.setText(Surgical, 2, 1, QStringLiteral("CESAREAN"));
    typed.setText(Mortality, 5, 3, QStringLiteral("1"));
    typed.setText(Ceasarian, 1, 1, QStringLiteral("MOTHER'S REQUEST"));
    ReportMark shown = noteReport(db(), p);
    saveReport(db(), shown, p, savePlan(mandatoryWindow, typed));
    newborns(QDate(2023, 3, 1), 7, 8);
    newborns(QDate(2023, 4, 1), 70, 80);

    Sheet sheet = staleSheet(mandatoryWindow);
    load(db(), mandatoryWindow, Load::SavedReport, p, sheet);
    EXPECT_EQ(row(sheet, Confinement, 1), QStringLiteral("CHILD`S PNEUMONIA|3|")) << "shown as stored";
    EXPECT_EQ(row(sheet, Confinement, 2), QStringLiteral("||")) << "the saved empty row, not the procedure's";
    EXPECT_EQ(row(sheet, Surgical, 2), QStringLiteral("CESAREAN||"));
    EXPECT_EQ(row(sheet, Mortality, 5), QStringLiteral("||1"));
    EXPECT_EQ(row(sheet, Ceasarian, 1), QStringLiteral("MOTHER`S REQUEST||"));
    EXPECT_EQ(row(sheet, Newborn, 1), QStringLiteral("Total # of Newborn|7|8"));

    // A month without its newborn row empties the cells.
    Sheet another = staleSheet(mandatoryWindow);
    load(db(), mandatoryWindow, Load::SavedReport, {QDate(2023, 5, 1), QDate(2023, 5, 31)}, another);
    EXPECT_EQ(row(another, Newborn, 1), QStringLiteral("Total # of Newborn||"));
    EXPECT_EQ(row(another, Confinement, 1), QStringLiteral("||")) << "nothing of May";

    // Only the surgical section's rows make a period count as saved.
    EXPECT_TRUE(hasSavedReport(db(), p));
    stored(kMarch, "A", 1, QStringLiteral("CAUSE"), 1, 1);
    EXPECT_FALSE(hasSavedReport(db(), kMarch));
    stored(kMarch, "B", 1, QStringLiteral("PROCEDURE"), 1, 1);
    EXPECT_TRUE(hasSavedReport(db(), kMarch));
}

TEST_P(StatisticsData, RowsBeyondAGridsRoomAreLeftOutAndNamed)
{
    for (int r = 1; r <= 8; ++r)
        stored(kMarch, "E", r, QStringLiteral("INDICATION %1").arg(r), r, 0);
    stored(kMarch, "G", 1, QStringLiteral("REFERRAL"), 1, 0);
    Sheet sheet = staleSheet(mandatoryWindow);
    const LoadResult result = load(db(), mandatoryWindow, Load::NewReport, kMarch, sheet);
    EXPECT_EQ(row(sheet, Ceasarian, 5), QStringLiteral("INDICATION 5|5|"));
    ASSERT_EQ(result.overflows.size(), 1u);
    EXPECT_EQ(result.message(mandatoryWindow),
              QStringLiteral("3 more rows of \"5.1. Indications ( For Ceasarian Section)\" did not fit in its 5 rows and "
                             "are not shown."));
}

TEST_P(StatisticsData, OlderWindowLoadsTheStoredRowsOfItsOwnCodes)
{
    stored(kMarch, "A", 1, QStringLiteral("OVERWRITTEN"), 1, 1);
    stored(kMarch, "A", 2, QStringLiteral("TOTAL DELIVERIES (ALL WARDS)"), 31, 0);
    stored(kMarch, "C", 1, QStringLiteral("CO-AMOXICLAV"), 2, 1);
    stored(kMarch, "C", 2, QStringLiteral("CEFTRIAXONE"), 0, 1);
    stored(kMarch, "C", 3, QStringLiteral("O`NEILL`S MIX"), QVariant(), QVariant());
    stored(kMarch, "H", 1, QStringLiteral("NOT OURS"), 1, 1);

    Sheet sheet = staleSheet(olderWindow);
    load(db(), olderWindow, Load::Stored, kMarch, sheet);
    const auto cells = [&](int section, int r) {
        return row(sheet, olderWindow.sections[static_cast<size_t>(section)], section, r);
    };
    EXPECT_EQ(cells(0, 1), QStringLiteral("TOTAL DELIVERIES (ALL WARDS)|31|")) << "the later row in row 1";
    EXPECT_EQ(cells(2, 1), QStringLiteral("CO-AMOXICLAV|2|1"));
    EXPECT_EQ(cells(2, 2), QStringLiteral("CEFTRIAXONE||1"));
    EXPECT_EQ(cells(2, 3), QStringLiteral("O`NEILL`S MIX||"));
    EXPECT_EQ(cells(2, 4), QStringLiteral("||")) << "no earlier period's rows under this one";
    EXPECT_EQ(cells(1, 1), QStringLiteral("||"));
    EXPECT_EQ(cells(3, 5), QStringLiteral("||"));
    EXPECT_EQ(sheet.text(3, 5, 0), QStringLiteral("5"));

    // A period without rows keeps the label and the row numbers.
    Sheet empty = staleSheet(olderWindow);
    load(db(), olderWindow, Load::Stored, {QDate(2023, 4, 1), QDate(2023, 4, 30)}, empty);
    EXPECT_EQ(row(empty, olderWindow.sections[0], 0, 1), QStringLiteral("TOTAL NUMBER OF DELIVERIES||"));
}

TEST_P(StatisticsData, ASaveReplacesEveryRowOfThePeriodAndNoOther)
{
    const Period sameStartOtherEnd{kMarch.start, QDate(2023, 3, 30)};
    stored(kMarch, "C", 1, QStringLiteral("OLDER WINDOW'S ROW"), 1, 1);
    stored(sameStartOtherEnd, "A", 1, QStringLiteral("ANOTHER REPORT"), 1, 1);

    Sheet sheet(mandatoryWindow);
    writeFixedTexts(mandatoryWindow, sheet);
    sheet.setText(Referrals, 2, 1, QStringLiteral("PATIENT'S WISH"));
    sheet.setText(Referrals, 2, 2, QStringLiteral("3 patients"));
    ReportMark noted = noteReport(db(), kMarch);
    saveReport(db(), noted, kMarch, savePlan(mandatoryWindow, sheet));
    EXPECT_EQ(count(kMarch), 39);
    EXPECT_EQ(count(sameStartOtherEnd), 1);
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM Medicare.tbMedStatisticsReport WHERE TransType = 'A' "
                                         "AND Description = '' AND NHIP = 0 AND NONNHIP = 0")).toInt(),
              10) << "empty rows are stored with empty descriptions and counts 0";
    db::Recordset rs = db().query(QStringLiteral("SELECT Description, NHIP, NONNHIP FROM Medicare.tbMedStatisticsReport "
                                                 "WHERE StartDate = ? AND EndDate = ? AND TransType = 'G' AND RowNum = 2"),
                                  {kMarch.start, kMarch.end});
    ASSERT_EQ(rs.recordCount(), 1);
    EXPECT_EQ(rs.text(QStringLiteral("Description")), QStringLiteral("PATIENT`S WISH"));
    EXPECT_EQ(rs.integer(QStringLiteral("NHIP")), 3);
    EXPECT_EQ(rs.integer(QStringLiteral("NONNHIP")), 0);

    // Saved again: still 39 rows, and the new report shows the apostrophe.
    saveReport(db(), noted, kMarch, savePlan(mandatoryWindow, sheet));
    EXPECT_EQ(count(kMarch), 39);
    Sheet shown(mandatoryWindow);
    load(db(), mandatoryWindow, Load::NewReport, kMarch, shown);
    EXPECT_EQ(row(shown, Referrals, 2), QStringLiteral("PATIENT'S WISH|3|"));

    // The older window's save stores its 16 rows in place of these.
    saveReport(db(), noted, kMarch, savePlan(olderWindow, staleSheet(olderWindow)));
    EXPECT_EQ(count(kMarch), 16);
}

TEST_P(StatisticsData, AFailingInsertLeavesTheEarlierReportWhole)
{
    ReportMark noted = noteReport(db(), kMarch);
    saveReport(db(), noted, kMarch, reportOf(QStringLiteral("EARLIER")));
    std::vector<StoredRow> broken = reportOf(QStringLiteral("LATER"));
    broken[20].code = broken[19].code; // a second B row 10: the index refuses it
    broken[20].row = broken[19].row;
    EXPECT_THROW(saveReport(db(), noted, kMarch, broken), db::DbError);
    EXPECT_EQ(count(kMarch), 39);
    EXPECT_EQ(descriptions(kMarch), QStringList{QStringLiteral("EARLIER")});
    // The connection goes on working after the refused save.
    saveReport(db(), noted, kMarch, reportOf(QStringLiteral("LATER")));
    EXPECT_EQ(descriptions(kMarch), QStringList{QStringLiteral("LATER")});
}

// The window notes the period's report as it loads it: a report of the
// period that another workstation saved since is refused, nothing written,
// and stays as that workstation saved it. A save of a period the window
// did not load (its dates changed without a search) is measured against
// the period saved, which the window never showed: a report stored for it
// is refused in words, not replaced unseen; a period without one saves.
TEST_P(StatisticsData, AReportSavedElsewhereSinceTheWindowReadItIsRefused)
{
    ReportMark shown = noteReport(db(), kMarch);
    fresh().openAnother()->execute(
        QStringLiteral("INSERT INTO Medicare.tbMedStatisticsReport (StartDate, EndDate, TransType, Description, NHIP, "
                       "NONNHIP, RowNum) VALUES (?, ?, 'B', 'ELSEWHERE', 1, 0, 1)"),
        {kMarch.start, kMarch.end});
    try {
        saveReport(db(), shown, kMarch, reportOf(QStringLiteral("MINE")));
        ADD_FAILURE() << "saved over the other workstation's report";
    } catch (const RecordChanged &e) {
        EXPECT_EQ(e.text(), RecordChanged::unnamed(false).text());
    }
    EXPECT_EQ(descriptions(kMarch), QStringList{QStringLiteral("ELSEWHERE")});

    const Period april{QDate(2023, 4, 1), QDate(2023, 4, 30)};
    ReportMark ofApril = noteReport(db(), april);
    try {
        saveReport(db(), ofApril, kMarch, reportOf(QStringLiteral("MINE")));
        ADD_FAILURE() << "replaced a report the window never showed";
    } catch (const RecordChanged &e) {
        EXPECT_EQ(e.text(), QStringLiteral("A report of this period is stored already, which the window has not "
                                           "shown: search the period to show it first. Nothing was saved."));
    }
    EXPECT_EQ(descriptions(kMarch), QStringList{QStringLiteral("ELSEWHERE")});

    // A period without a report, which the window did not load either.
    const Period may{QDate(2023, 5, 1), QDate(2023, 5, 31)};
    saveReport(db(), ofApril, may, reportOf(QStringLiteral("MINE")));
    EXPECT_EQ(descriptions(may), QStringList{QStringLiteral("MINE")});
    // The window knows May's report now as it saved it.
    saveReport(db(), ofApril, may, reportOf(QStringLiteral("MINE AGAIN")));
    EXPECT_EQ(descriptions(may), QStringList{QStringLiteral("MINE AGAIN")});
    EXPECT_EQ(count(april), 0);
}

TEST_P(StatisticsData, TwoWorkstationsSavingOnePeriodEndWithOneReport)
{
    const std::vector<StoredRow> first = reportOf(QStringLiteral("FIRST")), second = reportOf(QStringLiteral("SECOND"));
    // The first workstation's save is under way (not yet committed) when the
    // second one saves the same period.
    ReportMark firstShown = noteReport(db(), kMarch);
    test::WaitedFor secondWaits;
    secondWaits.heldBy(db());
    auto firstSave = std::make_unique<db::Transaction>(db());
    saveReport(db(), firstShown, kMarch, first);
    QString secondError;
    std::promise<void> secondRead;
    std::thread other([&] {
        auto connection = fresh().openProgram();
        try {
            ReportMark secondShown = noteReport(*connection, kMarch);
            secondRead.set_value();
            saveReport(*connection, secondShown, kMarch, second);
        } catch (const db::DbError &e) {
            secondError = e.message();
        } catch (const RecordChanged &e) {
            secondError = e.text();
        }
        secondWaits.release(); // ended, waited for the first or not
    });
    secondRead.get_future().wait(); // the second window read the period before the first's save ended
    secondWaits.wait();             // and its save waits for the first's
    firstSave->commit();
    other.join();
    EXPECT_EQ(count(kMarch), 39);
    // The second waits for the first (on the server at the table it holds,
    // on SQLite for the database), then is refused in words on both
    // engines, never in the server's text: the first's rows came since it
    // read the period.
    EXPECT_EQ(secondError, RecordChanged::unnamed(false).text());
    EXPECT_EQ(descriptions(kMarch), QStringList{QStringLiteral("FIRST")}) << secondError.toStdString();
}

// A period without a report, saved at two workstations at once: this one's
// save stops between its check and its first write while the other's runs
// whole. The later is refused in words and writes nothing, on both engines;
// saved again, it is refused as changed since its window read the period
// (no report).
TEST_P(StatisticsData, TheLaterOfTwoSavesOfAPeriodWithoutAReportIsRefused)
{
    const std::unique_ptr<db::Database> other = fresh().openProgram();
    other->setLockWait(test::kShortLockWait);
    ReportMark ours = noteReport(db(), kMarch), theirs = noteReport(*other, kMarch);
    const auto saveThere = [&] {
        try {
            saveReport(*other, theirs, kMarch, reportOf(QStringLiteral("SECOND")));
            return QStringLiteral("saved");
        } catch (const std::exception &e) {
            return claimBeingSavedElsewhere(e).value_or(QString::fromUtf8(e.what()));
        }
    };
    QString first;
    {
        test::StoppedAfterCheck stopped(db(), [&] { first = saveThere(); });
        saveReport(db(), ours, kMarch, reportOf(QStringLiteral("FIRST")));
        EXPECT_TRUE(stopped.stopped());
    }
    EXPECT_EQ(first, engine() == db::Engine::SQLite
                         ? QStringLiteral("Another workstation is saving; the database is busy. Try again in a "
                                          "moment; nothing was saved.")
                         : QStringLiteral("The report of this period is being saved at another workstation. Try "
                                          "again in a moment; nothing was saved."));
    EXPECT_EQ(descriptions(kMarch), QStringList{QStringLiteral("FIRST")});
    EXPECT_EQ(saveThere(), RecordChanged::unnamed(false).text());
    EXPECT_EQ(descriptions(kMarch), QStringList{QStringLiteral("FIRST")});
    EXPECT_EQ(count(kMarch), 39);
}

} // namespace

CLAIMSDESK_ON_BOTH_ENGINES(StatisticsData);
