// The server procedures of a computation's save: its history, the amounts
// of the claim's computation row (by the Hosp Claim answer, and the split
// case rates' package row), the patient's unpaid bill, the case and member
// types, the credit memo, the three statements of account, the items the
// review found not compensable, the doctors' fees, and the peso amount of
// relative value units.
#include "platform/components/ClaimKey.h"
#include "platform/components/DoctorRows.h"
#include "platform/components/ReceiptNumber.h"
#include "platform/db/DbError.h"
#include "platform/db/Procedures.h"
#include "platform/db/Upsert.h"
#include "platform/fmt/Format.h"
#include "platform/num/Rounding.h"
#include "procedures/ReviewLines.h"
#include "procedures/SharedServicesSupport.h"

#include <array>
#include <optional>

namespace {

using namespace cd;
using num::Currency;

QVariant money(const Currency &c)
{
    return QVariant::fromValue(c);
}

// A number argument (the relative value units): the number its text begins
// with, 0 for none.
double number(db::ProcedureCall &call, int i)
{
    const QVariant v = call.arg(i);
    if (v.isNull())
        return 0;
    if (v.typeId() == QMetaType::QString)
        return fmt::leadingNumber(v.toString());
    return v.toDouble();
}

// The twelve amounts of a computation from argument `first` on: the
// hospital's actual charges, the insurer's share and the patient's, each
// room and board, drugs, X-ray/laboratory/others, O.R.
struct Amounts {
    std::array<Currency, 4> actual, insurer, patient;
};

Amounts amounts(db::ProcedureCall &call, int first)
{
    Amounts a;
    for (int i = 0; i < 4; ++i) {
        a.actual[static_cast<size_t>(i)] = call.money(first + i);
        a.insurer[static_cast<size_t>(i)] = call.money(first + 4 + i);
        a.patient[static_cast<size_t>(i)] = call.money(first + 8 + i);
    }
    return a;
}

// The claim's computation row (Medicare.tbMedActual), keyed by the stay's
// number, with the saving user, the shares, and the relative value; the
// hospital's actual charges beside the claim form's table (tbMedClaim), and
// where the claim form has charges of its own, the shares too: Claim Form 2
// prints that row, and its shares belong to the case rates computed now. A
// claim code and patient type not given are none.
void saveComputation(db::ProcedureCall &call, const Amounts &a, const QString &user, const QVariant &claimCode,
                     const QVariant &patientType, double ruv, const QString &rvs)
{
    const QString key = call.text(0).trimmed();
    if (key.isEmpty())
        throw db::DbError(QStringLiteral("A computation is saved for its admission or visit; none was given."));
    db::upsert(call.db, QStringLiteral("Medicare.tbMedActual"), {QStringLiteral("IDNum")}, {key},
               {QStringLiteral("UserID"), QStringLiteral("MedRoomBoard"), QStringLiteral("MedDrug"), QStringLiteral("MedOthers"),
                QStringLiteral("MedOR"), QStringLiteral("PatientRoomBoard"), QStringLiteral("PatientDrug"),
                QStringLiteral("PatientOthers"), QStringLiteral("PatientOR"), QStringLiteral("ClaimCode"),
                QStringLiteral("PatientType"), QStringLiteral("RUV"), QStringLiteral("RVS")},
               {user, money(a.insurer[0]), money(a.insurer[1]), money(a.insurer[2]), money(a.insurer[3]),
                money(a.patient[0]), money(a.patient[1]), money(a.patient[2]), money(a.patient[3]), claimCode, patientType,
                ruv, rvs});
    db::upsert(call.db, QStringLiteral("Medicare.tbMedClaim"), {QStringLiteral("IDNum")}, {key},
               {QStringLiteral("ActualRoomBoard"), QStringLiteral("ActualDrug"), QStringLiteral("ActualOthers"),
                QStringLiteral("ActualOR")},
               {money(a.actual[0]), money(a.actual[1]), money(a.actual[2]), money(a.actual[3])});
    call.db.execute(QStringLiteral("UPDATE Medicare.tbMedClaim SET MedRoomBoard = ?, MedDrug = ?, MedOthers = ?, "
                                   "MedOR = ?, PatientRoomBoard = ?, PatientDrug = ?, PatientOthers = ?, PatientOR = ? "
                                   "WHERE IDNum = ? AND isForm2Charges = 1"),
                    {money(a.insurer[0]), money(a.insurer[1]), money(a.insurer[2]), money(a.insurer[3]),
                     money(a.patient[0]), money(a.patient[1]), money(a.patient[2]), money(a.patient[3]), key});
}

QVariant wholeNumber(db::ProcedureCall &call, int i)
{
    return call.has(i) ? QVariant(call.integer(i)) : QVariant();
}

// The revenue codes with their charge category ('1' to '4').
const QString kRevenueCategories =
    QStringLiteral("(SELECT RevenueID, MAX(PHICCategory) AS Position FROM Build_File.tbcoRevenueCode GROUP BY RevenueID)");

// The user's statement-of-account rows of one kind replaced by these.
void replaceStatement(db::Database &db, const QString &key, const QString &user, const QStringList &kinds,
                      const std::vector<std::pair<QString, Currency>> &rows)
{
    for (const QString &kind : kinds)
        db.execute(QStringLiteral("DELETE FROM Medicare.tbMedSOA WHERE IDNum = ? AND UserID = ? AND COALESCE(SOAType, '') = ?"),
                   {key, user, kind});
    for (const auto &[kind, amount] : rows)
        db.execute(QStringLiteral("INSERT INTO Medicare.tbMedSOA (IDNum, UserID, Phicamount, SOAType) VALUES (?, ?, ?, ?)"),
                   {key, user, money(amount), kind});
}

// The non-compensable items of a claim, each with its charge category:
// those one user's work rows tag not compensable (isCompensable 1), or,
// for every reviewer, the review's lines any reviewer tagged (an item once).
void nonCompensable(db::ProcedureCall &call, const QString &user)
{
    const QString key = call.text(0).trimmed();
    db::Params params{key};
    QString rows = QStringLiteral("%1 d").arg(procedures::departmentReviewLines());
    QString tagged = QStringLiteral("d.Tagged = 1");
    if (!user.isNull()) {
        rows = QStringLiteral("Medicare.Medic_DumpCompensable d");
        tagged = QStringLiteral("d.IDNum = ? AND d.isCompensable = 1 AND d.UserID = ?");
        params.push_back(user.trimmed());
    }
    call.db.execute(QStringLiteral("INSERT INTO Medicare.Medic_Compensable (IDNum, Code, RevenueID, Position, "
                                   "isCompensable, isDistribute, PHICAmount) "
                                   "SELECT DISTINCT d.IDNum, d.Code, d.RevenueID, r.Position, 1, 0, 0 "
                                   "FROM %2 LEFT JOIN %1 r ON r.RevenueID = d.RevenueID WHERE %3")
                        .arg(kRevenueCategories, rows, tagged),
                    params);
}

// The doctor's row of the computation last saved (the grid row just written).
const QString kLastDoctorRow = QStringLiteral(
    "IdNum = ? AND DoctorID = ? AND OrderNum = (SELECT MAX(OrderNum) FROM Medicare.tbMedActualDoctor "
    "WHERE IdNum = ? AND DoctorID = ?)");

// The peso amount of relative value units: the insurer's relative value
// scale pays a procedure its units times the conversion factor per unit,
// the hospital's PCF of its settings. Always one row.
db::Recordset unitsAmount(db::ProcedureCall &call)
{
    const double units = fmt::leadingNumber(call.text(0));
    const QVariant pcf = call.db.scalar(QStringLiteral("SELECT COALESCE(PCF, 0) FROM Medicare.tbMedHospital") +
                                        call.db.sql().limit(1));
    const Currency amount = Currency::fromDouble(units * (pcf.isNull() ? 0.0 : pcf.toDouble()));
    return db::Recordset({QStringLiteral("Amount")}, {db::Row{amount.toDouble()}});
}

} // namespace

