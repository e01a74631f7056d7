#include "coding/ui/DialogSupport.h"

#include "platform/db/DbError.h"
#include "platform/ui/Ui.h"

#include <QRadioButton>

namespace cd::coding {

QString failureText(const std::exception &e)
{
    const auto *dbError = dynamic_cast<const db::DbError *>(&e);
    return dbError ? dbError->message() : QString::fromUtf8(e.what());
}

bool reportingFailure(const std::function<void()> &operation, const QString &title)
{
    try {
        operation();
        return true;
    } catch (const std::exception &e) {
        ui::msgBox(QStringLiteral("ERROR : ") + failureText(e), ui::Buttons::OK | ui::Icon::Critical, title);
        return false;
    }
}

void unchoose(std::initializer_list<QRadioButton *> options)
{
    for (QRadioButton *o : options) {
        o->setAutoExclusive(false);
        o->setChecked(false);
        o->setAutoExclusive(true);
    }
}

void choose(QRadioButton *yes, QRadioButton *no, bool first)
{
    (first ? yes : no)->setChecked(true);
}

} // namespace cd::coding
