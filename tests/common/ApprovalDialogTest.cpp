/*
 * Plays a supervisor's part in the approval dialog and the two password dialogs, then checks the
 * answers. Each test queues on a ScriptedUi what should appear, with a callback that acts on the
 * dialog while it is open, and ends with verify(). An approval runs from askSupervisorApproval
 * through the dialog to the gUserValidated flag and, when accepted, one row in the log table. The
 * password dialogs are shown directly by showPassword and answer through OKCharge and VerifyID.
 * All of them draw on the accounts that SetUp stores.
 */
#include "common/ui/ApprovalDialog.h"
#include "common/Globals.h"
#include "common/ui/PasswordDialogs.h"
#include "platform/components/Encryption.h"
#include "tests/support/ScriptedUi.h"
#include "tests/support/ProgramTest.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

using namespace cd;

namespace {

// Sends one key press per character so that the text passes through the box's key handling, which
// setText would bypass. The key code is 0 and only the text is filled in, so a filter has to go by
// the character.
void type(QWidget *box, const QString &text)
{
    for (QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(box, &press);
    }
}

// sendEvent delivers the key synchronously, so whatever Enter triggers has already happened when
// this returns and the caller can check the dialog at once.
void pressEnter(QWidget *box)
{
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    QApplication::sendEvent(box, &press);
}

// The key goes to the box and not to the dialog, so the tests cover Esc as pressed while that box
// is in use.
void pressEsc(QWidget *box)
{
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(box, &press);
}

class SupervisorDialogsTest : public test::ProgramTest {
protected:
    void SetUp() override
    {
        // The base class goes first because the steps below already use its database.
        ProgramTest::SetUp();
        auto user = std::make_unique<CurrentUser>();
        // The user is connected and filled in before the move, because afterwards the globals own
        // it and the local pointer is empty.
        connectProgram(*user, fresh());
        user->employeecode = QStringLiteral("CLERK1");
        user->Connected = true;
        globals().gUser = std::move(user);
        // Three departments for contrast: 8 and 00 may approve and may remove, while 46 is refused
        // as an approver although its code is right, and is accepted only by the billing head's
        // dialog.
        account("SUP8", "8", "pass8");
        account("SUP00", "00", "pass00");
        account("HEAD46", "46", "head");
    }
    void TearDown() override
    {
        // Dialogs are unloaded before the base class takes its fixture down, so none is still
        // loaded when that happens.
        ui::unloadAll();
        ProgramTest::TearDown();
    }
    // Stores the code scrambled, while the tests type it plain. Both right codes are the same for
    // every account, so accounts differ only in ID, department and code.
    void account(const char *id, const char *department, const char *code)
    {
        db().execute(QStringLiteral("INSERT INTO Password.tbpasswordmain (EmployeeId, departmentid, Password, "
                                    "Right_Code1, Right_Code2) VALUES (?, ?, ?, ?, ?)"),
                     {QString::fromLatin1(id), QString::fromLatin1(department),
                      modEncryption::scrambleAccessCode(QString::fromLatin1(code)), QStringLiteral("A"),
                      QStringLiteral("S")});
    }
    // Counts the whole log, so the numbers expected in a test add up over all its approvals.
    int logRows() { return db().scalar(QStringLiteral("SELECT COUNT(*) FROM Medicare.tbMedLogs")).toInt(); }