// (claim, user, remark): the claim's computation history, one row per save
// with its user and the server's time.
CLAIMSDESK_PROCEDURE(Medic_SaveComputedLog)
{
    call.db.execute(QStringLiteral("INSERT INTO Medicare.tbMedComputedLog (IDNum, UserID, Remarks) VALUES (?, ?, ?)"),
                    {call.text(0).trimmed(), call.text(1).trimmed(), call.text(2)});
    return {};
}

// A hospital claim's computation: (stay number, hospital number, the twelve
// amounts, user, claim code (1, 2 late), patient type (1 admission, 2 visit),
// relative value units, relative value code).
CLAIMSDESK_PROCEDURE(Medic_SaveActualComputation_New)
{
    saveComputation(call, amounts(call, 2), call.text(14).trimmed(), wholeNumber(call, 15), wholeNumber(call, 16),
                    number(call, 17), call.text(18));
    return {};
}

// The computation of a claim the member files himself: (stay number,
// hospital number, the twelve amounts, user, relative value units, code).
CLAIMSDESK_PROCEDURE(Medic_SaveActualComputationNew)
{
    saveComputation(call, amounts(call, 2), call.text(14).trimmed(), QVariant(), QVariant(), number(call, 15),
                    call.text(16));
    return {};
}

// The split case rates' row of a computation: the arguments of
// Medic_SaveActualComputation_New and the hospital share of the first and
// of the second case rate, which the statements of the case rates read.
CLAIMSDESK_PROCEDURE(Medic_SaveActualComputation_New_Package)
{
    const QString key = call.text(0).trimmed();
    if (key.isEmpty())
        throw db::DbError(QStringLiteral("A computation is saved for its admission or visit; none was given."));
    const Amounts a = amounts(call, 2);
    db::upsert(call.db, QStringLiteral("Medicare.tbMedActual_Package"), {QStringLiteral("IDNum")}, {key},
               {QStringLiteral("UserID"), QStringLiteral("MedRoomBoard"), QStringLiteral("MedDrug"), QStringLiteral("MedOthers"),
                QStringLiteral("MedOR"), QStringLiteral("FirstHospitalShare"), QStringLiteral("SecondHospitalShare")},
               {call.text(14).trimmed(), money(a.insurer[0]), money(a.insurer[1]), money(a.insurer[2]), money(a.insurer[3]),
                money(call.money(19)), money(call.money(20))});
    return {};
}

