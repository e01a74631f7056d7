#pragma once
// How the entry window's controls and the entry core's values meet: the
// controls by their names, and the visitors that read every control into
// an entry::EntryForm (or one of its parts), collect a form's values in
// visiting order, and set into the controls only the values that changed,
// so that each change runs its control's handler.
#include "common/Globals.h"
#include "common/SaveTurns.h"
#include "entry/EntryError.h"
#include "entry/EntryForm.h"
#include "platform/db/DbError.h"
#include "platform/prompt/Prompt.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DateControls.h"
#include "platform/ui/Events.h"
#include "platform/ui/GridEntry.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHash>
#include <QLineEdit>
#include <QRadioButton>
#include <exception>
#include <optional>
#include <vector>

namespace cd::entry::binding {

inline void setForeColor(QWidget *w, const QColor &color)
{
    QPalette p = w->palette();
    p.setColor(QPalette::WindowText, color);
    w->setPalette(p);
}

// No option of a group chosen.
inline void unchoose(QRadioButton *o)
{
    o->setAutoExclusive(false);
    o->setChecked(false);
    o->setAutoExclusive(true);
}

inline QString failureText(const std::exception &e)
{
    if (const std::optional<QString> refusal = claimBeingSavedElsewhere(e))
        return *refusal;
    if (const auto *d = dynamic_cast<const db::DbError *>(&e))
        return d->message();
    return QString::fromUtf8(e.what());
}

// A failed step of a save or a print: its text, the program's way.
inline void showFailure(const std::exception &e)
{
    if (const auto *refused = dynamic_cast<const EntryError *>(&e)) {
        ui::msgBox(refused->text(),
                   ui::Buttons::OK | (refused->isRefusal() ? ui::Icon::Exclamation : ui::Icon::Critical),
                   refused->title().isEmpty() ? QStringLiteral("Message") : refused->title());
        return;
    }
    if (showClaimBeingSavedElsewhere(e))
        return;
    ui::msgBox(QStringLiteral("ERROR : ") + failureText(e), ui::Buttons::OK | ui::Icon::Critical,
               QStringLiteral("Message"));
}

// A failure caught earlier, shown once the window no longer says it is busy.
inline void showFailure(const std::exception_ptr &failure)
{
    try {
        std::rethrow_exception(failure);
    } catch (const std::exception &e) {
        showFailure(e);
    }
}

// The hourglass and a status text while a save or a print writes; both come
// back however it ends. A wait for another workstation's save meanwhile is
// told in the status, which the window paints as it waits.
class Busy {
public:
    Busy(ui::Label *status, const QString &text) : status_(status)
    {
        status_->setText(text);
        if (globals().gUser && globals().gUser->sqlconnection())
            waiting_.emplace(globals().db(), [status](const QString &now) { status->setText(now); }, text);
    }
    ~Busy() { status_->setText(QString()); }
    Busy(const Busy &) = delete;
    Busy &operator=(const Busy &) = delete;

private:
    ui::WaitCursor wait_;
    ui::Label *status_;
    std::optional<ClaimTurnWait> waiting_;
};

// The window's controls by name, for the form's values.
class Controls {
public:
    explicit Controls(const QHash<QString, QObject *> &byName) : byName_(byName) {}
    template <class T>
    T *get(const QString &name) const
    {
        return qobject_cast<T *>(byName_.value(name));
    }
    QWidget *widget(const QString &name) const { return get<QWidget>(name); }
    // The buttons of an option array, index 0 first.
    std::vector<QRadioButton *> group(const QString &name) const
    {
        std::vector<QRadioButton *> out;
        for (int i = 0;; ++i) {
            auto *o = get<QRadioButton>(ui::arrayName(name, i));
            if (!o)
                return out;
            out.push_back(o);
        }
    }

private:
    const QHash<QString, QObject *> &byName_;
};

inline QStringList itemsOf(const QComboBox *c)
{
    QStringList items;
    for (int i = 0; i < c->count(); ++i)
        items << c->itemText(i);
    return items;
}

inline void copyGrid(const ui::GridEntry *from, Grid &to)
{
    to = Grid(from->rows(), from->cols());
    for (int r = 0; r < from->rows(); ++r)
        for (int c = 0; c < from->cols(); ++c)
            to.setTextMatrix(r, c, from->textMatrix(r, c));
    to.row = from->row();
    to.col = from->col();
}

inline void copyGrid(const Grid &from, ui::GridEntry *to)
{
    if (to->rows() != from.rows())
        to->setRows(from.rows());
    for (int r = 0; r < from.rows(); ++r)
        for (int c = 0; c < std::min(from.cols(), to->cols()); ++c)
            if (to->textMatrix(r, c) != from.textMatrix(r, c))
                to->setTextMatrix(r, c, from.textMatrix(r, c));
    // The current cell where the step left it.
    if (from.row != to->row() && from.row >= 0 && from.row < to->rows())
        to->setRow(from.row);
    if (from.col != to->col() && from.col >= 0 && from.col < to->cols())
        to->setCol(from.col);
}

// Reads every control into the form.
struct Reader {
    const Controls &w;

