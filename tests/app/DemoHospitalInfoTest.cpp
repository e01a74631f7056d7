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

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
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

// On the tests' screen the boxes of names and addresses show the demo
// hospital's texts whole: each is as wide as the window gives its row, as
// the account's name box is, and no caption runs into its box.
TEST_P(DemoHospitalInfo, TheNameAndAddressBoxesShowTheirTextsWhole)
{
    auto &w = ui::loaded<frmHospInfo>();
    w.txtHospInfo[Administrator]->setText(QStringLiteral("DR. MARIA CONCEPCION DELOS SANTOS-VILLANUEVA, MD"));
    w.txtHospInfo[MSSD]->setText(QStringLiteral("MA. LOURDES BAUTISTA-CASTILLO, RSW"));
    w.show();
    QApplication::processEvents();
    ASSERT_FALSE(w.txtHospInfo[HospitalName]->text().isEmpty());
    ASSERT_FALSE(w.txtHospInfo[Address]->text().isEmpty());
    const QRect row = w.txtHospInfo[CompanyName]->geometry();
    for (Field f : {HospitalName, Address, Administrator, AdminTitle, MSSD}) {
        QLineEdit *box = w.txtHospInfo[size_t(f)];
        SCOPED_TRACE(box->objectName().toStdString());
        EXPECT_EQ(box->geometry().left(), row.left());
        EXPECT_EQ(box->geometry().right(), row.right()) << "as wide as its row";
        const int frame = box->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, box);
        const QMargins margins = box->textMargins();
        const int room = box->width() - 2 * frame - 4 - margins.left() - margins.right();
        EXPECT_GE(room, box->fontMetrics().horizontalAdvance(box->text())) << box->text().toStdString();
    }
    for (QLabel *label : w.findChildren<QLabel *>()) {
        if (!label->buddy() || !label->isVisible())
            continue;
        SCOPED_TRACE(label->text().toStdString());
        EXPECT_FALSE(label->geometry().intersects(label->buddy()->geometry()));
        EXPECT_GE(label->width(), label->sizeHint().width()) << "the caption shows whole";
    }
}

} // namespace

CLAIMSDESK_ON_BOTH_ENGINES(DemoHospitalInfo);
