#include "admin/ui/AdminUi.h"

#include "platform/db/DbError.h"
#include "platform/prompt/Prompt.h"


namespace cd::admin {

bool guarded(const std::function<void()> &step)
{
    try {
        step();
        return true;
    } catch (const std::exception &e) {
        const auto *dbError = dynamic_cast<const db::DbError *>(&e);
        ui::msgBox(QStringLiteral("ERROR : ") + (dbError ? dbError->message() : QString::fromUtf8(e.what())),
                   ui::Buttons::OK | ui::Icon::Critical, QStringLiteral("Message"));
        return false;
    }
}

void layOut(ui::GridBase &grid, int cols, const QString &header, const std::vector<int> &widths)
{
    grid.setCols(cols);
    grid.setFormatString(header);
    for (int c = 0; c < int(widths.size()) && c < grid.cols(); ++c)
        grid.setColWidth(c, widths[size_t(c)]);
}

QStringList rowTexts(const ui::GridBase &grid, int row)
{
    QStringList texts;
    for (int c = 0; c < grid.cols(); ++c)
        texts << grid.textMatrix(row, c);
    return texts;
}

} // namespace cd::admin