    // The supervisor types a code and presses Enter in the access-code box.
    static auto enters(const QString &user, const QString &code)
    {
        // User and code are captured by value because the callback runs later, when the dialog is
        // shown, after the arguments of enters() are gone.
        return [user, code](ApprovalDialog &d) {
            d.txtUserID->setText(user);
            d.txtAccessCode->setText(code);
            pressEnter(d.txtAccessCode);
        };
    }
};

TEST_P(SupervisorDialogsTest, ApprovalProtocolOnOffRefusedAndEsc)
{
    Globals &g = globals();
    test::ScriptedUi ui;

    // Off: no dialog, the operation runs.
    g.isAllowUserVerification = false;
    // Set to true so that the refusal below has something to clear: with verification on, Esc must
    // leave the flag false.
    g.gUserValidated = true;
    EXPECT_TRUE(askSupervisorApproval(QStringLiteral("Save CF2")));
    EXPECT_EQ(ui.shown().size(), 0u);

    g.isAllowUserVerification = true;
    // Esc at the very first approval refuses: no message, no log row.
    ui.expectDialog<ApprovalDialog>([](ApprovalDialog &d) { d.reject(); });
    EXPECT_FALSE(askSupervisorApproval(QStringLiteral("Save CF2")));
    EXPECT_FALSE(g.gUserValidated);

    // Accepted: approved, one log row naming the supervisor, the operation and the time.
    ui.expectDialog<ApprovalDialog>(enters(QStringLiteral("SUP8"), QStringLiteral("pass8")));
    EXPECT_TRUE(askSupervisorApproval(QStringLiteral("Save Doctor's Payment")));
    EXPECT_TRUE(g.gUserValidated);
    db::Recordset rs = db().query(QStringLiteral("SELECT userid, remarks, loginperiod, IDNum FROM Medicare.tbMedLogs"));
    ASSERT_EQ(rs.recordCount(), 1);
    EXPECT_EQ(rs.text("userid"), QStringLiteral("SUP8"));
    EXPECT_EQ(rs.text("remarks"), QStringLiteral("Save Doctor's Payment"));
    // The logged time is compared within a minute in either direction, since the clock moves on
    // between the write and this check.
    EXPECT_LE(qAbs(rs.dateTime("loginperiod").secsTo(QDateTime::currentDateTime())), 60);
    EXPECT_EQ(rs.text("IDNum"), QString());

    // The next operation asks again; Esc, or closing it without an answer,
    // refuses whatever the earlier showing answered: no message, no log row.
    ui.expectDialog<ApprovalDialog>([](ApprovalDialog &d) {
        EXPECT_TRUE(d.txtUserID->text().isEmpty()) << "every showing starts with empty boxes";
        // A valid pair is in the boxes before Esc is pressed. The refusal therefore shows that Esc
        // skips the check, not that the entries were wrong.
        d.txtUserID->setText(QStringLiteral("SUP8"));
        d.txtAccessCode->setText(QStringLiteral("pass8"));
        pressEsc(d.txtAccessCode);
        EXPECT_FALSE(d.isLoaded()) << "Esc closes at once, without a test";
    });
    EXPECT_FALSE(askSupervisorApproval(QStringLiteral("Print CF2")));
    EXPECT_FALSE(g.gUserValidated);
    ui.expectDialog<ApprovalDialog>(enters(QStringLiteral("SUP8"), QStringLiteral("pass8")));
    EXPECT_TRUE(askSupervisorApproval(QStringLiteral("Print CF2")));
    // The callback does nothing, which stands for a dialog that goes away without an answer. It
    // must refuse even though the showing just before it was accepted.
    ui.expectDialog<ApprovalDialog>([](ApprovalDialog &) {});
    EXPECT_FALSE(askSupervisorApproval(QStringLiteral("Print CF2")));
    ui.expectDialog<ApprovalDialog>([](ApprovalDialog &d) { pressEsc(d.txtUserID); });
    EXPECT_FALSE(askSupervisorApproval(QStringLiteral("Print CF2")));
    EXPECT_FALSE(g.gUserValidated);
    // Two rows so far, one for the doctor's payment and one for the single accepted "Print CF2".
    // The refusals in between added nothing.
    EXPECT_EQ(logRows(), 2);

    // Refused codes: the message, then the window closes; no log row.
    struct Refused {
        const char *user;
        const char *code;
    } refused[] = {{"SUP8", "wrong"}, {"SUP8", "pass8 "}, {"HEAD46", "head"}, {"", ""}, {"' OR '1'='1", "' OR '1'='1"}};
    for (const auto &r : refused) {
        // The dialog is queued before its message because the message comes up in answer to the
        // Enter pressed inside it.
        ui.expectDialog<ApprovalDialog>(enters(QString::fromLatin1(r.user), QString::fromLatin1(r.code)));
        ui.expectMessage(QStringLiteral("Unauthorized User on this department"))
            .withTitle(QStringLiteral("Message"))
            .withStyle(ui::Buttons::OK | ui::Icon::Information);
        EXPECT_FALSE(askSupervisorApproval(QStringLiteral("Delete Payment"))) << r.user;
    }
    EXPECT_EQ(logRows(), 2);

    // A user code typed with blanks at its end is the same supervisor, and
    // is logged as typed.
    ui.expectDialog<ApprovalDialog>(enters(QStringLiteral("SUP8  "), QStringLiteral("pass8")));
    EXPECT_TRUE(askSupervisorApproval(QStringLiteral("Refunded")));
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT userid FROM Medicare.tbMedLogs WHERE remarks = ?"),
                          {QStringLiteral("Refunded")})
                  .toString(),
              QStringLiteral("SUP8  "));

    // Department 00 approves too; OK (reached by Tab) tests like Enter.
    ui.expectDialog<ApprovalDialog>([](ApprovalDialog &d) {
        // The account is stored as SUP00, so this also shows that the case of the user code does
        // not matter.
        d.txtUserID->setText(QStringLiteral("sup00"));
        d.txtAccessCode->setText(QStringLiteral("pass00"));
        d.cmdOK->click();
    });
    EXPECT_TRUE(askSupervisorApproval(QStringLiteral("Delete Member")));
    // The two earlier rows plus "Refunded" and "Delete Member" make four.
    EXPECT_EQ(logRows(), 4);
    ui.verify();
}

