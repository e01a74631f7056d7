#include "coding/DoctorPayments.h"

#include "platform/fmt/Format.h"
#include "platform/num/Rounding.h"

#include <cmath>

namespace cd::coding {

namespace {

double cell(const PaymentCells &row, PaymentColumn col)
{
    return fmt::leadingNumber(row[col]);
}

void put(PaymentCells &row, PaymentColumn col, double value)
{
    row[col] = fmt::numberText(value);
}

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
    const double p = cell(row, colPayment);
    if (vat != 0) {
        put(row, colVAT, std::abs(p - p / 1.12));
        put(row, colTaxablePF, std::abs(p - (p - p / 1.12)));
    } else {
        row[colVAT] = QStringLiteral("0");
        put(row, colTaxablePF, std::abs(p));
    }
    put(row, colTaxRate, std::abs(taxWithheld));
    computeFromTaxRate(row);
}

void computeFromTaxRate(PaymentCells &row)
{
    put(row, colWTax, std::abs(cell(row, colTaxRate) * 0.01 * cell(row, colTaxablePF)));
    put(row, colNET, std::abs(cell(row, colPayment) - cell(row, colWTax)));
}

DoctorPayment doctorPayment(const PaymentCells &row)
{
    DoctorPayment p;
    p.docCode = row[colDoctorID].trimmed();
    p.payment = cell(row, colPayment);
    p.wTax = cell(row, colWTax);
    p.net = cell(row, colNET);
    p.vat = cell(row, colVAT);
    p.taxablePF = cell(row, colTaxablePF);
    p.taxRate = num::toInt32(cell(row, colTaxRate));
    p.docCount = fmt::numberText(cell(row, colDoccount));
    return p;
}

} // namespace cd::coding
