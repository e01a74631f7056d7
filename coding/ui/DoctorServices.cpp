/*
 * Runs a tabbed dialog for the dates on which each doctor of a claim served the patient, and lays
 * out a smaller tabbed dialog beside it. On load the doctor codes come from the caller's grid,
 * each code gets the tab of the same index, and its stored dates fill that tab's grid. What the
 * clerk types lands in the date column, which Save gathers, while Delete finds its stored date in
 * two hidden columns. Save and Delete both pass on the mark taken at load.
 */
#include "coding/ui/DoctorServices.h"

#include "common/ui/FailureReport.h"
#include "coding/DoctorServices.h"
#include "coding/ui/DialogSupport.h"
#include "common/ui/ApprovalDialog.h"
#include "common/Globals.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DateControls.h"
#include "platform/ui/Events.h"
#include "platform/ui/GridEntry.h"
#include "platform/ui/Ui.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace cd {

namespace {

// The date grids: the fixed "#" column, the date, and, hidden, the row's
// stored date as read: its position ("-" for a date stored without one;
// empty for a row not stored) and its day.
constexpr int kDateCol = 1;
constexpr int kStoredCol = 2;
constexpr int kStoredDayCol = 3;
const QString kNoPosition = QStringLiteral("-");

QGroupBox *doctorNameFrame(QWidget *tab, int k, QLabel *&label)
{
    auto *frame = ui::make<QGroupBox>(tab, ui::arrayName(QStringLiteral("fraDrName"), k));
    auto *l = new QHBoxLayout(frame);
    label = ui::make<QLabel>(frame, ui::arrayName(QStringLiteral("lblDrName"), k));
    l->addWidget(label);
    return frame;
}

} // namespace

