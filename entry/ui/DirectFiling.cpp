/*
 * Runs the direct-filing variant of the shared claim entry window. The base class builds and loads
 * the form; the code here wires the extra buttons, replaces some opening steps and gives Save,
 * Print Form 2 and Print Waiver one common save. Those three read the controls into an EntryForm,
 * hand it to saveClaim() and go on only when a key comes back. The key sits in the global claim
 * ID: a claim opened as "NEW" gets its drawn key there after the commit, so code that runs after a
 * save must use the returned key, not one read earlier.
 */
#include "entry/ui/DirectFiling.h"

#include "entry/ui/EntryBinding.h"

#include "common/Globals.h"
#include "common/Sites.h"
#include "entry/DirectFiling.h"
#include "entry/DoctorSlots.h"
#include "platform/db/Database.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DateControls.h"
#include "platform/ui/Events.h"
#include "platform/ui/GridEntry.h"
#include "platform/ui/Ui.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace cd {

using namespace entry;
using namespace entry::binding;

namespace {

const QString kExitQuestion = QStringLiteral("Are you sure to exit?");
// The strip counts its tabs from 0, so the fifth tab, "&5. TB DOTS", is 4. The number follows the
// order of the column's tab list and has to change with it.
constexpr int kTBDotsTab = 4;
constexpr int kDoctorsGridWidth = 14500;

QString nameOf(const char *name, int index)
{
    return ui::arrayName(QLatin1String(name), index);
}

} // namespace

// The base constructor has already made the controls looked up here, in buildWaiverTab() and
// buildDirectFilingFrames(). It has also connected Save and Print to virtual methods, which reach
// the overrides below; connecting those buttons again here would run their handlers twice.
frmDirect::frmDirect() : ClaimEntryWindow(EntryWindow::DirectFiling)
{
    ui::onClick(control<QPushButton>(QStringLiteral("cmdWaiver")), [this] { cmdWaiver_Click(); });
    ui::onClick(control<QRadioButton>(QStringLiteral("optTBDotsYes")), [this] { optTBDots_Click(true); });
    ui::onClick(control<QRadioButton>(QStringLiteral("optTBDotsNo")), [this] { optTBDots_Click(false); });
    ui::onClick(control<QPushButton>(QStringLiteral("cmdClose")), [this] { cmdClose_Click(); });
    ui::onClick(control<QPushButton>(QStringLiteral("cmdPrintWaiver")), [this] { cmdPrintWaiver_Click(); });
    ui::onClick(control<QPushButton>(QStringLiteral("cmdDelete")), [this] { cmdDelete_Click(); });
    for (int i = 0; i < 4; ++i)
        ui::onClick(control<QRadioButton>(nameOf("optWaiver", i)), [this] { optWaiver_Click(); });
    // The amount takes digits and one decimal point.
    auto *amount = control<QLineEdit>(QStringLiteral("txtAmount"));
    ui::onKeyPress(amount, [amount](int &key) { key = fmt::amountKey(amount->text(), amount->cursorPosition(), key); });
    ui::textKeepsKeyRule(amount, fmt::amountKey);
    ui::enterMovesOn(amount);
    ui::onKeyPress(control<QWidget>(QStringLiteral("dtTransaction")), [this](int &key) {
        if (key == 13)
            dtTransaction_Enter();
    });
}

// ---------------------------------------------------------------------------

