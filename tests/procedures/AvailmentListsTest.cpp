// The availments per patient type on a small fixture: which claims of the
// period each kind lists, with the near misses of each rule (a visit on a
// case rate, an admission on no package, a Z-benefit taken as a second
// package, a visit with a blank emergency-room number), and the amounts and
// names each row carries.
#include "platform/num/Currency.h"
#include "tests/support/TestDatabase.h"

#include <gtest/gtest.h>

using namespace cd;

namespace {

QDateTime at(int y, int m, int d, int h = 8) { return QDateTime(QDate(y, m, d), QTime(h, 0)); }

class AvailmentLists : public test::EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        if (IsSkipped())
            return;
        // id, name, case rate, Z-benefit
        const std::tuple<const char *, const char *, int, int> packages[] = {
            {"1", "NONE", 1, 0}, {"31", "PNEUMONIA I", 1, 0}, {"40", "URINARY TRACT INFECTION", 1, 0},
            {"60", "HEMODIALYSIS", 1, 0}, {"70", "Z BREAST CANCER", 1, 1}, {"5", "MATERNITY CARE PACKAGE", 0, 0}};
        for (const auto &[id, name, rate, z] : packages)
            db().execute(QStringLiteral("INSERT INTO Medicare.tbMedPackage (PackageID, Package, isACR, isZBenefit) VALUES (?, ?, ?, ?)"),
                         {QString::fromLatin1(id), QString::fromLatin1(name), rate, z});
        db().execute(QStringLiteral("INSERT INTO Medicare.tbmedtype (code, Name) VALUES (1, 'SSS')"));
    }

    // A claim discharged on the day, of a stay of its key's kind: an
    // admission (a digit), a visit ("B") with its emergency-room number and
    // dialysis flag, or a direct filing ("D", no stay); its computation's
    // packages and share, and a doctor's fee.
    void claim(const QString &idNum, int day, const char *first, const char *second = "1", const char *er = nullptr,
               bool hemo = false)
    {
        const QString hosp = QStringLiteral("H") + idNum;
        const QDateTime adm = at(2024, 3, day), dcr = at(2024, 3, day, 15);
        if (idNum.endsWith(u'B'))
            db().execute(QStringLiteral("INSERT INTO Patient_Data.tbOutPatient (IDNum, HospNum, AdmDate, DcrDate, ERNum, ishemodialysis) "
                                        "VALUES (?, ?, ?, ?, ?, ?)"),
                         {idNum, hosp, adm, dcr, er ? QVariant(QString::fromLatin1(er)) : QVariant(), hemo ? 1 : 0});
        else if (!idNum.endsWith(u'D'))
            db().execute(QStringLiteral("INSERT INTO Patient_Data.tbPatient (IDNum, HospNum, AdmDate, DcrDate, IsHemodialysis) "
                                        "VALUES (?, ?, ?, ?, ?)"),
                         {idNum, hosp, adm, dcr, hemo ? 1 : 0});
        db().execute(QStringLiteral("INSERT INTO Patient_Data.tbMaster (hospnum, LastName, FirstName, MiddleName) VALUES (?, 'REYES', ?, 'M')"),
                     {hosp, QStringLiteral("ANA ") + idNum});
        db().execute(QStringLiteral("INSERT INTO Medicare.tbMedPatient (IDNum, HospNum, AdmDate, dcrdate, MemberType) "
                                    "VALUES (?, ?, ?, ?, '1')"),
                     {idNum, hosp, adm, dcr});
        db().execute(QStringLiteral("INSERT INTO Medicare.tbMedActual (IDNum, PackageID, PackageIDSecondary, MedRoomBoard, MedDrug) "
                                    "VALUES (?, ?, ?, 1000.25, 500)"),
                     {idNum, QString::fromLatin1(first), QString::fromLatin1(second)});
        db().execute(QStringLiteral("INSERT INTO Medicare.tbMedDoctors (IDNum, DocCode, MedicarePF) VALUES (?, 'D1', 300.10)"),
                     {idNum});
    }

    QStringList listed(const char *type, const QDate &from = QDate(2024, 3, 1), const QDate &to = QDate(2024, 3, 31))
    {
        const db::Recordset rs = db().call(QStringLiteral("MedicRep_AvailmentsPerType"),
                                           {from.toString(QStringLiteral("MM/dd/yyyy")), to.toString(QStringLiteral("MM/dd/yyyy")),
                                            QString::fromLatin1(type)});
        QStringList out;
        for (const db::Row &row : rs.rows())
            out << row.value(0).toString();
        return out;
    }
};

