#include "demo/DemoHospital.h"
#include "platform/components/ClaimRecord.h"
#include "platform/db/DbError.h"
#include "platform/fmt/Format.h"
#include "platform/num/Currency.h"
#include "platform/report/Report.h"
#include "tests/support/ReportBands.h"
#include "tests/support/TestDatabase.h"

#include <gtest/gtest.h>
#include <QCryptographicHash>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <algorithm>
#include <map>

// The demo hospital as the windows rely on it: a small hospital, generated
// the same on both engines, whose claims hang together.

using namespace cd;
using num::Currency;

namespace {

demo::DemoOptions small(quint32 seed = 7)
{
    demo::DemoOptions o;
    o.seed = seed;
    o.admissions = 300;
    return o;
}

QSet<QString> keys(db::Database &db, const QString &statement)
{
    QSet<QString> out;
    const auto rs = db.query(statement);
    for (const auto &row : rs.rows())
        out.insert(row[0].toString());
    return out;
}

int count(db::Database &db, const QString &statement, const db::Params &params = {})
{
    return db.scalar(statement, params).toInt();
}

// One text per value, the same whichever engine stored it: numbers with four
// decimals (amounts come back as text or as numbers), date-times to the
// second, NULL marked.
QString canonical(const QVariant &v)
{
    if (v.isNull())
        return QStringLiteral("\\N");
    if (v.typeId() == QMetaType::QDateTime)
        return v.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    bool ok = false;
    const double d = v.toString().toDouble(&ok);
    if (ok)
        return QString::number(d, 'f', 4);
    return v.toString();
}

QByteArray digest(db::Database &db)
{
    // A few tables from every part of the hospital; rows are sorted here, so
    // that the engines' orderings of text do not matter.
    const char *const tables[] = {
        "Medicare.tbMedHospital", "Patient_Data.tbHospitalInfo", "Build_File.tbcoDoctor", "Medicare.tbMedMember",
        "Medicare.tbMedPackage", "Patient_Data.tbMaster", "Patient_Data.tbPatient", "Patient_Data.tbOutPatient",
        "Billing.tbBillDailyBill", "Billing.tbBillOPDailyOut", "Medicare.tbMedPatient", "Medicare.tbMedActual",
        "Medicare.tbMedClaim", "Medicare.tbMedDoctors", "Medicare.tbMedPayment", "Billing.tbCashORMaster",
        "Medicare.tbMedIndexNumber", "Medicare.tbMedClaimDoctor", "Medicare.tbMedConfinementInfo",
        "Medicare.tbMedDiagnosis", "Patient_Data.tbPatientDiagnosis", "Medicare.Medic_NewBornMandatory",
        "Medicare.tbMedStatisticsReport", "Medicare.Medic_DumpCompensable"};
    QCryptographicHash hash(QCryptographicHash::Sha256);
    for (const char *table : tables) {
        QStringList rows;
        const auto rs = db.query(QStringLiteral("SELECT * FROM %1").arg(QLatin1String(table)));
        for (const auto &row : rs.rows()) {
            QStringList cells;
            for (const QVariant &v : row)
                cells << canonical(v);
            rows << cells.join(u'|');
        }
        rows.sort();
        hash.addData(QByteArray(table));
        hash.addData(rows.join(u'\n').toUtf8());
    }
    return hash.result().toHex();
}

class DemoHospitalTest : public test::EngineTest {};

TEST_P(DemoHospitalTest, FillsAnEmptyDatabaseOnceAndRefusesASecondTime)
{
    ASSERT_TRUE(demo::isEmpty(db()));
    const auto summary = demo::generate(db(), small());
    EXPECT_FALSE(demo::isEmpty(db()));
    EXPECT_EQ(summary.admissions, 300);
    EXPECT_EQ(count(db(), QStringLiteral("SELECT COUNT(*) FROM Patient_Data.tbPatient")), 300);
    EXPECT_EQ(count(db(), QStringLiteral("SELECT COUNT(*) FROM Patient_Data.tbOutPatient")), summary.outPatientVisits);
    EXPECT_GT(summary.outPatientVisits, 50);
    EXPECT_GT(summary.rows, 5000);
    EXPECT_EQ(count(db(), QStringLiteral("SELECT COUNT(*) FROM Medicare.tbMedHospital")), 1);
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT ClientName FROM Patient_Data.tbHospitalInfo")).toString(),
              QStringLiteral("DEMO"));

    // The names a report looks up by the table's bare name are the patients' own.
    EXPECT_EQ(count(db(), QStringLiteral("SELECT COUNT(*) FROM Patient_Data.tbMaster p JOIN Medicare.tbMaster n "
                                         "ON n.HospNum = p.hospnum AND n.LastName = p.LastName "
                                         "AND n.FirstName = p.FirstName")),
              count(db(), QStringLiteral("SELECT COUNT(*) FROM Patient_Data.tbMaster")));

    const int bills = count(db(), QStringLiteral("SELECT COUNT(*) FROM Billing.tbBillDailyBill"));
    EXPECT_THROW(demo::generate(db(), small(8)), db::DbError);
    EXPECT_EQ(count(db(), QStringLiteral("SELECT COUNT(*) FROM Patient_Data.tbPatient")), 300);
    EXPECT_EQ(count(db(), QStringLiteral("SELECT COUNT(*) FROM Billing.tbBillDailyBill")), bills);
    EXPECT_EQ(count(db(), QStringLiteral("SELECT COUNT(*) FROM Medicare.tbMedHospital")), 1);
}

// What the lists show is filled as a hospital's would be: every user code
// the demo writes names an account, every admission and visit has its
// account number (the patient's own, a number, or a company's, which the
// company list knows).
TEST_P(DemoHospitalTest, EveryCodeBelongsToAnAccountAndEveryStayHasItsAccountNumber)
{
    demo::generate(db(), small());
    const QSet<QString> accounts = keys(db(), QStringLiteral("SELECT EmployeeId FROM Password.tbpasswordmain"));
    for (const char *statement :
         {"SELECT DISTINCT UserID FROM Medicare.tbMedActual", "SELECT DISTINCT UserID FROM Medicare.tbMedSOA",
          "SELECT DISTINCT userid FROM Medicare.tbMedLogs", "SELECT DISTINCT userid FROM Medicare.tbMedTransmittalLogs",
          "SELECT DISTINCT transuserid FROM Medicare.tbMedPatient WHERE transuserid IS NOT NULL",
          "SELECT DISTINCT UserID FROM Medicare.Medic_DumpCompensable"}) {
        const QSet<QString> codes = keys(db(), QString::fromLatin1(statement));
        EXPECT_FALSE(codes.isEmpty()) << statement;
        for (const QString &code : codes)
            EXPECT_TRUE(accounts.contains(code)) << statement << ": " << qPrintable(code);
    }
    // "Computed by" names the clerk.
    const db::Recordset computed =
        db().call(QStringLiteral("Medicare..Medic_PatientComputedInOutList"), {QString(), QStringLiteral("1"), QString(), QString()});
    ASSERT_GT(computed.recordCount(), 100);
    const QRegularExpression bareCode(QStringLiteral("^\\d+$"));
    for (const db::Row &row : computed.rows()) {
        EXPECT_FALSE(bareCode.match(row[4].toString()).hasMatch()) << qPrintable(row[4].toString());
        if (!row[1].toString().endsWith(u'D')) { // a direct filing has no hospital bill
            EXPECT_FALSE(row[2].toString().isEmpty()) << "account number of " << qPrintable(row[1].toString());
        }
    }

    const QSet<QString> companies = keys(db(), QStringLiteral("SELECT AccountNum FROM Patient_Data.tbCompany"));
    int own = 0, company = 0;
    for (const char *table : {"Patient_Data.tbPatient", "Patient_Data.tbOutPatient"}) {
        const auto rs = db().query(QStringLiteral("SELECT IDNum, AccountNum, hospPlan FROM %1").arg(QLatin1String(table)));
        for (const auto &row : rs.rows()) {
            const QString account = row[1].toString();
            bool number = false;
            account.toLongLong(&number);
            if (number) {
                ++own;
                EXPECT_TRUE(row[2].isNull());
            } else {
                ++company;
                EXPECT_TRUE(companies.contains(account)) << qPrintable(row[0].toString()) << " " << qPrintable(account);
                EXPECT_EQ(row[2].toString(), QStringLiteral("C"));
            }
        }
    }
    // A bill in about sixteen is a company's.
    EXPECT_GT(own, 10 * company) << "most bills are the patient's own";
    EXPECT_GT(company, 0);
}

TEST_P(DemoHospitalTest, ClaimKeysEndAsTheirTablesSay)
{
    demo::generate(db(), small());
    const QRegularExpression admission(QStringLiteral("^[0-9]+$"));
    const QRegularExpression visit(QStringLiteral("^[0-9]+B$"));
    const QRegularExpression claim(QStringLiteral("^[0-9]+[BD]?$"));
    struct Case {
        const char *statement;
        const QRegularExpression *pattern;
    };
    const Case cases[] = {
        {"SELECT IDNum FROM Patient_Data.tbPatient", &admission},
        {"SELECT IDNum FROM Billing.tbBillDailyBill", &admission},
        {"SELECT IDNum FROM Patient_Data.tbPatientHistory", &admission},
        {"SELECT IDNum FROM Patient_Data.tbOutPatient", &visit},
        {"SELECT IDNum FROM Patient_Data.tbOutPatientHistory", &visit},
        // The cashier's lines of the insurer's receipts carry the payer's account.
        {"SELECT IDNum FROM Billing.tbBillOPDailyOut WHERE IDNum <> 'PHIC'", &visit},
        {"SELECT IDNum FROM Medicare.tbMedPatient", &claim},
        {"SELECT IDNum FROM Medicare.tbMedActual", &claim},
        {"SELECT IDNum FROM Medicare.tbMedForm1", &claim},
        {"SELECT IdNum FROM Medicare.tbMedPayment", &claim},
    };
    for (const Case &c : cases) {
        const QSet<QString> found = keys(db(), QString::fromLatin1(c.statement));
        EXPECT_FALSE(found.isEmpty()) << c.statement;
        for (const QString &k : found)
            EXPECT_TRUE(c.pattern->match(k).hasMatch()) << c.statement << ": " << k.toStdString();
    }
    EXPECT_GT(count(db(), QStringLiteral("SELECT COUNT(*) FROM Medicare.tbMedPatient WHERE IDNum LIKE '%B'")), 0);
    EXPECT_GT(count(db(), QStringLiteral("SELECT COUNT(*) FROM Medicare.tbMedPatient WHERE IDNum LIKE '%D'")), 0);
}

