/*
 * Shows one claim's doctors in a grid and stores the order typed for each. Loading fills the
 * patient banner, then the list, then locks the columns before Order. Each grid row is matched by
 * position with a key kept outside the grid, which is how the update knows the doctor row an order
 * belongs to. A mark read just before the list goes along with the update.
 */
#include "coding/ui/DoctorType.h"

#include "common/ui/FailureReport.h"
#include "coding/DoctorOrder.h"
#include "coding/ui/DialogSupport.h"
#include "common/ui/ApprovalDialog.h"
#include "common/ConfinementDates.h"
#include "common/Globals.h"
#include "platform/fmt/Format.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Events.h"
#include "platform/ui/Ui.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace cd {

namespace {
constexpr int kOrderCol = 5;
// The listing's columns the grid shows: #, Doctor ID, Doctor Name, Amount,
// Medicare, Order.
constexpr int kShownColumns = 6;
} // namespace

frmDoctorType::frmDoctorType()
{
    setObjectName(QStringLiteral("frmDoctorType"));
    setWindowTitle(QStringLiteral("Update Doctor Type"));
    auto *layout = new QVBoxLayout(this);
    auto *Picture1 = ui::make<QWidget>(this, QStringLiteral("Picture1"));
    auto *banner = new QGridLayout(Picture1);
    const auto field = [&](int row, int col, const QString &labelName, const QString &caption, const QString &name) {
        banner->addWidget(ui::make<QLabel>(Picture1, labelName, caption), row, col);
        auto *box = ui::make<QLineEdit>(Picture1, name);
        box->setReadOnly(true);
        banner->addWidget(box, row, col + 1);
        return box;
    };
    txtPatientName =
        field(0, 0, QStringLiteral("Label4"), QStringLiteral("Patient Name"), QStringLiteral("txtPatientName"));
    txtIDNum = field(0, 2, QStringLiteral("Label1"), QStringLiteral("Adm #"), QStringLiteral("txtIDNum"));
    txtAdmDate = field(1, 0, QStringLiteral("Label2"), QStringLiteral("Adm. Date"), QStringLiteral("txtAdmDate"));
    txtDcrDate = field(1, 2, QStringLiteral("Label3"), QStringLiteral("Dcr. Date"), QStringLiteral("txtDcrDate"));
    layout->addWidget(Picture1);

    auto *Picture2 = ui::make<QWidget>(this, QStringLiteral("Picture2"));
    auto *gridLayout = new QVBoxLayout(Picture2);
    grdOrder = ui::make<ui::ListGrid>(Picture2, QStringLiteral("grdOrder"));
    grdOrder->setFixedRows(1);
    grdOrder->setFixedCols(0);
    // Stays disabled until Load_Grid has rows to show, so an empty or failed listing offers no
    // cell to type in.
    grdOrder->setEnabled(false);
    gridLayout->addWidget(grdOrder);
    txtEntry = new ui::ListCellEditor(grdOrder, ui::ListCellEditor::Commit::OnEnter);
    txtEntry->setObjectName(QStringLiteral("txtEntry"));
    txtEntry->setStyleSheet(QStringLiteral("background-color: #C0FFC0"));
    layout->addWidget(Picture2, 1);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    cmdUpdate = ui::make<QPushButton>(this, QStringLiteral("cmdUpdate"), QStringLiteral("UPDATE"));
    buttons->addWidget(cmdUpdate);
    layout->addLayout(buttons);
    lblStatus = makeWaitLine(this);
    layout->addWidget(lblStatus);
    resize(ui::twipsToPixels(7500), ui::twipsToPixels(5500));

    connect(grdOrder, &ui::ListGrid::enterCell, this, [this] { grdOrder_EnterCell(); });
    connect(grdOrder, &ui::ListGrid::cellClick, this, [this] { grdOrder_EnterCell(); });
    ui::onKeyPress(txtEntry, [this](int &ascii) { txtEntry_KeyPress(ascii); });
    ui::onKeyDown(txtEntry, [this](int &key, Qt::KeyboardModifiers) { txtEntry_KeyDown(key); });
    ui::onClick(cmdUpdate, [this] { cmdUpdate_Click(); });
}

// The banner and the list share one reported block: if the banner fails, the list is not read and
// the grid stays disabled. Grid_Init follows in either case, and has to come after the list
// because it writes headings and row numbers over the bound rows.
void frmDoctorType::formLoad()
{
    coding::reportingFailure([this] {
        LoadInfo();
        Load_Grid();
    });
    Grid_Init();
}

void frmDoctorType::LoadInfo()
{
    Globals &g = globals();
    if (!g.gPatient)
        return;
    const auto name = [](const PatientStay &s) {
        return QStringLiteral(" ") + s.LastName.trimmed() + QStringLiteral(", ") + s.FirstName.trimmed() + u' ' +
               s.MiddleName.trimmed();
    };
    // An ID that reads as a number is looked up as an admission first; one that does not, or that
    // has no admission, is tried as an out-patient visit. If neither is found, the banner is not
    // filled.
    bool numeric = false;
    idNum_.toDouble(&numeric);
    if (numeric) {
        if (const auto stay = g.gPatient->OpenAdmission(idNum_)) {
            txtPatientName->setText(name(*stay));
            if (stay->AdmissionDate.isValid())
                txtAdmDate->setText(u' ' + fmt::generalDate(stay->AdmissionDate));
            const QString discharged = mdlMembers::GetValidDischargeDate(idNum_);
            if (!discharged.isEmpty())
                txtDcrDate->setText(u' ' + discharged);
            txtIDNum->setText(u' ' + stay->IDNumber);
            return;
        }
    }
    if (const auto visit = g.gPatient->OpenOutPatient(idNum_)) {
        txtPatientName->setText(name(*visit));
        txtIDNum->setText(u' ' + visit->IDNumber);
        txtAdmDate->setText(u' ' + fmt::generalDate(visit->AdmissionDate));
        txtDcrDate->setText(u' ' + fmt::generalDate(visit->AdmissionDate));
    }
}

