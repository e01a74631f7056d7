#pragma once
// The compensable-item review of a claim, without widgets: the core behind
// the three review windows (frmSlashing, frmSlashingNew, frmNewSlashing).
//
// A clerk activates the claim's charge items into work rows
// (Medicare.Medic_DumpCompensable, one per line and reviewer) and tags the
// items that are not compensable; the claim's compensable items
// (Medic_Compensable) and, in the department review, its charge dump
// (Medic_DumpCharges) are rebuilt from them. What the three windows do
// differently is one column of ReviewRules. The core holds everything the
// windows show (the item grid with its marks, the totals, the status texts,
// the progress bar, each named control's state); a window sets its controls
// from it and hands the clerk's actions to the handlers, which carry the
// controls' names.
//
// The computation window that opened the review is written through
// nav::ReviewTarget: its grid's cells, the refresh box and its buttons. A
// review opened without one (the pharmacy's) writes nothing there.
//
// Every operation that writes is one transaction; a failure is shown as
// "ERROR : " and its text and leaves the window as it was.
#include "common/RecordMark.h"
#include "common/ReviewTarget.h"
#include "computation/CaseRateComputation.h"
#include "computation/CellGrid.h"
#include "platform/db/Database.h"

#include <QDateTime>
#include <QHash>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <vector>

namespace cd::computation {

enum class ReviewWindow { Slashing, SlashingNew, NewSlashing };

// The hospital setting SlashingForm's window: "2" frmSlashingNew, "3"
// frmNewSlashing, any other frmSlashing.
ReviewWindow reviewWindowFor(const QString &slashingForm);
// The hospital reviews by department: the claim's review is then every
// reviewer's work rows, each bill line once, whoever reviewed first; the
// computation reads its charges and saves its items from it.
bool reviewsByDepartment(const QString &slashingForm);
ReviewWindow reviewWindowNamed(const QString &name);

// What one review window does, one column per window.
struct ReviewRules {
    ReviewWindow window;
    const char *name;
    const char *caption;
    int columns;          // the item grid's columns
    int descriptionWidth; // twips
    // The department review: its lists name no reviewer, a tag reaches
    // every reviewer's rows of the line and carries the allowed values, and
    // the charge dump follows each change.
    bool departments;
    // Tags are written as they are made (else at Save).
    bool tagsWrittenAtOnce;
    // Activation needs the list to hold items, and reloads the work rows.
    bool activationNeedsItems;
    bool activationReloads;
    // An empty item list keeps one blank row; marks go on rows without a
    // flag too; the totals skip rows without a code.
    bool emptyListKeepsBlankRow;
    bool marksRowsWithoutFlag;
    bool totalsSkipBlankRows;
    // Update Charges: approval asked, shown whatever the setting says, the
    // medicine limits dialog it opens.
    bool updateAsksApproval;
    bool updateAlwaysShown;
    const char *overMedication;
    // The closing writes the TOTAL row (else it asks to save first), and a
    // viewing-only closing disables Distribute with Save and Part 3 and 4.
    bool exitWritesTotals;
    bool viewingClosesDistribute;
    // The window answers ViewingOnly to its opener.
    bool answersViewingOnly;
};
const ReviewRules &reviewRules(ReviewWindow window);

enum class Mark { None, Check, Cross };

// Item grid columns.
inline constexpr int kMarkCol = 0, kCodeCol = 1, kDescriptionCol = 2, kAmountCol = 3, kRevenueCol = 4,
                     kQuantityCol = 5, kPositionCol = 6, kFlagCol = 7, kClassCol = 8, kLocationCol = 10,
                     kRefNumCol = 11, kKeptByCol = 13;

// The TOTAL row of a computation grid recomputed from its category rows
// (1 to 4 in-patient, 1 to 3 out-patient): the insurer's and the patient's
// columns summed, written "###,###.00".
void writeReviewTotals(nav::ReviewTarget &target, bool inPatient);
// A category's insurer share written into its computation row with the
// patient's share beside it (Actual HB less the share); categories other
// than "2" and "3" are not written.
void writeCategoryShare(nav::ReviewTarget &target, bool inPatient, const QString &position, num::Currency share);

class Review {
public:
    Review(db::Database &db, ReviewWindow window);

    const ReviewRules &rules() const { return rules_; }

    // ==== Inputs and output ================================================
    QString IdNum;
    QString PatientType;
    QString CaseType;
    QString MedType;
    bool NewCircularPatient = false;
    QString Department;
    bool Refreshed = false;
    nav::ReviewTarget *caller = nullptr;
    // An input by the name the opener gives it.
    void setInput(const QString &name, const QVariant &value);
    bool ViewingOnly() const { return rules_.answersViewingOnly && viewingOnly; }

