#pragma once
// The hospital statistics report: the rules of its two editors, the
// mandatory monthly report window (frmMandatory) and the older statistics
// window (frmStatistics), without widgets.
//
// Both windows show sections of figures in grids, each row a description
// and two counts: NHIP (patients the insurer covers) and NON-NHIP. A report
// period is stored as rows of Medicare.tbMedStatisticsReport, one per saved
// grid row, under the section's code; every save replaces all the rows of
// the period, and the printed pages read them back.
//
// What differs between the windows is stated once, in their WindowRules:
// sections and codes, how a period is loaded (Search and its question, or a
// load at every date change), the front page's start date, the approval
// remarks. The loads and the save work on Cells, which the windows give over
// their grids and the tests over a plain table.
#include "common/Navigator.h"
#include "common/RecordMark.h"

#include <QChar>
#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <stdexcept>
#include <vector>

namespace cd::db {
class Database;
}

namespace cd::stats {

enum class Window { Mandatory, Statistics };

// What a load writes into a section's row.
enum class Fill {
    Ignored,    // nothing: the section takes its rows elsewhere
    CountsOnly, // the two counts; the description keeps its fixed text
    Whole,      // description and counts
};

// How the column widths follow from the grid's width (twips).
enum class Widths {
    Fixed,     // 500, 5000, 950, 950 on a grid 7400 wide; in proportion on another
    Sixths,    // column 0 500; w = (width - 500) / 6; description 4w, counts w
    LabelRow,  // w = width / 6; label column 4w, counts w
};

struct Section {
    QString grid;         // "geConfinement"
    QString frame;        // "&1. Common Causes of Confinement"
    QString formatString; // " |DIAGNOSIS |NHIP |NONNHIP"
    int cols = 4;
    int rows = 0;         // grid rows, the header row included
    int fixedCols = 1;    // header-style columns at the left
    int numbered = 0;     // rows 1 to numbered show their number in column 0
    QStringList fixedTexts; // the description of rows 1, 2, ... when the window loads
    int descCol = 1;
    int nhipCol = 2;
    int nonNhipCol = 3;
    bool lockDescription = false;
    bool leftAlignCounts = false; // counts set to alignment 0, else the grid's own
    Widths widths = Widths::Sixths;
    int width = 0;        // the grid's width in the window's design, twips: what it asks for
    QChar code;           // the save code (TransType); null: never saved
    int savedRows = 0;    // rows 1 to savedRows are saved
    // Every loaded row of the code goes to row 1, the last one staying.
    bool oneRow = false;
    Fill onNewReport = Fill::Ignored;   // report-data rows of the code, new report
    Fill onSavedReport = Fill::Ignored; // the same, saved report

    // The caption without its access key: "1. Common Causes of Confinement".
    QString title() const;
    // Rows below the header: the room a load has.
    int room() const { return rows - 1; }
    bool saved() const { return !code.isNull(); }
    // Width of each column in twips, by the rule, for a grid so wide inside
    // (twips): the width it is laid out at in its window.
    std::vector<int> colWidths(int gridTwips) const;
};

// The sections of the mandatory window, by their index in its table.
namespace mandatory {
inline constexpr int Confinement = 0, Surgical = 1, Sterilization = 2, Obstetrical = 3, Ceasarian = 4, Mortality = 5,
                     Referrals = 6, Newborn = 7;
}

struct WindowRules {
    Window window;
    QString name;    // "frmMandatory"
    QString caption; // "MANDATORY REPORT"
    std::vector<Section> sections; // in the order the window sets them up and saves them
    // A Search button finds saved reports and asks whether to generate a new
    // one; without it every change of a date loads the stored rows.
    bool hasSearch = false;
    // The front page's StartDate: "yyyy/mm/dd" or "mm/dd/yyyy".
    QString frontStartFormat;
    QString frontRemarks; // the supervisor approval's operation text
    QString backRemarks;
    // A newborn row, filled by the saved report's load, never saved.
    bool hasNewborn = false;