    void operator()(const QString &name, int &option) const
    {
        option = -1;
        const auto group = w.group(name);
        for (size_t i = 0; i < group.size(); ++i)
            if (group[i]->isChecked())
                option = static_cast<int>(i);
    }
    void operator()(const QString &name, bool &value) const
    {
        if (auto *b = w.get<QAbstractButton>(name))
            value = b->isChecked();
    }
    void operator()(const QString &name, QString &text) const
    {
        if (auto *t = w.get<QLineEdit>(name))
            text = t->text();
        else if (auto *c = w.get<QComboBox>(name))
            text = c->currentText();
    }
    // A picker showing no date reads as none.
    void operator()(const QString &name, QDate &date) const
    {
        const auto *p = w.get<ui::DatePicker>(name);
        date = p->hasDate() ? p->date() : QDate();
    }
    void operator()(const QString &name, QDateTime &date) const
    {
        const auto *p = w.get<ui::DatePicker>(name);
        date = p->hasDate() ? p->dateTime() : QDateTime();
    }
    void operator()(const QString &name, QTime &time) const { time = w.get<ui::DatePicker>(name)->time(); }
    void operator()(const QString &name, Grid &grid) const { copyGrid(w.get<ui::GridEntry>(name), grid); }
    void operator()(const QString &name, ComboBox &combo) const
    {
        const auto *c = w.get<QComboBox>(name);
        combo.list = itemsOf(c);
        combo.listIndex = c->currentIndex();
        combo.text = c->currentText();
    }
    void operator()(const QString &name, EnabledOf e) const { e.value = ui::isOwnEnabled(w.widget(name)); }
    void operator()(const QString &name, VisibleOf v) const { v.value = ui::isShown(w.widget(name)); }
    void operator()(const QString &name, CaptionOf c) const
    {
        if (auto *g = w.get<QGroupBox>(name))
            c.value = g->title();
        else if (auto *b = w.get<QAbstractButton>(name))
            c.value = b->text();
    }
    void operator()(const QString &name, ListAndText l) const
    {
        const auto *c = w.get<QComboBox>(name);
        l.list = itemsOf(c);
        l.text = c->currentText();
    }
};

// The addresses of a form's values in visiting order, to compare another
// form with it value by value.
struct Collector {
    std::vector<const void *> refs;
    template <class T>
    void operator()(const QString &, T &value)
    {
        refs.push_back(&value);
    }
    void operator()(const QString &, EnabledOf e) { refs.push_back(&e.value); }
    void operator()(const QString &, VisibleOf v) { refs.push_back(&v.value); }
    void operator()(const QString &, CaptionOf c) { refs.push_back(&c.value); }
    void operator()(const QString &, ListAndText l)
    {
        refs.push_back(&l.list);
        refs.push_back(&l.text);
    }
};

// Sets into the controls the values that differ from the form before; each
// change runs the control's handler.
struct Writer {
    const Controls &w;
    const std::vector<const void *> &before;
    size_t next = 0;