TEST_P(DemoHospitalTest, EveryClaimRowHasItsAdmissionOrVisit)
{
    demo::generate(db(), small());
    const QSet<QString> admissions = keys(db(), QStringLiteral("SELECT IDNum FROM Patient_Data.tbPatient"));
    const QSet<QString> visits = keys(db(), QStringLiteral("SELECT IDNum FROM Patient_Data.tbOutPatient"));
    const QSet<QString> headers = keys(db(), QStringLiteral("SELECT IDNum FROM Medicare.tbMedPatient"));
    const QSet<QString> patients = keys(db(), QStringLiteral("SELECT hospnum FROM Patient_Data.tbMaster"));
    auto hasStay = [&](const QString &k) {
        if (k.endsWith(u'B'))
            return visits.contains(k);
        if (k.endsWith(u'D'))
            return headers.contains(k);
        return admissions.contains(k);
    };
    const char *const claimTables[] = {
        "SELECT IDNum FROM Medicare.tbMedPatient",       "SELECT IDNum FROM Medicare.tbMedForm1",
        "SELECT IDNum FROM Medicare.tbMedRelationship",  "SELECT IDNum FROM Medicare.tbMedActual",
        "SELECT IDNum FROM Medicare.tbMedClaim",         "SELECT IdNum FROM Medicare.tbMedActualDoctor",
        "SELECT IDNum FROM Medicare.tbMedDoctors",       "SELECT IDNum FROM Medicare.tbMedSOA",
        "SELECT IdNum FROM Medicare.tbMedPayment",       "SELECT IDNum FROM Medicare.tbMedDiagnosis",
        "SELECT IDNum FROM Medicare.tbMedLogs",          "SELECT IDNum FROM Medicare.tbMedTransmittalLogs",
        "SELECT IDNum FROM Station.tbNurseDischargeNotice", "SELECT IdNum FROM Station.tbORMasterFile"};
    for (const char *statement : claimTables)
        for (const QString &k : keys(db(), QString::fromLatin1(statement)))
            EXPECT_TRUE(hasStay(k)) << statement << ": " << k.toStdString();

    // A computation belongs to a claim header, but for the few computed last
    // and awaiting their data entry (the older periods' few too), which
    // nothing followed yet; every stay belongs to a patient.
    const QSet<QString> followed = keys(db(), QStringLiteral("SELECT IdNum FROM Medicare.tbMedPayment UNION "
                                                             "SELECT IDNum FROM Medicare.tbMedTransmittalLogs"));
    int awaiting = 0;
    for (const QString &k : keys(db(), QStringLiteral("SELECT IDNum FROM Medicare.tbMedActual")))
        if (!headers.contains(k)) {
            ++awaiting;
            EXPECT_FALSE(followed.contains(k)) << k.toStdString();
        }
    EXPECT_GE(awaiting, 3);
    EXPECT_LE(awaiting, 18);
    for (const char *statement : {"SELECT HospNum FROM Patient_Data.tbPatient", "SELECT HospNum FROM Patient_Data.tbOutPatient",
                                  "SELECT HospNum FROM Medicare.tbMedPatient"})
        for (const QString &k : keys(db(), QString::fromLatin1(statement)))
            EXPECT_TRUE(patients.contains(k)) << statement << ": " << k.toStdString();
    // Members of the claims exist, and so do the doctors of the claims.
    const QSet<QString> members = keys(db(), QStringLiteral("SELECT MemberNumber FROM Medicare.tbMedMember"));
    for (const QString &k : keys(db(), QStringLiteral("SELECT MemberNumber FROM Medicare.tbMedForm1")))
        EXPECT_TRUE(members.contains(k)) << k.toStdString();
    const QSet<QString> doctors = keys(db(), QStringLiteral("SELECT DoctorID FROM Build_File.tbcoDoctor"));
    for (const QString &k : keys(db(), QStringLiteral("SELECT DocCode FROM Medicare.tbMedDoctors")))
        EXPECT_TRUE(doctors.contains(k)) << k.toStdString();
}

TEST_P(DemoHospitalTest, BillsAddUpToTheClaimsCharges)
{
    demo::generate(db(), small());
    // Bill lines by the insurer's charge category of their revenue centre,
    // against the actual charges of the computed claim.
    std::map<std::pair<QString, QString>, Currency> billed;
    for (const char *bill : {"Billing.tbBillDailyBill", "Billing.tbBillOPDailyOut"}) {
        const auto rs = db().query(QStringLiteral("SELECT b.IDNum, r.PHICCategory, b.Amount FROM %1 b "
                                                  "JOIN Build_File.tbcoRevenueCode r ON r.RevenueID = b.RevenueID "
                                                  "WHERE r.PHICCategory IS NOT NULL")
                                       .arg(QLatin1String(bill)));
        for (const auto &row : rs.rows())
            billed[{row[0].toString(), row[1].toString()}] += Currency::fromVariant(row[2]);
    }
    const auto claims = db().query(QStringLiteral(
        "SELECT c.IDNum, c.ActualRoomBoard, c.ActualDrug, c.ActualOthers, c.ActualOR, "
        "a.MedRoomBoard, a.MedDrug, a.MedOthers, a.MedOR FROM Medicare.tbMedClaim c "
        "JOIN Medicare.tbMedActual a ON a.IDNum = c.IDNum"));
    int compared = 0;
    for (const auto &row : claims.rows()) {
        const QString id = row[0].toString();
        if (id.endsWith(u'D'))
            continue; // a direct filing has no bill of this hospital
        for (int category = 1; category <= 4; ++category) {
            const Currency actual = Currency::fromVariant(row[category]);
            const Currency insurer = Currency::fromVariant(row[category + 4]);
            const auto it = billed.find({id, QString::number(category)});
            EXPECT_EQ(it == billed.end() ? Currency() : it->second, actual) << id.toStdString() << " " << category;
            EXPECT_LE(insurer, actual) << id.toStdString() << " " << category;
        }
        ++compared;
    }
    EXPECT_GT(compared, 100);

    // A payment's net and tax are its split over the charge groups.
    const auto payments = db().query(QStringLiteral(
        "SELECT IdNum, Amount, Tax, roomboardamt, drugamt, othersamt, oramt FROM Medicare.tbMedPayment"));
    ASSERT_GT(payments.recordCount(), 0);
    for (const auto &row : payments.rows())
        EXPECT_EQ(Currency::fromVariant(row[1]) + Currency::fromVariant(row[2]),
                  Currency::fromVariant(row[3]) + Currency::fromVariant(row[4]) + Currency::fromVariant(row[5]) +
                      Currency::fromVariant(row[6]))
            << row[0].toString().toStdString();
}

TEST_P(DemoHospitalTest, AdmissionsFallInTheThreeBenefitPeriods)
{
    const auto options = small();
    demo::generate(db(), options);
    auto rs = db().query(QStringLiteral("SELECT FormsImplementationDate, ACRFormsImplementationDate FROM Medicare.tbMedHospital"));
    const QDate forms = rs.dateTime(QStringLiteral("FormsImplementationDate")).date();
    const QDate caseRates = rs.dateTime(QStringLiteral("ACRFormsImplementationDate")).date();
    EXPECT_EQ(forms, QDate(2009, 4, 5));
    EXPECT_EQ(caseRates, QDate(2011, 9, 1));

    int old = 0, newer = 0, allCaseRates = 0;
    for (const char *statement : {"SELECT AdmDate, DcrDate FROM Patient_Data.tbPatient",
                                  "SELECT AdmDate, DcrDate FROM Patient_Data.tbOutPatient"}) {
        const auto rs = db().query(QString::fromLatin1(statement));
        for (const auto &row : rs.rows()) {
            const QDateTime admitted = row[0].toDateTime();
            ASSERT_TRUE(admitted.isValid());
            EXPECT_GE(admitted.date(), QDate(2007, 1, 1));
            EXPECT_LE(admitted.date(), options.today);
            if (!row[1].isNull()) {
                EXPECT_LE(admitted, row[1].toDateTime());
            }
            (admitted.date() < forms ? old : admitted.date() < caseRates ? newer : allCaseRates)++;
        }
    }
    EXPECT_GT(old, 0);
    EXPECT_GT(newer, 0);
    EXPECT_GT(allCaseRates, old + newer);
    // Case rates only from their day on; the older periods have none but
    // the New schedule's packages. From that day on a claim computed by its
    // case type alone has none (package 1).
    const auto packages = db().query(QStringLiteral("SELECT p.AdmDate, CAST(a.PackageID AS INT) FROM Medicare.tbMedPatient p "
                                                    "JOIN Medicare.tbMedActual a ON a.IDNum = p.IDNum"));
    for (const auto &row : packages.rows()) {
        const int package = row[1].toInt();
        if (row[0].toDateTime().date() < caseRates) {
            EXPECT_LT(package, 31);
        } else if (package != 1) {
            EXPECT_GE(package, 31);
        }
    }
}

