// The upgrade that makes the rows a clerk adds once per key, on a database
// made before it that holds rows twice: each table settled by its own rule,
// without loss, and a code listed twice in one package with two
// descriptions stopping it until the hospital keeps one. Here beside the
// rights' rule, which the program keeps with the rights loader: a right
// stored more than once keeps the status the login applied, the last row
// its loader read, in the order each engine reads them.
#include "common/UserSetting.h"
#include "platform/db/DbError.h"
#include "platform/db/Schema.h"
#include "tests/support/FakeMenuWindows.h"
#include "tests/support/ProgramTest.h"
#include "tests/support/TestDatabase.h"

#include <QRegularExpression>
#include <gtest/gtest.h>
#include <algorithm>

using namespace cd;

namespace {

class EnteredOnceUpgrade : public test::EngineTest {
protected:
    QStringList rows(const QString &statement)
    {
        QStringList out;
        const db::Recordset rs = db().query(statement);
        for (const db::Row &row : rs.rows()) {
            QStringList values;
            for (const QVariant &v : row)
                values << db::Recordset::toText(v);
            out << values.join(u'|');
        }
        return out;
    }
    QVariant status(const QString &employee, const char *menu)
    {
        return db().scalar("SELECT Status FROM Medicare.tbMedUserSetting WHERE EmployeeID = ? AND MenuID = ?",
                           {employee, QString::fromLatin1(menu)});
    }
};

TEST_P(EnteredOnceUpgrade, RowsHeldTwiceAreSettledTableByTableAndNothingIsLost)
{
    const auto shipped = db::Schema::scripts();
    const auto script = std::find_if(shipped.begin(), shipped.end(), [](const db::SchemaScript &s) {
        return s.database == u"Medicare" && s.text.contains("ux_tbMedUserSetting_Key");
    });
    ASSERT_NE(script, shipped.end());
    // The database as it stood before the script.
    static const QRegularExpression unique("CREATE UNIQUE INDEX (\\w+) ON");
    for (auto m = unique.globalMatch(script->text); m.hasNext();)
        db().execute(QStringLiteral("DROP INDEX Medicare.%1").arg(m.next().captured(1)));

    // Two supervisors' saves of one employee's rights at once: every right
    // stored both granted and not; another's right stored twice alike.
    const QStringList catalogue = rows("SELECT MenuID FROM Medicare.tbMedMenuCatalogue");
    ASSERT_FALSE(catalogue.isEmpty());
    for (const QString &menu : catalogue)
        for (const int status : {1, 0})
            db().execute("INSERT INTO Medicare.tbMedUserSetting (EmployeeID, MenuID, Status) VALUES ('0803', ?, ?)",
                         {menu, status});
    for (int copy = 0; copy < 2; ++copy)
        db().execute("INSERT INTO Medicare.tbMedUserSetting (EmployeeID, MenuID, Status) VALUES ('0802', '20', 1)");
    // Two generations of the quality objective at once; a claim's other
    // month stays its own.
    for (const char *name : {"REYES, ANA", "REYES, ANA S", "REYES, ANA"})
        db().execute("INSERT INTO Medicare.tbmedQO (IDNum, QOMonth, PatientName) VALUES ('1001', ?, ?)",
                     {QDateTime(QDate(2024, 3, 1), QTime(0, 0)), QString::fromLatin1(name)});
    db().execute("INSERT INTO Medicare.tbmedQO (IDNum, QOMonth, PatientName) VALUES ('1001', ?, 'REYES, ANA')",
                 {QDateTime(QDate(2024, 4, 1), QTime(0, 0))});
    // A code entered twice alike, of each kind; one in two packages, as the
    // insurer's schedules may list it; one twice in a package, differently.
    for (int copy = 0; copy < 2; ++copy) {
        db().execute("INSERT INTO Medicare.tbMed_MedicalCaseRates (ICDCode, Description, CaseType, PackageID) "
                     "VALUES ('A01.0', 'TYPHOID FEVER', 'TYPHOID', '36')");
        db().execute("INSERT INTO Medicare.tbMed_Procedures (RVSCode, Description, PackageID) "
                     "VALUES ('66984', 'CATARACT SURGERY', '27')");
    }
    for (const char *package : {"36", "40"})
        db().execute("INSERT INTO Medicare.tbMed_MedicalCaseRates (ICDCode, Description, CaseType, PackageID) "
                     "VALUES ('B01.9', 'VARICELLA', 'VARICELLA', ?)",
                     {QString::fromLatin1(package)});
    for (const char *description : {"CHOLERA", "CHOLERA, UNSPECIFIED"})
        db().execute("INSERT INTO Medicare.tbMed_MedicalCaseRates (ICDCode, Description, CaseType, PackageID) "
                     "VALUES ('A00.9', ?, 'CHOLERA', '36')",
                     {QString::fromLatin1(description)});
    // A member's confinements saved from two claims at once: one alike, two
    // others under one order.
    for (const char *hospital : {"CHONG HUA", "CHONG HUA", "PERPETUAL", "VICENTE SOTTO"})
        db().execute("INSERT INTO Medicare.tbPHICOtherHospital (MemberNumber, OrderNum, HospitalName) VALUES "
                     "('190501234567', ?, ?)",
                     {QString::fromLatin1(hospital) == u"CHONG HUA" ? 1 : 2, QString::fromLatin1(hospital)});
    // A signatory added twice, once made the active one; another added twice.
    for (const int active : {0, 1, 0})
        db().execute("INSERT INTO Medicare.tbMedSignatory (SignatoryName, OfficialCapacity, isActive) VALUES "
                     "('ANA CRUZ', 'Chief Nurse', ?)",
                     {active});
    for (int copy = 0; copy < 2; ++copy)
        db().execute("INSERT INTO Medicare.tbMedSignatory (SignatoryName, OfficialCapacity, isActive) VALUES "
                     "('JOSE REYES', 'Administrator', 0)");
    const QStringList signatories{
        db().scalar("SELECT SignatoryID FROM Medicare.tbMedSignatory WHERE isActive = 1").toString(),
        db().scalar("SELECT MIN(SignatoryID) FROM Medicare.tbMedSignatory WHERE SignatoryName = 'JOSE REYES'").toString()};

    // A workstation starts on the database.
    const std::unique_ptr<db::Database> starting = fresh().openAnother();
    const std::vector<db::SchemaScript> again{{"Medicare", 9401, script->name, script->text}};
    const auto refusal = [&]() -> QString {
        try {
            db::Schema::upgrade(*starting, again);
        } catch (const db::UpgradeStopped &e) {
            return e.message();
        }
        return {};
    };
    const QString all = "SELECT COUNT(*) FROM Medicare.tbMedUserSetting";
    const int rightsBefore = db().scalar(all).toInt();
    EXPECT_TRUE(refusal().contains("Medicare.tbMed_MedicalCaseRates holds more than one row of a key (ICDCode, "
                                   "PackageID) that must be unique: ICDCode = A00.9, PackageID = 36 (2 rows)."));
    EXPECT_EQ(db().scalar(all).toInt(), rightsBefore) << "nothing settled";
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM Medicare.tbMed_MedicalCaseRates").toInt(), 6) << "nothing deleted";
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM Medicare.tbMedLogs").toInt(), 0);

    // The hospital keeps one description of the code.
    db().execute("DELETE FROM Medicare.tbMed_MedicalCaseRates WHERE Description = 'CHOLERA'");
    EXPECT_EQ(refusal(), QString());

    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM Medicare.tbMedUserSetting WHERE EmployeeID = '0803'").toInt(),
              catalogue.size())
        << "one row a right";
    // Each as the login applied it: the status of the last row read where
    // the menu item took it, any grant where the check goes by one alone.
    const struct {
        const char *menu;
        int kept;
        const char *why;
    } kept[] = {
        {"20", 0, "the Reports menu, greyed by the last row read"},
        {"38", 0, "a report of Reports And Logbooks, greyed by the last row read"},
        {"1", 1, "Data Entry, which the main window offers by a row that grants it"},
        {"211", 1, "Recompute, which no menu item carries"},
        {"123", 0, "Options, which a row taking it away greys"},
    };
    for (const auto &k : kept)
        EXPECT_EQ(status("0803", k.menu), QVariant(qint64(k.kept))) << k.why;
    EXPECT_GT(db().scalar("SELECT COUNT(*) FROM Medicare.tbMedUserSetting WHERE Status = 1 AND EmployeeID = '0803'")
                  .toInt(),
              0);
    EXPECT_GT(db().scalar("SELECT COUNT(*) FROM Medicare.tbMedUserSetting WHERE Status = 0 AND EmployeeID = '0803'")
                  .toInt(),
              0);
    EXPECT_EQ(rows("SELECT EmployeeID, MenuID, Status FROM Medicare.tbMedUserSetting WHERE EmployeeID = '0802'"),
              QStringList{"0802|20|1"});
    // Each status dropped is told in the activity log, and only those.
    const QStringList told = rows("SELECT remarks FROM Medicare.tbMedLogs ORDER BY remarks");
    EXPECT_EQ(told.size(), catalogue.size());
    for (const char *line : {"Database upgrade: right 211 of employee 0803 was stored both granted and not; kept "
                             "granted, as the employee's login applied it",
                             "Database upgrade: right 123 of employee 0803 was stored both granted and not; kept not "
                             "granted, as the employee's login applied it",
                             "Database upgrade: right 20 of employee 0803 was stored both granted and not; kept not "
                             "granted, as the employee's login applied it (the User Setting window showed it granted)"})
        EXPECT_TRUE(told.contains(QString::fromLatin1(line))) << line << "\n" << told.join(u'\n').toStdString();

