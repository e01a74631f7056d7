#pragma once
// The seam's Qt implementation, and the two rules of it that need no screen.
#include "platform/ui/Ui.h"

#include <QStringList>
#include <functional>

namespace cd::ui {

class QtUi : public Ui {
public:
    Answer message(const MessageRequest &request) override;
    int showModal(QDialog &dialog) override;
    std::optional<QString> saveFileName(const SaveFileRequest &request) override;
    bool printerSetup(QPrinter &printer) override;
    void startCalculator() override;
};

// The program's one Qt implementation, to set as the default at start-up.
QtUi &qtUi();

// The original's filter "Excel (*.xls)|*.xls|All (*.*)|*.*" as a Qt filter
// ("Excel (*.xls);;All (*.*)"), and the suffix of its first pattern ("xls"),
// which a typed name without one receives.
struct FileFilter {
    QString filter;
    QString defaultSuffix;
};
FileFilter qtFileFilter(const QString &originalFilter);

// The calculators of the usual Linux desktops, in the order they are tried.
QStringList calculatorPrograms();
// The first of them that `findExecutable` finds (its full path), or empty
// text when the desktop has none.
QString findCalculator(const std::function<QString(const QString &)> &findExecutable);

// Told when no calculator is installed.
inline constexpr auto NoCalculatorText = "No calculator is installed on this computer.";

} // namespace cd::ui