TEST_P(DemoHospitalTest, ClaimsStandInEveryStateOfTheirRoad)
{
    const auto options = small();
    demo::generate(db(), options);
    const QDateTime today(options.today, QTime(0, 0));
    auto atLeast = [&](int n, const QString &statement, const db::Params &params = {}) {
        EXPECT_GE(count(db(), statement, params), n) << statement.toStdString();
    };
    // Still admitted, and discharged but not yet computed.
    atLeast(3, QStringLiteral("SELECT COUNT(*) FROM Patient_Data.tbPatient WHERE DcrDate IS NULL"));
    atLeast(3, QStringLiteral("SELECT COUNT(*) FROM Patient_Data.tbPatient p WHERE p.DcrDate >= ? AND p.Kelmundo IS NOT NULL "
                              "AND NOT EXISTS (SELECT 1 FROM Medicare.tbMedActual a WHERE a.IDNum = p.IDNum)"),
            {today.addDays(-5)});
    // Computed but not sent, 45 to 60 days after discharge: nearly elapsed.
    atLeast(3, QStringLiteral("SELECT COUNT(*) FROM Medicare.tbMedPatient p JOIN Patient_Data.tbPatient s ON s.IDNum = p.IDNum "
                              "WHERE p.TransmittalNum IS NULL AND s.DcrDate BETWEEN ? AND ?"),
            {today.addDays(-60), today.addDays(-45)});
    // Transmitted, received, paid, denied, returned and not yet sent again.
    atLeast(10, QStringLiteral("SELECT COUNT(*) FROM Medicare.tbMedPatient WHERE TagTransmittal = 1 AND TransDate IS NOT NULL"));
    atLeast(10, QStringLiteral("SELECT COUNT(*) FROM Medicare.tbMedPatient WHERE PHICReceived IS NOT NULL"));
    atLeast(10, QStringLiteral("SELECT COUNT(DISTINCT IdNum) FROM Medicare.tbMedPayment"));
    atLeast(2, QStringLiteral("SELECT COUNT(*) FROM Medicare.tbMedPatient WHERE ReasonDenied IS NOT NULL"));
    atLeast(3, QStringLiteral("SELECT COUNT(*) FROM Medicare.tbMedPatient WHERE isTagRTH = 1 AND RefiledNum IS NULL "
                              "AND RTHDate <= ?"),
            {today});
    // Every receipt number of a payment is one of the cashier's receipts.
    const QSet<QString> receipts = keys(db(), QStringLiteral("SELECT RefNum FROM Billing.tbCashORMaster"));
    for (const QString &r : keys(db(), QStringLiteral("SELECT ORNumber FROM Medicare.tbMedPayment")))
        EXPECT_TRUE(receipts.contains(r)) << r.toStdString();
    // The next transmittal number follows the last one stamped.
    int last = 0;
    for (const QString &n : keys(db(), QStringLiteral("SELECT TransmittalNum FROM Medicare.tbMedPatient WHERE TransmittalNum IS NOT NULL")))
        last = std::max(last, n.toInt());
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT TransNum FROM Medicare.tbMedIndexNumber")).toString().toInt(), last + 1);
}

// Claims in the states the case-rate computation window meets when it opens.
TEST_P(DemoHospitalTest, ClaimsForTheComputationWindow)
{
    const auto options = small();
    demo::generate(db(), options);
    const QDateTime today(options.today, QTime(0, 0));
    const QDateTime acr = db().scalar(QStringLiteral("SELECT ACRFormsImplementationDate FROM Medicare.tbMedHospital"))
                              .toDateTime();
    auto atLeast = [&](int n, const QString &statement, const db::Params &params = {}) {
        EXPECT_GE(count(db(), statement, params), n) << statement.toStdString();
    };
    const QString notComputed = QStringLiteral("NOT EXISTS (SELECT 1 FROM Medicare.tbMedActual a WHERE a.IDNum = p.IDNum)");
    // Filed late: discharged more than 60 days ago and not computed.
    atLeast(2, QStringLiteral("SELECT COUNT(*) FROM Patient_Data.tbPatient p WHERE p.DcrDate < ? AND p.AdmDate > ? AND ") +
                   notComputed,
            {today.addDays(-60), acr});
    // Back within 90 days of a computed stay, not computed yet.
    atLeast(1, QStringLiteral("SELECT COUNT(*) FROM Patient_Data.tbPatient p JOIN Patient_Data.tbPatient e "
                              "ON e.HospNum = p.HospNum AND e.AdmDate < p.AdmDate AND e.AdmDate > ? "
                              "JOIN Medicare.tbMedActual c ON c.IDNum = e.IDNum AND c.MedDrug + c.MedRoomBoard > 0 "
                              "WHERE p.DcrDate > ? AND ") +
                   notComputed,
            {today.addDays(-100), today.addDays(-10)});
    // A patient with 45 days of the year's claims of his own, back again.
    // (Of admissions: a hemodialysis patient's sessions count more days.)
    const db::Recordset heavy = db().query(
        QStringLiteral("SELECT p.HospNum, SUM(p.PatientDays) AS Days FROM Medicare.tbMedPatient p "
                       "JOIN Patient_Data.tbPatient a ON a.IDNum = p.IDNum WHERE p.AdmDate >= ? "
                       "GROUP BY p.HospNum ORDER BY SUM(p.PatientDays) DESC"),
        {QDateTime(QDate(today.date().year(), 1, 1), QTime(0, 0))});
    ASSERT_FALSE(heavy.isEmpty());
    EXPECT_GE(heavy.integer(QStringLiteral("Days")), 45);
    atLeast(1, QStringLiteral("SELECT COUNT(*) FROM Patient_Data.tbPatient p WHERE p.HospNum = ? AND p.DcrDate > ? AND ") +
                   notComputed,
            {heavy.text(QStringLiteral("HospNum")), today.addDays(-10)});
    // A credit memo, and saved computations under each old case type.
    atLeast(1, QStringLiteral("SELECT COUNT(*) FROM Medicare.tbMedCM WHERE CMNumber IS NOT NULL AND Drugs > 0"));
    atLeast(1, QStringLiteral("SELECT COUNT(*) FROM Medicare.tbMedActual a JOIN Patient_Data.tbPatient p ON p.IDNum = a.IDNum "
                              "WHERE a.CaseType = 'O' AND a.PackageID <> '1' AND p.AdmDate > ?"),
            {acr});
    atLeast(1, QStringLiteral("SELECT COUNT(*) FROM Medicare.tbMedActual WHERE CaseType IN ('I', 'C', 'D')"));
}

// Visits in the states the out-patient computation window meets.
TEST_P(DemoHospitalTest, VisitsForTheOutPatientComputationWindow)
{
    const auto options = small();
    demo::generate(db(), options);
    const QDate today = options.today;
    const QVariant acr = db().scalar(QStringLiteral("SELECT ACRFormsImplementationDate FROM Medicare.tbMedHospital"));
    auto atLeast = [&](int n, const QString &statement, const db::Params &params = {}) {
        EXPECT_GE(count(db(), statement, params), n) << statement.toStdString();
    };
    const QString notComputed = QStringLiteral("NOT EXISTS (SELECT 1 FROM Medicare.tbMedActual a WHERE a.IDNum = o.IDNum)");
    const QString paid = QStringLiteral("COALESCE(c.MedDrug, 0) + COALESCE(c.MedOthers, 0) + COALESCE(c.MedOR, 0) > 0");

    // Hemodialysis patients at 89 and 90 PhilHealth days of the sessions'
    // year, each with a session not computed yet.
    const QDate yearStart(today.dayOfYear() >= 110 ? today.year() : today.year() - 1, 1, 1);
    const db::Recordset dialysis = db().query(
        QStringLiteral("SELECT DISTINCT o.HospNum FROM Patient_Data.tbOutPatient o WHERE o.ishemodialysis = 1 AND "
                       "o.AdmDate > ? AND ") +
            notComputed,
        {QDateTime(today.addDays(-5), QTime(0, 0))});
    QList<qint64> days;
    for (const db::Row &row : dialysis.rows())
        days << db().call(QStringLiteral("Medicare..Medic_PatientCountConfinementNotice"),
                          {row.value(0), fmt::formatDate(yearStart, QStringLiteral("mm/dd/yyyy"))})
                    .integer(QStringLiteral("CountPeriod"));
    EXPECT_TRUE(days.contains(89)) << days.size();
    EXPECT_TRUE(days.contains(90));

    // A visit not computed with two computed visits of the patient in the
    // 90 days before it.
    atLeast(1, QStringLiteral("SELECT COUNT(*) FROM Patient_Data.tbOutPatient o WHERE o.AdmDate > ? AND ") + notComputed +
                   QStringLiteral(" AND (SELECT COUNT(*) FROM Patient_Data.tbOutPatient e JOIN Medicare.tbMedActual c "
                                  "ON c.IDNum = e.IDNum WHERE e.HospNum = o.HospNum AND e.AdmDate < o.AdmDate AND "
                                  "e.AdmDate > ? AND ") +
                   paid + QStringLiteral(") >= 2"),
            {QDateTime(today.addDays(-5), QTime(0, 0)), QDateTime(today.addDays(-90), QTime(0, 0))});
    // Computed visits of one patient in December and in the January after.
    atLeast(1, QStringLiteral("SELECT COUNT(*) FROM Patient_Data.tbOutPatient d JOIN Patient_Data.tbOutPatient j "
                              "ON j.HospNum = d.HospNum AND j.AdmDate > d.AdmDate AND j.AdmDate < ? "
                              "JOIN Medicare.tbMedActual c ON c.IDNum = d.IDNum JOIN Medicare.tbMedActual k "
                              "ON k.IDNum = j.IDNum WHERE d.AdmDate >= ? AND d.AdmDate < ? AND ") +
                   paid,
            {QDateTime(QDate(today.year(), 1, 1), QTime(0, 0)).addDays(today.dayOfYear() > 60 ? 31 : -334),
             QDateTime(QDate(today.year() - (today.dayOfYear() > 60 ? 1 : 2), 12, 1), QTime(0, 0)),
             QDateTime(QDate(today.year() - (today.dayOfYear() > 60 ? 0 : 1), 1, 1), QTime(0, 0))});
    // Visits whose member was confined in other hospitals.
    atLeast(2, QStringLiteral("SELECT COUNT(DISTINCT o.IDNum) FROM Patient_Data.tbOutPatient o JOIN Medicare.tbMedForm1 f "
                              "ON f.IDNum = o.IDNum JOIN Medicare.tbPHICOtherHospital h ON h.MemberNumber = f.MemberNumber "
                              "WHERE o.AdmDate > ?"),
            {QDateTime(today.addDays(-5), QTime(0, 0))});
    // Visits of All Case Rates computed with a case rate, and by case type.
    const QString acrVisits = QStringLiteral("SELECT COUNT(*) FROM Medicare.tbMedActual c JOIN Patient_Data.tbOutPatient o "
                                             "ON o.IDNum = c.IDNum WHERE o.AdmDate > ? AND ");
    atLeast(1, acrVisits + QStringLiteral("c.PackageID <> '1'"), {acr});
    atLeast(1, acrVisits + QStringLiteral("c.PackageID = '1' AND c.CaseType = 'O'"), {acr});
    atLeast(1, acrVisits + QStringLiteral("c.PackageID = '1' AND c.CaseType = 'I'"), {acr});
}