std::map<QString, std::function<void()>> frmDirect::openingSteps()
{
    // The names must match the base's, since formLoad() looks steps up by name. Where a step
    // extends the base's, the lambda captures a copy of the old function before the map entry is
    // replaced; looking it up in the map when run would find the new step and call itself without
    // end.
    auto steps = ClaimEntryWindow::openingSteps();
    Globals &g = globals();
    const QString key = IdNum();
    const bool isNew = key == u"NEW";
    // Every key's room and board is the clerk's to enter; the doctors'
    // Date Performed stays hidden.
    steps[QStringLiteral("grids")] = [grids = steps[QStringLiteral("grids")], this] {
        // The base step goes first because its layouts lock rows and set up the doctors' columns.
        // In the other order it would undo both changes below.
        grids();
        geCharges->setRowLocked(1, false);
        applyLayout(geDoctors, DoctorsGrid_Init(kDoctorsGridWidth, false, rules()));
    };
    steps[QStringLiteral("waiverKind")] = [this] {
        { ui::Silently quiet{control<QRadioButton>(nameOf("optWaiver", 0))};
          control<QRadioButton>(nameOf("optWaiver", 0))->setChecked(true); }
        optWaiver_Click();
        control<QRadioButton>(QStringLiteral("optSingle(0)"))->setChecked(true);
        control<QListWidget>(QStringLiteral("lstTransDates"))->clear();
    };
    steps[QStringLiteral("claim")] = [claim = steps[QStringLiteral("claim")], isNew, &g, this] {
        if (!isNew) {
            claim();
            return;
        }
        step([&](EntryForm &f) { blankDirectFiling(*g.gClaim, g.gServerDate(), f); });
    };
    steps[QStringLiteral("tbDotsFlag")] = [&db = g.db(), key, isNew, this] {
        if (isNew)
            return;
        bool found = false;
        step([&](EntryForm &f) { found = loadTBDotsFlag(db, key, f.direct); });
        if (found)
            showTBDotsTab(false);
    };
    steps[QStringLiteral("sites")] = [sites = steps[QStringLiteral("sites")], isNew] {
        // A window opened with "NEW" loads no transmittal category.
        if (isNew && globals().gSiteCode == QLatin1String(site::KSV))
            return;
        sites();
    };
    return steps;
}

void frmDirect::showTBDotsTab(bool enabled)
{
    stMed->setTabEnabled(kTBDotsTab, enabled);
}

EntryForm frmDirect::directForm() const
{
    // readForm() does not bring the list's rows, so they are appended here. The date comes from
    // the item's UserRole data and not from its text, so the display format has no effect on what
    // is saved.
    EntryForm f = readForm();
    const auto *lstTransDates = control<QListWidget>(QStringLiteral("lstTransDates"));
    for (int i = 0; i < lstTransDates->count(); ++i) {
        const QListWidgetItem *item = lstTransDates->item(i);
        f.direct.waiver.lstTransDates.push_back(
            {item->data(Qt::UserRole).toDate(), item->checkState() == Qt::Checked});
    }
    return f;
}

// The null test comes first because findChild() may return null too, and two nulls would compare
// equal.
bool frmDirect::savesOnClick(const QWidget *control) const
{
    // Print Form 2 shows the print options; their Print saves, and so does
    // the waiver's.
    return control && (control == cmdSave || control == cmdPrint ||
                       control == findChild<QPushButton *>(QStringLiteral("cmdPrintWaiver")));
}

// The caller's form is replaced: after memberReadyToSave() the controls are read again and only
// the waiver's dates are carried over, because readForm() would lose them. An empty result means
// that the member check stopped the save or that a write failed.
std::optional<QString> frmDirect::saveClaim(EntryForm &f, DirectSave what)
{
    if (!memberReadyToSave())
        return std::nullopt;
    // The boxes as that left them, the waiver's dates as they were.
    const auto dates = f.direct.waiver.lstTransDates;
    f = readForm();
    f.direct.waiver.lstTransDates = dates;
    db::Database &db = globals().db();
    std::exception_ptr failed;
    {
        Busy busy(lblStatus, QStringLiteral("Saving Entries..."));
        try {
            db::Transaction unit(db);
            const SaveContext context = saveContextFor(IdNum());
            const QString key = SaveDirectFiling(context, f, what);
            // A filing that drew its key has rows of its own from now on, as
            // this save wrote them.
            RecordMark written =
                key.trimmed() == IdNum().trimmed() ? markAfterSave(db) : openingMark(context, key);
            // Counted after the write and before the commit, so the number includes this save but
            // no later one by somebody else.
            const qint64 formSaves = claimFormSaves(db, key).saves;
            // The marks, the key and the boxes change only after the commit. When anything up to
            // here throws, the window still stands for the unsaved claim and the clerk can try
            // again.
            unit.commit();
            savedWith(context, f, std::move(written), formSaves);
            // The key drawn for a new claim is the window's from now on.
            setIdNum(key);
            const EntryForm before = readForm();
            EntryForm after = before;
            after.claim.txtPatInfo[0] = f.claim.txtPatInfo[0];
            after.claim.txtPatInfo[1] = f.claim.txtPatInfo[1];
            // The days the save stored, where the box was left empty.
            after.txtDays = f.txtDays;
            writeChanges(before, after);
            return key;
        } catch (const std::exception &) {
            failed = std::current_exception();
        }
    }
    showFailure(failed);
    return std::nullopt;
}

