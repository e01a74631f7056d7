#include "platform/ui/Events.h"

#include "platform/ui/DateControls.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QHash>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QRadioButton>
#include <QTextCursor>
#include <QTextDocument>
#include <algorithm>
#include <exception>
#include <memory>

namespace cd::ui {

int keyAscii(const QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter: return keys::Enter;
    case Qt::Key_Escape: return keys::Escape;
    case Qt::Key_Backspace: return keys::Backspace;
    default: break;
    }
    if (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return 0;
    const QString text = event->text();
    if (text.size() != 1 || !text.front().isPrint())
        return 0;
    return text.front().unicode();
}

int keyCode(const QKeyEvent *event)
{
    const int key = event->key();
    switch (key) {
    case Qt::Key_Backspace: return keys::Backspace;
    case Qt::Key_Tab:
    case Qt::Key_Backtab: return keys::Tab;
    case Qt::Key_Return:
    case Qt::Key_Enter: return keys::Enter;
    case Qt::Key_Escape: return keys::Escape;
    case Qt::Key_Space: return keys::Space;
    case Qt::Key_PageUp: return keys::PageUp;
    case Qt::Key_PageDown: return keys::PageDown;
    case Qt::Key_End: return keys::End;
    case Qt::Key_Home: return keys::Home;
    case Qt::Key_Left: return keys::Left;
    case Qt::Key_Up: return keys::Up;
    case Qt::Key_Right: return keys::Right;
    case Qt::Key_Down: return keys::Down;
    case Qt::Key_Insert: return keys::Insert;
    case Qt::Key_Delete: return keys::Delete;
    default: break;
    }
    if (key >= Qt::Key_F1 && key <= Qt::Key_F12)
        return keys::F1 + (key - Qt::Key_F1);
    if (key >= Qt::Key_A && key <= Qt::Key_Z)
        return 'A' + (key - Qt::Key_A);
    if (key >= Qt::Key_0 && key <= Qt::Key_9)
        return '0' + (key - Qt::Key_0);
    return 0;
}

void Label::setText(const QString &text)
{
    if (text == QLabel::text())
        return;
    QLabel::setText(text);
    emit changed();
}

void onChange(QLineEdit *box, std::function<void()> handler)
{
    QObject::connect(box, &QLineEdit::textChanged, box, [handler = std::move(handler)] { handler(); });
}

void onChange(Label *label, std::function<void()> handler)
{
    QObject::connect(label, &Label::changed, label, std::move(handler));
}

void onChange(QDateTimeEdit *picker, std::function<void()> handler)
{
    // The program's pickers say when a date typed is whole.
    if (auto *datePicker = qobject_cast<DatePicker *>(picker)) {
        QObject::connect(datePicker, &DatePicker::changed, datePicker, std::move(handler));
        return;
    }
    QObject::connect(picker, &QDateTimeEdit::dateTimeChanged, picker, [handler = std::move(handler)] { handler(); });
}

void onClick(QAbstractButton *button, std::function<void()> handler)
{
    QObject::connect(button, &QAbstractButton::clicked, button, [handler = std::move(handler)] { handler(); });
}

void onClick(QCheckBox *box, std::function<void()> handler)
{
    // Heard on toggled, which every change of a two-state box raises. A
    // click raises stateChanged only after the change, and a box the handler
    // puts back meanwhile (a save refused) leaves Qt believing it still
    // holds the clicked value: the next click would raise nothing, the box
    // showing a value nothing saved. A three-state box is heard on
    // stateChanged, which a click raises with the box's state settled.
    auto shared = std::make_shared<std::function<void()>>(std::move(handler));
    QObject::connect(box, &QCheckBox::toggled, box, [box, shared] {
        if (!box->isTristate())
            (*shared)();
    });
    QObject::connect(box, &QCheckBox::stateChanged, box, [box, shared] {
        if (box->isTristate())
            (*shared)();
    });
}

void onClick(QRadioButton *option, std::function<void()> handler)
{
    QObject::connect(option, &QRadioButton::toggled, option, [handler = std::move(handler)](bool on) {
        if (on)
            handler();
    });
}

void onChosenAgain(QRadioButton *option, std::function<void()> handler)
{
    // Whether it was on as the click began: a click that turns it on is
    // its onClick's.
    auto wasOn = std::make_shared<bool>(false);
    QObject::connect(option, &QAbstractButton::pressed, option, [option, wasOn] { *wasOn = option->isChecked(); });
    QObject::connect(option, &QAbstractButton::clicked, option, [wasOn, handler = std::move(handler)] {
        if (*wasOn)
            handler();
        *wasOn = false;
    });
}

void onClick(QComboBox *combo, std::function<void()> handler)
{
    QObject::connect(combo, &QComboBox::currentIndexChanged, combo, [handler = std::move(handler)](int index) {
        if (index >= 0)
            handler();
    });
}

void addItems(QComboBox *combo, const QStringList &items)
{
    const int chosen = combo->currentIndex();
    QSignalBlocker quiet(combo);
    combo->addItems(items);
    combo->setCurrentIndex(chosen);
}

Silently::Silently(std::initializer_list<QObject *> controls)
{
    for (QObject *c : controls)
        if (c)
            blockers_.push_back(std::make_unique<QSignalBlocker>(c));
}

void StoredMark::show(bool stored)
{
    stored_ = stored;
    const Silently quiet{box_};
    box_->setChecked(stored);
}

void StoredMark::saved()
{
    stored_ = box_->isChecked();
}

void StoredMark::refused()
{
    bool stored = stored_;
    try {
        stored = read_();
    } catch (const std::exception &) {
        // The mark last known stands.
    }
    show(stored);
}

namespace {

// One per control: its key and focus handlers, and whether Enter moves on.
class KeyRouter : public QObject {
public:
    explicit KeyRouter(QWidget *control) : QObject(control), control_(control)
    {
        setObjectName(QLatin1String(Name));
        control->installEventFilter(this);
    }

