// The check that a save writes nothing outside what its window noted tells
// every kind of write outside it, and none within: a cell of a column the
// part does not hold, a row it does not pick, a row deleted that it does not
// hold whole, on a table with a key and on one without. Each unit of work is
// measured against its own parts, NULL is not an empty text, and the few
// writes allowed unmeasured are allowed only where a save needs them: each
// hole of a looser check is a write injected into a save below, which the
// check must name with its window, table and column.
#include "common/Globals.h"
#include "common/RecordMark.h"
#include "tests/support/TestDatabase.h"
#include "tests/support/WritesWithin.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <functional>

using namespace cd;

namespace {

const QString kClerk = QStringLiteral("E0001");

class WriteScopeTest : public test::EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        // The clerk whose work rows a save may rebuild.
        user_ = std::exchange(globals().gUser, std::make_unique<CurrentUser>());
        globals().gUser->employeecode = kClerk;
    }
    void TearDown() override
    {
        globals().gUser = std::move(user_);
        EngineTest::TearDown();
    }

    // The two signatories, the hospital's row, two claims with their
    // doctors, diagnoses and work rows, as every case finds them.
    void reset()
    {
        for (const char *table : {"tbMedSignatory", "tbMedHospital", "tbMedPatient", "tbMedLogs", "tbMedClaimDoctor",
                                  "tbMedDiagnosis", "Medic_DumpCharges", "Medic_DumpTransmittal",
                                  "Medic_DumpCompensable"})
            db().execute(QStringLiteral("DELETE FROM Medicare.%1").arg(QLatin1String(table)));
        db().execute("INSERT INTO Medicare.tbMedSignatory (SignatoryName, OfficialCapacity, isActive) VALUES "
                     "('MARIA SANTOS', 'Billing Supervisor', 0), ('JOSE REYES, MD', 'Medical Director', 1)");
        // A table without a key: its one row.
        db().execute("INSERT INTO Medicare.tbMedHospital (PCF, Administrator, MSSD) VALUES (40, 'DR. A', 'MS. D')");
        db().execute("INSERT INTO Medicare.tbMedPatient (IDNum, FooterRemarks, FormSaveCount, FormSavedBy, EncoderID, "
                     "UpdateUserID) VALUES ('C-1', 'FIRST', 3, 'E0002', 'E0002', 'E0002'), "
                     "('C-2', 'SECOND', 5, 'E0002', 'E0002', 'E0002')");
        db().execute("INSERT INTO Medicare.tbMedLogs (userid, remarks, IDNum) VALUES ('E0002', 'Saved', 'C-1')");
        db().execute("INSERT INTO Medicare.tbMedClaimDoctor (IDNum, GridRow, DocType, DocCode, DoctorName) VALUES "
                     "('C-2', 1, 'P', 'D-77', 'DR. CRUZ')");
        db().execute("INSERT INTO Medicare.tbMedDiagnosis (IDNum, DiagID) VALUES ('C-2', 1)");
        db().execute("INSERT INTO Medicare.Medic_DumpCharges (IDNum, UserID, Position, PHICAmount2) VALUES "
                     "('C-1', 'E0001', '1', 100), ('C-1', 'E0002', '1', 100)");
        db().execute("INSERT INTO Medicare.Medic_DumpTransmittal (IdNum, userid) VALUES ('C-2', 'E0002')");
        db().execute("INSERT INTO Medicare.Medic_DumpCompensable (IDNum, UserID, Code, QtyAllowed) VALUES "
                     "('C-1', 'E0001', 'X1', 2)");
    }

    qint64 maria()
    {
        return db()
            .scalar("SELECT SignatoryID FROM Medicare.tbMedSignatory WHERE SignatoryName = 'MARIA SANTOS'")
            .toLongLong();
    }
    RecordPart signatory(QStringList columns)
    {
        return {QStringLiteral("Medicare.tbMedSignatory"), std::move(columns), QStringLiteral("SignatoryID = ?"),
                {maria()}};
    }
    static RecordPart claim(const char *idNum, QStringList columns = {QStringLiteral("FooterRemarks")})
    {
        return {QStringLiteral("Medicare.tbMedPatient"), std::move(columns), QStringLiteral("IDNum = ?"),
                {QString::fromLatin1(idNum)}};
    }

    // One save: the parts noted, then checked in its unit, and `writes` run
    // there. Answers whether it committed.
    bool save(const std::vector<RecordPart> &parts, const QStringList &writes)
    {
        // The program's hand on the connection, not the fixture's; what the
        // write watch finds of these writes is this test's business.
        db::Database &program = db();
        const test::WatchFindings watched;
        RecordMark mark = RecordMark::ofRecord();
        for (const RecordPart &part : parts)
            mark.note(program, part);
        if (mark.isEmpty()) {
            db::Transaction unit(program);
            for (const QString &w : writes)
                program.execute(w);
            unit.commit();
            return true;
        }
        return mark.save(program, [&] {
            for (const QString &w : writes)
                program.execute(w);
        });
    }

    std::unique_ptr<CurrentUser> user_;
};