TEST_P(DemoHospitalTest, PaymentsAndReceiptsInEveryStateThePaymentWindowsMeet)
{
    const auto options = small();
    demo::generate(db(), options);
    auto atLeast = [&](int n, const char *statement, const db::Params &params = {}) {
        EXPECT_GE(count(db(), QString::fromLatin1(statement), params), n) << statement;
    };
    // Two payments of one claim of one amount under one receipt.
    atLeast(1, "SELECT COUNT(*) FROM Medicare.tbMedPayment a JOIN Medicare.tbMedPayment b ON b.IdNum = a.IdNum "
               "AND b.ORNumber = a.ORNumber AND b.Amount = a.Amount AND b.PaymentOrder > a.PaymentOrder");
    // The bill carries the insurer's share of every paid claim the hospital
    // files (none of one the member files himself).
    EXPECT_EQ(count(db(), "SELECT COUNT(DISTINCT y.IdNum) FROM Medicare.tbMedPayment y WHERE y.IdNum NOT LIKE '%D' "
                          "AND NOT EXISTS (SELECT 1 FROM Medicare.tbMedActual a WHERE a.IDNum = y.IdNum AND a.isPTB = 'N') "
                          "AND NOT EXISTS (SELECT 1 FROM Billing.tbBillDailyBill b WHERE b.IDNum = y.IdNum AND b.RevenueID = 'SS') "
                          "AND NOT EXISTS (SELECT 1 FROM Billing.tbBillOPDailyOut o WHERE o.IDNum = y.IdNum AND o.RevenueID = 'SS')"),
              0);
    // Over paid claims, some refunded since; denied claims marked.
    atLeast(2, "SELECT COUNT(*) FROM (SELECT y.IdNum FROM Medicare.tbMedPayment y GROUP BY y.IdNum "
               "HAVING SUM(y.Amount + y.Tax) > (SELECT SUM(b.Amount) FROM Billing.tbBillDailyBill b "
               "WHERE b.IDNum = y.IdNum AND b.RevenueID = 'SS')) o");
    atLeast(1, "SELECT COUNT(*) FROM Medicare.tbMedPatient WHERE isRefunded = 1 AND RefundDate IS NOT NULL "
               "AND TotalRefunded > 0 AND VoucherNum IS NOT NULL");
    atLeast(2, "SELECT COUNT(*) FROM Medicare.tbMedPatient WHERE isDenied = 1 AND ReasonDenied IS NOT NULL");
    // Receipts wholly applied and partly applied, and the cashier's receipts of today.
    const char *applied = "SELECT COUNT(*) FROM Billing.tbCashORMaster r WHERE r.Amount %1 "
                          "(SELECT COALESCE(SUM(y.Amount), 0) FROM Medicare.tbMedPayment y WHERE y.ORNumber = r.RefNum) + "
                          "(SELECT COALESCE(SUM(d.Payment), 0) FROM Medicare.tbMedDoctors d WHERE d.OrNumber = r.RefNum)";
    EXPECT_GE(count(db(), QString::fromLatin1(applied).arg(QLatin1String("="))), 5);
    EXPECT_GE(count(db(), QString::fromLatin1(applied).arg(QLatin1String(">"))), 3);
    EXPECT_GE(count(db(), "SELECT COUNT(*) FROM Billing.tbBillOPDailyOut WHERE RevenueID = 'CP' AND TransDate >= ?",
                    {QDateTime(options.today, QTime(0, 0))}),
              2);
}

TEST_P(DemoHospitalTest, CodeTablesAndMedicalRecordsForTheCodingDialogs)
{
    demo::generate(db(), small());
    // The whole scale hangs from its root: every section and every code with
    // a section comes back from the tree's procedures.
    EXPECT_EQ(db().call(QStringLiteral("Med_ListRVSTree"), {1}).recordCount(),
              count(db(), QStringLiteral("SELECT COUNT(*) FROM Medicare.tbMedRVSSection")));
    EXPECT_EQ(db().call(QStringLiteral("Med_ListRVSTree"), {2}).recordCount(),
              count(db(), QStringLiteral("SELECT COUNT(*) FROM Medicare.tbMedRVS WHERE Parent_Key IS NOT NULL")));
    EXPECT_GT(count(db(), QStringLiteral("SELECT COUNT(*) FROM Medicare.tbMedRVS")), 800);
    EXPECT_EQ(count(db(), QStringLiteral("SELECT COUNT(*) FROM Medicare.tbMedRVS WHERE Description IS NULL OR Description = ''")), 0);
    // Case-rate codes: many per package, and withdrawn rates with their codes.
    EXPECT_GT(count(db(), QStringLiteral("SELECT COUNT(*) FROM Medicare.tbMed_MedicalCaseRates")), 250);
    EXPECT_GT(count(db(), QStringLiteral("SELECT COUNT(*) FROM Medicare.tbMed_Procedures")), 30);
    EXPECT_GE(count(db(), QStringLiteral("SELECT COUNT(*) FROM Medicare.tbMedPackage p WHERE p.Status = 0 AND p.isACR = 1 "
                                         "AND EXISTS (SELECT 1 FROM Medicare.tbMed_MedicalCaseRates c "
                                         "WHERE c.PackageID = p.PackageID)")),
              2);
    EXPECT_EQ(count(db(), QStringLiteral("SELECT COUNT(*) FROM Medicare.tbMed_MedicalCaseRates c LEFT JOIN "
                                         "Medicare.tbMedPackage p ON p.PackageID = c.PackageID WHERE p.PackageID IS NULL")),
              0);
    // The medical records' procedures, the doctors' payments, their order
    // and the out-patient service dates of both groups.
    EXPECT_GT(count(db(), QStringLiteral("SELECT COUNT(*) FROM Patient_Data.tbPatientProcedure")), 10);
    EXPECT_GT(count(db(), QStringLiteral("SELECT COUNT(*) FROM Patient_Data.tbPatientHistory WHERE Procedures IS NOT NULL")), 10);
    EXPECT_GT(count(db(), QStringLiteral("SELECT COUNT(*) FROM Medicare.tbMedDoctors WHERE OrNumber IS NOT NULL AND Net > 0")), 10);
    EXPECT_GT(count(db(), QStringLiteral("SELECT COUNT(*) FROM Medicare.tbMedDoctors WHERE DocOrder = 1")), 10);
    EXPECT_GT(count(db(), QStringLiteral("SELECT COUNT(*) FROM Medicare.tbMedicOutDischarges WHERE GroupNum = 1")), 0);
    EXPECT_GT(count(db(), QStringLiteral("SELECT COUNT(*) FROM Medicare.tbMedicOutDischarges WHERE GroupNum = 3")), 0);
}

// The hospital statistics: coded diagnoses, deaths on a patient's last
// stay, the newborns of every month and last month's report as saved.
TEST_P(DemoHospitalTest, StatisticsHaveCodedDiagnosesDeathsNewbornsAndASavedMonth)
{
    demo::generate(db(), small());
    EXPECT_EQ(count(db(), QStringLiteral("SELECT COUNT(*) FROM Patient_Data.tbPatient p WHERE p.DcrDate IS NOT NULL "
                                         "AND NOT EXISTS (SELECT 1 FROM Patient_Data.tbPatientDiagnosis d "
                                         "WHERE d.IDNum = p.IDNum AND d.DiagNum = 1)")),
              0);
    EXPECT_EQ(count(db(), QStringLiteral("SELECT COUNT(*) FROM Patient_Data.tbPatient WHERE (DcrDate IS NULL) <> "
                                         "(Condition IS NULL)")),
              0);
    EXPECT_GT(count(db(), QStringLiteral("SELECT COUNT(*) FROM Patient_Data.tbPatient WHERE Condition = 'E'")), 0);
    EXPECT_EQ(count(db(), QStringLiteral("SELECT COUNT(*) FROM Patient_Data.tbPatient p JOIN Patient_Data.tbPatient "
                                         "later ON later.HospNum = p.HospNum AND later.AdmDate > p.AdmDate "
                                         "WHERE p.Condition = 'E'")),
              0);
    EXPECT_EQ(count(db(), QStringLiteral("SELECT COUNT(*) FROM Medicare.tbMedPatient m JOIN Patient_Data.tbPatient p "
                                         "ON p.IDNum = m.IDNum WHERE p.Condition = 'E' AND m.Condition <> 'E'")),
              0);
    // A row for every month of the records, the newborn admissions counted.
    const QDate today = small().today;
    EXPECT_EQ(count(db(), QStringLiteral("SELECT COUNT(*) FROM Medicare.Medic_NewBornMandatory")),
              (today.year() - 2007) * 12 + today.month());
    EXPECT_EQ(count(db(), QStringLiteral("SELECT SUM(NHIP + NONNHIP) FROM Medicare.Medic_NewBornMandatory")),
              count(db(), QStringLiteral("SELECT COUNT(*) FROM Patient_Data.tbPatientHistory "
                                         "WHERE AdmDiagnosis = 'Live born, term'")));
    // Last month, saved whole; its deliveries are the month's.
    const QDate start = QDate(today.year(), today.month(), 1).addMonths(-1), end = start.addMonths(1).addDays(-1);
    EXPECT_EQ(count(db(), QStringLiteral("SELECT COUNT(*) FROM Medicare.tbMedStatisticsReport WHERE StartDate = ? AND "
                                         "EndDate = ?"),
                    {start, end}),
              39);
    EXPECT_EQ(count(db(), QStringLiteral("SELECT NHIP + NONNHIP FROM Medicare.tbMedStatisticsReport WHERE TransType = 'I' "
                                         "AND RowNum = 1")),
              count(db(), QStringLiteral("SELECT COUNT(*) FROM Patient_Data.tbPatient p JOIN Patient_Data.tbPatientDiagnosis d "
                                         "ON d.IDNum = p.IDNum AND d.DiagNum = 1 WHERE d.ICDCode IN ('O80.0', 'O82.0') "
                                         "AND p.DcrDate >= ? AND p.DcrDate < ?"),
                    {start, end.addDays(1)}));
    EXPECT_GT(count(db(), QStringLiteral("SELECT COUNT(*) FROM Medicare.tbMedStatisticsReport WHERE TransType = 'A' "
                                         "AND NHIP + NONNHIP > 0")),
              0);
}