    static KeyRouter *of(QWidget *control)
    {
        // Found by name: the router has no meta-object of its own to cast by.
        if (QObject *r = control->findChild<QObject *>(QLatin1String(Name), Qt::FindDirectChildrenOnly))
            return static_cast<KeyRouter *>(r);
        return new KeyRouter(control);
    }

    static constexpr const char *Name = "cdKeyRouter";

    std::vector<std::function<void(int &)>> keyPress;
    std::vector<std::function<void(int &, Qt::KeyboardModifiers)>> keyDown;
    std::vector<std::function<void()>> gotFocus;
    std::vector<std::function<void()>> lostFocus;
    std::vector<std::function<void(bool &)>> validate;
    bool enterMovesOn = false;

    // Runs the checks; true when the focus may leave.
    bool runValidate()
    {
        if (validating_)
            return true; // a check that prompts or moves the focus is not checked again meanwhile
        validating_ = true;
        QPointer<QWidget> guard(control_);
        bool cancel = false;
        for (auto &h : validate) {
            h(cancel);
            if (!guard || cancel)
                break;
        }
        if (guard)
            validating_ = false;
        return !cancel;
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched != control_ || replaying_)
            return false;
        switch (event->type()) {
        case QEvent::KeyPress:
            return onKey(static_cast<QKeyEvent *>(event));
        case QEvent::FocusIn:
            for (auto &h : gotFocus)
                h();
            return false;
        case QEvent::FocusOut:
            if (!validate.empty() && leavesForAnotherField(static_cast<QFocusEvent *>(event)->reason()) &&
                !runValidate()) {
                // The check keeps the focus: it comes back before the other field takes it.
                control_->setFocus(Qt::OtherFocusReason);
                return false;
            }
            for (auto &h : lostFocus)
                h();
            return false;
        default:
            return false;
        }
    }

private:
    // The focus goes to another control of the same window (not to a message
    // box, a menu or another window, which do not ask the field's check).
    bool leavesForAnotherField(Qt::FocusReason reason) const
    {
        if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason ||
            reason == Qt::MenuBarFocusReason)
            return false;
        QWidget *next = QApplication::focusWidget();
        return next && next != control_ && !control_->isAncestorOf(next) && next->window() == control_->window();
    }

    bool hasFocus() const
    {
        QWidget *f = QApplication::focusWidget();
        if (!f)
            f = control_->window()->focusWidget();
        return f && (f == control_ || control_->isAncestorOf(f) || f->focusProxy() == control_);
    }

    // The next control in the tab order that takes the focus. Not a Tab key
    // event: pickers and spin boxes use Tab to move between their parts.
    QWidget *nextField() const
    {
        QWidget *window = control_->window();
        for (QWidget *w = control_->nextInFocusChain(); w && w != control_; w = w->nextInFocusChain()) {
            if (w->window() != window || control_->isAncestorOf(w) || w->focusProxy())
                continue;
            if ((w->focusPolicy() & Qt::TabFocus) == Qt::TabFocus && w->isEnabled() && w->isVisible())
                return w;
        }
        return nullptr;
    }

