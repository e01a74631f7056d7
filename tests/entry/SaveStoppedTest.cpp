// A save of the claim's data stopped at any of its writes leaves the
// database as it was: the savers write inside their caller's transaction.
// A trigger on every table the save writes counts the rows written and
// fails the k-th one, for k = 1, 2, ... until a save gets through.
#include "entry/ClaimCategories.h"
#include "entry/Consent.h"
#include "entry/DiagnosisData.h"
#include "entry/DoctorSlots.h"
#include "entry/EntryError.h"
#include "entry/SpecialConsiderations.h"
#include "platform/db/DbError.h"
#include "tests/entry/EntryFixtures.h"

#include <gtest/gtest.h>

using namespace cd;
using namespace cd::entry;
using test::on;

namespace {

const char *const kWritten[] = {"tbMedPatient", "tbMedMember",          "tbMedEmployer", "tbMedDiagnosis",
                                "tbMedClaim",   "tbMedClaimDoctor",     "tbMedConfinementInfo",
                                "tbMedActual"};

class SaveStopped : public test::EntryTest {
protected:
    void TearDown() override
    {
        if (engine() == db::Engine::PostgreSQL) {
            for (const char *t : kWritten)
                db().execute(QStringLiteral("DROP TRIGGER IF EXISTS stop_write ON Medicare.%1").arg(QLatin1String(t)));
            db().execute(QStringLiteral("DROP FUNCTION IF EXISTS Medicare.stop_write()"));
            db().execute(QStringLiteral("DROP TABLE IF EXISTS Medicare.stop_at"));
        }
        EntryTest::TearDown();
    }

    // Every row written to the save's tables counts; the k-th fails.
    void installStops()
    {
        if (engine() == db::Engine::SQLite) {
            db().execute(QStringLiteral("CREATE TEMP TABLE stop_at (n INTEGER, k INTEGER)"));
            for (const char *t : kWritten)
                for (const char *event : {"INSERT", "UPDATE"})
                    db().execute(QStringLiteral("CREATE TEMP TRIGGER stop_%1_%2 BEFORE %2 ON Medicare.%1 BEGIN "
                                                "UPDATE stop_at SET n = n + 1; "
                                                "SELECT RAISE(ABORT, 'stopped here') FROM stop_at WHERE n = k; END")
                                     .arg(QLatin1String(t), QLatin1String(event)));
        } else {
            db().execute(QStringLiteral("CREATE TABLE Medicare.stop_at (n INT, k INT)"));
            db().execute(QStringLiteral(
                "CREATE FUNCTION Medicare.stop_write() RETURNS trigger AS $$ BEGIN "
                "UPDATE Medicare.stop_at SET n = n + 1; "
                "IF EXISTS (SELECT 1 FROM Medicare.stop_at WHERE n = k) THEN RAISE EXCEPTION 'stopped here'; END IF; "
                "RETURN NEW; END $$ LANGUAGE plpgsql"));
            for (const char *t : kWritten)
                db().execute(QStringLiteral("CREATE TRIGGER stop_write BEFORE INSERT OR UPDATE ON Medicare.%1 "
                                            "FOR EACH ROW EXECUTE FUNCTION Medicare.stop_write()")
                                 .arg(QLatin1String(t)));
        }
        stopAt(0);
    }
    void stopAt(int k)
    {
        db().execute(QStringLiteral("DELETE FROM stop_at"));
        db().execute(QStringLiteral("INSERT INTO stop_at (n, k) VALUES (0, ?)"), {k});
    }

    // The rows of the save's tables, as text, in a fixed order.
    QStringList digest()
    {
        QStringList all;
        for (const char *t : kWritten) {
            db::Recordset rs = db().query(QStringLiteral("SELECT * FROM Medicare.%1").arg(QLatin1String(t)));
            QStringList rows;
            for (; !rs.eof(); rs.moveNext()) {
                QStringList cells;
                for (int c = 0; c < rs.fieldCount(); ++c)
                    cells << (rs.value(c).isNull() ? QStringLiteral("<null>") : rs.text(c));
                rows << cells.join(u'|');
            }
            rows.sort();
            all << QLatin1String(t) << rows;
        }
        return all;
    }