// (claim): what the patient still owes on the stay's bill and the account
// it is charged to: the bill's lines (discounts are negative lines) but the
// insurer's share the hospital claims, less the cashier's receipts under
// that account. No row for a stay not on file.
CLAIMSDESK_READING_PROCEDURE(Medic_ComputeAccounts)
{
    const QString key = call.text(0).trimmed();
    const QString table = shared::patientTable(key);
    const db::Recordset stay =
        call.db.query(QStringLiteral("SELECT COALESCE(AccountNum, '') AS AccountNum FROM %1 WHERE IDNum = ?").arg(table), {key});
    if (stay.isEmpty())
        return {};
    const QString account = stay.text(QStringLiteral("AccountNum")).trimmed();
    const QString bill = table == QLatin1String("Patient_Data.tbPatient") ? QStringLiteral("Billing.tbBillDailyBill")
                                                                          : QStringLiteral("Billing.tbBillOPDailyOut");
    const Currency billed = Currency::fromVariant(
        call.db.scalar(QStringLiteral("SELECT COALESCE(SUM(Amount), 0) FROM %1 WHERE IDNum = ? "
                                      "AND COALESCE(RevenueID, '') <> ?")
                           .arg(bill),
                       {key, QString::fromLatin1(kHospitalClaimRevenue)}));
    const Currency paid = account.isEmpty()
                              ? Currency()
                              : Currency::fromVariant(call.db.scalar(
                                    QStringLiteral("SELECT COALESCE(SUM(Amount), 0) FROM Billing.tbCashORMaster WHERE IDNum = ?"),
                                    {account}));
    return db::Recordset({QStringLiteral("Amount"), QStringLiteral("AccountNum")},
                         {db::Row{(billed - paid).toDouble(), account}});
}

