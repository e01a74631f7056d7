/*
 * Completes a typed receipt number to the cashier's form and builds the comparisons on that form.
 * storedForms works back from it to the shorter texts a row may hold, and condition turns those
 * into a bound SQL test. cashierFormOf states the same completion in SQL, so a change to
 * cashierForm has to be made there as well. The functions that take a database look up the site
 * first, then follow the same rule.
 */
#include "platform/components/ReceiptNumber.h"

namespace cd::receipt {

namespace {

const QString kPrefix = QStringLiteral("OR");

// The site whose cashier ends the insurer's receipts with "N" (common/Sites.h).
bool endsInN(const QString &siteCode)
{
    return siteCode == QLatin1String("ZORB");
}

} // namespace

QString cashierForm(const QString &typed, const QString &siteCode)
{
    QString n = typed.trimmed();
    if (n.isEmpty())
        return n;
    if (!n.startsWith(kPrefix))
        n.prepend(kPrefix);
    if (endsInN(siteCode) && !n.endsWith(u'N'))
        n.append(u'N');
    return n;
}

QStringList storedForms(const QString &typed, const QString &siteCode)
{
    const QString cashier = cashierForm(typed, siteCode);
    // One empty form instead of no form, so condition() still gets a mark to put in its IN list.
    if (cashier.isEmpty())
        return {QStringLiteral("")};
    const QString bare = cashier.mid(kPrefix.size());
    QStringList candidates{cashier, bare};
    if (endsInN(siteCode))
        candidates << cashier.chopped(1) << bare.chopped(1);
    QStringList forms;
    // At ZORB "150" completes to "OR150N", and "OR150N", "150N", "OR150" and "150" all stay. The
    // check drops a shortened text that belongs to another receipt: "OROR15" without its prefix is
    // "OR15", which is already complete and so not the same number.
    for (const QString &c : candidates)
        if (!c.isEmpty() && !forms.contains(c) && cashierForm(c, siteCode) == cashier)
            forms << c;
    return forms;
}

QString condition(const QString &column, const QString &typed, const QString &siteCode, db::Params &params)
{
    const QStringList forms = storedForms(typed, siteCode);
    QStringList marks;
    for (const QString &f : forms) {
        marks << QStringLiteral("?");
        // Appended in the order of the marks, so the condition must stand in the statement after
        // the marks of values already in params.
        params.push_back(f);
    }
    // Blanks around a stored number are no part of it, as the cashier's
    // form reads it; the trimmed column has an index of its own.
    return QStringLiteral("(TRIM(%1) IN (%2))").arg(column, marks.join(QStringLiteral(", ")));
}

bool same(const QString &a, const QString &b, const QString &siteCode)
{
    return cashierForm(a, siteCode) == cashierForm(b, siteCode);
}

QString cashierFormOf(const QString &column, const QString &siteCode)
{
    const QString t = QStringLiteral("TRIM(%1)").arg(column);
    // NULL passes to the ELSE branch, where joining it to 'OR' gives NULL again. At ZORB '150'
    // becomes 'OR150' here and 'OR150N' below.
    QString withPrefix = QStringLiteral("(CASE WHEN %1 = '' OR SUBSTR(%1, 1, 2) = 'OR' THEN %1 ELSE 'OR' || %1 END)").arg(t);
    if (!endsInN(siteCode))
        return withPrefix;
    return QStringLiteral("(CASE WHEN %1 = '' OR SUBSTR(%1, LENGTH(%1), 1) = 'N' THEN %1 ELSE %1 || 'N' END)")
        .arg(withPrefix);
}

QString noneIn(const QString &column)
{
    return QStringLiteral("(TRIM(COALESCE(%1, '')) = '')").arg(column);
}

QString storedSite(db::Database &db)
{
    const db::Recordset rs =
        db.query(QStringLiteral("SELECT ClientName FROM Patient_Data.tbHospitalInfo") + db.sql().limit(1));
    return rs.isEmpty() || rs.isNull(QStringLiteral("ClientName")) ? QString()
                                                                     : rs.value(QStringLiteral("ClientName")).toString();
}

QString storedCashierForm(db::Database &db, const QString &typed)
{
    return cashierForm(typed, storedSite(db));
}

QString storedCondition(db::Database &db, const QString &column, const QString &typed, db::Params &params)
{
    return condition(column, typed, storedSite(db), params);
}

} // namespace cd::receipt
