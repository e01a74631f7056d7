#include "coding/ui/DoctorListPatient.h"

#include "coding/DoctorPayments.h"
#include "coding/ui/DialogSupport.h"
#include "common/ui/FailureReport.h"
#include "common/ActivityLog.h"
#include "common/ui/ApprovalDialog.h"
#include "common/Globals.h"
#include "common/Sites.h"
#include "platform/fmt/Format.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Events.h"
#include "platform/ui/Ui.h"

#include <QDateEdit>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace cd {

namespace {

const QString kHeader =
    QStringLiteral("DoctorID |Doctor                                                          |Amount          "
                   "|Payment         |VAT   "
                   "     |Taxable PF         |Tax Rate |W/Tax         |NET           |Doccount         ");
const QString kHospitalPayment = QStringLiteral("Hospital Payment:");

QString userCode()
{
    return globals().gUser ? globals().gUser->employeecode : QString();
}

QDate today()
{
    const QDateTime server = globals().gServerDate();
    return server.isValid() ? server.date() : QDate::currentDate();
}

} // namespace

frmDoctorListPatient::frmDoctorListPatient()
{
    setObjectName(QStringLiteral("frmDoctorListPatient"));
    setWindowTitle(QStringLiteral("Doctors List"));
    auto *layout = new QVBoxLayout(this);
    auto *top = new QHBoxLayout;
    top->addWidget(ui::make<QLabel>(this, QStringLiteral("Label1"), QStringLiteral("OR Number:")));
    txtORNumber = ui::make<QLineEdit>(this, QStringLiteral("txtORNumber"));
    txtORNumber->setReadOnly(true);
    top->addWidget(txtORNumber);
    lblHospPayment = ui::make<QLabel>(this, QStringLiteral("lblHospPayment"), kHospitalPayment);
    top->addWidget(lblHospPayment, 1);
    layout->addLayout(top);

    Frame2 = ui::make<QGroupBox>(this, QStringLiteral("Frame2"), QStringLiteral("&List of Doctors"));
    auto *frameLayout = new QVBoxLayout(Frame2);
    auto *dateRow = new QHBoxLayout;
    dateRow->addWidget(ui::make<QLabel>(Frame2, QStringLiteral("Label2"), QStringLiteral("Date Paid:")));
    dtdate = ui::make<QDateEdit>(Frame2, QStringLiteral("dtdate"));
    dtdate->setDisplayFormat(QStringLiteral("MM/dd/yyyy"));
    dtdate->setCalendarPopup(true);
    dateRow->addWidget(dtdate);
    dateRow->addStretch(1);
    frameLayout->addLayout(dateRow);
    gridDoctors = ui::make<ui::ListGrid>(Frame2, QStringLiteral("gridDoctors"));
    gridDoctors->setFixedRows(1);
    gridDoctors->setFixedCols(0);
    frameLayout->addWidget(gridDoctors, 1);
    txtDocAmount = new ui::ListCellEditor(gridDoctors, ui::ListCellEditor::Commit::EachChange);
    txtDocAmount->setObjectName(QStringLiteral("txtDocAmount"));
    txtDocAmount->setAlignment(Qt::AlignRight);
    txtDocAmount->setStyleSheet(QStringLiteral("background-color: #FFFFC0"));
    // What the clerk types shows in the cell at once, with two decimals.
    txtDocAmount->setCellText(
        [](const QString &typed) { return fmt::formatText(typed, QStringLiteral("#######0.00")); });
    layout->addWidget(Frame2, 1);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    cmdAddPayment = ui::make<QPushButton>(this, QStringLiteral("cmdAddPayment"), QStringLiteral("Add Payment"));
    cmdSave = ui::make<QPushButton>(this, QStringLiteral("cmdSave"), QStringLiteral("&Save"));
    cmdCancel = ui::make<QPushButton>(this, QStringLiteral("cmdCancel"), QStringLiteral("&Close"));
    buttons->addWidget(cmdAddPayment);
    buttons->addWidget(cmdSave);
    buttons->addWidget(cmdCancel);
    layout->addLayout(buttons);
    lblStatus = makeWaitLine(this);
    layout->addWidget(lblStatus);
    resize(ui::twipsToPixels(15000), ui::twipsToPixels(6500));

    ui::onClick(cmdAddPayment, [this] { cmdAddPayment_Click(); });
    ui::onClick(cmdSave, [this] { cmdSave_Click(); });
    ui::onClick(cmdCancel, [this] { cmdCancel_Click(); });
    connect(gridDoctors, &ui::ListGrid::enterCell, this, [this] { gridDoctors_EnterCell(); });
    connect(gridDoctors, &ui::ListGrid::cellClick, this, [this] { gridDoctors_EnterCell(); });
    ui::onKeyDown(txtDocAmount, [this](int &key, Qt::KeyboardModifiers) { txtDocAmount_KeyDown(key); });
    ui::onKeyPress(txtDocAmount, [this](int &ascii) { txtDocAmount_KeyPress(ascii); });
    // What the clerk types, not the copy of the cell the editor opens with.
    connect(txtDocAmount, &QLineEdit::textEdited, this, [this] { typedIn_.insert(txtDocAmount->row()); });
}

