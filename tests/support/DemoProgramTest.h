#pragma once
// A program started on the demo hospital of 300 admissions: its clerk E0001
// logged in, the entry windows' components connected, the hospital's
// settings read and the server's clock stopped at 9 in the morning of the
// demo's day.
#include "common/Globals.h"
#include "common/HospitalSettings.h"
#include "demo/DemoHospital.h"
#include "platform/ui/Windows.h"
#include "tests/support/Clerk.h"
#include "tests/support/EntryComponents.h"
#include "tests/support/ProgramTest.h"

#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace cd::test {

class DemoProgramTest : public ProgramTest {
protected:
    // Called by the test's SetUp after ProgramTest::SetUp() and whatever
    // must come before the demo is made; ASSERT_ failures end the SetUp.
    void startOnDemo()
    {
        demo::DemoOptions options;
        options.admissions = 300;
        demo::generate(db(), options);
        ASSERT_TRUE(logInClerk(fresh(), QStringLiteral("E0001")));
        grantMenuRights(db(), {QStringLiteral("E0001")});
        ASSERT_TRUE(connectEntryComponents());
        mdlMembers::LoadHospitalSettings(db());
        modTemp::LoadHospitalInfo(db());
        globals().freezeServerDate(QDateTime(options.today, QTime(9, 0)));
    }
};

// The demo program with its windows: the clerk's settings kept in a
// throwaway folder, every window unloaded when the test ends.
class DemoWindowTest : public DemoProgramTest {
protected:
    void SetUp() override
    {
        ProgramTest::SetUp();
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settingsDir_.path());
        startOnDemo();
    }
    void TearDown() override
    {
        ui::unloadAll();
        ProgramTest::TearDown();
    }
    // The first column of what a statement reads, trimmed: the claims or
    // members a test picks from the demo.
    QStringList keys(const QString &statement, const db::Params &params = {})
    {
        QStringList out;
        const db::Recordset rs = db().query(statement, params);
        for (int r = 0; r < rs.recordCount(); ++r)
            out << rs.valueAt(r, 0).toString().trimmed();
        return out;
    }

private:
    QTemporaryDir settingsDir_;
};

} // namespace cd::test
