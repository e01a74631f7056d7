/*
 * Describes two hospital report windows as data and uses that description to fill, check and save
 * them. Loading, fixed texts and the save plan all walk the same list of sections, so a change to
 * a section's rows, columns or code reaches each of them. A load clears the saved sections, runs
 * the statistics procedures where the kind of load asks for them, and then places the stored rows.
 * For saving, the period's rows are noted first, the cells become a plan, and the plan replaces
 * the stored rows in one transaction, provided they still match what was noted.
 */
#include "reports/HospitalStatistics.h"

#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/Recordset.h"
#include "platform/fmt/Format.h"
#include "platform/num/NumError.h"
#include "platform/num/Rounding.h"

#include <algorithm>
#include <set>
#include <utility>

namespace cd::stats {

namespace {

// Ends each section's format string, where a bar starts a new column. After " " it makes three
// columns, and after " |DIAGNOSIS " it makes four, the first being for row numbers.
const QString kCountHeader = QStringLiteral("|NHIP |NONNHIP");

// The table as a refusal names it while another period's save holds it.
const QString kOtherPeriodHeld = QStringLiteral("The statistics report is being saved for another period at another "
                                                "workstation. Try again in a moment; nothing was saved.");

// The report as a refusal names it while another workstation saves it.
const QString kReportRecord = QStringLiteral("the report of this period");

// The period's turn, which every save of the period takes before it holds
// the table: a save that then waits for the table waits behind another
// period's save.
SetTurn periodTurn(const Period &period)
{
    // The key is built from both dates, so saves of different periods do not wait for each other
    // here but later, at the table lock.
    return SetTurn{QStringLiteral("statistics report"),
                   period.start.toString(Qt::ISODate) + u' ' + period.end.toString(Qt::ISODate),
                   QStringLiteral("The report of this period is being saved at another workstation. Try again in a "
                                  "moment; nothing was saved.")};
}

// Builds the common four-column section. The row total includes the header, row 0: 12 rows with 10
// numbered leave one spare row, which can show an extra line but is not saved. The two fills say
// what a stored row may overwrite in a new and in a saved report.
Section numbered(QString grid, QString frame, QString caption, int rows, int numbered, QChar code,
                 Fill onNew, Fill onSaved)
{
    Section s;
    s.grid = std::move(grid);
    s.frame = std::move(frame);
    s.formatString = QStringLiteral(" |") + caption + kCountHeader;
    s.rows = rows;
    s.numbered = numbered;
    s.code = code;
    // A section without a code has nothing to be stored under, so none of its rows enter the save
    // plan.
    s.savedRows = code.isNull() ? 0 : numbered;
    s.onNewReport = onNew;
    s.onSavedReport = onSaved;
    return s;
}

// The mandatory monthly report: eight sections, seven of them saved under
// the codes its printed back page reads.
WindowRules mandatoryRules()
{
    WindowRules w;
    w.window = Window::Mandatory;
    w.name = QStringLiteral("frmMandatory");
    w.caption = QStringLiteral("MANDATORY REPORT");
    w.hasSearch = true;
    w.frontStartFormat = QStringLiteral("yyyy/mm/dd");
    w.frontRemarks = QStringLiteral("Mandatory Report - Generate Front Part");
    w.backRemarks = QStringLiteral("Mandatory Report - Generate Back Part");
    w.hasNewborn = true;

    using F = Fill;
    // Stored rows are ignored for a new report because a procedure supplies the lines; for a saved
    // report they are laid over the procedure's lines. Mortality works the same way. Surgical has
    // no procedure call for a saved report and is filled from the stored rows alone.
    Section confinement = numbered(QStringLiteral("geConfinement"), QStringLiteral("&1. Common Causes of Confinement"),
                                   QStringLiteral("DIAGNOSIS "), 12, 10, u'A', F::Ignored, F::Whole);
    confinement.widths = Widths::Fixed;
    confinement.width = 7400;
    Section surgical = numbered(QStringLiteral("geSurgical"), QStringLiteral("&2. Surgical Output - Top 10 Procedures"),
                                QStringLiteral("SURGICAL PROCEDURES "), 11, 10, u'B', F::Ignored, F::Whole);
    // The two labels are fixed, so stored rows bring in just the counts, matched to the labels by
    // the order in which they are read.
    Section sterilization =
        numbered(QStringLiteral("geSterilization"), QStringLiteral("&3. Total Surgical Sterilization"),
                 QStringLiteral("SURGICAL STERILIZATION PROCEDURE "), 3, 2, u'H', F::CountsOnly, F::CountsOnly);
    sterilization.fixedTexts = {QStringLiteral("BILATERAL TUBAL LIGATION"), QStringLiteral("VASECTOMY")};
    Section obstetrical = numbered(QStringLiteral("geObstetrical"), QStringLiteral("5. Obstetrical Procedures"),
                                   QStringLiteral("OBSTETRICAL PROCEDURES "), 3, 2, u'I', F::CountsOnly, F::CountsOnly);
    obstetrical.fixedTexts = {QStringLiteral("TOTAL NUMBER OF DELIVERIES"),
                              QStringLiteral("TOTAL NUMBER OF CEASARIAN CASES")};
    // No procedure fills this section or the referrals, so a new report takes their stored rows
    // too, descriptions included.
    Section ceasarian =
        numbered(QStringLiteral("geCeasarian"), QStringLiteral("5.1. Indications ( For Ceasarian Section)"),
                 QStringLiteral("INDICATIONS (FOR CEASARIAN SECTION) "), 6, 5, u'E', F::Whole, F::Whole);
    Section mortality =
        numbered(QStringLiteral("geMortality"), QStringLiteral("&6. Monthly Mortality Census (All Cases)"),
                 QStringLiteral("DIAGNOSIS "), 7, 5, u'F', F::Ignored, F::Whole);
    Section referrals = numbered(QStringLiteral("geReferrals"), QStringLiteral("&7. Referrals"),
                                 QStringLiteral("MOST COMMON REASONS FOR REFERRAL "), 6, 5, u'G', F::Whole, F::Whole);
    // Has no code, so it is neither saved nor filled from the stored report rows; its counts are
    // read separately by Loader::newborns.
    Section newborn = numbered(QStringLiteral("geNewborn"), QStringLiteral("&8. NewBorn"), QStringLiteral("New Born "), 2,
                               1, QChar(), F::Ignored, F::Ignored);
    newborn.fixedTexts = {QStringLiteral("Total # of Newborn")};
    newborn.lockDescription = true;

    // The order must agree with the mandatory:: indexes that load and newborns use. A section
    // moved here without them would receive another section's rows.
    w.sections = {confinement, surgical, sterilization, obstetrical, ceasarian, mortality, referrals, newborn};
    for (Section &s : w.sections) {
        s.leftAlignCounts = true;
        // Confinement has Widths::Fixed and keeps its own 7400.
        if (s.widths == Widths::Sixths)
            s.width = 7500;
    }
    return w;
}

// The older statistics window: four sections under codes of its own.
WindowRules statisticsRules()
{
    WindowRules w;
    w.window = Window::Statistics;
    w.name = QStringLiteral("frmStatistics");
    w.caption = QStringLiteral("Mandatory Report ");
    w.frontStartFormat = QStringLiteral("mm/dd/yyyy");
    w.frontRemarks = QStringLiteral("Statistics Report - Generate Front Part");
    w.backRemarks = QStringLiteral("Statistics Report - Generate Back Part");

    // Laid out by hand because it has no row number column: the description sits in column 0 and
    // the counts move to columns 1 and 2.
    Section delivery;
    delivery.grid = QStringLiteral("geDelivery");
    delivery.frame = QStringLiteral("&1. Total Number of Deliveries");
    delivery.formatString = QStringLiteral(" ") + kCountHeader;
    delivery.cols = 3;
    delivery.rows = 2;
    delivery.fixedCols = 0;
    delivery.fixedTexts = {QStringLiteral("TOTAL NUMBER OF DELIVERIES")};
    delivery.descCol = 0;
    delivery.nhipCol = 1;
    delivery.nonNhipCol = 2;
    delivery.lockDescription = true;
    delivery.widths = Widths::LabelRow;
    delivery.width = 7500;
    // Codes have a meaning only within their window: A is deliveries here but causes of
    // confinement in the mandatory report.
    delivery.code = u'A';
    delivery.savedRows = 1;
    // Each stored row of this code goes to row 1, so the last one read stays and none is counted
    // as left out.
    delivery.oneRow = true;
    delivery.onSavedReport = Fill::Whole;

    // Six rows are the header and five numbered lines, so these sections have no spare row.
    auto fiveRows = [](QString grid, QString frame, QString caption, QChar code) {
        Section s = numbered(std::move(grid), std::move(frame), std::move(caption), 6, 5, code, Fill::Ignored,
                             Fill::Whole);
        s.width = 7500;
        return s;
    };
    w.sections = {delivery,
                  fiveRows(QStringLiteral("geCeasarian"), QStringLiteral("&2. Total Number of Ceasarian Cases"),
                           QStringLiteral("CEASARIAN CASE "), u'B'),
                  fiveRows(QStringLiteral("geAdverseDrug"), QStringLiteral("&3. Adverse Drug Reaction ( Top 5 Drugs )"),
                           QStringLiteral("NAME OF DRUG "), u'C'),
                  fiveRows(QStringLiteral("geReferrals"), QStringLiteral("&4. Referrals"),
                           QStringLiteral("MOST COMMON REASONS FOR REFERRAL "), u'D')};
    return w;
}

int sectionIndex(const WindowRules &rules, const Section *section)
{
    // Valid only for a pointer into this very rules object, such as WindowRules::section returns;
    // a pointer to a copied Section would give a meaningless index.
    return static_cast<int>(section - rules.sections.data());
}

QVariant bindable(const QDate &d) { return QVariant(d); }

// A count as the window stores it: the number its text begins with,
// rounded to a whole number.
int storedCountOf(const QString &text, const Section &section, int row, const char *column)
{
    // Names column, row and section, so that the user can find the cell in a window with several
    // grids.
    const auto refuse = [&] {
        return CountError(QStringLiteral("The %1 count in row %2 of \"%3\" is too large to be saved: %4")
                              .arg(QLatin1String(column))
                              .arg(row)
                              .arg(section.title(), text.trimmed()));
    };
    try {
        // A count beyond the 32-bit range ends the whole save plan here, which is made before
        // saveReport receives any rows.
        return num::toInt32(fmt::leadingNumber(text));
    } catch (const num::OverflowError &) {
        throw refuse();
    }
}

// Places incoming rows one below the other for a single load. All sources share one counter per
// section, so a second source continues after the first unless restart is called between them. It
// holds references, so the rules, the period and the cells must outlive it.
class Loader {
public:
    Loader(db::Database &db, const WindowRules &rules, const Period &period, Cells &cells)
        : db_(db), rules_(rules), period_(period), cells_(cells), counters_(rules.sections.size(), 0),
          leftOut_(rules.sections.size(), 0)
    {
    }