// A write within its parts, and each kind of write outside them.
TEST_P(WriteScopeTest, EveryWriteOutsideThePartsASaveMeasuredIsNamed)
{
    const QStringList capacity = {QStringLiteral("OfficialCapacity")};
    const RecordPart hospital{QStringLiteral("Medicare.tbMedHospital"),
                              {QStringLiteral("Administrator"), QStringLiteral("MSSD")}, QStringLiteral("1 = 1"), {}};
    const QString counted = QStringLiteral("UPDATE Medicare.tbMedPatient SET FormSaveCount = FormSaveCount + 1, "
                                           "FormSavedBy = 'E0001', FormSavedDate = %1 WHERE IDNum = 'C-1'");
    struct Case {
        const char *name;
        std::function<std::vector<RecordPart>()> parts;
        QStringList writes;
        QStringList named; // what the check names, each a fragment of its line
    };
    const Case cases[] = {
        {"a column the part holds", [&] { return std::vector{signatory(capacity)}; },
         {"UPDATE Medicare.tbMedSignatory SET OfficialCapacity = 'Chief' WHERE SignatoryName = 'MARIA SANTOS'"}, {}},
        {"a column it does not", [&] { return std::vector{signatory(capacity)}; },
         {"UPDATE Medicare.tbMedSignatory SET isActive = 1 WHERE SignatoryName = 'MARIA SANTOS'"},
         {"wrote medicare.tbmedsignatory.isactive of the row (signatoryid="}},
        {"a row the part does not pick", [&] { return std::vector{signatory({"*"})}; },
         {"UPDATE Medicare.tbMedSignatory SET OfficialCapacity = 'Chief' WHERE SignatoryName = 'JOSE REYES, MD'"},
         {"wrote medicare.tbmedsignatory.officialcapacity"}},
        {"a row deleted whole, noted whole", [&] { return std::vector{signatory({"*"})}; },
         {"DELETE FROM Medicare.tbMedSignatory WHERE SignatoryName = 'MARIA SANTOS'"}, {}},
        {"a row deleted, noted in part", [&] { return std::vector{signatory(capacity)}; },
         {"DELETE FROM Medicare.tbMedSignatory WHERE SignatoryName = 'MARIA SANTOS'"},
         {"deleted from medicare.tbmedsignatory the row (signatoryid="}},
        {"a row inserted that no part picks", [&] { return std::vector{signatory({"*"})}; },
         {"INSERT INTO Medicare.tbMedSignatory (SignatoryName) VALUES ('ANA CRUZ')"},
         {"inserted into medicare.tbmedsignatory the row (signatoryid="}},
        {"a row without a key, in its part's columns", [&] { return std::vector{hospital}; },
         {"UPDATE Medicare.tbMedHospital SET MSSD = 'MS. CRUZ'"}, {}},
        {"a row without a key, outside them", [&] { return std::vector{hospital}; },
         {"UPDATE Medicare.tbMedHospital SET PCF = 45"}, {"wrote medicare.tbmedhospital.pcf"}},
        {"a write no save measured", [&] { return std::vector<RecordPart>{}; },
         {"UPDATE Medicare.tbMedSignatory SET isActive = 0"}, {"wrote medicare.tbmedsignatory.isactive"}},
        // NULL is not an empty text: a claim whose date is '' is no longer
        // one whose date IS NULL.
        {"an empty text over NULL", [&] { return std::vector{hospital}; },
         {"UPDATE Medicare.tbMedHospital SET AccountNum = ''"},
         {"wrote medicare.tbmedhospital.accountnum of the row (hospitalcode=<null>"}},
        // The activity log takes new rows only.
        {"a log row added", [&] { return std::vector{claim("C-1")}; },
         {"INSERT INTO Medicare.tbMedLogs (userid, remarks, IDNum) VALUES ('E0001', 'Saved', 'C-1')"}, {}},
        {"an earlier log row deleted", [&] { return std::vector{claim("C-1")}; },
         {"DELETE FROM Medicare.tbMedLogs"}, {"deleted from medicare.tbmedlogs the row"}},
        {"an earlier log row changed", [&] { return std::vector{claim("C-1")}; },
         {"UPDATE Medicare.tbMedLogs SET remarks = 'Deleted'"}, {"wrote medicare.tbmedlogs.remarks"}},
        // A save's record of itself: one save more, on the claim it saved.
        {"the save counted on the claim saved", [&] { return std::vector{claim("C-1")}; },
         {counted.arg(db().sql().now())}, {}},
        {"the save count lowered", [&] { return std::vector{claim("C-1")}; },
         {"UPDATE Medicare.tbMedPatient SET FormSaveCount = FormSaveCount - 1 WHERE IDNum = 'C-1'"},
         {"wrote medicare.tbmedpatient.formsavecount of the row (idnum=C-1) (\"3\" to \"2\")"}},
        {"another claim's encoder", [&] { return std::vector{claim("C-1")}; },
         {"UPDATE Medicare.tbMedPatient SET EncoderID = 'E0001' WHERE IDNum = 'C-2'"},
         {"wrote medicare.tbmedpatient.encoderid of the row (idnum=C-2)"}},
        {"the print's clerk on the claim printed", [&] { return std::vector{claim("C-1")}; },
         {"UPDATE Medicare.tbMedPatient SET UpdateUserID = 'E0001' WHERE IDNum = 'C-1'"}, {}},
        {"the print's clerk on another claim", [&] { return std::vector{claim("C-1")}; },
         {"UPDATE Medicare.tbMedPatient SET UpdateUserID = 'E0001' WHERE IDNum = 'C-2'"},
         {"wrote medicare.tbmedpatient.updateuserid of the row (idnum=C-2)"}},
        // Work rows: the clerk's own, of the claim the save builds.
        {"the clerk's work rows of the claim", [&] { return std::vector{claim("C-1")}; },
         {"DELETE FROM Medicare.Medic_DumpCharges WHERE IDNum = 'C-1' AND UserID = 'E0001'"}, {}},
        {"the claim's work rows built for another user", [&] { return std::vector{claim("C-1")}; },
         {"DELETE FROM Medicare.Medic_DumpCharges WHERE IDNum = 'C-1'"}, {}},
        {"the work rows of a claim not saved", [&] { return std::vector{claim("C-2")}; },
         {"UPDATE Medicare.Medic_DumpCharges SET PHICAmount2 = 0 WHERE UserID = 'E0001'"},
         {"wrote medicare.medic_dumpcharges.phicamount2"}},
        {"the clerks' shared staging list", [&] { return std::vector{claim("C-2")}; },
         {"DELETE FROM Medicare.Medic_DumpTransmittal"}, {"deleted from medicare.medic_dumptransmittal the row"}},
        {"the review's allowed quantities", [&] { return std::vector{claim("C-1")}; },
         {"UPDATE Medicare.Medic_DumpCompensable SET QtyAllowed = 0 WHERE IDNum = 'C-1'"},
         {"wrote medicare.medic_dumpcompensable.qtyallowed"}},
        // No grid row is free to write: a doctor or a diagnosis of another claim.
        {"another claim's doctor wiped", [&] { return std::vector{claim("C-1")}; },
         {"UPDATE Medicare.tbMedClaimDoctor SET DocCode = '', DoctorName = '' WHERE IDNum = 'C-2'"},
         {"wrote medicare.tbmedclaimdoctor.doccode", "wrote medicare.tbmedclaimdoctor.doctorname"}},
        {"another claim's blank diagnosis filled", [&] { return std::vector{claim("C-1")}; },
         {"UPDATE Medicare.tbMedDiagnosis SET RVSCode = '47562' WHERE IDNum = 'C-2'"},
         {"wrote medicare.tbmeddiagnosis.rvscode"}},
    };
    test::WriteScope scope(db());
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        reset();
        scope.start();
        const std::vector<RecordPart> parts = c.parts();
        ASSERT_TRUE(save(parts, c.writes));
        EXPECT_EQ(scope.measured(), parts.empty() ? 0 : 1);
        const QStringList outside = scope.outside(QStringLiteral("the window"));
        ASSERT_EQ(outside.size(), c.named.size()) << outside.join(u'\n').toStdString();
        for (qsizetype i = 0; i < outside.size(); ++i) {
            EXPECT_TRUE(outside[i].startsWith(QStringLiteral("the window "))) << outside[i].toStdString();
            EXPECT_TRUE(outside[i].contains(c.named[i])) << outside[i].toStdString();
        }
    }
}

