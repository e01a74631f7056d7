// The server procedures of the compensable-item review: the claim's items
// and the reviewers' work rows, their searches, the inserts that make the
// work rows, the claim's compensable items and charge dump rebuilt from
// them, the late charges and the pharmacy's case type.
//
// An item is a bill line of the claim under a revenue code of one of the
// insurer's charge categories ('1' room and board, '2' drugs and medicines,
// '3' X-ray, laboratory and others, '4' O.R.), with the category and the
// location ('20' is the pharmacy) of its revenue code. A work row is one
// reviewer's copy of a line, kept by claim, user, code, revenue code and
// reference; its flag isCompensable 1 tags the item not compensable.
#include "platform/db/Procedures.h"
#include "platform/db/Upsert.h"
#include "platform/fmt/Format.h"
#include "platform/num/Currency.h"
#include "procedures/ReviewLines.h"

#include <map>

using namespace cd;

namespace {

// The category and location of each revenue code; a code kept under two
// locations counts once.
const QString kRevenue = QStringLiteral(
    "(SELECT RevenueID, MAX(PHICCategory) AS Position, MAX(LocationID) AS LocationID, MAX(ItemName) AS ItemName "
    "FROM Build_File.tbcoRevenueCode GROUP BY RevenueID)");
// An item's description and classification in the build file's lists.
const QString kItems = QStringLiteral("(SELECT ItemID, MAX(Description) AS Description, "
                                      "MAX(Classification) AS Classification FROM Build_File.tbcoChargeItem GROUP BY ItemID)");

QString billLines(const QString &key)
{
    return key.endsWith(u'B') ? QStringLiteral("Billing.tbBillOPDailyOut") : QStringLiteral("Billing.tbBillDailyBill");
}

// The work rows a list reads its flags from.
enum class FlagsFrom {
    User,         // the user's own rows
    AnyUser,      // any reviewer's rows (a department review shares its tags)
    OtherDepartment, // any reviewer's rows outside the department asked for
};

// The claim's items, with the grid's columns in their order: the mark,
// Code, Description, Amount, RevenueID, Quantity, Position, the flag as
// "0" or "1", the classification, a spare column, LocationID, RefNum, a
// spare column and, for a department review, the user code a pharmacy item
// is kept under.
db::Recordset claimItems(db::ProcedureCall &call, FlagsFrom from, const QString &department = {})
{
    const QString key = call.text(0).trimmed();
    db::Params params;
    QString rows = QStringLiteral("d.IDNum = b.IDNum AND d.Code = b.ItemID AND d.RevenueID = b.RevenueID "
                                  "AND COALESCE(d.RefNum, '') = COALESCE(b.RefNum, '')");
    if (from == FlagsFrom::User) {
        rows += QStringLiteral(" AND d.UserID = ?");
        params.push_back(call.text(1).trimmed());
    } else if (from == FlagsFrom::OtherDepartment) {
        rows += department == u"2" ? QStringLiteral(" AND COALESCE(d.LocationID, '') <> '20'")
                                   : QStringLiteral(" AND COALESCE(d.LocationID, '') = '20'");
    }
    params.push_back(key);
    const QString keptBy = from == FlagsFrom::User
                               ? QString()
                               : QStringLiteral(", COALESCE((SELECT MIN(p.UserID) FROM Medicare.Medic_DumpCompensable p "
                                                "WHERE p.IDNum = b.IDNum AND p.Code = b.ItemID AND p.RevenueID = b.RevenueID "
                                                "AND COALESCE(p.RefNum, '') = COALESCE(b.RefNum, '') "
                                                "AND p.LocationID = '20'), '') AS KeptBy");
    return call.db.query(
        QStringLiteral("SELECT '' AS Mark, b.ItemID AS Code, COALESCE(i.Description, r.ItemName, '') AS Description, "
                       "b.Amount, b.RevenueID, b.Quantity, r.Position, "
                       "CASE WHEN MAX(COALESCE(d.isCompensable, 0)) = 1 THEN '1' ELSE '0' END AS Tagged, "
                       "COALESCE(i.Classification, '') AS Classification, '' AS Spare1, COALESCE(r.LocationID, '') AS LocationID, "
                       "COALESCE(b.RefNum, '') AS RefNum, '' AS Spare2%1 "
                       "FROM %2 b JOIN %3 r ON r.RevenueID = b.RevenueID AND r.Position IN ('1', '2', '3', '4') "
                       "LEFT JOIN %4 i ON i.ItemID = b.ItemID "
                       "LEFT JOIN Medicare.Medic_DumpCompensable d ON %5 "
                       "WHERE b.IDNum = ? "
                       "GROUP BY b.IDNum, b.ItemID, i.Description, r.ItemName, b.Amount, b.RevenueID, b.Quantity, r.Position, "
                       "i.Classification, r.LocationID, b.RefNum "
                       "ORDER BY r.Position, b.RevenueID, b.ItemID, b.RefNum")
            .arg(keptBy, billLines(key), kRevenue, kItems, rows),
        params);
}

// Work rows in the grid's columns. `where` holds the conditions after the
// claim's; a department review (no user) lists each line once, whoever's
// rows hold it, with the user a pharmacy item is kept under. A row made
// without a description shows the build file's.
db::Recordset workRows(db::ProcedureCall &call, bool byUser, const QString &where = {}, const db::Params &more = {})
{
    db::Params params{call.text(0).trimmed()};
    QString filter = QStringLiteral("d.IDNum = ? AND d.Code IS NOT NULL AND d.Position IS NOT NULL");
    if (byUser) {
        filter += QStringLiteral(" AND d.UserID = ?");
        params.push_back(call.text(1).trimmed());
    }
    filter += where;
    params.insert(params.end(), more.begin(), more.end());
    const QString keptBy = byUser ? QString()
                                  : QStringLiteral(", COALESCE(MIN(CASE WHEN d.LocationID = '20' THEN d.UserID END), '') AS KeptBy");
    return call.db.query(
        QStringLiteral("SELECT '' AS Mark, d.Code, MAX(COALESCE(d.Description, i.Description, '')) AS Description, "
                       "MAX(d.amount) AS Amount, "
                       "d.RevenueID, MAX(d.Quantity) AS Quantity, MAX(d.Position) AS Position, "
                       "CASE WHEN MAX(COALESCE(d.isCompensable, 0)) = 1 THEN '1' ELSE '0' END AS Tagged, "
                       "MAX(COALESCE(d.Classification, '')) AS Classification, '' AS Spare1, "
                       "MAX(COALESCE(d.LocationID, '')) AS LocationID, COALESCE(d.RefNum, '') AS RefNum, '' AS Spare2%1 "
                       "FROM Medicare.Medic_DumpCompensable d LEFT JOIN %3 i ON i.ItemID = d.Code WHERE %2 "
                       "GROUP BY d.Code, d.RevenueID, COALESCE(d.RefNum, '') "
                       "ORDER BY MAX(d.Position), d.RevenueID, d.Code, COALESCE(d.RefNum, '')")
            .arg(keptBy, filter, kItems),
        params);
}

// The conditions of a search group: "2" the pharmacy's items, "3" the
// others but the operating room's, "4" the operating room's, "5" all.
QString searchGroup(const QString &group)
{
    if (group == u"2")
        return QStringLiteral(" AND d.LocationID = '20'");
    if (group == u"3")
        return QStringLiteral(" AND COALESCE(d.LocationID, '') <> '20' AND d.Position <> '4'");
    if (group == u"4")
        return QStringLiteral(" AND d.Position = '4'");
    return {};
}

// One reviewer's work row of a bill line, as it is written.
struct WorkRow {
    QString key, user, code, description, revenue, position, classification, location, caseCode, memberType, ref;
    QVariant quantity;
    num::Currency amount;
    QVariant tagged = 0, qtyAllowed, amountAllowed;
};

void writeWorkRow(db::Database &db, const WorkRow &w)
{
    db.execute(QStringLiteral("INSERT INTO Medicare.Medic_DumpCompensable (Code, Description, Quantity, amount, "
                              "RevenueID, Position, IDNum, UserID, Classification, LocationID, CaseCode, MemberType, "
                              "RefNum, isCompensable, QtyAllowed, AmountAllowed) "
                              "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
               {w.code, w.description, w.quantity, QVariant::fromValue(w.amount), w.revenue, w.position, w.key, w.user,
                w.classification, w.location, w.caseCode, w.memberType, w.ref, w.tagged.isNull() ? QVariant(0) : w.tagged,
                w.qtyAllowed, w.amountAllowed});
}

// The work row of (claim, user, code, revenue code, reference) made once:
// a repeated insert leaves the row and its tag as they are. A department
// review's new row takes the tag and allowed values another reviewer's
// row of the same line already holds, since its tags are shared.
void insertWorkRow(db::ProcedureCall &call, bool shareTags)
{
    WorkRow w;
    w.code = call.text(0).trimmed();
    w.description = call.text(1);
    w.quantity = call.arg(2).isNull() ? QVariant(0.0) : QVariant(fmt::readNumber(call.text(2)).value_or(0));
    w.amount = call.money(3);
    w.revenue = call.text(4).trimmed();
    w.position = call.text(5).trimmed();
    w.key = call.text(6).trimmed();
    w.user = call.text(7).trimmed();
    w.classification = call.text(8);
    w.location = call.text(9).trimmed();
    w.caseCode = call.text(10).trimmed();
    w.memberType = call.text(11).trimmed();
    w.ref = call.text(12).trimmed();
    if (w.key.isEmpty() || w.code.isEmpty())
        return;
    const QString line = QStringLiteral("IDNum = ? AND Code = ? AND RevenueID = ? AND COALESCE(RefNum, '') = ?");
    if (call.db.scalar(QStringLiteral("SELECT COUNT(*) FROM Medicare.Medic_DumpCompensable WHERE ") + line +
                           QStringLiteral(" AND UserID = ?"),
                       {w.key, w.code, w.revenue, w.ref, w.user})
            .toLongLong() > 0)
        return;
    if (shareTags) {
        const db::Recordset other = call.db.query(
            QStringLiteral("SELECT isCompensable, QtyAllowed, AmountAllowed FROM Medicare.Medic_DumpCompensable WHERE ") +
                line + QStringLiteral(" ORDER BY UserID") + call.db.sql().limit(1),
            {w.key, w.code, w.revenue, w.ref});
        if (!other.isEmpty()) {
            w.tagged = other.value(QStringLiteral("isCompensable"));
            w.qtyAllowed = other.value(QStringLiteral("QtyAllowed"));
            w.amountAllowed = other.value(QStringLiteral("AmountAllowed"));
        }
    }
    writeWorkRow(call.db, w);
}

// The claim's compensable items, one row per item and flag, not yet
// distributed: from one user's work rows, or from the department review's
// lines (a line any reviewer tagged is not compensable).
void computeCompensable(db::ProcedureCall &call, bool byUser)
{
    const QString insert = QStringLiteral("INSERT INTO Medicare.Medic_Compensable (IDNum, Code, RevenueID, Position, "
                                          "isCompensable, isDistribute, PHICAmount) ");
    if (!byUser) {
        call.db.execute(insert + QStringLiteral("SELECT DISTINCT IDNum, Code, RevenueID, Position, Tagged, 0, 0 FROM %1 l "
                                                "WHERE Position IS NOT NULL")
                                     .arg(procedures::departmentReviewLines()),
                        {call.text(0).trimmed()});
        return;
    }
    call.db.execute(insert + QStringLiteral("SELECT IDNum, Code, RevenueID, Position, COALESCE(isCompensable, 0), 0, 0 "
                                            "FROM Medicare.Medic_DumpCompensable WHERE IDNum = ? AND Code IS NOT NULL "
                                            "AND Position IS NOT NULL AND UserID = ? "
                                            "GROUP BY IDNum, Code, RevenueID, Position, COALESCE(isCompensable, 0)"),
                    {call.text(0).trimmed(), call.text(1).trimmed()});
}

QString categoryName(const QString &position)
{
    if (position == u"1")
        return QStringLiteral("Room and Board");
    if (position == u"2")
        return QStringLiteral("Drugs and Medicines");
    if (position == u"3")
        return QStringLiteral("Xray/Lab/Others");
    if (position == u"4")
        return QStringLiteral("O.R.");
    return {};
}

} // namespace

// (claim, user): the claim's items, flagged as the user's work rows tag them.
CLAIMSDESK_READING_PROCEDURE(Medic_GetCompensable)
{
    return claimItems(call, FlagsFrom::User);
}

// (claim): the claim's items for a department review, flagged as any
// reviewer tagged them.
CLAIMSDESK_READING_PROCEDURE(Medic_GetCompensableNew)
{
    return claimItems(call, FlagsFrom::AnyUser);
}

// (claim, department "1" billing or "2" pharmacy): the items built anew for
// the department: its own tags are left out, the other department's stay.
CLAIMSDESK_READING_PROCEDURE(Medic_GetNewCompensable)
{
    return claimItems(call, FlagsFrom::OtherDepartment, call.text(1).trimmed());
}

// (claim, user): the user's work rows; without a user, every line of the
// claim's work rows once (a department review).
CLAIMSDESK_READING_PROCEDURE(Medic_GetLoadCompensable)
{
    return workRows(call, !call.text(1).trimmed().isEmpty());
}

// (claim, user, group "2" to "5"): the user's work rows of a search group.
CLAIMSDESK_READING_PROCEDURE(Medic_GetSearchCompensable)
{
    return workRows(call, true, searchGroup(call.text(2).trimmed()));
}

// (claim, user, category "0" all, "1" to "4" one category): the user's
// work rows of the category.
CLAIMSDESK_READING_PROCEDURE(Medic_SearchCompensable)
{
    const QString category = call.text(2).trimmed();
    if (category.isEmpty() || category == u"0")
        return workRows(call, true);
    return workRows(call, true, QStringLiteral(" AND d.Position = ?"), {category});
}

// (code, description, quantity, amount, revenue code, category, claim,
// user, classification, location, case code, membership type, reference).
CLAIMSDESK_PROCEDURE(Medic_InsertCompensable)
{
    insertWorkRow(call, false);
    return {};
}

// The same for a department review.
CLAIMSDESK_PROCEDURE(Medic_InsertCompensableNew)
{
    insertWorkRow(call, true);
    return {};
}

// (claim, user): the claim's compensable items from the user's review.
CLAIMSDESK_PROCEDURE(Medic_AutoComputeCompensable)
{
    computeCompensable(call, true);
    return {};
}

// (claim): the same from every reviewer's rows (a department review).
CLAIMSDESK_PROCEDURE(Medic_AutoComputeCompensableNew)
{
    computeCompensable(call, false);
    return {};
}

// (claim, user): the claim's review done again, for the user who asked
// (without one, the saved computation's user): the work rows of every
// reviewer give way to the user's, one for each line the bill holds now
// (a line charged since the review comes in, one taken off goes), tagged
// where a reviewer had tagged the line; the claim's compensable items
// follow from them. The claim leaves the transmittal batch it was in,
// since its amounts will change. The computation saved stays, so that the
// claim opens with its review done and is computed and saved again.
CLAIMSDESK_PROCEDURE(Medic_ReSlashing)
{
    const QString key = call.text(0).trimmed();
    QString user = call.text(1).trimmed();
    if (user.isEmpty())
        user = call.db.scalar(QStringLiteral("SELECT UserID FROM Medicare.tbMedActual WHERE IDNum = ?"), {key})
                   .toString()
                   .trimmed();
    db::Recordset lines = claimItems(call, FlagsFrom::AnyUser);
    // The case and membership type the review was made under.
    const db::Recordset made = call.db.query(
        QStringLiteral("SELECT MAX(CaseCode) AS CaseCode, MAX(MemberType) AS MemberType "
                       "FROM Medicare.Medic_DumpCompensable WHERE IDNum = ?"),
        {key});
    call.db.execute(QStringLiteral("DELETE FROM Medicare.Medic_DumpCompensable WHERE IDNum = ?"), {key});
    call.db.execute(QStringLiteral("DELETE FROM Medicare.Medic_Compensable WHERE IDNum = ?"), {key});
    for (; !lines.eof(); lines.moveNext()) {
        WorkRow w;
        w.key = key;
        w.user = user;
        w.code = lines.text(QStringLiteral("Code")).trimmed();
        w.description = lines.text(QStringLiteral("Description"));
        w.quantity = lines.number(QStringLiteral("Quantity"));
        w.amount = lines.money(QStringLiteral("Amount"));
        w.revenue = lines.text(QStringLiteral("RevenueID")).trimmed();
        w.position = lines.text(QStringLiteral("Position")).trimmed();
        w.tagged = lines.text(QStringLiteral("Tagged")) == u"1" ? 1 : 0;
        w.classification = lines.text(QStringLiteral("Classification"));
        w.location = lines.text(QStringLiteral("LocationID")).trimmed();
        w.ref = lines.text(QStringLiteral("RefNum")).trimmed();
        w.caseCode = made.text(QStringLiteral("CaseCode"));
        w.memberType = made.text(QStringLiteral("MemberType"));
        if (!w.code.isEmpty())
            writeWorkRow(call.db, w);
    }
    const db::Params reviewer{key, user};
    db::ProcedureCall own(call.db, reviewer);
    computeCompensable(own, true);
    call.db.execute(QStringLiteral("UPDATE Medicare.tbMedPatient SET TransmittalNum = NULL, TransDate = NULL, "
                                   "TransBatch = NULL, transuserid = NULL, TagTransmittal = 0 WHERE IDNum = ?"),
                    {key});
    return {};
}

// (claim): the charge dump of a department review, one row per reviewed
// line. "PHIC Amount2" is what the insurer may pay of the line: its allowed
// amount (the charged one until a limit is set) when it is compensable, 0
// when it is tagged; "PHIC AMount" the insurer's amount distributed to the
// item, 0 while none is. Beside each row the claim's charges, insurer's and
// patient's shares of drugs and of others as reviewed, what the tags took
// off, and the saved computation's insurer shares of the two.
CLAIMSDESK_READING_PROCEDURE(Medic_GetDumpChargesNew)
{
    const QString key = call.text(0).trimmed();
    const db::Recordset lines = call.db.query(
        QStringLiteral("SELECT d.Code, d.Description, d.Quantity, d.Amount, d.RevenueID, d.Position, d.UserID, d.Tagged, "
                       "d.Allowed, (SELECT MAX(c.PHICAmount) FROM Medicare.Medic_Compensable c WHERE c.IDNum = d.IDNum "
                       "AND c.Code = d.Code AND c.RevenueID = d.RevenueID AND c.isDistribute = 1) AS PHICAmount "
                       "FROM %1 d WHERE d.Position IS NOT NULL ORDER BY d.Position, d.RevenueID, d.Code, d.RefNum")
            .arg(procedures::departmentReviewLines()),
        {key});
    struct Totals {
        num::Currency actual, insurer;
    };
    std::map<QString, Totals> byCategory;
    num::Currency deducted;
    std::vector<num::Currency> allowed;
    for (int i = 0; i < lines.recordCount(); ++i) {
        const QString position = lines.valueAt(i, lines.fieldIndex(QStringLiteral("Position"))).toString();
        const num::Currency amount = num::Currency::fromVariant(lines.valueAt(i, lines.fieldIndex(QStringLiteral("Amount"))));
        const bool tagged = lines.valueAt(i, lines.fieldIndex(QStringLiteral("Tagged"))).toLongLong() == 1;
        const num::Currency share =
            tagged ? num::Currency() : num::Currency::fromVariant(lines.valueAt(i, lines.fieldIndex(QStringLiteral("Allowed"))));
        allowed.push_back(share);
        byCategory[position].actual += amount;
        byCategory[position].insurer += share;
        if (tagged)
            deducted += amount;
    }
    const db::Recordset saved =
        call.db.query(QStringLiteral("SELECT MedDrug, MedOthers FROM Medicare.tbMedActual WHERE IDNum = ?"), {key});
    const double claimDrug = saved.isEmpty() ? 0 : saved.number(QStringLiteral("MedDrug"));
    const double claimOthers = saved.isEmpty() ? 0 : saved.number(QStringLiteral("MedOthers"));
    const Totals drugs = byCategory[QStringLiteral("2")], others = byCategory[QStringLiteral("3")];

    db::Recordset::Builder out({QStringLiteral("Description"), QStringLiteral("TotalAmount"), QStringLiteral("PHIC AMount"),
                                QStringLiteral("PHIC Amount2"), QStringLiteral("code"), QStringLiteral("Quantity"),
                                QStringLiteral("Amount"), QStringLiteral("RevenueID"), QStringLiteral("Position"),
                                QStringLiteral("IdNum"), QStringLiteral("UserID"), QStringLiteral("ActualDrug"),
                                QStringLiteral("ActualOthers"), QStringLiteral("PatDrug"), QStringLiteral("PatOthers"),
                                QStringLiteral("MedDrug"), QStringLiteral("MedOthers"), QStringLiteral("TotalActualDed"),
                                QStringLiteral("ClaimMedDrug"), QStringLiteral("ClaimMedOthers"), QStringLiteral("Category"),
                                QStringLiteral("counter")});
    out.reserve(lines.recordCount());
    const auto field = [&lines](int row, const char *name) { return lines.valueAt(row, lines.fieldIndex(QLatin1String(name))); };
    for (int i = 0; i < lines.recordCount(); ++i) {
        const QString position = field(i, "Position").toString();
        out.text(field(i, "Description").toString());
        out.number(field(i, "Amount").toDouble());
        out.value(field(i, "PHICAmount"));
        out.number(allowed[static_cast<size_t>(i)].toDouble());
        out.text(field(i, "Code").toString());
        out.number(field(i, "Quantity").toDouble());
        out.number(field(i, "Amount").toDouble());
        out.text(field(i, "RevenueID").toString());
        out.text(position);
        out.text(key);
        out.text(field(i, "UserID").toString());
        out.number(drugs.actual.toDouble());
        out.number(others.actual.toDouble());
        out.number((drugs.actual - drugs.insurer).toDouble());
        out.number((others.actual - others.insurer).toDouble());
        out.number(drugs.insurer.toDouble());
        out.number(others.insurer.toDouble());
        out.number(deducted.toDouble());
        out.number(claimDrug);
        out.number(claimOthers);
        out.text(categoryName(position));
        out.integer(i + 1);
    }
    return out.finish();
}

// The 22 values of a charge dump row, in the order of Medic_GetDumpChargesNew's
// use: code, description, quantity, amount, revenue code, category, claim,
// user, the claim's drug and other charges, the patient's and insurer's
// shares of both, the deduction, the saved insurer shares of both, the
// category's name, the row's counter, the line's total, the insurer's
// distributed amount and its share after the review.
CLAIMSDESK_PROCEDURE(Medic_InsertDumpCharges)
{
    db::Params values;
    for (int i = 0; i < 22; ++i) {
        const bool text = i <= 1 || (i >= 4 && i <= 7) || i == 17;
        if (text)
            values.push_back(call.text(i));
        else if (i == 18)
            values.push_back(call.integer(i));
        else if (i == 2)
            values.push_back(call.has(i) ? fmt::readNumber(call.text(i)).value_or(0) : 0.0);
        else
            values.push_back(QVariant::fromValue(call.money(i)));
    }
    call.db.execute(QStringLiteral("INSERT INTO Medicare.Medic_DumpCharges (Code, Description, Quantity, Amount, RevenueID, "
                                   "Position, IDNum, UserID, ActualDrug, ActualOthers, PatDrug, PatOthers, MedDrug, MedOthers, "
                                   "TotalActualDed, ClaimMedDrug, ClaimMedOthers, Category, counter, TotalAmount, PHICAmount, "
                                   "PHICAmount2) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                    values);
    return {};
}

// (claim, user, the review's date): the claim's lines posted after the
// user's review was made and not in it (late charges); none before a
// review was made.
CLAIMSDESK_READING_PROCEDURE(Medic_GetLateCompensable)
{
    const QString key = call.text(0).trimmed();
    QDateTime slashed;
    if (call.arg(2).typeId() == QMetaType::QString)
        slashed = fmt::readDate(call.text(2).trimmed()).value_or(QDateTime());
    else
        slashed = call.dateTime(2);
    if (!slashed.isValid())
        return db::Recordset({QStringLiteral("Mark"), QStringLiteral("Code"), QStringLiteral("Description"),
                              QStringLiteral("Amount"), QStringLiteral("RevenueID"), QStringLiteral("Quantity"),
                              QStringLiteral("Position")},
                             {});
    return call.db.query(
        QStringLiteral("SELECT '' AS Mark, b.ItemID AS Code, COALESCE(i.Description, r.ItemName, '') AS Description, b.Amount, "
                       "b.RevenueID, b.Quantity, r.Position FROM %1 b "
                       "JOIN %2 r ON r.RevenueID = b.RevenueID AND r.Position IN ('1', '2', '3', '4') "
                       "LEFT JOIN %3 i ON i.ItemID = b.ItemID "
                       "WHERE b.IDNum = ? AND b.TransDate > ? AND NOT EXISTS (SELECT 1 FROM Medicare.Medic_DumpCompensable d "
                       "WHERE d.IDNum = b.IDNum AND d.UserID = ? AND d.Code = b.ItemID AND d.RevenueID = b.RevenueID "
                       "AND COALESCE(d.RefNum, '') = COALESCE(b.RefNum, '')) "
                       "ORDER BY b.TransDate, r.Position, b.ItemID")
            .arg(billLines(key), kRevenue, kItems),
        {key, slashed, call.text(1).trimmed()});
}

// (claim): the case type the pharmacy set for the claim.
CLAIMSDESK_READING_PROCEDURE(Medic_GetPatientCaseType)
{
    return call.db.query(QStringLiteral("SELECT CaseType FROM Medicare.tbMedPatientCase WHERE IDNum = ?"),
                         {call.text(0).trimmed()});
}

// (claim, case code): the claim's case type, set or replaced.
CLAIMSDESK_PROCEDURE(Medic_InsertUpdatePatientCase)
{
    const QString key = call.text(0).trimmed();
    const QString code = call.text(1).trimmed();
    db::upsert(call.db, QStringLiteral("Medicare.tbMedPatientCase"), {QStringLiteral("IDNum")}, {key},
               {QStringLiteral("CaseType")}, {code});
    return {};
}