    // Empties the saved sections' rows, the spare ones included: the
    // descriptions that are not fixed texts, and the counts.
    void clearSavedSections()
    {
        for (size_t i = 0; i < rules_.sections.size(); ++i) {
            const Section &s = rules_.sections[i];
            // A section that is not saved, such as the newborns, is left alone.
            if (!s.saved())
                continue;
            for (int row = 1; row <= s.room(); ++row) {
                // A fixed text has to survive the clearing, since a CountsOnly fill would not
                // write it back.
                if (row > s.fixedTexts.size())
                    cells_.setText(static_cast<int>(i), row, s.descCol, QString());
                cells_.setText(static_cast<int>(i), row, s.nhipCol, QString());
                cells_.setText(static_cast<int>(i), row, s.nonNhipCol, QString());
            }
        }
    }

    // The rows of a statistics procedure, into the section from row 1.
    void fromProcedure(const QString &procedure, const char *descriptionColumn, int section, bool newReport)
    {
        // Lines keep the order in which the procedure returns them, which becomes their numbering.
        // Zero counts stay visible here, whereas those of stored rows are blanked.
        db::Recordset rs = db_.call(procedure, {bindable(period_.start), bindable(period_.end)});
        for (rs.moveFirst(); !rs.eof(); rs.moveNext())
            put(section, Fill::Whole, shownDescription(rs.value(QLatin1String(descriptionColumn)), newReport),
                computedCount(rs.value(QStringLiteral("PHIC"))), computedCount(rs.value(QStringLiteral("NONPHIC"))));
    }