TEST_P(SupervisorDialogsTest, ApprovalKeysEnterMovesOnAndTheApostropheIsDropped)
{
    globals().isAllowUserVerification = true;
    test::ScriptedUi ui;
    ui.expectDialog<ApprovalDialog>([](ApprovalDialog &d) {
        EXPECT_FALSE(globals().gUserValidated) << "every showing starts refused";
        EXPECT_EQ(d.Remarks, QStringLiteral("Update Charges"));
        EXPECT_EQ(d.height(), 167) << "OK lies below the shown part";
        // The button starts below the window's lower edge, so it cannot be seen, yet it remains a
        // child that can take the focus and be pressed.
        EXPECT_GT(d.cmdOK->y(), d.height());
        // Five keys are sent and four characters arrive: the apostrophe is dropped while typing,
        // before any check sees the text.
        type(d.txtUserID, QStringLiteral("S'UP8"));
        EXPECT_EQ(d.txtUserID->text(), QStringLiteral("SUP8"));
        pressEnter(d.txtUserID); // moves on, no test yet
        EXPECT_TRUE(d.isLoaded());
        // focusWidget() is asked of the dialog itself, so the check does not depend on the window
        // being the active one on the desktop.
        EXPECT_EQ(d.focusWidget(), d.txtAccessCode);
        type(d.txtAccessCode, QStringLiteral("pa'ss8"));
        EXPECT_EQ(d.txtAccessCode->text(), QStringLiteral("pass8"));
        pressEnter(d.txtAccessCode);
        EXPECT_FALSE(d.isLoaded()) << "one test per showing, then the window closes";
    });
    EXPECT_TRUE(askSupervisorApproval(QStringLiteral("Update Charges")));

    // Tab from the access code reaches OK below the shown part; Space there tests.
    ui.expectDialog<ApprovalDialog>([](ApprovalDialog &d) {
        d.txtUserID->setText(QStringLiteral("SUP8"));
        d.txtAccessCode->setText(QStringLiteral("pass8"));
        d.txtAccessCode->setFocus();
        QTest::keyClick(d.txtAccessCode, Qt::Key_Tab);
        EXPECT_EQ(d.focusWidget(), d.cmdOK);
        EXPECT_TRUE(d.isLoaded());
        // keyClick sends a press and a release. A push button fires on the release of Space, so a
        // press alone, as the helpers above send, would not be enough.
        QTest::keyClick(d.cmdOK, Qt::Key_Space);
        EXPECT_FALSE(d.isLoaded());
    });
    EXPECT_TRUE(askSupervisorApproval(QStringLiteral("Update Charges")));
    ui.verify();
}

