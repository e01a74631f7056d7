#pragma once
// The insurer's official receipt numbers: one receipt however the clerk
// typed it. The cashier keeps a receipt with "OR" in front, and at ZORB
// with "N" at the end ("OR0150002", "OR0150002N"); the clerk may type it
// without either, and older payments and doctors' payments hold it as it
// was typed then. A receipt is written in the cashier's form, and every
// reading of the rows under a receipt takes each form that completes to it.
//
// The rule is the site's: the program gives its site code; the server
// procedures read the site as the hospital stored it (storedSite), the
// value the program's site code is loaded from.
#include "platform/db/Database.h"

#include <QString>
#include <QStringList>

namespace cd::receipt {

// The receipt as the cashier keeps it at the site: trimmed, "OR" in front,
// and at ZORB "N" at the end; "" for an empty text.
QString cashierForm(const QString &typed, const QString &siteCode);
// Every text a row under that receipt may hold: its cashier's form first,
// then each shorter text that completes to it ("0150002", and at ZORB
// "OR0150002" and "0150002"). An empty text is its own only form.
QStringList storedForms(const QString &typed, const QString &siteCode);
// "(TRIM(<column>) IN (?, ...))": the rows under that receipt in whichever
// form, blanks around it or not, its forms appended to `params`.
QString condition(const QString &column, const QString &typed, const QString &siteCode, db::Params &params);
// The same receipt, whichever forms the two texts hold it in.
bool same(const QString &a, const QString &b, const QString &siteCode);
// A column's receipt in the cashier's form, as a statement's expression:
// what rows are grouped or shown by. NULL and "" stay as they are.
QString cashierFormOf(const QString &column, const QString &siteCode);
// "<column> holds no receipt", as a statement's condition: NULL, "" or
// blanks alone, whose cashier's form is "".
QString noneIn(const QString &column);

// The site code as the hospital stored it (Patient_Data.tbHospitalInfo):
// "" without a row.
QString storedSite(db::Database &db);
// The server procedures' reading: by the stored site's rule.
QString storedCashierForm(db::Database &db, const QString &typed);
QString storedCondition(db::Database &db, const QString &column, const QString &typed, db::Params &params);

} // namespace cd::receipt