TEST_P(DemoHospitalTest, TheMainWindowsChecksFindNearlyElapsedAndReturnedClaims)
{
    // Created for the server's today, as the run command would, the checks
    // that the main window runs at start-up and every minute have claims to
    // announce.
    auto options = small();
    options.today = db().serverNow().date();
    demo::generate(db(), options);
    EXPECT_GE(db().call(QStringLiteral("Medicare..Medic_CheckNearlyElapsedClaims")).recordCount(), 3);
    EXPECT_GE(db().call(QStringLiteral("Medicare..Medic_CheckRTHClaims")).recordCount(), 3);
}

TEST_P(DemoHospitalTest, TheAdministrationWindowsHaveWhatToShow)
{
    demo::generate(db(), small());
    const auto signatories = db().call(QStringLiteral("Medic_SignatoryList"));
    EXPECT_EQ(signatories.recordCount(), 4);
    EXPECT_EQ(count(db(), QStringLiteral("SELECT COUNT(*) FROM Medicare.tbMedSignatory WHERE isActive = 1")), 1);
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT Category FROM Patient_Data.tbHospitalInfo")).toString(), "2");

    // Every list has items, most classified, some Medicare and some not.
    for (const char *list : {"CTScan", "Drugs", "HeartStation", "Laboratory", "NuclearMed", "PhysicalTherapy",
                             "Respiratory", "Xray", "Ultrasound", "Others", "RevenueCenters"}) {
        const auto counted = [&](const char *condition) {
            return count(db(), QStringLiteral("SELECT COUNT(*) FROM Build_File.tbcoChargeItem WHERE ListName = ? AND %1")
                                   .arg(QLatin1String(condition)),
                         {QString::fromLatin1(list)});
        };
        EXPECT_GT(counted("Classification = 'M'"), 0) << list;
        EXPECT_GT(counted("1 = 1"), counted("Classification IS NOT NULL")) << list << ": some not yet classified";
    }
    EXPECT_GT(count(db(), QStringLiteral("SELECT COUNT(*) FROM Build_File.tbcoChargeItem WHERE Classification = 'N'")), 0);
    EXPECT_GT(db().call(QStringLiteral("Medicare..MedicBuild_OR"), {QString()}).recordCount(), 0);
    EXPECT_GT(db().call(QStringLiteral("Medicare..MedicBuild_Supplies"), {QString()}).recordCount(), 0);
    for (const char *tab : {"INV", "OT", "RC", "LB"})
        EXPECT_GT(db().call(QStringLiteral("Medicare..Medic_GetBuildFileLog"), {"0801", tab, "1"}).recordCount() +
                      db().call(QStringLiteral("Medicare..Medic_GetBuildFileLog"), {"0803", tab, "1"}).recordCount() +
                      db().call(QStringLiteral("Medicare..Medic_GetBuildFileLog"), {"0806", tab, "1"}).recordCount(),
                  0)
            << tab;
    EXPECT_GT(count(db(), QStringLiteral("SELECT COUNT(*) FROM Medicare.tbmedLogs_BuildfileDoctors")), 0);

    // Claims tagged for purging are listed for it.
    const auto tagged =
        db().call(QStringLiteral("Medicare.dbo.Medic_PatientLoadForPurging"), {"01/01/1990", "12/31/2100", "5", ""});
    EXPECT_EQ(tagged.recordCount(), 8);

    // Members and employers that nothing names, beside those that claims name.
    EXPECT_EQ(count(db(), QStringLiteral("SELECT COUNT(*) FROM Medicare.tbMedMember m WHERE NOT EXISTS "
                                         "(SELECT 1 FROM Medicare.tbMedForm1 f WHERE f.MemberNumber = m.MemberNumber) "
                                         "AND NOT EXISTS (SELECT 1 FROM Medicare.tbMedRelationship r "
                                         "WHERE r.MemberNumber = m.MemberNumber) AND m.MemberNumber LIKE '99%'")),
              4);
    EXPECT_EQ(count(db(), QStringLiteral("SELECT COUNT(*) FROM Medicare.tbMedEmployer e WHERE NOT EXISTS "
                                         "(SELECT 1 FROM Medicare.tbMedMember m WHERE m.EmployerNum = e.EmployerNum) "
                                         "AND NOT EXISTS (SELECT 1 FROM Medicare.tbMedForm1 f "
                                         "WHERE f.employernum = e.EmployerNum)")),
              2);
}

TEST_P(DemoHospitalTest, FamiliesComeBackAndShareTheirDaysOfTheYear)
{
    demo::generate(db(), small());
    // Days of confinement per member and year, counted over the member's
    // own claims and the dependents'.
    std::map<std::pair<QString, int>, int> days;
    std::map<std::pair<QString, int>, int> stays;
    QSet<QString> dependents;
    const auto rs = db().query(QStringLiteral(
        "SELECT f.MemberNumber, p.AdmDate, p.PatientDays, r.Relationship, p.HospNum FROM Medicare.tbMedPatient p "
        "JOIN Medicare.tbMedForm1 f ON f.IDNum = p.IDNum JOIN Medicare.tbMedRelationship r ON r.IDNum = p.IDNum "
        "WHERE p.IDNum NOT LIKE '%B'"));
    for (const auto &row : rs.rows()) {
        const int year = row[1].toDateTime().date().year();
        days[{row[0].toString(), year}] += row[2].toInt();
        stays[{row[4].toString(), year}] += 1;
        if (!row[3].toString().isEmpty())
            dependents.insert(row[0].toString());
    }
    int sharedLimitReached = 0;
    for (const auto &[key, total] : days)
        if (total >= 45 && dependents.contains(key.first))
            ++sharedLimitReached;
    EXPECT_GE(sharedLimitReached, 1);
    int repeated = 0;
    for (const auto &[key, n] : stays)
        if (n >= 3)
            ++repeated;
    EXPECT_GE(repeated, 1);
}

// Every denied claim carries the day of its denial, as a denial recorded in
// the program does: after the insurer received the claim, never after the
// demo's today; the Denied Claims report prints it on the claim's row.
TEST_P(DemoHospitalTest, DeniedClaimsCarryTheDayOfTheirDenial)
{
    const auto options = small();
    demo::generate(db(), options);
    const db::Recordset denied = db().query(
        QStringLiteral("SELECT IDNum, dcrdate, TransDate, PHICReceived, DateDenied FROM Medicare.tbMedPatient "
                       "WHERE isDenied = 1"));
    ASSERT_GE(denied.recordCount(), 2);
    const QDateTime today(options.today, QTime(0, 0));
    QDate earliest = options.today;
    QStringList rows;
    for (const db::Row &row : denied.rows()) {
        const QString key = row[0].toString();
        const QDateTime sent = row[2].toDateTime(), received = row[3].toDateTime(), day = row[4].toDateTime();
        EXPECT_TRUE(day.isValid()) << key.toStdString();
        EXPECT_TRUE(sent.isValid() && received.isValid() && sent <= received) << key.toStdString();
        EXPECT_GE(day, received) << key.toStdString();
        EXPECT_LE(day, today) << key.toStdString();
        earliest = std::min(earliest, row[1].toDateTime().date());
        rows << QStringLiteral("%1 | %2 | %3").arg(key, row[1].toDateTime().toString(QStringLiteral("MM/dd/yyyy")),
                                                   day.toString(QStringLiteral("MM/dd/yyyy")));
    }
    EXPECT_EQ(count(db(), QStringLiteral("SELECT COUNT(*) FROM Medicare.tbMedPatient "
                                         "WHERE DateDenied IS NOT NULL AND COALESCE(isDenied, 0) = 0")),
              0)
        << "only denied claims have a day of denial";

    // The report of every membership type over the whole history.
    auto report = report::Report::open(QStringLiteral("\\Reports\\PaymentDeniedAll.rpt"));
    report->setParameter(QStringLiteral("@STARTDATE"), earliest.toString(QStringLiteral("MM/dd/yyyy")));
    report->setParameter(QStringLiteral("@ENDDATE"), options.today.toString(QStringLiteral("MM/dd/yyyy")));
    report->logOn(db(), QStringLiteral("Medicare"));
    const report::Document doc = report->render();
    QStringList printed;
    static const QRegularExpression dates(QStringLiteral("^\\d\\d/\\d\\d/\\d{4}$"));
    for (const QString &line : test::bandTexts(doc, report::BandKind::Detail)) {
        // The claim's number, its discharge and its denial as printed.
        const QStringList cells = line.split(QStringLiteral(" | "));
        QStringList shown{cells.value(0)};
        for (const QString &cell : cells)
            if (dates.match(cell).hasMatch())
                shown << cell;
        printed << shown.join(QStringLiteral(" | "));
    }
    printed.sort();
    rows.sort();
    EXPECT_EQ(printed, rows);
}

CLAIMSDESK_ON_BOTH_ENGINES(DemoHospitalTest);

