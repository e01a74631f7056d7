#pragma once
// The doctors' payments of a claim under one official receipt: what each
// doctor of the claim received, with the VAT it holds, the fee on which tax
// is withheld, the withholding tax and the net amount.
//
// From a payment P: a doctor registered for VAT has VAT |P - P / 1.12| and a
// taxable fee |P - VAT|; any other doctor no VAT and a taxable fee |P|. The
// tax rate is the doctor's withholding rate (per cent), the tax |rate x 0.01
// x taxable fee| and the net |P - tax|. Figures are kept with all their
// digits, never rounded to cents; each is written into its cell as plain
// number text and read back from there by the next step.
#include "platform/db/Database.h"

#include <QString>
#include <QStringList>
#include <array>
#include <optional>

namespace cd::coding {

// The columns of the doctors' list (Medic_DoctorList_Patient).
enum PaymentColumn {
    colDoctorID = 0,
    colDoctor,
    colAmount,
    colPayment,
    colVAT,
    colTaxablePF,
    colTaxRate,
    colWTax,
    colNET,
    colDoccount,
    kPaymentColumns
};
using PaymentCells = std::array<QString, kPaymentColumns>;

// The claim's doctor rows for payment entry.
db::Recordset doctorsForPayment(db::Database &db, const QString &idNum);
// What the hospital received for the claim: amount and tax of its first
// payment row; 0 without one.
double hospitalPayment(db::Database &db, const QString &idNum);
// The doctor's VAT registration (0: none) and withholding rate; 0 for a
// doctor missing from the doctor master.
qint64 doctorVat(db::Database &db, const QString &doctorId);
double doctorTaxWithheld(db::Database &db, const QString &doctorId);

// Enter on the Payment cell: VAT, Taxable PF, Tax Rate, W/Tax and NET.
void computeFromPayment(PaymentCells &row, qint64 vat, double taxWithheld);
// Enter on the Tax Rate cell: W/Tax and NET.
void computeFromTaxRate(PaymentCells &row);

// What one row stores (the cells' leading numbers; the rate as a whole
// number, a half to even).
struct DoctorPayment {
    QString docCode;
    double payment = 0;
    double wTax = 0;
    double net = 0;
    double vat = 0;
    double taxablePF = 0;
    int taxRate = 0;
    QString docCount;
};
DoctorPayment doctorPayment(const PaymentCells &row);

} // namespace cd::coding