    const Section *section(QChar code) const;
    // Rows a save writes: the saved rows of every saved section.
    int savedRowCount() const;
};

const WindowRules &rules(Window window);

// ---- The period ------------------------------------------------------------

struct Period {
    QDate start;
    QDate end;
    // "mm/dd/yyyy", the form statements and the back page take.
    QString startText() const;
    QString endText() const;
};

// Equal dates pass: a one-day period.
bool inOrder(const Period &period);
inline constexpr auto PeriodMessage = "Beginning date is greater than ending date.";
inline constexpr auto PeriodTitle = "PLEASE CHECK";

// Search's question for a period whose surgical rows are saved.
QString generateAgainQuestion(const Period &period);
inline constexpr auto GenerateAgainTitle = "MESSAGE";

// ---- The grids' cells --------------------------------------------------------

// The cells of a window's sections, by section index (in WindowRules order),
// row and column as the grids number them.
class Cells {
public:
    virtual ~Cells() = default;
    virtual QString text(int section, int row, int col) const = 0;
    virtual void setText(int section, int row, int col, const QString &text) = 0;
};

// Cells in memory, shaped like the window's grids.
class Sheet : public Cells {
public:
    explicit Sheet(const WindowRules &rules);
    QString text(int section, int row, int col) const override;
    void setText(int section, int row, int col, const QString &text) override;

private:
    std::vector<std::vector<std::vector<QString>>> cells_;
};

// The texts a window writes when it loads: row numbers, fixed descriptions,
// the newborn row's number and label.
void writeFixedTexts(const WindowRules &rules, Cells &cells);

// ---- Cell rules --------------------------------------------------------------

// A count of the stored report: empty for 0 (and for NULL), else its text.
QString storedCount(const QVariant &value);
// A count the statistics procedures computed, or a newborn count: 0 shows
// as 0; NULL shows empty.
QString computedCount(const QVariant &value);
// A description: NULL shows empty; the new report turns every backquote
// back into the apostrophe it stood for when it was stored.
QString shownDescription(const QVariant &value, bool newReport);
// A description as it is stored: every apostrophe becomes a backquote.
QString storedDescription(const QString &text);

// ---- Loads -----------------------------------------------------------------

enum class Load {
    NewReport,   // mandatory: the period's figures as the procedures count them
    SavedReport, // mandatory: the saved report (and the month's newborns)
    Stored,      // older window: the stored rows of the period
};

struct LoadResult {
    // Sections whose rows did not all fit, with the count left out.
    struct Overflow {
        int section;
        int rowsLeftOut;
    };
    std::vector<Overflow> overflows;
    // "3 rows of "1. Common Causes of Confinement" did not fit ...", one
    // line per section; empty when everything fitted.
    QString message(const WindowRules &rules) const;
};

// True when the period has saved rows of the surgical section ("B"), the
// only section Search asks about.
bool hasSavedReport(db::Database &db, const Period &period);

// Fills the cells for the period. It first empties what an earlier period
// left in the saved sections (the row numbers and fixed descriptions stay),
// so that only this period's figures show and can be saved. Rows beyond a
// grid's room are left out and counted in the result. Throws db::DbError
// when a statement fails; the cells keep what was written until then.
LoadResult load(db::Database &db, const WindowRules &rules, Load kind, const Period &period, Cells &cells);

// ---- Save --------------------------------------------------------------------

// One stored row: what Medic_SaveMandatoryData receives after the period.
struct StoredRow {
    QChar code;
    QString description; // apostrophes already backquotes
    int nhip = 0;
    int nonNhip = 0;
    int row = 0;
    friend bool operator==(const StoredRow &, const StoredRow &) = default;
};

// A count that cannot be stored (too large for the column).
class CountError : public std::runtime_error {
public:
    explicit CountError(const QString &message) : std::runtime_error(message.toStdString()), message_(message) {}
    const QString &message() const { return message_; }

private:
    QString message_;
};

// The rows a save writes, in order: each saved section in the window's
// order, its rows 1 to savedRows. A count is the number its text begins
// with (0 when it begins with none). Throws CountError before anything is
// written when a count does not fit.
std::vector<StoredRow> savePlan(const WindowRules &rules, const Cells &cells);

// The period's saved report as the window read it: noted as it loads the
// period, before it reads the rows; a save measures it in the period's turn.
struct ReportMark {
    Period period;
    RecordMark mark;
};
ReportMark noteReport(db::Database &db, const Period &period);

// Replaces the period's rows (whatever their code) with the plan, in one
// transaction: a failure writes nothing and the earlier report stays whole.
// Measured against `noted`: a report of the period that another
// workstation saved since the window read it is refused (RecordChanged),
// nothing written. A mark of another period (dates changed without a
// search) stands for a period the window never read: its save is measured
// against no report of it, and where one is stored it is refused, in
// words, rather than replaced unseen. Once saved, `noted` holds the rows
// as written. Two workstations saving one period at once end with one
// report's rows: the later one waits for the earlier, told to the
// connection's db::LockWaitNotice, then is refused in the same words on
// both engines.
void saveReport(db::Database &db, ReportMark &noted, const Period &period, const std::vector<StoredRow> &rows);

// ---- Printing ------------------------------------------------------------------

// The main viewer's inputs for the front page (report 14) and the back page
// (report 15). The back page's Title is the administrator's line:
// "<Administrator> - <AdminTitle>".
nav::ViewerInputs frontPageInputs(const WindowRules &rules, const Period &period, bool newFormat);
nav::ViewerInputs backPageInputs(const Period &period, const QString &administrator, const QString &adminTitle);

} // namespace cd::stats
