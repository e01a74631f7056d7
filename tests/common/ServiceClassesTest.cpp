/*
 * Exercises late-submission marks, membership and supervisor lookups, petty cash vouchers,
 * doctors' payments and purging against a real test database. Results are read back with plain SQL
 * or through the objects' getters. Writes that depend on what a window showed follow one order:
 * note the rows as they stand, open the unit of work, check or declare them, write, then commit.
 * Helpers in the tests repeat that order, so the service methods run under the conditions their
 * callers give them. Some cases change the shared globals (site code, logged-in user), and the
 * steps after them depend on it.
 */
#include "common/AdditionalClass.h"
#include "common/Globals.h"
#include "common/LateSubmission.h"
#include "common/ServiceError.h"
#include "common/SaveTurns.h"
#include "common/Sites.h"
#include "platform/db/DbError.h"
#include "tests/common/SharedFixtures.h"
#include "tests/support/ProgramTest.h"

#include <gtest/gtest.h>

using namespace cd;
using cd::test::at;

class ServiceClasses : public test::ProgramTest {
protected:
    // As the computation's save stores the mark: in its unit, the claim's
    // row measured before it is replaced.
    void storeLate(const QString &key, bool late)
    {
        // The transaction is opened before the row is declared and written, so both belong to one
        // unit; without the commit at the end nothing would be kept for the reads that follow.
        db::Database &d = db();
        db::Transaction save(d);
        // The key is trimmed here but handed on untrimmed below: the measured row must be the one
        // really written, while the trimming of the stored key is left to UpdateLateSubmission,
        // which is what the test checks.
        d.noteMeasured({QStringLiteral("Medicare.tbMedLateSubmission"), {QStringLiteral("*")}, QStringLiteral("IDNum = ?"),
                        {key.trimmed()}});
        modTemp::gLateSubmission().UpdateLateSubmission(d, key, late);
        save.commit();
    }
};

TEST_P(ServiceClasses, LateSubmissionMarkTrimmedStoredAndRead)
{
    auto &late = modTemp::gLateSubmission();
    // Compares addresses: the reference kept here is the same object that storeLate fetches for
    // itself on each call.
    EXPECT_EQ(&late, &modTemp::gLateSubmission()) << "one instance";
    test::admission(db(), "100", "H", "2024-01-01 08:00", "2024-01-05 08:00");
    // Stored under " 100 " and looked up as '100' in SQL, then read with "100 ": blanks on either
    // side must not make a second claim.
    storeLate(" 100 ", true);
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT LateSubmission FROM Medicare.tbMedLateSubmission WHERE IDNum = '100'"))
                  .toLongLong(),
              1);
    EXPECT_TRUE(late.LateSubmissionInfo(db(), "100 "));
    storeLate("100", false);
    EXPECT_FALSE(late.LateSubmissionInfo(db(), "100"));
    // Needs no WHERE, since claim 100 has the one row in the table. NULL, a missing row and a
    // stored false must all read as not late.
    db().execute(QStringLiteral("UPDATE Medicare.tbMedLateSubmission SET LateSubmission = NULL"));
    EXPECT_FALSE(late.LateSubmissionInfo(db(), "100")) << "NULL is not late";
    EXPECT_FALSE(late.LateSubmissionInfo(db(), "999")) << "no row is not late";
    EXPECT_FALSE(late.ComputationInBilling(db(), "100"));
}

