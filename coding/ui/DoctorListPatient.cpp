#include "coding/ui/DoctorListPatient.h"

#include "coding/DoctorPayments.h"
#include "coding/ui/DialogSupport.h"
#include "common/ui/FailureReport.h"
#include "common/ActivityLog.h"
#include "common/ui/ApprovalDialog.h"
#include "common/Globals.h"
#include "common/Sites.h"
#include "platform/fmt/Format.h"
#include "platform/num/Centavos.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DateControls.h"
#include "platform/ui/Events.h"
#include "platform/ui/Ui.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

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
    // The program's picker, which refuses a date outside its dates in words
    // naming it.
    dtdate = ui::make<ui::DatePicker>(Frame2, QStringLiteral("dtdate"));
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
    // What the clerk types shows in the cell at once, with two decimals; a
    // typing no amount reads shows as typed, for the save to refuse it in
    // words, never rounded into one.
    txtDocAmount->setCellText([](const QString &typed) {
        return num::readTypedAmount(typed, {QString(), true}) ? fmt::formatText(typed, QStringLiteral("#######0.00")) : typed;
    });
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
    connect(txtDocAmount, &QLineEdit::textEdited, this, [this] {
        typedIn_.insert(txtDocAmount->row());
        notWorkedOut_.insert({txtDocAmount->row(), txtDocAmount->col()});
    });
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
    notWorkedOut_.clear();
    lblHospPayment->setText(kHospitalPayment + u' ' + fmt::numberText(coding::hospitalPayment(db, IDNumber)));
}

