// The login brings an older database up to date, and may wait there for
// another workstation (its update, or its unit of work holding a table the
// update changes) as long as that takes: the login dialog says so and keeps
// painting meanwhile, and the login goes on by itself once the other ends.
#include "app/LoginDialog.h"
#include "common/Globals.h"
#include "platform/components/Encryption.h"
#include "platform/db/Schema.h"
#include "tests/app/StoppingUpgrade.h"
#include "tests/support/ProgramTest.h"
#include "tests/support/ScriptedUi.h"
#include "tests/support/UnitUnderWay.h"

#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>
#include <chrono>
#include <algorithm>
#include <functional>
#include <future>
#include <thread>

using namespace cd;

namespace {

const QString kUpdating = QStringLiteral("Updating the database...");
const QString kWaiting = QStringLiteral("Updating the database: waiting for another workstation to finish...");

// What the clerk saw of the dialog while the update ran: each text its status
// painted, and how often another of its controls painted while the status
// said the update waits (asked to, once the waiting text had painted).
class WatchedDialog : public QObject {
public:
    explicit WatchedDialog(app::LoginDialog &d) : status_(d.lblStatus), other_(d.txtUserID)
    {
        status_->installEventFilter(this);
        other_->installEventFilter(this);
    }
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::Paint)
            return false;
        if (watched == status_) {
            if (texts.isEmpty() || texts.back() != status_->text())
                texts << status_->text();
            if (status_->text() == kWaiting && !asked_) {
                asked_ = true;
                other_->update();
            }
        } else if (watched == other_ && asked_ && status_->text() == kWaiting) {
            if (++paintsWhileWaiting == 1 && paintedWhileWaiting)
                paintedWhileWaiting();
        }
        return false;
    }
    QStringList texts;
    int paintsWhileWaiting = 0;
    // Told once, the first time the dialog painted while it waited.
    std::function<void()> paintedWhileWaiting;

private:
    QLabel *status_;
    QWidget *other_;
    bool asked_ = false;
};

class LoginUpgrade : public test::ProgramTest {
protected:
    void SetUp() override
    {
        ProgramTest::SetUp();
        db().execute(QStringLiteral("INSERT INTO Password.tbpasswordmain (EmployeeId, FirstName, LastName, departmentid, "
                                    "Password, Right_Code1) VALUES (?, ?, ?, ?, ?, ?)"),
                     {QStringLiteral("SUP8"), QStringLiteral("Maria"), QStringLiteral("Santos"), QStringLiteral("8"),
                      modEncryption::scrambleAccessCode(QStringLiteral("pass8")), QStringLiteral("S")});
        db().execute(QStringLiteral("INSERT INTO Password.tbPasswordMaster (EmployeeID, DepartmentID, Initial) VALUES (?, ?, ?)"),
                     {QStringLiteral("SUP8"), QStringLiteral("8"), QStringLiteral("MS")});
        user.PasswordDeptCode = QStringLiteral("8");
        // A table of the station's that the update below alters.
        db::Schema::upgrade(db(), {firstScript});
    }
    void TearDown() override
    {
        ui::unloadAll();
        db().execute(QStringLiteral("DROP TABLE Station.tbTestBusy"));
        db().execute(QStringLiteral("DELETE FROM Station.tbSchemaVersion WHERE Version > 9000"));
        ProgramTest::TearDown();
    }

    app::LoginDialog &shownDialog()
    {
        auto &d = ui::instance<app::LoginDialog>();
        d.setUser(&user);
        d.setConnectionSettings(fresh().settings());
        d.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&d));
        return d;
    }
    // A workstation at work that has read the table (on SQLite its unit
    // holds the database's write lock, as every unit does), its unit open
    // until the test lets it end.
    std::unique_ptr<test::UnitUnderWay> workstationAtWork()
    {
        return std::make_unique<test::UnitUnderWay>(
            fresh(), [](db::Database &at) { at.query(QStringLiteral("SELECT Id FROM Station.tbTestBusy")); },
            test::UnitUnderWay::Until::Released);
    }

    const db::SchemaScript firstScript{QStringLiteral("Station"), 9401, QStringLiteral("9401_a.sql"),
                                       QStringLiteral("CREATE TABLE Station.tbTestBusy (Id INT);")};
    const db::SchemaScript alteringScript{QStringLiteral("Station"), 9402, QStringLiteral("9402_b.sql"),
                                          QStringLiteral("ALTER TABLE Station.tbTestBusy ADD COLUMN Amount MONEY;")};
    CurrentUser user;
    test::ScriptedUi prompts; // none expected
};

