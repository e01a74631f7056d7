#pragma once
// The rules of the receipt and voucher list (frmORList), without a screen:
// which list procedure a reload calls and with what, the breakdown of the
// row chosen, the window's caption and help, and what Generate opens.
//
// A reload always sends what the window shows: the type chosen and the
// search typed, and both pickers' dates exactly while "Date" is ticked.
// Dates go to the procedures as dates.
#include "common/Navigator.h"
#include "platform/db/Database.h"

#include <QDate>
#include <QString>
#include <optional>

namespace cd::followup::receipts {

// The option chosen: OR (receipts), APV (vouchers) or Date. Only receipts
// list receipts; the other two list vouchers.
enum class Mode { Receipts, Vouchers, Date };

// What a reload of the list is made of.
struct ListChoice {
    Mode mode = Mode::Receipts;
    bool allTypes = false;  // "All" ticked
    bool dateFilter = false; // "Date" ticked
    QString typeCode;        // the chosen type's position, "1" for the first
    QString search;          // trimmed
    QDate start, end;
};

// A procedure as the window calls it, with its bound arguments.
struct Call {
    QString procedure;
    db::Params args;
    friend bool operator==(const Call &, const Call &) = default;
};

Call listCall(const ListChoice &choice);
// The claims the receipt (or voucher) of that number paid: of the chosen
// type, or of every type with "All" ticked.
Call detailsCall(Mode mode, bool allTypes, const QString &number, const QString &typeCode);

db::Recordset run(db::Database &db, const Call &call);

// The window's caption by the report it was opened for.
QString caption(int reportType);

// The agency code ZORB's summary of one receipt takes: the insurer's code
// of the agency, or the agency's name when it has none.
QString zorbAgencyCode(const QString &agency);

// What Generate is given: the site, the mode, "All", the report the window
// was opened for, the chosen type (position and name), the current row's
// number and second column, and the receipt's amount (ZORB).
struct GenerateChoice {
    QString site;
    Mode mode = Mode::Receipts;
    bool allTypes = false;
    int reportType = 0;
    QString typeCode;
    QString agency;
    QString number;
    QString secondColumn;
    double orAmount = 0;
};
struct ViewerRequest {
    nav::Viewer viewer = nav::Viewer::frmView;
    nav::ViewerInputs inputs;
};
// The report Generate opens, or none (date mode at the sites but ZORB, or no
// row chosen).
std::optional<ViewerRequest> generateRequest(const GenerateChoice &choice);

} // namespace cd::followup::receipts
