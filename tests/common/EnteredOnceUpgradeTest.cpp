// The upgrade that makes the rows a clerk adds once per key, on a database
// made before it that holds rows twice: each table settled by its own rule,
// without loss, and a code listed twice in one package with two
// descriptions stopping it until the hospital keeps one. Here beside the rights' rule, which the program keeps with the
// rights loader.
#include "common/UserSetting.h"
#include "platform/db/DbError.h"
#include "platform/db/Schema.h"
#include "tests/support/TestDatabase.h"

#include <QRegularExpression>
#include <gtest/gtest.h>
#include <algorithm>
#include <map>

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
    // Whether the employee holds each right of the catalogue, as the program
    // applies the rows stored.
    std::map<QString, bool> access(const QString &employee)
    {
        const ItemRights held = ItemRights::read(db(), employee);
        std::map<QString, bool> out;
        for (const QString &menu : rows("SELECT MenuID FROM Medicare.tbMedMenuCatalogue"))
            out[menu] = held.holdsRight(menu);
        return out;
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
    const std::map<QString, bool> accessBefore = access("0803");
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
    EXPECT_EQ(access("0803"), accessBefore) << "the employee's access as it was";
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
    EXPECT_TRUE(told.contains(QStringLiteral("Database upgrade: right 211 of employee 0803 was stored both granted "
                                             "and not; kept granted, as the program applied it")))
        << told.join(u'\n').toStdString();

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

} // namespace