void frmDirect::cmdSave_Click()
{
    EntryForm f = directForm();
    const std::optional<QString> key = saveClaim(f, DirectSave::Save);
    if (!key)
        return;
    // Must come before unload(), or queryUnload() would ask the exit question about a claim just
    // saved.
    setSaved(true);
    unload();
}

void frmDirect::cmdPrintClaim_Click()
{
    // The print options and the waiver options are not shown together: each button hides the
    // other's frame first.
    fraWaiver->hide();
    fraPrint->show();
}

void frmDirect::cmdPrint_Click()
{
    EntryForm f = directForm();
    const std::optional<QString> key = saveClaim(f, DirectSave::PrintForm2);
    if (!key)
        return;
    // Saved: closing asks no more, whatever the print does.
    setSaved(true);
    Busy busy(lblStatus, QStringLiteral("Generating Form II..."));
    DirectForm2 print = directForm2(f);
    print.values.window = this;
    try {
        // Uses the key the save returned, since a new claim had none before. A failed print is
        // only reported: the save is already committed and the window stays open.
        nav::navigator().printClaimForm2(*key, print.formType, false, print.values);
    } catch (const std::exception &e) {
        showFailure(e);
    }
}

void frmDirect::cmdWaiver_Click()
{
    fraPrint->hide();
    fraWaiver->show();
}

void frmDirect::cmdClose_Click()
{
    fraWaiver->hide();
}

void frmDirect::cmdPrintWaiver_Click()
{
    EntryForm f = directForm();
    // The amount is checked before anything is saved.
    try {
        // Called for its checks alone; the result is dropped. It runs again after the save because
        // a new claim's key is still "NEW" here, and the waiver must carry the key that was
        // written.
        waiverInputs(f, IdNum());
    } catch (const std::exception &e) {
        showFailure(e);
        return;
    }
    const std::optional<QString> key = saveClaim(f, DirectSave::PrintWaiver);
    if (!key)
        return;
    Busy busy(lblStatus, QStringLiteral("Loading Waiver..."));
    try {
        nav::navigator().showViewer(nav::Viewer::frmView3, waiverInputs(f, *key), true);
    } catch (const std::exception &e) {
        showFailure(e);
    }
}

void frmDirect::cmdDelete_Click()
{
    auto *lstTransDates = control<QListWidget>(QStringLiteral("lstTransDates"));
    // Goes from the last row up, as removing a row moves the later ones. With rows 1 and 2 ticked,
    // a loop going up would remove row 1, find the old row 2 in its place and step past it.
    // takeItem() gives up ownership, so the item is deleted here.
    for (int i = lstTransDates->count() - 1; i >= 0; --i)
        if (lstTransDates->item(i)->checkState() == Qt::Checked)
            delete lstTransDates->takeItem(i);
}

void frmDirect::dtTransaction_Enter()
{
    const QDate date = control<ui::DatePicker>(QStringLiteral("dtTransaction"))->date();
    auto *item = new QListWidgetItem(date.toString(QStringLiteral("MM/dd/yyyy")),
                                     control<QListWidget>(QStringLiteral("lstTransDates")));
    item->setData(Qt::UserRole, date);
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    // A list item shows a box only once it has a check state, so the unticked state has to be set
    // too.
    item->setCheckState(Qt::Unchecked);
}

void frmDirect::optWaiver_Click()
{
    try {
        step([&](EntryForm &f) {
            const auto group = Controls(controlsByName()).group(QStringLiteral("optWaiver"));
            // The handler is not told which button was clicked, so the choice is the index of the
            // checked one. With none checked, the value read from the form stays.
            for (size_t i = 0; i < group.size(); ++i)
                if (group[i]->isChecked())
                    f.direct.waiver.optWaiver = static_cast<int>(i);
            waiverChosen(globals().db(), IdNum(), f.direct.waiver);
        });
    } catch (const std::exception &e) {
        showFailure(e);
    }
}

void frmDirect::optTBDots_Click(bool yes)
{
    step([&](EntryForm &f) { tbDotsChosen(f.direct, yes); });
    showTBDotsTab(false);
}

void frmDirect::queryUnload(bool &cancel)
{
    if (isSaved())
        return;
    if (ui::msgBox(kExitQuestion, ui::Buttons::YesNo | ui::Icon::Question) != ui::Answer::Yes)
        cancel = true;
}

} // namespace cd