    template <class T>
    bool changed(const T &value)
    {
        const T &old = *static_cast<const T *>(before[next++]);
        return !(old == value);
    }

    void operator()(const QString &name, int &option)
    {
        if (!changed(option))
            return;
        const auto group = w.group(name);
        if (option >= 0 && option < static_cast<int>(group.size())) {
            group[static_cast<size_t>(option)]->setChecked(true);
            return;
        }
        for (QRadioButton *o : group)
            if (o->isChecked())
                unchoose(o);
    }
    void operator()(const QString &name, bool &value)
    {
        if (!changed(value))
            return;
        if (auto *o = w.get<QRadioButton>(name)) {
            if (value)
                o->setChecked(true);
            else if (o->isChecked())
                unchoose(o);
        } else if (auto *b = w.get<QAbstractButton>(name)) {
            b->setChecked(value);
        }
    }
    void operator()(const QString &name, QString &text)
    {
        if (!changed(text))
            return;
        if (auto *t = w.get<QLineEdit>(name)) {
            if (t->text() != text)
                t->setText(text);
        } else if (auto *c = w.get<QComboBox>(name)) {
            c->setEditText(text);
        }
    }
    // No date empties a picker that may show none; another keeps its date.
    template <class Date>
    void setDate(const QString &name, const Date &date)
    {
        if (!changed(date))
            return;
        auto *p = w.get<ui::DatePicker>(name);
        if (date.isValid())
            p->setValue(date);
        else if (p->noDateAllowed())
            p->clearDate();
    }
    void operator()(const QString &name, QDate &date) { setDate(name, date); }
    void operator()(const QString &name, QDateTime &date) { setDate(name, date); }
    void operator()(const QString &name, QTime &time)
    {
        if (changed(time) && time.isValid())
            w.get<ui::DatePicker>(name)->setTime(time);
    }
    void operator()(const QString &name, Grid &grid)
    {
        if (changed(grid))
            copyGrid(grid, w.get<ui::GridEntry>(name));
    }
    void operator()(const QString &name, ComboBox &combo)
    {
        if (!changed(combo))
            return;
        auto *c = w.get<QComboBox>(name);
        if (itemsOf(c) != combo.list) {
            ui::Silently quiet{c};
            c->clear();
            ui::addItems(c, combo.list);
            c->setCurrentIndex(-1);
        }
        if (c->currentIndex() != combo.listIndex)
            c->setCurrentIndex(combo.listIndex);
    }
    void operator()(const QString &name, EnabledOf e)
    {
        if (changed(e.value))
            w.widget(name)->setEnabled(e.value);
    }
    void operator()(const QString &name, VisibleOf v)
    {
        if (changed(v.value))
            w.widget(name)->setVisible(v.value);
    }
    void operator()(const QString &name, CaptionOf c)
    {
        if (!changed(c.value))
            return;
        if (auto *g = w.get<QGroupBox>(name))
            g->setTitle(c.value);
        else if (auto *b = w.get<QAbstractButton>(name))
            b->setText(c.value);
    }
    void operator()(const QString &name, ListAndText l)
    {
        const bool listChanged = changed(l.list);
        const bool textChanged = changed(l.text);
        auto *c = w.get<QComboBox>(name);
        if (listChanged) {
            ui::Silently quiet{c};
            c->clear();
            ui::addItems(c, l.list);
        }
        if (textChanged || listChanged)
            c->setEditText(l.text);
    }
};


// One part of the form (its values visited by visit(part, visitor)) read
// from the controls, changed by body, and set back where it changed.
template <class Part, class Visit, class Body>
void partStep(const Controls &controls, Visit visit, Body body)
{
    Part before;
    visit(before, Reader{controls});
    Part after = before;
    body(after);
    Collector collector;
    visit(before, collector);
    Writer writer{controls, collector.refs};
    visit(after, writer);
}

} // namespace cd::entry::binding
