/*
 * Runs an operation and turns a thrown exception into a message box and a false result, and shows
 * in a label that a database write is waiting. The overload with a label combines the two by
 * keeping a WaitLine alive for just as long as the operation runs.
 */
#include "common/ui/FailureReport.h"

#include "common/Globals.h"
#include "platform/db/DbError.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Ui.h"

#include <QLabel>
#include <QPointer>
#include <exception>

namespace cd {

bool reportingFailure(const std::function<void()> &operation, const QString &title)
{
    try {
        operation();
        return true;
    } catch (const std::exception &e) {
        // Asked first, because true means this failure has already been shown in its own words and
        // must not be reported a second time.
        if (showClaimBeingSavedElsewhere(e))
            return false;
        const auto *dbError = dynamic_cast<const db::DbError *>(&e);
        ui::msgBox(QStringLiteral("ERROR : ") + (dbError ? dbError->message() : QString::fromUtf8(e.what())),
                   ui::Buttons::OK | ui::Icon::Critical, title);
        return false;
    }
}

bool reportingFailure(QLabel *line, const std::function<void()> &operation, const QString &title)
{
    return reportingFailure(
        [&] {
            // Lives inside the operation, so it is destroyed before the outer function shows an
            // error; the label has its own text back by then.
            const WaitLine waiting(line);
            operation();
        },
        title);
}

WaitLine::WaitLine(QLabel *line)
{
    const Globals &g = globals();
    // Without a label, a user or a connection there is nothing to watch; waiting_ stays empty and
    // the operation runs without a notice.
    if (!line || !g.gUser || !g.gUser->sqlconnection())
        return;
    // The window may go while the operation runs (a window it opens closes
    // it): the line is then left alone. A line hidden until a wait shows
    // only while it waits.
    const QString own = line->text();
    waiting_.emplace(
        *g.gUser->sqlconnection(),
        [line = QPointer<QLabel>(line), own, hidden = line->isHidden()](const QString &text) {
            if (!line)
                return;
            line->setText(text);
            if (hidden)
                line->setVisible(text != own);
        },
        own);
}

QLabel *makeWaitLine(QWidget *window)
{
    auto *line = ui::make<QLabel>(window, QStringLiteral("lblStatus"));
    // An empty label keeps the height of one line, so the window does not shift when a text
    // appears.
    line->setMinimumHeight(line->fontMetrics().height());
    return line;
}

} // namespace cd
