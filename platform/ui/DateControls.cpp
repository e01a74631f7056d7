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

// The parts of a picker's pattern made of months, days and years between
// "/" ("MM/dd/yyyy", "MM/yyyy", "M/yyyy", "yyyy"): each part's field and
// how many digits it shows, at least and at most ("M" shows 1 or 2). Empty
// for any other pattern.
struct DatePart {
    QChar field;
    int shortest;
    int longest;
};

std::vector<DatePart> typedParts(const QString &pattern)
{
    std::vector<DatePart> parts;
    for (const QString &token : pattern.split(u'/')) {
        if (token == QLatin1String("MM") || token == QLatin1String("dd"))
            parts.push_back({token[0], 2, 2});
        else if (token == QLatin1String("M") || token == QLatin1String("d"))
            parts.push_back({token[0], 1, 2});
        else if (token == QLatin1String("yyyy"))
            parts.push_back({u'y', 4, 4});
        else
            return {};
    }
    return parts;
}

// The date the parts of a text read: the parts it shows, the others (the
// day of a month's picker) kept from `kept`, a day past the month's last
// taken as the last. Invalid when a part is no number or out of range.
QDate typedDate(const QStringList &tokens, const std::vector<DatePart> &parts, const QDate &kept)
{
    if (tokens.size() != qsizetype(parts.size()))
        return {};
    int year = kept.year(), month = kept.month(), day = -1;
    for (size_t i = 0; i < parts.size(); ++i) {
        const QString &token = tokens[qsizetype(i)];
        bool whole = false;
        const int n = token.toInt(&whole);
        if (!whole || n < 1 || token.size() < parts[i].shortest || token.size() > parts[i].longest)
            return {};
        if (parts[i].field == u'y')
            year = n;
        else if (parts[i].field == u'M')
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

// Where a part begins in a text split at its "/".
int partStart(const QStringList &tokens, int part)
{
    int start = 0;
    for (int i = 0; i < part; ++i)
        start += int(tokens[i].size()) + 1;
    return start;
}

// Typing into a picker of months, days and years: each digit takes the
// place of the one under the cursor, "/" goes on to the next part, as in a
// date box, so that the date the clerk types is the date the picker takes,
// part by part or whole over a selection. A text that is no date yet is
// kept aside (the picker shows only dates); leaving the picker with it, or
// Enter in it, is refused, naming the field.
class DateTyping : public QObject {
public:
    explicit DateTyping(DatePicker *picker) : QObject(picker), picker_(picker)
    {
        picker->installEventFilter(this);
        // A text typed that is no date is refused when the clerk leaves the
        // picker: the picker would otherwise keep its last date unsaid.
        onValidate(picker, [this](bool &cancel) { cancel = refusePending(); });
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched != picker_ || event->type() != QEvent::KeyPress || picker_->isReadOnly())
            return false;
        auto *key = static_cast<QKeyEvent *>(event);
        // Enter does not take a text that is no date to the dialog's button.
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)
            return refusePending();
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

    // Says that the text typed is no date, and answers whether there was one.
    bool refusePending()
    {
        if (pending_.isEmpty())
            return false;
        const QString typed = pending_;
        pending_.clear();
        run_.clear();
        msgBox(QStringLiteral("%1: \"%2\" is not a date. Type the date as %3.")
                   .arg(plainName(fieldName(picker_)), typed, picker_->displayFormat().toLower()),
               Buttons::OK | Icon::Exclamation, QStringLiteral("Date"));
        return true;
    }

    void type(QChar c, const std::vector<DatePart> &parts)
    {
        QLineEdit *edit = lineEdit();
        if (!edit)
            return;
        const QString pattern = picker_->displayFormat();
        const int lastPart = int(parts.size()) - 1;
        // Typing over the whole text starts it again from its first digit;
        // a cursor the clerk moved starts a new part. The text as typed is
        // kept here while the typing goes on ("01" of a picker that shows
        // the month as "1"), and a text that is no date yet: the picker
        // shows only dates.
        // Where the typing goes on: the part and the place in it where the
        // last key left it, or where the clerk put the cursor.
        int pos = -1;
        if (edit->hasSelectedText() || edit->cursorPosition() != cursorSet_) {
            pos = edit->hasSelectedText() ? edit->selectionStart() : edit->cursorPosition();
            typed_.clear();
            advanced_ = false;
            pending_.clear();
            run_.clear();
        }
        const bool empty = !picker_->hasDate() && pending_.isEmpty();
        if (empty) {
            // An empty box is typed from its first digit, over today's date.
            pos = 0;
            typed_.clear();
            advanced_ = false;
            run_.clear();
        }
        // A date set meanwhile by other means ends the typing run.
        if (pending_.isEmpty() && !run_.isEmpty() &&
            typedDate(run_.split(u'/'), parts, picker_->date()) != picker_->date()) {
            run_.clear();
            typed_.clear();
            advanced_ = false;
            pos = edit->cursorPosition();
        }
        QString shown = !pending_.isEmpty() ? pending_ : !run_.isEmpty() ? run_ : edit->text();
        QStringList tokens = shown.split(u'/');
        if (tokens.size() != qsizetype(parts.size()))
            tokens = (empty ? QDate::currentDate() : picker_->date()).toString(pattern).split(u'/');
        int part = std::min(part_, lastPart);
        int offset = offset_;
        if (pos >= 0 || (run_.isEmpty() && pending_.isEmpty())) {
            // A cursor at the "/" after a part stands at the next part.
            pos = std::max(pos, 0);
            part = 0;
            while (part < lastPart && pos >= partStart(tokens, part) + tokens[part].size())
                ++part;
            offset = std::max(0, pos - partStart(tokens, part));
        }
        if (c == u'/') {
            if (advanced_) {
                advanced_ = false; // the part was full: the "/" is the one already passed
            } else if (part < lastPart) {
                // A part typed short ("1/5/2026") is that number.
                if (!typed_.isEmpty())
                    tokens[part] = typed_.rightJustified(parts[size_t(part)].shortest, u'0');
                ++part;
                offset = 0;
            } else {
                offset = int(tokens[part].size());
            }
            typed_.clear();
        } else {
            const DatePart &at = parts[size_t(part)];
            if (offset >= at.longest)
                return;
            if (offset == 0)
                typed_.clear();
            QString &token = tokens[part];
            if (offset < token.size())
                token[offset] = c;
            else
                token += c;
            ++offset;
            typed_ += c;
            advanced_ = false;
            if (offset == at.longest) {
                typed_.clear();
                if (part < lastPart) {
                    ++part;
                    offset = 0;
                    advanced_ = true;
                }
            }
        }
        shown = tokens.join(u'/');
        const QDate date = typedDate(tokens, parts, picker_->date());
        run_ = shown;
        if (date.isValid() && date >= picker_->minimumDate() && date <= picker_->maximumDate()) {
            pending_.clear();
            picker_->setDate(date);
        } else {
            pending_ = shown;
        }
        // The cursor in the text the box shows, at the same place of the part.
        const QStringList onScreen = edit->text().split(u'/');
        const int screenPart = std::min(part, int(onScreen.size()) - 1);
        edit->deselect();
        edit->setCursorPosition(partStart(onScreen, screenPart) +
                                std::min(offset, int(onScreen[screenPart].size())));
        part_ = part;
        offset_ = offset;
        cursorSet_ = edit->cursorPosition();
    }

    QString pending_;      // a text typed that is no date yet
    QString run_;          // the text as typed while the typing goes on
    QString typed_;        // the digits typed into the current part
    bool advanced_ = false; // the last digit filled its part and moved on
    int part_ = 0;       // where the typing goes on: the part
    int offset_ = 0;     // and the place in it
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
