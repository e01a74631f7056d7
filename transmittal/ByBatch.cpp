/*
 * Lists the transmittal batches of a date, builds the calls that read a batch's claims, and writes
 * the changes made to them: exclusion, allocation of a number and registration for the letter. The
 * reading half turns a BatchList into SQL or into a stored procedure Call, branching on the site
 * in both. The refiled choice picks the number column, so a batch must be listed and changed with
 * the same choice. Allocation and registration each run in one transaction, compare the claims
 * with the list the user saw before writing, and keep nothing if an exception leaves them before
 * the commit.
 */
#include "transmittal/ByBatch.h"

#include "common/Sites.h"
#include "common/RecordMark.h"
#include "common/SaveTurns.h"
#include "platform/components/PackageKey.h"
#include "platform/fmt/Format.h"
#include "procedures/TransmittalRules.h"

#include <QStringList>
#include <algorithm>
#include <map>

namespace cd::transmittal {

namespace {

namespace rules = transmittal_rules;

bool at(const BatchList &b, const char *code)
{
    return b.site == QLatin1String(code);
}

// Both the batch query and the claim call branch on this, so the batches offered and the claims
// listed under them stay grouped the same way.
bool byCaseType(const BatchList &b)
{
    return at(b, site::ZORB) || at(b, site::YUF);
}

} // namespace

std::vector<QString> batchNumbers(db::Database &db, const BatchList &b)
{
    const ByBatchInputs &in = b.inputs;
    // Exactly 1 means refiled; with any other value the query reads the ordinary number and
    // TransDate. Number and date column must switch together, or batches would be listed under the
    // wrong date.
    const bool refiled = in.Refiled == 1;
    const QString number = numberColumn(refiled);
    const QString date = refiled ? QStringLiteral("RefiledDate") : QStringLiteral("TransDate");
    const bool package = b.patientOption == 3;
    // Values bind to the ? marks by position: the two ends of the day first, then whatever the
    // branches below add. Each condition with a ? must therefore be appended in the same order as
    // its push_back.
    db::Params params{QDateTime(in.TransDate, QTime(0, 0)), fmt::rangeEndTime(in.TransDate)};
    const QString carried = rules::carriedNumber(QStringLiteral("A.") + number);
    QString sql = QStringLiteral("SELECT A.IDNum, %1 AS Number FROM Medicare.tbMedPatient A "
                                 "LEFT JOIN Medicare.tbMedActual B ON A.IDNum = B.IDNum "
                                 "LEFT JOIN %3 "
                                 "WHERE A.%2 >= ? AND A.%2 <= ? AND %1 <> ''")
                      .arg(carried, date, packages::packageNamedBy(QStringLiteral("C"), QStringLiteral("B.PackageID")));
    if (byCaseType(b)) {
        // Option 3 takes the someIn condition and options 0, 1 and 2 the noneIn one. CaseType 2
        // adds neither, so there Package lists the same batches as All.
        const QString packageFilter =
            QStringLiteral(" AND ") + (package ? packages::someIn(QStringLiteral("B.PackageID"))
                                               : packages::noneIn(QStringLiteral("B.PackageID")));
        // The groups match the kind that batchCall sends, CaseType + 1: CaseType 2 is group 3 and
        // CaseType 1 is group 2. Any other value falls to the last branch, which has no group
        // number and is defined by the operating room conditions instead.
        if (in.CaseType == 2)
            sql += QStringLiteral(" AND ") + rules::caseTypeGroup(QStringLiteral("3"));
        else if (in.CaseType == 1)
            sql += QStringLiteral(" AND ") + rules::caseTypeGroup(QStringLiteral("2")) + packageFilter;
        else
            sql += QStringLiteral(" AND (NOT %1 OR %2)").arg(rules::orRecord(), rules::orCharge(QStringLiteral("= 0"))) +
                   packageFilter;
    } else {
        // MemberType is compared as text and counts from one: MedicType 0 looks for "1". batchCall
        // derives its kind the same way.
        sql += QStringLiteral(" AND A.MemberType = ?");
        params.push_back(QString::number(in.MedicType + 1));
        // A claim without a PBEF choice stored is one without PBEF, as the
        // claim lists read it. I.P. and O.P. narrow All, its PBEF choice
        // kept; Package lists by package alone.
        if (!refiled && onOrAfterPbef(in.TransDate, b.pbefDate) && b.patientOption != 3) {
            sql += QStringLiteral(" AND COALESCE(A.isPBEF, '0') = ?");
            params.push_back(QString::number(in.intPBEF));
        }
        // The package is left-joined, so a claim without one has a null C.CaseType. The comparison
        // is not true for null, which drops these claims along with those of case type 0.
        if (!b.withNoCaseRate)
            sql += QStringLiteral(" AND C.CaseType <> '0'");
        if (at(b, site::KSV)) {
            sql += QStringLiteral(" AND A.TransMemberType = ?");
            params.push_back(in.TransMemType.trimmed());
        }
    }
    const db::Recordset rs = db.query(sql, params);
    std::map<QString, bool> batches;
    for (const db::Row &row : rs.rows()) {
        // The test is made for each claim, not each batch: a batch holding both an admission and
        // another claim appears in the I.P. list and in the O.P. list.
        const QString id = db::Recordset::toText(row[0]);
        // I.P. and O.P. narrow the batches to those of admissions, or of
        // other claims.
        if ((b.patientOption == 1 && !isAdmissionNumber(id)) || (b.patientOption == 2 && isAdmissionNumber(id)))
            continue;
        // The map keeps each number once, however many claims carry it.
        batches[db::Recordset::toText(row[1])] = true;
    }
    std::vector<QString> numbers;
    for (const auto &entry : batches)
        numbers.push_back(entry.first);
    // The map's keys come out in text order, where "10" precedes "9"; the sort puts them in the
    // order of numberBefore.
    std::sort(numbers.begin(), numbers.end(), rules::numberBefore);
    return numbers;
}

namespace {

// Builds the call without running it. The procedure's suffix and its extra last argument depend on
// each other: a suffix or argument added for one site must not reach the others. `allocation`
// marks the list of unnumbered claims, which is not narrowed by the PBEF or member type choice of
// the window.
Call batchCall(const BatchList &b, const QString &batchNumber, bool allocation)
{
    const ByBatchInputs &in = b.inputs;
    const QString kind = byCaseType(b) ? QString::number(in.CaseType + 1) : QString::number(in.MedicType + 1);
    Call call{QStringLiteral("Medicare..Medic_TransmittalListByBatch"),
              {in.TransDate, kind, in.PatientType, in.BatchType.trimmed(), batchNumber.trimmed(), in.Refiled}};
    if (byCaseType(b)) {
        // The case-type sites list by case-type group, the allocation too.
        call.procedure += QStringLiteral("_New");
    } else if (at(b, site::HOVEK) && onOrAfterPbef(in.TransDate, b.pbefDate)) {
        call.procedure += QStringLiteral("_PBEF");
        // The _PBEF procedure is given this argument in both cases; the allocation list sends 0
        // whatever the window's choice.
        call.args.push_back(allocation ? 0 : in.intPBEF);
    } else if (at(b, site::KSV) && !allocation) {
        // The allocation call leaves this argument out altogether, so at this site it has one
        // argument fewer than the batch's call.
        call.args.push_back(in.TransMemType.trimmed());
    }
    return call;
}

} // namespace

Call claimsOfBatch(const BatchList &b, const QString &batchNumber)
{
    return batchCall(b, batchNumber, false);
}

Call unnumberedClaims(const BatchList &b)
{
    // Not the same as claimsOfBatch with an empty number: that one still sends the window's PBEF
    // choice or member type at the sites that use them.
    return batchCall(b, QString(), true);
}

void excludeClaim(db::Database &db, const QString &idNum, bool refiled, const std::optional<QString> &shownBatch)
{
    ClaimUnit exclusion(db, idNum);
    measureRemoval(db, idNum, refiled, false);
    // The check belongs between opening the unit and the delete: the exception leaves before
    // Medic_DeleteTransmittal is called and before the commit. An empty shown batch is still
    // checked; only nullopt skips the comparison.
    if (shownBatch && !carriesShownNumber(db, idNum, refiled, *shownBatch))
        throw RecordChanged(QStringLiteral("The transmittal of claim %1 was changed at another workstation after the "
                                           "batch's list showed it; it was not excluded. Mark the batch again to see "
                                           "it as it is now.")
                                .arg(idNum.trimmed()));
    db.call(QStringLiteral("Medic_DeleteTransmittal"), {idNum.trimmed(), refiled ? 1 : 0});
    exclusion.commit();
}

Allocation allocate(db::Database &db, const QString &batchNumber, const std::vector<QString> &claims, bool refiled,
                    const ListedClaims *listed)
{
    Allocation out;
    const QString number = numberColumn(refiled);
    db::Transaction allocation(db);
    // The turns are taken before the departures are read, so that the comparison with the list is
    // made on claims already held for this allocation.
    takeClaimTurns(db, claims);
    measureSending(db, claims);
    // Without a list nothing counts as departed, and the blank-number condition of the UPDATE
    // alone decides which claims are written.
    const std::vector<Departed> departed = listed ? listed->departures(db, claims) : std::vector<Departed>();
    for (const QString &id : claims) {
        const auto gone = std::find_if(departed.begin(), departed.end(),
                                       [&id](const Departed &d) { return d.idNum == id.trimmed(); });
        if (gone != departed.end()) {
            // A departed claim that now has a number is reported as numbered, even if it changed
            // in other ways too; the rest keep their Departed entry, which the message needs to
            // say what changed.
            if (hasTransmittalNum(db, id, refiled))
                out.numberedMeanwhile.push_back(id.trimmed());
            else
                out.changedMeanwhile.push_back(*gone);
            continue;
        }
        // The WHERE clause tests and writes in one statement, so a number already there is not
        // overwritten. Giving batch 12 to claims 1001 (blank) and 1002 (already 11) writes one row
        // for 1001, which goes to allocated, and none for 1002, which goes to numberedMeanwhile. A
        // claim passed over does not stop the others.
        const int written = db.execute(QStringLiteral("UPDATE Medicare.tbMedPatient SET %1 = ? WHERE IDNum = ? "
                                                      "AND TRIM(COALESCE(%1, '')) = ''")
                                           .arg(number),
                                       {batchNumber.trimmed(), id.trimmed()});
        (written > 0 ? out.allocated : out.numberedMeanwhile).push_back(id.trimmed());
    }
    allocation.commit();
    return out;
}

QString numberedMeanwhileMessage(const std::vector<QString> &claims)
{
    QStringList ids;
    for (const QString &id : claims)
        ids << id;
    return QStringLiteral("These claims were given a transmittal number meanwhile and keep it: %1.")
        .arg(ids.join(QStringLiteral(", ")));
}

QString changedMeanwhileMessage(const std::vector<Departed> &claims)
{
    return QStringLiteral("These claims were changed at another workstation after the list showed them and were not "
                          "given the number: %1. The list shows them as they are now.")
        .arg(departuresText(claims));
}

std::vector<QString> registerBatch(db::Database &db, ClaimRecord &claim, const std::vector<QString> &claims,
                                   const QString &employeeCode, const QDate &transDate, bool refiled, int patientClass,
                                   int pbef, const QDate &pbefDate, const ListedClaims *listed)
{
    db::Transaction run(db);
    // `sent` is read before anything is recorded, since registering the claims would change the
    // answer. It goes to sendOnLetter with the claims it was read for, so the list must not be
    // reordered or filtered in between.
    const std::vector<bool> sent = sentInTurns(db, claims, refiled);
    if (listed)
        listed->ensureAsListed(db, claims, kBatchChanged);
    claim.PrepareTransmittal(employeeCode, transDate);
    const std::vector<QString> recorded =
        sendOnLetter(db, claims, sent, employeeCode, transDate, refiled, [&](const QString &id) {
            // Passed as a callback so that sendOnLetter decides which claims are recorded; the
            // insert runs inside this transaction and is kept only by the commit below.
            InsertTransmittal(db, id, employeeCode, transDate, refiled, patientClass, pbef, pbefDate);
        });
    run.commit();
    return recorded;
}

} // namespace cd::transmittal