// (claim, case code): the case type of the claim's computation ('O', 'I',
// 'C', 'D', or '' for none).
CLAIMSDESK_PROCEDURE(Medic_UpdateCaseType)
{
    call.db.execute(QStringLiteral("UPDATE Medicare.tbMedActual SET CaseType = ? WHERE IDNum = ?"),
                    {call.text(1).trimmed(), call.text(0).trimmed()});
    return {};
}

// (claim, member type): the membership type of the claim's computation
// (the list position from 1; 0 for none), and of its claim form once
// there is one.
CLAIMSDESK_PROCEDURE(Medic_UpdateMemberType)
{
    const QString key = call.text(0).trimmed();
    const QString type = call.text(1).trimmed();
    call.db.execute(QStringLiteral("UPDATE Medicare.tbMedActual SET MemberType = ? WHERE IDNum = ?"), {type, key});
    call.db.execute(QStringLiteral("UPDATE Medicare.tbMedPatient SET MemberType = ? WHERE IDNum = ?"), {type, key});
    return {};
}

// (claim, room and board, drugs, others, O.R., memo number, user): the
// claim's credit memo, the insurer amounts it takes back per category.
CLAIMSDESK_PROCEDURE(Medic_SaveCM)
{
    const QString key = call.text(0).trimmed();
    call.db.execute(QStringLiteral("DELETE FROM Medicare.tbMedCM WHERE IdNum = ?"), {key});
    call.db.execute(QStringLiteral("INSERT INTO Medicare.tbMedCM (IdNum, RoomBoard, Drugs, Others, ORFee, CMNumber, UserID) "
                                   "VALUES (?, ?, ?, ?, ?, ?, ?)"),
                    {key, money(call.money(1)), money(call.money(2)), money(call.money(3)), money(call.money(4)),
                     call.text(5).trimmed(), call.text(6).trimmed()});
    return {};
}

// (claim, user): the user's statement of account of the claim: the
// insurer's share of the hospital charges as the computation saved it.
CLAIMSDESK_PROCEDURE(Medic_SavePHICSOA)
{
    const QString key = call.text(0).trimmed();
    const db::Recordset rs = call.db.query(QStringLiteral("SELECT COALESCE(MedRoomBoard, 0) + COALESCE(MedDrug, 0) + "
                                                          "COALESCE(MedOthers, 0) + COALESCE(MedOR, 0) AS Total "
                                                          "FROM Medicare.tbMedActual WHERE IDNum = ?"),
                                           {key});
    replaceStatement(call.db, key, call.text(1).trimmed(), {QStringLiteral(""), QStringLiteral("D")},
                     {{QStringLiteral(""), rs.isEmpty() ? Currency() : rs.money(QStringLiteral("Total"))}});
    return {};
}

// (claim, user): the statement of account of a claim whose insurer's share
// was distributed over its compensable items: what the items were given.
CLAIMSDESK_PROCEDURE(Medic_SavePHICSOANew)
{
    const QString key = call.text(0).trimmed();
    const Currency distributed = Currency::fromVariant(
        call.db.scalar(QStringLiteral("SELECT COALESCE(SUM(PHICAmount), 0) FROM Medicare.Medic_Compensable "
                                      "WHERE IDNum = ? AND isCompensable = 0 AND isDistribute = 1"),
                       {key}));
    replaceStatement(call.db, key, call.text(1).trimmed(), {QStringLiteral(""), QStringLiteral("D")},
                     {{QStringLiteral("D"), distributed}});
    return {};
}