frmDoctorServices::frmDoctorServices()
{
    setObjectName(QStringLiteral("frmDoctorServices"));
    setWindowTitle(QStringLiteral("List of Daily Discharges"));
    auto *layout = new QVBoxLayout(this);
    auto *top = new QHBoxLayout;
    top->addWidget(ui::make<QLabel>(this, QStringLiteral("Label1"), QStringLiteral("LIST OF DAILY DISCHARGES")), 1);
    auto *typeFrame = new QGroupBox(QStringLiteral("Patient Type"), this);
    auto *typeLayout = new QHBoxLayout(typeFrame);
    cmbPatientType = ui::make<QComboBox>(typeFrame, QStringLiteral("cmbPatientType"));
    ui::addItems(cmbPatientType,
                 {QStringLiteral("HEMODIALYSIS"), QStringLiteral("CHEMOTHERAPY"), QStringLiteral("OTHERS")});
    typeLayout->addWidget(cmbPatientType);
    top->addWidget(typeFrame);
    layout->addLayout(top);

    SSTab = ui::make<QTabWidget>(this, QStringLiteral("SSTab"));
    pic1 = ui::make<QWidget>(this, ui::arrayName(QStringLiteral("pic1"), 0));
    // Kept for its shown state only: it draws nothing and lies over nothing.
    pic1->setFixedSize(0, 0);
    // All nine tabs are built whatever the claim holds; formLoad shows those it needs. The
    // handlers capture k by value, so each keeps the index of its own tab.
    for (int k = 0; k < kTabs; ++k) {
        const auto i = static_cast<size_t>(k);
        auto *tab = new QWidget(SSTab);
        auto *tabLayout = new QVBoxLayout(tab);
        fraDrName[i] = doctorNameFrame(tab, k, lblDrName[i]);
        tabLayout->addWidget(fraDrName[i]);
        grdDoctor[i] = ui::make<ui::ListGrid>(tab, ui::arrayName(QStringLiteral("grdDoctor"), k));
        grdDoctor[i]->setSelectionBehavior(QAbstractItemView::SelectItems);
        tabLayout->addWidget(grdDoctor[i], 1);
        // The handlers below read the typed text from the grid's cell and never call commit, so
        // the editor has to write each change through as it is typed.
        txtDate[i] = new ui::ListCellEditor(grdDoctor[i], ui::ListCellEditor::Commit::EachChange);
        txtDate[i]->setObjectName(ui::arrayName(QStringLiteral("txtDate"), k));
        cmdDelete[i] =
            ui::make<QPushButton>(tab, ui::arrayName(QStringLiteral("cmdDelete"), k), QStringLiteral("&Delete"));
        tabLayout->addWidget(cmdDelete[i], 0, Qt::AlignRight);
        SSTab->addTab(tab, QStringLiteral("Doctor %1").arg(k + 1));

        connect(grdDoctor[i], &ui::ListGrid::enterCell, this, [this, k] { grdDoctor_EnterCell(k); });
        connect(grdDoctor[i], &ui::ListGrid::cellClick, this, [this, k] { grdDoctor_EnterCell(k); });
        ui::onGotFocus(grdDoctor[i], [this, k] { grdDoctor_EnterCell(k); });
        ui::onKeyPress(txtDate[i], [this, k](int &ascii) { txtDate_KeyPress(k, ascii); });
        ui::onKeyDown(txtDate[i], [this, k](int &key, Qt::KeyboardModifiers) { txtDate_KeyDown(k, key); });
        ui::onClick(cmdDelete[i], [this, k] { cmdDelete_Click(k); });
    }
    layout->addWidget(SSTab, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    cmdSave = ui::make<QPushButton>(this, QStringLiteral("cmdSave"), QStringLiteral("&Save"));
    buttons->addWidget(cmdSave);
    cmdClose = ui::make<QPushButton>(this, QStringLiteral("cmdClose"), QStringLiteral("&Close"));
    buttons->addWidget(cmdClose);
    layout->addLayout(buttons);
    lblStatus = makeWaitLine(this);
    layout->addWidget(lblStatus);
    resize(ui::twipsToPixels(7500), ui::twipsToPixels(7000));

    ui::onClick(cmdSave, [this] { cmdSave_Click(); });
    ui::onClick(cmdClose, [this] { cmdClose_Click(); });
}

void frmDoctorServices::formLoad()
{
    slots_.clear();
    QStringList codes;
    if (GrdDoctors)
        codes = coding::serviceDoctorCodes([this](int r) { return GrdDoctors->textMatrix(r, 1); }, GrdDoctors->rows());
    // Tab k belongs to slots_[k] from here on. Cutting the list at kTabs keeps the loops over
    // slots_ inside the nine-element arrays: eleven codes fill slots 0 to 8, and the last two are
    // named in the message at the end.
    slots_ = codes.mid(0, kTabs);
    for (int k = 0; k < kTabs; ++k)
        SSTab->setTabVisible(k, k < slots_.size() || k == 0);
    pic1->setVisible(slots_.size() <= 5);
    coding::reportingFailure([this] {
        db::Database &db = globals().db();
        // The mark is read ahead of the dates. Taken after them, it could already include another
        // workstation's save that the grids do not show.
        mark_ = coding::serviceDatesMark(db, IdNum);
        for (int k = 0; k < slots_.size(); ++k)
            if (const auto name = coding::serviceDoctorName(db, IdNum, slots_[k]))
                lblDrName[static_cast<size_t>(k)]->setText(*name);
        {
            // The group shown is the stored one, not a change by the clerk.
            ui::Silently quiet{cmbPatientType};
            // Groups count from 1 and the box from 0, so group 2 selects index 1, CHEMOTHERAPY,
            // and cmdSave_Click adds the 1 back. A group of 0 would give index -1, which leaves
            // nothing selected.
            cmbPatientType->setCurrentIndex(coding::treatmentGroup(db, IdNum) - 1);
        }
    });
    // GridInit clears its grid, so it has to run before the dates are loaded. It stands outside
    // the reported block, so the grids get their columns even if the reads above failed.
    for (int k = 0; k < kTabs; ++k)
        GridInit(k);
    coding::reportingFailure([this] { LoadDataGrid(); });
    if (codes.size() > kTabs)
        ui::msgBox(QStringLiteral("Only nine doctors have a tab here; the dates of %1 cannot be listed.")
                       .arg(codes.mid(kTabs).join(QStringLiteral(", "))),
                   ui::Buttons::OK | ui::Icon::Information);
}

// Leaves a heading row and one blank row, so a doctor without stored dates still has a row to type
// in. The two stored columns get width 0: the clerk does not see them, but cmdDelete_Click reads
// them.
void frmDoctorServices::GridInit(int k)
{
    ui::ListGrid *g = grdDoctor[static_cast<size_t>(k)];
    g->clear();
    g->setFixedCols(1);
    g->setFixedRows(1);
    g->setCols(4);
    g->setRows(2);
    g->setColWidth(0, 300);
    g->setColWidth(kDateCol, 4000);
    g->setColWidth(kStoredCol, 0);
    g->setColWidth(kStoredDayCol, 0);
    g->setTextMatrix(0, 0, QStringLiteral("#"));
    g->setTextMatrix(0, kDateCol, QStringLiteral("Date of Discharges"));
    g->setRow(1);
    g->setCol(kDateCol);
}

void frmDoctorServices::LoadDataGrid()
{
    db::Database &db = globals().db();
    for (int k = 0; k < slots_.size(); ++k) {
        const auto dates = coding::storedServiceDates(db, IdNum, slots_[k]);
        if (dates.empty())
            continue;
        ui::ListGrid *g = grdDoctor[static_cast<size_t>(k)];
        g->setRows(static_cast<int>(dates.size()) + 1);
        for (size_t i = 0; i < dates.size(); ++i) {
            const int r = static_cast<int>(i) + 1;
            // The date is written twice. The shown copy may be typed over; the hidden one keeps
            // what was read, so that Delete can still name it.
            g->setTextMatrix(r, kDateCol, dates[i].date);
            g->setTextMatrix(r, kStoredCol, dates[i].orderNum ? QString::number(*dates[i].orderNum) : kNoPosition);
            g->setTextMatrix(r, kStoredDayCol, dates[i].date);
        }
    }
}

void frmDoctorServices::grdDoctor_EnterCell(int k)
{
    ui::ListGrid *g = grdDoctor[static_cast<size_t>(k)];
    if (g->col() != kDateCol)
        g->setCol(kDateCol);
    txtDate[static_cast<size_t>(k)]->open();
}

void frmDoctorServices::showTypedDate(int k, int row)
{
    // A date typed with its "/" reads as typed already.
    ui::ListGrid *g = grdDoctor[static_cast<size_t>(k)];
    const QString typed = g->textMatrix(row, kDateCol);
    if (typed.contains(u'/'))
        return;
    if (const auto day = ui::typedDate(typed))
        g->setTextMatrix(row, kDateCol, day->toString(QStringLiteral("MM/dd/yyyy")));
}

// Puts the date left behind in its shown form, takes the row out if it was emptied, and opens the
// editor on the target row. The caller makes sure that the target exists and is not the heading.
void frmDoctorServices::moveTo(int k, int row)
{
    ui::ListGrid *g = grdDoctor[static_cast<size_t>(k)];
    const int left = g->row();
    showTypedDate(k, left);
    g->setRow(row);
    // A row left empty goes, unless it is the grid's only row.
    if (g->textMatrix(left, kDateCol).trimmed().isEmpty() && g->rows() > 2) {
        // Removing a row above the target shifts the target up by one. Going from empty row 2 to
        // row 3, the wanted date sits in row 2 after the removal, hence row - 1; going up from 3
        // to 2, nothing shifts.
        g->removeItem(left);
        if (left < row)
            g->setRow(row - 1);
    }
    grdDoctor_EnterCell(k);
}

// Enter finishes a date. With rows 1 and 2 filled, Enter in row 2 grows the grid from 3 rows to 4,
// heading included, and opens row 3. An empty row starts no new one, and neither does row
// kServiceDateRows.
void frmDoctorServices::txtDate_KeyPress(int k, int &keyAscii)
{
    if (keyAscii != ui::keys::Enter)
        return;
    keyAscii = 0;
    ui::ListGrid *g = grdDoctor[static_cast<size_t>(k)];
    const int r = g->row();
    showTypedDate(k, r);
    if (g->textMatrix(r, kDateCol).trimmed().isEmpty() || r == coding::kServiceDateRows)
        return;
    g->setRows(g->rows() + 1);
    g->setRow(r + 1);
    grdDoctor_EnterCell(k);
}

// Up and Down move between dates. The key is used up even at either end of the list, so the editor
// does not act on it as well; r >= 2 keeps the move off the heading.
void frmDoctorServices::txtDate_KeyDown(int k, int &keyCode)
{
    ui::ListGrid *g = grdDoctor[static_cast<size_t>(k)];
    const int r = g->row();
    if (keyCode == ui::keys::Up) {
        keyCode = 0;
        if (r >= 2)
            moveTo(k, r - 1);
    } else if (keyCode == ui::keys::Down) {
        keyCode = 0;
        if (r < g->rows() - 1)
            moveTo(k, r + 1);
    }
}

// Nothing is gathered or stored before a supervisor approves. A doctor whose rows are all blank is
// still passed on, and the window closes only when the save went through.
void frmDoctorServices::cmdSave_Click()
{
    if (!askSupervisorApproval(QStringLiteral("Save List of Daily Discharge")))
        return;
    std::vector<coding::DoctorServiceDates> doctors;
    for (int k = 0; k < slots_.size(); ++k) {
        const auto i = static_cast<size_t>(k);
        coding::DoctorServiceDates d{slots_[k], lblDrName[i]->text(), {}};
        for (int r = 1; r < grdDoctor[i]->rows(); ++r) {
            // A date may have been typed with no Enter or arrow key after it, so each row is put
            // in its shown form here.
            showTypedDate(k, r);
            d.rows << grdDoctor[i]->textMatrix(r, kDateCol);
        }
        doctors.push_back(d);
    }
    if (const auto refusal = coding::unreadableServiceDate(doctors)) {
        ui::msgBox(*refusal, ui::Buttons::OK | ui::Icon::Exclamation);
        return;
    }
    if (cd::reportingFailure(
            lblStatus, [&] { coding::saveServiceDates(globals().db(), IdNum, doctors, cmbPatientType->currentIndex() + 1, mark_); }))
        unload();
}

void frmDoctorServices::cmdClose_Click()
{
    unload();
}

// Deletes in the database first and in the grid afterwards, so a failure or a refusal leaves the
// row showing. The index test comes before the approval: the first tab is shown even without a
// doctor, and there no supervisor is asked.
void frmDoctorServices::cmdDelete_Click(int k)
{
    if (k >= slots_.size() || !askSupervisorApproval(QStringLiteral("Delete List of Daily Discharge")))
        return;
    const auto i = static_cast<size_t>(k);
    ui::ListGrid *g = grdDoctor[i];
    const int r = g->row();
    const QString stored = g->textMatrix(r, kStoredCol);
    // The row's own stored date goes, whatever row it shows in now and
    // whatever was typed over it; a date never stored has nothing to delete.
    if (!stored.isEmpty()) {
        // Rebuilds the stored date from the hidden cells: "3" becomes position 3, and "-" a date
        // stored without a position.
        const coding::StoredServiceDate read{
            stored == kNoPosition ? std::nullopt : std::optional<int>(stored.toInt()), g->textMatrix(r, kStoredDayCol)};
        std::optional<QString> refused;
        if (!cd::reportingFailure(lblStatus, [&] {
                refused = coding::deleteServiceDate(globals().db(), IdNum, slots_[k], lblDrName[i]->text(), read, mark_);
            }))
            return;
        if (refused) {
            ui::msgBox(*refused, ui::Buttons::OK | ui::Icon::Exclamation);
            return;
        }
    }
    g->removeItem(r);
    // The editor may still lie over the removed row, so it is hidden until a cell is entered
    // again.
    txtDate[i]->hide();
}

// ---------------------------------------------------------------------------

frmDoctorInclusiveDates::frmDoctorInclusiveDates()
{
    setObjectName(QStringLiteral("frmDoctorInclusiveDates"));
    setWindowTitle(QStringLiteral("Form1"));
    auto *layout = new QVBoxLayout(this);
    SSTab = ui::make<QTabWidget>(this, QStringLiteral("SSTab"));
    for (int k = 0; k < kTabs; ++k) {
        const auto i = static_cast<size_t>(k);
        auto *tab = new QWidget(SSTab);
        auto *tabLayout = new QVBoxLayout(tab);
        if (k == 0) {
            auto *pictures = new QHBoxLayout;
            pictures->addWidget(ui::make<QLabel>(tab, QStringLiteral("Picture1")));
            pictures->addWidget(ui::make<QLabel>(tab, QStringLiteral("Image2")));
            pictures->addWidget(ui::make<QLabel>(tab, QStringLiteral("Image3")));
            tabLayout->addLayout(pictures);
        }
        fraDrName[i] = doctorNameFrame(tab, k, lblDrName[i]);
        tabLayout->addWidget(fraDrName[i]);
        grdDoctor[i] = ui::make<ui::ListGrid>(tab, ui::arrayName(QStringLiteral("grdDoctor"), k));
        tabLayout->addWidget(grdDoctor[i], 1);
        // The first tab has no date box. Its slot stays null from the array's initializer, so a
        // loop over txtDate has to start at 1 or test for null.
        if (k > 0) {
            txtDate[i] = ui::make<QLineEdit>(tab, ui::arrayName(QStringLiteral("txtDate"), k));
            tabLayout->addWidget(txtDate[i]);
        }
        cmdDelete[i] =
            ui::make<QPushButton>(tab, ui::arrayName(QStringLiteral("cmdDelete"), k), QStringLiteral("&Delete"));
        tabLayout->addWidget(cmdDelete[i], 0, Qt::AlignRight);
        SSTab->addTab(tab, QStringLiteral("Doctor %1").arg(k + 1));
    }
    layout->addWidget(SSTab, 1);
    geDoctors1 = ui::make<ui::GridEntry>(this, QStringLiteral("geDoctors1"));
    geDoctors1->setCols(8);
    geDoctors1->setRows(11);
    geDoctors1->setFormatString(QStringLiteral(
        "<Category |<Code |<Doctor's Name |>Actual |>Medicare |>Patient |<Services Performed |<Date Performed"));
    geDoctors1->hide();
    resize(ui::twipsToPixels(7500), ui::twipsToPixels(6000));
}

} // namespace cd
