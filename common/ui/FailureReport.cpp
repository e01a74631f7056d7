#include "common/ui/FailureReport.h"

#include "platform/db/DbError.h"
#include "platform/ui/Ui.h"

#include <exception>

namespace cd {

bool reportingFailure(const std::function<void()> &operation, const QString &title)
{
    try {
        operation();
        return true;
    } catch (const std::exception &e) {
        const auto *dbError = dynamic_cast<const db::DbError *>(&e);
        ui::msgBox(QStringLiteral("ERROR : ") + (dbError ? dbError->message() : QString::fromUtf8(e.what())),
                   ui::Buttons::OK | ui::Icon::Critical, title);
        return false;
    }
}

} // namespace cd