    EXPECT_EQ(rows("SELECT IDNum, PatientName FROM Medicare.tbmedQO ORDER BY QOMonth"),
              (QStringList{"1001|REYES, ANA", "1001|REYES, ANA"}));
    EXPECT_EQ(rows("SELECT ICDCode, PackageID FROM Medicare.tbMed_MedicalCaseRates ORDER BY ICDCode, PackageID"),
              (QStringList{"A00.9|36", "A01.0|36", "B01.9|36", "B01.9|40"}));
    EXPECT_EQ(rows("SELECT RVSCode FROM Medicare.tbMed_Procedures"), QStringList{"66984"});
    EXPECT_EQ(rows("SELECT OrderNum, HospitalName FROM Medicare.tbPHICOtherHospital ORDER BY OrderNum"),
              (QStringList{"1|CHONG HUA", "2|PERPETUAL", "3|VICENTE SOTTO"}))
        << "every confinement listed, the first stored keeping its order";
    EXPECT_EQ(rows("SELECT SignatoryID FROM Medicare.tbMedSignatory ORDER BY SignatoryName"), signatories)
        << "the active one, else the one of the lowest code";

    // From now on each key holds one row.
    const struct {
        const char *table;
        const char *insert;
    } keys[] = {
        {"a right", "INSERT INTO Medicare.tbMedUserSetting (EmployeeID, MenuID, Status) VALUES ('0802', '20', 0)"},
        {"a claim's month", "INSERT INTO Medicare.tbmedQO (IDNum, QOMonth) SELECT IDNum, QOMonth FROM Medicare.tbmedQO"},
        {"an ICD code", "INSERT INTO Medicare.tbMed_MedicalCaseRates (ICDCode, PackageID) VALUES ('A01.0', '36')"},
        {"an RVS code", "INSERT INTO Medicare.tbMed_Procedures (RVSCode, PackageID) VALUES ('66984', '27')"},
        {"a confinement", "INSERT INTO Medicare.tbPHICOtherHospital (MemberNumber, OrderNum) VALUES ('190501234567', 3)"},
        {"a signatory", "INSERT INTO Medicare.tbMedSignatory (SignatoryName, OfficialCapacity) VALUES ('ANA CRUZ', "
                        "'Chief Nurse')"},
    };
    for (const auto &k : keys)
        EXPECT_THROW(db().execute(QString::fromLatin1(k.insert)), db::DuplicateKey) << k.table;
    db().execute("DELETE FROM Medicare.tbSchemaVersion WHERE Version > 9000");
}