// The mark is dated when it is set or changes: stored again as it stands,
// it keeps its row as it was.
TEST_P(ServiceClasses, LateSubmissionMarkStoredAgainKeepsItsDate)
{
    auto &late = modTemp::gLateSubmission();
    test::admission(db(), "100", "H", "2024-01-01 08:00", "2024-01-05 08:00");
    const QString mark = QStringLiteral("SELECT LateSubmission, UpdatedOn FROM Medicare.tbMedLateSubmission WHERE IDNum = '100'");
    // Joins mark and date into one text, so a change in either shows in a single comparison; with
    // no row it gives an empty text.
    const auto row = [&] {
        const db::Recordset rs = db().query(mark);
        return rs.isEmpty() ? QString() : rs.text(QStringLiteral("LateSubmission")) + u'|' + rs.text(QStringLiteral("UpdatedOn"));
    };
    storeLate("100", true);
    // Sets the date back to a fixed moment. Two stores in quick succession could otherwise carry
    // the same time, and a row wrongly dated anew would pass as unchanged.
    db().execute(QStringLiteral("UPDATE Medicare.tbMedLateSubmission SET UpdatedOn = ?"),
                 {QDateTime(QDate(2024, 1, 20), QTime(14, 5, 33))});
    const QString set = row();
    storeLate("100", true);
    EXPECT_EQ(row(), set);
    storeLate("100", false);
    EXPECT_NE(row(), set);
    EXPECT_FALSE(late.LateSubmissionInfo(db(), "100"));
    // Three stores of the same claim leave one row: the mark is replaced, not added to.
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM Medicare.tbMedLateSubmission")).toLongLong(), 1);
}

TEST_P(ServiceClasses, LateSubmissionErrorsTellWhereTheyFailed)
{
    auto &late = modTemp::gLateSubmission();
    // The table is dropped inside a transaction that is never committed here, so the test does not
    // make the loss permanent.
    db::Transaction t(db());
    db().execute(QStringLiteral("DROP TABLE Medicare.tbMedPayment"));
    try {
        // ComputationInBilling reads the dropped table, so the database's failure must arrive as a
        // ServiceError naming its source; an exception of another type would pass this handler and
        // fail the test.
        late.ComputationInBilling(db(), "100");
        FAIL() << "no error";
    } catch (const ServiceError &e) {
        EXPECT_EQ(e.source(), QStringLiteral("LateSubmission"));
        EXPECT_FALSE(e.message().isEmpty());
    }
}

TEST_P(ServiceClasses, AdmittingMembershipType)
{
    db().execute(QStringLiteral("INSERT INTO Medicare.tbAdmPHICtable (PHICCode, PHICDescription) VALUES ('SSS', 'SSS Member')"));
    // Patient 1 holds a code that the table above describes; patient 2 holds NULL, for which the
    // lookup returns false.
    db().execute(QStringLiteral("INSERT INTO Patient_Data.tbPatient (IDNum, Kelmundo) VALUES ('1', 'SSS'), ('2', NULL)"));
    AdditionalClass a;
    EXPECT_TRUE(a.GetKelmundo(db(), "1"));
    EXPECT_EQ(a.PHICCode(), QStringLiteral("SSS"));
    EXPECT_EQ(a.PHICDescription(), QStringLiteral("SSS Member"));
    EXPECT_FALSE(a.GetKelmundo(db(), "2"));
    // The same object served patient 1 just before, so a leftover "SSS" would show here. Qt
    // compares a null and an empty QString as equal, so either one passes.
    EXPECT_EQ(a.PHICCode(), QString()) << "an earlier claim's type is cleared";
    EXPECT_EQ(a.PHICDescription(), QString());
}

TEST_P(ServiceClasses, SupervisorAccountWithoutItsAccessCode)
{
    // The two accounts share department and first right and differ in the second, 'S' against 'U';
    // that is what separates the supervisor from the other user.
    db().execute(QStringLiteral("INSERT INTO Password.tbpasswordmain (EmployeeId, departmentid, Password, Right_Code1, "
                                "Right_Code2) VALUES ('S1', '8', 'A1B2C3', 'A', 'S'), ('U1', '8', 'FFEE', 'A', 'U')"));
    AdditionalClass a;
    a.GetPassword(db(), "S1");
    EXPECT_EQ(a.GetUserCode(), QStringLiteral("S1"));
    a.GetPassword(db(), "U1");
    EXPECT_EQ(a.GetUserCode(), QStringLiteral("S1")) << "no supervisor account: unchanged";
}

