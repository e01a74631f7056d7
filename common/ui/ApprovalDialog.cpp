/*
 * Asks a supervisor to sign in before a guarded operation runs and gives the caller a yes or no.
 * The helper shows the dialog modally, copies its answer and makes sure it is unloaded. Loading
 * resets the state, and one test then looks up the typed codes and writes the log row. The answer
 * is held in approved_ and mirrored in the global gUserValidated; both turn true only after the
 * lookup and the insert have succeeded.
 */
#include "common/ui/ApprovalDialog.h"

#include "common/Globals.h"
#include "platform/components/Accounts.h"
#include "platform/db/DbError.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Events.h"
#include "platform/ui/Ui.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace cd {

namespace {

// The designed layout, in pixels (15 twips a pixel). The window shows only
// the heading and the sign-in panel; OK lies below its lower edge and is
// reached with Tab alone.
constexpr int kWidth = 231;
constexpr int kShownHeight = 167;

// Takes a fractional size because the layout uses 9.75 and 14.25 points, which
// QFont::setPointSize, taking whole points, could not hold.
QFont arial(qreal points)
{
    QFont font(QStringLiteral("Arial"));
    font.setPointSizeF(points);
    return font;
}

QLabel *label(QWidget *parent, const QString &name, const QString &text, const QFont &font, const QRect &at)
{
    auto *l = ui::make<QLabel>(parent, name, text);
    l->setFont(font);
    l->setGeometry(at);
    return l;
}

} // namespace

bool askSupervisorApproval(const QString &remarks)
{
    Globals &g = globals();
    // With the setting off the caller goes ahead at once: no log row is written and gUserValidated
    // keeps the value it had.
    if (!g.isAllowUserVerification)
        return true;
    auto &dialog = ui::instance<ApprovalDialog>();
    // CheckAccessCode writes this text to the log while the modal showing is still running, so it
    // must be set before showModal.
    dialog.Remarks = remarks;
    ui::showModal(dialog);
    const bool approved = dialog.approved();
    if (dialog.isLoaded())
        dialog.unload(); // however the showing ended, the next one starts afresh
    g.gUserValidated = approved;
    return approved;
}

ApprovalDialog::ApprovalDialog()
{
    setObjectName(QStringLiteral("frmTransaction_UserValidation"));
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setFixedSize(kWidth, kShownHeight);
    setAutoFillBackground(true);

    // Qt stacks sibling widgets in creation order, so this band and the panel below must be made
    // before the labels and boxes that lie on them, or they would cover them.
    auto *band = ui::make<QFrame>(this, QStringLiteral("Shape1"));
    band->setGeometry(0, 0, kWidth, 28);
    band->setStyleSheet(QStringLiteral("background-color: #1c3f94;"));
    const QFont heading = arial(12);
    auto *title = label(this, ui::arrayName(QStringLiteral("lblHeading"), 0), QStringLiteral("Access Code Entry"), heading,
                        QRect(8, 4, kWidth - 16, 20));
    title->setStyleSheet(QStringLiteral("color: white;"));
    label(this, ui::arrayName(QStringLiteral("lblHeading"), 1), QStringLiteral("Please sign in to validate user..."),
          arial(9.75), QRect(8, 34, kWidth - 16, 18));

    auto *panel = ui::make<QFrame>(this, QStringLiteral("shpLogin"));
    panel->setGeometry(6, 58, kWidth - 12, 100);
    panel->setStyleSheet(QStringLiteral("background-color: #e0e0e0;"));

    const QFont small = arial(9);
    const QFont entry = arial(14.25);
    label(this, ui::arrayName(QStringLiteral("lblHeading"), 2), QStringLiteral("User Code / ID"), small,
          QRect(12, 66, 90, 16))
        ->setStyleSheet(QStringLiteral("color: blue;"));
    txtUserID = ui::make<QLineEdit>(this, QStringLiteral("txtUserID"));
    txtUserID->setFont(entry);
    txtUserID->setGeometry(12, 82, kWidth - 30, 28);
    label(this, ui::arrayName(QStringLiteral("lblHeading"), 3), QStringLiteral("User Password"), small,
          QRect(12, 112, 90, 16))
        ->setStyleSheet(QStringLiteral("color: blue;"));
    txtAccessCode = ui::make<QLineEdit>(this, QStringLiteral("txtAccessCode"));
    txtAccessCode->setFont(entry);
    txtAccessCode->setEchoMode(QLineEdit::Password);
    txtAccessCode->setGeometry(12, 128, kWidth - 30, 28);
    for (QLineEdit *box : {txtUserID, txtAccessCode})
        box->setStyleSheet(QStringLiteral("color: blue; background: white;"));

    cmdOK = ui::make<QPushButton>(this, QStringLiteral("cmdOK"), QStringLiteral("OK"));
    // The top edge is 167 + 20 = 187, past the fixed height of 167, so the button is clipped from
    // view but can still take the focus.
    cmdOK->setGeometry(kWidth - 90, kShownHeight + 20, 80, 26);
    setTabOrder(txtUserID, txtAccessCode);
    setTabOrder(txtAccessCode, cmdOK);

    // The apostrophe is never typed into either box.
    for (QLineEdit *box : {txtUserID, txtAccessCode})
        ui::keysFollow(box, [](int key) { return key == '\'' ? 0 : key; });
    ui::onKeyPress(txtUserID, [this](int &key) {
        if (key == ui::keys::Enter) {
            key = 0;
            txtAccessCode->setFocus();
        }
    });
    ui::onKeyPress(txtAccessCode, [this](int &key) {
        if (key == ui::keys::Enter) {
            key = 0;
            CheckAccessCode();
        }
    });
    ui::onClick(cmdOK, [this] { CheckAccessCode(); });
}

// Emptying both boxes keeps codes typed in one showing out of the next. This relies on the helper
// leaving the dialog unloaded, so that the next showing loads it again.
void ApprovalDialog::formLoad()
{
    approved_ = false;
    globals().gUserValidated = false;
    txtUserID->clear();
    txtAccessCode->clear();
    txtUserID->setFocus();
}

void ApprovalDialog::CheckAccessCode()
{
    // Accepting and refusing both unload the window, so a further Enter or OK stops here instead
    // of adding a second log row or message.
    if (!isLoaded())
        return; // one test per showing
    const QString userId = txtUserID->text();
    const QString accessCode = txtAccessCode->text();
    Globals &g = globals();
    // The lookup and the insert share one try block: a DbError from either ends in refuse, and the
    // lines that approve are reached only when both went through.
    try {
        db::Database &db = g.db();
        if (!accounts::supervisorLookup(db, userId, accessCode, accounts::claimsDepartments())) {
            refuse(QStringLiteral("Unauthorized User on this department"));
            return;
        }
        // An approval that leaves no trace in the log is no approval.
        db.execute(QStringLiteral("INSERT INTO Medicare.tbMedLogs (userid, remarks, loginperiod, IDNum) "
                                  "VALUES (?, ?, %1, ?)")
                       .arg(db.sql().now()),
                   {userId, Remarks, QString()});
    } catch (const db::DbError &e) {
        refuse(QStringLiteral("The access code could not be checked.\n\n%1").arg(e.message()));
        return;
    }
    approved_ = true;
    g.gUserValidated = true;
    unload();
}

void ApprovalDialog::refuse(const QString &message)
{
    // The flags drop before the message box opens, so the refusal already stands while the user
    // reads it.
    approved_ = false;
    globals().gUserValidated = false;
    ui::msgBox(message, ui::Buttons::OK | ui::Icon::Information, QStringLiteral("Message"));
    unload();
}

} // namespace cd
