// The server procedures of the coding dialogs, on small fixtures: service
// dates, doctors' orders and payment lists, doctors' names, the medical
// records' procedures and admission diagnosis.
#include "coding/DoctorOrder.h"
#include "coding/DoctorServices.h"
#include "platform/db/DbError.h"
#include "tests/support/TestDatabase.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace cd;

namespace {

// Claims 100 and 101 share doctor D1, so a procedure that forgets the claim number in its
// condition shows up as a change or an extra row in the other claim.
class CodingProcedures : public test::EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        // A fatal failure or a skip in the base set-up returns from that function only. Without
        // this check the inserts below would still be tried on a database that may not be ready.
        if (HasFatalFailure() || IsSkipped())
            return;
        // D9 is left out although he has a row on claim 100, which gives the lists a doctor
        // without a name. D2 has no middle name, to show that a name then ends without a stray
        // blank.
        db().execute("INSERT INTO Build_File.tbcoDoctor (DoctorID, LastName, FirstName, MiddleName) VALUES "
                     "('D1', 'SANTOS', 'MARIA', 'LUZ'), ('D2', 'REYES', 'JOSE', NULL)");
        // The actual fee is always twice the Medicare one, so the tests can tell the two columns
        // apart. DocOrder is not set and stays NULL.
        const auto doctorRow = [this](const char *idNum, const char *code, const char *count, double pf) {
            db().execute("INSERT INTO Medicare.tbMedDoctors (IDNum, DocCode, doccount, DocType, actualPF, MedicarePF) "
                         "VALUES (?, ?, ?, 'P', ?, ?)",
                         {idNum, code, count, pf * 2, pf});
        };
        // The row numbers are text and run against the order of the codes: D1 has "10", D2 "2" and
        // D9 "1". Sorted as plain text "10" would come before "2", so a wrong sort is visible.
        doctorRow("100", "D1", "10", 1000);
        doctorRow("100", "D2", "2", 500);
        doctorRow("100", "D9", "1", 100);
        doctorRow("101", "D1", "1", 700);
    }
    // Reads a column by its position rather than its name. A NULL comes out as empty text, which
    // is how the expected lists write it.
    QStringList column(const db::Recordset &rs, int col)
    {
        QStringList out;
        for (const db::Row &r : rs.rows())
            out << db::Recordset::toText(r.value(col));
        return out;
    }
};

TEST_P(CodingProcedures, ServiceDatesAreWrittenByClaimDoctorAndPosition)
{
    // As the service dates' dialog saves them, measured by what it read.
    const auto save = [this](const char *date, const char *order, const char *group) {
        db::Database &d = db();
        // The mark is read before the transaction begins and checked inside it, ahead of the
        // write. If the call throws, the commit is never reached.
        RecordMark read = coding::serviceDatesMark(d, QStringLiteral("200B"));
        db::Transaction unit(d);
        read.ensureUnchanged(d);
        db().call("Medicare..Medic_SaveOPServices", {"200B", QString::fromLatin1(date), QString::fromLatin1(order), "D1",
                                                     QString::fromLatin1(group)});
        unit.commit();
    };
    save("3/5/2024", "1", "1");
    save("03/07/2024", "2", "1");
    save("1/9/24", "1", "2"); // the same position again: written over
    // Ordered by the position, so the row that was written over comes first whatever order the
    // engine stores rows in.
    const db::Recordset rs = db().query("SELECT OrderNum, DateDischarges, GroupNum FROM Medicare.tbMedicOutDischarges "
                                        "ORDER BY OrderNum");
    ASSERT_EQ(rs.recordCount(), 2);
    // "1/9/24" is read month first and with a two-digit year, which makes it 9 January 2024. The
    // position's first date, 5 March, is gone.
    EXPECT_EQ(db::Recordset::normalise(rs.rows()[0].value(1)).toDateTime().date(), QDate(2024, 1, 9));
    // The group came along with the later save: it is a value that gets replaced and not part of
    // what identifies the row.
    EXPECT_EQ(rs.rows()[0].value(2).toInt(), 2);
    EXPECT_EQ(db::Recordset::normalise(rs.rows()[1].value(1)).toDateTime().date(), QDate(2024, 3, 7));
    // The bad dates are tried at position 3, which is still free. If one were accepted it would
    // add a third row, and the count below would show it.
    for (const char *bad : {"31/31/2024", "", "' OR '1'='1", "tomorrow"})
        EXPECT_THROW(save(bad, "3", "1"), db::DbError) << bad;
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM Medicare.tbMedicOutDischarges").toInt(), 2);
}