TEST_P(ServiceClasses, PettyCashVoucherTrimmedAndReplaced)
{
    AdditionalClass a;
    // Saved as its one caller, the petty cash window, saves it: in the
    // claim's turn, the voucher measured as the window noted it.
    const auto save = [&](const char *idNum, const char *orNumber, const char *datePaid, const char *paymentFor,
                          const char *entry) {
        // The trimmed key serves the mark and the voucher's part, while InsertPettycash receives
        // the raw text and must do its own trimming.
        const QString key = QString::fromLatin1(idNum).trimmed();
        RecordMark voucher = RecordMark::ofClaim(key);
        voucher.note(db(), AdditionalClass::PettycashPart(key));
        voucher.save(db(), [&] { a.InsertPettycash(db(), idNum, orNumber, datePaid, paymentFor, entry); });
    };
    save(" 100 ", " OR55 ", "03/15/2024", " Medicines ", " 1500 ");
    save("100", "OR56", "03/16/2024", "Laboratory", "700");
    const auto rs = db().query(QStringLiteral("SELECT IDNum, ORNumber, DatePaid, PaymentFor, Entry FROM Medicare.tbMedPettyCash"));
    // Asserted rather than expected, because the reads below need a row. The query has no WHERE,
    // so the count covers the whole table before claim 101 is added.
    ASSERT_EQ(rs.recordCount(), 1) << "one voucher per claim";
    EXPECT_EQ(rs.text(QStringLiteral("ORNumber")), QStringLiteral("OR56"));
    EXPECT_EQ(rs.dateTime(QStringLiteral("DatePaid")).date(), QDate(2024, 3, 16));
    // The entry "x" is not a number, yet the voucher is still stored and its purpose trimmed from
    // " Meds " to "Meds".
    save("101", "OR57", "03/16/2024", " Meds ", "x");
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT PaymentFor FROM Medicare.tbMedPettyCash WHERE IDNum = '101'")).toString(),
              QStringLiteral("Meds"));
}