TEST_P(SupervisorDialogsTest, ApprovalThatCannotBeCheckedOrLoggedIsRefused)
{
    globals().isAllowUserVerification = true;
    // The pair entered is a valid one, so the closed connection is the sole reason for refusal. An
    // approval that cannot be verified must count as refused, never as granted.
    globals().gUser->sqlconnection()->connection().close();
    test::ScriptedUi ui;
    ui.expectDialog<ApprovalDialog>(enters(QStringLiteral("SUP8"), QStringLiteral("pass8")));
    ui.expectMessage(QStringLiteral("could not be checked"));
    EXPECT_FALSE(askSupervisorApproval(QStringLiteral("Save CF2")));
    EXPECT_FALSE(globals().gUserValidated);
    ui.verify();
}

// Shows the password dialog D and plays the user's part in it.
template <class D, class F>
D &showPassword(test::ScriptedUi &ui, F play)
{
    auto &dialog = ui::instance<D>();
    // The callback is queued before showModal, since it has to run while the dialog is open. The
    // reference returned is to the instance from ui::instance, not a local, so callers can read
    // the outcome after the showing ends.
    ui.expectDialog<D>(play);
    ui::showModal(dialog);
    return dialog;
}

TEST_P(SupervisorDialogsTest, PasswordDialogTwinsByDepartment)
{
    struct Case {
        const char *user;
        const char *code;
        bool billingHead; // frmPassword, department 46
        bool removal;     // frmDeletePassword, departments 8 and 00
    } cases[] = {
        {"SUP8", "pass8", false, true},
        {"  SUP8 ", " pass8  ", false, true}, // blanks around the entries are ignored
        {"SUP00", "pass00", false, true},
        {"HEAD46", "head", true, false},
        {"HEAD46'--", "x", false, false},
    };
    for (const auto &c : cases) {
        // Takes the base class so that one routine serves both dialogs. The flag says whether a
        // single click on Enter should close the window.
        const auto play = [&](PasswordDialogBase &d, bool accepted) {
            EXPECT_FALSE(d.OKCharge);
            d.txtUserID->setText(QString::fromLatin1(c.user));
            d.txtPassword->setText(QString::fromLatin1(c.code));
            d.cmdEnter->click();
            EXPECT_EQ(d.isLoaded(), !accepted) << "an accepted pair closes the dialog";
            // One refusal leaves the dialog open for another attempt, so it is unloaded here to
            // let the showing end.
            if (d.isLoaded())
                d.unload();
        };
        for (bool billing : {true, false}) {
            const bool expected = billing ? c.billingHead : c.removal;
            // A new script for each showing, so a missing or surplus message is reported against
            // the very case that caused it.
            test::ScriptedUi ui;
            PasswordDialogBase *dialog = nullptr;
            if (billing)
                dialog = &showPassword<PasswordDialog>(ui, [&](PasswordDialog &d) {
                    // Queued from inside the open dialog, just ahead of the click that raises it,
                    // and only when this account should be refused.
                    if (!expected)
                        ui.expectMessage(QStringLiteral("Password not valid!")).withProgramTitle();
                    play(d, expected);
                });
            else
                dialog = &showPassword<DeletePasswordDialog>(ui, [&](DeletePasswordDialog &d) {
                    if (!expected)
                        ui.expectMessage(QStringLiteral("Password not valid!")).withProgramTitle();
                    play(d, expected);
                });
            EXPECT_EQ(dialog->OKCharge, expected) << c.user << (billing ? " frmPassword" : " frmDeletePassword");
            if (expected) {
                // The ID is kept without its blanks: "  SUP8 " becomes "SUP8". It is checked only
                // after an acceptance.
                EXPECT_EQ(dialog->VerifyID, QString::fromLatin1(c.user).trimmed());
            }
            ui.verify();
        }
    }
}