void frmDoctorListPatient::formLoad()
{
    gridDoctors->setEnabled(true);
    Frame2->setEnabled(false);
    cmdSave->setEnabled(false);
    dtdate->setDateRange(QDate(2000, 1, 1), today());
    cmdAddPayment->setEnabled(!ORNumber.isEmpty());
    dtdate->setDate(DatePaid);
    txtORNumber->setText(ORNumber);
    db::Database &db = globals().db();
    // The rows are noted before they are read: a save at another
    // workstation in between is then refused, never missed.
    marks_ = coding::DoctorRowMarks::note(db, IDNumber.trimmed());
    gridDoctors->bind(coding::doctorsForPayment(db, IDNumber));
    FormatGrid();
    // Amounts show to the centavo, figures stored with more digits too.
    for (int r = 1; r < gridDoctors->rows(); ++r) {
        coding::PaymentCells row = cells(r);
        coding::showToTheCentavo(row);
        for (int c = 0; c < coding::kPaymentColumns; ++c)
            if (row[static_cast<size_t>(c)] != gridDoctors->textMatrix(r, c))
                gridDoctors->setTextMatrix(r, c, row[static_cast<size_t>(c)]);
    }
    shown_.clear();
    for (int r = 0; r < gridDoctors->rows(); ++r)
        shown_.push_back(cells(r));
    typedIn_.clear();
    lblHospPayment->setText(kHospitalPayment + u' ' + fmt::numberText(coding::hospitalPayment(db, IDNumber)));
}

void frmDoctorListPatient::FormatGrid()
{
    gridDoctors->setCols(coding::kPaymentColumns);
    gridDoctors->setFormatString(kHeader);
    for (int c = 0; c < coding::kPaymentColumns; ++c)
        gridDoctors->setColAlignment(c, ui::Alignment::Left);
}

void frmDoctorListPatient::cmdAddPayment_Click()
{
    Frame2->setEnabled(true);
    cmdAddPayment->setEnabled(false);
    cmdSave->setEnabled(true);
    gridDoctors->setRow(1);
    gridDoctors->setCol(coding::colPayment);
    gridDoctors_EnterCell();
}

void frmDoctorListPatient::gridDoctors_EnterCell()
{
    FormatGrid();
    if (gridDoctors->col() >= coding::colPayment) {
        txtDocAmount->open();
        return;
    }
    txtDocAmount->hide();
    gridDoctors->setFocus();
}

void frmDoctorListPatient::moveRow(int by)
{
    const int to = gridDoctors->row() + by;
    if (to < 1 || to >= gridDoctors->rows())
        return;
    gridDoctors->setRow(to);
    gridDoctors->setFocus();
    gridDoctors_EnterCell();
}

void frmDoctorListPatient::txtDocAmount_KeyDown(int &keyCode)
{
    if (keyCode == ui::keys::Down) {
        keyCode = 0;
        moveRow(1);
    } else if (keyCode == ui::keys::Up) {
        keyCode = 0;
        moveRow(-1);
    }
}

coding::PaymentCells frmDoctorListPatient::cells(int row) const
{
    coding::PaymentCells out;
    for (int c = 0; c < coding::kPaymentColumns; ++c)
        out[static_cast<size_t>(c)] = gridDoctors->textMatrix(row, c);
    return out;
}

bool frmDoctorListPatient::changed(int row) const
{
    if (typedIn_.contains(row))
        return true;
    // A cell only visited shows its figure with two decimals: the same figure.
    return row >= static_cast<int>(shown_.size()) ||
           coding::doctorPayment(cells(row)) != coding::doctorPayment(shown_[static_cast<size_t>(row)]);
}