TEST_P(ServiceClasses, DoctorPaymentInOneTransaction)
{
    db().execute(QStringLiteral("INSERT INTO Medicare.tbMedDoctors (IDNum, DocCode, doccount) VALUES ('1', 'D1', '1'), ('1', 'D1', '2')"));
    AdditionalClass real;
    // Stored as its one caller, the doctors' payment window, stores it: in
    // the claim's turn, the doctor row measured as the window noted it.
    struct Measured {
        db::Database &db;
        AdditionalClass &a;
        // The unnamed first parameter keeps the calls shaped like the real method's; the work goes
        // through the database held by the struct.
        bool SavePaymentDoctor(db::Database &, const char *idNum, const char *orNumber, const char *docCode,
                               double amount, const char *datePaid, double wTax, double net, double vat,
                               double taxablePF, int taxRate, const char *userId, const char *docCount,
                               const char *docType = "")
        {
            const QString key = QString::fromLatin1(idNum);
            RecordMark row = RecordMark::ofClaim(key);
            row.note(db, AdditionalClass::PaymentDoctorPart(key, QString::fromLatin1(docCode), QString::fromLatin1(docCount),
                                                            QString::fromLatin1(docType)));
            // The row was noted before the unit opens and is compared again inside it, ahead of
            // the write. The commit follows even when false is returned; an exception skips it.
            ClaimUnit unit(db, key);
            row.ensureUnchanged(db);
            const bool stored = a.SavePaymentDoctor(db, key, QString::fromLatin1(orNumber), QString::fromLatin1(docCode),
                                                    amount, QString::fromLatin1(datePaid), wTax, net, vat, taxablePF,
                                                    taxRate, QString::fromLatin1(userId), QString::fromLatin1(docCount),
                                                    QString::fromLatin1(docType));
            unit.commit();
            return stored;
        }
    } a{db(), real};
    // Selects by number alone, so it names a single row only while claim 1's rows are the only
    // ones; claim 2's rows, added further down, use number 2 again.
    const auto payment = [this](const char *count) {
        return db().query(QStringLiteral("SELECT OrNumber, Payment, DatePaid, taxrate FROM Medicare.tbMedDoctors "
                                         "WHERE doccount = ?"),
                          {count});
    };
    EXPECT_TRUE(a.SavePaymentDoctor(db(), "1", "OR9", "D1", 1500.5, "03/15/2024", 150, 1350.5, 0, 1500.5, 10, "E1", "2"));
    EXPECT_DOUBLE_EQ(payment("2").number(QStringLiteral("Payment")), 1500.5);
    EXPECT_EQ(payment("2").integer(QStringLiteral("taxrate")), 10);
    EXPECT_TRUE(payment("1").isNull(QStringLiteral("Payment"))) << "only that doctor row";
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM Medicare.tbMedDoctorPFPayment")).toLongLong(), 0)
        << "elsewhere than ZUNTA, one statement";

    globals().gSiteCode = QString::fromLatin1(site::ZUNTA);
    EXPECT_TRUE(a.SavePaymentDoctor(db(), "1", "OR10", "D1", 200, "03/16/2024", 0, 200, 0, 200, 0, "E1", "1"));
    const auto pf = db().query(QStringLiteral("SELECT IDNum, Amount, ORNumber FROM Medicare.tbMedDoctorPFPayment"));
    ASSERT_EQ(pf.recordCount(), 1);
    EXPECT_EQ(pf.text(QStringLiteral("IDNum")), QStringLiteral("1"));
    EXPECT_DOUBLE_EQ(pf.number(QStringLiteral("Amount")), 200.0);
    // A row the claim does not have is not stored, and says so.
    EXPECT_FALSE(a.SavePaymentDoctor(db(), "1", "OR10", "D1", 200, "03/16/2024", 0, 200, 0, 200, 0, "E1", "3"));
    EXPECT_FALSE(a.SavePaymentDoctor(db(), "1", "OR10", "D9", 200, "03/16/2024", 0, 200, 0, 200, 0, "E1", "1"));
    // Still the one row from OR10: a payment that finds no doctor row leaves no site record
    // either.
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM Medicare.tbMedDoctorPFPayment")).toLongLong(), 1);

    // The site's record fails: its error reaches the caller with its text,
    // and the doctor row keeps its earlier payment.
    db::Transaction outer(db());
    // Dropped inside the outer transaction, whose rollback below brings the table back.
    db().execute(QStringLiteral("DROP TABLE Medicare.tbMedDoctorPFPayment"));
    try {
        a.SavePaymentDoctor(db(), "1", "OR11", "D1", 999, "03/17/2024", 0, 999, 0, 999, 0, "E1", "1");
        ADD_FAILURE() << "the failure was not reported";
    } catch (const db::DbError &e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("tbmeddoctorpfpayment"), Qt::CaseInsensitive))
            << e.message().toStdString();
    }
    // Reading OR10 here also shows that the outer transaction stays usable after the failed
    // payment within it.
    EXPECT_EQ(payment("1").text(QStringLiteral("OrNumber")), QStringLiteral("OR10"));
    // "someday" is no date and gives false. With the site's table gone, reaching that insert would
    // have thrown, so the refusal comes before it.
    EXPECT_FALSE(a.SavePaymentDoctor(db(), "1", "OR11", "D1", 999, "someday", 0, 999, 0, 999, 0, "E1", "1"));
    outer.rollback();

    // The one row named by the doctor (his code read without blanks), the
    // number as stored and the role: a doctor in two roles numbered alike,
    // numbers that read alike; two rows alike in all three take nothing.
    globals().gSiteCode.clear();
    db().execute(QStringLiteral("INSERT INTO Medicare.tbMedDoctors (IDNum, DocCode, doccount, DocType) VALUES "
                                "('2', 'D1', '2', 'P'), ('2', 'D1', '2', 'S'), ('2', 'DA', '1', 'P'), "
                                "('2', 'DA ', '01', 'S'), ('2', 'DC', '3', 'P'), ('2', 'DC', '3', 'P')"));
    EXPECT_TRUE(a.SavePaymentDoctor(db(), "2", "OR-2", "D1", 700, "03/15/2024", 0, 700, 0, 700, 0, "E1", "2", "P"));
    // The number is matched as text: "01" with role S finds the row 'DA ' and leaves 'DA' numbered
    // '1' alone.
    EXPECT_TRUE(a.SavePaymentDoctor(db(), "2", "OR-3", "DA", 500, "03/15/2024", 0, 500, 0, 500, 0, "E1", "01", "S"));
    EXPECT_FALSE(a.SavePaymentDoctor(db(), "2", "OR-4", "DC", 800, "03/15/2024", 0, 800, 0, 800, 0, "E1", "3", "P"));
    // No row has both '1' and S: DA's '1' is role P, and its S row is numbered '01'.
    EXPECT_FALSE(a.SavePaymentDoctor(db(), "2", "OR-4", "DA", 800, "03/15/2024", 0, 800, 0, 800, 0, "E1", "1", "S"));
    const db::Recordset paid = db().query(QStringLiteral("SELECT DocCode, doccount, DocType, OrNumber FROM "
                                                         "Medicare.tbMedDoctors WHERE IDNum = '2'"));
    QStringList rows;
    for (const db::Row &r : paid.rows())
        rows << QStringList{r.value(0).toString(), r.value(1).toString(), r.value(2).toString(),
                            db::Recordset::toText(r.value(3))}
                    .join(u'|');
    // The query sets no order, so the texts are sorted. A blank sorts before '|', which puts "DA
    // |01" ahead of "DA|1"; an unpaid row ends in an empty number.
    rows.sort();
    EXPECT_EQ(rows, (QStringList{"D1|2|P|OR-2", "D1|2|S|", "DA |01|S|OR-3", "DA|1|P|", "DC|3|P|", "DC|3|P|"}));
}

