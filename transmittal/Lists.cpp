/*
 * Turns the clerk's choices into server calls and SQL texts, and answers small questions about one
 * claim or one day's batches. Building and running are separate for the lists: serverList only
 * fills a Call and stagingQuery only fills a Query, which Call::run and stagedClaims then send.
 * Refiled and first-time filings share the code, with numberColumn naming the header column that
 * differs. Nothing is kept between calls, and the SQL written here only reads.
 */
#include "transmittal/Lists.h"

#include "common/Sites.h"
#include "platform/components/PackageKey.h"
#include "platform/fmt/Format.h"
#include "procedures/TransmittalRules.h"

#include <QStringList>

namespace cd::transmittal {

// Works from the stored type of each argument, so a date held as text is shown quoted, not
// reformatted. A date, a text and a null give for example Name(03/05/2024, 'O', NULL). Quotes
// inside a text are not doubled: the result is for reading, while run() sends the arguments
// themselves.
QString Call::describe() const
{
    QStringList parts;
    for (const QVariant &a : args) {
        if (a.isNull())
            parts << QStringLiteral("NULL");
        else if (a.typeId() == QMetaType::QDate)
            parts << a.toDate().toString(QStringLiteral("MM/dd/yyyy"));
        else if (a.typeId() == QMetaType::QString)
            parts << u'\'' + a.toString() + u'\'';
        else
            parts << a.toString();
    }
    return procedure + u'(' + parts.join(QStringLiteral(", ")) + u')';
}

QString numberColumn(bool refiled)
{
    return refiled ? QStringLiteral("RefiledNum") : QStringLiteral("TransmittalNum");
}

// The first five arguments are the same for every variant, and a variant may add a suffix to the
// name, a sixth argument, or both. With refiled claims and the PBEF branch taken, the call is
// MedicTransmittalRefiled_List_PBEF with six arguments.
Call serverList(const Choices &c, bool pbefLoader)
{
    const QString base = c.refiled ? QStringLiteral("MedicTransmittalRefiled_List") : QStringLiteral("MedicTransmittal_List");
    Call call{base,
              {c.transDate, memberTypeCode(c), sortFlag(c), patientClass(c), batchTypeLetter(c)}};
    // The branches exclude each other and their order matters: grouping by case type wins, so such
    // a call keeps five arguments even where a later site test would also hold.
    if (c.byCaseType()) {
        call.procedure += QStringLiteral("_New");
    } else if (c.at(site::KSV)) {
        call.args.push_back(memberSubType(c));
    } else if (pbefLoader && c.at(site::HOVEK) && onOrAfterPbef(c)) {
        call.procedure += QStringLiteral("_PBEF");
        call.args.push_back(QString::number(listPbefChoice(c)));
    }
    return call;
}

namespace {

// A staged claim of package '1' has none, however its row pads the ID.
const QString kNoPackage =
    packages::noneIn(QStringLiteral("a.PackageID")) + QStringLiteral(" AND COALESCE(a.TrackingNumber, '') = ''");
// COALESCE makes a missing tracking number count as blank, so both package conditions leave out
// only the claims that really carry one.
const QString kPackage =
    packages::someIn(QStringLiteral("a.PackageID")) + QStringLiteral(" AND COALESCE(a.TrackingNumber, '') = ''");

// The condition of the stored index, with its effect on "&Case Rate"; an
// empty condition for an index that has none.
std::pair<QString, CaseRateOption> indexCondition(const Choices &c, Refresh refresh, int index)
{
    using O = CaseRateOption;
    // The list position counts from 1 here, so typeIndex 2 is position 3. At ZORB that position
    // asks for claims without a package whatever index is stored and whichever refresh runs.
    const int position = c.typeIndex + 1;
    if (c.at(site::ZORB) && position == 3)
        return {kNoPackage, O::Deselect};
    // ZORB is kept out because stagingRow writes no casetype there; its case-type refresh uses the
    // package conditions further down instead.
    if (refresh == Refresh::CaseType && !c.at(site::ZORB)) {
        switch (index) {
        // A row without a case type is listed as type '1'.
        case 0: return {QStringLiteral("COALESCE(a.Casetype, '1') = '1' AND COALESCE(a.TrackingNumber, '') = ''"), O::Unchanged};
        case 1: return {QStringLiteral("COALESCE(a.Casetype, '1') = '2' AND COALESCE(a.TrackingNumber, '') = ''"), O::Unchanged};
        case 3: return {QStringLiteral("COALESCE(a.TrackingNumber, '') = ''"), O::Unchanged};
        // Index 2 also ends here. Without a condition the tracking number is not tested either, so
        // claims that carry one are listed too.
        default: return {QString(), O::Unchanged};
        }
    }
    switch (index) {
    case 1: return {kNoPackage, O::Deselect};
    case 2: return {kPackage, O::Select};
    default: return {QString(), O::Unchanged};
    }
}

} // namespace

// The placeholders are positional: each value must be pushed in the order its condition joins the
// WHERE list. A case-type refresh with the PBEF filter, away from ZORB, binds the PBEF choice,
// member type, refiled flag and date, in that order.
Query stagingQuery(const Choices &c, Refresh refresh, int index)
{
    Query q;
    QString sql = QStringLiteral("SELECT a.IdNum, a.PatientName, a.MemberName, a.PackageID, a.TrackingNumber, "
                                 "a.isRefiled, a.MemberType");
    // Must stay the last column, since stagedClaims names the columns by position and cuts the
    // final caption when this one is absent.
    if (refresh == Refresh::CaseType)
        sql += QStringLiteral(", a.Casetype");
    sql += QStringLiteral(" FROM Medicare.Medic_DumpTransmittal a");
    QStringList where;
    const QString pbef = QString::number(listPbefChoice(c));
    if (refresh == Refresh::CaseType) {
        // These two sites filter on the PBEF state of the claim header.
        if ((c.at(site::YUF) || c.at(site::HOVEK)) && onOrAfterPbef(c)) {
            // The condition on b.isPBEF in the WHERE clause drops staged claims that have no
            // header row, although the join itself would keep them.
            sql += QStringLiteral(" LEFT JOIN Medicare.tbMedPatient b ON a.IdNum = b.IDNum");
            where << QStringLiteral("b.isPBEF = ?");
            q.params.push_back(pbef);
        }
    } else if (pbefOffered(c)) {
        where << QStringLiteral("a.isPBEF = ?");
        q.params.push_back(pbef);
    }
    const auto [condition, caseRate] = indexCondition(c, refresh, index);
    q.caseRate = caseRate;
    // These conditions hold no placeholder, so putting one between bound conditions does not shift
    // the parameters.
    if (!condition.isEmpty())
        where << condition;
    where << QStringLiteral("a.MemberType = ?") << QStringLiteral("a.isRefiled = ?");
    q.params.push_back(memberTypeCode(c));
    q.params.push_back(c.refiled ? QStringLiteral("1") : QStringLiteral("0"));
    // stagingRow leaves dateadded out at ZORB, so a date filter there could not rely on it.
    if (refresh == Refresh::CaseType && !c.at(site::ZORB)) {
        where << QStringLiteral("a.dateadded = ?");
        q.params.push_back(c.transDate);
    }
    // The counterpart of stagingRow, which fills ishemo only at ZORB.
    if (c.at(site::ZORB)) {
        where << QStringLiteral("a.ishemo = ?");
        q.params.push_back(c.hemo ? 1 : 0);
    }
    sql += QStringLiteral(" WHERE ") + where.join(QStringLiteral(" AND "));
    if (c.alphabetical)
        sql += QStringLiteral(" ORDER BY a.PatientName");
    // KLUV is cut to ten rows in both refreshes, YUF only in the transmittal-type one. The limit
    // follows the ORDER BY, so an alphabetical list shows the first ten names.
    const bool firstTen = refresh == Refresh::CaseType ? c.at(site::KLUV) : c.at(site::KLUV) || c.at(site::YUF);
    if (firstTen)
        sql += QStringLiteral(" LIMIT 10");
    q.sql = sql;
    return q;
}

db::Recordset stagedClaims(db::Database &db, const Query &query)
{
    const db::Recordset rs = db.query(query.sql, query.params);
    QStringList captions{QStringLiteral("Adm. #"),         QStringLiteral("Patient Name"), QStringLiteral("Member Name"),
                         QStringLiteral("PackageID"),      QStringLiteral("TrackingNumber"), QStringLiteral("isRefiled"),
                         QStringLiteral("MemberType"),     QStringLiteral("Casetype")};
    // A transmittal-type refresh returns seven columns and a case-type refresh eight; the cut
    // keeps captions and fields equal in number.
    captions = captions.mid(0, rs.fieldCount());
    return db::Recordset(captions, rs.rows());
}

bool isInCaseTypeGroup(db::Database &db, const QString &code, const QString &idNum)
{
    // The procedure's answer is whether it returns a row at all; the content of the row is not
    // looked at.
    return !db.call(QStringLiteral("Medicare..Medic_IsInCaseTypeGroup"), {code, idNum}).isEmpty();
}

int batchCount(db::Database &db, const Choices &c, const QString &employeeCode)
{
    const QString number = numberColumn(c.refiled);
    const QString date = c.refiled ? QStringLiteral("RefiledDate") : QStringLiteral("TransDate");
    const QString tag = c.refiled ? QStringLiteral("TagRefiled") : QStringLiteral("TagTransmittal");
    const QString batch = c.refiled ? QStringLiteral("RefiledBatch") : QStringLiteral("TransBatch");
    // A batch is one number however stored.
    const QString carried = transmittal_rules::carriedNumber(QStringLiteral("A.") + number);
    // A missing batch counts as 1 and a missing batch type as 'O', so older or incomplete headers
    // still fall into a group. The four placeholders match the first four parameters below, and
    // any further condition must add its value after them.
    QString where = QStringLiteral("A.%1 >= ? AND A.%1 <= ? AND COALESCE(A.%2, 1) = ? AND COALESCE(A.BatchType, 'O') = ? "
                                   "AND A.%3 = 1 AND %4 <> ''")
                        .arg(date, batch, tag, carried);
    db::Params params{QDateTime(c.transDate, QTime(0, 0)), fmt::rangeEndTime(c.transDate), patientClass(c),
                      batchTypeLetter(c)};
    // The case-type groups are counted over all users: the user filter sits in the other branch
    // only.
    if (c.byCaseType()) {
        // The case-type group of the list position: 1 surgical, 2 member
        // type 5 without package, any other medical.
        const QString group = c.typeIndex == 1 ? QStringLiteral("2") : c.typeIndex == 2 ? QStringLiteral("3")
                                                                                        : QStringLiteral("1");
        where += QStringLiteral(" AND ") + transmittal_rules::caseTypeGroup(group);
    } else {
        where += QStringLiteral(" AND A.MemberType = ?");
        params.push_back(memberTypeCode(c));
        if (c.at(site::KSV)) {
            where += QStringLiteral(" AND A.TransMemberType = ?");
            params.push_back(memberSubType(c));
        }
        if (!(c.at(site::KSV) && c.refiled)) {
            where += QStringLiteral(" AND A.transuserid = ?");
            params.push_back(employeeCode.trimmed());
        }
    }
    // Grouping by the carried number gives one row for each batch, so the row count is the batch
    // count: claims numbered 16, 16 and 17 give two rows, hence 2.
    const db::Recordset rs = db.query(
        QStringLiteral("SELECT %1 FROM Medicare.tbMedPatient A WHERE %2 GROUP BY %1").arg(carried, where), params);
    return rs.recordCount();
}

QString transmittalNumberOf(db::Database &db, const QString &idNum, bool refiled)
{
    // Only the column name is put into the text, and it comes from the two fixed names of
    // numberColumn; the claim's key is bound.
    return db::Recordset::toText(db.scalar(QStringLiteral("SELECT %1 FROM Medicare.tbMedPatient WHERE IDNum = ?")
                                               .arg(numberColumn(refiled)),
                                           {idNum.trimmed()}))
        .trimmed();
}

bool hasTransmittalNum(db::Database &db, const QString &idNum, bool refiled)
{
    return !transmittalNumberOf(db, idNum, refiled).isEmpty();
}

QString checkIfTransmitted(db::Database &db, const QString &idNum)
{
    // Reads the first-time number even when refiled claims are being handled, unlike
    // transmittalNumberOf, which follows its refiled argument.
    return db::Recordset::toText(
        db.scalar(QStringLiteral("SELECT TransmittalNum FROM Medicare.tbMedPatient WHERE IDNum = ?"), {idNum}));
}

bool checkUserPatient(db::Database &db, const QString &idNum, const QString &employeeCode)
{
    // One row is enough to prove the claim staged, hence the limit, which db.sql() words for the
    // database. At ZORB stagingRow writes no userid, so this match depends on a column that
    // staging does not fill there.
    return !db.query(QStringLiteral("SELECT IdNum FROM Medicare.Medic_DumpTransmittal WHERE IdNum = ? AND userid = ?") +
                         db.sql().limit(1),
                     {idNum, employeeCode})
                .isEmpty();
}

bool isAdded(db::Database &db, const QString &idNum)
{
    return !db.query(QStringLiteral("SELECT IdNum FROM Medicare.Medic_DumpTransmittal WHERE IdNum = ?") +
                         db.sql().limit(1),
                     {idNum})
                .isEmpty();
}

} // namespace cd::transmittal
