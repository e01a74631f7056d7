#pragma once
// A load or save step of the entry window that stops with a message for the
// clerk: the text to show and the message box's title ("" for the
// program's own). The save it stops is rolled back by its transaction.
#include <QString>
#include <stdexcept>

namespace cd::entry {

class EntryError : public std::runtime_error {
public:
    explicit EntryError(const QString &text, const QString &title = {})
        : std::runtime_error(text.toStdString()), text_(text), title_(title)
    {
    }
    const QString &text() const { return text_; }
    const QString &title() const { return title_; }

private:
    QString text_;
    QString title_;
};

} // namespace cd::entry
