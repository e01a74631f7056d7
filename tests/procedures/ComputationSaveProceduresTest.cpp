// The server procedures of a computation's save on small fixtures, on both
// engines: the computation rows and the split case rates' row, the unpaid
// bill, the three statements of account, the non-compensable items, the
// doctors' fees and their split over the case rates, the member type kept
// with the computation, and the peso amount of relative value units.
#include "computation/ComputationSaveParts.h"
#include "platform/db/DbError.h"
#include "platform/fmt/Format.h"
#include "tests/support/RowTexts.h"
#include "tests/support/TestDatabase.h"

#include <gtest/gtest.h>

using namespace cd;
using namespace cd::test;

namespace {

class ComputationSaveProcedures : public EngineTest {
protected:
    // A procedure as the computation's save runs it: in its unit, the
    // claim's rows (the first argument's) measured as the save measures them
    // once no other save of the computation came since its window opened.
    db::Recordset call(const char *name, const db::Params &args)
    {
        db::Database &d = db();
        db::Transaction unit(d);
        computation::measureComputationSave(
            d, computation::ComputationSaveScope::ofClaim(args.empty() ? QString() : args.front().toString()));
        db::Recordset rs = d.call(QString::fromLatin1(name), args);
        unit.commit();
        return rs;
    }
    QStringList rows(const char *sql) { return rowTexts(db(), QString::fromLatin1(sql)); }
    // The twelve amounts, the rest of a computation's arguments after them.
    static db::Params computation(const char *key, std::initializer_list<QVariant> rest)
    {
        db::Params args{QString::fromLatin1(key), QStringLiteral("H1")};
        for (int i = 1; i <= 12; ++i)
            args.push_back(i * 100.0);
        args.insert(args.end(), rest);
        return args;
    }
};

} // namespace

TEST_P(ComputationSaveProcedures, TheComputationRowsAndThePackageRow)
{
    db().execute(QStringLiteral("INSERT INTO Medicare.tbMedClaim (IDNum, MedRoomBoard, PatientOR, MedOutside, "
                                "isForm2Charges) VALUES ('1001', 77, 33, 11, 1), ('1002', 77, 33, 11, 0)"));
    call("Medicare..Medic_SaveActualComputation_New", computation(" 1001 ", {QStringLiteral("E1"), 2, 1, 280.5, QStringLiteral("47562")}));
    call("Medicare..Medic_SaveActualComputation_New", computation("1002", {QStringLiteral("E1"), 2, 1, 280.5, QStringLiteral("47562")}));
    EXPECT_EQ(rows("SELECT UserID, MedRoomBoard, MedOR, PatientRoomBoard, PatientOR, ClaimCode, PatientType, RUV, RVS "
                   "FROM Medicare.tbMedActual WHERE IDNum = '1001'"),
              QStringList{"E1|500|800|900|1200|2|1|280.5|47562"});
    // The claim form's own charges take the computation's shares, which
    // Claim Form 2 prints; its outside row stays. A form without charges of
    // its own keeps only the actual charges beside the computation.
    EXPECT_EQ(rows("SELECT IDNum, ActualRoomBoard, ActualOR, MedRoomBoard, PatientOR, MedOutside, isForm2Charges "
                   "FROM Medicare.tbMedClaim ORDER BY IDNum"),
              (QStringList{"1001|100|400|500|1200|11|1", "1002|100|400|77|33|11|0"}));

    // Saved again as the member's own claim: no claim code or patient type;
    // amounts passed as a mask prints them read whole.
    db::Params args = computation("1001", {QStringLiteral("E2"), QStringLiteral(" 12"), QStringLiteral(" 47562 ")});
    args[6] = QStringLiteral("1,500.25");
    call("Medicare..Medic_SaveActualComputationNew", args);
    EXPECT_EQ(rows("SELECT UserID, MedRoomBoard, ClaimCode, PatientType, RUV, RVS FROM Medicare.tbMedActual "
                   "WHERE IDNum = '1001'"),
              QStringList{"E2|1500.25|||12| 47562 "});
    EXPECT_THROW(call("Medicare..Medic_SaveActualComputationNew",
                      computation("", {QStringLiteral("E2"), 0, QString()})),
                 db::DbError)
        << "no stay, no computation";

    call("Medicare..Medic_SaveActualComputation_New_Package",
         computation("1001", {QStringLiteral("E1"), 1, 1, 0, QString(), QStringLiteral("5600"), QStringLiteral("2,250.00")}));
    EXPECT_EQ(rows("SELECT UserID, MedRoomBoard, FirstHospitalShare, SecondHospitalShare FROM Medicare.tbMedActual_Package"),
              QStringList{"E1|500|5600|2250"});
}