void frmDoctorListPatient::FormatGrid()
{
    gridDoctors->setCols(coding::kPaymentColumns);
    gridDoctors->setFormatString(kHeader);
    for (int c = 0; c < coding::kPaymentColumns; ++c)
        gridDoctors->setColAlignment(c, ui::Alignment::Left);
    if (gridDoctors->colWidth(coding::colDocType) != 0)
        gridDoctors->setColWidth(coding::colDocType, 0);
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
    // The figures are typed; the row's number and role name the doctor row
    // it writes, and stay as read.
    if (gridDoctors->col() >= coding::colPayment && gridDoctors->col() <= coding::colNET) {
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
    return row >= static_cast<int>(shown_.size()) || !coding::sameFigures(cells(row), shown_[static_cast<size_t>(row)]);
}

std::optional<QString> frmDoctorListPatient::workOut(int r, int col)
{
    coding::PaymentCells row = cells(r);
    std::optional<QString> refusal;
    if (col == coding::colPayment) {
        db::Database &db = globals().db();
        const QString doctor = row[coding::colDoctorID].trimmed();
        refusal = coding::computeFromPayment(row, coding::doctorVat(db, doctor), coding::doctorTaxWithheld(db, doctor));
    } else {
        refusal = coding::computeFromTaxRate(row);
    }
    if (refusal)
        return refusal;
    for (int c = coding::colVAT; c <= coding::colNET; ++c)
        gridDoctors->setTextMatrix(r, c, row[static_cast<size_t>(c)]);
    notWorkedOut_.erase({r, col});
    return std::nullopt;
}

bool frmDoctorListPatient::computeRow(int col)
{
    // The figures are worked out from what the cells show, read whole: a
    // cell they come from that cannot be stored as it shows is refused in
    // words, and nothing is worked out.
    if (const auto refusal = workOut(gridDoctors->row(), col)) {
        ui::msgBox(*refusal, ui::Buttons::OK | ui::Icon::Exclamation);
        return false;
    }
    return true;
}

void frmDoctorListPatient::txtDocAmount_KeyPress(int &keyAscii)
{
    if (keyAscii != ui::keys::Enter)
        return;
    keyAscii = 0;
    const int r = txtDocAmount->row();
    typedIn_.insert(r);
    // The cell takes the entry as typed, in place of the formatted copy.
    txtDocAmount->commit();
    const int col = gridDoctors->col();
    if (col == coding::colPayment || col == coding::colTaxRate) {
        bool computed = false;
        coding::reportingFailure([&] { computed = computeRow(col); });
        if (computed && gridDoctors->row() < gridDoctors->rows() - 1)
            gridDoctors->setRow(gridDoctors->row() + 1);
    } else {
        notWorkedOut_.erase({r, col});
    }
    gridDoctors_EnterCell();
}

std::optional<QString> frmDoctorListPatient::workOutTyped(const std::vector<int> &rows)
{
    // Every cell read first: nothing is worked out over a refusal.
    for (int r : rows)
        for (coding::PaymentColumn c : coding::kTypedColumns)
            if (!coding::readsAsNumber(cells(r)[c]))
                return coding::unstorablePayment(cells(r));
    // A payment or a rate typed and left without Enter: its figures as
    // Enter works them out, a rate typed after the payment kept.
    for (int r : rows) {
        const bool payment = notWorkedOut_.contains({r, coding::colPayment});
        const bool rate = notWorkedOut_.contains({r, coding::colTaxRate});
        const QString typedRate = gridDoctors->textMatrix(r, coding::colTaxRate);
        // A figure that cannot be worked out is refused below, in the words
        // of its box.
        if (payment)
            workOut(r, coding::colPayment);
        if (rate) {
            gridDoctors->setTextMatrix(r, coding::colTaxRate, typedRate);
            workOut(r, coding::colTaxRate);
        }
    }
    for (int r : rows)
        if (const auto refusal = coding::unstorablePayment(cells(r)))
            return refusal;
    return std::nullopt;
}

void frmDoctorListPatient::cmdSave_Click()
{
    const QString user = userCode();
    bool closeAfter = false;
    // No input ends the program: a failure of the click is told in words.
    cd::reportingFailure(lblStatus, [&] {
        if (!askSupervisorApproval(QStringLiteral("Save Doctor's Payment")))
            return;
        if (txtORNumber->text().isEmpty()) {
            ui::msgBox(QStringLiteral("Payment Not Saved.. Provide ORNUMBER"), ui::Buttons::OK | ui::Icon::Information);
            return;
        }
        // This site closes the window once the save has gone through.
        const bool closes = globals().gSiteCode == QLatin1String(site::VEQ);
        // Only the rows the clerk changed are written: a doctor left alone
        // keeps what another workstation may have saved for him.
        std::vector<int> changedRows;
        bool anyDoctor = false;
        for (int r = 1; r < gridDoctors->rows(); ++r) {
            if (cells(r)[coding::colDoctorID].trimmed().isEmpty())
                continue; // the blank row of a claim without doctors
            anyDoctor = true;
            if (changed(r))
                changedRows.push_back(r);
        }
        if (changedRows.empty()) {
            if (anyDoctor)
                ui::msgBox(QStringLiteral("No doctor's payment was changed; nothing was saved."),
                           ui::Buttons::OK | ui::Icon::Information);
            closeAfter = closes;
            return;
        }
        // What is stored is what Enter would have made of what was typed,
        // or nothing at all.
        if (const auto refusal = workOutTyped(changedRows)) {
            ui::msgBox(*refusal, ui::Buttons::OK | ui::Icon::Exclamation);
            return;
        }
        std::vector<coding::DoctorPaymentRow> rows;
        for (int r : changedRows)
            rows.push_back({r, coding::doctorPayment(cells(r)), cells(r)[coding::colDoctor].trimmed()});
        const QString datePaid = dtdate->date().toString(QStringLiteral("MM/dd/yyyy"));
        // One unit for every row: refused over another save of one of them,
        // nothing is written and the grid keeps what was typed.
        const coding::DoctorPaymentsSaved saved =
            coding::saveDoctorPayments(globals().db(), marks_, txtORNumber->text(), datePaid, rows, user);
        for (int r : saved.stored) {
            shown_[static_cast<size_t>(r)] = cells(r);
            typedIn_.erase(r);
            std::erase_if(notWorkedOut_, [r](const std::pair<int, int> &cell) { return cell.first == r; });
        }
        if (!saved.stored.empty()) {
            Frame2->setEnabled(false);
            cmdAddPayment->setEnabled(true);
            cmdSave->setEnabled(false);
        }
        // Each row not stored is told, in its own words where it has them;
        // the other rows are stored.
        for (int r : saved.notStored) {
            const auto refused = std::find_if(saved.refused.begin(), saved.refused.end(),
                                              [r](const std::pair<int, QString> &why) { return why.first == r; });
            if (refused != saved.refused.end())
                ui::msgBox(refused->second, ui::Buttons::OK | ui::Icon::Exclamation);
            else
                ui::msgBox(QStringLiteral("Payment Not Saved.. check your entries!"), ui::Buttons::OK);
        }
        closeAfter = closes;
    });
    // Approved or not, saved or not, the attempt is logged.
    cd::reportingFailure([&] {
        modTemp::InsertLogs(user, QStringLiteral("Adm#: ") + IDNumber + QStringLiteral(" - Save Doctor Payment"),
                            IDNumber.trimmed());
    });
    if (closeAfter)
        unload();
}

void frmDoctorListPatient::cmdCancel_Click()
{
    // The window closes even where its log row cannot be written.
    cd::reportingFailure(
        [&] { modTemp::InsertLogs(userCode(), QStringLiteral("Exit Doctor Payment Entry"), QString()); });
    unload();
}

} // namespace cd
