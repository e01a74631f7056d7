/*
 * Turns the choices made in the receipt and voucher list into procedure calls and report requests.
 * listCall and detailsCall only build a name with its arguments, which run then executes, so the
 * choice of procedure can be checked without a database. generateRequest likewise returns a
 * description of the report and opens nothing itself.
 */
#include "followup/ReceiptLists.h"

#include "common/Sites.h"

namespace cd::followup::receipts {

namespace {

// An invalid day becomes a null value instead of being dropped, so the arguments after it keep
// their positions.
QVariant dateValue(const QDate &day)
{
    return day.isValid() ? QVariant(day) : QVariant();
}

} // namespace

// The name and the arguments grow together and must stay in step: type code (left out for all
// types), search, start, end. Receipts with all types and dates give Medic_ORListAllByDateRange
// with search, start, end; vouchers of type "2" without dates give Medic_APVList with "2", search.
// Date mode takes the APV names, as vouchers do.
Call listCall(const ListChoice &c)
{
    const bool receipts = c.mode == Mode::Receipts;
    const QString paper = receipts ? QStringLiteral("OR") : QStringLiteral("APV");
    QString name = QStringLiteral("Medicare.dbo.Medic_") + paper + QStringLiteral("List");
    db::Params args;
    if (c.allTypes)
        name += QStringLiteral("All");
    else
        args.push_back(c.typeCode);
    args.push_back(c.search);
    if (c.dateFilter) {
        name += QStringLiteral("ByDateRange");
        args.push_back(dateValue(c.start));
        args.push_back(dateValue(c.end));
    }
    return {name, args};
}

Call detailsCall(Mode mode, bool allTypes, const QString &number, const QString &typeCode)
{
    const QString paper = mode == Mode::Receipts ? QStringLiteral("OR") : QStringLiteral("APV");
    if (allTypes)
        return {QStringLiteral("Medicare.dbo.Medic_") + paper + QStringLiteral("BreakDownListAll"), {number.trimmed()}};
    return {QStringLiteral("Medicare.dbo.Medic_") + paper + QStringLiteral("BreakDownList"), {number.trimmed(), typeCode}};
}

db::Recordset run(db::Database &db, const Call &call)
{
    return db.call(call.procedure, call.args);
}

QString caption(int reportType)
{
    switch (reportType) {
    case 1: return QStringLiteral("Refundable by O.R. #");
    case 2: return QStringLiteral("Payment Register");
    default: return QStringLiteral("O.R. Information");
    }
}

// The comparison is exact and case-sensitive: "GSIS" gives "2", while "gsis" comes back unchanged.
QString zorbAgencyCode(const QString &agency)
{
    static const std::pair<const char *, const char *> codes[] = {{"SSS", "1"},   {"GSIS", "2"},      {"Indigent", "3"},
                                                                  {"OWP", "4"},   {"Voluntary", "5"}, {"Lifetime", "6"}};
    for (const auto &[name, code] : codes)
        if (agency == QLatin1String(name))
            return QString::fromLatin1(code);
    return agency;
}

std::optional<ViewerRequest> generateRequest(const GenerateChoice &c)
{
    if (c.number.trimmed().isEmpty())
        return std::nullopt;
    ViewerRequest r;
    // This branch stands before the date mode test, so ZORB gets its report in every mode.
    if (c.site == site::ZORB) {
        r.viewer = nav::Viewer::frmView3;
        r.inputs.set(QStringLiteral("WhatReport"), 16)
            .set(QStringLiteral("TotalORAmount"), c.orAmount)
            .set(QStringLiteral("StartDate"), c.secondColumn)
            .set(QStringLiteral("ORNumber"), c.number)
            .set(QStringLiteral("MemberType"), zorbAgencyCode(c.agency));
        return r;
    }
    if (c.mode == Mode::Date)
        return std::nullopt;
    // With all types ticked the report type is 2 whatever the window was opened for, and the
    // agency and type below become "ALL - " and "0". The viewer stays at the default of
    // ViewerRequest.
    r.inputs.set(QStringLiteral("WhatReport"), 24)
        .set(QStringLiteral("ReportType"), c.allTypes ? 2 : c.reportType);
    if (c.mode == Mode::Receipts)
        r.inputs.set(QStringLiteral("ORNumber"), c.number);
    else
        r.inputs.set(QStringLiteral("APVNumber"), c.number);
    r.inputs.set(QStringLiteral("Agency"), c.allTypes ? QStringLiteral("ALL - ") : c.agency)
        .set(QStringLiteral("MedicType"), c.allTypes ? QStringLiteral("0") : c.typeCode)
        .set(QStringLiteral("PaymentByAPV"), c.mode == Mode::Vouchers);
    return r;
}

} // namespace cd::followup::receipts