// What the patient still owes: the bill less the receipts of his account.
TEST_P(ComputationSaveProcedures, TheUnpaidBill)
{
    db().execute(QStringLiteral("INSERT INTO Patient_Data.tbPatient (IDNum, AccountNum) VALUES ('1001', '300001'), ('1002', NULL)"));
    db().execute(QStringLiteral("INSERT INTO Patient_Data.tbOutPatient (IDNum, AccountNum) VALUES ('5001B', 'C-ABC')"));
    db().execute(QStringLiteral("INSERT INTO Billing.tbBillDailyBill (IDNum, RevenueID, Amount) VALUES ('1001', 'RB', 5000), "
                                "('1001', 'CF', -500.5), ('1002', 'RB', 100)"));
    db().execute(QStringLiteral("INSERT INTO Billing.tbBillOPDailyOut (IDNum, RevenueID, Amount) VALUES ('5001B', 'DR', 800)"));
    db().execute(QStringLiteral("INSERT INTO Billing.tbCashORMaster (RefNum, IDNum, Amount) VALUES ('OR-1', '300001', 4000), "
                                "('OR-2', 'PHIC', 999)"));
    const auto owed = [this](const char *key) {
        const db::Recordset rs = call("Medicare..Medic_ComputeAccounts", {QString::fromLatin1(key)});
        return rs.isEmpty() ? QStringLiteral("(none)")
                            : fmt::numberText(rs.number(QStringLiteral("Amount"))) + u'|' + rs.text(QStringLiteral("AccountNum"));
    };
    EXPECT_EQ(owed("1001"), QStringLiteral("499.5|300001"));
    EXPECT_EQ(owed("1002"), QStringLiteral("100|")) << "no account, no receipts";
    EXPECT_EQ(owed("5001B"), QStringLiteral("800|C-ABC"));
    EXPECT_EQ(owed("9999"), QStringLiteral("(none)"));
}

