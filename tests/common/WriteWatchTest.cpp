// The data layer's watch over every write of the program: an update or a
// deletion of stored rows lies within what its unit of work measured, or is
// one of the few declared writes, or it is named; the test's own set-up and
// another workstation's connection are not the program's.
#include "common/Globals.h"
#include "common/RecordMark.h"
#include "tests/support/TestDatabase.h"
#include "tests/support/WriteWatch.h"

#include <gtest/gtest.h>

#include <functional>

using namespace cd;

namespace {

TEST(WriteWatch, ReadsTheTableColumnsAndRowsOfAWrite)
{
    using Kind = test::WriteShape::Kind;
    const struct {
        const char *statement;
        db::Params params;
        Kind kind;
        const char *table;
        QStringList sets;
        const char *where;
        db::Params args;
    } cases[] = {
        {"UPDATE Medicare.tbMedPatient SET FooterRemarks = ?, isDenied = 0 WHERE IDNum = ? AND (x = ?)",
         {"A", "C-1", 2}, Kind::Update, "medicare.tbmedpatient", {"footerremarks", "isdenied"},
         "IDNum = ? AND (x = ?)", {"C-1", 2}},
        {"UPDATE Medicare.tbMedPayment p SET ORNumber = (SELECT ? ) FROM Medicare.tbMedPatient q WHERE q.IDNum = p.IdNum "
         "AND p.ORNumber = ?",
         {"OR-2", "OR-1"}, Kind::Update, "medicare.tbmedpayment", {"ornumber"},
         "q.IDNum = p.IdNum AND p.ORNumber = ?", {"OR-1"}},
        {"UPDATE tbMedHospital SET (PCF, MSSD) = (?, ?)", {1, "B"}, Kind::Update, "medicare.tbmedhospital",
         {"pcf", "mssd"}, "", {}},
        {"DELETE FROM Medicare.tbMedLogs WHERE remarks = 'It''s ?' AND IDNum = ?", {"C-1"}, Kind::Delete,
         "medicare.tbmedlogs", {}, "remarks = 'It''s ?' AND IDNum = ?", {"C-1"}},
        {"INSERT INTO Medicare.tbMedLogs (userid, remarks) VALUES (?, ?)", {"E1", "x"}, Kind::Insert,
         "medicare.tbmedlogs", {}, "", {}},
        // An upsert that finds its key updates that row.
        {"INSERT INTO Medicare.tbMedDiagnosis (IDNum, DiagID, RVSCode) VALUES (?, ?, ?) ON CONFLICT "
         "(IDNum, DiagID) DO UPDATE SET RVSCode = excluded.RVSCode",
         {"C-1", 2, "47562"}, Kind::Update, "medicare.tbmeddiagnosis", {"rvscode"}, "idnum = ? AND diagid = ?",
         {"C-1", 2}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.statement);
        const test::WriteShape w = test::readWrite(QString::fromLatin1(c.statement), c.params);
        EXPECT_EQ(w.kind, c.kind);
        EXPECT_EQ(w.table, QString::fromLatin1(c.table));
        EXPECT_EQ(w.sets, c.sets);
        EXPECT_EQ(w.where, QString::fromLatin1(c.where));
        EXPECT_EQ(w.args, c.args);
    }
}

class WriteWatchTest : public test::EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        user_ = std::exchange(globals().gUser, std::make_unique<CurrentUser>());
        globals().gUser->employeecode = QStringLiteral("E0001");
        db().execute("INSERT INTO Medicare.tbMedSignatory (SignatoryName, OfficialCapacity, isActive) VALUES "
                     "('MARIA SANTOS', 'Billing Supervisor', 0), ('JOSE REYES, MD', 'Medical Director', 1)");
        db().execute("INSERT INTO Medicare.tbMedPatient (IDNum, FormSaveCount) VALUES ('C-1', 3), ('C-2', 5)");
        db().execute("INSERT INTO Medicare.Medic_DumpCharges (IDNum, UserID, Position) VALUES ('C-1', 'E0001', '1'), "
                     "('C-1', 'E0002', '1')");
    }
    void TearDown() override
    {
        globals().gUser = std::move(user_);
        EngineTest::TearDown();
    }
    // The program's own hand on the connection: its writes are watched.
    db::Database &program() { return db(); }

    std::unique_ptr<CurrentUser> user_;
};