TEST_P(CodingProcedures, DoctorTypeStoredAndListedInOrder)
{
    // As the doctors' order window stores them, measured by what it read.
    const auto store = [this](const db::Params &args) {
        db::Database &d = db();
        RecordMark read = coding::doctorOrderMark(d, QStringLiteral("100"));
        db::Transaction unit(d);
        read.ensureUnchanged(d);
        db().call("Medicare..Medic_UpdateDoctorType", args);
        unit.commit();
    };
    // The arguments are the claim, the doctor, the new role and the new order, then the number and
    // role under which the row is stored now. The next call leaves the last two out.
    store({"100", "D2", "S", "2", "2", "P"});
    store({"100", "D1", "P", "1"}); // the doctor's one row
    const db::Recordset types = db().query("SELECT IDNum, DocCode, DocType, DocOrder FROM Medicare.tbMedDoctors "
                                           "ORDER BY IDNum, DocCode");
    EXPECT_EQ(column(types, 2), (QStringList{"P", "S", "P", "P"}));
    // The rows run 100 D1, 100 D2, 100 D9, 101 D1, so the last empty value is the same doctor D1
    // on the other claim, left as it was.
    EXPECT_EQ(column(types, 3), (QStringList{"1", "2", "", ""})) << "that claim's doctor only";

    const db::Recordset listed = db().call("Medicare..Medic_GetDoctorType", {"100"});
    ASSERT_EQ(listed.fieldCount(), 8);
    // The first column counts the listed rows and is not the stored number, which comes further on
    // as 10, 2 and 1.
    EXPECT_EQ(column(listed, 0), (QStringList{"1", "2", "3"}));
    EXPECT_EQ(column(listed, 1), (QStringList{"D1", "D2", "D9"})) << "by order, the doctor without one last";
    EXPECT_EQ(column(listed, 2), (QStringList{"SANTOS, MARIA LUZ", "REYES, JOSE", ""}));
    EXPECT_EQ(column(listed, 3), (QStringList{"2000", "1000", "200"}));
    EXPECT_EQ(column(listed, 4), (QStringList{"1000", "500", "100"}));
    EXPECT_EQ(column(listed, 5), (QStringList{"1", "2", ""}));
    EXPECT_EQ(column(listed, 6), (QStringList{"10", "2", "1"})) << "each row's number";
    EXPECT_EQ(column(listed, 7), (QStringList{"P", "S", "P"})) << "and its role, which name it";
}

