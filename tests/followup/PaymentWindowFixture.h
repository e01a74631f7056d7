#pragma once
// The payment windows on a fresh database, offscreen: a logged-in user, the
// claim record and patient components connected, a supervisor who approves
// and removes payments, the server's day fixed, the prompts answered by a
// script and the windows of the other parts recorded.
#include "common/Globals.h"
#include "common/HospitalSettings.h"
#include "common/ui/PasswordDialogs.h"
#include "demo/DemoHospital.h"
#include "platform/ui/ListGrid.h"
#include "platform/ui/Windows.h"
#include "tests/followup/PaymentFixtures.h"
#include "tests/support/Clerk.h"
#include "tests/support/ProgramTest.h"
#include "tests/support/RecordingNavigator.h"
#include "tests/support/ScriptedUi.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <gtest/gtest.h>

namespace cd::test {

// The texts of a list's column, rows 1 to the last.
inline QStringList columnOf(const ui::GridBase &grid, int col)
{
    QStringList out;
    for (int r = 1; r < grid.rows(); ++r)
        out << grid.textMatrix(r, col);
    return out;
}

class PaymentWindowTest : public ProgramTest {
protected:
    void SetUp() override
    {
        ProgramTest::SetUp();
        ASSERT_TRUE(logInClerk(fresh(), QStringLiteral("E001")));
        grantMenuRights(db(), {QStringLiteral("E001")});
        Globals &g = globals();
        g.gPatient = std::make_unique<PatientComponent>();
        g.gPatient->OpenConnection(sharedConnection());
        g.gSiteCode = QStringLiteral("DEMO");
        g.freezeServerDate(QDateTime(QDate(2024, 3, 25), QTime(10, 0)));
        addSupervisor(db());
    }

    void TearDown() override
    {
        ui_.verify();
        ui::unloadAll();
        ProgramTest::TearDown();
    }

    // Approvals on; the next one given by the supervisor, or refused.
    void expectApproval(bool given, const QString &remarks) { test::expectApproval(ui_, given, remarks); }

    // The password that removes payments, given or the dialog closed.
    void expectPassword(bool given)
    {
        ui_.expectDialog<DeletePasswordDialog>([given](DeletePasswordDialog &d) {
            if (!given) {
                d.unload();
                return;
            }
            d.txtUserID->setText(QStringLiteral("SUP8"));
            d.txtPassword->setText(QStringLiteral("pass8"));
            d.cmdEnter_Click();
        });
    }

    qint64 logs(const QString &remarks)
    {
        return count(db(), QStringLiteral("SELECT COUNT(*) FROM Medicare.tbMedLogs WHERE remarks = ?"), {remarks});
    }
    qint64 allLogs() { return count(db(), QStringLiteral("SELECT COUNT(*) FROM Medicare.tbMedLogs")); }

    // Keys as the clerk types them into a control.
    static void type(QWidget *control, const QString &text)
    {
        for (QChar c : text) {
            QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
            QApplication::sendEvent(control, &press);
        }
    }
    static void pressEnter(QWidget *control)
    {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
        QApplication::sendEvent(control, &press);
    }

    ScriptedUi ui_;
    RecordingNavigator nav_;
};

// The same over the demo hospital of 300 admissions, the server's day its
// own.
class DemoPaymentWindowTest : public PaymentWindowTest {
protected:
    void SetUp() override
    {
        PaymentWindowTest::SetUp();
        demo::DemoOptions options;
        options.admissions = 300;
        demo::generate(db(), options);
        mdlMembers::LoadHospitalSettings(db());
        modTemp::LoadHospitalInfo(db());
        globals().freezeServerDate(QDateTime(options.today, QTime(10, 0)));
    }
};

} // namespace cd::test
