/*
 * Reads the hospital's identity and settings for editing, saves them through one stored procedure
 * and brings the running program up to date. loadIdentity() and loadSettings() each read one row
 * of their own table, while save() hands the fields of both to the procedure in a single call.
 * applyToProgram() belongs after a successful save, because part of what it refreshes is loaded
 * through the database and not from the form.
 */
#include "admin/HospitalInfo.h"

#include "common/Globals.h"
#include "common/HospitalSettings.h"
#include "platform/components/PackageKey.h"
#include "platform/fmt/Format.h"
#include "platform/num/Centavos.h"

namespace cd::hospinfo {

const std::array<int, kFieldCount> &fieldLengths()
{
    static const std::array<int, kFieldCount> lengths{100, 50, 20, 5, 1, 10, 10, 100, 100, 10, 50, 50, 50};
    return lengths;
}

RecordPart settingsPart()
{
    // The condition is true for any row and takes no parameters: the table is used as a single row
    // of settings, so there is no key to name.
    return {QStringLiteral("Medicare.tbMedHospital"),
            {QStringLiteral("PCF"), QStringLiteral("AccountNum"), QStringLiteral("NewBornPackageID"),
             QStringLiteral("Administrator"), QStringLiteral("AdminTitle"), QStringLiteral("FormsImplementationDate"),
             QStringLiteral("BenefitsImplementationDate"), QStringLiteral("ActivatePhase1"),
             QStringLiteral("ActivatePhase1_2"), QStringLiteral("isAllowShowReportDescription"),
             QStringLiteral("MSSD")},
            QStringLiteral("1 = 1"),
            {}};
}

RecordPart identityPart()
{
    return {QStringLiteral("Patient_Data.tbHospitalInfo"),
            {QStringLiteral("Company"), QStringLiteral("Address1"), QStringLiteral("AccreditationNo"),
             QStringLiteral("Beds"), QStringLiteral("Category")},
            QStringLiteral("1 = 1"),
            {}};
}

std::array<QString, 5> loadIdentity(db::Database &db)
{
    const db::Recordset rs = db.query(
        QStringLiteral("SELECT Company, Address1, AccreditationNo, Beds, Category FROM Patient_Data.tbHospitalInfo") +
        db.sql().limit(1));
    // With no row the five strings stay empty. The order is that of the SELECT, and callers have
    // to rely on it because the array carries no names.
    std::array<QString, 5> identity;
    if (!rs.isEmpty())
        for (int i = 0; i < 5; ++i)
            identity[size_t(i)] = rs.text(i);
    return identity;
}

std::optional<Values> loadSettings(db::Database &db)
{
    // Null texts become empty and a null PCF becomes 0 in the query itself. The dates and the
    // three switches come through as stored, so a null can still reach the code below.
    const db::Recordset rs = db.query(
        QStringLiteral("SELECT COALESCE(PCF, 0) AS PCF, COALESCE(AccountNum, '') AS AccountNum, "
                       "COALESCE(NewBornPackageID, '') AS PackageID, COALESCE(Administrator, '') AS Administrator, "
                       "COALESCE(AdminTitle, '') AS AdminTitle, FormsImplementationDate, BenefitsImplementationDate, "
                       "ActivatePhase1, ActivatePhase1_2, isAllowShowReportDescription, COALESCE(MSSD, '') AS MSSD "
                       "FROM Medicare.tbMedHospital") +
        db.sql().limit(1));
    if (rs.isEmpty())
        return std::nullopt;
    // Only the settings are filled in; the name, address, accreditation number, beds and category
    // come from loadIdentity().
    Values f;
    // Shows two decimals with no thousands separators: 1234.5 becomes "1234.50".
    f.fields[PCF] = fmt::formatNumber(rs.number(QStringLiteral("PCF")), QStringLiteral("#########0.00"));
    f.fields[AccountNum] = rs.text(QStringLiteral("AccountNum"));
    f.fields[PackageID] = rs.text(QStringLiteral("PackageID"));
    f.fields[Administrator] = rs.text(QStringLiteral("Administrator"));
    f.fields[AdminTitle] = rs.text(QStringLiteral("AdminTitle"));
    f.fields[MSSD] = rs.text(QStringLiteral("MSSD"));
    f.formsDate = rs.dateTime(QStringLiteral("FormsImplementationDate")).date();
    f.benefitsDate = rs.dateTime(QStringLiteral("BenefitsImplementationDate")).date();
    const auto on = [&rs](const char *column) {
        const QVariant v = rs.value(QLatin1String(column));
        // A null, or a value that cannot be read as true or false, leaves the switch off.
        return !v.isNull() && toTruth(v).value_or(false);
    };
    f.checkMDR = on("ActivatePhase1");
    f.trackingNumber = on("ActivatePhase1_2");
    f.reportDescription = on("isAllowShowReportDescription");
    return f;
}

std::optional<QString> storedAccountName(db::Database &db, const QString &accountNum)
{
    const db::Recordset rs = db.query(QStringLiteral("SELECT Company FROM Patient_Data.tbCompany WHERE AccountNum = ?"),
                                      {accountNum.trimmed()});
    // Exactly one match is required: an unknown number and a duplicated one both answer nothing,
    // so no company name is picked by chance.
    if (rs.recordCount() != 1)
        return std::nullopt;
    return rs.text(QStringLiteral("Company"));
}

std::optional<QString> storedPackageName(db::Database &db, const QString &packageId)
{
    // keyIs() builds the condition and key() the value for it; the two belong together, and
    // changing just one could make the IDs stop matching.
    const db::Recordset rs =
        db.query(QStringLiteral("SELECT Package FROM Medicare.tbMedPackage WHERE ") +
                     packages::keyIs(QStringLiteral("PackageID")),
                 {packages::key(packageId)});
    if (rs.recordCount() != 1)
        return std::nullopt;
    return rs.text(QStringLiteral("Package"));
}

QString withGraveAccents(const QString &text)
{
    // Character 96 is the grave accent, which takes the place of each apostrophe. The copy is
    // needed because replace() changes the string it is called on.
    return QString(text).replace(u'\'', QChar(96));
}

namespace {

// The PCF box: an amount, to the centavo the window shows and the program
// uses, which the hospital always has.
num::TypedAmount typedPcf(const QString &pcfText)
{
    return num::readTypedAmount(pcfText, {QStringLiteral("PCF"), false, false});
}

} // namespace

std::optional<QString> pcfRefusal(const QString &pcfText)
{
    // Uses the same reading as saveArguments(), so an amount that passes here is the one that gets
    // stored.
    const num::TypedAmount pcf = typedPcf(pcfText);
    if (!pcf)
        return num::nothingSaved(pcf.refusal);
    return std::nullopt;
}

db::Params saveArguments(const Values &form)
{
    const auto &f = form.fields;
    const auto date = [](const QDate &d) { return fmt::formatDate(d, QStringLiteral("mm/dd/yyyy")); };
    // The sixteen values carry no names, so their order has to match the procedure's parameters.
    // An unreadable PCF would be sent as zero, which is why save() refuses it first. The account
    // number and package ID are trimmed, while the other texts get their apostrophes replaced and
    // keep their blanks.
    return {withGraveAccents(f[HospitalName]),
            withGraveAccents(f[Address]),
            withGraveAccents(f[AccreditationNo]),
            withGraveAccents(f[Beds]),
            withGraveAccents(f[Category]),
            typedPcf(f[PCF]).amount.value_or(num::Currency()).toDouble(),
            f[AccountNum].trimmed(),
            f[PackageID].trimmed(),
            withGraveAccents(f[Administrator]),
            withGraveAccents(f[AdminTitle]),
            date(form.formsDate),
            date(form.benefitsDate),
            form.checkMDR ? 1 : 0,
            form.trackingNumber ? 1 : 0,
            form.reportDescription ? 1 : 0,
            withGraveAccents(f[MSSD])};
}

void save(db::Database &db, RecordMark &mark, const Values &form)
{
    // Checked before the mark and the transaction are touched, so a bad amount ends the save with
    // nothing started.
    if (const auto refusal = pcfRefusal(form.fields[PCF]))
        throw db::DbError(*refusal);
    // The mark comes from the caller and holds the data as noted earlier, which is what this save
    // is measured against.
    mark.save(db, [&] {
        db::Transaction t(db);
        db.call(QStringLiteral("Medic_UpdateHospitalInfo"), saveArguments(form));
        t.commit();
    });
}

void applyToProgram(db::Database &db, const Values &form)
{
    Globals &g = globals();
    // Without a claim object only the hospital fields are skipped; the settings below are
    // refreshed all the same.
    if (g.gClaim) {
        auto &h = g.gClaim->Hospital;
        h.HospitalName = form.fields[HospitalName];
        h.Address = form.fields[Address];
        h.AccreditationNo = form.fields[AccreditationNo];
        h.Beds = form.fields[Beds];
        h.Category = form.fields[Category];
    }
    // This call and the two loads at the end are given the database and not the form, so running
    // them before the save has committed could bring back the old values.
    modTemp::ReadPCF(db);
    g.settings.Administrator = form.fields[Administrator].trimmed();
    g.settings.AdminTitle = form.fields[AdminTitle].trimmed();
    mdlMembers::LoadHospitalSettings(db);
    modTemp::LoadActivatePhases(db);
}

std::optional<QString> bedsDown(const QString &beds)
{
    const double value = fmt::leadingNumber(beds);
    // At zero or below there is nothing to count down, and the empty answer tells the caller to
    // leave the box alone; "1" still goes to "0".
    if (value <= 0)
        return std::nullopt;
    return fmt::numberText(value - 1);
}

QString bedsUp(const QString &beds)
{
    // Unlike bedsDown() this answers with a text each time, and no upper limit is applied: "25"
    // gives "26".
    return fmt::numberText(fmt::leadingNumber(beds) + 1);
}

} // namespace cd::hospinfo
