/*
 * Reads claims for the lists and holds one claim at a time for viewing and saving. The list
 * searches each build a ListQuery and pass it through run, which shapes the rows for display.
 * LoadClaim clears the record and fills it from the claim header, the member, the diagnoses, the
 * doctors, the computation and the payments; SaveClaim writes the changed fields back in one
 * transaction. The nested objects reach the database through their owner. What a save writes also
 * depends on state set earlier: the discharge date remembered at load, the KeepStored flags and
 * whether the summary is held.
 */
#include "platform/components/ClaimRecord.h"
#include "platform/components/ClaimFormCharges.h"

#include "platform/components/DoctorRoles.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/NameSearch.h"
#include "platform/db/Upsert.h"
#include "platform/fmt/Format.h"

#include <algorithm>
#include <functional>
#include <map>

namespace cd {

namespace {

// The search condition of a list: by number on the key column, else by last name.
QString searchCondition(const db::Dialect &sql, const QString &search, const QString &numberColumn,
                        db::Params &params)
{
    // The first character decides: "12" searches the numbers that begin with 12, "Cruz" the last
    // names. The value is pushed onto params as the condition is built, so a caller must have
    // pushed the values of all earlier question marks first.
    const QString typed = search.trimmed();
    if (typed.isEmpty())
        return {};
    if (typed.at(0).isDigit()) {
        params.push_back(db::beginsWithPattern(typed));
        return QStringLiteral(" AND ") + numberColumn + QStringLiteral(" LIKE ? ESCAPE '!'");
    }
    return QStringLiteral(" AND ") + db::nameBeginsWith(sql, QStringLiteral("m.LastName"), typed, params);
}

QString sexCondition(int sex, db::Params &params)
{
    // 2 asks for men and 3 for women. Any other value adds neither a condition nor a parameter, so
    // both sexes are listed.
    if (sex != 2 && sex != 3)
        return {};
    params.push_back(sex == 2 ? QStringLiteral("M") : QStringLiteral("F"));
    return QStringLiteral(" AND m.Sex = ?");
}

// These need the patient master joined under the alias m. The names also have to stay as they are,
// because run looks the three columns up by name to compose the patient's name.
const QString kNameColumns = QStringLiteral("m.LastName, m.FirstName, m.MiddleName");

} // namespace

ClaimRecord::ClaimRecord()
    : DataComponent({QStringLiteral("Medicare.tbMedPatient"), QStringLiteral("Patient_Data.tbHospitalInfo")})
{
}

void ClaimRecord::LoadHospital()
{
    const db::Recordset rs =
        db().query(QStringLiteral("SELECT Company, Address1, AccreditationNo, Beds, Category, Street, AddressLine2, "
                                  "Municipality, Province, ZipCode FROM Patient_Data.tbHospitalInfo") +
                   db().sql().limit(1));
    // Without a hospital row each field is set to an empty text, so nothing of an earlier load
    // stays behind.
    auto field = [&rs](const char *name) { return rs.isEmpty() ? QString() : rs.text(QLatin1String(name)); };
    Hospital.HospitalName = field("Company");
    Hospital.Address = field("Address1");
    Hospital.AccreditationNo = field("AccreditationNo");
    Hospital.Beds = field("Beds");
    Hospital.Category = field("Category");
    Hospital.Street = field("Street");
    Hospital.AddressLine2 = field("AddressLine2");
    Hospital.Municipality = field("Municipality");
    Hospital.Province = field("Province");
    Hospital.ZipCode = field("ZipCode");
}

// Turns the result of a list query into the rows shown. Each entry of query.sources says how the
// cell under the entry of query.columns at the same place is made: "Name" joins the three name
// parts, "@AdmDate" shows the column AdmDate as a day, and a plain name gives the column's text.
db::Recordset ClaimRecord::run(const ListQuery &query)
{
    db::Recordset rs = db().query(query.sql, query.params);
    // Each source's column, found once.
    enum Kind { Name, Day, Text };
    struct Source {
        Kind kind;
        int column;
    };
    std::vector<Source> sources;
    for (const QString &c : query.sources) {
        if (c == QLatin1String("Name"))
            sources.push_back({Name, -1});
        else if (c.startsWith(u'@'))
            sources.push_back({Day, rs.fieldIndex(c.mid(1))});
        else
            sources.push_back({Text, rs.fieldIndex(c)});
    }
    const int last = rs.fieldIndex(QStringLiteral("LastName"));
    const int first = rs.fieldIndex(QStringLiteral("FirstName"));
    const int middle = rs.fieldIndex(QStringLiteral("MiddleName"));
    // The builder gets the cells one after another with no mark at the end of a row. The sources
    // must therefore be as many as the columns and in their order, or the cells shift into wrong
    // columns.
    db::Recordset::Builder rows(query.columns);
    rows.reserve(rs.recordCount());
    for (; !rs.eof(); rs.moveNext()) {
        for (const Source &s : sources) {
            switch (s.kind) {
            case Name:
                rows.text(listName(rs.text(last), rs.text(first), rs.text(middle)));
                break;
            case Day: {
                // A date that is NULL gives an empty cell, such as the discharge of a patient
                // still admitted.
                const QDateTime at = rs.value(s.column).toDateTime();
                rows.text(at.isValid() ? fmt::formatDate(at.date(), QStringLiteral("mm/dd/yyyy")) : QString());
                break;
            }
            case Text:
                rows.text(rs.text(s.column));
                break;
            }
        }
    }
    return rows.finish();
}

// An admission counts as in-patient while it has no discharge date. The left join keeps admissions
// whose patient has no master row; their names are empty, so they show in the full list and under
// a number search but not under a name search.
ClaimRecord::ListQuery ClaimRecord::inPatientsQuery(const db::Dialect &dialect, const QString &search)
{
    ListQuery q;
    q.sql = QStringLiteral("SELECT ") + kNameColumns +
            QStringLiteral(", p.AdmDate, p.DcrDate, p.AccountNum, p.IDNum "
                           "FROM Patient_Data.tbPatient p "
                           "LEFT JOIN Patient_Data.tbMaster m ON m.hospnum = p.HospNum "
                           "WHERE p.DcrDate IS NULL") +
            searchCondition(dialect, search, QStringLiteral("p.IDNum"), q.params) +
            QStringLiteral(" ORDER BY m.LastName, m.FirstName, p.IDNum");
    q.sources = {QStringLiteral("Name"), QStringLiteral("@AdmDate"), QStringLiteral("@DcrDate"),
                 QStringLiteral("AccountNum"), QStringLiteral("IDNum")};
    q.columns = {QStringLiteral("PatientName"), QStringLiteral("Admitted"), QStringLiteral("Discharged"),
                 QStringLiteral("AccountNum"), QStringLiteral("IDNum")};
    return q;
}

ClaimRecord::ListQuery ClaimRecord::outPatientsQuery(const db::Dialect &dialect, const QString &search,
                                                      int registration, int sex, const QDate &today)
{
    // Registered today is current; the server's day decides.
    ListQuery q;
    // The day's midnight fills the first question mark of the statement. The sex and the search
    // text are pushed after it, in the order their conditions stand in the WHERE clause.
    q.params = {QDateTime(today, QTime(0, 0))};
    // Registration 2 lists visits registered before today; any other value lists those from
    // today's midnight on.
    const QString registered = registration == 2 ? QStringLiteral("v.AdmDate < ?") : QStringLiteral("v.AdmDate >= ?");
    // Built before the statement and not inside it: both condition builders push parameters, and
    // C++ does not promise to call the operands of a chain of + from left to right. Called inline,
    // the search text could be pushed before the sex.
    const QString sexFilter = sexCondition(sex, q.params);
    q.sql = QStringLiteral("SELECT ") + kNameColumns +
            QStringLiteral(", v.IDNum, v.AccountNum, m.BirthDate "
                           "FROM Patient_Data.tbOutPatient v "
                           "LEFT JOIN Patient_Data.tbMaster m ON m.hospnum = v.HospNum WHERE ") +
            registered + sexFilter + searchCondition(dialect, search, QStringLiteral("v.IDNum"), q.params) +
            QStringLiteral(" ORDER BY m.LastName, m.FirstName, v.IDNum");
    q.sources = {QStringLiteral("Name"), QStringLiteral("IDNum"), QStringLiteral("AccountNum"),
                 QStringLiteral("@BirthDate")};
    q.columns = {QStringLiteral("PatientName"), QStringLiteral("IDNum"), QStringLiteral("AccountNum"),
                 QStringLiteral("BirthDate")};
    return q;
}

ClaimRecord::ListQuery ClaimRecord::dischargedQuery(const db::Dialect &dialect, const QString &search, int sex)
{
    ListQuery q;
    // Taken out of the concatenation so that the sex is pushed before the search text, as in
    // outPatientsQuery.
    const QString sexFilter = sexCondition(sex, q.params);
    // Shows each patient once, with the latest discharge: a patient discharged on 3 March and on 9
    // May appears with the admission of 9 May. For equal dates the higher IDNum wins. The filters
    // can stand in the inner query because sex, name and HospNum are the same for all of a
    // patient's admissions; a filter on an admission's own column there would change which one
    // ranks first.
    q.sql = QStringLiteral("SELECT x.LastName, x.FirstName, x.MiddleName, x.BirthDate, x.HospNum, x.IDNum FROM ("
                           "SELECT m.LastName, m.FirstName, m.MiddleName, m.BirthDate, p.HospNum, p.IDNum, "
                           "ROW_NUMBER() OVER (PARTITION BY p.HospNum ORDER BY p.DcrDate DESC, p.IDNum DESC) AS latest "
                           "FROM Patient_Data.tbPatient p "
                           "LEFT JOIN Patient_Data.tbMaster m ON m.hospnum = p.HospNum "
                           "WHERE p.DcrDate IS NOT NULL") +
            sexFilter + searchCondition(dialect, search, QStringLiteral("p.HospNum"), q.params) +
            QStringLiteral(") x WHERE x.latest = 1 ORDER BY x.LastName, x.FirstName, x.HospNum");
    q.sources = {QStringLiteral("Name"), QStringLiteral("@BirthDate"), QStringLiteral("HospNum"), QStringLiteral("IDNum")};
    q.columns = {QStringLiteral("PatientName"), QStringLiteral("BirthDate"), QStringLiteral("HospNum"),
                 QStringLiteral("IDNum")};
    return q;
}

// Lists all discharged admissions of one patient, latest first, where dischargedQuery keeps just
// the latest. The hospital number is compared as given, without trimming.
ClaimRecord::ListQuery ClaimRecord::receivablesQuery(const QString &hospNum)
{
    ListQuery q;
    q.sql = QStringLiteral("SELECT ") + kNameColumns +
            QStringLiteral(", p.DcrDate, p.AccountNum, p.IDNum "
                           "FROM Patient_Data.tbPatient p "
                           "LEFT JOIN Patient_Data.tbMaster m ON m.hospnum = p.HospNum "
                           "WHERE p.HospNum = ? AND p.DcrDate IS NOT NULL "
                           "ORDER BY p.DcrDate DESC, p.IDNum DESC");
    q.params = {hospNum};
    q.sources = {QStringLiteral("Name"), QStringLiteral("@DcrDate"), QStringLiteral("AccountNum"), QStringLiteral("IDNum")};
    q.columns = {QStringLiteral("PatientName"), QStringLiteral("Discharged"), QStringLiteral("AccountNum"),
                 QStringLiteral("IDNum")};
    return q;
}

db::Recordset ClaimRecord::SearchInPatients(const QString &search)
{
    return run(inPatientsQuery(db().sql(), search));
}

db::Recordset ClaimRecord::SearchOutPatients(const QString &search, int registration, int sex)
{
    return run(outPatientsQuery(db().sql(), search, registration, sex, db().serverNow().date()));
}

db::Recordset ClaimRecord::SearchDischarged(const QString &search, int sex)
{
    return run(dischargedQuery(db().sql(), search, sex));
}

db::Recordset ClaimRecord::SearchReceivables(const QString &hospNum)
{
    return run(receivablesQuery(hospNum));
}

// ---------------------------------------------------------------------------
// The claim held
// ---------------------------------------------------------------------------

namespace {

// An admission number reads as a number; visit ("...B") and direct-filing
// ("...D") numbers do not.
bool readsAsNumber(const QString &key)
{
    return fmt::readNumber(key).has_value();
}

QVariant dateOrNull(const QDateTime &at)
{
    // The save hands over an invalid date as a null value, so that a missing date is not written
    // as some date.
    return at.isValid() ? QVariant(at) : QVariant();
}

// The slot of the claim form's doctors grid of doctor n of a role.
int slotRow(int roleOffset, int number)
{
    return doctors::claimFormSlot(static_cast<doctors::Role>(roleOffset), number);
}

// These offsets are cast to doctors::Role in slotRow, index kRoleCodes, and are compared in
// LoadClaim with the remainder of the slot number. A change of their order has to be made in all
// three places.
constexpr int kPhysician = 0, kSurgeon = 1, kCardiologist = 2, kAnesthesiologist = 3;
const char *const kRoleCodes[] = {"P", "S", "C", "A"};

} // namespace

// Runs at the start of LoadClaim, so a key that is not found leaves an empty record and not the
// claim before it. Fields are cleared one by one: a new claim field needs its line here, or its
// value would pass from one claim to the next. The hospital's details belong to no claim and stay.
void ClaimRecord::clearClaim()
{
    IDNum.clear();
    HospNum.clear();
    LastName.clear();
    FirstName.clear();
    MiddleName.clear();
    AdmissionDate = {};
    DischargeDate.clear();
    DischargeTime.clear();
    Relationship.clear();
    Condition.clear();
    CaseType.clear();
    PTB = false;
    Sex.clear();
    Age.clear();
    Street.clear();
    Barangay.clear();
    ZipCode.clear();
    Province.clear();
    ClaimDate = {};
    IsDenied = false;
    IsRefunded = false;
    RefundDate = {};
    Payments.List.clear();
    Member.MemberPIN.clear();
    Member.LastName.clear();
    Member.FirstName.clear();
    Member.MiddleName.clear();
    Member.Street.clear();
    Member.Barangay.clear();
    Member.ZipCode.clear();
    Member.Province.clear();
    Member.BirthDate = {};
    Member.MemberType.clear();
    // With the KeepStored flags down, SaveClaim writes the type and the employer's details as
    // held. Whoever wants the stored values kept has to raise them again after each load.
    Member.KeepStoredType = false;
    Member.Employer.EmployerNumber.clear();
    Member.Employer.EmployerName.clear();
    Member.Employer.EmployerAddress.clear();
    Member.Employer.KeepStoredName = false;
    Member.Employer.KeepStoredAddress = false;
    Diagnoses.AdmittingDiagnosis.clear();
    Diagnoses.List.clear();
    Doctors.Physicians.clear();
    Doctors.Surgeons.clear();
    Doctors.Anesthesiologists.clear();
    Charges.Summary.reset();
    Charges.Amounts.reset();
    Encoder.User.EmployeeCode.clear();
    loadedDischargeText_.clear();
    loadedDischarge_ = {};
}

QString ClaimRecord::MemberObject::AddressText() const
{
    // Blank parts are left out so that no empty commas appear: street " 12 Mabini St ", no
    // barangay and province "Cebu" give "12 Mabini St, Cebu". The zip code is not part of this
    // text.
    QStringList parts;
    for (const QString &part : {Street, Barangay, Province})
        if (!part.trimmed().isEmpty())
            parts << part.trimmed();
    return parts.join(QStringLiteral(", "));
}

// Returns false, with the record left cleared, when the claim tables hold no header for the
// trimmed key. Parts other than the header may be missing without making the load fail.
bool ClaimRecord::LoadClaim(const QString &idNum)
{
    clearClaim();
    const QString key = idNum.trimmed();
    const db::Recordset h = db().query(
        QStringLiteral("SELECT IDNum, HospNum, LastName, FirstName, MiddleName, AdmDate, dcrdate, Relationship, "
                       "Condition, CaseType, PTB, Sex, Age, Street, Barangay, ZipCode, Province, MemberNumber, "
                       "MemberType, AdmittingDiagnosis, EncoderID, TransDate, isDenied, isRefunded, RefundDate "
                       "FROM Medicare.tbMedPatient WHERE IDNum = ?"),
        {key});
    if (h.isEmpty())
        return false;
    IDNum = h.text(QStringLiteral("IDNum"));
    HospNum = h.text(QStringLiteral("HospNum"));
    LastName = h.text(QStringLiteral("LastName"));
    FirstName = h.text(QStringLiteral("FirstName"));
    MiddleName = h.text(QStringLiteral("MiddleName"));
    AdmissionDate = h.dateTime(QStringLiteral("AdmDate"));
    const QDateTime discharged = h.dateTime(QStringLiteral("dcrdate"));
    // For an admission the shown text comes from generalDate; for a visit or a direct filing it is
    // the day alone. The time goes to DischargeTime in both cases.
    if (discharged.isValid()) {
        DischargeDate = readsAsNumber(IDNum) ? fmt::generalDate(discharged)
                                             : discharged.date().toString(QStringLiteral("MM/dd/yyyy"));
        DischargeTime = discharged.time().toString(QStringLiteral("HH:mm:ss"));
    }
    // The text and the full date it came from are kept as a pair. A visit discharged on 05/03/2024
    // at 14:30 shows "05/03/2024"; reading that text back at the save would lose the 14:30, so
    // SaveClaim uses the kept date while the text is unchanged.
    loadedDischargeText_ = DischargeDate;
    loadedDischarge_ = discharged;
    Relationship = h.text(QStringLiteral("Relationship"));
    Condition = h.text(QStringLiteral("Condition"));
    CaseType = h.text(QStringLiteral("CaseType"));
    PTB = h.flag(QStringLiteral("PTB"));
    Sex = h.text(QStringLiteral("Sex"));
    Age = h.text(QStringLiteral("Age"));
    Street = h.text(QStringLiteral("Street"));
    Barangay = h.text(QStringLiteral("Barangay"));
    ZipCode = h.text(QStringLiteral("ZipCode"));
    Province = h.text(QStringLiteral("Province"));
    Member.MemberPIN = h.text(QStringLiteral("MemberNumber"));
    // A number with no member row keeps its place in MemberPIN, while the member's name and
    // address stay cleared.
    if (!Member.MemberPIN.isEmpty())
        Member.LoadMember(Member.MemberPIN);
    // The type is the claim's own. LoadMember does not read one, so the member's stored type does
    // not show here.
    Member.MemberType = h.text(QStringLiteral("MemberType"));
    Diagnoses.AdmittingDiagnosis = h.text(QStringLiteral("AdmittingDiagnosis"));
    Encoder.User.EmployeeCode = h.text(QStringLiteral("EncoderID"));
    const QDateTime transmitted = h.dateTime(QStringLiteral("TransDate"));
    // A claim without a transmittal date reads as 1 January 1900. ClaimDate is thus valid after a
    // successful load, and a check for "not transmitted" has to compare with that day.
    ClaimDate = transmitted.isValid() ? transmitted : QDateTime(QDate(1900, 1, 1), QTime(0, 0));
    IsDenied = h.flag(QStringLiteral("isDenied"));
    IsRefunded = h.flag(QStringLiteral("isRefunded"));
    RefundDate = h.dateTime(QStringLiteral("RefundDate"));

    Diagnoses.List.load(db(), key);

    db::Recordset docs = db().query(
        QStringLiteral("SELECT GridRow, DocCode, DoctorName, ServicePerformed, DatePerformed, ActualPF, MedicarePF, "
                       "PatientPF, DoctorNumber1, DoctorNumber2 FROM Medicare.tbMedClaimDoctor "
                       "WHERE IDNum = ? ORDER BY GridRow"),
        {key});
    for (; !docs.eof(); docs.moveNext()) {
        const int row = static_cast<int>(docs.integer(QStringLiteral("GridRow")));
        // The grid has 20 slots, five doctors in each of four roles. Rows outside it are passed
        // over, which also keeps the arithmetic below in range.
        if (row < 1 || row > 20)
            continue;
        // The slots run through the four roles and then start again with the next doctor. Slot 6
        // gives role 5 % 4 = 1 and number 5 / 4 + 1 = 2, the second surgeon.
        const int role = (row - 1) % 4;
        const int number = (row - 1) / 4 + 1;
        DoctorCollection *family = role == kPhysician  ? &Doctors.Physicians
                                   : role == kSurgeon ? &Doctors.Surgeons
                                   : role == kAnesthesiologist ? &Doctors.Anesthesiologists
                                                               : nullptr;
        if (!family)
            continue; // cardiologists are read by their own class
        // A doctor's number is his place in the list, so gaps are filled with empty rows. If slot
        // 10 is the one surgeon stored, he is number 3 and two empty rows go before him.
        while (family->Count() < number)
            family->Add({});
        DoctorRow &d = family->Item(number);
        d.DoctorCode = docs.text(QStringLiteral("DocCode"));
        d.DoctorName = docs.text(QStringLiteral("DoctorName"));
        d.ServicePerformed = docs.text(QStringLiteral("ServicePerformed"));
        d.DatePerformed = docs.dateTime(QStringLiteral("DatePerformed"));
        d.ActualPF = docs.money(QStringLiteral("ActualPF")).toDouble();
        d.MedicarePF = docs.money(QStringLiteral("MedicarePF")).toDouble();
        d.PatientPF = docs.money(QStringLiteral("PatientPF")).toDouble();
        d.DoctorNumber1 = docs.text(QStringLiteral("DoctorNumber1"));
        d.DoctorNumber2 = docs.text(QStringLiteral("DoctorNumber2"));
    }

    // The computation's amounts are loaded here, but not Charges.Summary, which stays reset and
    // not held. A SaveClaim after this load therefore leaves the claim form's charges alone unless
    // the summary is loaded or filled in between.
    Charges.Amounts.Load(key);
    Payments.Load(key);
    return true;
}

void ClaimRecord::PrepareTransmittal(const QString &employeeCode, const QDate &transDate)
{
    // A letter is one transmittal: whatever an earlier letter of the user
    // left (of this date or another) is no part of the next one.
    Q_UNUSED(transDate);
    // Rows are removed by user alone, so letters other users are preparing keep theirs.
    db().execute(QStringLiteral("DELETE FROM Medicare.tbMedTransmittalReport WHERE UserID = ?"), {employeeCode.trimmed()});
}

void ClaimRecord::PaymentsObject::Load(const QString &idNum)
{
    List.clear();
    // Payments without an order number go last. The CASE says so outright because database engines
    // differ on where NULL sorts.
    db::Recordset rs = owner_.db().query(
        QStringLiteral("SELECT ORNumber, DatePaid, Amount, Tax, PaymentOrder, APVNum FROM Medicare.tbMedPayment "
                       "WHERE IdNum = ? ORDER BY CASE WHEN PaymentOrder IS NULL THEN 1 ELSE 0 END, PaymentOrder, "
                       "DatePaid"),
        {idNum.trimmed()});
    for (; !rs.eof(); rs.moveNext())
        List.add({rs.text(QStringLiteral("ORNumber")), rs.dateTime(QStringLiteral("DatePaid")),
                  rs.money(QStringLiteral("Amount")), rs.money(QStringLiteral("Tax")),
                  orderOf(rs), rs.text(QStringLiteral("APVNum"))});
}

double ClaimRecord::PaymentsObject::TotalPayments(bool withTax) const
{
    // The sum is kept in Currency and turned into a double at the end, so that adding many
    // payments gathers no rounding error. A payment of 900 with a tax of 100 counts 1,000 with tax
    // and 900 without.
    num::Currency total;
    for (int i = 1; i <= List.Count(); ++i)
        total += List.Item(i).Amount + (withTax ? List.Item(i).Tax : num::Currency());
    return total.toDouble();
}

int ClaimRecord::PaymentsObject::AddPayment(const QString &idNum, num::Currency amount, const QDate &datePaid,
                                            const QString &orNumber, const QString &employeeCode)
{
    // The payment row keeps no user: the split that follows stamps the row.
    Q_UNUSED(employeeCode);
    // No tax is passed, so the row's Tax is stored as NULL, which stays distinct from a tax of 0.
    // The order number returned is how the caller finds the new payment again.
    return insertPayment(owner_.db(), idNum, amount, datePaid, orNumber, std::nullopt);
}

int ClaimRecord::PaymentsObject::insertPayment(db::Database &db, const QString &idNum, num::Currency amount,
                                               const QDate &datePaid, const QString &orNumber,
                                               std::optional<num::Currency> tax)
{
    const QString key = idNum.trimmed();
    // The next number is read and used within one transaction, so that the reading and the row
    // built on it belong to one unit.
    db::Transaction insert(db);
    // The first payment of a claim gets 1. After orders 1, 2 and 5 the next is 6: gaps are not
    // filled again, and MAX passes over payments that have no order.
    const int order = static_cast<int>(
        db.query(QStringLiteral("SELECT COALESCE(MAX(PaymentOrder), 0) + 1 AS NextOrder FROM Medicare.tbMedPayment "
                                "WHERE IdNum = ?"),
                 {key})
            .integer(QStringLiteral("NextOrder"), 1));
    db.execute(QStringLiteral("INSERT INTO Medicare.tbMedPayment (IdNum, ORNumber, PaymentOrder, DatePaid, Amount, Tax) "
                              "VALUES (?, ?, ?, ?, ?, ?)"),
               {key, orNumber, order, datePaid.isValid() ? QVariant(datePaid) : QVariant(), QVariant::fromValue(amount),
                tax ? QVariant::fromValue(*tax) : QVariant()});
    insert.commit();
    return order;
}

QString ClaimRecord::PaymentsObject::orderCondition(const PaymentOrder &order, db::Params &args)
{
    // In SQL "PaymentOrder = NULL" matches no row, so a payment without an order needs its own
    // condition. That one pushes no parameter; the other pushes one, which must fall where the
    // condition stands in the caller's statement.
    if (!order)
        return QStringLiteral("PaymentOrder IS NULL");
    args.push_back(*order);
    return QStringLiteral("PaymentOrder = ?");
}

PaymentOrder ClaimRecord::PaymentsObject::orderOf(const db::Recordset &row)
{
    const QString column = QStringLiteral("PaymentOrder");
    // NULL is kept apart from the number 0, so that orderCondition can later pick the same row.
    if (row.isNull(column))
        return std::nullopt;
    return static_cast<int>(row.integer(column));
}

QString employerKey(const QString &typed)
{
    // Reading and saving an employer both pass the number through here, so a number typed with
    // blanks around it finds the row it was saved under.
    return typed.trimmed();
}

QString memberKey(const QString &typed)
{
    return typed.trimmed();
}

QString memberMatchKey(const QString &number)
{
    // Made for comparing numbers, not for storing them: "12-345 678-9" and "123456789" both give
    // "123456789".
    QString key;
    for (const QChar c : number)
        if (c != u'-' && !c.isSpace())
            key += c;
    return key;
}

QString memberMatchKeyOf(const QString &column)
{
    // The database's side of memberMatchKey: a change to the characters dropped there has to be
    // made here too. The column is pasted into the statement as text, so it must be a column name
    // from the code, not something typed.
    return QStringLiteral("REPLACE(REPLACE(%1, '-', ''), ' ', '')").arg(column);
}

std::optional<QString> memberNumberRefusal(const QString &typed)
{
    // Blanks around the number are trimmed first and do no harm; blanks inside it are refused. "
    // 1234 " passes and "12 34" does not. An empty number passes as well, since a claim may have
    // no member.
    const QString key = memberKey(typed);
    if (std::any_of(key.begin(), key.end(), [](QChar c) { return c.isSpace(); }))
        return kInvalidMemberNumber;
    return std::nullopt;
}

bool employerDetailsOpen(const QString &employerNumber)
{
    return !employerKey(employerNumber).isEmpty();
}

bool employerDetailsStranded(const QString &employerNumber, const QStringList &details)
{
    // True when a name or an address is given but there is no employer number to file it under.
    // Details that are all blank strand nothing.
    return !employerDetailsOpen(employerNumber) &&
           std::any_of(details.begin(), details.end(), [](const QString &d) { return !d.trimmed().isEmpty(); });
}

const QStringList &ClaimRecord::SavedHeaderColumns()
{
    // SaveClaim pairs these with its values by place, so a column added or moved here must be
    // added or moved there. IDNum is missing because it is the key, and MemberType because it is
    // written under a condition. The transmittal, denial and refund fields that LoadClaim reads
    // are not saved with the header.
    static const QStringList columns = {
        QStringLiteral("HospNum"),      QStringLiteral("LastName"),     QStringLiteral("FirstName"),
        QStringLiteral("MiddleName"),   QStringLiteral("AdmDate"),      QStringLiteral("dcrdate"),
        QStringLiteral("Relationship"), QStringLiteral("Condition"),    QStringLiteral("CaseType"),
        QStringLiteral("PTB"),          QStringLiteral("Sex"),          QStringLiteral("Age"),
        QStringLiteral("Street"),       QStringLiteral("Barangay"),     QStringLiteral("ZipCode"),
        QStringLiteral("Province"),     QStringLiteral("MemberNumber"), QStringLiteral("AdmittingDiagnosis"),
        QStringLiteral("EncoderID")};
    return columns;
}

// Checks what can be refused before the transaction opens, then writes the header, the member, the
// employer, the diagnoses, the held charges and the doctors. An error in any of these leaves by
// exception before the commit at the end, so the parts are committed together or not at all.
void ClaimRecord::SaveClaim()
{
    db::Database &d = db();
    const QString key = IDNum.trimmed();
    if (key.isEmpty())
        throw db::DbError(QStringLiteral("The claim record holds no claim to save."));
    const QString employer = employerKey(Member.Employer.EmployerNumber);
    // Employer rows are keyed by number. Without this refusal a typed name or address would have
    // nowhere to go and would be lost silently.
    if (employerDetailsStranded(employer, {Member.Employer.EmployerName, Member.Employer.EmployerAddress}))
        throw db::DbError(kEmployerNumberNeeded);
    db::Transaction save(d);
    // Unchanged text keeps the date and time as loaded. Emptied text saves no date, and new text
    // is read as a date; text that does not read as one is also saved as no date.
    const QDateTime discharged = DischargeDate == loadedDischargeText_ ? loadedDischarge_
                                 : DischargeDate.trimmed().isEmpty()
                                     ? QDateTime()
                                     : fmt::readDate(DischargeDate).value_or(QDateTime());
    const QString pin = Member.MemberPIN.trimmed();
    // A copy, because MemberType may be added to it. Column and value are added together to keep
    // the two lists in step.
    QStringList header = SavedHeaderColumns();
    db::Params headerValues = {HospNum, LastName, FirstName, MiddleName, dateOrNull(AdmissionDate),
                               dateOrNull(discharged), Relationship, Condition, CaseType, PTB, Sex, Age, Street,
                               Barangay, ZipCode, Province, pin, Diagnoses.AdmittingDiagnosis,
                               Encoder.User.EmployeeCode};
    if (!Member.KeepStoredType) {
        header << QStringLiteral("MemberType");
        headerValues.push_back(Member.MemberType);
    }
    db::upsert(d, QStringLiteral("Medicare.tbMedPatient"), {QStringLiteral("IDNum")}, {key}, header, headerValues);
    QString memberType = Member.MemberType;
    // The update touches the claim only while its stored type is blank. Its three values are the
    // key for the subquery, the type to fall back on when the computation has none, and the key of
    // the claim itself.
    if (Member.KeepStoredType) {
        // A claim form without a type takes its computation's, as the entry
        // window shows it; one without either, the type given.
        d.execute(QStringLiteral("UPDATE Medicare.tbMedPatient SET MemberType = COALESCE((SELECT NULLIF(TRIM(a.MemberType), "
                                 "'') FROM Medicare.tbMedActual a WHERE a.IDNum = ?), ?) WHERE IDNum = ? "
                                 "AND TRIM(COALESCE(MemberType, '')) = ''"),
                  {key, Member.MemberType, key});
        // Read back because the type may now be the stored one, the computation's or the one
        // given. A member stored for the first time below takes this result.
        memberType = d.scalar(QStringLiteral("SELECT MemberType FROM Medicare.tbMedPatient WHERE IDNum = ?"), {key})
                         .toString();
    }

    // A claim without a member number saves no member row; the names and address held for the
    // member are then not written.
    if (!pin.isEmpty()) {
        QStringList columns = {QStringLiteral("LastName"),   QStringLiteral("FirstName"), QStringLiteral("MiddleName"),
                               QStringLiteral("HouseStreet"), QStringLiteral("Barangay"), QStringLiteral("ZipCode"),
                               QStringLiteral("Province"),    QStringLiteral("EmployerNum")};
        db::Params values = {Member.LastName, Member.FirstName, Member.MiddleName, Member.Street,
                             Member.Barangay, Member.ZipCode,   Member.Province,   employer};
        // A type the clerk left as shown is the claim's, not a change of the
        // member's: his stored one stays, none included. The clerk's own
        // choice, or a member not stored yet, takes the claim's.
        const bool keepStoredType =
            Member.KeepStoredType &&
            !d.query(QStringLiteral("SELECT MemberNumber FROM Medicare.tbMedMember WHERE MemberNumber = ?"), {pin})
                 .isEmpty();
        // Leaving the column out is what keeps the member's stored type; writing the claim's would
        // overwrite it.
        if (!keepStoredType) {
            columns << QStringLiteral("MemberType");
            values.push_back(memberType);
        }
        // No birth date given is none written: the member's stored one stays.
        if (Member.BirthDate.isValid()) {
            columns << QStringLiteral("BirthDate");
            values.push_back(Member.BirthDate);
        }
        db::writeChanged(d, QStringLiteral("Medicare.tbMedMember"), {QStringLiteral("MemberNumber")}, {pin}, columns,
                         values);
    }
    // The employer's row is its number's, whether or not a member is given:
    // its name and address changed are never dropped for want of a member.
    if (employerDetailsOpen(employer)) {
        // Each KeepStored flag takes its column out of the write, so that a name or address the
        // caller did not change is not put over the stored one.
        QStringList columns;
        db::Params values;
        if (!Member.Employer.KeepStoredName) {
            columns << QStringLiteral("EmployerName");
            values.push_back(Member.Employer.EmployerName);
        }
        if (!Member.Employer.KeepStoredAddress) {
            columns << QStringLiteral("EmployerAddress");
            values.push_back(Member.Employer.EmployerAddress);
        }
        db::writeChanged(d, QStringLiteral("Medicare.tbMedEmployer"), {QStringLiteral("EmployerNum")}, {employer},
                         columns, values);
    }

    // Runs within this transaction and may throw when a diagnosis can't be matched, which ends the
    // whole save. It also gives numbers to the rows in memory.
    Diagnoses.List.save(d, key);

    const SummaryObject &s = Charges.Summary;
    // A summary that was not loaded or filled is skipped, since its zeros would replace real
    // charges. The values follow claimFormChargeColumns by place: fifteen amounts, then the true
    // for isForm2Charges, without which SummaryObject::Load would not find the row again.
    if (s.Held) {
        db::upsert(d, QStringLiteral("Medicare.tbMedClaim"), {QStringLiteral("IDNum")}, {key},
                   claimFormChargeColumns(),
                   {QVariant::fromValue(s.RoomActual), QVariant::fromValue(s.DrugsActual),
                    QVariant::fromValue(s.XrayLabActual), QVariant::fromValue(s.ORFeeActual),
                    QVariant::fromValue(s.OutsideActual), QVariant::fromValue(s.RoomHospital),
                    QVariant::fromValue(s.DrugsHospital), QVariant::fromValue(s.XrayLabHospital),
                    QVariant::fromValue(s.ORFeeHospital), QVariant::fromValue(s.OutsideHospital),
                    QVariant::fromValue(s.RoomPatient), QVariant::fromValue(s.DrugsPatient),
                    QVariant::fromValue(s.XrayLabPatient), QVariant::fromValue(s.ORFeePatient),
                    QVariant::fromValue(s.OutsidePatient), true});
    }

    // The claim record's own slots (five surgeons and anesthesiologists);
    // physicians 3 to 5 and the cardiologists are saved by theirs.
    const struct {
        const DoctorCollection &family;
        int role;
        int held;
    } families[] = {{Doctors.Physicians, kPhysician, 2},
                    {Doctors.Surgeons, kSurgeon, 5},
                    {Doctors.Anesthesiologists, kAnesthesiologist, 5}};
    for (const auto &f : families) {
        // Goes no further than the doctors held: slots past the end of a list stay as they are
        // stored. To remove a doctor, his row has to be emptied in the list and not left out.
        for (int n = 1; n <= std::min(f.held, f.family.Count()); ++n) {
            const DoctorRow &r = f.family.Item(n);
            // Keyed by claim and slot, so saving again overwrites the same row. The fees are held
            // as doubles and turned back into Currency for the table.
            db::upsert(d, QStringLiteral("Medicare.tbMedClaimDoctor"), {QStringLiteral("IDNum"), QStringLiteral("GridRow")},
                       {key, slotRow(f.role, n)},
                       {QStringLiteral("DocType"), QStringLiteral("DocCode"), QStringLiteral("DoctorName"),
                        QStringLiteral("ServicePerformed"), QStringLiteral("DatePerformed"), QStringLiteral("ActualPF"),
                        QStringLiteral("MedicarePF"), QStringLiteral("PatientPF"), QStringLiteral("DoctorNumber1"),
                        QStringLiteral("DoctorNumber2")},
                       {QString::fromLatin1(kRoleCodes[f.role]), r.DoctorCode, r.DoctorName, r.ServicePerformed,
                        dateOrNull(r.DatePerformed), QVariant::fromValue(num::Currency::fromDouble(r.ActualPF)),
                        QVariant::fromValue(num::Currency::fromDouble(r.MedicarePF)),
                        QVariant::fromValue(num::Currency::fromDouble(r.PatientPF)), r.DoctorNumber1, r.DoctorNumber2});
        }
    }
    save.commit();
}

bool ClaimRecord::MemberObject::LoadMember(const QString &memberPIN)
{
    // The left join finds a member whose employer has no row; the number then comes from the
    // member's row and the employer's name and address are empty. When no member is found the
    // function returns false before it touches a field.
    const db::Recordset m = owner_.db().query(
        QStringLiteral("SELECT m.MemberNumber, m.LastName, m.FirstName, m.MiddleName, m.HouseStreet, m.Barangay, "
                       "m.ZipCode, m.Province, m.BirthDate, m.EmployerNum, e.EmployerName, e.EmployerAddress "
                       "FROM Medicare.tbMedMember m LEFT JOIN Medicare.tbMedEmployer e ON e.EmployerNum = m.EmployerNum "
                       "WHERE m.MemberNumber = ?"),
        {memberKey(memberPIN)});
    if (m.isEmpty())
        return false;
    MemberPIN = m.text(QStringLiteral("MemberNumber"));
    LastName = m.text(QStringLiteral("LastName"));
    FirstName = m.text(QStringLiteral("FirstName"));
    MiddleName = m.text(QStringLiteral("MiddleName"));
    Street = m.text(QStringLiteral("HouseStreet"));
    Barangay = m.text(QStringLiteral("Barangay"));
    ZipCode = m.text(QStringLiteral("ZipCode"));
    Province = m.text(QStringLiteral("Province"));
    BirthDate = m.dateTime(QStringLiteral("BirthDate")).date();
    Employer.EmployerNumber = m.text(QStringLiteral("EmployerNum"));
    Employer.EmployerName = m.text(QStringLiteral("EmployerName"));
    Employer.EmployerAddress = m.text(QStringLiteral("EmployerAddress"));
    return true;
}

bool ClaimRecord::EmployerObject::LoadEmployer(const QString &employerNumber)
{
    const QString key = employerKey(employerNumber);
    // An empty number is answered without a query. Here and when no row is found, the fields keep
    // what they held.
    if (key.isEmpty())
        return false;
    const db::Recordset e = owner_.db().query(QStringLiteral("SELECT EmployerNum, EmployerName, EmployerAddress "
                                                             "FROM Medicare.tbMedEmployer WHERE EmployerNum = ?"),
                                              {key});
    if (e.isEmpty())
        return false;
    EmployerNumber = e.text(QStringLiteral("EmployerNum"));
    EmployerName = e.text(QStringLiteral("EmployerName"));
    EmployerAddress = e.text(QStringLiteral("EmployerAddress"));
    return true;
}

void ClaimRecord::SummaryObject::reset()
{
    // Only the CategoryCharges part is assigned, so that the link to the owner stays. The outside
    // charges and Held are not in that part and are reset by themselves.
    static_cast<CategoryCharges &>(*this) = {};
    OutsideActual = OutsideHospital = OutsidePatient = {};
    Held = false;
}

bool ClaimRecord::SummaryObject::Load(const QString &idNum)
{
    // Finds only a row marked as the claim form's own charges. When there is none, the amounts and
    // Held stay as they were, unlike in AmountsObject::Load; use reset before turning to another
    // claim, as clearClaim does.
    const db::Recordset s = owner_.db().query(
        QStringLiteral("SELECT ActualRoomBoard, ActualDrug, ActualOthers, ActualOR, ActualOutside, MedRoomBoard, "
                       "MedDrug, MedOthers, MedOR, MedOutside, PatientRoomBoard, PatientDrug, PatientOthers, "
                       "PatientOR, PatientOutside FROM Medicare.tbMedClaim WHERE IDNum = ? AND isForm2Charges = 1"),
        {idNum.trimmed()});
    if (s.isEmpty())
        return false;
    auto m = [&s](const char *c) { return s.money(QLatin1String(c)); };
    RoomActual = m("ActualRoomBoard");
    DrugsActual = m("ActualDrug");
    XrayLabActual = m("ActualOthers");
    ORFeeActual = m("ActualOR");
    OutsideActual = m("ActualOutside");
    RoomHospital = m("MedRoomBoard");
    DrugsHospital = m("MedDrug");
    XrayLabHospital = m("MedOthers");
    ORFeeHospital = m("MedOR");
    OutsideHospital = m("MedOutside");
    RoomPatient = m("PatientRoomBoard");
    DrugsPatient = m("PatientDrug");
    XrayLabPatient = m("PatientOthers");
    ORFeePatient = m("PatientOR");
    OutsidePatient = m("PatientOutside");
    // From here on SaveClaim writes these amounts back.
    Held = true;
    return true;
}

bool ClaimRecord::AmountsObject::Load(const QString &idNum)
{
    // The hospital's actual charges and the insurer's share saved with the
    // computation; the patient pays what is left.
    reset();
    // The computation's row leads and the claim form's is joined to it. A claim with charges on
    // its form but no computation gives false and amounts of zero.
    const db::Recordset a = owner_.db().query(
        QStringLiteral("SELECT a.MedRoomBoard, a.MedDrug, a.MedOthers, a.MedOR, a.PatientRoomBoard, a.PatientDrug, "
                       "a.PatientOthers, a.PatientOR, a.RUV, a.RVS, c.ActualRoomBoard, c.ActualDrug, "
                       "c.ActualOthers, c.ActualOR FROM Medicare.tbMedActual a "
                       "LEFT JOIN Medicare.tbMedClaim c ON c.IDNum = a.IDNum WHERE a.IDNum = ?"),
        {idNum.trimmed()});
    if (a.isEmpty())
        return false;
    auto m = [&a](const char *c) { return a.money(QLatin1String(c)); };
    RoomActual = m("ActualRoomBoard");
    DrugsActual = m("ActualDrug");
    XrayLabActual = m("ActualOthers");
    ORFeeActual = m("ActualOR");
    RoomHospital = m("MedRoomBoard");
    DrugsHospital = m("MedDrug");
    XrayLabHospital = m("MedOthers");
    ORFeeHospital = m("MedOR");
    // The patient's share as the computation saved it; a computation saved
    // without it leaves the patient what the insurer does not pay.
    auto patient = [&](const char *c, num::Currency actual, num::Currency hospital) {
        // NULL means no share was saved, and a stored 0 is a real share of 0. With actual charges
        // of 5,000 and an insurer's share of 3,200, NULL gives the patient 1,800 while a stored 0
        // stays 0.
        return a.isNull(QLatin1String(c)) ? actual - hospital : m(c);
    };
    // These come after the actual and hospital amounts because the fallback subtracts one from the
    // other.
    RoomPatient = patient("PatientRoomBoard", RoomActual, RoomHospital);
    DrugsPatient = patient("PatientDrug", DrugsActual, DrugsHospital);
    XrayLabPatient = patient("PatientOthers", XrayLabActual, XrayLabHospital);
    ORFeePatient = patient("PatientOR", ORFeeActual, ORFeeHospital);
    RUV = a.number(QStringLiteral("RUV"));
    RVS = a.text(QStringLiteral("RVS"));
    return true;
}

bool ClaimRecord::AmountsObject::Save(const QString &idNumber, const QString &hospNum,
                                     const std::array<double, 12> &amounts, const QString &userId, int claimCode,
                                     int patientType, double ruv, const QString &rvs, bool loadAfter)
{
    // The procedure takes its arguments by place, 19 in all: the two numbers, the twelve amounts
    // in the caller's order, then user, claim code, patient type, RUV and RVS.
    db::Params args{idNumber, hospNum};
    for (double a : amounts)
        args.push_back(a);
    args.insert(args.end(), {userId, claimCode, patientType, ruv, rvs});
    owner_.db().call(QStringLiteral("Medicare..Medic_SaveActualComputation_New"), args);
    // Reading back makes this object show what was stored. Its answer is not used: the save
    // returns true even when the reload finds no row.
    if (loadAfter)
        Load(idNumber);
    return true;
}

// ---------------------------------------------------------------------------
// The diagnoses
// ---------------------------------------------------------------------------

namespace {

const QString kDiagnosisTable = QStringLiteral("Medicare.tbMedDiagnosis");

// The values of a diagnosis, each with its column; the text and the code
// first, the details after them.
const struct {
    // The select, the matching of unnumbered rows and the save all walk this list, so a new detail
    // needs one entry here. DiagnosisValues::held names its fields itself and is not covered by
    // it.
    const char *column;
    QString ClaimRecord::DiagnosisValues::*value;
} kDiagnosisValues[] = {{"Diagnosis", &ClaimRecord::DiagnosisValues::Diagnosis},
                        {"ICDCode", &ClaimRecord::DiagnosisValues::ICDCode},
                        {"Laterality", &ClaimRecord::DiagnosisValues::Laterality},
                        {"RVSCode", &ClaimRecord::DiagnosisValues::RVSCode},
                        {"RelatedOperation", &ClaimRecord::DiagnosisValues::RelatedOperation},
                        {"DateOfOperation", &ClaimRecord::DiagnosisValues::DateOfOperation}};
// Place of the first detail, Laterality, counted from 0. Entries from here on may be left out of a
// new row; the two before are written even when empty.
constexpr size_t kDetailsFrom = 2;

// Where a row stored without a number is written: the first such row of
// the claim, in the order they were stored, that holds what was read (two
// alike are one as good as the other).
QString unnumberedRow(db::Database &db, const QString &key, const ClaimRecord::DiagnosisValues &read, db::Params &args)
{
    // NULL and an empty text are compared as equal, because an equals sign never matches NULL. The
    // values are appended to args, so what stands before this condition in the statement must
    // already be there.
    QString condition = QStringLiteral("IDNum = ? AND DiagID IS NULL");
    args.push_back(key);
    for (const auto &v : kDiagnosisValues) {
        condition += QStringLiteral(" AND COALESCE(%1, '') = COALESCE(?, '')").arg(QLatin1String(v.column));
        args.push_back(read.*v.value);
    }
    const QString place = db.sql().rowPlace();
    // The row is named by the engine's own place for it, as it has no number. The limit to one
    // matters when two rows are alike: without it both would receive the same number.
    return QStringLiteral("%1 IN (SELECT %1 FROM %2 WHERE %3 ORDER BY %1%4)")
        .arg(place, kDiagnosisTable, condition, db.sql().limit(1));
}

} // namespace

bool ClaimRecord::DiagnosisValues::held() const
{
    // Laterality and the date of operation do not count: a row with just those is taken as empty
    // when save decides which new rows to write.
    return !Diagnosis.isEmpty() || !ICDCode.isEmpty() || !RVSCode.isEmpty() || !RelatedOperation.isEmpty();
}

ClaimRecord::DiagnosisRow &ClaimRecord::DiagnosisList::Add(const QString &diagnosis, const QString &icdCode)
{
    // The row starts without a number and gets one in save. The reference returned may go stale
    // with the next Add, which can move the rows.
    DiagnosisRow row;
    row.Diagnosis = diagnosis;
    row.ICDCode = icdCode;
    rows_.push_back(std::move(row));
    return rows_.back();
}

namespace {

// The diagnoses of the claims whose key a condition picks, by claim, each
// claim's in the one order: a number NULL sorts first on one engine and
// last on the other, so the order says where, and the rows without one keep
// the order they were stored in. Each is handed on with its claim's key.
void readDiagnoses(db::Database &db, const QString &condition, const db::Params &params,
                   const std::function<void(const QString &idNum, ClaimRecord::DiagnosisRow &&)> &each)
{
    QStringList columns;
    for (const auto &v : kDiagnosisValues)
        columns << QLatin1String(v.column);
    // Read in the order of the claim's key and number, which its index
    // gives without a sort; the rows without a number (first on one
    // engine, last on the other) are put after the numbered ones here.
    db::Recordset rs = db.query(QStringLiteral("SELECT IDNum, DiagID, %1 FROM %2 WHERE %4 ORDER BY IDNum, DiagID, %3")
                                    .arg(columns.join(QStringLiteral(", ")), kDiagnosisTable, db.sql().rowPlace(),
                                         condition),
                                params);
    QString claim;
    std::vector<ClaimRecord::DiagnosisRow> unnumbered;
    // Hands on the rows without a number once the claim's numbered ones are through. Whether the
    // engine delivers NULL, 1, 2 or 1, 2, NULL, the result is 1, 2, NULL. It must run at each
    // change of claim and once more after the last row, or the last claim would lose its
    // unnumbered rows.
    auto endOfClaim = [&] {
        for (ClaimRecord::DiagnosisRow &row : unnumbered)
            each(claim, std::move(row));
        unnumbered.clear();
    };
    // The columns by place: the key, the number, then the values in turn.
    for (; !rs.eof(); rs.moveNext()) {
        const QString idNum = rs.text(0);
        // A change of key marks a new claim. This holds because the query sorts by IDNum, which
        // keeps a claim's rows together.
        if (idNum != claim) {
            endOfClaim();
            claim = idNum;
        }
        ClaimRecord::DiagnosisRow row;
        // Places 0 and 1 are the key and the number, so the values start at 2 and follow the order
        // of kDiagnosisValues, from which the select was built.
        int column = 2;
        for (const auto &v : kDiagnosisValues)
            row.*v.value = rs.text(column++);
        if (rs.value(1).isNull()) {
            // The values as read are kept beside those the clerk may change. Without a number they
            // are the one means by which save can find the stored row again.
            row.unnumbered = static_cast<const ClaimRecord::DiagnosisValues &>(row);
            unnumbered.push_back(std::move(row));
            continue;
        }
        row.DiagID = static_cast<int>(rs.integer(QStringLiteral("DiagID")));
        each(idNum, std::move(row));
    }
    endOfClaim();
}

} // namespace

std::vector<ClaimRecord::DiagnosisRow> ClaimRecord::DiagnosisList::read(db::Database &db, const QString &idNum)
{
    std::vector<DiagnosisRow> rows;
    readDiagnoses(db, QStringLiteral("IDNum = ?"), {idNum.trimmed()},
                  [&rows](const QString &, DiagnosisRow &&row) { rows.push_back(std::move(row)); });
    return rows;
}

std::map<QString, std::vector<ClaimRecord::DiagnosisRow>>
ClaimRecord::DiagnosisList::readOfClaims(db::Database &db, const QString &claims, const db::Params &params)
{
    // The text in claims goes inside IN (...), as a subquery or a list of question marks that
    // params fill. A claim without diagnoses has no entry in the map.
    std::map<QString, std::vector<DiagnosisRow>> out;
    readDiagnoses(db, QStringLiteral("IDNum IN (%1)").arg(claims), params,
                  [&out](const QString &idNum, DiagnosisRow &&row) { out[idNum].push_back(std::move(row)); });
    return out;
}

void ClaimRecord::DiagnosisList::load(db::Database &db, const QString &idNum)
{
    rows_ = read(db, idNum);
}

// Compares the list with what is stored now, decides which rows to write, numbers the rows stored
// without one and then writes. Nothing is deleted: a stored row missing from the list stays. The
// caller supplies the transaction, as SaveClaim does.
void ClaimRecord::DiagnosisList::save(db::Database &db, const QString &idNum)
{
    const QString key = idNum.trimmed();
    // What is stored now, in the save's unit: the rows as the list read
    // them, or as an earlier save of the list left them.
    std::map<int, DiagnosisValues> numbered;
    std::vector<DiagnosisValues> unnumbered;
    int last = 0;
    for (const DiagnosisRow &s : read(db, key)) {
        if (s.DiagID) {
            numbered.emplace(*s.DiagID, s);
            last = std::max(last, *s.DiagID);
        } else {
            unnumbered.push_back(s);
        }
    }
    // The highest number is taken over both the stored rows and the list, so that a new number
    // meets neither. With 1, 2 and 4 stored and a 5 in the list, the next is 6.
    for (const DiagnosisRow &r : rows_)
        last = std::max(last, r.DiagID.value_or(0));

    // A new row is written up to the last that holds a diagnosis: the empty
    // ones before it keep their places, those after it are none.
    size_t placesKept = 0;
    // For new rows A, empty, B, empty this ends at 3: the empty second row is written to hold its
    // place, the fourth is not.
    for (size_t i = 0; i < rows_.size(); ++i)
        if (rows_[i].held())
            placesKept = i + 1;

    // Each row: still stored without a number, and whether the save writes it.
    std::vector<bool> stillUnnumbered(rows_.size(), false), writes(rows_.size(), false);
    bool any = false;
    for (size_t i = 0; i < rows_.size(); ++i) {
        const DiagnosisRow &r = rows_[i];
        // A number held in memory counts only if it is also stored. After a save that was rolled
        // back the row has a number the table does not know, and it must be looked for by its old
        // values again.
        if (r.unnumbered && !(r.DiagID && numbered.contains(*r.DiagID))) {
            const auto found = std::find(unnumbered.begin(), unnumbered.end(), *r.unnumbered);
            if (found != unnumbered.end()) {
                // A matched row is used up, so that two diagnoses that are alike each take a
                // stored row of their own.
                unnumbered.erase(found);
                stillUnnumbered[i] = true;
                writes[i] = static_cast<const DiagnosisValues &>(r) != *r.unnumbered;
                any = any || writes[i];
                continue;
            }
        }
        const auto stored = r.DiagID ? numbered.find(*r.DiagID) : numbered.end();
        // A row not stored yet is written when it lies within the places kept; a stored one when a
        // value differs.
        writes[i] = stored == numbered.end() ? i < placesKept : static_cast<const DiagnosisValues &>(r) != stored->second;
        any = any || writes[i];
    }
    // An unchanged list leaves before any numbering, so saving an untouched claim does not alter
    // its diagnoses.
    if (!any)
        return;

    // The rows stored without a number take the next ones, in the order
    // shown, so that each is written by its number and shows where it did.
    const auto number = [&last](DiagnosisRow &r) {
        // The number is put into the list's own row, by which the next save recognises it.
        if (!r.DiagID)
            r.DiagID = ++last;
        return *r.DiagID;
    };
    // This loop covers unchanged rows too and runs before new rows are numbered. With 1 and 2
    // stored, one unnumbered row and one added, the unnumbered becomes 3 and the added 4, which
    // keeps the order shown.
    for (size_t i = 0; i < rows_.size(); ++i) {
        if (!stillUnnumbered[i])
            continue;
        DiagnosisRow &r = rows_[i];
        // The new number is the first value because SET stands before WHERE; unnumberedRow appends
        // the rest.
        db::Params args{number(r)};
        const QString where = unnumberedRow(db, key, *r.unnumbered, args);
        // Exactly one row has to change. Any other count means the stored row is no longer what
        // was read, and the save stops before anything is written under the new number.
        if (db.execute(QStringLiteral("UPDATE %1 SET DiagID = ? WHERE %2").arg(kDiagnosisTable, where), args) != 1)
            throw db::DbError(QStringLiteral("The diagnosis \"%1\" of claim %2 stored without a number was not found.")
                                  .arg(r.unnumbered->Diagnosis, key));
    }
    for (size_t i = 0; i < rows_.size(); ++i) {
        if (!writes[i])
            continue;
        DiagnosisRow &r = rows_[i];
        const int id = number(r);
        // A new row takes the details it has; those it has not stay none.
        const bool stored = stillUnnumbered[i] || numbered.contains(id);
        QStringList columns;
        db::Params values;
        for (size_t c = 0; c < std::size(kDiagnosisValues); ++c) {
            const QString &value = r.*kDiagnosisValues[c].value;
            // For a stored row all columns go along, so that a detail the clerk emptied is emptied
            // in the table as well. A new row brings its text, its code and the details that are
            // filled.
            if (stored || c < kDetailsFrom || !value.isEmpty()) {
                columns << QLatin1String(kDiagnosisValues[c].column);
                values.push_back(value);
            }
        }
        db::writeChanged(db, kDiagnosisTable, {QStringLiteral("IDNum"), QStringLiteral("DiagID")}, {key, id}, columns,
                         values);
    }
}

ClaimRecord::DoctorRow &ClaimRecord::DoctorCollection::Add(DoctorRow row)
{
    // The place in the list is the doctor's number, counted from 1 by Item, and decides the slot
    // he is saved in.
    rows_.push_back(std::move(row));
    return rows_.back();
}

void ClaimRecord::UpdateClaimUser(const QString &idNum, const QString &employeeCode)
{
    // Marks who last changed the claim, apart from EncoderID, which SaveClaim writes. The key is
    // used untrimmed, and no row is added if the claim does not exist.
    db().execute(QStringLiteral("UPDATE Medicare.tbMedPatient SET UpdateUserID = ? WHERE IDNum = ?"),
                 {employeeCode, idNum});
}

void ClaimRecord::ComputationObject::Prepare(const QString &idNum, const QString &userId)
{
    // Sets up a computation that has nothing stored yet: zero amounts and loaded_ down. The actual
    // charges are not touched; LoadActualCharges resets them itself.
    IDNum = idNum;
    UserID = userId;
    PatientType = 0;
    RoomBoard = Drugs = Others = ORFee = num::Currency();
    loaded_ = false;
}

bool ClaimRecord::ComputationObject::Load(const QString &idNum, const QString &userId, int patientType)
{
    const db::Recordset rs = owner_.db().query(
        QStringLiteral("SELECT MedRoomBoard, MedDrug, MedOthers, MedOR FROM Medicare.tbMedActual WHERE IDNum = ?"),
        {idNum});
    // Key, user and patient type are taken over even when no computation is found. The amounts are
    // then left as they were, and the false returned is the sign not to use them.
    IDNum = idNum;
    UserID = userId;
    PatientType = patientType;
    loaded_ = !rs.isEmpty();
    if (!loaded_)
        return false;
    RoomBoard = rs.money(QStringLiteral("MedRoomBoard"));
    Drugs = rs.money(QStringLiteral("MedDrug"));
    Others = rs.money(QStringLiteral("MedOthers"));
    ORFee = rs.money(QStringLiteral("MedOR"));
    return true;
}

bool ClaimRecord::ComputationObject::LoadActualCharges(const QString &idNum, const QString &userId)
{
    db::Database &db = owner_.db();
    // Zeroed first because the query gives no row for a category without charges.
    ActualRoomBoard = ActualDrugs = ActualOthers = ActualOR = num::Currency();
    const db::Recordset rs = db.query(QStringLiteral("SELECT Position, SUM(Amount) AS Amount FROM "
                                                     "Medicare.Medic_ChargesByCategory WHERE IDNum = ? AND UserID = ? "
                                                     "GROUP BY Position"),
                                      {idNum.trimmed(), userId.trimmed()});
    // The order is that of the Position numbers: position 1 is room and board, 2 drugs, 3 others
    // and 4 the operating room.
    num::Currency *category[] = {&ActualRoomBoard, &ActualDrugs, &ActualOthers, &ActualOR};
    for (const db::Row &row : rs.rows()) {
        // Wraps the single row in a recordset of its own so that its columns can be read by name.
        const db::Recordset one(rs.columns(), {row});
        // Text that is not a number converts to 0, which the range check below drops along with
        // any position above 4.
        const qint64 position = one.text(QStringLiteral("Position")).toLongLong();
        if (position >= 1 && position <= 4)
            *category[position - 1] = one.money(QStringLiteral("Amount"));
    }
    // True as soon as this user has charge rows for the claim, even if none of them falls in the
    // four categories.
    return !rs.isEmpty();
}

} // namespace cd