    // The claim's data as Save writes it, in Save's order, in one unit.
    void save(const QString &lastName, const QString &diagnosis)
    {
        ClaimFields f;
        f.txtPatInfo[0] = QStringLiteral("1001");
        f.txtPatInfo[1] = QStringLiteral("H1");
        f.txtPatInfo[2] = lastName;
        f.dtpAdm = on(2024, 3, 1);
        f.dpAdmTime = QTime(8, 0);
        f.dtpDcr = on(2024, 3, 5, 10);
        f.optCase = 0;
        f.cmbType.list = {QStringLiteral("SSS")};
        f.cmbType.choose(0);
        f.txtMemNumber = QStringLiteral("190501234567");
        f.txtMember[0] = lastName;
        f.txtEmplrNumber = QStringLiteral("EMP-1");
        f.txtMember[5] = QStringLiteral("Rice Mill");
        for (int r = 1; r <= 7; ++r) {
            f.geDx.setTextMatrix(r, 1, diagnosis + QString::number(r));
            f.geDx.setTextMatrix(r, 3, QStringLiteral("RVS%1").arg(r));
        }
        f.geDx.setTextMatrix(1, 6, QStringLiteral("X"));
        f.geCharges.setTextMatrix(1, 1, QStringLiteral("1,000.00"));
        f.geDoctors.setTextMatrix(1, 1, QStringLiteral("D01"));
        f.geDoctors.setTextMatrix(9, 1, QStringLiteral("D01"));
        f.geDoctors.setTextMatrix(3, 1, QStringLiteral("D01"));
        SpecialConsiderations s;
        s.optDisposition = 5;
        s.txtReferralReason = lastName;
        s.optPaidBy = {true, false, false};
        ConsentFields c;
        c.dtpConsentDateSigned = on(2024, 3, 5);
        c.optThumbMark = 0;
        c.txtConsentARName = lastName;
        TransmittalCategory category;
        category.optOptions = 1;

        db::Transaction unit(db());
        LoadSaveInfo(db(), f, claim, doctor, {QStringLiteral("1001"), {}, QStringLiteral("E001")});
        claim.SaveClaim();
        SaveDiagnosis(db(), f.txtPatInfo[0], f.geDx);
        SavePhysician(db(), f.txtPatInfo[0], f.geDoctors);
        SaveCardiologist(db(), f.txtPatInfo[0], f.geDoctors);
        SaveConfinementInfo(db(), f.txtPatInfo[0], s);
        SaveConsentInfo(db(), QStringLiteral("1001"), c);
        SaveFooterRemarks(db(), QStringLiteral("1001"), lastName);
        UpdateTransmittalCategory(db(), QStringLiteral("1001"), category, f.cmbType.text);
        unit.commit();
    }

    // Saves with the k-th write failing, k = 1, 2, ..., each leaving the
    // tables as they were, until one save writes everything; the number of
    // writes of that save.
    int stopAtEveryWrite(const QString &lastName, const QString &diagnosis)
    {
        const QStringList before = digest();
        for (int k = 1; k < 500; ++k) {
            stopAt(k);
            bool stopped = false;
            try {
                save(lastName, diagnosis);
            } catch (const db::DbError &) {
                stopped = true;
            } catch (const EntryError &) {
                stopped = true;
            }
            if (!stopped) {
                // Every write before this one was the failing one once.
                EXPECT_EQ(db().scalar(QStringLiteral("SELECT n FROM stop_at")).toInt(), k - 1);
                return k - 1;
            }
            EXPECT_EQ(digest(), before) << "stopped at write " << k;
            claim.LoadClaim(QStringLiteral("1001")); // the window loads the claim again
        }
        ADD_FAILURE() << "the save never got through";
        return 0;
    }
};

TEST_P(SaveStopped, AFirstAndASecondSaveStoppedAtEveryWriteLeaveNothingOfThem)
{
    doctorMaster(QStringLiteral("D01"), QStringLiteral("SANTOS"));
    computation(QStringLiteral("1001"));
    installStops();
    // The claim's first save, then a second that changes it.
    const int first = stopAtEveryWrite(test::kNasty, QStringLiteral("Dx "));
    EXPECT_GT(first, 40);
    ASSERT_TRUE(claim.LoadClaim(QStringLiteral("1001")));
    EXPECT_EQ(claim.LastName, test::kNasty);
    const int second = stopAtEveryWrite(QStringLiteral("REYES"), QStringLiteral("Other "));
    EXPECT_GT(second, 40);
    ASSERT_TRUE(claim.LoadClaim(QStringLiteral("1001")));
    EXPECT_EQ(claim.LastName, QStringLiteral("REYES"));
    EXPECT_EQ(claim.Diagnoses.List.Item(7).Diagnosis, QStringLiteral("Other 7"));
}

CLAIMSDESK_ON_BOTH_ENGINES(SaveStopped);

} // namespace
