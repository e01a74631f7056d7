#pragma once
// A database whose next upgrade stops over what the hospital must settle: as
// it stood before the script that keys the case-rate codes (its keys not
// made, its version and every later one not recorded), with a code listed
// twice in one package under two descriptions. As it was again when the
// scope ends: the server's schema outlives the test.
#include "platform/db/DbError.h"
#include "platform/db/Schema.h"
#include "tests/support/TestDatabase.h"

#include <QRegularExpression>
#include <algorithm>
#include <gtest/gtest.h>

namespace cd::test {

class StoppingUpgrade {
public:
    // Why the upgrade stops, in its own words.
    static QString reason()
    {
        return QStringLiteral("Medicare.tbMed_MedicalCaseRates holds more than one row of a key (ICDCode, PackageID) "
                              "that must be unique: ICDCode = A00.9, PackageID = 36 (2 rows).");
    }

    explicit StoppingUpgrade(FreshDatabase &fresh) : fresh_(fresh)
    {
        const auto shipped = db::Schema::scripts();
        const auto script = std::find_if(shipped.begin(), shipped.end(), [](const db::SchemaScript &s) {
            return s.database == u"Medicare" && s.text.contains("ux_tbMed_MedicalCaseRates_Key");
        });
        if (script == shipped.end()) {
            ADD_FAILURE() << "no script keys the case-rate codes";
            return;
        }
        script_ = *script;
        static const QRegularExpression unique(QStringLiteral("CREATE UNIQUE INDEX (\\w+) ON"));
        for (auto m = unique.globalMatch(script_.text); m.hasNext();)
            db().execute(QStringLiteral("DROP INDEX Medicare.%1").arg(m.next().captured(1)));
        recorded_ = db().query(QStringLiteral("SELECT Version, Script, AppliedOn FROM Medicare.tbSchemaVersion "
                                              "WHERE Version >= ?"),
                               {script_.version});
        db().execute(QStringLiteral("DELETE FROM Medicare.tbSchemaVersion WHERE Version >= ?"), {script_.version});
        for (const char *description : {"CHOLERA", "CHOLERA, UNSPECIFIED"})
            db().execute(QStringLiteral("INSERT INTO Medicare.tbMed_MedicalCaseRates (ICDCode, Description, CaseType, "
                                        "PackageID) VALUES ('A00.9', ?, 'CHOLERA', '36')"),
                         {QString::fromLatin1(description)});
    }

    // The hospital keeps one description, and the script runs again.
    ~StoppingUpgrade()
    {
        if (script_.text.isEmpty())
            return;
        try {
            db().execute(QStringLiteral("DELETE FROM Medicare.tbMed_MedicalCaseRates"));
            db::Schema::upgrade(*fresh_.openAnother(), {{QStringLiteral("Medicare"), 9401, script_.name, script_.text}});
            db().execute(QStringLiteral("DELETE FROM Medicare.tbSchemaVersion WHERE Version = 9401"));
            for (const db::Row &row : recorded_.rows())
                db().execute(QStringLiteral("INSERT INTO Medicare.tbSchemaVersion (Version, Script, AppliedOn) "
                                            "VALUES (?, ?, ?)"),
                             {row[0], row[1], row[2]});
        } catch (const db::DbError &e) {
            ADD_FAILURE() << "the database was not restored: " << e.message().toStdString();
        }
    }

    StoppingUpgrade(const StoppingUpgrade &) = delete;
    StoppingUpgrade &operator=(const StoppingUpgrade &) = delete;

    // The version of the script that stops.
    int version() const { return script_.version; }

private:
    FixtureDb db() { return FixtureDb(fresh_.db()); }

    FreshDatabase &fresh_;
    db::SchemaScript script_;
    db::Recordset recorded_;
};

} // namespace cd::test
