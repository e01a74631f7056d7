#pragma once
// Another workstation in the middle of a save of a claim: a connection of
// its own holding the claim's turn (common/SaveTurns.h) in an open unit of
// work until release(). On the server, a holder left idle in its unit that
// long is ended, so that a save waiting for it without a bound goes through
// at last (and fails its test) instead of hanging the run.
#include "common/SaveTurns.h"
#include "platform/db/Database.h"
#include "tests/support/TestDatabase.h"

#include <QEvent>
#include <QLabel>
#include <QStringList>
#include <memory>
#include <optional>

namespace cd::test {

class HeldClaim {
public:
    HeldClaim(FreshDatabase &fresh, const QString &stayKey) : at_(fresh.openAnother())
    {
        if (at_->engine() == db::Engine::PostgreSQL)
            at_->execute(QStringLiteral("SET idle_in_transaction_session_timeout = '30s'"));
        unit_.emplace(*at_);
        takeClaimTurn(*at_, stayKey);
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

} // namespace cd::test