// The three statements of account of a user: the insurer's share saved,
// what was distributed, and each case rate's hospital share (the package
// row's, or the shares the save hands over).
TEST_P(ComputationSaveProcedures, TheStatementsOfAccount)
{
    db().execute(QStringLiteral("INSERT INTO Medicare.tbMedActual (IDNum, MedRoomBoard, MedDrug, MedOthers, MedOR) "
                                "VALUES ('1001', 100, 200.5, NULL, 300)"));
    db().execute(QStringLiteral("INSERT INTO Medicare.tbMedActual_Package (IDNum, FirstHospitalShare, SecondHospitalShare) "
                                "VALUES ('1001', 5600, 0)"));
    db().execute(QStringLiteral("INSERT INTO Medicare.Medic_Compensable (IDNum, Code, isCompensable, isDistribute, PHICAmount) "
                                "VALUES ('1001', 'A', 0, 1, 70), ('1001', 'B', 0, 1, 30.25), ('1001', 'C', 1, 1, 999), "
                                "('1001', 'D', 0, 0, 999)"));
    db().execute(QStringLiteral("INSERT INTO Medicare.tbMedSOA (IDNum, UserID, Phicamount) VALUES ('1001', 'E2', 1)"));
    const char *statements = "SELECT UserID, COALESCE(SOAType, ''), Phicamount FROM Medicare.tbMedSOA "
                             "ORDER BY UserID, COALESCE(SOAType, '')";
    call("Medic_SavePHICSOA", {QStringLiteral("1001"), QStringLiteral("E1")});
    call("Medic_SavePHICSOA", {QStringLiteral("1001"), QStringLiteral("E1")});
    EXPECT_EQ(rows(statements), (QStringList{"E1||600.5", "E2||1"})) << "one row a user, replaced";
    call("Medic_SavePHICSOANew", {QStringLiteral("1001"), QStringLiteral("E1")});
    EXPECT_EQ(rows(statements), (QStringList{"E1|D|100.25", "E2||1"})) << "the distributed items only";
    call("Medicare..Medic_SavePHICSOA_Package", {QStringLiteral("1001"), QStringLiteral("E1")});
    EXPECT_EQ(rows(statements), (QStringList{"E1|D|100.25", "E1|P1|5600", "E2||1"})) << "no second case rate, no line";
    db().execute(QStringLiteral("UPDATE Medicare.tbMedActual_Package SET SecondHospitalShare = 2250"));
    call("Medicare..Medic_SavePHICSOA_Package", {QStringLiteral("1001"), QStringLiteral("E1")});
    EXPECT_EQ(rows(statements), (QStringList{"E1|D|100.25", "E1|P1|5600", "E1|P2|2250", "E2||1"}));
    call("Medicare..Medic_SavePHICSOA_Package", {QStringLiteral("1001"), QStringLiteral("E1"), 6300, 0});
    EXPECT_EQ(rows(statements), (QStringList{"E1|D|100.25", "E1|P1|6300", "E2||1"})) << "the shares given, not the row's";
}

// The items tagged not compensable: the user's review, or every reviewer's
// (an item once), each with its charge category.
TEST_P(ComputationSaveProcedures, NonCompensableItems)
{
    db().execute(QStringLiteral("INSERT INTO Build_File.tbcoRevenueCode (RevenueID, PHICCategory) VALUES ('DR', '2'), ('LB', '3')"));
    db().execute(QStringLiteral("INSERT INTO Medicare.Medic_DumpCompensable (IDNum, UserID, Code, RevenueID, isCompensable) "
                                "VALUES ('1001', 'E1', 'A', 'DR', 1), ('1001', 'E1', 'B', 'LB', 0), "
                                "('1001', 'E2', 'A', 'DR', 1), ('1001', 'E2', 'C', 'XX', 1), ('1002', 'E1', 'D', 'DR', 1)"));
    const char *items = "SELECT IDNum, Code, COALESCE(Position, ''), isCompensable, PHICAmount FROM Medicare.Medic_Compensable "
                        "ORDER BY IDNum, Code";
    call("Medicare..Medic_AutoComputeNonCompensable", {QStringLiteral("1001"), QStringLiteral("E1")});
    EXPECT_EQ(rows(items), QStringList{"1001|A|2|1|0"});
    db().execute(QStringLiteral("DELETE FROM Medicare.Medic_Compensable"));
    call("Medicare..Medic_AutoComputeNonCompensableNew", {QStringLiteral("1001")});
    EXPECT_EQ(rows(items), (QStringList{"1001|A|2|1|0", "1001|C||1|0"}));
}