    // The stored rows of the period, each to the section of its code.
    void fromReportData(Load kind)
    {
        db::Recordset rs =
            db_.call(QStringLiteral("Medic_GetMandatoryReportData"), {bindable(period_.start), bindable(period_.end)});
        const bool newReport = kind == Load::NewReport;
        for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
            const QString code = rs.text(QStringLiteral("TransType")).trimmed();
            // Only a code of one character is looked up. A row whose code this window does not
            // know, such as C in the mandatory report, is skipped and not reported as left out.
            const Section *s = code.size() == 1 ? rules_.section(code.front()) : nullptr;
            if (!s)
                continue;
            // The same row can be treated differently by kind: in the mandatory report a row of
            // code A is skipped for a new report and written whole for a saved one. Any kind other
            // than NewReport uses the saved rule.
            const Fill fill = newReport ? s->onNewReport : s->onSavedReport;
            if (fill == Fill::Ignored)
                continue;
            // The row number stored with each line is not used; lines land in the order in which
            // they are read.
            put(sectionIndex(rules_, s), fill, shownDescription(rs.value(QStringLiteral("Description")), newReport),
                storedCount(rs.value(QStringLiteral("NHIP"))), storedCount(rs.value(QStringLiteral("NONNHIP"))));
        }
    }

    // The month's newborns: the hospital keeps one row per month.
    void newborns()
    {
        const int s = mandatory::Newborn;
        const Section &section = rules_.sections[s];
        // The month is that of the start date alone, from its first day up to but not including
        // the first day of the next month. A period running into a second month still reads the
        // first one.
        const QDate first(period_.start.year(), period_.start.month(), 1);
        db::Recordset rs = db_.query(QStringLiteral("SELECT NHIP, NONNHIP FROM Medicare.Medic_NewBornMandatory "
                                                    "WHERE ReportMonth >= ? AND ReportMonth < ? ORDER BY ReportMonth"),
                                     {bindable(first), bindable(first.addMonths(1))});
        // With no row for the month both cells are emptied, so counts of a period shown earlier do
        // not remain.
        cells_.setText(s, 1, section.nhipCol, rs.isEmpty() ? QString() : computedCount(rs.value(QStringLiteral("NHIP"))));
        cells_.setText(s, 1, section.nonNhipCol,
                       rs.isEmpty() ? QString() : computedCount(rs.value(QStringLiteral("NONNHIP"))));
    }

