#pragma once
// What each leaf item of the reports window opens: one row of data per item
// (two where the site or the server date chooses between targets), with the
// target and the settings it is given, in the order they are set.
//
// A setting is an input by its name ("ReportType", "DescriptionType",
// "isUpdated", ...) or a property of the target window ("Me.Caption",
// "Me.Height") or of one of its controls ("chkViewAll.Enabled",
// "Period.Top"); a property loads the dialog at that moment, so its load
// sees only the inputs set before it. A value the row does not set keeps
// what the target held last.
//
// The rows name the menu item only: its right is the item's identifier in
// the menu table, asked where the row runs.
#include "common/Navigator.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <vector>

namespace cd::reports::dispatch {

enum class Target {
    Dialog,      // a report parameter dialog, by its window name
    Viewer,      // frmView, frmView2, frmView3 with their inputs
    BlankForm2,  // the blank claim form printer: "FormType"
    OREntry,     // frmOREntry: "ReportType"
    ORList,      // frmORList: "DescriptionType", "ReportType"
    PaymentList, // frmMedPaymentByPatient: "ReportType", "FromReport"
    Window,      // a window that takes nothing (frmGenerateQO)
};

// When a row holds: at the sites listed (none: any), or elsewhere than
// those; and on the server's day against the forms implementation date.
struct Condition {
    enum class Day { Any, FromFormsDate, BeforeFormsDate };
    QStringList sites;
    bool elsewhere = false;
    Day day = Day::Any;

    bool holds(const QString &siteCode, const QDate &serverDate, const QDate &formsDate) const;
};

struct Row {
    QString item;
    Condition when;
    Target target = Target::Dialog;
    QString window;
    QList<nav::Input> settings;
    bool hourglass = false; // the pointer shows the hourglass until the target closes
};

// Every row, in the menu's order.
const std::vector<Row> &rows();
// The leaf items that run nothing when chosen.
const QStringList &itemsWithoutHandler();
// The row an item runs for the site and the day; nullptr for an item that
// runs nothing.
const Row *rowFor(const QString &item, const QString &siteCode, const QDate &serverDate, const QDate &formsDate);

// The viewer a row names.
nav::Viewer viewerOf(const Row &row);
// A setting's value; invalid when the row does not set it.
QVariant setting(const Row &row, const QString &name);

} // namespace cd::reports::dispatch