TEST_P(SupervisorDialogsTest, PasswordDialogAllowsFourAttempts)
{
    test::ScriptedUi ui;
    auto &dialog = showPassword<DeletePasswordDialog>(ui, [&](DeletePasswordDialog &d) {
        // Three refusals are one short of the limit, so the dialog must stay open with the focus
        // in the password box, ready for a fourth try.
        for (int attempt = 1; attempt <= 3; ++attempt) {
            ui.expectMessage(QStringLiteral("Password not valid!"));
            d.txtUserID->setText(QStringLiteral("SUP8"));
            d.txtPassword->setText(QStringLiteral("wrong"));
            pressEnter(d.txtPassword);
            EXPECT_TRUE(d.isLoaded()) << attempt;
            EXPECT_EQ(d.focusWidget(), d.txtPassword);
            EXPECT_EQ(d.txtPassword->text(), QStringLiteral("wrong")) << "the text stays as typed";
        }
        d.txtPassword->setText(QStringLiteral("pass8"));
        // The right pair is already in the boxes here. Had Enter in this box run the check, the
        // dialog would have closed before the next line.
        pressEnter(d.txtUserID); // Enter in the user ID box only moves on
        EXPECT_TRUE(d.isLoaded());
        pressEnter(d.txtPassword);
    });
    EXPECT_TRUE(dialog.OKCharge) << "accepted after three refusals";
    EXPECT_FALSE(dialog.isLoaded());

    auto &again = showPassword<DeletePasswordDialog>(ui, [&](DeletePasswordDialog &d) {
        EXPECT_FALSE(d.OKCharge) << "each showing starts refused";
        // The count of failures starts over with each showing, so the three refusals above do not
        // shorten this one.
        EXPECT_EQ(d.failures(), 0);
        // Nothing is typed, and each click is still expected to be refused and counted. The fourth
        // closes the dialog without a further chance.
        for (int attempt = 1; attempt <= 4; ++attempt) {
            ui.expectMessage(QStringLiteral("Password not valid!"));
            d.cmdEnter->click();
        }
    });
    EXPECT_FALSE(again.isLoaded()) << "the fourth refusal closes it";
    EXPECT_FALSE(again.OKCharge);

    // Esc from either box closes it refused, also after an earlier acceptance.
    for (bool inPassword : {false, true}) {
        // This first showing is accepted, so the one after it has to clear an earlier success. Its
        // boxes also hold a valid pair when Esc is pressed, and it must still end refused.
        showPassword<DeletePasswordDialog>(ui, [&](DeletePasswordDialog &d) {
            d.txtUserID->setText(QStringLiteral("SUP8"));
            d.txtPassword->setText(QStringLiteral("pass8"));
            d.cmdEnter->click();
        });
        auto &esc = showPassword<DeletePasswordDialog>(ui, [&](DeletePasswordDialog &d) {
            d.txtUserID->setText(QStringLiteral("SUP8"));
            d.txtPassword->setText(QStringLiteral("pass8"));
            pressEsc(inPassword ? d.txtPassword : d.txtUserID);
        });
        EXPECT_FALSE(esc.OKCharge) << inPassword;
        EXPECT_FALSE(esc.isLoaded()) << inPassword;
    }
    ui.verify();
}

// Stands inside the unnamed namespace because the fixture class is declared there.
CLAIMSDESK_ON_BOTH_ENGINES(SupervisorDialogsTest);

} // namespace