    // The saved report overwrites what the procedures showed from row 1.
    void restart(int section)
    {
        // Resets the counters but leaves the cells. Ten stored confinement rows overwrite rows 1
        // to 10, while a line the procedure put in the spare row 11 stays. Rows the procedure
        // could not fit are forgotten too, so they are not announced for a saved report.
        counters_[static_cast<size_t>(section)] = 0;
        leftOut_[static_cast<size_t>(section)] = 0;
    }

    LoadResult result() const
    {
        LoadResult r;
        // Sections where everything fitted are omitted, so an empty list means nothing was left
        // out.
        for (size_t i = 0; i < leftOut_.size(); ++i)
            if (leftOut_[i] > 0)
                r.overflows.push_back({static_cast<int>(i), leftOut_[i]});
        return r;
    }

private:
    void put(int section, Fill fill, const QString &description, const QString &nhip, const QString &nonNhip)
    {
        const Section &s = rules_.sections[static_cast<size_t>(section)];
        // Counting up before use makes the first line row 1, below the header.
        const int row = s.oneRow ? 1 : ++counters_[static_cast<size_t>(section)];
        // The counter keeps rising past the room, so each further row is counted: 13 rows for a
        // room of 11 leave out 2.
        if (row > s.room()) {
            ++leftOut_[static_cast<size_t>(section)];
            return;
        }
        // With CountsOnly the description already in the cell, a fixed text, stays.
        if (fill == Fill::Whole)
            cells_.setText(section, row, s.descCol, description);
        cells_.setText(section, row, s.nhipCol, nhip);
        cells_.setText(section, row, s.nonNhipCol, nonNhip);
    }