// An update that must wait for a unit of work another workstation keeps
// open: the dialog says what the update waits for, and paints meanwhile; the
// update goes through once that unit has committed.
TEST_P(LoginUpgrade, AnUpdateWaitingForAnotherWorkstationSaysSoAndPaints)
{
    auto &d = shownDialog();
    WatchedDialog watched(d);
    auto own = fresh().openAnother();
    auto atWork = workstationAtWork();
    // The unit at work ends once the dialog has painted while the update waits.
    watched.paintedWhileWaiting = [&atWork] { atWork->release(); };
    EXPECT_EQ(db::Schema::upgrade(*own, {firstScript, alteringScript}, {},
                                  [&d](db::UpgradeActivity a) { d.showUpgrade(a); }),
              1);
    atWork->join();
    EXPECT_EQ(watched.texts, (QStringList{kUpdating, kWaiting, kUpdating})) << "the update waited for the unit at work";
    EXPECT_GT(watched.paintsWhileWaiting, 0) << "the dialog painted while the update waited";
    EXPECT_NO_THROW(db().query(QStringLiteral("SELECT Amount FROM Station.tbTestBusy")));
}

// The clerk's OK: the login's update waits for another workstation's update,
// itself waiting for a unit at work; the dialog says so, paints, and the
// login goes on by itself.
TEST_P(LoginUpgrade, TheLoginWaitsForAnotherWorkstationsUpdateThenGoesOn)
{
    // The login has a step of the update to run again (it writes: on SQLite
    // it waits for the write lock).
    const db::SchemaStep step = db::Schema::steps().at(0);
    db().execute(QStringLiteral("DELETE FROM %1.tbSchemaVersion WHERE Version = ?").arg(step.database), {step.version});

    auto atWork = workstationAtWork();
    std::promise<void> otherWaits;
    std::string otherFailed;
    std::thread otherUpdate([&, settings = fresh().settings()] {
        bool told = false;
        try {
            auto at = db::Database::open(settings);
            db::Schema::upgrade(*at, {firstScript, alteringScript}, {}, [&](db::UpgradeActivity a) {
                if (a == db::UpgradeActivity::Waiting && !told) {
                    told = true;
                    otherWaits.set_value();
                }
            });
        } catch (const std::exception &e) {
            otherFailed = e.what();
        }
        if (!told)
            otherWaits.set_value();
    });
    otherWaits.get_future().wait();

    auto &d = shownDialog();
    WatchedDialog watched(d);
    // The unit at work ends once the login's dialog has painted while it waits.
    watched.paintedWhileWaiting = [&atWork] { atWork->release(); };
    d.txtUserID->setText(QStringLiteral("SUP8"));
    d.txtAccessCode->setText(QStringLiteral("pass8"));
    d.cmdOK_Click();
    prompts.verify();
    otherUpdate.join();
    atWork->join();
    EXPECT_EQ(otherFailed, "");
    ASSERT_TRUE(user.Connected);
    EXPECT_FALSE(d.isLoaded()) << "the login went on";
    EXPECT_TRUE(watched.texts.contains(kWaiting)) << watched.texts.join(u'|').toStdString();
    EXPECT_GT(watched.paintsWhileWaiting, 0);
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM %1.tbSchemaVersion WHERE Version = ?").arg(step.database),
                          {step.version})
                  .toInt(),
              1);
}

// An upgrade that stops over what the hospital must settle (a code listed
// twice in one package, with two descriptions) says first that the database
// could not be upgraded, then why: the server was reached, and nothing of the
// script that stopped was applied. The login goes no further.
TEST_P(LoginUpgrade, AnUpgradeThatStopsSaysTheDatabaseCouldNotBeUpgraded)
{
    const test::StoppingUpgrade stopping(fresh());

    auto &d = shownDialog();
    d.txtUserID->setText(QStringLiteral("SUP8"));
    d.txtAccessCode->setText(QStringLiteral("pass8"));
    prompts.expectMessage(test::StoppingUpgrade::reason())
        .withTitle(QStringLiteral("Login"));
    d.cmdOK_Click();
    prompts.verify();
    ASSERT_EQ(prompts.messages().size(), 1);
    EXPECT_TRUE(prompts.messages().front().startsWith(QStringLiteral("The database could not be upgraded.\n\n")))
        << prompts.messages().front().toStdString();
    EXPECT_FALSE(user.Connected);
    EXPECT_TRUE(d.isLoaded()) << "the login stays, for another try once the hospital has settled the codes";
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM Medicare.tbSchemaVersion WHERE Version >= ?"),
                          {stopping.version()})
                  .toInt(),
              0);
}

CLAIMSDESK_ON_BOTH_ENGINES(LoginUpgrade);

} // namespace
