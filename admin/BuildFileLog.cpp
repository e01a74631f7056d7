/*
 * Supplies the change log window's tabs and column widths and runs its query. search() turns the
 * tab's filter into a value and a mode, and load() passes both, with the tab's list code, to the
 * stored procedure.
 */
#include "admin/BuildFileLog.h"

#include "platform/fmt/Format.h"

namespace cd::buildlog {

const std::vector<Tab> &tabs()
{
    static const std::vector<Tab> list{
        {QStringLiteral("&A. CT-Scan"), QStringLiteral("CT")},
        {QStringLiteral("&B. Drugs"), QStringLiteral("INV")},
        {QStringLiteral("&C. HeartStation"), QStringLiteral("HS")},
        {QStringLiteral("&D. Laboratory"), QStringLiteral("LB")},
        {QStringLiteral("&E. Nuclear Med"), QStringLiteral("NU")},
        {QStringLiteral("&F. Physical Therapy"), QStringLiteral("PT")},
        {QStringLiteral("&G. Respiratory"), QStringLiteral("PA")},
        {QStringLiteral("&H. Xray"), QStringLiteral("XR")},
        {QStringLiteral("&I. Ultrasound"), QStringLiteral("US")},
        {QStringLiteral("&J. Others"), QStringLiteral("OT")},
        {QStringLiteral("&K. Revenue Centers"), QStringLiteral("RC")},
    };
    return list;
}

const std::vector<int> &columnWidths()
{
    // One width for each column of kHeader, in the same order.
    static const std::vector<int> widths{800, 2500, 1200, 2000, 4000};
    return widths;
}

Search search(bool byEmployee, const QString &employee, const QDate &day)
{
    // The mode tells the procedure how to read the value, so the two have to change together; the
    // day is ignored here.
    if (byEmployee)
        return {employee.trimmed(), QStringLiteral("1")};
    return {fmt::formatDate(day, QStringLiteral("mm/dd/yyyy")), QStringLiteral("2")};
}

db::Recordset load(db::Database &db, int tab, const Search &search)
{
    // at() throws std::out_of_range for a tab outside 0 to 10, before the procedure is called.
    return db.call(QStringLiteral("Medicare..Medic_GetBuildFileLog"),
                   {search.value, tabs().at(size_t(tab)).list, search.mode});
}

} // namespace cd::buildlog
