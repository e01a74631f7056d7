#include "platform/ui/DateControls.h"

#include "platform/fmt/DateText.h"
#include "platform/prompt/Prompt.h"
#include "platform/ui/Events.h"

#include <QFormLayout>
#include <QKeyEvent>
#include <QLabel>

namespace cd::ui {

namespace {

// What the clerk calls a picker: its label's text, else its name.
QString fieldName(const QWidget *picker)
{
    const QWidget *window = picker->window();
    for (const QLabel *label : window->findChildren<QLabel *>())
        if (label->buddy() == picker && !label->text().isEmpty())
            return label->text();
    if (const QWidget *parent = picker->parentWidget())
        if (auto *form = qobject_cast<QFormLayout *>(parent->layout()))
            if (auto *label = qobject_cast<QLabel *>(form->labelForField(const_cast<QWidget *>(picker))))
                return label->text();
    if (!picker->accessibleName().isEmpty())
        return picker->accessibleName();
    return picker->objectName();
}

QString plainName(QString name)
{
    name.remove(u'&');
    name = name.trimmed();
    while (name.endsWith(u':'))
        name.chop(1);
    return name.trimmed();
}

// The parts of a picker's pattern made of "MM", "dd" and "yyyy" between
// "/" ("MM/dd/yyyy", "MM/yyyy", "yyyy"): each part's field, where it begins
// in the text and how long it is. Empty for any other pattern.
struct DatePart {
    QChar field;
    int start;
    int length;
};

std::vector<DatePart> typedParts(const QString &pattern)
{
    std::vector<DatePart> parts;
    int start = 0;
    for (const QString &token : pattern.split(u'/')) {
        if (token != QLatin1String("MM") && token != QLatin1String("dd") && token != QLatin1String("yyyy"))
            return {};
        parts.push_back({token[0], start, int(token.size())});
        start += int(token.size()) + 1;
    }
    return parts;
}

// The date a text of the pattern reads: the parts it shows, the others
// (the day of a month's picker) kept from `kept`, a day past the month's
// last taken as the last. Invalid when a part is no number or out of range.
QDate typedDate(const QString &text, const std::vector<DatePart> &parts, const QDate &kept)
{
    int year = kept.year(), month = kept.month(), day = -1;
    for (const DatePart &p : parts) {
        bool whole = false;
        const int n = text.mid(p.start, p.length).toInt(&whole);
        if (!whole || n < 1)
            return {};
        if (p.field == u'y')
            year = n;
        else if (p.field == u'M')
            month = n;
        else
            day = n;
    }
    if (month > 12)
        return {};
    const int last = QDate(year, month, 1).daysInMonth();
    if (day > last)
        return {};
    return QDate(year, month, day > 0 ? day : std::min(kept.day(), last));
}

// Typing into a picker of month, day and year: each digit takes the place
// of the one under the cursor, "/" goes on to the next part, as in a date
// box, so that the date the clerk types is the date the picker takes, part
// by part or whole over a selection. A text that is no date yet is kept
// aside (the picker shows only dates); leaving the picker with it is
// refused, naming the field.
class DateTyping : public QObject {
public:
    explicit DateTyping(DatePicker *picker) : QObject(picker), picker_(picker)
    {
        picker->installEventFilter(this);
        // A text typed that is no date is refused when the clerk leaves the
        // picker: the picker would otherwise keep its last date unsaid.
        onValidate(picker, [this](bool &cancel) {
            if (pending_.isEmpty())
                return;
            const QString typed = pending_;
            pending_.clear();
            msgBox(QStringLiteral("%1: \"%2\" is not a date. Type the date as %3.")
                       .arg(plainName(fieldName(picker_)), typed, picker_->displayFormat().toLower()),
                   Buttons::OK | Icon::Exclamation, QStringLiteral("Date"));
            cancel = true;
        });
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched != picker_ || event->type() != QEvent::KeyPress || picker_->isReadOnly())
            return false;
        auto *key = static_cast<QKeyEvent *>(event);
        if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
            return false;
        const QString text = key->text();
        if (text.size() != 1 || !(text[0].isDigit() || text[0] == u'/'))
            return false;
        const std::vector<DatePart> parts = typedParts(picker_->displayFormat());
        if (parts.empty())
            return false;
        type(text[0], parts);
        return true;
    }

private:
    QLineEdit *lineEdit() const { return picker_->findChild<QLineEdit *>(QString(), Qt::FindDirectChildrenOnly); }