// For the compensable-item review: the pharmacy's lines (location 20), a
// drug charged on two slips, claims under review by two clerks with a tag
// and a late charge, and computed claims reviewed by their clerk with no
// tag, so that their computation stands.
TEST_P(DemoHospitalTest, ClaimsForTheCompensableItemReview)
{
    demo::generate(db(), small());
    EXPECT_GT(count(db(), QStringLiteral("SELECT COUNT(*) FROM Billing.tbBillDailyBill b JOIN Build_File.tbcoRevenueCode r "
                                         "ON r.RevenueID = b.RevenueID WHERE r.LocationID = '20'")),
              100);
    EXPECT_EQ(count(db(), QStringLiteral("SELECT COUNT(*) FROM Billing.tbBillDailyBill WHERE RefNum IS NULL OR TransDate IS NULL")),
              0)
        << "every line on its slip, with its time";
    EXPECT_GT(count(db(), QStringLiteral("SELECT COUNT(*) FROM (SELECT IDNum, ItemID FROM Billing.tbBillDailyBill "
                                         "WHERE RevenueID = 'PH' GROUP BY IDNum, ItemID HAVING COUNT(*) > 1) t")),
              0)
        << "a drug on two slips";
    const QString twoClerks = db().scalar(QStringLiteral("SELECT MIN(IDNum) FROM (SELECT IDNum FROM Medicare.Medic_DumpCompensable "
                                                         "GROUP BY IDNum HAVING COUNT(DISTINCT UserID) > 1) t"))
                                  .toString();
    ASSERT_FALSE(twoClerks.isEmpty());
    EXPECT_EQ(count(db(), QStringLiteral("SELECT COUNT(*) FROM Medicare.tbMedActual WHERE IDNum = ?"), {twoClerks}), 0);
    const db::Recordset first = db().query(QStringLiteral("SELECT UserID, MIN(SlashedDate) AS SlashedDate, "
                                                          "SUM(isCompensable) AS Tags FROM Medicare.Medic_DumpCompensable "
                                                          "WHERE IDNum = ? GROUP BY UserID ORDER BY SUM(isCompensable) DESC"),
                                           {twoClerks});
    EXPECT_EQ(first.integer(QStringLiteral("Tags")), 1) << "a drug tagged by the first clerk";
    const db::Recordset late = db().call(QStringLiteral("Medicare..Medic_GetLateCompensable"),
                                         {twoClerks, first.text(QStringLiteral("UserID")), first.value(QStringLiteral("SlashedDate"))});
    EXPECT_EQ(late.recordCount(), 1) << "the last charge posted after the review began";
    EXPECT_GT(count(db(), QStringLiteral("SELECT COUNT(*) FROM Medicare.Medic_DumpCompensable d JOIN Medicare.tbMedActual a "
                                         "ON a.IDNum = d.IDNum AND a.UserID = d.UserID")),
              0)
        << "computed claims reviewed by their clerk";
    EXPECT_EQ(count(db(), QStringLiteral("SELECT COUNT(*) FROM Medicare.Medic_DumpCompensable d JOIN Medicare.tbMedActual a "
                                         "ON a.IDNum = d.IDNum WHERE d.isCompensable = 1")),
              0);
}

TEST_P(DemoHospitalTest, ClaimsEnteredInFullAndComputedClaimsAwaitingEntry)
{
    auto options = small();
    options.admissions = 600;
    demo::generate(db(), options);
    auto atLeast = [&](int n, const char *statement) {
        EXPECT_GE(count(db(), QLatin1String(statement)), n) << statement;
    };
    // Entered claims: the claim form's patient, diagnoses with their detail,
    // charges table, doctors by slot (physicians 3 and 4 and cardiologists
    // among them), special considerations and consent.
    atLeast(100, "SELECT COUNT(*) FROM Medicare.tbMedPatient WHERE LastName IS NOT NULL AND MemberNumber IS NOT NULL");
    atLeast(100, "SELECT COUNT(*) FROM Medicare.tbMedDiagnosis WHERE DiagID = 1 AND ICDCode IS NOT NULL");
    atLeast(20, "SELECT COUNT(*) FROM Medicare.tbMedDiagnosis WHERE COALESCE(RVSCode, '') <> '' "
                "AND COALESCE(RelatedOperation, '') <> ''");
    atLeast(100, "SELECT COUNT(*) FROM Medicare.tbMedClaim WHERE isForm2Charges = 1");
    atLeast(2, "SELECT COUNT(DISTINCT IDNum) FROM Medicare.tbMedClaimDoctor WHERE GridRow = 13");
    atLeast(10, "SELECT COUNT(*) FROM Medicare.tbMedClaimDoctor WHERE GridRow = 3");
    atLeast(100, "SELECT COUNT(*) FROM Medicare.tbMedConfinementInfo");
    atLeast(3, "SELECT COUNT(*) FROM Medicare.tbMedConfinementInfo WHERE NewbornCarePackge = 'ENH'");
    atLeast(50, "SELECT COUNT(*) FROM Medicare.tbMedPatient WHERE APRSignedBy IS NOT NULL");
    // Computed in the last days and not filed: a computation, no claim form.
    atLeast(3, "SELECT COUNT(*) FROM Medicare.tbMedActual a WHERE NOT EXISTS "
               "(SELECT 1 FROM Medicare.tbMedPatient p WHERE p.IDNum = a.IDNum)");
    // The computation's doctors carry their tags in order.
    EXPECT_EQ(count(db(), QStringLiteral("SELECT COUNT(*) FROM Medicare.tbMedActualDoctor WHERE DocType IS NULL "
                                         "OR OrderNum IS NULL")),
              0);

    // An entered claim with physicians 3 and 4, and one of the old
    // schedule with a fifth, load whole.
    ClaimRecord claim;
    ASSERT_TRUE(claim.InitConnection([this]() -> db::Database & { return db(); }));
    for (const int physicians : {4, 5}) {
        const QString key =
            db().scalar(QStringLiteral("SELECT MIN(IDNum) FROM Medicare.tbMedClaimDoctor c WHERE GridRow = ? AND NOT "
                                       "EXISTS (SELECT 1 FROM Medicare.tbMedClaimDoctor d WHERE d.IDNum = c.IDNum "
                                       "AND d.GridRow > ?)"),
                        {4 * physicians - 3, 4 * physicians - 3})
                .toString();
        ASSERT_TRUE(claim.LoadClaim(key)) << physicians;
        EXPECT_EQ(claim.Doctors.Physicians.Count(), physicians);
        EXPECT_FALSE(claim.Doctors.Physicians.Item(physicians).DoctorName.isEmpty());
    }
    const QString full =
        db().scalar(QStringLiteral("SELECT MIN(IDNum) FROM Medicare.tbMedClaimDoctor WHERE GridRow = 13")).toString();
    ASSERT_TRUE(claim.LoadClaim(full));
    EXPECT_FALSE(claim.LastName.isEmpty());
    EXPECT_FALSE(claim.Member.LastName.isEmpty());
    EXPECT_GE(claim.Diagnoses.List.Count(), 1);
    EXPECT_TRUE(claim.Charges.Summary.Load(full));
    // A claim awaiting entry has its computation's amounts only.
    const QString waiting = db().scalar(QStringLiteral("SELECT MIN(a.IDNum) FROM Medicare.tbMedActual a WHERE NOT EXISTS "
                                                       "(SELECT 1 FROM Medicare.tbMedPatient p WHERE p.IDNum = a.IDNum)"))
                                .toString();
    EXPECT_FALSE(claim.LoadClaim(waiting));
    EXPECT_TRUE(claim.Charges.Amounts.Load(waiting));
    EXPECT_FALSE(db().call(QStringLiteral("Medic_ListActualDoctor"), {waiting}).isEmpty());
}

// What the computation's save meets: doctors of every role on computed
// claims, a credit memo, endorsed accounts awaiting their entry (one whose
// adjustment billing allowed), and claims the members file themselves with
// their bills paid at the cashier, but for two.
TEST_P(DemoHospitalTest, ComputedClaimsForTheSave)
{
    demo::generate(db(), small());
    QSet<QString> roles;
    const auto rs = db().query(QStringLiteral("SELECT DISTINCT DocType FROM Medicare.tbMedActualDoctor"));
    for (const auto &row : rs.rows())
        roles.insert(row[0].toString());
    for (const char *role : {"P", "P2", "P3", "S", "S2", "A", "A2", "C", "C2", "RT", "PR", "ECG", "RR", "ROD", "2D"})
        EXPECT_TRUE(roles.contains(QLatin1String(role))) << role;
    EXPECT_EQ(count(db(), QStringLiteral("SELECT COUNT(*) FROM Medicare.tbMedActualDoctor a WHERE NOT EXISTS (SELECT 1 "
                                         "FROM Medicare.tbMedDoctors d WHERE d.IDNum = a.IdNum AND d.DocCode = a.DoctorID "
                                         "AND d.DocType = a.DocType)")),
              0)
        << "every doctor of a computation has his fee in his role";
    EXPECT_GE(count(db(), QStringLiteral("SELECT COUNT(*) FROM Medicare.tbMedCM")), 1);

    // Endorsed, awaiting entry: one of the All Case Rates period may be
    // adjusted, one may not.
    const QString awaiting = QStringLiteral("SELECT COUNT(*) FROM Patient_Data.tbPatient p JOIN Medicare.tbMedActual a "
                                            "ON a.IDNum = p.IDNum WHERE p.Invoicenumber IS NOT NULL AND p.isAdjust = ? "
                                            "AND NOT EXISTS (SELECT 1 FROM Medicare.tbMedPatient h WHERE h.IDNum = p.IDNum) "
                                            "AND p.AdmDate >= (SELECT ACRFormsImplementationDate FROM Medicare.tbMedHospital)");
    EXPECT_EQ(count(db(), awaiting, {1}), 1);
    EXPECT_GE(count(db(), awaiting, {0}), 1);

    // The members' own claims: what each still owes on his bill.
    int unpaid = 0, paid = 0;
    const auto own = db().query(QStringLiteral("SELECT IDNum FROM Medicare.tbMedActual WHERE isPTB = 'N'"));
    for (const auto &row : own.rows()) {
        const db::Recordset accounts = db().call(QStringLiteral("Medic_ComputeAccounts"), {row[0]});
        ASSERT_FALSE(accounts.isEmpty());
        (accounts.number(QStringLiteral("Amount")) > 0 ? unpaid : paid)++;
    }
    EXPECT_EQ(unpaid, 2);
    EXPECT_GE(paid, 1);
}