// A doctor's rows: the computation's grid row after the ones before, his
// fee on the claim written again in place (a payment kept), his actual fee
// on the row just saved, and his share parted between the case rates.
TEST_P(ComputationSaveProcedures, DoctorsFees)
{
    db().execute(QStringLiteral("INSERT INTO Medicare.tbMedDoctors (IDNum, DocCode, doccount, DocType, actualPF, MedicarePF, "
                                "Payment, DocOrder) VALUES ('1001', 'D1', '1', 'P', 1, 1, 500, 3)"));
    const QString key = QStringLiteral("1001");
    call("Medic_SaveDoctorPF", {key, QStringLiteral("D1"), QStringLiteral("1,200.00"), QStringLiteral("E1"),
                                QStringLiteral("P"), 3000.0});
    call("Medic_SaveDoctorPF", {key, QStringLiteral("D2"), 5600.0, QStringLiteral("E1"), QStringLiteral("S"), 8000.0});
    call("Medic_SaveDoctorPF", {key, QStringLiteral("D1"), 400.0, QStringLiteral("E1"), QStringLiteral("A"), 400.0});
    EXPECT_EQ(rows("SELECT DoctorID, DocType, OrderNum, ActualPF FROM Medicare.tbMedActualDoctor ORDER BY OrderNum"),
              (QStringList{"D1|P|1|3000", "D2|S|2|8000", "D1|A|3|400"}));
    EXPECT_EQ(rows("SELECT DocCode, doccount, DocType, actualPF, MedicarePF, Payment, DocOrder FROM Medicare.tbMedDoctors "
                   "ORDER BY doccount"),
              (QStringList{"D1|1|P|3000|1200|500|3", "D2|2|S|8000|5600||", "D1|3|A|400|400||"}));
    call("Medic_SaveActualDoctorPF", {key, QStringLiteral("D1"), 450.0, QStringLiteral("E1")});
    EXPECT_EQ(rows("SELECT OrderNum, ActualPF FROM Medicare.tbMedActualDoctor WHERE DoctorID = 'D1' ORDER BY OrderNum"),
              (QStringList{"1|3000", "3|450"}))
        << "the row just saved";

    // 5,600.00 parted by fees of 2,400.00 and 4,500.00; all of it to the
    // first when neither case rate has a fee.
    call("Medicare..Medic_SaveDoctorPF_Package", {key, QStringLiteral("D2"), 5600.0, QStringLiteral("E1"), QStringLiteral("S"),
                                                  8000.0, 6000.0, 2400.0, QStringLiteral("4,500.00")});
    call("Medicare..Medic_SaveDoctorPF_Package",
         {key, QStringLiteral("D1"), 400.0, QStringLiteral("E1"), QStringLiteral("A"), 400.0, 400.0, 0.0, 0.0});
    EXPECT_EQ(rows("SELECT DoctorID, FirstCaseRatePF, SecondCaseRatePF FROM Medicare.tbMedActualDoctor "
                   "WHERE FirstCaseRatePF IS NOT NULL ORDER BY OrderNum"),
              (QStringList{"D2|1947.83|3652.17", "D1|400|0"}));

    // The claim's doctors deleted (one site): their fees go, a paid one stays.
    call("Medicare..Medic_DeleteDoctor", {QStringLiteral(" 1001 ")});
    EXPECT_EQ(rows("SELECT DocCode, DocType FROM Medicare.tbMedDoctors"), QStringList{"D1|P"});
}

