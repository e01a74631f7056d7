#pragma once
// The masked edit box and the date picker.
//
// Masked boxes take the original's masks ("##/##/####") with a blank where
// nothing was typed, so an empty date box reads "  /  /    ", which the
// windows test for. Date pickers show "MM/dd/yyyy" unless a window sets
// another pattern; read as text without a pattern, their value takes the
// program's general date form (cd::fmt::generalDate). A window hears of a
// picker's changes through `changed` (ui::onChange), a date the clerk types
// once, when the typing ends.
#include <QDate>
#include <QDateTimeEdit>
#include <QLineEdit>
#include <optional>

namespace cd::ui {

// The original's mask as a Qt input mask with a blank as the prompt:
// "#" and "9" a digit, "?" a letter, "A" a letter or digit, "&" and "C" any
// character, ">" and "<" upper and lower case from there on, "\" makes the
// next character stand as it is; other characters stand as they are. Every
// position may stay blank, as in the original.
QString qtInputMask(const QString &originalMask);

// A whole date typed as a date picker of the pattern takes it ("1/11/2007"
// or "01112007" in "MM/dd/yyyy"): the same reading, for a date typed in a
// text box or a grid's cell. None for any other text.
std::optional<QDate> typedDate(const QString &typed, const QString &pattern = QStringLiteral("MM/dd/yyyy"));

class MaskedEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit MaskedEdit(QWidget *parent = nullptr);
    explicit MaskedEdit(const QString &mask, QWidget *parent = nullptr);

    // An empty mask makes a plain text box.
    void setMask(const QString &mask);
    QString mask() const { return mask_; }
    // The text with its blanks ("01/05/2024", "  /  /    "). Read and set it
    // through the MaskedEdit: QLineEdit::text() drops the blanks.
    QString text() const;
    void setText(const QString &text);
    // What an empty box reads: the mask's literals with blanks between.
    QString emptyText() const;

private:
    QString mask_;
};

class DatePicker : public QDateTimeEdit {
    Q_OBJECT
public:
    explicit DatePicker(QWidget *parent = nullptr);

    QDateTime value() const { return dateTime(); }
    void setValue(const QDateTime &value) { setDateTime(value); }
    void setValue(const QDate &value) { setDateTime(QDateTime(value, QTime(0, 0))); }
    // The value as text without a pattern.
    QString valueText() const;

    // A picker that may hold no date (a birth date not on file): no date
    // shows an empty box, and hasDate() tells it from a date.
    void setNoDateAllowed(bool allowed);
    bool noDateAllowed() const { return !specialValueText().isEmpty(); }
    bool hasDate() const { return !noDateAllowed() || dateTime() != minimumDateTime(); }
    void clearDate() { setDateTime(minimumDateTime()); }

signals:
    // The change a window hears of. A date set from code, picked from the
    // calendar or stepped (arrow keys, wheel) at once, once per change. A
    // date the clerk types once, when the typing ends: a whole date typed,
    // Enter, the focus leaving for another field, or a shortcut key; and
    // only when it differs from the date held before the typing, so the
    // dates the box shows on the way are never heard of.
    void changed();

protected:
    bool event(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    class Typing; // the digit-by-digit typing (DateControls.cpp)

    void valueSet();
    // A key of the clerk's is being taken: the dates set meanwhile are typed.
    void keyBegins();
    void keyEnds() { typing_ = false; }
    // The typing ends: the window hears of the date typed, if it changed.
    void endTyping();

    bool typing_ = false;  // a key of the clerk's is being taken
    bool unheard_ = false; // a date typed that the window has not heard of
    QDateTime heard_;      // the date held before that typing
};

} // namespace cd::ui
