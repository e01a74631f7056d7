#pragma once
// The hospital statistics report's two editors: the mandatory monthly
// report window (frmMandatory, "MANDATORY REPORT") and the older statistics
// window (frmStatistics, which no menu opens). One implementation serves
// both; what differs is their column of the rules table (reports/
// HospitalStatistics.h): sections, loading, the front page's date.
//
// The clerk picks a period, loads it (Search, or every change of a date in
// the older window), corrects descriptions and counts, and generates the
// front or back page: approval where the hospital asks for it, the save of
// the period's rows, then the page in the main report viewer.
#include "platform/ui/Windows.h"
#include "reports/HospitalStatistics.h"

#include <vector>

class QCheckBox;
class QLabel;
class QPushButton;

namespace cd {

namespace ui {
class DatePicker;
class GridEntry;
} // namespace ui

class StatisticsEditor : public ui::Dialog {
    Q_OBJECT
public:
    explicit StatisticsEditor(stats::Window window);
    ~StatisticsEditor() override;

    const stats::WindowRules &rules() const { return rules_; }
    stats::Period period() const;
    // The grid of a section, by its index in the rules' table.
    ui::GridEntry *grid(int section) const { return grids_.at(static_cast<size_t>(section)); }

    // The mandatory window's new report; the older window's stored rows.
    void LoadMandatoryData();
    // The mandatory window's saved report.
    void LoadMandatoryData_Exists();
    // Stores the grids as the period's report; false when nothing was saved
    // (a message said why).
    bool SaveStatisticsReport();

    void cmdSearch_Click();
    void cmdFront_Click();
    void cmdBack_Click();
    // The check when the focus leaves either picker: a start after the end
    // is refused with a message, and the focus stays in the picker.
    void dpPeriod_Validate(bool &cancel);

    ui::DatePicker *dpStart = nullptr;
    ui::DatePicker *dpEndDate = nullptr;
    QPushButton *cmdSearch = nullptr; // the mandatory window only
    QCheckBox *chkNewFormat = nullptr;
    QPushButton *cmdFront = nullptr;
    QPushButton *cmdBack = nullptr;
    // Says while a save waits for another workstation's save of the period.
    QLabel *lblStatus = nullptr;

protected:
    void formLoad() override;

private:
    class GridCells;
    void setUpGrid(int section);
    void loadPeriod(stats::Load kind);
    void print(bool front);

    const stats::WindowRules &rules_;
    // The period's saved report as the grids show it.
    stats::ReportMark shown_;
    std::vector<ui::GridEntry *> grids_;
    bool ready_ = false;
};

class frmMandatory : public StatisticsEditor {
    Q_OBJECT
public:
    frmMandatory();
};

class frmStatistics : public StatisticsEditor {
    Q_OBJECT
public:
    frmStatistics();
};

} // namespace cd