// A doctor's fee in a role is one row of the claim however often it is
// saved: with no role (given as nothing or as blanks), and over the rows an
// earlier save wrote twice, the unpaid one going and the paid one kept.
TEST_P(ComputationSaveProcedures, ADoctorsFeeIsOneRowHoweverOftenSaved)
{
    const QString key = QStringLiteral("1001");
    for (const QVariant &role : {QVariant(), QVariant(QString()), QVariant(QStringLiteral("  "))})
        call("Medic_SaveDoctorPF", {key, QStringLiteral("D3"), 800.0, QStringLiteral("E1"), role, 1000.0});
    EXPECT_EQ(rows("SELECT DocCode, doccount, COALESCE(DocType, '-'), actualPF, MedicarePF FROM Medicare.tbMedDoctors"),
              QStringList{"D3|1||1000|800"});

    db().execute(QStringLiteral("INSERT INTO Medicare.tbMedDoctors (IDNum, DocCode, doccount, DocType, actualPF, MedicarePF, "
                                "Payment, OrNumber) VALUES ('1001', 'D1', '2', 'S', 1, 1, NULL, NULL), "
                                "('1001', 'D1', '3', 'S', 1, 1, 900, 'OR-5'), ('1001', 'D1', '4', 'S', 1, 1, 0, ''), "
                                "('1001', 'D1', '5', 'S', 1, 1, 0, '   ')"));
    call("Medic_SaveDoctorPF", {key, QStringLiteral("D1"), 2400.0, QStringLiteral("E1"), QStringLiteral("S"), 3000.0});
    EXPECT_EQ(rows("SELECT DocCode, doccount, DocType, actualPF, MedicarePF, Payment FROM Medicare.tbMedDoctors "
                   "ORDER BY doccount"),
              (QStringList{"D3|1||1000|800|", "D1|3|S|3000|2400|900"}))
        << "the paid row keeps the fee, the unpaid ones written before go (a receipt of blanks alone is none)";

    // A row under a receipt is paid, though no payment is written on it; one
    // of blanks alone is not, and the claim's doctors deleted take it.
    db().execute(QStringLiteral("INSERT INTO Medicare.tbMedDoctors (IDNum, DocCode, doccount, DocType, actualPF, MedicarePF, "
                                "Payment, OrNumber) VALUES ('1001', 'D4', '7', 'S', 1, 1, 0, '  '), "
                                "('1001', 'D4', '8', 'S', 1, 1, 0, ' OR-6 ')"));
    call("Medic_SaveDoctorPF", {key, QStringLiteral("D4"), 100.0, QStringLiteral("E1"), QStringLiteral("S"), 100.0});
    EXPECT_EQ(rows("SELECT doccount, MedicarePF FROM Medicare.tbMedDoctors WHERE DocCode = 'D4'"), QStringList{"8|100"})
        << "the row under a receipt takes the fee";
    db().execute(QStringLiteral("INSERT INTO Medicare.tbMedDoctors (IDNum, DocCode, doccount, DocType, Payment, OrNumber) "
                                "VALUES ('1001', 'D5', '9', 'A', 0, ' ')"));
    call("Medicare..Medic_DeleteDoctor", {key});
    EXPECT_EQ(rows("SELECT DocCode, doccount FROM Medicare.tbMedDoctors ORDER BY doccount"),
              (QStringList{"D1|3", "D4|8"}));
}

// A doctor's new fee row takes a number no row of the claim holds, however
// many rows were deleted before and however the numbers are written ("01",
// text that is no number), so that a doctor in two roles has two rows apart;
// his row whose code an older record stored with a blank is his.
TEST_P(ComputationSaveProcedures, ANewFeeRowIsNumberedApartFromEveryRowOfTheClaim)
{
    db().execute(QStringLiteral("INSERT INTO Medicare.tbMedDoctors (IDNum, DocCode, doccount, DocType, actualPF, MedicarePF, "
                                "Payment, OrNumber) VALUES ('1001', 'D1', '2', 'S', 1500, 1500, 1500, 'OR-1'), "
                                "('1001', 'D7 ', '04', 'A', 300, 300, 300, 'OR-1'), ('1001', 'D8', 'X', 'P', 1, 1, 1, 'OR-1'), "
                                "('1002', 'D1', '9', 'P', 1, 1, NULL, NULL)"));
    const QString key = QStringLiteral("1001");
    call("Medic_SaveDoctorPF", {key, QStringLiteral("D1"), 700.0, QStringLiteral("E1"), QStringLiteral("P"), 700.0});
    call("Medic_SaveDoctorPF", {key, QStringLiteral("D7"), 350.0, QStringLiteral("E1"), QStringLiteral("A"), 350.0});
    call("Medic_SaveDoctorPF", {key, QStringLiteral("D9"), 100.0, QStringLiteral("E1"), QStringLiteral("P"), 100.0});
    EXPECT_EQ(rows("SELECT DocCode, doccount, DocType, MedicarePF, Payment FROM Medicare.tbMedDoctors "
                   "WHERE IDNum = '1001' ORDER BY DocCode, doccount"),
              (QStringList{"D1|2|S|1500|1500", "D1|5|P|700|", "D7 |04|A|350|300", "D8|X|P|1|1", "D9|6|P|100|"}));
}

