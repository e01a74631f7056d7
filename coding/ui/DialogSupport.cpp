/*
 * Reports failures for the coding dialogs and handles their option pairs, which optionPair builds
 * and unchoose and choose then set.
 */
#include "coding/ui/DialogSupport.h"

#include "common/ui/FailureReport.h"
#include "platform/db/DbError.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Ui.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QRadioButton>

namespace cd::coding {

// The pointer cast gives null for other exceptions instead of throwing; their what() text is read
// as UTF-8.
QString failureText(const std::exception &e)
{
    const auto *dbError = dynamic_cast<const db::DbError *>(&e);
    return dbError ? dbError->message() : QString::fromUtf8(e.what());
}

bool reportingFailure(const std::function<void()> &operation, const QString &title)
{
    // The cd:: is needed: without it the call would find this same function and recurse without
    // end.
    return cd::reportingFailure(operation, title);
}

void unchoose(std::initializer_list<QRadioButton *> options)
{
    for (QRadioButton *o : options) {
        // Qt keeps the checked button of an exclusive group checked, so exclusivity is lifted
        // while it is cleared.
        o->setAutoExclusive(false);
        o->setChecked(false);
        o->setAutoExclusive(true);
    }
}

// Checks one button only; the other goes off through their exclusivity.
void choose(QRadioButton *yes, QRadioButton *no, bool first)
{
    (first ? yes : no)->setChecked(true);
}

std::array<QRadioButton *, 2> optionPair(QWidget *parent, QGridLayout *grid, int row, int col, const QString &caption,
                                         const QString &name, const QString &first, const QString &second)
{
    // Each pair gets its own frame as parent, since auto-exclusive buttons exclude their siblings:
    // pairs sharing a parent would clear each other.
    auto *frame = new QGroupBox(caption, parent);
    auto *l = new QHBoxLayout(frame);
    std::array<QRadioButton *, 2> pair = {ui::make<QRadioButton>(frame, ui::arrayName(name, 0), first),
                                          ui::make<QRadioButton>(frame, ui::arrayName(name, 1), second)};
    l->addWidget(pair[0]);
    l->addWidget(pair[1]);
    grid->addWidget(frame, row, col);
    return pair;
}

} // namespace cd::coding