    bool onKey(QKeyEvent *event)
    {
        QPointer<QWidget> guard(control_);
        int code = keyCode(event);
        if (code != 0 && !keyDown.empty()) {
            for (auto &h : keyDown) {
                h(code, event->modifiers());
                if (!guard)
                    return true;
            }
            if (code == 0)
                return true;
        }
        const int original = keyAscii(event);
        int ascii = original;
        if (ascii != 0) {
            for (auto &h : keyPress) {
                h(ascii);
                if (!guard)
                    return true;
            }
            if (ascii == 0)
                return true;
        }
        if (original == keys::Enter && enterMovesOn) {
            // A handler that moved the focus itself has said where to go.
            if (hasFocus())
                if (QWidget *next = nextField())
                    next->setFocus(Qt::TabFocusReason);
            return true;
        }
        if (ascii != original) {
            // Type the handler's character in place of the user's.
            QKeyEvent typed(QEvent::KeyPress, ascii == keys::Backspace ? Qt::Key_Backspace : 0,
                            Qt::NoModifier, ascii == keys::Backspace ? QString() : QString(QChar(ascii)));
            replaying_ = true;
            QCoreApplication::sendEvent(control_, &typed);
            replaying_ = false;
            return true;
        }
        return false;
    }

    QWidget *control_;
    bool replaying_ = false;
    bool validating_ = false;
};

} // namespace

namespace {

// Takes the repeats of a held Escape before anything sees them: as a
// shortcut's override (so that no Esc shortcut fires) and as a key press.
// X reports a repeat as a release and a press at one time, and the toolkit
// marks the pair as a repeat only when it reads both at once; a pair read
// apart comes as a release and a fresh press, told by its time.
class EscapeRepeats : public QObject {
public:
    static constexpr const char *Name = "cdEscapeRepeats";

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        const QEvent::Type type = event->type();
        if (type != QEvent::KeyPress && type != QEvent::KeyRelease && type != QEvent::ShortcutOverride)
            return false;
        auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() != Qt::Key_Escape)
            return false;
        if (type == QEvent::KeyRelease) {
            released_ = key->timestamp();
            return false;
        }
        // A time of 0 is no time: keys made by code carry none.
        if (!key->isAutoRepeat() && (key->timestamp() == 0 || key->timestamp() != released_))
            return false;
        key->accept();
        return true;
    }

private:
    quint64 released_ = 0;
};

// An application-wide filter, once however often it is asked for: it is
// found again by its name.
template <class Filter>
void installOnce(QCoreApplication &app)
{
    if (app.findChild<QObject *>(QLatin1String(Filter::Name), Qt::FindDirectChildrenOnly))
        return;
    auto *filter = new Filter;
    filter->setObjectName(QLatin1String(Filter::Name));
    filter->setParent(&app);
    app.installEventFilter(filter);
}

} // namespace

void escapeActsOncePerPress(QCoreApplication &app)
{
    installOnce<EscapeRepeats>(app);
}

namespace {

// Date boxes, number boxes and drop-down lists: the controls whose value a
// turn of the wheel steps.
QWidget *wheelStepped(QObject *o)
{
    if (qobject_cast<QAbstractSpinBox *>(o) || qobject_cast<QComboBox *>(o))
        return static_cast<QWidget *>(o);
    return nullptr;
}

// A wheel passing over such a control on its way down a page would step its
// value (an empty birth date becomes the earliest date). Without the focus
// the control lets the wheel go on to what holds it, so the page scrolls;
// with the focus it steps its value as usual. The wheel no longer hands
// these controls the focus (their policy would), a click or Tab does.
class WheelNeedsFocus : public QObject {
public:
    static constexpr const char *Name = "cdWheelNeedsFocus";

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Polish) {
            if (QWidget *w = wheelStepped(watched); w && w->focusPolicy() == Qt::WheelFocus)
                w->setFocusPolicy(Qt::StrongFocus);
            return false;
        }
        if (event->type() != QEvent::Wheel)
            return false;
        QWidget *w = wheelStepped(watched);
        if (!w || w->hasFocus())
            return false;
        // Not taken: the toolkit hands the wheel on to the parent widgets.
        event->ignore();
        return true;
    }
};

} // namespace

void wheelStepsOnlyFocusedValues(QCoreApplication &app)
{
    installOnce<WheelNeedsFocus>(app);
}

