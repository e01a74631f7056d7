#pragma once
// A clerk who answers Yes (else OK) to every question and backs out of
// every dialog, installed for as long as he lives; the messages are kept.
// A test that opens dialogs to fill them derives and shows them its way.
#include "platform/ui/Ui.h"

#include <QDialog>
#include <QStringList>
#include <algorithm>
#include <optional>
#include <vector>

namespace cd::test {

class AgreeingUi : public ui::Ui {
public:
    AgreeingUi() : previous_(ui::install(this)) {}
    ~AgreeingUi() override { ui::install(previous_); }
    AgreeingUi(const AgreeingUi &) = delete;
    AgreeingUi &operator=(const AgreeingUi &) = delete;

    ui::Answer message(const ui::MessageRequest &request) override
    {
        messages << request.text;
        const std::vector<ui::Answer> answers = ui::answersOf(request.style.buttons);
        for (ui::Answer a : {ui::Answer::Yes, ui::Answer::OK})
            if (std::find(answers.begin(), answers.end(), a) != answers.end())
                return a;
        return answers.empty() ? ui::Answer::OK : answers.front();
    }
    int showModal(QDialog &) override { return QDialog::Rejected; }
    std::optional<QString> saveFileName(const ui::SaveFileRequest &) override { return std::nullopt; }
    bool printerSetup(QPrinter &) override { return false; }
    void startCalculator() override {}

    QStringList messages;

private:
    ui::Ui *previous_;
};

} // namespace cd::test