    void type(QChar c, const std::vector<DatePart> &parts)
    {
        QLineEdit *edit = lineEdit();
        if (!edit)
            return;
        const QString pattern = picker_->displayFormat();
        const int lastPart = int(parts.size()) - 1;
        const auto partAt = [&parts, lastPart](int pos) {
            int part = 0;
            while (part < lastPart && pos >= parts[size_t(part + 1)].start)
                ++part;
            return part;
        };
        // Typing over the whole text starts it again from its first digit;
        // a cursor the clerk moved starts a new part. A text that is no date
        // yet is kept here: the picker shows only dates.
        int pos = lastPos_;
        if (edit->hasSelectedText() || edit->cursorPosition() != cursorSet_) {
            pos = edit->hasSelectedText() ? edit->selectionStart() : edit->cursorPosition();
            typed_.clear();
            advanced_ = false;
            pending_.clear();
        }
        const bool empty = !picker_->hasDate() && pending_.isEmpty();
        if (empty) {
            // An empty box is typed from its first digit, over today's date.
            pos = 0;
            typed_.clear();
            advanced_ = false;
        }
        QString shown = pending_.isEmpty() ? edit->text() : pending_;
        if (shown.size() != pattern.size())
            shown = (empty ? QDate::currentDate() : picker_->date()).toString(pattern);
        while (pos < shown.size() && shown[pos] == u'/')
            ++pos;
        const int part = partAt(pos);
        const DatePart &at = parts[size_t(part)];
        if (c == u'/') {
            if (advanced_) {
                advanced_ = false; // the part was full: the "/" is the one already passed
            } else {
                // A part typed short ("1/5/2026") is that number.
                if (!typed_.isEmpty() && part < lastPart)
                    shown.replace(at.start, at.length, typed_.rightJustified(at.length, u'0'));
                pos = part < lastPart ? parts[size_t(part + 1)].start : int(shown.size());
            }
            typed_.clear();
        } else {
            if (pos >= shown.size())
                return;
            if (pos == at.start)
                typed_.clear();
            shown[pos++] = c;
            typed_ += c;
            advanced_ = false;
            if (pos == at.start + at.length) {
                typed_.clear();
                if (part < lastPart) {
                    pos = parts[size_t(part + 1)].start;
                    advanced_ = true;
                }
            }
        }
        const QDate date = typedDate(shown, parts, picker_->date());
        if (date.isValid() && date >= picker_->minimumDate() && date <= picker_->maximumDate()) {
            pending_.clear();
            picker_->setDate(date);
        } else {
            pending_ = shown;
        }
        edit->deselect();
        edit->setCursorPosition(pos);
        lastPos_ = pos;
        cursorSet_ = edit->cursorPosition();
    }

    QString pending_;      // a text typed that is no date yet
    QString typed_;        // the digits typed into the current part
    bool advanced_ = false; // the last digit filled its part and moved on
    int lastPos_ = -1;   // where the typing goes on
    int cursorSet_ = -1; // the cursor as the last key left it: another one was moved by the clerk
    DatePicker *picker_;
};

} // namespace

QString qtInputMask(const QString &originalMask)
{
    if (originalMask.isEmpty())
        return {};
    QString out;
    for (qsizetype i = 0; i < originalMask.size(); ++i) {
        const QChar c = originalMask[i];
        switch (c.unicode()) {
        case '#':
        case '9': out += u'0'; break;
        case '?': out += u'a'; break;
        case 'A': out += u'n'; break;
        case '&':
        case 'C': out += u'x'; break;
        case '>':
        case '<': out += c; break;
        case '\\':
            if (i + 1 < originalMask.size()) {
                out += u'\\';
                out += originalMask[++i];
            }
            break;
        default:
            // Letters and signs that Qt reads as mask characters stand for
            // themselves here.
            if (QStringLiteral("AaNnXx90Dd#HhBb><!\\;[]{}").contains(c))
                out += u'\\';
            out += c;
            break;
        }
    }
    return out + QStringLiteral("; ");
}

MaskedEdit::MaskedEdit(QWidget *parent) : QLineEdit(parent) {}

MaskedEdit::MaskedEdit(const QString &mask, QWidget *parent) : QLineEdit(parent)
{
    setMask(mask);
}

void MaskedEdit::setMask(const QString &mask)
{
    mask_ = mask;
    setInputMask(qtInputMask(mask));
}

QString MaskedEdit::text() const
{
    return mask_.isEmpty() ? QLineEdit::text() : QLineEdit::displayText();
}

void MaskedEdit::setText(const QString &text)
{
    QLineEdit::setText(text);
}

QString MaskedEdit::emptyText() const
{
    if (mask_.isEmpty())
        return {};
    QString out;
    for (qsizetype i = 0; i < mask_.size(); ++i) {
        const QChar c = mask_[i];
        switch (c.unicode()) {
        case '#':
        case '9':
        case '?':
        case 'A':
        case '&':
        case 'C': out += u' '; break;
        case '>':
        case '<': break;
        case '\\':
            if (i + 1 < mask_.size())
                out += mask_[++i];
            break;
        default: out += c; break;
        }
    }
    return out;
}

DatePicker::DatePicker(QWidget *parent) : QDateTimeEdit(parent)
{
    setDisplayFormat(QStringLiteral("MM/dd/yyyy"));
    setCalendarPopup(true);
    // The original's pickers reach back to 1601, past its zero date of
    // 12/30/1899 and the 01/01/1900 that stands for no date.
    setMinimumDate(QDate(1601, 1, 1));
    setMaximumDate(QDate(9999, 12, 31));
    setTimeSpec(Qt::LocalTime);
    new DateTyping(this);
}

QString DatePicker::valueText() const
{
    return fmt::generalDate(dateTime());
}

void DatePicker::setNoDateAllowed(bool allowed)
{
    // The box shows this text for its least value, which stands for none.
    setSpecialValueText(allowed ? QStringLiteral(" ") : QString());
}

} // namespace cd::ui