CLAIMSDESK_ON_BOTH_ENGINES(EnteredOnceUpgrade);

// The rights of one employee stored in several orders, each right's rows
// one after another as supervisors saved them, some rewritten in place
// later. The login reads them by its employee with no order named and
// applies each row in turn, the last holding: SQLite reads the rows of one
// key by rowid, which a row keeps when rewritten; the server by their place
// in the table, where a rewritten row moves after the others, whether it
// scans the table or the employee's index. The upgrade keeps, for each
// right, the status the login applied before it.
class RightsReadOrder : public test::ProgramTest {
protected:
    void SetUp() override
    {
        ProgramTest::SetUp();
        auto user = std::make_unique<CurrentUser>();
        test::connectProgram(*user, fresh());
        user->employeecode = kEmployee;
        user->Connected = true;
        globals().gUser = std::move(user);
        userSetting().setWindows(&windows);
        // The database as it stood before the script that keys the rights:
        // the employees' index of old, none of the script's keys.
        const auto shipped = db::Schema::scripts();
        const auto found = std::find_if(shipped.begin(), shipped.end(), [](const db::SchemaScript &s) {
            return s.database == u"Medicare" && s.text.contains("ux_tbMedUserSetting_Key");
        });
        ASSERT_NE(found, shipped.end());
        script = *found;
        for (const QString &index : keys())
            db().execute(QStringLiteral("DROP INDEX Medicare.%1").arg(index));
        db().execute(db().engine() == db::Engine::SQLite
                         ? "CREATE INDEX Medicare.ix_tbMedUserSetting_EmployeeID ON tbMedUserSetting (EmployeeID, MenuID)"
                         : "CREATE INDEX ix_tbMedUserSetting_EmployeeID ON Medicare.tbMedUserSetting (EmployeeID, MenuID)");
    }
    void TearDown() override
    {
        // The server's schema outlives the test: the keys as the script
        // makes them, however far the test went.
        db().execute("DELETE FROM Medicare.tbMedUserSetting");
        db().execute("DELETE FROM Medicare.tbSchemaVersion WHERE Version > 9000");
        for (const QString &index : keys())
            db().execute(QStringLiteral("DROP INDEX IF EXISTS Medicare.%1").arg(index));
        db::Schema::upgrade(*fresh().openAnother(), {{"Medicare", 9401, script.name, script.text}});
        db().execute("DELETE FROM Medicare.tbSchemaVersion WHERE Version > 9000");
        ProgramTest::TearDown();
    }
    // The unique indexes the script makes.
    QStringList keys() const
    {
        static const QRegularExpression unique("CREATE UNIQUE INDEX (\\w+) ON");
        QStringList out;
        for (auto m = unique.globalMatch(script.text); m.hasNext();)
            out << m.next().captured(1);
        return out;
    }
    // The reports window's items whose Enabled the rights loader alone
    // decides, each with its right: a right of the rights baseline, which a
    // row must grant.
    static std::vector<const menus::LoaderEntry *> loaderDecides()
    {
        std::vector<const menus::LoaderEntry *> out;
        for (const menus::LoaderEntry &e : menus::loaderEntries(menus::Loader::Rights)) {
            if (!e.reachesItem() || e.window != menus::MenuWindow::Reports)
                continue;
            for (const menus::BaselineStatement &b : menus::rightsBaseline())
                if (b.window == e.window && b.item == e.item) {
                    out.push_back(&e);
                    break;
                }
        }
        return out;
    }
    QStringList rows(const QString &statement, const db::Params &params = {})
    {
        QStringList out;
        const db::Recordset rs = db().query(statement, params);
        for (const db::Row &row : rs.rows())
            out << db::Recordset::toText(row[0]);
        return out;
    }
    const QString kEmployee = QStringLiteral("0810");
    db::SchemaScript script;
    test::FakeWindows windows;
};