TEST_P(AvailmentLists, EachKindListsItsClaimsOfThePeriodInTheOrderOfDischarge)
{
    claim(QStringLiteral("1001"), 3, "31");                  // admission on a case rate
    claim(QStringLiteral("1002"), 2, "1", "40");              // the case rate second
    claim(QStringLiteral("1003"), 4, "1");                    // no package
    claim(QStringLiteral("1004"), 5, "5");                    // a package that is no case rate
    claim(QStringLiteral("1005"), 6, "31", "70");             // a case rate and a Z-benefit second
    claim(QStringLiteral("1006"), 7, "70");                   // a Z-benefit alone
    claim(QStringLiteral("2001B"), 8, "31", "1", "ER-1");     // a visit on a case rate, through the ER
    claim(QStringLiteral("2002B"), 9, "60", "1", " ", true);  // a blank ER number; dialysis
    claim(QStringLiteral("2003B"), 10, "1");                  // a plain visit
    claim(QStringLiteral("1007"), 11, "60", "1", nullptr, true); // an admission for dialysis
    claim(QStringLiteral("9001D"), 12, "31");                 // a direct filing
    claim(QStringLiteral("1008"), 1, "31");                   // on a case rate, but in February's list
    db().execute(QStringLiteral("UPDATE Medicare.tbMedPatient SET dcrdate = ? WHERE IDNum = '1008'"), {at(2024, 2, 29, 23)});

    struct Case {
        const char *type;
        QStringList claims;
    };
    const Case cases[] = {
        {"1", {"1002", "1001", "1005", "1007"}},
        {"2", {"9001D"}},
        {"3", {"1005", "1006"}},
        {"4", {"2001B"}},
        {"5", {"2002B", "1007"}},
        {" 5 ", {"2002B", "1007"}},
        {"6", {}},
        {"", {}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(listed(c.type), c.claims) << "type \"" << c.type << "\"";
    EXPECT_EQ(listed("1", QDate(2024, 2, 1), QDate(2024, 2, 29)), QStringList{"1008"}) << "the last day whole";
}

TEST_P(AvailmentLists, ARowCarriesThePatientTheCaseRatesAndTheShares)
{
    claim(QStringLiteral("1005"), 6, "31", "70");
    const db::Recordset rs = db().call(QStringLiteral("MedicRep_AvailmentsPerType"),
                                       {QStringLiteral("03/01/2024"), QStringLiteral("03/31/2024"), QStringLiteral("3")});
    ASSERT_EQ(rs.recordCount(), 1);
    EXPECT_EQ(rs.text(QStringLiteral("PatientName")), QStringLiteral("REYES, ANA 1005 M"));
    EXPECT_EQ(rs.text(QStringLiteral("MemberTypeName")), QStringLiteral("SSS"));
    EXPECT_EQ(rs.text(QStringLiteral("CaseRate")), QStringLiteral("PNEUMONIA I / Z BREAST CANCER"));
    EXPECT_EQ(rs.dateTime(QStringLiteral("DcrDate")), at(2024, 3, 6, 15));
    EXPECT_EQ(rs.money(QStringLiteral("HospitalShare")), num::Currency::fromRaw(15002500));
    EXPECT_EQ(rs.money(QStringLiteral("PF")), num::Currency::fromRaw(3001000));
}

// A package ID with a blank around it, in the claim or in the package,
// names that package; one stored twice so names none, and its claim is
// listed once, on no case rate.
TEST_P(AvailmentLists, APackageIdIsReadBlanksAside)
{
    db().execute(QStringLiteral("UPDATE Medicare.tbMedPackage SET PackageID = '40 ' WHERE PackageID = '40'"));
    db().execute(QStringLiteral("INSERT INTO Medicare.tbMedPackage (PackageID, Package, isACR, isZBenefit) VALUES "
                                "('46', 'TWIN', 1, 0), ('46 ', 'PADDED TWIN', 1, 0)"));
    claim(QStringLiteral("1001"), 3, "40");
    claim(QStringLiteral("1002"), 4, " 31", "40 ");
    claim(QStringLiteral("1003"), 5, "46", "31");
    claim(QStringLiteral("1004"), 6, "46");
    const db::Recordset rs = db().call(QStringLiteral("MedicRep_AvailmentsPerType"),
                                       {QStringLiteral("03/01/2024"), QStringLiteral("03/31/2024"), QStringLiteral("1")});
    QStringList rows;
    for (int r = 0; r < rs.recordCount(); ++r)
        rows << rs.valueAt(r, 0).toString() + QStringLiteral(": ") + rs.valueAt(r, 5).toString();
    EXPECT_EQ(rows, (QStringList{"1001: URINARY TRACT INFECTION", "1002: PNEUMONIA I / URINARY TRACT INFECTION",
                                 "1003: PNEUMONIA I"}));
}

} // namespace

CLAIMSDESK_ON_BOTH_ENGINES(AvailmentLists);
