#pragma once
// The order of a claim's doctors: one order number per doctor names both
// the category and the rank within it.
//
//   order  1  2  3  4   5   6   7   8   9   10  11  12
//   code   P  S  A  P2  S2  A2  P3  S3  A3  P4  S4  A4
//
// (P physician, S surgeon, A anesthesiologist; 1 to 4 the rank.) The order
// text is compared exactly: " 1" or "01" is no order.
#include "common/RecordMark.h"
#include "platform/components/DoctorRows.h"
#include "platform/db/Database.h"

#include <QString>
#include <optional>
#include <vector>

namespace cd::coding {

// The category code of an order; empty for a text outside the table.
QString doctorCategory(const QString &order);

// A row of the window: the doctor row it lists (the doctor, the row's
// number as stored and its role as read: platform/components/DoctorRows.h)
// and the order typed.
struct DoctorOrderRow {
    doctors::DoctorRow row;
    QString order;
};

// The claim's doctors' categories and orders, as the window notes them
// before it lists the doctors.
RecordMark doctorOrderMark(db::Database &db, const QString &idNum);

struct DoctorTypesUpdated {
    int sent = 0;                   // rows written
    std::optional<QString> refused; // why nothing was written
};

// Writes the order and category of every row whose order is in the table,
// each on its own doctor row, all or none; a row outside the table is not
// sent, so its doctor row keeps the category stored. A row stored without
// a number is named by an empty one and written as itself. Refused in
// words, writing nothing, where a row names no doctor row of the claim or
// more than one, or where a category written would make a row named as
// another of the claim (the doctor, the number and the role: the words
// name both rows); refused (RecordChanged), writing nothing, where another
// save changed the doctors' categories or orders since `mark` was noted;
// once written, `mark` holds them as stored.
DoctorTypesUpdated updateDoctorTypes(db::Database &db, const QString &idNum, const std::vector<DoctorOrderRow> &rows,
                                     RecordMark &mark);

} // namespace cd::coding