TEST_P(WriteWatchTest, AnUpdateOrDeletionOutsideWhatItsUnitMeasuredIsNamed)
{
    const RecordPart maria{QStringLiteral("Medicare.tbMedSignatory"), {QStringLiteral("OfficialCapacity")},
                           QStringLiteral("SignatoryName = ?"), {QStringLiteral("MARIA SANTOS")}};
    const RecordPart mariaWhole{QStringLiteral("Medicare.tbMedSignatory"), {QStringLiteral("*")},
                                QStringLiteral("SignatoryName = ?"), {QStringLiteral("MARIA SANTOS")}};
    const RecordPart claim{QStringLiteral("Medicare.tbMedPatient"), {QStringLiteral("FooterRemarks")},
                           QStringLiteral("IDNum = ?"), {QStringLiteral("C-1")}};
    struct Case {
        const char *name;
        std::vector<RecordPart> parts; // none: in a unit of its own that measured nothing
        QString write;
        db::Params params;
        const char *named; // a fragment of the finding, or none
    };
    const Case cases[] = {
        {"within its part", {maria},
         "UPDATE Medicare.tbMedSignatory SET OfficialCapacity = ? WHERE SignatoryName = ?", {"Chief", "MARIA SANTOS"},
         nullptr},
        {"a column its part does not hold", {maria},
         "UPDATE Medicare.tbMedSignatory SET isActive = 1 WHERE SignatoryName = ?", {"MARIA SANTOS"},
         "sets isactive of 1 row(s) of medicare.tbmedsignatory that its unit of work did not measure"},
        {"rows its part does not pick", {maria}, "UPDATE Medicare.tbMedSignatory SET OfficialCapacity = ?", {"Chief"},
         "sets officialcapacity of 1 row(s)"},
        {"a deletion of a row measured in part", {maria},
         "DELETE FROM Medicare.tbMedSignatory WHERE SignatoryName = ?", {"MARIA SANTOS"},
         "deletes 1 row(s) of medicare.tbmedsignatory"},
        {"a deletion of a row measured whole", {mariaWhole},
         "DELETE FROM Medicare.tbMedSignatory WHERE SignatoryName = ?", {"MARIA SANTOS"}, nullptr},
        {"an insertion", {}, "INSERT INTO Medicare.tbMedSignatory (SignatoryName) VALUES (?)", {"ANA"}, nullptr},
        {"an update in a unit that measured nothing", {}, "UPDATE Medicare.tbMedSignatory SET isActive = 0", {},
         "sets isactive of 2 row(s)"},
        {"a counter drawn under its lock", {}, "UPDATE Medicare.tbMedIndexNumber SET TransNum = ?", {"0001"}, nullptr},
        {"work rows", {}, "DELETE FROM Medicare.Medic_DumpCharges WHERE IDNum = ?", {"C-1"}, nullptr},
        {"a save's count on the claim it measured", {claim},
         "UPDATE Medicare.tbMedPatient SET FormSaveCount = FormSaveCount + 1 WHERE IDNum = ?", {"C-1"}, nullptr},
        {"a save's count on a claim it did not measure", {claim},
         "UPDATE Medicare.tbMedPatient SET FormSaveCount = FormSaveCount + 1 WHERE IDNum = ?", {"C-2"},
         "writes rows of medicare.tbmedpatient that its unit of work did not measure"},
        {"an upsert that finds its row", {claim},
         "INSERT INTO Medicare.tbMedPatient (IDNum, FooterRemarks) VALUES (?, ?) ON CONFLICT (IDNum) DO UPDATE SET "
         "FooterRemarks = excluded.FooterRemarks",
         {"C-2", "X"}, "sets footerremarks of 1 row(s) of medicare.tbmedpatient"},
        {"an upsert within its part", {claim},
         "INSERT INTO Medicare.tbMedPatient (IDNum, FooterRemarks) VALUES (?, ?) ON CONFLICT (IDNum) DO UPDATE SET "
         "FooterRemarks = excluded.FooterRemarks",
         {"C-1", "X"}, nullptr},
    };
    db().execute("INSERT INTO Medicare.tbMedIndexNumber (Id, TransNum) VALUES (1, '0000')");
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        test::WatchFindings findings;
        RecordMark mark = RecordMark::ofRecord();
        for (const RecordPart &part : c.parts)
            mark.note(db(), part);
        if (c.parts.empty()) {
            db::Transaction unit(program());
            program().execute(c.write, c.params);
            unit.rollback();
        } else {
            // Written, and rolled back: every case finds the same rows.
            db::Transaction unit(program());
            mark.ensureUnchanged(program());
            program().execute(c.write, c.params);
            unit.rollback();
        }
        const QStringList found = findings.take();
        if (!c.named) {
            EXPECT_EQ(found, QStringList());
            continue;
        }
        ASSERT_EQ(found.size(), 1) << found.join(u'\n').toStdString();
        EXPECT_TRUE(found[0].contains(QString::fromLatin1(c.named))) << found[0].toStdString();
        EXPECT_TRUE(found[0].contains(c.write.simplified())) << "names the statement";
        EXPECT_TRUE(found[0].contains(QStringLiteral("[windows: "))) << "names the windows";
    }
}

// A write in no unit of work is named as such; what the test writes itself,
// and what another workstation writes, are not the program's.
TEST_P(WriteWatchTest, OnlyTheProgramsOwnWritesAreWatched)
{
    test::WatchFindings findings;
    program().execute("UPDATE Medicare.tbMedSignatory SET isActive = 1");
    const QStringList loose = findings.take();
    ASSERT_EQ(loose.size(), 1) << loose.join(u'\n').toStdString();
    EXPECT_TRUE(loose[0].contains(QStringLiteral("(it runs in no unit of work)"))) << loose[0].toStdString();

    db().execute("UPDATE Medicare.tbMedSignatory SET isActive = 0");
    fresh().openAnother()->execute("UPDATE Medicare.tbMedSignatory SET isActive = 1");
    {
        const test::FixtureWrites own;
        program().execute("DELETE FROM Medicare.tbMedSignatory WHERE SignatoryName = 'ANA'");
    }
    EXPECT_EQ(findings.take(), QStringList());
}

} // namespace

CLAIMSDESK_ON_BOTH_ENGINES(WriteWatchTest);