bool frmDoctorListPatient::computeRow(int col)
{
    const int r = gridDoctors->row();
    coding::PaymentCells row = cells(r);
    // The figures are worked out from numbers: a cell they come from that
    // holds other text is refused (an empty one counts 0).
    const auto isNumber = [&row](coding::PaymentColumn c) {
        const QString t = row[c].trimmed();
        return t.isEmpty() || fmt::readNumber(t).has_value();
    };
    if (col == coding::colPayment) {
        if (!isNumber(coding::colPayment)) {
            ui::msgBox(QStringLiteral("The payment is not a number."), ui::Buttons::OK | ui::Icon::Exclamation);
            return false;
        }
        db::Database &db = globals().db();
        const QString doctor = row[coding::colDoctorID];
        coding::computeFromPayment(row, coding::doctorVat(db, doctor), coding::doctorTaxWithheld(db, doctor));
    } else {
        for (auto c : {coding::colPayment, coding::colTaxablePF, coding::colTaxRate})
            if (!isNumber(c)) {
                ui::msgBox(QStringLiteral("The payment, taxable fee and tax rate must be numbers."),
                           ui::Buttons::OK | ui::Icon::Exclamation);
                return false;
            }
        coding::computeFromTaxRate(row);
    }
    for (int c = coding::colVAT; c <= coding::colNET; ++c)
        gridDoctors->setTextMatrix(r, c, row[static_cast<size_t>(c)]);
    return true;
}

void frmDoctorListPatient::txtDocAmount_KeyPress(int &keyAscii)
{
    if (keyAscii != ui::keys::Enter)
        return;
    keyAscii = 0;
    typedIn_.insert(txtDocAmount->row());
    // The cell takes the entry as typed, in place of the formatted copy.
    txtDocAmount->commit();
    const int col = gridDoctors->col();
    if (col == coding::colPayment || col == coding::colTaxRate) {
        bool computed = false;
        coding::reportingFailure([&] { computed = computeRow(col); });
        if (computed && gridDoctors->row() < gridDoctors->rows() - 1)
            gridDoctors->setRow(gridDoctors->row() + 1);
    }
    gridDoctors_EnterCell();
}

void frmDoctorListPatient::cmdSave_Click()
{
    const QString user = userCode();
    bool closeAfter = false;
    if (askSupervisorApproval(QStringLiteral("Save Doctor's Payment"))) {
        if (txtORNumber->text().isEmpty()) {
            ui::msgBox(QStringLiteral("Payment Not Saved.. Provide ORNUMBER"), ui::Buttons::OK | ui::Icon::Information);
        } else {
            // Only the rows the clerk changed are written: a doctor left
            // alone keeps what another workstation may have saved for him.
            std::vector<coding::DoctorPaymentRow> rows;
            bool anyDoctor = false;
            for (int r = 1; r < gridDoctors->rows(); ++r) {
                const coding::PaymentCells row = cells(r);
                if (row[coding::colDoctorID].trimmed().isEmpty())
                    continue; // the blank row of a claim without doctors
                anyDoctor = true;
                if (changed(r))
                    rows.push_back({r, coding::doctorPayment(row)});
            }
            if (rows.empty()) {
                if (anyDoctor)
                    ui::msgBox(QStringLiteral("No doctor's payment was changed; nothing was saved."),
                               ui::Buttons::OK | ui::Icon::Information);
            } else {
                const QString datePaid = dtdate->date().toString(QStringLiteral("MM/dd/yyyy"));
                coding::DoctorPaymentsSaved saved;
                // One unit for every row: refused over another save of one of
                // them, nothing is written and the grid keeps what was typed.
                const bool ran = cd::reportingFailure(lblStatus, [&] {
                    saved = coding::saveDoctorPayments(globals().db(), marks_, txtORNumber->text(), datePaid, rows,
                                                       user);
                });
                if (ran) {
                    for (int r : saved.stored) {
                        shown_[static_cast<size_t>(r)] = cells(r);
                        typedIn_.erase(r);
                    }
                    if (!saved.stored.empty()) {
                        Frame2->setEnabled(false);
                        cmdAddPayment->setEnabled(true);
                        cmdSave->setEnabled(false);
                    }
                    // A row that names no doctor row of the claim is the
                    // clerk's entry to check; the other rows are stored.
                    for (size_t i = 0; i < saved.notStored.size(); ++i)
                        ui::msgBox(QStringLiteral("Payment Not Saved.. check your entries!"), ui::Buttons::OK);
                }
            }
            closeAfter = globals().gSiteCode == QLatin1String(site::VEQ);
        }
    }
    // Approved or not, saved or not, the attempt is logged.
    modTemp::InsertLogs(user, QStringLiteral("Adm#: ") + IDNumber + QStringLiteral(" - Save Doctor Payment"),
                        IDNumber.trimmed());
    if (closeAfter)
        unload();
}

void frmDoctorListPatient::cmdCancel_Click()
{
    modTemp::InsertLogs(userCode(), QStringLiteral("Exit Doctor Payment Entry"), QString());
    unload();
}

} // namespace cd