namespace {

// A text box of a window or a drop-down list, not the text part of a picker
// or number box.
QLineEdit *textBoxOf(QObject *o)
{
    auto *box = qobject_cast<QLineEdit *>(o);
    if (!box || qobject_cast<QAbstractSpinBox *>(box->parentWidget()))
        return nullptr;
    return box;
}

// The clerk types in the box: it holds its window's focus, itself or through
// the drop-down list it belongs to.
bool typedIn(const QLineEdit *box)
{
    const QWidget *focus = box->window()->focusWidget();
    return focus && (focus == box || focus == box->focusProxy());
}

// Setting a box's text puts its cursor after the text, and a box paints the
// part of its text around the cursor: a long text set from code showed its
// end. As a box paints while the clerk is elsewhere, its cursor goes to the
// start, unless the clerk left it where it is in this very text. Nothing
// tells a text set from code apart from one typed but the clerk's input, so
// the box's placement is noted whenever the clerk is at it.
class TextFromStart : public QObject {
public:
    static constexpr const char *Name = "cdTextFromStart";

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        const QEvent::Type type = event->type();
        const bool input = type == QEvent::KeyPress || type == QEvent::InputMethod ||
                           type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick;
        if (!input && type != QEvent::Paint && type != QEvent::FocusOut)
            return false;
        QLineEdit *box = textBoxOf(watched);
        if (!box)
            return false;
        if (input) {
            // Noted once the box has taken the input in.
            placementOf(box).byClerk = true;
            return false;
        }
        if (type == QEvent::FocusOut || typedIn(box)) {
            note(box);
            return false;
        }
        auto found = placed_.find(box);
        if (found != placed_.end() && found->byClerk) {
            note(box);
            return false;
        }
        if (box->cursorPosition() == 0 || box->hasSelectedText())
            return false;
        if (found != placed_.end() && found->text == box->text() && found->cursor == box->cursorPosition())
            return false;
        box->setCursorPosition(0);
        // Where the box can put its cursor: a masked box may not take 0.
        note(box);
        return false;
    }

private:
    struct Placement {
        QString text;
        int cursor = -1;
        bool byClerk = false;
    };

    Placement &placementOf(QLineEdit *box)
    {
        auto found = placed_.find(box);
        if (found != placed_.end())
            return *found;
        QObject::connect(box, &QObject::destroyed, this, [this, box] { placed_.remove(box); });
        return placed_[box];
    }

    void note(QLineEdit *box)
    {
        Placement &p = placementOf(box);
        p.text = box->text();
        p.cursor = box->cursorPosition();
        p.byClerk = false;
    }

    QHash<const QObject *, Placement> placed_;
};

} // namespace

void textBoxesShowTheirStart(QCoreApplication &app)
{
    installOnce<TextFromStart>(app);
}

void onKeyPress(QWidget *control, std::function<void(int &keyAscii)> handler)
{
    KeyRouter::of(control)->keyPress.push_back(std::move(handler));
}

namespace {

// The key rules of a text box held on what the clerk puts in. The box says
// textEdited for the clerk's own changes only (a key, a paste, a drop, an
// undo), before its textChanged, which the window's handlers hear: what
// was put in is told from the text before, which every change keeps, and
// every input event takes again (a text set silently says nothing). The
// box's cursor ends the part put in; of two places the same text could
// have gone, the cursor's is the one.
class LineKeyRules : public QObject {
public:
    static constexpr const char *Name = "cdLineKeyRules";

    explicit LineKeyRules(QLineEdit *box) : QObject(box), box_(box), before_(box->text())
    {
        setObjectName(QLatin1String(Name));
        connect(box, &QLineEdit::textChanged, this, [this] {
            if (!applying_)
                before_ = box_->text();
        });
        connect(box, &QLineEdit::textEdited, this, [this] { edited(); });
        box->installEventFilter(this);
    }

    static LineKeyRules *of(QLineEdit *box)
    {
        if (auto *r = box->findChild<QObject *>(QLatin1String(Name), Qt::FindDirectChildrenOnly))
            return static_cast<LineKeyRules *>(r);
        return new LineKeyRules(box);
    }

    std::vector<fmt::KeyRule> rules;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::FocusIn:
        case QEvent::KeyPress:
        case QEvent::InputMethod:
        case QEvent::MouseButtonPress:
        case QEvent::ContextMenu:
        case QEvent::DragEnter:
        case QEvent::Drop:
            if (!applying_)
                before_ = box_->text();
            break;
        default: break;
        }
        return false;
    }

