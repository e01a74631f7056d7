// The server procedures behind the printed statements of account: the
// patient's header of a statement, the discounts and HMO shares of a claim's
// bill, and the summarized statement's lines for a user.
//
// A statement's hospital charges are the claim's bill lines by the insurer's
// charge category of their revenue code ('1' room and board, '2' drugs and
// medicines, '3' X-ray, laboratory and others, '4' O.R. fee); the doctors'
// fees are the claim's doctor rows. Amounts are exact (num::Currency).
#include "platform/components/DoctorRows.h"
#include "platform/db/DbError.h"
#include "platform/db/Procedures.h"
#include "platform/fmt/Format.h"
#include "platform/num/Rounding.h"
#include "procedures/SharedServicesSupport.h"

#include <array>
#include <map>

namespace {

using namespace cd;
using num::Currency;

const std::array<const char *, 4> kCategories = {"1", "2", "3", "4"};
const std::array<const char *, 4> kParticulars = {"Room and Board", "Drugs and Medicines",
                                                  "X-Ray, Laboratory and Others", "Operating Room"};

bool isVisitKey(const QString &idNum)
{
    return idNum.endsWith(u'B');
}

bool isDirectKey(const QString &idNum)
{
    return idNum.endsWith(u'D');
}

QString billTable(const QString &idNum)
{
    return isVisitKey(idNum) || isDirectKey(idNum) ? QStringLiteral("Billing.tbBillOPDailyOut")
                                                   : QStringLiteral("Billing.tbBillDailyBill");
}

// The revenue codes with their charge category.
const QString kRevenueCategories =
    QStringLiteral("(SELECT RevenueID, MAX(PHICCategory) AS Position FROM Build_File.tbcoRevenueCode GROUP BY RevenueID)");

// The claim's hospital charges by category.
std::map<QString, Currency> chargesByCategory(db::Database &db, const QString &idNum)
{
    const db::Recordset rs = db.query(QStringLiteral("SELECT r.Position, SUM(b.Amount) AS Amount FROM %1 b "
                                                     "JOIN %2 r ON r.RevenueID = b.RevenueID "
                                                     "WHERE b.IDNum = ? AND r.Position IN ('1', '2', '3', '4') "
                                                     "GROUP BY r.Position")
                                          .arg(billTable(idNum), kRevenueCategories),
                                      {idNum});
    std::map<QString, Currency> out;
    for (const auto &row : rs.rows()) {
        db::Recordset one(rs.columns(), {row});
        out[one.text(QStringLiteral("Position")).trimmed()] = one.money(QStringLiteral("Amount"));
    }
    return out;
}

// The insurer's share of each category as the claim's computation saved it.
std::map<QString, Currency> insurerByCategory(db::Database &db, const QString &idNum)
{
    const db::Recordset rs = db.query(QStringLiteral("SELECT MedRoomBoard, MedDrug, MedOthers, MedOR "
                                                     "FROM Medicare.tbMedActual WHERE IDNum = ?"),
                                      {idNum});
    std::map<QString, Currency> out;
    if (rs.isEmpty())
        return out;
    out["1"] = rs.money(QStringLiteral("MedRoomBoard"));
    out["2"] = rs.money(QStringLiteral("MedDrug"));
    out["3"] = rs.money(QStringLiteral("MedOthers"));
    out["4"] = rs.money(QStringLiteral("MedOR"));
    return out;
}

// Spreads an amount over keys in proportion to their weights, to the
// centavo; the last key with a weight takes what the rounding leaves, so
// the parts add up to the amount.
std::map<QString, Currency> spread(Currency amount, const std::map<QString, Currency> &weights)
{
    std::map<QString, Currency> out;
    Currency total;
    QString last;
    for (const auto &[k, w] : weights)
        if (w > Currency()) {
            total += w;
            last = k;
        }
    if (total <= Currency())
        return out;
    Currency given;
    for (const auto &[k, w] : weights) {
        if (w <= Currency())
            continue;
        const Currency part = k == last ? amount - given
                                        : Currency::fromDouble(num::roundHalfEven(amount.toDouble() * w.toDouble() /
                                                                                      total.toDouble(),
                                                                                  2));
        out[k] = part;
        given += part;
    }
    return out;
}

// ---------------------------------------------------------------- the patient's header

struct PatientHeader {
    QString accountNum, age, patientName, address, company, hospNum, admDate, dcrDate, room, roomRate, admTime,
        dcrTime, remarks, doctor, doctorId, caseType;
};

QString timeOfDay(const QDateTime &at)
{
    return at.isValid() ? fmt::formatDate(at, QStringLiteral("hh:nn AM/PM")) : QString();
}

// The header of a claim's statement: its admission or visit (a direct
// filing's dates are its claim header's), the patient, the company that
// carries the account, the room and its daily rate (the room and board
// billed over the days billed), the final diagnosis as the remarks, the
// attending physician and the case type of the computation. Texts, empty
// where the hospital keeps nothing. Nothing when the claim is unknown.
std::optional<PatientHeader> patientHeader(db::Database &db, const QString &idNum)
{
    const QString source = shared::confinementSource(idNum);
    const QString history = isVisitKey(idNum) || isDirectKey(idNum) ? QStringLiteral("Patient_Data.tbOutPatientHistory")
                                                                     : QStringLiteral("Patient_Data.tbPatientHistory");
    const db::Recordset rs = db.query(
        QStringLiteral("SELECT a.HospNum, a.AdmDate, a.DcrDate, a.RoomID, a.AccountNum, m.LastName, m.FirstName, "
                       "m.MiddleName, m.BirthDate, m.HouseStreet, m.Barangay, m.ZipCode, m.Province, c.Company, "
                       "(SELECT MAX(h.FinalDiagnosis) FROM %2 h WHERE h.IDNum = a.IDNum) AS FinalDiagnosis, "
                       "(SELECT MAX(x.CaseType) FROM Medicare.tbMedActual x WHERE x.IDNum = a.IDNum) AS CaseType "
                       "FROM %1 a LEFT JOIN Patient_Data.tbMaster m ON m.hospnum = a.HospNum "
                       "LEFT JOIN Patient_Data.tbCompany c ON c.AccountNum = a.AccountNum WHERE a.IDNum = ?")
            .arg(source, history),
        {idNum});
    if (rs.isEmpty())
        return std::nullopt;
    PatientHeader h;
    const QDateTime admitted = rs.dateTime(QStringLiteral("AdmDate"));
    const QDateTime discharged = rs.dateTime(QStringLiteral("DcrDate"));
    h.accountNum = rs.text(QStringLiteral("AccountNum")).trimmed();
    h.age = fmt::ageInYears(rs.dateTime(QStringLiteral("BirthDate")).date(), admitted.date());
    h.patientName = shared::personName(rs.text(QStringLiteral("LastName")), rs.text(QStringLiteral("FirstName")),
                                       rs.text(QStringLiteral("MiddleName")));
    QStringList address;
    for (const char *part : {"HouseStreet", "Barangay", "Province", "ZipCode"})
        if (const QString t = rs.text(QLatin1String(part)).trimmed(); !t.isEmpty())
            address << t;
    h.address = address.join(QStringLiteral(", "));
    h.company = rs.text(QStringLiteral("Company")).trimmed();
    h.hospNum = rs.text(QStringLiteral("HospNum")).trimmed();
    h.admDate = shared::dayText(admitted.date());
    h.dcrDate = shared::dayText(discharged.date());
    h.admTime = timeOfDay(admitted);
    h.dcrTime = timeOfDay(discharged);
    h.room = rs.text(QStringLiteral("RoomID")).trimmed();
    h.remarks = rs.text(QStringLiteral("FinalDiagnosis")).trimmed();
    h.caseType = rs.text(QStringLiteral("CaseType")).trimmed();

    const db::Recordset room = db.query(QStringLiteral("SELECT SUM(b.Amount) AS Amount, SUM(b.Quantity) AS Days FROM %1 b "
                                                       "JOIN %2 r ON r.RevenueID = b.RevenueID "
                                                       "WHERE b.IDNum = ? AND r.Position = '1'")
                                            .arg(billTable(idNum), kRevenueCategories),
                                        {idNum});
    const double days = room.number(QStringLiteral("Days"));
    if (days > 0)
        h.roomRate = fmt::formatNumber(room.money(QStringLiteral("Amount")).toDouble() / days,
                                       QStringLiteral("###,###,##0.00"));

    const db::Recordset doctor = db.query(
        QStringLiteral("SELECT d.DocCode, t.LastName, t.FirstName, t.MiddleName FROM Medicare.tbMedDoctors d "
                       "LEFT JOIN Build_File.tbcoDoctor t ON t.DoctorID = %1 "
                       "WHERE d.IDNum = ? AND d.DocType = 'P' ORDER BY %2, %1")
            .arg(doctors::codeOf(QStringLiteral("d.DocCode")), doctors::byNumber(QStringLiteral("d.doccount"))),
        {idNum});
    if (!doctor.isEmpty()) {
        h.doctorId = doctor.text(QStringLiteral("DocCode")).trimmed();
        h.doctor = shared::personName(doctor.text(QStringLiteral("LastName")), doctor.text(QStringLiteral("FirstName")),
                                      doctor.text(QStringLiteral("MiddleName")));
    } else if (!isVisitKey(idNum) && !isDirectKey(idNum)) {
        // Before the computation names its physicians, the statement names
        // the admission's attending doctor.
        const db::Recordset attending = db.query(
            QStringLiteral("SELECT a.AttendingDoctor, t.LastName, t.FirstName, t.MiddleName FROM Patient_Data.tbPatient a "
                           "LEFT JOIN Build_File.tbcoDoctor t ON t.DoctorID = a.AttendingDoctor WHERE a.IDNum = ?"),
            {idNum});
        if (!attending.isEmpty()) {
            h.doctorId = attending.text(QStringLiteral("AttendingDoctor")).trimmed();
            h.doctor = shared::personName(attending.text(QStringLiteral("LastName")),
                                          attending.text(QStringLiteral("FirstName")),
                                          attending.text(QStringLiteral("MiddleName")));
            if (h.doctor.isEmpty())
                h.doctor = h.doctorId;
        }
    }
    return h;
}

// ---------------------------------------------------------------- the summarized statement

enum class Split { None, CaseRates };

// The user's statement lines of a claim, replacing the ones prepared
// before. Each line: the actual charges, less the discount, the insurer's
// share and the HMO's share, leaves the patient's excess. A complete
// statement ("Y") adds a line per doctor's fee after the hospital charges.
// Split into case rates, a line's insurer share is divided between the
// first and second case rates in the ratio of the two rates' amounts (all of
// it on the first when the claim has no second).
void loadStatement(db::ProcedureCall &call, Split split)
{
    db::Database &db = call.db;
    const QString idNum = call.text(0).trimmed();
    const bool complete = call.text(2).trimmed().compare(QLatin1String("Y"), Qt::CaseInsensitive) == 0;
    const QString user = call.text(3).trimmed();

    db.execute(QStringLiteral("DELETE FROM Billing.tbBillSOASummary WHERE IDNum = ? AND UserID = ?"), {idNum, user});

    const auto charges = chargesByCategory(db, idNum);
    const auto insurer = insurerByCategory(db, idNum);
    std::map<QString, Currency> discount, hmoByCategory, hmoByDoctor;
    {
        const db::Recordset rs =
            db.query(QStringLiteral("SELECT Position, Amount FROM Medicare.tbMedSOADiscount WHERE IDNum = ?"), {idNum});
        for (const auto &row : rs.rows()) {
            db::Recordset one(rs.columns(), {row});
            discount[one.text(QStringLiteral("Position")).trimmed()] += one.money(QStringLiteral("Amount"));
        }
    }
    {
        const db::Recordset rs = db.query(
            QStringLiteral("SELECT Position, DocCode, Amount FROM Medicare.tbMedSOAHMO WHERE IDNum = ?"), {idNum});
        for (const auto &row : rs.rows()) {
            db::Recordset one(rs.columns(), {row});
            const QString position = one.text(QStringLiteral("Position")).trimmed();
            if (position.isEmpty())
                hmoByDoctor[one.text(QStringLiteral("DocCode")).trimmed()] += one.money(QStringLiteral("Amount"));
            else
                hmoByCategory[position] += one.money(QStringLiteral("Amount"));
        }
    }
    std::map<QString, Currency> rates;
    if (split == Split::CaseRates) {
        const db::Recordset rs = db.query(QStringLiteral("SELECT FirstICDRVSAmount, SecondICDRVSAmount "
                                                         "FROM Medicare.tbMedActual WHERE IDNum = ?"),
                                          {idNum});
        if (!rs.isEmpty()) {
            rates["1"] = rs.money(QStringLiteral("FirstICDRVSAmount"));
            rates["2"] = rs.money(QStringLiteral("SecondICDRVSAmount"));
        }
    }
    const auto caseRates = [&](Currency share) -> std::pair<Currency, Currency> {
        if (split == Split::None)
            return {Currency(), Currency()};
        const auto parts = spread(share, rates);
        if (parts.empty())
            return {share, Currency()};
        const Currency second = parts.count("2") ? parts.at("2") : Currency();
        return {share - second, second};
    };

    db::Statement insert = db.prepare(QStringLiteral(
        "INSERT INTO Billing.tbBillSOASummary (IDNum, UserID, LineNumber, Position, DocCode, Particulars, ActualCharges, "
        "Discount, PHIC, FirstCaseRate, SecondCaseRate, HMO, Excess) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
    int line = 0;
    const auto add = [&](const QString &position, const QString &docCode, const QString &particulars, Currency actual,
                         Currency less, Currency share, Currency hmo) {
        const auto [first, second] = caseRates(share);
        const auto money = [](Currency c) { return QVariant::fromValue(c); };
        insert.execute({idNum, user, ++line, position, docCode, particulars, money(actual), money(less), money(share),
                        money(first), money(second), money(hmo), money(actual - less - share - hmo)});
    };
    for (size_t i = 0; i < kCategories.size(); ++i) {
        const QString k = QString::fromLatin1(kCategories[i]);
        const auto value = [&k](const std::map<QString, Currency> &m) { return m.count(k) ? m.at(k) : Currency(); };
        if (value(charges) == Currency() && value(insurer) == Currency() && value(discount) == Currency() &&
            value(hmoByCategory) == Currency())
            continue;
        add(k, QString(), QString::fromLatin1(kParticulars[i]), value(charges), value(discount), value(insurer),
            value(hmoByCategory));
    }
    if (!complete)
        return;
    const db::Recordset doctors = db.query(
        QStringLiteral("SELECT d.DocCode, d.actualPF, d.MedicarePF, t.LastName, t.FirstName, t.MiddleName "
                       "FROM Medicare.tbMedDoctors d LEFT JOIN Build_File.tbcoDoctor t ON t.DoctorID = %1 "
                       "WHERE d.IDNum = ? ORDER BY d.DocType, %2, %1")
            .arg(doctors::codeOf(QStringLiteral("d.DocCode")), doctors::byNumber(QStringLiteral("d.doccount"))),
        {idNum});
    for (const auto &row : doctors.rows()) {
        db::Recordset d(doctors.columns(), {row});
        const QString code = d.text(QStringLiteral("DocCode")).trimmed();
        const QString name = shared::personName(d.text(QStringLiteral("LastName")), d.text(QStringLiteral("FirstName")),
                                                d.text(QStringLiteral("MiddleName")));
        // The HMO's share of a doctor's fee is his, once: a doctor in two
        // roles carries it on his first line.
        const Currency hmo = hmoByDoctor.count(code) ? hmoByDoctor.at(code) : Currency();
        hmoByDoctor.erase(code);
        add(QString(), code, QStringLiteral("Professional Fee - ") + (name.isEmpty() ? code : name),
            d.money(QStringLiteral("actualPF")), Currency(), d.money(QStringLiteral("MedicarePF")), hmo);
    }
}

} // namespace

// (IDNum): the statement-of-account header of a claim: AccountNum, HospAdd
// (the hospital's address), PatientName, Address, Company, HospNum,
// AdmDate, DCRDate, Room, RoomRate, AdmTIME, DcrTIME, BillingDate and
// BillingTime (the server's now); every column a text. No row for an
// unknown claim.
CLAIMSDESK_READING_PROCEDURE(Medic_GetPatientInfoForSOA)
{
    const auto h = patientHeader(call.db, call.text(0).trimmed());
    if (!h)
        return {};
    const QString hospital = call.db
                                 .scalar(QStringLiteral("SELECT Address1 FROM Patient_Data.tbHospitalInfo %1")
                                             .arg(call.db.sql().limit(1)))
                                 .toString();
    const QDateTime now = call.db.serverNow();
    return db::Recordset({QStringLiteral("AccountNum"), QStringLiteral("HospAdd"), QStringLiteral("PatientName"),
                          QStringLiteral("Address"), QStringLiteral("Company"), QStringLiteral("HospNum"),
                          QStringLiteral("AdmDate"), QStringLiteral("DCRDate"), QStringLiteral("Room"),
                          QStringLiteral("RoomRate"), QStringLiteral("AdmTIME"), QStringLiteral("DcrTIME"),
                          QStringLiteral("BillingDate"), QStringLiteral("BillingTime")},
                         {db::Row{h->accountNum, hospital.trimmed(), h->patientName, h->address, h->company, h->hospNum,
                                  h->admDate, h->dcrDate, h->room, h->roomRate, h->admTime, h->dcrTime,
                                  shared::dayText(now.date()), timeOfDay(now)}});
}

// (IDNum): the patient row of a summarized statement, for admissions, visits
// and direct filings alike: AccountNum, Age, PatientName, Address, Company,
// HospNum, AdmDate, DCRDate, RoomID, RoomRate, AdmTIME, DcrTIME, Remarks,
// Doctor, creditlimit, CaseType, Room, doctorID1. Texts, but creditlimit:
// the hospital keeps no credit line for a patient, so it is NULL.
CLAIMSDESK_READING_PROCEDURE(sp_adm_loadoutpatient_phic)
{
    const auto h = patientHeader(call.db, call.text(0).trimmed());
    if (!h)
        return {};
    return db::Recordset({QStringLiteral("AccountNum"), QStringLiteral("Age"), QStringLiteral("PatientName"),
                          QStringLiteral("Address"), QStringLiteral("Company"), QStringLiteral("HospNum"),
                          QStringLiteral("AdmDate"), QStringLiteral("DCRDate"), QStringLiteral("RoomID"),
                          QStringLiteral("RoomRate"), QStringLiteral("AdmTIME"), QStringLiteral("DcrTIME"),
                          QStringLiteral("Remarks"), QStringLiteral("Doctor"), QStringLiteral("creditlimit"),
                          QStringLiteral("CaseType"), QStringLiteral("Room"), QStringLiteral("doctorID1")},
                         {db::Row{h->accountNum, h->age, h->patientName, h->address, h->company, h->hospNum, h->admDate,
                                  h->dcrDate, h->room, h->roomRate, h->admTime, h->dcrTime, h->remarks, h->doctor,
                                  QVariant(), h->caseType, h->room, h->doctorId}});
}

// (IdNum): records the discounts of the claim's bill by charge category. The
// bill carries a discount (the senior citizens' and persons with
// disabilities' 20 %) as lines of negative amount on a revenue code of no
// charge category; the discount was taken from the charges the insurer does
// not pay, so it is spread over the categories in proportion to each one's
// charges less the insurer's share (in proportion to the charges when the
// insurer pays them all). Replaces what was recorded before.
CLAIMSDESK_PROCEDURE(Medic_SaveDiscount)
{
    db::Database &db = call.db;
    const QString idNum = call.text(0).trimmed();
    db.execute(QStringLiteral("DELETE FROM Medicare.tbMedSOADiscount WHERE IDNum = ?"), {idNum});
    const db::Recordset rs = db.query(QStringLiteral("SELECT SUM(b.Amount) AS Amount FROM %1 b "
                                                     "LEFT JOIN %2 r ON r.RevenueID = b.RevenueID "
                                                     "WHERE b.IDNum = ? AND b.Amount < 0 "
                                                     "AND COALESCE(r.Position, '') NOT IN ('1', '2', '3', '4')")
                                          .arg(billTable(idNum), kRevenueCategories),
                                      {idNum});
    const Currency total = -rs.money(QStringLiteral("Amount"));
    if (total <= Currency())
        return {};
    const auto charges = chargesByCategory(db, idNum);
    const auto insurer = insurerByCategory(db, idNum);
    std::map<QString, Currency> base;
    for (const auto &[k, amount] : charges) {
        const Currency left = amount - (insurer.count(k) ? insurer.at(k) : Currency());
        base[k] = left > Currency() ? left : Currency();
    }
    auto parts = spread(total, base);
    if (parts.empty())
        parts = spread(total, charges);
    for (const auto &[k, amount] : parts)
        db.execute(QStringLiteral("INSERT INTO Medicare.tbMedSOADiscount (IDNum, Position, Amount) VALUES (?, ?, ?)"),
                   {idNum, k, QVariant::fromValue(amount)});
    return {};
}

// (IdNum): records the HMO's share of the claim's charges (the billing
// system's HMO lines): by charge category, and by doctor for doctors' fees
// (lines of no charge category, the doctor in ItemID). Replaces what was
// recorded before.
CLAIMSDESK_PROCEDURE(Medic_SaveHMO)
{
    db::Database &db = call.db;
    const QString idNum = call.text(0).trimmed();
    db.execute(QStringLiteral("DELETE FROM Medicare.tbMedSOAHMO WHERE IDNum = ?"), {idNum});
    db.execute(QStringLiteral("INSERT INTO Medicare.tbMedSOAHMO (IDNum, Position, DocCode, Amount) "
                              "SELECT h.IDNum, CASE WHEN r.Position IN ('1', '2', '3', '4') THEN r.Position ELSE '' END, "
                              "CASE WHEN r.Position IN ('1', '2', '3', '4') THEN '' ELSE h.ItemID END, SUM(h.HMO) "
                              "FROM Billing.tbBillHMOChargesDetailed h LEFT JOIN %1 r ON r.RevenueID = h.RevenueID "
                              "WHERE h.IDNum = ? AND h.HMO <> 0 "
                              "GROUP BY h.IDNum, CASE WHEN r.Position IN ('1', '2', '3', '4') THEN r.Position ELSE '' END, "
                              "CASE WHEN r.Position IN ('1', '2', '3', '4') THEN '' ELSE h.ItemID END")
                   .arg(kRevenueCategories),
               {idNum});
    return {};
}

// (IDNum, unused, complete 'Y' or 'N', employee code): the user's
// summarized statement lines of the claim (see loadStatement).
CLAIMSDESK_PROCEDURE(sp_VORI_LoadSOA)
{
    loadStatement(call, Split::None);
    return {};
}

// The same with the insurer's share split between the two case rates.
CLAIMSDESK_PROCEDURE(sp_VORI_LoadSOA_PHIC_SPLIT)
{
    loadStatement(call, Split::CaseRates);
    return {};
}

// The statement of the new format with the national formulary: the same
// lines, split by case rate; only its printed page differs.
CLAIMSDESK_PROCEDURE(sp_VORI_LoadSOA_PHIC_SPLIT_NewFormat_PNF)
{
    loadStatement(call, Split::CaseRates);
    return {};
}