// The order lands on the one row its arguments name: the doctor (his code
// read without blanks around it), the row's number as stored (none as an
// empty one) and its role; without a number, the doctor's one row. Several
// rows are written at once, as named before any is written. No row or two
// is an error, and so is a role that makes a row named as another: nothing
// is written.
TEST_P(CodingProcedures, DoctorTypeWritesTheOneRowItNames)
{
    // Each doctor stands for one difficulty: DA has '1' and '01', which differ as text though not
    // as numbers; DB is stored with a blank and without a role; DC has two identical rows; DE has
    // one number under two roles; DF has no number at all.
    db().execute("INSERT INTO Medicare.tbMedDoctors (IDNum, DocCode, doccount, DocType) VALUES "
                 "('300', 'DA', '1', 'P'), ('300', 'DA', '01', 'S'), ('300', 'DB ', '2', NULL), "
                 "('300', 'DC', '3', 'P'), ('300', 'DC', '3', 'P'), ('300', 'DE', '4', 'P'), ('300', 'DE', '4', 'S'), "
                 "('300', 'DF', NULL, 'A')");
    // DE and DF as stored: what each case leaves of theirs is put back.
    struct Case {
        const char *what;
        // Six values for a row, and a further six for the next row of the same call. The form with
        // four values leaves out the stored number and role.
        db::Params args;
        bool written;
        QStringList rows; // DocCode|doccount|DocType|DocOrder of claim 300, but for the rows of DE and DF
        // Most cases leave DE and DF alone, so their rows are given by default and only the cases
        // that change them name their own.
        QStringList others = {"DE|4|P|", "DE|4|S|", "DF||A|"};
    };
    const QStringList stored{"DA|1|P|", "DA|01|S|", "DB |2||", "DC|3|P|", "DC|3|P|"};
    // In the exchange, DE's P row becomes S and his S row becomes P within one call. If the first
    // were written before the second was looked up, two rows would answer to number 4 and role S
    // and the second could not be told apart. The last case shows the opposite danger: DA's row is
    // valid, but DC's is refused, so DA's must not be written either.
    const Case cases[] = {
        {"row 01", {"300", "DA", "A", "3", "01", "S"}, true, {"DA|1|P|", "DA|01|A|3", "DB |2||", "DC|3|P|", "DC|3|P|"}},
        {"row 1", {"300", "DA", "P2", "4", "1", "P"}, true, {"DA|1|P2|4", "DA|01|S|", "DB |2||", "DC|3|P|", "DC|3|P|"}},
        {"no role", {"300", "DB", "S", "2", "2", ""}, true, {"DA|1|P|", "DA|01|S|", "DB |2|S|2", "DC|3|P|", "DC|3|P|"}},
        {"no number", {"300", "DB", "S", "2"}, true, {"DA|1|P|", "DA|01|S|", "DB |2|S|2", "DC|3|P|", "DC|3|P|"}},
        {"his two rows", {"300", "DA", "S", "2"}, false, stored},
        {"no row 2", {"300", "DA", "S", "2", "2", "P"}, false, stored},
        {"row 1 is his physician's", {"300", "DA", "S", "2", "1", "S"}, false, stored},
        {"two rows alike", {"300", "DC", "S", "2", "3", "P"}, false, stored},
        {"another claim's doctor", {"300", "D1", "S", "2", "10", "P"}, false, stored},
        {"a row stored without a number", {"300", "DF", "P", "1", "", "A"}, true, stored,
         {"DE|4|P|", "DE|4|S|", "DF||P|1"}},
        {"two rows of one number exchange their roles",
         {"300", "DE", "S", "2", "4", "P", "DE", "P", "1", "4", "S"},
         true,
         stored,
         {"DE|4|P|1", "DE|4|S|2", "DF||A|"}},
        {"a role another row of his number holds", {"300", "DE", "S", "2", "4", "P"}, false, stored},
        {"two rows given one role", {"300", "DE", "A", "3", "4", "P", "DE", "A", "3", "4", "S"}, false, stored},
        {"one row written, the next refused", {"300", "DA", "A", "3", "01", "S", "DC", "S", "2", "3", "P"}, false,
         stored},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        RecordMark read = coding::doctorOrderMark(db(), QStringLiteral("300"));
        {
            db::Transaction unit(db());
            read.ensureUnchanged(db());
            bool threw = false;
            // The error is caught inside the transaction's scope so that the test can go on to the
            // commit below.
            try {
                db().call("Medicare..Medic_UpdateDoctorType", c.args);
            } catch (const db::DbError &) {
                threw = true;
            }
            EXPECT_EQ(threw, !c.written);
            // Commits even after a refusal. A rollback would hide a half-finished write, whereas
            // this way the rows read next show that the procedure itself wrote nothing.
            unit.commit();
        }
        QStringList rows;
        const db::Recordset now = db().query("SELECT DocCode, doccount, DocType, DocOrder FROM Medicare.tbMedDoctors "
                                             "WHERE IDNum = '300'");
        for (const db::Row &r : now.rows())
            rows << QStringList{db::Recordset::toText(r.value(0)), db::Recordset::toText(r.value(1)),
                                db::Recordset::toText(r.value(2)), db::Recordset::toText(r.value(3))}
                        .join(u'|');
        QStringList expected = c.rows + c.others;
        // The query sets no order, so both lists are sorted before they are compared.
        std::sort(expected.begin(), expected.end());
        std::sort(rows.begin(), rows.end());
        EXPECT_EQ(rows, expected);
        // From here the rows are put back for the next case. DC needs only its order cleared,
        // because the cases that name it are refused.
        db().execute("UPDATE Medicare.tbMedDoctors SET DocOrder = NULL WHERE IDNum = '300'");
        db().execute("UPDATE Medicare.tbMedDoctors SET DocType = 'P' WHERE IDNum = '300' AND doccount = '1'");
        db().execute("UPDATE Medicare.tbMedDoctors SET DocType = 'S' WHERE IDNum = '300' AND doccount = '01'");
        db().execute("UPDATE Medicare.tbMedDoctors SET DocType = NULL WHERE IDNum = '300' AND doccount = '2'");
        // DE's two rows share the number 4, so once a case has changed their roles no condition
        // could say which was which. They are deleted and stored anew.
        db().execute("DELETE FROM Medicare.tbMedDoctors WHERE IDNum = '300' AND DocCode IN ('DE', 'DF')");
        db().execute("INSERT INTO Medicare.tbMedDoctors (IDNum, DocCode, doccount, DocType) VALUES "
                     "('300', 'DE', '4', 'P'), ('300', 'DE', '4', 'S'), ('300', 'DF', NULL, 'A')");
    }
}