void frmDoctorType::Load_Grid()
{
    // Read before the listing, so a change saved between the two reads cannot be in the mark while
    // missing from the grid.
    mark_ = coding::doctorOrderMark(globals().db(), idNum_);
    const db::Recordset rows = globals().db().call(QStringLiteral("Medicare..Medic_GetDoctorType"), {idNum_});
    // Cleared before the empty check, so an empty listing leaves no keys from an earlier one.
    keys_.clear();
    if (rows.isEmpty())
        return;
    // The grid shows the listing's first six columns; each row keeps the
    // number and role that name its doctor row.
    std::vector<db::Row> shown;
    for (const db::Row &r : rows.rows()) {
        // Columns 0 to 5 go to the grid; the key takes column 1 and the unshown columns 6 and 7.
        // Both lists grow together, so grid row 1 pairs with keys_[0]; sorting or removing grid
        // rows would break that.
        shown.push_back(r.mid(0, kShownColumns));
        keys_.push_back({db::Recordset::toText(r.value(1)), db::Recordset::toText(r.value(kShownColumns)),
                         db::Recordset::toText(r.value(kShownColumns + 1))});
    }
    grdOrder->setEnabled(true);
    grdOrder->bind(db::Recordset(rows.columns().mid(0, kShownColumns), std::move(shown)));
}

void frmDoctorType::Grid_Init()
{
    grdOrder->setCols(7);
    grdOrder->setFormatString(QStringLiteral("^# |^Doctor ID |<Doctor Name |<Amount |<Medicare |<Order"));
    const int widths[] = {300, 800, 2950, 1000, 1000, 800, 50};
    for (int c = 0; c < 7; ++c)
        grdOrder->setColWidth(c, widths[c]);
    for (int r = 1; r < grdOrder->rows(); ++r)
        grdOrder->setTextMatrix(r, 0, QString::number(r));
    // Columns 0 to 4 are locked, which leaves Order open. The lock lives in locked_, not in the
    // grid, so code that opens the editor has to ask colLocked first.
    locked_.fill(false);
    for (int c = 0; c <= 4; ++c)
        locked_[static_cast<size_t>(c)] = true;
}

void frmDoctorType::grdOrder_EnterCell()
{
    if (colLocked(grdOrder->col()))
        return; // an editor already shown stays where it is
    txtEntry->open();
}

// Enter commits the text in the Order column, then looks right for the next unlocked column: from
// column 2 it passes 3 and 4 and stops at 5. With none to the right, next stays 0, a locked
// column.
void frmDoctorType::txtEntry_KeyPress(int &keyAscii)
{
    if (keyAscii != ui::keys::Enter)
        return;
    keyAscii = 0;
    if (grdOrder->col() == kOrderCol)
        txtEntry->commit();
    int next = 0;
    for (int c = grdOrder->col() + 1; c < grdOrder->cols(); ++c)
        if (!colLocked(c)) {
            next = c;
            break;
        }
    grdOrder->setCol(next);
    grdOrder_EnterCell();
}

// An arrow moves one cell and then tries to open the editor there. The limits keep Up off the
// heading and Left off the number column; at an edge the key is not used up and stays with the
// editor. The move does not call commit, which is left to Enter.
void frmDoctorType::txtEntry_KeyDown(int &keyCode)
{
    const int r = grdOrder->row();
    const int c = grdOrder->col();
    bool moved = true;
    if (keyCode == ui::keys::Up && r > 1)
        grdOrder->setRow(r - 1);
    else if (keyCode == ui::keys::Down && r < grdOrder->rows() - 1)
        grdOrder->setRow(r + 1);
    else if (keyCode == ui::keys::Right && c < grdOrder->cols() - 1)
        grdOrder->setCol(c + 1);
    else if (keyCode == ui::keys::Left && c > 1)
        grdOrder->setCol(c - 1);
    else
        moved = false;
    if (!moved)
        return;
    keyCode = 0;
    grdOrder_EnterCell();
}

void frmDoctorType::cmdUpdate_Click()
{
    if (!askSupervisorApproval(QStringLiteral("Update Doctor Type")))
        return;
    std::vector<coding::DoctorOrderRow> rows;
    // The second limit leaves out a grid row that has no key, such as a blank row under an empty
    // list.
    for (int r = 1; r < grdOrder->rows() && r <= static_cast<int>(keys_.size()); ++r)
        rows.push_back({keys_[static_cast<size_t>(r - 1)], grdOrder->textMatrix(r, kOrderCol)});
    coding::DoctorTypesUpdated updated;
    // A failed call and a refused one both keep the window open with the orders still in the grid.
    if (!cd::reportingFailure(lblStatus, [&] { updated = coding::updateDoctorTypes(globals().db(), idNum_, rows, mark_); }))
        return;
    if (updated.refused) {
        ui::msgBox(*updated.refused, ui::Buttons::OK | ui::Icon::Exclamation);
        return;
    }
    unload();
}

} // namespace cd
