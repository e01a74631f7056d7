// Claim Form 1's and the maternity care package's procedures on both
// engines: the form with its receiver and day, the member and employer it
// stores, the relationship, the attending doctor, the deletion that keeps
// the member, the other hospitals by member and order, the patient's stays
// and data by hospital number, and the maternity record written whole and
// read back.
#include "common/RecordMark.h"
#include "platform/db/DbError.h"
#include "tests/support/TestDatabase.h"

#include <gtest/gtest.h>

using namespace cd;

namespace {

// Exercises the Claim Form 1 and maternity procedures and compares what they return with what the
// tables hold. A first write goes straight to the procedure, while a write meant to replace or
// delete stored rows goes through `asForm1`, which notes those rows in the claim's mark before the
// write runs. The part builders describe the rows to note, and they differ in whether they cover a
// few columns or the whole row, and in whether the rows belong to a claim or to a member. Counts
// cover whole tables, so each test relies on starting without rows of its own kind.
class ClaimForm1Procedures : public test::EngineTest {
protected:
    QVariant value(const QString &sql, const db::Params &params = {}) { return db().scalar(sql, params); }
    // A table name cannot be bound as a parameter, so it is put into the SQL text; pass only fixed
    // names from the test itself.
    int count(const QString &table) { return value(QStringLiteral("SELECT COUNT(*) FROM %1").arg(table)).toInt(); }
    // Without a hospital number the procedure has only the claim's key to go by, and then it finds
    // no member from the patient's other stays.
    db::Recordset form1(const QString &key, const QString &hospNum = {})
    {
        return db().call(QStringLiteral("Medicare..Medic_GetForm1"), {key, hospNum});
    }
    // The arguments are matched by position, so their order must stay that of the procedure.
    // `birth` is a QVariant so that a test can pass a real date, a text date, an empty text or a
    // text that is no date.
    void saveMember(const QString &number, const QString &last, const QVariant &birth,
                    const QString &employer = QStringLiteral("01-2345678-9"))
    {
        db().call(QStringLiteral("Medicare..Medic_SaveMemberInfo"),
                  {number, QStringLiteral("2"), last, QStringLiteral("ANA"), QStringLiteral("REYES"),
                   QStringLiteral("12 RIZAL ST"), QStringLiteral("POBLACION"), QStringLiteral("6000"), employer, birth,
                   QStringLiteral("ACME O'HARA TRADING"), QStringLiteral("CEBU CITY"), QStringLiteral("H1"),
                   QStringLiteral("F")});
    }
    // A write as Claim Form 1 runs it: in the claim's turn, the rows the
    // window noted measured. Its parts, spelled here below their layer
    // (entry/Form1Entry.h, entry/ClaimSave.h): the form's member and
    // employer, the relationship, the rows the form's deletion drops whole,
    // the member's other hospitals whole.
    template <typename Write>
    void asForm1(const QString &claim, std::vector<RecordPart> parts, Write &&write)
    {
        // The turn belongs to the trimmed claim number, even when the procedure inside is called
        // with blanks around it.
        RecordMark mark = RecordMark::ofClaim(claim.trimmed());
        // All parts are noted before `save` runs the write, so the mark holds the rows as they
        // stood beforehand. The parts are moved out of the vector and must not be used after this
        // loop.
        for (RecordPart &part : parts)
            mark.note(db(), std::move(part));
        // An exception thrown by the write comes out of here to the caller; the test of a refused
        // relationship depends on that.
        mark.save(db(), std::forward<Write>(write));
    }
    // Covers just the member and employer numbers, not the receiver or the day of receipt.
    static RecordPart form1Part(const char *idNum)
    {
        return {QStringLiteral("Medicare.tbMedForm1"), {QStringLiteral("MemberNumber"), QStringLiteral("employernum")},
                QStringLiteral("IDNum = ?"), {QString::fromLatin1(idNum)}};
    }
    static RecordPart relationshipPart(const char *idNum)
    {
        return {QStringLiteral("Medicare.tbMedRelationship"),
                {QStringLiteral("MemberNumber"), QStringLiteral("Relationship")}, QStringLiteral("IDNum = ?"),
                {QString::fromLatin1(idNum)}};
    }
    // "*" takes in every column, which suits a write that drops or replaces the row as a whole.
    // The table must have an IDNum column.
    static RecordPart wholeRowsOf(const char *table, const char *idNum)
    {
        return {QString::fromLatin1(table), {QStringLiteral("*")}, QStringLiteral("IDNum = ?"), {QString::fromLatin1(idNum)}};
    }
    // These rows hang on the member and not on the claim, so the condition uses the member number
    // although the turn is still the claim's.
    static RecordPart otherHospitalsPart(const char *member)
    {
        return {QStringLiteral("Medicare.tbPHICOtherHospital"), {QStringLiteral("*")}, QStringLiteral("MemberNumber = ?"),
                {QString::fromLatin1(member)}};
    }
};

TEST_P(ClaimForm1Procedures, TheFormKeepsItsFirstReceiverAndShowsTheMemberAndEmployer)
{
    // The form stores the employee's ID but shows a name: E001 with the middle name MARIE must
    // come out as "LIZA M. RAMOS".
    db().execute(QStringLiteral("INSERT INTO Password.tbpasswordmain (EmployeeId, FirstName, MiddleName, LastName) "
                                "VALUES ('E001', 'LIZA', 'MARIE', 'RAMOS')"));
    // `saveMember` passes a zip code but no province. This row has to be there first, since the
    // member's stored province is checked against it below.
    db().execute(QStringLiteral("INSERT INTO Patient_Data.tbZipCode (ZipCode, Town, Province) "
                                "VALUES ('6000', 'CEBU CITY', 'CEBU')"));
    // The apostrophes here and in the employer's name must arrive as plain text. The birth date is
    // month first, so 03/07/1980 is read back as 7 March.
    saveMember(QStringLiteral("190501234567"), QStringLiteral("DELA CRUZ-O'NEIL"), QStringLiteral("03/07/1980"));
    // `saveMember` has no argument for the contact number, so it is set directly. The table holds
    // one employer at this point, and so no condition is needed.
    db().execute(QStringLiteral("UPDATE Medicare.tbMedEmployer SET ContactNum = '0321234567'"));
    const QString insert = QStringLiteral("Medicare..Medic_InsertUpdateForm1");
    // No form is stored for this claim yet, so the call runs without a mark. Its key ends in a
    // blank, and the second save without the blank must find the same row.
    db().call(insert, {QStringLiteral("1001 "), QStringLiteral("190501234567"), QStringLiteral("E001")});
    // Kept to compare with the day shown after the second save, which must not move it.
    const QDateTime received = value(QStringLiteral("SELECT Form1date FROM Medicare.tbMedForm1")).toDateTime();
    ASSERT_TRUE(received.isValid());
    // A later save by another clerk changes the member number only.
    asForm1(QStringLiteral("1001"), {form1Part("1001")},
            [&] { db().call(insert, {QStringLiteral("1001"), QStringLiteral("190501234567"), QStringLiteral("E002")}); });
    EXPECT_EQ(count(QStringLiteral("Medicare.tbMedForm1")), 1);
    // The second save passed E002, yet the first clerk stays on the form.
    EXPECT_EQ(value(QStringLiteral("SELECT Form1User FROM Medicare.tbMedForm1")).toString(), QStringLiteral("E001"));

    db::Recordset rs = form1(QStringLiteral(" 1001"));
    ASSERT_EQ(rs.recordCount(), 1);
    const std::pair<const char *, const char *> shown[] = {
        {"MemberNumber", "190501234567"}, {"MemberType", "2"},          {"LastName", "DELA CRUZ-O'NEIL"},
        {"FirstName", "ANA"},             {"MiddleName", "REYES"},       {"MemberSex", "F"},
        {"Street", "12 RIZAL ST"},        {"Barangay", "POBLACION"},     {"ZipCode", "6000"},
        {"EmployerNum", "01-2345678-9"},  {"Employer Name", "ACME O'HARA TRADING"},
        {"Employer Address", "CEBU CITY"}, {"ContactNum", "0321234567"}, {"Form1User", "LIZA M. RAMOS"}};
    for (const auto &[column, expected] : shown)
        EXPECT_EQ(rs.text(QLatin1String(column)), QString::fromUtf8(expected)) << column;
    EXPECT_EQ(rs.dateTime(QStringLiteral("BirthDate")).date(), QDate(1980, 3, 7));
    EXPECT_EQ(rs.dateTime(QStringLiteral("Form1date")), received);
    // The member's province is his zip code's.
    EXPECT_EQ(value(QStringLiteral("SELECT Province FROM Medicare.tbMedMember")).toString(), QStringLiteral("CEBU"));

    // Another stay of the same patient without a form of its own shows this
    // member, not received yet; a patient without any shows nothing.
    db().execute(QStringLiteral("INSERT INTO Patient_Data.tbPatient (IDNum, HospNum, AdmDate) VALUES "
                                "('1001', 'H1', '2024-01-05 08:00:00'), ('1002', 'H1', '2024-03-01 08:00:00')"));
    // Both stays carry H1, and only 1001 has a form. The member is taken from there, while the
    // receiver and the day stay null because 1002 itself has not been received.
    rs = form1(QStringLiteral("1002"), QStringLiteral("H1"));
    ASSERT_EQ(rs.recordCount(), 1);
    EXPECT_EQ(rs.text(QStringLiteral("MemberNumber")), QStringLiteral("190501234567"));
    EXPECT_TRUE(rs.isNull(QStringLiteral("Form1User")));
    EXPECT_TRUE(rs.isNull(QStringLiteral("Form1date")));
    EXPECT_TRUE(form1(QStringLiteral("1002"), QStringLiteral("H9")).isEmpty());
    // The stay of 1002 does carry H1 in the table, but the procedure looks for other stays only by
    // the hospital number it is given.
    EXPECT_TRUE(form1(QStringLiteral("1002")).isEmpty());
}

TEST_P(ClaimForm1Procedures, TheMembersBirthDateIsADateOrNothing)
{
    saveMember(QStringLiteral("A1"), QStringLiteral("ONE"), QDate(1975, 12, 31));
    // An empty text is accepted and stored as NULL, unlike a text that cannot be read as a date.
    saveMember(QStringLiteral("A2"), QStringLiteral("TWO"), QStringLiteral(""));
    EXPECT_EQ(value(QStringLiteral("SELECT BirthDate FROM Medicare.tbMedMember WHERE MemberNumber = 'A1'")).toDateTime().date(),
              QDate(1975, 12, 31));
    EXPECT_TRUE(value(QStringLiteral("SELECT BirthDate FROM Medicare.tbMedMember WHERE MemberNumber = 'A2'")).isNull());
    // A birth date that is no date, or a member without a number, stores nothing.
    EXPECT_THROW(saveMember(QStringLiteral("A3"), QStringLiteral("THREE"), QStringLiteral("31/31/1975")), db::DbError);
    // The date is a good one here, so the blank member number alone causes the refusal.
    EXPECT_THROW(saveMember(QStringLiteral(" "), QStringLiteral("FOUR"), QDate(1975, 1, 1)), db::DbError);
    // A1 and A2 only: neither refused call left a member behind.
    EXPECT_EQ(count(QStringLiteral("Medicare.tbMedMember")), 2);
    // Without an employer number no employer row is made.
    saveMember(QStringLiteral("A4"), QStringLiteral("FOUR"), QDate(1975, 1, 1), QString());
    // A1 and A2 name the same employer number and share one row, and A4 adds none.
    EXPECT_EQ(count(QStringLiteral("Medicare.tbMedEmployer")), 1);
}

TEST_P(ClaimForm1Procedures, RelationshipDoctorAndTheDeletionThatKeepsTheMember)
{
    saveMember(QStringLiteral("M1"), QStringLiteral("SANTOS"), QDate(1970, 1, 1));
    db().call(QStringLiteral("Medic_InsertUpdateForm1"), {QStringLiteral("2001"), QStringLiteral("M1"), QStringLiteral("E1")});
    const QString relation = QStringLiteral("Medicare..Medic_SaveMemberRelationship");
    // Both calls run in one turn under a mark noted before either of them. The second one's
    // trailing blank must still lead it to the row the first one made, so the count stays at 1.
    asForm1(QStringLiteral("2001"), {relationshipPart("2001")}, [&] {
        db().call(relation, {QStringLiteral("2001"), QStringLiteral("M1"), QStringLiteral("C")});
        db().call(relation, {QStringLiteral("2001 "), QStringLiteral("M1"), QString()});
    });
    EXPECT_EQ(count(QStringLiteral("Medicare.tbMedRelationship")), 1);
    // A null QString equals an empty one in Qt, so this passes whether the relationship was
    // cleared to NULL or to an empty text. What it rules out is that "C" was kept.
    EXPECT_EQ(value(QStringLiteral("SELECT Relationship FROM Medicare.tbMedRelationship")).toString(), QString());
    // "X" is refused where "C" and an empty value were taken, so the procedure checks the code
    // before it stores it.
    EXPECT_THROW(asForm1(QStringLiteral("2001"), {relationshipPart("2001")},
                         [&] { db().call(relation, {QStringLiteral("2001"), QStringLiteral("M1"), QStringLiteral("X")}); }),
                 db::DbError);

    // The form for 2001 exists by now; the result is empty because no doctor is set on it.
    EXPECT_TRUE(db().call(QStringLiteral("Medic_GetForm1AttendingDoc"), {QStringLiteral("2001")}).isEmpty());
    db().execute(QStringLiteral("INSERT INTO Build_File.tbcoDoctor (DoctorID, LastName, FirstName, MiddleName) "
                                "VALUES ('D7', 'REYES', 'JOSE', 'LUNA')"));
    // The doctor is written straight into the table, which holds this one form, so no condition is
    // needed.
    db().execute(QStringLiteral("UPDATE Medicare.tbMedForm1 SET doctorid = 'D7'"));
    const db::Recordset doctor = db().call(QStringLiteral("Medic_GetForm1AttendingDoc"), {QStringLiteral(" 2001")});
    ASSERT_EQ(doctor.recordCount(), 1);
    EXPECT_EQ(doctor.text(QStringLiteral("DoctorID")), QStringLiteral("D7"));
    EXPECT_EQ(doctor.text(QStringLiteral("PxName")), QStringLiteral("REYES, JOSE LUNA"));

    // Gives the member a row of his own outside the form, so that the deletion has something it
    // must leave alone.
    db().execute(QStringLiteral("INSERT INTO Medicare.tbPHICOtherHospital (MemberNumber, OrderNum, HospitalName) "
                                "VALUES ('M1', 1, 'ST. LUKE')"));
    // The deletion empties two tables for the claim, so the mark has to hold the whole rows of
    // both.
    asForm1(QStringLiteral("2001"),
            {wholeRowsOf("Medicare.tbMedForm1", "2001"), wholeRowsOf("Medicare.tbMedRelationship", "2001")},
            [&] { db().call(QStringLiteral("Medicare..Medic_DeleteForm1Entry"), {QStringLiteral("2001 ")}); });
    EXPECT_EQ(count(QStringLiteral("Medicare.tbMedForm1")), 0);
    EXPECT_EQ(count(QStringLiteral("Medicare.tbMedRelationship")), 0);
    EXPECT_EQ(count(QStringLiteral("Medicare.tbMedMember")), 1);
    // The employer was stored along with the member and, like him, outlives the form.
    EXPECT_EQ(count(QStringLiteral("Medicare.tbMedEmployer")), 1);
    EXPECT_EQ(count(QStringLiteral("Medicare.tbPHICOtherHospital")), 1);
}

TEST_P(ClaimForm1Procedures, AnOtherHospitalRowIsReplacedByMemberAndOrder)
{
    const QString call = QStringLiteral("Medicare..sp_PHIC_OtherHospital");
    // Values are matched by position: the room charge is the fourth, the order number the eighth.
    // The fifth, "1,500.00", has a thousands comma and is read back as 1500 in Drugs; the member
    // number has a trailing blank that must not be stored.
    auto row = [](const char *hospital, int order, const char *room) {
        return db::Params{QStringLiteral("M1 "), QStringLiteral("12/28/2019-01/03/2020"), QString::fromUtf8(hospital),
                          QString::fromLatin1(room), QStringLiteral("1,500.00"), QString(), QStringLiteral("0"),
                          order, QStringLiteral("100"), QString(), QStringLiteral("50.5")};
    };
    db().call(call, row("ST. LUKE'S", 1, "2000"));
    db().call(call, row("CHONG HUA", 2, "300.25"));
    // A row stored again, as the form's save replaces it.
    asForm1(QStringLiteral("1001"), {otherHospitalsPart("M1")},
            [&] { db().call(call, row("ST. LUKE'S MEDICAL", 1, "2500")); });
    // Sorted by order number so that the values read below come from the replaced row, order 1,
    // and not from CHONG HUA.
    const db::Recordset rs = db().query(QStringLiteral("SELECT MemberNumber, OrderNum, HospitalName, RoomAndBoard, Drugs, "
                                                       "Others, PhysicianFee, SurgeonFee, AnesFee "
                                                       "FROM Medicare.tbPHICOtherHospital ORDER BY OrderNum"));
    // Three calls leave two rows.
    ASSERT_EQ(rs.recordCount(), 2);
    EXPECT_EQ(rs.text(QStringLiteral("MemberNumber")), QStringLiteral("M1"));
    EXPECT_EQ(rs.text(QStringLiteral("HospitalName")), QStringLiteral("ST. LUKE'S MEDICAL"));
    EXPECT_EQ(rs.money(QStringLiteral("RoomAndBoard")), num::Currency::fromDouble(2500));
    EXPECT_EQ(rs.money(QStringLiteral("Drugs")), num::Currency::fromDouble(1500));
    EXPECT_EQ(rs.money(QStringLiteral("Others")), num::Currency());
    EXPECT_EQ(rs.money(QStringLiteral("AnesFee")), num::Currency::fromDouble(50.5));
    // An amount that is no amount stores nothing.
    db::Params bad = row("X", 3, "12 PESOS");
    // Order 3 is not in use, so if anything of this row were stored the count below would be 3.
    EXPECT_THROW(db().call(call, bad), db::DbError);
    EXPECT_EQ(count(QStringLiteral("Medicare.tbPHICOtherHospital")), 2);
}

TEST_P(ClaimForm1Procedures, ThePatientsStaysAndHisOwnData)
{
    db().execute(QStringLiteral("INSERT INTO Patient_Data.tbMaster (hospnum, LastName, FirstName, MiddleName, BirthDate, "
                                "HouseStreet, Barangay, ZipCode, Province) VALUES ('H1', 'DIAZ', 'ROSA', 'LIM', "
                                "'1990-06-15 00:00:00', '5 MABINI', 'LAHUG', '6000', 'CEBU')"));
    // One stay is an admission with a discharge and an account number, the other an outpatient
    // visit with neither. They sit in two tables, and the search has to bring both together.
    db().execute(QStringLiteral("INSERT INTO Patient_Data.tbPatient (IDNum, HospNum, AdmDate, DcrDate, AccountNum) VALUES "
                                "('3001', 'H1', '2020-06-20 09:00:00', '2020-06-23 10:00:00', 'A-77')"));
    db().execute(QStringLiteral("INSERT INTO Patient_Data.tbOutPatient (IDNum, HospNum, AdmDate) VALUES "
                                "('5001B', 'H1', '2024-02-01 09:00:00')"));
    const QString search = QStringLiteral("Patient_Data..proc_Bar_Search_Patient");
    // The second argument chooses the result: "10" lists the stays, "11" gives the patient's own
    // data, and another value such as "12" is an error.
    db::Recordset stays = db().call(search, {QStringLiteral("H1"), QStringLiteral("10")});
    ASSERT_EQ(stays.recordCount(), 2);
    // The order of the columns is checked too, since the stays below are read by position.
    EXPECT_EQ(stays.columns(), (QStringList{"Hospital #", "Admission #", "Admission Date", "Discharge Date", "Age",
                                            "Address", "Account #"}));
    EXPECT_EQ(stays.text(1), QStringLiteral("5001B")); // the latest first
    stays.moveNext();
    const QStringList second = {stays.text(0), stays.text(1), stays.text(2), stays.text(3), stays.text(4),
                                stays.text(5), stays.text(6)};
    // The age is that at the time of the stay, not today's: born 15 June 1990 and admitted 20 June
    // 2020 makes 30. Dates come as text without the time, and the address puts the province before
    // the zip code.
    EXPECT_EQ(second, (QStringList{"H1", "3001", "06/20/2020", "06/23/2020", "30", "5 MABINI, LAHUG, CEBU, 6000",
                                   "A-77"}));
    const db::Recordset own = db().call(search, {QStringLiteral("H1"), QStringLiteral("11")});
    ASSERT_EQ(own.recordCount(), 1);
    EXPECT_EQ(own.text(QStringLiteral("Last Name")), QStringLiteral("DIAZ"));
    EXPECT_EQ(own.text(QStringLiteral("HouseStreet")), QStringLiteral("5 MABINI"));
    EXPECT_EQ(own.dateTime(QStringLiteral("Birth Date")).date(), QDate(1990, 6, 15));
    EXPECT_TRUE(db().call(search, {QStringLiteral("H9"), QStringLiteral("11")}).isEmpty());
    // An unknown hospital number gives an empty result for either kind, not an error.
    EXPECT_TRUE(db().call(search, {QStringLiteral("H9"), QStringLiteral("10")}).isEmpty());
    EXPECT_THROW(db().call(search, {QStringLiteral("H1"), QStringLiteral("12")}), db::DbError);
}

TEST_P(ClaimForm1Procedures, TheMaternityRecordIsWrittenWholeAndReadBack)
{
    // The claim's key takes index 0, so indexes 1 to 31 below are also the positions of the
    // record's values.
    db::Params args{QStringLiteral(" 4001 ")};
    // Each value carries its own number, so one stored in the wrong column would show. The
    // semicolon and the apostrophe must come back unchanged.
    for (int i = 1; i <= 31; ++i)
        args.push_back(QStringLiteral("V%1 ;O'B").arg(i));
    const int dates[] = {1, 4, 11, 28};
    // The remainder keeps the day to one digit after the "0": indexes 1, 4, 11 and 28 give days 1,
    // 4, 2 and 1. A multiple of 9 added to the list would give day 00, which is no date.
    for (int i : dates)
        args[static_cast<size_t>(i)] = QStringLiteral("03/0%1/2024").arg(i % 9);
    // This value and the one at index 29 carry a time of day, which must be kept: they are read
    // back as DeliveryDate and DCRDate.
    args[19] = QStringLiteral("03/09/2024 14:05:00");
    args[29] = QStringLiteral("03/11/2024 09:30:00");
    const QString save = QStringLiteral("Medicare..Medic_SaveMaternity");
    // As the maternity window saves: its mark holds the whole row, which
    // the save replaces (entry/Maternity.h).
    const auto asMaternity = [&](const db::Params &a) {
        // On the first save the mark finds no row for the claim; on the second it holds the row
        // about to be replaced.
        asForm1(QStringLiteral("4001"), {wholeRowsOf("Medicare.tbMedMaternity", "4001")},
                [&] { db().call(save, a); });
    };
    asMaternity(args);
    // Only index 5 changes between the two saves, and it comes back as MenarcheAge, which shows
    // that the second save took effect.
    args[5] = QStringLiteral("AGE 13");
    asMaternity(args); // a second save replaces the record
    EXPECT_EQ(count(QStringLiteral("Medicare.tbMedMaternity")), 1);

    const db::Recordset rs = db().call(QStringLiteral("Medicare..Medic_GetMaternityInfo"), {QStringLiteral("4001")});
    ASSERT_EQ(rs.recordCount(), 1);
    // As many columns as there are values after the claim's key.
    ASSERT_EQ(rs.fieldCount(), 31);
    EXPECT_EQ(rs.text(QStringLiteral("MenarcheAge")), QStringLiteral("AGE 13"));
    EXPECT_EQ(rs.text(QStringLiteral("PospartumRemarks")), QStringLiteral("V31 ;O'B"));
    // A date given without a time is stored as midnight.
    EXPECT_EQ(rs.dateTime(QStringLiteral("PrenatalDate")), QDateTime(QDate(2024, 3, 1), QTime(0, 0)));
    EXPECT_EQ(rs.dateTime(QStringLiteral("DeliveryDate")), QDateTime(QDate(2024, 3, 9), QTime(14, 5)));
    EXPECT_EQ(rs.dateTime(QStringLiteral("DCRDate")), QDateTime(QDate(2024, 3, 11), QTime(9, 30)));

    // A date that is no date, or no claim, changes nothing.
    db::Params bad = args;
    bad[1] = QStringLiteral("13/45/2024");
    EXPECT_THROW(db().call(save, bad), db::DbError);
    // Starting again from the good values leaves the blank key as the only thing wrong.
    bad = args;
    bad[0] = QStringLiteral("  ");
    EXPECT_THROW(db().call(save, bad), db::DbError);
    EXPECT_EQ(db().call(QStringLiteral("Medic_GetMaternityInfo"), {QStringLiteral("4001")}).text(QStringLiteral("MenarcheAge")),
              QStringLiteral("AGE 13"));
    // A claim with no maternity record gives an empty result and not a row of nulls.
    EXPECT_TRUE(db().call(QStringLiteral("Medic_GetMaternityInfo"), {QStringLiteral("4002")}).isEmpty());
}

} // namespace

CLAIMSDESK_ON_BOTH_ENGINES(ClaimForm1Procedures);