// The claim's case, member type and credit memo; the member type read back
// from the claim form, else the computation.
TEST_P(ComputationSaveProcedures, CaseMemberTypeAndCreditMemo)
{
    db().execute(QStringLiteral("INSERT INTO Medicare.tbMedActual (IDNum) VALUES ('1001'), ('1002')"));
    db().execute(QStringLiteral("INSERT INTO Medicare.tbMedPatient (IDNum, MemberType) VALUES ('1002', '4')"));
    call("Medic_UpdateCaseType", {QStringLiteral("1001 "), QStringLiteral("I")});
    call("Medicare..Medic_UpdateMemberType", {QStringLiteral("1001"), QStringLiteral("3")});
    call("Medicare..Medic_UpdateMemberType", {QStringLiteral("1002"), QStringLiteral("2")});
    EXPECT_EQ(rows("SELECT IDNum, CaseType, MemberType FROM Medicare.tbMedActual ORDER BY IDNum"),
              (QStringList{"1001|I|3", "1002||2"}));
    EXPECT_EQ(call("Medicare..Medic_GetMemberType", {QStringLiteral("1001")}).text(QStringLiteral("MemberType")),
              QStringLiteral("3"))
        << "the computation's, without a claim form";
    EXPECT_EQ(call("Medicare..Medic_GetMemberType", {QStringLiteral("1002")}).text(QStringLiteral("MemberType")),
              QStringLiteral("2"))
        << "the claim form's, as saved";
    EXPECT_TRUE(call("Medicare..Medic_GetMemberType", {QStringLiteral("1003")}).isEmpty());

    call("Medicare.dbo.Medic_SaveCM", {QStringLiteral("1001"), 0, QStringLiteral("1,500.00"), 320.5, 0, QStringLiteral(" CM-7 "),
                                        QStringLiteral("E1")});
    call("Medicare.dbo.Medic_SaveCM", {QStringLiteral("1001"), 10, 20, 30, 40, QStringLiteral("CM-8"), QStringLiteral("E1")});
    EXPECT_EQ(rows("SELECT RoomBoard, Drugs, Others, ORFee, CMNumber, UserID FROM Medicare.tbMedCM"),
              QStringList{"10|20|30|40|CM-8|E1"});
    EXPECT_THROW(call("Medicare.dbo.Medic_SaveCM", {QStringLiteral("1001"), QStringLiteral("abc"), 0, 0, 0, QString(), QString()}),
                 db::DbError);
}

// The units' peso amount: the units the text begins with times the
// hospital's conversion factor; 0 without a factor or units.
TEST_P(ComputationSaveProcedures, ThePesoAmountOfUnits)
{
    const auto amount = [this](const char *procedure, const char *units) {
        return fmt::numberText(call(procedure, {QString::fromLatin1(units)}).number(QStringLiteral("Amount")));
    };
    EXPECT_EQ(amount("Medic_GetRVUPts", " 250 "), QStringLiteral("0"));
    db().execute(QStringLiteral("INSERT INTO Medicare.tbMedHospital (PCF) VALUES (40)"));
    EXPECT_EQ(amount("Medic_GetRVUPts", " 250 "), QStringLiteral("10000"));
    EXPECT_EQ(amount("Medic_GetNewRVUPts", "12.5"), QStringLiteral("500"));
    EXPECT_EQ(amount("Medic_GetNewRVUPts", ""), QStringLiteral("0"));
}

// The history of computations, a row each.
TEST_P(ComputationSaveProcedures, TheComputationHistory)
{
    call("Medicare..Medic_SaveComputedLog", {QStringLiteral(" 1001"), QStringLiteral("E1"), QStringLiteral("Computed!")});
    EXPECT_EQ(rows("SELECT IDNum, UserID, Remarks FROM Medicare.tbMedComputedLog"), QStringList{"1001|E1|Computed!"});
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM Medicare.tbMedComputedLog WHERE LogDate IS NOT NULL")).toInt(), 1);
}

CLAIMSDESK_ON_BOTH_ENGINES(ComputationSaveProcedures);