    db::Database &db_;
    const WindowRules &rules_;
    const Period &period_;
    Cells &cells_;
    // One entry per section, indexed like rules_.sections: the last row given out, and the number
    // of rows that did not fit.
    std::vector<int> counters_;
    std::vector<int> leftOut_;
};

} // namespace

QString Section::title() const
{
    // The ampersand marks the access key in the frame's caption and must not appear in messages:
    // "&7. Referrals" becomes "7. Referrals".
    QString t = frame;
    return t.remove(u'&');
}

std::vector<int> Section::colWidths(int gridTwips) const
{
    switch (widths) {
    case Widths::Fixed: {
        // The design's widths fill a grid 7400 wide; laid out at another
        // width, the columns after the first keep their proportions.
        const int rest = std::max(gridTwips - 500, 0);
        // At 7400 the rest is 6900 and a count column gets 950, leaving 5000 for the description.
        // At 3950 the rest is 3450, giving 475 and 2500. The description takes the remainder, so
        // rounding leaves no gap.
        const int count = num::toInt32(rest * 950 / 6900.0);
        return {500, rest - 2 * count, count, count};
    }
    case Widths::Sixths: {
        // At 7500 a sixth of 7000 rounds to 1167, giving 500, 4668, 1167 and 1167. The total of
        // 7502 shows that rounding may miss the grid width by a few twips.
        const int w = num::toInt32(std::max(gridTwips - 500, 0) / 6.0);
        return {500, 4 * w, w, w};
    }
    case Widths::LabelRow: {
        // Three columns without a number column: 7500 gives 5000, 1250 and 1250.
        const int w = num::toInt32(std::max(gridTwips, 0) / 6.0);
        return {4 * w, w, w};
    }
    }
    return {};
}

const Section *WindowRules::section(QChar code) const
{
    // The first match wins, so codes must be unique within a window. The result points into this
    // object and is null for an unknown code.
    for (const Section &s : sections)
        if (s.code == code)
            return &s;
    return nullptr;
}

int WindowRules::savedRowCount() const
{
    // The mandatory report gives 10 + 10 + 2 + 2 + 5 + 5 + 5 = 39 and the statistics window 1 + 5
    // + 5 + 5 = 16.
    int n = 0;
    for (const Section &s : sections)
        n += s.savedRows;
    return n;
}

const WindowRules &rules(Window window)
{
    // Built once and kept for the life of the program, so references and Section pointers taken
    // from them stay valid.
    static const WindowRules mandatory = mandatoryRules();
    static const WindowRules statistics = statisticsRules();
    return window == Window::Mandatory ? mandatory : statistics;
}

QString Period::startText() const { return fmt::formatDate(start, QStringLiteral("mm/dd/yyyy")); }
QString Period::endText() const { return fmt::formatDate(end, QStringLiteral("mm/dd/yyyy")); }

// A period of a single day, with equal dates, is in order.
bool inOrder(const Period &period) { return period.start <= period.end; }

QString generateAgainQuestion(const Period &period)
{
    return QStringLiteral("A previous record for Top 10 Procedures has already been generated for ") +
           period.startText() + QStringLiteral(" - ") + period.endText() +
           QStringLiteral(". Do you want to generate a new record?");
}

Sheet::Sheet(const WindowRules &rules)
{
    // The header row is included, so cell rows are numbered as in the grid and data starts at 1.
    for (const Section &s : rules.sections)
        cells_.emplace_back(static_cast<size_t>(s.rows), std::vector<QString>(static_cast<size_t>(s.cols)));
}