// The purge deletes a claim only as the clerk saw it when asked: changed
// since, or never asked about, it stays.
TEST_P(ServiceClasses, PurgeOnlyWhatTheClerkWasAskedAbout)
{
    db().execute(QStringLiteral("INSERT INTO Medicare.tbMedPatient (IDNum, ForPurging) VALUES ('9', '1'), ('8', '1')"));
    test::logIn(fresh(), "E42");
    db::Database &program = globals().db();
    const auto stays = [&](const char *key) {
        return db().scalar(QStringLiteral("SELECT COUNT(*) FROM Medicare.tbMedPatient WHERE IDNum = ?"),
                           {QString::fromLatin1(key)})
                   .toLongLong() == 1;
    };

    // One mark covers both claims, yet each is judged by itself: the change to 8 below does not
    // stop 9 from being purged with this same mark.
    const ClaimRowsMark asked = ClaimRowsMark::note(program, {QStringLiteral("9"), QStringLiteral("8")});
    // Written through another connection, and to a remark that has no part in the purge flag: a
    // change to any such column is enough to refuse.
    fresh().openAnother()->execute(QStringLiteral("UPDATE Medicare.tbMedPatient SET FooterRemarks = 'seen' WHERE IDNum = '8'"));
    EXPECT_THROW(modTemp::gAdditional().PurgeData(program, "8", "E42", asked), RecordChanged);
    EXPECT_TRUE(stays("8")) << "changed while the question was open";
    // This mark is fresh but names claim 9 alone. Purging 8 with it is reported as a wrong
    // argument, distinct from the RecordChanged of a stale mark.
    EXPECT_THROW(modTemp::gAdditional().PurgeData(program, "8", "E42", ClaimRowsMark::note(program, {"9"})),
                 std::invalid_argument);
    EXPECT_TRUE(stays("8")) << "never asked about";

    EXPECT_TRUE(modTemp::gAdditional().PurgeData(program, "9", globals().gUser->employeecode, asked));
    EXPECT_FALSE(stays("9"));
    // The purge leaves a log entry under the claim's number with the user code passed in, after
    // the claim's own row is gone.
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT userid FROM Medicare.tbMedLogs WHERE IDNum = '9'")).toString(),
              QStringLiteral("E42"));
    resetGlobals();
}

// Tests written with TEST_P run only once their suite is instantiated, which this does for the two
// engines.
CLAIMSDESK_ON_BOTH_ENGINES(ServiceClasses);
