#pragma once
// What every report parameter dialog shares, without widgets: the inputs it
// keeps for the run, the report-description panel's texts, the membership
// type's code and description, and the dates it sends.
//
// A dialog's inputs outlive its window: a caller that leaves one unset gets
// the value of the previous opening (0, empty text or False before the
// first), as the reports window relies on. They are kept here by the
// dialog's name, not in the window, since the window registry hands out a
// new window after every unload.
#include "common/ActivityLog.h"
#include "common/Navigator.h"

#include <QDate>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <optional>
#include <vector>

namespace cd::db {
class Database;
}

namespace cd::reports {

class KeptInputs {
public:
    void set(const QString &name, const QVariant &value) { values_.insert(name, value); }
    QVariant value(const QString &name) const { return values_.value(name); }
    bool has(const QString &name) const { return values_.contains(name); }
    // The value as a whole number (0 unset or not a number), as text (empty
    // unset; a flag reads "True" or "False"), as a flag (False unset).
    int integer(const QString &name) const;
    QString text(const QString &name) const;
    bool flag(const QString &name) const;
    void clear() { values_.clear(); }

private:
    QHash<QString, QVariant> values_;
};

// The inputs of the dialog of that name, for the run.
KeptInputs &keptInputs(const QString &dialog);
// Back to a program no caller has set a dialog's input in.
void clearKeptInputs();

// The report-description panel: the caption the report's name, the box its
// description, each whole whatever "-" it holds. A report without a stored
// description shows the panel as designed: "Report Name" over an empty box.
struct DescriptionPanel {
    QString caption;
    QString text;
};
inline const QString kDescriptionCaption = QStringLiteral("Report Name");
DescriptionPanel describePanel(const std::optional<modTemp::ReportDescription> &stored);

// The membership types' descriptions in the component's order (position 1
// first): the membership type component's when the program has one, else
// the table's by code.
QStringList membershipTypes(db::Database &db);

// The type chosen in a dialog's list: its code is its 1-based position as
// text ("3" for the third), never a code the type holds, and its
// description is read again from the list at that position.
struct MemberTypeChoice {
    QString code;
    QString description;
};
// None for no choice (an empty list): no code may be sent for it.
std::optional<MemberTypeChoice> memberTypeAt(const QStringList &types, int listIndex);

// A period's date as the dialogs send it: "mm/dd/yyyy", no time of day.
QString periodText(const QDate &date);

// What Generate says when there is no membership type to choose.
QString noMemberTypeMessage();

// A procedure called by name with its values, in order.
struct ProcedureCall {
    QString name;
    QStringList args;
    friend bool operator==(const ProcedureCall &, const ProcedureCall &) = default;
};

// One Generate: the preparation in order, the viewer (none: the report
// type opens nothing), and the clean-up after it, which runs however the
// run ends.
struct ReportRun {
    std::vector<ProcedureCall> prepare;
    std::optional<nav::Viewer> viewer;
    nav::ViewerInputs inputs;
    std::vector<ProcedureCall> cleanup;
};

// The inputs a run hands its viewer, then the window behind it when given.
// A choice left open (a null text, as "All" gives) goes as empty text: the
// viewer binds a null text as NULL, which a template's `? = ''` never
// matches, so the report would list nothing.
nav::ViewerInputs viewerInputs(const ReportRun &run, const QVariant &dialog = {});

// Runs work, then cleanup whichever way work ended (the user's work rows go
// whatever happened); the first failure is thrown on.
void runThenClean(const std::function<void()> &work, const std::function<void()> &cleanup);
// A run: its preparation, its viewer (modal, through the navigator, with
// `dialog` the window behind it when given), then its clean-up however the
// run ended.
void runReport(db::Database &db, const ReportRun &run, const QVariant &dialog = {});

} // namespace cd::reports
