/*
 * Reads and updates the classification of chargeable items, which are kept in one table and told
 * apart by list name. The static functions itemQuery and classify do the SQL work. Each ItemList
 * supplies its own name and its owner's database to them, so the lists differ only in that name.
 * Search goes through itemQuery and UpdateMed through classify, and list finds an ItemList by its
 * name.
 */
#include "platform/components/BuildFiles.h"

#include "platform/db/DbError.h"

namespace cd {

namespace {

// The condition and the text become part of the SQL as they stand, so a quote in the text would
// break the statement. A condition that is NULL takes the ELSE branch and gives an empty string.
QString mark(const QString &condition, const char *text = "X")
{
    return QStringLiteral("CASE WHEN %1 THEN '%2' ELSE '' END").arg(condition, QLatin1String(text));
}

} // namespace

BuildFiles::BuildFiles()
    : DataComponent({QStringLiteral("Build_File.tbcoRevenueCode"), QStringLiteral("Build_File.tbcoChargeItem")})
{
}

BuildFiles::ItemQuery BuildFiles::itemQuery(const db::Dialect &sql, const QString &listName, const QString &search,
                                            const QString &extraCondition)
{
    ItemQuery q;
    QString where = QStringLiteral(" WHERE i.ListName = ?");
    q.params.push_back(listName);
    if (!search.isEmpty()) {
        // ESCAPE '!' in the condition has to name the same character that beginsWithPattern
        // escapes with. The pattern is bound twice, once for the code and once for the
        // description.
        const QString pattern = db::beginsWithPattern(search);
        where += QStringLiteral(" AND (") + sql.ciLike(QStringLiteral("i.ItemID"), QStringLiteral("?")) +
                 QStringLiteral(" ESCAPE '!' OR ") + sql.ciLike(QStringLiteral("i.Description"), QStringLiteral("?")) +
                 QStringLiteral(" ESCAPE '!')");
        q.params.push_back(pattern);
        q.params.push_back(pattern);
    }
    // The brackets keep an OR inside the extra condition from reaching past the list name and
    // search conditions. It stands last, so values for placeholders in it belong at the end of
    // params.
    if (!extraCondition.isEmpty())
        where += QStringLiteral(" AND (") + extraCondition + u')';
    // The join to the other-revenue table applies only to the list "Others" and is a left join, so
    // items of other lists still appear, with NC empty. Ordering by ItemID after the description
    // keeps items with equal descriptions in a fixed order.
    q.sql = QStringLiteral("SELECT i.ItemID AS Code, i.Description, ") +
            mark(QStringLiteral("i.Classification = 'M'")) + QStringLiteral(" AS M, ") +
            mark(QStringLiteral("i.Classification = 'N'")) + QStringLiteral(" AS NM, ") +
            mark(QStringLiteral("i.MedType = '1'")) + QStringLiteral(" AS RB, ") +
            mark(QStringLiteral("i.MedType = '2'")) + QStringLiteral(" AS PH, ") +
            mark(QStringLiteral("i.MedType = '3'")) + QStringLiteral(" AS OT, ") +
            mark(QStringLiteral("i.MedType = '4'")) + QStringLiteral(" AS ORFee, ") +
            mark(QStringLiteral("i.Category = 'A'")) + QStringLiteral(" AS A, ") +
            mark(QStringLiteral("i.Category = 'B'")) + QStringLiteral(" AS B, ") +
            mark(QStringLiteral("i.Category = 'C'")) + QStringLiteral(" AS C, ") +
            mark(QStringLiteral("i.Category = 'D'")) + QStringLiteral(" AS D, ") +
            mark(QStringLiteral("r.NM_Compensable = 'Y'"), "Y") + QStringLiteral(" AS NC ") +
            QStringLiteral("FROM Build_File.tbcoChargeItem i "
                           "LEFT JOIN Build_File.tbcoOtherRevenue r ON i.ListName = 'Others' "
                           "AND r.OtherRevenueID = i.ItemID") +
            where + QStringLiteral(" ORDER BY i.Description, i.ItemID");
    return q;
}

void BuildFiles::classify(db::Database &db, const QString &listName, const QString &itemCode, bool medicare,
                          const QString &classificationCode)
{
    QString column;
    // The length test is needed because contains looks for a substring: "23" occurs in "1234" but
    // is no code. Letters must be capitals, so "a" ends in the exception below.
    if (classificationCode.size() == 1 && QStringLiteral("1234").contains(classificationCode))
        column = QStringLiteral("MedType");
    else if (classificationCode.size() == 1 && QStringLiteral("ABCD").contains(classificationCode))
        column = QStringLiteral("Category");
    else if (!classificationCode.isEmpty())
        throw db::DbError(QStringLiteral("'%1' is no classification code").arg(classificationCode));
    QString sql = QStringLiteral("UPDATE Build_File.tbcoChargeItem SET Classification = ?");
    db::Params params{medicare ? QStringLiteral("M") : QStringLiteral("N")};
    // The column name is one of the two literals above, and only the code itself is bound. For "B"
    // with medicare false the statement sets Classification to N and Category to B and leaves
    // MedType untouched.
    if (!column.isEmpty()) {
        sql += QStringLiteral(", %1 = ?").arg(column);
        params.push_back(classificationCode);
    }
    sql += QStringLiteral(" WHERE ListName = ? AND ItemID = ?");
    params.push_back(listName);
    params.push_back(itemCode);
    // No updated row means that the list has no such item, and the caller learns of it by
    // exception.
    if (db.execute(sql, params) == 0)
        throw db::DbError(QStringLiteral("The item %1 is not in the build file's %2 list").arg(itemCode, listName));
}

db::Recordset BuildFiles::ItemList::Search(const QString &search)
{
    db::Database &db = owner_.db();
    const ItemQuery q = itemQuery(db.sql(), name_, search);
    return db.query(q.sql, q.params);
}

void BuildFiles::ItemList::UpdateMed(const QString &itemCode, const QString &classificationCode)
{
    // The fixed true records the item as Medicare. Recording it as Non-Medicare takes a direct
    // call to classify.
    classify(owner_.db(), name_, itemCode, true, classificationCode);
}

BuildFiles::ItemList *BuildFiles::list(const QString &name)
{
    // Names are compared exactly, letter case included. The pointer refers to a member of this
    // object and is valid only as long as the object lives.
    for (ItemList *l : {&CTScan, &Drugs, &HeartStation, &Laboratory, &NuclearMed, &PhysicalTherapy, &Respiratory,
                        &Xray, &Ultrasound, &Others, &RevenueCenters})
        if (l->name() == name)
            return l;
    return nullptr;
}

} // namespace cd
