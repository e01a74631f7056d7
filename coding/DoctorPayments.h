#pragma once
// The doctors' payments of a claim under one official receipt: what each
// doctor of the claim received, with the VAT it holds, the fee on which tax
// is withheld, the withholding tax and the net amount.
//
// The figures follow the payment by doctors::taxableFee, taxWithheld and
// netOfTax (platform/components/DoctorPaymentTax.h), the tax rate being the
// doctor's withholding rate (per cent). Each figure is written into its cell
// to the centavo, as money shows ("258.93", a half away from zero), and read
// back from there by the next step; what a cell shows is what is stored.
#include "common/RecordMark.h"
#include "platform/db/Database.h"

#include <QString>
#include <QStringList>
#include <array>
#include <optional>
#include <vector>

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
// A row as read shown with its amounts to the centavo (a figure stored
// with more digits too); an empty cell stays empty.
void showToTheCentavo(PaymentCells &row);

// What one row stores (the cells' leading numbers, the amounts to the
// centavo as they show; the rate as a whole number, a half to even).
struct DoctorPayment {
    QString docCode;
    double payment = 0;
    double wTax = 0;
    double net = 0;
    double vat = 0;
    double taxablePF = 0;
    int taxRate = 0;
    QString docCount;
    bool operator==(const DoctorPayment &) const = default;
};
DoctorPayment doctorPayment(const PaymentCells &row);

// The columns of a doctor row that a payment writes, of the claim's rows of
// that doctor and sequence number.
RecordPart doctorPaymentPart(const QString &idNum, const QString &docCode, const QString &docCount);

// One grid row to store: its place in the grid and what it stores.
struct DoctorPaymentRow {
    int gridRow = 0;
    DoctorPayment payment;
};
struct DoctorPaymentsSaved {
    std::vector<int> stored;    // grid rows written
    std::vector<int> notStored; // grid rows that name no doctor row the window read, or that the call refused
};

// The claim's doctor rows as the payment window reads them: each noted
// (cd::RecordMark) before the window reads the listing, so that a save
// measures the rows it writes against what the clerk saw, and no others.
class DoctorRowMarks {
public:
    DoctorRowMarks() = default;
    // Every doctor row of the claim as stored now.
    static DoctorRowMarks note(db::Database &db, const QString &idNum);
    // Whether the window read a row of the claim with these keys (as a save
    // names them: the code trimmed, the sequence number's text).
    bool holds(const QString &docCode, const QString &docCount) const;

private:
    friend DoctorPaymentsSaved saveDoctorPayments(db::Database &, DoctorRowMarks &, const QString &, const QString &,
                                                  const std::vector<DoctorPaymentRow> &, const QString &);
    struct Row {
        QString docCode;
        QString docCount;
        RecordMark mark;
    };
    Row *find(const QString &docCode, const QString &docCount);
    QString idNum_;
    std::vector<Row> rows_;
};

// Stores the rows given (those the clerk changed) in one unit of work in the
// claim's turn, each under the receipt and the day paid ("MM/dd/yyyy")
// through AdditionalClass::SavePaymentDoctor. A row whose keys name no
// doctor row the window read is left out, not stored. Where another save
// changed a row to be written since the window read it, nothing is written
// (cd::RecordChanged). Once committed, `marks` hold the rows written as
// written; the others stay as the window read them.
DoctorPaymentsSaved saveDoctorPayments(db::Database &db, DoctorRowMarks &marks, const QString &orNumber,
                                       const QString &datePaid, const std::vector<DoctorPaymentRow> &rows,
                                       const QString &user);

} // namespace cd::coding