private:
    void edited()
    {
        if (applying_ || !box_->inputMask().isEmpty())
            return;
        const QString now = box_->text();
        const qsizetype most = std::min(before_.size(), now.size());
        qsizetype from = 0;
        while (from < most && before_[from] == now[from])
            ++from;
        qsizetype after = 0;
        while (after < most - from && before_[before_.size() - 1 - after] == now[now.size() - 1 - after])
            ++after;
        const qsizetype length = now.size() - from - after;
        if (length <= 0)
            return;
        const qsizetype cursor = box_->cursorPosition();
        if (cursor - length >= 0 && cursor - length <= from && now.size() - cursor <= after) {
            from = cursor - length;
            after = now.size() - cursor;
        }
        const QString put = now.mid(from, length);
        QString kept = put;
        for (const fmt::KeyRule &rule : rules)
            kept = fmt::typedThrough(rule, kept, now.left(from), now.right(after));
        if (kept == put)
            return;
        const QString text = now.left(from) + kept + now.right(after);
        applying_ = true;
        {
            // The change the box is saying goes on with this text.
            const QSignalBlocker quiet(box_);
            box_->setText(text);
            box_->setCursorPosition(static_cast<int>(from + kept.size()));
            box_->setModified(true);
        }
        applying_ = false;
        before_ = text;
    }

    QLineEdit *box_;
    QString before_;
    bool applying_ = false;
};

// The same for a box of several lines. Its document tells where each change
// lies; a text set from code (setPlainText) changes it with the undo record
// off, the clerk's changes with it on. The part put in is held to the rule
// once the box says it changed.
class PlainKeyRules : public QObject {
public:
    PlainKeyRules(QPlainTextEdit *box, std::function<int(int)> rule)
        : QObject(box), box_(box), rule_(fmt::keyRule(std::move(rule)))
    {
        connect(box->document(), &QTextDocument::contentsChange, this, [this](int from, int, int added) {
            if (!applying_ && added > 0 && box_->document()->isUndoRedoEnabled())
                put_ = {from, added};
        });
        connect(box, &QPlainTextEdit::textChanged, this, [this] { changed(); });
    }

private:
    void changed()
    {
        const auto [from, length] = put_;
        put_ = {0, 0};
        if (applying_ || length <= 0)
            return;
        const QString now = box_->toPlainText();
        if (from + length > now.size())
            return;
        const QString put = now.mid(from, length);
        const QString kept = fmt::typedThrough(rule_, put, now.left(from), now.mid(from + length), true);
        if (kept == put)
            return;
        applying_ = true;
        QTextCursor cursor(box_->document());
        cursor.setPosition(from);
        cursor.setPosition(from + length, QTextCursor::KeepAnchor);
        cursor.insertText(kept);
        box_->setTextCursor(cursor);
        applying_ = false;
    }

    QPlainTextEdit *box_;
    fmt::KeyRule rule_;
    std::pair<int, int> put_{0, 0};
    bool applying_ = false;
};

} // namespace

void textKeepsKeyRule(QLineEdit *box, fmt::KeyRule rule)
{
    LineKeyRules::of(box)->rules.push_back(std::move(rule));
}

void textKeepsKeyRule(QLineEdit *box, std::function<int(int keyAscii)> rule)
{
    textKeepsKeyRule(box, fmt::keyRule(std::move(rule)));
}

void textKeepsKeyRule(QPlainTextEdit *box, std::function<int(int keyAscii)> rule)
{
    new PlainKeyRules(box, std::move(rule));
}

void keysFollow(QLineEdit *box, std::function<int(int keyAscii)> rule)
{
    onKeyPress(box, [rule](int &key) { key = rule(key); });
    textKeepsKeyRule(box, std::move(rule));
}

void onKeyDown(QWidget *control, std::function<void(int &keyCode, Qt::KeyboardModifiers shift)> handler)
{
    KeyRouter::of(control)->keyDown.push_back(std::move(handler));
}

void onGotFocus(QWidget *control, std::function<void()> handler)
{
    KeyRouter::of(control)->gotFocus.push_back(std::move(handler));
}

void onLostFocus(QWidget *control, std::function<void()> handler)
{
    KeyRouter::of(control)->lostFocus.push_back(std::move(handler));
}

void onValidate(QWidget *control, std::function<void(bool &cancel)> handler)
{
    KeyRouter::of(control)->validate.push_back(std::move(handler));
}

bool validate(QWidget *control)
{
    return KeyRouter::of(control)->runValidate();
}

void enterMovesOn(QWidget *control, bool on)
{
    KeyRouter::of(control)->enterMovesOn = on;
}

void enterMovesOnInTextBoxes(QWidget *window)
{
    for (QLineEdit *box : window->findChildren<QLineEdit *>()) {
        QWidget *parent = box->parentWidget();
        if (qobject_cast<QComboBox *>(parent) || qobject_cast<QAbstractSpinBox *>(parent))
            continue;
        // The grid-entry control's own cell editor handles Enter itself.
        if (box->property("cdCellEditor").toBool())
            continue;
        enterMovesOn(box);
    }
}

} // namespace cd::ui