TEST_P(DemoHospitalTest, AllCaseRatesClaimsAtEveryStageOfTheirEntry)
{
    auto options = small();
    options.admissions = 600;
    demo::generate(db(), options);
    // Admissions of the All Case Rates period, by how far their claim came.
    const QString acr = QStringLiteral("FROM Patient_Data.tbPatient a WHERE a.AdmDate >= "
                                       "(SELECT ACRFormsImplementationDate FROM Medicare.tbMedHospital) AND ");
    const QString computed = QStringLiteral("EXISTS (SELECT 1 FROM Medicare.tbMedActual c WHERE c.IDNum = a.IDNum)");
    const QString entered = QStringLiteral("EXISTS (SELECT 1 FROM Medicare.tbMedPatient p WHERE p.IDNum = a.IDNum");
    const struct {
        const char *stage;
        QString where;
    } stages[] = {
        {"no claim", QStringLiteral("NOT ") + computed},
        {"computed", computed + QStringLiteral(" AND NOT ") + entered + u')'},
        {"saved", entered + QStringLiteral(" AND COALESCE(p.isForm2Printed, 0) = 0)")},
        {"printed", entered + QStringLiteral(" AND p.isForm2Printed = 1)")},
    };
    for (const auto &s : stages)
        EXPECT_GE(count(db(), QStringLiteral("SELECT COUNT(*) ") + acr + s.where), 1) << s.stage;
    // A new claim starts from its admission: its attending doctor and the
    // patient's SSS or GSIS number that finds the member.
    EXPECT_GT(count(db(), QStringLiteral("SELECT COUNT(*) ") + acr + QStringLiteral("a.AttendingDoctor IS NOT NULL")), 0);
    EXPECT_GT(count(db(), QStringLiteral("SELECT COUNT(*) FROM Patient_Data.tbMaster m JOIN Medicare.tbMedMember b "
                                         "ON b.MemberNumber = m.SSSGSIS")),
              0);
}

// What the New schedule's computation windows meet: its package list with
// the cataract package seventh, and saved claims of its period under every
// case type, under packages, with credit memos and a panel of doctors.
TEST_P(DemoHospitalTest, NewScheduleClaimsForItsComputationWindows)
{
    demo::generate(db(), small());
    // The in-patient window's list: the active packages that are no case
    // rates and "1", by number.
    QStringList listed;
    const auto packages = db().query(QStringLiteral("SELECT Package FROM Medicare.tbMedPackage WHERE (Status = 1 AND "
                                                    "isACR <> 1) OR PackageID = '1' ORDER BY CAST(PackageID AS INT)"));
    for (const auto &row : packages.rows())
        listed << row[0].toString();
    ASSERT_GE(listed.size(), 7);
    EXPECT_EQ(listed[6], QStringLiteral("CATARACT PACKAGE"));
    EXPECT_EQ(count(db(), QStringLiteral("SELECT COUNT(*) FROM Medicare.tbMedPackage WHERE isACR <> 1 AND "
                                         "Package LIKE '%CATARACT%'")),
              1);

    const QString period = QStringLiteral(" AND s.AdmDate >= (SELECT FormsImplementationDate FROM Medicare.tbMedHospital) "
                                          "AND s.AdmDate < (SELECT ACRFormsImplementationDate FROM Medicare.tbMedHospital)");
    const auto admissions = [&](const QString &where) {
        return count(db(), QStringLiteral("SELECT COUNT(*) FROM Medicare.tbMedActual a JOIN Patient_Data.tbPatient s "
                                          "ON s.IDNum = a.IDNum WHERE ") +
                               where + period);
    };
    for (const char *caseType : {"O", "I", "C", "D"})
        EXPECT_GE(admissions(QStringLiteral("a.PackageID = '1' AND a.CaseType = '%1'").arg(QLatin1String(caseType))), 1)
            << caseType;
    EXPECT_GE(admissions(QStringLiteral("a.PackageID <> '1'")), 1);
    EXPECT_GE(admissions(QStringLiteral("EXISTS (SELECT 1 FROM Medicare.tbMedCM m WHERE m.IdNum = a.IDNum)")), 1);
    EXPECT_GE(admissions(QStringLiteral("(SELECT COUNT(*) FROM Medicare.tbMedActualDoctor d WHERE d.IdNum = a.IDNum "
                                        "AND d.DocType IN ('S2', 'A2', 'C2')) = 3")),
              1);
    EXPECT_GE(count(db(), QStringLiteral("SELECT COUNT(*) FROM Medicare.tbMedCM m JOIN Patient_Data.tbOutPatient s "
                                         "ON s.IDNum = m.IdNum WHERE 1 = 1") +
                              period),
              1);
    // Admissions of the period not computed yet, and computed but never
    // entered (so never sent: no claim form, no payment).
    EXPECT_GE(count(db(), QStringLiteral("SELECT COUNT(*) FROM Patient_Data.tbPatient s WHERE NOT EXISTS (SELECT 1 FROM "
                                         "Medicare.tbMedActual a WHERE a.IDNum = s.IDNum)") +
                              period),
              1);
    EXPECT_GE(admissions(QStringLiteral("NOT EXISTS (SELECT 1 FROM Medicare.tbMedPatient p WHERE p.IDNum = a.IDNum) "
                                        "AND NOT EXISTS (SELECT 1 FROM Medicare.tbMedPayment y WHERE y.IdNum = a.IDNum)")),
              1);
    // The medical records' final diagnoses: ";" lists, with their codes and
    // without, of the period's stays too.
    EXPECT_GE(count(db(), QStringLiteral("SELECT COUNT(*) FROM Patient_Data.tbPatientHistory h JOIN Patient_Data.tbPatient "
                                         "s ON s.IDNum = h.IDNum WHERE h.FinalDiagnosis LIKE '%;%'") +
                              period),
              1);
    for (const char *like : {"%(%)%", "%;%(%)%"})
        EXPECT_GE(count(db(), QStringLiteral("SELECT COUNT(*) FROM Patient_Data.tbPatientHistory WHERE FinalDiagnosis LIKE ?"),
                        {QLatin1String(like)}),
                  1)
            << like;
    for (const char *like : {"%", "%;%"})
        EXPECT_GE(count(db(), QStringLiteral("SELECT COUNT(*) FROM Patient_Data.tbPatientHistory WHERE FinalDiagnosis "
                                             "LIKE ? AND FinalDiagnosis NOT LIKE '%(%'"),
                        {QLatin1String(like)}),
                  1)
            << like;
}

// What the old schedule's computation windows meet before the New
// schedule's day: admissions and visits computed under every case type, an
// operation with ten doctors or more in the roles the old windows know,
// a cataract visit, reviewed and distributed items, and admissions not
// computed yet.
TEST_P(DemoHospitalTest, OldScheduleClaimsForItsComputationWindows)
{
    demo::generate(db(), small());
    const QString period = QStringLiteral(" AND s.AdmDate < (SELECT FormsImplementationDate FROM Medicare.tbMedHospital)");
    const auto computed = [&](const char *stays, const QString &where) {
        return count(db(), QStringLiteral("SELECT COUNT(*) FROM Medicare.tbMedActual a JOIN Patient_Data.%1 s "
                                          "ON s.IDNum = a.IDNum WHERE ")
                                   .arg(QLatin1String(stays)) +
                               where + period);
    };
    for (const char *stays : {"tbPatient", "tbOutPatient"})
        for (const char *caseType : {"O", "I", "C", "D"})
            EXPECT_GE(computed(stays, QStringLiteral("a.CaseType = '%1'").arg(QLatin1String(caseType))), 1)
                << stays << " " << caseType;
    EXPECT_EQ(computed("tbPatient", QStringLiteral("a.PackageID <> '1'")), 0) << "no packages before the New schedule";
    EXPECT_GE(computed("tbPatient", QStringLiteral("(SELECT COUNT(*) FROM Medicare.tbMedActualDoctor d WHERE d.IdNum = "
                                                   "a.IDNum AND SUBSTR(d.DocType, 1, 1) IN ('P', 'S', 'A')) >= 10")),
              1);
    EXPECT_GE(computed("tbOutPatient", QStringLiteral("a.isCataract = 1")), 1);
    EXPECT_GE(computed("tbPatient", QStringLiteral("EXISTS (SELECT 1 FROM Medicare.Medic_Compensable c WHERE "
                                                   "c.IDNum = a.IDNum AND c.isDistribute = 1)")),
              1);
    EXPECT_GE(count(db(), QStringLiteral("SELECT COUNT(*) FROM Patient_Data.tbPatient s WHERE NOT EXISTS (SELECT 1 FROM "
                                         "Medicare.tbMedActual a WHERE a.IDNum = s.IDNum)") +
                              period),
              1);
    // For its entry window: computed and never entered, entered with a
    // fifth physician, entered with the attending doctor alone.
    const QString entered = QStringLiteral("EXISTS (SELECT 1 FROM Medicare.tbMedPatient p WHERE p.IDNum = a.IDNum)");
    EXPECT_GE(computed("tbPatient", QStringLiteral("NOT ") + entered), 1);
    EXPECT_GE(computed("tbPatient", entered + QStringLiteral(" AND EXISTS (SELECT 1 FROM Medicare.tbMedClaimDoctor d "
                                                             "WHERE d.IDNum = a.IDNum AND d.GridRow = 17)")),
              1);
    EXPECT_GE(computed("tbPatient", entered + QStringLiteral(" AND (SELECT COUNT(*) FROM Medicare.tbMedClaimDoctor d "
                                                             "WHERE d.IDNum = a.IDNum) = 1")),
              1);
}

