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
    // A save refused rather than failed (another workstation's save came
    // first): told as the computation's refusals are, with the exclamation
    // icon and the title "MESSAGE".
    static EntryError refusal(const QString &text)
    {
        EntryError e(text, QStringLiteral("MESSAGE"));
        e.refusal_ = true;
        return e;
    }
    const QString &text() const { return text_; }
    const QString &title() const { return title_; }
    bool isRefusal() const { return refusal_; }

private:
    QString text_;
    QString title_;
    bool refusal_ = false;
};

} // namespace cd::entry
