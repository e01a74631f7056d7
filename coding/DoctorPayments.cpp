#include "coding/DoctorPayments.h"

#include "common/AdditionalClass.h"
#include "common/SaveTurns.h"
#include "platform/components/DoctorPaymentTax.h"
#include "platform/fmt/Format.h"
#include "platform/num/Currency.h"
#include "platform/num/NumError.h"
#include "platform/num/Rounding.h"

#include <algorithm>
#include <cmath>

namespace cd::coding {

namespace {

// A cell read whole, as Enter reads it; an empty cell (or, past the checks,
// none other) is 0.
double cell(const PaymentCells &row, PaymentColumn col)
{
    return fmt::readNumber(row[col].trimmed()).value_or(0.0);
}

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
    return num::roundHalfAwayFromZero(cell(row, col), 2);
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

void computeFromPayment(PaymentCells &row, qint64 vat, double taxWithheld)
{
    // The payment as it is stored, to the centavo.
    const doctors::TaxableFee fee = doctors::taxableFee(amount(row, colPayment), vat != 0);
    putAmount(row, colVAT, fee.vat);
    putAmount(row, colTaxablePF, fee.taxable);
    put(row, colTaxRate, std::abs(taxWithheld));
    computeFromTaxRate(row);
}

void computeFromTaxRate(PaymentCells &row)
{
    putAmount(row, colWTax, doctors::taxWithheld(cell(row, colTaxRate), cell(row, colTaxablePF)));
    putAmount(row, colNET, doctors::netOfTax(cell(row, colPayment), cell(row, colWTax)));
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
    const QString t = text.trimmed();
    return t.isEmpty() || fmt::readNumber(t).has_value();
}

bool storableRate(const QString &text)
{
    const double rate = fmt::readNumber(text.trimmed()).value_or(-1.0);
    return text.trimmed().isEmpty() || (rate >= 0 && rate <= 100 && rate == std::floor(rate));
}

std::optional<QString> unstorablePayment(const PaymentCells &row)
{
    const QString name = row[colDoctor].trimmed();
    const QString doctor = name.isEmpty() ? row[colDoctorID].trimmed() : name;
    for (PaymentColumn col : kTypedColumns) {
        const QString typed = row[col].trimmed();
        if (!readsAsNumber(typed))
            return QStringLiteral("The %1 of %2 is not a number: %3; nothing was saved.")
                .arg(columnCaption(col), doctor, typed);
        if (col == colTaxRate) {
            if (!storableRate(typed))
                return QStringLiteral("The Tax Rate of %1 is %2: a rate is stored as a whole per cent from 0 to "
                                      "100; nothing was saved.")
                    .arg(doctor, typed);
            continue;
        }
        try {
            num::Currency::fromDouble(cell(row, col));
        } catch (const num::OverflowError &) {
            return QStringLiteral("The %1 of %2 is too large: %3; nothing was saved.")
                .arg(columnCaption(col), doctor, typed);
        }
    }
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
    p.taxRate = num::toInt32(cell(row, colTaxRate));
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
    // A row without a code or a number cannot be named by a save.
    const db::Recordset keys = db.query(
        QStringLiteral("SELECT DISTINCT %1, doccount, COALESCE(DocType, '') FROM Medicare.tbMedDoctors "
                       "WHERE IDNum = ? AND DocCode IS NOT NULL AND doccount IS NOT NULL")
            .arg(doctors::codeOf()),
        {idNum});
    for (int r = 0; r < keys.recordCount(); ++r) {
        Row row{{db::Recordset::toText(keys.valueAt(r, 0)), db::Recordset::toText(keys.valueAt(r, 1)),
                 db::Recordset::toText(keys.valueAt(r, 2))},
                RecordMark::ofClaim(idNum)};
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
    std::vector<const DoctorPaymentRow *> known;
    // The marks of the rows to write, each once.
    std::vector<DoctorRowMarks::Row *> measured;
    for (const DoctorPaymentRow &row : rows) {
        DoctorRowMarks::Row *read =
            marks.find({row.payment.docCode, row.payment.docCount, row.payment.docType});
        if (!read) {
            saved.notStored.push_back(row.gridRow);
            continue;
        }
        known.push_back(&row);
        if (std::find(measured.begin(), measured.end(), read) == measured.end())
            measured.push_back(read);
    }
    if (known.empty())
        return saved;

    ClaimUnit unit(db, marks.idNum_);
    for (const DoctorRowMarks::Row *read : measured)
        read->mark.ensureUnchanged(db);
    for (const DoctorPaymentRow *row : known) {
        const DoctorPayment &p = row->payment;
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
