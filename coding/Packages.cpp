/*
 * Looks up and maintains the case rate packages in Medicare.tbMedPackage and the ICD and RVS codes
 * that name them. Codes go through saveCode and packages on their own through savePackageEntry;
 * both read the typed boxes before they touch the database. New packages from either get their
 * number in insertWithNextPackageId, which draws again when another save took it. Edits run inside
 * the save of a RecordMark noted earlier with codeMark or packageEntryPart. An ID is searched by
 * its key, while an update names the row by the ID exactly as stored.
 */
#include "coding/Packages.h"

#include "platform/components/PackageKey.h"
#include "platform/db/DbError.h"
#include "platform/fmt/Format.h"
#include "platform/num/Centavos.h"
#include "platform/num/Rounding.h"

#include <algorithm>
#include <cmath>

namespace cd::coding {

namespace {

// Yields only the condition with its placeholder; the caller appends the % to the value it binds,
// which is what makes it a prefix search.
QString prefixCondition(db::Database &db, const QString &column)
{
    return db.sql().ciLike(column, QStringLiteral("?"));
}

// Keeps NULL apart from 0: NULL leaves the box empty, a stored 0 shows as a number.
QString numberOrEmpty(const db::Recordset &rs, const QString &column)
{
    return rs.isNull(column) ? QString() : fmt::numberText(rs.number(column));
}

// An ID is taken by a package stored under it with blanks around it too:
// a new package never makes one ID name two.
bool packageIdTaken(db::Database &db, const QString &packageId)
{
    return packages::storedUnder(db, packageId) > 0;
}

// The stored IDs of the packages of an ID, read as every reader reads it
// (packages::key): one, none where it is not on file, several where it is
// stored more than once with blanks around it.
QStringList packagesOf(db::Database &db, const QString &packageId)
{
    const db::Recordset rs = db.query(QStringLiteral("SELECT PackageID FROM Medicare.tbMedPackage WHERE ") +
                                          packages::keyIs(QStringLiteral("PackageID")),
                                      {packages::key(packageId)});
    QStringList ids;
    // The IDs are returned as stored, blanks included, because the updates match on that exact
    // text through packages::storedAs.
    for (int r = 0; r < rs.recordCount(); ++r)
        ids << db::Recordset::toText(rs.valueAt(r, 0));
    return ids;
}

// The package of a code's row: a package stored as the row names it (an
// empty ID names none).
std::optional<QString> namedPackage(const std::optional<QString> &packageId)
{
    // A NULL ID and one whose key is empty both count as no package; otherwise the key is
    // returned, not the stored text.
    if (!packageId || packages::key(*packageId).isEmpty())
        return std::nullopt;
    return packages::key(*packageId);
}

// Why a package named so cannot be saved with its code; nothing when it can.
std::optional<QString> troubleOf(CodeKind kind, const QString &code, const std::optional<QString> &named,
                                 qsizetype stored)
{
    // The order of the tests matters: the later messages use the name, so a row without one has to
    // leave first. The count is that of the rows stored under the name's key, and only exactly 1
    // passes.
    const QString label = codeLabel(kind) + code;
    if (!named)
        return label + QStringLiteral(" is stored without a package");
    if (stored == 0)
        return label + QStringLiteral(" names package %1, which is not on file").arg(*named);
    if (stored > 1)
        return label + QStringLiteral(" names package %1, which is stored more than once (its ID with blanks "
                                      "around it)")
                           .arg(*named);
    return std::nullopt;
}

QString codeTable(CodeKind kind)
{
    return kind == CodeKind::ICD ? QStringLiteral("Medicare.tbMed_MedicalCaseRates")
                                 : QStringLiteral("Medicare.tbMed_Procedures");
}

// The condition picking a code's row by its code and its package as stored.
QString codeRowIs(CodeKind kind, const CodeRowKey &row, db::Params &params)
{
    // Parameters are pushed in the order of the placeholders in the returned text. A caller with
    // placeholders of its own in front, such as a SET list, must put their values first.
    params.push_back(row.code.trimmed());
    const QString code = kind == CodeKind::ICD ? QStringLiteral("ICDCode = ?") : QStringLiteral("RVSCode = ?");
    // NULL needs its own wording, as a comparison of PackageID with a NULL parameter matches no
    // row in SQL.
    if (!row.packageId)
        return code + QStringLiteral(" AND PackageID IS NULL");
    params.push_back(*row.packageId);
    return code + QStringLiteral(" AND ") + packages::storedAs(QStringLiteral("PackageID"));
}

// A box of the maintenance window read strictly: empty is 0. An amount
// is read as every typed amount is (num::readTypedAmount).
struct ReadBox {
    QString caption;
    QString text;
    // True for the percentages, which must be whole numbers; false for amounts of money.
    bool whole = false;
};

// Appends one value per box in the order of the boxes, which is how saveCode later finds them by
// index. It stops at the first refusal, so the values are complete only when nothing is returned.
std::optional<QString> unreadable(const std::vector<ReadBox> &boxes, std::vector<double> &values)
{
    for (const ReadBox &box : boxes) {
        if (!box.whole) {
            const num::TypedAmount amount = num::readTypedAmount(box.text, {box.caption});
            if (!amount)
                return num::nothingSaved(amount.refusal);
            values.push_back(amount.amount->toDouble());
            continue;
        }
        const QString text = box.text.trimmed();
        const std::optional<double> value = text.isEmpty() ? std::optional<double>(0.0) : fmt::readNumber(text);
        if (!value)
            return QStringLiteral("%1 should be a number...").arg(box.caption);
        // The bound is the largest 16-bit signed integer: 12.5 fails the first test and 40000 the
        // second.
        if (*value != std::floor(*value) || std::abs(*value) > 32767)
            return QStringLiteral("%1 should be a whole number...").arg(box.caption);
        values.push_back(*value);
    }
    return std::nullopt;
}

} // namespace

// ---------------------------------------------------------------------------

db::Recordset caseTypePackages(db::Database &db, const std::optional<QString> &prefix)
{
    // An ID stored more than once names no package to pick.
    QString statement = QStringLiteral(
        "SELECT PackageID, Package, Amount, PF, MedRoomBoard AS HCI, Status, CaseRatePercentage, HCIPercentage, "
        "PFPercentage, isACR, canMultiple, CaseType FROM Medicare.tbMedPackage A WHERE CaseType = '1' AND ") +
        packages::storedOnce(QStringLiteral("A"));
    // No prefix lists all packages of the case type; a prefix that is present but empty becomes
    // the pattern %, which still leaves out packages with a NULL name.
    if (!prefix)
        return db.query(statement);
    return db.query(statement + QStringLiteral(" AND ") + prefixCondition(db, QStringLiteral("Package")),
                    {*prefix + u'%'});
}

// Takes a flag as a grid cell may show it, as the word True in any letter case or as a number: 1
// and -1 are true, 0 and text that is neither are false.
bool readFlagText(const QString &text)
{
    const QString t = text.trimmed();
    if (t.compare(QStringLiteral("True"), Qt::CaseInsensitive) == 0)
        return true;
    const auto value = fmt::readNumber(t);
    return value && *value != 0;
}

// The cells are taken by position, in the column order of the SELECT in caseTypePackages. A column
// added or moved there has to be followed here.
std::optional<PackageChoice> packageChoice(const QStringList &cells)
{
    // QStringList::value gives an empty text past the end, so a short row yields empty fields
    // rather than an access out of range.
    const auto cell = [&cells](int i) { return cells.value(i); };
    if (cell(0).trimmed().isEmpty())
        return std::nullopt;
    PackageChoice c;
    // The ID is kept as the cell shows it; only the test for an empty one above trims it.
    c.PackageID = cell(0);
    c.Package = cell(1);
    c.Amount = fmt::leadingNumber(cell(2));
    c.PF = fmt::leadingNumber(cell(3));
    c.HCI = fmt::leadingNumber(cell(4));
    c.Status = readFlagText(cell(5));
    // Percentages are narrowed to 16 bits, the range the maintenance window also holds them to.
    c.CaseRatePercentage = num::toInt16(fmt::leadingNumber(cell(6)));
    c.HCIPercentage = num::toInt16(fmt::leadingNumber(cell(7)));
    c.PFPercentage = num::toInt16(fmt::leadingNumber(cell(8)));
    c.IsACR = readFlagText(cell(9));
    c.CanMultiple = readFlagText(cell(10));
    c.CaseType = cell(11);
    return c;
}

// ---------------------------------------------------------------------------

QString codeLabel(CodeKind kind)
{
    return kind == CodeKind::ICD ? QStringLiteral("ICDCode :") : QStringLiteral("RVSCode :");
}

// Looks for the code in its table under whatever package. The code is compared as passed, so
// saveCode trims it first.
bool codeExists(db::Database &db, CodeKind kind, const QString &code)
{
    const QString statement =
        kind == CodeKind::ICD ? QStringLiteral("SELECT ICDCode FROM Medicare.tbMed_MedicalCaseRates WHERE ICDCode = ?")
                              : QStringLiteral("SELECT RVSCode FROM Medicare.tbMed_Procedures WHERE RVSCode = ?");
    return !db.query(statement + db.sql().limit(1), {code}).isEmpty();
}

// Lists every package a code is stored under, one entry per stored row. Each entry carries the ID
// as stored, or none for NULL, so it can serve as the row's key, and a caption for the clerk.
std::vector<CodePackage> codePackages(db::Database &db, CodeKind kind, const QString &code)
{
    const QString column = kind == CodeKind::ICD ? QStringLiteral("ICDCode") : QStringLiteral("RVSCode");
    const db::Recordset rs = db.query(QStringLiteral("SELECT PackageID FROM %1 WHERE %2 = ?").arg(codeTable(kind), column),
                                      {code.trimmed()});
    std::vector<std::optional<QString>> ids;
    for (int r = 0; r < rs.recordCount(); ++r) {
        const QVariant v = rs.valueAt(r, 0);
        ids.push_back(v.isNull() ? std::nullopt : std::optional<QString>(db::Recordset::toText(v)));
    }
    // As whole numbers: the shorter ID first, then by its digits; the same
    // order on both engines, whatever their collations.
    const auto order = [](const std::optional<QString> &id) {
        const QString k = id ? packages::key(*id) : QString();
        return std::tuple(id.has_value(), k.size(), k, id.value_or(QString()));
    };
    // A row with a NULL package comes first, as false sorts before true. Among the others, key 7
    // comes before 12 because it is shorter, and 12 before 30 by its digits. The stored text
    // settles ties between IDs that differ only in their blanks.
    std::sort(ids.begin(), ids.end(), [&](const auto &a, const auto &b) { return order(a) < order(b); });
    std::vector<CodePackage> out;
    for (const auto &id : ids) {
        const auto named = namedPackage(id);
        QString caption = named ? *named : QStringLiteral("(no package)");
        if (named) {
            const db::Recordset p = db.query(QStringLiteral("SELECT Package FROM Medicare.tbMedPackage WHERE ") +
                                                 packages::keyIs(QStringLiteral("PackageID")),
                                             {*named});
            // The name is shown only when one single package answers to the key; with none or
            // several the caption says so instead, and the entry is still listed so that the clerk
            // can open the code.
            if (p.recordCount() == 1)
                caption += QStringLiteral(" - ") + p.text(QStringLiteral("Package"));
            else
                caption += p.isEmpty() ? QStringLiteral(" (not on file)") : QStringLiteral(" (stored more than once)");
        }
        out.push_back({id, caption});
    }
    return out;
}

// Returns the first row under this code and package, or nothing. The package ID is handed back as
// stored, with NULL as no value, and not reduced to its key.
std::optional<CodeRow> loadCode(db::Database &db, CodeKind kind, const CodeRowKey &row)
{
    db::Params params;
    const QString where = codeRowIs(kind, row, params);
    // The procedures query supplies an empty CaseType of its own, so that both kinds are read
    // below by the same column names.
    const QString statement =
        kind == CodeKind::ICD
            ? QStringLiteral("SELECT Description, CaseType, PackageID FROM Medicare.tbMed_MedicalCaseRates WHERE ")
            : QStringLiteral("SELECT Description, '' AS CaseType, PackageID FROM Medicare.tbMed_Procedures WHERE ");
    const db::Recordset rs = db.query(statement + where, params);
    if (rs.isEmpty())
        return std::nullopt;
    return CodeRow{rs.text(QStringLiteral("Description")), rs.text(QStringLiteral("CaseType")),
                   rs.isNull(QStringLiteral("PackageID"))
                       ? std::nullopt
                       : std::optional<QString>(rs.text(QStringLiteral("PackageID")))};
}

// Gives the window's texts for one package. Nothing is returned when the key finds no row or more
// than one, since it would then be open whose amounts are shown.
std::optional<PackageFields> loadPackageFields(db::Database &db, const QString &packageId)
{
    const db::Recordset rs =
        db.query(QStringLiteral("SELECT Amount, MedRoomBoard, PF, CaseRatePercentage, HCIPercentage, PFPercentage, "
                                "isAllowSecondCR, Status, canMultiple FROM Medicare.tbMedPackage WHERE ") +
                     packages::keyIs(QStringLiteral("PackageID")),
                 {packages::key(packageId)});
    if (rs.recordCount() != 1)
        return std::nullopt;
    PackageFields f;
    f.amount = numberOrEmpty(rs, QStringLiteral("Amount"));
    f.hci = numberOrEmpty(rs, QStringLiteral("MedRoomBoard"));
    f.pf = numberOrEmpty(rs, QStringLiteral("PF"));
    f.caseRatePercentage = numberOrEmpty(rs, QStringLiteral("CaseRatePercentage"));
    f.hciPercentage = numberOrEmpty(rs, QStringLiteral("HCIPercentage"));
    f.pfPercentage = numberOrEmpty(rs, QStringLiteral("PFPercentage"));
    // A flag that is not true (NULL too) is the second button of its pair.
    f.allowSecondCR = rs.flag(QStringLiteral("isAllowSecondCR"));
    f.active = rs.flag(QStringLiteral("Status"));
    f.canMultiple = rs.flag(QStringLiteral("canMultiple"));
    return f;
}

std::optional<QString> packageTrouble(db::Database &db, CodeKind kind, const CodeRowKey &row)
{
    const auto named = namedPackage(row.packageId);
    // The packages are counted only for a row that names one; the 0 passed otherwise is not looked
    // at, because troubleOf answers the missing name first.
    return troubleOf(kind, row.code.trimmed(), named, named ? packagesOf(db, *named).size() : 0);
}

// Only reads the next number and reserves nothing: two callers may get the same one, which
// insertWithNextPackageId settles when it inserts.
qint64 nextPackageId(db::Database &db)
{
    // The IDs are stored as text, so the cast is needed for the order: as text 99 is above 100,
    // and the next ID would come out as 100 again. An empty table gives NULL and so the first ID,
    // 1.
    const QVariant top = db.scalar(QStringLiteral("SELECT MAX(CAST(PackageID AS BIGINT)) FROM Medicare.tbMedPackage"));
    return (top.isNull() ? 0 : top.toLongLong()) + 1;
}

// Runs write with a fresh ID in a transaction and returns the ID that was committed. Because write
// may run up to 50 times, it must do its work through the database and set anew whatever it
// reports to its caller.
QString insertWithNextPackageId(db::Database &db, const std::function<void(const QString &)> &write)
{
    for (int attempt = 1;; ++attempt) {
        // Declared outside the try so that the handler can see it. It is still empty if drawing
        // the number failed, and such an error is passed on, not tried again.
        QString id;
        try {
            // This transaction ends when the try block is left, before the handler runs, so
            // inTransaction() there tells of a caller's transaction. Example: the highest ID is
            // 41, both workstations draw 42, ours is refused, 42 is found taken, and the next
            // round draws 43.
            db::Transaction t(db);
            id = QString::number(nextPackageId(db));
            write(id);
            t.commit();
            return id;
        } catch (const db::DbError &) {
            // Another workstation saved a package with this ID meanwhile:
            // the key refused ours, so draw the next one. Inside a caller's
            // save the failed statement spoils that save; it fails as a whole.
            if (attempt >= 50 || db.inTransaction() || id.isEmpty() || !packageIdTaken(db, id))
                throw;
        }
    }
}

// Notes the code's row and its package in one mark, to be taken before the window reads them and
// then passed to saveCode for the edit.
RecordMark codeMark(db::Database &db, CodeKind kind, const CodeRowKey &row)
{
    const bool icd = kind == CodeKind::ICD;
    RecordMark mark = RecordMark::ofRecord();
    db::Params params;
    const QString where = codeRowIs(kind, row, params);
    QStringList columns{QStringLiteral("Description"), QStringLiteral("PackageID")};
    // CaseType is read from the ICD table alone; for procedures the queries here put an empty text
    // in its place.
    if (icd)
        columns << QStringLiteral("CaseType");
    mark.note(db, {codeTable(kind), columns, where, params});
    // The package the row names, every row stored under its ID: one stored
    // under it meanwhile is a change too.
    if (const auto named = namedPackage(row.packageId))
        mark.note(db, {QStringLiteral("Medicare.tbMedPackage"),
                       {QStringLiteral("PackageID"), QStringLiteral("Package"), QStringLiteral("Amount"),
                        QStringLiteral("MedRoomBoard"), QStringLiteral("PF"), QStringLiteral("CaseRatePercentage"),
                        QStringLiteral("HCIPercentage"), QStringLiteral("PFPercentage"),
                        QStringLiteral("isAllowSecondCR"), QStringLiteral("Status"), QStringLiteral("canMultiple")},
                       packages::keyIs(QStringLiteral("PackageID")),
                       {*named}});
    return mark;
}

SaveOutcome saveCode(db::Database &db, CodeSave mode, const CodeEntry &e)
{
    // An Add does not consult the mark, so an empty one is enough for it. An edit that should be
    // measured against what the clerk saw needs the overload that takes the noted mark.
    RecordMark nothingRead = RecordMark::ofRecord();
    return saveCode(db, mode, e, nothingRead);
}

// Checks the code and all boxes first, then either adds the code, with a new package if none is
// selected, or updates the code's row and its package together. Refusals meant for the clerk come
// back in the outcome; failures in the middle of an edit are thrown, so that the open transaction
// is not committed.
SaveOutcome saveCode(db::Database &db, CodeSave mode, const CodeEntry &e, RecordMark &mark)
{
    const QString code = e.code.trimmed();
    if (code.isEmpty())
        return {false, QStringLiteral("Code Should be filled out...")};
    // Filled in the order of the list below: 0 to 2 are the case rate, hospital and professional
    // amounts, 3 to 5 their percentages. The two lambdas further down rely on these positions.
    std::vector<double> v;
    if (auto refusal = unreadable({{QStringLiteral("CaseRate"), e.amount},
                                   {QStringLiteral("Hospital Care Institution Fee"), e.hci},
                                   {QStringLiteral("Professional Fee"), e.pf},
                                   {QStringLiteral("CaseRate (%)"), e.caseRatePercentage, true},
                                   {QStringLiteral("Hospital Care Institution F. (%)"), e.hciPercentage, true},
                                   {QStringLiteral("Professional Fee (%)"), e.pfPercentage, true}},
                                  v))
        return {false, *refusal};
    const QString label = codeLabel(e.kind);
    const bool icd = e.kind == CodeKind::ICD;
    // An ICD code's package is named by its case type, an RVS code's by its description.
    const QString name = icd ? e.caseType.trimmed() : e.description.trimmed();
    const auto amount = [&v](int i) {
        return QVariant::fromValue(num::Currency::fromDouble(v[static_cast<size_t>(i)]));
    };
    // The cast loses nothing, as the boxes marked whole were refused unless they held a whole
    // number within 16 bits.
    const auto whole = [&v](int i) { return QVariant(static_cast<int>(v[static_cast<size_t>(i)])); };

    if (mode == CodeSave::Add) {
        // Set by write and read after the transaction is over. Each attempt assigns it again, so
        // the answer belongs to the last one.
        bool exists = false;
        // An empty key here means that a new package is to be made for the code.
        const QString selected = packages::key(e.selectedPackageId);
        const auto write = [&](const QString &packageId) {
            // Two workstations adding codes to one package take turns, so
            // that the later sees a code the earlier added. A new package's
            // ID is the table's key: the later Add draws again and then sees
            // the code. A code is in one package: Adds of codes take the
            // code table's turn too (after the package's, as an Edit holds
            // them), so that one added to another package at the same moment
            // is seen; no key can hold that, since the insurer's schedules
            // may list a code under several packages.
            if (!selected.isEmpty())
                db.lockRows(QStringLiteral("SELECT PackageID FROM Medicare.tbMedPackage WHERE ") +
                                packages::keyIs(QStringLiteral("PackageID")),
                            {packageId});
            db.lockTable(icd ? QStringLiteral("Medicare.tbMed_MedicalCaseRates")
                             : QStringLiteral("Medicare.tbMed_Procedures"));
            // Asked only after the locks are held; asked earlier, another Add could store the code
            // between the question and the insert.
            exists = codeExists(db, e.kind, code);
            // Leaving here lets the surrounding transaction commit with nothing written; the
            // refusal is worded below from exists.
            if (exists)
                return;
            // The code's row goes in before its new package. Both are in one transaction, so if
            // the package's ID is refused, the code's row is undone with it and written again
            // under the next ID.
            if (icd)
                db.execute(
                    QStringLiteral("INSERT INTO Medicare.tbMed_MedicalCaseRates (ICDCode, Description, CaseType, "
                                   "PackageID) VALUES (?, ?, ?, ?)"),
                    {code, e.description.trimmed(), e.caseType.trimmed(), packageId});
            else
                db.execute(QStringLiteral("INSERT INTO Medicare.tbMed_Procedures (RVSCode, Description, PackageID) "
                                          "VALUES (?, ?, ?)"),
                           {code, e.description.trimmed(), packageId});
            // A code added to a package already on file leaves that package's own row as it is.
            if (!selected.isEmpty())
                return;
            // The last two columns are fixed: isACR is 1, which together with an active Status
            // lets searchActivePackages find the package. CaseType is 1 for an ICD code, the value
            // caseTypePackages asks for, and 2 for an RVS code, which that list therefore leaves
            // out.
            db.execute(QStringLiteral(
                           "INSERT INTO Medicare.tbMedPackage (PackageID, Package, Amount, MedRoomBoard, PF, "
                           "CaseRatePercentage, HCIPercentage, PFPercentage, isAllowSecondCR, Status, CaseType, "
                           "canMultiple, isACR, IsAllowSlashing) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 1, 0)"),
                       {packageId, name, amount(0), amount(1), amount(2), whole(3), whole(4), whole(5), e.allowSecondCR,
                        e.active, icd ? QStringLiteral("1") : QStringLiteral("2"), e.canMultiple});
        };
        // Only a new package needs the loop that draws again; a selected one has its ID already,
        // so a failed write is simply passed on.
        if (selected.isEmpty()) {
            insertWithNextPackageId(db, write);
        } else {
            db::Transaction t(db);
            write(selected);
            t.commit();
        }
        if (exists)
            return {false, label + code + QStringLiteral(" is already exist in the database...")};
        return {true, label + code + QStringLiteral(" has been successfully inserted...")};
    }

    // The row is found by the package it was listed under, since one code may have several rows.
    // An edit does not move it to another package.
    const CodeRowKey row{code, e.rowPackageId};
    db::Params rowParams;
    const QString rowIs = codeRowIs(e.kind, row, rowParams);
    const QString boxes[] = {e.amount, e.hci, e.pf, e.caseRatePercentage, e.hciPercentage, e.pfPercentage};
    // Judged by the texts and not by the numbers read, because an empty box was read as 0: a typed
    // 0 counts as an amount, an empty box does not.
    const bool amountsTyped =
        std::any_of(std::begin(boxes), std::end(boxes), [](const QString &box) { return !box.trimmed().isEmpty(); });
    SaveOutcome outcome;
    // The function given answers true only after its transaction has committed, and false on every
    // path that wrote nothing. The outcome is set by reference in step with that answer.
    mark.save(db, [&] {
        db::Transaction t(db);
        // Name is the column that a package takes its name from, the case type or the description.
        // The multi-argument arg fills markers by number, so the table goes to %2 although %3
        // stands earlier in the text.
        const db::Recordset stored =
            db.query(QStringLiteral("SELECT %1 AS Name, Description, %3 AS CaseType FROM %2 WHERE ")
                             .arg(icd ? QStringLiteral("CaseType") : QStringLiteral("Description"), codeTable(e.kind),
                                  icd ? QStringLiteral("CaseType") : QStringLiteral("''")) +
                         rowIs,
                     rowParams);
        if (stored.isEmpty()) {
            outcome = {false, label + code + QStringLiteral(" does not exist in the database...")};
            return false;
        }
        // Looked up again inside the save, so the decision rests on the packages stored at this
        // moment, not on those the window listed.
        const auto named = namedPackage(row.packageId);
        const QStringList packageIds = named ? packagesOf(db, *named) : QStringList();
        const auto trouble = troubleOf(e.kind, code, named, packageIds.size());
        // Amounts typed for a package that cannot be written are refused, not
        // told saved; so is a Save that would write nothing else the clerk
        // changed.
        if (trouble && amountsTyped) {
            outcome = {false, *trouble + QStringLiteral(": its amounts cannot be saved; nothing was saved.")};
            return false;
        }
        // Both sides are trimmed, so a difference in outer blanks alone is no change. The case
        // type counts only for ICD codes, the only ones that store it.
        const bool rowChanged =
            e.description.trimmed() != stored.text(QStringLiteral("Description")).trimmed() ||
            (icd && e.caseType.trimmed() != stored.text(QStringLiteral("CaseType")).trimmed());
        if (trouble && !rowChanged) {
            outcome = {false, *trouble + QStringLiteral(": its amounts cannot be saved, and nothing else was "
                                                        "changed; nothing was saved.")};
            return false;
        }
        // The row keeps the package it is listed under.
        const QString setRow = icd ? QStringLiteral("UPDATE Medicare.tbMed_MedicalCaseRates SET Description = ?, "
                                                    "CaseType = ? WHERE ")
                                   : QStringLiteral("UPDATE Medicare.tbMed_Procedures SET Description = ? WHERE ");
        db::Params params{e.description.trimmed()};
        if (icd)
            params.push_back(e.caseType.trimmed());
        // The key's values follow those of the SET list, matching the order of the placeholders in
        // setRow + rowIs.
        params.insert(params.end(), rowParams.begin(), rowParams.end());
        // Any count but 1 is thrown before the commit, so an update that reached two rows alike is
        // not kept.
        if (db.execute(setRow + rowIs, params) != 1)
            throw db::DbError(label + code + QStringLiteral(" is listed more than once under its package; nothing was "
                                                            "saved."));
        // With a trouble but a changed description or case type and no amounts typed, only the
        // code's row is written. Without one, packageIds holds exactly one ID, which front()
        // relies on.
        if (!trouble) {
            // The package takes the code's name only when the clerk changed
            // it: a package that several codes share keeps its own name on a
            // Save that leaves the name as it was.
            const QString &packageId = packageIds.front();
            // One UPDATE serves both cases: where the name was left alone, the stored package name
            // is read and written back.
            const QVariant packageName =
                name == stored.text(QStringLiteral("Name")).trimmed()
                    ? db.scalar(QStringLiteral("SELECT Package FROM Medicare.tbMedPackage WHERE ") +
                                    packages::storedAs(QStringLiteral("PackageID")),
                                {packageId})
                    : QVariant(name);
            // The row is matched by its ID as stored. If it is not exactly one row, the throw also
            // gives up the change already made to the code's row, so code and package are saved
            // together or not at all.
            if (db.execute(QStringLiteral("UPDATE Medicare.tbMedPackage SET Package = ?, Amount = ?, MedRoomBoard = ?, "
                                          "PF = ?, CaseRatePercentage = ?, HCIPercentage = ?, PFPercentage = ?, "
                                          "isAllowSecondCR = ?, Status = ?, canMultiple = ? WHERE ") +
                               packages::storedAs(QStringLiteral("PackageID")),
                           {packageName, amount(0), amount(1), amount(2), whole(3), whole(4), whole(5),
                            e.allowSecondCR, e.active, e.canMultiple, packageId}) != 1)
                throw db::DbError(QStringLiteral("Package %1 is no longer on file; nothing was saved.").arg(*named));
        }
        t.commit();
        outcome = {true, label + code + QStringLiteral(" has been successfully updated...")};
        return true;
    });
    return outcome;
}

// ---------------------------------------------------------------------------

db::Recordset packagesAbove30(db::Database &db)
{
    // The ID is compared as a number: as text, 100 would sort below 30 and be left out. Hospital
    // is the rest of the amount after PF, and NULL when either is NULL.
    return db.query(QStringLiteral("SELECT PackageID, Package, Amount - PF AS Hospital, PF FROM Medicare.tbMedPackage "
                                   "WHERE CAST(PackageID AS BIGINT) > 30"));
}

db::Recordset searchActivePackages(db::Database &db, const QString &prefix)
{
    // Unlike the list above, a missing figure comes out as 0: with Amount or PF NULL, Hospital is
    // 0. An empty prefix finds every active package that has a name.
    return db.query(
        QStringLiteral("SELECT PackageID, Package, COALESCE(Amount - PF, 0) AS Hospital, COALESCE(PF, 0) AS PF, "
                       "canMultiple FROM Medicare.tbMedPackage WHERE Status = 1 AND isACR = 1 AND ") +
            prefixCondition(db, QStringLiteral("Package")),
        {prefix + u'%'});
}

// Loads a package for the entry window, and nothing unless the key finds exactly one row.
std::optional<LoadedPackage> loadPackageEntry(db::Database &db, const QString &packageId)
{
    const db::Recordset rs = db.query(QStringLiteral("SELECT Package, Amount, PF, Status, Type, isAllowSlashing, "
                                                     "isZBenefit, isAllowSecondCR FROM Medicare.tbMedPackage WHERE ") +
                                          packages::keyIs(QStringLiteral("PackageID")),
                                      {packages::key(packageId)});
    if (rs.recordCount() != 1)
        return std::nullopt;
    LoadedPackage p;
    p.name = rs.text(QStringLiteral("Package"));
    p.pf = numberOrEmpty(rs, QStringLiteral("PF"));
    // The hospital's share is worked out from the total, not read from MedRoomBoard: 10000 with a
    // PF of 3000 gives 7000. It is subtracted as Currency so that binary fractions do not show,
    // and stays empty when either figure is NULL.
    if (!rs.isNull(QStringLiteral("Amount")) && !rs.isNull(QStringLiteral("PF")))
        p.hospital = fmt::numberText(num::Currency::fromDouble(rs.number(QStringLiteral("Amount"))) -
                                     num::Currency::fromDouble(rs.number(QStringLiteral("PF"))));
    p.active = rs.flag(QStringLiteral("Status"));
    // Any type other than S reads as not surgical; savePackageEntry writes S or M.
    p.surgical = rs.text(QStringLiteral("Type")) == QLatin1String("S");
    p.allowSlashing = rs.flag(QStringLiteral("isAllowSlashing"));
    p.zBenefit = rs.flag(QStringLiteral("isZBenefit"));
    p.allowSecondCR = rs.flag(QStringLiteral("isAllowSecondCR"));
    return p;
}

// Names the same nine columns that savePackageEntry updates. They should be kept in step, or a
// change by another save to a column left out here would be overwritten unnoticed.
RecordPart packageEntryPart(const QString &packageId)
{
    return {QStringLiteral("Medicare.tbMedPackage"),
            {QStringLiteral("Package"), QStringLiteral("PF"), QStringLiteral("MedRoomBoard"), QStringLiteral("Amount"),
             QStringLiteral("Status"), QStringLiteral("Type"), QStringLiteral("isAllowSlashing"),
             QStringLiteral("isZBenefit"), QStringLiteral("isAllowSecondCR")},
            packages::keyIs(QStringLiteral("PackageID")),
            {packages::key(packageId)}};
}

// Nothing when exactly one package answers to the ID; otherwise the reason why it cannot be opened
// for editing, either that it is gone or that it is stored more than once.
std::optional<QString> packageEntryTrouble(db::Database &db, const QString &packageId)
{
    const qsizetype stored = packagesOf(db, packageId).size();
    if (stored == 1)
        return std::nullopt;
    const QString id = packages::key(packageId);
    return stored == 0 ? QStringLiteral("Package %1 is no longer on file.").arg(id)
                       : packages::storedTwice(id) + QStringLiteral(": it cannot be edited here.");
}

// An empty currentPackageId adds a new package, for which the mark is not used; otherwise the
// package of that ID is updated under the mark.
SaveOutcome savePackageEntry(db::Database &db, RecordMark &mark, const QString &currentPackageId,
                             const PackageEntry &e)
{
    const QString name = e.name.trimmed();
    // Empty fees are refused here because the amount reader would take them as 0. The three
    // choices must have been made either way: a chosen No passes, no choice does not.
    if (name.isEmpty() || e.pf.trimmed().isEmpty() || e.hospital.trimmed().isEmpty() || !e.active || !e.surgical ||
        !e.allowSlashing)
        return {false, QString::fromLatin1(kFillUpDetails)};
    const num::TypedAmount hospital = num::readTypedAmount(e.hospital, {QStringLiteral("Hospital Care Institution Fee")});
    if (!hospital)
        return {false, num::nothingSaved(hospital.refusal)};
    const num::TypedAmount pf = num::readTypedAmount(e.pf, {QStringLiteral("Professional Fee")});
    if (!pf)
        return {false, num::nothingSaved(pf.refusal)};
    // The order serves both statements below: it is that of the SET list, and of the INSERT's
    // columns after the ID. Amount is stored as the sum of both fees, 7000 and 3000 giving 10000,
    // which loadPackageEntry takes apart again. The last two flags count as false when not chosen.
    const db::Params values = {name,
                               QVariant::fromValue(*pf.amount),
                               QVariant::fromValue(*hospital.amount),
                               QVariant::fromValue(*hospital.amount + *pf.amount),
                               *e.active,
                               *e.surgical ? QStringLiteral("S") : QStringLiteral("M"),
                               *e.allowSlashing,
                               e.zBenefit.value_or(false),
                               e.allowSecondCR.value_or(false)};
    if (!currentPackageId.isEmpty()) {
        const QString id = packages::key(currentPackageId);
        const SaveOutcome gone{false, QStringLiteral("Package %1 is no longer on file: nothing was saved.").arg(id)};
        // Starts as the success and is replaced inside the save when the package is gone or stored
        // twice.
        SaveOutcome outcome{true, e.name + QStringLiteral(" has been updated.")};
        try {
            mark.save(db, [&] {
                const QStringList stored = packagesOf(db, id);
                if (stored.size() > 1) {
                    outcome = {false, packages::storedTwice(id) + QStringLiteral(": nothing was saved.")};
                    return false;
                }
                db::Params params = values;
                // The stored ID goes last, for the WHERE clause. Where no package was found it is
                // an empty text, but the test for an empty list below then skips the UPDATE.
                params.push_back(stored.value(0));
                if (stored.isEmpty() ||
                    db.execute(QStringLiteral("UPDATE Medicare.tbMedPackage SET Package = ?, PF = ?, "
                                              "MedRoomBoard = ?, Amount = ?, Status = ?, Type = ?, "
                                              "isAllowSlashing = ?, isZBenefit = ?, isAllowSecondCR = ? WHERE ") +
                                   packages::storedAs(QStringLiteral("PackageID")),
                               params) == 0)
                    outcome = gone;
                // A refused outcome makes the answer false, so the mark's save is told that
                // nothing was written.
                return outcome.saved;
            });
        } catch (const RecordChanged &) {
            // A package another workstation deleted meanwhile is told as such.
            if (packagesOf(db, id).isEmpty())
                return gone;
            throw;
        }
        return outcome;
    }
    insertWithNextPackageId(db, [&](const QString &packageId) {
        // The ID comes first here, where the UPDATE has it last. The parameters are built anew on
        // each call, since a refused ID leads to another with a new number.
        db::Params params = {packageId};
        params.insert(params.end(), values.begin(), values.end());
        db.execute(
            QStringLiteral("INSERT INTO Medicare.tbMedPackage (PackageID, Package, PF, MedRoomBoard, Amount, Status, "
                           "Type, isAllowSlashing, isZBenefit, isAllowSecondCR) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
            params);
    });
    return {true, e.name + QStringLiteral(" has been added.")};
}

} // namespace cd::coding