TEST_P(RightsReadOrder, EachRightKeepsTheLastRowTheLoginRead)
{
    enum class Then {
        Nothing,
        SavedAgain, // the granted row deleted, then saved again (the server's table vacuumed between)
        Rewritten,  // the row not granted rewritten in place, by hand: the program never updates a right
    };
    // The statuses stored, in order ('N' a row with no status); what became
    // of them; what the login applied on each engine.
    const struct Case {
        const char *stored;
        Then then;
        bool onSqlite;
        bool onServer;
    } cases[] = {
        {"10", Then::Nothing, false, false},
        {"01", Then::Nothing, true, true},
        {"101", Then::Nothing, true, true},
        {"010", Then::Nothing, false, false},
        {"0110", Then::Nothing, false, false},
        {"11", Then::Nothing, true, true},
        {"00", Then::Nothing, false, false},
        {"1N", Then::Nothing, false, false},
        // Saved again: on the server in the place the deleted copy left.
        {"10", Then::SavedAgain, true, false},
        // Rewritten: on the server in a place after the others.
        {"01", Then::Rewritten, true, false},
    };
    const auto items = loaderDecides();
    ASSERT_GE(items.size(), std::size(cases));
    const auto store = [&](const QString &employee, const QString &menu, QChar status) {
        db().execute("INSERT INTO Medicare.tbMedUserSetting (EmployeeID, MenuID, Status) VALUES (?, ?, ?)",
                     {employee, menu, status == u'N' ? QVariant() : QVariant(status == u'1' ? 1 : 0)});
    };
    for (size_t c = 0; c < std::size(cases); ++c)
        for (const char *s = cases[c].stored; *s; ++s)
            store(kEmployee, items[c]->id, QChar::fromLatin1(*s));
    // The rows of other employees around them.
    for (const char *other : {"0809", "0811"})
        for (size_t c = 0; c < std::size(cases); ++c)
            store(QString::fromLatin1(other), items[c]->id, u'1');
    const bool server = engine() == db::Engine::PostgreSQL;
    for (size_t c = 0; c < std::size(cases); ++c) {
        const QString menu = items[c]->id;
        switch (cases[c].then) {
        case Then::Nothing:
            break;
        case Then::SavedAgain:
            db().execute("DELETE FROM Medicare.tbMedUserSetting WHERE EmployeeID = ? AND MenuID = ? AND Status = 1",
                         {kEmployee, menu});
            if (server)
                db().execute("VACUUM Medicare.tbMedUserSetting");
            store(kEmployee, menu, u'1');
            break;
        case Then::Rewritten:
            db().execute("UPDATE Medicare.tbMedUserSetting SET Status = Status WHERE EmployeeID = ? AND MenuID = ? "
                         "AND Status = 0",
                         {kEmployee, menu});
            break;
        }
    }

    // What the login applied, through each plan the engine may take for the
    // loader's statement. A row rewritten by hand the server's index still
    // finds in its first place: the row the login applied is the one last
    // in the table's order, as the server's scan of the table reads it.
    const auto applied = [&] {
        userSetting().applyStandardSequence();
        std::vector<bool> out;
        for (size_t c = 0; c < std::size(cases); ++c)
            out.push_back(windows.reports.isEnabled(items[c]->item));
        return out;
    };
    std::vector<bool> expected;
    for (const Case &c : cases)
        expected.push_back(server ? c.onServer : c.onSqlite);
    // What a plan applied, the rows rewritten by hand left out where the
    // plan does not read them in the table's order.
    const auto inTableOrder = [&](std::vector<bool> got, bool readsRewrittenLast) {
        for (size_t c = 0; c < std::size(cases); ++c)
            if (server && cases[c].then == Then::Rewritten && !readsRewrittenLast)
                got[c] = expected[c];
        return got;
    };
    EXPECT_EQ(inTableOrder(applied(), false), expected) << "the login, as the engine plans it";
    if (server) {
        db::Database &program = globals().db();
        const struct {
            const char *plan;
            const char *off[2];
            bool readsRewrittenLast;
        } plans[] = {
            {"Seq Scan", {"enable_indexscan", "enable_bitmapscan"}, true},
            {"Index Scan", {"enable_seqscan", "enable_bitmapscan"}, false},
            {"Bitmap Heap Scan", {"enable_seqscan", "enable_indexscan"}, false},
        };
        for (const auto &p : plans) {
            for (const char *setting : p.off)
                program.execute(QStringLiteral("SET %1 = off").arg(QString::fromLatin1(setting)));
            const QString plan =
                program.query("EXPLAIN SELECT MenuID, Status FROM Medicare.tbMedUserSetting WHERE EmployeeID = '0810'")
                    .text(0);
            EXPECT_TRUE(plan.contains(QString::fromLatin1(p.plan))) << plan.toStdString();
            EXPECT_EQ(inTableOrder(applied(), p.readsRewrittenLast), expected) << "the login, by " << p.plan;
            for (const char *setting : p.off)
                program.execute(QStringLiteral("RESET %1").arg(QString::fromLatin1(setting)));
        }
    }

    // A workstation logs in and upgrades the database, on a connection of
    // the program's: what it writes lies within what it measured.
    const std::unique_ptr<db::Database> starting = fresh().openProgram();
    db::Schema::upgrade(*starting, {{"Medicare", 9401, script.name, script.text}});

    for (size_t c = 0; c < std::size(cases); ++c) {
        SCOPED_TRACE(QStringLiteral("case %1, stored %2").arg(c).arg(QString::fromLatin1(cases[c].stored)).toStdString());
        const QStringList kept = rows("SELECT Status FROM Medicare.tbMedUserSetting WHERE EmployeeID = ? AND MenuID = ?",
                                      {kEmployee, items[c]->id});
        EXPECT_EQ(kept, QStringList{expected[c] ? "1" : "0"});
    }
    EXPECT_EQ(applied(), expected) << "the login after the upgrade";
    // Told as it was kept: a right granted by a row the login read before
    // the last was shown granted in the User Setting window.
    const QStringList told = rows("SELECT remarks FROM Medicare.tbMedLogs WHERE remarks LIKE ?",
                                  {QStringLiteral("%right ") + items[0]->id + QStringLiteral(" %")});
    EXPECT_EQ(told, QStringList{QStringLiteral("Database upgrade: right %1 of employee 0810 was stored both granted "
                                               "and not; kept not granted, as the employee's login applied it (the "
                                               "User Setting window showed it granted)")
                                    .arg(items[0]->id)});
    EXPECT_EQ(rows("SELECT remarks FROM Medicare.tbMedLogs").size(), 8) << "a line for each right stored both ways";
}

CLAIMSDESK_ON_BOTH_ENGINES(RightsReadOrder);

} // namespace
