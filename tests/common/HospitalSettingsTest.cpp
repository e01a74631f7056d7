/*
 * Checks how the hospital's settings travel from a database value to the shared Globals. The first
 * tests need no database: they try the converters for truth values, small integers and dates, then
 * feed built result rows to readHospitalSettings. The HospitalSettingsTest fixture then stores
 * real rows, runs the start-up loaders and looks at what they left in globals(). Missing rows,
 * NULLs, unreadable values and failing reads are covered at both levels, since some of them must
 * stop the program and others fall back to a starting value.
 */
#include "common/Globals.h"
#include "common/HospitalSettings.h"
#include "platform/db/Procedures.h"
#include "tests/support/ProgramTest.h"

#include <gtest/gtest.h>

using namespace cd;

namespace {

QDateTime at(int y, int m, int d) { return QDateTime(QDate(y, m, d), QTime(0, 0)); }

TEST(HospitalSettingConversions, TruthSmallIntAndDate)
{
    // An empty optional means the value could not be read, which is different from false. Numbers
    // are true when not zero, so -1 and 2.5 are both true. Text may be a number or the words true
    // and false in any mix of case, while "yes", empty text and a date are refused.
    struct TruthCase {
        QVariant in;
        std::optional<bool> out;
    } truths[] = {
        {QVariant(qint64(0)), false},       {QVariant(qint64(1)), true},        {QVariant(qint64(-1)), true},
        {QVariant(2.5), true},              {QVariant(QStringLiteral("True")), true},
        {QVariant(QStringLiteral("fALSE")), false}, {QVariant(QStringLiteral("0")), false},
        {QVariant(QStringLiteral("-1")), true},     {QVariant(QStringLiteral("yes")), std::nullopt},
        {QVariant(QString()), std::nullopt},        {QVariant(at(2020, 1, 1)), std::nullopt},
    };
    for (const auto &c : truths)
        EXPECT_EQ(toTruth(c.in), c.out) << c.in.toString().toStdString();

    // Halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4. The 16-bit range is checked
    // and not wrapped, so 32767 is accepted and 32768, one above it, is refused.
    struct IntCase {
        QVariant in;
        std::optional<qint16> out;
    } ints[] = {
        {QVariant(qint64(4)), qint16(4)},     {QVariant(qint64(32767)), qint16(32767)},
        {QVariant(qint64(-32768)), qint16(-32768)}, {QVariant(qint64(32768)), std::nullopt},
        {QVariant(2.5), qint16(2)},           {QVariant(3.5), qint16(4)},
        {QVariant(QStringLiteral("12")), qint16(12)}, {QVariant(QStringLiteral("twelve")), std::nullopt},
    };
    for (const auto &c : ints)
        EXPECT_EQ(toSmallInt(c.in), c.out) << c.in.toString().toStdString();

    EXPECT_EQ(toSettingDate(QVariant(at(2013, 1, 1))), at(2013, 1, 1));
    // Text dates are read month first: 04/05/2009 is the fifth of April.
    EXPECT_EQ(toSettingDate(QVariant(QStringLiteral("04/05/2009"))), at(2009, 4, 5));
    EXPECT_EQ(toSettingDate(QVariant(QStringLiteral("not a date"))), std::nullopt);
    // A bare number is not taken as a day count.
    EXPECT_EQ(toSettingDate(QVariant(qint64(5))), std::nullopt);
}

// A result row of the settings procedure, every column set unless changed.
db::Recordset settingsRow(const QHash<QString, QVariant> &changes = {}, const QStringList &without = {})
{
    QStringList columns;
    db::Row row;
    for (const SettingColumn &c : hospitalSettingColumns()) {
        const QString name = QString::fromLatin1(c.name);
        // A column left out is missing from the result altogether, which the reader must report.
        // That differs from a column that is present and NULL.
        if (without.contains(name))
            continue;
        columns << name;
        QVariant v;
        switch (c.kind) {
        case SettingKind::Text:
        case SettingKind::TextNullEmpty: v = QStringLiteral("text of ") + name; break;
        // The defaults differ from the values held before loading (1 against false, 4 against 0),
        // so a column that was never copied shows up in the tests.
        case SettingKind::Truth: v = qint64(1); break;
        case SettingKind::SmallInt: v = qint64(4); break;
        case SettingKind::Date: v = at(2013, 1, 1); break;
        }
        // An invalid QVariant in changes also replaces the default. The tests use this to put NULL
        // in a column.
        row.push_back(changes.contains(name) ? changes.value(name) : v);
    }
    return db::Recordset(columns, {row});
}

TEST(HospitalSettingsRow, ReadsEveryColumnByItsKind)
{
    const HospitalSettings s = readHospitalSettings(settingsRow({{"SlashingForm", QStringLiteral(" 2")}}));
    // This count has to be changed together with the column table when a setting is added or
    // dropped.
    EXPECT_EQ(hospitalSettingColumns().size(), 53u);
    EXPECT_EQ(s.Administrator, QStringLiteral("text of Administrator"));
    EXPECT_EQ(s.SlashingForm, QStringLiteral(" 2")) << "kept as it stands: \" 2\" is not \"2\"";
    EXPECT_TRUE(s.isAllowSlashing);
    EXPECT_TRUE(s.isDistributeWholeCaserate);
    EXPECT_EQ(s.AllowedPrintOutDiagnosis, 4);
    EXPECT_EQ(s.ACRFormsImplementationDate, at(2013, 1, 1));
    EXPECT_EQ(s.isAllowShowAdmittedPHICPx_ImplementationDate, at(2013, 1, 1));
}

TEST(HospitalSettingsRow, NullsTakeTheValueBeforeLoadingExceptTheRuleDates)
{
    // One column of each kind is NULL here: two texts, a truth value, a small integer and a date
    // that is not in requiredSettingDates().
    const HospitalSettings s = readHospitalSettings(settingsRow({{"Administrator", QVariant()},
                                                                 {"isAllowSlashing", QVariant()},
                                                                 {"AllowedPrintOutDiagnosis", QVariant()},
                                                                 {"SlashingForm", QVariant()},
                                                                 {"IsPBEFImplementationdate", QVariant()}}));
    EXPECT_EQ(s.Administrator, QString());
    EXPECT_FALSE(s.isAllowSlashing);
    EXPECT_EQ(s.AllowedPrintOutDiagnosis, 0);
    EXPECT_EQ(s.SlashingForm, QString());
    EXPECT_EQ(s.IsPBEFImplementationdate, zeroDateTime());

    // Each required date is made NULL on its own while the other columns stay filled, so the error
    // can come only from that date and its message has to name it.
    for (const QString &date : requiredSettingDates()) {
        try {
            readHospitalSettings(settingsRow({{date, QVariant()}}));
            // ADD_FAILURE records the failure without throwing, so the loop goes on and tries the
            // remaining dates.
            ADD_FAILURE() << "no error for an empty " << date.toStdString();
        } catch (const SettingsError &e) {
            EXPECT_TRUE(e.message().contains(date)) << e.message().toStdString();
        }
    }
}

TEST(HospitalSettingsRow, UnreadableValuesAndMissingColumnsAreNamed)
{
    // Three unreadable values and one missing column are put in the same row. The message must
    // name all four, so the reader has to gather its complaints and throw at the end; stopping at
    // the first would fail this test. It must also quote the offending values "maybe" and 40000,
    // the latter being too large for a small integer.
    try {
        readHospitalSettings(settingsRow({{"isAllowCashMeds", QStringLiteral("maybe")},
                                          {"AllowedPrintOutDiagnosis", qint64(40000)},
                                          {"FormsImplementationDate", QStringLiteral("someday")}},
                                         {"isTransmittalCaseType"}));
        ADD_FAILURE() << "no error";
    } catch (const SettingsError &e) {
        for (const char *name : {"isAllowCashMeds", "AllowedPrintOutDiagnosis", "FormsImplementationDate",
                                 "isTransmittalCaseType", "maybe", "40000"})
            EXPECT_TRUE(e.message().contains(QString::fromLatin1(name))) << name << ": " << e.message().toStdString();
    }
}

// Adds one stored settings row to the program fixture. The tests call insertHospitalRow themselves
// because some of them need the table empty first.
class HospitalSettingsTest : public test::ProgramTest {
protected:
    // Region and ActivatePhase1_2 are stored as NULL on purpose. Columns that are not listed, such
    // as isAllowCashMeds and IsPBEFImplementationdate, are left to the table, and the loader test
    // expects them to come back as off and as the zero date. The three dates listed are needed for
    // the row to load.
    void insertHospitalRow()
    {
        db().execute(QStringLiteral(
                         "INSERT INTO Medicare.tbMedHospital (HospitalCode, AccountNum, PCF, region, Administrator, "
                         "AdminTitle, SlashingForm, isAllowSlashing, AllowedPrintOutDiagnosis, FormsImplementationDate, "
                         "ACRFormsImplementationDate, BenefitsImplementationDate, ActivatePhase1, ActivatePhase1_2, "
                         "isAllowShowReportDescription) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                     {QStringLiteral("H91234567"), QStringLiteral("1-2-3"), 12.345, QVariant(), QStringLiteral("Dr. Reyes"),
                      QStringLiteral("Medical Director"), QStringLiteral("2"), 1, 6, at(2009, 4, 5), at(2013, 1, 1),
                      at(2011, 9, 1), 1, QVariant(), 0});
    }
};

TEST_P(HospitalSettingsTest, StartUpLoadersReadTheSettingsRow)
{
    insertHospitalRow();
    Globals &g = globals();
    modTemp::ReadPCF(db());
    mdlMembers::LoadHospitalCode(db());
    mdlMembers::LoadHospitalSettings(db());
    mdlMembers::LoadRegion(db());
    modTemp::LoadActivatePhases(db());
    EXPECT_DOUBLE_EQ(g.gPCF, 12.35) << "two decimals, a tie away from zero";
    EXPECT_EQ(g.HospitalCode, QStringLiteral("H91234567"));
    EXPECT_EQ(g.region, QString());
    EXPECT_EQ(g.settings.Administrator, QStringLiteral("Dr. Reyes"));
    EXPECT_EQ(g.settings.AccountNum, QStringLiteral("1-2-3"));
    EXPECT_EQ(g.settings.SlashingForm, QStringLiteral("2"));
    EXPECT_TRUE(g.settings.isAllowSlashing);
    EXPECT_FALSE(g.settings.isAllowCashMeds) << "NULL is off";
    EXPECT_EQ(g.settings.AllowedPrintOutDiagnosis, 6);
    EXPECT_EQ(g.settings.FormsImplementationDate, at(2009, 4, 5));
    EXPECT_EQ(g.settings.ACRFormsImplementationDate, at(2013, 1, 1));
    EXPECT_EQ(g.settings.IsPBEFImplementationdate, zeroDateTime());
    EXPECT_TRUE(g.ActivatePhase1);
    EXPECT_FALSE(g.ActivatePhase1_2) << "NULL is off";
    EXPECT_FALSE(g.isAllowShowReportDescription);
}

TEST_P(HospitalSettingsTest, NoSettingsRowStopsWithAMessageAndChangesNothing)
{
    // Without a row these three loaders return quietly and leave zero or empty values, whereas
    // LoadHospitalSettings below must throw.
    Globals &g = globals();
    modTemp::ReadPCF(db());
    mdlMembers::LoadHospitalCode(db());
    modTemp::LoadActivatePhases(db());
    EXPECT_EQ(g.gPCF, 0.0);
    EXPECT_EQ(g.HospitalCode, QString());
    try {
        mdlMembers::LoadHospitalSettings(db());
        ADD_FAILURE() << "no error without a settings row";
    } catch (const SettingsError &e) {
        // The message names the table, so whoever reads it knows where the row is lacking.
        EXPECT_TRUE(e.message().contains(QStringLiteral("tbMedHospital"))) << e.message().toStdString();
    }
    EXPECT_EQ(g.settings.ACRFormsImplementationDate, zeroDateTime());

    // A reload after a good load keeps the values when the row cannot be used.
    insertHospitalRow();
    mdlMembers::LoadHospitalSettings(db());
    // Administrator is changed along with the date that makes the row unusable. If the loader
    // filled the shared settings field by field, the new name would get in before the error;
    // finding the old one proves that the settings are replaced as a whole or not at all.
    db().execute(QStringLiteral("UPDATE Medicare.tbMedHospital SET ACRFormsImplementationDate = NULL, Administrator = ?"),
                 {QStringLiteral("Someone Else")});
    EXPECT_THROW(mdlMembers::LoadHospitalSettings(db()), SettingsError);
    EXPECT_EQ(g.settings.ACRFormsImplementationDate, at(2013, 1, 1));
    EXPECT_EQ(g.settings.Administrator, QStringLiteral("Dr. Reyes"));
}

TEST_P(HospitalSettingsTest, IdentityAndSiteCodeExactlyAsStored)
{
    Globals &g = globals();
    modTemp::LoadHospitalInfo(db());
    EXPECT_EQ(g.gSiteCode, QString()) << "no row: general branch";
    // The trailing blank in the site code is deliberate, and the NULL address has to be read as
    // empty text.
    db().execute(QStringLiteral("INSERT INTO Patient_Data.tbHospitalInfo (Company, Address1, ClientName) VALUES (?, ?, ?)"),
                 {QStringLiteral("St. Anne Hospital"), QVariant(), QStringLiteral("KSV ")});
    modTemp::LoadHospitalInfo(db());
    EXPECT_EQ(g.gCompanyName, QStringLiteral("St. Anne Hospital"));
    EXPECT_EQ(g.gCompanyAddress, QString());
    EXPECT_EQ(g.gSiteCode, QStringLiteral("KSV ")) << "no trimming: it matches no site";
}

TEST_P(HospitalSettingsTest, ApprovalSettingFailsClosed)
{
    Globals &g = globals();
    struct Case {
        const char *what;
        QVariant stored; // invalid QVariant: no row
        bool expected;
    } cases[] = {
        {"no row", QVariant(), false},
        {"NULL", QVariant(QMetaType::fromType<QString>()), false},
        {"off", QVariant(0), false},
        {"on", QVariant(1), true},
    };
    for (const auto &c : cases) {
        db().execute(QStringLiteral("DELETE FROM Build_File.tbcoBuildFileSetting"));
        // A null QVariant that has a type still counts as valid, so the "NULL" case inserts a row
        // holding NULL. Only the default-constructed one in "no row" skips the insert.
        if (c.stored.isValid())
            db().execute(QStringLiteral("INSERT INTO Build_File.tbcoBuildFileSetting (isAllowUserVerification) VALUES (?)"),
                         {c.stored});
        g.isAllowUserVerification = false;
        // Starts as false so that the true found afterwards is the loader's doing, whatever the
        // setting says.
        g.gUserValidated = false;
        modTemp::LoadUserVerification(db());
        EXPECT_EQ(g.isAllowUserVerification, c.expected) << c.what;
        EXPECT_TRUE(g.gUserValidated) << c.what;
    }
    // A read that fails asks for approval rather than letting operations run unguarded.
    auto lost = fresh().openAnother();
    // A second connection is closed to make the read fail, which leaves the fixture's own db()
    // usable.
    lost->connection().close();
    g.isAllowUserVerification = false;
    g.gUserValidated = false;
    modTemp::LoadUserVerification(*lost);
    // This is the opposite of the "no row" case: an absent setting means off, but a setting that
    // cannot be read counts as on.
    EXPECT_TRUE(g.isAllowUserVerification);
    EXPECT_TRUE(g.gUserValidated);
}

TEST_P(HospitalSettingsTest, ServerDateToTheSecondAndFollowingTheClock)
{
    mdlMembers::LoadServerDate(db());
    const QDateTime read = globals().gServerDate();
    ASSERT_TRUE(read.isValid());
    EXPECT_EQ(read.time().msec(), 0);
    // The difference is taken without its sign because the server's clock may run slightly ahead
    // of or behind this machine's.
    EXPECT_LE(qAbs(read.secsTo(QDateTime::currentDateTime())), 5);
}

// A TEST_P body runs only through an instantiation, so without this line none of the database
// tests above would run.
CLAIMSDESK_ON_BOTH_ENGINES(HospitalSettingsTest);

} // namespace
