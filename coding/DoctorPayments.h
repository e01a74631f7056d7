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
#include "platform/components/DoctorRows.h"
#include "platform/db/Database.h"

#include <QString>
#include <QStringList>
#include <array>
#include <optional>
#include <utility>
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
    colDocType, // hidden: the row's role, which with the doctor and the number names it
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
// Refused in words naming the doctor and the box (cellRefusal), nothing
// worked out, where the payment cannot be stored as typed.
std::optional<QString> computeFromPayment(PaymentCells &row, qint64 vat, double taxWithheld);
// Enter on the Tax Rate cell: W/Tax and NET; refused alike where the
// payment, the taxable fee or the rate it reads cannot be stored.
std::optional<QString> computeFromTaxRate(PaymentCells &row);
// A row as read shown with its amounts to the centavo (a figure stored
// with more digits too); an empty cell stays empty.
void showToTheCentavo(PaymentCells &row);

// The cells a clerk types in, as the grid's captions name them.
inline constexpr PaymentColumn kTypedColumns[] = {colPayment, colVAT, colTaxablePF, colTaxRate, colWTax, colNET};
QString columnCaption(PaymentColumn col);
// Whether a cell reads as a number, as Enter reads it: the whole text (blanks
// around it aside), an empty cell as 0. Every figure of a row is read so,
// never by the number its text begins with.
bool readsAsNumber(const QString &cell);
// Whether a rate is one the doctor rows store: a whole per cent from 0 to 100.
bool storableRate(const QString &cell);
// Why a typed cell of the row cannot be stored as it shows, naming the
// doctor and the box, without a closing stop: text that is not a number,
// an amount below 0 or beyond what money holds, a rate that is not a whole
// per cent from 0 to 100. Nothing when it can.
std::optional<QString> cellRefusal(const PaymentCells &row, PaymentColumn col);
// The first such refusal of the row's typed cells, as a save tells it
// ("...; nothing was saved."). Nothing when the row can be stored.
std::optional<QString> unstorablePayment(const PaymentCells &row);
// Whether two rows show the same figures (a cell only visited shows its
// figure with two decimals: the same figure; text that is no number
// compares as text).
bool sameFigures(const PaymentCells &a, const PaymentCells &b);

// What one row stores: its cells read whole, the amounts to the centavo as
// they show, the rate a whole per cent; the doctor, the row's number as
// read and its role name the row. For a row unstorablePayment lets through.
struct DoctorPayment {
    QString docCode;
    double payment = 0;
    double wTax = 0;
    double net = 0;
    double vat = 0;
    double taxablePF = 0;
    int taxRate = 0;
    QString docCount;
    QString docType;
    bool operator==(const DoctorPayment &) const = default;
};
DoctorPayment doctorPayment(const PaymentCells &row);

// The columns of a doctor row that a payment writes, of the claim's row of
// that doctor, number and role.
RecordPart doctorPaymentPart(const QString &idNum, const doctors::DoctorRow &row);

// One grid row to store: its place in the grid and what it stores.
struct DoctorPaymentRow {
    int gridRow = 0;
    DoctorPayment payment;
    QString doctor; // his name as the grid shows it, which a refusal names; else his code
};
struct DoctorPaymentsSaved {
    std::vector<int> stored;    // grid rows written
    std::vector<int> notStored; // grid rows not written, in order
    // Of those, the rows refused in words naming the doctor: one that names
    // no doctor row the window read, or rows stored alike (the same code,
    // number and role) that cannot be told apart. The others the call
    // refused.
    std::vector<std::pair<int, QString>> refused;
};

// The claim's doctor rows as the payment window reads them: each noted
// (cd::RecordMark) before the window reads the listing, so that a save
// measures the rows it writes against what the clerk saw, and no others.
class DoctorRowMarks {
public:
    DoctorRowMarks() = default;
    // Every doctor row of the claim as stored now.
    static DoctorRowMarks note(db::Database &db, const QString &idNum);
    // Whether the window read a row of the claim so named.
    bool holds(const doctors::DoctorRow &row) const;

private:
    friend DoctorPaymentsSaved saveDoctorPayments(db::Database &, DoctorRowMarks &, const QString &, const QString &,
                                                  const std::vector<DoctorPaymentRow> &, const QString &);
    struct Row {
        doctors::DoctorRow key;
        RecordMark mark;
    };
    Row *find(const doctors::DoctorRow &key);
    QString idNum_;
    std::vector<Row> rows_;
};

// Stores the rows given (those the clerk changed) in one unit of work in the
// claim's turn, each under the receipt and the day paid ("MM/dd/yyyy")
// through AdditionalClass::SavePaymentDoctor. A row stored without a
// number is named by an empty one, and paid as itself. A row whose keys
// name no doctor row the window read, or name rows stored alike that cannot
// be told apart, is left out, not stored, and refused in words naming the
// doctor; the other rows are stored. Where another save changed a row to be
// written since the window read it, nothing is written (cd::RecordChanged).
// Once committed, `marks` hold the rows written as written; the others stay
// as the window read them.
DoctorPaymentsSaved saveDoctorPayments(db::Database &db, DoctorRowMarks &marks, const QString &orNumber,
                                       const QString &datePaid, const std::vector<DoctorPaymentRow> &rows,
                                       const QString &user);

} // namespace cd::coding
