#pragma once
// Another workstation in the middle of a save: a connection of its own
// holding rows (HeldClaim: a claim's turn, common/SaveTurns.h) in an open
// unit of work until release(). On the server, a holder left idle in its unit that
// long is ended, so that a save waiting for it without a bound goes through
// at last (and fails its test) instead of hanging the run.
#include "common/SaveTurns.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "tests/support/ScriptedUi.h"
#include "tests/support/TestDatabase.h"

#include <QEvent>
#include <QLabel>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

namespace cd::test {

class HeldElsewhere {
public:
    // What `hold` locks stays held until release().
    HeldElsewhere(FreshDatabase &fresh, const std::function<void(db::Database &)> &hold) : at_(fresh.openAnother())
    {
        if (at_->engine() == db::Engine::PostgreSQL)
            at_->execute(QStringLiteral("SET idle_in_transaction_session_timeout = '30s'"));
        unit_.emplace(*at_);
        hold(*at_);
    }
    // The other save ends without writing.
    void release()
    {
        unit_->commit();
        unit_.reset();
    }

private:
    std::unique_ptr<db::Database> at_;
    std::optional<db::Transaction> unit_;
};

class HeldClaim : public HeldElsewhere {
public:
    HeldClaim(FreshDatabase &fresh, const QString &stayKey)
        : HeldElsewhere(fresh, [&stayKey](db::Database &at) { takeClaimTurn(at, stayKey); })
    {
    }
};

// The texts a label showed each time it was painted: what the clerk saw of
// it while the window painted nothing else.
class PaintedTexts : public QObject {
public:
    explicit PaintedTexts(QLabel *label) : label_(label) { label->installEventFilter(this); }
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            texts << label_->text();
        return false;
    }
    QStringList texts;

private:
    QLabel *label_;
};

// The bound that a save at this workstation waits, short for a test.
inline constexpr std::chrono::milliseconds kShortLockWait{300};

// The refusal of a save that waited its bound for the other workstation: on
// the server the claim's rows are held, on SQLite the whole database.
inline QString heldClaimRefusal(db::Engine engine)
{
    return engine == db::Engine::SQLite
               ? QStringLiteral("Another workstation is saving; the database is busy. Try again in a moment; nothing "
                                "was saved.")
               : QStringLiteral("This claim is being saved at another workstation. Try again in a moment; nothing "
                                "was saved.");
}

// What a write of a claim tells while another workstation holds the claim
// (`stayKey`) and the bound of `db` is short, added to `told` in order:
// "waits" and "over" from the connection's wait notice (a window's own
// notice, which takes its place meanwhile, may add them), "refused" for
// its refusal: the db::LockTimeout it threw, or the refusal in the clerk's
// words it showed when `ui` is given. A write that waits in the claim's
// turn tells all three; on the server a wait inside a plain statement
// tells no notice.
inline void writeWhileHeld(FreshDatabase &fresh, db::Database &db, const QString &stayKey,
                           const std::function<void()> &write, QStringList &told, ScriptedUi *ui = nullptr)
{
    HeldClaim other(fresh, stayKey);
    const std::chrono::milliseconds bound = db.lockWait();
    db.setLockWait(kShortLockWait);
    {
        const db::LockWaitNotice notice(db, [&told](bool waiting) {
            told << (waiting ? QStringLiteral("waits") : QStringLiteral("over"));
        });
        if (ui)
            ui->expectMessage(heldClaimRefusal(db.engine())).whenShown([&told] { told << QStringLiteral("refused"); });
        try {
            write();
        } catch (const db::LockTimeout &) {
            told << QStringLiteral("refused");
        }
        if (ui)
            ui->verify();
    }
    db.setLockWait(bound);
}

inline QStringList toldWhileHeld(FreshDatabase &fresh, db::Database &db, const QString &stayKey,
                                 const std::function<void()> &write, ScriptedUi *ui = nullptr)
{
    QStringList told;
    writeWhileHeld(fresh, db, stayKey, write, told, ui);
    return told;
}

// A window's status texts as a wait notice would tell them: "waits" for
// the waiting text, "over" for the text said next.
inline void statusAsNotice(QStringList &told, const QString &text)
{
    if (text == QLatin1String("Waiting for the save at another workstation to end..."))
        told << QStringLiteral("waits");
    else if (!told.isEmpty() && told.back() == QLatin1String("waits"))
        told << QStringLiteral("over");
}

// A window painting while its save waits: once `status` has painted the
// waiting text, another control of the window is asked to paint again, and
// `during` counts its paints while the status still says that the save
// waits.
class PaintsWhileWaiting : public QObject {
public:
    PaintsWhileWaiting(QLabel *status, QWidget *other) : status_(status), other_(other)
    {
        status->installEventFilter(this);
        other->installEventFilter(this);
    }
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::Paint ||
            status_->text() != QLatin1String("Waiting for the save at another workstation to end..."))
            return false;
        if (watched == status_ && !asked_) {
            asked_ = true;
            other_->update();
        } else if (watched == other_ && asked_) {
            ++during;
        }
        return false;
    }
    int during = 0;

private:
    QLabel *status_;
    QWidget *other_;
    bool asked_ = false;
};

} // namespace cd::test
