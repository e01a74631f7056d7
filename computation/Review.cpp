/*
 * Lists a claim's charge items, lets a reviewer tag each as compensable or not, and hands the
 * resulting shares to the computation window that opened the review. Three windows run on this one
 * class, differing by their row of ReviewRules and by a few switches on the window. Opening lists
 * the charges, activation copies them into the work table Medic_DumpCompensable, and tags are then
 * written to those work rows. A list load notes the claim's rows in mark_ before reading them, and
 * the writes open a ClaimUnit, check that mark, change rows and commit through it, in that order.
 * The pharmacy's entry form at the end saves the case type and opens the departmental window
 * without a caller.
 */
#include "computation/Review.h"

#include "common/Globals.h"
#include "common/Navigator.h"
#include "common/ClaimLookups.h"
#include "common/ConfinementDates.h"
#include "common/PatientLookups.h"
#include "common/SaveTurns.h"
#include "computation/ComputationSaveParts.h"
#include "platform/components/MembershipTypes.h"
#include "platform/db/DbError.h"
#include "platform/fmt/Format.h"
#include "platform/num/Rounding.h"
#include "platform/prompt/Prompt.h"

#include <algorithm>
#include <array>
#include <stdexcept>

namespace cd::computation {

namespace {

const QString kViewingRefusal = QStringLiteral("You are not allowed to slash! This is a Viewing Only!");
const QString kChangesQuestion = QStringLiteral("Changes have been made! Do you want to save it?");

// Room and board and the operating room's items are shown, never tagged.
bool viewOnlyPosition(const QString &position)
{
    return position == u"1" || position == u"4";
}

// Runs a step; a failure is shown with its text and answers false.
bool runReported(const std::function<void()> &step)
{
    // A step that throws halfway keeps whatever it already changed in the grid or the controls;
    // only the database part is undone, by its own unit. Callers therefore change the screen after
    // a write has succeeded, or in a second step.
    try {
        step();
        return true;
    } catch (const std::exception &e) {
        // A write refused after waiting its bound for another workstation's
        // save of the claim, in the clerk's words; its unit has rolled back.
        if (showClaimBeingSavedElsewhere(e))
            return false;
        // A database error carries its own Qt text. Any other exception's text is read as UTF-8,
        // which fits the message save() throws through toStdString.
        const auto *dbError = dynamic_cast<const db::DbError *>(&e);
        ui::msgBox(QStringLiteral("ERROR : ") + (dbError ? dbError->message() : QString::fromUtf8(e.what())),
                   ui::Buttons::OK | ui::Icon::Critical, QStringLiteral("Message"));
        return false;
    }
}

// Decides between the two kinds of patient key: digits alone mean an admission, anything else an
// out-patient. So "20451" is an admission, while "20451B" and an empty key are not.
bool isAdmissionKey(const QString &key)
{
    return !key.isEmpty() && std::all_of(key.begin(), key.end(), [](QChar c) { return c.isDigit(); });
}

// A cell that cannot be read as an amount counts as zero, so one odd cell does not stop a total.
num::Currency cellAmount(const QString &text)
{
    return fmt::readAmount(text).value_or(num::Currency());
}

} // namespace

// Maps the slashing form setting to a window. Only "2" and "3" are told apart; any other text, an
// empty one included, gives the first window.
ReviewWindow reviewWindowFor(const QString &slashingForm)
{
    if (slashingForm == u"2")
        return ReviewWindow::SlashingNew;
    if (slashingForm == u"3")
        return ReviewWindow::NewSlashing;
    return ReviewWindow::Slashing;
}

bool reviewsByDepartment(const QString &slashingForm)
{
    return reviewRules(reviewWindowFor(slashingForm)).departments;
}

// The first window is not searched for because it is also the answer for an unknown name.
ReviewWindow reviewWindowNamed(const QString &name)
{
    for (ReviewWindow window : {ReviewWindow::SlashingNew, ReviewWindow::NewSlashing})
        if (name == QLatin1String(reviewRules(window).name))
            return window;
    return ReviewWindow::Slashing;
}

// The three rows are function statics, so a returned reference stays valid for the whole run.
// Their values are given by position under the captions below, so a rule added to ReviewRules
// needs its value at the same place in all three rows.
const ReviewRules &reviewRules(ReviewWindow window)
{
    //                              columns  departments  at once  needs items  reloads  blank row  unflagged marked  skip blank
    //                              approval always shown  dialog  totals at exit  closes Distribute  answers viewing
    static const ReviewRules slashing{ReviewWindow::Slashing, "frmSlashing", "SLASHING OF ITEMS", 13, 4000, false, true,
                                      true, true, true, true, false, true, false, "frmOverMedicationNew", true, true,
                                      true};
    static const ReviewRules slashingNew{ReviewWindow::SlashingNew, "frmSlashingNew", "Slashing of Items", 14, 4000, true,
                                         true, false, true, false, true, false, true, true, "frmOverMedication", true,
                                         true, false};
    static const ReviewRules newSlashing{ReviewWindow::NewSlashing, "frmNewSlashing", "SLASHING OF ITEMS", 13, 4750, false,
                                         false, false, false, false, false, true, false, true, "frmOverMedicationNew",
                                         false, false, true};
    // There is no default label, so a compiler can point out a window added to the enum but not
    // handled here. Such a value would get the first window's rules.
    switch (window) {
    case ReviewWindow::SlashingNew:
        return slashingNew;
    case ReviewWindow::NewSlashing:
        return newSlashing;
    case ReviewWindow::Slashing:
        break;
    }
    return slashing;
}

void writeReviewTotals(nav::ReviewTarget &target, bool inPatient)
{
    const int categoryRows = inPatient ? 4 : 3;
    num::Currency insurer, patient;
    for (int r = 1; r <= categoryRows; ++r) {
        insurer += cellAmount(target.computeText(r, 2));
        patient += cellAmount(target.computeText(r, 3));
    }
    target.setComputeText(categoryRows + 1, 2, fmt::formatAmount(insurer, QStringLiteral("###,###.00")));
    target.setComputeText(categoryRows + 1, 3, fmt::formatAmount(patient, QStringLiteral("###,###.00")));
}

// Puts a category's insurer share in the caller's grid and leaves the rest of the charge to the
// patient. Only positions 2 and 3 are written; any other returns before the grid is touched or
// updated. The out-patient grid lacks the first category row, so both positions sit one row higher
// there: position 2 is row 2 for an in-patient and row 1 for an out-patient.
void writeCategoryShare(nav::ReviewTarget &target, bool inPatient, const QString &position, num::Currency share)
{
    int row = 0;
    QString insurerMask, patientMask;
    if (position == u"2") {
        row = inPatient ? 2 : 1;
        insurerMask = QStringLiteral("###,###.00");
        patientMask = QStringLiteral("###,##0.00");
    } else if (position == u"3") {
        row = inPatient ? 3 : 2;
        insurerMask = QStringLiteral("###,##0.00");
        patientMask = QStringLiteral("####,##0.00");
    } else {
        return;
    }
    target.setComputeText(row, 2, fmt::formatAmount(share, insurerMask));
    // Column 1 holds the category's charge, so 1,500.00 with a share of 900.00 leaves the patient
    // 600.00. An exact half cent goes to the even cent: 10.125 becomes 10.12.
    const num::Currency rest = cellAmount(target.computeText(row, 1)) - share;
    target.setComputeText(row, 3,
                          fmt::formatAmount(num::Currency::fromDouble(num::roundHalfEven(rest.toDouble(), 2)), patientMask));
    target.UpdateGrid();
}

// ---------------------------------------------------------------------------

Review::Review(db::Database &db, ReviewWindow window) : db_(db), rules_(reviewRules(window))
{
    // FormatGrid reads rules_, which the initializer list has already set.
    FormatGrid();
    // Before activation only ACTIVATE (and in the third window the
    // category options) can be used.
    for (const char *name : {"fraCompensable", "cmbSearch", "cmdExit", "fraLateCharges", "picButton"})
        enable(QLatin1String(name), false);
    // The diagnosis and update buttons start visible only in the third window; the first two show
    // theirs after activation. The print button starts hidden in all three.
    for (const char *name : {"cmdDx", "cmdUpdate", "cmdPrint"})
        show(QLatin1String(name), rules_.window == ReviewWindow::NewSlashing && QLatin1String(name) != u"cmdPrint");
    // Undoes the loop above for one button, so the third window can be left without activating it.
    if (rules_.window == ReviewWindow::NewSlashing)
        enable(QStringLiteral("cmdExit"));
}

// Inputs arrive by name and are matched against two tables of member pointers, one for texts and
// one for flags. A name found in neither table, and not the caller's, is ignored without a
// message, so a new input needs a row here.
void Review::setInput(const QString &name, const QVariant &value)
{
    static const std::pair<const char *, QString Review::*> texts[] = {
        {"IdNum", &Review::IdNum},     {"PatientType", &Review::PatientType}, {"CaseType", &Review::CaseType},
        {"MedType", &Review::MedType}, {"Department", &Review::Department}};
    static const std::pair<const char *, bool Review::*> flags[] = {{"NewCircularPatient", &Review::NewCircularPatient},
                                                                    {"Refreshed", &Review::Refreshed}};
    for (const auto &[input, member] : texts)
        if (name == QLatin1String(input))
            this->*member = value.toString();
    for (const auto &[input, member] : flags)
        if (name == QLatin1String(input))
            this->*member = value.toBool();
    if (name == nav::ReviewTarget::inputName())
        caller = nav::ReviewTarget::from(value);
}

QString Review::userCode() const
{
    return globals().gUser ? globals().gUser->employeecode : QString();
}

// Whose work rows the lists read: the reviewer's own, or in viewing mode those of the clerk who
// posted the claim. Viewing mode therefore relies on CheckMedActual having filled ownerCode.
QString Review::reviewUser() const
{
    return viewingOnly ? ownerCode : userCode();
}

QString Review::slashedDate() const
{
    return slashedAt.isValid() ? fmt::generalDate(slashedAt) : QString();
}

// A row outside the list answers false. A negative one does too, since the cast turns it into a
// very large index.
bool Review::rowTagged(int row) const
{
    return static_cast<size_t>(row) < marks.size() && marks[static_cast<size_t>(row)] == Mark::Cross;
}

bool Review::guarded(const std::function<void()> &step)
{
    return runReported(step);
}

// Starts a fresh mark over the rows that later writes depend on. Call it before querying a list: a
// change made by another workstation between the two is then still seen by the next
// ensureUnchanged. The departmental window notes the work rows of every reviewer, because its tags
// write to all of them; the other two note the user's own.
void Review::noteReviewRows()
{
    const QString key = IdNum.trimmed();
    mark_ = RecordMark::ofClaim(key);
    mark_.note(db_, rules_.departments
                        ? RecordPart{QStringLiteral("Medicare.Medic_DumpCompensable"), {QStringLiteral("*")},
                                     QStringLiteral("IDNum = ?"), {key}}
                        : RecordPart{QStringLiteral("Medicare.Medic_DumpCompensable"), {QStringLiteral("*")},
                                     QStringLiteral("IDNum = ? AND UserID = ?"), {key, userCode().trimmed()}});
    mark_.note(db_, {QStringLiteral("Medicare.Medic_Compensable"), {QStringLiteral("*")}, QStringLiteral("IDNum = ?"), {key}});
}

// ---------------------------------------------------------------------------
// Queries

bool Review::CheckMedActual()
{
    // Besides answering whether the claim has been posted, this fills ownerCode, which reviewUser,
    // Form_Load and optSearch_Click read. When no row is found the earlier ownerCode stays.
    const db::Recordset rs = db_.query(QStringLiteral("SELECT UserID FROM Medicare.tbMedActual WHERE IDNum = ?"), {IdNum});
    if (rs.isEmpty())
        return false;
    ownerCode = rs.text(QStringLiteral("UserID"));
    return true;
}

// Besides answering whether the reviewer has work rows, this sets slashedAt, which LoadLateCharges
// later passes on. When no row is found slashedAt keeps its value.
bool Review::CheckCompensable()
{
    const db::Recordset rs = db_.query(QStringLiteral("SELECT SlashedDate FROM Medicare.Medic_DumpCompensable "
                                                      "WHERE IDNum = ? AND UserID = ?") +
                                           db_.sql().limit(1),
                                       {IdNum, reviewUser()});
    if (rs.isEmpty())
        return false;
    // Work rows without a date take the server's current time, so slashedAt is set whenever rows
    // exist.
    slashedAt = rs.isNull(QStringLiteral("SlashedDate")) ? globals().gServerDate()
                                                          : rs.dateTime(QStringLiteral("SlashedDate"));
    return true;
}

// Looks at the user's own dump rows, not at those of the claim's owner.
bool Review::CheckDumpCharges()
{
    return db_.scalar(QStringLiteral("SELECT COUNT(*) FROM Medicare.Medic_DumpCharges WHERE IDNum = ? AND UserID = ?"),
                      {IdNum, userCode()})
               .toLongLong() > 0;
}

// ---------------------------------------------------------------------------
// The list

void Review::FormatGrid()
{
    grdCompensable.setCols(rules_.columns);
    static const int widths[] = {250, 800, 4000, 1200, 900, 1000, 1000};
    // Columns from the eighth on get width 0. They stay in the grid because the tag and save code
    // reads its keys from cells, shown or not.
    for (int c = 0; c < rules_.columns; ++c)
        grdCompensable.setColWidth(c, c == kDescriptionCol ? rules_.descriptionWidth : c < 7 ? widths[c] : 0);
}

// Replaces the list and everything kept per row. Each call clears the marks and the hidden rows,
// so ShowMarks, and HideOtherDepartment where it applies, must run after it.
void Review::bind(const db::Recordset &rs, bool keepBlankRow)
{
    const int n = rs.recordCount();
    const int cols = std::min(rs.fieldCount(), rules_.columns);
    // The count of real records is kept apart from the grid's rows, since an empty list may still
    // show one blank row.
    listRows_ = n;
    // Shrinking to the header first drops the previous list, as the loops below fill only the
    // columns the recordset has.
    grdCompensable.setRows(1);
    // Row 0 is the header: five records make six rows, and none make two with the blank row or one
    // without it.
    grdCompensable.setRows(n > 0 ? n + 1 : keepBlankRow ? 2 : 1);
    for (int c = 0; c < rules_.columns; ++c)
        grdCompensable.setText(0, c, c < cols ? rs.fieldName(c) : QString());
    for (int r = 0; r < n; ++r)
        for (int c = 0; c < cols; ++c)
            grdCompensable.setText(r + 1, c, db::Recordset::toText(rs.valueAt(r, c)));
    // Both vectors are as long as the grid has rows, header included, so a grid row number indexes
    // them directly.
    marks.assign(static_cast<size_t>(grdCompensable.rows()), Mark::None);
    rowHidden.assign(static_cast<size_t>(grdCompensable.rows()), false);
    // This may point past the end when only the header is left, which is why the double click
    // checks its row again.
    grdCompensable.row = 1;
    if (n > 0)
        enable(QStringLiteral("fraCompensable"));
}

// Lists the claim's items before activation. The departmental window has two sources: a refreshed
// opening by BILLING or PHARMA asks for new items with "1" or "2", and any other opening reads the
// list by claim alone.
void Review::LoadItems()
{
    noteReviewRows();
    db::Recordset rs;
    if (!rules_.departments) {
        rs = db_.call(QStringLiteral("Medicare..Medic_GetCompensable"), {IdNum, reviewUser()});
    } else if (Refreshed && (Department == u"BILLING" || Department == u"PHARMA")) {
        rs = db_.call(QStringLiteral("Medicare..Medic_GetNewCompensable"),
                      {IdNum, Department == u"BILLING" ? QStringLiteral("1") : QStringLiteral("2")});
    } else {
        rs = db_.call(QStringLiteral("Medicare..Medic_GetCompensableNew"), {IdNum});
    }
    // Kept as a flag because the row count cannot tell an empty list with its blank row from a
    // list of one item.
    itemsFound = !rs.isEmpty();
    bind(rs, rules_.emptyListKeepsBlankRow || rules_.window == ReviewWindow::NewSlashing);
}

// Lists the work rows, after activation or after charges were updated. The departmental window
// passes the claim alone; the others add the reviewer.
void Review::LoadWorkRows()
{
    const db::Params args = rules_.departments ? db::Params{IdNum} : db::Params{IdNum, reviewUser()};
    noteReviewRows();
    bind(db_.call(QStringLiteral("Medicare..Medic_GetLoadCompensable"), args));
}

// Turns the flag column into marks, and needs bind to have sized them. While the reviewer has no
// work rows nothing counts as tagged, so a flag of "1" shows a check; once there are rows it shows
// a cross. CheckCompensable also refreshes slashedAt on the way.
void Review::ShowMarks()
{
    const bool hasRows = CheckCompensable();
    for (int r = 1; r < grdCompensable.rows(); ++r) {
        const QString flag = grdCompensable.text(r, kFlagCol);
        // A row without a flag either stays unmarked or goes on to be marked like the others,
        // depending on the window's rule.
        if (flag.isEmpty() && !rules_.marksRowsWithoutFlag) {
            marks[static_cast<size_t>(r)] = Mark::None;
            continue;
        }
        const bool tagged = hasRows && db::Recordset::toFlag(flag).value_or(false);
        marks[static_cast<size_t>(r)] = tagged ? Mark::Cross : Mark::Check;
    }
}

// Splits the amounts by flag: exactly "1" goes to lblTOTAL, any other text, an empty one included,
// to lblTotal1. Rows of 100.00 flagged "1", 250.00 flagged "0" and 50.00 without a flag give
// 100.00 and 300.00. Hidden rows are counted too.
void Review::ComputeTotals()
{
    num::Currency tagged, compensable;
    for (int r = 1; r < grdCompensable.rows(); ++r) {
        // Where the rule applies, a row without an item code is left out unless its revenue is
        // "RA"; such a row counts even without a code.
        if (rules_.totalsSkipBlankRows && grdCompensable.text(r, kRevenueCol).trimmed() != u"RA" &&
            grdCompensable.text(r, kCodeCol).isEmpty())
            continue;
        const num::Currency amount = cellAmount(grdCompensable.text(r, kAmountCol));
        (grdCompensable.text(r, kFlagCol) == u"1" ? tagged : compensable) += amount;
    }
    lblTOTAL = fmt::formatAmount(tagged, QStringLiteral("###,##0.00"));
    lblTotal1 = fmt::formatAmount(compensable, QStringLiteral("###,##0.00"));
}

// Location "20" is the pharmacy's: PHARMA keeps only those rows and BILLING only the others, while
// any other department sees both. The rows are just hidden, so they remain in the totals and in
// what InsertItems writes.
void Review::HideOtherDepartment()
{
    if (viewingOnly)
        return;
    for (int r = 1; r < grdCompensable.rows(); ++r) {
        const bool pharmacy = grdCompensable.text(r, kLocationCol) == u"20";
        if ((Department == u"PHARMA" && !pharmacy) || (Department == u"BILLING" && pharmacy))
            rowHidden[static_cast<size_t>(r)] = true;
    }
}

void Review::ShowPrint()
{
    show(QStringLiteral("cmdPrint"), Department == u"PHARMA");
    show(QStringLiteral("cmdUpdate"));
}

void Review::setProgress()
{
    // The first window counts its blank row; the others never go below 1.
    pbMax = rules_.window == ReviewWindow::Slashing ? grdCompensable.rows() - 1 : std::max(listRows_, 1);
    pbValue = 0;
    show(QStringLiteral("pb1"));
}

// The order matters: the columns must exist before the items are bound, and ShowMarks needs both
// the flags and the vectors that bind sizes.
void Review::loadList()
{
    FormatGrid();
    LoadItems();
    ShowMarks();
    // With nothing found, the first window leaves its two total labels as they were.
    if (rules_.window != ReviewWindow::Slashing || itemsFound)
        ComputeTotals();
}

// ---------------------------------------------------------------------------
// Opening

void Review::Form_Load()
{
    // Opens in one of three ways. A claim posted by someone else can be viewed, and then nothing
    // can be tagged. A claim the user posted opens for editing. Otherwise, also when the offer to
    // view is declined, it opens as a new review by this user.
    statusInitials = globals().gUser ? globals().gUser->Initial : QString();
    viewingOnly = false;
    saved = true;
    waitingForActivation = false;
    closed_ = false;
    statusMode = QStringLiteral("Saving Mode...");
    const bool department = rules_.departments;
    const bool third = rules_.window == ReviewWindow::NewSlashing;
    guarded([&] {
        const bool computed = CheckMedActual();
        // Valid only when a posting was found; otherwise ownerCode may still hold an earlier
        // value.
        const bool own = computed && ownerCode == userCode();
        bool view = false;
        if (computed && !own) {
            view = ui::msgBox(QStringLiteral("Items already been post by ") + modTemp::GetUserName(db_, ownerCode) +
                                  QStringLiteral(". Do you want to view?"),
                              ui::Buttons::YesNo | ui::Icon::Question, QStringLiteral("Notice")) == ui::Answer::Yes;
        }
        if (view) {
            statusMode = QStringLiteral("Viewing Mode");
            // Must be set before loadList, because reviewUser picks the owner's rows by this flag.
            viewingOnly = true;
            loadList();
            show(QStringLiteral("pb1"), false);
            enable(QStringLiteral("cmdActivate"), false);
            show(QStringLiteral("cmdActivate"), false);
            enable(QStringLiteral("cmdExit"));
            enable(QStringLiteral("fraCompensable"));
            if (third) {
                for (const char *name : {"cmdSave", "cmdRecompute", "cmdUpdate", "fraLateCharges"})
                    enable(QLatin1String(name), false);
                enable(QStringLiteral("picButton"));
                grdLateCharges = CellGrid(1, 13);
                LoadLateCharges(ownerCode);
            } else {
                show(QStringLiteral("fraActivate"), false);
                enable(QStringLiteral("cmbSearch"));
            }
        } else {
            if (own)
                statusMode = QStringLiteral("Editing Mode...");
            loadList();
            // The user who posted the claim sees both departments' items; another user sees those
            // of the own department.
            if (department && !own)
                HideOtherDepartment();
            setProgress();
            if (third && own) {
                // Work rows from an earlier session mean the list has been activated already, so
                // the third window goes straight to tagging.
                if (db_.scalar(QStringLiteral("SELECT COUNT(*) FROM Medicare.Medic_DumpCompensable WHERE IDNum = ? "
                                              "AND UserID = ?"),
                               {IdNum.trimmed(), ownerCode.trimmed()})
                        .toLongLong() > 0) {
                    show(QStringLiteral("cmdActivate"), false);
                    for (const char *name : {"fraCompensable", "fraLateCharges", "picButton"})
                        enable(QLatin1String(name));
                    show(QStringLiteral("pb1"), false);
                }
                // Emptied first, because LoadLateCharges returns without touching the rows when
                // there are no late charges.
                grdLateCharges = CellGrid(1, 13);
                LoadLateCharges(ownerCode);
            }
        }
    });
    // Set outside the guarded step, so a failed load resets them as well. Clearing Refreshed makes
    // the new items query apply to this opening only; later loads take the usual list.
    untouched = true;
    Refreshed = false;
}

// Lists the charges that came in after the review. It passes slashedAt, or null when there is
// none, so ShowMarks must have run before it.
void Review::LoadLateCharges(const QString &user)
{
    grdLateCharges.formatString =
        QStringLiteral("^# |<Code |<Description |<Amount |<Revenue ID |<Quantity |<Position");
    const db::Recordset rs =
        db_.call(QStringLiteral("Medicare..Medic_GetLateCompensable"),
                 {IdNum.trimmed(), user.trimmed(), slashedAt.isValid() ? QVariant(slashedAt) : QVariant()});
    if (rs.isEmpty())
        return;
    grdLateCharges.setCols(13);
    grdLateCharges.setRows(rs.recordCount() + 1);
    for (int r = 0; r < rs.recordCount(); ++r)
        for (int c = 0; c < std::min(rs.fieldCount(), 13); ++c)
            grdLateCharges.setText(r + 1, c, db::Recordset::toText(rs.valueAt(r, c)));
    // The frame and the recompute button open only when late charges exist, and not for a viewer.
    if (!viewingOnly) {
        enable(QStringLiteral("fraLateCharges"));
        enable(QStringLiteral("cmdRecompute"));
    }
}

// ---------------------------------------------------------------------------
// Activation

void Review::InsertItems()
{
    // Copies the grid's rows, hidden ones included, into the work table one call at a time. It
    // opens no unit of its own: the caller's must enclose it, or a failure halfway would leave
    // part of the list behind.
    const QString procedure =
        rules_.departments ? QStringLiteral("Medicare..Medic_InsertCompensableNew") : QStringLiteral("Medicare..Medic_InsertCompensable");
    if (rules_.departments)
        grdCompensable.setCols(14);
    const QString user = userCode();
    for (int r = 1; r < grdCompensable.rows(); ++r) {
        // A blank row (an empty list's) is no item.
        if (grdCompensable.text(r, kCodeCol).trimmed().isEmpty())
            continue;
        // Work rows go to the user, except that the departmental window leaves a position 2 item
        // with the reviewer noted on it. If E12 activates, a position 2 row kept by E07 is stored
        // under E07, and a position 3 row under E12.
        QString owner = user;
        if (rules_.departments && !grdCompensable.text(r, kKeptByCol).isEmpty() &&
            grdCompensable.text(r, kPositionCol) == u"2")
            owner = grdCompensable.text(r, kKeptByCol);
        // Apostrophes are dropped, so "Baby's formula" is stored as "Babys formula" while the grid
        // keeps its text.
        QString description = grdCompensable.text(r, kDescriptionCol);
        description.remove(u'\'');
        // The arguments are positional and must keep the order of the procedure's parameters.
        db_.call(procedure, {grdCompensable.text(r, kCodeCol), description,
                             fmt::leadingNumber(grdCompensable.text(r, kQuantityCol)),
                             QVariant::fromValue(cellAmount(grdCompensable.text(r, kAmountCol))),
                             grdCompensable.text(r, kRevenueCol),
                             grdCompensable.text(r, kPositionCol), IdNum, owner, grdCompensable.text(r, kClassCol),
                             grdCompensable.text(r, kLocationCol), CaseType.trimmed(), MedType.trimmed(),
                             grdCompensable.text(r, kRefNumCol)});
        // Held within the bar's maximum, which is taken as at least 1 because the first window's
        // can be 0.
        pbValue = std::min(r, std::max(pbMax, 1));
    }
}

// Clears the claim's computed rows before filling them again. Run it inside the caller's unit, or
// a failure of the second call would leave the claim with none.
void Review::RecomputeCompensable()
{
    db_.execute(QStringLiteral("DELETE FROM Medicare.Medic_Compensable WHERE IDNum = ?"), {IdNum});
    db_.call(QStringLiteral("Medicare..Medic_AutoComputeCompensable"), {IdNum, userCode()});
}

// Shared by the first two windows; the third sets its own, smaller set of controls.
void Review::activatedLayout()
{
    show(QStringLiteral("fraActivate"), false);
    enable(QStringLiteral("cmbSearch"));
    enable(QStringLiteral("fraCompensable"));
    show(QStringLiteral("pb1"), false);
    enable(QStringLiteral("cmdActivate"), false);
    show(QStringLiteral("cmdActivate"), false);
    enable(QStringLiteral("cmdExit"));
}

// Turns the list into work rows. Each window writes in a single unit and leaves its layout alone
// if that fails, so the button can be pressed again.
void Review::cmdActivate_Click()
{
    switch (rules_.window) {
    case ReviewWindow::Slashing:
        // With no items there is nothing to insert, so the button looks for charges again.
        if (!itemsFound) {
            guarded([&] { loadList(); });
            return;
        }
        if (!guarded([&] {
                ClaimUnit tx(db_, IdNum);
                mark_.ensureUnchanged(db_);
                InsertItems();
                RecomputeCompensable();
                mark_.commit(db_, tx);
            }))
            return;
        // A separate step, as the work rows are already committed: a failed read shows its message
        // and the window still counts as activated.
        guarded([&] {
            FormatGrid();
            LoadWorkRows();
            ShowMarks();
            ComputeTotals();
        });
        activatedLayout();
        show(QStringLiteral("cmdDx"));
        show(QStringLiteral("cmdUpdate"), globals().settings.isAllowUpdateSlashingCharges);
        return;
    case ReviewWindow::SlashingNew:
        if (!guarded([&] {
                ClaimUnit tx(db_, IdNum);
                mark_.ensureUnchanged(db_);
                InsertItems();
                // A claim nobody reviewed or computed yet takes the shares
                // of the user's last charge dump.
                if (!CheckMedActual() && !modTemp::DumpCompensableExists(db_, IdNum))
                    AutoComputation();
                // Has to follow the share step above, which reads the user's existing dump rows;
                // this call deletes and rewrites them.
                RebuildDumpCharges();
                mark_.commit(db_, tx);
            }))
            return;
        guarded([&] {
            FormatGrid();
            LoadWorkRows();
            ShowMarks();
            HideOtherDepartment();
            ComputeTotals();
            ShowPrint();
        });
        activatedLayout();
        return;
    case ReviewWindow::NewSlashing:
        if (!guarded([&] {
                ClaimUnit tx(db_, IdNum);
                mark_.ensureUnchanged(db_);
                // This window neither recomputes nor reloads here; the list on screen stays and
                // its work rows now exist for save() to update.
                InsertItems();
                mark_.commit(db_, tx);
            }))
            return;
        show(QStringLiteral("cmdActivate"), false);
        for (const char *name : {"fraCompensable", "picButton", "fraLateCharges"})
            enable(QLatin1String(name));
        show(QStringLiteral("pb1"), false);
        waitingForActivation = false;
        return;
    }
}

// ---------------------------------------------------------------------------
// Searches

void Review::cmbSearch_Click(int index)
{
    if (index < 0 || index > 3)
        return;
    // PHARMA may search only the first option and BILLING any but the first.
    if (rules_.departments &&
        ((Department == u"PHARMA" && index != 0) || (Department == u"BILLING" && index == 0))) {
        ui::msgBox(QStringLiteral("Sorry you cannot search this option!"), ui::Buttons::OK | ui::Icon::Information);
        return;
    }
    searchIndex = index;
    guarded([&] {
        noteReviewRows();
        // The procedure numbers the options from 2, so index 0 is sent as "2" and index 3 as "5".
        bind(db_.call(QStringLiteral("Medicare..Medic_GetSearchCompensable"),
                      {IdNum, reviewUser(), QString::number(index + 2)}));
        ShowMarks();
        ComputeTotals();
    });
}

// Lists one choice of items in the third window. As the new list replaces the tags on screen,
// unsaved ones are first offered for saving; answering no discards them. A viewer searches the
// owner's rows and is not asked.
void Review::optSearch_Click(int index)
{
    optSearch = index;
    QString user = ownerCode;
    if (!viewingOnly) {
        // After a recompute there are no work rows to search until the next activation. The choice
        // itself is still remembered.
        if (waitingForActivation)
            return;
        if (!saved) {
            if (ui::msgBox(kChangesQuestion, ui::Buttons::YesNo, QString()) == ui::Answer::Yes) {
                // A save refused or failed keeps the tags on screen.
                if (save() != SaveResult::Saved)
                    return;
            } else {
                saved = true;
            }
        }
        user = userCode();
    }
    guarded([&] {
        noteReviewRows();
        const db::Recordset rs = db_.call(QStringLiteral("Medicare..Medic_SearchCompensable"),
                                          {IdNum.trimmed(), user.trimmed(), QString::number(index)});
        bind(rs);
        if (rs.isEmpty()) {
            // Nothing found: one blank row under blank captions.
            for (int c = 0; c < grdCompensable.cols(); ++c)
                grdCompensable.setText(0, c, QString());
        }
        ShowMarks();
        ComputeTotals();
    });
}

// ---------------------------------------------------------------------------
// Tags

void Review::grdCompensable_KeyPress(int keyAscii)
{
    // The space bar tags like a double click.
    if (keyAscii == 32)
        grdCompensable_DblClick();
}

// Switches the current row's tag. The first two windows write it at once and recompute; the third
// changes only the screen and leaves the writing to save().
void Review::grdCompensable_DblClick()
{
    if (viewingOnly) {
        ui::msgBox(kViewingRefusal, ui::Buttons::OK, QStringLiteral("Slashing Message"));
        return;
    }
    const int r = grdCompensable.row;
    if (r < 1 || r >= grdCompensable.rows())
        return;
    if (viewOnlyPosition(grdCompensable.text(r, kPositionCol))) {
        ui::msgBox(QStringLiteral("This item is Viewing only!"), ui::Buttons::OK);
        if (rules_.window != ReviewWindow::NewSlashing)
            untouched = false;
        return;
    }
    // A flag of "0" becomes "1"; anything else, an empty flag included, becomes "0".
    const bool tag = grdCompensable.text(r, kFlagCol) == u"0";
    const QString code = grdCompensable.text(r, kCodeCol);
    const QString revenue = grdCompensable.text(r, kRevenueCol);
    const QString ref = grdCompensable.text(r, kRefNumCol);
    // In the first two windows this runs only after the write is committed, so after a failure the
    // grid still shows the stored tag.
    const auto applyTag = [&] {
        grdCompensable.setText(r, kFlagCol, tag ? QStringLiteral("1") : QStringLiteral("0"));
        marks[static_cast<size_t>(r)] = tag ? Mark::Cross : Mark::Check;
    };
    switch (rules_.window) {
    case ReviewWindow::Slashing:
        if (guarded([&] {
                ClaimUnit tx(db_, IdNum);
                mark_.ensureUnchanged(db_);
                // isCompensable follows the flag column, so 1 is stored for a crossed item and 0
                // for a checked one. COALESCE lets a line stored without a reference match the
                // empty text the grid shows for it.
                db_.execute(QStringLiteral("UPDATE Medicare.Medic_DumpCompensable SET isCompensable = ? WHERE IDNum = ? "
                                           "AND UserID = ? AND Code = ? AND RevenueID = ? AND COALESCE(RefNum, '') = ?"),
                            {tag ? 1 : 0, IdNum, userCode(), code, revenue, ref});
                RecomputeCompensable();
                mark_.commit(db_, tx);
            })) {
            applyTag();
            ComputeTotals();
        }
        untouched = false;
        break;
    case ReviewWindow::SlashingNew: {
        // The line's rows of every reviewer take the tag with its allowed
        // quantity and amount.
        const QVariant quantity = tag ? 0.0 : fmt::leadingNumber(grdCompensable.text(r, kQuantityCol));
        const QVariant amount = tag ? QVariant::fromValue(num::Currency()) : QVariant::fromValue(cellAmount(grdCompensable.text(r, kAmountCol)));
        if (guarded([&] {
                ClaimUnit tx(db_, IdNum);
                mark_.ensureUnchanged(db_);
                db_.execute(QStringLiteral("UPDATE Medicare.Medic_DumpCompensable SET isCompensable = ? WHERE IDNum = ? "
                                           "AND Code = ? AND RevenueID = ? AND COALESCE(RefNum, '') = ?"),
                            {tag ? 1 : 0, IdNum, code, revenue, ref});
                db_.execute(QStringLiteral("UPDATE Medicare.Medic_DumpCompensable SET QtyAllowed = ?, AmountAllowed = ? "
                                           "WHERE Code = ? AND RevenueID = ? AND IDNum = ? AND COALESCE(RefNum, '') = ?"),
                            {quantity, amount, code.trimmed(), revenue.trimmed(), IdNum, ref});
                // Must come after both updates, since the computation works from the work rows,
                // and inside the unit, so that tag and shares change together.
                RebuildDumpCharges();
                mark_.commit(db_, tx);
            })) {
            applyTag();
            // Runs after the commit because it reads the rebuilt dump, and in its own step so that
            // a failure here does not look like a failed tag. The pharmacy does not write to the
            // computation grid.
            if (Department != u"PHARMA")
                guarded([&] { WritePositionShare(grdCompensable.text(r, kPositionCol)); });
            ComputeTotals();
        }
        untouched = false;
        break;
    }
    case ReviewWindow::NewSlashing:
        // The tag lives only on screen until save(); clearing saved makes a search or the exit ask
        // about it.
        applyTag();
        ComputeTotals();
        saved = false;
        waitingForActivation = false;
        break;
    }
    grdCompensable.row = r;
}

// ---------------------------------------------------------------------------
// The third window's save and recompute

bool Review::approved(const QString &operation) const
{
    // The supervisor's callback decides when there is one. Without it the operation passes only if
    // the hospital does not ask for verification.
    return approve ? approve(operation) : !globals().isAllowUserVerification;
}

// Writes the tags on screen in one unit, all or none. The three answers let callers tell a missing
// approval, where nothing was tried, from a write that failed and was reported.
Review::SaveResult Review::save()
{
    if (!approved(QStringLiteral("Save Slashed Items")))
        return SaveResult::Refused;
    const QString clerk = userCode();
    // Matched by reference too, so two lines of one item keep their own tags.
    const QString line = QStringLiteral("IDNum = ? AND UserID = ? AND Code = ? AND RevenueID = ? AND COALESCE(RefNum, '') = ?");
    if (!guarded([&] {
            ClaimUnit tx(db_, IdNum);
            // A line whose work row went (a recompute elsewhere, a purge) is
            // not saved by saving the others: the whole save goes.
            for (int r = 1; r < grdCompensable.rows(); ++r) {
                const QString code = grdCompensable.text(r, kCodeCol);
                if (code.trimmed().isEmpty())
                    continue;
                const QString ref = grdCompensable.text(r, kRefNumCol);
                // Every line is looked up before the first update, and before the general check of
                // the mark, so a missing line is reported by its own code and reference. Throwing
                // inside the guarded step shows the message and abandons the unit.
                if (db_.scalar(QStringLiteral("SELECT COUNT(*) FROM Medicare.Medic_DumpCompensable WHERE ") + line,
                               {IdNum, clerk, code, grdCompensable.text(r, kRevenueCol), ref})
                        .toLongLong() == 0)
                    throw std::runtime_error(
                        QStringLiteral("Item %1 (reference %2) is no longer in your review of this claim: nothing "
                                       "was saved. Search the list again.")
                            .arg(code.trimmed(), ref.trimmed())
                            .toStdString());
            }
            mark_.ensureUnchanged(db_);
            for (int r = 1; r < grdCompensable.rows(); ++r) {
                const QString code = grdCompensable.text(r, kCodeCol);
                if (code.trimmed().isEmpty())
                    continue;
                // Only a flag of exactly "0" keeps the charge. Quantity 2 and amount 80.00 are
                // stored as allowed with flag "0", and as 0 and 0.00 with any other flag.
                const bool compensable = grdCompensable.text(r, kFlagCol) == u"0";
                db_.execute(QStringLiteral("UPDATE Medicare.Medic_DumpCompensable SET isCompensable = ?, QtyAllowed = ?, "
                                           "AmountAllowed = ? WHERE ") + line,
                            {compensable ? 0 : 1,
                             compensable ? fmt::leadingNumber(grdCompensable.text(r, kQuantityCol)) : 0.0,
                             QVariant::fromValue(compensable ? cellAmount(grdCompensable.text(r, kAmountCol)) : num::Currency()),
                             IdNum, clerk, code, grdCompensable.text(r, kRevenueCol), grdCompensable.text(r, kRefNumCol)});
            }
            mark_.commit(db_, tx);
        }))
        return SaveResult::Failed;
    ui::msgBox(QStringLiteral("Data saved successfully!"), ui::Buttons::OK, QStringLiteral("MESSAGE"));
    // Reached only after the commit, so a failed save leaves the changes marked as unsaved.
    saved = true;
    return SaveResult::Saved;
}

void Review::cmdSave_Click()
{
    save();
}

// Starts the third window's review over so that late charges join the list: the user's work rows
// are deleted, the charges are listed again, and the window waits for a new activation to insert
// them. Earlier tags are lost, hence the warning first.
void Review::cmdRecompute_Click()
{
    if (!approved(QStringLiteral("Recompute Slashed Items")))
        return;
    if (ui::msgBox(QStringLiteral("Late charges has been found! Charges will be consolidated and it will require "
                                  "reslashing of the items.\r\nAre you sure do you want to recompute charges?"),
                   ui::Buttons::YesNo | ui::Icon::Critical, QStringLiteral("WARNING")) != ui::Answer::Yes)
        return;
    if (!guarded([&] {
            ClaimUnit tx(db_, IdNum);
            mark_.ensureUnchanged(db_);
            db_.execute(QStringLiteral("DELETE FROM Medicare.Medic_DumpCompensable WHERE IDNum = ? AND UserID = ?"),
                        {IdNum, userCode()});
            mark_.commit(db_, tx);
        }))
        return;
    guarded([&] { loadList(); });
    // Blocks searches until activation. Nothing is left to save either, since the tagged rows are
    // gone.
    waitingForActivation = true;
    saved = true;
    // Comes after the reload, as the bar's range is taken from the new list.
    setProgress();
    show(QStringLiteral("cmdActivate"));
    for (const char *name : {"fraCompensable", "fraLateCharges", "picButton"})
        enable(QLatin1String(name), false);
    // "All" chosen; it does nothing until the next activation.
    optSearch = 0;
}

// ---------------------------------------------------------------------------
// Side commands

void Review::cmdUpdate_Click()
{
    // Opens the charge update window, then lists the work rows again once that call returns, and
    // in the first two windows recomputes from them.
    if (rules_.updateAsksApproval && !approved(QStringLiteral("Update Charges")))
        return;
    QList<nav::Input> inputs;
    if (rules_.departments)
        inputs.append({QStringLiteral("Department"), Department});
    else
        inputs.append({QStringLiteral("UserID"), reviewUser()});
    inputs.append({QStringLiteral("IdNum"), IdNum});
    nav::navigator().showOverMedication(QString::fromLatin1(rules_.overMedication), inputs);
    guarded([&] {
        FormatGrid();
        LoadWorkRows();
        ShowMarks();
        if (rules_.departments)
            HideOtherDepartment();
        ComputeTotals();
        if (rules_.departments)
            ShowPrint();
    });
    // The third window does not compute shares here.
    if (rules_.window == ReviewWindow::NewSlashing)
        return;
    // The reload above has noted the rows afresh, so this check measures against the list after
    // the update window's changes. Without that reload the update itself could look like someone
    // else's change.
    guarded([&] {
        ClaimUnit tx(db_, IdNum);
        mark_.ensureUnchanged(db_);
        if (rules_.departments)
            RebuildDumpCharges();
        else
            RecomputeCompensable();
        mark_.commit(db_, tx);
    });
}

void Review::cmdDx_Click()
{
    nav::navigator().showClaimWindow(QStringLiteral("frmDiagnosis"), IdNum);
}

void Review::cmdPrint_Click()
{
    nav::ViewerInputs in;
    in.set(QStringLiteral("WhatReport"), 60).set(QStringLiteral("IdNum"), IdNum);
    nav::navigator().showViewer(nav::Viewer::frmView, in, true);
}

// ---------------------------------------------------------------------------
// The charge dump

void Review::RebuildDumpCharges()
{
    // Recomputes the claim and replaces its charge dump. The transaction keeps the deletes and
    // inserts together, also when no caller's unit surrounds it.
    db::Transaction tx(db_);
    db_.execute(QStringLiteral("DELETE FROM Medicare.Medic_Compensable WHERE IDNum = ?"), {IdNum});
    db_.call(QStringLiteral("Medicare..Medic_AutoComputeCompensableNew"), {IdNum});
    // The new lines are fetched before the old dump is deleted, and only then written back one by
    // one.
    const db::Recordset rows = db_.call(QStringLiteral("Medicare..Medic_GetDumpChargesNew"), {IdNum});
    db_.execute(QStringLiteral("DELETE FROM Medicare.Medic_DumpCharges WHERE IDNum = ?"), {IdNum});
    // The order is that of the insert procedure's parameters, while the names are looked up in the
    // result, so the query's columns may come in any order. The number of names must match the
    // array below.
    static const char *const fields[] = {"code",         "Description",  "Quantity",   "Amount",       "RevenueID",
                                         "Position",     "IdNum",        "UserID",     "ActualDrug",   "ActualOthers",
                                         "PatDrug",      "PatOthers",    "MedDrug",    "MedOthers",    "TotalActualDed",
                                         "ClaimMedDrug", "ClaimMedOthers", "Category", "counter",      "TotalAmount",
                                         "PHIC AMount",  "PHIC Amount2"};
    std::array<int, 22> index{};
    for (size_t i = 0; i < index.size(); ++i)
        index[i] = rows.fieldIndex(QLatin1String(fields[i]));
    for (int r = 0; r < rows.recordCount(); ++r) {
        db::Params values;
        values.reserve(22);
        for (size_t i = 0; i < index.size(); ++i) {
            // A column the result does not have is sent as null.
            QVariant v = index[i] >= 0 ? rows.valueAt(r, index[i]) : QVariant();
            // A line without a total or an insurer's amount sends 0.
            if (i >= 19 && v.isNull())
                v = 0;
            values.push_back(v);
        }
        // One call per line; a failure leaves by exception before tx.commit(), so the old dump is
        // not replaced by half of a new one.
        db_.call(QStringLiteral("Medicare..Medic_InsertDumpCharges"), values);
    }
    tx.commit();
}

// Sends a category's summed insurer share from the dump to the computation window. It needs the
// dump to be up to date, and writes nothing when the review was opened without a caller.
void Review::WritePositionShare(const QString &position)
{
    const QVariant sum = db_.scalar(QStringLiteral("SELECT SUM(PHICAmount2) FROM Medicare.Medic_DumpCharges "
                                                   "WHERE Position = ? AND IDNum = ?"),
                                    {position, IdNum});
    if (caller)
        writeCategoryShare(*caller, inPatient(), position, num::Currency::fromVariant(sum));
}

// Fills the caller's category shares from the existing dump, if the user has one. It goes by grid
// row, so a category with five items is written five times with the same sum; the result is the
// same as once. It also moves the grid's current row to the last item.
void Review::AutoComputation()
{
    if (!CheckDumpCharges())
        return;
    for (int r = 1; r < grdCompensable.rows(); ++r) {
        grdCompensable.row = r;
        WritePositionShare(grdCompensable.text(r, kPositionCol));
    }
}

// ---------------------------------------------------------------------------
// Closing

bool Review::cmdExit_Click()
{
    // Answers whether the window may close. A second call after closing returns at once, so the
    // totals are not written to the caller twice.
    if (closed_)
        return true;
    if (rules_.window == ReviewWindow::NewSlashing) {
        if (viewingOnly) {
            if (caller) {
                caller->enableCommand(QStringLiteral("cmdSave"), false);
                caller->enableCommand(QStringLiteral("cmdPrint34"), false);
            }
        } else {
            // Unsaved tags are offered for saving; if that save fails the window stays open with
            // them.
            if (!saved && ui::msgBox(kChangesQuestion, ui::Buttons::YesNo, QString()) == ui::Answer::Yes &&
                save() == SaveResult::Failed)
                return false;
            if (caller) {
                caller->enableCommand(QStringLiteral("cmdSave"), true);
                caller->enableCommand(QStringLiteral("cmdPrint34"), true);
            }
        }
    } else if (!(rules_.departments && Department == u"PHARMA") && caller) {
        // A viewer may not save, print or distribute from the caller either. Otherwise the caller
        // gets the final totals, and its recompute request is cleared because the shares are now
        // current.
        if (viewingOnly) {
            for (const char *name : {"cmdSave", "cmdPrint34", "cmdDistribute"})
                caller->enableCommand(QLatin1String(name), false);
        } else {
            writeReviewTotals(*caller, inPatient());
            caller->setRecompute(false);
        }
    }
    closed_ = true;
    return true;
}

// ---------------------------------------------------------------------------
// The pharmacy's entry

void PharmacyEntry::Form_Load()
{
    // The key's form decides which patient lookup is used and how the labels are filled. Without a
    // patient service or a matching stay the labels keep their earlier text.
    const bool admission = isAdmissionKey(IdNum);
    Globals &g = globals();
    if (g.gPatient) {
        const std::optional<PatientStay> stay =
            admission ? g.gPatient->OpenAdmission(IdNum) : g.gPatient->OpenOutPatient(IdNum);
        if (stay) {
            lblPatInfo[0] = u' ' + stay->LastName.trimmed() + QStringLiteral(", ") + stay->FirstName.trimmed() + u' ' +
                            stay->MiddleName.trimmed();
            if (admission) {
                if (stay->AdmissionDate.isValid())
                    lblPatInfo[1] = u' ' + fmt::generalDate(stay->AdmissionDate);
                const QString discharge = mdlMembers::GetValidDischargeDate(db_, IdNum);
                if (!discharge.isEmpty())
                    lblPatInfo[2] = u' ' + discharge;
                // This label is more than display: cmdSlashing_Click takes the claim number from
                // it.
                lblPatInfo[3] = u' ' + stay->IDNumber;
                lblPatInfo[4] = u' ' + stay->Account.Company;
            } else {
                lblPatInfo[4] = stay->Account.Company;
                lblPatInfo[3] = stay->IDNumber;
                // An out-patient has one date, which serves as both admission and discharge.
                lblPatInfo[1] = lblPatInfo[2] = fmt::generalDate(stay->AdmissionDate);
            }
        }
    }
    types = g.gMembershipType ? g.gMembershipType->MemberTypes() : QStringList();
    // Has to follow the labels, since the claim number comes from one of them, and to precede the
    // reads below so that a later change is noticed.
    mark_ = pharmacyEntryMark(db_, IdNum, lblPatInfo[3]);
    // Member types count from 1 and the list from 0, and a type beyond the list takes its last
    // entry. With five types, type 3 gives position 2 and type 7 gives 4; with no types at all the
    // position is -1.
    typePosition = std::min(mdlMembers::GetMemberType(db_, lblPatInfo[3].trimmed()) - 1,
                            static_cast<int>(types.size()) - 1);
    const db::Recordset rs = db_.call(QStringLiteral("Medicare..Medic_GetPatientCaseType"), {IdNum});
    // A patient without a stored case type counts as "O", which like any code other than I, C and
    // D selects option A.
    const QString code = rs.isEmpty() ? QStringLiteral("O") : rs.text(QStringLiteral("CaseType")).trimmed();
    caseType = code == u"I"   ? CaseTypeOption::B
               : code == u"C" ? CaseTypeOption::C
               : code == u"D" ? CaseTypeOption::D
                              : CaseTypeOption::A;
}

// Saves the case type and then opens the departmental review for the pharmacy; if the save fails,
// the review is not opened. The unit covers both the entry's key and the claim number, because the
// case is stored under the first and the work rows under the second.
void PharmacyEntry::cmdSlashing_Click()
{
    const QString code = caseTypeCode(caseType);
    const QString claim = lblPatInfo[3].trimmed();
    if (!runReported([&] {
            ClaimUnit tx(db_, QStringList{IdNum, claim});
            mark_.ensureUnchanged(db_);
            db_.call(QStringLiteral("Medicare..Medic_InsertUpdatePatientCase"), {IdNum, code});
            // Removes only the pharmacy's work rows, those at location 20, whichever reviewer
            // holds them. The same choice is passed on as Refreshed, so the review then asks for
            // the new items.
            if (ChkRecompute)
                db_.execute(QStringLiteral("DELETE FROM Medicare.Medic_DumpCompensable WHERE IDNum = ? AND LocationID = '20'"),
                            {claim});
            mark_.commit(db_, tx);
        }))
        return;
    const bool admission = isAdmissionKey(IdNum);
    // The null caller means the review has no computation grid to write shares to. MedType turns
    // the list position back into a type counted from 1, so position 2 is sent as "3".
    nav::navigator().showReview(QStringLiteral("frmSlashingNew"),
                                {{QStringLiteral("IdNum"), claim},
                                 {QStringLiteral("CaseType"), code},
                                 {QStringLiteral("MedType"), QString::number(typePosition + 1)},
                                 {QStringLiteral("PatientType"),
                                  admission ? QStringLiteral("INPATIENT") : QStringLiteral("OUTPATIENT")},
                                 {QStringLiteral("Department"), QStringLiteral("PHARMA")},
                                 {QStringLiteral("Refreshed"), ChkRecompute}},
                                nullptr);
}

} // namespace cd::computation