// (claim, user[, first share, second share]): at split case rates, a
// statement line per case rate with its hospital share ("P1" the first;
// "P2" the second, when it has one): the shares given, which a save that
// keeps no package row of its own hands over, else the claim's package row.
CLAIMSDESK_PROCEDURE(Medic_SavePHICSOA_Package)
{
    const QString key = call.text(0).trimmed();
    std::optional<std::pair<Currency, Currency>> shares;
    if (call.has(2)) {
        shares.emplace(call.money(2), call.money(3));
    } else {
        const db::Recordset rs = call.db.query(
            QStringLiteral("SELECT FirstHospitalShare, SecondHospitalShare FROM Medicare.tbMedActual_Package WHERE IDNum = ?"),
            {key});
        if (!rs.isEmpty())
            shares.emplace(rs.money(QStringLiteral("FirstHospitalShare")), rs.money(QStringLiteral("SecondHospitalShare")));
    }
    std::vector<std::pair<QString, Currency>> rows;
    if (shares) {
        rows.push_back({QStringLiteral("P1"), shares->first});
        if (shares->second != Currency())
            rows.push_back({QStringLiteral("P2"), shares->second});
    }
    replaceStatement(call.db, key, call.text(1).trimmed(), {QStringLiteral("P1"), QStringLiteral("P2")}, rows);
    return {};
}

// (claim, user): the items the user's review tagged not compensable.
CLAIMSDESK_PROCEDURE(Medic_AutoComputeNonCompensable)
{
    nonCompensable(call, call.text(1));
    return {};
}

// (claim): the items any review of the claim tagged not compensable.
CLAIMSDESK_PROCEDURE(Medic_AutoComputeNonCompensableNew)
{
    nonCompensable(call, QString());
    return {};
}

// (claim): the claim's doctors' fees go, except those already paid.
CLAIMSDESK_PROCEDURE(Medic_DeleteDoctor)
{
    call.db.execute(QStringLiteral("DELETE FROM Medicare.tbMedDoctors WHERE IDNum = ? AND COALESCE(Payment, 0) = 0 AND ") +
                        receipt::noneIn(QStringLiteral("OrNumber")),
                    {call.text(0).trimmed()});
    return {};
}

