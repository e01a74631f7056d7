#include "coding/DoctorPayments.h"

#include "common/AdditionalClass.h"
#include "common/SaveTurns.h"
#include "platform/components/DoctorPaymentTax.h"
#include "platform/fmt/Format.h"
#include "platform/num/Centavos.h"
#include "platform/num/Currency.h"
#include "platform/num/NumError.h"
#include "platform/num/Rounding.h"

#include <algorithm>
#include <cmath>

namespace cd::coding {

namespace {

// The one reading of a cell the clerk types in: the whole text (blanks
// around it aside) is a number, an empty cell 0; other text is none.
std::optional<double> numberIn(const QString &cell)
{
    const QString typed = cell.trimmed();
    if (typed.isEmpty())
        return 0.0;
    return fmt::readNumber(typed);
}

// A typed cell as a row stores it: its figure, or why it cannot be stored
// as it shows. Every figure of a row, checked or worked out, comes from here.
struct Reading {
    double figure = 0;
    std::optional<QString> refusal;
};
Reading reading(const PaymentCells &row, PaymentColumn col);

void put(PaymentCells &row, PaymentColumn col, double value)
{
    row[col] = fmt::numberText(value);
}

// Money shows to the centavo, as the cells the clerk types in show it.
const QString kCentavos = QStringLiteral("#######0.00");

void putAmount(PaymentCells &row, PaymentColumn col, double value)
{
    row[col] = fmt::formatNumber(value, kCentavos);
}

// An amount of a cell as it shows, to the centavo.
double amount(const PaymentCells &row, PaymentColumn col)
{
    return num::roundHalfAwayFromZero(reading(row, col).figure, 2);
}

constexpr PaymentColumn kAmountColumns[] = {colAmount, colPayment, colVAT, colTaxablePF, colWTax, colNET};

} // namespace

db::Recordset doctorsForPayment(db::Database &db, const QString &idNum)
{
    return db.call(QStringLiteral("Medicare.dbo.Medic_DoctorList_Patient"), {idNum, QStringLiteral("1"), QString()});
}

double hospitalPayment(db::Database &db, const QString &idNum)
{
    const db::Recordset rs = db.query(QStringLiteral("SELECT COALESCE(Amount, 0) + COALESCE(Tax, 0) AS Amount "
                                                     "FROM Medicare.tbMedPayment WHERE IdNum = ?") +
                                          db.sql().limit(1),
                                      {idNum});
    return rs.isEmpty() ? 0.0 : rs.number(QStringLiteral("Amount"));
}

qint64 doctorVat(db::Database &db, const QString &doctorId)
{
    const db::Recordset rs = db.query(
        QStringLiteral("SELECT COALESCE(vat, 0) AS vat FROM Build_File.tbcoDoctor WHERE DoctorID = ?"), {doctorId});
    return rs.isEmpty() ? 0 : rs.integer(QStringLiteral("vat"));
}

double doctorTaxWithheld(db::Database &db, const QString &doctorId)
{
    const db::Recordset rs = db.query(
        QStringLiteral("SELECT COALESCE(taxwithheld, 0) AS taxwithheld FROM Build_File.tbcoDoctor WHERE DoctorID = ?"),
        {doctorId});
    return rs.isEmpty() ? 0.0 : rs.number(QStringLiteral("taxwithheld"));
}

std::optional<QString> computeFromPayment(PaymentCells &row, qint64 vat, double taxWithheld)
{
    if (const auto refusal = reading(row, colPayment).refusal)
        return *refusal + u'.';
    // The payment as it is stored, to the centavo.
    const doctors::TaxableFee fee = doctors::taxableFee(amount(row, colPayment), vat != 0);
    putAmount(row, colVAT, fee.vat);
    putAmount(row, colTaxablePF, fee.taxable);
    put(row, colTaxRate, std::abs(taxWithheld));
    return computeFromTaxRate(row);
}

std::optional<QString> computeFromTaxRate(PaymentCells &row)
{
    const Reading payment = reading(row, colPayment);
    const Reading taxable = reading(row, colTaxablePF);
    const Reading rate = reading(row, colTaxRate);
    for (const Reading *r : {&payment, &taxable, &rate})
        if (r->refusal)
            return *r->refusal + u'.';
    putAmount(row, colWTax, doctors::taxWithheld(rate.figure, taxable.figure));
    putAmount(row, colNET, doctors::netOfTax(payment.figure, reading(row, colWTax).figure));
    return std::nullopt;
}

void showToTheCentavo(PaymentCells &row)
{
    for (PaymentColumn col : kAmountColumns)
        if (const auto value = fmt::readNumber(row[col].trimmed()))
            putAmount(row, col, *value);
}

QString columnCaption(PaymentColumn col)
{
    switch (col) {
    case colPayment:
        return QStringLiteral("Payment");
    case colVAT:
        return QStringLiteral("VAT");
    case colTaxablePF:
        return QStringLiteral("Taxable PF");
    case colTaxRate:
        return QStringLiteral("Tax Rate");
    case colWTax:
        return QStringLiteral("W/Tax");
    case colNET:
        return QStringLiteral("NET");
    default:
        return {};
    }
}

bool readsAsNumber(const QString &text)
{
    return numberIn(text).has_value();
}

bool storableRate(const QString &text)
{
    const double rate = numberIn(text).value_or(-1.0);
    return rate >= 0 && rate <= 100 && rate == std::floor(rate);
}

namespace {

Reading reading(const PaymentCells &row, PaymentColumn col)
{
    const QString name = row[colDoctor].trimmed();
    const QString doctor = name.isEmpty() ? row[colDoctorID].trimmed() : name;
    const QString typed = row[col].trimmed();
    const auto value = numberIn(typed);
    if (!value)
        return {0, QStringLiteral("The %1 of %2 is not a number: %3").arg(columnCaption(col), doctor, typed)};
    if (col == colTaxRate) {
        if (!storableRate(typed))
            return {0, QStringLiteral("The Tax Rate of %1 is %2: a rate is stored as a whole per cent from 0 to 100")
                           .arg(doctor, typed)};
        return {*value, std::nullopt};
    }
    // What the insurer paid a doctor, and each figure of it, is never below
    // nothing: a payment taken back is no payment of this window.
    if (*value < 0)
        return {0, QStringLiteral("The %1 of %2 is %3: a doctor's payment and its figures cannot be negative")
                       .arg(columnCaption(col), doctor, typed)};
    // Money is read as every typed amount: to the centavo, within the column.
    const num::TypedAmount read =
        num::readTypedAmount(typed, {QStringLiteral("The %1 of %2").arg(columnCaption(col), doctor)});
    if (!read)
        return {0, read.refusal.chopped(read.refusal.endsWith(u'.') ? 1 : 0)};
    return {*value, std::nullopt};
}

} // namespace

std::optional<QString> cellRefusal(const PaymentCells &row, PaymentColumn col)
{
    return reading(row, col).refusal;
}

std::optional<QString> unstorablePayment(const PaymentCells &row)
{
    for (PaymentColumn col : kTypedColumns)
        if (const auto refusal = cellRefusal(row, col))
            return *refusal + QStringLiteral("; nothing was saved.");
    return std::nullopt;
}

bool sameFigures(const PaymentCells &a, const PaymentCells &b)
{
    for (PaymentColumn col : kTypedColumns) {
        const auto x = fmt::readNumber(a[col].trimmed());
        const auto y = fmt::readNumber(b[col].trimmed());
        if (!x || !y) {
            if (a[col].trimmed() != b[col].trimmed())
                return false;
        } else if (col == colTaxRate ? *x != *y
                                     : num::roundHalfAwayFromZero(*x, 2) != num::roundHalfAwayFromZero(*y, 2)) {
            return false;
        }
    }
    return true;
}

DoctorPayment doctorPayment(const PaymentCells &row)
{
    DoctorPayment p;
    p.docCode = row[colDoctorID].trimmed();
    p.payment = amount(row, colPayment);
    p.wTax = amount(row, colWTax);
    p.net = amount(row, colNET);
    p.vat = amount(row, colVAT);
    p.taxablePF = amount(row, colTaxablePF);
    p.taxRate = num::toInt32(reading(row, colTaxRate).figure);
    // The row's number and role as read: what names the row, never retyped.
    p.docCount = row[colDoccount];
    p.docType = row[colDocType];
    return p;
}

RecordPart doctorPaymentPart(const QString &idNum, const doctors::DoctorRow &row)
{
    return AdditionalClass::PaymentDoctorPart(idNum, row.code, row.count, row.role);
}

DoctorRowMarks DoctorRowMarks::note(db::Database &db, const QString &idNum)
{
    DoctorRowMarks marks;
    marks.idNum_ = idNum;
    // Each naming once: rows that cannot be told apart share a mark, and
    // the save refuses them. A row without a number is named by an empty
    // one; a row without a code names no doctor to pay.
    for (const doctors::StoredRow &stored : doctors::storedRows(db, idNum)) {
        if (marks.find(stored.row))
            continue;
        Row row{stored.row, RecordMark::ofClaim(idNum)};
        row.mark.note(db, doctorPaymentPart(idNum, row.key));
        marks.rows_.push_back(std::move(row));
    }
    return marks;
}

DoctorRowMarks::Row *DoctorRowMarks::find(const doctors::DoctorRow &key)
{
    const auto found = std::find_if(rows_.begin(), rows_.end(), [&](const Row &row) { return row.key == key; });
    return found == rows_.end() ? nullptr : &*found;
}

bool DoctorRowMarks::holds(const doctors::DoctorRow &key) const
{
    return std::any_of(rows_.begin(), rows_.end(), [&](const Row &row) { return row.key == key; });
}

DoctorPaymentsSaved saveDoctorPayments(db::Database &db, DoctorRowMarks &marks, const QString &orNumber,
                                       const QString &datePaid, const std::vector<DoctorPaymentRow> &rows,
                                       const QString &user)
{
    DoctorPaymentsSaved saved;
    const auto refuse = [&saved](const DoctorPaymentRow &row, const QString &why) {
        const QString doctor = row.doctor.isEmpty() ? row.payment.docCode : row.doctor;
        saved.notStored.push_back(row.gridRow);
        saved.refused.emplace_back(row.gridRow, QStringLiteral("The payment of %1 was not saved: %2").arg(doctor, why));
    };
    std::vector<const DoctorPaymentRow *> known;
    // The marks of the rows to write, each once.
    std::vector<DoctorRowMarks::Row *> measured;
    for (const DoctorPaymentRow &row : rows) {
        DoctorRowMarks::Row *read = marks.find({row.payment.docCode, row.payment.docCount, row.payment.docType});
        if (!read) {
            refuse(row, QStringLiteral("his row was not on this claim when the window read it. Close the window "
                                       "and open it again."));
            continue;
        }
        known.push_back(&row);
        if (std::find(measured.begin(), measured.end(), read) == measured.end())
            measured.push_back(read);
    }
    if (known.empty()) {
        std::sort(saved.notStored.begin(), saved.notStored.end());
        return saved;
    }

    ClaimUnit unit(db, marks.idNum_);
    for (const DoctorRowMarks::Row *read : measured)
        read->mark.ensureUnchanged(db);
    for (const DoctorPaymentRow *row : known) {
        const DoctorPayment &p = row->payment;
        const doctors::DoctorRow key{p.docCode, p.docCount, p.docType};
        // A payment lands on one row: rows named alike are his to set apart
        // first, and none of them is paid.
        if (const qint64 alike = doctors::rowsNamed(db, marks.idNum_, key); alike > 1) {
            refuse(*row, QStringLiteral("his stored rows on this claim cannot be told apart (%1 is stored %2 times).")
                             .arg(doctors::describe(key))
                             .arg(alike));
            continue;
        }
        const bool stored = modTemp::gAdditional().SavePaymentDoctor(db, marks.idNum_, orNumber, p.docCode, p.payment,
                                                                     datePaid, p.wTax, p.net, p.vat, p.taxablePF,
                                                                     p.taxRate, user, p.docCount, p.docType);
        (stored ? saved.stored : saved.notStored).push_back(row->gridRow);
    }
    std::vector<RecordMark> written;
    for (const DoctorRowMarks::Row *read : measured)
        written.push_back(read->mark.readAgain(db));
    unit.commit();
    for (size_t i = 0; i < measured.size(); ++i)
        measured[i]->mark = std::move(written[i]);
    std::sort(saved.notStored.begin(), saved.notStored.end());
    return saved;
}

} // namespace cd::coding