// Two saves in one run: each is measured against the parts it measured
// itself, never against the other's.
TEST_P(WriteScopeTest, EachSaveIsMeasuredAgainstItsOwnParts)
{
    const QString chief =
        QStringLiteral("UPDATE Medicare.tbMedSignatory SET OfficialCapacity = 'Chief' WHERE SignatoryName = 'MARIA SANTOS'");
    reset();
    test::WriteScope scope(db());
    scope.start();
    // The first save measures the row and writes within it; the second
    // measures another record and writes the first's row again.
    ASSERT_TRUE(save({signatory({"OfficialCapacity"})}, {chief}));
    ASSERT_TRUE(save({claim("C-1")},
                     {"UPDATE Medicare.tbMedSignatory SET OfficialCapacity = 'Head' WHERE SignatoryName = 'MARIA SANTOS'"}));
    EXPECT_EQ(scope.measured(), 2);
    const QStringList outside = scope.outside(QStringLiteral("the second window"));
    ASSERT_EQ(outside.size(), 1) << outside.join(u'\n').toStdString();
    EXPECT_TRUE(outside[0].contains(QStringLiteral("wrote medicare.tbmedsignatory.officialcapacity")))
        << outside[0].toStdString();
    EXPECT_TRUE(outside[0].contains(QStringLiteral("(\"Chief\" to \"Head\")"))) << outside[0].toStdString();
}