// (claim, doctor, the insurer's share, user, role, actual fee): one row of
// the computation's doctors grid, after the rows saved before it, and the
// doctor's fee in that role on the claim: one row, however often the claim
// is saved (a fee already paid stays with its payment; an unpaid row that
// an earlier save wrote again goes). A new fee row takes a number no row of
// the claim holds, so that a doctor's payment, order and role each find
// their own row (platform/components/DoctorRows.h).
CLAIMSDESK_PROCEDURE(Medic_SaveDoctorPF)
{
    db::Database &db = call.db;
    const QString key = call.text(0).trimmed();
    const QString doctor = call.text(1).trimmed();
    // No role is the empty role, however the grid handed it.
    const QString role = call.text(4).trimmed().isEmpty() ? QStringLiteral("") : call.text(4).trimmed();
    const Currency insurer = call.money(2);
    const Currency actual = call.money(5);
    const qint64 order =
        db.scalar(QStringLiteral("SELECT COALESCE(MAX(OrderNum), 0) + 1 FROM Medicare.tbMedActualDoctor WHERE IdNum = ?"),
                  {key})
            .toLongLong();
    db.execute(QStringLiteral("INSERT INTO Medicare.tbMedActualDoctor (IdNum, DoctorID, DocType, OrderNum, ActualPF) "
                              "VALUES (?, ?, ?, ?, ?)"),
               {key, doctor, role, order, money(actual)});
    const QString inRole = QStringLiteral("IDNum = ? AND %1 = ? AND COALESCE(DocType, '') = ?").arg(doctors::codeOf());
    const db::Params ofRole{key, doctor, role};
    // The row kept: a paid one first, else the first written.
    const db::Recordset written = db.query(
        QStringLiteral("SELECT COALESCE(doccount, '') AS doccount FROM Medicare.tbMedDoctors WHERE ") + inRole +
            QStringLiteral(" ORDER BY ") + doctors::keptFirst(),
        ofRole);
    if (written.isEmpty()) {
        QStringList numbers;
        const db::Recordset stored =
            db.query(QStringLiteral("SELECT doccount FROM Medicare.tbMedDoctors WHERE IDNum = ?"), {key});
        for (const db::Row &r : stored.rows())
            numbers << db::Recordset::toText(r.value(0));
        db.execute(QStringLiteral("INSERT INTO Medicare.tbMedDoctors (IDNum, DocCode, doccount, DocType, actualPF, "
                                  "MedicarePF) VALUES (?, ?, ?, ?, ?, ?)"),
                   {key, doctor, doctors::nextRowNumber(numbers), role, money(actual), money(insurer)});
        return {};
    }
    const QString kept = written.text(QStringLiteral("doccount"));
    db::Params params{money(insurer), money(actual)};
    params.insert(params.end(), ofRole.begin(), ofRole.end());
    params.push_back(kept);
    db.execute(QStringLiteral("UPDATE Medicare.tbMedDoctors SET MedicarePF = ?, actualPF = ? WHERE ") + inRole +
                   QStringLiteral(" AND COALESCE(doccount, '') = ?"),
               params);
    params = ofRole;
    params.push_back(kept);
    db.execute(QStringLiteral("DELETE FROM Medicare.tbMedDoctors WHERE ") + inRole +
                   QStringLiteral(" AND COALESCE(doccount, '') <> ? AND COALESCE(Payment, 0) = 0 AND ") +
                   receipt::noneIn(QStringLiteral("OrNumber")),
               params);
    return {};
}

// (claim, doctor, actual fee, user): the actual fee of the doctor's row of
// the computation just saved.
CLAIMSDESK_PROCEDURE(Medic_SaveActualDoctorPF)
{
    const QString key = call.text(0).trimmed();
    const QString doctor = call.text(1).trimmed();
    call.db.execute(QStringLiteral("UPDATE Medicare.tbMedActualDoctor SET ActualPF = ? WHERE ") + kLastDoctorRow,
                    {money(call.money(2)), key, doctor, key, doctor});
    return {};
}

// (claim, doctor, the insurer's share, user, role, actual fee, the
// doctors' total, the first case rate's fee, the second's): at split case
// rates, the doctor's insurer share parted between the two case rates in
// proportion to their fees, the first to the cent and the second the rest
// (all of it to the first when neither has a fee).
CLAIMSDESK_PROCEDURE(Medic_SaveDoctorPF_Package)
{
    const QString key = call.text(0).trimmed();
    const QString doctor = call.text(1).trimmed();
    const Currency share = call.money(2);
    const Currency first = call.money(7);
    const Currency second = call.money(8);
    const Currency fees = first + second;
    const Currency ofFirst =
        fees == Currency() ? share
                           : Currency::fromDouble(num::roundHalfEven(share.toDouble() * first.toDouble() / fees.toDouble(), 2));
    call.db.execute(QStringLiteral("UPDATE Medicare.tbMedActualDoctor SET FirstCaseRatePF = ?, SecondCaseRatePF = ? WHERE ") +
                        kLastDoctorRow,
                    {money(ofFirst), money(share - ofFirst), key, doctor, key, doctor});
    return {};
}

// (units): the peso amount the doctors grid shows for relative value units.
CLAIMSDESK_READING_PROCEDURE(Medic_GetRVUPts)
{
    return unitsAmount(call);
}

// (units): the same amount, which the fee caps limit a surgeon's share by.
CLAIMSDESK_READING_PROCEDURE(Medic_GetNewRVUPts)
{
    return unitsAmount(call);
}
