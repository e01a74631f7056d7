#pragma once
// Small fixtures for the entry window's data core: admissions, visits,
// doctors, a saved computation with its doctors, members, and the
// components the core works with, on both engines.
#include "common/SaveTurns.h"
#include "entry/ClaimTransfer.h"
#include "platform/components/ClaimRecord.h"
#include "platform/components/DoctorComponent.h"
#include "platform/components/MembershipTypes.h"
#include "platform/db/Database.h"
#include "platform/num/Currency.h"
#include "tests/support/TestDatabase.h"

#include <QDateTime>
#include <QString>
#include <functional>

namespace cd::test {

// Text that ends a quoted value and would run as SQL if it were ever
// written into a statement.
inline const QString kNasty = QStringLiteral("O'Brien'); DELETE FROM Medicare.tbMedPatient; --");

inline QDateTime on(int y, int m, int d, int h = 0, int min = 0, int s = 0)
{
    return QDateTime(QDate(y, m, d), QTime(h, min, s));
}

// The claim's computation saved at another workstation by that clerk, as
// its save writes the parts the entry window shows too: in the claim's turn
// (common/SaveTurns.h), its first case rate whole in both tables, the
// membership type, the history row. `whileOpen` runs before the save's unit
// is committed.
inline void computationSaved(db::Database &at, const QString &key, const QString &clerk, const QString &package,
                             const QString &code, double amount, const QString &type,
                             const std::function<void()> &whileOpen = {})
{
    db::Transaction unit(at);
    computationSavesInTurn(at, key, key);
    at.execute(QStringLiteral("UPDATE Medicare.tbMedActual SET PackageID = ?, FirstMultiplier = 1, FirstICDRVS = ?, "
                              "FirstICDRVSAmount = ? WHERE IDNum = ?"),
               {package, code, QVariant::fromValue(num::Currency::fromDouble(amount)), key});
    at.execute(QStringLiteral("UPDATE Medicare.tbMedPatient SET FirstICDRVS = ? WHERE IDNum = ?"), {code, key});
    at.call(QStringLiteral("Medicare..Medic_UpdateMemberType"), {key, type});
    at.call(QStringLiteral("Medicare..Medic_SaveComputedLog"), {key, clerk, QStringLiteral("Computed!")});
    if (whileOpen)
        whileOpen();
    unit.commit();
}

// Case rates of the All Case Rates windows, priced by their hospital share
// (the amount less the fee), with their codes: 31 10,500.00 (J18.9, J18.0),
// 77 4,200.00 (A09), 40 16,800.00 (K35.8, and the procedure 44950).
inline void caseRatePackages(db::Database &db)
{
    db.execute(QStringLiteral("INSERT INTO Medicare.tbMedPackage (PackageID, Package, Amount, PF, isACR, "
                              "isAllowSecondCR, Status) VALUES ('31', 'Pneumonia I', 15000, 4500, 1, 1, 1), "
                              "('77', 'Acute gastroenteritis', 6000, 1800, 1, 1, 1), "
                              "('40', 'Appendectomy', 24000, 7200, 1, 1, 1)"));
    db.execute(QStringLiteral("INSERT INTO Medicare.tbMed_MedicalCaseRates (ICDCode, Description, PackageID) VALUES "
                              "('J18.9', 'Pneumonia, unspecified', '31'), ('J18.0', 'Bronchopneumonia', '31'), "
                              "('A09', 'Gastroenteritis', '77'), ('K35.8', 'Acute appendicitis', '40')"));
    db.execute(QStringLiteral("INSERT INTO Medicare.tbMed_Procedures (RVSCode, Description, PackageID) "
                              "VALUES ('44950', 'Appendectomy', '40')"));
}

class EntryTest : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        const ConnectionSource source = [this]() -> db::Database & { return db(); };
        ASSERT_TRUE(claim.InitConnection(source));
        ASSERT_TRUE(doctor.InitConnection(source));
        ASSERT_TRUE(types.InitConnection(source));
    }

    void admission(const QString &key, const QString &hospNum, const QDateTime &adm, const QDateTime &dcr = {})
    {
        db().execute(QStringLiteral("INSERT INTO Patient_Data.tbPatient (IDNum, HospNum, AdmDate, DcrDate, RoomID, "
                                    "Kelmundo) VALUES (?, ?, ?, ?, 'W-201', 'SSS')"),
                     {key, hospNum, adm, dcr.isValid() ? QVariant(dcr) : QVariant()});
    }
    void visit(const QString &key, const QString &hospNum, const QDateTime &adm)
    {
        db().execute(QStringLiteral("INSERT INTO Patient_Data.tbOutPatient (IDNum, HospNum, AdmDate) VALUES (?, ?, ?)"),
                     {key, hospNum, adm});
    }
    void patient(const QString &hospNum, const QString &last, const QDate &birth = {}, const QString &pin = {})
    {
        db().execute(QStringLiteral("INSERT INTO Patient_Data.tbMaster (hospnum, LastName, FirstName, MiddleName, "
                                    "BirthDate, Own_PHICMemberNumber) VALUES (?, ?, 'ANA', 'CRUZ', ?, ?)"),
                     {hospNum, last, birth.isValid() ? QVariant(birth) : QVariant(),
                      pin.isNull() ? QVariant() : QVariant(pin)});
    }
    void doctorMaster(const QString &id, const QString &last)
    {
        db().execute(QStringLiteral("INSERT INTO Build_File.tbcoDoctor (DoctorID, LastName, FirstName, PhilHealthNum, "
                                    "TIN) VALUES (?, ?, 'JOSE', ?, ?)"),
                     {id, last, QStringLiteral("1100-") + id, QStringLiteral("TIN-") + id});
    }
    // A saved computation of the claim.
    void computation(const QString &key, const QString &caseType = QStringLiteral("O"), const QVariant &isPTB = {})
    {
        db().execute(QStringLiteral("INSERT INTO Medicare.tbMedActual (IDNum, UserID, CaseType, isPTB, RVS, "
                                    "FirstICDRVS, SecondICDRVS) VALUES (?, 'E001', ?, ?, ' 47562 ', ' A90 ', ' J18.9 ')"),
                     {key, caseType, isPTB});
    }
    // A doctor of the computation in its order, with its fee row in the
    // same role, as the computation's save writes them.
    void computedDoctor(const QString &key, const QString &code, const QString &tag, int order, double actual,
                        double insurer)
    {
        db().execute(QStringLiteral("INSERT INTO Medicare.tbMedActualDoctor (IdNum, DoctorID, DocType, OrderNum) "
                                    "VALUES (?, ?, ?, ?)"),
                     {key, code, tag, order});
        db().execute(QStringLiteral("INSERT INTO Medicare.tbMedDoctors (IDNum, DocCode, doccount, DocType, actualPF, "
                                    "MedicarePF) VALUES (?, ?, ?, ?, ?, ?)"),
                     {key, code, QString::number(order), tag, actual, insurer});
    }
    void header(const QString &key)
    {
        db().execute(QStringLiteral("INSERT INTO Medicare.tbMedPatient (IDNum) VALUES (?)"), {key});
    }
    int rows(const char *table, const QString &key, const char *keyColumn = "IDNum")
    {
        return db()
            .scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = ?").arg(QLatin1String(table), QLatin1String(keyColumn)),
                    {key})
            .toInt();
    }

    ClaimRecord claim;
    DoctorComponent doctor;
    MembershipTypes types;
};

} // namespace cd::test