QString Sheet::text(int section, int row, int col) const
{
    // Each index is checked: one outside the sheet, or a negative one that the cast makes huge,
    // throws std::out_of_range.
    return cells_.at(static_cast<size_t>(section)).at(static_cast<size_t>(row)).at(static_cast<size_t>(col));
}

void Sheet::setText(int section, int row, int col, const QString &text)
{
    cells_.at(static_cast<size_t>(section)).at(static_cast<size_t>(row)).at(static_cast<size_t>(col)) = text;
}

void writeFixedTexts(const WindowRules &rules, Cells &cells)
{
    for (size_t i = 0; i < rules.sections.size(); ++i) {
        const Section &s = rules.sections[i];
        // Spare rows stay without a number: confinement shows 1 to 10 and leaves row 11 blank.
        for (int row = 1; row <= s.numbered; ++row)
            cells.setText(static_cast<int>(i), row, 0, QString::number(row));
        // Rows count from 1 and the list from 0, so the first text goes to row 1.
        for (int row = 1; row <= s.fixedTexts.size(); ++row)
            cells.setText(static_cast<int>(i), row, s.descCol, s.fixedTexts[row - 1]);
    }
}

QString storedCount(const QVariant &value)
{
    if (value.isNull())
        return {};
    const QVariant v = db::Recordset::normalise(value);
    bool ok = false;
    const double n = v.toDouble(&ok);
    // A stored zero is shown as an empty cell. A value that is not a number fails the conversion
    // and is shown as its text.
    if (ok && n == 0.0)
        return {};
    return db::Recordset::toText(v);
}

QString computedCount(const QVariant &value)
{
    // Null alone becomes blank; a computed zero is kept, unlike in storedCount.
    if (value.isNull())
        return {};
    return db::Recordset::toText(db::Recordset::normalise(value));
}

QString shownDescription(const QVariant &value, bool newReport)
{
    if (value.isNull())
        return {};
    QString text = db::Recordset::toText(db::Recordset::normalise(value));
    // Undoes the replacement made by storedDescription, but for a new report only. A saved report
    // shows the text as stored, so CROHN'S appears there as CROHN`S.
    if (newReport)
        text.replace(u'`', u'\'');
    return text;
}

QString storedDescription(const QString &text)
{
    // Works on a copy, since replace changes the string in place. Once stored, a backquote the
    // user typed cannot be told from a replaced apostrophe.
    QString stored = text;
    return stored.replace(u'\'', u'`');
}

QString LoadResult::message(const WindowRules &rules) const
{
    QStringList lines;
    // One line per section that overflowed, with the wording adjusted for a single row. Without
    // overflows the result is an empty string.
    for (const Overflow &o : overflows) {
        const Section &s = rules.sections.at(static_cast<size_t>(o.section));
        lines << QStringLiteral("%1 more %2 of \"%3\" did not fit in its %4 rows and %5 not shown.")
                     .arg(o.rowsLeftOut)
                     .arg(o.rowsLeftOut == 1 ? QStringLiteral("row") : QStringLiteral("rows"))
                     .arg(s.title())
                     .arg(s.room())
                     .arg(o.rowsLeftOut == 1 ? QStringLiteral("is") : QStringLiteral("are"));
    }
    return lines.join(u'\n');
}

bool hasSavedReport(db::Database &db, const Period &period)
{
    // Looks for code B alone, which both windows save, and savePlan includes its rows even when
    // they are blank. Both dates must match exactly, so a report of an overlapping period is not
    // found.
    return db.scalar(QStringLiteral("SELECT COUNT(*) FROM Medicare.tbMedStatisticsReport "
                                    "WHERE StartDate = ? AND EndDate = ? AND TransType = ?"),
                     {bindable(period.start), bindable(period.end), QStringLiteral("B")})
               .toInt() > 0;
}

