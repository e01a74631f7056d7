// The administration windows that save, opened on the demo hospital as the
// supervisor, each record shown and saved with nothing changed: every row of
// the seven databases stays as it was, the text of a stored day and the
// rights of a login without rows of its own included.
#include "admin/ui/DoctorAccreditationWindow.h"
#include "admin/ui/HospitalInfoWindow.h"
#include "admin/ui/SignatoryWindows.h"
#include "admin/ui/UserSettingWindow.h"
#include "coding/ui/BuildCaseRate.h"
#include "coding/ui/BuildICD.h"
#include "computation/ui/CompensableWindows.h"
#include "common/Globals.h"
#include "platform/ui/ListGrid.h"
#include "platform/ui/Ui.h"
#include "platform/ui/Windows.h"
#include "tests/support/AgreeingUi.h"
#include "tests/support/DemoProgramTest.h"
#include "tests/support/RecordingNavigator.h"
#include "tests/support/StoredRows.h"

#include "StartedLogin.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <functional>

using namespace cd;
using namespace cd::test;

namespace {

// A clerk who says yes to every question and saves every entry dialog
// opened as it came; the messages are kept.
class SavingUi : public AgreeingUi {
public:
    int showModal(QDialog &dialog) override
    {
        if (auto *entry = qobject_cast<frmEntrySignatory *>(&dialog)) {
            entry->cmdSave_Click();
            return QDialog::Accepted;
        }
        return QDialog::Rejected;
    }
};

class AdminPlainSave : public DemoProgramTest {
public:
    using DemoProgramTest::db;
    void SetUp() override
    {
        ProgramTest::SetUp();
        startOnDemo();
    }
    void TearDown() override
    {
        ui::unloadAll();
        ProgramTest::TearDown();
    }
};

struct AdminWindow {
    const char *name;
    // Opens the window, shows each of its records and saves it unchanged.
    std::function<void(AdminPlainSave &)> saveUnchanged;
    // The records as the test wants them first (none: the demo's).
    std::function<void(AdminPlainSave &)> prepare = {};
};

TEST_P(AdminPlainSave, EachAdministrationWindowSavedUnchangedWritesNothing)
{
    RecordingNavigator navigator;
    startAs(fresh(), QStringLiteral("0801"));
    const std::vector<AdminWindow> windows = {
        {"Hospital Information", [](AdminPlainSave &) { ui::loaded<frmHospInfo>().cmdSave_Click(); }},
        {"Signatories",
         [](AdminPlainSave &) {
             auto &list = ui::loaded<frmSignatory>();
             ASSERT_GT(list.flexMSHList->rows(), 1);
             for (int row = 1; row < list.flexMSHList->rows(); ++row) {
                 list.flexMSHList->setRow(row);
                 list.cdmEdit_Click();
             }
             list.unload();
         }},
        {"Build File Case Rates",
         [](AdminPlainSave &t) {
             auto &w = ui::loaded<frmBuildICD>();
             w.optKey[2]->setChecked(true);
             // Codes of both kinds that the demo's claims use.
             for (const auto &[kind, statement] :
                  {std::pair{0, "SELECT ICDCode FROM Medicare.tbMed_MedicalCaseRates ORDER BY ICDCode"},
                   std::pair{1, "SELECT RVSCode FROM Medicare.tbMed_Procedures ORDER BY RVSCode"}}) {
                 w.optSearch[kind]->setChecked(true);
                 const db::Recordset codes = t.db().query(QString::fromLatin1(statement));
                 ASSERT_FALSE(codes.isEmpty()) << statement;
                 for (int r = 0; r < std::min(codes.recordCount(), 5); ++r) {
                     w.optKey[2]->setChecked(true);
                     w.txtCode->setText(db::Recordset::toText(codes.valueAt(r, 0)));
                     w.cmdTodo_Click(0);
                 }
             }
             w.unload();
         }},
        {"the older package window",
         [](AdminPlainSave &) {
             auto &w = ui::loaded<frmBuildCaseRate>();
             ASSERT_GT(w.flxPackage->rows(), 1);
             for (int row = 1; row < std::min(w.flxPackage->rows(), 8); ++row) {
                 w.flxPackage->setRow(row);
                 w.flxPackage_DblClick();
                 w.cmdAdd_Click();
                 EXPECT_TRUE(w.lblMessage->text().endsWith(QStringLiteral(" has been updated.")))
                     << w.lblMessage->text().toStdString();
             }
             w.unload();
         }},
        {"Compensable Medicine",
         [](AdminPlainSave &) {
             auto &w = ui::loaded<frmVwCompenseMed>();
             w.txtSearch->setText(QStringLiteral("A"));
             w.cmdSearch->click();
             w.cmdExit->click();
         }},
        {"User Setting",
         [](AdminPlainSave &t) {
             const int employees = ui::loaded<frmUserSetting>().grdUsers->rows();
             ASSERT_GT(employees, 2);
             for (int row = 1; row < employees; ++row) {
                 auto &w = ui::loaded<frmUserSetting>();
                 w.grdUsers->setRow(row);
                 w.chooseEmployee();
                 w.cmdSave_Click();
                 if (w.isLoaded())
                     w.unload();
             }
         },
         [](AdminPlainSave &t) {
             // Every employee listed: the demo's logins with a row for every
             // right, one with some, and staff who left without any.
             t.db().execute(QStringLiteral("DELETE FROM Medicare.tbMedUserSetting WHERE EmployeeID = '0802'"));
             t.db().execute(QStringLiteral("DELETE FROM Medicare.tbMedUserSetting WHERE EmployeeID = '0805' "
                                           "AND MenuID IN ('1', '20', '123', '211')"));
         }},
        {"Build File PHIC Accreditation of Doctor",
         [](AdminPlainSave &) {
             auto &w = ui::loaded<frmBuildFilePHICDoc>();
             int saved = 0;
             for (int row = 1; row < w.flxDocList->rows() && saved < 6; ++row) {
                 w.flxDocList->setRow(row);
                 w.chooseDoctor();
                 if (!w.cmdSave->isEnabled())
                     continue;
                 w.cmdSave_Click();
                 ++saved;
             }
             EXPECT_GT(saved, 0);
             w.unload();
         },
         [](AdminPlainSave &t) {
             // A day kept with its leading zeros, as the build file may hold it.
             t.db().execute(QStringLiteral("UPDATE Build_File.tbcoDoctor SET PHICValidFrom = '01/01/2026', "
                                           "PHICExpireDate = '12/31/2026' WHERE PhilHealthNum IS NOT NULL"));
         }},
    };
    for (const AdminWindow &window : windows) {
        SCOPED_TRACE(window.name);
        SavingUi clerk;
        if (window.prepare)
            window.prepare(*this);
        const StoredRows before = storedRows(db());
        window.saveUnchanged(*this);
        EXPECT_EQ(storedChanges(before, storedRows(db())), QStringList()) << clerk.messages.join(u'\n').toStdString();
    }
}

CLAIMSDESK_ON_BOTH_ENGINES(AdminPlainSave);

} // namespace