// A row of a table that writes nothing can never fail: expectWithin
// demands a write within the parts measured.
TEST_P(WriteScopeTest, ARunThatWritesNothingFailsItsRow)
{
    reset();
    test::WriteScope scope(db());
    scope.start();
    ASSERT_TRUE(save({signatory({"OfficialCapacity"})},
                     {"UPDATE Medicare.tbMedSignatory SET OfficialCapacity = 'Billing Supervisor' WHERE SignatoryName = "
                      "'MARIA SANTOS'"}));
    EXPECT_EQ(scope.outside(QStringLiteral("the window")), QStringList());
    EXPECT_EQ(scope.written(), 0);
    EXPECT_NONFATAL_FAILURE(scope.expectWithin(QStringLiteral("the window"),
                                               [&] {
                                                   save({signatory({"OfficialCapacity"})},
                                                        {"UPDATE Medicare.tbMedSignatory SET OfficialCapacity = "
                                                         "OfficialCapacity"});
                                               }),
                            "a case must show its write");
    scope.expectWithin(QStringLiteral("the window"), [&] {
        save({signatory({"OfficialCapacity"})},
             {"UPDATE Medicare.tbMedSignatory SET OfficialCapacity = 'Chief' WHERE SignatoryName = 'MARIA SANTOS'"});
    });
    EXPECT_EQ(scope.written(), 1);
}

TEST_P(WriteScopeTest, APlainSaveIsToldEveryValueItChanged)
{
    reset();
    test::WriteScope scope(db());
    scope.start();
    db().execute("UPDATE Medicare.tbMedHospital SET Administrator = 'DR. B'");
    db().execute("INSERT INTO Medicare.tbMedLogs (userid, remarks) VALUES ('0801', 'Saved')");
    EXPECT_EQ(scope.changed(QStringLiteral("Hospital Information")),
              QStringList({"Hospital Information wrote medicare.tbmedhospital.administrator of the row "
                           "(hospitalcode=<null>, accountnum=<null>, pcf=40, region=<null>) (\"DR. A\" to \"DR. B\") "
                           "outside what it noted"}));
    // Read once more, nothing changed since.
    scope.start();
    EXPECT_EQ(scope.changed(QStringLiteral("Hospital Information")), QStringList());
}

} // namespace

CLAIMSDESK_ON_BOTH_ENGINES(WriteScopeTest);
