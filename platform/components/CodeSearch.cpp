/*
 * Resolves typed text to one company account and leaves it in CompanyRecord. SearchListing tries
 * the text as a whole account number, then as a partial match, and turns to Picker when that
 * leaves several candidates or the text is blank. However the account is settled on, loadCompany
 * reads it, and CompanyRecord is written here only once a row has been found.
 */
#include "platform/components/CodeSearch.h"

#include "platform/db/DbError.h"

namespace cd {

namespace {

db::Database &connection(const ConnectionSource &source)
{
    if (!source)
        throw db::DbError(QStringLiteral("The code search is not connected to the database"));
    return source();
}

} // namespace

bool CodeSearch::loadCompany(const QString &accountNumber)
{
    db::Database &db = connection(Connection);
    const db::Recordset rs =
        db.query(QStringLiteral("SELECT AccountNum, Company FROM Patient_Data.tbCompany WHERE AccountNum = ?"),
                 {accountNumber});
    if (rs.isEmpty())
        return false;
    CompanyRecord.AccountNumber = rs.text(QStringLiteral("AccountNum"));
    CompanyRecord.CompanyName = rs.text(QStringLiteral("Company"));
    return true;
}

bool CodeSearch::SearchListing(const QString &text, int kind)
{
    if (kind != CompanyAccounts)
        throw db::DbError(QStringLiteral("The code search has no listing of kind %1").arg(kind));
    db::Database &db = connection(Connection);
    const QString typed = text.trimmed();
    std::optional<QString> chosen;
    if (!typed.isEmpty()) {
        if (loadCompany(typed))
            return true;
        // Two rows are enough to tell a single match from several, so the query asks for no more.
        // The bound values follow the order of the marks: number first, then name.
        const db::Recordset rs = db.query(
            QStringLiteral("SELECT AccountNum FROM Patient_Data.tbCompany WHERE ") +
                db.sql().ciLike(QStringLiteral("AccountNum"), QStringLiteral("?")) + QStringLiteral(" ESCAPE '!' OR ") +
                db.sql().ciLike(QStringLiteral("Company"), QStringLiteral("?")) +
                QStringLiteral(" ESCAPE '!' ORDER BY Company") + db.sql().limit(2),
            {db::beginsWithPattern(typed), db::containsPattern(typed)});
        if (rs.isEmpty())
            return false;
        if (rs.recordCount() == 1)
            chosen = rs.text(QStringLiteral("AccountNum"));
    }
    if (!chosen) {
        if (!Picker)
            return false;
        // The picker binds the text at each mark; both marks read it as typed.
        chosen = Picker({QStringLiteral("Accounts"),
                         QStringLiteral("SELECT Company, AccountNum FROM Patient_Data.tbCompany "
                                        "WHERE UPPER(AccountNum) LIKE UPPER('##%') OR UPPER(Company) LIKE UPPER('%##%') "
                                        "ORDER BY Company"),
                         typed});
        if (!chosen)
            return false;
    }
    // The choice is only an account number, so its row is read to fill CompanyRecord; the result
    // is false if that account is no longer there.
    return loadCompany(*chosen);
}

} // namespace cd