TEST_P(CodingProcedures, DoctorsForPaymentInTheirOrderOnTheClaim)
{
    // Adds a second row for D2 with blanks around the code, no role and the number '01'. The list
    // must still find his name.
    db().execute("INSERT INTO Medicare.tbMedDoctors (IDNum, DocCode, doccount, DocType, MedicarePF) "
                 "VALUES ('100', ' D2 ', '01', NULL, 50)");
    const db::Recordset rs = db().call("Medicare.dbo.Medic_DoctorList_Patient", {"100", "1", ""});
    EXPECT_EQ(rs.columns(), (QStringList{"DoctorID", "Doctor", "Amount", "Payment", "VAT", "TaxablePF", "TaxRate", "WTax",
                                         "NET", "Doccount", "DocType"}));
    // "01" comes after "2", so the numbers are not compared as integers: the shorter texts go
    // first, then the texts in order.
    EXPECT_EQ(column(rs, 0), (QStringList{"D9", "D2", "D2", "D1"})) << "sequence 1, 2, 01, 10; the code read without "
                                                                      "its blanks";
    EXPECT_EQ(column(rs, 1), (QStringList{"", "REYES, JOSE", "REYES, JOSE", "SANTOS, MARIA LUZ"}));
    EXPECT_EQ(column(rs, 2), (QStringList{"100", "500", "50", "1000"}));
    EXPECT_EQ(column(rs, 9), (QStringList{"1", "2", "01", "10"}));
    EXPECT_EQ(column(rs, 10), (QStringList{"P", "P", "", "P"}));
    // The last argument filters by name without regard to case, so "rey" finds both rows of REYES;
    // an empty one lets even the nameless D9 through.
    EXPECT_EQ(column(db().call("Medicare.dbo.Medic_DoctorList_Patient", {"100", "1", "rey"}), 0),
              (QStringList{"D2", "D2"}));
    EXPECT_EQ(db().call("Medicare.dbo.Medic_DoctorList_Patient", {"999", "1", ""}).recordCount(), 0);
}

TEST_P(CodingProcedures, NamesAndMedicalRecords)
{
    EXPECT_EQ(db().call("Patient_Data.dbo.fn_GetDrName", {"D1"}).text("DoctorName"), QStringLiteral("SANTOS, MARIA LUZ"));
    // An unknown doctor gives NULL and not an empty name.
    EXPECT_TRUE(db().call("Patient_Data.dbo.fn_GetDrName", {"D7"}).isNull("DoctorName"));

    db().execute("INSERT INTO Patient_Data.tbPatientHistory (IDNum, AdmDiagnosis, FinalDiagnosis, Procedures) "
                 "VALUES ('100', 'Fever for 3 days', 'DENGUE FEVER', 'Blood transfusion, 1 unit')");
    db().execute("INSERT INTO Patient_Data.tbOutPatientHistory (IDNum, Findings, Procedures) "
                 "VALUES ('300B', 'Abscess, left arm', 'Incision and drainage')");
    // Procedure 2 is stored before procedure 1, and claim 101 has one as well, so the list below
    // must sort by number and keep to its claim.
    db().execute("INSERT INTO Patient_Data.tbPatientProcedure (IDNum, ProcNum, ICDCode, Description) VALUES "
                 "('100', 2, '99.04', 'TRANSFUSION OF PACKED CELLS'), ('100', 1, '38.93', 'VENOUS CATHETERIZATION'), "
                 "('101', 1, '86.04', 'INCISION')");
    // An inpatient's text comes from the admission diagnosis, not the final one stored beside it.
    // For the outpatient 300B, the next check expects the findings in its place.
    EXPECT_EQ(db().call("Patient_Data.dbo.funcGetAdmDiagnosis", {"100"}).text("AdmDiagnosis"),
              QStringLiteral("Fever for 3 days"));
    EXPECT_EQ(db().call("Patient_Data.dbo.funcGetAdmDiagnosis", {"300B"}).text("AdmDiagnosis"),
              QStringLiteral("Abscess, left arm"));
    const db::Recordset unknown = db().call("Patient_Data.dbo.funcGetAdmDiagnosis", {"' OR '1'='1"});
    // An unknown claim still gives one row holding NULL, and the quotes in the key must not make
    // it match the stored histories.
    ASSERT_EQ(unknown.recordCount(), 1);
    EXPECT_TRUE(unknown.isNull("AdmDiagnosis"));

    // The written procedure is found in the inpatient history for 100 and in the outpatient one
    // for 300B, through the same call with only the claim number.
    EXPECT_EQ(db().call("Medic_GetWrittenProcedure", {"100"}).text("Procedures"),
              QStringLiteral("Blood transfusion, 1 unit"));
    EXPECT_EQ(db().call("Medic_GetWrittenProcedure", {"300B"}).text("Procedures"), QStringLiteral("Incision and drainage"));
    EXPECT_EQ(column(db().call("Medic_GetICDProcedure", {"100"}), 1),
              (QStringList{"VENOUS CATHETERIZATION", "TRANSFUSION OF PACKED CELLS"}));
}

CLAIMSDESK_ON_BOTH_ENGINES(CodingProcedures);

} // namespace
