#pragma once
// Stops a save at any of its writes: a trigger on every table the save
// writes counts the rows written and fails the k-th one. stopAtEveryWrite
// runs the save for k = 1, 2, ... until one gets through, checking after
// each stopped one that the tables are as they were.
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "entry/EntryError.h"
#include "tests/support/WriteWatch.h"

#include <QStringList>
#include <functional>
#include <gtest/gtest.h>

namespace cd::test {

class WriteStops {
public:
    // The tables by their qualified names ("Medicare.tbMedPatient").
    WriteStops(db::Database &db, QStringList tables) : db_(db), tables_(std::move(tables))
    {
        // The triggers and their counter are the test's own, on the
        // program's connection (SQLite's temporary triggers are its own).
        const FixtureWrites own(db_);
        if (db_.engine() == db::Engine::SQLite) {
            db_.execute(QStringLiteral("CREATE TEMP TABLE stop_at (n INTEGER, k INTEGER)"));
            int i = 0;
            for (const QString &t : tables_)
                for (const char *event : {"INSERT", "UPDATE"})
                    db_.execute(QStringLiteral("CREATE TEMP TRIGGER stop_%1_%2 BEFORE %2 ON %3 BEGIN "
                                               "UPDATE stop_at SET n = n + 1; "
                                               "SELECT RAISE(ABORT, 'stopped here') FROM stop_at WHERE n = k; END")
                                    .arg(i++)
                                    .arg(QLatin1String(event), t));
        } else {
            db_.execute(QStringLiteral("CREATE TABLE Medicare.stop_at (n INT, k INT)"));
            db_.execute(QStringLiteral(
                "CREATE FUNCTION Medicare.stop_write() RETURNS trigger AS $$ BEGIN "
                "UPDATE Medicare.stop_at SET n = n + 1; "
                "IF EXISTS (SELECT 1 FROM Medicare.stop_at WHERE n = k) THEN RAISE EXCEPTION 'stopped here'; END IF; "
                "RETURN NEW; END $$ LANGUAGE plpgsql"));
            for (const QString &t : tables_)
                db_.execute(QStringLiteral("CREATE TRIGGER stop_write BEFORE INSERT OR UPDATE ON %1 "
                                           "FOR EACH ROW EXECUTE FUNCTION Medicare.stop_write()")
                                .arg(t));
        }
        stopAt(0);
    }
    ~WriteStops()
    {
        if (db_.engine() != db::Engine::PostgreSQL)
            return;
        const FixtureWrites own(db_);
        for (const QString &t : tables_)
            db_.execute(QStringLiteral("DROP TRIGGER IF EXISTS stop_write ON %1").arg(t));
        db_.execute(QStringLiteral("DROP FUNCTION IF EXISTS Medicare.stop_write()"));
        db_.execute(QStringLiteral("DROP TABLE IF EXISTS Medicare.stop_at"));
    }
    WriteStops(const WriteStops &) = delete;
    WriteStops &operator=(const WriteStops &) = delete;

    // The k-th row written fails; 0 lets every row through.
    void stopAt(int k)
    {
        const FixtureWrites own(db_);
        db_.execute(QStringLiteral("DELETE FROM stop_at"));
        db_.execute(QStringLiteral("INSERT INTO stop_at (n, k) VALUES (0, ?)"), {k});
    }

    // The rows of the tables (and of the others given), as text, in a fixed order.
    QStringList digest(const QStringList &alsoRead = {})
    {
        QStringList all;
        for (const QString &t : tables_ + alsoRead) {
            db::Recordset rs = db_.query(QStringLiteral("SELECT * FROM %1").arg(t));
            QStringList rows;
            for (; !rs.eof(); rs.moveNext()) {
                QStringList cells;
                for (int c = 0; c < rs.fieldCount(); ++c)
                    cells << (rs.value(c).isNull() ? QStringLiteral("<null>") : rs.text(c));
                rows << cells.join(u'|');
            }
            rows.sort();
            all << t << rows;
        }
        return all;
    }

    // Runs the save with the k-th write failing, k = 1, 2, ..., each leaving
    // the tables (and alsoRead) as they were, then again to load the claim
    // afresh, until a save writes everything; the number of its writes.
    int stopAtEveryWrite(const std::function<void()> &save, const std::function<void()> &reload,
                         const QStringList &alsoRead = {})
    {
        const QStringList before = digest(alsoRead);
        for (int k = 1; k < 1000; ++k) {
            stopAt(k);
            bool stopped = false;
            try {
                save();
            } catch (const db::DbError &) {
                stopped = true;
            } catch (const entry::EntryError &) {
                stopped = true;
            }
            if (!stopped) {
                // Every write before this one was the failing one once.
                EXPECT_EQ(db_.scalar(QStringLiteral("SELECT n FROM stop_at")).toInt(), k - 1);
                return k - 1;
            }
            EXPECT_EQ(digest(alsoRead), before) << "stopped at write " << k;
            if (reload)
                reload();
        }
        ADD_FAILURE() << "the save never got through";
        return 0;
    }

private:
    db::Database &db_;
    QStringList tables_;
};

} // namespace cd::test