// The order matters: clearing comes first, then the procedures, then the stored rows that may
// overwrite them. NewReport and SavedReport address sections by the mandatory:: indexes, so they
// suit only the mandatory rules; the statistics window has just four sections and must be loaded
// with another kind.
LoadResult load(db::Database &db, const WindowRules &rules, Load kind, const Period &period, Cells &cells)
{
    Loader loader(db, rules, period, cells);
    loader.clearSavedSections();
    if (kind == Load::NewReport || kind == Load::SavedReport) {
        const bool newReport = kind == Load::NewReport;
        loader.fromProcedure(QStringLiteral("Medic_GetCausesOfConfinement"), "ICDDiagnosis", mandatory::Confinement,
                             newReport);
        // A saved report takes its surgical lines from the stored rows, which is why this section
        // needs no restart below.
        if (newReport)
            loader.fromProcedure(QStringLiteral("Medic_GetSurgicalOutput"), "SurgicalDesc", mandatory::Surgical, true);
        loader.fromProcedure(QStringLiteral("Medic_GetMortalityCensus"), "ICDDiagnosis", mandatory::Mortality,
                             newReport);
        // Without the restart the stored rows would be appended below the procedure's lines
        // instead of replacing them. A new report needs none, as it ignores the stored rows of
        // these sections.
        if (!newReport) {
            loader.restart(mandatory::Confinement);
            loader.restart(mandatory::Mortality);
        }
    }
    loader.fromReportData(kind);
    // The flag also protects the fixed section index in newborns, which would lie beyond the
    // statistics window's sections.
    if (kind == Load::SavedReport && rules.hasNewborn)
        loader.newborns();
    return loader.result();
}

std::vector<StoredRow> savePlan(const WindowRules &rules, const Cells &cells)
{
    std::vector<StoredRow> plan;
    plan.reserve(static_cast<size_t>(rules.savedRowCount()));
    for (size_t i = 0; i < rules.sections.size(); ++i) {
        const Section &s = rules.sections[i];
        const int section = static_cast<int>(i);
        // Blank rows are saved too, so a plan has the same length for each save of a window, 39
        // rows for the mandatory report. Lines in spare rows are not included.
        for (int row = 1; row <= s.savedRows; ++row)
            plan.push_back({s.code, storedDescription(cells.text(section, row, s.descCol)),
                            storedCountOf(cells.text(section, row, s.nhipCol), s, row, "NHIP"),
                            storedCountOf(cells.text(section, row, s.nonNhipCol), s, row, "NON-NHIP"), row});
    }
    return plan;
}

ReportMark noteReport(db::Database &db, const Period &period)
{
    // The period is kept beside the mark so that saveReport can notice that the dates have changed
    // since. Take the mark when the report is read: one taken later would accept another
    // workstation's changes as already seen.
    ReportMark noted{period, RecordMark::ofRecord(kReportRecord)};
    // The period's rows, which a save replaces whole, in the period's turn:
    // it holds while the period has no report yet.
    RecordPart rows{QStringLiteral("Medicare.tbMedStatisticsReport"), {QStringLiteral("*")},
                    QStringLiteral("StartDate = ? AND EndDate = ?"), {bindable(period.start), bindable(period.end)}};
    rows.turn = periodTurn(period);
    noted.mark.note(db, std::move(rows));
    return noted;
}

namespace {

// Whether no two rows of a plan share a section and row: then a key the
// index refuses is another workstation's row.
bool rowsApart(const std::vector<StoredRow> &rows)
{
    // Insertion reports false for a pair already present, such as two rows of code A numbered 3.
    std::set<std::pair<QChar, int>> keys;
    for (const StoredRow &r : rows)
        if (!keys.insert({r.code, r.row}).second)
            return false;
    return true;
}

} // namespace

