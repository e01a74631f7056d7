#pragma once
// A small claim for the compensable-item review: revenue codes of the four
// charge categories (the pharmacy at location 20) and a doctor's fee, two
// charge items, and admission 1001's bill: one drug on two slips (S1 3 x
// 450.50, S2 1 x 150), a laboratory exam (S3, 300), a private room (S4,
// 2,000), a doctor's fee (S5) and a laboratory exam posted on the 6th (S6,
// 320); the other lines are of March 1st to 3rd, 2024. Admission 1002 has
// one drug line.
#include "platform/db/Database.h"
#include "tests/support/NeighbourClaim.h"
#include "tests/support/TestDatabase.h"

#include <QDateTime>

namespace cd::test {

inline QDateTime reviewDay(int day) { return QDateTime(QDate(2024, 3, day), QTime(10, 0)); }

inline void reviewClaim(db::Database &db)
{
    db.execute(QStringLiteral("INSERT INTO Build_File.tbcoRevenueCode (RevenueID, LocationID, ItemName, PHICCategory) "
                              "VALUES ('RA', '10', 'ROOM AND BOARD', '1'), ('PH', '20', 'PHARMACY', '2'), "
                              "('LB', '30', 'LABORATORY', '3'), ('OR', '40', 'OPERATING ROOM', '4'), "
                              "('MD', '60', 'PROFESSIONAL FEES', NULL)"));
    db.execute(QStringLiteral("INSERT INTO Build_File.tbcoChargeItem (ListName, ItemID, Description, Classification) "
                              "VALUES ('Drugs', 'AMOX', 'O''Neil''s amoxicillin', 'M'), ('Laboratory', 'CBC', 'CBC', 'M')"));
    db.execute(QStringLiteral("INSERT INTO Billing.tbBillDailyBill (IDNum, RevenueID, ItemID, RefNum, TransDate, Quantity, "
                              "Amount) VALUES "
                              "('1001', 'PH', 'AMOX', 'S1', ?, 3, 450.5), ('1001', 'PH', 'AMOX', 'S2', ?, 1, 150), "
                              "('1001', 'LB', 'CBC', 'S3', ?, 1, 300), ('1001', 'RA', 'PRIV', 'S4', ?, 2, 2000), "
                              "('1001', 'MD', 'DR1', 'S5', ?, 1, 5000), ('1001', 'LB', 'CBC', 'S6', ?, 1, 320), "
                              "('1002', 'PH', 'AMOX', 'T1', ?, 1, 99)"),
               {reviewDay(1), reviewDay(1), reviewDay(2), reviewDay(1), reviewDay(3), reviewDay(6), reviewDay(1)});
}

// Claim 1002 beside it (tests/support/NeighbourClaim.h): its header and
// case type, and its drug line as clerk E1's review left it (listed, its
// computation's item and share row): a write of a review of claim 1001
// that strays beyond its claim picks one of them.
inline void reviewNeighbour(FixtureDb db, NeighbourClaim &neighbour)
{
    neighbour.add(db, QStringLiteral("Medicare.tbMedPatient"), QStringLiteral("IDNum = '1002'"),
                  QStringLiteral("INSERT INTO Medicare.tbMedPatient (IDNum, HospNum) VALUES ('1002', 'H2')"));
    neighbour.add(db, QStringLiteral("Medicare.tbMedPatientCase"), QStringLiteral("IDNum = '1002'"),
                  QStringLiteral("INSERT INTO Medicare.tbMedPatientCase (IDNum, CaseType) VALUES ('1002', 'O')"));
    neighbour.add(db, QStringLiteral("Medicare.Medic_DumpCompensable"), QStringLiteral("IDNum = '1002'"),
                  QStringLiteral("INSERT INTO Medicare.Medic_DumpCompensable (IDNum, UserID, Code, RevenueID, RefNum, "
                                 "LocationID, Quantity, amount, isCompensable, Description, Position) VALUES "
                                 "('1002', 'E1', 'AMOX', 'PH', 'T1', '20', 1, 99, 0, 'O''Neil''s amoxicillin', '1')"));
    neighbour.add(db, QStringLiteral("Medicare.Medic_Compensable"), QStringLiteral("IDNum = '1002'"),
                  QStringLiteral("INSERT INTO Medicare.Medic_Compensable (IDNum, Code, RevenueID, Position, "
                                 "isCompensable, isDistribute, PHICAmount) VALUES ('1002', 'AMOX', 'PH', '1', 0, 0, 0)"));
    neighbour.add(db, QStringLiteral("Medicare.Medic_DumpCharges"), QStringLiteral("IDNum = '1002'"),
                  QStringLiteral("INSERT INTO Medicare.Medic_DumpCharges (IDNum, UserID, Position, PHICAmount2) VALUES "
                                 "('1002', 'E1', '1', 99)"));
}

} // namespace cd::test