    // The supervisor's approval of a guarded operation (its text); without
    // one, an operation is refused while the hospital wants approvals.
    std::function<bool(const QString &)> approve;

    // ==== State ============================================================
    QString ownerCode;
    bool viewingOnly = false;
    bool itemsFound = false;
    bool untouched = false;
    bool saved = true;
    bool waitingForActivation = false;
    // The date of the reviewer's work rows, as the list last found it.
    QDateTime slashedAt;
    QString slashedDate() const;
    // The code every loader passes: the owner's when viewing.
    QString reviewUser() const;

    // ==== What the window shows ============================================
    CellGrid grdCompensable;
    std::vector<Mark> marks;       // by grid row
    std::vector<bool> rowHidden;   // by grid row (a department's rows)
    int listRows() const { return listRows_; }
    bool rowTagged(int row) const; // the department review paints tagged rows
    CellGrid grdLateCharges;
    QString lblTOTAL = QStringLiteral("0.00");
    QString lblTotal1 = QStringLiteral("0.00");
    QString statusInitials; // status bar panel 2
    QString statusMode;     // status bar panel 3
    int pbMax = 0;
    int pbValue = 0;
    int searchIndex = -1; // cmbSearch
    int optSearch = 0;    // OptSearch

    bool enabled(const QString &name) const { return controls_.value(name).enabled; }
    bool visible(const QString &name) const { return controls_.value(name).visible; }
    void enable(const QString &name, bool on = true) { controls_[name].enabled = on; }
    void show(const QString &name, bool on = true) { controls_[name].visible = on; }

    // ==== Queries ==========================================================
    bool CheckCompensable();
    bool CheckMedActual();
    bool CheckDumpCharges();

    // ==== Handlers =========================================================
    void Form_Load();
    void cmdActivate_Click();
    void cmbSearch_Click(int index);
    void optSearch_Click(int index);
    void grdCompensable_DblClick();
    void grdCompensable_KeyPress(int keyAscii);
    void cmdUpdate_Click();
    void cmdDx_Click();
    void cmdPrint_Click();
    void cmdSave_Click();
    void cmdRecompute_Click();
    // The closing step, by Close, Exit or the close box, once per closing:
    // false when the window must stay open (a save that failed).
    bool cmdExit_Click();
    bool closed() const { return closed_; }

    // ==== The charge dump ==================================================
    void RebuildDumpCharges();
    void WritePositionShare(const QString &position);
    void AutoComputation();

private:
    QString userCode() const;
    bool inPatient() const { return PatientType == QLatin1String("INPATIENT"); }
    // Runs a step; a failure is shown and answers false.
    bool guarded(const std::function<void()> &step);

    void FormatGrid();
    void bind(const db::Recordset &rs, bool keepBlankRow = true);
    void LoadItems();
    void LoadWorkRows();
    void ShowMarks();
    void ComputeTotals();
    void HideOtherDepartment();
    void ShowPrint();
    void InsertItems();
    void RecomputeCompensable();
    void LoadLateCharges(const QString &user);
    void setProgress();
    void loadList();
    bool approved(const QString &operation) const;
    enum class SaveResult { Saved, Refused, Failed };
    SaveResult save();
    void activatedLayout();
    // Notes the review's rows, before a list of them is read: the reviewer's
    // work rows (in the department review every reviewer's), and the
    // claim's compensable items rebuilt from them. Every write of the review,
    // in the claim's turn, is refused where another changed them since, and
    // once committed notes them as written.
    void noteReviewRows();
    // A write of the review, in one unit in the claim's turn: refused,
    // writing nothing, where the rows noted changed since; once committed
    // the rows are noted as written.
    void reviewUnit(const std::function<void()> &write);

    db::Database &db_;
    const ReviewRules &rules_;
    RecordMark mark_;
    QHash<QString, ControlState> controls_;
    int listRows_ = 0;
    bool closed_ = false;
};

// The pharmacy's case-type entry of a claim (frmSlashingInfo): who the
// patient is, the claim's case type and membership type, and the pharmacy's
// own review of its items, which writes into no computation window.
class PharmacyEntry {
public:
    explicit PharmacyEntry(db::Database &db) : db_(db) {}

    QString IdNum;
    // Name, Adm. Date, Disch. Date, Adm. #, Account #.
    std::array<QString, 5> lblPatInfo;
    QStringList types; // cmbType
    int typePosition = -1;
    CaseTypeOption caseType = CaseTypeOption::A;
    bool ChkRecompute = false;

    void Form_Load();
    // Stores the case type (and with the box ticked drops the pharmacy's
    // work rows) in one transaction, then opens the pharmacy's review.
    void cmdSlashing_Click();

private:
    db::Database &db_;
    // The claim's case type and the pharmacy's work rows, as the entry read them.
    RecordMark mark_;
};

} // namespace cd::computation