// Replaces the period's stored rows with the given ones. An empty list would delete the report and
// store nothing. The caller's mark may be exchanged for one of the new period, so the same object
// must be kept for the next save.
void saveReport(db::Database &db, ReportMark &noted, const Period &period, const std::vector<StoredRow> &rows)
{
    if (noted.period.start != period.start || noted.period.end != period.end || noted.mark.isEmpty()) {
        // A period the window did not read (its dates changed without a
        // search): measured as the window knows it, without a report. One
        // stored is not replaced unseen.
        ReportMark now = noteReport(db, period);
        if (now.mark.hadRow(0))
            throw RecordChanged(QStringLiteral("A report of this period is stored already, which the window has not "
                                               "shown: search the period to show it first. Nothing was saved."));
        // Reached only when the new period has no report; a refusal above leaves the caller's
        // earlier mark untouched.
        noted = std::move(now);
    }
    // One unit: the delete and every row, or nothing, in the period's turn,
    // its rows measured as read. A second workstation's save of the period
    // at once waits for the turn (on SQLite for the database), then finds
    // the first's rows as it measures them, and is refused. In its turn,
    // the save holds the table from other writers before it reads a row, so
    // a save of another period under way is waited for here, told and
    // painting, not inside an INSERT at the unique index, and named once the
    // bound has passed.
    try {
        db::Transaction unit(db);
        takeSetTurn(db, periodTurn(period));
        try {
            db.lockTable(QStringLiteral("Medicare.tbMedStatisticsReport"));
        } catch (const db::LockTimeout &e) {
            // Just a wait for rows held by others is reworded; any other lock failure passes on as
            // it came.
            if (e.held() != db::LockTimeout::Held::Rows)
                throw;
            throw RecordHeld::saying(kOtherPeriodHeld, e.statement());
        }
        // Measured after the lock, so no other writer can change the rows between this check and
        // the delete.
        noted.mark.ensureUnchanged(db);
        // All rows of the period go, whatever their code, which clears the way for the same keys
        // to be inserted again.
        db.execute(QStringLiteral("DELETE FROM Medicare.tbMedStatisticsReport WHERE StartDate = ? AND EndDate = ?"),
                   {bindable(period.start), bindable(period.end)});
        // The arguments are passed by position, so their order must follow the procedure's
        // parameters.
        for (const StoredRow &r : rows)
            db.call(QStringLiteral("Medic_SaveMandatoryData"),
                    {bindable(period.start), bindable(period.end), QString(r.code), r.description, r.nhip, r.nonNhip,
                     r.row});
        noted.mark.commit(db, unit);
    } catch (const db::DuplicateKey &) {
        // If the plan itself repeats a key, the refusal is a fault of the caller and is passed on
        // unchanged instead of being blamed on another workstation.
        if (!rowsApart(rows))
            throw;
        throw RecordChanged::unnamed(false);
    } catch (const RecordHeld &) {
        // Passed on as it is, so the message chosen for another period's save is kept.
        throw;
    } catch (const db::LockTimeout &e) {
        // The period's rows waited for on the server: the report is named.
        if (e.held() != db::LockTimeout::Held::Rows)
            throw;
        throw RecordHeld(kReportRecord, e.statement());
    }
}

nav::ViewerInputs frontPageInputs(const WindowRules &rules, const Period &period, bool newFormat)
{
    nav::ViewerInputs inputs;
    // The windows differ in the form of the start date: year first for the mandatory report, month
    // first for the statistics window. The end date is month first for both and is sent a second
    // time as Month.
    inputs.set(QStringLiteral("WhatReport"), 14)
        .set(QStringLiteral("StartDate"), fmt::formatDate(period.start, rules.frontStartFormat))
        .set(QStringLiteral("EndDate"), period.endText())
        .set(QStringLiteral("Month"), period.endText())
        .set(QStringLiteral("ReportOption"), newFormat ? 1 : 2);
    return inputs;
}

nav::ViewerInputs backPageInputs(const Period &period, const QString &administrator, const QString &adminTitle)
{
    nav::ViewerInputs inputs;
    // Takes no window rules, as both dates are written month first for either window. The " - "
    // stands between name and title even when one of them is empty.
    inputs.set(QStringLiteral("WhatReport"), 15)
        .set(QStringLiteral("StartDate"), period.startText())
        .set(QStringLiteral("EndDate"), period.endText())
        .set(QStringLiteral("Title"), administrator + QStringLiteral(" - ") + adminTitle);
    return inputs;
}

} // namespace cd::stats