// Each older schedule's admissions and visits in every state a clerk works
// on them, as the All Case Rates period's: not computed yet, computed and
// awaiting entry, entered and not filed (their accounts open), endorsed
// with billing's leave to adjust, and endorsed.
TEST_P(DemoHospitalTest, OlderSchedulesClaimsInEveryStateAClerkWorks)
{
    demo::generate(db(), small());
    const QString computed = QStringLiteral("EXISTS (SELECT 1 FROM Medicare.tbMedActual a WHERE a.IDNum = s.IDNum)");
    const QString entered = QStringLiteral("EXISTS (SELECT 1 FROM Medicare.tbMedPatient p WHERE p.IDNum = s.IDNum");
    const QString open = QStringLiteral(" AND s.Invoicenumber IS NULL");
    const struct {
        const char *state;
        QString where;
    } states[] = {
        {"not computed", QStringLiteral("NOT ") + computed + open +
                             QStringLiteral(" AND EXISTS (SELECT 1 FROM Medicare.tbMedForm1 f WHERE f.IDNum = s.IDNum)")},
        {"awaiting entry", computed + QStringLiteral(" AND NOT ") + entered + u')' + open},
        {"entered", entered + QStringLiteral(" AND COALESCE(p.isFiled, 0) = 0 AND p.TransmittalNum IS NULL)") + open},
        {"endorsed, adjustable", computed + QStringLiteral(" AND s.Invoicenumber IS NOT NULL AND s.isAdjust = 1")},
        {"endorsed", computed + QStringLiteral(" AND s.Invoicenumber IS NOT NULL AND s.isAdjust = 0")},
    };
    const struct {
        const char *name;
        const char *from, *until;
    } periods[] = {{"old", "?", "(SELECT FormsImplementationDate FROM Medicare.tbMedHospital)"},
                   {"New", "(SELECT FormsImplementationDate FROM Medicare.tbMedHospital)",
                    "(SELECT ACRFormsImplementationDate FROM Medicare.tbMedHospital)"}};
    for (const auto &period : periods)
        for (const char *stays : {"tbPatient", "tbOutPatient"})
            for (const auto &state : states)
                EXPECT_GE(count(db(), QStringLiteral("SELECT COUNT(*) FROM Patient_Data.%1 s WHERE s.AdmDate >= %2 AND "
                                                     "s.AdmDate < %3 AND s.DcrDate IS NOT NULL AND ")
                                          .arg(QLatin1String(stays), QLatin1String(period.from), QLatin1String(period.until)) +
                                      state.where,
                                  QLatin1String(period.from) == u"?" ? db::Params{QDateTime(QDate(1900, 1, 1), QTime(0, 0))}
                                                                     : db::Params{}),
                          1)
                    << period.name << " " << stays << ": " << state.state;
}

// What the direct-filing window meets: direct filings in every state of
// their road, and stays paid at the cashier whose waiver of each kind
// finds its receipt.
TEST_P(DemoHospitalTest, DirectFilingsInEveryStateAndAWaiverOfEachKind)
{
    demo::generate(db(), small());
    const QString direct = QStringLiteral("SELECT COUNT(*) FROM Medicare.tbMedPatient p WHERE p.IDNum LIKE '%D' AND ");
    const QString unsent = QStringLiteral("p.TransmittalNum IS NULL AND ");
    const struct {
        const char *state;
        QString where;
    } states[] = {
        {"saved", unsent + QStringLiteral("COALESCE(p.isForm2Printed, 0) = 0 AND COALESCE(p.isFiled, 0) = 0")},
        {"printed", unsent + QStringLiteral("p.isForm2Printed = 1")},
        {"filed", unsent + QStringLiteral("p.isFiled = 1")},
        {"sent", QStringLiteral("p.TransmittalNum IS NOT NULL AND p.PHICReceived IS NOT NULL AND p.ReasonDenied IS NULL "
                                "AND p.isTagRTH IS NULL AND NOT EXISTS (SELECT 1 FROM Medicare.tbMedPayment y "
                                "WHERE y.IdNum = p.IDNum)")},
        {"paid", QStringLiteral("EXISTS (SELECT 1 FROM Medicare.tbMedPayment y WHERE y.IdNum = p.IDNum)")},
        {"denied", QStringLiteral("p.ReasonDenied IS NOT NULL")},
        {"returned", QStringLiteral("p.isTagRTH = 1")},
        {"refiled", QStringLiteral("p.isTagRTH = 1 AND p.TagRefiled = 1 AND p.RefiledNum IS NOT NULL")},
    };
    for (const auto &s : states)
        EXPECT_GE(count(db(), direct + s.where), 1) << s.state;

    // The refiled one as the desk's lists show it: its refiled transmittal
    // numbered after every other, of it alone, the counter on the next
    // number; the day's refiled transmittals of direct filings and the
    // posted direct filings list it with its numbers.
    const db::Recordset refiled = db().query(
        QStringLiteral("SELECT IDNum, TransmittalNum, RefiledNum, RefiledDate, MemberType FROM Medicare.tbMedPatient "
                       "WHERE IDNum LIKE '%D' AND RefiledNum IS NOT NULL"));
    ASSERT_EQ(refiled.recordCount(), 1);
    const QString key = refiled.text(QStringLiteral("IDNum"));
    const QString number = refiled.text(QStringLiteral("RefiledNum"));
    const db::Recordset numbers =
        db().query(QStringLiteral("SELECT DISTINCT RefiledNum FROM Medicare.tbMedPatient WHERE RefiledNum IS NOT NULL"));
    int highest = 0;
    for (const db::Row &r : numbers.rows())
        highest = std::max(highest, r[0].toInt());
    EXPECT_EQ(number.toInt(), highest);
    EXPECT_EQ(count(db(), QStringLiteral("SELECT COUNT(*) FROM Medicare.tbMedPatient WHERE RefiledNum = ?"), {number}), 1);
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT RefiledNum FROM Medicare.tbMedIndexNumber")).toInt(), highest + 1);
    EXPECT_EQ(count(db(),
                    QStringLiteral("SELECT COUNT(*) FROM Medicare.tbMedTransmittalLogs WHERE IDNum = ? AND remarks = ?"),
                    {key, QStringLiteral("Generated Refiled Transmittal Number: ") + number}),
              1);
    const db::Recordset day =
        db().call(QStringLiteral("MedicTransmittalRefiled_List"),
                  {refiled.value(QStringLiteral("RefiledDate")), refiled.text(QStringLiteral("MemberType")),
                   QStringLiteral("1"), 1, QStringLiteral("D")});
    EXPECT_EQ(day.rows().size(), 1u);
    for (const db::Row &r : day.rows())
        EXPECT_EQ((QStringList{r[0].toString(), r[3].toString()}), (QStringList{key, number}));
    const db::Recordset posted =
        db().call(QStringLiteral("Medicare..Medic_PatientPostedListIPByID"), {key, 1, QString(), QStringLiteral("3"), 0});
    ASSERT_EQ(posted.recordCount(), 1);
    EXPECT_EQ((QStringList{posted.text(QStringLiteral("IDNum")), posted.text(QStringLiteral("Transmittal")),
                           posted.text(QStringLiteral("Refiled")), posted.text(QStringLiteral("Transmitted"))}),
              (QStringList{key, refiled.text(QStringLiteral("TransmittalNum")), number, QStringLiteral("1")}));

    // A waiver of each kind: a confinement's receipts under its account, a
    // chemotherapy, a dialysis and another visit's lines paid at the
    // cashier.
    const QString paidVisit = QStringLiteral(
        "SELECT MIN(o.IDNum) FROM Patient_Data.tbOutPatient o WHERE COALESCE(o.IsChemo, 0) = ? AND "
        "COALESCE(o.ishemodialysis, 0) = ? AND EXISTS (SELECT 1 FROM Billing.tbBillOPDailyOut b "
        "WHERE b.IDNum = o.IDNum AND b.RefNum IS NOT NULL)");
    const struct {
        const char *kind;
        QString key;
    } waivers[] = {
        {"CO", db().scalar(QStringLiteral("SELECT MIN(a.IDNum) FROM Patient_Data.tbPatient a WHERE EXISTS (SELECT 1 "
                                          "FROM Billing.tbCashORMaster r WHERE r.IDNum = a.AccountNum)"))
                   .toString()},
        {"CH", db().scalar(paidVisit, {1, 0}).toString()},
        {"CA", db().scalar(paidVisit, {0, 1}).toString()},
        {"OPD", db().scalar(paidVisit, {0, 0}).toString()},
    };
    for (const auto &w : waivers) {
        ASSERT_FALSE(w.key.isEmpty()) << w.kind;
        const db::Recordset receipt = db().call(QStringLiteral("MedicRep_Waiver"), {w.key, QLatin1String(w.kind)});
        ASSERT_FALSE(receipt.isEmpty()) << w.kind;
        EXPECT_GT(receipt.number(QStringLiteral("Amount")), 0) << w.kind;
        EXPECT_FALSE(receipt.text(QStringLiteral("RefNum")).isEmpty()) << w.kind;
        EXPECT_FALSE(receipt.text(QStringLiteral("ExamName")).isEmpty() && std::string(w.kind) != "CO") << w.kind;
    }
}

TEST(DemoHospitalEngines, OneSeedGivesTheSameHospitalOnBothEngines)
{
    QString why;
    if (test::postgresSettings(&why).host.isEmpty()) {
        if (qEnvironmentVariableIntValue("CLAIMSDESK_REQUIRE_PG"))
            FAIL() << "PostgreSQL is required: " << why.toStdString();
        GTEST_SKIP() << why.toStdString();
    }
    test::FreshDatabase lite(db::Engine::SQLite);
    test::FreshDatabase server(db::Engine::PostgreSQL);
    demo::generate(lite.db(), small(11));
    demo::generate(server.db(), small(11));
    EXPECT_EQ(digest(lite.db()), digest(server.db()));

    test::FreshDatabase other(db::Engine::SQLite);
    demo::generate(other.db(), small(12));
    EXPECT_NE(digest(other.db()), digest(lite.db()));
}

} // namespace
