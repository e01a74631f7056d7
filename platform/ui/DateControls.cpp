#include "platform/ui/DateControls.h"

#include "platform/fmt/DateText.h"
#include "platform/fmt/TypedDate.h"
#include "platform/prompt/Prompt.h"
#include "platform/ui/Events.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QRegularExpression>

namespace cd::ui {

namespace {

QString plainName(QString name)
{
    name.remove(u'&');
    name = name.simplified();
    while (name.endsWith(u':'))
        name.chop(1);
    name = name.trimmed();
    // A frame's number ("3. Transmittal Date") is no part of the name.
    static const QRegularExpression numbered(QStringLiteral("^\\d+\\.\\s+"));
    name.remove(numbered);
    return name;
}

// The label just before a widget in the layout that holds it (the cell to
// its left in a grid), none when another control stands between.
const QLabel *labelBefore(const QLayout *layout, const QWidget *widget)
{
    for (int i = 0; i < layout->count(); ++i) {
        QLayoutItem *item = layout->itemAt(i);
        if (const QLayout *inner = item->layout()) {
            if (const QLabel *found = labelBefore(inner, widget))
                return found;
            continue;
        }
        if (item->widget() != widget)
            continue;
        const auto asLabel = [](QLayoutItem *before) -> const QLabel * {
            return before ? qobject_cast<const QLabel *>(before->widget()) : nullptr;
        };
        if (auto *grid = qobject_cast<const QGridLayout *>(layout)) {
            int row = 0, column = 0, rows = 0, columns = 0;
            grid->getItemPosition(i, &row, &column, &rows, &columns);
            for (int c = column - 1; c >= 0; --c)
                if (QLayoutItem *before = grid->itemAtPosition(row, c); before && before->widget())
                    return asLabel(before);
            return nullptr;
        }
        for (int b = i - 1; b >= 0; --b)
            if (QLayoutItem *before = layout->itemAt(b); before->widget() || before->layout())
                return asLabel(before);
        return nullptr;
    }
    return nullptr;
}

// A widget placed by hand: the nearest label to its left on its line.
const QLabel *labelLeftOf(const QWidget *widget)
{
    const QRect at = widget->geometry();
    const QLabel *nearest = nullptr;
    for (const QLabel *label : widget->parentWidget()->findChildren<QLabel *>(Qt::FindDirectChildrenOnly)) {
        const QRect l = label->geometry();
        if (l.right() > at.left() || l.bottom() < at.top() || l.top() > at.bottom())
            continue;
        if (!nearest || l.right() > nearest->geometry().right())
            nearest = label;
    }
    return nearest;
}

// What the clerk calls a picker, from what the window shows beside it: its
// label (a "From" and "To" pair is the start and the end of the period), else
// the title of the frame around it, else "The date"; never the control's
// own name, which the clerk does not see.
QString fieldName(const QWidget *picker)
{
    const QWidget *window = picker->window();
    QString label;
    for (const QLabel *l : window->findChildren<QLabel *>())
        if (l->buddy() == picker && !l->text().isEmpty()) {
            label = l->text();
            break;
        }
    const QWidget *parent = picker->parentWidget();
    if (label.isEmpty() && parent)
        if (auto *form = qobject_cast<QFormLayout *>(parent->layout()))
            if (auto *l = qobject_cast<QLabel *>(form->labelForField(const_cast<QWidget *>(picker))))
                label = l->text();
    if (label.isEmpty())
        label = picker->accessibleName();
    if (label.isEmpty() && parent) {
        const QLabel *beside = parent->layout() ? labelBefore(parent->layout(), picker) : labelLeftOf(picker);
        if (beside)
            label = beside->text();
    }
    label = plainName(label);
    if (label.compare(QLatin1String("From"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("The start of the period");
    if (label.compare(QLatin1String("To"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("The end of the period");
    if (label.isEmpty())
        for (const QWidget *w = parent; w && label.isEmpty(); w = w->isWindow() ? nullptr : w->parentWidget())
            if (auto *frame = qobject_cast<const QGroupBox *>(w))
                label = plainName(frame->title());
    if (label.isEmpty())
        return QStringLiteral("The date");
    label[0] = label[0].toUpper();
    return label;
}

// A limit of a picker as the clerk reads it: the date in the picker's own
// pattern, "today" (this month, this year) when it is the present one.
QString limitText(const QDate &limit, const QString &pattern)
{
    const QString shown = limit.toString(pattern);
    const QDate today = QDate::currentDate();
    const bool days = pattern.contains(u'd');
    const bool months = pattern.contains(u'M');
    if (days ? limit == today
             : months ? limit.year() == today.year() && limit.month() == today.month() : limit.year() == today.year())
        return (days ? QStringLiteral("today, ") : months ? QStringLiteral("this month, ") : QStringLiteral("this year, ")) +
               shown;
    return shown;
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

// The keys typed since the cursor was put as a whole date in the parts'
// pattern, when they are one: every part's digits with the "/" between
// ("1/5/2026"; the year whole), or every part's digits whole without
// ("01052026"). Empty otherwise.
QStringList wholeDate(const QString &keys, const std::vector<DatePart> &parts)
{
    QStringList tokens;
    if (keys.contains(u'/')) {
        tokens = keys.split(u'/');
        if (tokens.size() != qsizetype(parts.size()))
            return {};
        for (size_t i = 0; i < parts.size(); ++i) {
            QString &token = tokens[qsizetype(i)];
            const int least = parts[i].field == u'y' ? parts[i].longest : 1;
            if (token.size() < least || token.size() > parts[i].longest)
                return {};
            token = token.rightJustified(parts[i].shortest, u'0');
        }
        return tokens;
    }
    int length = 0;
    for (const DatePart &p : parts)
        length += p.longest;
    if (keys.size() != length)
        return {};
    int at = 0;
    for (const DatePart &p : parts) {
        tokens << keys.mid(at, p.longest);
        at += p.longest;
    }
    return tokens;
}

} // namespace

// Typing into a picker of months, days and years: each digit takes the
// place of the one under the cursor, "/" goes on to the next part, as in a
// date box, so that the date the clerk types is the date the picker takes,
// part by part or whole over a selection; a whole date typed is that date
// wherever the cursor stood. A text that is no date yet is kept aside (the
// picker shows only dates) and the picker holds meanwhile the date it held
// before the typing, never one of the clerk's half-typed ones; leaving the
// picker with it, or Enter in it, is refused, naming the field, and the
// picker keeps that date. The window hears of the date typed when the typing
// ends (DatePicker::changed), here once the keys make a whole date.
class DatePicker::Typing : public QObject {
public:
    explicit Typing(DatePicker *picker) : QObject(picker), picker_(picker)
    {
        picker->installEventFilter(this);
        // A text typed that is no date is refused when the clerk leaves the
        // picker: the picker would otherwise keep its last date unsaid. A
        // date typed is heard of then, before the window's own checks.
        onValidate(picker, [this](bool &cancel) {
            cancel = refusePending();
            if (!cancel)
                picker_->endTyping();
        });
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
        picker_->keyBegins();
        const bool whole = type(text[0], parts);
        picker_->keyEnds();
        if (whole)
            picker_->endTyping();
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
        const QDate outside = pendingDate_;
        pending_.clear();
        pendingDate_ = {};
        run_.clear();
        cursorSet_ = -1; // the next key starts a new typing where the cursor stands
        msgBox(refusal(fieldName(picker_), typed, outside), Buttons::OK | Icon::Exclamation, QStringLiteral("Date"));
        return true;
    }

    // A picker that shows no day takes the month (or year) typed whole: the
    // day kept from before goes no further than its first or last date.
    QDate withinLimits(const QDate &date, const std::vector<DatePart> &parts) const
    {
        if (!date.isValid())
            return date;
        bool day = false, month = false;
        for (const DatePart &p : parts) {
            day = day || p.field == u'd';
            month = month || p.field == u'M';
        }
        if (day)
            return date;
        const auto same = [month](const QDate &a, const QDate &b) {
            return a.year() == b.year() && (!month || a.month() == b.month());
        };
        if (date > picker_->maximumDate() && same(date, picker_->maximumDate()))
            return picker_->maximumDate();
        if (date < picker_->minimumDate() && same(date, picker_->minimumDate()))
            return picker_->minimumDate();
        return date;
    }

    // Why a text typed is refused: a date outside the picker's dates, or no
    // date at all.
    QString refusal(const QString &field, const QString &typed, const QDate &outside) const
    {
        const QString pattern = picker_->displayFormat();
        if (outside.isValid() && outside > picker_->maximumDate())
            return fmt::dateAfter(field, limitText(picker_->maximumDate(), pattern));
        if (outside.isValid() && outside < picker_->minimumDate())
            return fmt::dateBefore(field, limitText(picker_->minimumDate(), pattern));
        return fmt::notADate(field, typed, pattern);
    }

    // A new typing: what it reads starts afresh, over the date the picker holds.
    void startTyping()
    {
        typed_.clear();
        advanced_ = false;
        pending_.clear();
        pendingDate_ = {};
        run_.clear();
        keys_.clear();
        before_ = picker_->dateTime();
    }

    // Types one key; true when the keys since the cursor was put are a whole
    // date that the picker took.
    bool type(QChar c, const std::vector<DatePart> &parts)
    {
        QLineEdit *edit = lineEdit();
        if (!edit)
            return false;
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
            startTyping();
        }
        const bool empty = !picker_->hasDate() && pending_.isEmpty();
        if (empty) {
            // An empty box is typed from its first digit, over today's date.
            pos = 0;
            startTyping();
        }
        // A date set meanwhile by other means ends the typing run.
        if (pending_.isEmpty() && !run_.isEmpty() &&
            withinLimits(typedDate(run_.split(u'/'), parts, before_.date()), parts) != picker_->date()) {
            pos = edit->cursorPosition();
            startTyping();
        }
        keys_ += c;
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
        bool dropped = false;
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
        } else if (const DatePart &at = parts[size_t(part)]; offset >= at.longest) {
            dropped = true; // past the last digit
        } else {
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
        const QStringList whole = wholeDate(keys_, parts);
        if (!whole.isEmpty()) {
            // The keys since the cursor was put are a whole date: that date,
            // whichever part the cursor stood in.
            tokens = whole;
            part = lastPart;
            offset = int(tokens[lastPart].size());
            typed_.clear();
            advanced_ = false;
        } else if (dropped) {
            // Nothing changes, and the typing goes on from here.
            part_ = part;
            offset_ = offset;
            cursorSet_ = edit->cursorPosition();
            return false;
        }
        shown = tokens.join(u'/');
        const QDate date = withinLimits(typedDate(tokens, parts, before_.date()), parts);
        run_ = shown;
        if (date.isValid() && date >= picker_->minimumDate() && date <= picker_->maximumDate()) {
            pending_.clear();
            pendingDate_ = {};
            picker_->setDate(date);
        } else {
            pending_ = shown;
            pendingDate_ = date;
            picker_->setDateTime(before_);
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
        return !whole.isEmpty() && pending_.isEmpty();
    }

    QString pending_;      // a text typed that is no date yet
    QDate pendingDate_;    // the date it reads, when it is one outside the picker's dates
    QString run_;          // the text as typed while the typing goes on
    QString keys_;         // the digits and "/" typed since the cursor was put
    QDateTime before_;     // what the picker held before the typing
    QString typed_;        // the digits typed into the current part
    bool advanced_ = false; // the last digit filled its part and moved on
    int part_ = 0;       // where the typing goes on: the part
    int offset_ = 0;     // and the place in it
    int cursorSet_ = -1; // the cursor as the last key left it: another one was moved by the clerk
    DatePicker *picker_;
};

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
    new Typing(this);
    connect(this, &QDateTimeEdit::dateTimeChanged, this, &DatePicker::valueSet);
}

void DatePicker::valueSet()
{
    if (typing_) {
        unheard_ = true;
        return;
    }
    unheard_ = false;
    emit changed();
}

void DatePicker::keyBegins()
{
    if (!unheard_)
        heard_ = dateTime();
    typing_ = true;
}

void DatePicker::endTyping()
{
    if (!unheard_)
        return;
    unheard_ = false;
    if (dateTime() != heard_)
        emit changed();
}

bool DatePicker::event(QEvent *event)
{
    // A shortcut acts on the window as it stands: it hears of the date
    // typed first.
    if (event->type() == QEvent::ShortcutOverride) {
        const auto *key = static_cast<QKeyEvent *>(event);
        if ((key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) ||
            (key->key() >= Qt::Key_F1 && key->key() <= Qt::Key_F35))
            endTyping();
    }
    return QDateTimeEdit::event(event);
}

void DatePicker::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
        // A step is a whole change, heard of at once.
        QDateTimeEdit::keyPressEvent(event);
        return;
    default: break;
    }
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    // Enter ends the typing before the dialog's button hears of it.
    if (enter)
        endTyping();
    // The box's own editing (Backspace, Delete) is typing as well; Enter
    // reports the date again though unchanged, which is no change.
    keyBegins();
    QDateTimeEdit::keyPressEvent(event);
    keyEnds();
    if (enter)
        endTyping();
}

void DatePicker::focusOutEvent(QFocusEvent *event)
{
    // The typing ends when the focus goes to another field, or to a menu
    // (whose command acts on the window as it stands). It goes on when a
    // window's check kept the focus here, and behind a message box or
    // another window, which may be the refusal of the date typed.
    const Qt::FocusReason reason = event->reason();
    const bool left = reason == Qt::PopupFocusReason || reason == Qt::MenuBarFocusReason ||
                      (!hasFocus() && reason != Qt::ActiveWindowFocusReason);
    if (!left) {
        QDateTimeEdit::focusOutEvent(event);
        return;
    }
    keyBegins();
    QDateTimeEdit::focusOutEvent(event);
    keyEnds();
    endTyping();
}

std::optional<QDate> typedDate(const QString &typed, const QString &pattern)
{
    const std::vector<DatePart> parts = typedParts(pattern);
    const QStringList tokens = parts.empty() ? QStringList() : wholeDate(typed.trimmed(), parts);
    if (tokens.isEmpty())
        return std::nullopt;
    const QDate date = typedDate(tokens, parts, QDate(2000, 1, 1));
    return date.isValid() ? std::optional(date) : std::nullopt;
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
