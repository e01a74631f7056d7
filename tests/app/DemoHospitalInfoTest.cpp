// The hospital information window on the demo hospital, on both engines:
// the account its settings name is one of the hospital's company accounts,
// so the window opens without a message and shows the company's name.
#include "admin/HospitalInfo.h"
#include "admin/ui/HospitalInfoWindow.h"
#include "common/Globals.h"
#include "demo/Model.h"
#include "platform/ui/Windows.h"
#include "tests/support/DemoProgramTest.h"
#include "tests/support/ScriptedUi.h"

#include <gtest/gtest.h>

using namespace cd;
using namespace cd::hospinfo;

namespace {

class DemoHospitalInfo : public test::DemoProgramTest {
protected:
    void SetUp() override
    {
        ProgramTest::SetUp();
        startOnDemo();
        // The code search as start-up connects it; nothing is picked.
        Globals &g = globals();
        g.gCodeSearch = std::make_unique<CodeSearch>();
        g.gCodeSearch->Connection = []() -> db::Database & { return globals().db(); };
        g.gCodeSearch->Picker = [this](const CodeSearch::PickRequest &r) {
            picks << r.criteria;
            return std::optional<QString>();
        };
    }
    void TearDown() override
    {
        ui.verify();
        ui::unloadAll();
        ProgramTest::TearDown();
    }

    test::ScriptedUi ui;
    QStringList picks;
};

TEST_P(DemoHospitalInfo, OpensWithTheHospitalsAccountAndItsCompanyName)
{
    // No message is expected: "Account Code does not exist..." would fail.
    auto &w = ui::loaded<frmHospInfo>();
    ui.verify();
    EXPECT_EQ(w.txtHospInfo[AccountNum]->text(), demo::Identity::accountNum());
    EXPECT_EQ(w.txtHospInfo[CompanyName]->text(), QStringLiteral("PHILHEALTH - BAYANIHAN GENERAL HOSPITAL"));
    EXPECT_TRUE(picks.isEmpty()) << "the account is found as stored, with no list to pick from";
}

} // namespace

CLAIMSDESK_ON_BOTH_ENGINES(DemoHospitalInfo);
